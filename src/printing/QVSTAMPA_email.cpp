// The e-mail of a print: the produced PDF checked, the message composed by
// mode, handed to the data module's mail service, then the file deleted;
// and the clean-up of old e-mail PDFs before the first run.
#include <QFile>
#include <QFileInfo>

#include "DMARC.h"
#include "FormKit.h"
#include "QVMAIL.h"
#include "QVSTAMPA.h"
#include "QVVISRIF.h"
#include "TField.h"
#include "TRzToolButton.h"
#include "TppReport.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// A PDF this small holds no page of data: taken as an empty print.
constexpr qint64 dimensione_minima_pdf_email = 2000;

// The " [" before the address is what indirizzo_email_da_voce searches for, so the two functions
// must change together.
QString voce_email(const QString& etichetta, const QString& indirizzo)
{
    return etichetta + QStringLiteral(" [") + indirizzo + u']';
}

// The entry of a kind of document and whether its own address exists: the
// "fattura vendita" family falls back on the sales or purchase entry.
struct voce_documento_email {
    const char* tipo;
    const char* etichetta;
    const char* campo;
    const char* ripiego; // "vendita", "acquisto" or nullptr
};

// The kind must equal indirizzo_documento_email exactly. Plain "vendita" and "acquisto" have no
// row here: elenco_indirizzi_email selects those entries itself.
constexpr voce_documento_email voci_documento_email[] = {
    {"estratto conto", "ESTRATTI CONTO (NOMINATIVO)", "e_mail_estratti_conto", nullptr},
    {"sollecito", "SOLLECITI (NOMINATIVO)", "e_mail_solleciti", nullptr},
    {"percipiente", "PERCIPIENTI (NOMINATIVO)", "e_mail_percipienti", nullptr},
    {"fattura vendita", "FATTURE (NOMINATIVO)", "e_mail_fatture", "vendita"},
    {"preventivo vendita", "PREVENTIVI CLIENTI (NOMINATIVO)", "e_mail_preventivi_clienti", "vendita"},
    {"ordine vendita", "ORDINI CLIENTI (NOMINATIVO)", "e_mail_ordini_clienti", "vendita"},
    {"preventivo acquisto", "PREVENTIVI FORNITORI (NOMINATIVO)", "e_mail_preventivi_fornitori", "acquisto"},
    {"ordine acquisto", "ORDINI FORNITORI (NOMINATIVO)", "e_mail_ordini_fornitori", "acquisto"},
};

// With solo_con_email false, a contact without an address is still listed, ending in " []", which
// reads back as an empty address.
void aggiungi_contatti_email(TDataSet* contatti, bool solo_con_email, QStringList& voci)
{
    for (contatti->First(); !contatti->Eof(); contatti->Next()) {
        const QString email = contatti->testo("email");
        if (solo_con_email && email.isEmpty())
            continue;
        voci << voce_email(
            contatti->testo("descrizione").toUpper() + QStringLiteral("  ") + contatti->testo("mansione"), email);
    }
}

// The result of the removal is ignored: a file already gone or still in use stops nothing.
void rimuovi_pdf_email(const QString& file) { QFile::remove(paths::native(file)); }

} // namespace

// Turns the chosen entry back into a bare address: "VENDITE (NOMINATIVO) [x]" gives "x". Text
// without " [", such as an address typed by hand, is returned whole, trimmed.
QString indirizzo_email_da_voce(const QString& voce)
{
    const qsizetype inizio = voce.indexOf(QStringLiteral(" ["));
    if (inizio < 0)
        return voce.trimmed();
    QString indirizzo = voce.mid(inizio + 2);
    indirizzo.remove(u']');
    return indirizzo.trimmed();
}

// stampa calls this before it prints and then clears prima_esecuzione, so later runs of the same
// form leave the PDFs they produce alone.
void TSTAMPA::pulisci_pdf_email()
{
    if (!prima_esecuzione || !(invio_email || tool_pdf->Down()))
        return;
    // Old files are deleted only when the setting is exactly "no"; an empty or different value
    // keeps them.
    if (impostazione_ditta(QStringLiteral("collegamento_tobit")) != QLatin1String("no"))
        return;
    const QString cartella = ARC->cartelle.cartella_allegati_email;
    // The prefix limits the deletion to this kind of PDF; other files in the attachments folder
    // stay.
    for (const QString& nome : paths::find_files(cartella, prefisso_pdf_email() + QStringLiteral("*.pdf")))
        rimuovi_pdf_email(cartella + nome);
}

// Builds the address entries for the interactive mail and sets selezionata to the one to propose,
// -1 for none. Each later match overrides the earlier one: administration, then sales or
// purchases, then the document's own address, then PEC.
QStringList TSTAMPA::elenco_indirizzi_email(int& selezionata)
{
    QStringList voci;
    selezionata = -1;
    if (!nom->apri({{"codice", nom_codice_email}}))
        return voci;
    // Adds an entry only when the field holds an address, and tells the caller whether it did, so
    // that a fallback can be chosen.
    const auto aggiungi = [&](const QString& etichetta, const char* campo, bool seleziona) {
        const QString indirizzo = nom->testo(campo);
        if (indirizzo.isEmpty())
            return false;
        voci << voce_email(etichetta, indirizzo);
        if (seleziona)
            selezionata = int(voci.size()) - 1;
        return true;
    };
    const QString tipo = indirizzo_documento_email;
    // Added even when the address is empty: PEC must be entry 0, both for the selection below and
    // for componi_email_interattiva, which takes the first entry as the PEC address.
    if (pec)
        voci << voce_email(QStringLiteral("PEC"), nom->testo("e_mail_pec"));
    aggiungi(QStringLiteral("AMMINISTRAZIONE (NOMINATIVO)"), "e_mail_amministrazione", true);
    int vendite = -1, acquisti = -1;
    if (aggiungi(QStringLiteral("VENDITE (NOMINATIVO)"), "e_mail_vendite", tipo == QLatin1String("vendita")))
        vendite = int(voci.size()) - 1;
    if (aggiungi(QStringLiteral("ACQUISTI (NOMINATIVO)"), "e_mail_acquisti", tipo == QLatin1String("acquisto")))
        acquisti = int(voci.size()) - 1;
    // For "ordine vendita" with no address of its own, administration at 0 and sales at 1, the
    // fallback selects 1. If sales is missing too, administration stays selected.
    for (const voce_documento_email& v : voci_documento_email) {
        if (tipo != QLatin1String(v.tipo))
            continue;
        if (!aggiungi(QLatin1String(v.etichetta), v.campo, true) && v.ripiego) {
            const int ripiego = QLatin1String(v.ripiego) == QLatin1String("vendita") ? vendite : acquisti;
            if (ripiego >= 0)
                selezionata = ripiego;
        }
    }
    if (pec)
        selezionata = 0;
    // Contacts are appended after the selection is settled, so the index already chosen still
    // points to the same entry.
    nml->apri({{"nom_codice", nom_codice_email}});
    aggiungi_contatti_email(nml, false, voci);
    if (!ind_codice_documenti_vendita.isEmpty()) {
        nml_ind->apri({{"nom_codice", nom_codice_email}, {"ind_codice", ind_codice_documenti_vendita}});
        aggiungi_contatti_email(nml_ind, true, voci);
    }
    return voci;
}

QString TSTAMPA::testo_email_predefinito() const { return testo_mail_tdo.isEmpty() ? testo_email : testo_mail_tdo; }

// Asks nothing and cannot be cancelled: subject, text and address are taken as the form already
// holds them.
bool TSTAMPA::componi_email_automatica(messaggio_email& m)
{
    m.oggetto = soggetto_email;
    m.testo = testo_email_predefinito();
    m.indirizzo = nom_email;
    return true;
}

bool TSTAMPA::componi_email_interattiva(messaggio_email& m)
{
    auto mail = vcl::create_scoped_form<TMAIL>(this);
    mail->conoscenza_ccn = e_mail_conoscenza_ccn;
    mail->conoscenza = e_mail_conoscenza;
    mail->nom_codice = nom_codice_email;
    mail->pec = pec;
    int selezionata = -1;
    // This call also opens nom, which the heading below reads, so it has to come first.
    const QStringList voci = elenco_indirizzi_email(selezionata);
    if (nom->Active() && !nom->IsEmpty())
        mail->v_intestatario->set_Text(nom->testo("descrizione1").trimmed() + u' ' + nom->testo("citta"));
    mail->v_indirizzo->set_Items(voci);
    mail->v_indirizzo->set_ItemIndex(selezionata);
    if (pec && !voci.isEmpty())
        mail->indirizzo_pec = voci.first();
    mail->v_oggetto->set_Text(soggetto_email);
    mail->v_testo->set_Text(testo_email_predefinito());
    mail->ShowModal();
    // Copied back before the confirmation is checked: PEC and copy addresses changed in the dialog
    // are kept even when the user cancels.
    pec = mail->pec;
    e_mail_conoscenza = mail->conoscenza;
    e_mail_conoscenza_ccn = mail->conoscenza_ccn;
    if (!mail->confermato)
        return false;
    m.oggetto = mail->v_oggetto->Text();
    m.testo = mail->v_testo->Text();
    m.indirizzo = indirizzo_email_da_voce(mail->v_indirizzo->Text());
    oggetto_mail = m.testo;
    return true;
}

bool TSTAMPA::componi_email_report(messaggio_email& m)
{
    auto riferimenti = vcl::create_scoped_form<TVISRIF>(this);
    // When esegui_form is false the choice is not shown, and the code, description and address
    // already in the form are used.
    if (riferimenti->esegui_form) {
        riferimenti->nom_codice = nom_tool_email_report;
        riferimenti->selezione_email = true;
        riferimenti->ShowModal();
    }
    auto mail = vcl::create_scoped_form<TMAIL>(this);
    mail->pec = false;
    mail->nom_codice = riferimenti->nom_codice;
    mail->v_intestatario->set_Text(riferimenti->descrizione);
    mail->v_indirizzo->set_Text(riferimenti->email);
    // The recipient comes from the reference just chosen and cannot be edited here; subject, text
    // and copies can.
    mail->v_indirizzo->set_ReadOnly(true);
    ARC->disabilita_campo(mail->v_indirizzo);
    mail->v_oggetto->set_Text(descrizione_programma);
    mail->v_testo->set_Text(testo_mail_tdo);
    mail->ShowModal();
    if (!mail->confermato)
        return false;
    m.oggetto = mail->v_oggetto->Text();
    m.testo = mail->v_testo->Text();
    m.indirizzo = indirizzo_email_da_voce(mail->v_indirizzo->Text());
    e_mail_conoscenza = mail->v_conoscenza->Text();
    e_mail_conoscenza_ccn = mail->v_conoscenza_ccn->Text();
    oggetto_mail = m.testo;
    return true;
}

// Called by dopo_stampa once the report has printed. The PDF is deleted when it is empty,
// cancelled or sent, and kept only when sending fails.
void TSTAMPA::invio_email_pdf()
{
    const QString file = pp_report->TextFileName();
    if (!paths::file_exists(file))
        return;
    // Said rather than skipped in silence: the user asked for an e-mail.
    if (QFileInfo(paths::native(file)).size() <= dimensione_minima_pdf_email) {
        mostra_messaggio(200, QStringLiteral("il documento stampato è vuoto: la mail non è stata inviata"));
        rimuovi_pdf_email(file);
        return;
    }
    messaggio_email m;
    // The report button wins over the interactive one; with neither pressed the message goes out
    // without a dialog.
    const bool confermato = tool_email_report->Down() ? componi_email_report(m)
        : tool_email_interattivo->Down()              ? componi_email_interattiva(m)
                                                      : componi_email_automatica(m);
    if (!confermato) {
        rimuovi_pdf_email(file);
        return;
    }
    // The semicolon is added only when there is already a copy address to separate from.
    if (!e_mail_nmldoc.isEmpty())
        e_mail_conoscenza += (e_mail_conoscenza.isEmpty() ? QString() : QStringLiteral(";")) + e_mail_nmldoc;
    lista_allegati_01.clear();
    lista_allegati_01 << file;
    // An entry such as "Listino|C:\a.pdf" yields "C:\a.pdf". Without a bar indexOf gives -1, so
    // the text is taken from position 0, whole.
    for (const QString& allegato : lista_allegati)
        lista_allegati_01 << allegato.mid(allegato.indexOf(u'|') + 1).trimmed();
    QString destinatari = m.indirizzo;
    // invia_email returns true on failure, the reverse of the usual sense.
    const bool fallito = ARC->invia_email(pec, m.oggetto, e_mail_conoscenza, m.testo, destinatari, lista_allegati_01,
                                          user_host, user_id, user_password, user_mail, porta_smtp, 0,
                                          e_mail_conoscenza_ccn, no_tls, protocollo_tls);
    // A document that did not go is kept, so it can be sent again by hand.
    if (fallito) {
        mostra_messaggio(200, QStringLiteral("documento non inviato conservato in: ") + file);
        return;
    }
    // Only the printed PDF is removed; the additional attachments are left where they are.
    rimuovi_pdf_email(file);
}
