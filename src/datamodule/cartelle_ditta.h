#pragma once
// The folders of the print programs, set when a company is chosen: the first
// base folder is the documents folder of vx.cfg, the second the installation
// folder (its "report\" holds the shipped templates); the company's documents
// folder is named as the new-company copy makes it.
#include <QString>

class TARC;

// `cartella_documenti` is vx.cfg's folder, `cartella_installazione` the
// installation's; both end with "\".
void imposta_cartelle_ditta(TARC& modulo, const QString& ditta, const QString& cartella_documenti,
                            const QString& cartella_installazione);
// The installation folder as the suite sees it from its exe folder.
QString cartella_installazione_sessione();
