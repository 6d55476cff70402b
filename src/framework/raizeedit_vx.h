#pragma once
// The suite's own edit controls: one look for every field (bold "Microsoft
// Sans Serif", grey read-only colour), Italian-keyboard number and date
// entry, and the properties that tie a field to its linked archive (F4 / F5
// / F6) or a screen to its own archive (F2 / F3).
#include <QPointer>

#include "TRzComboBox.h"
#include "TRzDBComboBox.h"
#include "TRzDBDateTimeEdit.h"
#include "TRzDBEdit.h"
#include "TRzDBMemo.h"
#include "TRzDBNumericEdit.h"
#include "TRzDateTimeEdit.h"
#include "TRzEdit.h"
#include "TRzMemo.h"
#include "TRzNumericEdit.h"
#include "collegamento_archivio.h"

Q_MOC_INCLUDE("TPopupMenu.h")
namespace vcl {
class TPopupMenu;
}

// The nine archive properties' fields; setting one changes nothing else.
// Code sets and reads them a kind at a time, through these members.
class campi_archivio_vx {
public:
    // Every property of the kind at once: what the value leaves empty is
    // cleared; the own archive has no program.
    void imposta_collegamento(const collegamento_archivio& archivio, archivio_lookup tipo = archivio_lookup::collegato);
    collegamento_archivio collegamento(archivio_lookup tipo = archivio_lookup::collegato) const;

protected:
    QString fcolldatabase;
    vcl::TPopupMenu* fcollpopupmenu = nullptr;
    QString fcollprogramma;
    QString fcolltable;
    QString fcollvisname;
    QString fdatabase;
    QString ftable;
    vcl::TPopupMenu* fpopupmenu = nullptr;
    QString fvisname;
};

#define PROPRIETA_ARCHIVIO_VX                                                                                          \
    Q_PROPERTY(QString lookcolldatabase MEMBER fcolldatabase)                                                          \
    Q_PROPERTY(QString lookcolltable MEMBER fcolltable)                                                                \
    Q_PROPERTY(QString lookcollvisname MEMBER fcollvisname)                                                            \
    Q_PROPERTY(QString lookcollprogram MEMBER fcollprogramma)                                                          \
    Q_PROPERTY(vcl::TPopupMenu* lookcollpopupmenu MEMBER fcollpopupmenu)                                               \
    Q_PROPERTY(QString lookupdatabase MEMBER fdatabase)                                                                \
    Q_PROPERTY(QString lookuptable MEMBER ftable)                                                                      \
    Q_PROPERTY(QString lookupvisname MEMBER fvisname)                                                                  \
    Q_PROPERTY(vcl::TPopupMenu* lookuppopupmenu MEMBER fpopupmenu)

// The fields' look: bold "Microsoft Sans Serif" (8 points).
QFont carattere_campo_vx();
// Drops the characters up to the blank (code 32 or lower) at the end.
QString togli_finali_vx(const QString& testo);
// The look shared by the edits: font, read-only colour = button face, kept
// when focused.
void aspetto_campo_vx(vcl::TRzEdit* campo);

// ---- text edits

class trzedit_vx : public vcl::TRzEdit, public campi_archivio_vx {
    Q_OBJECT
    PROPRIETA_ARCHIVIO_VX
public:
    explicit trzedit_vx(QWidget* parent = nullptr);
    void DoExit() override;
};

class trzdbedit_vx : public vcl::TRzDBEdit, public campi_archivio_vx {
    Q_OBJECT
    PROPRIETA_ARCHIVIO_VX
public:
    explicit trzdbedit_vx(QWidget* parent = nullptr);
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
};

class trzdbeditdescrizione_vx : public vcl::TRzDBEdit, public campi_archivio_vx {
    Q_OBJECT
    PROPRIETA_ARCHIVIO_VX
public:
    explicit trzdbeditdescrizione_vx(QWidget* parent = nullptr);
};

// ---- numeric edits

// What both numeric edits add: typed characters checked against the number
// they would make, the alternative separator typed as the decimal one, and
// the thousands regrouped while typing.
template <class Base> class numerico_vx : public Base, public campi_archivio_vx {
public:
    // Whether the character may be typed at the caret (over the selection).
    bool carattere_valido(QChar carattere) const;
    // The text as a number to check: blanks and alternative separators out,
    // "" becomes "0" and "-" becomes "-0".
    static QString testo_pulito(const QString& testo);
    void formatta_durante_digitazione();

    int decimalplaces() const { return fdecimalplaces; }
    // Only stored: the most decimals typing accepts.
    void set_decimalplaces(int v) { fdecimalplaces = v; }

    // The edit's text or, when empty, the blank value as a number text.
    QString Text() const override;

    void Change() override;

protected:
    explicit numerico_vx(QWidget* parent);
    // The alternative separator becomes the decimal one; Ctrl+V, Ctrl+X,
    // Ctrl+C and Backspace pass; other characters must be valid.
    void filtra_carattere(QChar& carattere) const;

    int fdecimalplaces = 2;

private:
    bool fformatting = false;
};

class trznumericedit_vx : public numerico_vx<vcl::TRzNumericEdit> {
    Q_OBJECT
    Q_PROPERTY(int decimalplaces READ decimalplaces WRITE set_decimalplaces)
    PROPRIETA_ARCHIVIO_VX
public:
    explicit trznumericedit_vx(QWidget* parent = nullptr);
    void KeyPress(QChar& key) override;
};

class trzdbnumericedit_vx : public numerico_vx<vcl::TRzDBNumericEdit> {
    Q_OBJECT
    Q_PROPERTY(int decimalplaces READ decimalplaces WRITE set_decimalplaces)
    PROPRIETA_ARCHIVIO_VX
public:
    explicit trzdbnumericedit_vx(QWidget* parent = nullptr);
    void KeyPress(QChar& key) override;
    void DropDown() override;
};

// ---- date edits

// The date rules both date edits share: the zero date never shows, the
// date follows the text while typing, an emptied text means the zero date.
template <class Base> class data_vx : public Base, public campi_archivio_vx {
public:
    void Change() override;

protected:
    explicit data_vx(QWidget* parent);
    // Time editing has no mask; dates get "!99/99/9999;1; ".
    void edit_type_changed() override;
    // The data-aware edit writes the empty mask back when the text empties.
    virtual bool riscrive_maschera_vuota() const { return false; }
};

class trzdatetimeedit_vx : public data_vx<vcl::TRzDateTimeEdit> {
    Q_OBJECT
    PROPRIETA_ARCHIVIO_VX
public:
    explicit trzdatetimeedit_vx(QWidget* parent = nullptr);
    void DoExit() override;
};

class trzdbdatetimeedit_vx : public data_vx<vcl::TRzDBDateTimeEdit> {
    Q_OBJECT
    PROPRIETA_ARCHIVIO_VX
public:
    explicit trzdbdatetimeedit_vx(QWidget* parent = nullptr);
    void DoExit() override;
    void DropDown() override;
    void KeyPress(QChar& key) override;

protected:
    bool riscrive_maschera_vuota() const override { return true; }
};

// Characters the data-aware date edit drops: punctuation, letters, the
// Italian accented letters, "£", "§", "°", "€".
bool carattere_escluso_data_vx(QChar carattere);

// ---- memo and combo boxes

class trzmemo_vx : public vcl::TRzMemo {
    Q_OBJECT
public:
    explicit trzmemo_vx(QWidget* parent = nullptr);
};

class trzdbmemo_vx : public vcl::TRzDBMemo {
    Q_OBJECT
public:
    explicit trzdbmemo_vx(QWidget* parent = nullptr);
};

class trzcombobox_vx : public vcl::TRzComboBox {
    Q_OBJECT
public:
    explicit trzcombobox_vx(QWidget* parent = nullptr);
};

class trzdbcombobox_vx : public vcl::TRzDBComboBox {
    Q_OBJECT
public:
    explicit trzdbcombobox_vx(QWidget* parent = nullptr);
};

// The grid of the family lives in its own unit.
#if __has_include("trzdbgrid_vx.h")
#include "trzdbgrid_vx.h"
#endif
