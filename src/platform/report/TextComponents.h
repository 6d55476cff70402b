#pragma once
// The components that print a text: label, DB text, memo, DB memo, system
// variable, calculated variable; rich text and check boxes beside them.
#include "TppComponent.h"

#include <QVariant>

namespace vcl {

// A text in the component's font, broken into lines; a stretching one grows
// to hold them all, another shows what fits its height.
class TppTextComponent : public TppComponent {
public:
    using TppComponent::TppComponent;
    bool WordWrap() const { return word_wrap_; }
    void set_WordWrap(bool v) { word_wrap_ = v; }
    QString DisplayFormat() const { return display_format_; }
    void set_DisplayFormat(const QString& f) { display_format_ = f; }

    void properties(TppPropertyVisitor& v) override;
    TppComponentLayout layout(const TppLayoutContext& ctx) override;
    // The text as it prints now.
    virtual QString display_text(const TppLayoutContext& ctx) = 0;

protected:
    virtual bool wraps() const { return word_wrap_; }
    bool word_wrap_ = false;
    QString display_format_;
};

class TppLabel : public TppTextComponent {
public:
    using TppTextComponent::TppTextComponent;
    TppComponentKind Kind() const override { return ckLabel; }
    QString Caption() const { return caption_; }
    void set_Caption(const QString& c) { caption_ = c; }
    void properties(TppPropertyVisitor& v) override;
    QString display_text(const TppLayoutContext&) override { return caption_; }

private:
    QString caption_;
};

class TppDBText : public TppTextComponent {
public:
    using TppTextComponent::TppTextComponent;
    TppComponentKind Kind() const override { return ckDBText; }
    void properties(TppPropertyVisitor& v) override;
    QString display_text(const TppLayoutContext& ctx) override;
};

class TppMemo : public TppTextComponent {
public:
    using TppTextComponent::TppTextComponent;
    TppComponentKind Kind() const override { return ckMemo; }
    QStringList& Lines() { return lines_; }
    void set_Lines(const QStringList& l) { lines_ = l; }
    void properties(TppPropertyVisitor& v) override;
    QString display_text(const TppLayoutContext&) override { return lines_.join(u'\n'); }

protected:
    bool wraps() const override { return true; }

private:
    QStringList lines_;
};

class TppDBMemo : public TppTextComponent {
public:
    using TppTextComponent::TppTextComponent;
    TppComponentKind Kind() const override { return ckDBMemo; }
    void properties(TppPropertyVisitor& v) override;
    QString display_text(const TppLayoutContext& ctx) override;

protected:
    bool wraps() const override { return true; }
};

// Page number, page count, "Pagina n di N", the date or time of the run.
class TppSystemVariable : public TppTextComponent {
public:
    using TppTextComponent::TppTextComponent;
    TppComponentKind Kind() const override { return ckSystemVariable; }
    TppVarType VarType() const { return var_type_; }
    void set_VarType(TppVarType t) { var_type_ = t; }
    void properties(TppPropertyVisitor& v) override;
    QString display_text(const TppLayoutContext& ctx) override;

private:
    TppVarType var_type_ = vtPageNo;
};

// A value the program computes in OnCalc each time the variable prints.
class TppVariable : public TppTextComponent {
public:
    using TppTextComponent::TppTextComponent;
    TppComponentKind Kind() const override { return ckVariable; }
    QVariant Value() const { return value_; }
    void set_Value(const QVariant& v) { value_ = v; }
    QString display_text(const TppLayoutContext& ctx) override;

    std::function<void(QObject* sender, QVariant& value)> OnCalc;

private:
    QVariant value_;
};

// HTML laid out in the component's width.
class TppRichText : public TppComponent {
public:
    using TppComponent::TppComponent;
    TppComponentKind Kind() const override { return ckRichText; }
    QString RichText() const { return html_; }
    void set_RichText(const QString& html) { html_ = html; }
    void properties(TppPropertyVisitor& v) override;
    TppComponentLayout layout(const TppLayoutContext& ctx) override;

protected:
    virtual QString html(const TppLayoutContext&) { return html_; }
    QString html_;
};

class TppDBRichText : public TppRichText {
public:
    using TppRichText::TppRichText;
    TppComponentKind Kind() const override { return ckDBRichText; }
    void properties(TppPropertyVisitor& v) override;

protected:
    QString html(const TppLayoutContext& ctx) override;
};

class TppCheckBox : public TppComponent {
public:
    using TppComponent::TppComponent;
    TppComponentKind Kind() const override { return ckCheckBox; }
    bool Checked() const { return checked_; }
    void set_Checked(bool v) { checked_ = v; }
    void properties(TppPropertyVisitor& v) override;
    TppComponentLayout layout(const TppLayoutContext& ctx) override;

protected:
    virtual bool is_checked(const TppLayoutContext&) { return checked_; }
    bool checked_ = false;
};

// Checked when the field holds true, a non-zero number or "si".
class TppDBCheckBox : public TppCheckBox {
public:
    using TppCheckBox::TppCheckBox;
    TppComponentKind Kind() const override { return ckDBCheckBox; }
    void properties(TppPropertyVisitor& v) override;

protected:
    bool is_checked(const TppLayoutContext& ctx) override;
};

// A value as a display format shows it: numbers through the number masks,
// dates and times through a date mask ("dd/mm/yyyy hh:nn"); without a
// format the field's own text.
QString format_display(const QVariant& value, const QString& format);

} // namespace vcl
