/*
 * Asks the user for one value in a small dialog: a text, a number, a date or a choice from a list.
 * The caller sets tipo_campo, valore_passato and the captions beforehand; FormShow then shows the
 * matching control and loads the value into it. v_confermaClick writes the answer back to
 * valore_passato and clears premuto_escape, which stays true on the other ways out, so the caller
 * can tell a confirmation from a cancel. A text can also be a code of an archive, with a lookup
 * and a description read from the same database.
 */
#include "QVIMPALF.h"

#include "TPopupMenu.h"

#include <QDate>
#include <memory>

#include "DMARC.h"
#include "DateEpoch.h"
#include "FormKit.h"
#include "TField.h"
#include "TImage.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "TTouchKeyboard.h"
#include "Variants.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

constexpr int riga_campi = 25;
constexpr int margine_sinistro = 5;
constexpr int larghezza_descrizione = 411;
constexpr int messaggio_avvertimento = 2;

const QString programma_configuratore = QStringLiteral("CFGART02");

// Display formats by decimals, with and without thousands separators.
const std::array<const char*, 7> formati_raggruppati{",0",
                                                     ",0.0;-,0.0;#",
                                                     ",0.00;-,0.00;#",
                                                     ",0.000;-,0.000;#",
                                                     ",0.0000;-,0.0000;#",
                                                     ",0.00000;-,0.00000;#",
                                                     ",0.000000;-,0.000000;#"};
// Both tables are indexed by the number of decimals, 0 to 6, and prepara_numero checks that range
// first. From one decimal on, the third section "#" shows a zero as blank; the formats without
// decimals have a single section and show 0.
const std::array<const char*, 7> formati_semplici{"0",
                                                  "0.0;-0.0;#",
                                                  "0.00;-0.00;#",
                                                  "0.000;-0.000;#",
                                                  "0.0000;-0.0000;#",
                                                  "0.00000;-0.00000;#",
                                                  "0.000000;-0.000000;#"};

// Sunday comes first because the index is dayOfWeek() % 7: Qt counts Monday as 1 and Sunday as 7,
// which becomes 0. A Friday is 5 and gives "venerdì".
const std::array<const char*, 7> giorni{"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"};

// The value of a date field: a date, a date-time or a day number.
QDate data_da_valore(const QVariant& valore)
{
    // A cleared value gives a null date instead of being read as day number 0.
    if (vcl::VarIsClear(valore))
        return {};
    if (valore.typeId() == QMetaType::QDate)
        return valore.toDate();
    if (valore.typeId() == QMetaType::QDateTime)
        return valore.toDateTime().date();
    return vcl::number_to_date(valore.toDouble()).date();
}

// The pieces of "a;b; c": the first as it stands, the others trimmed.
QStringList voci_combo(const QString& testo)
{
    QStringList voci = testo.split(u';');
    for (qsizetype i = 1; i < voci.size(); ++i)
        voci[i] = voci[i].trimmed();
    // A closing separator adds no blank choice: "rosso; verde;" gives "rosso" and "verde". Only
    // one empty piece is removed, and a lone piece is kept even when empty.
    if (voci.size() > 1 && voci.back().isEmpty())
        voci.removeLast();
    return voci;
}

QString rimuovi_finali_fino_allo_spazio(QString testo)
{
    // Control characters are cut along with blanks, as both have codes up to that of the space.
    // Leading blanks stay.
    while (!testo.isEmpty() && testo.back().unicode() <= u' ')
        testo.chop(1);
    return testo;
}

QString chiave_scelta(const QVariant& valore)
{
    // A choice can come back as an array, whose first element is then the key. An empty array or a
    // cleared value gives an empty string, which lookup_archivio treats as no choice.
    if (vcl::VarIsArray(valore)) {
        const QVariantList elementi = valore.toList();
        return elementi.isEmpty() ? QString() : elementi.first().toString();
    }
    return vcl::VarIsClear(valore) ? QString() : valore.toString();
}

} // namespace

TIMPALF::TIMPALF(QWidget* owner) : TBASE(owner) {}

void TIMPALF::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("IMPALF"));
    resize(654, 118);
    MainMenu1 = vcl::componente<vcl::TMainMenu>(this, QStringLiteral("MainMenu1"));
    programmi_preferiti = vcl::componente<vcl::TMenuItem>(this, QStringLiteral("programmi_preferiti"));
    programmi_preferiti->set_Caption(QStringLiteral("programmi preferiti"));
    MainMenu1->Items()->Add(programmi_preferiti);
    programmi_preferiti->OnClick = [this](QObject* s) { programmi_preferitiClick(s); };
    crea_campi();
    crea_pulsanti();
}

void TIMPALF::crea_campi()
{
    using vcl::componente;
    v_descrizione = componente<vcl::TRzLabel>(this, QStringLiteral("v_descrizione"), {margine_sinistro, 6, 640, 16});

    // One place for the four kinds of value; the show keeps the kind asked.
    const QRect posto_campo(margine_sinistro, riga_campi, 200, 21);
    v_alfa = componente<trzedit_vx>(this, QStringLiteral("v_alfa"), posto_campo);
    v_alfa->OnEnter = [this](QObject* s) { v_alfaEnter(s); };
    v_alfa->OnExit = [this](QObject* s) { v_alfaExit(s); };
    v_numero = componente<trznumericedit_vx>(this, QStringLiteral("v_numero"), posto_campo);
    v_numero->set_DisplayFormat(QStringLiteral(",0.00;-,0.00;#"));
    v_data = componente<trzdatetimeedit_vx>(this, QStringLiteral("v_data"), posto_campo);
    v_data->OnChange = [this](QObject* s) { mostra_giorno_settimana(s); };
    v_combo = componente<trzcombobox_vx>(this, QStringLiteral("v_combo"), posto_campo);

    v_lookup = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_lookup"), {210, riga_campi, 21, 21});
    v_lookup->set_Caption(QStringLiteral("..."));
    v_lookup->OnClick = [this](QObject* s) { lookup_archivio(s); };

    // One read-only box with two uses: the day of the week beside a date, and the description
    // beside a code. It stays hidden until prepara_data or prepara_alfa needs it.
    v_giorno = componente<trzedit_vx>(this, QStringLiteral("v_giorno"), {236, riga_campi, larghezza_descrizione, 21});
    v_giorno->set_ReadOnly(true);
    v_giorno->setVisible(false);

    v_in_chiaro = componente<vcl::TImage>(this, QStringLiteral("v_in_chiaro"), {626, riga_campi, 21, 21});
    v_in_chiaro->OnClick = [this](QObject* s) { v_in_chiaroClick(s); };
}

void TIMPALF::crea_pulsanti()
{
    using vcl::componente;
    pannello_pulsanti = componente<vcl::TRzPanel>(this, QStringLiteral("pannello_pulsanti"), {0, 55, 654, 40});

    v_conferma = componente<vcl::TRzBitBtn>(pannello_pulsanti, QStringLiteral("v_conferma"), {5, 7, 100, 26});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->set_Default(true);
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };

    v_annulla = componente<vcl::TRzBitBtn>(pannello_pulsanti, QStringLiteral("v_annulla"), {110, 7, 100, 26});
    v_annulla->set_Caption(QStringLiteral("Annulla"));
    v_annulla->OnClick = [this](QObject* s) { v_annullaClick(s); };

    barra_stato = componente<vcl::TRzStatusBar>(this, QStringLiteral("barra_stato"), {0, 97, 654, 21});

    v_tastiera = componente<vcl::TTouchKeyboard>(this, QStringLiteral("v_tastiera"));
    v_tastiera->setVisible(false);
}

void TIMPALF::FormCreate()
{
    TBASE::FormCreate();
    // The rest applies to touch mode only. The form may also be created while ARC is still null,
    // and then keeps its normal size.
    if (!ARC || !ARC->aspetto.modalita_touch)
        return;
    v_tastiera->setVisible(true);
    ScaleBy(150, 100);
    QFont carattere = font();
    carattere.setPointSize(12);
    setFont(carattere);
    // The final size is set after the scaling, and the keyboard is placed last because its
    // position depends on that size: with a height of 600 it starts at 600 - 250 = 350.
    resize(1000, 600);
    v_tastiera->setGeometry(0, height() - 250, width(), 250);
}

void TIMPALF::FormShow()
{
    // The root form's show does not run here: a dialog asked for in the
    // middle of a screen must leave the parameters between programs alone.
    premuto_escape = true;
    programmi_preferiti->set_Visible(menu_preferiti);

    // The status bar shows the caller's help followed by a hint for each key that works in this
    // call, under the same conditions FormKeyDown tests.
    QString stato = help;
    if (!visarc_table.isEmpty())
        stato += QStringLiteral(" [F4=lookup archivio ") + visarc_table + u']';
    if (cfgart == QStringLiteral("si"))
        stato += QStringLiteral(" [Shift+F2=configuratore articoli]");
    barra_stato->set_SimpleText(stato);

    set_Caption(v_form_caption);
    v_descrizione->set_Caption(v_descrizione_caption);
    v_lookup->setVisible(!visarc_table.isEmpty());

    if (tipo_campo == QStringLiteral("alfa"))
        prepara_alfa();
    else if (tipo_campo == QStringLiteral("numero"))
        prepara_numero();
    else if (tipo_campo == QStringLiteral("data"))
        prepara_data();
    else if (tipo_campo == QStringLiteral("combo"))
        prepara_combo();

    // With neither a caption nor a width the dialog is a bare confirmation. The fields are hidden
    // after the preparation, which had shown and focused one of them, so the focus has to move to
    // the button.
    if (v_descrizione_caption.isEmpty() && v_width_campo == 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{v_descrizione, v_alfa, v_numero, v_data, v_combo})
            w->setVisible(false);
        v_conferma->setFocus();
    }
    v_in_chiaro->setVisible(campo_password);
    // The description of the initial code is shown at once. This must follow prepara_alfa, which
    // puts the code into v_alfa.
    if (!visarc_campo.isEmpty())
        controlla_codice(v_alfa->Text());
}

// Width of one character in pixels at the user's zoom.
static int larghezza_carattere() { return (ARC ? ARC->aspetto.percentuale_zoom : 100) * 10 / 100; }

// At 100 percent a character counts 10 pixels, so 20 characters give 210. The cap leaves 40 pixels
// of the window free: 614 when it is 654 wide.
int TIMPALF::larghezza_testo() const { return std::min(larghezza_carattere() * v_width_campo + 10, width() - 40); }

TMyConnection* TIMPALF::connessione_codici() const
{
    // The lookup and the description query both take their connection from here, so a chosen code
    // is searched for in the database it came from.
    return database_arc ? static_cast<TMyConnection*>(ARC->arc) : ARC->arcdit;
}

void TIMPALF::mostra_solo(QWidget* campo)
{
    // The wanted control is made visible before it gets the focus, as a hidden widget cannot hold
    // it.
    for (QWidget* w : std::initializer_list<QWidget*>{v_alfa, v_numero, v_data, v_combo})
        w->setVisible(w == campo);
    campo->move(margine_sinistro, campo->y());
    campo->setFocus();
}

void TIMPALF::prepara_alfa()
{
    mostra_solo(v_alfa);
    if (campo_password)
        v_alfa->set_PasswordChar(u'*');
    v_alfa->set_MaxLength(v_width_campo);
    v_alfa->resize(larghezza_testo(), v_alfa->height());
    v_alfa->set_Text(valore_passato.toString());
    // The passed value is blanked once it is in the control, so after a cancel the caller finds an
    // empty string and not the initial text. The other kinds do the same, with 0 for a number or a
    // date.
    valore_passato = QString();
    // Each piece is placed from the right edge of the one before, so the field must already have
    // its final width. At 100 percent with 10 characters the field is 110 wide at 5, the button
    // goes to 117 and the description to 117 + 21 + 5 = 143.
    if (!visarc_table.isEmpty())
        v_lookup->move(v_alfa->x() + v_alfa->width() + 2, v_alfa->y());
    if (!visarc_campo.isEmpty()) {
        v_giorno->move(v_lookup->x() + v_lookup->width() + 5, v_alfa->y());
        v_giorno->resize(larghezza_descrizione, v_giorno->height());
        v_giorno->setVisible(true);
    }
}

void TIMPALF::prepara_numero()
{
    mostra_solo(v_numero);
    v_numero->resize(larghezza_carattere() * v_width_campo, v_numero->height());
    v_numero->set_decimalplaces(decimali);
    // A width of 0 sets no length limit.
    if (v_width_campo != 0)
        v_numero->set_MaxLength(v_width_campo);
    // Outside 0 to 6 the tables have no entry, and the two-decimal format given in crea_campi
    // stays.
    if (decimali >= 0 && decimali <= 6)
        v_numero->set_DisplayFormat(
            QString::fromLatin1(formattare ? formati_raggruppati[decimali] : formati_semplici[decimali]));
    v_numero->set_Value(valore_passato.toDouble());
    valore_passato = 0;
}

void TIMPALF::prepara_data()
{
    mostra_solo(v_data);
    v_data->set_DropButtonVisible(true);
    v_data->set_Date(data_da_valore(valore_passato));
    valore_passato = 0;
    v_giorno->move(v_data->x() + v_data->width() + 5, v_data->y());
    v_giorno->setVisible(true);
    // Called directly so that the day of the initial date appears without depending on the change
    // event.
    mostra_giorno_settimana(v_data);
}

void TIMPALF::prepara_combo()
{
    mostra_solo(v_combo);
    const QString testo = valore_passato.toString();
    v_combo->set_Style(vcl::csDropDownList);
    v_combo->set_Items(voci_combo(testo));
    v_combo->set_MaxLength(v_width_campo);
    v_combo->resize(larghezza_testo(), v_combo->height());
    // The passed text is the list itself, and its first piece is the one selected: "si;no" offers
    // both and starts on "si". The search finds it because voci_combo leaves the first piece
    // untrimmed. A text without ";" becomes a single item with nothing selected.
    const qsizetype separatore = testo.indexOf(u';');
    v_combo->set_ItemIndex(separatore < 0 ? -1 : v_combo->Items().indexOf(testo.left(separatore)));
    valore_passato = QString();
}

void TIMPALF::v_confermaClick(QObject*)
{
    // The type of the answer follows the kind asked: a string for text and combo, a number or a
    // date for the others. With an unknown kind valore_passato keeps what the caller put there.
    if (tipo_campo == QStringLiteral("alfa"))
        valore_passato = v_alfa->Text();
    else if (tipo_campo == QStringLiteral("numero"))
        valore_passato = v_numero->Value();
    else if (tipo_campo == QStringLiteral("data"))
        valore_passato = v_data->Date();
    else if (tipo_campo == QStringLiteral("combo"))
        valore_passato = v_combo->Text();
    premuto_escape = false;
    set_ModalResult(vcl::mrOk);
    Close();
}

void TIMPALF::v_annullaClick(QObject*)
{
    premuto_escape = true;
    Close();
}

void TIMPALF::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // F4 opens the lookup only from the text field and only when an archive is named. It is
    // handled before the base form sees it and then zeroed, so the base receives no F4.
    if (key == Qt::Key_F4 && shift == Qt::NoModifier && focusWidget() == v_alfa && !visarc_table.isEmpty()) {
        lookup_archivio(v_alfa);
        key = 0;
    }
    TBASE::FormKeyDown(key, shift);
    if (key == Qt::Key_Escape) {
        premuto_escape = true;
        Close();
        return;
    }
    QWidget* campo = focusWidget();
    // A key already handled is 0, and without the first test it would match a key_funzione of 0.
    // The combo is not among the fields that can start the function program.
    if (key != 0 && key == key_funzione && shift == shift_funzione && !programma_chiamato_funzione.isEmpty() &&
        (campo == v_alfa || campo == v_numero || campo == v_data))
        ARC->esegui_programma(programma_chiamato_funzione, QString(), true);
    if (key == Qt::Key_F2 && shift == Qt::ShiftModifier && cfgart == QStringLiteral("si")) {
        configuratore_articoli();
        if (v_alfa->isVisible() && v_alfa->isEnabled())
            v_alfa->setFocus();
    }
}

void TIMPALF::configuratore_articoli()
{
    ARC->esegui_programma(programma_configuratore, QString(), true);
    // The configurator hands its article over in the first of the parameters between programs,
    // which is read right after the call. A null or unassigned value leaves the typed text alone.
    const QVariant& articolo = ARC->passaggio.parametri_tra_programmi[0];
    if (!vcl::VarIsNull(articolo) && !vcl::VarIsEmpty(articolo))
        v_alfa->set_Text(articolo.toString());
}

void TIMPALF::v_alfaEnter(QObject*)
{
    if (input_visarc)
        v_alfa->setCursorPosition(2);
    if (cfgart == QStringLiteral("automatico"))
        configuratore_articoli();
    // The flag works once: it puts the cursor behind the text already there, so typing goes on
    // from its end, and is then reset. Coming last, it overrides the position 2 set above.
    if (digitato_carattere) {
        v_alfa->setCursorPosition(v_alfa->Text().size());
        digitato_carattere = false;
    }
}

void TIMPALF::v_alfaExit(QObject*)
{
    // The trailing blanks go first, so that the code is checked in the form it will be returned
    // in.
    v_alfa->set_Text(rimuovi_finali_fino_allo_spazio(v_alfa->Text()));
    if (!visarc_campo.isEmpty())
        controlla_codice(v_alfa->Text());
}

void TIMPALF::lookup_archivio(QObject*)
{
    // The variable carries the typed text into the lookup and is read again afterwards for the
    // choice.
    QVariant valore = v_alfa->Text();
    ARC->apri_lookup(connessione_codici(), visarc_table, visarc_visname, valore, vcl::Null(), vcl::Null(), vcl::Null(),
                     QStringLiteral("no"), QString(), QString());
    const QString codice = chiave_scelta(valore);
    if (codice.isEmpty())
        return;
    v_alfa->set_Text(codice);
    QString descrizione;
    // The description is read without going through controlla_codice, so no warning appears here
    // even if the row is not found.
    leggi_descrizione(codice, descrizione);
    v_giorno->set_Text(descrizione);
}

bool TIMPALF::leggi_descrizione(const QString& codice, QString& descrizione) const
{
    // Table and column names cannot be bound as parameters and are joined into the statement, so
    // each must pass controlla_identificatore first. The code itself is bound.
    for (const QString& nome : {visarc_campo, visarc_table, visarc_codice})
        controlla_identificatore(nome);
    const std::unique_ptr<TMyQuery_vx> query = db::query(
        connessione_codici(),
        QStringLiteral("select ") + visarc_campo + QStringLiteral(" from ") + visarc_table + QStringLiteral(" where ") +
            visarc_codice + QStringLiteral(" = :codice"));
    query->ParamByName(QStringLiteral("codice"))->set_AsString(codice);
    query->Open();
    // The return value tells a missing row from one whose description is empty, since the text is
    // empty in both cases.
    descrizione = query->IsEmpty() ? QString() : query->Fields(0)->AsString();
    return !query->IsEmpty();
}

void TIMPALF::controlla_codice(const QString& codice)
{
    QString descrizione;
    // An empty code clears the description without a warning. An unknown one warns and clears it
    // too, but the text stays in the field and the dialog can still be confirmed.
    if (!leggi_descrizione(codice, descrizione) && !codice.isEmpty())
        mostra_messaggio(messaggio_avvertimento, QStringLiteral("codice inesistente"));
    v_giorno->set_Text(descrizione);
}

void TIMPALF::mostra_giorno_settimana(QObject*)
{
    const QDate data = v_data->Date();
    v_giorno->set_Text(data.isValid() && !vcl::is_zero_date(data) ? QString::fromUtf8(giorni[data.dayOfWeek() % 7])
                                                                  : QString());
}

// A null character turns the masking off. In this class only prepara_alfa sets it again, at a show
// with campo_password on.
void TIMPALF::v_in_chiaroClick(QObject*) { v_alfa->set_PasswordChar(QChar()); }

// Its items run their programs.
void TIMPALF::programmi_preferitiClick(QObject*) { ARC->pop_preferiti->Popup(x() + 10, y() + 50); }
