// The sales print's origin texts of a work-table row: the quote, order,
// bolla or DDT a row comes from, its reference line and its note, each
// written on the first of a run of rows that carry the same text.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// The header table of an origin kind the texts know; empty for the others.
QString testata_documento_origine(const QString& documento_origine)
{
    if (documento_origine == QLatin1String("preventivo ven"))
        return QStringLiteral("pvt");
    if (documento_origine == QLatin1String("ordine ven"))
        return QStringLiteral("ovt");
    if (documento_origine == QLatin1String("bolla ven"))
        return QStringLiteral("bvt");
    if (documento_origine == QLatin1String("ddt ven"))
        return QStringLiteral("dvt");
    return {};
}

// A text the previous rows already printed is emptied, another remembered.
void testo_una_volta(QString& testo, QString& ricordato)
{
    if (testo == ricordato)
        testo.clear();
    else
        ricordato = testo;
}

} // namespace

void TSTAVEN::riferimenti_origine(const QString& documento_origine, double doc_progressivo_origine)
{
    const QString tabella = testata_documento_origine(documento_origine);
    const bool da_bolle = tipo_documento::e(tipo_documento, tipo_documento::fattura_differita) ||
        tipo_documento::e(tipo_documento, tipo_documento::nota_credito);
    // Outside the invoices of delivery notes a bolla gives no texts.
    if (tabella.isEmpty() || (!da_bolle && tabella == QLatin1String("bvt")))
        return;
    auto o = db::query(
        ARC->arcdit,
        QStringLiteral("select o.tdo_codice, o.data_documento, o.numero_documento, o.serie_documento, o.note, "
                       "o.riferimento, o.data_riferimento, o.nostro_riferimento, tdo.note_documenti_derivati, "
                       "tdo.descrizione_documento, tdo.descrizione_documento_lingua_01, "
                       "tdo.descrizione_documento_lingua_02, tdo.descrizione_documento_lingua_03, "
                       "tdo.descrizione_documento_lingua_04, tdo.descrizione_documento_lingua_05 from ") +
            tabella +
            QStringLiteral(" o inner join tdo on tdo.codice = o.tdo_codice where o.progressivo = :progressivo"));
    o->ParamByName(QStringLiteral("progressivo"))->set_AsLargeInt(qint64(doc_progressivo_origine));
    o->Open();
    if (o->IsEmpty())
        return;
    const QString descrizione = descrizione_origine(o.get());
    QString documento = parametro_sor("documento_origine")->AsString();
    QString riferimento = parametro_sor("riferimento_origine")->AsString();
    if (da_bolle)
        testi_origine_bolle(o.get(), descrizione, documento, riferimento);
    else
        testi_origine_documento(o.get(), descrizione, documento, riferimento);
    scrivi_riferimenti_origine(documento, riferimento, nota_origine(o.get()));
}

// The print language's description of the kind, when it has one.
QString TSTAVEN::descrizione_origine(const TDataSet* o) const
{
    const QString lingua = parametro_sor("codice_lingua")->AsString();
    static const QStringList lingue = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                       QStringLiteral("04"), QStringLiteral("05")};
    if (lingue.contains(lingua)) {
        const QString tradotta = o->FieldText(QStringLiteral("descrizione_documento_lingua_") + lingua);
        if (!tradotta.isEmpty())
            return tradotta;
    }
    return o->FieldText(QStringLiteral("descrizione_documento"));
}

// An invoice of delivery notes: the note's number when the row is not its
// heading, and the customer's reference in the language's words.
void TSTAVEN::testi_origine_bolle(const TDataSet* o, const QString& descrizione, QString& documento,
                                  QString& riferimento)
{
    const auto campo = [o](const char* nome) { return o->FieldText(QLatin1String(nome)); };
    const QString data_riferimento = campo("data_riferimento");
    if (query->FieldText(QStringLiteral("riga_ddt")) == QLatin1String("no") &&
        !query->FieldText(QStringLiteral("fadv_documento_origine")).isEmpty())
        documento = descrizione + u' ' + campo("numero_documento") + u' ' + campo("serie_documento") +
            QStringLiteral(" del ") + campo("data_documento");
    if (!campo("riferimento").isEmpty()) {
        // The language's word for reference; none read, none written.
        const QString rif = query_descrizioni_lingua->Active() && !query_descrizioni_lingua->IsEmpty()
            ? query_descrizioni_lingua->FieldText(QStringLiteral("rif"))
            : QString();
        riferimento = rif + QStringLiteral(" - ") + campo("riferimento");
        if (!data_riferimento.isEmpty())
            riferimento += QStringLiteral("   ") + data_riferimento;
        riferimento += QStringLiteral("  ") + campo("nostro_riferimento");
        testo_una_volta(riferimento, test_riferimento_origine);
    }
    testo_una_volta(documento, test_documento_origine);
}

// Any other origin: the customer's reference as the document, the origin's
// kind, number, series and date as the reference.
void TSTAVEN::testi_origine_documento(const TDataSet* o, const QString& descrizione, QString& documento,
                                      QString& riferimento)
{
    const auto campo = [o](const char* nome) { return o->FieldText(QLatin1String(nome)); };
    const QString data_documento = campo("data_documento");
    const QString data_riferimento = campo("data_riferimento");
    documento = data_riferimento.isEmpty() ? campo("riferimento")
                                           : campo("riferimento") + QStringLiteral("  ") + data_riferimento;
    riferimento = descrizione + QStringLiteral("  n. ") + campo("numero_documento");
    const QString serie = campo("serie_documento");
    riferimento += serie.isEmpty() ? QStringLiteral("   ") + data_documento
                                   : u'/' + serie + QStringLiteral("   ") + data_documento;
    if (!campo("nostro_riferimento").isEmpty())
        riferimento += QStringLiteral("  ") + campo("nostro_riferimento");
    testo_una_volta(documento, test_documento_origine);
    testo_una_volta(riferimento, test_riferimento_origine);
}

// The note is remembered while it is skipped, so a third row of the same
// origin does not print it again.
QString TSTAVEN::nota_origine(const TDataSet* o)
{
    if (o->FieldText(QStringLiteral("note_documenti_derivati")) == QLatin1String("no")) {
        test_note_origine.clear();
        return {};
    }
    QString nota = o->FieldText(QStringLiteral("note"));
    testo_una_volta(nota, test_note_origine);
    return nota;
}

// A deferred invoice prints the origin in the reference column, any other
// kind in the document column.
void TSTAVEN::scrivi_riferimenti_origine(QString documento, QString riferimento, const QString& nota)
{
    if (tipo_documento::e(tipo_documento, tipo_documento::fattura_differita)) {
        if (riferimento.isEmpty()) {
            riferimento = documento;
            documento.clear();
        }
    } else if (documento.isEmpty()) {
        documento = riferimento;
        riferimento.clear();
    }
    parametro_sor("documento_origine")->set_AsString(documento);
    parametro_sor("riferimento_origine")->set_AsString(riferimento);
    parametro_sor("note_riferimento")->set_AsString(nota);
}
