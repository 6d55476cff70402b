/*
 * Checks how tconfigurazione works out folders, version and server settings from the registro.vx
 * and vx.cfg files it finds. Each entry of casi() describes a set of files and the values expected
 * from them; prepara writes the files into a temporary folder, maps the drive letters onto it and
 * enters the current folder. Only then is the object built, since its constructor does the
 * reading, and its accessors are compared with the entry. A separate test covers a registry file
 * that exists but cannot be read.
 */
#include "ZZCONFIGURAZIONE.h"

#include <QDir>
#include <QFile>
#include <optional>
#include <gtest/gtest.h>

#include "ConfigFiles.h"
#include "Exception.h"
#include "TempFolder.h"

using vx_test::CfgValue;
using vx_test::TempFolder;

namespace {

// These are the two vx.cfg sections the cases write to; a CfgValue is given as section, key and
// value.
const QString GA = QStringLiteral("gestione archivi");
const QString PP = QStringLiteral("personalizzazione procedura");

// What the record holds; "<cur>" stands for the current folder.
struct Atteso {
    // The lists in casi() fill these fields by position, so inserting or reordering a field shifts
    // the meaning of every list. This one is the folder in lower case, with a closing backslash
    // and with Files\Programma_VX appended when that folder exists.
    QString cartella_installazione;
    QString cartella_installazione_case;
    QString versione;
    // Empty when no registry file was found; in the development layout it is filled although the
    // file is not read.
    QString pathname_registro;
    // Expected to be "arc" as soon as an installation folder is known, and empty without one.
    QString archivi_sistema;
    QString nome_procedura;
    QString cartella_bitmap;
    QString bitmap_login;
    QString server;
    // Comes from the installation's vx.cfg. The code in the current folder's vx.cfg survives only
    // when no installation folder is found: C01 is lost in favour of C02 in one case, and kept in
    // the case with a version line alone.
    QString codice_cliente_cloud;
    // Stays 0 when the setting is missing or is not a number, as with "33o6".
    int porta = 0;
};

// One layout: drive C is "c", drive D is "d", the current folder is "cur".
struct Caso {
    // Every member has a default, so a case names just what matters to it. Designated initialisers
    // must follow the declaration order, which therefore also fixes the order inside casi().
    const char* nome = "";
    QString codice_corrente = {};                   // codice_cliente_cloud of cur/vx.cfg
    // An absent value means that no file is written, which is different from a file with no lines.
    std::optional<QStringList> registro_fisso = {}; // c:\vx\registro.vx
    std::optional<QStringList> registro_corrente = {};
    // Folders created empty, relative to the temporary root, for cases that depend on a folder
    // merely existing.
    QStringList cartelle = {};
    // Relative to the temporary root. When it is empty no file is written and impostazioni has no
    // effect.
    QString cfg_installazione = {}; // where the installation's vx.cfg is
    std::vector<CfgValue> impostazioni = {};
    // Passed to the constructor, and also makes prepara use "exe" as the current folder in place
    // of "cur".
    bool sviluppo = false;
    Atteso atteso = {};
};

// Sets the procedure name, server and port together; cases that expect "Prova", "portable" and
// 3310 use it, and so does one that must show these settings are not read when the folder is
// missing.
const std::vector<CfgValue> kCompleta = {
    {PP, QStringLiteral("nome_procedura"), QStringLiteral("Prova")},
    {GA, QStringLiteral("server"), QStringLiteral("portable")},
    {GA, QStringLiteral("server_porta"), QStringLiteral("3310")},
};

std::vector<Caso> casi()
{
    return {
        {.nome = "no registry file anywhere: the current folder, settings from its exe\\vx.cfg",
         .cfg_installazione = "cur/exe/vx.cfg",
         .impostazioni = kCompleta,
         .atteso = {"<cur>\\", "<cur>\\", "", "", "arc", "Prova", "<cur>\\bmp\\", "<cur>\\bmp\\vx.jpg", "portable", "",
                    3310}},
        {.nome = "folder and version lines",
         .registro_fisso = QStringList{"Cartella = D:\\Suite\\", "versione=12.01.00"},
         .cfg_installazione = "d/Suite/Exe/vx.cfg",
         .impostazioni = kCompleta,
         .atteso = {"d:\\suite\\", "D:\\Suite\\", "12.01.00", "c:\\vx\\registro.vx", "arc", "Prova", "d:\\suite\\bmp\\",
                    "d:\\suite\\bmp\\vx.jpg", "portable", "", 3310}},
        {.nome = "Files\\Programma_VX below the folder is taken, found ignoring case",
         .registro_fisso = QStringList{"Cartella = D:\\Suite\\", "versione=12.01.00"},
         .cartelle = {"d/Suite/exe"},
         .cfg_installazione = "d/Suite/files/PROGRAMMA_vx/exe/vx.cfg",
         .impostazioni = kCompleta,
         .atteso = {"d:\\suite\\Files\\Programma_VX\\", "D:\\Suite\\", "12.01.00", "c:\\vx\\registro.vx", "arc",
                    "Prova", "d:\\suite\\Files\\Programma_VX\\bmp\\", "d:\\suite\\Files\\Programma_VX\\bmp\\vx.jpg",
                    "portable", "", 3310}},
        {.nome = "capital-V Versione sets no version; blanks and tabs trimmed; code page",
         .registro_fisso = QStringList{"\tcartella=\t D:\\Societ\u00e0 \t", "Versione=12.01.00"},
         .cfg_installazione = "d/societ\u00e0/exe/vx.cfg",
         .impostazioni = {{GA, "server", "db01"}},
         .atteso = {"d:\\societ\u00e0\\", "D:\\Societ\u00e0\\", "", "c:\\vx\\registro.vx", "arc", "vx",
                    "d:\\societ\u00e0\\bmp\\", "d:\\societ\u00e0\\bmp\\vx.jpg", "db01", "", 0}},
        {.nome = "cartella_dati sets no folder",
         .registro_fisso = QStringList{"cartella=d:\\suite", "cartella_dati=x", "VERSIONE=1", "versione = 12.01.00 "},
         .atteso = {"d:\\suite\\", "d:\\suite\\", "12.01.00", "c:\\vx\\registro.vx", "arc", "vx", "d:\\suite\\bmp\\",
                    "d:\\suite\\bmp\\vx.jpg", "", "", 0}},
        {.nome = "sottocartella= sets the folder",
         .registro_fisso = QStringList{"sottocartella=D:\\Altro"},
         .atteso = {"d:\\altro\\", "D:\\Altro\\", "", "c:\\vx\\registro.vx", "arc", "vx", "d:\\altro\\bmp\\",
                    "d:\\altro\\bmp\\vx.jpg", "", "", 0}},
        {.nome = "two folder lines: the last wins",
         .registro_fisso = QStringList{"cartella=d:\\primo", "versione=12.01.00", "cartella=d:\\secondo\\"},
         .cartelle = {"d/primo/Files/Programma_VX"},
         .atteso = {"d:\\secondo\\", "d:\\secondo\\", "12.01.00", "c:\\vx\\registro.vx", "arc", "vx",
                    "d:\\secondo\\bmp\\", "d:\\secondo\\bmp\\vx.jpg", "", "", 0}},
        {.nome = "version without folder: no settings read, no system database",
         .registro_fisso = QStringList{"versione=12.01.00"},
         .cfg_installazione = "cur/exe/vx.cfg",
         .impostazioni = kCompleta,
         .atteso = {"", "", "12.01.00", "c:\\vx\\registro.vx", "", "", "", "", "", "", 0}},
        {.nome = "a folder line with an empty value leaves the folder empty",
         .registro_fisso = QStringList{"cartella=", "versione=12.01.00"},
         .cartelle = {"cur/Files/Programma_VX"},
         .atteso = {"", "", "12.01.00", "c:\\vx\\registro.vx", "", "", "", "", "", "", 0}},
        {.nome = "cartella_bitmap p:\\img, bitmap_login default, blank nome_procedura",
         .registro_fisso = QStringList{"cartella=d:\\suite"},
         .cfg_installazione = "d/suite/exe/vx.cfg",
         .impostazioni = {{GA, "cartella_bitmap", "p:\\img"}, {PP, "nome_procedura", "   "}},
         .atteso = {"d:\\suite\\", "d:\\suite\\", "", "c:\\vx\\registro.vx", "arc", "vx", "p:\\img\\",
                    "p:\\img\\vx.jpg", "", "", 0}},
        {.nome = "blank cartella_bitmap gives the default, bitmap_login kept",
         .registro_fisso = QStringList{"cartella=d:\\suite"},
         .cfg_installazione = "d/suite/exe/vx.cfg",
         .impostazioni = {{GA, "cartella_bitmap", "  "}, {PP, "bitmap_login", "p:\\x\\logo.png"}},
         .atteso = {"d:\\suite\\", "d:\\suite\\", "", "c:\\vx\\registro.vx", "arc", "vx", "d:\\suite\\bmp\\",
                    "p:\\x\\logo.png", "", "", 0}},
        {.nome = "non-numeric server_porta gives 0",
         .registro_fisso = QStringList{"cartella=d:\\suite"},
         .cfg_installazione = "d/suite/exe/vx.cfg",
         .impostazioni = {{GA, "server", "db01"}, {GA, "server_porta", "33o6"}},
         .atteso = {"d:\\suite\\", "d:\\suite\\", "", "c:\\vx\\registro.vx", "arc", "vx", "d:\\suite\\bmp\\",
                    "d:\\suite\\bmp\\vx.jpg", "db01", "", 0}},
        {.nome = "customer code only in the current folder's vx.cfg: its registry file, code not kept",
         .codice_corrente = "C01",
         .registro_fisso = QStringList{"cartella=d:\\fisso"},
         .registro_corrente = QStringList{"cartella=d:\\cloud", "versione=12.01.00"},
         .cfg_installazione = "d/cloud/exe/vx.cfg",
         .impostazioni = {{GA, "server", "cloud.example"}},
         .atteso = {"d:\\cloud\\", "d:\\cloud\\", "12.01.00", "<cur>\\registro.vx", "arc", "vx", "d:\\cloud\\bmp\\",
                    "d:\\cloud\\bmp\\vx.jpg", "cloud.example", "", 0}},
        {.nome = "cloud road: registry file in the current folder, code repeated by the installation",
         .codice_corrente = "C01",
         .registro_corrente = QStringList{"cartella=d:\\cloud", "versione=12.01.00"},
         .cfg_installazione = "d/cloud/exe/vx.cfg",
         .impostazioni = {{GA, "codice_cliente_cloud", "C01"},
                          {GA, "server", "cloud.example"},
                          {GA, "server_porta", "3306"}},
         .atteso = {"d:\\cloud\\", "d:\\cloud\\", "12.01.00", "<cur>\\registro.vx", "arc", "vx", "d:\\cloud\\bmp\\",
                    "d:\\cloud\\bmp\\vx.jpg", "cloud.example", "C01", 3306}},
        {.nome = "customer code without a registry file in the current folder: the fixed one is not used",
         .codice_corrente = "C01",
         .registro_fisso = QStringList{"cartella=d:\\fisso"},
         .cfg_installazione = "cur/exe/vx.cfg",
         .impostazioni = {{GA, "codice_cliente_cloud", "C02"}},
         .atteso = {"<cur>\\", "<cur>\\", "", "", "arc", "vx", "<cur>\\bmp\\", "<cur>\\bmp\\vx.jpg", "", "C02", 0}},
        {.nome = "version line without folder keeps the current folder's customer code",
         .codice_corrente = "C01",
         .registro_corrente = QStringList{"versione=12.01.00"},
         .atteso = {"", "", "12.01.00", "<cur>\\registro.vx", "", "", "", "", "", "C01", 0}},
        {.nome = "development layout: the folder above, the registry file named but not read",
         .registro_fisso = QStringList{"cartella=d:\\suite"},
         .registro_corrente = QStringList{"cartella=d:\\x"},
         .cfg_installazione = "exe/vx.cfg",
         .impostazioni = {{GA, "server", "dev"}},
         .sviluppo = true,
         .atteso = {"<cur>\\..\\", "<cur>\\..\\", "", "<cur>\\registro.vx", "arc", "vx", "<cur>\\..\\bmp\\",
                    "<cur>\\..\\bmp\\vx.jpg", "dev", "", 0}},
    };
}

// Puts the real current folder in place of the marker. It reads the process's current folder at
// the time of the call, so it gives the right text only after prepara has entered the case's
// folder. Text without the marker comes back unchanged.
QString con_corrente(const QString& atteso)
{
    QString s = atteso;
    return s.replace(QStringLiteral("<cur>"), QDir::currentPath());
}

// Lays out the files of one case. Paths are relative to the temporary root, and entering the
// current folder is the last step, so that the configuration built next starts from there.
void prepara(TempFolder& t, const Caso& c)
{
    // From here D:\Suite in a registry line leads to d/Suite below the temporary root.
    t.map_drive(u'C', QStringLiteral("c"));
    t.map_drive(u'D', QStringLiteral("d"));
    // The development layout's current folder is the exe folder itself.
    const QString corrente = c.sviluppo ? QStringLiteral("exe") : QStringLiteral("cur");
    // In the development layout this is the same path as exe/vx.cfg, so a case setting both a
    // current code and an installation file there would write one file twice.
    if (!c.codice_corrente.isEmpty())
        vx_test::write_vx_cfg(t, corrente + "/vx.cfg", {{GA, "codice_cliente_cloud", c.codice_corrente}});
    if (c.registro_fisso)
        vx_test::write_registro(t, QStringLiteral("c/vx/registro.vx"), *c.registro_fisso);
    if (c.registro_corrente)
        vx_test::write_registro(t, corrente + "/registro.vx", *c.registro_corrente);
    for (const QString& cartella : c.cartelle)
        t.make_dir(cartella);
    if (!c.cfg_installazione.isEmpty())
        vx_test::write_vx_cfg(t, c.cfg_installazione, c.impostazioni);
    t.enter(corrente);
}

} // namespace

TEST(Configurazione, CasiDiRegistroEVxCfg)
{
    // Each case gets its own temporary folder, so files of one layout cannot influence the next.
    for (const Caso& c : casi()) {
        // Adds the case name to any failure below, which would otherwise show only the loop's
        // line.
        SCOPED_TRACE(c.nome);
        TempFolder t;
        prepara(t, c);
        const tconfigurazione cfg(c.sviluppo);
        const Atteso& a = c.atteso;
        EXPECT_EQ(cfg.cartella_installazione(), con_corrente(a.cartella_installazione));
        EXPECT_EQ(cfg.cartella_installazione_case(), con_corrente(a.cartella_installazione_case));
        EXPECT_EQ(cfg.versione(), a.versione);
        EXPECT_EQ(cfg.pathname_registro(), con_corrente(a.pathname_registro));
        EXPECT_EQ(cfg.archivi_sistema(), a.archivi_sistema);
        EXPECT_EQ(cfg.nome_procedura(), a.nome_procedura);
        EXPECT_EQ(cfg.cartella_bitmap(), con_corrente(a.cartella_bitmap));
        EXPECT_EQ(cfg.bitmap_login(), con_corrente(a.bitmap_login));
        EXPECT_EQ(cfg.server(), a.server);
        EXPECT_EQ(cfg.codice_cliente_cloud(), a.codice_cliente_cloud);
        EXPECT_EQ(cfg.porta(), a.porta);
    }
}

TEST(Configurazione, RegistroIlleggibileSolleva)
{
    // Reading the start of the process's own memory fails with an I/O error,
    // even for root.
    TempFolder t;
    t.map_drive(u'C', QStringLiteral("c"));
    t.make_dir(QStringLiteral("c/vx"));
    // Asserted because without the link there would be no registry file at all, which is an
    // accepted layout that falls back to the current folder, and the expectation below would fail
    // for an unrelated reason.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), t.path(QStringLiteral("c/vx/registro.vx"))));
    t.enter(QStringLiteral("cur"));
    // A registry file that exists but fails on reading must not be treated like a missing one. No
    // vx.cfg with a customer code is written here, so the fixed path is the one consulted.
    EXPECT_THROW(tconfigurazione(false), vcl::Exception);
}
