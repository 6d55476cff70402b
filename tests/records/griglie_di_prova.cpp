/*
 * Sets up the common ground of the grid tests: a record screen whose query picks a person by code,
 * and a fixture that prepares the session and fills the persone table from text lines.
 */
#include "griglie_di_prova.h"

#include "TField.h"
#include "query_vx.h"

TGESPERSONE::TGESPERSONE(QWidget* owner) : TFORMBASE(owner) {}

void TGESPERSONE::CreateComponents()
{
    TFORMBASE::CreateComponents();
    tabella->SQL().set_Text(QStringLiteral("select * from persone where codice = :codice"));
    tabella_tablename = QStringLiteral("persone");
}

namespace vx_test {

void DbGriglie::SetUp()
{
    DbSchermata::SetUp();
    m->programma.versione_programma = QStringLiteral("24.01");
    m->sessione.utente_supervisore = true;
    m->aspetto.percentuale_zoom = 100;
}

void DbGriglie::persone(const QStringList& righe)
{
    esegui_ditta(QStringLiteral("create table persone (id int auto_increment primary key, codice varchar(10), "
                                "descrizione varchar(40), citta varchar(40), peso decimal(10,2), nascita date)"));
    for (const QString& riga : righe) {
        // A line needs all five parts, read here by position; an empty part still counts. The
        // weight takes a decimal point: text that is no number, such as 3,5, becomes 0.
        const QStringList v = riga.split(u'|');
        esegui_ditta(QStringLiteral("insert into persone (codice, descrizione, citta, peso, nascita) "
                                    "values (:c, :d, :t, :p, :n)"),
                     {v[0], v[1], v[2], v[3].toDouble(), QDate::fromString(v[4], QStringLiteral("yyyy-MM-dd"))});
    }
}

} // namespace vx_test
