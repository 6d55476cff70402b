/*
 * Keeps the files attached to one record of some table, all stored in dct under table name, record
 * id and row number. FormShow splits the launcher's parameter into codice_01 and codice_02, and
 * from then on the grid query, the numbering and the saving take the record from those two fields.
 * The attachment controls and their checks come from shared helpers, so the handlers here only
 * pass on the path, the dialog and the dataset.
 */
#include "QVGESDCT.h"

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TOpenDialog.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "documento_allegato.h"
#include "paths.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

TGESDCT::TGESDCT(QWidget* owner) : TGESGRD(owner) {}

void TGESDCT::CreateComponents()
{
    TGESGRD::CreateComponents();
    set_Caption(QStringLiteral("documenti collegati"));
    // The field name serves as title too, so each name must be a column of the grid query set in
    // imposta_archivio.
    for (const auto& [campo, larghezza] :
         {std::pair{"riga", 50}, std::pair{"descrizione", 300}, std::pair{"pathname", 400}})
        v_griglia->Columns()->Add(QLatin1String(campo), QLatin1String(campo), larghezza);

    const controlli_documento_allegato c = crea_controlli_documento_allegato(tab_pagina1, tabella_ds);
    v_descrizione = c.v_descrizione;
    v_pathname = c.v_pathname;
    v_sfoglia = c.v_sfoglia;
    v_immagine_documento_allegato = c.v_immagine_documento_allegato;
    v_pathname->OnChange = [this](QObject* s) { v_pathnameChange(s); };
    v_pathname->OnExit = [this](QObject* s) { v_pathnameExit(s); };
    v_sfoglia->OnClick = [this](QObject* s) { v_sfogliaClick(s); };
    v_immagine_documento_allegato->OnClick = [this](QObject* s) { v_immagine_documento_allegatoClick(s); };

    OpenDialog = new vcl::TOpenDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    // Without ARC the query is created with a null connection; FormCreate already needs ARC.
    query_last = vcl::query(this, QStringLiteral("query_last"), ARC ? ARC->arcdit : nullptr);
    query_last->SQL().AddStrings({QStringLiteral("select max(riga) riga"), QStringLiteral("from dct"),
                                  QStringLiteral("where tabella = :tabella and id_tabella = :id_tabella")});
    tabella->SQL().set_Text(QStringLiteral(
        "select *\r\nfrom dct\r\nwhere tabella = :tabella and id_tabella = :id_tabella and riga = :riga"));
    tabella_tablename = QStringLiteral("dct");
}

void TGESDCT::imposta_archivio()
{
    TGESGRD::imposta_archivio();
    testo_query_codice = QStringLiteral("select tabella, id_tabella, riga, descrizione, pathname from dct where "
                                        "tabella = :tabella and id_tabella = :id_tabella");
    // Cleared after the base part, so an order set there does not remain.
    ordinamento.clear();
}

void TGESDCT::FormCreate()
{
    TGESGRD::FormCreate();
    OpenDialog->InitialDir = paths::native(ARC->archivio.cartella_documenti_base);
    OpenDialog->Filter = filtro_documento_allegato;
}

void TGESDCT::FormShow()
{
    // Must come before the base's show, because codice is later replaced by a key of three parts.
    // value() returns an empty variant past the end of the list, so a short parameter gives an
    // empty name and id 0.
    const QVariantList parametro = codice.toList();
    codice_01 = parametro.value(0).toString();
    codice_02 = parametro.value(1).toInt();
    TGESGRD::FormShow();
}

void TGESDCT::esegui_query_codice()
{
    query_codice->ParamByName(QStringLiteral("tabella"))->set_AsString(codice_01);
    query_codice->ParamByName(QStringLiteral("id_tabella"))->set_AsInteger(codice_02);
    TGESGRD::esegui_query_codice();
}

// Builds the key from table, id and row. A new row takes the highest number plus one: 3 leads to
// 4, and a record without documents, where max is null, starts at 1. With no insertion and an
// empty grid the row stays 0.
void TGESDCT::assegna_codice()
{
    TGESGRD::assegna_codice();
    int riga = 0;
    if (inserimento_griglia) {
        query_last->apri({{"tabella", codice_01}, {"id_tabella", codice_02}});
        riga = query_last->FieldByName(QStringLiteral("riga"))->AsInteger() + 1;
    } else if (!query_codice->IsEmpty()) {
        riga = query_codice->FieldByName(QStringLiteral("riga"))->AsInteger();
    }
    codice = QVariantList{codice_01, codice_02, riga};
}

// The base's check is not run, as the key is computed and not typed.
void TGESDCT::controllo_codice() {}

void TGESDCT::controllo_campi() { controlla_documento_allegato(this, v_pathname, v_pathname->Text()); }

void TGESDCT::before_post()
{
    // The owner is written at every save, so a new row cannot be stored without its table and id.
    tabella->FieldByName(QStringLiteral("tabella"))->set_AsString(codice_01);
    tabella->FieldByName(QStringLiteral("id_tabella"))->set_AsInteger(codice_02);
    TGESGRD::before_post();
}

void TGESDCT::after_post() { TGESGRD::after_post(); }

void TGESDCT::after_delete() { TGESGRD::after_delete(); }

void TGESDCT::abilitazioni()
{
    TGESGRD::abilitazioni();
    // Comes after the base part so that the path has the last word on the button.
    v_immagine_documento_allegato->setEnabled(documento_allegato_presente(v_pathname->Text()));
}

void TGESDCT::v_sfogliaClick(QObject*) { sfoglia_documento_allegato(OpenDialog, tabella, v_pathname); }

void TGESDCT::v_immagine_documento_allegatoClick(QObject*) { apri_documento_allegato(v_pathname->Text()); }

void TGESDCT::v_pathnameChange(QObject*) { abilitazioni(); }

void TGESDCT::v_pathnameExit(QObject*) { controlla_documento_allegato(this, v_pathname, v_pathname->Text()); }

void inizializza_QVGESDCT() { vcl::register_form<TGESDCT>(QStringLiteral("TGESDCT")); }
