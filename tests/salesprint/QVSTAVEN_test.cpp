// The sales print's form: what each kind's program sets up, batch and for
// one document, the field checks as the focus moves, the sort and numbering
// switches, the single document's set-up, attachments and start, and the
// print code's lookup.
#include "QVSTAVEN.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "VariabileAmbiente.h"
#include "raizeedit_vx.h"
#include "stampa_vendite_di_prova.h"
#include "tipi_documento_vendita.h"
#include "query_vx.h"

namespace {

using vx_test::Campi;

// A customer, a supplier and a nominative for every kind's document.
class DbStampaVen : public vx_test::DbStampaVendite {
protected:
    // The base set-up comes first, because the three parties are written through the vendite
    // helper of the base fixture.
    void SetUp() override
    {
        DbStampaVendite::SetUp();
        vendite->cliente(QStringLiteral("C1"));
        vendite->fornitore(QStringLiteral("F1"));
        vendite->nominativo(QStringLiteral("N1"));
    }
    // A document of the kind for its party, numbered `numero`.
    int documento(const QString& tipo, const Campi& testata = {})
    {
        // The kind decides the party: a supplier note goes to F1, a nominative's quote to N1 and
        // the other kinds to C1. These are the codes inserted in SetUp(), so both places must
        // agree.
        const QString parte = tipo == QLatin1String("ddt fornitori") ? QStringLiteral("F1")
            : tipo == QLatin1String("preventivo nominativi")         ? QStringLiteral("N1")
                                                                     : QStringLiteral("C1");
        // Tests that give no date rely on 3 March 2024, which they later expect in the locked date
        // fields and in the attachment folder's name.
        Campi t{{QStringLiteral("data_documento"), QDate(2024, 3, 3)}};
        t += testata;
        return vendite->documento(tipo, parte, t);
    }
    // Says whether the user can still change a field, which the form prevents in two ways
    // depending on the control.
    static bool bloccato(QWidget* w)
    {
        // For edits the read-only flag alone decides, so an edit that is disabled without being
        // read-only counts as not locked. Other controls, such as lists, count as locked when
        // disabled.
        if (auto* e = qobject_cast<vcl::TRzEdit*>(w))
            return e->ReadOnly();
        return !w->isEnabled();
    }
};

// ---------------------------------------------------------------------------
// The eleven kinds

struct caso_tipo {
    // One row holds what a program must show once open. The same row serves for the batch and the
    // single-document opening, except where a member says otherwise.
    const char* programma;
    const char* tipo;
    const char* selezioni; // the enabled selection buttons: c f n t
    bool prezzo_ddt;
    // The transport sheet field can differ between the two openings: the supplier note has it off
    // in batch and on for a single document.
    bool scheda_lotti, scheda_singolo;
    bool stampa_cliente;
    // Checked in the batch opening only.
    const char* date; // enabled: "c" consegna, "v" validità
    const char* indirizzo_email;
    const char* nmldoc;
    const char* carta_intestata;
    // Empty for the delivery note STABOLV, the one row here that expects no first-copy text.
    const char* prima_copia;
};

// STADDTV and STADDTF share both the letterhead setting and the first-copy text, so equal values
// in those two rows are intended. A kind that is missing here is not checked by the loop that
// reads this table.
const caso_tipo casi_tipo[] = {
    {"STAPREV", "preventivo", "ct", false, false, false, true, "cv", "preventivo vendita", "preventivo vendita",
     "stampa_preventivi", "copia staprev"},
    {"STAPREVNOM", "preventivo nominativi", "nt", false, false, false, true, "cv", "preventivo vendita",
     "preventivo vendita nominativi", "stampa_preventivi", "copia staprev"},
    {"STAORDV", "ordine", "ct", false, false, false, true, "c", "ordine vendita", "ordine vendita", "stampa_ordini",
     "copia staordv"},
    {"STABOLV", "bolla", "ct", true, true, true, false, "", "vendita", "bolla", "stampa_bolle", ""},
    {"STADDTV", "ddt", "ct", true, true, true, false, "", "vendita", "ddt", "stampa_ddt", "copia staddtv"},
    {"STADDTF", "ddt fornitori", "f", false, false, true, false, "", "vendita", "ddt fornitori", "stampa_ddt",
     "copia staddtv"},
    {"STACORV", "corrispettivo", "ct", false, false, false, false, "", "vendita", "corrispettivo",
     "stampa_corrispettivi", "copia stacorv"},
    {"STAFAAV", "fattura accompagnatoria", "ct", false, true, true, false, "", "fattura vendita",
     "fattura accompagnatoria", "stampa_fatture_accompagnatorie", "copia stafaav"},
    {"STAFAIV", "fattura immediata", "ct", false, false, false, false, "", "fattura vendita", "fattura immediata",
     "stampa_fatture_immediate", "copia stafaiv"},
    {"STAFADV", "fattura differita", "ct", false, false, false, false, "", "fattura vendita", "fattura differita",
     "stampa_fatture_differite", "copia stafadv"},
    {"STANOCV", "nota credito", "ct", false, false, false, false, "", "fattura vendita", "nota credito",
     "stampa_note_credito", "copia stanocv"},
};

// An item chosen from the list as the user chooses it.
void scegli(trzcombobox_vx* lista, const QString& voce)
{
    // ASSERT_GE leaves this helper but not the test that called it, so a missing item is reported
    // and the test goes on with the list unchanged.
    const int i = int(lista->Items().indexOf(voce));
    ASSERT_GE(i, 0) << voce.toStdString();
    lista->set_ItemIndex(i);
    // Qt sends activated for a choice by the user, not for an index set from code, so the signal
    // is emitted by hand to run the form's handler.
    emit lista->activated(i);
}

QString selezioni(const TSTAVEN* f)
{
    QString s;
    // The letters come out in this fixed order, so the expected strings of the table must be
    // written in it: "ct", not "tc".
    for (auto [b, c] : {std::pair{f->v_selcli, 'c'}, {f->v_selfrn, 'f'}, {f->v_selnom, 'n'}, {f->v_seltag, 't'}})
        if (b->isEnabled())
            s += QLatin1Char(c);
    return s;
}

QString date_abilitate(const TSTAVEN* f)
{
    QString s;
    // These dates are judged by their read-only flag, not by being enabled, which is how the
    // selection buttons above are judged.
    if (!f->v_data_consegna->ReadOnly())
        s += u'c';
    if (!f->v_data_validita->ReadOnly())
        s += u'v';
    return s;
}

// Settings are written first and the forms opened after, because the checks read what each form
// took from them on opening. Every kind is opened twice, without a document and then with one.
TEST_F(DbStampaVen, EveryKindsProgramSetsItselfUpBatchAndForOneDocument)
{
    int quanti = 0;
    const tipo_documento_vendita* tipi = tipi_documento_vendita(quanti);
    for (int i = 0; i < quanti; ++i) {
        // Each letterhead setting gets its own name as its value, so descrizione_documenti shows
        // which setting the form has read.
        impostazione_foglio(QStringLiteral("dit"), QLatin1String(tipi[i].impostazione_carta_intestata),
                            QLatin1String(tipi[i].impostazione_carta_intestata));
        // A kind without a suffix gets no first-copy setting. For a suffix such as staddtv the key
        // is prima_copia_staddtv and the value "copia staddtv".
        if (*tipi[i].suffisso_copie)
            impostazione_foglio(QStringLiteral("dit"),
                                QStringLiteral("prima_copia_") + QLatin1String(tipi[i].suffisso_copie),
                                QStringLiteral("copia ") + QLatin1String(tipi[i].suffisso_copie));
    }
    // The setting asks for the sheet for every kind. A form that shows "non stampare" has
    // therefore overruled it for its kind.
    impostazione_foglio(QStringLiteral("dit05"), QStringLiteral("stampa_scheda_trasporto"),
                        QStringLiteral("al termine del documento"));
    // The same holds for the customer copy: the setting says yes for all, and the box must still
    // be off and disabled where the table says false.
    impostazione_foglio(QStringLiteral("dit05"), QStringLiteral("stampa_cliente_vendite"), QStringLiteral("si"));
    for (const caso_tipo& c : casi_tipo) {
        SCOPED_TRACE(c.programma);
        const QString tipo = QLatin1String(c.tipo);
        const int progressivo = documento(tipo);
        for (const bool singolo : {false, true}) {
            SCOPED_TRACE(singolo ? "single" : "batch");
            // A null value opens the form for a batch; a key opens it for that one document.
            TSTAVEN* f = apri(QLatin1String(c.programma), singolo ? QVariant(progressivo) : QVariant());
            ASSERT_TRUE(f);
            EXPECT_EQ(f->tipo_documento, tipo);
            EXPECT_EQ(selezioni(f), QLatin1String(c.selezioni));
            EXPECT_EQ(f->v_prezzo_ddt->isEnabled(), c.prezzo_ddt);
            const bool scheda = singolo ? c.scheda_singolo : c.scheda_lotti;
            EXPECT_EQ(f->v_scheda_trasporto->isEnabled(), scheda);
            // The text must follow the enabled state: a disabled field shows "non stampare" in
            // spite of the setting.
            EXPECT_EQ(f->v_scheda_trasporto->Text(),
                      scheda ? QStringLiteral("al termine del documento") : QStringLiteral("non stampare"));
            EXPECT_EQ(f->v_stampa_cliente->isEnabled(), c.stampa_cliente);
            EXPECT_EQ(f->v_stampa_cliente->Checked(), c.stampa_cliente);
            // The table describes the two dates for the batch opening, so nothing is claimed about
            // them for a single document.
            if (!singolo) {
                EXPECT_EQ(date_abilitate(f), QLatin1String(c.date));
            }
            EXPECT_EQ(f->indirizzo_documento_email, QLatin1String(c.indirizzo_email));
            EXPECT_EQ(f->tipo_documento_nmldoc, QLatin1String(c.nmldoc));
            EXPECT_EQ(f->descrizione_documenti, QLatin1String(c.carta_intestata));
            EXPECT_EQ(f->nmc_descrizione_01, QLatin1String(c.prima_copia));
            EXPECT_TRUE(f->tool_email->isEnabled());
            EXPECT_TRUE(f->tool_pdf->isEnabled());
            EXPECT_EQ(f->progressivo_passato, singolo ? progressivo : 0);
            // The party type is F for the supplier note and C for every other kind, the
            // nominative's quote included. In batch it stays empty.
            EXPECT_EQ(f->cfg_tipo_passato, singolo ? (tipo == QLatin1String("ddt fornitori") ? "F" : "C") : "");
            f->Close();
            // No event loop runs between the passes, so deferred deletions are delivered here.
            // Without this a closed form could still exist when the next one opens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(DbStampaVen, WithoutTheSessionsEmailTheEmailButtonsAreOff)
{
    // The switch must be off before the form opens, since the buttons are checked as the opening
    // leaves them. The PDF button does not depend on it.
    email_sessione(false);
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->tool_email->isEnabled());
    EXPECT_FALSE(f->tool_email_interattivo->isEnabled());
    EXPECT_TRUE(f->tool_pdf->isEnabled());
}

TEST_F(DbStampaVen, ACodeWithoutModelsPrintsTheDocumentsWithTheStandardTemplate)
{
    TSTAVEN* f = apri(QStringLiteral("STANOCV"));
    ASSERT_TRUE(f);
    // With no model for the program's code, pp_report must point to the form's own document
    // report, and that report must carry the standard template's name.
    EXPECT_EQ(f->pp_report, f->ppReport_documenti);
    EXPECT_EQ(f->ppReport_documenti->Template()->FileName(), QStringLiteral("..\\report\\STAVEN_STANDARD.RTM"));
}

TEST_F(DbStampaVen, TheFormOfAllKindsIsFoundByNameButRefusesToOpenWithoutAKind)
{
    EXPECT_TRUE(vcl::FindClass(QStringLiteral("TSTAFAIV")));
    // The name is found in lower case, so the class lookup ignores case.
    const vcl::RegisteredClass* tutti = vcl::FindClass(QStringLiteral("tstaven"));
    ASSERT_TRUE(tutti);
    // The answer is queued before the form is created, because the message comes up during the
    // creation itself.
    driver->answer_message(vcl::mrOk, QStringLiteral("tipo documento di vendita non previsto: "));
    QWidget* fatta = tutti->create(nullptr);
    // Refusing does not mean a null result: the object is still returned. It was created without a
    // parent, so the test has to delete it.
    ASSERT_TRUE(fatta);
    EXPECT_STREQ(fatta->metaObject()->className(), "TSTAVEN");
    delete fatta;
}

// ---------------------------------------------------------------------------
// Field checks, through real focus moves

struct caso_campo {
    // Each case is a small script: open the program, run prima, enter the field, compare with
    // entrato, leave it, compare with uscito.
    const char* nome;
    const char* programma;
    // Set before the focus moves.
    std::function<void(TSTAVEN*)> prima;
    // The field entered, then left for `uscita`.
    std::function<QWidget*(TSTAVEN*)> campo;
    // What the field shows after entering, and after leaving.
    std::function<QString(TSTAVEN*)> valore;
    // Both results are compared as text, so numbers and dates have to be written as valore formats
    // them.
    const char* entrato;
    const char* uscito;
};

// An invalid date turns into an empty string, which is how the table writes a date field that is
// still empty.
QString data(const trzdatetimeedit_vx* e) { return e->Date().toString(QStringLiteral("dd/MM/yyyy")); }

// Two moments are told apart. Entering an empty end field copies the start, so a start of 5 gives
// 5 at once. Leaving it still empty fills in the upper limit, 999999999 or zzzz. Invoice dates are
// pulled into 2024 on leaving, from 01/12/2023 to 01/01/2024, while orders and quotes keep theirs.
// An empty order or quote date becomes 15/06/2024, today's date in these tests.
const caso_campo casi_campo[] = {
    {"end number 0, start 0", "STAFAIV", [](TSTAVEN*) {}, [](TSTAVEN* f) { return f->v_al_numero_documento; },
     [](TSTAVEN* f) { return QString::number(qint64(f->v_al_numero_documento->Value())); }, "0", "999999999"},
    {"end number 0, start 5", "STAFAIV", [](TSTAVEN* f) { f->v_dal_numero_documento->set_Value(5); },
     [](TSTAVEN* f) { return f->v_al_numero_documento; },
     [](TSTAVEN* f) { return QString::number(qint64(f->v_al_numero_documento->Value())); }, "5", "5"},
    {"end series empty, start empty", "STAFAIV", [](TSTAVEN*) {}, [](TSTAVEN* f) { return f->v_alla_serie_documento; },
     [](TSTAVEN* f) { return f->v_alla_serie_documento->Text(); }, "", "zzzz"},
    {"end series empty, start A", "STAFAIV", [](TSTAVEN* f) { f->v_dalla_serie_documento->set_Text("A"); },
     [](TSTAVEN* f) { return f->v_alla_serie_documento; }, [](TSTAVEN* f) { return f->v_alla_serie_documento->Text(); },
     "A", "A"},
    {"invoice start before the year", "STAFAIV",
     [](TSTAVEN* f) { f->v_dalla_data_documento->set_Date(QDate(2023, 12, 1)); },
     [](TSTAVEN* f) { return f->v_dalla_data_documento; }, [](TSTAVEN* f) { return data(f->v_dalla_data_documento); },
     "01/12/2023", "01/01/2024"},
    {"invoice end after the balance date", "STAFADV",
     [](TSTAVEN* f) { f->v_alla_data_documento->set_Date(QDate(2025, 2, 1)); },
     [](TSTAVEN* f) { return f->v_alla_data_documento; }, [](TSTAVEN* f) { return data(f->v_alla_data_documento); },
     "01/02/2025", "31/12/2024"},
    {"order start before the year stays", "STAORDV",
     [](TSTAVEN* f) { f->v_dalla_data_documento->set_Date(QDate(2023, 12, 1)); },
     [](TSTAVEN* f) { return f->v_dalla_data_documento; }, [](TSTAVEN* f) { return data(f->v_dalla_data_documento); },
     "01/12/2023", "01/12/2023"},
    {"quote end after the balance date stays", "STAPREV",
     [](TSTAVEN* f) { f->v_alla_data_documento->set_Date(QDate(2025, 2, 1)); },
     [](TSTAVEN* f) { return f->v_alla_data_documento; }, [](TSTAVEN* f) { return data(f->v_alla_data_documento); },
     "01/02/2025", "01/02/2025"},
    {"order end empty becomes today", "STAORDV", [](TSTAVEN*) {}, [](TSTAVEN* f) { return f->v_alla_data_documento; },
     [](TSTAVEN* f) { return data(f->v_alla_data_documento); }, "", "15/06/2024"},
    {"end date entered empty takes the start", "STAORDV",
     [](TSTAVEN* f) { f->v_dalla_data_documento->set_Date(QDate(2024, 2, 2)); },
     [](TSTAVEN* f) { return f->v_alla_data_documento; }, [](TSTAVEN* f) { return data(f->v_alla_data_documento); },
     "02/02/2024", "02/02/2024"},
    {"order delivery date at 0 becomes today", "STAORDV", [](TSTAVEN*) {},
     [](TSTAVEN* f) { return f->v_data_consegna; }, [](TSTAVEN* f) { return data(f->v_data_consegna); }, "",
     "15/06/2024"},
    {"quote validity date at 0 becomes today", "STAPREV", [](TSTAVEN*) {},
     [](TSTAVEN* f) { return f->v_data_validita; }, [](TSTAVEN* f) { return data(f->v_data_validita); }, "",
     "15/06/2024"},
};

TEST_F(DbStampaVen, TheRangeFieldsAreCorrectedAsTheFocusMoves)
{
    for (const caso_campo& c : casi_campo) {
        SCOPED_TRACE(c.nome);
        TSTAVEN* f = apri(QLatin1String(c.programma));
        ASSERT_TRUE(f);
        // The values are set from code while the field is not focused, so the checks under test
        // have not run on them yet.
        c.prima(f);
        // The focus is parked on a neutral field first, so that the next move is a real entry even
        // if the form had opened on the field under test.
        fuoco(f->v_tcdc_codice);
        QWidget* campo = c.campo(f);
        fuoco(campo);
        // If the focus had been refused or moved on, the entry and exit checks would not have run
        // and the two values would prove nothing.
        EXPECT_EQ(campo, QApplication::focusWidget());
        EXPECT_EQ(c.valore(f), QLatin1String(c.entrato));
        // Going back to the neutral field is what triggers the exit check.
        fuoco(f->v_tcdc_codice);
        EXPECT_EQ(c.valore(f), QLatin1String(c.uscito));
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// controllo_campi() has to give the same limits as leaving each field would, because a user can
// confirm without ever visiting them.
TEST_F(DbStampaVen, BatchConfermaChecksRunOnTheFieldsNeverEntered)
{
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    f->controllo_campi();
    EXPECT_EQ(f->v_al_numero_documento->Value(), 999999999);
    EXPECT_EQ(f->v_alla_serie_documento->Text(), QStringLiteral("zzzz"));
    // With nothing typed, an invoice range becomes the whole year 2024, whereas an empty end date
    // on an order becomes today.
    EXPECT_EQ(f->v_dalla_data_documento->Date(), QDate(2024, 1, 1));
    EXPECT_EQ(f->v_alla_data_documento->Date(), QDate(2024, 12, 31));
}

// ---------------------------------------------------------------------------
// Sort and numbering

TEST_F(DbStampaVen, AFirstPrintOfSeveralDaysSortsByDateAReprintChooses)
{
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    // The range covers nine days. It is the leaving of the end date, two lines below, that makes
    // the form look at it and fix the sort.
    f->v_dalla_data_documento->set_Date(QDate(2024, 3, 1));
    f->v_alla_data_documento->set_Date(QDate(2024, 3, 9));
    fuoco(f->v_alla_data_documento);
    fuoco(f->v_tcdc_codice);
    // A first print over several days is held to date order: the field shows it and cannot be
    // changed.
    EXPECT_FALSE(f->v_ordinamento->isEnabled());
    EXPECT_EQ(f->v_ordinamento->Text(), QStringLiteral("data documento"));
    EXPECT_TRUE(f->v_aggiorna_numerazione->Checked());

    fuoco(f->v_tipo_stampa);
    // The list's handler and the exit from the field both run here, since the focus is moved on
    // after the choice.
    scegli(f->v_tipo_stampa, QStringLiteral("ristampa"));
    fuoco(f->v_tcdc_codice);
    EXPECT_TRUE(f->v_ordinamento->isEnabled()) << "a reprint unlocks the sort field";
    // A reprint keeps the numbers already given, so the numbering update is cleared and cannot be
    // ticked.
    EXPECT_FALSE(f->v_aggiorna_numerazione->Checked());
    EXPECT_FALSE(f->v_aggiorna_numerazione->isEnabled());

    // The sort drives the numbering order: "cliente" gives "codice cliente" and "data documento"
    // gives "progressivo".
    scegli(f->v_ordinamento, QStringLiteral("cliente"));
    EXPECT_EQ(f->v_ordinamento_numerazione->Text(), QStringLiteral("codice cliente"));
    scegli(f->v_ordinamento, QStringLiteral("data documento"));
    EXPECT_EQ(f->v_ordinamento_numerazione->Text(), QStringLiteral("progressivo"));
    scegli(f->v_ordinamento, QStringLiteral("zona"));
    EXPECT_EQ(f->v_ordinamento_numerazione->Text(), QStringLiteral("progressivo")) << "other items leave it";

    // Going back to a first print frees the numbering box again, which the next checks need in
    // order to tick and clear it.
    scegli(f->v_tipo_stampa, QStringLiteral("stampa"));
    EXPECT_TRUE(f->v_aggiorna_numerazione->isEnabled());
    // The numbering order can be edited only while the box is ticked.
    f->v_aggiorna_numerazione->set_Checked(true);
    EXPECT_FALSE(f->v_ordinamento_numerazione->ReadOnly());
    f->v_aggiorna_numerazione->set_Checked(false);
    // Either way of closing the field is accepted here, read-only or disabled.
    EXPECT_TRUE(f->v_ordinamento_numerazione->ReadOnly() || !f->v_ordinamento_numerazione->isEnabled());
}

// The immediate invoice in the test above has this box ticked on a first print; the deferred one
// opens with it clear.
TEST_F(DbStampaVen, ADeferredInvoiceOpensWithoutNumberingUpdate)
{
    TSTAVEN* f = apri(QStringLiteral("STAFADV"));
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->v_aggiorna_numerazione->Checked());
}

// ---------------------------------------------------------------------------
// One document

TEST_F(DbStampaVen, AFulfilledDeliveryNoteOpensAsAReprintLockedInItsRanges)
{
    // The state "evaso" is what turns the opening into a reprint. The invoices of the next test
    // are "inserito" and open as a first print.
    const int p = documento(QStringLiteral("bolla"),
                            {{QStringLiteral("numero_documento"), 7},
                             {QStringLiteral("serie_documento"), QStringLiteral("B")},
                             {QStringLiteral("situazione"), QStringLiteral("evaso")}});
    TSTAVEN* f = apri(QStringLiteral("STABOLV"), p);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->v_tipo_stampa->Text(), QStringLiteral("ristampa"));
    // Number, series and date of the one document fill both ends of each range, so the selection
    // can find nothing else.
    EXPECT_EQ(f->v_dal_numero_documento->Value(), 7);
    EXPECT_EQ(f->v_al_numero_documento->Value(), 7);
    EXPECT_EQ(f->v_alla_serie_documento->Text(), QStringLiteral("B"));
    EXPECT_EQ(f->v_alla_data_documento->Date(), QDate(2024, 3, 3));
    // The controls are of different classes, hence the explicit list of plain widgets; bloccato()
    // picks the right test for each.
    for (QWidget* w : std::initializer_list<QWidget*>{
             f->v_dal_numero_documento, f->v_al_numero_documento, f->v_dalla_serie_documento, f->v_alla_serie_documento,
             f->v_dalla_data_documento, f->v_alla_data_documento, f->v_tipo_stampa})
        EXPECT_TRUE(bloccato(w)) << w->objectName().toStdString();
    EXPECT_FALSE(f->riesegui_stampa);
}

TEST_F(DbStampaVen, ANumberedInvoiceLocksTheNumberingADeferredOneDoesNot)
{
    // The document already has number 12, and that is what the locked numbering below depends on.
    const int immediata = documento(
        QStringLiteral("fattura immediata"),
        {{QStringLiteral("numero_documento"), 12}, {QStringLiteral("situazione"), QStringLiteral("inserito")}});
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"), immediata);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->v_tipo_stampa->Text(), QStringLiteral("stampa"));
    EXPECT_EQ(f->v_dal_numero_documento->Value(), 12);
    EXPECT_EQ(f->v_al_numero_documento->Value(), 12);
    EXPECT_EQ(f->v_dalla_data_documento->Date(), QDate(2024, 3, 3));
    for (QWidget* w : std::initializer_list<QWidget*>{f->v_dal_numero_documento, f->v_al_numero_documento,
                                                      f->v_dalla_serie_documento, f->v_alla_serie_documento,
                                                      f->v_dalla_data_documento, f->v_alla_data_documento})
        EXPECT_TRUE(bloccato(w)) << w->objectName().toStdString();
    // Printing must not give an immediate invoice a second number, so both the box and the
    // numbering order are closed.
    EXPECT_FALSE(f->v_aggiorna_numerazione->isEnabled());
    EXPECT_TRUE(bloccato(f->v_ordinamento_numerazione));
    f->Close();
    // The same set-up with a deferred invoice: it has number 13 and the same state, so the kind
    // alone makes the difference.
    const int differita = documento(
        QStringLiteral("fattura differita"),
        {{QStringLiteral("numero_documento"), 13}, {QStringLiteral("situazione"), QStringLiteral("inserito")}});
    f = apri(QStringLiteral("STAFADV"), differita);
    ASSERT_TRUE(f);
    // For a deferred invoice the numbering stays open even though a number is present.
    EXPECT_TRUE(f->v_aggiorna_numerazione->isEnabled());
    EXPECT_FALSE(bloccato(f->v_ordinamento_numerazione));
}

TEST_F(DbStampaVen, AQuoteOrOrderWhoseCustomerCopyWasPrintedKeepsTheBoxTicked)
{
    // Two programs by two states make four openings, each on a document of its own.
    for (const char* programma : {"STAPREV", "STAORDV"}) {
        for (const char* stampato : {"stampato", "no"}) {
            SCOPED_TRACE(std::string(programma) + " " + stampato);
            const QString tipo = QLatin1String(programma) == QLatin1String("STAPREV") ? QStringLiteral("preventivo")
                                                                                      : "ordine";
            const int d = documento(tipo, {{QStringLiteral("stampato"), QString::fromUtf8(stampato)}});
            TSTAVEN* f = apri(QLatin1String(programma), d);
            ASSERT_TRUE(f);
            // The box is ticked and locked when the copy has been printed, and clear but available
            // when it has not, so the two expectations are opposites of each other.
            const bool gia = QLatin1String(stampato) == QLatin1String("stampato");
            EXPECT_EQ(f->v_stampa_cliente->Checked(), gia);
            EXPECT_EQ(f->v_stampa_cliente->isEnabled(), !gia);
            f->Close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(DbStampaVen, TheDocumentCodesImmediatePrintAndTemplate)
{
    // The document code carries both settings: the immediate print and the name of the template to
    // use.
    vendite->tipo_documento(QStringLiteral("FI"), QStringLiteral("fattura immediata"),
                            {{QStringLiteral("stampa_immediata"), QStringLiteral("si")},
                             {QStringLiteral("template"), QStringLiteral("FATTURA_LOGO")}});
    // The document must name the code FI, or neither setting would reach the form.
    const int p = documento(QStringLiteral("fattura immediata"),
                            {{QStringLiteral("tdo_codice"), QStringLiteral("FI")}});
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"), p);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->stampa_diretta_documenti);
    // With an immediate print the kind of print is no longer the user's to choose.
    EXPECT_FALSE(f->v_tipo_stampa->isEnabled());
    // The template name has to arrive both in the visible field and in the member nome_template.
    EXPECT_EQ(f->v_modello->Text(), QStringLiteral("FATTURA_LOGO"));
    EXPECT_EQ(f->nome_template, QStringLiteral("FATTURA_LOGO"));
}

struct caso_invio {
    // The program decides which table and column hold the sending mode: cli for customers, frn for
    // the supplier note.
    const char* programma;
    const char* tabella;
    const char* colonna;
    const char* modalita;
    // The object name of the button expected down, used below to find it among the form's
    // children.
    const char* premuto;
};

TEST_F(DbStampaVen, TheSendingModeOfTheDocumentsParty)
{
    // A preview by default: only the sending mode presses the printer.
    const caso_invio casi[] = {
        {"STAFAIV", "cli", "modalita_invio_fvtimm", "mail diretta", "tool_email"},
        {"STAFAIV", "cli", "modalita_invio_fvtimm", "mail interattiva", "tool_email_interattivo"},
        {"STAFAIV", "cli", "modalita_invio_fvtimm", "stampa", "v_stampa"},
        {"STADDTF", "frn", "modalita_invio_dvt", "stampa", "v_stampa"},
        {"STAORDV", "cli", "modalita_invio_ovt", "", "v_visualizza"},
    };
    for (const caso_invio& c : casi) {
        SCOPED_TRACE(std::string(c.programma) + " " + c.modalita);
        // The program's default output is written again for each case as "video". The last case,
        // with an empty mode, shows that this default presses v_visualizza, so any other button
        // comes from the party's own mode.
        esegui_arc(QStringLiteral("delete from prp"));
        esegui_arc(QStringLiteral("insert into prp (prg_codice, dit_codice, standard_output) values (:p, 'T1', "
                                  "'video')"),
                   {QLatin1String(c.programma)});
        // There is no where clause: all parties of the table get the mode, whichever one the
        // document belongs to.
        esegui_ditta(QStringLiteral("update ") + QLatin1String(c.tabella) + QStringLiteral(" set ") +
                         QLatin1String(c.colonna) + QStringLiteral(" = :m"),
                     {QLatin1String(c.modalita)});
        // The kind is looked up by program name. A program listed in the cases must therefore
        // exist in that table, since t stays null for an unknown one.
        const tipo_documento_vendita* t = nullptr;
        int quanti = 0;
        const tipo_documento_vendita* tipi = tipi_documento_vendita(quanti);
        for (int i = 0; i < quanti; ++i)
            if (QLatin1String(tipi[i].programma) == QLatin1String(c.programma))
                t = &tipi[i];
        const int p = documento(QLatin1String(t->tipo));
        TSTAVEN* f = apri(QLatin1String(c.programma), p);
        ASSERT_TRUE(f);
        auto* premuto = f->findChild<vcl::TRzToolButton*>(QLatin1String(c.premuto));
        ASSERT_TRUE(premuto);
        EXPECT_TRUE(premuto->Down());
        // Both email buttons share the prefix tool_email, so the flag must be set for the direct
        // and the interactive mode, and clear for printing and preview.
        EXPECT_EQ(f->invio_email, QByteArray(c.premuto).startsWith("tool_email"));
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DbStampaVen, ACallersSlotsAndTheCurrentDocumentAreTakenBeforeTheBaseEmptiesThem)
{
    const int p = documento(QStringLiteral("fattura immediata"));
    // The slots are filled before the opening and read by the form while it is created. If the
    // base class emptied them first, the form would see neither value.
    m->passaggio.parametri_tra_programmi[28] = true;
    m->passaggio.parametri_tra_programmi[29] = QStringLiteral("si");
    // The form is opened without a key, so this member is the only way it can learn of the
    // document.
    m->archivio.progressivo_documento_corrente = QString::number(p);
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->fattura_pdf_fe);
    EXPECT_EQ(f->fattura_professionisti, QStringLiteral("si"));
    EXPECT_EQ(f->progressivo_passato, p) << "the current document is the single document";
    // The values are used once: after the opening the current document and both slots are empty,
    // so they cannot leak into the next program.
    EXPECT_TRUE(m->archivio.progressivo_documento_corrente.isEmpty());
    EXPECT_TRUE(m->passaggio.parametri_tra_programmi[28].isNull());
    EXPECT_TRUE(m->passaggio.parametri_tra_programmi[29].isNull());
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A second opening with nothing passed shows the defaults: false, "no" and 0.
    f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->fattura_pdf_fe);
    EXPECT_EQ(f->fattura_professionisti, QStringLiteral("no"));
    EXPECT_EQ(f->progressivo_passato, 0);
}

TEST_F(DbStampaVen, AMissingDocumentIsToldAndTheFormStays)
{
    // The message appears during the opening, so its answer has to be ready before apri() is
    // called.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il documento selezionato per la stampa non esiste\r\ruscire "
                                          "dal programma senza eseguire la stampa"));
    // No document was inserted, so the key 4711 finds nothing.
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"), 4711);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->documento_esistente);
    // The ranges are not filled from a missing document, and the end number stays at 0.
    EXPECT_EQ(f->v_al_numero_documento->Value(), 0);
    EXPECT_FALSE(f->v_stampa_allegati->Checked());
}

// ---------------------------------------------------------------------------
// Attachments

struct caso_allegato {
    // Each case sets up at most one source of attachments, and spuntato says whether that source
    // alone should tick the box.
    const char* nome;
    const char* tipo;
    int fonte;        // 1 .. 5; 0 none
    const char* file; // source 2: the file made under the folder
    // A supplier note expects false for sources 3 and 4: the customer's documents and the
    // article's attachments do not count for it.
    bool spuntato;
};

TEST_F(DbStampaVen, TheFirstAttachmentSourceFoundChecksTheBox)
{
    const caso_allegato casi[] = {
        {"no source", "fattura immediata", 0, "", false},
        {"document code's attachment", "fattura immediata", 1, "", true},
        {"automatic folder with a file", "fattura immediata", 2, "fattura.pdf", true},
        {"automatic folder with only a subfolder", "fattura immediata", 2, "sotto/fattura.pdf", false},
        {"automatic folder with only a hidden file", "fattura immediata", 2, ".nascosto", false},
        {"customer's documents", "fattura immediata", 3, "", true},
        {"article's attachments", "fattura immediata", 4, "", true},
        {"row details", "fattura immediata", 5, "", true},
        {"supplier note: document code", "ddt fornitori", 1, "", true},
        {"supplier note: automatic folder", "ddt fornitori", 2, "ddt.pdf", true},
        {"supplier note: no customer documents", "ddt fornitori", 3, "", false},
        {"supplier note: no article attachments", "ddt fornitori", 4, "", false},
        {"supplier note: row details", "ddt fornitori", 5, "", true},
    };
    // The article is needed by the document rows and is not among the tables emptied below, so it
    // is created once for all the cases.
    vendite->articolo(QStringLiteral("A1"));
    for (const caso_allegato& c : casi) {
        SCOPED_TRACE(c.nome);
        // The tables behind the sources are emptied for each case; a row left by the one before
        // would tick the box for the wrong reason.
        for (const char* t : {"tdo", "cld", "ara", "fvd", "dvd"})
            esegui_ditta(QStringLiteral("delete from ") + QLatin1String(t));
        const QString tipo = QLatin1String(c.tipo);
        // The two kinds used here differ in party, program and row-detail table, and this flag
        // selects among them all.
        const bool fattura = tipo.startsWith(QLatin1String("fattura"));
        Campi tdo;
        if (c.fonte == 1)
            tdo << qMakePair(QStringLiteral("documento_allegato"), QVariant(QStringLiteral("c:\\condizioni.pdf")));
        if (c.fonte == 2)
            tdo << qMakePair(QStringLiteral("cartella_allegati_automatici"),
                             QVariant(QStringLiteral("c:\\automatici")));
        // The code D1 is written again each time, with the attachment, the automatic folder or
        // neither, as the source requires.
        vendite->tipo_documento(QStringLiteral("D1"), tipo, tdo);
        // Number, series and date are fixed because the folder's name is built from them, and the
        // row carries article A1 so that source 4 can be found.
        const int p = vendite->documento(tipo, fattura ? QStringLiteral("C1") : QStringLiteral("F1"),
                                         {{QStringLiteral("tdo_codice"), QStringLiteral("D1")},
                                          {QStringLiteral("data_documento"), QDate(2024, 3, 3)},
                                          {QStringLiteral("numero_documento"), 15},
                                          {QStringLiteral("serie_documento"), QStringLiteral("A")}},
                                         {{{QStringLiteral("art_codice"), QStringLiteral("A1")}}});
        if (c.fonte == 2) {
            // For an immediate invoice this gives fattura_immediata_2024_03_03_15_A/, the name the
            // form must work out by itself.
            const QString cartella = QString(tipo).replace(u' ', u'_') + QStringLiteral("_2024_03_03_15_A/");
            // The form looks under c:\automatici, and the test writes the same place as
            // c/automatici inside its own folders. A file given as sotto/fattura.pdf leaves just a
            // subfolder at the top level, which must not count.
            cartelle.write_bytes(QStringLiteral("c/automatici/") + cartella + QLatin1String(c.file), "x");
        }
        // Both kinds are marked "si" on the row, and a supplier note gets F1 as the code. Its box
        // therefore stays clear because of the kind, not because of a missing match.
        if (c.fonte == 3)
            vendite->riga(QStringLiteral("cld"),
                          {{QStringLiteral("cli_codice"), fattura ? "C1" : "F1"},
                           {QStringLiteral("fatture_immediate"), QStringLiteral("si")},
                           {QStringLiteral("ddt"), QStringLiteral("si")}});
        // Here too the flags for invoices and delivery notes are both "si", so the kind alone
        // explains the clear box of the supplier note.
        if (c.fonte == 4)
            vendite->riga(QStringLiteral("ara"),
                          {{QStringLiteral("art_codice"), QStringLiteral("A1")},
                           {QStringLiteral("pathname"), QStringLiteral("c:\\scheda.pdf")},
                           {QStringLiteral("immediate_clienti"), QStringLiteral("si")},
                           {QStringLiteral("ddt_clienti"), QStringLiteral("si")}});
        // Row details live in fvd for invoices and in dvd for delivery notes, and are tied to the
        // document by its key.
        if (c.fonte == 5)
            vendite->riga(fattura ? QStringLiteral("fvd") : QStringLiteral("dvd"),
                          {{QStringLiteral("progressivo"), p}, {QStringLiteral("riga_origine"), 2}});
        TSTAVEN* f = apri(fattura ? QStringLiteral("STAFAIV") : QStringLiteral("STADDTF"), p);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->v_stampa_allegati->Checked(), c.spuntato);
        f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // All cases share number, date and series, so a file left here would be found by the next
        // case of the same kind, for instance the one that expects only a subfolder.
        QDir(cartelle.path(QStringLiteral("c/automatici"))).removeRecursively();
    }
}

TEST_F(DbStampaVen, TheAutomaticFolderIsNamedByKindDateNumberAndSeries)
{
    const int p = documento(
        QStringLiteral("fattura immediata"),
        {{QStringLiteral("numero_documento"), 15}, {QStringLiteral("serie_documento"), QStringLiteral("A")}});
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"), p);
    ASSERT_TRUE(f);
    // Blanks of the kind become underscores, month and day keep two digits, and the path has no
    // separator at its end.
    EXPECT_EQ(f->cartella_allegati_documento(QStringLiteral("c:\\auto")),
              QStringLiteral("c:\\auto\\fattura_immediata_2024_03_03_15_A"));
}

// ---------------------------------------------------------------------------
// Start without the user

TEST_F(DbStampaVen, APrinterInTheUsersSettingsRunsTheDocumentAndClosesTheForm)
{
    // The counting class takes the name TSTAFAIV, so opening the program STAFAIV creates it in
    // place of the usual form.
    vcl::register_form<TSTAFAIVCONTATA>(QStringLiteral("TSTAFAIV"));
    // The counter belongs to the class and not to one form, so it is reset before use.
    TSTAFAIVCONTATA::esecuzioni = 0;
    const int p = documento(QStringLiteral("fattura immediata"));
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"), p);
    ASSERT_TRUE(f);
    // The first opening has no printer set for the user: nothing runs, and the focus waits on the
    // confirm button.
    EXPECT_EQ(TSTAFAIVCONTATA::esecuzioni, 0);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(f->v_conferma)) << "without a printer Conferma waits";
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // From here a printer exists and is tied to this user and this program, which is the single
    // change between the two openings.
    esegui_arc(QStringLiteral("insert into prt (codice, stampante) values ('P1', 'PDF')"));
    // The counting form's settings are its own class's.
    programma(QStringLiteral("STAFAIVCONTATA"), QStringLiteral("stampa fatture immediate"));
    esegui_arc(QStringLiteral("insert into utp (utn_codice, prg_codice, prt_codice) values (:u, 'STAFAIVCONTATA', "
                              "'P1')"),
               {m->sessione.utente_attivo});
    // Not waited for as active: it closes as soon as the show is over.
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("STAFAIV"), p, false));
    // The form may delete itself, and the guarded pointer then becomes null instead of pointing at
    // a destroyed object.
    QPointer<TSTAVEN> avviata = lanciata<TSTAVEN>();
    ASSERT_TRUE(avviata);
    // The run has already happened when the opening returns; the closing comes later, when the
    // events below are processed.
    EXPECT_EQ(TSTAFAIVCONTATA::esecuzioni, 1);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleted or merely hidden, both count as closed.
    EXPECT_TRUE(!avviata || !avviata->isVisible()) << "the form closed by itself";
}

// ---------------------------------------------------------------------------
// The print code and the selections

TEST_F(DbStampaVen, ACustomersOwnPrintCodesAreLookedUpInItsList)
{
    // The print code K1 is linked to customer C1, the party that documento() gives an immediate
    // invoice.
    vendite->riga(
        QStringLiteral("clitcdc"),
        {{QStringLiteral("cli_codice"), QStringLiteral("C1")}, {QStringLiteral("tcdc_codice"), QStringLiteral("K1")}});
    const int p = documento(QStringLiteral("fattura immediata"));
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"), p);
    ASSERT_TRUE(f);
    // The lookup is chosen as the field gets the focus, so the properties are read only after this
    // move.
    fuoco(f->v_tcdc_codice);
    EXPECT_EQ(f->v_tcdc_codice->property("lookcolltable").toString(), QStringLiteral("CLITCDC"));
    EXPECT_EQ(f->v_tcdc_codice->property("lookcollvisname").toString(), QStringLiteral("CLITCDC"));
    // The customer's code limits the list to that customer's own print codes.
    EXPECT_EQ(f->visarc_filtro_01.toString(), QStringLiteral("C1"));
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A batch has no single customer, so the field goes back to the general list TCDC and the
    // filter is null.
    f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    fuoco(f->v_tcdc_codice);
    EXPECT_EQ(f->v_tcdc_codice->property("lookcolltable").toString(), QStringLiteral("TCDC"));
    EXPECT_TRUE(f->visarc_filtro_01.isNull());
}

TEST_F(DbStampaVen, EscInTheCustomerSelectionClosesTheForm)
{
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    // The click may end in the form's deletion, so its fate is followed through a guarded pointer.
    QPointer<TSTAVEN> viva(f);
    // The handler is set before the click, because the selection window is answered while the
    // click is still being handled. Its cancel result stands for the Esc key.
    driver->handle_form(QStringLiteral("TSELCLI"), [](QWidget*) { return int(vcl::mrCancel); });
    QTest::mouseClick(f->v_selcli, Qt::LeftButton);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!viva || !viva->isVisible());
}

TEST_F(DbStampaVen, ASingleDocumentsAgentNeedsNoChoice)
{
    const int p = documento(QStringLiteral("fattura immediata"));
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"), p);
    ASSERT_TRUE(f);
    // No window is prepared for this call: with one document passed, the selection has to settle
    // by itself on a range that goes up to zzzz.
    f->selezione_agenti();
    EXPECT_EQ(f->tag_codice.selezione, QStringLiteral("incluso in"));
    EXPECT_EQ(f->tag_codice.a, QStringLiteral("zzzz"));
}

// The linked company's connection has no password of its own: the data
// module connects it with the login's account, and a killed session is
// reconnected for the next read.
TEST_F(DbStampaVen, TheLinkedCompanysConnectionSurvivesAKilledSession)
{
    // The test program is one of those that prepare their databases.
    const vx_test::VariabileAmbiente senza_trigger{"VX_PROGRAMMI_SENZA_CONTROLLO_TRIGGER", "vx_salesprint_tests"};
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("tva_codice"), QStringLiteral("EUR"));
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("tna_codice"), QStringLiteral("IT"));
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
    ASSERT_TRUE(f);
    // The starting point matters: the connection brings no password, so the one that works later
    // must come from the login.
    EXPECT_TRUE(f->arcdit->Password().isEmpty());
    vx_test::collega_al_server_di_prova(f->arcdit, QString());
    // The helper has just pointed the connection at the test server. The password is cleared again
    // so that collega_ditta() cannot succeed with anything left by it.
    f->arcdit->set_Password(QString());
    // The port and the login's user and password are those of the test server, the values
    // collega_ditta() has to use.
    m->programma.porta_database = QString::number(server().port);
    m->credenziali_login.utente = server().user;
    m->credenziali_login.password = server().password;
    f->collega_ditta(names().ditta);
    ASSERT_TRUE(f->arcdit->Connected());
    // The user name on the connection proves that the login's account was taken over.
    EXPECT_EQ(f->arcdit->Username(), server().user);
    auto q = db::query(f->arcdit, QStringLiteral("select connection_id()"));
    q->Open();
    // The number of the server session is kept in order to kill exactly this one and to recognise
    // a new one.
    const QString prima = q->Fields(0)->AsString();
    q->Close();
    // The kill goes through the separate administration connection, so the form's connection is
    // not told and finds out on its next read.
    admin().exec(QStringLiteral("KILL ") + prima);
    // The same query is opened again on the dead session. It has to reconnect without an error,
    // and the different number below shows that a new session answered.
    q->Open();
    EXPECT_NE(q->Fields(0)->AsString(), prima) << "read again on a new session";
}

} // namespace
