#include "QVCRELCT.h"

#include <QApplication>
#include <QTimer>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "TField.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "ZZCERCA_PREZZO.h"
#include "campo_collegato.h"
#include "campo_sessione.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The label to the left of a field.
void crelct_etichetta(QWidget* pagina, const char* nome, const char* testo, int x, int y)
{
    vcl::componente<vcl::TRzLabel>(pagina, QLatin1String(nome), {x, y + 3, 115, 17}, QString::fromUtf8(testo));
}

// A field of `pagina` bound to `campo` of `ds`.
template <class Campo>
Campo* crelct_campo(QWidget* pagina, TDataSource* ds, const char* nome, const char* campo, QRect r)
{
    return vcl::componente_dati<Campo>(pagina, QLatin1String(nome), ds, QLatin1String(campo), r);
}

} // namespace

TCRELCT::TCRELCT(QWidget* owner) : TGESARC(owner) {}

TCRELCT::~TCRELCT() = default;

void TCRELCT::CreateComponents()
{
    TGESARC::CreateComponents();
    set_Caption(QStringLiteral("Registro lotti conto lavorazione"));
    crelct_etichetta(pannello_codice, "lbl_progressivo", "progressivo", 8, 8);
    v_progressivo = vcl::componente_dati<trzdbnumericedit_vx>(
        pannello_codice, QStringLiteral("v_progressivo"), tabella_ds, QStringLiteral("progressivo"), {125, 8, 90, 21});
    v_progressivo->set_decimalplaces(0);
    crea_query_descrizioni();
    // The typed fields first: they are the tab order of the page.
    crea_componenti_registro();
    crea_componenti_documento();
}

void TCRELCT::crea_query_descrizioni()
{
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    query_cli = vcl::query(this, QStringLiteral("query_cli"), ditta,
                           QStringLiteral("select codice, descrizione1, citta, obsoleto, tsm_codice, tlv_codice, "
                                          "tct_codice_01, tct_codice_02, tct_codice_03, ts1_codice from cli where "
                                          "codice = :codice"));
    query_art = vcl::query(this, QStringLiteral("query_art"), ditta,
                           QStringLiteral("select descrizione1, descrizione2, tum_codice from art where codice = "
                                          ":codice"));
    query_fct = vcl::query(this, QStringLiteral("query_fct"), ditta,
                           QStringLiteral("select descrizione1 from fct where codice = :codice"));
    query_art_lavorazione = vcl::query(this, QStringLiteral("query_art_lavorazione"), ditta,
                                       QStringLiteral("select descrizione1, obsoleto, ts3_codice from art where "
                                                      "codice = :codice"));
}

void TCRELCT::crea_componenti_registro()
{
    crea_campi_quantita();
    crea_campi_produttore();
    crea_campi_prezzo_sconti();
    crea_campi_produzione();
}

void TCRELCT::crea_campi_quantita()
{
    QWidget* p = tab_pagina1;
    crelct_etichetta(p, "lbl_riferimento", "riferimento cliente", 8, 8);
    v_riferimento = crelct_campo<trzdbedit_vx>(p, tabella_ds, "v_riferimento", "riferimento", {125, 8, 200, 21});
    v_riferimento->set_Hint(QStringLiteral("[F4=riferimenti del cliente]"));
    crelct_etichetta(p, "lbl_quantita", "quantità carico", 8, 120);
    v_quantita = crelct_campo<trzdbnumericedit_vx>(p, tabella_ds, "v_quantita", "quantita", {125, 120, 110, 21});
    v_quantita->OnEnter = [this](QObject* s) { v_quantitaEnter(s); };
    v_quantita->OnExit = [this](QObject* s) { v_quantitaExit(s); };
    crelct_etichetta(p, "lbl_riferimento_interno", "riferimento interno", 8, 148);
    v_riferimento_interno = crelct_campo<trzdbedit_vx>(p, tabella_ds, "v_riferimento_interno", "riferimento_interno",
                                                       {125, 148, 200, 21});
    crelct_etichetta(p, "lbl_quantita_tum", "numero pezzi", 340, 148);
    v_quantita_tum = crelct_campo<trzdbnumericedit_vx>(p, tabella_ds, "v_quantita_tum", "quantita_tum",
                                                       {455, 148, 110, 21});
}

void TCRELCT::crea_campi_produttore()
{
    QWidget* p = tab_pagina1;
    crelct_etichetta(p, "lbl_fct_codice", "produttore", 8, 176);
    v_fct_codice = crelct_campo<trzdbedit_vx>(p, tabella_ds, "v_fct_codice", "fct_codice", {125, 176, 90, 21});
    v_fct_codice->OnExit = [this](QObject* s) { v_fct_codiceExit(s); };
    imposta_lookup(
        v_fct_codice,
        {QStringLiteral("arc.arcdit"), QStringLiteral("fct"), QStringLiteral("FCT"), QStringLiteral("GESFCT")});
    v_fct_descrizione = crelct_campo<trzdbeditdescrizione_vx>(p, create_ds(query_fct), "v_fct_descrizione",
                                                              "descrizione1", {220, 176, 300, 21});
    crelct_etichetta(p, "lbl_certificato", "numero / data certificato", 8, 204);
    v_numero_certificato = crelct_campo<trzdbedit_vx>(p, tabella_ds, "v_numero_certificato", "numero_certificato",
                                                      {125, 204, 120, 21});
    v_data_certificato = crelct_campo<trzdbdatetimeedit_vx>(p, tabella_ds, "v_data_certificato", "data_certificato",
                                                            {250, 204, 90, 21});
    crelct_etichetta(p, "lbl_art_codice_lavorazione", "addebito lavorazione", 8, 232);
    v_art_codice_lavorazione = crelct_campo<trzdbedit_vx>(p, tabella_ds, "v_art_codice_lavorazione",
                                                          "art_codice_lavorazione", {125, 232, 120, 21});
    v_art_codice_lavorazione->OnEnter = [this](QObject* s) { v_art_codice_lavorazioneEnter(s); };
    v_art_codice_lavorazione->OnExit = [this](QObject* s) { v_art_codice_lavorazioneExit(s); };
    imposta_lookup(
        v_art_codice_lavorazione,
        {QStringLiteral("arc.arcdit"), QStringLiteral("art"), QStringLiteral("ART"), QStringLiteral("GESART")});
    v_art_lavorazione_descrizione = crelct_campo<trzdbeditdescrizione_vx>(
        p, create_ds(query_art_lavorazione), "v_art_lavorazione_descrizione", "descrizione1", {250, 232, 300, 21});
}

void TCRELCT::crea_campi_prezzo_sconti()
{
    QWidget* p = tab_pagina1;
    crelct_etichetta(p, "lbl_prezzo", "prezzo", 8, 260);
    v_prezzo = crelct_campo<trzdbnumericedit_vx>(p, tabella_ds, "v_prezzo", "prezzo", {125, 260, 110, 21});
    v_prezzo->OnExit = [this](QObject* s) { v_prezzoExit(s); };
    crelct_etichetta(p, "lbl_tsm_codice", "sconto", 8, 288);
    const auto sconto = [this, p](const vcl::definizione_campo_collegato& d) {
        return vcl::campo_collegato(this, p, tabella_ds, ARC ? ARC->arcdit : nullptr, d);
    };
    const auto del_documento = sconto({.codice = "v_tsm_codice",
                                       .campo = "tsm_codice",
                                       .posto_codice = {125, 288, 60, 21},
                                       .descrizione = "v_tsm_descrizione",
                                       .posto_descrizione = {190, 288, 250, 21},
                                       .query = "query_tsm",
                                       .sql = "select descrizione from tsm where codice = :codice",
                                       .archivio = {"arc.arcdit", "tsm", "TSM", "GESTSM"}});
    v_tsm_codice = del_documento.codice;
    query_tsm = del_documento.query;
    v_tsm_descrizione = del_documento.descrizione;
    crelct_etichetta(p, "lbl_tsm_codice_art", "sconto articolo", 8, 316);
    const auto dell_articolo = sconto({.codice = "v_tsm_codice_art",
                                       .campo = "tsm_codice_art",
                                       .posto_codice = {125, 316, 60, 21},
                                       .descrizione = "v_tsm_art_descrizione",
                                       .posto_descrizione = {190, 316, 250, 21},
                                       .query = "query_tsm_art",
                                       .sql = "select descrizione from tsm where codice = :codice",
                                       .archivio = {"arc.arcdit", "tsm", "TSM", "GESTSM"}});
    v_tsm_codice_art = dell_articolo.codice;
    query_tsm_art = dell_articolo.query;
    v_tsm_art_descrizione = dell_articolo.descrizione;
    for (trzdbedit_vx* codice : {v_tsm_codice, v_tsm_codice_art})
        codice->set_Hint(QStringLiteral("[Ctrl+F5=sconti percentuali]"));
    v_tsm_codice->OnExit = [this](QObject*) { controlla_codice(query_tsm, v_tsm_codice); };
    v_tsm_codice_art->OnExit = [this](QObject*) { controlla_codice(query_tsm_art, v_tsm_codice_art); };
}

void TCRELCT::crea_campi_produzione()
{
    QWidget* p = tab_pagina1;
    crelct_etichetta(p, "lbl_data_produzione", "data produzione", 8, 344);
    v_data_produzione = crelct_campo<trzdbdatetimeedit_vx>(p, tabella_ds, "v_data_produzione", "data_produzione",
                                                           {125, 344, 90, 21});
    crelct_etichetta(p, "lbl_pezzatura", "pezzatura", 8, 372);
    v_pezzatura = crelct_campo<trzdbedit_vx>(p, tabella_ds, "v_pezzatura", "pezzatura", {125, 372, 120, 21});
    v_pezzatura->OnExit = [this](QObject* s) { v_fct_codiceExit(s); };
}

void TCRELCT::crea_componenti_documento()
{
    using vcl::componente_dati;
    QWidget* p = tab_pagina1;
    const auto descrizione = [p](const char* nome, TDataSource* ds, const char* campo, QRect r) {
        return componente_dati<trzdbeditdescrizione_vx>(p, QLatin1String(nome), ds, QLatin1String(campo), r);
    };
    crelct_etichetta(p, "lbl_data_registrazione", "data registrazione", 340, 8);
    v_data_registrazione = componente_dati<trzdbdatetimeedit_vx>(
        p, QStringLiteral("v_data_registrazione"), tabella_ds, QStringLiteral("data_registrazione"), {455, 8, 90, 21});
    crelct_etichetta(p, "lbl_numero_documento", "numero documento", 8, 36);
    v_numero_documento = componente_dati<trzdbnumericedit_vx>(p, QStringLiteral("v_numero_documento"), tabella_ds,
                                                              QStringLiteral("numero_documento"), {125, 36, 90, 21});
    v_numero_documento->set_decimalplaces(0);
    v_serie_documento = componente_dati<trzdbedit_vx>(p, QStringLiteral("v_serie_documento"), tabella_ds,
                                                      QStringLiteral("serie_documento"), {220, 36, 50, 21});
    crelct_etichetta(p, "lbl_data_documento", "data documento", 340, 36);
    v_data_documento = componente_dati<trzdbdatetimeedit_vx>(p, QStringLiteral("v_data_documento"), tabella_ds,
                                                             QStringLiteral("data_documento"), {455, 36, 90, 21});
    crelct_etichetta(p, "lbl_cli_codice", "cliente", 8, 64);
    v_cli_codice = componente_dati<trzdbedit_vx>(p, QStringLiteral("v_cli_codice"), tabella_ds,
                                                 QStringLiteral("cli_codice"), {125, 64, 90, 21});
    TDataSource* cliente = create_ds(query_cli);
    v_cli_descrizione = descrizione("v_cli_descrizione", cliente, "descrizione1", {220, 64, 250, 21});
    v_cli_citta = descrizione("v_cli_citta", cliente, "citta", {475, 64, 150, 21});
    crelct_etichetta(p, "lbl_art_codice", "codice articolo", 8, 92);
    v_art_codice = componente_dati<trzdbedit_vx>(p, QStringLiteral("v_art_codice"), tabella_ds,
                                                 QStringLiteral("art_codice"), {125, 92, 120, 21});
    TDataSource* articolo = create_ds(query_art);
    v_art_descrizione1 = descrizione("v_art_descrizione1", articolo, "descrizione1", {250, 92, 200, 21});
    v_art_descrizione2 = descrizione("v_art_descrizione2", articolo, "descrizione2", {455, 92, 150, 21});
    crelct_etichetta(p, "lbl_tum_codice", "u.m.", 610, 92);
    v_tum_codice = descrizione("v_tum_codice", articolo, "tum_codice", {650, 92, 40, 21});
    crelct_etichetta(p, "lbl_quantita_origine", "quantità riga documento", 340, 120);
    v_quantita_origine = vcl::componente<trznumericedit_vx>(p, QStringLiteral("v_quantita_origine"),
                                                            {455, 120, 110, 21});
}

void TCRELCT::imposta_archivio()
{
    TGESARC::imposta_archivio();
    tabella->SQL().set_Text(QStringLiteral("select * from lct where progressivo = :progressivo"));
    // Register rows come from document rows: none starts from the key.
    no_inserimento_record = true;
    disabilita_navigazione = true;
}

void TCRELCT::assegna_codice() { codice = int(v_progressivo->Value()); }

void TCRELCT::imposta_schermata()
{
    TGESARC::imposta_schermata();
    cerca_prezzi = std::make_unique<TCERCA_PREZZO>(ARC->arc, ARC->arcdit);
}

void TCRELCT::FormCreate()
{
    TGESARC::FormCreate();
    if (ARC->cerca_record(ARC->arcdit, QStringLiteral("tlt"), QStringLiteral("codice"), QStringLiteral("art_codice"),
                          ARC->sessione.ditta_attiva))
        art_codice_prestazione = ARC->dataset_ricerca->FieldByName(QStringLiteral("art_codice"))->AsString();
    listini_scaglioni = impostazione_ditta(QStringLiteral("listini_scaglioni"));
    cifre_decimali_quantita = quint16(ARC->formati.decimali_quantita);
    v_quantita->set_decimalplaces(ARC->formati.decimali_quantita);
    v_quantita->set_DisplayFormat(ARC->formati.maschera_quantita);
    v_quantita_origine->set_decimalplaces(ARC->formati.decimali_quantita);
    v_quantita_origine->set_DisplayFormat(ARC->formati.maschera_quantita);
    v_prezzo->set_decimalplaces(cifre_decimali_prezzo);
}

void TCRELCT::FormShow()
{
    TGESARC::FormShow();
    v_quantita_origine->set_Value(quantita);
    for (QWidget* c : std::initializer_list<QWidget*>{v_quantita_origine, v_data_registrazione, v_numero_documento,
                                                      v_serie_documento, v_data_documento, v_cli_codice, v_art_codice})
        ARC->disabilita_campo(c);
    if (creazione_modifica)
        crea_registro();
    else
        apri_registro(int(lct_progressivo));
    entra_nei_campi();
}

void TCRELCT::crea_registro()
{
    progressivo = ARC->prossimo_progressivo(ARC->arcdit, QStringLiteral("LCT_PROGRESSIVO"));
    tabella->Cancel();
    tabella->Append();
    for (const auto& [campo, valore] : {std::pair<const char*, QVariant>{"progressivo", progressivo},
                                        {"data_registrazione", data_registrazione},
                                        {"data_documento", data_documento},
                                        {"cli_codice", cli_codice},
                                        {"art_codice", art_codice},
                                        {"serie_documento", serie_documento},
                                        {"numero_documento", numero_documento},
                                        {"quantita", quantita},
                                        {"documento_origine", documento_origine},
                                        {"doc_progressivo_origine", doc_progressivo_origine},
                                        {"doc_riga_origine", doc_riga_origine},
                                        {"art_codice_lavorazione", art_codice_prestazione}})
        tabella->FieldByName(QLatin1String(campo))->set_Value(valore);
    visualizza_descrizioni();
    scrivi_record();
    apri_registro(progressivo);
}

void TCRELCT::apri_registro(int numero)
{
    progressivo = numero;
    codice = numero;
    esiste = tabella->apri({{"progressivo", numero}});
    esiste_documento = esiste;
    visualizza_descrizioni();
}

// Once the show is over, the register row opens for editing as when its key
// is typed.
void TCRELCT::entra_nei_campi()
{
    if (esiste)
        fuoco_nel_pannello(pannello_campi);
}

void TCRELCT::FormDestroy()
{
    TGESARC::FormDestroy();
    cerca_prezzi.reset();
}

// ---------------------------------------------------------------------------
// Keys

void TCRELCT::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers m = shift & ~Qt::KeypadModifier;
    QWidget* fuoco = QApplication::focusWidget();
    if (key == Qt::Key_F4 && m == Qt::NoModifier && fuoco == v_riferimento) {
        key = 0;
        copia_riferimento();
        return;
    }
    if (key == Qt::Key_F5 && m == Qt::ControlModifier && (fuoco == v_tsm_codice || fuoco == v_tsm_codice_art)) {
        key = 0;
        sconti_percentuali(static_cast<trzdbedit_vx*>(fuoco));
        return;
    }
    TGESARC::FormKeyDown(key, shift);
}

// The customer's register rows: the chosen one's reference is copied.
void TCRELCT::copia_riferimento()
{
    QVariant scelto;
    ARC->apri_lookup(ARC->arcdit, QStringLiteral("LCT"), QStringLiteral("LCTRIF"), scelto, tabella->testo("cli_codice"),
                     QVariant(), QVariant(), QStringLiteral("no"), QString(), QString());
    bool numero = false;
    const int chiave = scelto.toString().toInt(&numero);
    if (!numero || chiave == 0 ||
        !ARC->cerca_record(ARC->arcdit, QStringLiteral("lct"), QStringLiteral("progressivo"),
                           QStringLiteral("riferimento"), chiave) ||
        !ARC->dataset_in_modifica(tabella))
        return;
    tabella->FieldByName(QStringLiteral("riferimento"))
        ->set_AsString(ARC->dataset_ricerca->FieldByName(QStringLiteral("riferimento"))->AsString());
}

void TCRELCT::sconti_percentuali(trzdbedit_vx* campo)
{
    ARC->apri_sconti_percentuali(campo);
    focusNextChild();
}

void TCRELCT::esci()
{
    refresh();
    uscita_forzata_esc = true;
    Close();
}

// ---------------------------------------------------------------------------
// Fields

void TCRELCT::v_quantitaEnter(QObject*) { quantita_entrata = arrotonda(4, v_quantita->Value()); }

void TCRELCT::v_quantitaExit(QObject*)
{
    if (!controllo)
        return;
    const double digitata = v_quantita->Value();
    const double arrotondata = arrotonda(decimali_articolo, digitata);
    if (arrotondata != digitata && ARC->dataset_in_modifica(tabella))
        tabella->FieldByName(QStringLiteral("quantita"))->set_AsFloat(arrotondata);
    if (arrotonda(4, arrotondata) != arrotonda(4, quantita))
        mostra_messaggio(0, QStringLiteral("la quantità digitata è diversa dalla quantità di origine del documento"));
    if (arrotonda(4, arrotondata) != quantita_entrata && listini_scaglioni == QLatin1String("si"))
        calcola_prezzo_lavorazione();
}

void TCRELCT::v_art_codice_lavorazioneEnter(QObject*) { lavorazione_entrata = v_art_codice_lavorazione->Text(); }

void TCRELCT::v_art_codice_lavorazioneExit(QObject*)
{
    if (!controllo)
        return;
    controlla_codice(query_art_lavorazione, v_art_codice_lavorazione);
    if (v_art_codice_lavorazione->Text() != lavorazione_entrata || arrotonda(6, tabella->numero("prezzo")) == 0)
        calcola_prezzo_lavorazione();
}

void TCRELCT::v_prezzoExit(QObject*)
{
    if (!controllo)
        return;
    const double prezzo = tabella->numero("prezzo");
    const quint16 decimali_valuta = ARC->decimali_prezzo_valuta(ARC->formati.divisa_di_conto);
    const double della_valuta = arrotonda(decimali_valuta, prezzo);
    if (arrotonda(cifre_decimali_prezzo, prezzo) != della_valuta && ARC->dataset_in_modifica(tabella))
        tabella->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(della_valuta);
}

void TCRELCT::v_fct_codiceExit(QObject*) { controlla_codice(query_fct, v_fct_codice); }

void TCRELCT::calcola_prezzo_lavorazione()
{
    double prezzo = 0;
    QString tsm_codice, tsm_codice_art;
    const QString valuta = ARC->formati.divisa_di_conto;
    const QString listino = query_cli->Active() && !query_cli->IsEmpty()
        ? query_cli->FieldByName(QStringLiteral("tlv_codice"))->AsString()
        : QString();
    cerca_prezzi->cerca_prezzo(QStringLiteral("C"), tabella->testo("cli_codice"), QString(),
                               QStringLiteral("listino vendita"), tabella->testo("art_codice_lavorazione"), QString(),
                               tabella->numero("quantita"), prezzo, tsm_codice, tsm_codice_art,
                               v_data_registrazione->Date(), valuta, 1, ARC->decimali_prezzo_valuta(valuta), listino, 1,
                               QString(), QString(), 0, 0, false);
    if (ARC->dataset_in_modifica(tabella)) {
        tabella->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(prezzo);
        tabella->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(tsm_codice);
        tabella->FieldByName(QStringLiteral("tsm_codice_art"))->set_AsString(tsm_codice_art);
    }
    descrizione(query_tsm, v_tsm_codice);
    descrizione(query_tsm_art, v_tsm_codice_art);
}

// ---------------------------------------------------------------------------
// Checks and descriptions

void TCRELCT::controlla_codice(TMyQuery_vx* q, trzdbedit_vx* campo)
{
    tabella_controllo(true, q, campo, true, tab_control, tab_pagina1, tabella);
}

void TCRELCT::descrizione(TMyQuery_vx* q, trzdbedit_vx* campo)
{
    tabella_controllo(true, q, campo, false, tab_control, tab_pagina1, tabella);
}

void TCRELCT::controllo_campi()
{
    TGESARC::controllo_campi();
    controlla_codice(query_fct, v_fct_codice);
    controlla_codice(query_art_lavorazione, v_art_codice_lavorazione);
    controlla_codice(query_tsm, v_tsm_codice);
    controlla_codice(query_tsm_art, v_tsm_codice_art);
}

void TCRELCT::visualizza_descrizioni()
{
    TGESARC::visualizza_descrizioni();
    if (!v_cli_codice || !tabella->Active())
        return;
    descrizione(query_cli, v_cli_codice);
    descrizione(query_art, v_art_codice);
    decimali_articolo = ARC->decimali_unita_misura(tabella->testo("art_codice"), QString());
    v_quantita->set_decimalplaces(decimali_articolo);
    descrizione(query_fct, v_fct_codice);
    descrizione(query_art_lavorazione, v_art_codice_lavorazione);
    descrizione(query_tsm, v_tsm_codice);
    descrizione(query_tsm_art, v_tsm_codice_art);
}

// ---------------------------------------------------------------------------
// Deleting

void TCRELCT::controllo_cancella()
{
    TGESARC::controllo_cancella();
    if (!controllo_cancella_edit || arrotonda(6, tabella->numero("quantita_evasa")) == 0)
        return;
    mostra_messaggio(0, QStringLiteral("il documento è già stato evaso e quindi non è possibile cancellarlo"));
    controllo_cancella_edit = false;
}

void TCRELCT::after_delete()
{
    TGESARC::after_delete();
    // Once the delete has run to its end.
    QTimer::singleShot(0, this, [this] {
        uscita_forzata_esc = true;
        Close();
    });
}

void inizializza_QVCRELCT() { vcl::register_form<TCRELCT>(QStringLiteral("TCRELCT")); }
