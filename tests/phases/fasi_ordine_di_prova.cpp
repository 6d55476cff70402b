/*
 * Builds the database content the phases-screen tests start from and drives their forms by
 * synthetic keyboard input. SetUp registers form classes and programs, fixes the clock and the
 * number formats, then writes the master data through p; the order helpers add orders that refer
 * to that data by code, so they need SetUp to have run. The input helpers set the focus, send keys
 * and then let the event queue run, so a test reads the form after it has reacted. TearDown gives
 * p up before the base fixture goes.
 */
#include "fasi_ordine_di_prova.h"

#include <QApplication>
#include <algorithm>
#include <QLineEdit>
#include <QTest>

#include "DMARC.h"
#include "QVGESOPCDATFAS.h"
#include "QVGESORDPC.h"
#include "QVGESORDPCINH.h"
#include "TField.h"
#include "nca_di_prova.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace prova_phases {

void DbFasiOrdine::SetUp()
{
    // The base fixture comes first because the lines below use its m, admin() and names().
    DbSchermata::SetUp();
    inizializza_QVGESORDPC();
    inizializza_QVGESORDPCINH();
    inizializza_QVGESOPCDATFAS();
    registra_classe<TVISPROVA>(QStringLiteral("TVISINH"));
    registra_classe<TPROGRAMMALANCIATO>(QStringLiteral("TSTAORDPC"));
    programma(QStringLiteral("GESORDPC"), QStringLiteral("ciclo ordine di produzione"));
    programma(QStringLiteral("GESORDPCINH"), QStringLiteral("ciclo ordine di produzione"));
    programma(QStringLiteral("GESOPCDATFAS"), QStringLiteral("date lavoro fase"));
    programma(QStringLiteral("STAORDPC"), QStringLiteral("stampa ciclo"));
    // A fixed clock keeps expected dates independent of the day the tests run; the default order
    // date, 1 March, lies nine days before it.
    m->data_ora_corrente = [] { return QDateTime(QDate(2024, 3, 10), QTime(9, 0)); };
    m->formati.decimali_quantita = 3;
    // The two masks differ in decimals: 1.5 reads 1.500 under this one and 1.50 under the grid's,
    // so a test can tell which was applied.
    m->formati.maschera_quantita = QStringLiteral("#,##0.000");
    m->formati.maschera_quantita_griglia = QStringLiteral("#,##0.00");
    m->formati.decimali_importo = 2;

    p = std::make_unique<vx_test::OrdiniProduzione>(admin(), names().ditta);
    p->riga(QStringLiteral("tum"), {{QStringLiteral("codice"), QStringLiteral("PZ")}, {QStringLiteral("decimali"), 0}});
    p->articolo(QStringLiteral("TAVOLO"),
                {{QStringLiteral("descrizione1"), QStringLiteral("Tavolo ")},
                 {QStringLiteral("descrizione2"), QStringLiteral("rovere")},
                 {QStringLiteral("tum_codice"), QStringLiteral("PZ")}});
    p->articolo(QStringLiteral("PIANO"));
    p->articolo(QStringLiteral("SGABELLO"), {{QStringLiteral("tum_codice"), QStringLiteral("PZ")}});
    p->distinta(QStringLiteral("TAVOLO"), QStringLiteral("PIANO"), 1);
    p->fase(QStringLiteral("F10"), QStringLiteral("singola"), QStringLiteral("M1"),
            {{QStringLiteral("descrizione"), QStringLiteral("Taglio")}});
    p->fase(QStringLiteral("F20"), QStringLiteral("singola"), QStringLiteral("M2"),
            {{QStringLiteral("descrizione"), QStringLiteral("Montaggio")}});
    // Must follow the phases: an update reaches only rows already there, so M1 has to exist by
    // now.
    esegui_ditta(QStringLiteral("update mac set costo_orario = 10 where codice = 'M1'"));
    p->riga(QStringLiteral("frn"),
            {{QStringLiteral("codice"), QStringLiteral("F1")},
             {QStringLiteral("descrizione1"), QStringLiteral("Terzista ")},
             {QStringLiteral("citta"), QStringLiteral("Lecco")}});
    // The id is fixed at 1 so that the phase price below can refer to it. The date range spans
    // both the fixed clock and the order dates, and the price here is 0, which leaves the 2 of
    // phase F10 as the only amount.
    esegui_ditta(QStringLiteral("insert into fls (id, frn_codice, art_codice, data_inizio, data_fine, prezzo) values "
                                "(1, 'F1', 'TAVOLO', '2000-01-01', '2999-12-31', 0)"));
    esegui_ditta(QStringLiteral("insert into flsfas (id_fls, fas_codice, prezzo) values (1, 'F10', 2)"));
    p->tipo_ordine(QStringLiteral("STD"), {{QStringLiteral("conferma_evasione"), QStringLiteral("si")}});
    p->tipo_ordine(QStringLiteral("AVF"), {{QStringLiteral("avanzamento_fasi"), QStringLiteral("si")}});
}

void DbFasiOrdine::TearDown()
{
    // Released before the base teardown, as it was built on that fixture's admin connection and
    // company.
    p.reset();
    DbSchermata::TearDown();
}

int DbFasiOrdine::ordine(const QList<vx_test::Campi>& fasi, const vx_test::Campi& testata, const QString& articolo,
                         double quantita)
{
    vx_test::Campi colonne = testata;
    const vx_test::Campi predefiniti{{QStringLiteral("top_codice"), QStringLiteral("STD")},
                                     {QStringLiteral("data_documento"), QDate(2024, 3, 1)}};
    // A default is added only when testata does not name its column, so no column is given twice.
    // With {top_codice: AVF} the order keeps AVF and gains just the date 2024-03-01.
    for (const auto& predefinito : predefiniti)
        if (std::none_of(testata.begin(), testata.end(), [&](const auto& c) { return c.first == predefinito.first; }))
            colonne << predefinito;
    return p->ordine(articolo, quantita, colonne, {}, fasi);
}

// Writes the deposit, the unloading type, the component and the order type before the order, which
// names them by code.
int DbFasiOrdine::ordine_scarico_prima_fase()
{
    const auto c = [](const char* colonna, const QVariant& valore) {
        return QPair<QString, QVariant>(QLatin1String(colonna), valore);
    };
    p->deposito(QStringLiteral("M1"));
    p->riga(
        QStringLiteral("tmo"),
        {c("codice", "SCA"), c("descrizione", "scarico produzione"), c("esistenza", "decrementa"), c("lotti", "no")});
    p->articolo(QStringLiteral("VITE"), {c("tipo_articolo", "fiscale")});
    p->tipo_ordine(QStringLiteral("AVS"), {c("avanzamento_fasi", "si"), c("scarico_prima_fase", "si")});
    // Shared by both phases, which therefore differ only in their code: 10 sent in out of 20,
    // while the order itself is for 10.
    const vx_test::Campi in_lavoro{c("situazione", "iniziata"), c("quantita_iniziata", 10), c("quantita", 20)};
    return p->ordine(
        QStringLiteral("TAVOLO"), 10,
        {c("top_codice", "AVS"), c("avanzamento_fasi", "si"), c("fasi_non_sequenziali", "si"),
         c("tmo_codice_materie_prime", "SCA"), c("tma_codice_materie_prime", "M1"),
         c("data_documento", QDate(2024, 3, 1))},
        {{c("art_codice", "VITE"), c("quantita", 4), c("tma_codice", "M1"), c("costo_unitario", 1)}},
        {vx_test::Campi{c("fas_codice", "F10")} + in_lavoro, vx_test::Campi{c("fas_codice", "F20")} + in_lavoro});
}

int DbFasiOrdine::id_fase(int progressivo, const QString& sequenza)
{
    // toInt turns a value that is not a number into 0, so an id of 0 means no usable phase was
    // found.
    return valore_ditta(QStringLiteral("select id from opc where progressivo = :p and sequenza = :s"),
                        {progressivo, sequenza})
        .toInt();
}

void DbFasiOrdine::su_fase(TGESORDPC* f, const QString& sequenza, QWidget* campo)
{
    // The grid takes the focus before the record moves, and events are processed before campo is
    // entered, so the panel already shows the new phase. A failed Locate ends only this helper;
    // the calling test runs on.
    fuoco(f->v_griglia);
    ASSERT_TRUE(f->query->Locate(QStringLiteral("sequenza"), sequenza)) << sequenza.toStdString();
    QApplication::processEvents();
    if (campo)
        fuoco(campo);
}

void DbFasiOrdine::memorizza(QWidget* campo) { tasto(campo, Qt::Key_Return, Qt::ControlModifier); }

void DbFasiOrdine::tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod)
{
    QTest::keyClick(w, k, mod);
    // Lets whatever the key press queued run before the caller looks at the form.
    QApplication::processEvents();
}

void DbFasiOrdine::scrivi(QWidget* campo, const QString& testo)
{
    // Focus arrives as if by Tab, then the old text is selected so that typing replaces it.
    // Widgets other than QLineEdit get Ctrl+A instead. An empty testo sends no key, so the old
    // text then stays.
    fuoco(campo, Qt::TabFocusReason);
    if (auto* riga = qobject_cast<QLineEdit*>(campo))
        riga->selectAll();
    else
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, testo);
    QApplication::processEvents();
}

void DbFasiOrdine::digita(QWidget* campo, const QString& testo)
{
    scrivi(campo, testo);
    tasto(campo, Qt::Key_Tab);
}

void DbFasiOrdine::utente(const QString& colonna, const QString& valore)
{
    // `colonna` is a name of the test's own.
    m->arc->ExecSQL(QStringLiteral("update utn set ") + colonna + QStringLiteral(" = :v where codice = :u"),
                    {valore, m->sessione.utente_attivo});
    // Closed and opened again so the dataset reads the changed row; the update went past it,
    // straight to the table.
    m->utn->Close();
    m->utn->Open();
}

} // namespace prova_phases
