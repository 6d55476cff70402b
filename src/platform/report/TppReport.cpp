/*
 * Runs a report from its settings to a finished device and looks after the tree of bands, groups
 * and components below it. Print() calls run(), which may ask the print dialog, makes the device
 * named in the settings, fires the events, judges whether there is data and hands both to a
 * TppEngine; only afterwards is the device presented. The printing flag spans run() alone and
 * refuses a second run meanwhile. Component and pipeline lookups go through hashes whose kept
 * pointers are checked again at each use.
 */
#include "TppReport.h"

#include "Exception.h"
#include "MessageBox.h"
#include "TDataSet.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppEngine.h"
#include "TppGifDevice.h"
#include "TppGroup.h"
#include "TppImageDevice.h"
#include "TppMarkupDevices.h"
#include "TppMetafileDevice.h"
#include "TppPdfDevice.h"
#include "TppPrintDialog.h"
#include "TppPrinterDevice.h"
#include "TppScreenDevice.h"
#include "TppTextFileDevices.h"
#include "TppXlsDevices.h"

#include <QHash>
#include <QScopeGuard>
#include <QWidget>
#include <functional>

namespace vcl {

namespace {

// Handed out by reference so that set_no_data_message_hook can replace it; an empty hook means the
// message box.
TppMessageHook& no_data_hook()
{
    static TppMessageHook hook;
    return hook;
}

// Clears the run state whatever way the run ends.
struct PrintingGuard {
    bool& printing;
    int& pass;
    explicit PrintingGuard(bool& p, int& n) : printing(p), pass(n) { printing = true; }
    ~PrintingGuard()
    {
        printing = false;
        pass = 0;
    }
};

// The first object of the kind below `root` named `name` in any case.
template <typename T> T* find_named(const QObject* root, const QString& name)
{
    // Unnamed objects have an empty name too and would match one.
    if (name.isEmpty())
        return nullptr;
    for (T* o : root->findChildren<T*>())
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

// Whether `o` is still in the tree of `root`: a component found once may
// have moved to another report since.
bool in_report_tree(const QObject* o, const QObject* root)
{
    for (const QObject* p = o->parent(); p; p = p->parent())
        if (p == root)
            return true;
    return false;
}

// Whether the object is still named `name`, in any case: the spelling
// asked for is mostly the object's own, compared first.
bool still_named(const QObject* o, const QString& name)
{
    const QString own = o->objectName();
    return own == name || own.compare(name, Qt::CaseInsensitive) == 0;
}

// The object kept for `name` while it keeps that name and stays below
// `root`; else the first one of the tree, kept for the next call. Kept
// under the spelling asked for: a caller asks in the same one at every
// record, and folding its case would cost a new text at each call.
template <typename T> T* find_kept(QHash<QString, QPointer<T>>& kept, const QObject* root, const QString& name)
{
    // A deleted object reads as null through its QPointer, and a renamed or moved one fails the
    // checks; each falls through to a fresh search.
    if (const auto k = kept.constFind(name); k != kept.cend())
        if (T* o = k->data(); o && still_named(o, name) && in_report_tree(o, root))
            return o;
    T* o = find_named<T>(root, name);
    // A miss is not kept, so a component created later under this name is still found.
    if (o)
        kept.insert(name, o);
    return o;
}

std::unique_ptr<TppDevice> device_named(const QString& name)
{
    using Maker = std::function<std::unique_ptr<TppDevice>()>;
    // Built once, at the first call; names are matched exactly, case included. A name that
    // device_names() lists but this table lacks would pass set_DeviceType and raise only here, at
    // the run.
    static const QHash<QString, Maker> makers{
        {QStringLiteral("Screen"), [] { return std::make_unique<TppScreenDevice>(); }},
        {QStringLiteral("Printer"), [] { return std::make_unique<TppPrinterDevice>(); }},
        {QStringLiteral("ArchiveFile"), [] { return std::make_unique<TppPdfDevice>(TppPdfDevice::Archive); }},
        {QStringLiteral("PDF"), [] { return std::make_unique<TppPdfDevice>(TppPdfDevice::Pdf); }},
        {QStringLiteral("PDFA"), [] { return std::make_unique<TppPdfDevice>(TppPdfDevice::PdfA); }},
        {QStringLiteral("TextFile"), [] { return std::make_unique<TppTextFileDevice>(); }},
        {QStringLiteral("ReportTextFile"), [] { return std::make_unique<TppReportTextFileDevice>(); }},
        {QStringLiteral("XLSData"), [] { return std::make_unique<TppXlsDataDevice>(); }},
        {QStringLiteral("XLSReport"), [] { return std::make_unique<TppXlsReportDevice>(); }},
        {QStringLiteral("HTMLFile"), [] { return std::make_unique<TppHtmlDevice>(); }},
        {QStringLiteral("RTF"), [] { return std::make_unique<TppRtfDevice>(); }},
        {QStringLiteral("BMP"), [] { return std::make_unique<TppImageDevice>("TIFF"); }},
        {QStringLiteral("JPEG"), [] { return std::make_unique<TppImageDevice>("JPEG"); }},
        {QStringLiteral("PNG"), [] { return std::make_unique<TppImageDevice>("PNG"); }},
        {QStringLiteral("GIF"), [] { return std::make_unique<TppGifDevice>(); }},
        {QStringLiteral("Metafile"), [] { return std::make_unique<TppMetafileDevice>(); }},
        {QStringLiteral("DOC"), [] { return std::make_unique<TppRtfDevice>(); }},
        {QStringLiteral("DOCForm"), [] { return std::make_unique<TppRtfFormDevice>(); }},
    };
    if (const auto it = makers.find(name); it != makers.end())
        return it.value()();
    // A kind no device writes is refused before anything is written, not a
    // file that only looks right.
    throw Exception(QStringLiteral("formato di file non disponibile: %1").arg(name));
}

} // namespace

TppMessageHook set_no_data_message_hook(TppMessageHook hook)
{
    TppMessageHook previous = std::move(no_data_hook());
    no_data_hook() = std::move(hook);
    return previous;
}

void show_no_data_message()
{
    const QString text = QStringLiteral("Nessun dato da stampare");
    if (no_data_hook())
        no_data_hook()(text);
    else
        show_message(text);
}

TppReport::TppReport(QObject* owner, const QString& name)
    : QObject(owner), template_(std::make_unique<TppTemplate>(*this))
{
    setObjectName(name);
}

TppReport::~TppReport() = default;

void TppReport::set_Units(TppUnitType u)
{
    if (u == settings_.Units)
        return;
    // Each length goes through points: a margin of 0.25 inch is 18 points, which then becomes 6.35
    // if the new unit is the millimetre. The old unit is still needed here, so settings_.Units
    // changes last.
    for (double* v : {&settings_.PaperWidth, &settings_.PaperHeight, &settings_.MarginLeft, &settings_.MarginTop,
                      &settings_.MarginRight, &settings_.MarginBottom})
        *v = from_points(to_points(*v, settings_.Units), u);
    settings_.Units = u;
}

void TppReport::set_DeviceType(const QString& device)
{
    if (!device_names().contains(device))
        throw Exception(QStringLiteral("Dispositivo di stampa sconosciuto: \"%1\"").arg(device));
    settings_.DeviceType = device;
}

TppBand* TppReport::find_band(TppBandKind kind) const
{
    // Direct children only: the bands of a sub-report sit deeper and are not the report's own.
    for (QObject* child : children())
        if (auto* b = qobject_cast<TppBand*>(child); b && b->Kind() == kind)
            return b;
    return nullptr;
}

TppBand* TppReport::band(TppBandKind kind)
{
    TppBand* b = find_band(kind);
    return b ? b : new TppBand(kind, this);
}

TppGroup* TppReport::AddGroup(const QString& break_name)
{
    // The group joins as the last child, and Groups() lists children in that order, so the first
    // group added is the outermost.
    auto* g = new TppGroup(this);
    g->set_BreakName(break_name);
    return g;
}

QList<TppGroup*> TppReport::Groups() const { return findChildren<TppGroup*>(QString(), Qt::FindDirectChildrenOnly); }

TppComponent* TppReport::FindComponent(const QString& name) const { return find_kept(found_, this, name); }

TppBand* TppReport::FindBand(const QString& name) const { return find_named<TppBand>(this, name); }

QList<TppComponent*> TppReport::Components() const { return findChildren<TppComponent*>(); }

TppDBPipeline* TppReport::find_pipeline(const QString& name) const
{
    // The search covers everything below the owner, so a pipeline beside the report is found; a
    // report without an owner can only find its own descendants.
    return find_kept(found_pipelines_, parent() ? parent() : this, name);
}

void TppReport::clear_layout()
{
    for (QObject* child : children())
        if (qobject_cast<TppBand*>(child) || qobject_cast<TppGroup*>(child))
            delete child;
}

void TppReport::take_layout(TppReport& other)
{
    clear_layout();
    settings_ = other.settings_;
    for (QObject* child : other.children())
        if (qobject_cast<TppBand*>(child) || qobject_cast<TppGroup*>(child))
            child->setParent(this);
}

void TppReport::Print()
{
    if (printing_)
        throw Exception(QStringLiteral("La stampa è già in corso"));
    // run() has cleared the printing flag by now, so a modal preview opened by present() can
    // itself call PrintFromPreview. A null device means nothing ran.
    if (std::unique_ptr<TppDevice> device = run())
        device->present();
}

std::unique_ptr<TppDevice> TppReport::run()
{
    // Set before the dialog and the events, so a Print() called from BeforePrint raises; cleared
    // on each return and on an exception.
    PrintingGuard guard(printing_, current_pass_);
    print_cancelled_ = false;
    // Only the printer asks. The dialog comes before device_named because the user may choose
    // another device in it.
    if (settings_.DeviceType == QStringLiteral("Printer") && settings_.ShowPrintDialog && !run_print_dialog()) {
        print_cancelled_ = true;
        if (OnCancel)
            OnCancel(this);
        return nullptr;
    }
    // Made before BeforePrint fires: a device type changed in that event counts for the next run,
    // not this one.
    std::unique_ptr<TppDevice> device = device_named(settings_.DeviceType);
    if (BeforePrint)
        BeforePrint(this);
    TDataSet* ds = pipeline_ ? pipeline_->active_dataset() : nullptr;
    // Without a pipeline the detail prints once; with one, its dataset must
    // hold records.
    const bool no_data = pipeline_ && (!ds || ds->IsEmpty());
    // BeforePrint has fired by now, but AfterPrint does not follow when the run stops here.
    if (no_data && settings_.NoDataBehaviors == ndNothing)
        return nullptr;
    if (no_data && settings_.NoDataBehaviors == ndMessageAndBlankPage) {
        if (OnNoData)
            OnNoData(this);
        else
            show_no_data_message();
    }
    // The engine runs without data as well, for the blank page; a behaviour other than the two
    // above gets there with no message.
    TppEngine engine(*this);
    engine.run(*device, no_data);
    if (AfterPrint)
        AfterPrint(this);
    return device;
}

void TppReport::PrintFromPreview()
{
    if (printing_)
        throw Exception(QStringLiteral("La stampa è già in corso"));
    const QString device = settings_.DeviceType;
    const bool dialog = settings_.ShowPrintDialog;
    // Puts the report's own device back on each way out, a cancelled dialog or an exception
    // included.
    const auto restore = qScopeGuard([&] {
        settings_.DeviceType = device;
        settings_.ShowPrintDialog = dialog;
    });
    settings_.DeviceType = QStringLiteral("Printer");
    if (!run_print_dialog()) {
        print_cancelled_ = true;
        return;
    }
    // The dialog has been answered already; left on, run() would show it a second time.
    settings_.ShowPrintDialog = false;
    Print();
}

bool TppReport::run_print_dialog()
{
    std::unique_ptr<TppPrintDialog> dialog(create_form<TppPrintDialog>(qobject_cast<QWidget*>(parent()), *this));
    if (dialog->ShowModal() != mrOk)
        return false;
    dialog->apply();
    return true;
}

void TppReport::Reset()
{
    current_pass_ = 0;
    page_no_ = page_count_ = absolute_page_no_ = 0;
    print_position_ = 0;
    page_ = nullptr;
}

QWidget* TppReport::PreviewForm() const { return qobject_cast<QWidget*>(preview_form_.data()); }

// Kept in points by the engine: 144 reads as 2 with Units in inches.
double TppReport::PrintPosition() const { return from_points(print_position_, settings_.Units); }

} // namespace vcl
