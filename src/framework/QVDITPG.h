#pragma once
// "DITPG  Creazione database per nuova ditta": makes the database of a company
// that has its row in the system database, from the structure of the open
// company's database. Opened by the launcher with the company code; it works
// by itself shortly after it is shown, then closes.
#include <memory>

#include "QVBASE.h"

class QLabel;
class TDUPLICA_DITTA;
class TMyConnection_vx;
class trzedit_vx;
namespace vcl {
class TTimer;
}

class TDITPG : public TBASE {
    Q_OBJECT
public:
    explicit TDITPG(QWidget* owner = nullptr);
    ~TDITPG() override;

    // The wait between the show and the work; tests shorten it.
    static inline int intervallo_avvio_ms = 500;

    QString codice_nuova_ditta;
    QString descrizione_nuova_ditta;
    std::unique_ptr<TDUPLICA_DITTA> duplica;
    // Set by the caller: make the history twin instead of the company database.
    bool crea_storico = false;

    QLabel* etichetta_nuova_ditta = nullptr;
    trzedit_vx* v_dit_codice = nullptr;
    trzedit_vx* v_database = nullptr;
    QLabel* v_tabella_elaborata = nullptr;
    TMyConnection_vx* arc_nuovo = nullptr;
    vcl::TTimer* Timer1 = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void Timer1Timer(QObject* sender);
    void v_dit_codiceExit(QObject* sender);
    void FormDestroy() override;

private:
    void crea_database(bool storico);
    void apri_arc_nuovo(const QString& database);
};

// The unit's initialisation: registers TDITPG by name for the launcher.
void inizializza_QVDITPG();
