/*
 * Asks for the first and last code of a run of serial numbers and works out the codes between
 * them. chiedi_serie_matricole fills the inputs, shows the dialog and reads back root, start and
 * end, which codici_serie can expand. On showing, the dialog may propose a run from the company's
 * automatic lot code; on closing, it splits the two codes and stays open until they form a run.
 * Cancelling skips that test and leaves the run empty, so there is nothing to load.
 */
#include "QVCARLTM01.h"

#include <QCloseEvent>
#include <cmath>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TRzButton.h"
#include "TRzLabel.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "raizeedit_vx.h"

namespace {

struct formato_serie {
    const char* nome;
    // Of the prefix; the progressive's place (from 1) and length; the width
    // of the last number.
    int prefisso, posizione, lunghezza, larghezza;
};

// In each row the number starts right after the prefix and is written back with the width it was
// read with, so the last code can keep the length of the first, as dividi_matricole requires. The
// name must equal the company setting exactly.
constexpr formato_serie formati[] = {
    {"anno.settimana.giorno.progressivo", 11, 12, 4, 4},
    {"anno.giorno.progressivo", 9, 10, 4, 4},
    {"aamprogressivo", 3, 4, 5, 5},
    {"anno.progressivo", 5, 6, 8, 8},
    {"anno.prg", 5, 6, 3, 3},
    {"cm__aaprogressivo", 6, 7, 8, 8},
};

} // namespace

// "AB0098" and "AB0102" share "AB0", so the start is "098" and the end "102". Codes that differ
// from their first character have an empty root, and valida() is then false.
serie_matricole dividi_matricole(const QString& primo, const QString& ultimo)
{
    if (primo.size() != ultimo.size() || primo == ultimo)
        return {};
    int comune = 0;
    while (comune < primo.size() && primo[comune] == ultimo[comune])
        ++comune;
    serie_matricole s{primo.left(comune), primo.mid(comune).trimmed(), ultimo.mid(comune).trimmed()};
    if (!e_numerico(s.inizio) || !e_numerico(s.fine))
        return {};
    return s;
}

// Root "AB0" with "098" to "102" gives five codes, "AB0098" to "AB0102". An invalid run, or a
// start above the end, gives an empty list.
QStringList codici_serie(const serie_matricole& serie)
{
    QStringList codici;
    if (!serie.valida())
        return codici;
    // The width is taken from the text of the start, since converting it to a number drops the
    // leading zeros.
    const int larghezza = int(serie.inizio.size());
    for (qint64 n = serie.inizio.toLongLong(); n <= serie.fine.toLongLong(); ++n)
        codici << serie.radice + QString::number(n).rightJustified(larghezza, u'0');
    return codici;
}

QString ultimo_codice_serie(const QString& primo, const QString& formato, double quantita)
{
    for (const formato_serie& f : formati) {
        if (formato != QLatin1String(f.nome))
            continue;
        const qint64 progressivo = primo.mid(f.posizione - 1, f.lunghezza).toLongLong();
        QString numero;
        // With "anno.progressivo", first code "2024.00000010" and quantity 5, the number read is
        // 10 and the last is 10 + 5 - 1 = 14: the first code is itself one of the five.
        formatta_numero_zeri(f.larghezza, 0, numero, double(progressivo) + quantita - 1);
        return primo.left(f.prefisso) + numero;
    }
    return {};
}

serie_matricole chiedi_serie_matricole(QWidget* owner, const QString& art_codice, const QString& esistenza,
                                       double quantita)
{
    const auto d = vcl::create_scoped_form<TCARLTM01>(owner);
    d->art_codice = art_codice;
    d->esistenza = esistenza;
    d->quantita = quantita;
    d->ShowModal();
    return {d->valore_base, d->valore_inizio, d->valore_fine};
}

bool conferma_lotto_esistente(const QString& codice)
{
    return mostra_messaggio(304,
                            QStringLiteral("il lotto [") + codice +
                                QStringLiteral("] esiste già\rconferma per proseguire l'inserimento")) == 1;
}

TCARLTM01::TCARLTM01(QWidget* owner) : TBASE(owner) {}

void TCARLTM01::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Generazione matricole"));
    resize(360, 130);
    using vcl::componente;
    const QString suggerimento = QStringLiteral("radice comune del numero del lotto");
    v_valore_inizio = componente<trzedit_vx>(this, QStringLiteral("v_valore_inizio"), {130, 12, 200, 21});
    v_valore_fine = componente<trzedit_vx>(this, QStringLiteral("v_valore_fine"), {130, 40, 200, 21});
    for (trzedit_vx* c : {v_valore_inizio, v_valore_fine})
        c->set_Hint(suggerimento);
    componente<vcl::TRzLabel>(this, QStringLiteral("l_valore_inizio"), {10, 14, 110, 17},
                              QStringLiteral("progressivo inizio"));
    componente<vcl::TRzLabel>(this, QStringLiteral("l_valore_fine"), {10, 42, 110, 17},
                              QStringLiteral("progressivo fine"));
    v_conferma = componente<vcl::TRzButton>(this, QStringLiteral("v_conferma"), {130, 80, 95, 28},
                                            QStringLiteral("Conferma"));
    v_conferma->set_Default(true);
    v_conferma->set_ModalResult(vcl::mrYes);
    v_annulla = componente<vcl::TRzButton>(this, QStringLiteral("v_annulla"), {235, 80, 95, 28},
                                           QStringLiteral("Annulla"));
    v_annulla->OnClick = [this](QObject* s) { v_annullaClick(s); };
    v_valore_fine->OnEnter = [this](QObject* s) { v_valore_fineEnter(s); };
}

void TCARLTM01::FormShow()
{
    TBASE::FormShow();
    esc = false;
    proponi_serie();
}

// Only a whole incoming quantity, with automatic codes whose format has a progressive, gets a
// proposal; otherwise the fields are left alone. A quantity of 2.5 could not be counted out in
// serial numbers.
void TCARLTM01::proponi_serie()
{
    if (quantita != std::floor(quantita) || esistenza != QLatin1String("incrementa") ||
        impostazione_ditta(QStringLiteral("codice_lotto_automatico")) != QLatin1String("si"))
        return;
    const QString formato = impostazione_ditta(QStringLiteral("tipo_codice_lotto_automatico"));
    if (!formato.contains(QLatin1String("progressivo")))
        return;
    QString primo;
    const QDate oggi = QDate::currentDate();
    ARC->nuovo_codice_lotto(QString(), art_codice, oggi, 0, oggi, primo);
    v_valore_inizio->set_Text(primo);
    v_valore_fine->set_Text(ultimo_codice_serie(primo, formato, quantita));
}

// An end already proposed or typed is kept. Otherwise the start is copied and selected, which
// gives the user a code of the right length to alter.
void TCARLTM01::v_valore_fineEnter(QObject*)
{
    if (!v_valore_fine->Text().isEmpty())
        return;
    v_valore_fine->set_Text(v_valore_inizio->Text());
    v_valore_fine->selectAll();
}

void TCARLTM01::v_annullaClick(QObject*)
{
    // Set before close(), because closeEvent would otherwise test the two fields and could keep
    // the window open.
    esc = true;
    valore_base.clear();
    valore_inizio.clear();
    valore_fine.clear();
    set_ModalResult(vcl::mrCancel);
    close();
}

void TCARLTM01::closeEvent(QCloseEvent* event)
{
    if (!esc) {
        const serie_matricole s = dividi_matricole(v_valore_inizio->Text(), v_valore_fine->Text());
        valore_base = s.radice;
        valore_inizio = s.inizio;
        valore_fine = s.fine;
        if (!s.valida()) {
            // Stays open on the last code until the run is whole.
            set_ModalResult(vcl::mrNone);
            event->ignore();
            v_valore_fine->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    TBASE::closeEvent(event);
}

void inizializza_QVCARLTM01() { vcl::register_form<TCARLTM01>(QStringLiteral("TCARLTM01")); }
