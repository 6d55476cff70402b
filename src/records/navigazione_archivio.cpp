/*
 * Writes and runs the four queries that move an archive screen to its first, last, next or
 * previous record. A definition of table, key columns and filters is turned into four SQL texts by
 * one of three builders: for a single key, a key of several columns, or a rows' key. Each
 * parameter is named after its key column, and the moving functions rely on this to copy values
 * between rows by name. The texts must be written before a move; a move opens its query and, on a
 * hit, reopens the destination on the key found.
 */
#include "navigazione_archivio.h"

#include <QStringList>
#include <memory>

#include "DMARC.h"
#include "Exception.h"
#include "FieldConvert.h"
#include "TField.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

// A table name may carry its database ("arc.prg"): each part is checked.
void controlla_tabella_navigazione(const QString& tabella)
{
    // Names cannot be bound as parameters, so they are checked before they are joined into SQL.
    for (const QString& parte : tabella.split(u'.'))
        controlla_identificatore(parte);
}

QStringList nomi_chiave_navigazione(const definizione_navigazione& d)
{
    QStringList nomi;
    for (const campo_chiave_navigazione& c : d.chiave) {
        controlla_identificatore(c.nome);
        nomi << c.nome;
    }
    return nomi;
}

QString segnaposto_chiave(const QString& nome) { return u':' + nome; }

// The conditions appended to the queries of the archive screens' keys.
QString condizioni_aggiunte(const definizione_navigazione& d, bool con_filtro_archivio)
{
    // Each addition opens with "and", so it must follow a condition; the builders put one right
    // after "where".
    QString testo;
    if (!d.filtro_base.isEmpty())
        testo += QStringLiteral(" and ") + d.filtro_base;
    // The filter is one condition, whatever "or" it holds.
    if (con_filtro_archivio && !d.filtro_archivio.isEmpty())
        testo += QStringLiteral(" and (") + d.filtro_archivio + u')';
    return testo;
}

// ---- one key field

struct testi_query_navigazione {
    QString primo, ultimo, successivo, precedente;
};

// `compreso` lets in the empty or zero value. A date ignores it: its bound is a parameter, filled
// later by lega_limiti_data.
QString limite_inferiore(const campo_chiave_navigazione& c, bool compreso)
{
    switch (c.genere) {
    case genere_chiave::testo: return c.nome + (compreso ? QStringLiteral(" >= ''") : QStringLiteral(" > ''"));
    case genere_chiave::data: return c.nome + QStringLiteral(" > ") + segnaposto_chiave(c.nome);
    case genere_chiave::altro: break;
    }
    return c.nome + (compreso ? QStringLiteral(" >= 0") : QStringLiteral(" > 0"));
}

testi_query_navigazione testi_chiave_singola(const definizione_navigazione& d)
{
    const campo_chiave_navigazione& c = d.chiave.front();
    const QString& k = c.nome;
    const QString inizio = QStringLiteral("select ") + k + QStringLiteral(" from ") + d.tabella +
        QStringLiteral(" where ");
    QString ultimo;
    switch (c.genere) {
    case genere_chiave::testo: ultimo = k + QStringLiteral(" < 'zzzzzzzz'"); break;
    case genere_chiave::data: ultimo = k + QStringLiteral(" <= ") + segnaposto_chiave(k); break;
    case genere_chiave::altro: ultimo = k + QStringLiteral(" <= 9999999999"); break;
    }
    const QString aggiunte = condizioni_aggiunte(d, true);
    const QString crescente = QStringLiteral(" order by ") + k + QStringLiteral(" limit 1");
    const QString decrescente = QStringLiteral(" order by ") + k + QStringLiteral(" desc limit 1");
    // Next and previous are strict, so the current record is left out and one row is enough. For a
    // text key codice in table art, with no filters, the first query is "select codice from art
    // where codice > '' order by codice limit 1".
    return {inizio + limite_inferiore(c, false) + aggiunte + crescente, inizio + ultimo + aggiunte + decrescente,
            inizio + k + QStringLiteral(" > ") + segnaposto_chiave(k) + aggiunte + crescente,
            inizio + k + QStringLiteral(" < ") + segnaposto_chiave(k) + aggiunte + decrescente};
}

// ---- a key of several fields

QString limite_superiore_multiplo(const campo_chiave_navigazione& c)
{
    switch (c.genere) {
    case genere_chiave::testo: return c.nome + QStringLiteral(" < 'zzzzzzzz'");
    case genere_chiave::data: return c.nome + QStringLiteral(" < ") + segnaposto_chiave(c.nome);
    case genere_chiave::altro: break;
    }
    return c.nome + QStringLiteral(" < 9999999999");
}

// From the current key on, in key order, the current record included:
// "k0 > :k0 or (k0 = :k0 and (k1 > :k1 or (k1 = :k1 and k2 >= :k2)))".
QString dalla_chiave_corrente(const QStringList& nomi, const QString& verso)
{
    // Built from the innermost column outwards. Only the last column takes the "=", which is what
    // includes the current record. With a, b and ">" it starts as "b >= :b" and ends as "(a > :a
    // or (a = :a and b >= :b))".
    QString condizione = nomi.back() + u' ' + verso + QStringLiteral("= ") + segnaposto_chiave(nomi.back());
    for (qsizetype i = nomi.size() - 2; i >= 0; --i) {
        const QString& k = nomi[i];
        const bool semplice = i == nomi.size() - 2;
        condizione = k + u' ' + verso + u' ' + segnaposto_chiave(k) + QStringLiteral(" or (") + k +
            QStringLiteral(" = ") + segnaposto_chiave(k) + QStringLiteral(" and ") +
            (semplice ? condizione : u'(' + condizione + u')') + u')';
    }
    // The outer parentheses keep the "or" together when further "and" conditions follow.
    return u'(' + condizione + u')';
}

testi_query_navigazione testi_chiave_multipla(const definizione_navigazione& d)
{
    const QStringList nomi = nomi_chiave_navigazione(d);
    QString primo, ultimo;
    for (size_t i = 0; i < d.chiave.size(); ++i) {
        const QString unione = i == 0 ? QString() : QStringLiteral(" and ");
        // Only the first column must be above empty or zero; a later text or number column may
        // hold it, so a row such as ('A', 0) can be the first.
        primo += unione + limite_inferiore(d.chiave[i], i > 0);
        ultimo += unione + limite_superiore_multiplo(d.chiave[i]);
    }
    QStringList decrescenti;
    // In SQL "desc" applies to one column, so each gets its own; a single one at the end would
    // reverse just the last.
    for (const QString& k : nomi)
        decrescenti << k + QStringLiteral(" desc ");
    const QString inizio = QStringLiteral("select ") + nomi.join(u',') + QStringLiteral(" from ") + d.tabella +
        QStringLiteral(" where ");
    // The archive filter is not applied to a key of several columns.
    const QString aggiunte = condizioni_aggiunte(d, false);
    const QString crescente = QStringLiteral(" order by ") + nomi.join(u',');
    const QString decrescente = QStringLiteral(" order by ") + decrescenti.join(u',');
    // Next and previous ask for two rows, the current record and its neighbour; apri_vicino skips
    // the current one.
    return {inizio + primo + aggiunte + crescente + QStringLiteral(" limit 1"),
            inizio + ultimo + aggiunte + decrescente + QStringLiteral(" limit 1"),
            inizio + dalla_chiave_corrente(nomi, QStringLiteral(">")) + aggiunte + crescente +
                QStringLiteral(" limit 2"),
            inizio + dalla_chiave_corrente(nomi, QStringLiteral("<")) + aggiunte + decrescente +
                QStringLiteral(" limit 2")};
}

// ---- the rows' key of "gesgri" and "gestree"

testi_query_navigazione testi_chiave_righe(const definizione_navigazione& d)
{
    // Only the first key column counts here, and `testo_extra` is joined on as it stands, so when
    // it is not empty it must bring its own blank and "and".
    const QString& k = d.chiave.front().nome;
    const QString inizio = QStringLiteral("select ") + k + QStringLiteral(" from ") + d.tabella +
        QStringLiteral(" where ") + k;
    const QString& e = d.testo_extra;
    const QString crescente = QStringLiteral(" order by ") + k + QStringLiteral(" limit 1");
    const QString decrescente = QStringLiteral(" order by ") + k + QStringLiteral(" desc") + QStringLiteral(" limit 1");
    const QString limite_ultimo = d.codice_ultimo_numerico ? QStringLiteral(" < 99999999999")
                                                           : QStringLiteral(" < 'zzzzzzzz'");
    return {inizio + QStringLiteral(" > ''") + e + crescente, inizio + limite_ultimo + e + decrescente,
            inizio + QStringLiteral(" > ") + segnaposto_chiave(k) + e + crescente,
            inizio + QStringLiteral(" < ") + segnaposto_chiave(k) + e + decrescente};
}

// The date bounds of First and Last, bound to the parameters named like
// the date key columns.
void lega_limiti_data(const definizione_navigazione& d, const query_navigazione& q)
{
    if (d.chiave_righe)
        return;
    const bool singola = d.chiave.size() == 1;
    for (const campo_chiave_navigazione& c : d.chiave) {
        if (c.genere != genere_chiave::data)
            continue;
        q.primo->ParamByName(c.nome)->set_AsDate(QDate(1, 1, 1));
        // A single date key is compared with "<=", so `data_massima` itself can be found; with
        // several columns the comparison is "<" and stops short of 2999-12-31.
        q.ultimo->ParamByName(c.nome)->set_AsDate(singola ? d.data_massima : QDate(2999, 12, 31));
    }
}

void imposta_testo_navigazione(TMyQuery* query, const QString& testo)
{
    query->Close();
    query->SQL().set_Text(testo);
}

// ---- moving

void annulla_se_in_modifica(TMyQuery* destinazione)
{
    // Pending changes are dropped, not saved, so a caller that wants to keep them must post before
    // moving.
    if (destinazione->editing())
        destinazione->Cancel();
}

// Opens `destinazione` with the key of the current row of `riga`: each
// parameter takes the value of the row's column of the same name.
void apri_sulla_riga_navigazione(TMyQuery* destinazione, const TDataSet& riga)
{
    for (int i = 0; i < destinazione->ParamCount(); ++i) {
        TParam* parametro = destinazione->Params(i);
        if (const TField* campo = riga.FindField(parametro->Name()))
            parametro->set_Value(campo->Value());
    }
    destinazione->Close();
    destinazione->Open();
}

bool stessa_chiave_navigazione(const TDataSet& riga, const TDataSet& corrente)
{
    for (int i = 0; i < riga.FieldCount(); ++i) {
        const TField* campo = riga.Fields(i);
        // The values are compared as text, and only over the columns `riga` holds, which are the
        // key.
        if (db::variant_text(campo->Value()) != db::variant_text(corrente.FieldByName(campo->FieldName())->Value()))
            return false;
    }
    return true;
}

} // namespace

genere_chiave genere_chiave_di(TFieldType tipo)
{
    switch (tipo) {
    case ftString:
    case ftWideString: return genere_chiave::testo;
    case ftDate: return genere_chiave::data;
    default: return genere_chiave::altro;
    }
}

query_navigazione crea_query_navigazione(QObject* owner, TMyConnection* connessione)
{
    const auto crea = [&](const char* nome) {
        auto* query = vcl::query(owner, QString::fromLatin1(nome), connessione);
        return query;
    };
    return {crea("tabella_primo"), crea("tabella_ultimo"), crea("tabella_successivo"), crea("tabella_precedente")};
}

std::vector<campo_chiave_navigazione> chiave_dalla_tabella(TMyConnection* connessione, const QString& tabella,
                                                           const QStringList& nomi)
{
    controlla_tabella_navigazione(tabella);
    for (const QString& nome : nomi)
        controlla_identificatore(nome);
    TMyQuery_vx colonne;
    colonne.set_Connection(connessione);
    // "limit 0" fetches no rows: the query is opened just for the types of its columns.
    colonne.SQL().set_Text(QStringLiteral("select ") + nomi.join(u',') + QStringLiteral(" from ") + tabella +
                           QStringLiteral(" limit 0"));
    colonne.Open();
    std::vector<campo_chiave_navigazione> chiave;
    for (const QString& nome : nomi)
        chiave.push_back({nome, genere_chiave_di(colonne.FieldByName(nome)->DataType())});
    return chiave;
}

void scrivi_query_navigazione(const definizione_navigazione& d, const query_navigazione& q)
{
    // The builders take the front or back of the key, which an empty list does not have.
    if (d.chiave.empty())
        throw vcl::Exception(QStringLiteral("chiave dell'archivio non definita"));
    controlla_tabella_navigazione(d.tabella);
    // Called for its check alone; two of the three builders use the name without one.
    nomi_chiave_navigazione(d);
    const testi_query_navigazione t = d.chiave_righe ? testi_chiave_righe(d)
        : d.chiave.size() == 1                       ? testi_chiave_singola(d)
                                                     : testi_chiave_multipla(d);
    imposta_testo_navigazione(q.primo, t.primo);
    imposta_testo_navigazione(q.ultimo, t.ultimo);
    imposta_testo_navigazione(q.successivo, t.successivo);
    imposta_testo_navigazione(q.precedente, t.precedente);
    // The bounds go in last because they belong to parameters named in the new texts.
    lega_limiti_data(d, q);
}

esito_navigazione apri_estremo(TMyQuery* estremo, TMyQuery* destinazione)
{
    annulla_se_in_modifica(destinazione);
    estremo->Close();
    estremo->Open();
    if (estremo->IsEmpty())
        return esito_navigazione::nessun_record;
    apri_sulla_riga_navigazione(destinazione, *estremo);
    return esito_navigazione::aperto;
}

// `chiave_multipla` must agree with how the texts were built: with a single key the rows hold no
// current record to skip.
esito_navigazione apri_vicino(TMyQuery* vicino, TMyQuery* destinazione, bool chiave_multipla, int messaggio)
{
    // Cancelling comes first so that the key read below is the stored one and not one being typed;
    // a cancelled insertion may also leave no record, which the next test catches.
    annulla_se_in_modifica(destinazione);
    if (!destinazione->Active() || destinazione->IsEmpty())
        return esito_navigazione::senza_record_corrente;
    for (int i = 0; i < vicino->ParamCount(); ++i) {
        TParam* parametro = vicino->Params(i);
        parametro->set_Value(destinazione->FieldByName(parametro->Name())->Value());
    }
    vicino->Close();
    vicino->Open();
    // The current record comes first; a record outside the base filter
    // does not, and then the first row is already the next one.
    if (chiave_multipla)
        while (!vicino->Eof() && stessa_chiave_navigazione(*vicino, *destinazione))
            vicino->Next();
    // With several key columns the current record may be the only row. Given (A,1) and (A,2),
    // moving on from (A,2) returns just (A,2); the loop passes it and reaches the end, the message
    // is shown, and First() goes back so that it is reopened. With a single key the result is
    // empty and the destination stays open on its record.
    if (vicino->IsEmpty() || vicino->Eof()) {
        mostra_messaggio(messaggio, QString());
        if (!vicino->IsEmpty()) {
            vicino->First();
            apri_sulla_riga_navigazione(destinazione, *vicino);
        }
        return esito_navigazione::fine_archivio;
    }
    apri_sulla_riga_navigazione(destinazione, *vicino);
    return esito_navigazione::aperto;
}
