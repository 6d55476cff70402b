/*
 * Opens files and programs through the system and reports failures to the user. The overloads lead
 * to the one taking an argument list, which holds a guard object that resets the current folder
 * when it returns.
 */
#include "esegui_file.h"

#include <QDir>

#include "DMARC.h"
#include "Exception.h"
#include "SystemUtils.h"
#include "mostra_messaggio.h"
#include "paths.h"

namespace {

constexpr int finestra_normale_esegui = 1;

// Whatever happens, the program's working folder comes back.
class ripristino_cartella_programma {
public:
    ~ripristino_cartella_programma()
    {
        // Without a data module or a program folder there is nothing to go back to, and the
        // current folder stays as it is.
        if (ARC && !ARC->cartelle.cartella_programma.isEmpty())
            QDir::setCurrent(paths::native(ARC->cartelle.cartella_programma));
    }
};

} // namespace

void esegui_file(const QString& file) { esegui_file_parametri(file, QString(), QString()); }

bool esegui_file_parametri(const QString& file, const QString& parametri, const QString& cartella)
{
    return esegui_file_parametri(file, splitParameters(parametri), cartella);
}

bool esegui_file_parametri(const QString& file, const QStringList& argomenti, const QString& cartella)
{
    // Declared outside the try, so the folder is set back after the error message too, and also
    // when another kind of exception passes through.
    const ripristino_cartella_programma ripristino;
    try {
        if (!argomenti.isEmpty() || !cartella.isEmpty())
            shellExecuteFileInFolder(file, argomenti, cartella, finestra_normale_esegui);
        else
            shellExecuteFile(file, QStringList(), finestra_normale_esegui);
    } catch (const vcl::Exception& e) {
        mostra_messaggio(0, e.Message() + QStringLiteral("\r\nfile: ") + file);
        return false;
    }
    return true;
}
