/*
 * Builds the shared look of the data module: a popup menu that shows the date and time, and a
 * fixed set of named grid styles. crea_stili has to run first, because it fills the member
 * pointers that the other two functions read. After that, sfondo_stile gives the background of a
 * style picked by member pointer, and stile finds a whole style by its name.
 */
#include <QFont>

#include "DMARC.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TcxStyle.h"

namespace {

// A flag left out is false, so tahoma(true) is bold only and tahoma(false, true, true) is italic
// and underlined.
QFont tahoma(bool grassetto, bool corsivo = false, bool sottolineato = false)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setBold(grassetto);
    f.setItalic(corsivo);
    f.setUnderline(sottolineato);
    return f;
}

} // namespace

void TARC::crea_stili()
{
    pop_data_ora = new vcl::TPopupMenu(this);
    pop_data_ora->setObjectName(QStringLiteral("pop_data_ora"));
    auto* oggi = new vcl::TMenuItem(pop_data_ora);
    auto* ore = new vcl::TMenuItem(pop_data_ora);
    for (auto* voce : {oggi, ore})
        pop_data_ora->Items()->Add(voce);
    const auto aggiorna = [this, oggi, ore] {
        const QDateTime adesso = data_ora_corrente();
        oggi->set_Caption(QStringLiteral("Oggi è : ") + adesso.date().toString(QStringLiteral("dd/MM/yyyy")));
        ore->set_Caption(QStringLiteral("ore : ") + adesso.time().toString(QStringLiteral("HH:mm")));
    };
    oggi->set_Caption(QStringLiteral("Oggi è :"));
    ore->set_Caption(QStringLiteral("ore :"));
    // The captions are rebuilt in the popup handler, so they show the time at which the menu opens
    // and not the time at which it was created.
    pop_data_ora->OnPopup = [aggiorna](QObject*) { aggiorna(); };

    const auto nuovo = [this](const char* nome, const QColor& sfondo, const QColor& testo = Qt::black,
                              const QFont& font = QFont()) {
        return new vcl::TcxStyle(this, QLatin1String(nome), sfondo, testo, font);
    };
    const QColor finestra(Qt::white);
    st_Window = nuovo("st_Window", finestra);
    st_Lime = nuovo("st_Lime", QColor(0, 255, 0));
    st_Aqua = nuovo("st_Aqua", QColor(0, 255, 255));
    st_Yellow = nuovo("st_Yellow", QColor(255, 255, 0));
    st_Fuchsia = nuovo("st_Fuchsia", QColor(255, 0, 255));
    st_Verde = nuovo("st_Verde", QColor(0, 128, 0), Qt::white);
    st_Btnface = nuovo("st_Btnface", QColor(240, 240, 240));
    st_Link = nuovo("st_Link", finestra, QColor(0, 0, 255), tahoma(false, true, true));
    st_bold = nuovo("st_bold", finestra, Qt::black, tahoma(true));
    stile_01 = nuovo("stile_01", QColor(255, 255, 225), Qt::black, tahoma(true));
    stile_02 = nuovo("stile_02", QColor(230, 240, 255));
    stile_03 = nuovo("stile_03", QColor(230, 255, 230));
    stile_04 = nuovo("stile_04", QColor(255, 235, 235));
}

// Gives an invalid QColor when ARC is null or the style has not been created, so callers can test
// isValid() before painting.
QColor sfondo_stile(vcl::TcxStyle* TARC::*stile)
{
    const vcl::TcxStyle* s = ARC ? ARC->*stile : nullptr;
    return s ? s->Color() : QColor();
}

vcl::TcxStyle* TARC::stile(const QString& nome) const
{
    // A style added to crea_stili must also be added to this list or it cannot be found by name.
    // Null entries are skipped, the match is case-sensitive, and an unknown name gives nullptr.
    for (vcl::TcxStyle* s : {st_Window, st_Lime, st_Aqua, st_Yellow, st_Fuchsia, st_Verde, st_Btnface, st_Link, st_bold,
                             stile_01, stile_02, stile_03, stile_04})
        if (s && s->objectName() == nome)
            return s;
    return nullptr;
}
