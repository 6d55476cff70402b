#pragma once
// The enumerations the data-access classes share: field types, dataset
// states, locate options, lock modes and the server type codes of the
// data-type mapping rules.
#include <QFlags>

enum TFieldType {
    ftUnknown,
    ftString,
    ftWideString,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftDate,
    ftTime,
    ftDateTime,
    ftMemo,
    ftWideMemo,
    ftBlob,
    ftBytes,
};

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

enum TLockMode { lmNone, lmPessimistic };

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput };

// Server column kinds of the data-type mapping rules, with the component
// library's own numbers, so rules written as numbers keep working.
enum TMyServerType {
    myTinyBlob = 224,
    myBlob = 225,
    myMediumBlob = 231,
    myLongBlob = 232,
};

namespace db {

bool is_text_type(TFieldType t);
bool is_integer_type(TFieldType t);
bool is_binary_type(TFieldType t);

} // namespace db
