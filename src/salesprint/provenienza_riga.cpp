/*
 * Fills the insert's parameters that tell where a printed row comes from, using two lookups
 * created once and reopened with each row's keys. The shipment side works in two steps:
 * azzera_spedizione() empties the parameters and spedizione() then writes only what it finds, so
 * the emptying has to come first for each row. conto_terzi() needs no such step, because it writes
 * all its parameters whether or not a load row is found.
 */
#include "provenienza_riga.h"

#include <QDate>

#include "DMARC.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"

namespace {

// Each name is a column of the spd query with "spd_" in front, and spedizione() relies on that
// prefix to find the column. An entry here needs the matching column or alias in the select.
constexpr const char* righe_spd_testo[] = {"spd_cap_carico",    "spd_citta_carico",    "spd_cap_scarico",
                                           "spd_citta_scarico", "spd_cli_descrizione", "spd_serie_documento_mittente"};

} // namespace

tprovenienza_riga::tprovenienza_riga(TSTAVEN& schermata) : s_(schermata)
{
    const auto q = [this](const char* nome, const QString& sql) {
        return vcl::query(&s_, QLatin1String(nome), ARC->arcdit, sql);
    };
    spd_ = q("spd",
             QStringLiteral("select data_carico, cap_carico, citta_carico, data_scarico, cap_scarico, "
                            "citta_scarico, trim(concat(trim(descrizione1), ' ', descrizione2)) cli_descrizione, "
                            "data_documento_mittente, numero_documento_mittente, serie_documento_mittente from spd "
                            "where progressivo = :progressivo"));
    // Several load rows may point to the same origin; the one with the lowest lcr.id is taken. The
    // inner join drops a row without its lct header, while a missing fct only leaves its
    // description without a value.
    lcr_ = q("lcr",
             QStringLiteral("select lct.numero_documento, lct.serie_documento, lct.data_documento, "
                            "lct.riferimento_interno, lct.pezzatura, lct.data_produzione, fct.descrizione1 "
                            "fct_descrizione1, lct.quantita_tum, lct.numero_certificato, lct.data_certificato "
                            "from lcr inner join lct on lct.progressivo = lcr.progressivo left join fct on "
                            "fct.codice = lct.fct_codice where lcr.documento_origine = :documento_origine and "
                            "lcr.doc_progressivo_origine = :doc_progressivo_origine and lcr.doc_riga_origine = "
                            ":doc_riga_origine order by lcr.id limit 1"));
}

void tprovenienza_riga::azzera_spedizione()
{
    // Dates are cleared to no value rather than set to an empty text, and spedizione() counts on
    // this when it skips a date.
    for (const char* c : {"spd_data_carico", "spd_data_scarico", "spd_data_documento_mittente"})
        s_.parametro_sor(c)->Clear();
    for (const char* c : righe_spd_testo)
        s_.parametro_sor(c)->set_AsString(QString());
    s_.parametro_sor("spd_numero_documento_mittente")->set_AsFloat(0);
}

// The shipment the row comes from: its dates, places and sender's document.
void tprovenienza_riga::spedizione()
{
    // The key is taken from the row as it is, with no check here that its origin is a shipment:
    // that is up to the caller. When nothing is found the emptied values remain.
    if (!spd_->apri({{"progressivo", s_.query->FieldByName(QStringLiteral("doc_progressivo_origine"))->AsInteger()}}))
        return;
    for (const char* c : {"data_carico", "data_scarico", "data_documento_mittente"}) {
        // An invalid date is not written, so the parameter stays cleared.
        const QDate d = spd_->FieldByName(QLatin1String(c))->AsDate();
        if (d.isValid())
            s_.query_sor->ParamByName(QStringLiteral("spd_") + QLatin1String(c))->set_AsDate(d);
    }
    // Adding 4 to the pointer skips "spd_": spd_cap_carico reads cap_carico.
    for (const char* c : righe_spd_testo)
        s_.parametro_sor(c)->set_AsString(spd_->FieldText(QLatin1String(c + 4)));
    s_.parametro_sor("spd_numero_documento_mittente")
        ->set_AsFloat(spd_->FieldByName(QStringLiteral("numero_documento_mittente"))->AsFloat());
}

void tprovenienza_riga::conto_terzi()
{
    const auto p = [this](const char* nome) { return s_.query_sor->ParamByName(QLatin1String(nome)); };
    // Load rows record their origin as the document type followed by " ven", so a type "ddt" is
    // searched as "ddt ven".
    const QString origine = s_.tipo_documento + QStringLiteral(" ven");
    const int progressivo = s_.query->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    const int riga = s_.query->FieldByName(QStringLiteral("riga"))->AsInteger();
    // The lookup is opened only if riga_con_origine() answers yes. Otherwise lcr_ may still hold
    // an earlier row's record, which is why each read below depends on trovato.
    const bool trovato = s_.riga_con_origine("lcr", origine, progressivo, riga) &&
        lcr_->apri(
            {{"documento_origine", origine}, {"doc_progressivo_origine", progressivo}, {"doc_riga_origine", riga}});
    const auto t = [this, trovato](const char* c) { return trovato ? lcr_->FieldText(QLatin1String(c)) : QString(); };
    const auto data = [this, trovato](const char* c) {
        return trovato ? TSTAVEN::data_stampa(lcr_->FieldByName(QLatin1String(c))->AsDate()) : QString();
    };
    QString documento;
    if (trovato) {
        const QString serie = t("serie_documento");
        // The number passes through qint64 to print all its digits: QString::number on a double
        // would turn 1234567 into 1.23457e+06. Number 125 with series A starts "125/A del ",
        // without a series "125 del ".
        documento = QStringLiteral("documento di carico: ") +
            QString::number(qint64(lcr_->FieldByName(QStringLiteral("numero_documento"))->AsFloat())) +
            (serie.isEmpty() ? QString() : u'/' + serie) + QStringLiteral(" del ") + data("data_documento");
    }
    p("documento_conto_terzi")->set_AsString(documento);
    p("riferimento_interno_conto_terzi")->set_AsString(t("riferimento_interno"));
    p("pezzatura_conto_terzi")->set_AsString(t("pezzatura"));
    p("data_produzione_conto_terzi")->set_AsString(data("data_produzione"));
    p("fct_descrizione_conto_terzi")->set_AsString(t("fct_descrizione1"));
    p("data_certificato_conto_terzi")->set_AsString(data("data_certificato"));
    p("pezzi_conto_terzi")->set_AsFloat(trovato ? lcr_->FieldByName(QStringLiteral("quantita_tum"))->AsFloat() : 0);
    // The certificate number goes through text, so an empty or non-numeric one becomes 0, as does
    // a row not found.
    p("numero_certificato_conto_terzi")->set_AsInteger(t("numero_certificato").toInt());
}
