#pragma once
// "GESDAV": the files linked to one document (a quote, order, delivery note,
// receipt, transport document, invoice or production order), optionally to
// one of its rows: numbered rows of a description and a full path, the
// document's header above the grid. Opened on a document row whose article
// has linked archives, it offers to add those not linked yet. The caller
// sets the four public fields before the show.
#include <QString>

#include "QVGESGRD.h"

class TMyQuery_vx;
class trzdbedit_vx;
namespace vcl {
class TOpenDialog;
class TRzBitBtn;
class TRzDBCheckBox;
class TRzLabel;
class TRzPanel;
} // namespace vcl

// The tables of one kind of document.
struct tabelle_gesdav {
    QString file;    // linked files
    QString testata; // header
    QString righe;   // the rows an article is read from; empty: none
    bool produzione = false;
    // The two carry-over switches may be changed (quotes and orders).
    bool riporti_modificabili = false;
};
// False for a kind the screen does not keep.
bool tabelle_tipo_documento(const QString& tipo_documento, tabelle_gesdav& tabelle);

class TGESDAV : public TGESGRD {
    Q_OBJECT
public:
    explicit TGESDAV(QWidget* owner = nullptr);

    // ---- Set by the caller before the show ----
    qint32 progressivo = 0;
    qint32 riga_origine = 0;
    QString tipo_documento;
    QString art_codice;

    // The grid's query of the kind.
    QString testo_query_codice_gesdav;

    vcl::TRzPanel* pannello_parametri = nullptr;
    trzdbedit_vx* v_tdo_codice = nullptr;
    trzdbedit_vx* v_tdo_descrizione = nullptr;
    trzdbedit_vx* v_data_documento = nullptr;
    trzdbedit_vx* v_numero_documento = nullptr;
    trzdbedit_vx* v_serie_documento = nullptr;
    trzdbedit_vx* v_cli_codice = nullptr;
    trzdbedit_vx* v_cli_descrizione = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;
    trzdbedit_vx* v_pathname = nullptr;
    trzdbedit_vx* v_riga_origine = nullptr;
    vcl::TRzBitBtn* v_sfoglia = nullptr;
    vcl::TRzBitBtn* v_immagine_documento_allegato = nullptr;
    vcl::TRzDBCheckBox* v_documento_derivato = nullptr;
    vcl::TRzDBCheckBox* v_documento_produzione = nullptr;
    vcl::TOpenDialog* OpenDialog = nullptr;
    TMyQuery_vx* query_last = nullptr;
    TMyQuery_vx* cerca_tabella = nullptr;
    TMyQuery_vx* art = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void imposta_archivio() override;
    void FormShow() override;

    void esegui_query_codice() override;
    void assegna_codice() override;
    void controllo_codice() override;
    void controllo_campi() override;
    void before_post() override;
    void after_post() override;
    void after_delete() override;
    void abilitazioni() override;

    void pannello_campienter(QObject* sender) override;
    void pannello_parametriEnter(QObject* sender);
    void pannello_parametriExit(QObject* sender);
    void v_sfogliaClick(QObject* sender);
    void v_immagine_documento_allegatoClick(QObject* sender);
    void v_pathnameChange(QObject* sender);
    void v_pathnameExit(QObject* sender);

private:
    tabelle_gesdav tabelle;
    // The folder of the articles' linked archives, ending with "\".
    QString cartella_archivi_collegati;

    void imposta_query(const tabelle_gesdav& t);
    // The article's linked archives not yet linked to the document, each
    // offered with a yes/no question.
    void offri_archivi_collegati();
    bool archivio_gia_collegato(const QString& descrizione, const QString& percorso);
    void aggiungi_archivio_collegato(const QString& descrizione, const QString& percorso);
    int prossima_riga();
    QString cartella_sfoglia() const;
};

// Registers TGESDAV by name for the launcher.
void inizializza_QVGESDAV();
