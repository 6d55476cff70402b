#pragma once
// The company of the non-conformity tests: now 14 June 2024 at 10:30, two
// amount decimals; category Q "Qualità", type D "Difetto" of it allowing
// the actions A1 and A2 (A3 exists for no type); articles ART1 of supplier
// F1 and ART2 of F2; the screen GESNCA and a recording stand-in for every
// program a non-conformity opens.
#include <QList>
#include <QPointer>
#include <QVariant>

#include "ProgrammaLanciato.h"
#include "SchermataDiProva.h"
#include "TForm.h"
#include "tfinestra_lookup.h"

class TGESNCA;

namespace prova_phases {

using vx_test::programma_lanciato;
using vx_test::TPROGRAMMALANCIATO;

// The lookup window of F4 and of an unknown code: the definition it was
// opened on; it chooses nothing.
class TVISPROVA : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TVISPROVA(QWidget* owner = nullptr);
};

class DbNonConformita : public vx_test::DbSchermata {
protected:
    void SetUp() override;

    // Shown and active, the focus on the number.
    TGESNCA* apri(const QVariant& codice = QVariant());
    // Insert on the number: a new document, the focus in its header.
    void nuovo(TGESNCA* f);
    // The number typed, then Tab into the header.
    void leggi(TGESNCA* f, int progressivo);
    // Ctrl+Enter from the focused header field: stored, the focus in the rows.
    void memorizza_testata(TGESNCA* f);
    // A header of type D, article ART1, supplier F1 on 2 May 2024.
    void documento(int progressivo, const QString& chiusa = QStringLiteral("no"));
    // An action row of A1; origin given when `origine` is not empty.
    void riga(int progressivo, int numero, const QString& origine = QString(), int doc_progressivo = 0,
              int doc_riga = 0);
    // The next `volte` lookup windows opened leave their definitions' names
    // in `nomi`.
    void attesi_lookup(QStringList& nomi, int volte = 1);

    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier);
    static void scrivi(QWidget* campo, const QString& testo);
    // The text typed over the field, then Tab.
    static void digita(QWidget* campo, const QString& testo);
    // The digits of a date typed over a date field, then Tab.
    static void data(QWidget* campo, const QString& cifre);
};

} // namespace prova_phases
