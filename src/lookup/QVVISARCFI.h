#pragma once
// "VISARCFI": the multiple filter of the lookup window, up to three
// conditions typed freely ("selezione manuale") or taken from a saved filter
// of the lookup's main table, for which only the values are asked. The
// lookup window fills the input fields before each show, reads the result
// fields afterwards and builds the SQL itself. One instance lives with its
// lookup window.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

#include "QVBASE.h"

class TDataSet;
class TMyQuery_vx;
class trzcombobox_vx;
class trzdatetimeedit_vx;
class trzedit_vx;
class trznumericedit_vx;
namespace vcl {
class TRzButton;
class TRzGroupBox;
class TRzLabel;
class TRzPanel;
} // namespace vcl

class TVISARCFI : public TBASE {
    Q_OBJECT
public:
    explicit TVISARCFI(QWidget* owner = nullptr);
    ~TVISARCFI() override;

    // ---- input
    QString nome_tabella;
    TDataSet* query_tabella = nullptr;
    QStringList lista_campi_fisici;
    QString valore_filtro_01_alfa, valore_filtro_02_alfa, valore_filtro_03_alfa;
    double valore_filtro_01_numerico = 0, valore_filtro_02_numerico = 0, valore_filtro_03_numerico = 0;
    QDate valore_filtro_01_data, valore_filtro_02_data, valore_filtro_03_data;

    // ---- result
    QString filtro;
    QString filtro_01, filtro_02, filtro_03;
    QString tipo_01, tipo_02, tipo_03;
    QString campo_01, campo_02, campo_03;
    QString operazione_01, operazione_02, operazione_03;
    QString operatore_02, operatore_03;

    // The three value editors of one row; one is visible.
    struct editori_valore {
        trzedit_vx* alfa = nullptr;
        trznumericedit_vx* numero = nullptr;
        trzdatetimeedit_vx* data = nullptr;
    };

    // ---- components (row n at index n - 1; v_operatore[0] does not exist)
    trzcombobox_vx* v_filtro = nullptr;
    vcl::TRzButton* v_crea_filtro = nullptr;
    vcl::TRzPanel* v_pannello_manuale = nullptr;
    std::array<trzcombobox_vx*, 3> v_operatore{};
    std::array<trzcombobox_vx*, 3> v_lista_campi{};
    std::array<trzcombobox_vx*, 3> v_operazione{};
    std::array<editori_valore, 3> editori_manuali{};
    vcl::TRzGroupBox* v_pannello_automatico = nullptr;
    std::array<vcl::TRzLabel*, 3> v_campo{};
    std::array<editori_valore, 3> editori_automatici{};
    vcl::TRzButton* v_conferma = nullptr;
    vcl::TRzButton* v_esci = nullptr;
    TMyQuery_vx* query = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void carica_filtri();
    void abilita_pannelli();
    // Row `riga` (0..2) of the manual panel: the editor of its column's type.
    void mostra_editor_valore(int riga);
    // Row `riga` of the saved-filter panel: the editor of the alias's type.
    void mostra_editor_campo(int riga, const QString& alias);

    void v_filtroChange();
    void v_confermaClick();
    void v_esciClick();
    void v_crea_filtroClick();

    // The result fields by row, for the lookup window and the handlers.
    std::array<QString*, 3> filtri() { return {&filtro_01, &filtro_02, &filtro_03}; }
    std::array<QString*, 3> tipi() { return {&tipo_01, &tipo_02, &tipo_03}; }
    std::array<QString*, 3> campi() { return {&campo_01, &campo_02, &campo_03}; }
    std::array<QString*, 3> operazioni() { return {&operazione_01, &operazione_02, &operazione_03}; }
    std::array<QString*, 3> operatori() { return {nullptr, &operatore_02, &operatore_03}; }
    std::array<QString*, 3> valori_alfa()
    {
        return {&valore_filtro_01_alfa, &valore_filtro_02_alfa, &valore_filtro_03_alfa};
    }
    std::array<double*, 3> valori_numerici()
    {
        return {&valore_filtro_01_numerico, &valore_filtro_02_numerico, &valore_filtro_03_numerico};
    }
    std::array<QDate*, 3> valori_data()
    {
        return {&valore_filtro_01_data, &valore_filtro_02_data, &valore_filtro_03_data};
    }

    // The comparisons in the order of the operation lists.
    static const QStringList& operazioni_sql();

private:
    void crea_pannello_manuale();
    void crea_pannello_automatico();
    editori_valore crea_editori(QWidget* parent, const QString& suffisso, int x, int y);
    void mostra_editore(const editori_valore& e, const QString& alias);
    void carica_filtro_salvato(const QString& nome);
    bool manuale() const;
};

// Registers TVISARCFI by name for the launcher.
void inizializza_QVVISARCFI();
