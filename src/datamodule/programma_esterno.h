#pragma once
// How an external program of the program registry is started: its file,
// working folder and arguments.
#include <QString>
#include <QStringList>

struct tprogramma_esterno {
    QString file;
    QString cartella;
    QStringList argomenti;
};

// `programma_esterno` is a file, optionally followed by a blank and fixed
// arguments (a parameter text). A caller's `parametri_esterni`, when given,
// is the one argument, whatever it holds; otherwise, with fixed arguments,
// every value of `valori_sessione` (each one argument, an empty one included)
// and then the fixed arguments.
tprogramma_esterno prepara_programma_esterno(const QString& programma_esterno, const QString& parametri_esterni,
                                             const QStringList& valori_sessione);

// The folder of a Windows path text without its trailing backslash, except
// for a root ("C:\"); empty without a backslash.
QString cartella_di(const QString& percorso);
