#pragma once
// The analytic entries of the totals engines on the test company: both
// engines, their causals with and without cost-centre accounting, accounts
// of the income statement and of the balance sheet, and a stand-in in the
// posting's slot that records each posting and writes its cem rows as the
// posting does (one row on the given centre, or split by the shares a test
// names).
#include "DMARC.h"
#include "ZZTOTACQ.h"
#include "registrazione_analitica.h"
#include "TotaliVenditaDiProva.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

#include <QVariantList>
#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

// Readable entries in the failures of these tests.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace vx_test {

class RegistrazioneDiProva {
public:
    struct quota {
        QString cen_codice;
        double percentuale;
    };
    std::vector<dati_registrazione_analitica> registrate;
    // Empty: one row at 100 % on the posting's centre.
    std::vector<quota> quote;

    explicit RegistrazioneDiProva(TMyConnection_vx* ditta) : ditta_(ditta)
    {
        imposta_registrazione_analitica([this](const dati_registrazione_analitica& d) { registra(d); });
    }
    ~RegistrazioneDiProva() { imposta_registrazione_analitica({}); }
    RegistrazioneDiProva(const RegistrazioneDiProva&) = delete;
    RegistrazioneDiProva& operator=(const RegistrazioneDiProva&) = delete;

private:
    void registra(const dati_registrazione_analitica& d)
    {
        registrate.push_back(d);
        const std::vector<quota> righe = quote.empty() ? std::vector<quota>{{d.cen_codice, 100}} : quote;
        const QVariantList o = d.origine.toList();
        const bool uno = d.cambio == 1;
        const double dare = uno && d.importo_dare_valuta == 0 ? d.importo_dare : d.importo_dare_valuta;
        const double avere = uno && d.importo_avere_valuta == 0 ? d.importo_avere : d.importo_avere_valuta;
        for (const quota& q : righe) {
            auto prossimo = db::query(ditta_, QStringLiteral("select coalesce(max(progressivo), 0) + 1 from cem"));
            prossimo->Open();
            ditta_->ExecSQL(
                QStringLiteral("insert into cem (progressivo, cen_codice, gen_codice, data_registrazione, "
                               "numero_documento, serie_documento, data_documento, importo_dare, importo_avere, "
                               "importo_dare_euro, importo_avere_euro, documento_origine, ese_codice, "
                               "doc_riga_origine, cfg_tipo, cfg_codice, doc_progressivo_origine, descrizione, "
                               "tvc_codice) values (:p, :cen, :gen, :dr, :n, :s, :dd, :d, :a, :de, :ae, :o, :e, "
                               ":r, :ct, :cc, :op, :ds, :tvc)"),
                {prossimo->Fields(0)->AsInteger(), q.cen_codice, d.gen_codice, d.data_registrazione, d.numero_documento,
                 d.serie_documento, d.data_documento, q.percentuale * dare / 100, q.percentuale * avere / 100,
                 q.percentuale * d.importo_dare / 100, q.percentuale * d.importo_avere / 100, o.value(0), d.ese_codice,
                 o.value(2), d.cfg_tipo, d.cfg_codice, o.value(1), d.descrizione, d.tvc_codice});
        }
    }

    TMyConnection_vx* ditta_;
};

// Accounts: TRA, BOL, INC, EXT, SCC, SCF, TRB and SP1 ... SP4 of the income
// statement (kind E), PAT of the balance sheet (kind P, whose second level
// reads "economico"). Accounting causals NOR and DEC ("decrementa"). Sales
// causals FAN (invoice) and NCA (credit note, DEC) with cost-centre
// accounting, FNO without; purchase causals TAN, TNC (DEC) and TNO. Discount
// codes CA85 (cash, net 85) and S10 (net 90); VAT codes 22 and BO (the
// stamp's). Customer C1, supplier F1; fiscal year 2024.
class DbAnaliticaTestata : public DbTotaliVenditaBase {
protected:
    std::unique_ptr<RegistrazioneDiProva> registrazione;
    std::unique_ptr<TTOTACQ> motore_acquisti;
    int prossimo_acquisto = 1;

    void SetUp() override
    {
        DbTotaliVenditaBase::SetUp();
        arc().esercizio.esercizio_attivo = QStringLiteral("2024");
        codice_iva("22", 22, "si", "no");
        codice_iva("BO", 0, "no", "no");
        vendite->riga(QStringLiteral("tpc"), {{"codice", "E"}, {"codice_01", "E"}, {"tipo", "economico"}});
        vendite->riga(QStringLiteral("tpc"), {{"codice", "P"}, {"codice_01", "P"}, {"tipo", "attivita"}});
        vendite->riga(QStringLiteral("tpc"),
                      {{"codice", "P01"}, {"codice_01", "P"}, {"codice_02", "01"}, {"tipo", "economico"}});
        for (const char* conto : {"TRA", "BOL", "INC", "EXT", "SCC", "SCF", "TRB", "SP1", "SP2", "SP3", "SP4"})
            vendite->riga(QStringLiteral("gen"), {{"codice", conto}, {"tpc_codice_01", "E"}});
        vendite->riga(QStringLiteral("gen"), {{"codice", "PAT"}, {"tpc_codice_01", "P"}});
        vendite->riga(QStringLiteral("tco"), {{"codice", "NOR"}, {"segno_registro_iva", "incrementa"}});
        vendite->riga(QStringLiteral("tco"), {{"codice", "DEC"}, {"segno_registro_iva", "decrementa"}});
        vendite->tipo_documento(QStringLiteral("FAN"), QStringLiteral("fattura immediata"),
                                {{"analitica", "si"}, {"tco_codice", "NOR"}});
        vendite->tipo_documento(QStringLiteral("NCA"), QStringLiteral("nota credito"),
                                {{"analitica", "si"}, {"tco_codice", "DEC"}});
        vendite->tipo_documento(QStringLiteral("FNO"), QStringLiteral("fattura immediata"),
                                {{"analitica", "no"}, {"tco_codice", "NOR"}});
        vendite->riga(QStringLiteral("tda"), {{"codice", "TAN"}, {"analitica", "si"}, {"tco_codice", "NOR"}});
        vendite->riga(QStringLiteral("tda"), {{"codice", "TNC"}, {"analitica", "si"}, {"tco_codice", "DEC"}});
        vendite->riga(QStringLiteral("tda"), {{"codice", "TNO"}, {"analitica", "no"}, {"tco_codice", "NOR"}});
        vendite->riga(QStringLiteral("tsm"), {{"codice", "CA85"}, {"percentuale_totale", 85}});
        vendite->riga(QStringLiteral("tsm"), {{"codice", "S10"}, {"percentuale_totale", 90}});
        vendite->cliente(QStringLiteral("C1"));
        vendite->fornitore(QStringLiteral("F1"));
        registrazione = std::make_unique<RegistrazioneDiProva>(arc().arcdit);
    }
    void TearDown() override
    {
        motore_acquisti.reset();
        registrazione.reset();
        DbTotaliVenditaBase::TearDown();
    }

    // A sales invoice (or the kind of `tipo`) of C1 with its charges typed,
    // one 22 % VAT row of 100.00, every account set, centre CC1 and item V1;
    // the case's values in place of the defaults.
    int vendita(const Campi& campi, const QString& tipo = QStringLiteral("fattura immediata"))
    {
        const Campi base{{"tdo_codice", "FAN"},
                         {"data_documento", QDate(2024, 5, 2)},
                         {"numero_documento", 7},
                         {"serie_documento", "A"},
                         {"cen_codice", "CC1"},
                         {"tvc_codice", "V1"},
                         {"addebito_spese_fattura", "si"},
                         {"spese_manuali_trasporto", "si"},
                         {"spese_manuali_bollo", "si"},
                         {"spese_manuali_incasso", "si"},
                         {"tiv_codice_spese_bollo", "BO"},
                         {"tiv_codice_spese_incasso", "22"},
                         {"tiv_codice_spese_extra", "22"},
                         {"gen_codice_trasporto", "TRA"},
                         {"gen_codice_bollo", "BOL"},
                         {"gen_codice_incasso", "INC"},
                         {"gen_codice_spese_extra", "EXT"},
                         {"gen_codice_sconto_cassa", "SCC"},
                         {"gen_codice_sconti_fattura", "SCF"}};
        return vendite->documento(tipo, QStringLiteral("C1"), sostituiti(base, campi), {}, {riga_iva("22", 100)});
    }

    // A purchase invoice (or the kind of `tipo`, in the family `famiglia`)
    // of F1 with one 22 % VAT row of 100.00, its expenses placed on VAT code
    // 22, every account set, centre CC1 and item V1.
    int acquisto(const Campi& campi, const QString& tipo = QStringLiteral("fattura"),
                 const QString& famiglia = QStringLiteral("fa"))
    {
        const int progressivo = prossimo_acquisto++;
        Campi base{{"tipo_documento", tipo},
                   {"frn_codice", "F1"},
                   {"tda_codice", "TAN"},
                   {"data_documento", QDate(2024, 5, 2)},
                   {"data_registrazione", QDate(2024, 5, 6)},
                   {"numero_documento", 8},
                   {"serie_documento", "B"},
                   {"cen_codice", "CC1"},
                   {"tvc_codice", "V1"},
                   {"gen_codice_sconto_cassa", "SCC"},
                   {"gen_codice_sconti_fattura", "SCF"}};
        for (int n = 1; n <= 4; ++n) {
            base.append({QStringLiteral("tiv_codice_spese_0%1").arg(n), QStringLiteral("22")});
            base.append({QStringLiteral("gen_codice_spese_0%1").arg(n), QStringLiteral("SP%1").arg(n)});
            base.append({QStringLiteral("descrizione_spese_0%1").arg(n), QStringLiteral("spesa %1").arg(n)});
        }
        vendite->riga(famiglia + u't', Campi{{"progressivo", progressivo}} + sostituiti(base, campi));
        vendite->riga(famiglia + u'i', Campi{{"progressivo", progressivo}} + riga_iva("22", 100));
        return progressivo;
    }

    void ricalcola_acquisto(const QString& tipo, int progressivo)
    {
        if (!motore_acquisti)
            motore_acquisti = std::make_unique<TTOTACQ>();
        motore_acquisti->movacq_testata(arc().arcdit, tipo, progressivo, false);
    }

    // Changes header columns of a document between two recomputations.
    void cambia_testata(const QString& tabella, int progressivo, const Campi& campi)
    {
        for (const auto& [colonna, valore] : campi)
            admin().exec(
                QStringLiteral("update `%1`.%2 set %3 = ? where progressivo = ?").arg(names().ditta, tabella, colonna),
                {valore, progressivo});
    }

    // An entry written earlier for origin row `riga` of the document.
    void voce_esistente(const QString& documento_origine, int progressivo, int riga, const QString& gen_codice,
                        const QString& cen_codice, double importo, bool dare)
    {
        const int numero =
            admin()
                .scalar(QStringLiteral("select coalesce(max(progressivo), 0) + 1 from `%1`.cem").arg(names().ditta))
                .toInt();
        const char* colonne = dare ? "importo_dare, importo_dare_euro" : "importo_avere, importo_avere_euro";
        admin().exec(QStringLiteral("insert into `%1`.cem (progressivo, documento_origine, doc_progressivo_origine, "
                                    "doc_riga_origine, gen_codice, cen_codice, descrizione, %2) values (?, ?, ?, "
                                    "?, ?, ?, 'prima', ?, ?)")
                         .arg(names().ditta, QLatin1String(colonne)),
                     {numero, documento_origine, progressivo, riga, gen_codice, cen_codice, importo, importo});
    }

    // The document's entries by origin row and age: "riga|gen|cen|descrizione|
    // dare|avere|dare €|avere €|cfg_tipo|cfg_codice".
    QStringList voci(const QString& documento_origine, int progressivo)
    {
        return admin().column(
            QStringLiteral("select concat_ws('|', doc_riga_origine, gen_codice, cen_codice, descrizione, "
                           "importo_dare, importo_avere, importo_dare_euro, importo_avere_euro, cfg_tipo, "
                           "cfg_codice) from `%1`.cem where documento_origine = '%2' and "
                           "doc_progressivo_origine = %3 order by doc_riga_origine, id")
                .arg(names().ditta, documento_origine)
                .arg(progressivo));
    }

    // The defaults with the case's own values in place of theirs.
    static Campi sostituiti(const Campi& base, const Campi& campi)
    {
        Campi tutti;
        for (const auto& campo : base)
            if (std::none_of(campi.begin(), campi.end(), [&](const auto& c) { return c.first == campo.first; }))
                tutti << campo;
        return tutti + campi;
    }
};

} // namespace vx_test
