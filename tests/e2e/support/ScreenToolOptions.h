#pragma once

#include <QSize>
#include <QString>

class QCoreApplication;

namespace e2e {

// The screen tools' command line: --locale ka_GE|en_US|ru_RU --size WxH --out DIR.
struct ScreenToolOptions {
    QString locale;
    QSize size;
    QString dir;

    // Reads the command line and makes the shots' folder; false with *error on a bad size.
    static bool read(QCoreApplication& application, ScreenToolOptions* options, QString* error);
};

// Prints "FAIL: what" to stderr and gives the tools' exit code for a failure.
int failScreenTool(const QString& what);

}  // namespace e2e
