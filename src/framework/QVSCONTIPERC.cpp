/*
 * Translates a chain of eight percentages into its code in table tsm and back. On showing, tsm_cod
 * loads the chain of the code the caller left in tsm_codice. From then on cerca_catena runs tsm
 * with the kind and percentages on screen whenever a percentage field is left, and shows what it
 * found. Confirming takes the code tsm holds or, failing that, passes the chain to the data
 * module; the caller reads the result from tsm_codice.
 */
#include "QVSCONTIPERC.h"

#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QString testo_sconto_non_codificato = QStringLiteral(
    "Sconto non codificato, conferma per creare un nuovo codice");

// Name of percentage i, counted from 0, used for the column, the parameter and the edit field
// alike. The number is padded to two digits: 0 gives percentuale_01 and 7 gives percentuale_08.
QString nome_percentuale_sconto(int i) { return QStringLiteral("percentuale_%1").arg(i + 1, 2, 10, QChar(u'0')); }

trzedit_vx* campo_mostrato(QWidget* parent, const QString& nome, const QRect& posto)
{
    auto* campo = vcl::componente<trzedit_vx>(parent, nome, posto);
    campo->set_ReadOnly(true);
    campo->set_TabStop(false);
    return campo;
}

} // namespace

TSCONTIPERC::TSCONTIPERC(QWidget* owner) : TFORMBASE(owner) {}

TSCONTIPERC::~TSCONTIPERC() = default;

void TSCONTIPERC::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("Sconti percentuali"));
    resize(720, 200);
    using vcl::componente;

    tsm_cod = componente<TMyQuery_vx>(this, QStringLiteral("tsm_cod"));
    tsm_cod->set_Connection(ARC->arcdit);
    tsm_cod->SQL().set_Text(QStringLiteral("select *\nfrom tsm\nwhere codice = :codice"));
    tsm = componente<TMyQuery_vx>(this, QStringLiteral("tsm"));
    tsm->set_Connection(ARC->arcdit);
    QStringList sql{QStringLiteral("select *"), QStringLiteral("from tsm"),
                    QStringLiteral("where sconto_maggiorazione = :sconto_maggiorazione")};
    // Both marks take the same name, for example "and percentuale_03 = :percentuale_03". In SQL an
    // equality is not true for null, so a row is found only if all eight columns hold a value,
    // with zero for the unused ones.
    for (int i = 0; i < 8; ++i)
        sql << QStringLiteral("and %1 = :%1").arg(nome_percentuale_sconto(i));
    // Of two codes holding one chain the lower is shown.
    sql << QStringLiteral("order by codice");
    tsm->SQL().set_Text(sql.join(u'\n'));

    // Created in the tab order.
    v_tipo = componente<trzcombobox_vx>(this, QStringLiteral("v_tipo"), {20, 50, 130, 21});
    v_tipo->set_Style(vcl::csDropDownList);
    v_tipo->set_Items({QStringLiteral("sconto"), QStringLiteral("maggiorazione")});
    v_tipo->set_ItemIndex(0);
    for (int i = 0; i < 8; ++i) {
        // A step of 68 leaves 12 pixels between fields 56 wide: the first ends at 216, the second
        // starts at 228, and the plus sign sits between them from 218 to 226.
        const int x = 160 + i * 68;
        if (i > 0) {
            auto* piu = componente<vcl::TRzLabel>(this, QStringLiteral("lbl_piu_%1").arg(i), {x - 10, 52, 8, 16});
            piu->set_Caption(QStringLiteral("+"));
        }
        auto* campo = componente<trznumericedit_vx>(this, QStringLiteral("v_") + nome_percentuale_sconto(i),
                                                    {x, 50, 56, 21});
        campo->set_DisplayFormat(QStringLiteral(",0.00;-,0.00;#"));
        campo->OnExit = [this](QObject* s) { v_percentualeExit(s); };
        v_percentuale[i] = campo;
    }
    v_tsm_codice = campo_mostrato(this, QStringLiteral("v_tsm_codice"), {20, 85, 60, 21});
    v_tsm_codice->set_MaxLength(4);
    v_tsm_descrizione = campo_mostrato(this, QStringLiteral("v_tsm_descrizione"), {90, 85, 610, 21});

    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {20, 125, 100, 26});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->set_Default(true);
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_esci"), {130, 125, 100, 26});
    v_esci->set_Caption(QStringLiteral("Esci"));
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
}

void TSCONTIPERC::FormShow()
{
    TFORMBASE::FormShow();
    // Everything is reset first, because the method ends early when apri fails for the code and
    // would otherwise leave the values of an earlier showing on screen.
    v_tipo->set_ItemIndex(0);
    for (trznumericedit_vx* campo : v_percentuale)
        campo->set_Value(0);
    v_tsm_codice->set_Text(QString());
    v_tsm_descrizione->set_Text(QString());
    if (!tsm_cod->apri({{"codice", tsm_codice}}))
        return;
    // The stored kind must equal one of the two item texts exactly; otherwise indexOf gives -1
    // instead of a valid position.
    v_tipo->set_ItemIndex(
        v_tipo->Items().indexOf(tsm_cod->FieldByName(QStringLiteral("sconto_maggiorazione"))->AsString()));
    for (int i = 0; i < 8; ++i)
        v_percentuale[i]->set_Value(tsm_cod->FieldByName(nome_percentuale_sconto(i))->AsFloat());
    // Code and description come from the lookup by chain, not from tsm_codice. If 0012 and 0040
    // hold the same chain, opening with 0040 shows 0012, and confirming returns 0012.
    cerca_catena();
}

void TSCONTIPERC::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TFORMBASE::FormKeyDown(key, shift);
    // The Enter key of the numeric keypad carries its own modifier, which is masked out so that
    // both Enter keys work with Ctrl.
    const Qt::KeyboardModifiers m = shift & ~Qt::KeypadModifier;
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier) {
        key = 0;
        // Only moves the focus to the button; a percentage field that loses it runs its exit
        // lookup before the user confirms.
        assegna_fuoco_controllo(v_conferma);
    } else if (key == Qt::Key_Escape && m == Qt::NoModifier) {
        key = 0;
        Close();
    }
}

double TSCONTIPERC::percentuale(int i) const { return v_percentuale[i]->Value(); }

void TSCONTIPERC::cerca_catena()
{
    // The percentages by the names the statement was written with.
    for (int i = 0; i < 8; ++i)
        tsm->ParamByName(nome_percentuale_sconto(i))->set_Value(percentuale(i));
    if (tsm->apri({{"sconto_maggiorazione", v_tipo->Text()}})) {
        v_tsm_codice->set_Text(tsm->FieldByName(QStringLiteral("codice"))->AsString());
        v_tsm_descrizione->set_Text(tsm->FieldByName(QStringLiteral("descrizione"))->AsString());
    } else {
        v_tsm_codice->set_Text(QString());
        v_tsm_descrizione->set_Text(testo_sconto_non_codificato);
    }
}

void TSCONTIPERC::v_percentualeExit(QObject*) { cerca_catena(); }

void TSCONTIPERC::v_confermaClick(QObject*)
{
    // The chain found is taken only while it is of the kind shown: the kind
    // may have been changed since the last lookup.
    const bool trovata = tsm->Active() && !tsm->IsEmpty() &&
        tsm->FieldByName(QStringLiteral("sconto_maggiorazione"))->AsString() == v_tipo->Text();
    // Say a chain was found as "sconto" and the kind was then switched to "maggiorazione": trovata
    // is false, and the data module receives the eight percentages with the new kind.
    if (trovata)
        tsm_codice = tsm->FieldByName(QStringLiteral("codice"))->AsString();
    else
        ARC->cerca_crea_sconto(v_tipo->Text(), tsm_codice, percentuale(0), percentuale(1), percentuale(2),
                               percentuale(3), percentuale(4), percentuale(5), percentuale(6), percentuale(7));
    Close();
}

void TSCONTIPERC::v_esciClick(QObject*) { Close(); }

void inizializza_QVSCONTIPERC() { vcl::register_form<TSCONTIPERC>(QStringLiteral("TSCONTIPERC")); }
