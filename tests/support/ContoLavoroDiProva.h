#pragma once
// The company of the subcontract purchase-order tests, 14 June 2024 at
// 10:30, euro with two amount decimals:
// - subcontractors F1 "Verniciature Lecco" (list LA1, terms P30 with the
//   discount chain PG, accounting category CF, shipping TS1, port PO1, its
//   destination D1, the exemption E8 with the declaration 3 giving L3) and
//   F2 "Zincature Brescia" (list LA1, the destination named after its code)
//   and FU in dollars (1.23456789 on the day);
// - purchase causals OCL (the company's default for subcontracting, series
//   CL, department CE1, sales channel TV1, texts AP and CH), OC2, both
//   "ordine", and BOL a "ddt";
// - articles SL "telaio" (the one worked, VAT 22, category TQ, notes in
//   Italian and in German, the second language), the finished PF, the
//   processing components P1 (2 in SL, 3.00 on LA1) and P2 (1 in SL, 4.50),
//   the discount articles SC and SF of the company;
// - phase codes F10 "Taglio" and F20 "Verniciatura";
// - the purchase-order program GESORDA and the lookup windows as recording
//   stand-ins; GESORDA checks on a connection of its own that the order it
//   opens on is committed.
#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

#include "OrdiniProduzione.h"
#include "SchermataDiProva.h"
#include "TForm.h"
#include "tfinestra_lookup.h"
#include "tschermata_lanciabile.h"

#include <ostream>

#include "StampaQString.h"

namespace vx_test {

// The programs the tests stand in for, named by their class ("GESORDACL").
class TLANCIATOCL : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TLANCIATOCL(QWidget* owner = nullptr);
};
class TGESORDACL : public TLANCIATOCL {
    Q_OBJECT
public:
    using TLANCIATOCL::TLANCIATOCL;
};
class TGESORDPCL : public TLANCIATOCL {
    Q_OBJECT
public:
    using TLANCIATOCL::TLANCIATOCL;
};

class TLOOKUPCL : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TLOOKUPCL(QWidget* owner = nullptr);
};

// A program the launcher opened: its code, its parameter, slot 29, and
// whether the purchase order named by the parameter was committed then.
struct lancio_cl {
    QString codice;
    QVariant parametro;
    QVariant riga;
    bool ordine_confermato = false;
};

// A lookup window: its definition, the first two filters and the value it
// was opened with.
struct lookup_cl {
    QString nome;
    QVariant filtro_01;
    QVariant filtro_02;
    QVariant valore;
};

class DbContoLavoro : public DbSchermata {
protected:
    std::unique_ptr<OrdiniProduzione> produzione;

    void SetUp() override;
    void TearDown() override;

    // The next program launched modally, GESORDA or GESORDP, is added to
    // `lanci`.
    void atteso_lancio(QList<lancio_cl>& lanci, const QString& programma = QStringLiteral("GESORDA"));
    // The next lookup is added to `lookup` and answered: `scelta` chosen,
    // or left with Esc when `scelta` is not valid.
    void atteso_lookup(QList<lookup_cl>& lookup, const QVariant& scelta = QVariant());

    // A production order of `quantita` SL by F1, number 15 of 1 June 2024,
    // delivery 1 July, finished PF, job J1 T1, with `testata` over that;
    // its phases as given.
    int ordine(double quantita, const Campi& testata = {}, const QList<Campi>& fasi = {});
    // F1's price of phase `fas_codice` on SL.
    void prezzo_fase(const QString& fas_codice, double prezzo);
    // SL on LA1 at `prezzo` with the discount code `tsm_codice`.
    void listino_sl(double prezzo, const QString& tsm_codice);
    // A trigger that refuses the inserts into `tabella` (those whose new row
    // meets `condizione`, on `new.`, when one is given) until the test ends.
    void rifiuta_inserimenti(const QString& tabella, const QString& condizione = QString());
    // The VAT summary row the database keeps for each purchase-order row
    // (one summary row per order row), until the test ends.
    void riepilogo_iva_ordini();

private:
    void trigger(const QString& nome, const QString& testo);
    QStringList trigger_;
};

} // namespace vx_test
