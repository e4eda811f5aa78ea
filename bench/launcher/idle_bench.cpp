// CPU at rest: the launcher's icon panel in a window, the pointer resting over it, the flag bar's
// twinkle clips playing, beside a bare Qt window that animates one area of the same size as the
// twinkles at the display's frame rate. Then every clip stopped: the frames the window draws while nothing
// at all moves.
// Goals: CPU of the panel at most 2 x that of the bare window; 0 frames a second at standstill.
// Runs in-process against the sandbox content server (real TLS). Use under Xvfb (idle.sh) or on
// the offscreen platform.
// Usage: bench_launcher_idle [--seconds N] [--size WxH]
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

#include "content_server/ContentServer.h"
#include "launcher/AppFactory.h"
#include "launcher/Main.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/LauncherScreen.h"
#include "launcher/views/LobbyLangBar.h"
#include "launcher/views/MainView.h"
#include "platform/display/MovieClip.h"
#include "platform/display/PaintedArea.h"
#include "platform/display/Stage.h"
#include "platform/display/StageView.h"
#include "platform/net/QtHttpLoader.h"
#include "platform/storage/FileStorage.h"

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

void waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

template <typename F>
void forEachClip(platform::DisplayObject& o, const F& f) {
    if (auto* clip = dynamic_cast<platform::MovieClip*>(&o)) f(*clip);
    if (auto* c = o.asContainer())
        for (const auto& child : c->children()) forEachClip(*child, f);
}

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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    double seconds = 10;
    QSize size(1280, 720);
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--seconds")) seconds = args[i + 1].toDouble();
        if (args[i] == QLatin1String("--size")) {
            const QStringList wh = args[i + 1].split(u'x');
            if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
        }
    }
    if (seconds <= 0 || size.isEmpty()) {
        std::fprintf(stderr, "usage: bench_launcher_idle [--seconds N] [--size WxH]\n");
        return 2;
    }

    sandbox::ContentServer server;
    sandbox::ContentServerSettings settings;
    settings.contentRoot = QStringLiteral(SANDBOX_CONTENT_DIR);
    settings.localeRoot = QStringLiteral(SANDBOX_LOCALE_DIR);
    settings.certificateFile = QStringLiteral(SANDBOX_CERT_DIR "/server.crt");
    settings.privateKeyFile = QStringLiteral(SANDBOX_CERT_DIR "/server.key");
    QString failure;
    if (!server.start(settings, &failure)) {
        std::fprintf(stderr, "sandbox content server: %s\n", qPrintable(failure));
        return 1;
    }
    QTemporaryDir storageDir;
    platform::FileStorage storage(storageDir.path());
    platform::QtHttpLoader http;
    http.setTrustedCaFile(QStringLiteral(SANDBOX_CERT_DIR "/ca.crt"));
    launcher::AppFactory factory;

    QRect twinkles;
    double panelCpu = 0;
    quint64 twinkleFrames = 0;
    quint64 stillFrames = 0;
    {
        auto stage = std::make_shared<platform::Stage>(size.width(), size.height());
        launcher::LauncherScreen screen(*stage);
        launcher::LauncherEnvironment environment;
        environment.storage = &storage;
        environment.http = &http;
        environment.factory = &factory;
        environment.serverDocumentUrl =
            QUrl(server.baseUrl() + QStringLiteral("/promotions/MOBILE_PROD/apps3.properties"));
        launcher::Main main(screen, environment);
        platform::StageView window(*stage);
        window.resize(size);
        window.show();
        main.onInvoke({});
        waitFor(
            [&] {
                launcher::MainView* view = screen.mainView();
                return view && view->iconPanel().iconContainer().numChildren() > 0 &&
                       view->iconPanel().panelWidth() > 0;
            },
            30'000);
        if (!screen.mainView()) {
            std::fprintf(stderr, "the launcher did not reach its icon panel\n");
            return 1;
        }
        // Downloads, decoding and the first drawing settle.
        cpuDuring(2);

        QRectF area;
        // Every frame of every playing clip: the whole area the twinkles light over their cycle.
        forEachClip(screen.mainView()->flagBar(), [&](platform::MovieClip& clip) {
            if (!clip.isPlaying()) return;
            for (int f = 1; f <= clip.totalFrames(); ++f)
                if (platform::DisplayObject* frame = clip.frameAt(f))
                    area = area.united(platform::PaintedArea::mapped(
                        *frame, frame->matrix() * clip.concatenatedMatrix(), 1.0));
        });
        twinkles = area.toAlignedRect();

        {
            // A player at rest leaves the pointer over the window: hover is checked at every frame.
            QMouseEvent move(QEvent::MouseMove, QPointF(size.width() / 2.0, size.height() / 2.0),
                             window.mapToGlobal(QPointF(size.width() / 2.0, size.height() / 2.0)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &move);
        }
        const quint64 drawnBefore = window.framesDrawn();
        panelCpu = cpuDuring(seconds);
        twinkleFrames = window.framesDrawn() - drawnBefore;

        forEachClip(*stage, [](platform::MovieClip& clip) { clip.stop(); });
        cpuDuring(0.5);
        const quint64 stillBefore = window.framesDrawn();
        cpuDuring(seconds);
        stillFrames = window.framesDrawn() - stillBefore;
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

    std::printf("window %dx%d, %.0f s each, twinkle area %dx%d\n", size.width(), size.height(), seconds,
                twinkles.width(), twinkles.height());
    std::printf("icon panel at rest:   %.3f CPU s (%.1f %% of a core), %.1f frames drawn/s\n", panelCpu,
                100 * panelCpu / seconds, twinkleFrames / seconds);
    std::printf("bare window, 1 anim:  %.3f CPU s (%.1f %% of a core)\n", bareCpu, 100 * bareCpu / seconds);
    std::printf("ratio panel / bare:   %.2f (goal: at most 2)\n", bareCpu > 0 ? panelCpu / bareCpu : 0.0);
    std::printf("standstill:           %.1f frames drawn/s (goal: 0)\n", stillFrames / seconds);
    return 0;
}
