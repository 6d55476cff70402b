#pragma once
// The sales document generator on the test company as the programs that
// write documents create it: the session's connections, company T1 with
// nation "I" (Italy; "D" is Germany), currency EUR and the defaults of new
// nominatives, customers and articles; every message box recorded.
#include <QDir>
#include <memory>

#include "DMARC.h"
#include "DocumentiVendita.h"
#include "ModuloDiProva.h"
#include "RegistroMessaggi.h"
#include "ZZCREA_DOCUMENTI_VENDITA.h"

namespace vx_test {

class DbGeneratoreVendita : public DbModuloCollegato {
protected:
    std::unique_ptr<DocumentiVendita> vendite;
    std::unique_ptr<RegistroMessaggi> registro;

    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        arc().formati.divisa_di_conto = QStringLiteral("EUR");
        vendite = std::make_unique<DocumentiVendita>(admin(), names().ditta);
        vendite->riga(QStringLiteral("tna"), {{"codice", "I"}, {"codice_iso", "IT"}});
        vendite->riga(QStringLiteral("tna"), {{"codice", "D"}, {"codice_iso", "DE"}});
        arc().arc->ExecSQL(QStringLiteral("insert into dit03 (codice) values ('T1')"));
        imposta(QStringLiteral("dit"), {QStringLiteral("tna_codice")}, {QStringLiteral("I")});
        imposta_predefiniti();
        registro = std::make_unique<RegistroMessaggi>();
    }
    void TearDown() override
    {
        registro.reset();
        vendite.reset();
        DbModuloCollegato::TearDown();
    }

    // The company's defaults: each setting X_cli / X_art holds the upper-cased
    // X without "_codice" and a "D" in front ("tba_codice_cli": "DTBA").
    void imposta_predefiniti()
    {
        QStringList colonne{QStringLiteral("tzo_codice_nom"), QStringLiteral("tsc_codice_nom")};
        QVariantList valori{QStringLiteral("ZNOM"), QStringLiteral("SNOM")};
        for (const char* c : {"tba", "tcc", "ts1", "tpo", "tp1", "tpf", "tst", "tar", "tcg", "tzo", "tsc", "gen", "tag",
                              "tsp", "tlv", "tpa"}) {
            colonne << QLatin1String(c) + QStringLiteral("_codice_cli");
            valori << QStringLiteral("D") + QString::fromLatin1(c).toUpper();
        }
        for (const char* c :
             {"tum", "tub", "tiv_codice_vendite", "tiv_codice_acquisti", "tca", "taq", "tni", "tcm", "tgm", "tin",
              "ts3", "tp2", "tsa", "frn", "taa", "tmr", "tiv_codice_editoria", "tipo_articolo"}) {
            const QString nome = QLatin1String(c);
            colonne << (nome.contains(u'_') ? nome : nome + QStringLiteral("_codice")) + QStringLiteral("_art");
            valori << QStringLiteral("D") + nome.section(u'_', -1).toUpper().left(3);
        }
        imposta(QStringLiteral("dit03"), colonne, valori);
    }

    // The session's fiscal year 2024.
    void esercizio_2024()
    {
        arc().esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
        arc().esercizio.data_fine_esercizio = QDate(2024, 12, 31);
        arc().esercizio.esercizio_attivo = QStringLiteral("2024");
    }

    // Rows priced and summed in 2 decimals, and the company's first sheet
    // of settings (kits, commissions) with its defaults.
    void righe_in_due_decimali()
    {
        arc().formati.decimali_importo = 2;
        arc().formati.decimali_prezzo_ven = 2;
        arc().arc->ExecSQL(QStringLiteral("insert into dit01 (codice) values ('T1')"));
        riapri();
    }

    // The engine as a program that writes documents makes it.
    // In file mode the import runs only when asked, so that a test can drive
    // the steps of a file's records itself.
    std::unique_ptr<tdocven> generatore(bool analisi_art_cli = false, const QString& modalita = QString(),
                                        bool importa = false)
    {
        return std::make_unique<tdocven>(arc().arcsor, arc().arcdit, modalita, analisi_art_cli, importa);
    }

    // The named columns of the rows a condition picks, "|" between columns,
    // "/" between rows in key order.
    QString righe(const QString& tabella, const QString& colonne, const QString& condizione = QStringLiteral("1"))
    {
        return admin()
            .column(QStringLiteral("select concat_ws('|', %1) from `%2`.%3 where %4 order by id")
                        .arg(colonne, names().ditta, tabella, condizione))
            .join(u'/');
    }

    // The message boxes shown, as their kind of box and text.
    QStringList messaggi() const
    {
        QStringList testi;
        for (const auto& [tipo, testo] : registro->messaggi)
            testi << QString::number(int(tipo)) + u':' + testo;
        return testi;
    }
    static QString avviso(const QString& testo) { return QString::number(int(vcl::mtWarning)) + u':' + testo; }
    static QString errore(const QString& testo) { return QString::number(int(vcl::mtError)) + u':' + testo; }
};

} // namespace vx_test
