// TETIART: the label report. Its own layout (the model file's objects, used
// while none is loaded), the order of the print query, and what every line
// sets while it prints: the barcodes' symbologies, the article photos and
// the list prices struck out under a promotion.
//
// A model file is a user's layout: an object it lacks, or a picture that
// does not load, is skipped for that label and the print goes on.
#include <QHash>
#include <QImageReader>
#include <exception>

#include "DMARC.h"
#include "GraphicComponents.h"
#include "QVETIART.h"
#include "TField.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "TppTemplate.h"
#include "paths.h"
#include "query_vx.h"

namespace {

const QString marcatore_ordine_etiart = QStringLiteral("/*ORDER BY*/");
const QString banda_etiart = QStringLiteral("ppDetailBand_eti");
// The price texts of labels 1 to 3 keep the names the models were made with.
const char* const prezzi_etiart[3] = {"ppDBText1", "ppDBText5", "ppDBText3"};

QString slot_report_etiart(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString barcode_etiart(int n) { return QStringLiteral("pp_DBBarCode%1").arg(n); }

QString immagine_etiart(int n) { return QStringLiteral("pp_immagine_") + slot_report_etiart(n); }

template <class T> T* oggetto_etiart(vcl::TppReport* report, const QString& nome)
{
    return dynamic_cast<T*>(report->FindComponent(nome));
}

// A file the label may show: one that reads as a picture. The path comes
// from the article record, so it is only ever read as an image.
bool foto_leggibile_etiart(const QString& percorso)
{
    if (percorso.trimmed().isEmpty() || !paths::file_exists(percorso))
        return false;
    QImageReader lettore(paths::native(percorso));
    return lettore.canRead();
}

vcl::TppDBText* testo_etiart(QObject* banda, const QString& nome, const QString& campo, double x, double y,
                             double larghezza, double corpo, bool grassetto = false)
{
    auto* t = new vcl::TppDBText(banda);
    t->set_Name(nome);
    t->set_DataField(campo);
    t->set_Left(x);
    t->set_Top(y);
    t->set_Width(larghezza);
    t->set_Height(corpo / 48);
    t->Font().Size = corpo;
    t->Font().Bold = grassetto;
    return t;
}

vcl::TppLabel* etichetta_etiart(QObject* banda, const QString& nome, const QString& testo)
{
    auto* l = new vcl::TppLabel(banda);
    l->set_Name(nome);
    l->set_Caption(testo);
    l->set_Left(0.1);
    l->set_Top(0.02);
    l->set_Width(3);
    l->set_Height(0.15);
    l->Font().Size = 7;
    return l;
}

} // namespace

QString ordine_etiart(const QString& testo, const QString& ordinamento)
{
    if (testo.contains(marcatore_ordine_etiart, Qt::CaseInsensitive))
        return QString();
    static const QHash<QString, QString> campi{{QStringLiteral("codice"), QStringLiteral("codice_01")},
                                               {QStringLiteral("descrizione"), QStringLiteral("descrizione1_01")},
                                               {QStringLiteral("ubicazione"), QStringLiteral("tub_codice_01")}};
    // No sort chosen: the order of filling.
    return QStringLiteral("order by t.") + campi.value(ordinamento, QStringLiteral("codice"));
}

const QStringList& simbologie_etichette()
{
    static const QStringList tipi{QStringLiteral("UPC-A"),
                                  QStringLiteral("UPC-E"),
                                  QStringLiteral("EAN-13"),
                                  QStringLiteral("EAN-8"),
                                  QStringLiteral("Interleaved 2 of 5"),
                                  QStringLiteral("Code 128"),
                                  QStringLiteral("Code 39"),
                                  QStringLiteral("PostNet"),
                                  QStringLiteral("FIM"),
                                  QStringLiteral("Codabar"),
                                  QStringLiteral("MSI")};
    return tipi;
}

QString simbologia_tipo_barcode(const QString& tipo)
{
    return simbologie_etichette().contains(tipo) ? tipo : QString();
}

QString simbologia_codice_barre_ditta(const QString& codice_barre)
{
    static const QHash<QString, QString> tipi{{QStringLiteral("code 39"), QStringLiteral("Code 39")},
                                              {QStringLiteral("ean 8"), QStringLiteral("EAN-8")},
                                              {QStringLiteral("ean 13"), QStringLiteral("EAN-13")},
                                              {QStringLiteral("code 128"), QStringLiteral("Code 128")}};
    return tipi.value(codice_barre);
}

// Three labels of 2.75 inches across an A4 sheet, one line per band; the
// same objects the delivered model holds.
void TETIART::crea_report_etichette()
{
    vcl::TppReport* r = ppReport_etichette;
    ppReport->set_DataPipeline(nullptr);
    ppDBEtiart = new vcl::TppDBPipeline(this, QStringLiteral("ppDBEtiart"));
    ppDBEtiart->set_DataSource(create_ds(query_stampa, QStringLiteral("query_stampa_ds")));
    r->set_DataPipeline(ppDBEtiart);
    r->Template()->set_FileName(QStringLiteral("..\\report\\ETIART_STANDARD.RTM"));
    vcl::TppReportSettings& s = r->Settings();
    s.MarginLeft = s.MarginTop = s.MarginRight = s.MarginBottom = 0;

    vcl::TppBand* testata = r->HeaderBand();
    testata->set_Height(0.2);
    etichetta_etiart(testata, QStringLiteral("pp_margine_superiore"), QStringLiteral("margine superiore"));
    vcl::TppBand* piede = r->FooterBand();
    piede->set_Height(0.2);
    etichetta_etiart(piede, QStringLiteral("pp_margine_inferiore"), QStringLiteral("margine inferiore"));

    vcl::TppBand* riga = r->DetailBand();
    riga->set_Name(banda_etiart);
    riga->set_Height(1.5);
    for (int n = 1; n <= 3; ++n) {
        const QString nn = slot_report_etiart(n);
        const double x = (n - 1) * 2.75;
        testo_etiart(riga, QStringLiteral("pp_codice_") + nn, QStringLiteral("codice_") + nn, x + 0.1, 0.05, 1.65, 9,
                     true);
        testo_etiart(riga, QStringLiteral("pp_descrizione1_") + nn, QStringLiteral("descrizione1_") + nn, x + 0.1, 0.25,
                     1.65, 8);
        testo_etiart(riga, QStringLiteral("pp_descrizione2_") + nn, QStringLiteral("descrizione2_") + nn, x + 0.1, 0.42,
                     1.65, 8);
        auto* barre = new vcl::TppDBBarCode(riga);
        barre->set_Name(barcode_etiart(n));
        barre->set_DataField(QStringLiteral("codice_barre_") + nn);
        barre->set_BarCodeType(QStringLiteral("Code 39"));
        barre->set_Alignment(vcl::taLeftJustify);
        barre->set_CalcCheckDigit(false);
        barre->set_Left(x + 0.1);
        barre->set_Top(0.62);
        barre->set_Width(1.6);
        barre->set_Height(0.5);
        vcl::TppDBText* prezzo = testo_etiart(riga, QLatin1String(prezzi_etiart[n - 1]), QStringLiteral("prezzo_") + nn,
                                              x + 1.8, 0.7, 0.9, 11, true);
        prezzo->set_Alignment(vcl::taRightJustify);
        prezzo->set_DisplayFormat(QStringLiteral(",0.0000;,0.0000;#"));
        testo_etiart(riga, QStringLiteral("pp_tsm_descrizione_") + nn, QStringLiteral("tsm_descrizione_") + nn, x + 0.1,
                     1.2, 2.6, 7);
        auto* foto = new vcl::TppImage(riga);
        foto->set_Name(immagine_etiart(n));
        foto->set_Left(x + 1.8);
        foto->set_Top(0.05);
        foto->set_Width(0.85);
        foto->set_Height(0.55);
        foto->set_StretchImage(true);
        foto->set_Center(true);
        foto->set_MaintainAspectRatio(false);
    }
}

void TETIART::ppReport_etichetteBeforePrint(QObject* sender)
{
    TSTAMPA::ppReport_etichetteBeforePrint(sender);
    vcl::TppReport* r = ppReport_etichette;
    for (int n = 1; n <= 3; ++n) {
        if (auto* prezzo = oggetto_etiart<vcl::TppTextComponent>(r, QLatin1String(prezzi_etiart[n - 1]))) {
            prezzo->set_DisplayFormat(formato_display);
            font_prezzo[n - 1] = prezzo->Font();
        }
        auto* barre = oggetto_etiart<vcl::TppBarCode>(r, barcode_etiart(n));
        simbologia_modello[n - 1] = barre ? barre->BarCodeType() : QString();
    }
    vcl::TppBand* riga = r->FindBand(banda_etiart);
    if (!riga)
        riga = r->find_band(vcl::bkDetail);
    if (riga)
        riga->BeforePrint = [this](QObject* s) { ppDetailBand_etiBeforePrint(s); };
}

QString TETIART::campo_riga(const QString& nome) const
{
    TField* f = ppDBEtiart->field(nome);
    return f ? f->AsString() : QString();
}

void TETIART::ppDetailBand_etiBeforePrint(QObject*)
{
    simbologie_riga();
    foto_riga();
    promozioni_riga();
}

// Each label's barcode in the kind the label names; a label naming none, or
// a kind not offered, in the model's own, never in the previous line's: its
// value was not made for that one. A line with no kind at all gives the
// first label the company's kind.
void TETIART::simbologie_riga()
{
    const bool con_tipo = !campo_riga(QStringLiteral("tipo_barcode_01")).isEmpty();
    for (int n = 1; n <= 3; ++n) {
        auto* barre = oggetto_etiart<vcl::TppBarCode>(ppReport_etichette, barcode_etiart(n));
        if (!barre)
            continue;
        QString tipo;
        if (con_tipo)
            tipo = simbologia_tipo_barcode(campo_riga(QStringLiteral("tipo_barcode_") + slot_report_etiart(n)));
        else if (n == 1)
            tipo = simbologia_codice_barre_ditta(tipo_codice_barre);
        barre->set_BarCodeType(tipo.isEmpty() ? simbologia_modello[n - 1] : tipo);
    }
}

// The article's own picture, else the photo folder's under the code made a
// file name, the JPEG before the bitmap; none hides the image.
void TETIART::foto_riga()
{
    for (int n = 1; n <= 3; ++n) {
        auto* foto = oggetto_etiart<vcl::TppImage>(ppReport_etichette, immagine_etiart(n));
        if (!foto)
            continue;
        QString file;
        try {
            const QString codice = campo_riga(QStringLiteral("codice_") + slot_report_etiart(n));
            if (!codice.isEmpty()) {
                if (ARC->cerca_record(ARC->arcdit, QStringLiteral("art"), QStringLiteral("codice"),
                                      QStringLiteral("pathname_immagine"), codice)) {
                    const QString proprio =
                        ARC->dataset_ricerca->FieldByName(QStringLiteral("pathname_immagine"))->AsString().trimmed();
                    if (foto_leggibile_etiart(proprio))
                        file = proprio;
                }
                QString nome;
                ARC->normalizza_codice_articolo(codice, true, QString(), nome);
                const QString cartella = ARC->archivio.cartella_documenti_base +
                    QStringLiteral("articoli\\foto_degli_articoli\\") + nome;
                for (const QString& estensione : {QStringLiteral(".jpg"), QStringLiteral(".bmp")})
                    if (file.isEmpty() && foto_leggibile_etiart(cartella + estensione))
                        file = cartella + estensione;
            }
        } catch (const std::exception&) {
            // This label prints without its photo.
            file.clear();
        }
        foto->set_FileName(file);
        foto->set_Visible(!file.isEmpty());
    }
}

void TETIART::promozioni_riga()
{
    for (int n = 1; n <= 3; ++n) {
        auto* prezzo = oggetto_etiart<vcl::TppTextComponent>(ppReport_etichette, QLatin1String(prezzi_etiart[n - 1]));
        if (!prezzo)
            continue;
        const vcl::TppFont& ricordato = font_prezzo[n - 1];
        vcl::TppFont& font = prezzo->Font();
        font.Bold = ricordato.Bold;
        font.Italic = ricordato.Italic;
        font.Underline = ricordato.Underline;
        font.StrikeOut = ricordato.StrikeOut ||
            campo_riga(QStringLiteral("promozioni_") + slot_report_etiart(n)) == QLatin1String("si");
    }
}
