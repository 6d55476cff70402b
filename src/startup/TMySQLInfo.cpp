/*
 * Combines settings held in memory with those in the server's option file. The user, password,
 * server and program paths are stored here, while the data folder is read from and written to the
 * file at each call. The port is in both places, and the file's value wins whenever it can be
 * read. Anything that must have the file goes through ini(), which raises when no path was set or
 * the file is missing.
 */
#include "TMySQLInfo.h"

#include "Exception.h"
#include "TMySQLIniManipulator.h"
#include "impostazioni_installazione.h"
#include "paths.h"

TMySQLCredentials TMySQLInfo::credentials() const
{
    TMySQLCredentials c = _credentials;
    try {
        // Only the copy is changed. A file that has no port gives 0, which replaces the stored
        // port and makes the check below raise.
        c.port = ini().port();
    } catch (const vcl::Exception&) {
        // No option file to read: the stored port stands.
    }
    validateCredentialsComplete(c, QStringLiteral("MySQL credentials were not fully specified."));
    return c;
}

void TMySQLInfo::set_credentials(const TMySQLCredentials& value)
{
    _credentials = value;
    if (_credentials.server.isEmpty())
        _credentials.server = QStringLiteral("127.0.0.1");
    if (_credentials.credentials.username.isEmpty())
        _credentials.credentials.username = QStringLiteral("root");
    if (_credentials.credentials.password.isEmpty())
        _credentials.credentials.password = password_amministratore_locale();
}

// Goes through credentials(), so incomplete credentials raise here too, even though just the port
// is wanted.
int TMySQLInfo::port() const { return credentials().port; }

void TMySQLInfo::set_port(int value)
{
    // The file is written first: if that raises, the stored port keeps its old value.
    ini().set_port(value);
    _credentials.port = value;
}

void TMySQLInfo::set_path_bin(const QString& value) { _path_bin = paths::full_path(value); }

void TMySQLInfo::set_path_ini(const QString& value) { _path_ini = paths::full_path(value); }

QString TMySQLInfo::path_datadir() const { return ini().datadir(); }

void TMySQLInfo::set_path_datadir(const QString& value) { ini().set_datadir(paths::full_path(value)); }

QString TMySQLInfo::path_mysqld() const { return in_bin(QStringLiteral("mysqld.exe")); }

QString TMySQLInfo::path_mysqladmin() const { return in_bin(QStringLiteral("mysqladmin.exe")); }

// Every use of the option file needs it named and present.
TMySQLIniManipulator TMySQLInfo::ini() const
{
    if (_path_ini.isEmpty())
        throw vcl::Exception(QStringLiteral("MySQL Ini configuration file were not being specified."));
    return TMySQLIniManipulator(_path_ini);
}

QString TMySQLInfo::in_bin(const QString& program) const { return paths::combine_path(_path_bin, program); }
