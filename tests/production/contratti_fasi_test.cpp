// The calls of the production order into the phases library go through
// contracts: while nothing fills one it offers nothing, and what a library
// installs in its slot is what runs.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include "ClassRegistry.h"
#include "Exception.h"
#include "FormKit.h"
#include "TForm.h"
#include "tautorizzazione_reso.h"
#include "tavanzamento_fasi.h"
#include "tddt_conto_lavoro.h"

namespace {

// Records the operations run, with the fields they found.
class rma_di_prova : public trma {
public:
    // The list is held by reference, so it must outlive the object. The test declares it before
    // the engine and before the maker that captures it.
    explicit rma_di_prova(QStringList& chiamate) : chiamate_(chiamate) {}
    void crea_rmt() override { chiamate_ << QStringLiteral("crea_rmt ") + f_cli_codice; }
    void crea_rmr() override { chiamate_ << QStringLiteral("crea_rmr %1 %2").arg(f_progressivo).arg(f_tipo_documento); }
    void cancella_rmt() override { chiamate_ << QStringLiteral("cancella_rmt %1").arg(f_doc_progressivo_origine); }
    void cancella_rmr() override { chiamate_ << QStringLiteral("cancella_rmr ") + f_modulo; }

private:
    QStringList& chiamate_;
};

TEST(ContrattiFasi, AnEmptyReturnSlotGivesNoEngineAndAFillerIsTheOneCalled)
{
    EXPECT_FALSE(rma_disponibile());
    EXPECT_EQ(crea_rma(nullptr), nullptr);

    QStringList chiamate;
    // A non-null marker that is never dereferenced. It has to differ from the nullptr passed to
    // crea_rma, or the later check would hold even if the maker had not received the argument.
    TMyConnection_vx* connessione_ricevuta = reinterpret_cast<TMyConnection_vx*>(1);
    imposta_creatore_rma([&](TMyConnection_vx* arcdit) {
        connessione_ricevuta = arcdit;
        return std::make_unique<rma_di_prova>(chiamate);
    });
    // The slot outlives the test, and the maker captures local variables by reference. Declared
    // after them, the guard empties the slot before they are destroyed, also when an ASSERT
    // returns early.
    const auto togli = qScopeGuard([] { imposta_creatore_rma({}); });
    ASSERT_TRUE(rma_disponibile());
    const std::unique_ptr<trma> rma = crea_rma(nullptr);
    ASSERT_NE(rma, nullptr);
    EXPECT_EQ(connessione_ricevuta, nullptr) << "the maker gets the caller's connection";
    // The operations take no arguments and read the fields at the moment of the call, so each
    // field is set just before the operation that records it.
    rma->f_cli_codice = QStringLiteral("C01");
    rma->crea_rmt();
    rma->f_progressivo = 7;
    rma->f_tipo_documento = QStringLiteral("produzione");
    rma->crea_rmr();
    rma->f_doc_progressivo_origine = 12;
    rma->cancella_rmt();
    rma->f_modulo = QStringLiteral("vendite");
    rma->cancella_rmr();
    EXPECT_EQ(chiamate,
              (QStringList{"crea_rmt C01", "crea_rmr 7 produzione", "cancella_rmt 12", "cancella_rmr vendite"}));

    imposta_creatore_rma({});
    EXPECT_FALSE(rma_disponibile()) << "an empty maker removes it";
}

TEST(ContrattiFasi, AnEmptyDeliveryNoteSlotDoesNothingAndAFillerIsTheOneCalled)
{
    EXPECT_FALSE(ddt_conto_lavoro_disponibile());
    // False means that nobody took the call; with the slot filled the same call returns true.
    EXPECT_FALSE(crea_ddt_conto_lavoro(5, false));

    QStringList chiamate;
    // The filler returns nothing, so the true result comes from the contract and says that a
    // filler ran, not how it ended.
    imposta_crea_ddt_conto_lavoro([&](int progressivo, bool emissione_evafas) {
        chiamate << QStringLiteral("%1 %2").arg(progressivo).arg(emissione_evafas ? "evafas" : "ordine");
    });
    const auto togli = qScopeGuard([] { imposta_crea_ddt_conto_lavoro({}); });
    EXPECT_TRUE(ddt_conto_lavoro_disponibile());
    EXPECT_TRUE(crea_ddt_conto_lavoro(5, false));
    EXPECT_TRUE(crea_ddt_conto_lavoro(6, true));
    EXPECT_EQ(chiamate, (QStringList{"5 ordine", "6 evafas"}));
}

// Being both a form and a tavanzamento_fasi is what the factory requires. Q_OBJECT in a source
// file needs the moc include at the end.
class TEVAFASPROVA : public vcl::TForm, public tavanzamento_fasi {
    Q_OBJECT
public:
    explicit TEVAFASPROVA(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

// A valid form without the tavanzamento_fasi base, used to show that the registered name alone is
// not enough.
class TALTRAPROVA : public vcl::TForm {
    Q_OBJECT
public:
    explicit TALTRAPROVA(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

TEST(ContrattiFasi, ThePhaseProgressScreenIsMadeByItsRegisteredName)
{
    EXPECT_FALSE(avanzamento_fasi_disponibile());
    EXPECT_THROW(crea_avanzamento_fasi(nullptr), vcl::Exception);

    // The guard unregisters by classe_avanzamento_fasi() while the registrations use the literal
    // TEVAFAS, so the two names must stay equal for the cleanup to work.
    const auto togli = qScopeGuard([] { vcl::UnRegisterClass(classe_avanzamento_fasi()); });
    vcl::register_form<TALTRAPROVA>(QStringLiteral("TEVAFAS"));
    EXPECT_THROW(crea_avanzamento_fasi(nullptr), vcl::Exception) << "a form of another kind is refused";
    // The name is freed so that the next registration starts from an empty entry and not over the
    // refused class.
    vcl::UnRegisterClass(QStringLiteral("TEVAFAS"));

    vcl::register_form<TEVAFASPROVA>(QStringLiteral("TEVAFAS"));
    ASSERT_TRUE(avanzamento_fasi_disponibile());
    const auto form = crea_avanzamento_fasi(nullptr);
    ASSERT_NE(dynamic_cast<TEVAFASPROVA*>(form.get()), nullptr);
    tavanzamento_fasi* fasi = avanzamento_fasi(form.get());
    ASSERT_NE(fasi, nullptr);
    // Written through the interface and read through the concrete class, the value shows that both
    // pointers reach the same object.
    fasi->progressivo = 42;
    EXPECT_EQ(static_cast<TEVAFASPROVA*>(form.get())->progressivo, 42);
}

} // namespace

#include "contratti_fasi_test.moc"
