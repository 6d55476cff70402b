// The sales print's run driver: the criteria, the template, zero-total and
// numbering checks, the selection, the receipt of a corrispettivo and the
// hand-over to the output step.
#include "QVSTAVEN.h"

#include <functional>

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TRzBitBtn.h"
#include "TRzToolbar.h"
#include "TRzCheckBox.h"
#include "ZZLIBRERIE_scontrino.h"
#include "campo_sessione.h"
#include "invio_documenti.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// A model's name as the model box lists it: upper case, with the extension.
QString nome_modello(const QString& t)
{
    // Upper case comes first so that an extension in any case is recognised: "ddt_a" and
    // "ddt_a.rtm" both become "DDT_A.RTM". An empty name becomes ".RTM", so the template check
    // tests for an empty template before it calls this.
    QString n = t.toUpper();
    if (!n.endsWith(QLatin1String(".RTM")))
        n += QLatin1String(".RTM");
    return n;
}

} // namespace

void TSTAVEN::v_confermaClick(QObject* sender)
{
    // The base form's handling of the click comes before the run. avvio_automatico calls the run
    // directly and so goes without this step.
    TSTAMPA::v_confermaClick(sender);
    esegui_elaborazione_documenti();
}

// Runs the print from the criteria to the output. The checks come before the selection is opened,
// so a refused run has selected and printed nothing. A failed template or zero-total check closes
// the form, while a failed numbering check leaves it open for a correction.
void TSTAVEN::esegui_elaborazione_documenti()
{
    // 1. The language is the run's own (lingua_stampa), bound into the
    // selection: the user's utn row is left as it is.
    // 2.
    chiedi_criteri();
    // 3 and 4.
    bool stop = !controllo_template();
    // The zero-total question is not put when the template check has already refused the run.
    if (!stop)
        stop = !controllo_totali_zero();
    // 5.
    if (stop) {
        Close();
        return;
    }
    // 6.
    if (!controllo_numerazione())
        return;
    // 7: a single document's sheet is the one of its S6 query; a batch run
    // prints the sheet of every selected document.
    const bool solo_scheda = v_scheda_trasporto->Text() == QLatin1String("solo scheda trasporto");
    // This exit comes before the languages and the selection, since a single document's sheet
    // needs neither.
    if (solo_scheda && progressivo_passato != 0) {
        apri_stampa_scheda_trasporto();
        return;
    }
    // 8.
    imposta_lingue();
    // 9.
    costruisci_query_selezione();
    // Opened before the next branch because both ways read it: the sheets take their list of
    // documents from it, and the receipt takes its options from the row it is on.
    query->Open();
    if (solo_scheda) {
        stampa_solo_schede_trasporto();
        return;
    }
    // 10.
    emissione_scontrino();
    // 11.
    esegue_stampa();
    // 12.
    if (invio_ftp)
        invio->invia_file_ftp();
}

void TSTAVEN::chiedi_criteri()
{
    // With the request off, the selections are neither asked for nor reset.
    if (!richiesta_filtri)
        return;
    // The selections are asked for if the company wants them or if a party was handed over with
    // the document.
    const bool chiedi = impostazione_ditta(QStringLiteral("richiesta_filtri")) == si || !cfg_codice_passato.isEmpty();
    const auto gruppo = [chiedi](bool& eseguito, const std::function<void()>& selezione) {
        // A selection the user has already made is not asked for a second time.
        if (chiedi && !eseguito)
            selezione();
        // The flag counts for one run. With cli_eseguito true this run skips the customer
        // selection and the next one asks for it again. It is passed by reference so that the
        // reset reaches the member.
        eseguito = false;
    };
    // Supplier kinds have one selection; the others have two, the party and then the agent, each
    // with its own flag.
    if (tipo_documento::per_fornitore(tipo_documento)) {
        gruppo(frn_eseguito, [this] { selezione_fornitori(); });
    } else if (tipo_documento::per_nominativo(tipo_documento)) {
        gruppo(nom_eseguito, [this] { selezione_nominativi(); });
        gruppo(tag_eseguito, [this] { selezione_agenti(); });
    } else {
        gruppo(cli_eseguito, [this] { selezione_clienti(); });
        gruppo(tag_eseguito, [this] { selezione_agenti(); });
    }
}

// Sets nome_template when the documents bring their own template. It returns false only if they
// bring several, and the caller then closes the form; every case without a usable template returns
// true and leaves nome_template alone.
bool TSTAVEN::controllo_template()
{
    if (impostazione_ditta(QStringLiteral("template_documento_vendite")) != si)
        return true;
    auto q = crea_query_template();
    q->Open();
    // One print uses one model, so more than one row stops the run and the message lists the
    // templates found.
    if (q->RecordCount() > 1) {
        QString messaggio = QStringLiteral("sono presenti documenti con template di stampa diversi\rnon è possibile "
                                           "eseguire l'operazione\r");
        for (q->First(); !q->Eof(); q->Next())
            messaggio += u'\r' + q->FieldText(QStringLiteral("template"));
        mostra_messaggio(0, messaggio);
        return false;
    }
    if (q->IsEmpty())
        return true;
    const QString modello = q->FieldText(QStringLiteral("template"));
    const bool singolo = progressivo_passato != 0;
    // For a single document only a template that comes from an article is taken here. In a batch
    // any template that is not empty is.
    if (modello.isEmpty() || (singolo && q->FieldText(QStringLiteral("tipo_template")) != QLatin1String("articolo")))
        return true;
    // The user is told only if the model really changes. Both names are normalised first, so a
    // difference in case or a missing extension does not count as a change.
    if (nome_modello(modello) != nome_modello(v_modello->Text()))
        mostra_messaggio(200,
                         (singolo ? QStringLiteral("per la stampa verrà utilizzato il modello presente "
                                                   "nell'articolo\r")
                                  : QStringLiteral("per la stampa verrà utilizzato il modello presente nel "
                                                   "codice documento\r")) +
                             modello);
    nome_template = nome_modello(modello);
    return true;
}

bool TSTAVEN::controllo_totali_zero()
{
    // Only a real print of a kind that is not a supplier's, with the control switched on, is
    // checked.
    if (v_tipo_stampa->Text() != QLatin1String("stampa") || tipo_documento::per_fornitore(tipo_documento) ||
        !v_controllo_totale->Checked())
        return true;
    auto q = crea_query_totali_zero();
    q->Open();
    if (q->IsEmpty())
        return true;
    // Output to PDF, direct or under a forced file name, goes on without the question, even when
    // zero totals were found.
    if (stampa_diretta_pdf || !nome_file_email_pdf_forzato.isEmpty())
        return true;
    QString domanda = QStringLiteral("i documenti con i progressivi indicati di seguito hanno totale uguale a "
                                     "zero\r\r");
    for (q->First(); !q->Eof(); q->Next())
        domanda += q->FieldText(QStringLiteral("progressivo")) + u'\r';
    domanda += QStringLiteral("\r\rproseguire nella stampa dei documenti");
    // Only the answer 1 goes on; any other makes the caller close the form.
    return mostra_messaggio(300, domanda) == 1;
}

bool TSTAVEN::controllo_numerazione()
{
    // The check compares one document with those after it, so a batch, another print type or a
    // header that is not open passes.
    if (progressivo_passato == 0 || v_tipo_stampa->Text() != QLatin1String("stampa") || !testata->Active() ||
        testata->IsEmpty())
        return true;
    // Only document codes marked for fiscal numbering are held to the date order.
    if (!ARC->cerca_record(ARC->arcdit, QStringLiteral("tdo"), QStringLiteral("codice"),
                           QStringLiteral("numerazione_fiscale"), testata->FieldText(QStringLiteral("tdo_codice"))) ||
        ARC->dataset_ricerca->FieldText(QStringLiteral("numerazione_fiscale")) != si)
        return true;
    const QDate data = testata->FieldByName(QStringLiteral("data_documento"))->AsDate();
    // Finds the lowest number given to a later date in the same series and year. Documents of the
    // same date are not in conflict. The table name is put in by replacement because SQL
    // parameters can stand for values only.
    auto q = db::query(ARC->arcdit,
                       QStringLiteral("select progressivo, numero_documento, data_documento from xxx where "
                                      "numero_documento <> 0 and data_documento > :data_documento and "
                                      "serie_documento = :serie_documento and year(data_documento) = :anno "
                                      "order by numero_documento limit 1")
                           .replace(QStringLiteral("xxx"), tipo_->testata()));
    q->ParamByName(QStringLiteral("data_documento"))->set_AsDate(data);
    q->ParamByName(QStringLiteral("serie_documento"))
        ->set_AsString(testata->FieldText(QStringLiteral("serie_documento")));
    q->ParamByName(QStringLiteral("anno"))->set_AsInteger(data.year());
    q->Open();
    if (q->IsEmpty())
        return true;
    const double numero = testata->FieldByName(QStringLiteral("numero_documento"))->AsFloat();
    // Being below the lowest later number means being below all of them. If that is 42, document
    // 40 passes and document 45 does not. A document still at 0 does not pass either, because
    // later dates are already numbered.
    if (numero != 0 && numero < q->FieldByName(QStringLiteral("numero_documento"))->AsFloat())
        return true;
    mostra_messaggio(0,
                     QStringLiteral("sono presenti documenti in data successiva con numerazione non congruente\ril "
                                    "primo è il progressivo: ") +
                         q->FieldText(QStringLiteral("progressivo")) +
                         QStringLiteral("\rvariare la data o il numero del "
                                        "documento"));
    // Quotes and orders get the message as a warning and are printed all the same.
    if (tipo_->preventivo_o_ordine())
        return true;
    // The form stays for another try: Conferma, Esci and the tools back.
    v_interrompi->setVisible(false);
    toolbar->setEnabled(true);
    for (vcl::TRzBitBtn* b : {v_conferma, v_esci}) {
        b->setVisible(true);
        b->setEnabled(true);
    }
    return false;
}

void TSTAVEN::imposta_lingue()
{
    // Pointers to the five members, so that the loop can fill them by index.
    QString* lingue[] = {&lingua_01, &lingua_02, &lingua_03, &lingua_04, &lingua_05};
    const bool italiano = v_stampa_italiano->Checked();
    // The table is opened at the first need and left open. A print in Italian does not touch it.
    if (!italiano && !ARC->lin->Active())
        ARC->lin->Open();
    // Italian fills all five names. Otherwise index 0 reads lingua_01 and index 4 reads lingua_05,
    // the number padded to two digits; an empty table gives empty names.
    for (int i = 0; i < 5; ++i)
        *lingue[i] = italiano ? QStringLiteral("italiano")
            : ARC->lin->IsEmpty()
            ? QString()
            : ARC->lin->FieldByName(QStringLiteral("lingua_%1").arg(i + 1, 2, 10, QChar(u'0')))->AsString();
}

void TSTAVEN::stampa_solo_schede_trasporto()
{
    QList<int> documenti;
    for (query->First(); !query->Eof(); query->Next()) {
        const int p = query->FieldByName(QStringLiteral("progressivo"))->AsInteger();
        // The selection can repeat a document on several rows. Comparing with the last one added
        // is enough while those rows are adjacent: 12, 12, 15 gives 12 and 15. An order that
        // separated them would print a sheet twice.
        if (documenti.isEmpty() || documenti.last() != p)
            documenti << p;
    }
    // Each document read with the sheet's own query (carrier, party and
    // warehouse joined), one sheet per document that has one.
    apri_stampa_scheda_trasporto(documenti);
}

void TSTAVEN::emissione_scontrino()
{
    // The receipt is for a single document really printed, and the choice is read from the row on
    // which the selection has just opened.
    if (progressivo_passato == 0 || v_tipo_stampa->Text() != QLatin1String("stampa") || query->IsEmpty() ||
        query->FieldText(QStringLiteral("emissione_scontrino")) != si)
        return;
    // A receipt of the total alone has no rows to group, so the VAT grouping is looked up only in
    // the other case.
    const bool totale = query->FieldText(QStringLiteral("scontrino_totale")) == si;
    bool raggruppa = false;
    if (!totale &&
        ARC->cerca_record(ARC->arcdit, QStringLiteral("tng"), QStringLiteral("codice"),
                          QStringLiteral("scontrino_raggruppato_iva"), QStringLiteral("TNG")))
        raggruppa = ARC->dataset_ricerca->FieldText(QStringLiteral("scontrino_raggruppato_iva")) == si;
    // The header notes go only on a receipt that is neither total nor grouped by VAT.
    const QString note = totale || raggruppa ? QString() : query->FieldText(QStringLiteral("note_testata"));
    emetti_scontrino(int(progressivo_passato), totale, QStringLiteral("corrispettivi"), 0, 0, 0, note, raggruppa,
                     QString());
}
