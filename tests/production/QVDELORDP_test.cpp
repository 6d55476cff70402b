// The deletion of a semi-finished row's sub-orders against the test
// server: which trees go with their rows and phases, which orders stay and
// why, the parent row's flag, a refused delete undoing the whole tree, and
// a listed order opened in GESORDP.
#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "QVDELORDP.h"
#include "SchermataDiProva.h"
#include "TField.h"
#include "TForm.h"
#include "TVirtualTable.h"
#include "tschermata_lanciabile.h"
#include "trzdbgrid_vx.h"

namespace {

// What the launcher makes for GESORDP.
class TGESORDPDELORDP : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TGESORDPDELORDP(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // The last test passes this same object name to the driver's handle_form to pick out the
        // window, so the two strings must stay equal.
        setObjectName(QStringLiteral("GESORDPDELORDP"));
    }
};

// Order 1 makes P; its row 1 (S, semi-finished) has the sub-orders of
// each case, numbered from 2. Every order has two rows and a phase.
class DbCancellaSottordini : public vx_test::DbSchermata {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the steps after it register a class and write to the
        // company database.
        DbSchermata::SetUp();
        registra_classe<TGESORDPDELORDP>(QStringLiteral("TGESORDP"));
        programma(QStringLiteral("GESORDP"), QStringLiteral("ordini di produzione"));
        // The two description fields of S show up joined in the expected lists, as "semilavorato
        // uno", so changing either one here breaks the texts in the case table.
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2) values ('P', 'padre', ''), "
                                    "('S', 'semilavorato', 'uno'), ('C', 'componente', '')"));
        ordine(1, 0, 0);
    }

    // An order with its rows 1 (S, semi-finished) and 2 (C) and one phase,
    // under (padre, riga) when padre is not 0.
    void ordine(int progressivo, int padre, int riga, const QString& situazione = QStringLiteral("inserito"),
                const QString& avanzamento_fasi = QStringLiteral("no"))
    {
        // With padre 0 the order is a top one: it makes P and has no origin document. With any
        // other padre it makes S and points back to the parent's progressivo and row. So ordine(3,
        // 2, 1) is order 3, document number 30, made for row 1 of order 2.
        esegui_ditta(QStringLiteral("insert into opt (progressivo, numero_documento, serie_documento, data_documento, "
                                    "art_codice, situazione, avanzamento_fasi, documento_origine, "
                                    "doc_progressivo_origine, doc_riga_origine) values (:p, :n, 'A', '2024-06-01', "
                                    ":a, :s, :f, :o, :pp, :r)"),
                     {progressivo, progressivo * 10, padre == 0 ? QStringLiteral("P") : QStringLiteral("S"), situazione,
                      avanzamento_fasi, padre == 0 ? QString() : QStringLiteral("ordine produzione"), padre, riga});
        // Row 1 is a semi-finished S in every order, so any order can in turn be the parent of
        // another one, which is how the deeper trees are built.
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, semilavorato) values (:p, 1, "
                                    "'S', 'si'), (:p, 2, 'C', 'no')"),
                     {progressivo});
        // The phase gets no situazione here; the case about a worked phase sets it afterwards with
        // an update.
        esegui_ditta(QStringLiteral("insert into opc (progressivo, sequenza) values (:p, '10')"), {progressivo});
    }

    // The window on order 1's row 1, as the request command shows it.
    vcl::form_ptr<TDELORDP> cancella()
    {
        // The tests read the tables as soon as this returns, so they count on the deletion being
        // over once the window has been shown. The order and row have to be set before that.
        auto f = vcl::create_scoped_form<TDELORDP>(nullptr);
        f->progressivo = 1;
        f->riga = 1;
        mostra(f.get());
        return f;
    }

    // Reads the window's list as "progressivo|art_descrizione|descrizione" for each line, then
    // puts the cursor back on the first one. A line that belongs to no order has its first two
    // parts empty.
    static QStringList elencati(TDELORDP* f)
    {
        QStringList r;
        for (f->lista->First(); !f->lista->Eof(); f->lista->Next())
            r << f->lista->FieldByName(QStringLiteral("progressivo"))->AsString() + u'|' +
                    f->lista->FieldByName(QStringLiteral("art_descrizione"))->AsString() + u'|' +
                    f->lista->FieldByName(QStringLiteral("descrizione"))->AsString();
        f->lista->First();
        return r;
    }

    // Each order left, with its rows and phases counted.
    QStringList ordini_rimasti()
    {
        // An order that was kept whole reads "2|2|1": order 2, two rows, one phase. A kept order
        // that had lost its rows would read "2|0|1" and fail the comparison.
        return righe(QStringLiteral("select opt.progressivo, (select count(*) from opr where opr.progressivo = "
                                    "opt.progressivo), (select count(*) from opc where opc.progressivo = "
                                    "opt.progressivo) from opt order by opt.progressivo"));
    }
    // The flag on the parent row: the cases expect "no" once no sub-order of the row is left, and
    // "si" as long as one stays.
    QString semilavorato()
    {
        return valore_ditta(QStringLiteral("select semilavorato from opr where progressivo = 1 and riga = 1"));
    }
};

TEST_F(DbCancellaSottordini, WhatGoesWhatStaysAndWhy)
{
    const QString tutti = QStringLiteral("||cancellati tutti gli ordini di produzione");
    // Each case holds a function that builds its tree rather than the data itself, because the
    // tree can only be written after the loop has cleared the previous one.
    const struct {
        const char* nome;
        std::function<void()> albero;
        QStringList elencati;
        QStringList rimasti;
        const char* semilavorato;
    } casi[] = {
        {"a tree of two levels, untouched",
         [this] {
             // A chain: order 2 hangs from order 1 and order 3 from order 2, so deleting has to go
             // down past the direct sub-orders.
             ordine(2, 1, 1);
             ordine(3, 2, 1);
         },
         {tutti},
         {QStringLiteral("1|2|1")},
         "no"},
        {"every sub-order of the row: a pending request keeps the first only",
         [this] {
             ordine(2, 1, 1);
             ordine(3, 1, 1);
             esegui_ditta(QStringLiteral("insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, "
                                         "situazione) values (1, 'ordini produzione', 2, 1, '')"));
             // Processed requests and other kinds do not hold an order.
             esegui_ditta(QStringLiteral("insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, "
                                         "situazione) values (2, 'ordini produzione', 3, 1, 'evaso'), (3, 'manuale', "
                                         "3, 1, '')"));
         },
         {QStringLiteral("2|semilavorato uno|emesso rda per ordine a fornitore")},
         {QStringLiteral("1|2|1"), QStringLiteral("2|2|1")},
         "si"},
        {"already worked",
         [this] { ordine(2, 1, 1, QStringLiteral("evaso parziale")); },
         {QStringLiteral("2|semilavorato uno|ordine già elaborato")},
         {QStringLiteral("1|2|1"), QStringLiteral("2|2|1")},
         "si"},
        {"an open supplier-order row",
         [this] {
             // The supplier-order row points to row 2 of order 2, its component, so a link from
             // any row and not just the first is enough to hold the order.
             ordine(2, 1, 1);
             esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga, "
                                         "situazione) values (1, 1, 'produzione', 2, 2, 'inserito')"));
         },
         {QStringLiteral("2|semilavorato uno|emesso ordine a fornitore")},
         {QStringLiteral("1|2|1"), QStringLiteral("2|2|1")},
         "si"},
        {"a fulfilled supplier-order row does not hold it",
         [this] {
             ordine(2, 1, 1);
             esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga, "
                                         "situazione) values (1, 1, 'produzione', 2, 2, 'evaso')"));
         },
         {tutti},
         {QStringLiteral("1|2|1")},
         "no"},
        {"a worked phase with phase progress",
         [this] {
             // Both conditions are set up here: the order has phase progress on, and its phase is
             // then marked as completed.
             ordine(2, 1, 1, QStringLiteral("inserito"), QStringLiteral("si"));
             esegui_ditta(QStringLiteral("update opc set situazione = 'completata' where progressivo = 2"));
         },
         {QStringLiteral("2|semilavorato uno|ordine con fasi già lavorate")},
         {QStringLiteral("1|2|1"), QStringLiteral("2|2|1")},
         "si"},
        {"a kept grandchild keeps its parent sub-order whole",
         [this] {
             // Only order 3 has a reason of its own and is listed, yet order 2 above it must also
             // stay, with both rows and its phase.
             ordine(2, 1, 1);
             ordine(3, 2, 1, QStringLiteral("evaso"));
         },
         {QStringLiteral("3|semilavorato uno|ordine già elaborato")},
         {QStringLiteral("1|2|1"), QStringLiteral("2|2|1"), QStringLiteral("3|2|1")},
         "si"},
    };
    // All cases share one database, so each pass removes everything but order 1 and sets its row's
    // flag back to "si", which an earlier case may have turned to "no".
    for (const auto& c : casi) {
        esegui_ditta(QStringLiteral("delete from opt where progressivo > 1"));
        esegui_ditta(QStringLiteral("delete from opr where progressivo > 1"));
        esegui_ditta(QStringLiteral("delete from opc where progressivo > 1"));
        esegui_ditta(QStringLiteral("delete from rda"));
        esegui_ditta(QStringLiteral("delete from oar"));
        esegui_ditta(QStringLiteral("update opr set semilavorato = 'si' where progressivo = 1 and riga = 1"));
        // The tree must be in place before cancella, since showing the window is what deletes it.
        c.albero();
        auto f = cancella();
        EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
        // The case name is added to the message because all cases fail from the same lines.
        EXPECT_EQ(elencati(f.get()), c.elencati) << c.nome;
        EXPECT_EQ(ordini_rimasti(), c.rimasti) << c.nome;
        EXPECT_EQ(semilavorato(), QLatin1String(c.semilavorato)) << c.nome;
    }
}

TEST_F(DbCancellaSottordini, ARefusedDeleteLeavesTheTreeWholeAndIsShown)
{
    ordine(2, 1, 1);
    ordine(3, 2, 1);
    // The trigger refuses just row 2 of order 3, at the bottom of the tree. Whatever was deleted
    // before that point must come back, so the test expects all three orders with their full
    // counts.
    admin().exec(QStringLiteral("create trigger %1.opr_rifiuta before delete on %1.opr for each row "
                                "begin if old.progressivo = 3 and old.riga = 2 then signal sqlstate '45000' set "
                                "message_text = 'riga bloccata'; end if; end")
                     .arg(names().ditta));
    // The answers are set before the window is shown because both messages come up while cancella
    // is still running.
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata"));
    driver->answer_message(vcl::mrOk, QStringLiteral("riga bloccata"));
    auto f = cancella();
    EXPECT_EQ(ordini_rimasti(), (QStringList{"1|2|1", "2|2|1", "3|2|1"}));
    EXPECT_EQ(semilavorato(), QStringLiteral("si"));
    EXPECT_TRUE(elencati(f.get()).isEmpty()) << "nothing claimed deleted";
}

TEST_F(DbCancellaSottordini, EnterOrADoubleClickOpensTheListedOrder)
{
    // Two fulfilled orders are both kept, which gives the list two lines to tell apart: order 2
    // first, then order 3.
    ordine(2, 1, 1, QStringLiteral("evaso"));
    ordine(3, 1, 1, QStringLiteral("evaso"));
    QVariantList aperti;
    // Notes the codice each opened window was given, in the order of opening, so the final check
    // covers both which order was opened and when.
    const auto registra = [&aperti](QWidget* w) {
        aperti << dynamic_cast<TGESORDPDELORDP*>(w)->codice;
        return 1;
    };
    auto f = cancella();
    driver->handle_form(QStringLiteral("GESORDPDELORDP"), registra);
    // Moves from order 2 to order 3, so that Return has to open the current line and not simply
    // the first.
    f->lista->Next();
    QTest::keyClick(f->v_griglia, Qt::Key_Return);
    driver->handle_form(QStringLiteral("GESORDPDELORDP"), registra);
    // The click lands on the first line while order 3 is still the current one, so it must open
    // the order under the mouse, order 2. The rectangle from visualRect is in viewport
    // coordinates, hence the event goes to the viewport.
    QTest::mouseDClick(f->v_griglia->viewport(), Qt::LeftButton, {},
                       f->v_griglia->visualRect(f->v_griglia->model()->index(0, 0)).center());
    // Lets events still in the queue be handled before the opened orders are compared.
    QApplication::processEvents();
    EXPECT_EQ(aperti, (QVariantList{3, 2}));
}

} // namespace

#include "QVDELORDP_test.moc"
