#include "riga_di_prova.h"

#include <QApplication>
#include <QTest>

#include "ClassRegistry.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TField.h"
#include "TDBGridColumns.h"
#include "TParams.h"
#include "trzdbgrid_vx.h"
#include "query_vx.h"

namespace prova_stock {

namespace {

const char* const programmi_lanciati[] = {"TGESCEM", "TGESCMM", "TGESDDTA", "TGESCMD", "TGESFATA"};

} // namespace

TVISPROVA::TVISPROVA(QWidget* owner) : vcl::TForm(owner) { setObjectName(QStringLiteral("VISPROVA")); }

void DbRigaDocumento::SetUp()
{
    DbModuloCollegato::SetUp();
    m = prova->modulo.get();
    for (TMyConnection_vx* connessione : {m->arcdit, m->arcsor})
        connessione->Connect();
    m->arc->ExecSQL(QStringLiteral("insert into dit01 (codice) values ('T1')"));
    riapri();
    m->esercizio.esercizio_attivo = QStringLiteral("2024");
    m->esercizio.esercizio_chiuso = QStringLiteral("no");
    m->formati.divisa_di_conto = QStringLiteral("EUR");
    m->formati.decimali_importo = 2;
    m->formati.maschera_importo = QStringLiteral("#,##0.00");
    m->formati.decimali_quantita = 3;
    m->formati.maschera_quantita = QStringLiteral("#,##0.000");
    m->sessione.utente_supervisore = true;
    for (const char* nome : programmi_lanciati)
        registra_classe<TPROGRAMMALANCIATO>(QLatin1String(nome));
    registra_classe<TVISPROVA>(QStringLiteral("TVISINH"));
    driver = std::make_unique<vx_test::DialogDriver>();
}

void DbRigaDocumento::TearDown()
{
    for (const QPointer<vcl::TForm>& f : aperte)
        if (f) {
            f->hide();
            vcl::TForm::Free(f);
        }
    aperte.clear();
    driver.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DbModuloCollegato::TearDown();
}

QStringList DbRigaDocumento::righe(const QString& sql, const QVariantList& valori)
{
    auto q = db::query(m->arcdit, sql);
    for (int i = 0; i < valori.size(); ++i)
        q->Params(i)->set_Value(valori[i]);
    q->Open();
    QStringList r;
    for (q->First(); !q->Eof(); q->Next()) {
        QStringList colonne;
        for (int i = 0; i < q->FieldCount(); ++i) {
            const TField* f = q->Fields(i);
            if (f->IsNull())
                colonne << QString();
            else if (f->DataType() == ftFloat)
                colonne << QString::number(f->AsFloat(), 'f', 6);
            else if (f->DataType() == ftDate)
                colonne << f->AsDate().toString(Qt::ISODate);
            else
                colonne << f->AsString();
        }
        r << colonne.join(u'|');
    }
    return r;
}

void DbRigaDocumento::impostazione(const QString& colonna, const QString& valore)
{
    imposta(QStringLiteral("dit01"), {colonna}, {valore});
}

void DbRigaDocumento::mostra_attiva(vcl::TForm* f)
{
    f->Show();
    QApplication::setActiveWindow(f);
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    QApplication::processEvents();
}

void DbRigaDocumento::tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod)
{
    QTest::keyClick(w, k, mod);
    QApplication::processEvents();
}

void DbRigaDocumento::lotti_ddt_di_prova()
{
    int progressivo = 900;
    const auto lotto = [&](const char* codice, const char* esistenza, double quantita, const char* origine,
                           int doc_progressivo, int doc_riga) {
        ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                             "documento_origine, doc_progressivo_origine, doc_riga_origine) values (:p, 'A1', :l, "
                             "'M1', :e, :q, :o, :dp, :dr)"),
              {++progressivo, QLatin1String(codice), QLatin1String(esistenza), quantita, QLatin1String(origine),
               doc_progressivo, doc_riga});
    };
    for (const char* codice : {"R2", "R1", "R3"})
        lotto(codice, "incrementa", 10, "carico", progressivo + 1, 1);
    for (const char* codice : {"R2", "R1"})
        lotto(codice, "decrementa", 2, "ddt ven", 50, 2);
}

QStringList DbRigaDocumento::maschere_colonne(trzdbgrid_vx* griglia)
{
    QStringList maschere;
    const vcl::TDBGridColumns* colonne = griglia->Columns();
    for (int i = 0; i < colonne->Count(); ++i)
        if (const vcl::TColumn* c = colonne->Items(i); !c->DisplayFormat().isEmpty())
            maschere << c->FieldName() + u'=' + c->DisplayFormat();
    return maschere;
}

void DbRigaDocumento::fuoco(QWidget* w)
{
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void DbRigaDocumento::scrivi(QWidget* campo, const QString& testo)
{
    fuoco(campo);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(campo, testo);
    QApplication::processEvents();
}

bool DbRigaDocumento::chiusa(vcl::TForm* f)
{
    f->Close();
    QApplication::processEvents();
    return !f->isVisible();
}

} // namespace prova_stock
