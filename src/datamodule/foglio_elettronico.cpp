/*
 * Gives the cells of a spreadsheet file as text, with sheets, columns and rows counted from 0.
 * leggi loads the file named in nome_file; until then, or after reset, the object stands for a
 * number of empty sheets. The readers check the sheet number first, and testo_valore_cella turns
 * each value into its text.
 */
#include "foglio_elettronico.h"

#include <QDateTime>
#include <cmath>

#include "Exception.h"
#include "XlsxReader.h"
#include "paths.h"

foglio_elettronico::foglio_elettronico(QObject* owner) : QObject(owner) {}

foglio_elettronico::~foglio_elettronico() = default;

void foglio_elettronico::reset(int fogli)
{
    cartella_.reset();
    fogli_vuoti_ = std::max(fogli, 0);
}

void foglio_elettronico::leggi()
{
    // The old workbook goes first, so a failed read does not leave the previous file's cells on
    // show.
    cartella_.reset();
    try {
        cartella_ = std::make_unique<vcl::XlsxReader>(paths::native(nome_file));
    } catch (const vcl::Exception&) {
        // Whatever the reader found wrong, the user can only choose another file.
        throw vcl::Exception(QStringLiteral("il file ") + nome_file +
                             QStringLiteral(" non è un foglio di calcolo leggibile"));
    }
}

int foglio_elettronico::numero_fogli() const { return cartella_ ? int(cartella_->sheet_names().size()) : fogli_vuoti_; }

void foglio_elettronico::controlla_foglio(int foglio) const
{
    if (foglio < 0 || foglio >= numero_fogli())
        throw vcl::Exception(QStringLiteral("il foglio ") + QString::number(foglio) +
                             QStringLiteral(" non esiste nel file ") + nome_file);
}

int foglio_elettronico::ultima_riga(int foglio) const
{
    controlla_foglio(foglio);
    // The row count becomes a last index: 10 rows give 9, and an empty sheet gives -1, so a loop
    // from 0 up to it does not run.
    return cartella_ ? cartella_->row_count(foglio) - 1 : -1;
}

QString foglio_elettronico::testo_cella(int foglio, int colonna, int riga) const
{
    controlla_foglio(foglio);
    if (!cartella_ || colonna < 0 || riga < 0)
        return {};
    // The reader takes the row before the column, the reverse of this method's parameters.
    return testo_valore_cella(cartella_->cell(foglio, riga, colonna));
}

QString testo_valore_cella(const QVariant& valore)
{
    switch (valore.typeId()) {
    case QMetaType::Double: {
        const double n = valore.toDouble();
        // Whole numbers are written without exponent or decimals: 12.0 gives "12". The limit keeps
        // the value well inside qint64 and also sends infinity to the line below.
        if (std::floor(n) == n && std::fabs(n) < 1e15)
            return QString::number(qint64(n));
        // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3".
        return QString::number(n, 'g', 15);
    }
    // The time of day is dropped; only the date reaches the text.
    case QMetaType::QDateTime: return valore.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDate: return valore.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool: return valore.toBool() ? QStringLiteral("VERO") : QStringLiteral("FALSO");
    default: return valore.isValid() ? valore.toString() : QString();
    }
}
