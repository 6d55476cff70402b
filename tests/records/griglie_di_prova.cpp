#include "griglie_di_prova.h"

#include <QCoreApplication>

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
    DbModuloCollegato::SetUp();
    m = prova->modulo.get();
    m->arc->ExecSQL(QStringLiteral("insert into dit01 (codice) values ('T1')"));
    riapri();
    m->esercizio_attivo = QStringLiteral("2024");
    m->versione_programma = QStringLiteral("24.01");
    m->divisa_di_conto = QStringLiteral("EUR");
    m->utente_supervisore = true;
    m->percentuale_zoom = 100;
    driver = std::make_unique<DialogDriver>();
}

void DbGriglie::TearDown()
{
    driver.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbModuloCollegato::TearDown();
}

void DbGriglie::esegui_ditta(const QString& sql, const QVariantList& valori) { m->arcdit->ExecSQL(sql, valori); }

QString DbGriglie::valore_ditta(const QString& sql, const QVariantList& valori)
{
    return vx_test::primo_valore(m, m->arcdit, sql, valori);
}

void DbGriglie::persone(const QStringList& righe)
{
    esegui_ditta(QStringLiteral("create table persone (id int auto_increment primary key, codice varchar(10), "
                                "descrizione varchar(40), citta varchar(40), peso decimal(10,2), nascita date)"));
    for (const QString& riga : righe) {
        const QStringList v = riga.split(u'|');
        esegui_ditta(QStringLiteral("insert into persone (codice, descrizione, citta, peso, nascita) "
                                    "values (:c, :d, :t, :p, :n)"),
                     {v[0], v[1], v[2], v[3].toDouble(), QDate::fromString(v[4], QStringLiteral("yyyy-MM-dd"))});
    }
}

} // namespace vx_test
