#pragma once
// "ESEGUIPROVA": an execute program as the execute programs are written,
// for the tests of the execute base and the viewer: its query in
// prepara_query, the steps counted, the exit check answered as the test
// says.
#include "QVESEGUI.h"

class trzedit_vx;

class TESEGUIPROVA : public TESEGUI {
    Q_OBJECT
public:
    using TESEGUI::TESEGUI;
    trzedit_vx* v_primo = nullptr;
    int query_preparate = 0, visualizzazioni = 0, descrizioni = 0;
    bool uscita_consentita = true;
    // The text of the query prepara_query gives the standard query.
    QString testo = QStringLiteral("select codice, descrizione1 from art order by codice");
    // As a program that writes its query's text at the first Conferma only.
    bool testo_una_volta = false;

    void CreateComponents() override;
    void prepara_query() override;
    void prepara_visualizzazione() override;
    void controlli_uscita(bool& posso_uscire) override;
    void visualizza_stampa_elabora() override { ++descrizioni; }
};
