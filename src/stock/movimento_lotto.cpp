/*
 * Inserts lot movements into `ltm` and later raises their quantity. The insert is split into its
 * text and the binding of its parameters, so a caller can prepare the statement once and bind it
 * for many movements, while scrivi_movimento_lotto() does both for a single one. Each row carries
 * its quantity twice, as a plain figure and as an entered or issued one chosen by `esistenza`, and
 * the insert and the update both keep these in agreement.
 */
#include "movimento_lotto.h"

#include "DMARC.h"
#include "TParams.h"
#include "connessione_posting.h"
#include "movimento_analitico.h"
#include "query_vx.h"

namespace {

// With quantity 5, "incrementa" gives 5 entered and 0 issued, and "decrementa" the reverse. Any
// other text, such as "approntato", gives 0 on both sides, leaving only `quantita` filled.
double entrate_lotto(const QString& esistenza, double quantita)
{
    return esistenza == QLatin1String("incrementa") ? quantita : 0;
}

double uscite_lotto(const QString& esistenza, double quantita)
{
    return esistenza == QLatin1String("decrementa") ? quantita : 0;
}

} // namespace

QString inserimento_movimento_lotto()
{
    return QStringLiteral(
        "insert into ltm (progressivo, art_codice, lotto, tma_codice, data_registrazione, esistenza, "
        "documento_origine, doc_progressivo_origine, doc_riga_origine, descrizione, quantita, quantita_uscite, "
        "quantita_entrate, cfg_tipo, cfg_codice, data_documento, serie_documento, numero_documento) values "
        "(:progressivo, :art_codice, :lotto, :tma_codice, :data_registrazione, :esistenza, :documento_origine, "
        ":doc_progressivo_origine, :doc_riga_origine, :descrizione, :quantita, :quantita_uscite, :quantita_entrate, "
        ":cfg_tipo, :cfg_codice, :data_documento, :serie_documento, :numero_documento)");
}

// Binds but does not execute: the caller runs ExecSQL afterwards. The statement must have the
// parameter names of inserimento_movimento_lotto(), and each call uses up a new number, so it is
// to be called once per row inserted.
int lega_movimento_lotto(TMyQuery& q, const movimento_lotto& m)
{
    const auto p = [&q](const char* nome) { return q.ParamByName(QLatin1String(nome)); };
    // The counter is asked through the statement's own connection, so the number and the row that
    // uses it go the same way.
    const int progressivo = ARC->prossimo_progressivo(q.Connection(), QStringLiteral("LTM_PROGRESSIVO"));
    p("progressivo")->set_AsInteger(progressivo);
    p("art_codice")->set_AsString(m.art_codice);
    p("lotto")->set_AsString(m.lotto);
    p("tma_codice")->set_AsString(m.tma_codice);
    p("data_registrazione")->set_Value(data_o_null(m.data_registrazione));
    p("esistenza")->set_AsString(m.esistenza);
    p("documento_origine")->set_AsString(m.documento_origine);
    p("doc_progressivo_origine")->set_AsInteger(m.doc_progressivo_origine);
    p("doc_riga_origine")->set_AsInteger(m.doc_riga_origine);
    p("descrizione")->set_AsString(m.descrizione.left(80));
    p("quantita")->set_AsFloat(m.quantita);
    p("quantita_uscite")->set_AsFloat(uscite_lotto(m.esistenza, m.quantita));
    p("quantita_entrate")->set_AsFloat(entrate_lotto(m.esistenza, m.quantita));
    p("cfg_tipo")->set_AsString(m.cfg_tipo);
    p("cfg_codice")->set_AsString(m.cfg_codice);
    p("data_documento")->set_Value(data_o_null(m.data_documento));
    p("serie_documento")->set_AsString(m.serie_documento);
    p("numero_documento")->set_AsFloat(m.numero_documento);
    return progressivo;
}

int scrivi_movimento_lotto(const movimento_lotto& m, TMyConnection* connessione)
{
    const auto q = db::query(connessione_posting(connessione), inserimento_movimento_lotto());
    // The key is kept from the binding step because that is where it is drawn; the caller needs it
    // for a later aggiungi_quantita_lotto().
    const int progressivo = lega_movimento_lotto(*q, m);
    q->ExecSQL();
    return progressivo;
}

// MySQL evaluates the assignments from left to right, so both case expressions read the already
// increased `quantita`; it must stay first. An "incrementa" movement of 5 raised by 2 ends with 7,
// 7 entered and 0 issued.
void aggiungi_quantita_lotto(int progressivo, double quantita)
{
    // The entered and issued quantities follow, as at the insert.
    const auto q = db::query(
        ARC->arcdit,
        QStringLiteral("update ltm set quantita = quantita + :quantita, quantita_entrate = case when "
                       "esistenza = 'incrementa' then quantita else 0 end, quantita_uscite = case when "
                       "esistenza = 'decrementa' then quantita else 0 end where progressivo = "
                       ":progressivo"));
    q->esegui({{"quantita", quantita}, {"progressivo", progressivo}});
}
