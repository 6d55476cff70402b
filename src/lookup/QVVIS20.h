#pragma once
// "VIS20": the browse window of the lookups. It reads the same definitions
// as the classic window (table `vis`, the user's own row or the default
// owner's), shows every row of the definition's query in the grid view and
// lets the user narrow them there: a global text filter over the visible
// columns, the filter row, the case switch and the year and obsolete check
// boxes. The chosen key (or keys) goes back through the data module's
// valore_lookup and the opener's list. The user's settings, layout, columns,
// saved filter and exports stand in QVVIS20_impostazioni.cpp.
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>

#include "QVBASE.h"
#include "definizione_lookup.h"
#include "tfinestra_lookup.h"

class TDataSource;
class TMyQuery_vx;
class trzedit_vx;
namespace vcl {
class TDBTableView;
class TMenuItem;
class TPopupMenu;
class TRzButton;
class TRzCheckBox;
class TRzGroupBox;
class TRzLabel;
class TRzMemo;
class TRzPanel;
class TRzStatusBar;
} // namespace vcl

class TVIS20 : public TBASE, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TVIS20(QWidget* owner = nullptr);
    ~TVIS20() override;

    // ---- components
    vcl::TRzPanel* pannello_superiore = nullptr;
    vcl::TRzGroupBox* v_gruppo_filtro_globale = nullptr;
    trzedit_vx* v_filtro = nullptr;
    vcl::TRzButton* v_cerca = nullptr;
    vcl::TRzCheckBox* v_maiuscolo_minuscolo = nullptr;
    vcl::TRzCheckBox* v_esercizio_fiscale = nullptr;
    vcl::TRzCheckBox* v_obsoleti = nullptr;
    vcl::TRzCheckBox* v_filtro_apertura = nullptr;
    vcl::TRzGroupBox* v_gruppo_visualizzazione = nullptr;
    vcl::TRzButton* v_campi = nullptr;
    vcl::TRzButton* v_ordinamento = nullptr;
    vcl::TPopupMenu* menu_ordinamento = nullptr;
    vcl::TRzButton* v_annulla_ordinamento = nullptr;
    vcl::TRzButton* v_salva_layout = nullptr;
    vcl::TRzGroupBox* v_gruppo_filtro = nullptr;
    vcl::TRzButton* v_reset_filtro = nullptr;
    vcl::TRzButton* v_carica_filtro = nullptr;
    vcl::TRzButton* v_salva_filtro = nullptr;
    vcl::TRzLabel* v_etichetta_filtro_extra = nullptr;
    vcl::TRzMemo* v_filtro_impostato = nullptr;
    vcl::TRzButton* v_scegli = nullptr;
    vcl::TRzButton* v_esci = nullptr;
    vcl::TRzStatusBar* statusbar = nullptr;
    // The grid: a container and its table view over `query`.
    vcl::TRzPanel* cx_griglia = nullptr;
    vcl::TDBTableView* cx_griglia_tabella = nullptr;
    vcl::TPopupMenu* Popup_griglia = nullptr;
    vcl::TMenuItem* menu_esporta_xls = nullptr;
    vcl::TMenuItem* menu_esporta_xlsx = nullptr;
    vcl::TMenuItem* menu_esporta_html = nullptr;
    vcl::TMenuItem* menu_esporta_xml = nullptr;
    vcl::TMenuItem* menu_esporta_txt = nullptr;
    TMyQuery_vx* query = nullptr;
    TDataSource* query_ds = nullptr;
    TMyQuery_vx* vis = nullptr;
    TMyQuery_vx* vis_utente = nullptr;

    // ---- working fields
    QStringList campi_chiave;
    QString testo_sql;
    QString campi_sql, from_sql, join_sql, where_sql, order_sql;
    QString nome_tabella;
    QString ex_colonna_ricerca;
    QString filtro_extra;
    QString filtro_esercizio;
    QString filtro_obsoleto;
    QString tipo_filtro;
    QStringList campi_fisici;
    QStringList campi_logici;
    QStringList lista_tabelle;
    QStringList larghezze_colonne;
    // The sort menu's entries, one per sorted column (up to six).
    std::array<vcl::TMenuItem*, 6> colonna_ordinata{};
    // The values of the caller's filters, bound to ":filtro_0N" of filtro_extra.
    parametri_lookup parametri_filtri;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // ---- definition, query and filters
    bool leggi_definizione();
    void imposta_titolo();
    QString tipo_filtro_iniziale() const;
    void imposta_valore_iniziale();
    void analizza_sql();
    void imposta_opzioni();
    void esegui_query(bool apertura);
    static QString aggiungi_condizione(const QString& testo, const QString& condizione);
    void applica_filtro_iniziale();
    void applica_filtro_globale();
    void annulla_filtro();
    void imposta_filtro_obsoleti();
    // False when nothing could be chosen (the window stays open).
    bool restituisci_scelta();
    void apri_gestione();

    // ---- settings, columns and exports (QVVIS20_impostazioni.cpp)
    // Writes the user's own row of `vis`; `procedura` runs on the row while
    // it is in edit, before it is posted.
    void salva_definizione(const std::function<void()>& procedura);
    void salva_impostazioni();
    void salva_filtro_file();
    void carica_filtro_file();
    // The saved filter's file: filter folder, company, "_", vis.id, "_filtro_dx.flt".
    QString nome_file_filtro() const;
    void carica_layout();
    void gestione_colonne();
    void aggiorna_menu_ordinamento();
    void annulla_ordinamento();
    void esporta_griglia(const QString& estensione);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void crea_pannello_superiore();
    void crea_griglia();
    void collega_eventi();
    void collega_eventi_impostazioni();
    void imposta_colonne_griglia();
    void posiziona(const QString& testo);
    void riapri_senza_limite();
    void scegli_e_chiudi();
    void tasto_esc_premuto();
    // The filter-row editor that has the focus; -1 when none has.
    int colonna_filtro_attiva() const;
    bool tasto_riga_filtro(int key, Qt::KeyboardModifiers m);
    void sposta_su_riga_filtro();
    void griglia_carattere(QChar key);
    void ctrl_lookup_articoli(const QString& nome);
    // A key field's value on a record (-1: the current one), read through its caption.
    QVariant valore_chiave(const QString& campo, int record) const;
    QString caption_di(const QString& espressione) const;

    // The opening query has run: the check boxes' clicks rebuild it from now on.
    bool query_aperta = false;
};
