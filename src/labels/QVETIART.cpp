#include "QVETIART.h"

#include <cmath>

#include "DMARC.h"
#include "FormKit.h"
#include "TRzBitBtn.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "campo_sessione.h"
#include "raizeedit_vx.h"

namespace {

const QStringList modi_etiart = {QStringLiteral("manuale"),
                                 QStringLiteral("automatica"),
                                 QStringLiteral("documenti di vendita"),
                                 QStringLiteral("documenti di acquisto"),
                                 QStringLiteral("movimenti magazzino"),
                                 QStringLiteral("giacenza deposito"),
                                 QStringLiteral("lettore")};

// The modes in which promotions can be looked up for every label.
bool modo_con_promozioni(const QString& m)
{
    return m == QLatin1String("manuale") || m == QLatin1String("automatica") || m == QLatin1String("giacenza deposito");
}

trznumericedit_vx* numero_etiart(QWidget* p, const QString& nome, QRect r, double minimo, double massimo, double valore)
{
    auto* e = vcl::componente<trznumericedit_vx>(p, nome, r);
    e->set_Min(minimo);
    e->set_Max(massimo);
    e->set_Value(valore);
    return e;
}

} // namespace

TETIART::TETIART(QWidget* owner) : TSTAMPA(owner) {}

void TETIART::CreateComponents()
{
    TSTAMPA::CreateComponents();
    QWidget* p = pannello_parametri;
    const auto etichetta = [p](const char* nome, int y, const QString& testo) {
        vcl::componente<vcl::TRzLabel>(p, QLatin1String(nome), QRect(10, y + 3, 150, 13), testo);
    };
    etichetta("lbl_selezione", 10, QStringLiteral("selezione"));
    v_selezione = vcl::componente<trzcombobox_vx>(p, QStringLiteral("v_selezione"), {170, 10, 190, 21});
    v_selezione->set_Style(vcl::csDropDownList);
    v_selezione->set_Items(modi_etiart);
    v_selezione->set_ItemIndex(0);
    etichetta("lbl_colonne", 36, QStringLiteral("colonne"));
    v_colonne = numero_etiart(p, QStringLiteral("v_colonne"), {170, 36, 60, 21}, 1, 3, 1);
    etichetta("lbl_inizio", 62, QStringLiteral("riga e colonna inizio stampa"));
    v_riga_inizio = numero_etiart(p, QStringLiteral("v_riga_inizio"), {170, 62, 60, 21}, 1, 50, 1);
    v_colonna_inizio = numero_etiart(p, QStringLiteral("v_colonna_inizio"), {240, 62, 60, 21}, 1, 1, 1);
    etichetta("lbl_ordinamento", 88, QStringLiteral("ordinamento"));
    v_ordinamento = vcl::componente<trzcombobox_vx>(p, QStringLiteral("v_ordinamento"), {170, 88, 190, 21});
    v_ordinamento->set_Style(vcl::csDropDownList);
    v_ordinamento->set_Items(
        {QString(), QStringLiteral("codice"), QStringLiteral("descrizione"), QStringLiteral("ubicazione")});
    v_ordinamento->set_ItemIndex(0);
    v_promozioni = vcl::componente<vcl::TRzCheckBox>(p, QStringLiteral("v_promozioni"), QRect(380, 10, 200, 17),
                                                     QStringLiteral("promozioni"));
    v_promozioni->set_Checked(false);
    v_selart = vcl::componente<vcl::TRzButton>(p, QStringLiteral("v_selart"), QRect(380, 36, 110, 25),
                                               QStringLiteral("filtro articoli"));
    v_seltma = vcl::componente<vcl::TRzButton>(p, QStringLiteral("v_seltma"), QRect(495, 36, 110, 25),
                                               QStringLiteral("filtro depositi"));
    v_selezione_manuale = vcl::componente<vcl::TRzPanel>(p, QStringLiteral("v_selezione_manuale"),
                                                         QRect(10, 120, 600, 26 * righe_manuali + 10));
    for (int i = 0; i < righe_manuali; ++i) {
        const QString nn = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        v_art_codice[i] = vcl::componente<trzedit_vx>(v_selezione_manuale, QStringLiteral("v_art_codice_") + nn,
                                                      QRect(5, 5 + 26 * i, 200, 21));
        v_art_codice[i]->set_MaxLength(50);
        // Row 01 is the one a caller fills, and may ask for many labels.
        v_numero[i] = numero_etiart(v_selezione_manuale, QStringLiteral("v_numero_") + nn,
                                    QRect(215, 5 + 26 * i, 60, 21), 0, i == 0 ? 9999 : 99, 0);
    }
    v_selezione->OnChange = [this](QObject* s) { v_selezioneChange(s); };
    v_selezione->OnExit = [this](QObject* s) { v_selezioneExit(s); };
    v_colonne->OnChange = [this](QObject* s) { v_colonneChange(s); };
    v_colonne->OnExit = [this](QObject* s) { v_colonneExit(s); };
    v_colonna_inizio->OnExit = [this](QObject* s) { v_colonna_inizioExit(s); };
}

QString TETIART::modo() const { return v_selezione->Text(); }

void TETIART::FormShow()
{
    TSTAMPA::FormShow();
    bool numero = false;
    const int lette = impostazione_ditta(QStringLiteral("colonne_etichette")).toInt(&numero);
    if (numero && lette >= 1 && lette <= 3)
        colonne = static_cast<unsigned short>(lette);
    v_colonne->set_Value(colonne);
    v_colonna_inizio->set_Max(colonne);
    v_colonneChange(v_colonne);
    // A prepared list names the document kind it came from.
    if (!tabella_ordinamento_gestioni.isEmpty()) {
        const int indice = origine == QLatin1String("vendite") ? 2
            : origine == QLatin1String("acquisti")             ? 3
            : origine == QLatin1String("magazzino")            ? 4
                                                               : -1;
        if (indice >= 0)
            v_selezione->set_ItemIndex(indice);
        v_conferma->setFocus();
    }
    v_selezioneChange(v_selezione);
}

void TETIART::v_selezioneChange(QObject*)
{
    const QString m = modo();
    const bool manuale = m == QLatin1String("manuale");
    v_selezione_manuale->setEnabled(manuale);
    for (int i = 0; i < righe_manuali; ++i) {
        v_art_codice[i]->setEnabled(manuale);
        v_numero[i]->setEnabled(manuale);
    }
    const bool giacenza = m == QLatin1String("giacenza deposito");
    v_selart->setEnabled(giacenza || m == QLatin1String("automatica"));
    v_seltma->setEnabled(giacenza);
    v_promozioni->setEnabled(modo_con_promozioni(m));
}

void TETIART::v_selezioneExit(QObject*)
{
    if (!modo_con_promozioni(modo()))
        v_promozioni->set_Checked(false);
}

void TETIART::v_colonneChange(QObject*)
{
    // Sorting only has a meaning with one label per row.
    const bool una = std::trunc(v_colonne->Value()) == 1;
    v_ordinamento->setEnabled(una);
    if (!una)
        v_ordinamento->set_ItemIndex(0);
}

void TETIART::v_colonneExit(QObject*)
{
    const double valore = std::trunc(v_colonne->Value());
    if (valore >= 1 && valore <= 3)
        colonne = static_cast<unsigned short>(valore);
    v_colonna_inizio->set_Max(colonne);
}

void TETIART::v_colonna_inizioExit(QObject*)
{
    if (std::trunc(v_colonna_inizio->Value()) > colonne)
        v_colonna_inizio->set_Value(colonne);
}

void TETIART::v_confermaClick(QObject* sender)
{
    TSTAMPA::v_confermaClick(sender);
    // The label table's filling and its report come with their own units.
}

void inizializza_QVETIART() { vcl::register_form<TETIART>(QStringLiteral("TETIART")); }
