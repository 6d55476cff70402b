#pragma once
// The layout of a report into pages: title, page header and footer, groups
// (new page, numbers restarted), details that stretch and split over pages,
// summary. With two passes the first only counts the pages, so the second
// knows each numbering's page count.
#include "TppComponent.h"
#include "TppPage.h"

#include <memory>

class TDataSet;

namespace vcl {

class TppBand;
class TppDevice;
class TppGroup;
struct TppBandLayout;

class TppEngine {
public:
    explicit TppEngine(TppReport& report);
    ~TppEngine();

    // Lays out every pass; the last one's pages go to `device`. With
    // `blank` one empty page is all there is.
    void run(TppDevice& device, bool blank);

private:
    void pass(int number, TppDevice* device, bool blank);
    void walk_records(TDataSet* ds);
    void open_groups(int from);
    bool opens_new_page(int from) const;
    int changed_group(const QVariantList& a, const QVariantList& b) const;
    QVariantList keys_at(TDataSet* ds, int record) const;
    void start_page();
    void end_page();
    void new_page();
    void place(TppBand* band, int row = 0);
    void emit_items(std::vector<TppDrawItem>& items, double height, const QColor& background);
    void split(TppBandLayout& laid);
    void restart_numbering();
    TppLayoutContext context() const;
    double footer_height() const;

    TppReport& report_;
    QList<TppGroup*> groups_;
    QSizeF page_size_;
    double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0; // printable area, points
    std::unique_ptr<TppPage> page_;
    TppDevice* device_ = nullptr;
    double y_ = 0;
    bool content_on_page_ = false;
    // The page was ended early, so its footer read the record it belongs to;
    // the next group starts a new one.
    bool page_ended_ = false;
    bool pending_restart_ = false;
    int absolute_ = 0;
    int page_no_ = 0;
    int segment_ = 0;
    std::vector<int> segment_pages_; // pages of each numbering, from the first pass
    std::vector<int> counted_;       // the same, being counted in this pass
    bool counts_known_ = false;
    QDateTime printed_at_;
};

} // namespace vcl
