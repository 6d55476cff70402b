#pragma once
// The suite's grid: the class library's grid with one look for every screen
// (no editing, no tabbing, no row selection), lower-case titles, the
// multi-select switch, memos shown as text, clicks that count only when
// they began on the grid, both separator keys in decimal columns, and the
// column chosen by its title marked with a bright green title.
#include <optional>

#include "TRzDBGrid.h"

class trzdbgrid_vx : public vcl::TRzDBGrid {
    Q_OBJECT
    Q_PROPERTY(int options READ options_value WRITE set_options_value)
    Q_PROPERTY(bool multiselect READ multiselect WRITE set_multiselect)
public:
    explicit trzdbgrid_vx(QWidget* parent = nullptr);
    ~trzdbgrid_vx() override;

    // The stored options, with dgMultiSelect exactly when `multiselect`.
    vcl::TDBGridOptions options() const;
    void set_options(vcl::TDBGridOptions value);
    bool multiselect() const { return fmultiselect; }
    void set_multiselect(bool value);

    // The zoom scales the grid as a plain control: its column widths and
    // row height stay as they are.
    void ChangeScale(int m, int d) override;

    // The title colour of the column chosen by a title click (the class
    // library's clLime, 65280).
    static const QColor colore_colonna_selezionata;

protected:
    void TitleClick(vcl::TColumn* column) override;
    void DrawColumnCell(QPainter& canvas, const QRect& rect, int row, int data_col, vcl::TColumn* column,
                        vcl::TGridDrawState state) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void KeyPress(QChar& key) override;

    bool fmultiselect = false;
    // A mouse-down happened on the grid since the last mouse-up.
    bool fcliccato = false;

private:
    // The chosen column's title turns bright green; the column marked
    // before gets its own title colour back, unless the screen recoloured it.
    void marca_colonna(int indice);
    int fcolonna_marcata = -1;
    std::optional<QColor> fcolore_titolo_precedente;

    int options_value() const { return int(options()); }
    void set_options_value(int value) { set_options(vcl::TDBGridOptions(value)); }
};
