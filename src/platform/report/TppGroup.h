#pragma once
// A group of consecutive records with the same value of one field: its
// header prints before the first of them, its footer after the last; it may
// start a new page and restart the page numbers.
#include <QObject>

namespace vcl {

class TppBand;
class TppPropertyVisitor;

class TppGroup : public QObject {
    Q_OBJECT
public:
    explicit TppGroup(QObject* parent);

    QString BreakName() const { return break_name_; }
    void set_BreakName(const QString& field) { break_name_ = field; }
    bool NewPage() const { return new_page_; }
    void set_NewPage(bool v) { new_page_ = v; }
    bool ResetPageNo() const { return reset_page_no_; }
    void set_ResetPageNo(bool v) { reset_page_no_ = v; }
    TppBand* HeaderBand() const { return header_; }
    TppBand* FooterBand() const { return footer_; }

    void properties(TppPropertyVisitor& v);

private:
    QString break_name_;
    bool new_page_ = false;
    bool reset_page_no_ = false;
    TppBand* header_;
    TppBand* footer_;
};

} // namespace vcl
