/*
 * Lists the open purchase-order rows of one article and asks whether to go on with a new order.
 * The caller sets art_codice before the show; FormShow runs the two prepared queries with it and
 * fills the heading and the grid. From there the user can open the order of the current row or
 * leave through chiudi, which records the answer both in conferma and in the modal result.
 */
#include "QVVISARTORDA.h"

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

TVISARTORDA::TVISARTORDA(QWidget* owner) : TBASE(owner) {}

void TVISARTORDA::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VISARTORDA  Visualizazione ordini articolo"));
    resize(900, 420);
    using vcl::componente;
    TMyConnection_vx* ditta = ARC ? ARC->arcdit : nullptr;
    art = vcl::query(this, QStringLiteral("art"), ditta,
                     QStringLiteral("select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione from art "
                                    "where codice = :codice"));
    // The quantity is what is still to come: 10 ordered with 4 delivered shows 6. The inner joins
    // need the order and its supplier to exist, while the left joins keep rows not tied to a
    // customer order, with the customer columns empty. The earliest delivery comes first.
    query = vcl::query(
        this, QStringLiteral("query"), ditta,
        QStringLiteral("select oar.progressivo, oar.riga, oar.data_consegna, oat.frn_codice, "
                       "concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione, oat.data_documento, "
                       "oat.numero_documento, oat.serie_documento, oar.quantita - oar.quantita_evasa quantita, "
                       "ovt.cli_codice, concat(trim(cli.descrizione1), ' ', cli.citta) cli_descrizione from oar "
                       "inner join oat on oat.progressivo = oar.progressivo inner join frn on frn.codice = "
                       "oat.frn_codice left join ovt on ovt.progressivo = oar.ovr_progressivo left join cli on "
                       "cli.codice = ovt.cli_codice where oar.art_codice = :art_codice and oar.situazione in "
                       "('inserito', 'evaso parziale') order by oar.data_consegna, oar.progressivo, oar.riga"));

    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_art_codice"), {10, 13, 60, 17}, QStringLiteral("articolo"));
    v_art_codice = componente<trzedit_vx>(this, QStringLiteral("v_art_codice"), {75, 10, 150, 21});
    v_art_descrizione = componente<trzedit_vx>(this, QStringLiteral("v_art_descrizione"), {230, 10, 450, 21});
    crea_griglia();
    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {10, 380, 140, 28});
    v_conferma->set_Caption(QStringLiteral("Conferma ordine"));
    v_conferma->set_Hint(QStringLiteral("conferma l'ordine dell'articolo"));
    v_conferma->OnClick = [this](QObject*) { chiudi(true); };
    v_annulla = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_annulla"), {160, 380, 140, 28});
    v_annulla->set_Caption(QStringLiteral("Annulla ordine"));
    v_annulla->set_Hint(QStringLiteral("annulla l'ordine dell'articolo"));
    v_annulla->OnClick = [this](QObject*) { chiudi(false); };
}

void TVISARTORDA::crea_griglia()
{
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {10, 40, 880, 330});
    v_griglia->set_DataSource(create_ds(query));
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    // Titles pass through fromUtf8 because "quantità" has an accented letter, which Latin-1
    // decoding of the UTF-8 bytes would garble; field names are plain ASCII.
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"data_consegna", "consegna", 80}, std::tuple{"frn_codice", "fornitore", 80},
          std::tuple{"frn_descrizione", "descrizione", 200}, std::tuple{"data_documento", "data", 80},
          std::tuple{"numero_documento", "numero", 70}, std::tuple{"serie_documento", "serie", 50},
          std::tuple{"quantita", "quantità", 90}, std::tuple{"cli_codice", "cliente", 80},
          std::tuple{"cli_descrizione", "descrizione", 200}})
        colonne->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
    v_griglia->OnDblClick = [this](QObject*) { apri_ordine(); };
}

void TVISARTORDA::FormShow()
{
    TBASE::FormShow();
    // Cleared at each show, so a window closed without either button does not keep an earlier yes.
    conferma = false;
    for (trzedit_vx* campo : {v_art_codice, v_art_descrizione}) {
        campo->set_ReadOnly(true);
        campo->set_TabStop(false);
    }
    art->apri({{"codice", art_codice}});
    v_art_codice->set_Text(art_codice);
    // An article missing from art still shows its code, with an empty description.
    v_art_descrizione->set_Text(art->IsEmpty() ? QString()
                                               : art->FieldByName(QStringLiteral("descrizione"))->AsString());
    query->apri({{"art_codice", art_codice}});
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    // The column is looked up by field name, so crea_griglia can reorder its columns without the
    // mask landing on the wrong one.
    for (int i = 0; i < colonne->Count(); ++i)
        if (colonne->Items(i)->FieldName() == QLatin1String("quantita"))
            colonne->Items(i)->set_DisplayFormat(ARC->formati.maschera_quantita);
    // Enter opens an order only while the grid has the focus, so it starts there.
    v_griglia->setFocus(Qt::OtherFocusReason);
}

// Reached by double click and by Enter; with no open rows it does nothing.
void TVISARTORDA::apri_ordine()
{
    if (!query->Active() || query->IsEmpty())
        return;
    // The row number goes into the shared slot before GESORDA starts, because the call itself
    // carries only the order's progressivo.
    ARC->passaggio.parametri_tra_programmi[29] = query->FieldByName(QStringLiteral("riga"))->AsInteger();
    ARC->esegui_programma(QStringLiteral("GESORDA"), query->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                          true);
}

// Shared by both buttons and Escape, so conferma and the modal result agree: true goes with mrOk,
// false with mrCancel.
void TVISARTORDA::chiudi(bool confermato)
{
    conferma = confermato;
    set_ModalResult(confermato ? vcl::mrOk : vcl::mrCancel);
    Close();
}

void TVISARTORDA::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Without the keypad flag, Enter on the numeric keypad equals the main one. Shift, Ctrl or Alt
    // still count, so those combinations go on to the base.
    const Qt::KeyboardModifiers m = shift & ~Qt::KeypadModifier;
    if (vcl::tasto_invio(key) && m == Qt::NoModifier && v_griglia->hasFocus()) {
        key = 0;
        apri_ordine();
        return;
    }
    // Handled before the base so that Escape gives the same result as "Annulla ordine"; key is
    // zeroed to mark it as used.
    if (key == Qt::Key_Escape && m == Qt::NoModifier) {
        key = 0;
        chiudi(false);
        return;
    }
    TBASE::FormKeyDown(key, shift);
}

void inizializza_QVVISARTORDA() { vcl::register_form<TVISARTORDA>(QStringLiteral("TVISARTORDA")); }
