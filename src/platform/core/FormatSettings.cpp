/*
 * Keeps one process-wide settings object behind a mutex and hands out copies of it. Changes are
 * checked before they are stored, so a refused pair of separators leaves the old settings in
 * force. ScopedFormatSettings builds on both: it copies the current settings, sets its own and
 * restores the copy when destroyed.
 */
#include "FormatSettings.h"

#include "Exception.h"

#include <QMutex>
#include <QMutexLocker>

namespace vcl {

namespace {

// Worker threads format numbers too: the settings are read under a lock.
QMutex& settings_lock()
{
    static QMutex lock;
    return lock;
}

FormatSettings& current()
{
    static FormatSettings settings;
    return settings;
}

bool usable_separator(QChar c)
{
    static const QString reserved = QStringLiteral("0123456789+-Ee ");
    return !c.isNull() && !c.isDigit() && !c.isSpace() && !reserved.contains(c);
}

} // namespace

FormatSettings format_settings()
{
    // The returned copy is made before the locker releases the mutex.
    const QMutexLocker locker(&settings_lock());
    return current();
}

void set_format_settings(const FormatSettings& settings)
{
    if (!usable_separator(settings.decimal_separator) || !usable_separator(settings.thousand_separator) ||
        settings.decimal_separator == settings.thousand_separator)
        throw Exception(QStringLiteral("Separatori dei numeri non validi: \"%1\" e \"%2\"")
                            .arg(settings.decimal_separator, settings.thousand_separator));
    const QMutexLocker locker(&settings_lock());
    current() = settings;
}

QChar DecimalSeparator() { return format_settings().decimal_separator; }

QChar ThousandSeparator() { return format_settings().thousand_separator; }

QString CurrencyString() { return format_settings().currency_string; }

// The copy is taken before the change. If the new settings are refused, the constructor throws,
// the destructor does not run and nothing needs restoring. Other threads see the switch too.
ScopedFormatSettings::ScopedFormatSettings(const FormatSettings& settings) : previous_(format_settings())
{
    set_format_settings(settings);
}

ScopedFormatSettings::~ScopedFormatSettings()
{
    // Stored directly, without the check that can throw: these settings were already in force.
    // Nested scopes must end in reverse order.
    const QMutexLocker locker(&settings_lock());
    current() = previous_;
}

} // namespace vcl
