// The non-conformity engine on the real server: what it writes for a
// document row, which questions, pickers and warnings it shows on the way,
// and what it opens in GESNCA (a recording stand-in here) with which row.
#include "ZZNCA.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "QVEVANCA.h"
#include "QVEVATAC.h"
#include "nca_di_prova.h"
#include "query_vx.h"

namespace {

using prova_phases::programma_lanciato;
using prova_phases::TPROGRAMMALANCIATO;
using prova_phases::TVISPROVA;

// The same text goes into the engine's origin field and into the rows the tests seed. An existing
// non-conformity is found by its origin, so a difference between the two spellings would make the
// seeded row look like someone else's.
const QString origine_movimenti = QStringLiteral("movimenti magazzino");

// Each test starts with an engine holding one stock movement, whose origin is the triple movimenti
// magazzino, 40, 2. Dialog answers and expected launches are queued on the driver before the
// engine call, because the forms open inside that call. The queued handlers keep what the engine
// asked for in the string members, and the tests then compare those, the engine's fields and the
// tables nct (headers) and ncr (rows).
class DbMotoreNca : public prova_phases::DbNonConformita {
protected:
    void SetUp() override
    {
        DbNonConformita::SetUp();
        // Under this class name the engine's launch of GESNCA reaches the recording class, which
        // lets a test read the parameter and row it was opened with.
        registra_classe<TPROGRAMMALANCIATO>(QStringLiteral("TGESNCA"));
        // The engine works on the same connection the tests later ask about open transactions, so
        // the base fixture has to be set up first.
        nca = std::make_unique<tnca_motore>(m->arcdit);
        // A stock movement row, as the movement screen fills it.
        nca->f_data_registrazione = QDate(2024, 6, 14);
        nca->f_art_codice = QStringLiteral("ART1");
        nca->f_frn_codice = QStringLiteral("F1");
        nca->f_quantita_lotto = 100;
        // Together with the next two fields this is the key of the source row. A seeded riga(5, 1,
        // origine_movimenti, 40, 2) matches it in all three parts, and changing one part is enough
        // to make the engine find nothing.
        nca->f_documento_origine = origine_movimenti;
        nca->f_doc_progressivo_origine = 40;
        nca->f_doc_riga_origine = 2;
    }
    void TearDown() override
    {
        // The engine was built on the base fixture's connection, so it is released before the base
        // tears down.
        nca.reset();
        DbNonConformita::TearDown();
    }

    // The next type lookup: its definition and maintenance program kept,
    // `tipo` chosen (empty: closed without a choice).
    void tipo_scelto(const QString& tipo)
    {
        // The handler runs later, when the engine opens the lookup, by which time this helper has
        // returned. That is why tipo is captured by value.
        driver->handle_form(QStringLiteral("VISPROVA"), [this, tipo](QWidget* w) {
            auto* v = dynamic_cast<TVISPROVA*>(w);
            // Joining the three settings with bars lets a test check them in one comparison, such
            // as TNC|gestnc|no.
            lookup_aperto = v->nomelookup + u'|' + v->programma_gestione + u'|' + v->multiselezione;
            // The lookup hands its choice back through the shared passaggio object and not through
            // the form, so the value must be there before mrOk is returned. On cancel it is left
            // untouched.
            if (!tipo.isEmpty())
                m->passaggio.valore_lookup = tipo;
            return tipo.isEmpty() ? int(vcl::mrCancel) : int(vcl::mrOk);
        });
    }
    // The next action picker: the type it was asked for kept, `azione`
    // chosen (empty: "esci").
    void azione_scelta(const QString& azione)
    {
        driver->handle_form(QStringLiteral("TEVATAC"), [this, azione](QWidget* w) {
            auto* d = dynamic_cast<TEVATAC*>(w);
            // The type is read from the form as the engine filled it in, which shows which type
            // the list of actions was restricted to.
            tipo_azioni = d->tnc_codice;
            d->tac_codice = azione;
            return azione.isEmpty() ? int(vcl::mrCancel) : int(vcl::mrOk);
        });
    }
    // The next open-non-conformity picker: the article it was asked for
    // kept, the non-conformity `progressivo` chosen (0: Esc).
    void nca_scelta(int progressivo)
    {
        // A number other than 0 fills in the fields that a real choice would return and answers
        // mrOk. With 0 the article, type and quantity stay as the engine set them and the answer
        // is mrCancel.
        driver->handle_form(QStringLiteral("TEVANCA"), [this, progressivo](QWidget* w) {
            auto* d = dynamic_cast<TEVANCA*>(w);
            // This must be read before the article is overwritten below, otherwise a test would
            // see the article handed back and not the one asked for.
            articolo_nca = d->art_codice;
            d->progressivo = progressivo;
            if (progressivo != 0) {
                d->art_codice = QStringLiteral("ART1");
                d->tnc_codice = QStringLiteral("D");
                d->quantita_non_conforme = 7;
            }
            return progressivo != 0 ? int(vcl::mrOk) : int(vcl::mrCancel);
        });
    }
    // The count comes back as text, so tests compare it with strings such as "1". The table name
    // is joined into the statement because SQL cannot bind an identifier as a parameter.
    QString conta(const char* tabella)
    {
        return valore_ditta(QStringLiteral("select count(*) from ") + QLatin1String(tabella));
    }
    // The rows of a non-conformity: riga, date, action and origin.
    QStringList righe_nca(int progressivo)
    {
        return righe(
            QStringLiteral("select riga, cast(data_registrazione as char), tac_codice, documento_origine, "
                           "doc_progressivo_origine, doc_riga_origine from ncr where progressivo = :p order by "
                           "riga"),
            {progressivo});
    }
    // The quantity is cast to double so that it prints as 100 whatever decimals the column has,
    // and date() drops the time part before the comparison.
    QStringList testata_nca(int progressivo)
    {
        return righe(
            QStringLiteral("select tnc_codice, art_codice, frn_codice, cast(quantita_lotto as double), "
                           "cast(date(data_registrazione) as char), documento_origine, doc_progressivo_origine, "
                           "doc_riga_origine from nct where progressivo = :p"),
            {progressivo});
    }

    std::unique_ptr<tnca_motore> nca;
    // This string and the two below stay empty until their form opens, so a matching value also
    // proves that the form was shown.
    QString lookup_aperto;
    QString tipo_azioni;
    QString articolo_nca;
};

// ---------------------------------------------------------------------------
// crea_nct

TEST_F(DbMotoreNca, ARowThatHasANonConformityAsksToOpenItAndCreatesNothing)
{
    // Header 5 gets one row with exactly the origin the fixture gave the engine, which is what
    // makes crea_nct take the question path.
    documento(5);
    riga(5, 1, origine_movimenti, 40, 2);
    // Neither answer writes anything, so both can run one after the other on the same seeded data.
    for (const int risposta : {int(vcl::mrNo), int(vcl::mrYes)}) {
        SCOPED_TRACE(risposta);
        // The list of launched programs carries over between passes and would otherwise blur the
        // check that answering no launches nothing.
        m->programmi_recenti.clear();
        driver->answer_message(risposta,
                               QStringLiteral("esiste già un documento di non conformità con progressivo "
                                              "[5]\r\nlegata al riferimento selezionato\r\n\r\nconferma per "
                                              "effettuare la gestione"));
        programma_lanciato lanciato;
        // The launch is queued only for yes, since answering no must return without opening
        // GESNCA.
        if (risposta == vcl::mrYes)
            atteso_lancio(*driver, *m, lanciato);
        nca->crea_nct();
        if (risposta == vcl::mrYes) {
            EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("GESNCA"));
            EXPECT_TRUE(lanciato.modale);
            EXPECT_EQ(lanciato.parametro.toInt(), 5);
        } else {
            EXPECT_TRUE(m->programmi_recenti.isEmpty());
        }
        // The counts are checked after both answers: opening the existing document must not add a
        // header or a row either.
        EXPECT_EQ(conta("nct"), QStringLiteral("1"));
        EXPECT_EQ(conta("ncr"), QStringLiteral("1"));
    }
}

TEST_F(DbMotoreNca, TheTypeLookupClosedWritesNoHeaderAndOpensNoScreen)
{
    // An empty type makes the handler answer mrCancel. No action picker is queued, because the
    // engine has to stop here.
    tipo_scelto(QString());
    nca->crea_nct();
    EXPECT_EQ(lookup_aperto, QStringLiteral("TNC|gestnc|no"));
    // The header is written only once a type is known, so giving up at the lookup leaves nothing
    // behind.
    EXPECT_EQ(conta("nct"), QStringLiteral("0"));
    EXPECT_TRUE(m->programmi_recenti.isEmpty());
}

TEST_F(DbMotoreNca, TheActionPickerClosedLeavesAHeaderWithoutRowsAndOpensNoDocument)
{
    // The type is accepted and the action refused, which stops the engine between its two writes:
    // the header is stored before the action is asked for, the row after it.
    tipo_scelto(QStringLiteral("D"));
    azione_scelta(QString());
    driver->answer_message(
        vcl::mrOk, QStringLiteral("azione non assegnata, il movimento di non conformità\r\nnon verrà eseguito"));
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    nca->crea_nct();
    EXPECT_EQ(tipo_azioni, QStringLiteral("D"));
    EXPECT_EQ(conta("nct"), QStringLiteral("1"));
    EXPECT_EQ(conta("ncr"), QStringLiteral("0"));
    EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("GESNCA"));
    // GESNCA is still launched, but with 0 and not with the number of the header just written,
    // because the engine has cleared its own number and type by then.
    EXPECT_EQ(lanciato.parametro.toInt(), 0);
    EXPECT_EQ(nca->f_progressivo, 0);
    EXPECT_TRUE(nca->f_tnc_codice.isEmpty());
}

TEST_F(DbMotoreNca, TypeAndActionChosenWriteTheHeaderAndRowOneAndOpenItOnRowOne)
{
    tipo_scelto(QStringLiteral("D"));
    azione_scelta(QStringLiteral("A2"));
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    nca->crea_nct();
    // The number comes from a counter, so it is read back from the engine instead of being
    // assumed.
    const int numero = nca->f_progressivo;
    // With 0 no document would have been created and the queries below would look for the wrong
    // one, so the test stops here.
    ASSERT_NE(numero, 0);
    // The three origin columns of the header are empty, 0 and 0, while the row checked next
    // carries the full origin. The two are filled by different rules.
    EXPECT_EQ(testata_nca(numero), (QStringList{"D|ART1|F1|100|2024-06-14||0|0"}))
        << "a stock movement is no arrival document";
    EXPECT_EQ(righe_nca(numero), (QStringList{"1|2024-06-14|A2|movimenti magazzino|40|2"}));
    EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("GESNCA"));
    EXPECT_TRUE(lanciato.modale);
    EXPECT_EQ(lanciato.parametro.toInt(), numero);
    EXPECT_EQ(lanciato.riga, QVariant(1));

    // The next one takes the counter's next number.
    nca->f_doc_riga_origine = 3;
    // The first call left D in this field. Clearing it makes the second call start without a type
    // and go through the lookup again. The source row was moved to 3 because row 2 now has a
    // non-conformity and would only bring up the question to open it.
    nca->f_tnc_codice.clear();
    tipo_scelto(QStringLiteral("D"));
    azione_scelta(QStringLiteral("A1"));
    atteso_lancio(*driver, *m, lanciato);
    nca->crea_nct();
    EXPECT_EQ(nca->f_progressivo, numero + 1);
}

TEST_F(DbMotoreNca, TheHeaderKeepsTheOriginOnlyOfGoodsBoughtFromASupplier)
{
    // Each case gives the source module and document, then the origin expected in the header and
    // in the row. The row's name is the document followed by the module when there is one: ddt
    // with acq gives "ddt acq", while produzione without a module stays as it is. Of the three,
    // only "ddt acq" also reaches the header.
    const struct {
        const char* modulo;
        const char* documento;
        const char* testata;
        const char* riga;
    } casi[] = {
        {"acq", "ddt", "ddt acq|31|4", "ddt acq|31|4"},
        {"acq", "ddt clienti", "|0|0", "ddt clienti acq|31|4"},
        {"", "produzione", "|0|0", "produzione|31|4"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.documento);
        // The queries below have no condition on the number, so both tables must hold just the
        // document of the current case.
        esegui_ditta(QStringLiteral("delete from nct"));
        esegui_ditta(QStringLiteral("delete from ncr"));
        nca->f_modulo_origine = QLatin1String(c.modulo);
        nca->f_documento_origine = QLatin1String(c.documento);
        nca->f_doc_progressivo_origine = 31;
        nca->f_doc_riga_origine = 4;
        // The previous case left its type here, and each case has to begin at the type lookup.
        nca->f_tnc_codice.clear();
        tipo_scelto(QStringLiteral("D"));
        azione_scelta(QStringLiteral("A1"));
        programma_lanciato lanciato;
        atteso_lancio(*driver, *m, lanciato);
        nca->crea_nct();
        EXPECT_EQ(righe(QStringLiteral("select documento_origine, doc_progressivo_origine, doc_riga_origine from nct")),
                  QStringList{QLatin1String(c.testata)});
        EXPECT_EQ(righe(QStringLiteral("select documento_origine, doc_progressivo_origine, doc_riga_origine from ncr")),
                  QStringList{QLatin1String(c.riga)});
    }
}

// ---------------------------------------------------------------------------
// assegna_nct

TEST_F(DbMotoreNca, AssegnaWithoutTypeOnARowThatHasOneWarnsAndGivesNumberZero)
{
    documento(5);
    riga(5, 1, origine_movimenti, 40, 2);
    // A leftover number different from the existing document's 5 shows that the call really resets
    // the field, and neither keeps 9 nor returns 5.
    nca->f_progressivo = 9;
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("esiste già un documento di non conformità con progressivo "
                                          "[5]\r\nlegata al riferimento selezionato"));
    nca->assegna_nct();
    EXPECT_EQ(nca->f_progressivo, 0);
    EXPECT_TRUE(nca->f_art_codice.isEmpty());
    EXPECT_EQ(driver->messages().size(), 1) << "no picker, no other message";
}

TEST_F(DbMotoreNca, AssegnaWithATypeSetGoesStraightToTheActionPicker)
{
    documento(5);
    // Number and type are both given, so neither the type lookup nor the open-document picker is
    // queued. The call should add the action and leave the number at 5.
    nca->f_progressivo = 5;
    nca->f_tnc_codice = QStringLiteral("D");
    azione_scelta(QStringLiteral("A1"));
    nca->assegna_nct();
    EXPECT_EQ(tipo_azioni, QStringLiteral("D"));
    EXPECT_EQ(nca->f_progressivo, 5);
    EXPECT_EQ(nca->f_tac_codice, QStringLiteral("A1"));
    EXPECT_EQ(conta("ncr"), QStringLiteral("0")) << "the caller writes the row when it stores its own";
}

TEST_F(DbMotoreNca, AssegnaHandsBackTheOpenNonConformityChosenWithItsAction)
{
    documento(5);
    // ART2 differs from the ART1 that the picker returns, so the article asked for and the article
    // handed back can be told apart.
    nca->f_art_codice = QStringLiteral("ART2");
    nca_scelta(5);
    azione_scelta(QStringLiteral("A2"));
    nca->assegna_nct();
    EXPECT_EQ(articolo_nca, QStringLiteral("ART2")) << "the picker lists the row's article";
    EXPECT_EQ(nca->f_progressivo, 5);
    EXPECT_EQ(nca->f_art_codice, QStringLiteral("ART1"));
    EXPECT_EQ(nca->f_tnc_codice, QStringLiteral("D"));
    EXPECT_EQ(nca->f_quantita_non_conforme, 7);
    EXPECT_EQ(nca->f_tac_codice, QStringLiteral("A2"));
    // The action picker received the type of the non-conformity just chosen, since the engine had
    // no type of its own before the call.
    EXPECT_EQ(tipo_azioni, QStringLiteral("D"));
}

TEST_F(DbMotoreNca, AssegnaWithNothingChosenClearsTheResults)
{
    documento(5);
    // The 3 is a leftover that has to be gone afterwards: a cancelled picker must clear the result
    // fields, because a caller would otherwise read old values as a choice.
    nca->f_quantita_non_conforme = 3;
    nca_scelta(0);
    nca->assegna_nct();
    EXPECT_EQ(nca->f_progressivo, 0);
    EXPECT_TRUE(nca->f_art_codice.isEmpty());
    EXPECT_EQ(nca->f_quantita_non_conforme, 0);

    // An open one, but no action for it.
    nca_scelta(5);
    // The first picker has already supplied number 5, ART1 and type D when the action is refused.
    // All of it has to be dropped again, as a document without an action counts as nothing chosen.
    azione_scelta(QString());
    driver->answer_message(vcl::mrOk, QStringLiteral("azione non assegnata"));
    nca->assegna_nct();
    EXPECT_EQ(nca->f_progressivo, 0);
    EXPECT_TRUE(nca->f_art_codice.isEmpty());
    EXPECT_TRUE(nca->f_tnc_codice.isEmpty());
    EXPECT_TRUE(nca->f_tac_codice.isEmpty());
}

// ---------------------------------------------------------------------------
// crea_ncr

TEST_F(DbMotoreNca, CreaNcrAppendsTheNextRowWithTheOriginAndOpensItThere)
{
    // With rows 1 and 2 in place the new row must become 3. Number and action are set by hand
    // here, because crea_ncr takes both from the fields and shows no picker.
    documento(5);
    riga(5, 1);
    riga(5, 2);
    nca->f_progressivo = 5;
    nca->f_tac_codice = QStringLiteral("A1");
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    nca->crea_ncr();
    EXPECT_EQ(righe_nca(5).value(2), QStringLiteral("3|2024-06-14|A1|movimenti magazzino|40|2"));
    EXPECT_EQ(lanciato.parametro.toInt(), 5);
    EXPECT_EQ(lanciato.riga, QVariant(3));
}

TEST_F(DbMotoreNca, CreaNcrOnAMissingHeaderWritesNoRowAndStillOpensTheScreen)
{
    // No header 8 exists, and the row must not be stored without one. The launch still carries the
    // 8 from the field.
    nca->f_progressivo = 8;
    nca->f_tac_codice = QStringLiteral("A1");
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    nca->crea_ncr();
    EXPECT_EQ(conta("ncr"), QStringLiteral("0"));
    EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("GESNCA"));
    EXPECT_EQ(lanciato.parametro.toInt(), 8);
}

// ---------------------------------------------------------------------------
// cancella_nct, cancella_ncr

TEST_F(DbMotoreNca, CancellaNctOfARowThatIsNotTheOnlyOneDeletesNothingAndOpensIt)
{
    // The engine's origin matches row 3, while row 2 belongs to another source document. Deleting
    // the header would take that row away too, so the engine refuses. The launch is expected on
    // row 2, the lowest, and not on the row that matched.
    documento(5);
    riga(5, 2, QStringLiteral("ddt acq"), 12, 1);
    riga(5, 3, origine_movimenti, 40, 2);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il documento di non conformità non può essere cancellato\rperché è "
                                          "già stato movimentato"));
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    nca->cancella_nct();
    EXPECT_EQ(conta("nct"), QStringLiteral("1"));
    EXPECT_EQ(conta("ncr"), QStringLiteral("2"));
    EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("GESNCA"));
    EXPECT_EQ(lanciato.parametro.toInt(), 5);
    EXPECT_EQ(lanciato.riga, QVariant(2)) << "its lowest row";
}

TEST_F(DbMotoreNca, CancellaNctOfTheOnlyRowDeletesRowAndHeader)
{
    documento(5);
    riga(5, 1, origine_movimenti, 40, 2);
    // Document 6 differs only in the source row, 3 instead of 2, so its survival shows that the
    // deletion compares the whole origin.
    documento(6);
    riga(6, 1, origine_movimenti, 40, 3);
    driver->answer_message(vcl::mrOk, QStringLiteral("il documento di non conformità verrà cancellato"));
    nca->cancella_nct();
    EXPECT_EQ(righe(QStringLiteral("select progressivo from nct")), QStringList{"6"});
    EXPECT_EQ(righe(QStringLiteral("select progressivo from ncr")), QStringList{"6"});
    EXPECT_TRUE(m->programmi_recenti.isEmpty());

    // A row without any: nothing asked.
    nca->f_doc_riga_origine = 9;
    nca->cancella_nct();
    // The one message is the confirmation from the first call. The second call found nothing for
    // source row 9 and stayed silent.
    EXPECT_EQ(driver->messages().size(), 1);
}

TEST_F(DbMotoreNca, CancellaNctThatTheServerRefusesLeavesTheNonConformityWhole)
{
    documento(5);
    riga(5, 1, origine_movimenti, 40, 2);
    // The trigger blocks deletes on the header table only. The row is deleted first and succeeds,
    // then the header fails, so the row can be back only if both deletes share one transaction
    // that is rolled back.
    admin().exec(QStringLiteral("create trigger %1.nct_rifiuta before delete on %1.nct for each row signal sqlstate "
                                "'45000' set message_text = 'testata protetta'")
                     .arg(names().ditta));
    driver->answer_message(vcl::mrOk, QStringLiteral("verrà cancellato"));
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata"));
    nca->cancella_nct();
    EXPECT_EQ(conta("nct"), QStringLiteral("1"));
    EXPECT_EQ(righe_nca(5).size(), 1) << "the row deleted first is back";
    // A transaction left open would swallow the writes that follow on this connection, so the
    // failure path has to close it.
    EXPECT_FALSE(m->arcdit->InTransaction());
}

TEST_F(DbMotoreNca, CancellaNcrRemovesOnlyTheRowsOfThatOrigin)
{
    documento(5);
    // Rows 2 and 3 each differ from the engine's origin in one part, the source row or the
    // document name, and row 4 is seeded without an origin. Row 1 of document 6 matches in full,
    // so the deletion must reach across documents: 5|1 and 6|1 go, the other three stay.
    riga(5, 1, origine_movimenti, 40, 2);
    riga(5, 2, origine_movimenti, 40, 3);
    riga(5, 3, QStringLiteral("produzione"), 40, 2);
    riga(5, 4);
    documento(6);
    riga(6, 1, origine_movimenti, 40, 2);
    nca->cancella_ncr();
    EXPECT_EQ(righe(QStringLiteral("select progressivo, riga from ncr order by progressivo, riga")),
              (QStringList{"5|2", "5|3", "5|4"}));
    EXPECT_EQ(conta("nct"), QStringLiteral("2")) << "the headers stay";

    // Without an origin the rows typed by hand are no one's.
    nca->f_documento_origine.clear();
    // An origin of empty text, 0 and 0 must not be used as a search key, or it would match rows
    // that simply have no source document. Both delete calls have to do nothing, and without a
    // message.
    nca->f_doc_progressivo_origine = nca->f_doc_riga_origine = 0;
    nca->cancella_ncr();
    nca->cancella_nct();
    EXPECT_EQ(righe(QStringLiteral("select progressivo, riga from ncr order by progressivo, riga")),
              (QStringList{"5|2", "5|3", "5|4"}));
}

// ---------------------------------------------------------------------------
// crea_ncr_derivata

TEST_F(DbMotoreNca, DerivataAddsTheRowToTheSecondOriginsNonConformity)
{
    // The existing row's origin is "ddt acq", 12, 1. The search fields below give the same key in
    // pieces, with document ddt and module acq joined as for an origin.
    documento(5);
    riga(5, 1, QStringLiteral("ddt acq"), 12, 1);
    nca->f_modulo_ricerca = QStringLiteral("acq");
    nca->f_documento_ricerca = QStringLiteral("ddt");
    nca->f_progressivo_ricerca = 12;
    nca->f_riga_ricerca = 1;
    azione_scelta(QStringLiteral("A2"));
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    nca->crea_ncr_derivata();
    EXPECT_EQ(tipo_azioni, QStringLiteral("D")) << "the action of its type";
    // The new row joins document 5 but is stored under the engine's own origin, 40 and 2, and not
    // under the one used to find the document.
    EXPECT_EQ(righe_nca(5).value(1), QStringLiteral("2|2024-06-14|A2|movimenti magazzino|40|2"));
    EXPECT_EQ(lanciato.parametro.toInt(), 5);
    EXPECT_EQ(lanciato.riga, QVariant(2));

    // Now the row has one: a second call does nothing.
    nca->crea_ncr_derivata();
    // The engine's own origin is now found in row 2 of document 5, so the call ends before asking
    // for an action. No handler is queued for it.
    EXPECT_EQ(righe_nca(5).size(), 2);

    // A second origin without one: nothing either.
    nca->f_doc_riga_origine = 5;
    // The source row was moved to 5 so that it has no non-conformity yet. This leaves the failed
    // search for 12, 2 as the reason that nothing is written.
    nca->f_riga_ricerca = 2;
    nca->crea_ncr_derivata();
    EXPECT_EQ(conta("ncr"), QStringLiteral("2"));
}

} // namespace
