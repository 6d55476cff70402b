#pragma once
// A script: SQL text of several statements split at the delimiter (";" by
// default, settable, e.g. "#"; "DELIMITER x" lines are honoured too) outside
// quotes and comments, each statement run in turn on the connection.
// BeforeExecute runs before each statement with its text in / out and can
// omit it; OnError decides whether a failed statement stops the script.
#include "TMacros.h"
#include "TStrings.h"

#include <QObject>
#include <QPointer>
#include <functional>

class TMyConnection;
class EDatabaseError;

enum TErrorAction { eaFail, eaContinue, eaAbort };

class TMyScript : public QObject {
    Q_OBJECT
public:
    explicit TMyScript(QObject* owner = nullptr);
    ~TMyScript() override;

    TMyConnection* Connection() const { return connection_; }
    void set_Connection(TMyConnection* connection) { connection_ = connection; }
    TStrings& SQL() { return sql_; }
    const TStrings& SQL() const { return sql_; }
    QString Delimiter() const { return delimiter_; }
    void set_Delimiter(const QString& d) { delimiter_ = d.isEmpty() ? QStringLiteral(";") : d; }
    TMacros& Macros() { return macros_; }
    const TMacros& Macros() const { return macros_; }
    TMacro* MacroByName(const QString& name) const { return macros_.MacroByName(name); }

    // The statements the text splits into.
    QStringList Statements() const;
    void Execute();

    // Before each statement: `sql` may be changed, `omit` skips it.
    std::function<void(TMyScript*, QString& sql, bool& omit)> BeforeExecute;
    std::function<void(TMyScript*, const QString& sql)> AfterExecute;
    // A failed statement: eaFail (the default) raises the error, eaContinue
    // goes on with the next statement, eaAbort stops the script silently.
    std::function<void(TMyScript*, const EDatabaseError& error, const QString& sql, TErrorAction& action)> OnError;

private:
    QPointer<TMyConnection> connection_;
    TStrings sql_;
    QString delimiter_ = QStringLiteral(";");
    TMacros macros_;
};
