/*
 * Turns up to six typed code segments into either a search of art or a composed code. The cnfart
 * row, read again when the form is shown, gives the segments their labels, starts and lengths, and
 * both the search and the composition use it through colonna_cnfart. Leaving a segment checks it
 * and, if controllo still holds, reruns the search, so the grid follows the typing in both modes.
 * Confirming fills the public result fields and closes, so a caller sets inserimento before the
 * show and reads the results after it.
 */
#include "QVASSCNFART.h"

#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"
#include "collegamento_archivio.h"

namespace {

// "01" .. "06" for the segment at index 0 .. 5.
QString numero_segmento(int segmento) { return QStringLiteral("%1").arg(segmento + 1, 2, 10, QChar(u'0')); }

} // namespace

TASSCNFART::TASSCNFART(QWidget* owner) : TFORMBASE(owner) {}

TASSCNFART::~TASSCNFART() = default;

void TASSCNFART::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("ASSCNFART  Asegnazione articolo da codice alternativo"));
    using vcl::componente;

    TMyConnection* ditta = ARC ? ARC->arcdit : nullptr;
    // @dit_codice is a MySQL user variable, which belongs to the connection's session: the query
    // finds its row only on the connection where that variable was set.
    cnfart = vcl::query(this, QStringLiteral("cnfart"), ditta,
                        QStringLiteral("select *\r\nfrom cnfart\r\nwhere codice = @dit_codice"));
    int y = 70;
    // The rows are 28 pixels apart from 70, so y leaves the loop at 70 + 6 * 28 = 238 and the
    // buttons below land at 258.
    for (int i = 0; i < segmenti; ++i, y += 28) {
        const QString n = numero_segmento(i);
        cnfart_segmento[i] = vcl::query(this, QStringLiteral("cnfart_") + n, ditta,
                                        QStringLiteral("select descrizione\r\nfrom cnfart_") + n +
                                            QStringLiteral("\r\nwhere codice = :codice"));
        v_label[i] = componente<vcl::TRzLabel>(this, QStringLiteral("v_label_") + n, {10, y + 2, 110, 16});
        v_cnfart[i] = componente<trzedit_vx>(this, QStringLiteral("v_cnfart_") + n, {125, y, 90, 21});
        imposta_lookup(v_cnfart[i],
                       {QStringLiteral("arc.arcdit"), QStringLiteral("CNFART_") + n, QStringLiteral("CNFART_") + n});
        // i is captured by value because the handler runs long after the loop variable is gone.
        v_cnfart[i]->OnExit = [this, i](QObject*) { v_cnfartExit(i); };
        v_descrizione[i] = componente<trzdbeditdescrizione_vx>(this, QStringLiteral("v_descrizione_") + n,
                                                               {220, y, 200, 21});
        v_descrizione[i]->set_TabStop(false);
        v_descrizione[i]->set_DataSource(create_ds(cnfart_segmento[i]));
        v_descrizione[i]->set_DataField(QStringLiteral("descrizione"));
    }
    v_conferma = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_conferma"), {125, y + 20, 100, 26});
    v_conferma->set_Caption(QStringLiteral("Conferma"));
    v_conferma->set_Hint(QStringLiteral("conferma l'elaborazione"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
    v_esci = componente<vcl::TRzBitBtn>(this, QStringLiteral("v_esci"), {235, y + 20, 100, 26});
    v_esci->set_Caption(QStringLiteral("Esci"));
    v_esci->set_Hint(QStringLiteral("esci dal programma"));

    // This text names the three columns bound to the grid below. ricerca_articoli later replaces
    // it with a select of the same names, which must stay in step with them.
    query->SQL().set_Text(QStringLiteral("select '' codice, '' descrizione, '' codice_alternativo"));
    v_griglia = componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {430, 70, 550, 500});
    v_griglia->setToolTip(QStringLiteral("doppio click = seleziona articolo"));
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(query_ds);
    for (const auto& [campo, titolo] : {std::pair{"codice", "codice"}, std::pair{"descrizione", "descrizione"},
                                        std::pair{"codice_alternativo", "codice alternativo"}}) {
        vcl::TColumn* colonna = v_griglia->Columns()->Add(QLatin1String(campo), QLatin1String(titolo));
        QFont grassetto = colonna->Title()->Font();
        grassetto.setBold(true);
        colonna->Title()->set_Font(grassetto);
        colonna->Title()->set_Color(Qt::yellow);
    }
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
}

// Joins the column prefix and the segment number: "inizio_" with segment 2 reads inizio_03. A
// closed query or a missing row gives 0, not an error.
int TASSCNFART::colonna_cnfart(const QString& nome, int segmento) const
{
    if (!cnfart->Active() || cnfart->IsEmpty())
        return 0;
    return cnfart->FieldByName(nome + numero_segmento(segmento))->AsInteger();
}

void TASSCNFART::FormShow()
{
    TFORMBASE::FormShow();
    ARC->codici.richiesta_configuratore = 0;
    cnfart->Close();
    cnfart->Open();
    const auto etichetta = [this](int i) {
        return cnfart->IsEmpty() ? QString()
                                 : cnfart->FieldByName(QStringLiteral("descrizione_") + numero_segmento(i))->AsString();
    };
    for (int i = 0; i < segmenti; ++i) {
        const QString testo = etichetta(i);
        // Segment 1 stays usable even without a label, so a company with no configuration row
        // still has one field to type in. The others are disabled when their label is empty.
        if (i == 0 || !testo.isEmpty()) {
            v_label[i]->set_Caption(testo);
            // No configuration row: segment 1 takes any length.
            v_cnfart[i]->set_MaxLength(colonna_cnfart(QStringLiteral("caratteri_"), i));
        } else {
            ARC->disabilita_campo(v_label[i]);
            ARC->disabilita_campo(v_cnfart[i]);
        }
    }
}

void TASSCNFART::controllo_segmento(int segmento, bool blocco)
{
    // Outside insertion mode nothing is checked, so a search accepts partial values. Disabled
    // segments are skipped, except the first.
    if (!inserimento || (segmento > 0 && !v_cnfart[segmento]->isEnabled()))
        return;
    tabella_controllo(false, cnfart_segmento[segmento], v_cnfart[segmento], blocco, nullptr, nullptr, nullptr);
}

void TASSCNFART::controllo_segmenti(bool blocco)
{
    for (int i = 0; i < segmenti; ++i)
        controllo_segmento(i, blocco);
}

void TASSCNFART::controllo_campi() { controllo_segmenti(true); }

void TASSCNFART::visualizza_stampa_elabora()
{
    TFORMBASE::visualizza_stampa_elabora();
    controllo_segmenti(false);
}

void TASSCNFART::v_cnfartExit(int segmento)
{
    controllo_segmento(segmento, true);
    if (!controllo)
        return;
    // In search mode the check above did nothing, so the segment's description query is opened
    // here with the typed code.
    if (!inserimento)
        cnfart_segmento[segmento]->apri({{"codice", v_cnfart[segmento]->Text()}});
    ricerca_articoli();
}

void TASSCNFART::ricerca_articoli()
{
    query->Close();
    // "where 1 = 1" lets each filled segment add its condition with "and"; with no segment filled
    // the search lists the whole of art.
    QStringList righe{QStringLiteral("select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione, "
                                     "codice_alternativo"),
                      QStringLiteral("from art"), QStringLiteral("where 1 = 1")};
    QVariantList valori;
    for (int i = 0; i < segmenti; ++i) {
        const QString testo = v_cnfart[i]->Text();
        if (testo.isEmpty())
            continue;
        const QString n = numero_segmento(i);
        // The typed text keeps the wildcards of LIKE, but reaches the server bound.
        righe << QStringLiteral("and substring(codice_alternativo, :inizio_%1, :caratteri_%1) like :testo_%1").arg(n);
        // Values are bound by position, so they must follow the order of the placeholders: start,
        // length, text. With segments 1 and 3 filled, parameters 0 to 2 belong to segment 1 and 3
        // to 5 to segment 3.
        valori << colonna_cnfart(QStringLiteral("inizio_"), i) << colonna_cnfart(QStringLiteral("caratteri_"), i)
               << QStringLiteral("%") + testo + QStringLiteral("%");
    }
    query->SQL().set_Text(righe.join(u'\n'));
    for (int k = 0; k < valori.size(); ++k)
        query->Params(k)->set_Value(valori[k]);
    query->Open();
}

QString TASSCNFART::composizione_descrizione() const
{
    QStringList parti;
    for (const auto* d : v_descrizione)
        parti << d->Text().trimmed();
    return parti.join(u' ');
}

QString TASSCNFART::composizione_codice() const
{
    QString codice = v_cnfart[0]->Text();
    for (int i = 1; i < segmenti; ++i) {
        if (v_cnfart[i]->Text().isEmpty())
            continue;
        QString posto;
        // Starts count from 1, as in the substring of the search, so the code before a segment
        // takes start - 1 characters: with inizio_02 = 5 it is filled with blanks to 4 and segment
        // 2 follows from position 5. This relies on the starts rising with the segment number.
        riempi_stringa(codice, colonna_cnfart(QStringLiteral("inizio_"), i) - 1, QStringLiteral(" "), posto);
        codice = posto + v_cnfart[i]->Text();
    }
    return codice;
}

void TASSCNFART::v_confermaClick(QObject*)
{
    if (inserimento) {
        descrizione = composizione_descrizione();
        codice_alternativo = composizione_codice();
    } else if (query->Active() && !query->IsEmpty()) {
        // Takes the query's current record, the one selected in the grid. With no record
        // art_codice keeps the value it had.
        art_codice = query->FieldByName(QStringLiteral("codice"))->AsString();
    }
    Close();
}

void TASSCNFART::v_grigliaDblClick(QObject* sender)
{
    if (!inserimento)
        v_confermaClick(sender);
}

void TASSCNFART::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TFORMBASE::FormKeyDown(key, shift);
    // Qt adds KeypadModifier for the Enter of the numeric pad; masking it out lets both Enter keys
    // work with Ctrl.
    if (vcl::tasto_invio(key) && (shift & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        key = 0;
        // The cast gives the two branches a common pointer type.
        assegna_fuoco_controllo(inserimento ? static_cast<QWidget*>(v_conferma) : v_griglia);
    }
}

void inizializza_QVASSCNFART() { vcl::register_form<TASSCNFART>(QStringLiteral("TASSCNFART")); }
