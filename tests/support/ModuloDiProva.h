#pragma once
// A data module for tests that need its session values: made in a current
// folder of its own (no vx.cfg, so the bootstrap keeps its defaults), and,
// for database tests, with the system connection on the test databases and
// MARIO's user row and company T1's row open.
#include <QStringList>
#include <memory>

#include "ClassiDiProva.h"
#include "DMARC.h"
#include "TParams.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"

namespace vx_test {

struct ModuloDiProva {
    TempFolder cartella;
    std::unique_ptr<TARC> modulo;

    ModuloDiProva()
    {
        parametri_connessione = tparametri_connessione();
        mostra_login_suite = nullptr;
        cartella.enter(QStringLiteral("exe"));
        modulo = std::make_unique<TARC>();
        modulo->sessione.utente_attivo = QStringLiteral("MARIO");
    }
    ~ModuloDiProva()
    {
        modulo.reset();
        parametri_connessione = tparametri_connessione();
    }
};

// Points a connection at a database of the test server.
inline void collega_al_server_di_prova(TMyConnection* c, const QString& database)
{
    point_at_test_server(*c, database);
}

// The first column of the first row of a SELECT with its values bound in order,
// or `vuoto` when it finds no row.
inline QString primo_valore(TARC* m, TMyConnection_vx* c, const QString& sql, const QVariantList& valori,
                            const QString& vuoto = {})
{
    auto q = db::query(c, sql);
    for (int i = 0; i < valori.size(); ++i)
        q->Params(i)->set_Value(valori[i]);
    q->Open();
    return q->IsEmpty() ? vuoto : q->Fields(0)->AsString();
}

class DbModuloSessione : public DbTest {
protected:
    std::unique_ptr<ModuloDiProva> prova;

    void SetUp() override
    {
        DbTest::SetUp();
        prova = std::make_unique<ModuloDiProva>();
        TMyConnection_vx* arc = prova->modulo->arc;
        collega_al_server_di_prova(arc, names().arc);
        arc->ExecSQL(QStringLiteral("insert into utn (codice) values ('MARIO')"));
        arc->ExecSQL(QStringLiteral("insert into dit (codice) values ('T1')"));
        riapri();
    }
    void TearDown() override
    {
        prova.reset();
        DbTest::TearDown();
    }

    // Writes the settings of the user or company row and opens both again.
    void imposta(const QString& tabella, const QStringList& colonne, const QVariantList& valori)
    {
        QString sql = QStringLiteral("update ") + tabella + QStringLiteral(" set ");
        for (int i = 0; i < colonne.size(); ++i)
            sql += (i ? QStringLiteral(", ") : QString()) + colonne[i] + QStringLiteral(" = :v") + QString::number(i);
        prova->modulo->arc->ExecSQL(sql, valori);
        riapri();
    }
    void riapri()
    {
        for (auto [query, codice] : {std::pair{prova->modulo->utn, "MARIO"}, std::pair{prova->modulo->dit, "T1"}}) {
            query->Close();
            query->ParamByName(QStringLiteral("codice"))->set_AsString(QString::fromLatin1(codice));
            query->Open();
        }
    }
};

// The same with the company and work connections on the test databases too,
// company T1 open: the base of the engines' tests, with the helpers the
// screens' base (DbSchermata) has for them.
class DbModuloCollegato : public DbModuloSessione, public ClassiDiProva {
protected:
    TARC& arc() { return *prova->modulo; }

    void SetUp() override
    {
        DbModuloSessione::SetUp();
        collega_al_server_di_prova(prova->modulo->arcdit, names().ditta);
        collega_al_server_di_prova(prova->modulo->arcsor, names().ordinamento);
        prova->modulo->sessione.ditta_attiva = QStringLiteral("T1");
    }
    void TearDown() override
    {
        togli_classi();
        DbModuloSessione::TearDown();
    }

    // A statement on the company database.
    void ditta(const QString& sql, const QVariantList& valori = {}) { prova->modulo->arcdit->ExecSQL(sql, valori); }
};

} // namespace vx_test
