// The read-only and editable look of input controls. Controls are told apart
// by class name (a class counts with its descendants), and their look is
// set through the published properties by name, so a control of a later
// folder needs nothing here as long as it descends from a class of a group.
#include "DMARC.h"

#include <QTabWidget>
#include <QWidget>

#include "TControlLook.h"
#include "TypInfo.h"

namespace {

// The own edits that only change colour, read-only state and tab stop.
const QStringList kModificabiliTesto{QStringLiteral("trzedit_vx"), QStringLiteral("trzdbedit_vx")};
const QStringList kModificabiliAltri{
    QStringLiteral("trznumericedit_vx"),    QStringLiteral("trzdbnumericedit_vx"), QStringLiteral("trzdatetimeedit_vx"),
    QStringLiteral("trzdbdatetimeedit_vx"), QStringLiteral("TRzComboBox"),         QStringLiteral("TRzDBComboBox"),
    QStringLiteral("trzdbgrid_vx"),         QStringLiteral("trzmemo_vx"),          QStringLiteral("trzdbmemo_vx")};
// Controls that are switched on and off as a whole.
const QStringList kPulsanti{
    QStringLiteral("TRzRapidFireButton"), QStringLiteral("TRzCheckBox"), QStringLiteral("TRzDBCheckBox"),
    QStringLiteral("TRzBitBtn"),          QStringLiteral("TToolButton"), QStringLiteral("TRzToolButton"),
    QStringLiteral("TRzGroupBox"),        QStringLiteral("TGroupBox"),   QStringLiteral("TRzPageControl"),
    QStringLiteral("TRzPanel"),           QStringLiteral("TImage")};

// The groups of a panel: edits whose read-only state decides their colour,
// edits coloured whatever their state, switched controls, inner containers.
const QStringList kPannelloEditSeModificabili{QStringLiteral("trzdbedit_vx"), QStringLiteral("trzedit_vx"),
                                              QStringLiteral("trzdbnumericedit_vx")};
const QStringList kPannelloEditSempre{QStringLiteral("trznumericedit_vx"),  QStringLiteral("trzdbdatetimeedit_vx"),
                                      QStringLiteral("trzdatetimeedit_vx"), QStringLiteral("trzdbmemo_vx"),
                                      QStringLiteral("trzmemo_vx"),         QStringLiteral("trzdbgrid_vx"),
                                      QStringLiteral("trzdbcombobox_vx"),   QStringLiteral("trzcombobox_vx")};
const QStringList kPannelloPulsanti{QStringLiteral("TRzDBCheckBox"),      QStringLiteral("TRzCheckBox"),
                                    QStringLiteral("TRzButton"),          QStringLiteral("TRzBitBtn"),
                                    QStringLiteral("TRzRapidFireButton"), QStringLiteral("TUpDown")};
const QStringList kPannelloContenitori{QStringLiteral("TGroupBox"), QStringLiteral("TRzGroupBox"),
                                       QStringLiteral("TRzPageControl"), QStringLiteral("TRzTabSheet"),
                                       QStringLiteral("TRzPanel")};

bool di_classe(const QObject* controllo, const QStringList& classi)
{
    for (const QString& classe : classi) {
        if (vcl::InheritsFrom(controllo, classe))
            return true;
    }
    return false;
}

bool di_modifica(const QObject* controllo)
{
    return di_classe(controllo, kModificabiliTesto) || di_classe(controllo, kModificabiliAltri);
}

// The control's own switch, as the class library's Enabled reads: a control
// inside a disabled container still counts as enabled.
bool abilitato(const QWidget* controllo) { return !controllo->testAttribute(Qt::WA_ForceDisabled); }

bool sola_lettura(const QObject* controllo)
{
    return vcl::IsPublishedProp(controllo, QStringLiteral("readonly")) &&
        vcl::GetPropValue(controllo, QStringLiteral("readonly")).toBool();
}

void imposta_modifica(QWidget* controllo, bool modificabile)
{
    vcl::SetPropValue(controllo, QStringLiteral("color"), modificabile ? vcl::clWindow() : vcl::clBtnFace());
    vcl::SetPropValue(controllo, QStringLiteral("readonly"), !modificabile);
    vcl::SetPropValue(controllo, QStringLiteral("tabstop"), modificabile);
}

void imposta_colore(QWidget* controllo, const QColor& colore)
{
    vcl::SetPropValue(controllo, QStringLiteral("color"), colore);
}

// The controls a container holds directly: the pages of a page control,
// the child widgets of any other.
QList<QWidget*> controlli_diretti(QWidget* contenitore)
{
    QList<QWidget*> controlli;
    if (auto* pagine = qobject_cast<QTabWidget*>(contenitore)) {
        for (int i = 0; i < pagine->count(); ++i)
            controlli.append(pagine->widget(i));
        return controlli;
    }
    return contenitore->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

} // namespace

void TARC::disabilita_campo(QWidget* controllo, bool) const
{
    if (di_modifica(controllo))
        imposta_modifica(controllo, false);
    else if (di_classe(controllo, kPulsanti))
        vcl::SetPropValue(controllo, QStringLiteral("enabled"), false);
}

bool TARC::abilita_campo(QWidget* controllo, bool solo_verifica) const
{
    if (di_modifica(controllo)) {
        if (solo_verifica)
            return !sola_lettura(controllo) && abilitato(controllo);
        imposta_modifica(controllo, true);
    } else if (di_classe(controllo, kPulsanti)) {
        if (solo_verifica)
            return !sola_lettura(controllo);
        vcl::SetPropValue(controllo, QStringLiteral("enabled"), true);
    }
    return true;
}

void TARC::abilita_pannello(QWidget* contenitore, bool abilita) const
{
    if (!abilitato(contenitore))
        return;
    const QColor colore = abilita ? vcl::clWindow() : vcl::clBtnFace();
    // Enabling leaves a disabled edit grey: it still cannot be typed into.
    const auto colora = [&](QWidget* controllo) {
        imposta_colore(controllo, abilita && !abilitato(controllo) ? vcl::clBtnFace() : colore);
    };
    for (QWidget* controllo : controlli_diretti(contenitore)) {
        if (vcl::InheritsFrom(controllo, QStringLiteral("trzdbeditdescrizione_vx")))
            continue;
        if (di_classe(controllo, kPannelloEditSeModificabili)) {
            if (!sola_lettura(controllo))
                colora(controllo);
        } else if (di_classe(controllo, kPannelloEditSempre)) {
            colora(controllo);
        } else if (di_classe(controllo, kPannelloPulsanti)) {
            vcl::SetPropValue(controllo, QStringLiteral("enabled"), abilita);
        } else if (di_classe(controllo, kPannelloContenitori)) {
            abilita_pannello(controllo, abilita);
        }
    }
}
