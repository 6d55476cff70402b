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
    const auto campo = [&o](const char* nome) { return o->FieldText(QLatin1String(nome)); };
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };

    // The print language's description of the kind, when it has one.
    QString descrizione = campo("descrizione_documento");
    const QString lingua = p("codice_lingua")->AsString();
    static const QStringList lingue = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                       QStringLiteral("04"), QStringLiteral("05")};
    if (lingue.contains(lingua)) {
        const QString tradotta = o->FieldText(QStringLiteral("descrizione_documento_lingua_") + lingua);
        if (!tradotta.isEmpty())
            descrizione = tradotta;
    }

    QString documento = p("documento_origine")->AsString();
    QString riferimento = p("riferimento_origine")->AsString();
    const QString data_documento = campo("data_documento");
    const QString data_riferimento = campo("data_riferimento");
    if (da_bolle) {
        if (query->FieldText(QStringLiteral("riga_ddt")) == QLatin1String("no") &&
            !query->FieldText(QStringLiteral("fadv_documento_origine")).isEmpty())
            documento = descrizione + u' ' + campo("numero_documento") + u' ' + campo("serie_documento") +
                QStringLiteral(" del ") + data_documento;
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
    } else {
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

    // The note is remembered while it is skipped, so a third row of the
    // same origin does not print it again.
    QString nota;
    if (campo("note_documenti_derivati") == QLatin1String("no")) {
        test_note_origine.clear();
    } else {
        nota = campo("note");
        testo_una_volta(nota, test_note_origine);
    }

    if (tipo_documento::e(tipo_documento, tipo_documento::fattura_differita)) {
        if (riferimento.isEmpty()) {
            riferimento = documento;
            documento.clear();
        }
    } else if (documento.isEmpty()) {
        documento = riferimento;
        riferimento.clear();
    }
    p("documento_origine")->set_AsString(documento);
    p("riferimento_origine")->set_AsString(riferimento);
    p("note_riferimento")->set_AsString(nota);
}
