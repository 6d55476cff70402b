/*
 * Shows a message in a window sized from its text and turns the button pressed into a number. The
 * text arrives through imposta_testo and the kind of message through tipo, both needed before the
 * form is shown. FormShow then measures the text, resizes the window and lets the entry found for
 * tipo choose the title suffix, the image, the button captions and the focus. A click stores
 * risultato and closes the form. The form is not registered by name: the message service receives
 * a function that makes it.
 */
#include "QVMESSAGGIO.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "DMARC.h"
#include "FormKit.h"
#include "tipi_messaggio.h"
#include "tmessaggio_proprio.h"

namespace {

// Pixels at a zoom of 100. adatta_dimensioni scales the two heights by the zoom and uses the
// widths as they are.
constexpr int kAltezzaRiga = 30;
constexpr int kAltezzaFissa = 125;
constexpr int kLarghezzaCarattere = 14;
constexpr int kLarghezzaMinima = 450;
constexpr int kLatoImmagine = 51;

QPushButton* crea_pulsante_messaggio(const char* nome, const QString& testo, QWidget* pannello)
{
    auto* b = vcl::componente<QPushButton>(pannello, QString::fromLatin1(nome));
    b->setText(testo);
    b->setFixedSize(171, 51);
    b->setAutoDefault(false);
    return b;
}

QLabel* crea_immagine_messaggio(const char* nome, QStyle::StandardPixmap icona, QWidget* contenitore)
{
    auto* l = vcl::componente<QLabel>(contenitore, QString::fromLatin1(nome), {0, 0, kLatoImmagine, kLatoImmagine});
    l->setPixmap(contenitore->style()->standardIcon(icona).pixmap(kLatoImmagine, kLatoImmagine));
    return l;
}

// The scale of the screens; the root form sets it, until then the design size.
int scala_messaggio() { return ARC && ARC->aspetto.percentuale_zoom > 0 ? ARC->aspetto.percentuale_zoom : 100; }

} // namespace

TMESSAGGIO::TMESSAGGIO(QWidget* owner) : TBASE(owner) {}

void TMESSAGGIO::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("MESSAGGIO"));
    resize(809, 286);

    v_descrizione = vcl::componente<QPlainTextEdit>(this, QStringLiteral("v_descrizione"));
    v_descrizione->setReadOnly(true);
    v_descrizione->setFrameShape(QFrame::NoFrame);
    v_descrizione->setMinimumSize(1, 1);
    QFont carattere(QStringLiteral("Microsoft Sans Serif"));
    carattere.setPixelSize(19);
    v_descrizione->setFont(carattere);
    QPalette colori = v_descrizione->palette();
    // The text box takes the colour of a button face as its background, so that with no frame it
    // reads as part of the window and not as an input field.
    colori.setColor(QPalette::Base, colori.color(QPalette::Button));
    v_descrizione->setPalette(colori);

    auto* pannello = vcl::componente<QFrame>(this, QStringLiteral("pannello_pulsanti"));
    pannello->setFixedHeight(76);
    v_conferma = crea_pulsante_messaggio("v_conferma", QStringLiteral("Conferma"), pannello);
    v_annulla = crea_pulsante_messaggio("v_annulla", QStringLiteral("Esci"), pannello);
    // The four images lie on top of one another in this one square, so only one may be visible at
    // a time: FormShow hides them all before mostra_aspetto_tipo shows the one it needs.
    auto* immagini = new QWidget(pannello);
    immagini->setFixedSize(kLatoImmagine, kLatoImmagine);
    immagine_errore = crea_immagine_messaggio("immagine_errore", QStyle::SP_MessageBoxCritical, immagini);
    immagine_warning = crea_immagine_messaggio("immagine_warning", QStyle::SP_MessageBoxWarning, immagini);
    immagine_info = crea_immagine_messaggio("immagine_info", QStyle::SP_MessageBoxInformation, immagini);
    immagine_question = crea_immagine_messaggio("immagine_question", QStyle::SP_MessageBoxQuestion, immagini);
    auto* riga_pulsanti = new QHBoxLayout(pannello);
    riga_pulsanti->addWidget(v_conferma);
    riga_pulsanti->addWidget(v_annulla);
    riga_pulsanti->addStretch();
    riga_pulsanti->addWidget(immagini);

    auto* layout = new QVBoxLayout(this);
    // The size comes from the message alone, as designed, not from the controls.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(16, 16, 16, 0);
    // The stretch of 1 gives the text all the height left over by the button panel, which stays at
    // 76 pixels.
    layout->addWidget(v_descrizione, 1);
    layout->addWidget(pannello);

    connect(v_conferma, &QPushButton::clicked, this, &TMESSAGGIO::v_confermaClick);
    connect(v_annulla, &QPushButton::clicked, this, &TMESSAGGIO::v_annullaClick);
}

void TMESSAGGIO::FormShow()
{
    TBASE::FormShow();
    for (QLabel* immagine : {immagine_errore, immagine_warning, immagine_info, immagine_question})
        immagine->hide();
    // The message begins with an empty line. The text box already took each
    // "\r\n" and each lone "\r" of the caller's text as one line break.
    v_descrizione->setPlainText(u'\n' + v_descrizione->toPlainText());
    // Must follow the insertion of the leading break, because that empty line counts in the
    // height.
    adatta_dimensioni();
    mostra_aspetto_tipo();
}

// Splits the shown text at its line breaks, without regard to wrapping. "\nUno\nDue\n" gives three
// lines: the empty one, "Uno" and "Due". An empty text still gives one line, so the height never
// loses its row.
QStringList TMESSAGGIO::righe() const
{
    QStringList righe = v_descrizione->toPlainText().split(u'\n');
    // A text ending in a break has no further line, as a memo counts them.
    if (righe.size() > 1 && righe.last().isEmpty())
        righe.removeLast();
    return righe;
}

// Height follows the number of lines, width the longest line. With the leading empty line,
// "Salvare?" makes two lines: at zoom 100 the height is 60 + 125 = 185, at 150 it is 90 + 187 =
// 277, the division dropping the fraction. Its 8 characters need only 112 pixels, so the minimum
// of 450 applies; a line of 40 characters gives 560.
void TMESSAGGIO::adatta_dimensioni()
{
    const QStringList testo = righe();
    qsizetype piu_lunga = 0;
    for (const QString& r : testo)
        piu_lunga = std::max(piu_lunga, r.size());
    const int p = scala_messaggio();
    const int altezza = int(testo.size()) * kAltezzaRiga * p / 100 + kAltezzaFissa * p / 100;
    const int larghezza = std::max(kLarghezzaMinima, int(piu_lunga) * kLarghezzaCarattere);
    resize(larghezza, altezza);
}

// With an unknown tipo, or one whose group is nessuno, the form keeps its plain title, shows no
// image and leaves both buttons as "Conferma" and "Esci".
void TMESSAGGIO::mostra_aspetto_tipo()
{
    const tipo_messaggio* t = cerca_tipo_messaggio(tipo);
    if (!t || t->gruppo == gruppo_task_dialog::nessuno)
        return;
    set_Caption(Caption() + QString::fromLatin1(t->suffisso_titolo));
    // The table holds the object name of a label, so its entries must match the names given in
    // CreateComponents. A name that matches none shows no image and raises no error.
    if (t->immagine)
        if (auto* immagine = findChild<QLabel*>(QString::fromLatin1(t->immagine)))
            immagine->show();
    // A message that asks nothing keeps one button, and "Prosegui" gives the same risultato, 1, as
    // "Si".
    if (!e_domanda(*t)) {
        v_annulla->hide();
        v_conferma->setText(QStringLiteral("Prosegui"));
        return;
    }
    v_conferma->setText(QStringLiteral("Si"));
    v_annulla->setText(QStringLiteral("No"));
    // Any default other than mrNo, including none at all, puts the focus on "Si".
    assegna_fuoco_controllo(t->predefinito == vcl::mrNo ? v_annulla : v_conferma);
}

// To be called before the form is shown: the size is worked out once, in FormShow, and a later
// text would not change it.
void TMESSAGGIO::imposta_testo(const QString& testo) { v_descrizione->setPlainText(testo); }

void TMESSAGGIO::v_confermaClick()
{
    risultato = 1;
    Close();
}

void TMESSAGGIO::v_annullaClick()
{
    risultato = 0;
    Close();
}

void inizializza_QVMESSAGGIO()
{
    registra_messaggio_proprio([](QWidget* owner) -> vcl::TForm* { return vcl::create_form<TMESSAGGIO>(owner); });
}
