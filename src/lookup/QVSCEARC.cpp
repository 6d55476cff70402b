/*
 * Lets the user choose, order and name the columns of a grid, moving fields between an available
 * and a used list. The changes go straight into lista_griglia, lista_griglia_descrizioni and
 * lista_larghezza_colonne; Conferma only sets conferma and closes. These lists and ListBoxGriglia
 * are parallel, one index being one column, so each add, removal or move must touch them all.
 * FormShow fills the boxes from the lists and must run before the buttons are used.
 */
#include "QVSCEARC.h"

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "TListBox.h"
#include "TRzButton.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "componenti_lookup.h"
#include "mostra_messaggio.h"
#include "raizeedit_vx.h"

namespace {

// Limits both what can be typed in the heading edit and the heading that aggiungi_campo makes for
// a single field.
constexpr int scearc_lunghezza_intestazione = 31;

// The edits of the chooser take lower case only.
void scearc_minuscolo(trzedit_vx* campo)
{
    // Works on typed keys, each lowered before it reaches the edit.
    campo->OnKeyPress = [](QObject*, QChar& key) { key = key.toLower(); };
}

} // namespace

bool intestazione_consentita(const QString& intestazione)
{
    // An empty heading passes here; descrizione_campo_Exit refuses it on its own.
    return !intestazione.contains(u'"') && !intestazione.contains(u'\\');
}

TSCEARC::TSCEARC(QWidget* owner) : TBASE(owner) {}

TSCEARC::~TSCEARC() = default;

void TSCEARC::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("SCEARC : Seleziona campi da visualizzare"));
    resize(640, 480);
    crea_gruppi();
    crea_bottoni();
    // Comes last because it sets handlers on controls made by the two calls above.
    collega_eventi();
}

void TSCEARC::crea_gruppi()
{
    v_gruppo_disponibili = vcl::componente<vcl::TRzGroupBox>(this, QStringLiteral("v_gruppo_disponibili"),
                                                             {8, 8, 260, 420});
    v_gruppo_disponibili->set_Caption(QStringLiteral("campi disponibili"));
    ListBoxCampi = vcl::componente<vcl::TListBox>(v_gruppo_disponibili, QStringLiteral("ListBoxCampi"),
                                                  {8, 20, 244, 320});
    v_etichetta_ordinamento = vcl::componente<vcl::TRzLabel>(
        v_gruppo_disponibili, QStringLiteral("v_etichetta_ordinamento"), {8, 348, 244, 16},
        QStringLiteral("secondo campo ordinamento"));
    v_campo_ordinamento_secondario = vcl::componente<trzedit_vx>(
        v_gruppo_disponibili, QStringLiteral("v_campo_ordinamento_secondario"), {8, 368, 244, 22});
    scearc_minuscolo(v_campo_ordinamento_secondario);

    v_gruppo_utilizzati = vcl::componente<vcl::TRzGroupBox>(this, QStringLiteral("v_gruppo_utilizzati"),
                                                            {372, 8, 260, 420});
    v_gruppo_utilizzati->set_Caption(QStringLiteral("campi  utilizzati"));
    ListBoxGriglia = vcl::componente<vcl::TListBox>(v_gruppo_utilizzati, QStringLiteral("ListBoxGriglia"),
                                                    {8, 20, 244, 320});
    v_etichetta_descrizione = vcl::componente<vcl::TRzLabel>(v_gruppo_utilizzati,
                                                             QStringLiteral("v_etichetta_descrizione"),
                                                             {8, 348, 244, 16}, QStringLiteral("intestazione campo"));
    v_descrizione_campo = vcl::componente<trzedit_vx>(v_gruppo_utilizzati, QStringLiteral("v_descrizione_campo"),
                                                      {8, 368, 244, 22});
    v_descrizione_campo->set_MaxLength(scearc_lunghezza_intestazione);
    // Starts disabled: the edit writes to the selected used column, so it opens only while the
    // focus is in that group.
    v_descrizione_campo->setEnabled(false);
    scearc_minuscolo(v_descrizione_campo);
    // Automatic mode starts a drag from the mouse alone; the OnDragOver handlers then decide which
    // list may receive it.
    for (vcl::TListBox* l : {ListBoxCampi, ListBoxGriglia})
        l->set_DragMode(vcl::dmAutomatic);
}

void TSCEARC::crea_bottoni()
{
    BtnCampi = vcl::componente<vcl::TRzButton>(this, QStringLiteral("BtnCampi"), {280, 100, 80, 26},
                                               QStringLiteral(">"));
    BtnCampiTutti = vcl::componente<vcl::TRzButton>(this, QStringLiteral("BtnCampiTutti"), {280, 132, 80, 26},
                                                    QStringLiteral(">>"));
    BtnGriglia = vcl::componente<vcl::TRzButton>(this, QStringLiteral("BtnGriglia"), {280, 180, 80, 26},
                                                 QStringLiteral("<"));
    BtnGrigliaTutti = vcl::componente<vcl::TRzButton>(this, QStringLiteral("BtnGrigliaTutti"), {280, 212, 80, 26},
                                                      QStringLiteral("<<"));
    v_conferma = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_conferma"), {452, 440, 86, 28},
                                                 QStringLiteral("Conferma"));
    v_annulla = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_annulla"), {546, 440, 86, 28},
                                                QStringLiteral("Annulla"));
}

void TSCEARC::collega_eventi()
{
    BtnCampi->OnClick = [this](QObject*) { aggiungi_campi(); };
    BtnCampiTutti->OnClick = [this](QObject*) { aggiungi_tutti_campi(); };
    BtnGriglia->OnClick = [this](QObject*) { togli_campi(); };
    BtnGrigliaTutti->OnClick = [this](QObject*) { togli_tutti_campi(); };
    v_conferma->OnClick = [this](QObject*) {
        // Set only here and cleared by FormShow, so closing the window in another way leaves it
        // false.
        conferma = true;
        set_ModalResult(vcl::mrOk);
        Close();
    };
    v_annulla->OnClick = [this](QObject*) {
        set_ModalResult(vcl::mrCancel);
        Close();
    };
    ListBoxCampi->OnDblClick = [this](QObject*) { aggiungi_campi(); };
    ListBoxGriglia->OnDblClick = [this](QObject*) { togli_campi(); };
    // The list that has the focus decides which pair of buttons works, so a field can be moved
    // only out of that list.
    ListBoxCampi->OnEnter = [this](QObject*) { abilita_bottoni(false); };
    ListBoxGriglia->OnEnter = [this](QObject*) { abilita_bottoni(true); };
    ListBoxGriglia->OnClick = [this](QObject*) { mostra_descrizione(ListBoxGriglia->ItemIndex()); };
    ListBoxGriglia->OnDragOver = [this](QObject*, QObject* sorgente, int, int, bool& accetta) {
        // The used list accepts itself as a source too: that drop changes the order of the
        // columns.
        accetta = sorgente == ListBoxCampi || sorgente == ListBoxGriglia;
    };
    ListBoxCampi->OnDragOver = [this](QObject*, QObject* sorgente, int, int, bool& accetta) {
        accetta = sorgente == ListBoxGriglia;
    };
    ListBoxGriglia->OnDragDrop = [this](QObject*, QObject* sorgente, int x, int y) {
        // A field from the available list goes to the end, whatever row it is dropped on.
        if (sorgente == ListBoxCampi) {
            aggiungi_campi();
            return;
        }
        // The row under the mouse, at most the last one.
        const int riga = std::min(ListBoxGriglia->ItemAtPos(QPoint(x, y), false), ListBoxGriglia->Count() - 1);
        // A drop below five rows ends at index 4. sposta_campo ignores a drop on the row's own
        // place or in an empty list.
        sposta_campo(ListBoxGriglia->ItemIndex(), riga);
    };
    ListBoxCampi->OnDragDrop = [this](QObject*, QObject*, int, int) { togli_campi(); };
    v_gruppo_utilizzati->OnEnter = [this](QObject*) { v_descrizione_campo->setEnabled(true); };
    v_gruppo_utilizzati->OnExit = [this](QObject*) { v_descrizione_campo->setEnabled(false); };
    v_descrizione_campo->OnExit = [this](QObject*) { descrizione_campo_Exit(); };
    v_campo_ordinamento_secondario->OnExit = [this](QObject*) { campo_ordinamento_secondario_Exit(); };
}

void TSCEARC::FormShow()
{
    TBASE::FormShow();
    conferma = false;
    // Both boxes are emptied first, as a second showing would otherwise repeat the fields.
    ListBoxCampi->Items()->Clear();
    for (const QString& campo : lista_campi)
        inserisci_disponibile(campo);
    ListBoxGriglia->Items()->Clear();
    if (lista_griglia)
        ListBoxGriglia->Items()->AddStrings(*lista_griglia);
    // With nothing left to add, the work starts on the used columns, the first one selected.
    if (ListBoxCampi->Count() == 0) {
        ListBoxGriglia->set_ItemIndex(ListBoxGriglia->Count() > 0 ? 0 : -1);
        assegna_fuoco_controllo(ListBoxGriglia);
    } else
        ListBoxCampi->set_ItemIndex(0);
    v_campo_ordinamento_secondario->set_Text(campo_ordinamento_secondario);
}

// The available list is kept sorted, as the platform's sorted list boxes are.
void TSCEARC::inserisci_disponibile(const QString& campo)
{
    TStrings* voci = ListBoxCampi->Items();
    int i = 0;
    // Stops at the first greater text, ignoring case, so equal names go after those present.
    // "art.codice" between "art.barre" and "art.peso" gets index 1.
    while (i < voci->Count() && voci->Strings(i).compare(campo, Qt::CaseInsensitive) <= 0)
        ++i;
    voci->Insert(i, campo);
}

// Moves one available field to the end of the used columns, with a heading made from its name and
// a starting width. indice must be a valid row, as the callers ensure.
void TSCEARC::aggiungi_campo(int indice, bool taglia)
{
    // Copied before the row is deleted below, since the name is still needed for the lists. The
    // heading is built from its two parts: "art.codice" gives "art_codice_aggiunto".
    const QString campo = ListBoxCampi->Items()->Strings(indice);
    const qsizetype punto = campo.indexOf(u'.');
    QString intestazione = campo.left(punto) + u'_' + campo.mid(punto + 1).trimmed() + QStringLiteral("_aggiunto");
    // "articoli.descrizione_estesa" would make 36 characters and is cut to
    // "articoli_descrizione_estesa_agg".
    if (taglia)
        intestazione = intestazione.left(scearc_lunghezza_intestazione);
    lista_griglia->append(campo);
    lista_griglia_descrizioni->append(intestazione);
    lista_larghezza_colonne->append(QStringLiteral("150"));
    ListBoxCampi->Items()->Delete(indice);
    ListBoxGriglia->Items()->Add(campo);
    // The heading shown is the new column's: the edit writes to the selected one.
    ListBoxGriglia->set_ItemIndex(ListBoxGriglia->Count() - 1);
    v_descrizione_campo->set_Text(intestazione);
}

void TSCEARC::aggiungi_campi()
{
    const int indice = ListBoxCampi->ItemIndex();
    // With no row selected ItemIndex is -1 and nothing is moved.
    if (indice < 0 || indice >= ListBoxCampi->Count())
        return;
    aggiungi_campo(indice, true);
    // The selection stays at the same position, so repeated clicks move one field after another.
    // After the last of four rows goes, index 3 becomes 2.
    if (ListBoxCampi->Count() > 0)
        ListBoxCampi->set_ItemIndex(std::min(indice, ListBoxCampi->Count() - 1));
}

void TSCEARC::aggiungi_tutti_campi()
{
    // Row 0 each time: aggiungi_campo deletes it and the next one moves up, which also ends the
    // loop.
    while (ListBoxCampi->Count() > 0)
        aggiungi_campo(0, false);
}

void TSCEARC::togli_campo(int indice)
{
    // The name is copied before its entry goes, since it must return to the available list.
    const QString campo = lista_griglia->at(indice);
    lista_griglia->removeAt(indice);
    lista_griglia_descrizioni->removeAt(indice);
    // The widths may be fewer than the columns, so a column without a width has nothing to remove
    // there.
    if (indice < lista_larghezza_colonne->size())
        lista_larghezza_colonne->removeAt(indice);
    ListBoxGriglia->Items()->Delete(indice);
    inserisci_disponibile(campo);
}

void TSCEARC::togli_campi()
{
    const int indice = ListBoxGriglia->ItemIndex();
    // The last column cannot be taken out, so the grid always keeps at least one.
    if (lista_griglia->size() <= 1 || indice < 0 || indice >= lista_griglia->size())
        return;
    togli_campo(indice);
    ListBoxGriglia->set_ItemIndex(std::min(indice, ListBoxGriglia->Count() - 1));
    // Entering the available list runs its OnEnter, which switches the buttons from removing to
    // adding.
    assegna_fuoco_controllo(ListBoxCampi);
}

void TSCEARC::togli_tutti_campi()
{
    // Removes from the top until one column is left, so of A, B and C it is C that stays.
    while (lista_griglia->size() > 1)
        togli_campo(0);
    ListBoxGriglia->set_ItemIndex(0);
}

void TSCEARC::sposta_campo(int da, int a)
{
    // Covers a drag without a selection (-1) and a drop on the same row, besides positions outside
    // the list.
    if (da < 0 || a < 0 || da == a || da >= lista_griglia->size() || a >= lista_griglia->size())
        return;
    // The target is the final index, and deleting then inserting in the box below gives the same
    // order: in A, B, C, D moving 0 to 2 gives B, C, A, D.
    lista_griglia->move(da, a);
    lista_griglia_descrizioni->move(da, a);
    // A width moves only when both positions have one, as the width list may be shorter.
    if (da < lista_larghezza_colonne->size() && a < lista_larghezza_colonne->size())
        lista_larghezza_colonne->move(da, a);
    TStrings* voci = ListBoxGriglia->Items();
    const QString campo = voci->Strings(da);
    // The pair of calls keeps the box from redrawing between the delete and the insert.
    voci->BeginUpdate();
    voci->Delete(da);
    voci->Insert(a, campo);
    voci->EndUpdate();
    // The selection follows the moved column, because the heading edit writes to the selected
    // index.
    ListBoxGriglia->set_ItemIndex(a);
}

void TSCEARC::abilita_bottoni(bool griglia)
{
    BtnGriglia->setEnabled(griglia);
    BtnGrigliaTutti->setEnabled(griglia);
    BtnCampi->setEnabled(!griglia);
    BtnCampiTutti->setEnabled(!griglia);
}

void TSCEARC::mostra_descrizione(int indice)
{
    // The list may be absent, and the index is -1 when no row is selected; the edit then keeps its
    // text.
    if (lista_griglia_descrizioni && indice >= 0 && indice < lista_griglia_descrizioni->size())
        v_descrizione_campo->set_Text(lista_griglia_descrizioni->at(indice));
}

void TSCEARC::descrizione_campo_Exit()
{
    const QString testo = v_descrizione_campo->Text();
    // Abort raises the silent exception, so the handler ends here and the stored heading is not
    // replaced by an empty one.
    if (testo.isEmpty())
        vcl::Abort();
    if (!intestazione_consentita(testo)) {
        mostra_messaggio(2, v_etichetta_descrizione->Caption());
        vcl::Abort();
    }
    const int scelto = ListBoxGriglia->ItemIndex();
    bool doppia = false;
    // The selected column is left out of the comparison, otherwise leaving its heading unchanged
    // would count as a duplicate.
    for (int i = 0; i < lista_griglia_descrizioni->size(); ++i)
        if (i != scelto && lista_griglia_descrizioni->at(i) == testo) {
            mostra_messaggio(0, QStringLiteral("la descrizione è già stata definita per un altro campo della tabella"));
            doppia = true;
        }
    if (scelto >= 0 && scelto < lista_griglia_descrizioni->size())
        (*lista_griglia_descrizioni)[scelto] = testo;
    if (doppia)
        vcl::Abort();
}

void TSCEARC::campo_ordinamento_secondario_Exit()
{
    const QString testo = v_campo_ordinamento_secondario->Text();
    // Empty is a valid answer and means no second sorting field.
    if (testo.isEmpty()) {
        campo_ordinamento_secondario.clear();
        return;
    }
    // Both lists are searched, since a field may serve for sorting whether or not it is shown as a
    // column.
    if (ListBoxCampi->Items()->IndexOf(testo) < 0 && ListBoxGriglia->Items()->IndexOf(testo) < 0) {
        mostra_messaggio(0, QStringLiteral("il campo non è nella lista di quelli disponibili"));
        vcl::Abort();
    }
    // Reached only by a name found in one of the lists; a refused text leaves the former value in
    // place.
    campo_ordinamento_secondario = testo;
}

void inizializza_QVSCEARC() { vcl::register_form<TSCEARC>(QStringLiteral("TSCEARC")); }
