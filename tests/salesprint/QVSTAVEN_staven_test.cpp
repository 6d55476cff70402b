// The per-document run's frame: the user's work-table rows emptied, one
// record per printed row through the one insert, a document's header bound
// at its first row and repeated on its others, an error passed on with the
// cursor restored.
#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

#include "DMARC.h"
#include "Exception.h"
#include "TRzBitBtn.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TestDatabase.h"
#include "ModalResult.h"
#include "raizeedit_vx.h"
#include "tfinestra_lookup.h"
#include "staven_di_prova.h"
#include "tipi_documento_vendita.h"

namespace {

using vx_test::DbStaven;

// No document is made here, so the selection opens empty and stampa() ends without deleting
// anything. The user's old row survives, unlike in the next test, where a run that has something
// to print removes it first.
TEST_F(DbStaven, AnEmptySelectionLeavesTheWorkTableAsItWas)
{
    riga_utente(ARC->sessione.utente_attivo);
    riga_utente(QStringLiteral("ALTRO"));
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    // The emptiness is checked before the run, because a selection with rows would empty the work
    // table and the counts below would mean something else.
    ASSERT_TRUE(f->query->IsEmpty());
    f->stampa();
    EXPECT_EQ(righe_staven(ARC->sessione.utente_attivo).size(), 1);
    EXPECT_EQ(righe_staven(QStringLiteral("ALTRO")).size(), 1);
}

// Each expected string joins document key, row number, twice the row number, series, state and
// date. Row 3 of the first document therefore reads p1/3/6/A/inserito/2024-03-01.
TEST_F(DbStaven, EachDocumentBindsItsHeaderOnceAndWritesOneRecordPerRow)
{
    riga_utente(ARC->sessione.utente_attivo);
    riga_utente(QStringLiteral("ALTRO"));
    const int p1 = fattura(QDate(2024, 3, 1), 3, "A");
    // The second document differs in date, series and number of rows, so a header value left over
    // from the first would show in the last string, and its row number has to start again at 1.
    const int p2 = fattura(QDate(2024, 3, 2), 1, "B");
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    f->stampa();
    const QString d1 = QStringLiteral("/A/inserito/2024-03-01");
    EXPECT_EQ(righe_staven(ARC->sessione.utente_attivo),
              QStringList({QString::number(p1) + QStringLiteral("/1/2") + d1,
                           QString::number(p1) + QStringLiteral("/2/4") + d1,
                           QString::number(p1) + QStringLiteral("/3/6") + d1,
                           QString::number(p2) + QStringLiteral("/1/2/B/inserito/2024-03-02")}))
        << "the old rows of the user are gone; the header repeated on each row, the next document's over it";
    // Four rows come from two documents and the counter ends at 2: the header is bound when the
    // document changes, not once per row.
    EXPECT_EQ(f->passaggi_testata, 2);
    EXPECT_EQ(righe_staven(QStringLiteral("ALTRO")).size(), 1) << "another user's rows stay";
    // After the run test_codice still holds the key of the last document printed.
    EXPECT_EQ(f->test_codice, p2);
}

TEST_F(DbStaven, EveryRowCarriesTheHeadersDepositAndItsAddress)
{
    // The document stores the deposit code alone; the address in the work table has to come from
    // this row.
    esegui_ditta(QStringLiteral("insert into tma (codice, descrizione, via, cap, citta, provincia) values ('M1', "
                                "'sede', 'via Roma 1', '20100', 'Milano', 'MI')"));
    // The document with a deposit comes first on purpose of the check: an address left bound from
    // it would turn up on the row of the document that has none.
    fattura(QDate(2024, 3, 1), 2, "A", {{QStringLiteral("tma_codice"), QStringLiteral("M1")}});
    fattura(QDate(2024, 3, 2), 1, "B");
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    f->stampa();
    // concat_ws skips NULL arguments together with their separators. The four bars of the last
    // value therefore show five empty strings, not NULLs.
    EXPECT_EQ(colonna_staven(QStringLiteral("concat_ws('|', tma_codice, via_deposito_partenza, cap_deposito_partenza, "
                                            "citta_deposito_partenza, provincia_deposito_partenza)")),
              QStringList({QStringLiteral("M1|via Roma 1|20100|Milano|MI"),
                           QStringLiteral("M1|via Roma 1|20100|Milano|MI"), QStringLiteral("||||")}))
        << "a document without a deposit carries none";
}

// The failure is raised on the client, before the third record is sent. The next server-side case
// is covered further down by a record that the server itself refuses.
TEST_F(DbStaven, AnInsertErrorReachesTheCallerWithTheCursorRestoredAndTheRowsKept)
{
    fattura(QDate(2024, 3, 1), 3);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    int eseguiti = 0;
    // The form's own hook is kept and called for the records let through, so that replacing it
    // changes nothing but the third execution.
    const auto gancio = f->query_sor->BeforeExecute;
    f->query_sor->BeforeExecute = [&](TDataSet* d) {
        if (++eseguiti == 3)
            throw std::runtime_error("inserimento fallito");
        gancio(d);
    };
    EXPECT_THROW(f->stampa(), std::runtime_error);
    // Executions 1 and 2 went through and the third threw, so two of the three rows remain: the
    // run does not take back what it has written.
    EXPECT_EQ(righe_staven(ARC->sessione.utente_attivo).size(), 2);
    // overrideCursor() is null when no override is active. Either that or a shape other than the
    // wait cursor counts as restored.
    const QCursor* c = QApplication::overrideCursor();
    EXPECT_TRUE(!c || c->shape() != Qt::WaitCursor);
}

// The whole list is compared, not its size, so a record lost, doubled or out of place anywhere in
// the 1200 fails the test.
TEST_F(DbStaven, ARunOfMoreRecordsThanOneStatementHoldsWritesThemAllInTheirOrder)
{
    const int righe = 1200;
    const int p = fattura(QDate(2024, 3, 1), righe);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    f->stampa();
    QStringList attese;
    // The last string ends in /1200/2400//inserito/2024-03-01; the double slash is the empty
    // series, as fattura() is given none here.
    for (int r = 1; r <= righe; ++r)
        attese << QString::number(p) + u'/' + QString::number(r) + u'/' + QString::number(2 * r) +
                QStringLiteral("//inserito/2024-03-01");
    EXPECT_EQ(righe_staven(ARC->sessione.utente_attivo), attese);
}

TEST_F(DbStaven, ARecordTheServerRefusesKeepsTheRecordsBeforeItAndReachesTheCaller)
{
    fattura(QDate(2024, 3, 1), 3);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    int eseguiti = 0;
    const auto gancio = f->query_sor->BeforeExecute;
    f->query_sor->BeforeExecute = [&](TDataSet* d) {
        // The form's hook runs first, so the overlong text is the last value bound to riga_ddt
        // before the third record goes out.
        gancio(d);
        // Longer than its column: the strict server refuses the record.
        if (++eseguiti == 3)
            f->query_sor->ParamByName(QStringLiteral("riga_ddt"))->set_AsString(QStringLiteral("troppo lungo"));
    };
    // Any standard exception is accepted, since the error comes from the server and not from a
    // type thrown by the test.
    EXPECT_THROW(f->stampa(), std::exception);
    EXPECT_EQ(righe_staven(ARC->sessione.utente_attivo).size(), 2);
}

// azzera_campi_riga() works on the parameters of the one insert, so it must clear what belongs to
// a row and leave what the document's other rows still need.
TEST_F(DbStaven, EmptyingTheRowColumnsKeepsTheHeaderTheBarcodeAndTheDiscountCode)
{
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    const auto p = [f](const char* n) { return f->query_sor->ParamByName(QLatin1String(n)); };
    const char* testi[] = {"art_codice",
                           "note",
                           "documento_origine",
                           "note_riferimento",
                           "dettaglio_righe_bolla_ddt",
                           "lotti_matricole",
                           "data_certificato_conto_terzi"};
    // tsm_percentuale is cleared, while tsm_codice, checked further down, stays.
    const char* numeri[] = {"quantita",
                            "prezzo",
                            "importo",
                            "volume_riga",
                            "tsm_percentuale",
                            "pezzi_conto_terzi",
                            "numero_certificato_conto_terzi"};
    // Each parameter first gets a value that is neither empty nor zero; otherwise one never
    // touched by the method would pass as cleared.
    for (const char* n : testi)
        p(n)->set_AsString(QStringLiteral("x"));
    for (const char* n : numeri)
        p(n)->set_AsFloat(5);
    for (const char* n : {"codice_barre", "tsm_codice", "cli_codice", "tdo_codice"})
        p(n)->set_AsString(QStringLiteral("resta"));
    f->azzera_campi_riga();
    for (const char* n : testi)
        EXPECT_EQ(p(n)->AsString(), QString()) << n;
    for (const char* n : numeri)
        EXPECT_EQ(p(n)->AsFloat(), 0) << n;
    for (const char* n : {"codice_barre", "tsm_codice", "cli_codice", "tdo_codice"})
        EXPECT_EQ(p(n)->AsString(), QStringLiteral("resta")) << n;
}

struct caso_numero_movimenti {
    const char* tipo;
    const char* origine_registro; // "" when the register rows stay
};

// For each kind, five tables get one row that belongs to the document and two near misses. The new
// number 15 may reach the first one alone.
TEST_F(DbStaven, TheFirstPrintNumberReachesTheDocumentsPostingsOnly)
{
    const caso_numero_movimenti casi[] = {{"ddt", "ddt a cliente"},
                                          {"ddt fornitori", "ddt a fornitore"},
                                          {"fattura differita", "fattura a cliente"},
                                          {"nota credito", "n.credito cliente"},
                                          {"preventivo", ""}};
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    // Both datasets are opened on a constant row with key 7, so the update finds its document key
    // without a real document behind it.
    f->testata->SQL().set_Text(QStringLiteral("select 7 progressivo"));
    f->testata->Open();
    f->query->SQL().set_Text(QStringLiteral("select 7 progressivo"));
    f->query->Open();
    // The counter runs on across tables and kinds, so the rows' own progressivo never repeats. The
    // link to the document is doc_progressivo_origine.
    int chiave = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        const QString proprio = QLatin1String(c.tipo) + QStringLiteral(" ven");
        for (const char* t : {"cem", "cmm", "ltm", "lcr", "rmr"}) {
            esegui_ditta(QStringLiteral("delete from ") + QLatin1String(t));
            // The rmr table names the origin in words of its own, while the other four use the
            // kind plus " ven", as in "ddt ven". A quote has no such words, so its rows take "ddt
            // a cliente" and must stay unchanged.
            const QString origine = QLatin1String(t) == QLatin1String("rmr")
                ? (*c.origine_registro ? QLatin1String(c.origine_registro) : QStringLiteral("ddt a cliente"))
                : proprio;
            // The three rows are the match (right origin, key 7), the same origin with key 8, and
            // another origin with key 7. An update that tests just one of the two conditions would
            // change a second row.
            for (const auto& [o, k] : {std::pair{origine, 7}, std::pair{origine, 8}, std::pair{QStringLiteral("x"), 7}})
                esegui_ditta(
                    QStringLiteral("insert into ") + QLatin1String(t) +
                        QStringLiteral(" (progressivo, documento_origine, doc_progressivo_origine, numero_documento) "
                                       "values (:n, :o, :k, 1)"),
                    {++chiave, o, k});
        }
        f->tipo_documento = QLatin1String(c.tipo);
        f->aggiorna_numero_documento_movimenti(15);
        for (const char* t : {"cem", "cmm", "ltm", "lcr", "rmr"}) {
            const bool cambia = QLatin1String(t) != QLatin1String("rmr") || *c.origine_registro;
            // Adding 0 makes the number numeric, so its stored format does not matter. The match
            // was inserted first, hence 15,1,1.
            EXPECT_EQ(valore_ditta(QStringLiteral("select group_concat(numero_documento + 0 order by id) from ") +
                                   QLatin1String(t)),
                      cambia ? QStringLiteral("15,1,1") : QStringLiteral("1,1,1"))
                << t;
        }
    }
}

// The stand-in lookup window: the dialog driver answers for it.
class tvis_documenti_prova : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit tvis_documenti_prova(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // The same name is used to register the class and to tell the driver which window to
        // answer.
        setObjectName(QStringLiteral("TVISINH"));
    }
};

// What the stand-in lookup window was given.
struct lookup_visto {
    // The count runs on over the calls, while the other members hold what the latest window
    // received.
    int volte = 0;
    QString nome, multiselezione;
    QVariant filtro_01;
};

TEST_F(DbStaven, F4OnTheToNumberPicksADocumentOfTheKind)
{
    // The key 41 is what the window will answer; number 15, series A and 6 May 2024 must then be
    // read from this record.
    esegui_ditta(QStringLiteral("insert into fvt (progressivo, tipo_documento, numero_documento, serie_documento, "
                                "data_documento) values (41, 'nota credito', 15, 'A', '2024-05-06')"));
    TSTAVEN* f = apri(QStringLiteral("STANOCV"));
    ASSERT_TRUE(f);
    registra_classe<tvis_documenti_prova>(QStringLiteral("TVISINH"));
    lookup_visto visto;
    QVariant risposta = 41;
    // The driver answers one window per call.
    const auto rispondi = [&] {
        driver->handle_form(QStringLiteral("TVISINH"), [&](QWidget* w) {
            // The lookup interface is a second base beside the form, so it is reached from the
            // widget by a dynamic cast.
            auto* l = dynamic_cast<tfinestra_lookup*>(w);
            ++visto.volte;
            if (l) {
                visto.nome = l->nomelookup;
                visto.multiselezione = l->multiselezione;
                visto.filtro_01 = l->filtro_01;
            }
            // The choice travels through this shared slot, not through the result code. The window
            // returns mrOk even for the empty answer, so the null value alone means that nothing
            // was chosen. The variable is captured by reference, so each later assignment changes
            // the next answer.
            m->passaggio.valore_lookup = risposta;
            return int(vcl::mrOk);
        });
    };
    rispondi();
    // The focused field decides which lookup visualizza_collegato() opens, so it must be set
    // before the call.
    fuoco(f->v_al_numero_documento);
    f->visualizza_collegato(false);
    EXPECT_EQ(visto.volte, 1);
    EXPECT_EQ(visto.nome, QStringLiteral("FVTNOC"));
    EXPECT_EQ(visto.multiselezione, QStringLiteral("DOCUMENTO"));
    EXPECT_EQ(visto.filtro_01.toString(), QStringLiteral("nota credito"));
    EXPECT_EQ(f->v_al_numero_documento->Value(), 15);
    EXPECT_EQ(f->v_alla_serie_documento->Text(), QStringLiteral("A"));
    EXPECT_EQ(f->v_alla_data_documento->Date(), QDate(2024, 5, 6));

    // Nothing chosen: the fields stay.
    f->v_al_numero_documento->set_Value(3);
    risposta = QVariant();
    rispondi();
    f->visualizza_collegato(false);
    EXPECT_EQ(visto.volte, 2);
    EXPECT_EQ(f->v_al_numero_documento->Value(), 3);
    EXPECT_EQ(f->v_alla_serie_documento->Text(), QStringLiteral("A"));

    // Another field: the inherited lookup, the number fields alone.
    risposta = QStringLiteral("22");
    rispondi();
    fuoco(f->v_tiv_codice);
    f->visualizza_collegato(false);
    EXPECT_EQ(visto.volte, 3);
    // The answer 22 belongs to the other field's lookup, so it must not be taken as a document key
    // and the number stays 3.
    EXPECT_NE(visto.nome, QStringLiteral("FVTNOC"));
    EXPECT_EQ(f->v_al_numero_documento->Value(), 3);
}

TEST_F(DbStaven, TheStopButtonEndsTheRunAfterTheCurrentRow)
{
    fattura(QDate(2024, 3, 1), 50);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    f->conferma_elaborazione = true; // as Conferma leaves it
    // The zero timer fires the first time the run lets events through. One row is written by then,
    // and stampa() leaves with EAbort before the other 49.
    QTimer::singleShot(0, f, [f] { f->v_interrompi->click(); });
    EXPECT_THROW(f->stampa(), vcl::EAbort);
    EXPECT_EQ(righe_staven(ARC->sessione.utente_attivo).size(), 1) << "the rows written stay";
}

} // namespace

#include "QVSTAVEN_staven_test.moc"
