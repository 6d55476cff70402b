// The sales print's first-print numbering: the number drawn from the kind's
// counter and written into the header in one transaction, so that the
// counter shows no gap and no double whoever prints at the same time.
#include "QVSTAVEN.h"

#include <QScopeGuard>

#include "DMARC.h"
#include "Exception.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TRzCheckBox.h"
#include "cursore_schermo.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "transazione.h"

bool TSTAVEN::da_numerare() const
{
    return query->FieldByName(QStringLiteral("numero_documento"))->AsFloat() == 0 &&
        query->FieldText(QStringLiteral("numerazione_fiscale")) == QLatin1String("si") &&
        v_aggiorna_numerazione->Checked() && v_tipo_stampa->Text() == QLatin1String("stampa") &&
        query->FieldText(QStringLiteral("fattura_pro_forma")) == QLatin1String("no");
}

std::function<void()> TSTAVEN::ripristino_testata()
{
    const TLockMode blocco = testata->LockMode();
    return [this, blocco] {
        testata->set_LockMode(blocco);
        // The transaction's end gives the standard cursor back; the run goes
        // on with the hourglass.
        cursore_schermo(Qt::WaitCursor);
    };
}

bool TSTAVEN::in_transazione_documento(const std::function<void()>& lavoro, const QString& testo)
{
    return esegui_in_transazione(
        [&] {
            try {
                lavoro();
            } catch (...) {
                if (testata->editing())
                    testata->Cancel();
                throw;
            }
        },
        testo);
}

void TSTAVEN::numera_documento()
{
    numero_documento_stampa = query->FieldByName(QStringLiteral("numero_documento"))->AsFloat();
    if (!da_numerare())
        return;
    // The number is committed: the records of the documents before it go
    // first, as they did when each row was sent alone.
    scrivi_record_in_attesa();
    const qint64 progressivo = query->FieldByName(QStringLiteral("progressivo"))->AsLargeInt();
    const QString serie = query->FieldText(QStringLiteral("serie_documento"));
    const QDate data = query->FieldByName(QStringLiteral("data_documento"))->AsDate();
    const auto ripristina = qScopeGuard(ripristino_testata());
    in_transazione_documento(
        [&] {
            // The header read locked before the draw: a second user printing the
            // same document waits here, then finds it numbered and draws nothing.
            testata->set_LockMode(lmPessimistic);
            testata->apri({{"progressivo", progressivo}});
            if (testata->IsEmpty())
                throw vcl::Exception(QStringLiteral("documento non trovato: ") + QString::number(progressivo));
            testata->Edit();
            if (testata->FieldByName(QStringLiteral("numero_documento"))->AsFloat() != 0) {
                testata->Cancel();
            } else {
                const int revisione = testata->FindField(QStringLiteral("revisione"))
                    ? testata->FieldByName(QStringLiteral("revisione"))->AsInteger()
                    : 0;
                progressivo_cnt = 0;
                esiste_numerazione_cnt = true;
                // Without the counter's warnings: no question waits while its row
                // is locked.
                while (esiste_numerazione_cnt) {
                    ARC->verifica_progressivo(ARC->arcdit, tipo_numerazione, serie, data, progressivo_cnt, true, false);
                    if (ARC->controlla_numerazione(tipo_esistenza, serie, QString(), data, progressivo_cnt,
                                                   int(progressivo), revisione))
                        progressivo_cnt = 0;
                    else
                        esiste_numerazione_cnt = false;
                }
                testata->FieldByName(QStringLiteral("numero_documento"))->set_AsFloat(progressivo_cnt);
                testata->Post();
                aggiorna_numero_documento_movimenti(progressivo_cnt);
            }
        },
        QStringLiteral("numerazione del documento non completata"));
    // The number the header holds once the transaction ended: a commit that
    // failed leaves none, and a document without a stored number is left out
    // of the run like one whose carrier may not carry it. `testata` stays on
    // the header, as the single document's later steps read it.
    testata->apri({{"progressivo", progressivo}});
    const double numero = testata->IsEmpty() ? 0 : testata->FieldByName(QStringLiteral("numero_documento"))->AsFloat();
    if (numero == 0) {
        prosegui_durc = false;
        return;
    }
    numero_documento_stampa = numero;
}
