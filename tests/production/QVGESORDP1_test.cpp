// The header and row extra data of a production order, opened over a small
// stand-in order screen whose header and row are open in edit: each check of
// the header silent at the show and stopping on leaving its field, the
// customer-order row chosen by F4 and opened in its program, Esc and
// Ctrl+Enter; the row's withdrawn fields by the order's state and type,
// their decimals and their article checks.
#include "QVGESORDP1.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "QVGESORDP2.h"
#include "QVVISOVR01.h"
#include "SchermataDiProva.h"
#include "TDataSet.h"
#include "TField.h"
#include "TForm.h"
#include "TParams.h"
#include "TRzButton.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tschermata_lanciabile.h"

namespace prova_gesordp1 {

// The order screen as the windows see it: its header and row data sets.
class TORDINEPROVA : public TFORMBASE {
    Q_OBJECT
public:
    using TFORMBASE::TFORMBASE;
};

// The customer-order screen as "gestione ordine cliente" opens it.
class TORDINECLIENTEPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TORDINECLIENTEPROVA(QWidget* owner = nullptr) : vcl::TForm(owner)
    {
        // The F4 test queues its handler under this name; the class itself is registered as
        // TGESORDV.
        setObjectName(QStringLiteral("ORDINECLIENTEPROVA"));
    }
};

} // namespace prova_gesordp1

namespace {

class DbDatiExtraOrdine : public vx_test::DbSchermata {
protected:
    // Created without an owner in SetUp and freed in TearDown; the windows borrow it as
    // form_chiamante.
    prova_gesordp1::TORDINEPROVA* ordine = nullptr;

    void SetUp() override
    {
        DbSchermata::SetUp();
        registra_classe<prova_gesordp1::TORDINECLIENTEPROVA>(QStringLiteral("TGESORDV"));
        programma(QStringLiteral("GESORDV"), QStringLiteral("Ordini clienti"));
        // Order 1 makes A and is the one opened. Order 2 makes S and has no origin, while order 3
        // comes from an "ordine produzione" and so is refused as a finished order. Customer order
        // 12 has a row for A and one for B, so only row 1 fits order 1. P is measured in KG with 3
        // decimals; the other articles have no unit.
        for (const char* sql :
             {"insert into tum (codice, decimali) values ('KG', 3)",
              "insert into art (codice, descrizione1, descrizione2, tum_codice) values ('A', 'tavolo ', 'rovere', ''), "
              "('S', 'piano', '', ''), ('B', 'sedia', '', ''), ('P', 'vernice', '', 'KG')",
              "insert into cli (codice, descrizione1, citta) values ('C01', 'Rossi', 'Pavia')",
              "insert into ovt (progressivo, cli_codice, numero_documento, data_documento) values (12, 'C01', 12, "
              "'2024-02-01')",
              "insert into ovr (progressivo, riga, art_codice, situazione, quantita, descrizione1, descrizione2) "
              "values "
              "(12, 1, 'A', 'inserito', 4, 'tavolo ', 'rovere'), (12, 2, 'B', 'inserito', 4, 'sedia', '')",
              "insert into opt (progressivo, art_codice, documento_origine, top_codice) values (1, 'A', '', 'T'), (2, "
              "'S', '', ''), (3, 'S', 'ordine produzione', '')",
              "insert into opr (progressivo, riga, art_codice, quantita) values (1, 1, 'S', 2)",
              "insert into top (codice) values ('T')",
              "insert into tda (codice, descrizione, tipo_documento) values ('OF', 'ordine fornitore', 'ordine'), "
              "('DF', 'ddt fornitore', 'ddt')"})
            esegui_ditta(QLatin1String(sql));
        ordine = vcl::create_form<prova_gesordp1::TORDINEPROVA>(nullptr);
        ordine->tabella->SQL().set_Text(QStringLiteral("select * from opt where progressivo = :progressivo"));
        ordine->tabella_righe->SQL().set_Text(
            QStringLiteral("select * from opr where progressivo = :progressivo and riga = :riga"));
    }
    void TearDown() override
    {
        vcl::TForm::Free(ordine);
        DbSchermata::TearDown();
    }
    // The order's header and row read again and put in edit.
    void apri_ordine()
    {
        for (TMyQuery_vx* q : {ordine->tabella, ordine->tabella_righe}) {
            q->Close();
            // Every parameter gets 1: the header query has only progressivo, the row query
            // progressivo and riga, so they end on order 1 and its row 1. Closing first makes the
            // values be read from the tables again, and edits that were not posted are lost.
            for (int i = 0; i < q->ParamCount(); ++i)
                q->Params(i)->set_AsInteger(1);
            q->Open();
            q->Edit();
        }
    }
    QVariant testata(const char* campo) { return ordine->tabella->FieldByName(QLatin1String(campo))->Value(); }
    // Bypasses the keyboard: the value lands in the data set, and the exit check waits until esce
    // leaves the field.
    void imposta_testata(const char* campo, const QVariant& v)
    {
        ordine->tabella->FieldByName(QLatin1String(campo))->set_Value(v);
    }
    template <class T> T* apri()
    {
        T* f = vcl::create_form<T>(nullptr);
        EXPECT_TRUE(f->esegui_form);
        // Must be set before the show, because the window already describes the caller's values as
        // it appears.
        f->form_chiamante = ordine;
        mostra(f);
        return f;
    }
    // Focus into the field and out again: its exit check runs.
    static bool esce(QWidget* campo, QWidget* altrove)
    {
        fuoco(campo);
        fuoco(altrove);
        // An edit may hand the focus to a child widget, so the field counts as left only when
        // neither it nor anything inside it has the focus.
        return !(campo->hasFocus() || campo->isAncestorOf(QApplication::focusWidget()));
    }
};

TEST_F(DbDatiExtraOrdine, EachHeaderCheckStopsOnLeavingItsField)
{
    struct caso {
        const char* nome;
        // Runs with the window already shown, so the value meets the exit check and not the checks
        // of the show.
        std::function<void()> valori;
        std::function<QWidget*(TGESORDP1*)> campo;
        // Null when no message is expected, which does not mean that the field may be left: a
        // missing customer order holds the focus and says so only in its description.
        const char* messaggio;
        bool esce;
        std::function<void(TGESORDP1*)> dopo;
    };
    const auto nulla = [](TGESORDP1*) {};
    const caso casi[] = {
        {"unknown semi-finished order", [this] { imposta_testata("progressivo_semilavorato", 99); },
         [](TGESORDP1* f) -> QWidget* { return f->v_progressivo_semilavorato; }, "codice inesistente\r99", false,
         nulla},
        {"a semi-finished order fills its article", [this] { imposta_testata("progressivo_semilavorato", 2); },
         [](TGESORDP1* f) -> QWidget* { return f->v_progressivo_semilavorato; }, nullptr, true,
         [this](TGESORDP1* f) {
             EXPECT_EQ(testata("art_codice_semilavorato").toString(), QStringLiteral("S"));
             EXPECT_EQ(f->v_art_descrizione_semilavorato->Text(), QStringLiteral("piano"));
         }},
        {"a finished order that is a sub-order", [this] { imposta_testata("progressivo_finito", 3); },
         [](TGESORDP1* f) -> QWidget* { return f->v_progressivo_finito; }, "codice inesistente\r3", false, nulla},
        {"an unknown article", [this] { imposta_testata("art_codice_finito", QStringLiteral("ZZ")); },
         [](TGESORDP1* f) -> QWidget* { return f->v_art_codice_finito; }, "codice inesistente\rZZ", false, nulla},
        {"customer order 0", [this] { imposta_testata("ovr_progressivo", 0); },
         [](TGESORDP1* f) -> QWidget* { return f->v_ovr_progressivo; }, nullptr, true,
         [](TGESORDP1* f) { EXPECT_EQ(f->v_ovr_descrizione->Text(), QString()); }},
        {"an existing customer order", [this] { imposta_testata("ovr_progressivo", 12); },
         [](TGESORDP1* f) -> QWidget* { return f->v_ovr_progressivo; }, nullptr, true,
         [](TGESORDP1* f) {
             EXPECT_EQ(f->v_ovr_descrizione->Text(), QStringLiteral("Rossi Pavia ordine n. 12 del 01/02/2024"));
         }},
        {"a missing customer order", [this] { imposta_testata("ovr_progressivo", 77); },
         [](TGESORDP1* f) -> QWidget* { return f->v_ovr_progressivo; }, nullptr, false,
         [this](TGESORDP1* f) {
             EXPECT_EQ(f->v_ovr_descrizione->Text(), QStringLiteral("codice inesistente"));
             // The unknown number is not kept: 77 goes back to 0, the value that counts as no
             // order.
             EXPECT_EQ(testata("ovr_progressivo").toInt(), 0);
         }},
        {"a row of another article",
         [this] {
             // Row 2 of customer order 12 is for B, while production order 1 makes A.
             imposta_testata("ovr_progressivo", 12);
             imposta_testata("ovr_riga", 2);
         },
         [](TGESORDP1* f) -> QWidget* { return f->v_ovr_riga; },
         "il codice articolo della riga dell'ordine cliente\rè diverso da quello utilizzato nell'ordine di "
         "produzione",
         false,
         [this](TGESORDP1*) {
             // The refusal clears the pair and not just the row, so no half of the wrong link
             // stays in the header.
             EXPECT_EQ(testata("ovr_progressivo").toInt(), 0);
             EXPECT_EQ(testata("ovr_riga").toInt(), 0);
         }},
        {"a missing row",
         [this] {
             imposta_testata("ovr_progressivo", 12);
             imposta_testata("ovr_riga", 9);
         },
         [](TGESORDP1* f) -> QWidget* { return f->v_ovr_riga; }, nullptr, false,
         [this](TGESORDP1* f) {
             EXPECT_EQ(f->v_ovr_riga_descrizione->Text(), QStringLiteral("codice inesistente"));
             EXPECT_EQ(testata("ovr_progressivo").toInt(), 0);
             EXPECT_EQ(testata("ovr_riga").toInt(), 0);
         }},
        {"a supplier document kind that is no order", [this] { imposta_testata("tda_codice_ordine", "DF"); },
         [](TGESORDP1* f) -> QWidget* { return f->v_tda_codice_ordine; }, "codice inesistente\rDF", false, nulla},
        {"a supplier order kind", [this] { imposta_testata("tda_codice_ordine", "OF"); },
         [](TGESORDP1* f) -> QWidget* { return f->v_tda_codice_ordine; }, nullptr, true,
         [](TGESORDP1* f) { EXPECT_EQ(f->v_tda_descrizione->Text(), QStringLiteral("ordine fornitore")); }},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        apri_ordine();
        TGESORDP1* f = apri<TGESORDP1>();
        c.valori();
        // Queued before the focus moves, since the message opens inside the exit check and needs
        // its answer there.
        if (c.messaggio)
            driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
        QWidget* campo = c.campo(f);
        EXPECT_EQ(esce(campo, f->v_descrizione), c.esce);
        c.dopo(f);
        f->hide();
        vcl::TForm::Free(f);
    }
}

TEST_F(DbDatiExtraOrdine, TheShowDescribesWithoutStoppingAndConfermaStops)
{
    apri_ordine();
    // Set before the window opens, unlike in the table of header checks, so the show itself meets
    // the unknown order 99. No answer is queued for it, as the show is to stay silent.
    imposta_testata("progressivo_semilavorato", 99);
    imposta_testata("ovr_progressivo", 12);
    imposta_testata("ovr_riga", 1);
    TGESORDP1* f = apri<TGESORDP1>();
    EXPECT_EQ(f->v_ovr_descrizione->Text(), QStringLiteral("Rossi Pavia ordine n. 12 del 01/02/2024"));
    EXPECT_EQ(f->v_ovr_riga_descrizione->Text(), QStringLiteral("tavolo rovere")) << "the row's own description";
    // Only now is the message expected: confirming runs the check that the show let pass.
    driver->answer_message(vcl::mrOk, QStringLiteral("codice inesistente\r99"));
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(f->isVisible()) << "refused";
}

TEST_F(DbDatiExtraOrdine, F4ChoosesTheCustomerOrderRowAndItsProgramOpensOnIt)
{
    apri_ordine();
    TGESORDP1* f = apri<TGESORDP1>();
    QString articolo, chiamante;
    // Takes the place of the user in the search window: records what the window was given, writes
    // a choice into it and returns mrOk, after which the caller copies order and row into the
    // header.
    driver->handle_form(QStringLiteral("VISOVR01"), [&](QWidget* w) {
        auto* v = dynamic_cast<TVISOVR01*>(w);
        articolo = v->art_codice;
        chiamante = v->chiamante;
        v->progressivo = 12;
        v->riga = 1;
        return int(vcl::mrOk);
    });
    fuoco(f->v_ovr_progressivo);
    QTest::keyClick(f->v_ovr_progressivo, Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(articolo, QStringLiteral("A"));
    EXPECT_EQ(chiamante, QStringLiteral("gesordp1"));
    EXPECT_EQ(testata("ovr_progressivo").toInt(), 12);
    EXPECT_EQ(testata("ovr_riga").toInt(), 1);
    EXPECT_EQ(f->v_ovr_descrizione->Text(), QStringLiteral("Rossi Pavia ordine n. 12 del 01/02/2024"));

    QVariant aperto, riga;
    driver->handle_form(QStringLiteral("ORDINECLIENTEPROVA"), [&](QWidget* w) {
        // The order number arrives in codice and the row in slot 29 of the shared parameters; both
        // are read while the screen is open.
        aperto = dynamic_cast<prova_gesordp1::TORDINECLIENTEPROVA*>(w)->codice;
        riga = m->passaggio.parametri_tra_programmi[29];
        return int(vcl::mrOk);
    });
    QTest::mouseClick(f->v_gestione_collegato, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(aperto.toInt(), 12);
    EXPECT_EQ(riga.toInt(), 1);
}

TEST_F(DbDatiExtraOrdine, EscDropsTheCallersPendingChangesCtrlEnterGoesToConferma)
{
    apri_ordine();
    TGESORDP1* f = apri<TGESORDP1>();
    // Ctrl+Enter moves the focus to the button without pressing it, so the window is still there
    // for the Esc part below.
    QTest::keyClick(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(f->v_conferma->hasFocus());

    fuoco(f->v_descrizione);
    QTest::keyClicks(f->v_descrizione, QStringLiteral("urgente"));
    // Puts the text in the header as well, so a pending change exists whether or not the edit has
    // passed its own on.
    imposta_testata("descrizione", QStringLiteral("urgente"));
    QTest::keyClick(f->v_descrizione, Qt::Key_Escape);
    QApplication::processEvents();
    // Esc in the window cancels the caller's edit: the header leaves the edit state and
    // descrizione is back to its stored empty value.
    EXPECT_EQ(ordine->tabella->State(), dsBrowse);
    EXPECT_EQ(testata("descrizione").toString(), QString());
}

TEST_F(DbDatiExtraOrdine, TheWithdrawnFieldsFollowTheOrderAndTheirArticle)
{
    struct caso {
        const char* nome;
        const char* situazione;
        const char* interattivo;
        bool sola_lettura;
    };
    // Either condition is enough on its own: a fulfilled order locks the fields with "no", and
    // interactive unloading locks them on an order still "inserito".
    const caso casi[] = {
        {"inserted order", "inserito", "no", false},
        {"fulfilled order", "evaso", "no", true},
        {"interactive unloading", "inserito", "si", true},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        esegui_ditta(QStringLiteral("update opt set situazione = :s where progressivo = 1"),
                     {QLatin1String(c.situazione)});
        esegui_ditta(QStringLiteral("update top set scarico_componenti_interattivo = :s"),
                     {QLatin1String(c.interattivo)});
        // The row's own article S has no unit, so the 3 decimals checked below can come only from
        // P, through KG.
        esegui_ditta(QStringLiteral("update opr set art_codice_prelevato = 'P'"));
        apri_ordine();
        TGESORDP2* f = apri<TGESORDP2>();
        EXPECT_EQ(f->v_art_codice_prelevato->ReadOnly(), c.sola_lettura);
        EXPECT_EQ(f->v_quantita_prelevata->ReadOnly(), c.sola_lettura);
        EXPECT_EQ(f->v_quantita_prelevata->decimalplaces(), 3) << "the unit of the withdrawn article";
        EXPECT_EQ(f->v_art_descrizione_prelevato->Text(), QStringLiteral("vernice"));
        f->hide();
        vcl::TForm::Free(f);
    }

    // The last case left interactive unloading on, so the withdrawn article is read-only here; its
    // value goes in through the data set, and the exit check still runs.
    apri_ordine();
    TGESORDP2* f = apri<TGESORDP2>();
    for (const char* campo : {"art_codice_prelevato", "art_codice_standard"}) {
        SCOPED_TRACE(campo);
        ordine->tabella_righe->FieldByName(QLatin1String(campo))->set_AsString(QStringLiteral("ZZ"));
        QWidget* edit = QLatin1String(campo) == QLatin1String("art_codice_standard")
            ? static_cast<QWidget*>(f->v_art_codice_standard)
            : f->v_art_codice_prelevato;
        driver->answer_message(vcl::mrOk, QStringLiteral("codice inesistente\rZZ"));
        EXPECT_FALSE(esce(edit, f->v_note));
        // Emptied without queuing an answer: the check lets an empty code go without a message.
        ordine->tabella_righe->FieldByName(QLatin1String(campo))->set_AsString(QString());
        EXPECT_TRUE(esce(edit, f->v_note)) << "empty accepted";
    }
}

} // namespace

#include "QVGESORDP1_test.moc"
