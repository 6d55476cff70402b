#pragma once
// Sales prints whose output step only records what it was handed: the
// selection open or not, its rows' keys, and whether the receipt's command
// file was already there.
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "QVSTAVEN.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"

struct uscita_registrata {
    static inline int volte = 0;
    static inline bool selezione_aperta = false;
    static inline QStringList righe;
    // The file looked for when the output step starts; empty: none.
    static inline QString file_atteso;
    static inline bool file_presente = false;
    static void azzera()
    {
        volte = 0;
        selezione_aperta = file_presente = false;
        righe.clear();
        file_atteso.clear();
    }
    static void registra(TMyQuery* q)
    {
        ++volte;
        selezione_aperta = q->Active();
        if (selezione_aperta)
            for (q->First(); !q->Eof(); q->Next())
                righe << q->FieldByName(QStringLiteral("progressivo"))->AsString() + u'/' +
                        q->FieldByName(QStringLiteral("riga"))->AsString();
        file_presente = !file_atteso.isEmpty() && QFileInfo::exists(file_atteso);
    }
};

class TSTAFAIVREG : public TSTAFAIV {
    Q_OBJECT
public:
    using TSTAFAIV::TSTAFAIV;
    void esegue_stampa() override { uscita_registrata::registra(query); }
};
class TSTACORVREG : public TSTACORV {
    Q_OBJECT
public:
    using TSTACORV::TSTACORV;
    void esegue_stampa() override { uscita_registrata::registra(query); }
};
class TSTAPREVREG : public TSTAPREV {
    Q_OBJECT
public:
    using TSTAPREV::TSTAPREV;
    void esegue_stampa() override { uscita_registrata::registra(query); }
};
class TSTABOLVREG : public TSTABOLV {
    Q_OBJECT
public:
    using TSTABOLV::TSTABOLV;
    void esegue_stampa() override { uscita_registrata::registra(query); }
    int schede = 0;
    QList<int> schede_documenti;
    void apri_stampa_scheda_trasporto(const QList<int>& documenti = {}) override
    {
        if (documenti.isEmpty())
            schede_documenti << int(progressivo_passato);
        else
            schede_documenti << documenti;
    }
};
class TSTADDTFREG : public TSTADDTF {
    Q_OBJECT
public:
    using TSTADDTF::TSTADDTF;
    void esegue_stampa() override { uscita_registrata::registra(query); }
};
