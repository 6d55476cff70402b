#pragma once
// What the tests of the selection forms share: a session with the company
// connected, a stand-in lookup window registered under the name the openers
// create, and the shown form driven by focus moves as a user would.
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <functional>
#include <memory>

#include "DialogDriver.h"
#include "FormKit.h"
#include "ModuloDiProva.h"
#include "TForm.h"
#include "raizeedit_vx.h"
#include "selezione_famiglia.h"
#include "tfinestra_lookup.h"

// A lookup window that answers as the test says.
class tvis_selezioni_prova : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit tvis_selezioni_prova(QWidget* owner = nullptr);
};

namespace vx_test {

// What a lookup window was handed.
struct lookup_visto {
    QString nomelookup, programma_gestione, multiselezione;
    QVariant filtro_01, valore;
    TMyConnection* connessione = nullptr;
};

class DbSelezioni : public DbModuloCollegato {
protected:
    void SetUp() override;
    void TearDown() override;

    // The form of the class shown (not modal) and active; `prima` runs
    // between its creation and its show.
    template <class T> vcl::form_ptr<T> mostra(const std::function<void(T*)>& prima = {})
    {
        auto form = vcl::create_scoped_form<T>(nullptr);
        if (prima)
            prima(form.get());
        attiva(form.get());
        return form;
    }
    void attiva(vcl::TForm* form);

    // The next lookup answers: the keys added to the list, the value left.
    void risponde(const QStringList& codici, const QVariant& valore = QVariant());
    // Focus moves, so enter and exit steps run.
    static void fuoco(QWidget* campo);
    // A company setting column, added when the base schema lacks it.
    void imposta_ditta(const QString& colonna, const QString& valore);

    static trzedit_vx* edit(QWidget* form, const QString& nome);
    static trzcombobox_vx* combo(QWidget* form, const QString& nome);
    // The mode chosen as the user does: picked, then the mode control left.
    static void scegli_modo(QWidget* form, const QString& campo, const QString& modo, QWidget* dopo);
    static void premi(QWidget* campo, int tasto, Qt::KeyboardModifiers mod = Qt::NoModifier);

    std::unique_ptr<DialogDriver> driver;
    std::vector<lookup_visto> visti;
};

} // namespace vx_test
