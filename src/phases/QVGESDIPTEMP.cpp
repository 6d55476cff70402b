/*
 * Shows planned, recorded and newly entered times and quantities side by side and lets the
 * operator confirm the new times. One table drives both the building of the fields and their
 * locking on show, so layout and class members stay matched. The caller sets the flags that open
 * fields for entry and the unit shown in the label; the numbers are neither loaded nor saved here,
 * but live in the numeric fields. Confirming passes through `tempi_accettati`, and after closing
 * `conferma` tells whether the times were accepted.
 */
#include "QVGESDIPTEMP.h"

#include <QFont>
#include <cmath>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TTouchKeyboard.h"
#include "mostra_messaggio.h"
#include "raizeedit_vx.h"

namespace {

// The fields in the tab order, three to a line.
struct campo_tempo {
    const char* nome;
    const char* etichetta;
    int colonna, riga;
    // Pointer to the class member that CreateComponents fills and FormShow reads, so a new field
    // needs its member and one entry below.
    trznumericedit_vx* TGESDIPTEMP::*membro;
};

// The order here is the order of creation, which Qt follows for Tab. Row 3, counted from 0, holds
// just `v_consuntivo`.
constexpr campo_tempo campi_tempo[] = {
    {"v_quantita_attrezzaggio", "attrezzaggio preventivo", 0, 0, &TGESDIPTEMP::v_quantita_attrezzaggio},
    {"v_quantita_attrezzaggio_consuntivo", "attrezzaggio consuntivo", 1, 0,
     &TGESDIPTEMP::v_quantita_attrezzaggio_consuntivo},
    {"v_attrezzaggio", "attrezzaggio", 2, 0, &TGESDIPTEMP::v_attrezzaggio},
    {"v_quantita", "lavorazione preventivo", 0, 1, &TGESDIPTEMP::v_quantita},
    {"v_quantita_consuntivo", "lavorazione consuntivo", 1, 1, &TGESDIPTEMP::v_quantita_consuntivo},
    {"v_tempo_unitario", "lavorazione unitaria", 2, 1, &TGESDIPTEMP::v_tempo_unitario},
    {"v_quantita_ordine", "quantità ordine", 0, 2, &TGESDIPTEMP::v_quantita_ordine},
    {"v_quantita_ordine_consuntivo", "qtà consuntivo", 1, 2, &TGESDIPTEMP::v_quantita_ordine_consuntivo},
    {"v_numero_pezzi", "qtà lavorata", 2, 2, &TGESDIPTEMP::v_numero_pezzi},
    {"v_consuntivo", "lavorazione totale", 2, 3, &TGESDIPTEMP::v_consuntivo},
    {"v_quantita_fine_attrezzaggio", "fine attrezz. preventivo", 0, 4, &TGESDIPTEMP::v_quantita_fine_attrezzaggio},
    {"v_quantita_fine_attrezzaggio_consuntivo", "fine attrezz. consuntivo", 1, 4,
     &TGESDIPTEMP::v_quantita_fine_attrezzaggio_consuntivo},
    {"v_fine_attrezzaggio", "fine attrezzaggio", 2, 4, &TGESDIPTEMP::v_fine_attrezzaggio},
};

const QString suggerimento_tempo = QStringLiteral("tempo unitario [F10=converte sessantesimi in centesimi]");

} // namespace

// Reads the decimals as sixtieths and returns hundredths: 1.30 becomes 1 + 0.30 * 100 / 60 = 1.50.
// Truncating toward zero also suits negative values, -1.30 giving -1.50. It must be applied once
// per value, since 1.50 would become about 1.83.
double sessantesimi_in_centesimi(double valore)
{
    const double intero = std::trunc(valore);
    return intero + (valore - intero) * 100 / 60;
}

TGESDIPTEMP::TGESDIPTEMP(QWidget* owner) : TFORMBASE(owner) {}

TGESDIPTEMP::~TGESDIPTEMP() = default;

void TGESDIPTEMP::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("tempi di lavorazione"));
    resize(720, 340);
    using vcl::componente;
    pannello_campi = componente<vcl::TRzPanel>(this, QStringLiteral("pannello_campi"), {0, 40, 720, 190});
    for (const campo_tempo& c : campi_tempo) {
        // Columns are 235 apart and rows 30: `v_fine_attrezzaggio`, column 2 and row 4, has its
        // field at x 615, y 130, inside the 720 by 190 panel.
        const int x = 10 + c.colonna * 235;
        const int y = 10 + c.riga * 30;
        componente<vcl::TRzLabel>(pannello_campi, QStringLiteral("lbl_") + QLatin1String(c.nome).mid(2),
                                  {x, y + 3, 130, 17}, QString::fromUtf8(c.etichetta));
        auto* campo = componente<trznumericedit_vx>(pannello_campi, QLatin1String(c.nome), {x + 135, y, 90, 21});
        campo->set_decimalplaces(6);
        campo->set_DisplayFormat(QStringLiteral(",0.00####;-,0.00####;0.00"));
        this->*c.membro = campo;
    }
    for (trznumericedit_vx* e : {v_attrezzaggio, v_consuntivo, v_fine_attrezzaggio})
        e->set_Hint(suggerimento_tempo);
    lbl_specifica_tum = componente<vcl::TRzLabel>(this, QStringLiteral("lbl_specifica_tum"), {10, 236, 300, 17});
    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {10, 262, 100, 26},
                                            QStringLiteral("conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };

    v_tastiera = componente<vcl::TTouchKeyboard>(this, QStringLiteral("v_tastiera"));
    v_tastiera->setVisible(false);
}

void TGESDIPTEMP::FormCreate()
{
    TFORMBASE::FormCreate();
    if (!ARC->aspetto.modalita_touch) {
        resize(width(), 340);
        return;
    }
    v_tastiera->setVisible(true);
    v_tastiera->resize(width(), 250);
    vcl::set_align(v_tastiera, vcl::alBottom);
    resize(width(), 700);
    ScaleBy(150, 100);
    QFont carattere = font();
    carattere.setPointSize(12);
    setFont(carattere);
    vcl::realign(this);
}

void TGESDIPTEMP::FormShow()
{
    TFORMBASE::FormShow();
    conferma = false;
    lbl_specifica_tum->set_Caption(QStringLiteral("rilevazione in ") + specifica_tum);
    // The order matters: all the fields are locked, then those asked for are opened, and last a
    // "no" in `variazione_tempi_lavorazione` locks the three time fields again whatever the flags
    // say.
    for (const campo_tempo& c : campi_tempo)
        ARC->disabilita_campo(this->*c.membro);
    ARC->abilita_campo(v_consuntivo, false);
    if (attrezzaggio)
        ARC->abilita_campo(v_attrezzaggio, false);
    if (fine_attrezzaggio)
        ARC->abilita_campo(v_fine_attrezzaggio, false);
    if (variazione_tempi_lavorazione == QLatin1String("no"))
        for (trznumericedit_vx* e : {v_attrezzaggio, v_consuntivo, v_fine_attrezzaggio})
            ARC->disabilita_campo(e);
}

void TGESDIPTEMP::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const bool senza_tasti = (shift & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (key == Qt::Key_Escape && senza_tasti) {
        key = 0;
        tasto_esc = true;
        conferma = false;
        Close();
        return;
    }
    QWidget* attivo = controllo_attivo();
    if (key == Qt::Key_F10 && senza_tasti &&
        (attivo == v_consuntivo || attivo == v_attrezzaggio || attivo == v_fine_attrezzaggio)) {
        key = 0;
        // The comparison above has shown that the widget is one of the three numeric fields, so
        // the cast holds.
        auto* campo = static_cast<trznumericedit_vx*>(attivo);
        campo->set_Value(sessantesimi_in_centesimi(campo->Value()));
        if (campo != v_consuntivo)
            focusNextChild();
        return;
    }
    TFORMBASE::FormKeyDown(key, shift);
}

// Runs the four checks without stopping at the first failure, so several messages may follow one
// another. Those called with 0 refuse outright; those with 304 are questions, where the answer 1
// goes on. The question stands last in its condition, so it appears only when the case applies.
bool TGESDIPTEMP::tempi_accettati()
{
    bool accettati = true;
    const double lavorazione = v_consuntivo->Value();
    // Refuses work time when setup was planned but neither recorded nor entered now: planned 0.5,
    // recorded 0 and entered 0 is refused, while recorded 0.25 passes.
    if (attrezzaggio && lavorazione != 0 && v_quantita_attrezzaggio->Value() != 0 &&
        v_quantita_attrezzaggio_consuntivo->Value() == 0 && v_attrezzaggio->Value() == 0) {
        mostra_messaggio(0, QStringLiteral("non è stato inserito il tempo di attrezzaggio"));
        accettati = false;
    }
    // Both texts as the suite has always shown them.
    if (lavorazione == 0 && v_quantita_fine_attrezzaggio->Value() != 0 && v_fine_attrezzaggio->Value() != 0 &&
        mostra_messaggio(304,
                         QStringLiteral("non è stata inserito il tempo di lavorazione\r\nconferma per "
                                        "proseguire")) != 1)
        accettati = false;
    // Asks when an end-of-setup time is entered though the order is short: ordered 100, recorded
    // 60 and now 30 make 90, so it asks; 40 now would make 100 and pass.
    if (v_fine_attrezzaggio->Value() != 0 &&
        v_quantita_ordine->Value() > v_quantita_ordine_consuntivo->Value() + v_numero_pezzi->Value() &&
        mostra_messaggio(304,
                         QStringLiteral("non é stata prodotta tutta la quantità dell'ordine\r\nconferma per "
                                        "proseguire")) != 1)
        accettati = false;
    if (fine_attrezzaggio && lavorazione != 0 && v_quantita_fine_attrezzaggio->Value() != 0 &&
        v_quantita_fine_attrezzaggio_consuntivo->Value() == 0 && v_fine_attrezzaggio->Value() == 0) {
        mostra_messaggio(0, QStringLiteral("non è stato inserito il tempo di fine attrezzaggio"));
        accettati = false;
    }
    return accettati;
}

void TGESDIPTEMP::v_confermaClick(QObject*)
{
    if (tempi_accettati()) {
        conferma = true;
        Close();
        return;
    }
    // After a refusal the form stays open and the focus goes back into the panel; `primo` is still
    // null if the search found no field, hence the test.
    QWidget* primo = nullptr;
    assegna_fuoco(pannello_campi, primo);
    if (primo)
        assegna_fuoco_controllo(primo);
}

void inizializza_QVGESDIPTEMP() { vcl::register_form<TGESDIPTEMP>(QStringLiteral("TGESDIPTEMP")); }
