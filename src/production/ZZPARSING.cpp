/*
 * Evaluates an arithmetic formula by recursive descent over a cleaned copy of its text. Execute
 * strips blanks, folds ASCII letters to upper case, checks the parentheses and appends a
 * terminator; ParseExpression, ParseTerm and ParseFactor then call each other and consume
 * characters by moving the shared position FCurPos. A factor is tried as a number, a constant, a
 * user function and a built-in function, and an attempt that does not match leaves the position
 * where it found it. User functions live in one process-wide registry, while text and position
 * belong to each parser.
 */
#include "ZZPARSING.h"

#include <QByteArray>
#include <QStringView>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <numbers>

#include "FormatSettings.h"
#include "RunTimeErrors.h"

namespace {

const QString condizione_non_valida = QStringLiteral("Condizione non valida");
const QString errore_di_sintassi = QStringLiteral("Errore di sintassi");
const QString divisione_per_zero = QStringLiteral("Divisione per zero");
const QString operazione_non_valida = QStringLiteral("Operazione non valida per dati in floating point");

struct nomi_senza_maiuscole {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};
using registro_funzioni_utente = std::map<QString, TUserFunction, nomi_senza_maiuscole>;

// The registry exists from the first registration until its last name goes.
// Only the main thread evaluates formulas, so it has no lock.
std::unique_ptr<registro_funzioni_utente> funzioni_utente;

registro_funzioni_utente& UserFunctionList()
{
    if (!funzioni_utente)
        funzioni_utente = std::make_unique<registro_funzioni_utente>();
    return *funzioni_utente;
}

void FreeUserFunctionList() { funzioni_utente.reset(); }

bool lettera_o_sottolineato(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }

bool cifra_decimale(QChar c) { return c >= u'0' && c <= u'9'; }

bool cifra_esadecimale(QChar c) { return cifra_decimale(c) || (c >= u'A' && c <= u'F'); }

// The whole text as a decimal literal, read the same whatever the process's
// locale (Qt sets the user's, whose decimal point may be ",").
bool testo_in_numero(const QString& testo, long double& valore)
{
    static const locale_t locale_c = newlocale(LC_ALL_MASK, "C", nullptr);
    const QByteArray byte = testo.toLatin1();
    char* fine = nullptr;
    errno = 0;
    // strtold reads the longest valid start of the text: for "1.2.3" it stops at the second point,
    // and the leftover makes the test below refuse it.
    const long double letto = strtold_l(byte.constData(), &fine, locale_c);
    // A literal beyond the range is no number either.
    if (fine == byte.constData() || *fine != '\0' || std::isinf(letto))
        return false;
    valore = letto;
    return true;
}

// The plain arithmetic's fault, as the run-time library raises it.
long double risultato_aritmetico(long double r)
{
    if (std::isnan(r))
        throw vcl::EInvalidOp();
    if (std::isinf(r))
        throw vcl::EOverflow();
    return r;
}

[[noreturn]] void operazione_non_valida_errore() { throw VXParserError(operazione_non_valida); }

// Through a 64-bit integer, as the functions that round work.
long double intero_64(long double x)
{
    // Written as a negated range so that NaN fails it too; converting a value outside the range to
    // long long is undefined. Both bounds are exact in the 64-bit mantissa.
    if (!(x >= -9223372036854775808.0L && x <= 9223372036854775807.0L))
        operazione_non_valida_errore();
    return static_cast<long double>(static_cast<long long>(x));
}

// To the nearest integer, halves to the even neighbour.
long double arrotondamento_pari(long double x)
{
    // 2.5 has an even whole part and stays 2, 3.5 goes to 4, and -3.5 goes to -4 because the step
    // follows the sign of x.
    const long double intero = std::trunc(x);
    const long double parte = std::fabs(x - intero);
    if (parte > 0.5L || (parte == 0.5L && std::fmod(intero, 2.0L) != 0))
        return intero + (x < 0 ? -1 : 1);
    return intero;
}

long double arcoseno(long double x)
{
    if (x < -1 || x > 1)
        operazione_non_valida_errore();
    if (x == 1)
        return std::numbers::pi_v<long double> / 2;
    if (x == -1)
        return -std::numbers::pi_v<long double> / 2;
    return std::atan(x / std::sqrt(1 - x * x));
}

// In the order the names are tried: SQRT before SQR.
const char* const funzioni_predefinite[] = {"ARCTAN", "COS",    "SIN",  "TAN", "ABS",  "EXP",   "LN",
                                            "LOG",    "SQRT",   "SQR",  "INT", "FRAC", "TRUNC", "ROUND",
                                            "ARCSIN", "ARCCOS", "SIGN", "NOT", "CEIL"};

// The number is the index in funzioni_predefinite, so the array and these cases must change
// together; the last name, CEIL, falls to default.
long double funzione_predefinita(int numero, long double x)
{
    using std::numbers::pi_v;
    switch (numero) {
    case 0: return std::atan(x);
    case 1: return std::cos(x);
    case 2: return std::sin(x);
    case 3: {
        const long double coseno = std::cos(x);
        if (coseno == 0)
            throw VXParserError(divisione_per_zero);
        return std::sin(x) / coseno;
    }
    case 4: return std::fabs(x);
    case 5: return std::exp(x);
    case 6:
    case 7:
        if (x <= 0)
            operazione_non_valida_errore();
        return numero == 6 ? std::log(x) : std::log(x) / std::log(10.0L);
    case 8:
        if (x < 0)
            operazione_non_valida_errore();
        return std::sqrt(x);
    case 9: return x * x;
    // INT and ROUND share this rule: both give 3 for 2.7, where TRUNC gives 2.
    case 10:
    case 13: return intero_64(arrotondamento_pari(x));
    case 11: return x - std::trunc(x);
    case 12: return intero_64(std::trunc(x));
    case 14: return arcoseno(x);
    case 15:
        if (x == 1)
            return 0;
        if (x == -1)
            return pi_v<long double>;
        return pi_v<long double> / 2 - arcoseno(x);
    case 16: return x > 0 ? 1 : (x < 0 ? -1 : 0);
    // Bitwise complement of the truncated value, not a logical negation: NOT(0) is -1 and NOT(5)
    // is -6.
    case 17: return static_cast<long double>(~static_cast<long long>(intero_64(std::trunc(x))));
    default: {
        const long double tetto = std::ceil(x);
        if (!(tetto >= -2147483648.0L && tetto <= 2147483647.0L))
            operazione_non_valida_errore();
        return tetto;
    }
    }
}

} // namespace

void VXMathParser::RaiseParserError(const QString& messaggio) { throw VXParserError(messaggio); }

long double VXMathParser::Execute(const QString& AFormula)
{
    FParseText.clear();
    int parentesi = 0;
    for (QChar c : AFormula) {
        if (c == u'(')
            ++parentesi;
        else if (c == u')')
            --parentesi;
        // Dropping these characters also joins what they separated, so "1 000" reads as 1000, and
        // leaves the appended terminator as the one character 0 in the text.
        if (c.unicode() <= 32)
            continue;
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
        FParseText += c;
    }
    // Only the balance: ")(" passes here.
    if (parentesi != 0)
        RaiseParserError(condizione_non_valida);
    FCurPos = 1;
    // With the terminator, corrente can be read at the end of the text, and an empty formula still
    // has a character to test; it ends in ParseFactor as a syntax error.
    FParseText += QChar(0);
    // A leading sign subtracts from 0.
    if (FParseText.at(0) == u'+' || FParseText.at(0) == u'-')
        FParseText.prepend(u'0');
    // By now -2^2 has become 0-2^2 and gives -4; with -2 read as a signed number it would give 4.
    return ParseExpression();
}

bool VXMathParser::fine_fattore() const
{
    const QChar c = corrente();
    return c.unicode() <= 32 || c == u')' || c == u'*' || c == u'+' || c == u'-' || c == u'/' || c == u'^';
}

// EXP(1) first looks like the constant E; the X after it cannot follow a factor, so the position
// returns to the start and the function EXP is found later.
bool VXMathParser::fattore_letto(int inizio, long double letto, long double& valore)
{
    // Otherwise the attempt is undone for the next form.
    if (!fine_fattore()) {
        FCurPos = inizio;
        return false;
    }
    valore = letto;
    return true;
}

// The parenthesis must follow the name at once, so SQR does not match SQRT(4). For SIN(0) at
// position 1, dopo is index 3, the "(", and FCurPos becomes 5, the 1-based place of the 0.
bool VXMathParser::nome_di_funzione(QStringView nome, Qt::CaseSensitivity maiuscole)
{
    const qsizetype dopo = FCurPos - 1 + nome.size();
    if (dopo >= FParseText.size() || FParseText.at(dopo) != u'(' ||
        QStringView(FParseText).mid(FCurPos - 1, nome.size()).compare(nome, maiuscole) != 0)
        return false;
    FCurPos = int(dopo) + 2;
    return true;
}

long double VXMathParser::ParseExpression()
{
    long double valore = ParseTerm();
    for (;;) {
        const QChar c = corrente();
        if (c == u'+') {
            ++FCurPos;
            valore = risultato_aritmetico(valore + ParseTerm());
        } else if (c == u'-') {
            ++FCurPos;
            valore = risultato_aritmetico(valore - ParseTerm());
        } else if (c.isNull() || c == u')' || c == u',' || c == u'<' || c == u'=' || c == u'>') {
            // What follows a stop character is the caller's.
            return valore;
        } else {
            RaiseParserError(errore_di_sintassi);
        }
    }
}

// The three operators share one level and apply left to right, so 2*3^2 is 36 and 2^3^2 is 64.
long double VXMathParser::ParseTerm()
{
    long double valore = ParseFactor();
    for (;;) {
        const QChar c = corrente();
        if (c == u'*') {
            ++FCurPos;
            valore = risultato_aritmetico(valore * ParseFactor());
        } else if (c == u'^') {
            ++FCurPos;
            valore = risultato_aritmetico(RealPower(valore, ParseFactor()));
        } else if (c == u'/') {
            ++FCurPos;
            long double quoziente = 0;
            // Whatever goes wrong in the divisor is told as a division by zero.
            try {
                const long double divisore = ParseFactor();
                if (divisore == 0)
                    throw vcl::EZeroDivide();
                // A quotient too large for the format raises EOverflow here and is caught below as
                // well, so it too is reported as a division by zero.
                quoziente = risultato_aritmetico(valore / divisore);
            } catch (const std::exception&) {
                RaiseParserError(divisione_per_zero);
            }
            valore = quoziente;
        } else {
            return valore;
        }
    }
}

long double VXMathParser::ParseFactor()
{
    long double valore = 0;
    if (corrente() == u'(') {
        ++FCurPos;
        valore = ParseExpression();
        chiusura();
        return valore;
    }
    // The order decides ties: user functions come before the built-in ones, so a registered SIN
    // takes the place of the built-in SIN.
    if (ParseNumber(valore) || ParseConstant(valore) || ParseUserFunction(valore) || ParseBuiltinFunction(valore))
        return valore;
    RaiseParserError(errore_di_sintassi);
}

void VXMathParser::chiusura()
{
    if (corrente() != u')')
        RaiseParserError(condizione_non_valida);
    ++FCurPos;
}

bool VXMathParser::ParseNumber(long double& valore)
{
    const int inizio = FCurPos;
    QChar c = corrente();
    long double letto = 0;
    // After "$" the letter E is a digit, so $1E+2 is 30 plus 2. Up to eight digits are accepted,
    // which fill 32 bits.
    if (c == u'$') {
        ++FCurPos;
        QString cifre;
        for (; cifra_esadecimale(corrente()); ++FCurPos)
            cifre += corrente();
        if (cifre.isEmpty() || cifre.size() > 8) {
            FCurPos = inizio;
            return false;
        }
        // 32-bit two's complement: $FFFFFFFF is -1.
        letto = static_cast<qint32>(cifre.toUInt(nullptr, 16));
    } else {
        const QChar separatore = vcl::DecimalSeparator();
        const auto punto = [separatore](QChar x) { return x == u'.' || x == separatore; };
        // A sign reaches this point after an operator or an opening parenthesis, as in 2*-3, where
        // -3 is read as one number.
        const bool segno = c == u'+' || c == u'-';
        if (!cifra_decimale(c) && !segno && !punto(c))
            return false;
        // A sign is a number's own only before a digit or a decimal point.
        if (segno && !cifra_decimale(FParseText.at(FCurPos)) && !punto(FParseText.at(FCurPos)))
            return false;
        // The literal is rebuilt in a form strtold accepts, with "." for either separator: ".5"
        // becomes "0.5", "-.5" becomes "-0.5" and "3." becomes "3.0".
        QString testo = punto(c) ? QStringLiteral("0.") : QString(c);
        ++FCurPos;
        if (segno && punto(corrente()))
            testo += u'0';
        for (;;) {
            c = corrente();
            if (cifra_decimale(c)) {
                testo += c;
            } else if (punto(c)) {
                testo += u'.';
            } else if (c == u'E') {
                if (testo.endsWith(u'.'))
                    testo += u'0';
                testo += u'E';
                ++FCurPos;
                if (corrente() == u'+' || corrente() == u'-') {
                    testo += corrente();
                    ++FCurPos;
                }
                // The position has already passed the E and its sign, so the increment at the end
                // of the loop must be skipped.
                continue;
            } else {
                break;
            }
            ++FCurPos;
        }
        if (testo.endsWith(u'.') && !testo.contains(u'E'))
            testo += u'0';
        if (!testo_in_numero(testo, letto)) {
            FCurPos = inizio;
            return false;
        }
    }
    return fattore_letto(inizio, letto, valore);
}

bool VXMathParser::ParseConstant(long double& valore)
{
    const int inizio = FCurPos;
    long double letto = 0;
    if (QStringView(FParseText).mid(FCurPos - 1, 2) == QLatin1String("PI")) {
        FCurPos += 2;
        letto = std::numbers::pi_v<long double>;
    } else if (corrente() == u'E') {
        ++FCurPos;
        letto = std::numbers::e_v<long double>;
    } else {
        return false;
    }
    return fattore_letto(inizio, letto, valore);
}

bool VXMathParser::ParseUserFunction(long double& valore)
{
    if (!lettera_o_sottolineato(corrente()) || !funzioni_utente)
        return false;
    for (const auto& [nome, funzione] : *funzioni_utente) {
        if (!nome_di_funzione(nome, Qt::CaseInsensitive))
            continue;
        // The argument or the function itself may change the registry.
        const TUserFunction chiamata = funzione;
        const long double argomento = ParseExpression();
        valore = chiamata(argomento);
        chiusura();
        // Returning at once matters: the call may have changed the map, and the loop's iterator
        // could then no longer be advanced.
        return true;
    }
    return false;
}

bool VXMathParser::ParseBuiltinFunction(long double& valore)
{
    if (!lettera_o_sottolineato(corrente()))
        return false;
    for (int numero = 0; numero < int(std::size(funzioni_predefinite)); ++numero) {
        if (!nome_di_funzione(QString::fromLatin1(funzioni_predefinite[numero]), Qt::CaseSensitive))
            continue;
        // The argument keeps its own messages; the function's faults are one.
        const long double argomento = ParseExpression();
        const long double risultato = funzione_predefinita(numero, argomento);
        // EXP(20000) exceeds even the extended format and is refused here, so a built-in function
        // hands on a finite value.
        if (!std::isfinite(risultato))
            operazione_non_valida_errore();
        valore = risultato;
        chiusura();
        return true;
    }
    return false;
}

// Works by repeated squaring: for 3^5 the exponent bits are 101, so risultato takes 3, potenza
// goes through 9 to 81, and the last bit makes 243.
long double VXMathParser::IntegerPower(long double base, long long esponente)
{
    unsigned long long resto = esponente < 0 ? 0ULL - static_cast<unsigned long long>(esponente)
                                             : static_cast<unsigned long long>(esponente);
    long double risultato = 1;
    long double potenza = base;
    while (resto != 0) {
        if (resto & 1U)
            risultato *= potenza;
        resto >>= 1;
        if (resto != 0)
            potenza *= potenza;
    }
    return esponente < 0 ? 1 / risultato : risultato;
}

long double VXMathParser::RealPower(long double base, long double esponente)
{
    if (esponente == 0)
        return 1;
    if (base == 0 && esponente > 0)
        return 0;
    // Whole exponents avoid the logarithm, so a negative base works: (-2)^3 is -8. With (-8)^0.5
    // the logarithm below is NaN, which the caller raises as EInvalidOp.
    if (esponente == std::trunc(esponente) && std::fabs(esponente) <= 2147483647.0L)
        return IntegerPower(base, static_cast<long long>(esponente));
    return std::exp(esponente * std::log(base));
}

void VXMathParser::RegisterUserFunction(const QString& Name, TUserFunction Proc)
{
    // The name is checked before the empty function, so an invalid name raises even when it is
    // being removed. To be found, a name must hold no blanks, since Execute drops them from the
    // formula.
    if (Name.isEmpty() || !lettera_o_sottolineato(Name.at(0)))
        RaiseParserError(errore_di_sintassi);
    if (!Proc) {
        UnregisterUserFunction(Name);
        return;
    }
    UserFunctionList().insert_or_assign(Name, std::move(Proc));
}

void VXMathParser::UnregisterUserFunction(const QString& Name)
{
    if (!funzioni_utente)
        return;
    funzioni_utente->erase(Name);
    if (funzioni_utente->empty())
        FreeUserFunctionList();
}

// Because each call has its own text and position, a user function may evaluate another formula
// while one is being read.
long double calcola_formula(const QString& AFormula)
{
    VXMathParser parser;
    return parser.Execute(AFormula);
}

void inizializza_ZZPARSING() {}

void finalizza_ZZPARSING() { FreeUserFunctionList(); }
