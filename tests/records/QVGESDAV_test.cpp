// The linked-files screen of a document opened on a document row: the
// header it shows, the article's linked archives it offers, the rows typed
// into it, kind by kind, on the company database of the test server.
#include "QVGESDAV.h"

#include <QApplication>
#include <QDate>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "TRzDBCheckBox.h"
#include "query_vx.h"
#include "schermate_gesarc.h"
#include "trzdbgrid_vx.h"

namespace {

// Builds one document of each kind used below: heads 10, 20 and 30 with their rows, and production
// order 40. The helpers write linked files, read them back and open the screen on a document.
class DbFileCollegati : public prova_gesarc::DbSchermataArchivio {
protected:
    void SetUp() override
    {
        // Has to come first: the statements below need the company database and the tables that
        // the base fixture provides.
        DbSchermataArchivio::SetUp();
        // The document tables of the kinds used here, as far as the screen reads them.
        for (const char* testata : {"pvt", "ovt", "dvt"})
            esegui_ditta(QStringLiteral("create table if not exists %1 (id int auto_increment primary key, progressivo "
                                        "int default 0, tdo_codice varchar(4) default '', data_documento date, "
                                        "numero_documento int default 0, serie_documento varchar(4) default '', "
                                        "cli_codice varchar(20) default '')")
                             .arg(QLatin1String(testata)));
        // The row tables give the article of a document row, found by progressivo and riga. A new
        // linked file takes its default description from there.
        for (const char* righe : {"pvr", "ovr", "dvr"})
            esegui_ditta(QStringLiteral("create table if not exists %1 (id int auto_increment primary key, progressivo "
                                        "int default 0, riga int default 0, art_codice varchar(50) default '')")
                             .arg(QLatin1String(righe)));
        for (const char* tipi : {"tdo", "top"})
            esegui_ditta(QStringLiteral("create table if not exists %1 (id int auto_increment primary key, codice "
                                        "varchar(4) default '', descrizione varchar(80) default '')")
                             .arg(QLatin1String(tipi)));
        // The table of production orders is only extended, not created. It holds its article
        // itself, so it has no row table here.
        for (const char* colonna :
             {"top_codice varchar(4) default ''", "data_documento date", "numero_documento int default 0",
              "serie_documento varchar(4) default ''", "ovr_progressivo int default 0"})
            esegui_ditta(QStringLiteral("alter table opt add column if not exists ") + QLatin1String(colonna));
        // The folder that is put before the file names of an article: dis1.pdf becomes
        // x:\archivi\dis1.pdf.
        imposta(QStringLiteral("dit"), {QStringLiteral("cartella_documenti_collegati")},
                {QStringLiteral("x:\\archivi")});

        // The name ends in two blanks on purpose. The header must show it trimmed, with a single
        // blank before the town.
        esegui_ditta(
            QStringLiteral("insert into cli (codice, descrizione1, citta) values ('C1', 'Rossi srl  ', 'Roma')"));
        esegui_ditta(QStringLiteral("insert into tdo (codice, descrizione) values ('OC', 'ordine cliente'), "
                                    "('PR', 'preventivo'), ('DF', 'ddt fornitore')"));
        // Production orders take their description from this table and not from tdo.
        esegui_ditta(QStringLiteral("insert into top (codice, descrizione) values ('OP', 'produzione interna')"));
        testata(QStringLiteral("ovt"), 10, QStringLiteral("OC"));
        testata(QStringLiteral("pvt"), 20, QStringLiteral("PR"));
        testata(QStringLiteral("dvt"), 30, QStringLiteral("DF"));
        // This order is written without a customer. Its tie to one is ovr_progressivo 10, the
        // customer order whose head carries C1, and the header is expected to show that customer.
        esegui_ditta(QStringLiteral("insert into opt (progressivo, art_codice, top_codice, data_documento, "
                                    "numero_documento, serie_documento, ovr_progressivo) values (40, 'ART5', 'OP', "
                                    "'2024-03-01', 9, 'P', 10)"));
        riga_documento(QStringLiteral("ovr"), 10, 1, QStringLiteral("ART1"));
        riga_documento(QStringLiteral("pvr"), 20, 2, QStringLiteral("ART9"));
        riga_documento(QStringLiteral("dvr"), 30, 1, QStringLiteral("ART7"));
    }

    // Every head gets the same date, number 5, series A and customer C1. Only the table, the
    // progressive and the kind vary, so the tables need the same columns.
    void testata(const QString& tabella, int progressivo, const QString& tdo)
    {
        esegui_ditta(QStringLiteral("insert into %1 (progressivo, tdo_codice, data_documento, numero_documento, "
                                    "serie_documento, cli_codice) values (:p, :t, '2024-02-01', 5, 'A', 'C1')")
                         .arg(tabella),
                     {progressivo, tdo});
    }
    void riga_documento(const QString& tabella, int progressivo, int riga, const QString& articolo)
    {
        esegui_ditta(QStringLiteral("insert into %1 (progressivo, riga, art_codice) values (:p, :r, :a)").arg(tabella),
                     {progressivo, riga, articolo});
    }
    // riga is the number of the linked file itself, while riga_origine is the document row it
    // belongs to. The two are independent: several files can hang on one row.
    void file_collegato(const QString& tabella, int progressivo, int riga, int origine, const QString& descrizione,
                        const QString& percorso)
    {
        esegui_ditta(QStringLiteral("insert into %1 (progressivo, riga, riga_origine, descrizione, pathname) values "
                                    "(:p, :r, :o, :d, :f)")
                         .arg(tabella),
                     {progressivo, riga, origine, descrizione, percorso});
    }
    // "riga|riga_origine|descrizione|pathname" of a document's linked files.
    QStringList file_di(const QString& tabella, int progressivo)
    {
        // The table name goes in through arg, since a name cannot be bound; the progressive is
        // bound below. Sorting by row makes the list comparable as a whole.
        auto q = db::query(m->arcdit,
                           QStringLiteral("select riga, riga_origine, descrizione, pathname from %1 "
                                          "where progressivo = :p order by riga")
                               .arg(tabella));
        q->Params(0)->set_Value(progressivo);
        q->Open();
        QStringList righe;
        // Each record becomes one text, so a file without a path ends in a bar, as in
        // "0|0|segnaposto|".
        for (q->First(); !q->Eof(); q->Next())
            righe << QStringList{q->Fields(0)->AsString(), q->Fields(1)->AsString(), q->Fields(2)->AsString(),
                                 q->Fields(3)->AsString()}
                         .join(u'|');
        return righe;
    }
    // The document, its row and the article are set before the screen is created, as a calling
    // screen would do, because the header and the questions depend on them during opening.
    TGESDAV* apri_file(const QString& tipo, int progressivo, int riga_origine, const QString& articolo = {})
    {
        return apri<TGESDAV>([&](TGESDAV* f) {
            f->tipo_documento = tipo;
            f->progressivo = progressivo;
            f->riga_origine = riga_origine;
            f->art_codice = articolo;
        });
    }
    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(w, k, mod);
        QApplication::processEvents();
    }
    // Closed as the user closes it.
    static void chiudi(TGESDAV* f)
    {
        f->Close();
        QApplication::processEvents();
    }
    static QString domanda(const char* ordinale, const QString& descrizione)
    {
        // The question holds a carriage return between the sentence and the description, so the
        // expected text must hold one too.
        return QStringLiteral("inserisci il ") + QLatin1String(ordinale) +
            QStringLiteral(" archivio collegato dell'articolo\r") + descrizione;
    }
};

TEST_F(DbFileCollegati, OnlyTheArchivesNotLinkedAreOfferedAndNoAsksAgainNextTime)
{
    // The column names are not uniform: "collega" for the descriptions 01 and 02, "collegato" for
    // 03 and 04. They have to match the table and must not be evened out.
    esegui_ditta(QStringLiteral("insert into art (codice, descrizione_archivio_collega_01, archivio_collegato_01, "
                                "descrizione_archivio_collega_02, archivio_collegato_02, "
                                "descrizione_archivio_collegato_03, archivio_collegato_03, "
                                "descrizione_archivio_collegato_04, archivio_collegato_04) values ('ART1', 'disegno', "
                                "'dis1.pdf', 'scheda', 'sch1.pdf', 'foto', 'foto1.jpg', 'manuale', 'man1.pdf')"));
    // The first archive is linked already, with its full path, so only the other three are left to
    // offer.
    file_collegato(QStringLiteral("ovd"), 10, 1, 1, QStringLiteral("disegno"), QStringLiteral("x:\\archivi\\dis1.pdf"));

    // The questions come while the screen is opening. The answers are therefore queued before
    // apri, in the order of the archives.
    driver->answer_message(vcl::mrNo, domanda("secondo", QStringLiteral("scheda")))
        .answer_message(vcl::mrNo, domanda("terzo", QStringLiteral("foto")))
        .answer_message(vcl::mrNo, domanda("quarto", QStringLiteral("manuale")));
    TGESDAV* f = apri_file(QStringLiteral("ordine"), 10, 1, QStringLiteral("ART1"));
    EXPECT_EQ(driver->messages().size(), 3) << "the first archive is linked already";
    EXPECT_EQ(file_di(QStringLiteral("ovd"), 10), QStringList{"1|1|disegno|x:\\archivi\\dis1.pdf"});
    EXPECT_EQ(f->v_tdo_descrizione->Text(), QStringLiteral("ordine cliente"));
    EXPECT_EQ(f->v_numero_documento->Text(), QStringLiteral("5"));
    EXPECT_EQ(f->v_cli_descrizione->Text(), QStringLiteral("Rossi srl Roma"));
    // Closed before the second opening, which has to read everything afresh.
    chiudi(f);

    // A No is not remembered: the same three questions return. The answers now differ, to show
    // that each archive is decided by itself.
    driver->answer_message(vcl::mrYes, domanda("secondo", QStringLiteral("scheda")))
        .answer_message(vcl::mrNo, domanda("terzo", QStringLiteral("foto")))
        .answer_message(vcl::mrYes, domanda("quarto", QStringLiteral("manuale")));
    TGESDAV* di_nuovo = apri_file(QStringLiteral("ordine"), 10, 1, QStringLiteral("ART1"));
    // The numbers go on from the last row without gaps. The fourth archive becomes row 3 because
    // the third was declined, and both new rows point to origin row 1.
    EXPECT_EQ(file_di(QStringLiteral("ovd"), 10),
              (QStringList{"1|1|disegno|x:\\archivi\\dis1.pdf", "2|1|scheda|x:\\archivi\\sch1.pdf",
                           "3|1|manuale|x:\\archivi\\man1.pdf"}));
    EXPECT_EQ(di_nuovo->query_codice->RecordCount(), 3) << "the grid shows what was added";
}

// For each kind: opens the screen without an article, adds a row from the grid and checks the
// defaults, the read-only fields, the table written and the row's number.
TEST_F(DbFileCollegati, ANewRowTakesItsOriginRowAndTheArticleOfThatRowKindByKind)
{
    struct Caso {
        const char* tipo;
        int progressivo;
        int riga_origine;
        const char* tabella;
        QString descrizione; // the default of a new row
        bool riporti_modificabili;
        QString intestazione; // the header's kind
        int riga;             // the number the new row gets
    };
    // The order counts. Both delivery-note kinds write to dvd for document 30, so the second finds
    // one row there and gets number 2. Their defaults differ as well: "ddt fornitori" proposes no
    // article. The production order takes ART5 from its head, whatever the origin row.
    const Caso casi[] = {
        {"preventivo cliente", 20, 2, "pvd", "articolo: ART9", true, "preventivo", 1},
        {"ddt fornitori", 30, 1, "dvd", "", false, "ddt fornitore", 1},
        {"ddt", 30, 1, "dvd", "articolo: ART7", false, "ddt fornitore", 2},
        {"ordine produzione", 40, 3, "opd", "articolo: ART5", false, "produzione interna", 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        TGESDAV* f = apri_file(QLatin1String(c.tipo), c.progressivo, c.riga_origine);
        EXPECT_EQ(f->v_tdo_descrizione->Text(), c.intestazione);
        EXPECT_EQ(f->v_cli_descrizione->Text(), QStringLiteral("Rossi srl Roma"));
        // Enter on the grid starts a new row and moves to its description.
        tasto(f->v_griglia, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), f->v_descrizione);
        EXPECT_EQ(f->v_descrizione->Text(), c.descrizione);
        EXPECT_EQ(f->v_riga_origine->Text(), QString::number(c.riga_origine));
        EXPECT_EQ(f->v_documento_derivato->ReadOnly(), !c.riporti_modificabili);
        EXPECT_EQ(f->v_documento_produzione->ReadOnly(), !c.riporti_modificabili);
        scrivi(f->v_descrizione, QStringLiteral("nota ") + QLatin1String(c.tipo));
        tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
        // With the first case this looks for "1|2|nota preventivo cliente|": row 1, origin row 2,
        // the text typed and no path.
        EXPECT_TRUE(file_di(QLatin1String(c.tabella), c.progressivo)
                        .contains(QStringLiteral("%1|%2|nota %3|").arg(c.riga).arg(c.riga_origine).arg(c.tipo)))
            << file_di(QLatin1String(c.tabella), c.progressivo).join(u',').toStdString();
        // Each screen is closed before the next one opens, so that the last case of the loop
        // starts like the first.
        chiudi(f);
    }
}

TEST_F(DbFileCollegati, RowZeroIsRefusedAndAMissingFileIsNotStored)
{
    // A row numbered 0, the only one in the grid, so the grid stands on it when the screen opens.
    file_collegato(QStringLiteral("pvd"), 20, 0, 0, QStringLiteral("segnaposto"), QString());
    TGESDAV* f = apri_file(QStringLiteral("preventivo"), 20, 2);
    ASSERT_EQ(f->query_codice->RecordCount(), 1);
    driver->answer_message(vcl::mrOk, QStringLiteral("valore non consentito"));
    // Tab would enter the fields of the current row. Row 0 is refused, and both the focus and the
    // active panel stay where they were.
    tasto(f->v_griglia, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));

    // Ins does not depend on the current row, so a new one can be started even from row 0.
    tasto(f->v_griglia, Qt::Key_Insert);
    ASSERT_EQ(QApplication::focusWidget(), f->v_descrizione);
    scrivi(f->v_pathname, QStringLiteral("x:\\archivi\\manca.pdf"));
    driver->answer_message(vcl::mrOk, QStringLiteral("il documento non esiste"));
    // The path is checked when the row is stored. The missing file stops the store and brings the
    // focus to the path, ready to be corrected.
    tasto(f->v_pathname, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_pathname);
    // Only the placeholder is left: the refused row was not written, not even without its path.
    EXPECT_EQ(file_di(QStringLiteral("pvd"), 20), QStringList{"0|0|segnaposto|"});
}

} // namespace
