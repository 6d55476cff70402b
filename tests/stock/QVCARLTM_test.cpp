// The lot grid of a document row: the checks of each lot, the cap to the
// free stock, the proposed codes, the quick load and the closing, driven by
// keys on one origin with the company's lot rules in the database.
#include "QVCARLTM.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVCARLTM01.h"
#include "QVVISLTMDDT.h"
#include "RegoleLotti.h"
#include "TField.h"
#include "TRzToolButton.h"
#include "ZZLOTTO_NUMERICO.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

// Only codes made wholly of digits and shorter than nine are filled with zeros. Longer ones are
// not cut, a single letter leaves the code alone, and an empty code stays empty instead of
// becoming nine zeros.
TEST(LottoNumerico, PadsShortNumericCodesToNineDigits)
{
    const std::pair<const char*, const char*> casi[] = {
        {"123", "000000123"}, {"000000123", "000000123"}, {"12345678901", "12345678901"}, {"12A", "12A"}, {"", ""}};
    for (const auto& [codice, atteso] : casi)
        EXPECT_EQ(lotto_numerico(QLatin1String(codice)), QLatin1String(atteso)) << codice;
}

class DbGrigliaLotti : public prova_stock::DbRigaDocumento {
protected:
    std::unique_ptr<vx_test::RegoleLotti> regole;
    // Raised before each use, so the first movement gets 1001. It keeps the keys of the inserted
    // movements apart, and a new fixture for each test starts it again.
    int progressivo = 1000;

    // The lot rules and the company's row are in place before riapri(), and the article and the
    // reason follow, since the movements of the tests refer to them.
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        regole = std::make_unique<vx_test::RegoleLotti>(admin(), names().ditta);
        m->arc->ExecSQL(QStringLiteral("insert into dit02 (codice) values ('T1')"));
        riapri();
        inizializza_QVCARLTM();
        togli_alla_fine(QStringLiteral("TCARLTM"));
        ditta(QStringLiteral("insert into art (codice, descrizione1, controllo_esistenza_lotto) values ('A1', 'viti', "
                             "'si')"));
        // The description of this reason is what a new row of the grid shows as its own.
        ditta(QStringLiteral("insert into tmo (codice, descrizione) values ('VEN', 'vendita')"));
    }
    // The rules go first, while the database they were built on is still there.
    void TearDown() override
    {
        regole.reset();
        DbRigaDocumento::TearDown();
    }
    // Changes one setting of the company. The tests call it before apri(), so that the screen
    // opens with the new value.
    void lotto_ditta(const QString& colonna, const QString& valore)
    {
        imposta(QStringLiteral("dit02"), {colonna}, {valore});
    }
    // A movement of another document, or of this row with `riga`.
    void movimento(const char* lotto, const char* esistenza, double quantita, bool della_riga = false)
    {
        // Only the movement is written, yet the tests go on to update the lot: its row and its
        // stock follow from the rules in the database. With della_riga the origin is ddt ven 7,
        // row 1, the very row that apri() opens; otherwise each movement counts as a document of
        // its own.
        ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                             "documento_origine, doc_progressivo_origine, doc_riga_origine) values (:p, 'A1', :l, "
                             "'M1', :e, :q, :d, :dp, 1)"),
              {++progressivo, QLatin1String(lotto), QLatin1String(esistenza), quantita,
               della_riga ? QStringLiteral("ddt ven") : QStringLiteral("carico"), della_riga ? 7 : progressivo});
    }
    // The dates are fixed because results hang on them: the expiry check compares with 3 June
    // 2024, and the automatic code begins with 2024.
    TCARLTM* apri(const char* esistenza, double quantita = 8)
    {
        return mostra<TCARLTM>({QStringLiteral("ddt ven"), 7, 1}, [&](TCARLTM& f) {
            f.cfg_tipo = QStringLiteral("C");
            f.cfg_codice = QStringLiteral("C01");
            f.art_codice = QStringLiteral("A1");
            f.tma_codice = QStringLiteral("M1");
            f.tmo_codice = QStringLiteral("VEN");
            f.esistenza = QLatin1String(esistenza);
            f.quantita = quantita;
            f.data_registrazione = QDate(2024, 6, 3);
            f.data_documento = QDate(2024, 6, 3);
        });
    }
    // The grid needs the focus before the key. The new row stays unsaved until memorizza() or a
    // Cancel().
    static void nuova_riga(TCARLTM* f)
    {
        fuoco(f->v_griglia);
        tasto(f->v_griglia, Qt::Key_Insert);
    }
    // The lot typed and left; true when the focus could leave it.
    static bool lotto(TCARLTM* f, const QString& codice)
    {
        // The checks run when the field is left, so the Tab is what sets them off. Expected
        // messages must have been set up before this call.
        scrivi(f->v_lotto, codice);
        tasto(f->v_lotto, Qt::Key_Tab);
        return QApplication::focusWidget() != f->v_lotto;
    }
    static void memorizza(TCARLTM* f) { tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier); }
    // The value in the current record of the grid, stored or not, so a proposed or capped quantity
    // can be read before saving.
    double quantita(TCARLTM* f) { return f->tabella->FieldByName(QStringLiteral("quantita"))->AsFloat(); }
    // Limited to the screen's own kind of document, so the movements entered as stock with carico
    // do not show up.
    QStringList movimenti()
    {
        return righe(QStringLiteral("select concat(lotto, ' ', quantita * 1e0) from ltm where documento_origine = 'ddt "
                                    "ven' order by progressivo"));
    }
};

TEST_F(DbGrigliaLotti, EachLotIsCheckedInOrderAndOnlyTheBlockingChecksStop)
{
    // One row for each outcome of leaving the lot field. A warning and a question answered Yes let
    // the focus go, while a blocking message and a No hold it, and esce says which is expected.
    struct caso {
        const char* nome;
        const char* esistenza;
        const char* lotto;
        // Runs after the tables are emptied and the settings put back, so a case states only what
        // it needs beyond that.
        std::function<void()> prima;
        // Expected boxes in order with their answers.
        std::vector<std::pair<int, const char*>> messaggi;
        bool esce;
    };
    const auto nulla = [] {};
    const caso casi[] = {
        {"existing incoming, No",
         "incrementa",
         "L1",
         [this] { movimento("L1", "incrementa", 10); },
         {{vcl::mrNo, "il lotto esiste già\rconferma per proseguire l'inserimento"}},
         false},
        {"existing incoming, Yes",
         "incrementa",
         "L1",
         [this] { movimento("L1", "incrementa", 10); },
         {{vcl::mrYes, "il lotto esiste già"}},
         true},
        {"empty", "decrementa", "", nulla, {{vcl::mrOk, "il valore utilizzato per il campo"}}, false},
        {"missing, blocked",
         "decrementa",
         "NO",
         [this] { lotto_ditta(QStringLiteral("blocco_mancanza_lotto"), QStringLiteral("si")); },
         {{vcl::mrOk, "lotto inesistente"}},
         false},
        {"missing, not blocked",
         "decrementa",
         "NO",
         nulla,
         {{vcl::mrYes, "il lotto non esiste\r\nconferma per proseguire comunque"}},
         true},
        {"missing, not blocked, No", "decrementa", "NO", nulla, {{vcl::mrNo, "il lotto non esiste"}}, false},
        {"closed",
         "decrementa",
         "L1",
         [this] {
             // The movement has to come first: it brings the lot into being, and the update would
             // otherwise find no row to close.
             movimento("L1", "incrementa", 10);
             ditta(QStringLiteral("update lot set chiuso = 'si'"));
         },
         {{vcl::mrOk, "il lotto è chiuso e non dovrebbe essere movimentato"}},
         true},
        {"expired",
         "decrementa",
         "L1",
         [this] {
             movimento("L1", "incrementa", 10);
             // The same day as the registration, the boundary of the check: a lot that expires on
             // that day already counts as expired.
             ditta(QStringLiteral("update lot set data_scadenza = '2024-06-03'"));
         },
         {{vcl::mrOk, "data scadenza del lotto inferiore o uguale alla data di registrazione"}},
         true},
        {"earlier lot",
         "decrementa",
         "L2",
         [this] {
             // Off in the other cases, which is why none of them is warned about an earlier lot.
             lotto_ditta(QStringLiteral("controllo_scadenza_evasione"), QStringLiteral("si"));
             movimento("L1", "incrementa", 10);
             movimento("L2", "incrementa", 10);
             // One statement dates both lots. L1 expires two months before L2 and still has 10 in
             // stock, so taking L2 brings up the warning about L1.
             ditta(QStringLiteral("update lot set data_scadenza = if(lotto = 'L1', '2024-07-01', '2024-09-01')"));
         },
         {{vcl::mrOk, "il lotto [L1]ha data scadenza 01/07/2024\rinferiore a quella del lotto selezionato"}},
         true},
        {"already entered",
         "decrementa",
         "L1",
         [this] {
             movimento("L1", "incrementa", 10);
             // The row itself already holds L1 with one piece. Entering it again gives a message
             // but does not stop the user.
             movimento("L1", "decrementa", 1, true);
         },
         {{vcl::mrOk, "il lotto è già stato inserito"}},
         true},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The three tables are emptied so that the lots and movements of one case do not answer
        // for the next.
        for (const char* t : {"ltm", "ltp", "lot"})
            ditta(QStringLiteral("delete from ") + QLatin1String(t));
        // An earlier case may have switched these on. Left at si, the block would turn the cases
        // of a missing lot that may be confirmed into refusals.
        lotto_ditta(QStringLiteral("blocco_mancanza_lotto"), QStringLiteral("no"));
        lotto_ditta(QStringLiteral("controllo_scadenza_evasione"), QStringLiteral("no"));
        c.prima();
        TCARLTM* f = apri(c.esistenza);
        nuova_riga(f);
        // The boxes open while the Tab is being handled, so their answers are queued in the order
        // of the checks before the lot is typed.
        for (const auto& [risposta, testo] : c.messaggi)
            driver->answer_message(risposta, QString::fromUtf8(testo));
        EXPECT_EQ(lotto(f, QString::fromUtf8(c.lotto)), c.esce);
        // The unfinished row is dropped before the form is hidden and freed, so nothing of it is
        // stored and the next case opens a new screen.
        f->tabella->Cancel();
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbGrigliaLotti, ANewOutgoingRowTakesNoMoreThanTheLotHasFree)
{
    // 10 came in and 4 are reserved, which leaves 6 free. The row asks for 8, so leaving the lot
    // lowers the quantity to 6.
    movimento("L1", "incrementa", 10);
    movimento("L1", "approntato", 4);
    TCARLTM* f = apri("decrementa", 8);
    nuova_riga(f);
    EXPECT_EQ(quantita(f), 8) << "what is left of the row";
    ASSERT_TRUE(lotto(f, QStringLiteral("L1")));
    EXPECT_EQ(quantita(f), 6);
    // Dropped unsaved, so the next new row again starts from the full 8.
    f->tabella->Cancel();

    // The reservations now reach 4 + 6 = 10 and nothing is free. The quantity stays at 8 and is
    // not cut to 0. The movement is written with the screen open, so the free stock has to be read
    // when the lot is checked.
    movimento("L1", "approntato", 6);
    nuova_riga(f);
    ASSERT_TRUE(lotto(f, QStringLiteral("L1")));
    EXPECT_EQ(quantita(f), 8) << "nothing free to cap to";
}

TEST_F(DbGrigliaLotti, AReservationBeingEditedIsCappedAnUnloadIsNot)
{
    // 10 in stock, 6 reserved elsewhere, the row's own 3 stored.
    for (const auto& [esistenza, attesa] : {std::pair{"approntato", 1.0}, std::pair{"decrementa", 3.0}}) {
        SCOPED_TRACE(esistenza);
        for (const char* t : {"ltm", "ltp", "lot"})
            ditta(QStringLiteral("delete from ") + QLatin1String(t));
        movimento("L1", "incrementa", 10);
        movimento("L1", "approntato", 6);
        // The row's own movement takes the kind under test. As a reservation it leaves 10 - 6 - 3
        // = 1 free and the 3 drop to 1. As an unload it leaves 10 - 3 - 6 = 1 as well, but the 3
        // stay.
        movimento("L1", esistenza, 3, true);
        TCARLTM* f = apri(esistenza, 3);
        // No Insert here: the focus goes to the lot of the stored row, so that row is edited and
        // no new one begins.
        fuoco(f->v_lotto);
        ASSERT_TRUE(lotto(f, QStringLiteral("L1")));
        EXPECT_EQ(quantita(f), attesa);
        f->tabella->Cancel();
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbGrigliaLotti, AnIncomingRowProposesTheAutomaticCodeInTheCompanysCase)
{
    // The format and the case only matter together with the first setting, which switches the
    // automatic code on.
    imposta(QStringLiteral("dit02"),
            {QStringLiteral("codice_lotto_automatico"), QStringLiteral("tipo_codice_lotto_automatico"),
             QStringLiteral("case_lotti")},
            {QStringLiteral("si"), QStringLiteral("anno.prg"), QStringLiteral("maiuscolo")});
    TCARLTM* f = apri("incrementa", 4);
    // The new row comes up complete: first code of the year, the whole row's quantity and the
    // description of the reason.
    nuova_riga(f);
    EXPECT_EQ(f->v_lotto->Text(), QStringLiteral("2024.001"));
    EXPECT_EQ(quantita(f), 4);
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("descrizione"))->AsString(), QStringLiteral("vendita"));
    // The capitals appear while typing. The field is read without being left, so the change does
    // not wait for the checks.
    scrivi(f->v_lotto, QStringLiteral("ab12"));
    EXPECT_EQ(f->v_lotto->Text(), QStringLiteral("AB12"));
}

TEST_F(DbGrigliaLotti, ATypedExpiryReachesTheNewLotAndStoringTheWholeRowClosesTheScreen)
{
    imposta(QStringLiteral("dit02"), {QStringLiteral("chiusura_automatica_lotti")}, {QStringLiteral("si")});
    TCARLTM* f = apri("incrementa", 4);
    // Storing may close the form and free it. The guarded pointer turns null in that case, where
    // the plain one would dangle.
    const QPointer<TCARLTM> aperta(f);
    nuova_riga(f);
    ASSERT_TRUE(lotto(f, QStringLiteral("N1")));
    EXPECT_TRUE(f->v_data_scadenza->isEnabled()) << "a new incoming lot";
    // Typed in the grid but kept on the lot: the query on lot below looks for it there, next to
    // the stock of 4 from the movement.
    f->v_data_scadenza->set_Date(QDate(2025, 3, 31));
    memorizza(f);
    EXPECT_EQ(movimenti(), QStringList{QStringLiteral("N1 4")});
    EXPECT_EQ(righe(QStringLiteral("select concat(data_scadenza, '|', esistenza * 1e0) from lot where lotto = 'N1'")),
              QStringList{QStringLiteral("2025-03-31|4")});
    // Freed and merely hidden both count as closed. The null test comes first, so a freed form is
    // never touched.
    EXPECT_TRUE(!aperta || !aperta->isVisible());
}

TEST_F(DbGrigliaLotti, ANumericCodeIsPaddedWhenTheCompanyAsks)
{
    imposta(QStringLiteral("dit02"), {QStringLiteral("codice_lotto_numerico")}, {QStringLiteral("si")});
    TCARLTM* f = apri("incrementa", 4);
    nuova_riga(f);
    // The zeros are added on leaving the field, so the record holds the nine digits, 000000123,
    // before anything is saved.
    ASSERT_TRUE(lotto(f, QStringLiteral("123")));
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("lotto"))->AsString(), QStringLiteral("000000123"));
}

TEST_F(DbGrigliaLotti, F9InTheGridLoadsARunOfSerialNumbersOfOneEach)
{
    TCARLTM* f = apri("incrementa", 10);
    // Root LT0 and the numbers 01 to 10 stand for LT001 to LT010. The dialog's mrYes is what lets
    // the load start.
    driver->handle_form(QStringLiteral("CARLTM01"), [](QWidget* w) {
        auto* d = dynamic_cast<TCARLTM01*>(w);
        d->valore_base = QStringLiteral("LT0");
        d->valore_inizio = QStringLiteral("01");
        d->valore_fine = QStringLiteral("10");
        return int(vcl::mrYes);
    });
    fuoco(f->v_griglia);
    tasto(f->v_griglia, Qt::Key_F9);
    // Ten movements of one piece each, not one movement of the row's 10.
    EXPECT_EQ(movimenti(),
              (QStringList{"LT001 1", "LT002 1", "LT003 1", "LT004 1", "LT005 1", "LT006 1", "LT007 1", "LT008 1",
                           "LT009 1", "LT010 1"}));
    // The grid's query has been read again after the load, so the new rows and the total show
    // without reopening.
    EXPECT_EQ(f->query_codice->RecordCount(), 10);
    EXPECT_EQ(f->v_quantita_totale->Value(), 10);
}

TEST_F(DbGrigliaLotti, TheQuantityColumnsTakeTheSessionsQuantityMask)
{
    // Set before the screen opens, since the columns are given their mask by then. A new quantity
    // column has to join the list below.
    m->formati.maschera_quantita = QStringLiteral(",0.000");
    movimento("L1", "decrementa", 2, true);
    TCARLTM* f = apri("decrementa");
    EXPECT_EQ(maschere_colonne(f->v_griglia),
              (QStringList{"quantita=,0.000", "lot_esistenza=,0.000", "ltp_esistenza=,0.000", "approntato=,0.000",
                           "disponibilita=,0.000"}));
}

TEST_F(DbGrigliaLotti, ClosingWithOtherLotsThanTheRowAsksWithTheQuantityMask)
{
    imposta(QStringLiteral("dit02"), {QStringLiteral("controllo_quadratura_lotti")}, {QStringLiteral("si")});
    // The amounts are chosen to show the mask: 1500.5 becomes 1.500,500, with a thousands
    // separator and three decimals.
    movimento("L1", "decrementa", 1500.5, true);
    TCARLTM* f = apri("decrementa", 2000);
    driver->answer_message(vcl::mrNo,
                           QStringLiteral("la quantità totale inserita per i lotti: 1.500,500\rè diversa "
                                          "da quella sulla riga documento: 2.000,000\r\rsi vuole "
                                          "proseguire ugualmente?"));
    // No leaves the screen open with its rows, and the next attempt to close puts the question
    // again.
    EXPECT_FALSE(chiusa(f));
    driver->answer_message(vcl::mrYes);
    EXPECT_TRUE(chiusa(f));
}

TEST_F(DbGrigliaLotti, ALotComingBackFromADeliveryNoteIsOneOfTheNotesLots)
{
    // The automatic codes are on so that two proposals compete for the new row. The one from the
    // note must win.
    imposta(QStringLiteral("dit02"),
            {QStringLiteral("codice_lotto_automatico"), QStringLiteral("tipo_codice_lotto_automatico")},
            {QStringLiteral("si"), QStringLiteral("anno.prg")});
    lotti_ddt_di_prova();
    TCARLTM* f = mostra<TCARLTM>({QStringLiteral("ddt acq"), 9, 1}, [](TCARLTM& c) {
        c.art_codice = QStringLiteral("A1");
        c.tma_codice = QStringLiteral("M1");
        c.esistenza = QStringLiteral("incrementa");
        c.quantita = 2;
        c.progressivo_ddt = 50;
        c.riga_ddt = 2;
    });
    nuova_riga(f);
    EXPECT_EQ(f->v_lotto->Text(), QStringLiteral("R1")) << "the note's first lot, not the automatic code";

    // Two checks in a fixed order: that the lot exists is accepted, that it is not on the note is
    // refused. The second answer is the one that holds the focus.
    driver->answer_message(vcl::mrYes, QStringLiteral("il lotto esiste già"))
        .answer_message(vcl::mrNo,
                        QStringLiteral("il lotto non esiste nel documento di riferimento oppure ha "
                                       "esistenza zero"));
    EXPECT_FALSE(lotto(f, QStringLiteral("R3")));

    QStringList mostrati;
    driver->handle_form(QStringLiteral("VISLTMDDT"), [&mostrati](QWidget* w) {
        auto* v = dynamic_cast<TVISLTMDDT*>(w);
        for (v->query->First(); !v->query->Eof(); v->query->Next())
            mostrati << v->query->FieldByName(QStringLiteral("lotto"))->AsString();
        v->lot_codice = QStringLiteral("R2");
        return int(vcl::mrOk);
    });
    // The refused R3 is still in the field with the focus on it. The choice from the list replaces
    // it in the record.
    tasto(f->v_lotto, Qt::Key_F4);
    EXPECT_EQ(mostrati, (QStringList{"R1", "R2"}));
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("lotto"))->AsString(), QStringLiteral("R2"));
    // The F4 button and a double click choose among the note's lots too.
    for (const auto& [via, scelto] : {std::pair{"the F4 button", "R1"}, std::pair{"a double click", "R2"}}) {
        // Shows that the list really opened. The choices also alternate, R1 after R2 and then R2
        // again, so each differs from what the field held before.
        bool mostrata = false;
        driver->handle_form(QStringLiteral("VISLTMDDT"), [&mostrata, scelto = scelto](QWidget* w) {
            mostrata = true;
            dynamic_cast<TVISLTMDDT*>(w)->lot_codice = QLatin1String(scelto);
            return int(vcl::mrOk);
        });
        fuoco(f->v_lotto);
        if (QLatin1String(via) == QLatin1String("the F4 button")) {
            ASSERT_TRUE(f->tool_f4->isEnabled());
            f->tool_f4->Click();
        } else {
            QTest::mouseDClick(f->v_lotto, Qt::LeftButton);
        }
        EXPECT_TRUE(mostrata) << via;
        EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("lotto"))->AsString(), QLatin1String(scelto)) << via;
    }
    // R2 has stock, so the question about an existing lot remains. It is the only answer set up,
    // because a lot of the note does not raise the second one.
    driver->answer_message(vcl::mrYes, QStringLiteral("il lotto esiste già"));
    EXPECT_TRUE(lotto(f, QStringLiteral("R2"))) << "one of the note's";
}

} // namespace
