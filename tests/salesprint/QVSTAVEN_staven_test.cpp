// The per-document run's frame: the user's work-table rows emptied, one
// record per printed row through the one insert, a document's header bound
// at its first row and repeated on its others, an error passed on with the
// cursor restored.
#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>
#include <stdexcept>

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TestDatabase.h"
#include "raizeedit_vx.h"
#include "stampa_vendite_di_prova.h"
#include "tipi_documento_vendita.h"

namespace {

using vx_test::Campi;

QVariant testo_prova(const char* s) { return QString::fromUtf8(s); }

Campi riga_staven(const char* art, int sequenza)
{
    return {{QStringLiteral("art_codice"), testo_prova(art)}, {QStringLiteral("sequenza"), sequenza}};
}

class DbStaven : public vx_test::DbStampaVendite {
protected:
    void SetUp() override
    {
        DbStampaVendite::SetUp();
        impostazione_foglio(QStringLiteral("dit"), QStringLiteral("richiesta_filtri"), QStringLiteral("no"));
        vendite->riga(QStringLiteral("tna"), {{QStringLiteral("codice"), testo_prova("IT")}});
        vendite->cliente(
            QStringLiteral("C1"), {},
            {{QStringLiteral("descrizione1"), testo_prova("Zeta")}, {QStringLiteral("tna_codice"), testo_prova("IT")}});
        vendite->tipo_documento(QStringLiteral("FT1"), QStringLiteral("fattura immediata"));
        vendite->articolo(QStringLiteral("A1"), QStringLiteral("PZ"), QStringLiteral("22"));
    }

    int fattura(const QDate& data, int righe, const char* serie = "")
    {
        QList<Campi> r;
        for (int i = 1; i <= righe; ++i)
            r << riga_staven("A1", i);
        return vendite->documento(QStringLiteral("fattura immediata"), QStringLiteral("C1"),
                                  {{QStringLiteral("tdo_codice"), testo_prova("FT1")},
                                   {QStringLiteral("data_documento"), data},
                                   {QStringLiteral("serie_documento"), testo_prova(serie)},
                                   {QStringLiteral("situazione"), testo_prova("inserito")},
                                   {QStringLiteral("ese_codice"), testo_prova("2024")},
                                   {QStringLiteral("importo_totale"), 100}},
                                  r);
    }

    // (The sales builder numbers the rows two by two.)
    // The invoice print's batch form, its selection open.
    TSTAVEN* selezionata()
    {
        TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
        if (!f)
            return nullptr;
        intervalli_2024(f);
        f->costruisci_query_selezione();
        f->query->Open();
        return f;
    }

    void riga_utente(const QString& utente)
    {
        ARC->arcsor->ExecSQL(QStringLiteral("insert into staven (utn_codice, riga) values (:u, 'vecchia')"), {utente});
    }
    // The user's rows as "progressivo/sequenza/riga/serie/situazione_testata".
    QStringList righe_staven(const QString& utente)
    {
        auto q = ARC->crea_query(ARC->arcsor,
                                 QStringLiteral("select progressivo, sequenza, riga, serie_documento, "
                                                "situazione_testata, data_documento, tdo_codice, utn_codice from "
                                                "staven where utn_codice = :u order by id"));
        q->ParamByName(QStringLiteral("u"))->set_AsString(utente);
        q->Open();
        QStringList r;
        for (q->First(); !q->Eof(); q->Next()) {
            QStringList c;
            for (const char* n : {"progressivo", "sequenza", "riga", "serie_documento", "situazione_testata"})
                c << q->FieldByName(QLatin1String(n))->AsString();
            c << q->FieldByName(QStringLiteral("data_documento"))->AsDate().toString(Qt::ISODate);
            r << c.join(u'/');
        }
        return r;
    }
};

TEST_F(DbStaven, AnEmptySelectionLeavesTheWorkTableAsItWas)
{
    riga_utente(ARC->utente_attivo);
    riga_utente(QStringLiteral("ALTRO"));
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->query->IsEmpty());
    f->stampa();
    EXPECT_EQ(righe_staven(ARC->utente_attivo).size(), 1);
    EXPECT_EQ(righe_staven(QStringLiteral("ALTRO")).size(), 1);
}

TEST_F(DbStaven, EachDocumentBindsItsHeaderOnceAndWritesOneRecordPerRow)
{
    riga_utente(ARC->utente_attivo);
    riga_utente(QStringLiteral("ALTRO"));
    const int p1 = fattura(QDate(2024, 3, 1), 3, "A");
    const int p2 = fattura(QDate(2024, 3, 2), 1, "B");
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    f->stampa();
    const QString d1 = QStringLiteral("/A/inserito/2024-03-01");
    EXPECT_EQ(righe_staven(ARC->utente_attivo),
              QStringList({QString::number(p1) + QStringLiteral("/1/2") + d1,
                           QString::number(p1) + QStringLiteral("/2/4") + d1,
                           QString::number(p1) + QStringLiteral("/3/6") + d1,
                           QString::number(p2) + QStringLiteral("/1/2/B/inserito/2024-03-02")}))
        << "the old rows of the user are gone; the header repeated on each row, the next document's over it";
    EXPECT_EQ(f->passaggi_testata, 2);
    EXPECT_EQ(righe_staven(QStringLiteral("ALTRO")).size(), 1) << "another user's rows stay";
    EXPECT_EQ(f->test_codice, p2);
}

TEST_F(DbStaven, AnInsertErrorReachesTheCallerWithTheCursorRestoredAndTheRowsKept)
{
    fattura(QDate(2024, 3, 1), 3);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    int eseguiti = 0;
    const auto gancio = f->query_sor->BeforeExecute;
    f->query_sor->BeforeExecute = [&](TDataSet* d) {
        if (++eseguiti == 3)
            throw std::runtime_error("inserimento fallito");
        gancio(d);
    };
    EXPECT_THROW(f->stampa(), std::runtime_error);
    EXPECT_EQ(righe_staven(ARC->utente_attivo).size(), 2);
    const QCursor* c = QApplication::overrideCursor();
    EXPECT_TRUE(!c || c->shape() != Qt::WaitCursor);
}

} // namespace
