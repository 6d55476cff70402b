#pragma once
// The session fixture of the tests that open the print program of the
// tests (STAMPAPROVA) through the launcher: its program row and class for
// the length of a test, drive C with the folders of the print runs and the
// program's standard template, and the form it left open closed at the end.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "TempFolder.h"
#include "elaborazioni_di_prova.h"

class TARC;
class TSTAMPA;
class TSTAMPAPROVA;

namespace vx_test {

// A template whose detail band prints `testo` once per record, with the
// report settings `impostazioni` ("nodatabehaviors=\"nothing\"" ...).
QByteArray modello_rtm(const QString& testo, const QString& impostazioni = QString());
// A template whose detail band prints the record's `descrizione`.
QByteArray modello_descrizione_rtm(const QString& impostazioni = QString());

// The time the tests' runs take their file names from: 2024-05-06
// 07:08:09.123.
QDateTime ora_di_prova();

// The folders of the print runs on drive C ("c:\base01\" and its
// "stampe\", "c:\base02\", the e-mail attachments, the company's
// documents, the exports), made under `cartelle`'s "c", which drive C maps.
void imposta_cartelle_stampa(TARC& modulo, TempFolder& cartelle);

// The standard program rows of the repository's sql/standard/prg.sql, as
// the upgrade tool loads them.
QString programmi_standard();
// The repository's template `file` copied into "report" of the base folder
// `base` ("base01", "base02") of drive C.
void copia_modello(TempFolder& cartelle, const QString& base, const QString& file);
// The shown print program run to PDF through Conferma, as a user presses
// the PDF button and then Conferma; the PDF's text lines. With `difetti`,
// also the PDF's overlapping words and words within `margine` points of
// the paper's edges, and its page 1 saved for review.
QStringList stampa_pdf(TSTAMPA& f, TempFolder& cartelle, QStringList* difetti = nullptr, double margine = 0);

class DbProgrammaStampa : public DbElabora {
protected:
    TempFolder cartelle;

    void SetUp() override;
    void TearDown() override;

    // The print program opened by its code as the menus open it, active.
    TSTAMPAPROVA* apri();
    // STAMPAPROVA_<modello>.RTM in the first base folder's "report".
    void modello_stampa(const QString& modello, const QByteArray& contenuto);
    // The Linux path of a path text of drive C.
    QString su_disco(const QString& percorso) const;
};

} // namespace vx_test
