// The record services of the archive base on the test screens: the copy
// under a new code, the print program, the navigator started from a field,
// the record information and count, the definitions program, the first-use
// hint of the simplified interface and the key map, each driven by its keys
// or buttons as a user drives them.
#include "QVGESARC.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "QVIMPALF.h"
#include "QVNAVIGA.h"
#include "QVPOSTIT.h"
#include "TDataSet.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRzDBCheckBox.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TempFolder.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "schermate_gesarc.h"
#include "ProgrammaLanciato.h"

using namespace prova_gesarc;

namespace {

using vx_test::TPROGRAMMALANCIATO;

// The archive screen whose copy check answers as the test says.
class TGESTSTCOPIA : public TGESTST {
    Q_OBJECT
public:
    using TGESTST::TGESTST;
    // The answer duplica_ok gives; the test sets it once the screen is open and before it presses
    // F7.
    bool consenti = true;
    // The codes the screen asked about, in order, so a test can tell that the check ran once and
    // with the typed value.
    QStringList chiesti;
    bool duplica_ok(const QVariant& valore) override
    {
        chiesti << valore.toString();
        return consenti;
    }
};

// Class names are T plus the program code, so the program STATST is found as TSTATST. All three
// names are registered to the same test form, which stands for whatever the screen launches.
const char* const programmi_di_prova[] = {"TSTATST", "TSTASPECIALE", "TGESCPR"};

class DbServiziArchivio : public DbSchermataArchivio {
protected:
    void SetUp() override
    {
        DbSchermataArchivio::SetUp();
        for (const char* nome : programmi_di_prova)
            registra_classe<TPROGRAMMALANCIATO>(QLatin1String(nome));
    }

    // attivo is "no" unless given, which the navigator tests use to keep rows out of a list of the
    // "si" records.
    void riga_tst(const QString& codice, const QString& descrizione, const QString& attivo = QStringLiteral("no"))
    {
        esegui_ditta(QStringLiteral("insert into tst (codice, descrizione, attivo) values (:c, :d, :a)"),
                     {codice, descrizione, attivo});
    }
    // The code put into the key field, then the focus into the fields.
    static void leggi(TGESTST* f, const QString& codice)
    {
        // The focus has to be in the key field before the text changes, so that moving to the
        // description counts as leaving the key; that is what reads the record.
        fuoco(f->v_codice);
        f->v_codice->set_Text(codice);
        fuoco(f->v_descrizione);
    }
    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, k, m);
        // Lets queued focus changes and openings finish before the test looks at the result.
        QApplication::processEvents();
    }
    static void premi(vcl::TRzToolButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    static QString codice_mostrato(TGESARC* f)
    {
        if (!f->tabella->Active() || f->tabella->IsEmpty())
            return QString();
        // The field name comes from the screen, so this works on any of the test screens; for a
        // two-field key it gives the first part only.
        return f->tabella->FieldByName(f->nome_campo_codice_01)->AsString();
    }
    // The code of the last program the launcher opened.
    QString ultimo_programma() const { return m->programmi_recenti.value(m->programmi_recenti.size() - 1); }
};

// ---------------------------------------------------------------------------
// Copy (F7)

struct caso_duplica {
    const char* nome;
    // "tst", a table of the same shape named "nom" or "dit", or the
    // two-field key "tsd" (source a/b, another record x/b).
    const char* tabella;
    // Becomes the screen's tipo_campo_duplica: "numero" pads the typed value with zeros, "alfa"
    // takes it as a text.
    const char* tipo;
    // The length of the key, up to which a "numero" value is padded: 42 with length 6 is stored as
    // 000042.
    int lunghezza;
    // What the value dialog hands back, a number or a text to match tipo.
    QVariant digitato;
    // The key stored; nullptr: no copy.
    const char* atteso;
    // The message expected; nullptr: none.
    const char* messaggio;
    // The answer of duplica_ok. It has no effect in the tsd cases, whose screen is not a
    // TGESTSTCOPIA.
    bool consenti;
};

// GoogleTest finds this overload by the argument's type and prints the case name in a failure,
// instead of the raw bytes of the struct.
void PrintTo(const caso_duplica& c, std::ostream* os) { *os << c.nome; }

class DbDuplicaRecord : public DbServiziArchivio, public ::testing::WithParamInterface<caso_duplica> {
protected:
    // The order of these columns has to match the values 11, 12, 'ec', 13 in both inserts of
    // prepara.
    static QString integrazione()
    {
        return QStringLiteral("id_vtiger, id_ecommerce, codice_ecommerce, id_ecommerce_immagine");
    }
    // Has to run before the screen is opened, because it changes the table that the screen's query
    // reads.
    void prepara(const QString& tabella)
    {
        // "nom" and "dit" are rebuilt with the columns of tst, so the same screen can work on them
        // once its query names them.
        if (tabella != QStringLiteral("tst") && tabella != QStringLiteral("tsd")) {
            esegui_ditta(QStringLiteral("drop table if exists ") + tabella);
            esegui_ditta(QStringLiteral("create table ") + tabella + QStringLiteral(" like tst"));
        }
        esegui_ditta(
            QStringLiteral("alter table ") + tabella +
            QStringLiteral(" add id_vtiger int default 0, add id_ecommerce int default 0, add "
                           "codice_ecommerce varchar(20) default '', add id_ecommerce_immagine int default 0"));
        // Only tsd needs id_origine added; the tables shaped like tst already have it, as the
        // insert at the end relies on.
        if (tabella == QStringLiteral("tsd")) {
            esegui_ditta(QStringLiteral("alter table tsd add id_origine int default 0"));
            // The source row a/b has a value other than the default in each column that must stay
            // behind, so a column copied by mistake would show up.
            esegui_ditta(QStringLiteral("insert into tsd (codice_01, codice_02, descrizione, ") + integrazione() +
                         QStringLiteral(", id_origine) values ('a', 'b', 'uno', 11, 12, 'ec', 13, 77), ('x', 'b', "
                                        "'altro', 0, 0, '', 0, 0)"));
            return;
        }
        esegui_ditta(QStringLiteral("insert into ") + tabella + QStringLiteral(" (codice, descrizione, ") +
                     integrazione() +
                     QStringLiteral(", id_origine) values ('A1', 'uno', 11, 12, 'ec', 13, 77), ('B1', 'altro', 0, "
                                    "0, '', 0, 0)"));
    }
};

TEST_P(DbDuplicaRecord, TheCopyTakesTheSourceFieldsUnderTheNewKeyOrNothing)
{
    const caso_duplica& c = GetParam();
    const QString tabella = QLatin1String(c.tabella);
    prepara(tabella);
    TGESARC* f = nullptr;
    QWidget* campo = nullptr;
    // Stays null for the two-field screen, which has no duplica_ok to watch.
    TGESTSTCOPIA* copia = nullptr;
    QString colonna = QStringLiteral("codice");
    if (tabella == QStringLiteral("tsd")) {
        auto* s = apri<TGESTSD>();
        fuoco(s->v_codice_01);
        // Both parts of the key are set before the focus leaves the panel, since the record is
        // read with the two together.
        s->v_codice_01->set_Text(QStringLiteral("a"));
        s->v_codice_02->set_Text(QStringLiteral("b"));
        fuoco(s->v_descrizione);
        f = s;
        campo = s->v_descrizione;
        colonna = QStringLiteral("codice_01");
    } else {
        // The function changes the screen before it opens, so its first read already goes to the
        // table of this case.
        copia = apri<TGESTSTCOPIA>([&](TGESTSTCOPIA* s) {
            s->sql_tabella = QStringLiteral("select * from ") + tabella + QStringLiteral(" where codice = :codice");
        });
        copia->consenti = c.consenti;
        leggi(copia, QStringLiteral("A1"));
        f = copia;
        campo = copia->v_descrizione;
    }
    // F7 copies the record shown in the fields, so the source must have been read and the key
    // panel left by now.
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    f->tipo_campo_duplica = QLatin1String(c.tipo);
    f->lunghezza_codice = c.lunghezza;
    f->tool_f7->setEnabled(true); // a screen that copies enables the button itself
    // Plays a confirmed value dialog: the typed code is written into valore_passato and
    // premuto_escape is cleared, which is where the screen looks for the outcome.
    driver->handle_form(QStringLiteral("TIMPALF"), [&c](QWidget* w) {
        auto* d = static_cast<TIMPALF*>(w);
        d->valore_passato = c.digitato;
        d->premuto_escape = false;
        return int(vcl::mrOk);
    });
    if (c.messaggio)
        driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
    tasto(campo, Qt::Key_F7);

    const QString righe = valore_ditta(QStringLiteral("select count(*) from ") + tabella);
    // prepara leaves two rows, the source and another one, so 3 means a single copy and 2 means
    // none.
    EXPECT_EQ(righe, c.atteso ? QStringLiteral("3") : QStringLiteral("2"));
    if (copia && !c.consenti) {
        // One entry, equal to the typed value: the screen asked once, and before anything was
        // stored.
        EXPECT_EQ(copia->chiesti, QStringList{c.digitato.toString()});
    }
    if (!c.atteso) {
        // Without a copy, codice_duplicato tells the two reasons apart. It holds the code when the
        // key was already taken and the message came, and is empty when duplica_ok refused without
        // a message.
        EXPECT_EQ(f->codice_duplicato.toString().isEmpty(), !c.messaggio);
        return;
    }
    EXPECT_FALSE(f->duplicazione_fallita);
    EXPECT_EQ(f->codice_duplicato.toString(), QLatin1String(c.atteso));
    // Every field of the source but its own id and creation time; the
    // integration fields of other systems stay empty.
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat_ws('/', descrizione, coalesce(id_vtiger, 0), "
                                          "coalesce(id_ecommerce, 0), coalesce(codice_ecommerce, ''), "
                                          "coalesce(id_ecommerce_immagine, 0), coalesce(id_origine, 0)) from ") +
                               tabella + QStringLiteral(" where ") + colonna + QStringLiteral(" = :c"),
                           {QLatin1String(c.atteso)}),
              QStringLiteral("uno/0/0//0/0"));
    // On a two-field key only the first part is asked for and the second comes from the source:
    // a/b copied under y becomes y/b.
    if (tabella == QStringLiteral("tsd")) {
        EXPECT_EQ(
            valore_ditta(QStringLiteral("select codice_02 from tsd where codice_01 = :c"), {QLatin1String(c.atteso)}),
            QStringLiteral("b"));
    }
}

// A slash on nom and a dot on dit both become an underscore, so A/2 and A.2 are stored as A_2,
// while tst keeps A.2/3 as typed. On tsd the code x is refused because the copy would be x/b,
// which prepara has already stored.
const caso_duplica casi_duplica[] = {
    {"NumeroConZeri", "tst", "numero", 6, 42, "000042", nullptr, true},
    {"BarraNeiNominativi", "nom", "alfa", 20, QStringLiteral("A/2"), "A_2", nullptr, true},
    {"PuntoNelleDitte", "dit", "alfa", 20, QStringLiteral("A.2"), "A_2", nullptr, true},
    {"AltriArchiviCodiceComeDigitato", "tst", "alfa", 20, QStringLiteral("A.2/3"), "A.2/3", nullptr, true},
    {"CodiceEsistenteUnCampo", "tst", "alfa", 20, QStringLiteral("B1"), nullptr,
     "il nuovo codice è già presente in archivio\rB1", true},
    {"CodiceEsistenteDueCampi", "tsd", "alfa", 10, QStringLiteral("x"), nullptr,
     "il nuovo codice è già presente in archivio\rx", true},
    {"NuovoCodiceDueCampi", "tsd", "alfa", 10, QStringLiteral("y"), "y", nullptr, true},
    {"DuplicaOkFalsoNonCambiaNulla", "tst", "alfa", 20, QStringLiteral("A2"), nullptr, nullptr, false},
};

// The test names come from nome, which must be unique in the table and made of letters, digits or
// underscores for GoogleTest to accept it.
INSTANTIATE_TEST_SUITE_P(DbCasi, DbDuplicaRecord, ::testing::ValuesIn(casi_duplica),
                         [](const ::testing::TestParamInfo<caso_duplica>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------------------
// Print (Ctrl+F1)

struct caso_stampa {
    // Becomes the test's name, so it has to be unique and without spaces.
    const char* nome;
    // The screen's own field; the program row's print program (nullptr:
    // no parameter row).
    const char* programma_stampa;
    // nullptr leaves the pgp row out, while an empty text inserts a row that names no program. The
    // two cases must end alike, with the program found from the class name.
    const char* dal_programma;
    // The program opened; nullptr: none, and `messaggio` instead.
    const char* atteso;
    // Filled in only where atteso is null: a case expects either a launch or a refusal.
    const char* messaggio;
};

void PrintTo(const caso_stampa& c, std::ostream* os) { *os << c.nome; }

class DbStampaArchivio : public DbServiziArchivio, public ::testing::WithParamInterface<caso_stampa> {};

TEST_P(DbStampaArchivio, CtrlF1OpensThePrintProgramWithTheArchiveCode)
{
    const caso_stampa& c = GetParam();
    programma(QStringLiteral("GESTST"));
    // The row is written before the screen opens and belongs to the program GESTST, the code of
    // the screen under test.
    if (c.dal_programma)
        m->arc->ExecSQL(
            QStringLiteral("insert into pgp (prg_codice, prg_codice_programma_stampa) values ('GESTST', :p)"),
            {QLatin1String(c.dal_programma)});
    TGESTST* f = apri<TGESTST>();
    // Set with the screen already open, so the choice of program is made at the key press and not
    // at the opening.
    f->programma_stampa = QLatin1String(c.programma_stampa);
    f->codice_archivio = QStringLiteral("K9");
    // Filled while the launched form is up and read after the key press; it has to outlive both.
    vx_test::programma_lanciato lanciato;
    if (c.atteso)
        atteso_lancio(*driver, *m, lanciato);
    else
        driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
    tasto(f->v_codice, Qt::Key_F1, Qt::ControlModifier);
    if (!c.atteso) {
        // A refusal must not leave a trace in the list of recent programs either.
        EXPECT_TRUE(m->programmi_recenti.isEmpty());
        return;
    }
    EXPECT_EQ(ultimo_programma(), QLatin1String(c.atteso));
    EXPECT_EQ(lanciato.parametro.toString(), QStringLiteral("K9"));
}

// The screen's own field comes first, then the pgp row, then the class name, where TGESTST gives
// STATST with GES turned into STA. "nessuno" in the screen's field stops the print even though the
// row names a program.
const caso_stampa casi_stampa[] = {
    {"DallaRigaDelProgramma", "", "STASPECIALE", "STASPECIALE", nullptr},
    {"DalNomeDellaClasse", "", nullptr, "STATST", nullptr},
    {"RigaVuotaDalNomeDellaClasse", "", "", "STATST", nullptr},
    {"DellaSchermata", "STASPECIALE", "STATST", "STASPECIALE", nullptr},
    {"Nessuno", "nessuno", "STASPECIALE", nullptr, "la stampa dell'archivio non è prevista"},
};

INSTANTIATE_TEST_SUITE_P(DbCasi, DbStampaArchivio, ::testing::ValuesIn(casi_stampa),
                         [](const ::testing::TestParamInfo<caso_stampa>& i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------------------
// Navigator (Ctrl+F3)

class DbNavigatoreArchivio : public DbServiziArchivio {
protected:
    // A QPointer does not own the screen and turns null if the screen is destroyed.
    QPointer<TGESTST> f;
    void SetUp() override
    {
        DbServiziArchivio::SetUp();
        // A1, C3 and ZZ share the description, and ZZ is the one that filtro_base keeps out. The
        // quote and the final backslash in the text would upset a value pasted into the SQL, so
        // finding both rows shows that it travels as a parameter.
        riga_tst(QStringLiteral("A1"), QStringLiteral("l'ora\\"), QStringLiteral("si"));
        riga_tst(QStringLiteral("B2"), QStringLiteral("Bruno"));
        riga_tst(QStringLiteral("C3"), QStringLiteral("l'ora\\"), QStringLiteral("si"));
        riga_tst(QStringLiteral("ZZ"), QStringLiteral("l'ora\\"));
        f = apri<TGESTST>([](TGESTST* s) { s->filtro_base = QStringLiteral("codice <> 'ZZ'"); });
        // The check box needs the same two texts that the attivo column holds, because the
        // navigator takes its filter value from it.
        f->v_attivo->set_ValueChecked(QStringLiteral("si"));
        f->v_attivo->set_ValueUnchecked(QStringLiteral("no"));
    }
    // The value dialog answered with `valore`; its request kept.
    void risposta(const QVariant& valore, QString* tipo = nullptr, QString* titolo = nullptr, int* larghezza = nullptr,
                  QVariant* proposto = nullptr)
    {
        // The pointers are copied into the handler, so the caller's variables must live until the
        // dialog has been answered. A null pointer means that the caller does not want that
        // detail.
        driver->handle_form(QStringLiteral("TIMPALF"), [=](QWidget* w) {
            auto* d = static_cast<TIMPALF*>(w);
            if (tipo)
                *tipo = d->tipo_campo;
            if (titolo)
                *titolo = d->v_form_caption + u'|' + d->v_descrizione_caption;
            if (larghezza)
                *larghezza = d->v_width_campo;
            // Read before the answer overwrites it: valore_passato carries the proposed value in
            // and the chosen one out.
            if (proposto)
                *proposto = d->valore_passato;
            d->valore_passato = valore;
            d->premuto_escape = false;
            return int(vcl::mrOk);
        });
    }
    // The lists are children of the screen, so an empty result means that none was opened from it.
    QList<TNAVIGA*> navigatori() const { return f->findChildren<TNAVIGA*>(); }
    static QStringList codici(TNAVIGA* n)
    {
        QStringList c;
        TMyQuery_vx* q = n->query;
        // The rows are read by index and not with Next, because moving the list's current record
        // would move the screen as well.
        for (int i = 0; i < q->RecordCount(); ++i)
            c << q->text_at(i, q->FieldByName(QStringLiteral("codice"))->Index());
        return c;
    }
};

TEST_F(DbNavigatoreArchivio, CtrlF3OnAFieldListsItsRecordsTheScreenFollowsAndTheCloseGivesTheFilterBack)
{
    leggi(f, QStringLiteral("A1"));
    ASSERT_TRUE(f->tool_ctrl_f3->isEnabled());
    QString tipo, titolo;
    int larghezza = 0;
    QVariant proposto;
    risposta(QStringLiteral("l'ora\\"), &tipo, &titolo, &larghezza, &proposto);
    tasto(f->v_descrizione, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(tipo, QStringLiteral("alfa"));
    // The field name appears twice: in the title of the dialog after "Selezione" and, after the
    // bar, as the label of the value.
    EXPECT_EQ(titolo, QStringLiteral("Selezione descrizione|descrizione"));
    EXPECT_EQ(larghezza, 40);
    EXPECT_EQ(proposto.toString(), QStringLiteral("l'ora\\"));
    ASSERT_EQ(navigatori().size(), 1);
    TNAVIGA* n = navigatori().first();
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->filtro_navigatore, QStringLiteral("tst.descrizione"));
    EXPECT_EQ(n->tipo_variabile, QStringLiteral("alfa"));
    EXPECT_EQ(n->margine_superiore, f->y());
    EXPECT_EQ(n->altezza, f->height());
    EXPECT_EQ(codici(n), (QStringList{"A1", "C3"})) << "the base filter keeps ZZ out";
    EXPECT_TRUE(n->query->SQL().Text().contains(QStringLiteral(":parametro_01")));
    EXPECT_FALSE(f->attivato_navigatore);
    // Opening the list sends the screen back to the key panel in browse state, ready to follow the
    // list without a record being edited.
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
    EXPECT_EQ(f->tabella->State(), dsBrowse);

    // Scrolling the list moves the screen.
    n->query->Next();
    EXPECT_EQ(codice_mostrato(f), QStringLiteral("C3"));

    // A second Ctrl+F3 while the list is open: the warning, no second list.
    mostra(f);
    leggi(f, QStringLiteral("A1"));
    ASSERT_TRUE(f->tool_ctrl_f3->isEnabled());
    risposta(QStringLiteral("Bruno"));
    driver->answer_message(vcl::mrOk, QStringLiteral("il navigatore è già in esecuzione"));
    tasto(f->v_descrizione, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(navigatori().size(), 1);

    // The filter is taken off by hand, so finding the base filter after Close shows that the close
    // itself put it back.
    f->tabella->set_Filter(QString());
    f->tabella->set_Filtered(false);
    n->Close();
    EXPECT_EQ(f->tabella->Filter(), QStringLiteral("codice <> 'ZZ'"));
    EXPECT_TRUE(f->tabella->Filtered());
}

TEST_F(DbNavigatoreArchivio, EscInTheValueDialogOpensNothing)
{
    leggi(f, QStringLiteral("A1"));
    // Plays Esc in the value dialog: no value, and premuto_escape set for the screen to see.
    driver->handle_form(QStringLiteral("TIMPALF"), [](QWidget* w) {
        auto* d = static_cast<TIMPALF*>(w);
        d->valore_passato = QString();
        d->premuto_escape = true;
        return int(vcl::mrCancel);
    });
    tasto(f->v_descrizione, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_TRUE(navigatori().isEmpty());
    EXPECT_FALSE(f->attivato_navigatore);
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi")) << "the user stays on the record";
    EXPECT_TRUE(driver->messages().isEmpty());
}

TEST_F(DbNavigatoreArchivio, TheCompanySettingTakesTheValueFromTheFieldWithoutAsking)
{
    // With this setting no answer for the value dialog is prepared: the value has to come straight
    // from the field.
    imposta(QStringLiteral("dit"), {QStringLiteral("vis_navigatore")}, {QStringLiteral("si")});
    leggi(f, QStringLiteral("A1"));
    // v_attivo is on the second page, and a widget on a hidden page cannot take the focus, so the
    // page is turned first.
    f->tab_control->set_ActivePage(f->tab_pagina2);
    fuoco(f->v_attivo);
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    tasto(f->v_attivo, Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(navigatori().size(), 1);
    TNAVIGA* n = navigatori().first();
    EXPECT_EQ(n->variabile_navigatore.toString(), QStringLiteral("si"));
    EXPECT_EQ(n->filtro_navigatore, QStringLiteral("tst.attivo"));
    // B2 and ZZ have "no" in attivo, so the value "si" leaves A1 and C3.
    EXPECT_EQ(codici(n), (QStringList{"A1", "C3"}));
}

TEST_F(DbNavigatoreArchivio, AFieldWithoutDataGivesBothErrorsAndNoList)
{
    // An edit with no table column behind it gives the navigator nothing to filter on. It needs
    // its own show, because a child added to a parent that is already visible stays hidden.
    auto* libero = vcl::componente<trzedit_vx>(f->tab_pagina1, QStringLiteral("v_libero"), {8, 40, 120, 24});
    libero->show();
    leggi(f, QStringLiteral("A1"));
    fuoco(libero);
    ASSERT_TRUE(f->tool_ctrl_f3->isEnabled());
    // One key press brings both messages, so the two answers are registered ahead of it, in the
    // order in which they come.
    driver->answer_message(vcl::mrOk, QStringLiteral("il navigatore non è attivabile su questo campo"));
    driver->answer_message(vcl::mrOk, QStringLiteral("il tipo di campo non è utilizzabile dal navigatore"));
    tasto(libero, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_TRUE(navigatori().isEmpty());
}

// ---------------------------------------------------------------------------
// Record information (F3) and record count

class DbInformazioniArchivio : public DbServiziArchivio {
protected:
    // Record A1 made by ANNA and last changed by LUCA, on the screen whose
    // key field belongs to the screen's own archive.
    TGESTST* apri_con_autori()
    {
        m->arc->ExecSQL(QStringLiteral("insert into utn (codice, descrizione) values ('ANNA', 'Anna Bianchi'), "
                                       "('LUCA', 'Luca Verdi')"));
        // These columns are not in the test table, so they are added before the screen opens its
        // query on it.
        esegui_ditta(QStringLiteral("alter table tst add utente_creazione varchar(8) default '', add "
                                    "data_ora_creazione datetime, add utente varchar(8) default '', add data_ora "
                                    "datetime"));
        esegui_ditta(QStringLiteral("insert into tst (codice, utente_creazione, data_ora_creazione, utente, data_ora) "
                                    "values ('A1', 'ANNA', '2024-01-01 10:05:00', 'LUCA', '2024-03-02 16:30:15')"));
        TGESTST* f = apri<TGESTST>();
        // Ties the key field to the screen's own archive and to the shared popup menu. This
        // happens after the screen has opened, so a test that needs F3 enabled has to make the
        // screen look at the field again.
        f->v_codice->setProperty("lookuptable", QStringLiteral("tst"));
        f->v_codice->setProperty("lookuppopupmenu", QVariant::fromValue(m->pop_arc));
        return f;
    }
};

TEST_F(DbInformazioniArchivio, F3ShowsWhoMadeAndLastChangedTheRecordAndWhen)
{
    TGESTST* f = apri_con_autori();
    // The lookup properties were set after the focus had reached the field, so the change of
    // control is repeated by hand; F3 is enabled from it.
    f->ActiveControlChange(f->v_codice);
    ASSERT_TRUE(f->tool_f3->isEnabled());
    premi(f->tool_pggiu);
    ASSERT_EQ(codice_mostrato(f), QStringLiteral("A1"));
    fuoco(f->v_codice);
    tasto(f->v_codice, Qt::Key_F3);
    vcl::TMenuItem* voci = m->pop_arc->Items();
    // The id is read back from the table, since the database numbers the rows itself.
    EXPECT_EQ(voci->Items(0)->Caption(),
              QStringLiteral("Tabella: TST   id: ") + valore_ditta(QStringLiteral("select id from tst")));
    // The weekday is worked out from the stored date: 1 January 2024 was a Monday and 2 March 2024
    // a Saturday. The user's name is looked up in utn by the code kept in the record.
    EXPECT_EQ(voci->Items(2)->Caption(), QStringLiteral("Record creato : lunedì, 01 gennaio 2024  ora 10:05:00"));
    EXPECT_EQ(voci->Items(3)->Caption(), QStringLiteral("Dall'utente : ANNA - Anna Bianchi"));
    EXPECT_EQ(voci->Items(4)->Caption(),
              QStringLiteral("Ultimo aggiornamento eseguito : sabato, 02 marzo 2024  ora 16:30:15"));
    EXPECT_EQ(voci->Items(5)->Caption(), QStringLiteral("Dall'utente : LUCA - Luca Verdi"));
    for (int i = 2; i <= 5; ++i)
        EXPECT_TRUE(voci->Items(i)->Visible()) << i;
    EXPECT_EQ(m->pop_arc->PopupComponent(), f->v_codice);
}

// With the user's menu_popup_archivi, a right click on a field of the
// screen's own archive shows the same information, F3 enabled or not.
TEST_F(DbInformazioniArchivio, ARightClickShowsTheRecordInformationWhenTheUserAsksForIt)
{
    TGESTST* f = apri_con_autori();
    premi(f->tool_pggiu);
    ASSERT_EQ(codice_mostrato(f), QStringLiteral("A1"));
    fuoco(f->v_codice);
    f->tool_f3->setEnabled(false);
    vcl::TMenuItem* voci = m->pop_arc->Items();
    // The menu is shared and not the screen's own, so its caption is kept for comparison instead
    // of being taken as empty.
    const QString prima = voci->Items(0)->Caption();
    QTest::mouseClick(f->v_codice, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(voci->Items(0)->Caption(), prima) << "not without the user's setting";

    // Written with the screen already open: the next right click takes it into account.
    imposta(QStringLiteral("utn"), {QStringLiteral("menu_popup_archivi")}, {QStringLiteral("si")});
    QTest::mouseClick(f->v_codice, Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(voci->Items(0)->Caption(),
              QStringLiteral("Tabella: TST   id: ") + valore_ditta(QStringLiteral("select id from tst")));
    EXPECT_EQ(voci->Items(3)->Caption(), QStringLiteral("Dall'utente : ANNA - Anna Bianchi"));
    EXPECT_EQ(m->pop_arc->PopupComponent(), f->v_codice);
    EXPECT_FALSE(f->tool_f3->isEnabled()) << "F3 keeps its state";
    // The menu opens without blocking and is still up here, so it is hidden before the fixture is
    // taken down.
    m->pop_arc->menu()->hide();
}

TEST_F(DbInformazioniArchivio, TheCountOfTheMainTableWithThousandsAndAWarningElsewhere)
{
    // The ten digits as a small derived table. Crossed four times they number the rows from 1 to
    // 10000, the digits 1, 2, 3, 3 giving 1000 + 200 + 30 + 3 + 1 = 1234, and the where clause
    // stops there. One insert so makes C1 to C1234.
    const QString cifre = QStringLiteral(
        "(select 0 d union all select 1 union all select 2 union all select 3 union all "
        "select 4 union all select 5 union all select 6 union all select 7 union all "
        "select 8 union all select 9)");
    esegui_ditta(QStringLiteral("insert into tst (codice) select concat('C', n) from (select a.d * 1000 + b.d * 100 + "
                                "c.d * 10 + e.d + 1 n from ") +
                 cifre + QStringLiteral(" a, ") + cifre + QStringLiteral(" b, ") + cifre + QStringLiteral(" c, ") +
                 cifre + QStringLiteral(" e) numeri where n <= 1234"));
    TGESTST* f = apri<TGESTST>();
    // Above 999 the count is written with the Italian thousands point, which is why more than a
    // thousand rows are needed.
    driver->answer_message(vcl::mrOk, QStringLiteral("l'archivio tst contiene in totale\r1.234 record"));
    premi(f->v_tool_numero_record);
    ASSERT_EQ(driver->messages().size(), 1);
    EXPECT_EQ(driver->messages().last(), QStringLiteral("l'archivio tst contiene in totale\r1.234 record"));

    // A part that the screen ties to no table: it cannot tell what to count, and warns instead of
    // giving the number of the main table.
    f->parte_attiva = QStringLiteral("griglia_altro");
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("in questa posizione della gestione non è possibile determinare\r"
                                          "l'archivio di cui controllare il numero dei record presenti"));
    premi(f->v_tool_numero_record);
    EXPECT_EQ(driver->messages().size(), 2);
}

// ---------------------------------------------------------------------------
// Custom-field definitions: the program GESCPR on the part the user is in

TEST_F(DbInformazioniArchivio, TheDefinitionButtonOpensGescprOnThePartWithItsTable)
{
    TGESTST* f = apri<TGESTST>();
    struct Caso {
        const char* parte;
        const char* tipo; // nullptr: nothing opens
        QString tabella;
    };
    // The key panel and the field panel both stand for the main table. For the other parts the
    // table names are read from the screen, so the test follows whatever the screen sets, and the
    // last part opens nothing.
    const Caso casi[] = {
        {"pannello_codice", "testata", QStringLiteral("tst")},
        {"pannello_campi", "testata", QStringLiteral("tst")},
        {"griglia_righe", "righe", f->tabella_righe_tablename},
        {"pannello_iva", "iva", f->tabella_iva_tablename},
        {"griglia_dettaglio", "dettaglio", f->tabella_dettaglio_tablename},
        {"pannello_albero", nullptr, QString()},
    };
    for (const Caso& c : casi) {
        // Emptied for each case, so that values from the launch before cannot pass for this one's
        // and the case without a launch can look for a null.
        m->passaggio.parametri_tra_programmi.fill(QVariant());
        f->parte_attiva = QLatin1String(c.parte);
        QStringList slot;
        // Starts as a text that no launch passes, so the empty text found later proves that the
        // parameter was really handed over.
        QVariant parametro = QStringLiteral("non passato");
        if (c.tipo)
            driver->handle_form(QStringLiteral("PROGRAMMALANCIATO"), [&](QWidget* w) {
                // Copied while the launched program is up, which is when it would read them
                // itself.
                for (int i = 0; i < 3; ++i)
                    slot << m->passaggio.parametri_tra_programmi[i].toString();
                parametro = dynamic_cast<TPROGRAMMALANCIATO*>(w)->codice;
                return int(vcl::mrOk);
            });
        // Only a modal opening reaches the driver.
        f->tool_gestione_campi_personalizzaticlick(f->tool_gestione_campi_personalizzati);
        if (!c.tipo) {
            EXPECT_TRUE(m->passaggio.parametri_tra_programmi[0].isNull()) << c.parte;
            continue;
        }
        // The launched program finds the calling program, the kind of part and the table in the
        // first three slots, in this order.
        EXPECT_EQ(slot, (QStringList{QStringLiteral("GESTST"), QLatin1String(c.tipo), c.tabella})) << c.parte;
        EXPECT_EQ(parametro, QVariant(QString())) << c.parte;
        // The launcher keeps the program code without the leading T of the class name.
        EXPECT_EQ(ultimo_programma(), QStringLiteral("GESCPR"));
    }
}

// ---------------------------------------------------------------------------
// Simplified interface: the first-use hint until the screen's own marker

TEST_F(DbInformazioniArchivio, TheHintComesUntilNoWritesTheScreensOwnMarker)
{
    // The marker is looked for in the current folder, so the test works in an empty one of its
    // own; a marker left elsewhere would keep the question from coming.
    vx_test::TempFolder cartella;
    cartella.enter();
    // Set before any screen opens, because the hint, the hidden buttons and the captions checked
    // below are settled during the opening.
    m->comportamento.interfaccia_semplificata = true;
    const QString domanda = QStringLiteral("conferma per visualizzare il presente messaggio");
    const QString documenti = QStringLiteral("per i programmi di gestione dei documenti");

    driver->answer_message(vcl::mrYes, domanda);
    TGESTST* f = apri<TGESTST>();
    EXPECT_FALSE(driver->messages().last().contains(documenti));
    EXPECT_TRUE(f->tool_ctrl_f3->isHidden());
    EXPECT_TRUE(f->tool_gestione_campi_personalizzati->isHidden());
    // This is the value that makes Ctrl+F1 answer with a message instead of opening a print
    // program.
    EXPECT_EQ(f->programma_stampa, QStringLiteral("nessuno"));
    EXPECT_EQ(f->tool_f8->Caption(), QStringLiteral("memorizza"));
    EXPECT_FALSE(QFile::exists(cartella.path(QStringLiteral("primo_accesso_gesarc")))) << "Yes keeps the hint";

    // The same question comes again because Yes wrote no marker; this time No writes it.
    driver->answer_message(vcl::mrNo, domanda);
    apri<TGESTST>();
    ASSERT_TRUE(QFile::exists(cartella.path(QStringLiteral("primo_accesso_gesarc"))));
    const QString scritto = QString::fromLatin1(
        vx_test::file_bytes(cartella.path(QStringLiteral("primo_accesso_gesarc"))));
    // The marker begins with the day it was written; only the start is compared, as more may
    // follow.
    EXPECT_TRUE(scritto.startsWith(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))))
        << scritto.toStdString();

    // Asked no more on the archive screens; a document screen has its own.
    const int prima = int(driver->messages().size());
    // No answer is prepared for this opening, and the number of messages has to stay the same.
    apri<TGESTST>();
    EXPECT_EQ(driver->messages().size(), prima);
    // The document type looks for primo_accesso_gesdoc and not for the marker just written, so it
    // asks once more, with its own wording.
    driver->answer_message(vcl::mrNo, documenti);
    apri<TGESTST>([](TGESTST* s) { s->tipo_programma = QStringLiteral("gesdoc"); });
    EXPECT_TRUE(QFile::exists(cartella.path(QStringLiteral("primo_accesso_gesdoc"))));
}

// ---------------------------------------------------------------------------
// The key map on the test screens

struct caso_tasti;

// The cases are lambdas outside the class, so the protected helpers they use are made public here
// with using. caso_tasti is declared ahead of the class because each of the two types names the
// other.
class DbTastiArchivio : public DbServiziArchivio, public ::testing::WithParamInterface<caso_tasti> {
public:
    using DbServiziArchivio::apri;
    using DbServiziArchivio::codice_mostrato;
    using DbServiziArchivio::driver;
    using DbServiziArchivio::esegui_ditta;
    using DbServiziArchivio::fuoco;
    using DbServiziArchivio::leggi;
    using DbServiziArchivio::riga_tst;
    using DbServiziArchivio::scrivi;
    using DbServiziArchivio::tasto;
    using DbServiziArchivio::valore_ditta;
};

struct caso_tasti {
    const char* nome;
    // Gets the running fixture, so a case can open screens and use the helpers as a test body
    // would.
    std::function<void(DbTastiArchivio&)> prova;
};

void PrintTo(const caso_tasti& c, std::ostream* os) { *os << c.nome; }

// A failed ASSERT in a case leaves only its lambda; as nothing follows the call, the test ends
// there too.
TEST_P(DbTastiArchivio, Caso) { GetParam().prova(*this); }

const caso_tasti casi_tasti[] = {
    {"CtrlInvioMemorizzaETornaAlCodice",
     [](DbTastiArchivio& t) {
         t.riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
         TGESTST* f = t.apri<TGESTST>();
         t.leggi(f, QStringLiteral("A1"));
         // Typing into the field marks the record as changed, which is what enables the store
         // button and lets Ctrl+Enter store.
         t.scrivi(f->v_descrizione, QStringLiteral("due"));
         ASSERT_TRUE(f->tool_f8->isEnabled());
         t.tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
         EXPECT_EQ(t.valore_ditta(QStringLiteral("select descrizione from tst")), QStringLiteral("due"));
         EXPECT_EQ(QApplication::focusWidget(), f->v_codice);
     }},
    {"CtrlInvioSenzaMemorizzazioneSpostaSoloIlFuoco",
     [](DbTastiArchivio& t) {
         t.riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
         TGESTST* f = t.apri<TGESTST>();
         t.leggi(f, QStringLiteral("A1"));
         // The record was read but not changed, so there is nothing to store and Ctrl+Enter is
         // left with the move of the focus.
         ASSERT_FALSE(f->tool_f8->isEnabled());
         const QString modificato = t.valore_ditta(QStringLiteral("select id from tst"));
         t.tasto(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
         EXPECT_EQ(QApplication::focusWidget(), f->v_codice);
         EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
         EXPECT_EQ(t.valore_ditta(QStringLiteral("select id from tst")), modificato);
     }},
    {"CtrlInvioNelCodiceVaAiCampi",
     [](DbTastiArchivio& t) {
         t.riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
         TGESTST* f = t.apri<TGESTST>();
         // The focus stays in the key field, so it is Ctrl+Enter that has to read the record and
         // go to the fields.
         f->v_codice->set_Text(QStringLiteral("A1"));
         t.tasto(f->v_codice, Qt::Key_Return, Qt::ControlModifier);
         EXPECT_EQ(QApplication::focusWidget(), f->v_descrizione);
         EXPECT_EQ(f->v_descrizione->Text(), QStringLiteral("uno"));
     }},
    {"PgGiuConShiftNonFaNulla",
     [](DbTastiArchivio& t) {
         t.riga_tst(QStringLiteral("a"), QString());
         t.riga_tst(QStringLiteral("b"), QString());
         TGESTST* f = t.apri<TGESTST>();
         // No record is shown yet. If Shift were ignored, this key would already open a.
         t.tasto(f->v_codice, Qt::Key_PageDown, Qt::ShiftModifier);
         EXPECT_EQ(t.codice_mostrato(f), QString());
         t.tasto(f->v_codice, Qt::Key_PageDown);
         EXPECT_EQ(t.codice_mostrato(f), QStringLiteral("a"));
         t.tasto(f->v_codice, Qt::Key_PageDown);
         EXPECT_EQ(t.codice_mostrato(f), QStringLiteral("b"));
         // Without the Shift rule the screen would step back from b to a.
         t.tasto(f->v_codice, Qt::Key_PageUp, Qt::ShiftModifier);
         EXPECT_EQ(t.codice_mostrato(f), QStringLiteral("b"));
     }},
    {"CtrlInizioEFineConShiftVannoAgliEstremi",
     [](DbTastiArchivio& t) {
         // Stored out of order, so the ends found below are those of the key.
         for (const char* c : {"b", "a", "c"})
             t.riga_tst(QLatin1String(c), QString());
         TGESTST* f = t.apri<TGESTST>();
         t.tasto(f->v_codice, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
         EXPECT_EQ(t.codice_mostrato(f), QStringLiteral("c"));
         t.tasto(f->v_codice, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
         EXPECT_EQ(t.codice_mostrato(f), QStringLiteral("a"));
         // The screen stands on a, so an End that worked without Ctrl would show c.
         t.tasto(f->v_codice, Qt::Key_End);
         EXPECT_EQ(t.codice_mostrato(f), QStringLiteral("a")) << "End without Ctrl moves nothing";
     }},
    {"CtrlAltFNeiCampiNonApreIlFiltro",
     [](DbTastiArchivio& t) {
         t.riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
         TGESTST* f = t.apri<TGESTST>();
         t.leggi(f, QStringLiteral("A1"));
         // Nothing is prepared for the filter dialog here, as the key has to do nothing outside
         // the key panel.
         t.tasto(f->v_descrizione, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
         EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
     }},
    {"CtrlAltFSuUnaChiaveDiDueCampiNonApreIlFiltro",
     [](DbTastiArchivio& t) {
         t.esegui_ditta(QStringLiteral("insert into tsd (codice_01, codice_02) values ('1', '5')"));
         TGESTSD* f = t.apri<TGESTSD>();
         // The focus is in the key panel this time, so it is the two-field key that keeps the
         // filter from opening.
         t.tasto(f->v_codice_01, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
         EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_codice"));
     }},
    {"InsSenzaProgressiviNonFaNulla",
     [](DbTastiArchivio& t) {
         TGESTST* f = t.apri<TGESTST>();
         t.tasto(f->v_codice, Qt::Key_Insert);
         // The screen has no numbering for new records, so Ins must neither start an insert nor
         // move the focus.
         EXPECT_NE(f->tabella->State(), dsInsert);
         EXPECT_EQ(f->progressivo_inserimento_record, 0);
         EXPECT_EQ(QApplication::focusWidget(), f->v_codice);
     }},
    {"F7SoloConLaCopiaAbilitata",
     [](DbTastiArchivio& t) {
         t.riga_tst(QStringLiteral("A1"), QStringLiteral("uno"));
         TGESTST* f = t.apri<TGESTST>();
         t.leggi(f, QStringLiteral("A1"));
         // The copy is off unless a screen enables it, which the copy tests above do by hand on
         // the same kind of screen.
         ASSERT_FALSE(f->tool_f7->isEnabled());
         t.tasto(f->v_descrizione, Qt::Key_F7); // no dialog may come
         EXPECT_EQ(t.valore_ditta(QStringLiteral("select count(*) from tst")), QStringLiteral("1"));
     }},
    {"RecordSingoloF2SempreSpento",
     [](DbTastiArchivio& t) {
         // The first pass shows that these properties do enable F2, so finding it off in the
         // second can only come from record_singolo.
         for (bool singolo : {false, true}) {
             TGESTST* f = t.apri<TGESTST>([singolo](TGESTST* s) { s->record_singolo = singolo; });
             f->v_codice->setProperty("lookuptable", QStringLiteral("tst"));
             f->v_codice->setProperty("lookupvisname", QStringLiteral("tst"));
             f->ActiveControlChange(f->v_codice);
             EXPECT_EQ(f->tool_f2->isEnabled(), !singolo);
             f->hide();
         }
     }},
};

// Leaving the key panel on a stored record shows its note when the company
// keeps notes in the maintenance screens; a record without one shows nothing.
TEST_F(DbServiziArchivio, LeavingTheKeyOnARecordWithANoteShowsIt)
{
    imposta(QStringLiteral("dit"), {QStringLiteral("postit_in_gestione")}, {QStringLiteral("si")});
    riga_tst(QStringLiteral("A1"), QStringLiteral("con nota"));
    riga_tst(QStringLiteral("B2"), QStringLiteral("senza nota"));
    // A note is tied to its record by the table name and the record's id; the select fetches the
    // id that the database gave to A1.
    esegui_ditta(QStringLiteral("insert into pit (tabella, id_archivio, note, utn_codice) "
                                "select 'tst', id, 'richiamare', 'MARIO' from tst where codice = 'A1'"));
    QStringList note;
    driver->handle_form(QStringLiteral("TPOSTIT"), [&note](QWidget* w) {
        auto* p = static_cast<TPOSTIT*>(w);
        // Keeps the table name and id each note was opened with, to compare them with the record
        // at the end.
        note << p->nome + u'/' + QString::number(p->id);
        return int(vcl::mrOk);
    });
    TGESTST* f = apri<TGESTST>();
    // The record without a note comes first, while the list is still empty, so a note shown for it
    // could not be mistaken for that of A1.
    leggi(f, QStringLiteral("B2"));
    EXPECT_TRUE(note.isEmpty());
    // Back to the key panel, so that the next code is again followed by leaving the key.
    fuoco(f->v_codice);
    leggi(f, QStringLiteral("A1"));
    EXPECT_EQ(
        note,
        QStringList{QStringLiteral("tst/") + valore_ditta(QStringLiteral("select id from tst where codice = 'A1'"))});
}

INSTANTIATE_TEST_SUITE_P(DbCasiTasti, DbTastiArchivio, ::testing::ValuesIn(casi_tasti),
                         [](const ::testing::TestParamInfo<caso_tasti>& i) { return std::string(i.param.nome); });

} // namespace

#include "QVGESARC_servizi_test.moc"
