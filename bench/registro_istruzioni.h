#pragma once
// The recording side of the replay benches: while `attivo` is set, every
// statement the module's three connections send (values bound) goes into
// the record file as its connection (0 system, 1 company, 2 work) and its
// bytes, as bench/replica_istruzioni.h reads them back.
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QString>
#include <array>

#include "DMARC.h"
#include "query_vx.h"

class registro_istruzioni {
public:
    registro_istruzioni(TARC& modulo, const QString& percorso) : modulo_(modulo), file_(percorso)
    {
        if (!file_.open(QIODevice::WriteOnly))
            return;
        uscita_.setDevice(&file_);
        qint32 n = 0;
        for (TMyConnection* c : connessioni())
            c->BeforeStatement = [this, connessione = n++](TMyConnection*, const QByteArray& testo) {
                if (!attivo)
                    return;
                uscita_ << connessione << testo;
                ++istruzioni;
            };
    }
    ~registro_istruzioni()
    {
        for (TMyConnection* c : connessioni())
            c->BeforeStatement = nullptr;
    }
    registro_istruzioni(const registro_istruzioni&) = delete;
    registro_istruzioni& operator=(const registro_istruzioni&) = delete;

    bool aperto() const { return file_.isOpen(); }

    bool attivo = false;
    int istruzioni = 0;

private:
    std::array<TMyConnection_vx*, 3> connessioni() const { return {modulo_.arc, modulo_.arcdit, modulo_.arcsor}; }

    TARC& modulo_;
    QFile file_;
    QDataStream uscita_;
};
