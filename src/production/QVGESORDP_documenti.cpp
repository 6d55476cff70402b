// The production-order screen's viewers of what is linked to the order:
// its cycle, the subcontract order and delivery note made for it, the
// phases' progress, a row's non-conformity, its load and unload movements,
// the subcontract delivery notes of a row, its subcontract order and the
// document it came from.
#include "QVGESORDP.h"

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "TField.h"
#include "TForm.h"
#include "TParams.h"
#include "ZZCREA_ORDA_CL.h"
#include "ausili_prezzi.h"
#include "crea_form_registrata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "tddt_conto_lavoro.h"
#include "tnon_conformita.h"
#include "tschermata_lanciabile.h"

namespace {

// Each record's `progressivo` shown in turn by `programma`; with more than
// one, `avviso` first and `numero` + n before each.
void documenti_mostra(TMyQuery_vx& documenti, const QString& programma, const QString& avviso, const QString& numero)
{
    const int quanti = documenti.RecordCount();
    // Three load movements give "sono presenti 3 movimenti di carico", then "movimento di carico
    // numero 1" to 3, each ahead of its own document. A single record opens with no message, and
    // with none nothing happens at all.
    if (quanti > 1)
        mostra_messaggio(200, QStringLiteral("sono presenti ") + QString::number(quanti) + avviso);
    int n = 0;
    for (documenti.First(); !documenti.Eof(); documenti.Next()) {
        if (quanti > 1)
            mostra_messaggio(100, numero + QString::number(++n));
        ARC->esegui_programma(programma, documenti.FieldByName(QStringLiteral("progressivo"))->AsInteger(), true);
    }
}

} // namespace

void TGESORDP::v_opcClick(QObject*)
{
    const int ordine = ordine_mostrato();
    // The cycle screen is found by its registered name at run time, so this code needs no header
    // of it. If the class is not registered, the click does nothing.
    const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("TGESORDPCINH"));
    if (ordine == 0 || !classe)
        return;
    auto ciclo = vcl::scoped(crea_form_registrata(*classe, this));
    // A form that is not a tschermata_lanciabile cannot receive the key and is shown as it is. One
    // that is gets a three-part key, the order as text and two empty parts, and may decline to be
    // shown through esegui_form.
    auto* lanciabile = dynamic_cast<tschermata_lanciabile*>(ciclo.get());
    if (lanciabile)
        lanciabile->codice = QVariantList{QString::number(ordine), QString(), QString()};
    if (!lanciabile || lanciabile->esegui_form)
        ciclo->ShowModal();
}

void TGESORDP::tool_lavorazione_presso_terziClick(QObject*)
{
    const int ordine = ordine_mostrato();
    if (ordine == 0)
        return;
    TCREA_ORDA_CL crea(*ARC);
    crea.crea_ordine(ordine, numero("quantita"));
}

void TGESORDP::tool_ddt_lavorazione_presso_terziClick(QObject*)
{
    const int ordine = ordine_mostrato();
    // With no stored order the delivery note is not attempted, thanks to the short circuit. The
    // rows are read again only when crea_ddt_conto_lavoro reports success.
    if (ordine == 0 || !crea_ddt_conto_lavoro(ordine, false))
        return;
    ARC->riapri_query(tabella_righe);
}

void TGESORDP::tool_staordfasClick(QObject*)
{
    // An order number of 0 counts as false here, so the phases' progress is not launched without a
    // stored order.
    if (const int ordine = ordine_mostrato())
        ARC->esegui_programma(QStringLiteral("STAORDFAS"), ordine, true);
}

void TGESORDP::v_non_conformitaClick(QObject*)
{
    // nca may be null, in which case the command is silently unavailable; a row is needed too,
    // since the non-conformity describes that row.
    if (!nca || !riga_mostrata())
        return;
    const auto riga = [this](const char* nome) { return tabella_righe->FieldByName(QLatin1String(nome)); };
    // The date comes from the header, while article, quantity and origin come from the row. The
    // word "produzione" with the order and row numbers is what ties the non-conformity to its
    // source. crea_nct comes last because it works on the fields filled here.
    nca->f_data_registrazione = tabella->FieldByName(QStringLiteral("data_documento"))->AsDateTime().date();
    nca->f_art_codice = riga("art_codice")->AsString();
    nca->f_quantita_lotto = riga("quantita")->AsFloat();
    nca->f_documento_origine = QStringLiteral("produzione");
    nca->f_doc_progressivo_origine = riga("progressivo")->AsInteger();
    nca->f_doc_riga_origine = riga("riga")->AsInteger();
    nca->crea_nct();
}

// ---------------------------------------------------------------------------
// Movements, delivery notes, the subcontract order, the origin

void TGESORDP::mostra_movimenti_ordine(const QString& tmo_codice, const QString& art_codice, bool carico)
{
    // The article is tested with exists instead of a join, so a movement appears once however many
    // of its rows carry the article: movement 12 with two such rows is opened a single time. The
    // order by date, then number, also decides the "numero" shown to the user.
    auto movimenti = db::query(ARC->arcdit,
                               QStringLiteral("select mmt.progressivo from mmt where mmt.opt_progressivo = "
                                              ":progressivo and mmt.tmo_codice = :tmo_codice and exists(select "
                                              "mmr.id from mmr where mmr.progressivo = mmt.progressivo and "
                                              "mmr.art_codice = :art_codice) order by mmt.data_registrazione, "
                                              "mmt.progressivo"));
    movimenti->apri({{"progressivo", ordine_mostrato()}, {"tmo_codice", tmo_codice}, {"art_codice", art_codice}});
    const QString tipo = carico ? QStringLiteral("carico") : QStringLiteral("scarico");
    documenti_mostra(*movimenti, QStringLiteral("GESMOV"), QStringLiteral(" movimenti di ") + tipo,
                     QStringLiteral("movimento di ") + tipo + QStringLiteral(" numero "));
}

void TGESORDP::v_gestione_movimenti_scaricoClick(QObject*)
{
    // Unloads concern a component, so they need a current row: the movement type is the order's
    // raw-materials one and the article is the row's.
    if (riga_mostrata())
        mostra_movimenti_ordine(campo("tmo_codice_materie_prime"),
                                tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString(), false);
}

void TGESORDP::v_gestione_movimenti_caricoClick(QObject*)
{
    // Loads concern the finished article, so movement type and article both come from the header
    // and a stored order is enough, even without rows.
    if (ordine_mostrato() != 0)
        mostra_movimenti_ordine(campo("tmo_codice_finiti"), campo("art_codice"), true);
}

void TGESORDP::v_ddt_fornitoreClick(QObject*)
{
    if (!riga_mostrata())
        return;
    const auto riga = [this](const char* nome) { return tabella_righe->FieldByName(QLatin1String(nome)); };
    // dvt is joined for the document date that sorts the notes. Besides the origin order and row,
    // the article must match as well, so a note made for the same row with a different article is
    // left out.
    auto ddt = db::query(ARC->arcdit,
                         QStringLiteral("select dvr.progressivo from dvr inner join dvt on dvt.progressivo = "
                                        "dvr.progressivo where dvr.documento_origine = 'produzione' and "
                                        "dvr.doc_progressivo_origine = :progressivo and dvr.doc_riga_origine = "
                                        ":riga and dvr.art_codice = :art_codice order by dvt.data_documento, "
                                        "dvr.progressivo"));
    ddt->apri({{"progressivo", riga("progressivo")->AsInteger()},
               {"riga", riga("riga")->AsInteger()},
               {"art_codice", riga("art_codice")->AsString()}});
    documenti_mostra(*ddt, QStringLiteral("GESDDTF"), QStringLiteral(" ddt di consegna merce in conto lavoro"),
                     QStringLiteral("ddt di conto lavoro numero "));
}

void TGESORDP::v_ordineClick(QObject*)
{
    const int ordine = ordine_mostrato();
    if (ordine == 0)
        return;
    // doc_riga_origine = 0 selects the subcontract order made for the production order as a whole,
    // leaving out those tied to one of its rows. Of several matches, the lowest number and row is
    // taken.
    auto oar = db::query(ARC->arcdit,
                         QStringLiteral("select progressivo, riga from oar where documento_origine = 'produzione' and "
                                        "doc_progressivo_origine = :progressivo and doc_riga_origine = 0 order by "
                                        "progressivo, riga limit 1"));
    if (!oar->apri({{"progressivo", ordine}})) {
        mostra_messaggio(200, QStringLiteral("l'ordine non è stato ancora creato"));
        return;
    }
    // GESORDA receives the order number as its key; the row travels in shared slot 29, which must
    // be filled before the launch.
    ARC->passaggio.parametri_tra_programmi[29] = oar->FieldByName(QStringLiteral("riga"))->AsInteger();
    ARC->esegui_programma(QStringLiteral("GESORDA"), oar->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                          true);
}

void TGESORDP::v_documento_originaleClick(QObject*)
{
    // The origin row goes into the same slot 29 used for the subcontract order, ahead of the
    // launch that follows.
    ARC->passaggio.parametri_tra_programmi[29] = int(numero("doc_riga_origine"));
    const QString origine = campo("documento_origine");
    const int numero_origine = int(numero("doc_progressivo_origine"));
    // Two origins can be opened: another production order, shown by this same program under the
    // origin's number, and a sales order. With a different or empty origin no program is launched.
    if (origine == QLatin1String("ordine produzione"))
        ARC->esegui_programma(QStringLiteral("GESORDP"), numero_origine, true);
    else if (origine == QLatin1String("ordine ven"))
        ARC->esegui_programma(QStringLiteral("GESORDV"), numero_origine, true);
}
