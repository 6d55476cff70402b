#pragma once
// "Assegna parametri elaborazione": the parameter sets of a program that the
// user may restore (his own and the public ones of others), with their
// owners. A set is deleted only by its owner, a supervisor or a maintainer.
#include <QString>

#include "QVBASE.h"

class TMyQuery_vx;
class TDataSource;
namespace vcl {
class TRzBitBtn;
class TRzPanel;
} // namespace vcl

class TASSPARSEL : public TBASE {
    Q_OBJECT
public:
    explicit TASSPARSEL(QWidget* owner = nullptr);
    ~TASSPARSEL() override;

    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzPanel* pannello_conferma = nullptr;
    vcl::TRzBitBtn* v_conferma = nullptr;
    vcl::TRzBitBtn* v_cancella = nullptr;
    TMyQuery_vx* query = nullptr;
    TDataSource* query_ds = nullptr;

    // In: the active user; out: the owner of the chosen set.
    QString utn_codice;
    QString prg_codice;
    // Out: the chosen set's name, empty when none was chosen.
    QString codice_parsel;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void v_confermaClick(QObject* sender);
    void v_grigliaDblClick(QObject* sender);
    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_cancellaClick(QObject* sender);

private:
    void scegli();
    void abilita_cancella();
    // The user who opened the dialog may delete the current set.
    bool cancellazione_permessa() const;
    // The active user, kept while utn_codice goes out with the chosen owner.
    QString utente_dialogo;
};

void inizializza_QVASSPARSEL();
