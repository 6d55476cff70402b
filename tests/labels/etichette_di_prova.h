#pragma once
// The session of the label program's tests: company T1 with its settings
// rows, TETIART shown as the menu or a caller shows it, a lookup window
// whose choice the test names, and the program's run recorded instead of
// printed (the report has its own tests).
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "QVETIART.h"
#include "TForm.h"
#include "elaborazioni_di_prova.h"
#include "raizeedit_vx.h"
#include "tfinestra_lookup.h"

namespace prova_etichette {

// The lookup window: it chooses what the test put into valore_lookup.
class TVISETICHETTE : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TVISETICHETTE(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

// The label program whose run is counted: the lists it was given, then the
// filling of the label table when the test asks for it.
class TETIARTPROVA : public TETIART {
    Q_OBJECT
public:
    using TETIART::TETIART;
    int stampe = 0;
    QString modo_stampa, lista_stampa;
    // The run fills the label table as the real one does before its report.
    bool riempi = false;
    void esegue_stampa() override
    {
        ++stampe;
        modo_stampa = v_selezione->Text();
        lista_stampa = tabella_ordinamento;
        if (riempi)
            riempi_etichette();
    }
};

class DbEtichette : public vx_test::DbElabora {
protected:
    QPointer<TETIART> aperta;

    void SetUp() override
    {
        DbElabora::SetUp();
        registra_classe<TETIART>(QStringLiteral("TETIART"));
        registra_classe<TVISETICHETTE>(QStringLiteral("TVISINH"));
        esegui_arc(QStringLiteral("insert ignore into dit05 (codice) values ('T1')"));
        riapri();
    }
    // The text typed over the field's own, the field left.
    void scrivi(QLineEdit* campo, const QString& testo, QWidget* dopo)
    {
        fuoco(campo);
        QTest::keyClick(campo, Qt::Key_End);
        for (int i = campo->text().size(); i > 0; --i)
            QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, testo);
        fuoco(dopo);
    }
    // The mode chosen in the list, as the user picks it.
    static void scegli(trzcombobox_vx* lista, const QString& testo)
    {
        const int indice = lista->findText(testo);
        lista->set_ItemIndex(indice);
        emit lista->activated(indice);
    }
    // The program the test opened closed, and freed.
    void chiudi_aperta()
    {
        if (aperta)
            aperta->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void TearDown() override
    {
        chiudi_aperta();
        DbElabora::TearDown();
    }
    template <class T> T* apri_classe(const std::function<void(T&)>& prima)
    {
        auto* f = vcl::create_form<T>(nullptr);
        if (prima)
            prima(*f);
        aperta = f;
        mostra(f);
        return f;
    }
    TETIART* apri(const std::function<void(TETIART&)>& prima = {}) { return apri_classe<TETIART>(prima); }
    TETIARTPROVA* apri_prova(const std::function<void(TETIARTPROVA&)>& prima = {})
    {
        return apri_classe<TETIARTPROVA>(prima);
    }
    // The next lookup shows nothing to choose and is left.
    void lascia_lookup(QString* lookup = nullptr, QVariant* filtro = nullptr)
    {
        driver->handle_form(QStringLiteral("VISETICHETTE"), [lookup, filtro](QWidget* w) {
            auto* l = dynamic_cast<tfinestra_lookup*>(w);
            if (lookup)
                *lookup = l->nomelookup;
            if (filtro)
                *filtro = l->filtro_01;
            return int(vcl::mrCancel);
        });
    }
};

class DbEtichetteRighe : public DbEtichette {
protected:
    void SetUp() override
    {
        DbEtichette::SetUp();
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2) values ('A1', 'vite', "
                                    "'M4'), ('A2', 'dado', '')"));
        esegui_ditta(QStringLiteral("insert into tlv (codice, descrizione, iva_inclusa) values ('L1', 'pubblico', "
                                    "'si'), ('L2', 'rivenditori', 'no')"));
    }
    // The slots the production order's label command fills.
    void passa(const QVariant& tipo)
    {
        auto& p = m->passaggio.parametri_tra_programmi;
        p[0] = QStringLiteral("A1");
        p[1] = 25;
        p[2] = QVariant();
        p[3] = QStringLiteral("123");
        p[4] = tipo;
        p[5] = QStringLiteral("nota");
        p[10] = QStringLiteral("C1");
    }
};

} // namespace prova_etichette
