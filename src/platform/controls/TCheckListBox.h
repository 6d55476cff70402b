#pragma once
// A list box whose lines carry a check mark.
#include <vector>

#include "TListBox.h"

namespace vcl {

class TCheckListBox : public TListBox {
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget* parent = nullptr);
    ~TCheckListBox() override;

    bool Checked(int index) const;
    void set_Checked(int index, bool checked);
    // The user changed a line's mark.
    TNotifyEvent OnClickCheck;

protected:
    void rows_rebuilt() override;

private:
    bool filling_ = false;
};

} // namespace vcl
