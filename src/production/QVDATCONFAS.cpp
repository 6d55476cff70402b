/*
 * Shows, compares and stores a day-by-day plan of production phases. The plan lives in the active
 * user's rows of datconfas: one grid lists them in detail, a second sums them by day and phase
 * against the daily capacity. From there the user can set the stored plan (opcdatfas) beside the
 * new one, or write the new one over it, which also resets the phase dates and the orders'
 * delivery dates. query_sor is shared by the detail grid, the comparison, the viewer and the
 * write, each reopening it with its own conditions or order. Three free functions hold the date
 * and time arithmetic.
 */
#include "QVDATCONFAS.h"

#include <QScopeGuard>

#include "AlignControls.h"
#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVVISESEGUI.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TMyTable.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "transazione.h"
#include "trzdbgrid_vx.h"

// These texts are the items FormShow puts in v_tipo_elaborazione, where it preselects by position.
// With an order, index 0 is the selected order and 1 is all orders; with no order, 0 is all orders
// and 1 is the previous situation. Reordering a list there changes what is preselected.
const QString TDATCONFAS::elabora_tutti = QStringLiteral("elabora tutti gli ordini di produzione");
const QString TDATCONFAS::elabora_selezionato = QStringLiteral("elabora solo ordine selezionato");
const QString TDATCONFAS::situazione_precedente = QStringLiteral("situazione elaborazione precedente");

namespace {

// The detail grid's columns, in order: the sort of a title click names the
// field of its position.
constexpr vcl::definizione_colonna colonne_dettaglio[] = {
    {"progressivo", "progressivo", 70},
    {"sequenza_fase", "sequenza-fase", 110},
    {"sequenza", "sequenza", 60},
    {"fas_codice", "fase", 80},
    {"fas_descrizione", "descrizione", 180},
    {"data", "data fase", 80},
    {"quantita", "tempo", 70},
    {"quantita_precedente", "tempo prec.", 70},
    {"iniziata", "iniziata", 50},
    {"top_codice", "codice", 60},
    {"top_descrizione", "descrizione", 150},
    {"numero_documento", "numero", 70},
    {"serie_documento", "serie", 50},
    {"data_documento", "data ordine", 80},
    {"art_codice", "articolo", 110},
    {"art_descrizione", "descrizione", 220},
};

// What follows the sort field for the columns that have a second key.
QString coda_ordinamento(int colonna)
{
    // The number is the 1-based position in colonne_dettaglio, the same count `ordinamento` uses,
    // so moving a column in that table means renumbering these cases. For example, 5 is
    // fas_descrizione and gives "order by fas_descrizione,d.fas_codice,d.progressivo". Columns
    // without a case sort on their own field alone.
    switch (colonna) {
    case 1: return QStringLiteral(",d.sequenza,d.fas_codice,d.data");
    case 2: return QStringLiteral(",d.fas_codice,d.data");
    case 3: return QStringLiteral(",d.data");
    case 5: return QStringLiteral(",d.fas_codice,d.progressivo");
    default: return QString();
    }
}

// In the detail grid yellow marks the order the form was opened for, lime a started phase and
// fuchsia a time that differs from the stored plan. On the titles lime is the sort column and aqua
// the others; in the summary aqua is Saturday and lime Sunday.
const QColor colore_giallo(0xFF, 0xFF, 0x00);
const QColor colore_lime(0x00, 0xFF, 0x00);
const QColor colore_acqua(0x00, 0xFF, 0xFF);
const QColor colore_fucsia(0xFF, 0x00, 0xFF);

QString data_italiana(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The value of a row's field as its grid column holds it.
QVariant valore_cella(vcl::TRzDBGrid* griglia, int row, const char* campo)
{
    // Reads by grid row rather than from the query's current record, because cells are painted for
    // rows the cursor is not on. A field with no column gives an invalid QVariant, which a numeric
    // conversion turns into 0.
    vcl::TDBGridColumns* colonne = griglia->Columns();
    for (int i = 0; i < colonne->Count(); ++i)
        if (colonne->Items(i)->FieldName() == QLatin1String(campo))
            return griglia->CellValue(row, colonne->Items(i));
    return {};
}

} // namespace

// ---------------------------------------------------------------------------
// The rules of the plan

QDate giorno_lavorativo_fase(const QDate& x, const QDate& oggi, bool ignora_sabato, bool ignora_domenica)
{
    // A missing date becomes today and stays today, while a given date equal to today moves to
    // tomorrow. The two cases differ on purpose of the test below: it looks at `x`, not at `d`.
    QDate d = x.isValid() ? x : oggi;
    if (x.isValid() && x == oggi)
        d = d.addDays(1);
    // Saturday must be tested before Sunday, so that a skipped Saturday can go on to Monday. With
    // both flags, a phase dated today on a Friday goes to Saturday, then Sunday, then Monday. With
    // ignora_sabato alone it stops on Sunday, and with ignora_domenica alone it stays on Saturday.
    if (ignora_sabato && d.dayOfWeek() == Qt::Saturday)
        d = d.addDays(1);
    if (ignora_domenica && d.dayOfWeek() == Qt::Sunday)
        d = d.addDays(1);
    return d;
}

// Returns whole seconds or whole minutes, as `secondi` asks. Worked example: set-up 10, work 50,
// closing 0, in minutes, for an order of 100 with 25 already made: 60 * 0.75 = 45 minutes, or 2700
// when seconds are wanted.
qint64 tempo_fase(const tempo_fase_dati& f, bool secondi)
{
    // Set-up and closing times are added before the share is applied, so they shrink together with
    // the working time as the order is fulfilled.
    const double t = f.attrezzaggio + f.quantita + f.fine_attrezzaggio;
    double quota = 1;
    if (f.tipo_operazione != QLatin1String("globale")) {
        // The share still to make; none of an empty or over-made order.
        if (f.quantita_ordine <= 0)
            return 0;
        // A "globale" operation never gets here and keeps its full time whatever has been made.
        // For the others the floor at 0 covers an order made beyond its quantity: 120 made of 100
        // would give -0.2 and so a negative time.
        quota = std::max(0.0, (f.quantita_ordine - f.quantita_evasa) / f.quantita_ordine);
    }
    // Conversion happens only when the phase's unit is not the wanted one, and whatever differs
    // from it is taken as the other unit: minutes when seconds are wanted, seconds when minutes
    // are wanted.
    double valore = t * quota;
    if (secondi && f.specifica_tum != QLatin1String("secondi"))
        valore *= 60;
    else if (!secondi && f.specifica_tum != QLatin1String("minuti"))
        valore /= 60;
    // Rounding comes last, after share and unit, so that only one rounding error enters the
    // result. 90 seconds expressed in minutes are 1.5 and come back as 2.
    return qRound64(valore);
}

// Gives the capacity in the unit used by tempo_fase for the same flag, so the two can be
// subtracted: 8 hours are 28800 seconds or 480 minutes.
double capacita_giornaliera(double ore_giornaliere, bool secondi) { return ore_giornaliere * (secondi ? 3600 : 60); }

// ---------------------------------------------------------------------------
// Components

TDATCONFAS::TDATCONFAS(QWidget* owner) : TELABORA(owner) {}

TDATCONFAS::~TDATCONFAS() = default;

// The order of the helpers matters: the grids are placed on the sheets made by crea_schede and
// bound to the data sources made by crea_query, so both must have run before the grids are
// created.
void TDATCONFAS::CreateComponents()
{
    TELABORA::CreateComponents();
    set_Caption(QStringLiteral("DATCONFAS Assegnazione date lavorazione fasi"));
    crea_parametri();
    crea_comandi();
    crea_schede();
    crea_query();
    crea_griglia_dettaglio();
    crea_griglia_fasi();
    // Before the creation's zoom, which scales it.
    resize(width(), 230);
}

void TDATCONFAS::crea_parametri()
{
    vcl::componente<vcl::TRzLabel>(pannello_parametri, QStringLiteral("lbl_tipo_elaborazione"), {10, 14, 100, 13},
                                   QStringLiteral("tipo elaborazione"));
    v_tipo_elaborazione = vcl::componente<trzcombobox_vx>(pannello_parametri, QStringLiteral("v_tipo_elaborazione"),
                                                          {120, 10, 300, 21});
    // A drop-down list takes no typed text, so the choice can only be one of the items set by
    // FormShow.
    v_tipo_elaborazione->set_Style(vcl::csDropDownList);
}

void TDATCONFAS::crea_comandi()
{
    pannello_comandi = vcl::componente<vcl::TRzPanel>(pannello_esposizione, QStringLiteral("pannello_comandi"));
    pannello_comandi->resize(pannello_comandi->width(), 36);
    pannello_comandi->set_Align(vcl::alBottom);
    pannello_comandi->set_BorderOuter(vcl::fsNone);
    v_precedente = vcl::componente<vcl::TRzBitBtn>(pannello_comandi, QStringLiteral("v_precedente"), {8, 6, 220, 25},
                                                   QStringLiteral("confronto con situazione precedente"));
    v_aggiorna = vcl::componente<vcl::TRzBitBtn>(pannello_comandi, QStringLiteral("v_aggiorna"), {236, 6, 120, 25},
                                                 QStringLiteral("aggiorna fasi"));
    v_aggiorna->set_Hint(QStringLiteral("aggiorna ciclo di lavorazione"));
    v_griglia_devexpress = vcl::componente<vcl::TRzBitBtn>(pannello_comandi, QStringLiteral("v_griglia_devexpress"),
                                                           {364, 6, 140, 25}, QStringLiteral("griglia DevExpress"));
    v_griglia_devexpress->set_Hint(QStringLiteral("visualizza dati in griglia DevExpress"));
    v_precedente->OnClick = [this](QObject* s) { v_precedenteClick(s); };
    v_aggiorna->OnClick = [this](QObject* s) { v_aggiornaClick(s); };
    v_griglia_devexpress->OnClick = [this](QObject* s) { v_griglia_devexpressClick(s); };
}

void TDATCONFAS::crea_schede()
{
    tab_griglie = vcl::componente<vcl::TRzPageControl>(pannello_esposizione, QStringLiteral("tab_griglie"));
    tab_griglie->set_Align(vcl::alClient);
    tab_griglia_01 = new vcl::TRzTabSheet(tab_griglie);
    tab_griglia_01->setObjectName(QStringLiteral("tab_griglia_01"));
    tab_griglia_01->set_Caption(QStringLiteral("dettaglio fasi"));
    tab_griglia_02 = new vcl::TRzTabSheet(tab_griglie);
    tab_griglia_02->setObjectName(QStringLiteral("tab_griglia_02"));
    tab_griglia_02->set_Caption(QStringLiteral("riepilogo fasi"));
    tab_griglie->OnChange = [this](QObject* s) { tab_griglieChange(s); };
}

void TDATCONFAS::crea_query()
{
    // ARC is tested here so that the components can be built without it, leaving the queries with
    // no connection. Opening the detail, comparing and writing use ARC directly and need it to be
    // set.
    TMyConnection* arcdit = ARC ? ARC->arcdit : nullptr;
    query_sor = vcl::query(this, QStringLiteral("query_sor"), arcdit);
    query_sor_ds = create_ds(query_sor, QStringLiteral("query_sor_ds"));
    // The days come from the calendar table between the two limits, joined by union with the
    // user's planned dates, so a planned day absent from the calendar still shows and a day with
    // no work shows with empty phase columns. Times are summed per day, phase and capacity: with
    // 28800 available and rows of 10000 and 15000, 25000 is taken and 3800 is left. The result
    // goes negative when a day is overbooked.
    query_sor_fasi = vcl::query(
        this, QStringLiteral("query_sor_fasi"), arcdit,
        QStringLiteral(
            "select g.giorno data,\n"
            "case dayofweek(g.giorno) when 1 then 'domenica' when 2 then 'lunedì' when 3 then 'martedì'\n"
            " when 4 then 'mercoledì' when 5 then 'giovedì' when 6 then 'venerdì' else 'sabato' end giorno,\n"
            "d.fas_codice, fas.descrizione fas_descrizione, d.quantita_lavoro,\n"
            "sum(d.quantita) quantita, d.quantita_lavoro - sum(d.quantita) disponibilita\n"
            "from (select giorno from gio where giorno between :dal and :al\n"
            " union select data from arc_ordinamento.datconfas where utn_codice = :utn_codice) g\n"
            "left join arc_ordinamento.datconfas d on d.data = g.giorno and d.utn_codice = :utn_codice\n"
            "left join fas on fas.codice = d.fas_codice\n"
            "group by 1, 2, 3, 4, 5\n"
            "order by 1, 2, 3, 4, 5"));
    query_sor_fasi_ds = create_ds(query_sor_fasi, QStringLiteral("query_sor_fasi_ds"));
    // An aggregate without grouping returns one row even when the user has no plan; both dates are
    // then null, and the summary that receives them as limits comes out empty.
    query_date = vcl::query(this, QStringLiteral("query_date"), ARC ? ARC->arcsor : nullptr,
                            QStringLiteral("select min(data) dal, max(data) al from datconfas\n"
                                           "where utn_codice = :utn_codice"));
    opcdatfas_confronto = vcl::query(this, QStringLiteral("opcdatfas_confronto"), arcdit);
}

void TDATCONFAS::crea_griglia_dettaglio()
{
    v_griglia = vcl::componente<trzdbgrid_vx>(tab_griglia_01, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_DataSource(query_sor_ds);
    // The columns must follow the order of colonne_dettaglio, since a title click turns the
    // column's index into the sort position.
    v_griglia->Columns()->Add(colonne_dettaglio);
    v_griglia->OnTitleClick = [this](vcl::TColumn* c) { v_grigliaTitleClick(c); };
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
    v_griglia->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { v_grigliaKeyDown(s, k, m); };
    v_griglia->OnCellColors = [this](QObject*, int row, int, vcl::TColumn* c, vcl::TGridDrawState,
                                     vcl::TCellColors& colori) { v_grigliaCellColors(row, c, colori); };
}

void TDATCONFAS::crea_griglia_fasi()
{
    v_griglia_fasi = vcl::componente<trzdbgrid_vx>(tab_griglia_02, QStringLiteral("v_griglia_fasi"));
    vcl::set_align(v_griglia_fasi, vcl::alClient);
    v_griglia_fasi->set_DataSource(query_sor_fasi_ds);
    // The titles go through fromUtf8 because one of them has an accented letter; the field names
    // are plain ASCII and must match the aliases of query_sor_fasi.
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"data", "data", 80}, std::tuple{"giorno", "giorno", 80}, std::tuple{"fas_codice", "fase", 80},
          std::tuple{"fas_descrizione", "descrizione", 200}, std::tuple{"quantita_lavoro", "tempo giornaliero", 100},
          std::tuple{"quantita", "tempo occupato", 100}, std::tuple{"disponibilita", "disponibilità", 100}})
        v_griglia_fasi->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
    v_griglia_fasi->OnCellColors = [this](QObject*, int row, int, vcl::TColumn* c, vcl::TGridDrawState,
                                          vcl::TCellColors& colori) { v_griglia_fasiCellColors(row, c, colori); };
}

void TDATCONFAS::imposta_schermata()
{
    TELABORA::imposta_schermata();
    tab_pagina2_abilitata = true;
    // Read before the factor is set below, which depends on it. Any setting other than "secondi"
    // means minutes.
    secondi = impostazione_ditta(QStringLiteral("um_datconfas")) == QLatin1String("secondi");
    opcdatfas_confronto->SQL().set_Text(
        QStringLiteral("select opc.fas_codice, o.data, o.secondi, opc.progressivo, opc.sequenza, o.id_opc,\n"
                       "fas.ore_giornaliere * :fattore quantita_lavoro\n"
                       "from opcdatfas o\n"
                       "inner join opc on opc.id = o.id_opc\n"
                       "inner join fas on fas.codice = opc.fas_codice\n"
                       "where o.id_opc = :id_opc\n"
                       "order by o.data, o.id"));
    // Set once here and kept: v_precedenteClick rebinds only id_opc each time it reopens this
    // query. The capacity comes out in the chosen unit, for example 8 hours * 3600 = 28800.
    opcdatfas_confronto->ParamByName(QStringLiteral("fattore"))->set_AsInteger(secondi ? 3600 : 60);
}

// ---------------------------------------------------------------------------
// Show (B)

void TDATCONFAS::FormShow()
{
    TELABORA::FormShow();
    // The detail starts sorted by its first column, progressivo. Zero would not be a position, as
    // the count starts from 1.
    ordinamento = 1;
    tab_griglia_02->set_TabVisible(false);
    // Without an order there is nothing to select, so "only the selected order" is not offered and
    // the previous situation takes its place in the list.
    if (progressivo == 0) {
        v_tipo_elaborazione->set_Items({elabora_tutti, situazione_precedente});
        v_tipo_elaborazione->set_ItemIndex(0);
        return;
    }
    v_tipo_elaborazione->set_Items({elabora_selezionato, elabora_tutti});
    const auto q = db::query(ARC->arcdit,
                             QStringLiteral("select opt.priorita,\n"
                                            "exists(select o.id from opcdatfas o inner join opc on opc.id = o.id_opc\n"
                                            " where opc.progressivo = opt.progressivo) pianificato\n"
                                            "from opt where opt.progressivo = :progressivo"));
    // A missing order leaves trovato false and so counts as not free, which also keeps the field
    // reads below from running on an empty result.
    const bool trovato = q->apri({{"progressivo", progressivo}});
    // The order may be planned alone only if it exists, has no priority and none of its phases has
    // rows in the stored plan. The priority is read as text and converted, so an empty or
    // non-numeric one counts as 0. A priority of 3, or a single stored row, is enough to lock the
    // choice on all orders.
    const bool libero = trovato && q->FieldByName(QStringLiteral("priorita"))->AsString().toInt() == 0 &&
        q->FieldByName(QStringLiteral("pianificato"))->AsInteger() == 0;
    if (libero) {
        v_tipo_elaborazione->set_ItemIndex(0);
        ARC->abilita_campo(v_tipo_elaborazione, false);
    } else {
        // An order with a priority, or already planned, goes with all the others.
        v_tipo_elaborazione->set_ItemIndex(1);
        ARC->disabilita_campo(v_tipo_elaborazione);
    }
}

void TDATCONFAS::pannello_parametriEnter(QObject* sender)
{
    TELABORA::pannello_parametriEnter(sender);
    // Going back to the parameters hides the summary sheet again, as FormShow does at the start.
    tab_griglia_02->set_TabVisible(false);
}

void TDATCONFAS::abilita_bottone(QWidget* bottone, bool abilita)
{
    if (abilita)
        ARC->abilita_campo(bottone, false);
    else
        ARC->disabilita_campo(bottone);
}

// ---------------------------------------------------------------------------
// Display (F)

QString TDATCONFAS::testo_dettaglio() const
{
    // The text ends right after the where clause, so callers can append either further "and"
    // conditions or an "order by". Inner joins drop a row whose phase, order or article no longer
    // exists, while an order without a matching top_codice stays. Whether a phase is started is
    // read from opc at each opening, not from the plan rows.
    return QStringLiteral(
        "select d.progressivo, concat(d.sequenza, ' - ', d.fas_codice) sequenza_fase,\n"
        "d.sequenza, d.fas_codice, fas.descrizione fas_descrizione,\n"
        "d.data, d.quantita, d.quantita_precedente,\n"
        "case when opc.situazione = 'iniziata' then 'si' else 'no' end iniziata,\n"
        "d.quantita_lavoro, opt.art_codice, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione,\n"
        "opt.top_codice, top.descrizione top_descrizione, opt.numero_documento, opt.serie_documento, "
        "opt.data_documento, id_opc\n"
        "from arc_ordinamento.datconfas d\n"
        "inner join fas on fas.codice = d.fas_codice\n"
        "inner join opc on opc.id = d.id_opc\n"
        "inner join opt on opt.progressivo = d.progressivo\n"
        "left join top on top.codice = opt.top_codice\n"
        "inner join art on art.codice = opt.art_codice\n"
        "where d.utn_codice = :utn_codice\n");
}

void TDATCONFAS::apri_dettaglio(const QString& coda)
{
    // The text is replaced before any parameter is set, because the parameters belong to the text.
    // The tail is joined into the SQL as it stands, so it must be built from field names and fixed
    // strings, with values passed as parameters.
    query_sor->Close();
    query_sor->SQL().set_Text(testo_dettaglio() + coda);
    query_sor->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    // Only the tail made by scrivi_piano_aggiornato for a single order names :progressivo; for the
    // others FindParam gives null and nothing is bound.
    if (TParam* p = query_sor->FindParam(QStringLiteral("progressivo")))
        p->set_AsInteger(progressivo);
    query_sor->Open();
}

void TDATCONFAS::visualizza_dettaglio_fasi()
{
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    // The loop index is 0-based and `ordinamento` 1-based, hence the + 1. The colours are redone
    // on every column so that the previous sort column loses its lime.
    for (int i = 0; i < colonne->Count(); ++i)
        colonne->Items(i)->Title()->set_Color(i + 1 == ordinamento ? colore_lime : colore_acqua);
    // Keeps the index used below inside the columns, whatever value `ordinamento` holds: 0 would
    // become 1, and 20 with sixteen columns would become 16.
    const int colonna = std::clamp<int>(ordinamento, 1, colonne->Count());
    apri_dettaglio(QStringLiteral("order by ") + colonne->Items(colonna - 1)->FieldName() + coda_ordinamento(colonna));
}

void TDATCONFAS::tab_griglieChange(QObject*)
{
    // The viewer button works on query_sor, the detail, so it is enabled on the detail sheet and
    // disabled on the summary.
    if (tab_griglie->ActivePage() != tab_griglia_02) {
        abilita_bottone(v_griglia_devexpress, true);
        return;
    }
    // Both queries are closed and reopened at each visit, because the comparison can add plan
    // rows, even on dates outside the earlier range. query_date must be open first, as it supplies
    // the two limits of the summary.
    query_date->Close();
    query_date->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    query_date->Open();
    query_sor_fasi->Close();
    query_sor_fasi->ParamByName(QStringLiteral("dal"))
        ->set_Value(query_date->FieldByName(QStringLiteral("dal"))->Value());
    query_sor_fasi->ParamByName(QStringLiteral("al"))
        ->set_Value(query_date->FieldByName(QStringLiteral("al"))->Value());
    query_sor_fasi->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    query_sor_fasi->Open();
    abilita_bottone(v_griglia_devexpress, false);
}

void TDATCONFAS::v_grigliaTitleClick(vcl::TColumn* column)
{
    if (!column)
        return;
    // Index() counts from 0 and the stored position from 1: a click on the sixth column, data, has
    // index 5 and stores 6.
    ordinamento = quint16(column->Index() + 1);
    visualizza_dettaglio_fasi();
}

void TDATCONFAS::v_grigliaCellColors(int row, vcl::TColumn* column, vcl::TCellColors& colors)
{
    if (!column || !query_sor->Active())
        return;
    const QString campo = column->FieldName();
    QColor sfondo;
    if (campo == QLatin1String("progressivo")) {
        // With no order selected progressivo is 0 and no row is highlighted.
        if (progressivo != 0 && v_griglia->CellValue(row, column).toInt() == progressivo)
            sfondo = colore_giallo;
    } else if (campo == QLatin1String("iniziata")) {
        if (v_griglia->CellValue(row, column).toString() == QLatin1String("si"))
            sfondo = colore_lime;
    } else if (campo == QLatin1String("quantita_precedente")) {
        const double precedente = v_griglia->CellValue(row, column).toDouble();
        // A previous time of 0 means there is nothing to compare and leaves the cell plain. 3600
        // before and 1800 now turns fuchsia, as does a row added by the comparison, whose current
        // time is 0; equal times stay plain.
        if (precedente != 0 && precedente != valore_cella(v_griglia, row, "quantita").toDouble())
            sfondo = colore_fucsia;
    }
    // A default QColor is invalid, so when no rule applied the grid keeps its own colours. The
    // text is forced to black to stay readable on the bright backgrounds.
    if (sfondo.isValid()) {
        colors.background = sfondo;
        colors.foreground = Qt::black;
    }
}

void TDATCONFAS::v_griglia_fasiCellColors(int row, vcl::TColumn* column, vcl::TCellColors& colors)
{
    if (!column || column->FieldName() != QLatin1String("giorno"))
        return;
    // The names compared here are those produced by the case expression of query_sor_fasi; a
    // change of spelling there would silently end the colouring.
    const QString giorno = v_griglia_fasi->CellValue(row, column).toString();
    if (giorno == QLatin1String("sabato"))
        colors.background = colore_acqua;
    else if (giorno == QLatin1String("domenica"))
        colors.background = colore_lime;
    else
        return;
    colors.foreground = Qt::black;
}

// ---------------------------------------------------------------------------
// The order of a row, the grid viewer

void TDATCONFAS::apri_ordine_selezionato()
{
    // The order is taken from the query's current record, so a double click or Enter on an empty
    // or closed grid has to stop here.
    if (!query_sor->Active() || query_sor->IsEmpty())
        return;
    ARC->esegui_programma(QStringLiteral("GESORDP"), query_sor->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                          true);
}

void TDATCONFAS::v_grigliaDblClick(QObject*) { apri_ordine_selezionato(); }

void TDATCONFAS::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    // Enter together with Shift, Ctrl or Alt is left alone, so that only the plain key opens the
    // order.
    if (vcl::tasto_invio(key) && !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        apri_ordine_selezionato();
}

void TDATCONFAS::v_griglia_devexpressClick(QObject*)
{
    auto viewer = vcl::create_scoped_form<TVISESEGUI>(this);
    viewer->programma_base = programma;
    viewer->cod_programma = programma;
    viewer->descrizione_programma = QStringLiteral("VISESEGUI ") + Caption();
    // The viewer works on this same query object, not on a copy, so it shows the rows with the
    // sort now on screen.
    viewer->query = query_sor;
    viewer->lista_campi.clear();
    viewer->ShowModal();
    // The viewer closes the query it was lent when it closes.
    query_sor = viewer->query;
    // Reopening uses the text and parameters left by the last apri_dettaglio, so the detail grid
    // comes back with the same rows and order. The pointer is tested because it was just taken
    // back from the viewer.
    if (query_sor && !query_sor->Active())
        query_sor->Open();
}

// ---------------------------------------------------------------------------
// Comparison with the stored plan (G)

void TDATCONFAS::v_precedenteClick(QObject*)
{
    // Sets each stored day of the phases in the user's plan beside the new one. A stored day also
    // found in the new plan fills quantita_precedente there; one that is not found becomes an
    // extra row. If a phase was stored on the 3rd and is now planned on the 5th, a row for the 3rd
    // appears with time 0 and its old time as previous.
    sor->Close();
    sor->Open();
    apri_dettaglio(QStringLiteral(" order by id_opc"));
    // The match is on user, order, sequence, phase and date; among several rows the lowest id is
    // taken. Since rows added by an earlier click match too, repeating the comparison updates them
    // instead of adding them again.
    const auto trova = db::query(ARC->arcsor,
                                 QStringLiteral("select id from datconfas\n"
                                                "where utn_codice = :utn_codice and progressivo = "
                                                ":progressivo and sequenza = :sequenza\n"
                                                "and fas_codice = :fas_codice and data = :data\n"
                                                "order by id limit 1"));
    const auto aggiorna = db::query(
        ARC->arcsor, QStringLiteral("update datconfas set quantita_precedente = :quantita_precedente where id = :id"));
    const auto accoda = db::query(
        ARC->arcsor,
        QStringLiteral("insert into datconfas (utn_codice, fas_codice, data, quantita_lavoro, quantita, progressivo,\n"
                       "sequenza, id_opc, quantita_precedente)\n"
                       "values (:utn_codice, :fas_codice, :data, :quantita_lavoro, 0, :progressivo, :sequenza, "
                       ":id_opc, :quantita_precedente)"));
    // The phases are gathered first and handled afterwards, once each: a phase spread over several
    // days has several rows in the detail, and the stored plan is already read whole for each
    // id_opc. Started phases are left out, as they are when the plan is written.
    QList<int> fasi;
    for (query_sor->First(); !query_sor->Eof(); query_sor->Next()) {
        if (query_sor->FieldByName(QStringLiteral("iniziata"))->AsString() == QLatin1String("si"))
            continue;
        const int id_opc = query_sor->FieldByName(QStringLiteral("id_opc"))->AsInteger();
        if (fasi.contains(id_opc))
            continue;
        fasi << id_opc;
    }
    for (const int id_opc : fasi) {
        opcdatfas_confronto->Close();
        opcdatfas_confronto->ParamByName(QStringLiteral("id_opc"))->set_AsInteger(id_opc);
        opcdatfas_confronto->Open();
        for (; !opcdatfas_confronto->Eof(); opcdatfas_confronto->Next()) {
            const auto campo = [&](const char* nome) { return opcdatfas_confronto->FieldByName(QLatin1String(nome)); };
            trova->Close();
            trova->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
            trova->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(campo("progressivo")->AsInteger());
            trova->ParamByName(QStringLiteral("sequenza"))->set_AsString(campo("sequenza")->AsString());
            trova->ParamByName(QStringLiteral("fas_codice"))->set_AsString(campo("fas_codice")->AsString());
            trova->ParamByName(QStringLiteral("data"))->set_AsDate(campo("data")->AsDate());
            trova->Open();
            if (!trova->IsEmpty()) {
                // The stored value is copied without conversion, just as scrivi_piano_aggiornato
                // copies quantita into `secondi`, so the column holds plan units whatever its name
                // says.
                aggiorna->ParamByName(QStringLiteral("quantita_precedente"))->set_AsFloat(campo("secondi")->AsFloat());
                aggiorna->ParamByName(QStringLiteral("id"))
                    ->set_AsInteger(trova->FieldByName(QStringLiteral("id"))->AsInteger());
                aggiorna->ExecSQL();
                continue;
            }
            accoda->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
            accoda->ParamByName(QStringLiteral("fas_codice"))->set_AsString(campo("fas_codice")->AsString());
            accoda->ParamByName(QStringLiteral("data"))->set_AsDate(campo("data")->AsDate());
            // The summary groups by this capacity as well, so it has to equal the one on the
            // phase's other rows of that day; a different value would split the phase into two
            // lines.
            accoda->ParamByName(QStringLiteral("quantita_lavoro"))->set_AsFloat(campo("quantita_lavoro")->AsFloat());
            accoda->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(campo("progressivo")->AsInteger());
            accoda->ParamByName(QStringLiteral("sequenza"))->set_AsString(campo("sequenza")->AsString());
            // The detail joins opc on this id with an inner join, so without it the added row
            // would never be displayed.
            accoda->ParamByName(QStringLiteral("id_opc"))->set_AsInteger(id_opc);
            accoda->ParamByName(QStringLiteral("quantita_precedente"))->set_AsFloat(campo("secondi")->AsFloat());
            accoda->ExecSQL();
        }
    }
    opcdatfas_confronto->Close();
    sor->Close();
    sor->Open();
    // query_sor was left sorted by id_opc for the gathering above; this reopens it with the user's
    // sort and brings in the values just written.
    visualizza_dettaglio_fasi();
}

// ---------------------------------------------------------------------------
// Writing the plan (H)

namespace {

// The plan of one phase stored anew: its rows, then its dates from them.
struct scrittura_piano {
    // The three statements are created once and run for many phases. For each phase the order is
    // delete, inserts, then dates, because the last one computes its dates from the rows just
    // inserted: rows on the 3rd, 4th and 6th give a start on the 3rd, and end and delivery on the
    // 6th.
    std::unique_ptr<TMyQuery_vx> cancella, inserisci, date_fase;

    explicit scrittura_piano(TARC& arc)
        : cancella(db::query(arc.arcdit, QStringLiteral("delete from opcdatfas\nwhere id_opc = :id_opc"))),
          inserisci(db::query(arc.arcdit,
                              QStringLiteral("insert into opcdatfas (id_opc, data, secondi)\n"
                                             "values (:id_opc, :data, :secondi)"))),
          date_fase(
              db::query(arc.arcdit,
                        QStringLiteral("update opc inner join (select min(data) dal, max(data) al from opcdatfas\n"
                                       " where id_opc = :id_opc) p\n"
                                       "set opc.data_ora_inizio = p.dal, opc.data_ora_fine = p.al, "
                                       "opc.data_consegna = p.al\n"
                                       "where opc.id = :id_opc")))
    {
    }
    void esegui(TMyQuery_vx& q, int id_opc)
    {
        // Binds only the phase, which all three statements share; the date and time of an insert
        // must already be set by the caller.
        q.ParamByName(QStringLiteral("id_opc"))->set_AsInteger(id_opc);
        q.ExecSQL();
    }
};

} // namespace

void TDATCONFAS::v_aggiornaClick(QObject*)
{
    // The plan, the phase dates and the delivery dates are written as one unit of work, so the
    // orders' dates are computed from the phase dates just set. The questions to the user are
    // asked inside it too.
    esegui_in_transazione([this] { scrivi_piano_aggiornato(); }, QString());
    Close();
}

void TDATCONFAS::scrivi_piano_aggiornato()
{
    QString coda = QStringLiteral(" and opc.situazione <> 'iniziata'");
    // When the form was opened for one order, only the phases of that order are rewritten, even if
    // others are in the user's plan.
    if (progressivo != 0)
        coda += QStringLiteral("  and d.progressivo = :progressivo");
    // The sort by id_opc is essential: the loop deletes a phase's stored rows whenever the id
    // changes, so if a phase came back later its rows just written would be deleted.
    apri_dettaglio(coda + QStringLiteral("  order by id_opc"));
    scrittura_piano piano(*ARC);
    int fase_corrente = 0;
    for (query_sor->First(); !query_sor->Eof(); query_sor->Next()) {
        if (query_sor->FieldByName(QStringLiteral("iniziata"))->AsString() == QLatin1String("si"))
            continue;
        const int id_opc = query_sor->FieldByName(QStringLiteral("id_opc"))->AsInteger();
        // Change of phase: close the previous one by computing its dates, then clear the new one.
        // Ids 7, 7, 9 give delete 7, two inserts, dates of 7, delete 9, one insert; the dates of 9
        // are left to the call after the loop. 0 stands for no phase yet.
        if (id_opc != fase_corrente) {
            if (fase_corrente != 0)
                piano.esegui(*piano.date_fase, fase_corrente);
            piano.esegui(*piano.cancella, id_opc);
            fase_corrente = id_opc;
        }
        piano.inserisci->ParamByName(QStringLiteral("data"))
            ->set_AsDate(query_sor->FieldByName(QStringLiteral("data"))->AsDate());
        piano.inserisci->ParamByName(QStringLiteral("secondi"))
            ->set_AsFloat(query_sor->FieldByName(QStringLiteral("quantita"))->AsFloat());
        piano.esegui(*piano.inserisci, id_opc);
    }
    // The last phase has no following change of id to close it. With no rows at all fase_corrente
    // is still 0 and nothing is run.
    if (fase_corrente != 0)
        piano.esegui(*piano.date_fase, fase_corrente);

    // Must run after the phases are written, as it reads their new end dates. The computed
    // delivery is the latest end among the phases with the highest sequence that has an end date:
    // if sequence 10 ends on the 5th, 20 on the 3rd and 30 has no date, the result is the 3rd. The
    // orders come from the user's plan rows, leaving out fulfilled ones.
    const auto ordini = db::query(
        ARC->arcdit,
        QStringLiteral("select opt.progressivo, opt.data_consegna, opt.numero_documento, opt.serie_documento,\n"
                       "opt.data_documento, opt.art_codice, concat(trim(art.descrizione1), ' ', art.descrizione2) "
                       "art_descrizione,\n"
                       "(select max(c.data_ora_fine) from opc c where c.progressivo = opt.progressivo\n"
                       " and c.sequenza = (select max(u.sequenza) from opc u where u.progressivo = opt.progressivo\n"
                       "  and u.data_ora_fine is not null)) data_consegna_calcolata\n"
                       "from opt\n"
                       "left join art on art.codice = opt.art_codice\n"
                       "where opt.situazione <> 'evaso'\n"
                       "and exists(select d.id from arc_ordinamento.datconfas d where d.utn_codice = :utn_codice\n"
                       " and d.progressivo = opt.progressivo)\n"
                       "order by opt.progressivo"));
    const auto consegna = db::query(
        ARC->arcdit, QStringLiteral("update opt set data_consegna = :data_consegna where progressivo = :progressivo"));
    ordini->apri({{"utn_codice", ARC->sessione.utente_attivo}});
    for (; !ordini->Eof(); ordini->Next()) {
        const auto campo = [&](const char* nome) { return ordini->FieldByName(QLatin1String(nome)); };
        // With no phase end date there is nothing to compute, and the order keeps the delivery
        // date it has.
        if (campo("data_consegna_calcolata")->IsNull())
            continue;
        const QDate calcolata = campo("data_consegna_calcolata")->AsDate();
        // An order without a delivery date gives an invalid QDate, which skips the question and
        // takes the computed date directly.
        const QDate prevista = campo("data_consegna")->IsNull() ? QDate() : campo("data_consegna")->AsDate();
        // Only a delay is put to the user. With delivery planned on the 10th, a computed 12th asks
        // first, while the 10th or the 8th is written at once, so an order can also be brought
        // forward without a question.
        if (prevista.isValid() && calcolata > prevista) {
            const QString testo = QStringLiteral("la data di fine lavorazione [") + data_italiana(calcolata) +
                QStringLiteral("]  è superiore alla data di consegna prevista per l'ordine [") +
                data_italiana(prevista) + QStringLiteral("]") + QStringLiteral("\r\n") + QStringLiteral("\r\n") +
                QStringLiteral("ordine: ") + campo("numero_documento")->AsString() + QStringLiteral(" ") +
                campo("serie_documento")->AsString() + QStringLiteral(" del ") +
                data_italiana(campo("data_documento")->AsDate()) + QStringLiteral("\r\n") +
                QStringLiteral("articolo: ") + campo("art_codice")->AsString() + QStringLiteral(" ") +
                campo("art_descrizione")->AsString() + QStringLiteral("\r\n") + QStringLiteral("\r\n") +
                QStringLiteral("conferma per aggiornare la data di consegna");
            // Any answer other than 1 leaves this order's delivery date as it was and moves on to
            // the next order; the phase dates already written are kept.
            if (mostra_messaggio(304, testo) != 1)
                continue;
        }
        consegna->ParamByName(QStringLiteral("data_consegna"))->set_AsDate(calcolata);
        consegna->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(campo("progressivo")->AsInteger());
        consegna->ExecSQL();
    }
}

// Ties the class to its name, so that the form can be created from the string "TDATCONFAS" by
// callers that do not know the type.
void inizializza_QVDATCONFAS() { vcl::register_form<TDATCONFAS>(QStringLiteral("TDATCONFAS")); }
