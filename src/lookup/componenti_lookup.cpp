#include "componenti_lookup.h"

#include "FormKit.h"
#include "TForm.h"
#include "TRzButton.h"
#include "TRzLabel.h"

vcl::TRzButton* bottone_lookup(QWidget* parent, const QString& nome, const QString& testo, const QRect& posto)
{
    auto* b = vcl::componente<vcl::TRzButton>(parent, nome, posto);
    b->set_Caption(testo);
    return b;
}

vcl::TRzLabel* etichetta_lookup(QWidget* parent, const QString& nome, const QString& testo, const QRect& posto)
{
    auto* l = vcl::componente<vcl::TRzLabel>(parent, nome, posto);
    l->set_Caption(testo);
    return l;
}

bool esc_chiude_lookup(vcl::TForm* finestra, int& key, Qt::KeyboardModifiers shift)
{
    if (key != Qt::Key_Escape || (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    key = 0;
    finestra->set_ModalResult(vcl::mrCancel);
    finestra->Close();
    return true;
}
