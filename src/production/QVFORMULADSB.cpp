/*
 * The text travels from `formula` into v_formula at the show, is replaced by a proposal when the
 * empty field gets the focus, and goes back to `formula` only from v_confermaClick, once
 * errori_formula has found nothing. FormShow reads art_codice, formula and visualizza, so the
 * caller sets them before it. Closing without "Conferma" leaves the caller's text as it was.
 */
#include "QVFORMULADSB.h"

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

TFORMULADSB::TFORMULADSB(QWidget* owner) : TFORMBASE(owner) {}

void TFORMULADSB::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("Assegna variabili per formula in distinta base"));
    resize(620, 380);
    using vcl::componente;
    arv = vcl::query(this, QStringLiteral("arv"), ARC ? ARC->arcdit : nullptr,
                     QStringLiteral("select variabile, descrizione from arv where art_codice = :art_codice "
                                    "order by descrizione"));
    v_formula = componente<trzedit_vx>(this, QStringLiteral("v_formula"), {10, 40, 600, 21});
    v_formula->set_Hint(QStringLiteral("invio = valore successivo"));
    v_formula->OnEnter = [this](QObject* s) { v_formulaEnter(s); };
    v_griglia = componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {10, 70, 600, 250});
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(create_ds(arv));
    v_griglia->Columns()->Add(QStringLiteral("variabile"), QStringLiteral("variabile"), 120);
    v_griglia->Columns()->Add(QStringLiteral("descrizione"), QStringLiteral("descrizione"), 440);
    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {10, 330, 100, 26},
                                            QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

void TFORMULADSB::FormShow()
{
    TFORMBASE::FormShow();
    v_formula->set_Text(formula);
    arv->apri({{"art_codice", art_codice}});
    if (visualizza)
        ARC->disabilita_campo(v_formula);
}

void TFORMULADSB::v_formulaEnter(QObject*)
{
    if (!v_formula->Text().isEmpty() || v_formula->ReadOnly())
        return;
    // Every variable in the list's order, each waiting for its value.
    QString proposta;
    for (arv->First(); !arv->Eof(); arv->Next())
        proposta += arv->FieldByName(QStringLiteral("variabile"))->AsString() + QStringLiteral("= ;");
    arv->First();
    v_formula->set_Text(proposta);
    // The cursor lands just before the first ";", behind the blank: position 3 in "A= ;B= ;". An
    // article without variables gives an empty proposal, so indexOf returns -1 and std::max turns
    // it into 0.
    v_formula->setCursorPosition(std::max(0, int(proposta.indexOf(u';'))));
}

void TFORMULADSB::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const bool invio = vcl::tasto_invio(key);
    if (invio && (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier &&
        controllo_attivo() == v_formula) {
        // To just before the next ";": from one value to the next.
        key = 0;
        // Starting one past the cursor skips the ";" it already stands at: in "A=2;B=3;" it moves
        // from 3 to 7. After the last value nothing is found and the cursor stays, but the Enter
        // is still used up.
        const int successivo = int(v_formula->Text().indexOf(u';', v_formula->cursorPosition() + 1));
        if (successivo >= 0)
            v_formula->setCursorPosition(successivo);
        return;
    }
    TFORMBASE::FormKeyDown(key, shift);
}

QStringList TFORMULADSB::errori_formula(const QString& testo)
{
    if (!testo.isEmpty() && !testo.endsWith(u';'))
        return {QStringLiteral("la formula deve terminare con il carattere \";\" (punto e virgola)")};
    // Characters only: a value such as "1.2.3" or none at all is the
    // evaluator's to refuse.
    static const QString ammessi = QStringLiteral("0123456789+-,.");
    QStringList errori;
    // The text ends with ";" here, so indexOf finds one for each piece and the loop always
    // advances. "A=2;B=x;" gives "A=2", then from position 4 "B=x", whose value "x" is refused. A
    // piece without "=" is checked whole: "12;" passes, "A;" does not. An empty text never enters
    // the loop and passes.
    for (qsizetype inizio = 0; inizio < testo.size();) {
        const qsizetype fine = testo.indexOf(u';', inizio);
        const QString pezzo = testo.mid(inizio, fine - inizio);
        const qsizetype uguale = pezzo.indexOf(u'=');
        // Trimming is needed because the proposal leaves a blank after "=" and a blank is not
        // among the accepted characters.
        const QString valore = (uguale < 0 ? pezzo : pezzo.mid(uguale + 1)).trimmed();
        if (std::any_of(valore.begin(), valore.end(), [](QChar c) { return !ammessi.contains(c); }))
            errori << QStringLiteral("valore assegnato all'espressione ") + pezzo + QStringLiteral("; non corretto");
        inizio = fine + 1;
    }
    return errori;
}

void TFORMULADSB::v_confermaClick(QObject*)
{
    const QString testo = v_formula->Text();
    const QStringList errori = errori_formula(testo);
    for (const QString& errore : errori)
        mostra_messaggio(0, errore);
    if (!errori.isEmpty()) {
        assegna_fuoco_controllo(v_formula);
        return;
    }
    // Reached only without errors; until then the caller's text is untouched.
    formula = testo;
    set_ModalResult(vcl::mrOk);
    Close();
}

void inizializza_QVFORMULADSB() { vcl::register_form<TFORMULADSB>(QStringLiteral("TFORMULADSB")); }
