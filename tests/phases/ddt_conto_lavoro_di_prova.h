#pragma once
// The company of the materials delivery-note tests, over the subcontract
// purchase orders' (14 June 2024, F1 the subcontractor with its destination
// D1): the order of 10 SL with three "fiscale" components C1 (10), C2 (20)
// and C3 (5) in deposit MAG, raw materials MP, finished goods PF1; its
// subcontract order 7/A of 2 May 2024 on causal OCL, whose delivery-note
// kind is DCL ("ddt fornitori", reason SCL decrementing MAG, linked CCL into
// TER) with the opening and closing texts "inizio lavorazione" and "fine
// lavorazione"; GESDDTF a recording stand-in.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

#include "ContoLavoroDiProva.h"

namespace prova_ddtcl {

class TGESDDTFCL : public vx_test::TLANCIATOCL {
    Q_OBJECT
public:
    using TLANCIATOCL::TLANCIATOCL;
};

// A delivery note GESDDTF opened on, and whether it was committed then.
struct ddt_aperto {
    int progressivo = 0;
    bool confermato = false;
};

// What the dialog was given by the builder.
struct dialogo_visto {
    int progressivo = 0;
    QString tma_codice_controllo;
    QString tdo_codice;
};

class DbDdtContoLavoro : public vx_test::DbContoLavoro {
protected:
    void SetUp() override;

    // The next GESDDTF is added to `aperti`.
    void atteso_ddt(QList<ddt_aperto>& aperti);
    // The next DDTCLAV chooses `scelte` (row, quantity) and ends with
    // `evasione`; what it was given goes into `visto`.
    void atteso_dialogo(const QList<std::pair<int, double>>& scelte,
                        const QString& evasione = QStringLiteral("includi"), dialogo_visto* visto = nullptr);
    // The company settings of dit04 / dit05, read again by the session.
    void impostazione(const QString& tabella, const QString& colonna, const QString& valore);

    // The rows of note `progressivo`: art, quantity, origin, row, flags, notes.
    QStringList righe_ddt(int progressivo);
    // The component rows: row|shipped|chosen.
    QStringList componenti();

    int ordine_cl = 0;
};

} // namespace prova_ddtcl
