// The rows of a document: a new row's number and the keys that start one,
// what the rows query's state changes allow, the row hooks, storing and
// deleting rows, the offer to delete a document left without rows, and the
// sorting and drawing of the rows grid. The numbers come from the unit
// numerazione_righe.
#include "QVGESDOC.h"

#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

#include "DMARC.h"
#include "Exception.h"
#include "SqlIdentifier.h"
#include "TColumn.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzPageControl.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "campo_sessione.h"
#include "controlli_sospesi.h"
#include "convenzioni_griglia.h"
#include "costanti_schermata.h"
#include "cursore_schermo.h"
#include "mostra_messaggio.h"
#include "numerazione_righe.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "registro_dcm.h"
#include "trzdbgrid_vx.h"

namespace {

// The highest row number stored for the document; 0 without rows.
int righe_ultima_memorizzata(TMyQuery_vx* presenti, int progressivo)
{
    presenti->Close();
    presenti->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    presenti->Open();
    const TField* ultima = presenti->FieldByName(QStringLiteral("ultima_riga"));
    const int n = presenti->IsEmpty() || ultima->IsNull() ? 0 : ultima->AsInteger();
    presenti->Close();
    return n;
}

// Runs `passo`; true when it aborted (its refusal), the abort kept from
// going further.
bool righe_rifiutato(const std::function<void()>& passo)
{
    try {
        passo();
        return false;
    } catch (const vcl::EAbort&) {
        return true;
    }
}

// The row checks run again while a lookup window opened during them, as the
// header's checks do; the two flags are set for the pass's length.
void righe_controlli_ripetuti(const std::function<void()>& controlli)
{
    struct in_uscita {
        in_uscita() { ARC->comportamento.controllo_in_uscita = true; }
        ~in_uscita()
        {
            ARC->comportamento.controllo_in_uscita = false;
            controllo_campi_in_corso = false;
        }
    } guardia;
    do {
        ARC->archivio.controllo_concluso = true;
        controllo_campi_in_corso = true;
        controlli();
        controllo_campi_in_corso = false;
    } while (!ARC->archivio.controllo_concluso);
}

// `esito` := `consentito`; in a closed fiscal year the refusal of `azione`
// is said, `esito` cleared and the operation stopped.
void righe_consentito_fuori_storico(bool& esito, bool consentito, const char* azione)
{
    esito = consentito;
    if (!ARC->esercizio.esercizio_storico_attivo)
        return;
    mostra_messaggio(0,
                     QStringLiteral("non si possono effettuare %1 nell'esercizio storico").arg(QLatin1String(azione)));
    esito = false;
    vcl::Abort();
}

} // namespace

// ---------------------------------------------------------------------------
// A new row

void TGESDOC::assegna_righe(quint16 accoda)
{
    const int corrente = riga_corrente();
    refresh_record_righe();
    const posizione_riga posizione = accoda == 0 ? posizione_riga::prima
        : accoda == 2                            ? posizione_riga::dopo
                                                 : posizione_riga::accoda;
    const int progressivo = progressivo_testata();
    // The append looks at the database, not at the rows shown, so a row
    // another user stored meanwhile is passed over.
    const int ultima = posizione == posizione_riga::accoda ? righe_ultima_memorizzata(query_presenti_righe, progressivo)
                                                           : 0;
    const QVariant documento = v_progressivo->Value();
    const numero_riga n = numero_nuova_riga(posizione, incremento_righe, corrente, ultima, [&](int riga) {
        return !tabella_righe->Lookup(chiave_righe, QVariantList{documento, riga}, QStringLiteral("riga")).isNull();
    });
    if (n.rifiutato()) {
        mostra_messaggio(0, n.messaggio);
        if (!n.oltre_limite)
            return;
        v_griglia_righe->setFocus(Qt::OtherFocusReason);
        vcl::Abort();
    }
    if (posizione == posizione_riga::prima)
        tabella_righe->Insert();
    else
        tabella_righe->Append();
    tabella_righe->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    tabella_righe->FieldByName(QStringLiteral("riga"))->set_AsInteger(n.numero);
    assegna_codice_righe();
    abilita_pannello_righe(true);
    esiste_righe = false;
    tool_f8->setEnabled(true);
    if (restrizione_utente()) {
        tool_f8->setEnabled(false);
        v_griglia_righe->setFocus(Qt::OtherFocusReason);
        vcl::Abort();
    }
    // Into the row fields, once the key that started the row is done.
    QTimer::singleShot(0, this, [this] {
        QWidget* c = nullptr;
        assegna_fuoco(tab_control_righe->ActivePage() ? static_cast<QWidget*>(tab_control_righe->ActivePage())
                                                      : tab_pagina_righe,
                      c);
        if (c)
            c->setFocus(Qt::TabFocusReason);
    });
}

void TGESDOC::v_griglia_righeKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    posizione_riga posizione{};
    if (!posizione_da_tasto(key, shift, incremento_righe, posizione))
        return;
    key = 0;
    assegna_righe(quint16(posizione));
}

void TGESDOC::tool_inserisce_righeClick(QObject*) { assegna_righe(quint16(posizione_riga::prima)); }

void TGESDOC::tool_inserisce_riga_precedenteClick(QObject*) { assegna_righe(quint16(posizione_riga::dopo)); }

// ---------------------------------------------------------------------------
// The rows query's states

void TGESDOC::tabella_righe_dsStateChange(QObject*)
{
    const bool in_righe = parte_attiva == parte::griglia_righe || parte_attiva == parte::righe;
    const bool in_pannello = parte_attiva == parte::righe;
    // In the row fields a change can be stored at once, and the custom
    // fields wait for it.
    const auto f8_nel_pannello = [this, in_pannello] {
        if (!in_pannello)
            return;
        tool_f8->setEnabled(true);
        tool_esegui_campi_personalizzati->setEnabled(false);
    };
    const auto lascia_riga = [this] {
        tool_f8->setEnabled(false);
        tabella_righe->Cancel();
    };
    switch (tabella_righe->State()) {
    case dsBrowse: imposta_stato(QStringLiteral("visualizzazione")); break;
    case dsInsert:
        if (ARC->esercizio.esercizio_storico_attivo && in_righe) {
            mostra_messaggio(0, QStringLiteral("non si possono effettuare inserimenti nell'esercizio storico"));
            refresh();
            abilita_codice();
            vcl::Abort();
        }
        // The header's hook decides whether the document may change.
        if (righe_rifiutato([this] { controllo_edit(); }) || !controllo_cancella_edit) {
            tabella_righe->Cancel();
            v_griglia_righe->setFocus(Qt::OtherFocusReason);
            vcl::Abort();
        }
        imposta_stato(QStringLiteral("inserimento"));
        f8_nel_pannello();
        if (!restrizione_utente() || !in_righe)
            break;
        lascia_riga();
        if (!in_pannello) {
            v_griglia_righe->setFocus(Qt::OtherFocusReason);
            vcl::Abort();
        }
        break;
    case dsEdit:
        if (ARC->esercizio.esercizio_storico_attivo && in_righe) {
            mostra_messaggio(0, QStringLiteral("non si possono effettuare variazioni nell'esercizio storico"));
            tabella_righe->Cancel();
            return;
        }
        imposta_stato(QStringLiteral("modifica"));
        f8_nel_pannello();
        if (restrizione_utente()) {
            lascia_riga();
            return;
        }
        try {
            controllo_edit_righe();
        } catch (const vcl::EAbort&) {
            tabella_righe->Cancel();
            throw;
        }
        if (!controllo_cancella_edit)
            tabella_righe->Cancel();
        break;
    default: imposta_stato(QString()); break;
    }
}

// ---------------------------------------------------------------------------
// Row hooks

void TGESDOC::controllo_edit_righe()
{
    righe_consentito_fuori_storico(controllo_cancella_edit, consenti_modifica, "modifiche");
}

void TGESDOC::controllo_cancella_righe()
{
    righe_consentito_fuori_storico(controllo_cancella_edit, consenti_cancellazione, "cancellazioni");
}

void TGESDOC::tabella_righeBeforePost(TDataSet* dataset)
{
    tabella_dettagli_beforepost(dataset);
    if (!no_eventi_post_righe)
        before_post_righe();
}

void TGESDOC::tabella_righeAfterPost(TDataSet*)
{
    if (!no_eventi_post_righe)
        after_post_righe();
    no_eventi_post_righe = false;
}

void TGESDOC::tabella_righeBeforeDelete(TDataSet* dataset)
{
    tabella_dettagli_beforedelete(dataset);
    before_delete_righe();
}

void TGESDOC::tabella_righeAfterDelete(TDataSet*) { after_delete_righe(); }

void TGESDOC::before_post_righe()
{
    codice_righe = QVariantList{tabella_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                                tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger()};
}

void TGESDOC::after_post_righe()
{
    if (tabella_righe->ControlsDisabled())
        return;
    tabella_righe->Refresh();
    tabella_righe->Locate(chiave_righe, codice_righe);
}

void TGESDOC::before_delete_righe() { refresh_record_righe(); }

// ---------------------------------------------------------------------------
// Storing

void TGESDOC::memorizza()
{
    TGESARC::memorizza();
    if (!tool_f8->isEnabled())
        return;
    if (parte_attiva == parte::campi || parte_attiva == parte::campi_extra) {
        esiste = true;
        if (tipo_programma == tipi_programma::gesdoc || tipo_programma == tipi_programma::gesdocde) {
            abilita_pannello_griglia_righe(true);
            abilita_pannello_righe(true);
            if (!blocco_setfocus)
                v_griglia_righe->setFocus(Qt::OtherFocusReason);
        }
    } else if (parte_attiva == parte::righe) {
        righe_controlli_ripetuti([this] { controllo_campi_righe(); });
        scrivi_record_righe();
    }
}

void TGESDOC::scrivi_record_righe()
{
    const TField* progressivo = tabella_righe->FindField(QStringLiteral("progressivo"));
    if (!progressivo || progressivo->IsNull() || progressivo->AsInteger() == 0) {
        mostra_messaggio(0,
                         QStringLiteral("riga documento non memorizzata\r\n\r\n"
                                        "per assistenza riprodurre la sequenza delle operazioni effettuate"));
        return;
    }
    if (!ARC->dataset_in_modifica(tabella_righe))
        return;
    if (tabella_righe->State() != dsInsert) {
        tabella_righe->Post();
        return;
    }
    // A new row: its number was drawn when the row started, and another user
    // may have stored the same one since. It is checked again, and replaced
    // when taken, with the document's header row locked.
    TField* riga = tabella_righe->FieldByName(QStringLiteral("riga"));
    const int proposto = riga->AsInteger();
    const documento_righe documento{tabella_tablename, tabella_righe_tablename, progressivo->AsInteger(),
                                    incremento_righe};
    const numero_riga n = memorizza_riga_numerata(tabella_righe->Connection(), documento, proposto,
                                                  [this, riga, proposto](int numero) {
                                                      if (numero != proposto)
                                                          riga->set_AsInteger(numero);
                                                      tabella_righe->Post();
                                                  });
    if (n.rifiutato()) {
        mostra_messaggio(0, n.messaggio);
        vcl::Abort();
    }
    if (n.numero != proposto)
        mostra_messaggio(100, avviso_numero_cambiato(proposto, n.numero));
}

// ---------------------------------------------------------------------------
// Deleting

void TGESDOC::cancella_righe()
{
    TGESARC::cancella_righe();
    controllo_cancella_righe();
    if (controllo_cancella_edit) {
        ok_cancellazione_righe = true;
        // A screen deletes the row's details here and may stop the delete.
        cancella_tutto_dettaglio();
        controllo = false;
        if (ok_cancellazione_righe)
            cancella_record_righe();
    }
    abilita_pannello_griglia_righe(true);
    v_griglia_righe->setFocus(Qt::OtherFocusReason);
}

void TGESDOC::cancella_tutte_righe()
{
    TGESARC::cancella_tutte_righe();
    cursore_schermo(Qt::WaitCursor);
    const auto cursore_normale = qScopeGuard([] { cursore_schermo(ARC->aspetto.cursore_normale); });
    ok_cancellazione_righe = true;
    {
        const QScopedValueRollback senza_scroll(no_scroll, true);
        const controlli_sospesi sospesi(tabella_righe);
        // From the last row to the first, so that a refusal leaves the rows
        // before it as they were.
        while (ok_cancellazione_righe && tabella_righe->Active() && !tabella_righe->IsEmpty()) {
            tabella_righe->Last();
            cancella_tutto_dettaglio();
            if (ok_cancellazione_righe)
                cancella_record_righe();
        }
    }
    visualizza_descrizioni_righe();
}

void TGESDOC::cancella_record_righe()
{
    const auto rifiutata = [this] {
        ok_cancellazione_righe = false;
        ok_cancellazione = false;
        tabella_righe->Cancel();
    };
    controllo_cancella_righe();
    if (!controllo_cancella_edit) {
        rifiutata();
        return;
    }
    try {
        tabella_righe->Delete();
    } catch (const vcl::EAbort&) {
        // A screen's hook stopped it after its own message.
        rifiutata();
        throw;
    } catch (...) {
        mostra_messaggio(0, QStringLiteral("record righe non cancellato"));
        rifiutata();
        throw;
    }
}

// ---------------------------------------------------------------------------
// A document left without rows

void TGESDOC::controlli_documento()
{
    if (!apri_tabella(progressivo_confermato))
        return;
    if (righe_ultima_memorizzata(query_presenti_righe, progressivo_confermato) != 0) {
        controlli_documento_extra();
        return;
    }
    if (!cancella_senza_righe)
        return;
    // Another user working on it may be adding its rows right now.
    if (impostazione_ditta(QStringLiteral("avviso_documento_in_modifica")) == si && registro &&
        !registro->altri_utenti(progressivo_confermato).isEmpty())
        return;
    if (mostra_messaggio(304, QStringLiteral("il documento è senza righe\r\rlo si vuole cancellare?")) != 1)
        return;
    controllo_cancella();
    if (controllo_cancella_edit)
        cancella_record();
    if (parte_attiva == parte::codice) {
        abilita_pannello_codice(true);
        v_progressivo->setFocus(Qt::OtherFocusReason);
    }
}

// ---------------------------------------------------------------------------
// Sorting and drawing of the rows grid

void TGESDOC::ordina_righe()
{
    const controlli_sospesi sospesi(tabella_righe);
    const int riga = riga_corrente();
    if (!ordinamento_righe.isEmpty()) {
        // The sort column goes into the statement's text.
        controlla_identificatore(ordinamento_righe);
        QString testo = tabella_righe->SQL().Text();
        const QString ordine = QStringLiteral("order by ") + ordinamento_righe + QStringLiteral(",riga");
        const qsizetype order = testo.indexOf(QStringLiteral("order "));
        if (order >= 0) {
            const qsizetype order_by = testo.indexOf(QStringLiteral("order by"));
            testo = testo.left(order_by >= 0 ? order_by : order) + ordine;
        } else {
            testo += u' ' + ordine;
        }
        tabella_righe->Close();
        tabella_righe->SQL().set_Text(testo);
    }
    tabella_righe->Close();
    tabella_righe->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_testata());
    tabella_righe->Open();
    if (riga != 0 && riga_corrente() != riga)
        tabella_righe->Locate(chiave_righe, QVariantList{progressivo_testata(), riga});
    colora_titoli_ordinamento(v_griglia_righe, membro_griglia::gesdoc, {ordinamento_righe});
    abilita_pannello_griglia_righe(int(v_progressivo->Value()) != 0);
}

void TGESDOC::v_griglia_righeTitleClick(vcl::TColumn* column)
{
    const QString campo = column->FieldName();
    // A name that is no plain identifier cannot go into the statement.
    if (campo.compare(metadato("query_righe_campo_01"), Qt::CaseInsensitive) == 0 ||
        !db::is_identifier(campo, db::identifier::plain)) {
        mostra_messaggio(100, QStringLiteral("campo non utilizzabile per ordinamento e selezione"));
        return;
    }
    ordinamento_righe = campo.toLower();
    ordina_righe();
}

void TGESDOC::v_griglia_righeCellColors(int row, int data_col, const vcl::TColumn*, vcl::TCellColors& colori) const
{
    if (tabella_righe->State() == dsInsert) {
        if (!v_griglia_righe->hasFocus() && row == tabella_righe->RecNo() - 1 &&
            data_col == v_griglia_righe->SelectedIndex())
            colori.background = colori_griglia::lime();
    } else if (data_col == 1) {
        const TField* origine = tabella_righe->FindField(QStringLiteral("documento_origine"));
        if (origine && !tabella_righe->value_at(row, origine->Index()).toString().trimmed().isEmpty())
            colori.background = colori_griglia::verde_soldi;
    }
    if (colori.background.isValid())
        colori.foreground = Qt::black;
}
