#pragma once
// What every selection form shares: one criterion group per field (mode,
// from and to edits, the list of codes over the from edit), built and driven
// from the form's member table. A form names its groups and their
// particulars in the table; the handlers below are the same for all.
//
// A selection form builds no SQL and reads no data: whoever shows it reads the
// group controls back after the modal run (the mode's text, the range, the
// list's items) and hands them to the WHERE builders.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "QVELABORA.h"

class trzcombobox_vx;
class trzedit_vx;
class trzdatetimeedit_vx;
namespace vcl {
class TRzCheckBox;
class TRzGroupBox;
class TRzLabel;
class TRzEdit;
} // namespace vcl

enum class tipo_gruppo {
    codice,   // six modes, a list
    testo,    // four modes, no list
    multiplo, // four modes, four from and four to edits (levels of a code)
    data,     // "inclusa in" / "esclusa da", two date edits
};

// Table / lookup definition / maintenance program.
struct archivio_gruppo {
    QString tabella;
    QString visname;
    QString programma;
};

// A row of a member table.
struct membro_gruppo {
    QString campo;      // "art_codice": the controls are v_selezione_art_codice ...
    QString didascalia; // the caption above the group
    tipo_gruppo tipo = tipo_gruppo::codice;
    int larghezza = 0; // the most characters of the edits; 0: no limit
    archivio_gruppo f4;
    archivio_gruppo lista; // what Insert on the list passes to the lookup
    QString z_vuoto;       // the empty-to run
    QString z_elenco;      // what a list mode puts into the to edit
    QString popup = QStringLiteral("pop_arc");
    bool sistema = false; // the lookups search the system database

    // Particulars.
    bool ingresso_a_trim = true;   // entering the to edit tests it trimmed
    bool completa_sempre = false;  // the completion does not wait for controllo
    bool ingresso_modo = true;     // entering the mode control shows a list mode's list
    bool uscita_modo = true;       // leaving the mode control clears what the mode does not use
    QString impostazione_numerica; // company setting of numeric codes ("codice_articolo_numerico")
    int larghezza_numerica = 0;    // ... and the width it fills to with "0"
    bool numerico_da_trim = false; // the from text is trimmed before its emptiness test
    bool numerico_a_trim = false;  // ... and the to text
    QString hint_lista = QStringLiteral("elementi selezionati [Ins=inserisce Canc=cancella]");
    QStringList modi;  // empty: the kind's own modes
    QString etichetta; // the label's name; empty: "lbl_" + field
    int colonna = 0;   // 0 left, 1 right (forms in two columns)
    // A number (a production order's): the range is kept numeric, from "0"
    // to "999999999", and list items that are no number become "0".
    bool progressivo = false;
};

// The controls of one group and the family's rules on them.
class tgruppo_selezione {
public:
    tgruppo_selezione(class tselezione* form, const membro_gruppo& membro);

    const membro_gruppo membro;
    vcl::TRzLabel* etichetta = nullptr;
    trzcombobox_vx* v_selezione = nullptr;
    trzcombobox_vx* v_lista = nullptr;     // code groups only
    std::vector<vcl::TRzEdit*> v_da, v_a;  // one each, four for a multi-part code
    trzdatetimeedit_vx* data_da = nullptr; // date groups
    trzdatetimeedit_vx* data_a = nullptr;

    QString modo() const;
    bool modo_intervallo() const;
    bool modo_elenco() const;

    // Handlers.
    void cambio_modo();
    void uscita_da_modo();
    void ingresso_in_modo();
    void ingresso_a();
    void uscita_da(vcl::TRzEdit* edit);
    void uscita_a(int livello);
    // The to-completion from `livello` on (levels of a multi-part code).
    void completa(int livello = 0);
    void tasto_lista(int& key, Qt::KeyboardModifiers shift);
    void uscita_lista();
    // Codes not yet listed, the list kept sorted, its first item selected.
    void aggiungi_codici(const QStringList& codici);

private:
    void codice_numerico(vcl::TRzEdit* edit, bool trim);
    tselezione* form_;
};

// The base of the selection forms.
class tselezione : public TELABORA {
    Q_OBJECT
    friend class tgruppo_selezione;

public:
    explicit tselezione(QWidget* owner = nullptr);
    ~tselezione() override;

    // The multi-selection lookup hands the chosen codes back in it.
    QStringList lista_multiselezione;
    // True until Conferma: the form was left without confirming.
    bool tasto_escape = true;

    std::vector<std::unique_ptr<tgruppo_selezione>> gruppi;
    vcl::TRzGroupBox* riquadro = nullptr;
    vcl::TRzCheckBox* v_escludi = nullptr;

    // The group of `campo`; an unknown field raises "gruppo sconosciuto: <campo>".
    tgruppo_selezione* gruppo(const QString& campo) const;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_confermaClick(QObject* sender) override;
    void pannello_parametriExit(QObject* sender) override;
    void tool_leggi_parselClick(QObject* sender) override;
    void controllo_campi() override;
    void set_codice_archivio() override;
    void get_codice_archivio() override;

    // The lookup of a list's Insert: the filter and the starting key.
    virtual QVariant filtro_lista(const tgruppo_selezione& g) const;
    virtual QVariant chiave_lista(const tgruppo_selezione& g) const;

protected:
    // The form's description: its groups, in tab order.
    virtual std::vector<membro_gruppo> membri() const = 0;
    // The group box around the groups (empty name: the groups lie on the
    // parameter panel), the check box below them (empty: none), columns.
    virtual QString nome_riquadro() const { return QString(); }
    virtual QString titolo_riquadro() const { return QString(); }
    virtual QString nome_casella() const { return QString(); }
    virtual QString titolo_casella() const { return QString(); }
    virtual QString hint_casella() const { return QString(); }
    virtual int colonne() const { return 1; }
    // Whether the show runs the mode changes and selects the lists' first items.
    virtual bool cambia_modi_alla_mostra() const { return true; }
    // The window's caption; the form's name (its program code) unless said.
    virtual QString titolo_finestra() const { return objectName(); }
    // A member's own step of the show, after the base's and before the modes.
    virtual void mostra_prima_dei_modi() {}

    // The group whose edit has the focus, and on which side (0 from, 1 to).
    tgruppo_selezione* gruppo_attivo(int* lato = nullptr) const;

    void cambia_tutti_i_modi();
    // controllo_campi with `controllo_campi_in_corso` set, cleared also when
    // a check raises.
    void controlla_campi_in_corso();

private:
    void crea_gruppo(QWidget* contenitore, const membro_gruppo& m, int x, int y);
};

// The modes of the kinds.
QStringList modi_codice();
QStringList modi_testo();
QStringList modi_data();

// Rows of the member tables: a code group (runs of z given by their
// lengths), a text group, the four levels of a structure code.
membro_gruppo gruppo_codice(const QString& campo, const QString& didascalia, int larghezza, const archivio_gruppo& f4,
                            const archivio_gruppo& lista, int z_vuoto, int z_elenco);
membro_gruppo gruppo_testo(const QString& campo, const QString& didascalia, int larghezza, const archivio_gruppo& f4,
                           int z_vuoto);
membro_gruppo gruppo_data(const QString& campo, const QString& didascalia);
membro_gruppo gruppo_livelli(const QString& campo, const QString& didascalia, const archivio_gruppo& f4);
