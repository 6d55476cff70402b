/*
 * Shows a fixed help text, written in Italian, in a read-only memo that fills the window.
 * testo_helpdevx builds the text and CreateComponents loads it into the memo. FormKeyDown closes
 * the window at Esc, and inizializza_QVHELPDEVX registers the class so that it can be created by
 * name.
 */
#include "QVHELPDEVX.h"

#include "AlignControls.h"
#include "FormKit.h"
#include "raizeedit_vx.h"

// The adjacent literals join into one string, so a paragraph split over source lines needs its own
// space at the break; "\n\n" ends a paragraph and a single "\n" parts heading and body.
QString testo_helpdevx()
{
    return QStringLiteral(
        "Click su intestazione colonna\n"
        "ordina le righe per i valori della colonna, in ordine crescente; un secondo click inverte l'ordine.\n\n"
        "Shift + click su intestazione colonna\n"
        "aggiunge la colonna all'ordinamento già impostato, come ordinamento secondario.\n\n"
        "Ctrl+ click su intestazione colonna\n"
        "toglie la colonna dall'ordinamento.\n\n"
        "Raggruppamento dati\n"
        "trascinare l'intestazione di una colonna sulla barra di raggruppamento sopra le intestazioni: le righe "
        "si raggruppano per i valori della colonna, con i totali di ogni gruppo; trascinarla fuori dalla barra "
        "toglie il raggruppamento.\n\n"
        "Filtro rapido\n"
        "la riga di filtro sotto le intestazioni mostra solo le righe che contengono il testo digitato nella "
        "colonna; il filtro distingue maiuscole e minuscole e il carattere \"%\" vale qualsiasi sequenza di "
        "caratteri.\n\n"
        "Filtro personalzzato\n"
        "il bottone di filtro della barra degli strumenti apre il filtro personalizzato, in cui si compongono "
        "più condizioni sulle colonne unite da \"e\" oppure \"o\".\n\n"
        "Click con tasto destro del mouse\n"
        "apre il menu delle esportazioni (Excel, HTML, XML, TXT) e del salvataggio e caricamento "
        "dell'impostazione della griglia.\n\n"
        "Campi visibili\n"
        "la scelta delle colonne elenca tutti i campi: togliendo o mettendo il segno di spunta la colonna si "
        "nasconde o si mostra.\n");
}

THELPDEVX::THELPDEVX(QWidget* owner) : TBASE(owner) {}

void THELPDEVX::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("HELPDEVX"));
    resize(620, 460);
    // Key preview gives the form the keys before the memo, so Esc reaches FormKeyDown while the
    // memo has the focus.
    set_KeyPreview(true);
    RzMemo_vx1 = vcl::componente<trzmemo_vx>(this, QStringLiteral("RzMemo_vx1"));
    vcl::set_align(RzMemo_vx1, vcl::alClient);
    RzMemo_vx1->set_ReadOnly(true);
    RzMemo_vx1->set_Text(testo_helpdevx());
    RzMemo_vx1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void THELPDEVX::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The base runs first and, as `key` is passed by reference, may change it before the test
    // below; Shift+Esc does not close.
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape && !(shift & Qt::ShiftModifier))
        Close();
}

void inizializza_QVHELPDEVX() { vcl::register_form<THELPDEVX>(QStringLiteral("THELPDEVX")); }
