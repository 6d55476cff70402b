// Times the last-prices window loading "tutti" (every family of its mode)
// for one article, in mode "vendite" for one customer and in mode
// "articoli", against the mariadb client running the window's own SELECT
// with its values written in; the sales mode's whole opening too.
//   vx_bench_ultimi_prezzi <client options file> <system database> <company database>
// The server comes from VX_TEST_DB_HOST/PORT/USER/PASSWORD; each SELECT is
// written to VX_BENCH_SQL_DIR/<mode>.sql for the script's EXPLAIN. Prints one
// line per step: "<step> rows=<n> vx_ms=<best of 5> client_ms=<best of 5> ratio=<vx/client>".
#include <QFile>

#include "FormKit.h"
#include "ModalHook.h"
#include "QVULTPRZ.h"
#include "TParams.h"
#include "lookup/bench_finestre.h"
#include "raizeedit_vx.h"
#include "scelta_ditta_esercizio.h"

using namespace bench_finestre;

namespace {

// A message box would wait for a user nobody is: the bench stops with its text.
class messaggi_bench : public vcl::ModalInterceptor {
public:
    int message_box(const vcl::MessageRequest& r) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(r.text));
        std::exit(1);
    }
    bool modal_form(QWidget*, int&) override { return false; }
};

const QString variabili_decimali = QStringLiteral("set @decimali_prezzo_ven = 3, @decimali_prezzo_acq = 3; ");

// The window's query with each parameter written as a literal (the bench's
// values hold no quote).
QString testo_con_valori(const TMyQuery_vx* q)
{
    QString testo = q->SQL().Text();
    for (int i = 0; i < q->ParamCount(); ++i) {
        const TParam* p = q->Params(i);
        const QVariant v = p->Value();
        const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
            v.typeId() == QMetaType::Int;
        testo.replace(u':' + p->Name(), numero ? v.toString() : u'\'' + v.toString() + u'\'');
    }
    return testo;
}

void scrivi_testo(const QString& nome, const QString& testo)
{
    QFile file(qEnvironmentVariable("VX_BENCH_SQL_DIR") + u'/' + nome + QStringLiteral(".sql"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::exit(1);
    file.write(testo.toUtf8());
}

vcl::form_ptr<TULTPRZ> apri(const char* modo, const char* cliente)
{
    auto f = vcl::create_scoped_form<TULTPRZ>(nullptr);
    f->tipo_modulo = QLatin1String(modo);
    f->cfg_codice = QLatin1String(cliente);
    f->art_codice = QStringLiteral("A00001");
    f->Show();
    QApplication::processEvents();
    return f;
}

// The list of every family loaded again, as the user's choice of "tutti"
// loads it.
void carica_tutti(const char* modo, const char* cliente, const QString& opzioni, const QString& ditta)
{
    const auto f = apri(modo, cliente);
    f->v_tipo_documento->set_ItemIndex(int(f->v_tipo_documento->Items().indexOf(QStringLiteral("tutti"))));
    int righe = 0;
    const double vx = best_ms([&] {
        f->carica_prezzi();
        righe = f->query->RecordCount();
    });
    const QString testo = testo_con_valori(f->query);
    scrivi_testo(QLatin1String(modo), testo);
    riga(modo, vx, client_ms(opzioni, ditta, variabili_decimali + testo), righe);
}

} // namespace

int main(int argc, char** argv)
{
    return esegui_bench(argc, argv, "vx_bench_ultimi_prezzi",
                        [](const QString& opzioni, const QString& ditta, TARC* modulo) {
                            static messaggi_bench messaggi;
                            vcl::set_modal_interceptor(&messaggi);
                            modulo->sessione.ditta_attiva = QStringLiteral("T1");
                            modulo->esercizio.esercizio_attivo = QStringLiteral("2024");
                            modulo->formati.divisa_di_conto = QStringLiteral("EUR");
                            modulo->formati.decimali_prezzo_ven = 3;
                            modulo->formati.decimali_prezzo_acq = 3;
                            imposta_variabili_ditta(modulo->arcdit, QStringLiteral("T1"), QStringLiteral("2024"),
                                                    QDate(2024, 1, 1), QDate(2024, 12, 31), QString(), QDate(), QDate(),
                                                    3, 3, modulo->sessione.utente_attivo);
                            inizializza_QVULTPRZ();

                            vcl::form_ptr<TULTPRZ> f;
                            int righe = 0;
                            const double apertura = best_ms([&] {
                                f.reset();
                                f = apri("vendite", "C00001");
                                righe = f->query->RecordCount();
                            });
                            riga("apertura_vendite", apertura,
                                 client_ms(opzioni, ditta, variabili_decimali + testo_con_valori(f->query)), righe);
                            f.reset();

                            carica_tutti("vendite", "C00001", opzioni, ditta);
                            carica_tutti("articoli", "", opzioni, ditta);
                            return 0;
                        });
}
