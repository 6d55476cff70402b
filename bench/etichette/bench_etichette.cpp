// Times a confirmation of ETIART in the automatic mode filling the user's
// label table (three labels a line, price list, promotions and the cost
// code on), against a bare Connector/C loop running the same article SELECT
// per article, with its values written in, and one INSERT per line.
//   vx_bench_etichette <client options file> <system database> <company database>
// The server comes from VX_TEST_DB_* (the program) and VX_BENCH_DB_* (the
// bare loop); the work database is arc_ordinamento.
// Prints "etiart rows=<lines> vx_ms=<best> bare_ms=<best> ratio=<vx/bare>".
#include <QElapsedTimer>

#include "FormKit.h"
#include "ModalHook.h"
#include "QVETIART.h"
#include "TRzCheckBox.h"
#include "connessione_nuda.h"
#include "lookup/bench_finestre.h"
#include "raizeedit_vx.h"
#include "query_vx.h"

using namespace bench_finestre;

namespace {

// A message box would wait for a user nobody is: the bench stops with its text.
class messaggi_etichette : public vcl::ModalInterceptor {
public:
    int message_box(const vcl::MessageRequest& r) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(r.text));
        std::exit(1);
    }
    bool modal_form(QWidget*, int&) override { return false; }
};

constexpr int prove_etichette = 3;

double migliore_ms(const std::function<void()>& passo)
{
    double migliore = 1e300;
    for (int i = 0; i < prove_etichette; ++i) {
        QElapsedTimer t;
        t.start();
        passo();
        migliore = std::min(migliore, double(t.nsecsElapsed()) / 1e6);
    }
    return migliore;
}

void esegui_nudo(MYSQL* c, const std::string& sql)
{
    if (mysql_real_query(c, sql.data(), sql.size()) != 0) {
        std::fprintf(stderr, "bare: %s\n", mysql_error(c));
        std::exit(1);
    }
}

// The article SELECT per article, its first row's code, description and
// price kept, and a line of three written by one INSERT.
void ciclo_nudo(MYSQL* ditta, MYSQL* lavoro)
{
    esegui_nudo(lavoro, "delete from etiart where utn_codice = 'MARIO'");
    esegui_nudo(ditta, "select codice from art order by codice");
    MYSQL_RES* articoli = mysql_store_result(ditta);
    QString testo_sql = testo_articolo_etiart();
    testo_sql.replace(QStringLiteral(":tlv_codice"), QStringLiteral("'L1'"))
        .replace(QStringLiteral(":data_inizio"), QStringLiteral("'2024-06-14'"))
        .replace(QStringLiteral(":data_fine"), QStringLiteral("'2024-06-14'"))
        .replace(QStringLiteral(":oggi"), QStringLiteral("'2024-06-14'"));
    const std::string modello = testo_sql.replace(QStringLiteral(":art_codice"), QStringLiteral("'%s'")).toStdString();
    std::string valori;
    int posizione = 0, linea = 0;
    while (MYSQL_ROW a = mysql_fetch_row(articoli)) {
        char sql[4096];
        std::snprintf(sql, sizeof sql, modello.c_str(), a[0]);
        esegui_nudo(ditta, sql);
        MYSQL_RES* r = mysql_store_result(ditta);
        MYSQL_ROW riga = mysql_fetch_row(r);
        valori += testo(", '%s', '%s', %s", riga[0], riga[1], riga[10] ? riga[10] : "null");
        mysql_free_result(r);
        if (++posizione == 3) {
            esegui_nudo(lavoro,
                        testo("insert into etiart (utn_codice, codice, codice_01, descrizione1_01, prezzo_01, "
                              "codice_02, descrizione1_02, prezzo_02, codice_03, descrizione1_03, prezzo_03) "
                              "values ('MARIO', %d%s)",
                              ++linea, valori.c_str()));
            valori.clear();
            posizione = 0;
        }
    }
    mysql_free_result(articoli);
}

} // namespace

int main(int argc, char** argv)
{
    return esegui_bench(argc, argv, "vx_bench_etichette", [](const QString&, const QString& ditta, TARC* modulo) {
        static messaggi_etichette messaggi;
        vcl::set_modal_interceptor(&messaggi);
        modulo->sessione.ditta_attiva = QStringLiteral("T1");
        modulo->formati.decimali_prezzo_ven = 2;
        modulo->formati.divisa_di_conto = QStringLiteral("EUR");
        modulo->data_ora_corrente = [] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30)); };
        collega(modulo->arcsor, QStringLiteral("arc_ordinamento"));
        auto f = vcl::create_scoped_form<TETIART>(nullptr);
        f->Show();
        QApplication::processEvents();
        f->v_selezione->set_ItemIndex(int(f->v_selezione->Items().indexOf(QStringLiteral("automatica"))));
        f->v_colonne->set_Value(3);
        f->colonne = 3;
        f->v_tlv_codice->set_Text(QStringLiteral("L1"));
        f->v_data_riferimento->set_Date(QDate(2024, 6, 14));
        f->v_promozioni->set_Checked(true);
        f->formato_display = QStringLiteral(",0.00;-,0.00;#");
        const double vx = migliore_ms([&] { f->riempi_etichette(); });
        int righe = 0;
        {
            auto conta = db::query(modulo->arcsor,
                                   QStringLiteral("select count(*) from etiart where utn_codice = 'MARIO'"));
            conta->Open();
            righe = conta->Fields(0)->AsInteger();
        }
        MYSQL* c_ditta = ::collega(ditta);
        MYSQL* c_lavoro = ::collega(QStringLiteral("arc_ordinamento"));
        const double nudo = migliore_ms([&] { ciclo_nudo(c_ditta, c_lavoro); });
        mysql_close(c_ditta);
        mysql_close(c_lavoro);
        std::printf("etiart rows=%d vx_ms=%.1f bare_ms=%.1f ratio=%.2f\n", righe, vx, nudo, vx / nudo);
        f.reset();
        return 0;
    });
}
