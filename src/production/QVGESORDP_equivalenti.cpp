// The production-order screen's equivalent articles: the finished article
// replaced by one of its multi-level equivalents, and a component by an
// equivalent in stock in its deposit; and the code fields that remember
// their text when entered.
#include "QVGESORDP.h"

#include "DMARC.h"
#include "FormKit.h"
#include "QVANAEQU.h"
#include "QVVISEQU.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

void TGESORDP::collega_equivalenti()
{
    v_visequ->OnClick = [this](QObject* s) { v_visequClick(s); };
    v_equivalenti->OnClick = [this](QObject*) { scegli_equivalente_componente(QString()); };
    v_equivalenti_filtro->OnClick = [this](QObject*) { scegli_equivalente_componente(v_art_codice_finiti->Text()); };
    for (trzdbedit_vx* campo : {v_art_codice_finiti, v_art_codice_materie_prime, v_frn_codice}) {
        const auto entra = campo->OnEnter;
        campo->OnEnter = [this, campo, entra](QObject* s) {
            if (entra)
                entra(s);
            variato_stringa = campo->Text();
            if (campo == v_art_codice_finiti)
                abilita(v_visequ, true);
        };
    }
}

void TGESORDP::v_visequClick(QObject*)
{
    auto equivalenti = vcl::create_scoped_form<TVISEQU>(this);
    const QString attuale = v_art_codice_finiti->Text();
    equivalenti->codice = attuale;
    equivalenti->ShowModal();
    const QString scelto = equivalenti->codice.toString();
    if (scelto.isEmpty() || scelto == attuale)
        return;
    if (!ARC->dataset_in_modifica(tabella))
        return;
    scrivi("art_codice", scelto);
    // The article's check without blocking: its description and its batch.
    tabella_controllo(false, art_finiti, v_art_codice_finiti, false, tab_control_testata, tab_generale, tabella);
    abilita_lotto();
    tab_control->set_ActivePage(tab_pagina1);
    assegna_fuoco_controllo(v_art_codice_finiti);
}

void TGESORDP::scegli_equivalente_componente(const QString& filtro)
{
    auto equivalenti = vcl::create_scoped_form<TANAEQU>(this);
    equivalenti->art_codice = v_art_codice_materie_prime->Text();
    const QString deposito_riga = tabella_righe->Active() && !tabella_righe->IsEmpty()
        ? tabella_righe->FieldByName(QStringLiteral("tma_codice"))->AsString()
        : QString();
    equivalenti->tma_codice = deposito_riga.isEmpty() ? v_tma_codice_materie_prime->Text() : deposito_riga;
    equivalenti->art_codice_filtro = filtro;
    equivalenti->ShowModal();
    const QString scelto = equivalenti->art_codice_assegnato;
    if (scelto.isEmpty() || !ARC->dataset_in_modifica(tabella_righe))
        return;
    tabella_righe->FieldByName(QStringLiteral("art_codice"))->set_AsString(scelto);
    // Past the article, as Tab would leave it.
    assegna_fuoco_controllo(v_art_codice_materie_prime);
    focusNextChild();
}
