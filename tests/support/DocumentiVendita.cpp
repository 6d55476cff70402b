/*
 * Writes customers, suppliers, articles and sales documents straight into a test database through
 * the admin session. The public methods build lists of column and value pairs, con_chiavi puts the
 * key columns in front, and scrivi turns the list into one insert with bound values. A document's
 * kind picks the letter that starts the names of its header, row and VAT tables. The methods
 * insert only what they are given plus the keys, so other columns keep the database's defaults.
 */
#include "DocumentiVendita.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

#include "TestDatabase.h"

namespace vx_test {

namespace {

// Table and column names cannot be bound as parameters and go into the SQL text, so anything but
// letters, digits and underscores throws. An empty name throws too.
void controlla_nome(const QString& nome)
{
    static const QRegularExpression semplice(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!semplice.match(nome).hasMatch())
        throw std::invalid_argument("not a plain SQL name: " + nome.toStdString());
}

// The pairs with `chiavi` first; a key the test names itself wins.
Campi con_chiavi(const Campi& chiavi, const Campi& campi)
{
    Campi tutti;
    // With keys {codice: A, tipo: C} and fields {tipo: F, note: x}, the result is codice A, tipo
    // F, note x. Dropping the default matters because an insert that names a column twice is
    // refused.
    for (const auto& chiave : chiavi) {
        const bool nominata = std::any_of(campi.begin(), campi.end(),
                                          [&](const auto& c) { return c.first == chiave.first; });
        if (!nominata)
            tutti << chiave;
    }
    return tutti + campi;
}

} // namespace

// The comparison is exact, including case. Several kinds share a letter, for example every invoice
// kind and the credit note give "f", so the kind has to be stored in the header as well.
QString famiglia_vendita(const QString& tipo_documento)
{
    static const QList<QPair<QString, QString>> famiglie = {
        {QStringLiteral("preventivo"), QStringLiteral("p")},
        {QStringLiteral("preventivo nominativi"), QStringLiteral("p")},
        {QStringLiteral("ordine"), QStringLiteral("o")},
        {QStringLiteral("bolla"), QStringLiteral("b")},
        {QStringLiteral("ddt"), QStringLiteral("d")},
        {QStringLiteral("ddt fornitori"), QStringLiteral("d")},
        {QStringLiteral("corrispettivo"), QStringLiteral("c")},
        {QStringLiteral("fattura accompagnatoria"), QStringLiteral("f")},
        {QStringLiteral("fattura immediata"), QStringLiteral("f")},
        {QStringLiteral("fattura differita"), QStringLiteral("f")},
        {QStringLiteral("nota credito"), QStringLiteral("f")},
    };
    for (const auto& [tipo, lettera] : famiglie)
        if (tipo == tipo_documento)
            return lettera;
    throw std::invalid_argument("not a sales document kind: " + tipo_documento.toStdString());
}

DocumentiVendita::DocumentiVendita(AdminSession& admin, const QString& database) : admin_(admin), database_(database)
{
    controlla_nome(database_);
}

QString DocumentiVendita::tabella(const QString& nome) const
{
    controlla_nome(nome);
    return QStringLiteral("`%1`.`%2`").arg(database_, nome);
}

void DocumentiVendita::riga(const QString& nome, const Campi& campi) { scrivi(QStringLiteral("insert"), nome, campi); }

// The three lists grow together, which keeps each placeholder in line with its column and value.
// `istruzione` is the verb, "insert" or "insert ignore", and goes into the text unchecked, so it
// must come from this class.
void DocumentiVendita::scrivi(const QString& istruzione, const QString& nome, const Campi& campi)
{
    QStringList colonne, segni;
    QVariantList valori;
    for (const auto& [colonna, valore] : campi) {
        controlla_nome(colonna);
        colonne << colonna;
        segni << QStringLiteral("?");
        valori << valore;
    }
    admin_.exec(
        QStringLiteral("%1 into %2 (%3) values (%4)")
            .arg(istruzione, tabella(nome), colonne.join(QStringLiteral(", ")), segni.join(QStringLiteral(", "))),
        valori);
}

void DocumentiVendita::nominativo(const QString& codice, const Campi& campi)
{
    riga(QStringLiteral("nom"), con_chiavi({{QStringLiteral("codice"), codice}}, campi));
}

// One customer is three rows tied by `codice`: nom, cli and a cfg row of type C. A different
// codice inside either field list would change that row alone and break the tie.
void DocumentiVendita::cliente(const QString& codice, const Campi& campi_cliente, const Campi& campi_nominativo)
{
    nominativo(codice, campi_nominativo);
    riga(QStringLiteral("cli"), con_chiavi({{QStringLiteral("codice"), codice}}, campi_cliente));
    riga(QStringLiteral("cfg"), {{QStringLiteral("tipo"), QStringLiteral("C")}, {QStringLiteral("codice"), codice}});
}

// The same three-row pattern as cliente, with frn in place of cli and type F in cfg.
void DocumentiVendita::fornitore(const QString& codice, const Campi& campi_fornitore, const Campi& campi_nominativo)
{
    nominativo(codice, campi_nominativo);
    riga(QStringLiteral("frn"), con_chiavi({{QStringLiteral("codice"), codice}}, campi_fornitore));
    riga(QStringLiteral("cfg"), {{QStringLiteral("tipo"), QStringLiteral("F")}, {QStringLiteral("codice"), codice}});
}

void DocumentiVendita::indirizzo(const QString& cli_codice, const QString& codice, const Campi& campi)
{
    riga(QStringLiteral("ind"),
         con_chiavi({{QStringLiteral("cli_codice"), cli_codice}, {QStringLiteral("indirizzo"), codice}}, campi));
}

void DocumentiVendita::banca(const QString& codice, const Campi& campi)
{
    riga(QStringLiteral("tba"), con_chiavi({{QStringLiteral("codice"), codice}}, campi));
}

// The code tables keep one row per code: a code already there stays as it is.
void DocumentiVendita::unita_misura(const QString& codice, int decimali)
{
    scrivi(QStringLiteral("insert ignore"), QStringLiteral("tum"),
           {{QStringLiteral("codice"), codice}, {QStringLiteral("decimali"), decimali}});
}

void DocumentiVendita::codice_iva(const QString& codice, double percentuale)
{
    scrivi(QStringLiteral("insert ignore"), QStringLiteral("tiv"),
           {{QStringLiteral("codice"), codice}, {QStringLiteral("percentuale"), percentuale}});
}

void DocumentiVendita::articolo(const QString& codice, const QString& tum_codice, const QString& tiv_codice,
                                const QStringList& traduzioni, const Campi& campi)
{
    if (traduzioni.size() > 5)
        throw std::invalid_argument("an article has five translations at most");
    Campi chiavi{{QStringLiteral("codice"), codice}};
    // An empty unit or VAT code leaves its column out of the insert. A code that is given gets its
    // own table row first, so the article never refers to a missing one.
    if (!tum_codice.isEmpty()) {
        unita_misura(tum_codice);
        chiavi << qMakePair(QStringLiteral("tum_codice"), QVariant(tum_codice));
    }
    if (!tiv_codice.isEmpty()) {
        // The 0 counts only for a new code. Calling codice_iva("22", 22) before the article keeps
        // 22 per cent; calling it afterwards is ignored and the rate stays 0.
        codice_iva(tiv_codice, 0);
        chiavi << qMakePair(QStringLiteral("tiv_codice_vendite"), QVariant(tiv_codice));
    }
    // The index is padded to two digits: the first translation goes to descrizione1_lingua_01, the
    // fifth to descrizione1_lingua_05.
    for (qsizetype i = 0; i < traduzioni.size(); ++i)
        chiavi << qMakePair(QStringLiteral("descrizione1_lingua_%1").arg(i + 1, 2, 10, QChar(u'0')),
                            QVariant(traduzioni[i]));
    riga(QStringLiteral("art"), con_chiavi(chiavi, campi));
}

void DocumentiVendita::tipo_documento(const QString& codice, const QString& tipo, const Campi& campi)
{
    // Called only for its exception: an unknown kind stops here, before a row is written.
    famiglia_vendita(tipo);
    riga(QStringLiteral("tdo"),
         con_chiavi({{QStringLiteral("codice"), codice}, {QStringLiteral("tipo_documento"), tipo}}, campi));
}

// Returns the progressivo that ties the header, the rows and the VAT summary together. The summary
// is not worked out from the rows: an empty `iva` writes none.
int DocumentiVendita::documento(const QString& tipo, const QString& cli_codice, const Campi& testata,
                                const QList<Campi>& righe, const QList<Campi>& iva)
{
    // "ordine" gives "ov", hence the tables ovt, ovr and ovi.
    const QString famiglia = famiglia_vendita(tipo) + QStringLiteral("v");
    // An empty table gives 1. The numbering is per family, so an order and an invoice may both be
    // number 1. A progressivo inside `testata` would change the header alone, as the rows use this
    // one.
    const int progressivo =
        admin_.scalar(QStringLiteral("select coalesce(max(progressivo), 0) + 1 from %1").arg(tabella(famiglia + u't')))
            .toInt();
    riga(famiglia + u't',
         con_chiavi({{QStringLiteral("progressivo"), progressivo},
                     {QStringLiteral("tipo_documento"), tipo},
                     {QStringLiteral("cli_codice"), cli_codice}},
                    testata));
    // Rows are numbered 2, 4, 6 and so on, unless the row's own fields name `riga`.
    for (qsizetype i = 0; i < righe.size(); ++i)
        riga(famiglia + u'r',
             con_chiavi({{QStringLiteral("progressivo"), progressivo}, {QStringLiteral("riga"), int(2 * (i + 1))}},
                        righe[i]));
    for (const Campi& campi : iva)
        riga(famiglia + u'i', con_chiavi({{QStringLiteral("progressivo"), progressivo}}, campi));
    return progressivo;
}

} // namespace vx_test
