/*
 * Reads and writes the archive links of an edit known only as a QObject, finding its
 * campi_archivio_vx side by a run-time cast. The shorter overloads build the value and end in the
 * first one, which does the cast and the write. Writing to a control without that side throws,
 * while reading from one gives an empty link.
 */
#include "collegamento_archivio.h"

#include <QObject>

#include "Exception.h"
#include "raizeedit_vx.h"

namespace {

const campi_archivio_vx* campi_di(const QObject* campo) { return dynamic_cast<const campi_archivio_vx*>(campo); }
campi_archivio_vx* campi_di(QObject* campo) { return dynamic_cast<campi_archivio_vx*>(campo); }

} // namespace

void imposta_lookup(QObject* campo, const collegamento_archivio& archivio, archivio_lookup tipo)
{
    // The cast of a null pointer is null, so a null field also ends in the exception, with an
    // empty name in its text.
    campi_archivio_vx* campi = campi_di(campo);
    if (!campi)
        throw vcl::Exception(QStringLiteral("il controllo %1 non ha un archivio collegato")
                                 .arg(campo ? campo->objectName() : QString()));
    campi->imposta_collegamento(archivio, tipo);
}

void imposta_lookup(QObject* campo, const char* database, const char* tabella, const char* nome_lookup,
                    const char* programma, archivio_lookup tipo)
{
    // A null literal becomes an empty text here, which is how an omitted program is passed on.
    imposta_lookup(
        campo, {QLatin1String(database), QLatin1String(tabella), QLatin1String(nome_lookup), QLatin1String(programma)},
        tipo);
}

void imposta_lookup_ditta(QObject* campo, const char* tabella, const char* lookup, const char* programma)
{
    imposta_lookup(campo, "arc.arcdit", tabella, lookup, programma);
}

collegamento_archivio collegamento_di(const QObject* campo, archivio_lookup tipo)
{
    const campi_archivio_vx* campi = campi_di(campo);
    return campi ? campi->collegamento(tipo) : collegamento_archivio{};
}

bool porta_lookup(const QObject* campo) { return campi_di(campo) != nullptr; }
