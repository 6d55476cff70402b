// The band handlers of the sales document report: language captions, the
// document's number format, logo, addressee blocks, texts of the document's
// first page and of its end, row styles, and totals on the last page only.
// A template lacking a component still prints: every change is skipped then.
#include <QRegularExpression>

#include "DMARC.h"
#include "FormatSettings.h"
#include "GraphicComponents.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppComponent.h"
#include "TppReport.h"
#include "campo_sessione.h"
#include "paths.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"
#include "vuoti_documento.h"

namespace {

// A text split at its carriage returns into memo lines.
QStringList bande_righe_memo(const QString& testo)
{
    // The pair \r\n stands first in the alternation so that it counts as one break: "a\r\nb" gives
    // two lines, while "a\r\rb" gives three with an empty one in the middle. An empty text still
    // gives one empty line.
    static const QRegularExpression a_capo(QStringLiteral("\r\n|\r|\n"));
    return testo.split(a_capo);
}

// Gives an empty text when the component is missing or is not a label, since the cast of a null
// pointer is null too.
QString bande_didascalia(vcl::TppComponent* c)
{
    auto* l = dynamic_cast<vcl::TppLabel*>(c);
    return l ? l->Caption() : QString();
}

// Works on its own copy of the font and only ever adds bold: a font that the template already has
// in bold stays bold when grassetto is false.
vcl::TppFont bande_grassetto(vcl::TppFont f, bool grassetto)
{
    f.Bold = f.Bold || grassetto;
    return f;
}

} // namespace

// The result is null when the template has no component of that name, so callers must test it, or
// cast it and test the result, before use.
vcl::TppComponent* TSTAVEN::componente_documento(const char* nome) const
{
    return ppReport_documenti->FindComponent(QLatin1String(nome));
}

// Names that the template does not have are skipped one by one; the remaining ones in the list
// still change.
void TSTAVEN::mostra_componenti(std::initializer_list<const char*> nomi, bool visibile) const
{
    for (const char* nome : nomi)
        if (vcl::TppComponent* c = componente_documento(nome))
            c->set_Visible(visibile);
}

void TSTAVEN::didascalia(const char* nome, const QString& testo) const
{
    if (auto* l = dynamic_cast<vcl::TppLabel*>(componente_documento(nome)))
        l->set_Caption(testo);
}

// Reads the row on which query_stampa stands at that moment. A closed query, an absent column and
// an empty value all come back as an empty text, so a caller cannot tell them apart.
QString TSTAVEN::testo_stampa(const char* campo) const
{
    const TField* f = query_stampa->Active() ? query_stampa->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsString() : QString();
}

// An open query without rows counts as no texts, so that captions are not overwritten with blanks.
bool TSTAVEN::testi_lingua() const
{
    return query_descrizioni_lingua->Active() && !query_descrizioni_lingua->IsEmpty();
}

QString TSTAVEN::testo_lingua(const char* campo) const
{
    return testo_ricerca(query_descrizioni_lingua, QLatin1String(campo));
}

// ---------------------------------------------------------------------------
// The whole report

void TSTAVEN::ppReport_documentiBeforePrint(QObject* sender)
{
    apri_descrizioni_lingua(testo_stampa("codice_lingua"));
    const vcl::FormatSettings proprio = vcl::format_settings();
    separatore_decimali = proprio.decimal_separator;
    separatore_migliaia = proprio.thousand_separator;
    simbolo_valuta = proprio.currency_string;
    // A run that died before its end gave its guard back first.
    formato_stampa.reset();
    formato_stampa = std::make_unique<vcl::ScopedFormatSettings>(vcl::format_settings());
    vuoti->nuova_stampa();
    // The inherited step runs before the changes below, so these act on the components as it
    // leaves them.
    TSTAMPA::ppReport_documentiBeforePrint(sender);
    // The mask is read back from the component after being set, and the detail band applies this
    // copy again at each row.
    if (auto* quantita = dynamic_cast<vcl::TppTextComponent*>(componente_documento("pp_DBText12"))) {
        quantita->set_DisplayFormat(ARC->formati.maschera_quantita);
        formato_quantita = quantita->DisplayFormat();
    }
    // Keeps the starting fonts before a row has changed them. stili_dettaglio derives each row's
    // font from these copies and not from the component, otherwise the bold of one row would stay
    // on the rows after it. The subtotal and the ddt style share the font of pp_DBText9.
    if (vcl::TppComponent* descrizione = componente_documento("pp_DBText9"))
        font_subtotale = font_ddt = descrizione->Font();
    if (vcl::TppComponent* nota = componente_documento("pp_DBMemo1"))
        font_memo1 = nota->Font();
    // The blocks' captions of a language without its texts: the template's.
    spettabile = bande_didascalia(componente_documento("pp_Label12"));
    // Both captions have to be read before the first page header, because blocchi_destinatario
    // writes over the same two labels.
    destinatario = bande_didascalia(componente_documento("pp_label_spettabile"));
    vcl::TppReport* r = ppReport_documenti;
    // The handlers set here capture this form, so it must outlive the report's printing.
    r->AfterPrint = [this](QObject* s) { ppReport_documentiAfterPrint(s); };
    // Pairs a band's name in the template with the method that prepares it. A new band handler
    // needs only a row here.
    const std::pair<const char*, void (TSTAVEN::*)(QObject*)> bande[] = {
        {"ppFooterBand_documenti_01", &TSTAVEN::ppFooterBand_documenti_01BeforePrint},
        {"ppGroupHeaderBand1", &TSTAVEN::ppGroupHeaderBand1BeforePrint},
        {"ppGroupFooterBand1", &TSTAVEN::ppGroupFooterBand1BeforePrint},
        {"ppDetailBand_documenti_01", &TSTAVEN::ppDetailBand_documenti_01BeforePrint}};
    // A band missing from the template gets no handler. The method pointer is captured by value
    // because the table is local and is gone by the time the bands print.
    for (const auto& [nome, gestore] : bande)
        if (vcl::TppBand* banda = r->FindBand(QLatin1String(nome)))
            banda->BeforePrint = [this, gestore](QObject* s) { (this->*gestore)(s); };
}

// The page headers change the format settings for each document, so the end of the print has to
// put the separators and the currency symbol read at its start back in place.
void TSTAVEN::ppReport_documentiAfterPrint(QObject*)
{
    vcl::set_format_settings({separatore_decimali, separatore_migliaia, simbolo_valuta});
    formato_stampa.reset();
}

// ---------------------------------------------------------------------------
// Page header

void TSTAVEN::ppHeaderBand_documenti_01BeforePrint(QObject* sender)
{
    // The order matters here. The language texts must be open before didascalie_lingua reads them,
    // and that method must run before blocchi_destinatario, which prints the spettabile and
    // destinatario it may have replaced. The texts are opened again at each header because the
    // next document of the run can have another language.
    apri_descrizioni_lingua(testo_stampa("codice_lingua"));
    formato_documento();
    marchio_documento();
    nmc_codice_documento = testo_stampa("progressivo");
    TSTAMPA::ppHeaderBand_documenti_01BeforePrint(sender);
    didascalie_lingua();
    blocchi_destinatario();
    // The bar between number and series is cleared when the document has no series, so that no
    // slash is left hanging after the number.
    didascalia("pp_barra_serie", testo_stampa("serie_documento").isEmpty() ? QString() : QStringLiteral("/"));
}

// A separator column left empty keeps the program's own for the page.
void TSTAVEN::formato_documento()
{
    vcl::FormatSettings f = vcl::format_settings();
    const QString decimali = testo_stampa("separatore_decimali");
    const QString migliaia = testo_stampa("separatore_migliaia");
    // Only the first character of the column is used, and the test for an empty text also protects
    // at(0), which needs at least one character.
    if (!decimali.isEmpty())
        f.decimal_separator = decimali.at(0);
    if (!migliaia.isEmpty())
        f.thousand_separator = migliaia.at(0);
    // Unlike the separators, the currency symbol is taken over even when its column is empty.
    f.currency_string = testo_stampa("simbolo_valuta");
    vcl::set_format_settings(f);
}

void TSTAVEN::marchio_documento()
{
    // Without this company setting neither the logo nor the parameters at the end of the method
    // are touched.
    if (impostazione_ditta(QStringLiteral("marchio_documento")) != si)
        return;
    // The path carried by the document's row wins; marchio_percorso is the fallback when that one
    // is empty.
    QString percorso = testo_stampa("marchio_percorso");
    if (percorso.isEmpty())
        percorso = marchio_percorso;
    // The image is loaded only if the file exists and the template has an image component of that
    // name; otherwise the component is left as it is.
    if (!percorso.isEmpty() && paths::file_exists(percorso))
        if (auto* logo = dynamic_cast<vcl::TppImage*>(componente_documento("pp_documenti_marchio")))
            logo->LoadFromFile(percorso);
    // The path is recorded even when no file was found there.
    test_marchio_percorso = percorso;
    test_tdo_codice_logo = testo_stampa("tdo_codice");
    // The type code has to be in place before the parameter query is built again on the next line.
    parametro_tdo_codice = test_tdo_codice_logo;
    costruisci_query_parametri();
}

void TSTAVEN::didascalie_lingua()
{
    // The document's title comes from the print query and not from the language texts, so it is
    // set before the early return below.
    didascalia("pp_label_descrizione_documento", testo_stampa("tdo_descrizione"));
    // The same label carries the customer's or the supplier's code, so its caption is taken from a
    // different column by document type.
    const bool fornitori = tipo_documento::per_fornitore(tipo_documento);
    const std::pair<const char*, const char*> didascalie[] = {{"pp_Label13", "rif"},
                                                              {"pp_Label_assegnato", "vs_codice"},
                                                              {"pp_Label14", fornitori ? "cod_frn" : "cod_cli"},
                                                              {"pp_Label15", "num_doc"},
                                                              {"pp_Label16", "data_doc"},
                                                              {"pp_Label18", "cod_art"},
                                                              {"pp_Label17", "um"},
                                                              {"pp_Label21", "qta"},
                                                              {"pp_Label_codice_articolo_cliente", "vs_art"},
                                                              {"pp_label_contatto_commerciale", "contatto_commerciale"},
                                                              {"pp_label_telefono_cliente", "telefono"},
                                                              {"pp_label_fax_cliente", "fax"}};
    // A language without its texts keeps the template's captions.
    if (!testi_lingua())
        return;
    // These two are only stored here; blocchi_destinatario decides which label receives which of
    // them.
    spettabile = testo_lingua("spett");
    destinatario = testo_lingua("dest");
    for (const auto& [componente, colonna] : didascalie)
        didascalia(componente, testo_lingua(colonna));
}

void TSTAVEN::blocchi_destinatario()
{
    // Each field of the legal address with its counterpart in the delivery address. A field added
    // to one block belongs here too, or a difference in it would go unnoticed.
    static const std::pair<const char*, const char*> coppie[] = {
        {"cli_descrizione1_legale", "cli_descrizione1_destinazione"},
        {"cli_descrizione2_legale", "cli_descrizione2_destinazione"},
        {"cli_via_legale", "cli_via_destinazione"},
        {"cli_via_01_legale", "cli_via_01_destinazione"},
        {"cli_cap_citta_provincia_legale", "cli_cap_citta_provincia_dest"},
        {"cli_frazione_legale", "cli_frazione_destinazione"},
        {"cli_tna_descrizione_legale", "cli_tna_descrizione_dest"}};
    // One differing pair is enough: the same name with another street makes the two addresses
    // different, and both blocks are then printed.
    bool uguali = true;
    for (const auto& [legale, destinazione] : coppie)
        uguali = uguali && testo_stampa(legale) == testo_stampa(destinazione);
    const auto legale = {"pp_Label12",
                         "pp_DBText13",
                         "pp_DBText16",
                         "pp_DBText23",
                         "pp_DBText24",
                         "pp_DBText25",
                         "pp_Shape_intestazione_01"};
    const auto consegna = {
        "pp_label_spettabile",     "pp_DBText1", "pp_DBText7", "pp_DBText10", "pp_DBText15", "pp_DBText14",
        "pp_Shape_intestazione_02"};
    // These types show the legal block even when the two addresses are the same. The texts must
    // match tipo_documento exactly, since contains compares whole strings.
    static const QStringList con_sede_legale{QStringLiteral("ddt"), QStringLiteral("ddt fornitori"),
                                             QStringLiteral("bolla"), QStringLiteral("fattura accompagnatoria")};
    // Different addresses show both blocks. With equal ones a single block is shown: the legal one
    // for a "ddt", the delivery one for a type outside the list.
    const bool blocco_legale = !uguali || con_sede_legale.contains(tipo_documento);
    mostra_componenti(legale, blocco_legale);
    mostra_componenti(consegna, !uguali || !blocco_legale);
    didascalia("pp_Label12", spettabile);
    // A delivery block that repeats the legal address, or that belongs to a joint holder, is
    // headed like the main addressee; otherwise it gets the recipient's caption.
    didascalia("pp_label_spettabile", uguali || testo_stampa("cointestatario") == si ? spettabile : destinatario);
    // Comes last because it overrides the choice made above: a legal block without a name is
    // hidden whatever the type.
    if (testo_stampa("cli_descrizione1_legale").isEmpty())
        mostra_componenti(legale, false);
}

// ---------------------------------------------------------------------------
// Page footer: the totals on a document's last page only.

void TSTAVEN::ppFooterBand_documenti_01BeforePrint(QObject* sender)
{
    auto* banda = dynamic_cast<vcl::TppBand*>(sender);
    // The value 1 shows the totals and 2 hides them; with another value the components keep the
    // visibility they had.
    if (!banda || (ultima_pagina_documento != 1 && ultima_pagina_documento != 2))
        return;
    // Only components bound to a data field are switched, so fixed captions and lines of the
    // footer print on every page.
    for (vcl::TppComponent* c : banda->Components())
        if (!c->DataField().isEmpty())
            c->set_Visible(ultima_pagina_documento == 1);
}

// ---------------------------------------------------------------------------
// Document group

void TSTAVEN::ppGroupHeaderBand1BeforePrint(QObject*)
{
    // The default "0" can never match the test below, so a template without the page number label
    // prints no opening texts.
    QString pagina = QStringLiteral("0");
    if (auto* numero = dynamic_cast<vcl::TppLabel*>(componente_documento("ppnumero_pagina")))
        pagina = numero->Caption().trimmed();
    const QString note = testo_stampa("note_testata");
    // The opening regions need the first page and at least one source: an opening text code or a
    // note in the document's header.
    const bool mostra = pagina == QLatin1String("1") &&
        !(testo_stampa("tcd_codice_apertura").isEmpty() && note.isEmpty());
    mostra_componenti({"pp_Region1", "pp_Region2"}, mostra);
    if (!mostra)
        return;
    const QString apertura = testo_stampa("tcd_ape_note");
    // The header note goes before the opening text, each starting on its own line: note "A" and
    // opening "B" give the lines A and B. Without a note the opening text stands alone, with no
    // blank line above it.
    if (auto* memo = dynamic_cast<vcl::TppMemo*>(componente_documento("ppMemo1")))
        memo->set_Lines(bande_righe_memo(note.isEmpty() ? apertura : note + u'\r' + apertura));
}

// Joins up to three parts in a fixed order: the place of departure, the customer's note and the
// text of tcd_cli_note. The first two each end in "\r\r", which leaves a blank line before what
// follows. The result is empty when no part applies, and the group footer relies on that to hide
// its regions.
QString TSTAVEN::testo_piede_documento() const
{
    QString testo;
    // The departure address needs both the flag and a tma_codice on the document.
    if (testo_stampa("indicazione_deposito_partenza") == si && !testo_stampa("tma_codice").isEmpty())
        testo += QStringLiteral("Luogo di partenza della merce:\r") + testo_stampa("via_deposito_partenza") + u'\r' +
            testo_stampa("cap_deposito_partenza") + u' ' + testo_stampa("citta_deposito_partenza") +
            QStringLiteral("  ") + testo_stampa("provincia_deposito_partenza") + QStringLiteral("\r\r");
    const QString nota_cliente = testo_stampa("cli_note");
    // Both the document type and the customer must allow the note, and it must not be empty.
    if (testo_stampa("tdo_note_cliente") == si && !nota_cliente.isEmpty() && testo_stampa("cli_stampa_note") == si)
        testo += nota_cliente + QStringLiteral("\r\r");
    testo += testo_stampa("tcd_cli_note");
    return testo;
}

void TSTAVEN::ppGroupFooterBand1BeforePrint(QObject*)
{
    QString testo = testo_piede_documento();
    // The closing text follows after one more break. A customer's note "X" with closing text "Y"
    // becomes "X\r\r\rY", which is X, two blank lines and Y.
    const QString chiusura = testo_stampa("tcd_chi_note");
    if (!chiusura.isEmpty())
        testo = testo.isEmpty() ? chiusura : testo + u'\r' + chiusura;
    mostra_componenti({"pp_Region3", "pp_Region7"}, !testo.isEmpty());
    // The memo is filled even when the text is empty, so that the previous document's text does
    // not remain in it.
    if (auto* memo = dynamic_cast<vcl::TppMemo*>(componente_documento("ppMemo2")))
        memo->set_Lines(bande_righe_memo(testo));
    // No container to tell: the box and its height go.
    mostra_componenti({"pp_Region_vuoti"}, vuoti->documento());
}

// ---------------------------------------------------------------------------
// Detail

void TSTAVEN::ppDetailBand_documenti_01BeforePrint(QObject*)
{
    // Sets the quantity mask again from the copy taken at the start of the print, whatever the
    // component holds by now.
    if (auto* quantita = dynamic_cast<vcl::TppTextComponent*>(componente_documento("pp_DBText12")))
        quantita->set_DisplayFormat(formato_quantita);
    regioni_dettaglio();
    stili_dettaglio();
}

void TSTAVEN::regioni_dettaglio()
{
    // Only the exact type "non fiscale" hides the article code; an empty type still shows it.
    mostra_componenti({"pp_Region9_art_codice"}, testo_stampa("tipo_articolo") != QLatin1String("non fiscale"));
    const std::pair<const char*, const char*> per_testo[] = {{"pp_Region4", "art_descrizione1"},
                                                             {"pp_Region5", "art_descrizione2"},
                                                             {"pp_Region6", "note"},
                                                             {"pp_Region109", "art_codice_alternativo"}};
    // Each region follows its own field, so a row without a second description or a note hides the
    // region meant for it.
    for (const auto& [regione, campo] : per_testo)
        mostra_componenti({regione}, !testo_stampa(campo).isEmpty());
    // Either the customer's code or the customer's description for the article is enough to show
    // the region.
    mostra_componenti(
        {"pp_Region8"},
        !(testo_stampa("codice_articolo_cliente").isEmpty() && testo_stampa("descrizione_articolo_cliente").isEmpty()));
    // Here, unlike in the tests above, values made only of blanks count as empty.
    mostra_componenti({"pp_Region9_documento_origine"},
                      !(testo_stampa("documento_origine").trimmed().isEmpty() &&
                        testo_stampa("riferimento_origine").trimmed().isEmpty()));
}

void TSTAVEN::stili_dettaglio()
{
    const bool ddt = testo_stampa("riga_ddt") == si;
    // The font is assigned at every row, bold or not, because a normal row after a ddt row has to
    // undo its bold.
    if (vcl::TppComponent* descrizione2 = componente_documento("pp_DBText47"))
        descrizione2->set_Font(bande_grassetto(font_ddt, ddt));
    // On a ddt row the note gives up its own font and takes the bold one of the description; the
    // other rows bring back the font saved at the start.
    if (vcl::TppComponent* nota = componente_documento("pp_DBMemo1"))
        nota->set_Font(ddt ? bande_grassetto(font_ddt, true) : font_memo1);
    const bool subtotale = testo_stampa("totale_progressivo") == si;
    // Description and quantity both get the font saved from pp_DBText9, so a subtotal row looks
    // the same in the two columns.
    for (const char* nome : {"pp_DBText9", "pp_DBText12"})
        if (vcl::TppComponent* c = componente_documento(nome))
            c->set_Font(bande_grassetto(font_subtotale, subtotale));
}
