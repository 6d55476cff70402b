#pragma once
// "SELCMS": the job selection: code, three date ranges, open or closed jobs,
// job type, manager and, when the code selects one job, its sub-jobs and
// their state.
#include "selezione_famiglia.h"

class TSELCMS : public tselezione {
    Q_OBJECT
public:
    explicit TSELCMS(QWidget* owner = nullptr);

    trzcombobox_vx* v_cms_chiusa = nullptr;
    trzcombobox_vx* v_cmt_situazione = nullptr;
    vcl::TRzGroupBox* v_sottocommesse = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void controllo_campi() override;
    void set_codice_archivio() override;
    QVariant filtro_lista(const tgruppo_selezione& g) const override;
    QVariant chiave_lista(const tgruppo_selezione& g) const override;

    // The sub-jobs are usable only while the code selects one job.
    void regola_sottocommesse();

protected:
    std::vector<membro_gruppo> membri() const override;
    void mostra_prima_dei_modi() override;

private:
    QString commessa() const;
    bool edit_sottocommessa(const QWidget* w) const;
};

void inizializza_QVSELCMS();
