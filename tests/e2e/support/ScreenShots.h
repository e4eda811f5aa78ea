#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class DisplayObject;
class Stage;
class StageView;
}  // namespace platform

namespace e2e {

// Screenshots of a stage shown in a window (under Xvfb in the screenshot checks): each shot is a
// PNG of the screen and, beside it, the screen boxes of the parts a check probes, one
// "name x y width height" a line ("name missing" for a part that is not there).
class ScreenShots {
public:
    ScreenShots(platform::Stage& stage, platform::StageView& window, QString dir)
        : m_stage(stage), m_window(window), m_dir(std::move(dir)) {}

    void box(const QString& name, const platform::DisplayObject* object);
    // Notes the parts' boxes (boxes() calls box) and grabs the screen as NAME.png and NAME.probes.
    bool take(const QString& name, const std::function<void()>& boxes);

private:
    platform::Stage& m_stage;
    platform::StageView& m_window;
    QString m_dir;
    QStringList m_boxes;
};

}  // namespace e2e
