// The production-order screen's purchase requests and sub-orders, driven on
// a fixture order: one row's request through its questions and note window,
// the request's columns, every row's requests, the sub-order handed to a new
// GESORDP, the semi-finished box, and a deleted row's requests and supplier
// rows dropped or detached with the supplier order's owner told.
#include "QVGESORDP.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "DMARC.h"
#include "Exception.h"
#include "ModalResult.h"
#include "QVDELORDP.h"
#include "QVNTVENACQ.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzToolButton.h"
#include "gesordp_di_prova.h"
#include "raizeedit_vx.h"
#include "richieste_ordine.h"
#include "trzdbgrid_vx.h"

namespace {

using prova_production::DbOrdineProduzione;

// What the launcher makes for GESORDP while a sub-order is prepared: the
// parameter and the 22 slots it was given.
QVariant richieste_parametro;
// Filled by the window handler while the launched form is open and read by the test afterwards.
// The handler appends, so the list has to be cleared before each launch.
QVariantList richieste_slot;

// A bare form registered under the class name TGESORDP, so that launching a sub-order opens this
// one and the test can read the code and slots it was given without running a second real screen.
// Q_OBJECT in a .cpp file is why the .moc is included at the end.
class TSOTTORDINEPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TSOTTORDINEPROVA(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // The sub-order test gives this same name to handle_form; the two must stay equal for the
        // handler to meet the window.
        setObjectName(QStringLiteral("SOTTORDINEPROVA"));
    }
};

// Holds one order rich enough for requests, sub-orders and row deletion, with helpers that show a
// row and queue the answer to the note window. The quantities are chosen so that the amounts in
// messages and requests can be worked out by hand from the rows.
class DbRichiesteOrdine : public DbOrdineProduzione {
protected:
    // Order 7/A of 1 June, due 15 July, for customer order 40 (Rossi of
    // Torino): row 1 B1 (10, 4 used, 3 prepared, supplier F2's list), row 2
    // S1 semi-finished with sub-orders 8 and 9 of 4 and 3, rows 3-5 B2-B4.
    // The requirement counts the stock.
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        impostazioni(QStringLiteral("rda_esistenza_op = 'si'"));
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2, frn_codice) values ('B1', "
                                    "'bullone', 'M6', 'F2'), ('S1', 'telaio', '', ''), ('B2', 'dado', '', ''), ('B3', "
                                    "'rondella', '', ''), ('B4', 'vite', '', '')"));
        esegui_ditta(QStringLiteral("insert into cli (codice, descrizione1, citta) values ('C1', 'Rossi', 'Torino')"));
        // Links the order to its customer: ovr_progressivo 40 leads here, and from here to C1,
        // which is where the customer line at the end of a request's note gets Rossi and Torino.
        esegui_ditta(QStringLiteral("insert into ovt (progressivo, cli_codice) values (40, 'C1')"));
        // The deposit, job, type, batch and finished-row values differ from one another, so a
        // value landing in the wrong slot of a sub-order shows up in the comparison.
        ordine(7, QStringLiteral("T1"),
               QStringLiteral("numero_documento, serie_documento, data_consegna, tma_codice_materie_prime, "
                              "cms_codice, tipologia, ovr_progressivo, lot_codice, tipo_esplosione, "
                              "progressivo_finito"),
               {7, QStringLiteral("A"), QDate(2024, 7, 15), QStringLiteral("S7"), QStringLiteral("J1"),
                QStringLiteral("T"), 40, QStringLiteral("L7"), QStringLiteral("nessuno"), 3});
        // Both sub-orders point back to order 7, row 2 through the three origin columns. Together
        // they cover 4 + 3 = 7 of the row's 10, so a further sub-order is proposed for 3.
        for (int sotto : {8, 9})
            ordine(sotto, QStringLiteral("T1"),
                   QStringLiteral("art_codice, quantita, documento_origine, doc_progressivo_origine, "
                                  "doc_riga_origine"),
                   {QStringLiteral("S1"), sotto == 8 ? 4 : 3, QStringLiteral("ordine produzione"), 7, 2});
        // Row 1 still has 10 - 4 - 3 = 3 to cover; the other rows have nothing used or prepared,
        // so their whole quantity is open. Of the five, row 2 alone is marked semi-finished.
        esegui_ditta(QStringLiteral(
            "insert into opr (progressivo, riga, art_codice, quantita, quantita_evasa, quantita_approntata, "
            "tma_codice, note, semilavorato) values (7, 1, 'B1', 10, 4, 3, 'MP', 'filettati', 'no'), (7, 2, 'S1', "
            "10, 0, 0, 'MP', 'saldato', 'si'), (7, 3, 'B2', 5, 0, 0, 'MP', '', 'no'), (7, 4, 'B3', 2, 0, 0, 'MP', "
            "'', 'no'), (7, 5, 'B4', 4, 0, 0, 'MP', '', 'no')"));
    }

    // The order shown and its rows grid entered on row `riga`.
    TGESORDP* mostra_riga(int riga)
    {
        // A screen that did not open is passed on as null, which is why the callers assert the
        // pointer before using it.
        TGESORDP* f = apri();
        if (!f)
            return nullptr;
        leggi(f, 7);
        vai_a_riga(f, riga);
        return f;
    }
    // Located first: entering the grid enables the commands by its row.
    void vai_a_riga(TGESORDP* f, int riga)
    {
        f->tabella_righe->Locate(QStringLiteral("riga"), riga, {});
        fuoco(f->v_griglia_righe);
    }
    // The next note window: left with Esc, or confirmed with `testo` and
    // `data` (the proposed one when invalid), the proposal kept in `proposta`.
    void nota(bool esc, const QString& testo = {}, const QDate& data = {}, QDate* proposta = nullptr)
    {
        // Queues the answer and returns; the window opens later, on the click. The lambda
        // therefore copies its arguments, while `proposta` is a plain pointer whose target must
        // live until the window has closed.
        driver->handle_form(QStringLiteral("TNTVENACQ"), [=](QWidget* w) {
            auto* n = dynamic_cast<TNTVENACQ*>(w);
            // The proposed date is read before anything is written to the window, and on the Esc
            // path too, so a test can check the proposal whichever way the window is left.
            if (proposta)
                *proposta = n->data_consegna;
            if (esc)
                return int(vcl::mrCancel);
            n->descrizione = testo;
            if (data.isValid())
                n->data_consegna = data;
            // Confirming takes both the cleared premuto_escape and mrOk; the Esc path returns
            // mrCancel and leaves the flag as it found it.
            n->premuto_escape = false;
            return int(vcl::mrOk);
        });
    }
    // The requests this screen wrote (the fixture's own are numbered from 50).
    QStringList nuove_richieste()
    {
        // The split by number holds as long as the screen's own requests stay below 50, so a
        // request inserted by a test must be numbered 50 or higher. Each line reads row|quantity.
        return righe(QStringLiteral("select ovr_riga, quantita_richiesta from rda where progressivo < 50 order by "
                                    "progressivo"));
    }
};

// ---------------------------------------------------------------------------
// One row's request

const QString richieste_semilavorato = QStringLiteral(
    "il componente è un semilavorato\rconferma per emettere la richiesta d'acquisto");
const QString richieste_effettuata = QStringLiteral(
    "la richiesta d'acquisto per la riga d'ordine di produzione è stata effettuata correttamente");
// The 3 in brackets is what row 1 still has to cover: 10 less 4 used and 3 prepared.
const QString richieste_nessuna = QStringLiteral(
    "in base ai parametri impostati non va generata nessuna richiesta d'acquisto\rconferma per "
    "effettuare comunque la richiesta d'acquisto per il fabbisogno [3]");

// One expected event of the dialogue, in the order it should occur. The answer and the text matter
// to a messaggio alone; their defaults let the other kinds be written with just their name, as in
// {p::nota_esc}.
struct richieste_passo {
    enum { messaggio, nota_confermata, nota_esc, cancellazione } tipo;
    int risposta = 0;
    QString testo{};
};

// Runs the cases on one open screen. Each empties the tables it may have changed, prepares its own
// data, queues the whole dialogue, clicks once, and then compares messages, requests, the proposed
// date and the deletion window's target.
TEST_F(DbRichiesteOrdine, OneRowsRequestThroughItsQuestionsCaseTable)
{
    using p = richieste_passo;
    const struct {
        const char* nome;
        int riga;
        // SQL run after the tables are emptied; an empty string means the fixture's data is
        // enough.
        const char* preparazione;
        std::vector<richieste_passo> passi;
        // Expected requests as row|quantity. With stock 1, row 1 gives 3 - 1 = 2, hence `1|2`. Row
        // 2 gives `2|10`: the 7 already in sub-orders are not taken off.
        QStringList richieste;
    } casi[] = {
        {"a semi-finished row with sub-orders: No ends",
         2,
         "",
         {{p::messaggio, vcl::mrNo, richieste_semilavorato}},
         {}},
        {"a request of the row already there, even processed",
         2,
         "insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione) values (50, 'ordini "
         "produzione', 7, 2, 'evaso')",
         {{p::messaggio, vcl::mrYes, richieste_semilavorato},
          {p::messaggio, vcl::mrOk, QStringLiteral("è già stata effettuata una richiesta d'acquisto per la riga 2")}},
         {}},
        {"a production supplier-order row of the row",
         1,
         "insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga) values (15, 10, 'produzione', 7, "
         "1)",
         {{p::messaggio, vcl::mrOk, QStringLiteral("è già stata effettuata una richiesta d'acquisto per la riga 1")}},
         {}},
        {"the shortage of the 3 still to cover: stock 1 leaves 2",
         1,
         "insert into mag (art_codice, tma_codice, esistenza) values ('B1', 'MP', 1)",
         {{p::nota_confermata}, {p::messaggio, vcl::mrOk, richieste_effettuata}},
         {"1|2"}},
        {"nothing short, Yes: the 3 still to cover",
         1,
         "insert into mag (art_codice, tma_codice, esistenza) values ('B1', 'MP', 5)",
         {{p::messaggio, vcl::mrYes, richieste_nessuna},
          {p::nota_confermata},
          {p::messaggio, vcl::mrOk, richieste_effettuata}},
         {"1|3"}},
        {"nothing short, No: nothing",
         1,
         "insert into mag (art_codice, tma_codice, esistenza) values ('B1', 'MP', 5)",
         {{p::messaggio, vcl::mrNo, richieste_nessuna}},
         {}},
        {"the note left with Esc",
         1,
         "",
         {{p::nota_esc}, {p::messaggio, vcl::mrOk, QStringLiteral("generazione della richiesta d'acquisto annullata")}},
         {}},
        {"a semi-finished row's sub-orders then offered for deletion",
         2,
         "",
         {{p::messaggio, vcl::mrYes, richieste_semilavorato},
          {p::nota_confermata},
          {p::messaggio, vcl::mrOk, richieste_effettuata},
          {p::messaggio, vcl::mrYes, QStringLiteral("conferma per cancellare l'ordine di produzione del semilavorato")},
          {p::cancellazione}},
         {"2|10"}},
        {"the deletion refused: no window",
         2,
         "",
         {{p::messaggio, vcl::mrYes, richieste_semilavorato},
          {p::nota_confermata},
          {p::messaggio, vcl::mrOk, richieste_effettuata},
          {p::messaggio, vcl::mrNo, QStringLiteral("conferma per cancellare l'ordine di produzione del semilavorato")}},
         {"2|10"}},
    };
    TGESORDP* f = mostra_riga(1);
    ASSERT_TRUE(f);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Requests, supplier rows and stock left by one case would change the outcome of the next.
        // The sub-orders need no such reset, because the deletion window's handler deletes
        // nothing.
        for (const char* tabella : {"rda", "oar", "mag"})
            esegui_ditta(QStringLiteral("delete from ") + QLatin1String(tabella));
        if (*c.preparazione)
            esegui_ditta(QLatin1String(c.preparazione));
        vai_a_riga(f, c.riga);
        // A click on a disabled button does nothing, so without this check a case that expects no
        // request could pass for the wrong reason.
        ASSERT_TRUE(f->tool_rda->isEnabled());
        // These three are filled by the loop or by handlers that run during the click, so they are
        // declared outside the loop over the steps and outlive the click.
        QStringList attesi;
        QDate proposta;
        QString cancellata;
        // The answers must all be queued before the click, because the click runs through its
        // windows and messages before it returns.
        for (const richieste_passo& passo : c.passi) {
            switch (passo.tipo) {
            case p::messaggio:
                driver->answer_message(passo.risposta, passo.testo);
                attesi << passo.testo;
                break;
            case p::nota_confermata: nota(false, QStringLiteral("urgente"), {}, &proposta); break;
            case p::nota_esc: nota(true, {}, {}, &proposta); break;
            case p::cancellazione:
                // Notes which order row the deletion window was opened for, as order/row, and
                // closes it with mrOk. No order is really deleted, so sub-orders 8 and 9 are there
                // for the next case.
                driver->handle_form(QStringLiteral("TDELORDP"), [&cancellata](QWidget* w) {
                    auto* d = dynamic_cast<TDELORDP*>(w);
                    cancellata = QString::number(d->progressivo) + u'/' + QString::number(d->riga);
                    return int(vcl::mrOk);
                });
                break;
            }
        }
        // The driver's list of messages grows through the whole test; remembering its length lets
        // mid(prima) pick out this case's messages.
        const qsizetype prima = driver->messages().size();
        f->tool_rda->click();
        EXPECT_EQ(driver->messages().mid(prima), attesi) << "the texts whole";
        EXPECT_EQ(nuove_richieste(), c.richieste);
        // The date is checked only where a note window was expected; in the other cases `proposta`
        // stays an invalid QDate and would not match.
        const bool con_nota = std::any_of(c.passi.begin(), c.passi.end(), [](const richieste_passo& x) {
            return x.tipo == p::nota_confermata || x.tipo == p::nota_esc;
        });
        if (con_nota) {
            EXPECT_EQ(proposta, QDate(2024, 7, 15)) << "the order's delivery proposed";
        }
        const bool con_cancellazione = std::any_of(c.passi.begin(), c.passi.end(),
                                                   [](const richieste_passo& x) { return x.tipo == p::cancellazione; });
        // Checked in every case: an empty string proves that no deletion window opened when none
        // was listed, and `7/2` that it was opened for the row in hand.
        EXPECT_EQ(cancellata, con_cancellazione ? QStringLiteral("7/2") : QString());
    }
}

// Shows how price, deposit and authorisation of a request are chosen as the row's cost, the
// deposit's receiving link and the company setting vary, then checks the remaining columns on the
// request left by the last case.
TEST_F(DbRichiesteOrdine, TheRequestsColumnsCaseTable)
{
    esegui_ditta(QStringLiteral("insert into tma (codice, descrizione) values ('RC', 'ricevimento')"));
    esegui_ditta(QStringLiteral("insert into tva (codice, cambio, decimali_prezzo) values ('EUR', 1, 5)"));
    esegui_ditta(QStringLiteral("insert into tla (codice, tva_codice, iva_inclusa) values ('LB', 'EUR', 'no'), "
                                "('CS', 'EUR', 'no')"));
    esegui_ditta(QStringLiteral("update frn set tla_codice = 'LB' where codice = 'F2'"));
    // Here percentuale_totale is the share of the price that remains: 20 at 90 gives 18, the price
    // expected from the supplier's list.
    esegui_ditta(QStringLiteral("insert into tsm (codice, percentuale_totale) values ('S90', 90)"));
    // Both prices run through all of 2024, so the order's dates in June and July fall inside. B1
    // is priced on the supplier's list LB, B2 on CS, the list set below as the standard cost.
    esegui_ditta(QStringLiteral("insert into lsa (art_codice, tla_codice, data_inizio, data_fine, prezzo, tsm_codice) "
                                "values ('B1', 'LB', '2024-01-01', '2024-12-31', 20, 'S90'), ('B2', 'CS', "
                                "'2024-01-01', '2024-12-31', 7, '')"));
    impostazioni(QStringLiteral("tla_codice_costo_standard = 'CS', costo_produzione = 'costo standard'"));
    const struct {
        const char* nome;
        int riga;
        // Written to the rows as costo_unitario. A value above zero wins even over a supplier's
        // list, as 4.5 does against 18 for B1; zero lets the price come from the list or the
        // valuation.
        double costo;
        const char* ricevimento;
        const char* autorizzazione;
        const char* deposito;
        const char* prezzo;
        // With no authorisation required the request is written as `si` and the grid shows
        // `autorizzata`; when it is required the request holds `no` and the grid shows `si`.
        const char* autorizzata;
        const char* griglia;
    } casi[] = {
        {"the row's cost, its deposit, authorised at once", 1, 4.5, "", "no", "MP", "4,5", "si", "autorizzata"},
        {"the supplier's list net of its discount, the deposit's receiving one", 1, 0, "RC", "si", "RC", "18", "no",
         "si"},
        {"no supplier: the valuation price", 3, 0, "", "no", "MP", "7", "si", "autorizzata"},
    };
    TGESORDP* f = mostra_riga(1);
    ASSERT_TRUE(f);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        esegui_ditta(QStringLiteral("delete from rda"));
        // Sets the cost on all the rows of order 7, not just the one under test; the next case
        // overwrites it in the same way.
        esegui_ditta(QStringLiteral("update opr set costo_unitario = :c where progressivo = 7"), {c.costo});
        esegui_ditta(QStringLiteral("update tma set tma_codice_carorda_opr = :r where codice = 'MP'"),
                     {QLatin1String(c.ricevimento)});
        impostazioni(QStringLiteral("richiesta_autorizzazione_rda = '%1'").arg(QLatin1String(c.autorizzazione)));
        // Cost, deposit and settings were changed straight in the database while the screen was
        // open, so the rows are refreshed before one of them is chosen.
        f->ordina_righe();
        vai_a_riga(f, c.riga);
        // Confirms a date other than the proposed 15 July, so the final checks can tell the
        // request's own date, 20/07, from the order's delivery quoted in the note, 15/07.
        nota(false, QStringLiteral("urgente"), QDate(2024, 7, 20));
        driver->answer_message(vcl::mrOk, richieste_effettuata);
        f->tool_rda->click();
        // The table was emptied at the start of the case, so a single line also proves that the
        // click wrote just one request. Prices come back with a decimal comma, as `4,5`.
        EXPECT_EQ(
            righe(QStringLiteral("select tma_codice_richiesta, prezzo_costo, autorizzata from rda")),
            QStringList{QStringLiteral("%1|%2|%3")
                            .arg(QLatin1String(c.deposito), QLatin1String(c.prezzo), QLatin1String(c.autorizzata))});
        EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger(), c.riga) << "the row kept";
        EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("rda"))->AsString(), QLatin1String(c.griglia))
            << "the rows read again";
        EXPECT_TRUE(f->v_annulla_rda->isEnabled());
    }
    // The rest of the last request: the article, the row, the order and the note.
    EXPECT_EQ(righe(QStringLiteral("select art_codice_richiesta, art_descrizione1_richiesta, "
                                   "art_descrizione2_richiesta, art_note_richiesta, quantita_richiesta, "
                                   "data_consegna_richiesta, utn_codice_richiesta, tipo_richiesta, ovr_progressivo, "
                                   "ovr_riga, cms_codice, tipologia, situazione from rda")),
              QStringList{QStringLiteral("B2|dado|||5|20/07/2024|MARIO|ordini produzione|7|3|J1|T|")});
    // The typed text comes first, then the order's number with series, its date, its delivery and
    // the customer, separated by bare carriage returns. The delivery is the order's 15 July, not
    // the 20 July confirmed for the request.
    EXPECT_EQ(valore_ditta(QStringLiteral("select note_richiesta from rda")),
              QStringLiteral("urgente\rnumero ordine produzione: 7/A del: 01/06/2024\rdata consegna: "
                             "15/07/2024\rcliente: Rossi città: Torino"));
}

// Gives each of rows 2 to 5 a different reason to be passed over, so that row 1 alone should get a
// request. The question is answered No once and then Yes.
TEST_F(DbRichiesteOrdine, TheWholeOrdersRequestsOnlyForTheFreeRowsThatAreShort)
{
    // Numbered 50 to stay out of nuove_richieste, which lists what the screen wrote.
    esegui_ditta(QStringLiteral("insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione) "
                                "values (50, 'ordini produzione', 7, 3, '')"));
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga) values "
                                "(15, 10, 'produzione', 7, 4)"));
    // Stock of 1 leaves B1 short by 3 - 1 = 2, while 9 of B4 more than cover the 4 that row 5
    // needs.
    esegui_ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza) values ('B1', 'MP', 1), ('B4', "
                                "'MP', 9)"));
    // The number printed on the order: without series no slash.
    esegui_ditta(QStringLiteral("update opt set serie_documento = '', ovr_progressivo = 0 where progressivo = 7"));
    TGESORDP* f = mostra_riga(1);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->tool_rda_totale->isEnabled());
    driver->answer_message(vcl::mrNo, QStringLiteral("conferma generazione RDA per tutte le righe dell'ordine"));
    f->tool_rda_totale->click();
    EXPECT_TRUE(nuove_richieste().isEmpty());

    vai_a_riga(f, 1);
    // Just these two messages are queued and no note window: the rows are requested together
    // without asking for a text or a date one by one.
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma generazione RDA per tutte le righe dell'ordine"));
    driver->answer_message(vcl::mrOk, QStringLiteral("elaborazione terminata"));
    f->tool_rda_totale->click();
    // Row 2 is semi-finished, 3 requested, 4 ordered, 5 covered by its stock.
    EXPECT_EQ(nuove_richieste(), QStringList{QStringLiteral("1|2")});
    // With no window to type in, the date is the order's delivery and the note starts with the
    // carriage return that would follow the typed text. The customer line is missing because
    // ovr_progressivo was set to 0.
    EXPECT_EQ(righe(QStringLiteral("select data_consegna_richiesta, note_richiesta from rda where progressivo < 50")),
              QStringList{QStringLiteral("15/07/2024|\rnumero ordine produzione: 7 del: 01/06/2024\rdata consegna: "
                                         "15/07/2024")});
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice")) << "the focus back on the key";
    // The focus has left the grid, so the rows are placed on row 1 again before its request column
    // is read.
    f->tabella_righe->Locate(QStringLiteral("riga"), 1, {});
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("rda"))->AsString(), QStringLiteral("autorizzata"));
}

// ---------------------------------------------------------------------------
// Sub-orders

TEST_F(DbRichiesteOrdine, TheSubOrderGoesToANewScreenWithItsDepositByTheRuleCaseTable)
{
    // T1 gets a raw-material deposit of its own and T2 is left without, which separates the second
    // case from the third.
    esegui_ditta(QStringLiteral("update top set tma_codice_materie_prime = 'DT' where codice = 'T1'"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    // Registered once the real screen is open: from here on, launching TGESORDP creates the bare
    // form.
    registra_classe<TSOTTORDINEPROVA>(QStringLiteral("TGESORDP"));
    const struct {
        const char* nome;
        const char* fornitore;
        const char* tipo;
        const char* deposito;
    } casi[] = {
        {"no supplier: the order's raw-material deposit", "", "T1", "S7"},
        {"a supplier: the type's raw-material deposit", "F1", "T1", "DT"},
        {"a supplier, a type without one: the company's", "F1", "T2", "MP"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // With no supplier the order's S7 is passed on. With one, the deposit comes from the
        // order's type, DT for T1, and where the type has none, from the company's MP.
        esegui_ditta(QStringLiteral("update opt set frn_codice = :f, top_codice = :t where progressivo = 7"),
                     {QLatin1String(c.fornitore), QLatin1String(c.tipo)});
        // The previous case left the focus in the rows grid. Going back to the key and reading the
        // order again brings the changed supplier and type into the screen.
        fuoco(f->v_progressivo);
        leggi(f, 7);
        vai_a_riga(f, 2);
        ASSERT_TRUE(f->v_genera_ordine_produzione->isEnabled());
        richieste_slot.clear();
        // The figures are those of sub-orders 8 and 9: two orders, 4 + 3 = 7 pieces.
        driver->answer_message(vcl::mrYes,
                               QStringLiteral("sono già stati emessi 2 ordini di produzione \rper la "
                                              "quantità di 7\r\rconferma l'operazione"));
        // The slots are copied while the launched form is open, so they are seen as that form
        // would find them.
        driver->handle_form(QStringLiteral("SOTTORDINEPROVA"), [this](QWidget* w) {
            richieste_parametro = dynamic_cast<TSOTTORDINEPROVA*>(w)->codice;
            for (int i = 0; i < 22; ++i)
                richieste_slot << m->passaggio.parametri_tra_programmi[i];
            return int(vcl::mrOk);
        });
        f->v_genera_ordine_produzione->click();
        // Proves that the handler ran, once, and guards the indexing below. The parameter alone
        // would not show it, since an empty QVariant also converts to 0.
        ASSERT_EQ(richieste_slot.size(), 22);
        EXPECT_EQ(richieste_parametro.toInt(), 0);
        EXPECT_EQ(richieste_slot[17].toString(), QLatin1String(c.deposito));
    }
    // What the last one handed over besides the deposit.
    const QVariantList attesi{QStringLiteral("S1"),
                              3.0,
                              0,
                              0,
                              QDate(2024, 7, 15),
                              QStringLiteral("saldato"),
                              QString(),
                              QString(),
                              QStringLiteral("J1"),
                              QStringLiteral("T"),
                              QStringLiteral("ordine produzione"),
                              7,
                              2,
                              QStringLiteral("A1"),
                              QStringLiteral("nessuno"),
                              QStringLiteral("L7"),
                              QStringLiteral("A1"),
                              QStringLiteral("MP"),
                              3,
                              QStringLiteral("T2"),
                              QString(),
                              QString()};
    // Compared as text, so the stored types need not match: 3.0 and 3 both read `3`. Slot 1 is the
    // quantity still without a sub-order, 10 - 7 = 3; slots 17 and 19 hold MP and T2 because the
    // third case ran last.
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(richieste_slot[i].toString(), attesi[i].toString()) << "slot " << i;

    // No: nothing is launched, which the driver would meet unexpected.
    driver->answer_message(vcl::mrNo, QStringLiteral("sono già stati emessi 2 ordini di produzione"));
    f->v_genera_ordine_produzione->click();
}

TEST_F(DbRichiesteOrdine, ClearingTheSemiFinishedBoxIsToldOnlyForARowWithSubOrders)
{
    // Row 5 becomes semi-finished without sub-orders, the counterpart of row 2: same box, but
    // nothing to tell when it is cleared.
    esegui_ditta(QStringLiteral("update opr set semilavorato = 'si' where progressivo = 7 and riga = 5"));
    TGESORDP* f = mostra_riga(2);
    ASSERT_TRUE(f);
    for (const auto& [riga, avviso] : {std::pair{2, true}, std::pair{5, false}}) {
        SCOPED_TRACE(riga);
        vai_a_riga(f, riga);
        ASSERT_TRUE(f->v_semilavorato->Checked()) << "loading the row told nothing";
        // Changing a row with sub-orders is warned about first.
        if (avviso)
            driver->answer_message(vcl::mrOk,
                                   QStringLiteral("esiste un ordine di produzione a livello successivo per la riga"));
        // On row 2 this is the change that brings the first warning, queued just above; the second
        // answer is queued after it so the two are met in order.
        f->tabella_righe->Edit();
        fuoco(f->v_semilavorato);
        // The key below is meant for the box, so the test stops here if the focus did not get
        // there.
        ASSERT_EQ(QApplication::focusWidget(), f->v_semilavorato);
        if (avviso)
            driver->answer_message(
                vcl::mrOk, QStringLiteral("sono presenti ordini di produzione derivati dalla riga in gestione"));
        // Counted after the edit has started, so the warning about changing the row is left out
        // and the difference covers the box alone.
        const qsizetype prima = driver->messages().size();
        tasto(f->v_semilavorato, Qt::Key_Space);
        EXPECT_EQ(driver->messages().size() - prima, avviso ? 1 : 0);
        EXPECT_FALSE(f->v_semilavorato->Checked());
        // Moving to another control makes the screen leave the box; the field is read after that,
        // to show that the cleared state reached the row.
        fuoco(f->v_assistenza_tecnica);
        EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("semilavorato"))->AsString(), QStringLiteral("no"))
            << "the box stays cleared";
        // Drops the change, so the row keeps its stored value and the next one starts outside edit
        // mode.
        f->tabella_righe->Cancel();
    }
}

// ---------------------------------------------------------------------------
// A deleted row's links

const QString richieste_ordine_fornitore = QStringLiteral(
    "per la riga cancellata è stato emesso un ordine di acquisto \rcon il progressivo: 15\rin "
    "situazione [inserito]");

// Calls the unlinking step on row 2 with different links prepared, and checks four results per
// case: the messages shown, the requests, the supplier rows, and the internal messages sent to the
// supplier order's owner.
TEST_F(DbRichiesteOrdine, ADeletedRowsRequestsAndSupplierRowsCaseTable)
{
    // The first place takes the request's state, empty for an untouched one; the second says what
    // becomes of the request.
    const QString richiesta = QStringLiteral("la riga cancellata è presente nell'archivio\rdelle richieste di "
                                             "approvvigionamento\rin situazione [%1]\r\r%2");
    const struct {
        const char* nome;
        const char* preparazione;
        // Copied to azzeramento_lettore. When true, the supplier row keeps its link and note, its
        // owner gets no message, and the text shown lacks the closing sentence about the
        // reference.
        bool lettore;
        QStringList messaggi;
        QStringList richieste;
        QStringList ordini;
        // Internal messages as recipient, text, read flag and sender, followed by the row, sender
        // and recipient of the linked msg_risp record.
        QStringList interni;
    } casi[] = {
        {"an untouched request: deleted",
         "insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione) values (50, 'ordini "
         "produzione', 7, 2, '')",
         false,
         {richiesta.arg(QString(), QStringLiteral("la richiesta d'acquisto verrà cancellata"))},
         {},
         {},
         {}},
        {"a processed request: kept, without its link, its history in the note",
         "insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione, note_richiesta) values "
         "(50, 'ordini produzione', 7, 2, 'evaso', 'urgente')",
         false,
         {richiesta.arg(QStringLiteral("evaso"),
                        QStringLiteral("la richiesta d'acquisto è movimentata e non verrà cancellata"))},
         {QStringLiteral("50|evaso|0|0|urgente\rla richiesta è stata emessa a fronte del documento\rordini "
                         "produzione\rprogressivo: 7\rriga: 2\rche è stata cancellata")},
         {},
         {}},
        {"another kind's and another row's requests: left alone",
         "insert into rda (progressivo, tipo_richiesta, ovr_progressivo, ovr_riga, situazione) values (50, "
         "'manuale', 7, 2, ''), (51, 'ordini produzione', 7, 1, '')",
         false,
         {},
         {QStringLiteral("50||7|2|"), QStringLiteral("51||7|1|")},
         {},
         {}},
        {"a supplier-order row: detached, its history, its owner told",
         "insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga, situazione, note_interne) values "
         "(15, 10, 'produzione', 7, 2, 'inserito', 'prima')",
         false,
         {richieste_ordine_fornitore + QStringLiteral("\r\ril riferimento verrà cancellato")},
         {},
         {QStringLiteral("15|10||0|0|prima\rl'ordine è stato emesso a fronte del documento\rproduzione\r"
                         "progressivo: 7\rriga: 2\rche è stata cancellata")},
         {QStringLiteral("LUCA|cancellata riga ordine: 7/2 ordinata in: 15/10|no|MARIO|1|MARIO|LUCA")}},
        {"a supplier-order row while the reader import clears the rows: only told",
         "insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga, situazione, note_interne) values "
         "(15, 10, 'produzione', 7, 2, 'inserito', 'prima')",
         true,
         {richieste_ordine_fornitore},
         {},
         {QStringLiteral("15|10|produzione|7|2|prima")},
         {}},
    };
    // Gives supplier order 15 its owner, the recipient of the internal message. It stands outside
    // the loop because the cases do not clear oat.
    esegui_ditta(QStringLiteral("insert into oat (progressivo, utente) values (15, 'LUCA')"));
    TGESORDP* f = mostra_riga(2);
    ASSERT_TRUE(f);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        esegui_ditta(QStringLiteral("delete from rda"));
        esegui_ditta(QStringLiteral("delete from oar"));
        // Messages live in the arc database, not in the company's, hence the other helper; left in
        // place they would be counted again in the next case.
        esegui_arc(QStringLiteral("delete from msg"));
        esegui_arc(QStringLiteral("delete from msg_risp"));
        esegui_ditta(QLatin1String(c.preparazione));
        f->azzeramento_lettore = c.lettore;
        for (const QString& m : c.messaggi)
            driver->answer_message(vcl::mrOk, m);
        const qsizetype prima = driver->messages().size();
        // Called directly, without deleting row 2 through the screen, so the same current row
        // serves all the cases.
        f->richieste_ordine->scollega_riga(QStringLiteral("cancellata"));
        EXPECT_EQ(driver->messages().mid(prima), c.messaggi);
        EXPECT_EQ(righe(QStringLiteral("select progressivo, situazione, ovr_progressivo, ovr_riga, note_richiesta "
                                       "from rda order by progressivo")),
                  c.richieste);
        EXPECT_EQ(righe(QStringLiteral("select progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga, note_interne "
                                       "from oar")),
                  c.ordini);
        // The inner join lists a message only when msg_risp holds a row with its id and the same
        // description, so a message written by halves would be missing from the result.
        auto q = db::query(m->arc,
                           QStringLiteral("select concat_ws('|', msg.utn_codice_destinatario, "
                                          "msg.descrizione, msg.letto, msg.mittente, r.riga, r.mittente, "
                                          "r.utn_codice_destinatario) from msg inner join msg_risp r on "
                                          "r.id_msg = msg.id and r.descrizione = msg.descrizione"));
        q->Open();
        QStringList interni;
        for (q->First(); !q->Eof(); q->Next())
            interni << q->Fields(0)->AsString();
        EXPECT_EQ(interni, c.interni);
    }
}

// Makes the internal message fail and checks that nothing is left half done: the supplier row
// keeps its link, no message is stored, and the caller is stopped by an exception.
TEST_F(DbRichiesteOrdine, ASupplierRowIsNotDetachedWhenItsMessageFails)
{
    esegui_ditta(QStringLiteral("insert into oat (progressivo, utente) values (15, 'LUCA')"));
    esegui_ditta(QStringLiteral("insert into oar (progressivo, riga, ovr_tipo, ovr_progressivo, ovr_riga, situazione, "
                                "note_interne) values (15, 10, 'produzione', 7, 2, 'inserito', 'prima')"));
    // SQLSTATE 45000 is the general user-defined error. Raised before the insert, it refuses each
    // row going into msg, while the other tables go on accepting writes.
    admin().exec(QStringLiteral("create trigger `%1`.`prova_rifiuta_msg` before insert on msg for each row signal "
                                "sqlstate '45000' set message_text = 'messaggio rifiutato'")
                     .arg(names().arc));
    // Drops the trigger on every way out, including a failed ASSERT, which returns from the test
    // at once; left behind, it would refuse messages written by later tests on the same database.
    const auto togli = qScopeGuard(
        [this] { admin().exec(QStringLiteral("drop trigger if exists `%1`.`prova_rifiuta_msg`").arg(names().arc)); });
    TGESORDP* f = mostra_riga(2);
    ASSERT_TRUE(f);
    // Leaves out the closing sentence on the reference: part of the text is enough to answer a
    // message, and the case table above compares it whole.
    driver->answer_message(vcl::mrOk, richieste_ordine_fornitore);
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata correttamente"));
    // Answering No to the failed transaction ends in EAbort, so code that deletes the row after
    // this call does not get that far.
    EXPECT_THROW(f->richieste_ordine->scollega_riga(QStringLiteral("cancellata")), vcl::EAbort)
        << "the row's deletion stops";
    // The link and the note are as inserted, without the history text: detaching the row and
    // telling its owner succeed or fail together.
    EXPECT_EQ(righe(QStringLiteral("select ovr_tipo, ovr_progressivo, ovr_riga, note_interne from oar")),
              QStringList{QStringLiteral("produzione|7|2|prima")});
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from msg")), QStringLiteral("0"));
    // Two connections are checked, the company's and the arc one, since a transaction left open on
    // either would carry over into later work.
    EXPECT_FALSE(m->arcdit->InTransaction());
    EXPECT_FALSE(m->arc->InTransaction());
}

} // namespace

#include "QVGESORDP_richieste_test.moc"
#include "query_vx.h"
