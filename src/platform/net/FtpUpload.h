#pragma once
// One file stored on an FTP server through libcurl, callable from any
// thread. User and password go to curl as options, never into the address.
#include <QString>

namespace net {

struct FtpUploadOptions {
    // The host, with ":port" after it for a port other than 21.
    QString host;
    QString user, password;
    // Passive mode; else the server connects back (active mode).
    bool passive = true;
    // The remote folder to change to; empty: the login's own.
    QString folder;
    long connect_timeout_ms = 10000;
    long timeout_ms = 120000;
};

// Stores `file` under its own name. A failed connection, login or transfer
// raises vcl::Exception with curl's text.
void ftp_upload(const FtpUploadOptions& options, const QString& file);

} // namespace net
