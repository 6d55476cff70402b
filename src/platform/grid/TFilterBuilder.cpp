/*
 * Builds a dialog that edits a table filter as a list of lines, each a column chooser and a LIKE
 * pattern, plus one choice between all and any. Both constructors end in build, which lays out the
 * widgets and fills one line per existing condition. Nothing outside the dialog changes while it
 * is open. After mrOk, the static Execute functions either call apply to write the lines into the
 * view, or copy them into the caller's variables.
 */
#include "TFilterBuilder.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "MessageBox.h"
#include "ModalResult.h"

namespace vcl {

namespace {

// Hidden columns are not skipped, so a caption's place in the list is the view's own column
// number. conditions() and apply() depend on that match.
QStringList TFilterBuilder_captions(const TDBTableView& view)
{
    QStringList captions;
    for (int c = 0; c < view.column_count(); ++c)
        captions << view.column_caption(c);
    return captions;
}

} // namespace

// The view must not be null, since its captions are read while the members are initialised. The
// captions are taken once and do not follow later changes to the view.
TFilterBuilder::TFilterBuilder(TDBTableView* view, QWidget* parent)
    : QDialog(parent ? parent : view), view_(view), columns_(TFilterBuilder_captions(*view))
{
    build(view->filter_operator(), view->filter_conditions());
}

// view_ stays null here, which turns apply() into a no-op. The caller reads join() and
// conditions() instead.
TFilterBuilder::TFilterBuilder(const QStringList& columns, TDBTableView::filter_join join,
                               const std::vector<TDBTableView::filter_condition>& conditions, QWidget* parent)
    : QDialog(parent), columns_(columns)
{
    build(join, conditions);
}

void TFilterBuilder::build(TDBTableView::filter_join join,
                           const std::vector<TDBTableView::filter_condition>& conditions)
{
    setObjectName(QStringLiteral("TFilterBuilder"));
    setWindowTitle(QStringLiteral("definizione filtro"));
    auto* box = new QVBoxLayout(this);
    join_ = new QComboBox(this);
    join_->setObjectName(QStringLiteral("v_operatore"));
    join_->addItems({QStringLiteral("tutte le condizioni"), QStringLiteral("almeno una condizione")});
    // Item 0 means all and item 1 means any. set_join and join() use the same numbering, so the
    // order of the two items must not change.
    join_->setCurrentIndex(join == TDBTableView::filter_join::any ? 1 : 0);
    box->addWidget(new QLabel(QStringLiteral("righe che soddisfano"), this));
    box->addWidget(join_);
    lines_box_ = new QVBoxLayout;
    box->addLayout(lines_box_);
    for (const TDBTableView::filter_condition& c : conditions) {
        add_line();
        set_condition(condition_lines() - 1, c.column, c.pattern);
    }
    // One empty line follows the existing conditions, so a condition can be typed at once even
    // when the filter was empty.
    add_line();
    auto* add = new QPushButton(QStringLiteral("aggiungi condizione"), this);
    add->setObjectName(QStringLiteral("v_aggiungi"));
    connect(add, &QPushButton::clicked, this, [this] { add_line(); });
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Conferma"), this);
    ok->setObjectName(QStringLiteral("v_conferma"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
    auto* cancel = new QPushButton(QStringLiteral("Annulla"), this);
    cancel->setObjectName(QStringLiteral("v_annulla"));
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    buttons->addWidget(add);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    box->addLayout(buttons);
}

int TFilterBuilder::condition_lines() const { return int(lines_.size()); }

void TFilterBuilder::add_line()
{
    // The count is taken before the new line is stored, so object names start from 0: v_colonna_0,
    // v_modello_0.
    const int n = condition_lines();
    line l{new QComboBox(this), new QLineEdit(this)};
    l.column->setObjectName(QStringLiteral("v_colonna_%1").arg(n));
    l.pattern->setObjectName(QStringLiteral("v_modello_%1").arg(n));
    // The blank first item stands for "no column" and moves each real column one place down:
    // column 2 is item 3.
    l.column->addItem(QString());
    l.column->addItems(columns_);
    auto* row = new QHBoxLayout;
    row->addWidget(l.column);
    row->addWidget(new QLabel(QStringLiteral("come"), this));
    row->addWidget(l.pattern, 1);
    lines_box_->addLayout(row);
    // The widgets belong to the dialog; lines_ keeps plain pointers to them in the order shown.
    lines_.push_back(l);
}

// A line number out of range is ignored. A column out of range picks the blank item but still puts
// the pattern in the edit.
void TFilterBuilder::set_condition(int line, int column, const QString& pattern)
{
    if (line < 0 || line >= condition_lines())
        return;
    lines_[size_t(line)].column->setCurrentIndex(column >= 0 && column < int(columns_.size()) ? column + 1 : 0);
    lines_[size_t(line)].pattern->setText(pattern);
}

void TFilterBuilder::set_join(TDBTableView::filter_join join)
{
    join_->setCurrentIndex(join == TDBTableView::filter_join::any ? 1 : 0);
}

TDBTableView::filter_join TFilterBuilder::join() const
{
    return join_->currentIndex() == 1 ? TDBTableView::filter_join::any : TDBTableView::filter_join::all;
}

// Undoes the shift of the blank item: item 3 comes back as column 2, and item 0 drops the line.
std::vector<TDBTableView::filter_condition> TFilterBuilder::conditions() const
{
    std::vector<TDBTableView::filter_condition> out;
    for (const line& l : lines_)
        if (l.column->currentIndex() > 0 && !l.pattern->text().isEmpty())
            out.push_back({l.column->currentIndex() - 1, l.pattern->text()});
    return out;
}

// The old conditions are cleared first, or a column no longer named in the lines would keep its
// pattern. The begin and end calls fold all these steps into one filter_changed.
void TFilterBuilder::apply()
{
    if (!view_)
        return;
    view_->begin_filter_update();
    view_->clear_filter();
    view_->set_filter_operator(join());
    for (const TDBTableView::filter_condition& c : conditions())
        view_->set_filter_condition(c.column, c.pattern);
    view_->end_filter_update();
}

bool TFilterBuilder::Execute(TDBTableView& view)
{
    TFilterBuilder builder(&view);
    if (run_modal(&builder) != mrOk)
        return false;
    builder.apply();
    return true;
}

// join and conditions are read to fill the dialog and written only after mrOk, so a cancelled
// dialog leaves both as they were.
bool TFilterBuilder::Execute(const QStringList& columns, TDBTableView::filter_join& join,
                             std::vector<TDBTableView::filter_condition>& conditions, QWidget* parent)
{
    TFilterBuilder builder(columns, join, conditions, parent);
    if (run_modal(&builder) != mrOk)
        return false;
    join = builder.join();
    conditions = builder.conditions();
    return true;
}

} // namespace vcl
