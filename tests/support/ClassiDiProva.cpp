/*
 * Unregisters the recorded names, then forgets them, so repeated calls do nothing.
 */
#include "ClassiDiProva.h"

#include "ClassRegistry.h"

namespace vx_test {

void ClassiDiProva::togli_classi()
{
    for (const QString& nome : registrate_)
        vcl::UnRegisterClass(nome);
    registrate_.clear();
}

} // namespace vx_test
