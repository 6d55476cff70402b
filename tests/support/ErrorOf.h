#pragma once
// The message of the vcl::Exception that `f` raises, empty when it raises
// none: lets a case table compare error texts.
#include <QString>
#include <functional>

namespace vx_test {

QString error_of(const std::function<void()>& f);

} // namespace vx_test
