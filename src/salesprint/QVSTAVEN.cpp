/*
 * Builds the window that prints sales documents of one kind and readies it for a run over a range
 * or for one document. CreateComponents makes the fields and mostly empty queries;
 * imposta_schermata then finds the kind's descriptor tipo_ and creates the parts that do the work.
 * FormCreate and FormShow read table names, setting keys and permissions from tipo_, so it has to
 * be set before their own steps run. The caller hands values over through the data module ARC;
 * FormShow picks them up and tells a single document from a range by the key in codice. Queries
 * run on ARC's connections, while the form's own arcdit is kept for a linked company.
 */
#include "QVSTAVEN.h"

#include <QTimer>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "SysUtils.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "ZZMOVMAG.h"
#include "ZZTOTACQ.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"
#include "conai_documento.h"
#include "emissione_documenti.h"
#include "invio_documenti.h"
#include "lotti_riga.h"
#include "parti_testata.h"
#include "provenienza_riga.h"
#include "riferimenti_origine.h"
#include "vuoti_documento.h"

TSTAVEN::TSTAVEN(QWidget* owner) : TSTAMPA(owner) {}

// Defaulted here and not in the header because deleting the parts made with make_unique needs
// their complete types, which the includes above supply.
TSTAVEN::~TSTAVEN() = default;

// ---------------------------------------------------------------------------
// Designed components

void TSTAVEN::CreateComponents()
{
    // The base goes first, since the crea_ methods place their controls on pannello_parametri,
    // which none of them creates. The two collega_ calls stay last: they assign handlers through
    // the field pointers, which are still null until the crea_ methods have run.
    TSTAMPA::CreateComponents();
    set_Caption(QStringLiteral("STAMPA DOCUMENTI DI VENDITA"));
    crea_campi();
    crea_opzioni();
    crea_codici();
    crea_query();
    collega_eventi_campi();
    collega_eventi_invio();
}

// Lays out the left column in rows 26 pixels apart, from y = 10 to y = 166. crea_opzioni continues
// the same column at 192 and 218 and crea_codici starts at 250, so a row added here means moving
// the rows of those two methods as well.
void TSTAVEN::crea_campi()
{
    QWidget* p = pannello_parametri;
    const auto etichetta = [p](const char* nome, int y, const QString& testo) {
        vcl::componente<vcl::TRzLabel>(p, QLatin1String(nome), QRect(10, y + 3, 150, 13), testo);
    };
    // Whole numbers of at most nine digits: the largest, 999999999, still fits a 32-bit int.
    const auto numero = [p](const char* nome, const QRect& r) {
        auto* e = vcl::componente<trznumericedit_vx>(p, QLatin1String(nome), r);
        e->set_IntegersOnly(true);
        e->set_decimalplaces(0);
        e->set_MaxLength(9);
        return e;
    };
    etichetta("lbl_numero_documento", 10, QStringLiteral("dal documento / al documento"));
    v_dal_numero_documento = numero("v_dal_numero_documento", {170, 10, 90, 21});
    v_al_numero_documento = numero("v_al_numero_documento", {270, 10, 90, 21});
    etichetta("lbl_serie_documento", 36, QStringLiteral("dalla serie / alla serie"));
    v_dalla_serie_documento = vcl::componente<trzedit_vx>(p, QStringLiteral("v_dalla_serie_documento"),
                                                          {170, 36, 90, 21});
    v_alla_serie_documento = vcl::componente<trzedit_vx>(p, QStringLiteral("v_alla_serie_documento"),
                                                         {270, 36, 90, 21});
    for (trzedit_vx* e : {v_dalla_serie_documento, v_alla_serie_documento})
        e->set_MaxLength(8);
    etichetta("lbl_data_documento", 62, QStringLiteral("dalla data documento / alla data documento"));
    v_dalla_data_documento = vcl::componente<trzdatetimeedit_vx>(p, QStringLiteral("v_dalla_data_documento"),
                                                                 {170, 62, 90, 21});
    v_alla_data_documento = vcl::componente<trzdatetimeedit_vx>(p, QStringLiteral("v_alla_data_documento"),
                                                                {270, 62, 90, 21});
    etichetta("lbl_data_consegna", 88, QStringLiteral("alla data consegna"));
    v_data_consegna = vcl::componente<trzdatetimeedit_vx>(p, QStringLiteral("v_data_consegna"), {170, 88, 90, 21});
    etichetta("lbl_data_validita", 114, QStringLiteral("alla data validità"));
    v_data_validita = vcl::componente<trzdatetimeedit_vx>(p, QStringLiteral("v_data_validita"), {170, 114, 90, 21});
    etichetta("lbl_tipo_stampa", 140, QStringLiteral("tipo stampa"));
    v_tipo_stampa = vcl::componente<trzcombobox_vx>(p, QStringLiteral("v_tipo_stampa"), {170, 140, 190, 21});
    v_tipo_stampa->set_Style(vcl::csDropDownList);
    v_tipo_stampa->set_Items({QStringLiteral("stampa"), QStringLiteral("ristampa")});
    // The starting entry is chosen before collega_eventi_campi attaches OnChange, so
    // v_tipo_stampaChange does not run while the window is still being built.
    v_tipo_stampa->set_ItemIndex(0);
    etichetta("lbl_scheda_trasporto", 166, QStringLiteral("scheda trasporto"));
    v_scheda_trasporto = vcl::componente<trzcombobox_vx>(p, QStringLiteral("v_scheda_trasporto"), {170, 166, 190, 21});
    v_scheda_trasporto->set_Style(vcl::csDropDownList);
    // These texts are also values: imposta_scheda_trasporto looks for the company setting among
    // them word for word. A reworded entry would no longer be found and the setting would be
    // ignored.
    v_scheda_trasporto->set_Items({QStringLiteral("non stampare"), QStringLiteral("al termine del documento"),
                                   QStringLiteral("solo scheda trasporto")});
    v_scheda_trasporto->set_ItemIndex(0);
}

void TSTAVEN::crea_opzioni()
{
    QWidget* p = pannello_parametri;
    int y = 10;
    // Each call takes the current y and moves it down by 22 through the captured reference, so the
    // order of the calls is the order on screen. The nine boxes up to v_fattura_conto_vendita
    // stand at 10 to 186, and v_aggiorna_numerazione, created later, lands at 208.
    const auto spunta = [p, &y](const char* nome, const QString& testo, bool spuntata) {
        auto* c = vcl::componente<vcl::TRzCheckBox>(p, QLatin1String(nome), QRect(380, y, 330, 17), testo);
        c->set_Checked(spuntata);
        y += 22;
        return c;
    };
    v_stampa_allegati = spunta("v_stampa_allegati", QStringLiteral("stampa allegati"), false);
    v_stampa_italiano = spunta("v_stampa_italiano", QStringLiteral("stampa in italiano"), false);
    v_stampa_cliente = spunta("v_stampa_cliente", QStringLiteral("stampa per cliente"), false);
    v_prezzo_ddt = spunta("v_prezzo_ddt", QStringLiteral("stampa prezzo"), false);
    v_stampa_prezzo_netto = spunta("v_stampa_prezzo_netto", QStringLiteral("stampa prezzo netto"), false);
    v_controllo_totale = spunta("v_controllo_totale", QStringLiteral("controllo totale documento"), true);
    v_cancella_mmt_vuoti = spunta("v_cancella_mmt_vuoti", QStringLiteral("cancella movimenti magazzino senza righe"),
                                  false);
    v_autorizzazione_email = spunta("v_autorizzazione_email",
                                    QStringLiteral("stampa anche clienti con autorizzazione invio email"), true);
    v_fattura_conto_vendita = spunta("v_fattura_conto_vendita",
                                     QStringLiteral("stampa fatture di bolle evasione conto vendite"), false);
    vcl::componente<vcl::TRzLabel>(p, QStringLiteral("lbl_ordinamento"), QRect(10, 195, 150, 13),
                                   QStringLiteral("campo ordinamento"));
    v_ordinamento = vcl::componente<trzcombobox_vx>(p, QStringLiteral("v_ordinamento"), {170, 192, 190, 21});
    v_ordinamento->set_Style(vcl::csDropDownList);
    v_ordinamento->set_Items({QStringLiteral("data documento"), QStringLiteral("descrizione cliente"),
                              QStringLiteral("agente"), QStringLiteral("cliente"), QStringLiteral("zona"),
                              QStringLiteral("zona spedizione"), QStringLiteral("ubicazione"),
                              QStringLiteral("nominativo raggruppamento")});
    // Starts on the second entry, "descrizione cliente", and locked; FormShow calls
    // abilita_ordinamento once the other options are set. The entries are picked by position, so
    // inserting one above it would change the default.
    v_ordinamento->set_ItemIndex(1);
    v_ordinamento->setEnabled(false);
    v_aggiorna_numerazione = spunta("v_aggiorna_numerazione", QStringLiteral("aggiorna numerazione"), true);
    vcl::componente<vcl::TRzLabel>(p, QStringLiteral("lbl_ordinamento_numerazione"), QRect(10, 221, 150, 13),
                                   QStringLiteral("ordinamento numerazione"));
    v_ordinamento_numerazione = vcl::componente<trzcombobox_vx>(p, QStringLiteral("v_ordinamento_numerazione"),
                                                                {170, 218, 190, 21});
    v_ordinamento_numerazione->set_Style(vcl::csDropDownList);
    v_ordinamento_numerazione->set_Items(
        {QStringLiteral("descrizione cliente"), QStringLiteral("codice cliente"), QStringLiteral("progressivo")});
    v_ordinamento_numerazione->set_ItemIndex(0);
}

void TSTAVEN::crea_codici()
{
    QWidget* p = pannello_parametri;
    int y = 250;
    // Makes one complete lookup row: label, code field, query and read-only description. The query
    // and the description field come back through reference parameters that fill the form's
    // members, while the code field is the return value. The rows fall at y = 250, 276 and 302,
    // which leaves 328 for the buttons below.
    const auto codice = [this, p, &y](const char* nome, const char* etichetta, int lunghezza, const char* tabella,
                                      const char* programma, const char* nome_query, TMyQuery_vx*& query,
                                      const char* sql, const char* nome_descrizione, trzdbedit_vx*& descrizione) {
        // mid(2) drops the leading "v_", so the label of v_tiv_codice is named lbl_tiv_codice.
        vcl::componente<vcl::TRzLabel>(p, QStringLiteral("lbl_") + QLatin1String(nome).mid(2),
                                       QRect(10, y + 3, 150, 13), QLatin1String(etichetta));
        auto* e = vcl::componente<trzedit_vx>(p, QLatin1String(nome), QRect(170, y, 90, 21));
        e->set_MaxLength(lunghezza);
        e->imposta_collegamento({QString(), QLatin1String(tabella), QLatin1String(tabella), QLatin1String(programma)});
        // The query has to exist before the next statement, which builds the description's data
        // source on it. Nothing is opened here; the text waits for a value of :codice.
        query = vcl::query(this, QLatin1String(nome_query), ARC->arcdit, QLatin1String(sql));
        descrizione = vcl::componente_dati<trzdbedit_vx>(p, QLatin1String(nome_descrizione), create_ds(query),
                                                         QStringLiteral("descrizione"), QRect(270, y, 300, 21));
        descrizione->set_ReadOnly(true);
        y += 26;
        return e;
    };
    // The description field is bound to a column called descrizione, so each of these selects must
    // return one. That is why the joined name and town carry this alias.
    v_nom_codice_raggruppamento = codice(
        "v_nom_codice_raggruppamento", "nominativo raggruppamento", 8, "nom", "GESNOM", "nom_raggruppamento",
        nom_raggruppamento,
        "select codice, concat(trim(descrizione1), ' ', citta) descrizione from nom where codice = :codice",
        "v_nom_descrizione_raggruppamento", v_nom_descrizione_raggruppamento);
    v_tiv_codice = codice("v_tiv_codice", "presenza codice iva", 4, "tiv", "GESTIV", "tiv_01", tiv_01,
                          "select codice, descrizione from tiv where codice = :codice", "v_tiv_descrizione",
                          v_tiv_descrizione);
    v_tcdc_codice = codice("v_tcdc_codice", "codice stampa", 4, "TCDC", "GESTCDC", "tcdc", tcdc,
                           "select codice, descrizione from tcdc where codice = :codice", "v_tcdc_descrizione",
                           v_tcdc_descrizione);
    // Buttons 110 wide placed every 115 pixels, all on the same row because y is no longer
    // advanced. They start disabled; imposta_selezioni enables those that suit the kind.
    const auto bottone = [p, &y](const char* nome, int x, const QString& testo) {
        auto* b = vcl::componente<vcl::TRzButton>(p, QLatin1String(nome), QRect(x, y, 110, 25), testo);
        b->setEnabled(false);
        return b;
    };
    v_selcli = bottone("v_selcli", 10, QStringLiteral("filtro clienti"));
    v_selfrn = bottone("v_selfrn", 125, QStringLiteral("filtro fornitori"));
    v_selnom = bottone("v_selnom", 240, QStringLiteral("filtro nominativi"));
    v_seltag = bottone("v_seltag", 355, QStringLiteral("filtro agenti"));
}

// The kind is not known yet at this point, so the queries on its tables are created without text.
// imposta_query_tipo fills testata, righe, righe_situazione and pagamento_personalizzato;
// FormCreate fills the two collegato ones. tr0 does not depend on the kind and gets its text at
// once.
void TSTAVEN::crea_query()
{
    testata = vcl::query(this, QStringLiteral("testata"), ARC->arcdit);
    righe = vcl::query(this, QStringLiteral("righe"), ARC->arcdit);
    righe_situazione = vcl::query(this, QStringLiteral("righe_situazione"), ARC->arcdit);
    pagamento_personalizzato = vcl::query(this, QStringLiteral("pagamento_personalizzato"), ARC->arcdit);
    schtrs = vcl::query(this, QStringLiteral("schtrs"), ARC->arcdit);
    tr0 = vcl::query(this, QStringLiteral("tr0"), ARC->arcdit,
                     QStringLiteral("select * from tr0 where codice = :codice"));
    // The linked company's connection: no password of its own, connected
    // only through the data module's company check with the login's account.
    arcdit = new TMyConnection_vx(this);
    // Not to be confused with ARC->arcdit, the working company's connection used by the queries
    // around it: the bare name arcdit in this class means the form's own connection. It stays
    // unconfigured until collega_ditta is called.
    arcdit->setObjectName(QStringLiteral("arcdit"));
    arcdit->set_LoginPrompt(false);
    arcdit->OnConnectionLost = [this](TMyConnection* c, TRetryMode& modo) { arcditconnectionlost(c, modo); };
    // The sales document copied is the working company's.
    testata_collegato = vcl::query(this, QStringLiteral("testata_collegato"), ARC->arcdit);
    righe_collegato = vcl::query(this, QStringLiteral("righe_collegato"), ARC->arcdit);
}

// Needs every field to exist already, as each line writes through its pointer. The lambdas hold a
// bare this, which works because the controls belong to the form and do not outlive it.
void TSTAVEN::collega_eventi_campi()
{
    v_al_numero_documento->OnEnter = [this](QObject* s) { v_al_numero_documentoEnter(s); };
    v_al_numero_documento->OnExit = [this](QObject* s) { v_al_numero_documentoExit(s); };
    v_alla_serie_documento->OnEnter = [this](QObject* s) { v_alla_serie_documentoEnter(s); };
    v_alla_serie_documento->OnExit = [this](QObject* s) { v_alla_serie_documentoExit(s); };
    v_alla_data_documento->OnEnter = [this](QObject* s) { v_alla_data_documentoEnter(s); };
    v_alla_data_documento->OnExit = [this](QObject* s) { v_alla_data_documentoExit(s); };
    v_dalla_data_documento->OnExit = [this](QObject* s) { v_dalla_data_documentoExit(s); };
    v_data_consegna->OnExit = [this](QObject* s) { v_data_consegnaExit(s); };
    v_data_validita->OnExit = [this](QObject* s) { v_data_validitaExit(s); };
    v_tcdc_codice->OnEnter = [this](QObject* s) { v_tcdc_codiceEnter(s); };
    v_tcdc_codice->OnExit = [this](QObject* s) { v_tcdc_codiceExit(s); };
    v_tiv_codice->OnExit = [this](QObject* s) { v_tiv_codiceExit(s); };
    v_nom_codice_raggruppamento->OnExit = [this](QObject* s) { v_nom_codice_raggruppamentoExit(s); };
    v_tipo_stampa->OnChange = [this](QObject* s) { v_tipo_stampaChange(s); };
    // Shares the handler of v_tipo_stampa, so a change in either list goes through the same code;
    // a change to v_tipo_stampaChange has to suit both.
    v_scheda_trasporto->OnChange = [this](QObject* s) { v_tipo_stampaChange(s); };
    v_tipo_stampa->OnExit = [this](QObject* s) { v_tipo_stampaExit(s); };
    v_ordinamento->OnChange = [this](QObject* s) { v_ordinamentoChange(s); };
    v_aggiorna_numerazione->OnClick = [this](QObject* s) { v_aggiorna_numerazioneClick(s); };
    v_selcli->OnClick = [this](QObject* s) { v_selcliClick(s); };
    v_selfrn->OnClick = [this](QObject* s) { v_selfrnClick(s); };
    v_selnom->OnClick = [this](QObject* s) { v_selnomClick(s); };
    v_seltag->OnClick = [this](QObject* s) { v_seltagClick(s); };
}

// ---------------------------------------------------------------------------
// Creation

void TSTAVEN::imposta_schermata()
{
    TSTAMPA::imposta_schermata();
    // Everything that follows dereferences tipo_, so an unknown or empty kind stops here with an
    // exception instead of failing later on a null pointer.
    tipo_ = cerca_tipo_documento_vendita(tipo_documento);
    if (!tipo_)
        throw vcl::Exception(QStringLiteral("tipo documento di vendita non previsto: ") + tipo_documento);
    crea_query_servizi();
    crea_query_inizio_documento();
    crea_query_testata();
    // Each of these parts is given the form itself and works on its live state, so none may be
    // used after the form is gone. movmag and calsca get only the company connection and totacq
    // gets nothing.
    parti_testata = std::make_unique<tparti_testata>(*this);
    provenienza = std::make_unique<tprovenienza_riga>(*this);
    righe_conai = std::make_unique<tconai_documento>(*this);
    vuoti = std::make_unique<tvuoti_documento>(*this);
    riferimenti = std::make_unique<triferimenti_origine>(*this);
    invio = std::make_unique<tinvio_documenti>(*this);
    emissione = std::make_unique<temissione_documenti>(*this);
    lotti = std::make_unique<tlotti_riga>(*this);
    movmag = std::make_unique<TMOVMAG>(ARC->arcdit);
    calsca = std::make_unique<TCALSCA>(ARC->arcdit);
    totacq = std::make_unique<TTOTACQ>();
    // Default for callers that pass nothing; FormShow replaces it when slot 29 is filled.
    fattura_professionisti = QStringLiteral("no");
    // Runs on ARC->arc, unlike the company queries, which use ARC->arcdit.
    query_descrizioni_lingua = vcl::query(this, QStringLiteral("query_descrizioni_lingua"), ARC->arc,
                                          QStringLiteral("select * from deslin where codice = :codice"));
    // Read once for the active company, to keep the article and VAT codes for contract advances.
    // If apri returns false, both members keep the value they had. Closing ends the result set,
    // while the query object itself stays with the form.
    TMyQuery_vx* contratti = vcl::query(
        this, QStringLiteral("tcr"), ARC->arcdit,
        QStringLiteral("select art_codice, tiv_codice from tcr where codice = :codice"));
    if (contratti->apri({{"codice", ARC->sessione.ditta_attiva}})) {
        art_codice_acconto_contratti = contratti->FieldByName(QStringLiteral("art_codice"))->AsString();
        tiv_codice_acconto_contratti = contratti->FieldByName(QStringLiteral("tiv_codice"))->AsString();
    }
    contratti->Close();
}

void TSTAVEN::FormCreate()
{
    TSTAMPA::FormCreate();
    // The documents report is the active one; its design-time layout is the
    // kind's standard template.
    ppReport->set_DataPipeline(nullptr);
    // The documents print the work table of the run, not the selection.
    ppDBTabella->set_DataSource(create_ds(query_stampa, QStringLiteral("query_stampa_ds")));
    ppReport_documenti->set_DataPipeline(ppDBTabella);
    ppReport_documenti->Template()->set_FileName(QStringLiteral("..\\report\\STAVEN_STANDARD.RTM"));

    // The leading :: is required: the member of the same name hides the free function inside the
    // class.
    tipo_documento_nmldoc = ::tipo_documento_nmldoc(tipo_documento);
    indirizzo_documento_email = indirizzo_documento_email_tipo(tipo_documento);
    stampa_ddt_articoli_non_fiscali = impostazione_ditta(QStringLiteral("stampa_ddt_articoli_non_fiscali"));
    descrizione_documenti = impostazione_ditta(QLatin1String(tipo_->impostazione_carta_intestata));
    // The captions of the four copies are company settings whose key is the copy's prefix plus the
    // kind's suffix: a suffix X reads prima_copia_X, seconda_copia_X and so on. A kind with an
    // empty suffix gets empty captions and no setting is read.
    const QString suffisso = QLatin1String(tipo_->suffisso_copie);
    const auto didascalia = [&suffisso](const char* copia) {
        return suffisso.isEmpty() ? QString() : impostazione_ditta(QLatin1String(copia) + suffisso);
    };
    nmc_descrizione_01 = didascalia("prima_copia_");
    nmc_descrizione_02 = didascalia("seconda_copia_");
    nmc_descrizione_03 = didascalia("terza_copia_");
    nmc_descrizione_04 = didascalia("quarta_copia_");
    interruzione_elaborazione = true;
    // Kinds made out to a nominativo get no text for the two collegato queries, so these must not
    // be opened for them. For the others the header is found by key and the rows come back in
    // sequenza order.
    if (!tipo_documento::per_nominativo(tipo_documento)) {
        testata_collegato->SQL().set_Text(QStringLiteral("select * from ") + tipo_->testata() +
                                          QStringLiteral(" where progressivo = :progressivo"));
        righe_collegato->SQL().set_Text(QStringLiteral("select * from ") + tipo_->righe() +
                                        QStringLiteral(" where progressivo = :progressivo order by sequenza"));
    }
}

// ---------------------------------------------------------------------------
// Show

void TSTAVEN::FormShow()
{
    // What the caller handed over, taken before the print base empties the
    // slots.
    fattura_pdf_fe = !ARC->passaggio.parametri_tra_programmi[28].isNull();
    // An empty slot leaves the "no" given by imposta_schermata.
    if (!ARC->passaggio.parametri_tra_programmi[29].isNull())
        fattura_professionisti = ARC->passaggio.parametri_tra_programmi[29].toString();
    // The key is taken once and cleared in the data module, so a later show of this or another
    // form does not pick up the same document again. When nothing was handed over, codice keeps
    // its present value.
    if (!ARC->archivio.progressivo_documento_corrente.isEmpty()) {
        codice = ARC->archivio.progressivo_documento_corrente;
        ARC->archivio.progressivo_documento_corrente.clear();
    }
    TSTAMPA::FormShow();
    // After the base's show the form may be hidden. Then the rest is skipped, unless esegui_form
    // asks for the run to go on without a visible window.
    if (!isVisible() && !esegui_form)
        return;
    tr0->apri({{"codice", ARC->sessione.ditta_attiva}});
    imposta_selezioni();
    imposta_query_tipo();
    const bool bolla_o_ddt = tipo_documento::bolla_o_ddt(tipo_documento);
    v_prezzo_ddt->setEnabled(bolla_o_ddt);
    // All three are switched on first and the mail ones off again if mail is not configured, so
    // the state is worked out anew at each show. The PDF button does not depend on mail.
    for (vcl::TRzToolButton* b : {tool_email, tool_email_interattivo, tool_pdf})
        b->setEnabled(true);
    if (!ARC->email_configurata()) {
        tool_email->setEnabled(false);
        tool_email_interattivo->setEnabled(false);
    }
    imposta_date();
    // For quotes and orders the company setting can tick the box but does not clear it, and the
    // user may still change it. For the other kinds it is cleared and locked.
    if (tipo_->preventivo_o_ordine()) {
        if (impostazione_ditta(QStringLiteral("stampa_cliente_vendite")) == si)
            v_stampa_cliente->set_Checked(true);
    } else {
        v_stampa_cliente->set_Checked(false);
        v_stampa_cliente->setEnabled(false);
    }
    if (tipo_documento::e(tipo_documento, tipo_documento::fattura_differita))
        v_aggiorna_numerazione->set_Checked(false);
    v_fattura_conto_vendita->setEnabled(true);
    if (tipo_documento::per_nominativo(tipo_documento) || tipo_documento::per_fornitore(tipo_documento))
        ARC->disabilita_campo(v_nom_codice_raggruppamento);

    const QString parametro = codice.toString();
    // Only a number other than zero counts as one document's key: "125" opens the single-document
    // mode, while an empty text, "0" or "abc" means a range chosen by the user.
    const bool singolo = e_numerico(parametro) && parametro.toDouble() != 0;
    if (singolo) {
        documento_esistente = imposta_documento_singolo();
    } else {
        // Clears what an earlier single document may have left, so that a range run does not start
        // with its key or its direct PDF display.
        progressivo_passato = 0;
        ARC->disabilita_campo(v_stampa_prezzo_netto);
        visualizzazione_diretta_pdf = false;
    }
    imposta_scheda_trasporto(singolo);
    if (singolo)
        imposta_modalita_invio();
    abilita_ordinamento();
    if (singolo)
        imposta_modello_documento();
    // documento_esistente is assigned only in the single-document branch, so singolo must be
    // tested first: in a range run the flag may be left from before. The automatic start comes
    // last because the options, the sending mode and the template have to be in place by then.
    if (!singolo || !documento_esistente)
        return;
    controllo_allegati();
    avvio_automatico();
}

// Disables all four filters before enabling the right ones, so none stays on from a previous show.
// Supplier documents get the supplier filter alone; the other kinds get the agent filter together
// with that of nominativi or customers.
void TSTAVEN::imposta_selezioni()
{
    for (vcl::TRzButton* b : {v_selcli, v_selfrn, v_selnom, v_seltag})
        b->setEnabled(false);
    if (tipo_documento::per_fornitore(tipo_documento)) {
        v_selfrn->setEnabled(true);
    } else if (tipo_documento::per_nominativo(tipo_documento)) {
        v_selnom->setEnabled(true);
        v_seltag->setEnabled(true);
    } else {
        v_selcli->setEnabled(true);
        v_seltag->setEnabled(true);
    }
}

// Table names cannot be query parameters, so they are joined into the text from the kind's
// descriptor; document keys and row numbers always go in as parameters.
void TSTAVEN::imposta_query_tipo()
{
    const QString t = tipo_->testata();
    const QString r = tipo_->righe();
    testata->SQL().set_Text(QStringLiteral("select * from ") + t + QStringLiteral(" where progressivo = :progressivo"));
    righe->SQL().set_Text(QStringLiteral("select * from ") + r +
                          QStringLiteral(" where progressivo = :progressivo and riga = :riga"));
    // Touches only the rows still 'inserito' and leaves other states as they are, so running it a
    // second time on the same document changes nothing more.
    righe_situazione->SQL().set_Text(QStringLiteral("update ") + r +
                                     QStringLiteral(" set situazione = 'evaso' where progressivo = :progressivo and "
                                                    "situazione = 'inserito'"));
    pagamento_personalizzato->SQL().set_Text(QStringLiteral("select * from ") + tipo_->tabella("vp") +
                                             QStringLiteral(" where progressivo = :progressivo"));
    tipo_numerazione = QLatin1String(tipo_->tipo_numerazione);
    tipo_esistenza = t;
}

void TSTAVEN::imposta_date()
{
    // Both dates are closed first and then reopened by kind: an order gets the delivery date, a
    // quote gets delivery and validity, the rest neither. Orders and quotes also have the print
    // type locked on its current entry.
    ARC->disabilita_campo(v_data_consegna);
    ARC->disabilita_campo(v_data_validita);
    if (tipo_documento::e(tipo_documento, tipo_documento::ordine)) {
        v_tipo_stampa->setEnabled(false);
        ARC->abilita_campo(v_data_consegna, false);
    } else if (tipo_->preventivo()) {
        v_tipo_stampa->setEnabled(false);
        ARC->abilita_campo(v_data_consegna, false);
        ARC->abilita_campo(v_data_validita, false);
    }
}

// Accompanying invoices, bolle and DDT can have a transport sheet in either mode, supplier
// documents also when opened singly. For the rest the list is put back on its first entry, "non
// stampare", so an earlier choice cannot linger in a disabled field.
void TSTAVEN::imposta_scheda_trasporto(bool singolo)
{
    const bool con_scheda = tipo_documento::e(tipo_documento, tipo_documento::fattura_accompagnatoria) ||
        tipo_documento::bolla_o_ddt(tipo_documento) || (singolo && tipo_documento::per_fornitore(tipo_documento));
    if (!con_scheda) {
        ARC->disabilita_campo(v_scheda_trasporto);
        v_scheda_trasporto->setEnabled(false);
        v_scheda_trasporto->set_ItemIndex(0);
        return;
    }
    ARC->abilita_campo(v_scheda_trasporto, false);
    v_scheda_trasporto->setEnabled(true);
    // indexOf gives -1 when the setting is empty or matches no entry exactly; the list then keeps
    // the entry it had.
    const int voce = v_scheda_trasporto->Items().indexOf(impostazione_ditta(QStringLiteral("stampa_scheda_trasporto")));
    if (voce >= 0)
        v_scheda_trasporto->set_ItemIndex(voce);
}

// Presses the button and then calls its click handler directly, so that the handler's effects
// apply as if the user had clicked. "stampa" only needs the button down, and an unrecognised mode
// leaves the toolbar untouched.
void TSTAVEN::imposta_modalita_invio()
{
    if (modalita_invio == QLatin1String("mail diretta")) {
        tool_email->set_Down(true);
        tool_emailClick(tool_email);
    } else if (modalita_invio == QLatin1String("mail interattiva")) {
        tool_email_interattivo->set_Down(true);
        tool_email_interattivoClick(tool_email_interattivo);
    } else if (modalita_invio == QLatin1String("stampa")) {
        v_stampa->set_Down(true);
    }
}

// Selects the document's own template, adding it to the list if it is not there. With three models
// listed and none matching, the new one becomes the fourth and voce is 4 - 1 = 3. With no template
// of its own the current choice stands.
void TSTAVEN::imposta_modello_documento()
{
    if (tdo_template.isEmpty())
        return;
    nome_template = tdo_template;
    nome_template_show = tdo_template;
    QStringList modelli = v_modello->Items();
    int voce = modelli.indexOf(tdo_template);
    if (voce < 0) {
        modelli << tdo_template;
        v_modello->set_Items(modelli);
        voce = int(modelli.size()) - 1;
    }
    v_modello->set_ItemIndex(voce);
}

void TSTAVEN::FormDestroy()
{
    // Released before the base tears the form down; the other parts go with the form's members.
    // Resetting an empty pointer does nothing, so this also holds if imposta_schermata threw
    // before creating them.
    movmag.reset();
    calsca.reset();
    totacq.reset();
    TSTAMPA::FormDestroy();
}

// Has the connection reconnect and repeat the interrupted statement, so a dropped link does not at
// once end the work in progress.
void TSTAVEN::arcditconnectionlost(TMyConnection*, TRetryMode& modo) { modo = rmReconnectExecute; }

void TSTAVEN::collega_ditta(const QString& database)
{
    // On the working company's server: the form's connection names none.
    arcdit->set_Port(ARC->arcdit->Port());
    ARC->controlla_connessione_ditta(arcdit, database, ARC->credenziali_login.utente, ARC->arcdit->Server());
}

// ---------------------------------------------------------------------------

void inizializza_QVSTAVEN()
{
    // The form of all kinds is registered too; made without a kind it
    // refuses to open, so only the eleven kinds' classes print.
    vcl::register_form<TSTAVEN>(QStringLiteral("TSTAVEN"));
    // The text is the name by which the class is looked up, so it has to equal the class name. A
    // new kind needs a line here and its name in finalizza_QVSTAVEN.
    vcl::register_form<TSTAPREV>(QStringLiteral("TSTAPREV"));
    vcl::register_form<TSTAPREVNOM>(QStringLiteral("TSTAPREVNOM"));
    vcl::register_form<TSTAORDV>(QStringLiteral("TSTAORDV"));
    vcl::register_form<TSTABOLV>(QStringLiteral("TSTABOLV"));
    vcl::register_form<TSTADDTV>(QStringLiteral("TSTADDTV"));
    vcl::register_form<TSTADDTF>(QStringLiteral("TSTADDTF"));
    vcl::register_form<TSTACORV>(QStringLiteral("TSTACORV"));
    vcl::register_form<TSTAFAAV>(QStringLiteral("TSTAFAAV"));
    vcl::register_form<TSTAFAIV>(QStringLiteral("TSTAFAIV"));
    vcl::register_form<TSTAFADV>(QStringLiteral("TSTAFADV"));
    vcl::register_form<TSTANOCV>(QStringLiteral("TSTANOCV"));
}

// Undoes inizializza_QVSTAVEN: the general form and the eleven kinds, twelve names in all. The two
// lists are kept in step by hand; a name left out here would stay registered.
void finalizza_QVSTAVEN()
{
    for (const char* classe : {"TSTAVEN", "TSTAPREV", "TSTAPREVNOM", "TSTAORDV", "TSTABOLV", "TSTADDTV", "TSTADDTF",
                               "TSTACORV", "TSTAFAAV", "TSTAFAIV", "TSTAFADV", "TSTANOCV"})
        vcl::UnRegisterClass(QLatin1String(classe));
}
