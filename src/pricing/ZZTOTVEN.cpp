#include "ZZTOTVEN.h"

#include "DMARC.h"
#include "Exception.h"
#include "FormatFloat.h"
#include "TField.h"
#include "ZZCERCA_PREZZO.h"
#include "ZZDICINT.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "tipi_documento.h"

#include <QScopeGuard>
#include <QVariantList>
#include <cmath>

namespace {

namespace td = tipo_documento;

// The sales family of the kind, else `altrimenti`.
QString famiglia_o(const QString& tipo_documento, const char* altrimenti)
{
    const QString famiglia = famiglia_vendita(tipo_documento);
    return famiglia.isEmpty() ? QString::fromLatin1(altrimenti) : famiglia;
}

// Header and VAT summary, from the kind the caller passes: a quote by the
// beginning of the text, a kind without sales tables of its own the
// invoices'.
QString famiglia_riepilogo_iva(const QString& tipo_documento)
{
    return td::famiglia_preventivo(tipo_documento) ? QStringLiteral("pv") : famiglia_o(tipo_documento, "fv");
}

// Rows, payment schedule and discount exclusions: the quote, delivery note
// and invoice families by the beginning of the text; none for a kind
// without sales tables.
QString famiglia_righe(const QString& tipo_documento)
{
    if (td::famiglia_preventivo(tipo_documento))
        return QStringLiteral("pv");
    if (td::famiglia_ddt(tipo_documento))
        return QStringLiteral("dv");
    if (td::famiglia_fattura(tipo_documento))
        return QStringLiteral("fv");
    return famiglia_vendita(tipo_documento);
}

// The kinds a customer's custom payment condition applies to: the
// customer's quote, the order, the receipt and the invoice family.
bool con_condizione_personalizzata(const QString& tipo_documento)
{
    return td::e(tipo_documento, td::preventivo) || td::e(tipo_documento, td::ordine) ||
        td::e(tipo_documento, td::corrispettivo) || td::famiglia_fattura(tipo_documento);
}

// A family's table, or nothing for a kind without one.
QString tabella(const QString& famiglia, char parte) { return famiglia.isEmpty() ? QString() : famiglia + parte; }

// The header statement: with the customer's split-payment flag, or "no" for
// a party that has no customer record.
QString istruzione_testata(const QString& tipo_documento, QString& testata)
{
    testata = famiglia_o(tipo_documento, "fv") + u't';
    const bool con_cliente = !td::per_nominativo(tipo_documento) && !td::per_fornitore(tipo_documento);
    const QString modello = con_cliente
        ? QStringLiteral("select x1x1.*, cli.split_payment from x1x1 left join cli on cli.codice = x1x1.cli_codice")
        : QStringLiteral("select x1x1.*, 'no' split_payment from x1x1");
    return risolvi_modello(modello, testata) + QStringLiteral(" where progressivo = :progressivo");
}

const QString kModelloCondizione = QStringLiteral(
    "select cpp.tpa_codice, cli.tpa_codice cli_tpa_codice, cli.descrizione1 cli_descrizione from cpp inner join cli "
    "on cli.codice = cpp.cli_codice where cpp.cli_codice = :cli_codice and cpp.importo_limite <= (select "
    "sum(round(x3x3.importo * (1 + tiv.percentuale / 100), 2)) from x3x3 inner join tiv on tiv.codice = "
    "x3x3.tiv_codice where x3x3.progressivo = :progressivo) * (select coalesce(tsm.percentuale_totale, 100) from x1x1 "
    "left join tsm on tsm.codice = x1x1.tsm_codice_sconto where x1x1.progressivo = :progressivo) / 100 - (select "
    "importo_sconto from x1x1 where x1x1.progressivo = :progressivo) order by cpp.importo_limite desc limit 1");

std::unique_ptr<TMyQuery_vx> nuova(const QString& testo) { return db::query(nullptr, testo); }

std::unique_ptr<TMyQuery_vx> per_codice(const char* tabella)
{
    return nuova(QStringLiteral("select * from %1 where codice = :codice").arg(QLatin1String(tabella)));
}

QString spese_trasporto_del_giorno()
{
    QStringList parti;
    for (const char* t : {"bvt", "dvt", "fvt"})
        parti << QStringLiteral("select id from %1 where cli_codice = :cli_codice and data_documento = "
                                ":data_documento and progressivo <> :progressivo and importo_spese_trasporto <> 0")
                     .arg(QLatin1String(t));
    return parti.join(QStringLiteral(" union all "));
}

const QString kACapoTotali = QStringLiteral("\r\n");

// As the server's text comparison: blind to case (a read already drops
// trailing blanks).
bool uguale(const QString& valore, const char* atteso)
{
    return valore.compare(QLatin1String(atteso), Qt::CaseInsensitive) == 0;
}

// The goods of the summary that take header discounts, summed as the
// server sums their DECIMAL(18,6) amounts: exactly, to the millionth.
double importo_scontabile(TDataSet& iva)
{
    double somma = 0;
    for (iva.First(); !iva.Eof(); iva.Next())
        if (uguale(iva.testo("applica_sconto_testata_vendite"), "si") && uguale(iva.testo("tipo_movimento"), "normale"))
            somma += iva.numero("importo");
    iva.First();
    return double(std::llround(somma * 1e6)) / 1e6;
}

// The server's comparison of a text with a plain word: blind to case and
// to trailing blanks. Nothing for a text whose comparison would take the
// collation's own rules (a character that is not plain ASCII).
std::optional<bool> uguale_sul_server(const QString& valore, const char* atteso)
{
    qsizetype fine = valore.size();
    while (fine > 0 && valore.at(fine - 1) == u' ')
        --fine;
    const QStringView testo = QStringView(valore).left(fine);
    if (testo.compare(QLatin1String(atteso), Qt::CaseInsensitive) == 0)
        return true;
    for (const QChar c : testo)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return std::nullopt;
    return false;
}

// An amount as its DECIMAL(18,6) column stores it, in millionths. Nothing
// for one whose rounding the text the server is sent would decide: near a
// half millionth, or too large for the millionths to be exact here.
std::optional<qint64> milionesimi_registrati(double importo)
{
    constexpr double kLimite = 1e6;
    if (!std::isfinite(importo) || std::abs(importo) >= kLimite)
        return std::nullopt;
    const double scalato = importo * 1e6;
    if (std::abs(scalato - std::floor(scalato) - 0.5) < 0.01)
        return std::nullopt;
    return std::llround(scalato);
}

// An amount as the user reads it: the amount decimals, Italian separators.
QString testo_importo(double valore)
{
    const int decimali = ARC->formati.decimali_importo;
    const QString maschera = decimali > 0 ? QStringLiteral("0.") + QString(decimali, QLatin1Char('0'))
                                          : QStringLiteral("0");
    return vcl::FormatFloat(maschera, valore);
}

} // namespace

TTOTVEN::TTOTVEN()
{
    dicint = std::make_unique<TDICINT>(QStringLiteral("C"));
    cerca_prezzi = std::make_unique<TCERCA_PREZZO>(ARC->arc, ARC->arcdit);

    // The rows of the one document lead the join: with few articles the
    // server would otherwise start from the articles and reach the rows by
    // article, a read that grows with the table of rows.
    merce_sql = QStringLiteral(
        "select sum(x2x2.importo) importo_merce from x2x2 straight_join x1x1 on x1x1.progressivo = x2x2.progressivo "
        "straight_join art on art.codice = x2x2.art_codice where x2x2.progressivo = :progressivo and "
        "x2x2.tipo_movimento = 'normale' and (art.tipo_articolo = 'fiscale' or art.tipo_articolo = 'fuori "
        "magazzino')");
    righe_sql = QStringLiteral("select x2x2.*, art.bene_significativo_iva_agevolata from x2x2 inner join art on "
                               "art.codice = x2x2.art_codice where progressivo = :progressivo");
    righe_non_significativi_sql = QStringLiteral(
        "select sum(x2x2.importo) importo from x2x2 inner join art on art.codice = x2x2.art_codice where progressivo "
        "= :progressivo and art.bene_significativo_iva_agevolata = 'no'");
    righe_significativi_sql = QStringLiteral(
        "select x2x2.id from x2x2  inner join art on art.codice = x2x2.art_codice where progressivo = :progressivo "
        "and art.bene_significativo_iva_agevolata = 'si' and x2x2.id_origine <> 0");

    ven = nuova({});
    merce = nuova({});
    tipo_articolo = nuova(QStringLiteral("select tipo_articolo from art where codice = :codice"));
    gen = nuova(QStringLiteral("select tpc.tipo from gen left join tpc on tpc.codice_01 = gen.tpc_codice_01 and "
                               "tpc.codice_02 = '' and tpc.codice_03 = '' and tpc.codice_04 = '' where gen.codice = "
                               ":gen_codice"));
    tdo = nuova(
        QStringLiteral("select * from tdo left join tco on tco.codice = tdo.tco_codice where tdo.codice = :codice"));
    // The oldest entry of a split takes its rounding residue.
    cem_esiste = nuova(
        QStringLiteral("select * from cem where documento_origine = :documento_origine and doc_progressivo_origine = "
                       ":doc_progressivo_origine and doc_riga_origine = :doc_riga_origine order by id"));
    tiv = per_codice("tiv");
    tsm = per_codice("tsm");
    tpa = per_codice("tpa");
    tpe = per_codice("tpe");
    tbo = nuova(QStringLiteral("select * from tbo where tva_codice = :tva_codice and data_inizio <= :data_inizio and "
                               "data_fine >= :data_fine"));
    tabadd = nuova(QStringLiteral("select * from tabadd where tab_codice = :tab_codice and tva_codice = "
                                  ":tva_codice\nand data_inizio <= :data and data_fine >= :data"));
    tti = nuova(QStringLiteral("select * from tti where tst_codice = :tst_codice and tva_codice = :tva_codice and "
                               "data_inizio <= :data_inizio and data_fine >= :data_fine"));
    ttisp = nuova(QStringLiteral("select * from ttisp where id_tti = :id_tti order by peso, id"));
    ttisi = nuova(QStringLiteral("select * from ttisi where id_tti = :id_tti order by importo_scaglione, id"));
    tsi = nuova(QStringLiteral("select * from tsi where tts_codice = :tts_codice and tva_codice = :tva_codice and "
                               "data_inizio <= :data_inizio and data_fine >= :data_fine"));
    // The columns the engine reads: a customer's row is wide, and every
    // document reads the one of its customer.
    cli = nuova(QStringLiteral(
        "select cli.no_spese_trasporto, cli.addebito_imballo, cli.spese_trasporto_giornaliere, "
        "cli.no_spese_bollo, cli.no_spese_incasso, cli.spese_incasso_mensili, "
        "cli.split_payment, nom.persona_fisica from cli inner join nom on nom.codice = cli.codice where cli.codice "
        "= :codice"));
    spese_incasso_mensili = nuova(QStringLiteral(
        "select progressivo, importo_spese_incasso from fvt where cli_codice = :cli_codice and data_documento >= "
        ":data_inizio and data_documento <= :data_documento and importo_spese_incasso <> 0 and tipo_documento <> "
        "'nota credito' order by progressivo"));
    spese_trasporto_giornaliere = nuova(spese_trasporto_del_giorno());
    for (auto* q : {&pagamenti, &righe, &righe_non_significativi, &righe_significativi, &iva_delete, &ven_iva,
                    &ven_iva_codice, &ven_iva_split, &cpp, &no_sconto_cassa_testata, &righe_sconto_merce})
        *q = nuova({});
    // Nothing reads a summary row's update before the engine's next
    // statement: in the caller's transaction it travels with that one.
    ven_iva->Options().DeferUpdate = true;
    const QString cauzioni = QStringLiteral("select art.tiv_codice_vendite from art\nwhere art.codice in (select "
                                            "art_codice from vuo)\n");
    iva_cauzioni_no_sconto_cassa = nuova(
        cauzioni + QStringLiteral("and (art.no_sconto_cassa = 'si' or art.no_sconti_testata = 'si')"));
    iva_cauzioni_no_sconti_testata = nuova(cauzioni + QStringLiteral("and art.no_sconti_testata = 'si'"));
    for (auto* m : {&memo_tdo, &memo_cli, &memo_tiv})
        *m = std::make_unique<memo_aperture>([this] { return db::query(connessione_, QString()); });
}

TTOTVEN::~TTOTVEN() = default;

void TTOTVEN::imposta_memo(bool attivo)
{
    memo_attivo_ = attivo;
    for (memo_aperture* m : {memo_tdo.get(), memo_cli.get(), memo_tiv.get()})
        m->attivo = attivo;
    dimentica_memo();
}

void TTOTVEN::dimentica_memo()
{
    for (memo_aperture* m : {memo_tdo.get(), memo_cli.get(), memo_tiv.get()})
        m->dimentica();
    cauzioni_lette_ = false;
    condizioni_presenti_.reset();
    tipi_articolo_.clear();
}

// A query the memo keeps open from one document to the next.
bool TTOTVEN::tenuta(const TMyQuery_vx* query) const
{
    if (query == tdo.get() || query == cli.get() || query == tiv.get())
        return true;
    return cauzioni_lette_ &&
        (query == iva_cauzioni_no_sconto_cassa.get() || query == iva_cauzioni_no_sconti_testata.get());
}

std::vector<TMyQuery_vx*> TTOTVEN::tutte_le_query() const
{
    return {ven.get(),
            gen.get(),
            tdo.get(),
            cem_esiste.get(),
            tiv.get(),
            tsm.get(),
            tpa.get(),
            tpe.get(),
            tbo.get(),
            tabadd.get(),
            tti.get(),
            ttisp.get(),
            ttisi.get(),
            tsi.get(),
            cli.get(),
            spese_incasso_mensili.get(),
            spese_trasporto_giornaliere.get(),
            pagamenti.get(),
            righe.get(),
            righe_non_significativi.get(),
            righe_significativi.get(),
            iva_delete.get(),
            ven_iva.get(),
            ven_iva_codice.get(),
            ven_iva_split.get(),
            cpp.get(),
            no_sconto_cassa_testata.get(),
            iva_cauzioni_no_sconto_cassa.get(),
            iva_cauzioni_no_sconti_testata.get(),
            righe_sconto_merce.get(),
            merce.get(),
            tipo_articolo.get()};
}

void TTOTVEN::movven_testata(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo,
                             bool interattivo)
{
    ricalcola(connessione, tipo_documento, progressivo, interattivo, nullptr, nullptr);
}

void TTOTVEN::movven_testata(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo,
                             bool interattivo, std::unique_ptr<TMyQuery_vx>& testata)
{
    ricalcola(connessione, tipo_documento, progressivo, interattivo, &testata, nullptr);
}

void TTOTVEN::movven_testata(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo,
                             bool interattivo, std::unique_ptr<TMyQuery_vx>& testata,
                             const documento_vendita_scritto& scritto)
{
    ricalcola(connessione, tipo_documento, progressivo, interattivo, &testata, &scritto);
}

void TTOTVEN::ricalcola(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo, bool interattivo,
                        std::unique_ptr<TMyQuery_vx>* testata, const documento_vendita_scritto* scritto)
{
    const auto libera_calsca = qScopeGuard([this] { calsca.reset(); });
    const auto restituisci = qScopeGuard([this] {
        restituisci_testata();
        scritto_ = nullptr;
    });
    prepara(connessione, tipo_documento, progressivo, testata);
    if (interattivo)
        condizione_pagamento(tipo_documento, progressivo);
    memo_tdo->apri(tdo, QString(), {{"codice", ven->testo("tdo_codice")}});
    // A header taken had its customer looked up already.
    if (!testata_presa_)
        memo_cli->apri(cli, QString(), {{"codice", ven->testo("cli_codice")}});
    // The reduced VAT may write rows and summary rows.
    const quint64 scritture = connessione_->Writes();
    if (cli->testo("persona_fisica") == QLatin1String("si") && !tdo->testo("tiv_codice_agevolata").isEmpty())
        iva_agevolata_significativi(progressivo);
    prendi_scritto(scritto, scritture);
    azzera_riepilogo_iva(progressivo);
    apri_riepilogo_iva();
    // The header holds what is stored: read, taken as stored, or posted
    // and read again.
    ven->Edit();
    scritti_testata_.clear();
    const QString tiv_testata = ven->testo("tiv_codice");
    if (!tiv_testata.isEmpty() && tdo->testo("iva_spese_testata") == QLatin1String("si"))
        for (const char* campo :
             {"tiv_codice_spese_extra", "tiv_codice_spese_incasso", "tiv_codice_cassa_professionisti"})
            scrivi_testata(campo, tiv_testata);
    sconti_e_spese(tipo_documento, progressivo);
    totali_e_controlli(tipo_documento, progressivo, interattivo);
}

void TTOTVEN::prepara(TMyConnection_vx* connessione, const QString& tipo_documento, int progressivo,
                      std::unique_ptr<TMyQuery_vx>* testata)
{
    // What the memo kept was read on the connection it is on.
    if (connessione != connessione_)
        dimentica_memo();
    const bool tieni = memo_attivo_ && connessione == connessione_;
    connessione_ = connessione;
    for (TMyQuery_vx* q : tutte_le_query()) {
        if (tieni && tenuta(q))
            continue;
        q->Close();
        q->set_Connection(connessione);
    }
    calsca = std::make_unique<TCALSCA>(connessione);
    if (!tieni || !cauzioni_lette_) {
        iva_cauzioni_no_sconto_cassa->Open();
        iva_cauzioni_no_sconti_testata->Open();
        cauzioni_lette_ = memo_attivo_;
    }

    const QString riepilogo = famiglia_riepilogo_iva(tipo_documento);
    tabelle_.iva = tabella(riepilogo, 'i');
    tabelle_.pagamenti = tabella(famiglia_righe(tipo_documento), 'p');
    tabelle_.righe_esclusioni = tabella(famiglia_righe(tipo_documento), 'r');
    imposta_testo(
        *pagamenti,
        risolvi_modello(QStringLiteral("select * from x1x1 where progressivo = :progressivo"), tabelle_.pagamenti));
    imposta_testo(*iva_delete, QStringLiteral("select * from %1 where progressivo = :progressivo").arg(tabelle_.iva));
    iva_delete->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);

    imposta_testo(*ven, istruzione_testata(tipo_documento, tabelle_.testata));
    if (testata && prendi_testata(**testata, tipo_documento, progressivo)) {
        std::swap(ven, *testata);
        testata_presa_ = testata;
    } else {
        ven->set_UpdatingTable(tabelle_.testata);
        if (!ven->apri({{"progressivo", progressivo}}))
            throw vcl::Exception(QStringLiteral("il documento [%1] non esiste").arg(progressivo));
    }
    tabelle_.righe = tabella(famiglia_righe(ven->testo("tipo_documento")), 'r');
}

// The caller's header serves in place of a read of it when the caller is a
// bulk writer in its transaction (the document is its own), the header is
// the current record of that document's table and every value it holds is
// the one stored; the id of a new row still on its way is not known, and
// the engine reads no id of the header. The split-payment flag the read
// joins comes from the customer's lookup.
bool TTOTVEN::prendi_testata(const TMyQuery_vx& testata, const QString& tipo_documento, int progressivo)
{
    if (!memo_attivo_ || !connessione_->InTransaction() || testata.Connection() != connessione_ || !testata.Active() ||
        testata.editing() || testata.IsEmpty() || !testata.UpdatingTable().isEmpty() ||
        testata.KeyFields().compare(QLatin1String("progressivo"), Qt::CaseInsensitive) != 0)
        return false;
    const TField* chiave = testata.FindField(QStringLiteral("progressivo"));
    if (!chiave || chiave->AsInteger() != progressivo ||
        chiave->Origin().table.compare(tabelle_.testata, Qt::CaseInsensitive) != 0 || !testata_come_registrata(testata))
        return false;
    const bool cliente = memo_cli->apri(cli, QString(), {{"codice", testata.testo("cli_codice")}});
    if (td::per_nominativo(tipo_documento) || td::per_fornitore(tipo_documento)) {
        split_payment_testata_ = QStringLiteral("no");
        return true;
    }
    if (!cliente)
        return false;
    split_payment_testata_ = cli->testo("split_payment");
    return true;
}

void TTOTVEN::restituisci_testata()
{
    if (!testata_presa_)
        return;
    std::swap(ven, *testata_presa_);
    testata_presa_ = nullptr;
}

void TTOTVEN::condizione_pagamento(const QString& tipo_documento, int progressivo)
{
    if (!con_condizione_personalizzata(tipo_documento))
        return;
    // With the memo, a company without any custom condition is asked once.
    if (memo_attivo_) {
        if (!condizioni_presenti_)
            condizioni_presenti_ = db::query(connessione_, QStringLiteral("select id from cpp limit 1"))->apri();
        if (!*condizioni_presenti_)
            return;
    }
    const QString famiglia = famiglia_righe(tipo_documento);
    imposta_testo(*cpp, risolvi_modello(kModelloCondizione, famiglia + u't', {}, famiglia + u'i'));
    const QString cliente = ven->testo("cli_codice");
    if (!cpp->apri({{"cli_codice", cliente}, {"progressivo", progressivo}}))
        return;
    const QString condizione = cpp->testo("tpa_codice");
    if (condizione == ven->testo("tpa_codice"))
        return;
    const QString domanda = QStringLiteral("per il cliente [") + cliente + u' ' + cpp->testo("cli_descrizione") + u']' +
        kACapoTotali + QStringLiteral("è presente la condizione di pagamento personalizzato [") + condizione + u']' +
        kACapoTotali + QStringLiteral("conferma per applicarla al documento");
    if (mostra_messaggio(300, domanda) != 1)
        return;
    if (ARC->dataset_in_modifica(ven.get())) {
        scrivi_campo(*ven, "tpa_codice", condizione);
        ven->Post();
    }
    ven->Refresh();
}

void TTOTVEN::prendi_scritto(const documento_vendita_scritto* scritto, quint64 scritture)
{
    const auto stessa = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    scritto_ = scritto && testata_presa_ && connessione_->Writes() == scritture && !tabelle_.righe.isEmpty() &&
            stessa(scritto->tabella_righe, tabelle_.righe) && stessa(scritto->tabella_riepilogo, tabelle_.iva)
        ? scritto
        : nullptr;
}

// The sum of the goods query (merce_sql) over the rows handed over: the
// header is there, an article is looked up as the join finds it, and the
// server sums the stored amounts exactly.
std::optional<double> TTOTVEN::importo_merce_scritto()
{
    if (!scritto_)
        return std::nullopt;
    qint64 milionesimi = 0;
    for (const documento_vendita_scritto::riga& r : scritto_->righe) {
        const std::optional<bool> normale = uguale_sul_server(r.tipo_movimento, "normale");
        if (!normale)
            return std::nullopt;
        const std::optional<QString>* tipo_trovato = *normale ? &tipo_di_articolo(r.art_codice) : nullptr;
        if (!tipo_trovato || !*tipo_trovato)
            continue;
        const QString& tipo = **tipo_trovato;
        const std::optional<bool> fiscale = uguale_sul_server(tipo, "fiscale");
        const std::optional<bool> fuori = uguale_sul_server(tipo, "fuori magazzino");
        if (!fiscale || !fuori)
            return std::nullopt;
        if (!*fiscale && !*fuori)
            continue;
        const std::optional<qint64> importo = milionesimi_registrati(r.importo);
        if (!importo)
            return std::nullopt;
        milionesimi += *importo;
    }
    return double(milionesimi) / 1e6;
}

const std::optional<QString>& TTOTVEN::tipo_di_articolo(const QString& codice)
{
    auto trovato = tipi_articolo_.find(codice);
    if (trovato == tipi_articolo_.end())
        trovato = tipi_articolo_.insert(codice,
                                        tipo_articolo->apri({{"codice", codice}})
                                            ? std::optional(tipo_articolo->testo("tipo_articolo"))
                                            : std::nullopt);
    return *trovato;
}

void TTOTVEN::azzera_riepilogo_iva(int progressivo)
{
    // Summary rows the caller has just inserted hold these zeros already.
    const bool inseriti = scritto_ && scritto_->riepilogo_inserito;
    // Nobody waits for the update's answer: in the caller's transaction it
    // goes with the next statement, in one round trip.
    if (!inseriti)
        connessione_->DeferSQL(QStringLiteral("update %1 set\nimporto_sconto = 0,\nimporto_sconto_cassa = "
                                              "0,\nimporto_sconto_percentuale = 0,\nimporto_trasporto = "
                                              "0,\nimporto_bollo = 0,\nimporto_incasso = 0,\nimporto_extra = "
                                              "0,\nimporto_imponibile = 0,\nimporto_iva = "
                                              "0,\nimporto_cassa_professionisti = 0\nwhere progressivo = %2")
                                   .arg(tabelle_.iva)
                                   .arg(progressivo));
    // The goods amount is read now: the engine writes no row of the
    // document, so the sum is the one its end would read.
    importo_merce_letto_ = 0;
    if (tabelle_.righe.isEmpty())
        return;
    if (const std::optional<double> scritto = importo_merce_scritto()) {
        importo_merce_letto_ = *scritto;
        return;
    }
    imposta_testo(*merce, risolvi_modello(merce_sql, tabelle_.righe.left(2) + u't', tabelle_.righe));
    if (merce->apri({{"progressivo", progressivo}}))
        importo_merce_letto_ = merce->numero("importo_merce");
}

void TTOTVEN::apri_riepilogo_iva()
{
    // Key order decides which row takes a rounding residue. The count of
    // all the rows tells whether the join with the VAT codes left any out.
    // The texts name the document by parameter: they stay the same for the
    // next document of the family, and only this function gives them.
    const QString& t = tabelle_.iva;
    const bool testi_dati = !t.isEmpty() && t == tabella_testi_riepilogo_;
    if (!testi_dati)
        imposta_testo(*ven_iva,
                      QStringLiteral("select %1.*, tiv.applica_sconto_testata_vendite, "
                                     "tiv.tiv_codice_split_payment_cli, tiv.tipo tipo_iva, tiv.bollo bollo_iva, "
                                     "tiv.percentuale percentuale_iva, (select count(*) from %1 c where "
                                     "c.progressivo = :progressivo) righe_riepilogo from %1\ninner join tiv on "
                                     "tiv.codice = %1.tiv_codice\nwhere progressivo = :progressivo\norder by "
                                     "%1.tiv_codice, %1.tipo_movimento, %1.id")
                          .arg(t));
    ven_iva->set_UpdatingTable(t);
    ven_iva->apri({{"progressivo", ven->FieldByLiteral("progressivo")->AsInteger()}});
    scritture_riepilogo_ = connessione_->Writes();
    totale = importo_scontabile(*ven_iva);
    if (testi_dati) {
        ven_iva_codice->Close();
        return;
    }
    imposta_testo(*ven_iva_codice,
                  QStringLiteral("select * from %1\nwhere progressivo = :progressivo\nand tiv_codice "
                                 "= :tiv_codice\nand tipo_movimento = :tipo_movimento")
                      .arg(t));
    tabella_testi_riepilogo_ = t;
}

// Inside the caller's transaction the summary rows are locked by the
// engine's own update of them (azzera_riepilogo_iva), or by the caller's
// insert of them: only this connection can change them, and a read when it has written nothing since gives back
// the rows held.
void TTOTVEN::rileggi_riepilogo_iva(bool refresh)
{
    if (ven_iva->Active() && !ven_iva->editing() && connessione_->InTransaction() &&
        connessione_->Writes() == scritture_riepilogo_) {
        if (!refresh)
            ven_iva->First();
        return;
    }
    if (refresh) {
        ven_iva->Refresh();
    } else {
        ven_iva->Close();
        ven_iva->Open();
    }
    scritture_riepilogo_ = connessione_->Writes();
}

void TTOTVEN::sconti_e_spese(const QString& tipo_documento, int progressivo)
{
    if (tipo_documento != QLatin1String("fattura differita")) {
        percentuale_sconto = 100;
        sconto_percentuale(progressivo);
        ripartisci_sconto_importo(*ven, assegnato);
        base_sconto_cassa();
        sconto_cassa(progressivo);
        importi_professionisti(tipo_documento, progressivo);
        rileggi_riepilogo_iva(true);
        if (ven->testo("addebito_spese_fattura") == QLatin1String("si"))
            spese_documento(progressivo);
        for (const char* campo : {"importo_cassa_professionisti", "importo_enasarco", "importo_ritenuta"})
            scrivi_testata(campo, 0.0);
        return;
    }
    importo_cassa_professionisti = importo_enasarco = importo_ritenuta = 0;
    sconti_differita(progressivo);
    spese_differita(progressivo);
}

void TTOTVEN::totali_e_controlli(const QString& tipo_documento, int progressivo, bool interattivo)
{
    rileggi_riepilogo_iva(false);
    const bool differita = tipo_documento == QLatin1String("fattura differita");
    if (differita)
        ripartisci_sconto_importo(*ven, assegnato);
    calcola_imponibile_iva();
    azzera_testata();
    // Since the summary was read only its own updates and the header's
    // were written: it may hold what a read would give.
    const bool tenuto = riepilogo_tenuto();
    const bool eliminate = elimina_righe_vuote(tenuto);
    const double totale_split = storno_split_payment(progressivo, !tenuto || eliminate);
    somma_righe_iva(totale_split != 0);
    const double totale_documento_testata = ven->numero("importo_totale");
    scrivi_testata("importo_totale_pa", totale_documento_testata + totale_split);
    scrivi_testata("modificato", QStringLiteral("no"));
    const double cambio = ven->numero("cambio");
    scrivi_testata("importo_totale_euro", importo_in_euro(totale_documento_testata, cambio));
    scrivi_testata("importo_totale_imponibile_euro", importo_in_euro(ven->numero("importo_totale_imponibile"), cambio));
    importo_merce();
    if (split_payment_attivo())
        scrivi_testata("iva_sospensione", QStringLiteral("no"));
    registra_testata();

    if (interattivo)
        dicint->capienza_tiv_codice(*ven);
    if (tdo->testo("analitica") == QLatin1String("si"))
        analitiche_testata();
    if (!interattivo)
        return;
    controllo_importo_minimo();
    if (!differita && sconto_merce)
        controllo_sconto_merce(progressivo);
}

void TTOTVEN::controllo_importo_minimo()
{
    const double minimo = arrotonda_importo(tdo->numero("importo_minimo"));
    if (minimo == 0)
        return;
    const QString iva_inclusa = tdo->testo("importo_minimo_iva_inclusa");
    const auto avvisa = [&](const QString& inizio, const char* campo) {
        const double importo = arrotonda_importo(ven->numero(campo));
        if (minimo > importo)
            mostra_messaggio(200,
                             inizio + testo_importo(importo) + QStringLiteral("] è inferiore \r") +
                                 QStringLiteral("all'importo definito per il documento [") + testo_importo(minimo) +
                                 u']');
    };
    if (iva_inclusa == QLatin1String("si"))
        avvisa(QStringLiteral("il totale del documento ["), "importo_totale_euro");
    else if (iva_inclusa == QLatin1String("no"))
        avvisa(QStringLiteral("il totale imponibile del documento ["), "importo_totale_imponibile_euro");
}

void TTOTVEN::controllo_sconto_merce(int progressivo)
{
    if (!righe_sconto_merce->apri({{"progressivo", progressivo}}))
        return;
    if (righe_sconto_merce->numero("percentuale_sconto_merce") <= righe_sconto_merce->numero("percentuale"))
        return;
    mostra_messaggio(200,
                     QStringList{QStringLiteral("A T T E N Z I O N E"), QString(),
                                 QStringLiteral("sono presenti righe di tipo \"sconto merce\" per articoli"),
                                 QStringLiteral("con aliquota iva maggiore di quella degli articoli in vendita"),
                                 QString(),
                                 QStringLiteral("lo sconto merce dovrebbe essere convertito in \"omaggio no "
                                                "rivalsa\"")}
                         .join(kACapoTotali));
}
