/*
 * Prepares the print folders and runs a print program as far as the text of its PDF. SetUp has to
 * come before modello, which copies into the folder made there, and modello before stampa_pdf. The
 * folder cartelle plays the part of drive C throughout, so paths of the program are translated
 * into it.
 */
#include "stampe_ordine_di_prova.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "Exception.h"
#include "ProgrammiDiProva.h"
#include "QVSTAMPA.h"
#include "StampaDiProva.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "VerificaPdf.h"

namespace prova_production {

namespace {

QString file_del_repository(const QString& percorso) { return QStringLiteral(VX_CARTELLA_REPORT "/../") + percorso; }

} // namespace

void DbStampaOrdine::SetUp()
{
    DbOrdineProduzione::SetUp();
    QFile prg(file_del_repository(QStringLiteral("sql/standard/prg.sql")));
    ASSERT_TRUE(prg.open(QIODevice::ReadOnly));
    esegui_arc(QString::fromUtf8(prg.readAll()));
    vx_test::imposta_cartelle_stampa(*m, cartelle);
    cartelle.make_dir(QStringLiteral("c/base01/report"));
}

void DbStampaOrdine::modello(const char* file)
{
    // QFile::copy does not overwrite, so asking twice for the same template in one test fails
    // here.
    ASSERT_TRUE(QFile::copy(file_del_repository(QStringLiteral("report/") + QLatin1String(file)),
                            cartelle.path() + QStringLiteral("/c/base01/report/") + QLatin1String(file)));
}

QStringList DbStampaOrdine::stampa_pdf(TSTAMPA* f)
{
    const QPointer<TSTAMPA> aperta = f;
    const vx_test::ApritoreFinto apritore(cartelle);
    f->tool_pdf->click();
    // The name is taken before confirming, because the form may be gone afterwards; the QPointer
    // above then turns null.
    const QString atteso = f->nome_file_pdf();
    try {
        f->v_conferma->click();
    } catch (const vcl::EAbort&) {
        // As the application does with a refused field.
    }
    QString p = atteso;
    p.replace(u'\\', u'/');
    // Dropping the two characters of the drive turns C:/base01/x.pdf into /base01/x.pdf below the
    // folder's own "c".
    const QString pdf = cartelle.path() + QStringLiteral("/c") + p.mid(2);
    if (aperta)
        aperta->Close();
    // Deferred deletions wait for the event loop, so they are delivered here and the closed form
    // is really gone before the PDF is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!QFile::exists(pdf))
        return {};
    const vx_test::VerificaPdf verifica(pdf, margine_pdf);
    verifica.salva_pagina(1, QStringLiteral("stampa"));
    difetti = verifica.difetti();
    return vx_test::pdf_lines(pdf);
}

} // namespace prova_production
