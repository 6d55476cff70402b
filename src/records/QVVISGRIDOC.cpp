/*
 * Shows the data behind another grid in a maximised, read-only window. On show it copies the
 * source grid's column layout and then attaches the caller's data source, so both have to be set
 * beforehand.
 */
#include "QVVISGRIDOC.h"

#include "AlignControls.h"
#include "FormKit.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "trzdbgrid_vx.h"

TVISGRIDOC::TVISGRIDOC(QWidget* owner) : TBASE(owner) {}

void TVISGRIDOC::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VISGRIDOC Visualizazione dati griglia"));
    resize(800, 600);
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_ReadOnly(true);
}

void TVISGRIDOC::FormShow()
{
    TBASE::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    copia_colonne();
    v_griglia->set_DataSource(query_ds);
}

void TVISGRIDOC::copia_colonne()
{
    // Clearing first keeps a second show from doubling the columns; without a source grid the list
    // stays without defined columns.
    v_griglia->Columns()->Clear();
    if (!griglia)
        return;
    for (int i = 0; i < griglia->Columns()->Count(); ++i) {
        const vcl::TColumn* da = griglia->Columns()->Items(i);
        vcl::TColumn* a = v_griglia->Columns()->Add(da->FieldName());
        a->set_Alignment(da->Alignment());
        // Colour and font are copied only where the source column has its own; otherwise the new
        // column keeps its default.
        if (da->own_color())
            a->set_Color(*da->own_color());
        if (da->own_font())
            a->set_Font(*da->own_font());
        a->set_ReadOnly(da->ReadOnly());
        a->Title()->set_Caption(da->Title()->Caption());
        a->Title()->set_Color(da->Title()->Color());
        a->Title()->set_Font(da->Title()->Font());
        a->Title()->set_Alignment(da->Title()->Alignment());
        // Hidden columns are copied as hidden rather than skipped, so positions match the source
        // grid.
        a->set_Visible(da->Visible());
        a->set_Width(da->Width());
    }
}

void TVISGRIDOC::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TBASE::FormKeyDown(key, shift);
    // Runs after the base, so Esc closes only if the base left the key unchanged.
    if (key == Qt::Key_Escape &&
        (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::NoModifier) {
        key = 0;
        Close();
    }
}

void TVISGRIDOC::v_annullaClick(QObject*) { Close(); }

void inizializza_QVVISGRIDOC() { vcl::register_form<TVISGRIDOC>(QStringLiteral("TVISGRIDOC")); }
