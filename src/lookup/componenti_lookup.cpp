#include "componenti_lookup.h"

#include "FormKit.h"
#include "TForm.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"

vcl::TRzButton* bottone_lookup(QWidget* parent, const QString& nome, const QString& testo, const QRect& posto)
{
    auto* b = vcl::componente<vcl::TRzButton>(parent, nome, posto);
    b->set_Caption(testo);
    return b;
}

vcl::TRzCheckBox* casella_lookup(QWidget* parent, const QString& nome, const QString& testo, const QRect& posto)
{
    auto* c = vcl::componente<vcl::TRzCheckBox>(parent, nome, posto);
    c->set_Caption(testo);
    return c;
}

vcl::TRzGroupBox* gruppo_lookup(QWidget* parent, const QString& nome, const QString& testo, const QRect& posto)
{
    auto* g = vcl::componente<vcl::TRzGroupBox>(parent, nome, posto);
    g->set_Caption(testo);
    return g;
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
