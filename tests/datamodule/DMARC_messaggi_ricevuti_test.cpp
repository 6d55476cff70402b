// The received-messages notice as a user meets it at a launch: the unread
// rows of the thread shown one by one and marked, and the document of a
// message opened in its program (small registered screens stand in for the
// document programs).
#include <QApplication>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DialogDriver.h"
#include "ModalResult.h"
#include "ClassiDiProva.h"
#include "ModuloDiProva.h"
#include "TForm.h"
#include "tschermata_lanciabile.h"
#include "query_vx.h"

namespace {

// What the document screens were handed, in the order they opened.
struct apertura {
    QString classe;
    QVariant codice;
};

class TDOCUMENTOPROVA : public vcl::TForm, public tschermata_lanciabile {
public:
    TDOCUMENTOPROVA(QWidget* owner, const QString& classe) : vcl::TForm(owner)
    {
        setObjectName(QStringLiteral("TDOCUMENTOPROVA"));
        setProperty("classe", classe);
    }
};

const QStringList programmi_documento = {"TGESORDP",    "TGESDDTA", "TGESDDTC", "TGESFATA",  "TGESFADA", "TGESNOCA",
                                         "TGESORDA",    "TGESPREA", "TGESBOLV", "TGESCORV",  "TGESDDTV", "TGESDDTF",
                                         "TGESFAAV",    "TGESFADV", "TGESFAIV", "TGESNOCV",  "TGESORDV", "TGESPREV",
                                         "TGESPREVNOM", "TGESDOCW", "TGESART",  "TEVENTIUTN"};

const QString testo_iniziale = QStringLiteral("ti è stato inviato il seguente messaggio dall'utente: ");

class DbMessaggiRicevuti : public vx_test::DbModuloSessione, public vx_test::ClassiDiProva {
protected:
    TARC* m = nullptr;
    std::vector<apertura> aperture;
    vx_test::DialogDriver driver;
    int ora = 0;

    void SetUp() override
    {
        DbModuloSessione::SetUp();
        m = prova->modulo.get();
        m->sessione.ditta_attiva = QStringLiteral("AB");
        for (const QString& c : programmi_documento) {
            vcl::RegisterClass(c, [c](QWidget* o) { return vcl::create_form<TDOCUMENTOPROVA>(o, c); });
            togli_alla_fine(c);
        }
    }
    void TearDown() override
    {
        togli_classi();
        DbModuloSessione::TearDown();
    }

    // The next modal document screen is recorded and closed.
    void apre_documento()
    {
        driver.handle_form(QStringLiteral("TDOCUMENTOPROVA"), [this](QWidget* w) {
            aperture.push_back({w->property("classe").toString(), dynamic_cast<tschermata_lanciabile*>(w)->codice});
            return int(vcl::mrOk);
        });
    }

    // A message from LUCA to MARIO, and its first thread row; the id of the row.
    int messaggio(const QString& testo, const QString& modulo = QString(), const QString& tipo = QString(),
                  int progressivo = 0)
    {
        m->arc->ExecSQL(QStringLiteral("insert into msg (progressivo, utn_codice_destinatario, descrizione, mittente, "
                                       "modulo_documento, tipo_documento, progressivo_documento) "
                                       "values (:p, 'MARIO', :d, 'LUCA', :m, :t, :n)"),
                        {ora + 1, testo, modulo, tipo, progressivo});
        const int id = valore(QStringLiteral("select max(id) from msg")).toInt();
        return riga(id, 1, testo, QStringLiteral("LUCA"), QStringLiteral("MARIO"));
    }
    // One row of a thread, written a second after the previous one.
    int riga(int id_msg, int numero, const QString& testo, const QString& mittente, const QString& destinatario)
    {
        ++ora;
        m->arc->ExecSQL(
            QStringLiteral("insert into msg_risp (id_msg, riga, descrizione, mittente, "
                           "utn_codice_destinatario, letto, data_ora_creazione) "
                           "values (:i, :r, :d, :m, :u, 'no', :t)"),
            {id_msg, numero, testo, mittente, destinatario, QDateTime(QDate(2024, 5, 2), QTime(9, 0)).addSecs(ora)});
        return valore(QStringLiteral("select max(id) from msg_risp")).toInt();
    }
    QString valore(const QString& sql, const QVariant& parametro = QVariant())
    {
        auto q = db::query(m->arc, sql);
        if (parametro.isValid())
            q->Params(0)->set_Value(parametro);
        q->Open();
        return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
    }
    QString letto(int id_riga) { return valore(QStringLiteral("select letto from msg_risp where id = :id"), id_riga); }
};

QString testo_documento(const QString& testo, const QString& modulo, const QString& tipo)
{
    return testo_iniziale + QStringLiteral("LUCA\r\nmessaggio originale\r\n") + testo +
        QStringLiteral("\r\n\r\nil messaggio è stato eseguito dalla gestione documenti\r\n") + modulo + u'[' + tipo +
        QStringLiteral("]\r\n\r\nconferma per eseguire la gestione del documento");
}

} // namespace

TEST_F(DbMessaggiRicevuti, APlainMessageIsShownOnceAndMarkedRead)
{
    const int id = messaggio(QStringLiteral("passa in ufficio"));
    driver.answer_message(vcl::mrOk);
    m->mostra_messaggi_ricevuti(false);
    EXPECT_EQ(driver.messages(),
              QStringList{testo_iniziale + QStringLiteral("LUCA\r\nmessaggio originale\r\npassa in ufficio")});
    EXPECT_EQ(letto(id), QStringLiteral("si"));
    // The next notice has nothing to show: the driver fails on any box.
    m->mostra_messaggi_ricevuti(false);
    EXPECT_EQ(driver.messages().size(), 1);
}

TEST_F(DbMessaggiRicevuti, AReplyShowsTheFirstMessageAndTheReply)
{
    const int primo = messaggio(QStringLiteral("hai il listino?"));
    m->arc->ExecSQL(QStringLiteral("update msg_risp set letto = 'si' where id = :id"), {primo});
    const int id_msg = valore(QStringLiteral("select id_msg from msg_risp where id = :id"), primo).toInt();
    const int risposta = riga(id_msg, 2, QStringLiteral("sì, in allegato"), QStringLiteral("LUCA"),
                              QStringLiteral("MARIO"));
    driver.answer_message(vcl::mrOk);
    m->mostra_messaggi_ricevuti(false);
    EXPECT_EQ(driver.messages(),
              QStringList{testo_iniziale +
                          QStringLiteral("LUCA\r\nmessaggio originale\r\nhai il listino?\r\n\r\n"
                                         "messaggio\r\nsì, in allegato")});
    EXPECT_EQ(letto(risposta), QStringLiteral("si"));
}

TEST_F(DbMessaggiRicevuti, OnlyTheFirstIsShownWhenAskedSoTheRestStayUnread)
{
    const int primo = messaggio(QStringLiteral("uno"));
    const int secondo = messaggio(QStringLiteral("due"), QStringLiteral("vendita"), QStringLiteral("ordine"), 7);
    const int terzo = messaggio(QStringLiteral("tre"));
    driver.answer_message(vcl::mrOk, QStringLiteral("uno"));
    m->mostra_messaggi_ricevuti(true);
    EXPECT_EQ(letto(primo), QStringLiteral("si"));
    EXPECT_EQ(letto(secondo), QStringLiteral("no"));

    // A document row shown alone is a notice, not a question, and opens nothing.
    driver.answer_message(vcl::mrOk,
                          testo_documento(QStringLiteral("due"), QStringLiteral("vendita"), QStringLiteral("ordine")));
    m->mostra_messaggi_ricevuti(true);
    EXPECT_EQ(letto(secondo), QStringLiteral("xx"));
    EXPECT_EQ(letto(terzo), QStringLiteral("no"));
    EXPECT_TRUE(aperture.empty());
}

TEST_F(DbMessaggiRicevuti, ADocumentMessageAnsweredNoStaysShownWithoutItsDocument)
{
    const int id = messaggio(QStringLiteral("controlla la fattura"), QStringLiteral("vendita"),
                             QStringLiteral("fattura immediata [AB]"), 125);
    driver.answer_message(vcl::mrNo,
                          testo_documento(QStringLiteral("controlla la fattura"), QStringLiteral("vendita"),
                                          QStringLiteral("fattura immediata [AB]")));
    m->mostra_messaggi_ricevuti(false);
    EXPECT_EQ(letto(id), QStringLiteral("xx"));
    EXPECT_TRUE(aperture.empty());
    m->mostra_messaggi_ricevuti(false);
    EXPECT_EQ(driver.messages().size(), 1) << "not offered again";
}

TEST_F(DbMessaggiRicevuti, TheCompanyInBracketsMustBeTheOpenOne)
{
    struct caso {
        const char* ditta_attiva;
        const char* modulo;
        const char* aperto; // nullptr: the company warning, nothing opened
    };
    const caso casi[] = {
        {"CD", "vendita", nullptr},
        {"AB", "vendita", "TGESDDTV"},
        {"AB", "acquisto", "TGESDDTA"},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE((QString::fromLatin1(c.ditta_attiva) + u' ' + QLatin1String(c.modulo)).toStdString());
        aperture.clear();
        m->sessione.ditta_attiva = QLatin1String(c.ditta_attiva);
        const int id = messaggio(QStringLiteral("bolla da rivedere"), QLatin1String(c.modulo),
                                 QStringLiteral("ddt [AB]"), 31);
        driver.answer_message(vcl::mrYes, QStringLiteral("ddt [AB]"));
        if (c.aperto) {
            apre_documento();
        } else {
            driver.answer_message(vcl::mrOk,
                                  QStringLiteral("la ditta di riferimento [AB] del documento è diversa da "
                                                 "quella attiva [CD]"));
        }
        m->mostra_messaggi_ricevuti(false);
        if (c.aperto) {
            ASSERT_EQ(aperture.size(), 1u);
            EXPECT_EQ(aperture[0].classe, QLatin1String(c.aperto));
            EXPECT_EQ(aperture[0].codice, QVariant(31));
            EXPECT_EQ(letto(id), QStringLiteral("si"));
        } else {
            EXPECT_TRUE(aperture.empty());
            EXPECT_EQ(letto(id), QStringLiteral("xx"));
        }
    }
}

TEST_F(DbMessaggiRicevuti, AnInvoiceOpensItsProgramModallyWithItsNumber)
{
    messaggio(QStringLiteral("fattura pronta"), QStringLiteral("vendita"), QStringLiteral("fattura immediata"), 125);
    driver.answer_message(vcl::mrYes);
    apre_documento();
    m->mostra_messaggi_ricevuti(false);
    ASSERT_EQ(aperture.size(), 1u);
    EXPECT_EQ(aperture[0].classe, QStringLiteral("TGESFAIV"));
    EXPECT_EQ(aperture[0].codice.typeId(), QMetaType::Int);
    EXPECT_EQ(aperture[0].codice.toInt(), 125);
    EXPECT_EQ(m->programmi_recenti, QStringList{QStringLiteral("GESFAIV")});
}

TEST_F(DbMessaggiRicevuti, AKindOutsideTheMapOpensNothingAndShowsNothingMore)
{
    const int id = messaggio(QStringLiteral("guarda"), QStringLiteral("vendita"), QStringLiteral("listino [AB]"), 4);
    driver.answer_message(vcl::mrYes);
    m->mostra_messaggi_ricevuti(false);
    EXPECT_TRUE(aperture.empty());
    EXPECT_EQ(driver.messages().size(), 1);
    EXPECT_EQ(letto(id), QStringLiteral("si"));
}

TEST_F(DbMessaggiRicevuti, TheDocumentsLaunchShowsTheRestAndTheNoticeGoesOnFromThere)
{
    // The launch of the first document shows the other unread rows before
    // its screen opens; the first notice then finds nothing left.
    messaggio(QStringLiteral("primo"), QStringLiteral("produzione"), QStringLiteral("ordine [AB]"), 8);
    const int secondo = messaggio(QStringLiteral("secondo"));
    const int terzo = messaggio(QStringLiteral("terzo"), QStringLiteral("vendita"), QStringLiteral("ordine"), 9);
    driver.answer_message(vcl::mrYes, QStringLiteral("primo"));
    driver.answer_message(vcl::mrOk, QStringLiteral("secondo"));
    driver.answer_message(vcl::mrNo, QStringLiteral("terzo"));
    apre_documento();
    m->mostra_messaggi_ricevuti(false);
    ASSERT_EQ(aperture.size(), 1u);
    EXPECT_EQ(aperture[0].classe, QStringLiteral("TGESORDP"));
    EXPECT_EQ(letto(secondo), QStringLiteral("si"));
    EXPECT_EQ(letto(terzo), QStringLiteral("xx"));
    EXPECT_EQ(driver.messages().size(), 3);
    EXPECT_FALSE(m->msg->Active());
}

TEST_F(DbMessaggiRicevuti, EveryLaunchShowsTheNoticeFirstButTheMessagesProgramsOwn)
{
    const int id = messaggio(QStringLiteral("riunione alle 10"));
    // EVENTIUTN lists the messages itself: no notice before it.
    apre_documento();
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("eventiutn"), QVariant(), true));
    EXPECT_TRUE(driver.messages().isEmpty());
    EXPECT_EQ(letto(id), QStringLiteral("no"));

    driver.answer_message(vcl::mrOk, QStringLiteral("riunione alle 10"));
    apre_documento();
    EXPECT_TRUE(m->esegui_programma(QStringLiteral("GESART"), QVariant(), true));
    EXPECT_EQ(letto(id), QStringLiteral("si"));
    ASSERT_EQ(aperture.size(), 2u);
    EXPECT_EQ(aperture[1].classe, QStringLiteral("TGESART"));
}

TEST_F(DbMessaggiRicevuti, EveryDocumentOfTheMapOpensItsProgram)
{
    struct caso {
        const char* modulo;
        const char* tipo;
        const char* programma; // nullptr: nothing opens
    };
    const caso casi[] = {
        {"produzione", "ordine", "TGESORDP"},
        {"produzione", "qualunque", "TGESORDP"},
        {"acquisto", "ddt", "TGESDDTA"},
        {"acquisto", "ddt clienti", "TGESDDTC"},
        {"acquisto", "fattura", "TGESFATA"},
        {"acquisto", "fattura differita", "TGESFADA"},
        {"acquisto", "nota credito", "TGESNOCA"},
        {"acquisto", "ordine", "TGESORDA"},
        {"acquisto", "preventivo", "TGESPREA"},
        {"vendita", "bolla", "TGESBOLV"},
        {"vendita", "corrispettivo", "TGESCORV"},
        {"vendita", "ddt", "TGESDDTV"},
        {"vendita", "ddt fornitori", "TGESDDTF"},
        {"vendita", "fattura accompagnatoria", "TGESFAAV"},
        {"vendita", "fattura differita", "TGESFADV"},
        {"vendita", "fattura immediata", "TGESFAIV"},
        {"vendita", "nota credito", "TGESNOCV"},
        {"vendita", "ordine", "TGESORDV"},
        {"vendita", "preventivo", "TGESPREV"},
        {"vendita", "preventivo nominativi", "TGESPREVNOM"},
        {"vendita", "documento web", "TGESDOCW"},
        // Exact names only: no other case, no other module.
        {"vendita", "Fattura immediata", nullptr},
        {"Vendita", "ordine", nullptr},
        {"vendita", "bolla clienti", nullptr},
        {"magazzino", "ddt", nullptr},
        {"acquisto", "", nullptr},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE((QLatin1String(c.modulo) + u'/' + QLatin1String(c.tipo)).toStdString());
        aperture.clear();
        if (c.programma)
            apre_documento();
        m->apri_documento_messaggio(QLatin1String(c.modulo), QLatin1String(c.tipo), 42);
        if (c.programma) {
            ASSERT_EQ(aperture.size(), 1u);
            EXPECT_EQ(aperture[0].classe, QLatin1String(c.programma));
            EXPECT_EQ(aperture[0].codice, QVariant(42));
        } else {
            EXPECT_TRUE(aperture.empty());
        }
    }
    EXPECT_TRUE(driver.messages().isEmpty());
}
