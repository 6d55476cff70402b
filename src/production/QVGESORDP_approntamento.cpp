// The reservation of the order's component rows: the row's stock, or the
// batches the batch service allocates for it, held as its prepared
// quantity; one row or every row.
#include "QVGESORDP.h"

#include "DMARC.h"
#include "TField.h"
#include "ZZLIBRERIE_lotti.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

void TGESORDP::approntamento_riga()
{
    if (!tabella_righe->Active() || tabella_righe->IsEmpty())
        return;
    const auto riga = [this](const char* nome) { return tabella_righe->FieldByName(QLatin1String(nome)); };
    const int progressivo = riga("progressivo")->AsInteger();
    const int numero_riga = riga("riga")->AsInteger();
    const QString articolo = riga("art_codice")->AsString();
    const double da_approntare = riga("quantita")->AsFloat() - riga("quantita_evasa")->AsFloat();
    double approntata = da_approntare;
    // The rows' query carries the article's batch flag.
    if (riga("lotti")->AsString() == TFORMBASE::si) {
        dati_movimenti_lotti d;
        d.origine = QVariantList{QStringLiteral("ordine produzione"), progressivo, numero_riga, 0};
        d.quantita = da_approntare;
        d.descrizione = QStringLiteral("APPRONTATO");
        d.data_documento = d.data_registrazione = tabella->FieldByName(QStringLiteral("data_documento"))->AsDate();
        d.esistenza = QStringLiteral("approntato");
        d.tma_codice = riga("tma_codice")->AsString();
        d.art_codice = articolo;
        d.numero_documento = numero("numero_documento");
        crea_movimenti_lotti(d);
        // What the batches hold, which may fall short of the row.
        const auto ltm = db::query(ARC->arcdit,
                                   QStringLiteral("select coalesce(sum(quantita), 0) from ltm "
                                                  "where documento_origine = 'ordine produzione' "
                                                  "and doc_progressivo_origine = :progressivo and "
                                                  "doc_riga_origine = :riga"));
        ltm->apri({{"progressivo", progressivo}, {"riga", numero_riga}});
        approntata = ltm->Fields(0)->AsFloat();
    }
    ARC->arcdit->ExecSQL(QStringLiteral("update opr set quantita_approntata = :approntata where progressivo = "
                                        ":progressivo and riga = :riga"),
                         {{"approntata", approntata}, {"progressivo", progressivo}, {"riga", numero_riga}});
    tabella_righe->RefreshRecord();
}

void TGESORDP::approntamento_righe_esplose()
{
    // The explosion reserves stock by quantity; a batch-managed row needs
    // its batches too, or its prepared quantity would hold none.
    if (impostazione_ditta(QStringLiteral("assegnazione_produzione")) != TFORMBASE::si || !tabella_righe->Active())
        return;
    for (tabella_righe->First(); !tabella_righe->Eof(); tabella_righe->Next())
        if (tabella_righe->FieldByName(QStringLiteral("lotti"))->AsString() == TFORMBASE::si)
            approntamento_riga();
}

void TGESORDP::v_lottiClick(QObject*) { approntamento_riga(); }

void TGESORDP::v_lotti_globaliClick(QObject*)
{
    for (tabella_righe->First(); !tabella_righe->Eof(); tabella_righe->Next())
        approntamento_riga();
    tabella_righe->First();
    mostra_messaggio(100,
                     QStringLiteral("approntamento eseguito\r\n\r\nl'eventuale storno dell'approntamento\r\nva "
                                    "eseguito con il programma ASSAPPOP\r\nsettando a 0 (zero) la quantità "
                                    "approntata"));
}
