#pragma once
// One local MySQL server process, described by a TMySQLInfo: started from
// its option file and stopped with the administration tool. It keeps no
// state of its own: the server counts as started exactly when its
// credentials connect, so one left running by an earlier program is not
// launched twice.
#include <QString>

#include "TCredentials.h"
#include "TMySQLCredentials.h"
#include "TMySQLInfo.h"

// How long a start waits for the server: a try every `retryIntervalMs`;
// after `triesBeforeQuestion` failed tries in a row the user is asked
// whether to go on waiting.
struct TMySQLStartWait {
    int retryIntervalMs = 3000;
    int triesBeforeQuestion = 11;
};

class TMySQLProcess {
public:
    // Checks the option file, the server program, the data folder, the
    // version and the credentials (raising their texts), and talks to the
    // server on 127.0.0.1 with no default database.
    explicit TMySQLProcess(const TMySQLInfo& mySQLInfo);

    // Launches the server unless it answers already, and waits until it does
    // ("MySQL not started." when it never does). With the flag the server is
    // first given the first free port from the current one up. Runs on any
    // thread: the question of the wait is asked by the main thread.
    void start(bool autoGetFirstPortAvaliable);
    // Stops a started server with the administration tool, which gets the
    // password through an owner-only option file, never on its command line;
    // returns once the tool has ended.
    void stop();

    int port() const;
    void set_port(int value); // also writes the option file
    TCredentials credentials() const;
    void set_credentials(const TCredentials& value); // server and port stay
    // info's user and password, the current port, 127.0.0.1, no database.
    TMySQLCredentials mySQLCredentials() const;
    bool isStarted() const;

    TMySQLInfo info;
    TMySQLStartWait startWait;

private:
    void validateRuntimeInstalled() const;
    void launchServer();
    void waitForServer();
    bool askToGoOnWaiting() const;
    void runAdministrationTool(const QString& command);
};
