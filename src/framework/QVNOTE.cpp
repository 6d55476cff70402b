/*
 * Edits or shows one text in a modal window. FormShow copies note into the memo and then prepares
 * either the editing tools or a read-only view, depending on solo_lettura, so the caller has to
 * fill the public fields before showing it. While the window is open the working text lives in the
 * memo; Conferma copies it back to note, while Esci and Escape close and leave note as it came.
 * Each change reported by the memo refreshes the character count in the title.
 */
#include "QVNOTE.h"

#include <QFont>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "TControlLook.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "Variants.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

constexpr quint16 altezza_massimizzata = 0;
constexpr quint16 altezza_progettata = 9999;
// Both the first size in the list and the offset between a size and its list index: size 12 sits
// at index 12 - 10 = 2.
constexpr int carattere_minimo = 10;

} // namespace

TNOTE::TNOTE(QWidget* owner) : TBASE(owner) {}

void TNOTE::CreateComponents()
{
    using vcl::componente;
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("NOTE  Gestione testi"));
    resize(800, 500);

    pannello_bottoni = componente<vcl::TRzPanel>(this, QStringLiteral("pannello_bottoni"), {0, 460, 800, 40});
    pannello_bottoni->set_Align(vcl::alBottom);
    v_conferma = componente<vcl::TRzBitBtn>(pannello_bottoni, QStringLiteral("v_conferma"), {5, 7, 100, 26});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci = componente<vcl::TRzBitBtn>(pannello_bottoni, QStringLiteral("v_esci"), {110, 7, 100, 26});
    v_esci->set_Caption(QStringLiteral("Esci"));
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
    v_font = componente<trzcombobox_vx>(pannello_bottoni, QStringLiteral("v_font"), {220, 10, 50, 21});
    QStringList dimensioni;
    for (int d = carattere_minimo; d <= 16; ++d)
        dimensioni << QString::number(d);
    v_font->set_Items(dimensioni);
    v_font->set_Style(vcl::csDropDownList);
    v_font->set_TabStop(false);
    v_font->OnChange = [this](QObject* s) { v_fontClick(s); };
    v_tcd = componente<vcl::TRzBitBtn>(pannello_bottoni, QStringLiteral("v_tcd"), {600, 7, 195, 26});
    v_tcd->set_Caption(QStringLiteral("aggiungi note codificate"));
    v_tcd->set_Hint(QStringLiteral("aggiungi note tabellate (GESTCD)"));
    v_tcd->OnClick = [this](QObject* s) { v_tcdClick(s); };

    v_note = componente<trzmemo_vx>(this, QStringLiteral("v_note"));
    // The memo takes the space the bottom panel leaves, so in read-only mode, with the panel
    // hidden, it can use the full height.
    vcl::set_align(v_note, vcl::alClient);
    v_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v_note->OnChange = [this](QObject* s) { v_noteChange(s); };
}

void TNOTE::FormShow()
{
    TBASE::FormShow();
    imposta_didascalia();
    if (altezza == altezza_massimizzata)
        set_WindowState(vcl::wsMaximized);
    else if (altezza != altezza_progettata)
        resize(width(), altezza);

    if (solo_lettura) {
        pannello_bottoni->hide();
        ARC->disabilita_campo(v_note);
        // A viewer reads better on the window's own colour.
        v_note->set_ReadOnlyColor(vcl::clWindow());
        setSizeGripEnabled(true);
    } else {
        // font must be one of the listed sizes here, 10 to 16, because the same number sets the
        // memo's font and selects the list entry.
        imposta_carattere(font);
        v_font->set_ItemIndex(font - carattere_minimo);
    }
    v_note->set_Text(note);
}

void TNOTE::imposta_didascalia()
{
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two.
    set_Caption(QStringLiteral("NOTE  Gestione testi  (") + QString::number(v_note->Text().size()) +
                QStringLiteral(" caratteri)"));
}

void TNOTE::imposta_carattere(int dimensione)
{
    QFont f = v_note->font();
    f.setPointSize(dimensione);
    v_note->setFont(f);
}

void TNOTE::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TBASE::FormKeyDown(key, shift);
    // The keypad flag is masked out before the comparison, while Escape with Shift, Ctrl or Alt is
    // ignored here. Zeroing key marks it as used.
    if (key == Qt::Key_Escape && (shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        key = 0;
        Close();
    }
}

void TNOTE::v_confermaClick(QObject*)
{
    note = v_note->Text();
    Close();
}

void TNOTE::v_esciClick(QObject*) { Close(); }

void TNOTE::v_fontClick(QObject*) { imposta_carattere(v_font->Text().toInt()); }

void TNOTE::v_noteChange(QObject*) { imposta_didascalia(); }

// The lookup hands the chosen code back through codice. esiste_record has to run before the note
// is read, because the field comes from ARC->dataset_ricerca, the dataset that search fills. An
// empty choice or a code that is not found leaves the memo unchanged.
void TNOTE::v_tcdClick(QObject*)
{
    QVariant codice = QString();
    ARC->apri_lookup(ARC->arcdit, QStringLiteral("TCD"), QStringLiteral("TCD"), codice, vcl::Null(), vcl::Null(),
                     vcl::Null(), QStringLiteral("no"), QString(), QStringLiteral("gestcd"));
    if (vcl::VarIsClear(codice) || codice.toString().isEmpty())
        return;
    if (!ARC->esiste_record(ARC->arcdit, QStringLiteral("tcd"), QStringLiteral("codice"), codice))
        return;
    const QString testo = ARC->dataset_ricerca->FieldByName(QStringLiteral("note"))->AsString();
    // An empty memo takes the standard text alone, which avoids a blank first line; otherwise the
    // text goes on a new line at the end.
    v_note->set_Text(v_note->Text().isEmpty() ? testo : v_note->Text() + QStringLiteral("\r\n") + testo);
}
