#pragma once
// The one unit of work. `transazione` is a level of a connection's
// transaction: on the company connection a level of the data module's
// (only the outermost commits); on another connection its open transaction
// joined, else one of its own. Left without `conferma`, on any way out, it
// rolls back: an inner level makes the whole transaction fail.
// `transazione::propria` is the narrower kind a locking step takes: a
// transaction of its own only when the connection runs in autocommit.
#include <QString>
#include <QtGlobal>
#include <functional>

class TMyConnection;

class transazione {
public:
    // nullptr: the company connection. `clessidra` "no" begins it without the
    // hourglass.
    explicit transazione(TMyConnection* connessione = nullptr, const QString& clessidra = QStringLiteral("no"));
    ~transazione();

    // A transaction of the routine's own around one step when `connessione`
    // runs in autocommit, so that what the step locks stays locked from its
    // read to its write; inside a transaction already open (the data
    // module's levels too) it does nothing, and the caller commits.
    static transazione propria(TMyConnection* connessione);

    // `testo` is the error of an outermost confirm after an inner level
    // failed. A commit the server refuses is asked about by the data module
    // and passes on when the answer is yes; answered no, the work is rolled
    // back and the answer is false.
    bool conferma(const QString& testo = QStringLiteral("transazione non eseguita"));

private:
    struct solo_propria {};
    transazione(TMyConnection* connessione, solo_propria);

    Q_DISABLE_COPY(transazione)
    TMyConnection* connessione_;
    bool del_modulo_ = false;
    bool propria_ = false;
    bool confermata_ = false;
};

// `lavoro` in a level of the company transaction, with the one abort policy:
// a silent abort (vcl::EAbort) rolls back and passes on unasked; any other
// error rolls back, is answered once by the user at the outermost level and
// passes on as it was raised (class and message) when the answer is yes.
// True when the work ran and was committed; false when the user chose not to
// pass the error on.
bool esegui_in_transazione(const std::function<void()>& lavoro,
                           const QString& testo = QStringLiteral("transazione non eseguita"),
                           const QString& clessidra = QStringLiteral("no"));
