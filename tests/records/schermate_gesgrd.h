#pragma once
// A grid screen for the tests of the grid base: table tgr (a text code, a
// description, a date and a quantity) shown in the grid, the current row's
// code and description in the fields page; and the fixture that opens it on
// the test databases.
#include <QString>
#include <QStringList>

#include "QVGESGRD.h"
#include "raizeedit_vx.h"
#include "schermate_gesarc.h"

namespace prova_gesgrd {

class TGESGRDPROVA : public TGESGRD {
    Q_OBJECT
public:
    explicit TGESGRDPROVA(QWidget* owner = nullptr);

    trzdbedit_vx* v_codice = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;

    // Set before the creation runs.
    QString ordine_iniziale = QStringLiteral("codice");

    using TGESGRD::no_refresh;
    using TGESGRD::ordinamento;
    using TGESGRD::secondo_campo_ordinamento;
    using TGESGRD::terzo_campo_ordinamento;
    using TGESGRD::testo_query_codice;

    void CreateComponents() override;
    void imposta_archivio() override;
    // A new row takes the code typed in the fields page, any other the
    // grid's current one.
    void assegna_codice() override;
};

class DbGrigliaCodici : public prova_gesarc::DbSchermataArchivio {
protected:
    void SetUp() override;
    // One row of tgr per "codice|descrizione|yyyy-mm-dd|quantita".
    void righe_tgr(const QStringList& righe);
    QString descrizione_tgr(const QString& codice);
    // The codes in the grid's order, and the current one.
    static QStringList codici_griglia(TGESGRD* f);
    static QString codice_corrente(TGESGRD* f);
    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
};

} // namespace prova_gesgrd
