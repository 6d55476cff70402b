#pragma once
// The texts the grids show, by id, with their built-in Italian. A localizer
// file (an INI file whose section [testi] holds id = text) replaces those it
// names for every grid at once; a missing file or key keeps the built-in
// text. Grids shown already take the new texts from `texts_changed`.
#include <QObject>
#include <QString>

namespace vcl {

class GridLocalizer : public QObject {
    Q_OBJECT
public:
    static GridLocalizer& instance();
    // The text of an id: the file's, else the built-in one (else the id).
    QString text(const QString& id) const;

signals:
    void texts_changed();

private:
    friend void set_localizer_file(const QString& path);
    friend QString localizer_file();
    GridLocalizer() = default;
    QString file_;
};

// Reads the file's [testi] (a suite path text); an empty or missing path
// leaves only the built-in texts.
void set_localizer_file(const QString& path);
QString localizer_file();
inline QString grid_text(const QString& id) { return GridLocalizer::instance().text(id); }

} // namespace vcl
