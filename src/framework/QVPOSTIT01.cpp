/*
 * Edits the two notification dates and the user code of a note, working on copies in public
 * fields. The caller fills them, FormShow moves them into the controls, and v_confermaClick moves
 * them back after checking the user. This dialog writes nothing to the database; TPOSTIT puts the
 * values into its own row afterwards. The query utn serves the user check and the description
 * beside the code, so imposta_schermata has to create it before FormShow runs the first check.
 */
#include "QVPOSTIT01.h"

#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "collegamento_archivio.h"

namespace {

// Builds a label and its date field on one row; the label sits 3 pixels lower so that its text
// lines up with the text in the field. The label's name comes from the field's, for example
// \"etichetta_v_dalla_data\".
trzdatetimeedit_vx* campo_data(QWidget* form, const QString& nome, int y, const QString& etichetta,
                               const QString& suggerimento)
{
    auto* e = vcl::componente<vcl::TRzLabel>(form, QStringLiteral("etichetta_") + nome, {20, y + 3, 80, 16});
    e->set_Caption(etichetta);
    auto* d = vcl::componente<trzdatetimeedit_vx>(form, nome, {110, y, 90, 21});
    d->set_MaxLength(10);
    d->set_DropButtonVisible(false);
    d->set_CaptionTodayBtn(QStringLiteral("oggi"));
    d->set_CaptionClearBtn(QStringLiteral("annulla"));
    d->set_Hint(suggerimento);
    return d;
}

} // namespace

TPOSTIT01::TPOSTIT01(QWidget* owner) : TFORMBASE(owner) {}

void TPOSTIT01::CreateComponents()
{
    using vcl::componente;
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("POSTIT01"));
    resize(520, 230);

    v_dalla_data = campo_data(this, QStringLiteral("v_dalla_data"), 60, QStringLiteral("data inizio"),
                              QStringLiteral("data di inizio notifica [Alt+Giù per aprire il calendario]"));
    v_alla_data = campo_data(this, QStringLiteral("v_alla_data"), 88, QStringLiteral("data fine"),
                             QStringLiteral("data di fine notifica [Alt+Giù per aprire il calendario]"));
    auto* etichetta = componente<vcl::TRzLabel>(this, QStringLiteral("etichetta_utente"), {20, 119, 80, 16});
    etichetta->set_Caption(QStringLiteral("utente"));
    v_utn_codice = componente<trzedit_vx>(this, QStringLiteral("v_utn_codice"), {110, 116, 60, 21});
    v_utn_codice->set_MaxLength(4);
    v_utn_codice->set_Hint(QStringLiteral("codice utente notifica [spazio = tutti] [F4 F5 F6]"));
    imposta_lookup(v_utn_codice,
                   {QStringLiteral("ARC.ARC"), QStringLiteral("UTN"), QStringLiteral("UTN"), QStringLiteral("GESUTN")});
    v_utn_codice->OnExit = [this](QObject* s) { v_utn_codiceExit(s); };
    v_utn_descrizione = componente<trzdbeditdescrizione_vx>(this, QStringLiteral("v_utn_descrizione"),
                                                            {180, 116, 320, 21});
    // The description follows from the code and is not typed, so Tab skips it.
    v_utn_descrizione->set_TabStop(false);

    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {110, 155, 100, 26});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_esci"), {220, 155, 100, 26});
    v_esci->set_Caption(QStringLiteral("Esci"));
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
}

void TPOSTIT01::imposta_schermata()
{
    TFORMBASE::imposta_schermata();
    utn = vcl::query(this, QStringLiteral("utn"), ARC->arc,
                     QStringLiteral("select descrizione\nfrom utn\nwhere codice = :codice"));
    // The description field shows the current row of utn, so it follows the query that
    // controllo_utente passes to the check.
    v_utn_descrizione->set_DataSource(create_ds(utn));
    v_utn_descrizione->set_DataField(QStringLiteral("descrizione"));
}

void TPOSTIT01::FormShow()
{
    TFORMBASE::FormShow();
    v_dalla_data->set_Date(dalla_data);
    v_alla_data->set_Date(alla_data);
    v_utn_codice->set_Text(utn_codice);
    // Comes after the code has been put in its field, because the check reads the control and not
    // utn_codice.
    visualizza_stampa_elabora();
}

// Passes false for a code that came from the caller; leaving the field and confirming both pass
// true.
void TPOSTIT01::visualizza_stampa_elabora() { controllo_utente(false); }

// An empty user is accepted: the note pops up to everybody.
void TPOSTIT01::controllo_utente(bool blocco)
{
    tabella_controllo(true, utn, v_utn_codice, blocco, nullptr, nullptr, nullptr);
}

void TPOSTIT01::v_utn_codiceExit(QObject*) { controllo_utente(true); }

void TPOSTIT01::v_confermaClick(QObject*)
{
    // The check is repeated here so that confirming does not depend on the field having lost
    // focus. It comes before the assignments: if it throws, the caller's three values are still
    // the old ones and the dialog stays open.
    controllo_utente(true);
    dalla_data = v_dalla_data->Date();
    alla_data = v_alla_data->Date();
    utn_codice = v_utn_codice->Text();
    Close();
}

void TPOSTIT01::v_esciClick(QObject*) { Close(); }

void TPOSTIT01::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TFORMBASE::FormKeyDown(key, shift);
    // Ctrl+Enter moves the focus to Conferma without pressing it. The test follows the base
    // handler, so it sees key as the base left it, and masking the keypad flag lets the keypad
    // Enter work too.
    if (vcl::tasto_invio(key) && (shift & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        key = 0;
        assegna_fuoco_controllo(v_conferma);
    }
}

void inizializza_QVPOSTIT01() { vcl::register_form<TPOSTIT01>(QStringLiteral("TPOSTIT01")); }
