// The archive a field's keys search, set and read through its accessors, on
// the published properties the screens' key handling reads by name.
#include "collegamento_archivio.h"

#include <gtest/gtest.h>

#include "TPopupMenu.h"
#include "raizeedit_vx.h"

namespace {

TEST(ArchiveLink, EachKindGoesToItsOwnPublishedPropertiesAndComesBack)
{
    trzdbedit_vx campo;
    vcl::TPopupMenu menu;
    const collegamento_archivio collegato{QStringLiteral("arc.arcdit"), QStringLiteral("cli"), QStringLiteral("CLI"),
                                          QStringLiteral("GESCLI"), &menu};
    const collegamento_archivio proprio{QStringLiteral("arc.arc"), QStringLiteral("tbl"), QStringLiteral("TBL"),
                                        QStringLiteral("ignorato")};
    imposta_lookup(&campo, collegato);
    imposta_lookup(&campo, proprio, archivio_lookup::proprio);

    EXPECT_EQ(campo.property("lookcolldatabase").toString(), QStringLiteral("arc.arcdit"));
    EXPECT_EQ(campo.property("lookcolltable").toString(), QStringLiteral("cli"));
    EXPECT_EQ(campo.property("lookcollvisname").toString(), QStringLiteral("CLI"));
    EXPECT_EQ(campo.property("lookcollprogram").toString(), QStringLiteral("GESCLI"));
    EXPECT_EQ(campo.property("lookcollpopupmenu").value<vcl::TPopupMenu*>(), &menu);
    EXPECT_EQ(campo.property("lookuptable").toString(), QStringLiteral("tbl"));
    EXPECT_EQ(campo.property("lookuppopupmenu").value<vcl::TPopupMenu*>(), nullptr);
    EXPECT_TRUE(campo.dynamicPropertyNames().isEmpty()) << "the own archive has no program to store";

    const collegamento_archivio letto = collegamento_di(&campo);
    EXPECT_EQ(letto.tabella, QStringLiteral("cli"));
    EXPECT_EQ(letto.programma, QStringLiteral("GESCLI"));
    EXPECT_EQ(letto.menu, &menu);
    const collegamento_archivio letto_proprio = collegamento_di(&campo, archivio_lookup::proprio);
    EXPECT_EQ(letto_proprio.database, QStringLiteral("arc.arc"));
    EXPECT_EQ(letto_proprio.nome_lookup, QStringLiteral("TBL"));
    EXPECT_TRUE(letto_proprio.programma.isEmpty());
}

TEST(ArchiveLink, ANewLinkClearsWhatItLeavesEmptyAndAPlainControlHasNone)
{
    trzedit_vx campo;
    vcl::TPopupMenu menu;
    imposta_lookup(
        &campo,
        {QStringLiteral("arc.arc"), QStringLiteral("UTN"), QStringLiteral("UTN"), QStringLiteral("GESUTN"), &menu});
    imposta_lookup(&campo, {QStringLiteral("arc.arcdit"), QStringLiteral("CNFART_01"), QStringLiteral("CNFART_01")});
    const collegamento_archivio letto = collegamento_di(&campo);
    EXPECT_EQ(letto.tabella, QStringLiteral("CNFART_01"));
    EXPECT_TRUE(letto.programma.isEmpty());
    EXPECT_EQ(letto.menu, nullptr);

    QObject semplice;
    const collegamento_archivio nessuno = collegamento_di(&semplice);
    EXPECT_TRUE(nessuno.tabella.isEmpty());
    EXPECT_EQ(nessuno.menu, nullptr);
    EXPECT_FALSE(porta_lookup(&semplice));
    EXPECT_TRUE(porta_lookup(&campo));
}

} // namespace
