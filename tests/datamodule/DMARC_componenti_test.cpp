/*
 * Checks what the data module TARC sets up when it is built and what it leaves behind when it
 * goes: connections, cloud database names, login, menus, popup captions and styles, along with the
 * identifier check and the clean-up of article codes. The constructor fills the global
 * parametri_connessione and the end of the module empties its pointers, so the order of lifetimes
 * matters. Most tests therefore declare an AvvioModulo first, which resets that record, counts the
 * logins and moves to a temporary folder. Being declared before the module, it is destroyed after
 * it.
 */
#include "DMARC.h"

#include "ConfigFiles.h"
#include "Exception.h"
#include "TImageList.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TcxStyle.h"
#include "TempFolder.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"

#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A current folder without vx.cfg and a fresh connection record.
struct AvvioModulo {
    vx_test::TempFolder cartella;
    // Counts the calls of the login hook, so no login window is needed.
    int login_mostrati = 0;
    AvvioModulo()
    {
        // The record is global: without the reset a cloud customer code set by one test would
        // reach the next one.
        parametri_connessione = tparametri_connessione();
        mostra_login_suite = [this] { ++login_mostrati; };
        cartella.enter(QStringLiteral("exe"));
    }
    ~AvvioModulo()
    {
        // The hook captured this object, so it must not outlive it.
        mostra_login_suite = nullptr;
        parametri_connessione = tparametri_connessione();
    }
};

TEST(TARCConnessioni, TheBootstrapSetsUpTheModuleConnections)
{
    // The inner block ends the module's life before the test does, so the global pointers can be
    // read afterwards.
    AvvioModulo avvio;
    {
        TARC modulo;
        EXPECT_EQ(parametri_connessione.connessione_arc, modulo.arc);
        EXPECT_EQ(parametri_connessione.connessione_arcdit, modulo.arcdit);
        EXPECT_EQ(parametri_connessione.connessione_arcsor, modulo.arcsor);
        // The registry has no connection of its own here and shares the one of arc.
        EXPECT_EQ(parametri_connessione.connessione_registro, modulo.arc);
        EXPECT_EQ(modulo.arc->Database(), "arc");
        EXPECT_EQ(modulo.arcsor->Database(), "arc_ordinamento");
        for (TMyConnection_vx* c : {modulo.arc, modulo.arcdit, modulo.arcsor}) {
            // Building the module only prepares the connections; nothing is opened yet.
            EXPECT_FALSE(c->Connected());
            EXPECT_EQ(c->Username(), "root");
        }
        EXPECT_EQ(avvio.login_mostrati, 0);
    }
    // Nothing keeps pointing at the connections of a module that is gone.
    EXPECT_EQ(parametri_connessione.connessione_arc, nullptr);
    EXPECT_EQ(parametri_connessione.connessione_arcdit, nullptr);
    EXPECT_EQ(parametri_connessione.connessione_arcsor, nullptr);
    EXPECT_EQ(parametri_connessione.connessione_registro, nullptr);
}

TEST(TARCConnessioni, ACloudCustomerGetsItsDatabasesAndTheLoginOnce)
{
    AvvioModulo avvio;
    // The code must be in the record before the module is built, because the constructor derives
    // the names from it: arc becomes arc_c01.
    parametri_connessione.codice_cliente_cloud = QStringLiteral("c01");
    {
        TARC modulo;
        EXPECT_EQ(modulo.arc->Database(), "arc_c01");
        EXPECT_EQ(modulo.arcsor->Database(), "arc_ordinamento_c01");
        for (TMyConnection_vx* c : {modulo.arc, modulo.arcdit, modulo.arcsor})
            EXPECT_EQ(c->suffisso(), "c01");
    }
    // A second module with the same customer code must not ask for the login again, even though
    // the first one is already gone.
    TARC secondo;
    EXPECT_EQ(avvio.login_mostrati, 1);
}

TEST(TARCConnessioni, AFailedBootstrapLeavesNoModule)
{
    AvvioModulo avvio;
    // The port is not a number, which makes the constructor fail while it reads the settings.
    vx_test::write_vx_cfg(avvio.cartella, QStringLiteral("exe/vx.cfg"),
                          {{QStringLiteral("gestione archivi"), QStringLiteral("server_porta"), QStringLiteral("x1")}});
    // A constructor that throws never gets its destructor run, so ARC and the connection record
    // have to be cleared on the failure path itself.
    EXPECT_THROW(TARC modulo, vcl::Exception);
    EXPECT_EQ(ARC, nullptr);
    EXPECT_EQ(parametri_connessione.connessione_arc, nullptr);
    // With the bad settings removed a new module must start, which shows that the failed attempt
    // left nothing in its way.
    ASSERT_TRUE(QFile::remove(avvio.cartella.path(QStringLiteral("exe/vx.cfg"))));
    TARC dopo;
    EXPECT_EQ(ARC, &dopo);
}

TEST(ControllaIdentificatore, OnlyPlainNames)
{
    for (const char* buono : {"art", "tum_codice_vendite", "DIT05", "_x1"})
        EXPECT_NO_THROW(controlla_identificatore(QString::fromUtf8(buono))) << buono;
    // Blanks at either end are refused rather than trimmed, and so are the empty name and letters
    // outside ASCII.
    for (const char* cattivo : {"", " art", "art ", "art'", "a`b", "arc.art", "art;drop", "a-b", "a/*", "città"})
        EXPECT_THROW(controlla_identificatore(QString::fromUtf8(cattivo)), vcl::Exception) << cattivo;
}

TEST(NormalizzaCodiceArticolo, AlwaysReplacesFileNameCharacters)
{
    TARC modulo;
    // Each forbidden character becomes one underscore, so the length stays the same: A//B gives
    // A__B. Characters listed in eccetto are kept, as the two bars in the third case.
    const struct {
        const char* codice;
        const char* eccetto;
        const char* atteso;
    } casi[] = {
        {"A/B\\C:D*E?F\"G>H<I|J", "", "A_B_C_D_E_F_G_H_I_J"},
        {"A/B\\C", "/", "A/B_C"},
        {"A//B||C", "|", "A__B||C"},
        {"ABC-12.5", "", "ABC-12.5"},
        {"", "", ""},
    };
    for (const auto& c : casi) {
        // An empty code must also overwrite the earlier result.
        QString risultato = QStringLiteral("prima");
        modulo.normalizza_codice_articolo(QString::fromUtf8(c.codice), true, QString::fromUtf8(c.eccetto), risultato);
        EXPECT_EQ(risultato, QString::fromUtf8(c.atteso)) << c.codice << " eccetto " << c.eccetto;
    }
}

} // namespace

TEST(TARCMenuArchivi, EveryArchiveMenuHasTheRecordItemsAndOnlyTheSpecificOnesCount)
{
    AvvioModulo avvio;
    TARC modulo;
    for (vcl::TPopupMenu* menu :
         {modulo.pop_arc, modulo.pop_arc_art, modulo.pop_arc_cli, modulo.pop_arc_frn, modulo.pop_arc_gen,
          modulo.pop_arc_cms, modulo.pop_arc_cen, modulo.pop_arc_nom, modulo.pop_arc_csp}) {
        SCOPED_TRACE(menu->objectName().toStdString());
        vcl::TMenuItem* voci = menu->Items();
        // An assertion that stops the test, since the items are then read by position up to index
        // 7.
        ASSERT_EQ(voci->Count(), 8);
        EXPECT_TRUE(voci->Items(1)->IsLine());
        EXPECT_EQ(voci->Items(7)->Caption(), QStringLiteral("Documenti collegati"));
        // The generic pop_arc has the same eight items but does not count as specific, so the
        // answer cannot come from the items alone.
        EXPECT_EQ(modulo.menu_archivio_specifico(menu), menu != modulo.pop_arc);
    }
    EXPECT_FALSE(modulo.menu_archivio_specifico(nullptr));
    EXPECT_EQ(modulo.immagine_24->Width(), 24);
    EXPECT_EQ(modulo.immagine_16->Height(), 16);
}

TEST(TARCMenuDataOra, EachPopupShowsTheDayAndTimeOfThatMoment)
{
    AvvioModulo avvio;
    TARC modulo;
    QDateTime adesso(QDate(2024, 3, 9), QTime(8, 5));
    // The module asks this function for the time. The lambda holds adesso by reference, so
    // assigning the variable moves the module's clock.
    modulo.data_ora_corrente = [&adesso] { return adesso; };
    vcl::TMenuItem* voci = modulo.pop_data_ora->Items();
    ASSERT_EQ(voci->Count(), 2);
    modulo.pop_data_ora->Popup(10, 10);
    EXPECT_EQ(voci->Items(0)->Caption(), QStringLiteral("Oggi è : 09/03/2024"));
    EXPECT_EQ(voci->Items(1)->Caption(), QStringLiteral("ore : 08:05"));
    modulo.pop_data_ora->menu()->hide();
    // The same menu is opened again after the clock has moved, so captions filled only once would
    // still show the first day.
    adesso = QDateTime(QDate(2024, 12, 31), QTime(23, 59));
    modulo.pop_data_ora->Popup(10, 10);
    EXPECT_EQ(voci->Items(0)->Caption(), QStringLiteral("Oggi è : 31/12/2024"));
    EXPECT_EQ(voci->Items(1)->Caption(), QStringLiteral("ore : 23:59"));
    modulo.pop_data_ora->menu()->hide();
}

// The repository's styles by name, with the looks the grids rely on.
TEST(TARCStili, TheNamedStylesHaveTheirLooks)
{
    AvvioModulo avvio;
    TARC modulo;
    const struct {
        const char* nome;
        QColor sfondo;
        bool grassetto;
    } casi[] = {
        {"st_Window", Qt::white, false},
        {"st_Lime", QColor(0, 255, 0), false},
        {"st_Aqua", QColor(0, 255, 255), false},
        {"st_Yellow", QColor(255, 255, 0), false},
        {"st_Fuchsia", QColor(255, 0, 255), false},
        {"st_bold", Qt::white, true},
        {"stile_01", QColor(255, 255, 225), true},
        {"stile_04", QColor(255, 235, 235), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const vcl::TcxStyle* s = modulo.stile(QLatin1String(c.nome));
        // An unknown name gives a null pointer, so the test stops here before reading the style.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Color(), c.sfondo);
        EXPECT_EQ(s->Font().bold(), c.grassetto);
    }
    const QFont link = modulo.st_Link->Font();
    EXPECT_TRUE(link.italic() && link.underline() && !link.bold());
    EXPECT_EQ(link.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(modulo.st_Link->TextColor(), QColor(0, 0, 255));
    // Lightness runs from 0 to 255 and is the mean of the largest and smallest channel: stile_01
    // with 255, 255, 225 gives 240, well above the limit.
    for (const vcl::TcxStyle* pallido : {modulo.stile_01, modulo.stile_02, modulo.stile_03, modulo.stile_04})
        EXPECT_GT(pallido->Color().lightness(), 220) << pallido->objectName().toStdString();
    EXPECT_EQ(modulo.stile(QStringLiteral("st_nessuno")), nullptr);
}
