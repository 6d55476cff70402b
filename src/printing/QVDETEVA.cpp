/*
 * Lists the documents whose rows name a given source row as their origin and opens the one picked.
 * sql_evasione turns the side and the kind of origin into a union over pairs of row and header
 * tables, and FormShow fills the heading, hides the amounts where the user's setting says so and
 * runs that union with the origin's number and row bound. Enter and the double click both end in
 * apri_documento_evasione, which gets the program code from programma_evasione and hands the
 * document over through ARC. Column positions are shared between imposta_colonne and FormShow, so
 * the two must change together.
 */
#include "QVDETEVA.h"

#include <QStringList>

#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// A row table and its header table, joined on progressivo. The header's name also travels in the
// result as the text column tabella_documento, which programma_evasione later reads.
struct ramo_evasione {
    const char* righe;
    const char* testate;
};

// One branch: the target rows of `tabella_righe` whose origin is the
// parameters' row of kind `testo_origine`.
QString ramo_sql_evasione(const ramo_evasione& ramo, const QString& testo_origine)
{
    // Table names cannot be bound as parameters, so they are pasted into the text together with
    // the origin kind, all from constants in this unit. Only the origin's number and row stay as
    // parameters.
    const QString r = QLatin1String(ramo.righe);
    const QString t = QLatin1String(ramo.testate);
    // With {"fvr", "fvt"} and "ordine ven" this reads from fvr joined to fvt where
    // fvr.documento_origine = 'ordine ven', and the quoted '%2' becomes the constant 'fvt'. Every
    // branch must yield the same columns in the same order, because the union matches them by
    // position.
    return QStringLiteral("select %2.progressivo, %1.riga, %2.tipo_documento, %2.data_documento, "
                          "%2.numero_documento, %2.serie_documento, %2.situazione, %1.art_codice, "
                          "%1.descrizione1, %1.descrizione2, %1.quantita, %1.prezzo, %1.tsm_codice, "
                          "%1.tsm_codice_art, %1.tipo_movimento, %1.importo, '%2' tabella_documento\n"
                          "from %1 inner join %2 on %2.progressivo = %1.progressivo\n"
                          "where %1.documento_origine = '%3'\n"
                          "and %1.doc_progressivo_origine = :doc_progressivo_origine\n"
                          "and %1.doc_riga_origine = :doc_riga_origine\n")
        .arg(r, t, testo_origine);
}

// A target document with two rows taken from the same origin row appears twice: union all keeps
// every row, and the row number tells them apart.
QString unione_evasione(std::initializer_list<ramo_evasione> rami, const QString& testo_origine)
{
    QStringList testi;
    for (const ramo_evasione& ramo : rami)
        testi << ramo_sql_evasione(ramo, testo_origine);
    // Each branch ends in a newline, so "union all" and "order by" start on their own line; a
    // single branch gets no "union all". The sort uses positions because the columns carry a
    // different table name in each branch: 3 is tipo_documento and 2 is riga, so a column added
    // before them in the select would change the sort.
    return testi.join(QStringLiteral("union all\n")) + QStringLiteral("order by 3, 2");
}

constexpr ramo_evasione fatture_ven{"fvr", "fvt"};
constexpr ramo_evasione ddt_ven{"dvr", "dvt"};
constexpr ramo_evasione bolle_ven{"bvr", "bvt"};
constexpr ramo_evasione corrispettivi_ven{"cvr", "cvt"};
constexpr ramo_evasione ordini_ven{"ovr", "ovt"};
constexpr ramo_evasione fatture_acq{"far", "fat"};
constexpr ramo_evasione ddt_acq{"dar", "dat"};
constexpr ramo_evasione ordini_acq{"oar", "oat"};

// Columns 5, 6, 7 and 9: what a user who may not see amounts does not see.
constexpr int colonne_importi_deteva[] = {5, 6, 7, 9};

} // namespace

QString sql_evasione(const QString& modulo, const QString& origine, const QString& differite)
{
    // The comparisons are exact, and a modulo other than "vendite" is handled as purchases. An
    // order row on the sales side gives four selects, fvr, dvr, bvr and cvr, all looking for
    // 'ordine ven'.
    if (modulo == QStringLiteral("vendite")) {
        if (origine == QStringLiteral("ordine"))
            return unione_evasione({fatture_ven, ddt_ven, bolle_ven, corrispettivi_ven}, QStringLiteral("ordine ven"));
        if (origine == QStringLiteral("preventivo"))
            return unione_evasione({ordini_ven, fatture_ven, ddt_ven, bolle_ven, corrispettivi_ven},
                                   QStringLiteral("preventivo ven"));
        // A filled differite narrows the search to invoices; when it is empty, the purchase
        // delivery notes in dar are searched too, and their rows carry 'dat' as their table.
        if (origine == QStringLiteral("ddt"))
            return differite.isEmpty() ? unione_evasione({fatture_ven, ddt_acq}, QStringLiteral("ddt ven"))
                                       : unione_evasione({fatture_ven}, QStringLiteral("ddt ven"));
        if (origine == QStringLiteral("bolla"))
            return unione_evasione({fatture_ven}, QStringLiteral("bolla ven"));
        // The empty text tells esegui_query_evasione to leave the query closed.
        return QString();
    }
    if (origine == QStringLiteral("ordine"))
        return unione_evasione({fatture_acq, ddt_acq}, QStringLiteral("ordine acq"));
    if (origine == QStringLiteral("ddt") && !differite.isEmpty())
        return unione_evasione({fatture_acq}, QStringLiteral("ddt acq"));
    // This case has no test of its own, so the purchase side always returns a statement.
    return unione_evasione({ordini_acq}, QStringLiteral("preventivo acq"));
}

// A purchase header opens its own program whatever the side listed it; a
// sales header by its kind, none for a kind no program maintains.
QString programma_evasione(const QString& tabella_documento, const QString& tipo_documento)
{
    // The header table is tested before the kind, because a kind alone does not tell the side:
    // "ordine" from oat must give GESORDA, while from ovt it falls through to the list below and
    // gives GESORDV.
    if (tabella_documento == QStringLiteral("dat"))
        return tipo_documento == QStringLiteral("ddt clienti") ? QStringLiteral("GESDDTC") : QStringLiteral("GESDDTA");
    if (tabella_documento == QStringLiteral("fat"))
        return QStringLiteral("GESFATA");
    if (tabella_documento == QStringLiteral("oat"))
        return QStringLiteral("GESORDA");
    // Built once, at the first call that gets this far, and then only read. A new sales kind needs
    // its entry here, or its rows will be listed but will not open.
    static const QList<std::pair<QString, QString>> programmi{
        {QStringLiteral("bolla"), QStringLiteral("GESBOLV")},
        {QStringLiteral("corrispettivo"), QStringLiteral("GESCORV")},
        {QStringLiteral("ddt"), QStringLiteral("GESDDTV")},
        {QStringLiteral("fattura accompagnatoria"), QStringLiteral("GESFAAV")},
        {QStringLiteral("fattura immediata"), QStringLiteral("GESFAIV")},
        {QStringLiteral("ordine"), QStringLiteral("GESORDV")},
        {QStringLiteral("ddt clienti"), QStringLiteral("GESDDTC")},
    };
    for (const auto& [tipo, programma] : programmi)
        if (tipo == tipo_documento)
            return programma;
    return QString();
}

TDETEVA::TDETEVA(QWidget* owner) : TFORMBASE(owner) {}

void TDETEVA::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("DETEVA"));
    resize(760, 480);
    set_KeyPreview(true);
    using vcl::componente;
    v_pannello = componente<vcl::TRzPanel>(this, QStringLiteral("v_pannello"), {0, 0, 760, 62});
    v_pannello->set_Align(vcl::alTop);
    // Disabling the panel disables the fields on it as well, so the heading can't take the focus
    // and the keyboard stays with the grid.
    v_pannello->setEnabled(false);
    v_cfg_tipo = componente<vcl::TRzLabel>(v_pannello, QStringLiteral("v_cfg_tipo"), {8, 10, 70, 17});
    v_cfg_codice = componente<trzedit_vx>(v_pannello, QStringLiteral("v_cfg_codice"), {84, 8, 120, 21});
    v_cfg_descrizione = componente<trzedit_vx>(v_pannello, QStringLiteral("v_cfg_descrizione"), {210, 8, 400, 21});
    componente<vcl::TRzLabel>(v_pannello, QStringLiteral("v_art_tipo"), {8, 36, 70, 17}, QStringLiteral("articolo"));
    v_art_codice = componente<trzedit_vx>(v_pannello, QStringLiteral("v_art_codice"), {84, 34, 120, 21});
    v_art_descrizione = componente<trzedit_vx>(v_pannello, QStringLiteral("v_art_descrizione"), {210, 34, 400, 21});
    for (trzedit_vx* e : {v_cfg_codice, v_cfg_descrizione, v_art_codice, v_art_descrizione})
        e->set_ReadOnly(true);

    v_griglia = componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_ReadOnly(true);
    // Several rows can be marked, yet opening acts on the query's current row alone.
    v_griglia->set_multiselect(true);
    v_griglia->setToolTip(QStringLiteral("[Invio o doppio click = esegue gestione documento]"));
    v_griglia->set_DataSource(query_ds);
    imposta_colonne();
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
    v_griglia->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        v_grigliaKeyDown(s, key, shift);
    };
}

void TDETEVA::imposta_colonne()
{
    // The order is relied on elsewhere by index, counting from 0: prezzo is 5, tsm_codice 6,
    // tsm_codice_art 7 and importo 9. Moving or inserting an entry means adjusting
    // colonne_importi_deteva and the title set in FormShow.
    static constexpr vcl::definizione_colonna colonne[] = {
        {"tipo_documento", "documento"}, {"data_documento", "data"},    {"numero_documento", "numero"},
        {"serie_documento", "serie"},    {"quantita", "quantità"},      {"prezzo", "prezzo"},
        {"tsm_codice", "sc.cli."},       {"tsm_codice_art", "sc.art."}, {"tipo_movimento", "movimento"},
        {"importo", "importo"},
    };
    v_griglia->Columns()->Add(colonne);
}

bool TDETEVA::vendite() const { return modulo == QStringLiteral("vendite"); }

void TDETEVA::FormShow()
{
    TFORMBASE::FormShow();
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    // The captions that depend on the side are set here and not in CreateComponents, because
    // modulo is filled in between creation and show.
    v_cfg_tipo->set_Caption(vendite() ? QStringLiteral("cliente") : QStringLiteral("fornitore"));
    colonne->Items(6)->Title()->set_Caption(vendite() ? QStringLiteral("sc.cli.") : QStringLiteral("sc.for."));
    // Each side has its own setting, and only the exact value "nascondi" hides the amounts.
    const bool nascondi = impostazione_utente(vendite()
                                                  ? QStringLiteral("importi_vendite")
                                                  : QStringLiteral("importi_acquisti")) == QStringLiteral("nascondi");
    // Visibility is set in both directions, so a repeated show also brings the columns back. The
    // select still reads the hidden values.
    for (int indice : colonne_importi_deteva)
        colonne->Items(indice)->set_Visible(!nascondi);

    v_cfg_codice->set_Text(cfg_codice);
    v_cfg_descrizione->set_Text(cfg_descrizione);
    v_art_codice->set_Text(art_codice);
    v_art_descrizione->set_Text(art_descrizione);
    esegui_query_evasione();
}

void TDETEVA::esegui_query_evasione()
{
    // Closed before the text changes, so that an origin without targets does not leave the rows of
    // an earlier run in the grid.
    query->Close();
    const QString sql = sql_evasione(modulo, origine, differite);
    query->SQL().set_Text(sql);
    // An origin without targets leaves the list empty: nothing to open.
    if (sql.isEmpty())
        return;
    // The parameters come from the statement's text, so their values go in after set_Text and
    // before Open. For row 3 of document 120 they are 120 and 3.
    query->ParamByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(progressivo);
    query->ParamByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(riga);
    query->Open();
    maschere_colonne();
}

void TDETEVA::maschere_colonne()
{
    const QString& maschera_prezzo = vendite() ? ARC->formati.maschera_prezzo_ven : ARC->formati.maschera_prezzo_acq;
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    for (int i = 0; i < colonne->Count(); ++i) {
        vcl::TColumn* c = colonne->Items(i);
        // Columns are found by field name, so their order does not matter here. Only the price
        // mask depends on the side; quantity and amount share one mask each.
        if (c->FieldName() == QStringLiteral("quantita"))
            c->set_DisplayFormat(ARC->formati.maschera_quantita);
        else if (c->FieldName() == QStringLiteral("prezzo"))
            c->set_DisplayFormat(maschera_prezzo);
        else if (c->FieldName() == QStringLiteral("importo"))
            c->set_DisplayFormat(ARC->formati.maschera_importo);
    }
}

void TDETEVA::v_grigliaDblClick(QObject*) { apri_documento_evasione(); }

void TDETEVA::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    // Shift with Enter is left untouched for other handlers.
    if (!vcl::tasto_invio(key) || (shift & Qt::ShiftModifier))
        return;
    // The key is marked as used before the document opens, so that nothing after this handler acts
    // on the same Enter.
    key = 0;
    apri_documento_evasione();
}

void TDETEVA::apri_documento_evasione()
{
    // The query is inactive when the origin had no statement to run, and fields can't be read
    // without a current row.
    if (!query->Active() || query->IsEmpty())
        return;
    const int progressivo_documento = query->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    if (progressivo_documento == 0)
        return;
    const QString programma = programma_evasione(query->FieldByName(QStringLiteral("tabella_documento"))->AsString(),
                                                 query->FieldByName(QStringLiteral("tipo_documento"))->AsString());
    // The launcher takes an empty code as a silent stop: nothing to open.
    if (programma.isEmpty())
        return;
    // The row goes into its slot before the launch, since the program started by the next call is
    // the one to find it there.
    ARC->passaggio.parametri_tra_programmi[29] = query->FieldByName(QStringLiteral("riga"))->AsInteger();
    ARC->esegui_programma(programma, progressivo_documento, true);
}

void inizializza_QVDETEVA() { vcl::register_form<TDETEVA>(QStringLiteral("TDETEVA")); }
