/*
 * Opens a pseudo-terminal pair, makes it raw and writes test bytes into the master, from where
 * they reach whoever reads the slave device. Both descriptors stay open as long as the object, so
 * the code under test can close and reopen its port meanwhile.
 */
#include "CoppiaPty.h"

#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace vx_test {

CoppiaPty::CoppiaPty()
{
    char nome[256] = {};
    if (openpty(&master_, &slave_, nome, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // Raw bytes, as a serial cable carries them: no echo, no line editing.
    termios modo{};
    tcgetattr(slave_, &modo);
    cfmakeraw(&modo);
    tcsetattr(slave_, TCSANOW, &modo);
    dispositivo_ = QString::fromLocal8Bit(nome);
}

CoppiaPty::~CoppiaPty()
{
    ::close(slave_);
    ::close(master_);
}

void CoppiaPty::invia(const QByteArray& dati)
{
    qsizetype scritti = 0;
    // write() may take only part of the buffer: if 6 of 10 bytes go, the next round sends the
    // remaining 4.
    while (scritti < dati.size()) {
        const ssize_t n = ::write(master_, dati.constData() + scritti, size_t(dati.size() - scritti));
        if (n <= 0)
            throw std::runtime_error("write to the pty master failed");
        scritti += n;
    }
}

} // namespace vx_test
