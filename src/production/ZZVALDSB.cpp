/*
 * Costs articles and production orders in two separate ways. valorizza_dsb walks the bill of
 * materials recursively, once for materials and once for processing; it first copies its arguments
 * into the `_globale` members, which the recursive methods read and add to, so one object can
 * serve one valuation at a time. calcola_costo_produzione does not walk the bill: it prices the
 * rows stored in `opr` through costo_riga, then adds the phase costs from `opc` and a list price
 * of the finished article. Both can end in the inventory valuation of przinv when no price is at
 * hand.
 */
#include "ZZVALDSB.h"

#include "DMARC.h"
#include "Exception.h"
#include "TField.h"
#include "TParams.h"
#include "ZZCALFAS.h"
#include "ZZPRZINV.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

#include <QDate>

namespace {

// The bill's lines valid today with their standard cost, from the list the
// company's settings sheet names in the session's own system database.
QString testo_componenti(const QString& database_sistema)
{
    // The database name is pasted into the SQL text, since a bound parameter cannot stand for an
    // identifier; hence the check before it is used.
    controlla_identificatore(database_sistema);
    // The left join keeps a line that has no standard price in force today. A null start or end
    // date of a bill line means that side is open.
    return QStringLiteral("select dsb.art_codice_figlio, dsb.quantita, art.tum_coefficiente_dsb, "
                          "art.operazione_coefficiente_dsb,lsa.prezzo valore_costo_standard, dsb.prezzo from dsb "
                          "inner join art on art.codice = dsb.art_codice_figlio left join lsa on lsa.art_codice = "
                          "art.codice and lsa.tla_codice = (select tla_codice_costo_standard from %1.dit05 where "
                          "codice = @dit_codice) and current_date between lsa.data_inizio and lsa.data_fine where "
                          "dsb.art_codice_padre = :art_codice_padre and (dsb.data_inizio <= :data_inizio or "
                          "dsb.data_inizio is null) and (dsb.data_fine >= :data_fine or dsb.data_fine is null)")
        .arg(database_sistema);
}

// The quantity of a line in the unit of the price. A coefficient with an
// operation other than "*" and "/" is not applied.
double quantita_convertita(double quantita, double coefficiente, const QString& operazione)
{
    // A coefficient of 0 means no conversion, and leaving here also keeps a zero divisor from the
    // division below. For a quantity of 12 and a coefficient of 4, "*" gives 48 and "/" gives 3.
    if (coefficiente == 0)
        return quantita;
    if (operazione == QLatin1String("*"))
        return quantita * coefficiente;
    if (operazione == QLatin1String("/"))
        return quantita / coefficiente;
    return quantita;
}

// Compares a child with the articles on the path from the top down to it. Without this, a bill
// where A holds B and B holds A would make the recursive walks descend without end.
void controlla_antenati(const QStringList& antenati, const QString& art_codice)
{
    if (antenati.contains(art_codice))
        throw vcl::Exception(QStringLiteral("la distinta base dell'articolo [%1] contiene se stessa").arg(art_codice));
}

} // namespace

// calstd_padre, calstd_lsa and cla keep the text given here and are only reopened with new
// parameters; opr, opc and lsa have no text yet and must get one through imposta_testo before they
// are opened.
TVALDSB::TVALDSB(TARC& modulo)
    : tipinv(std::make_unique<TTIPINV>(modulo)), przinv(std::make_unique<TPRZINV>(modulo)),
      calfas(std::make_unique<TCALFAS>(modulo)),
      calstd_padre(db::query(
          modulo.arcdit,
          QStringLiteral("select art_codice_padre from dsb where art_codice_padre = :art_codice_padre limit 1"))),
      calstd_lsa(db::query(modulo.arcdit,
                           QStringLiteral("select prezzo from lsa where art_codice = :art_codice and "
                                          "tla_codice = :tla_codice and data_inizio <= :data_inizio and "
                                          "data_fine >= :data_fine"))),
      opr(db::query(modulo.arcdit, QString())), opc(db::query(modulo.arcdit, QString())),
      lsa(db::query(modulo.arcdit, QString())),
      cla(db::query(
          modulo.arcdit,
          QStringLiteral("select cla.*, fas.tipo_operazione fas_tipo_operazione, fas.mac_codice from cla inner join "
                         "fas on fas.codice = cla.fas_codice where cla.art_codice = :art_codice and "
                         "fas.tipo_operazione <> 'ignora'"))),
      modulo_(modulo)
{
}

// Defaulted here and not in the header, where TPRZINV, TCALFAS and TMyQuery_vx are only declared:
// unique_ptr needs the complete types to delete them.
TVALDSB::~TVALDSB() = default;

// An inactive settings dataset or an unknown column gives an empty string instead of an error, so
// a yes/no setting that cannot be read compares unequal to "si" and counts as no.
QString TVALDSB::impostazione_ditta(const char* colonna) const
{
    if (!modulo_.dit->Active())
        return QString();
    const TField* campo = modulo_.dit->FindField(QString::fromLatin1(colonna));
    return campo ? campo->AsString() : QString();
}

void TVALDSB::valorizza_dsb(const QString& art_codice, const QString& tla_codice, bool usa_costo_standard,
                            double& costo_totale, double& costo_componenti, double& costo_cicli_singoli,
                            double& costo_cicli_globali, const QString& valorizzazione_forzata,
                            const QString& tipo_costo, double quantita_produzione, bool livello_singolo)
{
    // Cleared first because the parts that `tipo_costo` leaves out are not written again below.
    costo_totale = costo_componenti = costo_cicli_singoli = costo_cicli_globali = 0;
    valorizzazione_forzata_globale = valorizzazione_forzata;
    tipo_costo_globale = tipo_costo;
    usa_costo_standard_globale = usa_costo_standard;
    livello_singolo_globale = livello_singolo;
    tla_codice_globale = tla_codice;
    quantita_produzione_globale = quantita_produzione;
    const QDate oggi = QDate::currentDate();
    if (usa_costo_standard) {
        calstd_lsa->apri({{"art_codice", art_codice},
                          {"tla_codice", impostazione_ditta("tla_codice_costo_standard")},
                          {"data_inizio", oggi},
                          {"data_fine", oggi}});
        // A standard price other than 0 is the whole answer, reported as component cost with no
        // cycles. A price of 0 falls through to the walk of the bill.
        costo_totale = costo_componenti = calstd_lsa->numero("prezzo");
    }
    if (costo_totale != 0)
        return;
    const bool tutti = tipo_costo == QLatin1String("tutti");
    if (tutti || tipo_costo == QLatin1String("materiali")) {
        // The walk only adds to this member, so it has to be emptied before each valuation or the
        // previous article's cost would stay in the sum.
        costo_componenti_globale = 0;
        // The multiplier starts at 1, so materials are those of one unit whatever
        // `quantita_produzione` is; the cycles below start from the full quantity.
        valorizza_materiali(art_codice, 1, {});
        costo_componenti = costo_totale = costo_componenti_globale;
    }
    if (tutti || tipo_costo == QLatin1String("lavorazioni")) {
        costo_cicli_globali_globale = costo_cicli_singoli_globale = 0;
        valorizza_lavorazioni(art_codice, quantita_produzione_globale, {});
        costo_cicli_globali = costo_cicli_globali_globale;
        costo_cicli_singoli = costo_cicli_singoli_globale;
        // `costo_totale` already holds the materials with "tutti" and is still 0 with
        // "lavorazioni", so the same sum suits both.
        costo_totale = costo_totale + costo_cicli_globali + costo_cicli_singoli;
    }
}

// Returns plain copies, so the callers can recurse while they loop over them. An article with no
// line valid today gives an empty vector, which ends its branch of the descent.
std::vector<TVALDSB::componente> TVALDSB::componenti(const QString& art_codice)
{
    // A local query: the descent opens its own while this one is walked.
    const auto righe = db::query(modulo_.arcdit, testo_componenti(modulo_.arc->Database()));
    const QDate oggi = QDate::currentDate();
    std::vector<componente> risultato;
    if (!righe->apri({{"art_codice_padre", art_codice}, {"data_inizio", oggi}, {"data_fine", oggi}}))
        return risultato;
    for (righe->First(); !righe->Eof(); righe->Next())
        risultato.push_back({righe->testo("art_codice_figlio"), righe->numero("quantita"), righe->numero("prezzo"),
                             righe->numero("valore_costo_standard"), righe->numero("tum_coefficiente_dsb"),
                             righe->testo("operazione_coefficiente_dsb")});
    return risultato;
}

// Looks for any bill row of the article and ignores the dates, unlike componenti, which takes the
// lines valid today.
bool TVALDSB::ha_distinta(const QString& art_codice) { return calstd_padre->apri({{"art_codice_padre", art_codice}}); }

// Depth first: a child with a bill of its own is replaced by its components and its own price is
// not read, so only the leaves add cost. `antenati` is passed by value, so each branch carries its
// own path and an article used in two branches is not taken for a loop.
void TVALDSB::valorizza_materiali(const QString& art_codice, double moltiplicatore, QStringList antenati)
{
    antenati << art_codice;
    for (const componente& riga : componenti(art_codice)) {
        controlla_antenati(antenati, riga.figlio);
        // Quantities multiply on the way down: 2 of B in A and 3 of C in B reach C as 6.
        const double quantita = moltiplicatore * quantita_convertita(riga.quantita, riga.coefficiente, riga.operazione);
        if (ha_distinta(riga.figlio)) {
            valorizza_materiali(riga.figlio, quantita, antenati);
            continue;
        }
        double prezzo = riga.prezzo;
        // The price on the bill line wins. When it is 0, a valuation at standard cost takes the
        // standard price even if that is 0 too; otherwise the inventory valuation fills in
        // `prezzo`.
        if (prezzo == 0 && usa_costo_standard_globale)
            prezzo = riga.costo_standard;
        else if (prezzo == 0) {
            QString tipo = valorizzazione_forzata_globale.isEmpty()
                ? tipinv->tipo_inventario(QStringLiteral("produzione"), art_codice)
                : valorizzazione_forzata_globale;
            przinv->przinv(riga.figlio, QString(), tipo, modulo_.esercizio.esercizio_attivo, QDate::currentDate(), 0,
                           prezzo, QStringLiteral("no"),
                           impostazione_ditta("inventario_raggruppato") == QLatin1String("si"));
        }
        // The running sum is rounded to 6 decimals at each addition, not just at the end, so the
        // order of the lines can touch the last digit.
        costo_componenti_globale = arrotonda(6, costo_componenti_globale + quantita * prezzo);
    }
}

void TVALDSB::valorizza_lavorazioni(const QString& art_codice, double quantita_produzione, QStringList antenati)
{
    const std::vector<componente> righe = componenti(art_codice);
    // The descent stops before the list price and the cycles are read, so an article without lines
    // valid today adds no processing cost.
    if (righe.empty())
        return;
    antenati << art_codice;
    const QDate oggi = QDate::currentDate();
    // A price on the list passed by the caller counts as a processing cost per unit. It is looked
    // up again at each level and multiplied by the quantity that reaches that level: 0.5 for 200
    // units adds 100.
    if (calstd_lsa->apri({{"art_codice", art_codice},
                          {"tla_codice", tla_codice_globale},
                          {"data_inizio", oggi},
                          {"data_fine", oggi}}))
        costo_cicli_globali_globale = arrotonda(
            6, calstd_lsa->numero("prezzo") * quantita_produzione + costo_cicli_globali_globale);
    if (cla->apri({{"art_codice", art_codice}}))
        for (cla->First(); !cla->Eof(); cla->Next()) {
            const QString tipo = cla->testo("fas_tipo_operazione");
            const QString fase = cla->testo("fas_codice");
            const double quantita_ciclo = cla->numero("quantita");
            // A kind other than the per-unit one counts its cycle quantity.
            double quantita = quantita_ciclo;
            // With "*" the cycle quantity is what one piece takes, otherwise it is how many pieces
            // one cycle unit yields: for 100 pieces, a cycle quantity of 2 gives 200 in the first
            // case and 50 in the second. Zero is refused in the second case because it is the
            // divisor.
            if (tipo == QLatin1String("singola")) {
                if (cla->testo("operatore") == QLatin1String("*"))
                    quantita = quantita_ciclo * quantita_produzione;
                else if (quantita_ciclo == 0)
                    throw vcl::Exception(QStringLiteral("quantità del ciclo a zero per la fase %1 dell'articolo %2")
                                             .arg(fase, art_codice));
                else
                    quantita = quantita_produzione / quantita_ciclo;
            }
            // The two set-up quantities are handed over as stored, not scaled by the production
            // quantity.
            costo_cicli_singoli_globale += calfas->calcola_costo(
                QString(), art_codice, art_codice, fase, cla->testo("mac_codice"), oggi, quantita,
                cla->numero("quantita_attrezzaggio"), cla->numero("quantita_fine_attrezzaggio"));
        }
    // Limits the cycles to the article itself. The materials walk does not look at this flag and
    // still goes down to the leaves.
    if (livello_singolo_globale)
        return;
    for (const componente& riga : righe) {
        controlla_antenati(antenati, riga.figlio);
        // For 100 units of the parent and 2 of the child in each, the child's cycles are costed
        // for 200.
        valorizza_lavorazioni(
            riga.figlio, quantita_produzione * quantita_convertita(riga.quantita, riga.coefficiente, riga.operazione),
            antenati);
    }
}

// Tries the sources in a fixed order: the unit cost on the row, then, for the "costo standard"
// type, the standard price and the price list, and last the inventory valuation. An empty
// `tipo_inventario` is replaced by the type that tipinv gives for the article.
double TVALDSB::costo_riga(const QString& art_codice, const QString& tma_codice, double costo_unitario,
                           double costo_standard, const QString& tla_codice_deposito, const QDate& data,
                           const QString& tipo_inventario)
{
    if (costo_unitario != 0)
        return costo_unitario;
    QString tipo = tipo_inventario.isEmpty() ? tipinv->tipo_inventario(QStringLiteral("produzione"), art_codice)
                                             : tipo_inventario;
    if (tipo == QLatin1String("costo standard")) {
        if (costo_standard != 0)
            return costo_standard;
        // Reached when the standard price handed in is 0. The list is then read at `data`, not
        // today: the deposit's own list if it names one, else the company's.
        const QString listino = tla_codice_deposito.isEmpty() ? impostazione_ditta("tla_codice_costo_standard")
                                                              : tla_codice_deposito;
        imposta_testo(*lsa,
                      QStringLiteral("select prezzo from lsa where art_codice = :art_codice and tla_codice = "
                                     ":tla_codice and data_inizio <= :data_inizio and data_fine >= :data_fine"));
        if (lsa->apri(
                {{"art_codice", art_codice}, {"tla_codice", listino}, {"data_inizio", data}, {"data_fine", data}}))
            return lsa->numero("prezzo");
        // No list row in force at `data`: the valuation goes on at average price. A row found with
        // price 0 is returned above and does not get here.
        tipo = QStringLiteral("prezzo medio");
    }
    double prezzo = 0;
    przinv->przinv(art_codice, tma_codice, tipo, modulo_.esercizio.esercizio_attivo, data, 0, prezzo,
                   QStringLiteral("no"), impostazione_ditta("inventario_raggruppato") == QLatin1String("si"));
    return prezzo;
}

double TVALDSB::calcola_costo_produzione(int progressivo, int riga, bool solo_ciclo, QDate data_registrazione,
                                         const QString& tipo_inventario)
{
    if (!data_registrazione.isValid())
        data_registrazione = QDate::currentDate();
    controlla_identificatore(modulo_.arc->Database());
    QString testo = QStringLiteral(
                        "select opr.art_codice, opt.art_codice opt_art_codice, opt.quantita opt_quantita, opr.quantita "
                        "opr_quantita, opr.costo_unitario, lsa.prezzo valore_costo_standard, "
                        "tma.tla_codice_costo_standard, opr.tma_codice, opt.avanzamento_fasi from opr inner join opt "
                        "on opt.progressivo = opr.progressivo inner join art on art.codice = opr.art_codice inner "
                        "join tma on tma.codice = opr.tma_codice left join lsa on lsa.art_codice = art.codice and "
                        "lsa.tla_codice = (select tla_codice_costo_standard from %1.dit05 where codice = "
                        "@dit_codice) and current_date between lsa.data_inizio and lsa.data_fine where "
                        "opr.progressivo = :progressivo")
                        .arg(modulo_.arc->Database());
    if (riga != 0)
        testo += QStringLiteral(" and opr.riga = :riga");
    imposta_testo(*opr, testo);
    opr->ParamByName(QStringLiteral("progressivo"))->set_Value(progressivo);
    // The parameter exists only when the condition was added to the text above, so both depend on
    // the same test. A `riga` of 0 stands for the whole order.
    if (riga != 0)
        opr->ParamByName(QStringLiteral("riga"))->set_Value(riga);
    opr->Open();
    // No component row means a cost of 0 for the order, its phases included, since the order's
    // header is read through the same join.
    if (opr->IsEmpty())
        return 0;
    double costo = 0;
    double totale_righe = 0;
    if (!solo_ciclo)
        for (opr->First(); !opr->Eof(); opr->Next()) {
            // With `riga` given, `costo` is still the unit cost of that row after the loop and is
            // the result, not multiplied by the quantity.
            costo = costo_riga(opr->testo("art_codice"), opr->testo("tma_codice"), opr->numero("costo_unitario"),
                               opr->numero("valore_costo_standard"), opr->testo("tla_codice_costo_standard"),
                               data_registrazione, tipo_inventario);
            totale_righe = arrotonda(quint16(modulo_.formati.decimali_prezzo_acq),
                                     opr->numero("opr_quantita") * costo + totale_righe);
        }
    if (riga != 0)
        return solo_ciclo ? 0 : costo;
    // The loop left the query past its last row. The order's own columns repeat on each row, so
    // the first will do.
    opr->First();
    const QString art_finito = opr->testo("opt_art_codice");
    const double quantita_ordine = opr->numero("opt_quantita");
    // Internal phases count in proportion to what was produced, phases at a
    // subcontractor in full; an order quantity of 0 gives no value, read as 0.
    imposta_testo(*opc,
                  opr->testo("avanzamento_fasi") == QLatin1String("no")
                      ? QStringLiteral("select (select coalesce(sum(opc.costo_totale), 0) from opc where "
                                       "opc.progressivo = opt.progressivo) / opt.quantita prezzo from opt where "
                                       "opt.progressivo = :progressivo")
                      : QStringLiteral("select (coalesce((select sum(opc.costo_totale * opc.quantita_consuntivo / "
                                       "opc.quantita) from opc where opc.progressivo = opt.progressivo and "
                                       "opc.frn_codice = ''), 0) + coalesce((select sum(opc.costo_totale) from opc "
                                       "where opc.progressivo = opt.progressivo and opc.frn_codice <> ''), 0)) / "
                                       "opt.quantita prezzo from opt where opt.progressivo = :progressivo"));
    opc->apri({{"progressivo", progressivo}});
    const double cicli = opc->numero("prezzo");
    // The text must be set again: costo_riga uses the same query object with other parameter
    // names.
    imposta_testo(*lsa,
                  QStringLiteral("select prezzo from lsa where art_codice = :art_codice and tla_codice = "
                                 ":codice1 and data_inizio <= :data_inizio and data_fine >= :data_fine"));
    lsa->apri({{"art_codice", art_finito},
               {"codice1", impostazione_ditta("tla_codice")},
               {"data_inizio", data_registrazione},
               {"data_fine", data_registrazione}});
    const double unitario = lsa->numero("prezzo") + cicli;
    if (solo_ciclo)
        return unitario;
    // The unit value is scaled to the order, while the rows already cover it whole: 10 units at
    // 2.5 and rows of 300 give 325.
    return arrotonda(quint16(modulo_.formati.decimali_importo), quantita_ordine * unitario) + totale_righe;
}
