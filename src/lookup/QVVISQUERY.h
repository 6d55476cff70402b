#pragma once
// "VISQUERY": the SQL text of a custom lookup definition, shown for
// editing. "Conferma" hands the edited text back in `testo`; "Esci" and Esc
// leave it as it was.
#include <QString>

#include "QVBASE.h"

namespace vcl {
class TRzButton;
class TRzMemo;
class TRzPanel;
} // namespace vcl

class TVISQUERY : public TBASE {
    Q_OBJECT
public:
    explicit TVISQUERY(QWidget* owner = nullptr);
    ~TVISQUERY() override;

    // Added to the caption.
    QString titolo;
    // The SQL text, in and out.
    QString testo;

    vcl::TRzMemo* v_testo_query = nullptr;
    vcl::TRzPanel* v_pannello_bottoni = nullptr;
    vcl::TRzButton* v_conferma = nullptr;
    vcl::TRzButton* v_esci = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    QString caption_form;
};

// Registers TVISQUERY by name for the launcher.
void inizializza_QVVISQUERY();
