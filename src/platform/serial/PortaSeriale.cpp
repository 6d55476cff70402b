/*
 * Drives one serial port through QSerialPort. The caller fills in the public settings and calls
 * Open(), which turns the port number into a device name, opens it and applies the settings one at
 * a time; a refusal at any step leaves as an exception with the port closed. From then on arriving
 * bytes raise OnRxChar, and the receiver takes them with ReadByte(). The settings are read only
 * inside Open(), so changing one on an open port has no effect until the next Open().
 */
#include "PortaSeriale.h"

#include <QSerialPort>

#include "Exception.h"

namespace vcl {

namespace {

// Indexed by the number of VelocitaSeriale, so the two lists must keep the same order: br9600 is 7
// and entry 7 is 9600. The 0 in front stands for no rate, which Open() refuses.
constexpr int bit_velocita[] = {0,     110,   300,   600,   1200,  2400,   4800,   9600,
                                14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};

[[noreturn]] void rifiuta(const QString& dispositivo, const QString& motivo)
{
    throw Exception(QStringLiteral("la porta seriale ") + dispositivo + QStringLiteral(" non si apre: ") + motivo);
}

} // namespace

int bit_al_secondo(VelocitaSeriale velocita)
{
    const int i = int(velocita);
    return i >= 0 && i < int(std::size(bit_velocita)) ? bit_velocita[i] : 0;
}

PortaSeriale::PortaSeriale(QObject* owner) : QObject(owner), porta_(new QSerialPort(this))
{
    // OnRxChar is looked up at each arrival, so it may be set or replaced after construction.
    connect(porta_, &QSerialPort::readyRead, this, [this] {
        if (OnRxChar)
            OnRxChar(InQueCount());
    });
}

PortaSeriale::~PortaSeriale() { Close(); }

QString PortaSeriale::dispositivo(int porta)
{
    if (porta < 1 || porta > 8)
        return {};
    const QByteArray variabile = "VX_PORTA_COM" + QByteArray::number(porta);
    const QString scelto = qEnvironmentVariable(variabile.constData());
    return scelto.isEmpty() ? QStringLiteral("/dev/ttyS") + QString::number(porta - 1) : scelto;
}

void PortaSeriale::Open()
{
    // An open port is released first, so a second Open() starts afresh with the current settings.
    Close();
    const QString nome = dispositivo(PortNum);
    if (nome.isEmpty())
        rifiuta(QStringLiteral("COM") + QString::number(PortNum), QStringLiteral("porta inesistente"));
    porta_->setPortName(nome);
    if (!porta_->open(QIODevice::ReadWrite))
        rifiuta(nome, porta_->errorString());
    try {
        // The device is already open here, so a refused setting must close it again or Active()
        // would stay true.
        applica_impostazioni(nome);
    } catch (...) {
        porta_->close();
        throw;
    }
}

void PortaSeriale::applica_impostazioni(const QString& nome)
{
    const int velocita = bit_al_secondo(BaudRate);
    if (velocita == 0 || !porta_->setBaudRate(velocita))
        rifiuta(nome, QStringLiteral("velocità non ammessa"));
    if (DataBits < 5 || DataBits > 8 || !porta_->setDataBits(QSerialPort::DataBits(DataBits)))
        rifiuta(nome, QStringLiteral("bit di dati non ammessi"));
    QSerialPort::StopBits stop = QSerialPort::OneStop;
    if (StopBits == 2)
        stop = QSerialPort::TwoStop;
    else if (StopBits != 1)
        rifiuta(nome, QStringLiteral("bit di stop non ammessi"));
    if (!porta_->setStopBits(stop))
        rifiuta(nome, QStringLiteral("bit di stop non ammessi"));
    // In the order of ParitaSeriale, whose value is the index.
    constexpr QSerialPort::Parity parita[] = {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                              QSerialPort::MarkParity, QSerialPort::SpaceParity};
    if (!porta_->setParity(parita[int(Parity)]))
        rifiuta(nome, QStringLiteral("parità non ammessa"));
    if (!porta_->setFlowControl(QSerialPort::NoFlowControl))
        rifiuta(nome, QStringLiteral("controllo di flusso non disattivabile"));
    // A pseudo-terminal or an adapter without modem lines has no DTR or RTS
    // to lower: nothing is raised on them either, so that is no failure.
    porta_->setDataTerminalReady(false);
    porta_->setRequestToSend(false);
    porta_->clearError();
}

void PortaSeriale::Close()
{
    if (porta_ && porta_->isOpen())
        porta_->close();
}

bool PortaSeriale::Active() const { return porta_->isOpen(); }

bool PortaSeriale::ReadByte(char& byte) { return porta_->isOpen() && porta_->getChar(&byte); }

int PortaSeriale::InQueCount() const { return porta_->isOpen() ? int(porta_->bytesAvailable()) : 0; }

} // namespace vcl
