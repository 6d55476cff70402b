#include "gestore_eccezioni.h"

#include <cstring>
#include <string_view>

#include "DMARC.h"

namespace {

std::u16string_view testo(const QString& s)
{
    return {reinterpret_cast<const char16_t*>(s.constData()), size_t(s.size())};
}

} // namespace

void gestore_eccezioni(const sys::CrashInfo& eccezione, bool& gestita)
{
    if (ARC && testo(ARC->sessione.bugreport_per_utente) == u"si") {
        sys::clear_current_report_file();
        sys::append_current_report_file("bugreport_");
        sys::append_current_report_file(testo(ARC->sessione.utente_attivo));
        sys::append_current_report_file(".txt");
    }
    // An access violation leaves the program in no state to carry on: it is
    // reported whatever an earlier handler or a setting says.
    if (std::strcmp(eccezione.class_name, "EAccessViolation") == 0)
        gestita = false;
}
