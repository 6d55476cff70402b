/*
 * Drives the screen for one product configuration: its rows are article lines held in cnf, each
 * with a price, two sales discounts and a cost. On opening it reads the price list's discount
 * limits, fills an empty configuration from the article's components and phases, and takes the
 * totals as a baseline. Field exits then reprice the row and recompute its amount and cost, and
 * each post or delete refreshes the totals. On closing, the totals are compared with the baseline
 * to decide whether the document row takes the new amount. The shared queries art and
 * art_configurazione are reopened for different articles, so their contents hold only until the
 * next use.
 */
#include "QVCARCNF.h"

#include <QScopedValueRollback>

#include "ClassRegistry.h"
#include "DataBoundComponent.h"
#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVANAEQU.h"
#include "QVIMPALF.h"
#include "QVULTPRZ.h"
#include "QVVISEQU.h"
#include "QVVISLSA.h"
#include "QVVISLSV.h"
#include "TRzPanel.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzButton.h"
#include "TRzPageControl.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TVirtualTable.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZESPDIS.h"
#include "ZZPRZINV.h"
#include "campo_sessione.h"
#include "codice_obbligato.h"
#include "costanti_schermata.h"
#include "modifica_testo_note.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "password_sconto_massimo.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The initial fill numbers its rows in 16 bits, as stored configurations do.
constexpr int carcnf_sequenza_massima = 65535;

// Green above zero, red below, yellow at exactly zero. A stock of -3 shows red, while the same -3
// passed to carcnf_colore_ordinato shows green.
QColor carcnf_colore_esistenza(double valore)
{
    return valore > 0 ? QColor(Qt::green) : valore < 0 ? QColor(Qt::red) : QColor(Qt::yellow);
}

// The signs run opposite to carcnf_colore_esistenza: goods still on order show red, so 5 on order
// is red and 0 is yellow.
QColor carcnf_colore_ordinato(double valore)
{
    return valore > 0 ? QColor(Qt::red) : valore < 0 ? QColor(Qt::green) : QColor(Qt::yellow);
}

// A row's cost: unit cost × quantity less the cost discount, 0 until both
// are known.
double carcnf_costo_globale(double costo_unitario, double quantita, const QString& tsm_codice_costo)
{
    // Returning 0 early also skips the discount lookup. ricalcola_costo_globale tests the same
    // condition before calling, because there a 0 would overwrite a cost typed by hand.
    if (quantita == 0 || costo_unitario == 0)
        return 0;
    // The percentage is what remains after the discount, not the discount itself: unit cost 10,
    // quantity 3 and a remaining 90 give 10 × 3 × 90 / 100 = 27.
    return arrotonda_importo(costo_unitario * quantita * ARC->percentuale_totale_sconto(tsm_codice_costo) / 100);
}

} // namespace

TCARCNF::TCARCNF(QWidget* owner) : tdettaglio_riga(owner) {}

TCARCNF::~TCARCNF() = default;

// The base builds its part first, since the grid, the tab page and the toolbar used below are not
// created here. The edits must exist before collega_campi_riga hooks them up.
void TCARCNF::CreateComponents()
{
    tdettaglio_riga::CreateComponents();
    set_Caption(QStringLiteral("configurazione prodotto"));
    tabella_dettaglio_riga = QStringLiteral("cnf");
    // FormShow fills valori_origine with one value for this one name; the two lists have to stay
    // in step.
    campi_origine = {QStringLiteral("configurazione")};
    // One row with a zero amount makes the whole materials total null instead of a partial sum:
    // rows of 10, 0 and 5 give null, not 15. MySQL counts the comparison importo = 0 as 1 or 0,
    // which is what the inner sum relies on.
    somme_totali = QStringLiteral("case when sum(importo = 0) > 0 then null else sum(importo) end importo_materiale");
    // after_post and after_delete call calcola_totali themselves, which also reads the labour and
    // cost sums and works out the profit.
    totali_dopo_scrittura = false;
    colonne_importi = {QStringLiteral("importo"), QStringLiteral("costo_globale")};
    colonne_quantita = {QStringLiteral("quantita")};
    colonne_prezzi = {QStringLiteral("prezzo"), QStringLiteral("costo_unitario")};
    crea_colonne_griglia();
    crea_campi_riga();
    collega_campi_riga();
    crea_totali_esistenze();
    crea_pulsanti();
    crea_query();
    crea_parametri();
}

// The field names must match the columns selected by testo_query_codice in imposta_archivio,
// including the aliases art_descrizione and ordinato.
void TCARCNF::crea_colonne_griglia()
{
    const vcl::definizione_colonna colonne[] = {
        {"sequenza", "riga", 50},
        {"art_codice", "articolo", 110},
        {"art_descrizione", "descrizione", 220},
        {"quantita", "quantità", 80},
        {"prezzo", "prezzo", 90},
        {"importo", "importo", 90},
        {"costo_unitario", "costo unitario", 90},
        {"costo_globale", "costo globale", 90},
    };
    v_griglia->Columns()->Add(colonne);
    // The purchase-order mark paints the quantity; it is not shown itself.
    vcl::TColumn* colonna_ordinato = v_griglia->Columns()->Add(QStringLiteral("ordinato"), QStringLiteral("ordinato"),
                                                               0);
    // The column is hidden rather than left out because the colour handler reads its value through
    // CellValue for the row being painted.
    colonna_ordinato->set_Visible(false);
    v_griglia->OnCellColors = [this, colonna_ordinato](QObject*, int row, int, vcl::TColumn* c, vcl::TGridDrawState,
                                                       vcl::TCellColors& colori) {
        // The general row colours come first, so that the cyan of an ordered quantity overrides
        // them; in the opposite order they could paint over it.
        v_grigliaCellColors(row, colori);
        if (!c || c->FieldName() != QLatin1String("quantita") || !query_codice->Active())
            return;
        // The value is the 'si' or 'no' computed by the exists clause in testo_query_codice, which
        // looks for a purchase-order row tied to this document row and configuration row.
        const QVariant ordinato = v_griglia->CellValue(row, colonna_ordinato);
        if (ordinato.toString() == QLatin1String("si")) {
            colori.background = QColor(Qt::cyan);
            colori.foreground = QColor(Qt::black);
        }
    };
}

// Each edit is bound to a field of the current cnf row through tabella_ds. Handlers can therefore
// write to tabella and see the edits follow, without setting their text.
void TCARCNF::crea_campi_riga()
{
    using vcl::componente_dati;
    const auto edit = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo), r);
    };
    const auto numero = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbnumericedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo),
                                                    r);
    };
    v_art_codice = edit("v_art_codice", "art_codice", {120, 8, 150, 21});
    v_quantita = numero("v_quantita", "quantita", {120, 36, 100, 21});
    v_prezzo = numero("v_prezzo", "prezzo", {120, 64, 100, 21});
    v_tsm_codice = edit("v_tsm_codice", "tsm_codice", {120, 92, 60, 21});
    v_tsm_codice_art = edit("v_tsm_codice_art", "tsm_codice_art", {120, 120, 60, 21});
    v_importo = numero("v_importo", "importo", {120, 148, 100, 21});
    v_costo_unitario = numero("v_costo_unitario", "costo_unitario", {400, 36, 100, 21});
    v_tsm_codice_costo = edit("v_tsm_codice_costo", "tsm_codice_costo", {400, 64, 60, 21});
    v_costo_globale = numero("v_costo_globale", "costo_globale", {400, 92, 100, 21});
    v_note = edit("v_note", "note", {120, 176, 380, 21});
}

// The Enter handlers remember the value found on entry and the Exit handlers compare with it, so
// merely tabbing through a row does not reprice it. The two sales discount fields share
// v_scontoExit, which tells them apart by the sender.
void TCARCNF::collega_campi_riga()
{
    v_art_codice->OnEnter = [this](QObject* s) { v_art_codiceEnter(s); };
    v_art_codice->OnExit = [this](QObject* s) { v_art_codiceExit(s); };
    v_quantita->OnEnter = [this](QObject* s) { v_quantitaEnter(s); };
    v_quantita->OnExit = [this](QObject* s) { v_quantitaExit(s); };
    v_prezzo->OnEnter = [this](QObject* s) { v_prezzoEnter(s); };
    v_prezzo->OnExit = [this](QObject* s) { v_prezzoExit(s); };
    v_tsm_codice->OnExit = [this](QObject* s) { v_scontoExit(s); };
    v_tsm_codice_art->OnExit = [this](QObject* s) { v_scontoExit(s); };
    v_costo_unitario->OnEnter = [this](QObject* s) { v_costo_unitarioEnter(s); };
    v_costo_unitario->OnExit = [this](QObject* s) { v_costo_unitarioExit(s); };
    v_tsm_codice_costo->OnExit = [this](QObject* s) { v_tsm_codice_costoExit(s); };
    // The amount is rounded to the decimals of the document's currency, which FormShow puts in
    // ARC, while the edit itself displays decimali_importo from the general formats.
    v_importo->OnExit = [this](QObject*) {
        if (controllo && ARC->dataset_in_modifica(tabella))
            tabella->FieldByName(QStringLiteral("importo"))
                ->set_AsFloat(arrotonda(quint16(ARC->decimali_importo_documento), v_importo->Value()));
    };
    for (trzdbedit_vx* c : {v_art_codice, v_tsm_codice, v_tsm_codice_art, v_tsm_codice_costo})
        campo_codice(c);
    imposta_lookup(
        v_art_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("art"), QStringLiteral("ART"), QStringLiteral("GESART")});
    for (trzdbedit_vx* c : {v_tsm_codice, v_tsm_codice_art, v_tsm_codice_costo})
        imposta_lookup(
            c, {QStringLiteral("arc.arcdit"), QStringLiteral("tsm"), QStringLiteral("TSM"), QStringLiteral("GESTSM")});
}

// Builds two blocks of five stock figures, first the row's depot and then the total over depots,
// next to the sales and cost totals. leggi_esistenze fills them.
void TCARCNF::crea_totali_esistenze()
{
    const auto totale = [this](const char* nome, int x, int y) {
        auto* e = vcl::componente<trznumericedit_vx>(tab_pagina1, QLatin1String(nome), {x, y, 100, 21});
        e->set_ReadOnly(true);
        e->set_decimalplaces(2);
        return e;
    };
    // crea_totali returns the height at which its own fields end, and profit and margin are placed
    // from there. Changing its rows moves these two along with it.
    int y = crea_totali(tab_pagina1, 520, 8);
    v_profitto = campo_totale(tab_pagina1, QStringLiteral("v_profitto"), QStringLiteral("profitto"), 520, y);
    v_margine = campo_totale(tab_pagina1, QStringLiteral("v_margine"), QStringLiteral("margine"), 520, y + 28);
    y = 8;
    // The fields are created unnamed and named further down, so this list, nomi_esistenze and
    // esistenze must keep the same order and length. Steps of 28 from 8 put the tenth field at
    // 260, just above the labour button at 296.
    for (trznumericedit_vx** e :
         {&v_esistenza, &v_impegnato, &v_ordinato, &v_disponibilita, &v_approntato, &v_esistenza_totale,
          &v_impegnato_totale, &v_ordinato_totale, &v_disponibilita_totale, &v_approntato_totale}) {
        *e = totale("", 770, y);
        (*e)->set_Color(Qt::yellow);
        y += 28;
    }
    const char* nomi_esistenze[] = {"v_esistenza",        "v_impegnato",       "v_ordinato",
                                    "v_disponibilita",    "v_approntato",      "v_esistenza_totale",
                                    "v_impegnato_totale", "v_ordinato_totale", "v_disponibilita_totale",
                                    "v_approntato_totale"};
    trznumericedit_vx* esistenze[] = {
        v_esistenza,        v_impegnato,        v_ordinato,        v_disponibilita,        v_approntato,
        v_esistenza_totale, v_impegnato_totale, v_ordinato_totale, v_disponibilita_totale, v_approntato_totale};
    // The bound 10 is the length of both arrays; a new stock figure needs an entry in each, one in
    // the creation loop and a new bound here.
    for (int i = 0; i < 10; ++i)
        esistenze[i]->setObjectName(QLatin1String(nomi_esistenze[i]));
}

void TCARCNF::crea_pulsanti()
{
    v_forzatura_prezzo = vcl::componente<vcl::TRzToolButton>(toolbar, QStringLiteral("v_forzatura_prezzo"));
    v_forzatura_prezzo->resize(31, 30);
    // A group index makes the button stay down when pressed, and AllowAllUp lets a second click
    // release it although it is alone in its group. FormClose reads that state.
    v_forzatura_prezzo->set_GroupIndex(1);
    v_forzatura_prezzo->set_AllowAllUp(true);
    v_forzatura_prezzo->OnClick = [this](QObject* s) { v_forzatura_prezzoClick(s); };
    v_incremento_prezzo = vcl::componente<vcl::TRzToolButton>(toolbar, QStringLiteral("v_incremento_prezzo"));
    v_incremento_prezzo->resize(31, 30);
    v_incremento_prezzo->OnClick = [this](QObject* s) { v_incremento_prezzoClick(s); };
    v_manodopera = vcl::componente<vcl::TRzButton>(tab_pagina1, QStringLiteral("v_manodopera"), {770, 296, 120, 30},
                                                   QStringLiteral("manodopera"));
    v_manodopera->OnClick = [this](QObject* s) { v_manodoperaClick(s); };
    v_descrizione_documento = vcl::componente<vcl::TRzButton>(tab_pagina1, QStringLiteral("v_descrizione_documento"),
                                                              {770, 330, 120, 40},
                                                              QStringLiteral("cambia descrizione\r\nsul documento"));
    v_descrizione_documento->OnClick = [this](QObject* s) { v_descrizione_documentoClick(s); };
}

// Creates the queries once with named parameters; the methods then only set values and reopen
// them. Columns are read by name elsewhere, so renaming an alias such as costo or disponibilita
// breaks its reader.
void TCARCNF::crea_query()
{
    // Without ARC the queries are still created, only with no connection, so building the
    // components does not itself depend on an open company archive.
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    const auto q = [this, ditta](const char* nome, const char* sql) {
        return vcl::query(this, QLatin1String(nome), ditta, QString::fromUtf8(sql));
    };
    totale_costo = q("totale_costo", "select sum(costo_globale) costo from cnf where configurazione = :configurazione");
    totale_manodopera = vcl::query(this, QStringLiteral("totale_manodopera"), ditta, sql_totale_manodopera());
    // Availability is stock plus ordered less committed: 10 in stock, 5 ordered and 8 committed
    // leave 7. The figures are those of the single depot tma_codice.
    esistenza_deposito = q("esistenza_deposito",
                           "select esistenza, ordinato, impegnato, esistenza + ordinato - impegnato disponibilita, "
                           "approntato from mag where art_codice = :art_codice and tma_codice = :tma_codice");
    // Only depots whose proprieta is 'si' count, so this total can be lower than the depot figure
    // above when the row's own depot is not one of them.
    esistenza_totale = q("esistenza_totale",
                         "select sum(mag.esistenza) esistenza, sum(mag.ordinato) ordinato, sum(mag.impegnato) "
                         "impegnato, sum(mag.esistenza + mag.ordinato - mag.impegnato) disponibilita, "
                         "round(sum(mag.approntato), 4) approntato from mag inner join tma on tma.codice = "
                         "mag.tma_codice where mag.art_codice = :art_codice and tma.proprieta = 'si'");
    tlv = q("tlv",
            "select sconto_massimo, blocco_sconto_massimo, password_sconto_massimo from tlv where codice = "
            ":codice");
    tva = q("tva", "select decimali_prezzo, decimali_importo from tva where codice = :codice");
    art = q("art",
            "select art.*, concat(art.descrizione1, ' ', art.descrizione2) descrizione from art where codice "
            "= :codice");
    // The three discount queries have the same text but stay separate, one for each discount
    // field, so that checking one code does not replace the record read for another.
    tsm = q("tsm", "select descrizione from tsm where codice = :codice");
    tsm_art = q("tsm_art", "select descrizione from tsm where codice = :codice");
    tsm_costo = q("tsm_costo", "select descrizione from tsm where codice = :codice");
    query_figlio = q("query_figlio", "select 1 from dsb where art_codice_padre = :art_codice limit 1");
    // The left join keeps phases that have no article: their supplier comes back null and
    // riempi_manodopera stores them without a price.
    cla = q("cla",
            "select cla.fas_codice, cla.quantita, fas.art_codice, fas.tum_codice, art.frn_codice from cla "
            "inner join fas on fas.codice = cla.fas_codice left join art on art.codice = fas.art_codice and "
            "fas.art_codice <> '' where cla.art_codice = :art_codice order by cla.sequenza, cla.id");
    cnl = q("cnl", "select * from cnl where configurazione = :configurazione order by sequenza");
    equ = q("equ", "select 1 from equ where art_codice = :art_codice limit 1");
    ultimo = q("ultimo", "select max(sequenza) sequenza from cnf where configurazione = :configurazione");
    art_configurazione = q("art_configurazione", "select descrizione1, descrizione2 from art where codice = :codice");
    // It has no text yet: riempi_componenti and riempi_manodopera each set their own insert before
    // running it, so it must not be run on its own.
    scrittura = q("scrittura", "");
    // The typed text goes to LIKE unchanged, with no wildcard added, so a partial code matches
    // only if the user types the % sign. With several matches the first code in order wins, then
    // the lowest id.
    arcl = q("arcl",
             "select art_codice from arcl where cli_codice = :cli_codice and codice_articolo_cliente like "
             ":codice_articolo_cliente order by codice_articolo_cliente, id limit 1");
}

// Builds the strip at the top with the configured article and its quantity. The fields are
// read-only and FormShow fills them once.
void TCARCNF::crea_parametri()
{
    pannello_parametri = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_parametri"), {0, 0, 600, 36});
    pannello_parametri->set_Align(vcl::alTop);
    pannello_parametri->OnEnter = [this](QObject* s) { pannello_parametriEnter(s); };
    pannello_parametri->OnExit = [this](QObject* s) { pannello_parametriExit(s); };
    const auto testo = [this](const char* nome, QRect r) {
        auto* e = vcl::componente<trzedit_vx>(pannello_parametri, QLatin1String(nome), r);
        e->set_ReadOnly(true);
        return e;
    };
    v_art_codice_configurazione = testo("v_art_codice_configurazione", {8, 8, 150, 21});
    v_art_descrizione1 = testo("v_art_descrizione1", {166, 8, 220, 21});
    v_art_descrizione2 = testo("v_art_descrizione2", {394, 8, 220, 21});
    v_quantita_configurazione = vcl::componente<trznumericedit_vx>(
        pannello_parametri, QStringLiteral("v_quantita_configurazione"), {622, 8, 100, 21});
    v_quantita_configurazione->set_ReadOnly(true);
}

// What the panel shows is the sales row's: while the user is in it nothing
// of the configuration can be edited.
void TCARCNF::pannello_parametriEnter(QObject*)
{
    // v_incremento_prezzoClick looks at parte_attiva to choose how to store the row, so leaving it
    // on the fields here would make it use memorizza.
    parte_attiva = parte::altro;
    pannello_campi->setEnabled(false);
}

void TCARCNF::pannello_parametriExit(QObject*) { pannello_campi->setEnabled(true); }

void TCARCNF::imposta_archivio()
{
    tdettaglio_riga::imposta_archivio();
    // Keyed by the configuration and the row's number, not by a counter.
    inserisci_progressivo = false;
    // The two parameters follow the order of the codice list, configuration first and row number
    // second, as assegna_codice builds it.
    tabella->SQL().set_Text(
        QStringLiteral("select * from cnf where configurazione = :configurazione and sequenza = :sequenza"));
    // The joins are left joins, so a row whose article or discount code is missing from its table
    // still appears, with empty descriptions. The parameters progressivo and riga are not part of
    // the origin and are set in esegui_query_codice.
    testo_query_codice = QStringLiteral(
        "select cnf.configurazione, cnf.sequenza, cnf.art_codice, concat(art.descrizione1, ' ', art.descrizione2) "
        "art_descrizione, cnf.quantita, cnf.prezzo, cnf.importo, cnf.costo_unitario, cnf.costo_globale, "
        "tsm.descrizione tsm_descrizione, tsm_art.descrizione tsm_art_descrizione, if(exists(select 1 from oar where "
        "oar.ovr_progressivo = :progressivo and oar.ovr_riga = :riga and oar.ovr_riga_cnf = cnf.sequenza), 'si', "
        "'no') ordinato from cnf left join art on art.codice = cnf.art_codice left join tsm on tsm.codice = "
        "cnf.tsm_codice left join tsm tsm_art on tsm_art.codice = cnf.tsm_codice_art where cnf.configurazione = "
        ":configurazione");
    ordinamento = QStringLiteral("sequenza");
}

void TCARCNF::FormCreate()
{
    tdettaglio_riga::FormCreate();
    // The description is replaced from a row of the grid: the button takes
    // no focus, so pressing it leaves the grid where it is.
    v_descrizione_documento->setFocusPolicy(Qt::NoFocus);
    v_descrizione_documento->setEnabled(false);
    const vcl::TNotifyEvent entrata = v_griglia->OnEnter, uscita = v_griglia->OnExit;
    // The handlers assigned by the base are kept as copies and called from the new ones; assigning
    // over them without that would drop the base's own reaction to entering and leaving the grid.
    v_griglia->OnEnter = [this, entrata](QObject* s) {
        if (entrata)
            entrata(s);
        v_descrizione_documento->setEnabled(true);
    };
    v_griglia->OnExit = [this, uscita](QObject* s) {
        v_descrizione_documento->setEnabled(false);
        if (uscita)
            uscita(s);
    };
    listini_scaglioni = impostazione_ditta(QStringLiteral("listini_scaglioni"));
    // This is only the starting value: once a different article is entered, v_art_codiceExit
    // replaces it with the decimals of that article's unit.
    cifre_decimali_quantita = quint16(ARC->formati.decimali_quantita);
    v_quantita->set_decimalplaces(ARC->formati.decimali_quantita);
    v_prezzo->set_decimalplaces(ARC->formati.decimali_prezzo_ven);
    v_costo_unitario->set_decimalplaces(ARC->formati.decimali_prezzo_acq);
    v_importo->set_decimalplaces(ARC->formati.decimali_importo);
    v_costo_globale->set_decimalplaces(ARC->formati.decimali_importo);
    // These helpers need ARC and its connections, so they are made here and not in
    // CreateComponents. riempimento_iniziale, prezza_riga and costo_valorizzazione use them
    // without a null test.
    esplosione_distinta = std::make_unique<TESPLOSIONE_DISTINTA>(ARC->arcdit);
    cerca_prezzi = std::make_unique<TCERCA_PREZZO>(ARC->arc, ARC->arcdit);
    przinv = std::make_unique<TPRZINV>(*ARC);
}

// The order matters: the origin and the currency decimals must be known before the initial fill,
// the fill must end before the totals are read, and the baseline must be taken before the user can
// edit anything.
void TCARCNF::FormShow()
{
    // The caller may pass the configuration inside codice, as apri_carcnf does with a one-element
    // list, or only set configurazione. Either way both end up holding the same number.
    if (codice.typeId() == QMetaType::QVariantList && !codice.toList().isEmpty())
        configurazione = codice.toList().first().toInt();
    else
        codice = QVariantList{configurazione};
    // The totals read before the base's show need the origin already.
    valori_origine = {configurazione};
    v_art_codice_configurazione->set_Text(art_codice);
    if (art_configurazione->apri({{"codice", art_codice}}) && !art_configurazione->IsEmpty()) {
        v_art_descrizione1->set_Text(art_configurazione->FieldByName(QStringLiteral("descrizione1"))->AsString());
        v_art_descrizione2->set_Text(art_configurazione->FieldByName(QStringLiteral("descrizione2"))->AsString());
    }
    v_quantita_configurazione->set_Value(quantita);
    // The general sales decimals serve when the currency is not found. The value has to be settled
    // before riempimento_iniziale, which passes it to prezzo_cliente for each component.
    cifre_decimali_prezzo = quint16(ARC->formati.decimali_prezzo_ven);
    if (tva->apri({{"codice", tva_codice}}) && !tva->IsEmpty()) {
        cifre_decimali_prezzo = quint16(tva->FieldByName(QStringLiteral("decimali_prezzo"))->AsInteger());
        ARC->decimali_importo_documento = tva->FieldByName(QStringLiteral("decimali_importo"))->AsInteger();
    }
    leggi_listino();
    riempimento_iniziale();
    calcola_totali();
    // Taken after the initial fill, so rows generated on opening belong to the baseline and do not
    // by themselves trigger the question in FormClose. Both sides are rounded so that they compare
    // cleanly.
    importo_iniziale = arrotonda_importo(totale_importo());
    costo_iniziale = arrotonda_importo(totale_costi());
    tdettaglio_riga::FormShow();
    if (v_griglia->isVisible() && v_griglia->isEnabled())
        v_griglia->setFocus(Qt::OtherFocusReason);
}

// Loads the discount limits of the price list tlv_codice. The old values are cleared first, so an
// unknown list leaves a maximum of 0, which sconto_massimo_rispettato takes as no limit.
void TCARCNF::leggi_listino()
{
    sconto_massimo = 0;
    blocco_sconto_massimo.clear();
    password_sconto_massimo.clear();
    tlv->Close();
    tlv->ParamByName(QStringLiteral("codice"))->set_AsString(tlv_codice);
    tlv->Open();
    if (tlv->IsEmpty())
        return;
    sconto_massimo = tlv->FieldByName(QStringLiteral("sconto_massimo"))->AsFloat();
    blocco_sconto_massimo = tlv->FieldByName(QStringLiteral("blocco_sconto_massimo"))->AsString();
    password_sconto_massimo = tlv->FieldByName(QStringLiteral("password_sconto_massimo"))->AsString();
}

// ---------------------------------------------------------------------------
// Pricing

double TCARCNF::costo_valorizzazione(const QString& articolo, double quantita_riga)
{
    // The valuation method is a company setting, and the result depends on the depot, the active
    // year, today's date and the quantity. prezzo starts at 0 and is passed in to receive the unit
    // cost.
    QString metodo = impostazione_ditta(QStringLiteral("costo_produzione"));
    double prezzo = 0;
    przinv->przinv(articolo, tma_codice, metodo, ARC->esercizio.esercizio_attivo, QDate::currentDate(), quantita_riga,
                   prezzo, QStringLiteral("no"), false);
    return prezzo;
}

// An unknown article gives an empty unit. The call moves the shared art query to this article, so
// a caller must not count on an article it read there earlier.
QString TCARCNF::unita_articolo(const QString& articolo) const
{
    if (!art->apri({{"codice", articolo}}) || art->IsEmpty())
        return {};
    return art->FieldByName(QStringLiteral("tum_codice"))->AsString();
}

// ---------------------------------------------------------------------------
// Initial fill

void TCARCNF::riempimento_iniziale()
{
    // Nothing is filled when the configuration already exists or when the article has no
    // components in dsb. In the second case its labour phases are not copied either.
    if (esiste_cnf || !query_figlio->apri({{"art_codice", art_codice}}) || query_figlio->IsEmpty())
        return;
    // While set, esegui_query_codice does nothing, so the grid is not reloaded during the inserts.
    // The guard restores the flag on every way out, exceptions included.
    const QScopedValueRollback in_corso(riempimento_in_corso, true);
    try {
        riempi_componenti();
        // Labour comes second in the same try block: if the components fail, the phases are not
        // written at all, while the component rows already inserted remain.
        riempi_manodopera();
    } catch (const vcl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // What was stored stays; the screen opens on it.
        mostra_messaggio(0, vcl::exception_message(std::current_exception()));
    }
}

// Asks the user to choose only when the component has equivalents, so the initial fill can stop on
// a dialog for one row and run straight through the next. An empty choice keeps the original
// component.
QString TCARCNF::articolo_equivalente(const QString& componente)
{
    if (!equ->apri({{"art_codice", componente}}) || equ->IsEmpty())
        return componente;
    const auto finestra = vcl::create_scoped_form<TVISEQU>(this);
    finestra->codice = componente;
    finestra->ShowModal();
    const QString scelto = finestra->codice.toString();
    return scelto.isEmpty() ? componente : scelto;
}

// Explodes the article's bill of materials and inserts one priced and costed row for each
// component. The inserts go directly through scrittura, so before_post and its maximum discount
// check do not run on them.
void TCARCNF::riempi_componenti()
{
    esplosione_distinta->esplosione(art_codice, 1, false);
    TVirtualTable* componenti = esplosione_distinta->tabella.get();
    scrittura->SQL().set_Text(QStringLiteral(
        "insert into cnf (configurazione, sequenza, art_codice, quantita, prezzo, tsm_codice, tsm_codice_art, "
        "prezzo_netto_listino, prezzo_netto, importo, costo_unitario, costo_globale, stampa_documento) values "
        "(:configurazione, :sequenza, :art_codice, :quantita, :prezzo, :tsm_codice, :tsm_codice_art, "
        ":prezzo_netto_listino, :prezzo_netto, :importo, :costo_unitario, :costo_globale, 'si')"));
    int sequenza = 0;
    for (componenti->First(); !componenti->Eof(); componenti->Next()) {
        // Rows are numbered in steps of incremento_righe. With a step of 10, row 6553 gets 65530
        // and the next would get 65540, which stops the fill before that row is written.
        sequenza += incremento_righe;
        if (sequenza > carcnf_sequenza_massima)
            throw vcl::Exception(QStringLiteral("numero di riga della configurazione oltre 65535"));
        // The replacement is chosen before anything else, because the price, unit and cost below
        // must all refer to the article actually stored.
        const QString articolo = articolo_equivalente(
            componenti->FieldByName(QStringLiteral("art_codice"))->AsString());
        const double q = componenti->FieldByName(QStringLiteral("quantita"))->AsFloat();
        const prezzo_trovato p = prezzo_cliente(*cerca_prezzi, articolo, q, cifre_decimali_prezzo);
        const double listino = netto_listino(*ARC, p.prezzo, p.tsm_codice, p.tsm_codice_art);
        const double importo_componente = importo_riga(*ARC, unita_articolo(articolo), q, p.prezzo, p.tsm_codice,
                                                       p.tsm_codice_art, 0);
        // The stored unit cost carries no cost discount, so the overall cost is worked out with an
        // empty discount code. A later edit of tsm_codice_costo recomputes it.
        const double costo = costo_valorizzazione(articolo, q);
        scrittura->esegui({{"configurazione", configurazione},
                           {"sequenza", sequenza},
                           {"art_codice", articolo},
                           {"quantita", q},
                           {"prezzo", p.prezzo},
                           {"tsm_codice", p.tsm_codice},
                           {"tsm_codice_art", p.tsm_codice_art},
                           {"prezzo_netto_listino", listino},
                           {"prezzo_netto", prezzo_netto(p.prezzo, listino)},
                           {"importo", importo_componente},
                           {"costo_unitario", costo},
                           {"costo_globale", carcnf_costo_globale(costo, q, QString())}});
    }
}

// Copies the article's work phases to cnl, numbering them on their own from the first step. These
// rows count in the totals through totale_manodopera and are edited in the screen opened by
// v_manodoperaClick.
void TCARCNF::riempi_manodopera()
{
    if (!cla->apri({{"art_codice", art_codice}}))
        return;
    scrittura->SQL().set_Text(QStringLiteral(
        "insert into cnl (configurazione, sequenza, fas_codice, frn_codice, quantita, prezzo, tsm_codice, "
        "tsm_codice_art, prezzo_netto, importo) values (:configurazione, :sequenza, :fas_codice, :frn_codice, "
        ":quantita, :prezzo, :tsm_codice, :tsm_codice_art, :prezzo_netto, :importo)"));
    int sequenza = 0;
    for (cla->First(); !cla->Eof(); cla->Next()) {
        sequenza += incremento_righe;
        if (sequenza > carcnf_sequenza_massima)
            throw vcl::Exception(QStringLiteral("numero di riga della manodopera oltre 65535"));
        const QString articolo = cla->FieldByName(QStringLiteral("art_codice"))->AsString();
        const double q = cla->FieldByName(QStringLiteral("quantita"))->AsFloat();
        prezzo_trovato p;
        QString fornitore;
        double netto = 0, importo_fase = 0;
        // A phase without an article has nothing to price: it is still inserted with its quantity,
        // but with an empty supplier and a net price and amount of 0.
        if (!articolo.isEmpty()) {
            fornitore = cla->FieldByName(QStringLiteral("frn_codice"))->AsString();
            p = prezzo_cliente(*cerca_prezzi, articolo, q, cifre_decimali_prezzo);
            const double listino = netto_listino(*ARC, p.prezzo, p.tsm_codice, p.tsm_codice_art);
            netto = prezzo_netto(p.prezzo, listino);
            // The phase's own unit: a unit in minutes values 1.30 as 1 h 30'.
            importo_fase = importo_riga(*ARC, cla->FieldByName(QStringLiteral("tum_codice"))->AsString(), q, p.prezzo,
                                        p.tsm_codice, p.tsm_codice_art, 0);
        }
        scrittura->esegui({{"configurazione", configurazione},
                           {"sequenza", sequenza},
                           {"fas_codice", cla->FieldByName(QStringLiteral("fas_codice"))->AsString()},
                           {"frn_codice", fornitore},
                           {"quantita", q},
                           {"prezzo", p.prezzo},
                           {"tsm_codice", p.tsm_codice},
                           {"tsm_codice_art", p.tsm_codice_art},
                           {"prezzo_netto", netto},
                           {"importo", importo_fase}});
    }
}

// ---------------------------------------------------------------------------
// Totals and stock

void TCARCNF::calcola_totali()
{
    // It comes first because importo_materiale, read from query below, is the expression given in
    // somme_totali.
    aggiorna_totali();
    // Closing before reopening forces a fresh read: the parameter is the same each time, but the
    // rows behind it have changed.
    for (TMyQuery_vx* q : {totale_costo, totale_manodopera}) {
        q->Close();
        q->ParamByName(QStringLiteral("configurazione"))->set_AsInteger(configurazione);
        q->Open();
    }
    const double costo_manodopera = totale_manodopera->numero("costo");
    const double costo_materiale = totale_costo->numero("costo");
    const double importo_manodopera = totale_manodopera->numero("importo");
    const double importo_materiale = query->numero("importo_materiale");
    const double profitto = mostra_totali(costo_manodopera, costo_materiale, importo_manodopera, importo_materiale);
    // Read only after mostra_totali has run, so that the cost used for the margin is the one just
    // shown.
    const double costo = v_totale_costo->Value();
    v_profitto->set_Value(profitto);
    // The margin is measured on cost, not on the sale: a profit of 30 on a cost of 120 gives 25.
    // With no cost it is shown as 0 to avoid dividing by zero.
    v_margine->set_Value(costo == 0 ? 0 : arrotonda(2, profitto / costo * 100));
    colora_profitto(v_profitto, profitto);
    colora_profitto(v_margine, profitto);
}

double TCARCNF::totale_importo() const { return v_totale_importo->Value(); }

double TCARCNF::totale_costi() const { return v_totale_costo->Value(); }

// Shows the stock of one article, first in the row's depot and then over the depots counted by
// esistenza_totale. Called on leaving the article field and after a post.
void TCARCNF::leggi_esistenze(const QString& articolo)
{
    esistenza_deposito->apri({{"art_codice", articolo}, {"tma_codice", tma_codice}});
    esistenza_totale->apri({{"art_codice", articolo}});
    const auto mostra = [](TMyQuery_vx* q, trznumericedit_vx* esistenza, trznumericedit_vx* impegnato,
                           trznumericedit_vx* ordinato, trznumericedit_vx* disponibilita,
                           trznumericedit_vx* approntato) {
        esistenza->set_Value(q->numero("esistenza"));
        impegnato->set_Value(q->numero("impegnato"));
        ordinato->set_Value(q->numero("ordinato"));
        disponibilita->set_Value(q->numero("disponibilita"));
        approntato->set_Value(q->numero("approntato"));
        // Approntato is left out of the colouring and keeps the yellow set at creation; ordinato
        // is coloured apart because its signs read the other way.
        for (trznumericedit_vx* e : {esistenza, impegnato, disponibilita})
            e->set_Color(carcnf_colore_esistenza(e->Value()));
        ordinato->set_Color(carcnf_colore_ordinato(ordinato->Value()));
    };
    mostra(esistenza_deposito, v_esistenza, v_impegnato, v_ordinato, v_disponibilita, v_approntato);
    mostra(esistenza_totale, v_esistenza_totale, v_impegnato_totale, v_ordinato_totale, v_disponibilita_totale,
           v_approntato_totale);
}

// ---------------------------------------------------------------------------
// Record base

void TCARCNF::esegui_query_codice()
{
    // The rows are still being inserted at this point, and FormShow runs the base's show after the
    // fill has ended.
    if (riempimento_in_corso)
        return;
    query_codice->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    query_codice->ParamByName(QStringLiteral("riga"))->set_AsInteger(riga);
    tdettaglio_riga::esegui_query_codice();
}

void TCARCNF::assegna_codice()
{
    // The call names TGESGRD directly, so any assegna_codice of tdettaglio_riga is bypassed and
    // the two-part key is built here.
    TGESGRD::assegna_codice();
    if (inserimento_griglia || !query_codice->Active() || query_codice->IsEmpty()) {
        ultimo->apri({{"configurazione", configurazione}});
        // A new row takes the highest number plus one, not the next step of the initial fill:
        // after rows 10, 20 and 30 it becomes 31, leaving existing numbers untouched.
        codice = QVariantList{configurazione, int(ultimo->numero("sequenza")) + 1};
        return;
    }
    codice = QVariantList{configurazione, query_codice->FieldByName(QStringLiteral("sequenza"))->AsInteger()};
}

// The empty body means no check is made on the key at this point; assegna_codice builds it from
// the configuration and a computed number.
void TCARCNF::controllo_codice() {}

void TCARCNF::pannello_campienter(QObject* sender)
{
    tdettaglio_riga::pannello_campienter(sender);
    // Reading the list again here brings back the limits of tlv_codice, so those taken over in
    // listini_vendita last only until the fields panel is entered again.
    leggi_listino();
    stato_importo();
}

void TCARCNF::controllo_campi()
{
    tdettaglio_riga::controllo_campi();
    tabella_controllo(false, art, v_art_codice, true, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, tsm, v_tsm_codice, true, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, tsm_art, v_tsm_codice_art, true, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, tsm_costo, v_tsm_codice_costo, true, tab_control, tab_pagina1, tabella);
}

// Looks up the same four codes as controllo_campi, but with the flag after the edit set to false.
void TCARCNF::visualizza_descrizioni()
{
    tdettaglio_riga::visualizza_descrizioni();
    // The edits are created after the base's components, so a call arriving in between finds them
    // still null.
    if (!v_art_codice)
        return;
    tabella_controllo(true, art, v_art_codice, false, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, tsm, v_tsm_codice, false, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, tsm_art, v_tsm_codice_art, false, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, tsm_costo, v_tsm_codice_costo, false, tab_control, tab_pagina1, tabella);
}

// The base's checks run first, then the discount limit. Aborting here stops the post, with the
// focus sent back to the article field so the user can correct the row.
void TCARCNF::before_post()
{
    tdettaglio_riga::before_post();
    if (!sconto_massimo_rispettato()) {
        fuoco_campo_rifiutato(v_art_codice);
        vcl::Abort();
    }
}

// Returns whether the row may be stored. Exceeding the limit always shows a message, but it
// refuses the row only when the list has blocco_sconto_massimo set to 'si' and the right password
// is not given.
bool TCARCNF::sconto_massimo_rispettato()
{
    const double listino = tabella->numero("prezzo_netto_listino");
    // A row without an article, without a list price or under a list with no maximum has nothing
    // to be measured against, so it passes.
    if (tabella->testo("art_codice").isEmpty() || listino == 0 || sconto_massimo == 0)
        return true;
    const double importo_listino = arrotonda_importo(listino * tabella->numero("quantita"));
    // With a list net of 10, a quantity of 5 and a maximum discount of 20, the list amount is 50
    // and the minimum 40: an amount of 40 passes and 39.99 does not.
    const double minimo = arrotonda_importo((100 - sconto_massimo) * importo_listino / 100);
    if (arrotonda_importo(tabella->numero("importo")) >= minimo)
        return true;
    mostra_messaggio(200, QStringLiteral("è stato applicato uno sconto superiore al massimo consentito"));
    if (blocco_sconto_massimo != QLatin1String("si"))
        return true;
    // With the block on and no password defined, nobody can authorise the row, so it is refused
    // without asking.
    if (password_sconto_massimo.isEmpty())
        return false;
    const auto dialogo = vcl::create_scoped_form<TIMPALF>(this);
    dialogo->v_form_caption = QStringLiteral("Password per accettazione vendita");
    dialogo->v_descrizione_caption = QStringLiteral("password");
    dialogo->v_width_campo = 8;
    dialogo->tipo_campo = QStringLiteral("alfa");
    dialogo->campo_password = true;
    dialogo->valore_passato = QString();
    dialogo->ShowModal();
    // Pressing Escape counts as a refusal, and the typed value is then not compared at all.
    return !dialogo->premuto_escape &&
        controlla_password_sconto_massimo(password_sconto_massimo, dialogo->valore_passato.toString());
}

void TCARCNF::after_post()
{
    tdettaglio_riga::after_post();
    calcola_totali();
    // The stock is read for the article as stored, which may differ from the one last shown when
    // the user moved between rows.
    leggi_esistenze(tabella->testo("art_codice"));
}

void TCARCNF::after_delete()
{
    tdettaglio_riga::after_delete();
    calcola_totali();
}

// ---------------------------------------------------------------------------
// Fields

void TCARCNF::prezza_riga()
{
    if (!ARC->dataset_in_modifica(tabella))
        return;
    const QString articolo = tabella->testo("art_codice");
    const double q = v_quantita->Value();
    const prezzo_trovato p = prezzo_cliente(*cerca_prezzi, articolo, q, cifre_decimali_prezzo);
    tabella->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(p.prezzo);
    tabella->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(p.tsm_codice);
    tabella->FieldByName(QStringLiteral("tsm_codice_art"))->set_AsString(p.tsm_codice_art);
    tabella->FieldByName(QStringLiteral("costo_unitario"))->set_AsFloat(costo_valorizzazione(articolo, q));
    ricalcola_netti();
    visualizza_descrizioni();
}

// The net prices are the list's, set when the row is priced: a price typed
// lower afterwards is measured against them by the maximum discount.
void TCARCNF::ricalcola_netti()
{
    const double prezzo = tabella->numero("prezzo");
    const double listino = netto_listino(*ARC, prezzo, tabella->testo("tsm_codice"), tabella->testo("tsm_codice_art"));
    tabella->FieldByName(QStringLiteral("prezzo_netto_listino"))->set_AsFloat(listino);
    tabella->FieldByName(QStringLiteral("prezzo_netto"))->set_AsFloat(prezzo_netto(prezzo, listino));
}

// Recomputes the amount from price, quantity, unit and both discounts. The amount already in the
// row is passed along too, whereas the initial fill passes 0.
void TCARCNF::ricalcola_importo()
{
    if (!ARC->dataset_in_modifica(tabella))
        return;
    const double prezzo = tabella->numero("prezzo");
    const QString sconto = tabella->testo("tsm_codice"), sconto_art = tabella->testo("tsm_codice_art");
    tabella->FieldByName(QStringLiteral("importo"))
        ->set_AsFloat(importo_riga(*ARC, unita_articolo(tabella->testo("art_codice")), tabella->numero("quantita"),
                                   prezzo, sconto, sconto_art, tabella->numero("importo")));
}

void TCARCNF::ricalcola_costo_globale()
{
    if (!ARC->dataset_in_modifica(tabella))
        return;
    const double q = tabella->numero("quantita"), costo = tabella->numero("costo_unitario");
    // With no quantity or unit cost the stored overall cost is left alone, because the field is
    // then open for typing when the unit cost is 0. Writing the computed 0 would erase that entry.
    if (q != 0 && costo != 0)
        tabella->FieldByName(QStringLiteral("costo_globale"))
            ->set_AsFloat(carcnf_costo_globale(costo, q, tabella->testo("tsm_codice_costo")));
    v_costo_globale->set_ReadOnly(costo != 0);
}

void TCARCNF::stato_importo()
{
    // The amount can be typed only when there is an article but no price, and only if the user's
    // setting is not 'visualizza'. With a price, it has to follow from price and quantity.
    const bool libero = tabella->Active() && tabella->numero("prezzo") == 0 &&
        !tabella->testo("art_codice").isEmpty() &&
        impostazione_utente(QStringLiteral("importi_vendite")) != QLatin1String("visualizza");
    v_importo->set_ReadOnly(!libero);
    if (tabella->Active())
        v_costo_globale->set_ReadOnly(tabella->numero("costo_unitario") != 0);
}

void TCARCNF::v_art_codiceEnter(QObject*) { variato_articolo = v_art_codice->Text(); }

void TCARCNF::v_art_codiceExit(QObject*)
{
    if (!controllo)
        return;
    tabella_controllo(false, art, v_art_codice, true, tab_control, tab_pagina1, tabella);
    leggi_esistenze(v_art_codice->Text());
    // The stock is shown on every exit, but repricing happens only when the code has changed;
    // otherwise passing through the field would overwrite a price typed by hand.
    if (v_art_codice->Text() == variato_articolo || !ARC->dataset_in_modifica(tabella))
        return;
    prezza_riga();
    cifre_decimali_quantita = ARC->decimali_unita_misura(v_art_codice->Text(), QString());
    v_quantita->set_decimalplaces(cifre_decimali_quantita);
    // Must follow prezza_riga, which has just replaced the price, the discounts and the unit cost
    // that both recalculations read.
    ricalcola_importo();
    ricalcola_costo_globale();
    stato_importo();
}

// Rounded to four decimals here and again on exit, so that tiny floating-point differences do not
// pass for a new quantity.
void TCARCNF::v_quantitaEnter(QObject*) { variato_quantita = arrotonda(4, v_quantita->Value()); }

void TCARCNF::v_quantitaExit(QObject*)
{
    if (!controllo || !ARC->dataset_in_modifica(tabella))
        return;
    TField* campo = tabella->FieldByName(QStringLiteral("quantita"));
    // The quantity is cut to the decimals of the article's unit: with two decimals, 1.239 becomes
    // 1.24. The field is written only if this changes it.
    const double nuova = arrotonda(cifre_decimali_quantita, campo->AsFloat());
    if (nuova != campo->AsFloat())
        campo->set_AsFloat(nuova);
    if (arrotonda(4, nuova) == variato_quantita)
        return;
    if (nuova == 0 && tabella->numero("prezzo") != 0)
        tabella->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(0);
    // With quantity-scaled price lists the price depends on the quantity, so a changed quantity
    // needs a new lookup, which also replaces a price typed by hand. Otherwise the current price
    // is kept.
    if (listini_scaglioni == QLatin1String("si"))
        prezza_riga();
    ricalcola_importo();
    ricalcola_costo_globale();
    stato_importo();
}

void TCARCNF::v_prezzoEnter(QObject*)
{
    // Saved before the lookup below, on purpose for the comparison on exit: if a price of 0 is
    // replaced by 12.50, v_prezzoExit sees a difference from 0 and recomputes the amount.
    variato_prezzo = arrotonda(quint16(ARC->formati.decimali_prezzo_ven), v_prezzo->Value());
    if (controllo && ARC->dataset_in_modifica(tabella) && tabella->numero("quantita") != 0 &&
        tabella->numero("prezzo") == 0) {
        prezza_riga();
        ricalcola_importo();
    }
}

// Keeps three rules on the row: the price has the currency's decimals, a row without quantity has
// no price, and a row without price has no sales discounts. The list net set by ricalcola_netti is
// deliberately left as it was.
void TCARCNF::v_prezzoExit(QObject*)
{
    if (!controllo || !ARC->dataset_in_modifica(tabella))
        return;
    TField* campo = tabella->FieldByName(QStringLiteral("prezzo"));
    campo->set_AsFloat(arrotonda(cifre_decimali_prezzo, campo->AsFloat()));
    if (tabella->numero("quantita") == 0 && campo->AsFloat() != 0)
        campo->set_AsFloat(0);
    if (campo->AsFloat() == 0) {
        tabella->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(QString());
        tabella->FieldByName(QStringLiteral("tsm_codice_art"))->set_AsString(QString());
        ricalcola_importo();
    }
    stato_importo();
    if (campo->AsFloat() != variato_prezzo)
        ricalcola_importo();
}

void TCARCNF::v_scontoExit(QObject* sender)
{
    if (!controllo || !ARC->dataset_in_modifica(tabella))
        return;
    // Discounts mean nothing without a price, so both codes are emptied before the check,
    // whichever of the two fields was left.
    if (tabella->numero("prezzo") == 0) {
        tabella->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(QString());
        tabella->FieldByName(QStringLiteral("tsm_codice_art"))->set_AsString(QString());
    }
    // The cast holds because this handler is attached only to v_tsm_codice and v_tsm_codice_art,
    // both trzdbedit_vx. Attaching it to another kind of control would break it.
    tabella_controllo(true, sender == v_tsm_codice ? tsm : tsm_art, static_cast<trzdbedit_vx*>(sender), true,
                      tab_control, tab_pagina1, tabella);
    ricalcola_importo();
}

void TCARCNF::v_costo_unitarioEnter(QObject*) { variato_costo = v_costo_unitario->Value(); }

void TCARCNF::v_costo_unitarioExit(QObject*)
{
    if (!ARC->dataset_in_modifica(tabella))
        return;
    const double costo = tabella->numero("costo_unitario");
    if (costo != variato_costo) {
        // Without a unit cost its discount has nothing to apply to. ricalcola_costo_globale then
        // leaves the overall cost as it is and opens the field for typing.
        if (costo == 0)
            tabella->FieldByName(QStringLiteral("tsm_codice_costo"))->set_AsString(QString());
        ricalcola_costo_globale();
    }
    v_costo_globale->set_ReadOnly(costo != 0);
}

void TCARCNF::v_tsm_codice_costoExit(QObject*)
{
    if (!controllo || !ARC->dataset_in_modifica(tabella))
        return;
    tabella_controllo(true, tsm_costo, v_tsm_codice_costo, true, tab_control, tab_pagina1, tabella);
    ricalcola_costo_globale();
}

// ---------------------------------------------------------------------------
// Buttons

void TCARCNF::v_forzatura_prezzoClick(QObject*)
{
    mostra_messaggio(200,
                     v_forzatura_prezzo->Down() ? QStringLiteral("il totale verrà assegnato al prezzo del documento")
                                                : QStringLiteral("il totale non verrà assegnato al prezzo del "
                                                                 "documento"));
}

// Sets the sale price of the current row as its cost plus a percentage typed by the user, then
// stores the row. Escape or a percentage of 0 leaves everything unchanged.
void TCARCNF::v_incremento_prezzoClick(QObject*)
{
    const auto dialogo = vcl::create_scoped_form<TIMPALF>(this);
    dialogo->v_form_caption = QStringLiteral("Assegnazione prezzo vendita");
    dialogo->v_descrizione_caption = QStringLiteral("percentuale");
    dialogo->v_width_campo = 6;
    dialogo->tipo_campo = QStringLiteral("numero");
    dialogo->decimali = 2;
    dialogo->formattare = true;
    dialogo->valore_passato = 0.0;
    dialogo->ShowModal();
    const double percentuale = dialogo->premuto_escape ? 0 : dialogo->valore_passato.toDouble();
    if (percentuale == 0 || !tabella->Active() || tabella->IsEmpty())
        return;
    if (!ARC->dataset_in_modifica(tabella))
        tabella->Edit();
    const double costo = tabella->numero("costo_unitario");
    // The discounts are emptied before the amount is recomputed; otherwise they would be taken off
    // the price and the requested increase on cost would not be reached.
    tabella->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(QString());
    tabella->FieldByName(QStringLiteral("tsm_codice_art"))->set_AsString(QString());
    if (costo != 0) {
        // A unit cost of 80 and a percentage of 25 give a price of 80 × 1.25 = 100, rounded to the
        // decimals of the document's currency.
        tabella->FieldByName(QStringLiteral("prezzo"))
            ->set_AsFloat(arrotonda(ARC->decimali_prezzo_valuta(tva_codice), costo * (1 + percentuale / 100)));
        ricalcola_importo();
    } else {
        tabella->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(0);
        ricalcola_importo();
        // Without a unit cost the increase goes on the overall cost: 200 with 25 gives an amount
        // of 250 and no price. It is written after ricalcola_importo, which would otherwise
        // overwrite it.
        tabella->FieldByName(QStringLiteral("importo"))
            ->set_AsFloat(arrotonda_importo(tabella->numero("costo_globale") * (1 + percentuale / 100)));
    }
    // From the fields with their checks; from the grid stored at once, the
    // maximum discount checked all the same.
    if (parte_attiva == parte::campi)
        memorizza();
    else
        scrivi_record();
}

void TCARCNF::v_manodoperaClick(QObject*)
{
    const contesto_configurazione& contesto = *this;
    // Only the contesto_configurazione part of this form is copied into the labour screen, so both
    // work on the same configuration and context. The reference stays valid because it points to
    // this form.
    apri_dettaglio_riga<TCARCNL>(QVariantList{configurazione, 0},
                                 [&contesto](TCARCNL& f) { static_cast<contesto_configurazione&>(f) = contesto; });
    // The labour rows may have changed in that screen, and they count in the cost, the profit and
    // the amount compared on closing.
    calcola_totali();
}

void TCARCNF::v_descrizione_documentoClick(QObject*)
{
    if (!query_codice->Active() || query_codice->IsEmpty()) {
        mostra_messaggio(200, QStringLiteral("configurazione non presente"));
        return;
    }
    if (mostra_messaggio(300,
                         QStringLiteral("conferma la sostituzione della descrizione\r\ndel documento con "
                                        "quella della riga della configurazione")) != 1)
        return;
    // The document's dataset belongs to the caller and may not have been given, in which case the
    // button has no effect after the confirmation.
    if (!tabella_descrizione || !tabella_descrizione->Active())
        return;
    // The document row must be found before it is changed; if Locate fails, the cursor may not be
    // on the right row and nothing is written.
    if (!tabella_descrizione->Locate(QStringLiteral("progressivo;riga"), QVariantList{progressivo, riga}))
        return;
    if (!art_configurazione->apri({{"codice", query_codice->FieldByName(QStringLiteral("art_codice"))->AsString()}}) ||
        art_configurazione->IsEmpty())
        return;
    if (!ARC->dataset_in_modifica(tabella_descrizione))
        tabella_descrizione->Edit();
    // The two fields are set but not posted here, so the change stays pending in the caller's
    // dataset.
    for (const char* campo : {"descrizione1", "descrizione2"})
        tabella_descrizione->FieldByName(QLatin1String(campo))
            ->set_AsString(art_configurazione->FieldByName(QLatin1String(campo))->AsString());
}

// ---------------------------------------------------------------------------
// Keys

void TCARCNF::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Only Shift, Ctrl and Alt are kept, so other modifiers such as the keypad flag do not spoil
    // the match. The comparison is exact: Ctrl+Shift+F9 does not count as Ctrl+F9.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QWidget* fuoco = controllo_attivo();
    const auto tasto = [&](Qt::Key k, Qt::KeyboardModifiers mod, std::initializer_list<const QWidget*> campi) {
        return key == k && m == mod && std::find(campi.begin(), campi.end(), fuoco) != campi.end();
    };
    // The key is zeroed before the action runs, so it is already marked as used while a modal
    // window is open, and the base's handler is not reached for it.
    const auto eseguito = [&key](const auto& azione) {
        key = 0;
        azione();
    };
    // The same keys do different things depending on the focused field: Ctrl+F9 opens the last
    // prices on the article, and the purchase lists on the price or the unit cost. A new shortcut
    // must be checked against these pairs.
    if (tasto(Qt::Key_F9, Qt::NoModifier, {v_art_codice}))
        return eseguito([this] { articolo_cliente(); });
    if (tasto(Qt::Key_F8, Qt::ControlModifier, {v_art_codice}))
        return eseguito([this] { articoli_equivalenti(); });
    if (tasto(Qt::Key_F9, Qt::ControlModifier, {v_art_codice}) ||
        tasto(Qt::Key_F8, Qt::ControlModifier, {v_prezzo, v_costo_unitario}))
        return eseguito([this] { ultimi_prezzi(QStringLiteral("articoli"), false); });
    if (tasto(Qt::Key_F11, Qt::ControlModifier, {v_art_codice}))
        return eseguito([this] { ultimi_prezzi(QStringLiteral("vendite"), false); });
    if (tasto(Qt::Key_F11, Qt::ControlModifier, {v_prezzo}))
        return eseguito([this] { ultimi_prezzi(QStringLiteral("vendite"), true); });
    if (tasto(Qt::Key_F9, Qt::ControlModifier, {v_prezzo}))
        return eseguito([this] { listini_acquisto(false); });
    if (tasto(Qt::Key_F9, Qt::ControlModifier, {v_costo_unitario}))
        return eseguito([this] { listini_acquisto(true); });
    if (tasto(Qt::Key_F10, Qt::ControlModifier, {v_prezzo}))
        return eseguito([this] { listini_vendita(); });
    // The cast is sound because the list holds only the three discount edits, and the test has
    // just shown that one of them has the focus.
    if (tasto(Qt::Key_F5, Qt::ControlModifier, {v_tsm_codice, v_tsm_codice_art, v_tsm_codice_costo}))
        return eseguito([this, fuoco] { sconti_percentuali(static_cast<trzdbedit_vx*>(fuoco)); });
    if (tasto(Qt::Key_F4, Qt::NoModifier, {v_note}))
        return eseguito([this] { note_articolo(); });
    tdettaglio_riga::FormKeyDown(key, shift);
}

void TCARCNF::doppio_click_campo(QObject* sender)
{
    if (sender != v_note) {
        tdettaglio_riga::doppio_click_campo(sender);
        return;
    }
    QString note = tabella->testo("note");
    modifica_testo_note(note, QStringLiteral("note"), tabella, ARC->dataset_in_modifica(tabella), 14);
}

// The customer's own code of an article: the first one like the typed text.
void TCARCNF::articolo_cliente()
{
    if (!ARC->dataset_in_modifica(tabella) ||
        !arcl->apri({{"cli_codice", cli_codice}, {"codice_articolo_cliente", v_art_codice->Text()}}) || arcl->IsEmpty())
        return;
    // The focus stays in the field, so the new article is priced when the user leaves it:
    // v_art_codiceExit then finds a text different from the one saved on entry.
    tabella->FieldByName(QStringLiteral("art_codice"))
        ->set_AsString(arcl->FieldByName(QStringLiteral("art_codice"))->AsString());
}

void TCARCNF::articoli_equivalenti()
{
    const auto finestra = vcl::create_scoped_form<TANAEQU>(this);
    finestra->art_codice = v_art_codice->Text();
    finestra->tma_codice = tma_codice;
    finestra->ShowModal();
    if (finestra->art_codice_assegnato.isEmpty() || !ARC->dataset_in_modifica(tabella))
        return;
    tabella->FieldByName(QStringLiteral("art_codice"))->set_AsString(finestra->art_codice_assegnato);
    // Moving the focus on makes the article field run its exit handler, which checks the new code
    // and prices the row.
    focusNextChild();
}

// Opens the price history for the article, limited to the customer for 'vendite'. With
// modificabile false it is only consulted, and nothing returns to the row.
void TCARCNF::ultimi_prezzi(const QString& tipo, bool modificabile)
{
    const auto finestra = vcl::create_scoped_form<TULTPRZ>(this);
    finestra->tipo_modulo = tipo;
    finestra->art_codice = v_art_codice->Text();
    if (tipo == QLatin1String("vendite")) {
        finestra->programma_chiamante = QStringLiteral("CARCNF");
        finestra->cfg_codice = cli_codice;
    }
    finestra->modificabile = modificabile;
    finestra->ShowModal();
    if (!modificabile || !finestra->modificato || !ARC->dataset_in_modifica(tabella))
        return;
    tabella->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(finestra->prezzo);
    tabella->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(finestra->tsm_codice);
    tabella->FieldByName(QStringLiteral("tsm_codice_art"))->set_AsString(finestra->tsm_codice_art);
    // ricalcola_netti is not called here: the price comes from past sales, not from a list, so the
    // maximum discount is still measured against the list net already in the row.
    ricalcola_importo();
    visualizza_descrizioni();
}

void TCARCNF::listini_acquisto(bool modificabile)
{
    const auto finestra = vcl::create_scoped_form<TVISLSA>(this);
    finestra->art_codice = v_art_codice->Text();
    finestra->data_validita = QDate::currentDate();
    finestra->modificabile = modificabile;
    finestra->ShowModal();
    if (!modificabile || !finestra->modificato || !ARC->dataset_in_modifica(tabella))
        return;
    // The supplier's discount is folded into the unit cost instead of being kept as a code: a list
    // price of 50 with 80 percent remaining gives 40. Only the lookup opened from the unit cost
    // field may write it.
    tabella->FieldByName(QStringLiteral("costo_unitario"))
        ->set_AsFloat(arrotonda(quint16(ARC->formati.decimali_prezzo_acq),
                                finestra->prezzo * ARC->percentuale_totale_sconto(finestra->tsm_codice_art) / 100));
    ricalcola_costo_globale();
}

void TCARCNF::listini_vendita()
{
    const auto finestra = vcl::create_scoped_form<TVISLSV>(this);
    finestra->art_codice = v_art_codice->Text();
    finestra->data_validita = data_documento;
    finestra->aggiorna = false;
    finestra->modificabile = true;
    finestra->sconto_imponibile_lordo = QStringLiteral("no");
    finestra->tipo_documento = QStringLiteral("vendite");
    finestra->listino_con_iva = listino_con_iva;
    finestra->cifre_decimali_prezzo = cifre_decimali_prezzo;
    finestra->ShowModal();
    if (!finestra->modificato || !ARC->dataset_in_modifica(tabella))
        return;
    tabella->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(finestra->prezzo);
    tabella->FieldByName(QStringLiteral("tsm_codice_art"))->set_AsString(finestra->tsm_codice_art);
    // Here the price does come from a list, so the list net must be renewed; with the old one the
    // maximum discount would be measured against another list.
    ricalcola_netti();
    ricalcola_importo();
    visualizza_descrizioni();
    // The list the price came from sets the maximum discount.
    sconto_massimo = finestra->sconto_massimo;
    blocco_sconto_massimo = finestra->blocco_sconto_massimo;
    password_sconto_massimo = finestra->password_sconto_massimo;
}

void TCARCNF::sconti_percentuali(trzdbedit_vx* campo)
{
    ARC->apri_sconti_percentuali(campo);
    focusNextChild();
}

// The article's own notes after the row's, or as the row's.
void TCARCNF::note_articolo()
{
    if (!ARC->dataset_in_modifica(tabella) || !art->apri({{"codice", tabella->testo("art_codice")}}) || art->IsEmpty())
        return;
    const QString dell_articolo = art->FieldByName(QStringLiteral("note"))->AsString();
    const QString attuali = tabella->testo("note");
    // Pressing the key twice appends the article's notes twice, since the text already present is
    // not compared.
    tabella->FieldByName(QStringLiteral("note"))
        ->set_AsString(attuali.isEmpty() ? dell_articolo : attuali + QStringLiteral("\r\n") + dell_articolo);
}

// ---------------------------------------------------------------------------
// Closing

void TCARCNF::FormClose(vcl::CloseAction& action)
{
    tdettaglio_riga::FormClose(action);
    // The totals are read again after the base has closed its part, so that the comparison sees
    // the rows as finally stored.
    calcola_totali();
    const bool cambiati = arrotonda_importo(totale_importo()) != importo_iniziale ||
        arrotonda_importo(totale_costi()) != costo_iniziale;
    // The question is asked only if the totals differ and the button is not already down. A
    // configuration opened at 100 and left at 120 asks; if the user declines, the document price
    // is not forced.
    if (cambiati && !v_forzatura_prezzo->Down() &&
        mostra_messaggio(300,
                         QStringLiteral("i totali della configurazione sono stati modificati\r\nconferma per "
                                        "aggiornare la riga del documento")) == 1)
        v_forzatura_prezzo->set_Down(true);
    forzatura_prezzo = v_forzatura_prezzo->Down();
    // The amount is returned even when it is not to be forced, so a caller must look at
    // forzatura_prezzo before using it.
    importo = totale_importo();
    art->Close();
}

esito_configurazione apri_carcnf(const riga_configurazione& r)
{
    esito_configurazione esito;
    // The first function copies the document row's data into the form before it works, and the
    // second takes the result out of it. The values it reads are those set in FormClose.
    apri_dettaglio_riga<TCARCNF>(
        QVariantList{r.configurazione}, [&r](TCARCNF& f) { static_cast<riga_configurazione&>(f) = r; },
        [&esito](TCARCNF& f) {
            esito.importo = f.importo;
            esito.forzatura_prezzo = f.forzatura_prezzo;
        });
    return esito;
}

// Makes the form available by its class name in the registry, alongside the direct opening through
// apri_carcnf.
void inizializza_QVCARCNF() { vcl::register_form<TCARCNF>(QStringLiteral("TCARCNF")); }
