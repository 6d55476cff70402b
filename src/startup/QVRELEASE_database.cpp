// The upgrade tool's per-database sequence: drop what the options ask to
// drop, convert the character set when asked, apply the release additions,
// create the objects again.
#include <QComboBox>
#include <QLabel>

#include "MessageBox.h"
#include "QVRELEASE.h"
#include "ZZAGGIUNTE_RELEASE.h"
#include "ZZDEFINIZIONE_TABELLE.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"

namespace {

const QString kInAggiornamento = QStringLiteral("archivio in aggiornamento (12.01)");

} // namespace

// Option 0 works file by file, 1 drops everything, 2 drops and re-creates
// everything. Foreign keys come first in the creation, last in the drop.
void trelease::passo_oggetti(TMyConnection_vx* connessione, fase f, bool foreign_key)
{
    // The two lists are independent, so triggers can be re-created wholesale while foreign keys go
    // file by file. The index is read again at every step and must not change between the drop and
    // the creation.
    const int opzione = (foreign_key ? v_operazioni_foreign : v_operazioni_trigger_stored)->currentIndex();
    if (f == fase::cancellazione) {
        // Options 1 and 2 drop alike. They part in the creation below, where 1 matches no branch
        // and the objects stay dropped.
        if (opzione == 0)
            foreign_key ? cancella_foreign_key_da_file(connessione) : cancella_routine_e_trigger_da_file(connessione);
        else
            foreign_key ? cancella_foreign_key(connessione) : cancella_trigger_e_routine(connessione);
        return;
    }
    if (opzione == 0)
        foreign_key ? crea_foreign_key_da_file(connessione) : crea_routine_e_trigger_da_file(connessione);
    else if (opzione == 2)
        foreign_key ? ricrea_foreign_key(connessione) : ricrea_trigger_e_routine(connessione);
}

// With both lists at 2, a database goes through cancella_trigger_e_routine and
// cancella_foreign_key, then the release additions, then ricrea_foreign_key and
// ricrea_trigger_e_routine.
void trelease::passo_routine_e_trigger(TMyConnection_vx* connessione, fase f)
{
    if (f == fase::cancellazione) {
        passo_oggetti(connessione, f, false);
        passo_oggetti(connessione, f, true);
    } else {
        passo_oggetti(connessione, f, true);
        passo_oggetti(connessione, f, false);
    }
}

void trelease::aggiorna_database_sistema()
{
    scrivi_avanzamento(v_archivio, QStringLiteral("connessione database di sistema ") + arc->Database());
    // arc is left connected on return, unlike arcsor and arcdit: the company list and the table
    // lists of converti_set_caratteri are read through it. aggiorna_database_ditte disconnects it
    // after the last company.
    arc->Connect();
    passo_routine_e_trigger(arc, fase::cancellazione);
    if (v_collation->currentText() == QStringLiteral("si"))
        converti_set_caratteri(arc);
    label2->setText(kInAggiornamento);
    // Placed between drop and creation so that structure changes do not meet the objects just
    // dropped, and the new ones are created against the finished structure.
    applica_aggiunte_release(v_archivio, arc, tipo_database::sistema);
    passo_routine_e_trigger(arc, fase::creazione);
}

// The work database has no drop or creation step, so the two option lists have no effect on it.
void trelease::aggiorna_database_ordinamento()
{
    scrivi_avanzamento(v_archivio, QStringLiteral("connessione database ordinamento ") + arcsor->Database());
    arcsor->Connect();
    azzera_tabelle_ordinamento();
    if (v_collation->currentText() == QStringLiteral("si"))
        converti_set_caratteri(arcsor);
    label2->setText(kInAggiornamento);
    applica_aggiunte_release(v_archivio, arcsor, tipo_database::ordinamento);
    arcsor->Disconnect();
}

void trelease::aggiorna_database_ditta()
{
    // Only a notice: the work continues, and connetti_ditta closes the old connection first.
    if (arcdit->Connected())
        vcl::message_box(QStringLiteral("ditta [") + arcdit->Database() + QStringLiteral("] già connessa"));
    if (!connetti_ditta())
        return;
    passo_routine_e_trigger(arcdit, fase::cancellazione);
    if (v_collation->currentText() == QStringLiteral("si"))
        converti_set_caratteri(arcdit);
    label2->setText(kInAggiornamento);
    applica_aggiunte_release(v_archivio, arcdit, tipo_database::ditta);
    // "standard" and the history databases go through the drop but not the creation: of "AB" and
    // "AB_storico" only "AB" gets its objects back.
    const QString codice = parametri_connessione.codice_ditta;
    if (codice != QStringLiteral("standard") && !codice.contains(QStringLiteral("_storico")))
        passo_routine_e_trigger(arcdit, fase::creazione);
    arcdit->Disconnect();
}

// The database, then every base table and its text columns, to the
// character set and collation of the run. A table that refuses is left.
void trelease::converti_set_caratteri(TMyConnection_vx* connessione)
{
    const QString d = connessione->Database();
    // This changes only the default for tables created later; existing tables need the loop below.
    esegui_istruzione(connessione,
                      QStringLiteral("alter database ") + nome_quotato(d) +
                          QStringLiteral("\ncharacter set utf8mb4 collate utf8mb4_bin;"));
    // MySQL refuses to convert text columns used in a foreign key while the checks are on. The
    // setting belongs to the session, so it has to go through the same connection as the alter
    // statements.
    esegui_istruzione(connessione, QStringLiteral("set foreign_key_checks = 0"));
    // The list is read through arc even for other databases, since information_schema covers the
    // whole server. Views are left out by the table type.
    const QStringList tabelle = leggi_colonna(
        arc,
        QStringLiteral("select table_name from information_schema.tables where lower(table_schema) = :database "
                       "and table_type = 'BASE TABLE'"),
        {d.toLower()});
    for (const QString& tabella : tabelle) {
        scrivi_avanzamento(v_archivio, d + QStringLiteral("  -  modifica character set e collation ") + tabella);
        // Each table gets three statements in one call. The first two set the default for new
        // columns; only "convert to" rewrites the columns already there.
        const QString inizio = QStringLiteral("alter table ") + nome_quotato(tabella);
        const QString fine = set_caratteri + QStringLiteral(" collate ") + collation + u';';
        esegui_ignorando_errori(connessione,
                                inizio + QStringLiteral(" character set ") + fine + u'\n' + inizio +
                                    QStringLiteral(" default character set ") + fine + u'\n' + inizio +
                                    QStringLiteral(" convert to character set ") + fine);
    }
    // Restored because the same session goes on to the release additions and, where they apply,
    // the new foreign keys.
    esegui_istruzione(connessione, QStringLiteral("set foreign_key_checks = 1"));
}

bool trelease::connetti_ditta()
{
    imposta_database_ditta(arcdit);
    scrivi_avanzamento(v_archivio, QStringLiteral("connessione database ditta ") + arcdit->Database());
    try {
        // Closes the link to the previous company, so that Connect opens the database just set.
        arcdit->Disconnect();
        arcdit->Connect();
    } catch (const std::exception&) {
        return false; // no such database, or it refuses us: skipped
    }
    return true;
}
