#pragma once
// Classes a test registers by name for its own length: the fixture that
// derives from this unregisters each name when it goes, so that the next
// test of the same process makes none of them.
#include <QString>
#include <QStringList>

#include "FormKit.h"

namespace vx_test {

class ClassiDiProva {
public:
    ClassiDiProva() = default;
    ClassiDiProva(const ClassiDiProva&) = delete;
    ClassiDiProva& operator=(const ClassiDiProva&) = delete;
    ~ClassiDiProva() { togli_classi(); }

protected:
    // Class T is what `nome` makes until the test ends.
    template <class T> void registra_classe(const QString& nome)
    {
        vcl::register_form<T>(nome);
        registrate_ << nome;
    }
    // A name a library's initialiser registered, unregistered with the others.
    void togli_alla_fine(const QString& nome) { registrate_ << nome; }
    // Every name registered so far unregistered now.
    void togli_classi();

private:
    QStringList registrate_;
};

} // namespace vx_test
