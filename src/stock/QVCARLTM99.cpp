/*
 * Loads the lots of one document row piece by piece, from typing, a reader or a run of serial
 * numbers. FormShow takes the origin out of codice, opens the article and movement type queries
 * and zeroes the total. New lots from the three routes go through aggiungi, which writes a
 * movement of 1 at once, raises quantita_totale and refreshes the lots of the reference delivery
 * note; the reader instead adds to the movement of a lot the row already has. Both the automatic
 * closing and the check in closeEvent compare quantita_totale with the row's quantity.
 */
#include "QVCARLTM99.h"

#include <QCloseEvent>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "QVCARLTM01.h"
#include "QVVISLTMDDT.h"
#include "TField.h"
#include "TParams.h"
#include "TRzButton.h"
#include "TRzLabel.h"
#include "ZZLOTTO_NUMERICO.h"
#include "campo_sessione.h"
#include "collegamento_archivio.h"
#include "mostra_messaggio.h"
#include "movimento_lotto.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tacquisizione_lettore.h"

TCARLTM99::TCARLTM99(QWidget* owner) : TFORMBASE(owner) {}

void TCARLTM99::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("lotti della riga documento da lettore"));
    resize(560, 220);
    using vcl::componente;
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    query_lot = vcl::query(this, QStringLiteral("query_lot"), ditta,
                           QStringLiteral("select descrizione, chiuso, data_scadenza from lot where art_codice = "
                                          ":art_codice and lotto = :lotto"));
    query_art = vcl::query(this, QStringLiteral("query_art"), ditta,
                           QStringLiteral("select * from art where codice = :codice"));
    query_tmo = vcl::query(this, QStringLiteral("query_tmo"), ditta,
                           QStringLiteral("select descrizione from tmo where codice = :codice"));
    // Origin, article and lot are matched together, so the same lot on another document row does
    // not count as entered here.
    query_ltm_lettore = vcl::query(this, QStringLiteral("query_ltm_lettore"), ditta,
                                   QStringLiteral("select progressivo from ltm where documento_origine = "
                                                  ":documento_origine and doc_progressivo_origine = "
                                                  ":doc_progressivo_origine and doc_riga_origine = :doc_riga_origine "
                                                  "and art_codice = :art_codice and lotto = :lotto"));
    ltm_ddt = query_lotti_ddt(this);

    componente<vcl::TRzLabel>(this, QStringLiteral("l_valore_base"), {10, 44, 100, 17}, QStringLiteral("lotto"));
    v_art_codice = componente<trzedit_vx>(this, QStringLiteral("v_art_codice"), {120, 14, 150, 21});
    v_art_codice->set_Hint(QStringLiteral("lotto/matricola [F9 = caricamento veloce]"));
    v_art_descrizione = componente<trzedit_vx>(this, QStringLiteral("v_art_descrizione"), {280, 14, 260, 21});
    v_valore_base = componente<trzedit_vx>(this, QStringLiteral("v_valore_base"), {120, 42, 200, 21});
    v_valore_base->set_Hint(QStringLiteral("lotto [F9 = caricamento veloce]"));
    // F4 searches the article's lots (the filters are set on entering).
    imposta_lookup(
        v_valore_base,
        {QStringLiteral("arc.arcdit"), QStringLiteral("LOT"), QStringLiteral("LOT001"), QStringLiteral("GESLOT")});
    v_quantita_riga_documento = componente<trznumericedit_vx>(this, QStringLiteral("v_quantita_riga_documento"),
                                                              {120, 70, 110, 21});
    v_quantita_totale = componente<trznumericedit_vx>(this, QStringLiteral("v_quantita_totale"), {360, 70, 110, 21});
    for (QWidget* w : std::initializer_list<QWidget*>{v_art_codice, v_art_descrizione})
        static_cast<trzedit_vx*>(w)->set_ReadOnly(true);
    v_quantita_riga_documento->set_ReadOnly(true);
    v_quantita_totale->set_ReadOnly(true);

    const auto bottone = [this](const char* nome, int x, const char* testo) {
        return componente<vcl::TRzButton>(this, QLatin1String(nome), {x, 110, 95, 28}, QString::fromUtf8(testo));
    };
    v_lettore = bottone("v_lettore", 10, "lettore");
    v_conferma = bottone("v_conferma", 115, "Conferma");
    v_annulla = bottone("v_annulla", 220, "Annulla");
    v_manuale = bottone("v_manuale", 325, "Manuale");
    v_conferma->set_Default(true);
    v_annulla->set_ModalResult(vcl::mrCancel);
    v_manuale->set_ModalResult(vcl::mrIgnore);
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_lettore->OnClick = [this](QObject* s) { v_lettoreClick(s); };
    // Enter confirms the code instead of moving on.
    v_valore_base->OnEnter = [this](QObject*) {
        disabilita_return_tab = true;
        visarc_filtro_01 = art_codice;
        visarc_filtro_02 = QStringLiteral("si");
    };
    // Put back on leaving, so that the changed Enter key lasts only while the lot field has the
    // focus.
    v_valore_base->OnExit = [this](QObject*) { disabilita_return_tab = false; };
}

void TCARLTM99::FormShow()
{
    TFORMBASE::FormShow();
    imposta_case_lotti(v_valore_base);
    QVariantList origine = codice.toList();
    assegna_origine(origine);
    query_art->apri({{"codice", art_codice}});
    v_art_codice->set_Text(art_codice);
    v_art_descrizione->set_Text(
        query_art->IsEmpty() ? QString() : query_art->FieldByName(QStringLiteral("descrizione"))->AsString());
    v_quantita_riga_documento->set_Value(quantita);
    aggiorna_ddt();
    // Proposes the first lot of the delivery note. con_ddt() is tested first because aggiorna_ddt
    // opens the query only when there is a reference note.
    if (con_ddt() && !ltm_ddt->IsEmpty())
        v_valore_base->set_Text(ltm_ddt->FieldByName(QStringLiteral("lotto"))->AsString());
    // The total counts the pieces added since the window was shown; movements the row already has
    // are not read into it.
    quantita_totale = 0;
    v_quantita_totale->set_Value(0);
    query_tmo->apri({{"codice", tmo_codice}});
    // Without a registered reader there is nothing to read from.
    v_lettore->setEnabled(acquisizione_lettore_disponibile());
    v_valore_base->setFocus(Qt::OtherFocusReason);
}

// An article that is not found counts as one without the check, so the questions about existing or
// absent lots are not asked for it.
bool TCARLTM99::controllo_esistenza() const
{
    return !query_art->IsEmpty() &&
        query_art->FieldByName(QStringLiteral("controllo_esistenza_lotto"))->AsString() == QLatin1String("si");
}

bool TCARLTM99::lotto_esiste(const QString& codice)
{
    query_lot->apri({{"art_codice", art_codice}, {"lotto", codice}});
    return !query_lot->IsEmpty();
}

// Gives the progressive of the row's movement for this lot, or 0 when there is none; callers take
// 0 to mean not yet entered.
int TCARLTM99::movimento_del_lotto(const QString& codice)
{
    query_ltm_lettore->apri({{"documento_origine", documento_origine},
                             {"doc_progressivo_origine", doc_progressivo_origine},
                             {"doc_riga_origine", doc_riga_origine},
                             {"art_codice", art_codice},
                             {"lotto", codice}});
    return query_ltm_lettore->IsEmpty() ? 0 : query_ltm_lettore->Fields(0)->AsInteger();
}

// The movement type's description comes first; the row's own is the fallback when the type is not
// found or its query is not open.
QString TCARLTM99::descrizione_movimento() const
{
    return query_tmo->Active() && !query_tmo->IsEmpty() ? query_tmo->Fields(0)->AsString() : descrizione;
}

void TCARLTM99::aggiorna_ddt()
{
    if (con_ddt())
        apri_lotti_ddt(ltm_ddt, art_codice, progressivo_ddt, riga_ddt);
}

void TCARLTM99::scegli_lotto()
{
    const QString scelto = scegli_lotto_ddt(this, ltm_ddt);
    if (!scelto.isEmpty())
        v_valore_base->set_Text(scelto);
}

void TCARLTM99::doppio_click_campo(QObject* sender)
{
    if (sender == v_valore_base && con_ddt()) {
        scegli_lotto();
        return;
    }
    TFORMBASE::doppio_click_campo(sender);
}

// The note's lots replace the ordinary lookup only for an optional request made from the lot
// field; every other case goes to the base form.
void TCARLTM99::visualizza_collegato(bool obbligatorio)
{
    if (!obbligatorio && controllo_attivo() == v_valore_base && con_ddt()) {
        scegli_lotto();
        return;
    }
    TFORMBASE::visualizza_collegato(obbligatorio);
}

// Writes immediately, not on closing. The object is passed twice, first as the document of origin
// and then as the row's fields. The note's lots are reopened after the write, so the next check
// against them does not use the earlier result.
void TCARLTM99::aggiungi(const QString& codice)
{
    scrivi_movimento_lotto(movimento_della_riga(*this, *this, codice, 1, descrizione_movimento()));
    quantita_totale += 1;
    v_quantita_totale->set_Value(quantita_totale);
    aggiorna_ddt();
}

void TCARLTM99::prossimo_codice()
{
    v_valore_base->setFocus(Qt::OtherFocusReason);
    v_valore_base->selectAll();
}

// The questions come first, then the duplicate test, the check against the note and last the
// write. A blank code writes nothing but can still reach the closing test below.
void TCARLTM99::v_confermaClick(QObject*)
{
    const QString codice = v_valore_base->Text();
    const bool esiste = lotto_esiste(codice);
    // A reservation is neither incoming nor outgoing, so it gets neither this question nor the
    // next.
    if (in_entrata() && esiste && controllo_esistenza() &&
        mostra_messaggio(304, QStringLiteral("il lotto esiste già\rconferma per proseguire l'inserimento")) != 1)
        return;
    if (!in_entrata() && in_uscita() && !esiste && controllo_esistenza() &&
        mostra_messaggio(304,
                         QStringLiteral("il lotto dell'articolo non esiste\rconferma per proseguire "
                                        "l'inserimento")) != 1)
        return;
    // A code already entered is refused silently.
    if (movimento_del_lotto(codice) != 0) {
        prossimo_codice();
        return;
    }
    if (!codice.trimmed().isEmpty()) {
        if (con_ddt() && !conferma_lotto_fuori_ddt(ltm_ddt, codice))
            return;
        aggiungi(codice);
    }
    // The total moves in steps of 1: a row of 3 closes after the third piece, while a row of 2.5
    // goes from 2 to 3 and never matches.
    if (regola_lotti(QStringLiteral("chiusura_automatica_lotti")) && quantita_totale == quantita) {
        set_ModalResult(vcl::mrOk);
        close();
        return;
    }
    prossimo_codice();
}

void TCARLTM99::v_lettoreClick(QObject*)
{
    const auto form = crea_acquisizione_lettore(this);
    tacquisizione_lettore* lettore = acquisizione_lettore(form.get());
    lettore->codice_terlas = QStringLiteral("CARLTM99");
    form->ShowModal();
    if (!lettore->conferma)
        return;
    // Every read is one piece: the quantities read are not used.
    for (int i = 0; i < lettore->lista_art_codice.size(); ++i) {
        const QString codice = lettore->lista_codice_lotto.value(i);
        v_valore_base->set_Text(codice);
        const int progressivo = movimento_del_lotto(codice);
        // A lot read three times ends as one movement of 3: the first read goes through aggiungi,
        // the next two find its progressive and add 1 each. This branch bypasses aggiungi, so it
        // must update the total and the note's lots itself.
        if (progressivo != 0) {
            aggiungi_quantita_lotto(progressivo, 1);
            quantita_totale += 1;
            v_quantita_totale->set_Value(quantita_totale);
            aggiorna_ddt();
        } else {
            aggiungi(codice);
        }
    }
    v_valore_base->set_Text(QString());
}

// A cancelled dialog returns an empty run and the loop does not start. Refusing a question skips
// that code alone: with five codes and one refusal, four are added.
void TCARLTM99::caricamento_veloce()
{
    const serie_matricole serie = chiedi_serie_matricole(this, art_codice, esistenza, quantita);
    for (const QString& codice : codici_serie(serie)) {
        if (in_entrata() && lotto_esiste(codice) && controllo_esistenza() && !conferma_lotto_esistente(codice))
            continue;
        v_valore_base->set_Text(codice);
        if (con_ddt() && !conferma_lotto_fuori_ddt(ltm_ddt, codice))
            continue;
        aggiungi(codice);
    }
}

void TCARLTM99::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The mask drops other modifiers, such as the keypad flag, which would make the comparisons
    // with NoModifier fail.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QWidget* attivo = controllo_attivo();
    if (key == Qt::Key_F4 && m == Qt::NoModifier && attivo == v_valore_base && con_ddt()) {
        key = 0;
        scegli_lotto();
        return;
    }
    if (key == Qt::Key_F9 && m == Qt::NoModifier && (attivo == v_valore_base || attivo == v_art_codice)) {
        key = 0;
        caricamento_veloce();
        return;
    }
    TFORMBASE::FormKeyDown(key, shift);
}

// When the company's rule asks for it, a total that differs from the row's quantity, above or
// below, needs the user's consent. With 4 pieces entered for a row of 5, any answer but 1 clears
// the modal result and keeps the window open.
void TCARLTM99::closeEvent(QCloseEvent* event)
{
    if (regola_lotti(QStringLiteral("controllo_quadratura_lotti")) && quantita_totale != quantita &&
        mostra_messaggio(304, QStringLiteral("la quantità inserita è diversa da quella della riga documento")) != 1) {
        set_ModalResult(vcl::mrNone);
        event->ignore();
        return;
    }
    TFORMBASE::closeEvent(event);
}

void inizializza_QVCARLTM99() { vcl::register_form<TCARLTM99>(QStringLiteral("TCARLTM99")); }
