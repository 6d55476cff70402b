// The upgrade tool's data steps: the standard rows of some system tables
// reloaded from the files an installation drops into the program's folder,
// and the reset of the per-user work tables.
#include <QFile>
#include <QLabel>

#include "QVRELEASE.h"
#include "TMyMetaData.h"
#include "ZZDEFINIZIONE_TABELLE.h"
#include "paths.h"
#include "query_vx.h"

namespace {

// Reload tables in the order of the run; `cap` has its own step.
const char* const kArchiviStandard[] = {"mnu", "prg", "prgsub", "tpv", "cap", "tbl", "vis", "tce", "imptpc", "impgen"};

// The rows a table's file replaces; empty: none (the file alone decides).
QString righe_da_cancellare(const QString& tabella)
{
    if (tabella == QStringLiteral("tce"))
        return QString();
    if (tabella == QStringLiteral("cap") || tabella == QStringLiteral("imptpc") || tabella == QStringLiteral("impgen"))
        return QStringLiteral("delete from ") + tabella;
    return QStringLiteral("delete from ") + tabella + QStringLiteral(" where record_standard = 'si'");
}

// The old rows go and the new ones come in one transaction, so a file that
// fails leaves the table as it was; the file stays for the next run.
void sostituisci_righe(TMyConnection_vx* arc, const QString& tabella, const QString& testo)
{
    arc->StartTransaction();
    try {
        const QString cancella = righe_da_cancellare(tabella);
        if (!cancella.isEmpty())
            esegui_istruzione(arc, cancella);
        esegui_lotto(arc, testo);
        arc->Commit();
    } catch (...) {
        try {
            arc->Rollback();
        } catch (const std::exception&) {
        }
        throw;
    }
}

} // namespace

void trelease::ricarica_archivi_standard()
{
    for (const char* tabella : kArchiviStandard) {
        if (qstrcmp(tabella, "cap") == 0)
            ricarica_cap();
        else
            ricarica_archivio_standard(QLatin1String(tabella));
    }
}

void trelease::ricarica_archivio_standard(const QString& tabella)
{
    const QString file = cartella_installazione + tabella + QStringLiteral(".sql");
    if (!paths::file_exists(file))
        return;
    scrivi_avanzamento(v_archivio, QStringLiteral("aggiornamento archivio standard ") + tabella);
    sostituisci_righe(arc, tabella, leggi_file_sql(file));
    QFile::remove(paths::native(file));
}

void trelease::ricarica_cap()
{
    const QString file = cartella_installazione + QStringLiteral("cap.sql");
    if (!paths::file_exists(file))
        return;
    scrivi_avanzamento(v_archivio, QStringLiteral("aggiornamento cap"));
    sostituisci_righe(arc, QStringLiteral("cap"), leggi_file_sql(file));
    QFile::remove(paths::native(file));
}

void trelease::azzera_tabelle_ordinamento()
{
    for (const QString& tabella : db::base_tables(*arcsor, arcsor->Database())) {
        scrivi_avanzamento(v_archivio,
                           QStringLiteral("arc_ordinamento  -  azzeramento autoincrement tabella ") + tabella);
        esegui_istruzione(arcsor, QStringLiteral("delete from ") + nome_quotato(tabella));
        esegui_istruzione(
            arcsor, QStringLiteral("alter table ") + nome_quotato(tabella) + QStringLiteral(" auto_increment = 0"));
    }
}
