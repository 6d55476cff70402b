/*
 * Stores one analytic movement as a single new row of `cem`. The caller fills the struct, taking
 * the three origin fields from one array if it likes, and the insert binds the fields by name,
 * with the description and the dates passing through the two helpers. The key `progressivo` is
 * bound as it stands, so it must be set before the call.
 */
#include "movimento_analitico.h"

#include "DateEpoch.h"
#include "TMyConnection.h"

// Elements past the end of a short list read as an empty string or 0, and a value that holds no
// list resets all three fields. {"ddt ven", 120, 3} gives origin "ddt ven", document 120, row 3.
void movimento_analitico::imposta_origine(const QVariant& origine)
{
    const QVariantList o = origine.toList();
    documento_origine = o.value(0).toString();
    doc_progressivo_origine = o.value(1).toInt();
    doc_riga_origine = o.value(2).toInt();
}

QString descrizione_movimento(const QString& descrizione) { return descrizione.left(40); }

QVariant data_o_null(const QDate& data)
{
    // The test comes before the date is wrapped, because a QVariant built from an invalid QDate
    // still counts as valid and would not say NULL.
    if (vcl::is_zero_date(data))
        return QVariant();
    return data;
}

void inserisci_movimento_analitico(TMyConnection* connessione, const movimento_analitico& m)
{
    // Runs on the caller's connection, and so inside whatever transaction is open there; the
    // pointer is used directly and must not be null.
    connessione->ExecSQL(
        QStringLiteral("insert into cem (progressivo, cen_codice, gen_codice, data_registrazione, numero_documento, "
                       "serie_documento, data_documento, importo_dare, importo_avere, importo_dare_euro, "
                       "importo_avere_euro, documento_origine, ese_codice, doc_riga_origine, cfg_tipo, cfg_codice, "
                       "doc_progressivo_origine, descrizione, tvc_codice, csp_codice, data_competenza) values "
                       "(:progressivo, :cen_codice, :gen_codice, :data_registrazione, :numero_documento, "
                       ":serie_documento, :data_documento, :importo_dare, :importo_avere, :importo_dare_euro, "
                       ":importo_avere_euro, :documento_origine, :ese_codice, :doc_riga_origine, :cfg_tipo, "
                       ":cfg_codice, :doc_progressivo_origine, :descrizione, :tvc_codice, :csp_codice, "
                       ":data_competenza)"),
        {{"progressivo", m.progressivo},
         {"cen_codice", m.cen_codice},
         {"gen_codice", m.gen_codice},
         {"data_registrazione", data_o_null(m.data_registrazione)},
         {"numero_documento", m.numero_documento},
         {"serie_documento", m.serie_documento},
         {"data_documento", data_o_null(m.data_documento)},
         {"importo_dare", m.importo_dare},
         {"importo_avere", m.importo_avere},
         {"importo_dare_euro", m.importo_dare_euro},
         {"importo_avere_euro", m.importo_avere_euro},
         {"documento_origine", m.documento_origine},
         {"ese_codice", m.ese_codice},
         {"doc_riga_origine", m.doc_riga_origine},
         {"cfg_tipo", m.cfg_tipo},
         {"cfg_codice", m.cfg_codice},
         {"doc_progressivo_origine", m.doc_progressivo_origine},
         {"descrizione", descrizione_movimento(m.descrizione)},
         {"tvc_codice", m.tvc_codice},
         {"csp_codice", m.csp_codice},
         {"data_competenza", data_o_null(m.data_competenza)}});
}
