#pragma once
// The look of the grid and editor components: one skin name for the whole
// program, used while skins are on. The grids read it when they paint.
#include <QString>

namespace vcl {

class TSkinController {
public:
    QString SkinName() const { return skin_name_; }
    void set_SkinName(const QString& name) { skin_name_ = name; }
    bool UseSkins() const { return use_skins_; }
    void set_UseSkins(bool use) { use_skins_ = use; }

private:
    QString skin_name_;
    bool use_skins_ = false; // off until a skin is chosen
};

// The program's one controller.
TSkinController& skin_controller();

} // namespace vcl
