/*
 * Tests moving through an archive table by its key: first, last, next and previous. crea_archivio
 * builds the table, the screen query that opens one record by key, and the navigation queries
 * written from definizione. A test may change definizione, but must call riscrivi before the
 * change counts. verifica then makes a move through muovi and checks the result, the record shown
 * and the messages. The record open in tabella is the starting point of next and previous, so
 * moves made in a row depend on each other.
 */
#include "navigazione_archivio.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

#include "DialogDriver.h"
#include "Exception.h"
#include "FieldConvert.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "query_vx.h"

namespace {

enum class mossa { primo, ultimo, successivo, precedente };

const char* nome_mossa(mossa m)
{
    switch (m) {
    case mossa::primo: return "primo";
    case mossa::ultimo: return "ultimo";
    case mossa::successivo: return "successivo";
    case mossa::precedente: return "precedente";
    }
    return "";
}

// An archive table `nav` of the company database with its screen query
// "select * from nav where <key> = :<key> ..." and the four key queries.
class DbNavigazioneArchivio : public vx_test::DbModuloCollegato {
protected:
    // Owner handed to the screen query and to the navigation queries. The fixture does not delete
    // tabella itself, and a second crea_archivio simply points it at a new query.
    QObject proprietario;
    TMyQuery_vx* tabella = nullptr;
    query_navigazione query;
    definizione_navigazione definizione;

    // The rows in righe give values for the key columns alone, in the order of chiave; other
    // columns named in colonne stay null. colonne must declare the key columns too, because the
    // unique key is built on them.
    void crea_archivio(const QString& colonne, const QString& righe, const QStringList& chiave)
    {
        const QString nav = names().ditta + QStringLiteral(".nav");
        admin().exec(QStringLiteral("create table ") + nav + QStringLiteral(" (id int auto_increment primary key, ") +
                     colonne + QStringLiteral(", unique key NAV_CODICE (") + chiave.join(u',') + QStringLiteral("))"));
        admin().exec(QStringLiteral("insert into ") + nav + u'(' + chiave.join(u',') + QStringLiteral(") values ") +
                     righe);
        // For k0 and k1 this gives "k0 = :k0 and k1 = :k1", so the parameters come in key order,
        // which apri relies on.
        QStringList condizioni;
        for (const QString& k : chiave)
            condizioni << k + QStringLiteral(" = :") + k;
        // The query is left closed, so a test starts with no record shown until it calls apri or
        // makes a move.
        tabella = new TMyQuery_vx(&proprietario);
        tabella->set_Connection(arc().arcdit);
        tabella->SQL().set_Text(QStringLiteral("select * from nav where ") + condizioni.join(QStringLiteral(" and ")));
        query = crea_query_navigazione(&proprietario, arc().arcdit);
        definizione.tabella = QStringLiteral("nav");
        // The key's description is taken from the table through the connection, so the table has
        // to be created first.
        definizione.chiave = chiave_dalla_tabella(arc().arcdit, QStringLiteral("nav"), chiave);
        // The date cases are built around this ceiling: Last may stop on 30 June 2030 but not on 1
        // July.
        definizione.data_massima = QDate(2030, 6, 30);
        scrivi_query_navigazione(definizione, query);
    }

    void riscrivi() { scrivi_query_navigazione(definizione, query); }

    // Opens the screen's query on a key written "k0,k1".
    void apri(const QString& chiave)
    {
        // "1,6" sets k0 to 1 and k1 to 6. A part left out becomes an empty string, because
        // value(i) does not fail past the end of the list. Closing and opening again runs the
        // query with the new values.
        const QStringList valori = chiave.split(u',');
        for (int i = 0; i < tabella->ParamCount(); ++i)
            tabella->Params(i)->set_AsString(valori.value(i));
        tabella->Close();
        tabella->Open();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_FALSE(tabella->IsEmpty()) << chiave.toStdString();
    }

    // The key the screen shows, "k0,k1"; "" for none.
    QString mostrata() const
    {
        if (!tabella->Active() || tabella->IsEmpty())
            return QString();
        QStringList valori;
        // Dates come out as day/month/year, so expected keys are written 01/02/2024 even where the
        // starting key was given as 2024-02-01.
        for (const campo_chiave_navigazione& c : definizione.chiave)
            valori << db::variant_text(tabella->FieldByName(c.nome)->Value());
        return valori.join(u',');
    }

    esito_navigazione muovi(mossa m)
    {
        // Moving to a neighbour needs to know whether the key has several fields; the two extremes
        // do not take that flag.
        const bool multipla = definizione.chiave.size() > 1;
        switch (m) {
        case mossa::primo: return apri_estremo(query.primo, tabella);
        case mossa::ultimo: return apri_estremo(query.ultimo, tabella);
        case mossa::successivo: return apri_vicino(query.successivo, tabella, multipla, 202);
        case mossa::precedente: break;
        }
        return apri_vicino(query.precedente, tabella, multipla, 201);
    }

    // A move that must reach `attesa`, or end with the message at `attesa`.
    void verifica(mossa m, const QString& attesa, bool fine)
    {
        SCOPED_TRACE(std::string(nome_mossa(m)) + " -> " + attesa.toStdString());
        // The driver exists, and holds its answer, before the move starts, because the end message
        // appears during the move. When the end is expected, attesa is the key already shown: the
        // record must stay open. The count of messages also catches one that should not have
        // appeared.
        vx_test::DialogDriver driver;
        if (fine)
            driver.answer_message(vcl::mrOk,
                                  m == mossa::precedente ? QStringLiteral("raggiunto l'inizio dell'archivio")
                                                         : QStringLiteral("raggiunta la fine dell'archivio"));
        const esito_navigazione esito = muovi(m);
        EXPECT_EQ(esito, fine ? esito_navigazione::fine_archivio : esito_navigazione::aperto);
        EXPECT_EQ(mostrata(), attesa);
        EXPECT_EQ(driver.messages().size(), fine ? 1 : 0);
    }
};

// Cases with the same genere share one table and must stand next to each other, since colonna and
// righe are used just when genere changes.
struct caso_chiave_singola {
    const char* genere;
    const char* colonna;
    const char* righe;
    const char* partenza; // "" : nothing shown
    mossa m;
    const char* attesa;
    bool fine = false;
};

} // namespace

TEST_F(DbNavigazioneArchivio, OneFieldKeysByTypeAndMove)
{
    // The text ceiling shuts out its own value: with these rows Last gives "m", not the eight z's.
    // The ceilings for numbers and dates let theirs in, so Last gives 9999999999 and 30/06/2030.
    // The numbers need bigint because they exceed 32 bits.
    const char* testi = "(''), ('a'), ('m'), ('zzzzzzzz'), ('zzzzzzzzz')";
    const char* numeri = "(-3), (0), (4), (9999999999), (10000000000)";
    const char* date = "('2020-01-01'), ('2030-06-30'), ('2030-07-01')";
    const caso_chiave_singola casi[] = {
        // An empty text is never First; Last stops before "zzzzzzzz", which
        // Next still reaches, and what sorts after it.
        {"testo", "codice varchar(20)", testi, "", mossa::primo, "a"},
        {"testo", "codice varchar(20)", testi, "", mossa::ultimo, "m"},
        {"testo", "codice varchar(20)", testi, "a", mossa::successivo, "m"},
        {"testo", "codice varchar(20)", testi, "m", mossa::successivo, "zzzzzzzz"},
        {"testo", "codice varchar(20)", testi, "zzzzzzzz", mossa::successivo, "zzzzzzzzz"},
        {"testo", "codice varchar(20)", testi, "zzzzzzzzz", mossa::successivo, "zzzzzzzzz", true},
        {"testo", "codice varchar(20)", testi, "m", mossa::precedente, "a"},
        // Numbers: First never 0 or below, Last never above 9999999999.
        {"numero", "codice bigint", numeri, "", mossa::primo, "4"},
        {"numero", "codice bigint", numeri, "", mossa::ultimo, "9999999999"},
        {"numero", "codice bigint", numeri, "0", mossa::successivo, "4"},
        {"numero", "codice bigint", numeri, "9999999999", mossa::successivo, "10000000000"},
        {"numero", "codice bigint", numeri, "10000000000", mossa::precedente, "9999999999"},
        {"numero", "codice bigint", numeri, "10000000000", mossa::successivo, "10000000000", true},
        // Dates: Last stops at the highest date of the session.
        {"data", "codice date", date, "", mossa::primo, "01/01/2020"},
        {"data", "codice date", date, "", mossa::ultimo, "30/06/2030"},
        {"data", "codice date", date, "2030-06-30", mossa::successivo, "01/07/2030"},
        {"data", "codice date", date, "2030-07-01", mossa::precedente, "30/06/2030"},
        {"data", "codice date", date, "2020-01-01", mossa::precedente, "01/01/2020", true},
    };
    QString genere;
    for (const caso_chiave_singola& c : casi) {
        SCOPED_TRACE(std::string(c.genere) + " from '" + c.partenza + "'");
        // The moves do not alter the rows, so the table is rebuilt just for a new kind of key. The
        // drop allows for no table being there on the first round.
        if (genere != QLatin1String(c.genere)) {
            genere = QLatin1String(c.genere);
            admin().exec(QStringLiteral("drop table if exists ") + names().ditta + QStringLiteral(".nav"));
            crea_archivio(QLatin1String(c.colonna), QLatin1String(c.righe), {QStringLiteral("codice")});
        }
        // Without this, a case with an empty partenza would start from the record left open by the
        // case before it.
        tabella->Close();
        if (*c.partenza)
            apri(QLatin1String(c.partenza));
        verifica(c.m, QLatin1String(c.attesa), c.fine);
    }
}

TEST_F(DbNavigazioneArchivio, NextAndPreviousWithNoRecordShownAskForFirstAndLast)
{
    crea_archivio(QStringLiteral("codice varchar(20)"), QStringLiteral("('a'), ('b')"), {QStringLiteral("codice")});
    // tabella has not been opened yet, so there is no key to move from. The result says so, which
    // differs from reaching the end of the archive.
    EXPECT_EQ(muovi(mossa::successivo), esito_navigazione::senza_record_corrente);
    EXPECT_EQ(muovi(mossa::precedente), esito_navigazione::senza_record_corrente);
    // With the rows gone, First has nothing to open and reports that instead of a missing current
    // record.
    admin().exec(QStringLiteral("delete from ") + names().ditta + QStringLiteral(".nav"));
    EXPECT_EQ(muovi(mossa::primo), esito_navigazione::nessun_record);
}

TEST_F(DbNavigazioneArchivio, AnEditIsCancelledBeforeMoving)
{
    crea_archivio(QStringLiteral("codice varchar(20), descrizione varchar(20)"), QStringLiteral("('a'), ('b')"),
                  {QStringLiteral("codice")});
    apri(QStringLiteral("a"));
    // The change is left unposted. Had the move saved it, reopening 'a' would show "cambiata"; the
    // column was null from the start and reads as an empty string.
    tabella->Edit();
    tabella->FieldByName(QStringLiteral("descrizione"))->set_AsString(QStringLiteral("cambiata"));
    verifica(mossa::successivo, QStringLiteral("b"), false);
    apri(QStringLiteral("a"));
    EXPECT_EQ(tabella->FieldByName(QStringLiteral("descrizione"))->AsString(), QString());
}

TEST_F(DbNavigazioneArchivio, TwoFieldKeyVisitsEveryRecordInKeyOrder)
{
    // Rows go in out of key order, so following id would fail. The step from 1,7 to 2,1 shows why
    // the fields must be compared together: k0 rises while k1 falls, and asking for a k1 above 7
    // would find nothing.
    crea_archivio(QStringLiteral("k0 int, k1 int"), QStringLiteral("(2,6), (1,7), (2,1), (1,5)"),
                  {QStringLiteral("k0"), QStringLiteral("k1")});
    verifica(mossa::primo, QStringLiteral("1,5"), false);
    for (const char* attesa : {"1,7", "2,1", "2,6"})
        verifica(mossa::successivo, QLatin1String(attesa), false);
    // The end message once, and the same record shown again.
    verifica(mossa::successivo, QStringLiteral("2,6"), true);
    for (const char* attesa : {"2,1", "1,7", "1,5"})
        verifica(mossa::precedente, QLatin1String(attesa), false);
    verifica(mossa::precedente, QStringLiteral("1,5"), true);
    verifica(mossa::ultimo, QStringLiteral("2,6"), false);
}

TEST_F(DbNavigazioneArchivio, ThreeFieldKeyAndTextDateParts)
{
    // Later parts fall back when an earlier one advances: k2 goes from 9 to 0 as the date moves to
    // 1 February, and the date returns to 1 January as k0 goes from a to b.
    crea_archivio(QStringLiteral("k0 varchar(4), k1 date, k2 int"),
                  QStringLiteral("('b','2024-01-01',0), ('a','2024-02-01',0), ('a','2024-01-01',9)"),
                  {QStringLiteral("k0"), QStringLiteral("k1"), QStringLiteral("k2")});
    verifica(mossa::primo, QStringLiteral("a,01/01/2024,9"), false);
    verifica(mossa::successivo, QStringLiteral("a,01/02/2024,0"), false);
    verifica(mossa::successivo, QStringLiteral("b,01/01/2024,0"), false);
    verifica(mossa::precedente, QStringLiteral("a,01/02/2024,0"), false);
    verifica(mossa::ultimo, QStringLiteral("b,01/01/2024,0"), false);
}

TEST_F(DbNavigazioneArchivio, TwoFieldKeyFromARecordOutsideTheBaseFilterGoesToTheNextOne)
{
    crea_archivio(QStringLiteral("k0 int, k1 int"), QStringLiteral("(1,5), (1,6), (1,7), (2,1)"),
                  {QStringLiteral("k0"), QStringLiteral("k1")});
    // The screen query does not carry the base filter, so 1,6 can still be opened by key. Moves
    // from it go by its place in the order, to 1,7 or 1,5, and a move from 1,5 passes over it.
    definizione.filtro_base = QStringLiteral("k1 <> 6");
    riscrivi();
    apri(QStringLiteral("1,6"));
    verifica(mossa::successivo, QStringLiteral("1,7"), false);
    apri(QStringLiteral("1,6"));
    verifica(mossa::precedente, QStringLiteral("1,5"), false);
    verifica(mossa::successivo, QStringLiteral("1,7"), false);
}

TEST_F(DbNavigazioneArchivio, TheArchiveFilterIsPassedOverAndClearingItReachesAllAgain)
{
    crea_archivio(QStringLiteral("codice varchar(20)"), QStringLiteral("('a'), ('b'), ('c'), ('d')"),
                  {QStringLiteral("codice")});
    definizione.filtro_archivio = QStringLiteral("codice <> 'b'");
    riscrivi();
    apri(QStringLiteral("a"));
    verifica(mossa::successivo, QStringLiteral("c"), false);
    // A filter holding "or" stays one condition beside the key's.
    definizione.filtro_archivio = QStringLiteral("codice <> 'a' or codice = 'b'");
    riscrivi();
    // The filter keeps b, c and d, so d is the last record. If the "or" were not held together,
    // "codice > 'd' and codice <> 'a' or codice = 'b'" would match b and the move would go there
    // instead of ending.
    apri(QStringLiteral("d"));
    verifica(mossa::successivo, QStringLiteral("d"), true);
    verifica(mossa::primo, QStringLiteral("b"), false);
    definizione.filtro_archivio.clear();
    riscrivi();
    verifica(mossa::primo, QStringLiteral("a"), false);
    verifica(mossa::successivo, QStringLiteral("b"), false);
}

TEST_F(DbNavigazioneArchivio, RowKeysOfGridScreens)
{
    crea_archivio(QStringLiteral("codice varchar(20), livello int"), QStringLiteral("('a'), ('b'), ('c')"),
                  {QStringLiteral("codice")});
    // With chiave_righe set, testo_extra is what narrows the rows; it brings its own leading
    // "and". The base filter matches no row, so any use of it would make these moves fail.
    definizione.chiave_righe = true;
    definizione.testo_extra = QStringLiteral(" and codice <> 'b'");
    definizione.filtro_base = QStringLiteral("codice = 'never applied'");
    riscrivi();
    verifica(mossa::primo, QStringLiteral("a"), false);
    verifica(mossa::successivo, QStringLiteral("c"), false);
    verifica(mossa::ultimo, QStringLiteral("c"), false);
}

TEST_F(DbNavigazioneArchivio, KeyNamesThatAreNoIdentifiersAreRefused)
{
    crea_archivio(QStringLiteral("codice varchar(20)"), QStringLiteral("('a')"), {QStringLiteral("codice")});
    // Table and field names become part of the SQL text and cannot be bound as parameters, so
    // writing the queries must throw on anything beyond a plain name.
    definizione.chiave.front().nome = QStringLiteral("codice; drop table nav");
    EXPECT_THROW(riscrivi(), vcl::Exception);
    // The good name is put back so that the second exception can come from the table name alone.
    definizione.chiave.front().nome = QStringLiteral("codice");
    definizione.tabella = QStringLiteral("nav where 1");
    EXPECT_THROW(riscrivi(), vcl::Exception);
}
