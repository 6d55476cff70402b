#pragma once
// Archive screens for the tests of the archive base: a text-key screen of
// two pages, its article-named twin, a screen numbered by a counter and one
// with a key of two fields; and the fixture that opens them on the test
// databases.
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "FormKit.h"
#include "QVGESARC.h"
#include "SchermataDiProva.h"
#include "raizeedit_vx.h"
#include "tfinestra_lookup.h"

namespace vcl {
class TRzDBCheckBox;
class TRzTabSheet;
} // namespace vcl

namespace prova_gesarc {

// Table tst: a text code, a description on the first page, a note and a
// flag on the second.
class TGESTST : public TGESARC {
    Q_OBJECT
public:
    explicit TGESTST(QWidget* owner = nullptr);

    trzdbedit_vx* v_codice = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;
    vcl::TRzTabSheet* tab_pagina2 = nullptr;
    trzdbedit_vx* v_note = nullptr;
    vcl::TRzDBCheckBox* v_attivo = nullptr;

    // The test's field checks and delete-chain hook; each runs when set.
    std::function<void()> controlli;
    std::function<void()> prima_delle_righe;
    int volte_controllo_campi = 0;
    // Set before the creation runs.
    QString sql_tabella = QStringLiteral("select * from tst where codice = :codice");
    // Runs at the end of the screen's settings, for the screens the launcher
    // makes by name.
    static std::function<void(TGESTST*)> impostazioni_di_prova;

    void CreateComponents() override;
    void imposta_archivio() override;
    void assegna_codice() override;
    void controllo_campi() override;
    void cancella_tutte_righe() override;
};

// The same screen under the article screen's class name.
class TGESART : public TGESTST {
    Q_OBJECT
public:
    using TGESTST::TGESTST;
};

// Table tsp_prova (tsp is the suite's transport kinds): a key drawn from
// the counter TSP_PROVA_PROGRESSIVO.
class TGESTSP : public TGESARC {
    Q_OBJECT
public:
    explicit TGESTSP(QWidget* owner = nullptr);

    trzdbnumericedit_vx* v_progressivo = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    void assegna_codice() override;
};

// Table tsd: a key of two text fields, taken from the query's parameters.
class TGESTSD : public TGESARC {
    Q_OBJECT
public:
    explicit TGESTSD(QWidget* owner = nullptr);

    trzdbedit_vx* v_codice_01 = nullptr;
    trzdbedit_vx* v_codice_02 = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    void assegna_codice() override;
};

// A lookup window that clears the checks' "done" flag, as a real one does
// when it shows, and chooses nothing.
class TVISGESARC : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TVISGESARC(QWidget* owner = nullptr);
};

// The database-screen fixture with a supervisor, the company's archive
// tables tst, tsp_prova and tsd, and the test screens registered by name.
class DbSchermataArchivio : public vx_test::DbSchermata {
protected:
    void SetUp() override;

    void programma(const QString& codice);

    // The visible screen of class T the launcher opened, kept among the
    // screens opened; nullptr when none.
    template <class T> T* lanciata()
    {
        T* s = DbSchermata::lanciata<T>();
        if (s)
            aperte.append(s);
        return s;
    }

    // Made, shown and active, with the focus in the key panel. A screen
    // closed by the test frees itself; the fixture frees the rest at the
    // test's end.
    template <class T> T* apri(const std::function<void(T*)>& prima_della_creazione = {}, const QVariant& codice = {})
    {
        auto* f = new T(nullptr);
        f->codice = codice;
        if (prima_della_creazione)
            prima_della_creazione(f);
        f->run_creation();
        aperte.append(f);
        mostra(f);
        return f;
    }
    QList<QPointer<vcl::TForm>> aperte;
    // Real focus moves: a click-free focus change and the events it posts.
    static void fuoco(QWidget* campo);
    static void scrivi(QWidget* campo, const QString& testo);
};

} // namespace prova_gesarc
