/*
 * Checks, chooses and opens the file named by a row's path, and builds the controls that show it.
 * The functions keep no state: the browse dialog reads and writes the row's field `pathname`,
 * while the check and the opening take the path as an argument. A blank path counts as no
 * document, and blanks around a path are cut before the file is looked for or opened.
 */
#include "documento_allegato.h"

#include <QWidget>

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "Exception.h"
#include "TDataSet.h"
#include "TField.h"
#include "TForm.h"
#include "TOpenDialog.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "esegui_file.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "raizeedit_vx.h"

const QString filtro_documento_allegato = QStringLiteral("Ricerca documento (*.*)|*.*");

bool documento_allegato_presente(const QString& percorso) { return !percorso.trimmed().isEmpty(); }

void controlla_documento_allegato(const vcl::TForm* schermata, QWidget* campo_percorso, const QString& percorso)
{
    // The file is looked up only after the other tests, so a blank path is no error.
    if (!schermata || !schermata->isActiveWindow() || !documento_allegato_presente(percorso) ||
        paths::file_exists(percorso.trimmed()))
        return;
    mostra_messaggio(0, QStringLiteral("il documento non esiste"));
    if (campo_percorso)
        campo_percorso->setFocus(Qt::OtherFocusReason);
    // Abort raises VCL's silent exception, which breaks off the caller's action; the message and
    // the focus must therefore come first.
    vcl::Abort();
}

void sfoglia_documento_allegato(vcl::TOpenDialog* dialogo, TDataSet* riga, QWidget* campo_percorso)
{
    // A closed dataset has no row to read, so the dialog then starts with no name.
    const QString attuale = riga->Active() ? riga->FieldByName(QStringLiteral("pathname"))->AsString() : QString();
    dialogo->FileName = attuale.trimmed().isEmpty() ? QString() : paths::native(attuale.trimmed());
    // The tests run left to right: a cancelled dialog or an unchanged name never asks the row to
    // enter edit state.
    if (dialogo->Execute() && dialogo->FileName != attuale && ARC->dataset_in_modifica(riga))
        riga->FieldByName(QStringLiteral("pathname"))->set_AsString(dialogo->FileName);
    if (campo_percorso)
        campo_percorso->setFocus(Qt::OtherFocusReason);
}

void apri_documento_allegato(const QString& percorso) { esegui_file(percorso.trimmed()); }

controlli_documento_allegato crea_controlli_documento_allegato(QWidget* pagina, TDataSource* sorgente)
{
    const auto etichetta = [pagina](const char* nome, const QString& testo, QRect r) {
        vcl::componente<vcl::TRzLabel>(pagina, QLatin1String(nome), r)->set_Caption(testo);
    };
    controlli_documento_allegato c;
    etichetta("lbl_descrizione", QStringLiteral("descrizione documento"), {8, 12, 140, 20});
    c.v_descrizione = vcl::componente_dati<trzdbedit_vx>(pagina, QStringLiteral("v_descrizione"), sorgente,
                                                         QStringLiteral("descrizione"), {150, 8, 400, 24});
    etichetta("lbl_pathname", QStringLiteral("pathname"), {8, 44, 140, 20});
    c.v_pathname = vcl::componente_dati<trzdbedit_vx>(pagina, QStringLiteral("v_pathname"), sorgente,
                                                      QStringLiteral("pathname"), {150, 40, 400, 24});
    c.v_pathname->setToolTip(QStringLiteral("percorso del file contenente il documento"));
    c.v_sfoglia = vcl::componente<vcl::TRzBitBtn>(pagina, QStringLiteral("v_sfoglia"), {556, 40, 80, 24});
    c.v_sfoglia->set_Caption(QStringLiteral("Sfoglia"));
    c.v_immagine_documento_allegato = vcl::componente<vcl::TRzBitBtn>(
        pagina, QStringLiteral("v_immagine_documento_allegato"), {642, 40, 32, 24});
    c.v_immagine_documento_allegato->setToolTip(QStringLiteral("apri il documento"));
    return c;
}
