// The one place that opens the lookup windows: it picks the window by the
// company setting, fills its public fields and hands the key back.
#include "DMARC.h"

#include "ClassRegistry.h"
#include "Exception.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "campo_sessione.h"
#include "crea_form_registrata.h"
#include "tfinestra_lookup.h"

namespace {

// The openers fill this by position, so the order of the fields is part of the contract. Several
// neighbours share a type, and swapping two of them would still compile while sending values to
// the wrong place.
struct richiesta_lookup {
    TMyConnection* connessione = nullptr;
    QString nomelookup;
    QVariant filtro_01;
    QVariant filtro_02;
    QVariant filtro_03;
    QString multiselezione;
    QString chiave_fissa;
    QString programma_gestione;
    bool obbligatorio = false;
};

// Customers and contacts of a tagged user: only those of the user's tag.
void applica_filtro_tag(richiesta_lookup& r)
{
    // Only the first three letters count, in any case: a name such as CLIxyz becomes cliag, and
    // the caller's filtro_01 gives way to the user's tag code. filtro_02 and filtro_03 pass
    // through unchanged.
    const QString inizio = r.nomelookup.left(3).toLower();
    if ((inizio != QStringLiteral("cli") && inizio != QStringLiteral("nom")) ||
        impostazione_utente(QStringLiteral("tag_filtro")) != QStringLiteral("si"))
        return;
    r.nomelookup = inizio + QStringLiteral("ag");
    r.filtro_01 = impostazione_utente(QStringLiteral("tag_codice"));
}

// Returns a form that is certain to be a tfinestra_lookup; an unregistered class or one of another
// kind throws instead, so callers need no null check.
vcl::form_ptr<vcl::TForm> crea_finestra_lookup()
{
    const QString classe = impostazione_ditta(QStringLiteral("nuovo_vis")) == QStringLiteral("si")
        ? QStringLiteral("TVIS20INH")
        : QStringLiteral("TVISINH");
    const vcl::RegisteredClass* registrata = vcl::FindClass(classe);
    if (!registrata)
        throw vcl::Exception(QStringLiteral("la finestra di ricerca ") + classe + QStringLiteral(" non è disponibile"));
    // The form gets its owner before the type check, so the throw below also frees it.
    auto form = vcl::scoped(crea_form_registrata(*registrata, vcl::modal_owner()));
    if (!dynamic_cast<tfinestra_lookup*>(form.get()))
        throw vcl::Exception(QStringLiteral("la classe ") + classe + QStringLiteral(" non è una finestra di ricerca"));
    return form;
}

// The key travels through modulo.passaggio in both directions, while the other settings are copied
// into the window's fields before it is shown. The request is taken by value because the tag
// filter rewrites it.
void mostra_lookup(TARC& modulo, richiesta_lookup r, QVariant& valore, QStringList& lista)
{
    modulo.passaggio.valore_lookup = valore;
    // This has to come before the fields are copied, or the window would open with the name and
    // filter the caller asked for.
    applica_filtro_tag(r);
    const auto form = crea_finestra_lookup();
    auto* finestra = dynamic_cast<tfinestra_lookup*>(form.get());
    finestra->databasename = r.connessione;
    finestra->chiave_fissa = r.chiave_fissa;
    finestra->programma_gestione = r.programma_gestione;
    finestra->multiselezione = r.multiselezione;
    // The window receives the address of the caller's list, which therefore has to outlive the
    // modal call.
    finestra->lista_multiselezione = &lista;
    finestra->filtro_01 = r.filtro_01;
    finestra->filtro_02 = r.filtro_02;
    finestra->filtro_03 = r.filtro_03;
    finestra->nomelookup = r.nomelookup;
    finestra->obbligatorio = r.obbligatorio;
    // Cleared first, so a choice left from an earlier lookup is not seen while the window is open
    // or after ShowModal throws.
    modulo.passaggio.lookup_scelto = false;
    modulo.passaggio.lookup_scelto = form->ShowModal() == vcl::mrOk;
    // The key is copied back whatever the result; callers tell a confirmed choice by
    // lookup_scelto.
    valore = modulo.passaggio.valore_lookup;
    // The window may have put a list of its own in place of the caller's. It is copied while the
    // form still exists; when the pointer is unchanged, the caller's list already holds the rows.
    if (finestra->lista_multiselezione && finestra->lista_multiselezione != &lista)
        lista = *finestra->lista_multiselezione;
}

} // namespace

void TARC::apri_lookup(TMyConnection* connessione, const QString& tabella, const QString& nomelookup, QVariant& valore,
                       const QVariant& filtro_01, const QVariant& filtro_02, const QVariant& filtro_03,
                       const QString& multiselezione, const QString& chiave_fissa, const QString& programma_gestione)
{
    apri_lookup_obbligatorio(connessione, tabella, nomelookup, valore, filtro_01, filtro_02, filtro_03, multiselezione,
                             chiave_fissa, programma_gestione, false);
}

// The opener for callers that want the selected rows back in lista. The table name is not used,
// and the choice is never mandatory here.
void TARC::apri_lookup_lista(TMyConnection* connessione, const QString&, const QString& nomelookup, QVariant& valore,
                             const QVariant& filtro_01, const QVariant& filtro_02, const QVariant& filtro_03,
                             const QString& multiselezione, const QString& chiave_fissa,
                             const QString& programma_gestione, QStringList& lista)
{
    mostra_lookup(*this,
                  {connessione, nomelookup, filtro_01, filtro_02, filtro_03, multiselezione, chiave_fissa,
                   programma_gestione, false},
                  valore, lista);
}

// Rows selected in the window are lost with the local list; a caller that needs them goes through
// apri_lookup_lista.
void TARC::apri_lookup_obbligatorio(TMyConnection* connessione, const QString&, const QString& nomelookup,
                                    QVariant& valore, const QVariant& filtro_01, const QVariant& filtro_02,
                                    const QVariant& filtro_03, const QString& multiselezione,
                                    const QString& chiave_fissa, const QString& programma_gestione, bool obbligatorio)
{
    // A fresh list of the opener's own, gone afterwards.
    QStringList lista;
    mostra_lookup(*this,
                  {connessione, nomelookup, filtro_01, filtro_02, filtro_03, multiselezione, chiave_fissa,
                   programma_gestione, obbligatorio},
                  valore, lista);
}
