// The production-order screen's article fields left on fixture orders: the
// article to produce checked, warned and followed by its supplier, the
// component with its bill line's deposit, kind, support flag and cost.
#include "QVGESORDP.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "Exception.h"
#include "ModalResult.h"
#include "TField.h"
#include "gesordp_di_prova.h"
#include "raizeedit_vx.h"
#include "tnon_conformita.h"

namespace {

using prova_production::DbOrdineProduzione;

// The non-conformity the test's engine gives back: its number and article.
int nca_restituita = 0;

// Stands in for the real non-conformity engine: only assegna_nct does anything, handing back the
// number in nca_restituita with a fixed kind and article. The number is a global because the
// screen creates the engine through a factory, so the test never holds the object itself.
class tnca_articoli_prova : public tnca {
public:
    void crea_nct() override {}
    void assegna_nct() override
    {
        f_progressivo = nca_restituita;
        f_tac_codice = QStringLiteral("AZ");
        f_art_codice = QStringLiteral("LT");
    }
    void crea_ncr() override {}
    void cancella_ncr() override {}
};

class DbArticoliOrdine : public DbOrdineProduzione {
protected:
    // A1 "fiscale" with a bill open at its end, A2 with technical support.
    void SetUp() override
    {
        DbOrdineProduzione::SetUp();
        // The three articles cover the cases: A1 fiscal with a bill line still open, LT fiscal
        // with a bill ended in 2023, and A2 not fiscal, without a bill but with technical support.
        // The line from A1 to A2 also carries the deposit FD, which the component tests look for.
        esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale' where codice in ('A1', 'LT')"));
        esegui_ditta(QStringLiteral("update art set tcn_codice = 'TC' where codice = 'A2'"));
        esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio, data_inizio, data_fine, "
                                    "tma_codice) values ('A1', 'A2', '2024-01-01', null, 'FD'), ('LT', 'A1', "
                                    "'2020-01-01', '2023-12-31', '')"));
    }
};

TEST_F(DbArticoliOrdine, TheArticleToProduceIsCheckedWarnedAndBringsItsSupplier)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    QStringList cercati;
    // An unknown code opens the lookup, which is recorded in cercati; the focus then stays on the
    // field.
    atteso_lookup(cercati);
    digita(f->v_art_codice_finiti, QStringLiteral("ZZ"));
    EXPECT_EQ(cercati.size(), 1) << "an unknown article";
    EXPECT_EQ(QApplication::focusWidget(), f->v_art_codice_finiti);

    // Not "fiscale" and without a bill: both told, the article kept.
    driver->answer_message(vcl::mrOk, QStringLiteral("il tipo articolo non è [fiscale]"));
    driver->answer_message(vcl::mrOk, QStringLiteral("l'articolo è privo di distinta base oppure fuori validità"));
    digita(f->v_art_codice_finiti, QStringLiteral("A2"));
    EXPECT_EQ(driver->messages().size(), 2);
    EXPECT_EQ(campo(f, "art_codice"), QStringLiteral("A2"));

    // A bill line whose end is empty is valid; without phase progress the
    // article's supplier comes with its subcontracting deposit.
    f->tabella->FieldByName(QStringLiteral("avanzamento_fasi"))->set_AsString(QStringLiteral("no"));
    digita(f->v_art_codice_finiti, QStringLiteral("A1"));
    EXPECT_EQ(driver->messages().size(), 2);
    EXPECT_EQ(campo(f, "frn_codice"), QStringLiteral("F1"));
    EXPECT_EQ(campo(f, "tma_codice_materie_prime"), QStringLiteral("FD"));

    // A bill out of validity is told on every exit.
    driver->answer_message(vcl::mrOk, QStringLiteral("privo di distinta base"));
    digita(f->v_art_codice_finiti, QStringLiteral("LT"));
    driver->answer_message(vcl::mrOk, QStringLiteral("privo di distinta base"));
    // The field is entered again and left with Tab without changing the code, and the warning
    // still comes: it doesn't depend on a change. That makes the fourth message.
    fuoco(f->v_art_codice_finiti);
    tasto(f->v_art_codice_finiti, Qt::Key_Tab);
    EXPECT_EQ(driver->messages().size(), 4);
    EXPECT_TRUE(campo(f, "lot_codice").isEmpty()) << "a kind of movement without batches";
}

TEST_F(DbArticoliOrdine, AChangedArticleManagedByBatchesGetsItsAutomaticBatch)
{
    esegui_arc(QStringLiteral("insert into dit02 (codice, codice_lotto_automatico, tipo_codice_lotto_automatico) "
                              "values ('T1', 'si', 'anno.progressivo')"));
    esegui_ditta(QStringLiteral("update tmo set lotti = 'si'"));
    // LT's other bill line ended in 2023. This one has no dates and keeps the bill valid, so no
    // warning has to be answered here.
    esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio) values ('LT', 'A2')"));
    // The settings above were written after SetUp had run, so the data is reopened before anything
    // relies on them.
    riapri();
    QString atteso;
    // The expected code is computed with the same date and article that the screen will use,
    // rather than written out by hand.
    m->nuovo_codice_lotto(QStringLiteral("FORN"), QStringLiteral("LT"), QDate(2024, 6, 14), 1, QDate(2024, 6, 14),
                          atteso);
    // An empty expected code would also match a screen that assigns no batch at all.
    ASSERT_FALSE(atteso.isEmpty());
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    nuovo(f);
    f->tabella->FieldByName(QStringLiteral("data_documento"))->set_AsDateTime(QDateTime(QDate(2024, 6, 14), {}));
    digita(f->v_art_codice_finiti, QStringLiteral("LT"));
    EXPECT_EQ(campo(f, "lot_codice"), atteso);
    // Without batches the article takes none.
    digita(f->v_art_codice_finiti, QStringLiteral("A1"));
    EXPECT_TRUE(campo(f, "lot_codice").isEmpty());
}

// Row 1 has 1 of its 2 pieces prepared and sits in its own deposit DT; row 2 is untouched and in
// the header's MP. The load price of 4.25 gives A2 a cost to find when no purchase exists.
class DbComponenteOrdine : public DbArticoliOrdine {
protected:
    // Order 1 of A1: row 1 A2 prepared, row 2 LT.
    void SetUp() override
    {
        DbArticoliOrdine::SetUp();
        ordine(1, QStringLiteral("T1"), QStringLiteral("tma_codice_materie_prime"), {QStringLiteral("MP")});
        esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, quantita_approntata, "
                                    "tma_codice) values (1, 1, 'A2', 2, 1, 'DT'), (1, 2, 'LT', 1, 0, 'MP')"));
        esegui_ditta(QStringLiteral("insert into mag (art_codice, tma_codice, data_carico, prezzo_carico) values "
                                    "('A2', 'MP', '2024-05-01', 4.25)"));
    }
    // The row's component typed over and left, as on its field.
    void nuovo_componente(TGESORDP* f, int riga, const QString& codice)
    {
        f->tabella_righe->Locate(QStringLiteral("riga"), riga, {});
        // The exit handler compares with this earlier code to see a change, so it must be taken
        // before the field is overwritten.
        f->variato_stringa = f->tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString();
        f->tabella_righe->Edit();
        f->tabella_righe->FieldByName(QStringLiteral("art_codice"))->set_AsString(codice);
        // The handler is called directly, not through the focus, so that an EAbort reaches the
        // test instead of being lost in the event loop. When it returns normally the row is still
        // being edited, and the caller has to cancel it.
        f->v_art_codice_materie_primeExit();
    }
    QString riga(TGESORDP* f, const char* nome)
    {
        return f->tabella_righe->FieldByName(QLatin1String(nome))->AsString();
    }
};

TEST_F(DbComponenteOrdine, APreparedRowKeepsItsComponentAndANewOneTakesItsBillLine)
{
    impostazioni(QStringLiteral("assegna_costo_gesordp = 'si'"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, 1);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("non è possibile variare il codice articolo perché è stato "
                                          "approntato"));
    // Row 1 already has a prepared quantity, so its component can't change; the row is back in
    // browse state without a Cancel from the test.
    EXPECT_THROW(nuovo_componente(f, 1, QStringLiteral("LT")), vcl::EAbort);
    EXPECT_EQ(f->tabella_righe->State(), dsBrowse) << "the row's changes cancelled";
    EXPECT_EQ(riga(f, "art_codice"), QStringLiteral("A2"));

    nuovo_componente(f, 2, QStringLiteral("A2"));
    // FD comes from A1's bill line for A2 and replaces the MP that the row held. The 4.25 is still
    // found, although it was loaded in MP.
    EXPECT_EQ(riga(f, "tma_codice"), QStringLiteral("FD")) << "the bill line's deposit";
    EXPECT_EQ(riga(f, "assistenza_tecnica"), QStringLiteral("si"));
    EXPECT_EQ(riga(f, "semilavorato"), QStringLiteral("no"));
    EXPECT_DOUBLE_EQ(f->tabella_righe->FieldByName(QStringLiteral("costo_unitario"))->AsFloat(), 4.25);
    f->tabella_righe->Cancel();

    // A1 has a valid bill: semi-finished.
    nuovo_componente(f, 2, QStringLiteral("A1"));
    EXPECT_EQ(riga(f, "semilavorato"), QStringLiteral("si"));
    EXPECT_EQ(riga(f, "assistenza_tecnica"), QStringLiteral("no"));
    f->tabella_righe->Cancel();
    // Only the refusal on row 1 spoke; the two accepted changes raised no message.
    EXPECT_EQ(driver->messages().size(), 1);
}

TEST_F(DbComponenteOrdine, ASubcontractOrdersComponentMustBeFiscalAndGetsNoCost)
{
    impostazioni(QStringLiteral("assegna_costo_gesordp = 'si'"));
    // A supplier on the header makes this a subcontract order. A2 is first made fiscal so that the
    // cost can be checked without the refusal.
    esegui_ditta(QStringLiteral("update opt set frn_codice = 'F1' where progressivo = 1"));
    esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale' where codice = 'A2'"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, 1);
    nuovo_componente(f, 2, QStringLiteral("A2"));
    // The cost stays at zero although the setting is on and A2 has a load price of 4.25.
    EXPECT_DOUBLE_EQ(f->tabella_righe->FieldByName(QStringLiteral("costo_unitario"))->AsFloat(), 0)
        << "with a supplier";
    f->tabella_righe->Cancel();
    esegui_ditta(QStringLiteral("update art set tipo_articolo = '' where codice = 'A2'"));
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il tipo articolo deve assere \"fiscale\" per ordini in conto "
                                          "lavorazione"));
    // The same component that was just accepted is refused once its kind is no longer fiscal.
    EXPECT_THROW(nuovo_componente(f, 2, QStringLiteral("A2")), vcl::EAbort);
    f->tabella_righe->Cancel();
    // During the explosion only told.
    f->esplosione = true;
    // With the explosion flag on the same message is shown, but the change goes through without an
    // exception. The flag is put back before the row is cancelled.
    driver->answer_message(vcl::mrOk, QStringLiteral("deve assere"));
    EXPECT_NO_THROW(nuovo_componente(f, 2, QStringLiteral("A2")));
    f->esplosione = false;
    f->tabella_righe->Cancel();
}

TEST_F(DbComponenteOrdine, AltF8LinksANonConformityToAStoredRowOnly)
{
    // The factory makes a new engine on each call, so changing nca_restituita between calls is
    // enough to change the answer. It is emptied again at the end so that later tests don't
    // receive the stub.
    imposta_creatore_nca([](TMyConnection_vx*) { return std::make_unique<tnca_articoli_prova>(); });
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, 1);
    f->tabella_righe->Append();
    driver->answer_message(vcl::mrOk, QStringLiteral("la funzione è attiva solamente per le righe già esistenti"));
    f->collega_non_conformita();
    f->tabella_righe->Cancel();

    f->tabella_righe->First();
    f->tabella_righe->Edit();
    // Set by hand because the row is put into edit directly; the link is refused for rows that
    // aren't stored yet.
    f->esiste_righe = true;
    nca_restituita = 5;
    f->collega_non_conformita();
    EXPECT_EQ(f->progressivo_nca, 5);
    EXPECT_EQ(f->tac_codice_nca, QStringLiteral("AZ"));
    // Row 1 held A2, so LT shows that the non-conformity's article is written into the row.
    EXPECT_EQ(f->tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString(), QStringLiteral("LT"));
    nca_restituita = 0;
    f->collega_non_conformita();
    EXPECT_EQ(f->progressivo_nca, 0);
    // The stub still answers "AZ" with number 0, so it is the screen that clears the kind when no
    // non-conformity was chosen.
    EXPECT_TRUE(f->tac_codice_nca.isEmpty());
    f->tabella_righe->Cancel();
    imposta_creatore_nca({});
}

TEST_F(DbComponenteOrdine, TheRowsComponentAndDepositAreDescribedAsTheRowIsShown)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, 1);
    // The two rows differ in both article and deposit, so a description left over from the row
    // shown before would be noticed.
    const struct {
        int riga;
        const char* articolo;
        const char* deposito;
    } casi[] = {{1, "sedia", "del tipo"}, {2, "lottato", "materie prime"}};
    for (const auto& c : casi) {
        f->tabella_righe->Locate(QStringLiteral("riga"), c.riga, {});
        f->visualizza_descrizioni_righe();
        EXPECT_TRUE(f->art_materie_prime->FieldByName(QStringLiteral("descrizione"))
                        ->AsString()
                        .startsWith(QLatin1String(c.articolo)))
            << c.riga;
        EXPECT_EQ(f->tma->FieldByName(QStringLiteral("descrizione"))->AsString(), QLatin1String(c.deposito)) << c.riga;
    }
    EXPECT_TRUE(driver->messages().isEmpty()) << "nothing blocks";
}

TEST_F(DbComponenteOrdine, ANewRowStartsInTheHeadersRawMaterialDeposit)
{
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, 1);
    f->tabella_righe->Append();
    // The appended row has no deposit of its own, so it takes the header's MP and the description
    // is looked up at once.
    f->deposito_riga_nuova();
    EXPECT_EQ(riga(f, "tma_codice"), QStringLiteral("MP"));
    EXPECT_EQ(f->tma->FieldByName(QStringLiteral("descrizione"))->AsString(), QStringLiteral("materie prime"));
    f->tabella_righe->Cancel();
    // A stored row keeps its own.
    f->tabella_righe->First();
    f->tabella_righe->Edit();
    // The same call on a row opened with Edit must change nothing: row 1's DT differs from the
    // header's MP, so an overwrite would show.
    f->deposito_riga_nuova();
    EXPECT_EQ(riga(f, "tma_codice"), QStringLiteral("DT"));
    f->tabella_righe->Cancel();
}

} // namespace

TEST_F(DbComponenteOrdine, AComponentCostsItsLastPurchaseNetOfBothDiscountsElseItsValuation)
{
    impostazioni(QStringLiteral("assegna_costo_gesordp = 'si', tla_codice_costo_standard = 'CS'"));
    // The account currency is also the purchase's, at a rate of 1, so no conversion enters the
    // expected costs.
    m->formati.divisa_di_conto = QStringLiteral("EUR");
    esegui_ditta(QStringLiteral("insert into tva (codice, cambio, decimali_prezzo) values ('EUR', 1, 5)"));
    esegui_ditta(QStringLiteral("insert into nom (codice, tva_codice) values ('F2', 'EUR')"));
    // The percentage is the part of the price left after the discount: 90 leaves 90 of 100, and
    // the two codes are applied one after the other.
    esegui_ditta(QStringLiteral("insert into tsm (codice, percentuale_totale) values ('S1', 90), ('S2', 90)"));
    // A2 bought from its supplier F2; LT never bought, its standard cost 1.5.
    esegui_ditta(QStringLiteral("insert into fat (progressivo, tipo_documento, data_documento, frn_codice, "
                                "tva_codice, cambio) values (1, 'fattura', '2024-05-10', 'F2', 'EUR', 1)"));
    esegui_ditta(QStringLiteral("insert into far (progressivo, riga, art_codice, prezzo, tsm_codice, tsm_codice_art) "
                                "values (1, 1, 'A2', 3.33333, 'S1', 'S2')"));
    esegui_ditta(QStringLiteral("insert into lsa (art_codice, tla_codice, data_inizio, data_fine, prezzo) values "
                                "('LT', 'CS', '2000-01-01', '2099-12-31', 1.5)"));
    // Row 2 already holds LT, so a third row with another article is needed for typing LT to count
    // as a change.
    esegui_ditta(QStringLiteral("insert into opr (progressivo, riga, art_codice, quantita, tma_codice) values (1, 3, "
                                "'A1', 1, 'MP')"));
    // The standard cost's list is read for the session's company.
    esegui_ditta(QStringLiteral("set @dit_codice = 'T1'"));
    TGESORDP* f = apri();
    ASSERT_TRUE(f);
    leggi(f, 1);
    f->tabella_righe->Locate(QStringLiteral("riga"), 1, {});
    double prezzo = 0;
    QString tsm_art, tsm;
    // The price comes back before discounts, with the two codes in separate output arguments, the
    // article's first. Comparing all three as strings shows any mismatch in one failure.
    ASSERT_TRUE(f->prezzo_acquisto_componente(QStringLiteral("costo"), prezzo, tsm_art, tsm));
    EXPECT_EQ(QStringList({QString::number(prezzo), tsm, tsm_art}),
              QStringList({QStringLiteral("3.33333"), QStringLiteral("S1"), QStringLiteral("S2")}))
        << "the purchase's price and codes, before the load price of MP";

    // A2 has both a purchase and a load price of 4.25, and the purchase wins. LT has neither, so
    // it falls back to the 1.5 of the standard cost list.
    const struct {
        int riga;
        const char* componente;
        double costo;
    } casi[] = {{2, "A2", 2.7}, {3, "LT", 1.5}};
    for (const auto& c : casi) {
        nuovo_componente(f, c.riga, QLatin1String(c.componente));
        // 3.33333 x 90 x 90 / 10000 = 2.6999973, at five decimals.
        EXPECT_DOUBLE_EQ(f->tabella_righe->FieldByName(QStringLiteral("costo_unitario"))->AsFloat(), c.costo)
            << c.componente;
        // Each change is dropped after its check, so no row is left in edit when the next one is
        // located.
        f->tabella_righe->Cancel();
    }
}
