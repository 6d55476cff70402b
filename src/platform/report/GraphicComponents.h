#pragma once
// The components that draw: shape, line, image and DB image, and the
// barcodes, whose symbols the printing devices draw.
#include "TppComponent.h"

namespace vcl {

class TppShape : public TppComponent {
public:
    using TppComponent::TppComponent;
    TppComponentKind Kind() const override { return ckShape; }
    TppShapeType Shape() const { return shape_; }
    void set_Shape(TppShapeType s) { shape_ = s; }
    QColor PenColor() const { return pen_; }
    void set_PenColor(const QColor& c) { pen_ = c; }
    double PenWidth() const { return pen_width_; }
    void set_PenWidth(double w) { pen_width_ = w; }
    QColor BrushColor() const { return brush_; }
    void set_BrushColor(const QColor& c) { brush_ = c; }
    void properties(TppPropertyVisitor& v) override;
    TppComponentLayout layout(const TppLayoutContext& ctx) override;

private:
    TppShapeType shape_ = stRectangle;
    QColor pen_ = Qt::black;
    double pen_width_ = 0.75;
    QColor brush_; // none
};

// A line along one side of the component's box.
class TppLine : public TppComponent {
public:
    using TppComponent::TppComponent;
    TppComponentKind Kind() const override { return ckLine; }
    TppLinePosition Position() const { return position_; }
    void set_Position(TppLinePosition p) { position_ = p; }
    double Weight() const { return weight_; }
    void set_Weight(double w) { weight_ = w; }
    QColor PenColor() const { return pen_; }
    void set_PenColor(const QColor& c) { pen_ = c; }
    void properties(TppPropertyVisitor& v) override;
    TppComponentLayout layout(const TppLayoutContext& ctx) override;

private:
    TppLinePosition position_ = lpTop;
    double weight_ = 0.75;
    QColor pen_ = Qt::black;
};

// A picture from a file (a suite path text). A missing or unreadable file
// prints nothing.
class TppImage : public TppComponent {
public:
    using TppComponent::TppComponent;
    TppComponentKind Kind() const override { return ckImage; }
    QString FileName() const { return file_name_; }
    void set_FileName(const QString& f) { file_name_ = f; }
    // Takes the file as the picture (the template keeps the path).
    void LoadFromFile(const QString& f) { file_name_ = f; }
    bool StretchImage() const { return stretch_image_; }
    void set_StretchImage(bool v) { stretch_image_ = v; }
    bool Center() const { return center_; }
    void set_Center(bool v) { center_ = v; }
    bool MaintainAspectRatio() const { return keep_ratio_; }
    void set_MaintainAspectRatio(bool v) { keep_ratio_ = v; }
    void properties(TppPropertyVisitor& v) override;
    TppComponentLayout layout(const TppLayoutContext& ctx) override;

protected:
    virtual QImage picture(const TppLayoutContext& ctx);
    void image_properties(TppPropertyVisitor& v);
    QString file_name_;
    bool stretch_image_ = false;
    bool center_ = false;
    bool keep_ratio_ = true;
};

// The picture held by a field: its bytes, or a path text to a file.
class TppDBImage : public TppImage {
public:
    using TppImage::TppImage;
    TppComponentKind Kind() const override { return ckDBImage; }
    void properties(TppPropertyVisitor& v) override;

protected:
    QImage picture(const TppLayoutContext& ctx) override;
};

class TppBarCode : public TppComponent {
public:
    using TppComponent::TppComponent;
    TppComponentKind Kind() const override { return ckBarCode; }
    // The symbology ("Code128", "EAN13", ...), settable while printing.
    QString BarCodeType() const { return type_; }
    void set_BarCodeType(const QString& t) { type_ = t; }
    QString Data() const { return data_; }
    void set_Data(const QString& d) { data_ = d; }
    // Code 39, Interleaved 2 of 5 and MSI: their check digit added.
    bool CalcCheckDigit() const { return check_digit_; }
    void set_CalcCheckDigit(bool v) { check_digit_ = v; }
    // One module's width in the report's units: the bars at their own width,
    // placed by Alignment; 0 (the default) stretches them over the box.
    double BarWidth() const { return bar_width_; }
    void set_BarWidth(double w) { bar_width_ = w; }
    void properties(TppPropertyVisitor& v) override;
    TppComponentLayout layout(const TppLayoutContext& ctx) override;

protected:
    void barcode_properties(TppPropertyVisitor& v);
    // The value to encode on the current record.
    virtual QString value(const TppLayoutContext& ctx) const { return data_; }
    QString type_ = QStringLiteral("Code128");
    QString data_;
    bool check_digit_ = false;
    double bar_width_ = 0;
};

class TppDBBarCode : public TppBarCode {
public:
    using TppBarCode::TppBarCode;
    TppComponentKind Kind() const override { return ckDBBarCode; }
    void properties(TppPropertyVisitor& v) override;

protected:
    QString value(const TppLayoutContext& ctx) const override;
};

} // namespace vcl
