/*
 * Writes up to two further movements from a stored one: a copy under the linked causal and a
 * movement of the components in its articles' bills of materials. crea reads the origin and calls
 * genera for each; a `generazione` object carries the header, rows, new number and list of written
 * rows through the steps. scrivi_movimento writes header and rows in one transaction, and
 * archivi_generati then works from that list. Both movements use the same engine, whose fields
 * keep their values between calls, so they must be set or cleared before each write.
 */
#include "generazione_movimento.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <QVariantList>
#include <vector>

#include "DMARC.h"
#include "Exception.h"
#include "FieldTypes.h"
#include "QVFORMBASE.h"
#include "QVGESMOV.h"
#include "TField.h"
#include "TParams.h"
#include "ZZLIBRERIE_ubicazioni.h"
#include "ZZMOVMAG.h"
#include "archivi_riga.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"
#include "transazione.h"

namespace {

// A row generated, for its location posting once the movement is stored.
struct gesmov_riga_generata {
    // The number in the new movement: the origin row's own number for a linked row, a running one
    // for a component.
    int riga = 0;
    QString art_codice;
    double quantita = 0;
};

// A component of an article's bill of materials, with the decimals of its
// unit of measure (none: 4).
struct gesmov_componente {
    QString art_codice;
    double quantita = 0;
    quint16 decimali = 4;
};

using gesmov_distinte = QHash<QString, std::vector<gesmov_componente>>;

// The components of every article of the origin's rows valid at the date, in
// their order, by the article's code in lower case as the server compares
// codes; a component without an end date is valid from its start on.
gesmov_distinte gesmov_componenti(int origine, const QDate& data)
{
    // Reads one level only: a component that has its own bill of materials is not broken down
    // further. The inner join drops components missing from art, while the left join keeps those
    // without a unit of measure. Both date limits are inclusive, and an article found on several
    // origin rows is still read once.
    auto q = db::aperta(
        ARC->arcdit,
        QStringLiteral("select dsb.art_codice_padre, dsb.art_codice_figlio, dsb.quantita, tum.decimali from dsb "
                       "inner join art on art.codice = dsb.art_codice_figlio left join tum on tum.codice = "
                       "art.tum_codice where dsb.art_codice_padre in (select art_codice from mmr where progressivo "
                       "= :p) and (dsb.data_inizio is null or dsb.data_inizio <= :data) and (dsb.data_fine is null "
                       "or dsb.data_fine >= :data) order by dsb.art_codice_padre, dsb.sequenza"),
        {{"p", origine}, {"data", QVariant(data)}});
    gesmov_distinte componenti;
    for (q->First(); !q->Eof(); q->Next()) {
        const TField* decimali = q->FieldByName(QStringLiteral("decimali"));
        // Null must be told apart from 0 here: null falls back to 4 decimals, while 0 is a real
        // setting that rounds to whole units.
        componenti[q->testo("art_codice_padre").toLower()].push_back(
            {q->testo("art_codice_figlio"), q->numero("quantita"),
             decimali->IsNull() ? quint16(4) : quint16(decimali->AsInteger())});
    }
    return componenti;
}

// Turns the causal's effect on stock into the kind of location posting; other effects give an
// empty kind.
QString gesmov_tipo_ubicazione(const QString& esistenza)
{
    return esistenza == QStringLiteral("incrementa") ? QStringLiteral("carico")
        : esistenza == QStringLiteral("decrementa")  ? QStringLiteral("scarico")
                                                     : QString();
}

} // namespace

// One movement being generated from the origin's header.
struct tgenerazione_movimento::generazione {
    generazione(const TMyQuery_vx& t, bool d) : testata(t), distinta(d) {}

    // Held by reference: the header query opened in crea must outlive this object.
    const TMyQuery_vx& testata;
    bool distinta = false;
    int origine = 0;
    QString tmo_codice, tma_codice;
    // `righe` is walked once to write the rows and, for a linked movement, a second time to give
    // them their jobs.
    std::unique_ptr<TMyQuery_vx> causale, righe;
    int nuovo = 0;
    // Filled in the order of writing, which archivi_generati relies on to match each entry with
    // its origin row.
    std::vector<gesmov_riga_generata> generate;
    // The bills of materials of the origin's articles, and the last row
    // number they gave.
    gesmov_distinte componenti;
    // Raised before use, so the first component row is number 1.
    int contatore = 0;

    // A causal code that is not found yields empty text, so the checks on it just fail. `causale`
    // must have been opened first.
    QString della_causale(const char* campo) const { return causale->IsEmpty() ? QString() : causale->testo(campo); }
};

tgenerazione_movimento::tgenerazione_movimento(TGESMOV& schermata)
    : schermata_(schermata), movmag_(std::make_unique<TMOVMAG>(ARC->arcdit))
{
}

// Defined here because the header only declares TMOVMAG, and unique_ptr needs the complete type to
// delete it.
tgenerazione_movimento::~tgenerazione_movimento() = default;

void tgenerazione_movimento::crea()
{
    const int origine = schermata_.progressivo_testata();
    auto testata = db::aperta(ARC->arcdit, QStringLiteral("select * from mmt where progressivo = :p"),
                              {{"p", origine}});
    // No stored header under this number means nothing to generate.
    if (testata->IsEmpty())
        return;
    auto causale_origine = db::aperta(
        ARC->arcdit, QStringLiteral("select tmo_codice_dsb, tma_codice_dsb from tmo where codice = :c"),
        {{"c", testata->testo("tmo_codice")}});
    const QString tmo_dsb = causale_origine->IsEmpty() ? QString() : causale_origine->testo("tmo_codice_dsb");
    const QString tma_dsb = causale_origine->IsEmpty() ? QString() : causale_origine->testo("tma_codice_dsb");
    try {
        // The linked movement needs both of its codes. The bill-of-materials one needs only
        // tmo_codice_dsb, because genera can find a replacement for the other code. Both share one
        // try block: if the first fails the second is not attempted, while a first movement
        // already committed stays when the second fails.
        if (!testata->testo("tmo_codice_collegato").isEmpty() && !testata->testo("tma_codice_collegato").isEmpty())
            genera(*testata, false, QString(), QString());
        if (!tmo_dsb.isEmpty())
            genera(*testata, true, tmo_dsb, tma_dsb);
    } catch (const vcl::EAbort&) {
        // EAbort is the VCL's silent exception, so it goes on to the caller without a message.
        throw;
    } catch (...) {
        // Nothing of the movement being written stays; the origin does.
        mostra_messaggio(0, vcl::exception_message(std::current_exception()));
    }
    // Reached after success and after a failure that was shown, so the screen's own row checks
    // apply again.
    in_corso_ = false;
    TMyQuery_vx* tabella = schermata_.tabella;
    // collega_distinta changes the origin's record directly in the database, so the screen's copy
    // is read again. This is done only in browse state, where no edit is pending.
    if (tabella->Active() && tabella->State() == dsBrowse)
        tabella->Refresh();
}

void tgenerazione_movimento::genera(const TMyQuery_vx& testata, bool distinta, const QString& tmo_dsb,
                                    const QString& tma_dsb)
{
    generazione g(testata, distinta);
    g.origine = testata.FieldByName(QStringLiteral("progressivo"))->AsInteger();
    g.tmo_codice = distinta ? tmo_dsb : testata.testo("tmo_codice_collegato");
    g.tma_codice = distinta ? tma_dsb : testata.testo("tma_codice_collegato");
    // The fallbacks serve the bill-of-materials movement, since crea has already required a linked
    // code for the other. With tma_dsb and the linked code both empty and "01" on the header, the
    // movement uses "01".
    if (g.tma_codice.isEmpty())
        g.tma_codice = testata.testo("tma_codice_collegato");
    if (g.tma_codice.isEmpty())
        g.tma_codice = testata.testo("tma_codice");
    g.causale = db::aperta(ARC->arcdit, QStringLiteral("select * from tmo where codice = :c"), {{"c", g.tmo_codice}});
    g.righe = db::aperta(ARC->arcdit, QStringLiteral("select * from mmr where progressivo = :p order by riga"),
                         {{"p", g.origine}});
    // A document left without rows generates no empty movement.
    if (g.righe->IsEmpty())
        return;

    // Raised before the first write, because the engine's inserts must already find the screen's
    // row checks standing aside.
    in_corso_ = true;
    mostra_messaggio(100,
                     distinta ? QStringLiteral("creazione movimento collegato distinta base")
                              : QStringLiteral("creazione movimento collegato"));
    scrivi_movimento(g);
    // Runs only if the write above did not throw. The movement is committed by now, so a failure
    // in here does not remove it.
    archivi_generati(g);
}

void tgenerazione_movimento::scrivi_movimento(generazione& g)
{
    transazione livello(nullptr);
    // The header goes first because its insertion gives the number, `g.nuovo`, that the rows are
    // stored under.
    scrivi_testata(g);
    // Read in one statement for all the origin's rows.
    if (g.distinta)
        g.componenti = gesmov_componenti(g.origine, g.testata.data("data_registrazione"));
    for (g.righe->First(); !g.righe->Eof(); g.righe->Next()) {
        if (g.distinta)
            righe_distinta(g);
        else
            copia_riga(g);
    }
    // Done in the same transaction, so the origin cannot be left pointing at a movement that was
    // undone.
    if (g.distinta)
        collega_distinta(g);
    livello.conferma(QString());
}

// Most values are the origin's, but the causal and deposit codes come from genera and the year is
// the active one, not the origin's.
void tgenerazione_movimento::scrivi_testata(generazione& g)
{
    const TMyQuery_vx& testata = g.testata;
    TMOVMAG& w = *movmag_;
    w.movmag_tmo_codice = g.tmo_codice;
    w.movmag_tma_codice = g.tma_codice;
    // Emptied so that the generated header does not name a linked movement of its own.
    w.movmag_tmo_codice_collegato.clear();
    w.movmag_tma_codice_collegato.clear();
    w.movmag_data_registrazione = testata.data("data_registrazione");
    w.movmag_numero_documento = testata.numero("numero_documento");
    w.movmag_serie_documento = testata.testo("serie_documento");
    w.movmag_data_documento = testata.data("data_documento");
    w.movmag_cfg_tipo = testata.testo("cfg_tipo");
    w.movmag_cfg_codice = testata.testo("cfg_codice");
    w.movmag_ese_codice = ARC->esercizio.esercizio_attivo;
    w.movmag_tva_codice = testata.testo("tva_codice");
    w.movmag_cambio = testata.numero("cambio");
    w.movmag_tipo_documento = testata.testo("tipo_documento");
    w.movmag_descrizione = testata.testo("descrizione");
    w.movmag_documento_origine = origine_movimenti_magazzino;
    // Together with documento_origine this lets the new movement name the document it came from.
    w.movmag_doc_progressivo_origine = g.origine;
    // The engine outlives the single movement, so links not meant for this one are set to zero
    // explicitly.
    w.movmag_progressivo_collegato = w.movmag_opt_progressivo = w.movmag_olt_progressivo = 0;
    w.movmag_progressivo_collegato_dsb = w.movmag_doc_riga_origine = 0;
    w.movmag_doc_riga_dettaglio_origine = w.movmag_doc_riga_dettaglio_ult_origine = 0;
    w.crea_mmt();
    // The number is available only after crea_mmt; the rows, the lots and the link back to the
    // origin depend on it.
    g.nuovo = w.movmag_progressivo_mmt;
}

// Resets the row fields that righe_distinta does not fill. Without it, component rows would be
// written with the prices, discounts and descriptions left in the engine by the linked movement's
// last row.
void tgenerazione_movimento::pulisci_riga()
{
    TMOVMAG& w = *movmag_;
    w.movmag_tsm_codice.clear();
    w.movmag_tsm_codice_art.clear();
    w.movmag_importo_sconto = w.movmag_prezzo = w.movmag_importo = w.movmag_importo_euro = 0;
    w.movmag_importo_spese = w.movmag_importo_spese_euro = 0;
    w.movmag_descrizione_mmr.clear();
    w.movmag_opt_tipo_articolo.clear();
    w.movmag_olt_tipo_articolo.clear();
}

void tgenerazione_movimento::copia_riga(generazione& g)
{
    const TMyQuery_vx& righe = *g.righe;
    const QString articolo = righe.testo("art_codice");
    const int riga = righe.FieldByName(QStringLiteral("riga"))->AsInteger();
    TMOVMAG& w = *movmag_;
    pulisci_riga();
    w.movmag_progressivo = g.nuovo;
    // The origin's row number is kept, so gaps stay too: rows 1 and 4 become rows 1 and 4.
    // copia_lotti uses this one number both to read the old lots and to write the new ones.
    w.movmag_riga = riga;
    w.movmag_art_codice = articolo;
    // The row takes the deposit chosen for the whole movement, not the one on the origin row.
    w.movmag_tma_codice_mmr = g.tma_codice;
    w.movmag_quantita = righe.numero("quantita");
    w.movmag_tsm_codice = righe.testo("tsm_codice");
    w.movmag_tsm_codice_art = righe.testo("tsm_codice_art");
    w.movmag_importo_sconto = righe.numero("importo_sconto");
    w.movmag_prezzo = righe.numero("prezzo");
    w.movmag_importo = righe.numero("importo");
    w.movmag_importo_euro = righe.numero("importo_euro");
    w.movmag_importo_spese = righe.numero("importo_spese");
    w.movmag_importo_spese_euro = righe.numero("importo_spese_euro");
    w.movmag_tipo_movimento = righe.testo("tipo_movimento");
    w.movmag_descrizione_mmr = righe.testo("descrizione");
    w.crea_mmr(false, 0);
    g.generate.push_back({riga, articolo, w.movmag_quantita});
    // The article is read only when the linked causal keeps lots.
    if (g.della_causale("lotti") != TFORMBASE::si)
        return;
    // Both the causal and the article must keep lots; an article that is not found counts as not
    // keeping them.
    auto lotti_articolo = db::aperta(ARC->arcdit, QStringLiteral("select lotti from art where codice = :c"),
                                     {{"c", articolo}});
    if (!lotti_articolo->IsEmpty() && lotti_articolo->testo("lotti") == TFORMBASE::si)
        copia_lotti(g, riga);
}

void tgenerazione_movimento::righe_distinta(generazione& g)
{
    const TMyQuery_vx& righe = *g.righe;
    TMOVMAG& w = *movmag_;
    // An article without valid components gives an empty list, so its origin row adds nothing to
    // the movement.
    for (const gesmov_componente& c : g.componenti.value(righe.testo("art_codice").toLower())) {
        pulisci_riga();
        w.movmag_progressivo = g.nuovo;
        // The count runs on across origin rows: two components under the first and three under the
        // second become rows 1 to 5. The same component under two articles gives two rows, not one
        // total.
        w.movmag_riga = ++g.contatore;
        w.movmag_art_codice = c.art_codice;
        w.movmag_tma_codice_mmr = g.tma_codice;
        // Rounded to the component's own unit: 3 pieces at 0.3333 each make 0.9999, which is 1.00
        // with two decimals.
        w.movmag_quantita = arrotonda(c.decimali, righe.numero("quantita") * c.quantita);
        w.movmag_tipo_movimento = righe.testo("tipo_movimento");
        w.crea_mmr(false, 0);
        g.generate.push_back({g.contatore, w.movmag_art_codice, w.movmag_quantita});
    }
}

void tgenerazione_movimento::collega_distinta(const generazione& g)
{
    auto q = db::query(ARC->arcdit,
                       QStringLiteral("update mmt set progressivo_collegato_dsb = :d where "
                                      "progressivo = :p"));
    // Bound by position: 0 is the new movement and 1 the origin, in the order they appear in the
    // statement. Swapping them would write the link on the wrong document.
    q->Params(0)->set_AsInteger(g.nuovo);
    q->Params(1)->set_AsInteger(g.origine);
    q->ExecSQL();
}

// Goes through the rows just written. Location postings depend on the causal and the quantity,
// while jobs are given to linked rows only.
void tgenerazione_movimento::archivi_generati(generazione& g)
{
    const QString tipo_movimento = g.della_causale("tipo_movimento");
    const QString tipo_ubicazione = gesmov_tipo_ubicazione(g.della_causale("esistenza"));
    if (!g.distinta)
        g.righe->First();
    for (const gesmov_riga_generata& r : g.generate) {
        // A quantity that is zero at four decimals, such as 0.00004, gets no location posting.
        if (tipo_movimento == QStringLiteral("normale") && arrotonda(4, r.quantita) != 0) {
            auto a = db::aperta(ARC->arcdit, QStringLiteral("select tub_codice from art where codice = :c"),
                                {{"c", r.art_codice}});
            dati_movimenti_ubicazioni d;
            // Document type, movement and row of the generated row, not of the origin's.
            d.origine = QVariantList{origine_movimenti_magazzino, g.nuovo, r.riga};
            d.art_codice = r.art_codice;
            d.tub_codice = a->IsEmpty() ? QString() : a->testo("tub_codice");
            d.quantita = r.quantita;
            d.data_registrazione = g.testata.data("data_registrazione");
            d.tma_codice = g.tma_codice;
            d.tmo_codice = g.tmo_codice;
            d.tipo_movimento = tipo_ubicazione;
            crea_movimenti_ubicazioni(d);
        }
        // A component row has no single origin row in step with it, so the cursor is not used for
        // this kind.
        if (g.distinta)
            continue;
        // The job of the origin row, on the linked row and causal.
        schermata_.archivi_riga().commesse_riga_generata(g.testata, *g.righe, *g.causale, g.nuovo, r.riga);
        // Keeps the cursor in step with the list: copia_riga added exactly one entry per origin
        // row, in the same order. It stands outside the quantity test because a row without a
        // location posting must still move it on.
        g.righe->Next();
    }
}

void tgenerazione_movimento::copia_lotti(const generazione& g, int riga)
{
    const TMyQuery_vx& testata = g.testata;
    // Lots are found by the origin movement and row; a row without lots makes the loop below do
    // nothing.
    auto ltm = db::aperta(ARC->arcdit,
                          QStringLiteral("select art_codice, lotto, quantita from ltm where documento_origine = :o "
                                         "and doc_progressivo_origine = :p and doc_riga_origine = :r"),
                          {{"o", origine_movimenti_magazzino}, {"p", g.origine}, {"r", riga}});
    // Built once and executed for each lot, so every parameter is set again on each pass.
    auto nuovo_ltm = db::query(
        ARC->arcdit,
        QStringLiteral(
            "insert into ltm (progressivo, art_codice, lotto, tma_codice, quantita, doc_progressivo_origine, "
            "doc_riga_origine, documento_origine, esistenza, descrizione, data_registrazione, cfg_tipo, "
            "cfg_codice, data_documento, serie_documento, numero_documento) values (:progressivo, "
            ":art_codice, :lotto, :tma_codice, :quantita, :doc_progressivo_origine, :doc_riga_origine, "
            ":documento_origine, :esistenza, :descrizione, :data_registrazione, :cfg_tipo, :cfg_codice, "
            ":data_documento, :serie_documento, :numero_documento)"));
    const auto p = [&nuovo_ltm](const char* nome) { return nuovo_ltm->ParamByName(QLatin1String(nome)); };
    const auto data = [&testata](const char* campo) {
        const QDate d = testata.data(campo);
        // An invalid date is passed as null, leaving the column empty.
        return d.isValid() ? QVariant(d) : QVariant();
    };
    for (ltm->First(); !ltm->Eof(); ltm->Next()) {
        // Each copied lot draws its own new number from the counter; the original's is not reused.
        p("progressivo")->set_AsInteger(ARC->prossimo_progressivo(ARC->arcdit, QStringLiteral("ltm_progressivo")));
        p("art_codice")->set_AsString(ltm->testo("art_codice"));
        p("lotto")->set_AsString(ltm->testo("lotto"));
        p("tma_codice")->set_AsString(g.tma_codice);
        p("quantita")->set_AsFloat(ltm->numero("quantita"));
        p("doc_progressivo_origine")->set_AsInteger(g.nuovo);
        p("doc_riga_origine")->set_AsInteger(riga);
        p("documento_origine")->set_AsString(origine_movimenti_magazzino);
        // Read without the check in della_causale, because copia_riga comes here only after
        // finding a causal that keeps lots.
        p("esistenza")->set_AsString(g.causale->testo("esistenza"));
        p("descrizione")->set_AsString(g.causale->testo("descrizione"));
        p("data_registrazione")->set_Value(data("data_registrazione"));
        p("cfg_tipo")->set_AsString(testata.testo("cfg_tipo"));
        p("cfg_codice")->set_AsString(testata.testo("cfg_codice"));
        p("data_documento")->set_Value(data("data_documento"));
        p("serie_documento")->set_AsString(testata.testo("serie_documento"));
        p("numero_documento")->set_AsFloat(testata.numero("numero_documento"));
        nuovo_ltm->ExecSQL();
    }
}
