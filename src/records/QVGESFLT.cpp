/*
 * Edits saved filters, each stored under a table code and a filter name and holding up to three
 * column conditions. Construction builds the controls on top of the inherited grid screen, and
 * imposta_archivio then points the queries at the system database. The company database is
 * consulted separately: tabella_ditta matches the typed code to a real table, and riempi_colonne
 * reads that table's columns into the three drop-down lists. Leaving the key panel triggers that
 * filling, so the lists follow the table code. The checks run while the inherited controllo flag
 * is set and stop the operation through Abort.
 */
#include "QVGESFLT.h"

#include "DMARC.h"
#include "AlignControls.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "SqlIdentifier.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TMyMetaData.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"
#include "collegamento_archivio.h"

namespace {

// The first condition offers exactly these comparisons; the second and third put an empty item
// before them, since those conditions may be left out.
const QStringList gesflt_operazioni{QStringLiteral(">"),  QStringLiteral("<"), QStringLiteral("="),
                                    QStringLiteral("<>"), QStringLiteral("%"), QStringLiteral(">="),
                                    QStringLiteral("<=")};

// The name is joined into the SQL text, where a bound parameter cannot stand for a table, so it
// must pass as a plain identifier first.
bool gesflt_nome_tabella(const QString& nome) { return db::is_identifier(nome, db::identifier::plain); }

} // namespace

TGESFLT::TGESFLT(QWidget* owner) : TGESGRI(owner) {}

void TGESFLT::CreateComponents()
{
    // The base goes first: the label, grid, panels and data source used below are its members.
    TGESGRI::CreateComponents();
    Label1->set_Caption(QStringLiteral("tabella"));
    const collegamento_archivio tabelle{QStringLiteral("arc.arc"), QStringLiteral("tbl"), QStringLiteral("TBL"),
                                        QStringLiteral("GESTBL")};
    imposta_lookup(v_codice_base, tabelle, archivio_lookup::proprio);
    imposta_lookup(v_codice_base, tabelle);

    // Alignment is released before the geometry is set, or the panel would go on sizing the grid.
    // A height of 180 leaves room for the filter name, whose edit starts at 186.
    vcl::set_align(v_griglia, vcl::alNone);
    v_griglia->setGeometry(0, 0, 600, 180);
    const std::pair<const char*, const char*> colonne[] = {{"tbl_codice", "tabella"},
                                                           {"filtro", "filtro"},
                                                           {"tbl_campo_01", "primo campo"},
                                                           {"tbl_campo_02", "secondo campo"},
                                                           {"tbl_campo_03", "terzo campo"}};
    for (const auto& [campo, titolo] : colonne)
        v_griglia->Columns()->Add(QLatin1String(campo), QLatin1String(titolo));
    lbl_campo_filtro = vcl::componente<vcl::TRzLabel>(pannello_codice, QStringLiteral("lbl_campo_filtro"),
                                                      {8, 190, 110, 16});
    lbl_campo_filtro->set_Caption(QStringLiteral("descrizione filtro"));
    v_campo_filtro = vcl::componente_dati<trzdbedit_vx>(pannello_codice, QStringLiteral("v_campo_filtro"), tabella_ds,
                                                        QStringLiteral("filtro"), {120, 186, 300, 24});
    crea_campi_filtro();

    // The column probe runs on the company connection, unlike the queries that imposta_archivio
    // moves to the system one.
    filtro = vcl::query(this, QStringLiteral("filtro"), ARC ? ARC->arcdit : nullptr);
}

// Lays out one row per condition at heights 8, 40 and 72: connective, column, comparison. The
// first row has no connective because nothing precedes it. The column lists start empty and get
// their items from riempi_colonne.
void TGESFLT::crea_campi_filtro()
{
    const auto lista = [this](const char* nome, const char* colonna, int x, int y, int larghezza,
                              const QStringList& voci) {
        auto* c = vcl::componente_dati<trzdbcombobox_vx>(tab_pagina1, QLatin1String(nome), tabella_ds,
                                                         QLatin1String(colonna), {x, y, larghezza, 24});
        // A drop-down list takes its value from its items, which is why riempi_colonne has to set
        // the text again once the items exist.
        c->set_Style(vcl::csDropDownList);
        c->set_Items(voci);
        return c;
    };
    const QStringList connettivi{QString(), QStringLiteral("and"), QStringLiteral("or")};
    const QStringList facoltative = QStringList{QString()} + gesflt_operazioni;
    v_tbl_campo_01 = lista("v_tbl_campo_01", "tbl_campo_01", 80, 8, 260, {});
    v_operazione_01 = lista("v_operazione_01", "operazione_01", 348, 8, 60, gesflt_operazioni);
    v_operatore_02 = lista("v_operatore_02", "operatore_02", 8, 40, 64, connettivi);
    v_tbl_campo_02 = lista("v_tbl_campo_02", "tbl_campo_02", 80, 40, 260, {});
    v_operazione_02 = lista("v_operazione_02", "operazione_02", 348, 40, 60, facoltative);
    v_operatore_03 = lista("v_operatore_03", "operatore_03", 8, 72, 64, connettivi);
    v_tbl_campo_03 = lista("v_tbl_campo_03", "tbl_campo_03", 80, 72, 260, {});
    v_operazione_03 = lista("v_operazione_03", "operazione_03", 348, 72, 60, facoltative);
}

void TGESFLT::imposta_archivio()
{
    TGESGRI::imposta_archivio();
    // Filters and table codes live in the system database.
    for (TMyQuery_vx* q : {tabella, tabella_righe, query, query_codice_base})
        q->set_Connection(ARC->arc);
    // A filter is identified by table code and name together; assegna_codice supplies the two
    // values in this same order.
    tabella->SQL().set_Text(QStringLiteral("select * from flt where tbl_codice = :tbl_codice and filtro = :filtro"));
    tabella_righe->SQL().set_Text(QStringLiteral("select codice, descrizione from tbl where codice = :codice"));
    query_codice_base->SQL().set_Text(QStringLiteral("select codice from tbl where codice = :codice"));
    testo_query = QStringLiteral("select flt.*, tbl.descrizione tbl_descrizione from flt inner join tbl on tbl.codice "
                                 "= flt.tbl_codice where tbl_codice = :parametro");
    // Lists each table that has at least one filter, once, ordered by its code. The inner join
    // leaves out tables without filters and filters whose table code is not in tbl.
    testo_query_distinct = QStringLiteral("select distinct tbl.codice, tbl.descrizione from flt inner join tbl on "
                                          "tbl.codice = flt.tbl_codice order by 1");
}

void TGESFLT::assegna_codice()
{
    TGESGRI::assegna_codice();
    // Replaces the key left by the base with the two-part one: table "cli" and filter "attivi"
    // give the list "cli", "attivi".
    codice = QVariantList{v_codice_base->Text(), v_campo_filtro->Text()};
}

void TGESFLT::controllo_codice()
{
    TGESGRI::controllo_codice();
    controllo_filtro();
}

void TGESFLT::controllo_filtro()
{
    // Blanks count as no name. With controllo off, as when a screen is being left, an empty name
    // passes.
    if (!controllo || !v_campo_filtro->Text().trimmed().isEmpty())
        return;
    mostra_messaggio(2, lbl_campo_filtro->Caption());
    // Focus moves before Abort, because nothing after Abort runs, here or in the callers.
    v_campo_filtro->setFocus(Qt::OtherFocusReason);
    vcl::Abort();
}

// Returns the name as the server spells it, not as typed: the code "CLI " finds a table "cli" and
// gives "cli". The first match in the list wins.
QString TGESFLT::tabella_ditta(const QString& codice_tabella)
{
    // Linux servers compare table names by case, so the company's tables are
    // listed and the code matched to one of them without regard to case.
    // The list is made for each check and freed: the screen holds only its
    // own query classes.
    TMyMetaData dizionario;
    dizionario.set_Connection(ARC->arcdit);
    dizionario.set_MetaDataKind(QStringLiteral("Tables"));
    // The restriction keeps out tables of the same name in other databases on the server.
    dizionario.Restrictions().Add(QStringLiteral("TABLE_SCHEMA=") + ARC->arcdit->Database());
    dizionario.Open();
    // The field is fetched once and read for each row, as it follows the dictionary's current
    // record.
    const TField* nome = dizionario.FieldByName(QStringLiteral("TABLE_NAME"));
    for (dizionario.First(); !dizionario.Eof(); dizionario.Next())
        if (nome->AsString().compare(codice_tabella.trimmed(), Qt::CaseInsensitive) == 0)
            return nome->AsString();
    return QString();
}

void TGESFLT::codice_base_controllo(bool blocco)
{
    TGESGRI::codice_base_controllo(blocco);
    // The company check is made just for a blocking call with controllo on; otherwise the base
    // check stands alone.
    if (!blocco || !controllo)
        return;
    if (!tabella_ditta(v_codice_base->Text()).isEmpty())
        return;
    mostra_messaggio(0, QStringLiteral("la tabella non appartiene al database della ditta"));
    v_codice_base->setFocus(Qt::OtherFocusReason);
    vcl::Abort();
}

void TGESFLT::pannello_codiceexit(QObject* sender)
{
    // The base runs first, so a check that aborts there leaves the column lists as they were.
    TGESGRI::pannello_codiceexit(sender);
    riempi_colonne();
}

void TGESFLT::riempi_colonne()
{
    const QString nome = tabella_ditta(v_codice_base->Text());
    QStringList colonne;
    if (gesflt_nome_tabella(nome)) {
        filtro->Close();
        // The query is run for its column names, not its data: an empty table still yields them,
        // and the limit avoids reading a large one.
        filtro->SQL().set_Text(QStringLiteral("select * from ") + nome + QStringLiteral(" limit 1"));
        filtro->Open();
        for (int i = 0; i < filtro->FieldCount(); ++i)
            colonne << filtro->Fields(i)->FieldName().toLower();
        filtro->Close();
        colonne.sort();
    }
    // This stands outside the condition on purpose of the lists' content: with no matching table
    // they shrink to the empty item instead of keeping the previous table's columns.
    colonne.prepend(QString());
    for (trzdbcombobox_vx* lista : {v_tbl_campo_01, v_tbl_campo_02, v_tbl_campo_03}) {
        lista->set_Items(colonne);
        // The record was read before the lists had items: it shows now.
        lista->set_Text(lista->Field() ? lista->Field()->AsString() : QString());
    }
}

void TGESFLT::controllo_campi() { TGESGRI::controllo_campi(); }

void TGESFLT::abilitazioni() { TGESGRI::abilitazioni(); }

void TGESFLT::visualizza_descrizioni() { TGESGRI::visualizza_descrizioni(); }

void TGESFLT::controllo_cancella() { TGESGRI::controllo_cancella(); }

void TGESFLT::controllo_edit() { TGESGRI::controllo_edit(); }

void inizializza_QVGESFLT() { vcl::register_form<TGESFLT>(QStringLiteral("TGESFLT")); }
