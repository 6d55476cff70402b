#pragma once
// A header-code screen for the tests of the header-code base: base codes in
// table tgb, their details in tgd (key tgb_codice + codice, unique index
// TGD_CODICE), and the fixture that opens it on the test databases.
#include <QString>
#include <QVariantList>

#include "QVGESGRI.h"
#include "schermate_gesarc.h"

namespace prova_gesgri {

class TGESTGD : public TGESGRI {
    Q_OBJECT
public:
    explicit TGESTGD(QWidget* owner = nullptr);

    trzdbedit_vx* v_codice = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;

    // Set before the creation runs; applied in imposta_archivio.
    QString ordinamento_iniziale;
    // The base query's text; empty: the base codes of tgb.
    QString testo_base;

    void CreateComponents() override;
    void imposta_archivio() override;
    void assegna_codice() override;

    // The protected state the tests look at.
    using TGESGRI::campi_codice;
    using TGESGRI::codice_passato_chiamante;
    using TGESGRI::ordinamento;
    using TGESGRI::testo_caption;
    using TGESGRI::testo_query_distinct;
};

class DbSchermataGesgri : public prova_gesarc::DbSchermataArchivio {
protected:
    void SetUp() override;

    // One base code of tgb.
    void base(const QString& codice, const QString& descrizione);
    // One detail of tgd: base code, code, description, date, quantity, weight.
    void dettaglio(const QString& base, const QString& codice, const QString& descrizione,
                   const QString& data = QStringLiteral("2024-01-01"), int quantita = 0, double peso = 0);
    // The codes of the grid's rows, in the grid's order.
    static QStringList codici_griglia(TGESTGD* f);
    // The screen made and shown on `base_passata` (empty: none passed).
    TGESTGD* apri_su(const QString& base_passata, const QString& ordinamento = QString());
};

} // namespace prova_gesgri
