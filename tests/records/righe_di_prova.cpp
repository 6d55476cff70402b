/*
 * Builds a header-and-rows screen on the tables rdt and rdr and the fixture that drives it through
 * real focus moves and key presses. TGESRDP adds its fields, SQL and row step on top of TGESDOC,
 * and its two delete hooks refuse chosen rows or note the deleted ones. The fixture creates the
 * tables, fills them by SQL and opens the screen; what was stored is read back with a separate
 * query, not from the screen's own data. `passo` has to be set before the creation, which is when
 * imposta_archivio copies it.
 */
#include "righe_di_prova.h"

#include <QApplication>
#include <QTest>

#include "DataBoundComponent.h"

#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "TField.h"
#include "TParams.h"
#include "TRzPageControl.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace prova_righe {

TGESRDP::TGESRDP(QWidget* owner) : TGESDOC(owner) {}

// The base runs first because the pages, the data sources and the rows grid used below are its
// own.
void TGESRDP::CreateComponents()
{
    TGESDOC::CreateComponents();
    // Both fields are bound to a column called descrizione; the data source tells them apart,
    // tabella_ds for the header and tabella_righe_ds for the current row.
    v_descrizione = vcl::componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_descrizione"), tabella_ds,
                                                       QStringLiteral("descrizione"), {8, 8, 240, 24});
    v_descrizione_riga = vcl::componente_dati<trzdbedit_vx>(tab_pagina_righe, QStringLiteral("v_descrizione_riga"),
                                                            tabella_righe_ds, QStringLiteral("descrizione"),
                                                            {8, 8, 240, 24});
    vcl::TColumn* descrizione = v_griglia_righe->Columns()->Add();
    descrizione->set_FieldName(QStringLiteral("descrizione"));
    descrizione->Title()->set_Caption(QStringLiteral("descrizione"));
    descrizione->set_Width(160);
}

// Both statements take the same :progressivo, which ties the rows to their header. The values are
// set after the base's settings so that they replace them.
void TGESRDP::imposta_archivio()
{
    TGESDOC::imposta_archivio();
    tabella->SQL().set_Text(QStringLiteral("select * from rdt where progressivo = :progressivo"));
    tabella_righe->SQL().set_Text(QStringLiteral("select * from rdr where progressivo = :progressivo order by riga"));
    incremento_righe = passo;
}

// The flag is only ever lowered here, so a refusal already decided by the base stands even for a
// row not listed in righe_protette.
void TGESRDP::controllo_cancella_righe()
{
    TGESDOC::controllo_cancella_righe();
    if (righe_protette.contains(riga_corrente()))
        controllo_cancella_edit = false;
}

void TGESRDP::before_delete_righe()
{
    TGESDOC::before_delete_righe();
    // Noted after the base hook returns: if that one throws, the number is not recorded.
    cancellate << riga_corrente();
}

void DbRigheDocumento::SetUp()
{
    DbSchermataArchivio::SetUp();
    // The unique key on (progressivo, riga) lets two documents both have a row 1 but refuses a
    // second row 1 in the same document.
    for (const char* tabella :
         {"create table rdt (id int auto_increment primary key, utente_creazione varchar(8) default '', "
          "data_ora_creazione datetime, utente varchar(8) default '', data_ora datetime, progressivo int default 0, "
          "descrizione varchar(40) default '', unique key RDT_CODICE (progressivo))",
          "create table rdr (id int auto_increment primary key, utente_creazione varchar(8) default '', "
          "data_ora_creazione datetime, utente varchar(8) default '', data_ora datetime, progressivo int default 0, "
          "riga int default 0, descrizione varchar(40) default '', documento_origine varchar(40) default '', "
          "unique key RDR_CODICE (progressivo, riga))"})
        esegui_ditta(QLatin1String(tabella));
}

// documento(5, {1, 2}, {2}) writes header 5, row 1 with no origin and row 2 with origin "DDT 2". A
// number in `origine` that is missing from `righe` has no effect.
void DbRigheDocumento::documento(int progressivo, const QList<int>& righe, const QList<int>& origine)
{
    esegui_ditta(QStringLiteral("insert into rdt (progressivo, descrizione) values (:p, :d)"),
                 {progressivo, QStringLiteral("documento ") + QString::number(progressivo)});
    for (int r : righe)
        esegui_ditta(QStringLiteral("insert into rdr (progressivo, riga, descrizione, documento_origine) values "
                                    "(:p, :r, :d, :o)"),
                     {progressivo, r, QStringLiteral("riga ") + QString::number(r),
                      origine.contains(r) ? QStringLiteral("DDT ") + QString::number(r) : QString()});
}

// Goes straight to the table, so a screen already open on the document is not told. The number
// must be free in that document or the unique key refuses it.
void DbRigheDocumento::riga(int progressivo, int numero)
{
    esegui_ditta(QStringLiteral("insert into rdr (progressivo, riga, descrizione) values (:p, :r, 'altro utente')"),
                 {progressivo, numero});
}

QList<int> DbRigheDocumento::righe_memorizzate(int progressivo)
{
    auto q = db::query(m->arcdit, QStringLiteral("select riga from rdr where progressivo = :p order by riga"));
    q->Params(0)->set_Value(progressivo);
    q->Open();
    QList<int> r;
    for (; !q->Eof(); q->Next())
        r << q->Fields(0)->AsInteger();
    return r;
}

// The focus has to leave the key panel after the typing; apri_documento relies on this move to
// find the header fields active.
void DbRigheDocumento::leggi(TGESRDP* f, int progressivo)
{
    scrivi(f->v_progressivo, QString::number(progressivo));
    fuoco(f->v_descrizione);
}

// Two ways in: a passed number is set as `codice` before the creation, otherwise an invalid
// QVariant is passed and the number is typed afterwards. Both stop at the header before going on
// to the rows grid.
TGESRDP* DbRigheDocumento::apri_documento(int progressivo, quint16 passo, bool passato)
{
    TGESRDP* f = apri<TGESRDP>([passo](TGESRDP* s) { s->passo = passo; }, passato ? QVariant(progressivo) : QVariant());
    if (passato)
        fuoco(f->v_descrizione);
    else
        leggi(f, progressivo);
    // The active part is checked at each stop, so a document that did not open shows up here and
    // not later in the test. The checks do not end the function: the screen is returned in either
    // case.
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    fuoco(f->v_griglia_righe);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("griglia_righe"));
    return f;
}

// Activation depends on the window system and may come later, hence the wait before the pending
// events are handled.
void DbRigheDocumento::attiva(vcl::TForm* f)
{
    QApplication::setActiveWindow(f);
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    QApplication::processEvents();
}

// The events posted by the key are handled before returning, so a test can check the result on the
// next line.
void DbRigheDocumento::tasto(QWidget* w, int key, Qt::KeyboardModifiers m)
{
    QTest::keyClick(w, Qt::Key(key), m);
    QApplication::processEvents();
}

} // namespace prova_righe
