/*
 * Edits the labour phases of one configuration, stored as rows of table cnl, and supplies the
 * pricing and totals routines that the configuration form shares with it. Opening fixes the
 * configuration number, which every query on cnl and cnf then uses as its parameter. Each editable
 * row field records its value on entry and compares it on exit: a changed phase or supplier
 * searches price, discounts and cost again, while a changed quantity or price recomputes the
 * amount. The side totals come from database sums over labour and materials, so they are reread
 * after each post or delete.
 */
#include "QVCARCNL.h"

#include "ClassRegistry.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "ZZCALFAS.h"
#include "ZZCERCA_PREZZO.h"
#include "collegamento_archivio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

// ---------------------------------------------------------------------------
// What the configuration and its labour share

contesto_configurazione::prezzo_trovato contesto_configurazione::prezzo_cliente(TCERCA_PREZZO& cerca,
                                                                                const QString& articolo,
                                                                                double quantita,
                                                                                quint16 decimali_prezzo) const
{
    // The search hands back the price and the two discount codes through p, so p keeps its initial
    // values wherever the search writes nothing. Customer, address, currency change and document
    // date come from the sales row's context; only article, quantity and decimals vary by call.
    prezzo_trovato p;
    cerca.cerca_prezzo(QStringLiteral("C"), cli_codice, ind_codice, tipo_prezzo, articolo, tma_codice, quantita,
                       p.prezzo, p.tsm_codice, p.tsm_codice_art, data_documento, tva_codice, cambio, decimali_prezzo,
                       tlv_codice, 1, QString(), tdo_codice, 0, 0, true);
    return p;
}

// Applies two discounts in cascade. The division by 10000 means each percentage is what remains of
// 100, not what is taken off: a price of 200 with 90 and 95 gives 200 * 90 * 95 / 10000 = 171. A
// code without discount must therefore yield 100, since 0 would wipe out the price. The result is
// rounded to the sales price decimals.
double contesto_configurazione::netto_listino(const TARC& modulo, double prezzo, const QString& tsm_codice,
                                              const QString& tsm_codice_art)
{
    return arrotonda(quint16(modulo.formati.decimali_prezzo_ven),
                     prezzo * modulo.percentuale_totale_sconto(tsm_codice) *
                         modulo.percentuale_totale_sconto(tsm_codice_art) / 10000);
}

// Only the exact text "si" keeps the price as it is; any other value, empty included, takes the
// discounted figure the caller has already worked out. With price 200 and listino 171, "si"
// returns 200 and "no" returns 171.
double contesto_configurazione::prezzo_netto(double prezzo, double listino) const
{
    return prezzo_netto_sconti == QLatin1String("si") ? prezzo : listino;
}

// Returns the row amount without writing it; the caller stores it. With a zero quantity or price
// nothing is calculated and attuale comes back unchanged, so a row with quantity 3, price 0 and
// amount 50 stays at 50. Of the five results calcola_importi_riga fills in, only importo is used;
// the others are there because the call needs them.
double contesto_configurazione::importo_riga(TARC& modulo, const QString& tum_codice, double quantita, double prezzo,
                                             const QString& tsm_codice, const QString& tsm_codice_art, double attuale)
{
    if (quantita == 0 || prezzo == 0)
        return attuale;
    double importo = 0, valuta = 0, imposta = 0, imposta_valuta = 0, netto = 0;
    modulo.calcola_importi_riga(QStringLiteral("no"), QStringLiteral("no"), tum_codice, quantita, prezzo, 1, 0,
                                QString(), tsm_codice, tsm_codice_art, importo, valuta, imposta, imposta_valuta, netto,
                                false);
    return arrotonda_importo(importo);
}

// The cost of a row is its quantity times the manual unit cost or, when that is 0, the price valid
// today in the supplier's purchase list for the phase's article; lacking that too, 0. Quantity 2
// with manual cost 12 gives 24; with manual cost 0 and list price 15 it gives 30. The descending
// order with limit 1 picks the latest list when validity periods overlap, and keeps the subquery
// to the single value it must return.
QString sql_totale_manodopera()
{
    return QStringLiteral(
        "select sum(cnl.importo) importo, round(sum(cnl.quantita * if(cnl.costo_unitario <> 0, cnl.costo_unitario, "
        "coalesce((select lsa.prezzo from fas inner join frn on frn.codice = cnl.frn_codice inner join lsa on "
        "lsa.art_codice = fas.art_codice and lsa.tla_codice = frn.tla_codice where fas.codice = cnl.fas_codice and "
        "fas.art_codice <> '' and lsa.data_inizio <= curdate() and lsa.data_fine >= curdate() order by "
        "lsa.data_inizio desc limit 1), 0))), 2) costo from cnl where cnl.configurazione = :configurazione");
}

// The table holds the addresses of the member pointers, so the loop both creates the fields and
// assigns them. It returns the first free height, letting the caller go on below: starting at 8,
// six fields of 28 end at 176, where the labour screen puts its margin.
int totali_configurazione::crea_totali(QWidget* pagina, int x, int y)
{
    const struct {
        trznumericedit_vx** campo;
        const char* nome;
        const char* etichetta;
    } totali[] = {{&v_costo_manodopera, "v_costo_manodopera", "costo manodopera"},
                  {&v_costo_materiale, "v_costo_materiale", "costo materiale"},
                  {&v_totale_costo, "v_totale_costo", "totale costo"},
                  {&v_importo_manodopera, "v_importo_manodopera", "importo manodopera"},
                  {&v_importo_materiale, "v_importo_materiale", "importo materiale"},
                  {&v_totale_importo, "v_totale_importo", "totale importo"}};
    for (const auto& t : totali) {
        *t.campo = campo_totale(pagina, QLatin1String(t.nome), QLatin1String(t.etichetta), x, y);
        y += 28;
    }
    return y;
}

// The label's name is the field's with its first two characters replaced, v_margine giving
// l_margine, so nome must start with a two-character prefix. The field is read only because its
// value is set by code.
trznumericedit_vx* totali_configurazione::campo_totale(QWidget* pagina, const QString& nome, const QString& etichetta,
                                                       int x, int y)
{
    vcl::componente<vcl::TRzLabel>(pagina, QStringLiteral("l_") + nome.mid(2), {x, y + 2, 120, 17}, etichetta);
    auto* campo = vcl::componente<trznumericedit_vx>(pagina, nome, {x + 125, y, 100, 21});
    campo->set_ReadOnly(true);
    campo->set_decimalplaces(2);
    return campo;
}

// Shows the four partial sums and their totals and returns the profit. The profit is taken from
// the rounded totals, so it agrees with the figures on screen: costs 30 + 70 and amounts 50 + 90
// show 100 and 140 and return 40. crea_totali must have run first, since the fields are used
// without a check.
double totali_configurazione::mostra_totali(double costo_manodopera, double costo_materiale, double importo_manodopera,
                                            double importo_materiale)
{
    const double costo = arrotonda_importo(costo_manodopera + costo_materiale);
    const double importo = arrotonda_importo(importo_manodopera + importo_materiale);
    v_costo_manodopera->set_Value(costo_manodopera);
    v_costo_materiale->set_Value(costo_materiale);
    v_totale_costo->set_Value(costo);
    v_importo_manodopera->set_Value(importo_manodopera);
    v_importo_materiale->set_Value(importo_materiale);
    v_totale_importo->set_Value(importo);
    return arrotonda_importo(importo - costo);
}

// A profit of exactly zero counts as no profit and turns red.
void totali_configurazione::colora_profitto(trznumericedit_vx* campo, double profitto)
{
    campo->set_Color(profitto > 0 ? QColor(Qt::green) : QColor(Qt::red));
}

// ---------------------------------------------------------------------------
// The labour screen

TCARCNL::TCARCNL(QWidget* owner) : tdettaglio_riga(owner) {}

// Defined here, where ZZCERCA_PREZZO.h and ZZCALFAS.h are included, because deleting the owned
// cerca_prezzi and calfas needs their complete types.
TCARCNL::~TCARCNL() = default;

// The order matters: crea_campi_riga must come before collega_campi_riga, which uses the fields at
// once, and crea_totali before the margin, which is placed at the height it returns.
void TCARCNL::CreateComponents()
{
    tdettaglio_riga::CreateComponents();
    set_Caption(QStringLiteral("manodopera configurazione"));
    tabella_dettaglio_riga = QStringLiteral("cnl");
    // FormShow gives the matching value in valori_origine; the two lists must keep the same length
    // and order.
    campi_origine = {QStringLiteral("configurazione")};
    somme_totali = QStringLiteral("sum(importo) importo_manodopera");
    totali_dopo_scrittura = false;
    colonne_importi = {QStringLiteral("importo")};
    colonne_quantita = {QStringLiteral("quantita")};
    colonne_prezzi = {QStringLiteral("prezzo"), QStringLiteral("costo_unitario")};
    crea_colonne_griglia();
    crea_campi_riga();
    collega_campi_riga();
    const int y = crea_totali(tab_pagina1, 400, 8);
    v_margine = campo_totale(tab_pagina1, QStringLiteral("v_margine"), QStringLiteral("margine"), 400, y);
    crea_query();
}

// The first name of each entry must be a column selected by testo_query_codice in
// imposta_archivio; a new grid column has to be added in both places.
void TCARCNL::crea_colonne_griglia()
{
    const vcl::definizione_colonna colonne[] = {
        {"sequenza", "riga", 50},        {"fas_codice", "fase", 90},      {"fas_descrizione", "descrizione", 200},
        {"frn_codice", "fornitore", 90}, {"quantita", "quantità", 80},    {"prezzo", "prezzo", 90},
        {"importo", "importo", 90},      {"costo_unitario", "costo", 90},
    };
    v_griglia->Columns()->Add(colonne);
}

void TCARCNL::crea_campi_riga()
{
    using vcl::componente;
    using vcl::componente_dati;
    // The text goes through fromUtf8 because labels such as "quantità" hold accented letters,
    // which a Latin-1 reading of UTF-8 bytes would garble. The component names are plain ASCII.
    const auto etichetta = [this](const char* nome, const char* testo, QRect r) {
        componente<vcl::TRzLabel>(tab_pagina1, QLatin1String(nome), r, QString::fromUtf8(testo));
    };
    const auto edit = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo), r);
    };
    const auto numero = [this](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbnumericedit_vx>(tab_pagina1, QLatin1String(nome), tabella_ds, QLatin1String(campo),
                                                    r);
    };
    const struct {
        const char* nome;
        const char* testo;
        int y;
    } etichette[] = {{"l_fas_codice", "fase", 8},     {"l_frn_codice", "fornitore", 36},
                     {"l_quantita", "quantità", 64},  {"l_prezzo", "prezzo", 92},
                     {"l_tsm_codice", "sconto", 120}, {"l_tsm_codice_art", "extra sconto", 148},
                     {"l_importo", "importo", 176},   {"l_costo_unitario", "costo manuale", 204}};
    for (const auto& e : etichette)
        etichetta(e.nome, e.testo, {10, e.y + 2, 100, 17});
    v_fas_codice = edit("v_fas_codice", "fas_codice", {120, 8, 120, 21});
    v_frn_codice = edit("v_frn_codice", "frn_codice", {120, 36, 120, 21});
    v_quantita = numero("v_quantita", "quantita", {120, 64, 100, 21});
    v_prezzo = numero("v_prezzo", "prezzo", {120, 92, 100, 21});
    v_tsm_codice = edit("v_tsm_codice", "tsm_codice", {120, 120, 60, 21});
    v_tsm_codice_art = edit("v_tsm_codice_art", "tsm_codice_art", {120, 148, 60, 21});
    v_importo = numero("v_importo", "importo", {120, 176, 100, 21});
    // The amount is never typed here: ricalcola_importo derives it from quantity, price and
    // discounts.
    v_importo->set_ReadOnly(true);
    v_costo_unitario = numero("v_costo_unitario", "costo_unitario", {120, 204, 100, 21});
    v_costo_unitario->set_Hint(QStringLiteral("costo unitario forzato"));
}

// Entry stores the value and exit compares with it, so merely passing through a field with the
// keyboard changes nothing. Without this, crossing the phase or supplier would run riprezza_riga
// and overwrite a price or manual cost entered by hand.
void TCARCNL::collega_campi_riga()
{
    v_fas_codice->OnEnter = [this](QObject*) { variato_fase = v_fas_codice->Text(); };
    v_fas_codice->OnExit = [this](QObject* s) { v_fas_codiceExit(s); };
    v_frn_codice->OnEnter = [this](QObject*) { variato_fornitore = v_frn_codice->Text(); };
    v_frn_codice->OnExit = [this](QObject* s) { v_frn_codiceExit(s); };
    v_quantita->OnEnter = [this](QObject*) { variato_quantita = v_quantita->Value(); };
    v_quantita->OnExit = [this](QObject* s) { v_quantitaExit(s); };
    v_prezzo->OnEnter = [this](QObject*) { variato_prezzo = v_prezzo->Value(); };
    v_prezzo->OnExit = [this](QObject* s) { v_prezzoExit(s); };
    for (trzdbedit_vx* c : {v_fas_codice, v_frn_codice, v_tsm_codice, v_tsm_codice_art})
        campo_codice(c);
    imposta_lookup(
        v_fas_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("fas"), QStringLiteral("FAS"), QStringLiteral("GESFAS")});
    imposta_lookup(
        v_frn_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("frn"), QStringLiteral("FRN"), QStringLiteral("GESFRN")});
    for (trzdbedit_vx* c : {v_tsm_codice, v_tsm_codice_art})
        imposta_lookup(
            c, {QStringLiteral("arc.arcdit"), QStringLiteral("tsm"), QStringLiteral("TSM"), QStringLiteral("GESTSM")});
}

// A missing ARC only leaves the queries with a null connection at this point, but FormCreate uses
// ARC without a check, so it must exist by then.
void TCARCNL::crea_query()
{
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    const auto q = [this, ditta](const char* nome, const QString& sql) {
        return vcl::query(this, QLatin1String(nome), ditta, sql);
    };
    totale_manodopera = q("totale_manodopera", sql_totale_manodopera());
    // The material cost is summed from the stored costo_globale of each component, whereas the
    // labour cost is worked out when the query runs and can change with the purchase lists.
    totale_materiale = q("totale_materiale",
                         QStringLiteral("select sum(costo_globale) costo, round(sum(importo), 2) importo from cnf "
                                        "where configurazione = :configurazione"));
    fas = q("fas", QStringLiteral("select * from fas where codice = :codice"));
    frn = q("frn",
            QStringLiteral("select concat(descrizione1, ' ', citta) descrizione, obsoleto from frn where codice = "
                           ":codice"));
    tsm = q("tsm", QStringLiteral("select descrizione from tsm where codice = :codice"));
    // The same text as tsm, but a separate query, so the two discount fields can each keep their
    // own row open.
    tsm_art = q("tsm_art", QStringLiteral("select descrizione from tsm where codice = :codice"));
    ultimo = q("ultimo",
               QStringLiteral("select max(sequenza) sequenza from cnl where configurazione = "
                              ":configurazione"));
}

// Two statements serve two purposes: tabella loads the one row being edited, by configuration and
// sequence, while testo_query_codice lists the whole configuration for the grid. Its left joins
// keep a row visible even when its phase or supplier code is empty or no longer exists.
void TCARCNL::imposta_archivio()
{
    tdettaglio_riga::imposta_archivio();
    inserisci_progressivo = false;
    tabella->SQL().set_Text(
        QStringLiteral("select * from cnl where configurazione = :configurazione and sequenza = :sequenza"));
    testo_query_codice = QStringLiteral(
        "select cnl.configurazione, cnl.sequenza, cnl.fas_codice, fas.descrizione fas_descrizione, cnl.frn_codice, "
        "frn.descrizione1 frn_descrizione, cnl.quantita, cnl.prezzo, cnl.importo, cnl.costo_unitario from cnl left "
        "join fas on fas.codice = cnl.fas_codice left join frn on frn.codice = cnl.frn_codice where "
        "cnl.configurazione = :configurazione");
    ordinamento = QStringLiteral("sequenza");
}

// Creates the price search and the cost calculation that riprezza_riga uses without a check, so no
// row may be repriced before this. The unit cost takes the purchase decimals, while the price
// takes the sales ones.
void TCARCNL::FormCreate()
{
    tdettaglio_riga::FormCreate();
    v_quantita->set_decimalplaces(ARC->formati.decimali_quantita);
    v_prezzo->set_decimalplaces(ARC->formati.decimali_prezzo_ven);
    v_costo_unitario->set_decimalplaces(ARC->formati.decimali_prezzo_acq);
    v_importo->set_decimalplaces(ARC->formati.decimali_importo);
    cerca_prezzi = std::make_unique<TCERCA_PREZZO>(ARC->arc, ARC->arcdit);
    calfas = std::make_unique<TCALFAS>(*ARC);
}

// Settles the configuration number before anything reads it. A codice of {57, 20} makes
// configurazione 57; if codice is not a list, or is an empty one, it is built from configurazione
// with sequence 0. calcola_totali and the base FormShow come afterwards because they depend on
// these values.
void TCARCNL::FormShow()
{
    // The array's first element wins over the input field.
    if (codice.typeId() == QMetaType::QVariantList && !codice.toList().isEmpty())
        configurazione = codice.toList().first().toInt();
    else
        codice = QVariantList{configurazione, 0};
    valori_origine = {configurazione};
    calcola_totali();
    tdettaglio_riga::FormShow();
    if (v_griglia->isVisible() && v_griglia->isEnabled())
        v_griglia->setFocus(Qt::OtherFocusReason);
}

void TCARCNL::pannello_campienter(QObject* sender)
{
    tdettaglio_riga::pannello_campienter(sender);
    // The discounts come from the price search only.
    v_tsm_codice->set_ReadOnly(true);
    // Read only affects typing alone: riprezza_riga still fills both codes, as it writes to the
    // dataset and not to the fields.
    v_tsm_codice_art->set_ReadOnly(true);
}

// Sets the key of the row to open, configuration plus sequence. An insertion, or a grid that is
// closed or empty, gets the highest sequence plus one, so after rows 1, 2 and 5 the new one is 6
// and gaps are not reused. Otherwise the key is that of the current grid row. It calls the TGESGRD
// version directly, bypassing any in tdettaglio_riga.
void TCARCNL::assegna_codice()
{
    TGESGRD::assegna_codice();
    if (inserimento_griglia || !query_codice->Active() || query_codice->IsEmpty()) {
        ultimo->apri({{"configurazione", configurazione}});
        codice = QVariantList{configurazione, int(ultimo->numero("sequenza")) + 1};
        return;
    }
    codice = QVariantList{configurazione, query_codice->FieldByName(QStringLiteral("sequenza"))->AsInteger()};
}

// Left empty on purpose to replace the inherited check: the key is built by assegna_codice and has
// no input field on this screen.
void TCARCNL::controllo_codice() {}

// Runs the same four lookups as visualizza_descrizioni, but with the fourth argument true, as the
// exit handlers do for a code that was not found. A new coded field needs its line in both
// methods.
void TCARCNL::controllo_campi()
{
    tdettaglio_riga::controllo_campi();
    tabella_controllo(true, fas, v_fas_codice, true, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, frn, v_frn_codice, true, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, tsm, v_tsm_codice, true, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, tsm_art, v_tsm_codice_art, true, tab_control, tab_pagina1, tabella);
}

void TCARCNL::visualizza_descrizioni()
{
    tdettaglio_riga::visualizza_descrizioni();
    // The call can do nothing useful until crea_campi_riga has run, and the lookups below need the
    // fields to exist.
    if (!v_fas_codice)
        return;
    tabella_controllo(true, fas, v_fas_codice, false, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, frn, v_frn_codice, false, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, tsm, v_tsm_codice, false, tab_control, tab_pagina1, tabella);
    tabella_controllo(true, tsm_art, v_tsm_codice_art, false, tab_control, tab_pagina1, tabella);
}

// The totals are sums read from the database, so a row counts in them only once it is posted;
// changes still being typed do not show.
void TCARCNL::after_post()
{
    calcola_totali();
    tdettaglio_riga::after_post();
}

void TCARCNL::after_delete()
{
    tdettaglio_riga::after_delete();
    calcola_totali();
}

// Closing each query before setting the parameter forces a fresh read on Open. The materials are
// included although this screen edits labour only, so the margin is that of the whole
// configuration. It is an amount, total price less total cost, not a percentage.
void TCARCNL::calcola_totali()
{
    for (TMyQuery_vx* q : {totale_manodopera, totale_materiale}) {
        q->Close();
        q->ParamByName(QStringLiteral("configurazione"))->set_AsInteger(configurazione);
        q->Open();
    }
    const double costo_manodopera = totale_manodopera->numero("costo");
    const double costo_materiale = totale_materiale->numero("costo");
    const double importo_manodopera = totale_manodopera->numero("importo");
    const double importo_materiale = totale_materiale->numero("importo");
    const double margine = mostra_totali(costo_manodopera, costo_materiale, importo_manodopera, importo_materiale);
    v_margine->set_Value(margine);
    colora_profitto(v_margine, margine);
}

// ---------------------------------------------------------------------------
// Fields

bool TCARCNL::leggi_fase(const QString& fas_codice) { return fas->apri({{"codice", fas_codice}}) && !fas->IsEmpty(); }

// Goes from the phase to its article and machine, then to the customer price with its discounts,
// and last to the cost from the supplier. It overwrites price, discounts, net price and unit cost,
// including values typed by hand, so callers run it only when the phase or supplier has really
// changed. Outside editing it does nothing, as the dataset could not be written.
void TCARCNL::riprezza_riga()
{
    if (!ARC->dataset_in_modifica(tabella))
        return;
    // A phase without an article is searched with an empty code all the same.
    const bool fase = leggi_fase(tabella->testo("fas_codice"));
    const QString articolo = fase ? fas->FieldByName(QStringLiteral("art_codice"))->AsString() : QString();
    const QString macchina = fase ? fas->FieldByName(QStringLiteral("mac_codice"))->AsString() : QString();
    const prezzo_trovato p = prezzo_cliente(*cerca_prezzi, articolo, v_quantita->Value(), cifre_decimali_prezzo);
    tabella->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(p.prezzo);
    tabella->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(p.tsm_codice);
    tabella->FieldByName(QStringLiteral("tsm_codice_art"))->set_AsString(p.tsm_codice_art);
    // The discounted price is always worked out, but prezzo_netto decides whether it or the plain
    // price is stored.
    tabella->FieldByName(QStringLiteral("prezzo_netto"))
        ->set_AsFloat(prezzo_netto(p.prezzo, netto_listino(*ARC, p.prezzo, p.tsm_codice, p.tsm_codice_art)));
    // The cost is calculated as of today, while the price search above uses the document's date,
    // so the two can refer to different days.
    tabella->FieldByName(QStringLiteral("costo_unitario"))
        ->set_AsFloat(calfas->calcola_costo(tabella->testo("frn_codice"), articolo, articolo,
                                            tabella->testo("fas_codice"), macchina, QDate::currentDate(), 1, 0, 0));
    // The discount codes were written by code, without the user leaving their fields, so their
    // descriptions have to be refreshed here.
    visualizza_descrizioni();
}

// Reads quantity, price and discounts from the dataset, and passes the current amount along so
// that importo_riga can return it unchanged when quantity or price is zero. The phase is read
// again because the fas query may be on another row; if it is not found, the unit is empty.
void TCARCNL::ricalcola_importo()
{
    if (!ARC->dataset_in_modifica(tabella))
        return;
    const double prezzo = tabella->numero("prezzo");
    const QString sconto = tabella->testo("tsm_codice"), extra = tabella->testo("tsm_codice_art");
    // The phase's own unit: a unit in minutes values 1.30 as 1 h 30'.
    const QString unita = leggi_fase(tabella->testo("fas_codice"))
        ? fas->FieldByName(QStringLiteral("tum_codice"))->AsString()
        : QString();
    tabella->FieldByName(QStringLiteral("importo"))
        ->set_AsFloat(
            importo_riga(*ARC, unita, tabella->numero("quantita"), prezzo, sconto, extra, tabella->numero("importo")));
}

// An unknown code is reported and stops here, so the row keeps its earlier price and cost. An
// empty code is accepted and repriced, with article and machine empty.
void TCARCNL::v_fas_codiceExit(QObject*)
{
    if (!ARC->dataset_in_modifica(tabella) || v_fas_codice->Text() == variato_fase)
        return;
    if (!v_fas_codice->Text().isEmpty() && !leggi_fase(v_fas_codice->Text())) {
        tabella_controllo(true, fas, v_fas_codice, true, tab_control, tab_pagina1, tabella);
        return;
    }
    riprezza_riga();
}

// Follows the same steps as the phase. The supplier enters only the cost calculation, not the
// customer price search, but riprezza_riga renews both, so a price typed by hand is replaced as
// well.
void TCARCNL::v_frn_codiceExit(QObject*)
{
    if (!ARC->dataset_in_modifica(tabella) || v_frn_codice->Text() == variato_fornitore)
        return;
    if (!v_frn_codice->Text().isEmpty() && (!frn->apri({{"codice", v_frn_codice->Text()}}) || frn->IsEmpty())) {
        tabella_controllo(true, frn, v_frn_codice, true, tab_control, tab_pagina1, tabella);
        return;
    }
    riprezza_riga();
}

// A new quantity changes the amount only; the price is not searched again. The editing check is
// left to ricalcola_importo.
void TCARCNL::v_quantitaExit(QObject*)
{
    if (v_quantita->Value() != variato_quantita)
        ricalcola_importo();
}

// A price typed by hand stays as entered, and the row's discount codes still apply to it in the
// amount.
void TCARCNL::v_prezzoExit(QObject*)
{
    if (v_prezzo->Value() != variato_prezzo)
        ricalcola_importo();
}

// Registers the form under its class name; this must run before the form is requested by that
// name.
void inizializza_QVCARCNL() { vcl::register_form<TCARCNL>(QStringLiteral("TCARCNL")); }
