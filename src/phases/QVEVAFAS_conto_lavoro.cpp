// TEVAFAS: the buttons of an outsourced phase. The subcontract order and the
// phase's delivery note open on this order and the phase's subcontractor;
// the materials' note goes to the builder as the shop floor asks for it.
#include "DMARC.h"
#include "FormKit.h"
#include "QVDDTLAVFAS.h"
#include "QVEVAFAS.h"
#include "QVORDLAVFAS.h"
#include "ZZCREA_DDT_CL.h"
#include "query_vx.h"
#include "transazione.h"

namespace {

// The subcontracting screen `T` on one order and one subcontractor.
template <class T> void evafas_conto_lavoro(QWidget* owner, const QString& fornitore, int progressivo)
{
    auto d = vcl::create_scoped_form<T>(owner);
    d->cfg_tipo_passato = QStringLiteral("F");
    d->cfg_codice_passato = fornitore;
    d->progressivo = progressivo;
    d->ShowModal();
}

} // namespace

void TEVAFAS::v_ordine_fornitoreClick(QObject*)
{
    if (query->IsEmpty())
        return;
    const int id = id_corrente();
    if (query->testo("fornitore_modificabile") == si)
        cambia_fornitore(id);
    evafas_conto_lavoro<TORDLAVFAS>(this, query->testo("frn_codice"), progressivo);
    salva_id_fas = id;
    carica_fasi();
}

void TEVAFAS::cambia_fornitore(int id)
{
    const QString prima = query->testo("frn_codice");
    QVariant scelto = prima;
    ARC->apri_lookup(ARC->arcdit, QStringLiteral("FRN"), QStringLiteral("FRN"), scelto, QVariant(), QVariant(),
                     QVariant(), QStringLiteral("no"), QString(), QStringLiteral("gesfrn"));
    const QString fornitore = scelto.toString();
    if (fornitore.isEmpty() || fornitore == prima)
        return;
    // The cost follows the subcontractor: it is priced again in the post.
    esegui_in_transazione([&] {
        fase_bloccata f = leggi_fase(id);
        f.frn_codice = fornitore;
        scrivi_fase(f);
        scrivi_movfas(id, f);
    });
    salva_id_fas = id;
    carica_fasi();
}

void TEVAFAS::v_ddt_fornitoreClick(QObject*)
{
    if (query->IsEmpty())
        return;
    const int id = id_corrente();
    if (controllo_fasi_precedenti())
        evafas_conto_lavoro<TDDTLAVFAS>(this, query->testo("frn_codice"), progressivo);
    salva_id_fas = id;
    carica_fasi();
}

void TEVAFAS::v_ddt_materialiClick(QObject*)
{
    TCREA_DDT_CL builder(*ARC);
    builder.crea_ddt(progressivo, true);
}
