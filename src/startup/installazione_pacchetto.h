#pragma once
// Installing or updating the packaged tax-declarations program that the
// installer carries as its "ZIP" resource "VX_DUVARIVADEVE".
#include <QDate>
#include <QString>

// The packaged release and the names derived from it.
extern const QString versione_pacchetto;          // "12.01.00"
extern const QString nome_pacchetto;              // "VX_DUVARIVADEVE"
extern const QString archivio_temporaneo_pacchetto; // "temporany_vx.zip"

enum class esito_installazione {
    installazione_eseguita, // first installation
    aggiornamento_installato,
    eseguibile_protetto // the installed executable is in use: nothing done
};

// The installed executable of installation folder `cartella` (a suite path
// text ending with "\"), and its dated backup copy.
QString eseguibile_installato(const QString& cartella);
QString copia_di_sicurezza(const QString& cartella, const QDate& giorno);

// Installs (installato false) or updates the package into `cartella`. The
// temporary archive goes into the current folder. An update first copies the
// installed executable to its dated backup; when the executable is in use the
// result is eseguibile_protetto and nothing is extracted. A failure while
// extracting puts the previous executable back from the backup, removes the
// temporary archive and raises.
esito_installazione installa_pacchetto(const QString& cartella, bool installato, const QDate& giorno);
// The same with the archive's bytes given by the caller.
esito_installazione installa_pacchetto(const QString& cartella, bool installato, const QDate& giorno,
                                       const char* archivio, qint64 dimensione);
