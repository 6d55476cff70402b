/*
 * Captures how a grid's columns are arranged, stores that as JSON text and puts it back on a grid.
 * layout_di reads the view into a layout, and applica_layout matches the layout to the view's
 * columns by field and moves, sizes, hides, sorts and groups them. The text functions stand
 * between the two and refuse a text with a wrong or missing entry before a layout is returned.
 * disposizione_conservata uses the same pair in memory, without going through text.
 */
#include "layout_griglia.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "Exception.h"
#include "TDBTableView.h"

namespace {

const QString layout_griglia_formato = QStringLiteral("layout_griglia");
constexpr int layout_griglia_versione = 1;

// Does not return, so the checks below need no else branch.
[[noreturn]] void layout_griglia_errore(const QString& motivo)
{
    throw vcl::Exception(QStringLiteral("impostazione della griglia non leggibile: ") + motivo);
}

int layout_griglia_intero(const QJsonObject& o, const char* nome, int minimo)
{
    const QJsonValue v = o.value(QLatin1String(nome));
    // toInt gives 0 for a fraction or a number beyond int, so comparing it with the double refuses
    // both: 1.5 differs from 0. The minimum is 0 for places and widths, and -1 where "none" is a
    // valid answer.
    if (!v.isDouble() || v.toDouble() != double(v.toInt()) || v.toInt() < minimo)
        layout_griglia_errore(QLatin1String(nome));
    return v.toInt();
}

bool layout_griglia_si_no(const QJsonObject& o, const char* nome)
{
    const QJsonValue v = o.value(QLatin1String(nome));
    // There is no default: a missing flag raises just like one of another type.
    if (!v.isBool())
        layout_griglia_errore(QLatin1String(nome));
    return v.toBool();
}

colonna_layout layout_griglia_colonna(const QJsonValue& valore)
{
    if (!valore.isObject())
        layout_griglia_errore(QStringLiteral("colonna"));
    const QJsonObject o = valore.toObject();
    colonna_layout c;
    // A missing or non-text field name reads as empty, so the one test below covers these cases as
    // well.
    c.campo = o.value(QLatin1String("campo")).toString();
    if (c.campo.isEmpty())
        layout_griglia_errore(QStringLiteral("campo"));
    c.posizione = layout_griglia_intero(o, "posizione", 0);
    c.larghezza = layout_griglia_intero(o, "larghezza", 0);
    c.visibile = layout_griglia_si_no(o, "visibile");
    c.ordinamento = layout_griglia_intero(o, "ordinamento", -1);
    c.ascendente = layout_griglia_si_no(o, "ascendente");
    c.raggruppamento = layout_griglia_intero(o, "raggruppamento", -1);
    return c;
}

} // namespace

// The pointer leads into colonne and stays valid only while that vector is neither changed nor
// destroyed.
const colonna_layout* layout_griglia::colonna(const QString& campo) const
{
    for (const colonna_layout& c : colonne)
        if (c.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString scrivi_layout_griglia(const layout_griglia& layout)
{
    QJsonArray colonne;
    for (const colonna_layout& c : layout.colonne)
        colonne.append(QJsonObject{{QStringLiteral("campo"), c.campo},
                                   {QStringLiteral("posizione"), c.posizione},
                                   {QStringLiteral("larghezza"), c.larghezza},
                                   {QStringLiteral("visibile"), c.visibile},
                                   {QStringLiteral("ordinamento"), c.ordinamento},
                                   {QStringLiteral("ascendente"), c.ascendente},
                                   {QStringLiteral("raggruppamento"), c.raggruppamento}});
    const QJsonObject radice{{QStringLiteral("formato"), layout_griglia_formato},
                             {QStringLiteral("versione"), layout_griglia_versione},
                             {QStringLiteral("colonne"), colonne}};
    return QString::fromUtf8(QJsonDocument(radice).toJson(QJsonDocument::Compact));
}

layout_griglia leggi_layout_griglia(const QString& testo)
{
    QJsonParseError errore;
    const QJsonDocument documento = QJsonDocument::fromJson(testo.toUtf8(), &errore);
    if (errore.error != QJsonParseError::NoError || !documento.isObject())
        layout_griglia_errore(QStringLiteral("testo"));
    const QJsonObject radice = documento.object();
    if (radice.value(QLatin1String("formato")).toString() != layout_griglia_formato)
        layout_griglia_errore(QStringLiteral("formato"));
    // The helper already refuses versions below 1; only the upper bound is left to test here.
    if (layout_griglia_intero(radice, "versione", 1) > layout_griglia_versione)
        layout_griglia_errore(QStringLiteral("versione"));
    const QJsonValue colonne = radice.value(QLatin1String("colonne"));
    if (!colonne.isArray())
        layout_griglia_errore(QStringLiteral("colonne"));
    layout_griglia layout;
    QSet<QString> campi;
    for (const QJsonValue& v : colonne.toArray()) {
        colonna_layout c = layout_griglia_colonna(v);
        // Names are compared in lower case because colonna() ignores case: with both "Riga" and
        // "riga" stored, the second could never be found.
        if (campi.contains(c.campo.toLower()))
            layout_griglia_errore(QStringLiteral("campo ripetuto ") + c.campo);
        campi.insert(c.campo.toLower());
        layout.colonne.push_back(c);
    }
    return layout;
}

// The entries follow the view's column numbers, not the order on screen, which is kept in
// posizione. disposizione_conservata::ripristina relies on entry c belonging to column c.
layout_griglia layout_di(const vcl::TDBTableView& vista)
{
    layout_griglia layout;
    const QHeaderView* intestazioni = vista.table()->horizontalHeader();
    const auto chiavi = vista.sort_keys();
    const auto gruppi = vista.group_columns();
    for (int c = 0; c < vista.column_count(); ++c) {
        colonna_layout l;
        l.campo = vista.column_field(c);
        l.posizione = intestazioni->visualIndex(c);
        l.larghezza = vista.column_width(c);
        l.visibile = !intestazioni->isSectionHidden(c);
        // The sort place is the index in the list of keys, so 0 is the main key. A column without
        // a key keeps the defaults, -1 and ascending.
        for (size_t k = 0; k < chiavi.size(); ++k)
            if (chiavi[k].column == c) {
                l.ordinamento = int(k);
                l.ascendente = chiavi[k].ascending;
            }
        const auto g = std::find(gruppi.begin(), gruppi.end(), c);
        l.raggruppamento = g == gruppi.end() ? -1 : int(g - gruppi.begin());
        layout.colonne.push_back(l);
    }
    return layout;
}

// Works in two passes: it first splits the view's columns into those the layout names and the
// rest, then places them from the left while collecting sort keys and groups.
void applica_layout(vcl::TDBTableView& vista, const layout_griglia& layout)
{
    struct voce {
        int colonna;
        const colonna_layout* l;
    };
    std::vector<voce> nominate, altre;
    for (int c = 0; c < vista.column_count(); ++c) {
        const colonna_layout* l = layout.colonna(vista.column_field(c));
        (l ? nominate : altre).push_back({c, l});
    }
    // Only the order of the places counts, not their values: 2, 5 and 9 fill places 0, 1 and 2.
    // Equal places keep the order of the view's column numbers.
    std::stable_sort(nominate.begin(), nominate.end(),
                     [](const voce& a, const voce& b) { return a.l->posizione < b.l->posizione; });
    // This must come before the first moveSection below, since it reads the order still on screen.
    std::stable_sort(altre.begin(), altre.end(), [&vista](const voce& a, const voce& b) {
        const QHeaderView* h = vista.table()->horizontalHeader();
        return h->visualIndex(a.colonna) < h->visualIndex(b.colonna);
    });
    QHeaderView* intestazioni = vista.table()->horizontalHeader();
    std::vector<std::pair<int, vcl::TDBTableView::sort_key>> chiavi;
    std::vector<std::pair<int, int>> gruppi;
    int posto = 0;
    for (const voce& v : nominate) {
        // moveSection takes places on screen, and each move can shift the columns not placed yet,
        // so the current place is asked for anew. With A B C and the order C, A, moving C from 2
        // to 0 gives C A B, and A is then found at 1. Columns already placed on the left stay put.
        intestazioni->moveSection(intestazioni->visualIndex(v.colonna), posto++);
        // A hidden column has no width of its own to keep.
        if (v.l->visibile)
            vista.set_column_width(v.colonna, v.l->larghezza);
        intestazioni->setSectionHidden(v.colonna, !v.l->visibile);
        if (v.l->ordinamento >= 0)
            chiavi.push_back({v.l->ordinamento, {v.colonna, v.l->ascendente}});
        if (v.l->raggruppamento >= 0)
            gruppi.push_back({v.l->raggruppamento, v.colonna});
    }
    for (const voce& v : altre)
        intestazioni->moveSection(intestazioni->visualIndex(v.colonna), posto++);
    // Gaps in the sort places do no harm, since only their order is used.
    std::stable_sort(chiavi.begin(), chiavi.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Compares whole pairs: equal grouping places fall back on the column number.
    std::stable_sort(gruppi.begin(), gruppi.end());
    std::vector<vcl::TDBTableView::sort_key> ordine;
    for (const auto& k : chiavi)
        ordine.push_back(k.second);
    std::vector<int> raggruppate;
    for (const auto& g : gruppi)
        raggruppate.push_back(g.second);
    // Both lists are handed over even when empty, so a layout without sort or groups says so to
    // the view.
    vista.set_group_columns(raggruppate);
    vista.set_sort_keys(ordine);
}

// The layout holds names and numbers copied from the view, with no pointers into it, so it
// outlives a change of the view's columns.
disposizione_conservata::disposizione_conservata(const vcl::TDBTableView& vista) : layout_(layout_di(vista)) {}

void disposizione_conservata::ripristina(vcl::TDBTableView& vista) const
{
    // With a different number of columns the widths could not be paired by place, so the view is
    // left alone.
    if (int(layout_.colonne.size()) != vista.column_count())
        return;
    bool stesse = true;
    // Field names are compared exactly and column by column, so the same fields in another
    // sequence count as other columns.
    for (int c = 0; c < vista.column_count(); ++c)
        stesse = stesse && layout_.colonne[size_t(c)].campo == vista.column_field(c);
    if (stesse) {
        applica_layout(vista, layout_);
        return;
    }
    // Only widths are carried over here: column 2 gets the width that column 2 had, whatever field
    // it shows now.
    for (int c = 0; c < vista.column_count(); ++c)
        vista.set_column_width(c, layout_.colonne[size_t(c)].larghezza);
}
