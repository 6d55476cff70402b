#include "ausili_prezzi.h"

#include "TField.h"
#include "TParams.h"
#include "query_vx.h"

#include <QDate>

#include <algorithm>
#include <charconv>

namespace {

// Whether `testo`, cut into lines at CR LF, LF or CR as a query's SQL is,
// gives `righe`: each line is compared where it should stand, and only the
// line ends between them are looked at.
bool stesse_righe(const QStringList& righe, const QString& testo)
{
    const QStringView t(testo);
    const qsizetype n = t.size();
    qsizetype inizio = 0;
    for (qsizetype riga = 0; riga < righe.size(); ++riga) {
        const QString& attesa = righe.at(riga);
        const qsizetype fine = inizio + attesa.size();
        if (fine > n || t.mid(inizio, attesa.size()) != attesa || attesa.contains(u'\r') || attesa.contains(u'\n'))
            return false;
        if (fine == n)
            return riga + 1 == righe.size();
        if (t.at(fine) != u'\r' && t.at(fine) != u'\n')
            return false;
        inizio = fine + (t.at(fine) == u'\r' && fine + 1 < n && t.at(fine + 1) == u'\n' ? 2 : 1);
        if (inizio == n)
            return riga + 1 == righe.size();
    }
    return n == 0;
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

namespace {

// Equal values hash alike; a type without its own hash leaves it to the
// comparison.
size_t hash_valore(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: return qHash(*static_cast<const QString*>(v.constData()));
    case QMetaType::Int: return qHash(*static_cast<const int*>(v.constData()));
    case QMetaType::LongLong: return qHash(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Double: return qHash(*static_cast<const double*>(v.constData()));
    case QMetaType::QDate: return qHash(*static_cast<const QDate*>(v.constData()));
    default: return 0;
    }
}

size_t hash_apertura(int testo, valori_parametri valori)
{
    size_t h = size_t(testo);
    for (const auto& valore : valori)
        h ^= hash_valore(valore.second) + size_t(valore.second.typeId()) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// The same value of the same type: what the text of each would tell.
bool stesso_valore(const QVariant& a, const QVariant& b) { return a.typeId() == b.typeId() && a == b; }

} // namespace

chiave_apertura::chiave_apertura(int testo, valori_parametri valori) : testo(testo), hash(hash_di(testo, valori))
{
    this->valori.reserve(valori.size());
    for (const auto& [nome, valore] : valori)
        this->valori.emplace_back(QByteArray(nome), valore);
}

size_t chiave_apertura::hash_di(int testo, valori_parametri valori) { return hash_apertura(testo, valori); }

bool chiave_apertura::uguale(int testo_chiamata, size_t hash_chiamata, valori_parametri valori_chiamata) const
{
    if (testo != testo_chiamata || hash != hash_chiamata || valori.size() != valori_chiamata.size())
        return false;
    auto v = valori.begin();
    for (const auto& [nome, valore] : valori_chiamata) {
        if (v->first != nome || !stesso_valore(v->second, valore))
            return false;
        ++v;
    }
    return true;
}

int testi_incontrati::posto(const QString& testo)
{
    auto t = std::find(testi_.begin(), testi_.end(), testo);
    if (t == testi_.end())
        t = testi_.insert(t, testo);
    return int(t - testi_.begin());
}

bool aperture_vuote::contiene(const QString& testo, valori_parametri valori)
{
    const int posto = testi_.posto(testo);
    const size_t hash = chiave_apertura::hash_di(posto, valori);
    for (auto [c, fine] = chiavi_.equal_range(hash); c != fine; ++c)
        if (c->second.uguale(posto, hash, valori))
            return true;
    return false;
}

void aperture_vuote::aggiungi(const QString& testo, valori_parametri valori)
{
    chiave_apertura c(testi_.posto(testo), valori);
    const size_t hash = c.hash;
    chiavi_.emplace(hash, std::move(c));
}

void aperture_vuote::clear()
{
    chiavi_.clear();
    testi_.clear();
}

bool apri_se_non_vuota(TMyQuery_vx& query, const QString& testo, valori_parametri valori, aperture_vuote* vuote)
{
    imposta_testo(query, testo);
    if (vuote && vuote->contiene(testo, valori))
        return false;
    const bool trovata = riapri_con_valori(query, valori);
    if (vuote && !trovata)
        vuote->aggiungi(testo, valori);
    return trovata;
}

memo_aperture::memo_aperture(std::function<std::unique_ptr<TMyQuery_vx>()> crea) : crea_(std::move(crea)) {}

memo_aperture::~memo_aperture() = default;

void memo_aperture::dimentica()
{
    da_parte_.clear();
    testi_.clear();
    corrente_ = stato();
    dati_validi_ = false;
}

namespace {

int posto_parametro(const TMyQuery_vx& query, const TParam* p)
{
    const TParams& parametri = query.Params();
    for (int i = 0; i < parametri.Count(); ++i)
        if (parametri[i] == p)
            return i;
    return -1;
}

} // namespace

// The parameters still hold what the query was opened with.
bool memo_aperture::parametri_invariati(const TMyQuery_vx& query) const
{
    // The text is the one opened, so each name stands where it stood: it
    // is searched for only if the parameters were made again otherwise.
    const TParams& parametri = query.Params();
    for (const stato::parametro& a : corrente_.valori) {
        const bool al_posto = a.posto >= 0 && a.posto < parametri.Count() && parametri[a.posto]->Name() == a.nome;
        const TParam* p = al_posto ? parametri[a.posto] : query.FindParam(a.nome);
        if (!p || p->Value() != a.valore)
            return false;
    }
    return true;
}

// The query holds what corrente_ names: its text and its values are still
// those it was opened with through `apri`.
bool memo_aperture::corrente_valida(const TMyQuery_vx& query) const
{
    return query.Active() && corrente_.chiave.testo >= 0 && query.SQL().Lines() == corrente_.righe &&
        parametri_invariati(query);
}

// The key of this call would be corrente_'s and the query still holds it,
// told without making the key or the query's whole text: its lines and its
// parameters as they were when it was opened.
bool memo_aperture::stessa_apertura(const TMyQuery_vx& query, const QString& testo, valori_parametri valori) const
{
    const stato& c = corrente_;
    if (!dati_validi_ || !query.Active() || c.chiave.testo < 0 || query.SQL().Lines() != c.righe)
        return false;
    if (testo.isEmpty() ? !c.dal_testo : testo != c.testo_chiave)
        return false;
    if (valori.size() != c.chiave.valori.size())
        return false;
    auto dato = c.chiave.valori.begin();
    for (const auto& [nome, valore] : valori) {
        if (dato->first != nome || !stesso_valore(dato->second, valore))
            return false;
        ++dato;
    }
    return parametri_invariati(query);
}

bool memo_aperture::apri(std::unique_ptr<TMyQuery_vx>& query, const QString& testo, valori_parametri valori)
{
    if (!attivo) {
        corrente_.chiave = chiave_apertura();
        if (!testo.isEmpty())
            imposta_testo(*query, testo);
        return riapri_con_valori(*query, valori);
    }
    if (stessa_apertura(*query, testo, valori)) {
        query->First();
        return !query->IsEmpty();
    }
    // Until this opening is through, corrente_ is not what the query
    // holds. The lines kept are those of its text: the same lines need not
    // be joined again.
    dati_validi_ = false;
    const bool valida = corrente_valida(*query);
    const QString testo_chiave = !testo.isEmpty() ? testo
        : query->SQL().Lines() == corrente_.righe ? corrente_.testo
                                                  : query->SQL().Text();
    const int posto = testi_.posto(testo_chiave);
    const size_t hash = chiave_apertura::hash_di(posto, valori);
    if (valida && corrente_.chiave.uguale(posto, hash, valori)) {
        dati_validi_ = true;
        query->First();
        return !query->IsEmpty();
    }
    std::unique_ptr<TMyQuery_vx> trovata;
    stato suo;
    for (auto [t, fine] = da_parte_.equal_range(hash); t != fine; ++t)
        if (t->second.first.chiave.uguale(posto, hash, valori)) {
            suo = std::move(t->second.first);
            trovata = std::move(t->second.second);
            da_parte_.erase(t);
            break;
        }
    // The one open now waits aside with what it holds; one that no longer
    // holds what its key says is opened again.
    const bool gia_letta = trovata != nullptr;
    if (valida) {
        const size_t h = corrente_.chiave.hash;
        da_parte_.emplace(h, std::pair(std::move(corrente_), std::move(query)));
        query = gia_letta ? std::move(trovata) : crea_();
    } else if (gia_letta) {
        query = std::move(trovata);
    }
    if (gia_letta) {
        corrente_ = std::move(suo);
    } else {
        corrente_ = stato();
        corrente_.chiave = chiave_apertura(posto, valori);
        if (!testo.isEmpty())
            imposta_testo(*query, testo);
        else if (query->SQL().Count() == 0)
            query->SQL().set_Text(testo_chiave);
        riapri_con_valori(*query, valori);
        corrente_.testo = query->SQL().Text();
        corrente_.righe = query->SQL().Lines();
        corrente_.testo_chiave = testo_chiave;
        corrente_.dal_testo = testo_chiave == corrente_.testo;
        for (const auto& [nome, valore] : valori)
            if (const TParam* p = query->FindParam(QLatin1String(nome)))
                corrente_.valori.push_back({QLatin1String(nome), p->Value(), posto_parametro(*query, p)});
    }
    dati_validi_ = true;
    query->First();
    return !query->IsEmpty();
}
