/*
 * Provides a grid screen on the table tgr and helpers to fill that table and read the grid back.
 * The grid lists the rows of query_codice, while the fields page edits the one record that
 * `tabella` finds by code; assegna_codice links the two by choosing which code is current. The
 * helpers read either the database or the grid without moving the query, so that looking does not
 * change the state under test.
 */
#include "schermate_gesgrd.h"

#include <QApplication>
#include <QDate>
#include <QTest>

#include "DataBoundComponent.h"
#include "TDataSet.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzPageControl.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace prova_gesgrd {

TGESGRDPROVA::TGESGRDPROVA(QWidget* owner) : TGESGRD(owner) {}

void TGESGRDPROVA::CreateComponents()
{
    TGESGRD::CreateComponents();
    v_codice = vcl::componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_codice"), tabella_ds,
                                                  QStringLiteral("codice"), {8, 8, 120, 24});
    v_descrizione = vcl::componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_descrizione"), tabella_ds,
                                                       QStringLiteral("descrizione"), {8, 40, 240, 24});
    // The column's title is the field name in capitals, for example "quantita" becomes "QUANTITA".
    for (const char* campo : {"codice", "descrizione", "data", "quantita"}) {
        vcl::TColumn* colonna = v_griglia->Columns()->Add();
        colonna->set_FieldName(QLatin1String(campo));
        colonna->Title()->set_Caption(QString::fromLatin1(campo).toUpper());
    }
}

void TGESGRDPROVA::imposta_archivio()
{
    TGESGRD::imposta_archivio();
    // The text has no "order by": the order is given apart, in `ordinamento`. It also selects id,
    // for which no grid column is added.
    testo_query_codice = QStringLiteral("select codice, descrizione, data, quantita, id from tgr");
    tabella->SQL().set_Text(QStringLiteral("select * from tgr where codice = :codice"));
    // Copied once, during the creation; changing ordine_iniziale later has no effect on the open
    // screen.
    ordinamento = ordine_iniziale;
}

void TGESGRDPROVA::assegna_codice()
{
    // While a row is being inserted the grid's current row is still a different record, so the
    // typed code is used. An empty grid has no row to read and gives an empty code.
    if (inserimento_griglia)
        codice = v_codice->Text();
    else
        codice = query_codice->IsEmpty() ? QString() : query_codice->FieldByName(QStringLiteral("codice"))->AsString();
}

void DbGrigliaCodici::SetUp()
{
    DbSchermataArchivio::SetUp();
    esegui_ditta(QStringLiteral("create table tgr (id int auto_increment primary key, codice varchar(10) default '', "
                                "descrizione varchar(40) default '', data date, quantita int default 0, "
                                "unique key TGR_CODICE (codice))"));
}

// "A1|vite|yyyy-mm-dd|5" becomes code A1, description vite, that date and quantity 5. All four
// parts must be there, as they are read by position, and no part may contain the separator. A
// quantity that is not a number is stored as 0.
void DbGrigliaCodici::righe_tgr(const QStringList& righe)
{
    for (const QString& riga : righe) {
        const QStringList v = riga.split(u'|');
        esegui_ditta(QStringLiteral("insert into tgr (codice, descrizione, data, quantita) values (:c, :d, :t, :q)"),
                     {v[0], v[1], QDate::fromString(v[2], QStringLiteral("yyyy-MM-dd")), v[3].toInt()});
    }
}

// Asks the database, so an edit not yet saved on the screen does not show.
QString DbGrigliaCodici::descrizione_tgr(const QString& codice)
{
    return valore_ditta(QStringLiteral("select descrizione from tgr where codice = :c"), {codice});
}

QStringList DbGrigliaCodici::codici_griglia(TGESGRD* f)
{
    // Read through the grid: moving the query would load other records.
    vcl::TColumn* colonna = nullptr;
    // Looked up by field name, so the result does not depend on the column order. If there is no
    // such column the pointer stays null and the loop below ends at once with an empty list.
    for (int c = 0; c < f->v_griglia->Columns()->Count(); ++c)
        if (f->v_griglia->Columns()->Items(c)->FieldName() == QStringLiteral("codice"))
            colonna = f->v_griglia->Columns()->Items(c);
    QStringList codici;
    for (int i = 0; colonna && i < f->query_codice->RecordCount(); ++i)
        codici << f->v_griglia->DisplayText(i, colonna);
    return codici;
}

QString DbGrigliaCodici::codice_corrente(TGESGRD* f)
{
    // Tested for empty first, because without rows there is no current record to take the field
    // from.
    return f->query_codice->IsEmpty() ? QString() : f->query_codice->FieldByName(QStringLiteral("codice"))->AsString();
}

void DbGrigliaCodici::tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m)
{
    QTest::keyClick(w, k, m);
    QApplication::processEvents();
}

} // namespace prova_gesgrd
