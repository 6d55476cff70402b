// The condition stages of the price search: a customer's personal
// conditions, its promotions with their lots and a supplier's conditions,
// each looked up by the key kinds in the company's order.
#include "ZZCERCA_PREZZO.h"

#include "DMARC.h"
#include "TField.h"
#include "TParams.h"
#include "ausili_prezzi.h"
#include "query_vx.h"
#include "tipi_chiave.h"

#include <cmath>

namespace {

// The flags are positional and follow the member order of tipo_chiave; the second flag, the
// branch, is false in each row because supplier conditions have no branch column. The order of the
// rows here gives no priority: that comes from the company's list of names, and each name must
// match one of these exactly to be found.
const tipo_chiave kChiaviFornitori[] = {
    {"fornitore/articolo", true, false, false, true, false},
    {"fornitore/categoria articoli", true, false, false, false, true},
    {"fornitore", true, false, false, false, false},
    {"categoria fornitori/articolo", false, false, true, true, false},
    {"categoria fornitori/categoria articoli", false, false, true, false, true},
    {"categoria fornitori", false, false, true, false, false},
    {"articolo", false, false, false, true, false},
    {"categoria articoli", false, false, false, false, true},
    {"tutti", false, false, false, false, false},
};

// Exact, case-sensitive match. The array is taken by reference so that its length is deduced, and
// the result points into that array, so nobody frees it. An unknown name gives null, which
// apri_chiave turns into "nothing found".
template <std::size_t N> const tipo_chiave* tipo_per_nome(const tipo_chiave (&tipi)[N], const QString& nome)
{
    for (const tipo_chiave& t : tipi)
        if (nome == QLatin1String(t.nome))
            return &t;
    return nullptr;
}

// A key column of a table, the member of the kind that says whether it holds
// `valore`.
struct colonna_chiave {
    // The column name serves also as the parameter name, both in the text and when binding.
    const char* colonna;
    bool tipo_chiave::*ruolo;
    QString valore;
};

// Tries one kind: its columns holding their values, the others empty, in the
// period. A value the kind needs and the search lacks matches nothing: an
// empty category would otherwise reach the rows of every party.
bool apri_chiave(TMyQuery_vx& query, const QString& inizio, const QString& tabella, const tipo_chiave* tipo,
                 std::initializer_list<colonna_chiave> colonne, const QDate& data)
{
    if (!tipo)
        return false;
    // For "fornitore/articolo" on fls this builds: frn_codice = :frn_codice, ts2_codice = '',
    // art_codice = :art_codice, ts3_codice = '', then the period.
    QString sql = inizio + QStringLiteral("\nwhere ");
    for (const colonna_chiave& c : colonne) {
        const bool pieno = tipo->*c.ruolo;
        // Leaves before `query` is touched, so it still holds whatever was opened earlier: callers
        // must go by the result, not by the query's row.
        if (pieno && c.valore.isEmpty())
            return false;
        const QString nome = QLatin1String(c.colonna);
        // The columns outside the kind must be tested as empty, not left out. Otherwise the kind
        // "articolo" would also accept a row meant for one supplier and that article, and give its
        // price to others.
        sql += tabella + u'.' + nome + (pieno ? QStringLiteral(" = :") + nome : QStringLiteral(" = ''")) +
            QStringLiteral(" and ");
    }
    // Both ends of the period count: a row whose data_fine is the price date still applies.
    sql += tabella + QStringLiteral(".data_inizio <= :data and ") + tabella +
        QStringLiteral(".data_fine >= :data limit 1");
    imposta_testo(query, sql);
    // Only the columns written as parameters are bound; those compared with '' have no parameter
    // in the text.
    for (const colonna_chiave& c : colonne)
        if (tipo->*c.ruolo)
            query.ParamByName(QLatin1String(c.colonna))->set_AsString(c.valore);
    query.ParamByName(QStringLiteral("data"))->set_AsDate(data);
    query.Open();
    return !query.IsEmpty();
}

// One query that can rule out all the key kinds at once: each column may hold the search's value
// or be empty, which covers any row a kind could match. A miss is therefore final, but a hit is
// not: ind_codice is not tested, so a row of another branch passes here and is refused later by
// the keyed lookups.
QString testo_rapido_cliente(const QString& tabella)
{
    return QStringLiteral("select id\nfrom ") + tabella +
        QStringLiteral("\nwhere data_inizio <= :data and data_fine >= :data\n"
                       "and (cli_codice = :cli_codice or cli_codice = '')\n"
                       "and (ts1_codice = :ts1_codice or ts1_codice = '')\n"
                       "and (art_codice = :art_codice or art_codice = '')\n"
                       "and (ts3_codice = :ts3_codice or ts3_codice = '')\nlimit 1");
}

// Looser than the customer's test: one matching column is enough, or four empty ones for the kind
// "tutti". A row of this article for another supplier passes, so a hit only means that the keyed
// lookups are worth trying.
const QString kRapidoFornitore = QStringLiteral(
    "select fls.id, fls.prezzo, fls.importo_extra, fls.iva_inclusa, fls.tsm_codice, nom.tva_codice\nfrom fls\n"
    "left join nom on nom.codice = fls.frn_codice\nwhere data_inizio <= :data and data_fine >= :data\n"
    "and (frn_codice = :frn_codice or ts2_codice = :ts2_codice or art_codice = :art_codice or ts3_codice = "
    ":ts3_codice or\n(frn_codice = '' and ts2_codice = '' and art_codice = '' and ts3_codice = '')) limit 1");

const QString kOttimizza = QStringLiteral("ottimizza");
const QString kSomma = QStringLiteral("somma");

} // namespace

bool TCERCA_PREZZO::cerca_condizioni_cls(const QString& tipo, const QString& ts1_codice, const QString& ts3_codice)
{
    return cerca_chiave_cliente(*cls, QStringLiteral("cls"), tipo, ts1_codice, ts3_codice);
}

bool TCERCA_PREZZO::cerca_promozioni_pca(const QString& tipo, const QString& ts1_codice, const QString& ts3_codice)
{
    return cerca_chiave_cliente(*pca, QStringLiteral("pca"), tipo, ts1_codice, ts3_codice);
}

bool TCERCA_PREZZO::cerca_chiave_cliente(TMyQuery_vx& query, const QString& tabella, const QString& tipo,
                                         const QString& ts1_codice, const QString& ts3_codice)
{
    // The left join keeps the rows without an article, such as those of a category. The article's
    // sales unit is selected because colonna_vendita needs it to choose between a price column and
    // its per-unit twin.
    return apri_chiave(query,
                       QStringLiteral("select %1.*, art.tum_codice_vendite\nfrom %1\nleft join art on art.codice = "
                                      "%1.art_codice")
                           .arg(tabella),
                       tabella, tipo_per_nome(kChiaviClienti, tipo),
                       {{"cli_codice", &tipo_chiave::parte, f_cfg_codice},
                        {"ind_codice", &tipo_chiave::filiale, f_filiale},
                        {"ts1_codice", &tipo_chiave::categoria_parte, ts1_codice},
                        {"art_codice", &tipo_chiave::articolo, f_art_codice},
                        {"ts3_codice", &tipo_chiave::categoria_articolo, ts3_codice}},
                       f_data_prezzo);
}

bool TCERCA_PREZZO::cerca_condizioni_fls(const QString& tipo, const QString& frn_codice, const QString& ts3_codice,
                                         const QString& ts2_codice)
{
    // An unknown name leaves `t` null; it is passed on, and apri_chiave answers false. Both texts
    // yield a tva_codice column, so the caller can read it whichever kind matched, and takes an
    // empty one as the accounting currency.
    const tipo_chiave* t = tipo_per_nome(kChiaviFornitori, tipo);
    // Only a row of the supplier itself has a currency of its own.
    const QString inizio = t && t->parte
        ? QStringLiteral("select fls.id, fls.prezzo, fls.importo_extra, fls.iva_inclusa, fls.tsm_codice, "
                         "nom.tva_codice, frn_codice, art_codice, ts2_codice, ts3_codice, fls.note\nfrom fls\n"
                         "left join nom on nom.codice = fls.frn_codice")
        : QStringLiteral("select fls.id, fls.prezzo, fls.importo_extra, fls.iva_inclusa, fls.tsm_codice, "
                         "'' tva_codice, frn_codice, art_codice, ts2_codice, ts3_codice, fls.note\nfrom fls");
    return apri_chiave(*fls, inizio, QStringLiteral("fls"), t,
                       {{"frn_codice", &tipo_chiave::parte, frn_codice},
                        {"ts2_codice", &tipo_chiave::categoria_parte, ts2_codice},
                        {"art_codice", &tipo_chiave::articolo, f_art_codice},
                        {"ts3_codice", &tipo_chiave::categoria_articolo, ts3_codice}},
                       f_data_prezzo);
}

bool TCERCA_PREZZO::righe_in_vigore(TMyQuery_vx& query, const QString& tabella, const QDate& data)
{
    // Without the memo nothing is known in advance: true means "go on and ask", not that rows
    // exist.
    if (!memo_attivo)
        return true;
    const std::pair<QString, QDate> chiave{tabella, data};
    if (const auto trovato = memo_in_vigore.constFind(chiave); trovato != memo_in_vigore.cend())
        return *trovato;
    // A query of its own on the same connection, so that the text and row of `query` stay as they
    // are.
    const auto in_vigore = db::query(query.Connection(),
                                     QStringLiteral("select id from ") + tabella +
                                         QStringLiteral(" where data_inizio <= :data and data_fine >= :data limit 1"));
    const bool trovate = in_vigore->apri({{"data", data}});
    // A negative answer is stored too; it is the one that spares the later lookups.
    memo_in_vigore.insert(chiave, trovate);
    return trovate;
}

// Goes from the cheapest test to the dearest: the table and day, the quick test, then one query
// per key kind. The party's and the article's rows must already be open, as both discount
// categories come from them. On true, `query` stands on the row found; on false its content means
// nothing.
bool TCERCA_PREZZO::trova_condizione_cliente(TMyQuery_vx& query, const QString& tabella, const QStringList& ordine)
{
    const QString ts1 = cli_frn->testo("ts1_codice");
    const QString ts3 = art->testo("ts3_codice");
    // The quick test asks the same period first.
    if (!righe_in_vigore(query, tabella, f_data_prezzo))
        return false;
    // The row this opens is only a sign that something may match. It is not used: the keyed
    // lookups below replace it in the same query.
    if (!apri_se_non_vuota(query, testo_rapido_cliente(tabella),
                           {{"data", f_data_prezzo},
                            {"cli_codice", f_cfg_codice},
                            {"ts1_codice", ts1},
                            {"art_codice", f_art_codice},
                            {"ts3_codice", ts3}}))
        return false;
    // The first kind that finds a row wins, even if a later kind would give a better price.
    for (const QString& tipo : ordine)
        if (cerca_chiave_cliente(query, tabella, tipo, ts1, ts3))
            return true;
    return false;
}

// Currency and rate both come from the party's open row, so that row must be the customer of the
// current search.
double TCERCA_PREZZO::dalla_valuta_cliente(double valore) const
{
    return converti_valuta(valore, cli_frn->testo("tva_codice"), cambio_del_giorno(*cli_frn));
}

void TCERCA_PREZZO::notifica_condizione_cliente(const QString& intestazione, const TDataSet& riga) const
{
    notifica(QStringLiteral("utilizzate le condizioni (prezzo o sconto) del listino ") + intestazione +
             QStringLiteral("\rcliente: ") + riga.testo("cli_codice") + QStringLiteral("\rfiliale: ") +
             riga.testo("ind_codice") + QStringLiteral("\rarticolo: ") + riga.testo("art_codice") +
             QStringLiteral("\rcategoria sconti clienti: ") + riga.testo("ts1_codice") +
             QStringLiteral("\rcategoria sconti articoli: ") + riga.testo("ts3_codice"));
}

// Lays the condition over the price and first code already found, in a fixed order: the list it
// names, its own price and code or those of its break, then the extra amount.
bool TCERCA_PREZZO::cerca_condizioni_cliente()
{
    if (!trova_condizione_cliente(*cls, QStringLiteral("cls"), ARC->codici.ordine_ricerca_cls))
        return false;
    const QString listino = cls->testo("tlv_codice");
    // Must run before the condition's own values are applied: it writes the price and first code,
    // which those values then replace or add to.
    if (!listino.isEmpty())
        cerca_listino_vendita(listino);
    double p = colonna_vendita(*cls, QStringLiteral("prezzo"));
    double e = colonna_vendita(*cls, QStringLiteral("importo_extra"));
    QString d = cls->testo("tsm_codice");
    ignora_promozioni = cls->testo("ignora_promozioni");
    // A break that applies replaces both price and code, even with 0 or an empty code; the extra
    // amount stays that of the main row. The break borrows the article's unit from the cls row.
    if (apri_scaglione(*clssc, QStringLiteral("id_cls"), int(cls->numero("id")), cls->testo("gestione_scaglioni"))) {
        p = colonna_vendita(*clssc, *cls, QStringLiteral("prezzo"));
        d = clssc->testo("tsm_codice");
    }
    const QString iva_inclusa = cls->testo("iva_inclusa");
    p = allinea_iva(p, iva_inclusa);
    e = allinea_iva(e, iva_inclusa);
    // A price of its own brings its own code, even an empty one, so the list's discount is not
    // taken off a special price. From 100 with code A, a condition of 80 without a code gives 80
    // and no discount.
    if (p != 0) {
        f_prezzo = dalla_valuta_cliente(p);
        f_tsm_codice = d;
    }
    // This matters when the condition has no price: the code alone replaces the first one and the
    // price stays. From 100 with code A, a condition with only B gives 100 with B.
    if (!d.isEmpty())
        f_tsm_codice = d;
    // Added to whichever price now stands, the condition's or the earlier one: 80 with an extra of
    // 5 gives 85. It is rounded again after the sum.
    if (e != 0)
        f_prezzo = arrotonda_prezzo(f_prezzo + e);
    notifica_condizione_cliente(QStringLiteral("personalizzato (tabella CLS)"), *cls);
    return true;
}

// Needs the price and first code of the earlier stages in place, since the promotion is compared
// with them, subtracted from them or put over them.
void TCERCA_PREZZO::cerca_promozioni()
{
    if (!trova_condizione_cliente(*pca, QStringLiteral("pca"), ARC->codici.ordine_ricerca_pca))
        return;
    double u = colonna_vendita(*pca, QStringLiteral("prezzo"));
    QString h = pca->testo("tsm_codice");
    if (apri_scaglione(*pcasc, QStringLiteral("id_pca"), int(pca->numero("id")), pca->testo("gestione_scaglioni"))) {
        u = colonna_vendita(*pcasc, *pca, QStringLiteral("prezzo"));
        h = pcasc->testo("tsm_codice");
    }
    u = allinea_iva(u, pca->testo("iva_inclusa"));
    // A promotion that loses the comparison leaves no trace: no lot amounts and no notice.
    if (!combina_promozione(pca->testo("operazione"), u, h))
        return;
    const double venduta = pca->numero("quantita_venduta");
    // A lot of 0 pieces means no lots; the test also keeps importi_lotti from dividing by zero.
    if (f_tre_per_due && venduta != 0)
        importi_lotti(venduta, pca->numero("quantita_addebitata"));
    notifica_condizione_cliente(QStringLiteral("promozioni (tabella PCA)"), *pca);
}

// The promotion's price is in the customer's currency: it is brought into
// the document's before it is compared or subtracted, whatever the
// operation, and never converted twice.
bool TCERCA_PREZZO::combina_promozione(const QString& operazione, double u, const QString& h)
{
    if (u != 0)
        u = dalla_valuta_cliente(u);
    // Compares what is left of each price after the first discount chain; the second code plays no
    // part. Against 100 with 10% off, thus 90, a promotion of 95 without discount is refused and
    // one of 85 is taken. A tie keeps the current price. When taken, price and code go together,
    // even if the code is empty.
    if (operazione == kOttimizza) {
        if (u != 0) {
            if (percentuale_totale_sconto(f_tsm_codice) * f_prezzo / 100 <= percentuale_totale_sconto(h) * u / 100)
                return false;
            f_prezzo = u;
            f_tsm_codice = h;
            return true;
        }
        // With no price, only the discounts compete: the code is taken if it leaves a smaller
        // share, such as 80 against 90, and the price stays.
        if (h.isEmpty() || percentuale_totale_sconto(h) >= percentuale_totale_sconto(f_tsm_codice))
            return false;
        f_tsm_codice = h;
        return true;
    }
    // Here the promotion's price is an amount to take off: 100 with 5 gives 95. Its code goes to
    // the second discount, so the first one remains and both chains apply.
    if (operazione == kSomma) {
        if (u != 0)
            f_prezzo = arrotonda_prezzo(f_prezzo - u);
        if (!h.isEmpty())
            f_tsm_codice_art = h;
        return true;
    }
    // Any other operation, an empty one included, replaces. Unlike in a personal condition, a
    // price without a code keeps the current first code.
    if (u != 0)
        f_prezzo = u;
    if (!h.isEmpty())
        f_tsm_codice = h;
    return true;
}

// Of every lot of `venduta` pieces only `addebitata` are charged: the
// difference of the two values, each through both discount chains, is the
// row's discount amount.
void TCERCA_PREZZO::importi_lotti(double venduta, double addebitata)
{
    // Fractions of a piece are dropped before the lots are counted.
    const double pezzi = std::trunc(f_quantita);
    // Only a notice: the complete lots are still discounted below.
    if (std::fmod(pezzi, venduta) != 0)
        notifica(QStringLiteral("è in corso una promozione ") + QString::number(venduta) + QStringLiteral(" x ") +
                 QString::number(addebitata) +
                 QStringLiteral("\re la quantità venduta non è multiplo della "
                                "promozione"));
    // Whole lots only: 7 pieces in a 3 x 2 promotion make 2 lots, and the seventh piece earns
    // nothing. Fewer pieces than a lot give 0 lots and so zero amounts.
    f_coefficiente_pca = std::trunc(pezzi / venduta);
    // Rounds after the product and after each discount chain, so changing the order or merging the
    // steps can shift the result by a rounding unit. It uses the price and codes as the promotion
    // has just left them.
    const auto valore = [this](double quantita) {
        double v = arrotonda_importo(quantita * f_coefficiente_pca * f_prezzo);
        v = arrotonda_importo(v * percentuale_totale_sconto(f_tsm_codice) / 100);
        return arrotonda_importo(v * percentuale_totale_sconto(f_tsm_codice_art) / 100);
    };
    // With 7 pieces at 10 in a 3 x 2 promotion and no discounts: gross 2 x 3 x 10 = 60, net 2 x 2
    // x 10 = 40, discount amount 20.
    f_importo_lordo_pca = valore(venduta);
    f_importo_netto_pca = valore(addebitata);
    f_importo_sconto = arrotonda_importo(f_importo_lordo_pca - f_importo_netto_pca);
}

// Supplier conditions know only quantity breaks; a row of no supplier is in
// the accounting currency.
void TCERCA_PREZZO::cerca_condizioni_fornitore(const QString& frn_codice)
{
    const QString ts2 = cli_frn->testo("ts2_codice");
    const QString ts3 = art->testo("ts3_codice");
    // The text is set on each call because the keyed lookups of the previous search left their own
    // in the same query.
    imposta_testo(*fls, kRapidoFornitore);
    if (!fls->apri({{"data", f_data_prezzo},
                    {"frn_codice", frn_codice},
                    {"ts2_codice", ts2},
                    {"art_codice", f_art_codice},
                    {"ts3_codice", ts3}}))
        return;
    bool trovata = false;
    // The assignment inside the condition is intended: it keeps the outcome for the test after the
    // loop, which is also right when the company's order is empty.
    for (const QString& tipo : ARC->codici.ordine_ricerca_fls)
        if ((trovata = cerca_condizioni_fls(tipo, frn_codice, ts3, ts2)))
            break;
    if (!trovata)
        return;
    double u = fls->numero("prezzo");
    double w = fls->numero("importo_extra");
    QString d = fls->testo("tsm_codice");
    // The break's price is read straight from its column, with no per-unit twin as in the
    // customer's conditions. The extra amount stays that of the main row.
    if (apri_scaglione(*flssc, QStringLiteral("id_fls"), int(fls->numero("id")), QStringLiteral("quantita"))) {
        u = flssc->numero("prezzo");
        d = flssc->testo("tsm_codice");
    }
    const QString iva_inclusa = fls->testo("iva_inclusa");
    u = allinea_iva(u, iva_inclusa);
    w = allinea_iva(w, iva_inclusa);
    if (u != 0) {
        const QString valuta = fls->testo("tva_codice");
        // The currency is empty for kinds that don't name the supplier, and also when its nom row
        // is missing or has none. Those prices are converted from the accounting currency at rate
        // 1.
        f_prezzo = valuta.isEmpty() ? converti_valuta(u, ARC->formati.divisa_di_conto, 1)
                                    : converti_valuta(u, valuta, cambio_del_giorno(*cli_frn));
        f_tsm_codice = d;
    }
    // As for customers, a code without a price changes only the discount.
    if (!d.isEmpty())
        f_tsm_codice = d;
    if (w != 0)
        f_prezzo = arrotonda_prezzo(f_prezzo + w);
    QString testo = QStringLiteral(
                        "utilizzate le condizioni (prezzo o sconto) del listino personalizzato (tabella FLS)\r"
                        "fornitore: ") +
        fls->testo("frn_codice") + QStringLiteral("\rarticolo: ") + fls->testo("art_codice") +
        QStringLiteral("\rcategoria sconti fornitori: ") + fls->testo("ts2_codice") +
        QStringLiteral("\rcategoria sconti articoli: ") + fls->testo("ts3_codice");
    // The note follows after a blank line, and one of only spaces is left out.
    const QString nota = fls->testo("note").trimmed();
    if (!nota.isEmpty())
        testo += QStringLiteral("\r\r") + nota;
    notifica(testo);
}
