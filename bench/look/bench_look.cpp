// Times the look of the edit controls on a screen of 40 fields: 200 focus
// moves, each painted, with the focused-field highlight the root form gives
// (background mode: the field's Color changes on every move) or the focus
// frame (frame mode: hot-track frame), without and with a skin's
// application style sheet; the fields are border only, as the root form makes
// them. Counts the style changes (re-polishes) the fields receive.
//   vx_bench_look [skin file]
// Prints one line per mode: "<mode> ms=<wall, best of 5> cpu_ms=<the main
// thread's processor time, best of 5> style_changes=<per move>".
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <vector>

#include "TControlLook.h"
#include "TRzComboBox.h"
#include "TRzDateTimeEdit.h"
#include "TRzEdit.h"
#include "TRzMemo.h"
#include "TRzNumericEdit.h"

namespace {

constexpr int kFields = 40;
constexpr int kMoves = 200;

double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Timing {
    double wall_ms = 0;
    double cpu_ms = 0;
};

// Counts the style changes of the screen's widgets.
class StyleChanges : public QObject {
public:
    long count = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::StyleChange && o->isWidgetType())
            ++count;
        return false;
    }
};

struct Screen {
    QWidget window;
    std::vector<QWidget*> fields;

    Screen()
    {
        auto* grid = new QGridLayout(&window);
        for (int i = 0; i < kFields; ++i) {
            QWidget* f = nullptr;
            switch (i % 8) {
            case 0:
            case 1:
            case 2: f = new vcl::TRzEdit(&window); break;
            case 3:
            case 4: f = new vcl::TRzNumericEdit(&window); break;
            case 5: f = new vcl::TRzDateTimeEdit(&window); break;
            case 6: f = new vcl::TRzComboBox(&window); break;
            default:
                f = new vcl::TRzMemo(&window);
                f->setMinimumHeight(40);
                break;
            }
            f->setObjectName(QStringLiteral("campo_%1").arg(i));
            if (i % 5 == 4)
                f->setProperty("ReadOnly", true);
            f->setProperty("FrameVisible", true);
            f->setProperty("FramingPreference", int(vcl::fpCustomFraming));
            // As the root form makes them: under a skin they keep their own colours.
            f->setProperty("StyleElements", int(vcl::seBorder));
            grid->addWidget(f, i / 4, i % 4);
            fields.push_back(f);
        }
        window.resize(900, 600);
        window.show();
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

// The root form's highlight: the field that had the focus gets its colour
// back, the new one the highlight colour.
struct Highlight {
    QWidget* last = nullptr;
    QColor before;
    void moved(QWidget* now)
    {
        if (last)
            last->setProperty("Color", before);
        before = now->property("Color").value<QColor>();
        now->setProperty("Color", QColor(250, 240, 10));
        last = now;
    }
};

Timing run(Screen& s, bool background, StyleChanges& changes, long& changes_per_run)
{
    Highlight h;
    for (QWidget* f : s.fields) {
        f->setProperty("FrameHotTrack", !background);
        f->setProperty("FrameHotColor", QColor(255, 0, 0));
    }
    Screen::settle();
    changes.count = 0;
    QElapsedTimer t;
    t.start();
    const double cpu_start = thread_cpu_ms();
    for (int m = 0; m < kMoves; ++m) {
        QWidget* f = s.fields[size_t((m * 7) % kFields)];
        f->setFocus(Qt::TabFocusReason);
        if (background)
            h.moved(f);
        QApplication::processEvents();
    }
    const Timing timing{double(t.nsecsElapsed()) / 1e6, thread_cpu_ms() - cpu_start};
    changes_per_run = changes.count;
    if (h.last)
        h.last->setProperty("Color", h.before);
    return timing;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString skin;
    if (argc > 1) {
        QFile f(QString::fromLocal8Bit(argv[1]));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
        skin = QString::fromUtf8(f.readAll());
        app.setStyleSheet(skin);
    }
    Screen screen;
    StyleChanges changes;
    app.installEventFilter(&changes);
    for (bool background : {true, false}) {
        Timing best;
        long per_run = 0;
        for (int i = 0; i < 5; ++i) {
            const Timing t = run(screen, background, changes, per_run);
            if (i == 0 || t.wall_ms < best.wall_ms)
                best.wall_ms = t.wall_ms;
            if (i == 0 || t.cpu_ms < best.cpu_ms)
                best.cpu_ms = t.cpu_ms;
        }
        std::printf("%s%s ms=%.1f cpu_ms=%.1f style_changes=%.1f\n", background ? "background" : "frame",
                    skin.isEmpty() ? "" : "+skin", best.wall_ms, best.cpu_ms, double(per_run) / kMoves);
    }
    return 0;
}
