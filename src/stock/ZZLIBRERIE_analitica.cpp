/*
 * Posts the analytic side of a document row as cost centre movements and as job movements. For
 * cost centres the data are completed first, then one way is taken: a split by rules, the given
 * centre, or the screen where the user decides. A job movement is inserted directly when job and
 * sub-job are known, otherwise its screen is opened. Direct inserts go through the connection that
 * `connessione_posting` gives for the caller's one, and each draws its number just before it is
 * written. The initialisation installs the cost centre posting as a hook, and the finalisation
 * empties it.
 */
#include "ZZLIBRERIE_analitica.h"

#include <vector>

#include "DMARC.h"
#include "QVCARCEMINH.h"
#include "QVCARCMMINH.h"
#include "TField.h"
#include "TParams.h"
#include "campo_sessione.h"
#include "dettaglio_riga.h"
#include "connessione_posting.h"
#include "mostra_messaggio.h"
#include "movimento_analitico.h"
#include "query_vx.h"

namespace {

// One share of a split; `percentuale` is out of 100, and an empty `tvc_codice` means that the rule
// gives none.
struct quota_centro {
    QString cen_codice;
    QString tvc_codice;
    double percentuale = 0;
};

// The rows of a rule query with its one code bound.
std::vector<quota_centro> quote(TMyConnection* connessione, const QString& sql, const QString& codice)
{
    // The rules are read through the same posting connection that later writes the movements.
    const auto q = db::query(connessione_posting(connessione), sql);
    q->apri({{"codice", codice}});
    std::vector<quota_centro> righe;
    for (q->First(); !q->Eof(); q->Next())
        righe.push_back({q->FieldByName(QStringLiteral("cen_codice"))->AsString(),
                         q->FieldByName(QStringLiteral("tvc_codice"))->AsString(),
                         q->FieldByName(QStringLiteral("percentuale"))->AsFloat()});
    return righe;
}

// The first column of the first row as text, and an empty string when the query finds nothing, so
// callers cannot tell a missing record from an empty field.
QString primo_testo(TMyConnection* connessione, const QString& sql, const QString& codice)
{
    const auto q = db::query(connessione_posting(connessione), sql);
    q->apri({{"codice", codice}});
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// The article's rules, else the account's, when the account splits by rule.
std::vector<quota_centro> distribuzione_automatica(const dati_registrazione_analitica& d)
{
    // Any value other than "si", a missing account included, means no automatic split; the empty
    // result sends the caller on to the other ways.
    if (primo_testo(d.connessione, QStringLiteral("select analitica_automatica from gen where codice = :codice"),
                    d.gen_codice) != QLatin1String("si"))
        return {};
    std::vector<quota_centro> righe;
    // The article's rules carry no `tvc_codice`, so the query supplies an empty column under that
    // name and both tables can be read by `quote`.
    if (!d.art_codice.isEmpty())
        righe = quote(d.connessione,
                      QStringLiteral("select cen_codice, '' tvc_codice, percentuale from cac where art_codice = "
                                     ":codice"),
                      d.art_codice);
    // Article and account rules are not mixed: one row for the article is enough to leave the
    // account's rules unread.
    if (righe.empty())
        righe = quote(d.connessione,
                      QStringLiteral("select cen_codice, tvc_codice, percentuale from cgc where gen_codice = "
                                     ":codice"),
                      d.gen_codice);
    return righe;
}

// Fills what the movements of one document row have in common; centre, `tvc_codice` and amounts
// are left to the caller, which must set them before `scrivi`.
movimento_analitico movimento_base(const dati_registrazione_analitica& d)
{
    movimento_analitico m;
    m.imposta_origine(d.origine);
    m.gen_codice = d.gen_codice;
    m.data_registrazione = d.data_registrazione;
    m.numero_documento = d.numero_documento;
    m.serie_documento = d.serie_documento;
    m.data_documento = d.data_documento;
    m.ese_codice = d.ese_codice;
    m.cfg_tipo = d.cfg_tipo;
    m.cfg_codice = d.cfg_codice;
    m.descrizione = d.descrizione;
    m.csp_codice = d.csp_codice;
    m.data_competenza = d.data_competenza;
    return m;
}

// Written with the next key; a movement without account is told at once and
// its archive program opened, so that the account is filled in by hand.
void scrivi(TMyConnection* documento, movimento_analitico m)
{
    TMyConnection* connessione = connessione_posting(documento);
    // The number is set on the by-value copy before the insert, because the archive program below
    // is opened on this same number. The row is already written when the message appears.
    m.progressivo = ARC->prossimo_progressivo(connessione, QStringLiteral("CEM_PROGRESSIVO"));
    inserisci_movimento_analitico(connessione, m);
    if (!m.gen_codice.isEmpty())
        return;
    mostra_messaggio(200, QStringLiteral("non è stato acquistito il sottoconto contabile\rinserirlo manualmente"));
    ARC->esegui_programma(QStringLiteral("GESCEM"), m.progressivo, true);
}

// Writes one movement for each share. With neither shares nor a given centre the loop has nothing
// to run on and no movement is written.
void registra_distribuzione(const dati_registrazione_analitica& d, std::vector<quota_centro> righe)
{
    const QString tvc_articolo = primo_testo(
        d.connessione, QStringLiteral("select tvc_codice from art where codice = :codice"), d.art_codice);
    // A given centre replaces the rules altogether and takes the whole amount, as a single share
    // of 100.
    if (!d.cen_codice.isEmpty())
        righe = {{d.cen_codice, QString(), 100}};
    for (const quota_centro& r : righe) {
        movimento_analitico m = movimento_base(d);
        m.cen_codice = r.cen_codice;
        // As multiplied: the shares are not rounded nor evened out.
        m.importo_dare = r.percentuale * d.importo_dare_valuta / 100;
        m.importo_avere = r.percentuale * d.importo_avere_valuta / 100;
        // The document carries its amounts twice: the `_valuta` ones go to the plain fields and
        // the others to the `_euro` fields. A share of 30 on 250 posts 75.
        m.importo_dare_euro = r.percentuale * d.importo_dare / 100;
        m.importo_avere_euro = r.percentuale * d.importo_avere / 100;
        // First choice is the article's code, then the one of the rule, last the one of the
        // document row.
        m.tvc_codice = !tvc_articolo.isEmpty() ? tvc_articolo : !r.tvc_codice.isEmpty() ? r.tvc_codice : d.tvc_codice;
        scrivi(d.connessione, m);
    }
}

// The whole amount on the one centre given. Unlike the split, this takes the row's `tvc_codice` as
// it is, without looking at the article's.
void registra_centro_dato(const dati_registrazione_analitica& d)
{
    movimento_analitico m = movimento_base(d);
    m.cen_codice = d.cen_codice;
    m.tvc_codice = d.tvc_codice;
    m.importo_dare = d.importo_dare_valuta;
    m.importo_avere = d.importo_avere_valuta;
    m.importo_dare_euro = d.importo_dare;
    m.importo_avere_euro = d.importo_avere;
    scrivi(d.connessione, m);
}

// Hands the row to the cost centre screen, which receives the total amounts in both forms and the
// exchange rate, with no centre proposed.
void apri_dialogo_centri(const dati_registrazione_analitica& d)
{
    apri_dettaglio_riga<TCARCEMINH>(d.origine, [&](TCARCEMINH& f) {
        f.data_registrazione = d.data_registrazione;
        f.gen_codice = d.gen_codice;
        f.art_codice = d.art_codice;
        f.cfg_tipo = d.cfg_tipo;
        f.cfg_codice = d.cfg_codice;
        f.descrizione = d.descrizione;
        f.numero_documento = d.numero_documento;
        f.serie_documento = d.serie_documento;
        f.data_documento = d.data_documento;
        f.importo_dare = d.importo_dare;
        f.importo_avere = d.importo_avere;
        f.importo_dare_valuta = d.importo_dare_valuta;
        f.importo_avere_valuta = d.importo_avere_valuta;
        f.cambio = d.cambio;
        f.esiste_documento_origine = d.esiste_documento_origine;
        f.ese_codice = d.ese_codice;
        f.data_competenza = d.data_competenza;
    });
}

void apri_dialogo_commesse(const dati_movimento_commessa& d)
{
    apri_dettaglio_riga<TCARCMMINH>(d.origine, [&](TCARCMMINH& f) {
        f.cfg_tipo = d.cfg_tipo;
        f.cfg_codice = d.cfg_codice;
        f.art_codice = d.art_codice;
        f.data_registrazione = d.data_registrazione;
        f.descrizione = d.descrizione;
        f.descrizione_passata = d.descrizione_passata;
        // Amount and quantity reach the screen with the sign already applied, the same values that
        // the direct insert would write; `segno` is passed next to them.
        f.importo = d.segno * d.importo;
        f.numero_documento = d.numero_documento;
        f.serie_documento = d.serie_documento;
        f.data_documento = d.data_documento;
        f.costo_ricavo = d.costo_ricavo;
        f.cms_codice = d.cms_codice;
        f.tipologia = d.tipologia;
        f.quantita = d.segno * d.quantita;
        f.segno = d.segno;
    });
}

} // namespace

void crea_movimenti_analitica(const dati_registrazione_analitica& dati)
{
    // A working copy, since the amounts may be completed below and the caller's data are const.
    dati_registrazione_analitica d = dati;
    // At an exchange rate of 1 the two forms of an amount coincide, so one left at zero is copied:
    // debit 100 with a currency debit of 0 becomes 100 in both. At any other rate a zero stays as
    // it is.
    if (d.cambio == 1) {
        if (d.importo_dare_valuta == 0)
            d.importo_dare_valuta = d.importo_dare;
        if (d.importo_avere_valuta == 0)
            d.importo_avere_valuta = d.importo_avere;
    }
    // A row whose source document already exists skips the automatic ways and goes to the screen,
    // unless `solo_automatica` stops it.
    if (!d.esiste_documento_origine) {
        // Returns even if `cen_codice` is empty: in that case nothing is written and no screen is
        // opened.
        if (d.centro_automatico) {
            registra_distribuzione(d, {});
            return;
        }
        // The rules decide whether the row is posted here, but a centre given in `cen_codice`
        // still takes the place of their shares inside `registra_distribuzione`.
        if (std::vector<quota_centro> righe = distribuzione_automatica(d); !righe.empty()) {
            registra_distribuzione(d, std::move(righe));
            return;
        }
    }
    // From here on the user may be asked, which a caller wanting automatic postings alone must not
    // trigger.
    if (d.solo_automatica)
        return;
    if (d.cen_codice.isEmpty() || d.esiste_documento_origine)
        apri_dialogo_centri(d);
    else
        registra_centro_dato(d);
}

// Detail row 0 stands for a movement tied to the document row as a whole.
void crea_movimento_commessa(const dati_movimento_commessa& dati) { inserisci_movimento_commessa(dati, 0); }

void tipo_segno_commessa(const QString& esistenza, const QString& tipo_movimento_commesse, dati_movimento_commessa& d)
{
    d.costo_ricavo = esistenza == QLatin1String("decrementa") ? QStringLiteral("ricavo") : QStringLiteral("costo");
    d.segno = 1;
    // For example "decrementa" gives "ricavo" with sign 1; if the causal's own kind is "costo",
    // the movement becomes a "costo" with sign -1, and an amount of 50 is posted as -50. An own
    // kind equal to the derived one changes nothing.
    if (!tipo_movimento_commesse.isEmpty() && tipo_movimento_commesse != d.costo_ricavo) {
        d.costo_ricavo = tipo_movimento_commesse;
        d.segno = -1;
    }
}

// With goods 100 and expenses 20 the result is 20, 100 or 120. The expenses setting is tested
// first, so it prevails when both settings are "si".
double importo_commessa(double importo, double importo_spese)
{
    if (impostazione_ditta(QStringLiteral("solo_spese_mov_commesse")) == QLatin1String("si"))
        return importo_spese;
    if (impostazione_ditta(QStringLiteral("solo_materiale_mov_commesse")) == QLatin1String("si"))
        return importo;
    return importo + importo_spese;
}

namespace {

bool articolo_negli_ordini(const QString& art_codice, const QString& cms_codice)
{
    // Production material rows are matched on their own article but take the job from the
    // production order, hence the join on `progressivo`. One row from any branch is enough, so
    // `union all` spares the removal of duplicates.
    const auto q = db::query(
        ARC->arcdit,
        QStringLiteral("select ovr.id from ovr where art_codice = :art_codice and cms_codice = :cms_codice "
                       "union all select opt.id from opt where opt.art_codice = :art_codice and opt.cms_codice = "
                       ":cms_codice union all select opr.id from opr inner join opt on opt.progressivo = "
                       "opr.progressivo where opr.art_codice = :art_codice and opt.cms_codice = :cms_codice"));
    q->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    q->ParamByName(QStringLiteral("cms_codice"))->set_AsString(cms_codice);
    q->Open();
    return !q->IsEmpty();
}

} // namespace

void avvisa_articolo_fuori_ordini(const QString& art_codice, const QString& cms_codice)
{
    // The conditions go from the cheapest to the dearest: the orders are queried only when the
    // check is on and there is an article.
    if (impostazione_ditta(QStringLiteral("controllo_commesse_ordini")) != QLatin1String("si") ||
        art_codice.isEmpty() || articolo_negli_ordini(art_codice, cms_codice))
        return;
    mostra_messaggio(200,
                     QStringLiteral("l'articolo [") + art_codice +
                         QStringLiteral("] non è previsto negli ordini collegati alla commessa [") + cms_codice + u']');
}

void inserisci_movimento_commessa(const dati_movimento_commessa& d, int doc_riga_dettaglio_origine)
{
    // A movement needs both job and sub-job; when either is missing, or the screen is requested,
    // the user completes it there and nothing is inserted here.
    if (d.cms_codice.isEmpty() || d.tipologia.isEmpty() || d.mostra_form) {
        apri_dialogo_commesse(d);
        return;
    }
    // Read by position: document kind, number, row. `value` returns an empty variant beyond the
    // end of the list, so a short origin gives 0 or empty text.
    const QVariantList o = d.origine.toList();
    TMyConnection* connessione = connessione_posting(d.connessione);
    connessione->ExecSQL(
        QStringLiteral("insert into cmm (progressivo, cms_codice, tipologia, data_registrazione, descrizione, importo, "
                       "doc_progressivo_origine, doc_riga_origine, documento_origine, art_codice, cfg_tipo, "
                       "cfg_codice, numero_documento, serie_documento, data_documento, costo_ricavo, quantita, "
                       "doc_riga_dettaglio_origine) values (:progressivo, :cms_codice, :tipologia, "
                       ":data_registrazione, :descrizione, :importo, :doc_progressivo_origine, :doc_riga_origine, "
                       ":documento_origine, :art_codice, :cfg_tipo, :cfg_codice, :numero_documento, "
                       ":serie_documento, :data_documento, :costo_ricavo, :quantita, :doc_riga_dettaglio_origine)"),
        {{"progressivo", ARC->prossimo_progressivo(connessione, QStringLiteral("CMM_PROGRESSIVO"))},
         {"cms_codice", d.cms_codice},
         {"tipologia", d.tipologia},
         {"data_registrazione", data_o_null(d.data_registrazione)},
         {"descrizione", descrizione_movimento(d.descrizione)},
         {"importo", d.segno * d.importo},
         {"doc_progressivo_origine", o.value(1).toInt()},
         {"doc_riga_origine", o.value(2).toInt()},
         {"documento_origine", o.value(0).toString()},
         {"art_codice", d.art_codice},
         {"cfg_tipo", d.cfg_tipo},
         {"cfg_codice", d.cfg_codice},
         {"numero_documento", d.numero_documento},
         {"serie_documento", d.serie_documento},
         {"data_documento", data_o_null(d.data_documento)},
         {"costo_ricavo", d.costo_ricavo},
         {"quantita", d.segno * d.quantita},
         {"doc_riga_dettaglio_origine", doc_riga_dettaglio_origine}});
    // Comes after the insert and only informs: the movement stays written whatever the orders say.
    avvisa_articolo_fuori_ordini(d.art_codice, d.cms_codice);
}

void inizializza_ZZLIBRERIE_analitica() { imposta_registrazione_analitica(crea_movimenti_analitica); }

// Installs an empty hook in place of the function set at initialisation.
void finalizza_ZZLIBRERIE_analitica() { imposta_registrazione_analitica({}); }
