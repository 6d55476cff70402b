/*
 * Prints the transport sheet of one document. FormShow opens the document given by
 * progressivo_passato and shows its main data in read-only fields; stampa then turns the same open
 * record into lines of text, puts them in the report's memo and lets the base form print. The text
 * is built by righe_scheda_trasporto from the record and a copy of the company's settings, without
 * using the form. For several parties and places the sheet's own columns come first, and other
 * data stand in when they are empty.
 */
#include "QVSTASCHTRS.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TextComponents.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// A column the query does not have reads as empty text, so the fallbacks below treat it like an
// empty one.
QString campo(const TDataSet& d, const char* nome)
{
    const TField* f = d.FindField(QLatin1String(nome));
    return f ? f->AsString() : QString();
}

// The five lines of a party: name, address, place, phone, VAT number.
void parte(QStringList& righe, const QString& descrizione, const QString& via, const QString& localita,
           const QString& telefono, const QString& partita_iva)
{
    // All five labels are written even when their values are empty, so each party takes the same
    // number of lines.
    righe << QStringLiteral("Ragione sociale: ") + descrizione << QStringLiteral("Indirizzo: ") + via
          << QStringLiteral("Località: ") + localita << QStringLiteral("Telefono: ") + telefono
          << QStringLiteral("Partita IVA: ") + partita_iva;
}

// The empty line before the title separates the sections.
void intestazione(QStringList& righe, const char* titolo) { righe << QString() << QLatin1String(titolo); }

// A party of the sheet's own columns ("_committente", ...) when it names
// one, else the company's fiscal data.
void parte_o_ditta(QStringList& righe, const TDataSet& s, const QString& suffisso, const dati_scheda_trasporto& d)
{
    // Joins prefix and suffix into the column name: "via_" with "committente" reads
    // via_committente. The temporary Latin-1 text lives until the call to campo returns, so the
    // pointer into it stays valid.
    const auto c = [&s, &suffisso](const char* prefisso) {
        return campo(s, (QLatin1String(prefisso) + suffisso).toLatin1().constData());
    };
    // The name alone decides. When it is filled, the other four values come from the sheet too,
    // even if empty, so a party is not mixed with the company's data.
    if (!c("descrizione_").isEmpty()) {
        parte(righe, c("descrizione_"), c("via_"), c("cap_citta_pr_"), c("telefono_"), c("partita_iva_"));
        return;
    }
    // The leading parts are trimmed before joining, so that spaces at their ends do not widen the
    // gap: "ALFA " and "SRL" give "ALFA SRL".
    parte(righe, d.descrizione1.trimmed() + u' ' + d.descrizione2, d.via_fiscale,
          d.cap_fiscale.trimmed() + u' ' + d.citta_fiscale.trimmed() + u' ' + d.provincia_fiscale, d.telefono,
          d.partita_iva);
}

// An empty text adds no line, and its section then shows the title alone.
void testo_se_presente(QStringList& righe, const QString& testo)
{
    if (!testo.isEmpty())
        righe << testo;
}

} // namespace

// Takes a fresh copy of the settings at each call. The fiscal address and the plain one are kept
// apart because the sheet uses both: the first for the principal and the loader, the second for
// the owner of the goods.
dati_scheda_trasporto dati_scheda_trasporto_sessione()
{
    dati_scheda_trasporto d;
    const auto c = [](const char* nome) { return impostazione_ditta(QLatin1String(nome)); };
    d.descrizione1 = c("descrizione1");
    d.descrizione2 = c("descrizione2");
    d.via_fiscale = c("via_fiscale");
    d.cap_fiscale = c("cap_fiscale");
    d.citta_fiscale = c("citta_fiscale");
    d.provincia_fiscale = c("provincia_fiscale");
    d.via = c("via");
    d.cap = c("cap");
    d.citta = c("citta");
    d.provincia = c("provincia");
    d.telefono = c("telefono");
    d.partita_iva = c("partita_iva");
    // Only the exact text "si" turns this on; an empty or different value counts as no.
    d.merce_proprieta_ditta = c("merce_proprieta_ditta") == QLatin1String("si");
    d.utente_descrizione = impostazione_utente(QStringLiteral("descrizione"));
    return d;
}

// The order in which lines are added is the order on the printed sheet. The record is read where
// it stands, so the data set must be open on the document.
QStringList righe_scheda_trasporto(const TDataSet& s, const dati_scheda_trasporto& d)
{
    QStringList r;
    const auto c = [&s](const char* nome) { return campo(s, nome); };
    intestazione(r, "DATI DEL VETTORE");
    r << QStringLiteral("Ragione Sociale: ") + c("tsp_descrizione") << QStringLiteral("Indirizzo: ") + c("tsp_via")
      << QStringLiteral("Località: ") + c("tsp_cap_citta_provincia") << QStringLiteral("Telefono: ") + c("tsp_telefono")
      << QStringLiteral("Partita IVA: ") + c("tsp_partita_iva")
      << QStringLiteral("Numero Iscrizione Albo Autotrasportatori: ") + c("tsp_iscrizione_albo");
    intestazione(r, "DATI DEL COMMITTENTE");
    parte_o_ditta(r, s, QStringLiteral("committente"), d);
    intestazione(r, "DATI DEL CARICATORE");
    parte_o_ditta(r, s, QStringLiteral("caricatore"), d);
    intestazione(r, "DATI DEL PROPRIETARIO DELLA MERCE");
    // The owner has three sources in order: the sheet's own columns, the company when
    // merce_proprieta_ditta is on, and else the cli_ columns. The company appears here with its
    // plain address, which is why parte_o_ditta is not used.
    if (!c("descrizione_proprietario").isEmpty())
        parte(r, c("descrizione_proprietario"), c("via_proprietario"), c("cap_citta_pr_proprietario"),
              c("telefono_proprietario"), c("partita_iva_proprietario"));
    else if (d.merce_proprieta_ditta)
        parte(r, d.descrizione1 + u' ' + d.descrizione2, d.via, d.cap + u' ' + d.citta + u' ' + d.provincia, d.telefono,
              d.partita_iva);
    else
        parte(r, c("cli_descrizione"), c("cli_via"), c("cli_cap_citta_provincia"), c("cli_telefono"),
              c("cli_partita_iva"));
    intestazione(r, "EVENTUALI DICHIARAZIONI");
    testo_se_presente(r, c("dichiarazioni"));
    intestazione(r, "DATI MERCE TRASPORTATA");
    r << QStringLiteral("Tipologia: vedere dettaglio documento")
      << QStringLiteral("Quantità/Peso: vedere dettaglio documento");
    QString carico = c("via_carico").trimmed() + u' ' + c("cap_citta_pr_carico");
    // The street decides for the whole place: without it the sheet's town is dropped as well, and
    // street and town both come from the tma_ columns.
    if (c("via_carico").isEmpty())
        carico = c("tma_via").trimmed() + u' ' + c("tma_cap_citta_provincia");
    r << QStringLiteral("Luogo carico merce: ") + carico;
    QString scarico = c("via_scarico").trimmed() + u' ' + c("cap_citta_pr_scarico");
    // The unloading place has one more step: the sheet's columns, then the cli_ destination, then
    // the cli_ address. The second test trims the joined text because it holds a space even when
    // both parts are empty.
    if (c("via_scarico").isEmpty()) {
        scarico = c("cli_via_destinazione").trimmed() + u' ' + c("cli_cap_citta_destinazione");
        if (scarico.trimmed().isEmpty())
            scarico = c("cli_via").trimmed() + u' ' + c("cli_cap_citta_provincia");
    }
    r << QStringLiteral("Luogo scarico merce: ") + scarico;
    intestazione(r, "OSSERVAZIONI VARIE");
    testo_se_presente(r, c("osservazioni"));
    intestazione(r, "EVENTUALI ISTRUZIONI");
    testo_se_presente(r, c("istruzioni"));
    intestazione(r, "LUOGO E DATA COMPILAZIONE");
    QString luogo = c("luogo_data_compilazione");
    if (luogo.isEmpty()) {
        const TField* data = s.FindField(QStringLiteral("data_documento"));
        // Without a text of its own the line is made of the tma_ town and the document's date; a
        // missing date column leaves the town alone.
        luogo = c("tma_cap_citta_provincia") + u' ' +
            (data ? data->AsDate().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }
    r << QStringLiteral("Luogo e data: ") + luogo;
    const QString compilatore = c("compilatore");
    r << QStringLiteral("Dati compilatore: ") + (compilatore.isEmpty() ? d.utente_descrizione : compilatore);
    // The two empty lines leave room above the signature.
    r << QString() << QString() << QStringLiteral("Firma ___________________________________________");
    return r;
}

// ---------------------------------------------------------------------------

TSTASCHTRS::TSTASCHTRS(QWidget* owner) : TSTAMPA(owner) {}

void TSTASCHTRS::CreateComponents()
{
    // The base must run first, because pannello_parametri is used as the parent of the fields
    // below.
    TSTAMPA::CreateComponents();
    set_Caption(QStringLiteral("STAMPA SCHEDA TRASPORTO"));
    QWidget* p = pannello_parametri;
    int y = 16;
    // Adds one row of label and field and moves y down by 26, so the four calls land at 16, 42, 68
    // and 94. The label's name replaces the first two characters of the field's: v_serie_documento
    // gets lbl_serie_documento. The fields only show data, so they are read-only and skipped by
    // Tab.
    const auto campo_documento = [p, &y](const char* nome, const char* etichetta, int larghezza) {
        vcl::componente<vcl::TRzLabel>(p, QStringLiteral("lbl_") + QLatin1String(nome).mid(2),
                                       QRect(16, y + 3, 130, 13), QLatin1String(etichetta));
        auto* e = vcl::componente<trzedit_vx>(p, QLatin1String(nome), QRect(150, y, larghezza, 21));
        e->set_ReadOnly(true);
        e->set_TabStop(false);
        y += 26;
        return e;
    };
    v_tipo_documento = campo_documento("v_tipo_documento", "documento", 300);
    v_numero_documento = campo_documento("v_numero_documento", "numero", 90);
    v_serie_documento = campo_documento("v_serie_documento", "serie", 90);
    v_data_documento = campo_documento("v_data_documento", "data", 90);
}

void TSTASCHTRS::FormCreate()
{
    TSTAMPA::FormCreate();
    // The print base prints the company's logo on the sheet.
    descrizione_documenti = QStringLiteral("marchio");
    ppReport->set_DataPipeline(nullptr);
    // The report's data come from `query` through query_ds and ppDBTabella, so the report and the
    // text built in stampa read the same record.
    ppDBTabella->set_DataSource(create_ds(query, QStringLiteral("query_ds")));
    ppReport_documenti->set_DataPipeline(ppDBTabella);
    ppReport_documenti->Template()->set_FileName(QStringLiteral("..\\REPORT\\STASCHTRS_STANDARD.RTM"));
    // One sheet a show: the form closes after it.
    riesegui_stampa = false;
}

void TSTASCHTRS::FormShow()
{
    TSTAMPA::FormShow();
    // The base's show can leave esegui_form false; the document is then not opened.
    if (!esegui_form)
        return;
    // With no standard output given, v_stampa is pressed as the default choice, provided it is
    // enabled.
    if (print_standard_output.isEmpty() && v_stampa->isEnabled())
        v_stampa->set_Down(true);
    query->Close();
    query->SQL().set_Text(testo_query);
    query->apri({{"progressivo", progressivo_passato}});
    // Without a record there are no values to read, so the four fields are left as they are.
    if (!query->Active() || query->IsEmpty())
        return;
    const auto c = [this](const char* nome) { return query->FieldByName(QLatin1String(nome)); };
    v_tipo_documento->set_Text(c("tdo_descrizione_documento")->AsString());
    // The number is read as a float and cut to a whole number, so that 1234.0 is shown as 1234
    // without decimals or an exponent.
    v_numero_documento->set_Text(QString::number(qint64(c("numero_documento")->AsFloat())));
    v_serie_documento->set_Text(c("serie_documento")->AsString());
    v_data_documento->set_Text(c("data_documento")->AsDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void TSTASCHTRS::pannello_selezioneEnter(QObject* sender)
{
    TSTAMPA::pannello_selezioneEnter(sender);
    // The focus goes straight to the confirm button, since the fields on this form take no input;
    // it is moved only when the button can receive it.
    if (v_conferma->isVisible() && v_conferma->isEnabled())
        assegna_fuoco_controllo(v_conferma);
}

void TSTASCHTRS::v_confermaClick(QObject* sender)
{
    TSTAMPA::v_confermaClick(sender);
    esegue_stampa();
}

// Looks the memo up by name at each call. The result is null when the report has no component of
// that name or it is of another type, and stampa then prints without filling it.
vcl::TppMemo* TSTASCHTRS::pp_Memo() const
{
    return dynamic_cast<vcl::TppMemo*>(ppReport_documenti->FindComponent(QStringLiteral("pp_Memo")));
}

void TSTASCHTRS::stampa()
{
    if (vcl::TppMemo* memo = pp_Memo()) {
        // Cleared before the record is tested, so that text already in the memo is not printed
        // when the query is closed or empty.
        memo->Lines().clear();
        if (query->Active() && !query->IsEmpty())
            memo->set_Lines(righe_scheda_trasporto(*query, dati_scheda_trasporto_sessione()));
    }
    // The memo must be filled before the base prints, and the form closes only afterwards because
    // the report uses its query.
    TSTAMPA::stampa();
    Close();
}

// Both functions must use the same class name, or the form would stay registered after the second
// one has run.
void inizializza_QVSTASCHTRS() { vcl::register_form<TSTASCHTRS>(QStringLiteral("TSTASCHTRS")); }
void finalizza_QVSTASCHTRS() { vcl::UnRegisterClass(QStringLiteral("TSTASCHTRS")); }
