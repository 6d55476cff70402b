/*
 * Builds a message dialog with an icon, text, radio buttons, common buttons, an expandable text
 * and a footer, and reports the choice as a modal result. The constructor lays out the fixed parts
 * with the optional ones hidden; the setters store their values and refresh the widgets concerned.
 * A button click and an allowed cancel both go through done(), which ends the loop started by
 * Execute(). select_radio(), click_button() and cancel() drive the same widgets and handlers from
 * code.
 */
#include "TTaskDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Exception.h"
#include "MessageBox.h"
#include "TApplication.h"

namespace vcl {

namespace {

// One row per possible button: the bit that asks for it in the CommonButtons mask, the modal
// result it gives, its object name and its caption.
struct CommonButton {
    int bit;
    int result;
    const char* name;
    const char* caption;
};

// In the order the class library lays them out.
const CommonButton kCommonButtons[] = {
    {mbOK, mrOk, "ok", "OK"},
    {mbYes, mrYes, "yes", "Sì"},
    {mbNo, mrNo, "no", "No"},
    {mbRetry, mrRetry, "retry", "Riprova"},
    {mbCancel, mrCancel, "cancel", "Annulla"},
    {mbClose, mrClose, "close", "Chiudi"},
};

const char* kResultProperty = "modal_result";

QString display_text(const QString& text)
{
    // The pair goes first: replacing the lone "\r" before it would turn "\r\n" into two line
    // breaks.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QIcon icon_of(TaskDialogIcon icon)
{
    QStyle* style = QApplication::style();
    switch (icon) {
    case tdiWarning: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case tdiError: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case tdiInformation: return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case tdiApplication: return QApplication::windowIcon();
    default: return QIcon();
    }
}

void show_icon(QLabel* label, TaskDialogIcon icon, int size)
{
    const QIcon qicon = icon_of(icon);
    // An icon without an image clears and hides the label, so it takes no room in the layout.
    label->setPixmap(qicon.isNull() ? QPixmap() : qicon.pixmap(size, size));
    label->setVisible(!qicon.isNull());
}

} // namespace

TTaskDialog::TTaskDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TTaskDialog"));
    setWindowTitle(Application() ? Application()->Title() : QApplication::applicationName());

    main_icon_label_ = new QLabel(this);
    main_icon_label_->setObjectName(QStringLiteral("icona"));
    main_icon_label_->hide();
    text_label_ = new QLabel(this);
    text_label_->setObjectName(QStringLiteral("testo"));
    // Plain text keeps Qt from reading a message with "<" in it as markup.
    text_label_->setTextFormat(Qt::PlainText);
    auto* top = new QHBoxLayout;
    top->addWidget(main_icon_label_, 0, Qt::AlignTop);
    top->addWidget(text_label_, 1);

    radio_layout_ = new QVBoxLayout;

    expand_button_ = new QToolButton(this);
    expand_button_->setObjectName(QStringLiteral("espandi"));
    expand_button_->setCheckable(true);
    expand_button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    expand_button_->setArrowType(Qt::DownArrow);
    expand_button_->hide();
    // A click and set_Expanded() both reach update_expander() through this signal, so the arrow
    // and the text follow the button's checked state.
    connect(expand_button_, &QToolButton::toggled, this, [this] { update_expander(); });
    button_layout_ = new QHBoxLayout;
    button_layout_->addWidget(expand_button_);
    // The stretch keeps the expander at the left; rebuild_buttons() appends after it, which puts
    // the buttons at the right.
    button_layout_->addStretch();

    expanded_label_ = new QLabel(this);
    expanded_label_->setObjectName(QStringLiteral("testo_esteso"));
    expanded_label_->setTextFormat(Qt::PlainText);
    expanded_label_->hide();

    footer_ = new QWidget(this);
    footer_->setObjectName(QStringLiteral("pie"));
    footer_icon_label_ = new QLabel(footer_);
    footer_label_ = new QLabel(footer_);
    footer_label_->setTextFormat(Qt::PlainText);
    auto* footer_layout = new QHBoxLayout(footer_);
    footer_layout->setContentsMargins(0, 0, 0, 0);
    footer_layout->addWidget(footer_icon_label_);
    footer_layout->addWidget(footer_label_, 1);
    footer_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(radio_layout_);
    layout->addLayout(button_layout_);
    layout->addWidget(expanded_label_);
    layout->addWidget(footer_);
}

void TTaskDialog::set_Text(const QString& text)
{
    text_ = text;
    text_label_->setText(display_text(text));
}

void TTaskDialog::set_MainIcon(TaskDialogIcon icon)
{
    main_icon_ = icon;
    show_icon(main_icon_label_, icon, 32);
}

void TTaskDialog::set_CommonButtons(int buttons)
{
    common_buttons_ = buttons;
    rebuild_buttons();
}

void TTaskDialog::set_DefaultButton(int modal_result)
{
    default_button_ = modal_result;
    // A result that no button carries leaves the dialog without a default button.
    for (QPushButton* b : std::as_const(buttons_))
        b->setDefault(b->property(kResultProperty).toInt() == modal_result);
}

void TTaskDialog::set_AllowCancel(bool allow)
{
    allow_cancel_ = allow;
    // Without CustomizeWindowHint Qt may add the close button back by itself. Changing the flags
    // hides a window already shown, so this belongs before Execute().
    setWindowFlag(Qt::CustomizeWindowHint, !allow);
    setWindowFlag(Qt::WindowCloseButtonHint, allow);
}

void TTaskDialog::set_FooterIcon(TaskDialogIcon icon)
{
    footer_icon_ = icon;
    update_footer();
}

void TTaskDialog::set_FooterText(const QString& text)
{
    footer_text_ = text;
    update_footer();
}

void TTaskDialog::set_ExpandButtonCaption(const QString& caption)
{
    expand_caption_ = caption;
    update_expander();
}

void TTaskDialog::set_ExpandedText(const QString& text)
{
    expanded_text_ = text;
    update_expander();
}

bool TTaskDialog::Expanded() const { return expand_button_->isChecked(); }

void TTaskDialog::set_Expanded(bool expanded) { expand_button_->setChecked(expanded); }

void TTaskDialog::add_RadioButton(const QString& caption)
{
    auto* radio = new QRadioButton(display_text(caption), this);
    // Names count from 1 and indexes from 0: the radio at index 0 is "opzione_1".
    radio->setObjectName(QStringLiteral("opzione_%1").arg(radios_.size() + 1));
    // The caption is kept as given, since the shown text has its line breaks changed;
    // RadioButtons() returns this one.
    radio->setProperty("caption", caption);
    // The first radio added starts checked, so a dialog with radios has a choice from the start.
    // Radios under one parent exclude each other, so checking another clears it.
    radio->setChecked(radios_.isEmpty());
    radio_layout_->addWidget(radio);
    radios_ << radio;
}

QStringList TTaskDialog::RadioButtons() const
{
    QStringList captions;
    for (const QRadioButton* r : radios_)
        captions << r->property("caption").toString();
    return captions;
}

void TTaskDialog::set_DefaultRadioButton(int index)
{
    if (index < 0 || index >= radios_.size())
        throw Exception(QStringLiteral("Radio button index out of bounds (%1)").arg(index));
    radios_[index]->setChecked(true);
}

int TTaskDialog::RadioButton() const
{
    for (int i = 0; i < radios_.size(); ++i)
        if (radios_[i]->isChecked())
            return i;
    // Reached when the dialog has no radio buttons.
    return -1;
}

int TTaskDialog::Execute()
{
    // Clears the result of an earlier run; afterwards result() is made to agree with what
    // run_modal() returned.
    setResult(mrNone);
    const int result = run_modal(this);
    setResult(result);
    return result;
}

void TTaskDialog::select_radio(int index)
{
    // An index out of range is ignored here, while set_DefaultRadioButton() throws for it.
    if (index >= 0 && index < radios_.size())
        radios_[index]->setChecked(true);
}

int TTaskDialog::click_button(int modal_result)
{
    QPushButton* button = button_for(modal_result);
    if (!button)
        return mrNone;
    // A real click runs the connected handler, so done() has already set the result read below.
    button->click();
    return result();
}

int TTaskDialog::cancel()
{
    reject();
    // A refused cancel leaves result() untouched, so mrNone is returned instead of whatever it
    // held.
    return allow_cancel_ ? result() : mrNone;
}

QList<int> TTaskDialog::shown_buttons() const
{
    QList<int> results;
    for (const QPushButton* b : buttons_)
        results << b->property(kResultProperty).toInt();
    return results;
}

void TTaskDialog::reject()
{
    // A dialog that may not be cancelled ignores Esc and the close box.
    if (allow_cancel_)
        done(mrCancel);
}

void TTaskDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done after the base class has handled the show, so the focus ends on the default button; if
    // no button has that result, the focus stays where it was.
    if (QPushButton* b = button_for(default_button_))
        b->setFocus();
}

QPushButton* TTaskDialog::button_for(int modal_result) const
{
    for (QPushButton* b : buttons_)
        if (b->property(kResultProperty).toInt() == modal_result)
            return b;
    return nullptr;
}

void TTaskDialog::rebuild_buttons()
{
    // Deleting a button also takes it out of the layout and drops its connection; the list must be
    // emptied before it is filled again.
    qDeleteAll(buttons_);
    buttons_.clear();
    for (const CommonButton& c : kCommonButtons) {
        // The order is the table's, not the caller's: mbCancel | mbYes gives "yes" and then
        // "cancel".
        if (!(common_buttons_ & c.bit))
            continue;
        auto* b = new QPushButton(QString::fromUtf8(c.caption), this);
        b->setObjectName(QString::fromLatin1(c.name));
        b->setProperty(kResultProperty, c.result);
        // In a dialog, an auto-default button becomes the default when it gets the focus; turned
        // off, the choice of set_DefaultButton() stands.
        b->setAutoDefault(false);
        const int result = c.result;
        connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
        button_layout_->addWidget(b);
        buttons_ << b;
    }
    // The new buttons know nothing of the stored default, so it is applied again; the setters can
    // thus be called in either order.
    set_DefaultButton(default_button_);
}

void TTaskDialog::update_footer()
{
    show_icon(footer_icon_label_, footer_icon_, 16);
    footer_label_->setText(display_text(footer_text_));
    // Either an icon or a text is enough to show the footer.
    footer_->setVisible(footer_icon_ != tdiNone || !footer_text_.isEmpty());
}

void TTaskDialog::update_expander()
{
    expand_button_->setText(expand_caption_);
    expand_button_->setVisible(!expanded_text_.isEmpty());
    expand_button_->setArrowType(Expanded() ? Qt::UpArrow : Qt::DownArrow);
    expanded_label_->setText(display_text(expanded_text_));
    // The button keeps its checked state while hidden, so a dialog expanded before it has a text
    // shows that text as soon as it is set.
    expanded_label_->setVisible(Expanded() && !expanded_text_.isEmpty());
}

} // namespace vcl
