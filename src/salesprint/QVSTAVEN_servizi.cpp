// The sales print's services of the per-document run: the work-table
// insert's hook, the totals reset, the exchange-rate oscillation of a row,
// the removal of empty stock movements, the language texts and the code
// lookups kept across the documents of a run.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The sort item and the insert's parameter whose value sorts the work
// table; "data documento" sorts by the print order alone.
constexpr std::pair<const char*, const char*> ordinamenti[] = {
    {"descrizione cliente", "cli_descrizione1_legale"},
    {"agente", "tag_codice"},
    {"cliente", "cli_codice"},
    {"zona", "cli_tzo_codice"},
    {"zona spedizione", "cli_tps_codice"},
    {"ubicazione", "tub_codice"},
    {"nominativo raggruppamento", "nom_codice_raggruppamento"},
};

} // namespace

// The queries are built before the hook is attached, since prepara_query_sor fills in the
// query_sor statement whose parameters the hook reads.
void TSTAVEN::crea_query_servizi()
{
    // The condition sits in the delete itself, so a movement that still has a row in mmr survives
    // whatever number is passed.
    cancella_vuoti = vcl::query(this, QStringLiteral("cancella_vuoti"), ARC->arcdit,
                                QStringLiteral("delete from mmt where progressivo = :progressivo and not exists "
                                               "(select mmr.id from mmr where mmr.progressivo = mmt.progressivo)"));
    prepara_query_sor();
    query_sor->BeforeExecute = [this](TDataSet* d) { query_sorBeforeExecute(d); };
}

// Completes a record just before its values are collected. It runs last because it reads
// tdo_codice, progressivo and the sort columns, which must already be bound for the current
// document.
void TSTAVEN::query_sorBeforeExecute(TDataSet*)
{
    query_sor->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    // Going through qint64 keeps the number whole in the text: 1234567 with code FT gives
    // V-FT-1234567, where formatting the double directly would give 1.23457e+06.
    const qint64 progressivo = qint64(query_sor->ParamByName(QStringLiteral("progressivo"))->AsFloat());
    query_sor->ParamByName(QStringLiteral("barcode_documento"))
        ->set_AsString(QStringLiteral("V-") + query_sor->ParamByName(QStringLiteral("tdo_codice"))->AsString() + u'-' +
                       QString::number(progressivo));
    query_sor->ParamByName(QStringLiteral("ordinamento"))->set_AsString(chiave_ordinamento());
}

// Turns the chosen sort item into the value the record is sorted by, read back from the insert's
// own parameters. With "agente" chosen, the key is whatever tag_codice holds for this record.
QString TSTAVEN::chiave_ordinamento() const
{
    const QString voce = v_ordinamento->Text();
    for (const auto& [nome, parametro] : ordinamenti)
        if (voce == QLatin1String(nome))
            return query_sor->ParamByName(QLatin1String(parametro))->AsString();
    // An item that is not in the table, "data documento" included, gives every record the same
    // empty key.
    return {};
}

// These members outlive a document: aliquote_e_totali copies them into the header and the
// instalments subtract iva_no_rivalsa, so amounts left standing would reach the next document.
void TSTAVEN::azzera_totali()
{
    totale = totale_imponibile = totale_iva = totale_imponibile_euro = totale_iva_euro = importo_conai =
        iva_no_rivalsa = 0;
    for (aliquota_iva& a : aliquote_iva)
        a = aliquota_iva();
}

// Without a currency on the row it returns before binding anything, so the five parameters keep
// what they held.
void TSTAVEN::assegna_oscillazione_cambio()
{
    const QString valuta = query->FieldByName(QStringLiteral("tva_codice_oc"))->AsString();
    if (valuta.isEmpty())
        return;
    const auto numero = [this](const char* nome) { return query->FieldByName(QLatin1String(nome))->AsFloat(); };
    const auto parametro = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    parametro("tva_codice_oscillazione_cambio")->set_AsString(valuta);
    parametro("percentuale_oscillazione_cambio")->set_AsFloat(numero("perc_oscillazione_cambio_oc"));
    parametro("prezzo_ordine_oscill_cambio")->set_AsFloat(numero("prezzo_oc"));
    parametro("cambio_documento_oscill_cambio")->set_AsFloat(numero("cambio_documento_oscill_cambio"));
    // The rate from the _tva field wins when it is not zero: 1.10 against 1.08 binds 1.10, while 0
    // against 1.08 binds 1.08.
    const double tva = numero("cambio_ordine_oscill_cambio_tva");
    parametro("cambio_ordine_oscill_cambio")->set_AsFloat(tva != 0 ? tva : numero("cambio_ordine_oscill_cambio"));
}

// Tries all three movement numbers without checking them first; a number that matches no movement
// deletes nothing.
void TSTAVEN::cancella_movimenti_vuoti()
{
    for (double p : {progressivo_mmt, progressivo_mmt_collegato, progressivo_mmt_dsb}) {
        cancella_vuoti->ParamByName(QStringLiteral("progressivo"))->set_AsLargeInt(qint64(p));
        cancella_vuoti->ExecSQL();
    }
}

void TSTAVEN::apri_descrizioni_lingua(const QString& codice)
{
    apri_codice(query_descrizioni_lingua, {{"codice", codice}});
}

namespace {

QVariantList parametri_di(TMyQuery* q)
{
    QVariantList valori;
    for (int k = 0; k < q->ParamCount(); ++k)
        valori << q->Params(k)->Value();
    return valori;
}

} // namespace

// Opens a lookup query and answers whether it found a record. While memo_codici is on, a query
// already open on the same values is reused instead of being run again.
bool TSTAVEN::apri_codice(TMyQuery* q, valori_per_nome valori)
{
    if (!memo_codici)
        return q->apri(valori);
    const QList<std::pair<QString, QVariant>> elenco(valori);
    const auto memo = codici_aperti.constFind(q);
    // The bound parameters are compared as well as the values asked for, because other code may
    // have rebound the query since; any difference leads to a new read.
    if (memo != codici_aperti.cend() && q->Active() && memo->valori == elenco && memo->parametri == parametri_di(q)) {
        // An earlier user may have left the cursor on another record, so reuse starts again from
        // the first.
        q->First();
        return !q->IsEmpty();
    }
    const bool trovato = q->apri(valori);
    // Recorded after the opening, so the snapshot holds the parameters as bound. A search that
    // found nothing is recorded too.
    codici_aperti.insert(q, codice_aperto{elenco, parametri_di(q)});
    return trovato;
}

QHash<QString, QString> TSTAVEN::cerca_codice(const QString& tabella, const QString& colonne, const QString& codice)
{
    // The null characters keep the parts apart: without them "ab" with "c" and "a" with "bc" would
    // share one key.
    const QString chiave = tabella + QChar(0) + colonne + QChar(0) + codice;
    if (documenti_letti)
        if (const auto i = record_codici.constFind(chiave); i != record_codici.cend())
            return *i;
    QHash<QString, QString> valori;
    if (ARC->cerca_record(ARC->arcdit, tabella, QStringLiteral("codice"), colonne, codice))
        for (const QString& c : colonne.split(u','))
            valori.insert(c.trimmed(), testo_ricerca(ARC->dataset_ricerca, c.trimmed()));
    // A code that was not found is kept as an empty hash, so it is not searched again while
    // documenti_letti holds.
    if (documenti_letti)
        record_codici.insert(chiave, valori);
    return valori;
}

QString TSTAVEN::chiave_origine(const char* tabella, const QString& documento, qint64 progressivo)
{
    return QLatin1String(tabella) + QChar(0) + documento + QChar(0) + QString::number(progressivo);
}

// Tells whether a document's row is named as origin in the given table. The first question about a
// document reads all its origin rows, and later ones are answered from that list.
bool TSTAVEN::riga_con_origine(const char* tabella, const QString& documento, qint64 progressivo, int riga)
{
    // Outside a run nothing is read and the answer is true, so true means only that the row may
    // have an origin.
    if (!memo_codici)
        return true;
    const QString chiave = chiave_origine(tabella, documento, progressivo);
    auto righe = righe_con_origine.find(chiave);
    if (righe == righe_con_origine.end()) {
        QList<int> trovate;
        auto q = db::query(ARC->arcdit,
                           QStringLiteral("select distinct doc_riga_origine from ") + QLatin1String(tabella) +
                               QStringLiteral(" where documento_origine = :documento_origine and "
                                              "doc_progressivo_origine = :doc_progressivo_origine"));
        if (q->apri({{"documento_origine", documento}, {"doc_progressivo_origine", progressivo}}))
            for (q->First(); !q->Eof(); q->Next())
                trovate << q->FieldByName(QStringLiteral("doc_riga_origine"))->AsInteger();
        // An empty list is stored as well, which spares documents without origins a query for each
        // row.
        righe = righe_con_origine.insert(chiave, trovate);
    }
    return righe->contains(riga);
}
