// The sales print of one document handed over by a document screen: the
// document loaded and locked in the ranges, its party's sending mode, its
// attachments and the start without the user.
#include "QVSTAVEN.h"

#include <QDir>
#include <QPointer>
#include <QTimer>

#include "DMARC.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"

namespace {

} // namespace

// Loads the document whose progressivo arrives in codice and fixes the form on it. The order
// counts: the party code found by leggi_cliente_documento is what leggi_modalita_invio searches
// with, and the three calls after the testata check read the header row that the check has just
// opened. On a missing header it returns false, with the criteria already disabled and
// progressivo_passato already set.
bool TSTAVEN::imposta_documento_singolo()
{
    blocca_criteri_documento();
    const double progressivo = codice.toString().toDouble();
    leggi_cliente_documento(progressivo);
    leggi_modalita_invio();
    // The print button is pressed in advance when no standard output is set; a disabled button is
    // left as it is.
    if (print_standard_output.isEmpty() && v_stampa->isEnabled())
        v_stampa->set_Down(true);
    // From here a nonzero progressivo_passato means a single document: the template, numbering,
    // sheet and receipt steps of the run test it against 0 to tell it from a batch.
    progressivo_passato = progressivo;
    riesegui_stampa = false;
    schtrs->SQL().set_Text(testo_query_scheda_trasporto());
    // The result is not tested, so a document without a transport sheet goes on loading. The
    // header below is the one that must exist.
    schtrs->apri({{"progressivo", progressivo}});
    if (!testata->apri({{"progressivo", progressivo}})) {
        mostra_messaggio(0,
                         QStringLiteral("il documento selezionato per la stampa non esiste\r\ruscire dal "
                                        "programma senza eseguire la stampa"));
        return false;
    }
    blocca_intervalli_documento();
    leggi_codice_documento();
    imposta_stampa_cliente();
    return true;
}

// These criteria choose among several documents, so they have no use once one document is fixed.
void TSTAVEN::blocca_criteri_documento()
{
    ARC->disabilita_campo(v_nom_codice_raggruppamento);
    ARC->disabilita_campo(v_tiv_codice);
    v_fattura_conto_vendita->setEnabled(false);
}

// The quote kinds read pvt, "ordine" ovt, the transport documents dvt, the
// invoices fvt (the kind table's families).
void TSTAVEN::leggi_cliente_documento(double progressivo)
{
    // A found row stays in ARC->dataset_ricerca, which the other searches on ARC share. The values
    // are therefore copied out before leggi_modalita_invio searches again.
    if (ARC->cerca_record(ARC->arcdit, tipo_->testata(), QStringLiteral("progressivo"),
                          QStringLiteral("cli_codice, fattura_conto_vendita"), progressivo)) {
        v_fattura_conto_vendita->set_Checked(
            ARC->dataset_ricerca->FieldByName(QStringLiteral("fattura_conto_vendita"))->AsString() == si);
        // Kept for two later uses: it is the key of the supplier or customer search, and when
        // filled it makes chiedi_criteri ask for the selections even if the company setting does
        // not.
        cfg_codice_passato = ARC->dataset_ricerca->FieldByName(QStringLiteral("cli_codice"))->AsString();
    }
}

// The party's way of sending this kind, and for a customer its net-price
// option.
void TSTAVEN::leggi_modalita_invio()
{
    // Emptied first, so a party that is not found gives an empty mode and not the one of an
    // earlier document.
    modalita_invio.clear();
    if (tipo_documento::per_fornitore(tipo_documento)) {
        cfg_tipo_passato = QStringLiteral("F");
        if (ARC->cerca_record(ARC->arcdit, QStringLiteral("frn"), QStringLiteral("codice"),
                              QStringLiteral("modalita_invio_dvt"), cfg_codice_passato))
            modalita_invio = ARC->dataset_ricerca->FieldByName(QStringLiteral("modalita_invio_dvt"))->AsString();
    } else {
        // Every kind that is not a supplier's is searched in cli, quotes included.
        cfg_tipo_passato = QStringLiteral("C");
        if (ARC->cerca_record(ARC->arcdit, QStringLiteral("cli"), QStringLiteral("codice"),
                              QStringLiteral("modalita_invio_pvt, modalita_invio_ovt, modalita_invio_bvt, "
                                             "modalita_invio_cvt, stampa_prezzo_netto, modalita_invio_dvt, "
                                             "modalita_invio_fvtacc, modalita_invio_fvtdiff, modalita_invio_fvtimm, "
                                             "modalita_invio_fvtnc"),
                              cfg_codice_passato)) {
            TDataSet* c = ARC->dataset_ricerca;
            // The box is only ever switched on here: a customer without the option leaves it as it
            // stands.
            if (c->FieldByName(QStringLiteral("stampa_prezzo_netto"))->AsString() == si)
                v_stampa_prezzo_netto->set_Checked(true);
            // The column name comes from the kind table and must be one of those listed in the
            // search above. A kind with a new sending column needs it added there too.
            modalita_invio = c->FieldByName(QLatin1String(tipo_->colonna_modalita_invio))->AsString();
        }
    }
}

// The ranges locked on the document's own number, series and dates.
void TSTAVEN::blocca_intervalli_documento()
{
    // Needs testata open on the document. From and to receive the same value, so each range holds
    // just this number, series and date.
    const double numero = testata->FieldByName(QStringLiteral("numero_documento"))->AsFloat();
    const QString serie = testata->FieldText(QStringLiteral("serie_documento"));
    const QDate data = testata->FieldByName(QStringLiteral("data_documento"))->AsDate();
    v_dal_numero_documento->set_Value(numero);
    v_al_numero_documento->set_Value(numero);
    v_dalla_serie_documento->set_Text(serie);
    v_alla_serie_documento->set_Text(serie);
    v_dalla_data_documento->set_Date(data);
    v_alla_data_documento->set_Date(data);
    // FindField gives null when the kind's header has no such column; the box then keeps its
    // value, where FieldByName would be the wrong call for an optional column.
    if (TField* f = testata->FindField(QStringLiteral("data_consegna")))
        v_data_consegna->set_Date(f->AsDate());
    if (TField* f = testata->FindField(QStringLiteral("data_validita")))
        v_data_validita->set_Date(f->AsDate());
    for (QWidget* c : std::initializer_list<QWidget*>{
             v_dal_numero_documento, v_al_numero_documento, v_dalla_serie_documento, v_alla_serie_documento,
             v_dalla_data_documento, v_alla_data_documento, v_data_consegna, v_data_validita})
        ARC->disabilita_campo(c);
    ARC->disabilita_campo(v_tipo_stampa);
    v_tipo_stampa->setEnabled(false);
    // For kinds other than quotes and orders the print type follows the state of the document:
    // "inserito" selects entry 0, any other state entry 1. The user cannot change it, as the box
    // has just been disabled.
    if (!tipo_->preventivo_o_ordine())
        v_tipo_stampa->set_ItemIndex(testata->FieldText(QStringLiteral("situazione")) == QLatin1String("inserito") ? 0
                                                                                                                   : 1);
    // A document that already has its number leaves nothing to choose about numbering. A DDT with
    // number 125 gets both controls disabled, one with number 0 keeps them, and a deferred invoice
    // keeps them even with number 125.
    if (numero != 0 && !tipo_documento::e(tipo_documento, tipo_documento::fattura_differita)) {
        v_aggiorna_numerazione->setEnabled(false);
        ARC->disabilita_campo(v_ordinamento_numerazione);
        v_ordinamento_numerazione->setEnabled(false);
    }
}

// The document code's immediate print and template.
void TSTAVEN::leggi_codice_documento()
{
    // Both are emptied before the search, so a document code that is not found leaves no immediate
    // print and no template.
    tdo_stampa_immediata.clear();
    tdo_template.clear();
    if (ARC->cerca_record(ARC->arcdit, QStringLiteral("tdo"), QStringLiteral("codice"),
                          QStringLiteral("stampa_immediata, template"),
                          testata->FieldText(QStringLiteral("tdo_codice")))) {
        tdo_stampa_immediata = ARC->dataset_ricerca->FieldByName(QStringLiteral("stampa_immediata"))->AsString();
        tdo_template = ARC->dataset_ricerca->FieldByName(QStringLiteral("template"))->AsString();
    }
    // Immediate print turns the direct print on; no other value turns it off here.
    if (tdo_stampa_immediata == si) {
        stampa_diretta_documenti = true;
        v_tipo_stampa->setEnabled(false);
    }
}

void TSTAVEN::imposta_stampa_cliente()
{
    // The customer copy belongs to quotes and orders; for the other kinds the box is cleared and
    // disabled.
    if (!tipo_->preventivo_o_ordine()) {
        v_stampa_cliente->set_Checked(false);
        v_stampa_cliente->setEnabled(false);
    } else {
        v_stampa_cliente->setVisible(true);
        const bool stampato = testata->FieldText(QStringLiteral("stampato")) == QLatin1String("stampato");
        // An already printed document has the box checked and locked. One not yet printed keeps
        // the current check and lets the user change it.
        if (stampato)
            v_stampa_cliente->set_Checked(true);
        v_stampa_cliente->setEnabled(!stampato);
    }
}

// ---------------------------------------------------------------------------
// Attachments

QString TSTAVEN::cartella_allegati_documento(const QString& cartella, const QDate& data, double numero,
                                             const QString& serie) const
{
    // Builds the folder name from kind, date, number and series. In folder C:\doc a "nota credito"
    // of 5 March 2024, number 12, series A gives C:\doc\nota_credito_2024_03_05_12_A, and without
    // a series the name ends at 12. The number passes through qint64 because QString::number on a
    // double would write 1234567 as 1.23457e+06. Changing the format would lose the folders
    // already named this way.
    QString nome = cartella + QStringLiteral("\\") + QString(tipo_documento).replace(u' ', u'_') + QStringLiteral("_") +
        data.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral("_") + QString::number(qint64(numero));
    if (!serie.isEmpty())
        nome += QStringLiteral("_") + serie;
    return nome;
}

QString TSTAVEN::cartella_allegati_documento(const QString& cartella) const
{
    // Takes date, number and series from the header, so testata must be open on the document.
    return cartella_allegati_documento(cartella, testata->FieldByName(QStringLiteral("data_documento"))->AsDate(),
                                       testata->FieldByName(QStringLiteral("numero_documento"))->AsFloat(),
                                       testata->FieldText(QStringLiteral("serie_documento")));
}

// Only plain files count: no subfolder, no hidden or system file.
bool TSTAVEN::cartella_con_file(const QString& cartella) const
{
    // A folder that does not exist counts as one without files, not as an error.
    const QDir d(paths::native(cartella));
    return d.exists() && !d.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

// Checks the attachments box if at least one of five sources has something, and stops at the first
// that does. It never clears the box and collects nothing itself. It needs testata open and
// progressivo_passato set, so it has to follow imposta_documento_singolo.
void TSTAVEN::controllo_allegati()
{
    const bool fornitore = tipo_documento::per_fornitore(tipo_documento);
    const auto trovato = [this] { v_stampa_allegati->set_Checked(true); };
    // 1 and 2: the document code's attachment and its folder of automatic
    // attachments.
    auto tdo = db::query(ARC->arcdit,
                         QStringLiteral("select documento_allegato, cartella_allegati_automatici "
                                        "from tdo where codice = :codice"));
    if (tdo->apri({{"codice", testata->FieldText(QStringLiteral("tdo_codice"))}})) {
        // A filled name is enough here; whether the file exists is not tested. The automatic
        // folder below does have to contain a file.
        if (!tdo->FieldText(QStringLiteral("documento_allegato")).isEmpty())
            return trovato();
        const QString cartella = tdo->FieldText(QStringLiteral("cartella_allegati_automatici"));
        if (!cartella.isEmpty() && cartella_con_file(cartella_allegati_documento(cartella)))
            return trovato();
    }
    // 3: the party's documents to attach for the kind.
    const QString colonna_cld = QLatin1String(tipo_->colonna_cld);
    // A kind without a column for the party's documents skips this source.
    if (!colonna_cld.isEmpty()) {
        auto cld = db::query(ARC->arcdit, testo_query_allegati_cliente());
        if (cld->apri({{"cli_codice", testata->FieldText(QStringLiteral("cli_codice"))}}))
            return trovato();
    }
    // 4: a row's article with attachments for the kind.
    if (!fornitore) {
        // Article attachments are looked up by the document's progressivo, and supplier kinds do
        // without them.
        auto ara = db::query(ARC->arcdit, testo_query_allegati_articoli());
        if (ara->apri({{"progressivo", progressivo_passato}}))
            return trovato();
    }
    // 5: the document's row details.
    auto dettagli = db::query(ARC->arcdit, testo_query_allegati_dettagli());
    if (dettagli->apri({{"progressivo", progressivo_passato}}))
        trovato();
}

// ---------------------------------------------------------------------------
// Start without the user

void TSTAVEN::avvio_automatico()
{
    // A printer counts as given when the QryUtp row is there and names one.
    const bool stampante = QryUtp->Active() && !QryUtp->IsEmpty() &&
        !QryUtp->FieldText(QStringLiteral("prt_codice")).isEmpty();
    // With neither a printer nor direct PDF there is nowhere to send the output, so the form stays
    // open with the focus on the confirm button and waits for the user.
    if (!stampante && !stampa_diretta_pdf) {
        assegna_fuoco_controllo(v_conferma);
        return;
    }
    // Cleared before the run, which undoes a check set by controllo_allegati: an automatic start
    // goes without that option.
    v_stampa_allegati->set_Checked(false);
    esegui_elaborazione_documenti();
    // The close is queued: the show is still running.
    QTimer::singleShot(0, this, [f = QPointer<TSTAVEN>(this)] {
        // The QPointer turns null if the form is destroyed before the event loop gets here, for
        // instance after a close made by the run itself.
        if (f)
            f->Close();
    });
}
