// The production-order screen's checks before a change, a post and a
// delete, on fixture orders: a moved order and an issued supplier order
// refuse changes, the field checks in their order, a new order's duplicate
// warning, derived fields, formula and batch, and what a deletion gives
// back or tells.
#include "QVGESORDP.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "Exception.h"
#include "ModalResult.h"
#include "QVFORMULADSB.h"
#include "TField.h"
#include "TRzPageControl.h"
#include "gesordp_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tnon_conformita.h"

namespace {

using prova_production::DbOrdineProduzione;

// The message kinds as the message service presents them.
QString tipo_messaggio(const vcl::MessageRequest& r)
{
    // Only a question looks at its default button: 304 when No is preselected, 300 otherwise. A
    // test expecting "304|" therefore also pins that pressing Enter does not confirm.
    switch (r.type) {
    case vcl::mtError: return QStringLiteral("0");
    case vcl::mtInformation: return QStringLiteral("100");
    case vcl::mtWarning: return QStringLiteral("200");
    default: return r.default_button == vcl::mrNo ? QStringLiteral("304") : QStringLiteral("300");
    }
}

// A dialog driver that keeps each message's kind too.
class DriverTipiValidazione : public vx_test::DialogDriver {
public:
    QStringList tipi;
    // The kind is stored for each message before the base driver answers it, which keeps tipi in
    // step with messages(): the last entries of both belong to the same message.
    int message_box(const vcl::MessageRequest& r) override
    {
        tipi << tipo_messaggio(r);
        return DialogDriver::message_box(r);
    }
};

// What the non-conformity engine was asked to delete.
QStringList validazione_ncr_cancellate;

// Replaces the non-conformity engine so that a deletion can be observed without its real work. The
// creating calls do nothing, and the deleting one writes its origin as module, document, number
// and row to a list outside the object, which can still be read once the screen has released the
// engine.
class tnca_validazione_prova : public tnca {
public:
    void crea_nct() override {}
    void assegna_nct() override {}
    void crea_ncr() override {}
    void cancella_ncr() override
    {
        validazione_ncr_cancellate << f_modulo_origine + u'|' + f_documento_origine + u'|' +
                QString::number(f_doc_progressivo_origine) + u'|' + QString::number(f_doc_riga_origine);
    }
};

// Gives each test a complete order 1 that passes the checks, so that a test has to spoil only the
// one thing it is about. It also swaps the driver for one that records message kinds.
class DbValidazioneOrdine : public DbOrdineProduzione {
protected:
    // Points into the object owned by driver and is valid only as long as that driver is not
    // replaced.
    DriverTipiValidazione* tipi = nullptr;

    // Order 1 of T1 (series "A", number 5, A1, 10) with rows A2 and LT.
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        // The base's driver is destroyed before its successor is built, so that two drivers do not
        // exist at the same time.
        driver.reset();
        auto proprio = std::make_unique<DriverTipiValidazione>();
        tipi = proprio.get();
        driver = std::move(proprio);
        // The list lives outside the fixture and would otherwise carry deletions from one test
        // into the next.
        validazione_ncr_cancellate.clear();
        // Keeps the warning about the article's kind out of the tests; the header test changes A1
        // to "descrittivo" when it wants that warning.
        esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale'"));
        // Two units with different decimals, of which only A1 gets one. The finished quantity then
        // has 2 decimals, while the components remain without a unit.
        esegui_ditta(QStringLiteral("insert into tum (codice, decimali) values ('NR', 0), ('KG', 2)"));
        esegui_ditta(QStringLiteral("update art set tum_codice = 'KG' where codice = 'A1'"));
        ordine(1, QStringLiteral("T1"),
               QStringLiteral("serie_documento, numero_documento, tmo_codice_finiti, tma_codice_finiti, "
                              "tmo_codice_materie_prime, tma_codice_materie_prime"),
               {QStringLiteral("A"), 5, QStringLiteral("TC"), QStringLiteral("DT"), QStringLiteral("TS"),
                QStringLiteral("DT")});
        // Row 1 is the first and row 2 the last record of the grid, which is how the tests reach
        // them with First() and Last().
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values "
                                    "(1, 1, 'A2', 20, 'DT'), (1, 2, 'LT', 10, 'MP')"));
    }
    void TearDown() override
    {
        // Takes back the engine creator a test may have set, before the base clears up, so that
        // later tests do not receive the recording engine.
        imposta_creatore_nca({});
        DbOrdineProduzione::TearDown();
    }
    TGESORDP* mostra_ordine(int progressivo = 1)
    {
        // Returns null when the screen does not open, so callers assert the pointer before using
        // it. The flag is set before the order is read.
        TGESORDP* f = apri();
        if (f) {
            f->cancella_senza_righe = false;
            leggi(f, progressivo);
        }
        return f;
    }
    static bool ha_fuoco(QWidget* w) { return QApplication::focusWidget() == w; }
    // The last message shown, with its kind.
    QString ultimo() const
    {
        // Without messages the result is empty, because last() must not be called on an empty
        // list.
        return driver->messages().isEmpty() ? QString() : tipi->tipi.last() + u'|' + driver->messages().last();
    }
    // Creates supplier order 7 with one row that points back to production order 1. An origin row
    // of 0 stands for the order as a whole, another number for one of its components.
    void fornitore_emesso(int riga_origine)
    {
        esegui_ditta(QStringLiteral("insert into tda (codice) values ('OF')"));
        esegui_ditta(QStringLiteral("insert into oat (progressivo, tda_codice) values (7, 'OF')"));
        esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                    "doc_riga_origine) values (7, 1, 'produzione', 1, :riga)"),
                     {riga_origine});
    }
};

// ---------------------------------------------------------------------------
// The state of the order

TEST_F(DbValidazioneOrdine, TheSupplierFieldAsksAboutAnIssuedSupplierOrder)
{
    const QString coda = QStringLiteral("\rprogressivo: 7\r\rverificare la presenza anche di eventuali DDT di conto "
                                        "lavoro \r\rconferma per modificare l'ordine di produzione");
    // The origin row chooses the wording and the answer chooses the result. Row 3 does not exist
    // in opr, so the text "per i componenti" depends on the number in oar alone.
    const struct {
        int riga_origine;
        int risposta;
        const char* testo;
        bool rifiutato;
    } casi[] = {{0, vcl::mrNo, "è stato emesso un ordine a fornitore", true},
                {3, vcl::mrNo, "è stato emesso un ordine a fornitore per i componenti", true},
                {3, vcl::mrYes, "è stato emesso un ordine a fornitore per i componenti", false}};
    // A partly fulfilled order is normally closed to changes, as the next test shows, so what is
    // allowed here is due to the supplier field.
    esegui_ditta(QStringLiteral("update opt set situazione = 'evaso parziale'"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The check looks at where the focus is: from the supplier field the moved order is not
    // refused outright, whereas from the quantity field it is.
    fuoco(f->v_frn_codice);
    EXPECT_FALSE(f->controllo_situazione(f->tabella)) << "no supplier order: the supplier may change";
    EXPECT_TRUE(driver->messages().isEmpty());
    for (const auto& c : casi) {
        // Each round starts again from no supplier order, since fornitore_emesso() inserts the
        // same number 7 and type "OF" every time. Rows go before their header and the header
        // before its type.
        esegui_ditta(QStringLiteral("delete from oar"));
        esegui_ditta(QStringLiteral("delete from oat"));
        esegui_ditta(QStringLiteral("delete from tda"));
        fornitore_emesso(c.riga_origine);
        driver->answer_message(c.risposta);
        // True means that the change is refused: No gives true, Yes gives false and lets the edit
        // go on.
        EXPECT_EQ(f->controllo_situazione(f->tabella), c.rifiutato) << c.riga_origine;
        EXPECT_EQ(ultimo(), QStringLiteral("304|") + QString::fromUtf8(c.testo) + coda);
    }
}

TEST_F(DbValidazioneOrdine, AMovedOrderRefusesChangesExceptWhileTheExplosionRewritesIt)
{
    const QString movimentato = QStringLiteral("0|ordine non modificabile perché è già stato movimentato");
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->controllo_situazione(f->tabella, f->tabella_righe));
    EXPECT_TRUE(driver->messages().isEmpty()) << "an inserted order is free";

    // The state is changed directly in the database, so the order has to be read again before the
    // screen's dataset shows it.
    esegui_ditta(QStringLiteral("update opt set situazione = 'evaso parziale'"));
    leggi(f, 1);
    driver->answer_message(vcl::mrOk);
    EXPECT_TRUE(f->controllo_situazione(f->tabella, f->tabella_righe));
    EXPECT_EQ(ultimo(), movimentato);
    // The explosion rewrites the order itself, so the flag must let it through with neither
    // refusal nor message. It is put back at once, or the edits below would pass as well.
    f->esplosione = true;
    EXPECT_FALSE(f->controllo_situazione(f->tabella));
    EXPECT_EQ(driver->messages().size(), 1) << "silent while exploding";
    f->esplosione = false;

    // Through the base: the header's and a row's edit are cancelled.
    driver->answer_message(vcl::mrOk);
    fuoco(f->v_quantita_finiti);
    // Edit() is called on the dataset and not on the check, to prove that the check is attached to
    // it: the refusal leaves the dataset in browse state.
    f->tabella->Edit();
    EXPECT_EQ(f->tabella->State(), dsBrowse);
    driver->answer_message(vcl::mrOk);
    f->tabella_righe->Edit();
    EXPECT_EQ(f->tabella_righe->State(), dsBrowse);
    EXPECT_EQ(ultimo(), movimentato);
    // One message from the direct call and one from each of the two edits; the call during the
    // explosion added none.
    EXPECT_EQ(driver->messages().size(), 3);
}

TEST_F(DbValidazioneOrdine, ARowWithASubOrderIsOnlyWarnedAbout)
{
    // Order 2 names order 1, row 2 as its origin, so row 1 stays free and serves as the
    // counter-example.
    ordine(2, QStringLiteral("T1"), QStringLiteral("documento_origine, doc_progressivo_origine, doc_riga_origine"),
           {QStringLiteral("ordine produzione"), 1, 2});
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    f->tabella_righe->First();
    EXPECT_FALSE(f->controllo_situazione(f->tabella, f->tabella_righe));
    EXPECT_TRUE(driver->messages().isEmpty()) << "row 1 has none";
    f->tabella_righe->Last();
    driver->answer_message(vcl::mrOk);
    // The message has the error kind, yet the result is false: the user is told about the
    // lower-level order and the change still goes ahead.
    EXPECT_FALSE(f->controllo_situazione(f->tabella, f->tabella_righe));
    EXPECT_EQ(ultimo(),
              QStringLiteral("0|esiste un ordine di produzione a livello successivo per la riga\r\n"
                             "l'operazione potrebbe causare la perdita dei riferimenti necessari alla "
                             "gestione"));
}

TEST_F(DbValidazioneOrdine, DeletingAStartedOrderIsRefusedAnInsertedOneGivesItsNumberBack)
{
    esegui_ditta(QStringLiteral("update opt set avanzamento_fasi = 'si'"));
    // One started phase among several is enough to block the deletion.
    esegui_ditta(QStringLiteral("insert into opc (progressivo, sequenza, situazione) values (1, '10', 'inserita'), "
                                "(1, '20', 'iniziata')"));
    // The counter stands at 5, the order's own number. That makes it the last number given out,
    // which is the condition for giving it back.
    esegui_ditta(QStringLiteral("insert into cnt (anno, tipo, sottotipo, progressivo) values ('2024', 'ORDINI "
                                "PRODUZIONE', 'A', 5)"));
    // Reads the counter from the database at each call, so the same lambda serves before and after
    // the changes.
    const auto contatore = [this] {
        return valore_ditta(QStringLiteral("select progressivo from cnt where tipo = 'ORDINI PRODUZIONE'"));
    };
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk);
    f->controllo_cancella();
    // The check returns nothing; its verdict is left in this member, where false means that the
    // order must not be deleted.
    EXPECT_FALSE(f->controllo_cancella_edit);
    EXPECT_EQ(ultimo(), QStringLiteral("0|ordine non cancellabile perché già in lavorazione"));

    // Every phase still "inserita": deleted, the number given back.
    esegui_ditta(QStringLiteral("update opc set situazione = 'inserita'"));
    driver->answer_message(vcl::mrYes, QStringLiteral("[1]"));
    f->cancella();
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from opt where progressivo = 1")), QStringLiteral("0"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from opr where progressivo = 1")), QStringLiteral("0"));
    // The deleted order had the last number, so the counter goes from 5 back to 4 and the next
    // order can use 5 again.
    EXPECT_EQ(contatore(), QStringLiteral("4"));

    // Number 5 of another order when the counter is past it: only told.
    ordine(3, QStringLiteral("T1"), QStringLiteral("serie_documento, numero_documento"), {QStringLiteral("A"), 5});
    // With the counter at 6, number 5 is no longer the last one. Going back would hand out number
    // 6 a second time, so the counter stays and the user is told.
    esegui_ditta(QStringLiteral("update cnt set progressivo = 6"));
    leggi(f, 3);
    // Two answers are queued in the order of the messages: first the confirmation naming
    // progressivo 3, then the notice about the number.
    driver->answer_message(vcl::mrYes, QStringLiteral("[3]"));
    driver->answer_message(vcl::mrOk, QStringLiteral("non è stato possibile ripristinare la numerazione annullata"));
    f->cancella();
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from opt where progressivo = 3")), QStringLiteral("0"));
    EXPECT_EQ(contatore(), QStringLiteral("6"));
}

// ---------------------------------------------------------------------------
// The fields

TEST_F(DbValidazioneOrdine, TheHeaderFieldsAreCheckedInOrder)
{
    esegui_ditta(QStringLiteral("insert into cms (codice, descrizione1) values ('C1', 'commessa')"));
    // C1 has only the type S1, so S9 in the last case is a type that the job does not have.
    esegui_ditta(QStringLiteral("insert into cmt (cms_codice, tipologia) values ('C1', 'S1')"));
    // What leaving the fields asks is in order: the number is the counter's
    // last, the article has its bill.
    esegui_ditta(QStringLiteral("insert into cnt (anno, tipo, sottotipo, progressivo) values ('2024', 'ORDINI "
                                "PRODUZIONE', 'A', 4)"));
    esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio, quantita) values ('A1', "
                                "'A2', 1)"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // The type field opened, as for a new order.
    m->abilita_campo(f->v_top_codice, false);
    // A code not found opens its lookup (`messaggio` empty), which chooses nothing.
    const struct {
        const char* campo;
        QVariant valore;
        // The text expected in the message, or empty when the check opens a lookup instead. The
        // loop decides from this which of the two to prepare.
        const char* messaggio;
        QWidget* fuoco;
        // Null for the type, for which no page is compared.
        vcl::TRzTabSheet* pagina;
    } casi[] = {
        {"top_codice", QStringLiteral("ZZ"), "", f->v_top_codice, nullptr},
        {"data_documento", QVariant(), "data documento", f->v_data_documento, f->tab_generale},
        {"numero_documento", 0, "numero documento", f->v_numero_documento, f->tab_generale},
        {"tmo_codice_finiti", QString(), "", f->v_tmo_codice_finiti, f->tab_generale},
        {"tma_codice_finiti", QStringLiteral("ZZ"), "", f->v_tma_codice_finiti, f->tab_generale},
        {"tmo_codice_materie_prime", QStringLiteral("ZZ"), "", f->v_tmo_codice_materie_prime, f->tab_generale},
        {"tma_codice_materie_prime", QString(), "", f->v_tma_codice_materie_prime, f->tab_generale},
        {"art_codice", QStringLiteral("ZZ"), "", f->v_art_codice_finiti, f->tab_generale},
        {"frn_codice", QStringLiteral("F1"), "non è possibile gestire il conto lavoro globale", f->v_frn_codice,
         f->tab_generale},
        {"quantita", 0, "quantità", f->v_quantita_finiti, f->tab_generale},
        {"cms_codice", QStringLiteral("ZZ"), "", f->v_cms_codice, f->tab_commessa},
        {"tipologia", QStringLiteral("S9"), "", f->v_cms_codice, f->tab_commessa},
    };
    // Each round spoils one field of an otherwise valid order, runs the checks and cancels. The
    // message or lookup that appears can therefore be traced to that field.
    for (const auto& c : casi) {
        // Off the pages first, so that turning them keeps the focus in the header.
        fuoco(f->v_data_documento);
        // The page opened is the one that does not hold the field, so the later comparison passes
        // only if the check itself turns to the right page.
        f->tab_control_testata->set_ActivePage(c.pagina == f->tab_generale ? f->tab_commessa : f->tab_generale);
        f->tabella->Edit();
        ASSERT_EQ(f->tabella->State(), dsEdit) << c.campo;
        // The type is judged against its job, so a valid job has to be set first; otherwise S9
        // would not be what fails.
        if (QLatin1String(c.campo) == QLatin1String("tipologia"))
            f->tabella->FieldByName(QStringLiteral("cms_codice"))->set_AsString(QStringLiteral("C1"));
        // A supplier on the whole order is refused only in combination with phase progress, so
        // both values are needed to reach this check.
        if (QLatin1String(c.campo) == QLatin1String("frn_codice"))
            f->tabella->FieldByName(QStringLiteral("avanzamento_fasi"))->set_AsString(QStringLiteral("si"));
        f->tabella->FieldByName(QLatin1String(c.campo))->set_Value(c.valore);
        // Messages add up over the whole loop, so each case compares with the count before it: one
        // more for a message, the same for a lookup.
        const qsizetype prima = driver->messages().size();
        const bool con_lookup = !*c.messaggio;
        QStringList lookup;
        if (con_lookup)
            atteso_lookup(lookup);
        else
            driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
        // EAbort is the VCL's silent exception: it stops the operation without an error box of its
        // own, since the check has already told the user or opened the lookup.
        EXPECT_THROW(f->controllo_campi(), vcl::EAbort) << c.campo;
        // Lets pending events run first, so that a focus change still waiting in the queue is done
        // before the focus is compared.
        QApplication::processEvents();
        EXPECT_EQ(driver->messages().size(), prima + (con_lookup ? 0 : 1)) << c.campo << ": the first failing check";
        EXPECT_EQ(lookup.size(), con_lookup ? 1 : 0) << c.campo;
        EXPECT_TRUE(ha_fuoco(c.fuoco)) << c.campo;
        if (c.pagina) {
            EXPECT_EQ(f->tab_control_testata->ActivePage(), c.pagina) << c.campo;
        }
        f->tabella->Cancel();
    }
    // A valid order passes; an article other than "fiscale" only warns.
    f->tabella->Edit();
    // There is nothing to compare here: an exception would fail the test, and so the call
    // returning is the proof that order 1 is valid.
    f->controllo_campi();
    esegui_ditta(QStringLiteral("update art set tipo_articolo = 'descrittivo' where codice = 'A1'"));
    driver->answer_message(vcl::mrOk);
    f->controllo_campi();
    EXPECT_EQ(ultimo(), QStringLiteral("200|il tipo articolo non è [fiscale]"));
    EXPECT_EQ(f->cifre_decimali_quantita_finiti, 2) << "the unit's decimals";
    f->tabella->Cancel();
}

TEST_F(DbValidazioneOrdine, TheRowFieldsAreCheckedInOrder)
{
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    f->tabella_righe->First();
    fuoco(f->v_griglia_righe);
    fuoco(f->v_art_codice_materie_prime);
    // Leaves the row in edit with one value changed and not posted, so that Cancel() brings the
    // original row back for the next check.
    const auto riga = [f](const char* nome, const QVariant& valore) {
        f->tabella_righe->Edit();
        f->tabella_righe->FieldByName(QLatin1String(nome))->set_Value(valore);
    };
    QStringList lookup;
    riga("art_codice", QStringLiteral("ZZ"));
    atteso_lookup(lookup);
    EXPECT_THROW(f->controllo_campi_righe(), vcl::EAbort);
    EXPECT_EQ(lookup.size(), 1) << "an unknown component";
    f->tabella_righe->Cancel();

    riga("quantita", 0);
    // A zero quantity is a question and not a refusal. No aborts, and No is also the preselected
    // button, as kind 304 shows.
    driver->answer_message(vcl::mrNo, QStringLiteral("la quantità della materia prima è zero"));
    EXPECT_THROW(f->controllo_campi_righe(), vcl::EAbort);
    EXPECT_EQ(tipi->tipi.last(), QStringLiteral("304"));
    EXPECT_EQ(f->tab_control_testata->ActivePage(), f->tab_generale);
    // The row is still in edit with quantity 0 after the abort, so the same check can be repeated
    // with the other answer.
    driver->answer_message(vcl::mrYes, QStringLiteral("la quantità della materia prima è zero"));
    f->controllo_campi_righe();
    EXPECT_EQ(f->cifre_decimali_quantita_materie_prime, 4) << "a component without a unit: an unknown unit's";
    f->tabella_righe->Cancel();

    riga("tma_codice", QString());
    atteso_lookup(lookup);
    EXPECT_THROW(f->controllo_campi_righe(), vcl::EAbort) << "an empty deposit is refused";
    // The list is shared with the first check of this test, so 2 means one new lookup.
    EXPECT_EQ(lookup.size(), 2);
    f->tabella_righe->Cancel();
}

// ---------------------------------------------------------------------------
// Before the post

class DbRegistrazioneNuovo : public DbValidazioneOrdine {
protected:
    void SetUp() override
    {
        DbValidazioneOrdine::SetUp();
        // New orders take T2 from the company's default, so the switch set on T2 in the next
        // statement governs them without a type being typed.
        impostazioni(QStringLiteral("top_codice = 'T2'"));
        esegui_ditta(QStringLiteral("update top set controllo_articoli = 'si' where codice = 'T2'"));
        // The screen opens on the last order; a new one starts from none.
        esegui_ditta(QStringLiteral("delete from opt"));
    }
    // A new order of `articolo` in edit, its fields set as typed.
    TGESORDP* nuovo_ordine(const QString& articolo = QStringLiteral("A1"))
    {
        TGESORDP* f = apri();
        if (!f)
            return nullptr;
        nuovo(f);
        // The tests call before_post() on this insertion, so a screen that did not enter insert
        // state would make their results meaningless.
        EXPECT_EQ(f->tabella->State(), dsInsert);
        // The values go straight into the dataset and not through the edit fields, so the
        // questions asked on leaving a field do not come up here.
        f->tabella->FieldByName(QStringLiteral("art_codice"))->set_AsString(articolo);
        f->tabella->FieldByName(QStringLiteral("quantita"))->set_AsFloat(4);
        f->tabella->FieldByName(QStringLiteral("numero_documento"))->set_AsFloat(8);
        return f;
    }
};

TEST_F(DbRegistrazioneNuovo, OpenOrdersOfTheArticleAskBeforeAnotherIsCreated)
{
    TGESORDP* f = nuovo_ordine();
    ASSERT_TRUE(f);
    // 3 and 5 are open, 4 is done, 6 is a sub-order, 7 of another article.
    ordine(3, QStringLiteral("T2"));
    // Only the state differs from order 3: "evaso" takes order 4 out of the count, while "evaso
    // parziale" below keeps order 5 in it.
    ordine(4, QStringLiteral("T2"), QStringLiteral("situazione"), {QStringLiteral("evaso")});
    ordine(5, QStringLiteral("T2"), QStringLiteral("situazione"), {QStringLiteral("evaso parziale")});
    ordine(6, QStringLiteral("T2"), QStringLiteral("documento_origine"), {QStringLiteral("ordine produzione")});
    ordine(7, QStringLiteral("T2"), QStringLiteral("art_codice"), {QStringLiteral("A2")});
    driver->answer_message(vcl::mrNo);
    EXPECT_THROW(f->before_post(), vcl::EAbort);
    // The text lists the open orders joined by " ; ", so 3 and 5 appear and 4, 6 and 7 do not.
    // Kind 300 shows that No is not preselected.
    EXPECT_EQ(ultimo(),
              QStringLiteral("300|esistono già uno o più ordini di produzione per l'articolo A1\r\n"
                             "ai progressivi 3 ; 5\r\nconferma per creare l'ordine"));
    // No does more than stop the post: the whole insertion is given up and the focus returns to
    // the order's number.
    EXPECT_NE(f->tabella->State(), dsInsert) << "the insertion cancelled";
    EXPECT_TRUE(ha_fuoco(f->v_progressivo));

    // Without the type's check nothing is asked.
    esegui_ditta(QStringLiteral("update top set controllo_articoli = 'no'"));
    nuovo(f);
    f->tabella->FieldByName(QStringLiteral("art_codice"))->set_AsString(QStringLiteral("A1"));
    f->before_post();
    // The count is still 1 from the first part although orders 3 and 5 are still open, so it is
    // the type's switch that silences the question.
    EXPECT_EQ(driver->messages().size(), 1);
    f->tabella->Cancel();
}

TEST_F(DbRegistrazioneNuovo, WithAPreparedCustomerOrderOnlyThatCustomersOrdersCount)
{
    // Customer orders 40 and 41 belong to C1 and 42 to C2. Production order 3 hangs on 41 and is
    // found through the customer, although the new order hangs on 40; order 2 belongs to C2 and is
    // left out.
    esegui_ditta(QStringLiteral("insert into ovt (progressivo, cli_codice) values (40, 'C1'), (41, 'C1'), (42, "
                                "'C2')"));
    TGESORDP* f = nuovo_ordine();
    ASSERT_TRUE(f);
    ordine(2, QStringLiteral("T2"), QStringLiteral("ovr_progressivo"), {42});
    ordine(3, QStringLiteral("T2"), QStringLiteral("ovr_progressivo"), {41});
    // The prepared customer order is given both in the screen's member and in the record, as it
    // would be for an order opened from it.
    f->progressivo_allegati = 40;
    f->tabella->FieldByName(QStringLiteral("ovr_progressivo"))->set_AsInteger(40);
    driver->answer_message(vcl::mrYes);
    f->before_post();
    // The line break directly after the 3 is part of the comparison, so a further number behind it
    // would fail the test.
    EXPECT_TRUE(driver->messages().last().contains(QStringLiteral("ai progressivi 3\r\n")))
        << driver->messages().last().toStdString();
    EXPECT_EQ(f->tabella->State(), dsInsert) << "Yes goes on";
    f->tabella->Cancel();
}

TEST_F(DbRegistrazioneNuovo, APreparedFinishedArticleIsWrittenElseThePriorityAndStartAreCleared)
{
    // Keeps the question about open orders away, as this test is about the fields written before
    // the post.
    esegui_ditta(QStringLiteral("update top set controllo_articoli = 'no'"));
    TGESORDP* f = nuovo_ordine();
    ASSERT_TRUE(f);
    // These members hold the finished article handed to the screen; before_post() copies them to
    // the record when the code is not empty.
    f->codice_finito = QStringLiteral("P1");
    f->progressivo_finito = 9;
    f->tabella->FieldByName(QStringLiteral("priorita"))->set_AsString(QStringLiteral("3"));
    f->before_post();
    EXPECT_EQ(campo(f, "art_codice_finito") + u'|' + campo(f, "progressivo_finito"), QStringLiteral("P1|9"));
    // The priority belongs to the order that is its own finished order. Here the finished number
    // is 9, that of another order, so the 3 is reset.
    EXPECT_EQ(campo(f, "priorita"), QStringLiteral("0")) << "not the top order";
    EXPECT_EQ(f->top_codice_precedente, QStringLiteral("T2"));
    f->tabella->Cancel();

    nuovo(f);
    // The code would otherwise still be P1 from the first part and would be written to this order
    // too.
    f->codice_finito.clear();
    f->tabella->FieldByName(QStringLiteral("art_codice"))->set_AsString(QStringLiteral("A1"));
    f->tabella->FieldByName(QStringLiteral("priorita"))->set_AsString(QStringLiteral("3"));
    f->tabella->FieldByName(QStringLiteral("data_inizio_lavorazione"))
        ->set_AsDateTime(QDateTime(QDate(2024, 7, 1), {}));
    f->before_post();
    EXPECT_EQ(campo(f, "priorita"), QStringLiteral("0"));
    // The date must be null and not merely some default: a start entered by hand does not survive
    // on this kind of new order.
    EXPECT_TRUE(f->tabella->FieldByName(QStringLiteral("data_inizio_lavorazione"))->IsNull());
    f->tabella->Cancel();
}

TEST_F(DbRegistrazioneNuovo, AnArticleWithVariablesGetsTheFormulaOfTheDialog)
{
    esegui_ditta(QStringLiteral("update top set controllo_articoli = 'no'"));
    // A single variable on A1 is what makes before_post() open the formula dialog; A2 has none.
    esegui_ditta(QStringLiteral("insert into arv (art_codice, variabile, descrizione) values ('A1', 'L', 'lato')"));
    inizializza_QVFORMULADSB();
    TGESORDP* f = nuovo_ordine();
    ASSERT_TRUE(f);
    QString proposta;
    // Plays the user: it notes the article and formula the dialog was opened with, changes the
    // formula and returns OK. The local text is captured by reference, so it must outlive the
    // dialog.
    driver->handle_form(QStringLiteral("TFORMULADSB"), [&proposta](QWidget* w) {
        auto* d = dynamic_cast<TFORMULADSB*>(w);
        proposta = d->art_codice + u'|' + d->formula;
        d->formula = QStringLiteral("L=2;");
        return int(vcl::mrOk);
    });
    f->tabella->FieldByName(QStringLiteral("formula"))->set_AsString(QStringLiteral("L=1;"));
    f->before_post();
    EXPECT_EQ(proposta, QStringLiteral("A1|L=1;"));
    // The record held "L=1;" before the call, so "L=2;" proves that the dialog's result is written
    // back after OK.
    EXPECT_EQ(campo(f, "formula"), QStringLiteral("L=2;"));
    // An article without variables opens no dialog.
    f->tabella->FieldByName(QStringLiteral("art_codice"))->set_AsString(QStringLiteral("A2"));
    f->before_post();
    f->tabella->Cancel();
}

TEST_F(DbRegistrazioneNuovo, AnEmptyBatchGetsTheAutomaticCodeWhenArticleAndKindKeepBatches)
{
    esegui_ditta(QStringLiteral("update top set controllo_articoli = 'no'"));
    impostazioni(QStringLiteral("codice_lotto_automatico = 'si', tipo_codice_lotto_automatico = "
                                "'anno.settimana.giorno'"),
                 QStringLiteral("dit02"));
    // CF is the company's kind for finished goods, which the order has because T2 brings no kind.
    // Both the kind and the article must keep batches before a code is made.
    esegui_ditta(QStringLiteral("update tmo set lotti = 'si' where codice = 'CF'"));
    // LT keeps batches and gets year, week and day joined by dots in the order the setting names
    // them; A1 does not and stays empty under the same settings.
    const struct {
        const char* articolo;
        const char* lotto;
    } casi[] = {{"LT", "2024.24.05"}, {"A1", ""}};
    TGESORDP* f = nuovo_ordine();
    ASSERT_TRUE(f);
    for (const auto& c : casi) {
        // The first case uses the insertion made by nuovo_ordine(); the second needs a new one,
        // because the loop ends with Cancel().
        if (f->tabella->State() != dsInsert)
            nuovo(f);
        f->tabella->FieldByName(QStringLiteral("art_codice"))->set_AsString(QLatin1String(c.articolo));
        // Cleared explicitly, since the automatic code is meant for an empty batch.
        f->tabella->FieldByName(QStringLiteral("lot_codice"))->set_AsString(QString());
        f->before_post();
        EXPECT_EQ(campo(f, "lot_codice"), QLatin1String(c.lotto)) << c.articolo;
        f->tabella->Cancel();
    }
}

TEST_F(DbValidazioneOrdine, BeforeThePostThePhaseAndBatchRulesAndThePriorityApply)
{
    // Sets up contradictions for before_post() to settle: phases out of sequence on an order
    // without phases, and a batch on A1, which keeps none.
    esegui_ditta(QStringLiteral("update opt set avanzamento_fasi = 'no', fasi_non_sequenziali = 'si', lot_codice = "
                                "'X', priorita = '4', progressivo_finito = 1"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    f->tabella->Edit();
    f->before_post();
    EXPECT_EQ(campo(f, "fasi_non_sequenziali") + u'|' + campo(f, "lot_codice"), QStringLiteral("no|"));
    EXPECT_EQ(campo(f, "priorita"), QStringLiteral("4")) << "the top order keeps it";
    // Order 1 with finished number 1 is its own top order and keeps priority 4. With 9 it becomes
    // part of another order, and the same call resets the priority to 0.
    f->tabella->FieldByName(QStringLiteral("progressivo_finito"))->set_AsInteger(9);
    f->before_post();
    EXPECT_EQ(campo(f, "priorita"), QStringLiteral("0"));
    f->tabella->Cancel();
}

// ---------------------------------------------------------------------------
// Deleting a row

TEST_F(DbValidazioneOrdine, ARowMovedToTheProductionDepositIsOnlyWarnedAndItsNonConformitiesGo)
{
    // The creator has to be in place before the row is deleted. It hands over a new engine by
    // unique_ptr, so the receiver owns it.
    imposta_creatore_nca([](TMyConnection_vx*) { return std::make_unique<tnca_validazione_prova>(); });
    // The movement's header names order 1 and its row names origin row 2. Together they tie it to
    // the component LT, the row deleted below.
    esegui_ditta(QStringLiteral("insert into mmt (progressivo, documento_origine, doc_progressivo_origine) values "
                                "(30, 'ordini produzione giro m.p.', 1)"));
    esegui_ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, quantita, doc_riga_origine) values "
                                "(30, 2, 'LT', 1.5, 2)"));
    TGESORDP* f = mostra_ordine();
    ASSERT_TRUE(f);
    // Moves to row 2, the one with the movement; row 1 has to survive.
    f->tabella_righe->Last();
    driver->answer_message(vcl::mrOk);
    f->tabella_righe->Delete();
    // Kind 200 is a warning, so one OK is enough and the deletion proceeds. The stored 1.5 is
    // shown as "1,5", with the decimal comma.
    EXPECT_EQ(ultimo(),
              QStringLiteral("200|l'articolo è stato caricato sul deposito di produzione\r\ncon il "
                             "movimento di magazzino\r\nprogressivo: [30]  riga: [2]  quantità: [1,5]"
                             "\r\n\r\nl'eventuale storno è eseguibile dai movimenti di magazzino"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select group_concat(riga) from opr where progressivo = 1")),
              QStringLiteral("1"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmr")), QStringLiteral("1")) << "the movement stays";
    // Exactly one deletion is asked for, with the origin of the removed row: an empty module,
    // document "produzione", order 1, row 2.
    EXPECT_EQ(validazione_ncr_cancellate, QStringList{QStringLiteral("|produzione|1|2")});
}

} // namespace
