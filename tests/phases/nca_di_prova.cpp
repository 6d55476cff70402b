/*
 * Prepares the company database and the screen state the non-conformity tests start from, and
 * wraps the keyboard steps they repeat. SetUp runs the base fixture first, then registers forms,
 * fixes the clock, the fiscal year and the number formats, and inserts the code tables. documento
 * and riga write documents straight into the tables, while apri, nuovo, leggi and
 * memorizza_testata drive the screen with key events. Those screen steps depend on the focus: apri
 * must come first, and memorizza_testata needs a header field focused, as nuovo and leggi are
 * meant to leave it.
 */
#include "nca_di_prova.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "QVEVANCA.h"
#include "QVEVATAC.h"
#include "QVGESNCA.h"
#include "QVVISNCA.h"
#include "TField.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace prova_phases {

TVISPROVA::TVISPROVA(QWidget* owner) : vcl::TForm(owner) { setObjectName(QStringLiteral("VISPROVA")); }

void DbNonConformita::SetUp()
{
    DbSchermata::SetUp();
    inizializza_QVGESNCA();
    inizializza_QVVISNCA();
    inizializza_QVEVANCA();
    inizializza_QVEVATAC();
    // Nine class names share one class, so a program opened by any of these names becomes a
    // TPROGRAMMALANCIATO and the real screen is not needed.
    for (const char* programma :
         {"TGESDDTA", "TGESFATA", "TGESDDTC", "TGESPREA", "TGESORDA", "TGESDDTF", "TGESMOV", "TGESRDA", "TGESORDP"})
        registra_classe<TPROGRAMMALANCIATO>(QLatin1String(programma));
    // Lookups are opened under the name TVISINH but get a TVISPROVA, whose object name VISPROVA is
    // what attesi_lookup waits for.
    registra_classe<TVISPROVA>(QStringLiteral("TVISINH"));
    programma(QStringLiteral("GESNCA"), QStringLiteral("non conformità"));
    // The clock is fixed inside the fiscal year set below, so results that use the current date do
    // not change with the day of the run.
    m->data_ora_corrente = [] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30)); };
    m->esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    m->esercizio.data_fine_esercizio = m->esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
    m->formati.decimali_importo = 2;
    m->formati.maschera_importo = QStringLiteral("#,##0.00");
    m->formati.decimali_quantita = 3;
    m->formati.maschera_quantita = QStringLiteral("#,##0.000");
    m->formati.decimali_prezzo_acq = 5;
    m->formati.maschera_prezzo_acq = QStringLiteral("#,##0.00000");
    esegui_ditta(QStringLiteral("insert into ttn (codice, descrizione) values ('Q', 'Qualità')"));
    // The trailing blanks here and in 'bullone ' and 'Viteria ' matter: the picker tests expect
    // joined texts with a single blank, such as "Viteria Lecco".
    esegui_ditta(QStringLiteral("insert into tnc (codice, descrizione, ttn_codice) values ('D', 'Difetto   ', 'Q')"));
    esegui_ditta(QStringLiteral("insert into tac (codice, descrizione) values ('A1', 'reso al fornitore'), ('A2', "
                                "'rilavorazione'), ('A3', 'scarto')"));
    // A2 goes in before A1, so a list that shows A1 first has been sorted by code and does not
    // merely follow the insertion order.
    esegui_ditta(QStringLiteral("insert into tncac (tnc_codice, tac_codice) values ('D', 'A2'), ('D', 'A1')"));
    esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2, frn_codice) values ('ART1', "
                                "'bullone ', 'M8', 'F1'), ('ART2', 'dado', 'M6', 'F2')"));
    esegui_ditta(QStringLiteral("insert into frn (codice, descrizione1, citta) values ('F1', 'Viteria ', 'Lecco'), "
                                "('F2', 'Minuterie', 'Brescia')"));
}

TGESNCA* DbNonConformita::apri(const QVariant& codice)
{
    auto* f = new TGESNCA(nullptr);
    // The code is assigned before run_creation, so it is already in place when the creation code
    // runs.
    f->codice = codice;
    f->run_creation();
    mostra(f);
    return f;
}

void DbNonConformita::nuovo(TGESNCA* f)
{
    fuoco(f->v_progressivo);
    tasto(f->v_progressivo, Qt::Key_Insert);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
}

void DbNonConformita::leggi(TGESNCA* f, int progressivo)
{
    fuoco(f->v_progressivo);
    // The selection makes the digits replace the number already there; otherwise 7 typed after 12
    // would read 127.
    f->v_progressivo->selectAll();
    QTest::keyClicks(f->v_progressivo, QString::number(progressivo));
    tasto(f->v_progressivo, Qt::Key_Tab);
}

void DbNonConformita::memorizza_testata(TGESNCA* f)
{
    // The key goes to whatever has the focus, so the caller must have left it in a header field.
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
}

void DbNonConformita::documento(int progressivo, const QString& chiusa)
{
    esegui_ditta(QStringLiteral("insert into nct (progressivo, data_registrazione, tnc_codice, art_codice, frn_codice, "
                                "quantita_lotto, quantita_non_conforme, chiusa) values (:p, '2024-05-02 09:00:00', "
                                "'D', 'ART1', 'F1', 100, 7, :c)"),
                 {progressivo, chiusa});
}

void DbNonConformita::riga(int progressivo, int numero, const QString& origine, int doc_progressivo, int doc_riga)
{
    esegui_ditta(QStringLiteral("insert into ncr (progressivo, riga, data_registrazione, tac_codice, note, "
                                "documento_origine, doc_progressivo_origine, doc_riga_origine) values (:p, :r, "
                                "'2024-05-03', 'A1', :n, :o, :dp, :dr)"),
                 {progressivo, numero, QStringLiteral("riga %1").arg(numero), origine, doc_progressivo, doc_riga});
}

void DbNonConformita::attesi_lookup(QStringList& nomi, int volte)
{
    // One handler is queued for each expected window, so `volte` 2 appends two names in the order
    // of opening. `nomi` is held by reference and must outlive those windows.
    for (int i = 0; i < volte; ++i)
        driver->handle_form(QStringLiteral("VISPROVA"), [&nomi](QWidget* w) {
            nomi << dynamic_cast<TVISPROVA*>(w)->nomelookup;
            return 2;
        });
}

void DbNonConformita::tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod)
{
    QTest::keyClick(w, k, mod);
    // Lets work that the key has posted to the event queue finish before the test looks at the
    // result.
    QApplication::processEvents();
}

void DbNonConformita::scrivi(QWidget* campo, const QString& testo)
{
    // No Tab is sent at the end, so the field keeps the focus and its exit handling has not run
    // yet; digita adds that step.
    fuoco(campo, Qt::TabFocusReason);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, testo);
    QApplication::processEvents();
}

void DbNonConformita::digita(QWidget* campo, const QString& testo)
{
    scrivi(campo, testo);
    tasto(campo, Qt::Key_Tab);
}

void DbNonConformita::data(QWidget* campo, const QString& cifre)
{
    fuoco(campo, Qt::TabFocusReason);
    // Typing starts at the first position instead of over a selection as in scrivi. The cast is
    // unchecked, so `campo` must be a QLineEdit.
    static_cast<QLineEdit*>(campo)->setCursorPosition(0);
    QTest::keyClicks(campo, cifre);
    tasto(campo, Qt::Key_Tab);
}

} // namespace prova_phases
