#pragma once
// The lot code rules of the company that the lot screens share: numeric
// codes padded to nine digits, and the letter case of typed codes.

class QLineEdit;
class QString;
namespace vcl {
class TRzEdit;
}

// A numeric code of at most nine characters, left-padded with "0" to nine;
// anything else unchanged.
QString lotto_numerico(const QString& codice);
// The same in an edit, when the company's codice_lotto_numerico is "si"; a
// data-aware edit writes its field, only when its dataset can be edited.
void lotto_numerico(vcl::TRzEdit* campo);
// Typed codes upper- or lower-cased as the company's case_lotti says.
void imposta_case_lotti(QLineEdit* campo);
// The company's lot setting is "si".
bool regola_lotti(const QString& impostazione);
