/*
 * Turns the grid's filter into JSON text and back, and keeps that text in a file. Saving goes from
 * the struct through scrivi_filtro_griglia to disk; loading reads the file and hands its text to
 * leggi_filtro_griglia, which checks format name, version, connective and then the conditions one
 * by one. A failed check ends in one throwing helper, so the caller gets a complete filter or an
 * exception. The key names are spelled out on both sides and must stay equal.
 */
#include "filtro_griglia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Exception.h"
#include "SideFile.h"
#include "paths.h"

namespace {

const QString filtro_griglia_formato = QStringLiteral("filtro_griglia");
constexpr int filtro_griglia_versione = 1;

// Does not return, so the checks below need no else branch: the code after them can rely on the
// value tested.
[[noreturn]] void filtro_griglia_errore(const QString& motivo)
{
    throw vcl::Exception(QStringLiteral("filtro salvato non leggibile: ") + motivo);
}

// The match is exact and case-sensitive: "like" is accepted, "LIKE" is not.
bool filtro_griglia_operatore_noto(const QString& operatore)
{
    static const QStringList noti{QStringLiteral("like"), QStringLiteral("not like"), QStringLiteral("="),
                                  QStringLiteral("<>"),   QStringLiteral("<"),        QStringLiteral("<="),
                                  QStringLiteral(">"),    QStringLiteral(">=")};
    return noti.contains(operatore);
}

QString filtro_griglia_testo(const QJsonObject& o, const char* nome)
{
    // A missing key gives an undefined value, which is not a string and raises. An empty string
    // passes, and the caller decides whether it is allowed.
    const QJsonValue v = o.value(QLatin1String(nome));
    if (!v.isString())
        filtro_griglia_errore(QLatin1String(nome));
    return v.toString();
}

condizione_griglia filtro_griglia_condizione(const QJsonValue& valore)
{
    if (!valore.isObject())
        filtro_griglia_errore(QStringLiteral("condizione"));
    const QJsonObject o = valore.toObject();
    // The values follow the member order of the struct. Braces evaluate left to right, so the
    // first bad field is the one named in the error.
    condizione_griglia c{filtro_griglia_testo(o, "campo"), filtro_griglia_testo(o, "operatore"),
                         filtro_griglia_testo(o, "valore")};
    // Only the field name must be non-empty; a condition comparing with an empty valore is valid.
    if (c.campo.isEmpty())
        filtro_griglia_errore(QStringLiteral("campo"));
    if (!filtro_griglia_operatore_noto(c.operatore))
        filtro_griglia_errore(QStringLiteral("operatore ") + c.operatore);
    return c;
}

} // namespace

QString scrivi_filtro_griglia(const filtro_griglia& filtro)
{
    QJsonArray condizioni;
    for (const condizione_griglia& c : filtro.condizioni)
        condizioni.append(QJsonObject{{QStringLiteral("campo"), c.campo},
                                      {QStringLiteral("operatore"), c.operatore},
                                      {QStringLiteral("valore"), c.valore}});
    const QJsonObject radice{{QStringLiteral("formato"), filtro_griglia_formato},
                             {QStringLiteral("versione"), filtro_griglia_versione},
                             {QStringLiteral("connettivo"), filtro.connettivo},
                             {QStringLiteral("condizioni"), condizioni}};
    return QString::fromUtf8(QJsonDocument(radice).toJson(QJsonDocument::Indented));
}

filtro_griglia leggi_filtro_griglia(const QString& testo)
{
    QJsonParseError errore;
    const QJsonDocument documento = QJsonDocument::fromJson(testo.toUtf8(), &errore);
    if (errore.error != QJsonParseError::NoError || !documento.isObject())
        filtro_griglia_errore(QStringLiteral("testo"));
    const QJsonObject radice = documento.object();
    // A missing or non-text entry reads as an empty string and so fails here too.
    if (radice.value(QLatin1String("formato")).toString() != filtro_griglia_formato)
        filtro_griglia_errore(QStringLiteral("formato"));
    const QJsonValue versione = radice.value(QLatin1String("versione"));
    // toInt gives 0 for a number that is not whole, so 1.5 is refused by the lower bound.
    if (!versione.isDouble() || versione.toInt() < 1 || versione.toInt() > filtro_griglia_versione)
        filtro_griglia_errore(QStringLiteral("versione"));
    filtro_griglia filtro;
    filtro.connettivo = filtro_griglia_testo(radice, "connettivo");
    if (filtro.connettivo != QStringLiteral("and") && filtro.connettivo != QStringLiteral("or"))
        filtro_griglia_errore(QStringLiteral("connettivo ") + filtro.connettivo);
    const QJsonValue condizioni = radice.value(QLatin1String("condizioni"));
    if (!condizioni.isArray())
        filtro_griglia_errore(QStringLiteral("condizioni"));
    // An empty array is accepted and gives a filter without conditions.
    for (const QJsonValue& v : condizioni.toArray())
        filtro.condizioni.push_back(filtro_griglia_condizione(v));
    return filtro;
}

QString nome_file_filtro_griglia(const QString& cartella, const QString& ditta, qint64 id)
{
    // The folder must bring its own final separator: "dati/", "AB" and 7 give
    // "dati/AB_7_filtro_dx.flt".
    return cartella + ditta + u'_' + QString::number(id) + QStringLiteral("_filtro_dx.flt");
}

void salva_filtro_griglia(const filtro_griglia& filtro, const QString& file)
{
    const QString nativo = paths::native(file);
    const QString cartella = QFileInfo(nativo).absolutePath();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(cartella))
        throw vcl::Exception(QStringLiteral("impossibile creare la cartella dei filtri ") + cartella);
    const QByteArray testo = scrivi_filtro_griglia(filtro).toUtf8();
    vcl::SideFile scrittura(nativo, false);
    scrittura.write(testo.constData(), testo.size());
    scrittura.commit();
}

bool carica_filtro_griglia(const QString& file, filtro_griglia& filtro)
{
    QFile lettura(paths::native(file));
    if (!lettura.exists())
        return false;
    if (!lettura.open(QIODevice::ReadOnly))
        throw vcl::Exception(QStringLiteral("impossibile leggere il filtro salvato ") + file);
    // The assignment happens only after the text has been read without error, so an exception
    // leaves the caller's filter as it was.
    filtro = leggi_filtro_griglia(QString::fromUtf8(lettura.readAll()));
    return true;
}
