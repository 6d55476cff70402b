// TFORMBASE's commands of the main menu, the tool bar and the status bar:
// about box, help desk, function keys, zoom, favourites, the direct and the
// linked programs, custom help and the status text viewer.
#include "QVFORMBASE.h"

#include "DMARC.h"
#include "FormKit.h"
#include "QVABOUTBOX.h"
#include "TDataSet.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TStatusPanel.h"
#include "esegui_file.h"
#include "mostra_messaggio.h"
#include "programmi_aperti.h"
#include "query_vx.h"

namespace {

// The zoom runs from 100 to 150 percent in steps of 5, both ends included, so ten clicks lead from
// one end to the other. Keep the bounds a whole number of steps apart, because the click handlers
// recognise an end with ==.
constexpr int zoom_minimo = 100;
constexpr int zoom_massimo = 150;
constexpr int passo_zoom = 5;
constexpr int caratteri_riga_stato = 50;

// The status text viewer's lines: 50 characters each, every line after the
// first taken from the trimmed rest.
QString righe_testo_stato(const QString& testo)
{
    // A text that fits gives one line. 120 characters without blanks give lines of 50, 50 and 20.
    QStringList righe{testo.left(caratteri_riga_stato)};
    for (QString resto = testo.mid(caratteri_riga_stato).trimmed(); !resto.isEmpty();
         resto = resto.mid(caratteri_riga_stato).trimmed())
        righe << resto.left(caratteri_riga_stato);
    return righe.join(QStringLiteral("\r\n"));
}

// A program value handed to another program is one argument, whatever
// blanks or quotes the record holds.
QStringList un_argomento(const QString& testo) { return testo.isEmpty() ? QStringList() : QStringList{testo}; }

} // namespace

void TFORMBASE::collega_comandi()
{
    // Adapts a member function to a menu item's OnClick. The inner lambda holds this and the
    // member pointer by value, because it outlives al_click, which is local to this method.
    const auto al_click = [this](vcl::TMenuItem* voce, void (TFORMBASE::*comando)(QObject*)) {
        voce->OnClick = [this, comando](QObject* s) { (this->*comando)(s); };
    };
    al_click(mnu_about, &TFORMBASE::mnu_aboutclick);
    al_click(Assistenza1, &TFORMBASE::Assistenza1click);
    al_click(Utilizzotastifunzione1, &TFORMBASE::Utilizzotastifunzione1click);
    al_click(zoom_avanti, &TFORMBASE::zoom_avanticlick);
    al_click(zoom_indietro, &TFORMBASE::zoom_indietroclick);
    al_click(mnu_preferiti, &TFORMBASE::mnu_preferiticlick);
    mnu_finestre_aperte->OnClick = [this](QObject*) { elenco_programmi_aperti(); };
    al_click(mnu_prg_codice_diretto, &TFORMBASE::mnu_prg_codice_direttoclick);
    tool_ctrl_f2->OnClick = [this](QObject* s) { tool_ctrl_f2click(s); };
    tool_ctrl_f4->OnClick = [this](QObject* s) { tool_ctrl_f4click(s); };
    statusbar->OnDblClick = [this](QObject* s) { statusbardblclick(s); };

    // These items are looked up by object name inside Popup_griglia, so the popup must be filled
    // before this method runs and the names must match exactly. findChild returns null for an
    // unknown name, and al_click writes through the pointer without a test.
    const std::pair<const char*, void (TFORMBASE::*)(QObject*)> comandi_griglia[] = {
        {"EsportazionedatiinformatoExcel1", &TFORMBASE::EsportazionedatiinformatoExcel1click},
        {"EsportazionedatiinformatoCSV1", &TFORMBASE::EsportazionedatiinformatoCSV1click},
        {"Salvadimensionicolonne1", &TFORMBASE::salvadimensionicolonne1click},
        {"Copiacolonnaselezionatanellaclipboard1", &TFORMBASE::Copiacolonnaselezionatanellaclipboard1click},
        {"SintassiSQL1", &TFORMBASE::SintassiSQL1click},
    };
    for (const auto& [nome, comando] : comandi_griglia)
        al_click(Popup_griglia->findChild<vcl::TMenuItem*>(QLatin1String(nome)), comando);
}

void TFORMBASE::mnu_aboutclick(QObject*)
{
    const auto informazioni = vcl::create_scoped_form<TABOUTBOX>(this);
    informazioni->ShowModal();
}

void TFORMBASE::Assistenza1click(QObject*) { richiesta_assistenza(); }

void TFORMBASE::Utilizzotastifunzione1click(QObject*)
{
    ARC->esegui_programma(QStringLiteral("TASTI"), QString(), false);
}

// ScaleBy takes a ratio of new over old: going up from 100 scales by 105/100, and coming back
// scales by 100/105. The current percentage lives in ARC and must be updated together with the
// scaling, as the next step starts from it. There is no range check here; the two click handlers
// do it first.
void TFORMBASE::cambia_zoom(int passo)
{
    const int vecchia = ARC->aspetto.percentuale_zoom;
    ScaleBy(vecchia + passo, vecchia);
    ARC->aspetto.percentuale_zoom = vecchia + passo;
    // The bar lays its buttons out again only when it shows anew.
    toolbar->hide();
    toolbar->show();
}

void TFORMBASE::zoom_avanticlick(QObject*)
{
    if (ARC->aspetto.percentuale_zoom >= zoom_massimo)
        return;
    cambia_zoom(passo_zoom);
    // Reaching the end greys this command out. The opposite one is enabled after each step, since
    // there is then room to go back.
    if (ARC->aspetto.percentuale_zoom == zoom_massimo)
        zoom_avanti->set_Enabled(false);
    zoom_indietro->set_Enabled(true);
}

void TFORMBASE::zoom_indietroclick(QObject*)
{
    if (ARC->aspetto.percentuale_zoom <= zoom_minimo)
        return;
    cambia_zoom(-passo_zoom);
    if (ARC->aspetto.percentuale_zoom == zoom_minimo)
        zoom_indietro->set_Enabled(false);
    zoom_avanti->set_Enabled(true);
}

void TFORMBASE::mnu_preferiticlick(QObject*)
{
    ARC->pop_preferiti->Popup(x() + toolbar->x() + 42, y() + toolbar->y() + 50);
}

void TFORMBASE::tool_ctrl_f2click(QObject*)
{
    // The main window must hold the program's code before inserisci_preferito is called with that
    // same window.
    if (auto* principale = dynamic_cast<tfinestra_principale*>(ARC->messaggi.finestra_principale))
        principale->programma_da_aggiungere = programma;
    inserisci_preferito(ARC->messaggi.finestra_principale);
}

void TFORMBASE::tool_ctrl_f4click(QObject*) { help_personalizzato(); }

// Turns a list of field names separated by ";" into their values joined by "||". With
// nomi_sessione set, dit_codice and ese_codice, in upper or lower case, come from the session
// instead of the current record. For example "dit_codice;cli" with active company 01 and a field
// cli holding 123 gives "01||123".
QString TFORMBASE::parametri_da_campi(const QString& elenco, bool nomi_sessione) const
{
    QString risultato;
    QString elemento;
    for (int n = 1;; ++n) {
        ARC->estrai_elemento(n, elenco, u';', elemento);
        // The first element that comes back empty ends the list; the loop has no other way out.
        if (elemento.isEmpty())
            return risultato;
        const QString nome = elemento.toLower();
        QString valore;
        if (nomi_sessione && nome == QStringLiteral("dit_codice")) {
            valore = ARC->sessione.ditta_attiva;
        } else if (nomi_sessione && nome == QStringLiteral("ese_codice")) {
            valore = ARC->esercizio.esercizio_attivo;
        } else {
            // FindField gives null for an unknown name instead of raising an exception. Such a
            // name, or a field name while the table is closed, is skipped without leaving an empty
            // place, so the values after it move up by one.
            const TField* campo = tabella->Active() ? tabella->FindField(elemento) : nullptr;
            if (!campo)
                continue;
            valore = campo->AsString();
        }
        if (!risultato.isEmpty())
            risultato += QStringLiteral("||");
        risultato += valore;
    }
}

void TFORMBASE::mnu_prg_codice_direttoclick(QObject*)
{
    // Session names are honoured here, unlike in voce_vmcclick, where each name is looked up as a
    // field of the table.
    const QString parametri = parametri_da_campi(metadato("parametri_prg_codice_diretto"), true);
    ARC->esegui_programma(metadato("prg_codice_diretto"), QString(), true, parametri);
}

void TFORMBASE::crea_menu_collegati()
{
    // The loop below reads ARC->dataset_ricerca_arc straight after this check and opens nothing
    // itself, so no step that reuses that dataset may be put in between.
    if (!ARC->esiste_record(ARC->arc, QStringLiteral("vmc"), QStringLiteral("prg_codice"), programma))
        return;
    mnu_lista_vmc->set_Visible(true);
    TMyQuery_vx* righe = ARC->dataset_ricerca_arc;
    righe->First();
    for (int i = 0; !righe->Eof(); ++i, righe->Next()) {
        auto* voce = new vcl::TMenuItem(mnu_lista_vmc);
        voce->set_Caption(righe->FieldByName(QStringLiteral("descrizione"))->AsString());
        // The tag is the row's index in lista_pathname_vmc and lista_parametri_vmc, which grow by
        // one in the same pass. This holds as long as both lists are empty when the method starts.
        voce->set_Tag(i);
        voce->OnClick = [this](QObject* s) { voce_vmcclick(s); };
        mnu_lista_vmc->Add(voce);
        lista_pathname_vmc << righe->FieldByName(QStringLiteral("pathname"))->AsString();
        lista_parametri_vmc << righe->FieldByName(QStringLiteral("parametri_programma_eseguibile"))->AsString();
    }
}

void TFORMBASE::voce_vmcclick(QObject* sender)
{
    const auto* voce = qobject_cast<const vcl::TMenuItem*>(sender);
    // A sender that is not a menu item gives -1 and is dropped by the range check, which also
    // protects the two at() calls below.
    const int i = voce ? voce->Tag() : -1;
    if (i < 0 || i >= lista_pathname_vmc.size())
        return;
    esegui_file_parametri(lista_pathname_vmc.at(i), un_argomento(parametri_da_campi(lista_parametri_vmc.at(i), false)),
                          QString());
}

void TFORMBASE::statusbardblclick(QObject*) { mostra_messaggio(100, righe_testo_stato(statusbar->Panels(1)->Text())); }
