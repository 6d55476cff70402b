/*
 * Provides a two-level screen, base codes in tgb and their details in tgd, with the fixture that
 * fills and opens it. A detail is identified by the pair of base code and own code, and that order
 * is kept in the SQL parameters and in assegna_codice. The grid shows the details of one base,
 * chosen through :parametro. Settings such as testo_base and ordinamento_iniziale are read while
 * the screen is being created, so they have to be set before that, as apri_su does.
 */
#include "schermate_gesgri.h"

#include "ClassRegistry.h"
#include "AlignControls.h"
#include "DataBoundComponent.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzPageControl.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace prova_gesgri {

TGESTGD::TGESTGD(QWidget* owner) : TGESGRI(owner) {}

void TGESTGD::CreateComponents()
{
    TGESGRI::CreateComponents();
    Label1->set_Caption(QStringLiteral("gruppo"));
    // The alignment is removed first, since an aligned control gets its size from its parent and
    // the fixed geometry would not last.
    vcl::set_align(v_griglia, vcl::alNone);
    v_griglia->setGeometry(0, 0, 600, 180);
    // Pairs of field and title, which differ only for data_rif, shown as "data". Keep codice
    // first: codici_griglia reads column 0.
    const std::pair<const char*, const char*> colonne[] = {{"codice", "codice"},       {"descrizione", "descrizione"},
                                                           {"maiuscola", "maiuscola"}, {"data_rif", "data"},
                                                           {"quantita", "quantita"},   {"peso", "peso"}};
    for (const auto& [campo, titolo] : colonne) {
        vcl::TColumn* c = v_griglia->Columns()->Add();
        c->set_FieldName(QLatin1String(campo));
        c->Title()->set_Caption(QLatin1String(titolo));
    }
    v_codice = vcl::componente_dati<trzdbedit_vx>(pannello_codice, QStringLiteral("v_codice"), tabella_ds,
                                                  QStringLiteral("codice"), {8, 186, 120, 24});
    v_descrizione = vcl::componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_descrizione"), tabella_ds,
                                                       QStringLiteral("descrizione"), {8, 8, 240, 24});
}

void TGESTGD::imposta_archivio()
{
    TGESGRI::imposta_archivio();
    // Needs both parameters, because the same detail code may exist under several bases.
    tabella->SQL().set_Text(QStringLiteral("select * from tgd where tgb_codice = :tgb_codice and codice = :codice"));
    // testo_base replaces only this statement; query_codice_base below keeps the plain one in
    // either case.
    tabella_righe->SQL().set_Text(testo_base.isEmpty()
                                      ? QStringLiteral("select codice, descrizione from tgb where codice = :codice")
                                      : testo_base);
    query_codice_base->SQL().set_Text(QStringLiteral("select codice, descrizione from tgb where codice = :codice"));
    // maiuscola is worked out by the query and is not a column of tgd, so the grid has one field
    // that cannot be found in the table.
    testo_query = QStringLiteral(
        "select tgd.*, upper(tgd.descrizione) maiuscola from tgd where tgb_codice = :parametro");
    // The inner join keeps only bases with at least one detail: with A and B in tgb and details
    // under A alone, the list is just A. The "distinct" stops A from appearing once per detail.
    testo_query_distinct = QStringLiteral("select distinct tgb.codice, tgb.descrizione from tgd inner join tgb on "
                                          "tgb.codice = tgd.tgb_codice order by 1");
    // An empty value leaves the order chosen by the base class.
    if (!ordinamento_iniziale.isEmpty())
        ordinamento = ordinamento_iniziale;
}

// The base code comes first, matching :tgb_codice before :codice in the statement of `tabella`.
void TGESTGD::assegna_codice() { codice = QVariantList{v_codice_base->Text(), v_codice->Text()}; }

void DbSchermataGesgri::SetUp()
{
    DbSchermataArchivio::SetUp();
    // In tgd the unique key covers the pair, so code 1 can be stored under both A and B but only
    // once under each. No foreign key ties tgd to tgb, so the database accepts a detail whose base
    // is missing.
    for (const char* tabella :
         {"create table tgb (id int auto_increment primary key, codice varchar(10) default '', descrizione "
          "varchar(40) default '', unique key TGB_CODICE (codice))",
          "create table tgd (id int auto_increment primary key, tgb_codice varchar(10) default '', codice varchar(10) "
          "default '', descrizione varchar(40) default '', data_rif date, quantita int default 0, peso decimal(12,3) "
          "default 0, unique key TGD_CODICE (tgb_codice, codice), key TGD_DESCRIZIONE (descrizione, codice))"})
        esegui_ditta(QLatin1String(tabella));
    // Makes the screen available by class name, beside the ones registered by the base fixture.
    registra_classe<TGESTGD>(QStringLiteral("TGESTGD"));
}

void DbSchermataGesgri::base(const QString& codice, const QString& descrizione)
{
    esegui_ditta(QStringLiteral("insert into tgb (codice, descrizione) values (:c, :d)"), {codice, descrizione});
}

// The date is passed as text and converted by the database, so it has to be in a form the database
// accepts. The weight is kept to three decimals by its column.
void DbSchermataGesgri::dettaglio(const QString& base, const QString& codice, const QString& descrizione,
                                  const QString& data, int quantita, double peso)
{
    esegui_ditta(QStringLiteral("insert into tgd (tgb_codice, codice, descrizione, data_rif, quantita, peso) "
                                "values (:b, :c, :d, :t, :q, :p)"),
                 {base, codice, descrizione, data, quantita, peso});
}

QStringList DbSchermataGesgri::codici_griglia(TGESTGD* f)
{
    QStringList codici;
    // A query that is not open has no rows to count, so the answer is an empty list, the same as
    // for a base without details.
    if (!f->query->Active())
        return codici;
    vcl::TColumn* codice = f->v_griglia->Columns()->Items(0);
    for (int riga = 0; riga < f->query->RecordCount(); ++riga)
        codici << f->v_griglia->CellText(riga, codice);
    return codici;
}

// The list passed as `codice` holds the base alone, one value where assegna_codice gives two, so
// the screen opens on a base with no detail chosen. Capturing by reference is fine here because
// apri() runs the function before it returns.
TGESTGD* DbSchermataGesgri::apri_su(const QString& base_passata, const QString& ordinamento)
{
    return apri<TGESTGD>([&](TGESTGD* f) { f->ordinamento_iniziale = ordinamento; },
                         QVariant(QVariantList{base_passata}));
}

} // namespace prova_gesgri
