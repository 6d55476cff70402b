#pragma once
// The commission of a sales agent on one document row: the article's own
// settings, else the first rule found through the company's order of rule
// levels, then the reduction after a period of inactivity.
#include <QDateTime>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

class TMyQuery_vx;
class aperture_vuote;
class memo_aperture;
struct tipo_chiave;

class TPROVV {
public:
    TPROVV();
    ~TPROVV();
    TPROVV(const TPROVV&) = delete;
    TPROVV& operator=(const TPROVV&) = delete;

    // `quantita` in the base unit, `prezzo` the unit price, `prezzo_netto`
    // the reference net unit price, `importo` the row amount. Writes the
    // commission and area manager's percentages, the amount (amount mode
    // only) and the margin flag.
    void assegna_provvigioni(const QString& tag_codice, const QString& cli_codice, const QString& ind_codice,
                             const QString& tp1_codice, const QString& art_codice, const QString& tp2_codice,
                             const QString& tipo_vendita, const QString& tlv_codice, double quantita, double prezzo,
                             double prezzo_netto, double importo, double& provvigioni, double& provvigioni_ca,
                             double& importo_provvigioni, QString& conteggio_su_margine,
                             const QDateTime& data_documento);

    std::unique_ptr<TMyQuery_vx> prv; // the rule of the last level found, or the article's settings
    std::unique_ptr<TMyQuery_vx> tag;
    std::unique_ptr<TMyQuery_vx> ultimo_documento;
    const QString testo_ultimo_documento;

    // Set by a caller that writes no agent, no article setting and not the
    // company's rule levels until it clears it (the document import): an
    // agent and the levels are read once, and an article without settings
    // is not asked again.
    void imposta_memo(bool attivo);

private:
    std::unique_ptr<memo_aperture> memo_tag;
    bool memo_attivo = false;
    std::unique_ptr<aperture_vuote> memo_vuote;
    // The company's rule levels, in its order; with the memo as read the
    // first time.
    std::vector<const tipo_chiave*> livelli;
    bool livelli_letti = false;

private:
    struct chiavi {
        QString tag_codice, cli_codice, ind_codice, tp1_codice, art_codice, tp2_codice, tlv_codice;
    };
    const std::vector<const tipo_chiave*>& livelli_regole();
    bool cerca_livello_provvigioni(const tipo_chiave& l, const chiavi& k);
    bool cerca_regola(const chiavi& k);
    bool impostazioni_articolo(const QString& art_codice);
    double riduzione_inattivita(const QString& tag_codice, const QDateTime& data_documento, double provvigioni);
};
