/*
 * Changes one production phase, the opc row opc_id, in four ways: giving it another code,
 * splitting it, merging it into another phase or absorbing another one. The ticked box selects the
 * operation, and scelta_operazione prepares the fields for it. Field exits check what is typed and
 * leave their verdict in fas_valida, which v_confermaClick reads before running esegui_operazione
 * in a transaction. query holds the current phase and query_altra the other phase of a merge. Each
 * quantity written passes through scrivi_quantita, which recalculates the cost with it.
 */
#include "QVVARIAFASI.h"

#include <QApplication>

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVVISOPCFAS.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "ZZCALFAS.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "transazione.h"

namespace {

// The phase's own parameters get a fas_ prefix so they do not clash with the article's tum_codice
// or with the columns of opc; compatibile relies on that prefix. The left joins keep the row even
// when its phase code or article is missing from the tables.
const char* const variafasi_fase =
    "select opc.*, fas.descrizione, fas.tum_codice fas_tum_codice, fas.specifica_tum fas_specifica_tum,\n"
    "fas.tipo_operazione fas_tipo_operazione, opt.art_codice, opt.art_codice_finito, opt.data_documento,\n"
    "art.tum_codice\n"
    "from opc inner join opt on opt.progressivo = opc.progressivo\n"
    "left join fas on fas.codice = opc.fas_codice\n"
    "left join art on art.codice = opt.art_codice\n"
    "where opc.id = :id";

const char* const variafasi_incompatibili = "i parametri della nuova fase:\r\nu.m., specifica u.m., "
                                            "tipo_operazione\r\nnon sono compatibili con quelli attuali";

} // namespace

TVARIAFASI::TVARIAFASI(QWidget* owner) : TFORMBASE(owner) {}

TVARIAFASI::~TVARIAFASI() = default;

void TVARIAFASI::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("VARIAFASI Variazione fasi"));
    resize(640, 400);
    using vcl::componente;
    TMyConnection* ditta = ARC ? ARC->arcdit : nullptr;
    // Both queries share one text, so esegui_operazione can treat the current and the other phase
    // alike and swap their roles in a merge.
    query = vcl::query(this, QStringLiteral("query"), ditta, QString::fromLatin1(variafasi_fase));
    query_altra = vcl::query(this, QStringLiteral("query_altra"), ditta, QString::fromLatin1(variafasi_fase));
    query_fas = vcl::query(this, QStringLiteral("query_fas"), ditta,
                           QStringLiteral("select * from fas where codice = :codice"));

    gruppo_tipo = componente<vcl::TRzGroupBox>(this, QStringLiteral("gruppo_tipo"), {8, 44, 624, 56});
    gruppo_tipo->set_Caption(QStringLiteral("tipo operazione"));
    const auto box = [this](const char* nome, int x, const char* testo) {
        auto* b = vcl::componente<vcl::TRzCheckBox>(gruppo_tipo, QLatin1String(nome), {x, 22, 150, 20});
        b->setText(QString::fromUtf8(testo));
        // Each box passes itself, so a single handler serves all four operations and tells them
        // apart by pointer.
        b->OnClick = [this, b](QObject*) { scelta_operazione(b); };
        return b;
    };
    v_varia = box("v_varia", 8, "varia codice fase");
    v_dividi = box("v_dividi", 160, "dividi fase");
    v_accorpa = box("v_accorpa", 312, "accorpa ad altra fase");
    v_accorpa_altra = box("v_accorpa_altra", 468, "accorpa altra fase");
    // Checked on entering the group, before a box can be ticked, so a subcontracted phase is
    // turned away at the start.
    gruppo_tipo->OnEnter = [this](QObject* s) { gruppo_tipoEnter(s); };

    auto* corrente = componente<vcl::TRzGroupBox>(this, QStringLiteral("gruppo_corrente"), {8, 108, 624, 80});
    corrente->set_Caption(QStringLiteral("fase corrente"));
    // These edits are bound to query and show the phase as stored. The fields of the group below
    // are unbound and hold only what the user is preparing.
    TDataSource* fase_ds = create_ds(query);
    const auto dato = [corrente, fase_ds](const char* nome, const char* campo, const QRect& posto) {
        return vcl::componente_dati<trzdbeditdescrizione_vx>(corrente, nome, fase_ds, campo, posto);
    };
    vcl::componente<vcl::TRzLabel>(corrente, "lbl_fase", {8, 24, 80, 16}, "fase");
    dato("v_fas_codice_old", "fas_codice", {92, 20, 120, 21});
    dato("v_descrizione_old", "descrizione", {216, 20, 300, 21});
    vcl::componente<vcl::TRzLabel>(corrente, "lbl_sequenza_old", {8, 52, 80, 16}, "sequenza");
    dato("v_sequenza_old", "sequenza", {92, 48, 60, 21});
    vcl::componente<vcl::TRzLabel>(corrente, "lbl_quantita_old", {216, 52, 80, 16}, "quantità");
    dato("v_quantita_old", "quantita", {300, 48, 100, 21});

    gruppo_variazione = componente<vcl::TRzGroupBox>(this, QStringLiteral("gruppo_variazione"), {8, 196, 624, 120});
    gruppo_variazione->set_Caption(QStringLiteral("variazione fasi"));
    QWidget* g = gruppo_variazione;
    vcl::componente<vcl::TRzLabel>(g, "lbl_sequenza", {8, 24, 120, 16}, "sequenza");
    v_sequenza = componente<trzedit_vx>(g, QStringLiteral("v_sequenza"), {132, 20, 60, 21});
    v_sequenza->set_MaxLength(4);
    imposta_lookup(v_sequenza, {QString(), QStringLiteral("OPC"), QStringLiteral("OPCFAS"), QString()});
    vcl::componente<vcl::TRzLabel>(g, "lbl_fas_codice", {8, 48, 120, 16}, "fase");
    v_fas_codice = componente<trzedit_vx>(g, QStringLiteral("v_fas_codice"), {132, 44, 150, 21});
    v_fas_codice->set_MaxLength(20);
    imposta_lookup(v_fas_codice, {QString(), QStringLiteral("FAS"), QStringLiteral("FAS"), QStringLiteral("GESFAS")});
    vcl::componente<vcl::TRzLabel>(g, "lbl_quantita_corrente", {8, 72, 120, 16}, "quantità corrente");
    v_quantita_corrente = componente<trznumericedit_vx>(g, QStringLiteral("v_quantita_corrente"), {132, 68, 110, 21});
    vcl::componente<vcl::TRzLabel>(g, "lbl_quantita", {260, 72, 80, 16}, "quantità");
    v_quantita = componente<trznumericedit_vx>(g, QStringLiteral("v_quantita"), {344, 68, 110, 21});
    v_fas_codice->OnExit = [this](QObject* s) { v_fas_codiceExit(s); };
    v_sequenza->OnExit = [this](QObject* s) { v_sequenzaExit(s); };
    // Leaving the group repeats the checks on both fields, so one the user never entered is
    // covered too.
    gruppo_variazione->OnExit = [this](QObject*) {
        // A field's own exit that refused put the focus back in the group:
        // its message is not repeated.
        if (!gruppo_variazione->isAncestorOf(QApplication::focusWidget()))
            controllo_campi();
    };

    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {8, 328, 200, 28},
                                            QStringLiteral("conferma operazione"));
    v_annulla = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_annulla"), {216, 328, 200, 28},
                                           QStringLiteral("annulla operazione"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_annulla->OnClick = [this](QObject*) { Close(); };
}

void TVARIAFASI::imposta_schermata()
{
    TFORMBASE::imposta_schermata();
    calfas = std::make_unique<TCALFAS>(*ARC);
}

void TVARIAFASI::FormShow()
{
    TFORMBASE::FormShow();
    // opc_id has to be set before the form is shown; everything that follows reads this row.
    query->apri({{"id", opc_id}});
    // The number of decimals follows the article's unit of measure, not the phase's, and both
    // quantity fields share it.
    numero_decimali = ARC->decimali_unita(query->FieldByName(QStringLiteral("tum_codice"))->AsString());
    maschera_numero(numero_decimali, formato_decimali);
    for (trznumericedit_vx* q : {v_quantita_corrente, v_quantita})
        q->set_DisplayFormat(formato_decimali);
    svuota_campi();
    // The focus in the group runs its check on a subcontracted phase.
    assegna_fuoco_controllo(v_varia);
}

// Returns the ticked box, or null when none is. scelta_operazione clears the others at each tick,
// so the order of the search does not decide between two.
vcl::TRzCheckBox* TVARIAFASI::operazione() const
{
    for (vcl::TRzCheckBox* b : {v_varia, v_accorpa, v_accorpa_altra, v_dividi})
        if (b->Checked())
            return b;
    return nullptr;
}

// Brings the form back to its state with no operation chosen: fields empty and disabled,
// confirmation off. scelta_operazione then enables only what the chosen operation needs.
void TVARIAFASI::svuota_campi()
{
    v_sequenza->set_Text(QString());
    v_fas_codice->set_Text(QString());
    v_quantita_corrente->set_Value(0);
    v_quantita->set_Value(0);
    for (QWidget* w : std::initializer_list<QWidget*>{v_sequenza, v_fas_codice, v_quantita_corrente, v_quantita})
        ARC->disabilita_campo(w);
    v_conferma->setEnabled(false);
}

void TVARIAFASI::gruppo_tipoEnter(QObject*)
{
    // A phase with a supplier code is a subcontracted one. The flag keeps the message from coming
    // back when the group is entered again while the form is closing.
    if (conto_lavoro || query->IsEmpty() || query->FieldByName(QStringLiteral("frn_codice"))->AsString().isEmpty())
        return;
    // Set before the message is shown, since focus returning from it may enter the group again.
    conto_lavoro = true;
    mostra_messaggio(0, QStringLiteral("la fase non è gestibile perché è un conto lavoro"));
    // Closed once the show that put the focus here is over.
    QMetaObject::invokeMethod(
        this, [this] { Close(); }, Qt::QueuedConnection);
}

void TVARIAFASI::scelta_operazione(vcl::TRzCheckBox* box)
{
    // Unticking cancels the operation: the boxes disabled by the tick become available again and
    // the fields are emptied.
    if (!box->Checked()) {
        for (vcl::TRzCheckBox* b : {v_varia, v_accorpa, v_accorpa_altra, v_dividi})
            b->setEnabled(true);
        svuota_campi();
        return;
    }
    for (vcl::TRzCheckBox* b : {v_varia, v_accorpa, v_accorpa_altra, v_dividi})
        if (b != box) {
            // Without the blocker, clearing a box could call this handler for it, and the untick
            // branch would enable all the boxes and empty the fields in the middle of the setup.
            const QSignalBlocker quiet(b);
            b->set_Checked(false);
            b->setEnabled(false);
        }
    const double tempo = query->FieldByName(QStringLiteral("quantita"))->AsFloat();
    // Only the code can be typed here. The sequence is shown for reference and stays disabled, as
    // svuota_campi left it, and the stored quantity is the one kept.
    if (box == v_varia) {
        v_sequenza->set_Text(query->FieldByName(QStringLiteral("sequenza"))->AsString());
        v_fas_codice->set_Text(QString());
        ARC->abilita_campo(v_fas_codice, false);
        v_quantita_corrente->set_Value(tempo);
        v_quantita->set_Value(0);
        v_conferma->setEnabled(true);
        assegna_fuoco_controllo(v_fas_codice);
    } else if (box == v_dividi) {
        // A split needs a sequence and a code for the new phase, plus two quantities:
        // v_quantita_corrente, which starts from the full amount, is what the current phase keeps,
        // and v_quantita goes to the new one.
        v_sequenza->set_Text(QString());
        v_fas_codice->set_Text(QString());
        v_quantita_corrente->set_Value(tempo);
        v_quantita->set_Value(0);
        for (QWidget* w : std::initializer_list<QWidget*>{v_sequenza, v_fas_codice, v_quantita_corrente, v_quantita})
            ARC->abilita_campo(w, false);
        v_conferma->setEnabled(true);
        assegna_fuoco_controllo(v_sequenza);
    } else {
        scegli_altra_fase();
    }
}

// Used by both merges. Confirmation is enabled only after a phase has been chosen and found
// compatible; an early return leaves it disabled with the fields empty.
void TVARIAFASI::scegli_altra_fase()
{
    auto d = vcl::create_scoped_form<TVISOPCFAS>(this);
    // The dialog receives the production order and the current phase, and hands its choice back in
    // its own opc_id.
    d->progressivo = query->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    d->id = opc_id;
    d->ShowModal();
    // Zero means that no phase was chosen.
    if (d->opc_id == 0)
        return;
    query_altra->apri({{"id", d->opc_id}});
    const QString codice = query_altra->FieldByName(QStringLiteral("fas_codice"))->AsString();
    query_fas->apri({{"codice", codice}});
    if (!compatibile(codice))
        return;
    v_conferma->setEnabled(true);
    v_sequenza->set_Text(query_altra->FieldByName(QStringLiteral("sequenza"))->AsString());
    v_fas_codice->set_Text(codice);
    // The two quantities are shown side by side, 3 and 5 for example; they stay disabled, and the
    // merge adds the stored values, not these.
    v_quantita_corrente->set_Value(query->FieldByName(QStringLiteral("quantita"))->AsFloat());
    v_quantita->set_Value(query_altra->FieldByName(QStringLiteral("quantita"))->AsFloat());
    assegna_fuoco_controllo(v_conferma);
}

// Compares the phase table's entry for another code with the current phase on unit, unit detail
// and operation type. The first difference shows the message and refuses. It uses a query of its
// own, so query_fas keeps the row its caller loaded.
bool TVARIAFASI::compatibile(const QString& altro_codice)
{
    const std::unique_ptr<TMyQuery_vx> altro(vcl::query(nullptr, QStringLiteral("fas_altra"), ARC->arcdit,
                                                        QStringLiteral("select * from fas where codice = :codice")));
    altro->apri({{"codice", altro_codice}});
    for (const char* c : {"tum_codice", "specifica_tum", "tipo_operazione"})
        if (altro->FieldByName(QLatin1String(c))->AsString() !=
            query->FieldByName(QStringLiteral("fas_") + QLatin1String(c))->AsString()) {
            mostra_messaggio(0, QString::fromUtf8(variafasi_incompatibili));
            assegna_fuoco_controllo(v_fas_codice);
            return false;
        }
    return true;
}

// Checks the typed code and records the result in fas_valida for v_confermaClick. When checks are
// off or the field is disabled it returns true without touching fas_valida, which then keeps its
// last value.
bool TVARIAFASI::controllo_fas_codice()
{
    if (!controllo || !ARC->abilita_campo(v_fas_codice, true))
        return true;
    tabella_controllo(false, query_fas, v_fas_codice, true, nullptr, nullptr, nullptr);
    // Compatibility matters only when the code of an existing phase is replaced; a split creates a
    // phase that takes its operation type from the new code. The test comes after the empty check,
    // so an unknown code does not get a second message.
    fas_valida = !query_fas->IsEmpty() && (!v_varia->Checked() || compatibile(v_fas_codice->Text()));
    return fas_valida;
}

bool TVARIAFASI::controllo_sequenza()
{
    if (!controllo || !ARC->abilita_campo(v_sequenza, true))
        return true;
    // Spaces alone count as empty.
    if (v_sequenza->Text().trimmed().isEmpty()) {
        mostra_messaggio(2, QStringLiteral("sequenza"));
        assegna_fuoco_controllo(v_sequenza);
        return false;
    }
    // Only a split adds a row, so only then is the number looked up within the same production
    // order. A match is announced but does not refuse the field.
    if (v_dividi->Checked()) {
        const std::unique_ptr<TMyQuery_vx> q(
            vcl::query(nullptr, QStringLiteral("sequenza_usata"), ARC->arcdit,
                       QStringLiteral("select id from opc where progressivo = :progressivo and sequenza = :sequenza")));
        if (q->apri({{"progressivo", query->FieldByName(QStringLiteral("progressivo"))->AsInteger()},
                     {"sequenza", v_sequenza->Text()}}))
            mostra_messaggio(200, QStringLiteral("sequenza già esistente"));
    }
    return true;
}

void TVARIAFASI::controllo_campi()
{
    // The code is checked only once the sequence has passed, so the user deals with one refusal at
    // a time.
    if (controllo_sequenza())
        controllo_fas_codice();
}

void TVARIAFASI::v_fas_codiceExit(QObject*) { controllo_fas_codice(); }

void TVARIAFASI::v_sequenzaExit(QObject*) { controllo_sequenza(); }

void TVARIAFASI::v_confermaClick(QObject*)
{
    // Nothing ticked, nothing to do: the dialog stays open.
    if (operazione() == nullptr)
        return;
    // The fields' exits and the group's have checked them; a refused code
    // or an empty sequence leaves nothing to confirm.
    if ((operazione() == v_varia || operazione() == v_dividi) &&
        (!fas_valida || v_sequenza->Text().trimmed().isEmpty()))
        return;
    // A failure not passed on closes the dialog all the same.
    esegui_in_transazione([this] { esegui_operazione(); });
    Close();
}

// Writes code, machine, quantity and the matching cost to one opc row. The two setup values only
// enter the cost calculation and are not stored by the update. Article and document date come from
// query whichever row is written, so query must stand on the current phase.
void TVARIAFASI::scrivi_quantita(int id, const QString& frn_codice, const QString& fas_codice,
                                 const QString& mac_codice, double quantita, double attrezzaggio,
                                 double fine_attrezzaggio)
{
    const double costo = calfas->calcola_costo(
        frn_codice, query->FieldByName(QStringLiteral("art_codice"))->AsString(),
        query->FieldByName(QStringLiteral("art_codice_finito"))->AsString(), fas_codice, mac_codice,
        query->FieldByName(QStringLiteral("data_documento"))->AsDate(), quantita, attrezzaggio, fine_attrezzaggio);
    ARC->arcdit->ExecSQL(QStringLiteral("update opc set fas_codice = :fas_codice, mac_codice = :mac_codice,\n"
                                        "quantita = :quantita, costo_totale = :costo_totale where id = :id"),
                         {{"fas_codice", fas_codice},
                          {"mac_codice", mac_codice},
                          {"quantita", quantita},
                          {"costo_totale", costo},
                          {"id", id}});
}

void TVARIAFASI::esegui_operazione()
{
    const auto t = [](TMyQuery_vx* q, const char* c) { return q->FieldByName(QLatin1String(c))->AsString(); };
    const auto n = [](TMyQuery_vx* q, const char* c) { return q->FieldByName(QLatin1String(c))->AsFloat(); };
    // The rows are re-read in the transaction: the list they were chosen
    // from may be old.
    if (!query->apri({{"id", opc_id}}))
        throw vcl::Exception(QStringLiteral("fase inesistente"));
    // Read once, so each branch below works on the same choice.
    vcl::TRzCheckBox* op = operazione();
    if (op == v_varia) {
        // Loaded again for the code now in the field, because the machine has to come from that
        // phase's entry.
        query_fas->apri({{"codice", v_fas_codice->Text()}});
        // Supplier, quantity and setup values are those already stored; code and machine change,
        // and the cost follows from them.
        scrivi_quantita(opc_id, t(query, "frn_codice"), v_fas_codice->Text(), t(query_fas, "mac_codice"),
                        n(query, "quantita"), n(query, "quantita_attrezzaggio"),
                        n(query, "quantita_fine_attrezzaggio"));
    } else if (op == v_dividi) {
        // The current phase keeps its code and machine and takes the reduced quantity. Splitting
        // 10 into 6 and 4 writes 6 here and 4 on the new row below.
        scrivi_quantita(opc_id, t(query, "frn_codice"), t(query, "fas_codice"), t(query, "mac_codice"),
                        v_quantita_corrente->Value(), n(query, "quantita_attrezzaggio"),
                        n(query, "quantita_fine_attrezzaggio"));
        query_fas->apri({{"codice", v_fas_codice->Text()}});
        // Only the identifying columns are inserted; machine, quantity and cost arrive with the
        // scrivi_quantita call that follows, which needs the new row's id.
        ARC->arcdit->ExecSQL(QStringLiteral("insert into opc (progressivo, sequenza, fas_codice, tipo_operazione)\n"
                                            "values (:progressivo, :sequenza, :fas_codice, :tipo_operazione)"),
                             {{"progressivo", query->FieldByName(QStringLiteral("progressivo"))->AsInteger()},
                              {"sequenza", v_sequenza->Text()},
                              {"fas_codice", v_fas_codice->Text()},
                              {"tipo_operazione", t(query_fas, "tipo_operazione")}});
        // Read straight after the insert, before another statement runs on the connection.
        const int nuova = int(ARC->arcdit->LastInsertId());
        // The new phase starts with no supplier in its cost and no setup values, as those remain
        // with the original phase.
        scrivi_quantita(nuova, QString(), v_fas_codice->Text(), t(query_fas, "mac_codice"), v_quantita->Value(), 0, 0);
    } else if (op == v_accorpa || op == v_accorpa_altra) {
        // The id is taken from the row chosen earlier, and the row is then read again; if it has
        // gone in the meantime the exception stops the merge before anything is written.
        const int altra = query_altra->FieldByName(QStringLiteral("id"))->AsInteger();
        if (!query_altra->apri({{"id", altra}}))
            throw vcl::Exception(QStringLiteral("fase inesistente"));
        // resta is the row that survives and via the one absorbed. v_accorpa merges the current
        // phase into the other, v_accorpa_altra does the reverse.
        TMyQuery_vx* resta = op == v_accorpa ? query_altra : query;
        TMyQuery_vx* via = op == v_accorpa ? query : query_altra;
        // The surviving phase keeps its own code, machine, supplier and setup values; only the
        // quantities are added. With 3 on one and 5 on the other it ends with 8, and the cost is
        // recalculated on 8.
        scrivi_quantita(resta->FieldByName(QStringLiteral("id"))->AsInteger(), t(resta, "frn_codice"),
                        t(resta, "fas_codice"), t(resta, "mac_codice"), n(resta, "quantita") + n(via, "quantita"),
                        n(resta, "quantita_attrezzaggio"), n(resta, "quantita_fine_attrezzaggio"));
        // The absorbed row is removed in the same transaction as the sum, so its quantity is not
        // counted on two rows once the work is committed.
        ARC->arcdit->ExecSQL(QStringLiteral("delete from opc where id = :id"),
                             {{"id", via->FieldByName(QStringLiteral("id"))->AsInteger()}});
    }
}

void inizializza_QVVARIAFASI() { vcl::register_form<TVARIAFASI>(QStringLiteral("TVARIAFASI")); }
