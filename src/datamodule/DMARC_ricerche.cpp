// TARC's record lookups, query helpers, validity periods, work tables and
// the decimals lookups: the routines that read and write through the
// module's connections.
#include "DMARC.h"

#include "Exception.h"
#include "RunTimeErrors.h"
#include "SqlIdentifier.h"
#include "TMyTable.h"
#include "Variants.h"
#include "query_vx.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// "*" or column names separated by ",".
void controlla_campi(const QString& campi)
{
    // A lone "*" is let through here because it is not a column name and the identifier check
    // below is for names.
    if (campi.trimmed() == u'*')
        return;
    for (const QString& campo : campi.split(u','))
        controlla_identificatore(campo.trimmed());
}

// Element `k` of an array of values, else the value itself.
QVariant valore_di(const QVariant& valori, int k)
{
    // A single value serves whatever key index is asked for: with keys "a;b" and the plain value
    // 5, both a and b are compared with 5.
    if (!vcl::VarIsArray(valori))
        return valori;
    const QVariantList elenco = valori.toList();
    // An array shorter than the key list raises ERangeError instead of leaving a key without a
    // value; surplus elements are ignored.
    if (k >= elenco.size())
        throw vcl::ERangeError();
    return elenco.at(k);
}

// Dates and date-times go through their own typed setters, so a pure date is bound without a time
// part. Other types, text that looks like a date included, are passed on as they are.
void assegna(TParam* parametro, const QVariant& valore)
{
    if (valore.typeId() == QMetaType::QDate)
        parametro->set_AsDate(valore.toDate());
    else if (valore.typeId() == QMetaType::QDateTime)
        parametro->set_AsDateTime(valore.toDateTime());
    else
        parametro->set_Value(valore);
}

QDate data_da_testo(const QString& testo)
{
    // The first format wants two-digit day and month, as in "05/03/2024"; the second also takes
    // "5/3/2024". Text that fits neither raises EConvertError, so the caller never receives an
    // invalid date.
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(testo.trimmed(), QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    throw vcl::EConvertError(QStringLiteral("'%1' is not a valid date").arg(testo));
}

} // namespace

// Table and column names cannot be bound as SQL parameters, so they are joined into the statement
// text. Callers pass them through here first, and a refused name throws before the statement is
// built.
void controlla_identificatore(const QString& nome)
{
    if (!db::is_identifier(nome, db::identifier::plain))
        throw vcl::Exception(QStringLiteral("nome di tabella o di colonna non valido: \"%1\"").arg(nome));
}

// ---------------------------------------------------------------------------
// Record lookups and query helpers

bool TARC::cerca_record(TMyConnection* connessione, const QString& tabella, const QString& campi_chiave,
                        const QString& campi, const QVariant& valori)
{
    TMyQuery_vx* ricerca = nullptr;
    // Each of the two connections has its own reusable search dataset. A null connection or a
    // different one selects none, and the search answers false without running or checking
    // anything.
    if (connessione && connessione == arc)
        ricerca = dataset_ricerca_arc;
    else if (connessione && connessione == arcdit)
        ricerca = dataset_ricerca;
    if (!ricerca)
        return false;

    controlla_identificatore(tabella);
    controlla_campi(campi);
    // Key names are separated by ";" while the columns to read are separated by ",". Keys are used
    // exactly as written, without trimming, because each one also becomes a parameter name.
    const QStringList chiavi = campi_chiave.split(u';');
    QStringList condizioni;
    for (const QString& chiave : chiavi) {
        controlla_identificatore(chiave);
        // For the keys "a;b" the pieces are " a = :a" and " b = :b", which join into " where a =
        // :a and  b = :b". The leading blank in each piece is what separates "where" from the
        // first key.
        condizioni << u' ' + chiave + QStringLiteral(" = :") + chiave;
    }
    // The dataset is shared by all searches on this connection, so the result of the previous one
    // is lost here. Read what is needed from it before searching again.
    ricerca->Close();
    ricerca->SQL().set_Text(QStringLiteral("select ") + campi + QStringLiteral(" from ") + tabella +
                            QStringLiteral(" where") + condizioni.join(QStringLiteral(" and ")));
    for (int k = 0; k < chiavi.size(); ++k)
        assegna(ricerca->ParamByName(chiavi.at(k)), valore_di(valori, k));
    return riapri_query(ricerca);
}

// Runs a full search through the same shared dataset, so it also replaces the row left there by an
// earlier cerca_record on that connection.
bool TARC::esiste_record(TMyConnection* connessione, const QString& tabella, const QString& campi_chiave,
                         const QVariant& valori)
{
    return cerca_record(connessione, tabella, campi_chiave, QStringLiteral("*"), valori);
}

// Closing first matters: opening a dataset that is already open does nothing, and the new
// parameter values would not be used. The dataset stays open afterwards, even when it is empty and
// the answer is false.
bool TARC::riapri_query(TDataSet* dataset) const
{
    dataset->Close();
    dataset->Open();
    return !dataset->IsEmpty();
}

// Tries the rate stored for exactly this day, then the one kept on the currency itself, and falls
// back to the neutral 1 when neither row exists. A daily row wins whatever it holds, even 0.
double TARC::cambio_valuta(const QString& tva_codice, const QDate& data) const
{
    const auto del_giorno = db::query(
        arcdit, QStringLiteral("select cambio from tvf where tva_codice = :tva_codice and data = :data"));
    if (del_giorno->apri({{"tva_codice", tva_codice}, {"data", data}}))
        return del_giorno->FieldByName(QStringLiteral("cambio"))->AsFloat();
    const auto della_valuta = db::query(arcdit, QStringLiteral("select cambio from tva where codice = :codice"));
    if (della_valuta->apri({{"codice", tva_codice}}))
        return della_valuta->FieldByName(QStringLiteral("cambio"))->AsFloat();
    return 1;
}

// ---------------------------------------------------------------------------
// Validity periods

namespace {

// The statements of one key of a dated table, each on its own query.
class periodi_validita {
public:
    // The first field is mandatory; the other four may be empty and then drop out of both
    // condition and ordering. Parameters are numbered by position, not by how many fields are
    // used: with the second field empty, the third still gets :campo_03 and so stays paired with
    // the third value.
    periodi_validita(const TARC& modulo, const QString& tabella, const std::array<QString, 5>& campi,
                     const std::array<QString, 5>& valori)
        : modulo_(modulo), tabella_(tabella), valori_(valori)
    {
        controlla_identificatore(tabella);
        controlla_identificatore(campi[0]);
        condizione_ << QStringLiteral(" where ") + campi[0] + QStringLiteral(" = :campo_01");
        ordine_ = QStringLiteral("order by ") + campi[0];
        for (size_t i = 1; i < campi.size(); ++i) {
            if (campi[i].isEmpty())
                continue;
            controlla_identificatore(campi[i]);
            condizione_ << QStringLiteral("and ") + campi[i] + QStringLiteral(" = :") + nome_parametro(i);
            ordine_ += u',' + campi[i];
        }
    }

    // The start of the first period after `data`, or of the last one before it.
    std::optional<QDate> inizio_successivo(const QDate& data) const
    {
        // The comparison is strict, here and in inizio_precedente, so the period starting on
        // `data` itself is never returned as its own neighbour.
        return inizio(QStringLiteral("and data_inizio > :data_inizio"), QStringLiteral(",data_inizio limit 1"), data);
    }
    std::optional<QDate> inizio_precedente(const QDate& data) const
    {
        return inizio(QStringLiteral("and data_inizio < :data_inizio"), QStringLiteral(",data_inizio desc limit 1"),
                      data);
    }

    // Sets the end of the period starting at `inizio`; false when there is none.
    bool chiudi(const QDate& inizio, const QDate& fine) const
    {
        const auto q = periodo(inizio);
        if (!q)
            return false;
        q->Edit();
        q->FieldByName(QStringLiteral("data_fine"))->set_AsDate(fine);
        q->Post();
        return true;
    }

private:
    // The row of the period starting at `inizio`; null when there is none.
    std::unique_ptr<TMyQuery_vx> periodo(const QDate& inizio) const
    {
        auto q = apri(QStringLiteral("*"), QStringLiteral("and data_inizio = :data_inizio"), QString(), inizio);
        return q->IsEmpty() ? nullptr : std::move(q);
    }

    static QString nome_parametro(size_t i) { return QStringLiteral("campo_0") + QString::number(i + 1); }

    // The first read only settles whether a row matches; the second sorts and takes one. The key
    // fields in the ordering are already held equal by the condition, so data_inizio decides:
    // ascending gives the nearest later start, descending the nearest earlier one.
    std::optional<QDate> inizio(const QString& confronto, const QString& verso, const QDate& data) const
    {
        if (apri(QStringLiteral("id"), confronto, QString(), data)->IsEmpty())
            return std::nullopt;
        const auto q = apri(QStringLiteral("data_inizio"), confronto, ordine_ + verso, data);
        return q->FieldByName(QStringLiteral("data_inizio"))->AsDate();
    }

    std::unique_ptr<TMyQuery_vx> apri(const QString& campi, const QString& confronto, const QString& ordine,
                                      const QDate& data) const
    {
        // Works on a copy, so the select prefix is put before "where" in this statement only and
        // condizione_ can serve the next call.
        QStringList righe = condizione_;
        righe.first().prepend(QStringLiteral("select ") + campi + QStringLiteral(" from ") + tabella_);
        righe << confronto;
        if (!ordine.isEmpty())
            righe << ordine;
        auto q = db::query(modulo_.arcdit, righe.join(u'\n'));
        // FindParam is used because a field left empty has no parameter in the statement; its
        // value is then skipped.
        for (size_t i = 0; i < valori_.size(); ++i)
            if (TParam* p = q->FindParam(nome_parametro(i)))
                p->set_AsString(valori_[i]);
        q->ParamByName(QStringLiteral("data_inizio"))->set_AsDate(data);
        modulo_.riapri_query(q.get());
        return q;
    }

    const TARC& modulo_;
    QString tabella_;
    std::array<QString, 5> valori_;
    QStringList condizione_;
    QString ordine_;
};

} // namespace

// Keeps the periods of one key contiguous around `data`. With starts on 1 January, 1 April and 1
// July, mode A for 1 April ends that period on 30 June and January's on 31 March. Mode D for 1
// April ends January's on 30 June, closing the gap; since neighbours are found by strict
// comparison, it works whether or not the April row is still there. Other modes return before any
// name is checked.
void TARC::cerca_record_validita(const QString& tabella, const QString& modo, const QString& campo_01,
                                 const QString& valore_01, const QString& campo_02, const QString& valore_02,
                                 const QString& campo_03, const QString& valore_03, const QString& campo_04,
                                 const QString& valore_04, const QString& campo_05, const QString& valore_05,
                                 const QDate& data) const
{
    if (modo != u'A' && modo != u'D')
        return;
    const periodi_validita periodi(*this, tabella, {campo_01, campo_02, campo_03, campo_04, campo_05},
                                   {valore_01, valore_02, valore_03, valore_04, valore_05});
    const auto fine_prima_del_successivo = [&] {
        const std::optional<QDate> successivo = periodi.inizio_successivo(data);
        // With no later period the end is data_massima, a text that must parse as day/month/year
        // or the call throws.
        return successivo ? successivo->addDays(-1) : data_da_testo(data_massima);
    };

    if (modo == u'A') {
        // A period that is not there has nothing to be kept consistent with:
        // editing the empty result would insert a row without key.
        if (!periodi.chiudi(data, fine_prima_del_successivo()))
            return;
        // The first period of a key has no predecessor, and then there is nothing to shorten.
        if (const std::optional<QDate> precedente = periodi.inizio_precedente(data))
            periodi.chiudi(*precedente, data.addDays(-1));
        return;
    }
    const QDate fine = fine_prima_del_successivo();
    if (const std::optional<QDate> precedente = periodi.inizio_precedente(data))
        periodi.chiudi(*precedente, fine);
}

// ---------------------------------------------------------------------------
// Per-user work tables

void TARC::svuota_tabella_utente(const QString& tabella) const
{
    // The table holds rows of several users, told apart by utn_codice; only those of the active
    // user are deleted.
    controlla_identificatore(tabella);
    arcsor->ExecSQL(QStringLiteral("delete from ") + tabella + QStringLiteral(" where utn_codice = :utn_codice"),
                    {sessione.utente_attivo});
}

// Empties the user's rows before opening, so nothing from an earlier use shows up. The table is
// closed before its connection, name and order are changed, and the user filter must be set before
// Open or other users' rows would be included.
void TARC::apri_tabella_utente(const QString& tabella, TMyTable& tabella_memoria, const QString& indice) const
{
    svuota_tabella_utente(tabella);
    tabella_memoria.Close();
    tabella_memoria.set_Connection(arcsor);
    tabella_memoria.set_TableName(tabella);
    tabella_memoria.set_OrderFields(indice);
    // The user code travels as a parameter of the table's condition.
    tabella_memoria.set_FilterSQL(QStringLiteral("utn_codice = :utn_codice"));
    // The parameter is reused if the table already has it and added otherwise, so the same table
    // object can be opened repeatedly.
    TParam* utente = tabella_memoria.FindParam(QStringLiteral("utn_codice"));
    if (!utente)
        utente = tabella_memoria.Params().Add(QStringLiteral("utn_codice"));
    utente->set_AsString(sessione.utente_attivo);
    tabella_memoria.Open();
}

// ---------------------------------------------------------------------------
// Decimals of units of measure and currencies

namespace {

// These two are answered when the row looked for does not exist; a stored 0 is returned as 0.
constexpr quint16 decimali_unita_sconosciuta = 4;
constexpr quint16 decimali_valuta_sconosciuta = 6;

const char* colonna_unita_per_scopo(const QString& scopo)
{
    if (scopo == QLatin1String("vendite"))
        return "tum_codice_vendite";
    if (scopo == QLatin1String("acquisti"))
        return "tum_codice_acquisti";
    if (scopo == QLatin1String("dsb"))
        return "tum_codice_dsb";
    // An unrecognised or empty purpose means the article's general unit.
    return "tum_codice";
}

} // namespace

void TARC::unita_misura_articolo(const QString& art_codice, QString& tum_codice) const
{
    const auto q = db::query(arcdit, QStringLiteral("select art.tum_codice from art where codice = :codice"));
    // The output is always assigned: an unknown article leaves it empty, not at its former value.
    tum_codice = q->apri({{"codice", art_codice}}) ? q->FieldByName(QStringLiteral("tum_codice"))->AsString()
                                                   : QString();
}

quint16 TARC::decimali_unita(const QString& tum_codice) const
{
    const auto q = db::query(arcdit, QStringLiteral("select decimali from tum where codice = :codice"));
    if (!q->apri({{"codice", tum_codice}}))
        return decimali_unita_sconosciuta;
    return quint16(q->FieldByName(QStringLiteral("decimali"))->AsInteger());
}

quint16 TARC::decimali_unita_misura(const QString& art_codice, const QString& scopo) const
{
    const auto q = db::query(arcdit,
                             QStringLiteral("select tum_codice, tum_codice_vendite, tum_codice_acquisti, "
                                            "tum_codice_dsb from art where codice = :codice"));
    if (!q->apri({{"codice", art_codice}}))
        return decimali_unita_sconosciuta;
    // An empty unit for the purpose falls back to the general one. For "vendite" with
    // tum_codice_vendite empty and tum_codice "KG", the decimals are those of "KG"; if that unit
    // has no row either, decimali_unita answers 4.
    QString unita = q->FieldByName(QLatin1String(colonna_unita_per_scopo(scopo)))->AsString();
    if (unita.isEmpty())
        unita = q->FieldByName(QStringLiteral("tum_codice"))->AsString();
    return decimali_unita(unita);
}

quint16 TARC::decimali_prezzo_valuta(const QString& tva_codice) const
{
    const auto q = db::query(arcdit, QStringLiteral("select decimali_prezzo from tva where codice = :codice"));
    if (!q->apri({{"codice", tva_codice}}))
        return decimali_valuta_sconosciuta;
    return quint16(q->FieldByName(QStringLiteral("decimali_prezzo"))->AsInteger());
}

// ---------------------------------------------------------------------------
// Article codes and audit stamps

void TARC::normalizza_codice_articolo(const QString& codice, bool sempre, const QString& eccetto,
                                      QString& risultato) const
{
    // Assigned before the test, so the caller gets the code unchanged when normalisation is off.
    // `sempre` overrides the company setting.
    risultato = codice;
    if (!sempre && dit->FieldByName(QStringLiteral("normalizza_art_codice"))->AsString() != QLatin1String("si"))
        return;
    // Each of these nine characters becomes "_", except the one equal to `eccetto`: "A/B:C" with
    // "/" excepted gives "A/B_C". The whole string is compared, so `eccetto` can spare one
    // character only; a longer text spares none.
    for (const QChar c : QStringLiteral("/\\:*?\"><|"))
        if (eccetto != QString(c))
            risultato.replace(c, u'_');
}

void TARC::dati_creazione_record(bool& trovato, TMyQuery* query, const QString& tabella, QString& utente_creazione,
                                 QDateTime& data_ora_creazione, QString& utente, QDateTime& data_ora) const
{
    controlla_identificatore(tabella);
    // Reads the stored row through a separate query on the caller's connection, so the caller's
    // dataset keeps its position and state.
    const auto q = db::query(query->Connection(),
                             QStringLiteral("select utente_creazione, data_ora_creazione, "
                                            "utente, data_ora from ") +
                                 tabella + QStringLiteral(" where id = :id"));
    trovato = q->apri({{"id", query->FieldByName(QStringLiteral("id"))->AsInteger()}});
    // When the row does not exist the four outputs keep the values they came in with, so callers
    // must test `trovato` first.
    if (!trovato)
        return;
    utente_creazione = q->FieldByName(QStringLiteral("utente_creazione"))->AsString();
    data_ora_creazione = q->FieldByName(QStringLiteral("data_ora_creazione"))->AsDateTime();
    utente = q->FieldByName(QStringLiteral("utente"))->AsString();
    data_ora = q->FieldByName(QStringLiteral("data_ora"))->AsDateTime();
}
