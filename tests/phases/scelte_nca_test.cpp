// The pickers of the non-conformities: the arrival document rows of an
// article, the open non-conformities and the actions of a type; which rows
// each lists (codes with quotes and backslashes bound, never in the text),
// in what order, and what each hands back.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "FormKit.h"
#include "QVEVANCA.h"
#include "QVEVATAC.h"
#include "QVVISNCA.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "nca_di_prova.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Four characters, a'b\, since the doubled backslash is one in the string. Put unescaped into SQL
// text, the quote would end the literal early.
const QString articolo_strano = QStringLiteral("a'b\\");

// Runs a picker through its whole life: inputs set, shown modally, driven by a user action inside
// the loop, then returned closed so the test can read what it hands back. The fixtures below add
// their own rows and wrap scegli for one picker type.
class DbSceltaNca : public prova_phases::DbNonConformita {
protected:
    // Made and given its inputs, then shown modally as its callers show it;
    // `utente` runs inside the loop with the focus on the grid, and a picker
    // still open afterwards is left with Esc.
    template <class T>
    vcl::form_ptr<T> scegli(const std::function<void(T&)>& compila, const std::function<void(T*)>& utente)
    {
        // The scoped pointer is returned to the caller, so the form outlives its modal loop and
        // its result fields can still be read.
        auto d = vcl::create_scoped_form<T>(nullptr);
        compila(*d);
        T* finestra = d.get();
        // The class name without its leading T: TVISNCA is announced to the driver as VISNCA.
        driver->let_run(QString::fromLatin1(T::staticMetaObject.className()).mid(1));
        // Must be queued before ShowModal, which blocks until the picker closes; the zero timer
        // fires once the modal loop is running. The action is copied into the lambda, while the
        // raw form pointer stays good because `d` lives through ShowModal.
        QTimer::singleShot(0, [finestra, utente] {
            QApplication::setActiveWindow(finestra);
            EXPECT_TRUE(QTest::qWaitForWindowActive(finestra));
            fuoco(finestra->v_griglia);
            utente(finestra);
            // An action that chose a row or pressed a button has closed the picker already, and
            // Esc would then reach some other widget. With an action that does nothing, this Esc
            // is what lets ShowModal return.
            if (finestra->isVisible())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        d->ShowModal();
        return d;
    }
    // The listed rows, the named columns joined by "|"; the first row current.
    static QStringList elencate(TMyQuery_vx* q, std::initializer_list<const char*> colonne)
    {
        // An empty column still leaves its separators, so a document without a series reads
        // "ddt|8||F1|Viteria|12|3".
        QStringList r;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList v;
            for (const char* c : colonne)
                v << q->FieldByName(QLatin1String(c))->AsString();
            r << v.join(u'|');
        }
        // Goes back to the first row, so a Next called by the test afterwards lands on the second
        // one.
        q->First();
        return r;
    }
};

// ---------------------------------------------------------------------------
// The arrival document rows

class DbDocumentoIngresso : public DbSceltaNca {
protected:
    void SetUp() override
    {
        DbSceltaNca::SetUp();
        // Documents 10 and 11 have the same dates and the same number 5 and differ in series and
        // supplier, so the listing order must also settle such a tie.
        esegui_ditta(QStringLiteral("insert into dat (progressivo, tipo_documento, data_registrazione, data_documento, "
                                    "numero_documento, serie_documento, frn_codice) values (10, 'ddt', '2024-05-11', "
                                    "'2024-05-10', 5, 'A', 'F1'), (11, 'ddt', '2024-05-11', '2024-05-10', 5, 'B', "
                                    "'F2'), (12, 'ddt', '2024-04-01', '2024-04-01', 8, '', 'F1'), (13, 'ddt', "
                                    "'2024-04-02', '2024-04-02', 9, '', 'F1')"));
        // The row of document 13 has the article a'b, which lacks the final backslash of
        // articolo_strano. A search that lost the backslash would list 13 instead of 12.
        esegui_ditta(QStringLiteral("insert into dar (progressivo, riga, art_codice, quantita) values (10, 1, 'ART1', "
                                    "100), (10, 2, 'ART2', 50), (11, 1, 'ART1', 30), (12, 3, :a, 7), (13, 1, 'a''b', "
                                    "1)"),
                     {articolo_strano});
        // The credit note 21 has an ART1 row and the latest date, so it would head the list if its
        // document type were not filtered out.
        esegui_ditta(QStringLiteral("insert into fat (progressivo, tipo_documento, data_registrazione, data_documento, "
                                    "numero_documento, serie_documento, frn_codice) values (20, 'fattura', "
                                    "'2024-06-01', '2024-06-01', 9, '', 'F2'), (21, 'nota credito', '2024-06-02', "
                                    "'2024-06-02', 3, '', 'F1')"));
        esegui_ditta(QStringLiteral("insert into far (progressivo, riga, art_codice, quantita) values (20, 1, 'ART1', "
                                    "20), (21, 1, 'ART1', 5)"));
    }
    // With the default action nothing is chosen, and the Esc sent by scegli closes the picker.
    vcl::form_ptr<TVISNCA> apri_scelta(
        const QString& articolo, const QString& fornitore,
        const std::function<void(TVISNCA*)>& utente = [](TVISNCA*) {})
    {
        return scegli<TVISNCA>(
            [&](TVISNCA& d) {
                d.art_codice = articolo;
                d.frn_codice = fornitore;
            },
            utente);
    }
    // The first row's quantity as the grid shows it, after elencate_per.
    QString quantita_mostrata;
    QStringList elencate_per(const QString& articolo, const QString& fornitore)
    {
        // Set before the picker is made, and with one decimal where the general quantity mask has
        // three: 20 must show as "20,0", while "20,000" would reveal the wrong mask.
        m->formati.maschera_quantita_griglia = QStringLiteral("#,##0.0");
        QStringList r;
        apri_scelta(articolo, fornitore, [this, &r](TVISNCA* d) {
            r = righe_di(d);
            // Read inside the loop while the grid is still shown. Row 0 is the first listed row
            // and column 7 the grid's quantity.
            quantita_mostrata = d->v_griglia->model()->index(0, 7).data().toString();
        });
        return r;
    }
    static QStringList righe_di(TVISNCA* d)
    {
        return elencate(d->query,
                        {"tipo_documento", "numero_documento", "serie_documento", "frn_codice", "frn_descrizione",
                         "progressivo", "riga"});
    }
};

TEST_F(DbDocumentoIngresso, TheArticlesDeliveryNoteAndInvoiceRowsNewestFirstOfTheSupplierWhenGiven)
{
    // Invoice 20 of 1 June comes before the two notes of 10 May, and of these 11, series B, before
    // 10, series A. Row 2 of document 10 is missing because it is for ART2.
    EXPECT_EQ(elencate_per(QStringLiteral("ART1"), QString()),
              (QStringList{"fattura|9||F2|Minuterie|20|1", "ddt|5|B|F2|Minuterie|11|1", "ddt|5|A|F1|Viteria|10|1"}))
        << "a credit note is no arrival";
    EXPECT_EQ(quantita_mostrata, QStringLiteral("20,0")) << "the quantity by the grids' mask";
    // Supplier F1 removes invoice 20 and note 11, both of F2, and leaves note 10.
    EXPECT_EQ(elencate_per(QStringLiteral("ART1"), QStringLiteral("F1")), QStringList{"ddt|5|A|F1|Viteria|10|1"});
    EXPECT_EQ(elencate_per(articolo_strano, QString()), QStringList{"ddt|8||F1|Viteria|12|3"});
    // Pasted into the statement, this text would make the condition true for other rows; as a
    // bound value it is just a code that no article has, so the list is empty.
    EXPECT_TRUE(elencate_per(QStringLiteral("x' or '1'='1"), QString()).isEmpty());
}

TEST_F(DbDocumentoIngresso, EnterOrADoubleClickHandsTheRowBackWithItsSupplierEscNothing)
{
    auto d = apri_scelta(QStringLiteral("ART1"), QString(), [](TVISNCA* f) {
        // From invoice 20, the first row, this moves to note 11. Its type "ddt" is handed back as
        // "ddt acq", and its supplier F2 fills frn_codice, which went in empty.
        f->query->Next();
        tasto(f->v_griglia, Qt::Key_Return);
    });
    EXPECT_EQ(d->documento_origine, QStringLiteral("ddt acq"));
    EXPECT_EQ(d->doc_progressivo_origine, 11);
    EXPECT_EQ(d->doc_riga_origine, 1);
    EXPECT_EQ(d->frn_codice, QStringLiteral("F2"));

    d = apri_scelta(QStringLiteral("ART1"), QString(), [](TVISNCA* f) {
        // The click goes to the viewport, where an item view gets its mouse events, at the centre
        // of the first row's first cell. That row is invoice 20, hence "fattura acq".
        QTest::mouseDClick(f->v_griglia->viewport(), Qt::LeftButton, {},
                           f->v_griglia->visualRect(f->v_griglia->model()->index(0, 0)).center());
        QApplication::processEvents();
    });
    EXPECT_EQ(d->documento_origine, QStringLiteral("fattura acq")) << "a double click";

    d = apri_scelta(QStringLiteral("ART1"), QStringLiteral("F1"));
    EXPECT_EQ(d->documento_origine, QString()) << "Esc";
    EXPECT_EQ(d->doc_progressivo_origine, 0);
}

// ---------------------------------------------------------------------------
// The open non-conformities

class DbNcaAperte : public DbSceltaNca {
protected:
    void SetUp() override
    {
        DbSceltaNca::SetUp();
        // This article has no second description, so its joined text must be plain "strano", with
        // no blank left at the end.
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1) values (:a, 'strano')"), {articolo_strano});
        // Of the six, 2 is closed and 3 names the supplier FX, which is not in frn. That leaves 1
        // and 6 for ART1, 4 for ART2 and 5 for the odd code, each open and with a known supplier.
        esegui_ditta(QStringLiteral("insert into nct (progressivo, data_registrazione, tnc_codice, art_codice, "
                                    "frn_codice, quantita_lotto, quantita_non_conforme, chiusa, documento_origine) "
                                    "values (1, '2024-05-01', 'D', 'ART1', 'F1', 100, 7, 'no', 'ddt acq'), (2, "
                                    "'2024-05-02', 'D', 'ART1', 'F1', 10, 1, 'si', ''), (3, '2024-05-03', 'D', "
                                    "'ART1', 'FX', 10, 2, 'no', ''), (4, '2024-05-04', 'D', 'ART2', 'F2', 50, 5, 'no', "
                                    "''), (5, '2024-05-05', 'D', :a, 'F1', 5, 3, 'no', ''), (6, '2024-05-06', 'D', "
                                    "'ART1', 'F2', 20, 4, 'no', '')"),
                     {articolo_strano});
    }
    vcl::form_ptr<TEVANCA> apri_scelta(
        const QString& articolo, const std::function<void(TEVANCA*)>& utente = [](TEVANCA*) {})
    {
        return scegli<TEVANCA>([&](TEVANCA& d) { d.art_codice = articolo; }, utente);
    }
    QStringList aperte_per(const QString& articolo)
    {
        QStringList r;
        apri_scelta(articolo, [&r](TEVANCA* d) {
            // Checked inside the loop, while the window is still shown in the state its opening
            // gave it.
            EXPECT_TRUE(d->windowState() & Qt::WindowMaximized);
            r = aperte(d);
        });
        return r;
    }
    static QStringList aperte(TEVANCA* d)
    {
        return elencate(d->query, {"progressivo", "frn_descrizione", "art_descrizione", "documento_origine"});
    }
};

TEST_F(DbNcaAperte, OnlyOpenOnesWithTheirSupplierAndArticleOfTheGivenArticle)
{
    // Number 6 of 6 May is listed before 1 of 1 May. The last piece is the origin document, empty
    // for 6.
    EXPECT_EQ(aperte_per(QStringLiteral("ART1")),
              (QStringList{"6|Minuterie Brescia|bullone M8|", "1|Viteria Lecco|bullone M8|ddt acq"}))
        << "not the closed one, nor the one of a supplier that no longer exists";
    EXPECT_EQ(aperte_per(articolo_strano), QStringList{"5|Viteria Lecco|strano|"});
    // The four are 1, 4, 5 and 6; without an article, 2 and 3 stay out just the same.
    EXPECT_EQ(aperte_per(QString()).size(), 4) << "no article: every open one";
}

TEST_F(DbNcaAperte, ConfermaHandsTheCurrentOneBackEscNone)
{
    auto d = apri_scelta(QStringLiteral("ART1"), [](TEVANCA* f) {
        // Moves from 6 to 1, so the values handed back are those of the chosen row: article ART1,
        // type D and quantity 7.
        f->query->Next();
        QTest::mouseClick(f->v_conferma, Qt::LeftButton);
        QApplication::processEvents();
    });
    EXPECT_EQ(d->progressivo, 1);
    EXPECT_EQ(d->art_codice, QStringLiteral("ART1"));
    EXPECT_EQ(d->tnc_codice, QStringLiteral("D"));
    EXPECT_DOUBLE_EQ(d->quantita_non_conforme, 7);

    // Without a Next the current row is the first one, number 6.
    d = apri_scelta(QStringLiteral("ART1"), [](TEVANCA* f) { tasto(f->v_griglia, Qt::Key_Return); });
    EXPECT_EQ(d->progressivo, 6) << "Enter";

    d = apri_scelta(QStringLiteral("ART1"));
    // A progressivo of 0 tells the caller that nothing was chosen.
    EXPECT_EQ(d->progressivo, 0) << "Esc";
}

// ---------------------------------------------------------------------------
// The actions of a type

TEST_F(DbSceltaNca, TheTypesActionsByCodeEnterChoosesEsciNone)
{
    // The odd code is now a type too, and A3 is its one action. D does not allow A3, so the two
    // lists cannot be mistaken for each other.
    esegui_ditta(QStringLiteral("insert into tnc (codice, descrizione) values (:t, 'strana')"), {articolo_strano});
    esegui_ditta(QStringLiteral("insert into tncac (tnc_codice, tac_codice) values (:t, 'A3')"), {articolo_strano});
    const auto apri_scelta = [this](const QString& tipo, const std::function<void(TEVATAC*)>& utente) {
        return scegli<TEVATAC>([&](TEVATAC& d) { d.tnc_codice = tipo; }, utente);
    };
    auto d = apri_scelta(QStringLiteral("D"), [](TEVATAC* f) {
        EXPECT_EQ(elencate(f->query, {"tac_codice", "descrizione"}),
                  (QStringList{"A1|reso al fornitore", "A2|rilavorazione"}));
        // Moves from A1 to A2, so the code handed back shows that the current row was taken and
        // not simply the first.
        f->query->Next();
        tasto(f->v_griglia, Qt::Key_Return);
    });
    EXPECT_EQ(d->tac_codice, QStringLiteral("A2"));

    d = apri_scelta(articolo_strano, [](TEVATAC* f) {
        EXPECT_EQ(elencate(f->query, {"tac_codice"}), QStringList{"A3"});
        // The button closes the picker itself, so scegli finds it hidden and sends no Esc; the
        // empty code checked below is the effect of the button alone.
        QTest::mouseClick(f->v_esci, Qt::LeftButton);
        QApplication::processEvents();
    });
    EXPECT_EQ(d->tac_codice, QString());
}

} // namespace
