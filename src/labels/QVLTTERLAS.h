#pragma once
// The barcode reader's acquisition: a serial reader read live, a reader
// file (fixed columns or separated), a sheet converted first, codes typed
// into the capture dialog, or the picking table; every line becomes the
// article code, quantity, price, batch, expiry and the optional values of
// the caller's lists, repeated reads of one article merged. Files and
// picking rows read go (deleted, or a kept file renamed) only at Conferma.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "PortaSeriale.h"
#include "QVFORMBASE.h"
#include "tacquisizione_lettore.h"
#include "tracciato_lettore.h"

class TMyQuery_vx;
class trzedit_vx;
namespace vcl {
class TOpenDialog;
class TRzButton;
class TRzComboBox;
class TRzMemo;
class TRzPanel;
} // namespace vcl

// The serial settings' texts as the port's values; 0 (or Space for the
// parity) outside the tables.
int porta_com(const QString& testo);
vcl::VelocitaSeriale baudrate_com(const QString& testo);
int databits_com(const QString& testo);
double stopbits_com(const QString& testo);
vcl::ParitaSeriale parity_com(const QString& testo);

class TLTTERLAS : public TFORMBASE, public tacquisizione_lettore {
    Q_OBJECT
public:
    explicit TLTTERLAS(QWidget* owner = nullptr);
    ~TLTTERLAS() override;

    // Optional lists: filled only when the caller gives them.
    std::optional<QStringList> lista_progressivo_evasione, lista_riga_evasione, lista_tipo_evasione;
    std::optional<QStringList> lista_descrizione1, lista_descrizione2;
    // What the serial port has sent so far.
    QString stringa;
    // The moment in the name of a kept file.
    std::function<QDateTime()> adesso = [] { return QDateTime::currentDateTime(); };

    vcl::TRzPanel* Panel1 = nullptr;
    vcl::TRzComboBox* v_porta_seriale = nullptr;
    trzedit_vx* v_nome_file = nullptr;
    vcl::TRzMemo* Memo1 = nullptr;
    vcl::TRzButton* v_conferma = nullptr;
    vcl::TRzButton* v_annulla = nullptr;
    TMyQuery_vx* las = nullptr;
    TMyQuery_vx* las_totale = nullptr;
    TMyQuery_vx* ser = nullptr;
    TMyQuery_vx* pickart = nullptr;
    TMyQuery_vx* arf = nullptr;
    vcl::PortaSeriale* porta_seriale = nullptr;
    vcl::TOpenDialog* OpenDialog1 = nullptr;

    void CreateComponents() override;
    void FormShow() override;

    void Panel1Enter(QObject* sender);
    void Panel1Exit(QObject* sender);
    void porta_serialeRxChar(int conteggio);
    void v_confermaClick(QObject* sender);
    void v_annullaClick(QObject* sender);

    // One line of the fixed layout into the lists.
    void elabora_riga(const QString& riga);
    void elabora_memo();
    // False when nothing is to be read (no definition, or the chooser left).
    bool scegli_modalita();
    // An unknown code as the supplier's code of an article the user picks;
    // the article chosen, or the code as read.
    QString assegna_codice_fornitore(const QString& codice);
    void blocca_conferma();

private:
    struct riga_letta;
    tracciato_lettore tracciato;
    QString periferica() const;
    bool da_seriale() const;
    void acquisisci();
    void prepara_seriale();
    void apri_porta();
    QString scegli_file();
    QString converti_foglio(const QString& file);
    void scrivi_file_picking();
    void cattura_codici();
    void leggi_file(const QString& file);
    QString risolvi_articolo(const QString& codice, QString& quantita, QString& originale);
    bool cerca_barcode(const QString& codice, QString& articolo, QString& quantita);
    void memorizza(const riga_letta& r);
    void completa_liste();
    void esegui_rinviati();
    void ferma(const QString& messaggio);
    bool impostazione_si(const char* nome) const;

    TMyQuery_vx* query_bar = nullptr;
    TMyQuery_vx* query_art = nullptr;
    bool acquisito_ = false;
    bool seriale_pronta_ = false;
    bool porta_rifiutata_ = false;
    // Done only at Conferma: the file read to delete or rename, the picking
    // rows written to the file.
    QString file_letto_;
    QList<int> picking_letti_;
};

// The empty twin the callers make by name.
class TLTTERLASINH : public TLTTERLAS {
    Q_OBJECT
public:
    explicit TLTTERLASINH(QWidget* owner = nullptr) : TLTTERLAS(owner) {}
};

void inizializza_QVLTTERLAS();
