// The production tables as the schema makes them (the stored states and
// flags a new row takes) and the order fixture the production tests build
// on, read back by plain statements.
#include "OrdiniProduzione.h"

#include <gtest/gtest.h>

#include "TestDatabase.h"

namespace {

using vx_test::Campi;

// QString::arg replaces each occurrence of the lowest numbered marker, so the statements below can
// write `%1` before several tables and still pass the company's schema name once. For the same
// reason a statement read through these helpers must hold no other percent sign followed by a
// digit, as arg would take it for a marker.
class DbOrdiniProduzione : public vx_test::DbTest {
protected:
    // For statements that give a single value; the callers compare it as text, decimals included.
    QString valore(const QString& sql) { return admin().scalar(sql.arg(names().ditta)); }
    // For statements that give one column over several rows. The callers compare the whole list,
    // so the statement needs an order by that settles the sequence.
    QStringList colonna(const QString& sql) { return admin().column(sql.arg(names().ditta)); }
};

TEST_F(DbOrdiniProduzione, NewRowsTakeTheStoredStatesAndFlags)
{
    // The inserts name little more than the key columns, so what is read back further down comes
    // from the column defaults of the schema.
    admin().exec(QStringLiteral("insert into `%1`.opt (progressivo) values (1)").arg(names().ditta));
    admin().exec(QStringLiteral("insert into `%1`.opr (progressivo, riga) values (1, 1)").arg(names().ditta));
    admin().exec(QStringLiteral("insert into `%1`.opc (progressivo, sequenza) values (1, '10')").arg(names().ditta));
    admin().exec(QStringLiteral("insert into `%1`.top (codice) values ('T')").arg(names().ditta));
    EXPECT_EQ(valore(QStringLiteral("select situazione from `%1`.opt")), "inserito");
    EXPECT_EQ(valore(QStringLiteral("select situazione from `%1`.opr")), "inserito");
    // The phase state ends in a, the two order states in o: a filter on 'inserito' would find no
    // phase row.
    EXPECT_EQ(valore(QStringLiteral("select situazione from `%1`.opc")), "inserita");
    // concat_ws skips nulls instead of giving null. A column that lost its default would therefore
    // drop out of the text, 'no/no/0.000000/0/0' for instance, and the comparison would fail.
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('/', avanzamento_fasi, fasi_non_sequenziali, "
                                    "abilita_evasione, quantita_scarto, mmt_progressivo_scarto, "
                                    "priorita_datconfas) from `%1`.opt")),
              "no/no/no/0.000000/0/0");
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('/', semilavorato, assistenza_tecnica) from `%1`.opr")), "no/no");
    EXPECT_EQ(valore(QStringLiteral("select fornitore_modificabile from `%1`.opc")), "no");
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('/', conferma_evasione, scarico_prima_fase, scarico_diretto, "
                                    "creazione_ddt_ordini, percentuale_avviso_soft) from `%1`.top")),
              "no/no/no/no/0.000000");
}

TEST_F(DbOrdiniProduzione, AnOrderBuiltInAFewLinesReadsBack)
{
    vx_test::OrdiniProduzione p(admin(), names().ditta);
    p.deposito(QStringLiteral("M1"));
    p.deposito_terzi(QStringLiteral("EST"));
    // Ties the deposit to the supplier: F01 is read back at the end with CL1 as its
    // tma_codice_conto_terzi.
    p.deposito_fornitore(QStringLiteral("CL1"), QStringLiteral("F01"));
    p.deposito_ignorato(QStringLiteral("IGN"));
    p.tipo_ordine(QStringLiteral("STD"), {{QStringLiteral("avanzamento_fasi"), QStringLiteral("si")}});
    p.articolo(QStringLiteral("TAVOLO"));
    p.articolo(QStringLiteral("PIANO"));
    p.articolo(QStringLiteral("GAMBA"));
    p.articolo_lotti(QStringLiteral("VITE"));
    p.fantasma(QStringLiteral("KIT"));
    p.articolo(QStringLiteral("COLLA"));
    p.articolo(QStringLiteral("GAMBA_NERA"));
    // Two levels: the table on its top and a phantom kit; the top on its legs.
    p.distinta(QStringLiteral("TAVOLO"), QStringLiteral("PIANO"), 1);
    // The end date is what tells this line from the others when read back: 2024-12-31 here,
    // 'aperta' where no dates are given.
    p.distinta(QStringLiteral("TAVOLO"), QStringLiteral("KIT"), 1, {}, QDate(2024, 1, 1), QDate(2024, 12, 31));
    // The number of this line is kept because the variant further down replaces the component of
    // one particular line, so the line has to exist first.
    const int gambe = p.distinta(QStringLiteral("PIANO"), QStringLiteral("GAMBA"), 4);
    p.distinta_formula(QStringLiteral("KIT"), QStringLiteral("VITE"), 2, QStringLiteral("lato * 4"));
    // With variant NERO the four legs of PIANO become GAMBA_NERA. The article itself had to be
    // created above, like the other components.
    p.variante(QStringLiteral("PIANO"), QStringLiteral("NERO"), gambe, QStringLiteral("GAMBA_NERA"), 4);
    p.fase(QStringLiteral("TAGLIO"), QStringLiteral("globale"), QStringLiteral("SEGA"));
    p.fase(QStringLiteral("MONTAGGIO"), QStringLiteral("singola"), QStringLiteral("BANCO"));
    // No machine is given. The read-back ends in 'ignora:' with nothing after the colon, so the
    // column holds an empty text: a null would have turned the whole concat into null.
    p.fase(QStringLiteral("ATTESA"), QStringLiteral("ignora"));
    p.ciclo(QStringLiteral("TAVOLO"), 10, QStringLiteral("TAGLIO"), 30);
    p.ciclo(QStringLiteral("TAVOLO"), 20, QStringLiteral("MONTAGGIO"), 5);
    p.ciclo(QStringLiteral("TAVOLO"), 30, QStringLiteral("ATTESA"), 0);
    // The same article in an own deposit and in the supplier's one, which lets the stock query
    // show both values of tma.proprieta.
    p.esistenza(QStringLiteral("PIANO"), QStringLiteral("M1"), 3);
    p.esistenza(QStringLiteral("PIANO"), QStringLiteral("CL1"), 1);
    p.lotto(QStringLiteral("VITE"), QStringLiteral("M1"), QStringLiteral("L1"), 100);
    // Neither the component rows nor the phases carry a number of their own. The rows read back as
    // 1, 2, 3 and the phases as 10, 20, 30, in the order of the two lists.
    const int ordine = p.ordine(
        QStringLiteral("TAVOLO"), 2, {{QStringLiteral("top_codice"), QStringLiteral("STD")}},
        {Campi{{QStringLiteral("art_codice"), QStringLiteral("PIANO")}, {QStringLiteral("quantita"), 2}},
         Campi{{QStringLiteral("art_codice"), QStringLiteral("VITE")}, {QStringLiteral("quantita"), 16}},
         Campi{{QStringLiteral("art_codice"), QStringLiteral("COLLA")}, {QStringLiteral("quantita"), 1}}},
        {Campi{{QStringLiteral("fas_codice"), QStringLiteral("TAGLIO")}},
         Campi{{QStringLiteral("fas_codice"), QStringLiteral("MONTAGGIO")}},
         Campi{{QStringLiteral("fas_codice"), QStringLiteral("ATTESA")}}});
    // Number 1 holds because no order exists yet in this schema; the queries below rely on it with
    // progressivo = 1.
    EXPECT_EQ(ordine, 1);
    EXPECT_EQ(p.ordine(QStringLiteral("PIANO"), 1), 2) << "the next order takes the next number";

    EXPECT_EQ(valore(QStringLiteral("select concat_ws('/', art_codice, quantita, top_codice, situazione) "
                                    "from `%1`.opt where progressivo = 1")),
              "TAVOLO/2.000000/STD/inserito");
    EXPECT_EQ(colonna(QStringLiteral("select concat(riga, ':', art_codice, ':', quantita) from `%1`.opr "
                                     "where progressivo = 1 order by riga")),
              (QStringList{"1:PIANO:2.000000", "2:VITE:16.000000", "3:COLLA:1.000000"}));
    EXPECT_EQ(colonna(QStringLiteral("select concat(sequenza, ':', opc.fas_codice, ':', fas.tipo_operazione, ':', "
                                     "fas.mac_codice) from `%1`.opc join `%1`.fas on fas.codice = opc.fas_codice "
                                     "where progressivo = 1 order by sequenza")),
              (QStringList{"10:TAGLIO:globale:SEGA", "20:MONTAGGIO:singola:BANCO", "30:ATTESA:ignora:"}));
    // Ordering by id gives the lines as they were entered. The sequence restarts for each parent:
    // TAVOLO takes 10 and 20, PIANO and KIT start again at 10. The coalesce is needed because
    // concat gives null as soon as one part is null.
    EXPECT_EQ(colonna(QStringLiteral("select concat(art_codice_padre, '>', art_codice_figlio, ':', sequenza, ':', "
                                     "coalesce(data_fine, 'aperta'), ':', formula) from `%1`.dsb order by id")),
              (QStringList{"TAVOLO>PIANO:10:aperta:", "TAVOLO>KIT:20:2024-12-31:", "PIANO>GAMBA:10:aperta:",
                           "KIT>VITE:10:aperta:lato * 4"}));
    EXPECT_EQ(valore(QStringLiteral("select tipo_articolo from `%1`.art where codice = 'KIT'")), "livello distinta");
    EXPECT_EQ(valore(QStringLiteral("select concat(artv.tvr_codice, ':', dsbv.art_codice) from `%1`.artv "
                                    "join `%1`.dsbv on dsbv.tvr_codice = artv.tvr_codice "
                                    "where artv.art_codice = 'PIANO'")),
              "NERO:GAMBA_NERA");
    // Sorted by deposit code, so CL1 comes before M1 although its stock was entered second.
    EXPECT_EQ(colonna(QStringLiteral("select concat(mag.tma_codice, ':', tma.proprieta, ':', esistenza) "
                                     "from `%1`.mag join `%1`.tma on tma.codice = mag.tma_codice "
                                     "where art_codice = 'PIANO' order by mag.tma_codice")),
              (QStringList{"CL1:no:1.000000", "M1:si:3.000000"}));
    EXPECT_EQ(valore(QStringLiteral("select tma_codice_conto_terzi from `%1`.frn where codice = 'F01'")), "CL1");
    EXPECT_EQ(valore(QStringLiteral("select ignora_articoli_produzione from `%1`.tma where codice = 'IGN'")), "si");
    EXPECT_EQ(valore(QStringLiteral("select concat(lotto, ':', esistenza) from `%1`.lot where art_codice = 'VITE'")),
              "L1:100.000000")
        << "the lot comes from its batch movement through the lot rules";
}

} // namespace
