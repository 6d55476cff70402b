/*
 * Applies the company's lot code settings to a plain code, to an edit or to what is being typed.
 * Padding works on the string alone; the overload for an edit puts it behind the
 * codice_lotto_numerico setting and writes either the edit's text or the bound field. Letter case
 * is handled apart, by a validator installed on the line edit.
 */
#include "ZZLOTTO_NUMERICO.h"

#include <QLineEdit>
#include <QValidator>

#include "DMARC.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzDBEdit.h"
#include "campo_sessione.h"

namespace {

// Changes the typed text itself, so that what the field holds is the code.
class validatore_case : public QValidator {
public:
    validatore_case(bool maiuscolo, QObject* parent) : QValidator(parent), maiuscolo_(maiuscolo) {}
    State validate(QString& testo, int&) const override
    {
        testo = maiuscolo_ ? testo.toUpper() : testo.toLower();
        return Acceptable;
    }

private:
    bool maiuscolo_;
};

} // namespace

QString lotto_numerico(const QString& codice)
{
    // A longer code is returned whole rather than cut; "123" becomes "000000123".
    if (!e_numerico(codice) || codice.size() > 9)
        return codice;
    QString risultato;
    completa_stringa(codice, 9, true, risultato, QStringLiteral("0"));
    return risultato;
}

void lotto_numerico(vcl::TRzEdit* campo)
{
    if (impostazione_ditta(QStringLiteral("codice_lotto_numerico")) != QLatin1String("si"))
        return;
    auto* legato = dynamic_cast<vcl::TRzDBEdit*>(campo);
    if (!legato) {
        campo->set_Text(lotto_numerico(campo->Text()));
        return;
    }
    TDataSet* dataset = legato->DataSource() ? legato->DataSource()->DataSet() : nullptr;
    if (!dataset)
        return;
    TField* f = dataset->FieldByName(legato->DataField());
    const QString codice = lotto_numerico(f->AsString());
    // A code already padded is not written back, so the record is left untouched.
    if (codice != f->AsString() && ARC->dataset_in_modifica(dataset))
        f->set_AsString(codice);
}

void imposta_case_lotti(QLineEdit* campo)
{
    const QString regola = impostazione_ditta(QStringLiteral("case_lotti"));
    // The edit, as parent, deletes the validator; setValidator by itself takes no ownership.
    if (regola == QLatin1String("maiuscolo") || regola == QLatin1String("minuscolo"))
        campo->setValidator(new validatore_case(regola == QLatin1String("maiuscolo"), campo));
    else
        campo->setValidator(nullptr);
}

bool regola_lotti(const QString& impostazione) { return impostazione_ditta(impostazione) == QLatin1String("si"); }
