#pragma once
// The company of the production-order screen's tests: now 14 June 2024;
// deposits M1 (the company's finished goods), MP (its raw materials), DT
// (type T1's), FD (supplier F1's subcontracting deposit); movement kinds CF,
// SM (the company's) and TC, TS (type T1's); types T1 (series "A", phase
// progress, out-of-sequence phases, first-level explosion, its kinds and
// deposits) and T2 (nothing of its own); articles A1 (of supplier F1) and
// LT (batch-managed); the screen GESORDP opened through the launcher, a
// recording stand-in for the print STAORDP and a lookup window that says
// which definition it was opened on and may choose a key with Ctrl+F1.
#include <QStringList>
#include <QVariant>

#include "SchermataDiProva.h"
#include "TForm.h"
#include "tfinestra_lookup.h"
#include "tschermata_lanciabile.h"

class TGESORDP;

namespace prova_production {

class TSTAORDPPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TSTAORDPPROVA(QWidget* owner = nullptr);
};

class TVISORDPPROVA : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TVISORDPPROVA(QWidget* owner = nullptr);
};

class DbOrdineProduzione : public vx_test::DbSchermata {
protected:
    void SetUp() override;

    // The company's settings sheet (dit05 unless named), as `colonne` = values.
    void impostazioni(const QString& assegnazioni, const QString& foglio = QStringLiteral("dit05"));
    // An order row written directly: header columns named in `colonne`.
    void ordine(int progressivo, const QString& top_codice, const QString& colonne = {},
                const QVariantList& valori = {});
    // The screen through the launcher, shown and active, the focus on the number.
    TGESORDP* apri();
    // The number typed, then Tab into the header.
    void leggi(TGESORDP* f, int progressivo);
    // Insert on the number: a new order, the focus in its header.
    void nuovo(TGESORDP* f);
    // The next lookup window leaves its definition in `nomi` and chooses
    // `scelta` (none when Null), with Ctrl+F1 when `stampa`.
    void atteso_lookup(QStringList& nomi, const QVariant& scelta = {}, bool stampa = false);
    // The next print leaves its parameter in `parametri`.
    void attesa_stampa(QVariantList& parametri);

    static QString campo(TGESORDP* f, const char* nome);
    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier);
    // The text typed over the field, then Tab.
    static void digita(QWidget* campo, const QString& testo);
};

} // namespace prova_production
