// Writes sales invoices on the bench company two ways, in one transaction
// each: the import of DOCVEN.TXT by the sales document generator (which also
// checks every record, prices and totals every document), and a bare
// Connector/C loop sending the inserts the import's result comes down to
// (the header counter, the headers, the rows and one VAT summary row per
// document). Every document is an invoice FI of customer C<n> (round robin)
// with rows of 2 pieces of A1 .. A<rows> at 10,50.
//   vx_bench_docven file <folder> <documents> <rows> <customers>
//   vx_bench_docven docven|c|reset <company database> [<folder> | <documents> <rows> <customers>]
// The server comes from VX_BENCH_DB_HOST/PORT/USER/PASSWORD. The writing
// ways print "<way>=<seconds> documents=<n>"; reset removes every document.
#include <QDate>
#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mysql.h>
#include <string>

#include "DMARC.h"
#include "TApplication.h"
#include "TextFile.h"
#include "ZZCREA_DOCUMENTI_VENDITA.h"
#include "connessione_nuda.h"
#include "risposta_automatica.h"
#include "modulo_bench.h"

namespace {

// Two roads lead to the same invoices: scrivi_file writes them as text for importa to hand to the
// generator, and scrivi_nudo sends them as SQL. Both take the customer from here: with 200
// customers, documents 1 and 201 both go to C001, and clienti must be above zero because it is the
// divisor. The file has to exist before the import runs, and the two ways compare only when given
// the same counts. azzera empties the document tables between runs.
QString cliente(int d, int clienti)
{
    return QStringLiteral("C%1").arg((d - 1) % clienti + 1, 3, 10, QLatin1Char('0'));
}

void scrivi_file(const QString& cartella, int documenti, int righe, int clienti)
{
    vcl::TextFileWriter file(cartella + QStringLiteral("/DOCVEN.TXT"));
    for (int d = 1; d <= documenti; ++d) {
        // The same document that scrivi_nudo inserts: 03/06/2024 is its 2024-06-03, and the
        // reference R<d> carries the document's number. One T line opens the document, its R lines
        // follow, and a P line ends it.
        file.WriteLn(QStringLiteral("\"T\";\"FI\";\"\";\"\";\"\";\"\";\"03/06/2024\";\"0\";\"%1\";\"R%2\"")
                         .arg(cliente(d, clienti))
                         .arg(d));
        for (int r = 1; r <= righe; ++r)
            file.WriteLn(QStringLiteral("\"R\";\"A%1\";\"\";\"\";\"2\";\"10,50\"").arg(r));
        file.WriteLn(QStringLiteral("\"P\";"));
    }
}

void importa(const QString& database, const QString& cartella)
{
    modulo_bench banco(database);
    TARC* modulo = banco.modulo.get();
    // The slash is added because the folder is given without one; scrivi_file adds its own in the
    // same way.
    modulo->cartelle.cartella_documenti_ditta = cartella + u'/';
    modulo->formati.decimali_importo = 2;
    modulo->formati.decimali_prezzo_ven = 2;
    // The financial year has to take in the documents' date, 3 June 2024.
    modulo->esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    modulo->esercizio.data_fine_esercizio = QDate(2024, 12, 31);
    modulo->formati.divisa_di_conto = QStringLiteral("EUR");
    risposta_ok risposta;
    // The interceptor is a local object known only by its pointer, so it is taken off again before
    // this function returns.
    vcl::set_modal_interceptor(&risposta);
    QElapsedTimer tempo;
    tempo.start();
    // The constructor does the whole import: the result is read straight after it, and the clock
    // stops there.
    tdocven g(modulo->arcsor, modulo->arcdit, QStringLiteral("file"), false);
    std::printf("docven=%.3f documents=%d error=%d\n", tempo.nsecsElapsed() / 1e9, g.risultato().numero_documenti,
                int(g.risultato().errore));
    vcl::set_modal_interceptor(nullptr);
}

// ---------------------------------------------------------------------------
// The bare loop

std::string esegui(MYSQL* c, const std::string& sql)
{
    if (mysql_real_query(c, sql.data(), sql.size()) != 0) {
        std::fprintf(stderr, "%s\n%s\n", mysql_error(c), sql.c_str());
        std::exit(1);
    }
    std::string valore;
    do {
        if (MYSQL_RES* r = mysql_store_result(c)) {
            // Only the first column of the first row is kept, and a later result with rows
            // replaces an earlier one. For "CALL ...; SELECT @vx_o_valore" this returns the
            // SELECT's value. A NULL gives an empty string, which atol turns into 0.
            if (MYSQL_ROW row = mysql_fetch_row(r))
                valore = row[0] ? row[0] : "";
            mysql_free_result(r);
        }
    } while (mysql_next_result(c) == 0);
    return valore;
}

void scrivi_nudo(const QString& database, int documenti, int righe, int clienti)
{
    // The counter has its own connection, outside the transaction opened on the company database,
    // so numbers already drawn stay used even if the documents are never committed.
    MYSQL* arc = collega(QStringLiteral("arc"));
    MYSQL* ditta = collega(database);
    QElapsedTimer tempo;
    tempo.start();
    esegui(ditta, "START TRANSACTION");
    // Each row is 2 x 10.50 = 21. With 5 rows the taxable amount is 105.00, the VAT at 22% is
    // 23.10 and the total 128.10.
    const double importo_riga = 21, imponibile = importo_riga * righe, iva = imponibile * 22 / 100;
    for (int d = 1; d <= documenti; ++d) {
        const long progressivo = std::atol(
            esegui(arc,
                   "CALL `P_OTTIENI_VALORE_GENERATORE`('S_FVT_PROGRESSIVO', 'B1', @vx_o_valore); SELECT "
                   "@vx_o_valore")
                .c_str());
        const std::string codice = cliente(d, clienti).toStdString();
        // testo cuts its text at 2047 characters, and the statements built here stay well below
        // that. The number just drawn links this header to its rows and to its VAT summary.
        esegui(ditta,
               testo("insert into fvt (progressivo, tdo_codice, tipo_documento, cli_codice, data_documento, "
                     "numero_documento, serie_documento, riferimento, tlv_codice, listino_con_iva, "
                     "importo_totale_imponibile, importo_totale_iva, importo_totale) values (%ld, 'FI', "
                     "'fattura immediata', '%s', '2024-06-03', %d, '', 'R%d', 'L1', 'no', %.2f, %.2f, %.2f)",
                     progressivo, codice.c_str(), d, d, imponibile, iva, imponibile + iva));
        // Rows are numbered 2, 4, 6 and so on. Each carries 21 x 0.22 = 4.62 of VAT, so five of
        // them add up to the header's 23.10.
        for (int r = 1; r <= righe; ++r)
            esegui(ditta,
                   testo("insert into fvr (progressivo, riga, art_codice, descrizione1, quantita, "
                         "tum_quantita_base, prezzo, tum_codice, tiv_codice, importo, importo_euro, "
                         "importo_iva, importo_iva_euro, tipo_movimento, no_fattura, no_impegnato) values "
                         "(%ld, %d, 'A%d', 'articolo %d', 2, 2, 10.5, 'PZ', '22', %.2f, %.2f, %.2f, %.2f, "
                         "'normale', 'no', 'no')",
                         progressivo, 2 * r, r, r, importo_riga, importo_riga, importo_riga * 0.22,
                         importo_riga * 0.22));
        // One summary row is enough because all the rows share VAT code 22; it repeats the
        // header's taxable amount and VAT.
        esegui(ditta,
               testo("insert into fvi (progressivo, tiv_codice, tipo_movimento, importo, "
                     "importo_imponibile_trasporto, importo_imponibile, importo_iva) values (%ld, '22', "
                     "'normale', %.2f, %.2f, %.2f, %.2f)",
                     progressivo, imponibile, imponibile, imponibile, iva));
    }
    // The commit falls inside the measured time; opening the two connections doesn't.
    esegui(ditta, "COMMIT");
    std::printf("c=%.3f documents=%d\n", tempo.nsecsElapsed() / 1e9, documenti);
    mysql_close(ditta);
    mysql_close(arc);
}

// Only the documents go. The counter isn't turned back, so a later bare run gets higher
// progressivo values.
void azzera(const QString& database)
{
    MYSQL* ditta = collega(database);
    for (const char* tabella : {"fvt", "fvr", "fvi", "fvp"})
        esegui(ditta, std::string("delete from ") + tabella);
    mysql_close(ditta);
}

} // namespace

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: vx_bench_docven file|docven|c|reset <folder or database> [...]\n");
        return 2;
    }
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString nome = QString::fromLocal8Bit(argv[2]);
    // Takes the argument at position i, or the given default when the command line is shorter:
    // without counts, 1000 documents of 5 rows over 200 customers.
    const auto numero = [&](int i, int altrimenti) { return argc > i ? std::atoi(argv[i]) : altrimenti; };
    if (modo == QLatin1String("file"))
        scrivi_file(nome, numero(3, 1000), numero(4, 5), numero(5, 200));
    else if (modo == QLatin1String("docven"))
        importa(nome, QString::fromLocal8Bit(argc > 3 ? argv[3] : "."));
    else if (modo == QLatin1String("c"))
        scrivi_nudo(nome, numero(3, 1000), numero(4, 5), numero(5, 200));
    else if (modo == QLatin1String("reset"))
        azzera(nome);
    else
        return 2;
    return 0;
}
