/*
 * Lets the user type up to three dimensions for a document row and writes them into the caller's
 * dataset on "Conferma". The caller sets art, tabella_righe and modulo before showing; FormShow
 * opens or closes the processing check box and loads the figures, and v_confermaClick writes them
 * back. The values are set in the row but not posted here. Esc goes through FormKeyDown, which
 * leaves the row alone.
 */
#include "QVGESDIM.h"

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "campo_sessione.h"
#include "raizeedit_vx.h"

namespace {

// Turns a zero-based index into a one-based name: "dimensione" with i = 0 gives "dimensione1".
// Component names and table columns share this numbering.
QString nome_dimensione(const char* prefisso, int i) { return QLatin1String(prefisso) + QString::number(i + 1); }

} // namespace

TGESDIM::TGESDIM(QWidget* owner) : TBASE(owner) {}

void TGESDIM::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Gestione dimensioni"));
    resize(330, 210);
    using vcl::componente;
    v_gruppo_dimensioni = componente<vcl::TRzGroupBox>(this, QStringLiteral("v_gruppo_dimensioni"), {10, 10, 310, 115},
                                                       QStringLiteral("dimensioni"));
    for (int i = 0; i < 3; ++i) {
        // The lines are 30 pixels apart, at 22, 52 and 82; the last field ends at 103, inside the
        // group's height of 115.
        const int y = 22 + i * 30;
        v_l_dimensione[size_t(i)] = componente<vcl::TRzLabel>(v_gruppo_dimensioni, nome_dimensione("v_l_dimensione", i),
                                                              {10, y + 3, 150, 17}, QString());
        trznumericedit_vx* campo = componente<trznumericedit_vx>(v_gruppo_dimensioni,
                                                                 nome_dimensione("v_dimensione", i), {170, y, 120, 21});
        campo->set_Hint(QStringLiteral("[Alt+Giù=apre calcolatrice]"));
        campo->set_decimalplaces(4);
        v_dimensione[size_t(i)] = campo;
    }
    v_generazione_lavorazione = componente<vcl::TRzCheckBox>(this, QStringLiteral("v_generazione_lavorazione"),
                                                             {10, 135, 310, 21},
                                                             QStringLiteral("generazione automatica lavorazione"));
    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {10, 170, 100, 26});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->set_ModalResult(vcl::mrOk);
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

void TGESDIM::FormShow()
{
    TBASE::FormShow();
    // Cleared at each showing, so an Esc from an earlier one is not reported again.
    tasto_esc = false;
    ARC->disabilita_campo(v_generazione_lavorazione);
    v_generazione_lavorazione->set_Checked(false);
    if (modulo == QLatin1String("vendita") &&
        !impostazione_ditta(QStringLiteral("art_codice_lavorazione_dimensioni")).isEmpty()) {
        ARC->abilita_campo(v_generazione_lavorazione, false);
        v_generazione_lavorazione->set_Checked(true);
    }
    if (art && tabella_righe)
        mostra_dimensioni();
}

// As many fields as the article has dimensions show the row's; the others
// are 0 and closed.
void TGESDIM::mostra_dimensioni()
{
    const int numero = art->FieldByName(QStringLiteral("numero_dimensioni"))->AsInteger();
    for (int i = 0; i < 3; ++i)
        v_l_dimensione[size_t(i)]->set_Caption(art->FieldByName(nome_dimensione("label_dimensione", i))->AsString());
    if (numero < 1 || numero > 3)
        return;
    for (int i = 0; i < 3; ++i) {
        trznumericedit_vx* campo = v_dimensione[size_t(i)];
        if (i < numero) {
            campo->set_Value(tabella_righe->FieldByName(nome_dimensione("dimensione", i))->AsFloat());
            continue;
        }
        // With two dimensions, the third field comes here. Its 0 is written too: v_confermaClick
        // stores all three values, replacing what the row held in dimensione3.
        campo->set_Value(0);
        ARC->disabilita_campo(campo);
    }
}

void TGESDIM::v_confermaClick(QObject*)
{
    if (tabella_righe) {
        // The row has to be in edit state before its fields can be set.
        ARC->dataset_in_modifica(tabella_righe);
        for (int i = 0; i < 3; ++i)
            tabella_righe->FieldByName(nome_dimensione("dimensione", i))->set_AsFloat(v_dimensione[size_t(i)]->Value());
    }
    lavorazione = v_generazione_lavorazione->Checked();
    Close();
}

void TGESDIM::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The keypad flag is ignored, but Esc with Shift, Ctrl or Alt goes on to the base class.
    if (key == Qt::Key_Escape && (shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        key = 0;
        tasto_esc = true;
        set_ModalResult(vcl::mrCancel);
        Close();
        return;
    }
    TBASE::FormKeyDown(key, shift);
}

void inizializza_QVGESDIM() { vcl::register_form<TGESDIM>(QStringLiteral("TGESDIM")); }
