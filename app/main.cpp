#include <QApplication>
#include <QLabel>

#include "platform/Trace.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::trace("app", QStringLiteral("started"));
    QLabel placeholder(QStringLiteral("Game launcher"));
    placeholder.resize(540, 960);
    placeholder.show();
    return app.exec();
}
