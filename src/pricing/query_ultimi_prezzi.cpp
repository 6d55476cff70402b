/*
 * Builds one SQL text, with its named parameters, that lists the prices found on document rows.
 * The module name selects a table of families, the choice keeps one of them or all, and each
 * family kept becomes a select; the selects are joined by union all, then sorted and limited
 * together. Every select must therefore give the same columns in the same order, and the
 * parameters must follow the same conditions that put their placeholders into the parts. The other
 * functions give the choices to offer, the one to start from and the program name for a row's
 * document type.
 */
#include "query_ultimi_prezzi.h"

#include <QLatin1String>

#include "tipi_documento.h"

namespace {

// The side decides which decimals variable rounds the prices and whether a part joins customers or
// suppliers; `magazzino` has a part builder of its own.
enum class lato_ultimi_prezzi { vendite, acquisti, magazzino };

// A family of documents: the choice that names it, its two tables' stem
// ("fv" for fvt / fvr) and its side.
struct famiglia_ultimi_prezzi {
    const char* scelta;
    const char* sigla;
    lato_ultimi_prezzi lato;
};

// The order of the entries is the order in which the choices are offered and the parts are joined.
constexpr famiglia_ultimi_prezzi famiglie_vendite[] = {
    {"fatture", "fv", lato_ultimi_prezzi::vendite}, {"preventivi", "pv", lato_ultimi_prezzi::vendite},
    {"ordini", "ov", lato_ultimi_prezzi::vendite},  {"ddt", "dv", lato_ultimi_prezzi::vendite},
    {"bolle", "bv", lato_ultimi_prezzi::vendite},   {"corrispettivi", "cv", lato_ultimi_prezzi::vendite},
};
constexpr famiglia_ultimi_prezzi famiglie_acquisti[] = {
    {"fatture", "fa", lato_ultimi_prezzi::acquisti},
    {"ordini", "oa", lato_ultimi_prezzi::acquisti},
    {"ddt", "da", lato_ultimi_prezzi::acquisti},
};
// The same purchase families as above plus the stock movements, whose tables have a different
// shape.
constexpr famiglia_ultimi_prezzi famiglie_articoli[] = {
    {"fatture", "fa", lato_ultimi_prezzi::acquisti},
    {"ordini", "oa", lato_ultimi_prezzi::acquisti},
    {"ddt", "da", lato_ultimi_prezzi::acquisti},
    {"magazzino", "mm", lato_ultimi_prezzi::magazzino},
};

// A half-open range, so that arrays of different lengths can be returned as one type.
struct tabella_famiglie_ultimi_prezzi {
    const famiglia_ultimi_prezzi* inizio;
    const famiglia_ultimi_prezzi* fine;
};

tabella_famiglie_ultimi_prezzi famiglie_ultimi_prezzi(const QString& tipo_modulo)
{
    if (tipo_modulo == QLatin1String("vendite"))
        return {std::begin(famiglie_vendite), std::end(famiglie_vendite)};
    if (tipo_modulo == QLatin1String("acquisti"))
        return {std::begin(famiglie_acquisti), std::end(famiglie_acquisti)};
    if (tipo_modulo == QLatin1String("articoli"))
        return {std::begin(famiglie_articoli), std::end(famiglie_articoli)};
    // An unknown module gives an empty range: the loops over it do nothing, and both the choices
    // and the query come out empty.
    return {nullptr, nullptr};
}

// The names one part writes: the rows' and the header's table, the
// decimals' session variable.
struct nomi_parte_ultimi_prezzi {
    QString r, t, decimali;
};

// A document's rate as a divisor: a rate of 0 counts as 1.
QString cambio_ultimi_prezzi(const QString& tabella, const char* colonna)
{
    return QStringLiteral("(case when %1.%2 = 0 then 1 else %1.%2 end)").arg(tabella, QLatin1String(colonna));
}

QString arrotonda_ultimi_prezzi(const nomi_parte_ultimi_prezzi& n, const QString& valore)
{
    // The decimals are a session variable read by the server, so the query must run on a
    // connection that has set it; an unset variable is null and would make the rounded price null.
    return QStringLiteral("round(%1, %2)").arg(valore, n.decimali);
}

// The expression `valore` divided by the rate the purchase family uses,
// rounded: the commercial rate when it is set, else the document's.
QString diviso_cambio_commerciale_ultimi_prezzi(const nomi_parte_ultimi_prezzi& n, const QString& valore)
{
    // `valore` can be a sum, hence the parentheses before each division. With a value of 110 and a
    // document rate of 1.1, a commercial rate of 0 gives 100, while a commercial rate of 1.25
    // gives 88 and ignores the document's rate.
    return QStringLiteral(
               "case when %1.cambio_commerciale = 0 then %2 else round((%3) / %1.cambio_commerciale, %4) end")
        .arg(n.t,
             arrotonda_ultimi_prezzi(n, u'(' + valore + QStringLiteral(") / ") + cambio_ultimi_prezzi(n.t, "cambio")),
             valore, n.decimali);
}

// The purchase invoice row's unit price with its share of the document's
// expenses.
QString prezzo_con_spese_ultimi_prezzi(const nomi_parte_ultimi_prezzi& n)
{
    const QString spese_testata = QStringLiteral("%1.importo_spese_01 + %1.importo_spese_02 + %1.importo_spese_03 + "
                                                 "%1.importo_spese_04")
                                      .arg(n.t);
    // The row takes expenses in proportion to its amount. With amount 200, quantity 10, header
    // expenses 50, extra expenses 50 and a taxable total of 1050, the result is 200 / 10 + (100 *
    // 200 / 1000) / 10 = 22. The four header expenses are also taken off the total, the extra ones
    // are not. It divides by the quantity, so the caller must handle a quantity of 0 first.
    return QStringLiteral("(%1.importo / %1.quantita) + ((%3 + %2.importo_spese_extra) * %1.importo / "
                          "(%2.importo_totale_imponibile - (%3)) / %1.quantita)")
        .arg(n.r, n.t, spese_testata);
}

// The price and net price expressions of one part.
struct prezzi_parte_ultimi_prezzi {
    QString prezzo, netto;
};

prezzi_parte_ultimi_prezzi colonne_prezzo_ultimi_prezzi(const famiglia_ultimi_prezzi& f,
                                                        const nomi_parte_ultimi_prezzi& n,
                                                        const scelte_ultimi_prezzi& s)
{
    const QString prezzo = n.r + QStringLiteral(".prezzo");
    // Used only inside the `netto` case below, which keeps a quantity of 0 away from the division.
    const QString unitario = QStringLiteral("%1.importo / %1.quantita").arg(n.r);
    const QString sigla = QLatin1String(f.sigla);
    // The expenses choice affects purchase invoices alone; the other families ignore it.
    const bool con_spese = sigla == QLatin1String("fa") && s.spese;
    // A row without quantity shows its price as its net price.
    const auto netto = [&](const QString& senza_quantita, const QString& altrimenti) {
        return QStringLiteral("case when %1.quantita = 0 then %2 else %3 end").arg(n.r, senza_quantita, altrimenti);
    };
    // Without conversion the price stays as stored, in the document's currency and unrounded; only
    // the computed net price is rounded.
    if (!s.converti_euro)
        return {prezzo,
                netto(prezzo, arrotonda_ultimi_prezzi(n, con_spese ? prezzo_con_spese_ultimi_prezzi(n) : unitario))};

    // Purchase invoices use the commercial rate in every module, purchase delivery notes only in
    // "acquisti"; in "articoli" the latter fall through to the document's rate below.
    const bool commerciale = sigla == QLatin1String("fa") ||
        (sigla == QLatin1String("da") && s.tipo_modulo == QLatin1String("acquisti"));
    if (commerciale) {
        const QString in_euro = diviso_cambio_commerciale_ultimi_prezzi(n, prezzo);
        return {in_euro,
                netto(in_euro,
                      diviso_cambio_commerciale_ultimi_prezzi(
                          n, con_spese ? prezzo_con_spese_ultimi_prezzi(n) : unitario))};
    }
    // Here the price is divided by the document's rate, but the net price starts from an amount
    // already in euro and is divided by the quantity alone. A stock row with 90 in euro, 10 of
    // expenses and quantity 5 shows a net price of 20.
    const QString in_euro = arrotonda_ultimi_prezzi(
        n, prezzo + QStringLiteral(" / ") + cambio_ultimi_prezzi(n.t, "cambio"));
    // Stock loads carry their expenses in euro beside the amount.
    const QString importo_euro = f.lato == lato_ultimi_prezzi::magazzino
        ? QStringLiteral("(%1.importo_euro + %1.importo_spese_euro)").arg(n.r)
        : n.r + QStringLiteral(".importo_euro");
    return {
        in_euro,
        netto(in_euro,
              arrotonda_ultimi_prezzi(n, importo_euro + QStringLiteral(" / ") + n.r + QStringLiteral(".quantita")))};
}

// The article, quantity, price, discount codes and net price columns.
QString articolo_e_prezzi_ultimi_prezzi(const famiglia_ultimi_prezzi& f, const nomi_parte_ultimi_prezzi& n,
                                        const scelte_ultimi_prezzi& s)
{
    const prezzi_parte_ultimi_prezzi p = colonne_prezzo_ultimi_prezzi(f, n, s);
    // Ends with a comma because both part builders go on with further columns after it.
    return QStringLiteral("%1.art_codice, concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione, "
                          "%1.quantita, %2 prezzo, %1.tsm_codice, %1.tsm_codice_art, %3 prezzo_netto,")
        .arg(n.r, p.prezzo, p.netto);
}

// The conditions every part shares: the article, a non-zero amount and
// the start date.
QStringList condizioni_ultimi_prezzi(const nomi_parte_ultimi_prezzi& n, const scelte_ultimi_prezzi& s,
                                     const QString& data)
{
    // A condition that always holds lets every later one start with "and". It also fixes the
    // positions that `parte_documenti_ultimi_prezzi` relies on for its insertion: this line first,
    // then the article when there is one.
    QStringList c{QStringLiteral("where 1=1")};
    if (s.esiste_articolo)
        c << QStringLiteral("and %1.art_codice = :art_codice").arg(n.r);
    c << QStringLiteral("and %1.importo <> 0").arg(n.r);
    // An invalid date means no lower limit; the parameter is then not bound either.
    if (s.dalla_data.isValid())
        c << QStringLiteral("and ") + data + QStringLiteral(" >= :dalla_data");
    return c;
}

QString parte_magazzino_ultimi_prezzi(const famiglia_ultimi_prezzi& f, const scelte_ultimi_prezzi& s)
{
    const nomi_parte_ultimi_prezzi n{QStringLiteral("mmr"), QStringLiteral("mmt"),
                                     QStringLiteral("@decimali_prezzo_acq")};
    // The registration date stands in for a missing document date. The whole expression is
    // repeated in the start date condition, because a where clause cannot use a select alias.
    const QString data = QStringLiteral("coalesce(mmt.data_documento, mmt.data_registrazione)");
    // The 19 columns must match those of `parte_documenti_ultimi_prezzi` in number and order:
    // union all pairs them by position, and the sort refers to them by number.
    QStringList p{
        QStringLiteral("select mmt.data_registrazione, ") + data +
            QStringLiteral(" data_documento, mmt.numero_documento, mmt.serie_documento,"),
        articolo_e_prezzi_ultimi_prezzi(f, n, s),
        QStringLiteral("'magazzino' tipo_documento, mmt.tva_codice, mmt.cfg_codice, '' cfg_descrizione,"),
        QStringLiteral("mmr.tipo_movimento, mmr.progressivo, mmr.riga, mmt.cfg_tipo"),
        QStringLiteral("from mmr"),
        QStringLiteral("inner join mmt on mmt.progressivo = mmr.progressivo"),
        QStringLiteral("left join frn on (mmt.cfg_tipo = 'F' and frn.codice = mmt.cfg_codice)"),
        QStringLiteral("inner join tmo on tmo.codice = mmt.tmo_codice"),
        QStringLiteral("inner join art on art.codice = mmr.art_codice"),
    };
    // Only movements whose reason increases the stock value count as prices. This part has no
    // condition on the party or on the current row, so it holds none of their placeholders.
    p << condizioni_ultimi_prezzi(n, s, data) << QStringLiteral("and tmo.valorizzazione = 'incrementa'");
    return p.join(u'\n');
}

QString parte_documenti_ultimi_prezzi(const famiglia_ultimi_prezzi& f, const scelte_ultimi_prezzi& s)
{
    const QString sigla = QLatin1String(f.sigla);
    const bool vendite = f.lato == lato_ultimi_prezzi::vendite;
    // "fv" gives the rows table `fvr` and the header table `fvt`.
    const nomi_parte_ultimi_prezzi n{sigla + u'r', sigla + u't',
                                     vendite ? QStringLiteral("@decimali_prezzo_ven")
                                             : QStringLiteral("@decimali_prezzo_acq")};
    const QString parte = vendite ? QStringLiteral("cli") : QStringLiteral("frn");
    const QString campo_parte = n.t + (vendite ? QStringLiteral(".cli_codice") : QStringLiteral(".frn_codice"));
    // For sales the document date also fills the registration date column, so the first two
    // columns are equal there.
    const QString registrazione = vendite ? QStringLiteral("data_documento") : QStringLiteral("data_registrazione");
    // Same columns, in the same order, as the stock part; a column added here must be added there
    // too.
    QStringList p{
        QStringLiteral("select %1.%2 data_registrazione, %1.data_documento, %1.numero_documento, "
                       "%1.serie_documento,")
            .arg(n.t, registrazione),
        articolo_e_prezzi_ultimi_prezzi(f, n, s),
        QStringLiteral("%1.tipo_documento, %1.tva_codice, %2 cfg_codice, %3.descrizione1 cfg_descrizione,")
            .arg(n.t, campo_parte, parte),
        QStringLiteral("%1.tipo_movimento, %1.progressivo, %1.riga, '%2' cfg_tipo")
            .arg(n.r, vendite ? QStringLiteral("C") : QStringLiteral("F")),
        QStringLiteral("from ") + n.r,
        QStringLiteral("inner join %1 on %1.progressivo = %2.progressivo").arg(n.t, n.r),
        QStringLiteral("inner join %1 on %1.codice = %2").arg(parte, campo_parte),
        QStringLiteral("inner join art on art.codice = %1.art_codice").arg(n.r),
    };
    QStringList c = condizioni_ultimi_prezzi(n, s, n.t + QStringLiteral(".data_documento"));
    QStringList proprie;
    if (sigla == QLatin1String("pv"))
        proprie << QStringLiteral("and pvr.situazione <> 'revisionato' and pvr.situazione <> 'annullato'");
    if (sigla == QLatin1String("ov") || sigla == QLatin1String("oa"))
        proprie << QStringLiteral("and %1.situazione <> 'annullato'").arg(n.r);
    // In "articoli" prices are searched across all suppliers, so no party is asked for. The test
    // must stay the same as the one that binds `cfg_codice`.
    if (s.tipo_modulo != QLatin1String("articoli") && !s.tutti_cli_for)
        proprie << QStringLiteral("and ") + campo_parte + QStringLiteral(" = :cfg_codice");
    if (sigla == QLatin1String("fv") || sigla == QLatin1String("fa"))
        proprie << QStringLiteral("and %1.tipo_documento <> 'nota credito'").arg(n.t);
    // Leaves out the very row the prices are being looked up for, recognised by document type,
    // number and row together. It is added in every case, so the text inserted below is not empty.
    proprie << QStringLiteral("and not (%1.tipo_documento = :tipo_documento and %2.progressivo = :progressivo and "
                              "%2.riga = :riga)")
                   .arg(n.t, n.r);
    // Position 2 follows the article condition, position 1 follows the opening "where" when there
    // is no article. Either way the conditions on amount and date stay last.
    c.insert(s.esiste_articolo ? 2 : 1, proprie.join(u'\n'));
    p << c;
    return p.join(u'\n');
}

} // namespace

QStringList scelte_tipo_documento(const QString& tipo_modulo)
{
    const auto [inizio, fine] = famiglie_ultimi_prezzi(tipo_modulo);
    QStringList scelte;
    for (auto* f = inizio; f != fine; ++f)
        scelte << QLatin1String(f->scelta);
    // "tutti" is offered only when the module has families to join.
    if (!scelte.isEmpty())
        scelte << QStringLiteral("tutti");
    return scelte;
}

QString scelta_iniziale(const QString& tipo_modulo, const QString& tipo_documento)
{
    // Outside sales the start is always the invoices, whatever the document type.
    if (tipo_modulo != QLatin1String("vendite"))
        return QStringLiteral("fatture");
    static const QPair<const char*, const char*> per_tipo[] = {
        {"bolla", "bolle"},   {"corrispettivo", "corrispettivi"}, {"ddt", "ddt"},
        {"ordine", "ordini"}, {"preventivo", "preventivi"},
    };
    // Matched by its beginning, so every type that starts with "fattura" counts as an invoice; the
    // types in the table must match whole, and "bolla" gives "bolle".
    if (tipo_documento.startsWith(QLatin1String("fattura")))
        return QStringLiteral("fatture");
    for (const auto& [tipo, scelta] : per_tipo)
        if (tipo_documento == QLatin1String(tipo))
            return QLatin1String(scelta);
    // A sales document type with no family of its own starts from all of them.
    return QStringLiteral("tutti");
}

query_ultimi_prezzi costruisci_query_ultimi_prezzi(const scelte_ultimi_prezzi& s)
{
    const auto [inizio, fine] = famiglie_ultimi_prezzi(s.tipo_modulo);
    QStringList parti;
    // The choice is compared only with the module's own families, so one belonging to another
    // module adds no part.
    for (auto* f = inizio; f != fine; ++f)
        if (s.scelta == QLatin1String("tutti") || s.scelta == QLatin1String(f->scelta))
            parti << (f->lato == lato_ultimi_prezzi::magazzino ? parte_magazzino_ultimi_prezzi(*f, s)
                                                               : parte_documenti_ultimi_prezzi(*f, s));
    query_ultimi_prezzi q;
    // Returned with neither text nor parameters set; the caller must check for this before
    // opening.
    if (parti.isEmpty())
        return q;
    // The limits keep the sort number within the selected columns. Columns 1 to 3, the two dates
    // and the number, sort downwards; the others sort upwards and then by latest registration
    // date. So 0 gives "order by 1 desc", 8 gives "order by 8, 1 desc" and 40 is taken as 16.
    const int colonna = qBound(1, s.ordinamento, 16);
    q.testo = parti.join(QStringLiteral("\nunion all\n")) + QStringLiteral("\norder by ") + QString::number(colonna) +
        (colonna <= 3 ? QStringLiteral(" desc") : QStringLiteral(", 1 desc"));
    // Placed after the last select, sort and limit apply to the whole union: 20 rows in all, not
    // 20 for each family.
    if (!s.tutti_record)
        q.testo += QStringLiteral("\nlimit 20");
    // The stock part alone has no party or current row placeholders. With "tutti" in "articoli"
    // the document parts beside it do have the current row ones, so only the single choice counts
    // here.
    const bool solo_magazzino = s.scelta == QLatin1String("magazzino");
    // Each name is given once, though every part of the union may repeat its placeholder. A
    // condition changed in the part builders must be changed here as well.
    if (s.esiste_articolo)
        q.parametri << qMakePair(QStringLiteral("art_codice"), QVariant(s.art_codice));
    if (!solo_magazzino && s.tipo_modulo != QLatin1String("articoli") && !s.tutti_cli_for)
        q.parametri << qMakePair(QStringLiteral("cfg_codice"), QVariant(s.cfg_codice));
    if (!solo_magazzino) {
        q.parametri << qMakePair(QStringLiteral("tipo_documento"), QVariant(s.tipo_documento))
                    << qMakePair(QStringLiteral("progressivo"), QVariant(qint64(s.progressivo)))
                    << qMakePair(QStringLiteral("riga"), QVariant(s.riga));
    }
    if (s.dalla_data.isValid())
        q.parametri << qMakePair(QStringLiteral("dalla_data"), QVariant(s.dalla_data));
    return q;
}

QString programma_documento(const QString& tipo_modulo, const QString& tipo_documento_riga)
{
    namespace td = tipo_documento;
    // A type that is not found gives an empty name, as do the exclusions below and an unknown
    // module. "articoli" shares the purchase branch because its document families are the purchase
    // ones.
    const riga_tipo_documento* tipo = cerca_tipo_documento(tipo_documento_riga);
    if (!tipo)
        return QString();
    // The prices a customer was given: not the delivery note to a supplier
    // nor the quote to a nominative.
    if (tipo_modulo == QLatin1String("vendite"))
        return td::per_fornitore(tipo_documento_riga) || td::per_nominativo(tipo_documento_riga)
            ? QString()
            : QString::fromLatin1(tipo->programma_vendita);
    // The prices a supplier asked: not the goods a customer sent back.
    if (tipo_modulo == QLatin1String("acquisti") || tipo_modulo == QLatin1String("articoli"))
        return td::e(tipo_documento_riga, td::ddt_clienti) ? QString() : QString::fromLatin1(tipo->programma_acquisto);
    return QString();
}
