#pragma once
// The document kinds (`tipo_documento`) of the sales and purchase documents:
// their texts, the tests of a kind's text the programs make, and one table
// of the kinds with the tables family and the program that keeps each
// kind's documents on either side. Every kind table of the programs reads
// this one.
#include <QString>

namespace tipo_documento {
inline constexpr char preventivo[] = "preventivo";
inline constexpr char preventivo_nominativi[] = "preventivo nominativi";
inline constexpr char ordine[] = "ordine";
inline constexpr char bolla[] = "bolla";
inline constexpr char ddt[] = "ddt";
inline constexpr char ddt_fornitori[] = "ddt fornitori";
// The purchase delivery note of goods a customer sends back.
inline constexpr char ddt_clienti[] = "ddt clienti";
inline constexpr char corrispettivo[] = "corrispettivo";
// The purchase invoice.
inline constexpr char fattura[] = "fattura";
inline constexpr char fattura_accompagnatoria[] = "fattura accompagnatoria";
inline constexpr char fattura_immediata[] = "fattura immediata";
inline constexpr char fattura_differita[] = "fattura differita";
inline constexpr char nota_credito[] = "nota credito";
// A stock movement among the purchase documents of a price history.
inline constexpr char magazzino[] = "magazzino";

inline bool e(const QString& testo, const char* tipo) { return testo == QLatin1String(tipo); }
// The delivery note to a supplier, whose party is a supplier code.
inline bool per_fornitore(const QString& testo) { return e(testo, ddt_fornitori); }
// The quote to a nominative that need not be a customer.
inline bool per_nominativo(const QString& testo) { return e(testo, preventivo_nominativi); }
// The customers' delivery notes, "bolla" and "ddt".
inline bool bolla_o_ddt(const QString& testo) { return e(testo, bolla) || e(testo, ddt); }
// The kinds whose text begins with "preventivo", "ddt" or "fattura": the
// families some programs match by the beginning of the text.
inline bool famiglia_preventivo(const QString& testo) { return testo.startsWith(QLatin1String(preventivo)); }
inline bool famiglia_ddt(const QString& testo) { return testo.startsWith(QLatin1String(ddt)); }
inline bool famiglia_fattura(const QString& testo) { return testo.startsWith(QLatin1String(fattura)); }
} // namespace tipo_documento

// One kind: on each side the family of its tables (header family + "t",
// rows family + "r", ...) and the program code that keeps its documents;
// empty where the kind has no documents on that side.
struct riga_tipo_documento {
    const char* tipo;
    const char* famiglia_vendita;
    const char* programma_vendita;
    const char* famiglia_acquisto;
    const char* programma_acquisto;
    // The counter kind of the purchase documents.
    const char* numerazione_acquisto;
};

// The kind's row; nullptr for a text that is no kind.
const riga_tipo_documento* cerca_tipo_documento(const QString& tipo);
// The sales family of the kind ("pv", "fv", ...); empty for none.
QString famiglia_vendita(const QString& tipo);
// The purchase family of the kind ("ra", "fa", ...); empty for none.
QString famiglia_acquisto(const QString& tipo);
