#pragma once
// What the sales print's benches share: messages stop the bench with their
// text (nobody would answer them), and the invoice print form of company T1
// in 2024, shown, its ranges on the whole year; `F` is the invoice print or
// a bench's own kind of it.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalHook.h"
#include "QVSTAVEN.h"
#include "raizeedit_vx.h"
#include "scelta_ditta_esercizio.h"

class messaggi_bench : public vcl::ModalInterceptor {
public:
    int message_box(const vcl::MessageRequest& r) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(r.text));
        std::exit(1);
    }
    bool modal_form(QWidget*, int&) override { return false; }
};

template <class F = TSTAFAIV> vcl::form_ptr<F> stampa_fatture_2024(TARC* modulo)
{
    static messaggi_bench messaggi;
    vcl::set_modal_interceptor(&messaggi);
    modulo->sessione.ditta_attiva = QStringLiteral("T1");
    modulo->esercizio.esercizio_attivo = QStringLiteral("2024");
    modulo->esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    modulo->esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
    modulo->formati.divisa_di_conto = QStringLiteral("EUR");
    imposta_variabili_ditta(modulo->arcdit, QStringLiteral("T1"), QStringLiteral("2024"), QDate(2024, 1, 1),
                            QDate(2024, 12, 31), QString(), QDate(), QDate(), 3, 3, modulo->sessione.utente_attivo);
    auto f = vcl::create_scoped_form<F>(nullptr);
    f->Show();
    QApplication::processEvents();
    f->v_dal_numero_documento->set_Value(0);
    f->v_al_numero_documento->set_Value(999999999);
    f->v_dalla_serie_documento->set_Text(QString());
    f->v_alla_serie_documento->set_Text(QStringLiteral("zzzz"));
    f->v_dalla_data_documento->set_Date(QDate(2024, 1, 1));
    f->v_alla_data_documento->set_Date(QDate(2024, 12, 31));
    return f;
}
