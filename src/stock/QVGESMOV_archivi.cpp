// The satellite records of a movement row: its lot, location and job
// movements and its contract-work register, posted when a new row is
// stored, brought into line when a stored row changes, and opened from
// their buttons; a pending non-conformity's action row.
#include "QVGESMOV.h"

#include <QScopeGuard>
#include <QVariantList>

#include "DMARC.h"
#include "FormatFloat.h"
#include "QVCRELCT.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "ZZLIBRERIE_analitica.h"
#include "ZZLIBRERIE_crelct.h"
#include "ZZLIBRERIE_lotti.h"
#include "ZZLIBRERIE_ubicazioni.h"
#include "campo_sessione.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tnon_conformita.h"
#include "trzdbgrid_vx.h"

namespace {

const QString gesmov_origine_riga = QStringLiteral(
    " where documento_origine = :documento_origine and doc_progressivo_origine = :doc_progressivo_origine and "
    "doc_riga_origine = :doc_riga_origine");

} // namespace

TGESMOV::fonte_archivi TGESMOV::fonte_postings() const
{
    return fonte ? *fonte : fonte_archivi{tabella, tabella_righe, tmo, esiste_righe, {}};
}

void TGESMOV::con_fonte(const fonte_archivi& f, const std::function<void()>& passi)
{
    fonte = &f;
    const auto ripristina = qScopeGuard([this] { fonte = nullptr; });
    passi();
}

void TGESMOV::archivi_riga_collegata(const TMyQuery_vx& testata, const TMyQuery_vx& riga, const TMyQuery_vx& causale)
{
    con_fonte({&testata, &riga, &causale, true, {}}, [this] {
        gestione_commesse();
        gestione_lotti();
        gestione_ubicazioni(QString());
    });
}

void TGESMOV::commesse_riga_generata(const TMyQuery_vx& testata, const TMyQuery_vx& riga, const TMyQuery_vx& causale,
                                     int progressivo, int numero_riga)
{
    con_fonte({&testata, &riga, &causale, false, {progressivo, numero_riga}}, [this] { gestione_commesse(); });
}

QVariantList TGESMOV::origine_riga(bool con_dettaglio) const
{
    const fonte_archivi s = fonte_postings();
    QVariantList origine{origine_movimenti_magazzino};
    if (s.chiave.size() == 2)
        origine << s.chiave;
    else
        origine << int(s.riga->numero("progressivo")) << int(s.riga->numero("riga"));
    if (con_dettaglio)
        origine << 0;
    return origine;
}

// The satellite table's rows of the current row: counted, or removed.
int TGESMOV::movimenti_riga(const char* tabella, bool cancella)
{
    auto q = db::query(ARC->arcdit,
                       (cancella ? QStringLiteral("delete from ") : QStringLiteral("select count(*) n from ")) +
                           QLatin1String(tabella) + gesmov_origine_riga);
    q->ParamByName(QStringLiteral("documento_origine"))->set_AsString(origine_movimenti_magazzino);
    q->ParamByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(int(tabella_righe->numero("progressivo")));
    q->ParamByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(int(tabella_righe->numero("riga")));
    if (cancella) {
        q->ExecSQL();
        return 0;
    }
    q->Open();
    return q->FieldByName(QStringLiteral("n"))->AsInteger();
}

bool TGESMOV::articolo_a_lotti()
{
    art->apri({{"codice", fonte_postings().riga->testo("art_codice")}});
    return !art->IsEmpty() && art->FieldByName(QStringLiteral("lotti"))->AsString() == si && lotti == si;
}

// ---------------------------------------------------------------------------
// The four postings

void TGESMOV::gestione_lotti()
{
    const fonte_archivi s = fonte_postings();
    const QVariantList origine = origine_riga(true);
    if (arrotonda(4, s.riga->numero("quantita")) == 0 || !articolo_a_lotti() || s.causale->testo("lotti") != si)
        return;
    // A new row of the single lot has its movement written directly.
    if (!s.riga_esistente && gestione_lotto_singolo == si)
        return;
    dati_movimenti_lotti d;
    d.origine = origine;
    d.documento_origine = origine_movimenti_magazzino;
    d.doc_progressivo_origine = origine.at(1).toInt();
    d.doc_riga_origine = origine.at(2).toInt();
    d.cfg_tipo = s.testata->testo("cfg_tipo");
    d.cfg_codice = s.testata->testo("cfg_codice");
    d.riga_nuova = !s.riga_esistente;
    d.quantita = s.riga->numero("quantita");
    d.descrizione = s.causale->testo("descrizione");
    d.tmo_codice = s.testata->testo("tmo_codice");
    d.esistenza = s.causale->testo("esistenza");
    d.data_documento = s.testata->data("data_documento");
    d.data_registrazione = s.testata->data("data_registrazione");
    d.serie_documento = s.testata->testo("serie_documento");
    d.numero_documento = s.testata->numero("numero_documento");
    d.tma_codice = s.riga->testo("tma_codice");
    d.art_codice = s.riga->testo("art_codice");
    crea_movimenti_lotti(d);
}

void TGESMOV::gestione_ubicazioni(const QString& ubicazione)
{
    const fonte_archivi s = fonte_postings();
    if (s.causale->testo("tipo_movimento") != QStringLiteral("normale"))
        return;
    const QString esistenza = s.causale->testo("esistenza");
    const QString tipo = esistenza == QStringLiteral("incrementa") ? QStringLiteral("carico")
        : esistenza == QStringLiteral("decrementa")                ? QStringLiteral("scarico")
                                                                   : QString();
    if (arrotonda(4, s.riga->numero("quantita")) == 0)
        return;
    art->apri({{"codice", s.riga->testo("art_codice")}});
    dati_movimenti_ubicazioni d;
    d.origine = origine_riga(false);
    d.art_codice = s.riga->testo("art_codice");
    d.tub_codice = ubicazione.isEmpty() && !art->IsEmpty() ? art->FieldByName(QStringLiteral("tub_codice"))->AsString()
                                                           : ubicazione;
    d.inserimento_diretto = !ubicazione.isEmpty();
    d.quantita = s.riga->numero("quantita");
    d.data_registrazione = s.testata->data("data_registrazione");
    d.tma_codice = s.riga->testo("tma_codice");
    d.tmo_codice = s.testata->testo("tmo_codice");
    d.tipo_movimento = tipo;
    crea_movimenti_ubicazioni(d);
}

// The pair the source names: the screen's own row, the origin row being
// copied ("crea collegato", the key the new row's) or the linked row
// ("aggiorna collegato"); the causal is the source's.
void TGESMOV::gestione_commesse()
{
    const fonte_archivi s = fonte_postings();
    double importo = 0;
    if (s.testata->testo("documento_origine") == QStringLiteral("ordini produzione") &&
        s.testata->numero("doc_riga_origine") == 0 &&
        impostazione_ditta(QStringLiteral("solo_spese_mov_commesse")) == si)
        importo = s.riga->numero("importo_spese_euro");
    else if (impostazione_ditta(QStringLiteral("solo_materiale_mov_commesse")) == si)
        importo = s.riga->numero("importo");
    else
        importo = s.riga->numero("importo_euro") + s.riga->numero("importo_spese_euro");
    if (s.causale->testo("commesse") != si)
        return;
    // The causal's natural kind with sign 1; a kind of its own that differs
    // posts that kind with sign -1.
    QString tipo = s.causale->testo("esistenza") == QStringLiteral("decrementa") ? QStringLiteral("costo")
                                                                                 : QStringLiteral("ricavo");
    int segno = 1;
    const QString proprio = s.causale->testo("tipo_movimento_commesse");
    if (!proprio.isEmpty() && proprio != tipo) {
        tipo = proprio;
        segno = -1;
    }
    if (arrotonda(4, s.riga->numero("quantita")) == 0)
        return;
    dati_movimento_commessa d;
    d.origine = origine_riga(true);
    d.cfg_tipo = s.testata->testo("cfg_tipo");
    d.cfg_codice = s.testata->testo("cfg_codice");
    d.segno = segno;
    d.mostra_form = s.riga_esistente;
    d.quantita = s.riga->numero("quantita");
    d.tipologia = s.riga->testo("tipologia");
    d.cms_codice = s.riga->testo("cms_codice");
    d.numero_documento = s.testata->numero("numero_documento");
    d.importo = importo;
    d.data_documento = s.testata->data("data_documento");
    d.data_registrazione = s.testata->data("data_registrazione");
    d.costo_ricavo = tipo;
    d.descrizione = s.causale->testo("descrizione");
    d.serie_documento = s.testata->testo("serie_documento");
    d.art_codice = s.riga->testo("art_codice");
    crea_movimento_commessa(d);
}

// Incoming goods of a customer on a loading causal; any other effect opens
// nothing, as it always did.
void TGESMOV::gestione_conto_terzi()
{
    if (tabella->testo("cfg_tipo") != QStringLiteral("C") || tabella->testo("cfg_codice").isEmpty() ||
        !tabella->data("data_documento").isValid() || tabella->numero("numero_documento") == 0 || conto_terzi != si)
        return;
    if (tmo->testo("esistenza") != QStringLiteral("incrementa"))
        return;
    ingresso_crelct in;
    in.lct_progressivo = lct_della_riga(origine_movimenti_magazzino, int(tabella_righe->numero("progressivo")),
                                        int(tabella_righe->numero("riga")));
    in.creazione_modifica = in.lct_progressivo == 0;
    in.cli_codice = tabella->testo("cfg_codice");
    in.serie_documento = tabella->testo("serie_documento");
    in.doc_riga_origine = int(tabella_righe->numero("riga"));
    in.doc_progressivo_origine = tabella_righe->numero("progressivo");
    in.documento_origine = origine_movimenti_magazzino;
    in.quantita = tabella_righe->numero("quantita");
    in.numero_documento = tabella->numero("numero_documento");
    in.art_codice = tabella_righe->testo("art_codice");
    in.data_documento = tabella->data("data_documento");
    in.data_registrazione = tabella->data("data_registrazione");
    apri_crelct(in);
}

void TGESMOV::crea_azione_non_conformita()
{
    if (!nca || progressivo_nca == 0)
        return;
    nca->f_progressivo = progressivo_nca;
    nca->f_data_registrazione = tabella->data("data_registrazione");
    nca->f_tac_codice = tac_codice_nca;
    nca->f_documento_origine = origine_movimenti_magazzino;
    nca->f_doc_progressivo_origine = int(tabella_righe->numero("progressivo"));
    nca->f_doc_riga_origine = int(tabella_righe->numero("riga"));
    nca->crea_ncr();
    progressivo_nca = 0;
}

// ---------------------------------------------------------------------------
// A new row and a changed one

void TGESMOV::crea_archivi_riga()
{
    if (generazione_in_corso())
        return;
    if (tmo->testo("commesse") == si)
        gestione_commesse();
    if (!lettore) {
        if (articolo_a_lotti())
            gestione_lotti();
        gestione_ubicazioni(QString());
    }
    gestione_conto_terzi();
    if (esiste_documento && !tabella->testo("tmo_codice_collegato").isEmpty())
        mostra_messaggio(200,
                         QStringLiteral("il movimento collegato non verrà aggiornato\rla nuova riga va inserita "
                                        "manualmente"));
    if (lettore || gestione_lotto_singolo != si || codice_lotto_matricola_singolo.isEmpty() ||
        arrotonda(4, tabella_righe->numero("quantita")) == 0)
        return;
    ARC->inserisci_movimento_lotto(
        tabella_righe->testo("art_codice"), codice_lotto_matricola_singolo, tabella_righe->testo("tma_codice"),
        vcl::FloatToStr(tabella_righe->numero("quantita")), QString(), origine_movimenti_magazzino,
        tmo->testo("esistenza"), tabella->testo("cfg_tipo"), tabella->testo("cfg_codice"),
        tabella->testo("serie_documento"), int(tabella_righe->numero("progressivo")),
        int(tabella_righe->numero("riga")), tabella->numero("numero_documento"),
        QDateTime(tabella->data("data_registrazione"), QTime()), QDateTime(tabella->data("data_documento"), QTime()));
}

void TGESMOV::riallinea_archivi_riga()
{
    const QString articolo = tabella_righe->testo("art_codice");
    const QString riga = tabella_righe->testo("riga");
    const bool quantita_variata = arrotonda(4, tabella_righe->numero("quantita")) != arrotonda(4, vecchio_quantita);
    if (articolo != vecchio_art_codice) {
        if (movimenti_riga("ltm", false) > 0) {
            mostra_messaggio(200,
                             QStringLiteral("essendo variato il codice articolo della riga\rverranno cancellati "
                                            "i movimenti dell'archivio lotti"));
            movimenti_riga("ltm", true);
        }
        movimenti_riga("ubm", true);
        gestione_ubicazioni(QString());
        if (movimenti_riga("cmm", false) > 0) {
            mostra_messaggio(200,
                             QStringLiteral("essendo variato il codice articolo della riga\rverranno cancellati "
                                            "i movimenti dell'archivio commesse"));
            movimenti_riga("cmm", true);
        }
    } else {
        const double importo = arrotonda_importo(tabella_righe->numero("importo_euro") +
                                                 tabella_righe->numero("importo_spese_euro"));
        const double vecchio = arrotonda_importo(vecchio_importo_euro + vecchio_spese_euro);
        if ((importo != vecchio || tabella_righe->testo("cms_codice") != vecchio_cms_codice ||
             tabella_righe->testo("tipologia") != vecchio_tipologia || quantita_variata) &&
            movimenti_riga("cmm", false) > 0) {
            mostra_messaggio(200,
                             QStringLiteral("essendo variati la commessa, la quantità o l'importo della riga ") + riga +
                                 QStringLiteral("  codice articolo ") + articolo +
                                 QStringLiteral("\rè necessario riallineare l'archivio commesse"));
            gestione_commesse();
        }
        if (quantita_variata) {
            const QString apertura = QStringLiteral("essendo variata la quantità della riga ") + riga +
                QStringLiteral("  codice articolo ") + articolo + u'\r';
            if (movimenti_riga("ltm", false) > 0) {
                mostra_messaggio(200, apertura + QStringLiteral("è necessario riallineare l'archivio lotti"));
                gestione_lotti();
            }
            if (impostazione_ditta(QStringLiteral("ubicazione_multipla")) == si && movimenti_riga("ubm", false) > 0) {
                mostra_messaggio(200,
                                 apertura + QStringLiteral("è necessario riallineare l'archivio delle ubicazioni"));
                gestione_ubicazioni(QString());
            }
            if (movimenti_riga("lct", false) > 0 || movimenti_riga("lcr", false) > 0) {
                mostra_messaggio(200,
                                 apertura +
                                     QStringLiteral("è necessario riallineare l'archivio delle lavorazioni conto "
                                                    "terzi"));
                gestione_conto_terzi();
            }
        }
    }
    if (tabella_righe->testo("tma_codice") == vecchio_tma_codice || movimenti_riga("ltm", false) == 0)
        return;
    mostra_messaggio(200,
                     QStringLiteral("essendo variato il codice deposito della riga\rverranno aggiornati i "
                                    "movimenti dell'archivio lotti"));
    auto q = db::query(ARC->arcdit, QStringLiteral("update ltm set tma_codice = :tma_codice") + gesmov_origine_riga);
    q->ParamByName(QStringLiteral("tma_codice"))->set_AsString(tabella_righe->testo("tma_codice"));
    q->ParamByName(QStringLiteral("documento_origine"))->set_AsString(origine_movimenti_magazzino);
    q->ParamByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(int(tabella_righe->numero("progressivo")));
    q->ParamByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(int(tabella_righe->numero("riga")));
    q->ExecSQL();
}

// ---------------------------------------------------------------------------
// Buttons

void TGESMOV::stati_bottoni_righe()
{
    const bool griglia = parte_attiva == parte::griglia_righe;
    const bool quantita = riga_corrente() != 0 && arrotonda(4, tabella_righe->numero("quantita")) != 0;
    v_lotti->setEnabled(griglia && quantita && articolo_a_lotti());
    v_commesse->setEnabled(griglia && commesse == si);
    v_conto_terzi->setEnabled(griglia && conto_terzi == si);
}

void TGESMOV::collega_bottoni_archivi()
{
    v_lotti->OnClick = [this](QObject*) { gestione_lotti(); };
    v_commesse->OnClick = [this](QObject*) { gestione_commesse(); };
    v_conto_terzi->OnClick = [this](QObject*) { gestione_conto_terzi(); };
}
