/*
 * Checks that a document has at least one article kept in a Modula location, builds the tagged
 * hand-over text and starts the external program with it. The document kind selects the rows table
 * to search, and a document without such articles stops at a warning. The credentials travel
 * through environment variables that exist just around the start and are put back afterwards.
 */
#include "ZZLIBRERIE_modula.h"

#include <QHash>
#include <QScopeGuard>

#include "DMARC.h"
#include "Exception.h"
#include "TParams.h"
#include "esegui_file.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

// Built once at the first call and returned by reference, so the iterator found and the end it is
// compared with belong to the same table. Both invoice kinds share fvr.
const QHash<QString, QString>& tabelle_righe()
{
    static const QHash<QString, QString> tabelle{
        {QStringLiteral("acq_ddt"), QStringLiteral("dar")},
        {QStringLiteral("acq_ordine"), QStringLiteral("oar")},
        {QStringLiteral("acq_fattura"), QStringLiteral("far")},
        {QStringLiteral("magazzino"), QStringLiteral("mmr")},
        {QStringLiteral("produzione"), QStringLiteral("opr")},
        {QStringLiteral("ven_bolla"), QStringLiteral("bvr")},
        {QStringLiteral("ven_corrispettivo"), QStringLiteral("cvr")},
        {QStringLiteral("ven_ddt"), QStringLiteral("dvr")},
        {QStringLiteral("ven_ordine"), QStringLiteral("ovr")},
        {QStringLiteral("ven_fattura accompagnatoria"), QStringLiteral("fvr")},
        {QStringLiteral("ven_fattura immediata"), QStringLiteral("fvr")},
    };
    return tabelle;
}

QString elemento(const char* tag, const QString& valore)
{
    return u'<' + QLatin1String(tag) + u'>' + valore + QStringLiteral("</") + QLatin1String(tag) + u'>';
}

// The variable set for the start only, its old value back afterwards.
class variabile_avvio {
public:
    // The old state is captured in the initialisers, before the body overwrites the variable; the
    // members must stay declared in this order ahead of that write.
    variabile_avvio(const char* nome, const QString& valore)
        : nome_(nome), c_era_(qEnvironmentVariableIsSet(nome)), prima_(qgetenv(nome))
    {
        qputenv(nome, valore.toUtf8());
    }
    ~variabile_avvio()
    {
        // A variable that was set but empty is restored as empty, one that was absent is removed;
        // the old value alone could not tell the two apart.
        if (c_era_)
            qputenv(nome_, prima_);
        else
            qunsetenv(nome_);
    }
    // A copy would restore the variable a second time, and too early if it ended first.
    variabile_avvio(const variabile_avvio&) = delete;
    variabile_avvio& operator=(const variabile_avvio&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the uses below pass literals.
    const char* nome_;
    bool c_era_;
    QByteArray prima_;
};

} // namespace

QString testo_documento_modula(const QString& utente, const QString& tipo_documento, int progressivo)
{
    return elemento("utente", utente) + elemento("salta_login", QStringLiteral("si")) +
        elemento("programma", QStringLiteral("DOCMODULA")) +
        elemento("progressivo_gesven", QString::number(progressivo)) + elemento("tipo_documento", tipo_documento);
}

bool invia_documento_modula(const QString& tipo_documento, int progressivo)
{
    const auto tabella = tabelle_righe().constFind(tipo_documento);
    if (tabella == tabelle_righe().cend())
        throw vcl::Exception(QStringLiteral("tipo documento Modula sconosciuto: ") + tipo_documento);
    // The table name comes from the fixed table above, never from the caller.
    auto righe = db::query(ARC->arcdit,
                           QStringLiteral("select r.id from ") + *tabella +
                               QStringLiteral(" r inner join art on art.codice = r.art_codice "
                                              "inner join tub on tub.codice = art.tub_codice and "
                                              "tub.modula = 'si' where r.progressivo = "
                                              ":progressivo limit 1"));
    righe->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    righe->Open();
    // The inner joins drop rows whose article has no location marked "si", so an empty result
    // means there is nothing to hand over.
    if (righe->IsEmpty()) {
        mostra_messaggio(200, QStringLiteral("non ci sono articoli Modula nel documento"));
        return false;
    }
    const bool avviato = avvia_modula(testo_documento_modula(ARC->sessione.utente_attivo, tipo_documento, progressivo));
    // Cleared whether or not the program started.
    ARC->passaggio.parametri_tra_programmi.fill(QVariant());
    return avviato;
}

bool avvia_modula(const QString& testo)
{
    // Both objects need names: they live until the return value has been computed, so the start
    // runs with the variables set and the old values come back after it.
    const variabile_avvio utente("VX_UTENTE_DATABASE", ARC->programma.utente_database_sessione);
    const variabile_avvio password("VX_PASSWORD_DATABASE", ARC->programma.password_database_sessione);
    // The folder and the file name are joined without a separator, so the folder must end with
    // one.
    return esegui_file_parametri(ARC->cartelle.cartella_programma + QStringLiteral("VX_MODULA.exe"), QStringList{testo},
                                 QString());
}
