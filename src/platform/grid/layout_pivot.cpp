/*
 * Carries a pivot grid's arrangement between the live grid, a plain layout_pivot value and an INI
 * file. Saving goes from grid to value to file; loading builds the entire value first, and the
 * grid is touched only once that has succeeded. The small readers below share one rule: a missing
 * or malformed key ends in layout_pivot_errore, which throws, so their callers need no error
 * paths. Lists and numbered sections store a count first, then entries numbered from 1.
 */
#include "layout_pivot.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <map>

#include "Exception.h"
#include "TDBPivotGrid.h"
#include "TIniFile.h"
#include "paths.h"

namespace {

using vcl::pivot_area;

const QString layout_pivot_formato = QStringLiteral("layout_pivot");
// The highest version the reader accepts; the writer stamps it on each file.
constexpr int layout_pivot_versione = 1;
const QString layout_pivot_griglia = QStringLiteral("pivot");
const QString layout_pivot_prefiltro = QStringLiteral("prefiltro");
// The index of a word here is the numeric value of its pivot_area: writing indexes the list by the
// enum and reading casts the index back. The order must therefore stay in step with the enum, or
// fields land in another area.
const QStringList layout_pivot_aree{QStringLiteral("riga"), QStringLiteral("colonna"), QStringLiteral("dati"),
                                    QStringLiteral("filtro")};

[[noreturn]] void layout_pivot_errore(const QString& motivo)
{
    throw vcl::Exception(QStringLiteral("impostazione della griglia pivot non leggibile: ") + motivo);
}

// Texts in quotes, so blanks at their ends survive the INI's trimming.
QString layout_pivot_testo(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

QString layout_pivot_si_no(bool on) { return on ? QStringLiteral("si") : QStringLiteral("no"); }

// The list is taken by value, so sorting leaves the caller's alone. Layouts taken from a grid get
// these values from a QSet, which has no fixed order; sorting makes equal sets give equal files.
// For B and A under `chiusi` it writes chiusi = 2, chiusi_1 = "A", chiusi_2 = "B".
void layout_pivot_scrivi_elenco(vcl::TIniFile& ini, const QString& sezione, const QString& chiave, QStringList valori)
{
    valori.sort();
    ini.WriteInteger(sezione, chiave, int(valori.size()));
    for (qsizetype i = 0; i < valori.size(); ++i)
        ini.WriteString(sezione, chiave + QLatin1Char('_') + QString::number(i + 1), layout_pivot_testo(valori[i]));
}

// A key the file must hold.
QString layout_pivot_chiave(const vcl::TIniFile& ini, const QString& sezione, const QString& chiave)
{
    // Asked separately because the empty default of ReadString could not tell an absent key from
    // an empty value.
    if (!ini.ValueExists(sezione, chiave))
        layout_pivot_errore(sezione + QLatin1Char('.') + chiave);
    return ini.ReadString(sezione, chiave, QString());
}

// Raises when the key is missing, is not a whole number or lies below `minimo`; there is no upper
// bound.
int layout_pivot_intero(const vcl::TIniFile& ini, const QString& sezione, const QString& chiave, int minimo)
{
    bool ok = false;
    const int n = layout_pivot_chiave(ini, sezione, chiave).toInt(&ok);
    if (!ok || n < minimo)
        layout_pivot_errore(sezione + QLatin1Char('.') + chiave);
    return n;
}

bool layout_pivot_logico(const vcl::TIniFile& ini, const QString& sezione, const QString& chiave)
{
    const QString v = layout_pivot_chiave(ini, sezione, chiave);
    // Only the two exact words pass, so a misspelt flag is refused rather than read as no.
    if (v != QLatin1String("si") && v != QLatin1String("no"))
        layout_pivot_errore(sezione + QLatin1Char('.') + chiave);
    return v == QLatin1String("si");
}

// The stored count rules: with a count of 3, a missing third entry raises, while a fourth is never
// looked at.
QStringList layout_pivot_leggi_elenco(const vcl::TIniFile& ini, const QString& sezione, const QString& chiave)
{
    QStringList valori;
    const int n = layout_pivot_intero(ini, sezione, chiave, 0);
    for (int i = 1; i <= n; ++i)
        valori << layout_pivot_chiave(ini, sezione, chiave + QLatin1Char('_') + QString::number(i));
    return valori;
}

campo_pivot_layout layout_pivot_leggi_campo(const vcl::TIniFile& ini, const QString& sezione)
{
    campo_pivot_layout c;
    c.nome = layout_pivot_chiave(ini, sezione, QStringLiteral("nome"));
    if (c.nome.isEmpty())
        layout_pivot_errore(sezione + QStringLiteral(".nome"));
    const int area = layout_pivot_aree.indexOf(layout_pivot_chiave(ini, sezione, QStringLiteral("area")));
    // indexOf gives -1 for an unknown word, which must be stopped before the cast to pivot_area.
    if (area < 0)
        layout_pivot_errore(sezione + QStringLiteral(".area"));
    c.area = pivot_area(area);
    c.posizione = layout_pivot_intero(ini, sezione, QStringLiteral("posizione"), 0);
    c.visibile = layout_pivot_logico(ini, sezione, QStringLiteral("visibile"));
    c.ascendente = layout_pivot_logico(ini, sezione, QStringLiteral("ascendente"));
    c.chiusi = layout_pivot_leggi_elenco(ini, sezione, QStringLiteral("chiusi"));
    c.esclusi = layout_pivot_leggi_elenco(ini, sezione, QStringLiteral("esclusi"));
    return c;
}

filtro_layout layout_pivot_leggi_prefiltro(const vcl::TIniFile& ini)
{
    filtro_layout f;
    // A file without this section means no conditions; once the section exists, its operator and
    // count are both required.
    if (!ini.SectionExists(layout_pivot_prefiltro))
        return f;
    const QString operatore = layout_pivot_chiave(ini, layout_pivot_prefiltro, QStringLiteral("operatore"));
    if (operatore != QLatin1String("tutte") && operatore != QLatin1String("almeno una"))
        layout_pivot_errore(QStringLiteral("prefiltro.operatore"));
    f.almeno_una = operatore == QLatin1String("almeno una");
    const int n = layout_pivot_intero(ini, layout_pivot_prefiltro, QStringLiteral("condizioni"), 0);
    for (int i = 1; i <= n; ++i) {
        const QString sezione = QStringLiteral("condizione_") + QString::number(i);
        const QString campo = layout_pivot_chiave(ini, sezione, QStringLiteral("campo"));
        const QString modello = layout_pivot_chiave(ini, sezione, QStringLiteral("modello"));
        if (campo.isEmpty() || modello.isEmpty())
            layout_pivot_errore(sezione);
        f.condizioni.push_back({campo, modello});
    }
    return f;
}

QStringList layout_pivot_elenco(const QSet<QString>& valori) { return QStringList(valori.begin(), valori.end()); }

} // namespace

// Fields are listed in the grid's own field order; their order within an area is held by
// `posizione` alone.
layout_pivot layout_pivot_di(const vcl::TDBPivotGrid& griglia)
{
    layout_pivot layout;
    for (int i = 0; i < griglia.field_count(); ++i) {
        const vcl::TPivotField* f = griglia.field(i);
        layout.campi.push_back({f->Name(), f->Area(), f->AreaIndex(), f->Visible(), f->Ascending(),
                                layout_pivot_elenco(f->collapsed_values()), layout_pivot_elenco(f->excluded_values())});
    }
    layout.prefiltro = griglia.prefilter();
    return layout;
}

void applica_layout_pivot(vcl::TDBPivotGrid& griglia, const layout_pivot& layout)
{
    std::vector<const campo_pivot_layout*> ordine;
    for (const campo_pivot_layout& c : layout.campi)
        if (griglia.field_by_name(c.nome))
            ordine.push_back(&c);
    // One sort serves all areas, since places are counted per area further down. Being stable, it
    // keeps fields with equal `posizione` in the layout's order.
    std::stable_sort(ordine.begin(), ordine.end(), [](const campo_pivot_layout* a, const campo_pivot_layout* b) {
        return a->posizione < b->posizione;
    });
    griglia.begin_update();
    // Closes the update on every way out, including an exception from one of the setters.
    const auto fine = qScopeGuard([&griglia] { griglia.end_update(); });
    std::map<pivot_area, int> posti;
    for (const campo_pivot_layout* c : ordine) {
        vcl::TPivotField* f = griglia.field_by_name(c->nome);
        // Places are counted afresh from 0 in each area, so gaps left by fields the grid lacks
        // close up: positions 0, 2 and 5 in one area become 0, 1 and 2.
        griglia.move_field(f, c->area, posti[c->area]++);
        f->set_Visible(c->visibile);
        f->set_Ascending(c->ascendente);
        f->set_collapsed_values(QSet<QString>(c->chiusi.begin(), c->chiusi.end()));
        f->set_excluded_values(QSet<QString>(c->esclusi.begin(), c->esclusi.end()));
    }
    // Set even when the layout has no conditions, so a prefilter already on the grid is replaced,
    // not merged.
    griglia.set_prefilter(layout.prefiltro);
}

void scrivi_layout_pivot_ini(const layout_pivot& layout, const QString& file)
{
    // The text is built under a side name, so the previous file stays in place while writing goes
    // on. A leftover side file is removed first, lest its old keys mix with the new ones.
    const QString nuovo = file + QStringLiteral(".nuovo");
    QFile::remove(paths::native(nuovo));
    {
        // The inner block destroys the ini object before the file is renamed, so whatever its
        // destructor still does happens under the side name.
        vcl::TIniFile ini(nuovo);
        ini.WriteString(layout_pivot_griglia, QStringLiteral("formato"), layout_pivot_formato);
        ini.WriteInteger(layout_pivot_griglia, QStringLiteral("versione"), layout_pivot_versione);
        ini.WriteInteger(layout_pivot_griglia, QStringLiteral("campi"), int(layout.campi.size()));
        for (size_t i = 0; i < layout.campi.size(); ++i) {
            const campo_pivot_layout& c = layout.campi[i];
            const QString sezione = QStringLiteral("campo_") + QString::number(i + 1);
            ini.WriteString(sezione, QStringLiteral("nome"), layout_pivot_testo(c.nome));
            ini.WriteString(sezione, QStringLiteral("area"), layout_pivot_aree[int(c.area)]);
            ini.WriteInteger(sezione, QStringLiteral("posizione"), c.posizione);
            ini.WriteString(sezione, QStringLiteral("visibile"), layout_pivot_si_no(c.visibile));
            ini.WriteString(sezione, QStringLiteral("ascendente"), layout_pivot_si_no(c.ascendente));
            layout_pivot_scrivi_elenco(ini, sezione, QStringLiteral("chiusi"), c.chiusi);
            layout_pivot_scrivi_elenco(ini, sezione, QStringLiteral("esclusi"), c.esclusi);
        }
        ini.WriteString(layout_pivot_prefiltro, QStringLiteral("operatore"),
                        layout.prefiltro.almeno_una ? QStringLiteral("almeno una") : QStringLiteral("tutte"));
        ini.WriteInteger(layout_pivot_prefiltro, QStringLiteral("condizioni"), int(layout.prefiltro.condizioni.size()));
        for (size_t i = 0; i < layout.prefiltro.condizioni.size(); ++i) {
            const QString sezione = QStringLiteral("condizione_") + QString::number(i + 1);
            ini.WriteString(sezione, QStringLiteral("campo"), layout_pivot_testo(layout.prefiltro.condizioni[i].first));
            ini.WriteString(sezione, QStringLiteral("modello"),
                            layout_pivot_testo(layout.prefiltro.condizioni[i].second));
        }
    }
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    QFile::remove(paths::native(file));
    if (!QFile::rename(paths::native(nuovo), paths::native(file)))
        throw vcl::Exception(QStringLiteral("Impossibile scrivere ") + file);
}

layout_pivot leggi_layout_pivot_ini(const QString& file)
{
    if (!paths::file_exists(file))
        layout_pivot_errore(QStringLiteral("file ") + file);
    const vcl::TIniFile ini(file);
    // A missing `formato` reads as empty and fails the same comparison as a foreign one.
    if (ini.ReadString(layout_pivot_griglia, QStringLiteral("formato"), QString()) != layout_pivot_formato)
        layout_pivot_errore(QStringLiteral("formato"));
    // Version 0 is refused by the minimum, version 2 by this comparison.
    if (layout_pivot_intero(ini, layout_pivot_griglia, QStringLiteral("versione"), 1) > layout_pivot_versione)
        layout_pivot_errore(QStringLiteral("versione"));
    layout_pivot layout;
    const int n = layout_pivot_intero(ini, layout_pivot_griglia, QStringLiteral("campi"), 0);
    for (int i = 1; i <= n; ++i) {
        campo_pivot_layout c = layout_pivot_leggi_campo(ini, QStringLiteral("campo_") + QString::number(i));
        // Names differing only in case count as one field: after "Anno", a section naming "ANNO"
        // refuses the file.
        for (const campo_pivot_layout& altro : layout.campi)
            if (altro.nome.compare(c.nome, Qt::CaseInsensitive) == 0)
                layout_pivot_errore(QStringLiteral("campo ripetuto ") + c.nome);
        layout.campi.push_back(std::move(c));
    }
    layout.prefiltro = layout_pivot_leggi_prefiltro(ini);
    return layout;
}

void salva_layout_pivot(const vcl::TDBPivotGrid& griglia, const QString& file)
{
    scrivi_layout_pivot_ini(layout_pivot_di(griglia), file);
}

void carica_layout_pivot(vcl::TDBPivotGrid& griglia, const QString& file)
{
    // The file is read while the argument is evaluated, so a raise there comes before any change
    // to the grid.
    applica_layout_pivot(griglia, leggi_layout_pivot_ini(file));
}
