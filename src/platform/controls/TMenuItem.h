#pragma once
// A menu entry: caption ("-" is a separator), visibility, enabled and checked
// state, a click handler and sub-items. Sub-items become the entry's
// submenu; the root item of a popup or main menu puts them into that menu.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "TWinControl.h"

class QAction;
class QMenu;
class QWidget;

namespace vcl {

class TMenuItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE set_Caption)
    Q_PROPERTY(bool Visible READ Visible WRITE set_Visible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE set_Enabled)
    Q_PROPERTY(bool Checked READ Checked WRITE set_Checked)
    Q_PROPERTY(QString Hint READ Hint WRITE set_Hint)
    Q_PROPERTY(int Tag READ Tag WRITE set_Tag)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE set_ImageIndex)

public:
    explicit TMenuItem(QObject* owner = nullptr);
    ~TMenuItem() override;

    QString Name() const { return objectName(); }
    void set_Name(const QString& name) { setObjectName(name); }
    QString Caption() const { return caption_; }
    void set_Caption(const QString& caption);
    bool Visible() const;
    void set_Visible(bool visible);
    bool Enabled() const;
    void set_Enabled(bool enabled);
    bool Checked() const;
    void set_Checked(bool checked);
    QString Hint() const;
    void set_Hint(const QString& hint);
    int Tag() const { return tag_; }
    void set_Tag(int tag) { tag_ = tag; }
    int ImageIndex() const { return image_index_; }
    void set_ImageIndex(int index) { image_index_ = index; }
    bool IsLine() const { return caption_ == QLatin1String("-"); }

    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int i) const; // raises vcl::Exception out of range
    TMenuItem* operator[](int i) const { return Items(i); }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    void Delete(int index); // frees the item
    void Clear();           // frees every sub-item
    int IndexOf(const TMenuItem* item) const;
    TMenuItem* Parent() const { return parent_item_; }
    int MenuIndex() const { return parent_item_ ? parent_item_->IndexOf(this) : -1; }
    // The sub-item with that caption ("&" ignored, case ignored); nullptr if none.
    TMenuItem* Find(const QString& caption) const;

    // Runs the click as a user's choice would.
    virtual void Click();
    TNotifyEvent OnClick;

    QAction* action() const { return action_; }
    // The menu holding the sub-items (created with the first one).
    QWidget* container() const;
    // A root item puts its sub-items into this widget (a popup or a menu bar).
    void set_container(QWidget* widget);

private:
    void place(TMenuItem* item, int index);
    QWidget* ensure_container();

    QAction* action_;
    std::unique_ptr<QMenu> submenu_;
    QWidget* container_ = nullptr;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_item_ = nullptr;
    QString caption_;
    int tag_ = 0;
    int image_index_ = -1;
};

} // namespace vcl
