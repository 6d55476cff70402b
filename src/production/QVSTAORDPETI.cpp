/*
 * Prints the label of one production order, first making sure that the order has a label number
 * and date. The order comes from the opener, from `codice` or from the field on the form, and the
 * field's value is the one used once the user confirms. Confirming checks the order and starts the
 * print; stampa() then numbers the label, puts the order in the user's work rows, builds the
 * stored query and lets the base class print. Numbering comes first, so a failure there leaves the
 * work table untouched.
 */
#include "QVSTAORDPETI.h"

#include <QScopeGuard>

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "TDataSource.h"
#include "TField.h"
#include "TMyConnection.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TppDBPipeline.h"
#include "codice_obbligato.h"
#include "collegamento_archivio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// Seconds a user waits for another one's label number.
constexpr int etichetta_attesa_blocco = 20;

} // namespace

// Works in two steps under the lock: it reads what the order already has, then fills in only what
// is lacking. An order with both number and date returns without a write.
int numera_etichetta_ordine(TMyConnection& connessione, const QString& ditta, int progressivo, const QDate& oggi)
{
    // One number of the day per company: the lock is the company's, held
    // from the read of the highest number to the write of the new one.
    const QString blocco = QStringLiteral("vx_etichette_opt_") + ditta;
    TMyQuery_vx q(nullptr);
    q.set_Connection(&connessione);
    q.SQL().set_Text(QStringLiteral("select get_lock(:nome, :attesa)"));
    q.ParamByName(QStringLiteral("nome"))->set_AsString(blocco);
    q.ParamByName(QStringLiteral("attesa"))->set_AsInteger(etichetta_attesa_blocco);
    q.Open();
    // get_lock answers 1 when the lock is had, 0 when the wait runs out and NULL on an error, so
    // whatever is not 1 stops the numbering.
    if (q.Fields(0)->AsInteger() != 1)
        throw vcl::Exception(QStringLiteral("numerazione etichette occupata da un altro utente\r\nriprovare"));
    // Created only once the lock is held, the guard frees it on each way out, the early return and
    // the exceptions included. The server ties the lock to its connection, so the release must go
    // through the same `connessione`. `blocco` is declared earlier and so outlives the guard that
    // refers to it.
    const auto libera = qScopeGuard([&connessione, &blocco] {
        connessione.ExecSQL(QStringLiteral("do release_lock(:nome)"), {{"nome", blocco}});
    });
    q.Close();
    q.SQL().set_Text(QStringLiteral("select progressivo_etichetta, data_etichetta from opt where progressivo = "
                                    ":progressivo"));
    q.ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    q.Open();
    if (q.IsEmpty())
        throw vcl::Exception(QStringLiteral("ordine di produzione inesistente: ") + QString::number(progressivo));
    int numero = q.Fields(0)->AsInteger();
    // A date already stored is kept even when the number is missing: an order dated 3 May without
    // a number is numbered among the labels of 3 May, not of `oggi`. An order with number 7 and no
    // date keeps the 7 and takes `oggi`.
    const QDate data = q.Fields(1)->IsNull() || !q.Fields(1)->AsDate().isValid() ? oggi : q.Fields(1)->AsDate();
    if (numero != 0 && !q.Fields(1)->IsNull())
        return numero;
    q.Close();
    // Zero stands for no number yet. If the day's highest is 4 the label gets 5; on a day without
    // labels coalesce turns the NULL maximum into 0 and the label gets 1.
    if (numero == 0) {
        // Numbered within the label's own day.
        q.SQL().set_Text(QStringLiteral("select coalesce(max(progressivo_etichetta), 0) + 1 from opt where "
                                        "data_etichetta = :data"));
        q.ParamByName(QStringLiteral("data"))->set_AsDate(data);
        q.Open();
        numero = q.Fields(0)->AsInteger();
        q.Close();
    }
    // This must run before the guard frees the lock, or another user could read the same maximum.
    connessione.ExecSQL(QStringLiteral("update opt set progressivo_etichetta = :numero, data_etichetta = :data where "
                                       "progressivo = :progressivo"),
                        {{"numero", numero}, {"data", data}, {"progressivo", progressivo}});
    return numero;
}

TSTAORDPETI::TSTAORDPETI(QWidget* owner) : TSTAMPA(owner) {}

void TSTAORDPETI::CreateComponents()
{
    TSTAMPA::CreateComponents();
    QWidget* p = pannello_parametri;
    vcl::componente<vcl::TRzLabel>(p, QStringLiteral("lbl_opt_progressivo"), {16, 16, 180, 18},
                                   QStringLiteral("ordine cliente [F4 F5 F6]"));
    v_opt_progressivo = vcl::componente<trznumericedit_vx>(p, QStringLiteral("v_opt_progressivo"), {200, 16, 90, 21});
    imposta_lookup_ditta(v_opt_progressivo, "opt", "opt", "GESORDP");
    // concat gives NULL as soon as one part is NULL, so coalesce keeps the text whole for an order
    // whose type or document date is missing.
    opt = vcl::query(
        this, QStringLiteral("opt"), ARC ? ARC->arcdit : nullptr,
        QStringLiteral("select opt.progressivo, concat('ordine ', coalesce(top.descrizione, ''), ' num. ', "
                       "opt.numero_documento, ' del ', opt.serie_documento, ' ', "
                       "coalesce(date_format(opt.data_documento, '%d/%m/%Y'), '')) descrizione from opt "
                       "left join top on top.codice = opt.top_codice where opt.progressivo = "
                       ":progressivo"));
    v_opt_descrizione = vcl::componente_dati<trzdbedit_vx>(p, QStringLiteral("v_opt_descrizione"), create_ds(opt),
                                                           QStringLiteral("descrizione"), {300, 16, 400, 21});
    v_opt_descrizione->set_ReadOnly(true);
}

void TSTAORDPETI::FormCreate()
{
    TSTAMPA::FormCreate();
    ppDBTabella->set_DataSource(create_ds(query_stampa, QStringLiteral("query_stampa_ds")));
}

void TSTAORDPETI::FormShow()
{
    bool numero = false;
    if (const int dato = codice.toInt(&numero); numero && dato != 0 && progressivo == 0)
        progressivo = dato;
    TSTAMPA::FormShow();
    // Without an order the form stays open for the user to enter one. With one, the field is
    // filled before the descriptions, which are looked up from it, and the focus goes to the
    // confirm button.
    if (progressivo == 0)
        return;
    v_opt_progressivo->set_Value(progressivo);
    visualizza_descrizioni();
    assegna_fuoco_controllo(v_conferma);
}

void TSTAORDPETI::controllo_campi()
{
    TSTAMPA::controllo_campi();
    // The same check as in visualizza_descrizioni(), except for the sixth argument: true here, on
    // confirming, and false there, when only the description is being shown.
    controllo_codice_obbligato(*this, controllo, false, opt, v_opt_progressivo, true, nullptr, nullptr, nullptr);
}

void TSTAORDPETI::visualizza_descrizioni()
{
    TSTAMPA::visualizza_descrizioni();
    controllo_codice_obbligato(*this, controllo, false, opt, v_opt_progressivo, false, nullptr, nullptr, nullptr);
}

void TSTAORDPETI::v_confermaClick(QObject* sender)
{
    // An order that does not exist is refused before anything is numbered.
    controllo_campi();
    // The user may have changed the field since the show, so its value replaces the opener's order
    // before stampa() uses it.
    progressivo = int(v_opt_progressivo->Value());
    TSTAMPA::v_confermaClick(sender);
    esegue_stampa();
}

void TSTAORDPETI::stampa()
{
    numera_etichetta_ordine(*ARC->arcdit, ARC->sessione.ditta_attiva, progressivo, ARC->data_odierna());
    // The user's earlier rows go before the insert, or the previous order's label could be printed
    // along with this one.
    ARC->svuota_tabella_utente(QStringLiteral("tabella"));
    ARC->arcdit->ExecSQL(
        QStringLiteral("insert into arc_ordinamento.tabella (utn_codice, campo_intero) values (:utn_codice, :ordine)"),
        {{"utn_codice", ARC->sessione.utente_attivo}, {"ordine", progressivo}});
    costruisci_query_stampa();
    TSTAMPA::stampa();
}

void inizializza_QVSTAORDPETI() { vcl::register_form<TSTAORDPETI>(QStringLiteral("TSTAORDPETI")); }
