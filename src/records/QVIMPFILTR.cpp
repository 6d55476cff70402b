/*
 * Adds a choice of comparison operator to the one-value dialog it derives from. One table pairs
 * each combo caption with its operator text, and the position in that table is the link
 * throughout: creation fills the combo from it, showing turns the caller's operator into a
 * position, and reading the choice turns the position back into text.
 */
#include "QVIMPFILTR.h"

#include <array>

#include "FormKit.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "raizeedit_vx.h"

namespace {

// The items of v_operazione and the operator each stands for, by position.
constexpr std::array<std::pair<const char*, const char*>, 6> operatori_impfiltr{{
    {"maggiore", ">"},
    {"minore", "<"},
    {"uguale", "="},
    {"diverso", "<>"},
    {"uguale o maggiore", ">="},
    {"uguale o minore", "<="},
}};
// Position of "=" in the table above; it has to move with that row if the table is reordered.
constexpr int operatore_uguale_impfiltr = 2;

// The operator row sits between the value and the buttons.
constexpr int riga_operatore_impfiltr = 52;
constexpr int altezza_riga_impfiltr = 27;

} // namespace

TIMPFILTR::TIMPFILTR(QWidget* owner) : TIMPALF(owner) {}

void TIMPFILTR::CreateComponents()
{
    TIMPALF::CreateComponents();
    lbl_operazione = vcl::componente<vcl::TRzLabel>(this, QStringLiteral("lbl_operazione"),
                                                    {5, riga_operatore_impfiltr + 3, 80, 16});
    lbl_operazione->set_Caption(QStringLiteral("tipo filtro"));
    v_operazione = vcl::componente<trzcombobox_vx>(this, QStringLiteral("v_operazione"),
                                                   {90, riga_operatore_impfiltr, 200, 21});
    v_operazione->set_Style(vcl::csDropDownList);
    QStringList voci;
    for (const auto& [voce, operatore] : operatori_impfiltr)
        voci << QString::fromLatin1(voce);
    v_operazione->set_Items(voci);
    v_operazione->set_ItemIndex(operatore_uguale_impfiltr);
    // The window grows by one row and the button panel and status bar drop by the same 27 pixels,
    // which frees the space at 52 for the combo.
    resize(width(), height() + altezza_riga_impfiltr);
    pannello_pulsanti->move(pannello_pulsanti->x(), pannello_pulsanti->y() + altezza_riga_impfiltr);
    barra_stato->move(barra_stato->x(), barra_stato->y() + altezza_riga_impfiltr);
}

void TIMPFILTR::FormShow()
{
    TIMPALF::FormShow();
    // Recomputed at each show: ">=" ends the loop at 4, a text not in the table stays at 2.
    int scelta = operatore_uguale_impfiltr;
    for (size_t i = 0; i < operatori_impfiltr.size(); ++i)
        if (operazione == QLatin1String(operatori_impfiltr[i].second))
            scelta = int(i);
    v_operazione->set_ItemIndex(scelta);
}

QString TIMPFILTR::operatore_scelto() const
{
    // A combo with nothing selected reports -1, which gives a null string.
    const int scelta = v_operazione->ItemIndex();
    return scelta >= 0 && scelta < int(operatori_impfiltr.size())
        ? QString::fromLatin1(operatori_impfiltr[scelta].second)
        : QString();
}

void inizializza_QVIMPFILTR() { vcl::register_form<TIMPFILTR>(QStringLiteral("TIMPFILTR")); }
