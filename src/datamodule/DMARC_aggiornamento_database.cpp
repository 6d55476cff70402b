// The numbered database updates that follow each suite login.
#include "DMARC.h"

#include "ClassRegistry.h"
#include "EDatabaseError.h"
#include "Exception.h"
#include "TForm.h"
#include "aggiornamenti_numerati.h"
#include "crea_form_registrata.h"
#include "mostra_messaggio.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"

#include <QCoreApplication>

namespace {

// Errors of a statement that met an object already there or already gone:
// the normal outcome of running an update again.
bool errore_atteso(int codice)
{
    // A code outside this list makes esegui_lotti add the statement to falliti, so adding one here
    // also hides that error from the closing message.
    for (const int c : {1050, 1060, 1061, 1091, 1054, 1146})
        if (codice == c)
            return true;
    return false;
}

QString nome_sezione(sezione_aggiornamento s)
{
    // There is no default on purpose: ditta leaves the switch and takes the return below. The
    // callers here ask only for the two arc sections, since company lots are reported under their
    // database name.
    switch (s) {
    case sezione_aggiornamento::arc: return QStringLiteral("arc");
    case sezione_aggiornamento::arc_ordinamento: return QStringLiteral("arc_ordinamento");
    case sezione_aggiornamento::ditta: break;
    }
    return QStringLiteral("ditta");
}

int numero_16_bit(const QVariant& valore)
{
    // Null, text that is not a number, and values outside 0 to 65535 all become 0. A stored 70000
    // therefore reads as 0, the same as no update registered.
    bool ok = false;
    const qlonglong n = valore.toLongLong(&ok);
    return ok && n >= 0 && n <= 65535 ? int(n) : 0;
}

// The notice of the run, made by name; without it the run goes on unseen.
class avviso_aggiornamento {
public:
    avviso_aggiornamento()
    {
        // An unregistered class leaves both pointers null, and a form without a v_messaggio child
        // leaves messaggio_ null; the other methods test for this before use.
        if (const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("Tavviso"))) {
            form_ = crea_form_registrata(*classe);
            form_->set_Caption(QStringLiteral("Elaborazione in esecuzione"));
            messaggio_ = form_->findChild<QWidget*>(QStringLiteral("v_messaggio"));
        }
    }
    ~avviso_aggiornamento()
    {
        if (form_)
            vcl::TForm::Free(form_);
    }
    // The object owns the form, so a copy would free it a second time.
    avviso_aggiornamento(const avviso_aggiornamento&) = delete;
    avviso_aggiornamento& operator=(const avviso_aggiornamento&) = delete;

    void mostra() const
    {
        if (form_)
            form_->Show();
    }
    void testo(const QString& t, bool elabora_messaggi) const
    {
        // repaint draws at once, which matters because the update loop keeps this thread busy
        // between two notices.
        if (messaggio_) {
            messaggio_->setProperty("text", t);
            messaggio_->repaint();
        }
        // Pending window events are handled only on request; the first text is set before the form
        // is shown and does not need it.
        if (elabora_messaggi)
            QCoreApplication::processEvents();
    }

private:
    vcl::TForm* form_ = nullptr;
    QWidget* messaggio_ = nullptr;
};

} // namespace

void TARC::aggiornamento_database()
{
    // This query stays open for the whole run, because scrivi_qvx edits the same row before and
    // after the updates.
    auto qvx = db::query(arc, QStringLiteral("select * from qvx where codice = 'G'"));
    qvx->Open();
    int registrato = 0;
    try {
        // A failure while reading the number counts as 0, so the run then starts from the first
        // update.
        registrato = numero_16_bit(qvx->FieldByName(QStringLiteral("versione_aggiornamento"))->Value());
    } catch (const std::exception&) {
        registrato = 0;
    }
    const int obiettivo = numero_16_bit(programma.aggiornamento_programma);
    // With 12 registered and a target of 12 or less nothing is written, no message appears and the
    // program goes on. A target that reads as 0 ends here too.
    if (registrato >= obiettivo)
        return;

    // The user code marks the row during the run and is emptied afterwards; the number is touched
    // only when con_numero is true.
    const auto scrivi_qvx = [&](const QString& manutenzione, bool con_numero) {
        qvx->Edit();
        qvx->FieldByName(QStringLiteral("utn_codice_manutenzione"))->set_AsString(manutenzione);
        if (con_numero)
            qvx->FieldByName(QStringLiteral("versione_aggiornamento"))->set_AsInteger(obiettivo);
        qvx->Post();
    };
    // The number is left alone at this point: if the process dies during the run, the old number
    // is still there and the next login starts the updates again.
    scrivi_qvx(sessione.utente_attivo, false);

    QStringList falliti;
    try {
        // The notice lives only inside this try block, so its window is gone before the catch body
        // or the closing message runs.
        avviso_aggiornamento avviso;
        avviso.testo(QStringLiteral("aggiornamento database numero ") + QString::number(obiettivo), false);
        avviso.mostra();
        esegui_aggiornamenti(registrato, obiettivo, falliti, [&avviso](const QString& t) { avviso.testo(t, true); });
    } catch (...) {
        scrivi_qvx(QString(), true);
        throw;
    }
    // Statements listed in falliti do not hold the number back. They are reported once in the
    // message below and are not tried again at the next login.
    scrivi_qvx(QString(), true);

    QString testo = QStringLiteral("essendo stato aggiornato il database\r\nil programma viene terminato\r\n"
                                   "per consentire l'attivazione delle modifiche");
    if (!falliti.isEmpty())
        testo += QStringLiteral("\r\n\r\naggiornamenti non riusciti:\r\n") + falliti.join(QStringLiteral("\r\n"));
    mostra_messaggio(200, testo);
    if (termina_programma)
        termina_programma();
}

// Goes through the numbers in order, and for each one does arc, then arc_ordinamento, then every
// company. Numbers already registered still show their notices and connect to the companies but
// run no statement: with registrato 3 and obiettivo 5, only 4 and 5 are executed.
void TARC::esegui_aggiornamenti(int registrato, int obiettivo, QStringList& falliti,
                                const std::function<void(const QString&)>& avviso)
{
    auto ditte = db::query(arc, QStringLiteral("select codice from dit"));
    TMyQuery_vx istruzione;
    // With parameter checking off, a colon inside a statement is not taken for the start of a
    // parameter.
    istruzione.set_ParamCheck(false);
    // Companies are reached through a connection of their own, so arc stays on its database while
    // the loop moves from one company to the next.
    TMyConnection_vx connessione_ditta;
    connessione_ditta.setObjectName(QStringLiteral("connessione_aggiornamento"));
    connessione_ditta.set_Server(arc->Server());
    connessione_ditta.set_Port(arc->Port());
    connessione_ditta.set_Username(sessione.utente_attivo);
    connessione_ditta.set_Password(programma.password_database_sessione);
    connessione_ditta.set_suffisso(arc->suffisso());

    // Lots of the same number and section run in the order of the list. A failing lot is noted and
    // the next one still runs, so a lot must not count on the one before it having succeeded.
    const auto esegui_lotti = [&](int numero, sezione_aggiornamento sezione, TMyConnection* connessione,
                                  const QString& dove) {
        for (const lotto_aggiornamento& lotto : aggiornamenti_numerati()) {
            if (lotto.numero != numero || lotto.sezione != sezione)
                continue;
            istruzione.Close();
            istruzione.set_Connection(connessione);
            istruzione.SQL().Clear();
            istruzione.SQL().AddStrings(lotto.righe);
            try {
                istruzione.ExecSQL();
            } catch (const EDatabaseError& e) {
                if (!errore_atteso(e.ErrorCode()))
                    falliti << QStringLiteral("numero ") + QString::number(numero) + QStringLiteral(" [") + dove +
                            QStringLiteral("]: ") + e.Message();
            } catch (const vcl::Exception& e) {
                falliti << QStringLiteral("numero ") + QString::number(numero) + QStringLiteral(" [") + dove +
                        QStringLiteral("]: ") + e.Message();
            }
        }
    };

    for (int numero = 1; numero <= obiettivo; ++numero) {
        const QString n = QString::number(numero);
        const bool da_eseguire = numero > registrato;
        avviso(QStringLiteral("aggiornamento database [arc] numero ") + n);
        if (da_eseguire)
            esegui_lotti(numero, sezione_aggiornamento::arc, arc, nome_sezione(sezione_aggiornamento::arc));
        avviso(QStringLiteral("aggiornamento database [arc_ordinamento] numero ") + n);
        if (da_eseguire)
            esegui_lotti(numero, sezione_aggiornamento::arc_ordinamento, arcsor,
                         nome_sezione(sezione_aggiornamento::arc_ordinamento));
        // The list is read again for each number, after the arc lots of that number, so changes
        // they make to dit are seen here.
        ditte->Close();
        ditte->Open();
        for (ditte->First(); !ditte->Eof(); ditte->Next()) {
            const QString codice = ditte->FieldByName(QStringLiteral("codice"))->AsString();
            avviso(QStringLiteral("aggiornamento database [arc] numero ") + n);
            // The connection is closed before its database changes, so that Connect opens the new
            // company and not the previous one.
            connessione_ditta.Disconnect();
            connessione_ditta.set_Database(nome_database_ditta(codice));
            try {
                connessione_ditta.Connect();
                if (da_eseguire)
                    esegui_lotti(numero, sezione_aggiornamento::ditta, &connessione_ditta, nome_database_ditta(codice));
            } catch (const std::exception&) {
                // A company without its database, or out of the user's
                // reach, is left out.
            }
        }
    }
    // The statement may still point at connessione_ditta, so it is closed before that connection
    // goes down.
    istruzione.Close();
    connessione_ditta.Disconnect();
}
