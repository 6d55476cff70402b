// The postings of a document row's analytic side against the test company:
// the split over cost centres as one table of cases, the job movement, and
// both inside a caller's transaction.
#include "ZZLIBRERIE_analitica.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "TField.h"
#include "query_vx.h"
#include "ModalResult.h"
#include "QVCARCEMINH.h"
#include "QVCARCMMINH.h"
#include "riga_di_prova.h"

namespace {

using prova_stock::DbRigaDocumento;

// The origin of a posting in four parts: document kind, its number, its row and the detail of the
// row. They end up in the columns documento_origine, doc_progressivo_origine, doc_riga_origine
// and, for job movements, doc_riga_dettaglio_origine.
const QVariantList origine_fattura{QStringLiteral("fattura acq"), 15, 3, 0};

// A complete invoice row with a debit of 100 at exchange 1, but with no cost centre, article or
// accrual date. Tests change the fields they are about, so a value changed here moves the expected
// rows of many of them.
dati_registrazione_analitica riga_fattura()
{
    dati_registrazione_analitica d;
    d.origine = origine_fattura;
    d.gen_codice = QStringLiteral("G1");
    d.data_registrazione = QDate(2024, 3, 4);
    d.cfg_tipo = QStringLiteral("F");
    d.cfg_codice = QStringLiteral("F01");
    d.descrizione = QStringLiteral("noleggio");
    d.ese_codice = QStringLiteral("2024");
    d.numero_documento = 77;
    d.serie_documento = QStringLiteral("A");
    d.data_documento = QDate(2024, 3, 1);
    d.importo_dare = 100;
    d.cambio = 1;
    return d;
}

// One posting: the archives to fill, the change to the standard row, and what must result, either
// rows in cem or the screen opened. With neither expected, the posting must write nothing and ask
// nothing.
struct caso_analitica {
    const char* nome;
    // The rules and archives in the company before the posting.
    QStringList archivi;
    // Applied to a fresh riga_fattura() just before the posting; an empty function posts the row
    // as it is.
    std::function<void(dati_registrazione_analitica&)> riga;
    // "cen|tvc|dare|avere|dare_euro|avere_euro|descrizione" by progressivo.
    QStringList attese;
    // The cost-centre screen is opened instead.
    bool dialogo = false;
};

// Makes the account's own cost-centre rules count. Cases without this row show what happens when
// the account is not in the archive.
const QString conto_automatico = QStringLiteral("insert into gen (codice, analitica_automatica) values ('G1', 'si')");

// Read together the cases give the precedence: article rules before account rules, a given centre
// before the account's split, and the screen when nothing decides. In the last case the SQL
// literal doubles both the quote and the backslash, so the stored code is a'b\, the same text the
// row carries.
const caso_analitica casi_analitica[] = {
    {"TreQuoteDiCentoComeMoltiplicate",
     {conto_automatico,
      "insert into cgc (gen_codice, cen_codice, tvc_codice, percentuale) values ('G1', 'C1', 'V1', 33.3), ('G1', "
      "'C2', 'V2', 33.3), ('G1', 'C3', '', 33.4)"},
     [](dati_registrazione_analitica&) {},
     {"C1|V1|33.300000|0.000000|33.300000|0.000000|noleggio", "C2|V2|33.300000|0.000000|33.300000|0.000000|noleggio",
      "C3||33.400000|0.000000|33.400000|0.000000|noleggio"}},
    {"CambioUnoPrendeLImportoDiConto",
     {},
     [](dati_registrazione_analitica& d) {
         // With exchange 1 the account amount is also written as the currency amount: 50 appears
         // in both debit columns although no currency amount is given.
         d.cen_codice = QStringLiteral("C5");
         d.importo_dare = 50;
     },
     {"C5||50.000000|0.000000|50.000000|0.000000|noleggio"}},
    {"UnAltroCambioLasciaLaValutaAZero",
     {},
     [](dati_registrazione_analitica& d) {
         d.cen_codice = QStringLiteral("C5");
         d.importo_dare = 50;
         // With another exchange the currency amount is not worked out from the account one: the
         // row gives none, so importo_dare is 0 while importo_dare_euro is 50.
         d.cambio = 1.2;
     },
     {"C5||0.000000|0.000000|50.000000|0.000000|noleggio"}},
    {"LeRegoleDellArticoloNascondonoQuelleDelConto",
     {conto_automatico, "insert into art (codice) values ('A1')",
      "insert into cac (art_codice, cen_codice, percentuale) values ('A1', 'C1', 60), ('A1', 'C2', 40)",
      "insert into cgc (gen_codice, cen_codice, tvc_codice, percentuale) values ('G1', 'C9', 'V9', 100)"},
     [](dati_registrazione_analitica& d) {
         // The 100 is split 60 and 40 by the article's rules and the account's rule for C9 is not
         // used. Those rules name no tvc_codice, so the VC of the row fills it.
         d.art_codice = QStringLiteral("A1");
         d.tvc_codice = QStringLiteral("VC");
     },
     {"C1|VC|60.000000|0.000000|60.000000|0.000000|noleggio", "C2|VC|40.000000|0.000000|40.000000|0.000000|noleggio"}},
    {"LaVoceDellArticoloPrimaDiTutte",
     {conto_automatico, "insert into art (codice, tvc_codice) values ('A1', 'VA')",
      "insert into cac (art_codice, cen_codice, percentuale) values ('A1', 'C1', 100)"},
     [](dati_registrazione_analitica& d) {
         // Both the article and the row name a code here; VA, from the article, wins over VC.
         d.art_codice = QStringLiteral("A1");
         d.tvc_codice = QStringLiteral("VC");
     },
     {"C1|VA|100.000000|0.000000|100.000000|0.000000|noleggio"}},
    {"UnCentroDatoConRegolaVaTuttoAlCentro",
     {conto_automatico,
      "insert into cgc (gen_codice, cen_codice, tvc_codice, percentuale) values ('G1', 'C1', '', 50), ('G1', 'C2', "
      "'', 50)"},
     [](dati_registrazione_analitica& d) { d.cen_codice = QStringLiteral("C7"); },
     {"C7||100.000000|0.000000|100.000000|0.000000|noleggio"}},
    {"SenzaRegolaNeCentroIlDialogo", {}, [](dati_registrazione_analitica&) {}, {}, true},
    {"UnContoNonAutomaticoNonLeggeLeSueRegole",
     {"insert into gen (codice, analitica_automatica) values ('G1', 'no')",
      "insert into cgc (gen_codice, cen_codice, percentuale) values ('G1', 'C1', 100)"},
     [](dati_registrazione_analitica&) {},
     {},
     true},
    {"UnDocumentoGiaRegistratoApreSempreIlDialogo",
     {conto_automatico, "insert into cgc (gen_codice, cen_codice, percentuale) values ('G1', 'C1', 100)"},
     [](dati_registrazione_analitica& d) {
         // A centre and a matching rule are both present, so either could have been posted without
         // asking; the flag alone sends the row to the screen.
         d.esiste_documento_origine = true;
         d.cen_codice = QStringLiteral("C5");
     },
     {},
     true},
    {"SoloAutomaticaSenzaRegolaNonScriveNulla",
     {},
     [](dati_registrazione_analitica& d) {
         // With solo_automatica the given centre is not enough: without a rule no row is written
         // and no screen opens either.
         d.solo_automatica = true;
         d.cen_codice = QStringLiteral("C5");
     },
     {}},
    {"CentroAutomaticoSenzaChiedereAlConto",
     {},
     [](dati_registrazione_analitica& d) {
         d.cen_codice = QStringLiteral("C4");
         d.centro_automatico = true;
         d.importo_avere = 20;
         // riga_fattura() brings a debit of 100, which has to be cleared for a row on the credit
         // side alone; the 20 then fills both credit columns.
         d.importo_dare = 0;
     },
     {"C4||0.000000|20.000000|0.000000|20.000000|noleggio"}},
    {"LaDescrizioneTagliataAQuaranta",
     {},
     [](dati_registrazione_analitica& d) {
         d.cen_codice = QStringLiteral("C5");
         // Longer than the 40 characters the posting keeps, so the cut shows in the stored text.
         d.descrizione = QString(60, u'x');
     },
     {"C5||100.000000|0.000000|100.000000|0.000000|" + QString(40, u'x')}},
    {"UnArticoloConApiceEBarraComeScritto",
     {conto_automatico, "insert into art (codice, tvc_codice) values ('a''b\\\\', 'VQ')",
      "insert into cac (art_codice, cen_codice, percentuale) values ('a''b\\\\', 'C1', 100)"},
     [](dati_registrazione_analitica& d) { d.art_codice = QStringLiteral("a'b\\"); },
     {"C1|VQ|100.000000|0.000000|100.000000|0.000000|noleggio"}},
};

// GoogleTest finds this by the argument's type and prints the case name in its messages instead of
// the bytes of the struct.
void PrintTo(const caso_analitica& caso, std::ostream* os) { *os << caso.nome; }

// The base fixture is already a GoogleTest fixture, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class DbRegistrazioneAnalitica : public DbRigaDocumento, public ::testing::WithParamInterface<caso_analitica> {};

TEST_P(DbRegistrazioneAnalitica, PostsTheRowAsTheRulesSay)
{
    const caso_analitica& caso = GetParam();
    for (const QString& sql : caso.archivi)
        ditta(sql);
    dati_registrazione_analitica d = riga_fattura();
    caso.riga(d);
    QVariant origine_dialogo;
    // An amount no case expects: if the screen never opens, the checks after the posting fail on
    // this value and on the empty origin.
    double dare_dialogo = -1;
    // The handler is installed only for the cases that expect the screen. It reads what the screen
    // was given and stores nothing, which is why those cases expect no rows in cem.
    if (caso.dialogo)
        driver->handle_form(QStringLiteral("CARCEMINH"), [&](QWidget* w) {
            auto* f = dynamic_cast<TCARCEMINH*>(w);
            origine_dialogo = f->codice;
            dare_dialogo = f->importo_dare_valuta;
            return int(vcl::mrOk);
        });
    crea_movimenti_analitica(d);
    EXPECT_EQ(righe(QStringLiteral("select cen_codice, tvc_codice, importo_dare, importo_avere, importo_dare_euro, "
                                   "importo_avere_euro, descrizione from cem order by progressivo")),
              caso.attese);
    if (caso.dialogo) {
        EXPECT_EQ(origine_dialogo, QVariant(origine_fattura)) << "the whole origin array";
        // At exchange 1 the screen receives the account amount as the currency amount, the same
        // rule the written rows follow.
        EXPECT_EQ(dare_dialogo, d.cambio == 1 ? d.importo_dare : d.importo_dare_valuta);
    }
    if (!caso.attese.isEmpty()) {
        // The distinct folds the rows of a split into one line, so all of them must carry the same
        // document data. The empty last field is data_competenza, which riga_fattura() leaves
        // unset.
        EXPECT_EQ(righe(QStringLiteral("select distinct documento_origine, doc_progressivo_origine, "
                                       "doc_riga_origine, gen_codice, ese_codice, cfg_tipo, cfg_codice, "
                                       "numero_documento, serie_documento, data_documento, data_registrazione, "
                                       "data_competenza from cem")),
                  QStringList{"fattura acq|15|3|G1|2024|F|F01|77.000000|A|2024-03-01|2024-03-04|"});
    }
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(DbCasi, DbRegistrazioneAnalitica, ::testing::ValuesIn(casi_analitica),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(DbRigaDocumento, AMovementWithoutAccountIsToldAndItsArchiveProgramOpened)
{
    dati_registrazione_analitica d = riga_fattura();
    d.gen_codice.clear();
    // The centre lets the row be written without the screen, so the missing account is the one
    // thing left to complain about.
    d.cen_codice = QStringLiteral("C5");
    d.data_competenza = QDate(2024, 6, 30);
    prova_stock::programma_lanciato gescem;
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("non è stato acquistito il sottoconto contabile\rinserirlo "
                                          "manualmente"));
    // The launch comes out of the posting itself, after the message, so both expectations are in
    // place before the call.
    atteso_lancio(*driver, *m, gescem);
    crea_movimenti_analitica(d);
    const QStringList scritte = righe(QStringLiteral("select progressivo, gen_codice, data_competenza from cem"));
    ASSERT_EQ(scritte.size(), 1) << "the row stays";
    // The program is opened on the progressivo of the row just written, which therefore exists
    // before the user completes it; the account is still empty and the accrual date is kept.
    EXPECT_EQ(scritte.first(), gescem.parametro.toString() + QStringLiteral("||2024-06-30"));
    EXPECT_EQ(m->programmi_recenti.value(m->programmi_recenti.size() - 1), QStringLiteral("GESCEM"));
}

TEST_F(DbRigaDocumento, TheTotalsEnginesReachThePostingThroughTheContractOnceInstalled)
{
    // Connects registra_movimenti_analitica to the posting of this library; the call further down
    // then writes its row without naming the library directly.
    inizializza_ZZLIBRERIE_analitica();
    dati_registrazione_analitica d = riga_fattura();
    d.cen_codice = QStringLiteral("C5");
    registra_movimenti_analitica(d);
    EXPECT_EQ(righe(QStringLiteral("select cen_codice from cem")), QStringList{"C5"});
    // Undoes the connection. The identical call that has just written a row must now throw, so a
    // caller learns that nothing was posted.
    finalizza_ZZLIBRERIE_analitica();
    EXPECT_THROW(registra_movimenti_analitica(d), vcl::Exception) << "no silent loss without the stock library";
}

// ---------------------------------------------------------------------------
// Job movements

dati_movimento_commessa movimento_commessa()
{
    // Job and sub-job are both filled, so the posting writes the row without a screen. The sign
    // keeps its default, which leaves the amounts positive, and the description of 60 characters
    // lets the cut to 40 be seen.
    dati_movimento_commessa d;
    d.origine = origine_fattura;
    d.cfg_tipo = QStringLiteral("F");
    d.cfg_codice = QStringLiteral("F01");
    d.quantita = 4;
    d.importo = 40;
    d.cms_codice = QStringLiteral("J1");
    d.tipologia = QStringLiteral("S1");
    d.numero_documento = 77;
    d.serie_documento = QStringLiteral("A");
    d.data_documento = QDate(2024, 3, 1);
    d.data_registrazione = QDate(2024, 3, 4);
    d.costo_ricavo = QStringLiteral("costo");
    d.descrizione = QString(60, u'd');
    d.art_codice = QStringLiteral("A1");
    return d;
}

const QString colonne_cmm = QStringLiteral(
    "select cms_codice, tipologia, importo, quantita, descrizione, documento_origine, "
    "doc_progressivo_origine, doc_riga_origine, doc_riga_dettaglio_origine, art_codice, costo_ricavo "
    "from cmm order by progressivo");

TEST_F(DbRigaDocumento, AJobMovementOfNegativeSignStoresNegativeAmountAndQuantity)
{
    dati_movimento_commessa d = movimento_commessa();
    // The sign multiplies amount and quantity alike: 40 and 4 are stored as -40 and -4.
    d.segno = -1;
    crea_movimento_commessa(d);
    // The second argument takes the place of the detail in the origin: this row stores 9 where the
    // one before keeps the 0 of origine_fattura.
    inserisci_movimento_commessa(movimento_commessa(), 9);
    EXPECT_EQ(righe(colonne_cmm),
              (QStringList{"J1|S1|-40.000000|-4.000000|" + QString(40, u'd') + "|fattura acq|15|3|0|A1|costo",
                           "J1|S1|40.000000|4.000000|" + QString(40, u'd') + "|fattura acq|15|3|9|A1|costo"}));
}

TEST_F(DbRigaDocumento, WithoutSubJobOrWhenAskedTheJobScreenOpensSigned)
{
    // Each change is applied alone to a fresh movement, so each of the three is shown to open the
    // screen by itself: no sub-job, no job, or the explicit request.
    for (const auto& cambia : std::initializer_list<std::function<void(dati_movimento_commessa&)>>{
             [](dati_movimento_commessa& d) { d.tipologia.clear(); },
             [](dati_movimento_commessa& d) { d.cms_codice.clear(); },
             [](dati_movimento_commessa& d) { d.mostra_form = true; }}) {
        dati_movimento_commessa d = movimento_commessa();
        d.segno = -1;
        cambia(d);
        // Zeros that the signed values must replace. In the round without a job the expected code
        // is empty like the initial one, so there it is the amounts that prove the screen was
        // opened.
        double importo = 0, quantita = 0;
        QString commessa;
        driver->handle_form(QStringLiteral("CARCMMINH"), [&](QWidget* w) {
            auto* f = dynamic_cast<TCARCMMINH*>(w);
            importo = f->importo;
            quantita = f->quantita;
            commessa = f->cms_codice;
            return int(vcl::mrOk);
        });
        crea_movimento_commessa(d);
        // The screen gets the amounts with the sign already applied, so it must not apply the sign
        // again.
        EXPECT_EQ(importo, -40);
        EXPECT_EQ(quantita, -4);
        EXPECT_EQ(commessa, d.cms_codice);
    }
    EXPECT_TRUE(righe(colonne_cmm).isEmpty()) << "the screen writes the rows, not the posting";
}

TEST_F(DbRigaDocumento, TheOrderCheckWarnsOnlyWhenNoOrderOfTheJobForeseesTheArticle)
{
    // The check depends on this company setting, turned off again at the end to show that it
    // governs the message.
    impostazione(QStringLiteral("controllo_commesse_ordini"), QStringLiteral("si"));
    const QString avviso = QStringLiteral("l'articolo [A1] non è previsto negli ordini collegati alla commessa [J1]");
    driver->answer_message(vcl::mrOk, avviso);
    crea_movimento_commessa(movimento_commessa());
    EXPECT_EQ(righe(QStringLiteral("select count(*) from cmm")), QStringList{"1"}) << "the movement stays";

    // Three ways in which a job can foresee A1: a sales order row, a production order for it, or a
    // production order for another article, P9, that has A1 among its materials. The last needs
    // two statements, parted by the semicolon.
    for (const QString& ordine :
         {QStringLiteral("insert into ovr (art_codice, cms_codice) values ('A1', 'J1')"),
          QStringLiteral("insert into opt (progressivo, art_codice, cms_codice) values (5, 'A1', 'J1')"),
          QStringLiteral("insert into opt (progressivo, art_codice, cms_codice) values (6, 'P9', 'J1');"
                         "insert into opr (progressivo, riga, art_codice) values (6, 1, 'A1')")}) {
        // Emptied at the start of each round, so that one source at a time has to be enough to
        // silence the warning.
        for (const char* t : {"ovr", "opt", "opr"})
            ditta(QStringLiteral("delete from ") + QLatin1String(t));
        for (const QString& s : ordine.split(u';'))
            ditta(s);
        crea_movimento_commessa(movimento_commessa());
    }
    // The list of messages runs over the whole test, so it must still hold just the warning of the
    // first posting.
    EXPECT_EQ(driver->messages(), QStringList{avviso}) << "an order, a production order or its material is enough";
    impostazione(QStringLiteral("controllo_commesse_ordini"), QStringLiteral("no"));
    // With the orders gone the warning would be due again; that the count stays at 1 is owed to
    // the setting alone.
    for (const char* t : {"ovr", "opt", "opr"})
        ditta(QStringLiteral("delete from ") + QLatin1String(t));
    crea_movimento_commessa(movimento_commessa());
    EXPECT_EQ(driver->messages().size(), 1) << "the company does not check";
}

TEST_F(DbRigaDocumento, ACallersRollbackTakesBackEveryCostCentreAndJobRow)
{
    ditta(conto_automatico);
    ditta(QStringLiteral("insert into cgc (gen_codice, cen_codice, percentuale) values ('G1', 'C1', 100)"));
    // The caller opens the transaction and both postings run inside it; a posting that committed
    // on its own would leave its row behind after the rollback.
    m->inizia_transazione(QString());
    crea_movimenti_analitica(riga_fattura());
    crea_movimento_commessa(movimento_commessa());
    // Proves that both rows were there before the rollback; without it the final 0|0 would also
    // pass if nothing had been written.
    ASSERT_EQ(righe(QStringLiteral("select (select count(*) from cem), (select count(*) from cmm)")),
              QStringList{"1|1"});
    m->annulla_transazione();
    EXPECT_EQ(righe(QStringLiteral("select (select count(*) from cem), (select count(*) from cmm)")),
              QStringList{"0|0"});
}

// What a user stores in a row-detail screen the posting opened: one detail
// through the screen's own table, on the company connection.
template <class T>
std::function<int(QWidget*)> scrive_nel_dialogo(const char* contatore, const QVariantList& campi_valori)
{
    // The values are captured by copy because the handler runs after this function has returned.
    // The counter name is kept as a pointer, so it must outlive the handler, as a string literal
    // does.
    return [contatore, campi_valori](QWidget* w) {
        T* f = dynamic_cast<T*>(w);
        f->tabella->Append();
        // The key is drawn from the company's counter named by the caller, between the Append and
        // the Post that stores the row.
        f->tabella->FieldByName(QStringLiteral("progressivo"))
            ->set_AsInteger(ARC->prossimo_progressivo(ARC->arcdit, QLatin1String(contatore)));
        // The list alternates field name and value, as in "cen_codice", "C1"; a name left without
        // its value at the end is skipped.
        for (int i = 0; i + 1 < campi_valori.size(); i += 2)
            f->tabella->FieldByName(campi_valori[i].toString())->set_Value(campi_valori[i + 1]);
        f->tabella->Post();
        return int(vcl::mrOk);
    };
}

TEST_F(DbRigaDocumento, TheRollbackAlsoTakesBackWhatTheScreensStored)
{
    m->inizia_transazione(QString());
    // riga_fattura() names no centre and no rule is in the archive, so the posting opens the
    // screen and the row comes from this handler alone.
    driver->handle_form(QStringLiteral("CARCEMINH"),
                        scrive_nel_dialogo<TCARCEMINH>("CEM_PROGRESSIVO", {"cen_codice", "C1", "importo_dare", 100}));
    crea_movimenti_analitica(riga_fattura());
    dati_movimento_commessa d = movimento_commessa();
    // Without a sub-job the movement goes to its screen, so the cmm row too is stored there and
    // not by the posting.
    d.tipologia.clear();
    driver->handle_form(QStringLiteral("CARCMMINH"),
                        scrive_nel_dialogo<TCARCMMINH>("CMM_PROGRESSIVO", {"cms_codice", "J1", "importo", 40}));
    crea_movimento_commessa(d);
    ASSERT_EQ(righe(QStringLiteral("select (select count(*) from cem), (select count(*) from cmm)")),
              QStringList{"1|1"});
    // Takes back the rows the screens posted, which works because their tables write within the
    // transaction the test opened.
    m->annulla_transazione();
    EXPECT_EQ(righe(QStringLiteral("select (select count(*) from cem), (select count(*) from cmm)")),
              QStringList{"0|0"});
}

} // namespace
