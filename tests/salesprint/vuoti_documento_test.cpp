// The returnable containers box of the sales print, run for real: a
// document of customer C1 printed through the shipped template to a PDF,
// its earlier delivery notes, bolle, invoices and credit notes giving the
// balance, and the page read back by pdftotext.
#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "QVSTAVEN.h"
#include "StampaDiProva.h"
#include "TForm.h"
#include "TMyQuery.h"
#include "stampa_registrata.h"
#include "staven_bande_di_prova.h"
#include "staven_di_prova.h"

namespace {

using vx_test::Campi;

// The columns of `altre` come after article and quantity. storia_vuoti() uses them to mark a row
// as carried over from a delivery note.
Campi riga_vuoti(const char* articolo, double quantita, const Campi& altre = {})
{
    Campi r{{QStringLiteral("art_codice"), QLatin1String(articolo)}, {QStringLiteral("quantita"), quantita}};
    return r << altre;
}

// A line of the page holds `atteso`, its blanks folded.
bool riga_vuoti_presente(const QString& testo, const QString& atteso)
{
    // The text only has to be contained in the line, so whatever the page prints to the left or
    // right of the box at the same height does not matter.
    for (const QString& riga : testo.split(u'\n'))
        if (riga.simplified().contains(atteso))
            return true;
    return false;
}

class DbStavenVuoti : public vx_test::DbStavenBande {
protected:
    void SetUp() override
    {
        DbStavenBande::SetUp();
        vcl::register_form<TSTADDTVBANDE>(QStringLiteral("TSTADDTV"));
        vcl::register_form<TSTADDTFBANDE>(QStringLiteral("TSTADDTF"));
        vcl::register_form<TSTANOCVBANDE>(QStringLiteral("TSTANOCV"));
        programma_di_prova(QStringLiteral("STADDTVBANDE"), QStringLiteral("stampa ddt"));
        programma_di_prova(QStringLiteral("STADDTFBANDE"), QStringLiteral("stampa ddt fornitori"));
        programma_di_prova(QStringLiteral("STANOCVBANDE"), QStringLiteral("stampa note credito"));
        const QPair<QString, QVariant> italia{QStringLiteral("tna_codice"), QStringLiteral("IT")};
        vendite->cliente(QStringLiteral("C2"), {},
                         {{QStringLiteral("descrizione1"), QStringLiteral("Ypsilon")}, italia});
        vendite->fornitore(QStringLiteral("S1"), {},
                           {{QStringLiteral("descrizione1"), QStringLiteral("Omega")}, italia});
        // FT1, which storia_vuoti() also needs for its invoice, is already made by
        // DbStaven::SetUp().
        for (const auto& [codice, tipo] : {std::pair{"DD1", "ddt"}, std::pair{"DF1", "ddt fornitori"},
                                           std::pair{"BO1", "bolla"}, std::pair{"NC1", "nota credito"}})
            vendite->tipo_documento(QLatin1String(codice), QLatin1String(tipo));
        // Each article's code is the container's code with an "A" before it.
        // TheBoxFollowsTheContainerTypesOfEachRun relies on this to rebuild the links with
        // concat('A', codice).
        const struct {
            const char* codice;
            const char* descrizione;
            const char* articolo;
        } vuoti[] = {{"V1", "cassa birra", "AV1"}, {"V2", "fusto", "AV2"}, {"V3", "bancale", "AV3"}};
        for (const auto& v : vuoti) {
            vendite->articolo(QLatin1String(v.articolo), QStringLiteral("PZ"), QStringLiteral("22"));
            vendite->riga(QStringLiteral("vuo"),
                          {{QStringLiteral("codice"), QLatin1String(v.codice)},
                           {QStringLiteral("descrizione"), QLatin1String(v.descrizione)},
                           {QStringLiteral("art_codice"), QLatin1String(v.articolo)}});
        }
    }
    // A document already printed: out of the 2024 runs of the tests.
    int precedente(const char* tipo, const char* tdo, const char* parte, const QDate& data, const QList<Campi>& righe)
    {
        // State and number are the same for all of these documents. Only kind, type code, party,
        // date and rows tell them apart, and those are what the balance has to go by.
        return vendite->documento(QLatin1String(tipo), QLatin1String(parte),
                                  {{QStringLiteral("tdo_codice"), QLatin1String(tdo)},
                                   {QStringLiteral("data_documento"), data},
                                   {QStringLiteral("situazione"), QStringLiteral("evaso")},
                                   {QStringLiteral("numero_documento"), 1}},
                                  righe);
    }
    // C1's containers before 3/2/2024: V1 10 + 3 - 1 = 12 (the invoice row
    // carried from the delivery note not counted again), V2 4 + 2 = 6, V3
    // none; another customer's and a later document left out.
    void storia_vuoti()
    {
        // The quantities are chosen so that each mistake gives V1 a balance of its own instead of
        // 12: 22 if the carried invoice row is counted again, 112 if C2's delivery is let in, 62
        // if the delivery note of 2025 is, 14 if the credit note is added instead of taken away.
        precedente("ddt", "DD1", "C1", QDate(2023, 12, 10), {riga_vuoti("AV1", 10), riga_vuoti("AV2", 4)});
        precedente("bolla", "BO1", "C1", QDate(2023, 12, 5), {riga_vuoti("AV2", 2)});
        precedente("fattura immediata", "FT1", "C1", QDate(2023, 12, 20),
                   {riga_vuoti("AV1", 3),
                    riga_vuoti("AV1", 10, {{QStringLiteral("documento_origine"), QStringLiteral("ddt ven")}})});
        precedente("nota credito", "NC1", "C1", QDate(2023, 12, 22), {riga_vuoti("AV1", 1)});
        precedente("ddt", "DD1", "C2", QDate(2023, 12, 1), {riga_vuoti("AV1", 100)});
        precedente("ddt", "DD1", "C1", QDate(2025, 1, 10), {riga_vuoti("AV1", 50)});
    }
};

// This document delivers 5 of V1 and takes 2 back, beside an article row.
TEST_F(DbStavenVuoti, TheBoxShowsTheContainersOfTheDocumentWithTheirBalances)
{
    storia_vuoti();
    const QString box = QStringLiteral("vuoti a rendere");
    // After code and description come the earlier balance, the quantity delivered, the quantity
    // taken back, their difference and the new balance. The row of 5 counts as delivered and the
    // row of -2 as 2 taken back, so 5 - 2 = 3 and 12 + 3 = 15.
    const QString v1 = QStringLiteral("V1 cassa birra 12 5 2 3 15");
    const struct {
        const char* programma;
        const char* tipo;
        const char* tdo;
        const char* parte;
    } ddt{"STADDTV", "ddt", "DD1", "C1"}, fornitori{"STADDTF", "ddt fornitori", "DF1", "S1"},
        nota{"STANOCV", "nota credito", "NC1", "C1"};
    // `sempre` goes into the document type's `stampa_sempre_vuoti`. With "no" the box lists only
    // containers the document moves, so V2 ("fusto") stays out; with "si" V2 appears with its
    // balance of 6 and no movement. V3 ("bancale") has neither balance nor movement and is not
    // expected even then. The consolidated reprint and the supplier's document use "si" to show
    // that the setting does not bring the box back for them. For the credit note the two middle
    // quantities change places: 2 - 5 = -3 and 12 - 3 = 9.
    const struct {
        const char* nome;
        decltype(ddt) documento;
        const char* situazione;
        const char* tipo_stampa;
        const char* sempre;
        QStringList righe, assenti;
    } casi[] = {
        {"first print of a DDT", ddt, "inserito", "stampa", "no", {box, v1}, {"fusto", "bancale"}},
        {"with a balance", ddt, "inserito", "stampa", "si", {box, v1, "V2 fusto 6 0 0 0 6"}, {"bancale"}},
        {"a consolidated DDT reprinted", ddt, "consolidato", "ristampa", "si", {}, {box, "cassa birra", "fusto"}},
        {"a DDT reprinted before its invoice", ddt, "evaso", "ristampa", "no", {box, v1}, {"fusto"}},
        {"a supplier's DDT", fornitori, "inserito", "stampa", "si", {}, {box, "cassa birra"}},
        // A credit note's quantities are taken back.
        {"a credit note", nota, "inserito", "stampa", "no", {box, "V1 cassa birra 12 2 5 -3 9"}, {"fusto"}},
    };
    for (const auto& c : casi) {
        // The cases share one database, so the flag is written for each of them, "no" included.
        // Otherwise the "si" of an earlier DDT case would still hold for the later one.
        esegui_ditta(QStringLiteral("update tdo set stampa_sempre_vuoti = :s where codice = :c"),
                     {QLatin1String(c.sempre), QLatin1String(c.documento.tdo)});
        // The date lies after the documents of 2023 and before the one of 2025, so the balance has
        // to stop at this document. A1 has no container type and must not show up in the box.
        const int documento = vendite->documento(QLatin1String(c.documento.tipo), QLatin1String(c.documento.parte),
                                                 {{QStringLiteral("tdo_codice"), QLatin1String(c.documento.tdo)},
                                                  {QStringLiteral("data_documento"), QDate(2024, 2, 3)},
                                                  {QStringLiteral("situazione"), QLatin1String(c.situazione)},
                                                  {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                                                  {QStringLiteral("numero_documento"), 7}},
                                                 {riga_vuoti("AV1", 5), riga_vuoti("AV1", -2), riga_vuoti("A1", 1)});
        // With no changes of its own the hook still sets the decimal and thousands separators on
        // the work table's rows before the report runs.
        prima_del_report({});
        const QString pdf = stampa_pdf(QLatin1String(c.documento.programma), QLatin1String(c.tipo_stampa));
        // Without a PDF there is no page to read, so the test stops here. The checks below only
        // record a failure, so one run reports every wrong line of a case.
        ASSERT_FALSE(pdf.isEmpty()) << c.nome;
        const QString testo = testo_pagina(pdf, 1);
        for (const QString& attesa : c.righe)
            EXPECT_TRUE(riga_vuoti_presente(testo, attesa)) << c.nome << ": " << attesa.toStdString() << "\n"
                                                            << testo.toStdString();
        for (const QString& assente : c.assenti)
            EXPECT_FALSE(testo.contains(assente)) << c.nome << ": " << assente.toStdString();
        // The next case's program opens a form of its own.
        vcl::TForm::Free(lanciata<TSTAVEN>());
        // The case's document leaves both tables of its family, so that the next case neither
        // selects it nor counts its containers. If the first DDT stayed, the next one would start
        // from 15 of V1 and not from 12.
        const QString famiglia = vx_test::famiglia_vendita(QLatin1String(c.documento.tipo));
        for (const char* tabella : {"vt", "vr"})
            esegui_ditta(QStringLiteral("delete from ") + famiglia + QLatin1String(tabella) +
                             QStringLiteral(" where progressivo = :p"),
                         {documento});
    }
}

// A company without a container type of an article prints no box, even
// with "stampa sempre vuoti"; once the types have their articles, the next
// run prints it (a reprint: it posts nothing, so both runs select the
// document).
TEST_F(DbStavenVuoti, TheBoxFollowsTheContainerTypesOfEachRun)
{
    storia_vuoti();
    const QString box = QStringLiteral("vuoti a rendere");
    // With "si" the box would also show V2's balance, so its absence in the first print comes from
    // the container types and not from this setting.
    esegui_ditta(QStringLiteral("update tdo set stampa_sempre_vuoti = 'si' where codice = 'DD1'"));
    vendite->documento(QStringLiteral("ddt"), QStringLiteral("C1"),
                       {{QStringLiteral("tdo_codice"), QStringLiteral("DD1")},
                        {QStringLiteral("data_documento"), QDate(2024, 2, 3)},
                        {QStringLiteral("situazione"), QStringLiteral("evaso")},
                        {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                        {QStringLiteral("numero_documento"), 7}},
                       {riga_vuoti("AV1", 5), riga_vuoti("A1", 1)});
    esegui_ditta(QStringLiteral("update vuo set art_codice = ''"));
    prima_del_report({});
    const QString senza = stampa_pdf(QStringLiteral("STADDTV"), QStringLiteral("ristampa"));
    ASSERT_FALSE(senza.isEmpty());
    const QString testo_senza = testo_pagina(senza, 1);
    for (const char* assente : {"vuoti a rendere", "cassa birra", "fusto"})
        EXPECT_FALSE(testo_senza.contains(QLatin1String(assente))) << assente << "\n" << testo_senza.toStdString();
    // Gives every container type back the article it had in SetUp, such as AV1 for V1.
    esegui_ditta(QStringLiteral("update vuo set art_codice = concat('A', codice)"));
    prima_del_report({});
    // Both prints belong to one session, so container types remembered from the first run would
    // leave the box out here and fail the test.
    const QString con = stampa_pdf(QStringLiteral("STADDTV"), QStringLiteral("ristampa"));
    ASSERT_FALSE(con.isEmpty());
    const QString testo_con = testo_pagina(con, 1);
    EXPECT_TRUE(riga_vuoti_presente(testo_con, box)) << testo_con.toStdString();
    // Nothing is taken back this time: 5 - 0 = 5 and 12 + 5 = 17.
    EXPECT_TRUE(riga_vuoti_presente(testo_con, QStringLiteral("V1 cassa birra 12 5 0 5 17")))
        << testo_con.toStdString();
    EXPECT_TRUE(riga_vuoti_presente(testo_con, QStringLiteral("V2 fusto 6 0 0 0 6"))) << testo_con.toStdString();
}

} // namespace
