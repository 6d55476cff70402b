// The operations of the archive base that are hooks here, and the record
// services that units of their own fill in: copy, print, the
// navigator and the custom fields.
#include "QVGESARC.h"
#include "QVCAMPPERS.h"

#include <QDateTime>
#include <QFileInfo>
#include <cmath>

#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVIMPALF.h"
#include "TField.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TypInfo.h"
#include "TextFile.h"
#include "paths.h"
#include "campo_sessione.h"
#include "TRzToolButton.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

void TGESARC::esegui_query_codice() {}
void TGESARC::duplica_extra() {}
bool TGESARC::pagina_successiva_abilitata() { return true; }
void TGESARC::codice_proposto_duplica(QVariant& valore) { valore = QString(); }
void TGESARC::cancella_iva() {}
void TGESARC::cancella_tutta_iva() {}
void TGESARC::cancella_righe() {}
void TGESARC::cancella_tutte_righe() {}
void TGESARC::cancella_dettaglio() {}
void TGESARC::cancella_tutto_dettaglio() {}
void TGESARC::assegna_gesdoc() {}
void TGESARC::assegna_codice() {}
void TGESARC::controllo_cancella_righe() {}
void TGESARC::abilitazioni() {}
void TGESARC::abilitazioni_righe() {}
void TGESARC::abilitazioni_iva() {}
void TGESARC::abilitazioni_dettaglio() {}
void TGESARC::controllo_codice() {}
bool TGESARC::duplica_ok(const QVariant&) { return true; }
// The field checks of a screen; none in the base.
void TGESARC::controllo_campi() {}

// ---- Copy, print, navigator, record count and custom fields.

namespace {

// Integration fields of other systems: a copy leaves them empty.
bool campo_integrazione(const QString& nome)
{
    static const QStringList campi{QStringLiteral("id_vtiger"), QStringLiteral("id_ecommerce"),
                                   QStringLiteral("codice_ecommerce"), QStringLiteral("id_ecommerce_immagine"),
                                   QStringLiteral("id_origine")};
    return campi.contains(nome.toLower());
}

} // namespace

void TGESARC::duplica()
{
    if (progressivo_gesven != 0)
        return;
    tabella->Cancel();
    codice_duplicato = QString();
    duplicazione_documento = false;
    if (!tool_f7->isEnabled())
        return;
    if (tipo_documento()) {
        if (mostra_messaggio(304, QStringLiteral("confermi la duplicazione del documento?")) == 1)
            duplicazione_documento = true;
        return;
    }
    QString nuovo;
    if (!chiedi_codice_duplica(nuovo) || nuovo.isEmpty())
        return;
    if (!duplica_ok(nuovo)) {
        refresh();
        return;
    }
    codice_duplicato = nuovo;
    duplicazione_documento = true;
    if (campi_chiave == 1 && apri_query_valori(tabella, nuovo)) {
        mostra_messaggio(0, QStringLiteral("il nuovo codice è già presente in archivio\r") + nuovo);
        apri_query_valori(tabella, codice);
        duplicazione_fallita = true;
        return;
    }
    apri_query_valori(tabella, codice);
    tabella_copia.clear();
    for (int i = 0; i < tabella->FieldCount(); ++i) {
        const TField* f = tabella->Fields(i);
        tabella_copia << (campo_integrazione(f->FieldName()) ? QVariant() : f->Value());
    }
    esiste = false;
    tabella->Append();
    for (int i = 0; i < tabella->FieldCount(); ++i) {
        TField* f = tabella->Fields(i);
        const QString nome = f->FieldName().toLower();
        // The new row's own id and creation time; the integration fields
        // keep the new row's empty defaults.
        if (nome == QStringLiteral("id") || nome == QStringLiteral("data_ora_creazione") || campo_integrazione(nome))
            continue;
        f->set_Value(nome == campo_codice_duplica.toLower() ? QVariant(nuovo) : tabella_copia.value(i));
    }
    duplica_extra();
    memorizza();
    refresh();
}

// The copy's code asked with the one-value dialog; false on Esc. The code
// comes back with leading zeros for a numeric kind, made safe for the
// archives whose codes become file names.
bool TGESARC::chiedi_codice_duplica(QString& nuovo)
{
    const auto dialogo = vcl::create_scoped_form<TIMPALF>(this);
    dialogo->v_form_caption = titolo_form;
    dialogo->v_descrizione_caption = descrizione_codice;
    dialogo->v_width_campo = lunghezza_codice;
    dialogo->cfgart = impalf_cfgart;
    dialogo->tipo_campo = tipo_campo_duplica;
    QVariant proposta;
    codice_proposto_duplica(proposta);
    const bool alfa = tipo_campo_duplica == QStringLiteral("alfa");
    if ((alfa && proposta.toString().isEmpty()) || !alfa) {
        const TField* f = tabella->FindField(campo_codice_duplica);
        proposta = f ? f->Value() : QVariant();
    }
    if (duplica_codice_numerico)
        proposta = 0;
    dialogo->valore_passato = proposta;
    dialogo->ShowModal();
    if (dialogo->premuto_escape) {
        duplicazione_fallita = true;
        return false;
    }
    duplicazione_fallita = false;
    if (alfa)
        nuovo = dialogo->valore_passato.toString();
    else
        formatta_numero_zeri(lunghezza_codice, 0, nuovo, std::round(dialogo->valore_passato.toDouble()));
    if (nuovo.isEmpty())
        return true;
    const QString archivio = tabella_tablename.toLower();
    const bool sempre = archivio == QStringLiteral("cms") || archivio == QStringLiteral("gen") ||
                        archivio == QStringLiteral("nom") || archivio == QStringLiteral("dit");
    const bool articoli =
        archivio == QStringLiteral("art") && impostazione_ditta(QStringLiteral("normalizza_art_codice")) == si;
    if (sempre || articoli) {
        QString sicuro;
        ARC->normalizza_codice_articolo(nuovo, true, QString(), sicuro);
        nuovo = sicuro;
        if (archivio == QStringLiteral("dit"))
            nuovo.replace(u'.', u'_');
    }
    return true;
}

void TGESARC::stampa()
{
    if (programma_stampa == QStringLiteral("nessuno")) {
        mostra_messaggio(100, QStringLiteral("la stampa dell'archivio non è prevista"));
        return;
    }
    if (!tool_ctrl_f1->isEnabled())
        return;
    QString programma_da_stampare = programma_stampa;
    if (programma_da_stampare.isEmpty() && ARC->prg) {
        ARC->apri_query(ARC->prg, programma);
        if (const TField* f = ARC->prg->FindField(QStringLiteral("prg_codice_programma_stampa")))
            programma_da_stampare = f->AsString();
    }
    if (programma_da_stampare.isEmpty())
        programma_da_stampare = QStringLiteral("STA") + vcl::ClassName(this).mid(1).mid(3);
    ARC->esegui_programma(programma_da_stampare, codice_archivio, true);
}

void TGESARC::esegui_navigatore() {}

void TGESARC::visualizza_collegato(bool obbligatorio)
{
    if (attivato_navigatore)
        return;
    TFORMBASE::visualizza_collegato(obbligatorio);
}

void TGESARC::v_tool_numero_recordclick(QObject*)
{
    static const QStringList principale{QStringLiteral("pannello_codice"), QStringLiteral("pannello_campi"),
                                        QStringLiteral("pannello_codice_base"), QStringLiteral("pannello_padre"),
                                        QStringLiteral("pannello_albero")};
    TMyQuery_vx* dati = nullptr;
    QString nome;
    if (principale.contains(parte_attiva)) {
        dati = tabella;
        nome = tabella_tablename;
    } else if (parte_attiva == QStringLiteral("griglia_righe") || parte_attiva == QStringLiteral("pannello_righe")) {
        dati = tabella_righe;
        nome = tabella_righe_tablename;
    } else if (parte_attiva == QStringLiteral("griglia_iva") || parte_attiva == QStringLiteral("pannello_iva")) {
        dati = tabella_iva;
        nome = tabella_iva_tablename;
    } else if (parte_attiva == QStringLiteral("griglia_dettaglio") ||
               parte_attiva == QStringLiteral("pannello_dettaglio")) {
        dati = tabella_dettaglio;
        nome = tabella_dettaglio_tablename;
    }
    if (!dati) {
        mostra_messaggio(200, QStringLiteral("in questa posizione della gestione non è possibile determinare\r"
                                             "l'archivio di cui controllare il numero dei record presenti"));
        return;
    }
    controlla_identificatore(nome);
    const auto conta =
        ARC->crea_query(dati->Connection(), QStringLiteral("select count(*) numero_record from ") + nome);
    conta->Open();
    const QString numero = vcl::FormatFloat(QStringLiteral(",0"), conta->Fields(0)->AsFloat());
    mostra_messaggio(100, QStringLiteral("l'archivio ") + nome +
                              (dati == tabella ? QStringLiteral(" contiene in totale") : QStringLiteral(" contiene")) +
                              QStringLiteral("\r") + numero + QStringLiteral(" record"));
}
// The custom fields of the record shown in the fields panel; the document
// bases add their other panels.
void TGESARC::tool_esegui_campi_personalizzaticlick(QObject*)
{
    if (parte_attiva != QStringLiteral("pannello_campi") || tabella->State() != dsBrowse)
        return;
    query_campi_personalizzati->Close();
    query_campi_personalizzati->ParamByName(QStringLiteral("prg_codice"))->set_AsString(programma);
    query_campi_personalizzati->ParamByName(QStringLiteral("tipo_tabella"))->set_AsString(QStringLiteral("testata"));
    query_campi_personalizzati->Open();
    if (query_campi_personalizzati->IsEmpty()) {
        mostra_messaggio(0, QStringLiteral("non sono stati definiti campi personalizzati"));
        return;
    }
    const auto campi = vcl::create_scoped_form<TCAMPPERS>(this);
    campi->form_chiamante = this;
    campi->query_campi_personalizzati = query_campi_personalizzati;
    campi->codice_tabella = tabella->FieldByName(QStringLiteral("id"))->Value();
    campi->ShowModal();
}
void TGESARC::tool_gestione_campi_personalizzaticlick(QObject*) {}

// ---- Simplified interface

namespace {

QString testo_primo_accesso(bool documento)
{
    QString testo = QStringLiteral(
        "per visualizzare la lista dei record presenti in archivio\r\nutilizzare il tasto funzione F2 quando si è "
        "posizionati sul campo del codice,\r\noppure il bottone con il database giallo ed il binocolo\r\npresente "
        "sulla barra degli strumenti\r\n\r\nper effettuare la gestione dell'archivio digitare\r\nil codice di "
        "riferimento e confermarlo con il tasto [Tab]\r\nse nel pannello di destra sono presenti bottoni di "
        "gestione\r\nsi attiveranno dopo l'operazione indicata\r\n\r\n");
    if (documento)
        testo += QStringLiteral("per i programmi di gestione dei documenti\r\n"
                                "utilizzare i tasti [Invio] o [Ins] o il bottone\r\n"
                                "con il database giallo ed il segno \"+\" verde\r\n"
                                "per creare un nuovo documento nel campo \"progressivo\"\r\n\r\n");
    return testo + QStringLiteral("conferma per visualizzare il presente messaggio\r\n"
                                  "anche ad un successivo utilizzo del programma");
}

} // namespace

void TGESARC::interfaccia_semplificata()
{
    programma_stampa = QStringLiteral("nessuno");
    for (QWidget* b :
         std::initializer_list<QWidget*>{tool_ctrl_f2, tool_ctrl_f3, tool_ctrl_f4, tool_gestione_campi_personalizzati,
                                         tool_esegui_campi_personalizzati, tool_invio_messaggio})
        b->hide();
    RzPanel1_bottoni_nuovi->resize(RzPanel1_bottoni_nuovi->width(), 54);
    tool_f8->move(tool_f8->x(), 0);
    tool_f8->set_Caption(QStringLiteral("memorizza"));
    tool_f9->move(tool_f9->x(), 54 - tool_f9->height());
    tool_f9->set_Caption(QStringLiteral("cancella"));
    for (int i = 0; i < tab_pannello_bottoni_nuovi->PageCount(); ++i)
        tab_pannello_bottoni_nuovi->setTabVisible(i, false);

    const bool documento = tipo_documento();
    const QString marcatore =
        documento ? QStringLiteral(".\\primo_accesso_gesdoc") : QStringLiteral(".\\primo_accesso_gesarc");
    if (QFileInfo::exists(paths::native(marcatore)))
        return;
    if (mostra_messaggio(304, testo_primo_accesso(documento)) == 1)
        return;
    vcl::TextFileWriter file(marcatore);
    file.WriteLn(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    file.Close();
}
