#pragma once
// "ETIARTMO": the label list of one document, made by the label program by
// class. The user picks the document kind and number; the document's
// article rows (or, where its type asks for it, each row's batches) are
// copied into the user's etiartmo with a proposed number of labels, which
// the grid lets him change. Conferma hands the list back; Annulla or Esc
// leave `tasto_esc` true and the label program closes.
#include <QString>
#include <memory>

#include "QVGESGRD.h"

class TMyQuery_vx;
class trzcombobox_vx;
class trzdbnumericedit_vx;
class trzedit_vx;
class trznumericedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzPanel;
} // namespace vcl

// One document source: the caller's area and the kind chosen, the header
// with its type and party, the rows, the F4 lookup and the batches' origin.
struct fonte_etiartmo {
    const char* area;
    const char* tipo;
    const char* testata;
    const char* tabella_tipo;
    const char* campo_tipo;
    const char* campo_intestatario;
    const char* righe;
    const char* lookup_tabella;
    const char* lookup_nome;
};

class TETIARTMO : public TGESGRD {
    Q_OBJECT
public:
    explicit TETIARTMO(QWidget* owner = nullptr);

    // In: "vendite", "acquisti" or "magazzino".
    QString tipo_documento;
    // Declared by the caller's contract, not used.
    QString tipo_documento_dettaglio;
    // Out: true unless the user confirmed.
    bool tasto_esc = true;

    vcl::TRzPanel* pannello_parametri = nullptr;
    vcl::TRzPanel* pannello_bottoni = nullptr;
    trzcombobox_vx* v_tipo_documento = nullptr;
    trznumericedit_vx* v_progressivo = nullptr;
    trzedit_vx* v_testata = nullptr;
    trzedit_vx* v_nom_descrizione1 = nullptr;
    trzdbnumericedit_vx* v_etichette = nullptr;
    trznumericedit_vx* v_totale_etichette = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_annulla = nullptr;
    vcl::TRzBitBtn* v_etichetta_singola = nullptr;
    vcl::TRzBitBtn* v_azzera_eti = nullptr;
    TMyQuery_vx* testata = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    // The user's work table emptied before the grid opens on it.
    void imposta_schermata() override;
    void FormShow() override;

    void esegui_query_codice() override;
    void assegna_codice() override;
    void controllo_codice() override {}
    void controllo_campi() override {}
    void visualizza_stampa_elabora() override {}
    void after_post() override;
    void after_delete() override;
    void esci() override;
    void visualizza_collegato(bool obbligatorio) override;

    // The kind's header and row queries.
    void carica_tipo_documento();
    // The header's descriptions.
    void mostra_testata();
    // The document's rows into the user's list, replacing what it held.
    void carica_documento();

    void pannello_parametriEnter(QObject* sender);
    void pannello_parametriExit(QObject* sender);
    void v_progressivoExit(QObject* sender);
    void v_etichetta_singolaClick(QObject* sender);
    void v_azzera_etiClick(QObject* sender);
    void v_confermaClick(QObject* sender);
    void v_annullaClick(QObject* sender);
    void query_codiceScroll();

private:
    struct carico_documento;
    void rifiuta_progressivo();
    // The origin the rows' lots are registered under.
    QString origine_lotti(bool vendite) const;
    std::unique_ptr<TMyQuery_vx> apri_righe(const fonte_etiartmo& f, int progressivo, bool vendite);
    // The current row's labels, one per lot when printed by lot.
    void carica_riga(carico_documento& c);
    void scrivi_etichetta(const carico_documento& c, double quantita, const QString& lotto);
    // The source of the caller's area and the kind chosen; nullptr for none.
    const fonte_etiartmo* fonte() const;
    void aggiorna_totale();
    void imposta_etichette(int etichette);
};

void inizializza_QVETIARTMO();
