#pragma once
// The formula evaluator of the bills of materials: a formula text whose
// variables the caller already replaced becomes an 80-bit number. Numbers
// (decimal with "." or the decimal separator in force, "$" hexadecimal),
// the constants E and PI, "+" "-" on one level and "*" "/" "^" on the next,
// parentheses, nineteen built-in functions and the user functions registered
// by name. Every message is a VXParserError; an overflow or a result that is
// no number in "+", "-", "*" or "^" stays the run-time library's EOverflow or
// EInvalidOp.
#include <QString>
#include <QStringView>
#include <cfloat>
#include <functional>

#include "Exception.h"

// The evaluator's precision is the x87 extended format.
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");

class VXParserError : public vcl::Exception {
public:
    using Exception::Exception;
};

// A function of one value; an empty one unregisters its name.
using TUserFunction = std::function<long double(long double Value)>;

class VXMathParser {
public:
    // Evaluates `AFormula`; raises VXParserError with one of the messages
    // "Condizione non valida", "Errore di sintassi", "Divisione per zero",
    // "Operazione non valida per dati in floating point".
    long double Execute(const QString& AFormula);

    // The process-wide registry of user functions, names without regard to
    // case. A name must begin with a letter or "_"; registering a name again
    // replaces its function. Used from the main thread only: it has no lock.
    static void RegisterUserFunction(const QString& Name, TUserFunction Proc);
    static void UnregisterUserFunction(const QString& Name);

private:
    // 1-based position in FParseText, which ends with the character 0.
    int FCurPos = 1;
    QString FParseText;

    QChar corrente() const { return FParseText.at(FCurPos - 1); }
    // Whether a number or a constant may end before the current character.
    bool fine_fattore() const;
    // A number or constant read from `inizio` as `letto` stands when a factor
    // may end after it; otherwise the reading goes back to `inizio`.
    bool fattore_letto(int inizio, long double letto, long double& valore);
    // The name at the current position followed by "(": skips both.
    bool nome_di_funzione(QStringView nome, Qt::CaseSensitivity maiuscole);
    long double ParseExpression();
    long double ParseTerm();
    long double ParseFactor();
    bool ParseNumber(long double& valore);
    bool ParseConstant(long double& valore);
    bool ParseUserFunction(long double& valore);
    bool ParseBuiltinFunction(long double& valore);
    // Requires ")" after a parenthesised expression or an argument.
    void chiusura();

    [[noreturn]] static void RaiseParserError(const QString& messaggio);
    static long double IntegerPower(long double base, long long esponente);
    static long double RealPower(long double base, long double esponente);
};

// Evaluates one formula with a parser of its own; every error passes on.
long double calcola_formula(const QString& AFormula);

void inizializza_ZZPARSING();
// Frees the registry of user functions.
void finalizza_ZZPARSING();
