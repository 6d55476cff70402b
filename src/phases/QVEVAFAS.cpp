/*
 * Shows the phases of one production order with their movements, and lets the user record progress
 * through buttons whose availability depends on the current row. An order arrives as progressivo,
 * as a phase id in id_opc, or typed in v_id_fase; carica_fasi then opens `query` and picks the
 * starting row. From there a change of row goes through queryAfterScroll, which recomputes the
 * buttons and reloads `movfas`. A typed id stays in force after loading: it restricts the buttons
 * to that phase and decides which are offered. Quantities are committed when focus leaves their
 * panel, so the key handling works by moving focus.
 */
#include "QVEVAFAS.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

#include "AlignControls.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "ZZCALFAS.h"
#include "convenzioni_griglia.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The phases of one order with what the screen derives from the order, its
// type, the subcontract documents and the other phases.
const char* const evafas_fasi[] = {
    "select opc.*,",
    "opt.data_documento, opt.numero_documento, opt.documento_origine, opt.data_consegna opt_data_consegna,",
    "opt.cms_codice, opt.tipologia, opt.fasi_non_sequenziali, opt.art_codice, opt.art_codice_finito,",
    "opt.quantita quantita_finito, opt.quantita_evasa quantita_finito_evasa,",
    "opt.quantita - opt.quantita_evasa quantita_finito_residua,",
    "fas.descrizione fas_descrizione, fas.specifica_tum, fas.chiudi_fasi_precedenti,",
    "fas.tipo_operazione fas_tipo_operazione, fas.mac_codice fas_mac,",
    "art.descrizione1 art_descrizione, art.tum_codice,",
    "concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione,",
    "cli.codice cli_codice, concat(trim(cli.descrizione1), ' ', cli.citta) cli_descrizione,",
    "ovt.numero_documento ovt_numero_documento, ovt.data_documento ovt_data_documento,",
    "top.scarico_prima_fase,",
    "coalesce(top.acquisizione_dip_mac, 'no') acquisizione_dip_mac,",
    "coalesce(top.creazione_ddt_ordini, 'no') creazione_ddt_ordini,",
    "coalesce(top.avvisa_superamento_tempo_fase, 'no') avvisa_superamento_tempo_fase,",
    "coalesce(top.percentuale_avviso_soft, 0) percentuale_avviso_soft,",
    "coalesce(top.percentuale_avviso_hard, 0) percentuale_avviso_hard,",
    "coalesce((select oar.id from oar where oar.documento_origine = 'produzione'",
    "and oar.doc_progressivo_origine = opc.progressivo and oar.doc_riga_origine = opc.id",
    "order by oar.id limit 1), 0) id_oar,",
    "(select oat.numero_documento from oar inner join oat on oat.progressivo = oar.progressivo",
    "where oar.documento_origine = 'produzione' and oar.doc_progressivo_origine = opc.progressivo",
    "and oar.doc_riga_origine = opc.id order by oar.id limit 1) oat_numero_documento,",
    "(select oat.data_documento from oar inner join oat on oat.progressivo = oar.progressivo",
    "where oar.documento_origine = 'produzione' and oar.doc_progressivo_origine = opc.progressivo",
    "and oar.doc_riga_origine = opc.id order by oar.id limit 1) oat_data_documento,",
    "coalesce((select dvr.id from dvr where dvr.documento_origine = 'produzione'",
    "and dvr.doc_progressivo_origine = opc.progressivo and dvr.doc_riga_origine = opc.id",
    "order by dvr.id limit 1), 0) id_dvr,",
    "if(opc.mac_codice <> '', opc.mac_codice, fas.mac_codice) fas_mac_codice,",
    "coalesce((select prec.quantita_prodotti from opc prec where prec.progressivo = opc.progressivo",
    "and prec.sequenza < opc.sequenza and prec.quantita_prodotti <> 0 order by prec.sequenza desc limit 1),",
    "opt.quantita) quantita_produrre,",
    "coalesce((select opd.id from opd where opd.progressivo = opc.progressivo limit 1), 0) opd_id,",
    "if(opt.quantita = 0, 0, opc.quantita / opt.quantita) quantita_unitaria,",
    "coalesce((select sum(alt.quantita_scarti) from opc alt where alt.progressivo = opc.progressivo",
    "and alt.id <> opc.id), 0) quantita_totale_scarti",
    "from opc",
    "inner join opt on opt.progressivo = opc.progressivo",
    "inner join fas on fas.codice = opc.fas_codice",
    "inner join art on art.codice = opt.art_codice",
    "left join frn on frn.codice = opc.frn_codice",
    "left join ovt on ovt.progressivo = opt.ovr_progressivo and opt.documento_origine = 'ordine ven'",
    "left join cli on cli.codice = ovt.cli_codice",
    "left join top on top.codice = opt.top_codice",
    "where opc.progressivo = :progressivo",
    "order by opc.sequenza, opc.fas_codice",
};

// Employee and machine are joined with left joins, so a movement that names neither is still
// listed. The id settles the order of movements created at the same moment.
const char* const evafas_movfas = "select movfas.*, dip.descrizione dip_descrizione, mac.descrizione mac_descrizione\n"
                                  "from movfas\n"
                                  "left join dip on dip.codice = movfas.dip_codice\n"
                                  "left join mac on mac.codice = movfas.mac_codice\n"
                                  "where movfas.id_opc = :id_opc\n"
                                  "order by movfas.data_ora_creazione, movfas.id";

// Joins the lines of evafas_fasi into one statement. The line break after each is needed, because
// the pieces do not end in a blank and their words would otherwise run together.
QString evafas_testo_query()
{
    QString sql;
    for (const char* riga : evafas_fasi)
        sql += QLatin1String(riga) + QLatin1Char('\n');
    return sql;
}

} // namespace

TEVAFAS::TEVAFAS(QWidget* owner) : TFORMBASE(owner) {}

TEVAFAS::~TEVAFAS() = default;

// ---------------------------------------------------------------------------
// Designed components

void TEVAFAS::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("EVAFAS Evasione fasi lavorazione"));
    resize(1200, 760);
    // ARC may be null while the components are built, and the queries then have no connection;
    // from FormCreate on it is dereferenced without a test.
    TMyConnection* ditta = ARC ? ARC->arcdit : nullptr;
    query = vcl::query(this, QStringLiteral("query"), ditta, evafas_testo_query());
    query_ds = create_ds(query, QStringLiteral("query_ds"));
    movfas = vcl::query(this, QStringLiteral("movfas"), ditta, QString::fromLatin1(evafas_movfas));
    movfas_ds = create_ds(movfas, QStringLiteral("movfas_ds"));
    // The order of these calls matters: the panels and grids bind to the data sources created
    // above, and crea_bottoni attaches handlers to both grids, which must exist by then.
    crea_pannello_fase();
    crea_griglie();
    crea_pannello_quantita();
    crea_bottoni();
}

void TEVAFAS::crea_pannello_fase()
{
    using vcl::componente;
    pannello_fase = componente<vcl::TRzPanel>(this, QStringLiteral("pannello_fase"), {0, 40, 1200, 84});
    QWidget* p = pannello_fase;
    vcl::componente<vcl::TRzLabel>(p, "lbl_id_fase", {8, 8, 60, 16}, "id fase");
    v_id_fase = componente<trznumericedit_vx>(p, QStringLiteral("v_id_fase"), {72, 4, 90, 22});
    v_id_fase->set_IntegersOnly(true);
    // The third section of the format applies to zero and shows nothing, so the box looks empty
    // while no id is typed.
    v_id_fase->set_DisplayFormat(QStringLiteral("0;-0;#"));
    // The boxes made here are bound to `query`, so order, article and customer follow the current
    // row with no code to fill them.
    const auto dato = [this, p](const char* nome, const char* campo, const QRect& posto) {
        return vcl::componente_dati<trzdbeditdescrizione_vx>(p, nome, query_ds, campo, posto);
    };
    vcl::componente<vcl::TRzLabel>(p, "lbl_art_codice_finito", {170, 8, 140, 16}, "codice articolo finito");
    dato("v_art_codice_finito", "art_codice_finito", {314, 4, 140, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_art_descrizione", {462, 8, 120, 16}, "descrizione articolo");
    dato("v_art_descrizione", "art_descrizione", {586, 4, 300, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_ordine", {8, 34, 110, 16}, "ordine produzione");
    dato("v_numero_documento", "numero_documento", {122, 30, 80, 22});
    dato("v_data_documento", "data_documento", {206, 30, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_quantita_finito", {304, 34, 100, 16}, "quantità ordine");
    dato("v_quantita_finito", "quantita_finito", {408, 30, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_quantita_finito_evasa", {506, 34, 100, 16}, "quantità prodotta");
    dato("v_quantita_finito_evasa", "quantita_finito_evasa", {610, 30, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_cli_codice", {8, 60, 110, 16}, "codice cliente");
    dato("v_cli_codice", "cli_codice", {122, 56, 100, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_cli_descrizione", {230, 60, 120, 16}, "descrizione cliente");
    dato("v_cli_descrizione", "cli_descrizione", {354, 56, 300, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_ordine_vendita", {662, 60, 100, 16}, "ordine vendita");
    dato("v_ovt_numero_documento", "ovt_numero_documento", {766, 56, 80, 22});
    dato("v_ovt_data_documento", "ovt_data_documento", {850, 56, 90, 22});
    // Leaving the id box loads the order of the phase typed; entering the panel again switches the
    // bottom buttons off until a row is chosen anew.
    v_id_fase->OnExit = [this](QObject* s) { v_id_faseExit(s); };
    pannello_fase->OnEnter = [this](QObject* s) { pannello_faseEnter(s); };
}

void TEVAFAS::crea_griglie()
{
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {0, 128, 1200, 260});
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(query_ds);
    // Columns whose name starts with "quantita_" receive their number mask later, in
    // imposta_maschere, so a new quantity column with that prefix needs nothing more here.
    const vcl::definizione_colonna colonne[] = {
        {"id", "id fase", 80},
        {"sequenza", "sequenza", 80},
        {"fas_codice", "fase", 80},
        {"fas_descrizione", "descrizione fase", 80},
        {"quantita_produrre", "finito da produrre", 80},
        {"quantita_iniziata", "finito lavorazione", 80},
        {"quantita_prodotti", "finito evaso", 80},
        {"quantita_scarti", "finito scarti", 80},
        {"quantita_consuntivo", "quantità fase", 80},
        {"situazione", "situazione", 80},
        {"frn_codice", "fornitore", 80},
        {"frn_descrizione", "descrizione fornitore", 80},
        {"data_ora_inizio", "data inizio", 80},
        {"data_ora_fine", "data fine", 80},
        {"data_consegna", "consegna", 80},
        {"oat_numero_documento", "numero ordine", 80},
        {"oat_data_documento", "data ordine", 80},
        {"data_ora_inizio_lavorazione", "ultima rilevazione", 80},
        {"note_consuntivo", "note", 80},
    };
    v_griglia->Columns()->Add(colonne);
    // Colours are asked for cell by cell with the row being painted, which need not be the current
    // one; colori_fase therefore gets the row number and does not rely on the record position.
    v_griglia->OnCellColors = [this](QObject*, int riga, int, vcl::TColumn* colonna, vcl::TGridDrawState,
                                     vcl::TCellColors& colori) {
        if (colonna)
            colori_fase(riga, colonna->FieldName(), colori);
    };
    // Ties the lower grid and the buttons to the row: a scroll of `query` runs queryAfterScroll.
    query->AfterScroll = [this](TDataSet*) { queryAfterScroll(); };

    vcl::componente<vcl::TRzLabel>(this, "lbl_griglia_movfas", {0, 392, 300, 16}, "dettaglio operazioni fasi");
    v_griglia_movfas = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia_movfas"), {0, 410, 1200, 160});
    v_griglia_movfas->set_ReadOnly(true);
    v_griglia_movfas->set_DataSource(movfas_ds);
    const vcl::definizione_colonna colonne_movfas[] = {
        {"data_ora_creazione", "data operazione", 80},
        {"utente_creazione", "utente", 80},
        {"tipo_operazione", "tipo operazione", 80},
        {"quantita_iniziata", "qtà iniziata", 80},
        {"quantita_prodotti", "qtà prodotta", 80},
        {"quantita_scarti", "qtà scarti", 80},
        {"quantita_attrezzaggio", "attrezzaggio", 80},
        {"quantita_consuntivo", "lavorazione", 80},
        {"quantita_fine_attrezzaggio", "fine attrezzaggio", 80},
        {"costo_consuntivo", "cons. costo", 80},
        {"descrizione", "descrizione", 80},
        {"data_ora_lavorazione", "data ora lavorazione", 80},
        {"dip_codice", "dipendente", 80},
        {"dip_descrizione", "descrizione dipendente", 80},
        {"mac_codice", "macchina", 80},
        {"mac_descrizione", "descrizione macchina", 80},
    };
    v_griglia_movfas->Columns()->Add(colonne_movfas);
}

void TEVAFAS::crea_pannello_quantita()
{
    using vcl::componente;
    pannello_quantita = componente<vcl::TRzPanel>(this, QStringLiteral("pannello_quantita"), {0, 574, 1200, 120});
    pannello_quantita->set_Caption(QStringLiteral("quantità movimentate"));
    QWidget* p = pannello_quantita;
    // Two kinds of box stand side by side: those made here show the phase's stored totals, while
    // those from `entrata` are bound to no field and hold what is being entered now.
    const auto totale = [this, p](const char* nome, const char* campo, const QRect& posto) {
        return vcl::componente_dati<trzdbeditdescrizione_vx>(p, nome, query_ds, campo, posto);
    };
    const auto entrata = [p](const char* nome, const QRect& posto) {
        auto* e = vcl::componente<trznumericedit_vx>(p, QLatin1String(nome), posto);
        // Six decimals is only the starting value. imposta_maschere lowers it to the configured
        // quantity decimals for v_iniziata, v_prodotta and v_scarti; the three hidden time boxes
        // keep six.
        e->set_decimalplaces(6);
        return e;
    };
    l_iniziata = vcl::componente<vcl::TRzLabel>(p, "l_iniziata", {8, 8, 110, 16}, "quantità iniziata");
    totale("v_quantita_iniziata", "quantita_iniziata", {122, 4, 90, 22});
    v_iniziata = entrata("v_iniziata", {216, 4, 90, 22});
    l_prodotta = vcl::componente<vcl::TRzLabel>(p, "l_prodotta", {8, 34, 110, 16}, "quantità prodotta");
    totale("v_quantita_prodotti", "quantita_prodotti", {122, 30, 90, 22});
    v_prodotta = entrata("v_prodotta", {216, 30, 90, 22});
    l_scarti = vcl::componente<vcl::TRzLabel>(p, "l_scarti", {8, 60, 110, 16}, "quantità scarti");
    totale("v_quantita_scarti", "quantita_scarti", {122, 56, 90, 22});
    v_scarti = entrata("v_scarti", {216, 56, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_lavorazione", {330, 8, 110, 16}, "lavorazione cons.");
    totale("v_quantita_consuntivo", "quantita_consuntivo", {444, 4, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_lavorazione_prev", {542, 8, 110, 16}, "lavorazione prev.");
    totale("v_quantita", "quantita", {656, 4, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_attrezzaggio", {330, 34, 110, 16}, "attrezzaggio cons.");
    totale("v_quantita_attrezzaggio_consuntivo", "quantita_attrezzaggio_consuntivo", {444, 30, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_attrezzaggio_prev", {542, 34, 110, 16}, "attrezzaggio prev.");
    totale("v_quantita_attrezzaggio", "quantita_attrezzaggio", {656, 30, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_fine", {330, 60, 110, 16}, "fine lavoraz. cons.");
    totale("v_quantita_fine_attrezzaggio_consuntivo", "quantita_fine_attrezzaggio_consuntivo", {444, 56, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_fine_prev", {542, 60, 110, 16}, "fine lavoraz. prev.");
    totale("v_quantita_fine_attrezzaggio", "quantita_fine_attrezzaggio", {656, 56, 90, 22});
    vcl::componente<vcl::TRzLabel>(p, "lbl_descrizione", {8, 86, 110, 16}, "descrizione");
    v_descrizione = componente<trzedit_vx>(p, QStringLiteral("v_descrizione"), {122, 82, 624, 22});
    v_descrizione->setMaxLength(80);
    // The operation's times, filled by the time dialog and never typed here.
    v_attrezzaggio = entrata("v_attrezzaggio", {760, 4, 90, 22});
    v_consuntivo = entrata("v_consuntivo", {760, 30, 90, 22});
    v_fine_attrezzaggio = entrata("v_fine_attrezzaggio", {760, 56, 90, 22});
    // They stay real controls although hidden, so that the values of an operation can be kept in
    // them like the typed quantities.
    for (trznumericedit_vx* e : {v_attrezzaggio, v_consuntivo, v_fine_attrezzaggio})
        e->setVisible(false);

    // Both events belong to the panel as a whole. Leaving it is what commits the quantities, so
    // code that moves the focus out of it also decides when they are stored.
    pannello_quantita->OnEnter = [this](QObject* s) { pannello_quantitaEnter(s); };
    pannello_quantita->OnExit = [this](QObject* s) { pannello_quantitaExit(s); };
    const std::pair<trznumericedit_vx*, vcl::TRzLabel*> etichette[] = {
        {v_iniziata, l_iniziata}, {v_prodotta, l_prodotta}, {v_scarti, l_scarti}};
    // Highlights the label of the box being edited and restores it on leaving, for the three
    // quantities the user types.
    for (const auto& [campo, etichetta] : etichette) {
        // A plain copy of the pointer, since the name from the structured binding cannot be
        // captured portably by the lambdas below.
        vcl::TRzLabel* l = etichetta;
        // The font is taken now, before any highlight, and each lambda keeps its own copy. Reading
        // it on entry instead could pick up the bold one and never get back to normal.
        const QFont normale = l->font();
        campo->OnEnter = [l, normale](QObject*) {
            QFont f = normale;
            f.setBold(true);
            l->setFont(f);
            QPalette tavolozza = l->palette();
            tavolozza.setColor(QPalette::WindowText, Qt::blue);
            tavolozza.setColor(QPalette::Window, Qt::yellow);
            l->setPalette(tavolozza);
            l->setAutoFillBackground(true);
        };
        campo->OnExit = [l, normale](QObject*) {
            l->setFont(normale);
            QPalette tavolozza = QApplication::palette();
            // The label goes on filling its background after the first highlight, so the yellow
            // has to be replaced by the panel's button colour and not merely dropped.
            tavolozza.setColor(QPalette::Window, tavolozza.color(QPalette::Button));
            l->setPalette(tavolozza);
        };
    }
}

void TEVAFAS::crea_bottoni()
{
    pannello_bottoni = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_bottoni"), {0, 700, 1200, 40});
    // Buttons are 115 wide and placed every 119 pixels: the tenth starts at 4 + 9 * 119 = 1075 and
    // ends at 1190, inside the panel's 1200. An eleventh would not fit in this row.
    const auto bottone = [this](const char* nome, int x, const char* testo) {
        auto* b = vcl::componente<vcl::TRzBitBtn>(pannello_bottoni, QLatin1String(nome), {x, 6, 115, 28},
                                                  QString::fromUtf8(testo));
        // A click keeps the focus where it is: the quantity panel's exit is
        // the commit, and a button must not be the one to trigger it.
        b->setFocusPolicy(Qt::NoFocus);
        // Starts disabled; abilita_bottoni is the place that enables it, once a phase is current.
        b->setEnabled(false);
        return b;
    };
    v_inizia = bottone("v_inizia", 4, "inizio fase");
    v_quantita_in_lavorazione = bottone("v_quantita_in_lavorazione", 123, "quantità in lavorazione");
    v_quantita_consegnata = bottone("v_quantita_consegnata", 242, "quantità prodotta");
    v_completata = bottone("v_completata", 361, "setta come completata");
    v_inizio = bottone("v_inizio", 480, "riprendi lavoro");
    v_fine = bottone("v_fine", 599, "sospendi lavoro");
    v_storna = bottone("v_storna", 718, "storna situazione");
    v_ordine_fornitore = bottone("v_ordine_fornitore", 837, "ordine fornitore");
    v_ddt_fornitore = bottone("v_ddt_fornitore", 956, "ddt fornitore");
    v_ddt_materiali = bottone("v_ddt_materiali", 1075, "ddt materiali");
    v_ddt_fornitore->set_Hint(QStringLiteral("emetti ddt di conto lavorazione a fornitore"));
    v_inizia->OnClick = [this](QObject* s) { v_iniziaClick(s); };
    v_quantita_in_lavorazione->OnClick = [this](QObject* s) { v_quantita_in_lavorazioneClick(s); };
    v_quantita_consegnata->OnClick = [this](QObject* s) { v_quantita_consegnataClick(s); };
    v_completata->OnClick = [this](QObject* s) { v_completataClick(s); };
    v_inizio->OnClick = [this](QObject* s) { v_inizioClick(s); };
    v_fine->OnClick = [this](QObject* s) { v_fineClick(s); };
    v_ordine_fornitore->OnClick = [this](QObject* s) { v_ordine_fornitoreClick(s); };
    v_ddt_fornitore->OnClick = [this](QObject* s) { v_ddt_fornitoreClick(s); };
    v_ddt_materiali->OnClick = [this](QObject* s) { v_ddt_materialiClick(s); };

    // Tool buttons live on the toolbar and not in pannello_bottoni, so the loops over that panel's
    // children do not reach them. abilita_bottoni handles three of them by name and leaves
    // tool_variazione_fasi and tool_forzatura alone.
    const auto strumento = [this](const char* nome, const char* suggerimento) {
        auto* b = vcl::componente<vcl::TRzToolButton>(toolbar, QLatin1String(nome));
        b->set_Hint(QString::fromUtf8(suggerimento));
        return b;
    };
    tool_documenti = strumento("tool_documenti", "visualizza documenti collegati all'ordine di produzione");
    tool_note = strumento("tool_note", "inserisci nota");
    tool_visualizza_note = strumento("tool_visualizza_note", "visualizza note");
    tool_variazione_fasi = strumento("tool_variazione_fasi", "variazione fasi");
    tool_forzatura = strumento("tool_forzatura", "forza fasi completate");
    v_storna->OnClick = [this](QObject* s) { v_stornaClick(s); };
    tool_variazione_fasi->OnClick = [this](QObject* s) { tool_variazione_fasiClick(s); };
    tool_forzatura->OnClick = [this](QObject* s) { tool_forzaturaClick(s); };
    tool_documenti->OnClick = [this](QObject* s) { tool_documentiClick(s); };
    tool_note->OnClick = [this](QObject* s) { tool_noteClick(s); };
    // Both grids react alike: a double click or a plain Enter opens the order of the current
    // phase, also from the movements.
    for (trzdbgrid_vx* g : {v_griglia, v_griglia_movfas}) {
        g->OnDblClick = [this](QObject*) { apri_ordine_fase(); };
        g->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) { grigliaKeyDown(key, shift); };
    }
    tool_visualizza_note->OnClick = [this](QObject* s) { tool_visualizza_noteClick(s); };
}

// ---------------------------------------------------------------------------
// Creation, show, typed id

void TEVAFAS::FormCreate()
{
    TFORMBASE::FormCreate();
    // Built on the ARC object by reference, so ARC must exist before the form is created and
    // outlive calfas.
    calfas = std::make_unique<TCALFAS>(*ARC);
}

void TEVAFAS::FormShow()
{
    // The value -1 means that the decimals have not been read; the first load that finds phases
    // replaces it and sets the masks. Resetting it here makes a new show read them again.
    numero_decimali = -1;
    TFORMBASE::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    azzera_campi();
    abilita_bottoni();
    // Resume and suspend are hidden first and shown again only in the last branch, where the user
    // types the phase id.
    v_fine->setVisible(false);
    v_inizio->setVisible(false);
    // Three ways of opening, tested in this order: a whole order, a single phase, or neither. In
    // the first two the id panel is disabled, so the user cannot move to another order; in the
    // third the id is typed.
    if (progressivo != 0) {
        pannello_fase->setEnabled(false);
        assegna_fuoco_controllo(v_griglia);
    } else if (id_opc != 0) {
        // The passed id is put in the box as if typed. This sets progressivo through the same
        // checks and makes the phase the only one whose buttons can be enabled.
        v_id_fase->set_Value(id_opc);
        carica_fase_digitata();
        assegna_fuoco_controllo(v_griglia);
        pannello_fase->setEnabled(false);
    } else {
        v_fine->setVisible(true);
        v_inizio->setVisible(true);
    }
    // Runs for all three ways, after progressivo is settled. If the passed phase was refused
    // above, progressivo is still 0 and the list is read for that number.
    carica_fasi();
}

// Zero stands for "no phase typed", and the callers test for it. The box accepts integers only, so
// the cast loses no decimals.
int TEVAFAS::fase_digitata() const { return static_cast<int>(v_id_fase->Value()); }

// Finds the order of the typed phase and stores its number in progressivo. On failure it tells the
// user, returns false and leaves progressivo as it was; loading the phases is left to the caller.
bool TEVAFAS::carica_fase_digitata()
{
    TMyQuery_vx* q = vcl::query(nullptr, QStringLiteral("fase_digitata"), ARC->arcdit,
                                QStringLiteral("select opc.progressivo, opt.avanzamento_fasi from opc\n"
                                               "inner join opt on opt.progressivo = opc.progressivo\n"
                                               "where opc.id = :id"));
    // The query has no parent, so this pointer is its only owner and frees it on each of the three
    // returns.
    const std::unique_ptr<TMyQuery_vx> libera(q);
    if (!q->apri({{"id", fase_digitata()}})) {
        mostra_messaggio(0, QStringLiteral("fase non trovata"));
        return false;
    }
    // Orders that do not work with phase progress are refused, even though they may have phases.
    if (q->FieldByName(QStringLiteral("avanzamento_fasi"))->AsString() != si) {
        mostra_messaggio(0, QStringLiteral("ordine non gestito con avanzamento fasi"));
        return false;
    }
    progressivo = q->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    return true;
}

void TEVAFAS::v_id_faseExit(QObject*)
{
    // Nothing is loaded when the panel is disabled, as the order was then fixed by the opener, or
    // when the box is empty, so the user can leave it without naming a phase.
    if (!controllo || !pannello_fase->isEnabled() || fase_digitata() == 0)
        return;
    // Abort raises a silent exception: the message has already been shown, and carica_fasi must
    // not run with the order that was loaded before.
    if (!carica_fase_digitata())
        vcl::Abort();
    carica_fasi();
}

void TEVAFAS::pannello_faseEnter(QObject*)
{
    // While an id is being typed the row shown may not be the one meant, so no command is offered.
    // The next load or scroll enables them again through abilita_bottoni.
    for (vcl::TRzBitBtn* b : pannello_bottoni->findChildren<vcl::TRzBitBtn*>())
        b->setEnabled(false);
    azzera_campi();
}

// ---------------------------------------------------------------------------
// Loading and the button rules

void TEVAFAS::carica_fasi()
{
    // Reads the order again in full. The derived columns the buttons depend on, such as id_oar and
    // id_dvr, are computed by this statement and so are as fresh as the last load.
    query->apri({{"progressivo", progressivo}});
    // Needs a row, because the unit of measure comes from the order's article. An empty result
    // leaves the value at -1, and the next load tries again.
    if (numero_decimali == -1 && !query->IsEmpty()) {
        numero_decimali = ARC->decimali_unita(query->testo("tum_codice"));
        // Fills formato_decimali, which imposta_maschere applies, so it has to come first.
        maschera_numero_vuoto(numero_decimali, formato_decimali);
        imposta_maschere();
    }
    int posizione = 0;
    // A typed id has precedence over the one saved in salva_id_fas. With neither, posizione stays
    // 0 and the first phase still open is looked for.
    if (fase_digitata() != 0)
        posizione = fase_digitata();
    else if (salva_id_fas != 0)
        posizione = salva_id_fas;
    // The saved id is good for one load and is cleared even if the typed one was used, so it
    // cannot pull a later load back to an old row.
    salva_id_fas = 0;
    // Also reached when the id is not among the order's phases. With situations completata,
    // completata, iniziata the cursor stops on the third row; if all are completed it returns to
    // the first.
    if (posizione == 0 || !query->Locate(QStringLiteral("id"), posizione)) {
        query->First();
        while (!query->Eof() && query->testo("situazione") == QLatin1String("completata"))
            query->Next();
        if (query->Eof())
            query->First();
    }
    // Called directly so that buttons and movements are right whatever scrolling took place above,
    // including none on an empty list.
    queryAfterScroll();
}

void TEVAFAS::imposta_maschere()
{
    // How many decimals can be typed follows the general quantity setting, while the display
    // follows the unit of the article.
    for (trznumericedit_vx* e : {v_iniziata, v_prodotta, v_scarti}) {
        e->set_decimalplaces(ARC->formati.decimali_quantita);
        e->set_DisplayFormat(formato_decimali);
    }
    for (int i = 0; i < v_griglia->Columns()->Count(); ++i) {
        vcl::TColumn* c = v_griglia->Columns()->Items(i);
        const QString campo = c->FieldName();
        // This column has the common prefix as well, so it must be tested before it. Its mask
        // shows whole numbers and leaves zero blank.
        if (campo == QLatin1String("quantita_consuntivo"))
            c->set_DisplayFormat(QStringLiteral("#"));
        else if (campo.startsWith(QLatin1String("quantita_")))
            c->set_DisplayFormat(ARC->formati.maschera_quantita);
    }
    for (int i = 0; i < v_griglia_movfas->Columns()->Count(); ++i) {
        vcl::TColumn* c = v_griglia_movfas->Columns()->Items(i);
        // The cost column lacks the prefix and is named on its own to receive the quantity mask
        // too.
        if (c->FieldName().startsWith(QLatin1String("quantita_")) ||
            c->FieldName() == QLatin1String("costo_consuntivo"))
            c->set_DisplayFormat(ARC->formati.maschera_quantita);
    }
}

void TEVAFAS::queryAfterScroll()
{
    abilita_bottoni();
    // With no phase the query runs for id 0 instead of keeping the movements of the row shown
    // before; id_corrente is not read in that case.
    movfas->apri({{"id_opc", query->IsEmpty() ? 0 : id_corrente()}});
}

int TEVAFAS::id_corrente() const { return query->intero("id"); }

// Switches everything off, then enables what the current phase allows, so each early return leaves
// the commands disabled. It reads only `query` and the typed id and can be called at any time,
// even before the first load.
void TEVAFAS::abilita_bottoni()
{
    // Works on whatever buttons the panel contains; a button added there is off by default and
    // stays so until a rule below enables it.
    for (vcl::TRzBitBtn* b : pannello_bottoni->findChildren<vcl::TRzBitBtn*>())
        b->setEnabled(false);
    for (vcl::TRzToolButton* b : {tool_documenti, tool_note, tool_visualizza_note})
        b->setEnabled(false);
    if (!query->Active() || query->IsEmpty())
        return;
    // With an id typed, only that phase can be worked on: if 120 is typed and the cursor moves to
    // phase 121, the commands stay off until it comes back.
    const int t = fase_digitata();
    if (t != 0 && id_corrente() != t)
        return;
    pannello_quantita->set_Caption(QStringLiteral("situazione avanzamento (") + query->testo("specifica_tum") +
                                   QStringLiteral(")"));
    tool_documenti->setEnabled(query->numero("opd_id") != 0);
    tool_note->setEnabled(true);
    tool_visualizza_note->setEnabled(true);
    const QString situazione = query->testo("situazione");
    // An empty supplier code means that the phase is done in house. The rules below split on this:
    // quantities are for internal phases, orders and delivery notes for external ones.
    const bool interna = query->testo("frn_codice").isEmpty();
    const bool completata = situazione == QLatin1String("completata");
    const bool iniziata = situazione == QLatin1String("iniziata");
    const bool inserita = situazione == QLatin1String("inserita");
    const bool ddt_ordini = query->testo("creazione_ddt_ordini") == si;
    // The SQL turns a missing row into 0, so any other value means that a purchase order row, or
    // below a delivery note row, already points to this phase.
    const bool con_ordine = query->numero("id_oar") != 0;
    const bool con_ddt = query->numero("id_dvr") != 0;
    const bool recupero = query->testo("acquisizione_dip_mac") == si;
    // A start time without a later reset means that work on the phase is being timed now; it
    // chooses between resume and suspend further down.
    const bool rilevazione_aperta = !query->FieldByName(QStringLiteral("data_ora_inizio_lavorazione"))->IsNull();
    // An internal phase can be reversed as soon as it has left "inserita", even when completed; an
    // external one only while it is "iniziata". With a typed id the command is not offered.
    v_storna->setEnabled(t == 0 && ((interna && !inserita) || (!interna && iniziata)));
    // Situation and quantity must both say that nothing has begun, so a phase with a started
    // quantity cannot be started again.
    v_inizia->setEnabled(inserita && interna && query->numero("quantita_iniziata") == 0);
    // The three progress commands share one condition: an internal phase with 10 pieces started
    // and not completed has them all, and completing it removes them together.
    const bool in_lavoro = query->numero("quantita_iniziata") != 0 && interna && !completata;
    v_quantita_in_lavorazione->setEnabled(in_lavoro);
    v_quantita_consegnata->setEnabled(in_lavoro);
    v_completata->setEnabled(in_lavoro);
    // Offered once per phase, since an existing order row turns it off. It is also off where the
    // order type creates purchase orders along with the delivery note.
    v_ordine_fornitore->setEnabled(t == 0 && !interna && !completata && !con_ordine && !ddt_ordini);
    // Exactly one of the two conditions must hold. Normally the purchase order has to exist first;
    // if the order type creates both documents together, the note is offered only while no order
    // exists. An existing note excludes both cases.
    v_ddt_fornitore->setEnabled(t == 0 && !interna && !con_ddt && !completata &&
                                ((con_ordine && !ddt_ordini) || (!con_ordine && ddt_ordini)));
    // Depends on the purchase order but not on con_ddt, so materials can still be sent after the
    // phase has its own delivery note.
    v_ddt_materiali->setEnabled(t == 0 && !interna && !completata && con_ordine);
    // Timing applies to a typed phase only, the reverse of the document commands, which need t to
    // be 0. The two buttons below exclude each other through rilevazione_aperta.
    const bool rilevazione = t != 0 && interna && iniziata && recupero;
    v_inizio->setEnabled(rilevazione && !rilevazione_aperta);
    v_fine->setEnabled(rilevazione && rilevazione_aperta);
}

void TEVAFAS::colori_fase(int riga, const QString& campo, vcl::TCellColors& colori) const
{
    // Reads the value from the painted row without moving the cursor; moving it would fire
    // AfterScroll and reload movements and buttons during painting. An unknown field gives a null
    // value.
    const auto valore = [this, riga](const char* nome) {
        const TField* f = query->FindField(QLatin1String(nome));
        return f ? query->value_at(riga, f->Index()) : QVariant();
    };
    if (campo == QLatin1String("frn_codice")) {
        // The supplier's cell is marked once its purchase order row exists. Otherwise the colours
        // passed in are left untouched.
        if (!valore("frn_codice").toString().isEmpty() && valore("id_oar").toInt() != 0) {
            colori.background = colori_griglia::lime();
            colori.foreground = Qt::black;
        }
        return;
    }
    if (campo != QLatin1String("situazione"))
        return;
    const QString situazione = valore("situazione").toString();
    if (situazione == QLatin1String("completata"))
        colori.background = colori_griglia::lime();
    else if (situazione == QLatin1String("iniziata")) {
        // For a started phase the checks run from the most specific: work being timed now, then
        // something already produced, then merely started. A phase with 5 pieces made and a timing
        // open therefore shows the first colour, not the second.
        if (!valore("data_ora_inizio_lavorazione").isNull())
            colori.background = QColor(255, 0, 255);
        else if (valore("quantita_prodotti").toDouble() != 0)
            colori.background = colori_griglia::acqua();
        else
            colori.background = colori_griglia::giallo();
    } else
        return;
    // Reached only when a background was chosen; the other situations have returned and keep the
    // grid's own text colour.
    colori.foreground = Qt::black;
}

// ---------------------------------------------------------------------------
// Keys

void TEVAFAS::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The same keys mean different things inside and outside the quantity panel, so where the
    // focus is gets settled first.
    const bool nel_pannello = pannello_quantita->isAncestorOf(QApplication::focusWidget());
    const bool invio_ctrl = vcl::tasto_invio(key) && (shift & Qt::ControlModifier);
    // The keypad flag is masked out, so it does not count as a modifier; with any other one the
    // key is not treated as Esc here.
    const bool esc = key == Qt::Key_Escape && (shift & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (nel_pannello) {
        if (invio_ctrl) {
            key = 0;
            // Confirms the quantities simply by moving the focus: leaving the panel runs its exit
            // handler, which does the commit.
            assegna_fuoco_controllo(v_griglia);
            return;
        }
        if (esc) {
            key = 0;
            QWidget* fuoco = QApplication::focusWidget();
            // Only the box with the focus is set to zero; what was typed in the others is left in
            // place.
            for (trznumericedit_vx* e : {v_iniziata, v_prodotta, v_scarti, v_consuntivo})
                if (e == fuoco)
                    e->set_Value(0);
            // Must be set before the focus moves, because the panel's exit handler runs during
            // that move and would otherwise find the flag still unset.
            non_aggiornare = true;
            assegna_fuoco_controllo(v_griglia);
            return;
        }
    } else {
        // Outside the panel there is nothing to confirm, so the key is swallowed and reaches
        // neither the grid nor the base form.
        if (invio_ctrl) {
            key = 0;
            return;
        }
        // Applies only when the user may type an id. Esc then goes back one step at a time, from
        // the grid to the id box and from there out of the screen. With the panel disabled the key
        // goes on to the base form.
        if (esc && pannello_fase->isEnabled()) {
            key = 0;
            if (QApplication::focusWidget() == v_griglia)
                assegna_fuoco_controllo(v_id_fase);
            else {
                tasto_esc = true;
                Close();
            }
            return;
        }
        // Moving to the grid makes the box lose the focus, and its exit handler loads the phase
        // typed; no load is called here.
        if (vcl::tasto_invio(key) && QApplication::focusWidget() == v_id_fase) {
            key = 0;
            assegna_fuoco_controllo(v_griglia);
            return;
        }
    }
    TFORMBASE::FormKeyDown(key, shift);
}

// Reacts to Enter without modifiers; the keypad flag is ignored. Other combinations keep their key
// value and pass on unchanged.
void TEVAFAS::grigliaKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (vcl::tasto_invio(key) && (shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        key = 0;
        apri_ordine_fase();
    }
}

// Registers the form under its class name, by which it can then be created.
void inizializza_QVEVAFAS() { vcl::register_form<TEVAFAS>(QStringLiteral("TEVAFAS")); }
