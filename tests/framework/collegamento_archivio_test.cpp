// The archive a field's keys search, set and read through its accessors, on
// the published properties of the suite's edits.
#include "collegamento_archivio.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "Exception.h"
#include "TPopupMenu.h"
#include "raizeedit_vx.h"

namespace {

// Checks that a link to an archive written by imposta_lookup lands in the edit's published
// properties and is rebuilt from them by collegamento_di. An edit holds two links side by side:
// the default one under the lookcoll names, and the own one, chosen with archivio_lookup::proprio,
// under the lookup names. The tests write on one side and read on the other, to show that both use
// the same storage. The checks on dynamicPropertyNames catch an undeclared name, which Qt's
// setProperty would add to the object as a new property.
TEST(ArchiveLink, EachKindGoesToItsOwnPublishedPropertiesAndComesBack)
{
    trzdbedit_vx campo;
    vcl::TPopupMenu menu;
    const collegamento_archivio collegato{QStringLiteral("arc.arcdit"), QStringLiteral("cli"), QStringLiteral("CLI"),
                                          QStringLiteral("GESCLI"), &menu};
    const collegamento_archivio proprio{QStringLiteral("arc.arc"), QStringLiteral("tbl"), QStringLiteral("TBL"),
                                        QStringLiteral("ignorato")};
    imposta_lookup(&campo, collegato);
    // Written second on the same edit, so the lookcoll checks below would fail if the own link
    // overwrote the default one.
    imposta_lookup(&campo, proprio, archivio_lookup::proprio);

    EXPECT_EQ(campo.property("lookcolldatabase").toString(), QStringLiteral("arc.arcdit"));
    EXPECT_EQ(campo.property("lookcolltable").toString(), QStringLiteral("cli"));
    EXPECT_EQ(campo.property("lookcollvisname").toString(), QStringLiteral("CLI"));
    EXPECT_EQ(campo.property("lookcollprogram").toString(), QStringLiteral("GESCLI"));
    EXPECT_EQ(campo.property("lookcollpopupmenu").value<vcl::TPopupMenu*>(), &menu);
    EXPECT_EQ(campo.property("lookuptable").toString(), QStringLiteral("tbl"));
    EXPECT_EQ(campo.property("lookuppopupmenu").value<vcl::TPopupMenu*>(), nullptr);
    // The own link carries a program, 'ignorato', that has to be dropped; setting it under an
    // undeclared name would leave a dynamic property here.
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
    // Program and menu are not given, so they are empty and null, and must replace GESUTN and the
    // menu of the first link rather than leave them in place.
    imposta_lookup(&campo, {QStringLiteral("arc.arcdit"), QStringLiteral("CNFART_01"), QStringLiteral("CNFART_01")});
    const collegamento_archivio letto = collegamento_di(&campo);
    EXPECT_EQ(letto.tabella, QStringLiteral("CNFART_01"));
    EXPECT_TRUE(letto.programma.isEmpty());
    EXPECT_EQ(letto.menu, nullptr);

    QObject semplice;
    // A bare QObject declares none of the lookup properties, and the reader answers with an empty
    // link instead of failing.
    const collegamento_archivio nessuno = collegamento_di(&semplice);
    EXPECT_TRUE(nessuno.tabella.isEmpty());
    EXPECT_EQ(nessuno.menu, nullptr);
    EXPECT_FALSE(porta_lookup(&semplice));
    EXPECT_TRUE(porta_lookup(&campo));
}

// The setter writes the fields behind the published properties: what code
// sets, the properties (and the designer's files) read, for every edit kind.
TEST(ArchiveLink, EveryEditKindTakesALinkAndAnyOtherControlIsRefused)
{
    std::vector<std::unique_ptr<QWidget>> campi;
    campi.emplace_back(std::make_unique<trzedit_vx>());
    campi.emplace_back(std::make_unique<trzdbedit_vx>());
    campi.emplace_back(std::make_unique<trzdbeditdescrizione_vx>());
    campi.emplace_back(std::make_unique<trznumericedit_vx>());
    campi.emplace_back(std::make_unique<trzdbnumericedit_vx>());
    campi.emplace_back(std::make_unique<trzdatetimeedit_vx>());
    campi.emplace_back(std::make_unique<trzdbdatetimeedit_vx>());
    for (const auto& campo : campi) {
        SCOPED_TRACE(campo->metaObject()->className());
        imposta_lookup(campo.get(), "arc.arcdit", "tlv", "TLV", "GESTLV");
        EXPECT_TRUE(porta_lookup(campo.get()));
        EXPECT_EQ(campo->property("lookcolltable").toString(), QStringLiteral("tlv"));
        EXPECT_EQ(campo->property("lookcollprogram").toString(), QStringLiteral("GESTLV"));
        // The opposite direction: a value written through the property must come out of the
        // reader, so the two cannot be keeping separate copies.
        campo->setProperty("lookcollvisname", QStringLiteral("TLVVIS"));
        EXPECT_EQ(collegamento_di(campo.get()).nome_lookup, QStringLiteral("TLVVIS"));
        EXPECT_TRUE(campo->dynamicPropertyNames().isEmpty());
    }

    QLineEdit semplice;
    semplice.setObjectName(QStringLiteral("v_semplice"));
    // A control without the lookup properties makes the setter throw; the checks after it show
    // that nothing was stored on the way.
    EXPECT_THROW(imposta_lookup(&semplice, "arc.arcdit", "tlv", "TLV", "GESTLV"), vcl::Exception);
    EXPECT_FALSE(porta_lookup(&semplice));
    EXPECT_TRUE(semplice.dynamicPropertyNames().isEmpty()) << "a refused control gets no property of its own";
}

TEST(ArchiveLink, LiteralsMakeTheSameLinkAndTheCompanyHelperNamesItsDatabase)
{
    trzdbedit_vx campo;
    imposta_lookup(&campo, "arc.arc", "UTN", "UTNVIS", "GESUTN");
    // The default link written just before must keep its table and program when the own link is
    // set with a null program.
    imposta_lookup(&campo, "arc.arcdit", "opt", "OPT", nullptr, archivio_lookup::proprio);
    const collegamento_archivio letto = collegamento_di(&campo);
    EXPECT_EQ(letto.database, QStringLiteral("arc.arc"));
    EXPECT_EQ(letto.tabella, QStringLiteral("UTN"));
    EXPECT_EQ(letto.nome_lookup, QStringLiteral("UTNVIS"));
    EXPECT_EQ(letto.programma, QStringLiteral("GESUTN"));
    EXPECT_EQ(collegamento_di(&campo, archivio_lookup::proprio).tabella, QStringLiteral("opt"));

    imposta_lookup(&campo, "arc.arc", "UTN", "UTNVIS");
    EXPECT_TRUE(collegamento_di(&campo).programma.isEmpty()) << "no program given is none";

    // No database is passed here: arc.arcdit has to come from the helper and replace the arc.arc
    // left by the call before.
    imposta_lookup_ditta(&campo, "lot", "LOT", "GESLOT");
    const collegamento_archivio ditta = collegamento_di(&campo);
    EXPECT_EQ(ditta.database, QStringLiteral("arc.arcdit"));
    EXPECT_EQ(ditta.tabella, QStringLiteral("lot"));
    EXPECT_EQ(ditta.programma, QStringLiteral("GESLOT"));
    EXPECT_TRUE(campo.dynamicPropertyNames().isEmpty());
}

} // namespace
