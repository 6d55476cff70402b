// The emission pass of the sales print: each document printed for the first
// time made "evaso" with its stock movements and contact entry in a
// transaction of its own, documents changed or held by others left out with
// a warning, quotes and orders only marked printed, a failed document
// stopping the pass with the ones before kept.
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DialogDriver.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TForm.h"
#include "QVVISALLEGATI.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "raizeedit_vx.h"
#include "stampa_registrata.h"
#include "staven_di_prova.h"

namespace {

using vx_test::Campi;

class DbStavenEmissione : public vx_test::DbStaven {
protected:
    void SetUp() override
    {
        DbStaven::SetUp();
        stampa_senza_report::ordinamento = names().ordinamento;
        stampa_senza_report::stampe = 0;
        vcl::register_form<TSTAFAIVEMI>(QStringLiteral("TSTAFAIV"));
        vcl::register_form<TSTAORDVEMI>(QStringLiteral("TSTAORDV"));
        esegui_ditta(QStringLiteral("update art set tipo_articolo = 'fiscale' where codice = 'A1'"));
        esegui_ditta(QStringLiteral("insert into tma (codice, descrizione) values ('M1', 'sede'), ('M2', 'conto')"));
        esegui_ditta(QStringLiteral("insert into tmo (codice, descrizione, esistenza) values ('VEN', 'vendita', "
                                    "'decrementa'), ('TRA', 'trasferimento', 'incrementa'), ('NEU', 'neutro', "
                                    "'nessuna')"));
        esegui_ditta(QStringLiteral("insert into ttc (codice, descrizione) values ('TC', 'documento emesso')"));
        esegui_ditta(QStringLiteral("update tdo set ttc_codice = 'TC' where codice = 'FT1'"));
    }

    // A numbered invoice of 03/02/2024 moving on VEN from M1, its rows of
    // quantity 2 at 10.00.
    int emessa(int numero, int righe = 1, const Campi& testata = {})
    {
        Campi t{{QStringLiteral("numero_documento"), numero},
                {QStringLiteral("tmo_codice"), QStringLiteral("VEN")},
                {QStringLiteral("tma_codice"), QStringLiteral("M1")}};
        t << testata;
        const int p = fattura(QDate(2024, 2, 3), righe, "", t);
        esegui_ditta(
            QStringLiteral(
                "update fvr set quantita = 2, tum_quantita_base = 2, prezzo = 10, importo = 20, "
                "importo_euro = 20, tma_codice = 'M1', tipo_movimento = 'vendita', situazione = 'inserito' where "
                "progressivo = :p"),
            {p});
        return p;
    }
    // The batch print of the kind run over the whole year.
    TSTAVEN* emetti(const QString& codice = QStringLiteral("STAFAIV"))
    {
        TSTAVEN* f = selezionata(codice);
        if (f)
            f->stampa();
        return f;
    }
    QStringList righe_query(const QString& sql, const QVariantList& valori = {})
    {
        auto q = ARC->crea_query(ARC->arcdit, sql);
        for (int i = 0; i < valori.size(); ++i)
            q->Params().Items(i)->set_Value(valori[i]);
        q->Open();
        QStringList r;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList c;
            for (int i = 0; i < q->FieldCount(); ++i)
                c << q->Fields(i)->AsString();
            r << c.join(u'|');
        }
        return r;
    }
    QString situazione(int p)
    {
        return valore_ditta(QStringLiteral("select situazione from fvt where progressivo = :p"), {p}) + u'/' +
            righe_query(QStringLiteral("select distinct situazione from fvr where progressivo = :p"), {p}).join(u',');
    }
    // The movements of a document: "tmo|tma|row|article|quantity" by movement
    // and row.
    QStringList movimenti(int p)
    {
        return righe_query(
            QStringLiteral("select t.tmo_codice, r.tma_codice, r.riga, r.art_codice, "
                           "cast(cast(r.quantita as decimal(10,3)) as char) from mmt t inner join mmr r on "
                           "r.progressivo = t.progressivo where t.doc_progressivo_origine = :p order "
                           "by t.progressivo, r.riga"),
            {p});
    }
    QStringList contatti(int p)
    {
        return righe_query(QStringLiteral("select cfg_codice, ttc_codice, oggetto_contatto, note, "
                                          "documento_collegato from ccf where doc_progressivo_collegato = :p"),
                           {p});
    }
};

TEST_F(DbStavenEmissione, TheMovementPriceIsNetOfVatAndInTheBaseUnit)
{
    struct caso {
        const char* nome;
        bool con_iva;
        double percentuale, prezzo, importo, importo_iva, quantita, quantita_base;
        double prezzo_atteso, importo_atteso;
    };
    const caso casi[] = {
        {"prices with VAT", true, 22, 122, 244, 44, 2, 2, 100, 200},
        {"plain prices", false, 22, 10, 20, 4.4, 2, 2, 10, 20},
        {"another unit", false, 0, 25, 50, 0, 2, 4, 12.5, 50},
        {"no base quantity", false, 0, 25, 50, 0, 2, 0, 0, 50},
    };
    for (const caso& c : casi) {
        TSTAVEN::riga_prezzo_movimento r;
        r.listino_con_iva = c.con_iva;
        r.percentuale_iva = c.percentuale;
        r.prezzo = c.prezzo;
        r.importo = r.importo_euro = c.importo;
        r.importo_iva = r.importo_iva_euro = c.importo_iva;
        r.quantita = c.quantita;
        r.quantita_base = c.quantita_base;
        r.decimali_scorporo = 2;
        r.decimali_valuta = 2;
        const TSTAVEN::prezzo_movimento p = TSTAVEN::prezzo_riga_movimento(r);
        EXPECT_DOUBLE_EQ(p.prezzo, c.prezzo_atteso) << c.nome;
        EXPECT_DOUBLE_EQ(p.importo, c.importo_atteso) << c.nome;
        EXPECT_DOUBLE_EQ(p.importo_euro, c.importo_atteso) << c.nome;
    }
}

TEST_F(DbStavenEmissione, ADocumentHeldByAnotherUserIsLeftOutAndTheOthersPosted)
{
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("avviso_documento_in_modifica"), QStringLiteral("si"));
    const int p1 = emessa(15, 2);
    const int p2 = emessa(16);
    const int p3 = emessa(17);
    esegui_ditta(QStringLiteral("insert into dcm (utente_creazione, tabella, progressivo, utente_modifica) values "
                                "('ALTRO', 'fvt', :p, 'ALTRO')"),
                 {p2});
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il documento fattura immediata 16  del 03/02/2024\r\n"
                                          "intestatario C1\r\nè in gestione dall'utente ALTRO\r\ne verrà "
                                          "escluso dall'aggiornamento degli archivi\r\n\r\nVERIFICARE CHE "
                                          "LA STAMPA PRODOTTA CORRISPONDA ALL'EFFETTIVO CONTENUTO DEL "
                                          "DOCUMENTO"));
    TSTAVEN* f = emetti();
    ASSERT_TRUE(f);
    EXPECT_EQ(stampa_senza_report::stampe, 1);
    EXPECT_EQ(situazione(p1), QStringLiteral("evaso/evaso"));
    EXPECT_EQ(situazione(p2), QStringLiteral("inserito/inserito"));
    EXPECT_EQ(situazione(p3), QStringLiteral("evaso/evaso"));
    EXPECT_EQ(movimenti(p1), QStringList({QStringLiteral("VEN|M1|1|A1|2.000"), QStringLiteral("VEN|M1|2|A1|2.000")}))
        << "two fiscal rows: one movement with rows 1 and 2";
    EXPECT_TRUE(movimenti(p2).isEmpty());
    EXPECT_EQ(movimenti(p3), QStringList({QStringLiteral("VEN|M1|1|A1|2.000")}));
    EXPECT_EQ(contatti(p1),
              QStringList({QStringLiteral("C1|TC|cliente|Emesso documento fattura immediata  n. 15  "
                                          "del 03/02/2024|fattura immediata")}));
    EXPECT_TRUE(contatti(p2).isEmpty());
    EXPECT_EQ(contatti(p3).size(), 1);
}

TEST_F(DbStavenEmissione, AHeaderEmittedElsewhereAfterTheSelectionIsWarnedAndNotPosted)
{
    const int p = emessa(15);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    esegui_ditta(QStringLiteral("update fvt set situazione = 'evaso' where progressivo = :p"), {p});
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("è in situazione [evaso]\r\ndiversa da quella di [inserito] "
                                          "presente al momento della conferma della stampa\r\nperché è "
                                          "stato stampato da un altro utente"));
    f->stampa();
    EXPECT_TRUE(movimenti(p).isEmpty());
    EXPECT_TRUE(contatti(p).isEmpty());
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from fvr where progressivo = :p and situazione = "
                                          "'inserito'"),
                           {p}),
              QStringLiteral("1"));
}

TEST_F(DbStavenEmissione, DocumentsNotToPostAreLeftAsTheyAre)
{
    struct caso {
        const char* nome;
        Campi testata;
        const char* tipo_stampa;
        const char* situazione_attesa;
    };
    const caso casi[] = {
        {"a reprint", {{QStringLiteral("situazione"), QStringLiteral("evaso")}}, "ristampa", "evaso/inserito"},
        {"a pro forma without a number",
         {{QStringLiteral("numero_documento"), 0}, {QStringLiteral("fattura_pro_forma"), QStringLiteral("si")}},
         "stampa",
         "inserito/inserito"},
    };
    for (const caso& c : casi) {
        const int p = emessa(15, 1, c.testata);
        TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
        ASSERT_TRUE(f);
        intervalli_2024(f);
        f->v_tipo_stampa->set_Text(QLatin1String(c.tipo_stampa));
        f->costruisci_query_selezione();
        f->query->Open();
        f->stampa();
        EXPECT_EQ(situazione(p), QLatin1String(c.situazione_attesa)) << c.nome;
        EXPECT_TRUE(movimenti(p).isEmpty()) << c.nome;
        EXPECT_TRUE(contatti(p).isEmpty()) << c.nome;
        vcl::TForm::Free(f);
        esegui_ditta(QStringLiteral("delete from fvt"));
        esegui_ditta(QStringLiteral("delete from fvr"));
    }
}

TEST_F(DbStavenEmissione, AnOrderIsMarkedPrintedOnceWithItsNumberAndContact)
{
    vendite->tipo_documento(QStringLiteral("OR1"), QStringLiteral("ordine"),
                            {{QStringLiteral("ttc_codice"), QStringLiteral("TC")}});
    const Campi righe{{QStringLiteral("art_codice"), QStringLiteral("A1")}};
    const int nuovo = vendite->documento(QStringLiteral("ordine"), QStringLiteral("C1"),
                                         {{QStringLiteral("tdo_codice"), QStringLiteral("OR1")},
                                          {QStringLiteral("data_documento"), QDate(2024, 2, 3)},
                                          {QStringLiteral("situazione"), QStringLiteral("inserito")}},
                                         {righe});
    const int stampato = vendite->documento(
        QStringLiteral("ordine"), QStringLiteral("C1"),
        {{QStringLiteral("tdo_codice"), QStringLiteral("OR1")},
         {QStringLiteral("data_documento"), QDate(2024, 2, 4)},
         {QStringLiteral("numero_documento"), 7},
         {QStringLiteral("situazione"), QStringLiteral("inserito")},
         {QStringLiteral("stampato"), QStringLiteral("stampato")},
         {QStringLiteral("data_conferma"), QDateTime(QDate(2024, 1, 2), QTime(9, 0))}},
        {righe});
    TSTAVEN* f = apri(QStringLiteral("STAORDV"));
    ASSERT_TRUE(f);
    intervalli_2024(f);
    f->v_stampa_cliente->set_Checked(true);
    f->oggetto_mail = QStringLiteral("conferma d'ordine");
    f->costruisci_query_selezione();
    f->query->Open();
    f->stampa();
    const QString testata = QStringLiteral("select stampato, data_conferma is not null, situazione from ovt where "
                                           "progressivo = :p");
    EXPECT_EQ(righe_query(testata, {nuovo}), QStringList({QStringLiteral("stampato|1|inserito")}));
    EXPECT_EQ(righe_query(QStringLiteral("select oggetto_contatto, note from ccf where doc_progressivo_collegato = :p"),
                          {nuovo}),
              QStringList({QStringLiteral("cliente|Emesso documento ordine  n. 0  del 03/02/2024\r\rconferma "
                                          "d'ordine")}))
        << "the e-mail's subject follows the note";
    EXPECT_EQ(righe_query(QStringLiteral("select stampato, date_format(data_conferma, '%Y-%m-%d %H:%i') from ovt "
                                         "where progressivo = :p"),
                          {stampato}),
              QStringList({QStringLiteral("stampato|2024-01-02 09:00")}));
    EXPECT_TRUE(contatti(stampato).isEmpty()) << "an order already printed gets no second contact";
    EXPECT_TRUE(movimenti(nuovo).isEmpty());
}

TEST_F(DbStavenEmissione, LinkedAndBillOfMaterialsKindsWriteTheirOwnMovements)
{
    esegui_ditta(QStringLiteral("update tmo set tmo_codice_dsb = 'NEU', tma_codice_dsb = 'M2' where codice = 'VEN'"));
    esegui_ditta(QStringLiteral("insert into tum (codice, decimali) values ('KG', 1)"));
    esegui_ditta(QStringLiteral("insert into art (codice, tipo_articolo, tum_codice) values ('KIT', 'fiscale', "
                                "'PZ'), ('C1A', 'fiscale', 'KG'), ('C1B', 'fiscale', 'PZ')"));
    esegui_ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio, quantita, sequenza, "
                                "data_fine) values ('KIT', 'C1A', 0.333, 1, null), ('KIT', 'C1B', 3, 2, "
                                "'2024-12-31'), ('KIT', 'C1B', 9, 3, '2023-12-31')"));
    const int p = emessa(15, 2,
                         {{QStringLiteral("tmo_codice_collegato"), QStringLiteral("TRA")},
                          {QStringLiteral("tma_codice_collegato"), QStringLiteral("M2")}});
    esegui_ditta(QStringLiteral("update fvr set art_codice = 'KIT' where progressivo = :p and riga = 4"), {p});
    emetti();
    EXPECT_EQ(movimenti(p),
              QStringList({QStringLiteral("VEN|M1|1|A1|2.000"), QStringLiteral("VEN|M1|2|KIT|2.000"),
                           QStringLiteral("TRA|M2|1|KIT|2.000"), QStringLiteral("NEU|M2|1|C1A|0.700"),
                           QStringLiteral("NEU|M2|2|C1B|6.000")}))
        << "the kit gets a linked row and its valid components rounded to their unit; the plain article neither";
}

TEST_F(DbStavenEmissione, LocationsAreMovedOntoTheMainRowAndAnOutOfStockRowGetsNone)
{
    const int p = emessa(15, 2);
    esegui_ditta(QStringLiteral("update fvr set no_magazzino = 'si' where progressivo = :p and riga = 4"), {p});
    esegui_ditta(QStringLiteral("insert into ubm (progressivo, art_codice, tub_codice, quantita, documento_origine, "
                                "doc_progressivo_origine, doc_riga_origine) values (501, 'A1', 'U1', 2, 'fattura "
                                "immediata ven', :p, 2), (502, 'A1', 'U1', 2, 'fattura immediata ven', :p, 4)"),
                 {p, p});
    emetti();
    const QString mmt = valore_ditta(QStringLiteral("select progressivo from mmt where doc_progressivo_origine = :p"),
                                     {p});
    EXPECT_EQ(righe_query(QStringLiteral("select progressivo, tipo_movimento, documento_origine, "
                                         "doc_progressivo_origine, doc_riga_origine from ubm order by progressivo")),
              QStringList({QStringLiteral("501|scarico|movimenti magazzino|") + mmt + QStringLiteral("|1"),
                           QStringLiteral("502||fattura immediata ven|") + QString::number(p) + QStringLiteral("|4")}));
    EXPECT_EQ(movimenti(p), QStringList({QStringLiteral("VEN|M1|1|A1|2.000")})) << "the out-of-stock row moves nothing";
}

TEST_F(DbStavenEmissione, ARefusedDocumentIsRolledBackAndStopsThePass)
{
    const int p1 = emessa(15);
    const int p2 = emessa(16);
    const int p3 = emessa(17);
    admin().exec(QStringLiteral("create trigger %1.mmr_rifiuta before insert on %1.mmr for each row begin if "
                                "(select doc_progressivo_origine from %1.mmt where progressivo = new.progressivo) = "
                                "%2 then signal sqlstate '45000' set message_text = 'riga rifiutata'; end if; end")
                     .arg(names().ditta)
                     .arg(p2));
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata correttamente"));
    emetti();
    EXPECT_EQ(situazione(p1), QStringLiteral("evaso/evaso"));
    EXPECT_EQ(situazione(p2), QStringLiteral("inserito/inserito"));
    EXPECT_TRUE(movimenti(p2).isEmpty());
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from mmt where doc_progressivo_origine = :p"), {p2}),
              QStringLiteral("0"));
    EXPECT_TRUE(contatti(p2).isEmpty());
    EXPECT_EQ(situazione(p3), QStringLiteral("inserito/inserito")) << "the pass stopped";
}

TEST_F(DbStavenEmissione, EmptyMovementHeadersAreDeletedWhenAsked)
{
    // A linked kind for a plain article under a bill-of-materials kind: its
    // linked and component headers get no row.
    esegui_ditta(QStringLiteral("update tmo set tmo_codice_dsb = 'NEU' where codice = 'VEN'"));
    for (const bool cancella : {false, true}) {
        const int p = emessa(15, 1,
                             {{QStringLiteral("tmo_codice_collegato"), QStringLiteral("TRA")},
                              {QStringLiteral("tma_codice_collegato"), QStringLiteral("M2")}});
        TSTAVEN* f = selezionata();
        ASSERT_TRUE(f);
        f->v_cancella_mmt_vuoti->set_Checked(cancella);
        f->stampa();
        EXPECT_EQ(righe_query(QStringLiteral("select tmo_codice from mmt where doc_progressivo_origine = :p order by "
                                             "progressivo"),
                              {p}),
                  cancella ? QStringList({QStringLiteral("VEN")})
                           : QStringList({QStringLiteral("VEN"), QStringLiteral("TRA"), QStringLiteral("NEU")}));
        vcl::TForm::Free(f);
    }
}

TEST_F(DbStavenEmissione, OnlyFiscalArticleRowsMoveStock)
{
    esegui_ditta(QStringLiteral("insert into art (codice, tipo_articolo, tum_codice) values ('SV', 'servizio', "
                                "'PZ')"));
    const int p = emessa(15, 3);
    esegui_ditta(QStringLiteral("update fvr set art_codice = 'SV' where progressivo = :p and riga = 4"), {p});
    esegui_ditta(QStringLiteral("update fvr set art_codice = '', descrizione1 = 'nota' where progressivo = :p and "
                                "riga = 6"),
                 {p});
    emetti();
    EXPECT_EQ(movimenti(p), QStringList({QStringLiteral("VEN|M1|1|A1|2.000")}))
        << "a service and a note record move nothing";
    EXPECT_EQ(situazione(p), QStringLiteral("evaso/evaso"));
}

TEST_F(DbStavenEmissione, TheLinkedRowCopiesTheDocumentRowsLots)
{
    esegui_ditta(QStringLiteral("update art set lotti = 'si' where codice = 'A1'"));
    esegui_ditta(QStringLiteral("update tmo set lotti = 'si' where codice = 'TRA'"));
    const int p = emessa(15, 1,
                         {{QStringLiteral("tmo_codice_collegato"), QStringLiteral("TRA")},
                          {QStringLiteral("tma_codice_collegato"), QStringLiteral("M2")}});
    esegui_ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, quantita, tma_codice, esistenza, "
                                "documento_origine, doc_progressivo_origine, doc_riga_origine) values (900, 'A1', "
                                "'L1', 2, 'M1', 'decrementa', 'fattura immediata ven', :p, 2)"),
                 {p});
    emetti();
    const QString collegato = valore_ditta(
        QStringLiteral("select progressivo from mmt where doc_progressivo_origine = :p and tmo_codice "
                       "= 'TRA'"),
        {p});
    EXPECT_EQ(righe_query(QStringLiteral("select art_codice, lotto, cast(cast(quantita as decimal(10,3)) as char), "
                                         "tma_codice, esistenza, doc_progressivo_origine, doc_riga_origine, "
                                         "cast(numero_documento as signed) from ltm where documento_origine = "
                                         "'movimenti magazzino'")),
              QStringList({QStringLiteral("A1|L1|2.000|M2|incrementa|") + collegato + QStringLiteral("|1|15")}));
}

// ---------------------------------------------------------------------------
// Attachments

class DbStavenAllegati : public DbStavenEmissione {
protected:
    void SetUp() override
    {
        DbStavenEmissione::SetUp();
        esegui_ditta(QStringLiteral("update tdo set documento_allegato = 'c:\\\\condizioni.pdf', "
                                    "cartella_allegati_automatici = 'c:\\\\automatici' where codice = 'FT1'"));
        vendite->riga(QStringLiteral("cld"),
                      {{QStringLiteral("cli_codice"), QStringLiteral("C1")},
                       {QStringLiteral("riferimento"), QStringLiteral("listino")},
                       {QStringLiteral("pathname"), QStringLiteral("c:\\listino.pdf")},
                       {QStringLiteral("fatture_immediate"), QStringLiteral("si")}});
        vendite->riga(QStringLiteral("ara"),
                      {{QStringLiteral("art_codice"), QStringLiteral("A1")},
                       {QStringLiteral("riferimento"), QStringLiteral("scheda")},
                       {QStringLiteral("pathname"), QStringLiteral("c:\\scheda.pdf")},
                       {QStringLiteral("immediate_clienti"), QStringLiteral("si")}});
    }
    // An invoice of number `numero` with its own file and one file in its
    // automatic folder.
    int con_allegati(int numero)
    {
        const int p = emessa(numero);
        const QString n = QString::number(numero);
        vendite->riga(QStringLiteral("fvd"),
                      {{QStringLiteral("progressivo"), p},
                       {QStringLiteral("riga_origine"), 2},
                       {QStringLiteral("descrizione"), QStringLiteral("disegno ") + n},
                       {QStringLiteral("pathname"), QStringLiteral("c:\\disegno.dwg")}});
        cartelle.write_bytes(
            QStringLiteral("c/automatici/fattura_immediata_2024_02_03_") + n + QStringLiteral("/foto.jpg"), "x");
        return p;
    }
    static QStringList attesi(int numero)
    {
        const QString n = QString::number(numero);
        return {QStringLiteral("allegato su codice documento   |   c:\\condizioni.pdf"),
                QStringLiteral("cliente - listino   |   c:\\listino.pdf"),
                QStringLiteral("articolo - A1 - scheda   |   c:\\scheda.pdf"),
                QStringLiteral("disegno ") + n + QStringLiteral("   |   c:\\disegno.dwg"),
                QStringLiteral("c:\\automatici\\fattura_immediata_2024_02_03_") + n + QStringLiteral("\\foto.jpg")};
    }
    // The list the choice was shown, once, and what it leaves.
    QStringList scelta(TSTAVEN* f)
    {
        f->v_stampa_allegati->set_Checked(true);
        f->v_stampa->set_Down(true);
        QStringList mostrata;
        driver->handle_form(QStringLiteral("TVISALLEGATI"), [&](QWidget* w) {
            mostrata = *static_cast<TVISALLEGATI*>(w)->lista;
            return int(vcl::mrCancel);
        });
        f->raccogli_allegati();
        EXPECT_EQ(f->lista_allegati, mostrata) << "closed, the choice leaves the list as given";
        return mostrata;
    }
};

TEST_F(DbStavenAllegati, ASingleDocumentOffersItsFiveSourcesInOrder)
{
    const int p = con_allegati(15);
    TSTAVEN* f = apri(QStringLiteral("STAFAIV"), p);
    ASSERT_TRUE(f);
    f->costruisci_query_selezione();
    f->query->Open();
    EXPECT_EQ(scelta(f), attesi(15));
}

TEST_F(DbStavenAllegati, ABatchGathersEveryDocumentsAttachmentsWhenTheTypeAllowsIt)
{
    con_allegati(15);
    con_allegati(16);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    f->v_stampa_allegati->set_Checked(true);
    f->v_stampa->set_Down(true);
    // Without the type's leave nothing is gathered and nothing asked.
    f->raccogli_allegati();
    EXPECT_TRUE(f->lista_allegati.isEmpty());
    esegui_ditta(QStringLiteral("update tdo set allegati_non_interattivi = 'si' where codice = 'FT1'"));
    f->query->Close();
    f->query->Open();
    EXPECT_EQ(scelta(f), attesi(15) + attesi(16)) << "the article files of each document, not of the last only";
}

TEST_F(DbStavenEmissione, WithoutAnOrderMarkerThePrintAddsTheDefaultOrderOnce)
{
    emessa(15);
    // The stand-in's program row: a form reads the row of its class name.
    esegui_arc(QStringLiteral("insert into prg (codice, descrizione, record_standard, testo_query) values "
                              "('STAFAIVORD', 'stampa fattura immediata', 'no', :t)"),
               {QStringLiteral("select t.* from ") + names().ordinamento +
                QStringLiteral(".staven t where t.utn_codice = :utn_codice")});
    vcl::register_form<TSTAFAIVORD>(QStringLiteral("TSTAFAIV"));
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    for (int i = 0; i < 2; ++i)
        f->stampa_documenti();
    const QString ordine = QStringLiteral("order by t.ordinamento, t.data_documento, t.serie_documento, "
                                          "t.numero_documento, t.progressivo, t.sequenza, t.riga, t.id");
    EXPECT_EQ(f->ordinamento_query_stampa, ordine);
    EXPECT_EQ(f->query_stampa->SQL().Text().count(ordine), 1);
    EXPECT_TRUE(f->query_stampa->Active());
    EXPECT_EQ(stampa_senza_report::stampe, 2);
}

} // namespace
