/*
 * Finds the unit price at which an article's stock is valued on a date, by the valuation type
 * asked for. przinv sets the start of the year and clears the average's totals, calcola_per_tipo
 * picks the method, and a result of 0 sends the search on to an average, the standard cost and a
 * price list in turn. The type is passed by reference and comes back as the one that gave the
 * price. Methods share state: prezzo_medio_bilancio leaves its totals in members that prezzo_fifo
 * reads, and prezzo_lifo builds its layers in `scaglioni`. Values are rounded at each step, so the
 * order of the sums matters.
 */
#include "ZZPRZINV.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyConnection.h"
#include "TParams.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// The kind of a movement row that carries value; in somma_movimenti the other kinds count for
// their quantity alone.
const QString kNormale = QStringLiteral("normale");
const QString kMedioBilancio = QStringLiteral("prezzo medio bilancio");
const QString kMedioDinamico = QStringLiteral("prezzo medio dinamico");
const QString kCostoStandard = QStringLiteral("costo standard");

// Quantities keep the columns' six decimals, so that a test on 0 or a
// comparison never meets binary error.
double quantita_somma(double a, double b) { return arrotonda(6, a + b); }

// The first eight characters are the whole of "l.i.f.o.", so "l.i.f.o. ultimo mese" matches too.
bool inizia_lifo(const QString& tipo) { return tipo.left(8) == QLatin1String("l.i.f.o."); }

// The joins of a movement row to its header, causal code and own deposit
// (the row's, or the header's when `deposito` says "mmt").
QString movimenti_propri(const char* deposito = "mmr")
{
    // These are inner joins, so a row whose deposit is not marked as own drops out of every query
    // built on this text.
    return QStringLiteral("from mmr\n"
                          "inner join mmt on mmt.progressivo = mmr.progressivo\n"
                          "inner join tmo on tmo.codice = mmt.tmo_codice\n"
                          "inner join tma on tma.codice = %1.tma_codice and tma.proprieta = 'si'\n")
        .arg(QLatin1String(deposito));
}

// Valued unloads of the working year between two dates, by row kind.
QString testo_decrementi()
{
    // The grouping by kind is what lets somma_movimenti take the quantity of all rows but the
    // value of the normal ones.
    return QStringLiteral("select mmr.tipo_movimento, sum(mmr.quantita) quantita,\n"
                          "sum(mmr.importo_euro + mmr.importo_spese_euro) importo_euro\n") +
        movimenti_propri() +
        QStringLiteral("where mmr.art_codice = :art_codice and mmt.ese_codice = :ese_codice\n"
                       "and (mmt.data_registrazione between :dalla_data and :alla_data)\n"
                       "and tmo.valorizzazione = 'decrementa' and mmr.importo_euro  <> 0\n"
                       "group by mmr.tipo_movimento");
}

// Valued loads of the working year up to a date, and, with :con_apertura
// "si", the year's opening rows. An opening causal that also loads value is
// counted once, as the opening.
QString testo_incrementi()
{
    // The two halves are joined with "union all" because a plain union would merge an opening row
    // and a load row that happen to have equal figures. The opening half has no date test: the
    // year's code alone selects its rows.
    return QStringLiteral("select mmr.tipo_movimento, sum(mmr.quantita) quantita,\n"
                          "sum(mmr.importo_euro + mmr.importo_spese_euro) importo_euro\n") +
        movimenti_propri() +
        QStringLiteral(
               "where mmr.art_codice = :art_codice and mmt.ese_codice = :ese_codice\n"
               "and (mmt.data_registrazione between :data_inizio and :alla_data)\n"
               "and tmo.valorizzazione = 'incrementa' and (mmr.importo_euro <> 0 or mmr.importo_spese_euro <> 0)\n"
               "and tmo.tipo_movimento <> 'apertura inventario'\n"
               "group by mmr.tipo_movimento\n"
               "union all\n"
               "select mmr.tipo_movimento, sum(mmr.quantita) quantita, sum(mmr.importo_euro) importo_euro\n") +
        movimenti_propri() +
        QStringLiteral("where mmr.art_codice = :art_codice and mmt.ese_codice = :ese_codice\n"
                       "and tmo.tipo_movimento = 'apertura inventario' and :con_apertura = 'si'\n"
                       "group by mmr.tipo_movimento");
}

QString testo_mag_esercizio()
{
    // Database functions compute the year's totals in one row for the article. somma_esercizio
    // reads the loads and, when asked, the opening figures.
    return QStringLiteral(
        "select f_esistenza(art.codice, '', :ese_codice, :data_inizio, :data_bilancio) esistenza,\n"
        "f_quantita_entrate_val(art.codice, :ese_codice, :data_inizio, :data_bilancio) quantita_entrate_val,\n"
        "f_valore_entrate_val(art.codice, :ese_codice, :data_inizio, :data_bilancio) valore_entrate_val,\n"
        "f_quantita_apertura(art.codice, '', :ese_codice) quantita_apertura,\n"
        "f_valore_apertura(art.codice, :ese_codice) valore_apertura\n"
        "from art where art.codice = :art_codice");
}

// The standard-cost list of the company's settings sheet, read from the
// session's own system database (a cloud customer's has a suffix).
QString testo_art(const QString& database_sistema)
{
    // A database name cannot be a bound parameter, so it goes into the text itself, after
    // controlla_identificatore has had it. The left join keeps an article without a current list
    // price, because przinv also needs its supplier from this query.
    controlla_identificatore(database_sistema);
    return QStringLiteral("select frn_codice, lsa.prezzo lsa_costo_standard from art\n"
                          "left join lsa on lsa.art_codice = art.codice and lsa.tla_codice =\n"
                          "(select tla_codice_costo_standard from %1.dit05 where codice = @dit_codice)\n"
                          "and current_date between lsa.data_inizio and lsa.data_fine\n"
                          "where art.codice = :codice")
        .arg(database_sistema);
}

QString testo_fifo_scatti()
{
    // Rows that are not normal keep their quantity but bring no value, so free goods lower the
    // unit cost. The descending order is what makes fifo_a_scatti start from the newest load; the
    // row number settles the order within one document.
    return QStringLiteral("select mmr.quantita,\n"
                          "case when mmr.tipo_movimento = 'normale' then mmr.importo_euro else 0 end importo_euro,\n"
                          "case when mmr.tipo_movimento = 'normale' then mmr.importo_spese_euro else 0 end "
                          "importo_spese_euro\n"
                          "from mmr\n"
                          "inner join mmt on mmt.progressivo = mmr.progressivo\n"
                          "inner join tmo on tmo.codice = mmt.tmo_codice\n"
                          "where mmr.art_codice = :art_codice\n"
                          "and mmr.quantita <> 0\n"
                          "and mmt.data_registrazione <= :data_registrazione\n"
                          "and tmo.valorizzazione = 'incrementa'\n"
                          "order by mmt.data_registrazione desc, mmt.progressivo desc, mmr.riga desc");
}

QString testo_ultimo_costo()
{
    // Rows with quantity 0 are left out because calcola_ultimo_costo divides by the quantity of
    // the row returned.
    return QStringLiteral("select importo_euro + importo_spese_euro importo_euro, quantita\n") + movimenti_propri() +
        QStringLiteral("where mmr.art_codice = :art_codice and mmt.data_registrazione <= :data_registrazione\n"
                       "and tmo.ultimi_valori = 'carico'\n"
                       "and mmr.quantita <> 0 and mmr.importo_euro <> 0 and mmr.tipo_movimento = 'normale'\n"
                       "order by mmt.data_registrazione desc, mmt.progressivo desc limit 1");
}

// One month's loads and unloads up to a day, the free rows without value
// (the header's deposit decides what is own).
QString testo_mese()
{
    // Unloads enter with a minus sign, so one row gives the month's net quantity and net value:
    // loads of 10 and unloads of 4 give 6. The working year comes from the session variable
    // @ese_codice, which must be set on the connection.
    return QStringLiteral("select sum(case when tmo.valorizzazione = 'incrementa' then mmr.quantita\n"
                          "else -mmr.quantita end) quantita,\n"
                          "sum(case when mmr.tipo_movimento <> 'normale' then 0\n"
                          "when tmo.valorizzazione = 'incrementa' then mmr.importo_euro + mmr.importo_spese_euro\n"
                          "else -(mmr.importo_euro + mmr.importo_spese_euro) end) importo\n") +
        movimenti_propri("mmt") +
        QStringLiteral("where mmt.ese_codice = @ese_codice and mmr.art_codice = :art_codice\n"
                       "and tmo.valorizzazione in ('incrementa', 'decrementa')\n"
                       "and mmt.data_registrazione between :dalla_data and :alla_data");
}

QString testo_esistenza_mese()
{
    // This is a standing stock, counted from @data_inizio up to the day, whereas testo_mese gives
    // the movement of one month alone. Closing rows are left out.
    return QStringLiteral("select sum(mmr.quantita_entrate - mmr.quantita_uscite) esistenza\n") +
        movimenti_propri("mmt") +
        QStringLiteral("where mmr.art_codice = :art_codice and mmt.ese_codice = @ese_codice\n"
                       "and data_registrazione between @data_inizio and :alla_data\n"
                       "and tmo.tipo_movimento <> 'chiusura inventario'");
}

QString testo_ultimo_mese()
{
    // Unlike the other loads this sum takes the amount without the charges.
    return QStringLiteral(
               "select mmr.tipo_movimento, sum(mmr.quantita) quantita, sum(mmr.importo_euro) importo_euro\n") +
        movimenti_propri() +
        QStringLiteral("where mmr.art_codice = :art_codice and mmt.ese_codice = :ese_codice\n"
                       "and (mmt.data_registrazione between :dalla_data and :alla_data)\n"
                       "and tmo.valorizzazione = 'incrementa' and mmr.importo_euro  <> 0\n"
                       "group by mmr.tipo_movimento");
}

} // namespace

TPRZINV::TPRZINV(TARC& modulo) : modulo_(modulo)
{
    // The queries go to three connections: the company's for most of them, modulo.arc for the
    // years and modulo.arcsor for the stored LIFO layers. Here they only get their text; the
    // methods open them with parameters.
    TMyConnection_vx* dit = modulo.arcdit;
    frs = db::query(dit, QStringLiteral("select tsm_codice from frs where frn_codice = :frn_codice and anno = :anno"));
    art = db::query(dit, testo_art(modulo.arc->Database()));
    tma = db::query(dit, QStringLiteral("select tla_codice_costo_standard from tma where codice = :codice"));
    cerca_prezzo_lsa = db::query(dit,
                                 QStringLiteral("select * from lsa where art_codice = :art_codice and "
                                                "tla_codice = :tla_codice and data_inizio <= :data_inizio "
                                                "and data_fine >= :data_fine"));
    // lif and fif read the same table in opposite orders: LIFO builds its layers from the oldest
    // year on, FIFO goes back from the newest.
    lif = db::query(dit,
                    QStringLiteral("select * from lif where art_codice = :art_codice and ese_codice < "
                                   ":ese_codice order by ese_codice"));
    fif = db::query(dit,
                    QStringLiteral("select * from lif where art_codice = :art_codice and ese_codice < "
                                   ":ese_codice order by ese_codice desc"));
    ultimo_costo = db::query(dit, testo_ultimo_costo());
    medio_incrementa = db::query(dit, testo_incrementi());
    ese = db::query(modulo.arc,
                    QStringLiteral("select data_inizio from ese where dit_codice = :dit_codice and codice = :codice"));
    medio_decrementa = db::query(dit, testo_decrementi());
    mag_esercizio = db::query(dit, testo_mag_esercizio());
    medio_incrementa_ultimo_mese = db::query(dit, testo_ultimo_mese());
    oar = db::query(dit,
                    QStringLiteral("select case when oar.quantita <> 0 then round(oar.importo_euro / "
                                   "oar.quantita, 4) else 0 end prezzo from oar where oar.art_codice = "
                                   ":art_codice order by oar.progressivo"));
    fifo_scatti = db::query(dit, testo_fifo_scatti());
    storico_lifo = db::query(modulo.arcsor,
                             QStringLiteral("select * from stainv_lifo where utn_codice = "
                                            ":utn_codice and art_codice = :art_codice and "
                                            "esercizio = :esercizio"));
    mese_ = db::query(dit, testo_mese());
    esistenza_mese_ = db::query(dit, testo_esistenza_mese());
    data_inizio_inventario = modulo.esercizio.data_inizio_esercizio;
}

TPRZINV::~TPRZINV() = default;

// ---- main valuation

void TPRZINV::przinv(const QString& art_codice, const QString& tma_codice, QString& tipo_inventario,
                     const QString& ese_codice, const QDate& alla_data, double esistenza, double& prezzo_inventario,
                     const QString& storico, bool /*raggruppamento*/)
{
    prezzo_inventario = 0;
    // somma_esercizio adds to these two totals, so they must start from 0 for each article. The
    // types that may fall back on the average below do not touch them, which lets that average
    // start clean as well.
    quantita_medio_bilancio = 0;
    importo_medio_bilancio = 0;
    imposta_inizio_inventario(ese_codice);

    // The type asked for is kept because calcola_per_tipo may overwrite `tipo_inventario`, and the
    // fallback depends on the request.
    const QString tipo_chiesto = tipo_inventario;
    prezzo_inventario = calcola_per_tipo(art_codice, tma_codice, tipo_inventario, alla_data, esistenza, storico);
    const bool ripiega_su_media = tipo_chiesto == kCostoStandard || tipo_chiesto == QLatin1String("costo ordine") ||
        tipo_chiesto == QLatin1String("fifo a scatti") || tipo_chiesto == QLatin1String("f.i.f.o. a scatti");
    // An article valued at "costo ordine" without orders gets 0 above and is tried here with the
    // average of the valuation date.
    if (prezzo_inventario == 0 && ripiega_su_media)
        prezzo_inventario = media_alla_data(art_codice, tipo_inventario, alla_data);
    // From here on each remaining type may fall back, "costo preventivo" among them, which
    // calcola_per_tipo answers with 0. The type reads standard cost from now on, even if that cost
    // is 0 too.
    if (prezzo_inventario == 0) {
        tipo_inventario = kCostoStandard;
        prezzo_inventario = costo_standard_articolo(art_codice);
    }
    const QString listino_valorizzazione = impostazione_ditta(QStringLiteral("tla_codice_valorizzazione"));
    if (prezzo_inventario == 0 && !listino_valorizzazione.isEmpty()) {
        // The last resort is read at today's date, not at the valuation date. If it has no row,
        // the price stays 0 and the type stays standard cost.
        if (const auto prezzo = prezzo_listino(art_codice, listino_valorizzazione, QDate::currentDate())) {
            tipo_inventario = kMedioBilancio;
            prezzo_inventario = *prezzo;
        }
    }
}

// Adds the supplier's yearly discounts to the main valuation. The price is set before the article
// is looked up, so an article not found keeps it undiscounted.
void TPRZINV::przinv(const QString& art_codice, const QString& tma_codice, QString& tipo_inventario,
                     const QString& ese_codice, const QDate& alla_data, double esistenza, double& prezzo_inventario,
                     bool /*gestionale*/, bool /*raggruppamento*/)
{
    const bool raggruppato = impostazione_ditta(QStringLiteral("inventario_raggruppato")) == QLatin1String("si");
    double prezzo = 0;
    przinv(art_codice, tma_codice, tipo_inventario, ese_codice, alla_data, esistenza, prezzo, QStringLiteral("no"),
           raggruppato);
    prezzo_inventario = prezzo;
    if (!art->apri({{"codice", art_codice}}))
        return;
    const QString fornitore = art->testo("frn_codice");
    // The discounts are those of the calendar year of the valuation date, which need not be the
    // working year.
    frs->apri({{"frn_codice", fornitore}, {"anno", alla_data.year()}});
    // Each discount is taken from the whole price, not from what is left.
    for (frs->First(); !frs->Eof(); frs->Next()) {
        // percentuale_totale_sconto is used as the percentage left to pay. With a price of 100 and
        // rows of 90 and 95, the discounts are 10 and 5 and the result is 85, where a chain of
        // discounts would give 85.5.
        const double sconto = arrotonda(
            6, prezzo - prezzo * modulo_.percentuale_totale_sconto(frs->testo("tsm_codice")) / 100);
        prezzo_inventario = arrotonda(6, prezzo_inventario - sconto);
    }
}

// prezzo_medio_dinamico and prezzo_medio_ultimo_mese count movements from the date left here, so
// this must run before a type is calculated.
void TPRZINV::imposta_inizio_inventario(const QString& ese_codice)
{
    // A year not found starts where the working year does, whatever was
    // valued before.
    data_inizio_inventario = modulo_.esercizio.data_inizio_esercizio;
    if (ese_codice == modulo_.esercizio.esercizio_attivo)
        return;
    if (ese->apri({{"dit_codice", modulo_.sessione.ditta_attiva}, {"codice", ese_codice}}))
        data_inizio_inventario = ese->FieldByName(QStringLiteral("data_inizio"))->AsDate();
}

// Handles the types that do not care whether the date is the balance date; the others go on to
// calcola_per_data. `tipo` may come back changed, and a result of 0 means that no price was found.
double TPRZINV::calcola_per_tipo(const QString& art_codice, const QString& tma_codice, QString& tipo,
                                 const QDate& alla_data, double esistenza, const QString& storico)
{
    if (tipo == kCostoStandard)
        return costo_standard(art_codice, tma_codice, tipo, alla_data);
    if (tipo == QLatin1String("prezzo medio mensile"))
        return prezzo_medio_mensile(art_codice, alla_data);
    if (tipo == QLatin1String("costo ordine"))
        return costo_ordine(art_codice);
    if (tipo == QLatin1String("costo preventivo"))
        return 0;
    if (tipo == QLatin1String("fifo a scatti") || tipo == QLatin1String("f.i.f.o. a scatti"))
        return fifo_a_scatti(art_codice, alla_data, esistenza);
    return calcola_per_data(art_codice, tipo, alla_data, esistenza, storico);
}

// The balance date and today are valued from the year's totals, other dates from the movements up
// to that day.
bool TPRZINV::al_bilancio(const QDate& alla_data) const
{
    return alla_data == modulo_.esercizio.data_bilancio_esercizio || alla_data == QDate::currentDate();
}

double TPRZINV::calcola_per_data(const QString& art_codice, QString& tipo, const QDate& alla_data, double esistenza,
                                 const QString& storico)
{
    const bool bilancio = al_bilancio(alla_data);
    // The averages decide by the requested name whether to count the opening stock, so it is
    // copied before `tipo` is overwritten below.
    const QString chiesto = tipo;
    // The average is worked out only when a branch calls it. It runs once at most, which matters
    // because prezzo_medio_bilancio adds to member totals and a second run would double them.
    const auto base = [&] {
        return bilancio ? prezzo_medio_bilancio(art_codice, chiesto)
                        : prezzo_medio_dinamico(art_codice, chiesto, alla_data, data_inizio_inventario);
    };
    if (chiesto == QLatin1String("prezzo medio")) {
        tipo = bilancio ? kMedioBilancio : kMedioDinamico;
        return base();
    }
    // Here the type keeps its name, since the averages test for it to leave out the opening and
    // the previous year.
    if (chiesto == QLatin1String("prezzo medio anno"))
        return base();
    if (chiesto == QLatin1String("ultimo costo")) {
        tipo = bilancio ? QStringLiteral("ultimo costo bilancio") : QStringLiteral("ultimo costo dinamico");
        return calcola_ultimo_costo(art_codice, alla_data);
    }
    // The flag tells prezzo_lifo whether to compare its price with that of the last month.
    if (chiesto == QLatin1String("l.i.f.o.") || chiesto == QLatin1String("l.i.f.o. ultimo mese"))
        return prezzo_lifo(art_codice, chiesto != QLatin1String("l.i.f.o."), base(), esistenza, storico);
    // Arguments are evaluated before the call, so the totals that prezzo_medio_bilancio leaves
    // behind are in place when prezzo_fifo reads them.
    if (chiesto == QLatin1String("f.i.f.o."))
        return prezzo_fifo(art_codice, base(), esistenza);
    return 0;
}

// `tipo` is set before the average is called, because the average reads it: under a plain average
// name the opening stock is counted.
double TPRZINV::media_alla_data(const QString& art_codice, QString& tipo, const QDate& alla_data)
{
    if (al_bilancio(alla_data)) {
        tipo = kMedioBilancio;
        return prezzo_medio_bilancio(art_codice, tipo);
    }
    tipo = kMedioDinamico;
    return prezzo_medio_dinamico(art_codice, tipo, alla_data, data_inizio_inventario);
}

// ---- standard cost, order cost, lists

double TPRZINV::costo_standard(const QString& art_codice, const QString& tma_codice, QString& tipo,
                               const QDate& alla_data)
{
    // The price tied to the article comes first, then the deposit's list, then the company's. Only
    // the last two depend on the valuation date, as the first is read for the current date.
    const double costo = costo_standard_articolo(art_codice);
    if (costo != 0)
        return costo;
    // The deposit's own list beats the company's.
    QString listino = impostazione_ditta(QStringLiteral("tla_codice_costo_standard"));
    if (tma->apri({{"codice", tma_codice}}) && !tma->testo("tla_codice_costo_standard").isEmpty())
        listino = tma->testo("tla_codice_costo_standard");
    if (listino.isEmpty())
        return 0;
    const auto prezzo = prezzo_listino(art_codice, listino, alla_data);
    if (!prezzo)
        return 0;
    // The new name tells the caller that the price came from a purchase list and not from the
    // article.
    tipo = QStringLiteral("listino acquisti costo standard");
    return *prezzo;
}

std::optional<double> TPRZINV::prezzo_listino(const QString& art_codice, const QString& tla_codice, const QDate& data)
{
    // The same date is bound to both ends, so a row matches when its period contains that day. An
    // empty result lets callers tell a missing row from a price of 0.
    if (!cerca_prezzo_lsa->apri(
            {{"art_codice", art_codice}, {"tla_codice", tla_codice}, {"data_inizio", data}, {"data_fine", data}}))
        return std::nullopt;
    // As in przinv this is the percentage left after the discounts: 80 on a list price of 50 gives
    // 80 * 50 / 100 = 40.
    const double netto = modulo_.percentuale_totale_sconto(cerca_prezzo_lsa->testo("tsm_codice"));
    return arrotonda(6, netto * cerca_prezzo_lsa->numero("prezzo") / 100);
}

double TPRZINV::costo_standard_articolo(const QString& art_codice)
{
    return art->apri({{"codice", art_codice}}) ? art->numero("lsa_costo_standard") : 0;
}

double TPRZINV::costo_ordine(const QString& art_codice)
{
    if (!oar->apri({{"art_codice", art_codice}}))
        return 0;
    // The rows come in ascending order of progressivo, so the last one is the order with the
    // highest number. The query has already turned a quantity of 0 into a price of 0.
    oar->Last();
    return oar->numero("prezzo");
}

// ---- averages

void TPRZINV::somma_esercizio(const QString& art_codice, const QString& esercizio, const QDate& data_inizio,
                              const QDate& data_bilancio, bool con_apertura, double& quantita, double& importo)
{
    // Adds to what the caller has already gathered, so that two years can be summed into the same
    // pair; when no row is found both stay as they are.
    if (!mag_esercizio->apri({{"art_codice", art_codice},
                              {"ese_codice", esercizio},
                              {"data_inizio", data_inizio},
                              {"data_bilancio", data_bilancio}}))
        return;
    quantita = quantita_somma(quantita, mag_esercizio->numero("quantita_entrate_val"));
    importo = arrotonda_importo(importo + mag_esercizio->numero("valore_entrate_val"));
    if (!con_apertura)
        return;
    // Loads of 10 for 100 and an opening of 5 for 40 bring the totals to 15 and 140.
    quantita = quantita_somma(quantita, mag_esercizio->numero("quantita_apertura"));
    importo = arrotonda_importo(importo + mag_esercizio->numero("valore_apertura"));
}

// While the previous year's stock is still open, the averages add that year's own figures to those
// of the active one.
bool TPRZINV::esercizio_precedente_aperto() const
{
    return modulo_.esercizio.esercizio_chiuso_magazzino_precedente == QLatin1String("no");
}

double TPRZINV::prezzo_medio_bilancio(const QString& art_codice, const QString& tipo)
{
    // LIFO leaves the opening stock out because prezzo_lifo gives earlier years their own layers.
    // The year's average leaves out both the opening and the previous year.
    const bool lifo = inizia_lifo(tipo);
    const bool anno = tipo == QLatin1String("prezzo medio anno");
    somma_esercizio(art_codice, modulo_.esercizio.esercizio_attivo, modulo_.esercizio.data_inizio_esercizio,
                    modulo_.esercizio.data_bilancio_esercizio, !lifo && !anno, quantita_medio_bilancio,
                    importo_medio_bilancio);
    if (esercizio_precedente_aperto() && !anno)
        somma_esercizio(art_codice, modulo_.esercizio.esercizio_precedente,
                        modulo_.esercizio.data_inizio_esercizio_precedente,
                        modulo_.esercizio.data_bilancio_esercizio_precedente, !lifo, quantita_medio_bilancio,
                        importo_medio_bilancio);
    // Totals of 15 and 140 give 9.333333. With nothing loaded the price is 0, which also avoids
    // the division and lets przinv look further.
    return quantita_medio_bilancio == 0 ? 0 : arrotonda(6, importo_medio_bilancio / quantita_medio_bilancio);
}

// The cursor is walked from the first row, and `segno` is 1 for loads and -1 for unloads. Ten
// pieces worth 100 and two of another kind give 12 pieces for 100, so goods without value lower
// the average.
void TPRZINV::somma_movimenti(TMyQuery_vx& query, double segno, double& quantita, double& importo)
{
    for (query.First(); !query.Eof(); query.Next()) {
        quantita = quantita_somma(quantita, segno * query.numero("quantita"));
        if (query.testo("tipo_movimento") == kNormale)
            importo = arrotonda_importo(importo + segno * query.numero("importo_euro"));
    }
}

double TPRZINV::prezzo_medio_dinamico(const QString& art_codice, const QString& tipo, const QDate& alla_data,
                                      const QDate& data_inizio)
{
    // The sums are local here; the member totals of the balance average are not filled by this
    // method.
    double quantita = 0, importo = 0;
    const bool lifo = inizia_lifo(tipo);
    if (esercizio_precedente_aperto() && tipo != QLatin1String("prezzo medio anno"))
        somma_esercizio(art_codice, modulo_.esercizio.esercizio_precedente,
                        modulo_.esercizio.data_inizio_esercizio_precedente,
                        modulo_.esercizio.data_bilancio_esercizio_precedente, !lifo, quantita, importo);
    // The opening stock is asked for through the query's own parameter, and LIFO goes without it
    // for the same reason as in prezzo_medio_bilancio.
    medio_incrementa->apri({{"art_codice", art_codice},
                            {"ese_codice", modulo_.esercizio.esercizio_attivo},
                            {"data_inizio", data_inizio},
                            {"alla_data", alla_data},
                            {"con_apertura", lifo ? QStringLiteral("no") : QStringLiteral("si")}});
    somma_movimenti(*medio_incrementa, 1, quantita, importo);
    medio_decrementa->apri({{"art_codice", art_codice},
                            {"ese_codice", modulo_.esercizio.esercizio_attivo},
                            {"dalla_data", data_inizio},
                            {"alla_data", alla_data}});
    // Unloads take away quantity and value: loads of 10 for 100 and unloads of 4 worth 60 leave 6
    // for 40, a price of 6.666667.
    somma_movimenti(*medio_decrementa, -1, quantita, importo);
    return quantita == 0 ? 0 : arrotonda(6, importo / quantita);
}

// A weighted average worked out month by month: each month's movement is added to the value
// carried over, and the stock at its end is valued at the resulting average. A date before the
// start of the year runs no month and gives 0.
double TPRZINV::prezzo_medio_mensile(const QString& art_codice, const QDate& alla_data)
{
    const QDate inizio = modulo_.esercizio.data_inizio_esercizio;
    if (!inizio.isValid() || !alla_data.isValid())
        return 0;
    // Both ends of the loop are first days of a month, so that the comparison hits the last month
    // exactly.
    const QDate ultimo_mese(alla_data.year(), alla_data.month(), 1);
    double esistenza_precedente = 0, valore = 0, esistenza = 0;
    // Month by month from the year's start, across the turn of the calendar
    // year, up to the valuation date.
    for (QDate mese(inizio.year(), inizio.month(), 1); mese <= ultimo_mese; mese = mese.addMonths(1)) {
        // The last month stops at the valuation date, the others at their last day.
        const QDate fine = mese == ultimo_mese ? alla_data : mese.addMonths(1).addDays(-1);
        mese_->apri({{"art_codice", art_codice}, {"dalla_data", mese}, {"alla_data", fine}});
        esistenza_mese_->apri({{"art_codice", art_codice}, {"alla_data", fine}});
        esistenza = arrotonda(6, esistenza_mese_->numero("esistenza"));
        // Suppose 10 pieces worth 100 are carried over, the month brings a net 10 worth 140, and
        // the stock at its end is 15. Then `quantita` is 20, `valore_mese` 240 and the new value
        // 15 * 240 / 20 = 180, which is 12 a piece.
        const double quantita = quantita_somma(mese_->numero("quantita"), esistenza_precedente);
        const double valore_mese = arrotonda_importo(valore + mese_->numero("importo"));
        valore = quantita == 0 ? 0 : arrotonda_importo(esistenza * valore_mese / quantita);
        // The stock counted by the database is carried on, not the sum above, because the two can
        // differ by movements that have no part in the valuation.
        esistenza_precedente = esistenza;
    }
    return esistenza == 0 ? 0 : arrotonda(6, valore / esistenza);
}

// Gives prezzo_lifo a figure to compare with; 0 means that there is none.
double TPRZINV::prezzo_medio_ultimo_mese(const QString& art_codice, bool /*raggruppamento*/)
{
    double quantita = 0, importo = 0;
    const QDate fine = modulo_.esercizio.data_fine_esercizio;
    medio_incrementa_ultimo_mese->apri({{"art_codice", art_codice},
                                        {"ese_codice", modulo_.esercizio.esercizio_attivo},
                                        {"dalla_data", fine.addMonths(-1)},
                                        {"alla_data", fine}});
    somma_movimenti(*medio_incrementa_ultimo_mese, 1, quantita, importo);
    medio_decrementa->apri({{"art_codice", art_codice},
                            {"ese_codice", modulo_.esercizio.esercizio_attivo},
                            {"dalla_data", data_inizio_inventario},
                            {"alla_data", fine}});
    somma_movimenti(*medio_decrementa, -1, quantita, importo);
    return quantita == 0 ? 0 : arrotonda(6, importo / quantita);
}

// ---- LIFO and FIFO

void TPRZINV::consuma_scaglioni(double quantita)
{
    // Takes from the newest layer backwards. With layers of 10, 5 and 3, removing 6 empties the 3,
    // leaves 3 to remove and cuts the 5 to 2. Rounding to four decimals at each step lets the
    // tests on 0 be exact.
    double da_togliere = arrotonda(4, quantita);
    for (auto s = scaglioni.rbegin(); s != scaglioni.rend() && da_togliere != 0; ++s) {
        // Emptied layers stay in the list with quantity 0 and are passed over here.
        if (s->quantita == 0)
            continue;
        if (s->quantita > da_togliere) {
            s->quantita = arrotonda(4, s->quantita - da_togliere);
            da_togliere = 0;
        } else {
            da_togliere = arrotonda(4, da_togliere - s->quantita);
            s->quantita = 0;
        }
    }
}

// Moves the layers from the previous closing quantity to `esistenza`.
void TPRZINV::porta_scaglioni(double& precedente, double esistenza, const QString& esercizio, double prezzo)
{
    // Going from 10 to 15 adds a layer of 5 at this year's price; going from 15 to 12 takes 3 off
    // the newest layers. An unchanged stock adds nothing, and its price is not used.
    esistenza = arrotonda(4, esistenza);
    if (esistenza > precedente)
        scaglioni.push_back({esercizio, arrotonda(4, esistenza - precedente), prezzo});
    else if (esistenza < precedente)
        consuma_scaglioni(precedente - esistenza);
    // The caller's running quantity moves on here, so the years must be given in ascending order.
    precedente = esistenza;
}

void TPRZINV::memorizza_scaglioni(const QString& art_codice)
{
    for (const scaglione& s : scaglioni) {
        if (s.quantita == 0)
            continue;
        // A row already stored for this user, article and year is left as it is. A repeated
        // valuation therefore adds no duplicate, but does not refresh the figures either.
        if (storico_lifo->apri({{"utn_codice", modulo_.sessione.utente_attivo},
                                {"art_codice", art_codice},
                                {"esercizio", s.esercizio}}))
            continue;
        storico_lifo->Append();
        storico_lifo->FieldByName(QStringLiteral("utn_codice"))->set_AsString(modulo_.sessione.utente_attivo);
        storico_lifo->FieldByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
        storico_lifo->FieldByName(QStringLiteral("esercizio"))->set_AsString(s.esercizio);
        storico_lifo->FieldByName(QStringLiteral("quantita"))->set_AsFloat(s.quantita);
        storico_lifo->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(s.prezzo);
        storico_lifo->FieldByName(QStringLiteral("importo"))->set_AsFloat(arrotonda_importo(s.quantita * s.prezzo));
        storico_lifo->Post();
    }
}

// Rebuilds the layers from the closing stock of each earlier year, then brings them to the
// quantity being valued. With closings of 10 at 2 and 15 at 3 and a stock of 12 now, the layers
// are 10 at 2 and 2 at 3, so the total is 26 and the price 2.166667.
double TPRZINV::prezzo_lifo(const QString& art_codice, bool ultimo_mese, double prezzo_base, double quantita,
                            const QString& storico)
{
    scaglioni.clear();
    double precedente = 0;
    lif->apri({{"art_codice", art_codice}, {"ese_codice", modulo_.esercizio.esercizio_attivo}});
    for (lif->First(); !lif->Eof(); lif->Next()) {
        const double esistenza = arrotonda(4, lif->numero("esistenza"));
        // Stock bought after such a year starts again from a previous quantity of 0, so it forms a
        // new layer in full.
        if (esistenza == 0) {
            // A year closed at nothing leaves no older layer standing.
            for (scaglione& s : scaglioni)
                s.quantita = s.prezzo = 0;
            precedente = 0;
            continue;
        }
        porta_scaglioni(precedente, esistenza, lif->testo("ese_codice"), lif->numero("prezzo_medio"));
    }
    // Only stock above the last closing is valued at the average passed in; a fall in stock uses
    // up older layers and ignores it.
    porta_scaglioni(precedente, quantita, modulo_.esercizio.esercizio_attivo, prezzo_base);

    double totale = 0;
    for (const scaglione& s : scaglioni)
        totale = arrotonda_importo(totale + arrotonda_importo(s.quantita * s.prezzo));
    // The layers have to be stored before they are cleared below.
    if (storico == QLatin1String("si"))
        memorizza_scaglioni(art_codice);
    scaglioni.clear();

    // This stands after the storing step, so it only guards the division.
    if (arrotonda(6, quantita) == 0)
        return 0;
    const double lifo = arrotonda(6, totale / quantita);
    if (ultimo_mese) {
        const double medio_ultimo_mese = prezzo_medio_ultimo_mese(art_codice, false);
        // The last month's average can only lower the price, and a 0 is not taken as a price.
        if (medio_ultimo_mese != 0 && medio_ultimo_mese < lifo)
            return medio_ultimo_mese;
    }
    return lifo;
}

// Values the stock from the current loads first. For a stock of 12 with 8 loaded at 5, and earlier
// years of 3 at 4 and 10 at 3, the value is 40 + 12 + 3 = 55 and the price 4.583333.
double TPRZINV::prezzo_fifo(const QString& art_codice, double prezzo_base, double quantita)
{
    const double caricata = quantita_medio_bilancio;
    if (arrotonda(6, quantita) == 0)
        return 0;
    // When the loads cover the whole stock, the price is the base price passed through the
    // rounding of the amount.
    if (caricata >= quantita)
        return arrotonda(6, arrotonda_importo(quantita * prezzo_base) / quantita);
    double valore = arrotonda_importo(caricata * prezzo_base);
    double resto = quantita_somma(quantita, -caricata);
    // Then the older years' purchases, the newest first.
    fif->apri({{"art_codice", art_codice}, {"ese_codice", modulo_.esercizio.esercizio_attivo}});
    for (fif->First(); !fif->Eof() && resto != 0; fif->Next()) {
        const double acquisti = fif->numero("quantita_acquisti");
        const double prezzo = fif->numero("prezzo_medio");
        // A year that covers the rest is used in part and ends the loop, because `resto` becomes
        // 0.
        if (acquisti >= resto) {
            valore = arrotonda_importo(valore + arrotonda_importo(resto * prezzo));
            resto = 0;
        } else {
            valore = arrotonda_importo(valore + arrotonda_importo(prezzo * acquisti));
            resto = quantita_somma(resto, -acquisti);
        }
    }
    // What no earlier year explains is valued at the base price, so that the division below covers
    // the whole stock.
    if (resto != 0)
        valore = arrotonda_importo(arrotonda_importo(resto * prezzo_base) + valore);
    return arrotonda(6, valore / quantita);
}

// Goes back through single loads. For a stock of 12, with a newest load of 5 for 50 and one of 10
// for 80 before it, the first counts in full and the second for 80 * 7 / 10 = 56, so 106 / 12
// gives 8.833333. A stock of 0 or less reads no load and gives 0.
double TPRZINV::fifo_a_scatti(const QString& art_codice, const QDate& alla_data, double esistenza)
{
    double resto = arrotonda(6, esistenza), quantita = 0, valore = 0;
    fifo_scatti->apri({{"art_codice", art_codice}, {"data_registrazione", alla_data}});
    // These outlive the loop, because the rest of the stock is priced from the last load read.
    double ultima_quantita = 0, ultimo_importo = 0;
    // The newest loads first, the last one in part.
    for (fifo_scatti->First(); !fifo_scatti->Eof() && resto > 0; fifo_scatti->Next()) {
        ultima_quantita = fifo_scatti->numero("quantita");
        ultimo_importo = arrotonda_importo(fifo_scatti->numero("importo_euro") +
                                           fifo_scatti->numero("importo_spese_euro"));
        if (resto >= ultima_quantita) {
            quantita = quantita_somma(quantita, ultima_quantita);
            valore = arrotonda_importo(valore + ultimo_importo);
        } else {
            quantita = quantita_somma(quantita, resto);
            valore = arrotonda_importo(valore + arrotonda_importo(ultimo_importo * resto / ultima_quantita));
        }
        // The whole load is subtracted even when only part of it was used: 7 - 10 leaves -3, which
        // ends the loop and keeps the block for leftover stock from running.
        resto = quantita_somma(resto, -ultima_quantita);
    }
    // Stock beyond every load is valued at the oldest load's unit cost.
    if (resto > 0 && ultima_quantita != 0) {
        quantita = quantita_somma(quantita, resto);
        valore = arrotonda_importo(valore + arrotonda_importo(ultimo_importo * resto / ultima_quantita));
    }
    // Without a load `quantita` is still 0, and przinv then tries the average.
    return quantita == 0 ? 0 : arrotonda(6, valore / quantita);
}

double TPRZINV::calcola_ultimo_costo(const QString& art_codice, const QDate& alla_data)
{
    if (!ultimo_costo->apri({{"art_codice", art_codice}, {"data_registrazione", alla_data}}))
        return 0;
    const double quantita = ultimo_costo->numero("quantita");
    // The query returns no row with quantity 0, so the division needs no test. The rounding uses
    // the decimals of purchase prices, not the six of the other methods.
    return arrotonda(quint16(modulo_.formati.decimali_prezzo_acq), ultimo_costo->numero("importo_euro") / quantita);
}

// A closed settings table and an unknown column both give an empty string, which the callers treat
// as a setting not made.
QString TPRZINV::impostazione_ditta(const QString& colonna) const
{
    if (!modulo_.dit->Active())
        return QString();
    const TField* campo = modulo_.dit->FindField(colonna);
    return campo ? campo->AsString() : QString();
}
