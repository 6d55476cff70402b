/*
 * Checks the notice Tavviso in two steps: its designed look with the default caption, then its
 * life from Show() to Close(), where an optional title replaces the caption and closing frees the
 * form.
 */
#include "QVAVVISO.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include "FormKit.h"

namespace {

// Outside a running event loop deferred deletions stay queued; this delivers them for all objects
// at once.
void run_deferred_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(Avviso, DesignedNoticeWithTheDefaultCaption)
{
    auto f = vcl::create_scoped_form<Tavviso>(nullptr);
    EXPECT_EQ(f->objectName(), "avviso");
    EXPECT_EQ(f->Caption(), "Elaborazione in esecuzione");
    EXPECT_EQ(f->BorderIcons(), 0);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f->size(), QSize(683, 82));
    EXPECT_EQ(f->font().family(), "Microsoft Sans Serif");
    QLabel* messaggio = f->findChild<QLabel*>("v_messaggio");
    ASSERT_EQ(messaggio, f->v_messaggio);
    EXPECT_EQ(messaggio->width(), 666);
    EXPECT_EQ(messaggio->font().pixelSize(), 19);
    EXPECT_TRUE(messaggio->alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(messaggio->autoFillBackground());
}

TEST(Avviso, TitoloReplacesTheCaptionOnShowOnlyWhenSet)
{
    for (const QString& titolo : {QString(), QStringLiteral("Aggiornamento archivi")}) {
        // The form frees itself when closed, so a scoped owner would be a second one. QPointer
        // only observes it and turns null on destruction, which the last check relies on.
        QPointer<Tavviso> f = vcl::create_form<Tavviso>(nullptr);
        f->titolo = titolo;
        f->Show();
        EXPECT_EQ(f->Caption(), titolo.isEmpty() ? QStringLiteral("Elaborazione in esecuzione") : titolo);
        f->v_messaggio->setText("aggiornamento 12 di 40");
        f->v_messaggio->repaint();
        f->Close();
        run_deferred_deletes();
        EXPECT_TRUE(f.isNull()) << "closing frees the notice";
    }
}

} // namespace
