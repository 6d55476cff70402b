#pragma once
// "SCEARC": the field chooser of the lookup windows. The caller hands the
// columns it may add and the three parallel lists of the columns in use
// (expression, heading, width), which the dialog changes in place; the
// caller checks the result and undoes the changes unless `conferma`.
#include <QString>
#include <QStringList>

#include "QVBASE.h"

class trzedit_vx;
namespace vcl {
class TListBox;
class TRzButton;
class TRzGroupBox;
class TRzLabel;
} // namespace vcl

class TSCEARC : public TBASE {
    Q_OBJECT
public:
    explicit TSCEARC(QWidget* owner = nullptr);
    ~TSCEARC() override;

    // Table + "." + lower-cased column of each column that may be added.
    QStringList lista_campi;
    // The caller's lists, changed in place.
    QStringList* lista_griglia = nullptr;
    QStringList* lista_griglia_descrizioni = nullptr;
    QStringList* lista_larghezza_colonne = nullptr;
    QString campo_ordinamento_secondario;
    bool conferma = false;

    vcl::TRzGroupBox* v_gruppo_disponibili = nullptr;
    vcl::TListBox* ListBoxCampi = nullptr;
    vcl::TRzLabel* v_etichetta_ordinamento = nullptr;
    trzedit_vx* v_campo_ordinamento_secondario = nullptr;
    vcl::TRzGroupBox* v_gruppo_utilizzati = nullptr;
    vcl::TListBox* ListBoxGriglia = nullptr;
    vcl::TRzLabel* v_etichetta_descrizione = nullptr;
    trzedit_vx* v_descrizione_campo = nullptr;
    vcl::TRzButton* BtnCampi = nullptr;
    vcl::TRzButton* BtnCampiTutti = nullptr;
    vcl::TRzButton* BtnGriglia = nullptr;
    vcl::TRzButton* BtnGrigliaTutti = nullptr;
    vcl::TRzButton* v_conferma = nullptr;
    vcl::TRzButton* v_annulla = nullptr;

    void CreateComponents() override;
    void FormShow() override;

    void aggiungi_campi();
    void aggiungi_tutti_campi();
    void togli_campi();
    void togli_tutti_campi();
    void mostra_descrizione(int indice);

private:
    void crea_gruppi();
    void crea_bottoni();
    void collega_eventi();
    // Moves the available column at `indice` to the end of the used ones.
    void aggiungi_campo(int indice, bool taglia);
    // Moves the used column at `indice` back to the available ones.
    void togli_campo(int indice);
    void sposta_campo(int da, int a);
    void inserisci_disponibile(const QString& campo);
    void abilita_bottoni(bool griglia);
    void descrizione_campo_Exit();
    void campo_ordinamento_secondario_Exit();
};

// A heading goes into the lookup's SQL as an alias in double quotes: it may
// hold neither a double quote nor a backslash.
bool intestazione_consentita(const QString& intestazione);

// Registers TSCEARC by name for the launcher.
void inizializza_QVSCEARC();
