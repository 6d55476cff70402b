// TETIART: Conferma, the criteria each mode asks and the stock list of
// "giacenza deposito".
#include <cmath>

#include "DMARC.h"
#include "FormKit.h"
#include "QVETIART.h"
#include "QVETIARTMO.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "ZZLIBRERIE_aperture.h"
#include "campo_sessione.h"
#include "modi_selezione.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// seleziona_articoli and lista_giacenze hand this name to the print as tabella_ordinamento. The
// insert in lista_giacenze spells the table name out in its SQL, so the two must change together.
const QString lista_etiartmo = QStringLiteral("etiartmo");

// The list editor's area of a document mode; empty for the other modes.
QString area_documenti(const QString& modo)
{
    if (modo == QLatin1String("documenti di vendita"))
        return QStringLiteral("vendite");
    if (modo == QLatin1String("documenti di acquisto"))
        return QStringLiteral("acquisti");
    if (modo == QLatin1String("movimenti magazzino"))
        return QStringLiteral("magazzino");
    // seleziona_articoli reads the empty result as "not a document mode" and goes straight to the
    // print.
    return {};
}

} // namespace

// Every criterion open: "incluso in" from nothing to a run of z, so the
// forms show the whole range and a confirmation without them takes all.
void TETIART::criteri_iniziali()
{
    // The loop reaches each field of criteri_art through a pointer to member, so a criterion added
    // to entita_articoli().membri is opened here as well. With lunghezza_z 3 the upper bound is
    // "zzz".
    for (const auto& membro : entita_articoli().membri)
        criteri_art.*
            membro.criterio = {QString(modo_selezione::incluso_in), QString(), QString(membro.lunghezza_z, u'z'), {}};
    criterio_tma = {QString(modo_selezione::incluso_in), QString(), QStringLiteral("zzzz"), {}};
}

void TETIART::v_confermaClick(QObject* sender)
{
    TSTAMPA::v_confermaClick(sender);
    // The fraction of v_decimali is dropped and the rest gives the number of zeros after the
    // point. With 2 the format becomes ",0.00;-,0.00;#", with 0 it is ",0;-,0;#"; arg fills both
    // %1 marks at once.
    const int decimali = static_cast<int>(std::trunc(v_decimali->Value()));
    const QString cifre = decimali > 0 ? QStringLiteral(".") + QString(decimali, QLatin1Char('0')) : QString();
    formato_display = QStringLiteral(",0%1;-,0%1;#").arg(cifre);
    bool altre = false;
    // The scan starts at row 1 because the article's template is taken only when row 0 is the
    // single filled row. "A1" alone loads the template of A1; "A1" and "B2" load none here.
    for (int i = 1; i < righe_manuali; ++i)
        altre = altre || !v_art_codice[i]->Text().trimmed().isEmpty();
    if (!v_art_codice[0]->Text().trimmed().isEmpty() && !altre)
        template_articolo(v_art_codice[0]->Text());
    seleziona_articoli();
    // seleziona_articoli may have closed the form, so the focus goes back to the first code only
    // while the form is still visible.
    if (velocizzato && isVisible())
        v_art_codice[0]->setFocus();
}

// Returns false once Esc has closed the form, so a caller must stop there and not go on to the
// print. tasto_escape_art is tested right after the selection call and decides the result.
bool TETIART::apri_filtro_articoli()
{
    apri_selezione_articoli(criteri_art, art_escludi_obsoleti, tasto_escape_art, art_eseguito, art_codice_passato);
    if (!tasto_escape_art)
        return true;
    Close();
    return false;
}

// Works as apri_filtro_articoli does, on the deposit criterion and its own Esc flag, with an empty
// string where the article filter hands over a passed code.
bool TETIART::apri_filtro_depositi()
{
    apri_selezione_magazzini(criterio_tma, tasto_escape_tma, tma_eseguito, QString());
    if (!tasto_escape_tma)
        return true;
    Close();
    return false;
}

// Settles which rows are printed, then calls esegue_stampa. The two criteria modes may ask for
// filters, a document mode without origine opens the list editor, and the remaining cases print
// directly. Each early return skips the print.
void TETIART::seleziona_articoli()
{
    const QString m = modo();
    const bool giacenza = m == QLatin1String("giacenza deposito");
    if (giacenza || m == QLatin1String("automatica")) {
        const bool filtri_ditta = impostazione_ditta(QStringLiteral("richiesta_filtri")) == TFORMBASE::si;
        // The buttons' criteria stand in for this confirmation's question
        // only: the mark is cleared once the question was due.
        const bool chiedi_articoli = richiesta_filtri && (filtri_ditta || !art_codice_passato.isEmpty());
        // The order of the tests matters: the filter form opens only when the question is due and
        // art_eseguito does not already answer it. If art_eseguito is true, this confirmation
        // passes without the form and the mark is cleared below, so the next one asks again.
        if (chiedi_articoli && !art_eseguito && !apri_filtro_articoli())
            return;
        if (chiedi_articoli)
            art_eseguito = false;
        if (giacenza) {
            // A passed article code alone can make the article question due, but the deposit
            // question also needs the company setting.
            const bool chiedi_depositi = richiesta_filtri && filtri_ditta;
            if (chiedi_depositi && !tma_eseguito && !apri_filtro_depositi())
                return;
            if (chiedi_depositi)
                tma_eseguito = false;
            // The list is built after both questions, so Esc in either one leaves the user's rows
            // untouched.
            lista_giacenze();
        }
        // Equal, non-empty bounds mean a single article, whose template can be loaded. The open
        // range, from an empty string to a run of z, does not match.
        if (criteri_art.codice.da == criteri_art.codice.a && !criteri_art.codice.da.isEmpty())
            template_articolo(criteri_art.codice.da);
    } else if (const QString area = area_documenti(m); !area.isEmpty() && origine.isEmpty()) {
        auto lista = vcl::create_scoped_form<TETIARTMO>(nullptr);
        if (!lista->esegui_form)
            return;
        lista->codice = QVariantList{ARC->sessione.utente_attivo, 0};
        lista->tipo_documento = area;
        lista->ShowModal();
        // Esc in the editor closes this form too and prints nothing; tabella_ordinamento is
        // switched to the list only after the editor was left without Esc.
        if (lista->tasto_esc) {
            Close();
            return;
        }
        tabella_ordinamento = lista_etiartmo;
    }
    esegue_stampa();
}

// Fills etiartmo for the active user with one row for each selected article, looking up its stock
// through a second query that is reopened for each code.
void TETIART::lista_giacenze()
{
    tabella_ordinamento = lista_etiartmo;
    // This comes before the inserts because riga starts again from 1 on each run.
    ARC->svuota_tabella_utente(lista_etiartmo);
    auto articoli = db::query(
        ARC->arcdit, QStringLiteral("select codice, descrizione1, descrizione2, tum_codice from art\nwhere 1=1"));
    applica_selezione(art_escludi_obsoleti, articoli.get(), false, criteri_art);
    // The ordering is added after the selection, since SQL wants the conditions before "order by".
    // The group by of the stock query waits for the same reason.
    articoli->SQL().Add(QStringLiteral("order by codice"));
    articoli->Open();
    auto giacenza = db::query(ARC->arcdit,
                              QStringLiteral("select art_codice, sum(esistenza) quantita from mag\n"
                                             "inner join tma on tma.codice = mag.tma_codice\n"
                                             "where art_codice = :art_codice\nand tma.proprieta = 'si'"));
    where_selezione_magazzini(giacenza.get(), false, criterio_tma);
    giacenza->SQL().Add(QStringLiteral("group by art_codice\nhaving sum(esistenza) > 0"));
    // The rows keep the articles' order in riga, which the source reads by.
    auto scrivi = db::query(
        ARC->arcsor,
        QStringLiteral("insert into etiartmo (utn_codice, riga, codice, quantita, art_descrizione1, "
                       "art_descrizione2, art_tum_codice, etichette) values (:utn_codice, :riga, "
                       ":codice, :quantita, :descrizione1, :descrizione2, :tum_codice, :etichette)"));
    int riga = 0;
    for (; !articoli->Eof(); articoli->Next()) {
        const auto campo = [&articoli](const char* nome) {
            return articoli->FieldByName(QLatin1String(nome))->AsString();
        };
        // Closing first makes the next Open run the query again with the new article code.
        giacenza->Close();
        giacenza->ParamByName(QStringLiteral("art_codice"))->set_AsString(campo("codice"));
        giacenza->Open();
        // The having clause returns no row for a total of zero or less. Such an article is still
        // listed, with quantity 0 and 0 labels.
        const double quantita = giacenza->Eof() ? 0 : giacenza->FieldByName(QStringLiteral("quantita"))->AsFloat();
        scrivi->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
        scrivi->ParamByName(QStringLiteral("riga"))->set_AsInteger(++riga);
        scrivi->ParamByName(QStringLiteral("codice"))->set_AsString(campo("codice"));
        scrivi->ParamByName(QStringLiteral("quantita"))->set_AsFloat(quantita);
        scrivi->ParamByName(QStringLiteral("descrizione1"))->set_AsString(campo("descrizione1"));
        scrivi->ParamByName(QStringLiteral("descrizione2"))->set_AsString(campo("descrizione2"));
        scrivi->ParamByName(QStringLiteral("tum_codice"))->set_AsString(campo("tum_codice"));
        // Labels are whole pieces: a stock of 7.9 keeps 7.9 in quantita but asks for 7 labels, and
        // 0.5 asks for none.
        scrivi->ParamByName(QStringLiteral("etichette"))->set_AsInteger(static_cast<int>(std::trunc(quantita)));
        scrivi->ExecSQL();
    }
    giacenza->Close();
}
