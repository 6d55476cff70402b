#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "ProgrammiDiProva.h"
#include "TDataSource.h"
#include "TDBGridColumns.h"
#include "TColumn.h"
#include "TRzDBGrid.h"
#include "TVirtualTable.h"
#include "XlsxReader.h"
#include "query_vx.h"

using vcl::XlsxReader;

namespace {

const QDateTime mezzanotte(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Splits a ";"-separated text with quoted values (doubled quotes inside)
// into its lines of values.
QList<QStringList> leggi_csv(const QString& testo)
{
    // A small state machine: inside quotes, separators and line breaks are plain text. A value
    // moves to the line at a semicolon or CRLF, and a line moves to the result at CRLF, so text
    // after the last CRLF is not returned.
    QList<QStringList> righe;
    QStringList riga;
    QString valore;
    bool tra_virgolette = false;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (tra_virgolette) {
            // Two quotes in a row stand for one, and the extra step skips the second: "a""b" is
            // read as a"b. This test must come before the one for the closing quote, or the value
            // would end early.
            if (c == u'"' && i + 1 < testo.size() && testo[i + 1] == u'"')
                valore += u'"', ++i;
            else if (c == u'"')
                tra_virgolette = false;
            else
                valore += c;
        } else if (c == u'"') {
            tra_virgolette = true;
        } else if (c == u';') {
            riga << valore, valore.clear();
        } else if (c == u'\r' && i + 1 < testo.size() && testo[i + 1] == u'\n') {
            // Just the CR and LF pair ends a line; a lone one of either falls through to the last
            // branch and stays in the value.
            riga << valore, valore.clear(), ++i;
            righe << riga, riga.clear();
        } else {
            valore += c;
        }
    }
    return righe;
}

class DbEsportazione : public vx_test::DbModuloSessione {
protected:
    TARC* m = nullptr;
    vx_test::TempFolder* t = nullptr;
    std::unique_ptr<TMyQuery_vx> ordini;

    void SetUp() override
    {
        DbModuloSessione::SetUp();
        m = prova->modulo.get();
        t = &prova->cartella;
        t->map_drive(u'X', QStringLiteral("x"));
        t->make_dir(QStringLiteral("x/esportazioni"));
        m->cartelle.cartella_esportazioni = QStringLiteral("x:\\esportazioni\\");
        m->programma.nome_programma = QStringLiteral("gestione");
        m->sessione.utente_attivo = QStringLiteral("U");
        // A fixed day makes the generated names predictable: ordini for user U becomes
        // ordini_U_20240305.xlsx.
        m->data_odierna = [] { return QDate(2024, 3, 5); };
        m->arc->ExecSQL(QStringLiteral(
            "create table ord_prova (id int primary key, codice varchar(20), quantita smallint, prezzo double, "
            "consegna date, registrato datetime, note text, grande bigint)"));
        // Built after the table exists and left for the tests to open, once their rows are in.
        ordini = db::query(m->arc, QStringLiteral("select * from ord_prova order by id"));
    }

    void righe_di_prova()
    {
        // The second row covers the negative number and a null in each type of column that follows
        // the price.
        m->arc->ExecSQL(QStringLiteral("insert into ord_prova values "
                                       "(1, 'A-01', 3, 12.5, '2024-03-01', '2024-03-01 08:30:15', 'prima', 7), "
                                       "(2, 'B-02', -2, 0.25, null, null, null, null)"));
    }

    // The next save dialog chooses `nome` in the export folder.
    void salva_come(vx_test::DialogDriver& driver, const QString& nome)
    {
        driver.handle_form(QStringLiteral("SaveDialog"), [this, nome](QWidget* w) {
            // Accepting with a bare name is allowed; the csv export then adds the extension, as
            // the test with scelto shows.
            qobject_cast<QFileDialog*>(w)->selectFile(esportato(nome));
            return int(vcl::mrOk);
        });
    }

    QString esportato(const QString& nome) const { return t->path(QStringLiteral("x/esportazioni/") + nome); }
    QStringList esportati() const { return QDir(t->path(QStringLiteral("x/esportazioni"))).entryList(QDir::Files); }
};

} // namespace

TEST_F(DbEsportazione, ADirectExportIsNamedByUserAndDayAndKeepsTextNumbersAndDates)
{
    righe_di_prova();
    vx_test::ApritoreFinto apritore(*t);
    ordini->Open();
    // The cursor is put on the last row to show that the export starts from the first row anyway.
    ordini->Last();
    m->esporta_excel(ordini.get(), QStringLiteral("ordini"), true, true);

    EXPECT_EQ(apritore.aperto(), esportato(QStringLiteral("ordini_U_20240305.xlsx")) + QStringLiteral("\nfine\n"));
    const XlsxReader r(esportato(QStringLiteral("ordini_U_20240305.xlsx")));
    EXPECT_EQ(r.sheet_names(), (QStringList{QStringLiteral("gestione"), QStringLiteral("Sheet2")}));
    EXPECT_EQ(r.row(0, 0),
              (QVariantList{QStringLiteral("id"), QStringLiteral("codice"), QStringLiteral("quantita"),
                            QStringLiteral("prezzo"), QStringLiteral("consegna"), QStringLiteral("registrato"),
                            QStringLiteral("note"), QStringLiteral("grande")}));
    // Whole numbers and decimals come back as numeric cells and dates as date-times at midnight,
    // but the bigint 7 comes back as the text "7".
    EXPECT_EQ(
        r.row(0, 1),
        (QVariantList{1.0, QStringLiteral("A-01"), 3.0, 12.5, mezzanotte(QDate(2024, 3, 1)),
                      QDateTime(QDate(2024, 3, 1), QTime(8, 30, 15)), QStringLiteral("prima"), QStringLiteral("7")}));
    // Empty values leave their cells empty.
    EXPECT_EQ(r.row(0, 2),
              (QVariantList{2.0, QStringLiteral("B-02"), -2.0, 0.25, QVariant(), QVariant(), QVariant(), QVariant()}));
    EXPECT_EQ(r.row_count(0), 3);
    EXPECT_FALSE(m->sor_xls->Active());
}

TEST_F(DbEsportazione, TheSaveDialogStartsInTheExportFolderAndACancelWritesAndOpensNothing)
{
    righe_di_prova();
    vx_test::ApritoreFinto apritore(*t);
    ordini->Open();
    vx_test::DialogDriver driver;
    QString cartella, proposto;
    QStringList filtri;
    // Notes what the dialog offered before cancelling it. A handler serves one dialog, so it is
    // registered again ahead of each export below.
    const auto annulla = [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        cartella = d->directory().absolutePath();
        filtri = d->nameFilters();
        proposto = QFileInfo(d->selectedFiles().value(0)).fileName();
        return int(vcl::mrCancel);
    };
    driver.handle_form(QStringLiteral("SaveDialog"), annulla);
    m->esporta_excel(ordini.get(), QStringLiteral("ordini"), true, false);
    EXPECT_EQ(cartella, t->path(QStringLiteral("x/esportazioni")));
    EXPECT_EQ(filtri, QStringList{QStringLiteral("file Excel (*.xlsx)")});
    EXPECT_EQ(proposto, QStringLiteral("ordini.xlsx"));
    // A direct export without a name asks too.
    driver.handle_form(QStringLiteral("SaveDialog"), annulla);
    m->esporta_excel(ordini.get(), QString(), true, true);
    driver.handle_form(QStringLiteral("SaveDialog"), annulla);
    m->esporta_csv(ordini.get(), QStringLiteral("ordini"));
    EXPECT_EQ(filtri, QStringList{QStringLiteral("file Excel (*.csv)")});
    // Three cancelled dialogs, two for Excel and one for csv, and the folder is still empty.
    EXPECT_TRUE(esportati().isEmpty());

    // The next open is the only one the opener saw.
    salva_come(driver, QStringLiteral("scelto"));
    m->esporta_csv(ordini.get(), QStringLiteral("ordini"));
    // The opener's record holds this single path, which also proves that the cancelled exports
    // opened nothing.
    EXPECT_EQ(apritore.aperto(), esportato(QStringLiteral("scelto.csv")) + QStringLiteral("\nfine\n"));
    EXPECT_EQ(esportati(), QStringList{QStringLiteral("scelto.csv")});
}

TEST_F(DbEsportazione, NoRowsGiveTheHeaderAlone)
{
    ordini->Open();
    m->esporta_excel(ordini.get(), QStringLiteral("vuoto"), false, true);
    const XlsxReader r(esportato(QStringLiteral("vuoto_U_20240305.xlsx")));
    // The one row is the header, written from the eight field names even though there is no
    // record.
    EXPECT_EQ(r.row_count(0), 1);
    EXPECT_EQ(r.column_count(0), 8);

    vx_test::ApritoreFinto apritore(*t);
    vx_test::DialogDriver driver;
    salva_come(driver, QStringLiteral("vuoto.csv"));
    m->esporta_csv(ordini.get(), QStringLiteral("vuoto"));
    apritore.aperto();
    EXPECT_EQ(vx_test::file_bytes(esportato(QStringLiteral("vuoto.csv"))),
              QByteArray("id;codice;quantita;prezzo;consegna;registrato;note;grande\r\n"));
}

TEST_F(DbEsportazione, AValueWithSeparatorsQuotesAndLineBreaksStaysOneCsvValue)
{
    // Bound parameters carry the quotes and line breaks into the table unchanged. The note holds
    // both a CRLF and a lone LF, so splitting the file at line breaks alone would give too many
    // lines.
    m->arc->ExecSQL(QStringLiteral("insert into ord_prova (id, codice, note) values (1, :c, :n), (2, 'B', 'semplice')"),
                    {QStringLiteral("A;1"), QStringLiteral("riga uno\r\nriga \"due\"\nfine; davvero")});
    ordini->Open();
    vx_test::ApritoreFinto apritore(*t);
    vx_test::DialogDriver driver;
    salva_come(driver, QStringLiteral("note.csv"));
    m->esporta_csv(ordini.get(), QStringLiteral("note"));
    apritore.aperto();

    const QByteArray testo = vx_test::file_bytes(esportato(QStringLiteral("note.csv")));
    const QList<QStringList> righe = leggi_csv(QString::fromLatin1(testo));
    // The header and two records. This must stop the test on failure, because the next lines index
    // into the list.
    ASSERT_EQ(righe.size(), 3);
    EXPECT_EQ(righe[1].value(1), QStringLiteral("A;1"));
    EXPECT_EQ(righe[1].value(6), QStringLiteral("riga uno\r\nriga \"due\"\nfine; davvero"));
    for (const QStringList& riga : righe)
        EXPECT_EQ(riga.size(), 8);
    // Values without separators are written as before.
    EXPECT_TRUE(testo.endsWith("\r\n2;B;;;;;semplice;\r\n")) << testo.toStdString();
}

TEST_F(DbEsportazione, ATargetThatCannotBeWrittenShowsTheWriteError)
{
    righe_di_prova();
    ordini->Open();
    // This folder is never created, so the drive resolves but the file cannot be written.
    m->cartelle.cartella_esportazioni = QStringLiteral("x:\\manca\\");
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrOk,
                          QStringLiteral("errore nella scrittura del file Excel\r"
                                         "verificare che non sia aperto da un altro programma"));
    m->esporta_excel(ordini.get(), QStringLiteral("ordini"), false, true);
    // The workbook must be closed after a failed write too, not just after a good one.
    EXPECT_FALSE(m->sor_xls->Active());

    // The expected text is a part of the message; here the folder name from the path is enough to
    // recognise it. The writing step is called directly, without the dialog that would normally
    // choose the file.
    driver.answer_message(vcl::mrOk, QStringLiteral("manca"));
    m->scrivi_esportazione(ordini.get(), QStringLiteral("txt"), QStringLiteral("x:\\manca\\ordini.csv"));
}

TEST_F(DbEsportazione, WithAGridOnlyTheShownFieldsAreExported)
{
    righe_di_prova();
    ordini->Open();
    TDataSource sorgente;
    sorgente.set_DataSet(ordini.get());
    vcl::TRzDBGrid griglia;
    griglia.set_DataSource(&sorgente);
    vcl::TDBGridColumns* colonne = griglia.Columns();
    // The columns come from the open query, one for each field. Hiding the others leaves codice
    // and prezzo, which keep their order in the export.
    for (int i = 0; i < colonne->Count(); ++i) {
        const QString nome = colonne->Items(i)->FieldName();
        colonne->Items(i)->set_Visible(nome == QStringLiteral("codice") || nome == QStringLiteral("prezzo"));
    }
    m->esporta_excel(ordini.get(), QStringLiteral("griglia"), false, true, &griglia);
    const XlsxReader r(esportato(QStringLiteral("griglia_U_20240305.xlsx")));
    EXPECT_EQ(r.row(0, 0), (QVariantList{QStringLiteral("codice"), QStringLiteral("prezzo")}));
    // Sheet row 0 is the header, so row 2 is the second record.
    EXPECT_EQ(r.row(0, 2), (QVariantList{QStringLiteral("B-02"), 0.25}));
}
