// The header of a stock movement: causal and deposits, dates, counterpart,
// currency and rate, job and sub-job, each checked as it is left and again
// before the header is stored, with what a change brings along.
#include "QVGESMOV.h"

#include <QLocale>

#include "DMARC.h"
#include "Exception.h"
#include "TField.h"
#include "TParams.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzToolButton.h"
#include "campo_sessione.h"
#include "codice_obbligato.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The deposit proposals compare the user's answer with this value, and any other answer leaves the
// deposit as it is.
constexpr int gesmov_risposta_si = 1;

// Shared by two checks of different weight: the registration date is refused with it, the document
// date only draws a warning.
const QString gesmov_fuori_esercizio = QStringLiteral("data fuori dai limiti dell'esercizio fiscale");

// The customer text does not select sconto_imponibile_lordo, so that field may be read from cfg
// only while the supplier text is in place.
const QString gesmov_sql_clienti = QStringLiteral(
    "select obsoleto, descrizione1, citta from cli where codice = :codice");
const QString gesmov_sql_fornitori = QStringLiteral(
    "select obsoleto, descrizione1, citta, sconto_imponibile_lordo from frn where codice = :codice");

} // namespace

// ---------------------------------------------------------------------------
// Small helpers

void TGESMOV::scrivi(const char* campo, const QVariant& valore)
{
    // When the record is not being edited the value is dropped without a message, so callers need
    // no test of their own but cannot count on the write.
    if (ARC->dataset_in_modifica(tabella))
        tabella->FieldByName(QLatin1String(campo))->set_Value(valore);
}

// Half of a pair with variato: the text kept on entry is compared on exit. One variato_stringa
// serves all these fields, so it holds good only between the entry and the exit of the same field.
void TGESMOV::ricorda_testo(QObject* sender)
{
    if (auto* campo = qobject_cast<vcl::TRzEdit*>(sender))
        variato_stringa = campo->Text();
}

bool TGESMOV::variato(const QWidget* campo) const
{
    const auto* e = qobject_cast<const vcl::TRzEdit*>(campo);
    // Gives false whenever controllo is off, so the exit handlers then bring no dependent values
    // along.
    return controllo && e && e->Text() != variato_stringa;
}

// Adds the screen's fixed arguments to the shared check. The blocco value comes from the caller:
// true when controllo_campi verifies the header, false when visualizza_descrizioni only refreshes
// it.
void TGESMOV::codice_obbligato(bool accetta_vuoto, TMyQuery_vx* q, vcl::TRzEdit* campo, bool blocco,
                               vcl::TRzTabSheet* pagina)
{
    controllo_codice_obbligato(*this, controllo, accetta_vuoto, q, campo, blocco, tab_control, pagina, tabella);
}

void TGESMOV::visualizza_descrizioni()
{
    TGESDOC::visualizza_descrizioni();
    // Until the header fields have been created there is nothing to refresh, and the calls below
    // would work on null pointers.
    if (!v_tmo_codice)
        return;
    stato_stampa_carico();
    // Called directly to bring the weekday caption up to date; the handler ignores its argument.
    v_data_registrazioneChange(v_data_registrazione);
    controllo_causale(false);
    controllo_deposito(false);
    controllo_causale_collegata(false);
    controllo_deposito_collegato(false);
    controllo_intestatario(false);
    controllo_valuta(false);
    controllo_commessa(false);
    controllo_sottocommessa(false);
}

void TGESMOV::controllo_campi()
{
    TGESDOC::controllo_campi();
    controllo_causale(true);
    controllo_deposito(true);
    controllo_causale_collegata(true);
    controllo_deposito_collegato(true);
    // The two date checks take no blocco because a date they refuse ends in Abort. The checks
    // listed after them are then not reached.
    controllo_data_registrazione();
    controllo_data_documento();
    controllo_intestatario(true);
    controllo_valuta(true);
    controllo_commessa(true);
    controllo_sottocommessa(true);
}

// ---------------------------------------------------------------------------
// Causal and deposits

void TGESMOV::controllo_causale(bool blocco)
{
    codice_obbligato(false, tmo, v_tmo_codice, blocco, tab_pagina1);
    // Without a causal row the three settings below keep their previous values.
    if (!tmo->Active() || tmo->IsEmpty())
        return;
    aggiorna_listini_acquisti = tmo->testo("aggiorna_listini");
    aggiorna_listini_vendita = tmo->testo("aggiorna_listini_vendita");
    stampa_immediata_etichette = tmo->testo("stampa_immediata_etichette");
}

void TGESMOV::v_tmo_codiceEnter(QObject* sender) { ricorda_testo(sender); }

void TGESMOV::v_tmo_codiceExit(QObject*)
{
    controllo_causale(true);
    // Dependent values are assigned only if the code changed, so merely passing through the field
    // does not replace a deposit chosen by hand.
    if (variato(v_tmo_codice))
        assegna_dati_causale();
}

// Copies the causal's settings into the screen and its proposed codes into the record. Each code
// is written only when it differs, so an unchanged causal does not touch the record.
void TGESMOV::assegna_dati_causale()
{
    const QString codice = tabella->testo("tmo_codice");
    // The query is opened again only if it is closed or was last opened for another code;
    // otherwise the row already read is used.
    if (!tmo->Active() || tmo->Params(0)->AsString() != codice)
        tmo->apri({{"codice", codice}});
    valorizzazione = tmo->testo("valorizzazione");
    commesse = tmo->testo("commesse");
    conto_terzi = tmo->testo("conto_terzi");
    if (tabella->testo("tipo_movimento") != tmo->testo("tipo_movimento"))
        scrivi("tipo_movimento", tmo->testo("tipo_movimento"));
    lotti = tmo->testo("lotti");
    // The causal's deposit, else the user's; an agent's deposit whatever
    // was there.
    if (tabella->testo("tma_codice") != tmo->testo("tma_codice"))
        imposta_deposito(tmo->testo("tma_codice"));
    // The user's deposit fills only an empty field. With A on the causal and B for the user the
    // result is A; with none on the causal it is B; an agent's C replaces either.
    const QString deposito_utente = impostazione_utente(QStringLiteral("tma_codice"));
    if (tabella->testo("tma_codice").isEmpty() && !deposito_utente.isEmpty())
        imposta_deposito(deposito_utente);
    if (!tma_codice_agente.isEmpty() && tabella->testo("tma_codice") != tma_codice_agente)
        imposta_deposito(tma_codice_agente);
    // The linked causal goes before the linked deposit, because controllo_deposito_collegato reads
    // it from the record to decide whether an empty deposit is accepted.
    if (tabella->testo("tmo_codice_collegato") != tmo->testo("tmo_codice_collegato")) {
        scrivi("tmo_codice_collegato", tmo->testo("tmo_codice_collegato"));
        controllo_causale_collegata(false);
    }
    if (tabella->testo("tma_codice_collegato") != tmo->testo("tma_codice_collegato")) {
        scrivi("tma_codice_collegato", tmo->testo("tma_codice_collegato"));
        controllo_deposito_collegato(false);
    }
}

// Writes first and checks afterwards, so that the check meets the new code. The check is the
// non-blocking one because the value comes from the program and not from typing.
void TGESMOV::imposta_deposito(const QString& deposito)
{
    scrivi("tma_codice", deposito);
    controllo_deposito(false);
}

void TGESMOV::controllo_deposito(bool blocco) { codice_obbligato(false, tma, v_tma_codice, blocco, tab_pagina1); }

void TGESMOV::controllo_causale_collegata(bool blocco)
{
    // The linked causal is optional, unlike the main one, hence true for the empty case.
    codice_obbligato(true, tmo_collegato, v_tmo_codice_collegato, blocco, tab_pagina1);
}

void TGESMOV::controllo_deposito_collegato(bool blocco)
{
    if (!controllo)
        return;
    // The linked deposit may be empty only while there is no linked causal; once there is one, the
    // deposit becomes compulsory.
    codice_obbligato(tabella->testo("tmo_codice_collegato").isEmpty(), tma_collegato, v_tma_codice_collegato, blocco,
                     tab_pagina1);
}

// Keeps the rule that a linked deposit cannot stand without a linked causal, by emptying the
// deposit when the causal is gone.
void TGESMOV::pulisci_deposito_collegato()
{
    if (controllo && tabella->testo("tmo_codice_collegato").isEmpty() &&
        !tabella->testo("tma_codice_collegato").isEmpty())
        scrivi("tma_codice_collegato", QString());
}

void TGESMOV::v_tma_codiceExit(QObject*) { controllo_deposito(true); }

void TGESMOV::v_tmo_codice_collegatoExit(QObject*)
{
    // The causal is checked first; if the user has emptied it, the deposit that depended on it is
    // then emptied too.
    controllo_causale_collegata(true);
    pulisci_deposito_collegato();
}

void TGESMOV::v_tma_codice_collegatoExit(QObject*)
{
    // Here the clearing comes before the check: a deposit typed without a linked causal is erased,
    // and the check then accepts the empty field.
    pulisci_deposito_collegato();
    controllo_deposito_collegato(true);
}

// ---------------------------------------------------------------------------
// Dates

void TGESMOV::controllo_data_registrazione()
{
    // A record that is only being browsed is not checked, so old documents can be viewed without
    // messages.
    if (!controllo || tabella->State() == dsBrowse)
        return;
    const QDate d = tabella->data("data_registrazione");
    // Both limits belong to the valid range: the first day of the year and the closing date are
    // accepted, while an empty date is refused.
    if (!d.isValid() || d < ARC->esercizio.data_inizio_esercizio || d > ARC->esercizio.data_bilancio_esercizio) {
        mostra_messaggio(0, gesmov_fuori_esercizio);
        // The page is brought forward before the focus is moved, since a field on a hidden page
        // cannot take it. Abort comes last because it leaves the method.
        tab_control->set_ActivePage(tab_pagina1);
        fuoco_campo_rifiutato(v_data_registrazione);
        vcl::Abort();
    }
    // From here on the messages only warn, and the date is kept.
    if (d > ARC->data_ora_corrente().date())
        mostra_messaggio(0, QStringLiteral("data superiore a quella attuale"));
    // The register is looked up by the year in which the fiscal year starts, not by the year of
    // the date. In a fiscal year from July 2023 to June 2024, a date in February 2024 looks for
    // 2023.
    const auto registro = db::query(ARC->arcdit,
                                    QStringLiteral("select ultima_data_stampa from trf where anno = :anno and "
                                                   "tipo_registro = 'REGISTRO MAGAZZINO' and serie_registro = ''"));
    if (registro->apri({{"anno", ARC->esercizio.data_inizio_esercizio.year()}})) {
        const TField* stampa = registro->Fields(0);
        // The day of the last print counts as printed, so an equal date warns too. A null date
        // gives no warning.
        if (!stampa->IsNull() && d <= stampa->AsDate())
            mostra_messaggio(0, QStringLiteral("data già stampata sul registro di magazzino"));
    }
}

void TGESMOV::controllo_data_documento()
{
    if (!controllo)
        return;
    const QDate documento = tabella->data("data_documento");
    const QDate registrazione = tabella->data("data_registrazione");
    // The two dates are compared only when both are present, and equal dates pass.
    if (documento.isValid() && registrazione.isValid() && documento > registrazione) {
        mostra_messaggio(0, QStringLiteral("la data documento non può essere maggiore della data di registrazione"));
        tab_control->set_ActivePage(tab_pagina1);
        fuoco_campo_rifiutato(v_data_documento);
        vcl::Abort();
    }
}

void TGESMOV::v_data_registrazioneChange(QObject*)
{
    const QDate d = v_data_registrazione->Date();
    // Years up to 1899 show no weekday, which covers 30 December 1899, the zero of VCL dates.
    v_giorno->set_Caption(d.isValid() && d.year() > 1899
                              ? QLocale(QLocale::Italian, QLocale::Italy).toString(d, QStringLiteral("ddd"))
                              : QString());
}

void TGESMOV::v_data_registrazioneExit(QObject*) { controllo_data_registrazione(); }

void TGESMOV::v_data_documentoEnter(QObject*) { variato_data = tabella->data("data_documento"); }

void TGESMOV::v_data_documentoExit(QObject*)
{
    // A document date later than the registration ends here with Abort, so neither the warning nor
    // the new rate below is reached.
    controllo_data_documento();
    if (!controllo)
        return;
    const QDate d = tabella->data("data_documento");
    if (d.isValid() && (d < ARC->esercizio.data_inizio_esercizio || d > ARC->esercizio.data_bilancio_esercizio))
        mostra_messaggio(0, gesmov_fuori_esercizio);
    // The rate depends on the document date, so a changed date asks for it again, including when
    // the date has been emptied.
    if (d != variato_data)
        assegna_cambio();
}

// ---------------------------------------------------------------------------
// Counterpart

void TGESMOV::v_cfg_tipoEnter(QObject*) { variato_stringa = v_cfg_tipo->currentText(); }

void TGESMOV::v_cfg_tipoExit(QObject*)
{
    // Does not block, because the code still in the record may belong to the type just left; the
    // code field's own exit does the blocking check.
    controllo_intestatario(false);
    // The type is a combo box, which variato does not handle, so its text is compared directly.
    if (controllo && v_cfg_tipo->currentText() != variato_stringa)
        assegna_valuta_intestatario();
}

// Prepares the code field for the type chosen: C searches the customers, F the suppliers. With any
// other type the lookup is removed and the three tools are turned off, and a code left without a
// type is cleared.
void TGESMOV::v_cfg_codiceEnter(QObject* sender)
{
    ricorda_testo(sender);
    const QString tipo = tabella->testo("cfg_tipo");
    const bool cliente = tipo == QStringLiteral("C");
    if (cliente || tipo == QStringLiteral("F")) {
        imposta_lookup(v_cfg_codice,
                       {QStringLiteral("arc.arcdit"), cliente ? QStringLiteral("CLI") : QStringLiteral("FRN"),
                        cliente ? QStringLiteral("CLI") : QStringLiteral("FRN"), QStringLiteral("GESNOM"),
                        cliente ? ARC->pop_arc_cli : ARC->pop_arc_frn});
        for (vcl::TRzToolButton* b : {tool_f4, tool_f5, tool_f6})
            b->setEnabled(true);
        return;
    }
    for (vcl::TRzToolButton* b : {tool_f4, tool_f5, tool_f6})
        b->setEnabled(false);
    imposta_lookup(v_cfg_codice, {});
    pulisci_intestatario();
}

void TGESMOV::v_cfg_codiceExit(QObject*)
{
    // Clearing comes before the check: with no type the code is emptied, and
    // controllo_intestatario accepts an empty code in just that case.
    if (controllo)
        pulisci_intestatario();
    controllo_intestatario(true);
    if (variato(v_cfg_codice))
        assegna_valuta_intestatario();
}

void TGESMOV::pulisci_intestatario()
{
    if (tabella->testo("cfg_tipo").isEmpty() && !tabella->testo("cfg_codice").isEmpty())
        scrivi("cfg_codice", QString());
}

void TGESMOV::controllo_intestatario(bool blocco)
{
    if (!controllo)
        return;
    const QString tipo = tabella->testo("cfg_tipo");
    const bool fornitore = tipo == QStringLiteral("F");
    // Any type other than F, the empty one included, uses the customer text. The text is set only
    // when it differs, so cfg is left as it is while the type stays the same.
    const QString& sql = fornitore ? gesmov_sql_fornitori : gesmov_sql_clienti;
    if (cfg->SQL().Text() != sql)
        cfg->SQL().set_Text(sql);
    codice_obbligato(tipo.isEmpty(), cfg, v_cfg_codice, blocco, tab_pagina1);
    // Must follow the check, which works on cfg. Only a supplier row supplies the value; a
    // customer or a code not found gives "no", so nothing remains from the previous counterpart.
    sconto_imponibile_lordo = fornitore && cfg->Active() && !cfg->IsEmpty() ? cfg->testo("sconto_imponibile_lordo")
                                                                            : QStringLiteral("no");
}

// The counterpart's currency (the account currency for a name that has
// none) becomes the document's.
void TGESMOV::assegna_valuta_intestatario()
{
    QString valuta;
    // The search leaves its row in the shared dataset_ricerca, so the currency is read from it at
    // once.
    if (!tabella->testo("cfg_codice").isEmpty() &&
        ARC->cerca_record(ARC->arcdit, QStringLiteral("nom"), QStringLiteral("codice"), QStringLiteral("tva_codice"),
                          tabella->testo("cfg_codice")))
        valuta = ARC->dataset_ricerca->FieldByName(QStringLiteral("tva_codice"))->AsString();
    if (valuta.isEmpty())
        valuta = ARC->formati.divisa_di_conto;
    // With the same currency the method stops here, and a rate already in the document is not
    // recalculated.
    if (valuta == tabella->testo("tva_codice"))
        return;
    // The currency is written before the other two steps because assegna_cambio reads it back from
    // the record.
    scrivi("tva_codice", valuta);
    controllo_valuta(false);
    assegna_cambio();
}

// ---------------------------------------------------------------------------
// Currency and exchange rate

void TGESMOV::controllo_valuta(bool blocco)
{
    codice_obbligato(false, tva, v_tva_codice, blocco, tab_pagina1);
    if (!tva->Active() || tva->IsEmpty())
        return;
    // Customers use the sales price decimals; every other type, the empty one included, uses the
    // purchase ones. The result therefore depends on the counterpart type as well as on the
    // currency.
    cifre_decimali_prezzo_acq = quint16(tva->FieldByName(tabella->testo("cfg_tipo") == QStringLiteral("C")
                                                             ? QStringLiteral("decimali_prezzo")
                                                             : QStringLiteral("decimali_prezzo_acq"))
                                            ->AsInteger());
    // Unlike the price decimals, this setting is kept in ARC and not in the screen.
    ARC->decimali_importo_documento = tva->FieldByName(QStringLiteral("decimali_importo"))->AsInteger();
}

void TGESMOV::v_tva_codiceEnter(QObject* sender) { ricorda_testo(sender); }

// The rate can be typed only for a foreign currency of a new document.
void TGESMOV::v_tva_codiceChange(QObject*)
{
    // A stored document, or one not being edited, leaves the rate field in the state it has.
    if (esiste || !tabella->editing())
        return;
    if (v_tva_codice->Text() != ARC->formati.divisa_di_conto)
        ARC->abilita_campo(v_cambio, false);
    else
        ARC->disabilita_campo(v_cambio);
}

void TGESMOV::v_tva_codiceExit(QObject*)
{
    controllo_valuta(true);
    if (variato(v_tva_codice))
        assegna_cambio();
}

void TGESMOV::assegna_cambio()
{
    // A stored document keeps the rate it was saved with, even if its date or currency checks run
    // again.
    if (esiste)
        return;
    const QDate documento = tabella->data("data_documento");
    // The rate is that of the document date, or of the registration date when the document has
    // none.
    const double cambio = ARC->cambio_valuta(tabella->testo("tva_codice"),
                                             documento.isValid() ? documento : tabella->data("data_registrazione"));
    // Compared at six decimals so that floating-point noise causes no write: 1.1234561 and
    // 1.1234564 both become 1.123456 and count as equal.
    if (arrotonda(6, cambio) != arrotonda(6, tabella->numero("cambio")))
        scrivi("cambio", cambio);
}

void TGESMOV::controllo_cambio()
{
    if (!controllo)
        return;
    // The rate becomes 1 for the account currency and wherever it is 0. A foreign currency at 1.08
    // keeps its rate, at 0 it gets 1; the last test avoids writing 1 over 1.
    if ((tabella->testo("tva_codice") == ARC->formati.divisa_di_conto || tabella->numero("cambio") == 0) &&
        tabella->numero("cambio") != 1)
        scrivi("cambio", 1);
}

// The same filter field is set by v_tipologiaEnter with the job code, so each of the two sets it
// again on entry.
void TGESMOV::v_cambioEnter(QObject*) { visarc_filtro_01 = tabella->testo("tva_codice"); }

void TGESMOV::v_cambioExit(QObject*) { controllo_cambio(); }

// ---------------------------------------------------------------------------
// Job and sub-job

void TGESMOV::controllo_commessa(bool blocco)
{
    // The job is optional, so an empty code passes.
    codice_obbligato(true, cms, v_cms_codice, blocco, tab_pagina_commessa);
}

void TGESMOV::controllo_sottocommessa(bool blocco)
{
    // The sub-job is checked together with its job, and may be missing only when the document has
    // no job.
    tabella_controllo(tabella->testo("cms_codice").isEmpty(), cmt, v_cms_codice, v_tipologia, blocco, tab_control,
                      tab_pagina_commessa, tabella);
}

void TGESMOV::v_cms_codiceEnter(QObject* sender) { ricorda_testo(sender); }

void TGESMOV::v_cms_codiceExit(QObject*)
{
    controllo_commessa(true);
    if (!controllo)
        return;
    // A closed job is reported but not refused. The test stands before the one on change, so the
    // message returns at each exit from the field.
    if (cms->testo("chiusa") == si)
        mostra_messaggio(200, QStringLiteral("la commessa è chiusa"));
    if (!variato(v_cms_codice))
        return;
    // The job's own sub-job is proposed and checked first, because the deposit proposal reads the
    // cmt row.
    scrivi("tipologia", cms->testo("cmt_codice"));
    controllo_sottocommessa(false);
    proponi_deposito_commessa();
}

// The job's deposit when its sub-job has none, else the sub-job's. An
// agent's deposit is never replaced.
void TGESMOV::proponi_deposito_commessa()
{
    if (!tma_codice_agente.isEmpty())
        return;
    const QString deposito_commessa = cms->testo("tma_codice");
    const QString deposito_sottocommessa = cmt->testo("tma_codice");
    // Say the document has deposit A and the job B: if the sub-job has none, the user is asked
    // about B, and the method ends whatever the answer. If the sub-job has its own deposit, the
    // job's is passed over.
    if (!deposito_commessa.isEmpty() && deposito_commessa != tabella->testo("tma_codice") &&
        deposito_sottocommessa.isEmpty()) {
        if (mostra_messaggio(300,
                             QStringLiteral("aggiorna il deposito principale per adeguarlo a quello della "
                                            "commessa")) == gesmov_risposta_si)
            imposta_deposito(deposito_commessa);
        return;
    }
    proponi_deposito_sottocommessa();
}

void TGESMOV::proponi_deposito_sottocommessa()
{
    // Repeated here because v_tipologiaExit calls this method directly, without the test in
    // proponi_deposito_commessa.
    if (!tma_codice_agente.isEmpty())
        return;
    const QString deposito = cmt->testo("tma_codice");
    // No question is asked when the sub-job has no deposit or the document already uses it.
    if (deposito.isEmpty() || deposito == tabella->testo("tma_codice"))
        return;
    if (mostra_messaggio(300,
                         QStringLiteral("aggiorna il deposito principale per adeguarlo a quello della "
                                        "sottocommessa")) == gesmov_risposta_si)
        imposta_deposito(deposito);
}

void TGESMOV::v_tipologiaEnter(QObject* sender)
{
    ricorda_testo(sender);
    // Limits the search to the sub-jobs of the job now shown in its field.
    visarc_filtro_01 = v_cms_codice->Text();
}

void TGESMOV::v_tipologiaExit(QObject*)
{
    controllo_sottocommessa(true);
    // Only a changed sub-job proposes its deposit again, so a refusal is not followed by the same
    // question at each passage.
    if (variato(v_tipologia))
        proponi_deposito_sottocommessa();
}

void TGESMOV::v_cms_cliClick(QObject*) { v_cms_codice->setFocus(Qt::OtherFocusReason); }

// ---------------------------------------------------------------------------
// The header codes that only a new document may type

void TGESMOV::abilita_codici_testata(bool blocco)
{
    // A stored document stays locked even when the caller passes false; blocco can only add a lock
    // to a new one.
    const bool bloccati = blocco || esiste;
    for (QWidget* c : std::initializer_list<QWidget*>{v_tmo_codice, v_tma_codice, v_tmo_codice_collegato,
                                                      v_tma_codice_collegato, v_tva_codice, v_cambio}) {
        if (bloccati)
            ARC->disabilita_campo(c);
        else
            ARC->abilita_campo(c, false);
    }
}
