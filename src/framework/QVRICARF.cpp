/*
 * Lets the user pick one supplier-article row out of the caller's matches. The base class fills
 * the list from colonne and voci_riga and passes the texts of the chosen row to scelta, which
 * keeps three of them in public fields for the caller to read afterwards.
 */
#include "QVRICARF.h"

#include "FormKit.h"
#include "TDataSet.h"
#include "TField.h"

TRICARF::TRICARF(QWidget* owner) : tscelta_da_elenco(owner) {}

void TRICARF::CreateComponents()
{
    tscelta_da_elenco::CreateComponents();
    set_Caption(QStringLiteral("Assegnazione codice articolo fornitore "));
}

void TRICARF::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape && !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        key = 0;
        Close();
    }
}

QList<std::pair<QString, int>> TRICARF::colonne() const
{
    return {{QStringLiteral("fornitore"), 80},
            {QStringLiteral("descrizione"), 200},
            {QStringLiteral("articolo fornitore"), 130},
            {QStringLiteral("articolo interno"), 130},
            {QStringLiteral("descrizione"), 248}};
}

QStringList TRICARF::voci_riga()
{
    QStringList voci;
    for (const char* colonna :
         {"frn_codice", "frn_descrizione1", "codice_articolo_fornitore", "art_codice", "art_descrizione1"})
        voci << query->FieldByName(QLatin1String(colonna))->AsString();
    return voci;
}

void TRICARF::scelta(const QString& didascalia, const QStringList& sottovoci)
{
    // The caption holds the supplier code, so the sub-texts count from 0 at the supplier's
    // description: 1 is the supplier's article code and 2 the internal one. A new order in
    // voci_riga needs new indexes here.
    frn_codice = didascalia;
    codice_articolo_fornitore = sottovoci.value(1);
    art_codice = sottovoci.value(2);
}

void inizializza_QVRICARF() { vcl::register_form<TRICARF>(QStringLiteral("TRICARF")); }
