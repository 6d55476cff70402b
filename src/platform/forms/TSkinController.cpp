/*
 * Builds the shared controller on first use and keeps it.
 */
#include "TSkinController.h"

namespace vcl {

TSkinController& skin_controller()
{
    static TSkinController controller;
    return controller;
}

} // namespace vcl
