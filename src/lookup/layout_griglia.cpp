#include "layout_griglia.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "Exception.h"

namespace {

const QString layout_griglia_formato = QStringLiteral("layout_griglia");
constexpr int layout_griglia_versione = 1;

[[noreturn]] void layout_griglia_errore(const QString& motivo)
{
    throw vcl::Exception(QStringLiteral("impostazione della griglia non leggibile: ") + motivo);
}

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

colonna_layout layout_griglia_colonna(const QJsonValue& valore)
{
    if (!valore.isObject())
        layout_griglia_errore(QStringLiteral("colonna"));
    const QJsonObject o = valore.toObject();
    colonna_layout c;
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
    if (layout_griglia_intero(radice, "versione", 1) > layout_griglia_versione)
        layout_griglia_errore(QStringLiteral("versione"));
    const QJsonValue colonne = radice.value(QLatin1String("colonne"));
    if (!colonne.isArray())
        layout_griglia_errore(QStringLiteral("colonne"));
    layout_griglia layout;
    QSet<QString> campi;
    for (const QJsonValue& v : colonne.toArray()) {
        colonna_layout c = layout_griglia_colonna(v);
        if (campi.contains(c.campo.toLower()))
            layout_griglia_errore(QStringLiteral("campo ripetuto ") + c.campo);
        campi.insert(c.campo.toLower());
        layout.colonne.push_back(c);
    }
    return layout;
}
