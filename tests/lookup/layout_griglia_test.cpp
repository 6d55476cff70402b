// The browse window's stored grid layout and its saved filter file: what is
// written reads back the same, and what is not one of them is refused whole.
#include "layout_griglia.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TempFolder.h"
#include "filtro_griglia.h"

using vx_test::TempFolder;

namespace {

layout_griglia lg_test_layout()
{
    // Positions 1, 0, 2 differ from the list order, so a reader that reordered the columns would
    // be noticed. The last name carries an accent, quotes and a backslash, which the JSON text
    // must escape and restore, and its column is hidden with width 0, the smallest width accepted.
    layout_griglia l;
    l.colonne = {{QStringLiteral("codice"), 1, 120, true, 0, false, -1},
                 {QStringLiteral("descrizione"), 0, 333, true, -1, true, 0},
                 {QStringLiteral("però \"strano\" \\ nome"), 2, 0, false, 1, true, -1}};
    return l;
}

void lg_test_uguali(const layout_griglia& a, const layout_griglia& b)
{
    // A different size ends this helper before the loop could index past the shorter list; the
    // calling test still goes on.
    ASSERT_EQ(a.colonne.size(), b.colonne.size());
    for (size_t i = 0; i < a.colonne.size(); ++i) {
        SCOPED_TRACE(i);
        const colonna_layout &x = a.colonne[i], &y = b.colonne[i];
        EXPECT_EQ(x.campo, y.campo);
        EXPECT_EQ(x.posizione, y.posizione);
        EXPECT_EQ(x.larghezza, y.larghezza);
        EXPECT_EQ(x.visibile, y.visibile);
        EXPECT_EQ(x.ordinamento, y.ordinamento);
        EXPECT_EQ(x.ascendente, y.ascendente);
        EXPECT_EQ(x.raggruppamento, y.raggruppamento);
    }
}

} // namespace

TEST(LayoutGriglia, WhatIsWrittenReadsBackTheSame)
{
    const layout_griglia scritto = lg_test_layout();
    const QString testo = scrivi_layout_griglia(scritto);
    lg_test_uguali(leggi_layout_griglia(testo), scritto);
    // The text survives the UTF-8 round trip of the blob column.
    lg_test_uguali(leggi_layout_griglia(QString::fromUtf8(testo.toUtf8())), scritto);
    // No columns at all is a valid layout, unlike a text without the "colonne" key, which the next
    // test expects to be refused.
    lg_test_uguali(leggi_layout_griglia(scrivi_layout_griglia({})), {});

    const layout_griglia letto = leggi_layout_griglia(testo);
    // Columns are found whatever the case of the name, and an unknown name gives a null pointer.
    // The ASSERT stops the test before the next line would dereference one.
    ASSERT_NE(letto.colonna(QStringLiteral("CODICE")), nullptr);
    EXPECT_EQ(letto.colonna(QStringLiteral("CODICE"))->larghezza, 120);
    EXPECT_EQ(letto.colonna(QStringLiteral("prezzo")), nullptr);
}

TEST(LayoutGriglia, ATextThatIsNoLayoutIsRefusedWhole)
{
    // The bad texts start from a good one or differ from it in one respect: cut in half, another
    // format name, version 2, no columns, a negative width, a fractional position, an empty name,
    // a string in place of a boolean, and two names equal but for case.
    const QString buono = scrivi_layout_griglia(lg_test_layout());
    QString senza_formato = buono;
    // The quoted name must match what the writer produces; if nothing were replaced, the text
    // would stay valid and its case would fail for lack of an exception.
    senza_formato.replace(QStringLiteral("\"layout_griglia\""), QStringLiteral("\"altro\""));
    const QString casi[] = {
        QString(),
        QStringLiteral("<layout/>"),
        buono.left(buono.size() / 2),
        senza_formato,
        QStringLiteral(R"({"formato":"layout_griglia","versione":2,"colonne":[]})"),
        QStringLiteral(R"({"formato":"layout_griglia","versione":1})"),
        QStringLiteral(R"({"formato":"layout_griglia","versione":1,"colonne":[{"campo":"a","posizione":0,)"
                       R"("larghezza":-5,"visibile":true,"ordinamento":-1,"ascendente":true,"raggruppamento":-1}]})"),
        QStringLiteral(R"({"formato":"layout_griglia","versione":1,"colonne":[{"campo":"a","posizione":0.5,)"
                       R"("larghezza":5,"visibile":true,"ordinamento":-1,"ascendente":true,"raggruppamento":-1}]})"),
        QStringLiteral(R"({"formato":"layout_griglia","versione":1,"colonne":[{"campo":"","posizione":0,)"
                       R"("larghezza":5,"visibile":true,"ordinamento":-1,"ascendente":true,"raggruppamento":-1}]})"),
        QStringLiteral(R"({"formato":"layout_griglia","versione":1,"colonne":[{"campo":"a","posizione":0,)"
                       R"("larghezza":5,"visibile":"si","ordinamento":-1,"ascendente":true,"raggruppamento":-1}]})"),
        QStringLiteral(
            R"({"formato":"layout_griglia","versione":1,"colonne":[)"
            R"({"campo":"a","posizione":0,"larghezza":5,"visibile":true,"ordinamento":-1,"ascendente":true,"raggruppamento":-1},)"
            R"({"campo":"A","posizione":1,"larghezza":5,"visibile":true,"ordinamento":-1,"ascendente":true,"raggruppamento":-1}]})"),
    };
    for (const QString& testo : casi) {
        SCOPED_TRACE(testo.toStdString());
        EXPECT_THROW(leggi_layout_griglia(testo), vcl::Exception);
    }
}

// ---- the saved filter ----------------------------------------------------------------

namespace {

filtro_griglia lg_test_filtro()
{
    filtro_griglia f;
    f.connettivo = QStringLiteral("or");
    // Quotes, a backslash and a line break inside a value test the escaping. The price is text, so
    // its decimal comma has to come back as typed.
    f.condizioni = {{QStringLiteral("codice"), QStringLiteral("like"), QStringLiteral("%ab%")},
                    {QStringLiteral("descrizione"), QStringLiteral("like"), QStringLiteral("l'\"è\"\\\r\n%")},
                    {QStringLiteral("prezzo"), QStringLiteral(">="), QStringLiteral("12,5")}};
    return f;
}

} // namespace

TEST(FiltroGriglia, TheFileIsNamedByCompanyAndRowAndReadsBack)
{
    // Folder, company and row make up the name, so filters of two companies, or of two rows, never
    // share a file.
    EXPECT_EQ(nome_file_filtro_griglia(QStringLiteral("c:\\vx\\filtri\\"), QStringLiteral("T1"), 42),
              QStringLiteral("c:\\vx\\filtri\\T1_42_filtro_dx.flt"));

    TempFolder t;
    // Drive C is mapped to the folder c inside the temporary one, so the Windows path below lands
    // in c/vx/filtri there.
    t.map_drive(u'C', QStringLiteral("c"));
    // The folder is made when missing.
    const QString file = nome_file_filtro_griglia(QStringLiteral("c:\\vx\\filtri\\"), QStringLiteral("T1"), 42);
    salva_filtro_griglia(lg_test_filtro(), file);
    EXPECT_TRUE(QFile::exists(t.path(QStringLiteral("c/vx/filtri/T1_42_filtro_dx.flt"))));
    // No .vxpart file may remain beside the saved one. A missing folder would also give an empty
    // list, so this check relies on the one above it.
    EXPECT_TRUE(QDir(t.path(QStringLiteral("c/vx/filtri"))).entryList({QStringLiteral("*.vxpart")}).isEmpty());

    filtro_griglia letto;
    ASSERT_TRUE(carica_filtro_griglia(file, letto));
    EXPECT_EQ(letto, lg_test_filtro());

    // A second save replaces the first.
    filtro_griglia vuoto;
    // The empty filter makes a shorter text than the first, so leftovers of the old file would
    // show. It is loaded into letto, which still holds three conditions, so loading has to replace
    // them and not add to them.
    salva_filtro_griglia(vuoto, file);
    ASSERT_TRUE(carica_filtro_griglia(file, letto));
    EXPECT_EQ(letto, vuoto);
}

TEST(FiltroGriglia, AMissingFileChangesNothingAndABrokenOneIsRefused)
{
    TempFolder t;
    // The filter starts filled, since an empty one could not show whether a failed load had
    // cleared it.
    filtro_griglia f = lg_test_filtro();
    EXPECT_FALSE(carica_filtro_griglia(t.path(QStringLiteral("manca.flt")), f));
    EXPECT_EQ(f, lg_test_filtro());

    QString testo = scrivi_filtro_griglia(lg_test_filtro());
    QString operatore = testo, connettivo = testo;
    // Both edits leave well-formed JSON, so the refusal must come from the checks on the operator
    // and on the connective, not from the parser.
    operatore.replace(QStringLiteral("\">=\""), QStringLiteral("\"; drop\""));
    connettivo.replace(QStringLiteral("\"or\""), QStringLiteral("\"xor\""));
    // The last two texts lack the conditions and give a value as the number 3 where a string is
    // expected.
    const QString casi[] = {QStringLiteral("filtro"),
                            testo.left(20),
                            operatore,
                            connettivo,
                            QStringLiteral(R"({"formato":"filtro_griglia","versione":1,"connettivo":"and"})"),
                            QStringLiteral(R"({"formato":"filtro_griglia","versione":1,"connettivo":"and",)"
                                           R"("condizioni":[{"campo":"a","operatore":"=","valore":3}]})")};
    for (const QString& c : casi) {
        SCOPED_TRACE(c.toStdString());
        EXPECT_THROW(leggi_filtro_griglia(c), vcl::Exception);
        // The same text is then tried from a file. f is compared after each failure, so a load
        // that filled it before finding the error would be caught.
        t.write_bytes(QStringLiteral("rotto.flt"), c.toUtf8());
        EXPECT_THROW(carica_filtro_griglia(t.path(QStringLiteral("rotto.flt")), f), vcl::Exception);
        EXPECT_EQ(f, lg_test_filtro());
    }
}
