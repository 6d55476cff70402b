#include "ausili_prezzi.h"

#include "TField.h"
#include "TParams.h"
#include "query_vx.h"

void imposta_testo(TMyQuery_vx& query, const QString& sql)
{
    query.Close();
    query.SQL().set_Text(sql);
}

std::unique_ptr<TMyQuery_vx> query_su(TMyConnection* connessione, const QString& testo)
{
    auto query = std::make_unique<TMyQuery_vx>();
    query->set_Connection(connessione);
    query->SQL().set_Text(testo);
    return query;
}

bool apri_parametri(TMyQuery_vx& query, valori_parametri valori)
{
    query.Close();
    for (const auto& [nome, valore] : valori)
        query.ParamByName(QLatin1String(nome))->set_Value(valore);
    query.Open();
    return !query.IsEmpty();
}

double campo_numero(const TDataSet& riga, const char* campo)
{
    return riga.FieldByName(QLatin1String(campo))->AsFloat();
}

QString campo_testo(const TDataSet& riga, const char* campo)
{
    return riga.FieldByName(QLatin1String(campo))->AsString();
}

QString testo_riga(const TMyQuery_vx& query, const char* campo)
{
    return query.Active() && !query.IsEmpty() ? campo_testo(query, campo) : QString();
}

double numero_riga(const TMyQuery_vx& query, const char* campo)
{
    return query.Active() && !query.IsEmpty() ? campo_numero(query, campo) : 0;
}

void scrivi_campo(TDataSet& riga, const char* campo, const QVariant& valore)
{
    riga.FieldByName(QLatin1String(campo))->set_Value(valore);
}
