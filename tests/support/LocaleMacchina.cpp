#include "LocaleMacchina.h"

#include <clocale>

namespace vx_test {

const char* nome_macchina(macchina m) { return m == macchina::c ? "C" : "inglese"; }

std::string nome_caso_macchina(const ::testing::TestParamInfo<macchina>& caso) { return nome_macchina(caso.param); }

LocaleMacchina::LocaleMacchina(macchina m)
    : prima_(QLocale()), prima_c_(QString::fromLatin1(std::setlocale(LC_ALL, nullptr)))
{
    if (m == macchina::c) {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_ALL, "C");
    } else {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Where the English locale is not installed its numbers are the C
        // library's own: "." for decimals.
        if (!std::setlocale(LC_ALL, "en_US.UTF-8"))
            std::setlocale(LC_ALL, "C");
    }
}

LocaleMacchina::~LocaleMacchina()
{
    std::setlocale(LC_ALL, prima_c_.toLatin1().constData());
    QLocale::setDefault(prima_);
}

} // namespace vx_test
