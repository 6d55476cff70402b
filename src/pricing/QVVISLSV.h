#pragma once
// "VISLSV": an article's sales price lists at a date. In the pick mode Enter
// hands a list price back, converted for VAT when the caller's document and
// the list differ; in the update mode the window also prices the article
// from a purchase price with a markup category and a discount, and writes
// that price into a list with its linked lists.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

#include "QVFORMBASE.h"

class TLSVCOL;
class trzedit_vx;
class trzdbeditdescrizione_vx;
class trznumericedit_vx;
class trzdatetimeedit_vx;
namespace vcl {
class TRzButton;
class TRzCheckBox;
class TRzEdit;
class TRzLabel;
class TRzPanel;
} // namespace vcl

class TVISLSV : public TFORMBASE {
    Q_OBJECT
public:
    explicit TVISLSV(QWidget* owner = nullptr);
    ~TVISLSV() override;

    quint16 cifre_decimali = 0;
    bool modificabile = false;
    bool modificato = false;
    bool aggiorna = false;
    bool prezzo_netto = false;
    QString sconto_imponibile_lordo;
    QString art_codice;
    QString tsm_codice;
    QString tsm_codice_art;
    QString blocco_sconto_massimo;
    // The list's stored credential, handed on unread.
    QString password_sconto_massimo;
    QString tipo_documento;
    double prezzo = 0;
    double sconto_massimo = 0;
    // From the purchase price to the sales unit's; 0 counts as 1.
    double coefficiente_tum = 0;
    QDate data_validita;
    quint16 cifre_decimali_prezzo = 0;
    QString listino_con_iva;

    std::unique_ptr<TLSVCOL> lsvcol;
    TMyQuery_vx* lsv = nullptr;
    TMyQuery_vx* tabella_controllo_tlv = nullptr;
    TMyQuery_vx* tabella_controllo_trl = nullptr;
    TMyQuery_vx* tabella_controllo_tsm = nullptr;
    TMyQuery_vx* tabella_controllo_art = nullptr;
    TMyQuery_vx* tabella_controllo_tsm_01 = nullptr;
    TMyQuery_vx* tabella_controllo_tsm_02 = nullptr;

    vcl::TRzPanel* Panel1 = nullptr;
    trzedit_vx* v_art_codice = nullptr;
    trzdbeditdescrizione_vx* v_art_descrizione = nullptr;
    trznumericedit_vx* v_prezzo_acquisto = nullptr;
    trzedit_vx* v_tsm_codice_frn = nullptr;
    trzdbeditdescrizione_vx* v_tsm_descrizione_frn = nullptr;
    trzedit_vx* v_tsm_codice_art = nullptr;
    trzdbeditdescrizione_vx* v_tsm_descrizione_art = nullptr;
    trznumericedit_vx* v_prezzo_acquisto_netto = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzPanel* Panel2 = nullptr;
    trzedit_vx* v_tlv_codice = nullptr;
    trzdbeditdescrizione_vx* v_tlv_descrizione = nullptr;
    trzedit_vx* v_trl_codice = nullptr;
    trzdbeditdescrizione_vx* v_trl_descrizione = nullptr;
    trznumericedit_vx* v_prezzo_listino = nullptr;
    trzedit_vx* v_tsm_codice = nullptr;
    trzdbeditdescrizione_vx* v_tsm_descrizione = nullptr;
    trzdatetimeedit_vx* v_data_inizio = nullptr;
    vcl::TRzCheckBox* v_prezzo_netto = nullptr;
    trznumericedit_vx* v_prezzo_listino_netto = nullptr;
    trznumericedit_vx* v_tum_prezzo = nullptr;
    trznumericedit_vx* v_tum_prezzo_netto = nullptr;
    vcl::TRzButton* v_aggiorna = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void visualizza_stampa_elabora() override;

    void carica_listini();
    // The list price from the purchase price, then its net.
    void calcola_prezzo_listino();
    void calcola_prezzi_netti();
    void v_aggiornaClick(QObject* sender);
    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_grigliaDblClick(QObject* sender);
    void Panel2Enter(QObject* sender);
    void Panel2Exit(QObject* sender);

private:
    // What a field held when the user entered it: leaving it unchanged
    // computes nothing again.
    QHash<const QObject*, QVariant> valore_ingresso;

    void crea_query();
    void crea_pannello_acquisto();
    void crea_griglia();
    void crea_pannello_listino();
    trzedit_vx* campo_codice(QWidget* pannello, const char* nome, const QString& etichetta, const QRect& posto,
                             const char* archivio, const char* programma);
    trzdbeditdescrizione_vx* descrizione(QWidget* pannello, const char* nome, TMyQuery_vx* controllo, const char* campo,
                                         const QRect& posto);
    trznumericedit_vx* campo_prezzo(QWidget* pannello, const char* nome, const QString& etichetta, const QRect& posto);
    // `passo` runs when the user leaves the code field with another code.
    void al_cambio_codice(trzedit_vx* campo, TMyQuery_vx* controllo, void (TVISLSV::*passo)());
    // The same for a price, compared at the session's price decimals.
    void al_cambio_prezzo(trznumericedit_vx* campo);
    void prezzo_acquisto_netto();
    void etichette_unita();
    void scorrimento_griglia();
    // A code the update needs: checked by the screen's code check, then
    // refused with a message while it is still wrong.
    bool codice_accettato(TMyQuery_vx* controllo, trzedit_vx* campo, bool accetta_vuoto, const QString& didascalia);
    void scrivi_listino();
    void rileggi_listino(const QString& listino, const QDate& inizio);
    void concatena_listino(const QString& listino, const QDate& inizio);
    void scegli_riga();
    double aliquota_riga() const;
};

void inizializza_QVVISLSV();
