/*
 * Reads the screen tools' command line into a size, a locale and a folder, with a default for
 * each, and gives the tools a common way to report a failure. The size is checked first, so a
 * refused one leaves locale and dir untouched and makes no folder.
 */
#include "ScreenToolOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <iostream>

namespace e2e {

bool ScreenToolOptions::read(QCoreApplication& application, ScreenToolOptions* options, QString* error) {
    QCommandLineParser parser;
    const QCommandLineOption localeOption(QStringLiteral("locale"), QStringLiteral("ka_GE, en_US or ru_RU"),
                                          QStringLiteral("code"), QStringLiteral("ka_GE"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("window size WxH"),
                                        QStringLiteral("size"), QStringLiteral("1280x720"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("folder for the shots"),
                                       QStringLiteral("dir"), QStringLiteral("."));
    parser.addOptions({localeOption, sizeOption, outOption});
    // process ends the program by itself on an unknown option, so false is left for a bad size.
    parser.process(application);
    const QStringList sizeParts = parser.value(sizeOption).split(QLatin1Char('x'));
    // A part that is missing or no number reads as 0, so "1280" gives 1280x0 and fails the check
    // below.
    options->size = QSize(sizeParts.value(0).toInt(), sizeParts.value(1).toInt());
    if (options->size.width() < 200 || options->size.height() < 200) {
        *error = QStringLiteral("bad --size");
        return false;
    }
    options->locale = parser.value(localeOption);
    options->dir = parser.value(outOption);
    QDir().mkpath(options->dir);
    return true;
}

int failScreenTool(const QString& what) {
    std::cerr << "FAIL: " << what.toStdString() << std::endl;
    return 1;
}

}  // namespace e2e
