// The satellite records of a movement row: its lot, location and job
// movements and its contract-work register, posted when a new row is
// stored, brought into line when a stored row changes, and opened from
// their buttons; a pending non-conformity's action row.
#include "QVGESMOV.h"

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

const TField* gesmov_campo(const TMyQuery_vx* q, const char* campo)
{
    return q && q->Active() ? q->FindField(QLatin1String(campo)) : nullptr;
}
QString gesmov_testo(const TMyQuery_vx* q, const char* campo)
{
    const TField* f = gesmov_campo(q, campo);
    return f ? f->AsString() : QString();
}
double gesmov_valore(const TMyQuery_vx* q, const char* campo)
{
    const TField* f = gesmov_campo(q, campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
QDate gesmov_data(const TMyQuery_vx* q, const char* campo)
{
    const TField* f = gesmov_campo(q, campo);
    return f && !f->IsNull() ? f->AsDate() : QDate();
}
QString gesmov_causale(const TMyQuery_vx* q, const char* colonna)
{
    return q && q->Active() && !q->IsEmpty() ? gesmov_testo(q, colonna) : QString();
}

} // namespace

TGESMOV::fonte_archivi TGESMOV::fonte_postings() const
{
    return fonte ? *fonte : fonte_archivi{tabella, tabella_righe, tmo, esiste_righe, {}};
}

QVariantList TGESMOV::origine_riga(bool con_dettaglio) const
{
    const fonte_archivi s = fonte_postings();
    QVariantList origine{origine_movimenti_magazzino};
    if (s.chiave.size() == 2)
        origine << s.chiave;
    else
        origine << int(gesmov_valore(s.riga, "progressivo")) << int(gesmov_valore(s.riga, "riga"));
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
    q->ParamByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(int(valore_riga("progressivo")));
    q->ParamByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(int(valore_riga("riga")));
    if (cancella) {
        q->ExecSQL();
        return 0;
    }
    q->Open();
    return q->FieldByName(QStringLiteral("n"))->AsInteger();
}

bool TGESMOV::articolo_a_lotti()
{
    art->apri({{"codice", gesmov_testo(fonte_postings().riga, "art_codice")}});
    return !art->IsEmpty() && art->FieldByName(QStringLiteral("lotti"))->AsString() == si && lotti == si;
}

// ---------------------------------------------------------------------------
// The four postings

void TGESMOV::gestione_lotti()
{
    const fonte_archivi s = fonte_postings();
    const auto t = [&s](const char* k) { return gesmov_testo(s.testata, k); };
    const auto r = [&s](const char* k) { return gesmov_testo(s.riga, k); };
    const auto c = [&s](const char* k) { return gesmov_causale(s.causale, k); };
    const QVariantList origine = origine_riga(true);
    if (arrotonda(4, gesmov_valore(s.riga, "quantita")) == 0 || !articolo_a_lotti() || c("lotti") != si)
        return;
    // A new row of the single lot has its movement written directly.
    if (!s.riga_esistente && gestione_lotto_singolo == si)
        return;
    dati_movimenti_lotti d;
    d.origine = origine;
    d.documento_origine = origine_movimenti_magazzino;
    d.doc_progressivo_origine = origine.at(1).toInt();
    d.doc_riga_origine = origine.at(2).toInt();
    d.cfg_tipo = t("cfg_tipo");
    d.cfg_codice = t("cfg_codice");
    d.riga_nuova = !s.riga_esistente;
    d.quantita = gesmov_valore(s.riga, "quantita");
    d.descrizione = c("descrizione");
    d.tmo_codice = t("tmo_codice");
    d.esistenza = c("esistenza");
    d.data_documento = gesmov_data(s.testata, "data_documento");
    d.data_registrazione = gesmov_data(s.testata, "data_registrazione");
    d.serie_documento = t("serie_documento");
    d.numero_documento = gesmov_valore(s.testata, "numero_documento");
    d.tma_codice = r("tma_codice");
    d.art_codice = r("art_codice");
    crea_movimenti_lotti(d);
}

void TGESMOV::gestione_ubicazioni(const QString& ubicazione)
{
    const fonte_archivi s = fonte_postings();
    if (gesmov_causale(s.causale, "tipo_movimento") != QStringLiteral("normale"))
        return;
    const QString esistenza = gesmov_causale(s.causale, "esistenza");
    const QString tipo = esistenza == QStringLiteral("incrementa") ? QStringLiteral("carico")
        : esistenza == QStringLiteral("decrementa")                ? QStringLiteral("scarico")
                                                                   : QString();
    if (arrotonda(4, gesmov_valore(s.riga, "quantita")) == 0)
        return;
    art->apri({{"codice", gesmov_testo(s.riga, "art_codice")}});
    dati_movimenti_ubicazioni d;
    d.origine = origine_riga(false);
    d.art_codice = gesmov_testo(s.riga, "art_codice");
    d.tub_codice = ubicazione.isEmpty() && !art->IsEmpty() ? art->FieldByName(QStringLiteral("tub_codice"))->AsString()
                                                           : ubicazione;
    d.inserimento_diretto = !ubicazione.isEmpty();
    d.quantita = gesmov_valore(s.riga, "quantita");
    d.data_registrazione = gesmov_data(s.testata, "data_registrazione");
    d.tma_codice = gesmov_testo(s.riga, "tma_codice");
    d.tmo_codice = gesmov_testo(s.testata, "tmo_codice");
    d.tipo_movimento = tipo;
    crea_movimenti_ubicazioni(d);
}

// The pair the source names: the screen's own row, the origin row being
// copied ("crea collegato", the key the new row's) or the linked row
// ("aggiorna collegato"); the causal is the source's.
void TGESMOV::gestione_commesse()
{
    const fonte_archivi s = fonte_postings();
    const auto v = [&s](const char* k) { return gesmov_valore(s.riga, k); };
    const auto c = [&s](const char* k) { return gesmov_causale(s.causale, k); };
    double importo = 0;
    if (gesmov_testo(s.testata, "documento_origine") == QStringLiteral("ordini produzione") &&
        gesmov_valore(s.testata, "doc_riga_origine") == 0 &&
        impostazione_ditta(QStringLiteral("solo_spese_mov_commesse")) == si)
        importo = v("importo_spese_euro");
    else if (impostazione_ditta(QStringLiteral("solo_materiale_mov_commesse")) == si)
        importo = v("importo");
    else
        importo = v("importo_euro") + v("importo_spese_euro");
    if (c("commesse") != si)
        return;
    // The causal's natural kind with sign 1; a kind of its own that differs
    // posts that kind with sign -1.
    QString tipo = c("esistenza") == QStringLiteral("decrementa") ? QStringLiteral("costo") : QStringLiteral("ricavo");
    int segno = 1;
    const QString proprio = c("tipo_movimento_commesse");
    if (!proprio.isEmpty() && proprio != tipo) {
        tipo = proprio;
        segno = -1;
    }
    if (arrotonda(4, v("quantita")) == 0)
        return;
    dati_movimento_commessa d;
    d.origine = origine_riga(true);
    d.cfg_tipo = gesmov_testo(s.testata, "cfg_tipo");
    d.cfg_codice = gesmov_testo(s.testata, "cfg_codice");
    d.segno = segno;
    d.mostra_form = s.riga_esistente;
    d.quantita = v("quantita");
    d.tipologia = gesmov_testo(s.riga, "tipologia");
    d.cms_codice = gesmov_testo(s.riga, "cms_codice");
    d.numero_documento = gesmov_valore(s.testata, "numero_documento");
    d.importo = importo;
    d.data_documento = gesmov_data(s.testata, "data_documento");
    d.data_registrazione = gesmov_data(s.testata, "data_registrazione");
    d.costo_ricavo = tipo;
    d.descrizione = c("descrizione");
    d.serie_documento = gesmov_testo(s.testata, "serie_documento");
    d.art_codice = gesmov_testo(s.riga, "art_codice");
    crea_movimento_commessa(d);
}

// Incoming goods of a customer on a loading causal; any other effect opens
// nothing, as it always did.
void TGESMOV::gestione_conto_terzi()
{
    if (testo("cfg_tipo") != QStringLiteral("C") || testo("cfg_codice").isEmpty() ||
        !data("data_documento").isValid() || numero("numero_documento") == 0 || conto_terzi != si)
        return;
    if (causale("esistenza") != QStringLiteral("incrementa"))
        return;
    ingresso_crelct in;
    in.lct_progressivo = lct_della_riga(origine_movimenti_magazzino, int(valore_riga("progressivo")),
                                        int(valore_riga("riga")));
    in.creazione_modifica = in.lct_progressivo == 0;
    in.cli_codice = testo("cfg_codice");
    in.serie_documento = testo("serie_documento");
    in.doc_riga_origine = int(valore_riga("riga"));
    in.doc_progressivo_origine = valore_riga("progressivo");
    in.documento_origine = origine_movimenti_magazzino;
    in.quantita = valore_riga("quantita");
    in.numero_documento = numero("numero_documento");
    in.art_codice = testo_riga("art_codice");
    in.data_documento = data("data_documento");
    in.data_registrazione = data("data_registrazione");
    apri_crelct(in);
}

void TGESMOV::crea_azione_non_conformita()
{
    if (!nca || progressivo_nca == 0)
        return;
    nca->f_progressivo = progressivo_nca;
    nca->f_data_registrazione = data("data_registrazione");
    nca->f_tac_codice = tac_codice_nca;
    nca->f_documento_origine = origine_movimenti_magazzino;
    nca->f_doc_progressivo_origine = int(valore_riga("progressivo"));
    nca->f_doc_riga_origine = int(valore_riga("riga"));
    nca->crea_ncr();
    progressivo_nca = 0;
}

// ---------------------------------------------------------------------------
// A new row and a changed one

void TGESMOV::crea_archivi_riga()
{
    if (generazione_collegato)
        return;
    if (causale("commesse") == si)
        gestione_commesse();
    if (!lettore) {
        if (articolo_a_lotti())
            gestione_lotti();
        gestione_ubicazioni(QString());
    }
    gestione_conto_terzi();
    if (esiste_documento && !testo("tmo_codice_collegato").isEmpty())
        mostra_messaggio(200,
                         QStringLiteral("il movimento collegato non verrà aggiornato\rla nuova riga va inserita "
                                        "manualmente"));
    if (lettore || gestione_lotto_singolo != si || codice_lotto_matricola_singolo.isEmpty() ||
        arrotonda(4, valore_riga("quantita")) == 0)
        return;
    ARC->inserisci_movimento_lotto(testo_riga("art_codice"), codice_lotto_matricola_singolo, testo_riga("tma_codice"),
                                   vcl::FloatToStr(valore_riga("quantita")), QString(), origine_movimenti_magazzino,
                                   causale("esistenza"), testo("cfg_tipo"), testo("cfg_codice"),
                                   testo("serie_documento"), int(valore_riga("progressivo")), int(valore_riga("riga")),
                                   numero("numero_documento"), QDateTime(data("data_registrazione"), QTime()),
                                   QDateTime(data("data_documento"), QTime()));
}

void TGESMOV::riallinea_archivi_riga()
{
    const QString articolo = testo_riga("art_codice");
    const QString riga = testo_riga("riga");
    const bool quantita_variata = arrotonda(4, valore_riga("quantita")) != arrotonda(4, vecchio_quantita);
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
        const double importo = arrotonda_importo(valore_riga("importo_euro") + valore_riga("importo_spese_euro"));
        const double vecchio = arrotonda_importo(vecchio_importo_euro + vecchio_spese_euro);
        if ((importo != vecchio || testo_riga("cms_codice") != vecchio_cms_codice ||
             testo_riga("tipologia") != vecchio_tipologia || quantita_variata) &&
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
    if (testo_riga("tma_codice") == vecchio_tma_codice || movimenti_riga("ltm", false) == 0)
        return;
    mostra_messaggio(200,
                     QStringLiteral("essendo variato il codice deposito della riga\rverranno aggiornati i "
                                    "movimenti dell'archivio lotti"));
    auto q = db::query(ARC->arcdit, QStringLiteral("update ltm set tma_codice = :tma_codice") + gesmov_origine_riga);
    q->ParamByName(QStringLiteral("tma_codice"))->set_AsString(testo_riga("tma_codice"));
    q->ParamByName(QStringLiteral("documento_origine"))->set_AsString(origine_movimenti_magazzino);
    q->ParamByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(int(valore_riga("progressivo")));
    q->ParamByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(int(valore_riga("riga")));
    q->ExecSQL();
}

// ---------------------------------------------------------------------------
// Buttons

void TGESMOV::stati_bottoni_righe()
{
    const bool griglia = parte_attiva == parte::griglia_righe;
    const bool quantita = riga_corrente() != 0 && arrotonda(4, valore_riga("quantita")) != 0;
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
