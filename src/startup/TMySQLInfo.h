#pragma once
// The description of a MySQL server the suite runs itself: how to talk to it,
// where its binaries and option file are, and which version it is. The option
// file is the one source of the port: setting the port or the data folder
// writes it, and reading the credentials reads the port back from it.
#include <QString>

#include "TMySQLCredentials.h"

class TMySQLIniManipulator;

enum class TMySQLVersion { v5_5, v5_7, v_8 };

struct TMySQLInfo {
    TMySQLVersion version = TMySQLVersion::v5_5;
    QString path_secure_file_priv;

    // The stored credentials with the option file's port; raises "MySQL
    // credentials were not fully specified." when they are not complete.
    TMySQLCredentials credentials() const;
    // Empty server, user or password become 127.0.0.1, root and the local
    // administrator password.
    void set_credentials(const TMySQLCredentials& value);

    int port() const;
    void set_port(int value);

    // Stored as full paths without a trailing separator.
    const QString& path_bin() const { return _path_bin; }
    void set_path_bin(const QString& value);
    const QString& path_ini() const { return _path_ini; }
    void set_path_ini(const QString& value);

    QString path_datadir() const;
    void set_path_datadir(const QString& value);

    QString path_mysqld() const;
    QString path_mysqladmin() const;

private:
    TMySQLIniManipulator ini() const;
    QString in_bin(const QString& program) const;

    TMySQLCredentials _credentials;
    QString _path_bin;
    QString _path_ini;
};
