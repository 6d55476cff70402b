/*
 * Saves a report's layout as XML and reads it back. Both directions run through the same visitor:
 * properties() of a component, band or group, and report_properties() for the settings, name each
 * value once, and AttributeWriter or AttributeReader writes or sets it. Reading is strict: an
 * unknown element, attribute or value raises with file and line. LoadFromFile checks the bytes,
 * reads them into a scratch report and hands that layout over only when the whole read succeeded;
 * Check does the same reading and drops the result.
 */
#include "TppTemplate.h"

#include "Exception.h"
#include "GraphicComponents.h"
#include "ReportProperties.h"
#include "SideFile.h"
#include "TppAutoColumns.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppGroup.h"
#include "TppRegion.h"
#include "TppReport.h"
#include "TppSubReport.h"
#include "paths.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <list>

namespace vcl {

namespace {

// Compared exactly on reading: a new value here makes the files saved before it unreadable.
const QString version_text = QStringLiteral("1");

// One list for both directions, so a setting added here is saved and loaded at once. An attribute
// missing from a file leaves the field at its default; a name dropped from this list makes files
// that still carry it fail as unknown.
void report_properties(TppPropertyVisitor& v, TppReportSettings& s)
{
    // Set straight into the field, not through set_Units: the paper and margin numbers in the file
    // are already in this unit and must not be converted.
    v.choice_of(QStringLiteral("units"), s.Units, unit_names());
    v.choice_of(QStringLiteral("passsetting"), s.PassSetting, pass_names());
    v.choice_of(QStringLiteral("nodatabehaviors"), s.NoDataBehaviors, no_data_names());
    v.choice_of(QStringLiteral("orientation"), s.Orientation, orientation_names());
    v.text(QStringLiteral("papername"), s.PaperName);
    v.number(QStringLiteral("paperwidth"), s.PaperWidth);
    v.number(QStringLiteral("paperheight"), s.PaperHeight);
    v.number(QStringLiteral("marginleft"), s.MarginLeft);
    v.number(QStringLiteral("margintop"), s.MarginTop);
    v.number(QStringLiteral("marginright"), s.MarginRight);
    v.number(QStringLiteral("marginbottom"), s.MarginBottom);
    v.text(QStringLiteral("printername"), s.PrinterSetup.PrinterName);
    v.integer(QStringLiteral("copies"), s.PrinterSetup.Copies);
    v.flag(QStringLiteral("collation"), s.PrinterSetup.Collation);
    v.choice_of(QStringLiteral("duplex"), s.PrinterSetup.Duplex, duplex_names());
    v.text(QStringLiteral("documentname"), s.PrinterSetup.DocumentName);
    // The device is kept as text but visited as a choice, by its place in device_names(). A place
    // outside the list leaves the text as it was.
    int device = device_names().indexOf(s.DeviceType);
    v.choice(QStringLiteral("devicetype"), device, device_names());
    s.DeviceType = device_names().value(device, s.DeviceType);
    v.text(QStringLiteral("textfilename"), s.TextFileName);
    v.text(QStringLiteral("archivefilename"), s.ArchiveFileName);
    v.flag(QStringLiteral("showprintdialog"), s.ShowPrintDialog);
    v.flag(QStringLiteral("allowprinttofile"), s.AllowPrintToFile);
    v.flag(QStringLiteral("allowprinttoarchive"), s.AllowPrintToArchive);
    v.flag(QStringLiteral("modalpreview"), s.ModalPreview);
    v.text(QStringLiteral("pdfauthor"), s.PDFSettings.Author);
    v.text(QStringLiteral("pdftitle"), s.PDFSettings.Title);
    v.text(QStringLiteral("pdfcreator"), s.PDFSettings.Creator);
    v.flag(QStringLiteral("pdfunicode"), s.PDFSettings.UnicodeFonts);
    v.text(QStringLiteral("xlsauthor"), s.XLSSettings.Author);
    v.text(QStringLiteral("xlstitle"), s.XLSSettings.Title);
    v.text(QStringLiteral("xlssubject"), s.XLSSettings.Subject);
    v.text(QStringLiteral("searchtext"), s.TextSearchSettings.DefaultString);
    v.flag(QStringLiteral("searchenabled"), s.TextSearchSettings.Enabled);
    v.flag(QStringLiteral("searchvisible"), s.TextSearchSettings.Visible);
}

QString bool_text(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// ---------------------------------------------------------------- writing

class AttributeWriter : public TppPropertyVisitor {
public:
    // Writes into the element just opened, so the visit must come before the children or text of
    // that element are written.
    explicit AttributeWriter(QXmlStreamWriter& xml) : xml_(xml) {}
    void number(const QString& n, double& v) override
    {
        // The shortest text that reads back as the same double: 0.25 is written as 0.25, and no
        // digits are lost for 210 / 25.4.
        xml_.writeAttribute(n, QString::number(v, 'g', QLocale::FloatingPointShortest));
    }
    void integer(const QString& n, int& v) override { xml_.writeAttribute(n, QString::number(v)); }
    void flag(const QString& n, bool& v) override { xml_.writeAttribute(n, bool_text(v)); }
    void text(const QString& n, QString& v) override { xml_.writeAttribute(n, v); }
    void color(const QString& n, QColor& v) override
    {
        xml_.writeAttribute(n, v.isValid() ? color_text(v) : QString());
    }
    void choice(const QString& n, int& v, const QStringList& names) override { xml_.writeAttribute(n, names.value(v)); }
    // Held back until the visit is over: XML takes no attributes once the element's text has
    // begun.
    void content(QString& v) override { content_ = v; }
    const QString& content_text() const { return content_; }

private:
    QXmlStreamWriter& xml_;
    QString content_;
};

void write_components(QXmlStreamWriter& xml, const QObject* container);
void write_band(QXmlStreamWriter& xml, TppBand* band);

void write_component(QXmlStreamWriter& xml, TppComponent* c)
{
    xml.writeStartElement(c->KindName());
    AttributeWriter w(xml);
    c->properties(w);
    if (auto* sub = dynamic_cast<TppSubReport*>(c)) {
        // Bands are asked for with find_band, which does not create them, so saving adds no empty
        // bands to the sub-report.
        for (TppBandKind k : {bkTitle, bkHeader, bkDetail, bkSummary})
            if (TppBand* b = sub->find_band(k))
                write_band(xml, b);
    } else if (c->Kind() == ckRegion) {
        write_components(xml, c);
    } else if (!w.content_text().isEmpty()) {
        xml.writeCharacters(w.content_text());
    }
    xml.writeEndElement();
}

void write_components(QXmlStreamWriter& xml, const QObject* container)
{
    // Written in child order; the reader creates them in file order, so the order survives a save
    // and a load.
    for (QObject* child : container->children())
        if (auto* c = qobject_cast<TppComponent*>(child))
            write_component(xml, c);
}

void write_band(QXmlStreamWriter& xml, TppBand* band)
{
    xml.writeStartElement(QStringLiteral("band"));
    // Written apart from the properties, since the reader needs it to pick the band before
    // visiting; there it is passed as an extra attribute.
    xml.writeAttribute(QStringLiteral("kind"), band_kind_names().at(band->Kind()));
    AttributeWriter w(xml);
    band->properties(w);
    write_components(xml, band);
    xml.writeEndElement();
}

QByteArray template_bytes(TppReport& report)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("report"));
    xml.writeAttribute(QStringLiteral("version"), version_text);
    AttributeWriter w(xml);
    report_properties(w, report.Settings());
    for (TppBandKind k : {bkTitle, bkHeader})
        if (TppBand* b = report.find_band(k))
            write_band(xml, b);
    // The file order of the groups is their nesting, outermost first, because the reader adds them
    // one by one. Both bands are written for each group.
    for (TppGroup* g : report.Groups()) {
        xml.writeStartElement(QStringLiteral("group"));
        AttributeWriter gw(xml);
        g->properties(gw);
        write_band(xml, g->HeaderBand());
        write_band(xml, g->FooterBand());
        xml.writeEndElement();
    }
    for (TppBandKind k : {bkDetail, bkSummary, bkFooter})
        if (TppBand* b = report.find_band(k))
            write_band(xml, b);
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// ---------------------------------------------------------------- reading

class TemplateReader {
public:
    // Walks the XML once, forwards; the methods for a band, a group and a component start on the
    // element's start tag and leave the reader on the matching end tag.
    TemplateReader(const QString& file, const QByteArray& bytes) : file_(file), xml_(bytes) {}
    void read(TppReport& into);

    [[noreturn]] void fail(const QString& what) const
    {
        throw Exception(QStringLiteral("Modello di stampa %1, riga %2: %3").arg(file_).arg(line()).arg(what));
    }
    qint64 line() const { return xml_.lineNumber() > 0 ? xml_.lineNumber() : 1; }
    QXmlStreamReader& xml() { return xml_; }

private:
    bool next_child();
    void read_band_element(QObject* holder, const QSet<TppBandKind>& allowed);
    void read_group(TppReport& report);
    void read_component(QObject* parent);
    void read_children(QObject* container);
    void read_attributes(const std::function<void(TppPropertyVisitor&)>& visit, const QStringList& extra = {});
    QString element() const { return xml_.name().toString(); }

    QString file_;
    QXmlStreamReader xml_;
};

// Sets what the element's attributes say and refuses any attribute or value
// the object does not have.
class AttributeReader : public TppPropertyVisitor {
public:
    AttributeReader(TemplateReader& reader, QXmlStreamAttributes attributes)
        : reader_(reader), attributes_(std::move(attributes))
    {
    }
    void number(const QString& n, double& v) override
    {
        if (const QString* t = take(n)) {
            bool ok = false;
            const double d = t->toDouble(&ok);
            ok&& std::isfinite(d) ? void(v = d) : bad(n, *t);
        }
    }
    void integer(const QString& n, int& v) override
    {
        if (const QString* t = take(n)) {
            bool ok = false;
            const int i = t->toInt(&ok);
            ok ? void(v = i) : bad(n, *t);
        }
    }
    void flag(const QString& n, bool& v) override
    {
        if (const QString* t = take(n)) {
            // Only these two spellings count: 1 or True is refused.
            if (*t != QStringLiteral("true") && *t != QStringLiteral("false"))
                bad(n, *t);
            v = *t == QStringLiteral("true");
        }
    }
    void text(const QString& n, QString& v) override
    {
        if (const QString* t = take(n))
            v = *t;
    }
    void color(const QString& n, QColor& v) override
    {
        if (const QString* t = take(n)) {
            const QColor c = color_from_text(*t);
            // Empty text stands for no colour; other text must give a valid one.
            if (!t->isEmpty() && !c.isValid())
                bad(n, *t);
            v = c;
        }
    }
    void choice(const QString& n, int& v, const QStringList& names) override
    {
        if (const QString* t = take(n)) {
            // The place in the list becomes the value, so a list's order must match that of its
            // enum. Case counts.
            const int i = names.indexOf(*t);
            i < 0 ? bad(n, *t) : void(v = i);
        }
    }
    // Only notes that the kind has text; read_component fetches it afterwards, when the attributes
    // are done.
    void content(QString&) override { wants_content_ = true; }
    // After the visit: no attribute left unread; the text read when wanted.
    void finish(const QStringList& extra)
    {
        // Must follow the visit, which marks in used_ what it asked for. A misspelt marginlft is
        // asked for by no property and raises, instead of quietly leaving the default margin.
        for (const QXmlStreamAttribute& a : attributes_)
            if (!used_.contains(a.name().toString()) && !extra.contains(a.name().toString()))
                reader_.fail(QStringLiteral("attributo sconosciuto \"%1\"").arg(a.name().toString()));
    }
    bool wants_content() const { return wants_content_; }

private:
    const QString* take(const QString& n)
    {
        for (const QXmlStreamAttribute& a : attributes_)
            if (a.name() == n) {
                used_.insert(n);
                values_.push_back(a.value().toString());
                return &values_.back();
            }
        return nullptr;
    }
    [[noreturn]] void bad(const QString& n, const QString& value)
    {
        reader_.fail(QStringLiteral("valore non valido \"%1\" per \"%2\"").arg(value, n));
    }
    TemplateReader& reader_;
    QXmlStreamAttributes attributes_;
    QSet<QString> used_;
    // A list, since adding to it does not move earlier strings and the pointers take() gave out
    // stay valid.
    std::list<QString> values_;
    bool wants_content_ = false;
};

// Moves to the next child of the current element: true on its start tag, false on the parent's end
// tag. The child must be read to its own end tag before the next call, or its children would pass
// for siblings. After an XML error it is false too, so the nested loops unwind and read() reports
// the error at the end.
bool TemplateReader::next_child()
{
    while (!xml_.atEnd()) {
        xml_.readNext();
        if (xml_.isStartElement())
            return true;
        if (xml_.isEndElement())
            return false;
        // With no type declaration a file cannot define entities of its own.
        if (xml_.isDTD())
            fail(QStringLiteral("dichiarazione di tipo non ammessa"));
        if (xml_.isCharacters() && !xml_.isWhitespace())
            fail(QStringLiteral("testo non previsto \"%1\"").arg(xml_.text().toString().trimmed().left(40)));
    }
    return false;
}

void TemplateReader::read_attributes(const std::function<void(TppPropertyVisitor&)>& visit, const QStringList& extra)
{
    AttributeReader r(*this, xml_.attributes());
    visit(r);
    r.finish(extra);
}

void TemplateReader::read(TppReport& into)
{
    if (!next_child() || element() != QStringLiteral("report"))
        fail(xml_.hasError() ? QStringLiteral("non è un modello di stampa (%1)").arg(xml_.errorString())
                             : QStringLiteral("elemento sconosciuto \"%1\"").arg(element()));
    // Ahead of the other attributes, so a file of another version is told so and does not fail on
    // some attribute it names differently.
    if (xml_.attributes().value(QStringLiteral("version")) != version_text)
        fail(QStringLiteral("valore non valido \"%1\" per \"version\"")
                 .arg(xml_.attributes().value(QStringLiteral("version")).toString()));
    read_attributes([&](TppPropertyVisitor& v) { report_properties(v, into.Settings()); }, {QStringLiteral("version")});
    while (next_child()) {
        if (element() == QStringLiteral("band"))
            read_band_element(&into, {bkTitle, bkHeader, bkDetail, bkSummary, bkFooter});
        else if (element() == QStringLiteral("group"))
            read_group(into);
        else
            fail(QStringLiteral("elemento sconosciuto \"%1\"").arg(element()));
    }
    // The loop also ends on an error, a file cut short for instance; only this check tells it from
    // a complete read.
    if (xml_.hasError())
        fail(xml_.errorString());
}

void TemplateReader::read_band_element(QObject* holder, const QSet<TppBandKind>& allowed)
{
    const QString kind_text = xml_.attributes().value(QStringLiteral("kind")).toString();
    const int kind = band_kind_names().indexOf(kind_text);
    // A known kind in the wrong place is refused as well: a group header directly in the report,
    // say.
    if (kind < 0 || !allowed.contains(TppBandKind(kind)))
        fail(QStringLiteral("valore non valido \"%1\" per \"kind\"").arg(kind_text));
    TppBand* band = nullptr;
    if (auto* report = qobject_cast<TppReport*>(holder)) {
        // Asked before band(), which would return the first band and let the second overwrite it.
        if (report->find_band(TppBandKind(kind)))
            fail(QStringLiteral("banda ripetuta \"%1\"").arg(kind_text));
        band = report->band(TppBandKind(kind));
    } else if (auto* group = qobject_cast<TppGroup*>(holder)) {
        // The group hands out both bands itself, so a repeat cannot be seen here; read_group
        // catches it with its shrinking set.
        band = kind == bkGroupHeader ? group->HeaderBand() : group->FooterBand();
    } else if (auto* sub = dynamic_cast<TppSubReport*>(holder)) {
        if (sub->find_band(TppBandKind(kind)))
            fail(QStringLiteral("banda ripetuta \"%1\"").arg(kind_text));
        band = sub->band(TppBandKind(kind));
    }
    read_attributes([&](TppPropertyVisitor& v) { band->properties(v); }, {QStringLiteral("kind")});
    read_children(band);
}

void TemplateReader::read_group(TppReport& report)
{
    TppGroup* group = report.AddGroup(QString());
    read_attributes([&](TppPropertyVisitor& v) { group->properties(v); });
    QSet<TppBandKind> left{bkGroupHeader, bkGroupFooter};
    while (next_child()) {
        if (element() != QStringLiteral("band"))
            fail(QStringLiteral("elemento sconosciuto \"%1\"").arg(element()));
        // Read now: after read_band_element the reader has moved on to the band's end tag.
        const int kind = band_kind_names().indexOf(xml_.attributes().value(QStringLiteral("kind")).toString());
        read_band_element(group, left);
        // A second header finds only the footer kind left and is refused. The cast holds because
        // read_band_element has already refused an unknown kind.
        left.remove(TppBandKind(kind));
    }
}

void TemplateReader::read_children(QObject* container)
{
    while (next_child())
        read_component(container);
}

void TemplateReader::read_component(QObject* parent)
{
    // The parent owns the component, so a failure further on frees it with the scratch report.
    TppComponent* c = create_component(element(), parent);
    if (!c)
        fail(QStringLiteral("elemento sconosciuto \"%1\"").arg(element()));
    AttributeReader r(*this, xml_.attributes());
    c->properties(r);
    r.finish({});
    if (c->Kind() == ckRegion) {
        read_children(c);
        return;
    }
    if (auto* sub = dynamic_cast<TppSubReport*>(c)) {
        while (next_child()) {
            if (element() != QStringLiteral("band"))
                fail(QStringLiteral("elemento sconosciuto \"%1\"").arg(element()));
            read_band_element(sub, {bkTitle, bkHeader, bkDetail, bkSummary});
        }
        return;
    }
    if (!r.wants_content()) {
        // This call also takes the reader to the end tag, which the caller's loop relies on.
        if (next_child())
            fail(QStringLiteral("elemento sconosciuto \"%1\"").arg(element()));
        return;
    }
    // A child element inside the text becomes an XML error, raised just below; otherwise the
    // reader stops on the end tag.
    const QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml_.hasError())
        fail(xml_.errorString());
    // The text set by a second visit: kinds keep their content in their
    // own shape (memo lines).
    QString copy = text;
    // The methods other than content() do nothing, so the second visit leaves the attributes set
    // by the first as they are.
    struct ContentOnly : TppPropertyVisitor {
        QString& value;
        explicit ContentOnly(QString& t) : value(t) {}
        void number(const QString&, double&) override {}
        void integer(const QString&, int&) override {}
        void flag(const QString&, bool&) override {}
        void text(const QString&, QString&) override {}
        void color(const QString&, QColor&) override {}
        void choice(const QString&, int&, const QStringList&) override {}
        void content(QString& v) override { v = value; }
    };
    ContentOnly only(copy);
    c->properties(only);
}

// Refuses bytes that are not UTF-8 text starting as XML does.
void check_bytes(const QString& file, const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    const QString start = text.trimmed().left(6);
    if (utf8.hasError() || !(start.startsWith(QStringLiteral("<?xml")) || start.startsWith(QStringLiteral("<report"))))
        throw Exception(
            QStringLiteral("Modello di stampa %1, riga 1: non è un modello di stampa in formato XML").arg(file));
}

} // namespace

TppComponent* create_component(const QString& element, QObject* parent)
{
    // Matched by place with component_element_names(): the third name makes a TppMemo. The index
    // is not range-checked, so a new kind needs its entry at the same place in both lists.
    static const std::vector<std::function<TppComponent*(QObject*)>> makers{
        [](QObject* p) { return new TppLabel(p); },          [](QObject* p) { return new TppDBText(p); },
        [](QObject* p) { return new TppMemo(p); },           [](QObject* p) { return new TppDBMemo(p); },
        [](QObject* p) { return new TppRichText(p); },       [](QObject* p) { return new TppDBRichText(p); },
        [](QObject* p) { return new TppSystemVariable(p); }, [](QObject* p) { return new TppVariable(p); },
        [](QObject* p) { return new TppShape(p); },          [](QObject* p) { return new TppLine(p); },
        [](QObject* p) { return new TppImage(p); },          [](QObject* p) { return new TppDBImage(p); },
        [](QObject* p) { return new TppCheckBox(p); },       [](QObject* p) { return new TppDBCheckBox(p); },
        [](QObject* p) { return new TppBarCode(p); },        [](QObject* p) { return new TppDBBarCode(p); },
        [](QObject* p) { return new TppRegion(p); },         [](QObject* p) { return new TppSubReport(p); },
        [](QObject* p) { return new TppAutoColumns(p); }};
    const int kind = component_element_names().indexOf(element);
    return kind < 0 ? nullptr : makers[kind](parent);
}

void TppTemplate::LoadFromFile()
{
    QFile f(paths::native(file_name_));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(
            QStringLiteral("Impossibile leggere il modello di stampa %1: %2").arg(file_name_, f.errorString()));
    const QByteArray bytes = f.readAll();
    check_bytes(file_name_, bytes);
    // Read into a report of its own: the real one changes only once the
    // whole file is read.
    TppReport scratch;
    TemplateReader(file_name_, bytes).read(scratch);
    report_.take_layout(scratch);
    // Fires with the new layout in place, so a handler can find the loaded components; a failed
    // read does not get here.
    if (OnLoadEnd)
        OnLoadEnd(&report_);
}

QByteArray TppTemplate::Text() const { return template_bytes(report_); }

// Raises as LoadFromFile would for the same bytes and returns quietly when they can be read; the
// template's own report is not touched.
void TppTemplate::Check(const QString& file, const QByteArray& bytes)
{
    check_bytes(file, bytes);
    TppReport scratch;
    TemplateReader(file, bytes).read(scratch);
}

void TppTemplate::SaveToFile()
{
    // The text is complete before the file is opened, so an exception while composing it leaves
    // the file alone.
    const QByteArray bytes = template_bytes(report_);
    SideFile out(paths::native(file_name_), false);
    out.write(bytes.constData(), bytes.size());
    out.commit();
}

} // namespace vcl
