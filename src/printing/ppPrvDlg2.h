#pragma once
// "Print Preview": the suite's own preview form, which the report engine
// shows in place of its standard one. It hosts the engine's default
// preview and adds the zoom buttons, the user's initial zoom, the keys and,
// for maintenance, "Personalizza", which opens the template editor.
#include "TppCustomPreviewer.h"

class QStatusBar;
class QToolButton;

namespace vcl {
class TppDesigner;
class TppPreview;
} // namespace vcl

class TppPrintPreview2 : public vcl::TppCustomPreviewer {
    Q_OBJECT
public:
    explicit TppPrintPreview2(QWidget* owner = nullptr);
    ~TppPrintPreview2() override;

    void CreateComponents() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(vcl::CloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void Init(vcl::TppReport& report) override;
    void LanguageChanged() override;
    vcl::TppViewer* Viewer() override;
    QStatusBar* StatusBar() override { return FStatusBar; }
    QWidget* PreviewControl(vcl::TppPreviewControl control) override;

    void ingrandisciClick();
    void rimpicciolisciClick();
    void personalizzaClick();

    vcl::TppDesigner* ppDesigner1 = nullptr;
    QStatusBar* FStatusBar = nullptr;
    vcl::TppPreview* FPreview = nullptr;
    QToolButton* ingrandisci = nullptr;
    QToolButton* rimpicciolisci = nullptr;
    QToolButton* personalizza = nullptr;

private:
    void aggiungi_pulsanti();
    void zoom_iniziale();
    void mostra_stato_pulsanti();
    // The zoom edit's number before its "%".
    int zoom_indicato() const;
    void imposta_zoom(int zoom);
    bool mostrata_ = false;
};

// Makes TppPrintPreview2 the report engine's previewer; the engine keeps the
// last registration, so every unit that depends on it makes the same one.
void registra_anteprima_propria();
// Withdraws it (at the end of the program).
void ritira_anteprima_propria();

void inizializza_ppPrvDlg2();
void finalizza_ppPrvDlg2();
