#pragma once
// An environment variable set (or, with a null value, removed) for the life
// of the guard; its earlier value, or its absence, comes back afterwards.
#include <QByteArray>
#include <QtGlobal>

namespace vx_test {

class VariabileAmbiente {
public:
    explicit VariabileAmbiente(const char* nome, const QByteArray& valore = QByteArray())
        : nome_(nome), prima_(qgetenv(nome)), c_era_(qEnvironmentVariableIsSet(nome))
    {
        imposta(valore);
    }
    ~VariabileAmbiente()
    {
        if (c_era_)
            qputenv(nome_, prima_);
        else
            qunsetenv(nome_);
    }
    VariabileAmbiente(const VariabileAmbiente&) = delete;
    VariabileAmbiente& operator=(const VariabileAmbiente&) = delete;

    void imposta(const QByteArray& valore)
    {
        if (valore.isNull())
            qunsetenv(nome_);
        else
            qputenv(nome_, valore);
    }

private:
    const char* nome_;
    QByteArray prima_;
    bool c_era_;
};

} // namespace vx_test
