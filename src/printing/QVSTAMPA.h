#pragma once
// "STAMPA": the base of every print program, never opened itself. A
// parameter panel for the program's selections, the bottom panel with the
// four outputs (one exclusive group), the model box, Conferma, Esci and
// Interrompi, the tool bar of the e-mail and PDF modes and of the saved
// parameter sets, and four report objects of which the program gives one a
// pipeline: that one is the active report.
//
// The settings come from the user's utp row for the program when there is
// one, else from the program's prp row of the company, else from its row
// with an empty company; the sources are never mixed.
//
// A print program puts its controls on pannello_parametri, sets the pipeline
// of its report at creation, overrides stampa (calling this one last) and
// its Conferma calls v_confermaClick and then esegue_stampa.
// Bodies: QVSTAMPA.cpp (components, creation, show, settings),
// QVSTAMPA_uscite.cpp (outputs, modes, keys, panels, Conferma),
// QVSTAMPA_esecuzione.cpp (the run: the report prepared, the device by
// output, the print dialog and duplex, the print, the PDF record, the file
// opened, the PDF copy), QVSTAMPA_nomi_file.cpp (the run's file names),
// QVSTAMPA_query.cpp (sort orders, extra filters, the two queries),
// QVSTAMPA_intestazioni.cpp (the headers written before a run and the
// report events: margins, row colours, the selections page, register
// headings and page ends, the documents' letterhead and copy label).
#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "QVFORMBASE.h"

class TDataSource;
class TVirtualTable;
class trzcombobox_vx;

namespace vcl {
class TLabel;
class TOpenDialog;
class TProgressBar;
class TRzBitBtn;
class TRzLabel;
class TRzPanel;
class TStatusPanel;
class TppBand;
class TppComponent;
class TppDBPipeline;
class TppReport;
} // namespace vcl

class TSTAMPA : public TFORMBASE {
    Q_OBJECT
public:
    explicit TSTAMPA(QWidget* owner = nullptr);
    ~TSTAMPA() override;

    // ---- Designed components ----
    vcl::TRzToolButton* v_tool_selezioni_stampa = nullptr;
    vcl::TRzToolButton* tool_email = nullptr;
    vcl::TRzToolButton* tool_email_interattivo = nullptr;
    vcl::TRzToolButton* tool_email_report = nullptr;
    vcl::TRzToolButton* tool_pdf = nullptr;
    vcl::TRzToolButton* tool_stampa_pdf = nullptr;
    vcl::TRzToolButton* tool_leggi_parsel = nullptr;
    vcl::TRzToolButton* tool_salva_parsel = nullptr;
    vcl::TRzToolButton* tool_salva_query = nullptr;
    vcl::TRzToolButton* tool_visualizza_file = nullptr;
    vcl::TRzToolButton* tool_filtro_sel = nullptr;
    vcl::TRzToolButton* tool_fronte_retro = nullptr;
    vcl::TRzPanel* pannello_parametri = nullptr;
    vcl::TProgressBar* ProgressBar = nullptr;
    vcl::TRzPanel* pannello_selezione = nullptr;
    vcl::TRzToolButton* v_visualizza = nullptr;
    vcl::TRzToolButton* v_stampa = nullptr;
    vcl::TRzToolButton* v_file = nullptr;
    vcl::TRzToolButton* v_excel = nullptr;
    vcl::TRzLabel* lbl_modello = nullptr;
    trzcombobox_vx* v_modello = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_esci = nullptr;
    vcl::TRzBitBtn* v_interrompi = nullptr;
    vcl::TppReport* ppReport = nullptr;
    vcl::TppReport* ppReport_registri_fiscali = nullptr;
    vcl::TppReport* ppReport_documenti = nullptr;
    vcl::TppReport* ppReport_etichette = nullptr;
    vcl::TppDBPipeline* ppDBTabella = nullptr;
    vcl::TppDBPipeline* pp_tabella_parametri = nullptr;
    TMyQuery_vx* QryUtp = nullptr;
    TMyQuery_vx* prp = nullptr;
    TMyQuery_vx* prt_stampa = nullptr;
    TMyQuery_vx* prt = nullptr;
    TMyQuery_vx* query_parametri = nullptr;
    TDataSource* query_parametri_ds = nullptr;
    TMyQuery_vx* query_stampa = nullptr;
    TMyQuery_vx* query_righe = nullptr;
    TMyQuery_vx* query_iva = nullptr;
    TMyQuery_vx* query_sor = nullptr;
    TMyQuery_vx* query_eti = nullptr;
    TMyQuery_vx* query_invio_email = nullptr;
    TMyQuery_vx* query_email_pdf = nullptr;
    TMyQuery_vx* tna = nullptr;
    TMyQuery_vx* nom = nullptr;
    TMyQuery_vx* nml = nullptr;
    TMyQuery_vx* nml_ind = nullptr;
    TVirtualTable* tabella_nmc = nullptr;
    TMyQuery_vx* query_torder = nullptr;
    TMyQuery_vx* query_twhere = nullptr;
    vcl::TOpenDialog* OpenDialog = nullptr;

    // ---- Fields ----
    vcl::TppReport* pp_report = nullptr;
    QString print_visualizza, print_stampa, print_file, print_excel;
    QString print_standard_output, print_template, print_righe_evidenziate, print_stampante;
    quint16 copie = 1;
    bool riesegui_stampa = true;
    bool stampa_contestuale_pdf = false;
    bool stampa_diretta_pdf = false;
    bool stampa_diretta_documenti = false;
    bool visualizzazione_diretta_pdf = false;
    bool invio_email = false;
    bool abilita_excel = false;
    QString nome_file_excel;
    QString nome_template, nome_template_show;
    QString modello_selezionato;
    QStringList ElencoRpt;
    QString valore_campo;
    QString ordinamento_torder, testo_where, ordinamento_query_stampa;
    QString file_di_stampa;
    bool esiste_parsel = false, eseguito_parsel = false;
    bool prima_esecuzione = true;
    qint16 indice_tipo_stampa = 0;
    bool stampa_abortita = false;
    QString descrizione_documenti;
    QString descrizione_registro, anno_registro;
    int pagina_registro = 0;
    QString nmc_codice_documento, nmc_descrizione_01, nmc_descrizione_02, nmc_descrizione_03, nmc_descrizione_04;
    // On a document's second pass: 1 on its last page, 2 on the others; 0
    // before. A footer prints the totals at 1.
    quint16 ultima_pagina_documento = 0;
    // Register pages: the position below the page's last group footer, -1
    // while the page has none.
    double FCurrentPosition = -1;
    // The selections page's labels made by the last run, freed by the next.
    QList<QPointer<vcl::TppComponent>> etichette_selezioni;
    int copia_interna = 0;
    QString nome_file_di_testo;
    // E-mail fields.
    QString tipo_documento_email, nom_codice_email, nom_email, soggetto_email, testo_email, testo_mail_tdo,
        soggetto_mail_tdo, indirizzo_documento_email, e_mail_conoscenza, e_mail_conoscenza_ccn, e_mail_nmldoc,
        ind_codice_documenti_vendita, nom_tool_email_report, user_host, user_id, user_password, user_mail,
        protocollo_tls, no_tls, oggetto_mail;
    int nom_progressivo_email = 0;
    bool pec = false;
    int porta_smtp = 0;
    QStringList lista_allegati, lista_allegati_01;
    // PDF fields.
    QString nome_file_email_pdf, nome_file_email_pdf_forzato, cfg_tipo_pdf, cfg_codice_pdf;
    bool fattura_pdf_fe = false;
    bool invio_ftp = false;
    // The document prints' e-mail PDF name parts: the text the run builds and
    // where the document's own part of it starts and ends.
    QString stringa_email_pdf;
    int inizio_email_pdf = 0, fine_email_pdf = 0;
    // The company's logo file (dit.marchio_documento), for a document whose
    // causal names none.
    QString marchio_percorso;
    // The clock of the file names and of the PDF record.
    std::function<QDateTime()> ora_corrente = [] { return QDateTime::currentDateTime(); };

    // ---- Form events ----
    void CreateComponents() override;
    void FormCreate() override;
    // The kind "stampa" and the print's own queries, before the program's
    // settings.
    void imposta_schermata() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // ---- Hooks, in slot order after the data screen's ----
    // The first step of every run; empty.
    virtual void prepara_stampa();
    // One run with the form's settings, then ready again or closed.
    virtual void esegue_stampa();
    // Prepares the data and prints; a program calls this one last.
    virtual void stampa();
    void controllo_campi() override;

    // ---- For print programs ----
    // Presses the printer output; a printer output that is disabled refuses
    // the run (unless it goes straight to PDF or to its output): the form
    // closes and the event stops silently.
    void forzatura_stampante();
    // The outputs whose setting allows them enabled (or disabled); the
    // spreadsheet only with a query text and no direct run.
    void abilita_uscite(bool abilita);
    // One processed record: the bar steps; with interruzione_elaborazione a
    // press of Interrompi closes the form and stops the run. The window's
    // messages are looked at every few hundredths of a second; a run that
    // starts invalidates `messaggi_elaborati`, so its first record looks.
    void controllo_interrompi();
    QElapsedTimer messaggi_elaborati;

    // ---- The run (QVSTAMPA_esecuzione.cpp) ----
    // The template loaded, the headers and the default file name written,
    // the device set by the pressed output, then stampa.
    void esegui_report();
    // Printer and copies; the PDF device and its file name for the e-mail
    // and PDF modes, else the print dialog unless the settings force a real
    // printer (Annulla closes the form and stops the run) and duplex.
    void imposta_stampante();
    // The device of a file type of the print dialog, with the author, title
    // and creator of spreadsheets and PDFs; another type keeps the device.
    void imposta_tipo_file(const QString& tipo);
    // Old e-mail PDFs of the user and document kind removed before the
    // first e-mail or PDF run, unless the mail server collects files.
    virtual void pulisci_pdf_email();
    // The produced PDF sent by e-mail in the pressed mode (automatic,
    // composed in TMAIL, a report to a chosen contact); then deleted, or kept
    // and named when the sending failed.
    virtual void invio_email_pdf();

    // ---- E-mail (QVSTAMPA_email.cpp) ----
    // The recipient's addresses for the compose dialog, from nom and its
    // contacts (nml, nml_ind), each "LABEL [address]"; the entry to select
    // comes back in `selezionata`.
    QStringList elenco_indirizzi_email(int& selezionata);
    // The report's preview form: maximised, the application's icon, 100 %.
    virtual void ppReportPreviewFormCreate(QObject* sender);

    // ---- File names (QVSTAMPA_nomi_file.cpp) ----
    // Prints folder + user + "_" + the program description + "_" + the time
    // + "_" + the model, without extension.
    QString nome_file_predefinito() const;
    // The archive file of the file output, asked with the open dialog, into
    // file_di_stampa.
    void scegli_file_archivio();
    // The file of the PDF route: the e-mail attachments folder for the
    // e-mail modes (user, kind, party and time, each part file-name safe,
    // so that the clean-up of old e-mail PDFs finds it and a party code
    // cannot leave the folder), else the prints folder, or for a document's PDF the
    // folder the company's cartella_pdf names; the forced name wins once.
    QString nome_file_pdf();
    // The invoice PDF that goes with an electronic invoice, named by
    // ppDBTabella's record.
    QString nome_file_fattura_pdf_fe();

    // ---- Templates and models (QVSTAMPA_modelli.cpp) ----
    // The program's models from the first template folder that holds any,
    // scanned once per form.
    QStringList elenco_modelli_stampa();
    // Adds the models of one folder (a path text ending with "\").
    void cerca_modelli_cartella(const QString& cartella);
    // The model box gets the list and selects nome_template (made upper case
    // with ".RTM"), else its first entry.
    void carica_elenco_modelli();
    // The value of the control named by prp's nome_filtro_campo inside the
    // container, into valore_campo; false when no such control is there.
    bool cerca_valore_campo(QWidget* contenitore);
    // Loads the chosen model's template into the active report; without a
    // file the form closes and the run stops.
    void carica_template();
    // ---- Print query and parameters query (QVSTAMPA_query.cpp) ----
    // Conferma's choice of one stored sort order and one stored extra filter
    // (torder, twhere), each offered only when the program has rows.
    void scegli_ordinamento_filtro();
    // query_stampa gets the program's stored SQL, the chosen sort order at
    // its end and the extra filter's condition at "/*WHERE*/" (its values
    // asked in TPARSTAMPA and bound); it is left closed.
    void costruisci_query_stampa();
    // query_parametri, opened: one row of the parameter panel's values, the
    // working company's data and the last selection filters, all bound.
    void costruisci_query_parametri();
    // ---- Report headers and events (QVSTAMPA_intestazioni.cpp) ----
    // The template's name in the headers: nome_template in upper case
    // without ".RTM".
    QString nome_template_visualizzato() const;
    // The values of the active report that do not come from its pipeline,
    // written before a run; a name the template lacks is skipped.
    void imposta_intestazioni_report();
    // The report events; an override calls these first.
    virtual void ppReportBeforePrint(QObject* sender);
    virtual void ppReport_registri_fiscaliBeforePrint(QObject* sender);
    virtual void ppHeaderBand_registri_fiscaliBeforePrint(QObject* sender);
    virtual void ppReport_registri_fiscaliStartPage(QObject* sender);
    virtual void ppGroupFooterBand_registri_fiscaliAfterPrint(QObject* sender);
    virtual void ppReport_registri_fiscaliEndPage(QObject* sender);
    virtual void ppReport_documentiBeforePrint(QObject* sender);
    virtual void ppHeaderBand_documenti_01BeforePrint(QObject* sender);
    virtual void ppReport_etichetteBeforePrint(QObject* sender);
    // The sales and purchase causals whose "_logo" address the parameters
    // query prefers to the company's; Null for none.
    QVariant parametro_tdo_codice, parametro_tda_codice;

    // ---- Handlers (an override calls these first) ----
    virtual void v_confermaClick(QObject* sender);
    virtual void v_esciClick(QObject* sender);
    virtual void v_interrompiClick(QObject* sender);
    virtual void tool_emailClick(QObject* sender);
    virtual void tool_email_interattivoClick(QObject* sender);
    virtual void tool_email_reportClick(QObject* sender);
    virtual void tool_pdfClick(QObject* sender);
    virtual void tool_leggi_parselClick(QObject* sender);
    virtual void tool_salva_parselClick(QObject* sender);
    virtual void tool_filtro_selClick(QObject* sender);
    virtual void v_uscitaClick(QObject* sender);
    virtual void pannello_parametriEnter(QObject* sender);
    virtual void pannello_parametriExit(QObject* sender);
    virtual void pannello_selezioneEnter(QObject* sender);
    virtual void pannello_selezioneExit(QObject* sender);
    virtual void v_modelloExit(QObject* sender);
    virtual void v_confermaEnter(QObject* sender);
    void statusbarDrawPanel(vcl::TRzStatusBar* bar, vcl::TStatusPanel* panel, const QRect& rect);

    // The settings row of the show: utp's, else prp's, else none.
    TMyQuery_vx* sorgente_impostazioni() const;

protected:
    // A document print (sales documents, customer quotes): its PDF goes
    // where the company's cartella_pdf says.
    virtual bool pdf_per_documento() const;
    // The four template folders in their search order, for the model list
    // and the template loaded.
    virtual QStringList cartelle_modelli() const;
    // The company's and the common template folder of `prima`, then those
    // of `seconda` (path texts ending with "\").
    static QStringList cartelle_modelli_basi(const QString& prima, const QString& seconda);

private:
    void crea_bottoni_barra();
    void crea_pannelli();
    void crea_report();
    void crea_dati();
    void collega_eventi();
    void collega_eventi_report();
    // The band events of a report, wired again before each run: a template
    // loaded since made its bands anew.
    void collega_eventi_bande(vcl::TppReport* report);
    // Headers by report (QVSTAMPA_intestazioni.cpp).
    void intestazioni_elenchi();
    void intestazioni_registri_fiscali();
    void intestazioni_documenti();
    void carta_intestata_marchio(bool con_file);
    void carta_intestata_descrizione();
    void carta_intestata_dati_comuni();
    void nascondi_carta_intestata();
    // Fiscal registers carry the company heading and page numbers.
    bool registri_con_intestazione() const;
    // Events' steps.
    void righe_alternate();
    // The four margins from the prt row of the report's printer; 0.25 each
    // for a printer prt does not know.
    void margini_da_stampante(vcl::TppReport* report);
    // The same, only while the template's four margins are all 0.
    void margini_da_stampante_se_nulli(vcl::TppReport* report);
    void pagina_selezioni_stampa();
    void etichetta_copia(vcl::TppReport* report);
    void imposta_report(vcl::TppReport* report);
    // On entering the selection panel: the model of prpfc for the value of
    // the selection field, else the show's model again.
    void modello_da_valore_campo();
    void applica_mappa_font();
    void imposta_cartella_stampe();
    void apri_impostazioni();
    void leggi_stampante_utente();
    void applica_impostazioni(TMyQuery_vx* riga);
    // The printer of the prt row `codice`; empty without one.
    QString stampante_di(const QString& codice);
    void disabilita_uscite_negate();
    void uscita_predefinita();
    void scegli_report_attivo();
    void imposta_modello();
    bool forza_stampante_alla_visualizzazione() const;
    // The output after `attuale` for Ctrl+F1 / Ctrl+P; nullptr for none.
    vcl::TRzToolButton* uscita_successiva(vcl::TRzToolButton* attuale) const;
    bool uscita_usabile(vcl::TRzToolButton* b) const;
    void modo_email(vcl::TRzToolButton* bottone, vcl::TRzToolButton* altro);
    void imposta_modo_pdf(bool premuto);
    // The outputs and mode buttons the program left disabled when the user
    // first chose a mode: the program's own choice, kept by every release.
    void registra_esclusioni_programma();
    // Whether a mode's release may enable `b`: its setting allows it (the
    // consenti_* outputs, the spreadsheet only with a query and without a
    // direct run, the report e-mail only with the user's server and
    // sender, the PDF mode not under a direct PDF) and the program had not
    // disabled it.
    bool uscita_consentita(vcl::TRzToolButton* b) const;
    // The logged-in user's outgoing server and sender are both set.
    bool posta_utente_impostata() const;
    void riabilita_uscite(std::initializer_list<vcl::TRzToolButton*> bottoni);
    bool esclusioni_registrate = false;
    QList<vcl::TRzToolButton*> escluse_dal_programma;
    void prepara_interruzione();
    // The run's steps (QVSTAMPA_esecuzione.cpp).
    void imposta_passaggi();
    void imposta_uscita();
    void dispositivo_pdf();
    bool stampante_imposta_dalle_impostazioni() const;
    void dialogo_stampa();
    void imposta_fronte_retro(const QString& stampante);
    void esporta_foglio_elettronico();
    void riapri_dati_report();
    // The report printed; an error is shown, offered to the crash
    // reporter, and gives false.
    bool stampa_protetta();
    void dopo_stampa();
    void registra_documento_pdf(const QString& file);
    void apri_file_prodotto(const QString& file);
    void copia_pdf_contestuale();
    // The message of one dispatch, by mode; false when nothing is to go.
    struct messaggio_email {
        QString oggetto, testo, indirizzo;
    };
    bool componi_email_automatica(messaggio_email& m);
    bool componi_email_interattiva(messaggio_email& m);
    bool componi_email_report(messaggio_email& m);
    QString testo_email_predefinito() const;
    // The file names' steps (QVSTAMPA_nomi_file.cpp).
    QString nome_pdf_documento(const QString& predefinito);
    QString cartella_pdf_ftp();
    // The start of every e-mail PDF of the user and document kind:
    // user + "_" + kind + "_", its parts made file-name safe.
    QString prefisso_pdf_email() const;
    void pronta_per_altra_stampa();
    bool percorso_pdf_registrabile();
    void chiudi_e_interrompi();
    bool utp_con_stampante() const;
};

// The model's name in a template file name: "A_B.RTM" gives "B",
// "MODELLO1.RTM" "MODELLO1".
QString modello_da_nome_file(const QString& nome);

// The address of an entry of the compose dialog's box: the text inside
// " [" ... "]", else the whole typed text, trimmed.
QString indirizzo_email_da_voce(const QString& voce);

void inizializza_QVSTAMPA();
void finalizza_QVSTAMPA();
