#pragma once
// What the production order's header and row extra-data windows share: a
// data screen over one of the calling screen's data sources. The fields are
// made unbound and bound at the show to the caller's source; "Conferma"
// takes Ctrl+Enter; Esc drops the caller's pending changes of that data set
// before the data screen's own Esc.
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "DataBoundComponent.h"
#include "QVFORMBASE.h"

namespace vcl {
class TRzButton;
}

class tdati_extra_ordine : public TFORMBASE {
    Q_OBJECT
public:
    explicit tdati_extra_ordine(QWidget* owner = nullptr);

    // The calling production-order screen.
    TFORMBASE* form_chiamante = nullptr;

    vcl::TRzButton* v_conferma = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

protected:
    // The caller's data set and source the window edits.
    virtual TDataSet* dati_chiamante() const = 0;
    virtual TDataSource* sorgente_chiamante() const = 0;
    // The checks of "Conferma", blocking; then the window closes.
    virtual void controlli_conferma() = 0;

    // A field of the caller's data set, bound at the show.
    template <class C> C* campo(const char* nome, const char* campo_dati, const QRect& posto)
    {
        C* c = vcl::componente_dati<C>(this, QLatin1String(nome), nullptr, QLatin1String(campo_dati), posto);
        collega_.push_back([c](TDataSource* s) { c->set_DataSource(s); });
        return c;
    }
    // A field of the caller's data set that may be changed now.
    bool in_modifica() const;
    QVariant valore(const char* nome) const;
    void imposta_valore(const char* nome, const QVariant& valore);

private:
    void v_confermaClick(QObject* sender);
    std::vector<std::function<void(TDataSource*)>> collega_;
};
