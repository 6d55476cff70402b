// First-print numbering of the sales print: each unnumbered document of a
// fiscal numbering takes the counter's next free number, stored in the
// header, the counter and the document's postings at once, or nothing at
// all; the counter never shows a gap or a double.
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TRzCheckBox.h"
#include "raizeedit_vx.h"
#include "staven_di_prova.h"

namespace {

using vx_test::Campi;

// Each test creates invoices, opens the selection, runs stampa() and then compares three places
// that must agree: the headers in fvt, the records in staven and the counter in cnt. SetUp makes
// the numbering fiscal and leaves the counter at 14, so the first number to be drawn is 15.
class DbStavenNumerazione : public vx_test::DbStaven {
protected:
    void SetUp() override
    {
        DbStaven::SetUp();
        esegui_ditta(QStringLiteral("update tdo set numerazione_fiscale = 'si' where codice = 'FT1'"));
        esegui_ditta(QStringLiteral("insert into cnt (anno, tipo, sottotipo, progressivo) values ('2024', "
                                    "'FATTURE DI VENDITA', 'A', 14)"));
    }
    QString contatore()
    {
        return valore_ditta(QStringLiteral("select progressivo from cnt where anno = '2024' and tipo = 'FATTURE DI "
                                           "VENDITA' and sottotipo = 'A'"));
    }
    // The numbers of the headers of `documenti`, in their order.
    QStringList numeri(const QList<int>& documenti)
    {
        QStringList r;
        for (int d : documenti)
            r << valore_ditta(QStringLiteral("select numero_documento from fvt where progressivo = :p"), {d});
        return r;
    }
    // The number of each document in the work table, once per document.
    QStringList numeri_staven()
    {
        // The cast drops the decimals of the number. A document has a record for each printed row,
        // and removeDuplicates keeps the first of equal ones in the order written; a document
        // whose records carried two different numbers would show up twice.
        QStringList r = colonna_staven(QStringLiteral("concat(progressivo, '=', cast(numero_documento as signed))"));
        r.removeDuplicates();
        return r;
    }
    static QString numerato(int documento, int numero)
    {
        return QString::number(documento) + u'=' + QString::number(numero);
    }
    // The server refuses to store a number in the header of `documento`.
    void rifiuta_numero(int documento)
    {
        // A number of 0 passes, so updates that leave the header unnumbered still work; only
        // storing a real number in this one header raises the error.
        admin().exec(QStringLiteral("create trigger %1.fvt_rifiuta before update on %1.fvt for each row begin if "
                                    "new.progressivo = %2 and new.numero_documento <> 0 then signal sqlstate '45000' "
                                    "set message_text = 'numero rifiutato'; end if; end")
                         .arg(names().ditta)
                         .arg(documento));
    }
    // Three invoices of series A of March 2024, in print order.
    QList<int> tre_fatture(const Campi& testata = {})
    {
        // The dates rise from one invoice to the next, so the positions in the list are also the
        // positions in the print. Testata goes to all three.
        return {fattura(QDate(2024, 3, 1), 2, "A", testata), fattura(QDate(2024, 3, 2), 1, "A", testata),
                fattura(QDate(2024, 3, 3), 1, "A", testata)};
    }
};

TEST_F(DbStavenNumerazione, TheFirstPrintSkipsANumberAlreadyUsedAndStoresEachNumber)
{
    // 16 given by hand to an invoice of the year that is not printed now.
    const int a_mano = fattura(
        QDate(2024, 2, 1), 1, "A",
        {{QStringLiteral("numero_documento"), 16}, {QStringLiteral("situazione"), QStringLiteral("evaso")}});
    const QList<int> d = tre_fatture();
    int movimento = 0;
    // The first two invoices get a posting with number 0 in both tables, so the run has something
    // to renumber. The counter movimento runs on across the tables, giving keys 1 and 2 in ltm and
    // 3 and 4 in cmm.
    for (const char* t : {"ltm", "cmm"})
        for (int chiave : {d[0], d[1]})
            esegui_ditta(QStringLiteral("insert into ") + QLatin1String(t) +
                             QStringLiteral(" (progressivo, documento_origine, doc_progressivo_origine, "
                                            "numero_documento) values (:p, 'fattura immediata ven', :k, 0)"),
                         {++movimento, chiave});
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    // The answer has to be registered before stampa(), which shows the message while it runs.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il numero [16] è già stato utilizzato nell'anno\rnel "
                                          "documento con progressivo: ") +
                               QString::number(a_mano));
    f->stampa();
    EXPECT_EQ(driver->messages().size(), 1);
    // From 14 the counter gives 15 to the first invoice; 16 is taken by the invoice numbered by
    // hand, so the second gets 17 and the third 18. The counter ends at 18, and the postings of
    // the first two follow with 15 and 17.
    EXPECT_EQ(numeri(d), QStringList({"15", "17", "18"}));
    EXPECT_EQ(numeri_staven(), QStringList({numerato(d[0], 15), numerato(d[1], 17), numerato(d[2], 18)}));
    EXPECT_EQ(contatore(), QStringLiteral("18"));
    for (const char* t : {"ltm", "cmm"})
        EXPECT_EQ(valore_ditta(QStringLiteral("select group_concat(numero_documento order by doc_progressivo_origine) "
                                              "from ") +
                               QLatin1String(t)),
                  QStringLiteral("15,17"))
            << t;
}

struct caso_senza_numero {
    const char* nome;
    const char* fattura_pro_forma;
    const char* numerazione_fiscale;
    bool ristampa;
    bool aggiorna_numerazione;
};

// GoogleTest finds this overload by its name and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const caso_senza_numero& c, std::ostream* os) { *os << c.nome; }

// Each case turns off a single condition for numbering and leaves the other three favourable, so a
// failure points at the condition that was ignored.
const caso_senza_numero casi_senza_numero[] = {
    {"AProForma", "si", "si", false, true},
    {"ANonFiscalNumbering", "no", "no", false, true},
    {"AReprint", "no", "si", true, true},
    {"NumberingNotUpdated", "no", "si", false, false},
};

class DbStavenSenzaNumero : public DbStavenNumerazione, public ::testing::WithParamInterface<caso_senza_numero> {};

TEST_P(DbStavenSenzaNumero, TheDocumentsKeepNumberZeroAndTheCounterStays)
{
    const caso_senza_numero& c = GetParam();
    // Overrides the 'si' that the fixture's SetUp has stored.
    esegui_ditta(QStringLiteral("update tdo set numerazione_fiscale = :n where codice = 'FT1'"),
                 {QString::fromUtf8(c.numerazione_fiscale)});
    const QList<int> d = tre_fatture(
        {{QStringLiteral("fattura_pro_forma"), QString::fromUtf8(c.fattura_pro_forma)},
         {QStringLiteral("situazione"), c.ristampa ? QStringLiteral("evaso") : QStringLiteral("inserito")}});
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    // Setting the index is followed by an explicit call of the change handler, so the form reacts
    // to the new choice before the selection is built.
    if (c.ristampa) {
        f->v_tipo_stampa->set_ItemIndex(1);
        f->v_tipo_stampaChange(f->v_tipo_stampa);
    }
    if (!c.aggiorna_numerazione)
        f->v_aggiorna_numerazione->set_Checked(false);
    // The selection is spelled out here because the print type and the numbering option have to be
    // set before the query is built and opened.
    intervalli_2024(f);
    f->costruisci_query_selezione();
    f->query->Open();
    f->stampa();
    EXPECT_EQ(numeri(d), QStringList({"0", "0", "0"}));
    EXPECT_EQ(numeri_staven(), QStringList({numerato(d[0], 0), numerato(d[1], 0), numerato(d[2], 0)}))
        << "printed without a number";
    EXPECT_EQ(contatore(), QStringLiteral("14"));
}

INSTANTIATE_TEST_SUITE_P(Casi, DbStavenSenzaNumero, ::testing::ValuesIn(casi_senza_numero),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(DbStavenNumerazione, AHeaderNumberedMeanwhileKeepsItsNumberAndDrawsNone)
{
    const QList<int> d = tre_fatture();
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    // Another workstation's first print got there after this selection.
    esegui_ditta(QStringLiteral("update fvt set numero_documento = 77 where progressivo = :p"), {d[0]});
    // The query was opened while the header still had 0, so the run must look at the stored header
    // again before drawing. The first invoice keeps 77 and uses up nothing: 15 and 16 go to the
    // other two.
    f->stampa();
    EXPECT_EQ(numeri(d), QStringList({"77", "15", "16"}));
    EXPECT_EQ(numeri_staven(), QStringList({numerato(d[0], 77), numerato(d[1], 15), numerato(d[2], 16)}));
    EXPECT_EQ(contatore(), QStringLiteral("16"));
}

TEST_F(DbStavenNumerazione, AHeaderTheServerRefusesIsLeftOutAndItsNumberGoesToTheNext)
{
    const QList<int> d = tre_fatture();
    rifiuta_numero(d[1]);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    // Answering No lets the run go on with the next document; the test below answers Yes to the
    // same message and gets the error passed on.
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata correttamente"));
    f->stampa();
    EXPECT_EQ(driver->messages().size(), 1);
    // The second invoice tries 16 and is refused, and its draw is undone together with the rest,
    // so the third invoice gets 16 and the counter stops there.
    EXPECT_EQ(numeri(d), QStringList({"15", "0", "16"}));
    EXPECT_EQ(numeri_staven(), QStringList({numerato(d[0], 15), numerato(d[2], 16)}))
        << "the refused document is neither printed nor posted";
    EXPECT_EQ(contatore(), QStringLiteral("16")) << "no gap";
}

TEST_F(DbStavenNumerazione, AnErrorTheUserPassesOnEndsTheRunWithNothingOfTheDocumentStored)
{
    const QList<int> d = tre_fatture();
    rifiuta_numero(d[1]);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrYes, QStringLiteral("la transazione non è stata completata correttamente"));
    // The exception leaves stampa() at the second invoice. The first keeps its 15, already stored,
    // and the third is not reached, so the counter stays at 15.
    EXPECT_ANY_THROW(f->stampa());
    EXPECT_EQ(numeri(d), QStringList({"15", "0", "0"}));
    EXPECT_EQ(contatore(), QStringLiteral("15"));
    // Both the nesting count and the connection itself must show no open transaction after the
    // exception, or later work on ARC would run inside the failed one.
    EXPECT_EQ(ARC->livelli_transazione(), 0);
    EXPECT_FALSE(ARC->arcdit->InTransaction());
}

} // namespace
