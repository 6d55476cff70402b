// The production-order screen's job, sub-job and outside-processor fields:
// a changed job brings its first sub-job and offers its deposits, a
// sub-job its own, and a supplier its subcontracting deposit.
#include "QVGESORDP.h"

#include <QApplication>

#include "DMARC.h"
#include "TField.h"
#include "TRzDBCheckBox.h"
#include "TRzPageControl.h"
#include "ausili_prezzi.h"
#include "codice_obbligato.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

// Links the enter and exit events of the job, sub-job and supplier fields to their checks and to
// the defaults they bring. Entering a field saves its text in variato_stringa, one string shared
// by the three, and the exit handler compares against it so that defaults follow a real change
// only. On the way out tabella_controllo checks the code, and a false controllo stops the rest.
// Job and sub-job deposits pass through offri_deposito, which asks the user; the supplier's
// deposit is written without a question, unless subcontract orders have already been issued.
void TGESORDP::collega_commessa()
{
    v_cms_codice->OnEnter = [this](QObject*) { variato_stringa = v_cms_codice->Text(); };
    v_cms_codice->OnExit = [this](QObject*) { v_cms_codiceExit(); };
    v_cmt_codice->OnEnter = [this](QObject*) {
        // Set at each entry because the job may have changed since the last one; the filter has to
        // hold the job the sub-job now belongs to.
        visarc_filtro_01 = v_cms_codice->Text();
        variato_stringa = v_cmt_codice->Text();
    };
    v_cmt_codice->OnExit = [this](QObject*) { v_cmt_codiceExit(); };
    // The field may already have an enter handler, as collega_equivalenti gives it one. It is
    // copied and called first, since plain assignment would drop it.
    const auto entra_fornitore = v_frn_codice->OnEnter;
    v_frn_codice->OnEnter = [this, entra_fornitore](QObject* s) {
        if (entra_fornitore)
            entra_fornitore(s);
        variato_stringa = v_frn_codice->Text();
    };
    v_frn_codice->OnExit = [this](QObject*) { v_frn_codiceExit(); };
}

// A deposit of the job or sub-job other than the order's is offered; Yes
// takes it and describes it again.
void TGESORDP::offri_deposito(const QString& deposito, const char* campo_deposito, const QString& domanda)
{
    if (deposito.isEmpty() || deposito == campo(campo_deposito))
        return;
    // An answer other than 1 leaves the order's deposit as it is.
    if (mostra_messaggio(300, domanda) != 1)
        return;
    scrivi(campo_deposito, deposito);
    // The names are compared as text, since equal literals need not share an address. Whatever is
    // not tma_codice_finiti is handled as the raw-materials deposit, so a third field would need
    // its own branch.
    if (QLatin1String(campo_deposito) == QLatin1String("tma_codice_finiti"))
        tabella_controllo(false, tma_finiti, v_tma_codice_finiti, false, tab_control_testata, tab_generale, tabella);
    else
        tabella_controllo(false, tma_materie_prime, v_tma_codice_materie_prime, false, tab_control_testata,
                          tab_generale, tabella);
}

void TGESORDP::allinea_depositi_commessa()
{
    const QString della_commessa = cms->testo("tma_codice");
    // cmt is consulted only when the order has a sub-job; otherwise a record left there by an
    // earlier check could supply a deposit that does not belong to this order.
    const QString della_sottocommessa = campo("tipologia").isEmpty() ? QString() : cmt->testo("tma_codice");
    const struct {
        const char* campo;
        const char* testo;
    } depositi[] = {{"tma_codice_finiti", "aggiorna il deposito prodotti finiti per adeguarlo a quello della "},
                    {"tma_codice_materie_prime", "aggiorna il deposito materie prime per adeguarlo a quello della "}};
    for (const auto& d : depositi) {
        // A sub-job deposit takes precedence over the job's. With job A, sub-job B and order A, B
        // is offered; with job A, no sub-job deposit and order C, A is offered. When neither has
        // one, the else branch passes an empty deposit and offri_deposito returns without asking.
        if (!della_commessa.isEmpty() && della_commessa != campo(d.campo) && della_sottocommessa.isEmpty())
            offri_deposito(della_commessa, d.campo, QString::fromUtf8(d.testo) + QStringLiteral("commessa"));
        else
            offri_deposito(della_sottocommessa, d.campo, QString::fromUtf8(d.testo) + QStringLiteral("sottocommessa"));
    }
}

void TGESORDP::v_cms_codiceExit()
{
    tabella_controllo(true, cms, v_cms_codice, true, tab_control_testata, tab_commessa, tabella);
    if (!controllo)
        return;
    // A closed job is a warning and not a refusal. It comes before the test for change, so it is
    // repeated on leaving the field even with the job untouched.
    if (cms->testo("chiusa") == si)
        mostra_messaggio(200, QStringLiteral("la commessa è chiusa"));
    if (v_cms_codice->Text() == variato_stringa)
        return;
    // The order of these three steps matters: the job's sub-job is written, the check then brings
    // cmt to it, and allinea_depositi_commessa reads both the field and cmt.
    scrivi("tipologia", cms->testo("cmt_codice"));
    tabella_controllo(true, cmt, v_cms_codice, v_cmt_codice, false, tab_control_testata, tab_commessa, tabella);
    allinea_depositi_commessa();
}

void TGESORDP::v_cmt_codiceExit()
{
    // A sub-job has no meaning without its job. The page is brought up before the focus is set, so
    // the user sees the refused field, and Abort keeps the check below from running.
    if (controllo && v_cms_codice->Text().isEmpty() && !v_cmt_codice->Text().isEmpty()) {
        mostra_messaggio(1, v_cmt_codice->Text());
        tab_control_testata->set_ActivePage(tab_commessa);
        fuoco_campo_rifiutato(v_cmt_codice);
        vcl::Abort();
    }
    tabella_controllo(true, cmt, v_cms_codice, v_cmt_codice, true, tab_control_testata, tab_commessa, tabella);
    if (!controllo || v_cmt_codice->Text() == variato_stringa)
        return;
    // The sub-job's own deposit, asked with the sub-job's texts.
    const QString deposito = campo("tipologia").isEmpty() ? QString() : cmt->testo("tma_codice");
    // The two questions are independent: the user can accept one deposit and decline the other. An
    // empty deposit raises neither.
    offri_deposito(deposito, "tma_codice_finiti",
                   QStringLiteral("aggiorna il deposito prodotti finiti per adeguarlo a quello della sottocommessa"));
    offri_deposito(deposito, "tma_codice_materie_prime",
                   QStringLiteral("aggiorna il deposito materie prime per adeguarlo a quello della sottocommessa"));
}

void TGESORDP::v_frn_codiceExit()
{
    const QString fornitore = v_frn_codice->Text();
    // Subcontracting the whole order excludes phase progress, so a supplier is refused here before
    // its code is even checked.
    if (controllo && campo("avanzamento_fasi") == si && !fornitore.isEmpty()) {
        mostra_messaggio(0,
                         QStringLiteral("non è possibile gestire il conto lavoro globale per gli ordini con "
                                        "avanzamento fasi"));
        fuoco_campo_rifiutato(v_frn_codice);
        vcl::Abort();
    }
    tabella_controllo(true, frn, v_frn_codice, true, tab_control_testata, tab_generale, tabella);
    if (!controllo || fornitore == variato_stringa)
        return;
    // The warning is for an order passing from no supplier to one. Replacing one supplier with
    // another, or clearing the field, does not give it.
    if (variato_stringa.isEmpty() && !fornitore.isEmpty())
        mostra_messaggio(200,
                         QStringLiteral("essendo modificata la gestione lavorazione sono da rivedere i costi di "
                                        "fase sul ciclo"));
    const QString terzi = fornitore.isEmpty() ? QString() : frn->testo("tma_codice_conto_terzi");
    // Issued subcontract orders are looked for only if the deposit would really change. If one
    // exists, the new supplier stays but the materials deposit keeps its old value, because those
    // orders were issued with it.
    if (!terzi.isEmpty() && terzi != campo("tma_codice_materie_prime")) {
        auto emessi = db::query(ARC->arcdit,
                                QStringLiteral("select id from oar where documento_origine = "
                                               "'produzione' and doc_progressivo_origine = :progressivo "
                                               "limit 1"));
        if (emessi->apri({{"progressivo", numero("progressivo")}}))
            mostra_messaggio(0,
                             QStringLiteral("sono già stati emessi ordini di lavorazione con deposito fornitore\r"
                                            "diverso da quello utilizzato per il fornitore selezionato\r"
                                            "non verrà modificato il deposito di scarico delle materie prime"));
        else {
            scrivi("tma_codice_materie_prime", terzi);
            tabella_controllo(false, tma_materie_prime, v_tma_codice_materie_prime, false, tab_control_testata,
                              tab_generale, tabella);
        }
    }
    if (fornitore.isEmpty() && tabella->State() == dsBrowse)
        tabella->Edit();
}

// F4 and F5 on the sub-job reach the job's cost type by its two-part key.
void TGESORDP::set_codice_archivio()
{
    // The base class sets the key for the other fields; it is replaced only while the sub-job has
    // the focus, with the job first and the sub-job second.
    TGESDOC::set_codice_archivio();
    if (QApplication::focusWidget() == v_cmt_codice)
        codice_archivio = QVariantList{v_cms_codice->Text(), v_cmt_codice->Text()};
}

// The order's key: what the print program reads the order by.
void TGESORDP::stampa()
{
    // Set before the base call, because codice_archivio may still hold the key of an earlier
    // lookup, such as the pair set for the sub-job.
    codice_archivio = int(numero("progressivo"));
    TGESDOC::stampa();
}
