// The serial port on a pseudo-terminal pair: the settings it opens with, the
// ones it refuses, and the bytes it hands over as they arrive.
#include "PortaSeriale.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include "CoppiaPty.h"
#include "ErrorOf.h"
#include "Exception.h"
#include "VariabileAmbiente.h"

namespace {

// The members are built in this order: the pair first, then the variable that points COM3 at its
// device, then the port. They go in reverse, so the port is gone before the variable and the
// terminal it relies on.
class PortaSerialePty : public ::testing::Test {
protected:
    vx_test::CoppiaPty pty;
    vx_test::VariabileAmbiente com3{"VX_PORTA_COM3", pty.dispositivo().toLocal8Bit()};
    vcl::PortaSeriale porta;

    void SetUp() override { porta.PortNum = 3; }

    // Runs the event loop until `bytes` are waiting (or two seconds pass).
    void attendi(int bytes)
    {
        // Running out of time is not reported here; the caller notices because the bytes it then
        // reads are too few. Each turn handles events for at most 20 milliseconds before the limit
        // is looked at again.
        const QDeadlineTimer limite(2000);
        while (porta.InQueCount() < bytes && !limite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

TEST(PortaSeriale, EveryPortNumberHasItsDeviceAndAVariableOverridesIt)
{
    // COM1's variable is given no value, so port 1 falls back to its own device, while port 8
    // takes the path in its variable.
    vx_test::VariabileAmbiente com1{"VX_PORTA_COM1"};
    vx_test::VariabileAmbiente com8{"VX_PORTA_COM8", "/dev/lettore"};
    EXPECT_EQ(vcl::PortaSeriale::dispositivo(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(vcl::PortaSeriale::dispositivo(8), QStringLiteral("/dev/lettore"));
    // Ports run from 1 to 8; the numbers just outside give an empty name.
    EXPECT_TRUE(vcl::PortaSeriale::dispositivo(0).isEmpty());
    EXPECT_TRUE(vcl::PortaSeriale::dispositivo(9).isEmpty());
    EXPECT_EQ(vcl::bit_al_secondo(vcl::VelocitaSeriale::br256000), 256000);
    EXPECT_EQ(vcl::bit_al_secondo(vcl::VelocitaSeriale::nessuna), 0);
}

TEST_F(PortaSerialePty, BytesArriveOneByOneAndTheNoticeCountsThem)
{
    porta.BaudRate = vcl::VelocitaSeriale::br19200;
    // A pseudo-terminal keeps eight data bits without parity.
    porta.Parity = vcl::ParitaSeriale::None;
    porta.StopBits = 1;
    porta.DataBits = 8;
    int avvisati = 0;
    // The four bytes may arrive in one notice or in several, so only the largest count is kept and
    // at least 1 is asked for.
    porta.OnRxChar = [&](int n) { avvisati = std::max(avvisati, n); };
    porta.Open();
    ASSERT_TRUE(porta.Active());
    pty.invia(QByteArray("AB\r\n"));
    attendi(4);
    EXPECT_GE(avvisati, 1);
    QByteArray letti;
    char c = 0;
    // ReadByte takes one waiting byte at a time and returns false once the queue is empty, which
    // ends the loop.
    while (porta.ReadByte(c))
        letti.append(c);
    EXPECT_EQ(letti, QByteArray("AB\r\n"));
    EXPECT_FALSE(porta.ReadByte(c));
    porta.Close();
    EXPECT_FALSE(porta.Active());
    // A closed port also answers false, without raising.
    EXPECT_FALSE(porta.ReadByte(c));
}

TEST_F(PortaSerialePty, SettingsTheDeviceCannotTakeRefuseTheOpen)
{
    struct caso {
        const char* nome;
        std::function<void(vcl::PortaSeriale&)> imposta;
    };
    const caso casi[] = {
        {"quattro bit di dati", [](vcl::PortaSeriale& p) { p.DataBits = 4; }},
        {"un bit e mezzo di stop", [](vcl::PortaSeriale& p) { p.StopBits = 1.5; }},
        {"nessuna velocità", [](vcl::PortaSeriale& p) { p.BaudRate = vcl::VelocitaSeriale::nessuna; }},
        {"porta 9", [](vcl::PortaSeriale& p) { p.PortNum = 9; }},
        {"porta 0", [](vcl::PortaSeriale& p) { p.PortNum = 0; }},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        vcl::PortaSeriale p;
        p.PortNum = 3;
        // The change comes after the port number is set, so the last two cases replace the 3.
        c.imposta(p);
        EXPECT_THROW(p.Open(), vcl::Exception);
        EXPECT_FALSE(p.Active());
    }
}

TEST(PortaSeriale, AMissingDeviceIsNamedInTheError)
{
    // The override leads to a device that does not exist, and the message must show that path and
    // not just the port number.
    vx_test::VariabileAmbiente com2{"VX_PORTA_COM2", "/dev/nessun_lettore_qui"};
    vcl::PortaSeriale p;
    p.PortNum = 2;
    const QString errore = vx_test::error_of([&] { p.Open(); });
    EXPECT_TRUE(errore.contains(QStringLiteral("/dev/nessun_lettore_qui"))) << errore.toStdString();
    EXPECT_FALSE(p.Active());
}

} // namespace
