#pragma once
// Builders of the sales side of a company database for tests: parties
// (nominative, customer, supplier, address, bank), articles with unit, VAT
// code and translations, document kinds of `tdo`, and documents of the
// eleven sales kinds with rows and VAT rows. Each writes the columns a test
// names plus the keys the schema needs, through the test server's own
// session, so a test of the layer under test never builds with it.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vx_test {

class AdminSession;

// Column and value pairs of one row.
using Campi = QList<QPair<QString, QVariant>>;

// The table family letter of a sales kind ("fattura immediata": "f");
// std::invalid_argument for another text.
QString famiglia_vendita(const QString& tipo_documento);

class DocumentiVendita {
public:
    // Writes into `database` (a company database of the test server).
    DocumentiVendita(AdminSession& admin, const QString& database);

    // One row of any table: the named columns only.
    void riga(const QString& tabella, const Campi& campi);

    // A nominative of `nom`.
    void nominativo(const QString& codice, const Campi& campi = {});
    // A customer: its nominative, its `cli` row and its counterpart `cfg` 'C'.
    void cliente(const QString& codice, const Campi& campi_cliente = {}, const Campi& campi_nominativo = {});
    // A supplier: its nominative, its `frn` row and its counterpart `cfg` 'F'.
    void fornitore(const QString& codice, const Campi& campi_fornitore = {}, const Campi& campi_nominativo = {});
    // A destination address of a customer (`ind`).
    void indirizzo(const QString& cli_codice, const QString& indirizzo, const Campi& campi = {});
    // A bank of the company (`tba`).
    void banca(const QString& codice, const Campi& campi = {});

    // A unit of measure, a VAT code: written once, a second call with the
    // same code writes nothing.
    void unita_misura(const QString& codice, int decimali = 0);
    void codice_iva(const QString& codice, double percentuale);
    // An article with its stock unit and sales VAT code (made when missing,
    // when given) and up to five translations of descrizione1.
    void articolo(const QString& codice, const QString& tum_codice = {}, const QString& tiv_codice = {},
                  const QStringList& traduzioni = {}, const Campi& campi = {});

    // A document kind of `tdo` of one of the eleven kinds.
    void tipo_documento(const QString& codice, const QString& tipo, const Campi& campi = {});

    // A document of the kind: the header (progressivo, tipo_documento and
    // the party `cli_codice`, a supplier for "ddt fornitori", a nominative
    // for "preventivo nominativi"), its rows numbered 2, 4, 6 ... unless they
    // name `riga`, and its VAT rows. The header's key, the family's next.
    int documento(const QString& tipo, const QString& cli_codice, const Campi& testata = {},
                  const QList<Campi>& righe = {}, const QList<Campi>& iva = {});

private:
    QString tabella(const QString& nome) const;
    void scrivi(const QString& istruzione, const QString& tabella, const Campi& campi);

    AdminSession& admin_;
    QString database_;
};

} // namespace vx_test
