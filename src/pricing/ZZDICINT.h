#pragma once
// Declarations of intent: gives a document header its exemption VAT code and
// declaration, and warns when a declaration's ceiling has been passed. It
// sets the header's fields only; the caller posts them.
#include <QDate>
#include <QHash>
#include <QString>
#include <memory>

class TMyQuery_vx;

class TDICINT {
public:
    // "C" customers, "F" suppliers.
    explicit TDICINT(const QString& cliente_fornitore);
    ~TDICINT();
    TDICINT(const TDICINT&) = delete;
    TDICINT& operator=(const TDICINT&) = delete;

    // `lti_progressivo` 0 chooses a declaration, another value asks for it.
    void assegna_tiv_codice(int lti_progressivo, TMyQuery_vx& tabella);
    // Warnings only; changes nothing.
    void capienza_tiv_codice(TMyQuery_vx& tabella);
    // While a bulk writer that writes no address holds it (an import's
    // write pass), a party's VAT code, code and exemption date and an
    // address's VAT code are read once per key; dimentica_memo (a party
    // written) reads them again.
    void imposta_memo(bool attivo);
    void dimentica_memo();

    QString cfg_tipo;
    std::unique_ptr<TMyQuery_vx> cli_frn;
    std::unique_ptr<TMyQuery_vx> lti_assegna;
    std::unique_ptr<TMyQuery_vx> lti_capienza;
    std::unique_ptr<TMyQuery_vx> ind_assegna; // customers only

private:
    struct dati_parte {
        bool trovata = false;
        QString tiv_codice, codice;
        QDate esenzione;
    };
    dati_parte leggi_parte(const QString& codice);
    QString tiv_indirizzo(const QString& codice, const QString& indirizzo);
    bool memo_attivo_ = false;
    QHash<QString, dati_parte> memo_parti_;
    QHash<QString, QString> memo_indirizzi_;

    bool clienti() const { return cfg_tipo == QLatin1String("C"); }
    void imposta(TMyQuery_vx& tabella, int lti_progressivo, const QString& tiv_codice) const;
    // The open declaration `richiesta`, or a warning and false.
    bool richiesta_valida(int richiesta, const QString& tipo_documento) const;
    void scegli_automatica(TMyQuery_vx& tabella) const;
};
