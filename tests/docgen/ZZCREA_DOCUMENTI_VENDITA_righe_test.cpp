/*
 * Checks, against a test database, how the sales document engine writes the rows of a document:
 * numbering, prices and discounts, VAT, accounts, commissions, kits, stock rows, job revenue and
 * extra fields. The usual path opens a header with testata, fills the engine's fields through a
 * callback handed to riga, and compares what scritte reads back as one string, rows parted by "/"
 * and columns by "|". One engine object carries state from call to call, such as the document's
 * key, the last row number and the error flag, so the order of calls inside a test is part of what
 * it checks. The last two tests come at the rows from outside, through the totals engine and
 * through a file import on a fixture of its own.
 */
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <functional>
#include <tuple>

#include "ErrorOf.h"
#include "GeneratoreVenditaDiProva.h"
#include "ImportazioneDocvenDiProva.h"
#include "RunTimeErrors.h"
#include "ZZTOTVEN.h"
#include "generatore_righe_vendita.h"

namespace {

using Impostazione = std::function<void(tdocven&)>;

// Fiscal year 2024, amounts and sales prices in 2 decimals. Customer C1
// (accounting category CC, list L1 without VAT) and supplier F1. A1 (22 %,
// article category CA) is at 10.00 on L1 with S90 and gets S95 from an
// article promotion; for C1's branch B1 a condition prices it at 7.00.
// KIT (at 50.00) holds K1 (5.00), K2 (kilograms, 3 decimals, 3.00) and K3
// (kit-table price 4.00). The sales accounts of CC/CA: R1, gifts OM,
// discounts SC; kind FX overrides them with R2, O2, S2. Agents G1 (3 % on
// C1), G9 (2 % on C1) and GN, whose prices are net of discounts. Kinds:
// FI/FX invoices, FC an invoice and NC a credit note posting job revenue,
// PR a quote, OR an order, DD and DF delivery notes (DW deferred to FI),
// BO a delivery note that moves stock with M1 from D1.
class DbGeneratoreRighe : public vx_test::DbGeneratoreVendita {
protected:
    void SetUp() override
    {
        DbGeneratoreVendita::SetUp();
        esercizio_2024();
        righe_in_due_decimali();
        arc().formati.decimali_ricerca_prezzo = 2;
        // The format drops trailing zeros, which is why an exploded kit's second description reads
        // "qtà: 2" and not "qtà: 2.000".
        arc().formati.formato_quantita = QStringLiteral("0.###");
        // The two search orders must name the keys that the cls and pca rows below are filled with
        // (branch plus article, article alone); a row keyed in another way would not be found by
        // the price search.
        arc().codici.ordine_ricerca_cls = {QStringLiteral("filiale/articolo")};
        arc().codici.ordine_ricerca_pca = {QStringLiteral("articolo")};
        // Commissions are looked up by customer, which matches the prv rows below: they carry an
        // agent and a customer and no article.
        imposta(QStringLiteral("dit"), {QStringLiteral("provvigioni_01")}, {QStringLiteral("cliente")});

        // With an exchange rate of 1 the euro amounts equal the document's own, so a test can
        // expect the same figure in importo and importo_euro.
        vendite->riga(QStringLiteral("tva"), {{"codice", "EUR"}, {"cambio", 1}, {"decimali_prezzo", 2}});
        vendite->unita_misura(QStringLiteral("PZ"), 0);
        vendite->unita_misura(QStringLiteral("KG"), 3);
        vendite->codice_iva(QStringLiteral("22"), 22);
        // The total percentage is what remains of the price, not what is taken off: S90 turns
        // 10.00 into 9.00, and S95 after it turns 9.00 into 8.55, the net price most cases expect.
        for (const auto& [codice, percentuale] : {std::pair{"S90", 90}, std::pair{"S95", 95}, std::pair{"S80", 80}})
            vendite->riga(QStringLiteral("tsm"), {{"codice", codice}, {"percentuale_totale", percentuale}});
        vendite->riga(QStringLiteral("tlv"), {{"codice", "L1"}, {"tva_codice", "EUR"}, {"iva_inclusa", "no"}});
        vendite->articolo(QStringLiteral("A1"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                          {{"descrizione1", "Articolo uno"}, {"tipo_articolo", "fiscale"}, {"tca_codice", "CA"}});
        vendite->articolo(
            QStringLiteral("KIT"), QStringLiteral("PZ"), QStringLiteral("22"), {},
            {{"descrizione1", "Confezione"}, {"tipo_articolo", "fiscale"}, {"kit", "si"}, {"tca_codice", "CA"}});
        vendite->articolo(QStringLiteral("K1"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                          {{"descrizione1", "Primo"}, {"tipo_articolo", "fiscale"}, {"tca_codice", "CA"}});
        vendite->articolo(QStringLiteral("K2"), QStringLiteral("KG"), QStringLiteral("22"), {},
                          {{"descrizione1", "Secondo"}, {"tipo_articolo", "fiscale"}, {"tca_codice", "CA"}});
        vendite->articolo(QStringLiteral("K3"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                          {{"descrizione1", "Terzo"}, {"tipo_articolo", "fiscale"}, {"tca_codice", "CA"}});
        const std::pair<const char*, double> listino[] = {{"A1", 10}, {"KIT", 50}, {"K1", 5}, {"K2", 3}, {"K3", 9}};
        // Only A1 has a discount code on its list row, so the kit and its components keep their
        // full price. K3 is listed at 9 on purpose: the kit table gives it 4, and the two figures
        // show which source was used.
        for (const auto& [articolo, prezzo] : listino)
            vendite->riga(QStringLiteral("lsv"),
                          {{"art_codice", articolo},
                           {"tlv_codice", "L1"},
                           {"data_inizio", "2024-01-01"},
                           {"data_fine", "2024-12-31"},
                           {"prezzo", prezzo},
                           {"tsm_codice", QLatin1String(articolo) == QLatin1String("A1") ? "S90" : ""}});
        // The promotion adds its code beside the one of the list instead of replacing it, so a
        // plain A1 row ends with S90 in tsm_codice and S95 in tsm_codice_art.
        vendite->riga(QStringLiteral("pca"),
                      {{"art_codice", "A1"},
                       {"data_inizio", "2024-01-01"},
                       {"data_fine", "2024-12-31"},
                       {"tsm_codice", "S95"},
                       {"operazione", "somma"}});
        // This condition has a price and no discount code. For B1 the row therefore loses S90 but
        // keeps the promotion's S95: 7.00 x 0.95 = 6.65.
        vendite->riga(QStringLiteral("cls"),
                      {{"cli_codice", "C1"},
                       {"ind_codice", "B1"},
                       {"art_codice", "A1"},
                       {"data_inizio", "2024-01-01"},
                       {"data_fine", "2024-12-31"},
                       {"prezzo", 7}});
        // Component, sequence, quantity for one kit and price in the kit table. A price of 0
        // leaves the component to the price list. The quantity 0.3333 is there to force rounding:
        // two kits need 0.6666, which becomes 0.667 in the three decimals of KG.
        const std::tuple<const char*, int, double, double> componenti[] = {
            {"K1", 1, 1, 0}, {"K2", 2, 0.3333, 0}, {"K3", 3, 2, 4}};
        for (const auto& [componente, sequenza, quantita, prezzo] : componenti)
            vendite->riga(QStringLiteral("kit"),
                          {{"art_codice", "KIT"},
                           {"art_codice_componente", componente},
                           {"sequenza", sequenza},
                           {"quantita", quantita},
                           {"prezzo", prezzo}});
        vendite->cliente(QStringLiteral("C1"), {{"tlv_codice", "L1"}, {"tcc_codice", "CC"}},
                         {{"descrizione1", "Bianchi"}, {"tva_codice", "EUR"}});
        vendite->fornitore(QStringLiteral("F1"), {}, {{"tva_codice", "EUR"}});
        vendite->riga(QStringLiteral("cpv"),
                      {{"tcc_codice", "CC"},
                       {"tca_codice", "CA"},
                       {"gen_codice", "R1"},
                       {"gen_codice_omaggi", "OM"},
                       {"gen_codice_sconti", "SC"}});
        // The overrides for kind FX hang on the id of the cpv row, read back from the table, so
        // this must run after that row is inserted. The select makes one override for each cpv row
        // present; there is one here.
        admin().exec(QStringLiteral("use `%1`; insert into cpvtdo (id_cpv, tdo_codice, gen_codice, gen_codice_omaggi, "
                                    "gen_codice_sconti) select id, 'FX', 'R2', 'O2', 'S2' from cpv")
                         .arg(names().ditta));
        vendite->riga(QStringLiteral("tag"), {{"codice", "G1"}});
        vendite->riga(QStringLiteral("tag"), {{"codice", "G9"}});
        vendite->riga(QStringLiteral("tag"), {{"codice", "GN"}, {"prezzo_netto_sconti", "si"}});
        for (const auto& [agente, percentuale] : {std::pair{"G1", 3}, std::pair{"G9", 2}})
            vendite->riga(QStringLiteral("prv"),
                          {{"tag_codice", agente}, {"cli_codice", "C1"}, {"percentuale", percentuale}});

        // The extra fields decide which side effects a kind has: a causal and a warehouse make it
        // move stock, "commesse" makes it post job revenue, and a deferred kind marks a delivery
        // note that will be invoiced, which is what lets DW earn commissions while DD does not.
        const std::tuple<const char*, const char*, vx_test::Campi> tipi[] = {
            {"FI", "fattura immediata", {}},
            {"FX", "fattura immediata", {}},
            {"FC", "fattura immediata", {{"commesse", "si"}, {"tmo_codice", "M1"}, {"tma_codice", "D1"}}},
            {"NC", "nota credito", {{"commesse", "si"}}},
            {"PR", "preventivo", {}},
            {"OR", "ordine", {}},
            {"DD", "ddt", {}},
            {"DW", "ddt", {{"tdo_codice_differite", "FI"}}},
            {"DF", "ddt fornitori", {}},
            {"BO", "bolla", {{"tmo_codice", "M1"}, {"tma_codice", "D1"}}},
        };
        for (const auto& [codice, tipo, campi] : tipi)
            vendite->tipo_documento(QLatin1String(codice), QLatin1String(tipo), campi);
        vendite->riga(QStringLiteral("tmo"), {{"codice", "M1"}, {"esistenza", "decrementa"}});
        vendite->riga(QStringLiteral("tma"), {{"codice", "D1"}});
    }

    // A header of kind `tdo` for C1 (F1 with `fornitore`) on 15 March 2024.
    std::unique_ptr<tdocven> testata(const char* tdo, const Impostazione& imposta_testata = {})
    {
        // Each call makes a new engine and a new document, so cases run in a loop do not share row
        // numbers or leftover fields.
        auto g = generatore();
        g->f_tdo_codice = QLatin1String(tdo);
        g->in.testata.f_cli_codice = QStringLiteral("C1");
        g->in.testata.f_data_documento = QDate(2024, 3, 15);
        // The callback runs after the defaults and before the header is written, so a test can
        // both add fields and replace the customer, the kind or the date.
        if (imposta_testata)
            imposta_testata(*g);
        g->crea_testata(QString(), QStringLiteral("scrivi"));
        return g;
    }
    // Sets the row's fields on the engine and writes the row. The result is what crea_riga
    // returns, the row's amount, which tests compare with the importo column; for an exploded kit
    // the two differ.
    static double riga(tdocven& g, const Impostazione& campi)
    {
        campi(g);
        return g.crea_riga(QString(), QStringLiteral("scrivi"));
    }
    static Impostazione articolo(const char* codice, double quantita, const Impostazione& altro = {})
    {
        // Captures by value because the callback is kept in case tables and run long after this
        // function has returned. The code is held as a bare pointer, so pass a string literal or
        // something that lives as long. The extra callback runs last and can therefore override
        // the article and the quantity.
        return [=](tdocven& g) {
            g.f_art_codice = QLatin1String(codice);
            g.f_quantita = quantita;
            if (altro)
                altro(g);
        };
    }
    // The rows of the engine's document in key order.
    QString scritte(const tdocven& g, const QString& colonne)
    {
        QStringList coalesce;
        // Null columns are turned into "-", which keeps a null apart from an empty text or a zero
        // in the expected strings. The list is cut at each comma, so a column given here cannot be
        // an expression that has a comma in it.
        for (const QString& c : colonne.split(u','))
            coalesce << QStringLiteral("coalesce(%1, '-')").arg(c.trimmed());
        // The row table's name is built from the header's, with the last letter changed: fvt gives
        // fvr. Filtering on the engine's own progressivo keeps out the rows that earlier documents
        // of the same test left in the table.
        return righe(g.tabella_testata().left(2) + u'r', coalesce.join(u','),
                     QStringLiteral("progressivo = %1").arg(g.f_progressivo));
    }
    QString conta(const QString& tabella)
    {
        return admin().column(QStringLiteral("select count(*) from `%1`.%2").arg(names().ditta, tabella)).value(0);
    }
};

// In the "verifica" pass crea_riga only validates: it returns 0, logs at most one message in these
// cases, and raises the error flag exactly when a message is expected.
TEST_F(DbGeneratoreRighe, CheckPassCaseTable)
{
    struct Caso {
        const char* nome;
        Impostazione campi;
        QString messaggio;
    };
    // An empty message means that the case must pass. The first code has blanks around it, while
    // its message shows [ZZ]: the code is trimmed before it is looked up and reported.
    const Caso casi[] = {
        {"unknown article", [](tdocven& g) { g.f_art_codice = QStringLiteral(" ZZ "); },
         avviso(QStringLiteral("articolo [ZZ] inesistente"))},
        {"an article announced by the file",
         [](tdocven& g) {
             g.in.articolo.f_art_nuovo_codice = QStringLiteral("NUOVO");
             // Checking a new article first makes its code known to this engine, so a row that
             // uses it passes although no article NUOVO has been written.
             g.crea_art(QString(), QStringLiteral("verifica"));
             g.f_art_codice = QStringLiteral("NUOVO");
         },
         QString()},
        {"unknown first discount", [](tdocven& g) { g.f_tsm_codice_righe = QStringLiteral("X1"); },
         avviso(QStringLiteral("primo sconto riga [X1] inesistente"))},
        {"unknown second discount", [](tdocven& g) { g.f_tsm_codice_righe_art = QStringLiteral("X2"); },
         avviso(QStringLiteral("secondo sconto riga [X2] inesistente"))},
        {"a kind not allowed", [](tdocven& g) { g.f_tipo_movimento = QStringLiteral("regalo"); },
         avviso(QStringLiteral("tipo movimento [regalo] non consentito"))},
        {"a gift kind", [](tdocven& g) { g.f_tipo_movimento = QStringLiteral("omaggio no rivalsa"); }, QString()},
        {"known codes",
         [](tdocven& g) {
             g.f_art_codice = QStringLiteral("A1");
             g.f_tsm_codice_righe = QStringLiteral("S90");
             g.f_tsm_codice_righe_art = QStringLiteral("S95");
             g.f_tipo_movimento = QStringLiteral("sconto merce");
         },
         QString()},
    };
    for (const Caso& c : casi) {
        // The message log outlives the engines made in the loop, so it is emptied for each case;
        // otherwise one case's warning would show up in the next.
        registro->messaggi.clear();
        auto g = generatore();
        c.campi(*g);
        EXPECT_EQ(g->crea_riga(QString(), QStringLiteral("verifica")), 0) << c.nome;
        EXPECT_EQ(messaggi(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio}) << c.nome;
        EXPECT_EQ(g->risultato().errore, !c.messaggio.isEmpty()) << c.nome;
    }
    // No case may have written a row, not even the valid ones.
    EXPECT_EQ(conta(QStringLiteral("fvr")), QStringLiteral("0"));

    // Once a check failed the engine does nothing more.
    auto g = generatore();
    g->f_art_codice = QStringLiteral("ZZ");
    g->crea_riga(QString(), QStringLiteral("verifica"));
    ASSERT_TRUE(g->risultato().errore);
    // With the log emptied after the first failure, an empty log at the end proves that the second
    // call added nothing, although the unknown code would have been reported again by a working
    // engine.
    registro->messaggi.clear();
    g->crea_riga(QString(), QStringLiteral("verifica"));
    EXPECT_TRUE(messaggi().isEmpty());
}

// Follows the row counter through one document: 2 and 4 are given by the engine, 7 is forced by
// the caller, and the next free number is 7 + 2 = 9. The second half then adds to row 2 and
// carries on from another engine.
TEST_F(DbGeneratoreRighe, RowsAreNumberedByTwoAndAnExistingRowIsUpdated)
{
    auto g = testata("FI");
    riga(*g, articolo("A1", 1, [](tdocven& g) {
        g.in.riga.f_note_righe = QStringLiteral("prima");
        g.in.riga.f_documento_origine = QStringLiteral("ordine ven");
        g.f_doc_progressivo_origine = 5;
        g.f_doc_riga_origine = 8;
        g.in.riga.f_riga_ddt = QStringLiteral("si");
    }));
    riga(*g, articolo("A1", 2));
    riga(*g, [](tdocven& g) {
        // The number is used as it stands only with the fixed flag. The flag holds for one row and
        // is cleared by the write; if it stayed set, the next row would claim 7 again.
        g.f_riga = 7;
        g.f_riga_fissa = true;
        g.f_art_descrizione1 = QStringLiteral("una descrizione");
        g.in.riga.f_note_righe = QStringLiteral("nota");
    });
    EXPECT_FALSE(g->f_riga_fissa);
    riga(*g, articolo("A1", 1));
    EXPECT_EQ(scritte(*g, QStringLiteral("riga, art_codice, descrizione1, quantita, note")),
              QStringLiteral("2|A1|Articolo uno|1.000000|prima/4|A1|Articolo uno|2.000000|/"
                             "7||una descrizione|0.000000|nota/9|A1|Articolo uno|1.000000|"));

    riga(*g, articolo("A1", 3, [](tdocven& g) {
        // Naming an existing row turns the write into an update of it. The quantity is added (1 +
        // 3 = 4) and the note is appended after a carriage return, while the origin fields end up
        // blank and the delivery note flag goes from "si" to "no".
        g.in.riga.f_riga_esistente = 2;
        g.in.riga.f_note_righe = QStringLiteral("dopo");
    }));
    EXPECT_EQ(scritte(*g,
                      QStringLiteral("quantita, documento_origine, doc_progressivo_origine, doc_riga_origine, "
                                     "note, riga_ddt, data_consegna"))
                  .section(u'/', 0, 0),
              QStringLiteral("4.000000||0|0|prima\rdopo|no|-"));
    // The target row is forgotten after the update, so the next write makes a new row instead of
    // adding to row 2 again.
    EXPECT_EQ(g->in.riga.f_riga_esistente, 0);

    // Another engine on the same document goes on after its highest row.
    auto altro = generatore();
    // This engine never wrote the header; it gets just the document's key and kind. It must find
    // the highest row, 9, in the table to arrive at 11, as its own counter starts from nothing.
    altro->f_progressivo = g->f_progressivo;
    altro->f_tdo_codice = QStringLiteral("FI");
    riga(*altro, articolo("A1", 1));
    EXPECT_EQ(scritte(*g, QStringLiteral("riga")), QStringLiteral("2/4/7/9/11"));
}

TEST_F(DbGeneratoreRighe, ATextRowKeepsItsDeliveryNoteFlag)
{
    auto g = testata("FI");
    riga(*g, [](tdocven& g) {
        g.in.riga.f_note_righe = QStringLiteral("riferimento");
        g.in.riga.f_riga_ddt = QStringLiteral("si");
    });
    // The second row does not set the flag and comes out as "no", so the "si" of the row before
    // must not linger in the engine.
    riga(*g, [](tdocven& g) { g.in.riga.f_note_righe = QStringLiteral("testo"); });
    EXPECT_EQ(scritte(*g, QStringLiteral("note, riga_ddt")), QStringLiteral("riferimento|si/testo|no"));
}

// Separates three figures that are easy to mix up: the price with its discount codes, which make
// the amount; the net list price, which comes from the price search even when the caller gives a
// price; and the net price, which the caller or the agent can change without touching the amount.
TEST_F(DbGeneratoreRighe, PricesFromTheSearchOrFromTheCallerCaseTable)
{
    struct Caso {
        const char* nome;
        Impostazione testata;
        Impostazione campi;
        const char* atteso; // prezzo|tsm_codice|tsm_codice_art|prezzo_netto_listino|prezzo_netto|importo
    };
    // Worked amounts at price 12 and quantity 2, so 24.00 gross: no codes leave 24.00; S90 and S80
    // give 24 x 0.90 x 0.80 = 17.28; S80 and S95 give 24 x 0.80 x 0.95 = 18.24. With a net price
    // of 7.50 given, the amount is still 10 x 0.90 x 0.95 = 8.55. For branch B2 there is no
    // condition, so the price goes back to the list.
    const Caso casi[] = {
        {"the list's price and both codes", {}, articolo("A1", 2), "10.000000|S90|S95|8.550000|8.550000|17.100000"},
        {"a given price keeps the caller's codes only",
         {},
         articolo("A1", 2, [](tdocven& g) { g.f_prezzo = 12; }),
         "12.000000|||8.550000|8.550000|24.000000"},
        {"a total percentage finds the code of 90",
         {},
         articolo("A1", 2,
                  [](tdocven& g) {
                      g.f_prezzo = 12;
                      // The two percentages are read differently: 10 in the row's field is a
                      // discount and finds S90, while 80 in the article's field is matched with
                      // the total percentage and finds S80.
                      g.f_tsm_percentuale_righe = 10;
                      g.f_tsm_percentuale_righe_art = 80;
                  }),
         "12.000000|S90|S80|8.550000|8.550000|17.280000"},
        {"the codes given",
         {},
         articolo("A1", 2,
                  [](tdocven& g) {
                      g.f_prezzo = 12;
                      g.f_tsm_codice_righe = QStringLiteral("S80");
                      g.f_tsm_codice_righe_art = QStringLiteral("S95");
                  }),
         "12.000000|S80|S95|8.550000|8.550000|18.240000"},
        {"the row's discount code wins over the percentage",
         {},
         articolo("A1", 1,
                  [](tdocven& g) {
                      g.f_prezzo = 10;
                      g.f_tsm_codice_sconto_righe = QStringLiteral("S80");
                      g.f_tsm_percentuale_righe = 10;
                  }),
         "10.000000|S80||8.550000|8.550000|8.000000"},
        {"a given net price",
         {},
         articolo("A1", 1, [](tdocven& g) { g.f_prezzo_netto = 7.5; }),
         "10.000000|S90|S95|8.550000|7.500000|8.550000"},
        {"an agent whose prices are net of discounts",
         [](tdocven& g) { g.in.testata.f_tag_codice = QStringLiteral("GN"); }, articolo("A1", 1),
         "10.000000|S90|S95|8.550000|10.000000|8.550000"},
        {"the destination's branch price without a branch of the row",
         [](tdocven& g) { g.in.testata.f_indirizzo = QStringLiteral("B1"); }, articolo("A1", 1),
         "7.000000||S95|6.650000|6.650000|6.650000"},
        {"a branch of the row wins", [](tdocven& g) { g.in.testata.f_indirizzo = QStringLiteral("B1"); },
         articolo("A1", 1, [](tdocven& g) { g.in.testata.f_indirizzo = QStringLiteral("B2"); }),
         "10.000000|S90|S95|8.550000|8.550000|8.550000"},
    };
    for (const Caso& c : casi) {
        auto g = testata("FI", c.testata);
        const double importo = riga(*g, c.campi);
        EXPECT_EQ(scritte(*g,
                          QStringLiteral("prezzo, tsm_codice, tsm_codice_art, prezzo_netto_listino, "
                                         "prezzo_netto, importo")),
                  QLatin1String(c.atteso))
            << c.nome;
        // The amount is the last column of the expected string, so the returned value is checked
        // against the same figure as the stored one.
        EXPECT_EQ(QString::number(importo, 'f', 6), QString::fromLatin1(c.atteso).section(u'|', -1)) << c.nome;
    }
}

// Both codes bring 10 down to 8.55, then the discount amount is shared over the quantity: 8.55 - 2
// / 4 = 8.05. With quantity 0 there is no division and the whole amount comes off, 8.55 - 2 =
// 6.55. An empty or unknown code leaves the price as it is.
TEST_F(DbGeneratoreRighe, TheNetListPriceSpreadsTheDiscountAmountOnTheQuantity)
{
    EXPECT_DOUBLE_EQ(tdocven::prezzo_netto_listino(10, QStringLiteral("S90"), QStringLiteral("S95"), 2, 4), 8.05);
    EXPECT_DOUBLE_EQ(tdocven::prezzo_netto_listino(10, QStringLiteral("S90"), QStringLiteral("S95"), 2, 0), 6.55);
    EXPECT_DOUBLE_EQ(tdocven::prezzo_netto_listino(10, QString(), QStringLiteral("XX"), 0, 3), 10);
}

// The pair read back is the sales account and its reversal account. An ordinary row reverses to
// the discount account and a gift to the gift account; quotes and orders get neither. An account
// given by the caller fills both columns, and the search result is not used for either.
TEST_F(DbGeneratoreRighe, AccountsByKindAndRowKindCaseTable)
{
    struct Caso {
        const char* nome;
        const char* tdo;
        Impostazione campi;
        const char* atteso;
    };
    const Caso casi[] = {
        {"an ordinary row: the discount account", "FI", articolo("A1", 1), "R1|SC"},
        {"a gift: the gift account", "FI",
         articolo("A1", 1, [](tdocven& g) { g.f_tipo_movimento = QStringLiteral("omaggio imponibile"); }), "R1|OM"},
        {"the kind's own accounts", "FX", articolo("A1", 1), "R2|S2"},
        {"a quote", "PR", articolo("A1", 1), "|"},
        {"an order", "OR", articolo("A1", 1), "|"},
        {"an account given", "FI", articolo("A1", 1, [](tdocven& g) { g.f_gen_codice = QStringLiteral("G9"); }),
         "G9|G9"},
    };
    for (const Caso& c : casi) {
        auto g = testata(c.tdo);
        riga(*g, c.campi);
        EXPECT_EQ(scritte(*g, QStringLiteral("gen_codice, gen_codice_storno")), QLatin1String(c.atteso)) << c.nome;
    }
}

// Covers the three ways to an amount: price by quantity less discount (10 x 3 x 0.90 = 27.00, VAT
// 5.94), an amount given outright with quantity 0 (120.00, VAT 26.40), and the price search.
TEST_F(DbGeneratoreRighe, AmountsThroughTheRowCalculation)
{
    auto g = testata("FI");
    EXPECT_DOUBLE_EQ(riga(*g,
                          articolo("A1", 3,
                                   [](tdocven& g) {
                                       g.f_prezzo = 10;
                                       g.f_tsm_percentuale_righe = 10;
                                   })),
                     27);
    riga(*g, articolo("A1", 0, [](tdocven& g) { g.f_importo = 120; }));
    // The caller's VAT code replaces the article's 22. SetUp adds no code 04, and the row is still
    // written, with its VAT at 0.
    riga(*g, articolo("A1", 1, [](tdocven& g) { g.f_tiv_codice = QStringLiteral("04"); }));
    EXPECT_EQ(scritte(*g, QStringLiteral("tiv_codice, importo, importo_euro, importo_iva, importo_iva_euro")),
              QStringLiteral("22|27.000000|27.000000|5.940000|5.940000/22|120.000000|120.000000|26.400000|26.400000/"
                             "04|8.550000|8.550000|0.000000|0.000000"));

    // A supplier's delivery note: no price, the article's sales VAT code.
    auto f = generatore();
    // The supplier type goes on the engine before the header is written, since F1 is a supplier
    // and the testata helper sets up a customer's document.
    f->f_cfg_tipo = QStringLiteral("F");
    f->f_tdo_codice = QStringLiteral("DF");
    f->in.testata.f_cli_codice = QStringLiteral("F1");
    f->in.testata.f_data_documento = QDate(2024, 3, 15);
    f->crea_testata(QString(), QStringLiteral("scrivi"));
    riga(*f, articolo("A1", 2));
    EXPECT_EQ(scritte(*f, QStringLiteral("quantita, prezzo, tiv_codice, importo, gen_codice")),
              QStringLiteral("2.000000|0.000000|22|0.000000|"));
}

// In this mode the kit row holds the whole price, 50.00 x 2 = 100.00, and the components show just
// what is in it. Components are numbered from the kit's row plus ten times their sequence, 2 + 10,
// 2 + 20 and 2 + 30; the closing row takes 42 and the next article goes on by two, at 44.
TEST_F(DbGeneratoreRighe, AKitInKitModeKeepsItsPriceAndItsComponentsCarryQuantities)
{
    imposta(QStringLiteral("dit01"), {QStringLiteral("modalita_kit")}, {QStringLiteral("kit")});
    auto g = testata("FI");
    EXPECT_DOUBLE_EQ(riga(*g, articolo("KIT", 2)), 100);
    riga(*g, articolo("A1", 1));
    EXPECT_EQ(scritte(*g,
                      QStringLiteral("riga, art_codice, descrizione1, kit, quantita, prezzo, importo, "
                                     "riga_origine_kit")),
              QStringLiteral("2|KIT|Confezione|pf|2.000000|50.000000|100.000000|0/"
                             "12|K1|Primo|mp|2.000000|0.000000|0.000000|2/"
                             "22|K2|Secondo|mp|0.667000|0.000000|0.000000|2/"
                             "32|K3|Terzo|mp|4.000000|0.000000|0.000000|2/"
                             "42||----------------------------------------|no|0.000000|0.000000|0.000000|0/"
                             "44|A1|Articolo uno|no|1.000000|10.000000|8.550000|0"));
}

// Without the kit mode the value moves to the components: K1 2 x 5.00 = 10.00, K2 0.667 x 3.00 =
// 2.001 rounded to 2.00, K3 4 x 4.00 = 16.00. They add up to 28.00, not to the kit's 100.00. The
// kit row keeps its count in quantita_kit and in the description, with quantity, price and amount
// at zero, so that nothing is counted twice.
TEST_F(DbGeneratoreRighe, AKitInAnotherModeDescribesTheSetAndPricesItsComponents)
{
    auto g = testata("FI");
    EXPECT_DOUBLE_EQ(riga(*g, articolo("KIT", 2)), 100) << "the amount as posted before the explosion";
    EXPECT_EQ(scritte(*g,
                      QStringLiteral("riga, art_codice, descrizione2, kit, quantita, quantita_kit, prezzo, "
                                     "importo, importo_iva, tiv_codice, gen_codice")),
              QStringLiteral("2|KIT|qtà: 2|pf|0.000000|2.000000|0.000000|0.000000|0.000000|22|R1/"
                             "12|K1||mp|2.000000|0.000000|5.000000|10.000000|2.200000|22|/"
                             "22|K2||mp|0.667000|0.000000|3.000000|2.000000|0.440000|22|/"
                             "32|K3||mp|4.000000|0.000000|4.000000|16.000000|3.520000|22|/"
                             "42|||no|0.000000|0.000000|0.000000|0.000000|0.000000||"))
        << "the components take the header's accounts only with a causal; a kit-table price wins";
}

// Runs one document through all three tables, fvr for the rows, mmr for stock and cmm for job
// revenue, and checks that the latter two point back to the right row number.
TEST_F(DbGeneratoreRighe, AWholeInvoiceWithAKitItsStockRowsAndItsJobRevenue)
{
    imposta(QStringLiteral("dit01"), {QStringLiteral("modalita_kit")}, {QStringLiteral("kit")});
    auto g = testata("FC", [](tdocven& g) {
        g.in.testata.f_situazione = QStringLiteral("evaso");
        g.in.testata.f_cms_codice = QStringLiteral("J1");
        g.in.testata.f_tipologia = QStringLiteral("T");
    });
    // Stops here if the header moves no stock, as the stock rows expected below would then be
    // missing for a reason that has nothing to do with the kit.
    ASSERT_TRUE(g->crea_movimenti());
    riga(*g, articolo("A1", 2, [](tdocven& g) { g.f_prezzo = 10; }));
    riga(*g, articolo("KIT", 1));
    riga(*g, [](tdocven& g) { g.f_art_descrizione1 = QStringLiteral("fine"); });
    // The job and its type reach article rows and components but not the closing row or the text
    // row. The status goes to the rows the caller wrote, text included, and not to the ones made
    // by the kit's explosion.
    EXPECT_EQ(scritte(*g, QStringLiteral("riga, art_codice, kit, cms_codice, tipologia, situazione, importo")),
              QStringLiteral("2|A1|no|J1|T|evaso|20.000000/4|KIT|pf|J1|T|evaso|50.000000/14|K1|mp|J1|T||0.000000/"
                             "24|K2|mp|J1|T||0.000000/34|K3|mp|J1|T||0.000000/44||no||||0.000000/"
                             "46||no|||evaso|0.000000"));
    // Stock rows have a count of their own, 1 and 2, and lead back to the invoice through
    // doc_riga_origine, 2 and 4.
    EXPECT_EQ(righe(QStringLiteral("mmr"), QStringLiteral("riga, art_codice, quantita, importo, doc_riga_origine")),
              QStringLiteral("1|A1|2.000000|20.000000|2/2|KIT|1.000000|50.000000|4"))
        << "one stock row for the kit, none for its components";
    EXPECT_EQ(righe(QStringLiteral("cmm"),
                    QStringLiteral("cms_codice, tipologia, art_codice, descrizione, quantita, importo, costo_ricavo, "
                                   "documento_origine, doc_riga_origine, cfg_tipo, cfg_codice, data_documento")),
              QStringLiteral("J1|T|A1|Articolo uno|2.000000|20.000000|ricavo|fattura immediata ven|2|C|C1|2024-03-15/"
                             "J1|T|KIT|Confezione|1.000000|50.000000|ricavo|fattura immediata ven|4|C|C1|2024-03-15"))
        << "the kit row carries the revenue in the kit mode";
}

// Revenue is posted with the sign of the document: the credit note's 2 pieces at 10.00 become -2
// and -20.00.
TEST_F(DbGeneratoreRighe, JobRevenueOfACreditNoteAndOfPricedComponents)
{
    auto nota = testata("NC", [](tdocven& g) {
        g.in.testata.f_cms_codice = QStringLiteral("J1");
        g.in.testata.f_tipologia = QStringLiteral("T");
    });
    riga(*nota, articolo("A1", 2, [](tdocven& g) { g.f_prezzo = 10; }));
    EXPECT_EQ(righe(QStringLiteral("cmm"), QStringLiteral("art_codice, quantita, importo, documento_origine")),
              QStringLiteral("A1|-2.000000|-20.000000|nota credito ven"));

    // The table is emptied between the parts because cmm is read whole, with no filter on the
    // document.
    admin().exec(QStringLiteral("use `%1`; delete from cmm").arg(names().ditta));
    auto g = testata("FC", [](tdocven& g) {
        g.in.testata.f_cms_codice = QStringLiteral("J1");
        g.in.testata.f_tipologia = QStringLiteral("T");
    });
    // SetUp does not turn the kit mode on, so the value sits on the components and they post it,
    // from rows 12, 22 and 32.
    riga(*g, articolo("KIT", 2));
    EXPECT_EQ(righe(QStringLiteral("cmm"), QStringLiteral("art_codice, quantita, importo, doc_riga_origine")),
              QStringLiteral("K1|2.000000|10.000000|12/K2|0.667000|2.000000|22/K3|4.000000|16.000000|32"))
        << "the priced components carry the revenue, the described kit none";

    // A kind without job revenue, or a row without a job, posts none.
    admin().exec(QStringLiteral("use `%1`; delete from cmm").arg(names().ditta));
    auto senza = testata("FI", [](tdocven& g) {
        g.in.testata.f_cms_codice = QStringLiteral("J1");
        g.in.testata.f_tipologia = QStringLiteral("T");
    });
    riga(*senza, articolo("A1", 1));
    // The mirror of the case before: FC does post job revenue, but its header names no job. One
    // count of zero covers both documents.
    auto senza_commessa = testata("FC");
    riga(*senza_commessa, articolo("A1", 1));
    EXPECT_EQ(conta(QStringLiteral("cmm")), QStringLiteral("0"));
}

// A percentage is expected only where the document is, or will become, a customer's invoice and
// the row has an article. The second column is the area manager's: G1 gives 3 and G9, looked up on
// its own, gives 2. A percentage from the caller wins over the search.
TEST_F(DbGeneratoreRighe, CommissionsCaseTable)
{
    struct Caso {
        const char* nome;
        const char* tdo;
        const char* multilivello;
        Impostazione testata;
        Impostazione campi;
        const char* atteso; // percentuale_provvigioni|percentuale_provvigioni_ca
    };
    const auto agente = [](tdocven& g) { g.in.testata.f_tag_codice = QStringLiteral("G1"); };
    const Caso casi[] = {
        {"an invoice", "FI", "no", agente, articolo("A1", 1), "3.000000|0.000000"},
        {"with an area manager: the second call", "FI", "no",
         [](tdocven& g) {
             g.in.testata.f_tag_codice = QStringLiteral("G1");
             g.in.testata.f_tag_codice_ca = QStringLiteral("G9");
         },
         articolo("A1", 1), "3.000000|2.000000"},
        {"the caller's percentage", "FI", "no", agente,
         articolo("A1", 1, [](tdocven& g) { g.in.riga.f_percentuale_provvigioni = 6; }), "6.000000|0.000000"},
        {"multilevel commissions", "FI", "si", agente, articolo("A1", 1), "0.000000|0.000000"},
        {"a supplier's delivery note", "DF", "no", agente, articolo("A1", 1), "0.000000|0.000000"},
        {"a delivery note not deferred", "DD", "no", agente, articolo("A1", 1), "0.000000|0.000000"},
        {"a delivery note to be invoiced", "DW", "no", agente, articolo("A1", 1), "3.000000|0.000000"},
        {"a row without article", "FI", "no", agente,
         [](tdocven& g) { g.f_art_descrizione1 = QStringLiteral("testo"); }, "0.000000|0.000000"},
    };
    for (const Caso& c : casi) {
        // Written for each case, before the engine is made, because the setting stays in the
        // table: the "si" of one case would otherwise hold for all that follow.
        imposta(QStringLiteral("dit01"), {QStringLiteral("provvigioni_multilivello")}, {QLatin1String(c.multilivello)});
        auto g = testata(c.tdo, c.testata);
        riga(*g, c.campi);
        EXPECT_EQ(scritte(*g, QStringLiteral("percentuale_provvigioni, percentuale_provvigioni_ca")),
                  QLatin1String(c.atteso))
            << c.nome;
    }
}

// Extra fields arrive as a column name, a kind and a text, and the kind decides how the text is
// read: a date as day/month/year, a number with a decimal comma. Columns a row does not fill keep
// their defaults, null for the date and 0 for the numbers.
TEST_F(DbGeneratoreRighe, ExtraFieldsByKindAndTheirRefusals)
{
    auto g = testata("FI");
    riga(*g, articolo("A1", 1, [](tdocven& g) {
        g.in.riga.f_campo_extra_righe_01 = QStringLiteral("data_riferimento_conai");
        g.in.riga.f_tipo_campo_extra_righe_01 = QStringLiteral("data");
        g.in.riga.f_valore_extra_righe_01 = QStringLiteral("15/03/2024");
        g.in.riga.f_campo_extra_righe_02 = QStringLiteral("sequenza");
        g.in.riga.f_tipo_campo_extra_righe_02 = QStringLiteral("int");
        g.in.riga.f_valore_extra_righe_02 = QStringLiteral("7");
    }));
    EXPECT_EQ(g->in.riga.f_tipo_campo_extra_righe_01, QStringLiteral("data")) << "the kinds are kept";
    riga(*g, articolo("A1", 1, [](tdocven& g) {
        g.in.riga.f_campo_extra_righe_01 = QStringLiteral("valore_extra_01");
        g.in.riga.f_tipo_campo_extra_righe_01 = QStringLiteral("num");
        g.in.riga.f_valore_extra_righe_01 = QStringLiteral("2,5");
        g.in.riga.f_campo_extra_righe_02 = QStringLiteral("campo_extra_01");
        g.in.riga.f_tipo_campo_extra_righe_02 = QStringLiteral("testo");
        g.in.riga.f_valore_extra_righe_02 = QStringLiteral("rosso");
    }));
    EXPECT_EQ(scritte(*g, QStringLiteral("riga, data_riferimento_conai, sequenza, valore_extra_01, campo_extra_01")),
              QStringLiteral("2|2024-03-15|7|0.000000|/4|-|0|2.500000|rosso"));

    g->in.riga.f_campo_extra_righe_01 = QStringLiteral("valore_extra_01");
    g->in.riga.f_tipo_campo_extra_righe_01 = QStringLiteral("num");
    // The same number with a point instead of a comma is not accepted. The conversion fails before
    // the row is written, so the document stays at two rows.
    g->in.riga.f_valore_extra_righe_01 = QStringLiteral("2.5");
    g->f_art_codice = QStringLiteral("A1");
    g->f_quantita = 1;
    // Called directly and not through riga, as the fields are already on the engine and the call
    // is expected to throw.
    EXPECT_THROW(g->crea_riga(QString(), QStringLiteral("scrivi")), vcl::EConvertError);
    EXPECT_EQ(scritte(*g, QStringLiteral("riga")), QStringLiteral("2/4")) << "the row is not posted";

    // A text that is no column name, and holds a statement of its own, must be refused with an
    // error that quotes it whole, so the caller can tell which field was wrong. That fvr can still
    // be read afterwards shows that the statement did not run.
    const QString rifiutato = QStringLiteral("x; drop table fvr");
    g->in.riga.f_campo_extra_righe_01 = rifiutato;
    g->in.riga.f_tipo_campo_extra_righe_01 = QStringLiteral("testo");
    g->in.riga.f_valore_extra_righe_01 = QStringLiteral("1");
    EXPECT_TRUE(vx_test::error_of([&] { g->crea_riga(QString(), QStringLiteral("scrivi")); }).contains(rifiutato));
    EXPECT_EQ(scritte(*g, QStringLiteral("riga")), QStringLiteral("2/4")) << "fvr intact, nothing posted";

    g->in.riga.f_campo_extra_righe_01.clear();
    riga(*g, articolo("A1", 1));
    // The new row takes 6, the number right after 4: the two refused calls used up no number. The
    // engine also goes on working after them once the refused name is cleared.
    EXPECT_EQ(scritte(*g, QStringLiteral("riga")), QStringLiteral("2/4/6"));
}

// The sales totals engine splits a significant good of a reduced-rate
// invoice through the generator the library's initialisation installed:
// the covered part is a row of its own, written by crea_riga with the
// reduced code and the original row's account.
TEST_F(DbGeneratoreRighe, TheTotalsEngineWritesItsSplitRowThroughTheGenerator)
{
    inizializza_ZZCREA_DOCUMENTI_VENDITA();
    // Runs on every way out of the test, including a failed ASSERT, which returns early. Without
    // it the installed generator would stay in place for the tests that follow.
    const auto togli = qScopeGuard([] { finalizza_ZZCREA_DOCUMENTI_VENDITA(); });
    ASSERT_TRUE(generatore_righe_vendita_disponibile());
    // SetUp has just the 22 % code. The rates of 10 and 04 are needed for the engine to work out
    // the VAT of the moved and split rows.
    vendite->codice_iva(QStringLiteral("10"), 10);
    vendite->codice_iva(QStringLiteral("04"), 4);
    vendite->articolo(QStringLiteral("ORD"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                      {{"bene_significativo_iva_agevolata", "no"}});
    vendite->articolo(QStringLiteral("SIG"), QStringLiteral("PZ"), QStringLiteral("10"), {},
                      {{"descrizione1", "Caldaia"}, {"bene_significativo_iva_agevolata", "si"}});
    vendite->tipo_documento(QStringLiteral("AGV"), QStringLiteral("fattura immediata"),
                            {{"tiv_codice_agevolata", "04"}});
    vendite->cliente(QStringLiteral("P1"), {}, {{"persona_fisica", "si"}, {"tva_codice", "EUR"}});
    // A row of the document's VAT summary. The document starts with 1000 at 22 and 1500 at 10, in
    // line with its two article rows.
    const auto riga_iva = [](const char* codice, double importo) {
        return vx_test::Campi{{"tiv_codice", codice},
                              {"tipo_movimento", "normale"},
                              {"importo", importo},
                              {"importo_imponibile_trasporto", importo}};
    };
    const int progressivo = vendite->documento(
        QStringLiteral("fattura immediata"), QStringLiteral("P1"), {{"tdo_codice", "AGV"}},
        {{{"art_codice", "ORD"}, {"tiv_codice", "22"}, {"importo", 1000}, {"tipo_movimento", "normale"}},
         {{"art_codice", "SIG"},
          {"descrizione1", "Caldaia"},
          {"tiv_codice", "10"},
          {"importo", 1500},
          {"tipo_movimento", "normale"},
          {"gen_codice", "R1"}}},
        {riga_iva("22", 1000), riga_iva("10", 1500)});
    TTOTVEN totali;
    totali.movven_testata(arc().arcdit, QStringLiteral("fattura immediata"), progressivo, false);
    // The ordinary goods are worth 1000 and move from code 22 to 04, VAT 40.00. The significant
    // good is covered up to that same value: of its 1500, 1000 go to the new row 5 at 4 %, VAT
    // 40.00, and the remaining 500 stay on row 4 at 10 %, VAT 50.00.
    EXPECT_EQ(righe(QStringLiteral("fvr"),
                    QStringLiteral("riga, art_codice, descrizione1, tiv_codice, importo, importo_iva, gen_codice, "
                                   "id_origine"),
                    QStringLiteral("progressivo = %1").arg(progressivo)),
              QStringLiteral("2|ORD||04|1000.000000|40.000000||0/4|SIG|Caldaia|10|500.000000|50.000000|R1|0/"
                             "5|SIG|Caldaia|04|1000.000000|40.000000|R1|4"));
}

// An import reads the header's values once for all the rows of a document:
// the next document's rows take its own, though of the same customer. A1
// is at 10.00 on L1 till June and at 20.00 after; kind FN writes the notes
// as descriptions.
class DbImportazioneRighe : public prova_docven::DbDocven {};

TEST_F(DbImportazioneRighe, EachDocumentsRowsTakeTheirOwnHeadersValues)
{
    vendite->tipo_documento(QStringLiteral("FN"), QStringLiteral("fattura immediata"),
                            {{"note_come_descrizioni", "si"}});
    // Two list periods that meet without overlapping, so the document's date alone decides the
    // price.
    for (const auto& [inizio, fine, prezzo] :
         {std::tuple{"2024-01-01", "2024-06-30", 10}, std::tuple{"2024-07-01", "2024-12-31", 20}})
        vendite->riga(QStringLiteral("lsv"),
                      {{"art_codice", "A1"},
                       {"tlv_codice", "L1"},
                       {"data_inizio", inizio},
                       {"data_fine", fine},
                       {"prezzo", prezzo}});
    const auto testata_del = [](const char* tipo, const char* data) {
        return prova_docven::record(
            "T", {QLatin1String(tipo), {}, {}, {}, {}, QLatin1String(data), QStringLiteral("0"), QStringLiteral("C1")});
    };
    // The record names the article and the quantity; the price has to come from the list, by the
    // date of the header above it.
    const QString riga = prova_docven::riga("A1", "1", "");
    const QString piede = prova_docven::record("P");
    // The third document repeats the kind and the date of the first. If values read for the second
    // were kept, its row would show 20.00 and "si". Two rows in each of the first two documents
    // check that the values also hold from one row to the next.
    file({testata_del("FI", "15/03/2024"), riga, riga, piede, testata_del("FN", "15/09/2024"), riga, riga, piede,
          testata_del("FI", "15/03/2024"), riga, piede});
    auto g = importa();
    // A rejected file would leave the tables without the expected documents, so the test stops
    // here and does not go on to compare them.
    ASSERT_FALSE(g->risultato().errore);
    EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("numero_documento, tdo_codice")),
              QStringLiteral("1|FI/2|FN/3|FI"));
    EXPECT_EQ(righe(QStringLiteral("fvr"), QStringLiteral("prezzo, note_art")),
              QStringLiteral("10.000000|no/10.000000|no/20.000000|si/20.000000|si/10.000000|no"));
}

} // namespace
