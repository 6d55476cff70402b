#include "SchermataDiProva.h"

#include <QTest>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "TForm.h"

namespace vx_test {

// The company is made active after the connections open: they start with
// no company of the session in their variables.
void DbSchermata::SetUp()
{
    DbModuloSessione::SetUp();
    m = prova->modulo.get();
    for (auto [connessione, database] :
         {std::pair{m->arcdit, names().ditta}, std::pair{m->arcsor, names().ordinamento}}) {
        point_at_test_server(*connessione, database);
        connessione->Connect();
    }
    esegui_arc(QStringLiteral("insert into dit01 (codice) values ('T1')"));
    riapri();
    m->ditta_attiva = QStringLiteral("T1");
    m->esercizio_attivo = QStringLiteral("2024");
    m->divisa_di_conto = QStringLiteral("EUR");
    driver = std::make_unique<DialogDriver>();
}

void DbSchermata::TearDown()
{
    driver.reset();
    for (const QString& nome : registrate_)
        vcl::UnRegisterClass(nome);
    registrate_.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbModuloSessione::TearDown();
}

void DbSchermata::esegui_arc(const QString& sql, const QVariantList& valori) { m->arc->ExecSQL(sql, valori); }

void DbSchermata::esegui_ditta(const QString& sql, const QVariantList& valori) { m->arcdit->ExecSQL(sql, valori); }

QString DbSchermata::valore_arc(const QString& sql, const QVariantList& valori)
{
    return primo_valore(m, m->arc, sql, valori, senza_righe);
}

QString DbSchermata::valore_ditta(const QString& sql, const QVariantList& valori)
{
    return primo_valore(m, m->arcdit, sql, valori, senza_righe);
}

void DbSchermata::programma(const QString& codice, const QString& descrizione, int modulo,
                            const QString& record_standard)
{
    esegui_arc(QStringLiteral("insert into prg (codice, descrizione, modulo, record_standard) values (:c, :d, :m, :r)"),
               {codice, descrizione, QString::number(modulo), record_standard});
}

void DbSchermata::mostra(vcl::TForm* f, QWidget* campo)
{
    f->Show();
    QApplication::setActiveWindow(f);
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    if (campo)
        campo->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void DbSchermata::fuoco(QWidget* campo, Qt::FocusReason motivo)
{
    campo->setFocus(motivo);
    QApplication::processEvents();
}

} // namespace vx_test
