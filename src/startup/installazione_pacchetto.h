#pragma once
// Installing or updating the packaged tax-declarations program that the
// installer carries as its "ZIP" resource "VX_DUVARIVADEVE".
#include <QDate>
#include <QString>
#include <functional>

// The packaged release and the names derived from it.
extern const QString versione_pacchetto;            // "12.01.00"
extern const QString nome_pacchetto;                // "VX_DUVARIVADEVE"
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

// Seams for tests and timings; the program uses the defaults.
struct opzioni_installazione {
    // Told of each step as it comes: "copia di sicurezza" (in the middle of
    // the backup copy), "copia eseguita", the extraction's steps ("entry
    // exe/VX_DUVARIVADEVE.exe", "block ...", "rename ...", "renamed ...")
    // and "fine"; a test stops the run dead there.
    std::function<void(const QString& passo)> passo;
    // false leaves the writing to disk to the system (timing only).
    bool su_disco = true;
};

// Installs (installato false) or updates the package into `cartella`. The
// temporary archive goes into the current folder. Side files and the
// temporary archive left by an interrupted run are removed first. An update
// first copies the installed executable to its dated backup; when the
// executable is in use the result is eseguibile_protetto and nothing is
// extracted. Every file, the backup too, replaces the old one whole by
// rename and is on disk before it does, so a run stopped at any moment
// leaves the old or the new program, never none. A failure removes the
// temporary archive and raises; the files extracted before it stay.
esito_installazione installa_pacchetto(const QString& cartella, bool installato, const QDate& giorno,
                                       const opzioni_installazione& opzioni = {});
// The same with the archive's bytes given by the caller.
esito_installazione installa_pacchetto(const QString& cartella, bool installato, const QDate& giorno,
                                       const char* archivio, qint64 dimensione,
                                       const opzioni_installazione& opzioni = {});
