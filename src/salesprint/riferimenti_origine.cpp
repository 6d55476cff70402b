#include "riferimenti_origine.h"

#include "DMARC.h"
#include "QVSTAVEN.h"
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

void triferimenti_origine::nuovo_documento()
{
    documento_.clear();
    riferimento_.clear();
    nota_.clear();
}

void triferimenti_origine::nuova_riga_ddt()
{
    riferimento_.clear();
    documento_.clear();
}

void triferimenti_origine::riga(const QString& documento_origine, double doc_progressivo_origine)
{
    const QString tabella = testata_documento_origine(documento_origine);
    const bool da_bolle = tipo_documento::e(s_.tipo_documento, tipo_documento::fattura_differita) ||
        tipo_documento::e(s_.tipo_documento, tipo_documento::nota_credito);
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
    const QString testo = descrizione(o.get());
    QString documento = s_.parametro_sor("documento_origine")->AsString();
    QString riferimento = s_.parametro_sor("riferimento_origine")->AsString();
    if (da_bolle)
        testi_bolle(o.get(), testo, documento, riferimento);
    else
        testi_documento(o.get(), testo, documento, riferimento);
    scrivi(documento, riferimento, nota(o.get()));
}

// The print language's description of the kind, when it has one.
QString triferimenti_origine::descrizione(const TDataSet* o) const
{
    const QString lingua = s_.parametro_sor("codice_lingua")->AsString();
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
void triferimenti_origine::testi_bolle(const TDataSet* o, const QString& descrizione, QString& documento,
                                       QString& riferimento)
{
    const auto campo = [o](const char* nome) { return o->FieldText(QLatin1String(nome)); };
    const QString data_riferimento = campo("data_riferimento");
    if (s_.query->FieldText(QStringLiteral("riga_ddt")) == QLatin1String("no") &&
        !s_.query->FieldText(QStringLiteral("fadv_documento_origine")).isEmpty())
        documento = descrizione + u' ' + campo("numero_documento") + u' ' + campo("serie_documento") +
            QStringLiteral(" del ") + campo("data_documento");
    if (!campo("riferimento").isEmpty()) {
        // The language's word for reference; none read, none written.
        const QString rif = s_.query_descrizioni_lingua->Active() && !s_.query_descrizioni_lingua->IsEmpty()
            ? s_.query_descrizioni_lingua->FieldText(QStringLiteral("rif"))
            : QString();
        riferimento = rif + QStringLiteral(" - ") + campo("riferimento");
        if (!data_riferimento.isEmpty())
            riferimento += QStringLiteral("   ") + data_riferimento;
        riferimento += QStringLiteral("  ") + campo("nostro_riferimento");
        testo_una_volta(riferimento, riferimento_);
    }
    testo_una_volta(documento, documento_);
}

// Any other origin: the customer's reference as the document, the origin's
// kind, number, series and date as the reference.
void triferimenti_origine::testi_documento(const TDataSet* o, const QString& descrizione, QString& documento,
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
    testo_una_volta(documento, documento_);
    testo_una_volta(riferimento, riferimento_);
}

// The note is remembered while it is skipped, so a third row of the same
// origin does not print it again.
QString triferimenti_origine::nota(const TDataSet* o)
{
    if (o->FieldText(QStringLiteral("note_documenti_derivati")) == QLatin1String("no")) {
        nota_.clear();
        return {};
    }
    QString testo = o->FieldText(QStringLiteral("note"));
    testo_una_volta(testo, nota_);
    return testo;
}

// A deferred invoice prints the origin in the reference column, any other
// kind in the document column.
void triferimenti_origine::scrivi(QString documento, QString riferimento, const QString& nota)
{
    if (tipo_documento::e(s_.tipo_documento, tipo_documento::fattura_differita)) {
        if (riferimento.isEmpty()) {
            riferimento = documento;
            documento.clear();
        }
    } else if (documento.isEmpty()) {
        documento = riferimento;
        riferimento.clear();
    }
    s_.parametro_sor("documento_origine")->set_AsString(documento);
    s_.parametro_sor("riferimento_origine")->set_AsString(riferimento);
    s_.parametro_sor("note_riferimento")->set_AsString(nota);
}
