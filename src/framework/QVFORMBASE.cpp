/*
 * Gives program screens their common frame: toolbar, menus, status bar, work tables, queries and
 * shortcut keys. Creation sets defaults, lets the descendant adjust them through a hook, then
 * reads the program's row from the system database and derives the caption, column widths and
 * enabled buttons from it, and finally checks access. Showing applies colours and widths and
 * enters the screen in the list of open programs; destruction takes it out again. Keys pass
 * through one handler, which turns them into lookups, linked archives or closing. Session, company
 * and appearance settings come from the shared ARC object, which must exist before creation
 * starts.
 */
#include "QVFORMBASE.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

#include "DMARC.h"
#include "MessageBox.h"
#include "QVMENUCOLL.h"
#include "QVSUCCESSIVOINH.h"
#include "costanti_schermata.h"
#include "programmi_aperti.h"
#include "FormKit.h"
#include "RunTimeErrors.h"
#include "SysUtils.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TMyTable.h"
#include "TPopupMenu.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TStatusPanel.h"
#include "TWinControl.h"
#include "TypInfo.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// Screen types whose bases handle Esc themselves.
bool gestisce_esc(const QString& tipo)
{
    static const QStringList tipi{tipi_programma::gesarc,   tipi_programma::gesarcgrd, tipi_programma::gesarcass,
                                  tipi_programma::gesdoc,   tipi_programma::gestree,   tipi_programma::gesdociv,
                                  tipi_programma::gesdocde, tipi_programma::gesgri,    tipi_programma::gesgrd,
                                  tipi_programma::gesmd};
    return tipi.contains(tipo);
}

// The key left of 1 on the Italian layout (virtual key 220) types "\".
constexpr int tasto_elenco_programmi = Qt::Key_Backslash;

// Drops flags such as the keypad modifier, so that the exact comparisons in the key handlers also
// hold for keys pressed on the numeric keypad.
Qt::KeyboardModifiers modificatori(Qt::KeyboardModifiers shift)
{
    return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

vcl::TMenuItem* voce(vcl::TMenuItem* padre, const char* nome, const QString& testo)
{
    auto* item = new vcl::TMenuItem(padre);
    item->setObjectName(QLatin1String(nome));
    item->set_Caption(testo);
    padre->Add(item);
    return item;
}

// A colour of the class library: blue, green, red from the high byte down.
QColor colore_da_intero(int valore) { return QColor(valore & 0xff, (valore >> 8) & 0xff, (valore >> 16) & 0xff); }

// An empty or non-numeric setting counts as 0. A number outside 0..65535 raises a range error,
// because the cast to quint16 would otherwise wrap it silently: 65536 would become 0.
quint16 cifre_da_impostazione(const QString& colonna)
{
    const int valore = vcl::StrToIntDef(impostazione_ditta(colonna), 0);
    if (valore < 0 || valore > 65535)
        throw vcl::ERangeError();
    return quint16(valore);
}

// Widths of a grid's columns from its list: a missing or non-numeric entry
// leaves the column as it is.
void applica_larghezze(trzdbgrid_vx* griglia, const QStringList& larghezze)
{
    if (larghezze.isEmpty())
        return;
    vcl::TDBGridColumns* colonne = griglia->Columns();
    // Entries pair with columns by position. From "120;;80" the first column gets 120, the second
    // keeps its width and the third gets 80; entries beyond the last column are ignored.
    for (int i = 0; i < colonne->Count(); ++i) {
        int larghezza = 0;
        if (i < larghezze.size() && vcl::TryStrToInt(larghezze.at(i), larghezza))
            colonne->Items(i)->set_Width(larghezza);
    }
}

} // namespace

// Takes the first word after the last lower-case "from ". Line breaks become spaces first, so
// "select * from art\nwhere codice = :codice" gives "art" and not "art" joined to the next line. A
// text without "from " yields its own first word, and an empty text yields an empty name.
QString tabella_principale_sql(const QString& sql)
{
    QString testo = sql;
    testo.replace(u'\n', u' ').replace(u'\r', u' ');
    const qsizetype da = testo.lastIndexOf(QStringLiteral("from "));
    const QString resto = (da < 0 ? testo : testo.mid(da + 5)).trimmed();
    const qsizetype spazio = resto.indexOf(u' ');
    return (spazio < 0 ? resto : resto.left(spazio)).trimmed();
}

// Splits at semicolons and keeps empty entries between them, since the positions stand for grid
// columns. Only the last piece is trimmed, and it is dropped when blank: "120;;80" gives three
// entries, "120;" gives just one.
QStringList lista_da_testo(const QString& testo)
{
    QStringList lista;
    QString resto = testo;
    for (qsizetype i = resto.indexOf(u';'); i >= 0; i = resto.indexOf(u';')) {
        lista << resto.left(i);
        resto.remove(0, i + 1);
    }
    if (!resto.trimmed().isEmpty())
        lista << resto.trimmed();
    return lista;
}

// One flag for the whole process, not one per screen: FormCreate clears it, so opening a screen
// also resets it for the screens already open.
bool controllo_campi_in_corso = false;

TFORMBASE::TFORMBASE(QWidget* owner) : TBASE(owner) {}

TFORMBASE::~TFORMBASE() = default;

// ---------------------------------------------------------------------------
// Designed components

void TFORMBASE::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("FORMBASE"));
    resize(994, 654);
    crea_menu();
    crea_barra();
    crea_dati();
    collega_comandi();
}

void TFORMBASE::crea_barra()
{
    toolbar = vcl::componente<vcl::TRzToolbar>(this, QStringLiteral("toolbar"));
    toolbar->set_Align(vcl::alTop);
    // The last argument is the state at creation. The F4, F5, F6 and message buttons start
    // disabled; leggi_metadati enables the message button when the program's row has a value for
    // it.
    const auto bottone = [this](const char* nome, int immagine, const QString& suggerimento, bool attivo) {
        auto* b = vcl::componente<vcl::TRzToolButton>(toolbar, QLatin1String(nome));
        b->set_ImageIndex(immagine);
        b->set_Hint(suggerimento);
        b->resize(31, 30);
        b->setEnabled(attivo);
        return b;
    };
    tool_ctrl_f4 = bottone("tool_ctrl_f4", 58, QStringLiteral("esegui help personalizzato [Ctrl+F4]"), true);
    tool_ctrl_f2 = bottone("tool_ctrl_f2", 12, QStringLiteral("aggiungi programma alla lista dei preferiti"), true);
    tool_invio_messaggio = bottone("tool_invio_messaggio", 34, QStringLiteral("invio messaggio codificato"), false);
    tool_f4 = bottone("tool_f4", 2, QStringLiteral("ricerca nell'archivio collegato in modalità lookup [F4]"), false);
    tool_f5 = bottone("tool_f5", 26, QStringLiteral("gestisci archivio collegato [F5]"), false);
    tool_f6 = bottone("tool_f6", 39,
                      QStringLiteral("visualizza dati e programmi derivati dell'archivio collegato [F6]"), false);
    tool_f4->OnClick = [this](QObject* s) { tool_f4click(s); };
    tool_f5->OnClick = [this](QObject* s) { tool_f5click(s); };
    tool_f6->OnClick = [this](QObject* s) { tool_f6click(s); };
    tool_invio_messaggio->OnClick = [this](QObject* s) { tool_invio_messaggioclick(s); };

    statusbar = vcl::componente<vcl::TRzStatusBar>(this, QStringLiteral("statusbar"));
    statusbar->set_Align(vcl::alBottom);
    // This width is the one at 100% zoom; FormShow enlarges the first panel for a higher zoom.
    statusbar->AddPanel()->set_Width(80);
    statusbar->AddPanel()->set_Width(50);
}

void TFORMBASE::crea_menu()
{
    menu = new vcl::TMainMenu(this);
    menu->setObjectName(QStringLiteral("menu"));
    vcl::TMenuItem* radice = menu->Items();
    // Created without a caption, since the user and the program type are known only in FormCreate.
    // It is disabled because it serves as a label in the menu bar, not as a command.
    mnu_utente = voce(radice, "mnu_utente", QString());
    mnu_utente->set_Enabled(false);
    mnu_utente->set_Hint(QStringLiteral("utente attivo e tipologia programma"));
    mnu_help = voce(radice, "mnu_help", QStringLiteral("&Aiuto"));
    Assistenza1 = voce(mnu_help, "Assistenza1", QStringLiteral("Assistenza HelpDesk (Alt+H[h])"));
    Utilizzotastifunzione1 = voce(mnu_help, "Utilizzotastifunzione1", QStringLiteral("Utilizzo tasti funzione"));
    // A caption of "-" is the class library's sign for a separator line.
    voce(mnu_help, "N1", QStringLiteral("-"));
    mnu_about = voce(mnu_help, "mnu_about", QStringLiteral("about"));
    mnu_zoom = voce(radice, "mnu_zoom", QStringLiteral("&Zoom"));
    zoom_avanti = voce(mnu_zoom, "zoom_avanti", QStringLiteral("Zoom avanti"));
    zoom_indietro = voce(mnu_zoom, "zoom_indietro", QStringLiteral("Zoom indietro"));
    mnu_preferiti = voce(radice, "mnu_preferiti", QStringLiteral("&Preferiti"));
    mnu_finestre_aperte = voce(radice, "mnu_finestre_aperte", QStringLiteral("&Finestre aperte"));
    mnu_prg_codice_diretto = voce(radice, "mnu_prg_codice_diretto", QString());
    mnu_lista_vmc = voce(radice, "mnu_lista_vmc", QString());

    // Not tied to a grid here; a grid gets this menu when it is passed to imposta_griglia.
    Popup_griglia = new vcl::TPopupMenu(this);
    Popup_griglia->setObjectName(QStringLiteral("Popup_griglia"));
    vcl::TMenuItem* p = Popup_griglia->Items();
    voce(p, "EsportazionedatiinformatoExcel1", QStringLiteral("Esportazione dati in formato Excel / Open Office"));
    voce(p, "EsportazionedatiinformatoCSV1", QStringLiteral("Esportazione dati in formato CSV (con punto e virgola)"));
    voce(p, "N2", QStringLiteral("-"));
    voce(p, "Salvadimensionicolonne1", QStringLiteral("Salva dimensioni colonne"));
    voce(p, "N3", QStringLiteral("-"));
    voce(p, "Copiacolonnaselezionatanellaclipboard1", QStringLiteral("Copia colonna selezionata nella clipboard"));
    voce(p, "N4", QStringLiteral("-"));
    voce(p, "SintassiSQL1", QStringLiteral("Sintassi SQL"));
}

void TFORMBASE::crea_dati()
{
    // Makes a work table together with its data source. The table is returned and the source goes
    // out through the reference parameter, so both members are set by one call; the source is
    // named after the table, as in "sor1_ds".
    const auto tabella_lavoro = [this](const char* nome, const char* tabella_sql, TDataSource*& sorgente) {
        auto* t = new TMyTable(this);
        t->setObjectName(QLatin1String(nome));
        // The connection is left null when ARC does not exist yet, so the components can be built
        // without the data module.
        t->set_Connection(ARC ? ARC->arcsor : nullptr);
        t->set_TableName(QLatin1String(tabella_sql));
        t->BeforePost = [this](TDataSet* d) { sorbeforepost(d); };
        sorgente = new TDataSource(this);
        sorgente->setObjectName(QLatin1String(nome) + QStringLiteral("_ds"));
        sorgente->set_DataSet(t);
        return t;
    };
    sor = tabella_lavoro("sor", "vx_sor", sor_ds);
    sor1 = tabella_lavoro("sor1", "vx_sor1", sor1_ds);
    sor2 = tabella_lavoro("sor2", "vx_sor2", sor2_ds);

    // The five queries start without SQL on the company connection. Their text has to be in place
    // before leggi_nomi_tabelle runs in FormCreate, because the table names are taken from it.
    const auto standard = [this](const char* nome, TDataSource*& sorgente) {
        auto* q = vcl::query(this, QLatin1String(nome), ARC ? ARC->arcdit : nullptr);
        q->Options().DefaultValues = true;
        q->Options().TrimVarChar = true;
        sorgente = new TDataSource(this);
        sorgente->setObjectName(QLatin1String(nome) + QStringLiteral("_ds"));
        sorgente->set_DataSet(q);
        return q;
    };
    tabella = standard("tabella", tabella_ds);
    tabella_iva = standard("tabella_iva", tabella_iva_ds);
    tabella_righe = standard("tabella_righe", tabella_righe_ds);
    tabella_dettaglio = standard("tabella_dettaglio", tabella_dettaglio_ds);
    query = standard("query", query_ds);
}

// Returns an empty string when the query is missing, closed or without rows, and also for an
// unknown column, because FindField gives null where FieldByName would raise. Callers can thus
// compare directly, but cannot tell an absent value from an empty one.
QString TFORMBASE::metadato(const char* colonna) const
{
    if (!arc_prg || !arc_prg->Active() || arc_prg->IsEmpty())
        return QString();
    const TField* f = arc_prg->FindField(QLatin1String(colonna));
    return f ? f->AsString() : QString();
}

// Linked to the three work tables, so every row posted through them carries the active user's code
// whatever the calling screen has put in that field.
void TFORMBASE::sorbeforepost(TDataSet* dataset)
{
    dataset->FieldByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
}

// ---------------------------------------------------------------------------
// Creation

void TFORMBASE::crea_arc_prg()
{
    // Only the text is composed here; leggi_metadati binds the two parameters and opens the query.
    // Each added piece of the select list ends with a comma except the last one before "from", so
    // a new column must go in ahead of that one.
    arc_prg = vcl::query(this, QStringLiteral("arc_prg"), ARC->arc);
    QStringList righe{QStringLiteral("select prg.codice, prg.eseguibile, prg.modulo, prg.eseguibile_menu,"),
                      QStringLiteral("prw.codice_accesso,"), QStringLiteral("prg.programma_esterno,")};
    for (const char* parte : {"righe", "iva", "dettaglio"}) {
        const QString p = QStringLiteral("pgp.query_") + QLatin1String(parte);
        righe << p + QStringLiteral("_campo_01, ") + p + QStringLiteral("_campo_02, ") + p +
                QStringLiteral("_campi, ") + p + QStringLiteral("_join,");
    }
    righe << QStringLiteral("pgp.prg_codice_diretto, pgp.parametri_prg_codice_diretto,")
          << QStringLiteral("prg_diretto.descrizione prg_descrizione_diretto,")
          << QStringLiteral("pgp.invio_messaggi, pgp.utn_codice, pgp.testo_messaggio,")
          << QStringLiteral("prg.record_standard,") << QStringLiteral("pgp.programma_successivo,")
          << QStringLiteral("pgp.gruppo_accesso_standard, pgp.gruppo_accesso_personalizzato,")
          << QStringLiteral("pgp.invio_mail, pgp.invio_sms,")
          << QStringLiteral("pgp.programma_automatico_collegato, pgp.parametri_programma_automatico,");
    // The number is padded to two digits, giving the columns from font_stampa_vecchio_01 to
    // font_stampa_vecchio_05 and the same five for "nuovo".
    for (const char* tipo : {"vecchio", "nuovo"})
        for (int i = 1; i <= 5; ++i)
            righe << QStringLiteral("pgp.font_stampa_%1_%2,").arg(QLatin1String(tipo)).arg(i, 2, 10, QLatin1Char('0'));
    // The customised value in pgp wins over the standard one in prg, but only when it is filled: a
    // pgp.descrizione that is null or '' lets prg.descrizione through under the same column name.
    for (const char* colonna : {"descrizione", "stampa_parametri_selezione"})
        righe << QStringLiteral("case")
              << QStringLiteral("when pgp.%1 is null or pgp.%1 = '' then prg.%1").arg(QLatin1String(colonna))
              << QStringLiteral("else pgp.%1").arg(QLatin1String(colonna))
              << QStringLiteral("end %1,").arg(QLatin1String(colonna));
    // These have no standard value in prg to fall back on, so a null simply becomes an empty
    // string, which later gives an empty width list.
    for (const char* colonna : {"colonne_griglia", "colonne_griglia_righe", "colonne_griglia_iva",
                                "colonne_griglia_dettaglio", "nome_griglia_extra", "colonne_griglia_extra"})
        righe << QStringLiteral("case")
              << QStringLiteral("when pgp.%1 is null or pgp.%1  = '' then ''").arg(QLatin1String(colonna))
              << QStringLiteral("else pgp.%1").arg(QLatin1String(colonna))
              << QStringLiteral("end %1,").arg(QLatin1String(colonna));
    // The query text is trimmed before the test, so a customised text made only of spaces also
    // falls back to the standard one. The subselect on pra must find at most one row for the
    // program, or the server refuses the whole statement.
    righe << QStringLiteral("case")
          << QStringLiteral("when pgp.testo_query is null or trim(pgp.testo_query)  = '' then prg.testo_query")
          << QStringLiteral("else pgp.testo_query") << QStringLiteral("end testo_query,")
          << QStringLiteral("pgp.testo_excel, pgp.dimensioni_normali,") << QStringLiteral("abr.id abr_id,")
          << QStringLiteral("(select codice from pra where prg_codice = :codice) pra_codice,")
          << QStringLiteral("pgp.colonna_righe_invisibile_01, pgp.colonna_righe_invisibile_02, "
                            "pgp.colonna_righe_invisibile_03, pgp.colonna_righe_invisibile_04,")
          << QStringLiteral("pgp.colonna_righe_extra_01, pgp.colonna_righe_extra_02, pgp.colonna_righe_extra_03, "
                            "pgp.colonna_righe_extra_04")
          << QStringLiteral("from prg") << QStringLiteral("left join pgp on pgp.prg_codice = prg.codice")
          << QStringLiteral("left join prw on prw.prg_codice = prg.codice")
          << QStringLiteral("left join prg prg_diretto on prg_diretto.codice = pgp.prg_codice_diretto")
          // The user code travels as a parameter like every other value.
          << QStringLiteral("left join abr on abr.utn_codice = :utn_codice and abr.prg_codice = prg.codice")
          << QStringLiteral("where prg.codice = :codice");
    arc_prg->SQL().AddStrings(righe);
}

void TFORMBASE::leggi_decimali()
{
    // One setting supplies the decimals for general, purchase and bill quantities alike; sale and
    // purchase prices each have their own.
    cifre_decimali_quantita = cifre_da_impostazione(QStringLiteral("decimali_max_quantita"));
    cifre_decimali_quantita_acquisti = cifre_decimali_quantita;
    cifre_decimali_quantita_distinta = cifre_decimali_quantita;
    cifre_decimali_prezzo = cifre_da_impostazione(QStringLiteral("decimali_max_prezzo"));
    cifre_decimali_prezzo_acq = cifre_da_impostazione(QStringLiteral("decimali_max_prezzo_acq"));
}

void TFORMBASE::leggi_nomi_tabelle()
{
    // The names are taken once, from the SQL present at this moment; a later change to a query's
    // text does not update them unless this is called again.
    tabella_tablename = tabella_principale_sql(tabella->SQL().Text());
    tabella_righe_tablename = tabella_principale_sql(tabella_righe->SQL().Text());
    tabella_iva_tablename = tabella_principale_sql(tabella_iva->SQL().Text());
    tabella_dettaglio_tablename = tabella_principale_sql(tabella_dettaglio->SQL().Text());
}

void TFORMBASE::FormCreate()
{
    crea_arc_prg();
    leggi_decimali();
    // This flag lives in the shared ARC object, so a new screen clears it for the whole session
    // and not just for itself.
    ARC->comportamento.controllo_in_uscita = false;
    controllo_campi_in_corso = false;
    font_semaforo_clienti = carattere_semaforo();
    // A descendant that has already set its type keeps it; the generic type is only the default.
    if (tipo_programma.isEmpty())
        tipo_programma = tipi_programma::formbase;
    query_help_personalizzato = vcl::query(
        this, QStringLiteral("query_help_personalizzato"), ARC->arc,
        QStringLiteral("select descrizione from hlp where prg_codice = :prg_codice and nome_campo = :nome_campo"));

    TBASE::FormCreate();

    lista_programmi_in_esecuzione.clear();
    lista_pathname_vmc.clear();
    lista_parametri_vmc.clear();
    popup_programmi_in_esecuzione = new vcl::TPopupMenu(this);
    popup_programmi_in_esecuzione->setObjectName(QStringLiteral("popup_programmi_in_esecuzione"));

    leggi_nomi_tabelle();

    conferma_elaborazione = interruzione_elaborazione = premuto_interruzione_elaborazione = false;
    if (!ARC->pop_preferiti || ARC->pop_preferiti->Items()->Count() == 0)
        mnu_preferiti->set_Visible(false);
    suggerimenti = ARC->comportamento.mostra_suggerimenti == si;

    controllo_cancella_edit = true;
    tabella_lookup_collegato = nullptr;
    parte_attiva.clear();
    modulo = 0;
    // The program code is the class name without its leading T, so TDITESE becomes "DITESE". It is
    // the key for the prg and pgp rows, hence renaming a class cuts the screen off from its
    // metadata unless the hook below sets the code.
    programma = vcl::ClassName(this).mid(1);
    descrizione_programma.clear();
    ARC->passaggio.codice_archivio_lanciato.clear();
    tasto_esc = false;

    // The descendant's hook runs after the defaults and before the metadata. A program code
    // assigned in it is therefore the one looked up, while a description or module assigned in it
    // is overwritten by leggi_metadati.
    imposta_schermata();
    leggi_metadati();

    mnu_about->set_Caption(QCoreApplication::applicationName());
    mnu_about->set_Visible(true);
    mnu_utente->set_Caption(ARC->sessione.utente_attivo + QStringLiteral("   |   ") + tipo_programma +
                            QStringLiteral("   |"));
    const QString diretto = metadato("prg_codice_diretto");
    if (!diretto.isEmpty()) {
        mnu_prg_codice_diretto->set_Caption(diretto + QStringLiteral(" - ") + metadato("prg_descrizione_diretto"));
    } else {
        mnu_prg_codice_diretto->set_Caption(QString());
        mnu_prg_codice_diretto->set_Visible(false);
    }
    // The item stays hidden until the program has linked programs.
    mnu_lista_vmc->set_Visible(false);
    // Without this company setting the menu of linked programs is not built at all and its item
    // stays hidden.
    const QString voce_collegati = impostazione_ditta(QStringLiteral("voce_menu_collegato"));
    if (!voce_collegati.isEmpty()) {
        mnu_lista_vmc->set_Caption(voce_collegati);
        crea_menu_collegati();
    }

    imposta_didascalia();
    // This only warns and does not stop the screen. Programs of module 0 are exempt, as is GESTVA;
    // a program with no row of its own is given module 1 and so is checked as well.
    if (modulo != 0 && programma != QStringLiteral("GESTVA") && ARC->formati.divisa_di_conto.isEmpty())
        mostra_messaggio(0, QStringLiteral("non è stata indicata la divisa di conto in anagrafica ditta"));

    controlla_accessi();
    // A refused screen closes here, before it was ever shown; FormClose relies on the same flag to
    // leave its deletion to the creator.
    if (!esegui_form)
        Close();
}

void TFORMBASE::imposta_schermata() {}

void TFORMBASE::leggi_metadati()
{
    // Closed before the parameters change, so that Open runs the query again with the current
    // program and user.
    arc_prg->Close();
    arc_prg->ParamByName(QStringLiteral("codice"))->set_AsString(programma);
    arc_prg->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    arc_prg->Open();
    pgp_utente_messaggio = metadato("utn_codice");
    pgp_testo_messaggio = metadato("testo_messaggio");

    // Emptied before the test for a missing row, so a program without metadata cannot keep widths
    // from an earlier reading.
    for (QStringList* lista : {&colonne_griglia, &colonne_griglia_righe, &colonne_griglia_iva,
                               &colonne_griglia_dettaglio, &colonne_griglia_extra})
        lista->clear();
    nome_griglia_extra.clear();
    // A program without a row still works: it gets module 1 and no description, and with an empty
    // description imposta_didascalia leaves the caption as it was.
    if (arc_prg->IsEmpty()) {
        descrizione_programma.clear();
        modulo = 1;
        return;
    }
    descrizione_programma = metadato("descrizione");
    modulo = vcl::StrToIntDef(metadato("modulo"), 0);
    if (metadato("eseguibile") == QStringLiteral("no"))
        tool_ctrl_f2->setEnabled(false);
    colonne_griglia = lista_da_testo(metadato("colonne_griglia"));
    colonne_griglia_righe = lista_da_testo(metadato("colonne_griglia_righe"));
    colonne_griglia_iva = lista_da_testo(metadato("colonne_griglia_iva"));
    colonne_griglia_dettaglio = lista_da_testo(metadato("colonne_griglia_dettaglio"));
    const QString extra = metadato("nome_griglia_extra");
    const QString colonne_extra = metadato("colonne_griglia_extra");
    // The extra grid needs both its name and its widths; with only one of them, both members stay
    // empty and applica_colonne_griglie passes over the grid.
    if (!extra.isEmpty() && !colonne_extra.isEmpty()) {
        colonne_griglia_extra = lista_da_testo(colonne_extra);
        nome_griglia_extra = extra;
    }
    if (!metadato("invio_messaggi").isEmpty())
        tool_invio_messaggio->setEnabled(true);
}

void TFORMBASE::imposta_didascalia()
{
    if (descrizione_programma.isEmpty())
        return;
    // With version "5.1", company "0001" and year code "E1", program GESART described as
    // "articoli" reads "(5.1) GESART [0001/E1] : articoli"; in the historical archive the bracket
    // becomes "[0001/E1/storico]".
    set_Caption(u'(' + ARC->programma.versione_programma + QStringLiteral(") ") + programma + QStringLiteral(" [") +
                ARC->sessione.ditta_attiva + u'/' + ARC->esercizio.esercizio_attivo +
                (ARC->esercizio.esercizio_storico_attivo ? QStringLiteral("/storico] : ") : QStringLiteral("] : ")) +
                descrizione_programma);
}

// ---------------------------------------------------------------------------
// Show, close, destroy

void TFORMBASE::FormShow()
{
    if (ARC->comportamento.interfaccia_semplificata)
        mnu_finestre_aperte->set_Visible(false);
    TBASE::FormShow();
    if (ARC->programma.nome_programma != QStringLiteral("vx"))
        Assistenza1->set_Visible(false);
    richiesta_filtri = true;
    // Cleared here and set again by applica_colonne_griglie further down, if the screen has a
    // panel with the expected name.
    pannello_bottoni_presente = false;
    QFont carattere = statusbar->font();
    carattere.setPointSize(8);
    statusbar->setFont(carattere);
    if (width() < 630)
        resize(630, height());

    // Zoom runs from 100 to 150 per cent, and at either end the command that would go beyond it is
    // disabled.
    if (ARC->aspetto.percentuale_zoom == 150)
        zoom_avanti->set_Enabled(false);
    if (ARC->aspetto.percentuale_zoom == 100)
        zoom_indietro->set_Enabled(false);

    statusbar->setPalette(palette());
    // Zero stands for "no colour chosen". A historical year uses its own colour when there is one
    // and otherwise falls back to the normal one; if that is zero too, the toolbar keeps its
    // default.
    int colore = vcl::StrToIntDef(impostazione_ditta(QStringLiteral("colore")), 0);
    const int colore_storico = vcl::StrToIntDef(impostazione_ditta(QStringLiteral("colore_storico")), 0);
    if (ARC->esercizio.esercizio_storico_attivo && colore_storico != 0)
        colore = colore_storico;
    // The low byte is red: 0xFF8040 is split into red 0x40, green 0x80 and blue 0xFF.
    if (colore != 0)
        toolbar->set_GradientColorStop(colore_da_intero(colore));

    // This has to precede the registration below, since a modal screen must not enter the list of
    // open programs. The flag then stays set, so FormDestroy does not try to remove an entry that
    // was never added.
    if (Showing_modal()) {
        mnu_finestre_aperte->set_Visible(false);
        no_programma_taskbar = true;
    }
    registra_programma_aperto();
    applica_colonne_griglie();
    // At 125% zoom the first panel goes from 80 to 100 pixels.
    if (ARC->aspetto.percentuale_zoom > 100)
        statusbar->Panels(0)->set_Width(int(statusbar->Panels(0)->Width() * ARC->aspetto.percentuale_zoom / 100));
    statusbar->move(statusbar->x(), height() - statusbar->height());
}

void TFORMBASE::applica_colonne_griglie()
{
    for (QObject* c : Components()) {
        // Grids are recognised by component name, in lower case on both sides, so the case used in
        // the code or in the metadata does not matter. A grid under another name keeps its
        // designed widths.
        const QString nome = c->objectName().toLower();
        if (auto* g = qobject_cast<trzdbgrid_vx*>(c)) {
            if (nome == QStringLiteral("v_griglia"))
                applica_larghezze(g, colonne_griglia);
            else if (nome == QStringLiteral("v_griglia_righe"))
                applica_larghezze(g, colonne_griglia_righe);
            else if (nome == QStringLiteral("v_griglia_iva"))
                applica_larghezze(g, colonne_griglia_iva);
            else if (nome == QStringLiteral("v_griglia_dettaglio"))
                applica_larghezze(g, colonne_griglia_dettaglio);
            else if (!nome_griglia_extra.isEmpty() && nome == nome_griglia_extra.toLower())
                applica_larghezze(g, colonne_griglia_extra);
        } else if (qobject_cast<vcl::TRzPanel*>(c) && nome == QStringLiteral("pannello_bottoni")) {
            pannello_bottoni_presente = true;
        }
    }
}

void TFORMBASE::FormClose(vcl::CloseAction& action)
{
    if (ARC->comportamento.registra_accessi == si)
        registra_accesso(QStringLiteral("fine"));
    TBASE::FormClose(action);
    // A screen refused while it was created was never shown: its creator
    // (the launcher) frees it, so it must not free itself as well.
    if (!esegui_form && action == vcl::caFree)
        action = vcl::caHide;
    // The metadata query is still open at this point, so the flag can be read during the close.
    // The follow-up screen is modal: closing waits until the user leaves it, and the scoped
    // pointer then frees it.
    if (metadato("programma_successivo") == si) {
        auto successivo = vcl::create_scoped_form<TSUCCESSIVOINH>(nullptr);
        successivo->prg_codice = programma;
        successivo->ShowModal();
    }
}

void TFORMBASE::FormDestroy()
{
    font_semaforo_clienti = carattere_semaforo();
    for (QStringList* lista :
         {&colonne_griglia, &colonne_griglia_righe, &colonne_griglia_iva, &colonne_griglia_dettaglio,
          &colonne_griglia_extra, &lista_programmi_in_esecuzione, &lista_pathname_vmc, &lista_parametri_vmc})
        lista->clear();
    // Mirrors registra_programma_aperto: the same flag and the same choice between the linked menu
    // and the main window, so an entry is removed from the list it was added to.
    if (no_programma_taskbar)
        return;
    if (menu_collegamenti)
        menu_collegamenti->taskbar_rimuovi_programma(objectName());
    else
        rimuovi_programma_aperto(ARC->messaggi.finestra_principale, objectName());
}

void TFORMBASE::registra_programma_aperto()
{
    if (no_programma_taskbar)
        return;
    // The previous active mark is dealt with before the new entry is added, by the linked menu if
    // there is one and otherwise through the main window.
    if (menu_collegamenti) {
        menu_collegamenti->taskbar_attivazione(objectName(), false);
        menu_collegamenti->taskbar_aggiungi_programma(programma, descrizione_programma, this);
    } else {
        attiva_programma_aperto(ARC->messaggi.finestra_principale, objectName(), false);
        aggiungi_programma_aperto(ARC->messaggi.finestra_principale, programma, descrizione_programma, this);
    }
}

bool TFORMBASE::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the tooltip event. Only this screen and the widgets inside it are
    // affected; tooltips of other windows go on to the base filter.
    if (event->type() == QEvent::ToolTip && !suggerimenti) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w)))
            return true;
    }
    return TBASE::eventFilter(watched, event);
}

// Qt may give the focus to an inner widget of a composite control, so this climbs the parents to
// the first one that is a class library control. If there is none it returns the plain focus
// widget, which may be null: callers must test it.
QWidget* TFORMBASE::controllo_attivo() const
{
    for (QWidget* p = focusWidget(); p && p != this; p = p->parentWidget())
        if (vcl::TWinControl::of(p))
            return p;
    return focusWidget();
}

// ---------------------------------------------------------------------------
// Hooks

void TFORMBASE::imposta_griglia(trzdbgrid_vx* g)
{
    if (g)
        Popup_griglia->attach_to(g);
}

// A double click does the same as F4.
void TFORMBASE::doppio_click_campo(QObject*) { visualizza_collegato(false); }

void TFORMBASE::esci()
{
    // These types are left open here because their own bases decide what Esc does, for example
    // cancelling an edit before closing.
    if (gestisce_esc(tipo_programma))
        return;
    Close();
    // Abort raises the class library's silent exception, so the rest of the key handling does not
    // go on working on a screen that is closing. Code placed after a call to esci() may therefore
    // never run.
    vcl::Abort();
}

void TFORMBASE::tool_invio_messaggioclick(QObject*)
{
    invia_messaggio_interno(pgp_utente_messaggio, pgp_testo_messaggio, metadato("invio_mail"), metadato("invio_sms"));
}

void TFORMBASE::set_codice_archivio() {}

void TFORMBASE::get_codice_archivio()
{
    static const QStringList campi{parte::campi, parte::codice, parte::codice_base};
    // The active part selects one refresh of descriptions. With an empty part, as FormCreate
    // leaves it, none of the four runs, but the two calls after the chain always do.
    if (campi.contains(parte_attiva))
        visualizza_descrizioni();
    else if (parte_attiva == parte::righe)
        visualizza_descrizioni_righe();
    else if (parte_attiva == parte::iva)
        visualizza_descrizioni_iva();
    else if (parte_attiva == parte::dettaglio)
        visualizza_descrizioni_dettaglio();
    visualizza_stampa_elabora();
    visualizza_descrizioni_tabella_lookup_collegato();
}

void TFORMBASE::controllo_campi() {}
// The empty bodies are needed: get_codice_archivio calls these hooks without knowing which of them
// a descendant has overridden.
void TFORMBASE::visualizza_descrizioni() {}
void TFORMBASE::visualizza_descrizioni_righe() {}
void TFORMBASE::visualizza_descrizioni_iva() {}
void TFORMBASE::visualizza_descrizioni_dettaglio() {}
void TFORMBASE::visualizza_stampa_elabora() {}
void TFORMBASE::visualizza_descrizioni_tabella_lookup_collegato() {}

// ---------------------------------------------------------------------------
// Keys

void TFORMBASE::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers m = modificatori(shift);
    const Qt::KeyboardModifiers tutti = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // Placed ahead of the `salta_keydown` test, so the name of the focused control can be shown
    // even while a screen has its key handling suspended.
    if (key == Qt::Key_F2 && m == tutti) {
        QWidget* c = controllo_attivo();
        vcl::show_message(c ? c->objectName() : QString());
    }
    if (salta_keydown)
        return;
    if (key == Qt::Key_M && m == tutti)
        dimensioni_finestra();
    // Comes before the base handler because it sets the key to 0 when it turns Enter into Tab; the
    // base and the tests below then find no key to act on.
    invio_come_tab(key, shift);
    TBASE::FormKeyDown(key, shift);
    if (key == tasto_elenco_programmi && m == Qt::AltModifier)
        elenco_programmi_aperti();
    if (key == Qt::Key_F12 && m == (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget* c = controllo_attivo();
        mostra_messaggio(100, c ? c->objectName().toLower() : QString());
    }

    // Reached after the base handler, so a key the base has already consumed by setting it to 0
    // matches none of these cases.
    if (m == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Escape:
            // The key is consumed and the flag set before esci(), which may leave by exception;
            // assignments after the call would be lost.
            key = 0;
            tasto_esc = true;
            esci();
            return;
        case Qt::Key_F4:
            key = 0;
            visualizza_collegato(false);
            return;
        case Qt::Key_F5:
            key = 0;
            gestione_collegato();
            return;
        case Qt::Key_F6:
            key = 0;
            dati_aggiuntivi_collegato(controllo_attivo());
            return;
        default: break;
        }
    }
    if (key == Qt::Key_A && m == Qt::ControlModifier && impostazione_ditta(QStringLiteral("cnfart")) == si) {
        key = 0;
        // The request is left in the shared codes before the lookup starts, so that it is already
        // there when the lookup opens.
        ARC->codici.richiesta_configuratore = richiesta_articolo_alternativo;
        visualizza_collegato(false);
        return;
    }
    if (key == Qt::Key_F2 && m == Qt::ShiftModifier) {
        key = 0;
        configuratore_articolo();
        return;
    }
    if (key == Qt::Key_F4 && m == Qt::ControlModifier) {
        // Ctrl+F4 is consumed even when the custom help is off or the user is not a supervisor, so
        // it cannot reach anything else.
        key = 0;
        if (ARC->comportamento.help_personalizzato_attivo == si && ARC->sessione.utente_supervisore)
            help_personalizzato();
    }
}

void TFORMBASE::invio_come_tab(int& key, Qt::KeyboardModifiers shift)
{
    if (!vcl::tasto_invio(key) || modificatori(shift) != Qt::NoModifier ||
        impostazione_utente(QStringLiteral("return_tab")) != si)
        return;
    // The flag holds for a single Enter: it is read and cleared at once, before the focus is
    // examined. An Enter that fails the test above, for instance because the user has not chosen
    // this behaviour, leaves it set.
    const bool saltare = disabilita_return_tab;
    disabilita_return_tab = false;
    QWidget* c = controllo_attivo();
    if (saltare || !c)
        return;
    // In trees, lists, grids and multi-line editors Enter has a meaning of its own, so it is left
    // to them.
    for (const char* classe :
         {"TRzTreeView", "TRichViewEdit", "trzmemo_vx", "trzdbmemo_vx", "TRzListView", "trzdbgrid_vx"})
        if (vcl::ClassNameIs(c, QLatin1String(classe)))
            return;
    const QString nome = c->objectName();
    if (vcl::ClassNameIs(c, QStringLiteral("trzdbnumericedit_vx")) && nome == QStringLiteral("v_progressivo"))
        return;
    if (nome == QStringLiteral("v_codice")) {
        // The record screens of numbered archives take Enter on their code.
        static const std::pair<const char*, const char*> numerati[] = {
            {"gesart", "art"}, {"gesnom", "nom"}, {"gesmtr", "mtr"}, {"gescsp", "csp"}, {"gescms", "cms"}};
        // In GESART, for example, Enter on v_codice stays an Enter if numeric codes are active for
        // "art"; otherwise it moves on like in any other field.
        const QString prg = programma.toLower();
        for (const auto& [codice, archivio] : numerati)
            if (prg == QLatin1String(codice) && codice_numerico_attivo(QLatin1String(archivio)))
                return;
    }
    if (nome.isEmpty())
        return;
    key = 0;
    // The Tab is queued, not sent, so it is handled after the current Enter has been dealt with.
    // Qt owns a posted event and deletes it, so it must not be freed here.
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

std::unique_ptr<TMyQuery_vx> TFORMBASE::riga_pgp_in_modifica()
{
    // The program code is bound, never written into the statement.
    auto pgp = db::query(ARC->arc, QStringLiteral("select * from pgp where prg_codice = :prg_codice"));
    pgp->ParamByName(QStringLiteral("prg_codice"))->set_AsString(programma);
    pgp->Open();
    if (pgp->IsEmpty()) {
        // A program without a row gets one holding just its code. It is posted and read back
        // first, so that Edit below always works on a stored row.
        pgp->Append();
        pgp->FieldByName(QStringLiteral("prg_codice"))->set_AsString(programma);
        pgp->Post();
        ARC->riapri_query(pgp.get());
    }
    // The row is handed over in edit state: the caller sets its fields and must call Post, or the
    // changes are lost with the query.
    pgp->Edit();
    return pgp;
}

void TFORMBASE::dimensioni_finestra()
{
    static const QStringList tipi{tipi_programma::gesgri, tipi_programma::gesgrd,   tipi_programma::gestree,
                                  tipi_programma::gesdoc, tipi_programma::gesdociv, tipi_programma::gesdocde};
    static const QStringList esclusi{QStringLiteral("gesccf"), QStringLiteral("assappcl"), QStringLiteral("assappop")};
    // The type must be listed and the program must not be among the exceptions, which are compared
    // in lower case because class names, and so program codes, are in capitals.
    if (!tipi.contains(tipo_programma) || esclusi.contains(programma.toLower())) {
        mostra_messaggio(200,
                         QStringLiteral("la funzione di ridimensionamento della finestra non è attiva per questo "
                                        "programma"));
        return;
    }
    // The row is keyed by program alone, so the choice holds for all users of that program and not
    // just for the one who pressed the keys.
    const auto pgp = riga_pgp_in_modifica();
    TField* dimensioni = pgp->FieldByName(QStringLiteral("dimensioni_normali"));
    const bool normali = dimensioni->AsString() == si;
    dimensioni->set_AsString(normali ? QStringLiteral("no") : si);
    pgp->Post();
    mostra_messaggio(100,
                     normali ? QStringLiteral("la funzione di utilizzo della finestra a dimensioni normali è "
                                              "stata attivata\rentrerà in funzione al prossimo accesso al "
                                              "programma")
                             : QStringLiteral("la funzione di massimizzazione della finestra a pieno video è "
                                              "stata attivata\rentrerà in funzione al prossimo accesso al "
                                              "programma"));
}
