/*
 * Loads a copy of a query into a pivot grid, exports the pivot and keeps grid layouts on disk. The
 * opener fills query_staquery and codice before the show; FormShow copies the query, then
 * crea_campi makes a pivot field for each column. The popup menu drives the rest: four entries end
 * in esporta_pivot, two save or load a layout. The proposed file names come from codice, through
 * nome_esportazione and nome_impostazione.
 */
#include "QVPIVOTQUERY.h"

#include <functional>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "GridLocalizer.h"
#include "PivotExport.h"
#include "TDBPivotGrid.h"
#include "TDataSource.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TOpenDialog.h"
#include "TPivotField.h"
#include "TPopupMenu.h"
#include "TSaveDialog.h"
#include "copia_query.h"
#include "voce_menu.h"
#include "esegui_file.h"
#include "layout_pivot.h"
#include "paths.h"
#include "query_vx.h"

namespace {

// Decides which columns crea_campi gives a number format; columns of other types keep the grid's
// own.
bool pivotquery_numerico(TFieldType tipo)
{
    return tipo == ftFloat || tipo == ftInteger || tipo == ftSmallint || tipo == ftLargeint;
}

// Ends at the "|" that parts a filter's description from its pattern; the callers append the
// pattern.
const QString pivotquery_filtro_ini = QStringLiteral("file INI (*.ini)|");

} // namespace

TPIVOTQUERY::TPIVOTQUERY(QWidget* owner) : TBASE(owner) {}

void TPIVOTQUERY::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("PIVOTQUERY Gestione griglia pivot per analisi OLAP"));
    resize(900, 600);
    set_KeyPreview(true);
    // The opener gives the source its text; this one is never run as such.
    query_staquery = vcl::query(this, QStringLiteral("query_staquery"), ARC->arcdit, QStringLiteral("select 1"));
    query = vcl::query(this, QStringLiteral("query"), ARC->arcdit);
    query_ds = create_ds(query, QStringLiteral("query_ds"));

    v_griglia = vcl::componente<vcl::TDBPivotGrid>(this, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_DataSource(query_ds);
    // This field is bound to no column, as it counts records. At position 0 of the data area it
    // gives the grid a figure before the user has dragged any field there.
    v_griglia_conta = v_griglia->create_field(QStringLiteral("v_griglia_conta"));
    v_griglia_conta->set_Caption(QStringLiteral("numero record"));
    v_griglia_conta->set_SummaryType(vcl::pivot_summary::count);
    v_griglia->move_field(v_griglia_conta, vcl::pivot_area::data, 0);

    popup_griglia = new vcl::TPopupMenu(this);
    popup_griglia->setObjectName(QStringLiteral("popup_griglia"));
    Esportainformatoexcel1 = voce_menu(popup_griglia, "Esportainformatoexcel1",
                                       QStringLiteral("esporta in formato excel"),
                                       [this] { esporta_pivot(QStringLiteral("xls")); });
    // This entry exports HTML, despite its name.
    Salvadimensionicolonne1 = voce_menu(popup_griglia, "Salvadimensionicolonne1",
                                        QStringLiteral("esporta in formato html"),
                                        [this] { esporta_pivot(QStringLiteral("html")); });
    Esportainformatoxml1 = voce_menu(popup_griglia, "Esportainformatoxml1", QStringLiteral("esporta in formato xml"),
                                     [this] { esporta_pivot(QStringLiteral("xml")); });
    Esportainformatotxt1 = voce_menu(popup_griglia, "Esportainformatotxt1", QStringLiteral("esporta in formato txt"),
                                     [this] { esporta_pivot(QStringLiteral("txt")); });
    salva_impostazione = voce_menu(popup_griglia, "salva_impostazione", QStringLiteral("salva impostazione"),
                                   [this] { salva_impostazioneClick(nullptr); });
    carica_impostazione = voce_menu(popup_griglia, "carica_impostazione", QStringLiteral("carica impostazione"),
                                    [this] { carica_impostazioneClick(nullptr); });
    popup_griglia->attach_to(v_griglia);
}

void TPIVOTQUERY::FormShow()
{
    TBASE::FormShow();
    vcl::set_localizer_file(ARC->cartelle.cartella_programma + QStringLiteral("grid6_ita.ini"));
    set_Caption(Caption() + QStringLiteral("   ") + codice.toString());
    set_WindowState(vcl::wsMaximized);
    // crea_campi reads the fields of `query`, so the copy has to come first.
    copia_query(*query_staquery, *query);
    crea_campi();
}

void TPIVOTQUERY::crea_campi()
{
    // The update bracket holds back the grid's refresh until the last field is added; the two
    // calls must stay paired.
    v_griglia->begin_update();
    for (int i = 0; i < query->FieldCount(); ++i) {
        TField* campo = query->Fields(i);
        // Spaces are taken out of the component's name only: a column "data doc" gives
        // v_griglia_datadoc, while set_FieldName keeps the real name for the binding.
        vcl::TPivotField* f = v_griglia->create_field(QStringLiteral("v_griglia_") +
                                                      QString(campo->FieldName()).remove(u' '));
        f->set_FieldName(campo->FieldName());
        f->set_Visible(true);
        if (pivotquery_numerico(campo->DataType()))
            f->set_DisplayFormat(QStringLiteral("#,###0.00"));
    }
    v_griglia->end_update();
}

void TPIVOTQUERY::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape && !(shift & Qt::ShiftModifier))
        Close();
}

void TPIVOTQUERY::v_annullaClick(QObject*) { Close(); }

// The result comes back through the last argument, `nome`.
QString TPIVOTQUERY::nome_esportazione() const
{
    QString nome;
    ARC->normalizza_codice_articolo(codice.toString(), true, QString(), nome);
    return nome;
}

// Code "A/1.2" gives "A_1_2_". The closing "_" parts the code from what the user adds, so the
// pattern "A_1_2_*.ini" does not list the layouts of a code "A/1.25".
QString TPIVOTQUERY::nome_impostazione() const
{
    QString nome = codice.toString() + u'_';
    for (QChar c : {u'/', u'.', u'\\'})
        nome.replace(c, u'_');
    return nome;
}

void TPIVOTQUERY::esporta_pivot(const QString& estensione)
{
    // The dialog is shared through ARC, so extension, name, filter and folder are set at each use
    // instead of being inherited from the last caller. For "xls" the filter reads "file
    // XLS(*.xls)|*.xls".
    vcl::TSaveDialog* dialogo = ARC->SaveDialog;
    dialogo->DefaultExt = estensione;
    dialogo->FileName = nome_esportazione();
    dialogo->Filter = QStringLiteral("file ") + estensione.toUpper() + QStringLiteral("(*.") + estensione +
        QStringLiteral(")|*.") + estensione;
    dialogo->InitialDir = paths::native(ARC->cartella_esportazione);
    if (!dialogo->Execute())
        return;
    // The export takes the path in native form, esegui_file the name as the dialog gave it; the
    // file must be written before it is opened.
    vcl::export_pivot_file(*v_griglia, estensione, paths::native(dialogo->FileName));
    esegui_file(dialogo->FileName);
}

// The filter names the layouts of this code, as the proposed name does.
void TPIVOTQUERY::salva_impostazioneClick(QObject*)
{
    vcl::TSaveDialog* dialogo = ARC->SaveDialog;
    dialogo->DefaultExt = QStringLiteral("ini");
    dialogo->FileName = nome_impostazione();
    dialogo->Filter = pivotquery_filtro_ini + nome_impostazione() + QStringLiteral("*.ini");
    dialogo->InitialDir = paths::native(ARC->cartelle.cartella_documenti_ditta);
    if (dialogo->Execute())
        salva_layout_pivot(*v_griglia, paths::native(dialogo->FileName));
}

void TPIVOTQUERY::carica_impostazioneClick(QObject*)
{
    // Loading uses a dialog of its own on the stack, gone when the handler returns; a cancelled
    // choice leaves the grid's layout as it was.
    vcl::TOpenDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("OpenDialog"));
    dialogo.Filter = pivotquery_filtro_ini + nome_impostazione() + QStringLiteral("*.ini");
    dialogo.FileName = nome_impostazione();
    dialogo.InitialDir = paths::native(ARC->cartelle.cartella_documenti_ditta);
    if (dialogo.Execute())
        carica_layout_pivot(*v_griglia, paths::native(dialogo.FileName));
}

void inizializza_QVPIVOTQUERY() { vcl::register_form<TPIVOTQUERY>(QStringLiteral("TPIVOTQUERY")); }
