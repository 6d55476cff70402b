/*
 * Looks up the valuation kind of an article for a given purpose. For the two inventory purposes
 * the joined query set up by the constructor is rerun for the article, and both candidate values
 * come from that one row. For production the value comes from the module's dit dataset and the
 * query is not run.
 */
#include "ZZTIPINV.h"

#include "DMARC.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

// The aliases keep apart the columns that art and tin both have under the same name.
TTIPINV::TTIPINV(TARC& modulo)
    : query(db::query(
          modulo.arcdit,
          QStringLiteral("select art.tipo_inventario art_tipo_inventario, art.valorizzazione_gestionale "
                         "art_valorizzazione_gestionale, tin.tipo_inventario tin_tipo_inventario, "
                         "tin.valorizzazione_gestionale tin_valorizzazione_gestionale from art inner join tin on "
                         "tin.codice = art.tin_codice where art.codice = :codice"))),
      modulo_(modulo)
{
}

TTIPINV::~TTIPINV() = default;

QString TTIPINV::tipo_inventario(const QString& tipo, const QString& art_codice)
{
    // The article's own kind wins; its type's stands in when it names none.
    const auto propria_o_del_tipo = [this, &art_codice](const char* articolo, const char* tipo_articolo) {
        query->apri({{"codice", art_codice}});
        const QString propria = query->testo(articolo);
        // A value made of blanks alone counts as none.
        if (!propria.trimmed().isEmpty())
            return propria;
        return query->testo(tipo_articolo);
    };
    if (tipo == QLatin1String("fiscale"))
        return propria_o_del_tipo("art_tipo_inventario", "tin_tipo_inventario");
    if (tipo == QLatin1String("gestionale"))
        return propria_o_del_tipo("art_valorizzazione_gestionale", "tin_valorizzazione_gestionale");
    if (tipo == QLatin1String("produzione")) {
        // A closed dataset or a missing field gives an empty kind instead of an error.
        const TField* campo = modulo_.dit->Active() ? modulo_.dit->FindField(QStringLiteral("costo_produzione"))
                                                    : nullptr;
        return campo ? campo->AsString() : QString();
    }
    mostra_messaggio(200, QStringLiteral("valorizzazione [") + tipo + QStringLiteral("] non gestita"));
    return QString();
}
