// What an order shows and what it lets the user do: the header's and the
// rows' computed columns, the controls by the order's state and flags, and
// the print of an order chosen with Ctrl+F1 in the lookup.
#include "QVGESORDP.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzPageControl.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tacquisizione_lettore.h"
#include "tddt_conto_lavoro.h"
#include "tnon_conformita.h"
#include "tavanzamento_fasi.h"
#include "trzdbgrid_vx.h"

namespace {

using prova_production::DbOrdineProduzione;

// A form that also carries the reader interface and overrides nothing. SetUp registers it under
// the reader's class name, so a disabled v_lettore comes from the order and not from a reader that
// is absent. Q_OBJECT in a .cpp file is why the .moc file is included at the end.
class TLETTORESTATO : public vcl::TForm, public tacquisizione_lettore {
    Q_OBJECT
public:
    explicit TLETTORESTATO(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

// The four operations do nothing: the nca column is tested on nct and ncr rows that the test
// inserts itself, so no real non-conformity has to be created.
class tnca_stato_prova : public tnca {
public:
    void crea_nct() override {}
    void assegna_nct() override {}
    void crea_ncr() override {}
    void cancella_ncr() override {}
};

// A shop floor registered, so that "avanzamento fasi" follows the order alone.
class avanzamento_fasi_stato : public vcl::TForm, public tavanzamento_fasi {
    Q_OBJECT
public:
    explicit avanzamento_fasi_stato(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

// Adds direct inserts of phases and rows to the base fixture, and one question, attivo, that reads
// a control's state by its name.
class DbStatoOrdine : public DbOrdineProduzione {
protected:
    // The reader, the non-conformities and the subcontract note builder
    // are there: their commands follow the order alone.
    void SetUp() override
    {
        // The base is set up first and torn down last, so the makers below exist only while the
        // base's environment does.
        DbOrdineProduzione::SetUp();
        registra_classe<TLETTORESTATO>(QStringLiteral("TLTTERLASINH"));
        // The maker returns a new object at each call and hands its ownership to the caller.
        imposta_creatore_nca([](TMyConnection_vx*) { return std::make_unique<tnca_stato_prova>(); });
        imposta_crea_ddt_conto_lavoro([](int, bool) {});
    }
    void TearDown() override
    {
        // The two makers are set through free functions and not held by the fixture, so they are
        // emptied here; otherwise they would still be in place for the next test.
        imposta_creatore_nca({});
        imposta_crea_ddt_conto_lavoro({});
        DbOrdineProduzione::TearDown();
    }
    // The phase code is built from the sequence, so sequence "10" gives phase F10 and an expected
    // code tells at once which phase was picked. Sequences are passed as text.
    void fase(int progressivo, const char* sequenza, const char* situazione, const char* fornitore = "")
    {
        esegui_ditta(QStringLiteral("insert into opc (progressivo, sequenza, fas_codice, situazione, frn_codice) "
                                    "values (:p, :s, :f, :st, :frn)"),
                     {progressivo, QLatin1String(sequenza), QStringLiteral("F") + QLatin1String(sequenza),
                      QLatin1String(situazione), QLatin1String(fornitore)});
    }
    // One further column can be filled: altro gives its name and valori its single value. With
    // altro "semilavorato" the statement gains ", semilavorato" and ", :x". Two names in altro
    // would leave the statement one placeholder short.
    void riga(int progressivo, int numero, const char* articolo, double quantita, const QString& altro = {},
              const QVariantList& valori = {})
    {
        // The column name goes into the text, the values are bound. The extra value is appended
        // last because :x is the last placeholder.
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita%1) values (:p, :r, "
                                    ":a, :q%2)")
                         .arg(altro.isEmpty() ? QString() : QStringLiteral(", ") + altro,
                              altro.isEmpty() ? QString() : QStringLiteral(", :x")),
                     QVariantList{progressivo, numero, QLatin1String(articolo), quantita} + valori);
    }
    // The orders here have no rows: leaving one is not the base's offer to
    // delete it.
    TGESORDP* apri_senza_offerta()
    {
        // A null form is returned as it is, so that the ASSERT_TRUE of the calling test reports
        // it.
        TGESORDP* f = apri();
        if (f)
            f->cancella_senza_righe = false;
        return f;
    }
    // Buttons are judged by their enabled state, the other controls by the answer of
    // abilita_campo. A name that is not found records a failure and returns false, so a mistyped
    // name cannot pass as a control that is expected to be closed.
    bool attivo(TGESORDP* f, const char* nome)
    {
        auto* w = f->findChild<QWidget*>(QLatin1String(nome));
        EXPECT_TRUE(w) << nome;
        if (qobject_cast<QAbstractButton*>(w))
            return w->isEnabled();
        return w && m->abilita_campo(w, true);
    }
};

// ---------------------------------------------------------------------------
// Computed columns

TEST_F(DbStatoOrdine, TheHeaderShowsThePhaseInProgressTheLastPhaseTheSubcontractAndTheCustomer)
{
    // The trailing blanks of 'Rossi  ' are deliberate: the expected "Rossi Lecco" holds a single
    // space, so the description has to be trimmed before the town is added.
    esegui_ditta(QStringLiteral("insert into cli (codice, descrizione1, citta) values ('C1', 'Rossi  ', 'Lecco'), "
                                "('C2', 'Bianchi', 'Como')"));
    esegui_ditta(QStringLiteral("insert into cms (codice, descrizione1, cli_codice) values ('J1', 'cantiere', 'C1')"));
    esegui_ditta(QStringLiteral("insert into ovt (progressivo, cli_codice) values (30, 'C2')"));
    // Order 1 has no customer order and gets its customer through its job: J1 leads to C1.
    ordine(1, QString(), QStringLiteral("cms_codice"), {QStringLiteral("J1")});
    fase(1, "10", "completata");
    // Two phases are started, 20 and 30, and the later one must be shown as in progress. Phase 40,
    // not yet begun, is still the last phase, hence "F30|F40".
    fase(1, "20", "iniziata");
    fase(1, "30", "iniziata");
    fase(1, "40", "inserita");
    // Two supplier order rows point to order 1, giving 5 + 2.5 = 7.5. The third carries the number
    // 2 but comes from a sales order, so production order 2 must still show "no" and 0.
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                "quantita) values (70, 1, 'produzione', 1, 5), (70, 2, 'produzione', 1, 2.5), (71, 1, "
                                "'ordine ven', 2, 9)"));
    // Order 2 has neither job nor customer order. Its customer comes through the order in
    // progressivo_finito: order 5, then customer order 30, then C2. With no phase started, the
    // phase shown is the last completed one, F20.
    ordine(2, QString(), QStringLiteral("progressivo_finito"), {5});
    fase(2, "10", "completata");
    fase(2, "20", "completata");
    fase(2, "30", "inserita");
    ordine(3, QString());
    ordine(4, QString());
    // Compared as text, "9" would come after "10" and both phase columns would show F9.
    fase(4, "9", "iniziata");
    fase(4, "10", "iniziata");
    // Order 5 is never opened; it is there only to lead order 2 to its customer.
    ordine(5, QString(), QStringLiteral("ovr_progressivo"), {30});
    const struct {
        int progressivo;
        const char* atteso;
        double ordinato;
    } casi[] = {
        {1, "F30|F40|si|Rossi Lecco", 7.5},
        {2, "F20|F30|no|Bianchi Como", 0},
        {3, "||no|", 0},
        // Sequences compare as numbers.
        {4, "F10|F10|no|", 0},
    };
    TGESORDP* f = apri_senza_offerta();
    ASSERT_TRUE(f);
    for (const auto& c : casi) {
        leggi(f, c.progressivo);
        QStringList valori;
        // The names are in the order of the expected text, whose empty parts stand for empty
        // columns: "||no|" is an order without phases, supplier orders or customer.
        for (const char* n : {"fas_codice", "fas_codice_ultima", "esiste_oat", "cli_descrizione"})
            valori << campo(f, n);
        EXPECT_EQ(valori.join(u'|'), QLatin1String(c.atteso)) << c.progressivo;
        EXPECT_DOUBLE_EQ(f->v_quantita_ordini_fornitore->Value(), c.ordinato) << c.progressivo;
        // Back to the number, so that the next turn reads its order from the key panel.
        fuoco(f->v_progressivo);
    }
}

// Three rows are set up so that each column has at least one row where it is filled and one where
// near-matching data must be ignored.
TEST_F(DbStatoOrdine, TheRowsShowTheirRequestsOrdersNonConformitiesPacksSubOrderAndBillLine)
{
    // The pack size decides numero_colli: 10 pieces of C1 at 3 per pack need 4 packs, the fraction
    // being rounded up. The pack size 0 of the other two articles must give 0 packs.
    esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2, quantita_collo) values ('C1', "
                                "'vite ', 'M4', 3), ('S', 'telaio', '', 0), ('C3', 'dado', '', 0)"));
    ordine(1, QString());
    riga(1, 1, "C1", 10);
    riga(1, 2, "S", 2, QStringLiteral("semilavorato"), {QStringLiteral("si")});
    riga(1, 3, "C3", 1);
    const QString rda = QStringLiteral(
        "insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione, autorizzata) values "
        "(:p, :t, 1, :r, :s, :a)");
    // Only requests of type "ordini produzione" still in state "inserito" count. Row 1 has an
    // authorised one and shows "autorizzata". Row 2 has an open one without authorisation and
    // shows "si"; its authorised one is already fulfilled and must not raise that. Row 3 has a
    // cancelled one, a fulfilled one and one of another type, so it shows "no".
    const struct {
        int progressivo;
        const char* tipo;
        int riga;
        const char* situazione;
        const char* autorizzata;
    } richieste[] = {{1, "ordini produzione", 1, "inserito", "si"}, {2, "ordini produzione", 2, "inserito", "no"},
                     {3, "ordini produzione", 2, "evaso", "si"},    {4, "ordini produzione", 3, "annullato", "si"},
                     {5, "ordini produzione", 3, "evaso", "no"},    {6, "altro", 3, "inserito", "si"}};
    for (const auto& r : richieste)
        esegui_ditta(
            rda,
            {r.progressivo, QLatin1String(r.tipo), r.riga, QLatin1String(r.situazione), QLatin1String(r.autorizzata)});
    // The second supplier order row has the right order and row numbers but belongs to a sale, so
    // row 2 must show "no".
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga) values "
                                "(80, 1, 'produzione', 1, 1), (81, 1, 'vendita', 1, 2)"));
    // Non-conformity 1 is open and 2 is closed. Both are tied to a row of the order, but only the
    // open one makes the nca column say "si".
    esegui_ditta(QStringLiteral("insert into nct (progressivo, chiusa) values (1, 'no'), (2, 'si')"));
    esegui_ditta(QStringLiteral("insert into ncr (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                "doc_riga_origine) values (1, 1, 'produzione', 1, 1), (2, 1, 'produzione', 1, 2)"));
    // Order 6 makes article S for order 1, which ties it to row 2, the one marked as semilavorato.
    // The column holds the sub-order's id, read back here because the insert does not set it.
    ordine(6, QString(), QStringLiteral("art_codice, progressivo_semilavorato"), {QStringLiteral("S"), 1});
    const QString id_sottordine = valore_ditta(QStringLiteral("select id from opt where progressivo = 6"));
    // The bill line names C1 as the component, so only row 1 can match it. Despite its name,
    // esiste_dsb is expected to hold the id of that line and not a yes or no.
    esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio, quantita) values ('A1', 'C1', "
                                "1)"));
    const QString id_dsb = valore_ditta(QStringLiteral("select id from dsb"));

    TGESORDP* f = apri_senza_offerta();
    ASSERT_TRUE(f);
    leggi(f, 1);
    QStringList righe;
    // The rows are read in the order in which the table gives them, and the comparison below
    // depends on it: 1, 2, 3.
    for (f->tabella_righe->First(); !f->tabella_righe->Eof(); f->tabella_righe->Next()) {
        QStringList valori;
        for (const char* n : {"art_descrizione", "rda", "oar", "nca", "numero_colli", "numero_confezioni",
                              "id_semilavorato", "esiste_dsb"})
            valori << f->tabella_righe->FieldByName(QLatin1String(n))->AsString();
        righe << valori.join(u'|');
    }
    // Row 1 has no sub-order, hence the two bars before the bill line's id. Row 2 ends with a bar
    // because its bill line is empty, and row 3 lacks both.
    EXPECT_EQ(righe,
              (QStringList{QStringLiteral("vite M4|autorizzata|si|si|4|0||") + id_dsb,
                           QStringLiteral("telaio|si|no|no|0|0|") + id_sottordine + u'|',
                           QStringLiteral("dado|no|no|no|0|0||")}));
}

// ---------------------------------------------------------------------------
// The controls by state

TEST_F(DbStatoOrdine, TheHeaderFollowsTheOrdersStateAndFlags)
{
    // Registered in this test alone and before any form is opened, since the phase cases below
    // look at v_evasione_fasi.
    registra_classe<avanzamento_fasi_stato>(QStringLiteral("TEVAFAS"));
    struct controllo {
        const char* nome;
        bool atteso;
    };
    // Each case stores one order, with colonne and valori as its extra columns, then runs
    // preparazione if there is one. Only the controls that matter to the case are listed. The two
    // phase cases differ just in the phase's state: a started phase closes v_quantita_finiti, one
    // still "inserita" leaves it open.
    const struct {
        const char* caso;
        const char* colonne;
        QVariantList valori;
        const char* preparazione;
        std::vector<controllo> controlli;
    } casi[] = {
        {"inserito",
         "",
         {},
         "",
         {{"v_quantita_finiti", true},
          {"v_tmo_codice_finiti", true},
          {"v_tma_codice_materie_prime", true},
          {"v_frn_codice", true},
          {"v_lettore", true},
          {"v_evasione", true},
          {"v_evasione_fasi", false},
          {"v_lotti_globali", true},
          {"v_cancella_collegati", true},
          {"v_datconfas", true},
          {"tool_lavorazione_presso_terzi", false},
          {"v_lot_codice", false},
          {"v_formula", false},
          {"v_data_consegna_ovr", false},
          {"v_modula", false},
          {"v_scarico_diretto", false},
          {"v_scarichi_extra", false},
          {"v_tipo_esplosione", false},
          {"v_art_codice_finiti", false},
          {"v_aggiorna_dsb", true},
          {"tool_staordfas", false}}},
        {"evaso",
         "situazione",
         {QStringLiteral("evaso")},
         "",
         {{"v_quantita_finiti", false},
          {"v_tmo_codice_finiti", false},
          {"v_frn_codice", false},
          {"v_lettore", false},
          {"v_evasione", false},
          {"v_datconfas", false},
          {"v_storno_movimenti", false},
          {"v_cancella_collegati", false}}},
        {"evaso parziale",
         "situazione",
         {QStringLiteral("evaso parziale")},
         "",
         {{"tool_movmag", true}, {"v_storno_movimenti", true}, {"v_lettore", false}, {"v_tmo_codice_finiti", false}}},
        {"fase in corso",
         "avanzamento_fasi",
         {QStringLiteral("si")},
         "insert into opc (progressivo, sequenza, fas_codice, situazione) values (1, '10', 'F10', 'iniziata')",
         {{"v_quantita_finiti", false}, {"v_evasione_fasi", true}, {"tool_staordfas", true}}},
        {"fasi non iniziate",
         "avanzamento_fasi",
         {QStringLiteral("si")},
         "insert into opc (progressivo, sequenza, fas_codice, situazione) values (1, '10', 'F10', 'inserita')",
         {{"v_quantita_finiti", true}, {"v_evasione_fasi", true}}},
        {"presso terzi",
         "frn_codice",
         {QStringLiteral("F1")},
         "",
         {{"tool_lavorazione_presso_terzi", true},
          {"tool_ddt_lavorazione_presso_terzi", true},
          {"v_evasione", false},
          {"v_lotti_globali", false}}},
        {"lotti", "art_codice", {QStringLiteral("LT")}, "", {{"v_lot_codice", true}}},
        {"ordine cliente", "documento_origine", {QStringLiteral("ordine ven")}, "", {{"v_data_consegna_ovr", true}}},
        {"formula", "", {}, "insert into arv (art_codice, variabile) values ('A1', 'lato')", {{"v_formula", true}}},
        {"scarico diretto",
         "top_codice",
         {QStringLiteral("T3")},
         "insert into top (codice, scarico_diretto, scarico_prima_fase) values ('T3', 'si', 'si')",
         {{"v_scarico_diretto", true}, {"v_storno_scarico_diretto", true}, {"v_scarichi_extra", false}}},
        {"scarico dopo la prima fase interna",
         "top_codice",
         {QStringLiteral("T3")},
         "insert into opc (progressivo, sequenza, fas_codice, situazione) values (1, '10', 'F10', 'completata')",
         {{"v_scarichi_extra", true}}},
    };
    // The order of the cases matters. The tables opt, opc and arv are emptied at each turn but top
    // is not, so the last case uses the type T3 inserted by the one before it. There, without
    // phases, v_scarichi_extra is closed; with the first phase completed it opens.
    for (const auto& c : casi) {
        esegui_ditta(QStringLiteral("delete from opt"));
        esegui_ditta(QStringLiteral("delete from opc"));
        esegui_ditta(QStringLiteral("delete from arv"));
        ordine(1, QString(), QString::fromLatin1(c.colonne), c.valori);
        if (*c.preparazione)
            esegui_ditta(QString::fromLatin1(c.preparazione));
        TGESORDP* f = apri_senza_offerta();
        ASSERT_TRUE(f) << c.caso;
        leggi(f, 1);
        // Without the header panel active, the states read below would be those of another part of
        // the screen, so the test stops here.
        ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_campi")) << c.caso;
        for (const controllo& k : c.controlli)
            EXPECT_EQ(attivo(f, k.nome), k.atteso) << c.caso << ": " << k.nome;
        // The pending edit is dropped before the form is hidden and freed; the next turn deletes
        // these records and opens a new form. After Free the pointer must not be used.
        f->tabella->Cancel();
        f->hide();
        vcl::TForm::Free(f);
    }
}

// Settings of the company, of the order type and of the user each open a different control, so a
// failure points to its source.
TEST_F(DbStatoOrdine, TheCompanysAndTheUsersSettingsOpenTheirControls)
{
    // High numbers leave room below for the new order that the counter will number later in the
    // test.
    ordine(101, QStringLiteral("T3"), QStringLiteral("tma_codice_materie_prime"), {QStringLiteral("MP")});
    // Only T3 asks for acceptance here; order 102 has type T2 and serves as the counter-example.
    esegui_ditta(QStringLiteral("insert into top (codice, conferma_evasione) values ('T3', 'si')"));
    ordine(102, QStringLiteral("T2"));
    impostazioni(QStringLiteral("modula_attivo = 'si'"), QStringLiteral("dit04"));
    impostazioni(QStringLiteral("scarico_prima_fase = 'si'"));
    esegui_arc(QStringLiteral("update utn set accettazione_ordini_produzione = 'si' where codice = 'MARIO'"));
    // All settings are written before riapri, and the form is opened after it, so that the screen
    // starts from the new values.
    riapri();
    TGESORDP* f = apri_senza_offerta();
    ASSERT_TRUE(f);
    leggi(f, 101);
    EXPECT_TRUE(attivo(f, "v_modula"));
    EXPECT_TRUE(attivo(f, "v_scarichi_extra")) << "the company unloads after the first phase";
    // isVisibleTo asks whether the control would show if its tab did, so the answer does not
    // depend on which tab is in front.
    EXPECT_TRUE(f->v_abilita_evasione->isVisibleTo(f->tab_generale)) << "the type asks for acceptance";
    EXPECT_TRUE(attivo(f, "v_abilita_evasione")) << "the user accepts orders";
    fuoco(f->v_progressivo);
    leggi(f, 102);
    EXPECT_FALSE(f->v_abilita_evasione->isVisibleTo(f->tab_generale)) << "a type without acceptance";

    // A new order (numbered by the counter, below the orders above) has no
    // warehouse-robot hand-over yet.
    fuoco(f->v_progressivo);
    nuovo(f);
    // A new order is the reverse of a stored one: the explosion type and the article are open,
    // while the reader is closed. The "inserito" case of the state test expects the opposite for
    // all three.
    EXPECT_FALSE(attivo(f, "v_modula"));
    EXPECT_TRUE(attivo(f, "v_tipo_esplosione"));
    EXPECT_TRUE(attivo(f, "v_art_codice_finiti"));
    EXPECT_FALSE(attivo(f, "v_lettore"));
}

// The state is read twice for each order, since the same button has to be closed in the header and
// may open only once the focus is back on the number.
TEST_F(DbStatoOrdine, ClosingAnOrderIsOfferedOnTheNumberOnlyForAPartlyFulfilledOne)
{
    ordine(1, QString(), QStringLiteral("situazione"), {QStringLiteral("evaso parziale")});
    ordine(2, QString());
    TGESORDP* f = apri_senza_offerta();
    ASSERT_TRUE(f);
    const struct {
        int progressivo;
        bool atteso;
    } casi[] = {{1, true}, {2, false}};
    for (const auto& c : casi) {
        leggi(f, c.progressivo);
        EXPECT_FALSE(f->v_evasione_saldo->isEnabled()) << c.progressivo << ": in the header";
        // Moving the focus is what lets the button open; checked before this line, even the partly
        // fulfilled order would show it closed.
        fuoco(f->v_progressivo);
        EXPECT_EQ(f->v_evasione_saldo->isEnabled(), c.atteso) << c.progressivo;
    }
}

TEST_F(DbStatoOrdine, TheRowsGridOpensTheRowsCommandsByTheCurrentRow)
{
    esegui_ditta(QStringLiteral("insert into art (codice, descrizione1) values ('C1', 'vite'), ('C2', 'dado')"));
    ordine(1, QString());
    // The orders differ in two ways: order 1 has no supplier and its first row is fulfilled for 4
    // of 10, while order 2 is given to supplier F1 and has nothing fulfilled.
    riga(1, 1, "C1", 10, QStringLiteral("quantita_evasa"), {4});
    riga(1, 2, "C2", 10);
    ordine(2, QString(), QStringLiteral("frn_codice"), {QStringLiteral("F1")});
    riga(2, 1, "C1", 10);
    TGESORDP* f = apri_senza_offerta();
    ASSERT_TRUE(f);
    const struct {
        int progressivo;
        bool scarichi, lotti;
    } casi[] = {{1, true, true}, {2, false, false}};
    for (const auto& c : casi) {
        leggi(f, c.progressivo);
        // Ctrl+Enter in the header moves the focus to the rows grid. The commands are judged by
        // the current row only from there, so the test stops if the grid has not got the focus.
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe) << c.progressivo;
        EXPECT_TRUE(attivo(f, "tool_rda_totale"));
        EXPECT_TRUE(attivo(f, "v_non_conformita"));
        EXPECT_TRUE(attivo(f, "v_cruscotto"));
        EXPECT_EQ(attivo(f, "v_gestione_movimenti_scarico"), c.scarichi) << c.progressivo;
        EXPECT_EQ(attivo(f, "v_lotti"), c.lotti) << c.progressivo;
        EXPECT_FALSE(attivo(f, "v_equivalenti")) << "outside the row panel";
        fuoco(f->v_progressivo);
    }
}

// ---------------------------------------------------------------------------
// Print on a lookup choice

TEST_F(DbStatoOrdine, AnOrderChosenWithCtrlF1InTheLookupIsPrintedOnce)
{
    ordine(1, QString());
    ordine(2, QString());
    TGESORDP* f = apri_senza_offerta();
    ASSERT_TRUE(f);
    QStringList aperti;
    QVariantList stampati;
    // Chooses order 2 as Ctrl+F1 does, which is what the last argument says. The lookup's answer
    // and the print recorder are both in place before F2, because the outcome is checked as soon
    // as the key has been handled.
    atteso_lookup(aperti, 2, true);
    attesa_stampa(stampati);
    fuoco(f->v_progressivo);
    tasto(f->v_progressivo, Qt::Key_F2);
    EXPECT_EQ(aperti, QStringList{QStringLiteral("OPT")});
    EXPECT_EQ(stampati, QVariantList{2});
    // The request to print has to be used up by the print; left on, it would make the plain choice
    // below print as well.
    EXPECT_FALSE(m->archivio.stampa_da_lookup);
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("progressivo"))->AsInteger(), 2);

    // A plain choice prints nothing.
    atteso_lookup(aperti, 1, false);
    tasto(f->v_progressivo, Qt::Key_F2);
    // The list still holds only the first print, although the second choice did load order 1.
    EXPECT_EQ(stampati.size(), 1);
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("progressivo"))->AsInteger(), 1);
}

} // namespace

#include "QVGESORDP_stato_test.moc"
