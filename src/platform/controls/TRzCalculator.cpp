/*
 * Runs a pop-up calculator that works from left to right, without operator precedence. Buttons and
 * keys both end in press, which edits entry_ or applies the operator waiting in pending_ to
 * accumulator_ and the shown number: 2 + 3 * 4 = shows 5 at the *, then 20. fresh_ marks a shown
 * number that the next digit replaces. OK finishes the calculation, closes and passes the result
 * to OnResult; Escape closes without one.
 */
#include "TRzCalculator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "NumberEditFormat.h"
#include "tasto_invio.h"

namespace vcl {

TRzCalculator::TRzCalculator(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("calcolatrice"));
    setFrameShape(QFrame::Box);
    auto* column = new QVBoxLayout(this);
    display_ = new QLabel(this);
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setObjectName(QStringLiteral("display"));
    column->addWidget(display_);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    const QStringList rows[] = {{"7", "8", "9", "/"},
                                {"4", "5", "6", "*"},
                                {"1", "2", "3", "-"},
                                {"0", QString(EditDecimalSeparator()), "=", "+"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            add_button(grid, rows[r][c], r, c);
    add_button(grid, QStringLiteral("C"), 4, 0);
    add_button(grid, QStringLiteral("OK"), 4, 3);
    show_value(0);
}

TRzCalculator::~TRzCalculator() = default;

void TRzCalculator::add_button(QGridLayout* grid, const QString& caption, int row, int column)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QStringLiteral("tasto_") + caption);
    // Keeps the keyboard on the frame, whose keyPressEvent handles the keys.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, caption] { press(caption); });
    grid->addWidget(b, row, column);
}

void TRzCalculator::set_Value(double value)
{
    accumulator_ = value;
    pending_ = QChar();
    // After set_Value(12), typing 3 gives 3, not 123.
    fresh_ = true;
    show_value(value);
}

double TRzCalculator::Value() const
{
    double v = 0;
    // Text that does not parse falls back to the accumulator.
    return EditTryStrToFloat(display_->text(), v) ? v : accumulator_;
}

QString TRzCalculator::Display() const { return display_->text(); }

void TRzCalculator::show_value(double value)
{
    entry_ = EditFloatToStr(value);
    display_->setText(entry_);
}

void TRzCalculator::apply_pending()
{
    // Read before accumulator_ changes, as Value can fall back to it. With no operator pending the
    // operand becomes the accumulator, and division by zero gives 0.
    const double operand = Value();
    if (pending_ == u'+')
        accumulator_ += operand;
    else if (pending_ == u'-')
        accumulator_ -= operand;
    else if (pending_ == u'*')
        accumulator_ *= operand;
    else if (pending_ == u'/')
        accumulator_ = operand == 0 ? 0 : accumulator_ / operand;
    else
        accumulator_ = operand;
    pending_ = QChar();
    show_value(accumulator_);
}

void TRzCalculator::press(const QString& caption)
{
    // Longer captions give a null QChar and fall through to the comparisons by name.
    const QChar c = caption.size() == 1 ? caption.at(0) : QChar();
    if (c.isDigit() || c == EditDecimalSeparator()) {
        if (fresh_)
            entry_.clear();
        fresh_ = false;
        // A second separator in the same entry is ignored.
        if (c != EditDecimalSeparator() || !entry_.contains(c))
            entry_ += c;
        display_->setText(entry_);
    } else if (QStringLiteral("+-*/").contains(c) && !c.isNull()) {
        // The earlier operator is applied before the new one is stored, since apply_pending clears
        // pending_.
        apply_pending();
        pending_ = c;
        fresh_ = true;
    } else if (caption == QLatin1String("=")) {
        apply_pending();
        fresh_ = true;
    } else if (caption == QLatin1String("C")) {
        set_Value(0);
    } else if (caption == QLatin1String("OK")) {
        apply_pending();
        const double result = accumulator_;
        close();
        if (OnResult)
            OnResult(result);
    }
}

void TRzCalculator::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (vcl::tasto_invio(e->key())) {
        press(QStringLiteral("OK"));
        return;
    }
    QString t = e->text();
    // A typed thousands separator counts as the decimal one.
    if (t == QString(EditThousandSeparator()))
        t = EditDecimalSeparator();
    // The size test guards at(0) and keeps out empty text, which contains() would match.
    if (t.size() == 1 &&
        (t.at(0).isDigit() || QStringLiteral("+-*/=").contains(t) || t == QString(EditDecimalSeparator())))
        press(t);
    else if (t.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0)
        press(QStringLiteral("C"));
    else
        QFrame::keyPressEvent(e);
}

} // namespace vcl
