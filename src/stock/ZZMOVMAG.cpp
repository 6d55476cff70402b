/*
 * Writes a stock movement in two steps: crea_mmt inserts the header from the public movmag_
 * fields, then crea_mmr inserts one row per call and, when asked, its job and lot movements. The
 * caller fills the fields before each call, and they keep their values between calls. The header
 * values last written, or those read from another header that a row joins, are kept apart and feed
 * the postings, so a header field changed after crea_mmt does not reach them. The statements held
 * as members are created once in the constructor and bound again at each use.
 */
#include "ZZMOVMAG.h"

#include <cmath>
#include <optional>

#include "DMARC.h"
#include "DateEpoch.h"
#include "TField.h"
#include "TParams.h"
#include "ZZLIBRERIE_analitica.h"
#include "ZZLIBRERIE_lotti.h"
#include "campo_sessione.h"
#include "transazione.h"
#include "movimento_lotto.h"
#include "query_vx.h"

namespace {

// The ltm query in the constructor spells this same text out in its where clause; the two must
// stay equal, or copia_lotti no longer finds the lots of movements written here.
const QString origine_movimenti = QStringLiteral("movimenti magazzino");

// NaN is unequal even to itself, so it needs isnan; it becomes 0 before it is bound or added up.
double numero_o_zero(double v) { return std::isnan(v) ? 0 : v; }

// 1899-12-30 is a valid QDate, so isValid would let it through to the column. The null returned
// carries the date type, so the parameter is still bound as a date.
QVariant data_documento_o_null(const QDate& data)
{
    if (vcl::is_zero_date(data))
        return QVariant(QMetaType(QMetaType::QDate));
    return data;
}

// Here only an invalid date becomes null; day 0 would be written as it stands.
QVariant data_o_null_movmag(const QDate& data)
{
    return data.isValid() ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate));
}

// Goes in step with lega_testata, which sets each of these parameters: a column added here needs
// its line there.
QString testo_mmt()
{
    return QStringLiteral(
        "insert into mmt (progressivo, tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato, "
        "data_registrazione, numero_documento, serie_documento, data_documento, cfg_tipo, cfg_codice, ese_codice, "
        "tva_codice, cambio, tipo_documento, documento_origine, doc_progressivo_origine, progressivo_collegato, "
        "descrizione, opt_progressivo, olt_progressivo, progressivo_collegato_dsb, doc_riga_origine, "
        "doc_riga_dettaglio_origine, doc_riga_dettaglio_ult_origine, cms_codice, tipologia, esportato_negozio) "
        "values (:progressivo, :tmo_codice, :tma_codice, :tmo_codice_collegato, :tma_codice_collegato, "
        ":data_registrazione, :numero_documento, :serie_documento, :data_documento, :cfg_tipo, :cfg_codice, "
        ":ese_codice, :tva_codice, :cambio, :tipo_documento, :documento_origine, :doc_progressivo_origine, "
        ":progressivo_collegato, :descrizione, :opt_progressivo, :olt_progressivo, :progressivo_collegato_dsb, "
        ":doc_riga_origine, :doc_riga_dettaglio_origine, :doc_riga_dettaglio_ult_origine, :cms_codice, "
        ":tipologia, :esportato_negozio)");
}

// Goes in step with lega_riga in the same way.
QString testo_mmr()
{
    return QStringLiteral(
        "insert into mmr (progressivo, riga, art_codice, quantita, prezzo, importo, importo_euro, importo_spese, "
        "importo_spese_euro, importo_sconto, quantita_entrate, quantita_uscite, tsm_codice, tipo_movimento, "
        "tsm_codice_art, opt_tipo_articolo, olt_tipo_articolo, punto_vendita, tma_codice, descrizione, "
        "doc_riga_origine, cms_codice, tipologia, id_origine) values (:progressivo, :riga, :art_codice, :quantita, "
        ":prezzo, :importo, :importo_euro, :importo_spese, :importo_spese_euro, :importo_sconto, "
        ":quantita_entrate, :quantita_uscite, :tsm_codice, :tipo_movimento, :tsm_codice_art, :opt_tipo_articolo, "
        ":olt_tipo_articolo, :punto_vendita, :tma_codice, :descrizione, :doc_riga_origine, :cms_codice, "
        ":tipologia, :id_origine)");
}

TParam* parametro(TMyQuery_vx& q, const char* nome) { return q.ParamByName(QLatin1String(nome)); }

} // namespace

// The connection is kept as a bare pointer and not owned, so it has to outlive the writer.
TMOVMAG::TMOVMAG(TMyConnection* arcdit, const QString& codice_ditta)
    : movmag_codice_ditta(codice_ditta.isEmpty() ? ARC->sessione.ditta_attiva : codice_ditta), connessione_(arcdit)
{
    mmt = db::query(arcdit, testo_mmt());
    // Widened from the movement type alone: a row for another header posts
    // with that header's values; locked, so that its next row number is ours.
    mmt_mmr = db::query(arcdit,
                        QStringLiteral("select tmo_codice, data_registrazione, numero_documento, serie_documento, "
                                       "data_documento, cfg_tipo, cfg_codice, cms_codice, tipologia from mmt "
                                       "where progressivo = :progressivo for update"));
    mmr = db::query(arcdit, testo_mmr());
    tmo = db::query(arcdit,
                    QStringLiteral("select descrizione, esistenza, commesse, lotti, "
                                   "tipo_movimento_commesse from tmo where codice = :codice"));
    // With the lot rules, which the lot posting then need not read again.
    art = db::query(arcdit,
                    QStringLiteral("select tipo_articolo, lotti, scarico_lotti_automatico, "
                                   "conferma_lotto_automatico from art where codice = :codice"));
    ltm = db::query(arcdit,
                    QStringLiteral("select * from ltm where documento_origine = 'movimenti magazzino' "
                                   "and doc_progressivo_origine = :progressivo and doc_riga_origine = "
                                   ":riga order by progressivo"));
    // On the writer's connection too, so that a copy is part of the caller's
    // transaction.
    ltm_insert = db::query(arcdit, inserimento_movimento_lotto());
}

// Defined here, where the query class is complete: the header only declares it, and the unique_ptr
// members need the full type to delete it.
TMOVMAG::~TMOVMAG() = default;

// The number is drawn from the company's counter before lega_testata binds it. It replaces
// movmag_progressivo_mmt, so rows with movmag_progressivo 0 go to this header from now on.
void TMOVMAG::crea_mmt()
{
    mmt->Close();
    movmag_progressivo_mmt = ARC->prossimo_progressivo(connessione_, QStringLiteral("mmt_progressivo"),
                                                       movmag_codice_ditta);
    lega_testata();
    mmt->ExecSQL();
    // Filled by position: the order must follow the members of testata, with the registration date
    // before the document date.
    ultima_ = {movmag_tmo_codice,       movmag_data_registrazione, movmag_data_documento,
               movmag_numero_documento, movmag_serie_documento,    movmag_cfg_tipo,
               movmag_cfg_codice,       movmag_cms_codice,         movmag_tipologia};
    // crea_mmr increments before use, so the first automatic row of the new header is 1.
    movmag_riga_mmr = 0;
    // Read again for every header.
    tmo->Close();
    // Without the Close, apri_tmo would keep the settings already open when the causal is the
    // same.
    apri_tmo();
}

// Sets all the parameters at each call, so that nothing of an earlier header stays in the reused
// statement.
void TMOVMAG::lega_testata()
{
    TMyQuery_vx& q = *mmt;
    parametro(q, "progressivo")->set_AsInteger(movmag_progressivo_mmt);
    parametro(q, "tmo_codice")->set_AsString(movmag_tmo_codice);
    parametro(q, "tma_codice")->set_AsString(movmag_tma_codice);
    parametro(q, "tmo_codice_collegato")->set_AsString(movmag_tmo_codice_collegato);
    parametro(q, "tma_codice_collegato")->set_AsString(movmag_tma_codice_collegato);
    parametro(q, "data_registrazione")->set_Value(data_o_null_movmag(movmag_data_registrazione));
    parametro(q, "numero_documento")->set_AsFloat(numero_o_zero(movmag_numero_documento));
    parametro(q, "serie_documento")->set_AsString(movmag_serie_documento);
    parametro(q, "data_documento")->set_Value(data_documento_o_null(movmag_data_documento));
    parametro(q, "cfg_tipo")->set_AsString(movmag_cfg_tipo);
    parametro(q, "cfg_codice")->set_AsString(movmag_cfg_codice);
    parametro(q, "ese_codice")->set_AsString(movmag_ese_codice);
    parametro(q, "tva_codice")->set_AsString(movmag_tva_codice);
    parametro(q, "cambio")->set_AsFloat(numero_o_zero(movmag_cambio));
    parametro(q, "tipo_documento")->set_AsString(movmag_tipo_documento);
    parametro(q, "documento_origine")->set_AsString(movmag_documento_origine);
    parametro(q, "doc_progressivo_origine")->set_AsInteger(movmag_doc_progressivo_origine);
    parametro(q, "progressivo_collegato")->set_AsInteger(movmag_progressivo_collegato);
    parametro(q, "descrizione")->set_AsString(movmag_descrizione);
    parametro(q, "opt_progressivo")->set_AsInteger(movmag_opt_progressivo);
    parametro(q, "olt_progressivo")->set_AsInteger(movmag_olt_progressivo);
    parametro(q, "progressivo_collegato_dsb")->set_AsInteger(movmag_progressivo_collegato_dsb);
    parametro(q, "doc_riga_origine")->set_AsInteger(movmag_doc_riga_origine);
    parametro(q, "doc_riga_dettaglio_origine")->set_AsInteger(movmag_doc_riga_dettaglio_origine);
    parametro(q, "doc_riga_dettaglio_ult_origine")->set_AsInteger(movmag_doc_riga_dettaglio_ult_origine);
    parametro(q, "cms_codice")->set_AsString(movmag_cms_codice);
    parametro(q, "tipologia")->set_AsString(movmag_tipologia);
    // Whatever is not "si", the empty default included, is stored as "no".
    parametro(q, "esportato_negozio")
        ->set_AsString(movmag_esportato_negozio == QLatin1String("si") ? QStringLiteral("si") : QStringLiteral("no"));
}

void TMOVMAG::apri_tmo()
{
    // A causal's settings are read once for a run of rows of that causal.
    if (tmo->Active() && parametro(*tmo, "codice")->AsString() == movmag_tmo_codice)
        return;
    tmo->Close();
    parametro(*tmo, "codice")->set_AsString(movmag_tmo_codice);
    tmo->Open();
}

// An unknown article counts as not fiscal. The result is left open on purpose: lotti_mmr reads the
// lot rules from it later in the same crea_mmr call.
bool TMOVMAG::riga_fiscale()
{
    art->Close();
    parametro(*art, "codice")->set_AsString(movmag_art_codice);
    art->Open();
    return !art->IsEmpty() && art->Fields(0)->AsString() == QLatin1String("fiscale");
}

// The select locks the header, and the lock lasts as long as the transaction, which is why
// crea_mmr opens its level before calling this.
void TMOVMAG::leggi_testata_destinazione(int progressivo)
{
    mmt_mmr->Close();
    parametro(*mmt_mmr, "progressivo")->set_AsInteger(progressivo);
    mmt_mmr->Open();
    // With no such header the postings get empty values, and the causal set by the caller stays in
    // force.
    if (mmt_mmr->IsEmpty()) {
        destinazione_ = {};
        return;
    }
    // By position again, in the order of testata's members and not in that of the select.
    destinazione_ = {
        mmt_mmr->testo("tmo_codice"),        mmt_mmr->data("data_registrazione"), mmt_mmr->data("data_documento"),
        mmt_mmr->numero("numero_documento"), mmt_mmr->testo("serie_documento"),   mmt_mmr->testo("cfg_tipo"),
        mmt_mmr->testo("cfg_codice"),        mmt_mmr->testo("cms_codice"),        mmt_mmr->testo("tipologia")};
    // The row must take effect with the causal of the header it joins. The public field stays
    // changed after the call, so a caller going back to its own header must set it again.
    movmag_tmo_codice = destinazione_.tmo_codice;
}

// Read while the header row is locked: another writer adding to the same
// header waits for our row before it reads. A locking read, so that it sees
// the rows committed meanwhile and not the transaction's first snapshot.
int TMOVMAG::prossima_riga_destinazione(int progressivo)
{
    const auto q = db::query(connessione_,
                             QStringLiteral("select coalesce(max(riga), 0) from mmr where progressivo = "
                                            ":progressivo for update"));
    // A header without rows has a null maximum, turned into 0, and its first row is 1; with rows
    // up to 7 the next is 8.
    q->apri({{"progressivo", progressivo}});
    return q->Fields(0)->AsInteger() + 1;
}

// Needs tmo open on the row's causal. Quantity, amount and expenses come from r, where NaN is
// already 0; the other values come from the public fields.
void TMOVMAG::lega_riga(const riga& r)
{
    TMyQuery_vx& q = *mmr;
    parametro(q, "progressivo")->set_AsInteger(r.progressivo);
    parametro(q, "riga")->set_AsInteger(r.riga);
    parametro(q, "art_codice")->set_AsString(movmag_art_codice);
    parametro(q, "quantita")->set_AsFloat(r.quantita);
    parametro(q, "prezzo")->set_AsFloat(numero_o_zero(movmag_prezzo));
    parametro(q, "importo")->set_AsFloat(r.importo);
    parametro(q, "importo_euro")->set_AsFloat(numero_o_zero(movmag_importo_euro));
    parametro(q, "importo_spese")->set_AsFloat(r.importo_spese);
    parametro(q, "importo_spese_euro")->set_AsFloat(numero_o_zero(movmag_importo_spese_euro));
    parametro(q, "importo_sconto")->set_AsFloat(numero_o_zero(movmag_importo_sconto));
    // The causal's effect decides the side: for 5 pieces "incrementa" gives 5 in and 0 out,
    // "decrementa" 0 in and 5 out, and another value 0 on both, while quantita is 5 in each case.
    const QString esistenza = tmo->testo("esistenza");
    parametro(q, "quantita_entrate")->set_AsFloat(esistenza == QLatin1String("incrementa") ? r.quantita : 0);
    parametro(q, "quantita_uscite")->set_AsFloat(esistenza == QLatin1String("decrementa") ? r.quantita : 0);
    parametro(q, "tsm_codice")->set_AsString(movmag_tsm_codice);
    parametro(q, "tipo_movimento")->set_AsString(movmag_tipo_movimento);
    parametro(q, "tsm_codice_art")->set_AsString(movmag_tsm_codice_art);
    parametro(q, "opt_tipo_articolo")->set_AsString(movmag_opt_tipo_articolo);
    parametro(q, "olt_tipo_articolo")->set_AsString(movmag_olt_tipo_articolo);
    parametro(q, "punto_vendita")->set_AsString(movmag_punto_vendita);
    // Deposit, description, job and typology of the row have fields of their own and are not
    // filled from the header's when empty.
    parametro(q, "tma_codice")->set_AsString(movmag_tma_codice_mmr);
    parametro(q, "descrizione")->set_AsString(movmag_descrizione_mmr);
    parametro(q, "doc_riga_origine")->set_AsInteger(movmag_mmr_doc_riga_origine);
    parametro(q, "cms_codice")->set_AsString(movmag_cms_codice_righe);
    parametro(q, "tipologia")->set_AsString(movmag_tipologia_righe);
    parametro(q, "id_origine")->set_AsInteger(movmag_id_origine_riga);
}

// An article that is not fiscal, or not found, writes neither row nor postings, and riga_scritta
// still gives the row written before.
void TMOVMAG::crea_mmr(bool esegui_commesse_lotti, int progressivo_lotti)
{
    mmr->Close();
    if (!riga_fiscale())
        return;
    riga r;
    r.quantita = numero_o_zero(movmag_quantita);
    r.importo = numero_o_zero(movmag_importo);
    r.importo_spese = numero_o_zero(movmag_importo_spese);
    // With the last header at 120, a movmag_progressivo of 0 or 120 means our own header; 95 means
    // another one, which is locked and read first.
    const bool altra_testata = movmag_progressivo != 0 && movmag_progressivo != movmag_progressivo_mmt;
    r.progressivo = movmag_progressivo != 0 ? movmag_progressivo : movmag_progressivo_mmt;
    {
        // The header's lock and the new row in one level: the row number
        // stays ours up to the end of the caller's transaction.
        std::optional<transazione> livello;
        // A row of our own header is numbered from the counter in memory, so it needs no lock and
        // no level.
        if (altra_testata) {
            livello.emplace(connessione_);
            leggi_testata_destinazione(r.progressivo);
        }
        // A number set by the caller wins and leaves the counter alone: with the counter at 3, a
        // row forced to 10 is followed by an automatic row 4.
        if (movmag_riga != 0)
            r.riga = movmag_riga;
        else if (altra_testata)
            r.riga = prossima_riga_destinazione(r.progressivo);
        else
            r.riga = ++movmag_riga_mmr;
        // Has to come after leggi_testata_destinazione, which may have replaced the causal, and
        // before lega_riga, which reads the causal's effect.
        apri_tmo();
        lega_riga(r);
        mmr->ExecSQL();
        if (livello)
            livello->conferma(QStringLiteral("riga del movimento di magazzino non scritta"));
    }
    // Set before the return below, so that the number is known also when no postings are asked
    // for.
    riga_scritta_ = r.riga;
    if (!esegui_commesse_lotti)
        return;
    // destinazione_ is filled only when the row joins another header; in the other case it may
    // still hold the header of an earlier row.
    const testata& t = altra_testata ? destinazione_ : ultima_;
    commessa_mmr(r, t);
    lotti_mmr(r, t, progressivo_lotti);
}

// The job and typology posted are the header's, not the row's own movmag_cms_codice_righe and
// movmag_tipologia_righe.
void TMOVMAG::commessa_mmr(const riga& r, const testata& t)
{
    if (tmo->testo("commesse") != QLatin1String("si"))
        return;
    dati_movimento_commessa d;
    d.connessione = connessione_;
    tipo_segno_commessa(tmo->testo("esistenza"), tmo->testo("tipo_movimento_commesse"), d);
    d.importo = importo_commessa(r.importo, r.importo_spese);
    // The code goes along only with a type; a header without cfg_tipo leaves both at their
    // defaults.
    if (!t.cfg_tipo.isEmpty()) {
        d.cfg_tipo = t.cfg_tipo;
        d.cfg_codice = t.cfg_codice;
    }
    // Row 3 of header 120 gives "movimenti magazzino", 120, 3, 0.
    d.origine = QVariantList{origine_movimenti, r.progressivo, r.riga, 0};
    d.quantita = r.quantita;
    d.tipologia = t.tipologia;
    d.cms_codice = t.cms_codice;
    d.numero_documento = t.numero_documento;
    d.data_documento = t.data_documento;
    d.data_registrazione = t.data_registrazione;
    d.descrizione = tmo->testo("descrizione");
    d.art_codice = movmag_art_codice;
    crea_movimento_commessa(d);
}

void TMOVMAG::lotti_mmr(const riga& r, const testata& t, int progressivo_lotti)
{
    // Article and causal must both be under lots. The columns of art are read by position: 1 is
    // lotti, 2 scarico_lotti_automatico, 3 conferma_lotto_automatico, so the order of its select
    // matters.
    if (art->Fields(1)->AsString() != QLatin1String("si") || tmo->testo("lotti") != QLatin1String("si"))
        return;
    // Copying takes the place of the ordinary lot posting; a row never gets both.
    if (progressivo_lotti != 0) {
        copia_lotti(r, t, progressivo_lotti);
        return;
    }
    dati_movimenti_lotti d;
    d.connessione = connessione_;
    d.origine = QVariantList{origine_movimenti, r.progressivo, r.riga, 0};
    d.quantita = r.quantita;
    d.descrizione = tmo->testo("descrizione");
    d.data_documento = t.data_documento;
    d.data_registrazione = t.data_registrazione;
    d.numero_documento = t.numero_documento;
    d.esistenza = tmo->testo("esistenza");
    d.tmo_codice = t.tmo_codice;
    d.tma_codice = movmag_tma_codice_mmr;
    d.art_codice = movmag_art_codice;
    d.riga_nuova = true;
    // Goes with the two rules set just below, taken from the article still open since
    // riga_fiscale.
    d.regole_lette = true;
    d.scarico_lotti_automatico = art->Fields(2)->AsString();
    d.conferma_lotto_automatico = art->Fields(3)->AsString() == QLatin1String("si");
    crea_movimenti_lotti(d);
}

// The source row is looked up by the new row's number, so the two movements must number their rows
// alike: new row 3 takes the lots of row 3. When that row has no lots, nothing is written.
void TMOVMAG::copia_lotti(const riga& r, const testata& t, int progressivo_lotti)
{
    ltm->Close();
    parametro(*ltm, "progressivo")->set_AsInteger(progressivo_lotti);
    parametro(*ltm, "riga")->set_AsInteger(r.riga);
    ltm->Open();
    // What the copies have in common is set once; the loop changes only lot and quantity.
    movimento_lotto m;
    m.art_codice = movmag_art_codice;
    m.tma_codice = movmag_tma_codice_mmr;
    m.data_registrazione = t.data_registrazione;
    m.data_documento = t.data_documento;
    m.serie_documento = t.serie_documento;
    m.numero_documento = t.numero_documento;
    // The effect is that of the new row's causal, not of the source, so lots loaded by one
    // movement can be copied as unloaded by another.
    m.esistenza = tmo->testo("esistenza");
    m.descrizione = tmo->testo("descrizione");
    m.documento_origine = origine_movimenti;
    m.doc_progressivo_origine = r.progressivo;
    m.doc_riga_origine = r.riga;
    // Each lot's quantity is copied as it stands; the new row's quantity is not consulted.
    for (ltm->First(); !ltm->Eof(); ltm->Next()) {
        m.lotto = ltm->FieldByName(QStringLiteral("lotto"))->AsString();
        m.quantita = ltm->FieldByName(QStringLiteral("quantita"))->AsFloat();
        lega_movimento_lotto(*ltm_insert, m);
        ltm_insert->ExecSQL();
    }
}
