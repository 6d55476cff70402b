#pragma once
// A stored procedure call. Params are read from the server's description of
// the procedure (PrepareSQL, done by the first ExecProc or Open when none are
// declared) or declared by the caller with their ParamType. IN values travel
// as literals, OUT and INOUT values through session variables that are read
// back after the call. Open gives the procedure's first result set.
#include "TMyQuery.h"

class TMyStoredProc : public TMyQuery {
    Q_OBJECT
public:
    explicit TMyStoredProc(QObject* owner = nullptr) : TMyQuery(owner) {}

    QString StoredProcName() const { return proc_name_; }
    void set_StoredProcName(const QString& name); // "proc" or "database.proc"
    void PrepareSQL();
    void ExecProc();

protected:
    QString statement_text() const override;
    void results_received(std::vector<db::Result>& results) override;

private:
    bool has_out_params() const;
    QString proc_name_;
};
