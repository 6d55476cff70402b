/*
 * Describes the selection forms that hold a single code group as rows of one table, so that one
 * class serves them all. The form's object name is the key: membri() looks it up, and the row
 * found becomes the one group that the base class builds. The object name therefore has to be a
 * listed program code before the components are created.
 */
#include "selezione_campo_unico.h"

#include "Exception.h"
#include "modi_selezione.h"

namespace {

struct riga_campo_unico {
    const char* programma;
    const char* didascalia;
    const char* tabella; // the archive table; the field is it + "_codice"
    // The longest code the edits accept; it also decides how wide they are drawn.
    int larghezza;
    archivio_gruppo f4;
    archivio_gruppo lista;
    // How many "z" fill an empty upper bound, and below, how many are set when a list mode is
    // chosen.
    int z_vuoto;
    int z_elenco;
};

const std::vector<riga_campo_unico>& righe_campo_unico()
{
    // Built on the first call and kept, so the rows iterated by reference stay valid.
    static const std::vector<riga_campo_unico> righe{
        {"SELTTS", "codice tipo pagamento", "tts", 30, {"TTS", "TTS", "GESTTS"}, {"tts", "tts", "gestts"}, 30, 4},
        {"SELTVC", "codice voce", "tvc", 30, {"TVC", "TVC", "GESTVC"}, {"tvc", "tvc", "gestvc"}, 4, 4},
        {"SELTAG", "codice agente archivio", "tag", 4, {"TAG", "TAG", "GESTAG"}, {"tag", "tag", "gestag"}, 4, 4},
        {"SELTAGCA", "codice capoarea archivio", "tag", 4, {"TAG", "TAG", "GESTAG"}, {"tag", "tag", "gestag"}, 4, 4},
        {"SELTCC", "categoria contabile documento", "tcc", 4, {"TCC", "TCC", "GESTCC"}, {"tcc", "tcc", "gestcc"}, 4, 4},
        {"SELTCN", "codice contratto", "tcn", 4, {"TCN", "TCN", "GESTCN"}, {"tcn", "tcn", "gestcn"}, 4, 4},
        {"SELTCO", "causale contabile", "tco", 4, {"TCO", "TCO", "GESTCO"}, {"tco", "tco", "gestco"}, 4, 4},
        {"SELTDO", "codice documento", "tdo", 4, {"TDO", "TDO", "GESTDO"}, {"TDO", "TDO", "gestdo"}, 4, 4},
        {"SELTMA", "codice deposito", "tma", 4, {"TMA", "TMA", "GESTMA"}, {"tma", "tma", "gestma"}, 4, 4},
        {"SELTMO", "codice movimento", "tmo", 4, {"TMO", "TMO", "GESTMO"}, {"tmo", "tmo", "gestmo"}, 4, 4},
        {"SELTPA", "codice pagamento", "tpa", 4, {"TPA", "TPA", "GESTPA"}, {"tpa", "tpa", "gestpa"}, 4, 4},
        {"SELTDA", "codice documento", "tda", 4, {"TDA", "TDA", "GESTDA"}, {"tda", "tda", "GESTDA"}, 4, 4},
        {"SELTOP", "codice documento", "top", 4, {"TOP", "TOP", "GESTOP"}, {"top", "top", "gestop"}, 4, 4},
        {"SELTGM", "gruppo merceologico", "tgm", 4, {"TGM", "TGM", "GESTGM"}, {"tgm", "tgm", "gestgm"}, 4, 4},
        {"SELVUO", "codice vuoto", "vuo", 4, {"VUO", "VUO", "GESVUO"}, {"vuo", "vuo", "gesvuo"}, 4, 4},
        {"SELDIP", "dipendente", "dip", 8, {"DIP", "DIP", "GESDIP"}, {"dip", "dip", "gesdip"}, 8, 8},
        {"SELTBA", "banca", "tba", 4, {"TBA", "TBA", "GESTBA"}, {"TBA", "TBA", "gestba"}, 4, 4},
        {"SELOPT", "progressivo ordine", "opt", 9, {"OPT", "OPT", "GESORDP"}, {"opt", "opt", "gesordp"}, 0, 4},
    };
    return righe;
}

} // namespace

membro_gruppo membro_campo_unico(const QString& programma)
{
    for (const riga_campo_unico& r : righe_campo_unico()) {
        if (programma != QLatin1String(r.programma))
            continue;
        // Table "tma" gives the field tma_codice, from which the names of the group's controls are
        // derived.
        membro_gruppo m = gruppo_codice(QLatin1String(r.tabella) + QStringLiteral("_codice"),
                                        QString::fromUtf8(r.didascalia), r.larghezza, r.f4, r.lista, r.z_vuoto,
                                        r.z_elenco);
        m.etichetta = QStringLiteral("Label5");
        // Fills the empty upper bound even while the form's `controllo` flag is off.
        m.completa_sempre = true;
        m.ingresso_modo = false;
        // Production orders are selected by their number.
        if (programma == QStringLiteral("SELOPT")) {
            // The number replaces the "z" fill: an empty upper bound becomes 999999999, which is
            // why this row has 0 for z_vuoto. The two "contains" modes are left out.
            m.progressivo = true;
            m.modi = QStringList{modo_selezione::incluso_in, modo_selezione::escluso_da, modo_selezione::in_elenco,
                                 modo_selezione::non_in_elenco};
        }
        return m;
    }
    // An object name without a row stops the form here rather than showing it without a group.
    throw vcl::Exception(QStringLiteral("selezione sconosciuta: ") + programma);
}

QString tselezione_campo_unico::titolo_finestra() const
{
    // The agents' area managers share the agents' window caption.
    return objectName() == QStringLiteral("SELTAGCA") ? QStringLiteral("SELTAG") : objectName();
}

std::vector<membro_gruppo> tselezione_campo_unico::membri() const { return {membro_campo_unico(objectName())}; }
