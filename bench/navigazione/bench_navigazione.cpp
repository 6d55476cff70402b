// Times an archive screen's moves on one table: Ctrl+Home, <steps> times
// PgDn, then Ctrl+End, typed into a screen on the archive base with the focus
// in its key panel; each move reads the key and then the record.
//   vx_bench_navigazione <company database> <table> <key fields, "k0" or "k0,k1"> <steps>
// The server comes from VX_BENCH_DB_HOST / _PORT / _USER / _PASSWORD; the
// system database `arc` holds the user BENCH and the company B1.
// Prints "moves=<s>" (the moves alone) and the keys reached.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FieldConvert.h"
#include "FormKit.h"
#include "QVGESARC.h"
#include "TApplication.h"
#include "TParams.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"
#include "modulo_bench.h"
#include "raizeedit_vx.h"

namespace {

// The screen: the table's query by its key, the key fields in the key panel.
class TBENCHNAV : public TGESARC {
    Q_OBJECT
public:
    using TGESARC::TGESARC;
    QString tabella_bench;
    QStringList chiave_bench;

    void CreateComponents() override
    {
        TGESARC::CreateComponents();
        setObjectName(QStringLiteral("BENCHNAV"));
        for (int i = 0; i < chiave_bench.size(); ++i)
            vcl::componente_dati<trzdbedit_vx>(pannello_codice, QStringLiteral("v_") + chiave_bench[i], tabella_ds,
                                               chiave_bench[i], {8 + 130 * i, 8, 120, 24});
    }
    void FormCreate() override
    {
        QStringList condizioni;
        for (const QString& k : chiave_bench)
            condizioni << k + QStringLiteral(" = :") + k;
        tabella->SQL().set_Text(QStringLiteral("select * from ") + tabella_bench + QStringLiteral(" where ") +
                                condizioni.join(QStringLiteral(" and ")));
        // A key of two fields moves from the key panel in this type.
        if (chiave_bench.size() > 1)
            tipo_programma = QStringLiteral("gesarcass");
        TGESARC::FormCreate();
    }
};

void premi(Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    QKeyEvent evento(QEvent::KeyPress, tasto, modificatori);
    QApplication::sendEvent(QApplication::focusWidget(), &evento);
}

QString chiave_mostrata(TGESARC* f, const QStringList& chiave)
{
    QStringList valori;
    for (const QString& k : chiave)
        valori << db::variant_text(f->tabella->FieldByName(k)->Value());
    return valori.join(u',');
}

} // namespace

int main(int argc, char** argv)
{
    vcl::TApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: vx_bench_navigazione <company database> <table> <key fields> <steps>\n");
        return 2;
    }
    modulo_bench banco(QString::fromLocal8Bit(argv[1]));
    TARC* modulo = banco.modulo.get();
    modulo->formati.divisa_di_conto = QStringLiteral("EUR");
    modulo->sessione.utente_supervisore = true;

    auto* f = new TBENCHNAV(nullptr);
    f->tabella_bench = QString::fromLocal8Bit(argv[2]);
    f->chiave_bench = QString::fromLocal8Bit(argv[3]).split(u',');
    const int passi = QString::fromLocal8Bit(argv[4]).toInt();
    f->run_creation();
    f->Show();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    f->pannello_codice->findChildren<QWidget*>().first()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (!f->tool_pggiu->isEnabled()) {
        std::fprintf(stderr, "the key panel's moves are off\n");
        return 1;
    }

    QElapsedTimer tempo;
    tempo.start();
    premi(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < passi; ++i)
        premi(Qt::Key_PageDown);
    const QString dopo_i_passi = chiave_mostrata(f, f->chiave_bench);
    premi(Qt::Key_End, Qt::ControlModifier);
    const double secondi = tempo.nsecsElapsed() / 1e9;
    std::printf("moves=%.3f after PgDn %s, last %s\n", secondi, qPrintable(dopo_i_passi),
                qPrintable(chiave_mostrata(f, f->chiave_bench)));
    vcl::TForm::Free(f);
    return 0;
}

#include "bench_navigazione.moc"
