#pragma once
// The session fixture of the tests that open the print program of the
// tests (STAMPAPROVA) through the launcher: its program row and class for
// the length of a test, and the form it left open closed at the end.
#include "elaborazioni_di_prova.h"

namespace vx_test {

class DbProgrammaStampa : public DbElabora {
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace vx_test
