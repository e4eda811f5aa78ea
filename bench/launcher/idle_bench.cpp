// CPU at rest, one screen of the app in a window with the pointer resting over it, beside a bare
// Qt window that animates one area of the size of the icon panel's twinkles at the display's frame
// rate. The screens: the icon panel (its flag bar's twinkle clips playing), and each table and
// lobby opened from its icon against the sandbox servers and left alone (the turn clock's bar
// running at a table). For the icon panel, every clip is stopped afterwards: the frames the window
// draws while nothing at all moves.
// Goals: CPU of every screen at most 2 x that of the bare window; 0 frames a second at standstill.
// Runs in-process against the sandbox servers (real TLS). Use under Xvfb (idle.sh) or on the
// offscreen platform.
// Usage: bench_launcher_idle [--seconds N] [--size WxH] [--screen NAME] [--explain]
//   --explain lists what changes on the screen at rest, the most often first.
//   NAME: panel (default), bg-table, bg-lobby, dom-table, dom-lobby, card-table, card-lobby
#include <sys/resource.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <algorithm>
#include <map>
#include <utility>

#include "AllModulesTour.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/LobbyLangBar.h"
#include "launcher/views/MainView.h"
#include "platform/display/MovieClip.h"
#include "platform/display/PaintedArea.h"
#include "platform/display/StageView.h"
#include "support/WaitFor.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the event loop for the given time and returns the CPU seconds the process used meanwhile.
double cpuDuring(double seconds) {
    const double before = cpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    return cpuSeconds() - before;
}

template <typename F>
void forEachClip(platform::DisplayObject& o, const F& f) {
    if (auto* clip = dynamic_cast<platform::MovieClip*>(&o)) f(*clip);
    if (auto* c = o.asContainer())
        for (const auto& child : c->children()) forEachClip(*child, f);
}

// The stage window, counting the pixels it draws.
class CountingView : public platform::StageView {
public:
    using StageView::StageView;
    double pixelsDrawn() const { return m_pixels; }
    // Everything drawn since the last call, as one box.
    QRect takeDrawnBox() { return std::exchange(m_box, QRect()); }

protected:
    void paintEvent(QPaintEvent* event) override {
        for (const QRect& r : event->region()) m_pixels += double(r.width()) * r.height();
        m_box |= event->region().boundingRect();
        StageView::paintEvent(event);
    }

private:
    double m_pixels = 0;
    QRect m_box;
};

// The yardstick: one area of the given size redrawn at the display's frame rate.
class BareWindow : public QWidget {
public:
    explicit BareWindow(QRect area) : m_area(area) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            ++m_frame;
            update(m_area);
        });
        m_timer.start(1000 / 60);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x33, 0x33, 0x33));
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor::fromHsv((m_frame * 5) % 360, 200, 255));
        p.drawEllipse(m_area.adjusted(m_frame % 20, m_frame % 20, -(m_frame % 20), -(m_frame % 20)));
    }

private:
    QRect m_area;
    QTimer m_timer;
    int m_frame = 0;
};

// What changes at rest, for --explain: every frame, the deepest objects whose revision moved
// (their own drawing, or the placement of a child), counted by their path of names; "[layer]"
// marks an object drawn through a layer of its own.
class ChangeCounter {
public:
    void sample(const platform::DisplayObject& root) { visit(root, QString()); }
    void print() const {
        std::vector<std::pair<int, QString>> top;
        for (const auto& [path, count] : m_counts) top.emplace_back(count, path);
        std::sort(top.rbegin(), top.rend());
        for (size_t i = 0; i < top.size() && i < 12; ++i)
            std::printf("  %5d x %s\n", top[i].first, qPrintable(top[i].second));
    }

private:
    bool visit(const platform::DisplayObject& o, const QString& parentPath) {
        // Marked: what draws its subtree through a layer built again whenever anything in it changes.
        const bool layered = o.cacheAsBitmap() || !o.filters().empty() || !o.colorTransform().isIdentity();
        const QString path = parentPath + u'/' + (o.name().isEmpty() ? QStringLiteral("?") : o.name()) +
                             (layered ? QStringLiteral("[layer]") : QString());
        quint64& seen = m_revisions[&o];
        const bool moved = seen != 0 && seen != o.revision();
        seen = o.revision();
        bool deeper = false;
        if (const auto* c = o.asContainer())
            for (const auto& child : c->children()) deeper = visit(*child, path) || deeper;
        if (moved && !deeper) {
            const QRectF b = o.getBounds(o.root());
            ++m_counts[path + QStringLiteral(" (%1x%2)").arg(qRound(b.width())).arg(qRound(b.height()))];
        }
        return moved;
    }

    std::map<const platform::DisplayObject*, quint64> m_revisions;
    std::map<QString, int> m_counts;
};

struct Screen {
    const char* name;
    const char* title;
    int module;  // index into AllModulesTour::modules(); -1: the icon panel
    std::map<QString, QString> values;  // document values over the sandbox's
};

const Screen kScreens[] = {
    {"panel", "icon panel", -1, {}},
    {"bg-table", "backgammon table", 0, {}},
    {"bg-lobby", "backgammon lobby", 1, {}},
    {"dom-table", "domino table", 2, {}},
    {"dom-lobby", "domino lobby", 3, {}},
    {"card-table", "card table", 4, {}},
    {"card-lobby", "card lobby", 4, {{QStringLiteral("BURA_WINDOW_TYPE"), QStringLiteral("0")}}},
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    double seconds = 10;
    QSize size(1280, 720);
    QString screenName = QStringLiteral("panel");
    const QStringList args = app.arguments();
    const bool explain = args.contains(QStringLiteral("--explain"));
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds")) seconds = args[i + 1].toDouble();
        if (args[i] == QLatin1String("--screen")) screenName = args[i + 1];
        if (args[i] == QLatin1String("--size")) {
            const QStringList wh = args[i + 1].split(u'x');
            if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
        }
    }
    const Screen* screen = nullptr;
    for (const Screen& s : kScreens)
        if (screenName == QLatin1String(s.name)) screen = &s;
    if (seconds <= 0 || size.isEmpty() || !screen) {
        std::fprintf(stderr,
                     "usage: bench_launcher_idle [--seconds N] [--size WxH] [--screen panel|bg-table|bg-lobby|"
                     "dom-table|dom-lobby|card-table|card-lobby]\n");
        return 2;
    }

    QRect twinkles;
    double screenCpu = 0;
    double framesPerSecond = 0;
    double pixelsPerSecond = 0;
    double stillFramesPerSecond = -1;
    QRect drawnBox;
    {
        e2e::AllModulesTour tour;
        QString error;
        if (!tour.startServers(&error) || !tour.startApp(&error, screen->values, size)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        CountingView window(tour.stage());
        window.resize(size);
        window.show();
        launcher::MainView* view = tour.screen().mainView();
        testing_support::waitFor(
            [&] { return view->iconPanel().iconContainer().numChildren() > 0 && view->iconPanel().panelWidth() > 0; },
            30'000);
        // Downloads, decoding and the first drawing settle.
        cpuDuring(2);

        QRectF area;
        // Every frame of every playing clip: the whole area the twinkles light over their cycle.
        forEachClip(view->flagBar(), [&](platform::MovieClip& clip) {
            if (!clip.isPlaying()) return;
            for (int f = 1; f <= clip.totalFrames(); ++f)
                if (platform::DisplayObject* frame = clip.frameAt(f))
                    area = area.united(
                        platform::PaintedArea::mapped(*frame, frame->matrix() * clip.concatenatedMatrix(), 1.0));
        });
        twinkles = area.toAlignedRect();

        if (screen->module >= 0) {
            const auto& module = e2e::AllModulesTour::modules()[static_cast<size_t>(screen->module)];
            if (!tour.open(module, 0, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            // The table is dealt or the lobby's lists come, and the screen's tweens end.
            cpuDuring(5);
        }
        {
            // A player at rest leaves the pointer over the window: hover is checked at every frame.
            const QPointF middle(size.width() / 2.0, size.height() / 2.0);
            QMouseEvent move(QEvent::MouseMove, middle, window.mapToGlobal(middle), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&window, &move);
        }
        if (explain) {
            ChangeCounter counter;
            for (int frame = 0; frame < 120; ++frame) {
                counter.sample(tour.stage());
                cpuDuring(1.0 / 60);
            }
            std::printf("%s: what changed over 120 frames at rest\n", screen->title);
            counter.print();
        }
        window.takeDrawnBox();
        const quint64 framesBefore = window.framesDrawn();
        const double pixelsBefore = window.pixelsDrawn();
        screenCpu = cpuDuring(seconds);
        framesPerSecond = (window.framesDrawn() - framesBefore) / seconds;
        pixelsPerSecond = (window.pixelsDrawn() - pixelsBefore) / seconds;
        drawnBox = window.takeDrawnBox();

        if (screen->module < 0) {
            forEachClip(tour.stage(), [](platform::MovieClip& clip) { clip.stop(); });
            cpuDuring(0.5);
            const quint64 stillBefore = window.framesDrawn();
            cpuDuring(seconds);
            stillFramesPerSecond = (window.framesDrawn() - stillBefore) / seconds;
        }
        window.hide();
        tour.stop();
        bura::StartupCommand::viewBuilder() = {};
    }
    QCoreApplication::processEvents();

    if (twinkles.isEmpty()) twinkles = QRect(0, 0, 64, 64);
    double bareCpu = 0;
    {
        BareWindow bare(twinkles);
        bare.resize(size);
        bare.show();
        cpuDuring(1);
        bareCpu = cpuDuring(seconds);
    }

    std::printf("%-17s window %dx%d, %.0f s: %5.1f %% of a core, %5.1f frames/s, %6.2f Mpx drawn/s within %dx%d; "
                "bare window (%dx%d anim) %4.1f %%; ratio %.2f (goal: at most 2)\n",
                screen->title, size.width(), size.height(), seconds, 100 * screenCpu / seconds, framesPerSecond,
                pixelsPerSecond / 1e6, drawnBox.width(), drawnBox.height(), twinkles.width(), twinkles.height(),
                100 * bareCpu / seconds, bareCpu > 0 ? screenCpu / bareCpu : 0.0);
    if (stillFramesPerSecond >= 0)
        std::printf("%-17s standstill: %.1f frames drawn/s (goal: 0)\n", screen->title, stillFramesPerSecond);
    return 0;
}
