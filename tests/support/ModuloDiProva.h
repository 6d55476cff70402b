#pragma once
// A data module for tests that need its session values: made in a current
// folder of its own (no vx.cfg, so the bootstrap keeps its defaults), and,
// for database tests, with the system connection on the test databases and
// MARIO's user row and company T1's row open.
#include <QStringList>
#include <memory>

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
        modulo->utente_attivo = QStringLiteral("MARIO");
    }
    ~ModuloDiProva()
    {
        modulo.reset();
        parametri_connessione = tparametri_connessione();
    }
};

class DbModuloSessione : public DbTest {
protected:
    std::unique_ptr<ModuloDiProva> prova;

    void SetUp() override
    {
        DbTest::SetUp();
        prova = std::make_unique<ModuloDiProva>();
        const ServerAddress s = server();
        TMyConnection_vx* arc = prova->modulo->arc;
        arc->set_Server(s.host);
        arc->set_Port(int(s.port));
        arc->set_Username(s.user);
        arc->set_Password(s.password);
        arc->set_Database(names().arc);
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

} // namespace vx_test
