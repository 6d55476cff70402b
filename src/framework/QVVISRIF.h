#pragma once
// "VISRIF": the contact persons of the company's names, so that an e-mail
// window takes their addresses or a print is mailed to one of them; from the
// list the user also phones a contact, calls them on Skype or opens the
// contact's maintenance. The caller sets the public fields, shows the screen
// modally and reads back the list or the chosen row.
#include <QString>
#include <QStringList>

#include "QVFORMBASE.h"

class TDataSet;
namespace vcl {
class TColumn;
class TRzToolButton;
} // namespace vcl

class TVISRIF : public TFORMBASE {
    Q_OBJECT
public:
    explicit TVISRIF(QWidget* owner = nullptr);

    // In: the name (and branch) whose contacts are shown; out, for a single
    // choice: the chosen row's codes, description and address.
    QString nom_codice;
    QString ind_codice;
    QString descrizione;
    QString email;
    // "fornitore": the branches are the supplier's (inf), else the customer's (ind).
    QString tipo_nominativo;
    // Only rows with an address, and the names' own administration addresses as rows.
    bool selezione_email = false;
    // Certified addresses where the row has one.
    bool selezione_email_pec = false;
    // Set by the caller: rows can be marked, and the chosen addresses come
    // back here, one a line.
    QStringList* lista_multiselezione = nullptr;

    vcl::TRzToolButton* tool_filtro_nom = nullptr;
    vcl::TRzToolButton* tool_filtro_ind = nullptr;
    vcl::TRzToolButton* v_chiamata_telefonica = nullptr;
    vcl::TRzToolButton* v_chiamata_cellulare = nullptr;
    vcl::TRzToolButton* v_chiamata_skype = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;

    void CreateComponents() override;
    void FormShow() override;

    void queryAfterScroll(TDataSet* dataset);
    void tool_filtro_nomClick(QObject* sender);
    void tool_filtro_indClick(QObject* sender);
    void v_chiamata_telefonicaClick(QObject* sender);
    void v_chiamata_cellulareClick(QObject* sender);
    void v_chiamata_skypeClick(QObject* sender);
    void v_grigliaDblClick(QObject* sender);
    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_grigliaKeyPress(QObject* sender, QChar& key);
    void v_grigliaTitleClick(vcl::TColumn* column);

    // The list again, from the filters, the search text and the sort column.
    void costruisci_elenco();

private:
    // The sort column, 1 to 12.
    qint16 ordinamento = 1;
    // The search text, looked for in the sort column.
    QString filtro;

    void crea_griglia();
    void filtri_cambiati();
    void assegna_riferimenti();
    void aggiungi_indirizzo(bool solo_se_presente);
    QString campo_corrente(const char* nome) const;
};

// The unit's initialisation: the screen registered by name for the launcher.
void inizializza_QVVISRIF();
