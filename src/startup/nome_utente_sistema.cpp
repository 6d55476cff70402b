/*
 * Gives the login name from the user database, or the substituted name while a substitution object
 * lives.
 */
#include "nome_utente_sistema.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

// The longest name the login reads, as the system call it stands in for.
constexpr int kLunghezzaMassima = 256;

bool sostituito = false;
QString nome_sostituito;

QString nome_dell_account()
{
    long dimensione = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when there is no fixed limit.
    if (dimensione <= 0)
        dimensione = 16384;
    std::vector<char> buffer(static_cast<size_t>(dimensione));
    passwd voce{};
    passwd* trovata = nullptr;
    // An id without an entry returns 0 with a null result, so both are tested.
    if (getpwuid_r(getuid(), &voce, buffer.data(), buffer.size(), &trovata) != 0 || !trovata || !trovata->pw_name)
        return QString();
    return QString::fromLocal8Bit(trovata->pw_name);
}

} // namespace

QString nome_utente_sistema()
{
    const QString nome = sostituito ? nome_sostituito : nome_dell_account();
    return nome.left(kLunghezzaMassima);
}

// Keeps the previous state, so nested substitutions must end in reverse order.
sostituzione_utente_sistema::sostituzione_utente_sistema(const QString& nome)
    : attiva_prima_(sostituito), nome_prima_(nome_sostituito)
{
    sostituito = true;
    nome_sostituito = nome;
}

sostituzione_utente_sistema::~sostituzione_utente_sistema()
{
    sostituito = attiva_prima_;
    nome_sostituito = nome_prima_;
}
