// The order's fulfilment commands wired to their topic
// (evasione_ordine_produzione), and "chiusura ordine" opened by the
// header's state.
#include "QVGESORDP.h"

#include "TRzBitBtn.h"
#include "evasione_ordine_produzione.h"

void TGESORDP::collega_evasione()
{
    v_evasione->OnClick = [this](QObject* s) { v_evasioneClick(s); };
    v_evasione_fasi->OnClick = [this](QObject* s) { v_evasione_fasiClick(s); };
    v_evasione_saldo->OnClick = [this](QObject* s) { v_evasione_saldoClick(s); };
}

void TGESORDP::v_evasioneClick(QObject*) { evasione_ordine->evadi(); }

void TGESORDP::v_evasione_fasiClick(QObject*) { evasione_ordine->avanza_fasi(); }

void TGESORDP::v_evasione_saldoClick(QObject*) { evasione_ordine->chiusura_ordine(); }

void TGESORDP::abilita_chiusura_ordine(bool abilita)
{
    v_evasione_saldo->setEnabled(abilita && ordine_mostrato() != 0 &&
                                 campo("situazione") == QLatin1String("evaso parziale"));
}
