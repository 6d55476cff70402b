// The life of a stock movement document: opened new or existing, the
// locks on changing and deleting it, storing with the defaults it leaves
// for the next one, and the header's changes carried to its rows' lot, job
// and location movements.
#include "QVGESMOV.h"

#include <QScopedValueRollback>
#include <QVariantList>
#include <exception>

#include "DMARC.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "campo_sessione.h"
#include "controlli_sospesi.h"
#include "strumenti_movimento.h"
#include "transazione.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

constexpr int gesmov_si = 1;

const QString gesmov_prosegui = QStringLiteral("prosegui con l'operazione?");

void gesmov_documento_non_modificabile(const char* motivo)
{
    mostra_messaggio(0, QStringLiteral("documento non modificabile perché\r") + QString::fromUtf8(motivo));
}

// A satellite statement of one row, bound by the row's origin.
void gesmov_aggiorna_satellite(const QString& sql, TMyQuery::ParamValues valori, int progressivo, int riga)
{
    auto q = db::query(ARC->arcdit, sql);
    for (const auto& [nome, valore] : valori)
        q->ParamByName(nome)->set_Value(valore);
    q->ParamByName(QStringLiteral("documento_origine"))->set_AsString(origine_movimenti_magazzino);
    q->ParamByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(progressivo);
    q->ParamByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(riga);
    q->ExecSQL();
}

QVariant gesmov_data_o_nulla(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

// ---------------------------------------------------------------------------
// The key panel

void TGESMOV::v_progressivoEnter(QObject* sender)
{
    TGESDOC::v_progressivoEnter(sender);
    visarc_filtro_01 = tma_codice_agente;
}

void TGESMOV::pannello_codiceenter(QObject* sender)
{
    // A document entered new and now stored generates its movements once.
    if (!esiste_documento && esiste && int(v_progressivo->Value()) != 0) {
        crea_movimento_collegato();
        if (stampa_immediata_etichette == si)
            strumenti->stampa_etichette(0);
    }
    if (int(v_progressivo->Value()) != 0)
        abilita_codici_testata(true);
    TGESDOC::pannello_codiceenter(sender);
}

void TGESMOV::pannello_codiceexit(QObject* sender)
{
    TGESDOC::pannello_codiceexit(sender);
    v_stampa_carico->setEnabled(false);
    if (!controllo)
        return;
    if (torna_progressivo) {
        ARC->abilita_campo(v_progressivo, false);
        return;
    }
    sconto_imponibile_lordo = QStringLiteral("no");
    if (esiste)
        documento_esistente_aperto();
    else
        documento_nuovo_aperto();
    v_immagine_articolo->setEnabled(false);
    v_immagini_documento->setEnabled(false);
}

void TGESMOV::documento_esistente_aperto()
{
    if (tva->apri({{"codice", tabella->testo("tva_codice")}})) {
        cifre_decimali_prezzo_acq = quint16(tva->FieldByName(QStringLiteral("decimali_prezzo_acq"))->AsInteger());
        ARC->decimali_importo_documento = tva->FieldByName(QStringLiteral("decimali_importo"))->AsInteger();
    }
    tmo->apri({{"codice", tabella->testo("tmo_codice")}});
    valorizzazione = tmo->testo("valorizzazione");
    commesse = tmo->testo("commesse");
    conto_terzi = tmo->testo("conto_terzi");
    lotti = tmo->testo("lotti");
    memorizza_valori_vecchi();
}

void TGESMOV::documento_nuovo_aperto()
{
    if (ARC->dataset_in_modifica(tabella)) {
        tabella->FieldByName(QStringLiteral("tmo_codice"))->set_AsString(tmo_codice);
        assegna_dati_causale();
        tabella->FieldByName(QStringLiteral("data_registrazione"))->set_AsDate(data_registrazione.date());
        tabella->FieldByName(QStringLiteral("tva_codice"))->set_AsString(ARC->formati.divisa_di_conto);
        tabella->FieldByName(QStringLiteral("ese_codice"))->set_AsString(ARC->esercizio.esercizio_attivo);
        tabella->FieldByName(QStringLiteral("cambio"))->set_AsFloat(1);
        visualizza_descrizioni();
    }
    azzera_valori_vecchi();
    cifre_decimali_prezzo_acq = 6;
    ARC->decimali_importo_documento = 2;
}

void TGESMOV::memorizza_valori_vecchi()
{
    vecchio_data_registrazione = tabella->data("data_registrazione");
    vecchio_cambio = tabella->numero("cambio");
    vecchio_data_documento = tabella->data("data_documento");
    vecchio_numero_documento = tabella->numero("numero_documento");
    vecchio_serie_documento = tabella->testo("serie_documento");
    vecchio_cfg_tipo = tabella->testo("cfg_tipo");
    vecchio_cfg_codice = tabella->testo("cfg_codice");
    vecchio_cms_codice_testata = tabella->testo("cms_codice");
    vecchio_tipologia_testata = tabella->testo("tipologia");
}

void TGESMOV::azzera_valori_vecchi()
{
    vecchio_data_registrazione = vecchio_data_documento = QDate();
    vecchio_numero_documento = vecchio_cambio = 0;
    vecchio_serie_documento.clear();
    vecchio_cfg_tipo.clear();
    vecchio_cfg_codice.clear();
    vecchio_cms_codice_testata.clear();
    vecchio_tipologia_testata.clear();
}

// ---------------------------------------------------------------------------
// The header fields

void TGESMOV::pannello_campienter(QObject* sender)
{
    TGESDOC::pannello_campienter(sender);
    abilita_codici_testata(false);
    if (!tma_codice_agente.isEmpty())
        ARC->disabilita_campo(v_tma_codice);
    if (!esiste)
        ARC->disabilita_campo(v_cambio);
    v_modula->setEnabled(ARC->modula_attivo());
}

void TGESMOV::pannello_campiexit(QObject* sender)
{
    TGESDOC::pannello_campiexit(sender);
    v_modula->setEnabled(false);
}

void TGESMOV::abilitazioni() { v_gestione_collegato->setEnabled(!tabella->testo("documento_origine").isEmpty()); }

// ---------------------------------------------------------------------------
// Locks

bool TGESMOV::controllo_esercizio_giornale()
{
    if (!esiste)
        return false;
    if (tabella->testo("ese_codice") != ARC->esercizio.esercizio_attivo) {
        gesmov_documento_non_modificabile("l'esercizio è diverso da quello attivo");
        return true;
    }
    if (ARC->esercizio.esercizio_chiuso_magazzino == si) {
        gesmov_documento_non_modificabile("l'esercizio è stato dichiarato chiuso");
        return true;
    }
    if (tabella->testo("stampa_giornale") == si) {
        gesmov_documento_non_modificabile("stampato il registro di magazzino");
        return true;
    }
    const QString origine = tabella->testo("documento_origine");
    if (!origine.isEmpty() &&
        mostra_messaggio(304,
                         QStringLiteral("il documento deriva da un documento \r") + origine +
                             QStringLiteral("\r\rfare attenzione all'operazione oppure modificare il documento "
                                            "di origine\r\r") +
                             gesmov_prosegui) != gesmov_si)
        return true;
    for (const auto& [campo, ordine] :
         {std::pair{"opt_progressivo", "produzione"}, std::pair{"olt_progressivo", "lavorazione"}}) {
        const int ordine_evaso = int(tabella->numero(campo));
        if (ordine_evaso != 0 &&
            mostra_messaggio(304,
                             QStringLiteral("il movimento ha evaso l'ordine di %1  %2\r\r")
                                     .arg(QLatin1String(ordine))
                                     .arg(ordine_evaso) +
                                 gesmov_prosegui) != gesmov_si)
            return true;
    }
    if (!tma_codice_agente.isEmpty() && !origine.isEmpty()) {
        gesmov_documento_non_modificabile("deriva da un documento collegato");
        return true;
    }
    return false;
}

void TGESMOV::controllo_edit()
{
    TGESDOC::controllo_edit();
    if (!generazione_in_corso() && controllo_esercizio_giornale())
        controllo_cancella_edit = false;
}

// A delete asks once: the base checks again before the header goes.
void TGESMOV::cancella()
{
    const QScopedValueRollback in_corso(cancellazione_in_corso, true);
    const QScopedValueRollback esito(blocco_cancellazione, std::optional<bool>());
    TGESDOC::cancella();
}

void TGESMOV::controllo_cancella()
{
    TGESDOC::controllo_cancella();
    if (cancellazione_bloccata())
        controllo_cancella_edit = false;
}

// The header and each of its rows ask the same locks: within one delete
// the answer is asked once and kept.
bool TGESMOV::cancellazione_bloccata()
{
    if (cancellazione_in_corso && blocco_cancellazione)
        return *blocco_cancellazione;
    const bool bloccato = controllo_esercizio_giornale();
    if (cancellazione_in_corso)
        blocco_cancellazione = bloccato;
    return bloccato;
}

void TGESMOV::cancella_record()
{
    codice = int(tabella->numero("progressivo"));
    TGESDOC::cancella_record();
}

// ---------------------------------------------------------------------------
// Storing

void TGESMOV::before_post()
{
    TGESDOC::before_post();
    if (!esiste && !generazione_in_corso()) {
        tmo_codice = tabella->testo("tmo_codice");
        data_registrazione = QDateTime(tabella->data("data_registrazione"), ARC->data_ora_corrente().time());
    }
    pulisci_deposito_collegato();
    pulisci_intestatario();
    controllo_cambio();
}

void TGESMOV::after_post()
{
    // The base's step runs also when the propagation fails; its error is
    // told after it.
    std::exception_ptr errore;
    if (esiste) {
        try {
            propaga_testata();
        } catch (...) {
            errore = std::current_exception();
        }
    }
    if (tabella_righe->Active())
        tabella_righe->First();
    TGESDOC::after_post();
    memorizza_valori_vecchi();
    if (errore)
        std::rethrow_exception(errore);
}

// What changed in the header since it was opened reaches the rows and
// their movements, all of it or nothing.
void TGESMOV::propaga_testata()
{
    transazione livello(nullptr);
    if (tabella->data("data_registrazione") != vecchio_data_registrazione ||
        tabella->data("data_documento") != vecchio_data_documento ||
        tabella->testo("serie_documento") != vecchio_serie_documento ||
        tabella->numero("numero_documento") != vecchio_numero_documento ||
        tabella->testo("cfg_tipo") != vecchio_cfg_tipo || tabella->testo("cfg_codice") != vecchio_cfg_codice)
        aggiorna_archivi_collegati();
    if (tabella->testo("cms_codice") != vecchio_cms_codice_testata) {
        mostra_messaggio(200,
                         QStringLiteral("essendo cambiato il codice commessa viene riassegnata\rla commessa a "
                                        "tutte le righe a cui era stata assegnata la commessa modificata"));
        riassegna_righe("cms_codice", vecchio_cms_codice_testata, tabella->testo("cms_codice"));
    }
    if (tabella->testo("tipologia") != vecchio_tipologia_testata) {
        mostra_messaggio(200,
                         QStringLiteral("essendo cambiato il codice sottocommessa viene riassegnata\rla "
                                        "sottocommessa a tutte le righe a cui era stata assegnata la "
                                        "sottocommessa modificata"));
        riassegna_righe("tipologia", vecchio_tipologia_testata, tabella->testo("tipologia"));
    }
    livello.conferma(QString());
}

void TGESMOV::riassegna_righe(const char* campo, const QString& vecchio, const QString& nuovo)
{
    if (!tabella_righe->Active())
        return;
    const QString nome = QLatin1String(campo);
    QList<int> righe;
    {
        const controlli_sospesi sospesi(tabella_righe);
        for (tabella_righe->First(); !tabella_righe->Eof(); tabella_righe->Next())
            if (tabella_righe->FieldByName(nome)->AsString() == vecchio)
                righe << tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger();
    }
    const int progressivo = int(tabella->numero("progressivo"));
    for (int riga : righe) {
        if (!tabella_righe->Locate(chiave_righe, QVariantList{progressivo, riga}, {}))
            continue;
        tabella_righe->Edit();
        tabella_righe->FieldByName(nome)->set_AsString(nuovo);
        // Only the job changes: the row hooks, whose old values are another
        // row's, must not re-align its satellites.
        no_eventi_post_righe = true;
        tabella_righe->Post();
    }
}

void TGESMOV::aggiorna_archivi_collegati()
{
    if (!tabella_righe->Active())
        return;
    {
        const controlli_sospesi sospesi(tabella_righe);
        for (tabella_righe->First(); !tabella_righe->Eof(); tabella_righe->Next())
            aggiorna_archivi_collegati_righe();
    }
    tabella_righe->First();
}

// The row's job movements take the header's dates, document and
// counterpart; its lot movements the date and counterpart; its location
// movements the date.
void TGESMOV::aggiorna_archivi_collegati_righe()
{
    const int progressivo = tabella_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    const int riga = tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger();
    const QVariant registrazione = gesmov_data_o_nulla(tabella->data("data_registrazione"));
    const QString origine = QStringLiteral(
        " where documento_origine = :documento_origine and doc_progressivo_origine = :doc_progressivo_origine and "
        "doc_riga_origine = :doc_riga_origine");
    gesmov_aggiorna_satellite(QStringLiteral("update cmm set data_registrazione = :data_registrazione, data_documento "
                                             "= :data_documento, serie_documento = :serie_documento, numero_documento "
                                             "= :numero_documento, cfg_tipo = :cfg_tipo, cfg_codice = :cfg_codice") +
                                  origine,
                              {{"data_registrazione", registrazione},
                               {"data_documento", gesmov_data_o_nulla(tabella->data("data_documento"))},
                               {"serie_documento", tabella->testo("serie_documento")},
                               {"numero_documento", tabella->numero("numero_documento")},
                               {"cfg_tipo", tabella->testo("cfg_tipo")},
                               {"cfg_codice", tabella->testo("cfg_codice")}},
                              progressivo, riga);
    gesmov_aggiorna_satellite(QStringLiteral("update ltm set data_registrazione = :data_registrazione, cfg_tipo = "
                                             ":cfg_tipo, cfg_codice = :cfg_codice") +
                                  origine,
                              {{"data_registrazione", registrazione},
                               {"cfg_tipo", tabella->testo("cfg_tipo")},
                               {"cfg_codice", tabella->testo("cfg_codice")}},
                              progressivo, riga);
    gesmov_aggiorna_satellite(QStringLiteral("update ubm set data_registrazione = :data_registrazione") + origine,
                              {{"data_registrazione", registrazione}}, progressivo, riga);
}

// ---------------------------------------------------------------------------
// The origin document

void TGESMOV::v_gestione_collegatoClick(QObject*) { gestione_documento_origine(); }

void TGESMOV::gestione_documento_origine()
{
    const QString origine = tabella->testo("documento_origine");
    const int numero_origine = int(tabella->numero("doc_progressivo_origine"));
    const TField* riga = tabella_righe->Active() && !tabella_righe->IsEmpty()
        ? tabella_righe->FindField(QStringLiteral("doc_riga_origine"))
        : nullptr;
    ARC->passaggio.parametri_tra_programmi[29] = riga ? riga->AsInteger() : 0;
    if (origine == origine_movimenti_magazzino) {
        mostra_messaggio(0,
                         QStringLiteral("il documento deriva dal movimento di magazzino: ") +
                             QString::number(numero_origine) +
                             QStringLiteral("\rmoficarlo direttamente da questo programma"));
        return;
    }
    if (origine.left(15) == QStringLiteral("vendita negozio")) {
        mostra_messaggio(0,
                         QStringLiteral("il documento deriva da una vendita negozio e non è possibile eseguire la "
                                        "sua gestione diretta"));
        return;
    }
    const QString programma_documento = programma_origine(origine);
    if (!programma_documento.isEmpty())
        ARC->esegui_programma(programma_documento, numero_origine, false);
}
