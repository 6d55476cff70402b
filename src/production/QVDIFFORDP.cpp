/*
 * Puts right the links between supplier-order rows and the rows of one production order, then
 * lists the linked supplier rows that have no counterpart of the same article and quantity.
 * FormShow runs ricollega before leggi, because the list is selected through the links that
 * ricollega rewrites. Each statement is bound to progressivo, which must be set before the form is
 * shown. After a supplier order has been opened from the list, the list is read again, and the
 * window closes once it is empty.
 */
#include "QVDIFFORDP.h"

#include <QTimer>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "transazione.h"
#include "trzdbgrid_vx.h"

TDIFFORDP::TDIFFORDP(QWidget* owner) : TBASE(owner) {}

void TDIFFORDP::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("DIFFORDP  Analisi differenze articoli ordinati da ordine produzione"));
    resize(820, 380);
    // The last not exists makes the selection: 10 ordered against a need of 12 is listed, 10
    // against 10 is not. The left join only supplies fabbisogno, which stays empty when the linked
    // row holds another article. The exists before it keeps the list empty for an order without
    // rows. ARC may be null here, and the query then starts without a connection.
    query = vcl::query(
        this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr,
        QStringLiteral(
            "select oar.art_codice, concat(trim(oar.descrizione1), ' ', oar.descrizione2) descrizione, oar.quantita, "
            "opr.quantita fabbisogno, oar.situazione, oat.stampato, oar.progressivo, oar.riga from oar inner join oat "
            "on oat.progressivo = oar.progressivo inner join art on art.codice = oar.art_codice left join opr on "
            "opr.progressivo = oar.ovr_progressivo and opr.riga = oar.ovr_riga and opr.art_codice = oar.art_codice "
            "and opr.quantita <> oar.quantita where oar.ovr_tipo = 'produzione' and oar.ovr_progressivo = "
            ":progressivo and exists (select 1 from opr righe where righe.progressivo = :progressivo) and not exists "
            "(select 1 from opr uguale where uguale.progressivo = :progressivo and uguale.art_codice = oar.art_codice "
            "and uguale.quantita = oar.quantita) order by oar.art_codice, oar.progressivo, oar.riga"));
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {10, 10, 800, 360});
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(create_ds(query, QStringLiteral("query_ds")));
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"art_codice", "articolo", 120}, std::tuple{"descrizione", "descrizione", 260},
          std::tuple{"quantita", "ordinato", 90}, std::tuple{"fabbisogno", "fabbisogno", 90},
          std::tuple{"situazione", "situazione", 100}, std::tuple{"stampato", "stampato", 70}})
        v_griglia->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
    v_griglia->OnDblClick = [this](QObject*) { apri_ordine_fornitore(); };
}

void TDIFFORDP::FormShow()
{
    TBASE::FormShow();
    ricollega();
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    // Positions of quantita and fabbisogno as added in CreateComponents; a column inserted before
    // them shifts both numbers.
    for (int i : {2, 3})
        colonne->Items(i)->set_DisplayFormat(ARC->formati.maschera_quantita);
    leggi();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TDIFFORDP::ricollega()
{
    // Kept as the import left it: the rows were just replaced, so the links
    // follow without asking.
    const auto collega = db::query(
        ARC->arcdit,
        QStringLiteral("update oar set ovr_riga = coalesce((select opr.riga from opr where opr.progressivo = "
                       ":progressivo and opr.art_codice = oar.art_codice), 0) where ovr_tipo = 'produzione' and "
                       "ovr_progressivo = :progressivo"));
    // Has to run after collega, which writes 0 where the order has no row of the article. An
    // article now on row 3 gets ovr_riga 3 and is kept; one that has left the order gets 0 and
    // loses its link here.
    const auto scollega = db::query(
        ARC->arcdit,
        QStringLiteral("update oar set ovr_tipo = '', ovr_progressivo = 0 where ovr_tipo = 'produzione' "
                       "and ovr_progressivo = :progressivo and ovr_riga = 0"));
    collega->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    scollega->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    // One level of the company transaction for both statements.
    transazione livello;
    try {
        collega->ExecSQL();
    } catch (const std::exception&) {
        // One component on two rows: the statement is undone whole, so every
        // link stays as it was and the unlink below meets only the rows that
        // had none.
        mostra_messaggio(200,
                         QStringLiteral("aggiornamento automatico non possibile perché lo stesso "
                                        "componente\r\nè stato assegnato a più righe ordini "
                                        "fornitori\r\n\r\neseguire l'operazione manualmente"));
    }
    scollega->ExecSQL();
    // If scollega throws, this line is not reached and the level ends unconfirmed.
    livello.conferma(QString());
}

void TDIFFORDP::leggi()
{
    // Closed first, as the query has to be executed again to take the parameter and show fresh
    // rows.
    query->Close();
    query->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    query->Open();
    // Closing waits for the event loop, because leggi also runs within FormShow, while the window
    // is still being shown.
    if (query->IsEmpty())
        QTimer::singleShot(0, this, [this] { close(); });
}

void TDIFFORDP::apri_ordine_fornitore()
{
    if (!query->Active() || query->IsEmpty())
        return;
    // The call itself carries only the order number, so the row travels in slot 29 and has to be
    // set before it.
    ARC->passaggio.parametri_tra_programmi[29] = query->FieldByName(QStringLiteral("riga"))->AsInteger();
    ARC->esegui_programma(QStringLiteral("GESORDA"), query->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                          true);
    // The quantity may have been changed in the supplier order; if this was the last difference,
    // the window closes.
    leggi();
}

void TDIFFORDP::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Only these three modifiers count, so the flag set by the keypad's Enter does not get in the
    // way.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (vcl::tasto_invio(key) && m == Qt::NoModifier) {
        key = 0;
        apri_ordine_fornitore();
        return;
    }
    TBASE::FormKeyDown(key, shift);
    // The base sees Escape first and this runs only if it left the key as it was. The result is
    // set before closing, so that a modal caller gets mrCancel.
    if (key == Qt::Key_Escape && m == Qt::NoModifier) {
        key = 0;
        set_ModalResult(vcl::mrCancel);
        close();
    }
}

void inizializza_QVDIFFORDP() { vcl::register_form<TDIFFORDP>(QStringLiteral("TDIFFORDP")); }
