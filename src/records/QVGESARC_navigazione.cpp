// The archive base's moves to the first, previous, next and last record,
// the four key queries behind them, and the archive filter dialog's caller.
#include "QVGESARC.h"

#include "DMARC.h"
#include "Exception.h"
#include "FieldConvert.h"
#include "QVFILTROARC.h"
#include "TMenuItem.h"
#include "TRzToolButton.h"
#include "costanti_schermata.h"
#include "filtro_archivio.h"
#include "navigazione_archivio.h"
#include "query_vx.h"

namespace {

// "gesgri" and "gestree" move on the key of their rows.
bool navigazione_su_righe(const QString& tipo)
{
    // Lower-casing first makes "GESGRI" and "gesgri" count as the same kind.
    const QString t = tipo.toLower();
    return t == tipi_programma::gesgri || t == tipi_programma::gestree;
}

bool navigazione_su_codici(const QString& tipo) { return tipo.toLower() == tipi_programma::gesgrd; }

// True when nothing more is to be done: the move's button is disabled, or a
// "gesgrd" screen moved its code list.
bool mossa_sui_codici(const QWidget* bottone, const QString& tipo, TMyQuery* query_codice, void (TDataSet::*mossa)())
{
    // A null button counts as a disabled one: true tells the caller to stop.
    if (!bottone || !bottone->isEnabled())
        return true;
    // False hands the move back to the caller, which then runs its key query.
    if (!navigazione_su_codici(tipo))
        return false;
    (query_codice->*mossa)();
    return true;
}

TMyQuery* destinazione_navigazione(const QString& tipo, TMyQuery* tabella, TMyQuery* tabella_righe)
{
    return navigazione_su_righe(tipo) ? tabella_righe : tabella;
}

// The kinds of the key fields by the fields of `sorgente`, or, before it
// was ever opened, by the table's columns.
std::vector<campo_chiave_navigazione> chiave_della_sorgente(TMyQuery* sorgente, const QString& tabella,
                                                            const QStringList& nomi)
{
    std::vector<campo_chiave_navigazione> chiave;
    for (const QString& nome : nomi) {
        const TField* campo = sorgente->FindField(nome);
        // One missing field discards the kinds gathered so far, and the whole key is read from the
        // table's columns instead.
        if (!campo)
            return chiave_dalla_tabella(sorgente->Connection(), tabella, nomi);
        chiave.push_back({nome, genere_chiave_di(campo->DataType())});
    }
    return chiave;
}

} // namespace

void TGESARC::prepara_query_navigazione()
{
    const bool righe = navigazione_su_righe(tipo_programma);
    TMyQuery* sorgente = righe ? tabella_righe : tabella;
    // The key names come from the source's parameters, so without a source or parameters the four
    // queries keep the text they had. The check also guarantees the upper bound of qBound below is
    // at least 1.
    if (!sorgente || sorgente->ParamCount() == 0)
        return;
    QStringList nomi;
    // Row screens move on the first parameter alone. Elsewhere campi_chiave is held between 1 and
    // the parameter count: 0 gives 1, and 3 with two parameters gives 2.
    const int campi = righe ? 1 : qBound(1, int(campi_chiave), sorgente->ParamCount());
    for (int i = 0; i < campi; ++i)
        nomi << sorgente->Params(i)->Name();

    definizione_navigazione d;
    d.tabella = righe ? tabella_righe_tablename : tabella_tablename;
    d.chiave = chiave_della_sorgente(sorgente, d.tabella, nomi);
    d.chiave_righe = righe;
    d.filtro_base = filtro_base;
    d.testo_extra = testo_extra_gesgri_gestree;
    d.codice_ultimo_numerico = codice_ultimo_numerico;
    db::parse_date(ARC->data_massima, d.data_massima);
    // The user's filter applies only to single-field keys outside row screens. One that cannot be
    // turned into SQL throws here, before any of the four queries is rewritten.
    if (!righe && nomi.size() == 1 && !ARC->archivio.filtro_gesarc.isEmpty() &&
        !sql_filtro_archivio(ARC->archivio.filtro_gesarc, *tabella, tabella->Connection(), d.filtro_archivio))
        throw vcl::Exception(QStringLiteral("il filtro impostato non è utilizzabile:\r") + ARC->archivio.filtro_gesarc);
    // The queries go in as first, last, next, previous, unlike the order of the moves below.
    scrivi_query_navigazione(d, {tabella_primo, tabella_ultimo, tabella_successivo, tabella_precedente});
}

void TGESARC::primo_record()
{
    if (!mossa_sui_codici(tool_ctrl_home, tipo_programma, query_codice, &TDataSet::First))
        apri_estremo(tabella_primo, destinazione_navigazione(tipo_programma, tabella, tabella_righe));
}

void TGESARC::ultimo_record()
{
    if (!mossa_sui_codici(tool_ctrl_end, tipo_programma, query_codice, &TDataSet::Last))
        apri_estremo(tabella_ultimo, destinazione_navigazione(tipo_programma, tabella, tabella_righe));
}

void TGESARC::record_successivo()
{
    if (mossa_sui_codici(tool_pggiu, tipo_programma, query_codice, &TDataSet::Next))
        return;
    // Row screens use one key field whatever campi_chiave says, matching
    // prepara_query_navigazione.
    const bool multipla = !navigazione_su_righe(tipo_programma) && campi_chiave > 1;
    // With no current record to start from, moving forward lands on the first record.
    if (apri_vicino(tabella_successivo, destinazione_navigazione(tipo_programma, tabella, tabella_righe), multipla,
                    202) == esito_navigazione::senza_record_corrente)
        primo_record();
}

void TGESARC::record_precedente()
{
    if (mossa_sui_codici(tool_pgsu, tipo_programma, query_codice, &TDataSet::Prior))
        return;
    const bool multipla = !navigazione_su_righe(tipo_programma) && campi_chiave > 1;
    // The mirror case: moving back without a current record lands on the last one.
    if (apri_vicino(tabella_precedente, destinazione_navigazione(tipo_programma, tabella, tabella_righe), multipla,
                    201) == esito_navigazione::senza_record_corrente)
        ultimo_record();
}

void TGESARC::chiedi_filtro_gesarc()
{
    // The dialog works on a copy, so the filter in force changes only when it returns true.
    QString filtro = ARC->archivio.filtro_gesarc;
    if (chiedi_filtro_archivio(this, tabella, filtro)) {
        // Must be stored before the queries are rebuilt, because prepara_query_navigazione reads
        // it from ARC.
        ARC->archivio.filtro_gesarc = filtro;
        prepara_query_navigazione();
    }
    // Runs after a declined dialog too, so the menu shows the filter still in force.
    mnu_filtro_gesarc->set_Caption(ARC->archivio.filtro_gesarc);
    mnu_filtro_gesarc->set_Visible(true);
}
