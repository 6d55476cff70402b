#pragma once
// Whether a debugger watches the process. On Linux any tracer attached to
// the process (a debugger, strace) counts.
namespace sys {

bool debugger_attached();

} // namespace sys
