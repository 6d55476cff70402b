#pragma once

class TMyConnection;

// A transaction of the routine's own around one step when the caller runs in
// autocommit, so that what the step locks stays locked from its read to its
// write; inside the caller's transaction it does nothing, and the caller
// commits. Not confirmed, it rolls its own transaction back.
class transazione_propria {
public:
    explicit transazione_propria(TMyConnection* connessione);
    ~transazione_propria();
    void conferma();
    transazione_propria(const transazione_propria&) = delete;
    transazione_propria& operator=(const transazione_propria&) = delete;

private:
    TMyConnection* connessione_;
    bool propria_;
};
