// The sales print's dispatch loop: one run per document for the e-mail, PDF
// and contextual-PDF modes, each with its recipient, copies and PDF name.
#include "invio_documenti.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include "DMARC.h"
#include "Exception.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TRzToolButton.h"
#include "ZZLIBRERIE_aperture.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// Splits the recipient query in two: before it the party selection, after it the address and date
// conditions. As an SQL comment it does not alter the query, but invia() searches for this exact
// text to cut the second part away.
const QString marcatore_controllo = QStringLiteral("/*controllo*/");

// The order of the list is the order of preference; with nothing filled in the result is empty,
// which callers take as no address.
QString primo_non_vuoto(std::initializer_list<QString> indirizzi)
{
    for (const QString& i : indirizzi)
        if (!i.isEmpty())
            return i;
    return {};
}

// A copy address appended: "," before it when the list already has one.
void aggiungi_conoscenza(QString& elenco, const QString& indirizzo)
{
    // An empty address leaves the list as it is, so no stray comma is added for a copy that is not
    // set.
    if (indirizzo.isEmpty())
        return;
    if (!elenco.isEmpty())
        elenco += u',';
    elenco += indirizzo;
}

// A document of the selection's current row as the user knows it: number,
// series, date and party.
QString descrizione_documento_escluso(const TMyQuery& q)
{
    // Number 12 with series A reads "n. 12/A del ..."; without a series the slash goes too, giving
    // "n. 12 del ...".
    const QString serie = q.FieldText(QStringLiteral("serie_documento"));
    return QStringLiteral("n. ") + q.FieldText(QStringLiteral("numero_documento")) +
        (serie.isEmpty() ? QString() : u'/' + serie) + QStringLiteral(" del ") +
        q.FieldByName(QStringLiteral("data_documento"))->AsDate().toString(QStringLiteral("dd/MM/yyyy")) +
        QStringLiteral(" - ") + q.FieldText(QStringLiteral("cli_codice")) + u' ' +
        q.FieldText(QStringLiteral("descrizione1")).trimmed();
}

// A code between quotes for a dataset filter, its own quotes doubled.
QString tra_apici(QString testo) { return u'\'' + testo.replace(u'\'', QStringLiteral("''")) + u'\''; }

} // namespace

// ---------------------------------------------------------------------------
// The loop

bool tinvio_documenti::per_documento() const
{
    // The contextual PDF is a flag and not a button, so an ordinary print with none of the three
    // buttons down can still run document by document.
    return s_.tool_email->Down() || s_.tool_email_interattivo->Down() || s_.tool_pdf->Down() ||
        s_.stampa_contestuale_pdf;
}

// The PDF button is left out on purpose of this test: that mode needs no address, so
// condizione_indirizzi() adds no address condition for it.
bool tinvio_documenti::modo_email() const { return s_.tool_email->Down() || s_.tool_email_interattivo->Down(); }

// Opens the recipients, runs invia_destinatario() on each row and ends with the list of the
// documents left out. The recipient query stays on the current row throughout, because the methods
// below read the party's addresses from it.
void tinvio_documenti::invia()
{
    // The set fills up in invia_documento(); left over from an earlier call, it would hide
    // documents that this run did not print.
    documenti_inviati_.clear();
    costruisci_query_invio_email();
    s_.query_invio_email->Open();
    // The interactive mode can go on without a stored address, so when no party passes the
    // conditions the query is run again without them. Parties that have no document in the
    // selection are still dropped later by the Locate in invia_destinatario().
    if (s_.query_invio_email->IsEmpty() && s_.tool_email_interattivo->Down()) {
        QString testo = s_.query_invio_email->SQL().Text();
        // Cuts from the marker to the end, which removes the address condition and the whole date
        // condition with its parameters. What remains ends with the party selection and is still a
        // complete statement. The marker is certain to be there, since the interactive button
        // counts as an e-mail mode and condizione_indirizzi() then writes it for customers,
        // suppliers and plain parties alike.
        testo.truncate(testo.indexOf(marcatore_controllo));
        s_.query_invio_email->Close();
        s_.query_invio_email->SQL().set_Text(testo);
        s_.query_invio_email->Open();
    }
    // An interactive run that is still empty gives no message: it takes the other branch, where
    // the loop simply makes no turns.
    if (s_.query_invio_email->IsEmpty() && !s_.tool_email_interattivo->Down()) {
        mostra_messaggio(0,
                         QStringLiteral("non ci sono nominativi con l'email abilitata\rper la spedizione dei "
                                        "documenti: ") +
                             s_.tipo_documento);
    } else {
        for (s_.query_invio_email->First(); !s_.query_invio_email->Eof(); s_.query_invio_email->Next())
            invia_destinatario();
    }
    segnala_documenti_esclusi();
}

// A print with a PDF of each document leaves out the documents of parties
// that refuse e-mail or have none in the date range: each is named, so
// that none goes missing unseen.
void tinvio_documenti::segnala_documenti_esclusi()
{
    // Only a print that makes its PDFs as a side product is checked; with the PDF button or an
    // e-mail button down the method does nothing.
    if (!s_.stampa_contestuale_pdf || s_.tool_pdf->Down() || modo_email())
        return;
    riapri_selezione();
    QStringList esclusi;
    // Starting from the documents already sent lets one set do two jobs: skip those, and name an
    // excluded document once. The selection is drawn from the line table, so a document with three
    // lines can come back on three rows with the same progressivo.
    QSet<QString> visti = documenti_inviati_;
    for (s_.query->First(); !s_.query->Eof(); s_.query->Next()) {
        const QString progressivo = s_.query->FieldText(QStringLiteral("progressivo"));
        if (visti.contains(progressivo))
            continue;
        visti.insert(progressivo);
        esclusi << descrizione_documento_escluso(*s_.query);
    }
    if (!esclusi.isEmpty())
        mostra_messaggio(200,
                         QStringLiteral("documenti non stampati: il nominativo non autorizza l'invio per "
                                        "email o non ha documenti nel periodo\r") +
                             esclusi.join(u'\r'));
}

// The print base closes its pipelines' data after each run, the selection
// among them.
void tinvio_documenti::riapri_selezione()
{
    // An open selection is left alone, so its current row and filter survive the call.
    if (!s_.query->Active())
        s_.query->Open();
}

// Prepares the shared state for one party, then runs invia_documento() for each of its documents.
// The party is skipped when it has no document in the selection or when imposta_cliente() refuses
// it.
void tinvio_documenti::invia_destinatario()
{
    s_.nom_email.clear();
    // Set to true by imposta_cliente() or imposta_fornitore(); a customer without consent returns
    // early and leaves it false, which ends the work on this party.
    trovato_email_pdf_ = false;
    const QString codice = s_.query_invio_email->FieldText(QStringLiteral("cli_codice"));
    riapri_selezione();
    // Besides testing that the party has documents, Locate puts the selection on one of its rows,
    // and the two methods below read progressivo, document code and certified mail settings from
    // that row.
    if (!s_.query->Locate(QStringLiteral("cli_codice"), codice))
        return;
    // Plain parties also take the customer path; their query returns a fixed 'si' as consent, so
    // the refusal test cannot stop them.
    if (tipo_documento::per_fornitore(s_.tipo_documento))
        imposta_fornitore(codice);
    else
        imposta_cliente(codice);
    if (!trovato_email_pdf_)
        return;
    costruisci_query_email_pdf(codice);
    s_.query_email_pdf->Open();
    for (s_.query_email_pdf->First(); !s_.query_email_pdf->Eof(); s_.query_email_pdf->Next())
        invia_documento(codice);
    s_.query_email_pdf->Close();
    // Header and lines are closed once the party's last document is done, so its rows are not left
    // open for the next recipient.
    for (TMyQuery_vx* q : {s_.testata, s_.righe})
        q->Close();
}

void tinvio_documenti::imposta_cliente(const QString& codice)
{
    // Anything but "no" counts as consent, an empty value included, and the document code is
    // looked up only after a "no". The answer comes from the located row and holds for the whole
    // party, not document by document.
    const bool autorizzato = s_.query_invio_email->FieldText(QStringLiteral("autorizzazione_email")) !=
            QLatin1String("no") ||
        ignora_autorizzazione(s_.query->FieldText(QStringLiteral("tdo_codice")));
    // Every document prints in the PDF mode, whatever the party's consent.
    if (!autorizzato && !s_.tool_pdf->Down())
        return;
    trovato_email_pdf_ = true;
    // The same code as both ends narrows the customer criteria to this party alone.
    s_.criteri_cli.codice = {QStringLiteral("incluso in"), codice, codice, {}};
    // Spaces become underscores before the suffix: a type "conferma ordine" would give
    // "conferma_ordine_cliente".
    s_.tipo_documento_email = QString(s_.tipo_documento).replace(u' ', u'_') + QStringLiteral("_cliente");
    s_.nom_codice_email = s_.query_invio_email->FieldText(QStringLiteral("nom_codice"));
    s_.nom_progressivo_email = s_.query->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    // Certified mail needs the document to ask for it and a host to send through, either the
    // user's or the one on the selection's row. The recipient's certified address is checked
    // separately below.
    const bool con_pec = s_.query->FieldText(QStringLiteral("invio_pec")) == s_.si &&
        (!campo_utente(QStringLiteral("user_host_pec")).isEmpty() ||
         !s_.query->FieldText(QStringLiteral("user_host_pec")).isEmpty());
    const QString indirizzo_pec = con_pec ? s_.query_invio_email->FieldText(QStringLiteral("e_mail_pec")) : QString();
    // No certified address: the ordinary account and address.
    s_.pec = !indirizzo_pec.isEmpty();
    // When the certified address is missing, con_pec is still passed on as true, and
    // indirizzo_del_tipo() then chooses a different column for delivery notes.
    s_.nom_email = s_.pec ? indirizzo_pec : indirizzo_del_tipo(con_pec);
}

void tinvio_documenti::imposta_fornitore(const QString& codice)
{
    // Suppliers have no consent to check, so the flag is raised at once.
    trovato_email_pdf_ = true;
    s_.criteri_frn.codice = {QStringLiteral("incluso in"), codice, codice, {}};
    s_.tipo_documento_email = QString(s_.tipo_documento).replace(u' ', u'_') + QStringLiteral("_fornitore");
    s_.nom_codice_email = s_.query_invio_email->FieldText(QStringLiteral("nom_codice"));
    s_.nom_progressivo_email = s_.query->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    s_.pec = false;
    // There is no second choice here: an empty administration address stays empty, which can
    // happen in the modes that do not filter on addresses.
    s_.nom_email = s_.query_invio_email->FieldText(QStringLiteral("e_mail_amministrazione"));
}

// Only "no" keeps a customer's refusal; a code not found reads as empty.
bool tinvio_documenti::ignora_autorizzazione(const QString& tdo_codice) const
{
    // The search leaves its result in ARC->dataset_ricerca, which other searches in this class use
    // too, so the field has to be read before another cerca_record().
    const bool trovato = ARC->cerca_record(ARC->arcdit, QStringLiteral("tdo"), QStringLiteral("codice"),
                                           QStringLiteral("ignora_autorizzazione_email"), tdo_codice);
    return !trovato ||
        ARC->dataset_ricerca->FieldText(QStringLiteral("ignora_autorizzazione_email")) != QLatin1String("no");
}

QString tinvio_documenti::indirizzo_del_tipo(bool con_pec) const
{
    const auto campo = [this](const char* c) { return s_.query_invio_email->FieldText(QLatin1String(c)); };
    // Invoices and the types not named below keep this column. A delivery note moves to
    // e_mail_vendite only if certified mail was not wanted.
    QString colonna = QStringLiteral("e_mail_fatture");
    if (s_.tipo()->preventivo())
        colonna = QStringLiteral("e_mail_preventivi_clienti");
    else if (tipo_documento::e(s_.tipo_documento, tipo_documento::ordine))
        colonna = QStringLiteral("e_mail_ordini_clienti");
    else if (tipo_documento::bolla_o_ddt(s_.tipo_documento) && !con_pec)
        colonna = QStringLiteral("e_mail_vendite");
    // For an order with e_mail_ordini_clienti empty, e_mail_vendite is taken, and
    // e_mail_amministrazione if that is empty too.
    return primo_non_vuoto(
        {s_.query_invio_email->FieldText(colonna), campo("e_mail_vendite"), campo("e_mail_amministrazione")});
}

// Narrows the selection to one document, fills the shared state with its PDF name, contacts and
// copies, and starts the print. The order matters: the fields are read from the filtered row, and
// the print uses what has been set before it.
void tinvio_documenti::invia_documento(const QString& codice)
{
    const QString progressivo = s_.query_email_pdf->FieldText(QStringLiteral("progressivo"));
    riapri_selezione();
    // The party code is text and goes through tra_apici(); progressivo is put in bare, as a
    // number.
    s_.query->set_Filter(QStringLiteral("cli_codice = ") + tra_apici(codice) + QStringLiteral(" and progressivo = ") +
                         progressivo);
    s_.query->set_Filtered(true);
    // Runs on every way out, an exception from the print included. A filter left on would hide the
    // other parties from the next Locate and the other documents from the excluded list.
    const auto sfiltra = qScopeGuard([this] {
        s_.query->set_Filtered(false);
        s_.query->set_Filter(QString());
    });
    // The header fields read below, and in copie_documento(), come from the current row, so it has
    // to be one of this document's.
    s_.query->First();
    documenti_inviati_.insert(progressivo);
    s_.cfg_tipo_pdf = tipo_documento::per_nominativo(s_.tipo_documento) ? QStringLiteral("N")
        : tipo_documento::per_fornitore(s_.tipo_documento)              ? QStringLiteral("F")
                                                                        : QStringLiteral("C");
    s_.cfg_codice_pdf = codice;
    // Emptied first so that nothing of the previous document's name is carried over; the loop then
    // asks for stampa_pdf_parte_01 to stampa_pdf_parte_05, the number padded to two digits.
    s_.nome_file_email_pdf.clear();
    for (int i = 1; i <= 5; ++i)
        nome_file_pdf(QStringLiteral("stampa_pdf_parte_%1").arg(i, 2, 10, QChar(u'0')));
    // A name such as "FT-12/A 3.1" becomes "FT12A31". Dots go as well, so a file extension cannot
    // be part of the name at this point.
    for (QChar c : {u'"', u'-', u'\\', u'/', u'*', u' ', u'.'})
        s_.nome_file_email_pdf.remove(c);
    // Suppliers get an empty address, which makes contatti_documento() read just the contacts
    // filed without one.
    const QString indirizzo = tipo_documento::per_fornitore(s_.tipo_documento)
        ? QString()
        : s_.query->FieldText(QStringLiteral("indirizzo"));
    s_.ind_codice_documenti_vendita = indirizzo;
    s_.e_mail_nmldoc = contatti_documento(codice, indirizzo);
    s_.e_mail_conoscenza = copie_documento();
    s_.stampa_documento_inviato();
}

QString tinvio_documenti::contatti_documento(const QString& codice, const QString& indirizzo)
{
    auto q = db::query(ARC->arcdit,
                       QStringLiteral("select e_mail from nmldoc where tipo_documento = "
                                      ":tipo_documento and nom_codice = :nom_codice and "
                                      "ind_codice = :ind_codice order by id"));
    QStringList contatti;
    // The contacts of the document's own address come first, and those filed with an empty address
    // are read only if it has none. When the document has no address the first pass already is the
    // general one, and the break avoids running it twice.
    for (const QString& ind : {indirizzo, QString()}) {
        q->Close();
        q->ParamByName(QStringLiteral("tipo_documento"))->set_AsString(s_.tipo_documento_nmldoc);
        q->ParamByName(QStringLiteral("nom_codice"))->set_AsString(codice);
        q->ParamByName(QStringLiteral("ind_codice"))->set_AsString(ind);
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            contatti << q->FieldText(QStringLiteral("e_mail"));
        if (!contatti.isEmpty() || ind.isEmpty())
            break;
    }
    return contatti.join(u';');
}

// Gathers the copies in a fixed order: the billing party's address, the document's own copy
// address, the one for invoices and credit notes, then the one its document code asks for.
QString tinvio_documenti::copie_documento()
{
    QString elenco;
    const QString fatturazione = s_.query_email_pdf->FieldText(QStringLiteral("cli_codice_fatturazione"));
    // Without a billing party, or with one not found, the list starts empty and the later copies
    // still apply.
    if (!fatturazione.isEmpty() &&
        ARC->cerca_record(ARC->arcdit, QStringLiteral("nom"), QStringLiteral("codice"),
                          QStringLiteral("e_mail_preventivi_clienti,e_mail_ordini_clienti,e_mail_fatture,"
                                         "e_mail_vendite,e_mail_amministrazione"),
                          fatturazione)) {
        const auto campo = [](const char* c) { return ARC->dataset_ricerca->FieldText(QLatin1String(c)); };
        // Stays empty for types other than quotations and orders, so the choice for those begins
        // at e_mail_fatture.
        QString proprio;
        if (tipo_documento::e(s_.tipo_documento, tipo_documento::preventivo))
            proprio = campo("e_mail_preventivi_clienti");
        else if (tipo_documento::e(s_.tipo_documento, tipo_documento::ordine))
            proprio = campo("e_mail_ordini_clienti");
        elenco = primo_non_vuoto(
                     {proprio, campo("e_mail_fatture"), campo("e_mail_vendite"), campo("e_mail_amministrazione")}) +
            u';';
    }
    aggiungi_conoscenza(elenco, s_.query->FieldText(QStringLiteral("e_mail_conoscenza")));
    if (s_.tipo()->fattura() || tipo_documento::e(s_.tipo_documento, tipo_documento::nota_credito))
        aggiungi_conoscenza(elenco, s_.query->FieldText(QStringLiteral("nom_email_conoscenza_vendite")));
    aggiungi_conoscenza(elenco, copia_per_codice_documento());
    return elenco;
}

QString tinvio_documenti::copia_per_codice_documento()
{
    // Two values are handled, "agente" and "riferimento-persona"; anything else, empty included,
    // adds no copy.
    const QString chi = s_.query->FieldText(QStringLiteral("tdo_e_mail_conoscenza"));
    if (chi == QLatin1String("agente")) {
        const QString agente = s_.query->FieldText(QStringLiteral("tag_codice"));
        // An empty agent code stops the test before the search is made, and an agent not found
        // gives no copy.
        return !agente.isEmpty() &&
                ARC->cerca_record(ARC->arcdit, QStringLiteral("tag"), QStringLiteral("codice"),
                                  QStringLiteral("e_mail"), agente)
            ? ARC->dataset_ricerca->FieldText(QStringLiteral("e_mail"))
            : QString();
    }
    if (chi != QLatin1String("riferimento-persona"))
        return {};
    // The contact person filed under the document's party.
    auto q = db::query(ARC->arcdit,
                       QStringLiteral("select email from nml where nom_codice = :nom_codice "
                                      "and descrizione = :descrizione order by id limit 1"));
    // The contact is matched by its description against the document's contatto_commerciale; if
    // several share it under the same party, the lowest id wins.
    q->ParamByName(QStringLiteral("nom_codice"))->set_AsString(s_.query->FieldText(QStringLiteral("cli_codice")));
    q->ParamByName(QStringLiteral("descrizione"))
        ->set_AsString(s_.query->FieldText(QStringLiteral("contatto_commerciale")));
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldText(QStringLiteral("email"));
}

// ---------------------------------------------------------------------------
// The recipient query and the recipient's documents

void tinvio_documenti::costruisci_query_invio_email()
{
    // Three statements, one per kind of party, return the same column names, so the methods that
    // read the recipients need not know which one ran. Columns a kind does not have are filled
    // with '' and its consent with 'si'.
    const QString tabella = s_.tipo()->testata();
    TMyQuery_vx* q = s_.query_invio_email;
    q->Close();
    q->SQL().Clear();
    if (tipo_documento::per_nominativo(s_.tipo_documento)) {
        q->SQL().Add(
            QStringLiteral("select nom.codice cli_codice, nom.codice nom_codice, nom.e_mail_preventivi_clienti, '' "
                           "e_mail_ordini_clienti, '' e_mail_fatture, nom.e_mail_pec, nom.e_mail_vendite, "
                           "nom.e_mail_amministrazione, 'si' autorizzazione_email from nom"));
    } else if (tipo_documento::per_fornitore(s_.tipo_documento)) {
        q->SQL().Add(QStringLiteral(
            "select frn.codice cli_codice, frn.codice nom_codice, nom.e_mail_amministrazione "
            "e_mail_preventivi_clienti, '' e_mail_ordini_clienti, '' e_mail_fatture, nom.e_mail_pec, "
            "nom.e_mail_amministrazione e_mail_vendite, nom.e_mail_amministrazione, 'si' autorizzazione_email "
            "from frn inner join nom on nom.codice = frn.codice"));
    } else {
        // A customer 10 grouped under party 20 keeps cli_codice 10 but gets nom_codice 20 and that
        // party's addresses. The fallback to the customer's own address works column by column and
        // on NULL alone: an empty string on the grouping party is kept.
        QString colonne = QStringLiteral("select cli.codice cli_codice, ifnull(n.codice, cli.codice) nom_codice");
        for (const char* c : {"e_mail_preventivi_clienti", "e_mail_ordini_clienti", "e_mail_fatture", "e_mail_pec",
                              "e_mail_vendite", "e_mail_amministrazione"})
            colonne += QStringLiteral(", ifnull(n.%1, nom.%1) %1").arg(QLatin1String(c));
        q->SQL().Add(colonne + QStringLiteral(", cli.autorizzazione_email"));
        q->SQL().Add(QStringLiteral("from cli inner join nom on nom.codice = cli.codice\n"
                                    "left join nom n on n.codice = cli.nom_codice_raggruppamento"));
    }
    // Gives the pieces that follow a condition to attach to, so each can begin with "and" even
    // when the selection adds nothing.
    q->SQL().Add(QStringLiteral("where 1=1"));
    if (tipo_documento::per_nominativo(s_.tipo_documento))
        applica_selezione_nominativi(s_.nom_escludi_obsoleti, q, false, s_.criteri_nom);
    else if (tipo_documento::per_fornitore(s_.tipo_documento))
        applica_selezione_fornitori(s_.frn_escludi_obsoleti, q, false, s_.criteri_frn);
    else
        applica_selezione_clienti(s_.cli_escludi_obsoleti, q, false, s_.criteri_cli);
    // Has to stay after the party selection and before the dates, because invia() drops everything
    // from the marker onwards.
    condizione_indirizzi(q);
    // The PDF mode takes every party, whatever its documents' dates.
    const bool tutti = s_.tool_pdf->Down();
    q->SQL().Add(QStringLiteral("and (nom.codice in ( "));
    q->SQL().Add(QStringLiteral("select distinct ") + tabella + QStringLiteral(".cli_codice "));
    q->SQL().Add(QStringLiteral("from ") + tabella);
    q->SQL().Add(QStringLiteral("where data_documento between :dalla_data and :alla_data )"));
    // Makes the bracket true for every party while the subquery stays in the text, so both date
    // parameters still exist when they are set below.
    if (tutti)
        q->SQL().Add(QStringLiteral("or 1=1"));
    q->SQL().Add(QStringLiteral(")"));
    const QDate dalla = s_.v_dalla_data_documento->Date();
    // With no valid start date the range begins in year 1, which in effect leaves it open at the
    // lower end.
    q->ParamByName(QStringLiteral("dalla_data"))->set_AsDate(dalla.isValid() ? dalla : QDate(1, 1, 1));
    q->ParamByName(QStringLiteral("alla_data"))->set_AsDate(s_.v_alla_data_documento->Date());
}

void tinvio_documenti::condizione_indirizzi(TMyQuery_vx* q)
{
    const bool email = modo_email();
    if (tipo_documento::per_nominativo(s_.tipo_documento)) {
        q->SQL().Add(marcatore_controllo);
        if (email)
            q->SQL().Add(QStringLiteral("and (nom.e_mail_amministrazione <> ''\nor nom.e_mail_vendite <> ''\nor "
                                        "nom.e_mail_preventivi_clienti <> '')"));
        return;
    }
    if (tipo_documento::per_fornitore(s_.tipo_documento)) {
        q->SQL().Add(marcatore_controllo);
        if (email)
            q->SQL().Add(QStringLiteral("and nom.e_mail_amministrazione <> ''"));
        return;
    }
    // Customers outside the e-mail modes get neither condition nor marker; invia() looks for the
    // marker only in the interactive mode, so it is not missed.
    if (!email)
        return;
    const QString del_tipo = s_.tipo()->preventivo()                   ? QStringLiteral("e_mail_preventivi_clienti")
        : tipo_documento::e(s_.tipo_documento, tipo_documento::ordine) ? QStringLiteral("e_mail_ordini_clienti")
                                                                       : QStringLiteral("e_mail_fatture");
    q->SQL().Add(marcatore_controllo);
    // Tests the same grouped values that the select list returns. A NULL address fails the
    // comparison just as an empty one does, so at least one of the three must be filled in.
    q->SQL().Add(QStringLiteral("and (ifnull(n.e_mail_vendite, nom.e_mail_vendite) <> '' or "
                                "ifnull(n.e_mail_amministrazione, nom.e_mail_amministrazione) <> '' or "
                                "ifnull(n.%1, nom.%1) <> '')")
                     .arg(del_tipo));
}

// Reuses the selection's own text, from its main FROM onwards, under a shorter select list, so the
// documents found for the party obey the same joins and conditions as the selection itself.
void tinvio_documenti::costruisci_query_email_pdf(const QString& codice)
{
    const QString testata_ = s_.tipo()->testata();
    const QString testo = s_.query->SQL().Text();
    // The main FROM starts a line; the select list's subqueries do not.
    const QRegularExpression da(QStringLiteral("^from ") + s_.tipo()->righe() + QStringLiteral("\\s"),
                                QRegularExpression::MultilineOption);
    const int inizio = testo.indexOf(da);
    // Stopping here avoids sending the server a statement pieced together from the wrong position.
    if (inizio < 0)
        throw vcl::Exception(QStringLiteral("selezione dei documenti senza la tabella delle righe"));
    QString resto = testo.mid(inizio);
    // The party's condition goes before the ORDER BY, which stays last.
    const int ordine = resto.lastIndexOf(QStringLiteral("order by "));
    resto.insert(ordine < 0 ? resto.size() : ordine,
                 QStringLiteral("and ") + testata_ + QStringLiteral(".cli_codice = :cli_codice_email_pdf\n"));
    // The rows come from the line table, so DISTINCT is what reduces a document with three lines
    // to one row. Adding a column that varies by line would bring the repeats back and send the
    // document more than once.
    const QString t = QStringLiteral("select distinct %1.progressivo, %1.cli_codice, concat(trim(nom.descrizione1), "
                                     "nom.descrizione2) nom_descrizione, %1.cli_codice_fatturazione, "
                                     "%1.data_documento, %1.numero_documento, %1.serie_documento\n")
                          .arg(testata_) +
        resto;
    TMyQuery_vx* q = s_.query_email_pdf;
    q->Close();
    q->SQL().set_Text(t);
    // By name: the select list left behind held parameters of its own.
    for (int i = 0; i < q->ParamCount(); ++i) {
        TParam* p = q->Params()[i];
        // A parameter the selection does not have, such as the party code added above, is passed
        // over here and set after the loop.
        if (TParam* originale = s_.query->FindParam(p->Name())) {
            p->set_Value(originale->Value());
            p->set_DataType(originale->DataType());
        }
    }
    q->ParamByName(QStringLiteral("cli_codice_email_pdf"))->set_AsString(codice);
}
