/*
 * Composes an SQL condition over the fields of a query, one comparison at a time, and hands it
 * back once it has been checked. chiedi_filtro_archivio drives the dialog: it sets the query and
 * the starting text, shows the form modally and reads the text afterwards. FormShow offers the
 * fields whose kind has an editor, the choice of a field brings up that editor, and
 * v_aggiornaClick appends field, operator and value to v_filtro_gesarc. The text in that edit is
 * the whole filter; nothing else stores its parts. tasto_esc carries the outcome: FormShow sets it
 * and v_confermaClick clears it.
 */
#include "QVFILTROARC.h"

#include <QDateTime>
#include <array>

#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TDataSet.h"
#include "TMyQuery.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "filtro_archivio.h"
#include "mostra_messaggio.h"
#include "raizeedit_vx.h"

namespace {

// The items of v_operazione and the text each appends.
constexpr std::array<std::pair<const char*, const char*>, 6> operatori_filtroarc{{
    {"maggiore", " > "},
    {"minore", " < "},
    {"uguale", " = "},
    {"diverso", " <> "},
    {"uguale o maggiore", " >= "},
    {"uguale o minore", " <= "},
}};

constexpr int sinistra_editor_filtroarc = 200;
constexpr int larghezza_editor_filtroarc = 351;
constexpr int messaggio_filtro_non_consentito = 2;

// A field of another kind is left out of v_campo. A kind added here also needs its branch in
// editor_del_genere and in valore_confronto, which treats whatever it does not recognise as
// "data_ora".
const QStringList generi_offerti_filtroarc{QStringLiteral("char"), QStringLiteral("int"), QStringLiteral("num"),
                                           QStringLiteral("data"), QStringLiteral("data_ora")};

// Quotes inside the text are doubled so that they do not end the SQL literal: L'Aquila becomes
// 'L''Aquila'. Dates pass through here too, to get their quotes.
QString letterale_testo_filtroarc(const QString& testo)
{
    QString doppi = testo;
    doppi.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doppi + u'\'';
}

} // namespace

TFILTROARC::TFILTROARC(QWidget* owner) : TBASE(owner) {}

void TFILTROARC::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("FILTROARC  Impostazione filtro programmi di gestione archivi"));
    resize(570, 175);
    crea_campi();
    crea_pulsanti();
}

void TFILTROARC::crea_campi()
{
    using vcl::componente;
    const auto etichetta = [this](const char* nome, const char* testo, int y) {
        auto* l = componente<vcl::TRzLabel>(this, QString::fromLatin1(nome), {10, y + 3, 180, 16});
        l->set_Caption(QString::fromLatin1(testo));
        return l;
    };
    lbl_filtro = etichetta("lbl_filtro", "filtro", 10);
    v_filtro_gesarc = componente<trzedit_vx>(this, QStringLiteral("v_filtro_gesarc"),
                                             {sinistra_editor_filtroarc, 10, larghezza_editor_filtroarc, 21});
    // Tab skips the condition and goes to the composing controls; the text can still be edited by
    // hand.
    v_filtro_gesarc->set_TabStop(false);

    lbl_campo = etichetta("lbl_campo", "campo", 40);
    v_campo = componente<trzcombobox_vx>(this, QStringLiteral("v_campo"),
                                         {sinistra_editor_filtroarc, 40, larghezza_editor_filtroarc, 21});
    v_campo->set_Style(vcl::csDropDownList);
    v_campo->OnChange = [this](QObject* s) { v_campoChange(s); };

    lbl_operazione = etichetta("lbl_operazione", "tipo filtro", 70);
    v_operazione = componente<trzcombobox_vx>(this, QStringLiteral("v_operazione"),
                                              {sinistra_editor_filtroarc, 70, larghezza_editor_filtroarc, 21});
    v_operazione->set_Style(vcl::csDropDownList);
    // The empty first item means "no operator", so the items run one ahead of operatori_filtroarc;
    // v_aggiornaClick subtracts that one.
    QStringList voci{QString()};
    for (const auto& [voce, testo] : operatori_filtroarc)
        voci << QString::fromLatin1(voce);
    v_operazione->set_Items(voci);

    lbl_valore = etichetta("lbl_valore", "valore confronto", 100);
    // The five value editors lie on the same rectangle, so at most one may be visible at a time;
    // nascondi_editor and v_campoChange keep to this.
    const QRect posto(sinistra_editor_filtroarc, 100, larghezza_editor_filtroarc, 21);
    v_alfa = componente<trzedit_vx>(this, QStringLiteral("v_alfa"), posto);
    v_intero = componente<trznumericedit_vx>(this, QStringLiteral("v_intero"), posto);
    v_intero->set_decimalplaces(0);
    v_intero->set_DisplayFormat(QStringLiteral("0"));
    v_numero = componente<trznumericedit_vx>(this, QStringLiteral("v_numero"), posto);
    v_numero->set_decimalplaces(6);
    v_numero->set_DisplayFormat(QStringLiteral(",0.000000;-,0.000000;#"));
    v_data = componente<trzdatetimeedit_vx>(this, QStringLiteral("v_data"), posto);
    v_data_ora = componente<trzdatetimeedit_vx>(this, QStringLiteral("v_data_ora"), posto);
}

void TFILTROARC::crea_pulsanti()
{
    using vcl::componente;
    const auto pulsante = [this](const char* nome, const char* testo, int x, void (TFILTROARC::*azione)(QObject*)) {
        auto* b = componente<vcl::TRzBitBtn>(this, QString::fromLatin1(nome), {x, 138, 130, 26});
        b->set_Caption(QString::fromLatin1(testo));
        b->OnClick = [this, azione](QObject* s) { (this->*azione)(s); };
        return b;
    };
    v_aggiorna = pulsante("v_aggiorna", "Aggiorna filtro", 10, &TFILTROARC::v_aggiornaClick);
    v_azzera = pulsante("v_azzera", "Azzera filtro", 150, &TFILTROARC::v_azzeraClick);
    v_conferma = pulsante("v_conferma", "Conferma", 290, &TFILTROARC::v_confermaClick);
    v_esci = pulsante("v_esci", "Esci", 430, &TFILTROARC::v_esciClick);
}

void TFILTROARC::FormShow()
{
    TBASE::FormShow();
    // Set on every show, so that leaving in any way other than Conferma counts as giving up.
    tasto_esc = true;
    v_data->set_DropButtonVisible(true);
    v_data_ora->set_DropButtonVisible(true);
    nascondi_editor();
    // Brings the editors back to the common column and width, keeping the y and height each one
    // has by now.
    for (QWidget* editor :
         {static_cast<QWidget*>(v_alfa), static_cast<QWidget*>(v_intero), static_cast<QWidget*>(v_numero),
          static_cast<QWidget*>(v_data), static_cast<QWidget*>(v_data_ora)})
        editor->setGeometry(sinistra_editor_filtroarc, editor->y(), larghezza_editor_filtroarc, editor->height());
    // The names are listed in lower case and sorted, after an empty item that stands for "no
    // field". Without a query the list holds just that item.
    QStringList nomi;
    if (tabella)
        for (const QString& nome : tabella->FieldNames())
            if (!genere_campo(nome).isEmpty())
                nomi << nome.toLower();
    nomi.sort();
    v_campo->set_Items(QStringList{QString()} + nomi);
    v_campo->set_ItemIndex(0);
}

// An empty answer covers three cases: no query or name, a name the query does not have, and a
// field whose kind the dialog does not offer. Callers need only test for empty.
QString TFILTROARC::genere_campo(const QString& nome) const
{
    const TField* campo = tabella && !nome.isEmpty() ? tabella->FindField(nome) : nullptr;
    if (!campo)
        return QString();
    QString genere;
    ARC->tipo_dato_campo(campo->DataType(), genere);
    return generi_offerti_filtroarc.contains(genere) ? genere : QString();
}

QWidget* TFILTROARC::editor_del_genere(const QString& genere) const
{
    if (genere == QLatin1String("char"))
        return v_alfa;
    if (genere == QLatin1String("int"))
        return v_intero;
    if (genere == QLatin1String("num"))
        return v_numero;
    if (genere == QLatin1String("data"))
        return v_data;
    if (genere == QLatin1String("data_ora"))
        return v_data_ora;
    return nullptr;
}

void TFILTROARC::nascondi_editor()
{
    for (QWidget* editor :
         {static_cast<QWidget*>(v_alfa), static_cast<QWidget*>(v_intero), static_cast<QWidget*>(v_numero),
          static_cast<QWidget*>(v_data), static_cast<QWidget*>(v_data_ora)})
        editor->setVisible(false);
}

void TFILTROARC::v_campoChange(QObject*)
{
    // The empty item has no kind and so no editor: choosing it hides them all.
    QWidget* scelto = editor_del_genere(genere_campo(v_campo->Text()));
    nascondi_editor();
    if (scelto)
        scelto->setVisible(true);
}

// The value is written as SQL text, quoted for characters and dates and bare for numbers. The kind
// must come from genere_campo and not be empty.
QString TFILTROARC::valore_confronto(const QString& genere) const
{
    if (genere == QLatin1String("char"))
        return letterale_testo_filtroarc(v_alfa->Text());
    // Dots are thousands separators here: 1.250 becomes 1250.
    if (genere == QLatin1String("int"))
        return v_intero->Text().remove(u'.');
    // The dots must go before the comma turns into one, or the decimal point would be lost as
    // well: 1.234,5 becomes 1234,5 and then 1234.5.
    if (genere == QLatin1String("num"))
        return v_numero->Text().remove(u'.').replace(u',', u'.');
    if (genere == QLatin1String("data"))
        return letterale_testo_filtroarc(v_data->Date().toString(QStringLiteral("yyyy-MM-dd")));
    // The time is fixed at midnight: 5 March 2024 gives '2024-03-05 00:00:00'.
    return letterale_testo_filtroarc(
        QDateTime(v_data_ora->Date(), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void TFILTROARC::v_aggiornaClick(QObject*)
{
    // "uguale" is item 3 of the combo, so operatore is 2 and the text is " = "; the empty item
    // gives -1 and is refused below.
    const int operatore = v_operazione->ItemIndex() - 1;
    const QString genere = genere_campo(v_campo->Text());
    // No operator, or no field of the table: a comparison without one of
    // its sides would break the condition.
    if (operatore < 0 || operatore >= int(operatori_filtroarc.size()) || genere.isEmpty())
        return;
    QString condizione = v_filtro_gesarc->Text();
    if (!condizione.isEmpty())
        condizione += QStringLiteral(" and ");
    // With citta = 'Roma' already there, adding importo, "maggiore" and 100 gives: citta = 'Roma'
    // and importo > 100. The text is not checked here but after the dialog closes.
    condizione += v_campo->Text() + QString::fromLatin1(operatori_filtroarc[operatore].second) +
        valore_confronto(genere);
    v_filtro_gesarc->set_Text(condizione);
    azzera_scelta();
}

// Leaves the condition alone and readies the controls for the next comparison.
void TFILTROARC::azzera_scelta()
{
    v_campo->set_ItemIndex(0);
    v_operazione->set_ItemIndex(0);
    nascondi_editor();
    v_campo->setFocus();
}

void TFILTROARC::v_azzeraClick(QObject*)
{
    v_filtro_gesarc->set_Text(QString());
    azzera_scelta();
}

void TFILTROARC::v_confermaClick(QObject*)
{
    // Must be cleared before closing: chiedi_filtro_archivio looks at this flag, not at the modal
    // result.
    tasto_esc = false;
    set_ModalResult(vcl::mrOk);
    Close();
}

void TFILTROARC::v_esciClick(QObject*) { Close(); }

void TFILTROARC::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The mask drops flags such as the keypad's, so that the comparisons below see Shift, Ctrl and
    // Alt alone.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier) {
        key = 0;
        v_conferma->setFocus();
        return;
    }
    // The base handles the key first; if it sets the key to 0, the Esc test below no longer
    // matches.
    TBASE::FormKeyDown(key, shift);
    // Esci is the dialog's cancel button: Esc presses it.
    if (key == Qt::Key_Escape && m == Qt::NoModifier) {
        key = 0;
        v_esciClick(v_esci);
    }
}

bool chiedi_filtro_archivio(QWidget* owner, TMyQuery* tabella, QString& filtro)
{
    // The form lives until this function returns, so its controls can still be read after
    // ShowModal.
    auto dialogo = vcl::create_scoped_form<TFILTROARC>(owner);
    dialogo->tabella = tabella;
    dialogo->v_filtro_gesarc->set_Text(filtro);
    dialogo->ShowModal();
    if (dialogo->tasto_esc)
        return false;
    // An empty condition skips the check and is accepted, which removes the filter. For any other
    // text `tabella` must not be null. The SQL produced by the check is not used here: only its
    // success counts.
    const QString condizione = dialogo->v_filtro_gesarc->Text();
    QString sql;
    if (!condizione.isEmpty() && !sql_filtro_archivio(condizione, *tabella, tabella->Connection(), sql)) {
        mostra_messaggio(messaggio_filtro_non_consentito, dialogo->lbl_filtro->Caption());
        return false;
    }
    filtro = condizione;
    return true;
}

void inizializza_QVFILTROARC() { vcl::register_form<TFILTROARC>(QStringLiteral("TFILTROARC")); }
