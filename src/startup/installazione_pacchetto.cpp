#include "installazione_pacchetto.h"

#include <QDir>
#include <QFile>
#include <vector>

#include "Exception.h"
#include "FileInUse.h"
#include "Resources.h"
#include "TZipFile.h"
#include "paths.h"

const QString versione_pacchetto = QStringLiteral("12.01.00");
const QString nome_pacchetto = QStringLiteral("VX_DUVARIVADEVE");
const QString archivio_temporaneo_pacchetto = QStringLiteral("temporany_vx.zip");

namespace {

constexpr qint64 kBuffer = 1048576;

void scrivi_tutto(QFile& destinazione, const char* dati, qint64 quanti)
{
    if (destinazione.write(dati, quanti) != quanti)
        throw vcl::Exception(QStringLiteral("Impossibile scrivere %1: %2")
                                 .arg(destinazione.fileName(), destinazione.errorString()));
}

// Copies through a 1 MiB buffer; the destination is created anew.
void copia_file(const QString& da, const QString& a)
{
    QFile sorgente(da);
    if (!sorgente.open(QIODevice::ReadOnly))
        throw vcl::Exception(QStringLiteral("Impossibile leggere %1: %2").arg(da, sorgente.errorString()));
    QFile destinazione(a);
    if (!destinazione.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw vcl::Exception(QStringLiteral("Impossibile scrivere %1: %2").arg(a, destinazione.errorString()));
    std::vector<char> buffer(kBuffer);
    for (;;) {
        const qint64 letti = sorgente.read(buffer.data(), kBuffer);
        if (letti < 0)
            throw vcl::Exception(QStringLiteral("Impossibile leggere %1: %2").arg(da, sorgente.errorString()));
        if (letti == 0)
            break;
        scrivi_tutto(destinazione, buffer.data(), letti);
    }
    if (!destinazione.flush())
        throw vcl::Exception(QStringLiteral("Impossibile scrivere %1: %2").arg(a, destinazione.errorString()));
    destinazione.setPermissions(sorgente.permissions());
}

void scrivi_archivio_temporaneo(const QString& file, const char* dati, qint64 dimensione)
{
    QFile archivio(file);
    if (!archivio.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw vcl::Exception(QStringLiteral("Impossibile scrivere %1: %2").arg(file, archivio.errorString()));
    for (qint64 fatto = 0; fatto < dimensione; fatto += kBuffer)
        scrivi_tutto(archivio, dati + fatto, qMin(kBuffer, dimensione - fatto));
    if (!archivio.flush())
        throw vcl::Exception(QStringLiteral("Impossibile scrivere %1: %2").arg(file, archivio.errorString()));
}

void estrai_pacchetto(const QString& cartella, const char* dati, qint64 dimensione)
{
    const QString temporaneo = paths::native(archivio_temporaneo_pacchetto);
    try {
        scrivi_archivio_temporaneo(temporaneo, dati, dimensione);
        vcl::TZipFile(temporaneo).ExtractAll(paths::native(cartella));
    } catch (...) {
        QFile::remove(temporaneo);
        throw;
    }
    QFile::remove(temporaneo);
}

} // namespace

QString eseguibile_installato(const QString& cartella)
{
    return cartella + QStringLiteral("exe\\") + nome_pacchetto + QStringLiteral(".exe");
}

QString copia_di_sicurezza(const QString& cartella, const QDate& giorno)
{
    return cartella + QStringLiteral("exe\\") + nome_pacchetto + QString(versione_pacchetto).replace(u'.', u'_')
        + giorno.toString(QStringLiteral("_yyyyMMdd"));
}

esito_installazione installa_pacchetto(const QString& cartella, bool installato, const QDate& giorno)
{
    const sys::EmbeddedResource* risorsa = sys::find_resource(nome_pacchetto, QStringLiteral("ZIP"));
    if (!risorsa)
        throw vcl::Exception(QStringLiteral("Not found a resource with name : %1 and type : ZIP").arg(nome_pacchetto));
    return installa_pacchetto(cartella, installato, giorno, risorsa->data, risorsa->size);
}

esito_installazione installa_pacchetto(const QString& cartella, bool installato, const QDate& giorno,
                                       const char* archivio, qint64 dimensione)
{
    const QString eseguibile = paths::native(eseguibile_installato(cartella));
    const QString copia = paths::native(copia_di_sicurezza(cartella, giorno));
    if (installato) {
        copia_file(eseguibile, copia);
        // Windows refuses to delete a program someone runs; here we ask.
        if (sys::file_in_use(eseguibile) || !QFile::remove(eseguibile))
            return esito_installazione::eseguibile_protetto;
    }
    try {
        estrai_pacchetto(cartella, archivio, dimensione);
    } catch (...) {
        // The installation must not stay without its program.
        if (installato && !QFile::exists(eseguibile))
            copia_file(copia, eseguibile);
        throw;
    }
    return installato ? esito_installazione::aggiornamento_installato : esito_installazione::installazione_eseguita;
}
