// Article codes from barcodes, supplier codes, lots and alternative codes,
// and the two choice dialogs.
#include <QApplication>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "QVFORMBASE.h"
#include "QVRICARF.h"
#include "QVRICBAR.h"
#include "TField.h"
#include "TRzListView.h"
#include "query_vx.h"
#include "schermate_di_prova.h"

namespace {

// Drives the check of an article field through a real form and database. A test inserts its rows,
// scripts the messages, dialogs or lookup it expects, and then types a code with controlla, which
// runs tabella_controllo and hands back the text left in the field. That text tells which article
// was found, while m->codici carries the side results such as quantity, weight and lot. The
// scripting has to come first, because the dialogs open inside the check itself.
class DbArticleCodes : public vx_test::DbSchermataDati {
protected:
    vcl::form_ptr<TANAEQU> f;
    std::unique_ptr<TMyQuery_vx> articoli;

    void SetUp() override
    {
        DbSchermataDati::SetUp();
        f = crea();
        articoli = db::query(m->arcdit, QStringLiteral("select * from art where codice = :codice"));
        mostra(f.get(), f->v_articolo);
        // Called directly, so that the form's own handling of a newly focused field has run before
        // a test types into it.
        f->ActiveControlChange(f->v_articolo);
    }
    void TearDown() override
    {
        // The form goes away before the base class tears down the environment it was created in.
        f->hide();
        f.reset();
        DbSchermataDati::TearDown();
    }
    void articolo(const QString& codice, const QString& descrizione = QString())
    {
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1) values (:c, :d)"), {codice, descrizione});
    }
    // Nothing here keeps a barcode unique: a second call with another article makes it ambiguous,
    // which the list test relies on.
    void barcode(const QString& codice, const QString& art_codice, double quantita = 1)
    {
        esegui_ditta(QStringLiteral("insert into bar (codice_barre, art_codice, quantita) values (:c, :a, :q)"),
                     {codice, art_codice, quantita});
    }
    void fornitore(const QString& frn, const QString& art, const QString& codice)
    {
        esegui_ditta(QStringLiteral("insert into arf (frn_codice, art_codice, codice_articolo_fornitore) values (:f, "
                                    ":a, :c)"),
                     {frn, art, codice});
    }
    // The first argument, false, means an empty text is not accepted, and true asks for the full
    // check. A code that no search resolves opens the mandatory lookup, so a test expecting that
    // calls rispondi_lookup beforehand. A return value equal to the input means nothing replaced
    // the text.
    QString controlla(const QString& testo)
    {
        f->v_articolo->set_Text(testo);
        f->tabella_controllo(false, articoli.get(), f->v_articolo, true, nullptr, nullptr, nullptr);
        return f->v_articolo->Text();
    }
    // The choice dialog shown as its caller shows it, and the row at `riga` chosen with Enter.
    template <class T> void scegli(const QString& nome, int riga, QStringList* righe = nullptr)
    {
        // The handler runs later, when the named form opens during the check. It keeps the pointer
        // righe, so the caller's list must still exist at that moment.
        driver->handle_form(nome, [riga, righe](QWidget* w) {
            auto* d = qobject_cast<T*>(w);
            // Called by hand, because the list is read straight afterwards and the handler takes
            // the place of the modal loop.
            d->FormShow();
            if (righe)
                for (int i = 0; i < d->v_lista->Count(); ++i)
                    *righe << d->v_lista->Items(i)->text(0) + u'|' + d->v_lista->Items(i)->text(1);
            // The dialog must preselect its first row; otherwise Enter without moving would choose
            // nothing.
            EXPECT_EQ(d->v_lista->ItemIndex(), 0);
            d->v_lista->set_ItemIndex(riga);
            // A variable and not a constant, since the key handlers take the key by reference and
            // may set it to 0.
            int key = Qt::Key_Return;
            d->v_listaKeyDown(d->v_lista, key, Qt::NoModifier);
            return int(vcl::mrOk);
        });
    }
};

} // namespace

TEST_F(DbArticleCodes, ABarcodeIsLookedUpBeforeTheArticleCode)
{
    // 111 is both an article of its own and the barcode of 222. Getting 222 back proves the order
    // of the searches; with the article code first the text would stay 111.
    articolo(QStringLiteral("111"));
    articolo(QStringLiteral("222"));
    barcode(QStringLiteral("111"), QStringLiteral("222"), 6);
    EXPECT_EQ(controlla(QStringLiteral("111")), QStringLiteral("222"));
    EXPECT_TRUE(m->codici.barcode_trovato);
    EXPECT_EQ(m->codici.quantita_barcode, 6);
    // The caller's query is left open on the article found, not on the text typed.
    EXPECT_FALSE(articoli->IsEmpty());
}

TEST_F(DbArticleCodes, TheCompanyCutOfLongBarcodes)
{
    // Length 13, start 1, end 12: a text longer than 13 characters is reduced to its characters 1
    // to 12, counted from 1. So 12345678901299 becomes 123456789012, which is the stored barcode.
    imposta(QStringLiteral("dit01"),
            {QStringLiteral("lunghezza_barcode_art"), QStringLiteral("inizio_barcode_art"),
             QStringLiteral("fine_barcode_art")},
            {13, 1, 12});
    articolo(QStringLiteral("A1"));
    barcode(QStringLiteral("123456789012"), QStringLiteral("A1"));
    EXPECT_EQ(controlla(QStringLiteral("12345678901299")), QStringLiteral("A1")); // 14 characters: cut to 12
    // An empty QVariant is a lookup closed without a choice, so the typed text stays in the field.
    rispondi_lookup(QVariant());
    EXPECT_EQ(controlla(QStringLiteral("1234567890129")), QStringLiteral("1234567890129")); // 13: not cut
    // One call in all: the first check found its barcode without the lookup.
    EXPECT_EQ(lookup.volte, 1);
}

TEST_F(DbArticleCodes, TwelveDigitsAreTriedAgainWithALeadingZero)
{
    articolo(QStringLiteral("A1"));
    // The stored barcode has 13 digits. The 12 typed find nothing as they are, and match once a 0
    // is put in front.
    barcode(QStringLiteral("0123456789012"), QStringLiteral("A1"));
    EXPECT_EQ(controlla(QStringLiteral("123456789012")), QStringLiteral("A1"));
    EXPECT_FALSE(m->codici.barcode_trovato); // the second lookup leaves the barcode values reset
}

TEST_F(DbArticleCodes, WeightBarcodesGiveTheArticleAndTheWeight)
{
    imposta(QStringLiteral("dit01"), {QStringLiteral("codice_barre_peso")}, {QStringLiteral("si")});
    articolo(QStringLiteral("W1"));
    articolo(QStringLiteral("W2"));
    // No where clause, so both articles share the layout: prefix 20, weight in 4 characters from
    // position 7, divided by 1000, and article part in characters 1 to 5. Positions refer to the
    // typed text, without the prefix.
    esegui_ditta(QStringLiteral("update art set frn_codice = '20', codice_barre_inizio_peso = 7, "
                                "codice_barre_caratteri_peso = 4, codice_barre_divisore = 1000, "
                                "codice_barre_inizio_codice = 1, codice_barre_caratteri_codice = 5"));
    esegui_ditta(QStringLiteral("update art set codice_barre_peso = 'multiplo' where codice = 'W1'"));
    esegui_ditta(QStringLiteral("update art set codice_barre_peso = 'singolo' where codice = 'W2'"));
    // The two modes store different barcodes. For W1 (multiplo) it is the prefix plus the whole
    // typed text, 20 + 1234500250; for W2 (singolo) only the prefix plus the article part, 20 +
    // 77777, so one row serves different weights.
    barcode(QStringLiteral("201234500250"), QStringLiteral("W1"));
    barcode(QStringLiteral("2077777"), QStringLiteral("W2"));

    EXPECT_EQ(controlla(QStringLiteral("1234500250")), QStringLiteral("W1"));
    // Characters 7 to 10 of 1234500250 are 0250, and 250 / 1000 = 0.25. In the next code they are
    // 1500, hence 1.5.
    EXPECT_DOUBLE_EQ(m->codici.quantita_barcode_peso, 0.25);
    EXPECT_EQ(controlla(QStringLiteral("7777701500")), QStringLiteral("W2"));
    EXPECT_DOUBLE_EQ(m->codici.quantita_barcode_peso, 1.5);
    // Here the weight characters are 0000. The article part still matches W2, but a zero weight is
    // refused and the check ends in the lookup.
    rispondi_lookup(QVariant());
    EXPECT_EQ(controlla(QStringLiteral("7777700000")), QStringLiteral("7777700000")); // no weight
}

TEST_F(DbArticleCodes, WeightBarcodeQueriesBindTheCode)
{
    imposta(QStringLiteral("dit01"), {QStringLiteral("codice_barre_peso")}, {QStringLiteral("si")});
    articolo(QStringLiteral("W1"));
    // Position 1 and length 1 take the leading 9 of the typed text as the weight. No divisor is
    // set, and the weight comes out undivided.
    esegui_ditta(QStringLiteral("update art set codice_barre_peso = 'multiplo', frn_codice = 'P', "
                                "codice_barre_inizio_peso = 1, codice_barre_caratteri_peso = 1"));
    // A quote would end an SQL string literal and a backslash would start an escape in it. Both
    // codes match only if they reach the database as bound values.
    for (const char* codice : {"9'9", "9\\9"}) {
        barcode(QStringLiteral("P") + QString::fromLatin1(codice), QStringLiteral("W1"));
        EXPECT_EQ(controlla(QString::fromLatin1(codice)), QStringLiteral("W1")) << codice;
        EXPECT_DOUBLE_EQ(m->codici.quantita_barcode_peso, 9);
    }
}

TEST_F(DbArticleCodes, TwoArticlesOnOneBarcodeAreChosenInTheList)
{
    articolo(QStringLiteral("A1"), QStringLiteral("primo"));
    articolo(QStringLiteral("A2"), QStringLiteral("secondo"));
    barcode(QStringLiteral("800"), QStringLiteral("A1"));
    barcode(QStringLiteral("800"), QStringLiteral("A2"));
    QStringList righe;
    // Index 1 is the second row, so the result A2 cannot come from simply taking the first match.
    scegli<TRICBAR>(QStringLiteral("RICBAR"), 1, &righe);
    EXPECT_EQ(controlla(QStringLiteral("800")), QStringLiteral("A2"));
    EXPECT_EQ(righe, (QStringList{QStringLiteral("A1|primo"), QStringLiteral("A2|secondo")}));
}

TEST_F(DbArticleCodes, ASupplierCodeOfThreeSuppliersIsChosenInTheList)
{
    // The search by supplier code takes part in the check only with this setting on.
    m->codici.ricerca_codice_fornitore = QStringLiteral("si");
    for (const char* codice : {"A1", "A2", "A3"})
        articolo(QString::fromLatin1(codice), QStringLiteral("art ") + QString::fromLatin1(codice));
    // The name :c stands twice in the statement but gets one value, so code and description are
    // equal. That is why the first row of the list reads F1|F1.
    for (const char* frn : {"F1", "F2", "F3"})
        esegui_ditta(QStringLiteral("insert into frn (codice, descrizione1) values (:c, :c)"),
                     {QString::fromLatin1(frn)});
    fornitore(QStringLiteral("F1"), QStringLiteral("A1"), QStringLiteral("X'9"));
    fornitore(QStringLiteral("F2"), QStringLiteral("A2"), QStringLiteral("X'9"));
    fornitore(QStringLiteral("F3"), QStringLiteral("A3"), QStringLiteral("X'9"));

    // The message comes before the list and has to be answered for the list to open.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("sono stati trovati 3 codici fornitore che soddisfano la ricerca\r"
                                          "selezionare quello desiderato nella lista seguente"));
    QStringList righe;
    scegli<TRICARF>(QStringLiteral("RICARF"), 1, &righe);
    EXPECT_EQ(controlla(QStringLiteral("X'9")), QStringLiteral("A2"));
    EXPECT_EQ(righe.size(), 3);
    EXPECT_EQ(righe.first(), QStringLiteral("F1|F1"));

    // Narrowed to one supplier only its row counts: no list.
    EXPECT_TRUE(f->cerca_articolo_per_codice_fornitore(QStringLiteral("X'9"), QStringLiteral("F3")));
    // The search returns only whether it found something; the article itself is read from the
    // shared m->dataset_ricerca.
    EXPECT_EQ(m->dataset_ricerca->FieldByName(QStringLiteral("art_codice"))->AsString(), QStringLiteral("A3"));
}

TEST_F(DbArticleCodes, EscInTheSupplierListFindsNothing)
{
    articolo(QStringLiteral("A1"));
    articolo(QStringLiteral("A2"));
    esegui_ditta(QStringLiteral("insert into frn (codice) values ('F1'), ('F2')"));
    fornitore(QStringLiteral("F1"), QStringLiteral("A1"), QStringLiteral("S\\1"));
    fornitore(QStringLiteral("F2"), QStringLiteral("A2"), QStringLiteral("S\\1"));
    driver->answer_message(vcl::mrOk, QStringLiteral("sono stati trovati 2 codici fornitore"));
    driver->handle_form(QStringLiteral("RICARF"), [](QWidget* w) {
        auto* d = qobject_cast<TRICARF*>(w);
        d->FormShow();
        int key = Qt::Key_Escape;
        d->FormKeyDown(key, Qt::NoModifier);
        // Zero marks the key as handled, and the empty art_codice tells the search that no row was
        // chosen.
        EXPECT_EQ(key, 0);
        EXPECT_TRUE(d->art_codice.isEmpty());
        return int(vcl::mrCancel);
    });
    // An empty supplier means no narrowing, so both rows count and the list opens. Leaving it with
    // Esc makes the search return false.
    EXPECT_FALSE(f->cerca_articolo_per_codice_fornitore(QStringLiteral("S\\1"), QString()));
}

TEST_F(DbArticleCodes, TwoLotsUseTheFirstAndLeaveTheLotSearchUnset)
{
    m->codici.ricerca_lotto_seriale = QStringLiteral("si");
    articolo(QStringLiteral("A1"));
    articolo(QStringLiteral("A2"));
    // Lot L'7 belongs to two articles and L\8 to A2 alone. The backslash is doubled once for C++
    // and once for SQL.
    esegui_ditta(QStringLiteral("insert into lot (art_codice, lotto) values ('A1', 'L''7'), ('A2', 'L''7'), ('A2', "
                                "'L\\\\8')"));
    // A value left from before, so that the empty string expected below proves the check cleared
    // it.
    m->codici.lotto_ricerca_articolo = QStringLiteral("prima");
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("sono stati trovati 2 codici lotto che soddisfano la ricerca\r"
                                          "verrà selezionato solo il primo dei 2"));
    EXPECT_EQ(controlla(QStringLiteral("L'7")), QStringLiteral("A1"));
    EXPECT_TRUE(m->codici.lotto_ricerca_articolo.isEmpty()); // emptied by the check, not set by the search
    // The typed lot is kept for the form even when it is ambiguous; only lotto_ricerca_articolo
    // depends on a single match.
    EXPECT_EQ(f->lot_codice_fisso, QStringLiteral("L'7"));

    EXPECT_EQ(controlla(QStringLiteral("L\\8")), QStringLiteral("A2"));
    EXPECT_EQ(m->codici.lotto_ricerca_articolo, QStringLiteral("L\\8"));
}

TEST_F(DbArticleCodes, AlternativeCodesFindTheFirstArticle)
{
    imposta(QStringLiteral("dit01"), {QStringLiteral("ricerca_articolo_codice_altern")}, {QStringLiteral("si")});
    articolo(QStringLiteral("A1"));
    articolo(QStringLiteral("A2"));
    // Both articles get the same alternative code. Unlike the barcode and supplier searches this
    // one offers no list: after the message the first article is taken.
    esegui_ditta(QStringLiteral("update art set codice_alternativo = 'ALT''1'"));
    driver->answer_message(vcl::mrOk, QStringLiteral("sono stati trovati 2 codici alternativi"));
    EXPECT_EQ(controlla(QStringLiteral("ALT'1")), QStringLiteral("A1"));
    EXPECT_FALSE(f->cerca_articolo_per_codice_alternativo(QString()));
}
