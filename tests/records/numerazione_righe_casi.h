#pragma once
// The row-number cases that the rules alone and the document screen both go
// through: the step, the rows stored when the screen read the document, the
// rows another user stored afterwards, the current row and the key pressed,
// and the number the new row gets or the refusal's text.
#include <QList>
#include <QString>
#include <Qt>

namespace vx_test {

struct caso_numero_riga {
    const char* nome;
    int incremento;
    QList<int> memorizzate;
    QList<int> altro_utente;
    int corrente; // 0: no current row
    int tasto;
    Qt::KeyboardModifiers modificatori;
    int atteso;            // 0: refused or no row started
    QString messaggio;     // the refusal's text
    bool ignorato = false; // the key starts nothing and says nothing
};

inline QString testo_oltre_limite() { return QStringLiteral("non è consentito un numero riga maggiore di 99.999"); }

inline QList<caso_numero_riga> casi_numero_riga()
{
    const int ins = Qt::Key_Insert;
    const auto nessuno = Qt::NoModifier;
    const auto ctrl = Qt::ControlModifier;
    const auto alt = Qt::AltModifier;
    const QString prima = QStringLiteral("il numero riga precedente esiste già\r"
                                         "non è possibile eseguire l'inserimento in questa posizione");
    const QString dopo = QStringLiteral("il numero riga successivo esiste già\r"
                                        "non è possibile eseguire l'inserimento in questa posizione");
    return {
        {"no rows, Ins gives the first step", 10, {}, {}, 0, ins, nessuno, 10, {}},
        {"10, 20, 27: Ins gives 30", 10, {10, 20, 27}, {}, 20, ins, nessuno, 30, {}},
        {"last row 30: Enter gives 40", 10, {10, 20, 30}, {}, 10, Qt::Key_Return, nessuno, 40, {}},
        {"last row 99990: refused", 10, {10, 99990}, {}, 10, ins, nessuno, 0, testo_oltre_limite()},
        {"Ctrl+Ins on 20 with 15 free", 10, {10, 20}, {}, 20, ins, ctrl, 15, {}},
        {"Ctrl+Ins on 20 with 15 present", 10, {10, 15, 20}, {}, 20, ins, ctrl, 19, {}},
        {"Ctrl+Ins on 20 with 15 and 19 present", 10, {10, 15, 19, 20}, {}, 20, ins, ctrl, 0, prima},
        {"Ctrl+Ins on 17, off the step", 10, {10, 17, 20}, {}, 17, ins, ctrl, 16, {}},
        {"Ctrl+Ins on 17 with 16 present", 10, {10, 16, 17}, {}, 17, ins, ctrl, 0, prima},
        {"Ctrl+Ins on 6 with step 3 halves the step down", 3, {3, 6}, {}, 6, ins, ctrl, 5, {}},
        {"Ctrl+Ins without rows",
         10,
         {},
         {},
         0,
         ins,
         ctrl,
         0,
         QStringLiteral("non ci sono righe prima delle quali inserire quella desiderata")},
        {"Alt+Ins on 20", 10, {10, 20, 30}, {}, 20, ins, alt, 21, {}},
        {"Alt+Ins on 20 with 21 present", 10, {10, 20, 21}, {}, 20, ins, alt, 0, dopo},
        {"Alt+Ins without rows starts row 1", 10, {}, {}, 0, ins, alt, 1, {}},
        {"step 1: Ctrl+Ins does nothing", 1, {1, 2, 3}, {}, 2, ins, ctrl, 0, {}, true},
        {"step 1: Alt+Ins does nothing", 1, {1, 2, 3}, {}, 2, ins, alt, 0, {}, true},
        {"step 1: Ins appends", 1, {1, 2, 3}, {}, 2, ins, nessuno, 4, {}},
        {"another user's stored row is skipped over", 10, {10, 20}, {30}, 20, ins, nessuno, 40, {}},
    };
}

} // namespace vx_test
