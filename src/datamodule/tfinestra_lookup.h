#pragma once
// The public fields of the lookup and browse windows that their openers set
// before the modal show and read back after it. The windows stand on the
// screen framework, above the openers, and are created by registered name.
#include <QString>
#include <QStringList>
#include <QVariant>

class TMyConnection;

class tfinestra_lookup {
public:
    virtual ~tfinestra_lookup();

    TMyConnection* databasename = nullptr; // the connection to search
    QString nometabella;                   // not set by the openers
    QString nomelookup;                    // the lookup definition to use
    QString chiave_fissa;
    QString multiselezione;                      // "si": several keys may be chosen
    QString programma_gestione;                  // program that maintains the archive
    QStringList* lista_multiselezione = nullptr; // the chosen keys, the opener's list
    QVariant filtro_01;
    QVariant filtro_02;
    QVariant filtro_03;
    bool obbligatorio = false; // a choice is required

protected:
    tfinestra_lookup() = default;
};
