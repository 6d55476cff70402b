/*
 * Fills a list from the caller's result set and turns a double click or a plain Enter into a
 * choice. The shared base class walks the rows when shown and leaves it to colonne, voci_riga and
 * scelta of the subclass what a row displays and what choosing it does. The article dialog looks
 * up each description with a query of its own and reports the choice by moving the caller's
 * cursor.
 */
#include "QVRICBAR.h"

#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TField.h"
#include "TRzListView.h"
#include "query_vx.h"

tscelta_da_elenco::tscelta_da_elenco(QWidget* owner) : TBASE(owner) {}

void tscelta_da_elenco::CreateComponents()
{
    TBASE::CreateComponents();
    set_BorderIcons(0);
    v_lista = vcl::componente<vcl::TRzListView>(this, QStringLiteral("v_lista"), QRect(0, 0, width(), height()));
    v_lista->setRootIsDecorated(false);
    v_lista->setAllColumnsShowFocus(true);
    v_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    v_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v_lista->OnDblClick = [this](QObject* s) { v_listaDblClick(s); };
    v_lista->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) { v_listaKeyDown(s, key, shift); };
}

void tscelta_da_elenco::FormShow()
{
    TBASE::FormShow();
    for (const auto& [titolo, larghezza] : colonne())
        v_lista->AddColumn(titolo, larghezza);
    if (!query)
        return;
    query->First();
    for (; !query->Eof(); query->Next()) {
        // voci_riga must return at least one text, because takeFirst may not be called on an empty
        // list.
        QStringList voci = voci_riga();
        const QString didascalia = voci.takeFirst();
        v_lista->AddItem(didascalia, voci);
    }
    if (v_lista->Count() > 0)
        v_lista->set_ItemIndex(0);
    if (v_lista->isEnabled())
        v_lista->setFocus();
}

void tscelta_da_elenco::v_listaDblClick(QObject*)
{
    const vcl::TListItem* voce = v_lista->Selected();
    if (!voce)
        return;
    QStringList sottovoci;
    // Column 0 is the caption and travels separately, so column i becomes sub-text i - 1.
    for (int i = 1; i < voce->columnCount(); ++i)
        sottovoci << voce->text(i);
    scelta(voce->text(0), sottovoci);
    Close();
}

void tscelta_da_elenco::v_listaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    if (vcl::tasto_invio(key) && !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        v_listaDblClick(sender);
}

TRICBAR::TRICBAR(QWidget* owner) : tscelta_da_elenco(owner) {}

void TRICBAR::CreateComponents()
{
    tscelta_da_elenco::CreateComponents();
    set_Caption(QStringLiteral("Assegnazione codice articolo "));
    art = vcl::query(this, QStringLiteral("art"), ARC ? ARC->arcdit : nullptr);
    art->SQL().AddStrings({QStringLiteral("select concat(trim(descrizione1), ' ', descrizione2) descrizione"),
                           QStringLiteral("from art"), QStringLiteral("where codice = :codice")});
}

QList<std::pair<QString, int>> TRICBAR::colonne() const
{
    return {{QStringLiteral("codice"), 185}, {QStringLiteral("descrizione"), 600}};
}

QStringList TRICBAR::voci_riga()
{
    const QString codice = query->FieldByName(QStringLiteral("art_codice"))->AsString();
    // Closed and opened again for each row, since the parameter changes with the row. A code
    // without an article still gets its line, with an empty description.
    art->Close();
    art->ParamByName(QStringLiteral("codice"))->set_AsString(codice);
    art->Open();
    return {codice, art->IsEmpty() ? QString() : art->FieldByName(QStringLiteral("descrizione"))->AsString()};
}

void TRICBAR::scelta(const QString& didascalia, const QStringList&)
{
    // The list keeps only texts, and filling it left the cursor past the last row, so the chosen
    // row is found again by its code.
    query->Locate(QStringLiteral("art_codice"), didascalia);
}

void inizializza_QVRICBAR() { vcl::register_form<TRICBAR>(QStringLiteral("TRICBAR")); }
