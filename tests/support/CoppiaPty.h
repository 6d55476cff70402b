#pragma once
// A pseudo-terminal pair standing in for a serial cable: the code under test
// opens the slave's device as its port, the test writes what a reader would
// send into the master.
#include <QByteArray>
#include <QString>

namespace vx_test {

class CoppiaPty {
public:
    CoppiaPty();
    ~CoppiaPty();
    CoppiaPty(const CoppiaPty&) = delete;
    CoppiaPty& operator=(const CoppiaPty&) = delete;

    // The slave's device name ("/dev/pts/N").
    const QString& dispositivo() const { return dispositivo_; }
    // Writes every byte into the master.
    void invia(const QByteArray& dati);

private:
    int master_ = -1;
    int slave_ = -1;
    QString dispositivo_;
};

} // namespace vx_test
