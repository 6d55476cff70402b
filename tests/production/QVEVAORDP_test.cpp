// The batch fulfilment screen as the user drives it: the parameters and
// their checks, the orders loaded, a quantity entered with Enter or in the
// edit panel, the grid sorted by a title, the run, and the single-order,
// closed-year and handed-over modes.
#include "QVEVAORDP.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "LocaleMacchina.h"
#include "ModalResult.h"
#include "OrdiniProduzione.h"
#include "SchermataDiProva.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "query_vx.h"
#include "TMyTable.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "convenzioni_griglia.h"
#include "raizeedit_vx.h"
#include "tacquisizione_lettore.h"
#include "trzdbgrid_vx.h"

namespace {

using vx_test::Campi;

// Records the program code it is given and carries the lines a test wants returned. The object
// name is what the driver's handler looks for, so the two strings must agree.
class TLETTOREEVAORDP : public vcl::TForm, public tacquisizione_lettore {
    Q_OBJECT
public:
    explicit TLETTOREEVAORDP(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        setObjectName(QStringLiteral("LETTOREEVAORDP"));
    }
};

// The texts hold accented letters such as "quantità" in UTF-8, which a Latin-1 conversion would
// garble, and messages are matched by their text.
QString tq(const char* testo) { return QString::fromUtf8(testo); }

// Sets up a fixed fiscal year, a fixed today and the codes an order refers to. Each test adds its
// own orders and opens the screen through the helpers below.
class DbSchermataEvaordp : public vx_test::DbSchermata {
protected:
    // Built in SetUp and not as a plain member, because it needs the connection and the database
    // name of the fixture below it.
    std::unique_ptr<vx_test::OrdiniProduzione> p;
    // A guarded pointer, because the screen may already have been deleted by the time TearDown or
    // a test looks at it.
    QPointer<TEVAORDP> aperta;

    void SetUp() override
    {
        DbSchermata::SetUp();
        m->formati.decimali_quantita = 2;
        // A registration date must fall within these limits: 2 January 2025 is refused, 3 June
        // 2024 accepted.
        m->esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
        m->esercizio.data_fine_esercizio = QDate(2024, 12, 31);
        m->esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
        // Today is fixed, so the proposed registration date and the date on the stored movements
        // are known in advance.
        m->data_odierna = [] { return QDate(2024, 6, 3); };
        p = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
        p->deposito(tq("M1"));
        p->tipo_ordine(tq("T"));
        for (const char* a : {"F", "G", "C1"})
            p->articolo(tq(a), {{tq("tipo_articolo"), tq("fiscale")}});
        // One cause lowers the stock and the other raises it. The orders use SCA for the
        // components and CAR for the finished article, hence two movements for a fulfilled order.
        esegui_ditta(tq("insert into tmo (codice, descrizione, esistenza) values ('SCA', 'scarico', 'decrementa'), "
                        "('CAR', 'carico', 'incrementa')"));
    }
    // The screen goes first, then the order helper, and the base fixture last, so nothing is used
    // after what it relies on has gone.
    void TearDown() override
    {
        if (aperta)
            aperta->Close();
        // Deferred deletions are not carried out by an ordinary processEvents call outside an
        // event loop, so they are forced here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p.reset();
        DbSchermata::TearDown();
    }
    // Creates an order with a single component, C1, in the same quantity as the finished article,
    // and returns its number. An invalid delivery date is stored as null.
    int ordine(const char* art, double quantita, const QDate& consegna)
    {
        return p->ordine(tq(art), quantita,
                         {{tq("top_codice"), tq("T")},
                          {tq("tmo_codice_finiti"), tq("CAR")},
                          {tq("tma_codice_finiti"), tq("M1")},
                          {tq("tmo_codice_materie_prime"), tq("SCA")},
                          {tq("tma_codice_materie_prime"), tq("M1")},
                          {tq("data_consegna"), consegna.isValid() ? QVariant(consegna) : QVariant()},
                          {tq("avanzamento_fasi"), tq("no")}},
                         {{{tq("art_codice"), tq("C1")}, {tq("tma_codice"), tq("M1")}, {tq("quantita"), quantita}}});
    }
    // With both arguments left at zero the screen opens in batch mode; an order number opens it on
    // that order alone. The values are set before showing because the mode is chosen while
    // opening.
    TEVAORDP* apri(int progressivo = 0, double quantita = 0)
    {
        auto* f = vcl::create_form<TEVAORDP>(nullptr);
        f->progressivo = progressivo;
        f->quantita_evadere = quantita;
        aperta = f;
        mostra(f);
        return f;
    }
    static void conferma(TEVAORDP* f)
    {
        f->v_conferma->click();
        QApplication::processEvents();
    }
    // The grid takes the focus first, as it would have it when the user presses Enter on a row.
    static void invio(TEVAORDP* f)
    {
        fuoco(f->v_griglia);
        QTest::keyClick(f->v_griglia, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Reads the current row of the work table, so callers must know where its cursor stands.
    static QString campo(TEVAORDP* f, const char* nome) { return f->sor->FieldByName(tq(nome))->AsString(); }

    // The order is a QString because its number is known only at run time; the other members point
    // to literals, which outlive the delayed handler.
    struct riga_letta {
        const char* art;
        QString ordine;
        const char* quantita;
        const char* tipo;
    };
    // The reader's next show hands `righe_lette` back confirmed; the program
    // code it was given goes to `programma`.
    void lettore(const QList<riga_letta>& righe_lette, QString* programma = nullptr)
    {
        // Registered under the class name the screen asks for when it launches a reader, so the
        // button opens this form.
        registra_classe<TLETTOREEVAORDP>(classe_acquisizione_lettore());
        // The lines are captured by value because the handler runs after this function has
        // returned. The string behind programma must still exist by then.
        driver->handle_form(tq("LETTOREEVAORDP"), [righe_lette, programma](QWidget* w) {
            auto* l = dynamic_cast<tacquisizione_lettore*>(w);
            if (programma)
                *programma = l->codice_terlas;
            // The five lists are parallel: the same position in each describes one line. Each pass
            // therefore appends to all of them, with an empty order row where none is given.
            for (const auto& r : righe_lette) {
                l->lista_art_codice << tq(r.art);
                l->lista_quantita << tq(r.quantita);
                l->lista_progressivo_evasione->append(r.ordine);
                l->lista_riga_evasione->append(QString());
                l->lista_tipo_evasione->append(tq(r.tipo));
            }
            // Marks the lines as confirmed, along with the modal result.
            l->conferma = true;
            return int(vcl::mrOk);
        });
    }
};

TEST_F(DbSchermataEvaordp, AnEmptyDateTakesTheHighestAndADateOutsideTheYearIsRefused)
{
    // Due in 2030, well after the fiscal year, so it is loaded only if an empty upper date really
    // means no limit.
    ordine("F", 10, QDate(2030, 1, 1));
    TEVAORDP* f = apri();
    EXPECT_EQ(f->v_data_registrazione->Date(), QDate(2024, 6, 3));
    f->v_data_registrazione->set_Date(QDate(2025, 1, 2));
    driver->answer_message(vcl::mrOk, tq("data fuori dai limiti dell'esercizio fiscale"));
    conferma(f);
    // The refused date keeps the screen on the parameters; the second page is reached only after a
    // valid confirmation.
    EXPECT_NE(f->tab_control->ActivePage(), f->tab_pagina2);
    f->v_data_registrazione->set_Date(QDate(2024, 6, 3));
    conferma(f);
    // The empty field is filled with the highest date, so the user sees the limit that was used.
    EXPECT_EQ(f->v_alla_data->Date(), QDate(2999, 12, 31));
    ASSERT_TRUE(f->sor->Active());
    EXPECT_EQ(f->sor->RecordCount(), 1);
}

TEST_F(DbSchermataEvaordp, NoOrderToFulfilIsTold)
{
    // A subcontracted order is only shown for reference.
    const int esterno = ordine("F", 10, QDate(2024, 5, 1));
    // The supplier code makes the order a subcontracted one, and 4 of its 10 are already
    // fulfilled.
    esegui_ditta(tq("update opt set frn_codice = 'FOR', quantita_evasa = 4 where progressivo = :p"), {esterno});
    TEVAORDP* f = apri();
    driver->answer_message(vcl::mrOk, tq("nessun ordine da evadere"));
    conferma(f);
    EXPECT_NE(f->tab_control->ActivePage(), f->tab_pagina2);
    // The order cannot be fulfilled here but still appears in the reference list, with its residue
    // of 10 - 4 = 6.
    ASSERT_EQ(f->query_righe->RecordCount(), 1);
    EXPECT_EQ(f->query_righe->FieldByName(tq("progressivo"))->AsInteger(), esterno);
    EXPECT_DOUBLE_EQ(f->query_righe->FieldByName(tq("quantita"))->AsFloat(), 6);
}

TEST_F(DbSchermataEvaordp, EnterTakesTheWholeQuantityAndThePanelItsRules)
{
    ordine("F", 10, QDate(2024, 5, 1));
    TEVAORDP* f = apri();
    conferma(f);
    ASSERT_EQ(f->sor->RecordCount(), 1);
    // Nothing can be stored until at least one row has a quantity.
    EXPECT_FALSE(f->v_memorizza->isEnabled());
    // Enter copies the full 10 to the row, which makes it "saldo" and opens the store button.
    invio(f);
    EXPECT_EQ(campo(f, "quantita_evasa"), tq("10"));
    EXPECT_EQ(campo(f, "saldo_acconto"), tq("saldo"));
    EXPECT_TRUE(f->v_memorizza->isEnabled());

    // The panel's handlers are called directly, in the order a user would cause them: enter, leave
    // the field, leave the panel. The row's fields are read after Panel2Exit.
    f->Panel2Enter(f->Panel2);
    // Zero warns; more decimals than the unit's are rounded; less is "acconto".
    f->v_quantita->set_Value(0);
    // Queued first, because leaving the field with zero brings the warning up at once.
    driver->answer_message(vcl::mrOk, tq("la quantità zero [0] serve per annullare l'evasione della riga"));
    f->v_quantitaExit(f->v_quantita);
    // An article without a unit keeps four.
    f->v_quantita->set_Value(4.12345);
    f->v_quantitaExit(f->v_quantita);
    // Four decimals are kept though the session's quantity setting is 2, so 4.12345 becomes
    // 4.1235. That is less than 10, hence "acconto".
    EXPECT_DOUBLE_EQ(f->v_quantita->Value(), 4.1235);
    EXPECT_EQ(f->v_saldo_acconto->Text(), tq("acconto"));
    // A part delivery cannot close the components or declare scrap, so both boxes are locked.
    EXPECT_FALSE(f->v_saldo_materie_prime->isEnabled());
    EXPECT_FALSE(f->v_scarti->isEnabled());
    f->Panel2Exit(f->Panel2);
    EXPECT_EQ(campo(f, "saldo_acconto"), tq("acconto"));
    EXPECT_EQ(campo(f, "saldo_materie_prime"), tq("no"));
    // "saldo": the boxes open, and scrap ticks the whole components.
    f->v_quantita->set_Value(10);
    f->v_quantitaExit(f->v_quantita);
    EXPECT_TRUE(f->v_scarti->isEnabled());
    f->v_scarti->set_Checked(true);
    // Scrap implies that the components are used up: the click handler ticks the second box
    // without the user touching it.
    f->v_scartiClick(f->v_scarti);
    EXPECT_TRUE(f->v_saldo_materie_prime->Checked());
    f->Panel2Exit(f->Panel2);
    // The three fields are joined to compare them at once: "saldo", then "si" for the components
    // and "si" for scrap.
    EXPECT_EQ(campo(f, "saldo_acconto") + campo(f, "saldo_materie_prime") + campo(f, "scarti"), tq("saldosisi"));
}

TEST_F(DbSchermataEvaordp, ATitleSortsTheRowsAndIsMarked)
{
    // G is due a day before F, so ordering by article and ordering by date give opposite results.
    ordine("G", 10, QDate(2024, 5, 1));
    ordine("F", 10, QDate(2024, 5, 2));
    TEVAORDP* f = apri();
    conferma(f);
    EXPECT_EQ(campo(f, "art_codice"), tq("F"));
    vcl::TDBGridColumns* colonne = f->v_griglia->Columns();
    f->v_grigliaTitleClick(colonne->Items(5));
    // The clicked column comes right after the user code, which stays in front, and the id comes
    // last to settle ties.
    EXPECT_EQ(f->sor->OrderFields(), tq("utn_codice;data_consegna;art_codice;id"));
    // Sorting may leave the cursor on the record it was on, so it is moved to the new first row
    // before reading.
    f->sor->First();
    EXPECT_EQ(campo(f, "art_codice"), tq("G"));
    // The sorted title turns lime and the others go back to their usual colour; column 0 is
    // checked for that.
    EXPECT_EQ(colonne->Items(5)->Title()->Color(), colori_griglia::lime());
    EXPECT_EQ(colonne->Items(0)->Title()->Color(), colori_griglia::acqua());
}

TEST_F(DbSchermataEvaordp, MemorizzaFulfilsTheOrdersAndCloses)
{
    const int o = ordine("F", 10, QDate(2024, 5, 1));
    TEVAORDP* f = apri();
    conferma(f);
    invio(f);
    f->v_memorizza->click();
    // The screen closes itself after the run; this carries out any pending deletion before the
    // pointer is tested.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aperta.isNull() || !aperta->isVisible());
    // All 10 were taken, so the order is marked fulfilled. Rounding in the query gives the text a
    // fixed form, "10.00".
    EXPECT_EQ(valore_ditta(tq("select concat(situazione, '|', round(quantita_evasa, 2)) from opt where progressivo "
                              "= :p"),
                           {o}),
              tq("evaso|10.00"));
    // One movement loads the finished article and one unloads the component, both under the
    // proposed registration date.
    EXPECT_EQ(valore_ditta(tq("select count(*) from mmt where doc_progressivo_origine = :p and data_registrazione "
                              "= '2024-06-03'"),
                           {o}),
              tq("2"));
}

TEST_F(DbSchermataEvaordp, TheModesOfTheCallers)
{
    // The three modes share this order, and each block closes its screen before the next one
    // opens.
    const int o = ordine("F", 10, QDate(2030, 1, 1));
    {
        SCOPED_TRACE("single order");
        // The caller's order and quantity skip the parameters page. The row counts as "saldo"
        // though 7 is less than 10, and the user cannot change that.
        TEVAORDP* f = apri(o, 7);
        EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina2);
        EXPECT_EQ(campo(f, "quantita_evasa"), tq("7"));
        EXPECT_EQ(campo(f, "saldo_acconto"), tq("saldo"));
        EXPECT_FALSE(f->v_saldo_acconto->isEnabled());
        f->Close();
    }
    {
        SCOPED_TRACE("handed over in slot 29");
        // Empties the work table, so the single row expected below can only be the one inserted
        // next.
        m->arcsor->ExecSQL(tq("delete from evaordp"));
        // The row carries the active user's code, as the work table is kept by user.
        m->arcsor->ExecSQL(tq("insert into evaordp (utn_codice, progressivo, art_codice, quantita, quantita_evasa, "
                              "saldo_acconto) values (:u, :p, 'F', 10, 3, 'acconto')"),
                           {m->sessione.utente_attivo, o});
        // "si" in this slot tells the screen that its rows were prepared by another program and
        // must be taken as they are.
        m->passaggio.parametri_tra_programmi[29] = tq("si");
        TEVAORDP* f = apri();
        EXPECT_TRUE(f->da_rilprod);
        EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina2);
        EXPECT_EQ(f->sor->RecordCount(), 1);
        // Prepared quantities cannot be edited, but they can be stored straight away.
        EXPECT_FALSE(f->Panel2->isEnabled());
        EXPECT_TRUE(f->v_memorizza->isEnabled());
        f->Close();
    }
    {
        SCOPED_TRACE("closed stock year");
        m->esercizio.esercizio_chiuso_magazzino = tq("si");
        driver->answer_message(vcl::mrOk, tq("l'esercizio di magazzino è chiuso\r\nchiudere il rpogramma"));
        // The screen is shown by hand because here it is expected to close by itself and not to
        // stay open for the test.
        aperta = vcl::create_form<TEVAORDP>(nullptr);
        aperta->Show();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(aperta.isNull() || !aperta->isVisible());
    }
}

TEST_F(DbSchermataEvaordp, ReaderLinesBecomeRowsAndTheOthersAreListed)
{
    const int sette = ordine("F", 10, QDate(2024, 5, 1));
    const int otto = ordine("F", 20, QDate(2024, 5, 1));
    // Marks the order fulfilled directly in the table, without running a fulfilment.
    esegui_ditta(tq("update opt set situazione = 'evaso' where progressivo = :p"), {otto});
    TEVAORDP* f = apri();
    QString programma;
    // Only the first line is good. The others fail for one reason each: an order already
    // fulfilled, an unknown order, an article that is not the order's, and a type that is neither
    // "saldo" nor "acconto".
    lettore({{"F", QString::number(sette), "10", "saldo"},
             {"F", QString::number(otto), "5", "acconto"},
             {"F", tq("999"), "1", "saldo"},
             {"G", QString::number(sette), "1", "saldo"},
             {"F", QString::number(sette), "1", "xyz"}},
            &programma);
    driver->answer_message(vcl::mrOk, tq("righe del lettore non caricate:"));
    f->v_lettore->click();
    QApplication::processEvents();
    // The reader is told which program called it.
    EXPECT_EQ(programma, tq("EVAORDP"));
    // Two of the refused lines name the same order as the good one, and they neither add a row nor
    // change its "saldo".
    ASSERT_EQ(f->sor->RecordCount(), 1);
    EXPECT_EQ(campo(f, "progressivo"), QString::number(sette));
    EXPECT_EQ(campo(f, "saldo_acconto"), tq("saldo"));
    ASSERT_FALSE(driver->messages().isEmpty());
    const QString avviso = driver->messages().last();
    // One message collects all the refusals, each with its order number and, where it helps, the
    // offending value in brackets.
    for (const QString& atteso :
         {tq("ordine %1: già evaso").arg(otto), tq("ordine 999: inesistente"),
          tq("ordine %1: articolo diverso [G]").arg(sette), tq("ordine %1: saldo/acconto non valido [xyz]").arg(sette)})
        EXPECT_TRUE(avviso.contains(atteso)) << atteso.toStdString();
    // Reader lines lead straight to the second page, ready to store, without confirming the
    // parameters.
    EXPECT_EQ(f->tab_control->ActivePage(), f->tab_pagina2);
    EXPECT_TRUE(f->v_memorizza->isEnabled());
}

// The reader hands its quantities in the session's format ("," for
// decimals, no thousands): the machine's own locale must not read "1,5" as
// nothing (C) or "1,250" as 1250 (English).
class DbLettoreEvaordp : public DbSchermataEvaordp, public ::testing::WithParamInterface<vx_test::macchina> {};

TEST_P(DbLettoreEvaordp, FractionalReaderQuantitiesReadInTheSessionsFormat)
{
    const int sette = ordine("F", 10, QDate(2024, 5, 1));
    const int otto = ordine("F", 20, QDate(2024, 5, 2));
    TEVAORDP* f = apri();
    // "1,5" shows whether the decimal comma is understood, and "1,250" whether it is taken for a
    // thousands separator: 1.25 is right, 1250 wrong.
    lettore({{"F", QString::number(sette), "1,5", "acconto"}, {"F", QString::number(otto), "1,250", "acconto"}});
    {
        // The machine's locale is changed only for this block, so it covers the reading of the
        // lines and not the checks that follow.
        const vx_test::LocaleMacchina locale(GetParam());
        f->v_lettore->click();
        QApplication::processEvents();
    }
    QStringList evase;
    // QString::number writes a point whatever the locale is, so the expected texts are the same in
    // every case.
    for (f->sor->First(); !f->sor->Eof(); f->sor->Next())
        evase << campo(f, "progressivo") + u'|' + QString::number(f->sor->FieldByName(tq("quantita_evasa"))->AsFloat());
    // Both lists are sorted as text, since order numbers such as 9 and 10 sort differently as text
    // and as numbers.
    evase.sort();
    QStringList attese{QString::number(sette) + tq("|1.5"), QString::number(otto) + tq("|1.25")};
    attese.sort();
    EXPECT_EQ(evase, attese);
}

// Repeats the test for each listed machine locale and names each case after it.
INSTANTIATE_TEST_SUITE_P(Casi, DbLettoreEvaordp, ::testing::ValuesIn(vx_test::macchine_non_italiane),
                         vx_test::nome_caso_macchina);

} // namespace

#include "QVEVAORDP_test.moc"
