/*
 * Prices an article for a customer or supplier at a given date, by the price kind asked: standard
 * or average cost, stepped FIFO, a last price or a price list. The long cerca_prezzo loads its
 * arguments into the f_ fields through prepara, runs the search and copies the f_ results out. The
 * steps in between pass data through those fields and through query objects reused from call to
 * call, so one object serves one search at a time. Order matters: codes are completed and the
 * article is read before its code is bound to a list. While the memo is on, sales list outcomes
 * are kept by their whole question, and dimentica_memo has to be called when the tables behind
 * them change.
 */
#include "ZZCERCA_PREZZO.h"

#include "DMARC.h"
#include "TField.h"
#include "TParams.h"
#include "ZZPRZINV.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

#include <QStringList>

namespace {

const QString kSiRicerca = QStringLiteral("si");
const QString kTipoCostoStandard = QStringLiteral("costo standard");
const QString kTipoPrezzoMedio = QStringLiteral("prezzo medio");
const QString kTipoFifoScatti = QStringLiteral("fifo a scatti");
const QString kTipoUltimoAcquisto = QStringLiteral("ultimo prezzo acquisto");
const QString kTipoUltimoCliente = QStringLiteral("ultimo prezzo cliente");
const QString kTipoUltimoVendita = QStringLiteral("ultimo prezzo vendita");
const QString kTipoListinoAcquisto = QStringLiteral("listino acquisto");
const QString kTipoListinoVendita = QStringLiteral("listino vendita");
const QString kBloccaNotifica = QStringLiteral("blocca notifica");

// One document family of a statement that serves several: its header and
// rows tables, and what it adds to the joins and to the filter.
struct famiglia {
    const char* testata;
    const char* righe;
    // Placed right before "where" with nothing in between, so a join given here ends with a line
    // break; `condizione` follows the filter directly and so starts with one.
    const char* legame = "";
    const char* condizione = "";
};

// The union of one statement over the families; `colonne`, `legami` and
// `filtro` name the header table "x1x1" and the rows table "x2x2".
QString unione(const QString& colonne, const QString& legami, const QString& filtro,
               std::initializer_list<famiglia> famiglie, const QString& coda)
{
    QStringList parti;
    for (const famiglia& f : famiglie) {
        QString parte = QStringLiteral("select ") + colonne +
            QStringLiteral("\nfrom x2x2\ninner join x1x1 on x1x1.progressivo = x2x2.progressivo\n") + legami +
            QLatin1String(f.legame) + QStringLiteral("where ") + filtro + QLatin1String(f.condizione);
        // The markers are replaced in the assembled text, so they work in columns, joins and
        // filter alike. For {"bvt", "bvr"} the start becomes "from bvr inner join bvt on
        // bvt.progressivo = bvr.progressivo".
        parti << parte.replace(QLatin1String("x1x1"), QLatin1String(f.testata))
                     .replace(QLatin1String("x2x2"), QLatin1String(f.righe));
    }
    // `coda` is added after the replacement and applies to the whole union, so it can't use the
    // markers. The callers order by column position because the table name differs from one branch
    // to the next.
    return parti.join(QStringLiteral("\nunion all\n")) + QLatin1Char('\n') + coda;
}

// These two conditions name their header table outright instead of using the marker, so each fits
// only the family whose header is that table.
const char* const kNonNotaCreditoFvt = "\nand fvt.tipo_documento <> 'nota credito'";
const char* const kSoloDdt = "\nand dvt.tipo_documento = 'ddt'";

QString testo_ultprz()
{
    // The date decides first, then the document number, then the row: of rows 2 and 3 of the same
    // document, row 3 wins. Prices of 0 are not filtered out here, so a newest row at 0 is the
    // answer, unlike in the two texts below.
    return unione(
        QStringLiteral("x1x1.data_documento, x2x2.progressivo, x2x2.riga, x2x2.prezzo, x2x2.tsm_codice, "
                       "x2x2.tsm_codice_art"),
        QString(), QStringLiteral("x2x2.art_codice = :art_codice and x1x1.cli_codice = :cli_codice"),
        {{"fvt", "fvr", "", kNonNotaCreditoFvt},
         {"ovt", "ovr", "inner join cli on cli.codice = ovt.cli_codice\n", "\nand ovr.situazione <> 'annullato'"},
         {"dvt", "dvr", "", kSoloDdt},
         {"bvt", "bvr"},
         {"cvt", "cvr"}},
        QStringLiteral("order by 1 desc, 2 desc, 3 desc\nlimit 1"));
}

// The date must stay first, since the texts built on these columns sort by position 1. Currency
// and rate come along because each document may be in a different currency, and
// ultimo_prezzo_documento converts from them.
const QString kColonneDocumento = QStringLiteral(
    "x1x1.data_documento, x1x1.tva_codice, x1x1.cambio, x2x2.prezzo, x2x2.tsm_codice, x2x2.tsm_codice_art");

QString testo_ultimi_acquisti()
{
    // Rows priced 0 are left out so that they can't hide an older real price. The join to art
    // supplies the purchase unit that ultimo_prezzo_documento reads when `unita_acquisto` is true.
    return unione(
        kColonneDocumento + QStringLiteral(", art.tum_codice_acquisti"),
        QStringLiteral("inner join art on art.codice = x2x2.art_codice\n"),
        QStringLiteral("x2x2.art_codice = :art_codice and x1x1.frn_codice = :frn_codice and x2x2.prezzo <> 0"),
        {{"oat", "oar"}, {"dat", "dar"}, {"fat", "far", "", "\nand fat.tipo_documento <> 'nota credito'"}},
        QStringLiteral("order by 1 desc"));
}

QString testo_ultime_vendite()
{
    // There is no party parameter: the last sale to whichever customer counts. The caller
    // therefore passes an empty party name, and binding one would look for a parameter the text
    // does not have.
    return unione(kColonneDocumento, QString(), QStringLiteral("x2x2.art_codice = :art_codice and x2x2.prezzo <> 0"),
                  {{"ovt", "ovr"},
                   {"bvt", "bvr"},
                   {"cvt", "cvr"},
                   {"dvt", "dvr", "", kSoloDdt},
                   {"fvt", "fvr", "", kNonNotaCreditoFvt}},
                  QStringLiteral("order by 1 desc"));
}

QString testo_carico(bool deposito)
{
    // The :tma_codice parameter exists only when `deposito` is true, so the same flag has to
    // decide whether prezzo_magazzino binds it.
    return QStringLiteral(
               "select mag.data_carico, mag.prezzo_carico prezzo from mag where mag.art_codice = :art_codice") +
        (deposito ? QStringLiteral(" and mag.tma_codice = :tma_codice") : QString()) +
        QStringLiteral(" order by 1 desc");
}

// The second attempt after testo_carico: it looks across deposits, but only those with
// tma.proprieta = 'si', a condition the first text does not set.
const QString kCaricoPropri = QStringLiteral(
    "select mag.data_carico, mag.prezzo_carico prezzo from mag inner join tma on tma.codice = mag.tma_codice "
    "where mag.art_codice = :art_codice and tma.proprieta = 'si' order by 1 desc");

QString testo_scarico(bool deposito)
{
    // Ownership is required with or without a deposit. The aliases give the unload columns the
    // names prezzo_magazzino reads, so loads and unloads share one reader.
    return QStringLiteral(
               "select mag.data_scarico, mag.prezzo_scarico_lordo prezzo, mag.tsm_codice_scarico tsm_codice, "
               "mag.tsm_codice_art_scarico tsm_codice_art from mag inner join tma on tma.codice = "
               "mag.tma_codice where mag.art_codice = :art_codice") +
        (deposito ? QStringLiteral(" and mag.tma_codice = :tma_codice") : QString()) +
        QStringLiteral(" and tma.proprieta = 'si' order by 1 desc");
}

// The rate is picked inside the statement by a null test: a day row wins even if its rate is 0.
// The supplier, customer and list texts below return both rates instead and leave the choice to
// cambio_del_giorno, where 0 falls back to the currency's own rate.
const QString kListinoCostoStandard = QStringLiteral(
    "select lsa.*, tla.tva_codice, tla.iva_inclusa,case when tvf.cambio is null then tva.cambio else tvf.cambio end "
    "cambio from lsa inner join tla on tla.codice = lsa.tla_codice inner join tva on tva.codice = tla.tva_codice left "
    "join tvf on tvf.tva_codice = tla.tva_codice and tvf.data = :data where art_codice = :art_codice and tla_codice = "
    ":tla_codice and data_inizio <= :data and data_fine >= :data");

const QString kFornitore = QStringLiteral(
    "select frn.tla_codice, frn.tsm_codice, frn.ts2_codice, nom.tva_codice, tva.cambio tva_cambio, tvf.cambio "
    "tvf_cambio from frn inner join nom on nom.codice = frn.codice inner join tva on tva.codice = nom.tva_codice left "
    "join tvf on tvf.tva_codice = nom.tva_codice and tvf.data = :data where frn.codice = :codice");

// Both ends of the validity period are included. For overlapping periods more than one row can
// come back, and the text sets no order among them.
const QString kListinoAcquisti = QStringLiteral(
    "select lsa.*, tla.tva_codice, tva.cambio tva_cambio, tvf.cambio tvf_cambio, tla.iva_inclusa from lsa inner join "
    "tla on tla.codice = lsa.tla_codice inner join tva on tva.codice = tla.tva_codice left join tvf on tvf.tva_codice "
    "= tla.tva_codice and tvf.data = :data where art_codice = :art_codice and tla_codice = :tla_codice and "
    "data_inizio <= :data and data_fine >= :data");

const QString kCliente = QStringLiteral(
    "select cli.tlv_codice, cli.tsm_codice, cli.ts1_codice, nom.tva_codice, tva.cambio tva_cambio, tvf.cambio "
    "tvf_cambio, tct_codice_01, tct_codice_02, tct_codice_03 from cli inner join nom on nom.codice = cli.codice inner "
    "join tva on tva.codice = nom.tva_codice left join tvf on tvf.tva_codice = nom.tva_codice and tvf.data = :data "
    "where cli.codice = :codice");

const QString kListinoVendite = QStringLiteral(
    "select lsv.*, tlv.tva_codice, tva.cambio tva_cambio, tvf.cambio tvf_cambio, art.tum_codice_vendite, "
    "tlv.iva_inclusa from lsv inner join art on art.codice = lsv.art_codice inner join tlv on tlv.codice = "
    "lsv.tlv_codice inner join tva on tva.codice = tlv.tva_codice left join tvf on tvf.tva_codice = tlv.tva_codice "
    "and tvf.data = :data where art_codice = :art_codice and tlv_codice = :tlv_codice and data_inizio <= :data and "
    "data_fine >= :data");

} // namespace

TCERCA_PREZZO::TCERCA_PREZZO(TMyConnection_vx* /*arc*/, TMyConnection_vx* arcdit)
{
    // A query made with empty text is not prepared: its statement is set later, when the search
    // knows which one it needs. All of them run on `arcdit`, which must therefore outlive this
    // object; the first connection argument is not used.
    const auto nuova = [arcdit](const QString& sql) {
        auto query = db::query(arcdit, sql);
        if (!sql.isEmpty())
            query->Prepare();
        return query;
    };
    lsv_lsa = nuova(QString());
    // Picks the highest threshold not above the quantity: with breaks at 1, 10 and 50, a quantity
    // of 12 gets the row for 10. Below the lowest threshold there is no row. The other break
    // queries follow the same rule.
    lsvsc = nuova(QStringLiteral(
        "select * from lsvsc where id_lsv = :id_lsv and quantita <= :quantita order by quantita desc limit 1"));
    lsasc = nuova(QStringLiteral(
        "select * from lsasc where id_lsa = :id_lsa and quantita <= :quantita order by quantita desc limit 1"));
    cli_frn = nuova(QString());
    // A missing sales VAT code keeps the article (its rate reads 0): general
    // rows must not price an article that reads as empty.
    art = nuova(
        QStringLiteral("select case when art.art_codice_listino <> '' then art.art_codice_listino else "
                       "art.codice end codice,\nart.*, tiv.percentuale\nfrom art\nleft join tiv on tiv.codice = "
                       "art.tiv_codice_vendite\nwhere art.codice = :codice"));
    fls = nuova(QString());
    cls = nuova(QString());
    clssc = nuova(QStringLiteral("select prezzo, tum_prezzo, tsm_codice from clssc where id_cls = :id_cls and quantita "
                                 "<= :quantita order by quantita desc limit 1"));
    flssc = nuova(
        QStringLiteral("select prezzo, tsm_codice from flssc where id_fls = :id_fls and quantita <= :quantita "
                       "order by quantita desc limit 1"));
    ctc = nuova(QString());
    pca = nuova(QString());
    pcasc = nuova(QStringLiteral("select prezzo, tum_prezzo, tsm_codice from pcasc where id_pca = :id_pca and quantita "
                                 "<= :quantita order by quantita desc limit 1"));
    query_prezzo = nuova(QString());
    esistenza_fifo_scatti = nuova(
        QStringLiteral("select sum(esistenza) esistenza from mag inner join tma on tma.codice "
                       "= mag.tma_codice where mag.art_codice = :art_codice and proprieta = "
                       "'si'"));
    // Newest loads first, down to document and row, so loads of the same day keep a fixed order.
    // fifo_a_scatti depends on this: its last row read has to be the oldest load.
    przinv_fifo_scatti = nuova(QStringLiteral(
        "select mmr.quantita, mmr.importo_euro, mmr.importo_spese_euro\nfrom mmr\ninner join mmt on mmt.progressivo = "
        "mmr.progressivo\ninner join tmo on tmo.codice = mmt.tmo_codice\nwhere mmr.art_codice = :art_codice and "
        "mmr.quantita <> 0\nand mmt.data_registrazione <= :data_registrazione and tmo.valorizzazione = "
        "'incrementa'\norder by mmt.data_registrazione desc, mmr.progressivo desc, mmr.riga desc"));
    tdo = nuova(QStringLiteral("select creazione_automatica_scaglioni from tdo where codice = :codice"));
    tma = nuova(QStringLiteral("select tla_codice_costo_standard from tma where codice = :codice"));
    ultprz = nuova(testo_ultprz());
    tlv_tla = nuova(QString());
    // Each memo receives a function that makes further text-less queries. `nuova` is captured by
    // copy, since a reference to this local would dangle once the constructor has returned.
    const auto memo = [nuova] { return std::make_unique<memo_aperture>([nuova] { return nuova(QString()); }); };
    memo_cli = memo();
    memo_art = memo();
    memo_tlv = memo();
    memo_lsv = memo();
    memo_vuote = std::make_unique<aperture_vuote>();
}

// The constant has internal linkage, so code in other source files can reach the text only through
// this method.
const QString& TCERCA_PREZZO::testo_listino_vendite() { return kListinoVendite; }

void TCERCA_PREZZO::imposta_memo(bool attivo)
{
    // Forgets before switching in either direction, so turning the memo off and on again can't
    // bring back rows or outcomes from an earlier run.
    dimentica_memo();
    memo_attivo = attivo;
    for (memo_aperture* m : {memo_cli.get(), memo_art.get(), memo_tlv.get(), memo_lsv.get()})
        m->attivo = attivo;
}

void TCERCA_PREZZO::dimentica_memo()
{
    // The finished outcomes go together with the rows and empty openings beneath them: clearing
    // just one level would let a stale value come back from another.
    memo_esiti.clear();
    memo_vuote->clear();
    memo_in_vigore.clear();
    for (memo_aperture* m : {memo_cli.get(), memo_art.get(), memo_tlv.get(), memo_lsv.get()})
        m->dimentica();
}

bool TCERCA_PREZZO::apri_se_non_vuota(TMyQuery_vx& query, const QString& testo,
                                      std::initializer_list<std::pair<const char*, QVariant>> valori)
{
    // Without the leading "::" the lookup would stop at this method's own name. A null last
    // argument, passed while the memo is off, means that no empty openings are remembered.
    return ::apri_se_non_vuota(query, testo, valori, memo_attivo ? memo_vuote.get() : nullptr);
}

TCERCA_PREZZO::~TCERCA_PREZZO() = default;

void TCERCA_PREZZO::cerca_prezzo(const QString& cfg_tipo, const QString& cfg_codice, const QString& filiale,
                                 const QString& tipo_prezzo, const QString& art_codice, const QString& tma_codice,
                                 double quantita, double& prezzo, QString& tsm_codice, QString& tsm_codice_art,
                                 const QDate& data_prezzo, const QString& tva_codice, double cambio,
                                 quint16 cifre_decimali_prezzo, const QString& listino, double tum_coefficiente,
                                 const QString& tum_codice, const QString& tdo_codice, double& importo_sconto,
                                 bool tre_per_due, qint32 colli, qint32 confezioni, bool crea_scaglioni)
{
    // Set before the search because it is part of the memo question: two calls differing only in
    // this flag must not share an outcome.
    creazione_scaglioni = crea_scaglioni;
    prepara(cfg_tipo, cfg_codice, filiale, tipo_prezzo, art_codice, tma_codice, quantita, data_prezzo, tva_codice,
            cambio, cifre_decimali_prezzo, listino, tum_coefficiente, tum_codice, tdo_codice, tre_per_due, colli,
            confezioni);
    ricerca_prezzo_ricordata();
    // The four outputs are written whether or not a price was found; finding nothing gives what
    // prepara set, 0 and empty codes. The article code may change during the search, but only in
    // f_art_codice, not for the caller.
    prezzo = f_prezzo;
    tsm_codice = f_tsm_codice;
    tsm_codice_art = f_tsm_codice_art;
    importo_sconto = f_importo_sconto;
}

void TCERCA_PREZZO::cerca_prezzo(const QString& cfg_tipo, const QString& cfg_codice, const QString& filiale,
                                 const QString& tipo_prezzo, const QString& art_codice, const QString& tma_codice,
                                 double quantita, double& prezzo, QString& tsm_codice, QString& tsm_codice_art,
                                 const QDate& data_prezzo, const QString& tva_codice, double cambio,
                                 quint16 cifre_decimali_prezzo, const QString& listino, double tum_coefficiente,
                                 const QString& tum_codice, const QString& tdo_codice, qint32 /*colli*/,
                                 qint32 /*confezioni*/, bool /*crea_scaglioni*/)
{
    // Receives the discount amount that this form does not return; a caller who needs it uses the
    // longer form.
    double importo_sconto = 0;
    cerca_prezzo(cfg_tipo, cfg_codice, filiale, tipo_prezzo, art_codice, tma_codice, quantita, prezzo, tsm_codice,
                 tsm_codice_art, data_prezzo, tva_codice, cambio, cifre_decimali_prezzo, listino, tum_coefficiente,
                 tum_codice, tdo_codice, importo_sconto, false, 0, 0, true);
}

void TCERCA_PREZZO::prepara(const QString& cfg_tipo, const QString& cfg_codice, const QString& filiale,
                            const QString& tipo_prezzo, const QString& art_codice, const QString& tma_codice,
                            double quantita, const QDate& data_prezzo, const QString& tva_codice, double cambio,
                            quint16 cifre_decimali_prezzo, const QString& listino, double tum_coefficiente,
                            const QString& tum_codice, const QString& tdo_codice, bool tre_per_due, qint32 colli,
                            qint32 confezioni)
{
    f_cfg_tipo = cfg_tipo;
    f_cfg_codice = cfg_codice;
    f_filiale = filiale;
    f_tipo_prezzo = tipo_prezzo;
    f_art_codice = art_codice;
    f_tma_codice = tma_codice;
    f_quantita = quantita;
    f_data_prezzo = data_prezzo;
    // An empty currency means the accounting currency. It is settled here, so the later
    // comparisons in converti_valuta work on a real code.
    f_tva_codice = tva_codice.isEmpty() ? ARC->formati.divisa_di_conto : tva_codice;
    f_cambio = cambio_valido(cambio);
    f_cifre_decimali_prezzo = cifre_decimali_prezzo;
    f_listino = listino;
    f_tum_coefficiente = tum_coefficiente;
    f_tum_codice = tum_codice;
    f_tdo_codice = tdo_codice;
    f_colli = colli;
    f_confezioni = confezioni;
    // Results are cleared on each call because the object is reused: a kind that finds nothing
    // simply leaves these values, and without the reset it would return the previous article's
    // price.
    f_prezzo = 0;
    f_importo_sconto = 0;
    f_tsm_codice.clear();
    f_tsm_codice_art.clear();
    f_coefficiente_pca = f_importo_lordo_pca = f_importo_netto_pca = 0;
    riga_listino_trovata = false;

    // "blocca notifica", once set, survives from call to call and silences the notices, as
    // notifica shows them only for "si". Otherwise the setting is read again each time, since the
    // party type may have changed between sale and purchase.
    if (f_notifica_listino_utilizzato != kBloccaNotifica) {
        if (cliente())
            f_notifica_listino_utilizzato = impostazione_ditta(QStringLiteral("notifica_listino_utilizzato_ven"));
        else if (fornitore())
            f_notifica_listino_utilizzato = impostazione_ditta(QStringLiteral("notifica_listino_utilizzato_acq"));
        else
            f_notifica_listino_utilizzato.clear();
    }
    ignora_promozioni.clear();
    f_tre_per_due = tre_per_due;
}

TCERCA_PREZZO::domanda_prezzo TCERCA_PREZZO::domanda_corrente() const
{
    // The values follow the order of the structure's members, and several neighbours have the same
    // type, so a swap would compile unnoticed. An input that can change a sales list price has to
    // be in here, or two different questions would share one outcome.
    return {f_cfg_tipo,
            f_cfg_codice,
            f_filiale,
            f_tipo_prezzo,
            f_art_codice,
            f_tma_codice,
            f_tva_codice,
            f_listino,
            f_tum_codice,
            f_tdo_codice,
            f_notifica_listino_utilizzato,
            f_data_prezzo,
            f_cambio,
            f_tum_coefficiente,
            f_quantita,
            f_cifre_decimali_prezzo,
            f_tre_per_due,
            creazione_scaglioni,
            f_colli,
            f_confezioni};
}

TCERCA_PREZZO::esito_prezzo TCERCA_PREZZO::esito_corrente() const
{
    // Party code, article code and price kind are kept beside the prices because the search itself
    // rewrites them. riprendi_esito must restore the same set of fields.
    return {f_cfg_codice,
            f_art_codice,
            f_tipo_prezzo,
            f_tsm_codice,
            f_tsm_codice_art,
            ignora_promozioni,
            f_prezzo,
            f_importo_sconto,
            f_coefficiente_pca,
            f_importo_lordo_pca,
            f_importo_netto_pca,
            riga_listino_trovata};
}

void TCERCA_PREZZO::riprendi_esito(const esito_prezzo& e)
{
    f_cfg_codice = e.cfg_codice;
    f_art_codice = e.art_codice;
    f_tipo_prezzo = e.tipo_prezzo;
    f_tsm_codice = e.tsm_codice;
    f_tsm_codice_art = e.tsm_codice_art;
    ignora_promozioni = e.ignora_promozioni;
    f_prezzo = e.prezzo;
    f_importo_sconto = e.importo_sconto;
    f_coefficiente_pca = e.coefficiente_pca;
    f_importo_lordo_pca = e.importo_lordo_pca;
    f_importo_netto_pca = e.importo_netto_pca;
    riga_listino_trovata = e.riga_listino_trovata;
}

// Only the sales list kind reads nothing but what the memo's caller leaves
// unwritten: the last-price and stock kinds read the documents it writes.
void TCERCA_PREZZO::ricerca_prezzo_ricordata()
{
    if (!memo_attivo || f_tipo_prezzo != kTipoListinoVendita) {
        ricerca_prezzo();
        return;
    }
    // Taken before the search, which may complete or replace the codes. A key built afterwards
    // would not match the next identical call, which arrives with the codes as the caller wrote
    // them.
    const domanda_prezzo domanda = domanda_corrente();
    if (const auto trovato = memo_esiti.constFind(domanda); trovato != memo_esiti.cend()) {
        // Restores fields only: no query is opened, so art, cli_frn and lsv_lsa may still stand on
        // the rows of another article or party.
        riprendi_esito(*trovato);
        return;
    }
    // notifica raises this counter whenever it shows a message. An outcome reached with a message
    // is not kept, so the same question searches again and the message appears again.
    const int avvisi = f_avvisi;
    ricerca_prezzo();
    // A break offered may have been written: what was kept may be stale.
    if (f_avvisi != avvisi)
        memo_esiti.clear();
    else
        memo_esiti.insert(domanda, esito_corrente());
}

// Each kind is tested when it is reached: a last-price kind that finds
// nothing hands the call on to its list kind.
void TCERCA_PREZZO::ricerca_prezzo()
{
    codici_numerici();
    if (f_tipo_prezzo == kTipoCostoStandard)
        costo_standard();
    if (f_tipo_prezzo == kTipoPrezzoMedio)
        prezzo_medio();
    if (f_tipo_prezzo == kTipoFifoScatti)
        fifo_a_scatti();
    // Has to stay ahead of the purchase list test. With no price found it turns the kind into
    // "listino acquisto", and the next test then picks it up, for a supplier; for other parties
    // the price stays 0.
    if (f_tipo_prezzo == kTipoUltimoAcquisto)
        ultimo_prezzo_acquisto();
    if (f_tipo_prezzo == kTipoListinoAcquisto && fornitore())
        listino_acquisto();
    if (f_tipo_prezzo == kTipoUltimoCliente && cliente())
        ultimo_prezzo_cliente();
    if (f_tipo_prezzo == kTipoUltimoVendita)
        ultimo_prezzo_vendita();
    if (f_tipo_prezzo == kTipoListinoVendita && cliente())
        listino_vendita();
}

void TCERCA_PREZZO::codici_numerici()
{
    // Party codes are filled with "0" to 8 characters and article codes to 9, when the company
    // uses numeric codes. This comes before the kinds because they bind these codes in their
    // queries.
    if (ARC->codici.codice_nom_numerico == kSiRicerca && f_cfg_codice.size() != 8)
        completa_stringa(f_cfg_codice, 8, false, f_cfg_codice, QStringLiteral("0"));
    if (ARC->codici.codice_articolo_numerico == kSiRicerca)
        completa_stringa(f_art_codice, 9, false, f_art_codice, QStringLiteral("0"));
}

// The rate is the day's whenever the day has one, whatever the list's
// currency; a rate of 0 counts as 1 rather than dividing by it.
void TCERCA_PREZZO::costo_standard()
{
    f_tsm_codice.clear();
    f_tsm_codice_art.clear();
    // Comes before the list is opened because it may replace f_art_codice with the code under
    // which the article is listed.
    leggi_articolo();
    QString listino = impostazione_ditta(QStringLiteral("tla_codice_costo_standard"));
    // The company's list is the default, and the deposit's own list replaces it only when filled
    // in. With neither, the price stays at the 0 set by prepara.
    if (!f_tma_codice.isEmpty() && tma->apri({{"codice", f_tma_codice}}) &&
        !tma->testo("tla_codice_costo_standard").isEmpty())
        listino = tma->testo("tla_codice_costo_standard");
    if (listino.isEmpty())
        return;
    imposta_testo(*lsv_lsa, kListinoCostoStandard);
    // Divides by the list's rate and multiplies by the document's: 110 on a list at 1.1, for a
    // document at 1, gives 100.
    if (lsv_lsa->apri({{"data", f_data_prezzo}, {"art_codice", f_art_codice}, {"tla_codice", listino}}))
        f_prezzo = arrotonda_prezzo(lsv_lsa->numero("prezzo") * f_cambio / cambio_valido(lsv_lsa->numero("cambio")));
}

// Valued at today, whatever the price date.
void TCERCA_PREZZO::prezzo_medio()
{
    // f_prezzo is handed over to be filled, and neither f_cambio nor the call's number of decimals
    // is applied to it afterwards.
    TPRZINV valutazione(*ARC);
    QString tipo = kTipoPrezzoMedio;
    valutazione.przinv(f_art_codice, QString(), tipo, ARC->esercizio.esercizio_attivo, QDate::currentDate(), 0,
                       f_prezzo, QStringLiteral("no"),
                       impostazione_ditta(QStringLiteral("inventario_raggruppato")) == kSiRicerca);
}

// The owned stock valued by the loads, newest first; what the loads do not
// cover goes at the oldest load's unit cost.
void TCERCA_PREZZO::fifo_a_scatti()
{
    esistenza_fifo_scatti->apri({{"art_codice", f_art_codice}});
    // Rounded to six decimals, here and after each load, so that a floating-point remainder such
    // as 1e-12 reads as 0 and does not draw in one more load.
    double residuo = arrotonda(6, esistenza_fifo_scatti->numero("esistenza"));
    przinv_fifo_scatti->apri({{"art_codice", f_art_codice}, {"data_registrazione", f_data_prezzo}});
    double contata = 0, valore = 0, quantita = 0, costo = 0;
    for (przinv_fifo_scatti->First(); !przinv_fifo_scatti->Eof() && residuo > 0; przinv_fifo_scatti->Next()) {
        quantita = przinv_fifo_scatti->numero("quantita");
        costo = przinv_fifo_scatti->numero("importo_euro") + przinv_fifo_scatti->numero("importo_spese_euro");
        // Amounts are for the whole load. With 15 in stock and loads of 10 for 50 and then 20 for
        // 80, the first counts in full and the second gives 5 for 80 * 5 / 20 = 20: 70 over 15
        // pieces, about 4.67 each.
        if (quantita <= residuo) {
            contata += quantita;
            valore += costo;
        } else {
            contata += residuo;
            valore += costo * residuo / quantita;
        }
        // The full load is subtracted even when only part was used. The remainder then turns
        // negative, which ends the loop and also skips the step for uncovered stock.
        residuo = arrotonda(6, residuo - quantita);
    }
    // `quantita` and `costo` still hold the oldest load read. With 15 in stock and a single load
    // of 10 for 50, the missing 5 add 25, so 75 / 15 = 5. With no loads at all `quantita` is 0 and
    // the value is set to 0.
    if (residuo > 0) {
        contata += residuo;
        valore = quantita != 0 ? valore + costo * residuo / quantita : 0;
    }
    // A zero or negative stock never enters the loop, so nothing is counted and the price is 0
    // instead of a division by zero.
    f_prezzo = arrotonda(6, contata) != 0 ? arrotonda_prezzo(valore / contata * f_cambio) : 0;
}

void TCERCA_PREZZO::ultimo_prezzo_acquisto()
{
    f_prezzo = 0;
    // The supplier's documents come first, then the loads of the deposit (of all deposits when
    // none is given), then those of the owned deposits. The first price other than 0 ends the
    // search.
    if (fornitore())
        ultimo_prezzo_documento(testo_ultimi_acquisti(), QStringLiteral("frn_codice"), true);
    if (f_prezzo != 0)
        return;
    const bool deposito = !f_tma_codice.isEmpty();
    if (!prezzo_magazzino(testo_carico(deposito), deposito, false) && !prezzo_magazzino(kCaricoPropri, false, false))
        f_tipo_prezzo = kTipoListinoAcquisto;
}

void TCERCA_PREZZO::listino_acquisto()
{
    leggi_articolo();
    imposta_testo(*cli_frn, kFornitore);
    leggi_iva_inclusa_listino(QStringLiteral("tla"));
    imposta_testo(*lsv_lsa, kListinoAcquisti);
    cerca_listino_acquisto(f_cfg_codice);

    const QString standard = art->testo("frn_codice");
    // The standard supplier is tried only when the party's own search gave neither a price nor a
    // discount code: a discount without a price already counts as a find. The notice appears only
    // if this second search produced something.
    if (f_prezzo == 0 && f_tsm_codice.isEmpty() && f_tsm_codice_art.isEmpty() && !standard.isEmpty() &&
        standard != f_cfg_codice) {
        cerca_listino_acquisto(standard);
        if (f_prezzo != 0 || !f_tsm_codice.isEmpty() || !f_tsm_codice_art.isEmpty())
            notifica(QStringLiteral("i valori di prezzo e sconto proposti sono quelli del fornitore standard\r\n"
                                    "dell'articolo [") +
                     standard + QLatin1Char(']'));
    }
    // Applied once, after both searches, whichever supplier the price came from. An article
    // without a purchase unit keeps the price as found.
    const QString unita = art->testo("tum_codice_acquisti");
    if (!unita.isEmpty())
        f_prezzo = coefficiente_acquisto(f_prezzo, unita);
}

// As stored: no conversion, no rounding.
void TCERCA_PREZZO::ultimo_prezzo_cliente()
{
    f_prezzo = 0;
    f_tsm_codice.clear();
    f_tsm_codice_art.clear();
    // With no document the price stays 0 and the kind is unchanged, so no list search follows,
    // unlike the other two last-price kinds.
    if (!ultprz->apri({{"art_codice", f_art_codice}, {"cli_codice", f_cfg_codice}}))
        return;
    f_prezzo = ultprz->numero("prezzo");
    f_tsm_codice = ultprz->testo("tsm_codice");
    f_tsm_codice_art = ultprz->testo("tsm_codice_art");
}

// The per-deposit unload price always binds the deposit, so an empty one
// goes straight to the owned deposits.
void TCERCA_PREZZO::ultimo_prezzo_vendita()
{
    f_prezzo = 0;
    if (cliente())
        ultimo_prezzo_documento(testo_ultime_vendite(), QString(), false);
    if (f_prezzo != 0)
        return;
    // The first attempt that gives a price ends the search. If both fail, the kind becomes the
    // sales list, which ricerca_prezzo tests next and runs only for a customer.
    if (!prezzo_magazzino(testo_scarico(true), true, true) && !prezzo_magazzino(testo_scarico(false), false, true))
        f_tipo_prezzo = kTipoListinoVendita;
}

void TCERCA_PREZZO::listino_vendita()
{
    // Opened before the list search because the customer row supplies the list code used when the
    // call names none.
    memo_cli->apri(cli_frn, kCliente, {{"data", f_data_prezzo}, {"codice", f_cfg_codice}});
    leggi_articolo();
    leggi_iva_inclusa_listino(QStringLiteral("tlv"));
    // With the memo the list search gives the text itself: closing the
    // query here would lose the row it keeps.
    if (!memo_attivo)
        imposta_testo(*lsv_lsa, kListinoVendite);
    cerca_listino_vendita(f_listino.isEmpty() ? cli_frn->testo("tlv_codice") : f_listino);

    applica_sconto_incondizionato(riga_listino_trovata);
    // Contracts are looked at only when the customer conditions report nothing found. Promotions
    // come last, after sconto_massimo, and are skipped when ignora_promozioni has become "si"
    // since prepara cleared it.
    if (!cerca_condizioni_cliente())
        cerca_contratti();
    sconto_massimo();
    if (ignora_promozioni != kSiRicerca)
        cerca_promozioni();
}

void TCERCA_PREZZO::ultimo_prezzo_documento(const QString& sql, const QString& nome_parte, bool unita_acquisto)
{
    imposta_testo(*query_prezzo, sql);
    query_prezzo->ParamByName(QStringLiteral("art_codice"))->set_AsString(f_art_codice);
    if (!nome_parte.isEmpty())
        query_prezzo->ParamByName(nome_parte)->set_AsString(f_cfg_codice);
    query_prezzo->Open();
    // Returns without touching the fields, so both callers set f_prezzo to 0 beforehand and read a
    // remaining 0 as nothing found. When there are rows only the first, the newest, is used.
    if (query_prezzo->IsEmpty())
        return;
    // Converted at the rate stored on the document, not at the rate of the price date. The unit
    // coefficient below is applied to the amount already converted and rounded.
    f_prezzo = converti_valuta(query_prezzo->numero("prezzo"), query_prezzo->testo("tva_codice"),
                               query_prezzo->numero("cambio"));
    f_tsm_codice = query_prezzo->testo("tsm_codice");
    f_tsm_codice_art = query_prezzo->testo("tsm_codice_art");
    if (unita_acquisto)
        f_prezzo = coefficiente_acquisto(f_prezzo, query_prezzo->testo("tum_codice_acquisti"));
}

bool TCERCA_PREZZO::prezzo_magazzino(const QString& sql, bool con_deposito, bool con_sconti)
{
    imposta_testo(*query_prezzo, sql);
    query_prezzo->ParamByName(QStringLiteral("art_codice"))->set_AsString(f_art_codice);
    if (con_deposito)
        query_prezzo->ParamByName(QStringLiteral("tma_codice"))->set_AsString(f_tma_codice);
    query_prezzo->Open();
    // Only the newest movement is looked at: if its price is missing or rounds to 0 the method
    // answers false and leaves the result fields alone, without trying older ones.
    const double prezzo = query_prezzo->IsEmpty() ? 0 : arrotonda(6, query_prezzo->numero("prezzo"));
    if (prezzo == 0)
        return false;
    // The stored price is multiplied by the document's rate with no division, so it is taken as
    // being in the accounting currency: 10 at a rate of 1.1 gives 11.
    f_prezzo = arrotonda_prezzo(prezzo * f_cambio);
    // Only the unload text selects the discount columns; the load texts have none to read.
    if (con_sconti) {
        f_tsm_codice = query_prezzo->testo("tsm_codice");
        f_tsm_codice_art = query_prezzo->testo("tsm_codice_art");
    }
    return true;
}

bool TCERCA_PREZZO::cliente() const { return f_cfg_tipo == QLatin1String("C"); }
bool TCERCA_PREZZO::fornitore() const { return f_cfg_tipo == QLatin1String("F"); }

// ---- Shared rules ----

double TCERCA_PREZZO::cambio_del_giorno(const TDataSet& riga)
{
    // A missing day rate and a day rate of 0 are treated alike: both fall back to the rate of the
    // currency itself.
    const double del_giorno = riga.numero("tvf_cambio");
    return cambio_valido(del_giorno != 0 ? del_giorno : riga.numero("tva_cambio"));
}

double TCERCA_PREZZO::converti_valuta(double valore, const QString& tva_codice, double cambio) const
{
    // The same currency returns the value untouched, not even rounded, and whatever the two rates
    // are. Otherwise 100 at a rate of 1.25 becomes 80 for a document at 1.
    if (tva_codice == f_tva_codice)
        return valore;
    return arrotonda_prezzo(valore * f_cambio / cambio_valido(cambio));
}

// Reads the row last opened by leggi_iva_inclusa_listino, which has to run before this and before
// allinea_iva.
QString TCERCA_PREZZO::iva_inclusa_listino() const { return tlv_tla->testo("iva_inclusa"); }

// The list code is bound: a code is data, and the connection runs several
// statements per text.
void TCERCA_PREZZO::leggi_iva_inclusa_listino(const QString& tabella)
{
    // A table name can't be a bound parameter, so it is checked as an identifier before it goes
    // into the text.
    controlla_identificatore(tabella);
    memo_tlv->apri(tlv_tla, QStringLiteral("select iva_inclusa from %1 where codice = :codice").arg(tabella),
                   {{"codice", f_listino}});
}

double TCERCA_PREZZO::allinea_iva(double valore, const QString& iva_inclusa_riga) const
{
    // Compares the row's VAT flag with that of the list named in the call, and converts only when
    // they differ. At 22 percent a price of 122 with VAT becomes 100, and 100 without becomes 122.
    // Any flag other than "no" counts as VAT included. The rate comes from `art`, so the article
    // must have been read.
    if (iva_inclusa_riga == iva_inclusa_listino())
        return valore;
    const double p = art->numero("percentuale");
    if (iva_inclusa_riga != QLatin1String("no"))
        return arrotonda_prezzo(valore * 100 / (p + 100));
    return arrotonda_prezzo(valore * (p + 100) / 100);
}

double TCERCA_PREZZO::colonna_vendita(const TDataSet& riga, const QString& colonna) const
{
    return colonna_vendita(riga, riga, colonna);
}

double TCERCA_PREZZO::colonna_vendita(const TDataSet& riga, const TDataSet& unita_riga, const QString& colonna) const
{
    // The unit code may sit on a different row from the price, as with break rows that select
    // prezzo and tum_prezzo but no unit. FindField allows for a missing column, and the base price
    // is then used. For "prezzo" the unit column is "tum_prezzo", which must exist in `riga`,
    // since FieldByName is dereferenced at once.
    const TField* unita = unita_riga.FindField(QStringLiteral("tum_codice_vendite"));
    const bool per_unita = !f_tum_codice.isEmpty() && unita && unita->AsString() == f_tum_codice;
    return riga.FieldByName(per_unita ? QStringLiteral("tum_") + colonna : colonna)->AsFloat();
}

double TCERCA_PREZZO::coefficiente_acquisto(double valore, const QString& tum_codice_acquisti) const
{
    // No unit, or the article's own purchase unit, means the price already fits. Otherwise a price
    // of 2 with a coefficient of 12 becomes 24.
    if (f_tum_codice.isEmpty() || f_tum_codice == tum_codice_acquisti)
        return valore;
    return arrotonda_prezzo(valore * f_tum_coefficiente);
}

std::optional<double> TCERCA_PREZZO::quantita_scaglione(const QString& gestione_scaglioni) const
{
    // No value means that breaks are not to be searched at all, which differs from a quantity of
    // 0. Any text not listed here falls through to the plain quantity.
    if (gestione_scaglioni == QLatin1String("nessuno"))
        return std::nullopt;
    if (gestione_scaglioni == QLatin1String("colli"))
        return f_colli;
    if (gestione_scaglioni == QLatin1String("confezioni"))
        return f_confezioni;
    return f_quantita;
}

bool TCERCA_PREZZO::apri_scaglione(TMyQuery_vx& scaglioni, const QString& nome_id, int id,
                                   const QString& gestione_scaglioni) const
{
    const std::optional<double> quantita = quantita_scaglione(gestione_scaglioni);
    if (!quantita)
        return false;
    // The query stays prepared from one call to the next, so it is closed before new values are
    // bound. On true it is left open on the break row for the caller to read; false means either
    // no break handling or a quantity below the lowest threshold.
    scaglioni.Close();
    scaglioni.ParamByName(nome_id)->set_AsInteger(id);
    scaglioni.ParamByName(QStringLiteral("quantita"))->set_AsFloat(*quantita);
    scaglioni.Open();
    return !scaglioni.IsEmpty();
}

double TCERCA_PREZZO::percentuale_totale_sconto(const QString& tsm_codice)
{
    return ARC->percentuale_totale_sconto(tsm_codice);
}

void TCERCA_PREZZO::notifica(const QString& testo) const
{
    if (f_notifica_listino_utilizzato != kSiRicerca)
        return;
    // Counted only when the message is really shown. ricerca_prezzo_ricordata compares this
    // counter before and after a search to decide whether to keep the outcome.
    ++f_avvisi;
    mostra_messaggio(100, testo);
}

// An article missing from the archive keeps its code.
bool TCERCA_PREZZO::leggi_articolo()
{
    if (!memo_art->apri(art, QString(), {{"codice", f_art_codice}}))
        return false;
    // An article with art_codice_listino filled in continues under that code: if "B" points to
    // "A", later searches bind "A", while `art` still holds the row of "B" with its VAT rate and
    // units.
    f_art_codice = art->testo("codice");
    return true;
}

double TCERCA_PREZZO::arrotonda_prezzo(double valore) const { return arrotonda(f_cifre_decimali_prezzo, valore); }
