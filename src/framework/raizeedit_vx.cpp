/*
 * Gives the edit controls their common look and corrects what is typed into them. Constructors
 * apply the look through the small templates at the top; after that the work is done in overrides
 * of KeyPress, Change, DoEnter, DoExit and DropDown. Keys are filtered before the base class sees
 * them, and text is trimmed or cleared before the base exit handling runs. The numeric and date
 * rules live in two templates, each shared by a plain and a data-aware edit. The data-aware edits
 * also look at the data link or the read-only state before they change a record.
 */
#include "raizeedit_vx.h"

#include "DateEpoch.h"
#include "NumberEditFormat.h"
#include "RaizeVxUtils.h"
#include "TPopupMenu.h"
#include "TField.h"

namespace {

// Two digits, two digits and four digits with their slashes make 10 characters, the maximum length
// set in aspetto_data.
const QString maschera_data = QStringLiteral("!99/99/9999;1; ");
// Day zero of the VCL date type, written as the edit would show it; data_vx::Change compares the
// text with it.
const QString testo_data_zero = QStringLiteral("30/12/1899");

// Read-only colour = button face, kept when focused.
template <class Campo> void colore_sola_lettura(Campo* campo)
{
    campo->set_ReadOnlyColor(vcl::clBtnFace());
    campo->set_ReadOnlyColorOnFocus(true);
}

// A template, so that edits, memos and combo boxes can share it: it asks only for setFont and the
// two read-only colour setters.
template <class Campo> void aspetto_base(Campo* campo)
{
    campo->setFont(carattere_campo_vx());
    colore_sola_lettura(campo);
}

// Tabs and line ends count as blanks too. Callers test this first, so text that needs no trimming
// is not written again.
bool termina_con_blank(const QString& testo) { return !testo.isEmpty() && testo.back().unicode() <= 32; }

void aspetto_data(vcl::TRzDateTimeEdit* campo)
{
    aspetto_campo_vx(campo);
    campo->resize(81, campo->height());
    campo->set_Hint(QStringLiteral("[Alt+Giù=apre calendario]"));
    campo->set_DropButtonVisible(false);
    campo->set_ShowTodayButton(true);
    campo->set_ShowClearButton(false);
    campo->set_CaptionTodayBtn(QStringLiteral("oggi"));
    campo->set_CaptionClearBtn(QStringLiteral("annulla"));
    campo->set_EditMask(maschera_data);
    campo->set_MaxLength(10);
}

void aspetto_numerico(vcl::TRzNumericEdit* campo)
{
    aspetto_campo_vx(campo);
    // The mask language marks grouping with "," and the decimals with "."
    // whatever the separators; the edit writes the program's separators.
    campo->set_DisplayFormat(QStringLiteral(",0.00;-,0.00;#"));
    campo->set_Hint(QStringLiteral("[Alt+Giù=apre calcolatrice]"));
    campo->set_IntegersOnly(false);
    campo->set_AllowBlank(false);
    campo->set_AllowScientificNotation(false);
}

} // namespace

// The two kinds have separate fields, so setting one leaves the other untouched. For the own
// archive the program in the value is ignored, and collegamento returns it empty.
void campi_archivio_vx::imposta_collegamento(const collegamento_archivio& archivio, archivio_lookup tipo)
{
    if (tipo == archivio_lookup::proprio) {
        fdatabase = archivio.database;
        ftable = archivio.tabella;
        fvisname = archivio.nome_lookup;
        fpopupmenu = archivio.menu;
        return;
    }
    fcolldatabase = archivio.database;
    fcolltable = archivio.tabella;
    fcollvisname = archivio.nome_lookup;
    fcollprogramma = archivio.programma;
    fcollpopupmenu = archivio.menu;
}

collegamento_archivio campi_archivio_vx::collegamento(archivio_lookup tipo) const
{
    if (tipo == archivio_lookup::proprio)
        return {fdatabase, ftable, fvisname, QString(), fpopupmenu};
    // The values are matched by position: database, table, lookup name, program, menu. Reordering
    // the structure's members would swap the strings without a compile error.
    return {fcolldatabase, fcolltable, fcollvisname, fcollprogramma, fcollpopupmenu};
}

QFont carattere_campo_vx()
{
    QFont carattere(QStringLiteral("Microsoft Sans Serif"));
    carattere.setPointSize(8);
    carattere.setBold(true);
    return carattere;
}

// Works back from the end: "AB" followed by a blank and a tab gives "AB", text made only of blanks
// gives "", and leading blanks stay.
QString togli_finali_vx(const QString& testo)
{
    qsizetype fine = testo.size();
    while (fine > 0 && testo.at(fine - 1).unicode() <= 32)
        --fine;
    return testo.left(fine);
}

void aspetto_campo_vx(vcl::TRzEdit* campo) { aspetto_base(campo); }

// ---- text edits ------------------------------------------------------------

trzedit_vx::trzedit_vx(QWidget* parent) : vcl::TRzEdit(parent)
{
    set_AutoSize(true);
    aspetto_campo_vx(this);
}

void trzedit_vx::DoExit()
{
    // Trimmed before the base call, so the base exit handling already works on the final text.
    if (termina_con_blank(Text()))
        set_Text(togli_finali_vx(Text()));
    vcl::TRzEdit::DoExit();
}

trzdbedit_vx::trzdbedit_vx(QWidget* parent) : vcl::TRzDBEdit(parent)
{
    set_AutoSize(true);
    aspetto_campo_vx(this);
}

void trzdbedit_vx::DoEnter()
{
    vcl::TRzDBEdit::DoEnter();
    // Only where the value may change: a read-only record stays as it is.
    if (termina_con_blank(Text()) && !ReadOnly() && DataLink().Edit())
        set_Text(togli_finali_vx(Text()));
    // Comes last because replacing the text would drop the selection.
    selectAll();
}

void trzdbedit_vx::DoExit()
{
    // Unlike DoEnter, this does not put the record into edit; it trims only where the edit is not
    // effectively read-only, and before the base exit handling.
    if (termina_con_blank(Text()) && !effective_read_only())
        set_Text(togli_finali_vx(Text()));
    vcl::TRzDBEdit::DoExit();
}

void trzdbedit_vx::Change()
{
    vcl::TRzDBEdit::Change();
    const QString testo = Text();
    const bool segnaposto = testo.compare(QLatin1String("(memo)"), Qt::CaseInsensitive) == 0 ||
        testo.compare(QLatin1String("(blob)"), Qt::CaseInsensitive) == 0;
    // A long text can arrive as the placeholder "(memo)" or "(blob)" in any case; the field's real
    // content takes its place. Without a field the text is left alone.
    if (segnaposto && Field() != nullptr)
        set_Text(Field()->AsString());
}

trzdbeditdescrizione_vx::trzdbeditdescrizione_vx(QWidget* parent) : vcl::TRzDBEdit(parent)
{
    // The background follows the parent's window colour so that the description blends in with it;
    // without a parent it is the button face.
    set_Color(parent != nullptr ? parent->palette().color(QPalette::Window) : vcl::clBtnFace());
    set_AutoSize(true);
    aspetto_campo_vx(this);
    set_ReadOnly(true);
    set_FocusColor(vcl::clBtnFace());
    set_Hint(QStringLiteral("-"));
}

// ---- numeric edits ---------------------------------------------------------

template <class Base> numerico_vx<Base>::numerico_vx(QWidget* parent) : Base(parent) { aspetto_numerico(this); }

// With "," as decimal separator and "." as the alternative, "1.234,5" becomes "1234,5". A lone "-"
// becomes "-0" so that the start of a negative number can be checked as a number.
template <class Base> QString numerico_vx<Base>::testo_pulito(const QString& testo)
{
    QString pulito = togli_carattere(togli_spazi(testo), separatore_alternativo());
    if (pulito.isEmpty())
        return QStringLiteral("0");
    if (pulito == QLatin1String("-"))
        return QStringLiteral("-0");
    return pulito;
}

template <class Base> bool numerico_vx<Base>::carattere_valido(QChar carattere) const
{
    // With Min 0 and Max 100 a minus is refused at once. With Min equal to Max, such as 0 and 0,
    // it passes here and the last test decides, refusing negative values only when Max is above 0.
    const bool minimo_non_negativo = this->Min() >= 0;
    if (carattere == u'-' && minimo_non_negativo && this->Min() != this->Max())
        return false;
    // Builds the text as it would be after the key, replacing the selection if there is one, and
    // checks that rather than the character alone.
    QString testo = this->QLineEdit::text();
    if (this->hasSelectedText())
        testo.replace(this->selectionStart(), this->selectedText().size(), carattere);
    else
        testo.insert(this->cursorPosition(), carattere);
    testo = testo_pulito(testo);
    const qsizetype s = testo.indexOf(separatore_decimale());
    if (s >= 0) {
        // Decimals are counted up to the exponent, if any. With two allowed, "12,345" has its
        // separator at 2 and length 6, so 6 - 2 - 1 = 3 and the key is refused; "1,25E3" counts 4
        // - 1 - 1 = 2 and passes.
        const qsizetype e = testo.indexOf(u'E', s + 1, Qt::CaseInsensitive);
        const qsizetype decimali = (e > s ? e : testo.size()) - s - 1;
        if (decimali > fdecimalplaces)
            return false;
    }
    if (!numero_valido(testo))
        return false;
    double valore = 0;
    vcl::EditTryStrToFloat(testo, valore);
    // Only the sign is compared with the limits. A value still below a positive Min must pass
    // while typing: with Min 10, the "3" of "30" has to be accepted.
    return !(valore < 0 && minimo_non_negativo && this->Max() > 0);
}

template <class Base> void numerico_vx<Base>::filtra_carattere(QChar& carattere) const
{
    // Converted before the check, so that the decimals are counted from the separator that will
    // really be inserted.
    if (carattere == separatore_alternativo())
        carattere = separatore_decimale();
    const ushort codice = carattere.unicode();
    if (codice == 22 || codice == 24 || codice == 3 || codice == 8)
        return;
    // A null character tells the KeyPress overrides that the key was refused; they then skip the
    // base call.
    if (!carattere_valido(carattere))
        carattere = QChar();
}

template <class Base> void numerico_vx<Base>::formatta_durante_digitazione()
{
    // setText can raise Change again; while this flag is set, Change returns at once and the
    // regrouping does not call itself.
    fformatting = true;
    const QString testo = this->QLineEdit::text();
    if (!testo.isEmpty() && testo != QLatin1String("-")) {
        const int posizione = this->cursorPosition();
        // Change comes here only when "," is the decimal separator. That is also the grouping mark
        // of the mask language, so the flag is true for the default format ",0.00;-,0.00;#".
        const QString raggruppato = formatta_migliaia(testo_pulito(testo),
                                                      this->DisplayFormat().contains(separatore_decimale()));
        this->setText(raggruppato);
        // The caret keeps its distance from the end of the text: if "1234" with the caret at 4
        // becomes "1.234", the caret moves to 4 + (5 - 4) = 5.
        if (this->hasFocus())
            this->setCursorPosition(posizione + int(raggruppato.size() - testo.size()));
    }
    fformatting = false;
}

template <class Base> void numerico_vx<Base>::Change()
{
    if (fformatting)
        return;
    // Regrouping comes before the base call, so the base class handles the text in its final form.
    if (separatore_decimale() == u',')
        formatta_durante_digitazione();
    Base::Change();
}

template <class Base> QString numerico_vx<Base>::Text() const
{
    // Reads the line edit directly. The typing checks do the same, because this override hides an
    // empty edit behind the blank value.
    const QString testo = this->QLineEdit::text();
    return testo.isEmpty() ? vcl::EditFloatToStr(this->BlankValue()) : testo;
}

// The template bodies are in this unit, so the two bases are instantiated here; a further base
// would need its own line.
template class numerico_vx<vcl::TRzNumericEdit>;
template class numerico_vx<vcl::TRzDBNumericEdit>;

trznumericedit_vx::trznumericedit_vx(QWidget* parent) : numerico_vx<vcl::TRzNumericEdit>(parent)
{
    set_Alignment(vcl::taRightJustify);
}

void trznumericedit_vx::KeyPress(QChar& key)
{
    filtra_carattere(key);
    if (!key.isNull())
        vcl::TRzNumericEdit::KeyPress(key);
}

trzdbnumericedit_vx::trzdbnumericedit_vx(QWidget* parent) : numerico_vx<vcl::TRzDBNumericEdit>(parent) {}

// The decimals limit applies here too, with the same check as the plain edit.
void trzdbnumericedit_vx::KeyPress(QChar& key)
{
    filtra_carattere(key);
    if (!key.isNull())
        vcl::TRzDBNumericEdit::KeyPress(key);
}

void trzdbnumericedit_vx::DropDown()
{
    // The record goes into edit before the calculator opens, so that a result can be written to
    // the field.
    if (!DataLink().Editing())
        DataLink().Edit();
    vcl::TRzDBNumericEdit::DropDown();
}

// ---- date edits ------------------------------------------------------------

template <class Base> data_vx<Base>::data_vx(QWidget* parent) : Base(parent) { aspetto_data(this); }

template <class Base> void data_vx<Base>::edit_type_changed()
{
    this->set_EditMask(this->EditType() == vcl::etTime ? QString() : maschera_data);
}

template <class Base> void data_vx<Base>::Change()
{
    if (this->EditType() == vcl::etDate) {
        const QString testo = this->Text();
        const QString vuoto = this->EmptyText();
        // Day zero must not stay visible. If the date is already zero only the text is replaced,
        // otherwise the whole edit is cleared. A Change raised by writing the empty text finds a
        // zero date and takes none of these branches.
        if (testo == testo_data_zero) {
            if (vcl::is_zero_date(this->Date()))
                this->set_Text(vuoto);
            else
                this->clear();
        } else if (testo != vuoto) {
            this->setModified(true);
            QDate data;
            // A half-typed date does not parse, so the stored date keeps its last value until the
            // text is a date again.
            if (vcl::TRzDateTimeEdit::TryTextToDate(testo, data))
                this->store_date(data);
        } else if (!vcl::is_zero_date(this->Date())) {
            // Reached when the text has just been emptied while a date was still stored. Once the
            // date is zero, further changes with empty text skip this.
            this->store_date(QDate());
            this->setModified(false);
            if (riscrive_maschera_vuota())
                this->set_Text(vuoto);
        }
    }
    Base::Change();
}

template class data_vx<vcl::TRzDateTimeEdit>;
template class data_vx<vcl::TRzDBDateTimeEdit>;

trzdatetimeedit_vx::trzdatetimeedit_vx(QWidget* parent) : data_vx<vcl::TRzDateTimeEdit>(parent) {}

void trzdatetimeedit_vx::DoExit()
{
    // Only the bare mask is left, so the edit is cleared before the base exit handling sees it.
    if (EditType() == vcl::etDate && Text() == EmptyText())
        clear();
    vcl::TRzDateTimeEdit::DoExit();
}

trzdbdatetimeedit_vx::trzdbdatetimeedit_vx(QWidget* parent) : data_vx<vcl::TRzDBDateTimeEdit>(parent) {}

void trzdbdatetimeedit_vx::DoExit()
{
    const TField* campo = Field();
    // An emptied date stores Null (not the zero date); only where the
    // record may change.
    if (EditType() == vcl::etDate && campo != nullptr && !campo->IsNull() && vcl::is_zero_date(Date()) &&
        !effective_read_only()) {
        // A field that is already Null is skipped above, so merely passing through an empty date
        // does not mark the record as changed. The link is told of the change before the base exit
        // handling runs.
        clear();
        DataLink().Modified();
    }
    vcl::TRzDBDateTimeEdit::DoExit();
}

void trzdbdatetimeedit_vx::DropDown()
{
    // As in the numeric edit, the record is in edit before the calendar can supply a date.
    if (!DataLink().Editing())
        DataLink().Edit();
    vcl::TRzDBDateTimeEdit::DropDown();
}

bool carattere_escluso_data_vx(QChar carattere)
{
    // The first range includes "/" (47), which the mask supplies itself. Digits, the blank (32)
    // and control codes such as Backspace (8) lie outside these ranges and pass.
    const ushort c = carattere.unicode();
    if ((c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 95) || c == 124)
        return true;
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return true;
    return QStringLiteral("£§°àçèéìòù\u20AC").contains(carattere);
}

void trzdbdatetimeedit_vx::KeyPress(QChar& key)
{
    // Any key typed with Ctrl held is dropped as well, and so is the carriage return; the key is
    // set to null and the base class never receives it.
    if ((KeyShift() & Qt::ControlModifier) || key == QChar(13) || carattere_escluso_data_vx(key)) {
        key = QChar();
        return;
    }
    vcl::TRzDBDateTimeEdit::KeyPress(key);
}

// ---- memo and combo boxes --------------------------------------------------

namespace {
template <class Campo> void aspetto_memo(Campo* campo)
{
    aspetto_base(campo);
    // The normal and the focused colour are the same, so a memo does not change colour when it is
    // entered.
    campo->set_Color(vcl::clWindow());
    campo->set_FocusColor(vcl::clWindow());
}

template <class Campo> void aspetto_combo(Campo* campo)
{
    aspetto_base(campo);
    campo->set_FlatButtons(true);
}
} // namespace

trzmemo_vx::trzmemo_vx(QWidget* parent) : vcl::TRzMemo(parent) { aspetto_memo(this); }

trzdbmemo_vx::trzdbmemo_vx(QWidget* parent) : vcl::TRzDBMemo(parent) { aspetto_memo(this); }

trzcombobox_vx::trzcombobox_vx(QWidget* parent) : vcl::TRzComboBox(parent) { aspetto_combo(this); }

trzdbcombobox_vx::trzdbcombobox_vx(QWidget* parent) : vcl::TRzDBComboBox(parent)
{
    aspetto_combo(this);
    // A drop-down list accepts only its own items, so free text cannot reach the field from the
    // keyboard.
    set_Style(vcl::csDropDownList);
}
