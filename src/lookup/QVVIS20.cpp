#include "QVVIS20.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TDBTableView.h"
#include "TDataSource.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzMemo.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "Variants.h"
#include "azioni_lookup.h"
#include "componenti_lookup.h"
#include "layout_griglia.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QString vis20_no_filtro = QStringLiteral("no filtro");
const QString vis20_limite_vuoto = QStringLiteral("limit 0");

vcl::TMenuItem* vis20_voce(vcl::TPopupMenu* menu, const char* nome, const QString& testo)
{
    auto* v = new vcl::TMenuItem(menu);
    v->setObjectName(QLatin1String(nome));
    v->set_Caption(testo);
    menu->Items()->Add(v);
    return v;
}

bool vis20_testo_o_data(TFieldType t)
{
    return t == ftString || t == ftWideString || t == ftWideMemo || t == ftMemo || t == ftDate || t == ftDateTime ||
        t == ftTime;
}

bool vis20_numerico(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftLargeint || t == ftFloat; }

// A number as the user types it: "12,5" or "12.5".
bool vis20_numero(const QString& testo)
{
    QString t = testo.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

bool vis20_ha_where(const QString& testo)
{
    static const QRegularExpression parola(QStringLiteral("\\bwhere\\b"));
    return testo.contains(parola);
}

} // namespace

TVIS20::TVIS20(QWidget* owner) : TBASE(owner) {}

TVIS20::~TVIS20() = default;

void TVIS20::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VIS20"));
    resize(997, 640);
    set_KeyPreview(true);
    query = vcl::query(this, QStringLiteral("query"), nullptr);
    query_ds = create_ds(query);
    const QString sql_vis = QStringLiteral(
        "select *\r\nfrom vis\r\nwhere utn_codice = :utn_codice and codice = :codice");
    vis = vcl::query(this, QStringLiteral("vis"), ARC->arc, sql_vis);
    vis_utente = vcl::query(this, QStringLiteral("vis_utente"), ARC->arc, sql_vis);
    statusbar = vcl::componente<vcl::TRzStatusBar>(this, QStringLiteral("statusbar"));
    statusbar->set_SimplePanel(true);
    statusbar->set_Align(vcl::alBottom);
    crea_pannello_superiore();
    crea_griglia();
    collega_eventi();
    collega_eventi_impostazioni();
}

void TVIS20::crea_pannello_superiore()
{
    pannello_superiore = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_superiore"), {0, 0, 997, 110});
    pannello_superiore->set_Align(vcl::alTop);
    v_gruppo_filtro_globale = vcl::componente<vcl::TRzGroupBox>(pannello_superiore,
                                                                QStringLiteral("v_gruppo_filtro_globale"),
                                                                {5, 2, 400, 104}, QStringLiteral("filtro globale"));
    v_filtro = vcl::componente<trzedit_vx>(v_gruppo_filtro_globale, QStringLiteral("v_filtro"), {10, 20, 290, 22});
    v_filtro->setToolTip(QStringLiteral("filtro globale su tutti i campi visibili"));
    v_cerca = vcl::componente<vcl::TRzButton>(v_gruppo_filtro_globale, QStringLiteral("v_cerca"), {305, 20, 85, 22},
                                              QStringLiteral("cerca"));
    v_cerca->set_Hint(QStringLiteral("applica il filtro globale"));
    v_maiuscolo_minuscolo = vcl::componente<vcl::TRzCheckBox>(
        v_gruppo_filtro_globale, QStringLiteral("v_maiuscolo_minuscolo"), {10, 46, 250, 18},
        QStringLiteral("differenzia MAIUSCOLO da minuscolo"));
    v_esercizio_fiscale = vcl::componente<vcl::TRzCheckBox>(v_gruppo_filtro_globale,
                                                            QStringLiteral("v_esercizio_fiscale"), {10, 64, 180, 18},
                                                            QStringLiteral("solo esercizio attivo"));
    v_obsoleti = vcl::componente<vcl::TRzCheckBox>(v_gruppo_filtro_globale, QStringLiteral("v_obsoleti"),
                                                   {200, 64, 150, 18}, QStringLiteral("anche obsoleti"));
    v_filtro_apertura = vcl::componente<vcl::TRzCheckBox>(v_gruppo_filtro_globale, QStringLiteral("v_filtro_apertura"),
                                                          {10, 82, 180, 18}, QStringLiteral("filtra in apertura"));
    v_filtro_apertura->setToolTip(QStringLiteral("spunta per filtrare la griglia all'apertura del programma"));

    v_gruppo_visualizzazione = vcl::componente<vcl::TRzGroupBox>(pannello_superiore,
                                                                 QStringLiteral("v_gruppo_visualizzazione"),
                                                                 {410, 2, 180, 104}, QStringLiteral("visualizzazione"));
    v_campi = vcl::componente<vcl::TRzButton>(v_gruppo_visualizzazione, QStringLiteral("v_campi"), {10, 20, 160, 22},
                                              QStringLiteral("gestione colonne"));
    v_campi->set_Hint(QStringLiteral("definizione dei campi da visualizzare"));
    v_ordinamento = vcl::componente<vcl::TRzButton>(v_gruppo_visualizzazione, QStringLiteral("v_ordinamento"),
                                                    {10, 46, 130, 22}, QStringLiteral("ordinamento"));
    v_ordinamento->set_Hint(QStringLiteral("sequenza colonne ordinate"));
    menu_ordinamento = new vcl::TPopupMenu(this);
    menu_ordinamento->setObjectName(QStringLiteral("menu_ordinamento"));
    v_annulla_ordinamento = vcl::componente<vcl::TRzButton>(
        v_gruppo_visualizzazione, QStringLiteral("v_annulla_ordinamento"), {145, 46, 25, 22}, QStringLiteral("X"));
    v_annulla_ordinamento->set_Hint(QStringLiteral("annulla ordinamento colonne attivo"));
    v_salva_layout = vcl::componente<vcl::TRzButton>(v_gruppo_visualizzazione, QStringLiteral("v_salva_layout"),
                                                     {10, 72, 160, 22}, QStringLiteral("salva impostazione attiva"));
    v_salva_layout->set_Hint(
        QStringLiteral("salva la vista e le impostazioni attive per riproporla all'accesso successivo"));

    v_gruppo_filtro = vcl::componente<vcl::TRzGroupBox>(pannello_superiore, QStringLiteral("v_gruppo_filtro"),
                                                        {595, 2, 300, 104}, QStringLiteral("filtro"));
    v_reset_filtro = vcl::componente<vcl::TRzButton>(v_gruppo_filtro, QStringLiteral("v_reset_filtro"),
                                                     {10, 20, 130, 22}, QStringLiteral("reset filtro [F6]"));
    v_reset_filtro->set_Hint(QStringLiteral("annulla filtro attivo"));
    v_carica_filtro = vcl::componente<vcl::TRzButton>(v_gruppo_filtro, QStringLiteral("v_carica_filtro"),
                                                      {10, 46, 130, 22}, QStringLiteral("carica filtro salvato"));
    v_carica_filtro->set_Hint(QStringLiteral("carica il filtro salvato"));
    v_salva_filtro = vcl::componente<vcl::TRzButton>(v_gruppo_filtro, QStringLiteral("v_salva_filtro"),
                                                     {10, 72, 130, 22}, QStringLiteral("salva filtro attuale"));
    v_salva_filtro->set_Hint(QStringLiteral("salva il filtro attuale per renderlo disponibile al prossimo accesso"));
    v_etichetta_filtro_extra = vcl::componente<vcl::TRzLabel>(
        v_gruppo_filtro, QStringLiteral("v_etichetta_filtro_extra"), {145, 18, 150, 16});
    v_etichetta_filtro_extra->set_Caption(QStringLiteral("filtro extra"));
    v_filtro_impostato = vcl::componente<vcl::TRzMemo>(v_gruppo_filtro, QStringLiteral("v_filtro_impostato"),
                                                       {145, 36, 150, 62});
    v_filtro_impostato->set_ReadOnly(true);

    v_scegli = vcl::componente<vcl::TRzButton>(pannello_superiore, QStringLiteral("v_scegli"), {900, 10, 90, 40},
                                               QStringLiteral("scegli"));
    v_esci = vcl::componente<vcl::TRzButton>(pannello_superiore, QStringLiteral("v_esci"), {900, 60, 90, 40},
                                             QStringLiteral("esci"));
}

void TVIS20::crea_griglia()
{
    cx_griglia = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("cx_griglia"));
    cx_griglia->set_Align(vcl::alClient);
    cx_griglia->setToolTip(QStringLiteral("clicca l'intestazione di una colonna per ordinare - shift + click per "
                                          "ordinamento multiplo - ctrl + click per rimuovere dall'ordinamento "));
    cx_griglia_tabella = vcl::componente<vcl::TDBTableView>(cx_griglia, QStringLiteral("cx_griglia_tabella"));
    vcl::set_align(cx_griglia_tabella, vcl::alClient);
    cx_griglia_tabella->set_DataSource(query_ds);
    cx_griglia_tabella->set_filter_row_patterns(true);
    cx_griglia_tabella->set_filter_info(
        QStringLiteral("filtro per colonna [F2 = iniziale][F3 = finale][F4 = completo][INVIO = esatto]"));
    cx_griglia_tabella->set_navigator_info(QStringLiteral("[RecordIndex] di [RecordCount]"));
    cx_griglia_tabella->set_empty_text(QStringLiteral("<nessun dato>"));
    cx_griglia_tabella->set_busy_text(QStringLiteral("attendere..."));
    cx_griglia_tabella->table()->verticalHeader()->setDefaultSectionSize(20);

    Popup_griglia = new vcl::TPopupMenu(this);
    Popup_griglia->setObjectName(QStringLiteral("Popup_griglia"));
    menu_esporta_xls = vis20_voce(Popup_griglia, "menu_esporta_xls",
                                  QStringLiteral("esportazione dati in formato Excel / Open Office [XLS]"));
    menu_esporta_xlsx = vis20_voce(Popup_griglia, "menu_esporta_xlsx",
                                   QStringLiteral("esportazione dati in formato Excel / Open Office [XLSX]"));
    menu_esporta_html = vis20_voce(Popup_griglia, "menu_esporta_html",
                                   QStringLiteral("esportazione dati in formato HTML"));
    menu_esporta_xml = vis20_voce(Popup_griglia, "menu_esporta_xml",
                                  QStringLiteral("esportazione dati in formato XML"));
    menu_esporta_txt = vis20_voce(Popup_griglia, "menu_esporta_txt",
                                  QStringLiteral("esportazione dati in formato TXT"));
    Popup_griglia->attach_to(cx_griglia_tabella->table());
}

void TVIS20::collega_eventi()
{
    connect(cx_griglia_tabella, &vcl::TDBTableView::activated_row, this, [this](int) { scegli_e_chiudi(); });
    connect(cx_griglia_tabella, &vcl::TDBTableView::typed_character, this, [this](QChar c) { griglia_carattere(c); });
    connect(cx_griglia_tabella, &vcl::TDBTableView::filter_changed, this, [this] { riapri_senza_limite(); });
    v_cerca->OnClick = [this](QObject*) { applica_filtro_globale(); };
    v_reset_filtro->OnClick = [this](QObject*) { annulla_filtro(); };
    v_scegli->OnClick = [this](QObject*) { scegli_e_chiudi(); };
    v_esci->OnClick = [this](QObject*) { Close(); };
    v_maiuscolo_minuscolo->OnClick = [this](QObject*) {
        cx_griglia_tabella->set_filter_case_sensitive(v_maiuscolo_minuscolo->Checked());
    };
    v_esercizio_fiscale->OnClick = [this](QObject*) {
        filtro_esercizio = v_esercizio_fiscale->Checked()
            ? nome_tabella + QStringLiteral(".ese_codice = :esercizio_attivo")
            : QString();
        if (!query_aperta)
            return;
        esegui_query(false);
        assegna_fuoco_controllo(cx_griglia_tabella->table());
    };
    v_obsoleti->OnClick = [this](QObject*) {
        imposta_filtro_obsoleti();
        if (!query_aperta)
            return;
        esegui_query(false);
        assegna_fuoco_controllo(cx_griglia_tabella->table());
    };
    v_filtro->OnEnter = [this](QObject*) {
        statusbar->set_SimpleText(QStringLiteral("filtro globale"));
        v_filtro->setCursorPosition(int(v_filtro->Text().size()));
    };
    cx_griglia_tabella->table()->installEventFilter(this);
}

// ---- show -------------------------------------------------------------------

void TVIS20::FormShow()
{
    TBASE::FormShow();
    ARC->archivio.controllo_concluso = false;
    query->set_Connection(databasename);
    if (ARC->aspetto.modalita_touch) {
        QFont f = cx_griglia_tabella->font();
        f.setPointSize(14);
        cx_griglia_tabella->setFont(f);
    }
    v_scegli->setVisible(ARC->aspetto.modalita_touch);
    v_esci->setVisible(ARC->aspetto.modalita_touch);
    if (QGuiApplication::screens().size() == 1)
        setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    if (lista_multiselezione)
        lista_multiselezione->clear();
    cx_griglia_tabella->set_multi_select(multiselezione == QStringLiteral("si"));
    if (!leggi_definizione())
        return;
    v_maiuscolo_minuscolo->set_Checked(vis->FieldByName(QStringLiteral("maiuscolo_minuscolo"))->AsString() ==
                                       QStringLiteral("si"));
    cx_griglia_tabella->set_filter_case_sensitive(v_maiuscolo_minuscolo->Checked());
    imposta_titolo();
    campi_chiave = vis->FieldByName(QStringLiteral("codice_ritorno"))->AsString().split(u';');
    tipo_filtro = tipo_filtro_iniziale();
    imposta_valore_iniziale();
    analizza_sql();
    imposta_opzioni();
    esegui_query(true);
    query_aperta = true;
    carica_layout();
    applica_filtro_iniziale();
}

bool TVIS20::leggi_definizione()
{
    const QString codice = nomelookup.toUpper();
    // A text without where names no search column: refused like a missing
    // definition, as the classic window refuses it.
    if ((vis->apri({{"utn_codice", ARC->sessione.utente_attivo}, {"codice", codice}}) ||
         vis->apri({{"utn_codice", QStringLiteral("VELM")}, {"codice", codice}})) &&
        normalizza_testo_lookup(vis->FieldByName(QStringLiteral("testo_sql"))->AsString())
            .contains(QStringLiteral("where ")))
        return true;
    cx_griglia->hide();
    cx_griglia_tabella->set_DataSource(nullptr);
    mostra_messaggio(0, QStringLiteral("non esiste la query di lookup: ") + nomelookup);
    return false;
}

void TVIS20::imposta_titolo()
{
    const auto campo = [this](const char* nome) { return vis->FieldByName(QLatin1String(nome))->AsString(); };
    QString descrizione = campo("descrizione");
    const QString codice = campo("codice");
    for (const char* tbl : {"TBL01", "TBL02"})
        if (codice == QLatin1String(tbl) &&
            ARC->cerca_record(ARC->arc, QStringLiteral("pgp"), QStringLiteral("prg_codice"),
                              QStringLiteral("descrizione"), QStringLiteral("GES") + QLatin1String(tbl)))
            descrizione = ARC->dataset_ricerca_arc->FieldByName(QStringLiteral("descrizione"))->AsString().toLower();
    set_Caption(QStringLiteral("VIS ") + codice + u' ' + campo("utn_codice") + QStringLiteral("  Visualizzazione ") +
                descrizione);
}

QString TVIS20::tipo_filtro_iniziale() const
{
    const QString definizione = vis->FieldByName(QStringLiteral("tipo_filtro"))->AsString();
    if (definizione != QStringLiteral("standard"))
        return definizione;
    return ARC->archivio.filtro_apertura_lookup == QStringLiteral("si") ? QStringLiteral("completo") : vis20_no_filtro;
}

void TVIS20::imposta_valore_iniziale()
{
    QVariant& v = ARC->passaggio.valore_lookup;
    if (!vcl::VarIsArray(v)) {
        v_filtro->set_Text(vcl::VarIsNull(v) ? QString() : v.toString());
        return;
    }
    const QVariantList elementi = v.toList();
    if (campi_chiave.size() > 2) {
        v_filtro->set_Text(elementi.value(0).toString());
        return;
    }
    const QString secondo = elementi.value(1).toString();
    if (secondo.isEmpty()) {
        v_filtro->set_Text(elementi.value(0).toString());
        return;
    }
    v_filtro->set_Text(secondo);
    if (campi_chiave.size() == 1)
        v = secondo;
}

void TVIS20::analizza_sql()
{
    testo_sql = vis->FieldByName(QStringLiteral("testo_sql"))->AsString();
    const definizione_lookup d = leggi_definizione_griglia(testo_sql);
    campi_sql = d.campi_sql;
    from_sql = d.from_sql;
    join_sql = d.join_sql;
    where_sql = d.where_sql;
    order_sql = d.order_sql;
    nome_tabella = d.nome_tabella;
    campi_fisici = d.lista_campi_fisici;
    campi_logici = d.lista_campi_logici;
    lista_tabelle = d.lista_tabelle;
    larghezze_colonne = ::larghezze_colonne(vis->FieldByName(QStringLiteral("larghezza_colonne"))->AsString(),
                                            int(campi_fisici.size()));
    testo_sql = normalizza_testo_lookup(testo_sql);
    ex_colonna_ricerca.clear();
    filtro_extra.clear();
    parametri_filtri.clear();
    if (where_sql.isEmpty())
        return;
    ex_colonna_ricerca = d.colonna_ordinamento;
    filtro_extra = filtro_extra_vis(vis, {filtro_01, filtro_02, filtro_03}, parametri_filtri);
}

void TVIS20::imposta_opzioni()
{
    v_esercizio_fiscale->set_Checked(false);
    v_esercizio_fiscale->setEnabled(false);
    v_obsoleti->setEnabled(false);
    filtro_esercizio.clear();
    if (campi_logici.contains(QStringLiteral("esercizio"))) {
        v_esercizio_fiscale->setEnabled(true);
        v_esercizio_fiscale->set_Checked(true);
    }
    if (campi_logici.contains(QStringLiteral("obsoleto"))) {
        v_obsoleti->setEnabled(true);
        imposta_filtro_obsoleti();
    }
    v_filtro_apertura->set_Checked(tipo_filtro != vis20_no_filtro);
}

void TVIS20::imposta_filtro_obsoleti()
{
    filtro_obsoleto = v_obsoleti->Checked() ? QString() : nome_tabella + QStringLiteral(".obsoleto = 'no'");
}

QString TVIS20::aggiungi_condizione(const QString& testo, const QString& condizione)
{
    if (condizione.isEmpty())
        return testo;
    return testo + (vis20_ha_where(testo) ? QStringLiteral(" and ( ") : QStringLiteral(" where ( ")) + condizione +
        QStringLiteral(" )");
}

void TVIS20::esegui_query(bool apertura)
{
    const disposizione_conservata disposizione(*cx_griglia_tabella);
    query->Close();
    QStringList righe{QStringLiteral("select "), campi_sql, from_sql};
    if (!join_sql.isEmpty())
        righe << join_sql;
    QString testo = righe.join(QStringLiteral("\r\n"));
    testo = aggiungi_condizione(testo, filtro_esercizio);
    testo = aggiungi_condizione(testo, filtro_obsoleto);
    if (!filtro_extra.isEmpty()) {
        const bool con_and = filtro_extra.trimmed().toLower().startsWith(QStringLiteral("and "));
        if (vis20_ha_where(testo))
            testo += con_and ? QStringLiteral("\r\n") + filtro_extra
                             : QStringLiteral("\r\nand (\r\n") + filtro_extra + QStringLiteral("\r\n)");
        else // a leading "and" has nothing before it to join
            testo += QStringLiteral("\r\nwhere (\r\n") + (con_and ? filtro_extra.trimmed().mid(4) : filtro_extra) +
                QStringLiteral("\r\n)");
    }
    QString memo = filtro_extra + QStringLiteral("\r\n");
    for (auto i = parametri_filtri.cbegin(); i != parametri_filtri.cend(); ++i)
        memo.replace(u':' + i.key(), u'\'' + i.value().toString() + u'\'');
    v_filtro_impostato->set_Text(memo.startsWith(QStringLiteral("123456=123456")) ? QString() : memo);
    if (apertura && tipo_filtro != vis20_no_filtro && v_filtro->Text().isEmpty())
        testo += QStringLiteral("\r\n") + vis20_limite_vuoto;
    query->SQL().set_Text(testo);
    parametri_lookup valori = parametri_filtri;
    valori.insert(QStringLiteral("esercizio_attivo"), ARC->esercizio.esercizio_attivo);
    for (int i = 0; i < query->ParamCount(); ++i) {
        TParam* p = query->Params(i);
        if (valori.contains(p->Name()))
            p->set_Value(valori.value(p->Name()));
        else
            p->Clear();
    }
    cx_griglia_tabella->set_busy(true);
    {
        const auto libera = qScopeGuard([this] { cx_griglia_tabella->set_busy(false); });
        query->Open();
    }
    disposizione.ripristina(*cx_griglia_tabella);
}

// The first filter loads every row: the grid then filters them itself.
void TVIS20::riapri_senza_limite()
{
    if (!query->SQL().Text().contains(vis20_limite_vuoto))
        return;
    const disposizione_conservata disposizione(*cx_griglia_tabella);
    query->Close();
    QString testo = query->SQL().Text();
    testo.remove(vis20_limite_vuoto);
    query->SQL().set_Text(testo.trimmed());
    query->Open();
    disposizione.ripristina(*cx_griglia_tabella);
}

// ---- filters --------------------------------------------------------------------

void TVIS20::applica_filtro_iniziale()
{
    const QString testo = v_filtro->Text();
    if (testo.isEmpty() || !query->Active())
        return;
    if (tipo_filtro == vis20_no_filtro) {
        posiziona(testo);
        return;
    }
    const TField* f = query->FindField(caption_di(campi_chiave.value(0)));
    if (!f)
        return;
    const TFieldType t = f->DataType();
    if (vis20_testo_o_data(t))
        applica_filtro_globale();
    else if (vis20_numerico(t) && testo != QStringLiteral("0")) {
        if (vis20_numero(testo)) {
            cx_griglia_tabella->begin_filter_update();
            cx_griglia_tabella->clear_filter();
            cx_griglia_tabella->set_filter_operator(vcl::TDBTableView::filter_join::all);
            for (int c = 0; c < cx_griglia_tabella->column_count(); ++c)
                if (cx_griglia_tabella->column_field(c).compare(f->FieldName(), Qt::CaseInsensitive) == 0)
                    cx_griglia_tabella->set_filter_condition(c, testo.trimmed());
            cx_griglia_tabella->end_filter_update();
        } else
            applica_filtro_globale();
    }
}

// The first shown row whose search field begins with the text, case ignored.
void TVIS20::posiziona(const QString& testo)
{
    int colonna = -1;
    const auto ordinamento = cx_griglia_tabella->sort_keys();
    if (!ordinamento.empty())
        colonna = ordinamento.front().column;
    for (int c = 0; colonna < 0 && c < cx_griglia_tabella->column_count(); ++c)
        if (cx_griglia_tabella->column_field(c).compare(ex_colonna_ricerca, Qt::CaseInsensitive) == 0)
            colonna = c;
    if (colonna < 0)
        return;
    for (int r = 0; r < cx_griglia_tabella->row_count(); ++r)
        if (cx_griglia_tabella->cell_text(r, colonna).startsWith(testo, Qt::CaseInsensitive)) {
            cx_griglia_tabella->set_current_row(r);
            cx_griglia_tabella->table()->scrollTo(cx_griglia_tabella->table()->currentIndex());
            return;
        }
}

void TVIS20::applica_filtro_globale()
{
    const QString testo = v_filtro->Text();
    cx_griglia_tabella->begin_filter_update();
    cx_griglia_tabella->clear_filter();
    cx_griglia_tabella->set_filter_operator(vcl::TDBTableView::filter_join::any);
    if (!testo.isEmpty())
        for (int c = 0; c < cx_griglia_tabella->column_count(); ++c)
            if (cx_griglia_tabella->column_field(c).compare(QStringLiteral("obsoleto"), Qt::CaseInsensitive) != 0)
                cx_griglia_tabella->set_filter_condition(c, u'%' + testo + u'%');
    cx_griglia_tabella->end_filter_update();
    assegna_fuoco_controllo(cx_griglia_tabella->table());
}

void TVIS20::annulla_filtro()
{
    v_filtro->set_Text(QString());
    cx_griglia_tabella->begin_filter_update();
    cx_griglia_tabella->clear_filter();
    cx_griglia_tabella->set_filter_operator(vcl::TDBTableView::filter_join::all);
    cx_griglia_tabella->end_filter_update();
}

// ---- the choice ---------------------------------------------------------------------

QString TVIS20::caption_di(const QString& espressione) const
{
    const int i = int(campi_fisici.indexOf(espressione.trimmed()));
    return i < 0 ? espressione.trimmed() : campi_logici.value(i);
}

QVariant TVIS20::valore_chiave(const QString& campo, int record) const
{
    const TField* f = query->FindField(caption_di(campo));
    if (!f)
        throw vcl::Exception(QStringLiteral("campo di ritorno non presente nella query: ") + campo);
    return record < 0 ? f->Value() : query->value_at(record, f->Index());
}

bool TVIS20::restituisci_scelta()
{
    const int riga = cx_griglia_tabella->current_row();
    if (!query->Active() || query->IsEmpty() || riga < 0)
        return false;
    const int record = cx_griglia_tabella->record_of_row(riga);
    QStringList campi = campi_chiave;
    if (campi.size() > 1 && campi.last().trimmed().isEmpty())
        campi.removeLast();
    if (multiselezione != QStringLiteral("si")) {
        if (campi.size() == 1)
            ARC->passaggio.valore_lookup = valore_chiave(campi[0], record);
        else {
            QVariantList elementi;
            for (const QString& c : campi)
                elementi << valore_chiave(c, record);
            ARC->passaggio.valore_lookup = elementi;
        }
        return true;
    }
    if (campi.size() > 2) {
        mostra_messaggio(200, QStringLiteral("codice non assegnabile"));
        return false;
    }
    const QString campo = campi.last();
    if (lista_multiselezione) {
        lista_multiselezione->clear();
        const std::vector<int> scelti = cx_griglia_tabella->selected_records();
        if (scelti.empty()) {
            const QVariant v = valore_chiave(campo, record);
            if (v.isValid() && !vcl::VarIsNull(v))
                lista_multiselezione->append(v.toString());
        }
        for (int r : scelti)
            lista_multiselezione->append(valore_chiave(campo, r).toString());
    }
    ARC->passaggio.valore_lookup = campi.size() == 2 ? QVariant(QVariantList{QString(), QString()})
                                                     : QVariant(QString());
    return true;
}

void TVIS20::scegli_e_chiudi()
{
    if (!restituisci_scelta())
        return;
    set_ModalResult(vcl::mrOk);
    Close();
}

void TVIS20::apri_gestione() { esegui_gestione_lookup(programma_gestione, ARC->passaggio.valore_lookup); }

void TVIS20::ctrl_lookup_articoli(const QString& nome)
{
    if (!scegli_codice_articolo(nome))
        return;
    set_ModalResult(vcl::mrOk);
    Close();
}

// ---- keys ---------------------------------------------------------------------------

int TVIS20::colonna_filtro_attiva() const { return cx_griglia_tabella->filter_row_column(focusWidget()); }

void TVIS20::griglia_carattere(QChar key)
{
    if (key < u' ' || key > u'z')
        return;
    v_filtro->set_Text(QString(key));
    assegna_fuoco_controllo(v_filtro);
    v_filtro->setCursorPosition(1);
}

// F2, F3, F4 and Enter in a filter-row editor: its column's pattern.
bool TVIS20::tasto_riga_filtro(int key, Qt::KeyboardModifiers m)
{
    const int colonna = colonna_filtro_attiva();
    if (colonna < 0 || m != Qt::NoModifier)
        return false;
    const QString testo = cx_griglia_tabella->filter_edit(colonna)->text();
    QString modello;
    if (key == Qt::Key_F2)
        modello = testo + u'%';
    else if (key == Qt::Key_F3)
        modello = u'%' + testo;
    else if (key == Qt::Key_F4)
        modello = u'%' + testo + u'%';
    else if (vcl::tasto_invio(key))
        modello = testo;
    else
        return false;
    cx_griglia_tabella->begin_filter_update();
    cx_griglia_tabella->set_filter_operator(vcl::TDBTableView::filter_join::all);
    cx_griglia_tabella->set_filter_condition(colonna, modello);
    cx_griglia_tabella->end_filter_update();
    return true;
}

// Tab on the filter row: the next column's editor, the last wrapping to the
// first; from the rows: the filter row of the current column.
void TVIS20::sposta_su_riga_filtro()
{
    const int n = cx_griglia_tabella->column_count();
    if (n == 0)
        return;
    const int colonna = colonna_filtro_attiva();
    const int corrente = cx_griglia_tabella->table()->currentIndex().column();
    cx_griglia_tabella->focus_filter_row(colonna >= 0 ? (colonna + 1) % n : qMax(0, corrente));
}

void TVIS20::tasto_esc_premuto()
{
    if (!v_filtro->Text().isEmpty()) {
        v_filtro->set_Text(QString());
        assegna_fuoco_controllo(v_filtro);
        return;
    }
    tasto_esc = true;
    Close();
}

void TVIS20::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool invio = vcl::tasto_invio(key);
    const bool in_filtro = focusWidget() == v_filtro;
    if (tasto_riga_filtro(key, m)) {
        key = 0;
        return;
    }
    if (key == Qt::Key_Escape && m == Qt::NoModifier) {
        key = 0;
        tasto_esc_premuto();
    } else if (key == Qt::Key_F6 && m == Qt::NoModifier) {
        key = 0;
        annulla_filtro();
    } else if ((key == Qt::Key_Tab && m == Qt::NoModifier && colonna_filtro_attiva() >= 0) ||
               (key == Qt::Key_F3 && m == Qt::ControlModifier) || (key == Qt::Key_G && m == Qt::ControlModifier)) {
        key = 0;
        sposta_su_riga_filtro();
    } else if (key == Qt::Key_F5 && m == Qt::NoModifier) {
        key = 0;
        apri_gestione();
    } else if (const QString codici = lookup_codici_articolo(key, m, nomelookup); !codici.isEmpty()) {
        key = 0;
        ctrl_lookup_articoli(codici);
    } else if (invio && m == Qt::ControlModifier && focusWidget() == cx_griglia_tabella->table()) {
        key = 0;
        assegna_fuoco_controllo(v_filtro);
    } else if (invio && m == Qt::NoModifier && in_filtro) {
        key = 0;
        applica_filtro_globale();
    } else if (key == Qt::Key_Delete && m == Qt::ControlModifier && in_filtro) {
        key = 0;
        annulla_filtro();
    }
    if (key != 0)
        TBASE::FormKeyDown(key, shift);
}

bool TVIS20::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && cx_griglia_tabella && watched == cx_griglia_tabella->table())
        statusbar->set_SimpleText(QStringLiteral("[Invio o Doppio Click = selezione record] - [Ctrl+Invio o carattere "
                                                 "alfanumerico = impostazione filtro]"));
    return TBASE::eventFilter(watched, event);
}
