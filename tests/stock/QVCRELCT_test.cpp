// The contract-work register of a movement row, driven as the user drives
// it: the row stored at the opening, the service repriced as its quantity
// and article say, the customer's reference copied, deletion refused once
// the goods were processed; and its opener, once to create and once to edit.
#include "QVCRELCT.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVCRELCTINH.h"
#include "TField.h"
#include "TRzToolButton.h"
#include "ZZLIBRERIE_crelct.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "riga_di_prova.h"

namespace {

// Customer C1 (Rossi, Torino) buys by list L1, where the company's service
// article SRV costs 5, or 4 from 100 pieces; article A1 is counted in KG
// with two decimals.
class DbRegistroContoLavoro : public prova_stock::DbRigaDocumento {
protected:
    // The seeded rows hang together by code: C1 points to list L1, list rows 70 and 71 price SRV
    // and SR2 for L1, and break 100 hangs on row 70. Changing one code or price here changes what
    // several tests below expect.
    void SetUp() override
    {
        DbRigaDocumento::SetUp();
        inizializza_QVCRELCT();
        togli_alla_fine(QStringLiteral("TCRELCT"));
        m->arc->ExecSQL(QStringLiteral("insert into dit03 (codice, listini_scaglioni) values ('T1', 'si')"));
        riapri();
        ditta(QStringLiteral("insert into tva (codice, cambio, decimali_prezzo) values ('EUR', 1, 2)"));
        ditta(QStringLiteral("insert into tum (codice, decimali) values ('KG', 2)"));
        ditta(QStringLiteral("insert into nom (codice, descrizione1, tva_codice) values ('C1', 'Rossi', 'EUR')"));
        ditta(QStringLiteral("insert into cli (codice, descrizione1, citta, tlv_codice) values ('C1', 'Rossi', "
                             "'Torino', 'L1')"));
        ditta(QStringLiteral("insert into tlv (codice, tva_codice, iva_inclusa) values ('L1', 'EUR', 'no')"));
        ditta(QStringLiteral("insert into art (codice, descrizione1, tum_codice) values ('A1', 'lamiera', 'KG'), "
                             "('SRV', 'zincatura', ''), ('SR2', 'verniciatura', '')"));
        // Row 70 has gestione_scaglioni 'quantita', so SRV falls from 5 to 4 through the lsvsc row
        // below; row 71 has 'nessuno', so SR2 costs 9 without breaks. The validity dates span the
        // April 2024 dates of the movement.
        ditta(QStringLiteral("insert into lsv (id, art_codice, tlv_codice, data_inizio, data_fine, prezzo, "
                             "gestione_scaglioni) values (70, 'SRV', 'L1', '2024-01-01', '2999-12-31', 5, "
                             "'quantita'), (71, 'SR2', 'L1', '2024-01-01', '2999-12-31', 9, 'nessuno')"));
        ditta(QStringLiteral("insert into lsvsc (id_lsv, quantita, prezzo) values (70, 100, 4)"));
        // The opening test expects SRV in the new register row although riga_movimento() names no
        // service article; this row, pairing T1 with SRV, is what ties that article to a code of
        // its own.
        ditta(QStringLiteral("insert into tlt (codice, art_codice) values ('T1', 'SRV')"));
        ditta(QStringLiteral("insert into fct (codice, descrizione1) values ('P1', 'acciaierie')"));
    }

    // Movement 12, row 3: 10 KG of A1 received from C1.
    static ingresso_crelct riga_movimento()
    {
        ingresso_crelct r;
        // True asks for a new register row. modifica() turns it off and gives a register number
        // instead, and the opener test derives it from whether a number was found.
        r.creazione_modifica = true;
        r.cli_codice = QStringLiteral("C1");
        r.serie_documento = QStringLiteral("B");
        r.doc_riga_origine = 3;
        r.doc_progressivo_origine = 12;
        // This text, 12 and 3 together identify the movement row. registro() stores the same three
        // values by default and the opener test searches by them, so they must change together.
        r.documento_origine = QStringLiteral("movimenti magazzino");
        r.quantita = 10;
        r.numero_documento = 45;
        r.art_codice = QStringLiteral("A1");
        r.data_documento = QDate(2024, 4, 2);
        r.data_registrazione = QDate(2024, 4, 5);
        return r;
    }
    // A register row of that movement row, as stored before.
    void registro(int progressivo, double prezzo, double evasa = 0, const QString& riferimento = QString(),
                  int riga = 3)
    {
        // Each stored row belongs to movement 12, has quantity 10 and service SRV. A test that
        // stores two rows passes another riga for the second, so that movement row 3 keeps a
        // single register.
        ditta(QStringLiteral("insert into lct (progressivo, documento_origine, doc_progressivo_origine, "
                             "doc_riga_origine, data_registrazione, cli_codice, art_codice, quantita, "
                             "art_codice_lavorazione, prezzo, quantita_evasa, riferimento) values (:p, 'movimenti "
                             "magazzino', 12, :r, '2024-04-05', 'C1', 'A1', 10, 'SRV', :prezzo, :e, :rif)"),
              {progressivo, riga, prezzo, evasa, riferimento});
    }
    TCRELCT* apri(const ingresso_crelct& r)
    {
        // The cast selects the form's ingresso_crelct part, so the assignment replaces its inputs
        // and leaves the rest of the form untouched.
        TCRELCT* f = mostra<TCRELCT>({}, [&r](TCRELCT& s) { static_cast<ingresso_crelct&>(s) = r; });
        // The screen enters its fields once shown.
        QApplication::processEvents();
        // A second pass handles what the first one may have left queued, so that the caller gets a
        // screen that has settled.
        QApplication::processEvents();
        return f;
    }
    TCRELCT* modifica(int progressivo)
    {
        // Everything but the flag and the number stays as in riga_movimento(), so the screen still
        // receives 10 as the quantity of origin, the value a typed quantity is compared with.
        ingresso_crelct r = riga_movimento();
        r.creazione_modifica = false;
        r.lct_progressivo = progressivo;
        return apri(r);
    }
    QString prezzo_mostrato(TCRELCT* f) const
    {
        // The price comes from the dataset field, not from the edit control. Formatting rounds it
        // to two decimals, so 5.128 would read "5.13" here even if it were stored unrounded.
        return QString::number(f->tabella->FieldByName(QStringLiteral("prezzo"))->AsFloat(), 'f', 2);
    }
    static void esci_dal_campo(QWidget* campo)
    {
        // The tests expect rounding, messages and repricing once the field is left, not while it
        // is typed into. The events run before returning so that an assertion reads the finished
        // result.
        tasto(campo, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static void memorizza(TCRELCT* f)
    {
        QTest::mouseClick(f->tool_f8, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(DbRegistroContoLavoro, OpeningForARowWithoutRegisterStoresOneAtOnce)
{
    TCRELCT* f = apri(riga_movimento());
    // Nothing has pressed save at this point, so a row found here was stored by the opening
    // itself. With no where clause the list also shows that there is just one. The number is
    // compared with zero because its value is assigned at run time.
    const QStringList registro = righe(
        QStringLiteral("select progressivo > 0, documento_origine, doc_progressivo_origine, doc_riga_origine, "
                       "data_registrazione, data_documento, cli_codice, art_codice, serie_documento, "
                       "numero_documento, quantita, art_codice_lavorazione, prezzo from lct"));
    // The price is 0 although SRV costs 5 in the list: opening fills in the service article but
    // does not price it.
    EXPECT_EQ(registro,
              QStringList({"1|movimenti magazzino|12|3|2024-04-05|2024-04-02|C1|A1|B|45.000000|10.000000|SRV|"
                           "0.000000"}));
    EXPECT_EQ(QString::number(f->v_progressivo->Value()),
              righe(QStringLiteral("select progressivo from lct")).value(0));
    EXPECT_EQ(f->v_quantita_origine->Value(), 10);
    EXPECT_EQ(f->v_cli_descrizione->Text(), QStringLiteral("Rossi"));
    EXPECT_EQ(f->v_cli_citta->Text(), QStringLiteral("Torino"));
    EXPECT_EQ(f->v_art_lavorazione_descrizione->Text(), QStringLiteral("zincatura"));
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi")) << "the row opens for editing";
    EXPECT_TRUE(f->v_cli_codice->ReadOnly()) << "the document's data are not typed";
}

// One company setting and the price expected after the quantity changes. The price is text with
// two decimals because it is compared both with prezzo_mostrato() and, lengthened by four zeros,
// with the stored column.
struct caso_quantita_crelct {
    const char* nome;
    const char* listini_scaglioni;
    const char* prezzo_dopo;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const caso_quantita_crelct& c, std::ostream* os) { *os << c.nome; }

class DbQuantitaContoLavoro : public DbRegistroContoLavoro,
                              public ::testing::WithParamInterface<caso_quantita_crelct> {};

TEST_P(DbQuantitaContoLavoro, AChangedQuantityIsToldAndRepricedByTheCompanysBreaks)
{
    const caso_quantita_crelct& c = GetParam();
    // Replaces the 'si' written by SetUp, and does so before the screen is opened.
    imposta(QStringLiteral("dit03"), {QStringLiteral("listini_scaglioni")}, {QLatin1String(c.listini_scaglioni)});
    registro(501, 7);
    TCRELCT* f = modifica(501);
    // The answer is prepared before the typing, because the message comes up while the field is
    // being left and the test could not reply from here at that moment.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("la quantità digitata è diversa dalla quantità di origine del "
                                          "documento"));
    // KG has two decimals, so 100.004 becomes 100.00, which just reaches the break at 100 and
    // gives 4. Without breaks the expected price is the stored 7 and not the list's 5, so in that
    // case the quantity reprices nothing.
    scrivi(f->v_quantita, QStringLiteral("100,004"));
    esci_dal_campo(f->v_quantita);
    EXPECT_EQ(prezzo_mostrato(f), QLatin1String(c.prezzo_dopo));
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("quantita"))->AsFloat(), 100) << "the unit's two decimals";
    memorizza(f);
    // The column reads back with six decimals, hence the added zeros: "4.00" becomes "4.000000".
    EXPECT_EQ(righe(QStringLiteral("select quantita, prezzo from lct where progressivo = 501")),
              QStringList({QStringLiteral("100.000000|%1").arg(QLatin1String(c.prezzo_dopo)) + "0000"}));
}

const caso_quantita_crelct casi_quantita_crelct[] = {
    {"ConScaglioni", "si", "4.00"},
    {"SenzaScaglioni", "no", "7.00"},
};

// The case's name becomes the suffix of the test's name, so each nome must be unique and made of
// characters GoogleTest accepts there, letters and digits for instance.
INSTANTIATE_TEST_SUITE_P(DbCasi, DbQuantitaContoLavoro, ::testing::ValuesIn(casi_quantita_crelct),
                         [](const ::testing::TestParamInfo<caso_quantita_crelct>& i) {
                             return std::string(i.param.nome);
                         });

TEST_F(DbRegistroContoLavoro, TheRowsOwnQuantityIsNotTold)
{
    // The stored 7 differs from the list's 5 on purpose: if leaving the field priced the service
    // again, the assertion would see 5.00. No answer is prepared either, since 10 equals the
    // quantity of origin.
    registro(501, 7);
    TCRELCT* f = modifica(501);
    scrivi(f->v_quantita, QStringLiteral("10"));
    esci_dal_campo(f->v_quantita);
    EXPECT_EQ(prezzo_mostrato(f), QStringLiteral("7.00")) << "an unchanged quantity prices nothing";
}

TEST_F(DbRegistroContoLavoro, TheServiceArticleLeftUnchangedIsPricedOnlyWithoutPrice)
{
    // The two rows differ in the price, 0 against 7. The first must take the list's 5, as 10
    // pieces stay below the break at 100; the second must keep its 7.
    registro(501, 0);
    registro(502, 7, 0, QString(), 4);
    TCRELCT* f = modifica(501);
    fuoco(f->v_art_codice_lavorazione);
    esci_dal_campo(f->v_art_codice_lavorazione);
    EXPECT_EQ(prezzo_mostrato(f), QStringLiteral("5.00"));
    // Esc leaves the first screen before the second is opened on the other row.
    QTest::keyClick(f, Qt::Key_Escape);
    QApplication::processEvents();

    TCRELCT* g = modifica(502);
    fuoco(g->v_art_codice_lavorazione);
    esci_dal_campo(g->v_art_codice_lavorazione);
    EXPECT_EQ(prezzo_mostrato(g), QStringLiteral("7.00"));
}

TEST_F(DbRegistroContoLavoro, AnotherServiceArticleIsPricedWhateverThePrice)
{
    // The row already has a price, which an unchanged article would keep. Changing SRV to SR2 must
    // replace 7 with the 9 of list row 71.
    registro(501, 7);
    TCRELCT* f = modifica(501);
    scrivi(f->v_art_codice_lavorazione, QStringLiteral("SR2"));
    esci_dal_campo(f->v_art_codice_lavorazione);
    EXPECT_EQ(prezzo_mostrato(f), QStringLiteral("9.00"));
    EXPECT_EQ(f->v_art_lavorazione_descrizione->Text(), QStringLiteral("verniciatura"));
}

TEST_F(DbRegistroContoLavoro, APriceIsKeptToTheCurrencysDecimals)
{
    registro(501, 7);
    TCRELCT* f = modifica(501);
    scrivi(f->v_prezzo, QStringLiteral("5,128"));
    esci_dal_campo(f->v_prezzo);
    // The field is compared directly, because prezzo_mostrato() would round 5.128 by itself and
    // hide a missing rounding. The two decimals come from decimali_prezzo of EUR.
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("prezzo"))->AsFloat(), 5.13);
}

TEST_F(DbRegistroContoLavoro, F4OnTheReferenceCopiesTheChosenRegisterRowsReference)
{
    registro(501, 7);
    // The row to copy from belongs to movement row 9 and is the one with a reference; row 501
    // starts without any, so the text found later can only have come from here.
    registro(77, 0, 0, QStringLiteral("ORD-2024/18"), 9);
    TCRELCT* f = modifica(501);
    QVariant filtro;
    QString lookup;
    // The handler plays the user in the lookup window: it notes how the window was called, leaves
    // 77 as the chosen row and confirms. It writes to locals by reference, so it has to run while
    // this test is still in scope, which the F4 below brings about.
    driver->handle_form(QStringLiteral("VISPROVA"), [&](QWidget* w) {
        auto* finestra = dynamic_cast<prova_stock::TVISPROVA*>(w);
        filtro = finestra->filtro_01;
        lookup = finestra->nomelookup;
        m->passaggio.valore_lookup = 77;
        return int(vcl::mrOk);
    });
    fuoco(f->v_riferimento);
    tasto(f->v_riferimento, Qt::Key_F4);
    EXPECT_EQ(lookup, QStringLiteral("LCTRIF"));
    // The lookup is filtered by the customer of the row, so the choice is among that customer's
    // references.
    EXPECT_EQ(filtro.toString(), QStringLiteral("C1"));
    // The lookup hands back the number 77, not the text; the screen has to fetch the reference of
    // that register row itself.
    EXPECT_EQ(f->v_riferimento->Text(), QStringLiteral("ORD-2024/18"));
    memorizza(f);
    EXPECT_EQ(righe(QStringLiteral("select riferimento from lct where progressivo = 501")),
              QStringList({"ORD-2024/18"}));
}

TEST_F(DbRegistroContoLavoro, AProcessedRowIsNotDeleted)
{
    // 5 of the 10 pieces are processed, so a part is enough for the refusal.
    registro(501, 7, 5);
    TCRELCT* f = modifica(501);
    // Two messages are expected in this order: the confirmation naming the row, answered yes, and
    // then the refusal. Confirming must not be enough to delete.
    driver->answer_message(vcl::mrYes, QStringLiteral("[501]"));
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il documento è già stato evaso e quindi non è possibile "
                                          "cancellarlo"));
    tasto(f->v_riferimento, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(righe(QStringLiteral("select count(*) from lct")), QStringList({"1"}));
    EXPECT_TRUE(f->isVisible());
}

TEST_F(DbRegistroContoLavoro, ARowNotProcessedIsDeletedAndTheScreenCloses)
{
    // With quantita_evasa at its default 0 the confirmation is the single message prepared, and
    // yes goes through to the deletion.
    registro(501, 7);
    TCRELCT* f = modifica(501);
    driver->answer_message(vcl::mrYes, QStringLiteral("[501]"));
    tasto(f->v_riferimento, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(righe(QStringLiteral("select count(*) from lct")), QStringList({"0"}));
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DbRegistroContoLavoro, TheOpenerCreatesOnceAndThenEditsTheSameRow)
{
    const auto apri_modale = [this](const std::function<void(TCRELCT*)>& azione) {
        driver->let_run(QStringLiteral("CRELCTINH"));
        bool eseguita = false;
        // apri_crelct() does not return until the modal screen closes, so the action is queued
        // beforehand and runs inside the screen's own event loop.
        QTimer::singleShot(0, [&] {
            auto* s = qobject_cast<TCRELCTINH*>(QApplication::activeModalWidget());
            // Set before the check for the window, so that the expectation after the call tells an
            // action that never ran from a screen that was not found.
            eseguita = true;
            if (!s) {
                ADD_FAILURE() << "the register is not shown";
                return;
            }
            QApplication::setActiveWindow(s);
            EXPECT_TRUE(QTest::qWaitForWindowActive(s));
            QApplication::processEvents();
            QApplication::processEvents();
            azione(s);
            if (s->isVisible()) {
                ADD_FAILURE() << "the register is still open";
                // A screen left open would keep apri_crelct() from returning and hang the run;
                // hiding it ends the modal loop after the failure is recorded.
                s->hide();
            }
        });
        // Zero means that the movement row has no register yet. The same lambda therefore creates
        // on its first call and edits on its second.
        const int progressivo = lct_della_riga(QStringLiteral("movimenti magazzino"), 12, 3);
        ingresso_crelct r = riga_movimento();
        r.creazione_modifica = progressivo == 0;
        r.lct_progressivo = progressivo;
        apri_crelct(r);
        EXPECT_TRUE(eseguita);
    };
    EXPECT_EQ(lct_della_riga(QStringLiteral("movimenti magazzino"), 12, 3), 0);
    apri_modale([](TCRELCT* s) {
        scrivi(s->v_riferimento_interno, QStringLiteral("bancale 4"));
        memorizza(s);
        tasto(s->v_riferimento_interno, Qt::Key_Escape);
    });
    const int progressivo = lct_della_riga(QStringLiteral("movimenti magazzino"), 12, 3);
    EXPECT_NE(progressivo, 0);
    int mostrato = 0;
    apri_modale([&mostrato](TCRELCT* s) {
        mostrato = int(s->v_progressivo->Value());
        EXPECT_EQ(s->v_riferimento_interno->Text(), QStringLiteral("bancale 4"));
        tasto(s->v_riferimento_interno, Qt::Key_Escape);
    });
    // The same number on the second opening, together with a count of one, shows that the opener
    // went back to the first row instead of adding another.
    EXPECT_EQ(mostrato, progressivo);
    EXPECT_EQ(righe(QStringLiteral("select count(*) from lct")), QStringList({"1"}));
}

} // namespace
