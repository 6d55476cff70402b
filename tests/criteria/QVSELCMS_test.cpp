// The job selection: the sub-jobs usable only for one job, numeric job
// codes, the date groups and the manager.
#include <gtest/gtest.h>

#include "DMARC.h"
#include "QVSELCMS.h"
#include "TRzGroupBox.h"
#include "selezioni_di_prova.h"

namespace {

// Fixture around one job selection form. The tests type codes, move the focus and then look at
// what the form changed, because its reactions come when a field is entered or left.
class DbSelezioneCommesse : public vx_test::DbSelezioni {
protected:
    vcl::form_ptr<TSELCMS> f;
    // This and the three edits below belong to the form: they are valid from apri until the form
    // is replaced or reset.
    trzedit_vx* da = nullptr;
    trzedit_vx* a = nullptr;
    trzedit_vx* cmt_da = nullptr;
    trzedit_vx* cmt_a = nullptr;

    // Comes before any use of the edits. It may be called again within a test: the new form
    // replaces the old one and the pointers are looked up afresh, as a changed setting needs.
    void apri()
    {
        f = mostra<TSELCMS>();
        da = edit(f.get(), "v_da_cms_codice");
        a = edit(f.get(), "v_a_cms_codice");
        cmt_da = edit(f.get(), "v_da_cmt_codice");
        cmt_a = edit(f.get(), "v_a_cmt_codice");
    }
    void TearDown() override
    {
        // The form goes before the base fixture takes down what the form was working on.
        f.reset();
        DbSelezioni::TearDown();
    }
    // Types into an edit and leaves it for the job type's mode control.
    void digita(trzedit_vx* e, const QString& testo)
    {
        // The edit must have the focus first, otherwise moving on would not count as leaving it
        // and the form would not react to the new text.
        fuoco(e);
        e->set_Text(testo);
        fuoco(combo(f.get(), "v_selezione_cms_tcms_codice"));
    }
    bool sottocommesse_attive() const { return f->v_sottocommesse->isEnabled(); }
    // The state of sub-jobs that can't be chosen: disabled, and back to an open range from empty
    // to ten z with an empty list.
    void sottocommesse_azzerate()
    {
        EXPECT_FALSE(sottocommesse_attive());
        EXPECT_EQ(combo(f.get(), "v_selezione_cmt_codice")->Text(), "incluso in");
        EXPECT_EQ(cmt_da->Text(), QString());
        EXPECT_EQ(cmt_a->Text(), QString(10, u'z'));
        EXPECT_EQ(combo(f.get(), "v_cmt_codice_lista")->count(), 0);
    }
};

// Sub-jobs are open when the mode is "incluso in" and both job codes are equal. C1 to C1 opens
// them; C1 to C2, or "escluso da" with C1 to C1, closes and resets them.
TEST_F(DbSelezioneCommesse, SottocommesseSoloPerUnaCommessa)
{
    apri();
    sottocommesse_azzerate();
    EXPECT_EQ(f->v_cms_chiusa->Text(), "aperte");
    EXPECT_EQ(f->v_cmt_situazione->Text(), "tutte");

    digita(da, "C1");
    digita(a, "C1");
    EXPECT_TRUE(sottocommesse_attive());
    // A code and a list entry are set so that the reset has something to clear.
    digita(cmt_da, "S1");
    combo(f.get(), "v_cmt_codice_lista")->addItem("S9");

    // The to code changed: off again, the sub-job criteria reset.
    digita(a, "C2");
    sottocommesse_azzerate();

    digita(a, "C1");
    EXPECT_TRUE(sottocommesse_attive());
    scegli_modo(f.get(), "cms_codice", "escluso da", da);
    sottocommesse_azzerate();

    // Codes compared as they stand.
    scegli_modo(f.get(), "cms_codice", "incluso in", da);
    // The leading blank makes the range " C1" to "C1", two different codes, so it isn't one job.
    digita(da, " C1");
    digita(a, "C1");
    EXPECT_FALSE(sottocommesse_attive());
}

TEST_F(DbSelezioneCommesse, ToVuotoVentiZEtSottocommesseSpente)
{
    apri();
    digita(da, "C1");
    // Entering the empty upper edit copies the lower code into it. Emptied and left, it becomes
    // twenty z, and the range no longer means one job.
    fuoco(a);
    EXPECT_EQ(a->Text(), "C1");
    a->set_Text(QString());
    fuoco(da);
    EXPECT_EQ(a->Text(), QString(20, u'z'));
    EXPECT_FALSE(sottocommesse_attive());
}

TEST_F(DbSelezioneCommesse, CodiciCommessaNumerici)
{
    for (const char* valore : {"si", "no"}) {
        SCOPED_TRACE(valore);
        // Set before apri, so that the form is created with this value.
        imposta_ditta("codice_commesse_numerico", valore);
        apri();
        const bool si = QLatin1String(valore) == QLatin1String("si");
        digita(da, "123");
        // With numeric codes 123 is filled with zeros to nine digits, and an upper limit of twenty
        // z is cut to nine.
        EXPECT_EQ(da->Text(), si ? "000000123" : "123");
        digita(a, QString(20, u'z'));
        EXPECT_EQ(a->Text(), si ? QString(9, u'z') : QString(20, u'z'));
    }
}

TEST_F(DbSelezioneCommesse, LaSottocommessaConoscelaCommessa)
{
    imposta_ditta("codice_commesse_numerico", "si");
    apri();
    digita(da, "123");
    digita(a, "123");
    ASSERT_TRUE(sottocommesse_attive());
    fuoco(cmt_da);
    // The sub-job search is limited to the chosen job, with its code already filled to nine
    // digits; the archive key is the pair of job and sub-job.
    EXPECT_EQ(f->visarc_filtro_01, QVariant("000000123"));
    cmt_da->set_Text("S1");
    f->set_codice_archivio();
    EXPECT_EQ(f->codice_archivio, QVariant(QVariantList{"000000123", "S1"}));

    trzcombobox_vx* lista = combo(f.get(), "v_cmt_codice_lista");
    scegli_modo(f.get(), "cmt_codice", "in elenco", lista);
    // The answer has to be ready before Insert is pressed, as the key opens the search.
    risponde({"S2", "S1"});
    premi(lista, Qt::Key_Insert);
    risponde({"S1"});
    premi(lista, Qt::Key_Insert);
    ASSERT_EQ(visti.size(), 2u);
    EXPECT_EQ(visti[0].nomelookup, "CMT");
    EXPECT_EQ(visti[0].programma_gestione, "gescmt");
    EXPECT_EQ(visti[0].filtro_01, QVariant("000000123"));
    EXPECT_EQ(visti[0].valore, QVariant(QVariantList{"000000123", ""}));
    // The answers name S2, S1 and then S1 again, yet the list holds each code once, with S1 first.
    EXPECT_EQ(lista->Items(), QStringList({"S1", "S2"}));
}

TEST_F(DbSelezioneCommesse, DateEResponsabile)
{
    apri();
    auto* data_da = f->findChild<trzdatetimeedit_vx*>("v_da_cms_data_chiusura");
    auto* data_a = f->findChild<trzdatetimeedit_vx*>("v_a_cms_data_chiusura");
    ASSERT_TRUE(data_da && data_a);
    EXPECT_EQ(combo(f.get(), "v_selezione_cms_data_chiusura")->Items(), QStringList({"inclusa in", "esclusa da"}));
    data_da->set_Date(QDate(2024, 3, 1));
    // Entering the empty upper date copies the lower one; left without a date, it becomes the last
    // day of 2999.
    fuoco(data_a);
    EXPECT_EQ(data_a->Date(), QDate(2024, 3, 1));
    data_a->set_Date(QDate());
    fuoco(data_da);
    EXPECT_EQ(data_a->Date(), QDate(2999, 12, 31));
    // No date edit is ever switched off.
    scegli_modo(f.get(), "cms_data_chiusura", "esclusa da", data_da);
    EXPECT_TRUE(data_a->isEnabled());

    trzedit_vx* resp_a = edit(f.get(), "v_a_cms_responsabile");
    resp_a->set_Text("Rossi");
    scegli_modo(f.get(), "cms_responsabile", "contiene", edit(f.get(), "v_da_cms_responsabile"));
    // "contiene" needs one text, so the upper edit is switched off, but what it holds is kept.
    EXPECT_FALSE(resp_a->isEnabled());
    EXPECT_EQ(resp_a->Text(), "Rossi");
}

} // namespace
