#include "query_vx.h"

#include "riscrittura_cloud.h"

namespace {

// Server Blob and MediumBlob, as the component library numbers them.
constexpr int kTipoBlob = myBlob;
constexpr int kTipoMediumBlob = myMediumBlob;

// Macro values are rewritten on every open, not only when the SQL text
// changed, unless the value is the one this rewrite wrote last.
void riscrivi_macro(TMacros& macro, riscrittura_vx& stato)
{
    for (int i = 0; i < macro.Count(); ++i) {
        TMacro* m = macro.Items(i);
        const QString chiave = m->Name().toLower();
        const auto scritta = stato.macro_scritte.constFind(chiave);
        if (scritta != stato.macro_scritte.constEnd() && *scritta == m->Value())
            continue;
        m->set_Value(riscrivi_macro_cloud(m->Value(), stato.suf));
        stato.macro_scritte.insert(chiave, m->Value());
    }
}

// The text rewrite: nothing when the text is the one rewritten last. A blank
// last line is added first, as the suite always did.
void riscrivi_testo(TStrings& sql, riscrittura_vx& stato, const QString& suffisso)
{
    if (sql.Text() == stato.sql_old)
        return;
    if (stato.suf != suffisso)
        stato.macro_scritte.clear();
    stato.suf = suffisso;
    sql.set_Text(sql.Text() + u' ');
    sql.set_Text(riscrivi_testo_cloud(sql.Text(), suffisso));
    stato.sql_old = sql.Text();
}

} // namespace

QString suffisso_connessione(const TMyConnection* connessione)
{
    const auto* vx = qobject_cast<const TMyConnection_vx*>(connessione);
    return vx ? vx->suffisso() : QString();
}

TMyConnection_vx::TMyConnection_vx(QObject* owner) : TMyConnection(owner)
{
    set_LoginPrompt(false);
    Options().UseUnicode = true;
    DataTypeMap().AddDBTypeRule(kTipoBlob, ftWideMemo);
    DataTypeMap().AddDBTypeRule(kTipoMediumBlob, ftWideMemo);
}

TMyQuery_vx::TMyQuery_vx(QObject* owner) : TMyQuery(owner)
{
    Options().TrimVarChar = true;
    Options().DefaultValues = true;
    BeforeOpen = [this](TDataSet*) { riscrivi(); };
    BeforeExecute = [this](TDataSet*) { riscrivi(); };
}

void TMyQuery_vx::riscrivi()
{
    const QString suffisso = suffisso_connessione(Connection());
    if (suffisso.isEmpty())
        return;
    riscrivi_testo(SQL(), stato_, suffisso);
    riscrivi_macro(Macros(), stato_);
}

TMyScript_vx::TMyScript_vx(QObject* owner) : TMyScript(owner)
{
    BeforeExecute = [this](TMyScript*, QString& istruzione, bool&) { prima_dell_istruzione(istruzione); };
}

// Each statement runs in its own rewritten form (rather than the whole text
// in place of every statement): a one-statement script behaves the same, and
// a longer one no longer runs everything once per statement.
void TMyScript_vx::prima_dell_istruzione(QString& istruzione)
{
    const QString suffisso = suffisso_connessione(Connection());
    if (suffisso.isEmpty())
        return;
    if (SQL().Text() != stato_.sql_old) {
        stato_.suf = suffisso;
        stato_.sql_old = riscrivi_testo_cloud(SQL().Text() + u' ', suffisso);
    }
    istruzione = riscrivi_testo_cloud(istruzione, suffisso);
    riscrivi_macro(Macros(), stato_);
}

namespace vcl {

TMyQuery_vx* query(QObject* parent, const QString& name, TMyConnection* connection, const QString& sql)
{
    auto* q = new TMyQuery_vx(parent);
    q->setObjectName(name);
    q->set_Connection(connection);
    if (!sql.isEmpty())
        q->SQL().set_Text(sql);
    return q;
}

TMyQuery_vx* query(QObject* parent, const char* name, TMyConnection* connection, const char* sql)
{
    return query(parent, QLatin1String(name), connection, sql ? QString::fromUtf8(sql) : QString());
}

} // namespace vcl

namespace db {

std::unique_ptr<TMyQuery_vx> query(TMyConnection* connection, const QString& sql)
{
    auto q = std::make_unique<TMyQuery_vx>();
    q->set_Connection(connection);
    if (!sql.isEmpty())
        q->SQL().set_Text(sql);
    return q;
}

std::unique_ptr<TMyQuery_vx> aperta(TMyConnection* connection, const QString& sql, TMyQuery::ParamValues valori)
{
    auto q = query(connection, sql);
    q->apri(valori);
    return q;
}

} // namespace db
