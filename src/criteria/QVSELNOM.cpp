/*
 * Describes the ten groups of the nominative selection and adds two behaviours to the base class
 * tselezione. Before the modes are shown, the labels of the two user tables get their text from
 * the database; after a lookup on the postal code, the returned key is exchanged for the code
 * itself.
 */
#include "QVSELNOM.h"

#include <QApplication>

#include "DMARC.h"
#include "FormKit.h"
#include "TField.h"
#include "TRzEdit.h"
#include "TRzLabel.h"
#include "query_vx.h"

TSELNOM::TSELNOM(QWidget* owner) : tselezione(owner) {}

std::vector<membro_gruppo> TSELNOM::membri() const
{
    std::vector<membro_gruppo> m{
        gruppo_codice("nom_codice", "codice nominativo", 8, {"nom", "nom", "GESNOM"}, {"nom", "nom", "GESNOM"}, 8, 8),
        gruppo_codice("nom_tna_codice", "nazione", 4, {"TNA", "TNA", "GESTNA"}, {"TNA", "TNA", "gestna"}, 4, 4),
        gruppo_testo("nom_descrizione", "descrizione nominativo", 40, {"NOM", "NOMDES", ""}, 30),
        gruppo_codice("nom_tzo_codice", "zona", 4, {"TZO", "TZO", "GESTZO"}, {"TZO", "TZO", "gestzo"}, 4, 4),
        gruppo_codice("nom_cap", "cap", 10, {"CAP", "CAP", "GESCAP"}, {"cap", "cap01", "gescap"}, 10, 10),
        gruppo_codice("nom_tsc_codice", "categoria statistica", 4, {"TSC", "TSC", "GESTSC"}, {"TSC", "TSC", "gestsc"},
                      4, 4),
        gruppo_codice("nom_toc_codice", "origine contatto", 4, {"TOC", "TOC", "GESTOC"}, {"TOC", "TOC", "gestoc"}, 4,
                      4),
        gruppo_codice("nom_tccn_codice", "categoria contatto", 4, {"TCCN", "TCCN", "GESTCCN"},
                      {"TCCN", "TCCN", "gestccn"}, 4, 4),
        gruppo_codice("nom_tbl01_codice", "", 4, {"TBL01", "TBL01", "GESTBL01"}, {"TBL01", "TBL01", "gestbl01"}, 4, 4),
        gruppo_codice("nom_tbl02_codice", "", 4, {"TBL02", "TBL02", "GESTBL02"}, {"TBL02", "TBL02", "gestbl02"}, 4, 4),
    };
    // Alternates the groups between column 0 and column 1 in list order.
    for (std::size_t i = 0; i < m.size(); ++i)
        m[i].colonna = int(i % 2);
    // The indexes from here on are positions in the list above, so a group inserted earlier shifts
    // them all.
    m[0].popup = m[2].popup = QStringLiteral("pop_arc_nom");
    m[0].impostazione_numerica = QStringLiteral("codice_nom_numerico");
    m[0].larghezza_numerica = 8;
    m[4].sistema = true;
    // Groups 8 and 9 have no fixed title; mostra_prima_dei_modi() finds their labels by these
    // names.
    m[8].etichetta = QStringLiteral("l_tbl01");
    m[9].etichetta = QStringLiteral("l_tbl02");
    return m;
}

void TSELNOM::mostra_prima_dei_modi()
{
    query->set_Connection(ARC->arc);
    // A description in pgp wins over the one in prg; the left join keeps the program's row when
    // pgp has none.
    query->SQL().set_Text(QStringLiteral("select coalesce(pgp.descrizione, prg.descrizione) as descrizione from prg "
                                         "left join pgp on pgp.prg_codice = prg.codice where prg.codice = :codice"));
    for (const char* programma : {"GESTBL01", "GESTBL02"}) {
        // Character 7 is the last digit: "GESTBL01" gives "l_tbl01" and "GESTBL02" gives
        // "l_tbl02".
        const QString etichetta = QStringLiteral("l_tbl0") + QLatin1Char(programma[7]);
        const bool trovato = query->apri({{"codice", QString::fromLatin1(programma)}});
        // A program without a row leaves its caption empty. The labels must already exist at this
        // point.
        findChild<vcl::TRzLabel*>(etichetta)->set_Caption(
            trovato ? query->FieldByName(QStringLiteral("descrizione"))->AsString() : QString());
    }
    query->Close();
}

void TSELNOM::get_codice_archivio()
{
    // The base class goes first; the code below then overwrites the edit's text for the postal
    // code only.
    tselezione::get_codice_archivio();
    // The lookup of postal codes answers the row's key; the edit shows the code.
    tgruppo_selezione* g = gruppo_attivo();
    if (!g || g->membro.campo != QStringLiteral("nom_cap"))
        return;
    // When the key is not found, the edit keeps what the base class left there.
    if (ARC->esiste_record(ARC->arc, QStringLiteral("cap"), QStringLiteral("codice"), codice_archivio))
        static_cast<vcl::TRzEdit*>(QApplication::focusWidget())
            ->set_Text(ARC->dataset_ricerca_arc->FieldByName(QStringLiteral("cap"))->AsString());
}

void inizializza_QVSELNOM() { vcl::register_form<TSELNOM>(QStringLiteral("TSELNOM")); }
