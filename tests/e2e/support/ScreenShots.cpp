/*
 * Turns the place of display objects on a stage into pixels of the screen and stores them beside a
 * grab of that screen. take runs the caller's callback, which adds lines to the shared list
 * through box, then saves the picture and the list under one name.
 */
#include "ScreenShots.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/display/StageView.h"

namespace e2e {

void ScreenShots::box(const QString& name, const platform::DisplayObject* object) {
    if (!object || !object->stage()) {
        m_boxes << QStringLiteral("%1 missing").arg(name);
        return;
    }
    const QRectF onStage = object->getBounds(&m_stage);
    const QRectF drawn = m_window.stageRect();
    // The width's factor serves the height too, which holds while the stage is drawn in its own
    // proportions.
    const double scale = drawn.width() / m_stage.stageWidth();
    // grabWindow(0) takes the whole screen, so the boxes need screen coordinates, not the
    // window's.
    const QPoint origin = m_window.mapToGlobal(QPoint(0, 0));
    const QRectF r(origin.x() + drawn.x() + onStage.x() * scale, origin.y() + drawn.y() + onStage.y() * scale,
                   onStage.width() * scale, onStage.height() * scale);
    m_boxes << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(name)
                   .arg(qRound(r.x()))
                   .arg(qRound(r.y()))
                   .arg(qRound(r.width()))
                   .arg(qRound(r.height()));
}

bool ScreenShots::take(const QString& name, const std::function<void()>& boxes) {
    boxes();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    QFile probes(m_dir + QLatin1Char('/') + name + QStringLiteral(".probes"));
    const bool saved = screen.save(m_dir + QLatin1Char('/') + name + QStringLiteral(".png")) &&
                       probes.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (saved) QTextStream(&probes) << m_boxes.join(QLatin1Char('\n')) << '\n';
    // Emptied after a failed save too, or the next shot would repeat these boxes.
    m_boxes.clear();
    return saved;
}

}  // namespace e2e
