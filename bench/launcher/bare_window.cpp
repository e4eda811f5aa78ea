// The yardstick for the launcher's start-up time: a bare Qt program that opens one window of
// the app's size and quits once its first frame has been drawn.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x33, 0x33, 0x33));
        if (!m_drawn) {
            m_drawn = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool m_drawn = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(1280, 720);
    window.show();
    return app.exec();
}
