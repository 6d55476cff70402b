#pragma once
// The sales print's header parts of a document (body: parti_testata.cpp,
// parti_testata_coda.cpp): codes, declaration of intent, the four address
// blocks, payment texts, tax identifiers, number format and currency, agent,
// standard notes, transport start and reason, then the title, carrier and
// owner, transport texts and the six bank columns, into the work table's
// insert.
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <array>
#include <utility>

class TSTAVEN;
class TDataSet;
class TMyQuery_vx;

class tparti_testata {
public:
    // The queries are the screen's children, as its other lookups.
    explicit tparti_testata(TSTAVEN& schermata);
    Q_DISABLE_COPY_MOVE(tparti_testata)

    // A run's start: its countries are read again.
    void nuova_esecuzione() { nazioni_.clear(); }
    // The parts of the document of the current row of the selection, after
    // its amounts.
    void parti();
    void coda();

private:
    using telefoni_documento = std::array<QString, 4>;
    void codici_documento_cliente();
    void testo_dichiarazione_intento();
    void dettaglio_e_sconto_finale();
    // The destination block; the document's phones for the delivery block.
    telefoni_documento destinazione_documento();
    void destinazione_raggruppamento(const QString& raggruppamento);
    telefoni_documento destinazione_cliente();
    void altro_indirizzo_cliente(const QString& s);
    void destinazione_propria(const telefoni_documento& telefoni);
    void consegna_documento(const telefoni_documento& telefoni);
    // The customer records of the legal block and the tax identifiers: the
    // invoice customer's when the document names one.
    bool con_fatturazione() const;
    const TDataSet* nominativo_corrente() const;
    const TDataSet* nominativo_datato() const;
    // The legal country of a dataset of nom or nmd, else its main one.
    QString nazione_legale(const TDataSet* d);
    void indirizzo_legale();
    void indirizzo_fatturazione();
    void testi_pagamento();
    void identificativi_fiscali();
    void formato_numeri_valuta();
    void agente_documento();
    void note_standard();
    void inizio_trasporto();
    void testo_causale_trasporto();
    void banche_documento();
    static double numero_ricerca(const TDataSet* d, const QString& campo);
    // A lookup's text in the document's language: a translation that is
    // not empty replaces the base text.
    QString testo_in_lingua(const TDataSet* d, const QString& campo) const;
    // A country's "descrizione" or "codice_iso" of tna; empty for no code.
    QString nazione_stampa(const QString& codice, const char* colonna = "descrizione");

    TSTAVEN& s_;
    // The countries read in this run: description and ISO code by code.
    QHash<QString, std::pair<QString, QString>> nazioni_;
    // abi_: bank and branch names of an ABI and CAB pair, on the system
    // database.
    TMyQuery_vx *tna_stampa_ = nullptr, *nom_ragg_ = nullptr, *ind_fatturazione_ = nullptr, *abi_ = nullptr;
};
