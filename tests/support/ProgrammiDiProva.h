#pragma once
// Small programs the tests start: shell scripts written into a temporary
// folder, and the wait for what a detached one writes.
#include <QString>
#include <QStringList>

#include "TempFolder.h"
#include "VariabileAmbiente.h"

namespace vx_test {

// An executable "#!/bin/sh" script at `relativo` with `corpo`.
void scrivi_script(TempFolder& t, const QString& relativo, const QString& corpo);

// The text a detached program writes into `file`, once it ends with "fine\n";
// empty after 5 s.
QString attendi_testo(const QString& file);

// A fake desktop opener first on PATH, adding to its log what it is given
// and "fine" on a line of their own.
class ApritoreFinto {
public:
    explicit ApritoreFinto(TempFolder& t);
    // The log; empty after 5 s without one.
    QString aperto() const { return attendi_testo(registro_); }
    const QString& registro() const { return registro_; }

private:
    QString registro_;
    VariabileAmbiente path_;
};

// A VX_MODULA in the folder: it writes, one a line, "argomento:" and each
// argument, then "utente:" and "password:" with the database credentials
// it found in its environment.
class ModulaFinto {
public:
    explicit ModulaFinto(TempFolder& t);
    // The folder to take as the program's, with its final "/".
    QString cartella() const { return cartella_; }
    // Its lines without the end mark; empty after 5 s without them.
    QStringList letto() const;
    const QString& uscita() const { return uscita_; }

private:
    QString cartella_;
    QString uscita_;
};

} // namespace vx_test
