/*
 * Translates a filter condition into SQL by parsing it and writing it again from the parsed form.
 * Binding ties each name to a field index and type of the table; the writer then calls back for
 * column names and literals. A private exception carries what the SQL cannot express out of those
 * callbacks, and the caller sees only false.
 */
#include "filtro_archivio.h"

#include <QByteArray>
#include <memory>

#include "DMARC.h"
#include "DataFilter.h"
#include "EDatabaseError.h"
#include "FieldConvert.h"
#include "SqlLiteral.h"
#include "TDataSet.h"
#include "TMyConnection.h"
#include "Variants.h"

namespace {

// A value the filter reads that the SQL cannot say the same way.
struct valore_non_traducibile {};

bool tipo_numerico_filtro(TFieldType tipo) { return db::is_integer_type(tipo) || tipo == ftFloat || tipo == ftBoolean; }

bool tipo_data_filtro(TFieldType tipo) { return tipo == ftDate || tipo == ftDateTime || tipo == ftTime; }

bool tipo_testo_filtro(TFieldType tipo)
{
    return tipo == ftString || tipo == ftWideString || tipo == ftMemo || tipo == ftWideMemo;
}

// The literal in the type the filter compares it in.
QVariant valore_nel_tipo_filtro(const QVariant& valore, TFieldType tipo)
{
    try {
        if (tipo_numerico_filtro(tipo)) {
            const double numero = db::variant_float(valore);
            // A whole number goes out as an integer, so 5.0 becomes 5; 2.5 against an integer
            // field keeps its fraction and is not rounded.
            if (db::is_integer_type(tipo) && numero == double(qint64(numero)))
                return QVariant(qlonglong(numero));
            return numero;
        }
        if (tipo_data_filtro(tipo))
            return db::coerce(tipo, valore);
    } catch (const vcl::Exception&) {
        // A failed conversion is changed into the private exception, so it ends as false and not
        // as an error on the screen.
        throw valore_non_traducibile();
    }
    if (tipo_testo_filtro(tipo))
        return db::variant_text(valore);
    return valore;
}

QString letterale_filtro(TMyConnection* connessione, const QVariant& valore, TFieldType tipo)
{
    if (vcl::VarIsClear(valore))
        return QStringLiteral("NULL");
    const QVariant tipizzato = valore_nel_tipo_filtro(valore, tipo);
    if (tipizzato.typeId() == QMetaType::QString && tipizzato.toString().contains(u'\\'))
        throw valore_non_traducibile();
    QByteArray testo;
    db::append_literal(testo, connessione->handle(), tipizzato);
    return QString::fromUtf8(testo);
}

} // namespace

bool sql_filtro_archivio(const QString& condizione, const TDataSet& tabella, TMyConnection* connessione, QString& sql)
{
    std::unique_ptr<db::DataFilter> lettura;
    try {
        lettura = std::make_unique<db::DataFilter>(condizione);
        lettura->bind([&tabella](const QString& nome, TFieldType& tipo) {
            const TField* campo = tabella.FindField(nome);
            // -1 reports an unknown name; the index returned otherwise comes back as `campo` in
            // the column callback below.
            if (!campo)
                return -1;
            tipo = campo->DataType();
            return campo->Index();
        });
    } catch (const EDatabaseError&) {
        return false;
    }
    db::DataFilter::SqlWriter scrittura;
    scrittura.column = [&tabella](int campo) {
        const QString nome = tabella.Fields(campo)->FieldName();
        try {
            // The name enters the SQL without quotes, so it must pass as an identifier.
            controlla_identificatore(nome);
        } catch (const vcl::Exception&) {
            throw valore_non_traducibile();
        }
        return nome;
    };
    scrittura.literal = [connessione](const QVariant& valore, TFieldType tipo) {
        return letterale_filtro(connessione, valore, tipo);
    };
    try {
        // `sql` is assigned only when the whole text is written, so a value that cannot be
        // translated leaves the caller's string as it was.
        sql = lettura->sql(scrittura);
    } catch (const valore_non_traducibile&) {
        return false;
    }
    return true;
}
