#pragma once
// Null versus unassigned, and variant arrays, as the callers of the data layer
// use them: an invalid QVariant is "unassigned", a nullptr QVariant is Null.
#include <QVariant>
#include <QVariantList>

namespace vcl {

inline QVariant Null() { return QVariant::fromValue(nullptr); }
inline QVariant Unassigned() { return QVariant(); }

inline bool VarIsEmpty(const QVariant& v) { return !v.isValid(); }
inline bool VarIsNull(const QVariant& v) { return v.isValid() && v.typeId() == QMetaType::Nullptr; }
// Null or unassigned: the "no value" test most callers mean.
inline bool VarIsClear(const QVariant& v) { return !v.isValid() || v.typeId() == QMetaType::Nullptr; }

inline bool VarIsArray(const QVariant& v) { return v.typeId() == QMetaType::QVariantList; }
inline QVariant VarArrayOf(const QVariantList& items) { return QVariant(items); }

} // namespace vcl
