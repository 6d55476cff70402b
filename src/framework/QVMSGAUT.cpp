/*
 * Lets the user edit a message, choose the user who receives it and tick the ways of sending it;
 * it sends nothing itself. FormShow copies testo, utn_codice, mail and sms into the controls, and
 * v_confermaClick copies the results back after the checks. annulla tells the two ways out apart:
 * it is true from the moment the form is shown and turns false only on a confirmation that passed.
 * The query utn serves both the description beside the code and the test for an e-mail address. A
 * failed length check ends in Abort, which stops whatever called it.
 */
#include "QVMSGAUT.h"

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "ZZCLASMS.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "collegamento_archivio.h"

TMSGAUT::TMSGAUT(QWidget* owner) : TFORMBASE(owner) {}

TMSGAUT::~TMSGAUT() = default;

void TMSGAUT::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("MSGAUT"));
    resize(630, 380);
    using vcl::componente;

    // Reads one user by code. The column names matter elsewhere: descrizione feeds
    // v_utn_descrizione and user_e_mail decides whether the mail box is enabled.
    utn = vcl::query(this, QStringLiteral("utn"), ARC->arc);
    utn->SQL().AddStrings({QStringLiteral("select descrizione, user_e_mail, cellulare"), QStringLiteral("from utn"),
                           QStringLiteral("where codice = :codice")});

    // Created in the tab order.
    v_testo = componente<trzmemo_vx>(this, QStringLiteral("v_testo"), {20, 50, 590, 160});
    v_testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v_testo->set_Hint(QStringLiteral("testo da inviare [racchiudere tra due cancelletti (#) le variabili]"));
    etichetta_utente = componente<vcl::TRzLabel>(this, QStringLiteral("etichetta_utente"), {20, 222, 60, 16});
    etichetta_utente->set_Caption(QStringLiteral("utente"));
    v_utn_codice = componente<trzedit_vx>(this, QStringLiteral("v_utn_codice"), {90, 220, 80, 21});
    v_utn_codice->set_MaxLength(8);
    v_utn_codice->set_Hint(QStringLiteral("codice utente [F4 F6]"));
    imposta_lookup(v_utn_codice, {QStringLiteral("arc.arc"), QStringLiteral("UTN"), QStringLiteral("UTN")});
    v_utn_descrizione = componente<trzdbeditdescrizione_vx>(this, QStringLiteral("v_utn_descrizione"),
                                                            {180, 220, 430, 21});
    // The description only mirrors the query, so the Tab key passes over it.
    v_utn_descrizione->set_TabStop(false);
    v_invio_mail = vcl::componente<vcl::TRzCheckBox>(this, QStringLiteral("v_invio_mail"), {90, 252, 150, 17},
                                                     QStringLiteral("invio mail"));
    v_invio_mail->set_Hint(QStringLiteral("invio messaggio anche per email"));
    v_invio_sms = vcl::componente<vcl::TRzCheckBox>(this, QStringLiteral("v_invio_sms"), {250, 252, 150, 17},
                                                    QStringLiteral("invio sms"));
    v_invio_sms->set_Hint(QStringLiteral("invio messaggio anche per sms"));
    v_riferimento_documento = vcl::componente<vcl::TRzCheckBox>(this, QStringLiteral("v_riferimento_documento"),
                                                                {410, 252, 200, 17},
                                                                QStringLiteral("allega riferimento documento"));
    v_riferimento_documento->set_Hint(QStringLiteral("spunta per allegare al messaggio i riferimenti del documento"));
    v_numero_caratteri = componente<vcl::TRzLabel>(this, QStringLiteral("v_numero_caratteri"), {450, 30, 160, 16});
    v_numero_caratteri->set_Caption(QStringLiteral("0 caratteri"));
    v_numero_caratteri->set_Alignment(Qt::AlignRight | Qt::AlignVCenter);
    v_conferma = vcl::componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {90, 290, 100, 26},
                                                 QStringLiteral("Conferma"));
    v_esci = vcl::componente<vcl::TRzBitBtn>(this, QStringLiteral("v_esci"), {200, 290, 100, 26},
                                             QStringLiteral("Esci"));

    v_testo->OnChange = [this](QObject* s) { v_testoChange(s); };
    v_utn_codice->OnChange = [this](QObject* s) { v_utn_codiceChange(s); };
    v_utn_codice->OnExit = [this](QObject* s) { v_utn_codiceExit(s); };
    v_invio_sms->OnExit = [this](QObject* s) { v_invio_smsExit(s); };
    v_riferimento_documento->OnExit = [this](QObject* s) { v_riferimento_documentoExit(s); };
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
}

void TMSGAUT::imposta_schermata()
{
    TFORMBASE::imposta_schermata();
    // Binds the description to utn, so it follows whichever row the query holds, without being
    // filled by hand.
    v_utn_descrizione->set_DataSource(create_ds(utn));
    v_utn_descrizione->set_DataField(QStringLiteral("descrizione"));
}

void TMSGAUT::FormShow()
{
    TFORMBASE::FormShow();
    // Set before anything else, so that closing the form by any way other than a successful
    // "Conferma" counts as a cancellation.
    annulla = true;
    v_testo->set_Text(testo);
    v_utn_codice->set_Text(utn_codice);
    if (mail == si)
        v_invio_mail->set_Checked(true);
    if (sms == si)
        v_invio_sms->set_Checked(true);
    controlla_destinatario(false);
    // The document reference is offered, and ticked from the start, only when
    // messaggio_interattivo_documento is true; otherwise the box is disabled and clear.
    v_riferimento_documento->setEnabled(messaggio_interattivo_documento);
    v_riferimento_documento->set_Checked(messaggio_interattivo_documento);
}

// One flag drives two opposite arguments of tabella_controllo. Showing or refreshing the form
// passes false; leaving the code field and confirming pass true.
void TMSGAUT::controlla_destinatario(bool obbligatorio)
{
    tabella_controllo(!obbligatorio, utn, v_utn_codice, obbligatorio, nullptr, nullptr, nullptr);
}

// Does nothing while controllo is false or the sms box is clear. A text of exactly
// tclasms::lunghezza_massima characters passes, one more is refused. The 160 in the message is
// fixed text, so it has to be changed together with that constant.
void TMSGAUT::controlla_lunghezza_sms()
{
    if (!controllo || !v_invio_sms->Checked() || v_testo->Text().size() <= tclasms::lunghezza_massima)
        return;
    mostra_messaggio(0, QStringLiteral("il testo è più lungo di 160 caratteri e non può essere inviato"));
    // The focus goes to the sms box, where the user can give up the sms and keep the long text. It
    // has to be moved before Abort, which throws and does not return.
    assegna_fuoco_controllo(v_invio_sms);
    vcl::Abort();
}

void TMSGAUT::controllo_campi()
{
    controlla_destinatario(true);
    controlla_lunghezza_sms();
}

void TMSGAUT::visualizza_stampa_elabora() { controlla_destinatario(false); }

void TMSGAUT::v_testoChange(QObject*)
{
    // Counts with the same size() as controlla_lunghezza_sms, so the number shown is the one
    // compared with the limit.
    v_numero_caratteri->set_Caption(QString::number(v_testo->Text().size()) + QStringLiteral("  caratteri"));
}

// Enables the mail box only if ARC has an e-mail setting and the user with this code has an
// address. Without the setting the query is not run here and the box is disabled; an unknown or
// empty address has the same effect.
void TMSGAUT::v_utn_codiceChange(QObject*)
{
    bool con_indirizzo = false;
    if (!ARC->messaggi.impostazione_email.isEmpty()) {
        // The query is closed first so that Open runs it again with the new code instead of
        // keeping the previous user's row.
        utn->Close();
        utn->ParamByName(QStringLiteral("codice"))->set_AsString(v_utn_codice->Text());
        utn->Open();
        con_indirizzo = !utn->IsEmpty() && !utn->FieldByName(QStringLiteral("user_e_mail"))->AsString().isEmpty();
    }
    v_invio_mail->setEnabled(con_indirizzo);
}

void TMSGAUT::v_utn_codiceExit(QObject*) { controlla_destinatario(true); }

void TMSGAUT::v_invio_smsExit(QObject*) { controlla_lunghezza_sms(); }

void TMSGAUT::v_riferimento_documentoExit(QObject*) { controlla_lunghezza_sms(); }

void TMSGAUT::v_confermaClick(QObject*)
{
    // Comes before the assignments: when the length check aborts, testo and utn_codice keep their
    // old values, annulla stays true and the form remains open.
    controllo_campi();
    testo = v_testo->Text();
    utn_codice = v_utn_codice->Text();
    annulla = false;
    invio_mail = v_invio_mail->Checked();
    invio_sms = v_invio_sms->Checked();
    Close();
}

// Leaves annulla as FormShow set it, so the caller sees a cancellation and the edited text is not
// copied back.
void TMSGAUT::v_esciClick(QObject*) { Close(); }

void inizializza_QVMSGAUT() { vcl::register_form<TMSGAUT>(QStringLiteral("TMSGAUT")); }
