/*
 * Keeps the lot, location, job and third-party work movements of a stock movement row in step with
 * that row. The lot, location and job postings take header, row and causal from fonte(), which
 * gives the screen's own queries unless con_fonte has put another source in place for the length
 * of a call. For a new row crea runs the postings in turn; for a changed one riallinea compares it
 * with its earlier values and posts again, updates or removes what no longer fits. Satellite rows
 * are found by origin name, header number and row number.
 */
#include "archivi_riga.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QVariant>

#include "DMARC.h"
#include "FormatFloat.h"
#include "QVCRELCT.h"
#include "QVFORMBASE.h"
#include "QVGESMOV.h"
#include "TField.h"
#include "TParams.h"
#include "ZZLIBRERIE_analitica.h"
#include "ZZLIBRERIE_crelct.h"
#include "ZZLIBRERIE_lotti.h"
#include "ZZLIBRERIE_ubicazioni.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"
#include "tnon_conformita.h"

namespace {

// Starts with a blank because it is appended directly to a table name or a set clause;
// archivi_lega_origine binds its three parameters.
const QString archivi_origine_riga = QStringLiteral(
    " where documento_origine = :documento_origine and doc_progressivo_origine = :doc_progressivo_origine and "
    "doc_riga_origine = :doc_riga_origine");

// The satellite rows of the screen's current row, bound on `q`.
void archivi_lega_origine(TMyQuery_vx& q, const TMyQuery_vx& righe)
{
    q.ParamByName(QStringLiteral("documento_origine"))->set_AsString(origine_movimenti_magazzino);
    q.ParamByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(int(righe.numero("progressivo")));
    q.ParamByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(int(righe.numero("riga")));
}

} // namespace

// Only a reference is kept: the screen has to outlive this object.
tarchivi_riga::tarchivi_riga(TGESMOV& schermata) : schermata_(schermata) {}

// The screen's own source has an empty key, which makes origine_riga take the numbers from the row
// itself.
tarchivi_riga::fonte_archivi tarchivi_riga::fonte() const
{
    return fonte_
        ? *fonte_
        : fonte_archivi{schermata_.tabella, schermata_.tabella_righe, schermata_.tmo, schermata_.esiste_righe, {}};
}

// fonte_ points at the caller's object only while passi runs. The guard clears it also when a
// posting throws; otherwise later calls would read through a pointer to an object that is gone. It
// goes back to nullptr and not to an earlier source, so these calls must not be nested.
void tarchivi_riga::con_fonte(const fonte_archivi& f, const std::function<void()>& passi)
{
    fonte_ = &f;
    const auto ripristina = qScopeGuard([this] { fonte_ = nullptr; });
    passi();
}

// The row counts as existing, so the lots are posted as those of a changed row and the job posting
// asks for its form. The source built in the braces is a temporary that lives until con_fonte
// returns, long enough for the three postings.
void tarchivi_riga::riga_collegata(const TMyQuery_vx& testata, const TMyQuery_vx& riga, const TMyQuery_vx& causale)
{
    con_fonte({&testata, &riga, &causale, true, {}}, [this] {
        commesse();
        lotti();
        ubicazioni(QString());
    });
}

// The values are those of riga, but the movement is filed under the key given: copying row 2 of
// header 50 into row 1 of header 51 posts with 51 and 1. The row counts as new, so the form is not
// asked for.
void tarchivi_riga::commesse_riga_generata(const TMyQuery_vx& testata, const TMyQuery_vx& riga,
                                           const TMyQuery_vx& causale, int progressivo, int numero_riga)
{
    con_fonte({&testata, &riga, &causale, false, {progressivo, numero_riga}}, [this] { commesse(); });
}

QVariantList tarchivi_riga::origine_riga(bool con_dettaglio) const
{
    const fonte_archivi s = fonte();
    QVariantList origine{origine_movimenti_magazzino};
    // The list form of << appends the two numbers one by one, so the result stays flat: name,
    // header number, row number.
    if (s.chiave.size() == 2)
        origine << s.chiave;
    else
        origine << int(s.riga->numero("progressivo")) << int(s.riga->numero("riga"));
    // Lots and jobs are filed with this trailing 0, locations without it.
    if (con_dettaglio)
        origine << 0;
    return origine;
}

// The satellite table's rows of the current row: counted, or removed.
int tarchivi_riga::movimenti_riga(const char* tabella, bool cancella) const
{
    // A table name cannot be bound as a parameter, so it is joined into the text; the calls below
    // pass fixed names.
    auto q = db::query(ARC->arcdit,
                       (cancella ? QStringLiteral("delete from ") : QStringLiteral("select count(*) n from ")) +
                           QLatin1String(tabella) + archivi_origine_riga);
    // The key is that of the screen's own row, not of fonte(), so the count and the removal do not
    // follow a source set by con_fonte.
    archivi_lega_origine(*q, *schermata_.tabella_righe);
    if (cancella) {
        q->ExecSQL();
        // A removal gives 0, not the number of rows deleted.
        return 0;
    }
    q->Open();
    return q->FieldByName(QStringLiteral("n"))->AsInteger();
}

// The screen's article row is left on the row's article, as its checks read it.
bool tarchivi_riga::articolo_a_lotti()
{
    // An article not found gives false; otherwise both the article and the screen must have lots
    // on.
    TMyQuery_vx* art = schermata_.art;
    art->apri({{"codice", fonte().riga->testo("art_codice")}});
    return !art->IsEmpty() && art->FieldByName(QStringLiteral("lotti"))->AsString() == TFORMBASE::si &&
        schermata_.lotti == TFORMBASE::si;
}

// ---------------------------------------------------------------------------
// The four postings

void tarchivi_riga::lotti()
{
    const fonte_archivi s = fonte();
    const QVariantList origine = origine_riga(true);
    // The quantity is tested first, so a row that rounds to 0 returns before articolo_a_lotti
    // moves the screen's article row.
    if (arrotonda(4, s.riga->numero("quantita")) == 0 || !articolo_a_lotti() ||
        s.causale->testo("lotti") != TFORMBASE::si)
        return;
    // A new row of the single lot has its movement written directly.
    if (!s.riga_esistente && schermata_.gestione_lotto_singolo == TFORMBASE::si)
        return;
    dati_movimenti_lotti d;
    d.origine = origine;
    d.documento_origine = origine_movimenti_magazzino;
    // Positions 1 and 2 hold header and row number whichever key was used, so these fields agree
    // with the list in d.origine.
    d.doc_progressivo_origine = origine.at(1).toInt();
    d.doc_riga_origine = origine.at(2).toInt();
    d.cfg_tipo = s.testata->testo("cfg_tipo");
    d.cfg_codice = s.testata->testo("cfg_codice");
    d.riga_nuova = !s.riga_esistente;
    d.quantita = s.riga->numero("quantita");
    d.descrizione = s.causale->testo("descrizione");
    d.tmo_codice = s.testata->testo("tmo_codice");
    d.esistenza = s.causale->testo("esistenza");
    d.data_documento = s.testata->data("data_documento");
    d.data_registrazione = s.testata->data("data_registrazione");
    d.serie_documento = s.testata->testo("serie_documento");
    d.numero_documento = s.testata->numero("numero_documento");
    d.tma_codice = s.riga->testo("tma_codice");
    d.art_codice = s.riga->testo("art_codice");
    crea_movimenti_lotti(d);
}

// A location passed in is used as it is and marked for direct posting; with an empty one the
// article's own tub_codice is proposed and the direct mark stays off.
void tarchivi_riga::ubicazioni(const QString& ubicazione)
{
    const fonte_archivi s = fonte();
    if (s.causale->testo("tipo_movimento") != QStringLiteral("normale"))
        return;
    const QString esistenza = s.causale->testo("esistenza");
    // A causal that neither increments nor decrements gives an empty type, which is still passed
    // on.
    const QString tipo = esistenza == QStringLiteral("incrementa") ? QStringLiteral("carico")
        : esistenza == QStringLiteral("decrementa")                ? QStringLiteral("scarico")
                                                                   : QString();
    if (arrotonda(4, s.riga->numero("quantita")) == 0)
        return;
    TMyQuery_vx* art = schermata_.art;
    art->apri({{"codice", s.riga->testo("art_codice")}});
    dati_movimenti_ubicazioni d;
    d.origine = origine_riga(false);
    d.art_codice = s.riga->testo("art_codice");
    // When the article is not found the location stays empty.
    d.tub_codice = ubicazione.isEmpty() && !art->IsEmpty() ? art->FieldByName(QStringLiteral("tub_codice"))->AsString()
                                                           : ubicazione;
    d.inserimento_diretto = !ubicazione.isEmpty();
    d.quantita = s.riga->numero("quantita");
    d.data_registrazione = s.testata->data("data_registrazione");
    d.tma_codice = s.riga->testo("tma_codice");
    d.tmo_codice = s.testata->testo("tmo_codice");
    d.tipo_movimento = tipo;
    crea_movimenti_ubicazioni(d);
}

// The pair the source names: the screen's own row, the origin row being
// copied ("crea collegato", the key the new row's) or the linked row
// ("aggiorna collegato"); the causal is the source's.
void tarchivi_riga::commesse()
{
    const fonte_archivi s = fonte();
    double importo = 0;
    // The first test that holds decides. Take importo 100, importo_euro 100 and importo_spese_euro
    // 8: a production order header with doc_riga_origine 0 gives 8 under solo_spese_mov_commesse;
    // failing that, solo_materiale_mov_commesse gives 100; with neither, the amount is 108.
    if (s.testata->testo("documento_origine") == QStringLiteral("ordini produzione") &&
        s.testata->numero("doc_riga_origine") == 0 &&
        impostazione_ditta(QStringLiteral("solo_spese_mov_commesse")) == TFORMBASE::si)
        importo = s.riga->numero("importo_spese_euro");
    else if (impostazione_ditta(QStringLiteral("solo_materiale_mov_commesse")) == TFORMBASE::si)
        importo = s.riga->numero("importo");
    else
        importo = s.riga->numero("importo_euro") + s.riga->numero("importo_spese_euro");
    if (s.causale->testo("commesse") != TFORMBASE::si)
        return;
    // The causal's natural kind with sign 1; a kind of its own that differs
    // posts that kind with sign -1.
    QString tipo = s.causale->testo("esistenza") == QStringLiteral("decrementa") ? QStringLiteral("costo")
                                                                                 : QStringLiteral("ricavo");
    int segno = 1;
    // An "incrementa" causal is "ricavo" by nature: with its own kind empty or "ricavo" it posts
    // "ricavo" with sign 1, with "costo" it posts "costo" with sign -1.
    const QString proprio = s.causale->testo("tipo_movimento_commesse");
    if (!proprio.isEmpty() && proprio != tipo) {
        tipo = proprio;
        segno = -1;
    }
    if (arrotonda(4, s.riga->numero("quantita")) == 0)
        return;
    dati_movimento_commessa d;
    d.origine = origine_riga(true);
    d.cfg_tipo = s.testata->testo("cfg_tipo");
    d.cfg_codice = s.testata->testo("cfg_codice");
    d.segno = segno;
    // The form is asked for when the row already existed; a new row is posted without it.
    d.mostra_form = s.riga_esistente;
    d.quantita = s.riga->numero("quantita");
    // Job and typology are taken from the row, while the document data around them come from the
    // header.
    d.tipologia = s.riga->testo("tipologia");
    d.cms_codice = s.riga->testo("cms_codice");
    d.numero_documento = s.testata->numero("numero_documento");
    d.importo = importo;
    d.data_documento = s.testata->data("data_documento");
    d.data_registrazione = s.testata->data("data_registrazione");
    d.costo_ricavo = tipo;
    d.descrizione = s.causale->testo("descrizione");
    d.serie_documento = s.testata->testo("serie_documento");
    d.art_codice = s.riga->testo("art_codice");
    crea_movimento_commessa(d);
}

// Incoming goods of a customer on a loading causal; any other effect opens
// nothing, as it always did.
void tarchivi_riga::conto_terzi()
{
    // Reads the screen's queries directly and not fonte(), so it serves only the screen's own row.
    const TMyQuery_vx* tabella = schermata_.tabella;
    const TMyQuery_vx* righe = schermata_.tabella_righe;
    if (tabella->testo("cfg_tipo") != QStringLiteral("C") || tabella->testo("cfg_codice").isEmpty() ||
        !tabella->data("data_documento").isValid() || tabella->numero("numero_documento") == 0 ||
        schermata_.conto_terzi != TFORMBASE::si)
        return;
    if (schermata_.tmo->testo("esistenza") != QStringLiteral("incrementa"))
        return;
    ingresso_crelct in;
    in.lct_progressivo = lct_della_riga(origine_movimenti_magazzino, int(righe->numero("progressivo")),
                                        int(righe->numero("riga")));
    // A number of 0 is taken as no entry yet for this row, and the screen is asked to create one;
    // otherwise it works on the entry found.
    in.creazione_modifica = in.lct_progressivo == 0;
    in.cli_codice = tabella->testo("cfg_codice");
    in.serie_documento = tabella->testo("serie_documento");
    in.doc_riga_origine = int(righe->numero("riga"));
    in.doc_progressivo_origine = righe->numero("progressivo");
    in.documento_origine = origine_movimenti_magazzino;
    in.quantita = righe->numero("quantita");
    in.numero_documento = tabella->numero("numero_documento");
    in.art_codice = righe->testo("art_codice");
    in.data_documento = tabella->data("data_documento");
    in.data_registrazione = tabella->data("data_registrazione");
    apri_crelct(in);
}

// Only remembers the two values: nothing is written before crea_azione_non_conformita, and a
// second call in between replaces the first.
void tarchivi_riga::non_conformita_in_attesa(int progressivo, const QString& tac_codice)
{
    progressivo_nca_ = progressivo;
    tac_codice_nca_ = tac_codice;
}

void tarchivi_riga::crea_azione_non_conformita()
{
    tnca* nca = schermata_.nca.get();
    // With no nca object the pending number is kept, not dropped.
    if (!nca || progressivo_nca_ == 0)
        return;
    nca->f_progressivo = progressivo_nca_;
    nca->f_data_registrazione = schermata_.tabella->data("data_registrazione");
    nca->f_tac_codice = tac_codice_nca_;
    nca->f_documento_origine = origine_movimenti_magazzino;
    nca->f_doc_progressivo_origine = int(schermata_.tabella_righe->numero("progressivo"));
    nca->f_doc_riga_origine = int(schermata_.tabella_righe->numero("riga"));
    nca->crea_ncr();
    // Cleared after the write, so that one request gives one action; if crea_ncr throws, the
    // number is still pending.
    progressivo_nca_ = 0;
}

// ---------------------------------------------------------------------------
// A new row and a changed one

void tarchivi_riga::crea()
{
    if (schermata_.tmo->testo("commesse") == TFORMBASE::si)
        commesse();
    // With lettore set, lots and locations are not posted from here, while the job and third-party
    // steps run either way.
    if (!schermata_.lettore) {
        if (articolo_a_lotti())
            lotti();
        ubicazioni(QString());
    }
    conto_terzi();
    // Only a message: a row added to an existing document is not carried over to its linked
    // movement.
    if (schermata_.esiste_documento && !schermata_.tabella->testo("tmo_codice_collegato").isEmpty())
        mostra_messaggio(200,
                         QStringLiteral("il movimento collegato non verrà aggiornato\rla nuova riga va inserita "
                                        "manualmente"));
    lotto_singolo();
}

// The counterpart of lotti(), which returns early for a new row when the single lot is managed:
// here that one movement is written, with the lot code held by the screen. With an empty code or a
// quantity that rounds to 0 nothing is written.
void tarchivi_riga::lotto_singolo()
{
    const TMyQuery_vx* tabella = schermata_.tabella;
    const TMyQuery_vx* righe = schermata_.tabella_righe;
    const QString& lotto = schermata_.codice_lotto_matricola_singolo;
    if (schermata_.lettore || schermata_.gestione_lotto_singolo != TFORMBASE::si || lotto.isEmpty() ||
        arrotonda(4, righe->numero("quantita")) == 0)
        return;
    // A null QTime beside a valid date gives midnight of that day.
    ARC->inserisci_movimento_lotto(
        righe->testo("art_codice"), lotto, righe->testo("tma_codice"), vcl::FloatToStr(righe->numero("quantita")),
        QString(), origine_movimenti_magazzino, schermata_.tmo->testo("esistenza"), tabella->testo("cfg_tipo"),
        tabella->testo("cfg_codice"), tabella->testo("serie_documento"), int(righe->numero("progressivo")),
        int(righe->numero("riga")), tabella->numero("numero_documento"),
        QDateTime(tabella->data("data_registrazione"), QTime()), QDateTime(tabella->data("data_documento"), QTime()));
}

void tarchivi_riga::riallinea(const riga_memorizzata& vecchia)
{
    if (schermata_.tabella_righe->testo("art_codice") != vecchia.art_codice)
        riallinea_articolo_variato();
    else
        riallinea_stesso_articolo(vecchia);
    // Comes last and in both cases: it concerns only the lot movements still there, and after a
    // change of article they have just been removed.
    riallinea_deposito(vecchia);
}

// Another article: its lot and job movements go, its location is posted anew.
void tarchivi_riga::riallinea_articolo_variato()
{
    // Counted first so that the user is told only when there is something to remove; the message
    // offers no choice, and the removal follows it.
    if (movimenti_riga("ltm", false) > 0) {
        mostra_messaggio(200,
                         QStringLiteral("essendo variato il codice articolo della riga\rverranno cancellati "
                                        "i movimenti dell'archivio lotti"));
        movimenti_riga("ltm", true);
    }
    // Removed without a message and before the posting below, so that the new article does not
    // meet the movements of the old one.
    movimenti_riga("ubm", true);
    ubicazioni(QString());
    if (movimenti_riga("cmm", false) > 0) {
        mostra_messaggio(200,
                         QStringLiteral("essendo variato il codice articolo della riga\rverranno cancellati "
                                        "i movimenti dell'archivio commesse"));
        movimenti_riga("cmm", true);
    }
}

void tarchivi_riga::riallinea_stesso_articolo(const riga_memorizzata& vecchia)
{
    const TMyQuery_vx* righe = schermata_.tabella_righe;
    const QString articolo = righe->testo("art_codice");
    const QString riga = righe->testo("riga");
    // Both sides are rounded before they are compared, so a difference in the far decimals, such
    // as 2.1 against 2.1000000001, is no change.
    const bool quantita_variata = arrotonda(4, righe->numero("quantita")) != arrotonda(4, vecchia.quantita);
    // Goods and expenses are compared as one total: 100 plus 8 against 108 plus 0 is no change of
    // amount.
    const double importo = arrotonda_importo(righe->numero("importo_euro") + righe->numero("importo_spese_euro"));
    // The count comes last in the condition, so the database is asked only when something changed,
    // and a row without job movements is not given one here.
    if ((importo != arrotonda_importo(vecchia.importo_euro + vecchia.spese_euro) ||
         righe->testo("cms_codice") != vecchia.cms_codice || righe->testo("tipologia") != vecchia.tipologia ||
         quantita_variata) &&
        movimenti_riga("cmm", false) > 0) {
        mostra_messaggio(200,
                         QStringLiteral("essendo variati la commessa, la quantità o l'importo della riga ") + riga +
                             QStringLiteral("  codice articolo ") + articolo +
                             QStringLiteral("\rè necessario riallineare l'archivio commesse"));
        commesse();
    }
    // A change of job, typology or amount alone ends here: the archives below are realigned only
    // for the quantity.
    if (!quantita_variata)
        return;
    const QString apertura = QStringLiteral("essendo variata la quantità della riga ") + riga +
        QStringLiteral("  codice articolo ") + articolo + u'\r';
    // Only a row that already has lot movements is posted again; the same holds for the archives
    // that follow.
    if (movimenti_riga("ltm", false) > 0) {
        mostra_messaggio(200, apertura + QStringLiteral("è necessario riallineare l'archivio lotti"));
        lotti();
    }
    // Without ubicazione_multipla the location movements are left as they are on a change of
    // quantity.
    if (impostazione_ditta(QStringLiteral("ubicazione_multipla")) == TFORMBASE::si &&
        movimenti_riga("ubm", false) > 0) {
        mostra_messaggio(200, apertura + QStringLiteral("è necessario riallineare l'archivio delle ubicazioni"));
        ubicazioni(QString());
    }
    // An entry in either of the two tables is enough.
    if (movimenti_riga("lct", false) > 0 || movimenti_riga("lcr", false) > 0) {
        mostra_messaggio(
            200, apertura + QStringLiteral("è necessario riallineare l'archivio delle lavorazioni conto terzi"));
        conto_terzi();
    }
}

// The lot movements follow the row to its new deposit.
void tarchivi_riga::riallinea_deposito(const riga_memorizzata& vecchia)
{
    const TMyQuery_vx* righe = schermata_.tabella_righe;
    // Compares with the deposit before the change; a row without lot movements has nothing to
    // move, and no message appears.
    if (righe->testo("tma_codice") == vecchia.tma_codice || movimenti_riga("ltm", false) == 0)
        return;
    mostra_messaggio(200,
                     QStringLiteral("essendo variato il codice deposito della riga\rverranno aggiornati i "
                                    "movimenti dell'archivio lotti"));
    // Only the deposit is rewritten: lots and quantities stay, so nothing has to be chosen again.
    // The where clause is the one movimenti_riga counts with, so the rows updated are the rows
    // counted above.
    auto q = db::query(ARC->arcdit, QStringLiteral("update ltm set tma_codice = :tma_codice") + archivi_origine_riga);
    q->ParamByName(QStringLiteral("tma_codice"))->set_AsString(righe->testo("tma_codice"));
    archivi_lega_origine(*q, *righe);
    q->ExecSQL();
}
