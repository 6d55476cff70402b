/*
 * Turns a procedure call into one text of several statements and takes the output values back from
 * its last result set. statement_text writes the SETs, the CALL and a closing SELECT of the output
 * variables; results_received reads that SELECT's row by position. Both must therefore walk Params
 * in the same order with the same is_out test, and Params must not change between them.
 */
#include "TMyStoredProc.h"

#include "EDatabaseError.h"
#include "SqlIdentifier.h"

#include <mysql.h>

namespace {

void check_name(const QString& name)
{
    if (!db::is_identifier(name, db::identifier::qualified))
        throw EDatabaseError(QStringLiteral("Invalid procedure or parameter name '%1'").arg(name));
}

QString variable(const TParam* p) { return QStringLiteral("@vx_") + p->Name(); }

bool is_out(const TParam* p) { return p->ParamType() == ptOutput || p->ParamType() == ptInputOutput; }

} // namespace

void TMyStoredProc::set_StoredProcName(const QString& name)
{
    // Checked before Close, so a bad name raises with the old name, parameters and open result
    // kept.
    check_name(name);
    Close();
    proc_name_ = name;
    // An empty list makes the next ExecProc read the new procedure's parameters.
    Params().Clear();
}

void TMyStoredProc::PrepareSQL()
{
    if (proc_name_.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: StoredProcName not defined").arg(objectName()));
    const qsizetype dot = proc_name_.indexOf(u'.');
    TMyQuery q;
    q.set_Connection(checked_connection());
    q.SQL().set_Text(
        QStringLiteral("SELECT PARAMETER_NAME, PARAMETER_MODE FROM information_schema.PARAMETERS "
                       "WHERE SPECIFIC_SCHEMA = COALESCE(:db, DATABASE()) AND SPECIFIC_NAME = :name "
                       "AND ROUTINE_TYPE = 'PROCEDURE' AND PARAMETER_NAME IS NOT NULL ORDER BY ORDINAL_POSITION"));
    // Without a dot `db` is left unset, so COALESCE falls back to the connection's current
    // database; "shop.add_item" gives "shop" and "add_item".
    if (dot >= 0)
        q.ParamByName(QStringLiteral("db"))->set_AsString(proc_name_.left(dot));
    q.ParamByName(QStringLiteral("name"))->set_AsString(dot >= 0 ? proc_name_.mid(dot + 1) : proc_name_);
    q.Open();
    // Cleared only after the lookup has opened, so a failing one leaves the parameters as they
    // were.
    Params().Clear();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString mode = q.Fields(1)->AsString().toUpper();
        Params().Add(q.Fields(0)->AsString(),
                     mode == QLatin1String("OUT")         ? ptOutput
                         : mode == QLatin1String("INOUT") ? ptInputOutput
                                                          : ptInput);
    }
}

bool TMyStoredProc::has_out_params() const
{
    for (int i = 0; i < ParamCount(); ++i)
        if (is_out(Params(i)))
            return true;
    return false;
}

QString TMyStoredProc::statement_text() const
{
    QString set, args, select;
    for (int i = 0; i < ParamCount(); ++i) {
        const TParam* p = Params(i);
        check_name(p->Name());
        // For p with IN a, INOUT b, OUT c the text becomes: SET @vx_b = :b; CALL `p`(:a, @vx_b,
        // @vx_c); SELECT @vx_b, @vx_c.
        if (p->ParamType() == ptInputOutput)
            set += QStringLiteral("SET %1 = :%2; ").arg(variable(p), p->Name());
        if (i)
            args += QStringLiteral(", ");
        args += is_out(p) ? variable(p) : u':' + p->Name();
        if (is_out(p))
            select += (select.isEmpty() ? QStringLiteral("; SELECT ") : QStringLiteral(", ")) + variable(p);
    }
    QStringList name;
    for (const QString& part : proc_name_.split(u'.'))
        name << u'`' + part + u'`';
    return set + QStringLiteral("CALL ") + name.join(u'.') + u'(' + args + u')' + select;
}

void TMyStoredProc::results_received(std::vector<db::Result>& results)
{
    if (!has_out_params() || results.empty())
        return;
    // The last result set is the SELECT of the OUT variables.
    MYSQL_RES* res = results.back().get();
    MYSQL_ROW row = mysql_fetch_row(res);
    const unsigned long* lengths = mysql_fetch_lengths(res);
    unsigned column = 0;
    for (int i = 0; row && i < ParamCount(); ++i) {
        TParam* p = Params(i);
        if (!is_out(p))
            continue;
        if (!row[column])
            p->set_Value(QVariant());
        else
            p->set_AsString(QString::fromUtf8(row[column], qsizetype(lengths[column])));
        // Counts output parameters only: with IN a, INOUT b, OUT c, column 0 belongs to b and
        // column 1 to c.
        ++column;
    }
    // Dropped so that only the procedure's own result sets remain for the caller.
    results.pop_back();
}

void TMyStoredProc::ExecProc()
{
    if (ParamCount() == 0)
        PrepareSQL();
    ExecSQL();
}
