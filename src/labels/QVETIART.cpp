/*
 * Builds the label form and keeps its fields consistent until the user confirms. CreateComponents
 * makes the controls and queries, FormCreate gives them their defaults, and FormShow lays the
 * caller's parameters and the company settings over them, in that order. From then on the exit and
 * change handlers do the work: they look codes up through controlla_listino and
 * controlla_articolo, then read `controllo` to decide whether to go on. The arrays of the manual
 * grid share one index, so element i of each belongs to the same row. The mode text returned by
 * modo() decides which fields are enabled, and a disabled manual panel also switches off the
 * article checks.
 */
#include "QVETIART.h"

#include <cmath>

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "TField.h"
#include "query_vx.h"
#include "FormKit.h"
#include "TRzBitBtn.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "mostra_messaggio.h"
#include "campo_sessione.h"
#include "raizeedit_vx.h"

namespace {

// Both the order and the wording matter. FormShow selects modes 2, 3 and 4 by position, while the
// handlers compare the text modo() returns with the same literals. Moving an entry or rewording it
// here alone breaks one or the other.
const QStringList modi_etiart = {QStringLiteral("manuale"),
                                 QStringLiteral("automatica"),
                                 QStringLiteral("documenti di vendita"),
                                 QStringLiteral("documenti di acquisto"),
                                 QStringLiteral("movimenti magazzino"),
                                 QStringLiteral("giacenza deposito"),
                                 QStringLiteral("lettore")};

// The modes in which promotions can be looked up for every label.
bool modo_con_promozioni(const QString& m)
{
    return m == QLatin1String("manuale") || m == QLatin1String("automatica") || m == QLatin1String("giacenza deposito");
}

// Makes a number field with its range and starting value, so a caller states all three at once:
// v_colonne, for instance, runs from 1 to 3 and starts at 1.
trznumericedit_vx* numero_etiart(QWidget* p, const QString& nome, QRect r, double minimo, double massimo, double valore)
{
    auto* e = vcl::componente<trznumericedit_vx>(p, nome, r);
    e->set_Min(minimo);
    e->set_Max(massimo);
    e->set_Value(valore);
    return e;
}

void etiart_etichetta(QWidget* p, const char* nome, int y, const QString& testo)
{
    // The caption sits 3 pixels below the y of its field, so a 13 pixel text lines up with the
    // middle of a 21 pixel box.
    vcl::componente<vcl::TRzLabel>(p, QLatin1String(nome), QRect(10, y + 3, 150, 13), testo);
}

} // namespace

void TETIART::CreateComponents()
{
    // The base runs first because the steps below place their controls on pannello_parametri and
    // toolbar, which none of them creates. collega_campi dereferences the fields made by
    // crea_campi_stampa and crea_campi_listino, so it has to come after both.
    TSTAMPA::CreateComponents();
    crea_campi_stampa();
    crea_filtri();
    crea_campi_listino();
    crea_tool_pulisci();
    crea_selezione_manuale();
    crea_query_articoli();
    collega_campi();
    crea_report_etichette();
}

void TETIART::crea_campi_stampa()
{
    QWidget* p = pannello_parametri;
    etiart_etichetta(p, "lbl_selezione", 10, QStringLiteral("selezione"));
    v_selezione = vcl::componente<trzcombobox_vx>(p, QStringLiteral("v_selezione"), {170, 10, 190, 21});
    v_selezione->set_Style(vcl::csDropDownList);
    v_selezione->set_Items(modi_etiart);
    v_selezione->set_ItemIndex(0);
    etiart_etichetta(p, "lbl_colonne", 36, QStringLiteral("colonne"));
    v_colonne = numero_etiart(p, QStringLiteral("v_colonne"), {170, 36, 60, 21}, 1, 3, 1);
    etiart_etichetta(p, "lbl_inizio", 62, QStringLiteral("riga e colonna inizio stampa"));
    v_riga_inizio = numero_etiart(p, QStringLiteral("v_riga_inizio"), {170, 62, 60, 21}, 1, 50, 1);
    // The range is only 1 to 1 here because `colonne` starts at 1. FormShow and v_colonneExit move
    // the maximum whenever the number of columns changes.
    v_colonna_inizio = numero_etiart(p, QStringLiteral("v_colonna_inizio"), {240, 62, 60, 21}, 1, 1, 1);
    etiart_etichetta(p, "lbl_ordinamento", 88, QStringLiteral("ordinamento"));
    v_ordinamento = vcl::componente<trzcombobox_vx>(p, QStringLiteral("v_ordinamento"), {170, 88, 190, 21});
    v_ordinamento->set_Style(vcl::csDropDownList);
    // The blank first entry means no chosen order; v_colonneChange goes back to it by index 0, so
    // it must stay first.
    v_ordinamento->set_Items(
        {QString(), QStringLiteral("codice"), QStringLiteral("descrizione"), QStringLiteral("ubicazione")});
    v_ordinamento->set_ItemIndex(0);
}

void TETIART::crea_filtri()
{
    QWidget* p = pannello_parametri;
    v_promozioni = vcl::componente<vcl::TRzCheckBox>(p, QStringLiteral("v_promozioni"), QRect(380, 10, 200, 17),
                                                     QStringLiteral("promozioni"));
    v_promozioni->set_Checked(false);
    v_selart = vcl::componente<vcl::TRzButton>(p, QStringLiteral("v_selart"), QRect(380, 36, 110, 25),
                                               QStringLiteral("filtro articoli"));
    v_seltma = vcl::componente<vcl::TRzButton>(p, QStringLiteral("v_seltma"), QRect(495, 36, 110, 25),
                                               QStringLiteral("filtro depositi"));
}

void TETIART::crea_campi_listino()
{
    QWidget* p = pannello_parametri;
    etiart_etichetta(p, "lbl_tlv_codice", 114, QStringLiteral("listino"));
    v_tlv_codice = vcl::componente<trzedit_vx>(p, QStringLiteral("v_tlv_codice"), {170, 114, 60, 21});
    v_tlv_codice->set_MaxLength(4);
    v_tlv_codice->imposta_collegamento(
        {QString(), QStringLiteral("tlv"), QStringLiteral("tlv"), QStringLiteral("GESTLV")});
    // Holds the row of the typed list code: the description field shows it through its data
    // source, and listino_con_iva reads iva_inclusa from it.
    tlv = vcl::query(this, QStringLiteral("tlv"), ARC->arcdit,
                     QStringLiteral("select codice, descrizione, iva_inclusa from tlv where codice = :codice"));
    v_tlv_descrizione = vcl::componente_dati<trzdbedit_vx>(p, QStringLiteral("v_tlv_descrizione"), create_ds(tlv),
                                                           QStringLiteral("descrizione"), QRect(240, 114, 300, 21));
    v_tlv_descrizione->set_ReadOnly(true);
    etiart_etichetta(p, "lbl_data_riferimento", 114, QString());
    v_data_riferimento = vcl::componente<trzdatetimeedit_vx>(p, QStringLiteral("v_data_riferimento"),
                                                             {550, 114, 100, 21});
    v_data_riferimento->setToolTip(QStringLiteral("attivo alla data"));
    v_con_iva = vcl::componente<vcl::TRzCheckBox>(p, QStringLiteral("v_con_iva"), QRect(380, 66, 200, 17),
                                                  QStringLiteral("con iva"));
    v_con_iva->set_Checked(true);
    etiart_etichetta(p, "lbl_decimali", 36, QString());
    v_decimali = numero_etiart(p, QStringLiteral("v_decimali"), {300, 36, 40, 21}, 0, 6, 2);
}

void TETIART::crea_tool_pulisci()
{
    tool_pulisci = vcl::componente<vcl::TRzToolButton>(toolbar, QLatin1String("tool_pulisci"));
    tool_pulisci->set_Hint(QStringLiteral("azzera tutti gli articoli"));
    tool_pulisci->resize(31, 30);
    tool_pulisci->OnClick = [this](QObject* s) { tool_pulisciClick(s); };
}

void TETIART::crea_selezione_manuale()
{
    QWidget* p = pannello_parametri;
    // Rows are 26 pixels apart, so ten of them give a height of 26 * 10 + 10 = 270. The last row
    // starts at 5 + 26 * 9 = 239 and ends at 260, inside the panel.
    v_selezione_manuale = vcl::componente<vcl::TRzPanel>(p, QStringLiteral("v_selezione_manuale"),
                                                         QRect(10, 140, 900, 26 * righe_manuali + 10));
    for (int i = 0; i < righe_manuali; ++i)
        crea_riga_manuale(i);
}

void TETIART::crea_riga_manuale(int i)
{
    // Component names count from 01 while the arrays count from 0: index 0 gives "01" and index 9
    // gives "10".
    const QString nn = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    v_art_codice[i] = vcl::componente<trzedit_vx>(v_selezione_manuale, QStringLiteral("v_art_codice_") + nn,
                                                  QRect(5, 5 + 26 * i, 200, 21));
    v_art_codice[i]->set_MaxLength(50);
    // Row 01 is the one a caller fills, and may ask for many labels.
    v_numero[i] = numero_etiart(v_selezione_manuale, QStringLiteral("v_numero_") + nn, QRect(215, 5 + 26 * i, 60, 21),
                                0, i == 0 ? 9999 : 99, 0);
    // Each row has a query of its own, so its description stays on show while other rows are
    // looked up. etichetta_singola is read when the code field is left.
    art[i] = vcl::query(this, QStringLiteral("art_") + nn, ARC->arcdit,
                        QStringLiteral("select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione, "
                                       "obsoleto, etichetta_singola from art where codice = :codice"));
    v_art_descrizione[i] = vcl::componente_dati<trzdbedit_vx>(
        v_selezione_manuale, QStringLiteral("v_art_descrizione_") + nn, create_ds(art[i]),
        QStringLiteral("descrizione"), QRect(285, 5 + 26 * i, 250, 21));
    v_art_descrizione[i]->set_ReadOnly(true);
    v_note[i] = vcl::componente<trzedit_vx>(v_selezione_manuale, QStringLiteral("v_note_") + nn,
                                            QRect(545, 5 + 26 * i, 120, 21));
    v_note[i]->set_MaxLength(30);
    v_codice_barre[i] = vcl::componente<trzedit_vx>(v_selezione_manuale, QStringLiteral("v_codice_barre_") + nn,
                                                    QRect(675, 5 + 26 * i, 120, 21));
    v_codice_barre[i]->imposta_collegamento(
        {QString(), QStringLiteral("bar"), QStringLiteral("BARART"), QStringLiteral("GESBAR")});
    v_tipo_barcode[i] = vcl::componente<trzcombobox_vx>(v_selezione_manuale, QStringLiteral("v_tipo_barcode_") + nn,
                                                        QRect(805, 5 + 26 * i, 90, 21));
    v_tipo_barcode[i]->set_Style(vcl::csDropDownList);
    // The blank entry comes first so that index 0 stands for no kind, which is what the change
    // handler and azzera_articoli select.
    v_tipo_barcode[i]->set_Items(QStringList{QString()} + simbologie_etichette());
    v_tipo_barcode[i]->set_ItemIndex(0);
    // The row starts without a barcode, so there is no kind to choose yet; v_codice_barreChange
    // enables the combo once a barcode is there.
    v_tipo_barcode[i]->setEnabled(false);
    // The handlers capture `i` by value, which ties each one to its row. A reference would be left
    // dangling as soon as this method returned.
    v_codice_barre[i]->OnChange = [this, i](QObject*) { v_codice_barreChange(i); };
    v_codice_barre[i]->OnEnter = [this, i](QObject*) { v_codice_barreEnter(i); };
    v_art_codice[i]->OnExit = [this, i](QObject*) { v_art_codiceExit(i); };
}

void TETIART::crea_query_articoli()
{
    art_template = vcl::query(this, QStringLiteral("art_template"), ARC->arcdit,
                              QStringLiteral("select template_etichette from art where codice = :codice"));
    // Needs both the article and the barcode, because v_art_codiceExit wants the quantity and the
    // internal flag of that exact pair.
    bar = vcl::query(this, QStringLiteral("bar"), ARC->arcdit,
                     QStringLiteral("select quantita, codice_interno from bar where art_codice = :art_codice and "
                                    "codice_barre = :codice_barre"));
}

void TETIART::collega_campi()
{
    v_tlv_codice->OnEnter = [this](QObject* s) { v_tlv_codiceEnter(s); };
    v_tlv_codice->OnExit = [this](QObject* s) { v_tlv_codiceExit(s); };
    v_selezione->OnChange = [this](QObject* s) { v_selezioneChange(s); };
    v_selezione->OnExit = [this](QObject* s) { v_selezioneExit(s); };
    v_colonne->OnChange = [this](QObject* s) { v_colonneChange(s); };
    v_colonne->OnExit = [this](QObject* s) { v_colonneExit(s); };
    v_colonna_inizio->OnExit = [this](QObject* s) { v_colonna_inizioExit(s); };
}

void TETIART::FormCreate()
{
    TSTAMPA::FormCreate();
    v_data_riferimento->set_Date(QDate::currentDate());
    interruzione_elaborazione = true;
    // Replaces the 2 decimals set when the field was made with the company's format for sales
    // prices.
    v_decimali->set_Value(ARC->formati.decimali_prezzo_ven);
    art_escludi_obsoleti = true;
    criteri_iniziali();
    v_selart->OnClick = [this](QObject*) { apri_filtro_articoli(); };
    v_seltma->OnClick = [this](QObject*) { apri_filtro_depositi(); };
}

QString TETIART::modo() const { return v_selezione->Text(); }

// A null parameter leaves its member as it was, except the cost, which goes back to 0. The
// positions are a contract with the callers: 0 article, 1 quantity, 2 cost, 3 barcode, 4 barcode
// kind, 5 note, 10 customer.
void TETIART::leggi_parametri()
{
    const auto& p = ARC->passaggio.parametri_tra_programmi;
    if (!p[0].isNull())
        art_codice_passato = p[0].toString();
    if (!p[1].isNull())
        quantita_passata = p[1].toDouble();
    // A cost not given prints none.
    prezzo_costo = p[2].isNull() ? 0 : p[2].toDouble();
    if (!p[3].isNull())
        codice_barre_passato = p[3].toString();
    if (!p[4].isNull())
        tipo_barcode_passato = p[4].toString();
    if (!p[5].isNull())
        note_passato = p[5].toString();
    if (!p[10].isNull())
        cli_codice_passato = p[10].toString();
}

// The test of Active comes first so that Eof is asked only of an open query. Open but at its end
// means that no list has the code.
bool TETIART::listino_trovato() const { return tlv->Active() && !tlv->Eof(); }

// False means either a list without VAT or no list at all. A caller that must tell them apart asks
// listino_trovato first, as FormShow does.
bool TETIART::listino_con_iva() const
{
    return listino_trovato() && tlv->FieldByName(QStringLiteral("iva_inclusa"))->AsString() == "si";
}

void TETIART::FormShow()
{
    leggi_parametri();
    TSTAMPA::FormShow();
    tipo_codice_barre = impostazione_ditta(QStringLiteral("codice_barre"));
    bool numero = false;
    // A setting that is not a number, or lies outside 1 to 3, leaves `colonne` unchanged: "2"
    // gives two columns, while "5" changes nothing.
    const int lette = impostazione_ditta(QStringLiteral("colonne_etichette")).toInt(&numero);
    if (numero && lette >= 1 && lette <= 3)
        colonne = static_cast<unsigned short>(lette);
    v_colonne->set_Value(colonne);
    v_colonna_inizio->set_Max(colonne);
    // Called directly so that the order field matches the column count without relying on
    // set_Value to raise the change event.
    v_colonneChange(v_colonne);
    v_tlv_codice->set_Text(impostazione_ditta(QStringLiteral("tlv_codice_etiart")));
    // Must come before the two tests below, which read the row this lookup leaves in `tlv`.
    controlla_listino(false);
    // Without a proposed list the form's own tick stands.
    if (listino_trovato())
        v_con_iva->set_Checked(listino_con_iva());
    codice_articolo_etiart = impostazione_ditta(QStringLiteral("codice_articolo_etiart"));
    etichetta_extra = impostazione_ditta(QStringLiteral("etichetta_extra"));
    // A prepared list names the document kind it came from.
    if (!tabella_ordinamento_gestioni.isEmpty()) {
        // The numbers are positions in modi_etiart: "acquisti" gives 3, "documenti di acquisto".
        // Any other origin gives -1 and keeps the mode already selected.
        const int indice = origine == QLatin1String("vendite") ? 2
            : origine == QLatin1String("acquisti")             ? 3
            : origine == QLatin1String("magazzino")            ? 4
                                                               : -1;
        if (indice >= 0)
            v_selezione->set_ItemIndex(indice);
        v_conferma->setFocus();
    }
    // Has to run before the passed article is handled: controlla_articolo returns at once while
    // the manual panel is disabled, and this call sets that state from the final mode.
    v_selezioneChange(v_selezione);
    if (!art_codice_passato.isEmpty()) {
        v_art_codice[0]->set_Text(art_codice_passato);
        v_numero[0]->set_Value(quantita_passata);
        controlla_articolo(0, true);
        v_note[0]->set_Text(note_passato);
        v_codice_barre[0]->set_Text(codice_barre_passato);
        // The kind is set after the barcode because v_codice_barreChange puts the company's kind
        // in the same combo. In the opposite order it could overwrite the kind the caller passed.
        v_tipo_barcode[0]->set_ItemIndex(
            v_tipo_barcode[0]->findText(simbologia_codice_barre_ditta(tipo_barcode_passato)));
        v_art_codice[0]->setFocus();
    }
    // Fast entry needs a price list and a valid date already in place, since the focus then jumps
    // past both fields to the first article. A prepared list rules it out, as its articles are not
    // typed here.
    velocizzato = tabella_ordinamento_gestioni.isEmpty() && !v_tlv_codice->Text().trimmed().isEmpty() &&
        v_data_riferimento->Date().isValid() &&
        impostazione_ditta(QStringLiteral("etiart_velocizzato")) == QLatin1String("si");
    if (velocizzato)
        v_art_codice[0]->setFocus();
}

void TETIART::v_art_codiceExit(int riga)
{
    // Kept before the check because the user may have typed a barcode. When one is recognised, the
    // field is read again below as the article code, and only this copy still holds what was
    // typed.
    const QString digitato = v_art_codice[riga]->Text().trimmed();
    controlla_articolo(riga, true);
    if (!controllo)
        return;
    trznumericedit_vx* numero = v_numero[riga];
    if (ARC->codici.barcode_trovato) {
        bar->Close();
        bar->ParamByName(QStringLiteral("art_codice"))->set_AsString(v_art_codice[riga]->Text());
        bar->ParamByName(QStringLiteral("codice_barre"))->set_AsString(digitato);
        bar->Open();
        if (!bar->Eof()) {
            // The barcode's quantity becomes the number of labels: a code for a pack of 6 proposes
            // 6. With no matching row the number stays as it was.
            numero->set_Value(bar->FieldByName(QStringLiteral("quantita"))->AsFloat());
            // An internal barcode is not on the article: the label prints it.
            if (bar->FieldByName(QStringLiteral("codice_interno"))->AsString() == QLatin1String("si")) {
                v_codice_barre[riga]->set_Text(digitato);
                const QString tipo = simbologia_codice_barre_ditta(tipo_codice_barre);
                if (!tipo.isEmpty())
                    v_tipo_barcode[riga]->set_ItemIndex(v_tipo_barcode[riga]->findText(tipo));
            }
        }
        bar->Close();
    }
    // The single label is proposed only while the number is still 0, so a count typed by the user
    // or taken from the barcode is kept.
    TMyQuery_vx* a = art[riga];
    if (a->Active() && !a->Eof() && a->FieldByName(QStringLiteral("etichetta_singola"))->AsString() == "si" &&
        numero->Value() == 0)
        numero->set_Value(1);
    if (velocizzato) {
        if (numero->Value() == 0)
            numero->set_Value(1);
        // Leaving index 8 moves to index 9, the last row; leaving that one goes to Conferma, so
        // the index never runs past the array.
        if (riga + 1 < righe_manuali)
            v_art_codice[riga + 1]->setFocus();
        else
            v_conferma->setFocus();
    }
}

void TETIART::controllo_campi()
{
    controlla_listino(true);
    // Repeated at confirmation because the column count may have been lowered after the start
    // column was entered.
    v_colonna_inizioExit(v_colonna_inizio);
    for (int i = 0; i < righe_manuali; ++i)
        controlla_articolo(i, true);
}

void TETIART::visualizza_stampa_elabora()
{
    controlla_listino(false);
    for (int i = 0; i < 3; ++i)
        controlla_articolo(i, false);
}

void TETIART::controlla_listino(bool blocco)
{
    // The first argument is the one controlla_articolo passes as false for row 01, the row that
    // must have a code, so the price list is required too.
    tabella_controllo(false, tlv, v_tlv_codice, blocco, nullptr, nullptr, nullptr);
}

void TETIART::controlla_articolo(int riga, bool blocco)
{
    // In the other modes the manual rows are not used, so the empty first row, which would
    // otherwise need a code, must not hold up the confirmation.
    if (!v_selezione_manuale->isEnabled())
        return;
    tabella_controllo(riga != 0, art[riga], v_art_codice[riga], blocco, nullptr, nullptr, nullptr);
}

void TETIART::v_tlv_codiceEnter(QObject*) { tlv_codice_entrata = v_tlv_codice->Text(); }

// Compares with the code remembered on entry, so a VAT tick changed by hand survives a visit that
// leaves the code alone. A new code takes the tick from its list, and one that fails the check
// clears it.
void TETIART::v_tlv_codiceExit(QObject*)
{
    controlla_listino(true);
    if (v_tlv_codice->Text() != tlv_codice_entrata)
        v_con_iva->set_Checked(controllo && listino_con_iva());
}

// Each edit that leaves some text proposes the company's kind again, so a kind picked by hand is
// replaced if the barcode is changed later. Emptying the field returns the combo to its blank
// entry and disables it.
void TETIART::v_codice_barreChange(int riga)
{
    const bool vuoto = v_codice_barre[riga]->Text().trimmed().isEmpty();
    v_tipo_barcode[riga]->setEnabled(!vuoto);
    v_tipo_barcode[riga]->set_ItemIndex(
        vuoto ? 0 : v_tipo_barcode[riga]->findText(simbologia_codice_barre_ditta(tipo_codice_barre)));
}

// Set on every entry so that the filter follows the article of the row in use and not that of a
// row visited earlier.
void TETIART::v_codice_barreEnter(int riga) { visarc_filtro_01 = v_art_codice[riga]->Text(); }

int TETIART::riga_codice_barre() const
{
    QWidget* attivo = controllo_attivo();
    for (int i = 0; i < righe_manuali; ++i)
        if (attivo == v_codice_barre[i])
            return i;
    return -1;
}

// The barcode archive is keyed by article and barcode.
void TETIART::set_codice_archivio()
{
    // The base sets its value first; only when a barcode field has the focus is it replaced by the
    // pair of article and barcode.
    TSTAMPA::set_codice_archivio();
    if (const int riga = riga_codice_barre(); riga >= 0)
        codice_archivio = QVariantList{v_art_codice[riga]->Text(), v_codice_barre[riga]->Text()};
}

void TETIART::get_codice_archivio()
{
    // The reverse of set_codice_archivio: of the pair, element 1 is the barcode and goes into the
    // focused row. The type and size checks leave the field alone when codice_archivio holds a
    // single value or a shorter list.
    if (const int riga = riga_codice_barre(); riga >= 0 && codice_archivio.typeId() == QMetaType::QVariantList) {
        const QVariantList chiave = codice_archivio.toList();
        if (chiave.size() > 1)
            v_codice_barre[riga]->set_Text(chiave.at(1).toString());
    }
    TSTAMPA::get_codice_archivio();
}

// Changes only what is enabled: typed rows keep their contents, so returning to "manuale" finds
// them again. The promotions tick is left to the exit handler.
void TETIART::v_selezioneChange(QObject*)
{
    const QString m = modo();
    const bool manuale = m == QLatin1String("manuale");
    v_selezione_manuale->setEnabled(manuale);
    for (int i = 0; i < righe_manuali; ++i) {
        v_art_codice[i]->setEnabled(manuale);
        v_numero[i]->setEnabled(manuale);
    }
    const bool giacenza = m == QLatin1String("giacenza deposito");
    v_selart->setEnabled(giacenza || m == QLatin1String("automatica"));
    v_seltma->setEnabled(giacenza);
    v_promozioni->setEnabled(modo_con_promozioni(m));
}

// The tick is cleared on leaving the combo and not on each change, so passing over a mode without
// promotions while browsing the entries does not lose it.
void TETIART::v_selezioneExit(QObject*)
{
    if (!modo_con_promozioni(modo()))
        v_promozioni->set_Checked(false);
}

void TETIART::v_colonneChange(QObject*)
{
    // Sorting only has a meaning with one label per row.
    const bool una = std::trunc(v_colonne->Value()) == 1;
    v_ordinamento->setEnabled(una);
    if (!una)
        v_ordinamento->set_ItemIndex(0);
}

void TETIART::v_colonneExit(QObject*)
{
    const double valore = std::trunc(v_colonne->Value());
    // A value outside 1 to 3 keeps the last good count, and the start column's maximum is then set
    // from that count.
    if (valore >= 1 && valore <= 3)
        colonne = static_cast<unsigned short>(valore);
    v_colonna_inizio->set_Max(colonne);
}

void TETIART::v_colonna_inizioExit(QObject*)
{
    // Compares with `colonne`, not with the field, so v_colonneExit must have stored the new count
    // first. With two columns a start of 3 becomes 2; nothing is corrected while `controllo` is
    // false.
    if (controllo && std::trunc(v_colonna_inizio->Value()) > colonne)
        v_colonna_inizio->set_Value(colonne);
}

void TETIART::tool_pulisciClick(QObject*)
{
    if (mostra_messaggio(300, QStringLiteral("azzera tutti gli articoli selezionati")) == 1)
        azzera_articoli();
}

void TETIART::azzera_articoli()
{
    for (int i = 0; i < righe_manuali; ++i) {
        v_art_codice[i]->set_Text(QString());
        // Looking up the emptied code makes the row's query follow it. The check is made without
        // `blocco`, because row 01 is expected to be empty here although it normally needs a code.
        controlla_articolo(i, false);
        v_numero[i]->set_Value(0);
        v_note[i]->set_Text(QString());
        v_codice_barre[i]->set_Text(QString());
        // Comes after the barcode is emptied, so the blank kind is the last value written whatever
        // the change handler does.
        v_tipo_barcode[i]->set_ItemIndex(0);
    }
}

// When apri returns false, or the article names no template, nome_template keeps its value and the
// model already chosen is used.
void TETIART::template_articolo(const QString& art_codice)
{
    if (!art_template->apri({{"codice", art_codice}}))
        return;
    const QString modello = art_template->FieldByName(QStringLiteral("template_etichette"))->AsString();
    if (!modello.isEmpty())
        nome_template = modello;
}

// Other screens create the form by this registered name, so the registration has to run before the
// first of them asks for it, and the text must match theirs.
void inizializza_QVETIART() { vcl::register_form<TETIART>(QStringLiteral("TETIART")); }
