/*
 * Fills the configuration record in one pass of the constructor. The development layout derives
 * its folders from the current one; otherwise the cloud customer code in the current folder's
 * vx.cfg decides which registro.vx is looked for, and that file gives the folder and the release.
 * The settings come last, because exe\vx.cfg is found through the installation folder. If the
 * folder is still empty by then, the settings keep their initial values.
 */
#include "ZZCONFIGURAZIONE.h"

#include <QDir>

#include "SysUtils.h"
#include "TIniFile.h"
#include "TextFile.h"
#include "paths.h"

namespace {

const QString kGestioneArchivi = QStringLiteral("gestione archivi");
const QString kPersonalizzazione = QStringLiteral("personalizzazione procedura");
const QString kRegistroFisso = QStringLiteral("c:\\vx\\registro.vx");
// Has no backslash at either end: it is joined to a folder that already ends in one.
const QString kSottocartella = QStringLiteral("Files\\Programma_VX");

// Everything after the first "=", or the whole line when it has none.
QString valore_dopo_uguale(const QString& riga) { return vcl::Trim(riga.mid(riga.indexOf(u'=') + 1)); }

QString con_barra_finale(const QString& cartella)
{
    // An empty folder stays empty, because the constructor takes emptiness to mean that there is
    // no installation to read.
    return cartella.isEmpty() ? cartella : paths::include_trailing_backslash(cartella);
}

} // namespace

tconfigurazione::tconfigurazione(bool sviluppo)
{
    const QString cartella_corrente = QDir::currentPath();
    if (sviluppo) {
        f_cartella_installazione = cartella_corrente + QStringLiteral("\\..\\");
        f_cartella_installazione_case = f_cartella_installazione;
        f_pathname_registro = cartella_corrente + QStringLiteral("\\registro.vx");
    } else {
        f_codice_cliente_cloud = vcl::TIniFile(cartella_corrente + QStringLiteral("\\vx.cfg"))
                                     .ReadString(kGestioneArchivi, QStringLiteral("codice_cliente_cloud"), QString());
        cerca_registro(cartella_corrente);
        if (!f_pathname_registro.isEmpty())
            leggi_registro();
    }
    if (!f_cartella_installazione.isEmpty())
        leggi_impostazioni();
}

// A cloud customer keeps its registry file in the current folder; the other
// installations in the fixed one. Without a file the current folder stands
// in for the installation.
void tconfigurazione::cerca_registro(const QString& cartella_corrente)
{
    const QString registro = f_codice_cliente_cloud.isEmpty() ? kRegistroFisso
                                                              : cartella_corrente + QStringLiteral("\\registro.vx");
    if (paths::file_exists(registro)) {
        f_pathname_registro = registro;
        return;
    }
    // f_pathname_registro stays empty on this path, which is what makes the constructor skip
    // leggi_registro.
    f_cartella_installazione = cartella_corrente + u'\\';
    f_cartella_installazione_case = f_cartella_installazione;
    f_versione.clear();
}

void tconfigurazione::leggi_registro()
{
    vcl::TextFileReader file(f_pathname_registro);
    while (!file.Eof())
        applica_riga_registro(file.ReadLn());
    file.Close();
}

// Both rules are tried on every line; a later match replaces an earlier one.
// The version test keeps case: "Versione" does not match.
void tconfigurazione::applica_riga_registro(const QString& riga)
{
    const QString minuscola = riga.toLower();
    if (minuscola.contains(QStringLiteral("cartella ")) || minuscola.contains(QStringLiteral("cartella="))) {
        const QString cartella = valore_dopo_uguale(riga);
        f_cartella_installazione = con_barra_finale(cartella.toLower());
        f_cartella_installazione_case = con_barra_finale(cartella);
        if (!cartella.isEmpty() && paths::directory_exists(f_cartella_installazione + kSottocartella))
            f_cartella_installazione += kSottocartella;
    }
    if (riga.contains(QStringLiteral("versione")))
        f_versione = valore_dopo_uguale(riga).toLower();
}

void tconfigurazione::leggi_impostazioni()
{
    // The subfolder may have been appended without a closing backslash, and exe\vx.cfg is joined
    // directly to this path.
    f_cartella_installazione = paths::include_trailing_backslash(f_cartella_installazione);
    f_cartella_installazione_case = paths::include_trailing_backslash(f_cartella_installazione_case);
    const vcl::TIniFile ini(f_cartella_installazione + QStringLiteral("exe\\vx.cfg"));

    f_nome_procedura = ini.ReadString(kPersonalizzazione, QStringLiteral("nome_procedura"), QStringLiteral("vx"));
    // The default above serves a missing key; this test also covers a key that holds only blanks.
    if (vcl::Trim(f_nome_procedura).isEmpty())
        f_nome_procedura = QStringLiteral("vx");

    f_cartella_bitmap = ini.ReadString(kGestioneArchivi, QStringLiteral("cartella_bitmap"), QString());
    f_cartella_bitmap = vcl::Trim(f_cartella_bitmap).isEmpty() ? f_cartella_installazione + QStringLiteral("bmp\\")
                                                               : paths::include_trailing_backslash(f_cartella_bitmap);

    f_bitmap_login = ini.ReadString(kPersonalizzazione, QStringLiteral("bitmap_login"), QString());
    if (vcl::Trim(f_bitmap_login).isEmpty())
        f_bitmap_login = f_cartella_bitmap + QStringLiteral("vx.jpg");

    // Replaces the code read from the current folder, which by now has done its work of choosing
    // the registry file.
    f_codice_cliente_cloud = ini.ReadString(kGestioneArchivi, QStringLiteral("codice_cliente_cloud"), QString());
    f_server = ini.ReadString(kGestioneArchivi, QStringLiteral("server"), QString());
    f_porta = ini.ReadInteger(kGestioneArchivi, QStringLiteral("server_porta"), 0);
    f_archivi_sistema = QStringLiteral("arc");
}
