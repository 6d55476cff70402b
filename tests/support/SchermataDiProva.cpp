/*
 * Prepares a data module on the test databases for tests that open screens, and clears away the
 * screens they leave. SetUp notes the windows already there, connects, writes the company's row
 * and sets the session values. The tests then run SQL, show forms and move the focus through the
 * helpers. TearDown closes the new forms while the module they may use still exists.
 */
#include "SchermataDiProva.h"

#include <QTest>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "TField.h"
#include "TForm.h"
#include "TParams.h"
#include "query_vx.h"

namespace vx_test {

// The company is made active after the connections open: they start with
// no company of the session in their variables.
void DbSchermata::SetUp()
{
    DbModuloSessione::SetUp();
    // Taken after the base has built the module, so windows that came with it count as earlier
    // ones and are not closed at the end.
    for (QWidget* w : QApplication::topLevelWidgets())
        finestre_di_prima_ << w;
    m = prova->modulo.get();
    for (auto [connessione, database] :
         {std::pair{m->arcdit, names().ditta}, std::pair{m->arcsor, names().ordinamento}}) {
        point_at_test_server(*connessione, database);
        connessione->Connect();
    }
    esegui_arc(QStringLiteral("insert into dit01 (codice) values ('T1')"));
    riapri();
    m->sessione.ditta_attiva = QStringLiteral("T1");
    m->esercizio.esercizio_attivo = QStringLiteral("2024");
    m->formati.divisa_di_conto = QStringLiteral("EUR");
    driver = std::make_unique<DialogDriver>();
}

void DbSchermata::TearDown()
{
    // The order matters: forms go first, with the driver and module still alive, and the deletions
    // they postponed are carried out before the base destroys the module.
    chiudi_finestre_aperte();
    driver.reset();
    togli_classi();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbModuloSessione::TearDown();
}

// The forms of no parent only: the other windows (popup menus, dialogs of a
// screen) belong to what made them. All hidden first, so that a window
// freed after another never becomes the active one.
void DbSchermata::chiudi_finestre_aperte()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Freeing one form may destroy another in the list. A QPointer then turns null instead of
    // dangling.
    QList<QPointer<vcl::TForm>> aperte;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<vcl::TForm*>(w); f && !f->parentWidget() && !finestre_di_prima_.contains(w))
            aperte << f;
    for (const QPointer<vcl::TForm>& f : aperte)
        if (f)
            f->hide();
    for (const QPointer<vcl::TForm>& f : aperte)
        vcl::TForm::Free(f);
    finestre_di_prima_.clear();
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

QStringList DbSchermata::righe(const QString& sql, const QVariantList& valori)
{
    auto q = db::query(m->arcdit, sql);
    // Values are bound by position, so they must follow the order of the parameters in the
    // statement.
    for (int i = 0; i < valori.size(); ++i)
        q->Params(i)->set_Value(valori[i]);
    q->Open();
    QStringList r;
    for (; !q->Eof(); q->Next()) {
        QStringList v;
        for (int i = 0; i < q->FieldCount(); ++i)
            v << q->Fields(i)->AsString();
        // A row with the values T1 and 5 becomes "T1|5". No rows give an empty list.
        r << v.join(u'|');
    }
    return r;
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
    // The focus is set after the window is active, because a widget in an inactive window does not
    // receive it yet. A failed wait marks the test as failed but lets it go on.
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    if (campo)
        campo->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void DbSchermata::fuoco(QWidget* campo, Qt::FocusReason motivo)
{
    campo->setFocus(motivo);
    // Lets the handlers that the focus change has queued run before the test looks at the result.
    QApplication::processEvents();
}

} // namespace vx_test
