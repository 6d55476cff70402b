/*
 * Fills a company database with production data by turning each call into inserts that pass
 * through riga to the sales builder, which writes them. A builder sets its key columns as defaults
 * and lets con_predefiniti drop those the caller names, so a test can override nearly any column.
 * Codes shared by several rows, such as machines and variants, are looked up first and inserted
 * when missing. The class keeps two pieces of state between calls: the lot rules, installed by the
 * first lot, and the counter that numbers the lot movements.
 */
#include "OrdiniProduzione.h"

#include <algorithm>

#include "RegoleLotti.h"
#include "TestDatabase.h"

namespace vx_test {

namespace {

bool nominato(const Campi& campi, const QString& colonna)
{
    return std::any_of(campi.begin(), campi.end(), [&](const auto& c) { return c.first == colonna; });
}

QPair<QString, QVariant> campo(const char* colonna, const QVariant& valore) { return {QLatin1String(colonna), valore}; }

} // namespace

// The caller's value wins because the default for the same column is left out, not overwritten
// later. Defaults codice = A and descrizione1 = A with campi descrizione1 = X give codice = A,
// descrizione1 = X. Names are compared exactly, so a different letter case counts as another
// column and both would stay.
Campi con_predefiniti(const Campi& predefiniti, const Campi& campi)
{
    Campi tutti;
    for (const auto& p : predefiniti)
        if (!nominato(campi, p.first))
            tutti << p;
    return tutti + campi;
}

// The session is held by reference and must outlive the builder, since the lot rules drop their
// triggers through it at the end.
OrdiniProduzione::OrdiniProduzione(AdminSession& admin, const QString& database)
    // The sales builders check the database's name and write the rows.
    : admin_(admin), database_(database), righe_(admin, database)
{
}

// Defined here, where RegoleLotti is a complete type, as the unique_ptr needs in order to delete
// it.
OrdiniProduzione::~OrdiniProduzione() = default;

void OrdiniProduzione::riga(const QString& tabella, const Campi& campi) { righe_.riga(tabella, campi); }

// Code tables keep one row per code: a code already there stays as it is.
void OrdiniProduzione::una_volta(const QString& tabella, const QString& colonna, const QString& codice,
                                 const Campi& campi)
{
    // The code goes into the SQL as text, so a quote in it is doubled: D'A is searched as 'D''A'.
    // The insert below receives the code as it was given.
    const QString gia = admin_.scalar(QStringLiteral("select count(*) from `%1`.`%2` where `%3` = '%4'")
                                          .arg(database_, tabella, colonna, QString(codice).replace(u'\'', "''")));
    if (gia == QLatin1String("0"))
        riga(tabella, con_predefiniti({{colonna, codice}}, campi));
}

// The query must carry %1 for the database and yield the highest number in use. With coalesce an
// empty table counts as 0 and the first number is 1.
int OrdiniProduzione::prossimo(const QString& sql) { return admin_.scalar(sql.arg(database_)).toInt() + 1; }

void OrdiniProduzione::tipo_ordine(const QString& codice, const Campi& campi)
{
    riga(QStringLiteral("top"), con_predefiniti({campo("codice", codice)}, campi));
}

void OrdiniProduzione::articolo(const QString& codice, const Campi& campi)
{
    riga(QStringLiteral("art"), con_predefiniti({campo("codice", codice), campo("descrizione1", codice)}, campi));
}

void OrdiniProduzione::fantasma(const QString& codice, const Campi& campi)
{
    // Defaults are merged twice, here and in articolo, and campi outranks both: a caller that
    // names tipo_articolo replaces the phantom's own value.
    articolo(codice, con_predefiniti({campo("tipo_articolo", QStringLiteral("livello distinta"))}, campi));
}

void OrdiniProduzione::articolo_lotti(const QString& codice, const Campi& campi)
{
    articolo(codice, con_predefiniti({campo("lotti", QStringLiteral("si"))}, campi));
}

void OrdiniProduzione::articolo_senza_unita(const QString& codice, const QString& tum_codice, const Campi& campi)
{
    articolo(codice, con_predefiniti({campo("tum_codice", tum_codice)}, campi));
}

int OrdiniProduzione::distinta(const QString& padre, const QString& figlio, double quantita, const Campi& campi,
                               const QDate& dal, const QDate& al)
{
    Campi predefiniti{campo("art_codice_padre", padre), campo("art_codice_figlio", figlio), campo("quantita", quantita),
                      campo("data_inizio", dal)};
    // The query is skipped when the caller names the sequence. Otherwise a parent without lines
    // gets 0 + 10 = 10, and one whose highest sequence is 25 gets 35.
    if (!nominato(campi, QStringLiteral("sequenza"))) {
        const QString p = QString(padre).replace(u'\'', "''");
        const QString sql = QStringLiteral("select coalesce(max(sequenza), 0) + 10 from `%1`.dsb "
                                           "where art_codice_padre = '%2'");
        predefiniti << campo("sequenza", admin_.scalar(sql.arg(database_, p)).toInt());
    }
    if (al.isValid())
        predefiniti << campo("data_fine", al);
    riga(QStringLiteral("dsb"), con_predefiniti(predefiniti, campi));
    // Reads the highest id of the whole table, which is the new line's as long as ids grow with
    // each insert and nobody else writes lines meanwhile.
    return admin_.scalar(QStringLiteral("select max(id) from `%1`.dsb").arg(database_)).toInt();
}

int OrdiniProduzione::distinta_formula(const QString& padre, const QString& figlio, double quantita,
                                       const QString& formula)
{
    return distinta(padre, figlio, quantita, {campo("formula", formula)});
}

void OrdiniProduzione::variante(const QString& art_codice, const QString& tvr_codice, int id_dsb, const QString& figlio,
                                double quantita, int sequenza)
{
    una_volta(QStringLiteral("tvr"), QStringLiteral("codice"), tvr_codice, {});
    // The article's variant is identified by two columns, so una_volta, which looks at a single
    // one, cannot check it. The dsbv line further down has no such check: a repeated call adds
    // another line.
    const QString gia = admin_.scalar(
        QStringLiteral("select count(*) from `%1`.artv where art_codice = '%2' and tvr_codice = '%3'")
            .arg(database_, QString(art_codice).replace(u'\'', "''"), QString(tvr_codice).replace(u'\'', "''")));
    if (gia == QLatin1String("0"))
        riga(QStringLiteral("artv"), {campo("art_codice", art_codice), campo("tvr_codice", tvr_codice)});
    riga(QStringLiteral("dsbv"),
         {campo("id_dsb", id_dsb), campo("tvr_codice", tvr_codice), campo("art_codice", figlio),
          campo("quantita", quantita), campo("sequenza", sequenza)});
}

void OrdiniProduzione::fase(const QString& codice, const QString& tipo_operazione, const QString& mac_codice,
                            const Campi& campi)
{
    Campi predefiniti{campo("codice", codice), campo("descrizione", codice), campo("tipo_operazione", tipo_operazione)};
    // The machine is written before the phase that refers to it. Without a machine the column is
    // left out of the insert, so the table's default applies.
    if (!mac_codice.isEmpty()) {
        una_volta(QStringLiteral("mac"), QStringLiteral("codice"), mac_codice, {campo("descrizione", mac_codice)});
        predefiniti << campo("mac_codice", mac_codice);
    }
    riga(QStringLiteral("fas"), con_predefiniti(predefiniti, campi));
}

void OrdiniProduzione::ciclo(const QString& art_codice, int sequenza, const QString& fas_codice, double quantita,
                             const Campi& campi)
{
    riga(QStringLiteral("cla"),
         con_predefiniti({campo("art_codice", art_codice), campo("sequenza", sequenza), campo("fas_codice", fas_codice),
                          campo("quantita", quantita)},
                         campi));
}

void OrdiniProduzione::deposito(const QString& codice, const Campi& campi)
{
    riga(QStringLiteral("tma"),
         con_predefiniti(
             {campo("codice", codice), campo("descrizione", codice), campo("proprieta", QStringLiteral("si"))}, campi));
}

void OrdiniProduzione::deposito_terzi(const QString& codice)
{
    deposito(codice, {campo("proprieta", QStringLiteral("no"))});
}

void OrdiniProduzione::deposito_fornitore(const QString& codice, const QString& frn_codice)
{
    // The deposit is inserted at each call, while a supplier already there is kept and only its
    // tma_codice_conto_terzi changes. Two deposits for one supplier leave it pointing at the
    // second.
    deposito_terzi(codice);
    const QString f = QString(frn_codice).replace(u'\'', "''");
    if (admin_.scalar(QStringLiteral("select count(*) from `%1`.frn where codice = '%2'").arg(database_, f)) ==
        QLatin1String("0"))
        righe_.fornitore(frn_codice);
    admin_.exec(QStringLiteral("update `%1`.frn set tma_codice_conto_terzi = ? where codice = ?").arg(database_),
                {codice, frn_codice});
}

void OrdiniProduzione::deposito_ignorato(const QString& codice)
{
    deposito(codice, {campo("ignora_articoli_produzione", QStringLiteral("si"))});
}

void OrdiniProduzione::esistenza(const QString& art_codice, const QString& tma_codice, double esistenza,
                                 const Campi& campi)
{
    riga(QStringLiteral("mag"),
         con_predefiniti(
             {campo("art_codice", art_codice), campo("tma_codice", tma_codice), campo("esistenza", esistenza)}, campi));
}

void OrdiniProduzione::lotto(const QString& art_codice, const QString& tma_codice, const QString& lotto,
                             double quantita)
{
    // The triggers must be in place before the movement is inserted, because they derive the lot
    // and its stock from it. Later calls find them installed.
    if (!regole_lotti_)
        regole_lotti_ = std::make_unique<RegoleLotti>(admin_, database_);
    // The first movement of a builder is 900001, the next 900002, and the same number serves as
    // the originating document's. The count belongs to the builder, so another one starts from
    // 900001 again.
    ++movimento_lotto_;
    riga(QStringLiteral("ltm"),
         {campo("progressivo", 900000 + movimento_lotto_), campo("art_codice", art_codice), campo("lotto", lotto),
          campo("tma_codice", tma_codice), campo("esistenza", QStringLiteral("incrementa")),
          campo("quantita", quantita), campo("documento_origine", QStringLiteral("carico")),
          campo("doc_progressivo_origine", 900000 + movimento_lotto_)});
}

int OrdiniProduzione::ordine(const QString& art_codice, double quantita, const Campi& testata,
                             const QList<Campi>& righe, const QList<Campi>& fasi)
{
    int progressivo = 0;
    // The key is settled before any insert because the header, the rows and the phases must all
    // carry the same one.
    for (const auto& [colonna, valore] : testata)
        if (colonna == QLatin1String("progressivo"))
            progressivo = valore.toInt();
    if (progressivo == 0)
        progressivo = prossimo(QStringLiteral("select coalesce(max(progressivo), 0) from `%1`.opt"));
    riga(QStringLiteral("opt"),
         con_predefiniti(
             {campo("progressivo", progressivo), campo("art_codice", art_codice), campo("quantita", quantita)},
             testata));
    // Numbers follow the place in the list, so a row that names its own does not shift the others:
    // of three rows, with the second naming riga 7, the result is 1, 7, 3.
    for (qsizetype i = 0; i < righe.size(); ++i)
        riga(QStringLiteral("opr"),
             con_predefiniti({campo("progressivo", progressivo), campo("riga", int(i + 1))}, righe[i]));
    // The sequence is passed as text, unlike the row number: the third phase gets "30".
    for (qsizetype i = 0; i < fasi.size(); ++i)
        riga(QStringLiteral("opc"),
             con_predefiniti({campo("progressivo", progressivo), campo("sequenza", QString::number((i + 1) * 10))},
                             fasi[i]));
    return progressivo;
}

} // namespace vx_test
