/*
 * Offers the lots that a delivery note row unloaded and lets the user pick one of them. The caller
 * makes the query once, opens it for a row, and then either checks a typed lot against it or hands
 * it to the window, so the check and the grid work on the same rows and share one cursor. The
 * window borrows the query without opening or closing it. The result travels back as a string,
 * where empty means that no lot was picked.
 */
#include "QVVISLTMDDT.h"

#include "DMARC.h"
#include "ClassRegistry.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzButton.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

TMyQuery_vx* query_lotti_ddt(QObject* owner)
{
    // The stock is summed over the lot's `ltp` rows, so two rows of 3 and 4 show 7, and `having`
    // can filter on that alias. The left join keeps a lot that has no `lot` record, with its
    // description and expiry null.
    return vcl::query(
        owner, QStringLiteral("ltm_ddt"), ARC ? ARC->arcdit : nullptr,
        QStringLiteral("select ltm.lotto, lot.descrizione, lot.data_scadenza, (select coalesce(sum(ltp.esistenza), 0) "
                       "from ltp where ltp.art_codice = ltm.art_codice and ltp.lot_codice = ltm.lotto) esistenza "
                       "from ltm left join lot on lot.art_codice = ltm.art_codice and lot.lotto = ltm.lotto where "
                       "ltm.documento_origine = 'ddt ven' and ltm.doc_progressivo_origine = :progressivo_ddt and "
                       "ltm.doc_riga_origine = :riga_ddt and ltm.art_codice = :art_codice having esistenza > 0 "
                       "order by ltm.lotto"));
}

void apri_lotti_ddt(TMyQuery_vx* q, const QString& art_codice, int progressivo_ddt, int riga_ddt)
{
    // Closed first, so that the new parameters take effect with the reopening.
    q->Close();
    q->ParamByName(QStringLiteral("progressivo_ddt"))->set_AsInteger(progressivo_ddt);
    q->ParamByName(QStringLiteral("riga_ddt"))->set_AsInteger(riga_ddt);
    q->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    q->Open();
}

// Walks the rows with the query's own cursor, which is left on the row found, or at the end when
// there is none. A closed query counts as not holding the lot.
bool lotto_nel_ddt(TMyQuery_vx* q, const QString& lotto)
{
    if (!q->Active())
        return false;
    for (q->First(); !q->Eof(); q->Next())
        if (q->FieldByName(QStringLiteral("lotto"))->AsString() == lotto)
            return true;
    return false;
}

bool conferma_lotto_fuori_ddt(TMyQuery_vx* q, const QString& lotto)
{
    // The question is put only when the search fails; a lot that is found passes silently.
    return lotto_nel_ddt(q, lotto) ||
        mostra_messaggio(300,
                         QStringLiteral("il lotto non esiste nel documento di riferimento oppure ha esistenza "
                                        "zero")) == 1;
}

QString scegli_lotto_ddt(QWidget* owner, TMyQuery_vx* q)
{
    const auto finestra = vcl::create_scoped_form<TVISLTMDDT>(owner);
    // Must be set before the window is shown, because FormShow binds the grid to it.
    finestra->query = q;
    finestra->ShowModal();
    return finestra->lot_codice;
}

TVISLTMDDT::TVISLTMDDT(QWidget* owner) : TBASE(owner) {}

void TVISLTMDDT::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VISLTMDDT  Assegnazione rientro lotti DDT in visione o conto vendita"));
    resize(560, 330);
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {10, 10, 540, 270});
    const vcl::definizione_colonna colonne[] = {
        {"lotto", "lotto", 120},
        {"descrizione", "descrizione", 220},
        {"data_scadenza", "scadenza", 80},
        {"esistenza", "esistenza", 90},
    };
    v_griglia->Columns()->Add(colonne);
    v_griglia->OnDblClick = [this](QObject*) { scegli(); };
    v_annulla = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_annulla"), {455, 290, 95, 28},
                                                QStringLiteral("Annulla"));
    v_annulla->set_ModalResult(vcl::mrCancel);
}

void TVISLTMDDT::FormShow()
{
    TBASE::FormShow();
    // Emptied before the test on the query, so that a window shown again cannot return the
    // previous pick.
    lot_codice.clear();
    if (!query)
        return;
    v_griglia->set_DataSource(create_ds(query));
    // An earlier `lotto_nel_ddt` may have left the cursor anywhere.
    query->First();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TVISLTMDDT::scegli()
{
    // With no row to take, the window still closes with mrOk and `lot_codice` stays empty; callers
    // go by the string, not by the modal result.
    if (query && query->Active() && !query->IsEmpty())
        lot_codice = query->FieldByName(QStringLiteral("lotto"))->AsString();
    set_ModalResult(vcl::mrOk);
    close();
}

void TVISLTMDDT::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (vcl::tasto_invio(key) && shift == Qt::NoModifier) {
        // The key is zeroed to mark it as handled; both branches return before the base class sees
        // it.
        key = 0;
        scegli();
        return;
    }
    if (key == Qt::Key_Escape) {
        key = 0;
        lot_codice.clear();
        set_ModalResult(vcl::mrCancel);
        close();
        return;
    }
    TBASE::FormKeyDown(key, shift);
}

void inizializza_QVVISLTMDDT() { vcl::register_form<TVISLTMDDT>(QStringLiteral("TVISLTMDDT")); }
