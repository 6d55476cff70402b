/*
 * Asks for an employee code and a machine code, checks each against its table and gives them back
 * on confirmation. The checks go through `tabella_controllo`, which is given a field and its
 * query; the query's row then feeds the bound description and finally decides whether confirming
 * is possible. `imposta_schermata` makes the queries, so it has to run before FormShow or the
 * field handlers. The caller's codes are copied into the fields on show and written back in
 * `v_confermaClick`, so Esc keeps the old values. In touch mode the form is enlarged and gets an
 * on-screen keyboard.
 */
#include "QVGESDIPMAC.h"

#include <QFont>
#include <QScopedValueRollback>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "TDataSource.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TTouchKeyboard.h"
#include "collegamento_archivio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

trzedit_vx* campo_codice_dipmac(QWidget* parent, const QString& nome, int y, const QString& archivio,
                                const QString& programma)
{
    auto* campo = vcl::componente<trzedit_vx>(parent, nome, {110, y, 150, 21});
    campo->set_MaxLength(20);
    campo->set_Hint(QStringLiteral("[F4 F5 F6]"));
    imposta_lookup(campo, {QString(), archivio, archivio, programma});
    return campo;
}

trzdbeditdescrizione_vx* descrizione_dipmac(QWidget* parent, const QString& nome, int y)
{
    auto* campo = vcl::componente<trzdbeditdescrizione_vx>(parent, nome, {292, y, 310, 21});
    campo->set_TabStop(false);
    campo->set_ReadOnly(true);
    return campo;
}

vcl::TRzBitBtn* bottone_ricerca(QWidget* parent, const QString& nome, int y)
{
    auto* b = vcl::componente<vcl::TRzBitBtn>(parent, nome, {264, y, 24, 21}, QStringLiteral("..."));
    b->set_TabStop(false);
    return b;
}

} // namespace

TGESDIPMAC::TGESDIPMAC(QWidget* owner) : TFORMBASE(owner) {}

TGESDIPMAC::~TGESDIPMAC() = default;

void TGESDIPMAC::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("dipendente e macchina"));
    resize(620, 300);
    using vcl::componente;

    lbl_dip_codice = componente<vcl::TRzLabel>(this, QStringLiteral("lbl_dip_codice"), {10, 52, 95, 17},
                                               QStringLiteral("dipendente"));
    v_dip_codice = campo_codice_dipmac(this, QStringLiteral("v_dip_codice"), 50, QStringLiteral("DIP"),
                                       QStringLiteral("GESDIP"));
    v_ricerca_dip = bottone_ricerca(this, QStringLiteral("v_ricerca_dip"), 50);
    v_dip_descrizione = descrizione_dipmac(this, QStringLiteral("v_dip_descrizione"), 50);

    lbl_mac_codice = componente<vcl::TRzLabel>(this, QStringLiteral("lbl_mac_codice"), {10, 82, 95, 17},
                                               QStringLiteral("macchina"));
    v_mac_codice = campo_codice_dipmac(this, QStringLiteral("v_mac_codice"), 80, QStringLiteral("MAC"),
                                       QStringLiteral("GESMAC"));
    v_ricerca_mac = bottone_ricerca(this, QStringLiteral("v_ricerca_mac"), 80);
    v_mac_descrizione = descrizione_dipmac(this, QStringLiteral("v_mac_descrizione"), 80);

    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {110, 120, 100, 26},
                                            QStringLiteral("conferma"));

    v_tastiera = componente<vcl::TTouchKeyboard>(this, QStringLiteral("v_tastiera"));
    v_tastiera->setVisible(false);

    v_dip_codice->OnExit = [this](QObject* s) { v_dip_codiceExit(s); };
    v_mac_codice->OnExit = [this](QObject* s) { v_mac_codiceExit(s); };
    v_ricerca_dip->OnClick = [this](QObject* s) { v_ricerca_dipClick(s); };
    v_ricerca_mac->OnClick = [this](QObject* s) { v_ricerca_macClick(s); };
    v_conferma->OnEnter = [this](QObject* s) { v_confermaEnter(s); };
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

void TGESDIPMAC::imposta_schermata()
{
    TFORMBASE::imposta_schermata();
    query_dip = vcl::query(this, QStringLiteral("query_dip"), ARC->arcdit,
                           QStringLiteral("select codice, descrizione from dip where codice = :codice"));
    query_mac = vcl::query(this, QStringLiteral("query_mac"), ARC->arcdit,
                           QStringLiteral("select codice, descrizione from mac where codice = :codice"));
    v_dip_descrizione->set_DataSource(create_ds(query_dip));
    v_dip_descrizione->set_DataField(QStringLiteral("descrizione"));
    v_mac_descrizione->set_DataSource(create_ds(query_mac));
    v_mac_descrizione->set_DataField(QStringLiteral("descrizione"));
}

void TGESDIPMAC::FormCreate()
{
    TFORMBASE::FormCreate();
    if (!ARC->aspetto.modalita_touch) {
        resize(width(), 300);
        return;
    }
    v_tastiera->setVisible(true);
    v_tastiera->resize(width(), 250);
    vcl::set_align(v_tastiera, vcl::alBottom);
    // Scaling by 150/100 turns the 150 wide code field into 225. The height is set after it, so
    // 720 is final, and the realign comes last so that the keyboard docks to that size.
    ScaleBy(150, 100);
    QFont carattere = font();
    carattere.setPointSize(12);
    setFont(carattere);
    resize(width(), 720);
    vcl::realign(this);
}

void TGESDIPMAC::FormShow()
{
    TFORMBASE::FormShow();
    v_dip_codice->set_Text(dip_codice);
    // False in the fourth argument, here and in `visualizza_descrizioni`, goes with loading the
    // description; the field exits and `controllo_campi` pass true to check what was typed.
    tabella_controllo(false, query_dip, v_dip_codice, false, nullptr, nullptr, nullptr);
    v_mac_codice->set_Text(mac_codice);
    tabella_controllo(false, query_mac, v_mac_codice, false, nullptr, nullptr, nullptr);
    // The search button is disabled with the field, since picking a machine there would change it
    // too; `v_ricerca_macClick` tests `input` again.
    if (!input) {
        ARC->disabilita_campo(v_mac_codice);
        ARC->disabilita_campo(v_ricerca_mac);
    }
}

void TGESDIPMAC::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The keypad flag is masked out, so it does not stop a plain Esc, while Shift+Esc goes on to
    // the base class. `tasto_esc` is set before Close so that code run by the closing already
    // finds it true.
    if (key == Qt::Key_Escape && (shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        key = 0;
        tasto_esc = true;
        Close();
        return;
    }
    TFORMBASE::FormKeyDown(key, shift);
}

void TGESDIPMAC::controllo_campi()
{
    tabella_controllo(false, query_dip, v_dip_codice, true, nullptr, nullptr, nullptr);
    tabella_controllo(false, query_mac, v_mac_codice, true, nullptr, nullptr, nullptr);
}

void TGESDIPMAC::visualizza_descrizioni()
{
    tabella_controllo(false, query_dip, v_dip_codice, false, nullptr, nullptr, nullptr);
    tabella_controllo(false, query_mac, v_mac_codice, false, nullptr, nullptr, nullptr);
}

void TGESDIPMAC::v_dip_codiceExit(QObject*)
{
    tabella_controllo(false, query_dip, v_dip_codice, true, nullptr, nullptr, nullptr);
}

void TGESDIPMAC::v_mac_codiceExit(QObject*)
{
    tabella_controllo(false, query_mac, v_mac_codice, true, nullptr, nullptr, nullptr);
}

// Opens the lookup on the text now in the field and, if a code comes back, writes it there and
// reloads the description.
void TGESDIPMAC::ricerca(trzedit_vx* campo, const QString& nome_lookup, TMyQuery_vx* q)
{
    QVariant scelto;
    ARC->apri_lookup(ARC->arcdit, nome_lookup, nome_lookup, scelto, campo->Text(), QVariant(), QVariant(),
                     QStringLiteral("no"), QString(), QString());
    // The lookup may return one value or a list whose first item is the code: a list of "M12" and
    // "tornio" gives "M12". An empty list or an unset variant gives an empty text, and the field
    // then keeps what it had.
    const QVariant chiave = scelto.typeId() == QMetaType::QVariantList ? scelto.toList().value(0) : scelto;
    if (chiave.toString().isEmpty())
        return;
    campo->set_Text(chiave.toString());
    tabella_controllo(false, q, campo, false, nullptr, nullptr, nullptr);
}

void TGESDIPMAC::v_ricerca_dipClick(QObject*) { ricerca(v_dip_codice, QStringLiteral("DIP"), query_dip); }

void TGESDIPMAC::v_ricerca_macClick(QObject*)
{
    if (input)
        ricerca(v_mac_codice, QStringLiteral("MAC"), query_mac);
}

void TGESDIPMAC::v_confermaEnter(QObject*)
{
    // The flag is shared through ARC, so it is raised just for this check; the rollback restores
    // the earlier value even if the check throws.
    const QScopedValueRollback in_uscita(ARC->comportamento.controllo_in_uscita, true);
    controllo_campi();
}

// The machine's row is required even when `input` is false, so the caller must then pass a code
// found in `mac`; otherwise confirming leaves the dialog open.
void TGESDIPMAC::v_confermaClick(QObject*)
{
    // The fields' exits and the button's enter have checked the codes; a
    // refused one left its query empty.
    if (query_dip->IsEmpty() || query_mac->IsEmpty())
        return;
    dip_codice = v_dip_codice->Text();
    mac_codice = v_mac_codice->Text();
    Close();
}

void inizializza_QVGESDIPMAC() { vcl::register_form<TGESDIPMAC>(QStringLiteral("TGESDIPMAC")); }
