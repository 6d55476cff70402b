/*
 * Helpers shared by the windows that list prices. A window asks `importi_nascosti` for its side
 * and, when the amounts are hidden, hands itself to `rifiuta_utente_prezzi`. Otherwise it builds
 * its grid from a table of columns and then sets display masks by field name, which works only
 * once the columns have been added.
 */
#include "finestre_prezzi.h"

#include <QTimer>

#include "AlignControls.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TForm.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "trzdbgrid_vx.h"

bool importi_nascosti(const QString& lato)
{
    // Side "vendite" reads the setting "importi_vendite"; any value other than "nascondi" leaves
    // the amounts visible.
    return impostazione_utente(QStringLiteral("importi_") + lato) == QLatin1String("nascondi");
}

void rifiuta_utente_prezzi(vcl::TForm* finestra)
{
    mostra_messaggio(0, QStringLiteral("l'utente non può operare con questo programma"));
    // A close inside the show would leave the modal loop running.
    QTimer::singleShot(0, finestra, [finestra] { finestra->Close(); });
}

bool invio_senza_modificatori(int key, Qt::KeyboardModifiers shift)
{
    // The keypad flag is left out of the mask on purpose, since Qt sets it for the keypad's Enter,
    // which must pass too.
    return vcl::tasto_invio(key) &&
        (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier;
}

trzdbgrid_vx* griglia_prezzi(vcl::TForm* finestra, TDataSource* sorgente, const QString& suggerimento,
                             std::span<const colonna_finestra_prezzi> colonne)
{
    auto* griglia = vcl::componente<trzdbgrid_vx>(finestra, "v_griglia");
    vcl::set_align(griglia, vcl::alClient);
    griglia->set_ReadOnly(true);
    griglia->setToolTip(suggerimento);
    griglia->set_DataSource(sorgente);
    for (const colonna_finestra_prezzi& c : colonne)
        griglia->Columns()->Add(QLatin1String(c.campo), QString::fromUtf8(c.titolo), c.larghezza);
    return griglia;
}

vcl::TColumn* colonna_prezzi(const trzdbgrid_vx* griglia, const QString& campo)
{
    vcl::TDBGridColumns* colonne = griglia->Columns();
    for (int i = 0; i < colonne->Count(); ++i)
        if (colonne->Items(i)->FieldName() == campo)
            return colonne->Items(i);
    return nullptr;
}

void maschera_colonne_prezzi(const trzdbgrid_vx* griglia, std::initializer_list<const char*> campi,
                             const QString& maschera)
{
    // A field without a column is skipped, so one list of fields can serve grids that show only
    // some of them.
    for (const char* campo : campi)
        if (vcl::TColumn* c = colonna_prezzi(griglia, QLatin1String(campo)))
            c->set_DisplayFormat(maschera);
}
