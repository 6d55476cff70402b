// The document base driven as a user drives it: real focus moves between the
// number, the header, the rows grid and the row fields, keys, buttons and
// menu items; the program parameters and the block between programs that
// shape the screen; the register rows and the launches looked at afterwards.
#include "QVGESDOC.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "DMARC.h"
#include "MessageBox.h"
#include "ModalHook.h"
#include "ModalResult.h"
#include "QVVISGRIDOC.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TStatusPanel.h"
#include "convenzioni_griglia.h"
#include "documento_di_prova.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

using namespace prova_gesdoc;

namespace {

// Keeps the kind of every message box, then lets the dialog driver answer.
class tipi_messaggi : public vcl::ModalInterceptor {
public:
    // The interceptor found here is kept and both overrides forward to it, so one must already be
    // installed. The destructor puts it back, which means that nested objects of this class have
    // to go in reverse order of creation.
    tipi_messaggi() : precedente_(vcl::modal_interceptor()) { vcl::set_modal_interceptor(this); }
    ~tipi_messaggi() override { vcl::set_modal_interceptor(precedente_); }
    int message_box(const vcl::MessageRequest& r) override
    {
        // Stored before forwarding, so the list follows the order in which the boxes open,
        // whatever the answer turns out to be.
        tipi.push_back(r.type);
        return precedente_->message_box(r);
    }
    bool modal_form(QWidget* form, int& result) override { return precedente_->modal_form(form, result); }
    std::vector<vcl::MsgDlgType> tipi;

private:
    // Borrowed, not owned: it has to outlive this object.
    vcl::ModalInterceptor* precedente_;
};

// Fixture of the tests below. Its helpers write to the company data before a screen opens and read
// it back afterwards, so a test can compare what is stored with what the widgets show.
class DbDocumentoBase : public DbDocumento {
protected:
    // Document 5 with rows 10, 20 and 30.
    void documento_con_righe()
    {
        // The row numbers go up by ten, so a row's number cannot be mistaken for its position: row
        // 20 is the second one in the grid.
        documento(5, QStringLiteral("cinque"));
        for (int r : {10, 20, 30})
            riga(5, r, QStringLiteral("riga ") + QString::number(r));
    }
    void registro_acceso()
    {
        // With this setting at "si", a document that is entered gets a row in dcm. The tests call
        // this before opening the screen.
        imposta(QStringLiteral("dit"), {QStringLiteral("avviso_documento_in_modifica")}, {QStringLiteral("si")});
    }
    QStringList registro_dcm_righe()
    {
        // Reads the table itself and not the screen's state. The order by id gives a fixed
        // sequence to compare with; MARIO inside document 5 reads as "pct/5/MARIO".
        auto q = db::query(m->arcdit,
                           QStringLiteral("select tabella, progressivo, utente_modifica from dcm order by id"));
        q->Open();
        QStringList r;
        for (; !q->Eof(); q->Next())
            r << q->Fields(0)->AsString() + u'/' + q->Fields(1)->AsString() + u'/' + q->Fields(2)->AsString();
        return r;
    }
    // Number 5 typed, the header entered, then Ctrl+Enter into the rows grid.
    TGESPCT* nella_griglia(const std::function<void(TGESPCT*)>& prima = {})
    {
        // The optional function is handed on to apri_documento, so a test can prepare the screen
        // on the way.
        TGESPCT* f = apri_documento(prima);
        apri_numero(f, 5);
        // Sent to whichever widget has the focus after the number is accepted, so the helper does
        // not depend on which header field comes first.
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        // An EXPECT because the ASSERT macros need a function returning void; a failure here is
        // reported but the caller still gets the screen.
        EXPECT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
        return f;
    }
    static vcl::TColumn* colonna(TGESDOC* f, const QString& campo)
    {
        // Searches by field name, case included, because parameters can add columns and positions
        // are then no fixed guide. The result is null when no column shows the field.
        for (int i = 0; i < f->v_griglia_righe->Columns()->Count(); ++i)
            if (f->v_griglia_righe->Columns()->Items(i)->FieldName() == campo)
                return f->v_griglia_righe->Columns()->Items(i);
        return nullptr;
    }
};

// ---------------------------------------------------------------------------
// Extra and hidden row columns from the program parameters

// A screen on the document base that overrides the key panel's exit: it
// records its own step and the step each base reaches.
class TGESPCTREGISTRA : public TGESPCT {
public:
    using TGESPCT::TGESPCT;
    void pannello_codiceexit(QObject* sender) override
    {
        // Recorded before chaining, so this entry precedes whatever the base's exit sets off.
        chiamate << QStringLiteral("schermata");
        TGESPCT::pannello_codiceexit(sender);
    }
    void leggi_record() override
    {
        // Also recorded on entry: the list shows the order in which the steps begin, not the order
        // in which they end.
        chiamate << QStringLiteral("leggi_record");
        TGESPCT::leggi_record();
    }
};

TEST_F(DbDocumentoBase, TheLaunchedDocumentScreenIsNamedAfterItsClassWithTheRowsDefaults)
{
    documento_con_righe();
    // Goes through the launcher by program name instead of building the class directly, so the
    // name and the defaults checked below are those a launched screen gets.
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("gespct"), 5, false));
    TGESPCT* f = lanciata<TGESPCT>();
    ASSERT_NE(f, nullptr);
    // The object name is the class name without its leading T: TGESPCT gives GESPCT.
    EXPECT_EQ(f->objectName(), QStringLiteral("GESPCT"));
    EXPECT_TRUE(f->inserisci_progressivo);
    EXPECT_EQ(f->incremento_righe, 1);
    EXPECT_EQ(f->tabella_righe->RecordCount(), 3);
}

TEST_F(DbDocumentoBase, AnOverriddenPanelEventRunsEveryBaseStepOnce)
{
    documento(5, QStringLiteral("cinque"));
    TGESPCTREGISTRA* f = apri<TGESPCTREGISTRA>();
    apri_numero(f, 5);
    // The archive base reads the record, the document base then tells the
    // screen that the document exists.
    EXPECT_EQ(f->chiamate,
              (QStringList{QStringLiteral("schermata"), QStringLiteral("leggi_record"),
                           QStringLiteral("documento_esistente")}));
    // These three are what the chained base steps leave behind; they would differ if the override
    // had cut the chain short.
    EXPECT_FALSE(f->primo_accesso_gesdoc);
    EXPECT_EQ(f->progressivo_confermato, 5);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
}

// A screen on the document base that overrides the rows panels' and the rows
// grid's events, chaining to the base's: each records the part the base's
// step left active when the screen's own step ran.
class TGESPCTRIGHE : public TGESPCT {
public:
    using TGESPCT::TGESPCT;
    // Mutable because the colours event is const and still has to count its calls.
    mutable int colori = 0;
    void v_griglia_righeEnter(QObject* sender) override
    {
        // The base runs first, so parte_attiva already holds the part it has just made active when
        // the text is built.
        TGESPCT::v_griglia_righeEnter(sender);
        chiamate << QStringLiteral("griglia entrata su ") + parte_attiva;
    }
    void v_griglia_righeExit(QObject* sender) override
    {
        TGESPCT::v_griglia_righeExit(sender);
        // The row is read after the base's exit, since that exit is what fills codice_righe.
        chiamate << QStringLiteral("griglia lasciata, riga ") + QString::number(riga_di_codice());
    }
    void pannello_righeEnter(QObject* sender) override
    {
        TGESPCT::pannello_righeEnter(sender);
        chiamate << QStringLiteral("righe entrate su ") + parte_attiva;
    }
    void pannello_griglia_righeExit(QObject* sender) override
    {
        TGESPCT::pannello_griglia_righeExit(sender);
        chiamate << QStringLiteral("pannello griglia lasciato");
    }
    void v_griglia_righeCellColors(int row, int data_col, const vcl::TColumn* column,
                                   vcl::TCellColors& c) const override
    {
        // Chained first with the same colour object, so what the base puts into it is still there
        // afterwards.
        TGESPCT::v_griglia_righeCellColors(row, data_col, column, c);
        ++colori;
    }

private:
    // The row the base's exit put into codice_righe.
    int riga_di_codice() const
    {
        // The value is a list of document and row: {5, 20} gives 20. Anything without exactly two
        // elements, an unset value included, gives 0 instead of an index out of range.
        const QVariantList v = codice_righe.toList();
        return v.size() == 2 ? v[1].toInt() : 0;
    }
};

TEST_F(DbDocumentoBase, OverriddenRowsEventsRunTheBaseStepThenTheScreensOnceEach)
{
    documento_con_righe();
    TGESPCTRIGHE* f = apri<TGESPCTRIGHE>();
    apri_numero(f, 5);
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
    // Moves from row 10 to row 20, so the number recorded on leaving is that of the current row
    // and not just of the first one.
    tasto(f->v_griglia_righe, Qt::Key_Down);
    // Emptied after the move, so the list below holds just what the Tab key sets off.
    f->chiamate.clear();
    tasto(f->v_griglia_righe, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->v_art_codice);
    // The order is the point: the grid's exit fixes the row's key, the row is then recognised as
    // existing, the panel around the grid is left, and the row fields are entered last.
    EXPECT_EQ(
        f->chiamate,
        (QStringList{QStringLiteral("griglia lasciata, riga 20"), QStringLiteral("riga_gia_presente"),
                     QStringLiteral("pannello griglia lasciato"), QStringLiteral("righe entrate su pannello_righe")}));

    tasto(f->v_art_codice, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
    // Counting exactly one entry catches both an override that is not reached and an event
    // connected twice, while leaving room for other steps in the list.
    EXPECT_EQ(f->chiamate.count(QStringLiteral("griglia entrata su griglia_righe")), 1);

    // The colours go through the override, the base's colour kept.
    const int prima = f->colori;
    vcl::TCellColors colori;
    // The event is called by hand, without a paint. The count is compared with the one taken just
    // before because painting the grid may already have raised it.
    f->v_griglia_righe->OnCellColors(f->v_griglia_righe, 0, 1, nullptr, {}, colori);
    EXPECT_EQ(f->colori, prima + 1);
}

// A screen that chains its own steps to the header's and rows' scroll, the
// header's state change and the "nuovo" button: each records what the base's
// step left when it ran.
class TGESPCTTESTATA : public TGESPCT {
public:
    using TGESPCT::TGESPCT;
    void tabellaAfterScroll(TDataSet* dataset) override
    {
        // Base first, so the entry comes after whatever the base itself sets off, such as the
        // enabling of the parts.
        TGESPCT::tabellaAfterScroll(dataset);
        chiamate << QStringLiteral("testata scorsa");
    }
    void tabella_righeafterscroll(TDataSet* dataset) override
    {
        TGESPCT::tabella_righeafterscroll(dataset);
        chiamate << QStringLiteral("righe scorse");
    }
    void tabella_dsstatechange(QObject* sender) override
    {
        TGESPCT::tabella_dsstatechange(sender);
        // Reads the first status panel after the base has run, so the recorded text is the state
        // the base has written there.
        chiamate << QStringLiteral("stato ") + statusbar->Panels(0)->Text();
    }
    void v_bottone_nuovoClick(QObject* sender) override
    {
        // Here the order is turned round: the screen's entry is made before the base's step, so
        // "nuovo" has to precede "nuovo_record".
        chiamate << QStringLiteral("nuovo");
        TGESPCT::v_bottone_nuovoClick(sender);
    }
    void abilitazioni() override
    {
        // Recorded too, so the lists below show whether the scroll steps really reached the
        // enabling and not just the overrides.
        TGESPCT::abilitazioni();
        chiamate << QStringLiteral("abilitazioni");
    }
    void abilitazioni_righe() override
    {
        TGESPCT::abilitazioni_righe();
        chiamate << QStringLiteral("abilitazioni_righe");
    }
    // The base's step of the button; a new record is not the point here.
    void nuovo_record(int, Qt::KeyboardModifiers) override { chiamate << QStringLiteral("nuovo_record"); }
};

TEST_F(DbDocumentoBase, OverriddenHeaderEventsRunTheBaseStepAndTheScreensOnceEach)
{
    documento_con_righe();
    TGESPCTTESTATA* f = apri<TGESPCTTESTATA>();
    apri_numero(f, 5);
    // A precondition for the scroll steps that follow: the rows query must be open before its
    // event is raised by hand.
    ASSERT_TRUE(f->tabella_righe->Active());
    // Runs one event on its own: the list is emptied, the event raised, and a copy of what it
    // recorded is returned, so entries from earlier events do not get into the comparison.
    const auto dopo = [f](const std::function<void()>& evento) {
        f->chiamate.clear();
        evento();
        return f->chiamate;
    };
    // A record seen anew: the base enables the parts, then the screen's step.
    f->id_scroll = 0;
    // The stored id was set to 0 just above; otherwise the record would count as already seen and
    // the enabling could be skipped.
    EXPECT_EQ(dopo([f] { f->tabella->AfterScroll(f->tabella); }),
              (QStringList{QStringLiteral("abilitazioni"), QStringLiteral("testata scorsa")}));
    // The rows keep a stored id of their own, separate from the header's, so it has to be reset as
    // well.
    f->id_scroll_righe = 0;
    EXPECT_EQ(dopo([f] { f->tabella_righe->AfterScroll(f->tabella_righe); }),
              (QStringList{QStringLiteral("abilitazioni_righe"), QStringLiteral("righe scorse")}));
    // The screen's step sees the state the base wrote in the status bar.
    f->statusbar->Panels(0)->set_Text(QString());
    // The panel was emptied first, so the text found in the entry must have been written during
    // this event and cannot be left over from opening the document.
    EXPECT_EQ(dopo([f] { f->tabella_ds->OnStateChange(f->tabella_ds); }),
              (QStringList{QStringLiteral("stato visualizzazione")}));
    // The button: the screen's step first, then the base's.
    EXPECT_EQ(dopo([f] { f->v_bottone_nuovo->OnClick(f->v_bottone_nuovo); }),
              (QStringList{QStringLiteral("nuovo"), QStringLiteral("nuovo_record")}));
}

// One program parameter and its effect: valore is the raw text of the setting, campo the field
// whose column is looked up, visibile its expected state. With aggiunta the column comes from the
// parameter and the query is checked too.
struct caso_colonne {
    const char* nome;
    const char* parametro;
    const char* valore;
    const char* campo;
    bool visibile;
    bool aggiunta;
};

TEST_F(DbDocumentoBase, ExtraAndHiddenRowColumnsFollowTheProgramParameters)
{
    // The hidden field is matched with its case, so "DESCRIZIONE" leaves descrizione visible. For
    // an extra column the field is the part after the dot, "pcr.quantita" giving quantita, or the
    // whole value without the spaces around it.
    const caso_colonne casi[] = {
        {"hidden in lower case", "colonna_righe_invisibile_01", "descrizione", "descrizione", false, false},
        {"hidden in capitals hides nothing", "colonna_righe_invisibile_02", "DESCRIZIONE", "descrizione", true, false},
        {"extra qualified", "colonna_righe_extra_01", "pcr.quantita", "quantita", true, true},
        {"extra without a dot named by the whole value", "colonna_righe_extra_03", " quantita ", "quantita", true,
         true},
    };
    documento_con_righe();
    for (const caso_colonne& c : casi) {
        SCOPED_TRACE(c.nome);
        // Set before the screen is opened, since the columns and the rows query are shaped by it;
        // each case opens a screen of its own.
        parametro(QLatin1String(c.parametro), QLatin1String(c.valore));
        TGESPCT* f = apri_documento();
        vcl::TColumn* col = colonna(f, QLatin1String(c.campo));
        ASSERT_NE(col, nullptr);
        EXPECT_EQ(col->Visible(), c.visibile);
        if (c.aggiunta) {
            // An added column is headed by the bare field name, without the table, and its yellow
            // title sets it apart.
            EXPECT_EQ(col->Title()->Caption(), QLatin1String(c.campo));
            EXPECT_EQ(col->Title()->Color(), colori_griglia::giallo());
            const QString sql = f->tabella_righe->SQL().Text();
            // The value goes to the end of the select list: "pcr.quantita" must appear as ",
            // pcr.quantita from ". It is trimmed here because the spaces of " quantita " do not
            // reach the query.
            EXPECT_TRUE(
                sql.contains(QStringLiteral(", ") + QString::fromLatin1(c.valore).trimmed() + QStringLiteral(" from ")))
                << sql.toStdString();
            // The spliced text reads: the rows of document 5 show the column.
            apri_numero(f, 5);
            // An open dataset shows that the database accepted the extended text, which comparing
            // strings cannot.
            EXPECT_TRUE(f->tabella_righe->Active());
            EXPECT_NE(f->tabella_righe->FindField(QLatin1String(c.campo)), nullptr);
        }
        // Emptied again so that this case's column does not turn up in the next one.
        parametro(QLatin1String(c.parametro), QString());
    }
}

// ---------------------------------------------------------------------------
// The block between programs

TEST_F(DbDocumentoBase, ARowNumberInSlot29PositionsTheRowsGrid)
{
    documento_con_righe();
    // Filled just before opening, because the screen takes the value when it is shown and empties
    // the block.
    m->passaggio.parametri_tra_programmi[29] = 20;
    TGESPCT* f = apri_documento({}, {}, 5);
    ASSERT_TRUE(f->tabella_righe->Active());
    // Row 20 is the second of three, so finding it current means the slot was used: without it the
    // grid stands on row 10, as the second screen below shows.
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger(), 20);
    EXPECT_TRUE(f->valore_passato);
    EXPECT_TRUE(m->passaggio.parametri_tra_programmi[29].isNull()) << "the show empties the block";

    // Same document, but the block is now empty: the row passed to the first screen must not carry
    // over to the next.
    TGESPCT* senza = apri_documento({}, {}, 5);
    EXPECT_EQ(senza->tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger(), 10);
}

TEST_F(DbDocumentoBase, TheCallingModeInserimentoStartsANewDocumentOnTheKeyPanel)
{
    m->passaggio.parametri_tra_programmi[31] = QStringLiteral("inserimento");
    TGESPCT* f = apri_documento();
    // No key has been pressed, so the insertion state can only come from the mode passed by the
    // caller.
    EXPECT_EQ(f->tabella->State(), dsInsert);
    // The reserved number is not known beforehand, so the test asks just for a positive one.
    EXPECT_GT(f->progressivo_inserimento_record, 0);
    // Cleared once used, so that the mode does not start another document when the key panel is
    // reached again.
    EXPECT_TRUE(f->modalita_gestione_chiamante.isEmpty()) << "asked once";
}

TEST_F(DbDocumentoBase, TheCallingModeModificaPutsTheCallersNumberIntoTheKey)
{
    documento(7, QStringLiteral("sette"));
    m->passaggio.parametri_tra_programmi[31] = QStringLiteral("modifica");
    // Slot 31 carries the mode and slot 30 the number it applies to; both have to be set before
    // the screen opens.
    m->passaggio.parametri_tra_programmi[30] = 7;
    TGESPCT* f = apri_documento();
    EXPECT_EQ(f->progressivo_gestione_chiamante, 7);
    EXPECT_TRUE(f->modalita_gestione_chiamante.isEmpty());
    // The header's dataset must stand on the caller's record, not merely have the number copied
    // into a member.
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("progressivo"))->AsInteger(), 7);
}

// ---------------------------------------------------------------------------
// Number, header, rows grid, row fields and back

TEST_F(DbDocumentoBase, TheUserMovesFromTheNumberToTheRowFieldsAndBack)
{
    documento_con_righe();
    registro_acceso();
    TGESPCT* f = apri_documento();
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
    EXPECT_EQ(f->tipo_programma, QStringLiteral("gesdoc"));
    // With no document read there is no row to work on, so the row fields start disabled.
    EXPECT_FALSE(f->pannello_righe->isEnabled());

    apri_numero(f, 5);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("cinque"));
    EXPECT_EQ(f->progressivo_confermato, 5);
    EXPECT_FALSE(f->primo_accesso_gesdoc);
    EXPECT_TRUE(f->gestito_campi);
    EXPECT_EQ(f->chiamate, QStringList{QStringLiteral("documento_esistente")});
    EXPECT_EQ(registro_dcm_righe(), QStringList{QStringLiteral("pct/5/MARIO")}) << "the document is registered";
    EXPECT_TRUE(f->v_bottone_progressivo->isEnabled());
    EXPECT_TRUE(f->v_bottone_righe->isEnabled());
    // The button of the part one is already in is off: here the header's, and after the move into
    // the grid the rows' button.
    EXPECT_FALSE(f->v_bottone_testata->isEnabled());
    EXPECT_TRUE(f->pannello_griglia_righe->isEnabled());

    tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("griglia_righe"));
    EXPECT_TRUE(f->tool_ins_righe->isEnabled());
    EXPECT_FALSE(f->tool_inserisce_righe->isEnabled()) << "step 1 has no insertion keys";
    EXPECT_TRUE(f->v_bottone_testata->isEnabled());
    EXPECT_FALSE(f->v_bottone_righe->isEnabled());
    EXPECT_FALSE(f->tool_f8->isEnabled());
    EXPECT_TRUE(f->pannello_righe->isEnabled()) << "the current row 10 may be changed";

    // Leaves row 10, so the key and the description checked below belong to a row that had to be
    // chosen.
    tasto(f->v_griglia_righe, Qt::Key_Down);
    tasto(f->v_griglia_righe, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->v_art_codice) << "Tab from the grid into the row fields";
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_righe"));
    EXPECT_EQ(f->chiamate.last(), QStringLiteral("riga_gia_presente"));
    // The row's key is the pair document and row, in that order.
    EXPECT_EQ(f->codice_righe, QVariant(QVariantList{5, 20}));
    EXPECT_EQ(f->v_descrizione_riga->Text(), QStringLiteral("riga 20"));
    // While a row is being edited the number and the header are closed, so the document cannot
    // change underneath it; they open again once the row is left.
    EXPECT_FALSE(f->pannello_codice->isEnabled());
    EXPECT_FALSE(f->pannello_campi->isEnabled());
    EXPECT_TRUE(f->v_bottone_dati_extra_righe->isEnabled());
    EXPECT_TRUE(f->tool_f9->isEnabled()) << "an existing row may be deleted";

    tasto(f->v_art_codice, Qt::Key_F12);
    EXPECT_EQ(f->chiamate.last(), QStringLiteral("dati_extra_righe"));

    // Esc abandons the row and goes back to the grid.
    scrivi(f->v_descrizione_riga, QStringLiteral("cambiata"));
    // The changed text was typed but not confirmed. The checks that follow look at the dataset,
    // back to browsing, and at the table, where the old description must still be.
    tasto(f->v_descrizione_riga, Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
    // The flag must not outlast the Esc it stands for, because a later move out of the row fields
    // has nothing to abandon.
    EXPECT_FALSE(f->tasto_esc);
    EXPECT_EQ(f->tabella_righe->State(), dsBrowse);
    EXPECT_EQ(valore_ditta(QStringLiteral("select descrizione from pcr where progressivo = 5 and riga = 20")),
              QStringLiteral("riga 20"));
    EXPECT_TRUE(f->pannello_codice->isEnabled());

    // Entering the same row again shows that the Esc left the grid and the row fields usable, and
    // gives a row to leave the other way, with Ctrl+Enter.
    tasto(f->v_griglia_righe, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->v_art_codice);
    tasto(f->v_art_codice, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe) << "Ctrl+Enter from the row fields";

    tasto(f->v_griglia_righe, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo) << "Ctrl+Enter from the grid";
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
    // The header has to be gone through again before the rows are reached; the grid entered
    // straight from the number is sent back to it for that reason.
    EXPECT_FALSE(f->gestito_campi);
    EXPECT_FALSE(f->pannello_righe->isEnabled());
    EXPECT_TRUE(registro_dcm_righe().isEmpty()) << "back on the number, the register row goes";
}

TEST_F(DbDocumentoBase, EscInTheRowsGridReturnsToTheNumber)
{
    documento_con_righe();
    TGESPCT* f = nella_griglia();
    // Esc goes straight to the number, without stopping at the header the user came through.
    tasto(f->v_griglia_righe, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
}

TEST_F(DbDocumentoBase, SideButtonsMoveBetweenTheParts)
{
    documento_con_righe();
    TGESPCT* f = nella_griglia();
    // The clicks start from the grid and go to the header, the rows and the number in that order,
    // because the button of the current part is disabled and clicking it would do nothing.
    QTest::mouseClick(f->v_bottone_testata, Qt::LeftButton);
    // Lets the pending events run, so that the focus has settled before it is looked at.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->v_descrizione);
    QTest::mouseClick(f->v_bottone_righe, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
    QTest::mouseClick(f->v_bottone_progressivo, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo);
}

// ---------------------------------------------------------------------------
// The enlarged rows grid and the rows-only window

struct caso_griglia_ingrandita {
    // Both cases run the same steps; the window's state alone decides whether the grid may grow
    // over the header.
    const char* nome;
    bool massimizzata;
};

TEST_F(DbDocumentoBase, TheEnlargedGridCoversTheHeaderUnlessTheWindowIsMaximised)
{
    documento_con_righe();
    for (const caso_griglia_ingrandita& c :
         {caso_griglia_ingrandita{"normal", false}, caso_griglia_ingrandita{"maximised", true}}) {
        SCOPED_TRACE(c.nome);
        TGESPCT* f = apri_documento();
        // Taken before the button is pressed, as the measure the enlarged height has to exceed.
        const QRect normale = f->pannello_griglia_righe->geometry();
        QTest::mouseClick(f->tool_altezza_righe, Qt::LeftButton);
        ASSERT_TRUE(f->tool_altezza_righe->Down());
        // Pressing the button just works out the top and the height to use; the grid takes them on
        // when it is entered.
        EXPECT_GT(f->pannello_griglia_righe_top_variato, 0);
        EXPECT_GT(f->pannello_griglia_righe_height_variato, normale.height());
        if (c.massimizzata) {
            // Maximised after the enlarged measures have been worked out, so they are there to be
            // applied and it is the window's state that keeps them from being used.
            f->setWindowState(Qt::WindowMaximized);
            QApplication::processEvents();
        }
        // Taken after maximising, which may itself move the panels; this is the size the grid must
        // go back to on leaving.
        const QRect prima = f->pannello_griglia_righe->geometry();
        apri_numero(f, 5);
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
        const QRect dentro = f->pannello_griglia_righe->geometry();
        if (c.massimizzata) {
            EXPECT_EQ(dentro, prima);
        } else {
            EXPECT_EQ(dentro.top(), f->pannello_griglia_righe_top_variato);
            EXPECT_EQ(dentro.height(), f->pannello_griglia_righe_height_variato);
        }
        // Back on the number, the grid has its own size again.
        tasto(f->v_griglia_righe, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(f->pannello_griglia_righe->geometry(), prima);
        // Lifted, the grid is not enlarged.
        QTest::mouseClick(f->tool_altezza_righe, Qt::LeftButton);
        // Zero means that no enlargement is in force, so lifting the button has to clear both
        // measures or the next entry would still use them.
        EXPECT_EQ(f->pannello_griglia_righe_top_variato, 0);
        EXPECT_EQ(f->pannello_griglia_righe_height_variato, 0);
    }
}

TEST_F(DbDocumentoBase, CtrlAltShiftGTwiceRestoresTheLayoutAndTheNumberField)
{
    documento_con_righe();
    TGESPCT* f = nella_griglia();
    const auto disposizione = [f] {
        QList<QRect> r;
        // A hidden panel counts as an empty rectangle, so one comparison of the lists covers
        // visibility and position. The key panel is at index 0 and the rows grid at index 4.
        for (QWidget* p :
             std::initializer_list<QWidget*>{f->pannello_codice, f->pannello_campi, f->pannello_bottoni_nuovi,
                                             f->pannello_righe, f->pannello_griglia_righe})
            r << (p->isVisible() ? p->geometry() : QRect());
        return r;
    };
    const QList<QRect> prima = disposizione();
    const Qt::KeyboardModifiers tutti = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

    tasto(f->v_griglia_righe, Qt::Key_G, tutti);
    EXPECT_FALSE(f->pannello_codice->isVisible());
    EXPECT_FALSE(f->pannello_campi->isVisible());
    EXPECT_FALSE(f->pannello_bottoni_nuovi->isVisible());
    // The grid takes over the place where the key panel began, and the next check wants it wider
    // than before.
    EXPECT_EQ(f->pannello_griglia_righe->y(), prima[0].y()) << "the rows grid fills the window";
    EXPECT_GT(f->pannello_griglia_righe->width(), prima[4].width());
    // The key panel's height is kept while the panels are hidden. A value other than 0 therefore
    // marks the rows-only layout, and the second press sets it back to 0.
    EXPECT_NE(f->pannello_codice_height, 0);

    tasto(f->v_griglia_righe, Qt::Key_G, tutti);
    EXPECT_EQ(disposizione(), prima);
    EXPECT_EQ(f->pannello_codice_height, 0);
    // The key was pressed in the grid, yet the focus ends on the number: restoring the layout also
    // starts the movement between the parts again.
    EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo);
}

// ---------------------------------------------------------------------------
// Documents-button mode

struct caso_bottone_documenti {
    const char* nome;
    const char* tabella; // the setting's table, or nullptr for the screen's flag
};

TEST_F(DbDocumentoBase, DocumentsButtonModeSkipsTheNumberAndFillsTheKeyPanel)
{
    // The setting's column has to exist in both tables before imposta can write to it; the default
    // "no" leaves the mode off for rows already there.
    for (const char* t : {"dit", "utn"})
        m->arc->ExecSQL(QStringLiteral("alter table ") + QLatin1String(t) +
                        QStringLiteral(" add column bottone_documenti varchar(2) default 'no'"));
    const caso_bottone_documenti casi[] = {
        {"company setting", "dit"}, {"user setting", "utn"}, {"screen flag", nullptr}};
    for (const caso_bottone_documenti& c : casi) {
        SCOPED_TRACE(c.nome);
        // Both tables are written for each case, so a "si" from the case before is taken back. The
        // user case gives "no" in dit and "si" in utn; the flag case gives "no" in both.
        for (const char* t : {"dit", "utn"})
            imposta(QLatin1String(t), {QStringLiteral("bottone_documenti")},
                    {QLatin1String(c.tabella && QLatin1String(c.tabella) == QLatin1String(t) ? "si" : "no")});
        // The flag is raised just for the case without a table, so that each case has a single
        // source for the mode.
        TGESPCT* f = apri_documento([&](TGESPCT* s) { s->bottone_documenti = !c.tabella; });
        EXPECT_TRUE(f->v_bottone_nuovo->isVisible());
        // The button fills the whole key panel, so the number field beneath it is out of the
        // user's reach.
        EXPECT_EQ(f->v_bottone_nuovo->geometry(), f->pannello_codice->contentsRect());
        EXPECT_FALSE(f->v_progressivo->focusPolicy() & Qt::TabFocus) << "Tab skips the number";

        fuoco(f->v_bottone_nuovo);
        EXPECT_TRUE(f->v_bottone_nuovo->font().bold());
        // The keys are sent to the button although the number field is what handles them; the
        // focus must be back on the button each time, or the next key would go elsewhere.
        for (Qt::Key k : {Qt::Key_F2, Qt::Key_F3}) {
            tasto(f->v_bottone_nuovo, k);
            EXPECT_EQ(QApplication::focusWidget(), f->v_bottone_nuovo) << "the number field handles the key";
        }
        QTest::mouseClick(f->tool_f3, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), f->v_bottone_nuovo) << "after F3 the focus comes back";
        f->v_bottone_nuovo->Click();
        QApplication::processEvents();
        EXPECT_EQ(f->tabella->State(), dsInsert) << "the button starts a document";
        EXPECT_GT(f->progressivo_inserimento_record, 0);
        // The insertion is abandoned, so that no unfinished document is left pending when the next
        // case opens its own screen.
        f->tabella->Cancel();
    }
    // With both settings at "no" and the flag left alone, this screen is the counterpart: the
    // button is hidden and Tab stops at the number again.
    imposta(QStringLiteral("utn"), {QStringLiteral("bottone_documenti")}, {QStringLiteral("no")});
    TGESPCT* normale = apri_documento();
    EXPECT_FALSE(normale->v_bottone_nuovo->isVisible());
    EXPECT_TRUE(normale->v_progressivo->focusPolicy() & Qt::TabFocus);
}

// ---------------------------------------------------------------------------
// Export and the full-screen grid

TEST_F(DbDocumentoBase, ExportToTheQueryProgramHandsTheRowsQuery)
{
    documento_con_righe();
    TGESPCT* f = apri_documento();
    // Clicked while the focus is still on the number: the item must do nothing there, and the
    // empty list makes the single launch counted later unambiguous.
    f->EsportagrigliainGESQUERY1->Click();
    EXPECT_TRUE(TESEQUERY::lanci.isEmpty()) << "only from the rows grid";

    apri_numero(f, 5);
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
    f->EsportagrigliainGESQUERY1->Click();
    ASSERT_EQ(TESEQUERY::lanci.size(), 1);
    // The hand-over is a list of four texts, ending with the query as the grid runs it and the
    // document's number, the value for its parameter.
    const QStringList atteso{QStringLiteral("RIGHE"), QStringLiteral("GESPCT_QUERY"), f->tabella_righe->SQL().Text(),
                             QStringLiteral("5")};
    const QVariantList dato = TESEQUERY::lanci[0].toList();
    // The sizes are compared with an ASSERT because the loop below indexes both lists.
    ASSERT_EQ(dato.size(), atteso.size());
    for (int i = 0; i < dato.size(); ++i) {
        // The type is checked as well as the text, because toString would turn an integer 5 into
        // the same "5" and hide the difference.
        EXPECT_EQ(dato[i].typeId(), QMetaType::QString) << i;
        EXPECT_EQ(dato[i].toString(), atteso[i]) << i;
    }
}

TEST_F(DbDocumentoBase, TheFullScreenGridShowsTheSameColumnsOverTheSameRows)
{
    documento_con_righe();
    // One column is hidden, so the copy can be checked for visibility too and not just for the
    // visible columns.
    parametro(QStringLiteral("colonna_righe_invisibile_01"), QStringLiteral("art_codice"));
    TGESPCT* f = nella_griglia();
    // An unusual width set on the live grid: finding it in the copy means the widths are taken
    // from the grid as it stands, not from its defaults.
    colonna(f, QStringLiteral("descrizione"))->set_Width(123);
    bool vista = false;
    driver->let_run(QStringLiteral("VISGRIDOC"));
    // Scheduled before the click, because the click does not return until the full-screen window
    // is closed; the function runs inside that window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<TVISGRIDOC*>(QApplication::activeModalWidget());
        // An ASSERT leaves just this function, not the test; vista then stays false and the check
        // after the click reports it.
        ASSERT_NE(v, nullptr);
        vista = true;
        EXPECT_TRUE(v->isMaximized());
        EXPECT_EQ(v->windowTitle(), QStringLiteral("VISGRIDOC Visualizazione dati griglia"));
        // The very same data source, so both grids follow one dataset and no second query is
        // needed.
        EXPECT_EQ(v->v_griglia->DataSource(), f->tabella_righe_ds);
        ASSERT_EQ(v->v_griglia->Columns()->Count(), f->v_griglia_righe->Columns()->Count());
        for (int i = 0; i < v->v_griglia->Columns()->Count(); ++i) {
            const vcl::TColumn* a = v->v_griglia->Columns()->Items(i);
            const vcl::TColumn* da = f->v_griglia_righe->Columns()->Items(i);
            EXPECT_EQ(a->FieldName(), da->FieldName());
            EXPECT_EQ(a->Title()->Caption(), da->Title()->Caption());
            EXPECT_EQ(a->Title()->Color(), da->Title()->Color());
            EXPECT_EQ(a->Visible(), da->Visible());
            EXPECT_EQ(a->Width(), da->Width());
        }
        // Closes the window, which lets the blocked click below return.
        QTest::keyClick(v->v_griglia, Qt::Key_Escape);
    });
    f->visualizzagrigliaapienovideo1->Click();
    EXPECT_TRUE(vista);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---------------------------------------------------------------------------
// Keys of the rows parts

TEST_F(DbDocumentoBase, ARowPostItOnAnUnstoredDocumentIsRefused)
{
    TGESPCT* f = apri_documento();
    tasto(f->v_progressivo, Qt::Key_Insert);
    // The refusal depends on this state: the header is being inserted and has no stored record a
    // note could belong to.
    ASSERT_EQ(f->tabella->State(), dsInsert);
    // Created after the screen is open and placed above the dialog driver, so it sees the boxes of
    // the loop below while the driver goes on answering them.
    tipi_messaggi tipi;
    for (Qt::Key k : {Qt::Key_P, Qt::Key_F1}) {
        // As in the row fields of the document being entered.
        f->parte_attiva = QStringLiteral("pannello_righe");
        // The answer is prepared before the key, since the box is modal and the key press does not
        // return until it has been answered.
        driver->answer_message(vcl::mrOk, QStringLiteral("il record deve essere prima memorizzato"));
        tasto(QApplication::focusWidget(), k, Qt::ControlModifier | Qt::AltModifier);
    }
    // One box for each of the two keys; a key that was ignored or that warned twice would change
    // the count.
    ASSERT_EQ(tipi.tipi.size(), 2u);
    for (vcl::MsgDlgType t : tipi.tipi)
        EXPECT_EQ(t, vcl::mtInformation) << "kind 100";
}

// ---------------------------------------------------------------------------
// Printing with the register, and the register at the end

TEST_F(DbDocumentoBase, PrintingRegistersTheDocumentForItsLength)
{
    documento_con_righe();
    registro_acceso();
    esegui_ditta(QStringLiteral("insert into dcm (tabella, progressivo, utente_modifica) values ('pct', 5, 'LUCIA')"));
    // With a password set, the warning about the other user is followed by the password form.
    imposta(QStringLiteral("dit"), {QStringLiteral("pswd_documento_in_modifica")}, {QStringLiteral("segreta")});
    TGESPCT* f = apri_documento([](TGESPCT* s) { s->programma_stampa = QStringLiteral("ESEQUERY"); });
    // The header read through the key panel, then back on its number.
    driver->answer_message(vcl::mrOk, QStringLiteral("LUCIA"));
    // The form is closed with OK and nothing typed, so the password counts as not given and the
    // document is refused.
    driver->handle_form(QStringLiteral("TIMPALF"), [](QWidget*) { return int(vcl::mrOk); });
    apri_numero(f, 5);
    EXPECT_TRUE(f->torna_progressivo) << "refused at the key panel";
    tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    tasto(f->v_griglia_righe, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f->v_progressivo);
    ASSERT_EQ(int(f->v_progressivo->Value()), 5);
    // Checked here so that the flag, found raised after the print key, must come from the print's
    // own refusal and not from the earlier one at the key panel.
    EXPECT_FALSE(f->torna_progressivo);
    // Another user has it and the password is not given: no print.
    driver->answer_message(vcl::mrOk, QStringLiteral("LUCIA"));
    driver->handle_form(QStringLiteral("TIMPALF"), [](QWidget*) { return int(vcl::mrOk); });
    // Printing from the number goes through the register as well: the message and the password
    // form prepared above are both used up by this key.
    tasto(f->v_progressivo, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(f->torna_progressivo);
    EXPECT_TRUE(TESEQUERY::lanci.isEmpty());

    // The other user's row goes away, so the same key now finds the document free.
    esegui_ditta(QStringLiteral("delete from dcm"));
    // Set to 0 so that the 5 found after the print has to be put there by the print itself.
    f->progressivo_confermato = 0;
    tasto(f->v_progressivo, Qt::Key_F1, Qt::ControlModifier);
    // The list was empty after the refused attempt, so this one launch belongs to the second key
    // press.
    ASSERT_EQ(TESEQUERY::lanci.size(), 1) << "the print ran";
    EXPECT_EQ(f->progressivo_confermato, 5);
    EXPECT_TRUE(registro_dcm_righe().isEmpty()) << "and the register row went after it";
}

TEST_F(DbDocumentoBase, ClosingTheScreenRemovesOnlyItsOwnRegisterRow)
{
    documento_con_righe();
    registro_acceso();
    esegui_ditta(QStringLiteral("insert into dcm (tabella, progressivo, utente_modifica) values ('pct', 5, 'LUCIA')"));
    // A QPointer, because the screen is destroyed within the test and a plain pointer would be
    // left dangling.
    QPointer<TGESPCT> f = apri_documento();
    // No password is set in this test, so after the message the document opens and the register
    // holds a row for each user.
    driver->answer_message(vcl::mrOk, QStringLiteral("LUCIA"));
    apri_numero(f, 5);
    EXPECT_EQ(registro_dcm_righe(), (QStringList{QStringLiteral("pct/5/LUCIA"), QStringLiteral("pct/5/MARIO")}));
    f->hide();
    vcl::TForm::Free(f);
    // Delivers the pending deletions now, so that the screen is really gone before the register is
    // read again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Both rows name the same table and number, so the removal has to tell them apart by user:
    // MARIO's goes and LUCIA's stays.
    EXPECT_EQ(registro_dcm_righe(), QStringList{QStringLiteral("pct/5/LUCIA")});
}

} // namespace

namespace {

TEST_F(DbDocumentoBase, TheLauncherOpensTheDocumentScreenOnTheNumberItIsGiven)
{
    documento_con_righe();
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("gespct"), 5, false));
    TGESPCT* f = nullptr;
    // The launcher does not return the screen, so it is looked for among the top-level windows;
    // one that is hidden is passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TGESPCT*>(w); s && s->isVisible())
            f = s;
    ASSERT_NE(f, nullptr);
    // This screen was not opened through the fixture's own helper, so it is added by hand to the
    // fixture's list of open screens.
    aperte.append(f);
    QApplication::setActiveWindow(f);
    // The focus checks need an active window; without this wait focusWidget could still be null or
    // belong to another window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo) << "the screen opens on its number";
    EXPECT_EQ(int(f->v_progressivo->Value()), 5);
    EXPECT_TRUE(f->valore_passato);
    // Opening on a number does not yet enter the document here: leaving the number field is what
    // takes the user on to the header.
    tasto(f->v_progressivo, Qt::Key_Tab);
    EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("cinque"));
    tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
    EXPECT_EQ(f->tabella_righe->RecordCount(), 3);
}

} // namespace

namespace {

TEST_F(DbDocumentoBase, ANewDocumentIsRegisteredUntilEscAbandonsIt)
{
    registro_acceso();
    TGESPCT* f = apri_documento();
    tasto(f->v_progressivo, Qt::Key_Insert);
    // Read while the insertion is pending, since the reserved number cannot be predicted and the
    // later checks are built from it.
    const int numero = f->progressivo_inserimento_record;
    ASSERT_GT(numero, 0);
    // Moves the focus just when Insert has not already brought it to the header, because it is
    // entering the header that registers the document.
    if (QApplication::focusWidget() != f->v_descrizione)
        fuoco(f->v_descrizione);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    EXPECT_EQ(f->chiamate, QStringList{QStringLiteral("documento_nuovo")});
    EXPECT_EQ(f->progressivo_confermato, numero);
    EXPECT_EQ(registro_dcm_righe(),
              QStringList{QStringLiteral("pct/") + QString::number(numero) + QStringLiteral("/MARIO")});
    EXPECT_FALSE(f->pannello_griglia_righe->isEnabled()) << "no rows before the header is stored";
    EXPECT_FALSE(f->v_bottone_righe->isEnabled());

    tasto(f->v_descrizione, Qt::Key_F12);
    EXPECT_EQ(f->chiamate.last(), QStringLiteral("dati_extra_testata"));

    tasto(f->v_descrizione, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo);
    EXPECT_TRUE(registro_dcm_righe().isEmpty()) << "the refresh of a document that does not exist";
    // The reserved number was never written to the header table, so abandoning the document leaves
    // nothing to delete.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from pct")), QStringLiteral("0"));
}

TEST_F(DbDocumentoBase, ANewDocumentIsStoredUnderItsReservedNumber)
{
    TGESPCT* f = apri_documento();
    tasto(f->v_progressivo, Qt::Key_Insert);
    // A copy is needed: once the document is stored the member goes back to 0, as checked below.
    const int numero = f->progressivo_inserimento_record;
    ASSERT_GT(numero, 0);
    if (QApplication::focusWidget() != f->v_descrizione)
        fuoco(f->v_descrizione);
    scrivi(f->v_descrizione, QStringLiteral("nuovo"));
    tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
    // Looked up by the reserved number, so a header stored under another number would give no
    // match.
    EXPECT_EQ(valore_ditta(QStringLiteral("select descrizione from pct where progressivo = :p"), {numero}),
              QStringLiteral("nuovo"));
    EXPECT_EQ(f->progressivo_confermato, numero);
    // Nothing is reserved any more, while the number stays in the field and as the confirmed one:
    // the document now counts as an existing one.
    EXPECT_EQ(f->progressivo_inserimento_record, 0);
    EXPECT_EQ(int(f->v_progressivo->Value()), numero);
}

TEST_F(DbDocumentoBase, TheGridEnteredStraightFromTheNumberSendsTheFocusThroughTheHeader)
{
    documento_con_righe();
    TGESPCT* f = nella_griglia();
    // Goes back to the number first, which marks the header as not gone through while the grid
    // stays enabled for the number shown.
    tasto(f->v_griglia_righe, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f->v_progressivo);
    ASSERT_TRUE(f->pannello_griglia_righe->isEnabled()) << "the number shown is not 0";
    fuoco(f->v_griglia_righe);
    // The focus is redirected from within its own change, so the events have to run before the
    // result is read.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->v_descrizione);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
}

} // namespace

namespace {

TEST_F(DbDocumentoBase, TheRowsPanelsFollowTheWindowSize)
{
    TGESPCT* f = apri_documento();
    // The first position below the panel is its top plus its height: 400 and 120 give 520, the y a
    // status bar right under it would have. QRect::bottom would give 519.
    const auto fondo_righe = [f] { return f->pannello_righe->y() + f->pannello_righe->height(); };
    EXPECT_EQ(fondo_righe(), f->statusbar->y());
    const int griglia = f->pannello_griglia_righe->height();
    // Width and height grow by different amounts, so a panel that followed the wrong one would
    // show up in the checks.
    f->resize(f->width() + 80, f->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(fondo_righe(), f->statusbar->y()) << "the row fields stay above the status bar";
    // The full 100 goes to the grid: the row fields move down with the status bar instead of
    // sharing the new height.
    EXPECT_EQ(f->pannello_griglia_righe->height(), griglia + 100) << "the grid takes the new room";
    // The header reaches exactly to the left edge of the button panel, so the extra width leaves
    // neither a gap nor an overlap.
    EXPECT_EQ(f->pannello_campi->width(), f->pannello_bottoni_nuovi->x());
}

} // namespace
