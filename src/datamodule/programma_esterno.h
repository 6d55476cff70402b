#pragma once
// How an external program of the program registry is started: its file,
// working folder and argument line (split into arguments without a shell).
#include <QString>
#include <QStringList>

struct tprogramma_esterno {
    QString file;
    QString cartella;
    QString argomenti;
};

// `programma_esterno` is a file, optionally followed by a blank and fixed
// arguments. With fixed arguments the line is `parametri_esterni` when
// given, else every value of `valori_sessione` and then the fixed
// arguments; without, it is `parametri_esterni`.
tprogramma_esterno prepara_programma_esterno(const QString& programma_esterno, const QString& parametri_esterni,
                                             const QStringList& valori_sessione);

// The value as one argument of a line: quoted when it holds blanks or quotes.
QString argomento_riga(const QString& valore);

// The folder of a Windows path text without its trailing backslash, except
// for a root ("C:\"); empty without a backslash.
QString cartella_di(const QString& percorso);
