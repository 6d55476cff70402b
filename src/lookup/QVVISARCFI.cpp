/*
 * Collects up to three filter conditions and hands them back as strings. CreateComponents builds a
 * manual panel and a saved-filter panel, each with three rows; a row holds three overlaid editors,
 * and mostra_editore shows the one that fits the column's type. FormShow reloads the filter names
 * and puts the starting values in; v_filtroChange switches panel and, for a saved filter, fills
 * the column, operation and connective fields. v_confermaClick then reads the visible editors of
 * the chosen panel. nome_tabella and lista_campi_fisici must be set before the form is shown.
 */
#include "QVVISARCFI.h"

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRzButton.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "campo_sessione.h"
#include "componenti_lookup.h"
#include "crea_form_registrata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QString visarcfi_manuale = QStringLiteral("selezione manuale");
const QString visarcfi_classe_filtri = QStringLiteral("TGESFLT");

// Position ties each entry to operazioni_sql(): index 4, "che comprende", stands for "like".
// Reordering one list means reordering the other.
const QStringList visarcfi_voci_operazione{QStringLiteral("maggiore di"),      QStringLiteral("minore di"),
                                           QStringLiteral("uguale a"),         QStringLiteral("diverso da"),
                                           QStringLiteral("che comprende"),    QStringLiteral("maggiore o uguale a"),
                                           QStringLiteral("minore o uguale a")};

// The saved comparison and the end of its label.
const std::pair<const char*, const char*> visarcfi_etichette[] = {
    {">", " maggiore di:"},        {"<", " minore di:"}, {"=", " uguale a:"},
    {"<>", " diverso da:"},        {"%", " contiene:"},  {">=", " uguale o maggiore di:"},
    {"<=", " uguale o minore di:"}};

trzcombobox_vx* visarcfi_lista(QWidget* parent, const QString& nome, const QRect& posto, const QStringList& voci = {})
{
    auto* c = vcl::componente<trzcombobox_vx>(parent, nome, posto);
    c->set_Style(vcl::csDropDownList);
    if (!voci.isEmpty()) {
        c->set_Items(voci);
        c->set_ItemIndex(0);
    }
    return c;
}

// Row 0 gives "_01" and row 2 gives "_03", the ending shared by the component names and by flt
// columns such as tbl_campo_01. The fixed zero suits rows 0 to 8.
QString visarcfi_numero(int riga) { return QStringLiteral("_0") + QString::number(riga + 1); }

// Memo and blob columns count as text too, so their values are typed in the plain edit.
bool visarcfi_testo(TFieldType t)
{
    return t == ftString || t == ftWideString || t == ftWideMemo || t == ftMemo || t == ftBlob;
}

} // namespace

TVISARCFI::TVISARCFI(QWidget* owner) : TBASE(owner) {}

TVISARCFI::~TVISARCFI() = default;

const QStringList& TVISARCFI::operazioni_sql()
{
    static const QStringList o{QStringLiteral(">"),    QStringLiteral("<"),  QStringLiteral("="), QStringLiteral("<>"),
                               QStringLiteral("like"), QStringLiteral(">="), QStringLiteral("<=")};
    return o;
}

void TVISARCFI::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VISARCFI  Assegna filtro selezione"));
    resize(720, 330);
    set_KeyPreview(true);
    query = vcl::componente<TMyQuery_vx>(this, QStringLiteral("query"));
    query->set_Connection(ARC->arc);
    query->SQL().set_Text(QStringLiteral("select * from flt where tbl_codice = :tbl_codice order by filtro"));
    vcl::componente<vcl::TRzLabel>(this, QStringLiteral("v_etichetta_filtro"), {10, 13, 120, 16},
                                   QStringLiteral("filtro da applicare"));
    v_filtro = visarcfi_lista(this, QStringLiteral("v_filtro"), {130, 10, 300, 22});
    v_filtro->setMaxVisibleItems(35);
    v_crea_filtro = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_crea_filtro"), {440, 10, 130, 24},
                                                    QStringLiteral("crea nuovo filtro"));
    crea_pannello_manuale();
    crea_pannello_automatico();
    v_conferma = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_conferma"), {520, 295, 90, 26},
                                                 QStringLiteral("Conferma"));
    v_esci = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_esci"), {620, 295, 90, 26},
                                             QStringLiteral("Esci"));
    bottone_ctrl_shift = v_conferma;

    // Handlers are attached last, so that selecting entries while the lists are being built can't
    // reach a handler whose widgets don't exist yet.
    v_filtro->OnChange = [this](QObject*) { v_filtroChange(); };
    v_crea_filtro->OnClick = [this](QObject*) { v_crea_filtroClick(); };
    v_conferma->OnClick = [this](QObject*) { v_confermaClick(); };
    v_esci->OnClick = [this](QObject*) { v_esciClick(); };
    for (int r = 0; r < 3; ++r) {
        // r is captured by value because the loop variable is gone when the events fire. Entering
        // or changing a column list picks the editor again, which also empties that row's value.
        v_lista_campi[r]->OnEnter = [this, r](QObject*) { mostra_editor_valore(r); };
        v_lista_campi[r]->OnChange = [this, r](QObject*) { mostra_editor_valore(r); };
    }
}

TVISARCFI::editori_valore TVISARCFI::crea_editori(QWidget* parent, const QString& suffisso, int x, int y)
{
    // All three editors start at the same point and only the text one begins visible. Visibility
    // carries meaning: v_confermaClick uses it to tell which editor holds the value.
    editori_valore e;
    e.alfa = vcl::componente<trzedit_vx>(parent, QStringLiteral("v_valore_alfa") + suffisso, {x, y, 200, 22});
    e.numero = vcl::componente<trznumericedit_vx>(parent, QStringLiteral("v_valore_numerico") + suffisso,
                                                  {x, y, 200, 22});
    e.numero->set_decimalplaces(6);
    e.numero->set_DisplayFormat(QStringLiteral(",0.000000;-,0.000000"));
    e.data = vcl::componente<trzdatetimeedit_vx>(parent, QStringLiteral("v_valore_data") + suffisso, {x, y, 120, 22});
    e.numero->hide();
    e.data->hide();
    return e;
}

void TVISARCFI::crea_pannello_manuale()
{
    v_pannello_manuale = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("v_pannello_manuale"), {10, 40, 700, 130});
    const std::pair<const char*, int> titoli[] = {
        {"operatore", 10}, {"campo soggetto a filtro", 90}, {"operazione", 290}, {"valore filtro", 470}};
    int n = 0;
    for (const auto& [testo, x] : titoli)
        vcl::componente<vcl::TRzLabel>(v_pannello_manuale, QStringLiteral("v_titolo_") + QString::number(++n),
                                       {x, 5, 180, 16}, QLatin1String(testo));
    for (int r = 0; r < 3; ++r) {
        // Rows sit at 25, 57 and 89; the last ends at 89 + 22 = 111, inside the panel's height of
        // 130.
        const int y = 25 + r * 32;
        const QString s = visarcfi_numero(r);
        if (r > 0)
            v_operatore[r] = visarcfi_lista(v_pannello_manuale, QStringLiteral("v_operatore") + s, {10, y, 70, 22},
                                            {QStringLiteral("and"), QStringLiteral("oppure")});
        // Created empty. The entries must come in the same order as lista_campi_fisici, because
        // carica_filtro_salvato uses a position in that list to pick an alias here.
        v_lista_campi[r] = visarcfi_lista(v_pannello_manuale, QStringLiteral("v_lista_campi") + s, {90, y, 190, 22});
        v_operazione[r] = visarcfi_lista(v_pannello_manuale, QStringLiteral("v_operazione") + s, {290, y, 170, 22},
                                         visarcfi_voci_operazione);
        // Index 2 is "uguale a", the "=" of operazioni_sql().
        v_operazione[r]->set_ItemIndex(2);
        editori_manuali[r] = crea_editori(v_pannello_manuale, s, 470, y);
    }
}

void TVISARCFI::crea_pannello_automatico()
{
    v_pannello_automatico = vcl::componente<vcl::TRzGroupBox>(this, QStringLiteral("v_pannello_automatico"),
                                                              {10, 175, 700, 115});
    v_pannello_automatico->set_Caption(QStringLiteral("selezione valori campi  filtro"));
    for (int r = 0; r < 3; ++r) {
        const int y = 20 + r * 30;
        const QString s = visarcfi_numero(r);
        v_campo[r] = vcl::componente<vcl::TRzLabel>(v_pannello_automatico, QStringLiteral("v_campo") + s,
                                                    {10, y + 3, 450, 16}, QString());
        v_campo[r]->set_Alignment(Qt::AlignRight | Qt::AlignVCenter);
        // The longer suffix keeps these names apart from the manual ones:
        // v_valore_alfa_automatico_01 against v_valore_alfa_01.
        editori_automatici[r] = crea_editori(v_pannello_automatico, QStringLiteral("_automatico") + s, 470, y);
    }
}

void TVISARCFI::FormCreate()
{
    TBASE::FormCreate();
    for (vcl::TRzLabel* l : v_campo)
        l->set_Caption(QString());
    v_crea_filtro->setEnabled(ARC->supervisore_attivo ||
                              impostazione_utente(QStringLiteral("manutentore")) == QStringLiteral("si"));
}

bool TVISARCFI::manuale() const { return v_filtro->Text() == visarcfi_manuale; }

void TVISARCFI::FormShow()
{
    TBASE::FormShow();
    // Read before the list is reloaded: filtro still holds what the last confirmation left, or
    // nothing.
    const bool era_manuale = filtro.isEmpty() || filtro == visarcfi_manuale;
    carica_filtri();
    abilita_pannelli();
    if (v_filtro->Items().size() == 1)
        assegna_fuoco_controllo(v_lista_campi[0]);
    // Emptied on each show, so a window closed without "Conferma" hands back no old value.
    for (QString* f : filtri())
        f->clear();
    if (era_manuale)
        for (int r = 0; r < 3; ++r)
            mostra_editor_valore(r);
    // This must follow mostra_editor_valore, which empties the editor it shows. Hidden editors are
    // filled as well, but v_confermaClick skips them.
    for (int r = 0; r < 3; ++r)
        for (const editori_valore* e : {&editori_manuali[r], &editori_automatici[r]}) {
            e->alfa->set_Text(*valori_alfa()[r]);
            e->numero->set_Value(*valori_numerici()[r]);
            e->data->set_Date(*valori_data()[r]);
        }
}

void TVISARCFI::carica_filtri()
{
    // The manual entry comes first, so index 0 is valid even when the table has no saved filter.
    QStringList voci{visarcfi_manuale};
    query->Close();
    // carica_filtro_salvato searches with the same upper-case table name; the two must stay alike,
    // or a listed filter might not be found.
    query->ParamByName(QStringLiteral("tbl_codice"))->set_AsString(nome_tabella.toUpper());
    query->Open();
    for (query->First(); !query->Eof(); query->Next())
        voci << query->FieldByName(QStringLiteral("filtro"))->AsString();
    query->Close();
    v_filtro->set_Items(voci);
    v_filtro->set_ItemIndex(0);
}

void TVISARCFI::abilita_pannelli()
{
    const bool m = manuale();
    // The two panel classes differ, so the conditional needs the cast to QWidget* for a common
    // type.
    QWidget* acceso = m ? static_cast<QWidget*>(v_pannello_manuale) : v_pannello_automatico;
    QWidget* spento = m ? static_cast<QWidget*>(v_pannello_automatico) : v_pannello_manuale;
    ARC->abilita_pannello(spento, false);
    spento->setEnabled(false);
    acceso->setEnabled(true);
    ARC->abilita_pannello(acceso, true);
}

// Looks the alias up in query_tabella to learn its type. Without a dataset, an alias or a matching
// field it falls back to text; a type that is neither text nor ftDate gets the numeric editor.
void TVISARCFI::mostra_editore(const editori_valore& e, const QString& alias)
{
    const TField* f = query_tabella && !alias.isEmpty() ? query_tabella->FindField(alias) : nullptr;
    const TFieldType t = f ? f->DataType() : ftString;
    e.alfa->setVisible(visarcfi_testo(t));
    e.data->setVisible(t == ftDate);
    e.numero->setVisible(!visarcfi_testo(t) && t != ftDate);
    // The editor just shown is emptied, so a value entered for the previous column isn't applied
    // to the new one.
    if (visarcfi_testo(t))
        e.alfa->set_Text(QString());
    else if (t == ftDate)
        e.data->set_Date(QDate());
    else
        e.numero->set_Value(0);
}

void TVISARCFI::mostra_editor_valore(int riga) { mostra_editore(editori_manuali[riga], v_lista_campi[riga]->Text()); }

void TVISARCFI::mostra_editor_campo(int riga, const QString& alias) { mostra_editore(editori_automatici[riga], alias); }

void TVISARCFI::v_filtroChange()
{
    abilita_pannelli();
    if (manuale()) {
        for (int r = 0; r < 3; ++r) {
            mostra_editor_valore(r);
            v_campo[r]->set_Caption(QString());
        }
        return;
    }
    carica_filtro_salvato(v_filtro->Text());
}

void TVISARCFI::carica_filtro_salvato(const QString& nome)
{
    // Cleared before the search, so a filter that isn't found leaves no column, operation or
    // connective of the previous choice behind.
    for (const std::array<QString*, 3>& lista : {filtri(), campi(), operazioni()})
        for (QString* s : lista)
            s->clear();
    operatore_02.clear();
    operatore_03.clear();
    // A row without a column asks for no value.
    for (const editori_valore& e : editori_automatici)
        for (QWidget* w : std::initializer_list<QWidget*>{e.alfa, e.numero, e.data})
            w->hide();
    for (vcl::TRzLabel* l : v_campo)
        l->set_Caption(QString());
    // Table and filter name must both match. On failure the automatic editors stay hidden, and a
    // confirmation then returns empty values and types.
    if (!ARC->cerca_record(ARC->arc, QStringLiteral("flt"), QStringLiteral("tbl_codice;filtro"), QStringLiteral("*"),
                           QVariantList{nome_tabella.toUpper(), nome}))
        return;
    const TDataSet* flt = ARC->dataset_ricerca_arc;
    // A column that the record lacks reads as empty text.
    const auto valore = [flt](const QString& campo) {
        const TField* f = flt->FindField(campo);
        return f ? f->AsString() : QString();
    };
    for (int r = 0; r < 3; ++r) {
        const QString n = visarcfi_numero(r);
        const QString tbl_campo = valore(QStringLiteral("tbl_campo") + n);
        // Rows 2 and 3 are optional, and a gap in row 2 doesn't stop row 3. An empty row 1 is not
        // skipped and goes on to the column search.
        if (r > 0 && tbl_campo.isEmpty())
            continue;
        // "codice - Codice articolo" has its separator at 6: left(6) gives the column "codice" and
        // mid(9) the label "Codice articolo". Without a separator the whole text serves as both.
        const qsizetype trattino = tbl_campo.indexOf(QStringLiteral(" - "));
        const QString colonna = trattino < 0 ? tbl_campo : tbl_campo.left(trattino);
        const QString etichetta = trattino < 0 ? tbl_campo : tbl_campo.mid(trattino + 3);
        // For table "ART" and column "codice" the search is for "art.codice". indexOf is
        // case-sensitive, so the list must hold table names in lower case.
        const qsizetype posizione = lista_campi_fisici.indexOf(nome_tabella.toLower() + u'.' + colonna);
        if (posizione < 0) {
            mostra_messaggio(0, QStringLiteral("il filtro definito contiene campi non presenti nel lookup"));
            assegna_fuoco_controllo(v_filtro);
            return;
        }
        *campi()[r] = v_lista_campi[0]->Items().value(int(posizione));
        mostra_editor_campo(r, *campi()[r]);
        QString testo = etichetta;
        if (r > 0) {
            const QString connettivo = valore(QStringLiteral("operatore") + n);
            // In row 2, connective "or", label "Prezzo" and operation ">" build up to "oppure
            // Prezzo maggiore di:". An unknown connective adds no word to the label but is still
            // stored.
            testo = (connettivo == QStringLiteral("and")      ? QStringLiteral("e ")
                         : connettivo == QStringLiteral("or") ? QStringLiteral("oppure ")
                                                              : QString()) +
                testo;
            *operatori()[r] = connettivo;
        }
        // The record stores "%" for a contains search, while the result field carries the SQL word
        // "like".
        const QString operazione = valore(QStringLiteral("operazione") + n);
        *operazioni()[r] = operazione == QStringLiteral("%") ? QStringLiteral("like") : operazione;
        // The label is matched on the stored symbol, not on the translated one, since the table
        // holds "%" and not "like".
        for (const auto& [simbolo, fine] : visarcfi_etichette)
            if (operazione == QLatin1String(simbolo))
                testo += QLatin1String(fine);
        v_campo[r]->set_Caption(testo);
    }
}

void TVISARCFI::v_confermaClick()
{
    filtro = v_filtro->Text();
    // For the manual choice just the values and their types are copied; column, operation and
    // connective remain in the panel's lists.
    const std::array<editori_valore, 3>& editori = manuale() ? editori_manuali : editori_automatici;
    for (int r = 0; r < 3; ++r) {
        const editori_valore& e = editori[r];
        QString& valore = *filtri()[r];
        QString& tipo = *tipi()[r];
        valore.clear();
        tipo.clear();
        // isVisibleTo tells whether the editor is shown within the form, whatever the state of the
        // form itself. A row with all three editors hidden keeps an empty value and type.
        if (e.alfa->isVisibleTo(this)) {
            valore = e.alfa->Text();
            tipo = QStringLiteral("alfa");
        } else if (e.numero->isVisibleTo(this)) {
            valore = e.numero->Text();
            tipo = QStringLiteral("numerico");
        } else if (e.data->isVisibleTo(this)) {
            // An empty date is no value.
            const QDate d = e.data->Date();
            // 30 December 1899 is day zero of Delphi's TDateTime, so it counts as empty. The type
            // is "data" even then, so the reader must check the value too. Month and day take two
            // digits, as in 03/05.
            if (d.isValid() && d != QDate(1899, 12, 30))
                valore = d.toString(QStringLiteral("yyyy/MM/dd"));
            tipo = QStringLiteral("data");
        }
    }
    set_ModalResult(vcl::mrOk);
    Close();
}

void TVISARCFI::v_esciClick()
{
    // Only the values are emptied; filtro keeps the last confirmed choice, and mrAbort tells the
    // caller that nothing was confirmed.
    for (QString* f : filtri())
        f->clear();
    set_ModalResult(vcl::mrAbort);
    Close();
}

void TVISARCFI::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (!esc_chiude_lookup(this, key, shift))
        TBASE::FormKeyDown(key, shift);
}

void TVISARCFI::v_crea_filtroClick()
{
    // The saved-filter screen lives above the lookup library: it is made by its registered name.
    const vcl::RegisteredClass* classe = vcl::FindClass(visarcfi_classe_filtri);
    if (!classe) {
        mostra_messaggio(0,
                         QStringLiteral("programma di gestione dei filtri non disponibile: ") + visarcfi_classe_filtri);
        return;
    }
    vcl::TForm* schermata = crea_form_registrata(*classe, this);
    auto* lanciabile = dynamic_cast<tschermata_lanciabile*>(schermata);
    // A form that isn't launchable, or whose esegui_form is false, is not shown but is still freed
    // below.
    if (lanciabile && lanciabile->esegui_form) {
        // The table name goes in first; the second element is left empty.
        lanciabile->codice = QVariantList{nome_tabella.toUpper(), QString()};
        schermata->ShowModal();
    }
    vcl::TForm::Free(schermata);
}

void inizializza_QVVISARCFI() { vcl::register_form<TVISARCFI>(QStringLiteral("TVISARCFI")); }
