/*
 * Lists the rows of a query supplied by the caller in a read-only grid. CreateComponents builds
 * the window and ties the grid to query_ds; each FormShow then takes the archive name from codice,
 * reopens the query and colours the columns. The query text and codice must therefore be set
 * before the show.
 */
#include "QVVISDEL.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TRzButton.h"
#include "TRzPanel.h"
#include "componenti_lookup.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

TVISDEL::TVISDEL(QWidget* owner) : TFORMBASE(owner) {}

TVISDEL::~TVISDEL() = default;

void TVISDEL::CreateComponents()
{
    TFORMBASE::CreateComponents();
    caption_form = QStringLiteral("VISDEL Visualizazione archivio collegato a cancellazione");
    set_Caption(caption_form);
    resize(792, 566);
    set_KeyPreview(true);
    v_pannello_bottoni = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("v_pannello_bottoni"), {0, 0, 792, 41});
    v_pannello_bottoni->set_Align(vcl::alBottom);
    v_conferma = vcl::componente<vcl::TRzButton>(v_pannello_bottoni, QStringLiteral("v_conferma"), {8, 8, 100, 25},
                                                 QStringLiteral("Prosegui"));
    v_conferma->OnClick = [this](QObject*) { Close(); };
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(query_ds);
}

// This show takes the place of the base's.
void TVISDEL::FormShow()
{
    set_WindowState(vcl::wsMaximized);
    archivio = codice.toString();
    // Kept disabled until the rows are loaded and the columns coloured, then enabled at the end.
    v_conferma->setEnabled(false);
    // The name is added to the untouched caption_form, so repeated shows don't pile names up;
    // "art" appears as 'ART'.
    set_Caption(caption_form + QStringLiteral(" '") + archivio.toUpper() + u'\'');
    query->Close();
    // The window gives `query` no text of its own: it lists what the caller
    // put there, else nothing.
    if (!query->SQL().Text().trimmed().isEmpty())
        query->Open();
    // Read after the open, so that the colours go on the columns the grid has for this query.
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    for (int i = 0; i < colonne->Count(); ++i) {
        colonne->Items(i)->Title()->set_Color(sfondo_stile(&TARC::st_Yellow));
        colonne->Items(i)->set_Color(palette().color(QPalette::Base));
    }
    v_conferma->setEnabled(true);
}

void TVISDEL::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The base handles the key first, and esc_chiude_lookup runs whatever the base did with it.
    TFORMBASE::FormKeyDown(key, shift);
    esc_chiude_lookup(this, key, shift);
}

void inizializza_QVVISDEL() { vcl::register_form<TVISDEL>(QStringLiteral("TVISDEL")); }
