#pragma once
// The cloud customer's schema rewrite: a cloud customer has its own copies of
// the shared databases "arc" and "arc_ordinamento", named with its code as a
// suffix, and the SQL the programs write against "arc." is redirected there.
#include <QString>

// Rewrites references that begin a line or follow a blank, a tab, "(" or ",".
// The very start of the text, quoted names and longer names ("tarc.",
// "arcdit.") are left alone. Empty suffix: the text comes back unchanged.
QString riscrivi_testo_cloud(const QString& testo, const QString& suffisso);

// A macro value is rewritten wherever "arc." or "arc_ordinamento." occurs.
QString riscrivi_macro_cloud(const QString& valore, const QString& suffisso);
