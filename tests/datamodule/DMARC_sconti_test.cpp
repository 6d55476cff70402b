// Discount chains found or created, also by several programs at once, and
// the opener of the chain dialog over plain and data-bound edits (the dialog
// here is a stand-in registered under the dialog's name).
#include "DMARC.h"

#include "ChildTest.h"
#include "ClassRegistry.h"
#include "DialogDriver.h"
#include "FormKit.h"
#include "ModuloDiProva.h"
#include "TMyConnection.h"
#include "TDataSource.h"
#include "TForm.h"
#include "TRzDBEdit.h"
#include "TRzEdit.h"
#include "TempFolder.h"
#include "query_vx.h"
#include "tfinestra_sconti.h"
#include "tschermata_lanciabile.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

// Stands in for the chain dialog by joining the form, the launch interface with esegui_form and
// the interface that carries tsm_codice. The opener creates it through the class registry, so a
// test never holds an instance beforehand and has to steer it through the static rifiuta.
class TSCONTIPROVA : public vcl::TForm, public tschermata_lanciabile, public tfinestra_sconti {
    Q_OBJECT
public:
    // risponde() registers its handler under this object name, so the two texts must stay equal or
    // the dialog gets no answer.
    explicit TSCONTIPROVA(QWidget* owner = nullptr) : vcl::TForm(owner) { setObjectName(QStringLiteral("SCONTIPERC")); }
    // Set by the test before the opener creates the dialog.
    static inline bool rifiuta = false;
    // The base runs first, so nothing it does to esegui_form can overwrite the value the test
    // asked for.
    void FormCreate() override
    {
        vcl::TForm::FormCreate();
        esegui_form = !rifiuta;
    }
};

namespace {

class DbSconti : public vx_test::DbModuloCollegato {
protected:
    // The company database's name takes the place of %1, so each statement passed in must hold
    // that marker.
    QString scalare(const QString& sql) { return admin().scalar(sql.arg(names().ditta)); }
    // Fills the percentages up to eight with zeros, so {10, 5} is passed as 10, 5, 0, 0, 0, 0, 0,
    // 0. The list may hold at most eight values, because the copy does not check the size of the
    // array.
    QString crea(const QString& tipo, const std::vector<double>& percentuali)
    {
        std::array<double, 8> p{};
        std::copy(percentuali.begin(), percentuali.end(), p.begin());
        // Starts from a text that is no valid code, so a call that left the parameter untouched
        // would fail the comparisons.
        QString codice = QStringLiteral("prima");
        arc().cerca_crea_sconto(tipo, codice, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        return codice;
    }
    // Joins the three columns into one comparable text. concat_ws skips a NULL together with its
    // separator, so an unfilled column shows up as a shorter text.
    QString riga(const QString& codice)
    {
        return scalare(QStringLiteral("select concat_ws('|', sconto_maggiorazione, descrizione, percentuale_totale) "
                                      "from `%1`.tsm where codice = '") +
                       codice + u'\'');
    }
};

const QString sconto = QStringLiteral("sconto");
const QString maggiorazione = QStringLiteral("maggiorazione");

TEST_F(DbSconti, ANewChainGetsItsMultiplierAndDescription)
{
    // The total is what remains of 100 after each percentage in turn: 10+5 as a discount gives 100
    // x 0.90 x 0.95 = 85.5, and 10+10 as a surcharge gives 100 x 1.10 x 1.10 = 121. In the
    // description a zero after the first place is dropped, a leading zero stays (0+5), and a chain
    // of zeros alone reads 0.
    const std::tuple<QString, std::vector<double>, const char*> casi[] = {
        {sconto, {10, 5}, "sconto|10+5|85.500000"},
        {maggiorazione, {10}, "maggiorazione|10|110.000000"},
        {sconto, {0, 5}, "sconto|0+5|95.000000"},
        {sconto, {12.5, 0, 3}, "sconto|12,5+3|84.875000"},
        {sconto, {}, "sconto|0|100.000000"},
        {maggiorazione, {10, 0, 0, 0, 0, 0, 0, 10}, "maggiorazione|10+10|121.000000"},
    };
    int n = 0;
    for (const auto& [tipo, percentuali, atteso] : casi) {
        const QString codice = crea(tipo, percentuali);
        // Every case is a chain not seen before, so the codes run 0001, 0002 and so on in the
        // order of the table. A repeated case would get its earlier code back and break the count.
        EXPECT_EQ(codice, QStringLiteral("%1").arg(++n, 4, 10, QChar(u'0')));
        EXPECT_EQ(riga(codice), QLatin1String(atteso));
    }
}

TEST_F(DbSconti, TheSameChainIsFoundAgainAndTheOtherKindIsAnotherChain)
{
    // A chain is identified by its kind together with its percentages, so the same 10+5 is stored
    // once as a discount and once as a surcharge.
    const QString prima = crea(sconto, {10, 5});
    EXPECT_EQ(crea(sconto, {10, 5}), prima);
    const QString altra = crea(maggiorazione, {10, 5});
    EXPECT_NE(altra, prima);
    EXPECT_EQ(crea(maggiorazione, {10, 5}), altra);
    // The two repeated calls above used up no code: with 0001 and 0002 taken, the third distinct
    // chain gets 0003.
    EXPECT_EQ(crea(sconto, {10, 5, 0.5}), QStringLiteral("0003"));
    EXPECT_EQ(scalare(QStringLiteral("select count(*) from `%1`.tsm")), QStringLiteral("3"));
}

TEST_F(DbSconti, TheNextCodeFollowsTheHighestAllDigitCode)
{
    // A code with a letter does not count, so numbering still begins at 0001 although the table is
    // not empty.
    arc().arcdit->ExecSQL(QStringLiteral("insert into tsm (codice) values ('A001')"));
    EXPECT_EQ(crea(sconto, {1}), QStringLiteral("0001"));
    // The highest code made of digits alone is now 0007, hence 0008. Converting the codes to
    // numbers in SQL would read 12A4 as 12 and lead to 0013.
    arc().arcdit->ExecSQL(QStringLiteral("insert into tsm (codice) values ('0007'), ('Z999'), ('12A4')"));
    EXPECT_EQ(crea(sconto, {2}), QStringLiteral("0008"));
}

TEST_F(DbSconti, TheCodeIsUniqueInTheTable)
{
    // The key on codice is the last guard when two programs arrive at the same code: the second
    // insert fails instead of storing a duplicate.
    arc().arcdit->ExecSQL(QStringLiteral("insert into tsm (codice) values ('0001')"));
    EXPECT_ANY_THROW(arc().arcdit->ExecSQL(QStringLiteral("insert into tsm (codice) values ('0001')")));
}

// ---------------------------------------------------------------------------
// Several programs creating chains at once

constexpr int kProgrammi = 8;
// With eight programs this makes 8 x 12 = 96 chains, which stays well within four-digit codes.
constexpr int kCatenePerProgramma = 12;

// A child program's module on the parent's databases.
void collega_figlio(TARC& arc)
{
    // The database names come from the environment that avvia_e_attendi() prepares, so the child
    // works on the tables the parent checks afterwards.
    vx_test::collega_al_server_di_prova(arc.arc, qEnvironmentVariable("VX_FIGLIO_ARC"));
    vx_test::collega_al_server_di_prova(arc.arcdit, qEnvironmentVariable("VX_FIGLIO_DITTA"));
    arc.sessione.ditta_attiva = QStringLiteral("T1");
}

// One program: its own chains (its number, then 1, 2 ...), each code written
// to VX_FIGLIO_USCITA.
TEST(FiglioSconti, DISABLED_CreaCatene)
{
    // The DISABLED_ prefix keeps an ordinary run from executing this body without its environment;
    // the parent starts it by its full name.
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    collega_figlio(arc);
    const int programma = qEnvironmentVariableIntValue("VX_FIGLIO_NUMERO");
    QFile uscita(qEnvironmentVariable("VX_FIGLIO_USCITA"));
    ASSERT_TRUE(uscita.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream testo(&uscita);
    for (int k = 1; k <= kCatenePerProgramma; ++k) {
        QString codice;
        // Program 3 creates 3+1, 3+2 up to 3+12. As the first percentage differs for each program,
        // no program can find a chain of another, and every call must create a row.
        arc.cerca_crea_sconto(QStringLiteral("sconto"), codice, programma, k, 0, 0, 0, 0, 0, 0);
        testo << codice << '\n';
    }
}

// One program that draws a single chain the moment the start file appears,
// with a pause between the draw and the write of its row so that the others
// draw meanwhile; it writes its code and how many rows it tried to insert.
TEST(FiglioSconti, DISABLED_CreaUnaCatenaAlVia)
{
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    collega_figlio(arc);
    int inserimenti = 0;
    // The hook sees each statement before it is sent, so it counts attempts rather than successes:
    // an insert refused for a duplicate key and tried again would count 2.
    arc.arcdit->BeforeStatement = [&inserimenti](TMyConnection*, const QByteArray& sql) {
        const QByteArray testo = sql.toLower();
        if (testo.contains("insert") && testo.contains("tsm")) {
            ++inserimenti;
            QThread::msleep(200);
        }
    };
    const QString via = qEnvironmentVariable("VX_FIGLIO_VIA");
    // The module is already connected here, so the start file releases programs that have only the
    // draw left to do. The wait ends after 6000 x 5 ms, about 30 seconds, and the program then
    // goes on even without the file.
    for (int i = 0; i < 6000 && !QFile::exists(via); ++i)
        QThread::msleep(5);
    QString codice;
    arc.cerca_crea_sconto(QStringLiteral("sconto"), codice, qEnvironmentVariableIntValue("VX_FIGLIO_NUMERO"), 0, 0, 0,
                          0, 0, 0, 0);
    QFile uscita(qEnvironmentVariable("VX_FIGLIO_USCITA"));
    ASSERT_TRUE(uscita.open(QIODevice::WriteOnly | QIODevice::Text));
    // The temporary stream writes its buffer out when it is destroyed at the end of this
    // statement, before the file closes.
    QTextStream(&uscita) << codice << ' ' << inserimenti << '\n';
}

class DbConcorrenzaSconti : public vx_test::DbTest {
protected:
    vx_test::TempFolder cartella;
    // Starts the programs of `test`, each with its number, and waits for all.
    void avvia_e_attendi(const QString& test, int quanti, const std::function<void()>& avviati = {})
    {
        // All programs are started before the first wait; waiting inside the first loop would run
        // them one after another and remove the contention under test.
        std::vector<qint64> figli;
        for (int i = 0; i < quanti; ++i)
            figli.push_back(
                vx_test::start_child_test(test, {},
                                          {{"VX_FIGLIO_ARC", names().arc.toUtf8()},
                                           {"VX_FIGLIO_DITTA", names().ditta.toUtf8()},
                                           {"VX_FIGLIO_NUMERO", QByteArray::number(i + 1)},
                                           {"VX_FIGLIO_VIA", QFile::encodeName(cartella.path(QStringLiteral("via")))},
                                           {"VX_FIGLIO_USCITA", QFile::encodeName(uscita(i))}}));
        // The callback has to run between starting and waiting, since the children may be held up
        // until it creates the start file.
        if (avviati)
            avviati();
        for (const qint64 figlio : figli)
            EXPECT_EQ(vx_test::wait_child_test(figlio, 120), 0);
    }
    // Each program has a file of its own, so their output cannot mix. The index starts at 0, while
    // VX_FIGLIO_NUMERO starts at 1.
    QString uscita(int i) { return cartella.path(QStringLiteral("codici_%1.txt").arg(i)); }
    // The lines every program wrote.
    QStringList righe(int quanti)
    {
        QStringList tutte;
        for (int i = 0; i < quanti; ++i) {
            QFile f(uscita(i));
            // A file that cannot be opened is skipped; the missing codes then show up in the
            // callers' comparisons.
            if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            // The newline that ends the file leaves an empty last piece, which is dropped along
            // with any other empty line.
            for (const QByteArray& riga : f.readAll().split('\n'))
                if (!riga.isEmpty())
                    tutte << QString::fromUtf8(riga);
        }
        return tutte;
    }
};

// Eight programs that draw at the same moment: the later ones wait for the
// one drawing and take the code after its, each writing its row once.
TEST_F(DbConcorrenzaSconti, ProgramsDrawingAtTheSameMomentWaitInsteadOfColliding)
{
    avvia_e_attendi(QStringLiteral("FiglioSconti.DISABLED_CreaUnaCatenaAlVia"), kProgrammi, [this] {
        // This is the path handed to the children as VX_FIGLIO_VIA. Its existence is the signal,
        // so the file stays empty.
        QFile via(cartella.path(QStringLiteral("via")));
        ASSERT_TRUE(via.open(QIODevice::WriteOnly));
    });
    QStringList codici;
    for (const QString& riga : righe(kProgrammi)) {
        const QStringList parti = riga.split(u' ');
        ASSERT_EQ(parti.size(), 2) << riga.toStdString();
        codici << parti[0];
        // A single attempt proves that the program waited for its turn; one that had drawn a code
        // already taken would have needed a second insert.
        EXPECT_EQ(parti[1].toStdString(), "1") << "the program of " << parti[0].toStdString() << " wrote again";
    }
    // The programs finish in no fixed order. The codes are padded with zeros to equal length, so
    // sorting them as text is also sorting them by number.
    codici.sort();
    EXPECT_EQ(codici.join(u','), QStringLiteral("0001,0002,0003,0004,0005,0006,0007,0008"));
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from `%1`.tsm").arg(names().ditta)),
              QString::number(kProgrammi));
}

TEST_F(DbConcorrenzaSconti, ProgramsCreatingDifferentChainsAtOnceGetDistinctCodes)
{
    avvia_e_attendi(QStringLiteral("FiglioSconti.DISABLED_CreaCatene"), kProgrammi);
    const QStringList tutte = righe(kProgrammi);
    // The set drops repeated codes, so two programs reporting the same one would leave fewer than
    // 96 entries.
    const QSet<QString> codici(tutte.begin(), tutte.end());
    const int totale = kProgrammi * kCatenePerProgramma;
    EXPECT_EQ(codici.size(), totale);
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(distinct codice) from `%1`.tsm").arg(names().ditta)),
              QString::number(totale));
    // Codes of equal length compare as text like numbers, so the maximum must be 0096. Together
    // with 96 distinct codes this shows that none was skipped.
    EXPECT_EQ(admin().scalar(QStringLiteral("select max(codice) from `%1`.tsm").arg(names().ditta)),
              QStringLiteral("%1").arg(totale, 4, 10, QChar(u'0')));
}

// ---------------------------------------------------------------------------
// The opener of the chain dialog

class DbApriSconti : public vx_test::DbModuloCollegato {
protected:
    vx_test::DialogDriver driver;
    QStringList visti;

    void SetUp() override
    {
        // The base must come first, because the lines below already use the module and its company
        // connection.
        DbModuloCollegato::SetUp();
        // The flag is static and outlives each test, so a refusal set by one would otherwise reach
        // the next.
        TSCONTIPROVA::rifiuta = false;
        registra_classe<TSCONTIPROVA>(QStringLiteral("TSCONTIPERC"));
        arc().arcdit->ExecSQL(QStringLiteral(
            "create table riga_prova (id INT AUTO_INCREMENT NOT NULL PRIMARY KEY, tsm_codice VARCHAR(4) DEFAULT '')"));
        arc().arcdit->ExecSQL(QStringLiteral("insert into riga_prova (tsm_codice) values ('0001')"));
    }
    // The dialog sees the edit's code and answers `scelto`.
    void risponde(const QString& scelto)
    {
        // The handler runs later, when the opener shows the dialog, so it keeps its own copy of
        // the answer. It notes the incoming code before replacing it.
        driver.handle_form(QStringLiteral("SCONTIPERC"), [this, scelto](QWidget* w) {
            // The interface is a sibling base of the widget, which only a dynamic cast can reach
            // from a QWidget pointer.
            auto* finestra = dynamic_cast<tfinestra_sconti*>(w);
            visti << finestra->tsm_codice;
            finestra->tsm_codice = scelto;
            return int(vcl::mrOk);
        });
    }
};

TEST_F(DbApriSconti, APlainEditTakesTheChosenCode)
{
    vcl::TRzEdit campo;
    campo.set_Text(QStringLiteral("0001"));
    risponde(QStringLiteral("0002"));
    arc().apri_sconti_percentuali(&campo);
    EXPECT_EQ(visti, QStringList{QStringLiteral("0001")});
    EXPECT_EQ(campo.Text(), QStringLiteral("0002"));
}

TEST_F(DbApriSconti, ADataBoundEditWritesItsFieldOnlyWhenTheCodeChanged)
{
    TMyQuery_vx righe;
    righe.set_Connection(arc().arcdit);
    righe.SQL().set_Text(QStringLiteral("select * from riga_prova"));
    righe.Open();
    TDataSource sorgente;
    sorgente.set_DataSet(&righe);
    vcl::TRzDBEdit campo;
    campo.set_DataSource(&sorgente);
    campo.set_DataField(QStringLiteral("tsm_codice"));

    // The dialog returns the code the row already holds, so the dataset must stay in browse state
    // and no pending edit is left behind.
    risponde(QStringLiteral("0001"));
    arc().apri_sconti_percentuali(&campo);
    EXPECT_EQ(righe.State(), dsBrowse);
    EXPECT_EQ(campo.Text(), QStringLiteral("0001"));

    risponde(QStringLiteral("0005"));
    arc().apri_sconti_percentuali(&campo);
    // The new code is in the field but not posted: the row stays in edit state, and saving or
    // cancelling is left to the caller.
    EXPECT_EQ(righe.State(), dsEdit);
    EXPECT_EQ(righe.FieldByName(QStringLiteral("tsm_codice"))->AsString(), QStringLiteral("0005"));
    // The second opening still sees 0001, because the first one changed nothing and the answer
    // 0005 is written only after the dialog closes.
    EXPECT_EQ(visti, (QStringList{QStringLiteral("0001"), QStringLiteral("0001")}));
}

TEST_F(DbApriSconti, ADialogThatRefusedToOpenIsNotShownAndChangesNothing)
{
    // FormCreate() reads the flag while the opener creates the dialog, so it has to be set before
    // the call.
    TSCONTIPROVA::rifiuta = true;
    vcl::TRzEdit campo;
    campo.set_Text(QStringLiteral("0001"));
    arc().apri_sconti_percentuali(&campo);
    EXPECT_EQ(campo.Text(), QStringLiteral("0001"));
    EXPECT_TRUE(visti.isEmpty());
}

} // namespace

#include "DMARC_sconti_test.moc"
