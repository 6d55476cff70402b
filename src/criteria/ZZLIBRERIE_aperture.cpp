/*
 * Moves selection criteria between the caller's records and the selection forms, then hands the
 * matching clause builders to a query. An opener given a code fills the record without a selection
 * form; otherwise it writes the record into the form's controls, shows the form modally and reads
 * the controls back. Controls are found by names built from the criterion's column, so tables and
 * forms must agree on them. The extra filters are state shared between the two halves: an opener
 * refreshes one, and a later apply call passes it to applica_frammento with the builder and a slot
 * in ARC->selezioni, so opening comes before applying.
 */
#include "ZZLIBRERIE_aperture.h"

#include <QDate>
#include <array>
#include <utility>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVSELART01.h"
#include "QVSELCLI01.h"
#include "QVSELFRN01.h"
#include "QVSELNOM01.h"
#include "QVSELTAG01.h"
#include "TMyQuery.h"
#include "TRzCheckBox.h"
#include "applicazione_selezione.h"
#include "campo_sessione.h"
#include "crea_form_registrata.h"
#include "modi_selezione.h"
#include "raizeedit_vx.h"
#include "selezione_famiglia.h"

namespace {

// ---- the groups of a selection form, by the names of their controls

template <class T> T* controllo_aperture(const vcl::TForm* form, const QString& nome)
{
    // The cast yields null when the control has another type than T, so callers test the pointer
    // and a form may leave out controls it does not need.
    return qobject_cast<T*>(form->FindComponent(nome));
}

// An empty mode leaves the combo at the form's own default. A mode that is not among the items
// gives indexOf -1, and that index is what the combo receives.
void seleziona_modo_aperture(const vcl::TForm* form, const QString& nome, const QString& modo)
{
    auto* combo = controllo_aperture<trzcombobox_vx>(form, nome);
    if (combo && !modo.isEmpty())
        combo->set_ItemIndex(int(combo->Items().indexOf(modo)));
}

// Without the combo the result is an empty text; read as a mode, it is outside the known ones, so
// the criterion writes no clause.
QString testo_combo_aperture(const vcl::TForm* form, const QString& nome)
{
    const auto* combo = controllo_aperture<trzcombobox_vx>(form, nome);
    return combo ? combo->Text() : QString();
}

// The four control names derive from campo: tag_codice gives v_selezione_tag_codice,
// v_tag_codice_lista, v_da_tag_codice and v_a_tag_codice. A control missing from the form is
// skipped and the record stays as it is.
void scrivi_gruppo_aperture(const vcl::TForm* form, const QString& campo, const criterio_selezione& c)
{
    seleziona_modo_aperture(form, QStringLiteral("v_selezione_") + campo, c.selezione);
    // The list travels as the combo's items, not as its text; leggi_gruppo_aperture takes it back
    // from the same place.
    if (auto* lista = controllo_aperture<trzcombobox_vx>(form, QStringLiteral("v_") + campo + QStringLiteral("_lista")))
        lista->set_Items(c.lista);
    if (auto* da = controllo_aperture<vcl::TRzEdit>(form, QStringLiteral("v_da_") + campo))
        da->set_Text(c.da);
    if (auto* a = controllo_aperture<vcl::TRzEdit>(form, QStringLiteral("v_a_") + campo))
        a->set_Text(c.a);
}

// Mirror of scrivi_gruppo_aperture, with one difference: a missing control empties its field here.
// A criterion without a v_da_ edit, for example, comes back with an empty from even if the caller
// had set one.
void leggi_gruppo_aperture(const vcl::TForm* form, const QString& campo, criterio_selezione& c)
{
    c.selezione = testo_combo_aperture(form, QStringLiteral("v_selezione_") + campo);
    const auto* lista = controllo_aperture<trzcombobox_vx>(form,
                                                           QStringLiteral("v_") + campo + QStringLiteral("_lista"));
    c.lista = lista ? lista->Items() : QStringList();
    const auto* da = controllo_aperture<vcl::TRzEdit>(form, QStringLiteral("v_da_") + campo);
    const auto* a = controllo_aperture<vcl::TRzEdit>(form, QStringLiteral("v_a_") + campo);
    c.da = da ? da->Text() : QString();
    c.a = a ? a->Text() : QString();
}

// Same naming scheme as the code groups, but without a list. Just the date part reaches the
// control, so a time of day in the record does not survive a round through the form.
void scrivi_date_aperture(const vcl::TForm* form, const QString& campo, const criterio_data& c)
{
    seleziona_modo_aperture(form, QStringLiteral("v_selezione_") + campo, c.selezione);
    if (auto* da = controllo_aperture<trzdatetimeedit_vx>(form, QStringLiteral("v_da_") + campo))
        da->set_Date(c.da.date());
    if (auto* a = controllo_aperture<trzdatetimeedit_vx>(form, QStringLiteral("v_a_") + campo))
        a->set_Date(c.a.date());
}

void leggi_date_aperture(const vcl::TForm* form, const QString& campo, criterio_data& c)
{
    c.selezione = testo_combo_aperture(form, QStringLiteral("v_selezione_") + campo);
    const auto* da = controllo_aperture<trzdatetimeedit_vx>(form, QStringLiteral("v_da_") + campo);
    const auto* a = controllo_aperture<trzdatetimeedit_vx>(form, QStringLiteral("v_a_") + campo);
    // An invalid date becomes a null QDateTime, which as from means the open start. A valid date
    // with a null QTime starts at midnight, so both ends of the range carry no time of day.
    c.da = da && da->Date().isValid() ? QDateTime(da->Date(), QTime()) : QDateTime();
    c.a = a && a->Date().isValid() ? QDateTime(a->Date(), QTime()) : QDateTime();
}

// The selection form registered under `classe`, freed on every path.
vcl::form_ptr<tselezione> crea_selezione_aperture(const QString& classe)
{
    const vcl::RegisteredClass* registrata = vcl::FindClass(classe);
    if (!registrata)
        throw vcl::Exception(QStringLiteral("la classe ") + classe + QStringLiteral(" non è registrata"));
    // The form is owned from here on, so the throw below for a wrong type still frees it.
    vcl::form_ptr<vcl::TForm> form(crea_form_registrata(*registrata));
    auto* selezione = qobject_cast<tselezione*>(form.get());
    if (!selezione)
        throw vcl::Exception(QStringLiteral("la classe ") + classe + QStringLiteral(" non è una selezione"));
    // Ownership passes to the typed pointer after the cast has succeeded. Releasing earlier would
    // leak the form on the throw above; not releasing would leave two owners of one object.
    form.release();
    return vcl::form_ptr<tselezione>(selezione);
}

// The extra filter of an entity when the company asks for it; otherwise it
// keeps what it held.
template <class D> void chiedi_filtro_extra_aperture(const QString& impostazione, QString& filtro)
{
    // Just the exact text "si" turns the dialog on; any other value returns before the filter is
    // touched.
    if (impostazione_ditta(impostazione) != QStringLiteral("si"))
        return;
    // Emptied before the dialog is created, so an exception from there on leaves no filter rather
    // than the one of an earlier selection.
    filtro.clear();
    auto dialogo = vcl::create_scoped_form<D>(nullptr);
    dialogo->filtro_extra.clear();
    dialogo->ShowModal();
    // Taken however the dialog was closed: its modal result is not looked at, and a dialog that
    // sets nothing yields an empty filter.
    filtro = dialogo->filtro_extra;
}

// Upper end of an unrestricted range, used with an empty from: a length of 4 gives "zzzz".
QString run_z_aperture(int lunghezza) { return QString(lunghezza, u'z'); }

// Joins alias and attribute with an underscore: an alias art with the attribute tmr_codice would
// give art_tmr_codice, the campo from which the control names are built.
template <class C> QString campo_aperture(const entita_selezione<C>& entita, const membro_selezione<C>& m)
{
    return QLatin1String(entita.alias) + u'_' + QLatin1String(m.attributo);
}

// One code selected: the primary criterion from and to the code, every
// other one without restriction.
template <class C> void codice_passato_aperture(const entita_selezione<C>& entita, C& criteri, const QString& codice)
{
    // The index matters: the first row of the table is the primary criterion, so reordering the
    // table changes which one receives the code.
    for (size_t i = 0; i < entita.membri.size(); ++i) {
        const membro_selezione<C>& m = entita.membri[i];
        criterio_selezione& c = criteri.*m.criterio;
        c.selezione = modo_selezione::incluso_in;
        c.lista.clear();
        if (i == 0) {
            // Equal from and to on the primary criterion is the form that the entity's clauses
            // reduce to a single-code condition.
            c.da = c.a = codice;
        } else {
            c.da.clear();
            // The ubicazione rule recognises "no restriction" by a to that begins with four z, so
            // four are enough whatever the row's length; other members need the full run of their
            // own lunghezza_z.
            c.a = run_z_aperture(m.regola == regola_criterio::ubicazione ? 4 : m.lunghezza_z);
        }
    }
}

// Common path of the four entity openers. C is the criteria record and D the dialog that asks for
// the extra filter, while classe names the registered selection form, a different class from D.
// Both branches end by asking for the extra filter.
template <class C, class D>
void apri_entita_aperture(const QString& classe, const QString& impostazione, const entita_selezione<C>& entita,
                          C& criteri, bool& escludi_obsoleti, bool& tasto_escape, bool& eseguito,
                          const QString& codice_passato, QString& filtro_extra)
{
    if (!codice_passato.isEmpty()) {
        codice_passato_aperture(entita, criteri, codice_passato);
        tasto_escape = false;
        // The code was named explicitly, so it must be found even when its row is obsolete;
        // leaving the flag set would add the obsolete-row line and could drop it.
        escludi_obsoleti = false;
        eseguito = true;
    } else {
        auto form = crea_selezione_aperture(classe);
        auto* escludi = controllo_aperture<vcl::TRzCheckBox>(form.get(), QStringLiteral("v_escludi_obsoleti"));
        // A form without this check box leaves the caller's flag unchanged, both here and after
        // the form closes.
        if (escludi)
            escludi->set_Checked(escludi_obsoleti);
        for (const membro_selezione<C>& m : entita.membri)
            scrivi_gruppo_aperture(form.get(), campo_aperture(entita, m), criteri.*m.criterio);
        form->ShowModal();
        // The record is overwritten also when the user left with escape; tasto_escape is how the
        // caller tells the two apart. Reading must happen inside this block, because the form is
        // freed at its end.
        for (const membro_selezione<C>& m : entita.membri)
            leggi_gruppo_aperture(form.get(), campo_aperture(entita, m), criteri.*m.criterio);
        tasto_escape = form->tasto_escape;
        if (escludi)
            escludi_obsoleti = escludi->Checked();
        // Says that the opener ran, not that the user confirmed: it is true after an escape as
        // well.
        eseguito = true;
    }
    chiedi_filtro_extra_aperture<D>(impostazione, filtro_extra);
}

// The one-group forms of agents and warehouses.
void apri_gruppo_aperture(const QString& classe, const QString& campo, criterio_selezione& criterio, bool& tasto_escape,
                          bool& eseguito)
{
    // Same order as for the entities: write the group, show, read back, then take the escape flag
    // while the form still exists. There is no obsolete flag or extra filter here; a caller that
    // wants a filter asks for it itself.
    auto form = crea_selezione_aperture(classe);
    scrivi_gruppo_aperture(form.get(), campo, criterio);
    form->ShowModal();
    leggi_gruppo_aperture(form.get(), campo, criterio);
    tasto_escape = form->tasto_escape;
    eseguito = true;
}

// Runs one of two builders, not both: filtro_obsoleti already writes the entity's clauses before
// its obsolete-row line, so calling clausole too would repeat them. The overload of
// filtro_obsoleti follows from C. Both get false, the continuation form, so the query text must
// already have its WHERE.
template <class C>
void applica_entita_aperture(bool escludi_obsoleti, TMyQuery* query, const C& criteri,
                             void (*clausole)(TMyQuery*, bool, const C&), const QString& filtro_extra, QString& copia)
{
    applica_frammento(
        query,
        [&] {
            if (escludi_obsoleti)
                filtro_obsoleti(query, false, criteri);
            else
                clausole(query, false, criteri);
        },
        filtro_extra, copia);
}

} // namespace

// ---------------------------------------------------------------------------

// ---- openers

void apri_selezione_articoli(criteri_articoli& criteri, bool& art_escludi_obsoleti, bool& tasto_escape_art,
                             bool& art_eseguito, const QString& art_codice_passato)
{
    // The template arguments fix the record and the extra-filter dialog; the strings name the
    // selection form and the company setting. The filter lands in filtro_extra_articoli, which
    // applica_selezione reads later.
    apri_entita_aperture<criteri_articoli, TSELART01>(
        QStringLiteral("TSELART"), QStringLiteral("selart_filtro_extra"), entita_articoli(), criteri,
        art_escludi_obsoleti, tasto_escape_art, art_eseguito, art_codice_passato, filtro_extra_articoli);
}

void apri_selezione_clienti(criteri_clienti& criteri, bool& cli_escludi_obsoleti, bool& tasto_escape_cli,
                            bool& cli_eseguito, const QString& codice_passato)
{
    apri_entita_aperture<criteri_clienti, TSELCLI01>(QStringLiteral("TSELCLI"), QStringLiteral("selcli_filtro_extra"),
                                                     entita_clienti(), criteri, cli_escludi_obsoleti, tasto_escape_cli,
                                                     cli_eseguito, codice_passato, filtro_extra_clienti);
}

void apri_selezione_nominativi(criteri_nominativi& criteri, bool& nom_escludi_obsoleti, bool& tasto_escape_nom,
                               bool& nom_eseguito, const QString& codice_passato)
{
    apri_entita_aperture<criteri_nominativi, TSELNOM01>(
        QStringLiteral("TSELNOM"), QStringLiteral("selnom_filtro_extra"), entita_nominativi(), criteri,
        nom_escludi_obsoleti, tasto_escape_nom, nom_eseguito, codice_passato, filtro_extra_nominativi);
}

void apri_selezione_fornitori(criteri_fornitori& criteri, bool& frn_escludi_obsoleti, bool& tasto_escape_frn,
                              bool& frn_eseguito, const QString& codice_passato)
{
    apri_entita_aperture<criteri_fornitori, TSELFRN01>(
        QStringLiteral("TSELFRN"), QStringLiteral("selfrn_filtro_extra"), entita_fornitori(), criteri,
        frn_escludi_obsoleti, tasto_escape_frn, frn_eseguito, codice_passato, filtro_extra_fornitori);
}

void apri_selezione_agenti(criterio_selezione& tag_codice, bool& tasto_escape_tag, bool& tag_eseguito)
{
    apri_gruppo_aperture(QStringLiteral("TSELTAG"), QStringLiteral("tag_codice"), tag_codice, tasto_escape_tag,
                         tag_eseguito);
    // Cleared before asking, unlike the entity filters: when the setting is not "si" the agents
    // end up with no extra filter instead of keeping the previous one.
    filtro_extra_agenti.clear();
    chiedi_filtro_extra_aperture<TSELTAG01>(QStringLiteral("seltag_filtro_extra"), filtro_extra_agenti);
}

void apri_selezione_magazzini(criterio_selezione& tma_codice, bool& tasto_escape_tma, bool& tma_eseguito,
                              const QString& tma_codice_passato)
{
    // A passed code becomes a range of one code and no form is created. The return comes before
    // the two flags are written, so they keep the caller's values.
    if (!tma_codice_passato.isEmpty()) {
        tma_codice.selezione = modo_selezione::incluso_in;
        tma_codice.lista.clear();
        tma_codice.da = tma_codice.a = tma_codice_passato;
        return;
    }
    apri_gruppo_aperture(QStringLiteral("TSELTMA"), QStringLiteral("tma_codice"), tma_codice, tasto_escape_tma,
                         tma_eseguito);
}

void apri_selezione_commesse(criteri_commesse& criteri, bool& tasto_escape_cms, bool& cms_eseguito,
                             const QString& cms_codice_passato)
{
    if (!cms_codice_passato.isEmpty()) {
        criteri.cms_codice = {modo_selezione::incluso_in, cms_codice_passato, cms_codice_passato, {}};
        // The latest date is held as text in dd/MM/yyyy. With a null from as the open start, it
        // makes each of the three date ranges span everything up to that day.
        const QDateTime massima(QDate::fromString(ARC->data_massima, QStringLiteral("dd/MM/yyyy")), QTime());
        for (criterio_data* d : {&criteri.cms_data, &criteri.cms_data_chiusura, &criteri.cms_data_consegna})
            *d = {modo_selezione::inclusa_in, QDateTime(), massima};
        criteri.cms_responsabile.da.clear();
        // Empty from and a run of z as to leave the range open; the run is 40 long here and 10 for
        // the sub-job code below.
        criteri.cms_responsabile.a = run_z_aperture(40);
        criteri.cms_chiusa = 2;
        criteri.cmt_codice = {modo_selezione::incluso_in, QString(), run_z_aperture(10), {}};
        criteri.cmt_situazione = QStringLiteral("tutte");
        return;
    }
    // Pairs each control name with the address of its field in the caller's record. The loops
    // before and after the form share these arrays, so a criterion added here is both written and
    // read.
    const std::array codici{
        std::pair{"cms_codice", &criteri.cms_codice}, std::pair{"cms_tcms_codice", &criteri.cms_tcms_codice},
        std::pair{"cmt_codice", &criteri.cmt_codice}, std::pair{"cms_responsabile", &criteri.cms_responsabile}};
    const std::array date{std::pair{"cms_data", &criteri.cms_data},
                          std::pair{"cms_data_chiusura", &criteri.cms_data_chiusura},
                          std::pair{"cms_data_consegna", &criteri.cms_data_consegna}};
    auto form = crea_selezione_aperture(QStringLiteral("TSELCMS"));
    const vcl::TForm* f = form.get();
    for (const auto& [campo, c] : codici)
        scrivi_gruppo_aperture(f, QLatin1String(campo), *c);
    for (const auto& [campo, d] : date)
        scrivi_date_aperture(f, QLatin1String(campo), *d);
    // The stored number is used directly as item index, so the form's items must stand in the
    // order open, closed, all (0, 1, 2).
    if (auto* chiusa = controllo_aperture<trzcombobox_vx>(f, QStringLiteral("v_cms_chiusa")))
        chiusa->set_ItemIndex(criteri.cms_chiusa);
    // The situation is matched by its text like a mode: an empty one keeps the form's default, and
    // the chosen item's text is read back below.
    seleziona_modo_aperture(f, QStringLiteral("v_cmt_situazione"), criteri.cmt_situazione);
    form->ShowModal();
    for (const auto& [campo, c] : codici)
        leggi_gruppo_aperture(f, QLatin1String(campo), *c);
    for (const auto& [campo, d] : date)
        leggi_date_aperture(f, QLatin1String(campo), *d);
    if (auto* chiusa = controllo_aperture<trzcombobox_vx>(f, QStringLiteral("v_cms_chiusa")))
        criteri.cms_chiusa = quint16(chiusa->ItemIndex());
    criteri.cmt_situazione = testo_combo_aperture(f, QStringLiteral("v_cmt_situazione"));
    tasto_escape_cms = form->tasto_escape;
    cms_eseguito = true;
}

// ---- applying

void applica_selezione(bool art_escludi_obsoleti, TMyQuery* query, bool, const criteri_articoli& criteri)
{
    // The unnamed bool of the signature is ignored: the clauses are written in the continuation
    // form whatever the caller passes. The same holds for customers, contacts and suppliers below.
    applica_entita_aperture(art_escludi_obsoleti, query, criteri, &where_selezione_articoli, filtro_extra_articoli,
                            ARC->selezioni.filtro_articoli);
}

void applica_selezione_clienti(bool cli_escludi_obsoleti, TMyQuery* query, bool, const criteri_clienti& criteri)
{
    applica_entita_aperture(cli_escludi_obsoleti, query, criteri, &where_selezione_clienti, filtro_extra_clienti,
                            ARC->selezioni.filtro_clienti);
}

void applica_selezione_nominativi(bool nom_escludi_obsoleti, TMyQuery* query, bool, const criteri_nominativi& criteri)
{
    applica_entita_aperture(nom_escludi_obsoleti, query, criteri, &where_selezione_nominativi, filtro_extra_nominativi,
                            ARC->selezioni.filtro_nominativi);
}

void applica_selezione_fornitori(bool frn_escludi_obsoleti, TMyQuery* query, bool, const criteri_fornitori& criteri)
{
    applica_entita_aperture(frn_escludi_obsoleti, query, criteri, &where_selezione_fornitori, filtro_extra_fornitori,
                            ARC->selezioni.filtro_fornitori);
}

// Here forma_apertura does reach the builder, so the clause can open the WHERE itself. No extra
// filter exists for jobs, hence the empty text.
void where_selezione_commesse(TMyQuery* query, bool forma_apertura, const criteri_commesse& criteri,
                              bool unione_sottocommesse)
{
    applica_frammento(
        query, [&] { scrivi_selezione_commesse(query, forma_apertura, criteri, unione_sottocommesse); }, QString(),
        ARC->selezioni.filtro_commesse);
}

// The unnamed bool has no effect, since the agent clause exists in the continuation form alone.
// The filter passed on is the one left by the last apri_selezione_agenti.
void where_selezione_agenti(TMyQuery* query, bool, const criterio_selezione& tag_codice)
{
    applica_frammento(
        query, [&] { scrivi_selezione_agenti(query, tag_codice); }, filtro_extra_agenti, ARC->selezioni.filtro_agenti);
}

// Honours the opening form like the jobs and passes no extra filter; its slot in ARC->selezioni is
// filtro_depositi, not a name built on magazzini.
void where_selezione_magazzini(TMyQuery* query, bool forma_apertura, const criterio_selezione& tma_codice)
{
    applica_frammento(
        query, [&] { scrivi_selezione_magazzini(query, forma_apertura, tma_codice); }, QString(),
        ARC->selezioni.filtro_depositi);
}
