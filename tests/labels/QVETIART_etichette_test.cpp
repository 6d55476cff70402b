// The label table a confirmation of ETIART fills, read back by SELECT: the
// layout from the start position, prices with and without VAT, barcodes,
// promotions, the cost code, the document data and expiry, each mode's
// source, and a caller's list name that is no identifier.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "LocaleMacchina.h"
#include "ModalResult.h"
#include "TField.h"
#include "TForm.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "etichette_di_prova.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tacquisizione_lettore.h"

namespace {

using namespace prova_etichette;

// The barcode acquisition: the reads are the test's.
class TLETTOREPROVA : public vcl::TForm, public tacquisizione_lettore {
    Q_OBJECT
public:
    explicit TLETTOREPROVA(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

// Fixture shared by the tests of the table. SetUp puts the same three articles and price lists in
// place, a test opens the form with apri_tabella, fills it, calls conferma and reads the result
// with etiart. Expected strings across the tests depend on these rows, so changing one here
// changes them too.
class DbTabellaEtichette : public DbEtichette {
protected:
    void SetUp() override
    {
        DbEtichette::SetUp();
        // This name must match the literal 'MARIO' in lista_preparata. etiart also filters on it,
        // so another user would find neither the prepared rows nor the labels.
        m->sessione.utente_attivo = QStringLiteral("MARIO");
        m->formati.decimali_prezzo_ven = 2;
        // A fixed clock keeps date ranges stable. 14 June 2024 falls inside the 2024 promotions
        // and the 2000-2099 price rows.
        m->data_ora_corrente = [] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30)); };
        esegui_ditta(QStringLiteral("insert into tiv (codice, descrizione, percentuale) values ('22', 'ordinaria', "
                                    "22)"));
        esegui_ditta(QStringLiteral("insert into tub (codice, descrizione) values ('U1', 'scaffale uno')"));
        esegui_ditta(QStringLiteral("insert into tmr (codice, descrizione) values ('MR', 'marca')"));
        // A1 carries every detail, A2 a VAT code and no location, brand or alternative code, and
        // A3 not even VAT. The barcode and mode tests use the poorer two for their fallbacks.
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2, tiv_codice_vendite, "
                                    "tub_codice, tmr_codice, codice_alternativo, quantita_collo) values ('A1', "
                                    "'vite', 'M4', '22', 'U1', 'MR', 'ALT1', 6), ('A2', 'dado', '', '22', '', '', '', "
                                    "0), ('A3', 'rondella', '', '', '', '', '', 0)"));
        // L3 gets a price below but no row here, so nothing says whether its price includes VAT.
        // The last price case needs that gap.
        esegui_ditta(QStringLiteral("insert into tlv (codice, descrizione, iva_inclusa) values ('L1', 'pubblico', "
                                    "'si'), ('L2', 'rivenditori', 'no')"));
        // With VAT at 22, L1 and L2 describe the same price from two sides: 10 * 1.22 = 12.2.
        for (const auto& [listino, prezzo] : {std::pair{"L1", 12.2}, std::pair{"L2", 10.0}, std::pair{"L3", 8.0}})
            esegui_ditta(QStringLiteral("insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo) "
                                        "values ('A1', :l, '2000-01-01', '2099-12-31', :p)"),
                         {QLatin1String(listino), prezzo});
    }
    // Opens the form with riempi set first and then runs the caller's step, so prima can set the
    // list name and origin through the same hook, or override riempi. An empty prima is skipped,
    // since calling an empty std::function throws.
    TETIARTPROVA* apri_tabella(const std::function<void(TETIARTPROVA&)>& prima = {})
    {
        return apri_prova([prima](TETIARTPROVA& e) {
            e.riempi = true;
            if (prima)
                prima(e);
        });
    }
    // Fills one line of the manual grid; riga counts from 0. Nothing reaches the table until
    // conferma is called.
    static void riga_manuale(TETIART* f, int riga, const QString& codice, int numero)
    {
        f->v_art_codice[riga]->set_Text(codice);
        f->v_numero[riga]->set_Value(numero);
    }
    // Sets the column count both in the control and in the form's own colonne field, so the two
    // agree. The start column's maximum is moved before its value, so that a start in the last
    // column is already within range when it is set.
    static void impagina(TETIART* f, int colonne, int riga_inizio, int colonna_inizio)
    {
        f->v_colonne->set_Value(colonne);
        f->colonne = static_cast<unsigned short>(colonne);
        f->v_colonna_inizio->set_Max(colonne);
        f->v_riga_inizio->set_Value(riga_inizio);
        f->v_colonna_inizio->set_Value(colonna_inizio);
    }
    // Calls the click handler directly, so it has run to its end when this returns. Dialogs it
    // opens must therefore have their answers prepared on the driver beforehand.
    static void conferma(TETIART* f) { f->v_confermaClick(f->v_conferma); }
    // The user's lines in order, `colonne` joined by "|".
    QStringList etiart(const QString& colonne)
    {
        QStringList r;
        // The column list is joined into the SQL as text, which lets a test pass expressions such
        // as date_format(...) as well as names. The user goes in as a parameter.
        auto q = db::query(m->arcsor,
                           QStringLiteral("select ") + colonne +
                               QStringLiteral(" from etiart where utn_codice = :u order by codice"));
        q->ParamByName(QStringLiteral("u"))->set_AsString(m->sessione.utente_attivo);
        q->Open();
        for (; !q->Eof(); q->Next()) {
            QStringList c;
            // A null becomes the word "null" and an empty string stays empty, so expected values
            // can tell them apart: "8|null" is a missing VAT price, "A1|800|" an empty type.
            for (int i = 0; i < q->FieldCount(); ++i)
                c << (q->Fields(i)->IsNull() ? QStringLiteral("null") : q->Fields(i)->AsString());
            r << c.join(u'|');
        }
        return r;
    }
    // Adds one row to the list that another program would prepare for the form. etichette is the
    // number of labels wanted, and riga decides the place in the printed order. The defaults give
    // one label of A1.
    void lista_preparata(const QString& modulo, const QString& tipo, int progressivo, int riga,
                         const QString& codice = QStringLiteral("A1"), int etichette = 1)
    {
        esegui_arc(QStringLiteral("insert into arc_ordinamento.etiartmo (utn_codice, codice, etichette, modulo, "
                                  "tipo_documento, progressivo, riga) values ('MARIO', :c, :e, :m, :t, :p, :r)"),
                   {codice, etichette, modulo, tipo, progressivo, riga});
    }
};

TEST_F(DbTabellaEtichette, TheLabelsStartAtThePositionAndFillTheLines)
{
    const struct {
        const char* caso;
        int colonne, riga, colonna;
        QList<std::pair<const char*, int>> righe;
        QStringList attese; // codice|codice_01|codice_02|codice_03
    } casi[] = {
        {"two columns from row 3, column 2", 2, 3, 2, {{"A1", 3}}, {"1|||", "2|||", "3||A1|", "4|A1|A1|"}},
        {"three columns, seven labels", 3, 1, 1, {{"A1", 7}}, {"1|A1|A1|A1", "2|A1|A1|A1", "3|A1||"}},
        {"two articles on one line", 3, 1, 1, {{"A1", 2}, {"A2", 1}}, {"1|A1|A1|A2"}},
        {"no label, no line", 2, 3, 2, {{"A1", 0}}, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        TETIARTPROVA* f = apri_tabella();
        impagina(f, c.colonne, c.riga, c.colonna);
        // The index in righe is also the line of the manual grid, so the articles are laid out in
        // the order of the case.
        for (int i = 0; i < c.righe.size(); ++i)
            riga_manuale(f, i, QLatin1String(c.righe[i].first), c.righe[i].second);
        conferma(f);
        EXPECT_EQ(etiart(QStringLiteral("codice, codice_01, codice_02, codice_03")), c.attese);
        chiudi_aperta();
    }
}

TEST_F(DbTabellaEtichette, PricesWithAndWithoutVatFollowTheListAndTheFlag)
{
    // prezzo_01 follows the flag, while prezzo_iva_01 is the list price turned to the other side
    // of VAT whatever the flag says: 12.2 / 1.22 = 10 for L1, 10 * 1.22 = 12.2 for L2. L3 has no
    // header row, so its 8 stays as it is even with the flag on and the other price is null.
    const struct {
        const char* listino;
        bool con_iva;
        const char* attese; // prezzo_01|prezzo_iva_01
    } casi[] = {
        {"L1", false, "10|10"},   {"L1", true, "12,2|10"}, {"L2", true, "12,2|12,2"},
        {"L2", false, "10|12,2"}, {"L3", true, "8|null"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.listino) + (c.con_iva ? " con iva" : ""));
        TETIARTPROVA* f = apri_tabella();
        f->v_tlv_codice->set_Text(QLatin1String(c.listino));
        f->v_con_iva->set_Checked(c.con_iva);
        riga_manuale(f, 0, QStringLiteral("A1"), 1);
        conferma(f);
        EXPECT_EQ(etiart(QStringLiteral("prezzo_01, prezzo_iva_01")), QStringList{QLatin1String(c.attese)});
        chiudi_aperta();
    }
    // The article's own data beside the price.
    TETIARTPROVA* f = apri_tabella();
    // The location and brand texts are looked up through the article's codes, U1 and MR, while the
    // note comes from the manual line itself.
    riga_manuale(f, 0, QStringLiteral("A1"), 1);
    f->v_note[0]->set_Text(QStringLiteral("offerta"));
    conferma(f);
    EXPECT_EQ(etiart(QStringLiteral("descrizione1_01, descrizione2_01, codice_alternativo_01, quantita_collo_01, "
                                    "tub_codice_01, tub_descrizione_01, tiv_codice_01, tmr_descrizione_01, note_01")),
              QStringList{QStringLiteral("vite|M4|ALT1|6|U1|scaffale uno|22|marca|offerta")});
}

TEST_F(DbTabellaEtichette, TheBarcodeIsTheManualThenTheInternalThenTheLabelCode)
{
    // A label code replaces the article code in codice_01 too, so A2 shows as E2 in each of its
    // cases, whichever barcode is chosen.
    esegui_ditta(QStringLiteral("update art set codice_articolo_etichette = 'E2' where codice = 'A2'"));
    // A3's barcode is not marked internal, so it must be passed over: the label falls back to the
    // code A3 and not to 700.
    esegui_ditta(QStringLiteral("insert into bar (art_codice, codice_barre, codice_interno) values ('A1', '800', "
                                "'si'), ('A2', '900', 'si'), ('A3', '700', 'no')"));
    // With the setting at "si" the internal barcode is skipped and the label code is used, so A2
    // gives E2 where "no" gives 900. A barcode typed by hand wins under both settings.
    const struct {
        const char* impostazione;
        const char* articolo;
        const char* manuale;
        const char* attese; // codice_01|codice_barre_01|tipo_barcode_01
    } casi[] = {
        {"no", "A1", "MAN", "A1|MAN|EAN-13"}, {"no", "A1", "", "A1|800|"}, {"no", "A2", "", "E2|900|"},
        {"no", "A3", "", "A3|A3|"},           {"si", "A1", "", "A1|A1|"},  {"si", "A2", "", "E2|E2|"},
        {"si", "A2", "MAN", "E2|MAN|EAN-13"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.impostazione) + " " + c.articolo + " " + c.manuale);
        imposta(QStringLiteral("dit05"), {QStringLiteral("codice_articolo_etiart")}, {QLatin1String(c.impostazione)});
        TETIARTPROVA* f = apri_tabella();
        riga_manuale(f, 0, QLatin1String(c.articolo), 1);
        f->v_codice_barre[0]->set_Text(QLatin1String(c.manuale));
        // The type is picked only together with a manual barcode; the other cases expect an empty
        // tipo_barcode_01.
        if (*c.manuale)
            f->v_tipo_barcode[0]->set_ItemIndex(f->v_tipo_barcode[0]->findText(QStringLiteral("EAN-13")));
        conferma(f);
        EXPECT_EQ(etiart(QStringLiteral("codice_01, codice_barre_01, tipo_barcode_01")),
                  QStringList{QLatin1String(c.attese)});
        chiudi_aperta();
    }
}

TEST_F(DbTabellaEtichette, PromotionsOfNoCustomerPriceTheLabel)
{
    // percentuale_totale is the share of the price that is left, not the discount: S90 keeps 90
    // percent, S80 keeps 80.
    esegui_ditta(QStringLiteral("insert into tsm (codice, descrizione, percentuale_totale) values ('S90', 'meno "
                                "dieci', 90), ('S80', 'meno venti', 80)"));
    esegui_ditta(QStringLiteral("update lsv set prezzo = 50, tsm_codice = 'S90' where tlv_codice = 'L2'"));
    // "somma" applies the promotion on top of the discounted list price: 50 * 0.9 = 45, 45 * 0.8 =
    // 36, with VAT 43.92. "sostituisce" drops the list price and its discount: 40 * 0.8 = 32, with
    // VAT 39.04. The description is the promotion's "meno venti", not the list's "meno dieci".
    const struct {
        const char* operazione;
        double prezzo;
        const char* attese; // promozioni|validita|descrizione|prezzo|con iva
    } casi[] = {
        {"somma", 0, "si|31/12/2024|meno venti|36|43,92"},
        {"sostituisce", 40, "si|31/12/2024|meno venti|32|39,04"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.operazione);
        // The rows of the previous case must go first, or two general promotions would be valid on
        // the same day.
        esegui_ditta(QStringLiteral("delete from pca"));
        // A customer's own promotion, first by id, is never a label's.
        esegui_ditta(QStringLiteral("insert into pca (art_codice, cli_codice, data_inizio, data_fine, prezzo, "
                                    "tsm_codice, operazione) values ('A1', 'C1', '2024-01-01', '2024-12-31', 1, '', "
                                    "''), ('A1', '', '2024-01-01', '2024-12-31', :p, 'S80', :o)"),
                     {c.prezzo, QLatin1String(c.operazione)});
        // The same data is printed with the flag off as well: the texts are then empty, and the
        // date and both prices null.
        for (const bool promozioni : {true, false}) {
            TETIARTPROVA* f = apri_tabella();
            f->v_tlv_codice->set_Text(QStringLiteral("L2"));
            f->v_con_iva->set_Checked(false);
            f->v_promozioni->set_Checked(promozioni);
            riga_manuale(f, 0, QStringLiteral("A1"), 1);
            conferma(f);
            EXPECT_EQ(etiart(QStringLiteral("promozioni_01, date_format(data_validita_promozioni_01, '%d/%m/%Y'), "
                                            "tsm_descrizione_promozioni_01, prezzo_promozioni_01, "
                                            "prezzo_promozioni_iva_01")),
                      QStringList{promozioni ? QLatin1String(c.attese) : QStringLiteral("|null||null|null")});
            chiudi_aperta();
        }
    }
}

TEST_F(DbTabellaEtichette, TheCostIsWrittenInTheCompanysCodeOnceEachCharacter)
{
    const QStringList lettere{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    // This code maps 1 to 2 and 2 to 3, so its results are digits that have codes of their own.
    // 12,50 must become 23,50; replacing one digit after another over the whole text would turn
    // the new 2 into a 3 and give 33,50.
    const QStringList spostate{"0", "2", "3", "3", "4", "5", "6", "7", "8", "9"};
    // M2 holds the later and higher load price, but its store is not the company's own, so the
    // cost expected for A2 is the 12.5 of M1.
    esegui_ditta(QStringLiteral("insert into mag (art_codice, tma_codice, prezzo_carico, data_carico) values ('A2', "
                                "'M1', 12.5, '2024-03-01'), ('A2', 'M2', 99, '2024-04-01')"));
    esegui_ditta(QStringLiteral("insert into tma (codice, proprieta) values ('M1', 'si'), ('M2', 'no')"));
    // The cost is written with two decimals before it is coded: 1234.5 becomes 1234,50 and then
    // BCDEXFA, with X for the comma. When all ten digits have no code the text stays plain, and
    // even the comma's X is not used.
    const struct {
        const char* caso;
        QStringList cifre;
        const char* virgola;
        const char* articolo;
        double costo_passato;
        const char* atteso;
    } casi[] = {
        {"letters", lettere, "X", "A1", 1234.5, "BCDEXFA"},
        {"the load price when none is passed", lettere, "X", "A2", 0, "BCXFA"},
        {"digits coded once", spostate, ",", "A2", 0, "23,50"},
        {"no code", QStringList(10, QString()), "X", "A1", 1234.5, "1234,50"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        QStringList colonne{QStringLiteral("etiart_carattere_virgola")};
        QVariantList valori{QLatin1String(c.virgola)};
        // The position in cifre is the digit being coded, matching the number at the end of the
        // column name.
        for (int i = 0; i < 10; ++i) {
            colonne << QStringLiteral("etiart_carattere_%1").arg(i);
            valori << c.cifre[i];
        }
        imposta(QStringLiteral("dit05"), colonne, valori);
        // The cost comes in through the parameters shared between programs. Zero counts as none
        // passed, and the load price is used instead.
        m->passaggio.parametri_tra_programmi[2] = c.costo_passato;
        TETIARTPROVA* f = apri_tabella();
        // Three labels on three columns make a single line, so one row shows that the coded cost
        // reaches each position and not just the first.
        impagina(f, 3, 1, 1);
        riga_manuale(f, 0, QLatin1String(c.articolo), 3);
        conferma(f);
        const QString a = QLatin1String(c.atteso);
        EXPECT_EQ(etiart(QStringLiteral("prezzo_01_costo, prezzo_02_costo, prezzo_03_costo")),
                  QStringList{a + u'|' + a + u'|' + a});
        chiudi_aperta();
    }
}

TEST_F(DbTabellaEtichette, TheSalesModeTakesTheDocumentRowsData)
{
    esegui_ditta(QStringLiteral("insert into nom (codice, descrizione1) values ('C1', 'Rossi srl')"));
    esegui_ditta(QStringLiteral("insert into arcl (cli_codice, art_codice, codice_articolo_cliente) values ('C1', "
                                "'A1', 'CLI-A1')"));
    // Order 5 is there as the origin of a delivery row, order 6 is printed itself. Order 6 has no
    // nostro_riferimento, so its document number 44 is expected in that place.
    esegui_ditta(QStringLiteral("insert into ovt (progressivo, cli_codice, riferimento, nostro_riferimento, "
                                "numero_documento) values (5, 'C1', 'ORD-RIF', 'N-5', 3), (6, 'C1', 'ALTRO', '', 44)"));
    esegui_ditta(QStringLiteral("insert into ovr (progressivo, riga, art_codice, descrizione1, quantita) values (5, "
                                "10, 'A1', 'vite da ordine', 4), (6, 10, 'A1', 'vite', 1)"));
    esegui_ditta(QStringLiteral("insert into dvt (progressivo, cli_codice, riferimento, nostro_riferimento, "
                                "numero_documento, via, citta, note) values (1, 'C1', 'RIF', '', 12, 'via Roma 1', "
                                "'Lecco', 'fragile')"));
    // Row 10 comes from order 5 and takes its references as origin. Row 20 names quote 9, which
    // does not exist, so its origin fields must come out empty without losing the label.
    esegui_ditta(QStringLiteral("insert into dvr (progressivo, riga, art_codice, descrizione1, descrizione2, "
                                "quantita, cms_codice, data_consegna, documento_origine, doc_progressivo_origine) "
                                "values (1, 10, 'A1', 'vite zincata', 'M4x20', 7, 'J1', '2024-07-01', 'ordine ven', "
                                "5), (1, 20, 'A1', 'vite', '', 2, '', null, 'preventivo ven', 9)"));
    // The rows are added as 10, 20, 10 but printed by riga, so the order's row 10 comes between
    // the two delivery rows.
    lista_preparata(QStringLiteral("vendite"), QStringLiteral("ddt"), 1, 10);
    lista_preparata(QStringLiteral("vendite"), QStringLiteral("ddt"), 1, 20);
    lista_preparata(QStringLiteral("vendite"), QStringLiteral("ordine"), 6, 10);
    // The list name and origin are set in the opening step because the form chooses its mode from
    // them; the assertion below checks that choice before anything is printed.
    TETIARTPROVA* f = apri_tabella([](TETIARTPROVA& e) {
        e.tabella_ordinamento_gestioni = QStringLiteral("etiartmo");
        e.origine = QStringLiteral("vendite");
    });
    ASSERT_EQ(f->v_selezione->Text(), QStringLiteral("documenti di vendita"));
    conferma(f);
    // The descriptions are the document row's, "vite zincata" and not the article's "vite".
    // quantita_01 is the row's quantity too: 7, although the list asks for one label.
    EXPECT_EQ(
        etiart(QStringLiteral("descrizione1_01, descrizione2_01, codice_articolo_cliente_01, cms_codice_01, "
                              "data_consegna_01, riferimento_01, nostro_riferimento_01, riferimento_origine_01, "
                              "nostro_riferimento_origine_01, nom_descrizione_01, via_destinazione_01, "
                              "citta_destinazione_01, note_01, quantita_01, modulo_01, tipo_documento_01, "
                              "progressivo_01")),
        (QStringList{"vite zincata|M4x20|CLI-A1|J1|01/07/2024|RIF|12|ORD-RIF|N-5|Rossi srl|via Roma 1|Lecco|fragile|7|"
                     "vendite|ddt|1",
                     "vite||CLI-A1||null|ALTRO|44|ALTRO|44|Rossi srl||||1|vendite|ordine|6",
                     "vite||CLI-A1||null|RIF|12|||Rossi srl|via Roma 1|Lecco|fragile|2|vendite|ddt|1"}))
        << "by the list's row: the order's references, an order its own, a quote that is gone none";
}

TEST_F(DbTabellaEtichette, OtherListsGiveTheDocumentOnlyAndMovementsTheExpiry)
{
    // An expiry needs two things: the article in art23 and a date in fls. A1 has both and takes
    // the earlier of its two dates, 15/01/2025. A2 has a date but no art23 row, so it stays null.
    esegui_ditta(QStringLiteral("insert into art23 (art_codice) values ('A1')"));
    esegui_ditta(QStringLiteral("insert into fls (art_codice, data_fine) values ('A1', '2025-03-01'), ('A1', "
                                "'2025-01-15'), ('A2', '2024-09-09')"));
    lista_preparata(QStringLiteral("acquisti"), QStringLiteral("ddt"), 2, 10);
    lista_preparata(QStringLiteral("acquisti"), QStringLiteral("ddt"), 2, 20, QStringLiteral("A2"));
    // Both cases print the same purchase list. modulo_01 comes from the list's row and stays
    // "acquisti", while the form's origin decides whether the expiry is looked up.
    const struct {
        const char* origine;
        QStringList attese; // modulo|tipo|progressivo|riferimento|scadenza
    } casi[] = {
        {"acquisti", {"acquisti|ddt|2||null", "acquisti|ddt|2||null"}},
        {"magazzino", {"acquisti|ddt|2||15/01/2025", "acquisti|ddt|2||null"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.origine);
        TETIARTPROVA* f = apri_tabella([&c](TETIARTPROVA& e) {
            e.tabella_ordinamento_gestioni = QStringLiteral("etiartmo");
            e.origine = QLatin1String(c.origine);
        });
        conferma(f);
        EXPECT_EQ(etiart(QStringLiteral("modulo_01, tipo_documento_01, progressivo_01, riferimento_01, "
                                        "date_format(data_scadenza_01, '%d/%m/%Y')")),
                  c.attese)
            << "A2 is not among the articles with an expiry";
        chiudi_aperta();
    }
}

TEST_F(DbTabellaEtichette, EachModeTakesItsOwnSource)
{
    // "manuale" with the extra label: one more of row 01.
    imposta(QStringLiteral("dit05"), {QStringLiteral("etichetta_extra")}, {QStringLiteral("si")});
    TETIARTPROVA* f = apri_tabella();
    riga_manuale(f, 0, QStringLiteral("A2"), 1);
    riga_manuale(f, 1, QStringLiteral("A3"), 1);
    conferma(f);
    EXPECT_EQ(etiart(QStringLiteral("codice_01")), (QStringList{"A2", "A3", "A2"}));
    // The form stays open from here on, so this change must count at its next confirmation. The
    // stock mode below expects two labels, with no third for the extra.
    imposta(QStringLiteral("dit05"), {QStringLiteral("etichetta_extra")}, {QStringLiteral("no")});

    // "giacenza deposito": an article without stock gets no label.
    impostazione(QStringLiteral("richiesta_filtri"), QStringLiteral("no"));
    esegui_ditta(QStringLiteral("insert into tma (codice, proprieta) values ('M1', 'si')"));
    // The stock is the number of labels: 2 pieces of A1 give two. A2 has a row with zero and A3
    // has no row; neither is printed.
    esegui_ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza) values ('A1', 'M1', 2), ('A2', "
                                "'M1', 0)"));
    scegli(f->v_selezione, QStringLiteral("giacenza deposito"));
    // Each confirmation replaces the user's earlier lines, so the manual labels of A2 and A3 are
    // no longer in the table.
    conferma(f);
    EXPECT_EQ(etiart(QStringLiteral("codice_01")), (QStringList{"A1", "A1"}));

    // "automatica": one label of each selected article.
    scegli(f->v_selezione, QStringLiteral("automatica"));
    conferma(f);
    EXPECT_EQ(etiart(QStringLiteral("codice_01, tipo_barcode_01")), (QStringList{"A1|", "A2|", "A3|"}));

    // A prepared list beats the mode.
    esegui_arc(QStringLiteral("delete from arc_ordinamento.etiartmo"));
    // The manual grid still holds one A2 and one A3. Two labels of A3 can therefore only come from
    // the list.
    lista_preparata(QStringLiteral("magazzino"), QString(), 0, 10, QStringLiteral("A3"), 2);
    f->tabella_ordinamento_gestioni = QStringLiteral("etiartmo");
    scegli(f->v_selezione, QStringLiteral("manuale"));
    conferma(f);
    EXPECT_EQ(etiart(QStringLiteral("codice_01")), (QStringList{"A3", "A3"}));
}

TEST_F(DbTabellaEtichette, TheReaderLabelsWhatItReadAndTheExtraGoesToTheFirst)
{
    // The test's form is registered under the class name the program asks for, while the driver
    // finds the opened window by its own class name without the T.
    registra_classe<TLETTOREPROVA>(QStringLiteral("TLTTERLASINH"));
    imposta(QStringLiteral("dit05"), {QStringLiteral("etichetta_extra")}, {QStringLiteral("si")});
    TETIARTPROVA* f = apri_tabella();
    scegli(f->v_selezione, QStringLiteral("lettore"));
    impagina(f, 1, 2, 1);
    // The handler is set before conferma, which opens the reader and waits for it. It plays the
    // user: it fills the lists, sets conferma and returns OK.
    driver->handle_form(QStringLiteral("LETTOREPROVA"), [](QWidget* w) {
        auto* l = dynamic_cast<TLETTOREPROVA*>(w);
        EXPECT_TRUE(l->lista_art_codice.isEmpty());
        EXPECT_TRUE(l->codice_terlas.isEmpty()) << "no definition asked for by the program's code";
        // The two lists run in parallel, so quantity 5 belongs to ZZ, 2 to A2 and 1 to A1. ZZ is
        // no article: its five labels are dropped after the message, and the extra label goes to
        // A2, the first read that exists.
        l->lista_art_codice = QStringList{"ZZ", "A2", "A1"};
        l->lista_quantita = QStringList{"5", "2", "1"};
        l->conferma = true;
        return int(vcl::mrOk);
    });
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il codice  ZZ  non è presente nell'anagrafica articoli\rl'etichetta non "
                                          "verrà stampata"));
    conferma(f);
    EXPECT_EQ(etiart(QStringLiteral("codice, codice_01")), (QStringList{"1|", "2|A2", "3|A2", "4|A1", "5|A2"}))
        << "a blank line, the reads by their whole quantity, the extra label of the first read";

    // Nothing read: no label at all, not even the extra one.
    driver->handle_form(QStringLiteral("LETTOREPROVA"), [](QWidget*) { return int(vcl::mrCancel); });
    // The lines of the first confirmation are removed as well, and the start at row 2 leaves no
    // blank line behind.
    conferma(f);
    EXPECT_TRUE(etiart(QStringLiteral("codice")).isEmpty());
}

// The reader's quantities are in the session's format on any machine: "1,5"
// gives one label (whole pieces only), "2,250" two, never none or 2250.
class DbTabellaEtichetteMacchina : public DbTabellaEtichette,
                                   public ::testing::WithParamInterface<vx_test::macchina> {};

TEST_P(DbTabellaEtichetteMacchina, FractionalReaderQuantitiesReadInTheSessionsFormat)
{
    registra_classe<TLETTOREPROVA>(QStringLiteral("TLTTERLASINH"));
    TETIARTPROVA* f = apri_tabella();
    scegli(f->v_selezione, QStringLiteral("lettore"));
    impagina(f, 1, 2, 1);
    driver->handle_form(QStringLiteral("LETTOREPROVA"), [](QWidget* w) {
        auto* l = dynamic_cast<TLETTOREPROVA*>(w);
        l->lista_art_codice = QStringList{"A1", "A2"};
        // The comma is the decimal sign here. 1,5 is cut to 1 and 2,250 to 2, which with the blank
        // line before the start makes four lines.
        l->lista_quantita = QStringList{"1,5", "2,250"};
        l->conferma = true;
        return int(vcl::mrOk);
    });
    {
        // The machine's locale covers the confirmation alone. The block ends before the table is
        // read back, so the comparison does not run under it.
        const vx_test::LocaleMacchina locale(GetParam());
        conferma(f);
    }
    EXPECT_EQ(etiart(QStringLiteral("codice, codice_01")), (QStringList{"1|", "2|A1", "3|A2", "4|A2"}));
}

INSTANTIATE_TEST_SUITE_P(Casi, DbTabellaEtichetteMacchina, ::testing::ValuesIn(vx_test::macchine_non_italiane),
                         vx_test::nome_caso_macchina);

TEST_F(DbTabellaEtichette, AListNameThatIsNoIdentifierPrintsNothing)
{
    TETIARTPROVA* f = apri_tabella();
    // The first confirmation, with no list name, gives two lines that the refused one can be
    // checked against.
    riga_manuale(f, 0, QStringLiteral("A1"), 2);
    conferma(f);
    ASSERT_EQ(etiart(QStringLiteral("codice_01")).size(), 2);
    f->tabella_ordinamento_gestioni = QStringLiteral("etiartmo; drop table etiart");
    // The answer must be ready before conferma, because the refusal is shown as a message that
    // repeats the whole name.
    driver->answer_message(vcl::mrOk, QStringLiteral("nome lista etichette non valido: etiartmo; drop table etiart"));
    conferma(f);
    // A refused name leaves the user's lines in place, unlike a reader that reads nothing, which
    // empties them.
    EXPECT_EQ(etiart(QStringLiteral("codice_01")), (QStringList{"A1", "A1"})) << "the table and its rows intact";
}

TEST_F(DbTabellaEtichette, ACountOutOfRangeIsCutAndTold)
{
    // Counts are cut to whole labels, never rounded up, and a negative one becomes 0.
    EXPECT_EQ(TETIART::numero_etichette(-2, QStringLiteral("A1")), 0);
    EXPECT_EQ(TETIART::numero_etichette(0.9, QStringLiteral("A1")), 0);
    // The fraction is dropped before the limit counts: 65535.7 becomes 65535, which is still in
    // range, so no message is prepared for it. 70000 is really over and is cut with the message.
    EXPECT_EQ(TETIART::numero_etichette(65535.7, QStringLiteral("A1")), 65535);
    driver->answer_message(vcl::mrOk, QStringLiteral("numero etichette ridotto a 65535 per l'articolo A1"));
    EXPECT_EQ(TETIART::numero_etichette(70000, QStringLiteral("A1")), 65535);
}

} // namespace

#include "QVETIART_etichette_test.moc"
