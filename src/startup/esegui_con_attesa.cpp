#include "esegui_con_attesa.h"

#include <QLabel>
#include <optional>

#include "Exception.h"
#include "FormKit.h"
#include "TWaitForm.h"

void esegui_con_attesa(const QString& messaggio, const QFont* font, TThreadMethod metodo)
{
    // Without owner: the wait form disables every other window while it shows.
    auto form = vcl::create_scoped_form<TWaitForm>(nullptr);
    form->customMethod = std::move(metodo);
    if (font) {
        form->title_lbl->setFont(*font);
    } else {
        QFont size20 = form->title_lbl->font();
        size20.setPointSize(20);
        form->title_lbl->setFont(size20);
    }
    form->set_title(messaggio);
    form->RunModal();
    // A failure counts even when its text is empty.
    std::optional<QString> failure;
    if (form->e)
        failure = form->e->Message();
    form.reset();
    if (failure)
        throw vcl::Exception(*failure);
}
