/*
 * Lists the sales prices of one article and works in two ways. Without `aggiorna` the panels are
 * hidden and a row is only picked or opened in its own program. With it, the caller's purchase
 * price and discounts give a net cost, from which calcola_prezzo_listino derives a sales price by
 * markup category and VAT; v_aggiornaClick then writes it to the list. The grid's current row
 * feeds the lower panel as the user enters it, and leaving the panel empties it. Net prices are
 * recomputed after each change of price or discount.
 */
#include "QVVISLSV.h"

#include "AlignControls.h"
#include "DataBoundComponent.h"
#include "DMARC.h"
#include "FormKit.h"
#include "TColumn.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "ZZLSVCOL.h"
#include "collegamento_archivio.h"
#include "finestre_prezzi.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The article's rows of every sales list valid at the date. An article
// without a subgroup or a commodity group still lists its prices: the
// markup category then falls through to the next source.
const char* const testo_listini_vendita = R"(select tlv.codice, tlv.descrizione tlv_descrizione, lsv.prezzo,
lsv.tsm_codice, tlv.tva_codice, tiv_vendite.percentuale tiv_percentuale_vendite,
tiv_acquisti.percentuale tiv_percentuale_acquisti, tsm.descrizione tsm_descrizione, lsv.data_inizio, lsv.data_fine,
tlv.iva_inclusa,
case when tlv.trl_codice <> '' then tlv.trl_codice when coalesce(ts3.trl_codice, '') <> '' then ts3.trl_codice
else coalesce(tgm.trl_codice, '') end trl_codice,
case when lsv.tsm_codice = '' then lsv.prezzo
else round(lsv.prezzo * coalesce(tsm.percentuale_totale, 100) / 100, 6) end prezzo_netto,
tlv.sconto_massimo, tlv.blocco_sconto_massimo, tlv.password_sconto_massimo, art.tum_codice, art.tum_codice_vendite,
lsv.tum_prezzo
from lsv
inner join tlv on tlv.codice = lsv.tlv_codice
inner join art on art.codice = lsv.art_codice
inner join tiv tiv_vendite on tiv_vendite.codice = art.tiv_codice_vendite
inner join tiv tiv_acquisti on tiv_acquisti.codice = art.tiv_codice_acquisti
left join ts3 on ts3.codice = art.ts3_codice
left join tgm on tgm.codice = art.tgm_codice
left join tsm on tsm.codice = lsv.tsm_codice
where lsv.art_codice = :art_codice and lsv.data_inizio <= :data_inizio and lsv.data_fine >= :data_fine
order by tlv.codice)";

// The field names must match the aliases of the query above. The tax rates, the VAT flag and the
// discount limits are read with each row but not shown; scegli_riga uses them.
constexpr colonna_finestra_prezzi colonne_listini_vendita[] = {
    {"codice", "listino", 50},
    {"tlv_descrizione", "descrizione", 160},
    {"tva_codice", "valuta", 40},
    {"tum_codice", "u.m.", 40},
    {"prezzo", "prezzo", 80},
    {"tsm_codice", "s/m", 40},
    {"tsm_descrizione", "descrizione", 120},
    {"prezzo_netto", "prezzo netto", 80},
    {"data_inizio", "data inizio", 75},
    {"data_fine", "data fine", 75},
    {"tum_codice_vendite", "u.m. vendite", 60},
    {"trl_codice", "ricarico", 50},
    {"tum_prezzo", "prezzo u.m. vendite", 90},
};

// One column of the row a query finds for `codice`, or `se_manca`.
double valore_listini_vendita(TMyQuery_vx* q, const QString& campo, const QString& codice, double se_manca)
{
    // Opening and reading are one step, so the field is touched only when a row was found.
    return q->apri({{"codice", codice}}) ? q->FieldByName(campo)->AsFloat() : se_manca;
}

double valore_listini_vendita(const QString& sql, const QString& campo, const QString& codice, double se_manca)
{
    // A query of its own for this one reading, released on return; the window's shared queries
    // keep their position.
    const auto q = db::query(ARC->arcdit, sql);
    return valore_listini_vendita(q.get(), campo, codice, se_manca);
}

} // namespace

TVISLSV::TVISLSV(QWidget* owner) : TFORMBASE(owner) {}

// Defined here, where ZZLSVCOL.h is included, because a unique_ptr needs the complete type to
// delete its object.
TVISLSV::~TVISLSV() = default;

void TVISLSV::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("listini vendita"));
    resize(1000, 580);
    lsvcol = std::make_unique<TLSVCOL>();
    // The queries come before the panels, whose description fields are bound to them as they are
    // created.
    crea_query();
    crea_pannello_acquisto();
    crea_pannello_listino();
    crea_griglia();
}

void TVISLSV::crea_query()
{
    // Article, list and start date pick out the one row that scrivi_listino edits.
    lsv = vcl::query(this, QStringLiteral("lsv"), ARC->arcdit,
                     QStringLiteral("select * from lsv where art_codice = :art_codice and tlv_codice = :tlv_codice "
                                    "and data_inizio = :data_inizio"));
    tabella_controllo_tlv = vcl::query(
        this, QStringLiteral("tabella_controllo_tlv"), ARC->arcdit,
        QStringLiteral("select codice, descrizione, trl_codice, iva_inclusa from tlv where codice = :codice"));
    tabella_controllo_trl = vcl::query(this, QStringLiteral("tabella_controllo_trl"), ARC->arcdit,
                                       QStringLiteral("select codice, descrizione from trl where codice = :codice"));
    tabella_controllo_tsm = vcl::query(this, QStringLiteral("tabella_controllo_tsm"), ARC->arcdit,
                                       QStringLiteral("select codice, descrizione from tsm where codice = :codice"));
    tabella_controllo_art = vcl::query(
        this, QStringLiteral("tabella_controllo_art"), ARC->arcdit,
        QStringLiteral("select art.codice, concat(trim(art.descrizione1), ' ', art.descrizione2) "
                       "descrizione, art.tum_codice, art.obsoleto from art where art.codice = :codice"));
    const QString percentuale = QStringLiteral(
        "select codice, descrizione, percentuale_totale from tsm where codice = :codice");
    // Two queries with the same text, because each purchase discount has its own bound
    // description: with one query the second lookup would change the first description too.
    tabella_controllo_tsm_01 = vcl::query(this, QStringLiteral("tabella_controllo_tsm_01"), ARC->arcdit, percentuale);
    tabella_controllo_tsm_02 = vcl::query(this, QStringLiteral("tabella_controllo_tsm_02"), ARC->arcdit, percentuale);
}

trzedit_vx* TVISLSV::campo_codice(QWidget* pannello, const char* nome, const QString& etichetta, const QRect& posto,
                                  const char* archivio, const char* programma)
{
    // The label takes the field's name with the first two characters replaced, v_tlv_codice giving
    // l_tlv_codice, and sits 16 above the field. A field therefore needs a y of at least 16.
    vcl::componente<vcl::TRzLabel>(pannello, QStringLiteral("l_") + QLatin1String(nome).mid(2),
                                   {posto.x(), posto.y() - 16, posto.width(), 16}, etichetta);
    auto* campo = vcl::componente<trzedit_vx>(pannello, QLatin1String(nome), posto);
    campo->set_Hint(etichetta + QStringLiteral(" [F4 F5 F6]"));
    // The same name serves as archive and as table; the last entry is the program that maintains
    // it.
    imposta_lookup(
        campo,
        {QStringLiteral("arc.arcdit"), QLatin1String(archivio), QLatin1String(archivio), QLatin1String(programma)});
    return campo;
}

trzdbeditdescrizione_vx* TVISLSV::descrizione(QWidget* pannello, const char* nome, TMyQuery_vx* controllo,
                                              const char* campo, const QRect& posto)
{
    // Bound to the record of the check query, so the text changes whenever that query is opened
    // for another code, with no code here to copy it.
    auto* d = vcl::componente_dati<trzdbeditdescrizione_vx>(pannello, QLatin1String(nome), create_ds(controllo),
                                                            QLatin1String(campo), posto);
    d->set_TabStop(false);
    return d;
}

trznumericedit_vx* TVISLSV::campo_prezzo(QWidget* pannello, const char* nome, const QString& etichetta,
                                         const QRect& posto)
{
    // The label is created even with an empty text, because etichette_unita finds it by name later
    // and fills it with the unit.
    vcl::componente<vcl::TRzLabel>(pannello, QStringLiteral("l_") + QLatin1String(nome).mid(2),
                                   {posto.x(), posto.y() - 16, posto.width() + 30, 16}, etichetta);
    auto* e = vcl::componente<trznumericedit_vx>(pannello, QLatin1String(nome), posto);
    e->set_decimalplaces(ARC->formati.decimali_prezzo_ven);
    return e;
}

// What the caller's purchase row says, shown and not edited.
void TVISLSV::crea_pannello_acquisto()
{
    Panel1 = vcl::componente<vcl::TRzPanel>(this, "Panel1", {0, 0, 1000, 76});
    vcl::set_align(Panel1, vcl::alTop);
    v_art_codice = campo_codice(Panel1, "v_art_codice", QStringLiteral("codice articolo"), {8, 22, 140, 21}, "ART",
                                "GESART");
    v_art_descrizione = descrizione(Panel1, "v_art_descrizione", tabella_controllo_art, "descrizione",
                                    {8, 46, 300, 21});
    v_prezzo_acquisto = campo_prezzo(Panel1, "v_prezzo_acquisto", QStringLiteral("prezzo acquisto"),
                                     {320, 22, 100, 21});
    v_tsm_codice_frn = campo_codice(Panel1, "v_tsm_codice_frn", QStringLiteral("sconto fornitore"), {430, 22, 60, 21},
                                    "TSM", "GESTSM");
    v_tsm_descrizione_frn = descrizione(Panel1, "v_tsm_descrizione_frn", tabella_controllo_tsm_01, "descrizione",
                                        {430, 46, 170, 21});
    v_tsm_codice_art = campo_codice(Panel1, "v_tsm_codice_art", QStringLiteral("sconto articolo"), {610, 22, 60, 21},
                                    "TSM", "GESTSM");
    v_tsm_descrizione_art = descrizione(Panel1, "v_tsm_descrizione_art", tabella_controllo_tsm_02, "descrizione",
                                        {610, 46, 170, 21});
    v_prezzo_acquisto_netto = campo_prezzo(Panel1, "v_prezzo_acquisto_netto", QStringLiteral("prezzo acquisto netto"),
                                           {790, 22, 100, 21});
    // The fields are of two classes, so the list names their common base.
    for (vcl::TRzEdit* e : std::initializer_list<vcl::TRzEdit*>{v_art_codice, v_prezzo_acquisto, v_tsm_codice_frn,
                                                                v_tsm_codice_art, v_prezzo_acquisto_netto})
        e->set_ReadOnly(true);
}

void TVISLSV::crea_pannello_listino()
{
    Panel2 = vcl::componente<vcl::TRzPanel>(this, "Panel2", {0, 480, 1000, 100});
    vcl::set_align(Panel2, vcl::alBottom);
    // The panel's own enter and exit fill and empty its fields, so these hold values only while
    // the focus is inside it.
    Panel2->OnEnter = [this](QObject* s) { Panel2Enter(s); };
    Panel2->OnExit = [this](QObject* s) { Panel2Exit(s); };
    v_tlv_codice = campo_codice(Panel2, "v_tlv_codice", QStringLiteral("codice listino"), {8, 22, 60, 21}, "TLV",
                                "GESTLV");
    v_tlv_descrizione = descrizione(Panel2, "v_tlv_descrizione", tabella_controllo_tlv, "descrizione",
                                    {8, 46, 160, 21});
    v_trl_codice = campo_codice(Panel2, "v_trl_codice", QStringLiteral("categoria ricarico"), {180, 22, 60, 21}, "TRL",
                                "GESTRL");
    v_trl_descrizione = descrizione(Panel2, "v_trl_descrizione", tabella_controllo_trl, "descrizione",
                                    {180, 46, 160, 21});
    v_prezzo_listino = campo_prezzo(Panel2, "v_prezzo_listino", QStringLiteral("prezzo"), {350, 22, 100, 21});
    // At y 68 the label falls at 52, between the price field, which ends at 43, and this one.
    v_prezzo_listino_netto = campo_prezzo(Panel2, "v_prezzo_listino_netto", QString(), {350, 68, 100, 21});
    v_prezzo_listino_netto->set_ReadOnly(true);
    v_tsm_codice = campo_codice(Panel2, "v_tsm_codice", QStringLiteral("sconto listino"), {460, 22, 60, 21}, "TSM",
                                "GESTSM");
    v_tsm_descrizione = descrizione(Panel2, "v_tsm_descrizione", tabella_controllo_tsm, "descrizione",
                                    {460, 46, 160, 21});
    vcl::componente<vcl::TRzLabel>(Panel2, "l_data_inizio", {630, 6, 130, 16}, QStringLiteral("data inizio validità"));
    v_data_inizio = vcl::componente<trzdatetimeedit_vx>(Panel2, "v_data_inizio", {630, 22, 90, 21});
    v_prezzo_netto = vcl::componente<vcl::TRzCheckBox>(Panel2, "v_prezzo_netto", {630, 48, 150, 17},
                                                       QStringLiteral("prezzo acquisto netto"));
    v_tum_prezzo = campo_prezzo(Panel2, "v_tum_prezzo", QString(), {780, 22, 100, 21});
    v_tum_prezzo_netto = campo_prezzo(Panel2, "v_tum_prezzo_netto", QString(), {780, 68, 100, 21});
    v_tum_prezzo_netto->set_ReadOnly(true);
    v_aggiorna = vcl::componente<vcl::TRzButton>(Panel2, "v_aggiorna", {890, 20, 90, 25}, QStringLiteral("aggiorna"));
    v_aggiorna->setToolTip(QStringLiteral("aggiorna listino"));
    v_aggiorna->OnClick = [this](QObject* s) { v_aggiornaClick(s); };

    // A new list or markup category changes the price itself, while a new discount changes only
    // the net prices. A price typed by hand thus survives a change of discount but not one of list
    // or category.
    al_cambio_codice(v_tlv_codice, tabella_controllo_tlv, &TVISLSV::calcola_prezzo_listino);
    al_cambio_codice(v_trl_codice, tabella_controllo_trl, &TVISLSV::calcola_prezzo_listino);
    al_cambio_codice(v_tsm_codice, tabella_controllo_tsm, &TVISLSV::calcola_prezzi_netti);
    al_cambio_prezzo(v_prezzo_listino);
    al_cambio_prezzo(v_tum_prezzo);
    // The box chooses which purchase price the markup starts from, so the whole calculation runs
    // again.
    v_prezzo_netto->OnClick = [this](QObject*) { calcola_prezzo_listino(); };
    v_data_inizio->OnExit = [this](QObject*) {
        // The start date is part of the row's key, so the field is not left empty.
        if (!v_data_inizio->Date().isValid())
            v_data_inizio->set_Date(QDate::currentDate());
    };
}

// Ties a code field to its check query and to the calculation that depends on it. The text is kept
// on entry, by field, and compared on exit.
void TVISLSV::al_cambio_codice(trzedit_vx* campo, TMyQuery_vx* controllo, void (TVISLSV::*passo)())
{
    campo->OnEnter = [this, campo](QObject*) { valore_ingresso[campo] = campo->Text(); };
    campo->OnExit = [this, campo, controllo, passo](QObject*) {
        // Just passing through the field must not recalculate, or it would replace a price typed
        // by hand.
        if (valore_ingresso.value(campo).toString() == campo->Text())
            return;
        tabella_controllo(true, controllo, campo, false, nullptr, nullptr, nullptr);
        (this->*passo)();
    };
}

void TVISLSV::al_cambio_prezzo(trznumericedit_vx* campo)
{
    // Both sides of the comparison are rounded to the price decimals, so differences that cannot
    // be seen count as no change: with two decimals 10.001 and 10.004 are both 10.00.
    const auto arrotondato = [campo] { return arrotonda(quint16(ARC->formati.decimali_prezzo_ven), campo->Value()); };
    campo->OnEnter = [this, campo, arrotondato](QObject*) { valore_ingresso[campo] = arrotondato(); };
    // Only the net prices follow a typed price. calcola_prezzo_listino would overwrite what was
    // just typed.
    campo->OnExit = [this, campo, arrotondato](QObject*) {
        if (valore_ingresso.value(campo).toDouble() != arrotondato())
            calcola_prezzi_netti();
    };
}

void TVISLSV::crea_griglia()
{
    v_griglia = griglia_prezzi(this, query_ds, QStringLiteral("[Invio o doppio click = gestione archivio listino]"),
                               colonne_listini_vendita);
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
    v_griglia->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        v_grigliaKeyDown(s, key, shift);
    };
    v_griglia->OnEnter = [this](QObject*) { etichette_unita(); };
    v_griglia->OnExit = [this](QObject*) {
        // The list of the row being left is copied first, because the calculation takes its
        // decimals and its VAT flag from v_tlv_codice.
        if (query->Active() && !query->IsEmpty())
            v_tlv_codice->set_Text(query->FieldByName(QStringLiteral("codice"))->AsString());
        calcola_prezzo_listino();
    };
    query_ds->OnDataChange = [this](TDataSource*, TField* campo) {
        // A null field means that the row or the whole data set changed; a change to a single
        // field is of no interest here.
        if (!campo)
            scorrimento_griglia();
    };
    maschera_colonne_prezzi(v_griglia, {"prezzo", "prezzo_netto", "tum_prezzo"}, ARC->formati.maschera_prezzo_ven);
}

void TVISLSV::FormShow()
{
    TFORMBASE::FormShow();
    v_prezzo_netto->set_Checked(prezzo_netto);
    // Without `aggiorna` these members are results only and start empty. With it `prezzo` and
    // `tsm_codice_art` are the caller's input, so they must survive until they are copied into the
    // fields below.
    if (!aggiorna) {
        Panel1->setVisible(false);
        Panel2->setVisible(false);
        prezzo = 0;
        tsm_codice_art.clear();
        modificato = false;
    }
    v_art_codice->set_Text(art_codice);
    tabella_controllo(true, tabella_controllo_art, v_art_codice, false, nullptr, nullptr, nullptr);
    v_prezzo_acquisto->set_Value(prezzo);
    v_tsm_codice_frn->set_Text(tsm_codice);
    v_tsm_codice_art->set_Text(tsm_codice_art);
    // Needed before calcola_prezzo_listino, which may start from the net purchase price.
    prezzo_acquisto_netto();
    v_data_inizio->set_Date(QDate::currentDate());
    carica_listini();
    calcola_prezzo_listino();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

// Both purchase discounts one after the other, or both on the gross price.
void TVISLSV::prezzo_acquisto_netto()
{
    const QString percentuale = QStringLiteral("percentuale_totale");
    // A discount that is empty or not found counts as 100, the whole price.
    const double a = valore_listini_vendita(tabella_controllo_tsm_01, percentuale, tsm_codice, 100);
    const double b = valore_listini_vendita(tabella_controllo_tsm_02, percentuale, tsm_codice_art, 100);
    const double p = v_prezzo_acquisto->Value();
    // With a price of 100 and remaining percentages of 90 and 95, both on the gross price give 100
    // * (90 + 95 - 100) / 100 = 85, and one after the other 100 * 90 * 95 / 10000 = 85.50.
    v_prezzo_acquisto_netto->set_Value(sconto_imponibile_lordo == si
                                           ? arrotonda(cifre_decimali_prezzo, p * (a + b - 100) / 100)
                                           : arrotonda(cifre_decimali_prezzo, p * a * b / 10000));
}

void TVISLSV::carica_listini()
{
    query->Close();
    query->SQL().set_Text(QString::fromUtf8(testo_listini_vendita));
    query->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    // The grid shows the rows valid at `data_validita`, not at the date in the lower panel: a row
    // saved with a later start does not appear after the reload.
    query->ParamByName(QStringLiteral("data_inizio"))->set_AsDate(data_validita);
    query->ParamByName(QStringLiteral("data_fine"))->set_AsDate(data_validita);
    query->Open();
}

void TVISLSV::calcola_prezzo_listino()
{
    // The decimals of the list's currency, or the general sales decimals when the list or its
    // currency is not found.
    cifre_decimali = quint16(valore_listini_vendita(QStringLiteral("select tva.decimali_prezzo from tlv inner join "
                                                                   "tva on tva.codice = tlv.tva_codice where "
                                                                   "tlv.codice = :codice"),
                                                    QStringLiteral("decimali_prezzo"), v_tlv_codice->Text(),
                                                    ARC->formati.decimali_prezzo_ven));
    // Zero stands for no coefficient given; used as it is, it would bring the price to zero.
    const double coefficiente = coefficiente_tum == 0 ? 1 : coefficiente_tum;
    const double base = (v_prezzo_netto->Checked() ? v_prezzo_acquisto_netto->Value() : v_prezzo_acquisto->Value()) *
        coefficiente;
    // The markup category and the base decide the price, already at the currency's decimals.
    double listino = ARC->ricarico_per_fascia(v_trl_codice->Text(), cifre_decimali, base, false);
    // A list with VAT included needs the article's sales rate on top: 10.00 at a rate of 22
    // becomes 12.20. An article whose rate is not found counts as 0 and keeps the price.
    if (tabella_controllo_tlv->apri({{"codice", v_tlv_codice->Text()}}) &&
        tabella_controllo_tlv->FieldByName(QStringLiteral("iva_inclusa"))->AsString() == si) {
        const double aliquota = valore_listini_vendita(QStringLiteral("select tiv.percentuale from art inner join tiv "
                                                                      "on tiv.codice = art.tiv_codice_vendite where "
                                                                      "art.codice = :codice"),
                                                       QStringLiteral("percentuale"), art_codice, 0);
        listino = arrotonda(cifre_decimali, (1 + aliquota / 100) * listino);
    }
    // Replaces whatever the field held, a typed price included.
    v_prezzo_listino->set_Value(listino);
    // Called outright, because the handlers of the price fields act only when the user leaves
    // them.
    calcola_prezzi_netti();
}

void TVISLSV::calcola_prezzi_netti()
{
    int decimali = ARC->formati.decimali_prezzo_ven;
    // The decimals come from the currency of the grid's current row; with an empty grid, or a
    // currency not found, the general sales decimals stay.
    if (query->Active() && !query->IsEmpty())
        decimali = int(valore_listini_vendita(QStringLiteral("select decimali_prezzo from tva where codice = :codice"),
                                              QStringLiteral("decimali_prezzo"),
                                              query->FieldByName(QStringLiteral("tva_codice"))->AsString(), decimali));
    const QString sconto = v_tsm_codice->Text();
    // The percentage is what remains of the price: 50 with 90 gives 45. An empty code means no
    // discount and needs no lookup.
    const double d = sconto.isEmpty() ? 100 : ARC->percentuale_totale_sconto(sconto);
    v_prezzo_listino_netto->set_Value(arrotonda(quint16(decimali), v_prezzo_listino->Value() * d / 100));
    // The price per sales unit gets the same discount and rounding as the list price.
    v_tum_prezzo_netto->set_Value(arrotonda(quint16(decimali), d * v_tum_prezzo->Value() / 100));
}

// The unit labels of the prices, and the sales unit's price of the row
// (editable only when the article has a sales unit).
void TVISLSV::etichette_unita()
{
    // With no row the labels and the sales unit's price stay as they were.
    if (!query->Active() || query->IsEmpty())
        return;
    const QString tum = query->FieldByName(QStringLiteral("tum_codice"))->AsString();
    const QString vendite = query->FieldByName(QStringLiteral("tum_codice_vendite"))->AsString();
    const auto etichetta = [this](const char* nome, const QString& testo) {
        // The result of findChild is used without a test, so these names must stay in step with
        // the field names given to campo_prezzo: l_tum_prezzo exists because of v_tum_prezzo.
        findChild<vcl::TRzLabel*>(QLatin1String(nome))->set_Caption(testo);
    };
    etichetta("l_prezzo_listino", QStringLiteral("prezzo ") + tum);
    etichetta("l_prezzo_listino_netto", QStringLiteral("prezzo netto ") + tum);
    etichetta("l_tum_prezzo", vendite.isEmpty() ? QString() : QStringLiteral("prezzo ") + vendite);
    etichetta("l_tum_prezzo_netto", vendite.isEmpty() ? QString() : QStringLiteral("prezzo netto ") + vendite);
    // With no sales unit the label is blank and the field locked, but the row's value is still
    // loaded.
    v_tum_prezzo->set_ReadOnly(vendite.isEmpty());
    v_tum_prezzo->set_Value(query->FieldByName(QStringLiteral("tum_prezzo"))->AsFloat());
}

// A move through the grid while the user is in it.
void TVISLSV::scorrimento_griglia()
{
    // Reloads also report a change. Only a move made with the focus in the grid recalculates, so a
    // load from elsewhere does not touch the price.
    if (!v_griglia || !v_griglia->hasFocus())
        return;
    etichette_unita();
    calcola_prezzo_listino();
}

void TVISLSV::Panel2Enter(QObject*)
{
    v_data_inizio->set_Date(QDate::currentDate());
    // The current row proposes its list and markup category. An empty category is not copied, so
    // it does not wipe out one already in the field.
    if (query->Active() && !query->IsEmpty()) {
        v_tlv_codice->set_Text(query->FieldByName(QStringLiteral("codice"))->AsString());
        const QString categoria = query->FieldByName(QStringLiteral("trl_codice"))->AsString();
        if (!categoria.isEmpty())
            v_trl_codice->set_Text(categoria);
    }
    // Has to follow the filling of the codes, as it looks up their descriptions.
    visualizza_stampa_elabora();
    // With no category the price is not derived on entry; the field keeps what it has.
    if (!v_trl_codice->Text().isEmpty())
        calcola_prezzo_listino();
}

// Empties the panel, so that nothing typed for one row is carried over to the next. Code that
// needs these fields must read them before the focus leaves the panel.
void TVISLSV::Panel2Exit(QObject*)
{
    for (trzedit_vx* e : {v_tlv_codice, v_trl_codice, v_tsm_codice})
        e->set_Text(QString());
    for (trznumericedit_vx* e : {v_prezzo_listino, v_prezzo_listino_netto, v_tum_prezzo, v_tum_prezzo_netto})
        e->set_Value(0);
    v_data_inizio->set_Date(QDate());
    // Run on the emptied codes, so that the descriptions do not keep showing the last records.
    visualizza_stampa_elabora();
}

void TVISLSV::visualizza_stampa_elabora()
{
    TFORMBASE::visualizza_stampa_elabora();
    // The first argument says whether an empty code is accepted: the list is required, the markup
    // category and the discount are not. codice_accettato passes its own flag in the same place.
    tabella_controllo(false, tabella_controllo_tlv, v_tlv_codice, false, nullptr, nullptr, nullptr);
    tabella_controllo(true, tabella_controllo_trl, v_trl_codice, false, nullptr, nullptr, nullptr);
    tabella_controllo(true, tabella_controllo_tsm, v_tsm_codice, false, nullptr, nullptr, nullptr);
}

bool TVISLSV::codice_accettato(TMyQuery_vx* controllo, trzedit_vx* campo, bool accetta_vuoto, const QString& didascalia)
{
    // The text is read only after this check. An empty code passes if the caller allows it; any
    // other must be found by the query, or the message names the field and the answer is false.
    tabella_controllo(accetta_vuoto, controllo, campo, true, nullptr, nullptr, nullptr);
    const QString codice = campo->Text();
    if (codice.isEmpty() && accetta_vuoto)
        return true;
    if (!codice.isEmpty()) {
        if (controllo->apri({{"codice", codice}}))
            return true;
    }
    mostra_messaggio(2, didascalia);
    return false;
}

void TVISLSV::v_aggiornaClick(QObject*)
{
    // The chain stops at the first code refused, so one message appears at a time and nothing is
    // written until all three pass.
    if (!codice_accettato(tabella_controllo_tlv, v_tlv_codice, false, QStringLiteral("codice listino")) ||
        !codice_accettato(tabella_controllo_trl, v_trl_codice, true, QStringLiteral("categoria ricarico")) ||
        !codice_accettato(tabella_controllo_tsm, v_tsm_codice, true, QStringLiteral("sconto listino")))
        return;
    scrivi_listino();
    // The key of the saved row is taken before the focus moves: setFocus leaves the lower panel,
    // and Panel2Exit then empties these fields.
    codice = QVariantList{art_codice, v_tlv_codice->Text(), v_data_inizio->Date()};
    carica_listini();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TVISLSV::rileggi_listino(const QString& listino, const QDate& inizio)
{
    // One query is used again for each key, so it is closed before its parameters change.
    lsv->Close();
    lsv->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    lsv->ParamByName(QStringLiteral("tlv_codice"))->set_AsString(listino);
    lsv->ParamByName(QStringLiteral("data_inizio"))->set_AsDate(inizio);
    lsv->Open();
}

// After each write: the row read again, the list's periods chained again
// and the row carried to the lists it drives.
void TVISLSV::concatena_listino(const QString& listino, const QDate& inizio)
{
    rileggi_listino(listino, inizio);
    ARC->aggiorna_validita(QStringLiteral("lsv"), QStringLiteral("A"), QStringLiteral("art_codice"), art_codice,
                           QStringLiteral("tlv_codice"), listino, QString(), QString(), QString(), QString(), QString(),
                           QString(), inizio);
    // aggiorna_validita works on the table by name, so the row held here may be out of date
    // afterwards. crea_listini_collegati gets it freshly read.
    rileggi_listino(listino, inizio);
    lsvcol->crea_listini_collegati(*lsv);
}

// The row of the list at the start date, made when missing.
void TVISLSV::scrivi_listino()
{
    const QString listino = v_tlv_codice->Text();
    // An invalid date falls back to today, as the start date is part of the key.
    const QDate inizio = v_data_inizio->Date().isValid() ? v_data_inizio->Date() : QDate::currentDate();
    rileggi_listino(listino, inizio);
    // A missing row is first stored with its key alone and chained among the other periods.
    // concatena_listino ends with the row read again, so the edit below works the same for new and
    // existing rows. A new row is chained twice, the second time with its price.
    if (lsv->IsEmpty()) {
        lsv->Append();
        lsv->FieldByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
        lsv->FieldByName(QStringLiteral("tlv_codice"))->set_AsString(listino);
        lsv->FieldByName(QStringLiteral("data_inizio"))->set_AsDate(inizio);
        lsv->Post();
        concatena_listino(listino, inizio);
    }
    lsv->Edit();
    lsv->FieldByName(QStringLiteral("prezzo"))->set_AsFloat(v_prezzo_listino->Value());
    // An empty discount is written too and so removes the old one, while a blank markup category
    // leaves the stored one in place.
    lsv->FieldByName(QStringLiteral("tsm_codice"))->set_AsString(v_tsm_codice->Text());
    if (!v_trl_codice->Text().trimmed().isEmpty())
        lsv->FieldByName(QStringLiteral("trl_codice"))->set_AsString(v_trl_codice->Text());
    lsv->Post();
    concatena_listino(listino, inizio);
}

// The rate of the caller's side.
double TVISLSV::aliquota_riga() const
{
    return query
        ->FieldByName(tipo_documento == QLatin1String("acquisti") ? QStringLiteral("tiv_percentuale_acquisti")
                                                                  : QStringLiteral("tiv_percentuale_vendite"))
        ->AsFloat();
}

void TVISLSV::scegli_riga()
{
    if (!query->Active() || query->IsEmpty())
        return;
    // With nothing to hand back, the row opens in the list program by its key of article, list and
    // start date, and this window stays open.
    if (!modificabile) {
        ARC->esegui_programma(QStringLiteral("GESLSV"),
                              QVariantList{art_codice, query->FieldByName(QStringLiteral("codice"))->AsString(),
                                           query->FieldByName(QStringLiteral("data_inizio"))->AsDate()},
                              true);
        return;
    }
    modificato = true;
    // The gross price goes back with its discount code, and the list's discount limits go with
    // them for the caller to apply.
    prezzo = query->FieldByName(QStringLiteral("prezzo"))->AsFloat();
    tsm_codice_art = query->FieldByName(QStringLiteral("tsm_codice"))->AsString();
    sconto_massimo = query->FieldByName(QStringLiteral("sconto_massimo"))->AsFloat();
    blocco_sconto_massimo = query->FieldByName(QStringLiteral("blocco_sconto_massimo"))->AsString();
    password_sconto_massimo = query->FieldByName(QStringLiteral("password_sconto_massimo"))->AsString();
    const QString iva_inclusa = query->FieldByName(QStringLiteral("iva_inclusa"))->AsString();
    const auto decimali = quint16(ARC->formati.decimali_prezzo_ven);
    // The price is converted only when the caller and the list differ about VAT. At a rate of 22,
    // a list price of 50 without VAT becomes (22 + 100) * 50 / 100 = 61 for a caller that wants it
    // included; the opposite case goes through scorporo_iva. Any other pair of values leaves the
    // price as it is.
    if (listino_con_iva == si && iva_inclusa == QLatin1String("no"))
        prezzo = arrotonda(decimali, (aliquota_riga() + 100) * prezzo / 100);
    else if (listino_con_iva == QLatin1String("no") && iva_inclusa == si)
        prezzo = TARC::scorporo_iva(decimali, prezzo, aliquota_riga());
    Close();
}

void TVISLSV::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    if (!invio_senza_modificatori(key, shift))
        return;
    // Marks Enter as used, whether the row is handed back or opened in its program.
    key = 0;
    scegli_riga();
}

void TVISLSV::v_grigliaDblClick(QObject*) { scegli_riga(); }

// Ctrl+F5 on the list discount: the chain dialog, then the next control.
void TVISLSV::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Tested before the base class gets the key, and only for this field; anywhere else Ctrl+F5
    // goes on to the base class.
    if (key == Qt::Key_F5 && (shift & Qt::ControlModifier) && v_tsm_codice->hasFocus()) {
        key = 0;
        ARC->apri_sconti_percentuali(v_tsm_codice);
        // Moving on makes the field run its exit check, which refreshes the net prices if the
        // dialog changed the code.
        focusNextChild();
        return;
    }
    TFORMBASE::FormKeyDown(key, shift);
}

void inizializza_QVVISLSV() { vcl::register_form<TVISLSV>(QStringLiteral("TVISLSV")); }
