/*
 * Shows the equivalents of one article as a tree read from the database one level at a time.
 * FormShow takes the article from `codice` and loads the first level; opening a node loads the
 * level under it, once. A node gets its expand mark from a quick existence query, and none when
 * its article is already on the path above. Enter or the first button writes the chosen equivalent
 * into `codice` and closes the window. The pictures and the two expand and collapse buttons follow
 * the state of the nodes.
 */
#include "QVVISEQU.h"

#include <QTreeWidgetItemIterator>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzTreeView.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The pictures of immagine_16 a node shows.
constexpr int immagine_senza_figli = 3;
constexpr int immagine_chiuso = 1;
constexpr int immagine_aperto = 2;

// Set on a node once its level was read.
constexpr int ruolo_caricato = Qt::UserRole + 2;

// The callers choose only x; at 10, 140 and 270 the 120 wide buttons leave gaps of 10. They are no
// tab stops.
vcl::TRzBitBtn* bottone(QWidget* pannello, const char* nome, const QString& testo, int x)
{
    auto* b = vcl::componente<vcl::TRzBitBtn>(pannello, QLatin1String(nome), {x, 34, 120, 26}, testo);
    b->set_TabStop(false);
    return b;
}

} // namespace

TVISEQU::TVISEQU(QWidget* owner) : TFORMBASE(owner) {}

void TVISEQU::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("VISEQU"));
    resize(760, 500);

    // Only the existence of a row counts here, so one is enough.
    query_figlio = vcl::query(this, QStringLiteral("query_figlio"), ARC->arcdit,
                              QStringLiteral("select id\nfrom equ\nwhere art_codice = :art_codice\nlimit 1"));
    art = vcl::query(this, QStringLiteral("art"), ARC->arcdit,
                     QStringLiteral("select concat(trim(art.descrizione1), ' ', art.descrizione2) art_descrizione\n"
                                    "from art\nwhere art.codice = :codice"));
    // The inner join drops an equivalent that has no row in art, while query_figlio looks at equ
    // alone. A node can therefore carry an expand mark and turn out empty; carica_livello corrects
    // the mark then.
    livello = vcl::query(this, QStringLiteral("livello"), ARC->arcdit,
                         QStringLiteral("select equ.art_codice, equ.art_codice_equivalente, "
                                        "concat(trim(art.descrizione1), ' ', art.descrizione2) descrizione\n"
                                        "from equ\ninner join art on art.codice = equ.art_codice_equivalente\n"
                                        "where equ.art_codice = :art_codice"));

    pannello_testata = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_testata"), {0, 0, 760, 66});
    vcl::set_align(pannello_testata, vcl::alTop);
    v_art_codice = vcl::componente<trzedit_vx>(pannello_testata, QStringLiteral("v_art_codice"), {10, 6, 140, 21});
    v_art_descrizione = vcl::componente<trzedit_vx>(pannello_testata, QStringLiteral("v_art_descrizione"),
                                                    {160, 6, 420, 21});
    for (trzedit_vx* e : {v_art_codice, v_art_descrizione}) {
        e->set_ReadOnly(true);
        e->set_TabStop(false);
    }
    Button1 = bottone(pannello_testata, "Button1", QStringLiteral("seleziona"), 10);
    Button2 = bottone(pannello_testata, "Button2", QStringLiteral("espandi nodi"), 140);
    Button3 = bottone(pannello_testata, "Button3", QStringLiteral("comprimi nodi"), 270);
    // Nothing is expanded yet, so there is nothing to collapse until a node opens.
    Button3->setEnabled(false);
    Button1->OnClick = [this](QObject* s) { Button1Click(s); };
    Button2->OnClick = [this](QObject* s) { Button2Click(s); };
    Button3->OnClick = [this](QObject* s) { Button3Click(s); };

    v_griglia = vcl::componente<vcl::TRzTreeView>(this, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_Hint(
        QStringLiteral("[Invio = selziona] [tasti destro e sinistro per espandere e comprimere la struttura]"));
    v_griglia->set_Images(ARC->immagine_16);
    v_griglia->OnExpanding = [this](QObject* s, vcl::TTreeNode* n, bool& a) { v_grigliaExpanding(s, n, a); };
    v_griglia->OnCollapsing = [this](QObject* s, vcl::TTreeNode* n, bool& a) { v_grigliaCollapsing(s, n, a); };
}

void TVISEQU::FormShow()
{
    set_WindowState(vcl::wsMaximized);
    TFORMBASE::FormShow();
    // Read from `codice`, which must keep the root article as long as the tree is in use:
    // tra_gli_antenati compares with it.
    const QString codice_articolo = articolo();
    v_art_codice->set_Text(codice_articolo);
    v_art_descrizione->set_Text(art->apri({{"codice", codice_articolo}})
                                    ? art->FieldByName(QStringLiteral("art_descrizione"))->AsString()
                                    : QString());
    // Without this a second showing would add its first level below the old one.
    v_griglia->ClearItems();
    carica_livello(nullptr, codice_articolo);
}

TNodo TVISEQU::nodo(const vcl::TTreeNode* node) { return node->data(0, Qt::UserRole).value<TNodo>(); }

bool TVISEQU::ha_equivalenti(const QString& articolo) { return query_figlio->apri({{"art_codice", articolo}}); }

// The article at the root and the equivalent of every node above.
bool TVISEQU::tra_gli_antenati(const vcl::TTreeNode* padre, const QString& equivalente) const
{
    // The root article has no node of its own, so the walk below would miss it. With root A and A
    // - B - A, the inner A is stopped here.
    if (equivalente == articolo())
        return true;
    // Starts at the parent itself. With root A and the path B - C, a further B under C is found
    // two steps up, so it is listed but cannot be opened again.
    for (const vcl::TTreeNode* n = padre; n; n = n->parent())
        if (nodo(n).equivalente == equivalente)
            return true;
    return false;
}

// Fills one level below `padre` and gives each new node its expand mark and picture. It costs one
// query for the level and at most one more for each child.
void TVISEQU::carica_livello(vcl::TTreeNode* padre, const QString& articolo)
{
    // Marked even if the level turns out empty, so that the node is not read again at each
    // opening.
    if (padre)
        padre->setData(0, ruolo_caricato, true);
    livello->Close();
    livello->ParamByName(QStringLiteral("art_codice"))->set_AsString(articolo);
    livello->Open();
    // `livello` is one query shared by every level: nothing inside this loop may load another
    // level, or the cursor would be lost. The check for children uses query_figlio for that
    // reason.
    for (livello->First(); !livello->Eof(); livello->Next()) {
        const TNodo dati{livello->FieldByName(QStringLiteral("art_codice"))->AsString(),
                         livello->FieldByName(QStringLiteral("art_codice_equivalente"))->AsString()};
        vcl::TTreeNode* figlio = v_griglia->AddChild(
            padre,
            dati.equivalente + QStringLiteral(" - ") + livello->FieldByName(QStringLiteral("descrizione"))->AsString(),
            QVariant::fromValue(dati));
        // The ancestors are tested first, so a repeated article costs no query.
        vcl::TRzTreeView::set_HasChildren(
            figlio, !tra_gli_antenati(padre, dati.equivalente) && ha_equivalenti(dati.equivalente));
        aggiorna_immagine(figlio);
    }
    // The mark was a forecast; the children really added decide now, and the picture has to
    // follow.
    if (padre) {
        vcl::TRzTreeView::set_HasChildren(padre, padre->childCount() > 0);
        aggiorna_immagine(padre);
    }
}

void TVISEQU::aggiorna_immagine(vcl::TTreeNode* node) const
{
    // The test for children comes first, since a node without them has its own picture whatever
    // its expanded state.
    const int immagine = !vcl::TRzTreeView::HasChildren(node) ? immagine_senza_figli
        : node->isExpanded()                                  ? immagine_aperto
                                                              : immagine_chiuso;
    v_griglia->set_ImageIndex(node, immagine);
}

void TVISEQU::v_grigliaExpanding(QObject*, vcl::TTreeNode* node, bool&)
{
    // The equivalent of the opened node becomes the article whose equivalents are read.
    if (!node->data(0, ruolo_caricato).toBool())
        carica_livello(node, nodo(node).equivalente);
    aggiorna_immagine(node);
    Button3->setEnabled(true);
}

void TVISEQU::v_grigliaCollapsing(QObject*, vcl::TTreeNode* node, bool&)
{
    aggiorna_immagine(node);
    // One closed node is enough to make expanding useful again. Button3 stays as it is, because
    // other nodes may still be open.
    Button2->setEnabled(true);
}

void TVISEQU::Button1Click(QObject*) { seleziona(); }

void TVISEQU::Button2Click(QObject*)
{
    v_griglia->FullExpand();
    Button2->setEnabled(false);
    Button3->setEnabled(true);
    // Back to the tree, so that the arrow keys and Enter work on the nodes at once.
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TVISEQU::Button3Click(QObject*)
{
    v_griglia->FullCollapse();
    // A collapse of every node at once tells no node.
    for (QTreeWidgetItemIterator it(v_griglia); *it; ++it)
        aggiorna_immagine(*it);
    Button3->setEnabled(false);
    Button2->setEnabled(true);
    v_griglia->setFocus(Qt::OtherFocusReason);
}

// With no node selected `codice` keeps the article it came with, and the window closes all the
// same.
void TVISEQU::seleziona()
{
    if (const vcl::TTreeNode* n = v_griglia->Selected())
        codice = nodo(n).equivalente;
    Close();
}

void TVISEQU::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Other flags are masked out, such as the keypad one that Qt sets for Enter on the numeric
    // pad; otherwise that key would count as modified.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (vcl::tasto_invio(key) && m == Qt::NoModifier) {
        // A zero key tells the caller that it was used up.
        key = 0;
        seleziona();
        return;
    }
    TFORMBASE::FormKeyDown(key, shift);
}

void inizializza_QVVISEQU() { vcl::register_form<TVISEQU>(QStringLiteral("TVISEQU")); }
