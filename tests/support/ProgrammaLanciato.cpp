#include "ProgrammaLanciato.h"

#include "DMARC.h"
#include "DialogDriver.h"
#include "ModalResult.h"

namespace vx_test {

TPROGRAMMALANCIATO::TPROGRAMMALANCIATO(QWidget* owner) : vcl::TForm(owner)
{
    setObjectName(QStringLiteral("PROGRAMMALANCIATO"));
}

void atteso_lancio(DialogDriver& driver, const TARC& modulo, programma_lanciato& lanciato)
{
    // The handler runs later and holds references, so modulo and lanciato must outlive the launch.
    driver.handle_form(QStringLiteral("PROGRAMMALANCIATO"), [&modulo, &lanciato](QWidget* w) {
        const auto& parametri = modulo.passaggio.parametri_tra_programmi;
        lanciato.codice = modulo.programmi_recenti.value(0);
        lanciato.parametro = dynamic_cast<TPROGRAMMALANCIATO*>(w)->codice;
        lanciato.riga = parametri[29];
        lanciato.slot = {parametri[0], parametri[1], parametri[2]};
        lanciato.modale = true;
        return int(vcl::mrOk);
    });
}

} // namespace vx_test
