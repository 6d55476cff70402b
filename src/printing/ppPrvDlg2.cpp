#include "ppPrvDlg2.h"

#include "ClassRegistry.h"
#include "FormKit.h"

TppPrintPreview2::TppPrintPreview2(QWidget* owner) : vcl::TForm(owner) {}

void TppPrintPreview2::CreateComponents()
{
    set_Caption(QStringLiteral("Print Preview"));
    resize(800, 600);
}

void registra_anteprima_propria()
{
    vcl::RegisterPreviewer([](QWidget* owner) -> QWidget* { return vcl::create_form<TppPrintPreview2>(owner); });
}

void ritira_anteprima_propria() { vcl::RegisterPreviewer(nullptr); }

void inizializza_ppPrvDlg2() { registra_anteprima_propria(); }

void finalizza_ppPrvDlg2() { ritira_anteprima_propria(); }
