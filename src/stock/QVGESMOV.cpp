/*
 * Builds and runs the stock movement screen, one mmt header with its mmr rows, on top of TGESDOC.
 * CreateComponents makes the queries, then the widgets bound to them, then attaches the handlers.
 * imposta_archivio supplies the header and row selects, and imposta_schermata creates the helper
 * objects, which work on the screen by reference. FormCreate then applies value visibility,
 * company settings and number formats, so it needs both widgets and helpers in place. FormDestroy
 * releases the helpers.
 */
#include "QVGESMOV.h"

#include "ClassRegistry.h"
#include "SqlLiteral.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "QVGESMOV01.h"
#include "QVGESMOV02.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzComboBox.h"
#include "TRzDBCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "ZZCERCA_PREZZO.h"
#include "archivi_riga.h"
#include "documento_movimento.h"
#include "generazione_movimento.h"
#include "strumenti_movimento.h"
#include "campo_collegato.h"
#include "campo_sessione.h"
#include "collegamento_archivio.h"
#include "costanti_schermata.h"
#include "leggi_deposito_agente.h"
#include "riga_collegata.h"
#include "righe_movimento.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tnon_conformita.h"
#include "trzdbgrid_vx.h"
#include "visibilita_valori.h"

namespace {

// The kinds of document offered; any other text may be typed.
const char* const gesmov_tipi_documento[] = {"",
                                             "assistenza tecnica",
                                             "bolla",
                                             "carico mercatino",
                                             "corrispettivo",
                                             "ddt",
                                             "fattura",
                                             "inventario",
                                             "lavorazione",
                                             "manutenzioni",
                                             "nota credito",
                                             "produzione",
                                             "vendita negozio"};

// A linked code's edit, description query and description into the
// screen's members.
void gesmov_collegato(TBASE* form, QWidget* p, TDataSource* sorgente, const vcl::definizione_campo_collegato& d,
                      trzdbedit_vx*& codice, TMyQuery_vx*& query, trzdbeditdescrizione_vx*& descrizione)
{
    // The results go into references to the screen's own members. The three passed in one call
    // must belong to the same code: members of two codes have the same types, so a mix-up would
    // compile and show one code's description beside another.
    const vcl::parti_campo_collegato parti = vcl::campo_collegato(form, p, sorgente, ARC ? ARC->arcdit : nullptr, d);
    codice = parti.codice;
    query = parti.query;
    descrizione = parti.descrizione;
}

// The data fields of one page on one source, each in one line; a
// description reads the lookup's own source.
struct gesmov_campi {
    // Parent page and source are fixed once for a group of fields. Both are borrowed pointers; the
    // struct lives just as long as the function that builds the page.
    QWidget* p;
    TDataSource* sorgente;

    trzdbedit_vx* edit(const char* nome, const char* campo, QRect r) const
    {
        return vcl::componente_dati<trzdbedit_vx>(p, nome, sorgente, campo, r);
    }
    trzdbnumericedit_vx* numero(const char* nome, const char* campo, QRect r) const
    {
        return vcl::componente_dati<trzdbnumericedit_vx>(p, nome, sorgente, campo, r);
    }
    trzdbdatetimeedit_vx* data(const char* nome, const char* campo, QRect r) const
    {
        return vcl::componente_dati<trzdbdatetimeedit_vx>(p, nome, sorgente, campo, r);
    }
    trzdbeditdescrizione_vx* descrizione(const char* nome, TDataSource* lookup, const char* campo, QRect r) const
    {
        return vcl::componente_dati<trzdbeditdescrizione_vx>(p, nome, lookup, campo, r);
    }
};

// A code's F4 search and F5 program on its company table.
void gesmov_lookup(QObject* campo, const char* tabella, const char* programma)
{
    // The third entry is the table name in capitals, so "art" is passed on as "ART" and need not
    // be written twice by the caller.
    imposta_lookup(campo,
                   {QStringLiteral("arc.arcdit"), QLatin1String(tabella), QString::fromLatin1(tabella).toUpper(),
                    QLatin1String(programma)});
}

} // namespace

TGESMOV::TGESMOV(QWidget* owner) : TGESDOC(owner) {}

// Kept in this file, where the includes give the full definitions of the helper classes;
// destroying smart pointers to them needs those.
TGESMOV::~TGESMOV() = default;

// ---------------------------------------------------------------------------
// Designed components

void TGESMOV::CreateComponents()
{
    TGESDOC::CreateComponents();
    set_Caption(QStringLiteral("movimenti di magazzino"));
    // The order of these calls matters. The queries come first because the pages bind their
    // descriptions to them, and the widgets come before the functions that attach handlers, which
    // would otherwise use pointers not yet set.
    crea_query_testata();
    crea_testata();
    crea_pagina_commessa();
    crea_righe();
    crea_bottoni_movimento();
    collega_bottoni_archivi();
    collega_bottoni_strumenti();
    collega_eventi_testata();
    collega_eventi_righe();
    v_progressivo->OnEnter = [this](QObject* s) { v_progressivoEnter(s); };
    imposta_lookup(v_progressivo,
                   {QStringLiteral("arc.arcdit"), QStringLiteral("mmt"), QStringLiteral("MMT"), QString()},
                   archivio_lookup::proprio);
    // The width is kept and just the height is set. The lowest control of the header page,
    // v_gestione_collegato, ends at 174 + 26 = 200.
    pannello_campi->resize(pannello_campi->width(), 250);
}

void TGESMOV::crea_query_testata()
{
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    tmo = vcl::query(this, "tmo", ditta, "select * from tmo where codice = :codice");
    cfg = vcl::query(this, "cfg", ditta, "select obsoleto, descrizione1, citta from cli where codice = :codice");
    // cmt_codice is the first tipologia in sort order among the cmt rows of this cms, or null when
    // there are none: with rows B and A it is A. Being a subselect, it does not drop a cms that
    // has no cmt rows, as an inner join would.
    cms = vcl::query(
        this, "cms", ditta,
        "select descrizione1, tma_codice, chiusa, obsoleto, (select tipologia from cmt where cmt.cms_codice "
        "= cms.codice order by tipologia limit 1) cmt_codice from cms where codice = :codice");
    // A tipologia is looked up within its cms_codice, so both parameters have to be set before the
    // query is opened.
    cmt = vcl::query(
        this, "cmt", ditta,
        "select descrizione, tma_codice from cmt where cms_codice = :cms_codice and tipologia = :tipologia");
    // Reads just the columns needed to check the article and show it beside the code, while art
    // below reads the whole record. The two descriptions are joined with one space after trimming
    // the first; in MySQL concat gives null if either of them is null.
    tabella_controllo_art = vcl::query(
        this, "tabella_controllo_art", ditta,
        "select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione, obsoleto, "
        "tum_codice, tub_codice from art where codice = :codice");
    tabella_controllo_art_ds = create_ds(tabella_controllo_art, QStringLiteral("tabella_controllo_art_ds"));

    art = vcl::query(this, "art", ditta, "select * from art where codice = :codice");
    // The parameter codice is the article and codice1 the deposit. Without a mag row for the pair
    // the result is empty rather than a record with 0.
    esistenza_deposito = vcl::query(this, "esistenza_deposito", ditta,
                                    "select esistenza from mag where art_codice = :codice and tma_codice = :codice1");
    // Adds up the stock in the deposits whose proprieta is 'si': with 10 and 5 in two of these and
    // 7 in another deposit, the total is 15. Because of the grouping, an article with no stock row
    // in such deposits gives no record at all.
    esistenza_totale = vcl::query(
        this, "esistenza_totale", ditta,
        "select mag.art_codice, sum(mag.esistenza) esistenza from mag inner join tma on tma.codice "
        "= mag.tma_codice where mag.art_codice = :codice and tma.proprieta = 'si' group by "
        "mag.art_codice");
    esistenza_deposito_ds = create_ds(esistenza_deposito, QStringLiteral("esistenza_deposito_ds"));
    esistenza_totale_ds = create_ds(esistenza_totale, QStringLiteral("esistenza_totale_ds"));
}

void TGESMOV::crea_testata()
{
    crea_testata_registrazione();
    crea_testata_documento();
    crea_testata_valuta();
    crea_totali_documento();
}

// The date, the exercise, the causal and deposit and their linked pair.
void TGESMOV::crea_testata_registrazione()
{
    QWidget* p = tab_pagina1;
    const gesmov_campi c{p, tabella_ds};
    vcl::componente<vcl::TRzLabel>(p, "Label_data_registrazione", {8, 10, 90, 20}, "registrazione");
    v_data_registrazione = c.data("v_data_registrazione", "data_registrazione", {100, 8, 100, 22});
    v_giorno = vcl::componente<vcl::TRzLabel>(p, "v_giorno", {204, 10, 40, 20}, "");
    vcl::componente<vcl::TRzLabel>(p, "Label_ese_codice", {260, 10, 60, 20}, "esercizio");
    v_ese_codice = c.edit("v_ese_codice", "ese_codice", {322, 8, 50, 22});
    ARC->disabilita_campo(v_ese_codice);
    v_stampa_giornale = vcl::componente_dati<vcl::TRzDBCheckBox>(p, QStringLiteral("v_stampa_giornale"), tabella_ds,
                                                                 QStringLiteral("stampa_giornale"), {384, 8, 170, 22});
    // The flag is stored as text in the header, so both the ticked and the unticked value have to
    // be named. The box is disabled below and serves to show the state.
    v_stampa_giornale->set_Caption(QStringLiteral("stampato giornale"));
    v_stampa_giornale->set_ValueChecked(TFORMBASE::si);
    v_stampa_giornale->set_ValueUnchecked(QStringLiteral("no"));
    v_stampa_giornale->setEnabled(false);

    vcl::componente<vcl::TRzLabel>(p, "Label_tmo_codice", {8, 38, 90, 20}, "causale");
    // Made apart from gesmov_collegato because its query tmo already exists from
    // crea_query_testata, where it reads the whole record and not just the description. For the
    // same reason its lookup is set separately, at the end of this function.
    v_tmo_codice = c.edit("v_tmo_codice", "tmo_codice", {100, 36, 60, 22});
    v_tmo_descrizione = c.descrizione("v_tmo_descrizione", create_ds(tmo), "descrizione", {164, 36, 200, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_tma_codice", {380, 38, 90, 20}, "deposito");
    gesmov_collegato(this, p, tabella_ds,
                     {.codice = "v_tma_codice",
                      .campo = "tma_codice",
                      .posto_codice = {472, 36, 60, 22},
                      .descrizione = "v_tma_descrizione",
                      .posto_descrizione = {536, 36, 180, 22},
                      .query = "tma",
                      .sql = "select descrizione, obsoleto from tma where codice = :codice",
                      .archivio = {"arc.arcdit", "tma", "TMA", "GESTMA"}},
                     v_tma_codice, tma, v_tma_descrizione);
    vcl::componente<vcl::TRzLabel>(p, "Label_tmo_codice_collegato", {8, 66, 90, 20}, "causale coll.");
    gesmov_collegato(this, p, tabella_ds,
                     {.codice = "v_tmo_codice_collegato",
                      .campo = "tmo_codice_collegato",
                      .posto_codice = {100, 64, 60, 22},
                      .descrizione = "v_tmo_collegato_descrizione",
                      .posto_descrizione = {164, 64, 200, 22},
                      .query = "tmo_collegato",
                      .sql = "select descrizione from tmo where codice = :codice",
                      .archivio = {"arc.arcdit", "tmo", "TMO", "GESTMO"}},
                     v_tmo_codice_collegato, tmo_collegato, v_tmo_collegato_descrizione);
    vcl::componente<vcl::TRzLabel>(p, "Label_tma_codice_collegato", {380, 66, 90, 20}, "deposito coll.");
    // The linked deposit has its own query on the table that v_tma_codice also uses. With one
    // shared query the two codes could not show their descriptions at the same time.
    gesmov_collegato(this, p, tabella_ds,
                     {.codice = "v_tma_codice_collegato",
                      .campo = "tma_codice_collegato",
                      .posto_codice = {472, 64, 60, 22},
                      .descrizione = "v_tma_collegato_descrizione",
                      .posto_descrizione = {536, 64, 180, 22},
                      .query = "tma_collegato",
                      .sql = "select descrizione, obsoleto from tma where codice = :codice",
                      .archivio = {"arc.arcdit", "tma", "TMA", "GESTMA"}},
                     v_tma_codice_collegato, tma_collegato, v_tma_collegato_descrizione);
    gesmov_lookup(v_tmo_codice, "tmo", "GESTMO");
}

// The document's kind, date, number and series, and its counterpart.
void TGESMOV::crea_testata_documento()
{
    QWidget* p = tab_pagina1;
    const gesmov_campi c{p, tabella_ds};
    vcl::componente<vcl::TRzLabel>(p, "Label_tipo_documento", {8, 94, 90, 20}, "documento");
    v_tipo_documento = vcl::componente_dati<trzdbcombobox_vx>(p, QStringLiteral("v_tipo_documento"), tabella_ds,
                                                              QStringLiteral("tipo_documento"), {100, 92, 150, 22});
    QStringList tipi;
    for (const char* t : gesmov_tipi_documento)
        tipi << QLatin1String(t);
    v_tipo_documento->set_Items(tipi);
    // This is just the starting style: FormCreate changes it to csDropDown.
    v_tipo_documento->set_Style(vcl::csDropDownList);
    vcl::componente<vcl::TRzLabel>(p, "Label_data_documento", {260, 94, 40, 20}, "data");
    v_data_documento = c.data("v_data_documento", "data_documento", {302, 92, 100, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_numero_documento", {410, 94, 50, 20}, "numero");
    v_numero_documento = c.numero("v_numero_documento", "numero_documento", {462, 92, 120, 22});
    // The number is shown without decimals or thousands separators, so 12345 stays 12345. It takes
    // at most 15 characters, a length of whole number that a double still holds exactly.
    v_numero_documento->set_IntegersOnly(true);
    v_numero_documento->set_DisplayFormat(QStringLiteral("0"));
    v_numero_documento->set_MaxLength(15);
    vcl::componente<vcl::TRzLabel>(p, "Label_serie_documento", {590, 94, 34, 20}, "serie");
    v_serie_documento = c.edit("v_serie_documento", "serie_documento", {626, 92, 60, 22});
    // Bound to a column that mmt does not store: f_documento_alfa computes it in the select of
    // imposta_archivio. The alias there and the field name here must stay the same.
    v_numero_documento_alfa = vcl::componente_dati<trzdbeditdescrizione_vx>(
        p, QStringLiteral("v_numero_documento_alfa"), tabella_ds, QStringLiteral("numero_documento_alfa"),
        {690, 92, 120, 22});

    vcl::componente<vcl::TRzLabel>(p, "Label_cfg_tipo", {8, 122, 90, 20}, "intestatario");
    v_cfg_tipo = vcl::componente_dati<trzdbcombobox_vx>(p, QStringLiteral("v_cfg_tipo"), tabella_ds,
                                                        QStringLiteral("cfg_tipo"), {100, 120, 50, 22});
    v_cfg_tipo->set_Items({QString(), QStringLiteral("C"), QStringLiteral("F")});
    v_cfg_tipo->set_Style(vcl::csDropDownList);
    v_cfg_codice = c.edit("v_cfg_codice", "cfg_codice", {154, 120, 100, 22});
    v_cfg_descrizione = c.descrizione("v_cfg_descrizione", create_ds(cfg), "descrizione1", {258, 120, 300, 22});
}

// The currency and exchange, the description and the origin's program.
void TGESMOV::crea_testata_valuta()
{
    QWidget* p = tab_pagina1;
    const gesmov_campi c{p, tabella_ds};
    vcl::componente<vcl::TRzLabel>(p, "Label_tva_codice", {8, 150, 90, 20}, "valuta");
    // Besides the description shown, the query brings the decimals of prices and amounts for the
    // chosen currency, so those columns must stay in the select even though no field here is bound
    // to them.
    gesmov_collegato(this, p, tabella_ds,
                     {.codice = "v_tva_codice",
                      .campo = "tva_codice",
                      .posto_codice = {100, 148, 60, 22},
                      .descrizione = "v_tva_descrizione",
                      .posto_descrizione = {164, 148, 160, 22},
                      .query = "tva",
                      .sql = "select descrizione, decimali_prezzo_acq, decimali_importo, decimali_prezzo from tva "
                             "where codice = :codice",
                      .archivio = {"arc.arcdit", "tva", "TVA", "GESTVA"}},
                     v_tva_codice, tva, v_tva_descrizione);
    vcl::componente<vcl::TRzLabel>(p, "Label_cambio", {340, 150, 50, 20}, "cambio");
    v_cambio = c.numero("v_cambio", "cambio", {392, 148, 120, 22});
    // Six decimals are both accepted and shown, so a rate of 1.08 appears with four zeros added.
    v_cambio->set_decimalplaces(6);
    v_cambio->set_DisplayFormat(QStringLiteral("#,##0.000000"));
    // The rate is searched in tvf, while the currency code beside it is checked in tva.
    imposta_lookup(v_cambio, {QStringLiteral("arc.arcdit"), QStringLiteral("tvf"), QStringLiteral("TVZ"), QString()});

    vcl::componente<vcl::TRzLabel>(p, "Label_descrizione", {8, 178, 90, 20}, "descrizione");
    v_descrizione = c.edit("v_descrizione", "descrizione", {100, 176, 460, 22});
    v_gestione_collegato = vcl::componente<vcl::TRzBitBtn>(p, QStringLiteral("v_gestione_collegato"),
                                                           {570, 174, 150, 26}, QStringLiteral("documento origine"));
    v_gestione_collegato->set_Hint(QStringLiteral("esegue programma di gestione del documento di origine"));
    v_gestione_collegato->setEnabled(false);
}

void TGESMOV::crea_totali_documento()
{
    QWidget* p = tab_pagina1;
    v_totali_documento = vcl::componente<vcl::TRzGroupBox>(p, QStringLiteral("v_totali_documento"), {820, 4, 200, 110},
                                                           QStringLiteral("totali documento"));
    QWidget* t = v_totali_documento;
    // Makes one total inside the group box, bound to the header record and closed to typing. The
    // three totals are therefore columns of the header that the user can read but not enter.
    const auto totale = [this, t](const char* nome, const char* campo, QRect r) {
        auto* n = vcl::componente_dati<trzdbnumericedit_vx>(t, nome, tabella_ds, campo, r);
        ARC->disabilita_campo(n);
        return n;
    };
    v_valore_label = vcl::componente<vcl::TRzLabel>(t, "v_valore_label", {8, 22, 60, 20}, "valore");
    v_importo_totale_documento = totale("v_importo_totale_documento", "importo_totale_documento", {70, 20, 120, 22});
    v_spese_label = vcl::componente<vcl::TRzLabel>(t, "v_spese_label", {8, 50, 60, 20}, "spese");
    v_importo_totale_spese = totale("v_importo_totale_spese", "importo_totale_spese", {70, 48, 120, 22});
    vcl::componente<vcl::TRzLabel>(t, "Label_totale_quantita", {8, 78, 60, 20}, "quantità");
    v_totale_quantita = totale("v_totale_quantita", "totale_quantita", {70, 76, 120, 22});
}

void TGESMOV::crea_pagina_commessa()
{
    using vcl::componente_dati;
    tab_pagina_commessa = new vcl::TRzTabSheet(tab_control);
    tab_pagina_commessa->setObjectName(QStringLiteral("tab_pagina_commessa"));
    tab_pagina_commessa->set_Caption(QStringLiteral("commessa"));
    QWidget* p = tab_pagina_commessa;
    vcl::componente<vcl::TRzLabel>(p, "Label_cms_codice", {8, 10, 90, 20}, "commessa");
    v_cms_codice = componente_dati<trzdbedit_vx>(p, QStringLiteral("v_cms_codice"), tabella_ds,
                                                 QStringLiteral("cms_codice"), {100, 8, 100, 22});
    v_cms_descrizione = componente_dati<trzdbeditdescrizione_vx>(p, QStringLiteral("v_cms_descrizione"), create_ds(cms),
                                                                 QStringLiteral("descrizione1"), {204, 8, 300, 22});
    v_cms_cli = vcl::componente<vcl::TRzCheckBox>(p, QStringLiteral("v_cms_cli"), {510, 8, 300, 22},
                                                  QStringLiteral("spunta per visualizzare solo le commesse del "
                                                                 "cliente"));
    vcl::componente<vcl::TRzLabel>(p, "Label_tipologia", {8, 38, 90, 20}, "sottocommessa");
    v_tipologia = componente_dati<trzdbedit_vx>(p, QStringLiteral("v_tipologia"), tabella_ds,
                                                QStringLiteral("tipologia"), {100, 36, 100, 22});
    v_cmt_descrizione = componente_dati<trzdbeditdescrizione_vx>(p, QStringLiteral("v_cmt_descrizione"), create_ds(cmt),
                                                                 QStringLiteral("descrizione"), {204, 36, 300, 22});
    imposta_lookup(v_cms_codice,
                   {QStringLiteral("arc.arcdit"), QStringLiteral("cms"), QStringLiteral("CMS000"),
                    QStringLiteral("GESCMS"), ARC ? ARC->pop_arc_cms : nullptr});
    imposta_lookup(
        v_tipologia,
        {QStringLiteral("arc.arcdit"), QStringLiteral("cmt"), QStringLiteral("CMT"), QStringLiteral("GESCMT")});
}

// The row fields the rows' own work fills; here they are placed, bound and
// given their looks.
void TGESMOV::crea_righe()
{
    crea_righe_articolo();
    crea_righe_valori();
    crea_esistenze();
    crea_colonne_righe();
}

// The article, its deposit, the quantities, the price and the kind of row.
void TGESMOV::crea_righe_articolo()
{
    QWidget* p = tab_pagina_righe;
    const gesmov_campi c{p, tabella_righe_ds};
    vcl::componente<vcl::TRzLabel>(p, "Label_art_codice", {8, 10, 60, 20}, "articolo");
    v_art_codice = c.edit("v_art_codice", "art_codice", {70, 8, 130, 22});
    v_art_codice->setToolTip(
        QStringLiteral("[Alt+F8=non conformità] [F9=ricerca articolo per codice cliente o fornitore]"));
    gesmov_lookup(v_art_codice, "art", "GESART");
    // This description and the two fields after it read the same record of tabella_controllo_art,
    // so opening that query once refreshes all three.
    v_art_descrizione = c.descrizione("v_art_descrizione", tabella_controllo_art_ds, "descrizione", {204, 8, 300, 22});
    v_art_tum_codice = c.descrizione("v_art_tum_codice", tabella_controllo_art_ds, "tum_codice", {508, 8, 40, 22});
    v_art_tub_codice = c.descrizione("v_art_tub_codice", tabella_controllo_art_ds, "tub_codice", {552, 8, 100, 22});
    // Unbound and hidden at creation. imposta_schermata passes it by reference to
    // trighe_movimento, so it must exist by then even though it is not seen.
    v_art_codice_barcode = vcl::componente<trzedit_vx>(p, QStringLiteral("v_art_codice_barcode"), {660, 8, 10, 22});
    v_art_codice_barcode->setVisible(false);
    vcl::componente<vcl::TRzLabel>(p, "Label_tma_codice_righe", {676, 10, 50, 20}, "deposito");
    gesmov_collegato(this, p, tabella_righe_ds,
                     {.codice = "v_tma_codice_righe",
                      .campo = "tma_codice",
                      .posto_codice = {728, 8, 50, 22},
                      .descrizione = "v_tma_righe_descrizione",
                      .posto_descrizione = {782, 8, 150, 22},
                      .query = "tabella_controllo_tma_righe",
                      .sql = "select descrizione, obsoleto from tma where codice = :codice",
                      .archivio = {"arc.arcdit", "tma", "TMA", "GESTMA"}},
                     v_tma_codice_righe, tabella_controllo_tma_righe, v_tma_righe_descrizione);
    vcl::componente<vcl::TRzLabel>(p, "Label_quantita", {8, 38, 60, 20}, "quantità");
    v_quantita = c.numero("v_quantita", "quantita", {70, 36, 110, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_quantita_prelevata", {190, 38, 70, 20}, "quantità prelevata");
    v_quantita_prelevata = c.numero("v_quantita_prelevata", "quantita_prelevata", {262, 36, 110, 22});
    v_prezzo_label = vcl::componente<vcl::TRzLabel>(p, "v_prezzo_label", {380, 38, 50, 20}, "prezzo");
    v_prezzo = c.numero("v_prezzo", "prezzo", {432, 36, 120, 22});
    v_prezzo->setToolTip(QStringLiteral("prezzo unitario [Alt+Giù per aprire la calcolatrice] [CTRL+F9=listini di "
                                        "acquisto] [CTRL+F10=listini di vendita]"));
    v_tipo_movimento_label = vcl::componente<vcl::TRzLabel>(p, "v_tipo_movimento_label", {560, 38, 90, 20},
                                                            "tipo movimento");
    v_tipo_movimento = vcl::componente_dati<trzdbcombobox_vx>(p, QStringLiteral("v_tipo_movimento"), tabella_righe_ds,
                                                              QStringLiteral("tipo_movimento"), {652, 36, 110, 22});
    v_tipo_movimento->set_Items({QStringLiteral("normale"), QStringLiteral("omaggio"), QStringLiteral("sconto merce")});
    v_tipo_movimento->setToolTip(
        QStringLiteral("tipo movimento [normale, omaggio (conteggia solo I.V.A.), sconto merce (importo nullo)]"));
}

// The discounts, the amount and the costs of the row.
void TGESMOV::crea_righe_valori()
{
    QWidget* p = tab_pagina_righe;
    const gesmov_campi c{p, tabella_righe_ds};
    v_sconti_label = vcl::componente<vcl::TRzLabel>(p, "v_sconti_label", {8, 66, 150, 20}, "sconti o maggiorazioni");
    // The query's object name is "tsm", but the member that receives it is tabella_controllo_tsm;
    // the second discount below follows the same pattern with "tsm_art". A search by object name
    // has to use the shorter form.
    gesmov_collegato(this, p, tabella_righe_ds,
                     {.codice = "v_tsm_codice",
                      .campo = "tsm_codice",
                      .posto_codice = {160, 64, 50, 22},
                      .descrizione = "v_tsm_descrizione",
                      .posto_descrizione = {214, 64, 150, 22},
                      .query = "tsm",
                      .sql = "select descrizione from tsm where codice = :codice",
                      .archivio = {"arc.arcdit", "tsm", "TSM", "GESTSM"}},
                     v_tsm_codice, tabella_controllo_tsm, v_tsm_descrizione);
    gesmov_collegato(this, p, tabella_righe_ds,
                     {.codice = "v_tsm_codice_art",
                      .campo = "tsm_codice_art",
                      .posto_codice = {368, 64, 50, 22},
                      .descrizione = "v_tsm_art_descrizione",
                      .posto_descrizione = {422, 64, 150, 22},
                      .query = "tsm_art",
                      .sql = "select descrizione from tsm where codice = :codice",
                      .archivio = {"arc.arcdit", "tsm", "TSM", "GESTSM"}},
                     v_tsm_codice_art, tabella_controllo_tsm_art, v_tsm_art_descrizione);
    v_importo_sconto_label = vcl::componente<vcl::TRzLabel>(p, "v_importo_sconto_label", {580, 66, 50, 20}, "sconto");
    v_importo_sconto = c.numero("v_importo_sconto", "importo_sconto", {632, 64, 110, 22});
    v_importo_label = vcl::componente<vcl::TRzLabel>(p, "v_importo_label", {8, 94, 60, 20}, "importo");
    v_importo = c.numero("v_importo", "importo", {70, 92, 120, 22});
    v_importo_spese_label = vcl::componente<vcl::TRzLabel>(p, "v_importo_spese_label", {200, 94, 50, 20}, "spese");
    v_importo_spese = c.numero("v_importo_spese", "importo_spese", {252, 92, 120, 22});
}

void TGESMOV::crea_colonne_righe()
{
    // The order carries a rule: visibilita_valori hides whatever stands after "quantita", so a
    // column that must stay visible belongs before it. art_descrizione is not a column of mmr; it
    // comes from the join in the rows' select.
    const vcl::definizione_colonna colonne[] = {
        {"art_codice", "codice articolo", 120},
        {"art_descrizione", "descrizione articolo", 220},
        {"quantita", "quantità", 90},
        {"prezzo", "prezzo", 90},
        {"tsm_codice", "s/m", 40},
        {"tsm_codice_art", "s/m", 40},
        {"importo_sconto", "sconto", 80},
        {"importo", "importo", 90},
        {"importo_spese", "costi", 80},
    };
    v_griglia_righe->Columns()->Add(colonne);
    v_griglia_righe->setToolTip(QStringLiteral("[Invio o Ins=aggiunge riga] [Ctrl+Invio=torna al codice]"));
}

// The stock of the row's article beside the row, each figure on its own
// query of the company connection.
void TGESMOV::crea_esistenze()
{
    QWidget* p = tab_pagina_righe;
    v_situazione_esistenza = vcl::componente<vcl::TRzGroupBox>(p, QStringLiteral("v_situazione_esistenza"),
                                                               {390, 90, 300, 50},
                                                               QStringLiteral("situazione esistenza articolo"));
    // Both figures bind to a field named esistenza, which is why the query of the total gives its
    // sum that alias. They are read-only and left out of the tab order, so typing through the row
    // does not stop on them.
    const auto figura = [this](const char* nome, TDataSource* ds, QRect r) {
        auto* e = vcl::componente_dati<trzdbnumericedit_vx>(v_situazione_esistenza, QLatin1String(nome), ds,
                                                            QStringLiteral("esistenza"), r);
        e->set_ReadOnly(true);
        e->set_TabStop(false);
        return e;
    };
    vcl::componente<vcl::TRzLabel>(v_situazione_esistenza, "Label_esistenza_deposito", {6, 22, 50, 20}, "deposito");
    v_esistenza_deposito = figura("v_esistenza_deposito", esistenza_deposito_ds, {58, 20, 85, 22});
    vcl::componente<vcl::TRzLabel>(v_situazione_esistenza, "Label_esistenza_totale", {150, 22, 50, 20}, "totale");
    v_esistenza_totale = figura("v_esistenza_totale", esistenza_totale_ds, {202, 20, 85, 22});
}

// The buttons of the rows' and the screen's side functions; each comes
// alive with its function.
void TGESMOV::crea_bottoni_movimento()
{
    // bottone is a reference to the screen's own pointer, so the assignment in the loop fills
    // v_commesse and the others although the array itself is const. The first eight titles name
    // the keys F1 to F8 that FormKeyDown maps to the same buttons; a change of order has to be
    // made in both places.
    const struct {
        vcl::TRzBitBtn*& bottone;
        const char* nome;
        const char* titolo;
    } bottoni[] = {
        {v_commesse, "v_commesse", "commesse [F1]"},
        {v_conto_terzi, "v_conto_terzi", "conto terzi [F2]"},
        {v_codice_fornitore, "v_codice_fornitore", "codice fornitore [F3]"},
        {v_lettore, "v_lettore", "lettore [F4]"},
        {v_listini_vendita, "v_listini_vendita", "listini vendita [F5]"},
        {v_listino_fornitore, "v_listino_fornitore", "listino fornitore [F6]"},
        {v_lotti, "v_lotti", "lotti [F7]"},
        {v_spese_accessorie, "v_spese_accessorie", "spese accessorie [F8]"},
        {v_modula, "v_modula", "Modula"},
        {v_stampa_carico, "v_stampa_carico", "stampa carico"},
        {v_immagine_articolo, "v_immagine_articolo", "immagine articolo"},
        {v_immagini_documento, "v_immagini_documento", "immagini documento"},
    };
    int y = 4;
    for (const auto& b : bottoni) {
        b.bottone = vcl::componente<vcl::TRzBitBtn>(tab_pannello_bottoni_nuovi_extra, QLatin1String(b.nome),
                                                    {4, y, 148, 26}, QString::fromUtf8(b.titolo));
        // A click must not take the focus: the field or grid in use keeps it, and FormKeyDown
        // answers to F1 to F8 just while the rows' grid has it.
        b.bottone->setFocusPolicy(Qt::NoFocus);
        b.bottone->setEnabled(false);
        // Buttons are 26 high with a gap of 2, so they start at 4, 32, 60 and so on; the twelfth
        // starts at 4 + 11 * 28 = 312.
        y += 28;
    }
}

void TGESMOV::collega_eventi_testata()
{
    // A default for the code fields. Those given their own OnEnter further down lose this one,
    // which stays on v_tma_codice, v_tmo_codice_collegato and v_tma_codice_collegato. The loop has
    // to come first, or it would replace the specific handlers.
    for (trzdbedit_vx* campo : {v_tmo_codice, v_tma_codice, v_tmo_codice_collegato, v_tma_codice_collegato,
                                v_cfg_codice, v_tva_codice, v_cms_codice, v_tipologia})
        campo->OnEnter = [this](QObject* s) { ricorda_testo(s); };
    v_cfg_tipo->OnEnter = [this](QObject* s) { v_cfg_tipoEnter(s); };
    v_tmo_codice->OnEnter = [this](QObject* s) { v_tmo_codiceEnter(s); };
    v_tmo_codice->OnExit = [this](QObject* s) { v_tmo_codiceExit(s); };
    // Leaving the exercise runs the same handler as leaving the causal; the sender passed along
    // tells which of the two was left.
    v_ese_codice->OnExit = [this](QObject* s) { v_tmo_codiceExit(s); };
    v_tma_codice->OnExit = [this](QObject* s) { v_tma_codiceExit(s); };
    v_tmo_codice_collegato->OnExit = [this](QObject* s) { v_tmo_codice_collegatoExit(s); };
    v_tma_codice_collegato->OnExit = [this](QObject* s) { v_tma_codice_collegatoExit(s); };
    v_data_registrazione->OnChange = [this](QObject* s) { v_data_registrazioneChange(s); };
    v_data_registrazione->OnExit = [this](QObject* s) { v_data_registrazioneExit(s); };
    v_data_documento->OnEnter = [this](QObject* s) { v_data_documentoEnter(s); };
    v_data_documento->OnExit = [this](QObject* s) { v_data_documentoExit(s); };
    v_cfg_tipo->OnExit = [this](QObject* s) { v_cfg_tipoExit(s); };
    v_cfg_codice->OnEnter = [this](QObject* s) { v_cfg_codiceEnter(s); };
    v_cfg_codice->OnExit = [this](QObject* s) { v_cfg_codiceExit(s); };
    v_tva_codice->OnEnter = [this](QObject* s) { v_tva_codiceEnter(s); };
    // The currency is followed both while its text changes and when the field is left, as is the
    // registration date above. The other fields here are handled on entering or leaving.
    v_tva_codice->OnChange = [this](QObject* s) { v_tva_codiceChange(s); };
    v_tva_codice->OnExit = [this](QObject* s) { v_tva_codiceExit(s); };
    v_cambio->OnEnter = [this](QObject* s) { v_cambioEnter(s); };
    v_cambio->OnExit = [this](QObject* s) { v_cambioExit(s); };
    v_cms_codice->OnEnter = [this](QObject* s) { v_cms_codiceEnter(s); };
    v_cms_codice->OnExit = [this](QObject* s) { v_cms_codiceExit(s); };
    v_tipologia->OnEnter = [this](QObject* s) { v_tipologiaEnter(s); };
    v_tipologia->OnExit = [this](QObject* s) { v_tipologiaExit(s); };
    v_cms_cli->OnClick = [this](QObject* s) { v_cms_cliClick(s); };
    v_gestione_collegato->OnClick = [this](QObject* s) { v_gestione_collegatoClick(s); };
}

// ---------------------------------------------------------------------------
// Settings, creation, destroy

void TGESMOV::imposta_archivio()
{
    TGESDOC::imposta_archivio();
    // Set after the base call so that this text is the one that stays. It selects a single header
    // by its number and adds the computed document number to the columns of mmt.
    tabella->SQL().set_Text(QStringLiteral(
        "select mmt.*, f_documento_alfa(mmt.documento_origine, mmt.doc_progressivo_origine, mmt.cfg_tipo, '', "
        "mmt.numero_documento, mmt.serie_documento) numero_documento_alfa\r\nfrom mmt\r\nwhere mmt.progressivo = "
        ":progressivo"));
    // A row whose article is not in art is not shown.
    tabella_righe->SQL().set_Text(
        QStringLiteral("select mmr.*, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione\r\nfrom "
                       "mmr\r\ninner join art on art.codice = mmr.art_codice\r\nwhere mmr.progressivo = "
                       ":progressivo\r\norder by riga"));
    // The rows come from a join, so the table that edits are written to has to be named.
    // art_descrizione belongs to the join and is not saved with the row.
    tabella_righe->set_UpdatingTable(QStringLiteral("mmr"));
    // Pairs of column and title: a comma parts the two, a semicolon closes the pair, as in
    // "tmo_codice,causale".
    campi_navigatore = QStringLiteral("data_registrazione,registrazione;tmo_codice,causale;data_documento,data;"
                                      "numero_documento,numero;cfg_tipo,tipo;cfg_codice,intestatario");
    // Emptied first, so that it stays empty unless the user's setting is on and an agent's deposit
    // is found.
    filtro_base.clear();
    leggi_deposito_agente(tma_codice_agente);
    // The agent's deposit goes into the text as a literal of the company
    // connection, so no code can change what the filter selects.
    if (impostazione_utente(QStringLiteral("tag_filtro")) == si && !tma_codice_agente.isEmpty())
        filtro_base = QStringLiteral("tma_codice = ") +
            db::quoted_text(tma_codice_agente, db::backslash_escapes(tabella->Connection()));
    // For an agent's deposit 01 with the setting on, filtro_base reads tma_codice = '01'. The
    // filter in force starts out equal to it.
    filtro_impostato = filtro_base;
}

void TGESMOV::imposta_schermata()
{
    TGESDOC::imposta_schermata();
    // The helpers built with *this keep working on this screen, so they must not outlive it;
    // FormDestroy releases them. This function has to run before FormCreate reaches collegata,
    // which it uses without testing the pointer.
    generazione = std::make_unique<tgenerazione_movimento>(*this);
    collegata = std::make_unique<triga_collegata>(*this);
    archivi = std::make_unique<tarchivi_riga>(*this);
    // The hidden barcode field is dereferenced here, so CreateComponents must already have run.
    righe = std::make_unique<trighe_movimento>(*this, *v_art_codice_barcode);
    documento = std::make_unique<tdocumento_movimento>(*this);
    cerca_prezzi = std::make_unique<TCERCA_PREZZO>(ARC->arc, ARC->arcdit);
    nca = crea_nca(ARC->arcdit);
    assegna_spese_trasporto = false;
}

void TGESMOV::FormCreate()
{
    TGESDOC::FormCreate();
    // The text of riga_barcode carries x2x2 where the name of the rows' table goes. Each
    // occurrence becomes mmr, so the query reads the rows of this screen; running it again would
    // find nothing left to replace.
    riga_barcode->SQL().set_Text(riga_barcode->SQL().Text().replace(QStringLiteral("x2x2"), QStringLiteral("mmr")));
    tmo_codice.clear();
    data_registrazione = ARC->data_ora_corrente();
    collegata->azzera();
    visibilita_valori();
    impostazioni_ditta();
    decimali_sessione();
    // csDropDown lets the user type a kind of document that is not listed, while the
    // csDropDownList set at creation allows just a choice from the list.
    v_tipo_documento->set_Style(vcl::csDropDown);
}

// Needs the generator, so it can be called after imposta_schermata and before FormDestroy, not
// outside that span.
void TGESMOV::crea_movimento_collegato() { generazione->crea(); }

// The pointer is tested because there is no generator before imposta_schermata or after
// FormDestroy; the answer is then false.
bool TGESMOV::generazione_in_corso() const { return generazione && generazione->in_corso(); }

void TGESMOV::FormDestroy()
{
    // The base class closes first, while the helpers still exist; they are released after it.
    TGESDOC::FormDestroy();
    cerca_prezzi.reset();
    generazione.reset();
    collegata.reset();
    archivi.reset();
    righe.reset();
    documento.reset();
    nca.reset();
}

void TGESMOV::visibilita_valori()
{
    // The shared function deals with the row's value fields and returns the mode it applied. The
    // rest of this method adds what belongs to this screen alone.
    const modo_valori modo = applica_visibilita_valori(
        {v_prezzo_label, v_prezzo, v_sconti_label, v_tsm_codice, v_tsm_descrizione, v_tsm_codice_art,
         v_tsm_art_descrizione, v_importo_sconto_label, v_importo_sconto, v_tipo_movimento_label, v_tipo_movimento,
         v_importo_label, v_importo, v_importo_spese_label, v_importo_spese});
    // In any other mode the header totals, the two buttons and the grid columns are left as they
    // are.
    if (modo != modo_valori::nascosti)
        return;
    // The quantity total sits in the same group box but is not a value, so it is not in the list
    // and the box itself stays visible.
    for (QWidget* w :
         std::initializer_list<QWidget*>{v_commesse, v_spese_accessorie, v_valore_label, v_importo_totale_documento,
                                         v_spese_label, v_importo_totale_spese})
        w->setVisible(false);
    // The grid's columns after the quantity are all values.
    bool dopo_quantita = false;
    for (int i = 0; i < v_griglia_righe->Columns()->Count(); ++i) {
        vcl::TColumn* c = v_griglia_righe->Columns()->Items(i);
        if (dopo_quantita)
            c->set_Visible(false);
        // Updated after the test, so the quantity column itself stays visible and hiding starts
        // with the next one. Of the columns added by crea_colonne_righe, the two of the article
        // and the quantity remain, while prezzo to importo_spese disappear.
        dopo_quantita = dopo_quantita || c->FieldName() == QStringLiteral("quantita");
    }
}

void TGESMOV::impostazioni_ditta()
{
    gestione_lotto_singolo = impostazione_ditta(QStringLiteral("gestione_lotto_singolo"));
    listini_scaglioni = impostazione_ditta(QStringLiteral("listini_scaglioni"));
    // Without currency handling the two fields are skipped when tabbing through the header, but
    // they are not disabled and can still be reached with the mouse.
    if (impostazione_ditta(QStringLiteral("gestione_valuta")) == QStringLiteral("no")) {
        v_tva_codice->set_TabStop(false);
        v_cambio->set_TabStop(false);
    }
    if (impostazione_ditta(QStringLiteral("magazzino_ridimensiona_griglia")) == si) {
        // The button is put down before its handler is called by hand, so the handler finds the
        // state a user's click would have left.
        tool_altezza_righe->set_Down(true);
        tool_altezza_righeClick(tool_altezza_righe);
    }
}

void TGESMOV::decimali_sessione()
{
    cifre_decimali_quantita = quint16(ARC->formati.decimali_quantita);
    for (trzdbnumericedit_vx* q : {v_quantita, v_quantita_prelevata}) {
        q->set_decimalplaces(ARC->formati.decimali_quantita);
        q->set_DisplayFormat(ARC->formati.maschera_quantita);
    }
    // This field takes a display mask alone and no number of decimals, since it is closed to
    // typing.
    v_totale_quantita->set_DisplayFormat(ARC->formati.maschera_quantita);
    // One price field serves sales and purchases, so it takes the wider of the two settings, with
    // decimals and mask from the same side. With 4 decimals for sales and 2 for purchases it gets
    // 4; when they are equal, the purchase format is used.
    const bool vendita = ARC->formati.decimali_prezzo_ven > ARC->formati.decimali_prezzo_acq;
    v_prezzo->set_decimalplaces(vendita ? ARC->formati.decimali_prezzo_ven : ARC->formati.decimali_prezzo_acq);
    v_prezzo->set_DisplayFormat(vendita ? ARC->formati.maschera_prezzo_ven : ARC->formati.maschera_prezzo_acq);
    for (trzdbnumericedit_vx* i :
         {v_importo_sconto, v_importo, v_importo_spese, v_importo_totale_documento, v_importo_totale_spese})
        i->set_DisplayFormat(ARC->formati.maschera_importo);
}

void TGESMOV::ordina_righe()
{
    // The masks are set each time the rows are ordered, after the base class has done its part.
    // Columns are matched by field name, so their position does not matter, and a column not named
    // here keeps its own format.
    TGESDOC::ordina_righe();
    for (int i = 0; i < v_griglia_righe->Columns()->Count(); ++i) {
        vcl::TColumn* c = v_griglia_righe->Columns()->Items(i);
        const QString campo = c->FieldName();
        if (campo == QStringLiteral("quantita"))
            c->set_DisplayFormat(ARC->formati.maschera_quantita);
        else if (campo == QStringLiteral("prezzo"))
            c->set_DisplayFormat(ARC->formati.maschera_prezzo_acq);
        else if (campo == QStringLiteral("importo_sconto") || campo == QStringLiteral("importo") ||
                 campo == QStringLiteral("importo_spese"))
            c->set_DisplayFormat(ARC->formati.maschera_importo);
    }
}

// ---------------------------------------------------------------------------
// Keys and the extra-data dialogs

void TGESMOV::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Just Shift, Ctrl and Alt count. Other flags, such as the keypad's, are dropped so that they
    // do not make a plain function key look like a combination.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The grid must have the focus because in a code field F4 and F5 already mean its search and
    // its program. The key range has to match the eight entries of the array below.
    if (m == Qt::NoModifier && key >= Qt::Key_F1 && key <= Qt::Key_F8 && v_griglia_righe->hasFocus()) {
        vcl::TRzBitBtn* const tasti[] = {v_commesse, v_conto_terzi,     v_codice_fornitore,
                                         v_lettore,  v_listini_vendita, v_listino_fornitore,
                                         v_lotti,    v_spese_accessorie};
        // The codes of the function keys follow one another in Qt, so the difference is the index:
        // F1 gives 0 and F3 gives 2, v_codice_fornitore.
        vcl::TRzBitBtn* b = tasti[key - Qt::Key_F1];
        // The key of a disabled button is not used up here: it goes on to the base class like any
        // other key.
        if (b->isEnabled()) {
            // Zero marks the key as handled; it is set before the click, which may open another
            // window.
            key = 0;
            b->Click();
            return;
        }
    }
    TGESDOC::FormKeyDown(key, shift);
}

void TGESMOV::dati_extra_testata()
{
    TGESDOC::dati_extra_testata();
    // The dialog belongs to this function and is released when it ends, on the early return as
    // well.
    auto dialogo = vcl::create_scoped_form<TGESMOV01>(this);
    // The dialog itself can decline to be shown: with esegui_form false after its creation,
    // nothing is opened.
    if (!dialogo->esegui_form)
        return;
    // Must be set before ShowModal, because the dialog stays open until that call returns and
    // would otherwise work without its caller.
    dialogo->form_chiamante = this;
    dialogo->ShowModal();
}

void TGESMOV::dati_extra_righe()
{
    TGESDOC::dati_extra_righe();
    // The same steps as in dati_extra_testata, with the dialog for the row's data. The base class
    // has run its own part first.
    auto dialogo = vcl::create_scoped_form<TGESMOV02>(this);
    if (!dialogo->esegui_form)
        return;
    dialogo->form_chiamante = this;
    dialogo->ShowModal();
}

void TGESMOV::stampa()
{
    // Set again from the current header before the base class prints, because set_codice_archivio
    // may have left the pair of cms_codice and tipologia here instead of the movement's number.
    codice_archivio = tabella->numero("progressivo");
    TGESDOC::stampa();
}

void TGESMOV::set_codice_archivio()
{
    TGESDOC::set_codice_archivio();
    // A tipologia is identified together with its cms_codice, so with the focus there the value
    // set by the base class is replaced by a list of two: for codes C1 and A it holds C1, then A.
    // The order follows the key of cmt, and users of codice_archivio must expect either a single
    // value or a list.
    if (controllo_attivo() == v_tipologia)
        codice_archivio = QVariantList{v_cms_codice->Text(), v_tipologia->Text()};
}

void inizializza_QVGESMOV() { vcl::register_form<TGESMOV>(QStringLiteral("TGESMOV")); }
