#include "programma_origine.h"

#include <array>

#include "tipi_documento.h"

namespace {

namespace td = tipo_documento;

struct origine_programma {
    const char* origine;
    const char* programma;
};

// The origins that are no sales or purchase document.
constexpr std::array<origine_programma, 5> altre_origini{{
    {"ordini produzione", "GESORDP"},
    {"ordini produzione giro m.p.", "GESORDP"},
    {"ordini lavorazione", "GESORDL"},
    {"assistenza tecnica", "GESCAS"},
    {"ordine produzione alimentari", "GESORDRC"},
}};

// A document's origin is its kind + " ven" or " acq".
const QString suffisso_vendita = QStringLiteral(" ven");
const QString suffisso_acquisto = QStringLiteral(" acq");

// The sales kinds a movement comes from: every one but quotes and orders.
bool origine_vendita(const QString& tipo) { return !td::famiglia_preventivo(tipo) && !td::e(tipo, td::ordine); }

// The purchase kinds a movement comes from: the delivery notes, the invoice
// and the credit note.
bool origine_acquisto(const QString& tipo)
{
    return td::famiglia_ddt(tipo) || td::e(tipo, td::fattura) || td::e(tipo, td::nota_credito);
}

QString programma_documento_origine(const QString& documento_origine)
{
    const bool vendita = documento_origine.endsWith(suffisso_vendita);
    if (!vendita && !documento_origine.endsWith(suffisso_acquisto))
        return {};
    const QString tipo = documento_origine.chopped(suffisso_vendita.size());
    const riga_tipo_documento* riga = cerca_tipo_documento(tipo);
    if (!riga)
        return {};
    if (vendita)
        return origine_vendita(tipo) ? QString::fromLatin1(riga->programma_vendita) : QString();
    return origine_acquisto(tipo) ? QString::fromLatin1(riga->programma_acquisto) : QString();
}

} // namespace

QString programma_origine(const QString& documento_origine)
{
    for (const origine_programma& o : altre_origini)
        if (documento_origine == QLatin1String(o.origine))
            return QLatin1String(o.programma);
    return programma_documento_origine(documento_origine);
}
