#pragma once
// What the tests of the lookup window's dialogs share: a dialog shown
// without waiting and made active, a line dragged between list boxes with
// the mouse, the focus moved on so that exits run.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include "TForm.h"
#include "tschermata_lanciabile.h"

class QWidget;
namespace vcl {
class TListBox;
class TRzComboBox;
} // namespace vcl

// Stands in for the saved-filter screen, which lives above the lookup library.
class TGESFLTPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TGESFLTPROVA(QWidget* owner = nullptr);
};

namespace vx_test {

// A dialog shown without waiting: closed, it frees itself (the root form's
// rule for modeless windows), so it is held weakly and freed when still there.
template <class T> class finestra_debole {
public:
    explicit finestra_debole(T* f = nullptr) : f_(f) {}
    finestra_debole(finestra_debole&& o) noexcept : f_(o.f_) { o.f_ = nullptr; }
    finestra_debole& operator=(finestra_debole&& o) noexcept
    {
        if (this != &o) {
            reset();
            f_ = o.f_;
            o.f_ = nullptr;
        }
        return *this;
    }
    ~finestra_debole() { reset(); }
    void reset()
    {
        if (f_)
            vcl::TForm::Free(f_);
        f_ = nullptr;
    }
    T* get() const { return f_; }
    T* operator->() const { return f_; }
    bool chiusa() const { return !f_ || !f_->isVisible(); }

private:
    QPointer<T> f_;
};

// Shows a dialog as a window of its own and waits until it is active.
void mostra_attiva(QWidget* finestra);
// Presses on line `riga` of `da`, drags and lets go over line `riga_su` of
// `a` (below its last line when `riga_su` is its count).
void trascina(vcl::TListBox* da, int riga, vcl::TListBox* a, int riga_su);
// Who may do what only supervisors and maintainers do.
struct caso_permesso {
    bool supervisore;
    const char* manutentore;
    bool abilitato;
    std::string nome() const { return std::string(supervisore ? "supervisor" : "user") + " maintainer " + manutentore; }
};
inline const caso_permesso casi_permesso[] = {{false, "no", false}, {false, "si", true}, {true, "no", true}};

// Chooses item `indice` of a drop-down list as the user does.
void scegli_voce(vcl::TRzComboBox* lista, int indice);
// Moves the focus to `verso`, so that the control that had it runs its exit.
void sposta_fuoco(QWidget* verso);

} // namespace vx_test
