#pragma once
// The company and the file of the DOCVEN.TXT import tests: fiscal year 2024,
// today 15 March 2024 at 9.05.07; kind FI, an invoice; customer C1 (list L1
// without VAT, nation I), article A1 (22 %); the documents folder a
// temporary one. The file's records are written the suite's way: fields
// quoted, ";" between them, cp1252, CR LF.
#include <QFile>
#include <memory>

#include "GeneratoreVenditaDiProva.h"
#include "TempFolder.h"

namespace prova_docven {

// A record of the file: its kind and its fields quoted, ";" between them.
inline QString record(const char* tipo, const QStringList& campi = {})
{
    QString linea = u'"' + QLatin1String(tipo) + QStringLiteral("\";");
    QStringList quotati;
    for (const QString& c : campi)
        quotati << u'"' + c + u'"';
    return linea + quotati.join(u';');
}

// A header of kind FI for `cliente` on 15 March 2024 (number 0: the
// counter's), with the fields after the eighth given.
inline QString testata(const char* cliente, const QStringList& altri = {})
{
    return record("T",
                  QStringList{QStringLiteral("FI"),
                              {},
                              {},
                              {},
                              {},
                              QStringLiteral("15/03/2024"),
                              QStringLiteral("0"),
                              QLatin1String(cliente)} +
                      altri);
}

inline QString riga(const char* articolo, const char* quantita, const char* prezzo, const QStringList& altri = {})
{
    return record("R",
                  QStringList{QLatin1String(articolo), {}, {}, QLatin1String(quantita), QLatin1String(prezzo)} + altri);
}

class DbDocven : public vx_test::DbGeneratoreVendita {
protected:
    void SetUp() override
    {
        DbGeneratoreVendita::SetUp();
        esercizio_2024();
        righe_in_due_decimali();
        prova->cartella.make_dir(QStringLiteral("documenti"));
        arc().cartelle.cartella_documenti_ditta = prova->cartella.path(QStringLiteral("documenti")) + u'/';
        arc().data_ora_corrente = [] { return QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)); };
        vendite->riga(QStringLiteral("tva"), {{"codice", "EUR"}, {"cambio", 1}, {"decimali_prezzo", 2}});
        vendite->codice_iva(QStringLiteral("22"), 22);
        // The sales VAT code the company gives new articles.
        vendite->codice_iva(QStringLiteral("DVEN"), 22);
        vendite->riga(QStringLiteral("tsm"), {{"codice", "S90"}, {"percentuale_totale", 90}});
        vendite->riga(QStringLiteral("tlv"), {{"codice", "L1"}, {"tva_codice", "EUR"}, {"iva_inclusa", "no"}});
        vendite->articolo(QStringLiteral("A1"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                          {{"descrizione1", "Articolo uno"}});
        vendite->cliente(QStringLiteral("C1"), {{"tlv_codice", "L1"}},
                         {{"descrizione1", "Bianchi"}, {"tva_codice", "EUR"}, {"tna_codice_legale", "I"}});
        vendite->tipo_documento(QStringLiteral("FI"), QStringLiteral("fattura immediata"));
    }

    void file(const QStringList& linee, const QString& nome = QStringLiteral("DOCVEN.TXT"))
    {
        prova->cartella.write_bytes(QStringLiteral("documenti/") + nome,
                                    vx_test::to_cp1252(linee.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    bool esiste(const QString& nome) const
    {
        return QFile::exists(prova->cartella.path(QStringLiteral("documenti/") + nome));
    }
    std::unique_ptr<tdocven> importa() { return generatore(false, QStringLiteral("file"), true); }
};

} // namespace prova_docven
