#pragma once
// A user and password pair, as the local server manager and its description
// pass them around.
#include <QString>

struct TCredentials {
    QString username;
    QString password;

    void clear()
    {
        username.clear();
        password.clear();
    }
};
