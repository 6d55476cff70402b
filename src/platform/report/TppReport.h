#pragma once
// A band report: a child of its form named as the component. It holds its
// settings, its bands and groups (from a template or built in code), the
// pipeline it walks, and prints in one or two passes to a device. Programs
// find components by name and change them in the events.
#include "TppComponent.h"
#include "TppDBPipeline.h"
#include "TppTemplate.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>

class QWidget;

namespace vcl {

class TppBand;
class TppDBPipeline;
class TppDevice;
class TppGroup;
class TppPage;

struct TppPrinterSetup {
    QString PrinterName = QStringLiteral("Default"); // "Default": the system's printer
    int Copies = 1;
    bool Collation = false;
    TppDuplexType Duplex = dpNone;
    QString DocumentName;
};

struct TppPDFSettings {
    QString Author;
    QString Title;
    QString Creator;
    bool UnicodeFonts = true;
};

// The component kinds a spreadsheet export takes, as bits.
enum TppXLSExportComponent {
    ecText = 1,
    ecLine = 2,
    ecImage = 4,
    ecRichText = 8,
    ecBarCode = 16,
    ecOther = 32,
    ecShape = 64,
    ecTable = 128
};

struct TppXLSSettings {
    QString Author;
    QString Title;
    QString Subject;
    int ExportComponents = ecText | ecLine | ecImage | ecRichText | ecBarCode | ecOther | ecShape | ecTable;
};

struct TppPreviewFormSettings {
    // The preview's caption is the printer setup's document name.
    bool ShowDocumentName = false;
};

struct TppTextSearchSettings {
    QString DefaultString;
    bool Enabled = false;
    bool Visible = false;
};

// Everything of a report a template stores besides its bands.
struct TppReportSettings {
    TppPassSettingType PassSetting = psOnePass;
    TppNoDataBehavior NoDataBehaviors = ndNothing;
    TppUnitType Units = utInches;
    TppOrientation Orientation = poPortrait;
    QString PaperName = QStringLiteral("A4");
    double PaperWidth = 210 / 25.4;  // in Units
    double PaperHeight = 297 / 25.4; // in Units
    double MarginLeft = 0.25, MarginTop = 0.25, MarginRight = 0.25, MarginBottom = 0.25;
    TppPrinterSetup PrinterSetup;
    QString DeviceType = QStringLiteral("Screen");
    QString TextFileName;
    QString ArchiveFileName;
    bool ShowPrintDialog = true;
    bool AllowPrintToFile = false;
    bool AllowPrintToArchive = false;
    bool ModalPreview = true;
    TppPDFSettings PDFSettings;
    TppXLSSettings XLSSettings;
    TppTextSearchSettings TextSearchSettings;
    TppPreviewFormSettings PreviewFormSettings;
};

class TppReport : public QObject {
    Q_OBJECT
public:
    explicit TppReport(QObject* owner = nullptr, const QString& name = QString());
    ~TppReport() override;

    QString Name() const { return objectName(); }
    TppTemplate* Template() { return template_.get(); }

    // --- settings
    TppReportSettings& Settings() { return settings_; }
    const TppReportSettings& Settings() const { return settings_; }
    TppDBPipeline* DataPipeline() const { return pipeline_; }
    void set_DataPipeline(TppDBPipeline* p) { pipeline_ = p; }
    TppPassSettingType PassSetting() const { return settings_.PassSetting; }
    void set_PassSetting(TppPassSettingType p) { settings_.PassSetting = p; }
    TppNoDataBehavior NoDataBehaviors() const { return settings_.NoDataBehaviors; }
    void set_NoDataBehaviors(TppNoDataBehavior b) { settings_.NoDataBehaviors = b; }
    TppUnitType Units() const { return settings_.Units; }
    // Converts the paper and margins to the new units.
    void set_Units(TppUnitType u);
    TppOrientation Orientation() const { return settings_.Orientation; }
    void set_Orientation(TppOrientation o) { settings_.Orientation = o; }
    TppPrinterSetup& PrinterSetup() { return settings_.PrinterSetup; }
    QString DeviceType() const { return settings_.DeviceType; }
    // One of the device names; another raises.
    void set_DeviceType(const QString& device);
    QString TextFileName() const { return settings_.TextFileName; }
    void set_TextFileName(const QString& f) { settings_.TextFileName = f; }
    QString ArchiveFileName() const { return settings_.ArchiveFileName; }
    void set_ArchiveFileName(const QString& f) { settings_.ArchiveFileName = f; }
    bool ShowPrintDialog() const { return settings_.ShowPrintDialog; }
    void set_ShowPrintDialog(bool v) { settings_.ShowPrintDialog = v; }
    bool ModalPreview() const { return settings_.ModalPreview; }
    void set_ModalPreview(bool v) { settings_.ModalPreview = v; }
    TppPDFSettings& PDFSettings() { return settings_.PDFSettings; }
    TppXLSSettings& XLSSettings() { return settings_.XLSSettings; }
    TppTextSearchSettings& TextSearchSettings() { return settings_.TextSearchSettings; }
    TppPreviewFormSettings& PreviewFormSettings() { return settings_.PreviewFormSettings; }

    // --- bands, groups, components
    // The report's band of a kind (title, header, detail, summary, footer),
    // made on first use; find_band gives nullptr instead.
    TppBand* band(TppBandKind kind);
    TppBand* find_band(TppBandKind kind) const;
    TppBand* TitleBand() { return band(bkTitle); }
    TppBand* HeaderBand() { return band(bkHeader); }
    TppBand* DetailBand() { return band(bkDetail); }
    TppBand* SummaryBand() { return band(bkSummary); }
    TppBand* FooterBand() { return band(bkFooter); }
    // Groups from the outermost in.
    TppGroup* AddGroup(const QString& break_name);
    QList<TppGroup*> Groups() const;
    // By name without regard to case; nullptr when absent.
    TppComponent* FindComponent(const QString& name) const;
    TppBand* FindBand(const QString& name) const;
    QList<TppComponent*> Components() const;
    // A pipeline of the report's form (or owner) by name.
    TppDBPipeline* find_pipeline(const QString& name) const;
    // Drops every band and group (a template about to be read, or a reset
    // layout).
    void clear_layout();
    // Takes the settings, bands and groups of `other` in place of its own.
    void take_layout(TppReport& other);

    // --- running
    // To the device; for the printer with ShowPrintDialog, after the print
    // dialog, whose Annulla prints nothing and sets PrintCancelled.
    void Print();
    // From a preview: the print dialog, then the report printed again to
    // the device it chose (the printer, or a file); the report keeps its
    // own device. Annulla prints nothing.
    void PrintFromPreview();
    bool PrintCancelled() const { return print_cancelled_; }
    // The state of the last run forgotten; ready for another.
    void Reset();
    int CurrentPass() const { return current_pass_; }
    bool SecondPass() const { return current_pass_ == 2; }
    // Within its numbering (a group may restart it).
    int PageNo() const { return page_no_; }
    // Pages of that numbering: known in the second pass, 0 before.
    int PageCount() const { return page_count_; }
    int AbsolutePageNo() const { return absolute_page_no_; }
    bool Printing() const { return printing_; }
    // The vertical position where the next band prints, in Units from the
    // top of the page.
    double PrintPosition() const;
    TppPage* Page() const { return page_; }
    QWidget* PreviewForm() const;

    TppNotifyEvent BeforePrint; // once per Print, before the first pass
    TppNotifyEvent AfterPrint;
    TppNotifyEvent OnStartPage;
    TppNotifyEvent OnEndPage;
    TppNotifyEvent OnPreviewFormCreate;
    TppNotifyEvent OnCancel; // the print dialog was cancelled
    // Shown instead of the no-data message of "message and blank page".
    TppNotifyEvent OnNoData;

private:
    friend class TppEngine;
    // False when the user cancels it.
    bool run_print_dialog();
    // The run itself; the device it printed to, nullptr when none ran.
    std::unique_ptr<TppDevice> run();
    friend class TppScreenDevice;
    TppReportSettings settings_;
    std::unique_ptr<TppTemplate> template_;
    QPointer<TppDBPipeline> pipeline_;
    // Run state, kept by the engine.
    int current_pass_ = 0;
    bool printing_ = false;
    bool print_cancelled_ = false;
    TppPage* page_ = nullptr;
    double print_position_ = 0; // points
    int page_no_ = 0;
    int page_count_ = 0;
    int absolute_page_no_ = 0;
    QPointer<QObject> preview_form_; // a widget; kept light for this header
    // Components found by name, checked again at each use: band events ask
    // for the same few at every record, and a walk of the whole tree each
    // time costs more than the rest of the record's layout.
    mutable QHash<QString, QPointer<TppComponent>> found_;
    // The same for pipelines named by components: each data component asks
    // for its own at every record, and the tree is the whole form's.
    mutable QHash<QString, QPointer<TppDBPipeline>> found_pipelines_;
};

// The message shown when a report with nothing to print asks for one; the
// hook replaces the message box (tests, batch runs). Returns the previous.
using TppMessageHook = std::function<void(const QString& message)>;
TppMessageHook set_no_data_message_hook(TppMessageHook hook);
void show_no_data_message();

} // namespace vcl
