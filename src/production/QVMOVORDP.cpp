/*
 * Moves the components of one production order between two deposits by writing a pair of stock
 * movements. CreateComponents builds the queries and an in-memory table; FormShow opens the order,
 * proposes kind and deposit and fills the table, where the user types how much of each row to
 * move. Confirming runs crea_movimento_prelievo twice in one transaction, and each run writes a
 * header, reads the settings of its kind and then writes the rows with a nonzero quantity. The
 * second run uses the numbers the first leaves in progressivo_principale and progressivo_lotti, so
 * their order is fixed. Both runs share movmag and the cursor of righe, and progressivo must be
 * set before the form is shown.
 */
#include "QVMOVORDP.h"

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "QVSTAMOVORDP.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TVirtualTable.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZLIBRERIE_modula.h"
#include "ZZLIBRERIE_ubicazioni.h"
#include "ZZMOVMAG.h"
#include "campo_sessione.h"
#include "codice_obbligato.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "transazione.h"
#include "trzdbgrid_vx.h"

namespace {

// Origin texts stored with the movements: the first kind of origin is the production order, the
// second an earlier stock movement. Records already written keep the old wording if these change.
const QString movordp_origine = QStringLiteral("ordini produzione giro m.p.");
const QString movordp_origine_collegato = QStringLiteral("movimenti magazzino");

// One field of the in-memory table; dimensione is a length for the text fields and 0 for the
// numeric ones.
struct movordp_colonna {
    const char* campo;
    TFieldType tipo;
    int dimensione;
};

// The fields of righe. carica_righe fills each of them by name, so a field renamed or dropped here
// must change there too.
constexpr movordp_colonna movordp_tabella[] = {
    {"riga", ftInteger, 0},
    {"art_codice", ftString, 50},
    {"art_descrizione", ftString, 250},
    {"quantita", ftFloat, 0},
    {"quantita_disposta", ftFloat, 0},
    {"quantita_prelievo", ftFloat, 0},
    {"quantita_ordinata", ftFloat, 0},
    {"progressivo", ftInteger, 0},
};

} // namespace

// Shared by the total in opr and the list in oar, so both pick the same supplier rows. The second
// branch requires a non-empty cms_codice on the order; without that test, an order with no job
// would match every supplier row of the article that has no job either. A null ovr_tipo satisfies
// neither branch, because SQL treats both comparisons as unknown.
QString condizione_oar_componente()
{
    return QStringLiteral(
        "oar.situazione in ('inserito', 'evaso parziale') and ((oar.ovr_tipo = 'produzione' and "
        "oar.ovr_progressivo = opr.progressivo and oar.ovr_riga = opr.riga) or (oar.ovr_tipo <> 'produzione' and "
        "opt.cms_codice <> '' and oar.cms_codice = opt.cms_codice and oar.tipologia = opt.tipologia and "
        "oar.art_codice = opr.art_codice))");
}

TMOVORDP::TMOVORDP(QWidget* owner) : TFORMBASE(owner) {}

// Defined here rather than in the header, because the unique_ptr members need the complete TMOVMAG
// and TCERCA_PREZZO to delete them, and the header only declares those classes.
TMOVORDP::~TMOVORDP() = default;

void TMOVORDP::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("MOVORDP Carico materie prime su magazzino di produzione"));
    resize(1000, 600);
    // Without ARC the components can still be built, with a null connection; FormCreate and
    // FormShow do need ARC.
    TMyConnection* ditta = ARC ? ARC->arcdit : nullptr;
    // The left joins keep the order even when its type has no transfer kind or that kind has no
    // deposit; FormShow then falls back on the company settings.
    opt = vcl::query(
        this, QStringLiteral("opt"), ditta,
        QStringLiteral("select opt.*, tma.descrizione tma_descrizione, top.tmo_codice_movordp, "
                       "tmo.tma_codice tma_codice_movordp from opt left join tma on tma.codice = "
                       "opt.tma_codice_materie_prime left join top on top.codice = opt.top_codice left join tmo on "
                       "tmo.codice = top.tmo_codice_movordp where opt.progressivo = :progressivo"));
    // The subquery sums the open quantity in base units. sum gives null when no supplier row
    // matches, and coalesce turns that into 0, which is what hides the supplier tab.
    opr = vcl::query(this, QStringLiteral("opr"), ditta,
                     QStringLiteral("select opr.*, concat(trim(art.descrizione1), ' ', art.descrizione2) "
                                    "art_descrizione, coalesce((select sum(oar.tum_quantita_base - "
                                    "oar.tum_quantita_evasa_base) from oar where ") +
                         condizione_oar_componente() +
                         QStringLiteral("), 0) quantita_ordine from opr inner join opt on opt.progressivo = "
                                        "opr.progressivo left join art on art.codice = opr.art_codice where "
                                        "opr.progressivo = :progressivo order by opr.riga"));
    // The filter on tmo_codice_collegato makes a kind without a linked one look like an unknown
    // code, so it cannot pass the check as a valid record.
    tmo = vcl::query(this, QStringLiteral("tmo"), ditta,
                     QStringLiteral("select codice, descrizione, tmo_codice_collegato, esistenza, prezzo_proposto "
                                    "from tmo where codice = :codice and tmo_codice_collegato <> ''"));
    tma = vcl::query(this, QStringLiteral("tma"), ditta,
                     QStringLiteral("select codice, descrizione from tma where codice = :codice"));
    // Joins opr and opt through the two parameters only to provide the aliases the shared
    // condition needs. The residue here comes from quantita and quantita_evasa, not from the
    // base-unit columns summed in opr, so the two figures can differ.
    oar = vcl::query(this, QStringLiteral("oar"), ditta,
                     QStringLiteral("select oat.data_documento, oat.numero_documento, oat.serie_documento, "
                                    "oat.frn_codice, concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione, "
                                    "oar.quantita - oar.quantita_evasa quantita_residua, oar.data_consegna from oar "
                                    "inner join oat on oat.progressivo = oar.progressivo inner join opr on "
                                    "opr.progressivo = :progressivo and opr.riga = :riga inner join opt on "
                                    "opt.progressivo = opr.progressivo left join frn on frn.codice = oat.frn_codice "
                                    "where ") +
                         condizione_oar_componente() +
                         QStringLiteral(" order by oat.data_documento, oat.numero_documento"));
    // Comes after the queries, since the fields and the second grid are bound to tmo, tma and oar.
    crea_campi();
    crea_righe();
    v_conferma = vcl::componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {8, 560, 120, 28},
                                                 QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci = vcl::componente<vcl::TRzBitBtn>(this, QStringLiteral("v_esci"), {136, 560, 120, 28},
                                             QStringLiteral("Annulla"));
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
    tool_stampa = vcl::componente<vcl::TRzToolButton>(toolbar, QStringLiteral("tool_stampa"), {0, 0, 24, 24});
    tool_stampa->set_Hint(QStringLiteral("stampa situazione materiali dell'ordine"));
    tool_stampa->OnClick = [this](QObject* s) { tool_stampaClick(s); };
}

void TMOVORDP::crea_campi()
{
    pannello_selezione = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_selezione"), {8, 30, 984, 70});
    QWidget* p = pannello_selezione;
    vcl::componente<vcl::TRzLabel>(p, QStringLiteral("lbl_tmo_codice"), {8, 8, 260, 18},
                                   QStringLiteral("causale movimento [F4 F5 F6]"));
    v_tmo_codice = vcl::componente<trzedit_vx>(p, QStringLiteral("v_tmo_codice"), {270, 8, 60, 21});
    v_tmo_codice->set_MaxLength(4);
    imposta_lookup_ditta(v_tmo_codice, "tmo", "tmo", "GESTMO");
    // Bound to the tmo query, so the description follows the record the check on the code finds.
    v_tmo_descrizione = vcl::componente_dati<trzdbedit_vx>(p, QStringLiteral("v_tmo_descrizione"), create_ds(tmo),
                                                           QStringLiteral("descrizione"), {340, 8, 300, 21});
    v_tmo_descrizione->set_ReadOnly(true);
    vcl::componente<vcl::TRzLabel>(p, QStringLiteral("lbl_tma_codice"), {8, 36, 260, 18},
                                   QStringLiteral("codice deposito di prelievo materiale [F4 F5 F6]"));
    v_tma_codice = vcl::componente<trzedit_vx>(p, QStringLiteral("v_tma_codice"), {270, 36, 60, 21});
    v_tma_codice->set_MaxLength(4);
    imposta_lookup_ditta(v_tma_codice, "tma", "tma", "GESTMA");
    v_tma_descrizione = vcl::componente_dati<trzdbedit_vx>(p, QStringLiteral("v_tma_descrizione"), create_ds(tma),
                                                           QStringLiteral("descrizione"), {340, 36, 300, 21});
    v_tma_descrizione->set_ReadOnly(true);
    v_modula = vcl::componente<vcl::TRzCheckBox>(p, QStringLiteral("v_modula"), QRect(660, 8, 200, 17),
                                                 QStringLiteral("collegamento Modula"));
    // Leaving the panel checks both codes at once; v_confermaClick repeats the check before
    // writing.
    pannello_selezione->OnExit = [this](QObject* s) { pannello_selezioneExit(s); };
}

void TMOVORDP::crea_righe()
{
    righe = vcl::componente<TVirtualTable>(this, QStringLiteral("righe"));
    for (const movordp_colonna& c : movordp_tabella)
        righe->FieldDefs().Add(QLatin1String(c.campo), c.tipo, c.dimensione);
    // Keeps the rows in order-row sequence whatever order they are appended in.
    righe->set_IndexFieldNames(QStringLiteral("riga"));
    righe->Open();
    // Rows are the order's: none is added here.
    righe->BeforeInsert = [](TDataSet*) { vcl::Abort(); };
    // Runs when the user's edit of a row is posted; carica_righe takes it off while it fills the
    // table.
    righe->BeforePost = [this](TDataSet* d) { controlla_riga(d); };
    // Every move of the cursor refreshes the supplier tab, including the moves made by the loops
    // in this class.
    righe->AfterScroll = [this](TDataSet*) { mostra_ordini_fornitori(); };
    righe_ds = vcl::componente<TDataSource>(this, QStringLiteral("righe_ds"));
    righe_ds->set_DataSet(righe);

    pagine = vcl::componente<vcl::TRzPageControl>(this, QStringLiteral("pagine"), {8, 106, 984, 446});
    tab_righe = new vcl::TRzTabSheet(pagine);
    tab_righe->setObjectName(QStringLiteral("tab_righe"));
    tab_righe->set_Caption(QStringLiteral("quantità da trasferire"));
    tab_ordini_fornitori = new vcl::TRzTabSheet(pagine);
    tab_ordini_fornitori->setObjectName(QStringLiteral("tab_ordini_fornitori"));
    tab_ordini_fornitori->set_Caption(QStringLiteral("ordini fornitori"));
    // Hidden until mostra_ordini_fornitori finds a current row with something on order.
    tab_ordini_fornitori->set_TabVisible(false);

    v_griglia = vcl::componente<trzdbgrid_vx>(tab_righe, QStringLiteral("v_griglia"), {0, 0, 980, 420});
    v_griglia->setToolTip(QStringLiteral("quantità da trasferire"));
    v_griglia->set_DataSource(righe_ds);
    v_griglia->OnEnter = [this](QObject* s) { v_grigliaEnter(s); };
    // An empty mask when ARC is missing, so the grids can still be built.
    const QString maschera = ARC ? ARC->formati.maschera_quantita : QString();
    const struct {
        const char* campo;
        const char* titolo;
        int larghezza;
        bool quantita;
    } colonne[] = {
        {"riga", "riga", 40, false},
        {"art_codice", "articolo", 120, false},
        {"art_descrizione", "descrizione", 280, false},
        {"quantita", "quantità", 90, true},
        {"quantita_disposta", "qtà trasferita", 90, true},
        {"quantita_prelievo", "qtà da trasferire", 90, true},
        {"quantita_ordinata", "qtà ordinata", 90, true},
    };
    for (const auto& c : colonne) {
        // Titles contain accented letters and go through UTF-8; the field names are plain ASCII,
        // for which Latin-1 is enough.
        vcl::TColumn* colonna = v_griglia->Columns()->Add(QLatin1String(c.campo), QString::fromUtf8(c.titolo),
                                                          c.larghezza);
        // qstrcmp returns 0 on equality, so quantita_prelievo is the one column left open to
        // typing.
        colonna->set_ReadOnly(qstrcmp(c.campo, "quantita_prelievo") != 0);
        if (c.quantita)
            colonna->set_DisplayFormat(maschera);
    }

    v_griglia_ordini = vcl::componente<trzdbgrid_vx>(tab_ordini_fornitori, QStringLiteral("v_griglia_ordini"),
                                                     {0, 0, 980, 420});
    v_griglia_ordini->set_ReadOnly(true);
    v_griglia_ordini->set_DataSource(create_ds(oar));
    // Each tuple deduces to two const char* and an int, which gives the list a single type; an
    // entry with other types would not compile.
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"data_documento", "data", 80}, std::tuple{"numero_documento", "numero", 70},
          std::tuple{"serie_documento", "serie", 50}, std::tuple{"frn_codice", "fornitore", 80},
          std::tuple{"frn_descrizione", "descrizione", 280}, std::tuple{"quantita_residua", "residuo", 90},
          std::tuple{"data_consegna", "consegna", 80}}) {
        vcl::TColumn* colonna = v_griglia_ordini->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo),
                                                                 larghezza);
        if (qstrcmp(campo, "quantita_residua") == 0)
            colonna->set_DisplayFormat(maschera);
    }
}

// Creates the two helpers after the base class has done its part. One TMOVMAG serves both
// movements, so a value set on it for the first can still be there when the second is written.
void TMOVORDP::FormCreate()
{
    TFORMBASE::FormCreate();
    movmag = std::make_unique<TMOVMAG>(ARC->arcdit);
    cerca_prezzi = std::make_unique<TCERCA_PREZZO>(ARC->arc, ARC->arcdit);
}

void TMOVORDP::FormShow()
{
    TFORMBASE::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    // Needs progressivo already set by the opener; with no matching order opt is empty and both
    // proposals come from the company settings.
    opt->apri({{"progressivo", progressivo}});
    QString causale_proposta = opt->IsEmpty() ? QString() : opt->testo("tmo_codice_movordp");
    if (causale_proposta.isEmpty())
        causale_proposta = impostazione_ditta(QStringLiteral("tmo_codice_movordp"));
    // This is the deposit of the order type's kind. When the kind itself came from the company
    // setting, this is empty and the main deposit is proposed.
    QString deposito_proposto = opt->IsEmpty() ? QString() : opt->testo("tma_codice_movordp");
    if (deposito_proposto.isEmpty())
        deposito_proposto = impostazione_ditta(QStringLiteral("tma_codice_principale"));
    v_tmo_codice->set_Text(causale_proposta);
    v_tma_codice->set_Text(deposito_proposto);
    // Must follow the two set_Text calls, because it looks up the codes now in the editors.
    visualizza_descrizioni();
    carica_righe();
    // Ticked and enabled only where the link is active; the user can untick it to store the
    // movements without sending them.
    v_modula->set_Checked(ARC->modula_attivo());
    v_modula->setEnabled(ARC->modula_attivo());
    pagine->set_ActivePage(tab_righe);
    assegna_fuoco_controllo(v_tmo_codice);
}

// Rebuilds righe from the order's rows. The two handlers are set aside during the fill, since
// BeforeInsert aborts every insertion, and put back afterwards.
void TMOVORDP::carica_righe()
{
    opr->apri({{"progressivo", progressivo}});
    righe->Empty();
    // Filled by code: the insert guard and the row check are the user's.
    const auto guardia = righe->BeforeInsert;
    const auto controllo_riga = righe->BeforePost;
    righe->BeforeInsert = nullptr;
    righe->BeforePost = nullptr;
    for (opr->First(); !opr->Eof(); opr->Next()) {
        righe->Append();
        righe->FieldByName(QStringLiteral("riga"))
            ->set_AsInteger(opr->FieldByName(QStringLiteral("riga"))->AsInteger());
        righe->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
        righe->FieldByName(QStringLiteral("art_codice"))->set_AsString(opr->testo("art_codice"));
        righe->FieldByName(QStringLiteral("art_descrizione"))->set_AsString(opr->testo("art_descrizione"));
        righe->FieldByName(QStringLiteral("quantita"))->set_AsFloat(opr->numero("quantita"));
        righe->FieldByName(QStringLiteral("quantita_disposta"))->set_AsFloat(opr->numero("quantita_disposta"));
        // Nothing is proposed, so confirming without typing leaves da_spostare false and writes no
        // movement.
        righe->FieldByName(QStringLiteral("quantita_prelievo"))->set_AsFloat(0);
        righe->FieldByName(QStringLiteral("quantita_ordinata"))->set_AsFloat(opr->numero("quantita_ordine"));
        righe->Post();
    }
    righe->BeforeInsert = guardia;
    righe->BeforePost = controllo_riga;
    righe->First();
    // Called explicitly so that the tab is right even for an order without rows, where it must be
    // hidden and oar closed.
    mostra_ordini_fornitori();
}

// With blocco true this is a real check, called from controllo_campi; with false it only refreshes
// the description. The search on the whole tmo table is needed because the tmo query cannot tell
// an unlinked kind from a missing one.
void TMOVORDP::controlla_causale(bool blocco)
{
    // A kind that exists but moves nothing into production is told as such;
    // the check below then refuses it as it refuses an unknown code.
    if (blocco && controllo && !v_tmo_codice->Text().isEmpty() &&
        ARC->cerca_record(ARC->arcdit, QStringLiteral("tmo"), QStringLiteral("codice"),
                          QStringLiteral("tmo_codice_collegato"), v_tmo_codice->Text()) &&
        ARC->dataset_ricerca->testo("tmo_codice_collegato").isEmpty())
        mostra_messaggio(200,
                         QStringLiteral("la causale ") + v_tmo_codice->Text() +
                             QStringLiteral(" non ha una causale collegata"));
    controllo_codice_obbligato(*this, controllo, false, tmo, v_tmo_codice, blocco, nullptr, nullptr, nullptr);
}

void TMOVORDP::controlla_deposito(bool blocco)
{
    controllo_codice_obbligato(*this, controllo, false, tma, v_tma_codice, blocco, nullptr, nullptr, nullptr);
}

// Used on leaving the panel and again at confirmation, as the writing reads the kind from tmo and
// the deposit from its editor.
void TMOVORDP::controllo_campi()
{
    TFORMBASE::controllo_campi();
    controlla_causale(true);
    controlla_deposito(true);
}

void TMOVORDP::visualizza_descrizioni()
{
    TFORMBASE::visualizza_descrizioni();
    controlla_causale(false);
    controlla_deposito(false);
}

void TMOVORDP::pannello_selezioneExit(QObject*) { controllo_campi(); }

// Locks the header once the user reaches the rows. Nothing in this class enables the panel or the
// print button again, so both stay off until the window closes.
void TMOVORDP::v_grigliaEnter(QObject*)
{
    // Kind and deposit stay as they are while quantities are typed.
    pannello_selezione->setEnabled(false);
    tool_stampa->setEnabled(false);
    // FindField returns null for an unknown name where FieldByName would raise, hence the test.
    if (TField* f = righe->FindField(QStringLiteral("quantita_prelievo")))
        v_griglia->set_SelectedField(f);
}

// Compares the typed quantity with what is still to be moved. With quantita 10 and
// quantita_disposta 4 the residue is 6: typing 6 passes, typing 7 brings up the message.
void TMOVORDP::controlla_riga(TDataSet* d)
{
    if (d->numero("quantita") - d->numero("quantita_disposta") < d->numero("quantita_prelievo"))
        mostra_messaggio(200, QStringLiteral("la quantità prelevata è superiore al residuo da utilizzare"));
}

// Shows the supplier orders of the current row. oar is closed first in every case, so a row with
// nothing on order never leaves the previous row's list open.
void TMOVORDP::mostra_ordini_fornitori()
{
    const bool ordinata = !righe->IsEmpty() && righe->numero("quantita_ordinata") != 0;
    tab_ordini_fornitori->set_TabVisible(ordinata);
    oar->Close();
    if (!ordinata)
        return;
    oar->apri({{"progressivo", progressivo}, {"riga", righe->FieldByName(QStringLiteral("riga"))->AsInteger()}});
}

void TMOVORDP::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (vcl::tasto_invio(key) && (shift & Qt::ControlModifier)) {
        // Ctrl+Enter only moves the focus to the confirm button; clearing the key stops it from
        // being handled further as a plain Enter.
        key = 0;
        assegna_fuoco_controllo(v_conferma);
        return;
    }
    TFORMBASE::FormKeyDown(key, shift);
}

// Reads the kind now open in tmo, so it is valid only after controlla_causale has found one, and
// only for the columns that query selects.
QString TMOVORDP::causale(const char* nome) const { return tmo->testo(nome); }

// Stops at the first nonzero quantity and leaves the cursor there. Callers that go through the
// rows must start again with First, as crea_movimento_prelievo does.
bool TMOVORDP::da_spostare() const
{
    for (righe->First(); !righe->Eof(); righe->Next())
        if (righe->numero("quantita_prelievo") != 0)
            return true;
    return false;
}

void TMOVORDP::v_esciClick(QObject*) { Close(); }

void TMOVORDP::tool_stampaClick(QObject*)
{
    auto stampa = vcl::create_scoped_form<TSTAMOVORDP>(this);
    if (!stampa->esegui_form)
        return;
    stampa->progressivo = progressivo;
    stampa->ShowModal();
}

void TMOVORDP::v_confermaClick(QObject*)
{
    // A quantity just typed may still be in the edit buffer; posting it runs controlla_riga and
    // lets da_spostare see it.
    if (righe->editing())
        righe->Post();
    if (!da_spostare()) {
        Close();
        return;
    }
    controllo_campi();
    // Start from zero for each confirmation: leggi_causale_prelievo sets progressivo_modula only
    // while it is 0.
    progressivo_principale = progressivo_lotti = progressivo_modula = 0;
    // Both codes are copied before the transaction, so the second movement does not depend on what
    // happens to tmo during the first.
    const QString primo = causale("codice");
    const QString collegato = causale("tmo_codice_collegato");
    bool fatto = false;
    try {
        fatto = esegui_in_transazione([&] {
            // Takes from the picking deposit and must come first: it produces the number that the
            // second movement cites as its origin and copies its lots from.
            crea_movimento_prelievo(primo, v_tma_codice->Text(), true);
            crea_movimento_prelievo(collegato, opt->testo("tma_codice_materie_prime"), false);
        });
    } catch (...) {
        // The window closes however the movements ended.
        Close();
        throw;
    }
    // The robot hears of the movement only once it is stored for good.
    if (fatto && v_modula->Checked() && progressivo_modula != 0)
        invia_documento_modula(QStringLiteral("magazzino"), progressivo_modula);
    Close();
}

// One movement being written: its kind and deposit, and what its rows read.
struct TMOVORDP::prelievo {
    QString tmo_codice, tma_codice;
    bool primo = false;
    // Read once per movement, so header, price search and location records carry the same date.
    QDate oggi;
    // Both stay empty if the kind is not found; the location records then get no movement type.
    QString esistenza, prezzo_proposto;
    bool ubicazioni = false;
};

// The order of the steps matters: crea_testata_prelievo makes the movement number,
// leggi_causale_prelievo may keep that number for the robot, and the rows are written under it
// using the settings read.
void TMOVORDP::crea_movimento_prelievo(const QString& tmo_codice, const QString& tma_codice, bool primo)
{
    prelievo p;
    p.tmo_codice = tmo_codice;
    p.tma_codice = tma_codice;
    p.primo = primo;
    p.oggi = ARC->data_odierna();
    crea_testata_prelievo(p);
    leggi_causale_prelievo(p);
    p.ubicazioni = impostazione_ditta(QStringLiteral("ubicazione_multipla")) == si;
    for (righe->First(); !righe->Eof(); righe->Next())
        crea_riga_prelievo(p);
}

// Fills the header fields of movmag and writes them. Only the first movement names the linked kind
// and deposit.
void TMOVORDP::crea_testata_prelievo(const prelievo& p)
{
    TMOVMAG& m = *movmag;
    m.movmag_tmo_codice = p.tmo_codice;
    m.movmag_tma_codice = p.tma_codice;
    if (p.primo) {
        m.movmag_tmo_codice_collegato = causale("tmo_codice_collegato");
        m.movmag_tma_codice_collegato = opt->testo("tma_codice_materie_prime");
    }
    m.movmag_data_registrazione = p.oggi;
    m.movmag_data_documento = p.oggi;
    m.movmag_tipo_documento = QStringLiteral("produzione");
    m.movmag_numero_documento = opt->numero("numero_documento");
    m.movmag_serie_documento = opt->testo("serie_documento");
    m.movmag_ese_codice = ARC->esercizio.esercizio_attivo;
    m.movmag_tva_codice = ARC->formati.divisa_di_conto;
    // The movement is in the accounting currency, so the rate is 1.
    m.movmag_cambio = 1;
    m.movmag_cms_codice = opt->testo("cms_codice");
    m.movmag_tipologia = opt->testo("tipologia");
    m.movmag_documento_origine = p.primo ? movordp_origine : movordp_origine_collegato;
    // Chains the records backwards. For order 120 whose first movement gets number 500, the first
    // movement cites 120 and the second cites 500.
    m.movmag_doc_progressivo_origine = p.primo ? progressivo : progressivo_principale;
    m.crea_mmt();
    // Kept from the first movement only; the second run overwrites movmag_progressivo_mmt with its
    // own number.
    if (p.primo)
        progressivo_principale = progressivo_lotti = m.movmag_progressivo_mmt;
}

// Reads the settings of the movement being written, then decides which movement goes to the robot.
// Each search leaves its result in ARC->dataset_ricerca, so the values are copied out before the
// next search.
void TMOVORDP::leggi_causale_prelievo(prelievo& p)
{
    // The kind's own settings: the typed one is known, the linked one read.
    if (ARC->cerca_record(ARC->arcdit, QStringLiteral("tmo"), QStringLiteral("codice"),
                          QStringLiteral("esistenza, prezzo_proposto, descrizione"), p.tmo_codice)) {
        p.esistenza = ARC->dataset_ricerca->testo("esistenza");
        p.prezzo_proposto = ARC->dataset_ricerca->testo("prezzo_proposto");
    }
    // The test looks at both kinds whichever movement is being written. If either decreases stock,
    // the first movement's number is taken, and the second run finds it set and leaves it alone.
    if (progressivo_modula == 0) {
        QString esistenza_collegato;
        if (ARC->cerca_record(ARC->arcdit, QStringLiteral("tmo"), QStringLiteral("codice"), QStringLiteral("esistenza"),
                              causale("tmo_codice_collegato")))
            esistenza_collegato = ARC->dataset_ricerca->testo("esistenza");
        if (causale("esistenza") == QLatin1String("decrementa") || esistenza_collegato == QLatin1String("decrementa"))
            progressivo_modula = movmag->movmag_progressivo_mmt;
    }
}

// Writes the current row of righe into the movement. Price and amounts are worked out first, then
// the fields of movmag are set, the row is written, and the order and the locations are updated
// only if it really was.
void TMOVORDP::crea_riga_prelievo(const prelievo& p)
{
    TMOVMAG& m = *movmag;
    const double quantita = righe->numero("quantita_prelievo");
    if (quantita == 0)
        return;
    const QString art_codice = righe->testo("art_codice");
    const int riga_ordine = righe->FieldByName(QStringLiteral("riga"))->AsInteger();
    double prezzo = 0;
    QString tsm_codice, tsm_codice_art;
    // Looks up the price by the kind's prezzo_proposto, in this movement's own deposit, so the two
    // movements can value the same article differently.
    cerca_prezzi->cerca_prezzo(QString(), QString(), QString(), p.prezzo_proposto, art_codice, p.tma_codice, quantita,
                               prezzo, tsm_codice, tsm_codice_art, p.oggi, ARC->formati.divisa_di_conto, 1,
                               quint16(ARC->formati.decimali_prezzo_acq), QString(), 1, QString(), QString(), 0, 0,
                               false);
    QString tum_codice;
    ARC->unita_misura_articolo(art_codice, tum_codice);
    double importo = 0, importo_euro = 0, imposta = 0, imposta_valuta = 0, netto = 0;
    // Derives the amounts from quantity, price and the discount codes the price search returned,
    // so it has to follow that search.
    ARC->calcola_importi_riga(QStringLiteral("no"), QStringLiteral("no"), tum_codice, quantita, prezzo, 1, 0, QString(),
                              tsm_codice, tsm_codice_art, importo, importo_euro, imposta, imposta_valuta, netto, false);
    // The next row of the movement; a row that is not "fiscale" is not
    // written and takes no number, so both movements number alike.
    m.movmag_progressivo = 0;
    m.movmag_riga = 0;
    m.movmag_art_codice = art_codice;
    m.movmag_tma_codice_mmr = p.tma_codice;
    m.movmag_quantita = quantita;
    m.movmag_prezzo = prezzo;
    m.movmag_tsm_codice = tsm_codice;
    m.movmag_tsm_codice_art = tsm_codice_art;
    m.movmag_importo = importo;
    m.movmag_importo_euro = importo_euro;
    m.movmag_tipo_movimento = QStringLiteral("normale");
    // Both movements point to the order row here, even though the header of the second cites the
    // first movement.
    m.movmag_mmr_doc_riga_origine = riga_ordine;
    // Remembered because an unchanged row number after crea_mmr is the sign that nothing was
    // written.
    const int righe_prima = m.movmag_riga_mmr;
    // 0 means no lots to copy; the second movement passes the first one's number.
    m.crea_mmr(true, p.primo ? 0 : progressivo_lotti);
    if (m.movmag_riga_mmr == righe_prima)
        return;
    // Taken before any other row is written, as the location records refer to this one.
    const int riga_movimento = m.riga_scritta();
    // Only what a row moved counts as moved: the reversal takes off what
    // each row holds.
    if (p.primo)
        ARC->arcdit->ExecSQL(QStringLiteral("update opr set quantita_disposta = quantita_disposta + :quantita "
                                            "where progressivo = :progressivo and riga = :riga"),
                             {{"quantita", quantita}, {"progressivo", progressivo}, {"riga", riga_ordine}});
    // Written for both movements, each with the direction its own kind gives.
    if (p.ubicazioni)
        crea_ubicazioni_prelievo(p, art_codice, quantita, riga_movimento);
}

// Records the location side of one movement row, keyed by the origin text, the movement number and
// the row number.
void TMOVORDP::crea_ubicazioni_prelievo(const prelievo& p, const QString& art_codice, double quantita,
                                        int riga_movimento)
{
    dati_movimenti_ubicazioni u;
    u.origine = QVariantList{movordp_origine_collegato, movmag->movmag_progressivo_mmt, riga_movimento};
    u.art_codice = art_codice;
    if (ARC->cerca_record(ARC->arcdit, QStringLiteral("art"), QStringLiteral("codice"), QStringLiteral("tub_codice"),
                          art_codice))
        u.tub_codice = ARC->dataset_ricerca->testo("tub_codice");
    // An increasing kind loads and a decreasing one unloads. Any other value, including an empty
    // one, leaves the type blank.
    u.tipo_movimento = p.esistenza == QLatin1String("incrementa") ? QStringLiteral("carico")
        : p.esistenza == QLatin1String("decrementa")              ? QStringLiteral("scarico")
                                                                  : QString();
    u.tmo_codice = p.tmo_codice;
    u.tma_codice = p.tma_codice;
    u.data_registrazione = p.oggi;
    u.quantita = quantita;
    u.connessione = ARC->arcdit;
    crea_movimenti_ubicazioni(u);
}

// Registers the form under its class name, by which the order screen creates it.
void inizializza_QVMOVORDP() { vcl::register_form<TMOVORDP>(QStringLiteral("TMOVORDP")); }
