#pragma once
// The local server as a program uses it: started when needed (on the calling
// thread or on a worker), stopped when the program is done with it unless
// others still use it, with the manager's own connection and the texts the
// program wants shown.
#include <QString>
#include <memory>

#include "AsyncTypes.h"
#include "TMySQLProcess.h"

class TMyConnection;

class TMySQLProcessManager {
public:
    // Raises what creating the process raises, and "MySQL credentials were
    // not fully specified." for the manager's connection.
    TMySQLProcessManager(const TMySQLInfo& info, int numberActiveConnections, bool allPersonalConnectionsAreClosed,
                         const QString& errMsg_startFailed, const QString& confirmMsg_forceShutdown);
    // Runs shutdown(false); what that raises is logged, not thrown.
    ~TMySQLProcessManager();
    TMySQLProcessManager(const TMySQLProcessManager&) = delete;
    TMySQLProcessManager& operator=(const TMySQLProcessManager&) = delete;

    // Starts the server unless it answers already, then connects the
    // manager's connection. Any failure raises errMsg_startFailed.
    void start(bool autoGetFirstPortAvaliable);
    // start on a worker thread; the manager must outlive the start. This one
    // reports to a window, as asyncifyMethod does.
    void AStart(const TAsyncifyMethodReply& reply, bool autoGetFirstPortAvaliable);
    // These run start as a TAsyncMethod: the then callback gets "MySQL
    // started.", the catch callback the failure's text (on the worker).
    void AStart(const TCallBacks& callbacks, bool autoGetFirstPortAvaliable);
    void AStart(TCallBack thenCallback, TCallBack catchCallback, bool autoGetFirstPortAvaliable);

    // Stops a started server when `force` or the stop rule allows it; the
    // rule may ask confirmMsg_forceShutdown. With allPersonalConnectionsAreClosed
    // it counts the other connections: none, stop; fewer than
    // numberActiveConnections, ask; more, leave the server running. Without
    // it, the server user's own connections decide.
    void shutdown(bool force);

    int port() const { return mySQLProcess->port(); }

    std::unique_ptr<TMySQLProcess> mySQLProcess;
    std::unique_ptr<TMyConnection> connection;
    int numberActiveConnections;
    bool allPersonalConnectionsAreClosed;
    bool autoGetFirstPortAvaliable = false;
    QString errMsg_startFailed;
    QString confirmMsg_forceShutdown;

private:
    TThreadMethod startMethod(bool autoGetFirstPortAvaliable);
    bool stopAllowed();
    bool stopAllowedByOthersCount();
    bool stopAllowedByUsersConnections();
    bool confirmForcedShutdown() const;
};
