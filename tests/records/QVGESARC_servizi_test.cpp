// The record services of the archive base on the test screens: the copy
// under a new code, the print program, the navigator started from a field,
// the record information and count, the definitions program, the first-use
// hint of the simplified interface and the key map, each driven by its keys
// or buttons as a user drives them.
#include "QVGESARC.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
#include "tschermata_lanciabile.h"

using namespace prova_gesarc;

namespace {

// Any program the launcher opens for these tests: the parameter it got.
class TPROGRAMMAPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TPROGRAMMAPROVA(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        setObjectName(QStringLiteral("PROGRAMMAPROVA"));
    }
};

// The archive screen whose copy check answers as the test says.
class TGESTSTCOPIA : public TGESTST {
    Q_OBJECT
public:
    using TGESTST::TGESTST;
    bool consenti = true;
    QStringList chiesti;
    bool duplica_ok(const QVariant& valore) override
    {
        chiesti << valore.toString();
        return consenti;
    }
};

const char* const programmi_di_prova[] = {"TSTATST", "TSTASPECIALE", "TGESCPR"};

class DbServiziArchivio : public DbSchermataArchivio {
protected:
    void SetUp() override
    {
        DbSchermataArchivio::SetUp();
        for (const char* nome : programmi_di_prova)
            vcl::register_form<TPROGRAMMAPROVA>(QLatin1String(nome));
    }
    void TearDown() override
    {
        DbSchermataArchivio::TearDown();
        for (const char* nome : programmi_di_prova)
            vcl::UnRegisterClass(QLatin1String(nome));
    }

    void riga_tst(const QString& codice, const QString& descrizione, const QString& attivo = QStringLiteral("no"))
    {
        esegui_ditta(QStringLiteral("insert into tst (codice, descrizione, attivo) values (:c, :d, :a)"),
                     {codice, descrizione, attivo});
    }
    // The code put into the key field, then the focus into the fields.
    static void leggi(TGESTST* f, const QString& codice)
    {
        fuoco(f->v_codice);
        f->v_codice->set_Text(codice);
        fuoco(f->v_descrizione);
    }
    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, k, m);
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
        return f->tabella->FieldByName(f->nome_campo_codice_01)->AsString();
    }
    // The next program the launcher opens modally: the parameter it gets.
    void atteso_programma(QVariant& parametro)
    {
        driver->handle_form(QStringLiteral("PROGRAMMAPROVA"), [&parametro](QWidget* w) {
            parametro = dynamic_cast<TPROGRAMMAPROVA*>(w)->codice;
            return int(vcl::mrOk);
        });
    }
    // The code of the last program the launcher opened.
    QString ultimo_programma() const { return m->programmi_recenti.value(m->programmi_recenti.size() - 1); }
};

// ---------------------------------------------------------------------------
// Navigator (Ctrl+F3)

class DbNavigatoreArchivio : public DbServiziArchivio {
protected:
    QPointer<TGESTST> f;
    void SetUp() override
    {
        DbServiziArchivio::SetUp();
        riga_tst(QStringLiteral("A1"), QStringLiteral("l'ora\\"), QStringLiteral("si"));
        riga_tst(QStringLiteral("B2"), QStringLiteral("Bruno"));
        riga_tst(QStringLiteral("C3"), QStringLiteral("l'ora\\"), QStringLiteral("si"));
        riga_tst(QStringLiteral("ZZ"), QStringLiteral("l'ora\\"));
        f = apri<TGESTST>([](TGESTST* s) { s->filtro_base = QStringLiteral("codice <> 'ZZ'"); });
        f->v_attivo->set_ValueChecked(QStringLiteral("si"));
        f->v_attivo->set_ValueUnchecked(QStringLiteral("no"));
    }
    // The value dialog answered with `valore`; its request kept.
    void risposta(const QVariant& valore, QString* tipo = nullptr, QString* titolo = nullptr, int* larghezza = nullptr,
                  QVariant* proposto = nullptr)
    {
        driver->handle_form(QStringLiteral("TIMPALF"), [=](QWidget* w) {
            auto* d = static_cast<TIMPALF*>(w);
            if (tipo)
                *tipo = d->tipo_campo;
            if (titolo)
                *titolo = d->v_form_caption + u'|' + d->v_descrizione_caption;
            if (larghezza)
                *larghezza = d->v_width_campo;
            if (proposto)
                *proposto = d->valore_passato;
            d->valore_passato = valore;
            d->premuto_escape = false;
            return int(vcl::mrOk);
        });
    }
    QList<TNAVIGA*> navigatori() const { return f->findChildren<TNAVIGA*>(); }
    static QStringList codici(TNAVIGA* n)
    {
        QStringList c;
        TMyQuery_vx* q = n->query;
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

    f->tabella->set_Filter(QString());
    f->tabella->set_Filtered(false);
    n->Close();
    EXPECT_EQ(f->tabella->Filter(), QStringLiteral("codice <> 'ZZ'"));
    EXPECT_TRUE(f->tabella->Filtered());
}

TEST_F(DbNavigatoreArchivio, EscInTheValueDialogOpensNothing)
{
    leggi(f, QStringLiteral("A1"));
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
    m->arc->ExecSQL(QStringLiteral("alter table dit add vis_navigatore varchar(2) default 'no'"));
    imposta(QStringLiteral("dit"), {QStringLiteral("vis_navigatore")}, {QStringLiteral("si")});
    leggi(f, QStringLiteral("A1"));
    f->tab_control->set_ActivePage(f->tab_pagina2);
    fuoco(f->v_attivo);
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    tasto(f->v_attivo, Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(navigatori().size(), 1);
    TNAVIGA* n = navigatori().first();
    EXPECT_EQ(n->variabile_navigatore.toString(), QStringLiteral("si"));
    EXPECT_EQ(n->filtro_navigatore, QStringLiteral("tst.attivo"));
    EXPECT_EQ(codici(n), (QStringList{"A1", "C3"}));
}

TEST_F(DbNavigatoreArchivio, AFieldWithoutDataGivesBothErrorsAndNoList)
{
    auto* libero = vcl::componente<trzedit_vx>(f->tab_pagina1, QStringLiteral("v_libero"), {8, 40, 120, 24});
    libero->show();
    leggi(f, QStringLiteral("A1"));
    fuoco(libero);
    ASSERT_TRUE(f->tool_ctrl_f3->isEnabled());
    driver->answer_message(vcl::mrOk, QStringLiteral("il navigatore non è attivabile su questo campo"));
    driver->answer_message(vcl::mrOk, QStringLiteral("il tipo di campo non è utilizzabile dal navigatore"));
    tasto(libero, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_TRUE(navigatori().isEmpty());
}

// ---------------------------------------------------------------------------
// Custom-field definitions: the program GESCPR on the part the user is in

class DbInformazioniArchivio : public DbServiziArchivio {};


TEST_F(DbInformazioniArchivio, TheDefinitionButtonOpensGescprOnThePartWithItsTable)
{
    TGESTST* f = apri<TGESTST>();
    struct Caso {
        const char* parte;
        const char* tipo; // nullptr: nothing opens
        QString tabella;
    };
    const Caso casi[] = {
        {"pannello_codice", "testata", QStringLiteral("tst")},
        {"pannello_campi", "testata", QStringLiteral("tst")},
        {"griglia_righe", "righe", f->tabella_righe_tablename},
        {"pannello_iva", "iva", f->tabella_iva_tablename},
        {"griglia_dettaglio", "dettaglio", f->tabella_dettaglio_tablename},
        {"pannello_albero", nullptr, QString()},
    };
    for (const Caso& c : casi) {
        m->parametri_tra_programmi.fill(QVariant());
        f->parte_attiva = QLatin1String(c.parte);
        QStringList slot;
        QVariant parametro = QStringLiteral("non passato");
        if (c.tipo)
            driver->handle_form(QStringLiteral("PROGRAMMAPROVA"), [&](QWidget* w) {
                for (int i = 0; i < 3; ++i)
                    slot << m->parametri_tra_programmi[i].toString();
                parametro = dynamic_cast<TPROGRAMMAPROVA*>(w)->codice;
                return int(vcl::mrOk);
            });
        // Only a modal opening reaches the driver.
        f->tool_gestione_campi_personalizzaticlick(f->tool_gestione_campi_personalizzati);
        if (!c.tipo) {
            EXPECT_TRUE(m->parametri_tra_programmi[0].isNull()) << c.parte;
            continue;
        }
        EXPECT_EQ(slot, (QStringList{QStringLiteral("GESTST"), QLatin1String(c.tipo), c.tabella})) << c.parte;
        EXPECT_EQ(parametro, QVariant(QString())) << c.parte;
        EXPECT_EQ(ultimo_programma(), QStringLiteral("GESCPR"));
    }
}

} // namespace

#include "QVGESARC_servizi_test.moc"
