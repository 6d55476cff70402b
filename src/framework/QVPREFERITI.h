#pragma once
// "PREFERITI": the logged-in user's favourite programs, groups and programs in
// one ordered list (table prf). Opened with a program to insert (the root
// form's `programma`) or empty for plain editing; after every change the main
// window rebuilds its favourites, which also renumbers the rows 200, 400 ...
// so that a new row always fits between two others with sequenza +/- 1.
#include <QString>
#include <QVariant>

#include "QVBASE.h"

class TDataSet;
class TMyQuery_vx;
namespace vcl {
class TRzBitBtn;
class TRzPanel;
} // namespace vcl

class TPREFERITI : public TBASE {
    Q_OBJECT
public:
    explicit TPREFERITI(QWidget* owner = nullptr);
    ~TPREFERITI() override;

    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzPanel* pannello_bottoni = nullptr;
    vcl::TRzBitBtn* v_sposta_su = nullptr;
    vcl::TRzBitBtn* v_sposta_giu = nullptr;
    vcl::TRzBitBtn* v_cancella = nullptr;
    vcl::TRzBitBtn* v_gruppo_prima = nullptr;
    vcl::TRzBitBtn* v_gruppo_dopo = nullptr;
    vcl::TRzBitBtn* v_cambia_gruppo = nullptr;
    vcl::TRzBitBtn* v_programma_prima = nullptr;
    vcl::TRzBitBtn* v_programma_dopo = nullptr;
    TMyQuery_vx* prf_gruppo = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_sposta_suClick(QObject* sender);
    void v_sposta_giuClick(QObject* sender);
    void v_cancellaClick(QObject* sender);
    void v_gruppo_primaClick(QObject* sender);
    void v_gruppo_dopoClick(QObject* sender);
    void v_cambia_gruppoClick(QObject* sender);
    void v_programma_primaClick(QObject* sender);
    void v_programma_dopoClick(QObject* sender);
    void prf_gruppoAfterScroll(TDataSet* dataset);

    // "+" moves the current group and its programs up past the group above,
    // "-" down past the group below.
    void sposta_gruppo_preferiti(const QString& direzione);

protected:
    QString descrizione_griglia;
    QString prg_codice_griglia;

    void ricorda_riga_preferiti();
    void ritrova_riga_preferiti();
    // Remember the row, rebuild the favourites, find the row again.
    void aggiorna_preferiti();

private:
    bool riga_programma() const;
    int sequenza_corrente() const;
    bool chiedi_gruppo(const QString& titolo, const QString& iniziale, QString& risposta);
    void inserisci_gruppo(int scarto);
    void inserisci_programma(int scarto);
    // The program row one step away (+1 down, -1 up), past a group row in
    // between; false at the end of the list.
    void sposta_programma(int verso);
};

void inizializza_QVPREFERITI();
