#pragma once
// What the lookup windows and their dialogs build alike: captioned
// buttons, check boxes, group boxes and labels, and Esc closing a dialog.
#include <QRect>
#include <QString>
#include <Qt>

class QWidget;
namespace vcl {
class TForm;
class TRzButton;
class TRzCheckBox;
class TRzGroupBox;
class TRzLabel;
}

vcl::TRzButton* bottone_lookup(QWidget* parent, const QString& nome, const QString& testo, const QRect& posto);
vcl::TRzCheckBox* casella_lookup(QWidget* parent, const QString& nome, const QString& testo, const QRect& posto);
vcl::TRzGroupBox* gruppo_lookup(QWidget* parent, const QString& nome, const QString& testo, const QRect& posto);
vcl::TRzLabel* etichetta_lookup(QWidget* parent, const QString& nome, const QString& testo, const QRect& posto);
// Esc without modifiers closes `finestra` with cancel; true when it did
// (the key is then consumed).
bool esc_chiude_lookup(vcl::TForm* finestra, int& key, Qt::KeyboardModifiers shift);
