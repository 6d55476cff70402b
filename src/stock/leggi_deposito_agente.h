#pragma once
// The deposit of the sales agent tied to the logged-in user: the movement
// screen and its row dialog impose it on a user who works for an agent.
#include <QString>

// Empty when the user has no agent (utn.tag_codice) or the agent no deposit.
void leggi_deposito_agente(QString& tma_codice);
