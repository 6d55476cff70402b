// The received-messages notice every launch shows first, and the opening of
// the document a message refers to in the program that manages it.
#include "DMARC.h"

#include "TField.h"
#include "TParams.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "tipi_documento.h"

namespace {

constexpr int informazione = 100;
constexpr int avvertimento = 200;
constexpr int domanda = 300;

const QString a_capo = QStringLiteral("\r\n");
const QString letto_si = QStringLiteral("si");
const QString mostrato_senza_documento = QStringLiteral("xx");

// Module and kind name of a document, as the messages store them, and the
// program that manages it: the kinds table's for "vendita" and "acquisto",
// these for the rest. An empty kind stands for any kind of the module.
struct documento_programma {
    const char* modulo;
    const char* tipo;
    const char* programma;
};

constexpr documento_programma altri_documenti[] = {
    {"produzione", "", "GESORDP"},
    {"vendita", "documento web", "GESDOCW"},
};

// What one unread row says: the first message, and the reply when the row is one.
QString testo_messaggio(TDataSet* riga)
{
    QString testo = QStringLiteral("ti è stato inviato il seguente messaggio dall'utente: ") + riga->testo("mittente") +
        a_capo + QStringLiteral("messaggio originale") + a_capo + riga->testo("m_descrizione");
    if (riga->FieldByName(QStringLiteral("riga"))->AsInteger() != 1)
        testo += a_capo + a_capo + QStringLiteral("messaggio") + a_capo + riga->testo("mr_descrizione");
    return testo;
}

// The kind "ddt [AB]" names company AB; without both brackets no company.
void separa_ditta(const QString& tipo_documento, QString& tipo, QString& ditta)
{
    tipo = tipo_documento;
    ditta.clear();
    const qsizetype aperta = tipo_documento.indexOf(u'[');
    if (aperta < 0 || !tipo_documento.contains(u']'))
        return;
    ditta = tipo_documento.mid(aperta + 1).chopped(1);
    tipo = tipo_documento.left(aperta).trimmed();
}

QString programma_documento(const QString& modulo_documento, const QString& tipo_documento)
{
    for (const documento_programma& d : altri_documenti) {
        if (modulo_documento != QLatin1String(d.modulo))
            continue;
        if (*d.tipo == '\0' || tipo_documento == QLatin1String(d.tipo))
            return QLatin1String(d.programma);
    }
    const riga_tipo_documento* tipo = cerca_tipo_documento(tipo_documento);
    if (!tipo)
        return QString();
    if (modulo_documento == QLatin1String("vendita"))
        return QLatin1String(tipo->programma_vendita);
    // A stock movement is no purchase document of a message.
    if (modulo_documento == QLatin1String("acquisto") && !tipo_documento::e(tipo_documento, tipo_documento::magazzino))
        return QLatin1String(tipo->programma_acquisto);
    return QString();
}

void segna_messaggio(TARC& modulo, const QString& letto)
{
    if (!modulo.dataset_in_modifica(modulo.msg))
        return;
    modulo.msg->FieldByName(QStringLiteral("letto"))->set_AsString(letto);
    modulo.msg->Post();
}

// A row tied to a document; false when the notice ends after it.
bool mostra_messaggio_documento(TARC& modulo, const QString& testo, bool solo_primo)
{
    TMyQuery_vx* msg = modulo.msg;
    const QString modulo_documento = msg->testo("modulo_documento");
    const QString tipo_documento = msg->testo("tipo_documento");
    segna_messaggio(modulo, mostrato_senza_documento);
    const QString domanda_documento = testo + a_capo + a_capo +
        QStringLiteral("il messaggio è stato eseguito dalla gestione documenti") + a_capo + modulo_documento + u'[' +
        tipo_documento + u']' + a_capo + a_capo + QStringLiteral("conferma per eseguire la gestione del documento");
    if (solo_primo) {
        mostra_messaggio(informazione, domanda_documento);
        return false;
    }
    if (mostra_messaggio(domanda, domanda_documento) != 1)
        return true;
    QString tipo, ditta;
    separa_ditta(tipo_documento, tipo, ditta);
    if (!ditta.isEmpty() && ditta != modulo.sessione.ditta_attiva) {
        mostra_messaggio(avvertimento,
                         QStringLiteral("la ditta di riferimento [") + ditta +
                             QStringLiteral("] del documento è diversa da quella attiva [") +
                             modulo.sessione.ditta_attiva + u']');
        return true;
    }
    const int progressivo = msg->FieldByName(QStringLiteral("progressivo_documento"))->AsInteger();
    segna_messaggio(modulo, letto_si);
    // The program opened may show the notice itself and close msg meanwhile.
    modulo.apri_documento_messaggio(modulo_documento, tipo, progressivo);
    return true;
}

} // namespace

void TARC::apri_documento_messaggio(const QString& modulo_documento, const QString& tipo_documento,
                                    int progressivo_documento)
{
    const QString programma = programma_documento(modulo_documento, tipo_documento);
    if (!programma.isEmpty())
        esegui_programma(programma, QVariant(progressivo_documento), true, QString(), QString());
}

void TARC::mostra_messaggi_ricevuti(bool solo_primo)
{
    msg->Close();
    msg->ParamByName(QStringLiteral("utente"))->set_AsString(sessione.utente_attivo);
    msg->Open();
    while (!msg->Eof()) {
        const QString testo = testo_messaggio(msg);
        bool continua = true;
        if (msg->testo("modulo_documento").isEmpty()) {
            segna_messaggio(*this, letto_si);
            mostra_messaggio(informazione, testo);
            continua = !solo_primo;
        } else {
            continua = mostra_messaggio_documento(*this, testo, solo_primo);
        }
        if (!continua)
            break;
        // Closed by the program a document opened: the rows still unread
        // are read again from the start.
        if (msg->Active())
            msg->Next();
        else
            msg->Open();
    }
    msg->Close();
}
