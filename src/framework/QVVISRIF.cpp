/*
 * Shows a sortable, searchable list of contacts and hands the chosen one, or the addresses of
 * several, back to the caller. costruisci_elenco is the centre: it writes the SQL from the filter
 * buttons, the search text, the sort column and the e-mail mode, and opens query. The handlers for
 * filters, titles and typed characters change that state and call it again. Enter passes the
 * result on through assegna_riferimenti and closes. With lista_multiselezione set the result is a
 * list of addresses, without it the public fields of one row.
 */
#include "QVVISRIF.h"

#include <iterator>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "QVIMPALF.h"
#include "tasto_invio.h"
#include "TBookmarkList.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "chiama_skype.h"
#include "chiamata_voip.h"
#include "controlli_sospesi.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The name and the contact's branch as one text each.
const char* const nome_nominativo = "concat(trim(nom.descrizione1), ' ', trim(nom.descrizione2))";
// filiale is an alias that costruisci_elenco gives to table inf or ind, so both tables need the
// columns via and citta.
const char* const via_filiale = "concat(trim(filiale.via), ' ', trim(filiale.citta))";
const char* const via_nominativo = "concat(trim(nom.via), ' ', trim(nom.citta))";

// The grid's columns in their order.
constexpr vcl::definizione_colonna colonne[] = {
    {"descrizione"},
    {"nom_codice", "nominativo"},
    {"nom_descrizione", "descrizione"},
    {"ind_codice", "filiale"},
    {"ind_descrizione", "descrizione"},
    {"mansione"},
    {"telefono"},
    {"cellulare"},
    {"utente_skype", "utente skype"},
    {"fax"},
    {"email", "mail"},
    {"email_pec", "pec"},
};
// colonne, ricerche and the select list in costruisci_elenco share one order, because the same
// number picks the grid title, the search expression and the position in "order by". Number 3, for
// instance, is nom_descrizione in the grid and the third selected column. A new column has to go
// into the same place in all of them.
constexpr int numero_colonne = int(std::size(colonne));

// Where the search text is looked for in each part of the list when the
// column of the same place is the sort column (nullptr: that part is not
// filtered).
struct ricerca_colonna {
    // Used in the select that joins nml, nom and filiale, so it may name any of the three.
    const char* contatti;
    // Used in the select that reads nom alone, where nml and filiale are unknown. It should match
    // what that select shows in the column: the name appears there as descrizione, so the first
    // entry searches the name.
    const char* nominativi;
};

constexpr ricerca_colonna ricerche[] = {
    {"nml.descrizione", nome_nominativo},
    {"nml.nom_codice", "nom.codice"},
    {nome_nominativo, nome_nominativo},
    {"nml.ind_codice", nullptr},
    {via_filiale, via_nominativo},
    {"nml.mansione", nullptr},
    {"nml.telefono", "nom.telefono"},
    {"nml.cellulare", "nom.cellulare"},
    {"nml.utente_skype", nullptr},
    {"nml.fax", "nom.fax"},
    {"nml.email", "nom.e_mail_amministrazione"},
    {nullptr, "nom.e_mail_pec"},
};
// Checks the number of entries only; two entries in the wrong order still compile and search the
// wrong column.
static_assert(std::size(ricerche) == std::size(colonne), "one search per column");

const QColor titolo_normale(0, 255, 255);   // aqua
const QColor titolo_ordinamento(0, 255, 0); // lime

QString condizioni(const QStringList& elenco)
{
    // An empty list gives an empty line, since a bare "where" would not parse.
    return elenco.isEmpty() ? QString() : QStringLiteral("where ") + elenco.join(QStringLiteral(" and "));
}

// The search text as a LIKE pattern that finds it anywhere, its own "%" and
// "_" taken literally.
QString modello_ricerca(const QString& testo)
{
    QString t = testo.toLower();
    // The bar is the escape character and must be doubled first; done last, it would also double
    // the bars just put before "%" and "_". The text "50%_a" becomes "%50|%|_a%".
    t.replace(u'|', QStringLiteral("||")).replace(u'%', QStringLiteral("|%")).replace(u'_', QStringLiteral("|_"));
    return u'%' + t + u'%';
}

QString condizione_ricerca(const char* espressione)
{
    // The column is lowered like the pattern, so case does not matter. The bar named here must
    // stay the one modello_ricerca uses. A null column does not match.
    return QStringLiteral("lower(") + QLatin1String(espressione) + QStringLiteral(") like :filtro escape '|'");
}

vcl::TRzToolButton* bottone(vcl::TRzToolbar* barra, const char* nome, const QString& testo)
{
    auto* b = vcl::componente<vcl::TRzToolButton>(barra, QLatin1String(nome));
    b->set_Caption(testo);
    b->set_Hint(testo);
    return b;
}

} // namespace

TVISRIF::TVISRIF(QWidget* owner) : TFORMBASE(owner) {}

void TVISRIF::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("VISRIF"));
    for (vcl::TRzToolButton* b : {tool_invio_messaggio, tool_f4, tool_f5, tool_f6})
        b->setEnabled(true);

    tool_filtro_nom = bottone(toolbar, "tool_filtro_nom", QStringLiteral("filtro per nominativo"));
    tool_filtro_ind = bottone(toolbar, "tool_filtro_ind", QStringLiteral("filtro per filiale"));
    // Each filter is a check button of its own.
    tool_filtro_nom->set_GroupIndex(1);
    tool_filtro_ind->set_GroupIndex(2);
    // Each button is alone in its group, so it must be allowed to come up again without another
    // one taking its place.
    for (vcl::TRzToolButton* b : {tool_filtro_nom, tool_filtro_ind})
        b->set_AllowAllUp(true);
    toolbar->AddSeparator();
    v_chiamata_telefonica = bottone(toolbar, "v_chiamata_telefonica", QStringLiteral("chiamata telefonica"));
    v_chiamata_cellulare = bottone(toolbar, "v_chiamata_cellulare", QStringLiteral("chiamata cellulare"));
    v_chiamata_skype = bottone(toolbar, "v_chiamata_skype", QStringLiteral("chiamata skype"));

    tool_filtro_nom->OnClick = [this](QObject* s) { tool_filtro_nomClick(s); };
    tool_filtro_ind->OnClick = [this](QObject* s) { tool_filtro_indClick(s); };
    v_chiamata_telefonica->OnClick = [this](QObject* s) { v_chiamata_telefonicaClick(s); };
    v_chiamata_cellulare->OnClick = [this](QObject* s) { v_chiamata_cellulareClick(s); };
    v_chiamata_skype->OnClick = [this](QObject* s) { v_chiamata_skypeClick(s); };
    query->AfterScroll = [this](TDataSet* d) { queryAfterScroll(d); };
    crea_griglia();
}

void TVISRIF::crea_griglia()
{
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_ReadOnly(true);
    v_griglia->setToolTip(QStringLiteral("digita caratteri per ricerca nella colonna di ordinamento attiva "
                                         "[INVIO=assegna riferimenti ed esci]"));
    v_griglia->set_DataSource(query_ds);
    v_griglia->Columns()->Add(colonne);
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
    v_griglia->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        v_grigliaKeyDown(s, key, shift);
    };
    v_griglia->OnKeyPress = [this](QObject* s, QChar& key) { v_grigliaKeyPress(s, key); };
    v_griglia->OnTitleClick = [this](vcl::TColumn* c) { v_grigliaTitleClick(c); };
}

void TVISRIF::FormShow()
{
    set_WindowState(vcl::wsMaximized);
    TFORMBASE::FormShow();
    // A filter starts pressed, and can be used at all, only if the caller supplied its code.
    tool_filtro_nom->set_Down(!nom_codice.isEmpty());
    tool_filtro_nom->setEnabled(!nom_codice.isEmpty());
    tool_filtro_ind->set_Down(!ind_codice.isEmpty());
    tool_filtro_ind->setEnabled(!ind_codice.isEmpty());
    // The caller's list is itself the switch for multiple choice. It must be set before showing
    // and stay alive until the addresses have been written to it.
    v_griglia->set_multiselect(lista_multiselezione != nullptr);
    // Counted from 1 like SQL column positions. costruisci_elenco subtracts 1 to index ricerche,
    // so 0 would read before the start of the table.
    ordinamento = 1;
    costruisci_elenco();
}

void TVISRIF::costruisci_elenco()
{
    query->Close();
    const bool per_nominativo = tool_filtro_nom->Down();
    const bool per_filiale = tool_filtro_ind->Down();
    const bool con_ricerca = !filtro.trimmed().isEmpty();
    const ricerca_colonna& ordine = ricerche[ordinamento - 1];
    // Supplier branches are joined from inf by frn_codice; any other kind of name, an empty one
    // included, takes them from ind by cli_codice.
    const bool fornitore = tipo_nominativo == QStringLiteral("fornitore");

    // The inner join drops contacts whose name is not in nom, while the left join keeps those
    // without a branch. A contact without a PEC address shows the one of its name.
    QStringList sql{
        QStringLiteral("select nml.descrizione, nml.nom_codice,"),
        QLatin1String(nome_nominativo) + QStringLiteral(" nom_descrizione,"),
        QStringLiteral("nml.ind_codice,"),
        QLatin1String(via_filiale) + QStringLiteral(" ind_descrizione,"),
        QStringLiteral("nml.mansione, nml.telefono, nml.cellulare, nml.utente_skype, nml.fax, nml.email,"),
        QStringLiteral("case when coalesce(nml.email_pec, '') <> '' then nml.email_pec else nom.e_mail_pec end "
                       "email_pec,"),
        QStringLiteral("nom.telefono nom_telefono, nom.telefono_01 nom_telefono_01, nom.cellulare nom_cellulare,"),
        QStringLiteral("nom.e_mail_amministrazione"),
        QStringLiteral("from nml"),
        QStringLiteral("inner join nom on nom.codice = nml.nom_codice"),
        fornitore ? QStringLiteral("left join inf filiale on filiale.frn_codice = nml.nom_codice and "
                                   "filiale.indirizzo = nml.ind_codice")
                  : QStringLiteral("left join ind filiale on filiale.cli_codice = nml.nom_codice and "
                                   "filiale.indirizzo = nml.ind_codice")};
    QStringList contatti;
    if (per_nominativo)
        contatti << QStringLiteral("nml.nom_codice = :nom_codice");
    if (per_filiale)
        contatti << QStringLiteral("nml.ind_codice = :ind_codice");
    if (con_ricerca && ordine.contatti)
        contatti << condizione_ricerca(ordine.contatti);
    if (selezione_email)
        contatti << QStringLiteral("coalesce(nml.email, '') <> ''");
    sql << condizioni(contatti);

    // In e-mail mode the names that have an administration address are listed as if they were
    // contacts. A union pairs columns by position and takes their names from the first select, so
    // this one must give the same sixteen in the same order, with '' where nom has nothing to
    // offer. That is why nom.codice needs no alias to be read as nom_codice.
    if (selezione_email) {
        sql << QStringLiteral("union all")
            << QStringLiteral("select ") + QLatin1String(nome_nominativo) + QStringLiteral(" descrizione, nom.codice,")
            << QLatin1String(nome_nominativo) + QStringLiteral(" nom_descrizione,") << QStringLiteral("'' ind_codice,")
            << QLatin1String(via_nominativo) + QStringLiteral(" ind_descrizione,")
            << QStringLiteral("'' mansione, nom.telefono, nom.cellulare, '' utente_skype, nom.fax,")
            << QStringLiteral("nom.e_mail_amministrazione email, nom.e_mail_pec email_pec,")
            << QStringLiteral("'' nom_telefono, '' nom_telefono_01, '' nom_cellulare, '' e_mail_amministrazione")
            << QStringLiteral("from nom");
        // These rows stand for the name itself and carry no branch, so the branch filter narrows
        // only the contacts above.
        QStringList nominativi{QStringLiteral("coalesce(nom.e_mail_amministrazione, '') <> ''")};
        if (per_nominativo)
            nominativi << QStringLiteral("nom.codice = :nom_codice");
        if (con_ricerca && ordine.nominativi)
            nominativi << condizione_ricerca(ordine.nominativi);
        sql << condizioni(nominativi);
    }
    // Positions serve the plain select and the union alike. With ordinamento 7 the clause is
    // "order by 7, 2, 4": telephone first, then name code and branch code among equal numbers.
    sql << QStringLiteral("order by %1, 2, 4").arg(ordinamento);
    query->SQL().set_Text(sql.join(u'\n'));

    // Which parameters exist depends on the conditions added above, so each one is looked up and
    // skipped when the statement lacks it.
    if (TParam* p = query->FindParam(QStringLiteral("nom_codice")))
        p->set_AsString(nom_codice);
    if (TParam* p = query->FindParam(QStringLiteral("ind_codice")))
        p->set_AsString(ind_codice);
    if (TParam* p = query->FindParam(QStringLiteral("filtro")))
        p->set_AsString(modello_ricerca(filtro.trimmed()));

    for (int i = 0; i < v_griglia->Columns()->Count(); ++i)
        v_griglia->Columns()->Items(i)->Title()->set_Color(i == ordinamento - 1 ? titolo_ordinamento : titolo_normale);
    query->Open();
}

QString TVISRIF::campo_corrente(const char* nome) const
{
    // Without a current row the result is an empty text, so callers need no check of their own,
    // but they cannot tell a missing row from an empty field.
    if (!query->Active() || query->IsEmpty())
        return QString();
    return query->FieldByName(QLatin1String(nome))->AsString();
}

void TVISRIF::queryAfterScroll(TDataSet*)
{
    // In multiple choice the call buttons stay off whatever the current row holds; otherwise each
    // needs its own number or name in that row.
    const bool multipla = lista_multiselezione != nullptr;
    v_chiamata_telefonica->setEnabled(!multipla && !campo_corrente("telefono").isEmpty());
    v_chiamata_cellulare->setEnabled(!multipla && !campo_corrente("cellulare").isEmpty());
    v_chiamata_skype->setEnabled(!multipla && !campo_corrente("utente_skype").isEmpty());
}

// A branch code identifies a branch only together with the name code, as the joins show. Pressing
// the branch button while the name button is up therefore releases it again at once.
void TVISRIF::filtri_cambiati()
{
    // The branch filter only works together with the name filter.
    if (!tool_filtro_nom->Down())
        tool_filtro_ind->set_Down(false);
    costruisci_elenco();
}

void TVISRIF::tool_filtro_nomClick(QObject*) { filtri_cambiati(); }

void TVISRIF::tool_filtro_indClick(QObject*) { filtri_cambiati(); }

void TVISRIF::v_chiamata_telefonicaClick(QObject*) { chiamata_voip(campo_corrente("telefono")); }

void TVISRIF::v_chiamata_cellulareClick(QObject*) { chiamata_voip(campo_corrente("cellulare")); }

void TVISRIF::v_chiamata_skypeClick(QObject*) { chiama_skype(campo_corrente("utente_skype")); }

void TVISRIF::v_grigliaDblClick(QObject*)
{
    // Opens the contact's program with the values of the current row. Unlike Enter, a double click
    // assigns nothing to the caller and leaves the form open.
    ARC->esegui_programma(
        QStringLiteral("GESNML"),
        QVariantList{campo_corrente("nom_codice"), campo_corrente("ind_codice"), campo_corrente("descrizione")}, true);
}

void TVISRIF::v_grigliaTitleClick(vcl::TColumn* column)
{
    // Index counts from 0, ordinamento from 1. The check below keeps a position outside the table
    // from reaching ricerche.
    const int posizione = column->Index() + 1;
    if (posizione < 1 || posizione > numero_colonne)
        return;
    ordinamento = qint16(posizione);
    costruisci_elenco();
}

void TVISRIF::v_grigliaKeyPress(QObject*, QChar& key)
{
    // Control characters such as Enter and Esc lie below the blank and pass through untouched. So
    // does whatever comes after "z", such as "{" or accented letters, which therefore cannot start
    // a search.
    if (key < u' ' || key > u'z')
        return;
    const QChar digitato = key;
    // The character starts the search; the grid does not look for it itself.
    key = QChar();
    auto ricerca = vcl::create_scoped_form<TIMPALF>(nullptr);
    ricerca->v_form_caption = QStringLiteral("Ricerca riferimenti");
    ricerca->v_width_campo = 20;
    ricerca->tipo_campo = QStringLiteral("alfa");
    ricerca->decimali = 0;
    ricerca->input_visarc = true;
    // This field carries the text both ways: the typed character goes in as the start, the
    // finished text comes out.
    ricerca->valore_passato = QString(digitato);
    ricerca->ShowModal();
    // After Esc the earlier search stays in force. Confirming an empty or blank text removes it,
    // because costruisci_elenco trims the text before testing it.
    if (!ricerca->premuto_escape)
        filtro = ricerca->valore_passato.toString();
    ricerca.reset();
    costruisci_elenco();
}

void TVISRIF::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    // Enter counts only without modifiers, though the one that marks the numeric keypad is
    // ignored.
    if (!vcl::tasto_invio(key) || (shift & ~Qt::KeypadModifier) != Qt::NoModifier)
        return;
    key = 0;
    assegna_riferimenti();
    Close();
}

// Adds at most one address of the current row; lista_multiselezione must be set. In PEC mode the
// PEC address wins, the ordinary one stands in for it, and a row with neither adds nothing.
void TVISRIF::aggiungi_indirizzo(bool solo_se_presente)
{
    const QString pec = campo_corrente("email_pec");
    const QString ordinaria = campo_corrente("email");
    if (selezione_email_pec) {
        if (!pec.isEmpty())
            lista_multiselezione->append(pec);
        else if (!ordinaria.isEmpty())
            lista_multiselezione->append(ordinaria);
    } else if (!solo_se_presente || !ordinaria.isEmpty()) {
        // In ordinary mode the caller decides about empty addresses. Three marked rows with
        // addresses a, none and c give a and c, while a single unmarked row adds its entry even if
        // that is empty.
        lista_multiselezione->append(ordinaria);
    }
}

void TVISRIF::assegna_riferimenti()
{
    if (!lista_multiselezione) {
        // With no current row all four become empty, replacing even the codes the caller passed in
        // for the filters.
        nom_codice = campo_corrente("nom_codice");
        ind_codice = campo_corrente("ind_codice");
        descrizione = campo_corrente("descrizione");
        email = campo_corrente("email");
        return;
    }
    // Emptied before anything else, so entries from before do not survive when no row is chosen.
    lista_multiselezione->clear();
    vcl::TBookmarkList* marcate = v_griglia->SelectedRows();
    // With nothing marked, the current row counts as the choice.
    if (marcate->Count() == 0) {
        if (query->Active() && !query->IsEmpty())
            aggiungi_indirizzo(false);
        return;
    }
    // The marked rows in the grid's order, whatever order they were marked in.
    const TBookmark corrente = query->GetBookmark();
    // Lives until the method returns, so it spans both the walk through the rows and the return to
    // the starting one.
    const controlli_sospesi fermi(query);
    for (query->First(); !query->Eof(); query->Next())
        if (marcate->CurrentRowSelected())
            aggiungi_indirizzo(true);
    // The walk ends past the last row, so the cursor goes back to where the user had left it.
    query->GotoBookmark(corrente);
}

void inizializza_QVVISRIF() { vcl::register_form<TVISRIF>(QStringLiteral("TVISRIF")); }
