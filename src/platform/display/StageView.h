#pragma once

#include <QWidget>

#include "platform/display/FrameClock.h"

namespace platform {

class Stage;

// The app's window onto a stage. With the stage's ShowAll mode the stage keeps its size and is
// scaled to fit the window, centred, with bars of black beside it; with NoScale the stage takes the
// window's size (and dispatches "resize"). Pointer and key input is mapped into stage coordinates;
// the window repaints on the frame after anything on the stage changed and follows the stage's
// cursor and display state. Only the parts that changed are drawn again, and nothing while
// nothing changes.
class StageView : public QWidget {
public:
    explicit StageView(Stage& stage, QWidget* parent = nullptr);
    ~StageView() override;

    Stage& stage() { return m_stage; }
    // Where the stage is drawn, in widget coordinates.
    QRectF stageRect() const;
    QPointF toStage(QPointF widgetPosition) const;
    // How many times the window drew (any part of) the stage.
    quint64 framesDrawn() const { return m_framesDrawn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void frame();
    void followStage();

    Stage& m_stage;
    quint64 m_framesDrawn = 0;
    FrameClock::SubscriptionId m_subscription = 0;
    int m_wheelRemainder = 0;
};

}  // namespace platform
