// What the browse window keeps from one opening to the next and what leaves
// it: the user's own definition row, the grid layout, the saved filter, the
// column chooser, the sort menu and the exports.
#include "QVVIS20.h"

#include <QTableView>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "GridExport.h"
#include "QVSCEARC.h"
#include "TDBTableView.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TSaveDialog.h"
#include "azioni_lookup.h"
#include "esegui_file.h"
#include "filtro_griglia.h"
#include "impostazioni_vis20.h"
#include "layout_griglia.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// Field of the definition row that holds the grid layout. salva_impostazioni writes it and
// carica_layout reads it back, so both go through this one name.
const QString vis20imp_layout = QStringLiteral("layout_dx");

// Active is tested first, so IsEmpty is asked only of an open query.
bool vis20imp_con_righe(const TMyQuery_vx* q) { return q->Active() && !q->IsEmpty(); }

// Guards the methods that read fields of `vis`: without an open definition row they return early
// or fall back to a default.
bool vis20imp_definizione_in_uso(const TMyQuery_vx* vis) { return vis->Active() && !vis->IsEmpty(); }

// The grid column showing `campo`; -1 when none does.
int vis20imp_colonna(const vcl::TDBTableView* vista, const QString& campo)
{
    // The comparison ignores case and the first match wins, so a field shown twice resolves to its
    // leftmost column index.
    for (int c = 0; c < vista->column_count(); ++c)
        if (vista->column_field(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace

// Wires the buttons and menus to the methods below. The handlers capture only `this` and values,
// because they run long after this method has returned.
void TVIS20::collega_eventi_impostazioni()
{
    v_salva_layout->OnClick = [this](QObject*) { salva_definizione([this] { salva_impostazioni(); }); };
    // The order matters. salva_definizione ends by reopening `vis` on the user's own row, and the
    // filter's file name is built from the id of `vis`. Saving the filter first could name the
    // file after the default owner's row, where a later carica_filtro_file would not look.
    v_salva_filtro->OnClick = [this](QObject*) {
        salva_definizione([this] { salva_impostazioni(); });
        salva_filtro_file();
    };
    v_carica_filtro->OnClick = [this](QObject*) { carica_filtro_file(); };
    v_campi->OnClick = [this](QObject*) { gestione_colonne(); };
    // The entries are rebuilt each time the menu pops up, so sorting done in the grid meanwhile
    // needs no notification here.
    menu_ordinamento->OnPopup = [this](QObject*) { aggiorna_menu_ordinamento(); };
    v_ordinamento->OnClick = [this](QObject*) {
        // Popup takes screen coordinates, so the button's bottom left corner is mapped to global
        // ones and the menu drops just below it.
        const QPoint sotto = v_ordinamento->mapToGlobal(QPoint(0, v_ordinamento->height()));
        menu_ordinamento->Popup(sotto.x(), sotto.y());
    };
    v_annulla_ordinamento->OnClick = [this](QObject*) { annulla_ordinamento(); };
    const std::pair<vcl::TMenuItem*, const char*> esportazioni[] = {{menu_esporta_xls, "xls"},
                                                                    {menu_esporta_xlsx, "xlsx"},
                                                                    {menu_esporta_html, "html"},
                                                                    {menu_esporta_xml, "xml"},
                                                                    {menu_esporta_txt, "txt"}};
    for (const auto& [voce, estensione] : esportazioni) {
        // Each handler keeps its own copy of the extension, since the loop variable and the array
        // are gone by the time a menu item is clicked.
        const QString e = QLatin1String(estensione);
        voce->OnClick = [this, e](QObject*) { esporta_griglia(e); };
    }
}

// ---- the user's own definition -------------------------------------------------------

void TVIS20::salva_definizione(const std::function<void()>& procedura)
{
    if (!vis20imp_definizione_in_uso(vis))
        return;
    const QString codice = nomelookup.toUpper();
    riga_vis_utente(vis_utente, codice);
    copia_definizione_vis(vis, vis_utente);
    // Set after the copy, which would otherwise leave the old text in place. The text is rebuilt
    // from the current columns, so changes made in the column chooser are kept with the
    // definition. Only the field list, the from and join parts and the search expression go into
    // it.
    vis_utente->FieldByName(QStringLiteral("testo_sql"))
        ->set_AsString(testo_sql_vis20(campi_sql, from_sql, join_sql,
                                       espressione_ricerca_vis20(campi_fisici, campi_logici, ex_colonna_ricerca)));
    if (procedura)
        procedura();
    // Written after `procedura`, so whatever that did, the user's row is posted with "no".
    vis_utente->FieldByName(QStringLiteral("record_standard"))->set_AsString(QStringLiteral("no"));
    vis_utente->Post();
    // Reopening with the active user and this code moves `vis` to the row just posted, so later
    // reads of its id and layout come from the user's own row.
    vis->apri({{"utn_codice", ARC->sessione.utente_attivo}, {"codice", codice}});
    assegna_fuoco_controllo(cx_griglia_tabella->table());
}

// Expects vis_utente to be in edit already, so it is run as the `procedura` of salva_definizione
// and does not post by itself.
void TVIS20::salva_impostazioni()
{
    vis_utente->FieldByName(QStringLiteral("maiuscolo_minuscolo"))
        ->set_AsString(v_maiuscolo_minuscolo->Checked() ? QStringLiteral("si") : QStringLiteral("no"));
    vis_utente->FieldByName(QStringLiteral("tipo_filtro"))
        ->set_AsString(v_filtro_apertura->Checked() ? QStringLiteral("completo") : QStringLiteral("no filtro"));
    // The layout text is stored as UTF-8 bytes, and carica_layout decodes it the same way; the two
    // must change together.
    vis_utente->FieldByName(vis20imp_layout)->set_Value(scrivi_layout_griglia(layout_di(*cx_griglia_tabella)).toUtf8());
}

// ---- the saved filter ----------------------------------------------------------------

QString TVIS20::nome_file_filtro() const
{
    // The id keeps the filters of different definitions apart. It is 0 without a definition row,
    // but saving and loading both return before that case is reached.
    const qint64 id = vis20imp_definizione_in_uso(vis) ? vis->FieldByName(QStringLiteral("id"))->AsLargeInt() : 0;
    return nome_file_filtro_griglia(ARC->archivio.cartella_filtri, ARC->sessione.ditta_attiva, id);
}

void TVIS20::salva_filtro_file()
{
    if (!vis20imp_definizione_in_uso(vis))
        return;
    filtro_griglia filtro;
    filtro.connettivo = cx_griglia_tabella->filter_operator() == vcl::TDBTableView::filter_join::any
        ? QStringLiteral("or")
        : QStringLiteral("and");
    // Conditions are stored by field name rather than by column index, so a saved filter still
    // finds its columns after they have been moved.
    for (const auto& c : cx_griglia_tabella->filter_conditions())
        filtro.condizioni.push_back({cx_griglia_tabella->column_field(c.column), QStringLiteral("like"), c.pattern});
    salva_filtro_griglia(filtro, nome_file_filtro());
}

void TVIS20::carica_filtro_file()
{
    if (!vis20imp_definizione_in_uso(vis))
        return;
    filtro_griglia filtro;
    // A failed load returns before clear_filter, so the filter now in the grid stays as it is.
    if (!carica_filtro_griglia(nome_file_filtro(), filtro))
        return;
    // The clearing, the connective and the conditions form one update, so the begin and end calls
    // must stay paired around them.
    cx_griglia_tabella->begin_filter_update();
    cx_griglia_tabella->clear_filter();
    // Any connective other than "or" is taken as "and".
    cx_griglia_tabella->set_filter_operator(filtro.connettivo == QStringLiteral("or")
                                                ? vcl::TDBTableView::filter_join::any
                                                : vcl::TDBTableView::filter_join::all);
    // The grid filters by patterns only; a column no longer shown is passed over.
    for (const condizione_griglia& c : filtro.condizioni)
        if (const int colonna = vis20imp_colonna(cx_griglia_tabella, c.campo);
            colonna >= 0 && c.operatore == QStringLiteral("like"))
            cx_griglia_tabella->set_filter_condition(colonna, c.valore);
    cx_griglia_tabella->end_filter_update();
}

// ---- the layout at opening ------------------------------------------------------------

void TVIS20::carica_layout()
{
    // Without a definition row the field is not looked up at all; a missing, null or empty layout
    // leads to the default widths below.
    const TField* campo = vis20imp_definizione_in_uso(vis) ? vis->FindField(vis20imp_layout) : nullptr;
    bool applicato = false;
    if (campo && !campo->IsNull() && !campo->AsBytes().isEmpty()) {
        try {
            applica_layout(*cx_griglia_tabella, leggi_layout_griglia(QString::fromUtf8(campo->AsBytes())));
            // Reached only when both the parsing and the applying have succeeded; an exception
            // from either leaves the flag false and the widths below are used.
            applicato = true;
        } catch (const vcl::Exception&) {
            // A layout that cannot be restored is passed over: the columns
            // stay as the query built them, at the definition's widths.
        }
    }
    // Widths are matched by position, and columns beyond the list get 150. With the widths 80 and
    // 120 and three columns, the third starts from 150; the zoom percentage is then applied to
    // each.
    if (!applicato)
        for (int i = 0; i < cx_griglia_tabella->column_count(); ++i)
            cx_griglia_tabella->set_column_width(
                i,
                larghezza_zoom(larghezze_colonne.value(i, QStringLiteral("150")).toInt(),
                               ARC->aspetto.percentuale_zoom));
    // The dataset and the grid are both moved to the first row so that they agree on the current
    // record.
    if (query->Active() && !query->IsEmpty()) {
        query->First();
        cx_griglia_tabella->set_current_row(0);
    }
}

// ---- the column chooser ---------------------------------------------------------------

namespace {

// The columns the chooser may add: every field of the tables of the query
// except dates with a time, time stamps and logical ones, written
// table + "." + lower-cased field, less those already shown.
QStringList vis20imp_colonne_disponibili(TMyConnection* connessione, const QStringList& tabelle,
                                         const QStringList& campi_fisici)
{
    QStringList disponibili;
    for (const QString& tabella : tabelle) {
        // A name from the definition reaches the SQL only as a plain name.
        if (!tabella_vis20_consentita(tabella))
            continue;
        // A table name cannot be bound as a parameter, hence the concatenation after the check.
        // The query is opened only for its field list, so one row is enough and an empty table
        // works too.
        auto prova = db::query(connessione, QStringLiteral("select * from ") + tabella + QStringLiteral(" limit 1"));
        prova->Open();
        for (int i = 0; i < prova->FieldCount(); ++i) {
            const TField* f = prova->Fields(i);
            if (f->DataType() == ftDateTime || f->DataType() == ftTime || f->DataType() == ftBoolean)
                continue;
            // Field CODICE of table articoli gives "articoli.codice". The match with campi_fisici
            // is case-sensitive, so an entry is left out only when that exact text is already
            // there.
            const QString voce = tabella + u'.' + f->FieldName().toLower();
            if (!campi_fisici.contains(voce))
                disponibili << voce;
        }
    }
    return disponibili;
}

// The return fields must stay among the columns; the first missing one is told.
bool vis20imp_campi_ritorno_presenti(const TVIS20& f)
{
    // Works on campi_fisici as the chooser left it, so it must run after the dialog closes and
    // before the lists are restored.
    const auto mancante = campo_ritorno_mancante(f.vis->FieldByName(QStringLiteral("codice_ritorno"))->AsString(),
                                                 f.campi_fisici);
    if (mancante)
        mostra_messaggio(0,
                         QStringLiteral("dalla lista dei campi è stato eliminato il campo di ritorno: ") + *mancante +
                             QStringLiteral("\r") + QStringLiteral("la modifica non varrà applicata"));
    return !mancante;
}

// The search column must stay under its heading, as the lookup window's sort
// column does, and every heading must be one the SQL can carry as an alias
// in double quotes.
bool vis20imp_colonne_valide(const TVIS20& f)
{
    // The search column is looked up by its heading, so renaming that heading fails this check
    // just as removing the column does.
    if (!f.campi_logici.contains(f.ex_colonna_ricerca)) {
        mostra_messaggio(0,
                         QStringLiteral("dalla lista dei campi è stato eliminato il campo di ricerca: ") +
                             f.ex_colonna_ricerca + QStringLiteral("\r") +
                             QStringLiteral("la modifica non varrà applicata"));
        return false;
    }
    // Stops at the first bad heading, so one message is shown at a time; a heading made only of
    // spaces counts as empty.
    for (const QString& intestazione : f.campi_logici)
        if (intestazione.trimmed().isEmpty() || !intestazione_consentita(intestazione)) {
            mostra_messaggio(2,
                             QStringLiteral("intestazione non valida: ") + intestazione +
                                 QStringLiteral("\rl'intestazione non può essere vuota né contenere \" o \\"));
            return false;
        }
    return true;
}

} // namespace

// Lets the user edit the columns, then either rebuilds the field list of the SQL or puts the old
// lists back. The query is run again in both cases.
void TVIS20::gestione_colonne()
{
    if (!vis20imp_con_righe(query)) {
        mostra_messaggio(200,
                         QStringLiteral("la variazione va eseguita con la query attiva (griglia con dati presenti)"));
        return;
    }
    const QStringList disponibili = vis20imp_colonne_disponibili(databasename, lista_tabelle, campi_fisici);
    // The chooser receives pointers to the live lists and edits them in place, so these copies are
    // the only way back if the change is refused.
    const QStringList fisici = campi_fisici, logici = campi_logici, larghezze = larghezze_colonne;
    bool applica = false;
    {
        // The inner block destroys the form before the query is run again, so its pointers to the
        // three lists are no longer held while the columns are rebuilt.
        auto scelta = vcl::create_scoped_form<TSCEARC>(this);
        scelta->lista_campi = disponibili;
        scelta->lista_griglia = &campi_fisici;
        scelta->lista_griglia_descrizioni = &campi_logici;
        scelta->lista_larghezza_colonne = &larghezze_colonne;
        scelta->campo_ordinamento_secondario =
            vis->FieldByName(QStringLiteral("campo_ordinamento_secondario"))->AsString();
        scelta->v_etichetta_ordinamento->setVisible(false);
        scelta->v_campo_ordinamento_secondario->setVisible(false);
        scelta->ShowModal();
        const bool chiavi = vis20imp_campi_ritorno_presenti(*this);
        // All three conditions are needed: the user confirmed, the return fields are still there,
        // and the search column and headings are usable.
        applica = scelta->conferma && chiavi && vis20imp_colonne_valide(*this);
    }
    if (applica)
        campi_sql = campi_sql_vis20(campi_fisici, campi_logici);
    else {
        // The three lists are parallel, one entry per column, so they are restored together.
        // campi_sql has not been touched and matches them again.
        campi_fisici = fisici;
        campi_logici = logici;
        larghezze_colonne = larghezze;
    }
    esegui_query(false);
    assegna_fuoco_controllo(cx_griglia_tabella->table());
}

// ---- sorting --------------------------------------------------------------------------

void TVIS20::aggiorna_menu_ordinamento()
{
    // The loop variable is a reference, so setting it to null clears the slot in colonna_ordinata.
    // An entry leaves the menu before it is deleted, so the menu keeps no pointer to a dead item.
    for (vcl::TMenuItem*& voce : colonna_ordinata) {
        if (voce) {
            menu_ordinamento->Items()->Remove(voce);
            delete voce;
        }
        voce = nullptr;
    }
    const auto chiavi = cx_griglia_tabella->sort_keys();
    const QAbstractItemModel* modello = cx_griglia_tabella->table()->model();
    // Stops at the shorter of the two: with eight sorted columns the first six are listed, with
    // two the other four slots stay null.
    for (size_t i = 0; i < chiavi.size() && i < colonna_ordinata.size(); ++i) {
        auto* voce = new vcl::TMenuItem(menu_ordinamento);
        voce->set_Caption(modello->headerData(chiavi[i].column, Qt::Horizontal, Qt::DisplayRole).toString());
        voce->set_Name(QStringLiteral("c_") + cx_griglia_tabella->column_field(chiavi[i].column));
        menu_ordinamento->Items()->Add(voce);
        colonna_ordinata[i] = voce;
    }
}

// Clears only the sorting in the grid; the menu entries catch up the next time the menu pops up.
void TVIS20::annulla_ordinamento() { cx_griglia_tabella->clear_sorting(); }

// ---- exports --------------------------------------------------------------------------

void TVIS20::esporta_griglia(const QString& estensione)
{
    QString nome;
    // The window title serves as the suggested file name, after being normalised into `nome`.
    ARC->normalizza_codice_articolo(windowTitle(), true, QString(), nome);
    vcl::TSaveDialog* dialogo = ARC->SaveDialog;
    // The dialog belongs to the data module and is not created here, so its extension, name,
    // filter and folder are set anew for each export. For "xls" the filter becomes "file
    // XLS(*.xls)|*.xls".
    dialogo->DefaultExt = estensione;
    dialogo->FileName = nome;
    dialogo->Filter = QStringLiteral("file ") + estensione.toUpper() + QStringLiteral("(*.") + estensione +
        QStringLiteral(")|*.") + estensione;
    dialogo->InitialDir = paths::native(ARC->cartella_esportazione);
    // Cancelling the dialog ends here, before anything is written.
    if (!dialogo->Execute())
        return;
    const QString file = dialogo->FileName;
    vcl::ExportTable tabella = vcl::export_table(*cx_griglia_tabella);
    tabella.title = windowTitle();
    vcl::export_file(tabella, estensione, paths::native(file));
    // Comes last because the file must be complete before it is handed over; an exception from the
    // export skips this step.
    esegui_file(file);
}
