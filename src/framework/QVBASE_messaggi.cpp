// TBASE's internal messages: the compose dialog, the message stored with its
// variables replaced, its first thread row, and the e-mail and SMS copies.
#include "QVBASE.h"

#include <QDateTime>

#include "DMARC.h"
#include "FormKit.h"
#include "QVMSGAUT.h"
#include "SmsProvider.h"
#include "TField.h"
#include "TParams.h"
#include "TRzCheckBox.h"
#include "TRzEdit.h"
#include "ZZCLASMS.h"
#include "campo_sessione.h"
#include "invio_copia_email.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

// Empties the screen's document reference when the sending ends, however it ends.
struct riferimento_messaggio_da_svuotare {
    // References into the calling screen, not copies: emptying them here empties that screen's own
    // members, so the object must not outlive the screen.
    QString& modulo;
    QString& tipo;
    int& progressivo;
    // Runs on each way out of the scope, including early returns and exceptions, so a reference
    // given for one message cannot end up on the next one.
    ~riferimento_messaggio_da_svuotare()
    {
        modulo.clear();
        tipo.clear();
        progressivo = 0;
    }
};

} // namespace

// Walks a shrinking copy, resto, to find the names, while the replacing is done in risultato. With
// "Doc #num# del #data#", the first pass takes "num" and leaves " del #data#", the second takes
// "data". Names are read from the original text only, so an inserted value is not scanned for
// further names.
QString TBASE::sostituisci_variabili(const QString& testo) const
{
    QString risultato = testo;
    QString resto = testo;
    while (resto.contains(u'#')) {
        resto = resto.mid(resto.indexOf(u'#') + 1);
        // The hashes are paired from the left. In "n#1 #num#" the first pair encloses "1 ", so
        // "num" is left with a single closing hash and stays as written. Without a second hash
        // fine is -1: nome stays empty, resto is kept whole and the loop ends because it holds no
        // more hashes.
        const qsizetype fine = resto.indexOf(u'#');
        const QString nome = fine < 0 ? QString() : resto.left(fine);
        resto = resto.mid(fine + 1);
        if (nome.trimmed().isEmpty())
            continue;
        // The lookup uses the trimmed name, but the replacement uses nome as typed, so "# num #"
        // is replaced too, blanks included. A name that matches no component, or one that is not a
        // TRzEdit, leaves its text untouched.
        if (const auto* campo = qobject_cast<const vcl::TRzEdit*>(FindComponent(nome.trimmed())))
            risultato.replace(u'#' + nome + u'#', campo->Text());
    }
    return risultato;
}

void TBASE::invia_messaggio_interno(const QString& utente, const QString& testo, const QString& mail,
                                    const QString& sms)
{
    // Declared before the dialog and the first return, so a refused or cancelled dialog empties
    // the reference as well. It must stay alive to the end, because the reference is still read
    // when the message row is filled.
    const riferimento_messaggio_da_svuotare pulizia{messaggio_interattivo_modulo_documento,
                                                    messaggio_interattivo_tipo_documento,
                                                    messaggio_interattivo_progressivo_documento};
    // Without owner: the variables below are looked up among this screen's
    // components, and the dialog's own must not be among them.
    const auto dialogo = vcl::create_scoped_form<TMSGAUT>(nullptr);
    if (!dialogo->esegui_form)
        return;
    dialogo->testo = testo;
    dialogo->utn_codice = utente;
    dialogo->mail = mail;
    dialogo->sms = sms;
    dialogo->messaggio_interattivo_documento = !messaggio_interattivo_modulo_documento.isEmpty();
    dialogo->form_chiamante = this;
    // Modal: the lines below run once the dialog is closed, and read the user's choices from its
    // fields.
    dialogo->ShowModal();
    if (dialogo->annulla)
        return;

    // Taken from the dialog and not from utente, which was only the starting value.
    const QString destinatario = dialogo->utn_codice;
    // Replaced once, before storing, so the stored message and both copies carry the same text.
    const QString d = sostituisci_variabili(dialogo->testo);
    // Opened to append a row, not to read one: the parameter gets its value only once the new
    // number is known.
    const auto msg = db::query(ARC->arc, QStringLiteral("select * from msg where progressivo = :progressivo"));
    msg->Open();
    msg->Append();
    const int progressivo = ARC->prossimo_progressivo(ARC->arc, QStringLiteral("MSG_PROGRESSIVO"));
    msg->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    // The parameter takes the same number as the field, so that reopening the query after Post
    // selects the row just stored.
    msg->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    msg->FieldByName(QStringLiteral("utn_codice_destinatario"))->set_AsString(destinatario);
    msg->FieldByName(QStringLiteral("data_invio"))->set_AsDateTime(QDateTime::currentDateTime());
    msg->FieldByName(QStringLiteral("descrizione"))->set_AsString(d);
    msg->FieldByName(QStringLiteral("letto"))->set_AsString(QStringLiteral("no"));
    msg->FieldByName(QStringLiteral("mittente"))->set_AsString(ARC->sessione.utente_attivo);
    if (dialogo->v_riferimento_documento->Checked()) {
        msg->FieldByName(QStringLiteral("modulo_documento"))->set_AsString(messaggio_interattivo_modulo_documento);
        msg->FieldByName(QStringLiteral("tipo_documento"))->set_AsString(messaggio_interattivo_tipo_documento);
        msg->FieldByName(QStringLiteral("progressivo_documento"))
            ->set_AsInteger(messaggio_interattivo_progressivo_documento);
    }
    msg->Post();
    // The row is read again because risposte_messaggio needs its id, which is not assigned
    // anywhere here.
    ARC->riapri_query(msg.get());
    risposte_messaggio(msg.get(), msg->testo("descrizione"), true);

    // Only the copies that went are named: the message itself is stored
    // whatever happens to them.
    QStringList inviati;
    // The flag is tested first, so a copy that was not asked for is never attempted.
    if (dialogo->invio_mail && invia_copia_messaggio_email(destinatario, d))
        inviati << QStringLiteral("mail");
    if (dialogo->invio_sms && invia_copia_messaggio_sms(dialogo->utn, d))
        inviati << QStringLiteral("sms");
    // With both copies sent to U1 the text is "messaggio mail e sms all'utente U1". A blank
    // recipient gets no confirmation, though the message has been stored.
    if (!destinatario.trimmed().isEmpty())
        mostra_messaggio(100,
                         QStringLiteral("messaggio ") + inviati.join(QStringLiteral(" e ")) +
                             QStringLiteral(" all'utente ") + destinatario);
}

bool TBASE::invia_copia_messaggio_email(const QString& destinatario, const QString& testo)
{
    // Stays empty when the recipient has no row in utn; the result of the send then decides what
    // the caller reports.
    QString indirizzo;
    if (ARC->esiste_record(ARC->arc, QStringLiteral("utn"), QStringLiteral("codice"), destinatario))
        indirizzo = ARC->dataset_ricerca_arc->testo("user_e_mail");
    return invia_copia_email(QStringLiteral("Messaggio interno inviato dall'utente di VX: ") +
                                 ARC->sessione.utente_attivo,
                             testo, indirizzo);
}

bool TBASE::invia_copia_messaggio_sms(const TDataSet* destinatario, const QString& testo)
{
    tclasms account(impostazione_ditta(QStringLiteral("utente_sms")),
                    impostazione_ditta(QStringLiteral("password_sms")),
                    impostazione_ditta(QStringLiteral("identificativo_sms")));
    const int esito = account.invia_sms(destinatario->testo("cellulare"), testo, destinatario->testo("descrizione"));
    // Two outcomes count as not sent: a zero result and a code that is_refusal recognises. Only
    // then does the caller leave "sms" out of its confirmation.
    return esito != 0 && !sms::is_refusal(esito);
}

void TBASE::risposte_messaggio(const TDataSet* messaggio, const QString& testo, bool primo)
{
    const int id_msg = messaggio->FieldByName(QStringLiteral("id"))->AsInteger();
    // The first row of a thread is number 1 without asking the database; a reply takes the highest
    // number plus one, so after rows 1 to 3 it becomes 4.
    int riga = 1;
    if (!primo) {
        // The message's id is bound, never written into the statement.
        const auto ultima = db::query(ARC->arc,
                                      QStringLiteral("select max(riga) riga from msg_risp where id_msg = :id_msg"));
        ultima->ParamByName(QStringLiteral("id_msg"))->set_AsInteger(id_msg);
        ultima->Open();
        riga = ultima->FieldByName(QStringLiteral("riga"))->AsInteger() + 1;
    }
    // The sender of the message, not of this row. For a message from A to B, a reply by B goes to
    // A, while a row written by A, the first one included, goes to B.
    const QString mittente = messaggio->testo("mittente");
    const auto risposta = db::query(ARC->arc, QStringLiteral("select * from msg_risp where id_msg = :id_msg"));
    risposta->Open();
    risposta->Append();
    risposta->FieldByName(QStringLiteral("id_msg"))->set_AsInteger(id_msg);
    risposta->FieldByName(QStringLiteral("riga"))->set_AsInteger(riga);
    risposta->FieldByName(QStringLiteral("descrizione"))->set_AsString(testo);
    risposta->FieldByName(QStringLiteral("mittente"))->set_AsString(ARC->sessione.utente_attivo);
    // A reply goes to the other party.
    risposta->FieldByName(QStringLiteral("utn_codice_destinatario"))
        ->set_AsString(mittente != ARC->sessione.utente_attivo ? mittente
                                                               : messaggio->testo("utn_codice_destinatario"));
    risposta->FieldByName(QStringLiteral("letto"))->set_AsString(QStringLiteral("no"));
    risposta->Post();
}
