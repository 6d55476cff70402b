/*
 * Asks how much of an order to fulfil and keeps the answers consistent with each other. The form
 * opens on the full proposed quantity as "saldo"; changing the quantity picks the kind, and the
 * kind opens or closes the two check boxes on raw materials and scrap. Entering "Conferma" repeats
 * the exit checks in order, and clicking it copies the controls to the public fields. `quantita`
 * is both proposal and result, so comparisons with it hold only until that click.
 */
#include "QVGESORDPEV.h"

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "mostra_messaggio.h"
#include "raizeedit_vx.h"

namespace {

// These words are the items of the list, the text `acconto` compares and the value handed to the
// caller, so all three change together.
const QString saldo_evasione = QStringLiteral("saldo");
const QString acconto_evasione = QStringLiteral("acconto");

} // namespace

TGESORDPEV::TGESORDPEV(QWidget* owner) : TBASE(owner) {}

void TGESORDPEV::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("GESORDPEV  Evasione ordine di produzione"));
    resize(420, 230);
    using vcl::componente;
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_quantita"), {10, 14, 120, 17}, QStringLiteral("quantità"));
    v_quantita = componente<trznumericedit_vx>(this, QStringLiteral("v_quantita"), {140, 10, 120, 21});
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_saldo_acconto"), {10, 42, 120, 17},
                              QStringLiteral("tipo evasione"));
    v_saldo_acconto = componente<trzcombobox_vx>(this, QStringLiteral("v_saldo_acconto"), {140, 38, 120, 21});
    // A pure drop-down list takes no free text, so the kind is one of the two words.
    v_saldo_acconto->set_Style(vcl::csDropDownList);
    v_saldo_acconto->set_Items({saldo_evasione, acconto_evasione});
    v_saldo_materie_prime = componente<vcl::TRzCheckBox>(this, QStringLiteral("v_saldo_materie_prime"),
                                                         {140, 66, 260, 19}, QStringLiteral("saldo materie prime"));
    v_scarti = componente<vcl::TRzCheckBox>(this, QStringLiteral("v_scarti"), {140, 88, 260, 19},
                                            QStringLiteral("non considerare il valore dello scarto"));
    v_evasione_collegati = componente<vcl::TRzCheckBox>(
        this, QStringLiteral("v_evasione_collegati"), {140, 110, 260, 19}, QStringLiteral("evasione ordini collegati"));
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_data"), {10, 138, 120, 17}, QStringLiteral("data evasione"));
    v_data = componente<trzdatetimeedit_vx>(this, QStringLiteral("v_data"), {140, 134, 100, 21});
    v_conferma = componente<vcl::TRzButton>(this, QStringLiteral("v_conferma"), {200, 180, 95, 28},
                                            QStringLiteral("Conferma"));
    v_esci = componente<vcl::TRzButton>(this, QStringLiteral("v_esci"), {305, 180, 95, 28}, QStringLiteral("Esci"));

    // Attached once all the controls exist, because these handlers also write to each other's
    // controls.
    v_quantita->OnChange = [this](QObject* s) { v_quantitaChange(s); };
    v_quantita->OnExit = [this](QObject* s) { v_quantitaExit(s); };
    v_saldo_acconto->OnChange = [this](QObject* s) { v_saldo_accontoChange(s); };
    v_saldo_acconto->OnExit = [this](QObject* s) { v_saldo_accontoExit(s); };
    v_scarti->OnClick = [this](QObject* s) { v_scartiClick(s); };
    v_data->OnExit = [this](QObject* s) { v_dataExit(s); };
    v_conferma->OnEnter = [this](QObject* s) { v_confermaEnter(s); };
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
}

void TGESORDPEV::FormShow()
{
    TBASE::FormShow();
    v_quantita->set_DisplayFormat(ARC->formati.maschera_quantita);
    // More may be typed than the unit keeps: leaving the field rounds it.
    v_quantita->set_decimalplaces(6);
    v_quantita->set_Value(quantita);
    // The fields and their controls start from the same state: full fulfilment, raw materials
    // closed, scrap counted.
    saldo_acconto = saldo_evasione;
    v_saldo_acconto->set_Text(saldo_evasione);
    // Stays false until "Conferma" is clicked, so closing the window in another way counts as a
    // refusal.
    conferma = false;
    saldo_materie_prime = true;
    scarti = false;
    v_saldo_materie_prime->set_Checked(true);
    v_scarti->set_Checked(false);
    v_data->set_Date(ARC->data_odierna());
    controllo = true;
    v_quantita->setFocus(Qt::OtherFocusReason);
}

bool TGESORDPEV::acconto() const { return v_saldo_acconto->Text() == acconto_evasione; }

// Only opens or closes the boxes; their ticks stay, and callers clear them where the kind requires
// it.
void TGESORDPEV::abilita_caselle(bool abilita)
{
    v_saldo_materie_prime->setEnabled(abilita);
    v_scarti->setEnabled(abilita);
}

void TGESORDPEV::v_quantitaChange(QObject*)
{
    // With 10 proposed, 8 turns to "acconto" and clears both boxes, while 10 or 12 turns to
    // "saldo". Going back up reopens the boxes but does not restore their ticks.
    if (v_quantita->Value() < quantita) {
        v_saldo_acconto->set_Text(acconto_evasione);
        abilita_caselle(false);
        v_saldo_materie_prime->set_Checked(false);
        v_scarti->set_Checked(false);
    } else {
        v_saldo_acconto->set_Text(saldo_evasione);
        abilita_caselle(true);
    }
}

void TGESORDPEV::v_quantitaExit(QObject*)
{
    const double valore = v_quantita->Value();
    // With 2 decimals 1.237 becomes 1.24, while 1.23 is already right and is not written again.
    const double arrotondato = arrotonda(quint16(cifre_decimali_quantita), valore);
    if (arrotondato != arrotonda(4, valore))
        v_quantita->set_Value(arrotondato);
}

void TGESORDPEV::v_saldo_accontoChange(QObject*) { abilita_caselle(!acconto()); }

void TGESORDPEV::v_saldo_accontoExit(QObject*)
{
    if (!controllo)
        return;
    // The whole proposal cannot be partial: with 10 of 10, "acconto" goes back to "saldo". The
    // reverse is allowed: with 8 of 10, a "saldo" chosen by hand stays.
    if (v_quantita->Value() >= quantita) {
        v_saldo_acconto->set_Text(saldo_evasione);
        abilita_caselle(true);
    }
    // Tested after the correction above, so the ticks are lost only if the kind really remains
    // partial.
    if (acconto()) {
        v_saldo_materie_prime->set_Checked(false);
        v_scarti->set_Checked(false);
    }
}

void TGESORDPEV::v_scartiClick(QObject*)
{
    // Ignoring the scrap requires closing the raw materials. The opposite case, raw materials
    // unticked afterwards, is settled on entering "Conferma".
    if (v_scarti->Checked())
        v_saldo_materie_prime->set_Checked(true);
}

void TGESORDPEV::v_dataExit(QObject*)
{
    if (!controllo)
        return;
    const QDate data = v_data->Date();
    // Both ends of the year are accepted.
    if (data < ARC->esercizio.data_inizio_esercizio || data > ARC->esercizio.data_fine_esercizio) {
        mostra_messaggio(0, QStringLiteral("data fuori dai limiti dell'esercizio fiscale"));
        assegna_fuoco_controllo(v_data);
        vcl::Abort();
    }
}

void TGESORDPEV::v_confermaEnter(QObject*)
{
    // The quantity is rounded first because the kind is judged against it. The date comes last as
    // it may abort; the focus then goes back to the date, and entering the button again repeats
    // everything.
    v_quantitaExit(v_quantita);
    v_saldo_accontoExit(v_saldo_acconto);
    v_dataExit(v_data);
    if (acconto())
        v_saldo_materie_prime->set_Checked(false);
    if (!v_saldo_materie_prime->Checked())
        v_scarti->set_Checked(false);
}

void TGESORDPEV::v_confermaClick(QObject*)
{
    // Replaces the proposal with the result. Nothing is checked here: the rules are applied in
    // `v_confermaEnter`, when the button takes the focus.
    quantita = v_quantita->Value();
    saldo_acconto = v_saldo_acconto->Text();
    saldo_materie_prime = v_saldo_materie_prime->Checked();
    scarti = v_scarti->Checked();
    evasione_collegati = v_evasione_collegati->Checked();
    conferma = true;
    set_ModalResult(vcl::mrOk);
    close();
}

void TGESORDPEV::v_esciClick(QObject*)
{
    // The other fields are not updated, so `quantita` still holds the proposal and the caller must
    // look at `conferma` first.
    conferma = false;
    set_ModalResult(vcl::mrCancel);
    close();
}

void TGESORDPEV::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The keypad's Enter carries a modifier of its own; masking it out lets Ctrl+Enter work from
    // both keys.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier) {
        key = 0;
        // Moves to the button without pressing it, so the checks run on entering and the user
        // still confirms.
        v_conferma->setFocus(Qt::OtherFocusReason);
        return;
    }
    TBASE::FormKeyDown(key, shift);
}

void inizializza_QVGESORDPEV() { vcl::register_form<TGESORDPEV>(QStringLiteral("TGESORDPEV")); }
