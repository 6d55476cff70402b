/*
 * Shows an article's lots in a grid, lets the user pick or type one with a quantity, and hands
 * both back through public fields on confirmation. The caller fills the article, deposit, causal,
 * lot and quantity before the show; FormShow then loads the list and reads from tmo whether the
 * movement decrements stock. carica_lotti rebuilds the one shared query from the two filter boxes
 * and ordinamento, and trova_lotto moves that query's cursor, so field reads after it concern the
 * lot found. The exit and confirm handlers are stricter when decrementa() is true.
 */
#include "QVSCELTM.h"

#include <QTimer>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "ZZLOTTO_NUMERICO.h"
#include "codice_obbligato.h"
#include "collegamento_archivio.h"
#include "convenzioni_griglia.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Fields whose titles are coloured as sortable. Keep them in step with the order by branches of
// carica_lotti: a name added only here would get the colour but no sort.
const char* const sceltm_ordinabili[] = {"lotto", "esistenza", "data_scadenza"};

} // namespace

TSCELTM::TSCELTM(QWidget* owner) : TFORMBASE(owner) {}

void TSCELTM::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("Scelta lotto"));
    resize(640, 420);
    using vcl::componente;
    query = vcl::query(this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr, QString());
    v_griglia = componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {8, 8, 624, 300});
    v_griglia->set_DataSource(create_ds(query));
    v_griglia->set_ReadOnly(true);
    v_griglia->setToolTip(QStringLiteral("[Invio = seleziona il lotto da scaricare]"));
    const vcl::definizione_colonna colonne[] = {
        {"lotto", "lotto", 150},        {"descrizione", "descrizione", 200},
        {"esistenza", "esistenza", 90}, {"data_scadenza", "scadenza", 90},
        {"chiuso", "chiuso", 50},
    };
    v_griglia->Columns()->Add(colonne);
    v_griglia->OnTitleClick = [this](vcl::TColumn* c) { v_grigliaTitleClick(c); };
    v_griglia->OnDblClick = [this](QObject*) { lotto_dalla_griglia(); };

    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_lotto"), {8, 318, 120, 17},
                              QStringLiteral("lotto utilizzato [F5]"));
    v_lotto = componente<trzedit_vx>(this, QStringLiteral("v_lotto"), {130, 314, 200, 21});
    v_lotto->set_MaxLength(30);
    imposta_lookup(
        v_lotto,
        {QStringLiteral("arc.arcdit"), QStringLiteral("lot"), QStringLiteral("LOT"), QStringLiteral("GESLOT")});
    v_lotto->OnExit = [this](QObject* s) { v_lottoExit(s); };
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_quantita"), {340, 318, 60, 17}, QStringLiteral("quantità"));
    v_quantita = componente<trznumericedit_vx>(this, QStringLiteral("v_quantita"), {400, 314, 120, 21});
    v_quantita->OnExit = [this](QObject* s) { v_quantitaExit(s); };

    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_esistenza_lotti"), {8, 348, 120, 17},
                              QStringLiteral("esistenza lotti"));
    v_esistenza_lotti = componente<trzcombobox_vx>(this, QStringLiteral("v_esistenza_lotti"), {130, 344, 120, 21});
    v_esistenza_lotti->set_Style(vcl::csDropDownList);
    v_esistenza_lotti->set_Items({QStringLiteral("esistenti"), QStringLiteral("a zero"), QStringLiteral("tutti")});
    // The starting filters are stock "tutti" and state "aperti". Both indexes are set before the
    // OnChange handlers are attached, so setting them cannot run carica_lotti while the form is
    // still being built.
    v_esistenza_lotti->set_ItemIndex(2);
    componente<vcl::TRzLabel>(this, QStringLiteral("lbl_chiuso_lotti"), {260, 348, 120, 17},
                              QStringLiteral("situazione lotti"));
    v_chiuso_lotti = componente<trzcombobox_vx>(this, QStringLiteral("v_chiuso_lotti"), {380, 344, 120, 21});
    v_chiuso_lotti->set_Style(vcl::csDropDownList);
    v_chiuso_lotti->set_Items({QStringLiteral("aperti"), QStringLiteral("chiusi"), QStringLiteral("tutti")});
    v_chiuso_lotti->set_ItemIndex(0);
    v_esistenza_lotti->OnChange = [this](QObject*) { carica_lotti(); };
    v_chiuso_lotti->OnChange = [this](QObject*) { carica_lotti(); };

    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {8, 380, 100, 28});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_esci"), {118, 380, 100, 28});
    v_esci->set_Caption(QStringLiteral("Esci"));
    v_esci->OnClick = [this](QObject*) { Close(); };
}

void TSCELTM::FormCreate()
{
    TFORMBASE::FormCreate();
    v_quantita->set_decimalplaces(ARC->formati.decimali_quantita);
    v_quantita->set_DisplayFormat(ARC->formati.maschera_quantita);
}

// The sort goes back to expiry date at each show, while the two filter boxes keep their last
// choice.
void TSCELTM::FormShow()
{
    TFORMBASE::FormShow();
    v_lotto->set_Text(lotto);
    // The decimals set in FormCreate are replaced by those of the row before the value goes in;
    // the display mask stays the one from FormCreate.
    v_quantita->set_decimalplaces(cifre_decimali_quantita);
    v_quantita->set_Value(quantita);
    ordinamento = QStringLiteral("data_scadenza");
    carica_lotti();
    // A lot passed in stays in the field even if the filters hide it; the search only moves the
    // grid to its row. With no lot, the first listed one is proposed.
    if (!lotto.isEmpty())
        trova_lotto(lotto);
    else if (!query->IsEmpty())
        v_lotto->set_Text(query->FieldByName(QStringLiteral("lotto"))->AsString());
    // Must come before the decrementa() test below. If the causal is not found esistenza is empty,
    // and the movement is handled as one that does not decrement.
    auto tmo = db::query(ARC->arcdit, QStringLiteral("select esistenza from tmo where codice = :codice"));
    esistenza = tmo->apri({{"codice", tmo_codice}}) ? tmo->FieldByName(QStringLiteral("esistenza"))->AsString()
                                                    : QString();
    if (decrementa())
        v_griglia->setFocus(Qt::OtherFocusReason);
}

bool TSCELTM::decrementa() const { return esistenza == QStringLiteral("decrementa"); }

void TSCELTM::carica_lotti()
{
    // The left join keeps lots that have no ltp row for this deposit. The ltp figure is named
    // esistenza_lotto to stay apart from lot.esistenza, which the grid, the stock filter and
    // v_confermaClick use.
    QStringList sql{QStringLiteral("select lot.*, ltp.esistenza esistenza_lotto from lot"),
                    QStringLiteral("left join ltp on ltp.art_codice = lot.art_codice and lot_codice = lot.lotto and "
                                   "tma_codice = :tma_codice"),
                    QStringLiteral("where lot.art_codice = :art_codice")};
    // The case numbers are the item positions set in CreateComponents; "tutti" (2) adds no
    // condition. Stock "esistenti" with state "aperti", for instance, gives esistenza <> 0 and
    // chiuso = 'no'.
    switch (v_esistenza_lotti->ItemIndex()) {
    case 0: sql << QStringLiteral("and lot.esistenza <> 0"); break;
    case 1: sql << QStringLiteral("and lot.esistenza = 0"); break;
    default: break;
    }
    switch (v_chiuso_lotti->ItemIndex()) {
    case 0: sql << QStringLiteral("and lot.chiuso = 'no'"); break;
    case 1: sql << QStringLiteral("and lot.chiuso = 'si'"); break;
    default: break;
    }
    if (ordinamento == QStringLiteral("data_scadenza"))
        sql << QStringLiteral("order by data_scadenza, lotto");
    else if (ordinamento == QStringLiteral("lotto"))
        sql << QStringLiteral("order by lotto, data_scadenza");
    else if (ordinamento == QStringLiteral("esistenza"))
        sql << QStringLiteral("order by esistenza, data_scadenza, lotto");
    query->Close();
    query->SQL().set_Text(sql.join(u'\n'));
    query->apri({{"tma_codice", tma_codice}, {"art_codice", art_codice}});
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    for (int i = 0; i < colonne->Count(); ++i) {
        vcl::TColumn* c = colonne->Items(i);
        const QString campo = c->FieldName();
        if (campo == QStringLiteral("esistenza"))
            c->set_DisplayFormat(ARC->formati.maschera_quantita);
        // With ordinamento "lotto", the lotto title turns lime, esistenza and data_scadenza acqua,
        // and descrizione and chiuso go back to their default colour.
        bool ordinabile = false;
        for (const char* o : sceltm_ordinabili)
            ordinabile = ordinabile || campo == QLatin1String(o);
        if (!ordinabile)
            c->Title()->reset_Color();
        else
            c->Title()->set_Color(campo == ordinamento ? colori_griglia::lime() : colori_griglia::acqua());
    }
}

void TSCELTM::v_grigliaTitleClick(vcl::TColumn* colonna)
{
    // Lower case because carica_lotti compares it with lower-case field names.
    ordinamento = colonna->FieldName().toLower();
    carica_lotti();
}

// Searches the loaded rows only, so a closed lot is not found while the state filter is "aperti".
// On success the query stays on that lot's row.
bool TSCELTM::trova_lotto(const QString& codice)
{
    return query->Active() && !codice.isEmpty() && query->Locate(QStringLiteral("lotto"), codice);
}

void TSCELTM::lotto_dalla_griglia()
{
    if (!query->Active() || query->IsEmpty())
        return;
    v_lotto->set_Text(query->FieldByName(QStringLiteral("lotto"))->AsString());
    v_quantita->setFocus(Qt::OtherFocusReason);
}

// Runs when the lot field loses focus. An empty or unlisted lot brings up the message; a
// decrementing movement then gets the focus put back, while others keep what was typed.
void TSCELTM::v_lottoExit(QObject*)
{
    if (!controllo)
        return;
    // Comes before the text is read, so the search uses whatever this call leaves in the field.
    lotto_numerico(v_lotto);
    if (trova_lotto(v_lotto->Text().trimmed()))
        return;
    mostra_messaggio(1, QStringLiteral("lotto selezionato"));
    // A loading movement may name a lot that does not exist yet.
    if (!decrementa())
        return;
    fuoco_campo_rifiutato(v_lotto);
    // Abort raises the silent exception that stops the event in progress, so nothing after this
    // handler acts on the refused lot.
    vcl::Abort();
}

void TSCELTM::v_quantitaExit(QObject*)
{
    const double valore = v_quantita->Value();
    const double arrotondato = arrotonda(cifre_decimali_quantita, valore);
    // Rewrites the field only if the extra decimals show within four places. With 2 decimals,
    // 1.239 becomes 1.24, while 1.23 is left alone.
    if (arrotondato != arrotonda(4, valore))
        v_quantita->set_Value(arrotondato);
}

// Copies the lot and quantity to the public fields only after the checks, so leaving with "Esci"
// keeps the caller's values.
void TSCELTM::v_confermaClick(QObject*)
{
    const QString scelto = v_lotto->Text().trimmed();
    if (scelto.isEmpty()) {
        mostra_messaggio(0, QStringLiteral("non è stato selezionato il lotto"));
        v_griglia->setFocus(Qt::OtherFocusReason);
        return;
    }
    const double digitata = v_quantita->Value();
    // The lot given is asked about like any other: its quantity typed is
    // taken too.
    if (decrementa() && trova_lotto(scelto) &&
        arrotonda(cifre_decimali_quantita, digitata) >
            arrotonda(cifre_decimali_quantita, query->FieldByName(QStringLiteral("esistenza"))->AsFloat()) &&
        mostra_messaggio(304, QStringLiteral("la quantità utilizzata è maggiore dell'esistenza del lotto")) != 1) {
        v_griglia->setFocus(Qt::OtherFocusReason);
        return;
    }
    lotto = scelto;
    quantita = digitata;
    set_ModalResult(vcl::mrOk);
    Close();
}

void TSCELTM::set_codice_archivio()
{
    // The base runs first and its key is replaced only while the lot field is active, since a lot
    // is identified by article and lot together.
    TFORMBASE::set_codice_archivio();
    if (controllo_attivo() == v_lotto)
        codice_archivio = QVariantList{art_codice, v_lotto->Text()};
}

void TSCELTM::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Drops the keypad modifier, so Enter on the numeric keypad counts as plain Enter.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool invio = vcl::tasto_invio(key);
    if (invio && m == Qt::NoModifier && v_griglia->hasFocus()) {
        key = 0;
        lotto_dalla_griglia();
        return;
    }
    if (invio && m == Qt::ControlModifier) {
        key = 0;
        // Only moves the focus: the field being left still runs its exit check, and the user
        // confirms with the button.
        v_conferma->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Worked out before the base call, which receives key by reference and may change it or move
    // the focus. The reload afterwards lets the grid show lots changed meanwhile.
    const bool programma_lotti = key == Qt::Key_F5 && m == Qt::NoModifier && v_lotto->hasFocus();
    TFORMBASE::FormKeyDown(key, shift);
    if (programma_lotti)
        carica_lotti();
}

void inizializza_QVSCELTM() { vcl::register_form<TSCELTM>(QStringLiteral("TSCELTM")); }
