#include "TMySQLProcessManager.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <thread>

#include <QtDebug>

#include "ModalResult.h"
#include "TAsyncMethod.h"
#include "TMyConnection.h"
#include "TQuery.h"
#include "askOnMainThread.h"
#include "asyncifyMethod.h"

namespace {

constexpr int kClosingConnectionsMs = 1000;
constexpr int kRecountMs = 100;

// Rows of the process list that are not the event scheduler's.
const QString kNotTheScheduler = QStringLiteral("USER <> (IF(@@event_scheduler = \"ON\", \"event_scheduler\", \"\"))");

QString everyConnection()
{
    return QStringList{QStringLiteral("SELECT"), QStringLiteral("USER"),
                       QStringLiteral("FROM"),   QStringLiteral("information_schema.PROCESSLIST"),
                       QStringLiteral("WHERE"),  kNotTheScheduler}
        .join(u'\n');
}

// The server user's connections when their count satisfies :HAVING_CONDITION,
// and the other users' connections when the server user has only one.
QString usersConnections()
{
    return QStringList{
        QStringLiteral("SELECT USER FROM information_schema.PROCESSLIST"),
        QStringLiteral("WHERE USER = :USER AND ") + kNotTheScheduler,
        QStringLiteral("GROUP BY USER"),
        QStringLiteral("HAVING COUNT(*) :HAVING_CONDITION"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT USER FROM information_schema.PROCESSLIST"),
        QStringLiteral("WHERE USER <> :USER AND ") + kNotTheScheduler,
        QStringLiteral("AND (SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = :USER) = 1"),
    }
        .join(u'\n');
}

// The process list still shows a connection for a while after its client
// has closed it (our own isStarted checks, just before): a count that finds
// others is taken again for a moment, and the lowest count stands.
template <typename Count> auto settledCount(Count count)
{
    auto lowest = count();
    for (int waited = 0; lowest > 0 && waited < kClosingConnectionsMs; waited += kRecountMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kRecountMs));
        lowest = std::min(lowest, count());
    }
    return lowest;
}

} // namespace

TMySQLProcessManager::TMySQLProcessManager(const TMySQLInfo& info, int numberActiveConnections,
                                           bool allPersonalConnectionsAreClosed, const QString& errMsg_startFailed,
                                           const QString& confirmMsg_forceShutdown)
    : mySQLProcess(std::make_unique<TMySQLProcess>(info)), connection(newConnection(mySQLProcess->mySQLCredentials())),
      numberActiveConnections(numberActiveConnections),
      allPersonalConnectionsAreClosed(allPersonalConnectionsAreClosed), errMsg_startFailed(errMsg_startFailed),
      confirmMsg_forceShutdown(confirmMsg_forceShutdown)
{
}

TMySQLProcessManager::~TMySQLProcessManager()
{
    // A destructor must not throw: a stop that fails here is logged.
    try {
        shutdown(false);
    } catch (...) {
        qWarning("TMySQLProcessManager: stopping the server failed: %s",
                 qPrintable(vcl::exception_message(std::current_exception())));
    }
}

void TMySQLProcessManager::start(bool autoGetFirstPortAvaliable)
{
    this->autoGetFirstPortAvaliable = autoGetFirstPortAvaliable;
    try {
        if (mySQLProcess->isStarted())
            return;
        mySQLProcess->start(autoGetFirstPortAvaliable);
        connection->set_Port(port());
        connection->Connect();
    } catch (const vcl::Exception& e) {
        // The caller shows its own text; the cause goes to the log.
        qWarning("TMySQLProcessManager: start failed: %s", qPrintable(e.Message()));
        throw vcl::Exception(errMsg_startFailed);
    }
}

TThreadMethod TMySQLProcessManager::startMethod(bool autoGetFirstPortAvaliable)
{
    this->autoGetFirstPortAvaliable = autoGetFirstPortAvaliable;
    return [this, autoGetFirstPortAvaliable] { start(autoGetFirstPortAvaliable); };
}

void TMySQLProcessManager::AStart(const TAsyncifyMethodReply& reply, bool autoGetFirstPortAvaliable)
{
    asyncifyMethod(reply, startMethod(autoGetFirstPortAvaliable));
}

void TMySQLProcessManager::AStart(const TCallBacks& callbacks, bool autoGetFirstPortAvaliable)
{
    AStart(callbacks.resolve, callbacks.reject, autoGetFirstPortAvaliable);
}

void TMySQLProcessManager::AStart(TCallBack thenCallback, TCallBack catchCallback, bool autoGetFirstPortAvaliable)
{
    TAsyncMethod::Create(
        [start = startMethod(autoGetFirstPortAvaliable)](const TCallBack& resolve, const TCallBack&) {
            start();
            resolve(QStringLiteral("MySQL started."));
        },
        std::move(thenCallback), std::move(catchCallback));
}

void TMySQLProcessManager::shutdown(bool force)
{
    if (!mySQLProcess->isStarted())
        return;
    // A server we did not start: our session opens on the option file's port.
    if (!connection->Connected())
        connection->set_Port(port());
    if (!force && !stopAllowed())
        return;
    // The server is going: our session with it goes first.
    connection->Disconnect();
    mySQLProcess->stop();
}

bool TMySQLProcessManager::stopAllowed()
{
    return allPersonalConnectionsAreClosed ? stopAllowedByOthersCount() : stopAllowedByUsersConnections();
}

bool TMySQLProcessManager::stopAllowedByOthersCount()
{
    const std::unique_ptr<TQuery> query(newQuery(connection.get(), everyConnection()));
    const int others = settledCount([&] {
        query->Close();
        query->Open();
        return query->RecordCount() - 1; // the manager's own connection is one of them
    });
    query->Close();
    if (others == 0)
        return true;
    if (others > 0 && others < numberActiveConnections)
        return confirmForcedShutdown();
    return false;
}

bool TMySQLProcessManager::stopAllowedByUsersConnections()
{
    const int n = numberActiveConnections;
    QString sql = usersConnections();
    replaceParameter(sql, QStringLiteral("HAVING_CONDITION"),
                     n < 2 ? QStringLiteral("> :numero_da") : QStringLiteral("BETWEEN :numero_da AND :numero_a"));
    const std::unique_ptr<TQuery> query(newQuery(connection.get(), sql));
    query->ParamByName(QStringLiteral("USER"))->set_AsString(mySQLProcess->credentials().username);
    if (n < 2) {
        query->ParamByName(QStringLiteral("numero_da"))->set_AsInteger(n + 1);
    } else {
        query->ParamByName(QStringLiteral("numero_da"))->set_AsInteger(n);
        query->ParamByName(QStringLiteral("numero_a"))->set_AsInteger(n + 1);
    }
    const bool anyRow = settledCount([&] {
        query->Close();
        query->Open();
        return !query->IsEmpty();
    });
    query->Close();
    return !anyRow || confirmForcedShutdown();
}

bool TMySQLProcessManager::confirmForcedShutdown() const
{
    return askOnMainThread(confirmMsg_forceShutdown, vcl::mbYes | vcl::mbCancel) == vcl::mrYes;
}
