/*
 * Holds helper actions for lookup windows, mostly working through the shared ARC object. Some
 * start a management program or a second lookup from a key; others read the caller's filter
 * columns out of a vis definition, or give the active user an own row of it.
 */
#include "azioni_lookup.h"

#include "DMARC.h"
#include "TDataSet.h"
#include "TField.h"
#include "Variants.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

// True means that the program was asked for, not that it ran: a refusal by esegui_programma shows
// a message and still returns true.
bool esegui_gestione_lookup(const QString& programma, const QVariant& valore)
{
    if (programma.isEmpty())
        return false;
    // Only a non-null string is accepted as key; a number or a list is turned away with a message.
    if (valore.typeId() != QMetaType::QString || vcl::VarIsNull(valore)) {
        mostra_messaggio(200, QStringLiteral("la funzione di gestione per questo archivio non è utilizzabile"));
        return false;
    }
    // A refusal is told here; an error of the program's screen reaches the
    // application's handler with its own text.
    if (!ARC->esegui_programma(programma, valore, true))
        mostra_messaggio(200,
                         QStringLiteral("programma non eseguibile in questo contesto\reseguirlo direttamente "
                                        "dal programma base da cui si è eseguito il lookup"));
    return true;
}

QString lookup_codici_articolo(int key, Qt::KeyboardModifiers m, const QString& nomelookup)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+F9 gives an empty string, which stands for
    // no lookup.
    if ((key != Qt::Key_F9 && key != Qt::Key_F10) || m != Qt::ControlModifier ||
        nomelookup.toUpper() != QStringLiteral("ART"))
        return QString();
    return key == Qt::Key_F10 ? QStringLiteral("ARF03") : QStringLiteral("ARCL03");
}

bool scegli_codice_articolo(const QString& nome)
{
    QVariant valore = QVariantList{QString(), QString()};
    // Set aside because the nested lookup works on the same ARC; it is put back when no code is
    // chosen.
    const QVariant mio = ARC->passaggio.valore_lookup;
    // The last two characters are cut off for the second argument: "ARCL03" gives "ARCL".
    ARC->apri_lookup(ARC->arcdit, nome.left(nome.size() - 2), nome, valore, vcl::Null(), vcl::Null(), vcl::Null(),
                     QString(), QString(), QString());
    const QVariantList scelto = valore.toList();
    if (scelto.value(0).toString().isEmpty()) {
        ARC->passaggio.valore_lookup = mio;
        return false;
    }
    ARC->passaggio.valore_lookup = scelto.value(0);
    return true;
}

void colonne_filtri_chiamante(const TDataSet* vis, QStringList& colonne, QStringList& operazioni)
{
    // Both lists are appended to in step, so equal positions belong together as long as the caller
    // passes them in with equal length.
    for (const char* n : {"01", "02", "03"}) {
        colonne << vis->FieldByName(QStringLiteral("filtro_") + QLatin1String(n))->AsString();
        operazioni << vis->FieldByName(QStringLiteral("operazione_filtro_") + QLatin1String(n))->AsString();
    }
}

QString filtro_extra_vis(const TDataSet* vis, const QVariantList& valori, parametri_lookup& parametri)
{
    QStringList colonne, operazioni;
    colonne_filtri_chiamante(vis, colonne, operazioni);
    return filtro_extra_chiamante(vis->FieldByName(QStringLiteral("campi"))->AsString(), colonne, operazioni, valori,
                                  parametri);
}

void copia_definizione_vis(const TDataSet* vis, TDataSet* vis_utente)
{
    for (int i = 0; i < vis->FieldCount(); ++i) {
        const TField* f = vis->Fields(i);
        const QString nome = f->FieldName();
        // These fields identify the row and its owner, so they are not copied. The others are
        // matched by name, and those the target lacks are skipped.
        if (nome != QStringLiteral("id") && nome != QStringLiteral("codice") && nome != QStringLiteral("utn_codice"))
            if (TField* destinazione = vis_utente->FindField(nome))
                destinazione->set_Value(f->Value());
    }
}

// Finds the active user's row or creates it, from definizione when one is given. It returns in
// edit state, so the caller has to post or cancel.
void riga_vis_utente(TMyQuery_vx* vis_utente, const QString& codice, const TDataSet* definizione)
{
    if (!vis_utente->apri({{"utn_codice", ARC->sessione.utente_attivo}, {"codice", codice}})) {
        vis_utente->Append();
        if (definizione)
            copia_definizione_vis(definizione, vis_utente);
        vis_utente->FieldByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
        vis_utente->FieldByName(QStringLiteral("codice"))->set_AsString(codice);
        vis_utente->Post();
        // Opened again by key after the post, so that Edit works on the row as stored.
        vis_utente->apri({{"utn_codice", ARC->sessione.utente_attivo}, {"codice", codice}});
    }
    vis_utente->Edit();
}
