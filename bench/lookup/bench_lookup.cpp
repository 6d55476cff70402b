// Times the lookup window on a large article table against the mariadb
// client running the same SELECT: the window's opening (standard definition,
// "no filtro", positioned on a value) and one rerun after a typed "completo"
// filter. The client gets the window's own text with its values written in.
//   vx_bench_lookup <client options file> <system database> <company database>
// The server comes from VX_TEST_DB_HOST/PORT/USER/PASSWORD. Prints one line
// per step: "<step> vx_ms=<best of 5> client_ms=<best of 5> ratio=<vx/client>".
#include "FormKit.h"
#include "QVVISINH.h"
#include "TField.h"
#include "TParams.h"
#include "bench_finestre.h"
#include "raizeedit_vx.h"

using namespace bench_finestre;

namespace {

// The window's query with each parameter written as a literal (the bench's
// values hold no quote).
QString testo_con_valori(const TMyQuery_vx* q)
{
    QString testo = q->SQL().Text();
    for (int i = 0; i < q->ParamCount(); ++i) {
        const TParam* p = q->Params(i);
        const QVariant v = p->Value();
        const QString letterale = v.isNull() || !v.isValid() ? QStringLiteral("null")
            : v.typeId() == QMetaType::Double                ? v.toString()
                                                             : u'\'' + v.toString() + u'\'';
        testo.replace(u':' + p->Name(), letterale);
    }
    return testo;
}

} // namespace

int main(int argc, char** argv)
{
    return esegui_bench(argc, argv, "vx_bench_lookup", [](const QString& opzioni, const QString& ditta, TARC* modulo) {
        inizializza_QVVISINH();
        vcl::form_ptr<TVISINH> f;
        int righe = 0;
        const double apertura = apertura_ms(
            f, modulo, QStringLiteral("A050000"), [](TVISINH* w) { return w->query->RecordCount(); }, righe);
        if (f->query->FieldByName(QStringLiteral("codice"))->AsString() != QStringLiteral("A050000")) {
            std::fprintf(stderr, "the window is not positioned on the value\n");
            return 1;
        }
        riga("apertura", apertura, client_ms(opzioni, ditta, testo_con_valori(f->query)), righe);

        const double filtro = best_ms([&] {
            f->v_filtro->set_Text(QStringLiteral("5000"));
            f->imposta_tipo_filtro(QStringLiteral("completo"), false);
            QApplication::processEvents();
            righe = f->query->RecordCount();
        });
        riga("filtro_completo", filtro, client_ms(opzioni, ditta, testo_con_valori(f->query)), righe);
        return 0;
    });
}
