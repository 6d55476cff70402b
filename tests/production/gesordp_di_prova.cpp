/*
 * Fills the test company through SQL and drives the order screen with key events as a user would.
 * SetUp registers the window classes and writes the master rows; a test then adds orders with
 * ordine, opens the screen with apri and goes on with leggi or nuovo. The atteso_lookup and
 * attesa_stampa helpers install handlers in the driver, so they have to be called before the key
 * that opens the window. Those handlers write into lists owned by the test, and a choice travels
 * back through the shared m->passaggio and m->archivio.
 */
#include "gesordp_di_prova.h"

#include <QApplication>
#include <QTest>

#include "DMARC.h"
#include "QVGESORDP.h"
#include "TField.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace prova_production {

TSTAORDPPROVA::TSTAORDPPROVA(QWidget* owner) : vcl::TForm(owner) { setObjectName(QStringLiteral("STAORDPPROVA")); }

TVISORDPPROVA::TVISORDPPROVA(QWidget* owner) : vcl::TForm(owner) { setObjectName(QStringLiteral("VISORDPPROVA")); }

void DbOrdineProduzione::SetUp()
{
    DbSchermata::SetUp();
    registra_classe<TGESORDP>(QStringLiteral("TGESORDP"));
    registra_classe<TSTAORDPPROVA>(QStringLiteral("TSTAORDP"));
    registra_classe<TVISORDPPROVA>(QStringLiteral("TVISINH"));
    programma(QStringLiteral("GESORDP"), QStringLiteral("ordini di produzione"));
    programma(QStringLiteral("STAORDP"), QStringLiteral("stampa ordini di produzione"));
    // A fixed clock keeps dates filled in from the current time the same on each run, and inside
    // the 2024 financial year set next.
    m->data_ora_corrente = [] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30)); };
    m->esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    m->esercizio.data_fine_esercizio = m->esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
    m->formati.decimali_quantita = 3;
    m->formati.maschera_quantita = QStringLiteral("#,##0.000");
    m->formati.decimali_prezzo_acq = 5;
    m->formati.maschera_prezzo_acq = QStringLiteral("#,##0.00000");
    // These codes differ from those of type T1 below (CF against TC, M1 against DT), so the code
    // found on an order tells which level supplied it.
    impostazioni(
        QStringLiteral("tmo_codice_finiti = 'CF', tma_codice_finiti = 'M1', tmo_codice_materie_prime = "
                       "'SM', tma_codice_materie_prime = 'MP', tipo_esplosione = 'nessuno', usa_top_codice = 'si'"));
    esegui_ditta(QStringLiteral("insert into tma (codice, descrizione) values ('M1', 'finiti'), ('MP', 'materie "
                                "prime'), ('DT', 'del tipo'), ('FD', 'presso F1'), ('S7', 'del chiamante')"));
    esegui_ditta(QStringLiteral("insert into tmo (codice, descrizione) values ('CF', 'carico'), ('SM', 'scarico'), "
                                "('TC', 'carico del tipo'), ('TS', 'scarico del tipo')"));
    esegui_ditta(QStringLiteral(
        "insert into top (codice, descrizione, serie_documento, avanzamento_fasi, fasi_non_sequenziali, "
        "tipo_esplosione, tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime, tma_codice_materie_prime) "
        "values ('T1', 'interni', 'A', 'si', 'si', 'solo primo livello', 'TC', 'DT', 'TS', 'DT'), "
        "('T2', 'semplici', '', 'no', 'si', 'nessuno', '', '', '', '')"));
    esegui_ditta(QStringLiteral("insert into frn (codice, descrizione1, tma_codice_conto_terzi) values ('F1', "
                                "'terzista', 'FD'), ('F2', 'altro', '')"));
    esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, frn_codice, lotti) values ('A1', 'armadio', "
                                "'F1', 'no'), ('LT', 'lottato', '', 'si'), ('A2', 'sedia', 'F2', 'no')"));
}

void DbOrdineProduzione::impostazioni(const QString& assegnazioni, const QString& foglio)
{
    // An update of a missing row changes nothing and raises no error, so the row is created first.
    // The 'T1' here is the key of the settings sheet, not the order type of the same code.
    if (valore_arc(QStringLiteral("select count(*) from %1 where codice = 'T1'").arg(foglio)) == QLatin1String("0"))
        esegui_arc(QStringLiteral("insert into %1 (codice) values ('T1')").arg(foglio));
    esegui_arc(QStringLiteral("update %1 set %2 where codice = 'T1'").arg(foglio, assegnazioni));
    riapri();
}

// Names and values are two parallel lists, and a default joins them when its column is not named.
// With "quantita" and {4} for order 5, the columns are progressivo, quantita, top_codice,
// art_codice, data_documento, bound to :v0 to :v4 as 5, 4, the type, A1 and 1 June.
void DbOrdineProduzione::ordine(int progressivo, const QString& top_codice, const QString& colonne,
                                const QVariantList& valori)
{
    QStringList nomi{QStringLiteral("progressivo")};
    QVariantList tutti{progressivo};
    const QStringList elenco = colonne.isEmpty() ? QStringList() : colonne.split(u',');
    for (int i = 0; i < elenco.size(); ++i) {
        nomi << elenco[i].trimmed();
        // A list of values shorter than the columns gives an invalid QVariant here instead of an
        // index out of range.
        tutti << valori.value(i);
    }
    // The type given, A1, 10, on 1 June 2024 unless named.
    const struct {
        const char* nome;
        QVariant valore;
    } predefiniti[] = {{"top_codice", top_codice},
                       {"art_codice", QStringLiteral("A1")},
                       {"quantita", 10},
                       {"data_documento", QDate(2024, 6, 1)}};
    for (const auto& p : predefiniti)
        if (!nomi.contains(QLatin1String(p.nome))) {
            nomi << QLatin1String(p.nome);
            tutti << p.valore;
        }
    QStringList segnaposti;
    // Placeholders are numbered by position, so nomi and tutti must grow together.
    for (int i = 0; i < nomi.size(); ++i)
        segnaposti << QStringLiteral(":v%1").arg(i);
    esegui_ditta(QStringLiteral("insert into opt (%1) values (%2)")
                     .arg(nomi.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", "))),
                 tutti);
}

// Returns nullptr when the launcher produced no such form; the expectations record a failure but
// do not stop the test, so the caller has to check the pointer.
TGESORDP* DbOrdineProduzione::apri()
{
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("GESORDP"), QVariant(), false));
    auto* f = lanciata<TGESORDP>();
    if (!f)
        return nullptr;
    // Keyboard focus needs an active window, so activation is awaited before a test sends keys.
    QApplication::setActiveWindow(f);
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    QApplication::processEvents();
    return f;
}

void DbOrdineProduzione::leggi(TGESORDP* f, int progressivo)
{
    fuoco(f->v_progressivo);
    // With the old number selected, the typed digits replace it instead of being added to it.
    f->v_progressivo->selectAll();
    QTest::keyClicks(f->v_progressivo, QString::number(progressivo));
    tasto(f->v_progressivo, Qt::Key_Tab);
}

void DbOrdineProduzione::nuovo(TGESORDP* f)
{
    fuoco(f->v_progressivo);
    tasto(f->v_progressivo, Qt::Key_Insert);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
}

void DbOrdineProduzione::atteso_lookup(QStringList& nomi, const QVariant& scelta, bool stampa)
{
    // The lambda holds nomi by reference, so the list must outlive the lookup; scelta and stampa
    // are copied. With a null scelta the shared fields stay untouched, which stands for leaving
    // without a choice.
    driver->handle_form(QStringLiteral("VISORDPPROVA"), [this, &nomi, scelta, stampa](QWidget* w) {
        nomi << dynamic_cast<TVISORDPPROVA*>(w)->nomelookup;
        if (!scelta.isNull()) {
            m->passaggio.valore_lookup = scelta;
            m->archivio.stampa_da_lookup = stampa;
        }
        return 1;
    });
}

void DbOrdineProduzione::attesa_stampa(QVariantList& parametri)
{
    driver->handle_form(QStringLiteral("STAORDPPROVA"), [&parametri](QWidget* w) {
        parametri << dynamic_cast<TSTAORDPPROVA*>(w)->codice;
        return 1;
    });
}

QString DbOrdineProduzione::campo(TGESORDP* f, const char* nome)
{
    return f->tabella->FieldByName(QLatin1String(nome))->AsString();
}

void DbOrdineProduzione::tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod)
{
    QTest::keyClick(w, k, mod);
    // Work queued by the key is run before returning, so the caller can check its effects at once.
    QApplication::processEvents();
}

void DbOrdineProduzione::digita(QWidget* campo, const QString& testo)
{
    fuoco(campo, Qt::TabFocusReason);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, testo);
    tasto(campo, Qt::Key_Tab);
}

} // namespace prova_production
