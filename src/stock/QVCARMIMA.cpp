/*
 * Edits the fixed-asset movements (mima) of one journal-entry row, on top of a row-detail base
 * form whose grid, panels and totals it fills in. apri_carmima copies the caller's data into the
 * form, where it feeds the headings, the defaults of a new movement and the closing check.
 * CreateComponents has to run before the other methods, as it makes the fields and queries they
 * use. A new movement takes the entry's document data when the code panel is left and, if it is
 * the first, the row's amounts when the fields panel is entered. The asset is checked on leaving
 * its field and again before storing. After a post the totals are read again, and closing compares
 * them with the row.
 */
#include "QVCARMIMA.h"

#include "ClassRegistry.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzDBCheckBox.h"
#include "TRzPageControl.h"
#include "TRzToolButton.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

TCARMIMA::TCARMIMA(QWidget* owner) : tdettaglio_riga(owner) {}

void TCARMIMA::CreateComponents()
{
    // The base comes first: the grid, the page and the data source used below are not created in
    // this class.
    tdettaglio_riga::CreateComponents();
    set_Caption(QStringLiteral("beni ammortizzabili della riga di primanota"));
    tabella_dettaglio_riga = QStringLiteral("mima");
    campi_origine = campi();
    // The aliases are a contract: the two total fields bind to them, and saldo_riga and
    // controllo_chiusura read the sums under the same names.
    somme_totali = QStringLiteral("sum(importo) importo, sum(importo_valuta) importo_valuta");
    v_gestione_collegato->setVisible(true);

    // The first item of an entry must match a column of the select in imposta_archivio, so a
    // column added here has to be added there too.
    const vcl::definizione_colonna colonne[] = {
        {"bima_codice", "bene", 90},
        {"bima_descrizione", "descrizione bene", 200},
        {"importo_valuta", "importo valuta", 90},
        {"importo", "importo", 90},
        {"tipo_documento", "tipo documento", 100},
        {"sezione_iva", "sezione iva", 70},
        {"numero_documento", "numero doc.", 70},
        {"serie_documento", "serie", 50},
        {"data_documento", "data doc.", 80},
        {"numero_protocollo", "numero prot.", 70},
        {"serie_protocollo", "serie", 50},
        {"data_protocollo", "data prot.", 80},
    };
    v_griglia->Columns()->Add(colonne);
    colonne_importi = {QStringLiteral("importo_valuta"), QStringLiteral("importo")};

    using vcl::componente_dati;
    // Within this method the name importo means this maker of amount fields and hides the input
    // field holding the row's amount.
    const auto importo = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbnumericedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo),
                                                    r);
    };
    v_bima_codice = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_bima_codice"), tabella_ds,
                                                  QStringLiteral("bima_codice"), {120, 64, 90, 21});
    v_importo = importo("v_importo", "importo", {120, 92, 110, 21});
    v_importo_valuta = importo("v_importo_valuta", "importo_valuta", {360, 92, 110, 21});
    // The rate goes in by address, so a value assigned to cambio after this call can still be seen
    // through the pointer. cambio is a member and lives as long as the form.
    coppia_valuta(v_importo_valuta, v_importo, &cambio);
    campo_saldabile(v_importo);
    campo_saldabile(v_importo_valuta);
    v_note = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_note"), tabella_ds, QStringLiteral("note"),
                                           {120, 120, 350, 21});
    v_spese_accessorie = componente_dati<vcl::TRzDBCheckBox>(tab_pagina1, QStringLiteral("v_spese_accessorie"),
                                                             tabella_ds, QStringLiteral("spese_accessorie"),
                                                             {120, 148, 200, 21});
    v_spese_accessorie->set_Caption(QStringLiteral("spese accessorie"));
    // The column holds text, so the ticked and unticked states need the exact words to write and
    // recognise.
    v_spese_accessorie->set_ValueChecked(QStringLiteral("si"));
    v_spese_accessorie->set_ValueUnchecked(QStringLiteral("no"));
    v_bima_codice->OnExit = [this](QObject* s) { v_bima_codiceExit(s); };
    imposta_lookup(
        v_bima_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("bima"), QStringLiteral("BIMA"), QStringLiteral("GESBIMA")});

    // Without ARC the queries are still created, with no connection. FormShow uses ARC without a
    // test, so it must exist by then.
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    // venduto is the lowest id among the asset's sale movements, or 0 when there is none. With
    // sales 17 and 25 it gives 17, and v_bima_codiceExit takes any value other than 0 as sold.
    query_bima = vcl::query(this, QStringLiteral("query_bima"), ditta,
                            QStringLiteral("select codice, concat(descrizione1, ' ', descrizione2) descrizione, "
                                           "tiv_codice, coalesce((select min(mima.id) from mima where "
                                           "mima.bima_codice = bima.codice and mima.sezione_iva = 'vendite'), 0) "
                                           "venduto from bima where codice = :codice"));
    query_gen = vcl::query(this, QStringLiteral("query_gen"), ditta,
                           QStringLiteral("select concat(descrizione1, ' ', descrizione2) descrizione, obsoleto from "
                                          "gen where codice = :codice"));
    query_cfg = vcl::query(this, QStringLiteral("query_cfg"), ditta,
                           QStringLiteral("select descrizione1 from cfg where tipo = :tipo and codice = :codice"));
    query_tiv = vcl::query(this, QStringLiteral("query_tiv"), ditta,
                           QStringLiteral("select escluso_iva_del_margine_analitica from tiv where codice = :codice"));
    bima_iva = vcl::query(this, QStringLiteral("bima_iva"), ditta,
                          QStringLiteral("update bima set tiv_codice = :tiv_codice where codice = :codice"));
    // Bound to the lookup query and not to the movement, so it shows the asset query_bima read
    // last.
    v_bima_descrizione = componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_bima_descrizione"),
                                                       create_ds(query_bima), QStringLiteral("descrizione"),
                                                       {220, 64, 300, 21});
    crea_campi_sola_lettura();
}

// The first five fields are unbound and get their contents in FormShow. The two totals are bound
// to the totals query and follow it when it is read again.
void TCARMIMA::crea_campi_sola_lettura()
{
    using vcl::componente;
    v_testata = componente<trzedit_vx>(tab_pagina1, QStringLiteral("v_testata"), {120, 8, 400, 21});
    v_gen = componente<trzedit_vx>(tab_pagina1, QStringLiteral("v_gen"), {120, 36, 200, 21});
    v_cfg = componente<trzedit_vx>(tab_pagina1, QStringLiteral("v_cfg"), {330, 36, 190, 21});
    v_riga_importo = componente<trznumericedit_vx>(tab_pagina1, QStringLiteral("v_riga_importo"), {120, 180, 110, 21});
    v_riga_importo_valuta = componente<trznumericedit_vx>(tab_pagina1, QStringLiteral("v_riga_importo_valuta"),
                                                          {360, 180, 110, 21});
    v_totale_importo = vcl::componente_dati<trzdbnumericedit_vx>(
        tab_pagina1, QStringLiteral("v_totale_importo"), query_ds, QStringLiteral("importo"), {120, 208, 110, 21});
    v_totale_importo_valuta = vcl::componente_dati<trzdbnumericedit_vx>(
        tab_pagina1, QStringLiteral("v_totale_importo_valuta"), query_ds, QStringLiteral("importo_valuta"),
        {360, 208, 110, 21});
}

// The two parameters are the key of the journal-entry row. Both conditions are needed, because a
// row number alone would also match rows of other entries.
void TCARMIMA::imposta_archivio()
{
    tdettaglio_riga::imposta_archivio();
    // The party is joined on the left: a movement without one still shows
    // in the grid, as it counts in the totals.
    testo_query_codice = QStringLiteral(
        "select mima.progressivo, mima.bima_codice, concat(bima.descrizione1, ' ', bima.descrizione2) "
        "bima_descrizione, mima.importo_valuta, mima.importo, mima.tipo_documento, mima.sezione_iva, "
        "mima.numero_documento, mima.serie_documento, mima.data_documento, mima.numero_protocollo, "
        "mima.serie_protocollo, mima.data_protocollo, cfg.descrizione1 cfg_descrizione from mima inner join bima on "
        "bima.codice = mima.bima_codice left join cfg on cfg.tipo = mima.cfg_tipo and cfg.codice = mima.cfg_codice "
        "where mima.pnr_progressivo = :pnr_progressivo and mima.pnr_riga = :pnr_riga");
    ordinamento = QStringLiteral("bima_codice");
}

void TCARMIMA::origine_assegnata() { assegna_origine(valori_origine); }

// A row with importo 100 and importo_valuta 0 gives 100; with importo_valuta 110 it gives 110.
double TCARMIMA::riga_valuta() const { return importo_valuta != 0 ? importo_valuta : importo; }

void TCARMIMA::mostra_testata()
{
    // The qualified name picks the opener's document type, whatever else the form may inherit
    // under that name.
    v_testata->set_Text(QString::number(pnr_progressivo) + QStringLiteral(" / ") + QString::number(pnr_riga) + u' ' +
                        ingresso_carmima::tipo_documento + u' ' + sezione_iva);
    // A code that is not found is no error here: the heading shows the code with an empty
    // description.
    query_gen->apri({{"codice", gen_codice}});
    v_gen->set_Text(
        gen_codice + u' ' +
        (query_gen->IsEmpty() ? QString() : query_gen->FieldByName(QStringLiteral("descrizione"))->AsString()));
    query_cfg->apri({{"tipo", cfg_tipo}, {"codice", cfg_codice}});
    v_cfg->set_Text(
        cfg_codice + u' ' +
        (query_cfg->IsEmpty() ? QString() : query_cfg->FieldByName(QStringLiteral("descrizione1"))->AsString()));
}

void TCARMIMA::FormShow()
{
    mostra_testata();
    v_riga_importo->set_Value(importo);
    v_riga_importo_valuta->set_Value(riga_valuta());
    for (QWidget* c : std::initializer_list<QWidget*>{v_testata, v_gen, v_cfg, v_riga_importo, v_riga_importo_valuta,
                                                      v_totale_importo, v_totale_importo_valuta})
        ARC->disabilita_campo(c);
    // The headings are filled and disabled before the base shows the form. The conditional fields
    // are disabled after it, so that nothing the base does while showing can undo that.
    tdettaglio_riga::FormShow();
    campi_sola_lettura();
}

// Fields are switched off here and never on again, so the call has to be repeated after anything
// that enables the panel.
void TCARMIMA::campi_sola_lettura()
{
    if (sezione_iva == QLatin1String("vendite"))
        ARC->disabilita_campo(v_spese_accessorie);
    // The exact comparison holds because 1 has an exact double value and is the default rate. A
    // rate of 1.08 leaves the field alone.
    if (cambio == 1)
        ARC->disabilita_campo(v_importo_valuta);
}

void TCARMIMA::pannello_codiceexit(QObject* sender)
{
    tdettaglio_riga::pannello_codiceexit(sender);
    // A stored movement keeps the document data it was saved with. The values below are for a new
    // record that is open for editing.
    if (esiste || !ARC->dataset_in_modifica(tabella))
        return;
    copia_in(tabella);
    // The first element names the pair type so that the bare braces after it can convert. Text,
    // numbers and dates then all travel as QVariant through one loop.
    for (const auto& [campo, valore] :
         {std::pair<const char*, QVariant>{"tipo_documento", ingresso_carmima::tipo_documento},
          {"sezione_iva", sezione_iva},
          {"data_protocollo", data_protocollo},
          {"numero_protocollo", numero_protocollo},
          {"serie_protocollo", serie_protocollo},
          {"data_documento", data_documento},
          {"numero_documento", numero_documento},
          {"serie_documento", serie_documento},
          {"cfg_tipo", cfg_tipo},
          {"cfg_codice", cfg_codice}})
        tabella->FieldByName(QLatin1String(campo))->set_Value(valore);
}

void TCARMIMA::pannello_campienter(QObject* sender)
{
    tdettaglio_riga::pannello_campienter(sender);
    // The panel has switched its fields on again.
    campi_sola_lettura();
    // Three conditions must hold: a new movement, a table in edit state and an empty list of
    // movements. For a row of 1000 the first movement starts at 1000, while a second one gets no
    // amount here, since proposing 1000 again would count the row twice.
    if (esiste || !ARC->dataset_in_modifica(tabella) || !query_codice->IsEmpty())
        return;
    // The first movement takes the whole row.
    tabella->FieldByName(QStringLiteral("importo_valuta"))->set_AsFloat(importo_valuta);
    tabella->FieldByName(QStringLiteral("importo"))->set_AsFloat(importo);
}

// Left empty so that the base's version does not run; the asset is checked in controllo_campi
// instead.
void TCARMIMA::controllo_codice() {}

// The asset is checked before storing too: a movement without an existing
// asset would count in the totals and never show in the grid.
void TCARMIMA::controllo_campi() { controlla_bene(); }

// Refreshes the asset's description without stopping anything. The test covers a call that comes
// before CreateComponents has made the field, when there is nothing to look up.
void TCARMIMA::visualizza_descrizioni()
{
    tdettaglio_riga::visualizza_descrizioni();
    if (v_bima_codice)
        tabella_controllo(true, query_bima, v_bima_codice, false, tab_control, tab_pagina1, tabella);
}

// When this returns, query_bima is open on an existing asset. v_bima_codiceExit relies on that
// when it reads venduto straight afterwards.
void TCARMIMA::controlla_bene()
{
    tabella_controllo(false, query_bima, v_bima_codice, true, tab_control, tab_pagina1, tabella);
    // The framework has put the focus back and offered the lookup.
    if (!query_bima->Active() || query_bima->IsEmpty())
        vcl::Abort();
}

void TCARMIMA::v_bima_codiceExit(QObject*)
{
    // With controllo off, leaving the field neither looks up the asset nor asks about a sale.
    if (!controllo)
        return;
    controlla_bene();
    if (query_bima->FieldByName(QStringLiteral("venduto"))->AsInteger() == 0)
        return;
    // The sale is a warning and not a bar: answer 1 keeps the asset. The question belongs to
    // leaving the field, and controllo_campi does not repeat it before storing.
    if (mostra_messaggio(304, QStringLiteral("il bene è stato venduto\rconferma l'operazione")) == 1)
        return;
    // The focus must move first, because Abort does not return.
    v_bima_codice->setFocus(Qt::OtherFocusReason);
    vcl::Abort();
}

// ---------------------------------------------------------------------------
// Amounts

void TCARMIMA::saldo_riga()
{
    // The currency line uses riga_valuta, so a row without a currency amount is balanced on its
    // account amount.
    for (const auto& [campo, riga] :
         {std::pair{"importo_valuta", riga_valuta()}, std::pair{"importo", ingresso_carmima::importo}}) {
        TField* f = tabella->FieldByName(QLatin1String(campo));
        // One name serves both the movement's column and the alias in the totals. For a row of
        // 1000 with 600 in the totals and 200 in the field, the call is saldo(1000, 600, 200).
        f->set_AsFloat(saldo(riga, query->numero(campo), f->AsFloat()));
    }
}

// ---------------------------------------------------------------------------
// Storing and closing

void TCARMIMA::iva_del_bene()
{
    if (tiv_codice.isEmpty())
        return;
    query_tiv->apri({{"codice", tiv_codice}});
    // The update needs a known VAT code flagged "si". A missing code or any other value leaves the
    // asset as it is.
    if (query_tiv->IsEmpty() ||
        query_tiv->FieldByName(QStringLiteral("escluso_iva_del_margine_analitica"))->AsString() != QLatin1String("si"))
        return;
    bima_iva->ParamByName(QStringLiteral("tiv_codice"))->set_Value(tiv_codice);
    // The asset is taken from the current record of tabella, so this must run while the table
    // still stands on the movement just stored.
    bima_iva->ParamByName(QStringLiteral("codice"))
        ->set_Value(tabella->FieldByName(QStringLiteral("bima_codice"))->AsString());
    bima_iva->ExecSQL();
}

// The base finishes its own work first. The totals are read last, so they include the new or
// changed movement.
void TCARMIMA::after_post()
{
    tdettaglio_riga::after_post();
    iva_del_bene();
    aggiorna_totali();
}

bool TCARMIMA::controllo_chiusura()
{
    // The sums are read again before comparing, so the check does not depend on the last refresh.
    aggiorna_totali();
    // Exact: the totals and the row's amounts both come from decimal
    // columns, so equal amounts read as equal doubles.
    if (query->numero("importo") == importo && query->numero("importo_valuta") == importo_valuta)
        return true;
    // A difference does not forbid closing. With a row of 1000 and movements of 600 and 300 the
    // sum is 900, the question appears, and answer 1 lets the form close.
    return mostra_messaggio(304,
                            QStringLiteral("l'importo totale inserito per i beni \rè diverso da quello sulla "
                                           "riga del movimento contabile\rconferma per proseguire")) == 1;
}

void apri_carmima(const ingresso_carmima& ingresso)
{
    // The cast assigns just the input part of the form and leaves the rest alone. The lambda holds
    // a reference, so ingresso must stay alive until it has run.
    apri_dettaglio_riga<TCARMIMA>(QVariant(ingresso.chiave()),
                                  [&ingresso](TCARMIMA& f) { static_cast<ingresso_carmima&>(f) = ingresso; });
}

void inizializza_QVCARMIMA() { vcl::register_form<TCARMIMA>(QStringLiteral("TCARMIMA")); }
