#pragma once
// "ESEGUI": the base of execute programs. A parameter page as the batch
// programs have, saved parameter sets, and at Conferma the program's query
// shown in the viewer (TVISESEGUI), modal or beside the form.
//
// A program fills the standard `query` in prepara_query, sets the viewer's
// fields (programma_collegato, lista_campi, ...) and may tune the viewer
// (`pr`) in prepara_visualizzazione.
#include <QPointer>
#include <QStringList>

#include "QVFORMBASE.h"

class TDataSource;
class TVirtualTable;
class TVISESEGUI;
namespace vcl {
class TBevel;
class TProgressBar;
class TRzBitBtn;
class TRzPanel;
class TStatusPanel;
} // namespace vcl

class TESEGUI : public TFORMBASE {
    Q_OBJECT
public:
    explicit TESEGUI(QWidget* owner = nullptr);
    ~TESEGUI() override;

    // ---- Designed components ----
    vcl::TRzToolButton* tool_leggi_parsel = nullptr;
    vcl::TRzToolButton* tool_salva_parsel = nullptr;
    vcl::TRzToolButton* tool_filtro_sel = nullptr;
    vcl::TRzPageControl* tab_control = nullptr;
    vcl::TRzTabSheet* tab_pagina1 = nullptr;
    vcl::TRzPanel* pannello_elaborazione = nullptr;
    vcl::TProgressBar* ProgressBar = nullptr;
    vcl::TRzPanel* pannello_parametri = nullptr;
    vcl::TRzPanel* Panel4 = nullptr;
    vcl::TBevel* Bevel1 = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
    TVirtualTable* tabella_virtuale = nullptr;
    TDataSource* tabella_virtuale_ds = nullptr;

    // ---- Fields for the viewer ----
    QString programma_collegato, campo_programma_collegato, riga_programma_collegato,
        riga_dettaglio_programma_collegato, campo_condizione, valori_confronto, codice_query, programma_stampa_esequery;
    QStringList lista_campi;
    QString titoli_minuscoli = QStringLiteral("si");
    QString modale = QStringLiteral("si");
    bool modifica = false;
    bool nascondi_griglia = false;
    bool controllo_uscita = false;
    bool flag_in_esecuzione = false;
    bool esiste_parsel = false, eseguito_parsel = false;
    // The viewer of the last Conferma; one shown beside the form frees
    // itself when it closes.
    QPointer<TVISESEGUI> pr;

    void CreateComponents() override;
    void FormCreate() override;
    // The kind "ESEGUI" and the defaults of `modale`, `modifica` and
    // `titoli_minuscoli`: a screen sets its own after calling this.
    void imposta_schermata() override;
    void FormClose(vcl::CloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // ---- Hooks ----
    virtual void prepara_query();
    virtual void prepara_visualizzazione();
    virtual void controlli_uscita(bool& posso_uscire);
    void controllo_interrompi();

    // ---- Handlers (an override calls these first) ----
    virtual void v_confermaClick(QObject* sender);
    virtual void v_esciClick(QObject* sender);
    virtual void tool_leggi_parselClick(QObject* sender);
    virtual void tool_salva_parselClick(QObject* sender);
    virtual void tool_filtro_selClick(QObject* sender);
    virtual void pannello_parametriEnter(QObject* sender);
    virtual void pannello_parametriExit(QObject* sender);
    virtual void Panel4Enter(QObject* sender);
    virtual void Panel4Exit(QObject* sender);
    virtual void pannello_esposizioneEnter(QObject* sender);
    virtual void tab_pagina1Enter(QObject* sender);
};

void inizializza_QVESEGUI();
