#pragma once
// The suite's dialog for one value: a text (also a password, or a code
// checked against an archive with F4 lookup), a number with 0 to 6 decimals,
// a date with its weekday, or one choice of a list. The caller sets the
// public fields, shows it modally, then reads premuto_escape and
// valore_passato.
#include <QVariant>

#include "QVBASE.h"

class TMyConnection;
class trzcombobox_vx;
class trzdatetimeedit_vx;
class trzedit_vx;
class trznumericedit_vx;

namespace vcl {
class TImage;
class TMainMenu;
class TMenuItem;
class TRzBitBtn;
class TRzLabel;
class TRzPanel;
class TRzStatusBar;
class TTouchKeyboard;
} // namespace vcl

class TIMPALF : public TBASE {
    Q_OBJECT
public:
    explicit TIMPALF(QWidget* owner = nullptr);

    QString v_form_caption;
    QString v_descrizione_caption;
    // Width in characters; also the longest text, combo or (when not 0) number.
    int v_width_campo = 0;
    // "alfa", "numero", "data" or "combo".
    QString tipo_campo;
    int decimali = 0;
    // In: the starting value (for "combo" the choices "a;b;c"); out: the value.
    QVariant valore_passato;
    bool digitato_carattere = false;
    bool premuto_escape = true;
    bool campo_password = false;
    bool input_visarc = false;
    QString help;
    // "si": Shift+F2 runs the article configurator; "automatico": on entry.
    QString cfgart;
    bool formattare = false;
    bool menu_preferiti = false;
    // The archive of a code field: table, lookup definition, key and
    // description columns.
    QString visarc_table;
    QString visarc_visname;
    QString visarc_codice;
    QString visarc_campo;
    int key_funzione = 0;
    Qt::KeyboardModifiers shift_funzione;
    QString programma_chiamato_funzione;
    // The code lookups use the system connection instead of the company's.
    bool database_arc = false;

    vcl::TMainMenu* MainMenu1 = nullptr;
    vcl::TMenuItem* programmi_preferiti = nullptr;
    vcl::TRzLabel* v_descrizione = nullptr;
    trzedit_vx* v_alfa = nullptr;
    trznumericedit_vx* v_numero = nullptr;
    trzdatetimeedit_vx* v_data = nullptr;
    trzcombobox_vx* v_combo = nullptr;
    vcl::TRzBitBtn* v_lookup = nullptr;
    trzedit_vx* v_giorno = nullptr;
    vcl::TImage* v_in_chiaro = nullptr;
    vcl::TRzPanel* pannello_pulsanti = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_annulla = nullptr;
    vcl::TRzStatusBar* barra_stato = nullptr;
    vcl::TTouchKeyboard* v_tastiera = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void v_confermaClick(QObject* sender);
    void v_annullaClick(QObject* sender);
    void lookup_archivio(QObject* sender);
    void v_alfaEnter(QObject* sender);
    void v_alfaExit(QObject* sender);
    void mostra_giorno_settimana(QObject* sender);
    void v_in_chiaroClick(QObject* sender);
    void programmi_preferitiClick(QObject* sender);

    // Shows the description of `codice` in v_giorno; a code that is not in
    // the archive gives "codice inesistente".
    void controlla_codice(const QString& codice);

private:
    void crea_campi();
    void crea_pulsanti();
    void mostra_solo(QWidget* campo);
    void prepara_alfa();
    void prepara_numero();
    void prepara_data();
    void prepara_combo();
    void configuratore_articoli();
    bool leggi_descrizione(const QString& codice, QString& descrizione) const;
    // A text or combo field: ten pixels a character at the zoom, at most the
    // dialog's width less 40.
    int larghezza_testo() const;
    // The code lookups' connection: the system's or the company's.
    TMyConnection* connessione_codici() const;
};
