/*
 * Puts the packaged program in place from a ZIP archive held in memory. The overload without bytes
 * finds that archive among the embedded resources and hands it to the other one, which clears
 * leftovers, backs up the present executable on an update, tests whether it is in use and only
 * then extracts. Errors found here travel to the caller as vcl::Exception, while an executable in
 * use is an ordinary result. Progress goes out through the callback in the options.
 */
#include "installazione_pacchetto.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <vector>

#include "Exception.h"
#include "FileInUse.h"
#include "Resources.h"
#include "SideFile.h"
#include "TZipFile.h"
#include "paths.h"

const QString versione_pacchetto = QStringLiteral("12.01.00");
const QString nome_pacchetto = QStringLiteral("VX_DUVARIVADEVE");
const QString archivio_temporaneo_pacchetto = QStringLiteral("temporany_vx.zip");

namespace {

constexpr qint64 kBuffer = 1048576;

// Calling an empty std::function throws, so the default options, which hold no callback, are
// filtered here.
void avvisa(const opzioni_installazione& opzioni, const QString& passo)
{
    if (opzioni.passo)
        opzioni.passo(passo);
}

// Copies through a 1 MiB buffer into a new file that replaces `a` whole.
void copia_file(const QString& da, const QString& a, const opzioni_installazione& opzioni)
{
    QFile sorgente(da);
    if (!sorgente.open(QIODevice::ReadOnly))
        throw vcl::Exception(QStringLiteral("Impossibile leggere %1: %2").arg(da, sorgente.errorString()));
    vcl::SideFile destinazione(a, opzioni.su_disco);
    std::vector<char> buffer(kBuffer);
    for (;;) {
        const qint64 letti = sorgente.read(buffer.data(), kBuffer);
        // A negative count is a read error and zero is the end of the file; taking the first for
        // the second would commit a truncated backup.
        if (letti < 0)
            throw vcl::Exception(QStringLiteral("Impossibile leggere %1: %2").arg(da, sorgente.errorString()));
        if (letti == 0)
            break;
        destinazione.write(buffer.data(), letti);
        avvisa(opzioni, QStringLiteral("copia di sicurezza"));
    }
    destinazione.commit();
    // The backup is a new file, so it needs the source's permissions, execute bits included, set
    // on it.
    QFile::setPermissions(a, sorgente.permissions());
    if (opzioni.su_disco)
        vcl::sync_folder(QFileInfo(a).path());
}

// Deleted as soon as it is extracted, so it need not reach the disk.
void scrivi_archivio_temporaneo(const QString& file, const char* dati, qint64 dimensione)
{
    QFile archivio(file);
    if (!archivio.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw vcl::Exception(QStringLiteral("Impossibile scrivere %1: %2").arg(file, archivio.errorString()));
    for (qint64 fatto = 0; fatto < dimensione; fatto += kBuffer) {
        // The last block is shorter: 2.5 MiB goes out as 1048576, 1048576 and 524288 bytes.
        const qint64 quanti = qMin(kBuffer, dimensione - fatto);
        if (archivio.write(dati + fatto, quanti) != quanti)
            throw vcl::Exception(QStringLiteral("Impossibile scrivere %1: %2").arg(file, archivio.errorString()));
    }
    // QFile buffers its writes, so a full disk may show only here, before the extraction reads the
    // archive.
    if (!archivio.flush())
        throw vcl::Exception(QStringLiteral("Impossibile scrivere %1: %2").arg(file, archivio.errorString()));
}

// What a run stopped dead leaves: the temporary archive and side files
// beside the executable (the extraction removes its entries' own).
void rimuovi_avanzi(const QString& eseguibile)
{
    QFile::remove(paths::native(archivio_temporaneo_pacchetto));
    vcl::remove_side_files(QFileInfo(eseguibile).path());
}

void estrai_pacchetto(const QString& cartella, const char* dati, qint64 dimensione,
                      const opzioni_installazione& opzioni)
{
    const QString temporaneo = paths::native(archivio_temporaneo_pacchetto);
    // Set before the archive is written, so that a half-written one is also removed when the write
    // or the extraction throws.
    const auto rimuovi = qScopeGuard([&temporaneo] { QFile::remove(temporaneo); });
    scrivi_archivio_temporaneo(temporaneo, dati, dimensione);
    vcl::TZipFile(temporaneo).ExtractAll(paths::native(cartella), {opzioni.su_disco, opzioni.passo});
}

} // namespace

QString eseguibile_installato(const QString& cartella)
{
    return cartella + QStringLiteral("exe\\") + nome_pacchetto + QStringLiteral(".exe");
}

QString copia_di_sicurezza(const QString& cartella, const QDate& giorno)
{
    // On 5 March 2024 the name ends in "VX_DUVARIVADEVE12_01_00_20240305", with no extension. The
    // release in it is the packaged one, and a second update on the same day replaces the first
    // backup. replace() works in place, hence the copy of the constant.
    return cartella + QStringLiteral("exe\\") + nome_pacchetto + QString(versione_pacchetto).replace(u'.', u'_') +
        giorno.toString(QStringLiteral("_yyyyMMdd"));
}

esito_installazione installa_pacchetto(const QString& cartella, bool installato, const QDate& giorno,
                                       const opzioni_installazione& opzioni)
{
    const sys::EmbeddedResource* risorsa = sys::find_resource(nome_pacchetto, QStringLiteral("ZIP"));
    if (!risorsa)
        throw vcl::Exception(QStringLiteral("Not found a resource with name : %1 and type : ZIP").arg(nome_pacchetto));
    return installa_pacchetto(cartella, installato, giorno, risorsa->data, risorsa->size, opzioni);
}

esito_installazione installa_pacchetto(const QString& cartella, bool installato, const QDate& giorno,
                                       const char* archivio, qint64 dimensione, const opzioni_installazione& opzioni)
{
    const QString eseguibile = paths::native(eseguibile_installato(cartella));
    rimuovi_avanzi(eseguibile);
    // A first installation has no executable to copy. On an update a missing one raises in
    // copia_file(), before anything is extracted.
    if (installato) {
        copia_file(eseguibile, paths::native(copia_di_sicurezza(cartella, giorno)), opzioni);
        avvisa(opzioni, QStringLiteral("copia eseguita"));
        // Windows refuses to replace a program someone runs; here we ask.
        if (sys::file_in_use(eseguibile))
            return esito_installazione::eseguibile_protetto;
    }
    estrai_pacchetto(cartella, archivio, dimensione, opzioni);
    avvisa(opzioni, QStringLiteral("fine"));
    return installato ? esito_installazione::aggiornamento_installato : esito_installazione::installazione_eseguita;
}
