/*
 * Prepares a session in which each listed kind of sales print can be opened by its program code,
 * and undoes it after the test. SetUp fills the program table from the list of kinds, fixes the
 * year and today's date, and makes the document builder last, once the session is complete. apri()
 * then launches a print form and intervalli_2024() widens its ranges. The settings helpers change
 * the same running session, so they act on what is opened or printed after them.
 */
#include "stampa_vendite_di_prova.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "QVSTAVEN.h"
#include "inizializza_criteria.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"

namespace vx_test {

void DbStampaVendite::SetUp()
{
    DbElabora::SetUp();
    // The selection forms the buttons open.
    inizializza_criteria();
    inizializza_QVSTAVEN();
    int quanti = 0;
    const tipo_documento_vendita* tipi = tipi_documento_vendita(quanti);
    for (int i = 0; i < quanti; ++i)
        programma(QLatin1String(tipi[i].programma), QStringLiteral("stampa ") + QLatin1String(tipi[i].tipo));
    imposta_cartelle_stampa(*m, cartelle);
    m->esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    m->esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
    m->data_odierna = [] { return QDate(2024, 6, 15); };
    esegui_arc(QStringLiteral("insert into dit05 (codice) values ('T1')"));
    riapri();
    email_sessione(true);
    vendite = std::make_unique<DocumentiVendita>(admin(), names().ditta);
}

void DbStampaVendite::TearDown()
{
    // The builder was made on admin(), so it goes before the base fixture is torn down.
    vendite.reset();
    DbElabora::TearDown();
    finalizza_QVSTAVEN();
}

TSTAVEN* DbStampaVendite::apri(const QString& codice, const QVariant& parametro)
{
    EXPECT_TRUE(m->esegui_programma(codice, parametro, false));
    // Deletions still waiting from an earlier form are carried out now, so that lanciata() does
    // not meet a form about to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TSTAVEN* f = lanciata<TSTAVEN>();
    if (f) {
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    }
    return f;
}

void DbStampaVendite::intervalli_2024(TSTAVEN* f)
{
    f->v_dal_numero_documento->set_Value(0);
    f->v_al_numero_documento->set_Value(999999999);
    f->v_dalla_serie_documento->set_Text(QString());
    f->v_alla_serie_documento->set_Text(QStringLiteral("zzzz"));
    f->v_dalla_data_documento->set_Date(QDate(2024, 1, 1));
    f->v_alla_data_documento->set_Date(QDate(2024, 12, 31));
}

void DbStampaVendite::impostazione_foglio(const QString& foglio, const QString& colonna, const QString& valore)
{
    // Only the value is bound. The sheet and column names go into the SQL as they stand, so they
    // must be plain names written by the test.
    esegui_arc(QStringLiteral("update ") + foglio + QStringLiteral(" set ") + colonna +
                   QStringLiteral(" = :valore where codice = 'T1'"),
               {valore});
    riapri();
}

void DbStampaVendite::email_sessione(bool configurata)
{
    m->messaggi.impostazione_email = configurata ? QStringLiteral("smtp") : QStringLiteral("  ");
    m->messaggi.email_mittente_sessione = configurata ? QStringLiteral("vendite@ditta.it") : QString();
}

} // namespace vx_test
