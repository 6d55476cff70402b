/*
 * Checks that esegui_chiamata_interna sends a web request in the background and that a request
 * that fails does not disturb the caller.
 */
#include "esegui_chiamata_interna.h"

#include <QThreadPool>
#include <gtest/gtest.h>

#include "LocalHttpServer.h"

TEST(EseguiChiamataInterna, TheRequestIsSentInTheBackground)
{
    vx_test::LocalHttpServer centralino;
    esegui_chiamata_interna(centralino.url(QStringLiteral("/dial?numero=%2B3902555")));
    EXPECT_EQ(centralino.wait_for_requests(1), QStringList{QStringLiteral("GET /dial?numero=%2B3902555 HTTP/1.1")});
}

TEST(EseguiChiamataInterna, FailuresStayInTheTask)
{
    int porta_chiusa = 0;
    {
        vx_test::LocalHttpServer chiuso;
        // The port is kept after its server is destroyed, so that the connection finds nobody
        // listening.
        porta_chiusa = chiuso.port();
    }
    esegui_chiamata_interna(QStringLiteral("http://127.0.0.1:%1/x").arg(porta_chiusa));
    esegui_chiamata_interna(QStringLiteral("non un url"));
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(10000));
}
