/*
 * Builds the production order window in code and makes it ready for use: the header record from
 * opt, its component rows from opr, and the fields, buttons and queries around them.
 * CreateComponents makes widgets and queries, imposta_schermata reads the user's allowed types and
 * makes the engines, imposta_archivio supplies the two SQL texts, and FormCreate attaches handlers
 * and reads company settings. The order matters, since fields bind to queries that must exist and
 * FormCreate writes into an engine. Work on the order itself goes to helper objects that receive
 * this form by reference.
 */
#include "QVGESORDP.h"

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "ZZCALFAS.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZDICINT.h"
#include "ZZFABBISOGNO_DINAMICO.h"
#include "ZZPRZINV.h"
#include "ZZTIPINV.h"
#include "ZZTOTACQ.h"
#include "ZZTOTVEN.h"
#include "ZZVALDSB.h"
#include "campo_collegato.h"
#include "campo_sessione.h"
#include "collegamento_archivio.h"
#include "esplosione_ordine.h"
#include "scarico_componenti_ordine.h"
#include "preparazione_ordine.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "registrazione_ordine.h"
#include "richieste_ordine.h"
#include "evasione_ordine_produzione.h"
#include "cancellazione_ordini_collegati.h"
#include "tautorizzazione_reso.h"
#include "validazione_ordine.h"
#include "tnon_conformita.h"
#include "trzdbgrid_vx.h"

namespace {

vcl::TRzTabSheet* gesordp_pagina(vcl::TRzPageControl* pagine, const char* nome, const char* titolo)
{
    auto* p = new vcl::TRzTabSheet(pagine);
    p->setObjectName(QLatin1String(nome));
    // Captions are decoded as UTF-8 because they may hold accents: read as Latin-1, the two bytes
    // of "à" would show as two wrong characters. Object names are plain ASCII, so QLatin1String is
    // enough for them.
    p->set_Caption(QString::fromUtf8(titolo));
    return p;
}

// A "si"/"no" column as a check box.
vcl::TRzDBCheckBox* gesordp_spunta(QWidget* padre, const char* nome, TDataSource* ds, const char* campo, QRect r,
                                   const char* testo)
{
    auto* c = vcl::componente_dati<vcl::TRzDBCheckBox>(padre, nome, ds, campo, r);
    c->set_Caption(QString::fromUtf8(testo));
    // The bound column holds text and not a boolean, so the box needs both words. Computed columns
    // shown this way, such as esiste_oat, return the same 'si' and 'no' from the header's SQL for
    // that reason.
    c->set_ValueChecked(TFORMBASE::si);
    c->set_ValueUnchecked(QStringLiteral("no"));
    return c;
}

// The header with its four computed columns. The last line before the
// marker is the one the type restriction replaces.
const char* const testo_testata =
    "select opt.*,\r\n"
    "coalesce((select o.fas_codice from opc o where o.progressivo = opt.progressivo and o.situazione = 'iniziata' "
    "order by cast(o.sequenza as decimal(18,6)) desc, o.sequenza desc limit 1),\r\n"
    "(select o.fas_codice from opc o where o.progressivo = opt.progressivo and o.situazione = 'completata' "
    "order by cast(o.sequenza as decimal(18,6)) desc, o.sequenza desc limit 1), '') fas_codice,\r\n"
    "coalesce((select o.fas_codice from opc o where o.progressivo = opt.progressivo "
    "order by cast(o.sequenza as decimal(18,6)) desc, o.sequenza desc limit 1), '') fas_codice_ultima,\r\n"
    "if(exists(select oar.id from oar where oar.documento_origine = 'produzione' and oar.doc_progressivo_origine = "
    "opt.progressivo), 'si', 'no') esiste_oat,\r\n"
    "if(opt.cms_codice <> '', (select concat(trim(cli.descrizione1), ' ', cli.citta) from cms inner join cli on "
    "cli.codice = cms.cli_codice where cms.codice = opt.cms_codice),\r\n"
    "(select concat(trim(cli.descrizione1), ' ', cli.citta) from opt f inner join ovt on ovt.progressivo = "
    "f.ovr_progressivo inner join cli on cli.codice = ovt.cli_codice where f.progressivo = opt.progressivo_finito "
    "limit 1)) cli_descrizione\r\n"
    "from opt\r\n"
    "where opt.progressivo = :progressivo\r\n"
    "/*NON  MODIFICARE LA RIGA PRECEDENTE*/";

// A request is pending while neither fulfilled nor cancelled. No "order"
// before the last line: the base puts the rows' sort order in its place.
const char* const testo_righe =
    "select opr.*, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione, art.lotti,\r\n"
    "case when exists(select rda.id from rda where rda.tipo_richiesta = 'ordini produzione' and rda.ovr_progressivo "
    "= opr.progressivo and rda.ovr_riga = opr.riga and rda.situazione <> 'evaso' and rda.situazione <> 'annullato' "
    "and rda.autorizzata = 'si') then 'autorizzata'\r\n"
    "when exists(select rda.id from rda where rda.tipo_richiesta = 'ordini produzione' and rda.ovr_progressivo = "
    "opr.progressivo and rda.ovr_riga = opr.riga and rda.situazione <> 'evaso' and rda.situazione <> 'annullato') "
    "then 'si' else 'no' end rda,\r\n"
    "if(exists(select oar.id from oar where oar.ovr_tipo = 'produzione' and oar.ovr_progressivo = opr.progressivo "
    "and oar.ovr_riga = opr.riga), 'si', 'no') oar,\r\n"
    "if(exists(select ncr.id from ncr inner join nct on nct.progressivo = ncr.progressivo where "
    "ncr.documento_origine = 'produzione' and ncr.doc_progressivo_origine = opr.progressivo and "
    "ncr.doc_riga_origine = opr.riga and nct.chiusa <> 'si'), 'si', 'no') nca,\r\n"
    "coalesce(ceiling(opr.quantita / nullif(art.quantita_collo, 0)), 0) numero_colli,\r\n"
    "coalesce(ceiling(opr.quantita / nullif(art.pezzi_confezione, 0)), 0) numero_confezioni,\r\n"
    "if(opr.semilavorato = 'si', (select min(o.id) from opt o where o.progressivo_semilavorato = opr.progressivo "
    "and o.art_codice = opr.art_codice), null) id_semilavorato,\r\n"
    "(select min(dsb.id) from dsb inner join opt t on t.progressivo = opr.progressivo where dsb.art_codice_padre = "
    "t.art_codice and dsb.art_codice_figlio = opr.art_codice) esiste_dsb\r\n"
    "from opr\r\n"
    "left join art on art.codice = opr.art_codice\r\n"
    "where opr.progressivo = :progressivo\r\n"
    "order by riga";

} // namespace

// v_tipo_esplosione offers these strings themselves and is bound to the order's tipo_esplosione,
// so an order keeps the wording and not an index. A changed spelling would no longer match the
// orders already saved.
const QStringList TGESORDP::tipi_esplosione{QStringLiteral("nessuno"), QStringLiteral("solo primo livello"),
                                            QStringLiteral("tutti i livelli fino alle materie prime"),
                                            QStringLiteral("generazione ordini per tutti i semilavorati")};

TGESORDP::TGESORDP(QWidget* owner) : TGESDOC(owner) {}

// Defaulted here and not in the class because this is where the helper classes are included in
// full: deleting an object through a smart pointer needs its complete type.
TGESORDP::~TGESORDP() = default;

// ---------------------------------------------------------------------------
// Designed components

void TGESORDP::CreateComponents()
{
    // The base comes first, because the methods below place their parts on its pages, toolbar and
    // row grid. crea_query precedes the fields, since descrizione_query binds to tmo_finiti and
    // its siblings at once. crea_testata precedes crea_pagina_commessa, because it makes
    // tab_commessa.
    TGESDOC::CreateComponents();
    set_Caption(QStringLiteral("ordini di produzione"));
    crea_query();
    crea_testata();
    crea_pagina_commessa();
    crea_righe();
    crea_bottoni();
    // This is the lookup over all orders. FormCreate replaces it with OPTUTN for a user whose
    // document types are restricted.
    imposta_lookup(v_progressivo, {QStringLiteral("arc.arcdit"), QStringLiteral("opt"), QStringLiteral("OPT"), {}},
                   archivio_lookup::proprio);
    pannello_campi->resize(pannello_campi->width(), 330);
}

void TGESORDP::crea_query()
{
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    utntop = vcl::query(this, "utntop", ditta, "select top_codice from utntop where utn_codice = :utn_codice");
    tmo_finiti = vcl::query(this, "tmo_finiti", ditta, "select codice, descrizione from tmo where codice = :codice");
    tmo_materie_prime = vcl::query(this, "tmo_materie_prime", ditta,
                                   "select codice, descrizione from tmo where codice = :codice");
    tma_finiti = vcl::query(this, "tma_finiti", ditta, "select codice, descrizione from tma where codice = :codice");
    tma_materie_prime = vcl::query(this, "tma_materie_prime", ditta,
                                   "select codice, descrizione from tma where codice = :codice");
    // A subjob is looked up within its job, so this query takes cms_codice besides :codice, and
    // both must be set before it opens. `tipologia` is returned as `codice`, which gives the
    // result the same key column as the other description queries.
    cmt = vcl::query(
        this, "cmt", ditta,
        "select tipologia codice, descrizione, tma_codice from cmt where cms_codice = :cms_codice and tipologia = "
        ":codice");
    // One id is enough to tell whether the article has variables, so the query stops at the first
    // row.
    arv = vcl::query(this, "arv", ditta, "select id from arv where art_codice = :art_codice limit 1");
    // In SQL a sum over no rows is null; coalesce turns it into 0, so an order without supplier
    // order rows shows a quantity of 0 and not an empty field.
    oar_quantita = vcl::query(
        this, "oar_quantita", ditta,
        "select coalesce(sum(quantita), 0) quantita from oar where documento_origine = 'produzione' and "
        "doc_progressivo_origine = :progressivo");
    art_sconti = vcl::query(this, "art_sconti", ditta, "select taq_codice from art where codice = :codice");
}

// The last three parameters are references to the form's own members, which the call fills. Code
// after a call can therefore use the new query straight away, as v_tum_codice_finiti does with
// art_finiti, but code before it finds the member not yet set.
void TGESORDP::collegato(QWidget* padre, TDataSource* sorgente, const vcl::definizione_campo_collegato& d,
                         trzdbedit_vx*& codice, TMyQuery_vx*& query, trzdbeditdescrizione_vx*& descrizione)
{
    const vcl::parti_campo_collegato parti = vcl::campo_collegato(this, padre, sorgente, ARC ? ARC->arcdit : nullptr,
                                                                  d);
    codice = parti.codice;
    query = parti.query;
    descrizione = parti.descrizione;
}

trzdbedit_vx* TGESORDP::edit_testata(QWidget* padre, const char* nome, const char* campo, QRect r)
{
    return vcl::componente_dati<trzdbedit_vx>(padre, nome, tabella_ds, campo, r);
}

trzdbnumericedit_vx* TGESORDP::numero_testata(QWidget* padre, const char* nome, const char* campo, QRect r)
{
    return vcl::componente_dati<trzdbnumericedit_vx>(padre, nome, tabella_ds, campo, r);
}

// The text comes from the current record of `q` and not from the order, so it changes only when
// that query is opened again. create_ds needs the query to exist already.
trzdbeditdescrizione_vx* TGESORDP::descrizione_query(QWidget* padre, const char* nome, TMyQuery_vx* q, QRect r,
                                                     const char* campo)
{
    return vcl::componente_dati<trzdbeditdescrizione_vx>(padre, nome, create_ds(q), campo, r);
}

void TGESORDP::crea_testata()
{
    // crea_intestazione has to run first because it makes tab_generale, the parent of what
    // follows. The two other methods share one column of fields: the first returns the y where its
    // rows end and the second goes on from there.
    crea_intestazione();
    QWidget* g = tab_generale;
    const int y = crea_movimenti_testata(g);
    crea_articolo_testata(g, y);
}

void TGESORDP::crea_intestazione()
{
    using vcl::componente_dati;
    QWidget* p = tab_pagina1;
    vcl::componente<vcl::TRzLabel>(p, "Label_data_documento", {8, 6, 100, 20}, "data documento");
    v_data_documento = componente_dati<trzdbdatetimeedit_vx>(p, QStringLiteral("v_data_documento"), tabella_ds,
                                                             QStringLiteral("data_documento"), {110, 4, 100, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_numero_documento", {220, 6, 110, 20}, "numero documento");
    v_numero_documento = numero_testata(p, "v_numero_documento", "numero_documento", {332, 4, 100, 22});
    v_numero_documento->set_decimalplaces(0);
    v_numero_documento->set_DisplayFormat(QStringLiteral("0"));
    vcl::componente<vcl::TRzLabel>(p, "Label_barra", {436, 6, 10, 20}, "/");
    v_serie_documento = edit_testata(p, "v_serie_documento", "serie_documento", {448, 4, 60, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_tipo_esplosione", {520, 6, 100, 20}, "tipo esplosione");
    v_tipo_esplosione = componente_dati<trzdbcombobox_vx>(p, QStringLiteral("v_tipo_esplosione"), tabella_ds,
                                                          QStringLiteral("tipo_esplosione"), {622, 4, 300, 22});
    // The drop-down list style allows a choice from the list but no free typing, so the user
    // cannot put a text outside tipi_esplosione into the column.
    v_tipo_esplosione->set_Style(vcl::csDropDownList);
    v_tipo_esplosione->set_Items(tipi_esplosione);
    vcl::componente<vcl::TRzLabel>(p, "Label_top_codice", {8, 34, 100, 20}, "codice documento");
    collegato(p, tabella_ds,
              {.codice = "v_top_codice",
               .campo = "top_codice",
               .posto_codice = {110, 32, 100, 22},
               .descrizione = "v_top_descrizione",
               .posto_descrizione = {214, 32, 400, 22},
               .query = "top",
               .sql = "select * from top where codice = :codice",
               .archivio = {"arc.arcdit", "top", "TOP", "GESTOP"}},
              v_top_codice, top, v_top_descrizione);
    v_top_codice->OnEnter = [this](QObject* s) { v_top_codiceEnter(s); };
    v_top_codice->OnExit = [this](QObject* s) { v_top_codiceExit(s); };

    // This page control sits inside the document's first page, below the number and document code,
    // which stay visible whichever of its two pages is open.
    tab_control_testata = vcl::componente<vcl::TRzPageControl>(p, QStringLiteral("tab_control_testata"),
                                                               {4, 60, 930, 260});
    tab_generale = gesordp_pagina(tab_control_testata, "tab_generale", "generale");
    tab_commessa = gesordp_pagina(tab_control_testata, "tab_commessa", "commessa / lavorazione");
}

int TGESORDP::crea_movimenti_testata(QWidget* g)
{
    // Each row describes one code with its description. The widgets do not exist yet, so the table
    // holds pointers to members, through which the loop assigns the form's fields; the queries are
    // read the same way and must come from crea_query. The finished article and the raw materials
    // have separate queries on the same tables, so that both descriptions can be shown at once.
    const struct {
        const char* etichetta;
        const char* testo;
        trzdbedit_vx* TGESORDP::*codice;
        const char* nome;
        const char* campo;
        trzdbeditdescrizione_vx* TGESORDP::*descrizione;
        const char* nome_descrizione;
        TMyQuery_vx* TGESORDP::*query;
        const char* tabella;
        const char* lookup;
        const char* programma;
    } movimenti[] = {
        {"Label_tmo_codice_finiti", "movimento carico finito", &TGESORDP::v_tmo_codice_finiti, "v_tmo_codice_finiti",
         "tmo_codice_finiti", &TGESORDP::v_tmo_descrizione_finiti, "v_tmo_descrizione_finiti", &TGESORDP::tmo_finiti,
         "tmo", "TMO", "GESTMO"},
        {"Label_tma_codice_finiti", "deposito carico finito", &TGESORDP::v_tma_codice_finiti, "v_tma_codice_finiti",
         "tma_codice_finiti", &TGESORDP::v_tma_descrizione_finiti, "v_tma_descrizione_finiti", &TGESORDP::tma_finiti,
         "tma", "TMA", "GESTMA"},
        {"Label_tmo_codice_materie_prime", "movimento scarico materie prime", &TGESORDP::v_tmo_codice_materie_prime,
         "v_tmo_codice_materie_prime", "tmo_codice_materie_prime", &TGESORDP::v_tmo_descrizione_materie_prime,
         "v_tmo_descrizione_materie_prime", &TGESORDP::tmo_materie_prime, "tmo", "TMO", "GESTMO"},
        {"Label_tma_codice_materie_prime", "deposito scarico materie prime", &TGESORDP::v_tma_codice_materie_prime,
         "v_tma_codice_materie_prime", "tma_codice_materie_prime", &TGESORDP::v_tma_descrizione_materie_prime,
         "v_tma_descrizione_materie_prime", &TGESORDP::tma_materie_prime, "tma", "TMA", "GESTMA"},
    };
    int y = 6;
    // The rows fall at y 6, 32, 58 and 84, and the method returns 110 for the article line. A
    // fifth entry in the table would move everything that crea_articolo_testata places down by 26.
    for (const auto& m : movimenti) {
        vcl::componente<vcl::TRzLabel>(g, m.etichetta, {8, y + 2, 200, 20}, m.testo);
        this->*m.codice = edit_testata(g, m.nome, m.campo, {210, y, 60, 22});
        this->*m.descrizione = descrizione_query(g, m.nome_descrizione, this->*m.query, {274, y, 300, 22});
        imposta_lookup_ditta(this->*m.codice, m.tabella, m.lookup, m.programma);
        y += 26;
    }
    return y;
}

void TGESORDP::crea_articolo_testata(QWidget* g, int y)
{
    using vcl::componente_dati;
    vcl::componente<vcl::TRzLabel>(g, "Label_art_codice_finiti", {8, y + 2, 200, 20}, "articolo da produrre");
    collegato(g, tabella_ds,
              {.codice = "v_art_codice_finiti",
               .campo = "art_codice",
               .posto_codice = {210, y, 160, 22},
               .descrizione = "v_art_descrizione_finiti",
               .posto_descrizione = {374, y, 360, 22},
               .query = "art_finiti",
               .sql = "select art.codice, concat(trim(art.descrizione1), ' ', art.descrizione2) descrizione, "
                      "art.tum_codice, art.lotti, art.frn_codice, art.obsoleto, art.tipo_articolo, "
                      "art.tcn_codice from art where art.codice = :codice",
               .archivio = {"arc.arcdit", "art", "ART", "GESART"}},
              v_art_codice_finiti, art_finiti, v_art_descrizione_finiti);
    vcl::componente<vcl::TRzLabel>(g, "Label_tum_codice_finiti", {740, y + 2, 30, 20}, "u.m.");
    // The unit of measure belongs to the article and not to the order: it is read from art_finiti,
    // which the collegato call just above has created. Moved before that call, it would bind to a
    // query that is not there yet.
    v_tum_codice_finiti = descrizione_query(g, "v_tum_codice_finiti", art_finiti, {772, y, 50, 22}, "tum_codice");
    v_art_codice_finiti->OnExit = [this](QObject*) { v_art_codice_finitiExit(); };
    y += 26;
    vcl::componente<vcl::TRzLabel>(g, "Label_quantita_finiti", {8, y + 2, 200, 20}, "quantità");
    v_quantita_finiti = numero_testata(g, "v_quantita_finiti", "quantita", {210, y, 110, 22});
    vcl::componente<vcl::TRzLabel>(g, "Label_quantita_evasa_finiti", {330, y + 2, 90, 20}, "quantità evasa");
    v_quantita_evasa_finiti = numero_testata(g, "v_quantita_evasa_finiti", "quantita_evasa", {422, y, 110, 22});
    vcl::componente<vcl::TRzLabel>(g, "Label_data_consegna", {540, y + 2, 90, 20}, "data consegna");
    v_data_consegna = componente_dati<trzdbdatetimeedit_vx>(g, QStringLiteral("v_data_consegna"), tabella_ds,
                                                            QStringLiteral("data_consegna"), {632, y, 100, 22});
    v_data_consegna_ovr = vcl::componente<vcl::TRzBitBtn>(g, QStringLiteral("v_data_consegna_ovr"), {736, y, 26, 22},
                                                          QStringLiteral("..."));
    v_data_consegna_ovr->set_Hint(QStringLiteral("aggiorna data consegna della riga ordine collegata"));
    y += 26;
    vcl::componente<vcl::TRzLabel>(g, "Label_frn_codice", {8, y + 2, 200, 20}, "codice fornitore");
    collegato(g, tabella_ds,
              {.codice = "v_frn_codice",
               .campo = "frn_codice",
               .posto_codice = {210, y, 100, 22},
               .descrizione = "v_frn_descrizione",
               .posto_descrizione = {314, y, 360, 22},
               .query = "frn",
               .sql = "select codice, concat(trim(descrizione1), ' ', citta) descrizione, "
                      "tma_codice_conto_terzi, obsoleto from frn where codice = :codice",
               .archivio = {"arc.arcdit", "frn", "FRN", "GESFRN"}},
              v_frn_codice, frn, v_frn_descrizione);
    y += 26;
    vcl::componente<vcl::TRzLabel>(g, "Label_lot_codice", {8, y + 2, 200, 20}, "lotto");
    v_lot_codice = edit_testata(g, "v_lot_codice", "lot_codice", {210, y, 160, 22});
    vcl::componente<vcl::TRzLabel>(g, "Label_quantita_ordini_fornitore", {380, y + 2, 150, 20},
                                   "quantità ordini fornitore");
    // Bound to its own query and not to the header: the total of the supplier orders issued for
    // this order is not a column of opt, so it is current only after oar_quantita has been opened
    // again for the order shown.
    v_quantita_ordini_fornitore = componente_dati<trzdbnumericedit_vx>(g, QStringLiteral("v_quantita_ordini_fornitore"),
                                                                       create_ds(oar_quantita),
                                                                       QStringLiteral("quantita"), {532, y, 110, 22});
    v_quantita_ordini_fornitore->setStyleSheet(QStringLiteral("background-color: lime;"));
    y += 26;
    vcl::componente<vcl::TRzLabel>(g, "Label_cli_descrizione", {8, y + 2, 200, 20}, "cliente ordinante");
    // cli_descrizione is computed by the header's SQL and is no column of opt, so there is nothing
    // to write it to. That is why it is among the fields disabled at the end of this method.
    v_cli_descrizione = edit_testata(g, "v_cli_descrizione", "cli_descrizione", {210, y, 420, 22});
    vcl::componente<vcl::TRzLabel>(g, "Label_priorita", {640, y + 2, 60, 20}, "priorita");
    v_priorita = edit_testata(g, "v_priorita", "priorita", {702, y, 30, 22});
    y += 26;
    v_avanzamento_fasi = gesordp_spunta(g, "v_avanzamento_fasi", tabella_ds, "avanzamento_fasi", {8, y, 150, 22},
                                        "avanzamento fasi");
    v_esiste_oat = gesordp_spunta(g, "v_esiste_oat", tabella_ds, "esiste_oat", {164, y, 200, 22},
                                  "emesso ordine conto lavoro");
    v_fasi_non_sequenziali = gesordp_spunta(g, "v_fasi_non_sequenziali", tabella_ds, "fasi_non_sequenziali",
                                            {370, y, 170, 22}, "fasi non sequenziali");
    v_abilita_evasione = gesordp_spunta(g, "v_abilita_evasione", tabella_ds, "abilita_evasione", {546, y, 170, 22},
                                        "abilitata evasione ");
    // Shown only: what the server computes, the order's label and state.
    for (QWidget* w : std::initializer_list<QWidget*>{v_serie_documento, v_quantita_evasa_finiti,
                                                      v_quantita_ordini_fornitore, v_cli_descrizione, v_esiste_oat})
        ARC->disabilita_campo(w);
}

void TGESORDP::crea_pagina_commessa()
{
    using vcl::componente_dati;
    QWidget* c = tab_commessa;
    vcl::componente<vcl::TRzLabel>(c, "Label_cms_codice", {8, 8, 120, 20}, "codice commessa");
    // Besides the description the query brings the job's customer, deposit and closed flag.
    // cmt_codice is the job's first subjob in the order of tipologia: with "B" and "A" it is "A",
    // and with no subjob it is null.
    collegato(c, tabella_ds,
              {.codice = "v_cms_codice",
               .campo = "cms_codice",
               .posto_codice = {130, 6, 120, 22},
               .descrizione = "v_cms_descrizione",
               .posto_descrizione = {254, 6, 360, 22},
               .query = "cms",
               .sql = "select codice, descrizione1 descrizione, cli_codice, tma_codice, chiusa, (select "
                      "cmt.tipologia from cmt where cmt.cms_codice = cms.codice order by cmt.tipologia limit "
                      "1) cmt_codice from cms where codice = :codice",
               .archivio = {"arc.arcdit", "cms", "CMS", "GESCMS"}},
              v_cms_codice, cms, v_cms_descrizione);
    vcl::componente<vcl::TRzLabel>(c, "Label_cmt_codice", {8, 36, 120, 20}, "sottocommessa");
    // The column is called tipologia although the field is named after cmt. Its description
    // depends on the job as well as on this code, so cmt must be opened again when either of them
    // changes; the binding alone does not do that.
    v_cmt_codice = componente_dati<trzdbedit_vx>(c, QStringLiteral("v_cmt_codice"), tabella_ds,
                                                 QStringLiteral("tipologia"), {130, 34, 120, 22});
    v_cmt_descrizione = componente_dati<trzdbeditdescrizione_vx>(c, QStringLiteral("v_cmt_descrizione"), create_ds(cmt),
                                                                 QStringLiteral("descrizione"), {254, 34, 360, 22});
    vcl::componente<vcl::TRzLabel>(c, "Label_data_inizio_lavorazione", {8, 64, 120, 20}, "inizio lavorazione");
    v_data_inizio_lavorazione = componente_dati<trzdbdatetimeedit_vx>(
        c, QStringLiteral("v_data_inizio_lavorazione"), tabella_ds, QStringLiteral("data_inizio_lavorazione"),
        {130, 62, 100, 22});
    v_gruppo_origine = vcl::componente<vcl::TRzGroupBox>(c, QStringLiteral("v_gruppo_origine"), {8, 94, 620, 60},
                                                         QStringLiteral("documento di origine"));
    vcl::componente<vcl::TRzLabel>(v_gruppo_origine, "Label_documento_origine", {8, 24, 110, 20}, "documento origine");
    v_documento_origine = componente_dati<trzdbedit_vx>(v_gruppo_origine, QStringLiteral("v_documento_origine"),
                                                        tabella_ds, QStringLiteral("documento_origine"),
                                                        {120, 22, 140, 22});
    vcl::componente<vcl::TRzLabel>(v_gruppo_origine, "Label_doc_progressivo_origine", {266, 24, 70, 20}, "progressivo");
    v_doc_progressivo_origine = componente_dati<trzdbnumericedit_vx>(
        v_gruppo_origine, QStringLiteral("v_doc_progressivo_origine"), tabella_ds,
        QStringLiteral("doc_progressivo_origine"), {338, 22, 90, 22});
    vcl::componente<vcl::TRzLabel>(v_gruppo_origine, "Label_doc_riga_origine", {434, 24, 30, 20}, "riga");
    v_doc_riga_origine = componente_dati<trzdbnumericedit_vx>(v_gruppo_origine, QStringLiteral("v_doc_riga_origine"),
                                                              tabella_ds, QStringLiteral("doc_riga_origine"),
                                                              {466, 22, 60, 22});
    // Document kind, number and row together point to the row this order came from. Changing one
    // of them by hand would make the order point to another row, so they are only shown.
    for (QWidget* w :
         std::initializer_list<QWidget*>{v_documento_origine, v_doc_progressivo_origine, v_doc_riga_origine})
        ARC->disabilita_campo(w);
    // FormCreate ties this button to v_documento_origine: it is enabled only while the order names
    // a document of origin.
    v_gestione_collegato = vcl::componente<vcl::TRzBitBtn>(c, QStringLiteral("v_gestione_collegato"),
                                                           {634, 110, 150, 26}, QStringLiteral("gestione collegato"));
}

void TGESORDP::crea_righe()
{
    crea_campi_riga();
    crea_esistenze_riga();
    crea_colonne_righe();
}

void TGESORDP::crea_campi_riga()
{
    using vcl::componente_dati;
    QWidget* p = tab_pagina_righe;
    // The two short functions differ from edit_testata and numero_testata in their data source:
    // what they make is bound to tabella_righe_ds and so follows the current row, not the header.
    const auto numero = [this, p](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbnumericedit_vx>(p, nome, tabella_righe_ds, campo, r);
    };
    const auto spunta = [this, p](const char* nome, const char* campo, QRect r, const char* testo) {
        return gesordp_spunta(p, nome, tabella_righe_ds, campo, r, testo);
    };
    vcl::componente<vcl::TRzLabel>(p, "Label_art_codice_materie_prime", {8, 8, 100, 20}, "codice articolo");
    // The row's article has a query of its own, apart from the header's art_finiti. With a shared
    // one, moving to another row would replace the description and unit of the article to be
    // produced.
    collegato(p, tabella_righe_ds,
              {.codice = "v_art_codice_materie_prime",
               .campo = "art_codice",
               .posto_codice = {110, 6, 160, 22},
               .descrizione = "v_art_descrizione_materie_prime",
               .posto_descrizione = {274, 6, 360, 22},
               .query = "art_materie_prime",
               .sql = "select art.codice, concat(trim(art.descrizione1), ' ', art.descrizione2) descrizione, "
                      "art.tum_codice, art.lotti, art.obsoleto, art.tipo_articolo, art.tcn_codice, "
                      "art.frn_codice from art where art.codice = :codice",
               .archivio = {"arc.arcdit", "art", "ART", "GESART"}},
              v_art_codice_materie_prime, art_materie_prime, v_art_descrizione_materie_prime);
    vcl::componente<vcl::TRzLabel>(p, "Label_quantita_materie_prime", {8, 36, 100, 20}, "quantità necessaria");
    v_quantita_materie_prime = numero("v_quantita_materie_prime", "quantita", {110, 34, 110, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_tum_codice_materie_prime", {226, 36, 30, 20}, "u.m.");
    v_tum_codice_materie_prime = componente_dati<trzdbeditdescrizione_vx>(
        p, QStringLiteral("v_tum_codice_materie_prime"), create_ds(art_materie_prime), QStringLiteral("tum_codice"),
        {258, 34, 50, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_costo_unitario", {316, 36, 90, 20}, "costo unitario");
    v_costo_unitario = numero("v_costo_unitario", "costo_unitario", {408, 34, 110, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_tma_codice", {8, 64, 100, 20}, "codice deposito");
    collegato(p, tabella_righe_ds,
              {.codice = "v_tma_codice",
               .campo = "tma_codice",
               .posto_codice = {110, 62, 60, 22},
               .descrizione = "v_tma_descrizione",
               .posto_descrizione = {174, 62, 300, 22},
               .query = "tma",
               .sql = "select codice, descrizione from tma where codice = :codice",
               .archivio = {"arc.arcdit", "tma", "TMA", "GESTMA"}},
              v_tma_codice, tma, v_tma_descrizione);
    vcl::componente<vcl::TRzLabel>(p, "Label_sequenza", {484, 64, 30, 20}, "seq.");
    v_sequenza = numero("v_sequenza", "sequenza", {516, 62, 60, 22});
    v_sequenza->set_decimalplaces(0);
    v_semilavorato = spunta("v_semilavorato", "semilavorato", {8, 90, 120, 22}, "semilavorato");
    v_assistenza_tecnica = spunta("v_assistenza_tecnica", "assistenza_tecnica", {134, 90, 150, 22},
                                  "assistenza tecnica");
    vcl::componente<vcl::TRzLabel>(p, "Label_quantita_evasa_materie_prime", {8, 120, 110, 20}, "quantità utilizzata");
    v_quantita_evasa_materie_prime = numero("v_quantita_evasa_materie_prime", "quantita_evasa", {120, 118, 100, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_quantita_spedita", {226, 120, 90, 20}, "quantità spedita");
    v_quantita_spedita = numero("v_quantita_spedita", "quantita_spedita", {318, 118, 100, 22});
    // Computed by the rows' SQL as the quantity divided by the pieces per package, rounded up: 25
    // pieces at 10 each give 3. When the article has no package size, nullif avoids the division
    // by zero and coalesce shows 0. numero_confezioni works alike with pezzi_confezione.
    vcl::componente<vcl::TRzLabel>(p, "Label_numero_colli", {426, 120, 80, 20}, "numero colli");
    v_numero_colli = numero("v_numero_colli", "numero_colli", {508, 118, 70, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_numero_confezioni", {584, 120, 110, 20}, "numero confezioni");
    v_numero_confezioni = numero("v_numero_confezioni", "numero_confezioni", {696, 118, 70, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_quantita_approntata", {8, 148, 110, 20}, "quantità approntata");
    v_quantita_approntata = numero("v_quantita_approntata", "quantita_approntata", {120, 146, 100, 22});
    // These are computed columns or progress figures and not input, so they are locked.
    // v_quantita_approntata is left out of the list and is not locked here.
    for (QWidget* w : std::initializer_list<QWidget*>{v_quantita_evasa_materie_prime, v_quantita_spedita,
                                                      v_numero_colli, v_numero_confezioni})
        ARC->disabilita_campo(w);
}

void TGESORDP::crea_esistenze_riga()
{
    QWidget* p = tab_pagina_righe;
    // Builds one box with three stock figures. Despite its name, `prefisso` goes at the end of
    // each object name, "v_esistenza_deposito" + "_finito" for example, which keeps the names of
    // the two boxes apart. The edits have no data source, so code has to put the figures in.
    const auto gruppo = [p](const char* nome, const char* testo, int x, trzedit_vx*& deposito, trzedit_vx*& totale,
                            trzedit_vx*& principale, const char* prefisso) {
        auto* g = vcl::componente<vcl::TRzGroupBox>(p, QLatin1String(nome), {x, 176, 300, 80},
                                                    QString::fromUtf8(testo));
        const QString base = QLatin1String(prefisso);
        int yy = 18;
        // The pairs hold the addresses of the members passed by reference, so the assignment
        // through `campo` sets the form's own pointers. The lines start at 18, 38 and 58 and end
        // at 78, just inside the box of 80; a fourth would need a taller box.
        for (auto [campo, etichetta] :
             {std::pair{&deposito, "deposito"}, std::pair{&totale, "totale"}, std::pair{&principale, "principale"}}) {
            vcl::componente<vcl::TRzLabel>(g, QStringLiteral("Label_esistenza_") + QLatin1String(etichetta) + base,
                                           {8, yy + 2, 80, 18}, QLatin1String(etichetta));
            *campo = vcl::componente<trzedit_vx>(g, QStringLiteral("v_esistenza_") + QLatin1String(etichetta) + base,
                                                 {90, yy, 120, 20});
            ARC->disabilita_campo(*campo);
            yy += 20;
        }
        return g;
    };
    v_esistenza_finito = gruppo("v_esistenza_finito", "situazione esistenza finito", 8, v_esistenza_deposito_finito,
                                v_esistenza_totale_finito, v_esistenza_principale_finito, "_finito");
    v_esistenza_materia_prima = gruppo("v_esistenza_materia_prima", "situazione esistenza materia prima", 316,
                                       v_esistenza_deposito_materia_prima, v_esistenza_totale_materia_prima,
                                       v_esistenza_principale_materia_prima, "_materia_prima");
}

void TGESORDP::crea_colonne_righe()
{
    // Each name must match a column of testo_righe. art_descrizione, numero_colli and
    // numero_confezioni are computed there, while the others come from opr itself; a column
    // renamed in the SQL has to be renamed here too.
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"riga", "riga", 45}, std::tuple{"sequenza", "seq.", 45},
          std::tuple{"art_codice", "codice articolo", 130}, std::tuple{"art_descrizione", "descrizione", 260},
          std::tuple{"quantita", "quantità", 80}, std::tuple{"quantita_approntata", "approntato", 80},
          std::tuple{"quantita_evasa", "qtà utilizzata", 80}, std::tuple{"quantita_spedita", "qtà spedita", 80},
          std::tuple{"tma_codice", "deposito", 60}, std::tuple{"costo_unitario", "costo", 80},
          std::tuple{"quantita_disposta", "qtà disposta", 80}, std::tuple{"numero_colli", "colli", 60},
          std::tuple{"numero_confezioni", "confezioni", 70}})
        v_griglia_righe->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
}

void TGESORDP::crea_bottoni()
{
    using vcl::componente_dati;
    QWidget* base = tab_pannello_bottoni_nuovi_base;
    QWidget* extra = tab_pannello_bottoni_nuovi_extra;
    // This third page is added to the base's button pages and has to exist before
    // crea_pulsanti_ordine, which puts the reversal buttons on it.
    tab_pannello_bottoni_nuovi_storni = gesordp_pagina(tab_pannello_bottoni_nuovi, "tab_pannello_bottoni_nuovi_storni",
                                                       "X");

    vcl::componente<vcl::TRzLabel>(base, "Label_situazione", {4, 64, 140, 18}, "situazione");
    v_situazione = componente_dati<trzdbedit_vx>(base, QStringLiteral("v_situazione"), tabella_ds,
                                                 QStringLiteral("situazione"), {4, 82, 140, 22});
    vcl::componente<vcl::TRzLabel>(base, "Label_situazione_riga", {4, 108, 140, 18}, "situazione riga");
    // Bound to the rows, unlike v_situazione above it: it shows the state of the row the grid
    // stands on and changes with it.
    v_situazione_riga = componente_dati<trzdbedit_vx>(base, QStringLiteral("v_situazione_riga"), tabella_righe_ds,
                                                      QStringLiteral("situazione"), {4, 126, 140, 22});
    vcl::componente<vcl::TRzLabel>(base, "Label_fas_codice", {4, 152, 140, 18}, "ultima fase lavorata");
    // Shows the phase computed by the header's SQL. FormCreate attaches colora_fase to its
    // changes.
    v_fas_codice = componente_dati<trzdbedit_vx>(base, QStringLiteral("v_fas_codice"), tabella_ds,
                                                 QStringLiteral("fas_codice"), {4, 170, 140, 22});
    vcl::componente<vcl::TRzLabel>(extra, "Label_quantita_scarto", {4, 4, 140, 18}, "quantità scarto");
    v_quantita_scarto = componente_dati<trzdbnumericedit_vx>(extra, QStringLiteral("v_quantita_scarto"), tabella_ds,
                                                             QStringLiteral("quantita_scarto"), {4, 22, 140, 22});
    for (QWidget* w : std::initializer_list<QWidget*>{v_situazione, v_situazione_riga, v_fas_codice, v_quantita_scarto})
        ARC->disabilita_campo(w);
    crea_pulsanti_ordine();
    crea_strumenti_ordine();
}

void TGESORDP::crea_pulsanti_ordine()
{
    QWidget* base = tab_pannello_bottoni_nuovi_base;
    QWidget* extra = tab_pannello_bottoni_nuovi_extra;
    QWidget* storni = tab_pannello_bottoni_nuovi_storni;
    // `y` is passed by reference and grows by 26 with each call, so the order of the calls is the
    // order on the page. Every button starts disabled and must be enabled by code that knows the
    // order's state. Without a focus policy a click leaves the focus in the field being edited, so
    // the click alone does not run that field's OnExit.
    const auto bottone = [](QWidget* padre, vcl::TRzBitBtn*& b, const char* nome, const char* testo, int& y) {
        b = vcl::componente<vcl::TRzBitBtn>(padre, QLatin1String(nome), {4, y, 148, 24}, QString::fromUtf8(testo));
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
        y += 26;
    };
    // Each page has its own running height. The first two start below the fields crea_bottoni
    // placed there: the phase ends at 170 + 22 = 192, so `yb` is 200, and the scrap quantity ends
    // at 22 + 22 = 44, so `ye` is 50. The third page holds only buttons and starts at 4.
    int yb = 200, ye = 50, ys = 4;
    bottone(base, v_evasione, "v_evasione", "evadi", yb);
    bottone(base, v_evasione_fasi, "v_evasione_fasi", "avanzamento fasi", yb);
    bottone(base, v_evasione_saldo, "v_evasione_saldo", "chiusura ordine", yb);
    bottone(base, v_lotti, "v_lotti", "approntamento", yb);
    bottone(base, v_lotti_globali, "v_lotti_globali", "approntamento globale", yb);
    bottone(base, v_genera_ordine_produzione, "v_genera_ordine_produzione", "ordine produzione", yb);
    bottone(base, v_opc, "v_opc", "ciclo lavorazione", yb);
    bottone(base, v_datconfas, "v_datconfas", "assegna date lavoro", yb);
    bottone(base, v_totalizza, "v_totalizza", "totalizza", yb);
    bottone(extra, v_annulla_rda, "v_annulla_rda", "annulla rda", ye);
    bottone(extra, v_aggiorna_dsb, "v_aggiorna_dsb", "aggiorna dsb articolo", ye);
    bottone(extra, v_analisi, "v_analisi", "analisi", ye);
    bottone(extra, v_visequ, "v_visequ", "equivalenti", ye);
    bottone(extra, v_equivalenti, "v_equivalenti", "articolo equivalente", ye);
    bottone(extra, v_equivalenti_filtro, "v_equivalenti_filtro", "equivalente con filtro", ye);
    bottone(extra, v_ordine_cliente, "v_ordine_cliente", "ordine cliente", ye);
    bottone(extra, v_lettore, "v_lettore", "lettore", ye);
    bottone(extra, v_cancella_collegati, "v_cancella_collegati", "cancella con collegati", ye);
    bottone(extra, v_cambia_deposito, "v_cambia_deposito", "cambia deposito", ye);
    bottone(extra, v_cruscotto, "v_cruscotto", "cruscotto", ye);
    bottone(extra, v_ddt_fornitore, "v_ddt_fornitore", "ddt fornitore", ye);
    bottone(extra, v_documento_originale, "v_documento_originale", "documento originale", ye);
    bottone(extra, v_gestione_movimenti_carico, "v_gestione_movimenti_carico", "movimenti carico", ye);
    bottone(extra, v_gestione_movimenti_scarico, "v_gestione_movimenti_scarico", "movimenti scarico", ye);
    bottone(extra, v_ordine, "v_ordine", "ordine", ye);
    bottone(extra, v_non_conformita, "v_non_conformita", "non conformità", ye);
    bottone(extra, v_formula, "v_formula", "formula", ye);
    bottone(extra, v_stampa_etichetta, "v_stampa_etichetta", "stampa etichetta", ye);
    bottone(storni, v_storno_evasione, "v_storno_evasione", "storno evasione", ys);
    bottone(storni, v_storno_movimenti, "v_storno_movimenti", "storno movimenti", ys);
    bottone(storni, v_scarichi_extra, "v_scarichi_extra", "scarichi extra", ys);
    bottone(storni, v_scarico_diretto, "v_scarico_diretto", "scarico diretto", ys);
    bottone(storni, v_storno_scarico_diretto, "v_storno_scarico_diretto", "storno scarico diretto", ys);
    bottone(storni, v_modula, "v_modula", "modula", ys);
}

void TGESORDP::crea_strumenti_ordine()
{
    // Like the buttons, the tools start disabled. The hint is the only text set on them, and no
    // handler is attached here.
    const auto strumento = [this](vcl::TRzToolButton*& t, const char* nome, const char* suggerimento) {
        t = vcl::componente<vcl::TRzToolButton>(toolbar, QLatin1String(nome), {0, 0, 24, 24});
        t->set_Hint(QString::fromUtf8(suggerimento));
        t->setEnabled(false);
    };
    strumento(tool_lavorazione_presso_terzi, "tool_lavorazione_presso_terzi",
              "emissione ordine di lavorazione al fornitore");
    strumento(tool_ddt_lavorazione_presso_terzi, "tool_ddt_lavorazione_presso_terzi",
              "emissione del ddt di conto lavoro");
    strumento(tool_distinta, "tool_distinta", "distinta di prelievo");
    strumento(tool_rda, "tool_rda", "richiesta di acquisto della riga");
    strumento(tool_rda_totale, "tool_rda_totale", "richiesta di acquisto di tutte le righe");
    strumento(tool_movmag, "tool_movmag", "gestione carico materie prime su magazzino di produzione");
    strumento(tool_documenti_allegati, "tool_documenti_allegati", "documenti allegati");
    strumento(tool_staordfas, "tool_staordfas", "situazione avanzamento fasi");
    strumento(tool_etiart, "tool_etiart", "stampa etichette con programma ETIART");
}

// ---------------------------------------------------------------------------
// Settings, creation, show, destroy

void TGESORDP::imposta_archivio()
{
    // The texts are set after the base's own settings so that they replace them. The restriction
    // by type comes last because it rewrites a line of the header text: done earlier, it would be
    // lost when the full text is set.
    TGESDOC::imposta_archivio();
    // fas_codice is the started phase with the highest sequence, else the highest completed one,
    // else an empty text. The sequence is cast to a number because as text "9" would sort after
    // "10". The customer comes from the job when the order has one; otherwise it is found through
    // the customer order of the order whose number is in progressivo_finito.
    tabella->SQL().set_Text(QString::fromUtf8(testo_testata));
    // The select returns computed columns next to those of opt, so the table that receives the
    // changes has to be named. The same goes for opr below, whose text also joins art.
    tabella->set_UpdatingTable(QStringLiteral("opt"));
    // `rda` has three values, and the order of its cases matters: a pending authorised request
    // gives 'autorizzata', any other pending one 'si', none 'no'. With the cases swapped,
    // 'autorizzata' would never appear. art is joined with a left join so that a row stays visible
    // even when its article is not found. esiste_dsb is null when the component is not in the bill
    // of the order's article.
    tabella_righe->SQL().set_Text(QString::fromUtf8(testo_righe));
    tabella_righe->set_UpdatingTable(QStringLiteral("opr"));
    incremento_righe = 1;
    // Entries are separated by ";" and each is a column followed by its title, so neither part may
    // contain a comma or a semicolon.
    campi_navigatore = QStringLiteral("data_documento,data;numero_documento,numero;top_codice,tipo;art_codice,"
                                      "articolo;quantita,quantità;situazione,situazione");
    // The user's allowed types restrict the header and its navigation.
    if (tipi_utente())
        restrizione_tipi();
}

void TGESORDP::crea_motori()
{
    // The engines are made before the helpers at the end, which receive the whole form and may
    // reach for them. FormDestroy releases the engines in the reverse of this order, so a new one
    // needs its line there as well.
    dicint = std::make_unique<TDICINT>(QStringLiteral("C"));
    calfas = std::make_unique<TCALFAS>(*ARC);
    cerca_prezzi = std::make_unique<TCERCA_PREZZO>(ARC->arc, ARC->arcdit);
    nca = crea_nca(ARC->arcdit);
    totacq = std::make_unique<TTOTACQ>();
    totven = std::make_unique<TTOTVEN>();
    tipinv = std::make_unique<TTIPINV>(*ARC);
    valdsb = std::make_unique<TVALDSB>(*ARC);
    przinv = std::make_unique<TPRZINV>(*ARC);
    // Only the exact text "si" switches an option on; an empty setting or any other word counts as
    // off.
    const auto flag = [](const char* nome) { return impostazione_ditta(QLatin1String(nome)) == TFORMBASE::si; };
    // The five options are read once, when the window is made. A setting changed while it is open
    // does not reach this engine.
    fabdin = std::make_unique<TFABDIN>(*ARC, flag("rda_esistenza_op"), flag("rda_scorta_minima_op"),
                                       flag("rda_scorta_massima_op"), flag("rda_impegnato_op"),
                                       flag("rda_ordinato_op"));
    rma = crea_rma(ARC->arcdit);
    // From here on each helper is given the form itself and not single values, so it works on the
    // current data and must not outlive the form.
    esplosione_ordine = std::make_unique<tesplosione_ordine>(*this);
    scarico_componenti_ordine = std::make_unique<tscarico_componenti_ordine>(*this);
    registrazione_ordine = std::make_unique<tregistrazione_ordine>(*this);
    richieste_ordine = std::make_unique<trichieste_ordine>(*this);
    preparazione_ordine = std::make_unique<tpreparazione_ordine>(*this);
    evasione_ordine = std::make_unique<tevasione_ordine_produzione>(*this);
    cancellazione_collegati = std::make_unique<tcancellazione_ordini_collegati>(*this);
    validazione_ordine = std::make_unique<tvalidazione_ordine>(*this);
}

void TGESORDP::imposta_schermata()
{
    TGESDOC::imposta_schermata();
    // The allowed types are read before the archive opens the header on the
    // texts they restrict.
    utntop->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    // Opened once for the active user and not again here, so types granted later apply to the next
    // window.
    utntop->Open();
    // FormCreate uses preparazione_ordine and esplosione_ordine without testing them, so the
    // engines must have been made by then.
    crea_motori();
}

void TGESORDP::FormCreate()
{
    // What follows changes things the base has prepared, such as the barcode query, so the base
    // has to run first.
    TGESDOC::FormCreate();
    collega_movimenti_produzione();
    collega_scarico();
    collega_evasione();
    // The barcode query holds "x2x2" in place of the table of the rows, and here it becomes opr.
    // The query cannot be opened before this replacement.
    riga_barcode->SQL().set_Text(riga_barcode->SQL().Text().replace(QStringLiteral("x2x2"), QStringLiteral("opr")));
    if (tipi_utente())
        imposta_lookup(v_progressivo,
                       {QStringLiteral("arc.arcdit"), QStringLiteral("opt"), QStringLiteral("OPTUTN"), {}},
                       archivio_lookup::proprio);
    v_fas_codice->OnChange = [this](QObject*) { colora_fase(); };
    // The test reads the header record through campo and not the text in the widget. With the
    // table closed campo returns an empty text, so the button is switched off then too.
    v_documento_origine->OnChange = [this](QObject*) {
        abilita(v_gestione_collegato, !campo("documento_origine").isEmpty());
    };
    collega_comandi();
    collega_collegati();
    collega_campi();
    passi_collegati = true;
    collega_commessa();
    data_documento = ARC->data_ora_corrente().date();
    progressivo_padre = numero_riga_padre = 0;
    creazione_automatica = false;

    const auto d = [](const char* nome) { return impostazione_ditta(QLatin1String(nome)); };
    tmo_codice_finiti = d("tmo_codice_finiti");
    tma_codice_finiti = d("tma_codice_finiti");
    tmo_codice_materie_prime = d("tmo_codice_materie_prime");
    tma_codice_materie_prime = d("tma_codice_materie_prime");
    // One setting fills both fields. Its key is shorter than the field's name and must stay
    // exactly as written, because it is the name the value is looked up by.
    tda_codice_produzione_presso_terzi = tda_codice = d("tda_codice_produzione_presso_te");
    art_codice_sconti_fattura_acq = d("art_codice_sconti_fattura_acq");
    art_codice_sconto_cassa_acq = d("art_codice_sconto_cassa_acq");
    tiv_codice_omaggi = d("tiv_codice_omaggi_acquisto");
    costo_produzione = d("costo_produzione");
    // Two wordings stand for the same cost. Turning the first into the second here means that
    // later comparisons need to know only "ultimo prezzo acquisto".
    if (costo_produzione == QLatin1String("ultimo costo"))
        costo_produzione = QStringLiteral("ultimo prezzo acquisto");
    varia_dsb_ordp = d("varia_dsb_ordp");
    // The default explosion type is kept in the helper and not in the form, so whoever needs it
    // must ask preparazione_ordine.
    preparazione_ordine->tipo_esplosione = d("tipo_esplosione");
    // Returns the taq_codice of an article, or an empty text when apri finds none. It reuses the
    // single query art_sconti, so the value is copied out before the next call opens it for
    // another article.
    const auto taq = [this](const QString& articolo) {
        return art_sconti->apri({{"codice", articolo}})
            ? art_sconti->FieldByName(QStringLiteral("taq_codice"))->AsString()
            : QString();
    };
    // The two article codes must have been read from the settings above; before that, the lookup
    // would run on empty codes.
    taq_codice_sconti_fattura = taq(art_codice_sconti_fattura_acq);
    taq_codice_sconto_cassa = taq(art_codice_sconto_cassa_acq);
    // Clicking the tool, instead of calling a method, runs whatever is attached to it and leaves
    // the button in the matching state. The pointer is tested because the base may not have made
    // the tool.
    if (d("magazzino_ridimensiona_griglia") == si && tool_altezza_righe)
        tool_altezza_righe->click();

    esplosione_ordine->apri_semilavorati();

    // Only these three quantities get the number of decimals for input. The other five in the next
    // loop are locked fields, for which the display format is enough.
    for (trzdbnumericedit_vx* q : {v_quantita_finiti, v_quantita_materie_prime, v_quantita_approntata})
        q->set_decimalplaces(ARC->formati.decimali_quantita);
    for (trzdbnumericedit_vx* q :
         {v_quantita_finiti, v_quantita_evasa_finiti, v_quantita_materie_prime, v_quantita_approntata,
          v_quantita_evasa_materie_prime, v_quantita_spedita, v_quantita_ordini_fornitore, v_quantita_scarto})
        q->set_DisplayFormat(ARC->formati.maschera_quantita);
    v_costo_unitario->set_decimalplaces(ARC->formati.decimali_prezzo_acq);
    v_costo_unitario->set_DisplayFormat(ARC->formati.maschera_prezzo_acq);
    // Both counters start from the company's decimals for quantities, the same figure the input
    // fields have just received.
    cifre_decimali_quantita_finiti = cifre_decimali_quantita_materie_prime = quint16(ARC->formati.decimali_quantita);
}

void TGESORDP::FormShow()
{
    // Only an explicit "no" locks the document code; a missing setting leaves it open.
    if (impostazione_ditta(QStringLiteral("usa_top_codice")) == QLatin1String("no"))
        ARC->disabilita_campo(v_top_codice);
    // The batch is kept in the company's case, as typed otherwise.
    const QString maiuscole = impostazione_ditta(QStringLiteral("case_lotti"));
    // The function outlives FormShow, so it keeps its own copy of the setting. With "maiuscolo",
    // "ab12" becomes "AB12"; with a value other than the two tested, the batch stays as typed.
    // Comparing first avoids a write, and so a changed record, when the case is already right.
    v_lot_codice->OnExit = [this, maiuscole](QObject*) {
        const QString lotto = campo("lot_codice");
        if (maiuscole == QLatin1String("maiuscolo") && lotto != lotto.toUpper())
            scrivi("lot_codice", lotto.toUpper());
        else if (maiuscole == QLatin1String("minuscolo") && lotto != lotto.toLower())
            scrivi("lot_codice", lotto.toLower());
        // Called after the conversion, so that it finds the batch in its final case. It runs
        // whether or not the case was changed.
        lotto_numerico_finito();
    };
    // Read before the base's show, so that whatever the base opens or starts there already finds
    // the parameters in place.
    preparazione_ordine->leggi_parametri();
    TGESDOC::FormShow();
}

// When no order was posted, primo_progressivo is 0 and the shared slot keeps what it held, so a
// caller cannot take 0 for a result. The slot is written before the base closes down.
void TGESORDP::FormDestroy()
{
    // The first order posted goes back to the caller that asked for it.
    if (primo_progressivo != 0)
        ARC->passaggio.parametri_tra_programmi[0] = primo_progressivo;
    // The base goes first, while the engines still exist, in case its closing steps lead back to
    // code of this form that uses them.
    TGESDOC::FormDestroy();
    // The engines go in the exact reverse of their creation in crea_motori, so one made later is
    // gone before those made earlier. The helpers that hold a reference to this form are not
    // released here and stay until the form itself is destroyed.
    rma.reset();
    fabdin.reset();
    przinv.reset();
    valdsb.reset();
    tipinv.reset();
    totven.reset();
    totacq.reset();
    nca.reset();
    cerca_prezzi.reset();
    calfas.reset();
    dicint.reset();
}

// ---------------------------------------------------------------------------
// Field helpers

QString TGESORDP::campo(const char* nome) const
{
    // A closed table and an unknown column both give an empty text, so handlers may call this
    // before an order is open. The price is that a misspelt name looks just like an empty field.
    if (!tabella->Active())
        return QString();
    const TField* f = tabella->FindField(QLatin1String(nome));
    return f ? f->AsString() : QString();
}

double TGESORDP::numero(const char* nome) const
{
    // As in campo, a closed table or an unknown column gives 0, which a caller cannot tell from a
    // stored 0.
    if (!tabella->Active())
        return 0;
    const TField* f = tabella->FindField(QLatin1String(nome));
    return f ? f->AsFloat() : 0;
}

// Does nothing, and reports nothing, unless the header is being inserted or edited, so handlers
// can call it while an order is only shown. Unlike campo it uses the field without testing it, so
// the name must be that of an existing column.
void TGESORDP::scrivi(const char* nome, const QVariant& valore)
{
    if (ARC->dataset_in_modifica(tabella))
        tabella->FieldByName(QLatin1String(nome))->set_Value(valore);
}

// True only during the insertion of a header. Once it is posted, a later edit of the same order
// gives false, and so does a closed table.
bool TGESORDP::ordine_nuovo() const { return tabella->Active() && tabella->State() == dsInsert; }

// The string is the name the window is registered under, so a caller that opens it by name must
// use the same spelling, and only after this function has run.
void inizializza_QVGESORDP() { vcl::register_form<TGESORDP>(QStringLiteral("TGESORDP")); }
