#include "ausili_prezzi.h"

#include "TField.h"
#include "TParams.h"
#include "query_vx.h"

#include <algorithm>
#include <charconv>

namespace {

// Whether `testo`, cut into lines at CR LF, LF or CR as a query's SQL is,
// gives `righe`.
bool stesse_righe(const QStringList& righe, const QString& testo)
{
    qsizetype riga = 0, inizio = 0;
    const auto uguale = [&](qsizetype fine) {
        return riga < righe.size() && QStringView(testo).mid(inizio, fine - inizio) == righe.at(riga++);
    };
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = testo.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        if (!uguale(i))
            return false;
        if (c == u'\r' && i + 1 < n && testo.at(i + 1) == u'\n')
            ++i;
        inizio = i + 1;
    }
    if (inizio < n && !uguale(n))
        return false;
    return riga == righe.size();
}

} // namespace

void imposta_testo(TMyQuery_vx& query, const QString& sql)
{
    query.Close();
    // The same text again would only be parsed again for the same
    // parameters, which keep their values either way.
    if (!stesse_righe(query.SQL().Lines(), sql))
        query.SQL().set_Text(sql);
}

namespace {

// The memos keep their values as typed by the engines' own call sites.
bool riapri_con_valori(TMyQuery_vx& query, valori_parametri valori)
{
    query.Close();
    for (const auto& [nome, valore] : valori)
        query.ParamByName(QLatin1String(nome))->set_Value(valore);
    query.Open();
    return !query.IsEmpty();
}

} // namespace

void scrivi_campo(TDataSet& riga, const char* campo, const QVariant& valore)
{
    riga.FieldByLiteral(campo)->set_Value(valore);
}

bool come_a_sei_decimali(double valore)
{
    // Both steps correctly rounded, as the text conversions are, without
    // their locale machinery: a summary row's every amount goes through it.
    char testo[400];
    const auto scritto = std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::fixed, 6);
    if (scritto.ec != std::errc())
        return QString::number(valore, 'f', 6).toDouble() == valore;
    double letto = 0;
    std::from_chars(testo, scritto.ptr, letto);
    return letto == valore;
}

QString chiave_apertura(const QString& testo, valori_parametri valori)
{
    QString chiave = testo;
    for (const auto& [nome, valore] : valori)
        chiave += QChar(0) + QLatin1String(nome) + QChar(1) + QString::number(valore.typeId()) + QChar(1) +
            valore.toString();
    return chiave;
}

bool apri_se_non_vuota(TMyQuery_vx& query, const QString& testo, valori_parametri valori, QSet<QString>* vuote)
{
    imposta_testo(query, testo);
    const QString chiave = vuote ? chiave_apertura(testo, valori) : QString();
    if (vuote && vuote->contains(chiave))
        return false;
    const bool trovata = riapri_con_valori(query, valori);
    if (vuote && !trovata)
        vuote->insert(chiave);
    return trovata;
}

memo_aperture::memo_aperture(std::function<std::unique_ptr<TMyQuery_vx>()> crea) : crea_(std::move(crea)) {}

memo_aperture::~memo_aperture() = default;

void memo_aperture::dimentica()
{
    da_parte_.clear();
    testi_.clear();
    chiave_.clear();
    dati_validi_ = false;
}

// chiave_apertura with the text's place among those met instead of the
// text: a key made and hashed at every opening stays short.
QString memo_aperture::chiave_memo(const QString& testo, valori_parametri valori)
{
    auto t = std::find(testi_.begin(), testi_.end(), testo);
    if (t == testi_.end())
        t = testi_.insert(t, testo);
    return QString::number(t - testi_.begin()) + chiave_apertura(QString(), valori);
}

// The query holds what chiave_ names: its text and its values are still
// those it was opened with through `apri`.
bool memo_aperture::corrente_valida(const TMyQuery_vx& query) const
{
    if (!query.Active() || chiave_.isEmpty() || query.SQL().Text() != testo_)
        return false;
    for (const auto& [nome, valore] : valori_) {
        const TParam* p = query.FindParam(nome);
        if (!p || p->Value() != valore)
            return false;
    }
    return true;
}

// The key of this call would be chiave_ and the query still holds it,
// told without making the key or the query's whole text: its lines and its
// parameters as they were when it was opened.
bool memo_aperture::stessa_apertura(const TMyQuery_vx& query, const QString& testo, valori_parametri valori) const
{
    if (!dati_validi_ || !query.Active() || chiave_.isEmpty() || query.SQL().Lines() != righe_)
        return false;
    if (testo.isEmpty() ? !chiave_dal_testo_ : testo != testo_chiave_)
        return false;
    if (valori.size() != dati_.size())
        return false;
    auto dato = dati_.begin();
    for (const auto& [nome, valore] : valori) {
        if (qstrcmp(nome, dato->nome) != 0 || valore.typeId() != dato->tipo || valore.toString() != dato->testo)
            return false;
        ++dato;
    }
    for (const auto& [nome, valore] : valori_) {
        const TParam* p = query.FindParam(nome);
        if (!p || p->Value() != valore)
            return false;
    }
    return true;
}

bool memo_aperture::apri(std::unique_ptr<TMyQuery_vx>& query, const QString& testo, valori_parametri valori)
{
    if (!attivo) {
        chiave_.clear();
        if (!testo.isEmpty())
            imposta_testo(*query, testo);
        return riapri_con_valori(*query, valori);
    }
    if (stessa_apertura(*query, testo, valori)) {
        query->First();
        return !query->IsEmpty();
    }
    // Until this opening is through, what the fields say is not what the
    // query holds.
    dati_validi_ = false;
    testo_chiave_ = testo.isEmpty() ? query->SQL().Text() : testo;
    const QString chiave = chiave_memo(testo_chiave_, valori);
    const bool valida = corrente_valida(*query);
    if (valida && chiave == chiave_) {
        query->First();
        return !query->IsEmpty();
    }
    std::unique_ptr<TMyQuery_vx> trovata;
    if (const auto t = da_parte_.find(chiave); t != da_parte_.end()) {
        trovata = std::move(t->second);
        da_parte_.erase(t);
    }
    // The one open now waits aside under its own key; one that no longer
    // holds what its key says is opened again.
    const bool gia_letta = trovata != nullptr;
    const QString testo_attuale = query->SQL().Text();
    if (valida) {
        da_parte_[chiave_] = std::move(query);
        query = gia_letta ? std::move(trovata) : crea_();
    } else if (gia_letta) {
        query = std::move(trovata);
    }
    chiave_ = chiave;
    if (!gia_letta) {
        if (!testo.isEmpty())
            imposta_testo(*query, testo);
        else if (query->SQL().Text().isEmpty())
            query->SQL().set_Text(testo_attuale);
        riapri_con_valori(*query, valori);
    }
    testo_ = query->SQL().Text();
    righe_ = query->SQL().Lines();
    chiave_dal_testo_ = testo_chiave_ == testo_;
    valori_.clear();
    dati_.clear();
    for (const auto& [nome, valore] : valori) {
        if (const TParam* p = query->FindParam(QLatin1String(nome)))
            valori_.emplace_back(QLatin1String(nome), p->Value());
        dati_.push_back({nome, valore.typeId(), valore.toString()});
    }
    dati_validi_ = true;
    query->First();
    return !query->IsEmpty();
}
