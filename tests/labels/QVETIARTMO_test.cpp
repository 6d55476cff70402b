// The label list of one document, shown as the label program shows it: the
// header described, the rows (or batches) copied with their proposed
// labels, the grid's labels field, the two buttons and the total, and the
// ways out; then the label program's document modes over it.
#include "QVETIARTMO.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "etichette_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

using namespace prova_etichette;

// Fills one document for each area: sales 1, purchase 2 and warehouse movement 3. The rows are
// chosen so that the different ways of proposing labels all occur, and the tests read the outcome
// back from the user's rows in the etiartmo table.
class DbListaEtichette : public DbEtichetteRighe {
protected:
    // Becomes null by itself when the form is deleted, so TearDown closes a list only if it still
    // exists.
    QPointer<TETIARTMO> lista_aperta;

    void SetUp() override
    {
        DbEtichetteRighe::SetUp();
        m->sessione.utente_supervisore = true;
        // The list's rows are stored under the active user, and righe filters by the same name.
        m->sessione.utente_attivo = QStringLiteral("MARIO");
        // A2 is the article with the single-label setting. It appears in all three documents,
        // which shows where the setting counts and where it does not.
        esegui_ditta(QStringLiteral("update art set etichetta_singola = 'si', tum_codice = 'PZ', tmr_codice = 'B' "
                                    "where codice = 'A2'"));
        esegui_ditta(QStringLiteral("insert into tmr (codice, descrizione) values ('B', 'bulloneria')"));
        esegui_ditta(QStringLiteral("insert into nom (codice, descrizione1) values ('C1', 'Rossi srl'), ('F1', "
                                    "'Bianchi spa')"));
        esegui_ditta(QStringLiteral("insert into tdo (codice, descrizione) values ('DV', 'ddt clienti')"));
        esegui_ditta(QStringLiteral("insert into tda (codice, descrizione) values ('DA', 'ddt fornitori')"));
        // This setting on the movement type makes its rows split by batch.
        esegui_ditta(QStringLiteral("insert into tmo (codice, descrizione, stampa_lotto_etichette) values ('CAR', "
                                    "'carico', 'si')"));
        esegui_ditta(QStringLiteral("insert into tma (codice, descrizione, proprieta) values ('M1', 'sede', 'si')"));
        esegui_ditta(QStringLiteral("insert into dvt (progressivo, tdo_codice, cli_codice, tipo_documento, "
                                    "numero_documento, data_documento) values (1, 'DV', 'C1', 'ddt', 12, "
                                    "'2024-05-02')"));
        // Four cases in one document: a row with 3 packs, a row of the single-label article, a row
        // without article and a row with neither packs nor the setting, whose quantity has
        // decimals.
        esegui_ditta(QStringLiteral("insert into dvr (progressivo, riga, art_codice, quantita, numero_colli, "
                                    "numero_confezioni) values (1, 10, 'A1', 7.5, 1, 3), (1, 20, 'A2', 5, 0, 0), (1, "
                                    "30, '', 9, 0, 0), (1, 40, 'A1', 4.8, 0, 0)"));
        esegui_ditta(QStringLiteral("insert into dat (progressivo, tda_codice, frn_codice, tipo_documento, "
                                    "numero_documento, data_documento) values (2, 'DA', 'F1', 'ddt', 7, "
                                    "'2024-05-03')"));
        esegui_ditta(
            QStringLiteral("insert into dar (progressivo, riga, art_codice, quantita) values (2, 10, 'A2', 12)"));
        esegui_ditta(QStringLiteral("insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, "
                                    "tipo_documento, numero_documento, data_documento) values (3, 'CAR', 'M1', "
                                    "'2024-05-04', 'bolla', 55, '2024-05-01')"));
        esegui_ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita) values (3, "
                                    "10, 'A1', 'M1', 5), (3, 20, 'A2', 'M1', 2)"));
        // Both batches point to row 10 of movement 3, and their quantities 2 and 3 add up to that
        // row's 5. Row 20 has none.
        esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                                    "documento_origine, doc_progressivo_origine, doc_riga_origine) values (1, 'A1', "
                                    "'L1', 'M1', 'ignora', 2, 'movimenti magazzino', 3, 10), (2, 'A1', 'L2', 'M1', "
                                    "'ignora', 3, 'movimenti magazzino', 3, 10)"));
    }
    void TearDown() override
    {
        // Closed while the session is still there, before the base takes it down.
        if (lista_aperta)
            lista_aperta->Close();
        DbEtichetteRighe::TearDown();
    }
    // Made by class and shown as the label program does, for the area.
    TETIARTMO* lista(const QString& area)
    {
        auto* f = vcl::create_form<TETIARTMO>(nullptr);
        EXPECT_TRUE(f->esegui_form);
        // The key and the area are set before the show, since the form fills its document kinds
        // and places the focus while it opens.
        f->codice = QVariantList{m->sessione.utente_attivo, 0};
        f->tipo_documento = area;
        lista_aperta = f;
        mostra(f);
        return f;
    }
    // The number typed and left for the kind, inside the parameters.
    void numero(TETIARTMO* f, int progressivo)
    {
        // Leaving the number loads the rows. The focus goes to another field of the same panel,
        // because leaving the panel would close the parameters and enable the grid's editing.
        scrivi(f->v_progressivo, QString::number(progressivo), f->v_tipo_documento);
    }
    // The user's rows: codice|quantita|colli|confezioni|etichette|lot_codice.
    QStringList righe()
    {
        QStringList r;
        // Ordered by id, so that expected lists can be compared position by position. The query
        // reads more columns than are joined below; documento_righe checks the others.
        auto q = db::query(m->arcsor,
                           QStringLiteral("select codice, quantita, colli, confezioni, etichette, "
                                          "lot_codice, modulo, tipo_documento, progressivo, "
                                          "tmr_descrizione from etiartmo where utn_codice = :u "
                                          "order by id"));
        q->ParamByName(QStringLiteral("u"))->set_AsString(m->sessione.utente_attivo);
        q->Open();
        for (; !q->Eof(); q->Next()) {
            QStringList c;
            // Only the first six columns, as listed above, go into the text.
            for (int i = 0; i < 6; ++i)
                c << q->Fields(i)->AsString();
            r << c.join(u'|');
        }
        return r;
    }
    QString documento_righe()
    {
        // A2 alone is read because its tmr_codice leads to a description, so the copied text can
        // be checked too.
        return valore_arc(QStringLiteral("select concat(modulo, '/', tipo_documento, '/', progressivo, '/', "
                                         "tmr_descrizione) from arc_ordinamento.etiartmo where codice = 'A2' limit 1"));
    }
};

TEST_F(DbListaEtichette, ASalesDeliveryNoteGivesItsPacksOrOneSingleLabel)
{
    TETIARTMO* f = lista(QStringLiteral("vendite"));
    EXPECT_EQ(f->v_tipo_documento->Items(),
              (QStringList{"ddt", "bolla", "fattura immediata", "fattura accompagnatoria", "corrispettivo", "ordine"}));
    EXPECT_EQ(f->v_tipo_documento->Text(), QStringLiteral("ddt"));
    EXPECT_TRUE(f->tasto_esc);
    numero(f, 1);
    // The packs decide where there are any: 3 packs give 3 labels for a quantity of 7.5. A2 gets 1
    // label instead of 5 through its setting. The last row falls back on its quantity, where 4.8
    // is cut to 4 and not rounded to 5.
    EXPECT_EQ(righe(), (QStringList{"A1|7|1|3|3|", "A2|5|0|0|1|", "A1|4|0|0|4|"}))
        << "3 packs, one single label, the whole quantity; the row without article left out";
    EXPECT_EQ(documento_righe(), QStringLiteral("vendite/ddt/1/bulloneria"));
    EXPECT_EQ(f->v_testata->Text(), QStringLiteral("ddt: DV ddt clienti  12  del 02/05/2024"));
    EXPECT_EQ(f->v_nom_descrizione1->Text(), QStringLiteral("Rossi srl"));
}

TEST_F(DbListaEtichette, APurchaseRowGivesItsQuantity)
{
    TETIARTMO* f = lista(QStringLiteral("acquisti"));
    EXPECT_EQ(f->v_tipo_documento->Items(), (QStringList{"ddt", "fattura", "ordine"}));
    numero(f, 2);
    // A2 has the single-label setting and still gets 12, the row's quantity.
    EXPECT_EQ(righe(), QStringList{"A2|12|0|0|12|"}) << "no single label for purchases";
    EXPECT_EQ(f->v_testata->Text(), QStringLiteral("ddt: DA ddt fornitori  7  del 03/05/2024"));
    EXPECT_EQ(f->v_nom_descrizione1->Text(), QStringLiteral("Bianchi spa"));
}

TEST_F(DbListaEtichette, AMovementPrintingBatchesGivesARowPerBatchEachItsOwn)
{
    TETIARTMO* f = lista(QStringLiteral("magazzino"));
    EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo) << "the one kind is skipped";
    numero(f, 3);
    // Row 10 becomes two rows with their own batch and quantity, 2 and 3, in place of one row of
    // 5. Row 20 has no batch and keeps its quantity with an empty lot.
    EXPECT_EQ(righe(), (QStringList{"A1|2|0|0|2|L1", "A1|3|0|0|3|L2", "A2|2|0|0|2|"}));
    EXPECT_EQ(f->v_testata->Text(),
              QStringLiteral("movimento: CAR carico del 04/05/2024  deposito: M1 sede  bolla 55  01/05/2024"));

    EXPECT_FALSE(f->v_etichette->isEnabled()) << "no row edited before the document is loaded";
    // Moving the focus out of the parameters panel is what locks the document and opens the rows
    // for editing.
    fuoco(f->v_annulla);
    EXPECT_FALSE(f->pannello_parametri->isEnabled()) << "one document per opening";
    EXPECT_TRUE(f->v_etichette->isEnabled());
    EXPECT_TRUE(f->v_conferma->isEnabled());
    // The sum of the proposed labels, 2 + 3 + 2.
    EXPECT_EQ(f->v_totale_etichette->Value(), 7);
    fuoco(f->v_griglia);
    // Moving this query changes the current row, and the labels field becomes read-only or
    // editable to suit it.
    f->query_codice->First();
    EXPECT_TRUE(f->v_etichette->ReadOnly()) << "a batch row";
    f->query_codice->Next();
    EXPECT_TRUE(f->v_etichette->ReadOnly());
    // The editable table has followed the query to the second row. Both batch rows have the
    // article A1, so the article alone could not tell them apart.
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("lot_codice"))->AsString(), QStringLiteral("L2"));
    // The edit of the second batch reaches the second, not the first.
    f->tabella->Edit();
    f->tabella->FieldByName(QStringLiteral("etichette"))->set_AsInteger(9);
    f->tabella->Post();
    EXPECT_EQ(righe().value(0), QStringLiteral("A1|2|0|0|2|L1"));
    EXPECT_EQ(righe().value(1), QStringLiteral("A1|3|0|0|9|L2"));
    f->query_codice->Next();
    EXPECT_FALSE(f->v_etichette->ReadOnly()) << "a row without batch";

    // The two buttons act on the whole list, batch rows included, although those cannot be edited
    // by hand.
    f->v_azzera_eti->click();
    EXPECT_EQ(f->v_totale_etichette->Value(), 0);
    EXPECT_EQ(righe().value(2), QStringLiteral("A2|2|0|0|0|"));
    f->v_etichetta_singola->click();
    // One label for each of the three rows; the second batch has 1 here in place of the 9 written
    // earlier.
    EXPECT_EQ(f->v_totale_etichette->Value(), 3);
    EXPECT_EQ(righe().value(1), QStringLiteral("A1|3|0|0|1|L2"));
}

TEST_F(DbListaEtichette, F4OnTheNumberOpensTheKindsLookupAndShowsTheChosenHeader)
{
    // For sales the lookup is filtered by the chosen kind, ddt. The warehouse has a single kind
    // and its filter stays empty.
    const struct {
        const char* area;
        const char* lookup;
        const char* filtro;
        int scelto;
        const char* testata;
    } casi[] = {
        {"vendite", "DVTDDT", "ddt", 1, "ddt: DV ddt clienti  12  del 02/05/2024"},
        {"magazzino", "MMT", "", 3, "movimento: CAR carico del 04/05/2024  deposito: M1 sede  bolla 55  01/05/2024"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.area);
        TETIARTMO* f = lista(QLatin1String(c.area));
        fuoco(f->v_progressivo);
        QString lookup;
        QVariant filtro;
        // Registered anew in each pass, because the handler refers to variables that live for that
        // pass alone. It notes what was asked and puts the chosen number in the shared value, as a
        // real lookup would.
        driver->handle_form(QStringLiteral("VISETICHETTE"), [&](QWidget* w) {
            auto* l = dynamic_cast<tfinestra_lookup*>(w);
            lookup = l->nomelookup;
            filtro = l->filtro_01;
            m->passaggio.valore_lookup = c.scelto;
            return int(vcl::mrOk);
        });
        // Asks for the lookup directly in place of the key press; the field focused above decides
        // which lookup opens.
        f->visualizza_collegato(false);
        EXPECT_EQ(lookup, QLatin1String(c.lookup));
        EXPECT_EQ(filtro.toString(), QLatin1String(c.filtro));
        EXPECT_EQ(f->v_progressivo->Value(), c.scelto);
        EXPECT_EQ(f->v_testata->Text(), QLatin1String(c.testata));
        EXPECT_TRUE(righe().isEmpty()) << "the rows come when the number is left";
        f->Close();
        // Closing leaves the deletion queued. Running it now keeps the old form from lasting into
        // the next pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DbListaEtichette, AnUnknownNumberIsToldAndKeepsTheFocus)
{
    TETIARTMO* f = lista(QStringLiteral("magazzino"));
    // Prepared before the number is typed, since the message appears while the field is being
    // left.
    driver->answer_message(vcl::mrOk, QStringLiteral("codice inesistente\rprogressivo"));
    scrivi(f->v_progressivo, QStringLiteral("99"), f->v_annulla);
    // The focus was sent to v_annulla, so finding it on the number shows that the form took it
    // back. The panel stays open for another try.
    EXPECT_EQ(QApplication::focusWidget(), f->v_progressivo);
    EXPECT_TRUE(f->pannello_parametri->isEnabled());
    EXPECT_TRUE(righe().isEmpty());
}

TEST_F(DbListaEtichette, TheNumberLeftTwiceLoadsTheRowsOnce)
{
    TETIARTMO* f = lista(QStringLiteral("vendite"));
    numero(f, 1);
    numero(f, 1);
    // The document has three rows to list; loading it a second time on top would give six.
    EXPECT_EQ(righe().size(), 3);
}

TEST_F(DbListaEtichette, ConfermaHandsTheListBackAnnullaAndEscDoNot)
{
    // The caller tells the ways out apart by tasto_esc: it is true from the opening, and of the
    // three exits only conferma turns it off.
    for (const char* uscita : {"conferma", "annulla", "esc"}) {
        SCOPED_TRACE(uscita);
        TETIARTMO* f = lista(QStringLiteral("vendite"));
        QPointer<TETIARTMO> viva(f);
        numero(f, 1);
        const QString u = QLatin1String(uscita);
        bool esc = true;
        if (u == QLatin1String("esc")) {
            // Pressed inside the parameters panel, so this way out is tried before the document is
            // locked.
            QTest::keyClick(f->v_progressivo, Qt::Key_Escape);
            esc = f->tasto_esc;
        } else {
            // The focus leaves the panel first, because that step enables the confirm button.
            fuoco(f->v_annulla);
            (u == QLatin1String("conferma") ? f->v_conferma : f->v_annulla)->click();
            // Read straight after the click, while the closed form still exists; the queued
            // deletion runs at the end of the pass.
            esc = f->tasto_esc;
        }
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(esc, u != QLatin1String("conferma"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The label program's document modes: the list editor for each, its Esc
// closing the program unprinted; a caller's prepared list needs none.
TEST_F(DbListaEtichette, TheDocumentModesPrintTheListTheEditorMade)
{
    const struct {
        const char* modo;
        const char* area;
    } casi[] = {{"documenti di vendita", "vendite"},
                {"documenti di acquisto", "acquisti"},
                {"movimenti magazzino", "magazzino"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modo);
        // Both outcomes of the editor are tried in every mode: confirmed, then left by Esc.
        for (const bool esc : {false, true}) {
            TETIARTPROVA* f = apri_prova();
            QPointer<TETIARTPROVA> viva(f);
            scegli(f->v_selezione, QLatin1String(c.modo));
            QString area;
            QVariant chiave;
            // Stands in for the list editor. It records the area and key given to it, then sets
            // tasto_esc, by which the label program learns whether to print.
            driver->handle_form(QStringLiteral("ETIARTMO"), [&](QWidget* w) {
                auto* l = static_cast<TETIARTMO*>(w);
                area = l->tipo_documento;
                chiave = l->codice;
                l->tasto_esc = esc;
                return int(vcl::mrOk);
            });
            f->v_confermaClick(f->v_conferma);
            EXPECT_EQ(area, QLatin1String(c.area));
            // The active user and 0, the same key that the list tests use to open the editor
            // themselves.
            EXPECT_EQ(chiave.toList(), (QVariantList{QStringLiteral("MARIO"), 0}));
            if (esc) {
                // After Esc the program closes itself and may already be deleted, so it is reached
                // through the guarded pointer and not through f.
                EXPECT_TRUE(!viva || !viva->isVisible());
                EXPECT_EQ(viva ? viva->stampe : 0, 0);
            } else {
                // Here the program is still open after printing once from the list's table, so the
                // test closes it.
                EXPECT_EQ(f->stampe, 1);
                EXPECT_EQ(f->lista_stampa, QStringLiteral("etiartmo"));
                f->Close();
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // A caller that has prepared the list names its table and origin beforehand. No mode is
    // chosen, and confirming goes straight to the print.
    TETIARTPROVA* f = apri_prova([](TETIARTPROVA& e) {
        e.tabella_ordinamento_gestioni = QStringLiteral("etiartmo");
        e.origine = QStringLiteral("magazzino");
    });
    f->v_confermaClick(f->v_conferma);
    EXPECT_EQ(f->stampe, 1) << "no list editor for a prepared list";
}

} // namespace
