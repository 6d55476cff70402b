#pragma once
// "Navigatore": a narrow list docked at the right of the work area with every
// record of a record screen's archive whose value in one field equals the
// current record's, for example all customers of one town. Moving through the
// list moves the record screen to the same record; Enter or a double click
// brings the record screen to the front. The record screen fills the public
// fields and shows the list without waiting.
#include <QRect>
#include <QString>
#include <QVariant>

#include "QVBASE.h"

class TDataSet;
class TDataSource;
class TFORMBASE;
class TMyQuery_vx;
class trzdbgrid_vx;
namespace vcl {
class TColumn;
}

class TNAVIGA : public TBASE {
    Q_OBJECT
public:
    explicit TNAVIGA(QWidget* owner = nullptr);

    // ---- Set by the record screen before the show ----
    // Its main query: a text with a where clause and parameters.
    TMyQuery_vx* tabella = nullptr;
    TFORMBASE* form_chiamante = nullptr;
    // The archive's key fields, "a;b".
    QString chiave;
    // Columns: "field,caption" items separated by ";"; empty: the key fields
    // and the first description field.
    QString campi_navigatore;
    // The record screen's own condition, kept while the list is open.
    QString filtro_base;
    // The column compared: table + "." + field.
    QString filtro_navigatore;
    // "alfa", "numero" or "data".
    QString tipo_variabile;
    QVariant variabile_navigatore;
    quint16 margine_superiore = 0;
    quint16 altezza = 0;

    // ---- Working fields ----
    // The sort column's position, from 1.
    quint16 ordinamento = 1;
    quint16 larghezza = 0;
    QRect rect;

    TMyQuery_vx* query = nullptr;
    TDataSource* query_ds = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::CloseAction& action) override;

    void queryAfterScroll(TDataSet* dataset);
    void v_grigliaTitleClick(vcl::TColumn* column);
    void v_grigliaDblClick(QObject* sender);
    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);

    // The list sorted again by the column at `ordinamento`.
    void ordina();

private:
    // The text before the main query's own "where"; false when it has none.
    bool testo_senza_condizione(QString& testo) const;
    void imposta_valore();
    void completa_campi_navigatore();
    void crea_colonne();
    void posiziona();
    void apri(const QString& testo);
    void mostra_chiamante();
};

void inizializza_QVNAVIGA();
