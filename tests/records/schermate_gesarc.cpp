/*
 * Provides small archive screens built on TGESARC and the fixture that opens them on a test
 * database. During its creation each screen adds its fields, then sets the SQL that finds one
 * record by its key; assegna_codice later turns the key fields into `codice`, in the form that SQL
 * expects. The fixture creates the matching tables, makes some screens available by class name and
 * moves the focus and types as a user would.
 */
#include "schermate_gesarc.h"

#include <QApplication>
#include <QTest>

#include "DataBoundComponent.h"
#include "TParams.h"
#include "TRzDBCheckBox.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "query_vx.h"

namespace prova_gesarc {

// One function shared by all TGESTST screens, TGESART included. It stays set until something else
// is assigned, so a test that sets it has to clear it or the next screens will run it too.
std::function<void(TGESTST*)> TGESTST::impostazioni_di_prova;

TGESTST::TGESTST(QWidget* owner) : TGESARC(owner) {}

// The base comes first: it makes the key panel, the first page and the tab control that the new
// controls are put into.
void TGESTST::CreateComponents()
{
    TGESARC::CreateComponents();
    v_codice = vcl::componente_dati<trzdbedit_vx>(pannello_codice, QStringLiteral("v_codice"), tabella_ds,
                                                  QStringLiteral("codice"), {8, 8, 120, 24});
    v_codice->setToolTip(QStringLiteral("codice del record"));
    v_descrizione = vcl::componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_descrizione"), tabella_ds,
                                                       QStringLiteral("descrizione"), {8, 8, 240, 24});
    v_descrizione->setToolTip(QStringLiteral("descrizione estesa"));
    // The second page must exist before v_note and v_attivo, which take it as their parent.
    tab_pagina2 = new vcl::TRzTabSheet(tab_control);
    tab_pagina2->setObjectName(QStringLiteral("tab_pagina2"));
    tab_pagina2->set_Caption(QStringLiteral("altri dati"));
    v_note = vcl::componente_dati<trzdbedit_vx>(tab_pagina2, QStringLiteral("v_note"), tabella_ds,
                                                QStringLiteral("note"), {8, 8, 240, 24});
    v_note->setToolTip(QStringLiteral("note interne"));
    v_attivo = vcl::componente_dati<vcl::TRzDBCheckBox>(tab_pagina2, QStringLiteral("v_attivo"), tabella_ds,
                                                        QStringLiteral("attivo"), {8, 40, 240, 24});
    v_attivo->set_Caption(QStringLiteral("cliente abituale"));
}

// The hook runs last, so it can replace anything set before it, the SQL included.
void TGESTST::imposta_archivio()
{
    TGESARC::imposta_archivio();
    tabella->SQL().set_Text(sql_tabella);
    if (impostazioni_di_prova)
        impostazioni_di_prova(this);
}

void TGESTST::assegna_codice() { codice = v_codice->Text(); }

// The call is counted before the test's function runs, so it is counted even when no function is
// set or when it throws.
void TGESTST::controllo_campi()
{
    ++volte_controllo_campi;
    if (controlli)
        controlli();
}

// This screen has no rows table to empty; the override only gives the test a point inside the
// delete chain.
void TGESTST::cancella_tutte_righe()
{
    if (prima_delle_righe)
        prima_delle_righe();
}

TGESTSP::TGESTSP(QWidget* owner) : TGESARC(owner) {}

void TGESTSP::CreateComponents()
{
    TGESARC::CreateComponents();
    v_progressivo = vcl::componente_dati<trzdbnumericedit_vx>(
        pannello_codice, QStringLiteral("v_progressivo"), tabella_ds, QStringLiteral("progressivo"), {8, 8, 120, 24});
    v_descrizione = vcl::componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_descrizione"), tabella_ds,
                                                       QStringLiteral("descrizione"), {8, 8, 240, 24});
}

// The table is tsp_prova and not tsp. The progressive flag is set after the base's settings, so
// they cannot undo it.
void TGESTSP::imposta_archivio()
{
    TGESARC::imposta_archivio();
    inserisci_progressivo = true;
    tabella->SQL().set_Text(QStringLiteral("select * from tsp_prova where progressivo = :progressivo"));
}

// The number typed, or the one reserved for a new record.
void TGESTSP::assegna_codice()
{
    // Zero stands for nothing typed: 12 in the field gives key 12, while 0 gives the number held
    // in progressivo_inserimento_record. Zero itself therefore cannot be asked for as a key.
    const int digitato = int(v_progressivo->Value());
    codice = digitato != 0 ? digitato : progressivo_inserimento_record;
}

TGESTSD::TGESTSD(QWidget* owner) : TGESARC(owner) {}

void TGESTSD::CreateComponents()
{
    TGESARC::CreateComponents();
    v_codice_01 = vcl::componente_dati<trzdbedit_vx>(pannello_codice, QStringLiteral("v_codice_01"), tabella_ds,
                                                     QStringLiteral("codice_01"), {8, 8, 120, 24});
    v_codice_02 = vcl::componente_dati<trzdbedit_vx>(pannello_codice, QStringLiteral("v_codice_02"), tabella_ds,
                                                     QStringLiteral("codice_02"), {136, 8, 120, 24});
    v_descrizione = vcl::componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_descrizione"), tabella_ds,
                                                       QStringLiteral("descrizione"), {8, 8, 240, 24});
}

// The two parameters appear in the order codice_01, codice_02, the same order in which
// assegna_codice lists the values.
void TGESTSD::imposta_archivio()
{
    TGESARC::imposta_archivio();
    tabella->SQL().set_Text(
        QStringLiteral("select * from tsd where codice_01 = :codice_01 and codice_02 = :codice_02"));
}

// The order matters: for "A" and "1" the list is {A, 1}, and swapping the two would look for a
// different record.
void TGESTSD::assegna_codice() { codice = QVariantList{v_codice_01->Text(), v_codice_02->Text()}; }

// The object name is TVISINH, the name SetUp registers it under, and not the name of the class.
TVISGESARC::TVISGESARC(QWidget* owner) : vcl::TForm(owner) { setObjectName(QStringLiteral("TVISINH")); }

void DbSchermataArchivio::SetUp()
{
    DbSchermata::SetUp();
    senza_righe = QStringLiteral("<nessuna riga>");
    // Set after the base's SetUp, which has to prepare `m`, and before any screen is opened.
    m->sessione.utente_supervisore = true;
    // The unique keys make the database refuse duplicates. In tsd the pair counts: (A, 1) and (A,
    // 2) can both be stored, a second (A, 1) cannot.
    for (const char* tabella :
         {"create table tst (id int auto_increment primary key, codice varchar(20) default '', descrizione "
          "varchar(40) default '', note varchar(80) default '', attivo varchar(2) default 'no', id_origine int default "
          "0, unique key "
          "TST_CODICE (codice))",
          "create table tsp_prova (id int auto_increment primary key, progressivo int default 0, descrizione "
          "varchar(40) "
          "default '', unique key TSP_PROVA_PROGRESSIVO (progressivo))",
          "create table tsd (id int auto_increment primary key, codice_01 varchar(10) default '', codice_02 "
          "varchar(10) default '', descrizione varchar(40) default '', unique key TSD_CODICE (codice_01, "
          "codice_02))"})
        esegui_ditta(QLatin1String(tabella));
    // Only these two classes can be made by name after SetUp. The other screens are opened with
    // apri(), or registered by the test that needs them.
    registra_classe<TVISGESARC>(QStringLiteral("TVISINH"));
    registra_classe<TGESTST>(QStringLiteral("TGESTST"));
}

// The program's description is its code; its record standard the table's default.
void DbSchermataArchivio::programma(const QString& codice)
{
    // The single value fills both places where :c appears, the code and the description.
    esegui_arc(QStringLiteral("insert into prg (codice, descrizione, modulo) values (:c, :c, 5)"), {codice});
}

// Qt delivers the focus only when the field's window is active; in an inactive window the request
// waits and the screen's exit and enter handling does not run.
void DbSchermataArchivio::fuoco(QWidget* campo)
{
    campo->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Ctrl+A selects the old text so that the first key replaces it. With an empty `testo` no key
// follows, and the old text stays, selected. The focus remains in the field, so whatever happens
// on leaving it has not happened yet.
void DbSchermataArchivio::scrivi(QWidget* campo, const QString& testo)
{
    fuoco(campo);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, testo);
    QApplication::processEvents();
}

} // namespace prova_gesarc
