#pragma once
// The local server's option file my.ini: the keys the suite sets, through
// the platform's INI file, so the rest of the file stays as it was.
#include <QString>

#include "TIniFile.h"

class TMySQLIniManipulator : public vcl::TIniFile {
public:
    // Takes the full form of the name; the file must exist.
    explicit TMySQLIniManipulator(const QString& fileName);

    // "mysqld" port; written to "mysqld" and "client".
    int port() const;
    void set_port(int value);
    // Paths are written with "/" for "\".
    QString datadir() const;
    void set_datadir(const QString& value);
    QString secure_file_priv() const;
    void set_secure_file_priv(const QString& value);
    QString loose_keyring_file_data() const;
    void set_loose_keyring_file_data(const QString& value);
    QString innodb_buffer_pool_size() const;
    void set_innodb_buffer_pool_size(const QString& value);
    QString innodb_log_file_size() const;
    void set_innodb_log_file_size(const QString& value);

    // Sizes the InnoDB buffers by the memory available now. Below 40 MB
    // nothing is written, and "Insufficient memory." is raised when asked.
    void setOptimizedInnodbSettings(bool raiseExceptionIfMemoryIsInsufficient);
    // Writes the full forms of the paths in double quotes.
    void setRequiredPathsInIni(const QString& path_datadir, const QString& path_secure_file_priv);
    void setRequiredPathsInIni(const QString& path_datadir);

private:
    QString mysqld(const char* key) const;
    void set_mysqld(const char* key, const QString& value);
};
