/*
 * Looks up the grids' texts in two layers: those read from a localizer file, then a built-in
 * table. set_localizer_file replaces the whole first layer and then signals the grids, so a lookup
 * made in their slots finds the new texts. Both tables are function-local statics, built on first
 * use.
 */
#include "GridLocalizer.h"

#include <QHash>

#include "TIniFile.h"
#include "paths.h"

namespace vcl {
namespace {

const QHash<QString, QString>& GridLocalizer_built_in()
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("totale_complessivo"), QStringLiteral("Totale complessivo")},
        {QStringLiteral("totale_gruppo"), QStringLiteral("Totale %1")},
        {QStringLiteral("prefiltro_vuoto"), QStringLiteral("nessun prefiltro")},
        {QStringLiteral("prefiltro_modifica"), QStringLiteral("modifica prefiltro")},
        {QStringLiteral("area_filtro"), QStringLiteral("trascina qui i campi filtro")},
        {QStringLiteral("area_dati"), QStringLiteral("trascina qui i campi dati")},
        {QStringLiteral("area_colonne"), QStringLiteral("trascina qui i campi colonna")},
        {QStringLiteral("area_righe"), QStringLiteral("trascina qui i campi riga")},
        {QStringLiteral("filtro_tutti"), QStringLiteral("(tutti)")},
        {QStringLiteral("raggruppa_colonna"), QStringLiteral("raggruppa per questa colonna")},
        {QStringLiteral("togli_raggruppamento"), QStringLiteral("togli dal raggruppamento")},
        {QStringLiteral("annulla_raggruppamento"), QStringLiteral("annulla raggruppamento")},
        {QStringLiteral("barra_raggruppamento"),
         QStringLiteral("trascina qui l'intestazione di una colonna per raggruppare")},
        {QStringLiteral("cancella_record"), QStringLiteral("cancellare il record?")},
    };
    return texts;
}

// The file's texts, read once per file given.
QHash<QString, QString>& GridLocalizer_file_texts()
{
    static QHash<QString, QString> texts;
    return texts;
}

} // namespace

GridLocalizer& GridLocalizer::instance()
{
    static GridLocalizer localizer;
    return localizer;
}

QString GridLocalizer::text(const QString& id) const
{
    const QHash<QString, QString>& own = GridLocalizer_file_texts();
    // File ids are compared in lower case, here and when they are stored, so a file may write them
    // in any case.
    if (const auto it = own.constFind(id.toLower()); it != own.constEnd())
        return it.value();
    // The built-in ids are matched exactly as given. An unknown id comes back as its own text,
    // which makes a missing entry visible on screen.
    return GridLocalizer_built_in().value(id, id);
}

void set_localizer_file(const QString& path)
{
    // Filled apart and moved in at the end, so an exception while reading leaves the old texts in
    // force.
    QHash<QString, QString> texts;
    if (!path.isEmpty() && paths::file_exists(path)) {
        const TIniFile ini(path);
        for (const QString& id : ini.ReadSection(QStringLiteral("testi")))
            texts.insert(id.toLower(), ini.ReadString(QStringLiteral("testi"), id, QString()));
    }
    // Replaces and does not merge: ids named only by the previous file fall back to the built-in
    // texts.
    GridLocalizer_file_texts() = std::move(texts);
    GridLocalizer::instance().file_ = path;
    // Emitted last, after both the texts and the path have changed.
    emit GridLocalizer::instance().texts_changed();
}

QString localizer_file() { return GridLocalizer::instance().file_; }

} // namespace vcl
