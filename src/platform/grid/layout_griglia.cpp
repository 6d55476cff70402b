/*
 * Captures the arrangement of a table view (column order, widths, visibility, sorting, grouping,
 * summaries, filter), stores it as JSON text or an INI file, and puts it back on a view. Both
 * formats pass through the same JSON object: the INI code flattens it into sections and rebuilds
 * it, so one set of checks decides what is a valid layout. Reading throws on the first bad member
 * and hands back no partial layout. Columns are matched to a view by field name without regard to
 * case, while snapshots also rely on their entries standing in the view's column order.
 */
#include "layout_griglia.h"

#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTableView>
#include <algorithm>

#include "Exception.h"
#include "TDBTableView.h"
#include "TIniFile.h"
#include "paths.h"

namespace {

const QString layout_griglia_formato = QStringLiteral("layout_griglia");
constexpr int layout_griglia_versione = 1;

// Being noreturn, it lets the readers below use a value right after their check. The reason is
// usually the name of the offending member, which ends up in the message.
[[noreturn]] void layout_griglia_errore(const QString& motivo)
{
    throw vcl::Exception(QStringLiteral("impostazione della griglia non leggibile: ") + motivo);
}

// JSON numbers are doubles, so whole numbers are proved by comparing with toInt(): 2.5 gives 0
// there and is refused. A missing member is not a double and fails as well.
int layout_griglia_intero(const QJsonObject& o, const char* nome, int minimo)
{
    const QJsonValue v = o.value(QLatin1String(nome));
    if (!v.isDouble() || v.toDouble() != double(v.toInt()) || v.toInt() < minimo)
        layout_griglia_errore(QLatin1String(nome));
    return v.toInt();
}

bool layout_griglia_si_no(const QJsonObject& o, const char* nome)
{
    const QJsonValue v = o.value(QLatin1String(nome));
    if (!v.isBool())
        layout_griglia_errore(QLatin1String(nome));
    return v.toBool();
}

QString layout_griglia_testo(const QJsonObject& o, const char* nome)
{
    const QJsonValue v = o.value(QLatin1String(nome));
    if (!v.isString())
        layout_griglia_errore(QLatin1String(nome));
    return v.toString();
}

// The place in this list is the number of the summary kind: writing indexes it and reading casts
// indexOf back, so "somma" stands for 1. The order must stay in step with the enum.
const QStringList layout_griglia_tipi{QStringLiteral("nessuno"), QStringLiteral("somma"), QStringLiteral("conteggio")};

QJsonObject layout_griglia_riepilogo_json(const riepilogo_layout& r)
{
    return {{QStringLiteral("tipo"), layout_griglia_tipi[int(r.tipo)]}, {QStringLiteral("formato"), r.formato}};
}

// An absent member is legal and gives nullopt, meaning the layout says nothing about this summary.
// Once present it must be an object with a known "tipo" and a text "formato", or the whole reading
// fails.
std::optional<riepilogo_layout> layout_griglia_riepilogo(const QJsonObject& colonna, const char* nome)
{
    const QJsonValue v = colonna.value(QLatin1String(nome));
    if (v.isUndefined())
        return std::nullopt;
    if (!v.isObject())
        layout_griglia_errore(QLatin1String(nome));
    const int tipo = layout_griglia_tipi.indexOf(layout_griglia_testo(v.toObject(), "tipo"));
    if (tipo < 0)
        layout_griglia_errore(QStringLiteral("tipo"));
    return riepilogo_layout{tipo_riepilogo(tipo), layout_griglia_testo(v.toObject(), "formato")};
}

const QString layout_griglia_almeno_una = QStringLiteral("almeno una");
const QString layout_griglia_tutte = QStringLiteral("tutte");

QJsonObject layout_griglia_filtro_json(const filtro_layout& f)
{
    QJsonArray condizioni;
    for (const auto& [campo, modello] : f.condizioni)
        condizioni.append(QJsonObject{{QStringLiteral("campo"), campo}, {QStringLiteral("modello"), modello}});
    return {{QStringLiteral("operatore"), f.almeno_una ? layout_griglia_almeno_una : layout_griglia_tutte},
            {QStringLiteral("condizioni"), condizioni}};
}

// Nullopt and a filter with no conditions are different results: the first leaves a view's filter
// alone when applied, the second clears it.
std::optional<filtro_layout> layout_griglia_filtro(const QJsonObject& radice)
{
    const QJsonValue v = radice.value(QLatin1String("filtro"));
    if (v.isUndefined())
        return std::nullopt;
    if (!v.isObject() || !v.toObject().value(QLatin1String("condizioni")).isArray())
        layout_griglia_errore(QStringLiteral("filtro"));
    filtro_layout f;
    const QString operatore = layout_griglia_testo(v.toObject(), "operatore");
    // An unknown word is refused here, so the comparison below can take everything that is not
    // "almeno una" as "tutte".
    if (operatore != layout_griglia_tutte && operatore != layout_griglia_almeno_una)
        layout_griglia_errore(QStringLiteral("operatore"));
    f.almeno_una = operatore == layout_griglia_almeno_una;
    for (const QJsonValue& c : v.toObject().value(QLatin1String("condizioni")).toArray()) {
        if (!c.isObject())
            layout_griglia_errore(QStringLiteral("condizione"));
        const QString campo = layout_griglia_testo(c.toObject(), "campo");
        const QString modello = layout_griglia_testo(c.toObject(), "modello");
        if (campo.isEmpty() || modello.isEmpty())
            layout_griglia_errore(QStringLiteral("condizione"));
        f.condizioni.push_back({campo, modello});
    }
    return f;
}

// For "ordinamento" and "raggruppamento" the lowest value is -1, which stands for a column that is
// not sorted or grouped; from 0 up they are ranks among the sort keys or the groups.
colonna_layout layout_griglia_colonna(const QJsonValue& valore)
{
    if (!valore.isObject())
        layout_griglia_errore(QStringLiteral("colonna"));
    const QJsonObject o = valore.toObject();
    colonna_layout c;
    // toString() gives an empty text for a missing or non-text member, so the one check below
    // covers those cases and an empty name.
    c.campo = o.value(QLatin1String("campo")).toString();
    if (c.campo.isEmpty())
        layout_griglia_errore(QStringLiteral("campo"));
    c.posizione = layout_griglia_intero(o, "posizione", 0);
    c.larghezza = layout_griglia_intero(o, "larghezza", 0);
    c.visibile = layout_griglia_si_no(o, "visibile");
    c.ordinamento = layout_griglia_intero(o, "ordinamento", -1);
    c.ascendente = layout_griglia_si_no(o, "ascendente");
    c.raggruppamento = layout_griglia_intero(o, "raggruppamento", -1);
    c.piede = layout_griglia_riepilogo(o, "piede");
    c.gruppo = layout_griglia_riepilogo(o, "gruppo");
    return c;
}

QJsonObject layout_griglia_json(const layout_griglia& layout)
{
    QJsonArray colonne;
    for (const colonna_layout& c : layout.colonne) {
        QJsonObject o{{QStringLiteral("campo"), c.campo},
                      {QStringLiteral("posizione"), c.posizione},
                      {QStringLiteral("larghezza"), c.larghezza},
                      {QStringLiteral("visibile"), c.visibile},
                      {QStringLiteral("ordinamento"), c.ordinamento},
                      {QStringLiteral("ascendente"), c.ascendente},
                      {QStringLiteral("raggruppamento"), c.raggruppamento}};
        // Summaries are written just when the column has them, which keeps "not carried" apart
        // from "carried but of kind nessuno" when the layout is read back.
        if (c.piede)
            o.insert(QStringLiteral("piede"), layout_griglia_riepilogo_json(*c.piede));
        if (c.gruppo)
            o.insert(QStringLiteral("gruppo"), layout_griglia_riepilogo_json(*c.gruppo));
        colonne.append(o);
    }
    QJsonObject radice{{QStringLiteral("formato"), layout_griglia_formato},
                       {QStringLiteral("versione"), layout_griglia_versione},
                       {QStringLiteral("colonne"), colonne}};
    if (layout.filtro)
        radice.insert(QStringLiteral("filtro"), layout_griglia_filtro_json(*layout.filtro));
    return radice;
}

// Both the JSON text and the INI file end here. The root is checked before any column is read, and
// the version must lie between 1 and the one this code writes.
layout_griglia layout_griglia_da_json(const QJsonObject& radice)
{
    if (radice.value(QLatin1String("formato")).toString() != layout_griglia_formato)
        layout_griglia_errore(QStringLiteral("formato"));
    if (layout_griglia_intero(radice, "versione", 1) > layout_griglia_versione)
        layout_griglia_errore(QStringLiteral("versione"));
    const QJsonValue colonne = radice.value(QLatin1String("colonne"));
    if (!colonne.isArray())
        layout_griglia_errore(QStringLiteral("colonne"));
    layout_griglia layout;
    QSet<QString> campi;
    for (const QJsonValue& v : colonne.toArray()) {
        colonna_layout c = layout_griglia_colonna(v);
        // Fields are compared in lower case because colonna() looks them up without regard to case
        // and stops at the first match; with "Data" and "DATA" both present, the second could not
        // be reached.
        if (campi.contains(c.campo.toLower()))
            layout_griglia_errore(QStringLiteral("campo ripetuto ") + c.campo);
        campi.insert(c.campo.toLower());
        layout.colonne.push_back(c);
    }
    layout.filtro = layout_griglia_filtro(radice);
    return layout;
}

} // namespace

// The pointer goes into the layout's own list, so it holds while the layout lives and its columns
// are not changed. Null means the layout does not name the field.
const colonna_layout* layout_griglia::colonna(const QString& campo) const
{
    for (const colonna_layout& c : colonne)
        if (c.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString scrivi_layout_griglia(const layout_griglia& layout)
{
    return QString::fromUtf8(QJsonDocument(layout_griglia_json(layout)).toJson(QJsonDocument::Compact));
}

layout_griglia leggi_layout_griglia(const QString& testo)
{
    QJsonParseError errore;
    const QJsonDocument documento = QJsonDocument::fromJson(testo.toUtf8(), &errore);
    if (errore.error != QJsonParseError::NoError || !documento.isObject())
        layout_griglia_errore(QStringLiteral("testo"));
    return layout_griglia_da_json(documento.object());
}

// ---- INI files: [griglia] for the view, [colonna_N] per column, [filtro] and
// [condizione_N] for the filter; the same members as the text, so one
// reading checks both.

namespace {

const QString ini_griglia = QStringLiteral("griglia");
const QString ini_filtro = QStringLiteral("filtro");

// Texts in quotes, so blanks at their ends survive the INI's trimming.
QString ini_testo(const QJsonValue& v)
{
    // Booleans become words and numbers go unquoted; ini_valore turns both back by the name of the
    // key, since an INI value carries no type.
    if (v.isBool())
        return v.toBool() ? QStringLiteral("si") : QStringLiteral("no");
    if (v.isDouble())
        return QString::number(v.toInt());
    return QLatin1Char('"') + v.toString() + QLatin1Char('"');
}

// One level of nesting is folded into the key: the object "piede" with "tipo" and "formato"
// becomes piede_tipo and piede_formato. Arrays are skipped, because ini_scrivi_elenco gives each
// element a section of its own.
void ini_scrivi_sezione(vcl::TIniFile& ini, const QString& sezione, const QJsonObject& o)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.value().isObject()) {
            const QJsonObject dentro = it.value().toObject();
            for (auto d = dentro.begin(); d != dentro.end(); ++d)
                ini.WriteString(sezione, it.key() + QLatin1Char('_') + d.key(), ini_testo(d.value()));
        } else if (!it.value().isArray())
            ini.WriteString(sezione, it.key(), ini_testo(it.value()));
    }
}

// The count goes into the parent section under the list's own name, then the elements follow in
// sections numbered from 1. Two columns give colonne=2 in [griglia], then [colonna_1] and
// [colonna_2].
void ini_scrivi_elenco(vcl::TIniFile& ini, const QString& chiave, const QString& prefisso, const QJsonArray& a)
{
    const QString sezione = chiave == QLatin1String("colonne") ? ini_griglia : ini_filtro;
    ini.WriteString(sezione, chiave, QString::number(a.size()));
    for (qsizetype i = 0; i < a.size(); ++i)
        ini_scrivi_sezione(ini, prefisso + QString::number(i + 1), a[i].toObject());
}

// Types are restored by key name, so a "formato" that reads 12 stays text. A value that does not
// convert is returned as text on purpose: the JSON checks then refuse it and name the key.
QJsonValue ini_valore(const QString& chiave, const QString& testo)
{
    static const QStringList interi{QStringLiteral("versione"), QStringLiteral("posizione"),
                                    QStringLiteral("larghezza"), QStringLiteral("ordinamento"),
                                    QStringLiteral("raggruppamento")};
    static const QStringList logici{QStringLiteral("visibile"), QStringLiteral("ascendente")};
    bool ok = false;
    if (interi.contains(chiave)) {
        const int n = testo.toInt(&ok);
        return ok ? QJsonValue(n) : QJsonValue(testo);
    }
    if (logici.contains(chiave) && (testo == QLatin1String("si") || testo == QLatin1String("no")))
        return testo == QLatin1String("si");
    return testo;
}

QJsonObject ini_leggi_sezione(const vcl::TIniFile& ini, const QString& sezione)
{
    QJsonObject o;
    for (const QString& nome : ini.ReadSection(sezione)) {
        const QString chiave = nome.toLower();
        // The type is chosen by the last part of the key, so piede_tipo is treated as "tipo". Keys
        // are lowered first, which makes their case in the file irrelevant.
        const QJsonValue v = ini_valore(chiave.section(u'_', -1), ini.ReadString(sezione, nome, QString()));
        const QString prima = chiave.section(u'_', 0, 0);
        if (chiave.contains(u'_') && (prima == QLatin1String("piede") || prima == QLatin1String("gruppo"))) {
            // value() returns a copy, empty the first time, so the inner object has to be inserted
            // again after each addition. In this way piede_tipo and piede_formato, read one after
            // the other, meet in one "piede".
            QJsonObject dentro = o.value(prima).toObject();
            dentro.insert(chiave.section(u'_', 1), v);
            o.insert(prima, dentro);
        } else
            o.insert(chiave, v);
    }
    return o;
}

QJsonArray ini_leggi_elenco(const vcl::TIniFile& ini, const QString& sezione, const QString& chiave,
                            const QString& prefisso)
{
    bool ok = false;
    // A missing count reads as empty text, fails the conversion and is an error; 0 is accepted and
    // gives an empty list.
    const int n = ini.ReadString(sezione, chiave, QString()).toInt(&ok);
    if (!ok || n < 0)
        layout_griglia_errore(chiave);
    QJsonArray a;
    for (int i = 1; i <= n; ++i)
        a.append(ini_leggi_sezione(ini, prefisso + QString::number(i)));
    return a;
}

} // namespace

// The layout is written in full to a file beside the target, with ".nuovo" added to its name, and
// takes the target's place at the end, so a failure during the writing leaves the old file as it
// was.
void scrivi_layout_ini(const layout_griglia& layout, const QString& file)
{
    const QString nuovo = file + QStringLiteral(".nuovo");
    // Values are written key by key, so a leftover file could otherwise lend its old sections,
    // such as a higher numbered column, to the new one.
    QFile::remove(paths::native(nuovo));
    {
        // The inner block ends this object's life before the file is renamed.
        vcl::TIniFile ini(nuovo);
        QJsonObject radice = layout_griglia_json(layout);
        // The filter is taken out of the root first; left in, its operator would be folded into
        // [griglia] as filtro_operatore.
        const QJsonObject filtro = radice.take(ini_filtro).toObject();
        ini_scrivi_sezione(ini, ini_griglia, radice);
        ini_scrivi_elenco(ini, QStringLiteral("colonne"), QStringLiteral("colonna_"),
                          radice.value(QLatin1String("colonne")).toArray());
        // [filtro] is written just for a layout with a filter, even one without conditions,
        // because the reader takes the section's existence as the sign that there is one.
        if (layout.filtro) {
            ini_scrivi_sezione(ini, ini_filtro, filtro);
            ini_scrivi_elenco(ini, QStringLiteral("condizioni"), QStringLiteral("condizione_"),
                              filtro.value(QLatin1String("condizioni")).toArray());
        }
    }
    // QFile::rename does not replace an existing file, so the target has to go first.
    QFile::remove(paths::native(file));
    if (!QFile::rename(paths::native(nuovo), paths::native(file)))
        throw vcl::Exception(QStringLiteral("Impossibile scrivere ") + file);
}

layout_griglia leggi_layout_ini(const QString& file)
{
    if (!paths::file_exists(file))
        layout_griglia_errore(QStringLiteral("file ") + file);
    const vcl::TIniFile ini(file);
    QJsonObject radice = ini_leggi_sezione(ini, ini_griglia);
    // The section reading has left the count as text under "colonne"; this insert replaces it with
    // the array that the checks expect. The same happens with "condizioni" below.
    radice.insert(QStringLiteral("colonne"),
                  ini_leggi_elenco(ini, ini_griglia, QStringLiteral("colonne"), QStringLiteral("colonna_")));
    if (ini.SectionExists(ini_filtro)) {
        QJsonObject filtro = ini_leggi_sezione(ini, ini_filtro);
        filtro.insert(QStringLiteral("condizioni"),
                      ini_leggi_elenco(ini, ini_filtro, QStringLiteral("condizioni"), QStringLiteral("condizione_")));
        radice.insert(ini_filtro, filtro);
    }
    return layout_griglia_da_json(radice);
}

// Entries are made in the view's column order, so entry c describes column c, and other functions
// here index by that. Summaries and filter are left out; applying the result therefore does not
// touch those of the view.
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
        // The rank is the place in the sort list: with keys on columns 3 and 1, column 3 gets 0
        // and column 1 gets 1. A column without a key keeps the defaults of its entry. Group ranks
        // below work alike, with -1 for none.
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

namespace {

using vcl::TDBTableView;

// The two conversions cast through int, so the layout's kinds and the view's must keep the same
// numbers.
riepilogo_layout layout_griglia_voce(const TDBTableView::summary_item& voce)
{
    return {tipo_riepilogo(int(voce.kind)), voce.format};
}

TDBTableView::summary_item layout_griglia_voce(const riepilogo_layout& r)
{
    return {TDBTableView::summary_kind(int(r.tipo)), r.formato};
}

// Gives the first column showing the field, or -1 when the view has none.
int layout_griglia_colonna_di(const TDBTableView& vista, const QString& campo)
{
    for (int c = 0; c < vista.column_count(); ++c)
        if (vista.column_field(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The filter as one change; conditions on fields the view lacks are passed over.
void layout_griglia_applica_filtro(TDBTableView& vista, const filtro_layout& filtro)
{
    vista.begin_filter_update();
    // Old conditions go first, so those not in the layout do not linger, and a filter without
    // conditions leaves none.
    vista.clear_filter();
    vista.set_filter_operator(filtro.almeno_una ? TDBTableView::filter_join::any : TDBTableView::filter_join::all);
    for (const auto& [campo, modello] : filtro.condizioni)
        if (const int c = layout_griglia_colonna_di(vista, campo); c >= 0)
            vista.set_filter_condition(c, modello);
    vista.end_filter_update();
}

// The items the layout carries replace the view's; a view whose layout
// carries none keeps its own.
void layout_griglia_applica_riepiloghi(TDBTableView& vista, const layout_griglia& layout)
{
    // Takes a pointer to a member, so the same test answers for footers and for groups: does at
    // least one column carry such an item?
    const auto porta = [&layout](auto membro) {
        return std::any_of(layout.colonne.begin(), layout.colonne.end(),
                           [membro](const colonna_layout& c) { return (c.*membro).has_value(); });
    };
    const bool piede = porta(&colonna_layout::piede), gruppo = porta(&colonna_layout::gruppo);
    if (!piede && !gruppo)
        return;
    vista.clear_summaries();
    for (int c = 0; c < vista.column_count(); ++c) {
        const colonna_layout* l = layout.colonna(vista.column_field(c));
        // When one column carries a footer, all columns are set: those without one, or not named
        // in the layout, get a default item. Groups follow the same rule.
        if (piede)
            vista.set_footer_summary(c, l && l->piede ? layout_griglia_voce(*l->piede) : TDBTableView::summary_item{});
        if (gruppo)
            vista.set_group_summary(c, l && l->gruppo ? layout_griglia_voce(*l->gruppo) : TDBTableView::summary_item{});
    }
}

} // namespace

// Adds to the plain layout what the user can choose besides the columns. Summaries are included
// just when the view reports them as chosen, so a layout without them lets the target keep its
// own.
layout_griglia layout_completo_di(const vcl::TDBTableView& vista)
{
    layout_griglia layout = layout_di(vista);
    const bool piede = vista.footer_summaries_chosen(), gruppo = vista.group_summaries_chosen();
    for (int c = 0; c < vista.column_count(); ++c) {
        if (piede)
            layout.colonne[size_t(c)].piede = layout_griglia_voce(vista.footer_summary(c));
        if (gruppo)
            layout.colonne[size_t(c)].gruppo = layout_griglia_voce(vista.group_summary(c));
    }
    filtro_layout filtro;
    filtro.almeno_una = vista.filter_operator() == TDBTableView::filter_join::any;
    for (const TDBTableView::filter_condition& f : vista.filter_conditions())
        filtro.condizioni.push_back({vista.column_field(f.column), f.pattern});
    // Set even with no conditions, so that applying this layout also removes a filter the target
    // may have.
    layout.filtro = filtro;
    return layout;
}

// Columns named in the layout come first, by their saved position; the others follow in the order
// they have now, keeping width and visibility. Named fields the view lacks are ignored. Saved
// positions need not be contiguous, as they serve just for sorting.
void applica_layout(vcl::TDBTableView& vista, const layout_griglia& layout)
{
    vista.begin_update();
    struct voce {
        int colonna;
        // Points into the caller's layout; null for the columns it does not name.
        const colonna_layout* l;
    };
    std::vector<voce> nominate, altre;
    for (int c = 0; c < vista.column_count(); ++c) {
        const colonna_layout* l = layout.colonna(vista.column_field(c));
        (l ? nominate : altre).push_back({c, l});
    }
    std::stable_sort(nominate.begin(), nominate.end(),
                     [](const voce& a, const voce& b) { return a.l->posizione < b.l->posizione; });
    // The visual order is read before the first moveSection, since each move shifts the indexes of
    // other columns.
    std::stable_sort(altre.begin(), altre.end(), [&vista](const voce& a, const voce& b) {
        const QHeaderView* h = vista.table()->horizontalHeader();
        return h->visualIndex(a.colonna) < h->visualIndex(b.colonna);
    });
    QHeaderView* intestazioni = vista.table()->horizontalHeader();
    std::vector<std::pair<int, vcl::TDBTableView::sort_key>> chiavi;
    std::vector<std::pair<int, int>> gruppi;
    int posto = 0;
    for (const voce& v : nominate) {
        // Places are filled from the left, so a column is moved from its place or further right
        // and those already set stay put. From A B C with C then B named, the steps give C A B,
        // then C B A.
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
    // Ranks matter by order alone, so 0 and 5 act like 0 and 1. Equal sort ranks keep the order of
    // the columns on screen, while equal group ranks fall back on the column number.
    std::stable_sort(chiavi.begin(), chiavi.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(gruppi.begin(), gruppi.end());
    std::vector<vcl::TDBTableView::sort_key> ordine;
    for (const auto& k : chiavi)
        ordine.push_back(k.second);
    std::vector<int> raggruppate;
    for (const auto& g : gruppi)
        raggruppate.push_back(g.second);
    layout_griglia_applica_riepiloghi(vista, layout);
    // Both lists are passed on even when empty, so a layout without ranks asks for no grouping and
    // no sorting instead of keeping the view's.
    vista.set_group_columns(raggruppate);
    vista.set_sort_keys(ordine);
    if (layout.filtro)
        layout_griglia_applica_filtro(vista, *layout.filtro);
    vista.end_update();
}

// The snapshot is taken at construction, so the object must be made before the change whose
// effects ripristina is to undo.
disposizione_conservata::disposizione_conservata(const vcl::TDBTableView& vista) : layout_(layout_di(vista)) {}

// Restores as much as still fits. A different number of columns restores nothing; the same fields
// in the same order bring back the whole arrangement; the same number with other fields brings
// back the widths alone, column by column.
void disposizione_conservata::ripristina(vcl::TDBTableView& vista) const
{
    if (int(layout_.colonne.size()) != vista.column_count())
        return;
    bool stesse = true;
    for (int c = 0; c < vista.column_count(); ++c)
        stesse = stesse && layout_.colonne[size_t(c)].campo == vista.column_field(c);
    if (stesse) {
        applica_layout(vista, layout_);
        return;
    }
    for (int c = 0; c < vista.column_count(); ++c)
        vista.set_column_width(c, layout_.colonne[size_t(c)].larghezza);
}
