/*
 * Edits the work phases (`opc`) of one production order (`opt`), each known by order, sequence and
 * phase code. tabella_righe holds the order shown in the header, `query` the list in the grid and
 * `tabella` the one phase being edited, whose fields sit on the page below. CreateComponents makes
 * the queries, then the controls bound to them, then the events, and imposta_archivio supplies the
 * SQL of the three datasets. What the user may change is decided by abilita_campi from the order's
 * avanzamento_fasi, the phase's state and the user's right to see costs. The small readers at the
 * end give an empty text or zero when there is nothing to read, and the rest of the form relies on
 * that.
 */
#include "QVGESORDPC.h"

#include "DMARC.h"
#include "AlignControls.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "ZZCALFAS.h"
#include "campo_collegato.h"
#include "campo_sessione.h"
#include "collegamento_archivio.h"
#include "convenzioni_griglia.h"
#include "costanti_schermata.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The subcontract order row of a phase, as the subcontracting orders write
// its origin.
const char* const gesordpc_oar_fase = "select oar.id from oar where oar.documento_origine = 'produzione' and "
                                      "oar.doc_progressivo_origine = opc.progressivo and oar.doc_riga_origine = opc.id";

} // namespace

TGESORDPC::TGESORDPC(QWidget* owner) : TGESGRI(owner) {}

// Defined here, where ZZCALFAS.h makes TCALFAS a complete type, as destroying the object held by
// `calfas` requires.
TGESORDPC::~TGESORDPC() = default;

// ---------------------------------------------------------------------------
// Designed components

void TGESORDPC::CreateComponents()
{
    TGESGRI::CreateComponents();
    set_Caption(QStringLiteral("ciclo di lavorazione ordine di produzione"));
    // The queries come first because crea_testata makes data sources on `art` and `totale`.
    // collega_eventi comes last because it sets handlers on controls that the steps before it
    // create.
    crea_query();
    crea_testata();
    crea_chiave();
    crea_campi();
    crea_bottoni();
    crea_colonne();
    collega_eventi();
}

void TGESORDPC::crea_query()
{
    // Without ARC the queries are still created, with a null connection, so the form can be built
    // before the data module exists.
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    const auto q = [this, ditta](const char* nome, const QString& sql) {
        return vcl::query(this, QLatin1String(nome), ditta, sql);
    };
    // The left join keeps one row for an order without phases, whose unit cost is then 0. A total
    // of 100.00 over a quantity of 3 gives 33.333333. A zero quantity makes MySQL's division null,
    // and ifnull turns it into 0.
    totale = q("totale",
               QStringLiteral("select round(sum(opc.costo_totale), 2) costo_totale, "
                              "ifnull(round(sum(opc.costo_totale) / opt.quantita, 6), 0) costo_unitario\r\n"
                              "from opt\r\nleft join opc on opc.progressivo = opt.progressivo\r\n"
                              "where opt.progressivo = :progressivo\r\ngroup by opt.progressivo, "
                              "opt.quantita"));
    // Only tells whether the article has at least one component row, hence the limit of 1.
    dsb = q("dsb", QStringLiteral("select id from dsb where art_codice_padre = :art_codice limit 1"));
    // Finds the step of the article's standard cycle that matches a phase: article, sequence and
    // phase code must all agree.
    cla = q("cla",
            QStringLiteral("select id, note from cla where art_codice = :art_codice and sequenza = :sequenza "
                           "and fas_codice = :fas_codice"));
    art = q("art",
            QStringLiteral("select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione, "
                           "tum_codice from art where codice = :codice"));
    // The order's phases that have a subcontract order row.
    oar = q("oar",
            QStringLiteral("select distinct doc_riga_origine from oar where documento_origine = "
                           "'produzione' and doc_progressivo_origine = :progressivo"));
    // The phase code is left out on purpose of the condition, so a sequence is found as used
    // whichever phase holds it.
    sequenza_usata = q("sequenza_usata",
                       QStringLiteral("select id from opc where progressivo = :progressivo and "
                                      "sequenza = :sequenza"));
    // Created with no SQL text; whoever runs it has to set one first.
    aggiorna_fase = q("aggiorna_fase", QString());
}

void TGESORDPC::crea_testata()
{
    using vcl::componente_dati;
    QWidget* p = pannello_codice_base;
    // Room for three rows of fields: the last starts at 62 and is 24 high, so it ends at 86 of the
    // 92.
    pannello_codice_base->resize(pannello_codice_base->width(), 92);
    Label1->set_Caption(QStringLiteral("ordine"));
    v_codice_base->set_DataField(QStringLiteral("progressivo"));
    const collegamento_archivio ordini{QStringLiteral("arc.arcdit"), QStringLiteral("opt"), QStringLiteral("OPT"),
                                       QStringLiteral("GESORDP")};
    imposta_lookup(v_codice_base, ordini, archivio_lookup::proprio);
    imposta_lookup(v_codice_base, ordini);
    // One data source serves both the article's description and its unit of measure, so opening
    // `art` again refreshes the two together.
    TDataSource* art_ds = create_ds(art);
    v_descrizione_base->set_DataSource(art_ds);
    v_descrizione_base->set_DataField(QStringLiteral("descrizione"));
    // Texts of the order, read only: the header shows the order but this form does not edit it.
    const auto testo = [this, p](const char* nome, const char* campo, QRect r) {
        auto* e = componente_dati<trzdbeditdescrizione_vx>(p, nome, tabella_righe_ds, campo, r);
        e->set_ReadOnly(true);
        return e;
    };
    // Takes the data source as an argument because the numbers come from two places, the order in
    // tabella_righe and the sums in `totale`.
    const auto numero = [p](const char* nome, TDataSource* ds, const char* campo, QRect r) {
        auto* e = componente_dati<trzdbnumericedit_vx>(p, nome, ds, campo, r);
        e->set_ReadOnly(true);
        return e;
    };
    vcl::componente<vcl::TRzLabel>(p, "lbl_art_codice_base", {8, 38, 60, 16}, "articolo");
    v_art_codice_base = testo("v_art_codice_base", "art_codice", {92, 34, 130, 24});
    vcl::componente<vcl::TRzLabel>(p, "lbl_quantita_base", {232, 38, 60, 16}, "quantità");
    v_quantita_base = numero("v_quantita_base", tabella_righe_ds, "quantita", {296, 34, 90, 24});
    v_tum_codice_base = componente_dati<trzdbeditdescrizione_vx>(p, QStringLiteral("v_tum_codice_base"), art_ds,
                                                                 QStringLiteral("tum_codice"), {390, 34, 40, 24});
    vcl::componente<vcl::TRzLabel>(p, "lbl_quantita_evasa_base", {436, 38, 50, 16}, "evasa");
    v_quantita_evasa_base = numero("v_quantita_evasa_base", tabella_righe_ds, "quantita_evasa", {490, 34, 90, 24});
    vcl::componente<vcl::TRzLabel>(p, "lbl_data_consegna_base", {8, 66, 60, 16}, "consegna");
    v_data_consegna_base = componente_dati<trzdbdatetimeedit_vx>(p, QStringLiteral("v_data_consegna_base"),
                                                                 tabella_righe_ds, QStringLiteral("data_consegna"),
                                                                 {92, 62, 100, 24});
    v_data_consegna_base->set_ReadOnly(true);
    vcl::componente<vcl::TRzLabel>(p, "lbl_avanzamento_fasi_base", {200, 66, 90, 16}, "avanzamento fasi");
    v_avanzamento_fasi_base = testo("v_avanzamento_fasi_base", "avanzamento_fasi", {296, 62, 40, 24});
    vcl::componente<vcl::TRzLabel>(p, "lbl_situazione_base", {344, 66, 60, 16}, "situazione");
    v_situazione_base = testo("v_situazione_base", "situazione", {410, 62, 110, 24});

    // Shared by the total and the unit cost, so opening `totale` again brings both up to date.
    TDataSource* totale_ds = create_ds(totale);
    lbl_totale_costo = vcl::componente<vcl::TRzLabel>(p, "lbl_totale_costo", {600, 10, 90, 16}, "costo ordine");
    v_totale_costo = numero("v_totale_costo", totale_ds, "costo_totale", {694, 6, 110, 24});
    // Two decimals here and six for the unit cost, the same as the rounding in the `totale` query.
    // The format has three parts, for positive, negative and zero values.
    v_totale_costo->set_decimalplaces(2);
    v_totale_costo->set_DisplayFormat(QStringLiteral(",0.00;-,0.00;0.00"));
    lbl_totale_costo_unitario = vcl::componente<vcl::TRzLabel>(p, "lbl_totale_costo_unitario", {600, 38, 90, 16},
                                                               "costo unitario");
    v_totale_costo_unitario = numero("v_totale_costo_unitario", totale_ds, "costo_unitario", {694, 34, 110, 24});
    v_totale_costo_unitario->set_decimalplaces(6);
    v_totale_costo_unitario->set_DisplayFormat(QStringLiteral(",0.000000;-,0.000000;0.000000"));
}

void TGESORDPC::crea_chiave()
{
    using vcl::componente_dati;
    QWidget* p = pannello_codice;
    vcl::componente<vcl::TRzLabel>(p, "lbl_sequenza", {8, 190, 60, 16}, "sequenza");
    v_sequenza = componente_dati<trzdbedit_vx>(p, QStringLiteral("v_sequenza"), tabella_ds, QStringLiteral("sequenza"),
                                               {70, 186, 70, 24});
    vcl::componente<vcl::TRzLabel>(p, "lbl_fas_codice", {150, 190, 40, 16}, "fase");
    // Besides the description the query reads mac_codice, which pannello_campienter copies into a
    // new phase as its machine. Dropping that column from the SQL would break the proposal.
    const auto fase = campo_collegato(
        p,
        {.codice = "v_fas_codice",
         .campo = "fas_codice",
         .posto_codice = {194, 186, 100, 24},
         .descrizione = "v_fas_descrizione",
         .posto_descrizione = {298, 186, 280, 24},
         .query = "fas",
         .sql = "select codice, descrizione, mac_codice, specifica_tum, tipo_operazione from fas "
                "where codice = :codice",
         .archivio = {"arc.arcdit", "fas", "FAS", "GESFAS"}});
    // The helper returns the code edit, its query and the description edit; they are kept as
    // members because the checks and the events use them later.
    v_fas_codice = fase.codice;
    fas = fase.query;
    v_fas_descrizione = fase.descrizione;
    // Descriptions are read, never typed: Tab goes from code to code.
    v_fas_descrizione->setFocusPolicy(Qt::NoFocus);
    // F4 on the sequence: the article's cycle.
    imposta_lookup(v_sequenza, {QStringLiteral("arc.arcdit"), QStringLiteral("cla"), QStringLiteral("CLA"), {}});
}

// Fills in what the linked fields of this form share: the form as owner, the data source of the
// phase being edited and the company's connection, which is null without ARC.
vcl::parti_campo_collegato TGESORDPC::campo_collegato(QWidget* padre, const vcl::definizione_campo_collegato& d)
{
    return vcl::campo_collegato(this, padre, tabella_ds, ARC ? ARC->arcdit : nullptr, d);
}

// Puts a control on the first page, bound to a column of the phase being edited. The body is in
// this source file, so it can be instantiated from here but not from another one.
template <class C> C* TGESORDPC::campo_fase(const char* nome, const char* campo, const QRect& posto)
{
    return vcl::componente_dati<C>(tab_pagina1, nome, tabella_ds, campo, posto);
}

vcl::TRzDBCheckBox* TGESORDPC::spunta_fase(const char* nome, const char* campo, const QRect& posto, const char* testo)
{
    auto* c = campo_fase<vcl::TRzDBCheckBox>(nome, campo, posto);
    c->set_Caption(QString::fromUtf8(testo));
    // The columns behind these boxes hold text and not a boolean, so both values have to be given.
    // esiste_oat is computed by the SQL of imposta_archivio as 'si' or 'no' for the same reason.
    c->set_ValueChecked(si);
    c->set_ValueUnchecked(QStringLiteral("no"));
    return c;
}

// The page's fields top to bottom: their order is the focus order.
void TGESORDPC::crea_campi()
{
    // Moving one of these calls changes the order in which Tab walks through the page.
    crea_macchina_fornitore();
    crea_quantita();
    crea_costi();
    crea_situazione();
}

void TGESORDPC::crea_macchina_fornitore()
{
    QWidget* p = tab_pagina1;
    vcl::componente<vcl::TRzLabel>(p, "lbl_mac_codice", {8, 10, 80, 16}, "macchina");
    // Code and description are both served by the `mac` query, which looks up one machine by its
    // exact code.
    const auto macchina = campo_collegato(p,
                                          {.codice = "v_mac_codice",
                                           .campo = "mac_codice",
                                           .posto_codice = {92, 6, 100, 22},
                                           .descrizione = "v_mac_descrizione",
                                           .posto_descrizione = {196, 6, 280, 22},
                                           .query = "mac",
                                           .sql = "select codice, descrizione from mac where codice = :codice",
                                           .archivio = {"arc.arcdit", "mac", "MAC", "GESMAC"}});
    v_mac_codice = macchina.codice;
    mac = macchina.query;
    v_mac_descrizione = macchina.descrizione;
    vcl::componente<vcl::TRzLabel>(p, "lbl_frn_codice", {8, 36, 80, 16}, "fornitore");
    // The description joins the supplier's name and town. `obsoleto` is read along with them
    // although no control here shows it.
    const auto fornitore = campo_collegato(
        p,
        {.codice = "v_frn_codice",
         .campo = "frn_codice",
         .posto_codice = {92, 32, 100, 22},
         .descrizione = "v_frn_descrizione",
         .posto_descrizione = {196, 32, 280, 22},
         .query = "frn",
         .sql = "select codice, concat(trim(descrizione1), ' ', citta) descrizione, obsoleto from frn "
                "where codice = :codice",
         .archivio = {"arc.arcdit", "frn", "FRN", "GESNOM"}});
    v_frn_codice = fornitore.codice;
    frn = fornitore.query;
    v_frn_descrizione = fornitore.descrizione;
    // As for the phase's description, Tab skips these two and goes from the machine code to the
    // supplier code.
    for (QWidget* d : std::initializer_list<QWidget*>{v_mac_descrizione, v_frn_descrizione})
        d->setFocusPolicy(Qt::NoFocus);
    v_fornitore_modificabile = spunta_fase("v_fornitore_modificabile", "fornitore_modificabile", {484, 32, 160, 22},
                                           "fornitore modificabile");
    // Bound to a value computed by the query and not to a column of `opc`; abilita_campi keeps it
    // locked.
    v_esiste_oat = spunta_fase("v_esiste_oat", "esiste_oat", {650, 32, 120, 22}, "ord. c/lavoro");
}

void TGESORDPC::crea_quantita()
{
    // Two rows of the same four figures, planned at 78 and actual at 104. The columns are 90 wide
    // and 94 apart, at 92, 186, 280 and 374, so a figure and its actual value stand one above the
    // other.
    QWidget* p = tab_pagina1;
    vcl::componente<vcl::TRzLabel>(p, "lbl_attrezzaggio", {92, 60, 90, 16}, "attrezzaggio");
    vcl::componente<vcl::TRzLabel>(p, "lbl_lavorazione", {186, 60, 90, 16}, "lavorazione");
    vcl::componente<vcl::TRzLabel>(p, "lbl_fine_attrezzaggio", {280, 60, 90, 16}, "fine attrezz.");
    vcl::componente<vcl::TRzLabel>(p, "lbl_unitaria", {374, 60, 90, 16}, "unitaria");
    vcl::componente<vcl::TRzLabel>(p, "lbl_previsto", {8, 82, 80, 16}, "previsto");
    v_quantita_attrezzaggio = campo_fase<trzdbnumericedit_vx>("v_quantita_attrezzaggio", "quantita_attrezzaggio",
                                                              {92, 78, 90, 22});
    v_quantita = campo_fase<trzdbnumericedit_vx>("v_quantita", "quantita", {186, 78, 90, 22});
    v_quantita_fine_attrezzaggio = campo_fase<trzdbnumericedit_vx>("v_quantita_fine_attrezzaggio",
                                                                   "quantita_fine_attrezzaggio", {280, 78, 90, 22});
    // Computed by the query as the three planned quantities over the order's quantity, so it
    // follows them only when the record is read again or recalculated.
    v_quantita_unitaria = campo_fase<trzdbnumericedit_vx>("v_quantita_unitaria", "quantita_unitaria",
                                                          {374, 78, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_consuntivo", {8, 108, 80, 16}, "consuntivo");
    v_quantita_attrezzaggio_consuntivo = campo_fase<trzdbnumericedit_vx>(
        "v_quantita_attrezzaggio_consuntivo", "quantita_attrezzaggio_consuntivo", {92, 104, 90, 22});
    v_quantita_consuntivo = campo_fase<trzdbnumericedit_vx>("v_quantita_consuntivo", "quantita_consuntivo",
                                                            {186, 104, 90, 22});
    v_quantita_fine_attrezzaggio_consuntivo = campo_fase<trzdbnumericedit_vx>(
        "v_quantita_fine_attrezzaggio_consuntivo", "quantita_fine_attrezzaggio_consuntivo", {280, 104, 90, 22});
    v_quantita_unitaria_consuntivo = campo_fase<trzdbnumericedit_vx>(
        "v_quantita_unitaria_consuntivo", "quantita_unitaria_consuntivo", {374, 104, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_quantita_rilevata", {470, 108, 60, 16}, "rilevata");
    v_quantita_rilevata = campo_fase<trzdbnumericedit_vx>("v_quantita_rilevata", "quantita_rilevata",
                                                          {534, 104, 90, 22});
}

void TGESORDPC::crea_costi()
{
    QWidget* p = tab_pagina1;
    lbl_costo_totale = vcl::componente<vcl::TRzLabel>(p, "lbl_costo_totale", {8, 134, 80, 16}, "costo totale");
    // The total is a column of the phase, while the unit cost beside it is computed by the query.
    // The actual pair to the right is built in the same way.
    v_costo_totale = campo_fase<trzdbnumericedit_vx>("v_costo_totale", "costo_totale", {92, 130, 110, 22});
    v_costo_unitario = campo_fase<trzdbnumericedit_vx>("v_costo_unitario", "costo_unitario", {206, 130, 110, 22});
    lbl_costo_consuntivo = vcl::componente<vcl::TRzLabel>(p, "lbl_costo_consuntivo", {330, 134, 40, 16}, "costo");
    v_costo_consuntivo = campo_fase<trzdbnumericedit_vx>("v_costo_consuntivo", "costo_consuntivo", {374, 130, 110, 22});
    v_costo_unitario_consuntivo = campo_fase<trzdbnumericedit_vx>("v_costo_unitario_consuntivo",
                                                                  "costo_unitario_consuntivo", {488, 130, 110, 22});
}

void TGESORDPC::crea_situazione()
{
    QWidget* p = tab_pagina1;
    vcl::componente<vcl::TRzLabel>(p, "lbl_situazione", {8, 160, 80, 16}, "situazione");
    v_situazione = campo_fase<trzdbcombobox_vx>("v_situazione", "situazione", {92, 156, 110, 22});
    // A closed list: the user can pick a state but not type another. abilita_campi compares the
    // text with "completata", so the spelling here matters beyond the display.
    v_situazione->set_Style(vcl::csDropDownList);
    v_situazione->set_Items({QStringLiteral("inserita"), QStringLiteral("iniziata"), QStringLiteral("completata")});
    vcl::componente<vcl::TRzLabel>(p, "lbl_quantita_iniziata", {210, 160, 110, 16}, "quantità iniziata");
    v_quantita_iniziata = campo_fase<trzdbnumericedit_vx>("v_quantita_iniziata", "quantita_iniziata",
                                                          {324, 156, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_quantita_prodotti", {420, 160, 110, 16}, "quantità prodotta");
    v_quantita_prodotti = campo_fase<trzdbnumericedit_vx>("v_quantita_prodotti", "quantita_prodotti",
                                                          {534, 156, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_quantita_scarti", {630, 160, 100, 16}, "quantità scarti");
    v_quantita_scarti = campo_fase<trzdbnumericedit_vx>("v_quantita_scarti", "quantita_scarti", {734, 156, 90, 22});

    // The start, end and delivery dates from here down are shown for information; abilita_campi
    // locks them whatever the order.
    vcl::componente<vcl::TRzLabel>(p, "lbl_data_ora_inizio", {8, 186, 80, 16}, "inizio");
    v_data_ora_inizio = campo_fase<trzdbdatetimeedit_vx>("v_data_ora_inizio", "data_ora_inizio", {92, 182, 110, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_data_ora_fine", {210, 186, 40, 16}, "fine");
    v_data_ora_fine = campo_fase<trzdbdatetimeedit_vx>("v_data_ora_fine", "data_ora_fine", {254, 182, 110, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_data_consegna", {372, 186, 60, 16}, "consegna");
    v_data_consegna = campo_fase<trzdbdatetimeedit_vx>("v_data_consegna", "data_consegna", {436, 182, 110, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_data_ora_inizio_lavorazione", {8, 212, 80, 16}, "inizio lavoro");
    v_data_ora_inizio_lavorazione = campo_fase<trzdbdatetimeedit_vx>("v_data_ora_inizio_lavorazione",
                                                                     "data_ora_inizio_lavorazione", {92, 208, 110, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_data_ora_fine_lavorazione", {210, 212, 40, 16}, "fine lavoro");
    v_data_ora_fine_lavorazione = campo_fase<trzdbdatetimeedit_vx>("v_data_ora_fine_lavorazione",
                                                                   "data_ora_fine_lavorazione", {254, 208, 110, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_note", {8, 238, 80, 16}, "note");
    v_note = campo_fase<trzdbedit_vx>("v_note", "note", {92, 234, 600, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_note_consuntivo", {8, 264, 80, 16}, "note consuntivo");
    v_note_consuntivo = campo_fase<trzdbedit_vx>("v_note_consuntivo", "note_consuntivo", {92, 260, 600, 22});
}

void TGESORDPC::crea_bottoni()
{
    QWidget* p = tab_pannello_bottoni_nuovi_extra;
    // The buttons take no focus, so a click does not move it out of the field being edited. They
    // start disabled and wait for the form to enable them. Each is 150 wide and starts 154 after
    // the one before: 4, 158, 312, 466.
    const auto bottone = [p](const char* nome, int x, const char* testo) {
        auto* b = vcl::componente<vcl::TRzBitBtn>(p, QLatin1String(nome), {x, 4, 150, 26}, QString::fromUtf8(testo));
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
        return b;
    };
    v_gesopcdatfas = bottone("v_gesopcdatfas", 4, "date lavoro fase");
    v_note_ciclo = bottone("v_note_ciclo", 158, "archivia note su ciclo");
    v_storno_evasione = bottone("v_storno_evasione", 312, "storno situazione");
    v_storno_lavorazione = bottone("v_storno_lavorazione", 466, "storno ora inizio lavoro");
    // Kept for the toolbar's layout; the dates come from the scheduler.
    tool_calcola_date = vcl::componente<vcl::TRzToolButton>(toolbar, QStringLiteral("tool_calcola_date"));
    tool_calcola_date->set_Hint(QStringLiteral("assegnazione date di inizio e fine fase"));
    tool_calcola_date->hide();
    tool_calcola_date->setEnabled(false);
}

void TGESORDPC::crea_colonne()
{
    // The alignment is released before the geometry is set, otherwise the panel would size the
    // grid.
    vcl::set_align(v_griglia, vcl::alNone);
    v_griglia->setGeometry(0, 0, 900, 180);
    // The names must match the columns of testo_query, its aliases included: quantita_totale is
    // opc.quantita under another name. `id` has to stay last, because colonna_id is picked by
    // position.
    const vcl::definizione_colonna colonne[] = {
        {"sequenza", "sequenza", 60},
        {"fas_codice", "fase", 80},
        {"fas_descrizione", "descrizione", 180},
        {"fas_tipo_operazione", "operazione", 70},
        {"specifica_tum", "u.m.", 60},
        {"quantita_attrezzaggio", "attrezzaggio", 80},
        {"quantita_totale", "lavorazione", 80},
        {"quantita_fine_attrezzaggio", "fine attrezz.", 80},
        {"quantita_consuntivo", "consuntivo", 80},
        {"quantita_prodotti", "qtà prodotta", 80},
        {"situazione", "situazione", 80},
        {"data_ora_inizio", "inizio", 110},
        {"data_ora_fine", "fine", 110},
        {"frn_codice", "fornitore", 80},
        {"frn_descrizione", "descrizione fornitore", 200},
        {"id", "id", 0},
    };
    v_griglia->Columns()->Add(colonne);
    // Read by the colours only.
    colonna_id = v_griglia->Columns()->Items(v_griglia->Columns()->Count() - 1);
    // Hidden from the user but still a column of the grid, so the colouring can read the phase's
    // id for a given row.
    colonna_id->set_Visible(false);
}

// ---------------------------------------------------------------------------
// Settings, creation, show

void TGESORDPC::imposta_archivio()
{
    TGESGRI::imposta_archivio();
    codice_base_tipo = QStringLiteral("numero");
    // Reads one phase by order, sequence and phase code, with values of its order beside it. The
    // unit quantity adds setup, work and end of setup and divides by the order's quantity: (30 +
    // 600 + 10) / 40 = 16. It is 0 when the phase has no specifica_tum or the division gives null.
    // Unit costs are rounded to six decimals. ultima_riga is the highest sequence in the order.
    // The order must exist, by the inner join; its type and the phase's record may be missing.
    tabella->SQL().set_Text(
        QStringLiteral("select opc.*, opt.avanzamento_fasi, opt.situazione opt_situazione, top.conferma_evasione,\r\n"
                       "if(exists(") +
        QLatin1String(gesordpc_oar_fase) +
        QStringLiteral(
            "), 'si', 'no') esiste_oat,\r\n"
            "ifnull(if(ifnull(fas.specifica_tum, '') = '', 0, (opc.quantita_attrezzaggio + opc.quantita "
            "+ opc.quantita_fine_attrezzaggio) / opt.quantita), 0) quantita_unitaria,\r\n"
            "ifnull(if(ifnull(fas.specifica_tum, '') = '', 0, (opc.quantita_attrezzaggio_consuntivo + "
            "opc.quantita_consuntivo + opc.quantita_fine_attrezzaggio_consuntivo) / opt.quantita), 0) "
            "quantita_unitaria_consuntivo,\r\n"
            "ifnull(round(opc.costo_totale / opt.quantita, 6), 0) costo_unitario,\r\n"
            "ifnull(round(opc.costo_consuntivo / opt.quantita, 6), 0) costo_unitario_consuntivo,\r\n"
            "(select max(u.sequenza) from opc u where u.progressivo = opc.progressivo) ultima_riga\r\n"
            "from opc\r\ninner join opt on opt.progressivo = opc.progressivo\r\n"
            "left join top on top.codice = opt.top_codice\r\nleft join fas on fas.codice = opc.fas_codice\r\n"
            "where opc.progressivo = :progressivo and opc.sequenza = :sequenza and opc.fas_codice = "
            ":fas_codice"));
    // Only the phase's own columns are written, by its id: the joined and
    // computed ones are skipped by the columns' origin as the server gives
    // it, so a column added to opc is written with no change here.
    tabella->set_UpdatingTable(QStringLiteral("opc"));
    // The row is found by sequence and phase code but written by `id`, so those two can change
    // without losing the row to update.
    tabella->set_KeyFields(QStringLiteral("id"));
    // The order alone: the base reads the header's table between "from" and
    // "where" for its "codes with details" condition; the article has a
    // query of its own.
    tabella_righe->SQL().set_Text(
        QStringLiteral("select opt.progressivo, opt.art_codice, opt.quantita, opt.quantita_evasa, opt.data_consegna, "
                       "opt.avanzamento_fasi, opt.situazione, opt.data_documento, opt.art_codice_finito\r\n"
                       "from opt\r\nwhere opt.progressivo = :progressivo"));
    // The columns are renamed to `codice` and `descrizione`; the article code stands in as the
    // order's description.
    query_codice_base->SQL().set_Text(
        QStringLiteral("select progressivo codice, art_codice descrizione from opt where progressivo = :codice"));
    // No sub-query: the base takes the detail's column after the first "where".
    testo_query = QStringLiteral(
        "select opc.*, opc.quantita quantita_totale, fas.descrizione fas_descrizione, fas.tipo_operazione "
        "fas_tipo_operazione, concat(trim(ifnull(frn.descrizione1, '')), ' ', ifnull(frn.citta, '')) frn_descrizione, "
        "fas.specifica_tum\r\nfrom opc\r\nleft join fas on fas.codice = opc.fas_codice\r\n"
        "left join frn on frn.codice = opc.frn_codice\r\nwhere opc.progressivo = :parametro");
    // Rows follow the sequence, so the first one in the grid is the earliest step of the cycle.
    ordinamento = QStringLiteral("sequenza");
}

void TGESORDPC::FormCreate()
{
    TGESGRI::FormCreate();
    calfas = std::make_unique<TCALFAS>(*ARC);
    // Works on controls made by CreateComponents, so it can only come after them.
    visibilita_costi();
}

void TGESORDPC::visibilita_costi()
{
    const QString visibilita = ARC->visibilita_costi();
    // Only "nascondi" hides the costs. The value "visualizza" is handled in abilita_campi, which
    // leaves them visible but locked.
    if (visibilita == QStringLiteral("nascondi")) {
        for (QWidget* w : std::initializer_list<QWidget*>{lbl_costo_totale, v_costo_totale, lbl_totale_costo,
                                                          v_totale_costo, lbl_costo_consuntivo, v_costo_consuntivo})
            w->hide();
    }
}

void TGESORDPC::FormShow()
{
    // The phase a caller names; the grid's rebuild puts the fields on its
    // first row.
    const QVariantList passato = codice.toList();
    TGESGRI::FormShow();
    // The sums belong to the order, so they are read once the base has opened the header.
    riapri_totale();
    // Position 0 is the order, 1 the sequence and 2 the phase. A position the caller left out
    // reads as an empty text, so a list with the order alone is accepted.
    const QString sequenza = passato.value(1).toString(), fase = passato.value(2).toString();
    // Without a sequence the grid stays where the base put it, and a closed list cannot be
    // searched.
    if (sequenza.isEmpty() || !query->Active())
        return;
    // A sequence alone is enough to look for a row; with the phase code too, both must match. A
    // caller passing 20 and no phase lands on a row with sequence 20.
    if (fase.isEmpty())
        query->Locate(QStringLiteral("sequenza"), sequenza);
    else
        query->Locate(QStringLiteral("sequenza;fas_codice"), QVariantList{sequenza, fase});
}

void TGESORDPC::collega_eventi()
{
    // F4 on the sequence lists the cycle of the order's article.
    v_sequenza->OnEnter = [this](QObject*) { visarc_filtro_01 = testata("art_codice"); };
    // The filter is shared with the other lookups of the form, so it is cleared on the way out,
    // before the sequence is checked. Left set, it would narrow the next list to the order's
    // article.
    v_sequenza->OnExit = [this](QObject* s) {
        visarc_filtro_01 = QVariant();
        v_sequenzaExit(s);
    };
    v_fas_codice->OnExit = [this](QObject*) { controllo_fase(true); };
    // Machine and supplier share their handlers, which receive the control as sender and can tell
    // the two apart by it.
    for (trzdbedit_vx* c : {v_mac_codice, v_frn_codice}) {
        c->OnEnter = [this](QObject* s) { v_codiceEnter(s); };
        c->OnExit = [this](QObject* s) { v_mac_frn_codiceExit(s); };
    }
    // The three planned quantities share one exit handler, as a change to one of them affects the
    // same figures. The actual quantity has its own below.
    for (trzdbnumericedit_vx* c : {v_quantita_attrezzaggio, v_quantita, v_quantita_fine_attrezzaggio}) {
        c->OnEnter = [this](QObject* s) { v_numeroEnter(s); };
        c->OnExit = [this](QObject* s) { v_quantita_pianificataExit(s); };
    }
    v_quantita_consuntivo->OnEnter = [this](QObject* s) { v_numeroEnter(s); };
    v_quantita_consuntivo->OnExit = [this](QObject* s) { v_quantita_consuntivoExit(s); };
    v_situazione->OnExit = [this](QObject* s) { v_situazioneExit(s); };
    v_gesopcdatfas->OnClick = [this](QObject* s) { v_gesopcdatfasClick(s); };
    v_note_ciclo->OnClick = [this](QObject* s) { v_note_cicloClick(s); };
    v_storno_evasione->OnClick = [this](QObject* s) { v_storno_evasioneClick(s); };
    v_storno_lavorazione->OnClick = [this](QObject* s) { v_storno_lavorazioneClick(s); };
    // Setting OnEnter replaces the handler that was there, so the base's v_grigliaEnter is called
    // by hand, and before this form's own step. OnExit below does the same.
    v_griglia->OnEnter = [this](QObject* s) {
        v_grigliaEnter(s);
        v_grigliaEnterOrdpc(s);
    };
    v_griglia->OnExit = [this](QObject* s) {
        v_grigliaExit(s);
        v_grigliaExitOrdpc(s);
    };
    v_griglia->OnCellColors = [this](QObject*, int riga, int, vcl::TColumn* colonna, vcl::TGridDrawState stato,
                                     vcl::TCellColors& colori) {
        // The general colours are set first and the form's own rules work on the same `colori`
        // afterwards, so they can override them for a row or column.
        v_grigliaCellColors(stato.testFlag(vcl::gdSelected), colori);
        v_grigliaCellColorsOrdpc(riga, colonna, colori);
    };
}

// ---------------------------------------------------------------------------
// Panels

void TGESORDPC::pannello_codiceenter(QObject* sender)
{
    TGESGRI::pannello_codiceenter(sender);
    // While the key is being chosen no phase is open, so there are no days to show for it.
    ARC->disabilita_campo(v_gesopcdatfas);
}

void TGESORDPC::pannello_campienter(QObject* sender)
{
    TGESGRI::pannello_campienter(sender);
    // A new phase takes the machine of its phase archive. The test needs a record that does not
    // exist yet, a phase found in `fas` and a row in edit; an existing phase keeps the machine it
    // has.
    if (!esiste && controllo && fas->Active() && !fas->IsEmpty() && ARC->dataset_in_modifica(tabella))
        tabella->FieldByName(QStringLiteral("mac_codice"))
            ->set_AsString(fas->FieldByName(QStringLiteral("mac_codice"))->AsString());
    // After the base's own work on the panel, so that the choices made here are the ones that
    // last.
    abilita_campi();
    // The days can be opened for a new phase, and for an existing one when its order does not
    // track the progress of phases.
    if (esiste && avanzamento_fasi())
        ARC->disabilita_campo(v_gesopcdatfas);
    else
        ARC->abilita_campo(v_gesopcdatfas, false);
    // Comes last so that the machine proposed above shows its description too.
    visualizza_descrizioni();
}

void TGESORDPC::pannello_campiexit(QObject* sender)
{
    TGESGRI::pannello_campiexit(sender);
    // Both were enabled on entering the panel; outside it no phase is being edited.
    ARC->disabilita_campo(v_quantita_consuntivo);
    ARC->disabilita_campo(v_gesopcdatfas);
}

void TGESORDPC::abilita_campi()
{
    // Read only whatever the order: what the shop floor and the scheduler record.
    for (QWidget* w : std::initializer_list<QWidget*>{
             v_quantita_attrezzaggio_consuntivo, v_quantita_fine_attrezzaggio_consuntivo, v_quantita_rilevata,
             v_quantita_unitaria, v_quantita_unitaria_consuntivo, v_costo_unitario, v_costo_unitario_consuntivo,
             v_esiste_oat, v_data_ora_inizio, v_data_ora_fine, v_data_ora_inizio_lavorazione,
             v_data_ora_fine_lavorazione, v_data_consegna})
        ARC->disabilita_campo(w);
    // The fields that tell how far a phase has come. They are handled as a group because the order
    // decides for them together.
    const QList<QWidget*> avanzamento{v_situazione, v_quantita_iniziata, v_quantita_prodotti, v_quantita_scarti,
                                      v_costo_consuntivo};
    // When the order tracks its phases, these fields are locked and the supplier is open. When it
    // does not, they are open to the user and the supplier is locked.
    if (avanzamento_fasi()) {
        ARC->abilita_campo(v_frn_codice, false);
        for (QWidget* w : avanzamento)
            ARC->disabilita_campo(w);
    } else {
        ARC->disabilita_campo(v_frn_codice);
        for (QWidget* w : avanzamento)
            ARC->abilita_campo(w, false);
    }
    // Three conditions must hold together: the user's setting, a phase in state "completata" and
    // an order type with conferma_evasione. If one fails, the actual quantity is locked.
    const bool accettazione = impostazione_utente(QStringLiteral("accettazione_ordini_produzione")) == si &&
        testo("situazione") == QStringLiteral("completata") && testo("conferma_evasione") == si;
    if (accettazione)
        ARC->abilita_campo(v_quantita_consuntivo, false);
    else
        ARC->disabilita_campo(v_quantita_consuntivo);
    // Has to stay after the progress fields, because for an order without tracking the loop above
    // has just enabled v_costo_consuntivo. Run earlier, this lock would be undone.
    if (ARC->visibilita_costi() == QStringLiteral("visualizza"))
        for (QWidget* w : std::initializer_list<QWidget*>{v_costo_totale, v_costo_consuntivo})
            ARC->disabilita_campo(w);
}

void TGESORDPC::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Other bits, such as the keypad's, are dropped so that they do not spoil the comparison.
    // Ctrl+F9 matches, Ctrl+Shift+F9 does not and goes to the base.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F9 && m == Qt::ControlModifier && controllo_attivo() == v_frn_codice) {
        // A zero key marks it as handled, and the return keeps the base from acting on the same
        // press.
        key = 0;
        apri_listino_terzista();
        return;
    }
    TGESGRI::FormKeyDown(key, shift);
}

// ---------------------------------------------------------------------------
// Values of the order and of the row

QString TGESORDPC::testata(const char* campo) const
{
    // Reads a column of the order, since tabella_righe holds the header in this form. Gives an
    // empty text when the header is closed, has no row or lacks the column, so callers can compare
    // the result without testing first.
    const TField* f = tabella_righe->Active() && !tabella_righe->IsEmpty()
        ? tabella_righe->FindField(QLatin1String(campo))
        : nullptr;
    return f ? f->AsString() : QString();
}

double TGESORDPC::numero_testata(const char* campo) const
{
    // As testata, with 0.0 for a missing value. A caller about to divide by it has to allow for
    // zero.
    const TField* f = tabella_righe->Active() && !tabella_righe->IsEmpty()
        ? tabella_righe->FindField(QLatin1String(campo))
        : nullptr;
    return f ? f->AsFloat() : 0.0;
}

QString TGESORDPC::testo(const char* campo) const
{
    // Reads the phase being edited and not the order. There is no test for an empty dataset here,
    // only for a closed one or an unknown column.
    const TField* f = tabella->Active() ? tabella->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsString() : QString();
}

double TGESORDPC::numero(const char* campo) const
{
    // Gives 0.0 both for a column that holds zero and for one that cannot be read; the caller
    // cannot tell them apart.
    const TField* f = tabella->Active() ? tabella->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsFloat() : 0.0;
}

void TGESORDPC::scrivi(const char* campo, const QVariant& valore)
{
    // Outside an insert or an edit the value is dropped silently, so callers need no test of their
    // own but get no sign that nothing was written.
    if (ARC->dataset_in_modifica(tabella))
        tabella->FieldByName(QLatin1String(campo))->set_Value(valore);
}

// A property of the order, the same for its phases. With no order loaded testata gives an empty
// text, so the answer is false and abilita_campi treats the order as one without tracking.
bool TGESORDPC::avanzamento_fasi() const { return testata("avanzamento_fasi") == si; }

// Makes the form available under its class name, so another program can open it by that text.
void inizializza_QVGESORDPC() { vcl::register_form<TGESORDPC>(QStringLiteral("TGESORDPC")); }
