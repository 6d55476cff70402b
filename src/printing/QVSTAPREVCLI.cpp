/*
 * Prints one sales quote, chosen by its key `progressivo`, and prepares the name and texts with
 * which its PDF is mailed. FormCreate ties the print query to the documents report. FormShow opens
 * the inherited `query` on the quote's heading, and the PDF name, the recipient and the mail texts
 * are then derived from that single row, so componi_nome_pdf and imposta_email need it open. For
 * the print, stampa puts the key in the user's work table, completes the SQL and hands over to
 * TSTAMPA. While the report starts, ppReport_documentiBeforePrint fills in what the template
 * cannot know: masks, VAT, logo and the visibility of the configuration band.
 */
#include "QVSTAPREVCLI.h"

#include <QFont>

#include "DMARC.h"
#include "FormKit.h"
#include "GraphicComponents.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "campo_sessione.h"
#include "paths.h"
#include "query_vx.h"
#include "TRzBitBtn.h"

namespace {

// Settings are compared with this exact lower-case text, so an empty setting or one written "SI"
// counts as switched off.
const QString si = QStringLiteral("si");

// A text padded with blanks or cut to `lunghezza`.
QString a_misura(const QString& testo, int lunghezza)
{
    QString risultato;
    riempi_stringa(testo, lunghezza, QStringLiteral(" "), risultato);
    return risultato;
}

// The rows table of a document kind, whose origins name the quote's source.
QString tabella_righe_di(const QString& tipo)
{
    // Matches on the beginning of the kind, so "preventivo nominativi" gives pvr just as
    // "preventivo" does. The comparison is case-sensitive, and a kind that matches no prefix, an
    // empty one included, ends at fvr.
    if (tipo.startsWith(QLatin1String("preventivo")))
        return QStringLiteral("pvr");
    if (tipo.startsWith(QLatin1String("ordine")))
        return QStringLiteral("ovr");
    if (tipo.startsWith(QLatin1String("bolla")))
        return QStringLiteral("bvr");
    if (tipo.startsWith(QLatin1String("corrispettivo")))
        return QStringLiteral("cvr");
    if (tipo.startsWith(QLatin1String("ddt")))
        return QStringLiteral("dvr");
    return QStringLiteral("fvr");
}

// The numbered masks of the report's components, by component.
void maschera_componenti(const vcl::TppReport* report, std::initializer_list<const char*> nomi, const QString& maschera)
{
    // A name the report lacks, or one that belongs to a component without text, makes the cast
    // null and is passed over. A template may therefore drop fields without breaking the print.
    for (const char* nome : nomi)
        if (auto* c = dynamic_cast<vcl::TppTextComponent*>(report->FindComponent(QLatin1String(nome))))
            c->set_DisplayFormat(maschera);
}

} // namespace

TSTAPREVCLI::TSTAPREVCLI(QWidget* owner) : TSTAMPA(owner) {}

void TSTAPREVCLI::CreateComponents()
{
    // The base has to run first, because the label below is placed on pannello_parametri, which is
    // not created here.
    TSTAMPA::CreateComponents();
    Label7 = vcl::componente<vcl::TRzLabel>(pannello_parametri, QStringLiteral("Label7"), {16, 16, 700, 26},
                                            QStringLiteral("Stampa preventivo per cliente:"));
    QFont carattere = Label7->font();
    carattere.setPixelSize(19);
    Label7->setFont(carattere);
    // Opened in ppReport_documentiBeforePrint, not here. The inner join means a quote whose
    // tdo_codice matches no tdo row yields nothing, and the logo step is then skipped.
    tdo = vcl::query(this, QStringLiteral("tdo"), ARC->arcdit,
                     QStringLiteral("select tdo.codice, tdo.marchio_percorso\nfrom pvt\n"
                                    "inner join tdo on tdo.codice = pvt.tdo_codice\n"
                                    "where pvt.progressivo = :progressivo"));
}

void TSTAPREVCLI::FormCreate()
{
    TSTAMPA::FormCreate();
    // The documents report prints the print query; the list report none.
    ppReport->set_DataPipeline(nullptr);
    // The rows reach the paper through a chain: query_stampa, its data source, the ppDBTabella
    // pipeline, then ppReport_documenti. A missing link leaves the documents report without rows.
    ppDBTabella->set_DataSource(create_ds(query_stampa, QStringLiteral("query_stampa_ds")));
    ppReport_documenti->set_DataPipeline(ppDBTabella);
    indirizzo_documento_email = QStringLiteral("preventivo vendita");
    descrizione_documenti = impostazione_ditta(QStringLiteral("stampa_preventivi"));
    nmc_descrizione_01 = impostazione_ditta(QStringLiteral("prima_copia_staprev"));
    nmc_descrizione_02 = impostazione_ditta(QStringLiteral("seconda_copia_staprev"));
    nmc_descrizione_03 = impostazione_ditta(QStringLiteral("terza_copia_staprev"));
    nmc_descrizione_04 = impostazione_ditta(QStringLiteral("quarta_copia_staprev"));
}

void TSTAPREVCLI::FormShow()
{
    // A number given to the launcher is the quote to print.
    bool numero = false;
    // The launcher's value replaces `progressivo` only if it converts to a number other than zero:
    // "1520" selects quote 1520, while "", "abc" or "0" keep the key the opener had set.
    if (const int dato = codice.toInt(&numero); numero && dato != 0)
        progressivo = dato;
    TSTAMPA::FormShow();

    tool_email->setEnabled(true);
    tool_email_interattivo->setEnabled(true);
    tool_email_report->setEnabled(false);
    // Both mail buttons need the user's own SMTP host and sender address, and a setting of blanks
    // counts as missing. The report mail button was switched off above and stays off in either
    // case.
    if (impostazione_utente(QStringLiteral("user_host")).trimmed().isEmpty() ||
        impostazione_utente(QStringLiteral("user_e_mail")).trimmed().isEmpty()) {
        tool_email->setEnabled(false);
        tool_email_interattivo->setEnabled(false);
    }

    // The name and addresses come from the grouping code when the customer has one, otherwise from
    // the quote's own cli_codice. If the code is not in cli, the left join gives null, the test
    // against '' is not true, and the else branch still looks for a nom row under the same code.
    query->SQL().set_Text(QStringLiteral(
        "select concat(\"num. \", numero_documento, \" \", serie_documento, \" del \", "
        "date_format(data_documento, \"%d/%m/%Y\")) documento,\n"
        "pvt.tipo_documento, pvt.cli_codice, pvt.data_documento, pvt.numero_documento, pvt.progressivo,\n"
        "pvt.serie_documento, concat(trim(nom.descrizione1), \" \", nom.descrizione2) nom_descrizione,\n"
        "nom.codice nom_codice, nom.e_mail_preventivi_clienti, nom.e_mail_vendite, nom.e_mail_amministrazione,\n"
        "pvt.tdo_codice\n"
        "from pvt\n"
        "left join cli on cli.codice = pvt.cli_codice\n"
        "left join nom on nom.codice = case when cli.nom_codice_raggruppamento <> '' "
        "then cli.nom_codice_raggruppamento else pvt.cli_codice end\n"
        "where pvt.progressivo = :progressivo"));
    query->apri({{"progressivo", progressivo}});

    Label7->set_Caption(Label7->Caption() + QStringLiteral("  ") + query->testo("documento"));
    // Has to be read before the name parts are composed: componi_nome_pdf uses it for the kind and
    // the F/N/C letter, and documento_origine for choosing the rows table.
    tipo_documento = query->testo("tipo_documento");

    nome_file_email_pdf.clear();
    // The order of the five settings is the order of the parts in the file name. They share one
    // growing string, since each call looks at what is already there to decide on the separator.
    for (const char* parte : {"stampa_pdf_parte_01", "stampa_pdf_parte_02", "stampa_pdf_parte_03",
                              "stampa_pdf_parte_04", "stampa_pdf_parte_05"})
        componi_nome_pdf(impostazione_ditta(QLatin1String(parte)));
    // Removes quotes, hyphens, slashes, backslashes, asterisks, blanks and dots. This also takes
    // out the padding a_misura added, so a kind padded to 30 shrinks back to its letters, and
    // "preventivo nominativi" becomes "preventivonominativi". Underscores survive, which is why
    // they serve as separators.
    for (const QChar c : QStringLiteral("\"-\\/* ."))
        nome_file_email_pdf.remove(c);

    tipo_documento_email = QStringLiteral("preventivo_cliente");
    nom_codice_email = query->testo("nom_codice");
    nom_email.clear();
    // Takes the first address that is filled in, from the most specific to the most general:
    // quotes, sales, administration. With none of them the recipient stays empty.
    for (const char* indirizzo : {"e_mail_preventivi_clienti", "e_mail_vendite", "e_mail_amministrazione"})
        if (nom_email.isEmpty())
            nom_email = query->testo(indirizzo);
    soggetto_email = QStringLiteral("Preventivo da: ") + ARC->intestazione.ditta_descrizione1;
    testo_email = QStringLiteral("Preventivo ") + query->testo("documento");
    // Called last because it needs the quote's tdo_codice from the open row, and because it may
    // replace the subject set just above with the causal's. The other way round, the default would
    // overwrite the causal's subject.
    imposta_email();
    assegna_fuoco_controllo(v_conferma);
}

void TSTAPREVCLI::componi_nome_pdf(const QString& parte)
{
    // "nessuno" is the one value that leaves the name untouched. The separator below is added
    // before the part is worked out, so a part that turns out empty still contributes its
    // underscore.
    if (parte == QLatin1String("nessuno"))
        return;
    if (!nome_file_email_pdf.isEmpty())
        nome_file_email_pdf += u'_';
    // With this setting at "si" the parts carry a label in front, for example "serie_A" instead of
    // "A".
    const bool etichetta = impostazione_ditta(QStringLiteral("descrizione_campi_pdf")) == si;
    const auto con_etichetta = [etichetta](const QString& prefisso, const QString& testo) {
        return etichetta ? prefisso + testo : testo;
    };
    const QDate data = query->FieldByName(QStringLiteral("data_documento"))->AsDate();
    QString testo;
    if (parte == QLatin1String("tipo documento")) {
        testo = con_etichetta(QStringLiteral("documento_"), a_misura(tipo_documento, 30));
    } else if (parte == QLatin1String("intestatario")) {
        const QString cliente = query->testo("cli_codice");
        // The code is fitted to 8 characters, then joined to the name, and the whole is fitted to
        // 80. Blanks in the name become underscores first, otherwise FormShow would strip them and
        // run the words together: code "C12" and name "ALFA SRL" end as "C12_ALFA_SRL".
        testo = con_etichetta(
            QStringLiteral("intestatario_"),
            a_misura(a_misura(cliente, 8) + u'_' + query->testo("nom_descrizione").replace(u' ', u'_'), 80));
        // These two are set here as a side effect, so they are filled only when one of the
        // company's name settings is "intestatario". The letter is F for "ddt fornitori", N for
        // "preventivo nominativi" and C for whatever else.
        cfg_codice_pdf = cliente;
        cfg_tipo_pdf = tipo_documento == QLatin1String("ddt fornitori") ? QStringLiteral("F")
            : tipo_documento == QLatin1String("preventivo nominativi")  ? QStringLiteral("N")
                                                                        : QStringLiteral("C");
    } else if (parte == QLatin1String("data documento")) {
        testo = con_etichetta(QStringLiteral("data_"), data.toString(QStringLiteral("yyyy_MM_dd")));
    } else if (parte == QLatin1String("numero documento")) {
        // A quote still without a number (0) is named by its key instead. The "numero_" label is
        // then left off even when labels are on, because the digits are not a document number.
        const int numero = query->FieldByName(QStringLiteral("numero_documento"))->AsInteger();
        QString cifre;
        formatta_numero_zeri(9, 0, cifre, numero != 0 ? numero : progressivo);
        testo = numero != 0 ? con_etichetta(QStringLiteral("numero_"), cifre) : cifre;
    } else if (parte == QLatin1String("serie documento")) {
        testo = con_etichetta(QStringLiteral("serie_"), a_misura(query->testo("serie_documento"), 4));
    } else if (parte == QLatin1String("progressivo")) {
        QString cifre;
        completa_stringa(QString::number(progressivo), 10, false, cifre, QStringLiteral("0"));
        testo = con_etichetta(QStringLiteral("progressivo_"), cifre);
    } else if (parte == QLatin1String("documento origine")) {
        // This part never takes a label. It is empty when no quote or order stands behind the
        // rows.
        testo = documento_origine();
    }
    nome_file_email_pdf += testo;
}

// Works in two steps: a row of this document that names an origin gives the origin's kind and key,
// then the heading of that origin gives the text. Only quotes and orders are followed; another
// kind, or a failed lookup in either step, returns an empty string.
QString TSTAPREVCLI::documento_origine() const
{
    // The table names come from the fixed lists here, never from data.
    const auto righe = db::query(ARC->arcdit,
                                 QStringLiteral("select documento_origine, doc_progressivo_origine from ") +
                                     tabella_righe_di(tipo_documento) +
                                     QStringLiteral(" where progressivo = :progressivo and documento_origine <> "
                                                    "'' limit 1"));
    // The statement has "limit 1" and no order, so when the rows come from several documents the
    // one used is whichever the server returns first.
    if (!righe->apri({{"progressivo", progressivo}}))
        return QString();
    const QString origine = righe->FieldByName(QStringLiteral("documento_origine"))->AsString();
    QString testata;
    if (origine.startsWith(QLatin1String("preventivo")))
        testata = QStringLiteral("pvt");
    else if (origine.startsWith(QLatin1String("ordine")))
        testata = QStringLiteral("ovt");
    else
        return QString();
    const auto documento = db::query(
        ARC->arcdit,
        QStringLiteral("select tipo_documento, data_documento, numero_documento, serie_documento from ") + testata +
            QStringLiteral(" where progressivo = :progressivo"));
    if (!documento->apri({{"progressivo", righe->FieldByName(QStringLiteral("doc_progressivo_origine"))->AsInteger()}}))
        return QString();
    const auto testo = [&documento](const char* nome) {
        return documento->FieldByName(QLatin1String(nome))->AsString();
    };
    // The kind may contain blanks and the number or series a slash; they are left in here because
    // FormShow cleans the finished name.
    return testo("tipo_documento") + u'_' +
        documento->FieldByName(QStringLiteral("data_documento"))->AsDate().toString(QStringLiteral("yyyyMMdd")) + u'_' +
        testo("numero_documento") + u'_' + testo("serie_documento");
}

// Reads the texts and the SMTP account of the quote's causal in a single lookup. FormShow must
// already have opened `query` and set the default subject, which remains when the causal has none.
void TSTAPREVCLI::imposta_email()
{
    QStringList colonne{QStringLiteral("oggetto_mail"), QStringLiteral("testo_mail")};
    for (int i = 1; i <= 5; ++i) {
        // The zero is part of the prefix, so 1 gives "_lingua_01". This holds for single digits
        // only.
        const QString lingua = QStringLiteral("_lingua_0") + QString::number(i);
        colonne << QStringLiteral("oggetto_mail") + lingua << QStringLiteral("testo_mail") + lingua;
    }
    for (const char* c :
         {"user_host", "porta_smtp", "user_id", "user_password", "user_e_mail", "user_host_pec", "porta_smtp_pec",
          "user_id_pec", "user_password_pec", "user_e_mail_pec", "protocollo_tls", "no_tls"})
        colonne << QLatin1String(c);
    // The row found stays in the shared ARC->dataset_ricerca. `valore` reads from that dataset at
    // every call, not from a copy taken here.
    const bool trovata = ARC->cerca_record(ARC->arcdit, QStringLiteral("tdo"), QStringLiteral("codice"),
                                           colonne.join(u','), query->testo("tdo_codice"));
    const TDataSet* causale = ARC->dataset_ricerca;
    const auto valore = [causale](const char* nome) { return causale->FieldByName(QLatin1String(nome))->AsString(); };
    // Emptied before the lookup is judged, so a quote without a causal starts from blank texts and
    // the signature and subject rules below apply to it as well.
    testo_mail_tdo.clear();
    soggetto_mail_tdo.clear();
    if (trovata)
        testi_email_causale(valore("testo_mail"), valore("oggetto_mail"));
    // The signature stands for a missing text whatever the causal lookup
    // found.
    if (testo_mail_tdo.isEmpty() && impostazione_ditta(QStringLiteral("collegamento_tobit")) == QLatin1String("no"))
        testo_mail_tdo = campo_utente(QStringLiteral("firma_email"));
    // A causal without a subject keeps the quote's own.
    if (!soggetto_mail_tdo.isEmpty())
        soggetto_email = soggetto_mail_tdo;
    // With no causal the account members keep the values they had before the call.
    if (!trovata)
        return;

    // The suffix picks the matching set of columns: with `pec` on, "user_host" is read from
    // "user_host_pec". The temporary byte array in `conto` lives until `valore` has returned its
    // own string, so the pointer stays valid for the call.
    const QString suffisso = pec ? QStringLiteral("_pec") : QString();
    const auto conto = [&valore, &suffisso](const char* nome) {
        return valore((QLatin1String(nome) + suffisso).toLatin1().constData());
    };
    user_host = conto("user_host");
    // An empty or non-numeric port becomes 0.
    porta_smtp = conto("porta_smtp").toInt();
    user_id = conto("user_id");
    user_password = conto("user_password");
    user_mail = conto("user_e_mail");
    // The two TLS columns have no "_pec" twin, so they are applied to the ordinary account alone
    // and left as they were for the other.
    if (!pec) {
        protocollo_tls = valore("protocollo_tls");
        no_tls = valore("no_tls");
    }
}

// The causal's texts with the quote's number, date and customer in place
// of their first placeholders.
void TSTAPREVCLI::testi_email_causale(const QString& testo, const QString& oggetto)
{
    testo_mail_tdo = testo;
    soggetto_mail_tdo = oggetto;
    const QString serie = query->testo("serie_documento");
    // Number 152 with series "A" reads "152/A"; without a series it is plain "152".
    const QString numero = query->testo("numero_documento") + (serie.isEmpty() ? QString() : u'/' + serie);
    const QString data =
        query->FieldByName(QStringLiteral("data_documento"))->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    // A text without the placeholder is left as it is, and a second occurrence of the same
    // placeholder stays as typed.
    const auto sostituisci = [](QString& testo, const QString& segnaposto, const QString& valore) {
        if (const qsizetype dove = testo.indexOf(segnaposto); dove >= 0)
            testo.replace(dove, segnaposto.size(), valore);
    };
    for (QString* testo : {&testo_mail_tdo, &soggetto_mail_tdo}) {
        sostituisci(*testo, QStringLiteral("%numero%"), numero);
        sostituisci(*testo, QStringLiteral("%data%"), data);
    }
    // The customer goes into the subject only; a "%cliente%" in the body is not replaced. Coming
    // last, the inserted name is not itself searched for the other placeholders.
    sostituisci(soggetto_mail_tdo, QStringLiteral("%cliente%"), query->testo("nom_descrizione"));
}

void TSTAPREVCLI::v_confermaClick(QObject* sender)
{
    TSTAMPA::v_confermaClick(sender);
    esegue_stampa();
    // The form is closed only if it is still on screen, since the steps before may already have
    // taken it away.
    if (isVisible())
        Close();
}

void TSTAPREVCLI::stampa()
{
    // The user's old keys go first, otherwise the quotes of an earlier run would print along with
    // this one. The insert then selects from pvt, so a key that does not exist adds no row.
    ARC->svuota_tabella_utente(QStringLiteral("tabella"));
    ARC->arcdit->ExecSQL(QStringLiteral("insert into arc_ordinamento.tabella(utn_codice, campo_intero)\n"
                                        "select :utn_codice, progressivo from pvt where progressivo = :progressivo"),
                         {{"utn_codice", ARC->sessione.utente_attivo}, {"progressivo", progressivo}});
    // The order clause is appended as the last line of the text just built, so this call must come
    // first. The clause relies on the aliases pvr and cnf, and keeps the configurations of a row
    // together in their sequence.
    costruisci_query_stampa();
    ordinamento_query_stampa = QStringLiteral("order by pvr.riga, cnf.sequenza");
    query_stampa->SQL().Add(ordinamento_query_stampa);
    // The statement reads the work table's rows of the session's user.
    query_stampa->Connection()->ExecSQL(QStringLiteral("set @utn_codice = :utn_codice"),
                                        {{"utn_codice", ARC->sessione.utente_attivo}});
    TSTAMPA::stampa();
}

void TSTAPREVCLI::ppReport_documentiBeforePrint(QObject* sender)
{
    TSTAMPA::ppReport_documentiBeforePrint(sender);
    vcl::TppReport* r = ppReport_documenti;
    // Where the print query is closed or has no tdo_descrizione, the caption designed in the
    // template stays.
    if (auto* descrizione = dynamic_cast<vcl::TppLabel*>(
            r->FindComponent(QStringLiteral("pp_label_descrizione_documento"))))
        if (TField* f = query_stampa->Active() ? query_stampa->FindField(QStringLiteral("tdo_descrizione")) : nullptr)
            descrizione->set_Caption(f->AsString());
    // Quantities and amounts take the company's two different masks, so a field added to the
    // template has to be listed under the right one to print like the others.
    maschera_componenti(r, {"pp_quantita_riga", "pp_quantita_cnf"}, ARC->formati.maschera_quantita);
    maschera_componenti(r,
                        {"pp_importo_riga", "pp_importo_cnf", "pp_importo_sconto_finale", "pp_importo_sconto_cassa",
                         "pp_importo_spese_trasporto", "pp_importo_bollo", "pp_importo_spese_incasso",
                         "pp_importo_spese_extra", "pp_importo_totale_imponibile", "pp_importo_totale_iva",
                         "pp_importo_totale"},
                        ARC->formati.maschera_importo);
    // The value is not computed here but each time the report asks for it, from the record
    // query_stampa stands on at that moment.
    if (auto* iva = dynamic_cast<vcl::TppVariable*>(r->FindComponent(QStringLiteral("pp_importo_totale_iva"))))
        iva->OnCalc = [this](QObject*, QVariant& valore) { valore = totale_iva(); };
    // The handler receives the band captured here rather than the event's sender, because it casts
    // its argument to a band before using it.
    if (vcl::TppBand* configurazione = r->FindBand(QStringLiteral("ppGroupHeaderBand4")))
        configurazione->BeforePrint = [this, configurazione](QObject*) {
            ppGroupHeaderBand4BeforePrint(configurazione);
        };
    // The setting is tested first, so tdo is not opened when the logo is not wanted. Leaving here
    // also skips the parameters query at the end, which therefore runs only for quotes with a
    // causal and the setting on.
    if (impostazione_ditta(QStringLiteral("marchio_documento")) != si || !tdo->apri({{"progressivo", progressivo}}))
        return;
    const QString marchio = tdo->FieldByName(QStringLiteral("marchio_percorso"))->AsString();
    if (!marchio.isEmpty() && paths::file_exists(marchio))
        if (auto* logo = dynamic_cast<vcl::TppImage*>(r->FindComponent(QStringLiteral("pp_documenti_marchio"))))
            logo->LoadFromFile(marchio);
    parametro_tdo_codice = tdo->FieldByName(QStringLiteral("codice"))->AsString();
    costruisci_query_parametri();
}

// The quote's total is its taxable total plus its VAT, so the VAT prints
// from the two totals every print query of the quote carries.
QVariant TSTAPREVCLI::totale_iva() const
{
    TField* totale = query_stampa->FindField(QStringLiteral("importo_totale"));
    TField* imponibile = query_stampa->FindField(QStringLiteral("importo_totale_imponibile"));
    if (!totale || !imponibile)
        return QVariant();
    // A total of 122.00 on a taxable 100.00 prints 22.00.
    return totale->AsFloat() - imponibile->AsFloat();
}

void TSTAPREVCLI::ppGroupHeaderBand4BeforePrint(QObject* sender)
{
    auto* banda = dynamic_cast<vcl::TppBand*>(sender);
    TField* articolo = query_stampa->FindField(QStringLiteral("art_codice_cnf"));
    // Visibility is set both ways at every row, so a band hidden for a plain row comes back for
    // the next configured one. A print query without art_codice_cnf keeps it hidden.
    if (banda)
        banda->set_Visible(articolo && !articolo->AsString().isEmpty());
}

void inizializza_QVSTAPREVCLI() { vcl::register_form<TSTAPREVCLI>(QStringLiteral("TSTAPREVCLI")); }
