#pragma once
// "NOTE  Gestione testi": edits or shows a free text (a record's long text,
// the SQL behind a screen, the farewell text). It counts the characters,
// offers font sizes 10 to 16 and appends coded standard texts of table tcd.
// The caller sets note, font, altezza and solo_lettura, shows it modally and
// reads note back.
#include <QString>

#include "QVBASE.h"

class trzcombobox_vx;
class trzmemo_vx;

namespace vcl {
class TRzBitBtn;
class TRzPanel;
} // namespace vcl

class TNOTE : public TBASE {
    Q_OBJECT
public:
    explicit TNOTE(QWidget* owner = nullptr);

    // In: the text shown; out: the edited text after Conferma.
    QString note;
    quint16 font = 0;
    // 0 maximises the window, 9999 keeps the designed height, any other
    // value is the height in pixels.
    quint16 altezza = 0;
    bool solo_lettura = false;

    trzmemo_vx* v_note = nullptr;
    vcl::TRzPanel* pannello_bottoni = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
    trzcombobox_vx* v_font = nullptr;
    vcl::TRzBitBtn* v_tcd = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_confermaClick(QObject* sender);
    void v_esciClick(QObject* sender);
    void v_fontClick(QObject* sender);
    void v_noteChange(QObject* sender);
    void v_tcdClick(QObject* sender);

private:
    void imposta_didascalia();
    void imposta_carattere(int dimensione);
};
