/*
 * Creates the database for a new company on a screen that works without input. FormShow builds the
 * copier from the code left by the caller and shows the company it found; a timer started with the
 * components then fires once and runs the creation. The database is made through the system
 * connection, a second connection is opened on it, and the copier fills in the structure before
 * the screen closes. The copier pointer is the link between the steps: while it is null, the timer
 * tick and the exit handler do nothing. The code and the history flag must be set before the tick.
 */
#include "QVDITPG.h"

#include <QScopeGuard>

#include <QLabel>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "TTimer.h"
#include "ZZDUPLICA_DITTA.h"
#include "cursore_schermo.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

trzedit_vx* campo_sola_lettura(QWidget* genitore, const QString& nome, const QRect& posto)
{
    auto* c = vcl::componente<trzedit_vx>(genitore, nome, posto);
    c->set_ReadOnly(true);
    return c;
}

} // namespace

TDITPG::TDITPG(QWidget* owner) : TBASE(owner) {}

TDITPG::~TDITPG() = default;

void TDITPG::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("DITPG  Creazione database per nuova ditta"));
    resize(520, 130);

    etichetta_nuova_ditta = vcl::componente<QLabel>(this, QStringLiteral("etichetta_nuova_ditta"), {16, 20, 80, 16});
    etichetta_nuova_ditta->setText(QStringLiteral("nuova ditta"));
    v_dit_codice = campo_sola_lettura(this, QStringLiteral("v_dit_codice"), {100, 18, 60, 21});
    v_dit_codice->set_MaxLength(4);
    v_dit_codice->set_TabStop(false);
    v_dit_codice->set_Hint(QStringLiteral("codice nuova ditta"));
    v_dit_codice->OnExit = [this](QObject* s) { v_dit_codiceExit(s); };
    v_database = campo_sola_lettura(this, QStringLiteral("v_database"), {170, 18, 330, 21});
    v_tabella_elaborata = vcl::componente<QLabel>(this, QStringLiteral("v_tabella_elaborata"), {16, 60, 480, 16});

    arc_nuovo = new TMyConnection_vx(this);
    arc_nuovo->setObjectName(QStringLiteral("arc_nuovo"));

    Timer1 = vcl::componente<vcl::TTimer>(this, QStringLiteral("Timer1"));
    // The interval is read once, here, so a change to `intervallo_avvio_ms` counts only for
    // screens made after it.
    Timer1->set_Interval(intervallo_avvio_ms);
    Timer1->OnTimer = [this](QObject* s) { Timer1Timer(s); };
    Timer1->set_Enabled(true);
}

void TDITPG::FormShow()
{
    TBASE::FormShow();
    const QString codice_ditta = codice.toString();
    if (codice_ditta.isEmpty()) {
        Close();
        return;
    }
    // Built only for a non-empty code, so the early close above leaves `duplica` null and the
    // pending tick finds nothing to do.
    duplica = std::make_unique<TDUPLICA_DITTA>(ARC->arc, ARC->arcdit, codice_ditta);
    if (duplica->dit_codice().isEmpty()) {
        mostra_messaggio(0, QStringLiteral("ditta inesistente"));
        Close();
        return;
    }
    v_dit_codice->set_Text(duplica->dit_codice());
    v_database->set_Text(duplica->dit_descrizione().toLower());
    duplica->set_v_notifiche(v_tabella_elaborata);
}

void TDITPG::Timer1Timer(QObject*)
{
    // Stopped before the work starts, so that one show can never lead to two creations, even if
    // events are processed during the copy.
    Timer1->set_Enabled(false);
    // Without a company the screen is closing already.
    if (!duplica || duplica->dit_codice().isEmpty())
        return;
    crea_database(crea_storico);
    Close();
}

void TDITPG::apri_arc_nuovo(const QString& database)
{
    // Server and port follow the system connection, while the user and password are those of the
    // session; all are set before Connect, which uses them.
    arc_nuovo->set_Database(database);
    arc_nuovo->set_Server(ARC->arc->Server());
    arc_nuovo->set_Port(ARC->arc->Port());
    arc_nuovo->set_Username(ARC->programma.utente_database_sessione);
    arc_nuovo->set_Password(ARC->programma.password_database_sessione);
    arc_nuovo->Connect();
}

// The database is named as the company connection opens it, in lower case.
// A code unfit for a database name is refused before anything is made; a copy
// that fails takes the database it had just made away with it (it holds no
// rows yet), so a later run can make it again.
void TDITPG::crea_database(bool storico)
{
    const QString codice_ditta = v_dit_codice->Text();
    // The name is joined into the statement text, since a database name cannot be a bound
    // parameter; this check must therefore stay ahead of the `create database`.
    controlla_codice_ditta(codice_ditta);
    // Code "0012" gives "0012", or "0012_storico" for the history twin.
    codice_nuova_ditta = codice_ditta + (storico ? QStringLiteral("_storico") : QString());
    descrizione_nuova_ditta = v_database->Text();
    // The hourglass while the database is made; the session's normal cursor
    // afterwards, whatever happens.
    cursore_schermo(Qt::WaitCursor);
    const auto cursore_normale = qScopeGuard([] { cursore_schermo(ARC->aspetto.cursore_normale); });
    const QString database = database_nuova_ditta(codice_ditta, storico);
    // Kept outside the try block: if the creation itself fails, for instance because the database
    // already exists, the handler below is not reached and nothing is dropped.
    ARC->arc->ExecSQL(QStringLiteral("create database ") + database +
                      QStringLiteral(" default character set utf8 collate utf8_bin;"));
    try {
        apri_arc_nuovo(database);
        duplica->copia_ditta_attiva(storico, codice_ditta);
        arc_nuovo->Disconnect();
    } catch (...) {
        // The copy's error is held here because a failure of the drop becomes the current
        // exception in the inner handler, whose message then reports both.
        const std::exception_ptr errore = std::current_exception();
        arc_nuovo->Disconnect();
        try {
            ARC->arc->ExecSQL(QStringLiteral("drop database ") + database);
        } catch (...) {
            throw vcl::Exception(vcl::exception_message(errore) + QStringLiteral("\r\nil database ") + database +
                                 QStringLiteral(" non è stato eliminato: ") +
                                 vcl::exception_message(std::current_exception()));
        }
        std::rethrow_exception(errore);
    }
}

void TDITPG::v_dit_codiceExit(QObject*)
{
    if (!duplica)
        return;
    duplica->apri_ditta(v_dit_codice->Text());
    if (duplica->dit_codice().isEmpty()) {
        mostra_messaggio(0, QStringLiteral("ditta inesistente"));
        Close();
        return;
    }
    v_database->set_Text(duplica->dit_descrizione().toLower());
}

void TDITPG::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape) {
        key = 0;
        Close();
    }
}

void TDITPG::FormDestroy()
{
    // The copier was given this screen's label and connections, so it goes before the base takes
    // the screen down.
    duplica.reset();
    TBASE::FormDestroy();
}

void inizializza_QVDITPG() { vcl::register_form<TDITPG>(QStringLiteral("TDITPG")); }
