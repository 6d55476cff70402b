/*
 * Turns a text description of filter parameters into a column of labelled inputs and collects the
 * entries as strings. At show, leggi_parametri splits `testo` into parallel lists, then crea_campi
 * makes a label and an input per entry, with crea_campo choosing the control by type.
 * v_confermaClick walks the inputs in the same order, so index i means the same parameter in every
 * list and vector. Zoom, typeface and weight come from ARC, with fallbacks when it is null.
 */
#include "QVPARSTAMPA.h"

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "disposizione_campi_personalizzati.h"
#include "raizeedit_vx.h"

namespace {

const QString tipo_data = QStringLiteral("data");
const QString tipo_numero = QStringLiteral("numero");

// 100 also stands in for a zero or negative zoom, which would collapse the layout.
int zoom_utente() { return ARC && ARC->aspetto.percentuale_zoom > 0 ? ARC->aspetto.percentuale_zoom : 100; }

QString nome_carattere_utente()
{
    return !ARC || ARC->aspetto.carattere_utente == QStringLiteral("nessuno") ? QStringLiteral("Microsoft Sans Serif")
                                                                              : ARC->aspetto.carattere_utente;
}

} // namespace

// Expects FloatToStr to write a decimal comma: 1234.5 arrives as "1234,5" and leaves as "1234.5".
// Points are removed first, as thousands marks; if the comma were replaced first, its new point
// would be removed too.
QString valore_numerico_parametro(double valore)
{
    if (valore == 0)
        return QString();
    return vcl::FloatToStr(valore).remove(u'.').replace(u',', u'.');
}

TPARSTAMPA::TPARSTAMPA(QWidget* owner) : TFORMBASE(owner) {}

void TPARSTAMPA::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("assegna parametri query"));
    resize(640, 200);
    pannello_conferma = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_conferma"), {0, 150, 640, 41});
    pannello_conferma->set_Align(vcl::alBottom);
    v_conferma = vcl::componente<vcl::TRzBitBtn>(pannello_conferma, QStringLiteral("v_conferma"), {270, 8, 100, 25},
                                                 QStringLiteral("Conferma"));
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

void TPARSTAMPA::FormShow()
{
    TFORMBASE::FormShow();
    leggi_parametri();
    set_Caption(QStringLiteral("assegna parametri query"));
    // Both vectors get their full size here, because crea_campi assigns by index instead of
    // appending.
    campo_titolo.assign(size_t(nome_parametri.size()), nullptr);
    campo.assign(size_t(nome_parametri.size()), nullptr);
    v_conferma->move(width() / 2 - v_conferma->width() / 2, v_conferma->y());
    crea_campi();
}

// Items at ";", fields at ",", all taken as written.
void TPARSTAMPA::leggi_parametri()
{
    // SkipEmptyParts drops the empty piece after a closing ";". An item "importo,Importo
    // minimo,>=,numero" gives one entry to each list; value() returns an empty string for a
    // missing field, so the lists stay equally long.
    for (const QString& voce : testo.trimmed().split(u';', Qt::SkipEmptyParts)) {
        const QStringList campi = voce.split(u',');
        nome_parametri << campi.value(0);
        caption_parametri << campi.value(1);
        operatore_parametri << campi.value(2);
        tipo_parametri << campi.value(3);
    }
}

void TPARSTAMPA::crea_campi()
{
    const int zoom = zoom_utente();
    const auto z = [zoom](int n) { return misura_zoom(n, zoom); };
    // Each parameter takes 40 units: 3 of them at zoom 150 need 3 * 40 * 150 / 100 = 180 pixels,
    // plus the panel and 130 of margin.
    resize(width(), nome_parametri.size() * 40 * zoom / 100 + pannello_conferma->height() + 130);
    int riga = z(20);
    QWidget* precedente = nullptr;
    for (int i = 0; i < nome_parametri.size(); ++i) {
        auto* titolo = vcl::componente<vcl::TRzLabel>(this, QStringLiteral("titolo_") + QString::number(i));
        QFont carattere = titolo->font();
        carattere.setFamily(nome_carattere_utente());
        titolo->setFont(carattere);
        // 25 down to the label and 15 more to the input make up the 40 counted in the height.
        riga += z(25);
        titolo->move(z(5), riga);
        titolo->set_Caption(caption_parametri[i] + QStringLiteral("  (") + operatore_parametri[i] + u')');
        titolo->adjustSize();
        // Qt does not by itself show a child added to a parent that is already visible.
        titolo->show();
        campo_titolo[size_t(i)] = titolo;

        QWidget* input = crea_campo(i, zoom);
        riga += z(15);
        input->move(z(5), riga);
        input->show();
        campo[size_t(i)] = input;
        // The inputs follow one another, Conferma last.
        if (precedente)
            QWidget::setTabOrder(precedente, input);
        precedente = input;
    }
    if (precedente)
        QWidget::setTabOrder(precedente, v_conferma);
    if (!campo.empty() && campo.front()->isEnabled())
        campo.front()->setFocus(Qt::OtherFocusReason);
}

// Any type other than "data" and "numero", an empty one included, gets a plain text box.
QWidget* TPARSTAMPA::crea_campo(int indice, int zoom)
{
    const QString& tipo = tipo_parametri[indice];
    const QString nome = QStringLiteral("campo_") + QString::number(indice);
    vcl::TRzEdit* input = nullptr;
    if (tipo == tipo_data) {
        input = vcl::componente<trzdatetimeedit_vx>(this, nome);
    } else if (tipo == tipo_numero) {
        auto* numero = vcl::componente<trznumericedit_vx>(this, nome);
        numero->set_DisplayFormat(QStringLiteral(",0.000000;-,0.000000;#"));
        numero->set_decimalplaces(6);
        numero->resize(misura_zoom(200, zoom), numero->height());
        input = numero;
    } else {
        input = vcl::componente<trzedit_vx>(this, nome);
        input->resize(misura_zoom(610, zoom), input->height());
    }
    QFont carattere = input->font();
    carattere.setFamily(nome_carattere_utente());
    // pointSize() is -1 for a font sized in pixels, and Qt refuses sizes of 0 or less; hence the
    // floor of 1.
    carattere.setPointSize(std::max(1, misura_zoom(carattere.pointSize(), zoom)));
    carattere.setBold(!ARC || ARC->aspetto.caratteri_grassetto != QStringLiteral("no"));
    input->setFont(carattere);
    input->set_Text(QString());
    return input;
}

void TPARSTAMPA::v_confermaClick(QObject*)
{
    // Each input adds one string, empty for an invalid date or a zero number, so the values keep
    // the parameters' order; clearing first keeps a second Conferma from appending.
    valore_parametri.clear();
    for (QWidget* w : campo) {
        if (auto* data = qobject_cast<trzdatetimeedit_vx*>(w))
            valore_parametri << (data->Date().isValid() ? data->Date().toString(QStringLiteral("yyyy-MM-dd"))
                                                        : QString());
        else if (auto* numero = qobject_cast<trznumericedit_vx*>(w))
            valore_parametri << valore_numerico_parametro(numero->Value());
        else if (auto* edit = qobject_cast<trzedit_vx*>(w))
            valore_parametri << edit->Text();
    }
    Close();
}

void inizializza_QVPARSTAMPA() { vcl::register_form<TPARSTAMPA>(QStringLiteral("TPARSTAMPA")); }
