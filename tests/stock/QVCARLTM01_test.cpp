// The run of serial numbers: the split of its first and last code, the
// codes it makes and the last code proposed by the company's format.
#include "QVCARLTM01.h"

#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TRzButton.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"

namespace {

// The two codes are compared from the left. What they share becomes the root, and from the first
// different character on the rest become the two numbers: A0001 and A0010 share A00 and leave 01
// and 10.
TEST(SerieMatricole, TheCommonRootAndTheTwoNumbers)
{
    struct caso {
        const char *primo, *ultimo, *radice, *inizio, *fine;
    };
    const caso casi[] = {
        {"A0001", "A0010", "A00", "01", "10"},
        {"LT001", "LT010", "LT0", "01", "10"},
        {"X-15", "X-17", "X-1", "5", "7"},
        // No common root (not a run), different lengths, equal codes, a tail
        // with a letter.
        {"1", "9", "", "1", "9"},
        {"A1", "A10", "", "", ""},
        {"A0001", "A0001", "", "", ""},
        {"A000B", "A001B", "", "", ""},
    };
    // An empty root is the sign that there is no run, even when the numbers are filled in, as for
    // 1 and 9. A caller has to test the root and not only the numbers.
    for (const caso& c : casi) {
        const serie_matricole s = dividi_matricole(QLatin1String(c.primo), QLatin1String(c.ultimo));
        EXPECT_EQ(s.radice, QLatin1String(c.radice)) << c.primo;
        EXPECT_EQ(s.inizio, QLatin1String(c.inizio)) << c.primo;
        EXPECT_EQ(s.fine, QLatin1String(c.fine)) << c.primo;
    }
    // The counter keeps the width of the first number, so 01 to 10 behind A00 gives A0001 and not
    // A001. Both ends are included, which makes ten codes.
    EXPECT_EQ(codici_serie(dividi_matricole(QStringLiteral("A0001"), QStringLiteral("A0010"))),
              (QStringList{"A0001", "A0002", "A0003", "A0004", "A0005", "A0006", "A0007", "A0008", "A0009", "A0010"}));
    // An empty split makes no codes at all, rather than one empty code.
    EXPECT_TRUE(codici_serie({}).isEmpty());
}

// The first code already counts as a piece, so the last is first + quantity - 1: 00000123 with 5
// pieces ends at 00000127.
TEST(SerieMatricole, TheLastCodeByTheFormat)
{
    struct caso {
        const char *formato, *primo;
        double quantita;
        const char* ultimo;
    };
    // Only the counter at the end moves and its zeros are kept, also across a carry: 0009 with 2
    // pieces gives 0010. A format without a counter, such as anno.mese, proposes nothing.
    const caso casi[] = {
        {"anno.progressivo", "2025.00000123", 5, "2025.00000127"},
        {"anno.settimana.giorno.progressivo", "2024.01.07.0001", 3, "2024.01.07.0003"},
        {"anno.giorno.progressivo", "2024.032.0009", 2, "2024.032.0010"},
        {"aamprogressivo", "24L00001", 10, "24L00010"},
        {"anno.prg", "2024.001", 4, "2024.004"},
        {"cm__aaprogressivo", "CM__2400000001", 2, "CM__2400000002"},
        {"anno.mese", "2024.03", 2, ""},
    };
    for (const caso& c : casi)
        EXPECT_EQ(ultimo_codice_serie(QLatin1String(c.primo), QLatin1String(c.formato), c.quantita),
                  QLatin1String(c.ultimo))
            << c.formato;
}

// Hidden rather than freed on closing, so that the test reads what it left.
class TCARLTM01PROVA : public TCARLTM01 {
    Q_OBJECT
public:
    using TCARLTM01::TCARLTM01;
    // The base handler runs first and the action is set afterwards, so whatever it chose is
    // replaced. In the other order the base could overwrite caHide.
    void FormClose(vcl::CloseAction& action) override
    {
        TCARLTM01::FormClose(action);
        action = vcl::caHide;
    }
};

class DbGenerazioneMatricole : public prova_stock::DbRigaDocumento {
protected:
    // The row that turns the automatic codes on is written before riapri(), so that what is opened
    // again finds it.
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        m->arc->ExecSQL(QStringLiteral("insert into dit02 (codice, codice_lotto_automatico, "
                                       "tipo_codice_lotto_automatico) values ('T1', 'si', 'anno.progressivo')"));
        riapri();
    }
    // The fields are filled before Show() because the codes are proposed while the form opens; set
    // later they would come too late. The returned pointer does not own the form and is good until
    // TearDown().
    TCARLTM01* apri(const char* esistenza, double quantita)
    {
        auto* f = vcl::create_form<TCARLTM01PROVA>(nullptr);
        aperti.emplace_back(f);
        f->esistenza = QLatin1String(esistenza);
        f->quantita = quantita;
        f->art_codice = QStringLiteral("A1");
        f->Show();
        QApplication::processEvents();
        return f;
    }
    // Sole owner of the forms, which are created without a parent. Several may be open at once, as
    // in the loop over the quantities.
    std::vector<vcl::form_ptr<TCARLTM01PROVA>> aperti;
    // The forms are destroyed before the base takes down what they were opened on.
    void TearDown() override
    {
        aperti.clear();
        DbRigaDocumento::TearDown();
    }
};

TEST_F(DbGenerazioneMatricole, AWholeIncomingQuantityProposesTheRunOfTheAutomaticCodes)
{
    // No date is handed to this form, so the expected year comes from the clock. With no lots
    // stored the counter starts at 1 and five pieces end at 5.
    const QString anno = QString::number(QDate::currentDate().year());
    TCARLTM01* f = apri("incrementa", 5);
    EXPECT_EQ(f->v_valore_inizio->Text(), anno + QStringLiteral(".00000001"));
    EXPECT_EQ(f->v_valore_fine->Text(), anno + QStringLiteral(".00000005"));
    // Half a piece cannot have a serial number, and outgoing goods carry codes that exist already,
    // so neither gets a proposal.
    for (const auto& [esistenza, quantita] : {std::pair{"incrementa", 2.5}, std::pair{"decrementa", 5.0}}) {
        TCARLTM01* g = apri(esistenza, quantita);
        EXPECT_TRUE(g->v_valore_inizio->Text().isEmpty()) << esistenza;
        EXPECT_TRUE(g->v_valore_fine->Text().isEmpty()) << esistenza;
    }
}

TEST_F(DbGenerazioneMatricole, StaysOpenUntilTheRunIsWholeAndAnnullaLeavesWithNothing)
{
    TCARLTM01* f = apri("decrementa", 1);
    // One pair for each reason to refuse: no common root, different lengths, equal codes. The same
    // form serves all three, since a refused close leaves it open, and the empty valore_base shows
    // that nothing was handed over.
    for (const auto& [primo, ultimo] : {std::pair{"1", "9"}, std::pair{"A1", "A10"}, std::pair{"B7", "B7"}}) {
        f->v_valore_inizio->set_Text(QLatin1String(primo));
        f->v_valore_fine->set_Text(QLatin1String(ultimo));
        f->Close();
        QApplication::processEvents();
        EXPECT_TRUE(f->isVisible()) << primo;
        EXPECT_TRUE(f->valore_base.isEmpty()) << primo;
    }
    // A proper run typed into the form that refused three times is accepted, so the refusals leave
    // nothing behind that blocks it.
    f->v_valore_inizio->set_Text(QStringLiteral("A0001"));
    f->v_valore_fine->set_Text(QStringLiteral("A0010"));
    f->Close();
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->valore_base + u'|' + f->valore_inizio + u'|' + f->valore_fine, QStringLiteral("A00|01|10"));

    TCARLTM01* g = apri("decrementa", 1);
    // A first code without a last is no run, so closing in the ordinary way would be refused.
    // Annulla gets out all the same, and the typed 1 does not reach valore_inizio.
    g->v_valore_inizio->set_Text(QStringLiteral("1"));
    QTest::mouseClick(g->v_annulla, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(g->isVisible());
    EXPECT_TRUE(g->valore_inizio.isEmpty());
}

} // namespace

#include "QVCARLTM01_test.moc"
