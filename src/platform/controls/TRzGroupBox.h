/*
 * Gives Qt's group box the library's property names; caption and colour are read from and written
 * to the Qt widget, so no second copy can drift from what is shown.
 */
#pragma once
// The class library's group box: a captioned container with a colour.
#include <QColor>
#include <QGroupBox>

#include "TWinControl.h"

namespace vcl {

// QGroupBox has to stay first in the base list, since Qt's moc expects the QObject base there.
class TRzGroupBox : public QGroupBox, public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE set_Caption)
    Q_PROPERTY(QColor Color READ Color WRITE set_Color)
    Q_PROPERTY(int StyleElements READ StyleElements WRITE set_StyleElements)
public:
    explicit TRzGroupBox(QWidget* parent = nullptr);
    ~TRzGroupBox() override;

    QString Caption() const { return title(); }
    void set_Caption(const QString& caption) { setTitle(caption); }
    QColor Color() const;
    void set_Color(const QColor& color);
    int StyleElements() const { return style_elements_; }
    void set_StyleElements(int elements) { style_elements_ = elements; }

private:
    int style_elements_ = 7;
};

} // namespace vcl
