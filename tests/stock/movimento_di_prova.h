#pragma once
// The stock company of the movement screen's tests: the year 2024 from
// 1 January to 31 December, now 14 June 2024 at 10:30, euro (the account
// currency) and dollars with a rate of the day, deposits M1, M2 and M3,
// causal CAR loading into M1 and SCA unloading from no deposit of its own,
// customer C1 in euro and supplier F1 in dollars, jobs J1 (deposit M2,
// sub-job S1 without one), J2 (deposit M2, sub-jobs T1 in M3 and T2) and
// the closed J3; and the screen shown, active, on its number.
#include <QDate>
#include <QList>
#include <QPointer>

#include "FormKit.h"
#include "magazzino_di_prova.h"

class TGESMOV;

namespace prova_stock {

class DbMovimento : public DbMagazzino {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shown and active, the focus on the number.
    TGESMOV* apri(const QVariant& codice = QVariant());
    // The movement screen the launcher opened, freed with the others.
    TGESMOV* lanciata();
    // An extra-data dialog over the screen, shown without its modal loop
    // and active, so that the test drives it.
    template <class T> T* dialogo(TGESMOV* f)
    {
        T* d = vcl::create_form<T>(nullptr);
        dialoghi.append(d);
        EXPECT_TRUE(d->esegui_form);
        d->form_chiamante = f;
        mostra_dialogo(d);
        return d;
    }
    // Insert on the number: a new document, the focus in its header.
    void nuovo(TGESMOV* f);
    // The number typed, then Tab into the header.
    void leggi(TGESMOV* f, int progressivo);
    // Ctrl+Enter from the focused header field: stored, the focus in the rows.
    void memorizza_testata(TGESMOV* f);
    // The digits of a date typed over a date field, then Tab.
    static void data(QWidget* campo, const QString& cifre);

    // A header of causal CAR in M1 on 2 May 2024, year 2024, euro.
    void movimento(int progressivo, const QString& colonne = QString(), const QVariantList& valori = {});
    // A row of article A2 in M1; its job, lot and location movements (origin
    // "movimenti magazzino") dated 1 January, with counterpart C/OLD.
    void riga(int progressivo, int numero, const QString& cms_codice = QString(), bool satelliti = true);
    // The header column of a stored movement.
    QString colonna(int progressivo, const QString& nome);
    // A user setting of utn, and the company's of dit04.
    void utente(const QString& colonna, const QString& valore);
    void ditta04(const QString& colonna, const QString& valore);

private:
    QList<QPointer<TGESMOV>> schermate;
    QList<QPointer<vcl::TForm>> dialoghi;
    static void mostra_dialogo(vcl::TForm* d);
};

} // namespace prova_stock
