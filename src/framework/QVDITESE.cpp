/*
 * Lets the user choose the company, the year and the historical archive to work on, and hands the
 * choice to a scelta_ditta_esercizio object. That object also supplies the tables behind the two
 * descriptions and decides which codes are held or forbidden. It is created in imposta_schermata,
 * which therefore has to run before FormShow and the field handlers. Showing the form loads the
 * session's current values, leaving a code field checks it, and focusing the confirm button checks
 * both again. The conferma flag records whether the window was left by confirming.
 */
#include "QVDITESE.h"

#include <QScopedValueRollback>
#include <QTimer>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TDataSource.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "SysUtils.h"
#include "Variants.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "scelta_ditta_esercizio.h"
#include "collegamento_archivio.h"

namespace {

// Builds both code fields, so that they share the length limit and the database of their lookup;
// only the table and the program differ.
trzedit_vx* campo_codice(QWidget* parent, const QString& nome, const QRect& posto, const QString& suggerimento,
                         const QString& archivio, const QString& programma)
{
    auto* campo = vcl::componente<trzedit_vx>(parent, nome, posto);
    campo->set_MaxLength(4);
    campo->set_Hint(suggerimento);
    // Companies and years are rows of the system database.
    imposta_lookup(campo, {QStringLiteral("arc.arc"), archivio, archivio, programma});
    return campo;
}

trzdbeditdescrizione_vx* descrizione(QWidget* parent, const QString& nome, const QRect& posto)
{
    auto* campo = vcl::componente<trzdbeditdescrizione_vx>(parent, nome, posto);
    // Read only: the focus goes from one code to the other.
    campo->set_TabStop(false);
    return campo;
}

} // namespace

TDITESE::TDITESE(QWidget* owner) : TFORMBASE(owner) {}

TDITESE::~TDITESE() = default;

void TDITESE::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("DITESE"));
    resize(640, 250);
    using vcl::componente;

    etichetta_ditta = componente<vcl::TRzLabel>(this, QStringLiteral("etichetta_ditta"), {20, 54, 70, 16});
    etichetta_ditta->set_Caption(QStringLiteral("ditta"));
    etichetta_esercizio = componente<vcl::TRzLabel>(this, QStringLiteral("etichetta_esercizio"), {20, 82, 70, 16});
    etichetta_esercizio->set_Caption(QStringLiteral("esercizio"));

    // Created in the tab order.
    v_ditta = campo_codice(this, QStringLiteral("v_ditta"), {100, 52, 60, 21},
                           QStringLiteral("codice della ditta da elaborare [F4 F5 F6]"), QStringLiteral("DIT"),
                           QStringLiteral("GESDIT"));
    v_dit_descrizione = descrizione(this, QStringLiteral("v_dit_descrizione"), {170, 52, 440, 21});
    v_esercizio = campo_codice(this, QStringLiteral("v_esercizio"), {100, 80, 60, 21},
                               QStringLiteral("codice dell'esercizio da elaborare [F4 F5 F6]"), QStringLiteral("ESE"),
                               QStringLiteral("GESESE"));
    v_ese_descrizione = descrizione(this, QStringLiteral("v_ese_descrizione"), {170, 80, 440, 21});
    v_storico = vcl::componente<vcl::TRzCheckBox>(this, QStringLiteral("v_storico"), {100, 110, 200, 17},
                                                  QStringLiteral("storico"));
    v_storico->set_Hint(QStringLiteral("spunta per accedere all'archivio storico dell'esercizio selezionato"));
    v_varia_tutti = vcl::componente<vcl::TRzCheckBox>(this, QStringLiteral("v_varia_tutti"), {320, 110, 290, 17},
                                                      QStringLiteral("varia per tutti gli utenti"));
    v_varia_tutti->set_Hint(QStringLiteral("spunta per assegnare ditta, esercizio e storico a tutti gli utenti"));
    // Out of the tab order: Tab goes from the historical archive box straight to the confirm
    // button.
    v_varia_tutti->set_TabStop(false);

    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {100, 145, 100, 26});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_esci = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_esci"), {210, 145, 100, 26});
    v_esci->set_Caption(QStringLiteral("Esci"));

    v_ditta->OnEnter = [this](QObject* s) { v_dittaEnter(s); };
    v_ditta->OnExit = [this](QObject* s) { v_dittaExit(s); };
    v_esercizio->OnEnter = [this](QObject* s) { v_esercizioEnter(s); };
    v_esercizio->OnExit = [this](QObject* s) { v_esercizioExit(s); };
    // The check of both fields hangs on the button receiving the focus; the click handler does not
    // repeat it.
    v_conferma->OnEnter = [this](QObject* s) { v_confermaEnter(s); };
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
}

void TDITESE::imposta_schermata()
{
    TFORMBASE::imposta_schermata();
    // The two data sources below are bound to tables held by this object, so it has to stay in
    // place as long as they are in use.
    scelta = std::make_unique<scelta_ditta_esercizio>(*ARC);
    v_dit_descrizione->set_DataSource(create_ds(scelta->tabella_controllo_dit.get()));
    v_dit_descrizione->set_DataField(QStringLiteral("descrizione1"));
    v_ese_descrizione->set_DataSource(create_ds(scelta->tabella_controllo_ese.get()));
    v_ese_descrizione->set_DataField(QStringLiteral("descrizione"));
}

void TDITESE::FormShow()
{
    TFORMBASE::FormShow();
    v_ditta->set_Text(ARC->sessione.ditta_attiva);
    v_esercizio->set_Text(ARC->esercizio.esercizio_attivo);
    v_storico->set_Checked(ARC->esercizio.esercizio_storico_attivo);
    // Reset at each show, so that only a completed confirmation leaves it true.
    conferma = false;
    // Silent: the descriptions of the current choice.
    controllo_ditta(false);
    controllo_esercizio(false);
    v_varia_tutti->setEnabled(scelta->puo_variare_per_tutti());
}

void TDITESE::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TFORMBASE::FormKeyDown(key, shift);
    // Ctrl+Enter jumps to the confirm button, whose focus handler then checks the fields. The
    // keypad modifier is masked out so that the keypad's Enter works too, while Ctrl+Shift+Enter
    // does not match. Zeroing the key marks it as handled.
    if (vcl::tasto_invio(key) && (shift & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        key = 0;
        assegna_fuoco_controllo(v_conferma);
    }
}

// With blocco false this only refreshes the description; with true a forbidden company also stops
// the user.
void TDITESE::controllo_ditta(bool blocco)
{
    tabella_controllo(false, scelta->tabella_controllo_dit.get(), v_ditta, blocco, nullptr, nullptr, nullptr);
    // The controllo flag keeps the refusal from firing once the form is closing.
    if (blocco && controllo && scelta->ditta_vietata(v_ditta->Text())) {
        // The focus is moved first because Abort throws: nothing after it runs, including the rest
        // of the calling handler.
        assegna_fuoco_controllo(v_ditta);
        vcl::Abort();
    }
}

// A year is identified together with its company, so both fields are passed and the result depends
// on what v_ditta holds.
void TDITESE::controllo_esercizio(bool blocco)
{
    tabella_controllo(false, scelta->tabella_controllo_ese.get(), v_ditta, v_esercizio, blocco, nullptr, nullptr,
                      nullptr);
}

void TDITESE::controllo_campi()
{
    // Company first: if it is refused, the exception skips the year check, which would rest on a
    // refused company.
    controllo_ditta(true);
    controllo_esercizio(true);
}

void TDITESE::visualizza_stampa_elabora()
{
    controllo_ditta(false);
    controllo_esercizio(false);
}

void TDITESE::set_codice_archivio()
{
    TFORMBASE::set_codice_archivio();
    // The year's key has two parts: company 01 and year 2024 give the list ["01", "2024"]. For any
    // other field the key set by the base class stands.
    if (controllo_attivo() == v_esercizio)
        codice_archivio = QVariantList{v_ditta->Text(), v_esercizio->Text()};
}

void TDITESE::get_codice_archivio()
{
    // A lookup left without a choice hands back the two-part key it was given.
    if (controllo_attivo() == v_esercizio && codice_archivio.isValid() && !vcl::VarIsNull(codice_archivio) &&
        codice_archivio.typeId() != QMetaType::QVariantList)
        v_esercizio->set_Text(codice_archivio.toString());
    TFORMBASE::get_codice_archivio();
}

// Deliberately empty override: calling esci does nothing on this form, and the two button handlers
// close it themselves.
void TDITESE::esci() {}

void TDITESE::codice_tenuto(trzedit_vx* campo, const QString& codice)
{
    campo->set_Text(codice);
    // Called while the field is still receiving the focus, so the move to the next control waits
    // until control returns to the event loop. Having the form as context cancels the move if the
    // form is destroyed first.
    QTimer::singleShot(0, this, [this] { focusNextChild(); });
}

void TDITESE::v_dittaEnter(QObject*)
{
    QString ditta;
    // A held company cannot be edited here: its code is written into the field and the focus
    // passes on.
    if (scelta->ditta_tenuta(ditta))
        codice_tenuto(v_ditta, ditta);
}

void TDITESE::v_dittaExit(QObject*) { controllo_ditta(true); }

void TDITESE::v_esercizioEnter(QObject*)
{
    // The year lookup shows the years of the chosen company.
    visarc_filtro_01 = vcl::Trim(v_ditta->Text());
    QString esercizio;
    if (scelta->esercizio_tenuto(esercizio))
        codice_tenuto(v_esercizio, esercizio);
}

void TDITESE::v_esercizioExit(QObject*) { controllo_esercizio(true); }

void TDITESE::v_confermaEnter(QObject*)
{
    // The flag is true only during this check; the rollback restores its earlier value even when
    // the check leaves by Abort.
    const QScopedValueRollback in_uscita(ARC->comportamento.controllo_in_uscita, true);
    controllo_campi();
}

void TDITESE::v_confermaClick(QObject*)
{
    scelta->conferma(v_ditta->Text(), v_esercizio->Text(), v_storico->Checked(), false);
    // Set after the choice has been handed over, so an exception there leaves the flag false and
    // the window open.
    conferma = true;
    // Comes after scelta->conferma because it passes no values of its own.
    if (v_varia_tutti->Checked())
        scelta->varia_per_tutti();
    Close();
}

void TDITESE::v_esciClick(QObject*)
{
    conferma = false;
    Close();
}

// Registers the form under its class name; it has to run before the form is requested by that
// name.
void inizializza_QVDITESE() { vcl::register_form<TDITESE>(QStringLiteral("TDITESE")); }
