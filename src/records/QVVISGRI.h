#pragma once
// "VISGRI": the list of the base codes present in an archive, opened by the
// header-code base's button. The caller gives the connection and a query
// with an "order by"; a title click sorts by that column's position, Enter
// or a double click hands back the row's code, Esc hands back none.
#include <QString>

#include "QVBASE.h"

class TDataSource;
class TMyConnection;
class TMyQuery_vx;
class trzdbgrid_vx;
namespace vcl {
class TColumn;
class TRzStatusBar;
} // namespace vcl

class TVISGRI : public TBASE {
    Q_OBJECT
public:
    explicit TVISGRI(QWidget* owner = nullptr);

    trzdbgrid_vx* v_griglia = nullptr;
    TDataSource* DataSource1 = nullptr;
    vcl::TRzStatusBar* statusbar = nullptr;
    TMyQuery_vx* query = nullptr;

    TMyConnection* connessione = nullptr;
    QString testo_query;
    // Out: the chosen code, empty when none.
    QString codice_base;
    // No search by a typed character.
    bool disabilita_input = false;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_grigliaTitleClick(vcl::TColumn* column);
    void v_grigliaKeyPress(QObject* sender, QChar& key);
    void v_grigliaDblClick(QObject* sender);

protected:
    // Position of the sort column, from 0.
    quint16 ordinamento = 0;

private:
    // The query reopened ordered by the sort column's position.
    void apri_ordinata();
    void scegli();
};

// Registers TVISGRI by name for the launcher.
void inizializza_QVVISGRI();
