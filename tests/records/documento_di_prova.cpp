/*
 * Builds the document screen used by the tests, a query program that records its launches, and the
 * fixture that registers both and fills their tables. `TGESPCT` adds its fields and statements on
 * top of `TGESDOC` and notes each hook that runs, while `apri_documento` opens it with callbacks
 * from the test. Launch parameters end up in a static list that `SetUp` empties for each test.
 */
#include "documento_di_prova.h"

#include <QApplication>
#include <QTest>

#include "ClassRegistry.h"
#include "DataBoundComponent.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "trzdbgrid_vx.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "raizeedit_vx.h"

namespace prova_gesdoc {

QVariantList TESEQUERY::lanci;

TGESPCT::TGESPCT(QWidget* owner) : TGESDOC(owner) {}

// The base runs first because the pages, data sources and rows grid used here are its members.
// `documento_origine` gets a grid column but no edit field.
void TGESPCT::CreateComponents()
{
    TGESDOC::CreateComponents();
    v_descrizione = vcl::componente_dati<trzdbedit_vx>(tab_pagina1, QStringLiteral("v_descrizione"), tabella_ds,
                                                       QStringLiteral("descrizione"), {8, 8, 240, 24});
    v_art_codice = vcl::componente_dati<trzdbedit_vx>(tab_pagina_righe, QStringLiteral("v_art_codice"),
                                                      tabella_righe_ds, QStringLiteral("art_codice"), {8, 8, 120, 24});
    v_descrizione_riga = vcl::componente_dati<trzdbedit_vx>(tab_pagina_righe, QStringLiteral("v_descrizione_riga"),
                                                            tabella_righe_ds, QStringLiteral("descrizione"),
                                                            {136, 8, 240, 24});
    for (const char* campo : {"art_codice", "descrizione", "documento_origine"}) {
        vcl::TColumn* c = v_griglia_righe->Columns()->Add();
        c->set_FieldName(QLatin1String(campo));
        c->Title()->set_Caption(QLatin1String(campo));
    }
}

// Both statements take the same `:progressivo`, which ties the rows to their header; `riga` gives
// their order.
void TGESPCT::imposta_archivio()
{
    TGESDOC::imposta_archivio();
    tabella->SQL().set_Text(QStringLiteral("select * from pct where progressivo = :progressivo"));
    tabella_righe->SQL().set_Text(
        QStringLiteral("select *\r\nfrom pcr\r\nwhere progressivo = :progressivo\r\norder by riga"));
}

void TGESPCT::FormCreate()
{
    TGESDOC::FormCreate();
    // Comes after the base creation so that what a test sets here is not overwritten by it; an
    // empty callback is skipped.
    if (dopo_creazione)
        dopo_creazione(this);
}

// The hooks just add their name and do not call the base, so `chiamate` shows both which ones ran
// and in what order.
void TGESPCT::documento_nuovo() { chiamate << QStringLiteral("documento_nuovo"); }
void TGESPCT::documento_esistente() { chiamate << QStringLiteral("documento_esistente"); }
void TGESPCT::riga_nuova() { chiamate << QStringLiteral("riga_nuova"); }
void TGESPCT::riga_gia_presente() { chiamate << QStringLiteral("riga_gia_presente"); }
void TGESPCT::dati_extra_testata() { chiamate << QStringLiteral("dati_extra_testata"); }
void TGESPCT::dati_extra_righe() { chiamate << QStringLiteral("dati_extra_righe"); }

TESEQUERY::TESEQUERY(QWidget* owner) : vcl::TForm(owner) {}

// The parameter is read when the form is destroyed, by which time the launcher has set it; a test
// finds it in `lanci` after that, not while the form is alive.
TESEQUERY::~TESEQUERY() { lanci << codice; }

void TESEQUERY::FormCreate() { esegui_form = false; }

// The base comes first because it provides `m`. The `pgp` row must be inserted here, since
// `parametro` only updates it and would otherwise change nothing.
void DbDocumento::SetUp()
{
    DbSchermataArchivio::SetUp();
    TESEQUERY::lanci.clear();
    registra_classe<TGESPCT>(QStringLiteral("TGESPCT"));
    registra_classe<TESEQUERY>(QStringLiteral("TESEQUERY"));
    programma(QStringLiteral("GESPCT"));
    m->arc->ExecSQL(QStringLiteral("insert into pgp (prg_codice) values ('GESPCT')"));
}

void DbDocumento::documento(int progressivo, const QString& descrizione)
{
    esegui_ditta(QStringLiteral("insert into pct (progressivo, descrizione) values (:p, :d)"),
                 {progressivo, descrizione});
}

void DbDocumento::riga(int progressivo, int numero, const QString& descrizione, const QString& documento_origine)
{
    esegui_ditta(QStringLiteral("insert into pcr (progressivo, riga, descrizione, documento_origine) values (:p, :r, "
                                ":d, :o)"),
                 {progressivo, numero, descrizione, documento_origine});
}

// A column name cannot be a bound parameter, so it is joined into the text; the value is bound.
void DbDocumento::parametro(const QString& colonna, const QVariant& valore)
{
    // The column names come from the tests themselves.
    m->arc->ExecSQL(QStringLiteral("update pgp set ") + colonna + QStringLiteral(" = :v where prg_codice = 'GESPCT'"),
                    {valore});
}

TGESPCT* DbDocumento::apri_documento(const std::function<void(TGESPCT*)>& prima,
                                     const std::function<void(TGESPCT*)>& dopo, const QVariant& codice)
{
    return apri<TGESPCT>(
        [&](TGESPCT* f) {
            // Stored before `prima` is called, so `prima` can still replace it; `FormCreate` reads
            // it later.
            f->dopo_creazione = dopo;
            if (prima)
                prima(f);
        },
        codice);
}

void DbDocumento::tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m)
{
    QTest::keyClick(w, k, m);
    // Lets events queued by the key run before the test looks at the screen.
    QApplication::processEvents();
}

// Tab is what leaves the number field, so typing alone would not be enough to confirm the number.
void DbDocumento::apri_numero(TGESPCT* f, int numero)
{
    scrivi(f->v_progressivo, QString::number(numero));
    tasto(f->v_progressivo, Qt::Key_Tab);
}

} // namespace prova_gesdoc
