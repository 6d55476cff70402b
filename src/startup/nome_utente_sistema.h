#pragma once
// The operating-system user that runs the program, as the login proposes it
// and as the password check compares it with the user code. It is the
// account's login name, set by the administrator; not the full name of the
// account's comment field, which its owner may change himself (chfn) and
// which would then let him pass the password check as any user code.
#include <QString>

// The login name of the real user id, at most 256 characters; "" when the
// account has no entry in the user database.
QString nome_utente_sistema();

// For tests only: while it lives, nome_utente_sistema() gives `nome`.
class sostituzione_utente_sistema {
public:
    explicit sostituzione_utente_sistema(const QString& nome);
    ~sostituzione_utente_sistema();
    sostituzione_utente_sistema(const sostituzione_utente_sistema&) = delete;
    sostituzione_utente_sistema& operator=(const sostituzione_utente_sistema&) = delete;

private:
    bool attiva_prima_;
    QString nome_prima_;
};
