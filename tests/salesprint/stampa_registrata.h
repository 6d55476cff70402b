#pragma once
// Sales prints whose output step only records what it was handed: the
// selection open or not, its rows' keys, and whether the receipt's command
// file was already there.
#include <QFileInfo>
#include <functional>
#include <QString>
#include <QStringList>

#include "DMARC.h"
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

// Sales prints whose print step reads the work table back in print order
// instead of printing it, as the emission pass then walks it.
struct stampa_senza_report {
    static inline int stampe = 0;
    // The work tables' database of the session.
    static inline QString ordinamento;
    static void leggi(TSTAVEN& f)
    {
        ++stampe;
        f.query_stampa->Close();
        f.query_stampa->SQL().set_Text(QStringLiteral("select t.* from ") + ordinamento +
                                       QStringLiteral(".staven t where t.utn_codice = :utn_codice order by "
                                                      "t.data_documento, t.progressivo, t.sequenza, t.id"));
        f.query_stampa->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
        f.query_stampa->Open();
        f.test_codice = 0;
    }
};
class TSTAFAIVEMI : public TSTAFAIV {
    Q_OBJECT
public:
    using TSTAFAIV::TSTAFAIV;
    void stampa_documenti() override { stampa_senza_report::leggi(*this); }
};
class TSTAORDVEMI : public TSTAORDV {
    Q_OBJECT
public:
    using TSTAORDV::TSTAORDV;
    void stampa_documenti() override { stampa_senza_report::leggi(*this); }
};
class TSTAPREVEMI : public TSTAPREV {
    Q_OBJECT
public:
    using TSTAPREV::TSTAPREV;
    void stampa_documenti() override { stampa_senza_report::leggi(*this); }
};
class TSTAPREVNOMEMI : public TSTAPREVNOM {
    Q_OBJECT
public:
    using TSTAPREVNOM::TSTAPREVNOM;
    void stampa_documenti() override { stampa_senza_report::leggi(*this); }
};
// The invoice print whose report part only counts its runs.
class TSTAFAIVORD : public TSTAFAIV {
    Q_OBJECT
public:
    using TSTAFAIV::TSTAFAIV;
    void stampa_report() override { ++stampa_senza_report::stampe; }
};

// The invoice print whose work table gets a case's columns just before its
// report runs; the report runs as the program of `tipo_nel_report` when
// that is set, the rest of the run stays the invoice's.
class TSTAFAIVBANDE : public TSTAFAIV {
    Q_OBJECT
public:
    using TSTAFAIV::TSTAFAIV;
    static inline std::function<void()> prima_del_report;
    static inline QString tipo_nel_report;
    void stampa_report() override
    {
        if (prima_del_report)
            prima_del_report();
        const QString proprio = tipo_documento;
        if (!tipo_nel_report.isEmpty())
            tipo_documento = tipo_nel_report;
        try {
            TSTAVEN::stampa_report();
        } catch (...) {
            tipo_documento = proprio;
            throw;
        }
        tipo_documento = proprio;
    }
};

// The report of another kind's band test, after the same hook as the
// invoice's.
inline void stampa_report_bande(TSTAVEN& f)
{
    if (TSTAFAIVBANDE::prima_del_report)
        TSTAFAIVBANDE::prima_del_report();
    f.TSTAVEN::stampa_report();
}
class TSTADDTVBANDE : public TSTADDTV {
    Q_OBJECT
public:
    using TSTADDTV::TSTADDTV;
    void stampa_report() override { stampa_report_bande(*this); }
};
class TSTADDTFBANDE : public TSTADDTF {
    Q_OBJECT
public:
    using TSTADDTF::TSTADDTF;
    void stampa_report() override { stampa_report_bande(*this); }
};
class TSTANOCVBANDE : public TSTANOCV {
    Q_OBJECT
public:
    using TSTANOCV::TSTANOCV;
    void stampa_report() override { stampa_report_bande(*this); }
};
