#pragma once
// A serial port as the barcode readers use it: port number 1 to 8, rate, data
// bits, stop bits and parity, every flow control off (DTR and RTS low), a
// byte read at a time and a notice on the main thread with the count of bytes
// waiting. Port n is the device in VX_PORTA_COM<n>, else /dev/ttyS<n-1>.
#include <QObject>
#include <QString>
#include <functional>

class QSerialPort;

namespace vcl {

// The rates by their number, in the order the settings list them.
enum class VelocitaSeriale {
    nessuna = 0,
    br110,
    br300,
    br600,
    br1200,
    br2400,
    br4800,
    br9600,
    br14400,
    br19200,
    br38400,
    br56000,
    br57600,
    br115200,
    br128000,
    br256000
};
// The bits per second of a rate; 0 for `nessuna`.
int bit_al_secondo(VelocitaSeriale velocita);

enum class ParitaSeriale { None, Odd, Even, Mark, Space };

class PortaSeriale : public QObject {
    Q_OBJECT
public:
    explicit PortaSeriale(QObject* owner = nullptr);
    ~PortaSeriale() override;

    int PortNum = 0;
    VelocitaSeriale BaudRate = VelocitaSeriale::br9600;
    int DataBits = 8;
    // 1, 1.5 or 2.
    double StopBits = 1;
    ParitaSeriale Parity = ParitaSeriale::None;

    // The device of a port number ("" outside 1..8).
    static QString dispositivo(int porta);

    // Opens the port with the settings above; raises vcl::Exception naming
    // the device when a setting is outside what the device takes (4 data
    // bits and 1.5 stop bits do not exist here) or the device refuses it.
    void Open();
    void Close();
    bool Active() const;
    // The next byte received; false when none is waiting.
    bool ReadByte(char& byte);
    int InQueCount() const;

    // Called with the count of bytes waiting whenever some arrive.
    std::function<void(int)> OnRxChar;

private:
    void applica_impostazioni(const QString& dispositivo);
    QSerialPort* porta_ = nullptr;
};

} // namespace vcl
