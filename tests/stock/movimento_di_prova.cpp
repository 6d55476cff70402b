#include "movimento_di_prova.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "QVGESMOV.h"
#include "QVGESMOV01.h"
#include "QVGESMOV02.h"
#include "TRzPageControl.h"
#include "raizeedit_vx.h"

namespace prova_stock {

void DbMovimento::SetUp()
{
    DbMagazzino::SetUp();
    inizializza_QVGESMOV();
    inizializza_QVGESMOV01();
    inizializza_QVGESMOV02();
    for (const char* classe : {"TGESMOV", "TGESMOV01", "TGESMOV02"})
        togli_alla_fine(QLatin1String(classe));
    for (const char* programma : {"TGESDDTC", "TGESORDP"})
        registra_classe<TPROGRAMMALANCIATO>(QLatin1String(programma));
    m->arc->ExecSQL(QStringLiteral("insert into prg (codice, descrizione, modulo) values ('GESMOV', 'movimenti di "
                                   "magazzino', 5)"));
    m->esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    m->esercizio.data_fine_esercizio = m->esercizio.data_bilancio_esercizio = QDate(2024, 12, 31);
    m->esercizio.esercizio_chiuso_magazzino = QStringLiteral("no");
    m->data_ora_corrente = [] { return QDateTime(QDate(2024, 6, 14), QTime(10, 30)); };
    m->formati.decimali_prezzo_acq = 5;
    m->formati.maschera_prezzo_acq = QStringLiteral("#,##0.00000");
    m->formati.decimali_prezzo_ven = 4;
    m->formati.maschera_prezzo_ven = QStringLiteral("#,##0.0000");
    ditta(QStringLiteral("insert into tma (codice, descrizione) values ('M3', 'magazzino esterno')"));
    ditta(QStringLiteral("update tmo set tma_codice = 'M1', tipo_movimento = 'normale' where codice = 'CAR'"));
    ditta(QStringLiteral("insert into tva (codice, descrizione, cambio, decimali_prezzo, decimali_prezzo_acq, "
                         "decimali_importo) values ('EUR', 'euro', 1, 4, 5, 2), ('USD', 'dollaro', 1.1, 3, 2, 2)"));
    ditta(QStringLiteral("insert into tvf (tva_codice, data, cambio) values ('USD', '2024-06-14', 1.085), ('USD', "
                         "'2024-06-03', 1.071)"));
    ditta(QStringLiteral("insert into nom (codice, descrizione1, tva_codice) values ('C1', 'cliente', 'EUR'), ('F1', "
                         "'fornitore', 'USD')"));
    ditta(QStringLiteral("insert into cli (codice, descrizione1) values ('C1', 'cliente'), ('C2', 'altro cliente')"));
    ditta(QStringLiteral("insert into frn (codice, descrizione1, sconto_imponibile_lordo) values ('F1', 'fornitore', "
                         "'si')"));
    ditta(QStringLiteral("insert into cms (codice, descrizione1, tma_codice, chiusa) values ('J1', 'cantiere', 'M2', "
                         "'no'), ('J2', 'officina', 'M2', 'no'), ('J3', 'vecchia', '', 'si')"));
    ditta(QStringLiteral("insert into cmt (cms_codice, tipologia, descrizione, tma_codice) values ('J1', 'S1', "
                         "'scavi', ''), ('J2', 'T2', 'montaggio', ''), ('J2', 'T1', 'progetto', 'M3'), ('J3', 'X', "
                         "'chiusura', '')"));
}

void DbMovimento::TearDown()
{
    for (const QPointer<vcl::TForm>& d : dialoghi)
        if (d) {
            d->hide();
            vcl::TForm::Free(d);
        }
    dialoghi.clear();
    for (const QPointer<TGESMOV>& f : schermate)
        if (f) {
            f->hide();
            vcl::TForm::Free(f);
        }
    schermate.clear();
    DbMagazzino::TearDown();
}

TGESMOV* DbMovimento::apri(const QVariant& codice)
{
    auto* f = new TGESMOV(nullptr);
    f->codice = codice;
    f->run_creation();
    schermate.append(f);
    f->Show();
    QApplication::setActiveWindow(f);
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    QApplication::processEvents();
    return f;
}

TGESMOV* DbMovimento::lanciata()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TGESMOV*>(w); f && f->isVisible() && !schermate.contains(f)) {
            schermate.append(f);
            QApplication::setActiveWindow(f);
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
            QApplication::processEvents();
            return f;
        }
    return nullptr;
}

void DbMovimento::mostra_dialogo(vcl::TForm* d)
{
    d->Show();
    QApplication::setActiveWindow(d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    QApplication::processEvents();
}

void DbMovimento::nuovo(TGESMOV* f)
{
    fuoco(f->v_progressivo);
    tasto(f->v_progressivo, Qt::Key_Insert);
    QApplication::processEvents();
    EXPECT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
}

void DbMovimento::leggi(TGESMOV* f, int progressivo)
{
    fuoco(f->v_progressivo);
    f->v_progressivo->selectAll();
    QTest::keyClicks(f->v_progressivo, QString::number(progressivo));
    tasto(f->v_progressivo, Qt::Key_Tab);
    QApplication::processEvents();
}

// A new document goes through the header's pages before it leaves them.
void DbMovimento::memorizza_testata(TGESMOV* f)
{
    for (int pagina = 0; pagina < f->tab_control->PageCount() && f->parte_attiva == QStringLiteral("pannello_campi");
         ++pagina)
        tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia_righe);
}

void DbMovimento::data(QWidget* campo, const QString& cifre)
{
    fuoco(campo);
    static_cast<QLineEdit*>(campo)->setCursorPosition(0);
    QTest::keyClicks(campo, cifre);
    tasto(campo, Qt::Key_Tab);
}

void DbMovimento::movimento(int progressivo, const QString& colonne, const QVariantList& valori)
{
    QStringList nomi{QStringLiteral("tmo_codice"),         QStringLiteral("tma_codice"), QStringLiteral("ese_codice"),
                     QStringLiteral("data_registrazione"), QStringLiteral("tva_codice"), QStringLiteral("cambio")};
    QVariantList dati{QStringLiteral("CAR"), QStringLiteral("M1"),  QStringLiteral("2024"),
                      QDate(2024, 5, 2),     QStringLiteral("EUR"), 1};
    // The test's own columns replace the defaults of the same name.
    const QStringList proprie = colonne.isEmpty() ? QStringList() : colonne.split(u',');
    for (int i = 0; i < proprie.size(); ++i) {
        const QString nome = proprie[i].trimmed();
        const qsizetype dove = nomi.indexOf(nome);
        if (dove >= 0) {
            dati[dove] = valori.value(i);
        } else {
            nomi << nome;
            dati << valori.value(i);
        }
    }
    QStringList segnaposti;
    for (int i = 0; i < nomi.size(); ++i)
        segnaposti << QStringLiteral(":v%1").arg(i);
    ditta(QStringLiteral("insert into mmt (progressivo, ") + nomi.join(QStringLiteral(", ")) +
              QStringLiteral(") values (:p, ") + segnaposti.join(QStringLiteral(", ")) + u')',
          QVariantList{progressivo} + dati);
}

void DbMovimento::riga(int progressivo, int numero, const QString& cms_codice, bool satelliti)
{
    ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, quantita_entrate, "
                         "importo, importo_euro, cms_codice) values (:p, :r, 'A2', 'M1', 2, 2, 20, 20, :c)"),
          {progressivo, numero, cms_codice});
    if (!satelliti)
        return;
    const QVariantList origine{progressivo, numero};
    ditta(QStringLiteral("insert into cmm (progressivo, cms_codice, tipologia, data_registrazione, data_documento, "
                         "numero_documento, serie_documento, cfg_tipo, cfg_codice, documento_origine, "
                         "doc_progressivo_origine, doc_riga_origine) values (:n, 'J1', 'S1', '2024-01-01', "
                         "'2024-01-01', 7, 'X', 'C', 'OLD', 'movimenti magazzino', :p, :r)"),
          QVariantList{50000 + progressivo * 100 + numero} + origine);
    ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                         "data_registrazione, cfg_tipo, cfg_codice, documento_origine, doc_progressivo_origine, "
                         "doc_riga_origine) values (:n, 'A1', 'L1', 'M1', 'ignora', 1, '2024-01-01', 'C', 'OLD', "
                         "'movimenti magazzino', :p, :r)"),
          QVariantList{50000 + progressivo * 100 + numero} + origine);
    ditta(QStringLiteral("insert into ubm (progressivo, data_registrazione, art_codice, tub_codice, tipo_movimento, "
                         "quantita, documento_origine, doc_progressivo_origine, doc_riga_origine) values (:n, "
                         "'2024-01-01', 'A2', 'U1', 'carico', 2, 'movimenti magazzino', :p, :r)"),
          QVariantList{50000 + progressivo * 100 + numero} + origine);
}

QString DbMovimento::colonna(int progressivo, const QString& nome)
{
    const QStringList r = righe(QStringLiteral("select ") + nome + QStringLiteral(" from mmt where progressivo = :p"),
                                {progressivo});
    return r.isEmpty() ? QStringLiteral("<nessuna riga>") : r.first();
}

void DbMovimento::utente(const QString& colonna, const QString& valore)
{
    imposta(QStringLiteral("utn"), {colonna}, {valore});
}

void DbMovimento::ditta04(const QString& colonna, const QString& valore)
{
    imposta(QStringLiteral("dit04"), {colonna}, {valore});
}

} // namespace prova_stock
