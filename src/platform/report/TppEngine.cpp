/*
 * Lays a report's bands out from the top of the page down and hands each finished page to a
 * device. run() makes one or two passes; pass() resets the page state, walks the records and sends
 * each band through place(), which prints it, moves it to a new page or has split() spread it.
 * Page state is also written back into the report, so event handlers and the layout context see
 * where printing stands. Pages are counted in segments, a new one at each restart of the
 * numbering, and the first of two passes supplies the second with those counts.
 */
#include "TppEngine.h"

#include "TDataSet.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppDevice.h"
#include "TppGroup.h"
#include "TppReport.h"

namespace vcl {

namespace {
// Slack in points, so that rounding in the unit conversions does not push out a band that just
// fits.
constexpr double engine_eps = 0.01;
}

TppEngine::TppEngine(TppReport& report) : report_(report), groups_(report.Groups())
{
    const TppReportSettings& s = report.Settings();
    QSizeF paper(to_points(s.PaperWidth, s.Units), to_points(s.PaperHeight, s.Units));
    // The paper is turned only when its shape disagrees with the orientation: 210 x 297 in
    // landscape becomes 297 x 210, while 297 x 210 stays as it is.
    if ((s.Orientation == poLandscape) != (paper.width() > paper.height()))
        paper.transpose();
    page_size_ = paper;
    left_ = to_points(s.MarginLeft, s.Units);
    top_ = to_points(s.MarginTop, s.Units);
    right_ = paper.width() - to_points(s.MarginRight, s.Units);
    bottom_ = paper.height() - to_points(s.MarginBottom, s.Units);
}

// The report holds a bare pointer to the page owned here; it is cleared even when an exception
// ended the run in the middle of a page.
TppEngine::~TppEngine() { report_.page_ = nullptr; }

void TppEngine::run(TppDevice& device, bool blank)
{
    // Taken once, so the bands of both passes are laid out with the same time.
    printed_at_ = QDateTime::currentDateTime();
    const bool two = report_.PassSetting() == psTwoPass;
    if (two) {
        pass(1, nullptr, blank);
        // The next pass() starts counted_ afresh, so the counts are saved here first.
        segment_pages_ = counted_;
        counts_known_ = true;
    }
    // The counting pass has a null device, so the real one sees nothing before this call.
    device.start(report_);
    pass(two ? 2 : 1, &device, blank);
    device.finish();
}

void TppEngine::pass(int number, TppDevice* device, bool blank)
{
    report_.current_pass_ = number;
    device_ = device;
    absolute_ = 0;
    page_no_ = 0;
    segment_ = 0;
    pending_restart_ = false;
    counted_.assign(1, 0);
    if (blank) {
        page_ = std::make_unique<TppPage>(page_size_, report_.Units());
        ++absolute_;
        ++page_no_;
        counted_[0] = 1;
        page_->PageNo = 1;
        page_->AbsolutePageNo = 1;
        if (device_)
            device_->page(*page_);
        page_.reset();
        return;
    }
    // The first page's header and title see the first record, not where an
    // earlier pass left the data.
    if (TppDBPipeline* pipeline = report_.DataPipeline())
        if (TDataSet* ds = pipeline->active_dataset())
            ds->First();
    start_page();
    if (TppBand* title = report_.find_band(bkTitle); title && title->Visible()) {
        place(title);
        if (title->NewPage())
            new_page();
    }
    // Without a pipeline the detail band is placed once, as row 0.
    if (TppDBPipeline* pipeline = report_.DataPipeline())
        walk_records(pipeline->active_dataset());
    else
        place(report_.find_band(bkDetail));
    place(report_.find_band(bkSummary));
    end_page();
}

// `record` counts from 0, so RecNo() - 1 is the current record and RecNo() the one after it. A
// break field the dataset lacks gives an invalid value for each record, so its group never breaks
// by itself.
QVariantList TppEngine::keys_at(TDataSet* ds, int record) const
{
    QVariantList keys;
    for (TppGroup* g : groups_) {
        TField* f = ds->FindField(g->BreakName());
        keys << (f ? ds->value_at(record, f->Index()) : QVariant());
    }
    return keys;
}

// Index of the outermost group whose value differs, or the number of groups when none does. Keys
// (A, 1) and (A, 2) give 1, so just the inner group breaks; (A, 1) and (B, 1) give 0, and both do.
int TppEngine::changed_group(const QVariantList& a, const QVariantList& b) const
{
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return i;
    return int(a.size());
}

void TppEngine::walk_records(TDataSet* ds)
{
    if (!ds)
        return;
    int row = 0;
    QVariantList previous;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const QVariantList keys = keys_at(ds, ds->RecNo() - 1);
        open_groups(previous.isEmpty() ? 0 : changed_group(previous, keys));
        if (device_)
            device_->record(*ds);
        place(report_.find_band(bkDetail), row++);
        const bool last = ds->RecNo() >= ds->RecordCount();
        // The last record closes all groups. Otherwise the next record's keys decide, and with no
        // change `closing` equals the group count, so the loop below prints no footer. Footers go
        // from the innermost group outwards.
        const int closing = last ? 0 : changed_group(keys, keys_at(ds, ds->RecNo()));
        for (int g = int(groups_.size()) - 1; g >= closing; --g)
            place(groups_[g]->FooterBand());
        // The footer of a page that the next record's group leaves shows
        // this record, not the next one.
        if (!last && content_on_page_ && opens_new_page(closing)) {
            end_page();
            // No page is open from here on. The next record breaks at the same index, so
            // open_groups() is sure to enter its loop and start the page before a band is placed.
            page_ended_ = true;
        }
        previous = keys;
    }
    // The summary and the last footer read the last record.
    if (ds->Eof() && ds->RecordCount() > 0)
        ds->Last();
}

// A break at one group reopens all the groups inside it, so their flags count too.
bool TppEngine::opens_new_page(int from) const
{
    for (int g = from; g < groups_.size(); ++g)
        if (groups_[g]->NewPage())
            return true;
    return false;
}

void TppEngine::open_groups(int from)
{
    for (int g = from; g < groups_.size(); ++g) {
        TppGroup* group = groups_[g];
        // The request may outlive this call. A page started below takes it up; a page still
        // without content is renumbered in place; on a page already in use it waits for the next
        // start_page().
        if (group->ResetPageNo())
            pending_restart_ = true;
        if (page_ended_) {
            page_ended_ = false;
            start_page();
        } else if (group->NewPage() && content_on_page_) {
            new_page();
        } else if (pending_restart_ && !content_on_page_)
            restart_numbering();
        place(group->HeaderBand());
    }
}

// Turns the current page, already counted, into page 1 of a new segment. With counted_ at {3} and
// page 3 still empty, the counts become {2, 1}.
void TppEngine::restart_numbering()
{
    pending_restart_ = false;
    if (page_no_ <= 1 && counted_[segment_] <= 1)
        return; // the numbering starts on this page already
    --counted_[segment_];
    ++segment_;
    counted_.push_back(1);
    page_no_ = 1;
    page_->PageNo = 1;
    report_.page_no_ = 1;
    report_.page_count_ = counts_known_ && segment_ < int(segment_pages_.size()) ? segment_pages_[segment_] : 0;
}

TppLayoutContext TppEngine::context() const
{
    TppLayoutContext ctx;
    ctx.report = &report_;
    ctx.units = report_.Units();
    ctx.page_no = page_no_;
    // Zero while the pages are still being counted and in a single-pass report.
    ctx.page_count = report_.page_count_;
    ctx.printed_at = printed_at_;
    return ctx;
}

// The space kept free comes from the footer's set height, and end_page() puts the footer's top at
// the same distance from the bottom margin.
double TppEngine::footer_height() const
{
    TppBand* footer = report_.find_band(bkFooter);
    return footer && footer->Visible() ? to_points(footer->Height(), report_.Units()) : 0;
}

void TppEngine::start_page()
{
    ++absolute_;
    if (pending_restart_ && absolute_ > 1) {
        pending_restart_ = false;
        ++segment_;
        // Starts at zero because this page is counted just below; restart_numbering() starts at
        // one, its page having been counted before.
        counted_.push_back(0);
        page_no_ = 0;
    }
    ++page_no_;
    ++counted_[segment_];
    page_ = std::make_unique<TppPage>(page_size_, report_.Units());
    page_->PageNo = page_no_;
    page_->AbsolutePageNo = absolute_;
    // The report's page fields are set before OnStartPage and the header run, since both may read
    // them.
    report_.page_ = page_.get();
    report_.page_no_ = page_no_;
    report_.absolute_page_no_ = absolute_;
    report_.page_count_ = counts_known_ && segment_ < int(segment_pages_.size()) ? segment_pages_[segment_] : 0;
    y_ = top_;
    report_.print_position_ = y_;
    content_on_page_ = false;
    if (report_.OnStartPage)
        report_.OnStartPage(&report_);
    place(report_.find_band(bkHeader));
    // A page with nothing but its header counts as empty, so a group with NewPage does not leave
    // it behind unused.
    content_on_page_ = false;
}

void TppEngine::end_page()
{
    if (TppBand* footer = report_.find_band(bkFooter); footer && footer->Visible()) {
        y_ = bottom_ - footer_height();
        TppBandLayout laid = footer->layout(context(), 0);
        emit_items(laid.items, laid.height, laid.background);
        footer->after_print();
    }
    report_.print_position_ = y_;
    // The handler runs while the report still points at the page and before the device receives
    // it.
    if (report_.OnEndPage)
        report_.OnEndPage(&report_);
    if (device_)
        device_->page(*page_);
    report_.page_ = nullptr;
    page_.reset();
}

void TppEngine::new_page()
{
    end_page();
    start_page();
}

void TppEngine::emit_items(std::vector<TppDrawItem>& items, double height, const QColor& background)
{
    // The background goes in ahead of the band's items so that it lies beneath them. An invalid
    // colour means none, and the invalid pen leaves the rectangle without an outline.
    if (background.isValid() && height > 0) {
        TppDrawItem bg;
        bg.kind = TppDrawItem::Rect;
        bg.rect = QRectF(left_, y_, right_ - left_, height);
        bg.brush = background;
        bg.pen = QColor();
        page_->add_item(std::move(bg));
    }
    for (TppDrawItem& item : items) {
        // Items arrive relative to the band's corner and are moved to their place on the page; the
        // caller's vector is spent afterwards.
        item.rect.translate(left_, y_);
        page_->add_item(std::move(item));
    }
    y_ += height;
    report_.print_position_ = y_;
}

void TppEngine::place(TppBand* band, int row)
{
    if (!band)
        return;
    // A band's BeforePrint decides whether it prints this time, so it runs
    // for a band its last call hid too.
    if (band->BeforePrint)
        band->BeforePrint(band);
    if (!band->Visible())
        return;
    TppBandLayout laid = band->layout(context(), row, false);
    const double room = bottom_ - footer_height() - y_;
    const bool header = band->Kind() == bkHeader;
    // The header prints whatever its height, since new_page() would place it again without end. An
    // unstretched band too tall for the room also prints at once on an empty page, as another page
    // would offer no more.
    if (laid.height <= room + engine_eps || header || (!content_on_page_ && !laid.stretched)) {
        emit_items(laid.items, laid.height, laid.background);
    } else if (!laid.stretched) {
        new_page();
        emit_items(laid.items, laid.height, laid.background);
    } else {
        split(laid);
    }
    if (!header)
        content_on_page_ = true;
    band->after_print();
}

// A stretched band over as many pages as it needs: each page takes the items
// that end above its bottom; an item crossing it moves whole to the next.
void TppEngine::split(TppBandLayout& laid)
{
    std::vector<TppDrawItem> rest = std::move(laid.items);
    double height = laid.height;
    for (;;) {
        const double room = bottom_ - footer_height() - y_;
        if (height <= room + engine_eps) {
            emit_items(rest, height, laid.background);
            return;
        }
        // The cut starts at the page's bottom and rises to the top of the items crossing it. With
        // room for 100 points, an item from 90 to 110 sets the cut at 90.
        double cut = room;
        for (const TppDrawItem& item : rest)
            if (item.rect.bottom() > room + engine_eps && item.rect.top() < cut)
                cut = std::max(0.0, item.rect.top());
        if (cut <= engine_eps && !content_on_page_)
            cut = room; // not even one item fits an empty page: it stands clipped
        std::vector<TppDrawItem> here, later;
        for (TppDrawItem& item : rest) {
            // The second test keeps a flat item, such as a rule lying right on the bottom edge,
            // which the first would send on.
            if (item.rect.top() < cut - engine_eps || (cut == room && item.rect.bottom() <= room + engine_eps))
                here.push_back(std::move(item));
            else
                later.push_back(std::move(item));
        }
        emit_items(here, cut, laid.background);
        // What is left is measured from the cut: after a cut at 90 in a band 150 high, an item at
        // 90 moves to 0 and 60 points remain.
        for (TppDrawItem& item : later)
            item.rect.translate(0, -cut);
        rest = std::move(later);
        height -= cut;
        new_page();
        content_on_page_ = true;
    }
}

} // namespace vcl
