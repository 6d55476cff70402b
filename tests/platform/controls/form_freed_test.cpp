// A form freed while one of its data-aware edits has the focus, its query
// open on the test server: the query and the data source go with the form,
// and the edits bound to them must not reload half-way through the form's
// destruction.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "TDataSource.h"
#include "TForm.h"
#include "TMyConnection.h"
#include "TMyQuery.h"
#include "TRzDBEdit.h"
#include "TRzPanel.h"
#include "../db/DbConnectionFixture.h"

using namespace vcl;

namespace {

// A screen as the suite builds one: its query and data source made before
// the controls, the edit inside a panel, all children of the form.
class TFormDati : public TForm {
public:
    TFormDati(QWidget* owner, TMyConnection* connessione) : TForm(owner), connessione_(connessione) {}

    TMyQuery* query = nullptr;
    TDataSource* sorgente = nullptr;
    TRzDBEdit* codice = nullptr;
    TRzDBEdit* descrizione = nullptr;

    void CreateComponents() override
    {
        query = new TMyQuery(this);
        query->set_Connection(connessione_);
        query->SQL().set_Text(QStringLiteral("select 'A1' as codice, 'prima' as descrizione"));
        sorgente = new TDataSource(this);
        sorgente->set_DataSet(query);
        auto* pannello = new TRzPanel(this);
        pannello->setGeometry(0, 0, 300, 80);
        codice = campo(pannello, QStringLiteral("codice"), 8);
        descrizione = campo(pannello, QStringLiteral("descrizione"), 40);
    }
    void FormCreate() override { query->Open(); }

private:
    TRzDBEdit* campo(QWidget* pannello, const QString& nome, int y)
    {
        auto* e = new TRzDBEdit(pannello);
        e->setObjectName(nome);
        e->setGeometry(8, y, 120, 24);
        e->set_DataSource(sorgente);
        e->set_DataField(nome);
        return e;
    }
    TMyConnection* connessione_;
};

class DbFormLiberata : public ::testing::Test {
protected:
    // The query needs no table: no database either.
    void SetUp() override { connect_to_test_server(connessione, QString()); }

    // Shown, active, the focus in the code edit.
    TFormDati* apri()
    {
        auto* f = create_form<TFormDati>(nullptr, &connessione);
        f->resize(320, 100);
        f->Show();
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        f->codice->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(f->codice->hasFocus());
        EXPECT_EQ(f->codice->Text(), QStringLiteral("A1"));
        return f;
    }

    TMyConnection connessione;
};

enum class Chiusura { libera, nascosta_e_liberata, chiude_e_si_libera, distrugge };

void PrintTo(Chiusura c, std::ostream* os)
{
    const char* nomi[] = {"libera", "nascosta_e_liberata", "chiude_e_si_libera", "distrugge"};
    *os << nomi[int(c)];
}

class DbFormLiberataConFuoco : public DbFormLiberata, public ::testing::WithParamInterface<Chiusura> {};

TEST_P(DbFormLiberataConFuoco, GoesWithoutTheEditsReloading)
{
    TFormDati* f = apri();
    QPointer<TFormDati> resta(f);
    // What the edit hears from its data source while it lives: nothing, once
    // the form is being freed.
    int avvisi = 0;
    QObject::connect(f->sorgente, &TDataSource::activeChanged, f->codice, [&avvisi] { ++avvisi; });
    switch (GetParam()) {
    case Chiusura::libera: TForm::Free(f); break;
    case Chiusura::nascosta_e_liberata:
        f->hide();
        TForm::Free(f);
        break;
    case Chiusura::chiude_e_si_libera:
        // As the launcher's screens go: closed, freed by the event loop.
        f->set_FreeOnClose(true);
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        break;
    case Chiusura::distrugge: delete f; break;
    }
    EXPECT_TRUE(resta.isNull());
    EXPECT_EQ(avvisi, 0);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(DbModi, DbFormLiberataConFuoco,
                         ::testing::Values(Chiusura::libera, Chiusura::nascosta_e_liberata,
                                           Chiusura::chiude_e_si_libera, Chiusura::distrugge),
                         [](const ::testing::TestParamInfo<Chiusura>& i) { return ::testing::PrintToString(i.param); });

// The same with the focus in an edit of a second screen: the one freed takes
// its datasets with it, the other keeps showing its own.
TEST_F(DbFormLiberata, AnotherScreenKeepsItsFocusAndItsRecord)
{
    TFormDati* prima = apri();
    TFormDati* seconda = apri();
    seconda->descrizione->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    TForm::Free(prima);
    EXPECT_EQ(seconda->descrizione->Text(), QStringLiteral("prima"));
    EXPECT_EQ(seconda->codice->Text(), QStringLiteral("A1"));
    TForm::Free(seconda);
}

} // namespace
