/*
 * Runs a script one statement after another: the text is split once at the start, and macros are
 * expanded only just before each statement is sent, after BeforeExecute, so text and macro values
 * set by that handler still count.
 */
#include "TMyScript.h"

#include "EDatabaseError.h"
#include "SqlScanner.h"
#include "TMyConnection.h"

TMyScript::TMyScript(QObject* owner) : QObject(owner)
{
    sql_.owner_changed = [this] { macros_.update_names(db::distinct_names(db::find_macros(sql_.Text()))); };
}

TMyScript::~TMyScript() = default;

QStringList TMyScript::Statements() const { return db::split_script(sql_.Text(), delimiter_); }

void TMyScript::Execute()
{
    if (!connection_)
        throw EDatabaseError(QStringLiteral("%1: Connection not defined").arg(objectName()));
    for (QString statement : Statements()) {
        bool omit = false;
        if (BeforeExecute)
            BeforeExecute(this, statement, omit);
        if (omit)
            continue;
        try {
            connection_->execute(macros_.expand(statement).toUtf8());
        } catch (const EDatabaseError& e) {
            TErrorAction action = eaFail;
            if (OnError)
                OnError(this, e, statement, action);
            if (action == eaFail)
                throw;
            if (action == eaAbort)
                return;
            continue;
        }
        // Reached only when the statement succeeded; the handler gets the text with its macros
        // still unexpanded.
        if (AfterExecute)
            AfterExecute(this, statement);
    }
}
