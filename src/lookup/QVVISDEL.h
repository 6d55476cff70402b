#pragma once
// "VISDEL": the records of an archive linked to a deletion, listed read
// only under a caption naming the archive; "Prosegui" or Esc go on. Opened
// by its program code with the archive name as the launcher's parameter.
#include <QString>

#include "QVFORMBASE.h"

namespace vcl {
class TRzButton;
class TRzPanel;
} // namespace vcl

class TVISDEL : public TFORMBASE {
    Q_OBJECT
public:
    explicit TVISDEL(QWidget* owner = nullptr);
    ~TVISDEL() override;

    QString archivio;

    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzPanel* v_pannello_bottoni = nullptr;
    vcl::TRzButton* v_conferma = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    QString caption_form;
};

// Registers TVISDEL by name.
void inizializza_QVVISDEL();
