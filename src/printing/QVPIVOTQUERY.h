#pragma once
// "PIVOTQUERY": the query viewer's rows analysed in a pivot grid. The
// opener sets `codice` (the viewer's program code) and the text and
// parameters of `query_staquery`; the window reads a copy of them, offers
// every field to the grid's areas, exports the pivot and saves or reloads
// its layout as INI files named after the code.
#include <QString>

#include "QVBASE.h"

class TDataSource;
class TMyQuery_vx;
namespace vcl {
class TDBPivotGrid;
class TMenuItem;
class TPivotField;
class TPopupMenu;
} // namespace vcl

class TPIVOTQUERY : public TBASE {
    Q_OBJECT
public:
    explicit TPIVOTQUERY(QWidget* owner = nullptr);

    TMyQuery_vx* query_staquery = nullptr;
    TMyQuery_vx* query = nullptr;
    TDataSource* query_ds = nullptr;
    vcl::TDBPivotGrid* v_griglia = nullptr;
    vcl::TPivotField* v_griglia_conta = nullptr;
    vcl::TPopupMenu* popup_griglia = nullptr;
    vcl::TMenuItem* Esportainformatoexcel1 = nullptr;
    vcl::TMenuItem* Salvadimensionicolonne1 = nullptr;
    vcl::TMenuItem* Esportainformatoxml1 = nullptr;
    vcl::TMenuItem* Esportainformatotxt1 = nullptr;
    vcl::TMenuItem* salva_impostazione = nullptr;
    vcl::TMenuItem* carica_impostazione = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_annullaClick(QObject* sender);

    // The pivot written to a file of extension `estensione` chosen in the
    // export folder, then opened.
    void esporta_pivot(const QString& estensione);
    void salva_impostazioneClick(QObject* sender);
    void carica_impostazioneClick(QObject* sender);

    // The code as a file name for the exports, and the start of the
    // layouts' names ("/", "." and "\" as "_", then "_").
    QString nome_esportazione() const;
    QString nome_impostazione() const;

private:
    void crea_campi();
};

// Registers TPIVOTQUERY by name.
void inizializza_QVPIVOTQUERY();
