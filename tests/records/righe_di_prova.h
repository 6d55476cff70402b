#pragma once
// A document screen for the tests of the rows: header table rdt and rows
// table rdr of the company database, a description in the header and in the
// row, a second grid column and the screen hooks the tests set; and the
// fixture that opens it on a document and puts the focus in the rows grid.
#include <QList>
#include <functional>

#include "QVGESDOC.h"
#include "schermate_gesarc.h"

class trzdbedit_vx;

namespace prova_righe {

class TGESRDP : public TGESDOC {
    Q_OBJECT
public:
    explicit TGESRDP(QWidget* owner = nullptr);

    trzdbedit_vx* v_descrizione = nullptr;
    trzdbedit_vx* v_descrizione_riga = nullptr;

    // Set before the creation runs.
    quint16 passo = 1;
    // The screen refuses to delete these rows.
    QList<int> righe_protette;
    // The rows deleted, in order.
    QList<int> cancellate;

    void CreateComponents() override;
    void imposta_archivio() override;
    void controllo_cancella_righe() override;
    void before_delete_righe() override;
};

class DbRigheDocumento : public prova_gesarc::DbSchermataArchivio {
protected:
    void SetUp() override;

    // The document's header and one row per number; the rows in `origine`
    // come from another document ("DDT <riga>").
    void documento(int progressivo, const QList<int>& righe, const QList<int>& origine = {});
    // A row stored by another user.
    void riga(int progressivo, int numero);
    // The numbers stored for the document, in order.
    QList<int> righe_memorizzate(int progressivo);
    // The screen shown on the document with the focus in the rows grid; the
    // number typed into the key panel, or `passato` as the launcher's code
    // (where a typed number cannot start a record).
    TGESRDP* apri_documento(int progressivo, quint16 passo = 1, bool passato = false);
    // The number into the key panel and the focus into the header.
    void leggi(TGESRDP* f, int progressivo);
    // The screen's window made the active one, so focus moves reach it.
    static void attiva(vcl::TForm* f);
    static void tasto(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier);
};

} // namespace prova_righe
