// The sales print run's reads of the whole selection: the documents' VAT
// summaries, their CONAI totals, their own payment plans and their rows
// with lots or goods held for others, each read once for every document
// before the work table is filled. The run writes none of these tables.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// The documents of one read: an IN list stays short enough for any
// server's statement.
constexpr qsizetype documenti_per_lettura = 1000;

// Joins the numbers for an IN list: 12 and 15 give "12,15". They are integers written as digits,
// so they go into the statement text without parameters. An empty list would give "in ()", which
// the slicing loop in leggi_documenti_selezione() never asks for.
QString lista(const QList<qint64>& progressivi)
{
    QStringList numeri;
    numeri.reserve(progressivi.size());
    for (qint64 p : progressivi)
        numeri << QString::number(p);
    return numeri.join(u',');
}

} // namespace

// `documenti` is the rest of the condition on progressivo, such as "in (12,15)", and the caller
// puts the table name in place of "xxx". The order by matters: aggiungi_righe_iva() keeps the rows
// of a document as they are read.
QString TSTAVEN::testo_query_iva(const QString& documenti) const
{
    // "xxx": the kind's VAT summary table. A code missing in tiv still
    // counts in the totals.
    return QStringLiteral("select xxx.progressivo, xxx.tiv_codice, xxx.tipo_movimento, xxx.importo_imponibile, "
                          "tiv.percentuale, tiv.descrizione, xxx.importo_iva + xxx.importo_iva_rettifica "
                          "importo_iva, xxx.importo from xxx left join tiv on tiv.codice = xxx.tiv_codice "
                          "where xxx.progressivo ") +
        documenti + QStringLiteral(" order by xxx.progressivo, xxx.tiv_codice, xxx.tipo_movimento, xxx.id");
}

// Files each row under its own document, so the same loop serves a read of many documents and the
// single read of righe_iva(). It only appends: the same rows added twice to one hash would be
// doubled.
void TSTAVEN::aggiungi_righe_iva(TDataSet* d, QHash<qint64, QList<riga_iva>>& righe)
{
    const auto numero = [d](const char* nome) { return d->FieldByName(QLatin1String(nome))->AsFloat(); };
    for (d->First(); !d->Eof(); d->Next())
        righe[d->FieldByName(QStringLiteral("progressivo"))->AsLargeInt()]
            << riga_iva{d->FieldText(QStringLiteral("tiv_codice")),
                        d->FieldText(QStringLiteral("tipo_movimento")),
                        d->FieldText(QStringLiteral("descrizione")),
                        numero("importo_imponibile"),
                        numero("percentuale"),
                        numero("importo_iva"),
                        numero("importo")};
}

// A document can fill several rows of the selection, so the set drops the repeats and the list
// keeps the order of first appearance: 7, 7, 9, 7 gives 7, 9.
QList<qint64> TSTAVEN::progressivi_selezione() const
{
    const int campo = query->FieldByName(QStringLiteral("progressivo"))->Index();
    QList<qint64> progressivi;
    QSet<qint64> visti;
    for (int r = 0; r < query->RecordCount(); ++r) {
        const qint64 p = query->value_at(r, campo).toLongLong();
        if (!visti.contains(p)) {
            visti.insert(p);
            progressivi << p;
        }
    }
    return progressivi;
}

// Fills the hashes that righe_iva() and totale_conai() answer from. VAT rows are appended, so
// dimentica_documenti_selezione() has to run before the same documents are read a second time.
void TSTAVEN::leggi_documenti_selezione()
{
    const QList<qint64> tutti = progressivi_selezione();
    const QString origine = tipo_documento + QStringLiteral(" ven");
    // An empty entry for each document tells "read, no rows found" apart from "not read". As
    // insert replaces what the key held, a repeated read starts from empty sets.
    for (qint64 p : tutti) {
        for (const char* tabella : {"ltm", "lcr"})
            righe_con_origine.insert(chiave_origine(tabella, origine, p), {});
    }
    // 2300 documents take three rounds, of 1000, 1000 and 300 numbers, as mid() cuts the last
    // slice short. An empty selection runs no statement at all.
    for (qsizetype i = 0; i < tutti.size(); i += documenti_per_lettura) {
        const QString in = QStringLiteral("in (") + lista(tutti.mid(i, documenti_per_lettura)) + u')';
        auto q = db::query(ARC->arcdit, testo_query_iva(in).replace(QStringLiteral("xxx"), tipo_->riepilogo_iva()));
        q->Open();
        aggiungi_righe_iva(q.get(), iva_documenti);
        // A document without CONAI rows yields no group, hence no entry; totale_conai() then
        // answers 0 for it.
        q = db::query(ARC->arcdit,
                      QStringLiteral("select xxx.progressivo, coalesce(sum(xxx.importo), 0) importo_conai from xxx "
                                     "where xxx.progressivo ")
                              .replace(QStringLiteral("xxx"), tipo_->righe()) +
                          in + QStringLiteral(" and riga_origine_conai <> 0 group by progressivo"));
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            conai_documenti.insert(q->FieldByName(QStringLiteral("progressivo"))->AsLargeInt(),
                                   q->FieldByName(QStringLiteral("importo_conai"))->AsFloat());
        q = db::query(ARC->arcdit,
                      QStringLiteral("select distinct progressivo from ") + tipo_->tabella("vp") +
                          QStringLiteral(" where progressivo ") + in);
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            con_rate_personalizzate.insert(q->FieldByName(QStringLiteral("progressivo"))->AsLargeInt());
        // The key joins table, origin and document, and must be built as in the loop above, or the
        // row numbers would land in an entry of their own.
        for (const char* tabella : {"ltm", "lcr"}) {
            q = db::query(ARC->arcdit,
                          QStringLiteral("select distinct doc_progressivo_origine, doc_riga_origine from ") +
                              QLatin1String(tabella) +
                              QStringLiteral(" where documento_origine = :documento_origine and "
                                             "doc_progressivo_origine ") +
                              in);
            q->apri({{"documento_origine", origine}});
            for (q->First(); !q->Eof(); q->Next())
                righe_con_origine[chiave_origine(
                    tabella, origine, q->FieldByName(QStringLiteral("doc_progressivo_origine"))->AsLargeInt())]
                    << q->FieldByName(QStringLiteral("doc_riga_origine"))->AsInteger();
        }
    }
    // Set only after the last read: if one throws on a first run, the flag is still false and the
    // lookups keep to their own queries instead of a half-filled hash.
    documenti_letti = true;
}

// With the flag down, righe_iva() and totale_conai() query document by document again, so the
// emptied hashes are not taken for documents without rows.
void TSTAVEN::dimentica_documenti_selezione()
{
    documenti_letti = false;
    record_codici.clear();
    iva_documenti.clear();
    conai_documenti.clear();
    con_rate_personalizzate.clear();
}

// After the common read a document missing from the hash gives an empty list, the same answer the
// single query gives when it finds no rows.
QList<TSTAVEN::riga_iva> TSTAVEN::righe_iva(qint64 progressivo)
{
    if (documenti_letti)
        return iva_documenti.value(progressivo);
    iva->apri({{"progressivo", progressivo}});
    QHash<qint64, QList<riga_iva>> righe;
    aggiungi_righe_iva(iva, righe);
    iva->Close();
    return righe.value(progressivo);
}

// Same two ways as righe_iva(): the hash once the selection has been read, else the prepared
// query, closed again after its one value.
double TSTAVEN::totale_conai(qint64 progressivo)
{
    if (documenti_letti)
        return conai_documenti.value(progressivo, 0);
    conai->apri({{"progressivo", progressivo}});
    const double totale = conai->FieldByName(QStringLiteral("importo_conai"))->AsFloat();
    conai->Close();
    return totale;
}
