/*
 * Connects Qt's widget events to a stage and brings the stage's picture back to the widget.
 * Drawing is driven by the Render phase of the frame clock: frame() hands the view scale to the
 * stage, takes the region that needs painting and passes it to update(), after which Qt calls
 * paintEvent(). Painting, repaint regions and pointer mapping all take their placement from
 * stageRect(), so they agree on where the stage lies. The stage is held by reference and must
 * outlive the view, whose destructor still calls it.
 */
#include "platform/display/StageView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/display/EventTypes.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {

MouseEvent::Modifiers modifiersOf(Qt::KeyboardModifiers m) {
    return {m.testFlag(Qt::ControlModifier), m.testFlag(Qt::AltModifier), m.testFlag(Qt::ShiftModifier)};
}

std::optional<Stage::MouseButton> buttonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return Stage::MouseButton::Left;
        case Qt::RightButton:
            return Stage::MouseButton::Right;
        case Qt::MiddleButton:
            return Stage::MouseButton::Middle;
        default:
            return std::nullopt;
    }
}

}  // namespace

StageView::StageView(Stage& stage, QWidget* parent) : QWidget(parent), m_stage(stage) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the widget before a paint, so paintEvent() has to cover its whole region
    // itself, which the black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_subscription = FrameClock::instance().subscribe(FrameClock::Phase::Render, [this] { frame(); });
    m_stage.addEventListener(eventTypes::fullScreen, this, [this](Event&) { followStage(); });
}

// The clock subscription and the stage listener both hold this, so they must be withdrawn before
// the widget is gone.
StageView::~StageView() {
    FrameClock::instance().unsubscribe(m_subscription);
    m_stage.removeEventListeners(this);
}

// A 500 x 400 stage in a 1000 x 600 widget gets the scale min(2, 1.5) = 1.5, so it is drawn 750 x
// 600 starting at x = 125, y = 0. A stage without a size gives an empty rectangle.
QRectF StageView::stageRect() const {
    const double w = m_stage.stageWidth(), h = m_stage.stageHeight();
    if (w <= 0 || h <= 0) return {};
    if (m_stage.scaleMode() == Stage::ScaleMode::NoScale) return QRectF(0, 0, w, h);
    const double scale = std::min(width() / w, height() / h);
    const double sw = w * scale, sh = h * scale;
    return QRectF((width() - sw) / 2, (height() - sh) / 2, sw, sh);
}

QPointF StageView::toStage(QPointF p) const {
    const QRectF r = stageRect();
    // Guards the divisions below, which need a width and height above zero.
    if (r.isEmpty()) return {};
    return QPointF((p.x() - r.x()) * m_stage.stageWidth() / r.width(),
                   (p.y() - r.y()) * m_stage.stageHeight() / r.height());
}

void StageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRegion area = event->region();
    for (const QRect& r : area) painter.fillRect(r, Qt::black);
    m_stage.render(painter, stageRect(), area);
    ++m_framesDrawn;
}

void StageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_stage.scaleMode() == Stage::ScaleMode::NoScale) m_stage.setSize(width(), height());
    if (m_stage.stageWidth() > 0) m_stage.setViewScale(stageRect().width() / m_stage.stageWidth());
    update();
}

void StageView::frame() {
    const QRectF shown = stageRect();
    // Repeated on each frame because the stage's size or scale mode can change without a resize of
    // the widget.
    if (m_stage.stageWidth() > 0) m_stage.setViewScale(shown.width() / m_stage.stageWidth());
    if (m_stage.needsRepaint()) {
        const QRegion area = m_stage.takeRepaintRegion(shown);
        if (!area.isEmpty()) update(area);
    }
    const Qt::CursorShape shape = m_stage.cursor();
    if (cursor().shape() != shape) setCursor(shape);
}

void StageView::followStage() {
    if (m_stage.displayState() == Stage::DisplayState::FullScreen)
        window()->showFullScreen();
    else
        window()->showNormal();
}

void StageView::mouseMoveEvent(QMouseEvent* event) {
    // A release the window never saw (taken by another window or the system): end the press
    // before the move, so nothing keeps following a pointer with no button held.
    if (m_stage.leftButtonDown() && !event->buttons().testFlag(Qt::LeftButton))
        m_stage.pointerUp(toStage(event->position()), Stage::MouseButton::Left,
                          modifiersOf(event->modifiers()));
    m_stage.pointerMove(toStage(event->position()), modifiersOf(event->modifiers()));
    // Set at once here, so the cursor does not wait for the next frame().
    setCursor(m_stage.cursor());
}

void StageView::mousePressEvent(QMouseEvent* event) {
    if (auto b = buttonOf(event->button()))
        m_stage.pointerDown(toStage(event->position()), *b, modifiersOf(event->modifiers()));
}

void StageView::mouseReleaseEvent(QMouseEvent* event) {
    if (auto b = buttonOf(event->button()))
        m_stage.pointerUp(toStage(event->position()), *b, modifiersOf(event->modifiers()));
}

void StageView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt reports the second press as a double click; the stage makes its own from press timing.
    mousePressEvent(event);
}

void StageView::wheelEvent(QWheelEvent* event) {
    // Fine-grained wheels send less than a step at a time, so the rest is carried over: a delta of
    // 50 gives one step and leaves 10. Division truncates towards zero, so -50 gives -1 and leaves
    // -10.
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / 40;  // one notch (120) is three lines
    m_wheelRemainder -= steps * 40;
    if (steps != 0) m_stage.pointerWheel(toStage(event->position()), steps, modifiersOf(event->modifiers()));
}

void StageView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_stage.pointerLeave();
}

void StageView::keyPressEvent(QKeyEvent* event) {
    m_stage.keyDown(event->key(), event->text(), event->modifiers());
}

void StageView::keyReleaseEvent(QKeyEvent* event) {
    // While a key is held Qt may send release and press pairs; dropping those releases keeps the
    // key down for the stage, while repeated presses still go through.
    if (!event->isAutoRepeat()) m_stage.keyUp(event->key(), event->text(), event->modifiers());
}

}  // namespace platform
