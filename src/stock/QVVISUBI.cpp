/*
 * Shows the stock of one article by location and returns the location picked. The opening function
 * sets the article before showing the window, since the query is made without a parameter value
 * and is opened in FormShow. Enter and double click both end in the same choice, and an empty
 * result stands for no choice.
 */
#include "QVVISUBI.h"

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzButton.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

TVISUBI::TVISUBI(QWidget* owner) : TBASE(owner) {}

void TVISUBI::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VISUBI  Visualizazione situazione ubicazioni"));
    resize(640, 360);
    // Availability is computed by the query: stock 10, committed 4 and ordered 6 give 12. The
    // inner join leaves out stock rows whose location has no `tub` record.
    query = vcl::query(this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr,
                       QStringLiteral("select ubi.tub_codice, tub.descrizione, ubi.esistenza, ubi.impegnato, "
                                      "ubi.ordinato, ubi.esistenza - ubi.impegnato + ubi.ordinato disponibilita "
                                      "from ubi inner join tub on tub.codice = ubi.tub_codice where ubi.art_codice "
                                      "= :art_codice order by ubi.tub_codice"));
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {10, 10, 620, 300});
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(create_ds(query, QStringLiteral("query_ds")));
    const vcl::definizione_colonna colonne[] = {
        {"tub_codice", "ubicazione", 110}, {"descrizione", "descrizione", 200}, {"esistenza", "esistenza", 75},
        {"impegnato", "impegnato", 75},    {"ordinato", "ordinato", 75},        {"disponibilita", "disponibilità", 75},
    };
    v_griglia->Columns()->Add(colonne);
    v_griglia->OnDblClick = [this](QObject*) { scegli(); };
    v_annulla = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_annulla"), {535, 320, 95, 28},
                                                QStringLiteral("Annulla"));
    v_annulla->set_ModalResult(vcl::mrCancel);
}

void TVISUBI::FormShow()
{
    TBASE::FormShow();
    tub_codice.clear();
    // Reopened at each showing, so the figures are read afresh for the current article.
    query->Close();
    query->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    query->Open();
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    // Starts at 2 because the first two columns, code and description, are text; the quantity
    // columns follow them, and a column inserted among the first ones would shift this index.
    for (int i = 2; i < colonne->Count(); ++i)
        colonne->Items(i)->set_DisplayFormat(ARC->formati.maschera_quantita);
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TVISUBI::scegli()
{
    // On an empty grid the window closes with mrOk too, and `tub_codice` keeps the empty value
    // given by FormShow.
    if (query->Active() && !query->IsEmpty())
        tub_codice = query->FieldByName(QStringLiteral("tub_codice"))->AsString();
    set_ModalResult(vcl::mrOk);
    close();
}

void TVISUBI::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Other modifiers are masked off, so Enter on the numeric keypad, which Qt reports with
    // KeypadModifier, still counts as plain Enter.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (vcl::tasto_invio(key) && m == Qt::NoModifier) {
        key = 0;
        scegli();
        return;
    }
    // The base class comes before the Escape test and receives `key` by reference: if it zeroes
    // the key, the branch below does not run.
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape && m == Qt::NoModifier) {
        key = 0;
        tub_codice.clear();
        set_ModalResult(vcl::mrCancel);
        close();
    }
}

QString scegli_ubicazione(QWidget* owner, const QString& art_codice)
{
    const auto finestra = vcl::create_scoped_form<TVISUBI>(owner);
    finestra->art_codice = art_codice;
    finestra->ShowModal();
    return finestra->tub_codice;
}
