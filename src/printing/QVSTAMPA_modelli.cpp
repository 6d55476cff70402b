// The print form's report templates: the model list of the template
// folders, the models hidden from the user, the model picked by a selection
// field's value, and the template loaded into the active report.
//
// Templates are files named program + "_" + model, found in the four folders
// of cartelle_modelli(), first match first; database rows only choose one.
#include <QGroupBox>
#include <algorithm>
#include <vector>
#include <utility>

#include "DMARC.h"
#include "QVSTAMPA.h"
#include "SysUtils.h"
#include "TRzCheckBox.h"
#include "TRzPageControl.h"
#include "TppComponent.h"
#include "TppReport.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "TRzPanel.h"

namespace {

// Measured on the whole file name, with program and extension, not on the model part alone: 60
// characters pass, 61 do not.
constexpr qsizetype lunghezza_massima_file_modello = 60;
// In capitals because it is searched, with case counting, in names that have been raised to
// capitals first.
const QString estensione_modello = QStringLiteral(".RTM");

// The kinds whose font the program's size pairs change.
bool font_da_mappare(vcl::TppComponentKind tipo)
{
    // A kind not listed here keeps the size of the template even when a pair matches it.
    switch (tipo) {
    case vcl::ckLabel:
    case vcl::ckMemo:
    case vcl::ckRichText:
    case vcl::ckSystemVariable:
    case vcl::ckShape:
    case vcl::ckLine:
    case vcl::ckCheckBox:
    case vcl::ckDBText:
    case vcl::ckDBMemo:
    case vcl::ckDBRichText:
    case vcl::ckDBCheckBox: return true;
    default: return false;
    }
}

// The box's entries compare as the class library's lists do, ignoring case.
int indice_voce(const QStringList& voci, const QString& voce)
{
    // Gives the first match, or -1 when there is none, which is also the index of an empty
    // selection in the box.
    for (int i = 0; i < voci.size(); ++i)
        if (voci[i].compare(voce, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The value a selection control gives the model choice; false for a control
// of another kind.
bool valore_controllo(QWidget* controllo, QString& valore)
{
    if (auto* combo = qobject_cast<trzcombobox_vx*>(controllo)) {
        valore = combo->Text();
    } else if (auto* edit = qobject_cast<trzedit_vx*>(controllo)) {
        valore = edit->Text();
    } else if (auto* spunta = qobject_cast<vcl::TRzCheckBox*>(controllo)) {
        // A check box takes part as the words "si" and "no", so the rows of prpfc have to hold
        // these words for it.
        valore = spunta->Checked() ? QStringLiteral("si") : QStringLiteral("no");
    } else {
        return false;
    }
    return true;
}

QString nome_filtro_campo(TMyQuery_vx* prp)
{
    // A closed or empty query means that the program has no field to choose by. The empty name
    // returned here makes modello_da_valore_campo stop at once.
    if (!prp->Active() || prp->IsEmpty())
        return QString();
    return prp->FieldByName(QStringLiteral("nome_filtro_campo"))->AsString();
}

} // namespace

QStringList TSTAMPA::cartelle_modelli_basi(const QString& prima, const QString& seconda)
{
    const QString ditta = QStringLiteral("report_") + ARC->sessione.ditta_attiva + u'\\';
    const QString comune = QStringLiteral("report\\");
    return {prima + ditta, prima + comune, seconda + ditta, seconda + comune};
}

QStringList TSTAMPA::cartelle_modelli() const
{
    return cartelle_modelli_basi(ARC->cartelle.cartella_base_01, ARC->cartelle.cartella_base_02);
}

QStringList TSTAMPA::elenco_modelli_stampa()
{
    for (const QString& cartella : cartelle_modelli()) {
        // The first folder that yields a model ends the search, so the lists of two folders are
        // never mixed. A list already filled is returned without reading the disk again, until
        // ElencoRpt is emptied.
        if (!ElencoRpt.isEmpty())
            break;
        cerca_modelli_cartella(cartella);
    }
    return ElencoRpt;
}

void TSTAMPA::cerca_modelli_cartella(const QString& cartella)
{
    TMyQuery_vx nascosto;
    nascosto.set_Connection(ARC->arc);
    nascosto.SQL().set_Text(QStringLiteral("select id from abm where utn_codice = :utn_codice and modello = :modello"));
    for (const QString& file : paths::find_files(cartella, programma + QStringLiteral("_*") + estensione_modello)) {
        if (file.size() > lunghezza_massima_file_modello) {
            mostra_messaggio(0,
                             QStringLiteral("il modello di stampa: ") + file +
                                 QStringLiteral(" ha il nome troppo lungo (max 60 caratteri)"));
            continue;
        }
        // The hidden models are looked up by the full file name in capitals, program and extension
        // included, not by the shorter name the list shows.
        if (nascosto.apri({{"utn_codice", ARC->sessione.utente_attivo}, {"modello", file.toUpper()}}))
            continue;
        // Cuts at the first underscore and keeps the extension: "STAREG_vendite.rtm" becomes
        // "VENDITE.RTM". carica_template puts program and underscore back in front.
        const QString modello = file.mid(file.indexOf(u'_') + 1).toUpper();
        if (!ElencoRpt.contains(modello)) {
            ElencoRpt << modello;
            ElencoRpt.sort();
        }
    }
}

void TSTAMPA::carica_elenco_modelli()
{
    v_modello->set_Items(elenco_modelli_stampa());
    nome_template = nome_template.toUpper();
    if (!nome_template.contains(estensione_modello))
        nome_template += estensione_modello;
    const QStringList voci = v_modello->Items();
    // A model that is not in the list falls back to the first entry, and an empty list to -1, no
    // selection.
    v_modello->set_ItemIndex(voci.isEmpty() ? -1 : std::max(indice_voce(voci, nome_template), 0));
}

// Group boxes, page controls and their pages are searched; plain panels are
// not.
bool TSTAMPA::cerca_valore_campo(QWidget* contenitore)
{
    // Must not be empty: an empty name would match the first edit or combo without an object name.
    // modello_da_valore_campo makes sure of it before calling.
    const QString nome = nome_filtro_campo(prp);
    for (QWidget* figlio : contenitore->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Goes down into the containers depth first and stops at the first control with the right
        // name. A control of that name but of a kind without a readable value does not end the
        // search. The value found is left in valore_campo.
        if (auto* pagine = qobject_cast<vcl::TRzPageControl*>(figlio)) {
            for (int i = 0; i < pagine->PageCount(); ++i)
                if (cerca_valore_campo(pagine->Pages(i)))
                    return true;
        } else if (qobject_cast<QGroupBox*>(figlio) || qobject_cast<vcl::TRzTabSheet*>(figlio)) {
            if (cerca_valore_campo(figlio))
                return true;
        } else if (figlio->objectName().compare(nome, Qt::CaseInsensitive) == 0 &&
                   valore_controllo(figlio, valore_campo)) {
            return true;
        }
    }
    return false;
}

void TSTAMPA::modello_da_valore_campo()
{
    // Past this point prp is open and has a row, which the reading of its id further down relies
    // on.
    if (nome_filtro_campo(prp).isEmpty())
        return;
    valore_campo.clear();
    if (!cerca_valore_campo(pannello_parametri))
        return;
    TMyQuery_vx scelta;
    scelta.set_Connection(ARC->arc);
    scelta.SQL().set_Text(
        QStringLiteral("select template from prpfc where id_prp = :id_prp and valore_campo = :valore_campo"));
    if (!scelta.apri(
            {{"id_prp", prp->FieldByName(QStringLiteral("id"))->AsInteger()}, {"valore_campo", valore_campo}})) {
        // No model is tied to this value, so the choice returns to the starting one, and the list
        // is reloaded to select it.
        nome_template = nome_template_show;
        carica_elenco_modelli();
        return;
    }
    const QString modello = scelta.FieldByName(QStringLiteral("template"))->AsString();
    QStringList voci = v_modello->Items();
    // A model named by the database but absent from the list, for instance one hidden from the
    // user, is added at the end so that it can be selected.
    if (indice_voce(voci, modello) < 0) {
        voci << modello;
        v_modello->set_Items(voci);
    }
    v_modello->set_ItemIndex(indice_voce(voci, modello));
}

void TSTAMPA::carica_template()
{
    vcl::TppTemplate* modello = pp_report->Template();
    const QString file = programma + u'_' + nome_template;
    // The order of the folders decides between files of the same name: a company's own copy comes
    // before the common one of the same base, and the first base before the second.
    for (const QString& cartella : cartelle_modelli())
        if (paths::file_exists(cartella + file)) {
            modello->set_FileName(cartella + file);
            break;
        }
    // Printing what the report still holds would give an earlier model's
    // layout, or an empty one: the run stops here.
    if (!paths::file_exists(modello->FileName())) {
        mostra_messaggio(0,
                         QStringLiteral("non esiste il modello di output ") + modello->FileName() + u'\r' +
                             QStringLiteral("per il programma di stampa: ") + programma);
        chiudi_e_interrompi();
    }
    // Loading comes before the font mapping, which walks the components the report holds once the
    // template is in.
    modello->LoadFromFile();
    pp_report->set_ShowPrintDialog(false);
    applica_mappa_font();
    vcl::TppTextSearchSettings& ricerca = pp_report->TextSearchSettings();
    ricerca.DefaultString = QStringLiteral("<testo da cercare>");
    ricerca.Enabled = true;
    ricerca.Visible = ARC->stampa.ricerca_testo_anteprima == TFORMBASE::si;
}

// Each template loaded keeps the no-data message and the full spreadsheet
// export, whatever it stores.
void TSTAMPA::imposta_report(vcl::TppReport* report)
{
    report->set_NoDataBehaviors(vcl::ndMessageAndBlankPage);
    report->OnNoData = [](QObject*) { mostra_messaggio(100, QStringLiteral("nessun dato da stampare")); };
    report->XLSSettings().ExportComponents = vcl::ecText | vcl::ecLine | vcl::ecImage | vcl::ecRichText |
        vcl::ecBarCode | vcl::ecOther;
}

// Only the report just loaded: one mapped at an earlier run would shrink
// again.
void TSTAMPA::applica_mappa_font()
{
    std::vector<std::pair<double, double>> coppie;
    for (int i = 1; i <= 5; ++i) {
        // The number is padded to two digits, so the settings read are font_stampa_vecchio_01 to
        // font_stampa_vecchio_05 and their font_stampa_nuovo twins.
        const QString n = QStringLiteral("_%1").arg(i, 2, 10, QLatin1Char('0'));
        const int vecchio = vcl::StrToIntDef(
            metadato((QStringLiteral("font_stampa_vecchio") + n).toLatin1().constData()), 0);
        const int nuovo = vcl::StrToIntDef(metadato((QStringLiteral("font_stampa_nuovo") + n).toLatin1().constData()),
                                           0);
        // A missing or non-numeric setting reads as 0, and a pair counts only when both its halves
        // are there. Gaps are allowed: pair 03 works without 02.
        if (vecchio != 0 && nuovo != 0)
            coppie.emplace_back(vecchio, nuovo);
    }
    if (coppie.empty())
        return;
    for (vcl::TppComponent* c : pp_report->Components()) {
        if (!font_da_mappare(c->Kind()))
            continue;
        for (const auto& [vecchio, nuovo] : coppie)
            if (c->Font().Size == vecchio) {
                // One pair at most is applied to a component. With 10 to 8 and 8 to 6, text of
                // size 10 becomes 8 and stays there; without the break it would go on to 6.
                c->Font().Size = nuovo;
                break;
            }
    }
}
