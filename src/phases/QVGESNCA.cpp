/*
 * Builds and runs the non-conformity form on top of TGESDOC: header controls work on the record in
 * tabella, row controls on tabella_righe, and small lookup queries check the codes and supply
 * their descriptions. A field's entry handler saves its value, and its exit handler checks the new
 * one and, only if it differs, runs the follow-ups such as taking over the article's supplier or
 * recomputing the amount. The same checks run again without blocking to refresh descriptions, and
 * with blocking before the header is accepted. Most overrides call the base first and then add to
 * its result; before_post, stampa and FormShow prepare their data before calling it.
 */
#include "QVGESNCA.h"

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "campo_collegato.h"
#include "codice_obbligato.h"
#include "collegamento_archivio.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

// Creates no controls: the field pointers stay null until CreateComponents runs, which is why
// visualizza_descrizioni tests one of them.
TGESNCA::TGESNCA(QWidget* owner) : TGESDOC(owner) {}

TGESNCA::~TGESNCA() = default;

// ---------------------------------------------------------------------------
// Designed components

void TGESNCA::CreateComponents()
{
    // The order matters. The base supplies the pages and data sources used as parents and
    // bindings, crea_query must come before crea_righe because the action's description is bound
    // to tac, and collega_eventi comes last because it dereferences the controls made before it.
    TGESDOC::CreateComponents();
    set_Caption(QStringLiteral("non conformità"));
    crea_query();
    crea_testata();
    crea_righe();
    collega_eventi();
    imposta_lookup(v_progressivo, {QStringLiteral("arc.arcdit"), QStringLiteral("nct"), QStringLiteral("NCA"), {}},
                   archivio_lookup::proprio);
    // Only the height changes. The lowest header controls, the two document buttons, start at 174
    // and are 26 high, so they end at 200 and fit within 230.
    pannello_campi->resize(pannello_campi->width(), 230);
}

// The queries without a header field of their own. The tnc, art and frn queries are made together
// with their fields in crea_collegati_testata.
void TGESNCA::crea_query()
{
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    // Returns a row only when the pair of type and action exists in tncac, so an empty result
    // means that the action is not listed for that type.
    tac = vcl::query(this, "tac", ditta, "select codice, descrizione from tac where codice = :codice");
    tncac = vcl::query(this, "tncac", ditta,
                       "select tac_codice from tncac where tnc_codice = :tnc_codice and tac_codice = :tac_codice");
}

// Defined ahead of the functions that use it, since a template's body must be visible where it is
// instantiated. It suits only controls that sit directly on the first page; those inside the
// v_situazione frame need componente_dati with their own parent.
template <class C> C* TGESNCA::campo_testata(const char* nome, const char* campo, const QRect& posto)
{
    return vcl::componente_dati<C>(tab_pagina1, nome, tabella_ds, campo, posto);
}

// The header's fields top to bottom: their order is the focus order.
void TGESNCA::crea_testata()
{
    crea_collegati_testata();
    crea_lotto_documento();
    crea_situazione();
}

// Each linked code yields three things, kept in members because the later checks need them: the
// edit bound to the header, the query that looks the code up, and the description bound to that
// query. The description is therefore right only after the query has been run for the current
// code.
void TGESNCA::crea_collegati_testata()
{
    using vcl::componente_dati;
    QWidget* p = tab_pagina1;
    vcl::componente<vcl::TRzLabel>(p, "Label_data_registrazione", {8, 10, 110, 20}, "data registrazione");
    v_data_registrazione = componente_dati<trzdbdatetimeedit_vx>(
        p, QStringLiteral("v_data_registrazione"), tabella_ds, QStringLiteral("data_registrazione"), {120, 8, 100, 22});
    // The causal, the article and the supplier: code, lookup and description.
    const auto collegato = [this, p](const vcl::definizione_campo_collegato& d) {
        return vcl::campo_collegato(this, p, tabella_ds, ARC ? ARC->arcdit : nullptr, d);
    };
    vcl::componente<vcl::TRzLabel>(p, "Label_tnc_codice", {8, 38, 110, 20}, "causale");
    // The left join keeps a type whose ttn_codice matches nothing. The ifnull is needed because
    // concat returns null if one argument is null, which would blank the whole description; such a
    // type shows its own text followed by ' --- '.
    const auto causale = collegato(
        {.codice = "v_tnc_codice",
         .campo = "tnc_codice",
         .posto_codice = {120, 36, 80, 22},
         .descrizione = "v_tnc_descrizione",
         .posto_descrizione = {204, 36, 400, 22},
         .query = "tnc",
         .sql = "select tnc.codice, concat(trim(tnc.descrizione), ' --- ', ifnull(ttn.descrizione, '')) "
                "descrizione from tnc left join ttn on ttn.codice = tnc.ttn_codice where tnc.codice = :codice",
         .archivio = {"arc.arcdit", "tnc", "TNC", "GESTNC"}});
    v_tnc_codice = causale.codice;
    tnc = causale.query;
    v_tnc_descrizione = causale.descrizione;
    vcl::componente<vcl::TRzLabel>(p, "Label_art_codice", {8, 66, 110, 20}, "articolo");
    // Besides the description, the query reads frn_codice, which the article's exit handler copies
    // into the header. Removing that column would break the handler.
    const auto articolo = collegato(
        {.codice = "v_art_codice",
         .campo = "art_codice",
         .posto_codice = {120, 64, 140, 22},
         .descrizione = "v_art_descrizione",
         .posto_descrizione = {264, 64, 340, 22},
         .query = "art",
         .sql = "select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione, obsoleto, frn_codice "
                "from art where codice = :codice",
         .archivio = {"arc.arcdit", "art", "ART", "GESART"}});
    v_art_codice = articolo.codice;
    art = articolo.query;
    v_art_descrizione = articolo.descrizione;
    vcl::componente<vcl::TRzLabel>(p, "Label_frn_codice", {8, 94, 110, 20}, "fornitore");
    const auto fornitore = collegato(
        {.codice = "v_frn_codice",
         .campo = "frn_codice",
         .posto_codice = {120, 92, 100, 22},
         .descrizione = "v_frn_descrizione",
         .posto_descrizione = {224, 92, 380, 22},
         .query = "frn",
         .sql = "select codice, concat(trim(descrizione1), ' ', citta) descrizione, obsoleto from frn where "
                "codice = :codice",
         .archivio = {"arc.arcdit", "frn", "FRN", "GESFRN"}});
    v_frn_codice = fornitore.codice;
    frn = fornitore.query;
    v_frn_descrizione = fornitore.descrizione;
}

void TGESNCA::crea_lotto_documento()
{
    using vcl::componente_dati;
    QWidget* p = tab_pagina1;
    vcl::componente<vcl::TRzLabel>(p, "Label_quantita_lotto", {8, 122, 110, 20}, "quantità lotto");
    v_quantita_lotto = campo_testata<trzdbnumericedit_vx>("v_quantita_lotto", "quantita_lotto", {120, 120, 100, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_quantita_non_conforme", {230, 122, 100, 20}, "non conforme");
    v_quantita_non_conforme = campo_testata<trzdbnumericedit_vx>("v_quantita_non_conforme", "quantita_non_conforme",
                                                                 {332, 120, 100, 22});
    // Both header quantities are whole numbers whatever the session's settings, unlike the row
    // quantity, whose decimals come from decimali_sessione.
    for (trzdbnumericedit_vx* q : {v_quantita_lotto, v_quantita_non_conforme}) {
        q->set_decimalplaces(0);
        q->set_DisplayFormat(QStringLiteral("#"));
    }
    vcl::componente<vcl::TRzLabel>(p, "Label_note", {8, 150, 110, 20}, "note");
    v_note = campo_testata<trzdbedit_vx>("v_note", "note", {120, 148, 484, 22});

    vcl::componente<vcl::TRzLabel>(p, "Label_documento_origine", {8, 178, 110, 20}, "documento ingresso");
    v_documento_origine = campo_testata<trzdbedit_vx>("v_documento_origine", "documento_origine", {120, 176, 120, 22});
    v_doc_progressivo_origine = campo_testata<trzdbnumericedit_vx>("v_doc_progressivo_origine",
                                                                   "doc_progressivo_origine", {244, 176, 90, 22});
    v_doc_riga_origine = campo_testata<trzdbnumericedit_vx>("v_doc_riga_origine", "doc_riga_origine",
                                                            {338, 176, 60, 22});
    v_ricerca_documento = vcl::componente<vcl::TRzBitBtn>(p, QStringLiteral("v_ricerca_documento"), {404, 174, 130, 26},
                                                          QStringLiteral("ricerca documento"));
    v_gestione_documento = vcl::componente<vcl::TRzBitBtn>(p, QStringLiteral("v_gestione_documento"),
                                                           {538, 174, 130, 26}, QStringLiteral("gestione documento"));
    // Without a focus policy a click leaves the focus in the current field, so it does not by
    // itself leave the panel and set off pannello_campiexit, which disables these buttons. They
    // start disabled and are switched on by pannello_campienter and abilitazioni.
    for (vcl::TRzBitBtn* b : {v_ricerca_documento, v_gestione_documento}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setEnabled(false);
    }
}

// Created after the lot and document fields, so the focus reaches this frame after them although
// it is drawn at the top right of the page.
void TGESNCA::crea_situazione()
{
    using vcl::componente_dati;
    QWidget* p = tab_pagina1;
    // The group is only a frame: the check and the date inside it decide
    // for themselves.
    v_situazione = vcl::componente<vcl::TRzGroupBox>(p, QStringLiteral("v_situazione"), {620, 4, 220, 84},
                                                     QStringLiteral("situazione"));
    v_chiusa = componente_dati<vcl::TRzDBCheckBox>(v_situazione, QStringLiteral("v_chiusa"), tabella_ds,
                                                   QStringLiteral("chiusa"), {8, 22, 100, 22});
    v_chiusa->set_Caption(QStringLiteral("chiusa"));
    // The checked value must stay the same constant that chiusa() compares with, and the unchecked
    // one the same text that documento_nuovo writes.
    v_chiusa->set_ValueChecked(TFORMBASE::si);
    v_chiusa->set_ValueUnchecked(QStringLiteral("no"));
    vcl::componente<vcl::TRzLabel>(v_situazione, "Label_data_chiusura", {8, 52, 90, 20}, "data chiusura");
    v_data_chiusura = componente_dati<trzdbdatetimeedit_vx>(v_situazione, QStringLiteral("v_data_chiusura"), tabella_ds,
                                                            QStringLiteral("data_chiusura"), {100, 50, 100, 22});

    vcl::componente<vcl::TRzLabel>(p, "Label_utente_creazione", {620, 122, 60, 20}, "creazione");
    v_utente_creazione = campo_testata<trzdbedit_vx>("v_utente_creazione", "utente_creazione", {682, 120, 70, 22});
    v_data_ora_creazione = componente_dati<trzdbdatetimeedit_vx>(p, QStringLiteral("v_data_ora_creazione"), tabella_ds,
                                                                 QStringLiteral("data_ora_creazione"),
                                                                 {756, 120, 100, 22});
}

// Builds the row editor, the origin button and the grid columns. The edits are bound to
// tabella_righe_ds, so they show and change the current row of the grid's dataset.
void TGESNCA::crea_righe()
{
    using vcl::componente_dati;
    QWidget* p = tab_pagina_righe;
    const auto edit = [this, p](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbedit_vx>(p, nome, tabella_righe_ds, campo, r);
    };
    const auto numero = [this, p](const char* nome, const char* campo, QRect r) {
        return componente_dati<trzdbnumericedit_vx>(p, nome, tabella_righe_ds, campo, r);
    };
    vcl::componente<vcl::TRzLabel>(p, "Label_data_registrazione_righe", {8, 10, 60, 20}, "data");
    v_data_registrazione_righe = componente_dati<trzdbdatetimeedit_vx>(
        p, QStringLiteral("v_data_registrazione_righe"), tabella_righe_ds, QStringLiteral("data_registrazione"),
        {70, 8, 100, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_tac_codice", {180, 10, 50, 20}, "azione");
    v_tac_codice = edit("v_tac_codice", "tac_codice", {232, 8, 80, 22});
    // Bound to the tac query and not to the row, so it follows the code being edited once
    // controllo_azione has looked it up. The grid instead shows tac_descrizione, read by the join
    // in the rows' select.
    v_tac_descrizione = componente_dati<trzdbeditdescrizione_vx>(p, QStringLiteral("v_tac_descrizione"), create_ds(tac),
                                                                 QStringLiteral("descrizione"), {316, 8, 300, 22});
    imposta_lookup_ditta(v_tac_codice, "tac", "TAC", "GESTAC");
    vcl::componente<vcl::TRzLabel>(p, "Label_quantita", {8, 38, 60, 20}, "quantità");
    v_quantita = numero("v_quantita", "quantita", {70, 36, 110, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_prezzo", {190, 38, 40, 20}, "prezzo");
    v_prezzo = numero("v_prezzo", "prezzo", {232, 36, 110, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_importo", {350, 38, 50, 20}, "importo");
    v_importo = numero("v_importo", "importo", {402, 36, 120, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_note_righe", {8, 66, 60, 20}, "note");
    v_note_righe = edit("v_note_righe", "note", {70, 64, 546, 22});
    vcl::componente<vcl::TRzLabel>(p, "Label_documento_origine_righe", {8, 94, 60, 20}, "origine");
    v_documento_origine_righe = edit("v_documento_origine_righe", "documento_origine", {70, 92, 140, 22});
    v_doc_progressivo_origine_righe = numero("v_doc_progressivo_origine_righe", "doc_progressivo_origine",
                                             {214, 92, 90, 22});
    v_doc_riga_origine_righe = numero("v_doc_riga_origine_righe", "doc_riga_origine", {308, 92, 60, 22});
    // A row's origin comes from the program that made it, never typed.
    for (QWidget* w : std::initializer_list<QWidget*>{v_documento_origine_righe, v_doc_progressivo_origine_righe,
                                                      v_doc_riga_origine_righe})
        ARC->disabilita_campo(w);

    v_documento_origine_bottone = vcl::componente<vcl::TRzBitBtn>(tab_pannello_bottoni_nuovi_extra,
                                                                  QStringLiteral("v_documento_origine_bottone"),
                                                                  {4, 4, 148, 26}, QStringLiteral("documento origine"));
    v_documento_origine_bottone->set_Hint(QStringLiteral("esegue programma di gestione del documento di origine"));
    v_documento_origine_bottone->setFocusPolicy(Qt::NoFocus);
    v_documento_origine_bottone->setEnabled(false);

    // Each name must be a column of the rows' select. The field tac_descrizione is not in ncr
    // itself and exists only through the join with its alias in imposta_archivio.
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"riga", "riga", 50}, std::tuple{"data_registrazione", "data", 90},
          std::tuple{"tac_codice", "azione", 80}, std::tuple{"tac_descrizione", "descrizione", 250},
          std::tuple{"note", "note", 300}})
        v_griglia_righe->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
}

// Connects entry, exit and click handlers. The text fields share one remembered value,
// variato_stringa, and the numeric ones share variato_importo; this works because a field saves
// its value on entry and compares it on its own exit, before another field's entry overwrites it.
void TGESNCA::collega_eventi()
{
    for (trzdbedit_vx* campo : {v_tnc_codice, v_art_codice, v_frn_codice, v_tac_codice})
        campo->OnEnter = [this](QObject* s) { ricorda_testo(s); };
    v_tnc_codice->OnExit = [this](QObject*) { controllo_tipo(true); };
    // The check comes first, then the result in art is used. If the code went from A to B and B
    // was found with supplier F1, F1 is written to the header and its description is refreshed
    // without blocking. If the code was left unchanged, a supplier chosen by hand is kept.
    v_art_codice->OnExit = [this](QObject*) {
        controllo_articolo(true);
        // The article's own supplier replaces the one typed before.
        if (variato(v_art_codice) && art->Active() && !art->IsEmpty()) {
            scrivi("frn_codice", art->FieldByName(QStringLiteral("frn_codice"))->AsString());
            controllo_fornitore(false);
        }
    };
    // The three origin fields are emptied together, since a number or row without its document
    // would point nowhere. The call to abilitazioni then switches off v_gestione_documento,
    // because documento_origine is now empty.
    v_frn_codice->OnExit = [this](QObject*) {
        controllo_fornitore(true);
        // The arrival document was another supplier's.
        if (variato(v_frn_codice)) {
            scrivi("documento_origine", QString());
            scrivi("doc_progressivo_origine", 0);
            scrivi("doc_riga_origine", 0);
            abilitazioni();
        }
    };
    v_chiusa->OnClick = [this](QObject*) { abilita_data_chiusura(); };
    v_tac_codice->OnExit = [this](QObject*) { controllo_azione(true); };
    // The amount is recomputed only when the number really changed: entering 5 and leaving 5 keeps
    // the present amount, while 5 changed to 6 recalculates it. The exit lambda captures campo by
    // value because the loop variable is gone when the handler runs.
    for (trzdbnumericedit_vx* campo : {v_quantita, v_prezzo}) {
        campo->OnEnter = [this](QObject* s) { ricorda_numero(s); };
        campo->OnExit = [this, campo](QObject*) {
            if (variato_numero(campo))
                calcola_importo();
        };
    }
    v_ricerca_documento->OnClick = [this](QObject* s) { v_ricerca_documentoClick(s); };
    v_gestione_documento->OnClick = [this](QObject* s) { v_gestione_documentoClick(s); };
    v_documento_origine_bottone->OnClick = [this](QObject* s) { v_documento_origine_bottoneClick(s); };
}

// ---------------------------------------------------------------------------
// Settings, creation, show

void TGESNCA::imposta_archivio()
{
    TGESDOC::imposta_archivio();
    // The base's settings are made first and then replaced here by this document's own tables.
    // Both selects take the same :progressivo, which ties the rows to their header.
    tabella->SQL().set_Text(QStringLiteral("select *\r\nfrom nct\r\nwhere progressivo = :progressivo"));
    tabella_righe->SQL().set_Text(
        QStringLiteral("select ncr.*, tac.descrizione tac_descrizione\r\nfrom ncr\r\nleft join tac on tac.codice = "
                       "ncr.tac_codice\r\nwhere ncr.progressivo = :progressivo\r\norder by riga"));
    // The rows' select also joins tac, so the table to be written has to be named; otherwise it
    // would not be clear that changes belong to ncr alone.
    tabella_righe->set_UpdatingTable(QStringLiteral("ncr"));
    // Row numbers advance by one.
    incremento_righe = 1;
    // Pairs of field and caption, separated by semicolons, with a comma inside each pair.
    campi_navigatore = QStringLiteral("data_registrazione,data;tnc_codice,causale;art_codice,articolo;frn_codice,"
                                      "fornitore;chiusa,chiusa");
}

void TGESNCA::FormCreate()
{
    TGESDOC::FormCreate();
    // The base's query text carries x2x2 where the rows' table belongs. The replacement must
    // follow the base's FormCreate and come before the query is first opened.
    riga_barcode->SQL().set_Text(riga_barcode->SQL().Text().replace(QStringLiteral("x2x2"), QStringLiteral("ncr")));
    decimali_sessione();
}

// Applies the session's number formats to the row fields. For the amount only the display mask is
// set here; its rounding is done where it is calculated.
void TGESNCA::decimali_sessione()
{
    cifre_decimali_quantita = quint16(ARC->formati.decimali_quantita);
    v_quantita->set_decimalplaces(ARC->formati.decimali_quantita);
    v_quantita->set_DisplayFormat(ARC->formati.maschera_quantita);
    v_prezzo->set_decimalplaces(ARC->formati.decimali_prezzo_acq);
    v_prezzo->set_DisplayFormat(ARC->formati.maschera_prezzo_acq);
    v_importo->set_DisplayFormat(ARC->formati.maschera_importo);
}

// The origin a caller handed over must be read before the base's show
// empties the slots.
void TGESNCA::FormShow()
{
    const auto& slot = ARC->passaggio.parametri_tra_programmi;
    // Cleared on every show, so an origin left over from an earlier one cannot reach a new row. A
    // null slot 1 means that none was handed over; otherwise slots holding "DOC", 120 and 4 become
    // document "DOC", number 120, row 4. A slot that does not convert to an integer gives 0.
    origine_ricevuta.reset();
    if (!slot[1].isNull())
        origine_ricevuta = origine_riga{slot[1].toString(), slot[2].toInt(), slot[3].toInt()};
    TGESDOC::FormShow();
}

// ---------------------------------------------------------------------------
// Fields helpers

QString TGESNCA::testo(const char* campo) const
{
    return tabella->Active() ? tabella->FieldByName(QLatin1String(campo))->AsString() : QString();
}

int TGESNCA::numero(const char* campo) const
{
    return tabella->Active() ? tabella->FieldByName(QLatin1String(campo))->AsInteger() : 0;
}

// When dataset_in_modifica returns false the value is dropped without a message, so callers cannot
// assume that the field has changed.
void TGESNCA::scrivi(const char* campo, const QVariant& valore)
{
    if (ARC->dataset_in_modifica(tabella))
        tabella->FieldByName(QLatin1String(campo))->set_Value(valore);
}

// With tabella not active testo returns an empty string, so the document counts as not closed.
bool TGESNCA::chiusa() const { return testo("chiusa") == si; }

// A sender that is not a TRzEdit leaves the earlier remembered text in place.
void TGESNCA::ricorda_testo(QObject* sender)
{
    if (auto* campo = qobject_cast<vcl::TRzEdit*>(sender))
        variato_stringa = campo->Text();
}

// Gives false while controllo is off, so the follow-ups in the exit handlers do not run then. It
// compares with the text saved at the last entry, so it is meaningful only in the exit of that
// same field.
bool TGESNCA::variato(const QWidget* campo) const
{
    const auto* e = qobject_cast<const vcl::TRzEdit*>(campo);
    return controllo && e && e->Text() != variato_stringa;
}

void TGESNCA::ricorda_numero(QObject* sender)
{
    if (auto* campo = qobject_cast<trzdbnumericedit_vx*>(sender))
        variato_importo = campo->Value();
}

// Exact comparison is enough here, because a field that was not touched gives back the same number
// it held on entry.
bool TGESNCA::variato_numero(const trzdbnumericedit_vx* campo) const
{
    return controllo && campo->Value() != variato_importo;
}

// Chooses the page control that holds the field, so that a refused code can be brought into view.
// Every page other than tab_pagina1 is taken to belong to tab_control_righe, so a second header
// page would need its own case.
void TGESNCA::codice_obbligato(bool accetta_vuoto, TMyQuery_vx* q, vcl::TRzEdit* campo, bool blocco,
                               vcl::TRzTabSheet* pagina, TDataSet* gestione)
{
    controllo_codice_obbligato(*this, controllo, accetta_vuoto, q, campo, blocco,
                               pagina == tab_pagina1 ? tab_control : tab_control_righe, pagina, gestione);
}

// ---------------------------------------------------------------------------
// The header

void TGESNCA::pannello_codiceenter(QObject* sender)
{
    // While the document's key is being entered no button that opens or searches an origin is
    // available.
    TGESDOC::pannello_codiceenter(sender);
    for (vcl::TRzBitBtn* b : {v_ricerca_documento, v_gestione_documento, v_documento_origine_bottone})
        b->setEnabled(false);
}

// The origin and creation fields are locked again at each entry: they are filled by the program
// and not typed. The row's origin button goes off because the focus is now in the header, and
// abilitazioni decides on v_gestione_documento from the document's content.
void TGESNCA::pannello_campienter(QObject* sender)
{
    TGESDOC::pannello_campienter(sender);
    for (QWidget* w : std::initializer_list<QWidget*>{v_documento_origine, v_doc_progressivo_origine,
                                                      v_doc_riga_origine, v_utente_creazione, v_data_ora_creazione})
        ARC->disabilita_campo(w);
    v_documento_origine_bottone->setEnabled(false);
    v_ricerca_documento->setEnabled(true);
    abilitazioni();
}

void TGESNCA::pannello_campiexit(QObject* sender)
{
    TGESDOC::pannello_campiexit(sender);
    v_ricerca_documento->setEnabled(false);
    v_gestione_documento->setEnabled(false);
}

void TGESNCA::documento_nuovo()
{
    TGESDOC::documento_nuovo();
    // Nothing is preset when checks are off or the record cannot be edited. Otherwise a new
    // document starts open and dated now, which already satisfies the date check in
    // controllo_campi.
    if (!controllo || !ARC->dataset_in_modifica(tabella))
        return;
    tabella->FieldByName(QStringLiteral("data_registrazione"))->set_AsDateTime(ARC->data_ora_corrente());
    tabella->FieldByName(QStringLiteral("chiusa"))->set_AsString(QStringLiteral("no"));
}

// The last check of the whole header. The codes are verified again, although their exits did so,
// because a value can also arrive without its field being left, as the supplier copied from the
// article does.
void TGESNCA::controllo_campi()
{
    TGESDOC::controllo_campi();
    if (controllo && tabella->FieldByName(QStringLiteral("data_registrazione"))->IsNull()) {
        mostra_messaggio(2, QStringLiteral("data registrazione"));
        // The page is brought forward before the focus is set, since a control on a hidden page
        // cannot take it. Abort then raises the silent exception, which stops the caller after the
        // message already shown and skips the remaining checks.
        tab_control->set_ActivePage(tab_pagina1);
        fuoco_campo_rifiutato(v_data_registrazione);
        vcl::Abort();
    }
    controllo_tipo(true);
    controllo_articolo(true);
    controllo_fornitore(true);
}

// Runs the three checks with blocco false just to reload the lookups behind the descriptions. The
// follow-ups live in the exit handlers, so displaying a document does not rewrite its supplier or
// origin.
void TGESNCA::visualizza_descrizioni()
{
    TGESDOC::visualizza_descrizioni();
    if (!v_tnc_codice)
        return;
    controllo_tipo(false);
    controllo_articolo(false);
    controllo_fornitore(false);
}

void TGESNCA::controllo_tipo(bool blocco) { codice_obbligato(false, tnc, v_tnc_codice, blocco, tab_pagina1, tabella); }

void TGESNCA::controllo_articolo(bool blocco)
{
    codice_obbligato(false, art, v_art_codice, blocco, tab_pagina1, tabella);
}

// Unlike the type and the article, the supplier may be left empty, hence the first argument true.
void TGESNCA::controllo_fornitore(bool blocco)
{
    codice_obbligato(true, frn, v_frn_codice, blocco, tab_pagina1, tabella);
}

// The document button needs both the focus in the header fields and a filled origin: with
// documento_origine empty it stays off even there. Code that changes that field must call this
// again, as the supplier's exit does.
void TGESNCA::abilitazioni()
{
    TGESDOC::abilitazioni();
    const bool in_campi = parte_attiva == parte::campi;
    v_gestione_documento->setEnabled(in_campi && !testo("documento_origine").isEmpty());
    abilita_data_chiusura();
}

// Looks at the check box itself and not at the stored field read by chiusa(), so that it follows
// the click that called it. Outside the header fields the date is locked even if the box is
// ticked.
void TGESNCA::abilita_data_chiusura()
{
    if (parte_attiva == parte::campi && v_chiusa->Checked())
        ARC->abilita_campo(v_data_chiusura, false);
    else
        ARC->disabilita_campo(v_data_chiusura);
}

// Unticking the box only locks the date and leaves its value in the field. A document closed with
// a date and then reopened therefore loses that date here, before the base's own steps for
// storing.
void TGESNCA::before_post()
{
    // An open non-conformity has no closing date.
    if (!chiusa() && !tabella->FieldByName(QStringLiteral("data_chiusura"))->IsNull())
        tabella->FieldByName(QStringLiteral("data_chiusura"))->Clear();
    TGESDOC::before_post();
}

// The base prints by codice_archivio, so the current document's number is put there first. With no
// record loaded the earlier value is left as it is.
void TGESNCA::stampa()
{
    if (tabella->Active() && !tabella->IsEmpty())
        codice_archivio = numero("progressivo");
    TGESDOC::stampa();
}

// Until this has run, the form cannot be created from its class name.
void inizializza_QVGESNCA() { vcl::register_form<TGESNCA>(QStringLiteral("TGESNCA")); }
