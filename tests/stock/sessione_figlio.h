#pragma once
// A workstation in a child process of the stock tests: its user's session
// on the test databases the parent names in its environment (company T1,
// year 2024, EUR), and the environment that names them.
#include <QByteArray>
#include <QString>

#include "ChildTest.h"

class TARC;

namespace vx_test {
struct DatabaseNames;
}

namespace prova_stock {

// Opens the session of VX_FIGLIO_UTENTE on VX_FIGLIO_ARC, _DITTA and _ORDINAMENTO.
void apri_sessione_figlio(TARC& arc);
vx_test::EnvironmentList ambiente_figlio(const vx_test::DatabaseNames& nomi, const QByteArray& utente);

// The child's report file: text appended, the whole read back.
void scrivi_file(const QString& file, const QByteArray& testo);
QByteArray letto_file(const QString& file);

} // namespace prova_stock
