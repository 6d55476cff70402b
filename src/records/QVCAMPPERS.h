#pragma once
// "Campi personalizzati": the fields a firm added to the table behind a
// record screen, edited on the current record without a screen of their own.
// The definitions (programs cpt, tables cpr, fields cpd) give one labelled
// control per field, built at run time three to a line; a field linked to an
// archive shows its description and checks its code; confirming writes the
// changed values with one UPDATE by the record's id.
#include <QString>
#include <QVariant>
#include <vector>

#include "QVFORMBASE.h"
#include "disposizione_campi_personalizzati.h"

class TGESARC;
class TMyQuery_vx;
class trzdbdatetimeedit_vx;
class trzdbedit_vx;
class trzdbmemo_vx;
class trzdbnumericedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzEdit;
class TRzLabel;
class TRzPanel;
} // namespace vcl

// A linked field: its input edit and the query that looks its code up.
struct TDescrittore {
    vcl::TRzEdit* componente = nullptr;
    TMyQuery_vx* query_controllo = nullptr;
};

class TCAMPPERS : public TFORMBASE {
    Q_OBJECT
public:
    explicit TCAMPPERS(QWidget* owner = nullptr);

    // ---- Set by the record screen before the modal show ----
    TGESARC* form_chiamante = nullptr;
    // The definitions of the program and part, open; owned by the caller.
    TMyQuery_vx* query_campi_personalizzati = nullptr;
    // The id of the record being edited.
    QVariant codice_tabella;

    std::vector<vcl::TRzLabel*> campo_titolo;
    std::vector<trzdbedit_vx*> campo_alfa;
    std::vector<trzdbdatetimeedit_vx*> campo_data;
    std::vector<trzdbnumericedit_vx*> campo_numero;
    std::vector<trzdbmemo_vx*> campo_memo;
    std::vector<TDescrittore> campo_descrizione;
    TMyQuery_vx* query_update = nullptr;

    vcl::TRzPanel* pannello_conferma = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormClose(vcl::CloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;

    void v_confermaClick(QObject* sender);

    // The lookup query and the description edit of a linked field at `y`.
    void crea_descrizione(int y, const QString& tabella_collegata, const QString& campo_codice,
                          const QString& campo_descrizione_collegata, const QString& tipo, vcl::TRzEdit* campo);

private:
    struct definizione;
    std::vector<definizione> leggi_definizioni(QString& tabella) const;
    bool nomi_validi(const std::vector<definizione>& definizioni, const QString& tabella) const;
    void prepara_query(const std::vector<definizione>& definizioni, const QString& tabella);
    void crea_campi(const std::vector<definizione>& definizioni);
    QWidget* crea_controllo(const definizione& d, tipo_campo_personalizzato tipo, const QRect& posto);
    void aspetto(QWidget* w) const;
    void controlla_collegati();
    QWidget* primo_controllo = nullptr;
};

// Registers TCAMPPERS by name for the launcher.
void inizializza_QVCAMPPERS();
