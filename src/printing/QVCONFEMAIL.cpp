/*
 * Lets a user's outgoing mail account be edited, tested and stored in the user's row. Choosing a
 * user opens that row and fills the fields; the checks run on leaving a field and again before
 * saving or testing. A failed check throws, which is what keeps the later steps from running. The
 * test works on a copy of the fields, so it tries values not yet saved and needs no widget while
 * it connects; its messages are handed back to the form's thread.
 */
#include "QVCONFEMAIL.h"

#include <QThread>
#include <exception>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "MailMessage.h"
#include "SmtpSend.h"
#include "SystemUtils.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "Variants.h"
#include "collegamento_archivio.h"
#include "conto_smtp.h"
#include "esegui_con_attesa.h"
#include "impostazioni_installazione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

// The first text is shown, the second is stored in the user's row. The combo box is filled in this
// order and its index is used directly on this array, and assegna_provider picks index 3 by
// number, so a new entry placed before "TLS 1.2" would change what the provider buttons choose.
const tscelta_tls scelte_tls[7] = {{"nessuno", "nessuno"}, {"TLS 1.0", "v1"},  {"TLS 1.1", "v1_1"}, {"TLS 1.2", "v1_2"},
                                   {"SSL 2.0", "v2"},      {"SSL 2.3", "v23"}, {"SSL 3.0", "v3"}};

namespace {

// One submission host per provider, taken with port 587 and STARTTLS.
const QString host_google = QStringLiteral("smtp.gmail.com");
const QString host_microsoft = QStringLiteral("smtp.office365.com");
const QString host_icloud = QStringLiteral("smtp.mail.me.com");
const QString host_yahoo = QStringLiteral("smtp.mail.yahoo.com");
const QString host_zoho = QStringLiteral("smtp.zoho.eu");

const QString testo_credenziali_errate = QStringLiteral(
    "Credenziale errate.\r\nSe si è certi che queste ultime siano corrette, dal proprio account di "
    "posta assicurarsi di aver abilitato l'accesso alle app di terze parti.");

// The road of the test is the one of every sent e-mail: the caller's
// account through the sending service's own mapping (465 with TLS from the
// first byte, "nessuno" plain, the TLS version of the choice).
tconto_smtp conto_prova(const timpostazioni_prova_email& p)
{
    // Just the protocol is filled in here; server, login, password, address and port travel in the
    // caller's account below. Its values are given by position, and several are strings, so
    // swapping two of them would still compile.
    timpostazioni_posta utente;
    utente.protocollo_tls = p.protocollo_tls;
    const taccount_chiamante chiamante{p.server, p.username, p.password, p.email, p.porta, QString(), p.protocollo_tls};
    return conto_smtp(false, utente, chiamante);
}

// When the account carries no fixed TLS version the choice is left to automatic negotiation. Both
// the login check and the sending take their settings from here, so they connect in the same way.
net::TlsSettings tls_prova(const tconto_smtp& conto, const timpostazioni_prova_email& p)
{
    net::TlsSettings tls;
    tls.version = conto.versione.value_or(net::TlsVersion::automatic);
    tls.ca_file = p.file_certificati;
    return tls;
}

// The error is said, the focus goes back to the field and the step stops.
[[noreturn]] void rifiuta(QWidget* campo, const QString& testo)
{
    mostra_messaggio(0, testo);
    assegna_fuoco_controllo(campo);
    // Leaves by exception, so whatever follows a check in the caller is skipped: a refused port in
    // controllo_campi_email means that salva_impostazioni_email is not reached.
    vcl::Abort();
}

// The label to the left of a field of `padre`.
void confemail_etichetta(QWidget* padre, const char* nome, int y, const QString& testo)
{
    // The label is 16 high and the fields 21, so 3 pixels down brings it about level with the
    // middle of its field.
    vcl::componente<vcl::TRzLabel>(padre, QLatin1String(nome), {12, y + 3, 130, 16}, testo);
}

} // namespace

TCONFEMAIL::TCONFEMAIL(QWidget* owner) : TBASE(owner) {}

// The events are connected last because collega_eventi dereferences the fields and buttons that
// the earlier steps create.
void TCONFEMAIL::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Configurazione email utente"));
    resize(560, 560);
    crea_campi_utente();
    crea_gruppo_provider();
    crea_gruppo_avanzate();
    crea_bottoni();
    collega_eventi();
}

void TCONFEMAIL::crea_campi_utente()
{
    using vcl::componente;
    confemail_etichetta(this, "lbl_utente", 12, QStringLiteral("utente"));
    v_utn_codice = componente<trzedit_vx>(this, QStringLiteral("v_utn_codice"), {150, 12, 80, 21});
    v_utn_codice->set_MaxLength(8);
    v_utn_codice->set_Hint(QStringLiteral("codice utente [F4 F5 F6]"));
    imposta_lookup(v_utn_codice,
                   {QStringLiteral("ARC.ARC"), QStringLiteral("UTN"), QStringLiteral("UTN"), QStringLiteral("GESUTN")});
    v_lookup = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_lookup"), {234, 12, 25, 21}, QStringLiteral("..."));
    v_lookup->set_TabStop(false);
    v_utn_descrizione = componente<trzedit_vx>(this, QStringLiteral("v_utn_descrizione"), {264, 12, 280, 21});
    // Display only: controllo_utente fills it from the user's row, and it is not among the saved
    // values.
    ARC->disabilita_campo(v_utn_descrizione);

    confemail_etichetta(this, "lbl_email", 42, QStringLiteral("email"));
    v_email = componente<trzedit_vx>(this, QStringLiteral("v_email"), {150, 42, 394, 21});
    v_email->set_MaxLength(60);
    confemail_etichetta(this, "lbl_password", 70, QStringLiteral("password"));
    v_password = componente<trzedit_vx>(this, QStringLiteral("v_password"), {150, 70, 200, 21});
    v_password->set_MaxLength(30);
    v_password->set_PasswordChar(u'*');
}

void TCONFEMAIL::crea_gruppo_provider()
{
    using vcl::componente;
    gruppo_provider = componente<vcl::TRzGroupBox>(this, QStringLiteral("gruppo_provider"), {12, 102, 532, 92},
                                                   QStringLiteral("selezione provider"));
    componente<vcl::TRzLabel>(gruppo_provider, QStringLiteral("lbl_provider"), {12, 22, 500, 16},
                              QStringLiteral("clicca sull'immagine per assegnare il provider utilizzato"));
    // The host is captured by value because the click comes long after this function has returned.
    // The buttons are 96 wide and placed 102 apart, which leaves a gap of 6.
    const auto provider = [this](const char* nome, int x, const QString& testo, const QString& host) {
        auto* b = componente<vcl::TRzBitBtn>(gruppo_provider, QLatin1String(nome), {x, 46, 96, 34}, testo);
        b->OnClick = [this, host](QObject*) { assegna_provider(host); };
        return b;
    };
    button_google = provider("button_google", 12, QStringLiteral("Google"), host_google);
    button_microsoft = provider("button_microsoft", 114, QStringLiteral("Microsoft"), host_microsoft);
    button_icloud = provider("button_icloud", 216, QStringLiteral("iCloud"), host_icloud);
    button_yahoo = provider("button_yahoo", 318, QStringLiteral("Yahoo"), host_yahoo);
    button_zoho = provider("button_zoho", 420, QStringLiteral("Zoho"), host_zoho);
}

void TCONFEMAIL::crea_gruppo_avanzate()
{
    using vcl::componente;
    gruppo_avanzate = componente<vcl::TRzGroupBox>(this, QStringLiteral("gruppo_avanzate"), {12, 204, 532, 300},
                                                   QStringLiteral("opzioni avanzate"));
    confemail_etichetta(gruppo_avanzate, "lbl_username_SMTP", 24, QStringLiteral("username SMTP"));
    v_username_SMTP = componente<trzedit_vx>(gruppo_avanzate, QStringLiteral("v_username_SMTP"), {138, 24, 380, 21});
    v_username_SMTP->set_MaxLength(60);
    confemail_etichetta(gruppo_avanzate, "lbl_server_SMTP", 52, QStringLiteral("server SMTP"));
    v_server_SMTP = componente<trzedit_vx>(gruppo_avanzate, QStringLiteral("v_server_SMTP"), {138, 52, 380, 21});
    v_server_SMTP->set_MaxLength(60);
    confemail_etichetta(gruppo_avanzate, "lbl_porta_SMTP", 80, QStringLiteral("porta SMTP"));
    v_porta_SMTP = componente<trznumericedit_vx>(gruppo_avanzate, QStringLiteral("v_porta_SMTP"), {138, 80, 80, 21});
    v_porta_SMTP->set_IntegersOnly(true);
    v_porta_SMTP->set_decimalplaces(0);
    // This mask shows 0 as blank, and controlla_porta relies on it to refuse a port that was never
    // set.
    v_porta_SMTP->set_DisplayFormat(QStringLiteral("#"));
    confemail_etichetta(gruppo_avanzate, "lbl_protocollo_tls", 108, QStringLiteral("protocollo TLS"));
    v_protocollo_tls = componente<trzcombobox_vx>(gruppo_avanzate, QStringLiteral("v_protocollo_tls"),
                                                  {138, 108, 120, 21});
    // A list without free typing, so the index is either -1 or the position of an entry in
    // scelte_tls.
    v_protocollo_tls->set_Style(vcl::csDropDownList);
    QStringList mostrati;
    for (const tscelta_tls& s : scelte_tls)
        mostrati << QString::fromUtf8(s.mostrato);
    v_protocollo_tls->set_Items(mostrati);
    confemail_etichetta(gruppo_avanzate, "lbl_firma_email", 136, QStringLiteral("firma email"));
    v_firma_email = componente<trzmemo_vx>(gruppo_avanzate, QStringLiteral("v_firma_email"), {138, 136, 380, 150});
    v_firma_email->set_Hint(QStringLiteral("firma per invio email documenti"));
}

void TCONFEMAIL::crea_bottoni()
{
    using vcl::componente;
    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {334, 518, 100, 28},
                                            QStringLiteral("Conferma"));
    v_esci = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_esci"), {444, 518, 100, 28}, QStringLiteral("Esci"));
    lbl_verificaEmail = componente<vcl::TRzLabel>(this, QStringLiteral("lbl_verificaEmail"), {12, 524, 200, 16},
                                                  QStringLiteral("Invio mail di prova"));
    lbl_verificaEmail->setCursor(Qt::PointingHandCursor);
}

void TCONFEMAIL::collega_eventi()
{
    // Letters are turned to upper case as they are typed, before they enter the field.
    v_utn_codice->OnKeyPress = [](QObject*, QChar& c) { c = c.toUpper(); };
    v_utn_codice->OnExit = [this](QObject* s) { v_utn_codiceExit(s); };
    v_lookup->OnClick = [this](QObject* s) { v_lookupClick(s); };
    v_email->OnEnter = [this](QObject* s) { v_emailEnter(s); };
    v_email->OnExit = [this](QObject* s) { v_emailExit(s); };
    v_password->OnExit = [this](QObject* s) { v_passwordExit(s); };
    v_username_SMTP->OnExit = [this](QObject* s) { v_username_SMTPExit(s); };
    v_server_SMTP->OnExit = [this](QObject* s) { v_server_SMTPExit(s); };
    v_porta_SMTP->OnExit = [this](QObject* s) { v_porta_SMTPExit(s); };
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
    lbl_verificaEmail->OnClick = [this](QObject* s) { lbl_verificaEmailClick(s); };
}

void TCONFEMAIL::FormCreate()
{
    TBASE::FormCreate();
    // Opened by controllo_utente for the code in the field and then left on that row, from which
    // carica_impostazioni reads.
    query_utente = vcl::query(this, QStringLiteral("query_utente"), ARC->arc,
                              QStringLiteral("select *\nfrom utn\nwhere codice = :codice"));
    // Writes the seven settings of one user together. The parameter names differ from the column
    // names in places (USER_HOST takes :smtpAddress), and salva_impostazioni_email must set each
    // of them before running it.
    query_updateUserEmail = vcl::query(this, QStringLiteral("query_updateUserEmail"), ARC->arc,
                                       QStringLiteral("UPDATE arc.utn SET\n"
                                                      "USER_ID = :user_id,\n"
                                                      "USER_HOST = :smtpAddress,\n"
                                                      "user_e_mail = :email,\n"
                                                      "USER_PASSWORD = :password,\n"
                                                      "porta_smtp = :smtpPort,\n"
                                                      "protocollo_tls = :protocollo_tls,\n"
                                                      "firma_email = :firma_email\n"
                                                      "WHERE \n"
                                                      "codice = :codice"));
}

void TCONFEMAIL::FormShow()
{
    TBASE::FormShow();
    // An empty utente_passato leaves the form blank with the code open for typing. Otherwise the
    // code is fixed and its settings are loaded at once.
    v_utn_codice->set_Text(utente_passato);
    if (utente_passato.isEmpty())
        return;
    // A user fixed by the opener is not changed here, by typing or lookup.
    ARC->disabilita_campo(v_utn_codice);
    ARC->disabilita_campo(v_lookup);
    // The order matters: this call opens the row that the next one reads, and it throws when the
    // user is refused.
    controllo_utente();
    carica_impostazioni();
}

void TCONFEMAIL::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Setting the key to 0 marks it as used up. Shift+F4 and the other keys go on to the base
    // form.
    if (key == Qt::Key_Escape) {
        key = 0;
        Close();
        return;
    }
    if (key == Qt::Key_F4 && !(shift & Qt::ShiftModifier)) {
        key = 0;
        scegli_utente();
        return;
    }
    TBASE::FormKeyDown(key, shift);
}

void TCONFEMAIL::controllo_utente()
{
    // Opens the user's row again on each call, and touches no field but the description. That is
    // why controllo_campi_email can call it before a save without losing what was typed in the
    // other fields.
    if (!query_utente->apri({{"codice", v_utn_codice->Text()}}))
        rifiuta(v_utn_codice, QStringLiteral("indicare l'utente"));
    v_utn_descrizione->set_Text(query_utente->FieldByName(QStringLiteral("descrizione"))->AsString());
}

// Overwrites the fields with the stored values. It needs query_utente open on the wanted user, so
// it is called right after controllo_utente.
void TCONFEMAIL::carica_impostazioni()
{
    const auto testo = [this](const char* colonna) {
        return query_utente->FieldByName(QLatin1String(colonna))->AsString();
    };
    v_email->set_Text(testo("user_e_mail"));
    v_password->set_Text(testo("user_password"));
    v_username_SMTP->set_Text(testo("user_id"));
    v_server_SMTP->set_Text(testo("user_host"));
    v_porta_SMTP->set_Value(query_utente->FieldByName(QStringLiteral("porta_smtp"))->AsInteger());
    // Kept as stored, even when it matches no entry, so that protocollo_scelto can give it back
    // unchanged.
    protocollo_caricato = testo("protocollo_tls");
    // A stored "v1_2" selects index 3. An empty or unknown value stays at -1, which shows no
    // selection rather than a wrong one.
    int scelta = -1;
    for (int i = 0; i < int(std::size(scelte_tls)); ++i)
        if (protocollo_caricato == QLatin1String(scelte_tls[i].valore))
            scelta = i;
    v_protocollo_tls->set_ItemIndex(scelta);
    v_firma_email->set_Text(testo("firma_email"));
}

void TCONFEMAIL::scegli_utente()
{
    // F4 arrives here even when the opener fixed the user, so the lookup button being disabled is
    // not enough.
    if (!utente_passato.isEmpty())
        return;
    const QString prima = v_utn_codice->Text();
    // Passed to the lookup with the present code and read afterwards as its answer.
    QVariant valore = prima;
    ARC->apri_lookup(ARC->arc, QStringLiteral("utn"), QStringLiteral("UTN"), valore, vcl::Null(), vcl::Null(),
                     vcl::Null(), QStringLiteral("no"), QString(), QString());
    // The answer may be a list, whose first element is then taken as the code. An empty list
    // yields an invalid value, hence an empty text, and counts as nothing chosen.
    if (valore.typeId() == QMetaType::QVariantList)
        valore = valore.toList().value(0);
    const QString scelto = valore.toString();
    // Nothing chosen leaves the form as it is, edits included.
    if (scelto.isEmpty() || scelto == prima)
        return;
    v_utn_codice->set_Text(scelto);
    controllo_utente();
    carica_impostazioni();
}

// Fills in the connection fields and saves nothing: the values reach the database with v_conferma.
// Address, login and password stay as they are, since the provider does not determine them.
void TCONFEMAIL::assegna_provider(const QString& server)
{
    v_porta_SMTP->set_Value(587);
    v_protocollo_tls->set_ItemIndex(3); // "TLS 1.2"
    v_server_SMTP->set_Text(server);
}

void TCONFEMAIL::controlla_email()
{
    if (!isEmailAddress(v_email->Text()))
        rifiuta(v_email, QStringLiteral("la mail inserita non è valida"));
}

// Tests for presence alone; whether the password is right shows in the login check of the test
// e-mail.
void TCONFEMAIL::controlla_password()
{
    if (v_password->Text().isEmpty())
        rifiuta(v_password, QStringLiteral("la password inserita non è valida"));
}

void TCONFEMAIL::controlla_username()
{
    if (v_username_SMTP->Text().isEmpty())
        rifiuta(v_username_SMTP, QStringLiteral("lo username SMTP inserito non è valido"));
}

void TCONFEMAIL::controlla_server()
{
    if (v_server_SMTP->Text().isEmpty())
        rifiuta(v_server_SMTP, QStringLiteral("il server SMTP inserito non è valido"));
}

void TCONFEMAIL::controlla_porta()
{
    // The shown text: the mask "#" shows a port 0 as nothing too.
    if (v_porta_SMTP->QLineEdit::text().trimmed().isEmpty())
        rifiuta(v_porta_SMTP, QStringLiteral("la porta SMTP inserita non è valida"));
}

// Stops at the first refusal, so one message is shown at a time and the focus lands on the field
// it speaks of. The user comes first because the saved row is found by that code.
void TCONFEMAIL::controllo_campi_email()
{
    controllo_utente();
    controlla_email();
    controlla_password();
    controlla_username();
    controlla_server();
    controlla_porta();
}

// With nothing selected, the value loaded from the row is returned. Saving other fields of a user
// whose stored protocol is not in the list therefore does not wipe it.
QString TCONFEMAIL::protocollo_scelto() const
{
    const int i = v_protocollo_tls->ItemIndex();
    if (i < 0 || i >= int(std::size(scelte_tls)))
        return protocollo_caricato;
    return QString::fromUtf8(scelte_tls[i].valore);
}

// Does no checking of its own: controllo_campi_email must have passed first. The values are bound
// as parameters, so quotes or line breaks in the signature cannot alter the statement.
void TCONFEMAIL::salva_impostazioni_email()
{
    TMyQuery_vx* q = query_updateUserEmail;
    q->ParamByName(QStringLiteral("user_id"))->set_AsString(v_username_SMTP->Text());
    q->ParamByName(QStringLiteral("smtpAddress"))->set_AsString(v_server_SMTP->Text());
    q->ParamByName(QStringLiteral("email"))->set_AsString(v_email->Text());
    q->ParamByName(QStringLiteral("password"))->set_AsString(v_password->Text());
    q->ParamByName(QStringLiteral("smtpPort"))->set_AsInteger(int(v_porta_SMTP->Value()));
    q->ParamByName(QStringLiteral("protocollo_tls"))->set_AsString(protocollo_scelto());
    q->ParamByName(QStringLiteral("firma_email"))->set_AsString(v_firma_email->Text());
    q->ParamByName(QStringLiteral("codice"))->set_AsString(v_utn_codice->Text());
    q->ExecSQL();
    // The session's own row sends the next e-mails: it reads the new values.
    if (v_utn_codice->Text().compare(ARC->sessione.utente_attivo, Qt::CaseInsensitive) == 0 && ARC->utn->Active())
        ARC->riapri_query(ARC->utn);
}

// Takes all that the test needs out of the widgets while still on the form's thread. The job run
// behind the wait form then works on this copy, and later edits do not reach it.
timpostazioni_prova_email TCONFEMAIL::impostazioni_prova() const
{
    timpostazioni_prova_email p;
    p.utente = v_utn_codice->Text();
    p.email = v_email->Text();
    p.password = v_password->Text();
    p.username = v_username_SMTP->Text();
    p.server = v_server_SMTP->Text();
    p.porta = int(v_porta_SMTP->Value());
    p.protocollo_tls = protocollo_scelto();
    p.procedura = ARC->programma.nome_procedura;
    p.file_certificati = file_certificati_smtp();
    return p;
}

// Can be called from the form's thread or from another one. Widgets belong to the form's thread,
// so from elsewhere the message is queued there and the caller waits until it has been closed.
void TCONFEMAIL::messaggio_prova(int tipo, const QString& testo)
{
    // This case has to be handled apart: a blocking queued call to one's own thread would wait for
    // itself and deadlock.
    if (QThread::currentThread() == thread()) {
        mostra_messaggio(tipo, testo);
        return;
    }
    std::exception_ptr errore;
    QMetaObject::invokeMethod(
        this,
        [&] {
            try {
                mostra_messaggio(tipo, testo);
            } catch (...) {
                // An exception must not escape into Qt's event loop. It is held here and thrown
                // again below, on the thread that asked for the message.
                errore = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    // The blocking call has ended by now, so the lambda is done with `errore` and reading it needs
    // no lock.
    if (errore)
        std::rethrow_exception(errore);
}

// True just when the server accepted the login. A refusal or a connection error first shows its
// own message, then joins the case of a server without login at the general message and returns
// false. Exceptions of other types pass through to the caller.
bool TCONFEMAIL::verifica_connessione_smtp(const timpostazioni_prova_email& impostazioni)
{
    const tconto_smtp conto = conto_prova(impostazioni);
    try {
        if (net::check_login(conto.server, tls_prova(conto, impostazioni)))
            return true;
        // A server that offers no login checked nothing: no error to quote.
    } catch (const net::SmtpError& e) {
        // 535 is the SMTP reply for rejected credentials, so it gets the advice about the
        // account's settings; other replies are quoted with the error's own text.
        messaggio_prova(0,
                        net::reply_code(e.reply) == QLatin1String("535")
                            ? testo_credenziali_errate
                            : QStringLiteral("autenticazione SMTP non riuscita\r\n\r\n") + e.Message());
    } catch (const vcl::Exception& e) {
        messaggio_prova(0, QStringLiteral("autenticazione SMTP non riuscita\r\n\r\n") + e.Message());
    }
    messaggio_prova(200, QStringLiteral("Email non configurata correttamente, controlla le impostazioni"));
    return false;
}

void TCONFEMAIL::invio_mail_prova(const timpostazioni_prova_email& impostazioni)
{
    if (!verifica_connessione_smtp(impostazioni))
        return;
    // Built again from the same copy of the settings, so the message leaves through the account
    // that has just been checked.
    const tconto_smtp conto = conto_prova(impostazioni);
    net::MailMessage mail;
    // The message goes from the address to itself, so its arrival in the user's own mailbox proves
    // both sending and delivery.
    mail.from = impostazioni.email;
    mail.sender = impostazioni.email;
    mail.to = {impostazioni.email};
    mail.subject = QStringLiteral("Messaggio di prova inviato dall'utente : ") + impostazioni.utente +
        QStringLiteral(" di ") + impostazioni.procedura;
    mail.body = QStringLiteral("Email configurata correttamente.");
    // Marks the message as high priority in mail programs that read this header.
    mail.extra_headers << QStringLiteral("X-Priority: 1");
    // A failure here goes back through the wait form to the caller.
    net::send_mail(conto.server, tls_prova(conto, impostazioni), mail);
    // Reached just when send_mail has not thrown, so success is not announced for a message that
    // failed to leave.
    messaggio_prova(100,
                    QStringLiteral("Email correttamente verificata.\r\nUn email di prova è stata inviata "
                                   "all'indirizzo indicato, controlla la tua casella di posta."));
}

void TCONFEMAIL::v_utn_codiceExit(QObject*)
{
    // While `controllo` is false, leaving a field checks nothing; the other exit handlers follow
    // the same rule.
    if (!controllo)
        return;
    controllo_utente();
    carica_impostazioni();
}

void TCONFEMAIL::v_lookupClick(QObject*) { scegli_utente(); }

// Remembers the address before editing, so that v_emailExit can tell whether the login was a copy
// of it.
void TCONFEMAIL::v_emailEnter(QObject*) { _oldEmail = v_email->Text(); }

void TCONFEMAIL::v_emailExit(QObject*)
{
    if (!controllo)
        return;
    // Must pass before the login is touched, so a malformed address is not copied there. If the
    // address goes from A to B, a login equal to A becomes B, while a login C stays C.
    controlla_email();
    // A login that was the address follows it; one of its own stays.
    if (v_username_SMTP->Text().isEmpty() || v_username_SMTP->Text() == _oldEmail)
        v_username_SMTP->set_Text(v_email->Text());
}

void TCONFEMAIL::v_passwordExit(QObject*)
{
    if (controllo)
        controlla_password();
}

void TCONFEMAIL::v_username_SMTPExit(QObject*)
{
    if (controllo)
        controlla_username();
}

void TCONFEMAIL::v_server_SMTPExit(QObject*)
{
    if (controllo)
        controlla_server();
}

void TCONFEMAIL::v_porta_SMTPExit(QObject*)
{
    if (controllo)
        controlla_porta();
}

// A refused field leaves the form open with nothing written, and an exception from the update
// likewise keeps it from closing.
void TCONFEMAIL::v_confermaClick(QObject*)
{
    controllo_campi_email();
    salva_impostazioni_email();
    Close();
}

void TCONFEMAIL::v_esciClick(QObject*) { Close(); }

// The checks come first, on the form's thread, because they show messages and move the focus. The
// settings are then copied into the job, which tests what is on the screen; nothing is saved, so
// v_conferma is still needed to keep it.
void TCONFEMAIL::lbl_verificaEmailClick(QObject*)
{
    controllo_campi_email();
    const timpostazioni_prova_email impostazioni = impostazioni_prova();
    esegui_con_attesa(QStringLiteral("Invio email in corso, attendi."), nullptr,
                      [this, impostazioni] { invio_mail_prova(impostazioni); });
}

void inizializza_QVCONFEMAIL() { vcl::register_form<TCONFEMAIL>(QStringLiteral("TCONFEMAIL")); }
