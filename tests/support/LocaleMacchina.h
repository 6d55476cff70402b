#pragma once
// The process as a machine that is not Italian may run it: every test
// process forces the Italian locale, which hides any number or date read
// or written with the machine's locale instead of the session's format. The
// guard puts the default QLocale and the C library's locale of one machine
// in force for its life, and the earlier ones back afterwards.
#include <QLocale>
#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace vx_test {

enum class macchina { c, inglese };

// The machines a parsing test runs its cases on, each in turn.
inline constexpr macchina macchine_non_italiane[] = {macchina::c, macchina::inglese};

// "C" or "inglese", for the trace of a case and the name of a
// parameterised one (`INSTANTIATE_TEST_SUITE_P(..., nome_caso_macchina)`).
const char* nome_macchina(macchina m);
std::string nome_caso_macchina(const ::testing::TestParamInfo<macchina>& caso);

class LocaleMacchina {
public:
    explicit LocaleMacchina(macchina m);
    ~LocaleMacchina();
    LocaleMacchina(const LocaleMacchina&) = delete;
    LocaleMacchina& operator=(const LocaleMacchina&) = delete;

private:
    QLocale prima_;
    QString prima_c_;
};

} // namespace vx_test
