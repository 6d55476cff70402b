// The reader entry of a row's lots: codes typed, read by a test reader and
// loaded as a run, one piece each.
#include "QVCARLTM99.h"

#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "QVCARLTM01.h"
#include "QVVISLTMDDT.h"
#include "RegoleLotti.h"
#include "TForm.h"
#include "TRzButton.h"
#include "TRzToolButton.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"
#include "tacquisizione_lettore.h"

namespace {

// Both a form and the reader interface: the screen can create and show it as a form, while the
// test reaches the lists by a dynamic_cast from the widget.
class TLETTOREPROVA : public vcl::TForm, public tacquisizione_lettore {
    Q_OBJECT
public:
    explicit TLETTOREPROVA(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // handle_form() finds the form by this name, so the two strings must agree.
        setObjectName(QStringLiteral("LETTOREPROVA"));
    }
};

class DbLettoreLotti : public prova_stock::DbRigaDocumento {
protected:
    // Built on the company's database after the base SetUp() and released before the base
    // TearDown(), so it never outlives that database.
    std::unique_ptr<vx_test::RegoleLotti> regole;

    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        regole = std::make_unique<vx_test::RegoleLotti>(admin(), names().ditta);
        m->arc->ExecSQL(QStringLiteral("insert into dit02 (codice) values ('T1')"));
        riapri();
        // The existence check starts switched on. Tests that are about something else set it to
        // 'no', so that its question does not mix with the messages they count.
        ditta(QStringLiteral("insert into art (codice, descrizione, controllo_esistenza_lotto) values ('A1', 'motore', "
                             "'si')"));
        // The description is copied into each movement, which is why the expected rows end in
        // carico.
        ditta(QStringLiteral("insert into tmo (codice, descrizione) values ('CAR', 'carico')"));
    }
    void TearDown() override
    {
        regole.reset();
        DbRigaDocumento::TearDown();
    }
    // The fields are set in the callback that mostra() runs on the form, so they belong to the
    // opening and not to later typing. The document type must stay the one that movimenti()
    // filters on.
    TCARLTM99* apri(const char* esistenza, double quantita)
    {
        return mostra<TCARLTM99>({QStringLiteral("ddt acq"), 15, 3}, [&](TCARLTM99& f) {
            f.art_codice = QStringLiteral("A1");
            f.tma_codice = QStringLiteral("M1");
            f.tmo_codice = QStringLiteral("CAR");
            f.esistenza = QLatin1String(esistenza);
            f.quantita = quantita;
            f.data_registrazione = QDate(2024, 6, 3);
        });
    }
    // The product with 1e0 turns the decimal into a floating number, so one piece prints as 1
    // without trailing zeros.
    QStringList movimenti()
    {
        return righe(QStringLiteral("select concat(lotto, ' ', quantita * 1e0, ' ', descrizione) from ltm where "
                                    "documento_origine = 'ddt acq' order by progressivo"));
    }
    // Does what a hand reader does: the code lands in the field and is confirmed. Events are
    // processed before returning, so that the checks see the finished state.
    static void leggi(TCARLTM99* f, const QString& codice)
    {
        f->v_valore_base->set_Text(codice);
        QTest::mouseClick(f->v_conferma, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(DbLettoreLotti, EachCodeIsOnePieceAndADuplicateIsReselectedWithoutAMessage)
{
    ditta(QStringLiteral("update art set controllo_esistenza_lotto = 'no'"));
    TCARLTM99* f = apri("incrementa", 5);
    EXPECT_FALSE(f->v_lettore->isEnabled());
    leggi(f, QStringLiteral("M001"));
    leggi(f, QStringLiteral("M002"));
    // The third read adds no movement and leaves the total at 2. The code stays selected, so the
    // next one typed replaces it.
    leggi(f, QStringLiteral("M001"));
    EXPECT_EQ(movimenti(), (QStringList{"M001 1 carico", "M002 1 carico"}));
    EXPECT_EQ(f->v_quantita_totale->Value(), 2);
    EXPECT_EQ(f->v_valore_base->selectedText(), QStringLiteral("M001"));
    EXPECT_TRUE(driver->messages().isEmpty());
}

TEST_F(DbLettoreLotti, WithTheAutomaticCloseTheCodeThatCompletesTheRowClosesIt)
{
    imposta(QStringLiteral("dit02"), {QStringLiteral("chiusura_automatica_lotti")}, {QStringLiteral("si")});
    // The close depends on the total reaching the row's quantity: 1 and 2 of 3 leave the screen
    // open, the third piece closes it.
    TCARLTM99* f = apri("incrementa", 3);
    leggi(f, QStringLiteral("S1"));
    leggi(f, QStringLiteral("S2"));
    EXPECT_TRUE(f->isVisible());
    leggi(f, QStringLiteral("S3"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(movimenti().size(), 3);
}

TEST_F(DbLettoreLotti, TheReaderCountsEveryReadAsOnePiece)
{
    // Registered before the screen opens, because the state of the reader button is checked as
    // soon as it is up.
    registra_classe<TLETTOREPROVA>(QStringLiteral("TLTTERLASINH"));
    TCARLTM99* f = apri("decrementa", 5);
    ASSERT_TRUE(f->v_lettore->isEnabled());
    QString programma;
    // The name of the calling program is copied out here, while the reader form is still at hand.
    // The three lists run in parallel: the same position in each makes one reading.
    driver->handle_form(QStringLiteral("LETTOREPROVA"), [&](QWidget* w) {
        auto* l = dynamic_cast<tacquisizione_lettore*>(w);
        programma = l->codice_terlas;
        // L7 is read twice on purpose. From the reader a repeated code adds a piece to its
        // movement, unlike a repeated typed code, which is left out.
        for (const char* lotto : {"L7", "L8", "L7"}) {
            l->lista_art_codice << QStringLiteral("A1");
            l->lista_codice_lotto << QLatin1String(lotto);
            // Read quantities are not used.
            l->lista_quantita << QStringLiteral("5");
        }
        // The reader reports success in two ways, by this flag and by the modal result, and the
        // test sets both.
        l->conferma = true;
        return int(vcl::mrOk);
    });
    QTest::mouseClick(f->v_lettore, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(programma, QStringLiteral("CARLTM99"));
    // Two reads of L7 and one of L8 make 2 + 1 = 3 pieces. Had the 5 of each reading been used,
    // the total would be 15.
    EXPECT_EQ(movimenti(), (QStringList{"L7 2 carico", "L8 1 carico"}));
    EXPECT_EQ(f->v_quantita_totale->Value(), 3);
    EXPECT_TRUE(f->v_valore_base->Text().isEmpty());
}

TEST_F(DbLettoreLotti, AQuickLoadOfTenWithTwoRefusedAddsEight)
{
    // Two codes from the middle of the run LT001 to LT010 exist beforehand, so the load has to go
    // on after each refusal.
    ditta(QStringLiteral("insert into lot (art_codice, lotto) values ('A1', 'LT003'), ('A1', 'LT007')"));
    TCARLTM99* f = apri("incrementa", 10);
    // The run dialog is filled in as if a user had typed LT001 and LT010. It must have been given
    // the row's quantity, which is what it bases its own proposal on.
    driver->handle_form(QStringLiteral("CARLTM01"), [](QWidget* w) {
        auto* d = dynamic_cast<TCARLTM01*>(w);
        EXPECT_EQ(d->quantita, 10);
        d->valore_base = QStringLiteral("LT0");
        d->valore_inizio = QStringLiteral("01");
        d->valore_fine = QStringLiteral("10");
        return int(vcl::mrYes);
    });
    // No skips just the code it is asked about: 10 - 2 = 8 pieces are loaded. The answers stand in
    // the order of the run.
    driver->answer_message(vcl::mrNo, QStringLiteral("il lotto [LT003] esiste già"));
    driver->answer_message(vcl::mrNo, QStringLiteral("il lotto [LT007] esiste già"));
    fuoco(f->v_valore_base);
    tasto(f->v_valore_base, Qt::Key_F9);
    EXPECT_EQ(f->v_quantita_totale->Value(), 8);
    EXPECT_EQ(movimenti().size(), 8);
    // Each loaded code has a stock of one piece of its own, rather than one lot holding eight.
    EXPECT_EQ(righe(QStringLiteral("select count(*) from ltp where esistenza = 1")), QStringList{"8"});
}

TEST_F(DbLettoreLotti, ClosingWithATotalOtherThanTheRowsAsks)
{
    imposta(QStringLiteral("dit02"), {QStringLiteral("controllo_quadratura_lotti")}, {QStringLiteral("si")});
    ditta(QStringLiteral("update art set controllo_esistenza_lotto = 'no'"));
    TCARLTM99* f = apri("incrementa", 2);
    // One piece read against a row of two, so the totals differ when the screen is closed.
    leggi(f, QStringLiteral("S1"));
    driver->answer_message(vcl::mrNo, QStringLiteral("la quantità inserita è diversa da quella della riga documento"));
    EXPECT_FALSE(chiusa(f)) << "No keeps it open";
    driver->answer_message(vcl::mrYes, QStringLiteral("la quantità inserita è diversa"));
    EXPECT_TRUE(chiusa(f));

    // The total is this screen's own count: S2 alone matches the quantity of 1, although S1 was
    // read for the same row before.
    TCARLTM99* g = apri("incrementa", 1);
    leggi(g, QStringLiteral("S2"));
    EXPECT_TRUE(chiusa(g)) << "the row's quantity reached: no question";
    // Still the two questions of the first screen, which proves that the second closed without
    // one.
    EXPECT_EQ(driver->messages().size(), 2);
}

// The row comes back from the delivery note of lotti_ddt_di_prova.
TEST_F(DbLettoreLotti, WithAReferenceNoteTheCodeIsOneOfItsLotsAndF4ChoosesAmongThem)
{
    ditta(QStringLiteral("update art set controllo_esistenza_lotto = 'no'"));
    lotti_ddt_di_prova();
    TCARLTM99* f = mostra<TCARLTM99>({QStringLiteral("ddt acq"), 15, 3}, [](TCARLTM99& c) {
        c.art_codice = QStringLiteral("A1");
        c.tma_codice = QStringLiteral("M1");
        c.tmo_codice = QStringLiteral("CAR");
        c.esistenza = QStringLiteral("incrementa");
        c.quantita = 5;
        c.progressivo_ddt = 50;
        c.riga_ddt = 2;
    });
    EXPECT_EQ(f->v_valore_base->Text(), QStringLiteral("R1")) << "the note's first lot";

    const QString fuori = QStringLiteral("il lotto non esiste nel documento di riferimento oppure ha esistenza zero");
    driver->answer_message(vcl::mrNo, fuori);
    // R3 is not among the note's lots R1 and R2. The question can be overruled: No drops the code,
    // Yes writes it like any other.
    leggi(f, QStringLiteral("R3"));
    EXPECT_TRUE(movimenti().isEmpty()) << "No writes nothing";
    driver->answer_message(vcl::mrYes, fuori);
    leggi(f, QStringLiteral("R3"));
    leggi(f, QStringLiteral("R2"));
    EXPECT_EQ(movimenti(), (QStringList{"R3 1 carico", "R2 1 carico"})) << "one of the note's lots asks nothing";
    EXPECT_EQ(driver->messages().size(), 2);

    for (const auto& [via, scelto] :
         {std::pair{"the F4 key", "R2"}, std::pair{"the F4 button", "R1"}, std::pair{"a double click", "R2"}}) {
        QStringList mostrati;
        // The chosen lot is copied by an explicit capture, because C++17 lambdas cannot capture a
        // structured binding by name.
        driver->handle_form(QStringLiteral("VISLTMDDT"), [&mostrati, scelto = scelto](QWidget* w) {
            auto* v = dynamic_cast<TVISLTMDDT*>(w);
            // Walks the query of the list itself, so the check covers the lots really offered and
            // not only the one chosen.
            for (v->query->First(); !v->query->Eof(); v->query->Next())
                mostrati << v->query->FieldByName(QStringLiteral("lotto"))->AsString();
            v->lot_codice = QLatin1String(scelto);
            return int(vcl::mrOk);
        });
        fuoco(f->v_valore_base);
        // Emptied on each pass, so that the text found afterwards can only come from the list and
        // not from the pass before.
        f->v_valore_base->set_Text(QString());
        const QLatin1String modo(via);
        if (modo == QLatin1String("the F4 key")) {
            tasto(f->v_valore_base, Qt::Key_F4);
        } else if (modo == QLatin1String("the F4 button")) {
            ASSERT_TRUE(f->tool_f4->isEnabled());
            f->tool_f4->Click();
        } else {
            QTest::mouseDClick(f->v_valore_base, Qt::LeftButton);
        }
        EXPECT_EQ(mostrati, (QStringList{"R1", "R2"})) << via;
        EXPECT_EQ(f->v_valore_base->Text(), QLatin1String(scelto)) << via;
    }
}

} // namespace

#include "QVCARLTM99_test.moc"
