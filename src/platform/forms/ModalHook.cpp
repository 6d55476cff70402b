/*
 * Holds the one interceptor pointer, atomic because threads may share it; the object isn't owned.
 */
#include "ModalHook.h"

#include <atomic>

namespace vcl {

namespace {
std::atomic<ModalInterceptor*> g_interceptor{nullptr};
}

void set_modal_interceptor(ModalInterceptor* interceptor) { g_interceptor = interceptor; }
ModalInterceptor* modal_interceptor() { return g_interceptor; }

} // namespace vcl
