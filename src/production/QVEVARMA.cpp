/*
 * Lets the user pick one open return from a list and hands its keys back through the form's
 * fields. FormShow turns the caller's modulo, tipo_documento, cfg_codice and art_codice into a
 * query; moving through the upper grid reloads the document rows in the lower one. Confirming
 * copies the current return into the fields, while leaving sets progressivo to 0. A caller
 * therefore sets the filters before the show and reads progressivo afterwards, 0 meaning that
 * nothing was chosen.
 */
#include "QVEVARMA.h"

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TDBGridModel.h"
#include "TField.h"
#include "TParams.h"
#include "TRzButton.h"
#include "convenzioni_griglia.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Which returns each caller sees, beside the open ones' rule; the party is
// always bound as :cfg_codice. An empty kind stands for any other kind.
struct selezione_resi {
    const char* modulo;
    const char* tipo_documento;
    // Appended as it stands after the where clause's first test, so it is either empty or begins
    // with " and ".
    const char* condizione;
};

constexpr const char* del_cliente = " and rmt.cli_codice = :cfg_codice";

// The first match wins, so within a modulo the row with a named kind must come before the one with
// an empty kind. For example, "vendite" with "ddt fornitori" stops at the third row and gets no
// party filter, while "vendite" with "ddt clienti" goes on to the fourth and is limited to the
// customer.
constexpr selezione_resi selezioni_resi[] = {
    {"acquisti", "ddt clienti", del_cliente},
    {"acquisti", "",
     " and exists (select 1 from rmr f where f.progressivo = rmt.progressivo and f.intestatario = 'fornitore' "
     "and f.cfg_codice = :cfg_codice)"},
    {"vendite", "ddt fornitori", ""},
    {"vendite", "", del_cliente},
    {"produzione", "", ""},
};

// Answers null when the modulo has no row in the table; FormShow turns that into an exception. The
// pointer refers to static data and needs no release.
const selezione_resi* selezione_di(const QString& modulo, const QString& tipo_documento)
{
    for (const selezione_resi& s : selezioni_resi)
        if (modulo == QLatin1String(s.modulo) &&
            (*s.tipo_documento == '\0' || tipo_documento == QLatin1String(s.tipo_documento)))
            return &s;
    return nullptr;
}

// The text holds :art_codice just when con_articolo is true, and :cfg_codice just when the chosen
// condition names it; whoever binds the parameters has to follow the same two cases.
QString testo_resi(const selezione_resi& selezione, bool con_articolo)
{
    // The left joins keep a return whose customer or article record is missing, and coalesce stops
    // a null part from making the whole concat null. situazione is the document kind of the
    // return's row with the highest riga.
    return QStringLiteral(
               "select rmt.progressivo, rmt.data_registrazione, rmt.art_codice, rmt.lot_codice, rmt.cli_codice, "
               "concat(trim(coalesce(cli.descrizione1, '')), ' ', coalesce(cli.citta, '')) cli_descrizione, "
               "concat(trim(coalesce(art.descrizione1, '')), ' ', coalesce(art.descrizione2, '')) art_descrizione, "
               "rmt.note, rmt.note_documento, (select u.tipo_documento from rmr u where u.progressivo = "
               "rmt.progressivo order by u.riga desc limit 1) situazione from rmt left join cli on cli.codice = "
               "rmt.cli_codice left join art on art.codice = rmt.art_codice where rmt.chiuso = 'no'") +
        QLatin1String(selezione.condizione) +
        (con_articolo ? QStringLiteral(" and rmt.art_codice = :art_codice") : QString()) +
        QStringLiteral(" order by rmt.data_registrazione, rmt.progressivo");
}

// A supplier delivery note's row that a purchase credit note refers to
// answers "si" in nota_credito.
const QString testo_righe_reso = QStringLiteral(
    "select rmr.riga, rmr.intestatario, rmr.tipo_documento, rmr.data_documento, rmr.numero_documento, "
    "rmr.serie_documento, rmr.quantita_entrate, rmr.quantita_uscite, coalesce(nom.descrizione1, '') nom_descrizione, "
    "rmr.documento_origine, rmr.doc_progressivo_origine, rmr.doc_riga_origine, case when exists (select 1 from far "
    "inner join fat on fat.progressivo = far.progressivo where fat.tipo_documento = 'nota credito' and "
    "far.documento_origine = 'ddt fornitori ven' and far.doc_progressivo_origine = rmr.doc_progressivo_origine and "
    "far.doc_riga_origine = rmr.doc_riga_origine) then 'si' else 'no' end nota_credito from rmr left join nom on "
    "nom.codice = rmr.cfg_codice where rmr.progressivo = :progressivo order by rmr.riga");

constexpr vcl::definizione_colonna colonne_resi[] = {
    {"data_registrazione", "data", 80},
    {"progressivo", "progressivo", 70},
    {"cli_codice", "cliente", 80},
    {"cli_descrizione", "-", 200},
    {"art_codice", "articolo", 100},
    {"art_descrizione", "-", 200},
    {"lot_codice", "lotto", 90},
    {"note", "note", 150},
    {"note_documento", "note su documenti", 150},
};

// nota_credito is fetched with these rows but has no column: the colour handler alone reads it.
constexpr vcl::definizione_colonna colonne_righe_reso[] = {
    {"riga", "riga", 40},
    {"intestatario", "intestatario", 80},
    {"tipo_documento", "documento", 110},
    {"data_documento", "data", 80},
    {"numero_documento", "numero", 70},
    {"serie_documento", "serie", 50},
    {"quantita_entrate", "qtà entrate", 80},
    {"quantita_uscite", "qtà uscite", 80},
    {"nom_descrizione", "descrizione", 200},
    {"documento_origine", "documento_origine", 110},
    {"doc_progressivo_origine", "doc_progressivo_origine", 80},
    {"doc_riga_origine", "doc_riga_origine", 60},
};

} // namespace

TEVARMA::TEVARMA(QWidget* owner) : TBASE(owner) {}

void TEVARMA::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("EVARMA Ricerca articoli Reso Merce Autorizzato"));
    resize(1000, 560);
    TMyConnection* arcdit = ARC ? ARC->arcdit : nullptr;
    // Created without text because the statement depends on what the caller sets; FormShow writes
    // it. The rows' statement is fixed, and only its progressivo changes.
    query = vcl::query(this, QStringLiteral("query"), arcdit, QString());
    query_righe = vcl::query(this, QStringLiteral("query_righe"), arcdit, testo_righe_reso);
    crea_griglie();
    v_conferma = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_conferma"), {790, 520, 95, 28},
                                                 QStringLiteral("conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci = vcl::componente<vcl::TRzButton>(this, QStringLiteral("v_esci"), {895, 520, 95, 28},
                                             QStringLiteral("esci"));
    v_esci->OnClick = [this](QObject* s) { v_esciClick(s); };
    // Keeps the lower grid in step with the upper one: each move to another return reopens its
    // rows.
    query->AfterScroll = [this](TDataSet*) { apri_righe(); };
}

void TEVARMA::crea_griglie()
{
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {10, 10, 980, 290});
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(create_ds(query, QStringLiteral("query_ds")));
    v_griglia->Columns()->Add(colonne_resi);
    v_griglia_righe = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia_righe"), {10, 310, 980, 200});
    v_griglia_righe->set_ReadOnly(true);
    v_griglia_righe->set_DataSource(create_ds(query_righe, QStringLiteral("query_righe_ds")));
    v_griglia_righe->Columns()->Add(colonne_righe_reso);
    v_griglia_righe->OnCellColors = [this](QObject*, int riga, int, vcl::TColumn* colonna, vcl::TGridDrawState,
                                           vcl::TCellColors& colori) {
        if (!colonna || !query_righe->Active() || colonna->FieldName() != QLatin1String("quantita_uscite"))
            return;
        // Reads the row being painted rather than the query's current record, which may be a
        // different one.
        const auto valore = [this, riga](const char* nome) {
            return query_righe->value_at(riga, query_righe->FieldByName(QLatin1String(nome))->Index());
        };
        // Marks goods sent back to the supplier that a purchase credit note already covers. A row
        // with 5 in quantita_uscite, origin "ddt a fornitore" and nota_credito "si" turns lime;
        // with 0 going out, or "no", it keeps its normal colours.
        if (valore("quantita_uscite").toDouble() != 0 &&
            valore("documento_origine").toString() == QLatin1String("ddt a fornitore") &&
            valore("nota_credito").toString() == QLatin1String("si")) {
            colori.background = colori_griglia::lime();
            colori.foreground = Qt::black;
        }
    };
}

void TEVARMA::FormShow()
{
    TBASE::FormShow();
    // Cleared before anything can fail, so a window closed without confirming does not report a
    // choice left from an earlier show.
    progressivo = 0;
    const selezione_resi* selezione = selezione_di(modulo, tipo_documento);
    if (!selezione)
        throw vcl::Exception(QStringLiteral("modulo non previsto: ") + modulo);
    const QString maschera = ARC ? ARC->formati.maschera_quantita : QString();
    // The columns are found by field name, so reordering colonne_righe_reso does not affect the
    // format.
    for (const char* campo : {"quantita_entrate", "quantita_uscite"})
        for (int i = 0; i < v_griglia_righe->Columns()->Count(); ++i)
            if (v_griglia_righe->Columns()->Items(i)->FieldName() == QLatin1String(campo))
                v_griglia_righe->Columns()->Items(i)->set_DisplayFormat(maschera);
    query->Close();
    query->SQL().set_Text(testo_resi(*selezione, !art_codice.isEmpty()));
    // FindParam, because some selections, such as the one for "produzione", have no :cfg_codice to
    // bind.
    if (TParam* p = query->FindParam(QStringLiteral("cfg_codice")))
        p->set_AsString(cfg_codice);
    // Must stay the same test as the one passed to testo_resi, since the parameter exists only in
    // that case.
    if (!art_codice.isEmpty())
        query->ParamByName(QStringLiteral("art_codice"))->set_AsString(art_codice);
    query->Open();
    // Called directly so that the lower grid is right even if opening the query fires no scroll
    // event, as may happen with an empty list.
    apri_righe();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TEVARMA::apri_righe()
{
    // Closed before the test, so an empty list of returns leaves the lower grid empty instead of
    // showing the previous return's rows.
    query_righe->Close();
    if (!query->Active() || query->IsEmpty())
        return;
    query_righe->ParamByName(QStringLiteral("progressivo"))
        ->set_AsInteger(query->FieldByName(QStringLiteral("progressivo"))->AsInteger());
    query_righe->Open();
}

// With an empty list nothing is copied and progressivo stays 0, yet the result is still mrOk: a
// caller has to check progressivo as well as the modal result.
void TEVARMA::v_confermaClick(QObject*)
{
    if (query->Active() && !query->IsEmpty()) {
        const auto f = [this](const char* nome) { return query->FieldByName(QLatin1String(nome)); };
        progressivo = f("progressivo")->AsInteger();
        // Replaces the caller's article filter with the chosen return's article, so art_codice
        // must be set again before the same form is shown once more.
        art_codice = f("art_codice")->AsString();
        lot_codice = f("lot_codice")->AsString();
        note_documento = f("note_documento")->AsString();
        note_interne = f("note")->AsString();
    }
    set_ModalResult(vcl::mrOk);
    close();
}

void TEVARMA::v_esciClick(QObject*)
{
    // Only the key is cleared; the other fields keep their values and mean nothing while
    // progressivo is 0.
    progressivo = 0;
    set_ModalResult(vcl::mrCancel);
    close();
}

void TEVARMA::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Keeps just Shift, Ctrl and Alt, so the keypad flag that Qt adds does not make the numeric
    // keypad's Enter look like a modified key.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (vcl::tasto_invio(key) && m == Qt::NoModifier) {
        // A zero key marks the stroke as used, and the return keeps the base class from acting on
        // it too.
        key = 0;
        v_confermaClick(v_conferma);
        return;
    }
    if (key == Qt::Key_Escape && m == Qt::NoModifier) {
        key = 0;
        v_esciClick(v_esci);
        return;
    }
    // Everything else goes to the base class, including Enter or Esc pressed with Shift, Ctrl or
    // Alt.
    TBASE::FormKeyDown(key, shift);
}

void inizializza_QVEVARMA() { vcl::register_form<TEVARMA>(QStringLiteral("TEVARMA")); }
