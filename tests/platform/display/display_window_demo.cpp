// Shows the demo scene in a window (the display check takes a screenshot of it under Xvfb).
// Options: --quit-after <ms> closes it after that time; --grab <file.png> saves the window's own
// picture just before closing.
#include <QApplication>
#include <QTimer>

#include "DemoScene.h"
#include "platform/Trace.h"
#include "platform/display/StageView.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    int quitAfter = -1;
    QString grab;
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == u"--quit-after") quitAfter = args[i + 1].toInt();
        if (args[i] == u"--grab") grab = args[i + 1];
    }

    platform::Stage stage(960, 540);
    testing_support::DemoScene scene(stage);
    platform::StageView view(stage);
    view.setWindowTitle(QStringLiteral("Display demo"));
    view.setGeometry(0, 0, 960, 540);
    view.show();

    if (quitAfter >= 0) {
        QTimer::singleShot(quitAfter, &app, [&] {
            if (!grab.isEmpty() && !view.grab().save(grab))
                platform::trace("display", QStringLiteral("could not save %1").arg(grab));
            app.quit();
        });
    }
    return app.exec();
}
