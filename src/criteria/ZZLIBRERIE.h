#pragma once
// The selection routines of the procedure library: the criteria a batch or
// print program keeps for an archive, and the builders that append them as
// WHERE lines to a query whose text already ends in a WHERE clause ("where
// 1=1"). Each builder writes continuation lines ("and (...") or, asked for
// the opening form, opens the clause itself ("where (...").
//
// Every value is written as a literal by the rule of the query's connection
// (quotes doubled, backslashes escaped where the session escapes them); % and
// _ in a contains text stay wildcards. A builder collects its lines first and
// appends them together, so a list of any length is written whole or not at
// all.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class TMyQuery;

// One criterion on a code or a text: the mode ("incluso in", "escluso da",
// "contiene", "non contiene", "in elenco", "non in elenco"), the range and,
// for codes, the list. A mode outside these writes nothing.
struct criterio_selezione {
    QString selezione;
    QString da;
    QString a;
    QStringList lista;
};

// One criterion on dates: "inclusa in" or "esclusa da" and the range (the
// date part is used; a zero or missing from date is the open start).
struct criterio_data {
    QString selezione;
    QDateTime da;
    QDateTime a;
};

// The kinds of criteria of the shared design.
enum class tipo_criterio {
    codice,      // one column, six modes
    descrizione, // descrizione1 and descrizione2 lower-cased, four modes
    testo,       // one column as typed, four modes
};

// A member's own rule beside its kind.
enum class regola_criterio {
    nessuna,
    marchio,    // "escluso da" keeps the rows without a brand when from is given
    ubicazione, // no restriction when to begins with four z
};

// A row of an entity's member table: the criterion in the criteria record,
// the attribute (column after the alias), the kind, the length of the
// all-codes run of z and the member's own rule.
template <class C> struct membro_selezione {
    criterio_selezione C::*criterio;
    const char* attributo;
    tipo_criterio tipo;
    int lunghezza_z;
    regola_criterio regola = regola_criterio::nessuna;
};

struct criteri_articoli {
    criterio_selezione codice, tmr_codice, tcm_codice, tgm_codice, descrizione, tsa_codice, frn_codice, tin_codice,
        codice_alternativo, tub_codice;
};
struct criteri_clienti {
    criterio_selezione codice, tna_codice, descrizione, tzo_codice, gen_codice, tag_codice, tcc_codice, tsc_codice,
        tar_codice, tcg_codice;
};
struct criteri_nominativi {
    criterio_selezione codice, tna_codice, descrizione, tzo_codice, cap, tsc_codice, toc_codice, tccn_codice,
        tbl01_codice, tbl02_codice;
};
struct criteri_fornitori {
    criterio_selezione codice, tna_codice, descrizione, tzo_codice, gen_codice, tsc_codice;
};

// An entity of the shared design: its alias, its obsolete-row line and its
// members in the order of the clauses (the first is the primary criterion).
template <class C> struct entita_selezione {
    const char* alias;
    const char* riga_obsoleti;
    std::vector<membro_selezione<C>> membri;
};

const entita_selezione<criteri_articoli>& entita_articoli();
const entita_selezione<criteri_clienti>& entita_clienti();
const entita_selezione<criteri_nominativi>& entita_nominativi();
const entita_selezione<criteri_fornitori>& entita_fornitori();

// The clauses of the shared design. A primary "incluso in" with from equal
// to to selects that one code and writes nothing else.
void where_selezione_articoli(TMyQuery* query, bool forma_apertura, const criteri_articoli& criteri);
void where_selezione_clienti(TMyQuery* query, bool forma_apertura, const criteri_clienti& criteri);
void where_selezione_nominativi(TMyQuery* query, bool forma_apertura, const criteri_nominativi& criteri);
void where_selezione_fornitori(TMyQuery* query, bool forma_apertura, const criteri_fornitori& criteri);

// The entity's clauses, then its obsolete-row line ("and art.obsoleto = 'no'").
void filtro_obsoleti(TMyQuery* query, bool forma_apertura, const criteri_articoli& criteri);
void filtro_obsoleti(TMyQuery* query, bool forma_apertura, const criteri_clienti& criteri);
void filtro_obsoleti(TMyQuery* query, bool forma_apertura, const criteri_nominativi& criteri);
void filtro_obsoleti(TMyQuery* query, bool forma_apertura, const criteri_fornitori& criteri);

// The job criteria (alias cms; sub-jobs cmt, progress statements sal).
struct criteri_commesse {
    criterio_selezione cms_codice;
    criterio_data cms_data, cms_data_chiusura, cms_data_consegna;
    criterio_selezione cms_responsabile;
    quint16 cms_chiusa = 2; // 0 open, 1 closed, 2 all
    criterio_selezione cms_tcms_codice;
    criterio_selezione cmt_codice;
    QString cmt_situazione; // "solo inserite", "ultimate", "aperto SAL", "tutte"
};

// The job clauses. "inclusa in" dates are bound as the query's parameters
// (da_/a_ + column, or the column alone for one day). With the sub-job join
// the caller's query joins cmt; without it the sub-job conditions become an
// exists on cmt of the job.
void scrivi_selezione_commesse(TMyQuery* query, bool forma_apertura, const criteri_commesse& criteri,
                               bool unione_sottocommesse);
// The agent clause (alias tag), always in the continuation form; which modes
// keep the rows without an agent is the clause's own rule.
void scrivi_selezione_agenti(TMyQuery* query, const criterio_selezione& tag_codice);
// The warehouse clause (alias tma); the negative modes keep the rows without
// a warehouse (a null code).
void scrivi_selezione_magazzini(TMyQuery* query, bool forma_apertura, const criterio_selezione& tma_codice);
