// The production order made for a returned item: Alt+F9 on a new order's
// finished article picks the return, and storing the order appends its
// production row to that return.
#include "QVGESORDP.h"

#include <QApplication>

#include "DMARC.h"
#include "FormKit.h"
#include "QVEVARMA.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tautorizzazione_reso.h"

void TGESORDP::collega_reso()
{
    v_aggiorna_dsb->OnClick = [this](QObject* s) { v_aggiorna_dsbClick(s); };
}

bool TGESORDP::tasto_reso(int& key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key != Qt::Key_F9 || m != Qt::AltModifier || QApplication::focusWidget() != v_art_codice_finiti ||
        !ordine_nuovo())
        return false;
    key = 0;
    scegli_reso();
    return true;
}

void TGESORDP::scegli_reso()
{
    // Without the engine the choice could not be recorded.
    if (!rma)
        return;
    auto ricerca = vcl::create_scoped_form<TEVARMA>(this);
    ricerca->modulo = QStringLiteral("produzione");
    ricerca->art_codice = v_art_codice_finiti->Text();
    ricerca->ShowModal();
    if (ricerca->progressivo == 0)
        return;
    progressivo_rma = ricerca->progressivo;
    if (!ARC->dataset_in_modifica(tabella))
        return;
    scrivi("art_codice", ricerca->art_codice);
    tabella_controllo(false, art_finiti, v_art_codice_finiti, false, tab_control_testata, tab_generale, tabella);
    abilita_lotto();
    scrivi("lot_codice", ricerca->lot_codice);
    // Leaving the field must not give the returned goods a batch of their own.
    variato_stringa = ricerca->art_codice;
    const QString descrizione = campo("descrizione");
    scrivi("descrizione",
           descrizione.isEmpty() ? ricerca->note_documento
                                 : descrizione + QStringLiteral("\r\n\r\n") + ricerca->note_documento);
}

void TGESORDP::registra_reso_produzione()
{
    if (progressivo_rma == 0 || !rma)
        return;
    rma->f_progressivo = progressivo_rma;
    rma->f_intestatario = QStringLiteral("interno");
    rma->f_tipo_documento = QStringLiteral("produzione");
    rma->f_cfg_codice.clear();
    rma->f_documento_origine = QStringLiteral("produzione");
    rma->f_data_documento = tabella->FieldByName(QStringLiteral("data_documento"))->AsDateTime().date();
    rma->f_numero_documento = numero("numero_documento");
    rma->f_serie_documento = campo("serie_documento");
    rma->f_lot_codice = campo("lot_codice");
    rma->f_doc_progressivo_origine = int(numero("progressivo"));
    rma->f_doc_riga_origine = 0;
    rma->f_quantita_entrate = numero("quantita");
    rma->f_quantita_uscite = 0;
    rma->crea_rmr();
    progressivo_rma = 0;
}
