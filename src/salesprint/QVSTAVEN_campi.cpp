// The sales print's field checks, its Enter, Exit and Change handlers and
// the selection buttons.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "Exception.h"
#include "TRzCheckBox.h"
#include "ZZLIBRERIE_aperture.h"
#include "modi_selezione.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// Upper end of the number range when the user gives none.
constexpr double ultimo_numero = 999999999;

} // namespace

// ---------------------------------------------------------------------------
// Field checks

void TSTAVEN::controllo_al_numero()
{
    // While controllo is false this and the other checks of the ranges and dates change nothing. A
    // zero counts as not entered and becomes 999999999.
    if (controllo && v_al_numero_documento->Value() == 0)
        v_al_numero_documento->set_Value(ultimo_numero);
}

void TSTAVEN::controllo_alla_serie()
{
    // The same idea for a text range: "zzzz" sorts after ordinary series such as "ab", so an empty
    // upper end does not cut them off.
    if (controllo && v_alla_serie_documento->Text().isEmpty())
        v_alla_serie_documento->set_Text(QStringLiteral("zzzz"));
}

void TSTAVEN::controllo_dalla_data()
{
    // Quotes and orders are not bound to the financial year, so their start date may be anything,
    // even empty.
    if (!controllo || tipo_->preventivo_o_ordine())
        return;
    const QDate d = v_dalla_data_documento->Date();
    // Both limits belong to the year. With a year from 1 January to 31 December, an entry of 31
    // December stays, while 1 January of the next year falls back to the first day of the current
    // one.
    if (!d.isValid() || d < ARC->esercizio.data_inizio_esercizio || d > ARC->esercizio.data_bilancio_esercizio)
        v_dalla_data_documento->set_Date(ARC->esercizio.data_inizio_esercizio);
}

void TSTAVEN::controllo_alla_data()
{
    if (!controllo)
        return;
    const QDate d = v_alla_data_documento->Date();
    // For quotes and orders only a missing date is replaced, with today's; a date outside the year
    // is accepted.
    if (tipo_->preventivo_o_ordine()) {
        if (!d.isValid())
            v_alla_data_documento->set_Date(ARC->data_odierna());
        return;
    }
    // A date outside the year goes to the closing limit on either side, so one before the start of
    // the year also becomes the last date allowed.
    if (!d.isValid() || d < ARC->esercizio.data_inizio_esercizio || d > ARC->esercizio.data_bilancio_esercizio)
        v_alla_data_documento->set_Date(ARC->esercizio.data_bilancio_esercizio);
}

void TSTAVEN::controllo_data_consegna()
{
    // A disabled or read-only field is left empty: the default is meant only for a field the user
    // could have filled in.
    if (controllo && v_data_consegna->isEnabled() && !v_data_consegna->ReadOnly() && !v_data_consegna->Date().isValid())
        v_data_consegna->set_Date(ARC->data_odierna());
}

void TSTAVEN::controllo_data_validita()
{
    if (controllo && v_data_validita->isEnabled() && !v_data_validita->ReadOnly() && !v_data_validita->Date().isValid())
        v_data_validita->set_Date(ARC->data_odierna());
}

// The Exit handler and controllo_campi pass true for blocco, while visualizza_stampa_elabora
// passes false. The two checks below follow the same scheme.
void TSTAVEN::controllo_tcdc_codice(bool blocco)
{
    tabella_controllo(true, tcdc, v_tcdc_codice, blocco, nullptr, nullptr, nullptr);
}

void TSTAVEN::controllo_tiv_codice(bool blocco)
{
    tabella_controllo(true, tiv_01, v_tiv_codice, blocco, nullptr, nullptr, nullptr);
}

void TSTAVEN::controllo_nom_codice_raggruppamento(bool blocco)
{
    tabella_controllo(true, nom_raggruppamento, v_nom_codice_raggruppamento, blocco, nullptr, nullptr, nullptr);
}

void TSTAVEN::controllo_campi()
{
    // A run started for one given document does not use the range and filter fields, so they are
    // not checked. The print code is checked in both cases.
    if (progressivo_passato == 0) {
        controllo_al_numero();
        controllo_alla_serie();
        controllo_dalla_data();
        controllo_alla_data();
        controllo_data_consegna();
        controllo_data_validita();
        controllo_nom_codice_raggruppamento(true);
        controllo_tiv_codice(true);
    }
    controllo_tcdc_codice(true);
}

// Goes through the same three lookups as controllo_campi but without blocco, and leaves numbers,
// series and dates alone.
void TSTAVEN::visualizza_stampa_elabora()
{
    controllo_nom_codice_raggruppamento(false);
    controllo_tiv_codice(false);
    controllo_tcdc_codice(false);
}

// A sort field only for a reprint or for the documents of one day: a first
// print numbers by date.
void TSTAVEN::abilita_ordinamento()
{
    // A "stampa" from 1 to 3 March locks the field on the document date, one from 1 to 1 March
    // leaves it free, and a "ristampa" leaves it free for any dates.
    if (v_tipo_stampa->Text() == QLatin1String("stampa") &&
        v_dalla_data_documento->Date() != v_alla_data_documento->Date()) {
        ARC->disabilita_campo(v_ordinamento);
        v_ordinamento->setEnabled(false);
        // The entry is found by its text, so the order of the list may change but its wording may
        // not.
        v_ordinamento->set_ItemIndex(v_ordinamento->Items().indexOf(QStringLiteral("data documento")));
        return;
    }
    ARC->abilita_campo(v_ordinamento, false);
    v_ordinamento->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Enter, Exit and Change

void TSTAVEN::v_al_numero_documentoEnter(QObject*)
{
    // Proposes the start number as the end, so that a single document needs only one entry. From
    // 12 the field gets 12, selected and ready to be typed over. If the start is 0 as well it
    // stays 0, and the check on exit turns it into the upper limit.
    if (v_al_numero_documento->Value() != 0)
        return;
    v_al_numero_documento->set_Value(v_dal_numero_documento->Value());
    v_al_numero_documento->selectAll();
}

void TSTAVEN::v_al_numero_documentoExit(QObject*) { controllo_al_numero(); }

void TSTAVEN::v_alla_serie_documentoEnter(QObject*)
{
    // A series made only of blanks counts as empty here and is replaced with the starting one.
    if (!v_alla_serie_documento->Text().trimmed().isEmpty())
        return;
    v_alla_serie_documento->set_Text(v_dalla_serie_documento->Text());
    v_alla_serie_documento->selectAll();
}

void TSTAVEN::v_alla_serie_documentoExit(QObject*) { controllo_alla_serie(); }

void TSTAVEN::v_alla_data_documentoEnter(QObject*)
{
    // If the start date is missing too the field stays empty, and the check on exit supplies the
    // default.
    if (!v_alla_data_documento->Date().isValid())
        v_alla_data_documento->set_Date(v_dalla_data_documento->Date());
}

void TSTAVEN::v_alla_data_documentoExit(QObject*)
{
    // The check comes first because it may correct the date, and abilita_ordinamento compares the
    // two dates as they then stand.
    controllo_alla_data();
    abilita_ordinamento();
}

void TSTAVEN::v_dalla_data_documentoExit(QObject*)
{
    // The same order as for the end date: correct first, compare after.
    controllo_dalla_data();
    abilita_ordinamento();
}

void TSTAVEN::v_data_consegnaExit(QObject*) { controllo_data_consegna(); }

void TSTAVEN::v_data_validitaExit(QObject*) { controllo_data_validita(); }

// A customer may have print codes of its own: the lookup then lists those.
void TSTAVEN::v_tcdc_codiceEnter(QObject*)
{
    QString cliente;
    // The customer is known only when a document was passed and its header row is loaded;
    // otherwise the name stays empty and the general table is used.
    if (progressivo_passato != 0 && testata->Active() && !testata->IsEmpty())
        cliente = testata->FieldByName(QStringLiteral("cli_codice"))->AsString();
    // The test for an empty code comes first, so that no search is made without a customer.
    const bool propri = !cliente.isEmpty() &&
        ARC->esiste_record(ARC->arcdit, QStringLiteral("clitcdc"), QStringLiteral("cli_codice"), cliente);
    const QString tabella = propri ? QStringLiteral("CLITCDC") : QStringLiteral("TCDC");
    // Starts from the field's present link and changes only the table and the lookup name, so its
    // other settings are kept. This is done at each entry, which also brings back TCDC after a
    // customer with its own codes.
    collegamento_archivio archivio = v_tcdc_codice->collegamento();
    archivio.tabella = archivio.nome_lookup = tabella;
    v_tcdc_codice->imposta_collegamento(archivio);
    // The filter limits CLITCDC to this customer. For the general table it must be emptied, or a
    // code left from an earlier entry would still be set.
    visarc_filtro_01 = propri ? QVariant(cliente) : QVariant();
}

void TSTAVEN::v_tcdc_codiceExit(QObject*) { controllo_tcdc_codice(true); }

void TSTAVEN::v_tiv_codiceExit(QObject*) { controllo_tiv_codice(true); }

void TSTAVEN::v_nom_codice_raggruppamentoExit(QObject*) { controllo_nom_codice_raggruppamento(true); }

void TSTAVEN::v_tipo_stampaChange(QObject*)
{
    // A reprint must not renumber, so the option is cleared as well as locked. Going back to
    // "stampa" unlocks it but does not tick it again: the user has to choose it anew.
    if (v_tipo_stampa->Text() == QLatin1String("ristampa")) {
        v_aggiorna_numerazione->set_Checked(false);
        v_aggiorna_numerazione->setEnabled(false);
    } else if (v_tipo_stampa->Text() == QLatin1String("stampa")) {
        v_aggiorna_numerazione->setEnabled(true);
    }
}

void TSTAVEN::v_tipo_stampaExit(QObject*) { abilita_ordinamento(); }

void TSTAVEN::v_ordinamentoChange(QObject*)
{
    // Keeps the numbering order in step with the sort order: "data documento" selects
    // "progressivo", and "cliente" selects "codice cliente". For another entry the numbering
    // choice stays as it was.
    const QString voce = v_ordinamento->Text();
    QString numerazione;
    if (voce == QLatin1String("data documento"))
        numerazione = QStringLiteral("progressivo");
    else if (voce == QLatin1String("descrizione cliente"))
        numerazione = QStringLiteral("descrizione cliente");
    else if (voce == QLatin1String("cliente"))
        numerazione = QStringLiteral("codice cliente");
    if (!numerazione.isEmpty())
        v_ordinamento_numerazione->set_ItemIndex(v_ordinamento_numerazione->Items().indexOf(numerazione));
}

void TSTAVEN::v_aggiorna_numerazioneClick(QObject*)
{
    // The numbering order matters only when numbers are assigned, so the field is open only while
    // the option is ticked.
    if (v_aggiorna_numerazione->Checked())
        ARC->abilita_campo(v_ordinamento_numerazione, false);
    else
        ARC->disabilita_campo(v_ordinamento_numerazione);
}

// ---------------------------------------------------------------------------
// Selections

void TSTAVEN::v_selcliClick(QObject*) { selezione_clienti(); }

void TSTAVEN::v_selfrnClick(QObject*) { selezione_fornitori(); }

void TSTAVEN::v_selnomClick(QObject*) { selezione_nominativi(); }

void TSTAVEN::v_seltagClick(QObject*) { selezione_agenti(); }

namespace {

// Esc in a selection form: the print form closes and the operation stops.
void chiudi_su_escape(TSTAVEN* form, bool escape)
{
    if (!escape)
        return;
    // Close has to come before Abort, which leaves by an exception: nothing after it runs, neither
    // here nor in the callers that do not catch it.
    form->Close();
    vcl::Abort();
}

} // namespace

void TSTAVEN::selezione_clienti()
{
    // A single document's run selects its own customer without a form.
    apri_selezione_clienti(criteri_cli, cli_escludi_obsoleti, tasto_escape_cli, cli_eseguito, cfg_codice_passato);
    // The flag is tested only after the selection call has returned, since that call receives it
    // and may set it.
    chiudi_su_escape(this, tasto_escape_cli);
}

void TSTAVEN::selezione_fornitori()
{
    // Each kind of selection has its own criteria and its own escape and done flags, so one does
    // not disturb the choices made in another.
    apri_selezione_fornitori(criteri_frn, frn_escludi_obsoleti, tasto_escape_frn, frn_eseguito, cfg_codice_passato);
    chiudi_su_escape(this, tasto_escape_frn);
}

void TSTAVEN::selezione_nominativi()
{
    apri_selezione_nominativi(criteri_nom, nom_escludi_obsoleti, tasto_escape_nom, nom_eseguito, cfg_codice_passato);
    chiudi_su_escape(this, tasto_escape_nom);
}

void TSTAVEN::selezione_agenti()
{
    // A single document's agent is the document's own: no choice to make.
    if (!cfg_codice_passato.isEmpty()) {
        // Overwrites the whole criterion, so that agents chosen earlier do not carry over to the
        // single document. The return also skips the escape test, as no form was shown.
        tag_codice = {modo_selezione::incluso_in, QString(), QStringLiteral("zzzz"), {}};
        return;
    }
    apri_selezione_agenti(tag_codice, tasto_escape_tag, tag_eseguito);
    chiudi_su_escape(this, tasto_escape_tag);
}
