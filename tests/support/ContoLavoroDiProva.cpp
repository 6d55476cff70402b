#include "ContoLavoroDiProva.h"

#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "query_vx.h"

namespace vx_test {

TLANCIATOCL::TLANCIATOCL(QWidget* owner) : vcl::TForm(owner) {}

// The dialog driver matches a form by class name or object name; the object name is what makes
// "LOOKUPCL" find this one.
TLOOKUPCL::TLOOKUPCL(QWidget* owner) : vcl::TForm(owner) { setObjectName(QStringLiteral("LOOKUPCL")); }

namespace {

QString cl(const char* testo) { return QString::fromUtf8(testo); }

} // namespace

// The base SetUp comes first: the registrations, the m settings and the inserts below all work on
// what the base fixture provides.
void DbContoLavoro::SetUp()
{
    DbSchermata::SetUp();
    registra_classe<TGESORDACL>(QStringLiteral("TGESORDA"));
    registra_classe<TGESORDPCL>(QStringLiteral("TGESORDP"));
    registra_classe<TLOOKUPCL>(QStringLiteral("TVISINH"));
    // The fixed clock lies inside the 2024 financial year set below and on the date of the USD
    // rate in tvf. Moving it means moving those rows too.
    m->data_ora_corrente = [] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30)); };
    m->esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    m->esercizio.data_fine_esercizio = m->esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
    m->formati.decimali_importo = 2;
    m->formati.maschera_importo = cl("#,##0.00");
    m->formati.decimali_quantita = 3;
    m->formati.maschera_quantita = cl("#,##0.000");
    m->formati.decimali_prezzo_acq = 5;

    esegui_arc(cl("insert into dit04 (codice, art_codice_sconto_cassa_acq, art_codice_sconti_fattura_acq, "
                  "tiv_codice_omaggi_acquisto) values ('T1', 'SC', 'SF', 'OM')"));
    esegui_arc(cl("insert into dit05 (codice, tda_codice_produzione_presso_te) values ('T1', 'OCL')"));
    esegui_arc(cl("insert into lin (codice, lingua_01, lingua_02) values ('LIN', 'inglese', 'tedesco')"));
    riapri();

    esegui_ditta(cl("insert into tva (codice, cambio, decimali_prezzo) values ('EUR', 1, 2), ('USD', 1.2, 2)"));
    // The dated rate differs from the 1.2 in tva, so a converted amount shows which of the two was
    // used.
    esegui_ditta(cl("insert into tvf (tva_codice, data, cambio) values ('USD', '2024-06-14', 1.23456789)"));
    esegui_ditta(cl("insert into tiv (codice, percentuale) values ('22', 22), ('L3', 0), ('OM', 0)"));
    esegui_ditta(cl("insert into nom (codice, tva_codice, lingua) values ('F1', 'EUR', ''), ('F2', 'EUR', ''), "
                    "('FU', 'USD', '')"));
    // F1's first description ends in a space, so a result shows whether it was trimmed. F2 and FU
    // leave most codes empty, for the cases where the supplier gives no default.
    esegui_ditta(cl("insert into frn (codice, descrizione1, citta, tla_codice, tpa_codice, tcf_codice, tsp_codice, "
                    "tpo_codice, inf_codice, sconto_imponibile_lordo, tiv_codice) values "
                    "('F1', 'Verniciature ', 'Lecco', 'LA1', 'P30', 'CF', 'TS1', 'PO1', 'D1', 'no', 'E8'), "
                    "('F2', 'Zincature', 'Brescia', 'LA1', '', 'CF', '', '', '', 'no', ''), "
                    "('FU', 'Overseas', 'Boston', 'LA1', '', '', '', '', '', 'no', '')"));
    esegui_ditta(cl("insert into lti (progressivo, cfg_tipo, cfg_codice, anno_riferimento, importo, "
                    "operazione_singola, tiv_codice, chiusa) values (3, 'F', 'F1', 2024, 1000, 'no', 'L3', 'no')"));
    // F1 has two destinations: D1, which its frn row names in inf_codice, and one coded like the
    // supplier itself. F2 has an empty inf_codice and only the destination coded F2, with its own
    // shipping and port codes TS2 and PO2.
    esegui_ditta(cl("insert into inf (frn_codice, indirizzo, descrizione1, descrizione2, via, cap, citta, provincia, "
                    "tna_codice, tsp_codice, tpo_codice) values "
                    "('F1', 'D1', 'Reparto forni', 'capannone 2', 'via Roma 1', '23900', 'Lecco', 'LC', 'IT', 'TSD', "
                    "'POD'), ('F1', 'F1', 'Sede', '', 'via Po 2', '23900', 'Lecco', 'LC', 'IT', '', ''), "
                    "('F2', 'F2', 'Zincature sede', '', 'via Garibaldi 3', '25100', 'Brescia', 'BS', 'IT', "
                    "'TS2', 'PO2')"));
    esegui_ditta(cl("insert into tla (codice, tva_codice, iva_inclusa) values ('LA1', 'EUR', 'no')"));
    esegui_ditta(cl("insert into tpa (codice, tsm_codice) values ('P30', 'PG')"));
    esegui_ditta(cl("insert into tda (codice, descrizione, tipo_documento, numerazione, cen_codice, tvc_codice, "
                    "tcd_codice_inizio, tcd_codice_fine) values "
                    "('OCL', 'ordine conto lavoro', 'ordine', 'CL', 'CE1', 'TV1', 'AP', 'CH'), "
                    "('OC2', 'ordine lavorazioni', 'ordine', 'CL', '', '', '', ''), "
                    "('BOL', 'ddt fornitori', 'ddt', '', '', '', '', '')"));
    // These rows close a chain that starts in dit04: the company names article SC, whose category
    // below is TSC, and CF with TSC gives G_SC. SF leads through TSF to G_SF in the same way.
    // Changing a code at one step breaks the account lookup for that discount.
    esegui_ditta(cl("insert into cpa (tcf_codice, taq_codice, gen_codice) values ('CF', 'TSF', 'G_SF'), "
                    "('CF', 'TSC', 'G_SC')"));

    produzione = std::make_unique<OrdiniProduzione>(admin(), names().ditta);
    produzione->articolo(cl("SL"),
                         {{cl("descrizione1"), cl("telaio")},
                          {cl("descrizione2"), cl("saldato")},
                          {cl("tum_codice"), cl("PZ")},
                          {cl("tiv_codice_acquisti"), cl("22")},
                          {cl("taq_codice"), cl("TQ")},
                          {cl("note"), cl("nota base")},
                          {cl("note_lingua_02"), cl("Hinweis")}});
    produzione->articolo(cl("PF"), {{cl("descrizione1"), cl("cancello")}});
    // The blanks around P1's descriptions are part of the data; P2 has none, so the two together
    // show how descriptions are trimmed and joined.
    produzione->articolo(cl("P1"),
                         {{cl("descrizione1"), cl(" sabbiatura ")},
                          {cl("descrizione2"), cl("fine ")},
                          {cl("tipo_articolo"), cl("non fiscale")}});
    produzione->articolo(cl("P2"),
                         {{cl("descrizione1"), cl("fondo")},
                          {cl("descrizione2"), cl("grigio")},
                          {cl("tipo_articolo"), cl("non fiscale")}});
    produzione->articolo(cl("SC"), {{cl("taq_codice"), cl("TSC")}});
    produzione->articolo(cl("SF"), {{cl("taq_codice"), cl("TSF")}});
    // With the prices below, the components of one SL come to 2 x 3.00 + 1 x 4.50 = 10.50.
    produzione->distinta(cl("SL"), cl("P1"), 2);
    produzione->distinta(cl("SL"), cl("P2"), 1);
    produzione->fase(cl("F10"), cl("singola"), {}, {{cl("descrizione"), cl("Taglio")}});
    produzione->fase(cl("F20"), cl("singola"), {}, {{cl("descrizione"), cl("Verniciatura")}});
    for (const auto& [articolo, prezzo] : {std::pair{"P1", 3.0}, std::pair{"P2", 4.5}})
        produzione->riga(cl("lsa"),
                         {{cl("art_codice"), cl(articolo)},
                          {cl("tla_codice"), cl("LA1")},
                          {cl("prezzo"), prezzo},
                          {cl("data_inizio"), QDate(2024, 1, 1)},
                          {cl("data_fine"), QDate(2024, 12, 31)}});
}

// Triggers and produzione depend on admin() and the database names, so both go before the base
// TearDown. "if exists" lets the loop pass over a trigger that a test has already dropped.
void DbContoLavoro::TearDown()
{
    for (const QString& t : trigger_)
        admin().exec(QStringLiteral("drop trigger if exists `%1`.`%2`").arg(names().ditta, t));
    trigger_.clear();
    produzione.reset();
    DbSchermata::TearDown();
}

// The handler runs later, when the form is shown, and writes through the reference: `lanci` must
// outlive the launch. Each call covers one launch, so two launches need two calls.
void DbContoLavoro::atteso_lancio(QList<lancio_cl>& lanci, const QString& programma)
{
    driver->handle_form(programma + QStringLiteral("CL"), [this, &lanci, programma](QWidget* w) {
        lancio_cl l;
        l.codice = programma;
        l.parametro = dynamic_cast<TLANCIATOCL*>(w)->codice;
        l.riga = m->passaggio.parametri_tra_programmi[29];
        // A parameter that is not a number becomes 0 through toInt(), and the query then looks for
        // order 0.
        l.ordine_confermato = admin().scalar(QStringLiteral("select count(*) from `%1`.oat where progressivo = %2")
                                                 .arg(names().ditta)
                                                 .arg(l.parametro.toInt())) == QLatin1String("1");
        lanci << l;
        return int(vcl::mrOk);
    });
}

// As with atteso_lancio, `lookup` is held by reference until the window opens, while `scelta` is
// copied into the handler.
void DbContoLavoro::atteso_lookup(QList<lookup_cl>& lookup, const QVariant& scelta)
{
    driver->handle_form(QStringLiteral("LOOKUPCL"), [this, &lookup, scelta](QWidget* w) {
        auto* f = dynamic_cast<TLOOKUPCL*>(w);
        // valore_lookup carries the value in both directions, so the incoming one is recorded
        // before the choice overwrites it. On cancel the slot keeps what it held.
        lookup << lookup_cl{f->nomelookup, f->filtro_01, f->filtro_02, m->passaggio.valore_lookup};
        if (!scelta.isValid())
            return int(vcl::mrCancel);
        m->passaggio.valore_lookup = scelta;
        return int(vcl::mrOk);
    });
}

// `testata` is laid over the defaults column by column: {numero_documento, 20} replaces the 15,
// and a column without a default is appended. If `testata` names a column twice, the later value
// stands.
int DbContoLavoro::ordine(double quantita, const Campi& testata, const QList<Campi>& fasi)
{
    Campi t{{cl("frn_codice"), cl("F1")},
            {cl("numero_documento"), 15},
            {cl("data_documento"), QDate(2024, 6, 1)},
            {cl("data_consegna"), QDate(2024, 7, 1)},
            {cl("art_codice_finito"), cl("PF")},
            {cl("descrizione"), cl("telai per cancelli")},
            {cl("cms_codice"), cl("J1")},
            {cl("tipologia"), cl("T1")}};
    for (const auto& [colonna, valore] : testata) {
        bool sostituita = false;
        for (auto& c : t)
            if (c.first == colonna) {
                c.second = valore;
                sostituita = true;
            }
        if (!sostituita)
            t.append({colonna, valore});
    }
    return produzione->ordine(cl("SL"), quantita, t, {}, fasi);
}

// The price goes on the flsfas row, while the fls row above it carries 0. The second insert finds
// its parent as max(id), so it must directly follow the first.
void DbContoLavoro::prezzo_fase(const QString& fas_codice, double prezzo)
{
    esegui_ditta(cl("insert into fls (frn_codice, art_codice, data_inizio, data_fine, prezzo) values "
                    "('F1', 'SL', '2024-01-01', '2024-12-31', 0)"));
    esegui_ditta(cl("insert into flsfas (id_fls, fas_codice, prezzo) values ((select max(id) from fls), :f, :p)"),
                 {fas_codice, prezzo});
}

// SetUp prices P1 and P2 but not SL, so a test that needs a list price for SL has to call this.
void DbContoLavoro::listino_sl(double prezzo, const QString& tsm_codice)
{
    esegui_ditta(cl("insert into lsa (art_codice, tla_codice, data_inizio, data_fine, prezzo, tsm_codice) values "
                    "('SL', 'LA1', '2024-01-01', '2024-12-31', :p, :t)"),
                 {prezzo, tsm_codice});
}

// `testo` is appended after arg() has run, so a percent sign in it stays as written. The name is
// recorded for TearDown to drop.
void DbContoLavoro::trigger(const QString& nome, const QString& testo)
{
    admin().exec(QStringLiteral("create trigger `%1`.`%2` ").arg(names().ditta, nome) + testo);
    trigger_ << nome;
}

// The trigger fires before the insert and signals 45000, the SQL state for user-defined errors, so
// the statement fails and the row is not stored. A condition "new.riga = 4" becomes "if new.riga =
// 4 then signal ...; end if", and other rows pass. The trigger's name comes from the table, which
// allows one refusal per table at a time.
void DbContoLavoro::rifiuta_inserimenti(const QString& tabella, const QString& condizione)
{
    const QString rifiuto = QStringLiteral("signal sqlstate '45000' set message_text = 'inserimento rifiutato'");
    trigger(QStringLiteral("prova_rifiuta_") + tabella,
            QStringLiteral("before insert on `%1` for each row ").arg(tabella) +
                (condizione.isEmpty() ? rifiuto
                                      : QStringLiteral("if ") + condizione + QStringLiteral(" then ") + rifiuto +
                         QStringLiteral("; end if")));
}

// The summary is written within the statement that inserts the order row, so the code under test
// finds it as soon as that insert returns.
void DbContoLavoro::riepilogo_iva_ordini()
{
    trigger(QStringLiteral("prova_riepilogo_oar"),
            QStringLiteral("after insert on oar for each row insert into oai (progressivo, tiv_codice, "
                           "tipo_movimento, importo) values (new.progressivo, new.tiv_codice, new.tipo_movimento, "
                           "new.importo)"));
}

} // namespace vx_test
