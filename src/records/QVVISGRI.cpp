/*
 * Shows the caller's query of codes in a read-only grid and hands one code back. The show and each
 * title click go through the same reopening step, which rewrites the order by and keeps the new
 * text for the next time. Enter and double click both end in scegli, which stores the row's code
 * and closes.
 */
#include "QVVISGRI.h"

#include "DMARC.h"
#include "AlignControls.h"
#include "Exception.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzStatusBar.h"
#include "convenzioni_griglia.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

TVISGRI::TVISGRI(QWidget* owner) : TBASE(owner) {}

void TVISGRI::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VISGRI Visualizazione codici presenti in archivio"));
    resize(520, 420);
    set_KeyPreview(true);
    query = vcl::query(this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr,
                       QStringLiteral("select codice, descrizione\r\nfrom tna"));
    DataSource1 = create_ds(query, QStringLiteral("DataSource1"));
    statusbar = vcl::componente<vcl::TRzStatusBar>(this, QStringLiteral("statusbar"), {0, 396, 520, 24});
    statusbar->set_Align(vcl::alBottom);
    statusbar->set_SimplePanel(true);
    statusbar->set_SimpleText(QStringLiteral("[cambio ordinamento] [ricerca testo]"));
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {0, 0, 520, 396});
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_DataSource(DataSource1);
    v_griglia->set_ReadOnly(true);
    for (const char* campo : {"codice", "descrizione"})
        v_griglia->Columns()->Add(QLatin1String(campo), QLatin1String(campo));
    v_griglia->OnTitleClick = [this](vcl::TColumn* c) { v_grigliaTitleClick(c); };
    v_griglia->OnKeyPress = [this](QObject* s, QChar& k) { v_grigliaKeyPress(s, k); };
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
}

void TVISGRI::FormShow()
{
    TBASE::FormShow();
    apri_ordinata();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TVISGRI::apri_ordinata()
{
    // The field counts from 0, the titles and SQL from 1: a click on the second column stores 1
    // and sorts by 2.
    colora_titoli_posizione(v_griglia, ordinamento + 1);
    // Everything from the first "order by" on is replaced, in any letter case, so "order by codice
    // desc" becomes "order by 1".
    const qsizetype ordine = testo_query.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
    if (ordine < 0)
        throw vcl::Exception(QStringLiteral("la query dei codici presenti non contiene \"order by\""));
    testo_query = testo_query.left(ordine) + QStringLiteral("order by ") + QString::number(ordinamento + 1);
    query->Close();
    query->set_Connection(connessione);
    query->SQL().set_Text(testo_query);
    query->Open();
}

void TVISGRI::v_grigliaTitleClick(vcl::TColumn* column)
{
    if (!column)
        return;
    ordinamento = quint16(column->Index());
    apri_ordinata();
}

void TVISGRI::v_grigliaKeyPress(QObject*, QChar& key)
{
    ricerca_digitata(this, v_griglia, membro_griglia::visgri, key, disabilita_input);
}

void TVISGRI::v_grigliaDblClick(QObject*) { scegli(); }

void TVISGRI::scegli()
{
    // With no open query or no rows, codice_base keeps the value it had, and the window closes all
    // the same.
    const TField* campo = query->Active() && !query->IsEmpty() ? query->FindField(QStringLiteral("codice")) : nullptr;
    if (campo)
        codice_base = campo->AsString();
    Close();
}

void TVISGRI::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Masking drops the keypad flag, so Enter on the numeric keypad counts as plain Enter.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Enter is taken before the base sees it. Esc is tested after the base has run, and acts only
    // if the base left the key unchanged.
    if (vcl::tasto_invio(key) && m == Qt::NoModifier) {
        key = 0;
        scegli();
        return;
    }
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape && m == Qt::NoModifier) {
        key = 0;
        Close();
    }
}

void inizializza_QVVISGRI() { vcl::register_form<TVISGRI>(QStringLiteral("TVISGRI")); }
