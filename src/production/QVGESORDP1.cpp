/*
 * Builds and runs a dialog of extra data for a production order: notes, linked orders and
 * articles, a supplier order code and label figures. Values live in the caller's dataset and are
 * reached by column name through valore and imposta_valore. Each controlla_ method looks up one
 * reference and fills its description; its blocco argument decides whether a failed lookup only
 * shows or also stops the user. The methods run with false for display, and with true on leaving a
 * field and on confirmation. CreateComponents must build the controls before handlers are
 * attached, and FormShow records the stored order numbers before turning the exit checks on.
 */
#include "QVGESORDP1.h"

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVVISOVR01.h"
#include "TDataSet.h"
#include "TField.h"
#include "TParams.h"
#include "TRzButton.h"
#include "TRzLabel.h"
#include "TWinControl.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// One row of a statement with its values bound by name; null when none.
std::unique_ptr<TMyQuery_vx> riga_gesordp1(const QString& sql, TMyQuery::ParamValues valori)
{
    // Values go in as named parameters, so a typed code with an apostrophe needs no escaping. The
    // caller owns the returned query and must keep it alive while reading its Fields.
    auto q = db::aperta(ARC->arcdit, sql, valori);
    if (q->IsEmpty())
        return nullptr;
    return q;
}

void etichetta_gesordp1(QWidget* padre, const char* nome, int y, const char* testo)
{
    // The label is 17 high and starts 3 lower to sit level with a 21-high edit: for y = 120 it
    // spans 123 to 140 beside an edit spanning 120 to 141. The text is decoded as UTF-8 because
    // captions such as "quantità" are not plain ASCII.
    vcl::componente<vcl::TRzLabel>(padre, QLatin1String(nome), {10, y + 3, 200, 17}, QString::fromUtf8(testo));
}

// A description shown only, beside its code.
trzedit_vx* descrizione_gesordp1(QWidget* padre, const char* nome, int y)
{
    auto* e = vcl::componente<trzedit_vx>(padre, QLatin1String(nome), {340, y, 360, 21});
    e->set_ReadOnly(true);
    return e;
}

} // namespace

TGESORDP1::TGESORDP1(QWidget* owner) : tdati_extra_ordine(owner) {}

void TGESORDP1::CreateComponents()
{
    // The base goes first because v_conferma, moved below, is not created here.
    tdati_extra_ordine::CreateComponents();
    set_Caption(QStringLiteral("GESORDP1  Dati aggiuntivi ordine di produzione"));
    resize(720, 420);
    v_conferma->setGeometry(500, 380, 95, 28);
    etichetta_gesordp1(this, "lbl_descrizione", 50, "note");
    v_descrizione = campo<trzdbmemo_vx>("v_descrizione", "descrizione", {220, 50, 480, 60});
    crea_riferimenti();
    crea_dati_etichetta();
    v_gestione_collegato = vcl::componente<vcl::TRzButton>(
        this, QStringLiteral("v_gestione_collegato"), {10, 380, 180, 28}, QStringLiteral("gestione ordine cliente"));
    v_gestione_collegato->OnClick = [this](QObject* s) { v_gestione_collegatoClick(s); };
    // Comes last: it hangs handlers and lookups on controls that crea_riferimenti has to have
    // created.
    collega_riferimenti();
}

// The column names passed to campo, such as "ovr_riga", are the same strings that valore and
// imposta_valore use in the checks, so a renamed column must change in both places.
void TGESORDP1::crea_riferimenti()
{
    using vcl::componente;
    etichetta_gesordp1(this, "lbl_ovr_progressivo", 120, "progressivo ordine cliente");
    v_ovr_progressivo = campo<trzdbnumericedit_vx>("v_ovr_progressivo", "ovr_progressivo", {220, 120, 110, 21});
    v_ovr_descrizione = descrizione_gesordp1(this, "v_ovr_descrizione", 120);
    etichetta_gesordp1(this, "lbl_ovr_riga", 148, "riga ordine cliente");
    v_ovr_riga = campo<trzdbnumericedit_vx>("v_ovr_riga", "ovr_riga", {220, 148, 110, 21});
    v_ovr_riga_descrizione = descrizione_gesordp1(this, "v_ovr_riga_descrizione", 148);
    etichetta_gesordp1(this, "lbl_progressivo_finito", 176, "progressivo articolo finito");
    v_progressivo_finito = campo<trzdbnumericedit_vx>("v_progressivo_finito", "progressivo_finito",
                                                      {220, 176, 110, 21});
    v_art_codice_finito = campo<trzdbedit_vx>("v_art_codice_finito", "art_codice_finito", {340, 176, 150, 21});
    v_art_descrizione_finito = componente<trzedit_vx>(this, QStringLiteral("v_art_descrizione_finito"),
                                                      {500, 176, 200, 21});
    etichetta_gesordp1(this, "lbl_progressivo_semilavorato", 204, "progressivo e articolo per cui produrre");
    v_progressivo_semilavorato = campo<trzdbnumericedit_vx>("v_progressivo_semilavorato", "progressivo_semilavorato",
                                                            {220, 204, 110, 21});
    v_art_codice_semilavorato = campo<trzdbedit_vx>("v_art_codice_semilavorato", "art_codice_semilavorato",
                                                    {340, 204, 150, 21});
    v_art_descrizione_semilavorato = componente<trzedit_vx>(this, QStringLiteral("v_art_descrizione_semilavorato"),
                                                            {500, 204, 200, 21});
    // These two are plain edits with no column behind them. descrivi_articolo fills them from the
    // article code, so typing in them would have no meaning.
    for (trzedit_vx* e : {v_art_descrizione_finito, v_art_descrizione_semilavorato})
        e->set_ReadOnly(true);
    etichetta_gesordp1(this, "lbl_tda_codice_ordine", 232, "codice ordine a fornitore");
    v_tda_codice_ordine = campo<trzdbedit_vx>("v_tda_codice_ordine", "tda_codice_ordine", {220, 232, 110, 21});
    v_tda_descrizione = descrizione_gesordp1(this, "v_tda_descrizione", 232);
}

void TGESORDP1::crea_dati_etichetta()
{
    etichetta_gesordp1(this, "lbl_etichetta", 268, "peso lordo, netto, quantità, colli");
    v_peso_lordo_etichetta = campo<trzdbnumericedit_vx>("v_peso_lordo_etichetta", "peso_lordo_etichetta",
                                                        {220, 268, 100, 21});
    v_peso_netto_etichetta = campo<trzdbnumericedit_vx>("v_peso_netto_etichetta", "peso_netto_etichetta",
                                                        {330, 268, 100, 21});
    v_quantita_etichetta = campo<trzdbnumericedit_vx>("v_quantita_etichetta", "quantita_etichetta",
                                                      {440, 268, 100, 21});
    // Goes with the six-decimal display format that FormShow sets on the same control; change the
    // two together.
    v_quantita_etichetta->set_decimalplaces(6);
    v_numero_colli_etichetta = campo<trzdbnumericedit_vx>("v_numero_colli_etichetta", "numero_colli_etichetta",
                                                          {550, 268, 80, 21});
    v_numero_colli_etichetta->set_decimalplaces(0);
    etichetta_gesordp1(this, "lbl_data_etichetta", 296, "data e progressivo etichetta");
    v_data_etichetta = campo<trzdbdatetimeedit_vx>("v_data_etichetta", "data_etichetta", {220, 296, 100, 21});
    v_progressivo_etichetta = campo<trzdbnumericedit_vx>("v_progressivo_etichetta", "progressivo_etichetta",
                                                         {330, 296, 100, 21});
    v_data_etichetta->set_ReadOnly(true);
    v_progressivo_etichetta->set_ReadOnly(true);
}

void TGESORDP1::collega_riferimenti()
{
    // The handler copies the member pointer, since it runs long after this function has returned.
    // It does nothing while controllo is false, which keeps focus moves from raising refusals
    // before FormShow has finished.
    const auto uscita = [this](QWidget* c, void (TGESORDP1::*controlla)(bool)) {
        auto* w = dynamic_cast<vcl::TWinControl*>(c);
        w->OnExit = [this, controlla](QObject*) {
            if (controllo)
                (this->*controlla)(true);
        };
    };
    uscita(v_progressivo_semilavorato, &TGESORDP1::controlla_semilavorato);
    uscita(v_art_codice_semilavorato, &TGESORDP1::controlla_art_semilavorato);
    uscita(v_progressivo_finito, &TGESORDP1::controlla_finito);
    uscita(v_art_codice_finito, &TGESORDP1::controlla_art_finito);
    uscita(v_ovr_progressivo, &TGESORDP1::controlla_ordine_cliente);
    uscita(v_ovr_riga, &TGESORDP1::controlla_riga_ordine_cliente);
    uscita(v_tda_codice_ordine, &TGESORDP1::controlla_tda);
    // Both lookups share the one filter variable, so each field sets it again on entry. Set only
    // once, it would still hold the other field's value: an article code for the supplier order,
    // or "ordine" for the customer order.
    v_ovr_progressivo->OnEnter = [this](QObject*) { visarc_filtro_01 = valore("art_codice"); };
    v_tda_codice_ordine->OnEnter = [this](QObject*) { visarc_filtro_01 = QStringLiteral("ordine"); };
    // The supplier document kinds offered are the orders only.
    for (const auto& [c, tabella, lookup, programma] :
         {std::tuple<QObject*, const char*, const char*, const char*>{v_tda_codice_ordine, "tda", "TDZ", "GESTDA"},
          {v_art_codice_semilavorato, "art", "ART", "GESART"},
          {v_art_codice_finito, "art", "ART", "GESART"},
          {v_progressivo_semilavorato, "opt", "OPT", "GESORDP"},
          {v_progressivo_finito, "opt", "OPT", "GESORDP"}})
        imposta_lookup_ditta(c, tabella, lookup, programma);
}

// Null when the form has no caller, as is sorgente_chiamante; visualizza_descrizioni skips its
// lookups in that same case.
TDataSet* TGESORDP1::dati_chiamante() const { return form_chiamante ? form_chiamante->tabella : nullptr; }

TDataSource* TGESORDP1::sorgente_chiamante() const { return form_chiamante ? form_chiamante->tabella_ds : nullptr; }

void TGESORDP1::FormShow()
{
    tdati_extra_ordine::FormShow();
    v_quantita_etichetta->set_DisplayFormat(QStringLiteral("###,###,##0.000000"));
    // Recording the stored numbers before visualizza_descrizioni makes its checks see no change.
    // Otherwise merely opening the form could replace a stored article code with the one from the
    // linked order.
    semilavorato_visto = valore("progressivo_semilavorato").toInt();
    finito_visto = valore("progressivo_finito").toInt();
    visualizza_descrizioni();
    // Turned on only now, once the fields are filled, so that from here on leaving a field runs
    // its check in blocking mode.
    controllo = true;
    v_descrizione->setFocus(Qt::OtherFocusReason);
}

void TGESORDP1::visualizza_descrizioni()
{
    tdati_extra_ordine::visualizza_descrizioni();
    if (!form_chiamante)
        return;
    // False throughout: a stored reference that no longer exists must not stop the form from being
    // displayed.
    controlla_semilavorato(false);
    controlla_art_semilavorato(false);
    controlla_finito(false);
    controlla_art_finito(false);
    controlla_ordine_cliente(false);
    controlla_riga_ordine_cliente(false);
    controlla_tda(false);
}

// Does not return to the caller: Abort raises an exception, so the focus has to be moved before
// it. The refused value stays in the field for the user to correct.
void TGESORDP1::rifiuta(QWidget* campo, const QString& codice)
{
    mostra_messaggio(1, codice);
    assegna_fuoco_controllo(campo);
    vcl::Abort();
}

// Returns false only for a code that is not found; an empty code is accepted, which makes the
// article optional. The text is cleared first so that a failed lookup leaves no description from
// the previous article.
bool TGESORDP1::descrivi_articolo(const QString& codice, trzedit_vx* descrizione)
{
    descrizione->set_Text(QString());
    if (codice.isEmpty())
        return true;
    const auto art = riga_gesordp1(
        QStringLiteral("select concat(trim(descrizione1), ' ', descrizione2) from art where codice = :codice"),
        {{"codice", codice}});
    if (!art)
        return false;
    descrizione->set_Text(art->Fields(0)->AsString());
    return true;
}

// Copies the article from the linked order only when the number differs from the last one
// accepted. With 120 seen, leaving the field again at 120 keeps an article the user has changed by
// hand, while entering 121 overwrites it with the article of order 121.
void TGESORDP1::controlla_semilavorato(bool blocco)
{
    const int progressivo = valore("progressivo_semilavorato").toInt();
    if (progressivo == 0) {
        // Forgetting the number means that clearing the field and then typing 120 again copies the
        // article afresh. The article code already present is left alone.
        semilavorato_visto = 0;
        return;
    }
    const auto ordine = riga_gesordp1(QStringLiteral("select art_codice from opt where progressivo = :progressivo"),
                                      {{"progressivo", progressivo}});
    // The last accepted number is not updated here: after 120, a refused 999 and a return to 120,
    // the order counts as unchanged and the article is kept.
    if (!ordine) {
        if (blocco)
            rifiuta(v_progressivo_semilavorato, QString::number(progressivo));
        return;
    }
    if (progressivo != semilavorato_visto) {
        imposta_valore("art_codice_semilavorato", ordine->Fields(0)->AsString());
        descrivi_articolo(ordine->Fields(0)->AsString(), v_art_descrizione_semilavorato);
    }
    semilavorato_visto = progressivo;
}

void TGESORDP1::controlla_art_semilavorato(bool blocco)
{
    const QString codice = valore("art_codice_semilavorato").toString();
    if (!descrivi_articolo(codice, v_art_descrizione_semilavorato) && blocco)
        rifiuta(v_art_codice_semilavorato, codice);
}

// Works like controlla_semilavorato, with its own last accepted number. A sub-order's number finds
// no row here, so it is refused exactly like a number that does not exist.
void TGESORDP1::controlla_finito(bool blocco)
{
    const int progressivo = valore("progressivo_finito").toInt();
    if (progressivo == 0) {
        finito_visto = 0;
        return;
    }
    // Only a top-level order: a sub-order has another order as its origin.
    const auto ordine = riga_gesordp1(QStringLiteral("select art_codice from opt where progressivo = :progressivo and "
                                                     "documento_origine <> 'ordine produzione'"),
                                      {{"progressivo", progressivo}});
    if (!ordine) {
        if (blocco)
            rifiuta(v_progressivo_finito, QString::number(progressivo));
        return;
    }
    if (progressivo != finito_visto) {
        imposta_valore("art_codice_finito", ordine->Fields(0)->AsString());
        descrivi_articolo(ordine->Fields(0)->AsString(), v_art_descrizione_finito);
    }
    finito_visto = progressivo;
}

void TGESORDP1::controlla_art_finito(bool blocco)
{
    const QString codice = valore("art_codice_finito").toString();
    if (!descrivi_articolo(codice, v_art_descrizione_finito) && blocco)
        rifiuta(v_art_codice_finito, codice);
}

void TGESORDP1::controlla_ordine_cliente(bool blocco)
{
    v_ovr_descrizione->set_Text(QString());
    const int progressivo = valore("ovr_progressivo").toInt();
    if (progressivo == 0)
        return;
    // The left join keeps the order row even when its customer is missing, so such an order still
    // counts as existing.
    const auto ordine = riga_gesordp1(
        QStringLiteral(
            "select cli.descrizione1, cli.citta, ovt.numero_documento, ovt.data_documento from ovt left join "
            "cli on cli.codice = ovt.cli_codice where ovt.progressivo = :progressivo"),
        {{"progressivo", progressivo}});
    if (!ordine) {
        v_ovr_descrizione->set_Text(QStringLiteral("codice inesistente"));
        if (blocco) {
            // Unlike rifiuta, this shows no message box and zeroes the number, leaving "codice
            // inesistente" in the description as the explanation. The row number is not touched
            // here.
            imposta_valore("ovr_progressivo", 0);
            assegna_fuoco_controllo(v_ovr_progressivo);
            vcl::Abort();
        }
        return;
    }
    v_ovr_descrizione->set_Text(ordine->Fields(0)->AsString() + u' ' + ordine->Fields(1)->AsString() +
                                QStringLiteral(" ordine n. ") + ordine->Fields(2)->AsString() +
                                QStringLiteral(" del ") +
                                ordine->Fields(3)->AsDate().toString(QStringLiteral("dd/MM/yyyy")));
}

void TGESORDP1::controlla_riga_ordine_cliente(bool blocco)
{
    v_ovr_riga_descrizione->set_Text(QString());
    const int progressivo = valore("ovr_progressivo").toInt();
    const int riga = valore("ovr_riga").toInt();
    // Skipped only when both are zero. Half a link, such as order 0 with row 3 or order 57 with
    // row 0, goes on to the lookup, and if no row matches in blocking mode both values are
    // cleared.
    if (progressivo == 0 && riga == 0)
        return;
    const auto righe = riga_gesordp1(QStringLiteral("select art_codice, concat(trim(descrizione1), ' ', descrizione2) "
                                                    "from ovr where progressivo = :progressivo and riga = :riga"),
                                     {{"progressivo", progressivo}, {"riga", riga}});
    const auto scollega = [this] {
        imposta_valore("ovr_progressivo", 0);
        imposta_valore("ovr_riga", 0);
    };
    if (!righe) {
        v_ovr_riga_descrizione->set_Text(QStringLiteral("codice inesistente"));
        if (blocco) {
            scollega();
            assegna_fuoco_controllo(v_ovr_riga);
            vcl::Abort();
        }
        return;
    }
    v_ovr_riga_descrizione->set_Text(righe->Fields(1)->AsString());
    // The customer row must be for the article being produced. If this order makes A100 and the
    // row sells B200, the link is dropped whole, number and row, and focus returns to the order
    // number. In display mode the mismatch is left as it is, so viewing never changes stored data.
    if (blocco && righe->Fields(0)->AsString() != valore("art_codice").toString()) {
        mostra_messaggio(0,
                         QStringLiteral("il codice articolo della riga dell'ordine cliente\rè diverso da quello "
                                        "utilizzato nell'ordine di produzione"));
        scollega();
        v_ovr_descrizione->set_Text(QString());
        v_ovr_riga_descrizione->set_Text(QString());
        assegna_fuoco_controllo(v_ovr_progressivo);
        vcl::Abort();
    }
}

void TGESORDP1::controlla_tda(bool blocco)
{
    v_tda_descrizione->set_Text(QString());
    const QString codice = valore("tda_codice_ordine").toString();
    if (codice.isEmpty())
        return;
    // The condition on tipo_documento makes a code of another document kind fail just like an
    // unknown one. In display mode the description simply stays empty.
    const auto tda = riga_gesordp1(
        QStringLiteral("select descrizione from tda where codice = :codice and tipo_documento = 'ordine'"),
        {{"codice", codice}});
    if (tda)
        v_tda_descrizione->set_Text(tda->Fields(0)->AsString());
    else if (blocco)
        rifiuta(v_tda_codice_ordine, codice);
}

// The first failure aborts the rest, so the user corrects one field at a time. Each order check
// precedes its article check because it may have just copied in a new article code, which then has
// to be verified too.
void TGESORDP1::controlli_conferma()
{
    controlla_semilavorato(true);
    controlla_art_semilavorato(true);
    controlla_finito(true);
    controlla_art_finito(true);
    controlla_ordine_cliente(true);
    controlla_riga_ordine_cliente(true);
    controlla_tda(true);
}

// ---------------------------------------------------------------------------
// The customer order

void TGESORDP1::scegli_riga_ordine_cliente()
{
    const auto finestra = vcl::create_scoped_form<TVISOVR01>(this);
    finestra->art_codice = valore("art_codice").toString();
    finestra->chiamante = QStringLiteral("gesordp1");
    finestra->ShowModal();
    // Zero means no row was picked, and the existing link is then left untouched.
    if (finestra->progressivo == 0)
        return;
    imposta_valore("ovr_progressivo", finestra->progressivo);
    imposta_valore("ovr_riga", finestra->riga);
    // Not blocking, so this only refreshes the two descriptions. The article comparison waits
    // until the row field is left or the form is confirmed.
    controlla_ordine_cliente(false);
    controlla_riga_ordine_cliente(false);
}

void TGESORDP1::v_gestione_collegatoClick(QObject*)
{
    // The call below carries only the order number, so the row travels in shared slot 29 and must
    // be stored before the program is started.
    ARC->passaggio.parametri_tra_programmi[29] = valore("ovr_riga").toInt();
    ARC->esegui_programma(QStringLiteral("GESORDV"), valore("ovr_progressivo").toInt(), true);
}

void TGESORDP1::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Other modifier bits, such as the keypad one, are masked out so they do not spoil the
    // comparison. F4 with Shift, Ctrl or Alt, or pressed in another field, falls through to the
    // base handling.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F4 && m == Qt::NoModifier && controllo_attivo() == v_ovr_progressivo) {
        // Zeroing the key marks it as used, before the modal window opens.
        key = 0;
        scegli_riga_ordine_cliente();
        return;
    }
    tdati_extra_ordine::FormKeyDown(key, shift);
}

void inizializza_QVGESORDP1() { vcl::register_form<TGESORDP1>(QStringLiteral("TGESORDP1")); }
