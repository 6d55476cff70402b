/*
 * Works out the returnable containers a customer holds at the end of a printed document. The SQL
 * is built once, in the constructor, for the kind then selected; `documento()` later binds the
 * current document's values, reruns it and tells whether there are rows to print. One statement
 * joins the earlier movements of three table families with the document's own rows, both reduced
 * to signed quantities per article. A cheap check for container types, remembered for the whole
 * run, spares companies without them the larger query.
 */
#include "vuoti_documento.h"

#include "DMARC.h"
#include "DateEpoch.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TppDBPipeline.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// A credit note's quantities are stored positive: they are taken back.
constexpr const char* quantita_vuoti_con_segno = "if(t.tipo_documento = 'nota credito', -r.quantita, r.quantita)";

// Invoice rows carried over from a delivery note or a bolla moved nothing
// themselves: their containers were counted with the delivery note.
constexpr const char* righe_vuoti_riportate = " and r.documento_origine not in ('ddt ven', 'bolla ven')";

// The customer's container rows of one family dated before the document.
QString vuoti_precedenti(char famiglia)
{
    // Family 'b' reads "bvr" joined to "bvt"; the letter goes into the SQL as it is, so it must be
    // one whose tables exist.
    const QString righe = QChar::fromLatin1(famiglia) + QStringLiteral("vr");
    const QString testata = QChar::fromLatin1(famiglia) + QStringLiteral("vt");
    // The date test is strict: documents of the same day, the printed one among them, stay out of
    // the earlier balance, so the printed one isn't counted twice.
    QString s = QStringLiteral("select r.art_codice, ") + QLatin1String(quantita_vuoti_con_segno) +
        QStringLiteral(" quantita from ") + righe + QStringLiteral(" r inner join ") + testata +
        QStringLiteral(" t on t.progressivo = r.progressivo\n"
                       "where t.cli_codice = :cfg_codice and t.data_documento < :data_registrazione");
    // Suppliers' DDTs share these tables with the customers' ones and would otherwise enter the
    // balance.
    if (famiglia == 'd')
        s += QStringLiteral(" and t.tipo_documento <> 'ddt fornitori'");
    // With 10 containers on a DDT later invoiced, the DDT gives 10 and the invoice row nothing;
    // without this the balance would show 20.
    if (famiglia == 'f')
        s += QLatin1String(righe_vuoti_riportate);
    return s;
}

// One row per container type: the earlier balance, this document's
// positive quantities (delivered) and negative ones (returned), their
// difference and the balance. A type shows when this document moved it, or
// with `stampa_sempre_vuoti` "si" when its balance is not 0.
QString testo_query_vuoti(const tipo_documento_vendita& tipo)
{
    // Only the rows table is read here, so the sign comes from the bound kind instead of the
    // header's column. A credit note row of 6 becomes -6 and ends up among the returned ones.
    QString documento = QStringLiteral("select r.art_codice, if(:tipo_documento = 'nota credito', -r.quantita, "
                                       "r.quantita) quantita from ") +
        tipo.righe() + QStringLiteral(" r where r.progressivo = :doc_progressivo_origine");
    // The same exclusion as in the earlier balance; the two must agree, or a document's balance
    // would not match the one carried into the next.
    if (tipo.fattura_o_nota_credito())
        documento += QLatin1String(righe_vuoti_riportate);
    // Kept as a text because it is used twice: a where clause can't refer to a select alias. With
    // 12 before, 5 delivered and 3 returned the difference is 2 and the balance 14.
    const QString saldo = QStringLiteral("coalesce(p.quantita, 0) + coalesce(d.consegnati, 0) - "
                                         "coalesce(d.resi, 0)");
    // The left joins keep container types without movements, and coalesce turns their nulls into
    // 0. "union all" matters: a plain union would merge two movements with the same article and
    // quantity into one. Rows of 10 and -4 give 10 delivered and 4 returned, not a net 6. The
    // empty-text tests on the parameters let a caller ask for no rows at all.
    return QStringLiteral("select vuo.codice, vuo.descrizione, vuo.art_codice,\n"
                          "coalesce(p.quantita, 0) saldo_precedente, coalesce(d.consegnati, 0) consegnati,\n"
                          "coalesce(d.resi, 0) resi, coalesce(d.consegnati, 0) - coalesce(d.resi, 0) differenza,\n") +
        saldo +
        QStringLiteral(" saldo\nfrom vuo\n"
                       "left join (select m.art_codice, sum(m.quantita) quantita from (\n") +
        vuoti_precedenti('b') + QStringLiteral("\nunion all\n") + vuoti_precedenti('d') +
        QStringLiteral("\nunion all\n") + vuoti_precedenti('f') +
        QStringLiteral("\n) m group by m.art_codice) p on p.art_codice = vuo.art_codice\n"
                       "left join (select q.art_codice, sum(if(q.quantita > 0, q.quantita, 0)) consegnati,\n"
                       "sum(if(q.quantita < 0, -q.quantita, 0)) resi from (\n") +
        documento +
        QStringLiteral("\n) q group by q.art_codice) d on d.art_codice = vuo.art_codice\n"
                       "where :cfg_codice <> '' and :documento_origine <> '' and vuo.art_codice <> ''\n"
                       "and (coalesce(d.consegnati, 0) <> 0 or coalesce(d.resi, 0) <> 0 or\n"
                       "(:stampa_sempre_vuoti = 'si' and ") +
        saldo + QStringLiteral(" <> 0))\norder by vuo.codice");
}

} // namespace

tvuoti_documento::tvuoti_documento(TSTAVEN& schermata) : s_(schermata)
{
    // The screen's kind must be set before this object is built: its row is dereferenced here and
    // fixes the rows table for the object's life.
    vuodoc_ = vcl::query(&s_, QStringLiteral("vuodoc"), ARC->arcdit, testo_query_vuoti(*s_.tipo()));
    tdo_vuoti_ = vcl::query(&s_, QStringLiteral("tdo_vuoti"), ARC->arcdit,
                            QStringLiteral("select stampa_sempre_vuoti from tdo where codice = :codice"));
    vuo_articoli_ = vcl::query(&s_, QStringLiteral("vuo_articoli"), ARC->arcdit,
                               QStringLiteral("select 1 from vuo where art_codice <> '' limit 1"));
    auto* vuoti = new vcl::TppDBPipeline(&s_, QStringLiteral("ppDBVuoti"));
    vuoti->set_DataSource(s_.create_ds(vuodoc_));
}

bool tvuoti_documento::non_richiesti() const
{
    // All three must hold; a first print, or a reprint of another kind, gets the full request.
    return s_.testo_stampa("situazione") == QLatin1String("consolidato") &&
        s_.v_tipo_stampa->Text() == QLatin1String("ristampa") && tipo_documento::bolla_o_ddt(s_.tipo_documento);
}

bool tvuoti_documento::in_uso()
{
    // The answer is kept until `nuova_stampa()` drops the flag, so a type added during a run shows
    // from the next one.
    if (!tipi_letti_) {
        tipi_letti_ = true;
        tipi_ = vuo_articoli_->apri();
    }
    return tipi_;
}

bool tvuoti_documento::documento()
{
    // Without a container type of an article vuodoc has no row to give.
    if (tipo_documento::per_fornitore(s_.tipo_documento) || !in_uso())
        return false;
    const auto p = [this](const char* nome) { return vuodoc_->ParamByName(QLatin1String(nome)); };
    // Closed before binding, so that the Open below runs the query again with the new values.
    vuodoc_->Close();
    p("tipo_documento")->set_AsString(s_.tipo_documento);
    if (non_richiesti()) {
        // Either empty text makes the where clause false. The other parameters are set too, so
        // that none keeps the previous document's value.
        for (const char* nome : {"cfg_codice", "documento_origine"})
            p(nome)->set_AsString(QString());
        p("doc_progressivo_origine")->set_AsInteger(0);
        p("data_registrazione")->set_AsDate(vcl::zero_date());
        p("stampa_sempre_vuoti")->set_AsString(QStringLiteral("no"));
    } else {
        p("cfg_codice")->set_AsString(s_.testo_stampa("cli_codice"));
        // The query tests this parameter only for being filled; the sign of the quantities comes
        // from `tipo_documento`.
        p("documento_origine")->set_AsString(s_.tipo_documento);
        p("doc_progressivo_origine")->set_AsInteger(s_.testo_stampa("progressivo").toInt());
        const TField* data = s_.query_stampa->FindField(QStringLiteral("data_documento"));
        p("data_registrazione")->set_AsDate(data ? data->AsDate() : vcl::zero_date());
        // Without a row for the document type "no" applies, and only the containers this document
        // moved are shown.
        const bool tipo_letto = tdo_vuoti_->apri({{"codice", s_.testo_stampa("tdo_codice")}});
        p("stampa_sempre_vuoti")
            ->set_AsString(tipo_letto ? tdo_vuoti_->FieldText(QStringLiteral("stampa_sempre_vuoti"))
                                      : QStringLiteral("no"));
    }
    vuodoc_->Open();
    return !vuodoc_->IsEmpty();
}
