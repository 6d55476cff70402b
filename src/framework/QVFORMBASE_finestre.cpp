// TFORMBASE's commands on the other windows: the popup of the open programs
// and the custom documentation of the focused field.
#include "QVFORMBASE.h"

#include <QApplication>
#include <QMenu>

#include "DMARC.h"
#include "FormKit.h"
#include "QVGESHLP.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "mostra_messaggio.h"

namespace {

// Forms that are never offered: the login and the main menu.
bool forma_esclusa(const QString& nome, const QString& programma)
{
    // The running program's own form is left out as well. Both arguments must already be in lower
    // case, since the comparison is exact.
    return nome == QStringLiteral("login") || nome == QStringLiteral("menuqv") || nome == programma;
}

QList<vcl::TForm*> forme_applicazione()
{
    QList<vcl::TForm*> forme;
    // topLevelWidgets also returns hidden windows, so they enter the count and the list.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<vcl::TForm*>(w))
            forme << f;
    return forme;
}

// Limits how many forms are examined, excluded ones included; the entries themselves are limited
// by the size of programmi_in_esecuzione.
constexpr int forme_elencabili = 23;
constexpr int immagine_programma = 3;
const QString prefisso_voce = QStringLiteral("programma_in_esecuzione_");

} // namespace

void TFORMBASE::elenco_programmi_aperti()
{
    const QList<vcl::TForm*> forme = forme_applicazione();
    // Exactly two forms give the message, while any other count up to three ends without one.
    if (forme.size() == 2) {
        mostra_messaggio(100, QStringLiteral("non ci sono programmi in esecuzione"));
        return;
    }
    if (forme.size() <= 3)
        return;

    // The names, forms and menu entries are emptied together, because a single index must point to
    // the same program in all of them.
    lista_programmi_in_esecuzione.clear();
    forme_programmi_in_esecuzione.clear();
    vcl::TMenuItem* voci = popup_programmi_in_esecuzione->Items();
    voci->Clear();
    programmi_in_esecuzione.fill(nullptr);

    const QString proprio = programma.toLower();
    int i = 0;
    for (int j = 0; j < forme.size() && j < forme_elencabili; ++j) {
        vcl::TForm* f = forme[j];
        if (forma_esclusa(f->objectName().toLower(), proprio))
            continue;
        // The table holds 21 entries; further forms are left out.
        if (i >= int(programmi_in_esecuzione.size()))
            break;
        auto* voce = new vcl::TMenuItem(popup_programmi_in_esecuzione);
        voce->set_Caption(f->Caption());
        // The name carries the index in two digits: the third entry ends in "_02", from which
        // programma_in_esecuzioneClick takes 2. The width must stay two.
        voce->set_Name(prefisso_voce + QStringLiteral("%1").arg(i, 2, 10, QChar(u'0')));
        voce->set_ImageIndex(immagine_programma);
        voce->OnClick = [this](QObject* s) { programma_in_esecuzioneClick(s); };
        voci->Add(voce);
        programmi_in_esecuzione[size_t(i)] = voce;
        lista_programmi_in_esecuzione << voce->Name();
        forme_programmi_in_esecuzione << QPointer<QWidget>(f);
        ++i;
    }
    popup_programmi_in_esecuzione->Popup(x() + 68, y() + 50);
}

void TFORMBASE::programma_in_esecuzioneClick(QObject* sender)
{
    const auto* voce = qobject_cast<const vcl::TMenuItem*>(sender);
    // A sender that is not a menu entry gives -1, and value() yields a null pointer for an index
    // beyond the list; both end in the message.
    const int indice = voce ? voce->Name().right(2).toInt() : -1;
    // The form may have been closed since the popup was built.
    QWidget* forma = indice >= 0 ? forme_programmi_in_esecuzione.value(indice).data() : nullptr;
    if (!forma) {
        mostra_messaggio(200, QStringLiteral("programma non in memoria"));
        return;
    }
    // show() comes first because the chosen form may be hidden, and raising alone would not bring
    // it back.
    forma->show();
    forma->raise();
    forma->activateWindow();
}

void TFORMBASE::help_personalizzato()
{
    // Read before the modal dialog opens and takes the focus. Without an active control the help
    // is keyed on the program and an empty name.
    QWidget* campo = controllo_attivo();
    const auto aiuto = vcl::create_scoped_form<TGESHLP>(nullptr);
    aiuto->codice = QVariantList{programma, campo ? campo->objectName() : QString()};
    aiuto->ShowModal();
}
