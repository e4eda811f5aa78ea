// The locale files shipped with the app: every language must carry every key, in the file format
// the stores read (UTF-8, CR LF line ends, one "=" per line).
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include "link/resources/LocaleTexts.h"

namespace {

const QStringList kLanguages{QStringLiteral("ka_GE"), QStringLiteral("en_US"), QStringLiteral("ru_RU")};

QString localeDir() {
    // The variable must be set in the test's environment; without it the path would begin at
    // /assets and no file would be found.
    return qEnvironmentVariable("PROJECT_SOURCE_DIR") + QStringLiteral("/assets/locale");
}

struct LocaleFile {
    QByteArray bytes;
    QStringList lines;
};

LocaleFile readFile(const QString& language) {
    QFile file(localeDir() + QLatin1Char('/') + language + QStringLiteral("/resources.properties"));
    LocaleFile result;
    // A file that cannot be opened gives an empty result, not an error, so callers must check for
    // emptiness themselves.
    if (!file.open(QIODevice::ReadOnly)) return result;
    result.bytes = file.readAll();
    // The final CR LF would leave an empty last piece, which is skipped; blank lines in the middle
    // are dropped as well.
    result.lines = QString::fromUtf8(result.bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return result;
}

QSet<QString> keysOf(const LocaleFile& file) {
    QSet<QString> keys;
    // Takes the part before the first "="; a line without one counts as a key in full.
    for (const QString& line : file.lines) keys.insert(line.section(QLatin1Char('='), 0, 0));
    return keys;
}

TEST(BundledLocale, FilesAreUtf8WithCrLfLinesOfOneKeyAndOneText) {
    for (const QString& language : kLanguages) {
        const LocaleFile file = readFile(language);
        ASSERT_FALSE(file.bytes.isEmpty()) << language.toStdString();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8(file.bytes);
        // Asked after the conversion to QString, since that is when the bytes are decoded and an
        // error can be noticed.
        EXPECT_FALSE(utf8.hasError()) << language.toStdString();
        EXPECT_TRUE(file.bytes.endsWith("\r\n")) << language.toStdString();
        // Each CR LF contains one line feed, so the counts differ as soon as a line feed stands
        // alone: "a\r\nb\n" gives 2 against 1.
        EXPECT_EQ(file.bytes.count('\n'), file.bytes.count("\r\n"))
            << "lone line feed in " << language.toStdString();
        for (const QString& line : file.lines) {
            EXPECT_EQ(line.count(QLatin1Char('=')), 1) << line.toStdString();
            EXPECT_FALSE(line.section(QLatin1Char('='), 1).isEmpty()) << line.toStdString();
        }
        link::LocaleTexts texts;
        EXPECT_TRUE(texts.addLocaleText(language, QStringLiteral("resources"), text));
    }
}

TEST(BundledLocale, EveryLanguageHasTheSameKeys) {
    const QSet<QString> reference = keysOf(readFile(QStringLiteral("en_US")));
    ASSERT_FALSE(reference.isEmpty());
    for (const QString& language : kLanguages) {
        const LocaleFile file = readFile(language);
        const QSet<QString> keys = keysOf(file);
        // A set holds a repeated key once, so three lines with one key repeated give 2 against 3.
        EXPECT_EQ(keys.size(), file.lines.size()) << "a key given twice in " << language.toStdString();
        for (const QString& key : reference)
            EXPECT_TRUE(keys.contains(key)) << key.toStdString() << " missing in " << language.toStdString();
        // The reverse direction finds keys that English lacks; together the two loops require
        // equal sets.
        for (const QString& key : keys)
            EXPECT_TRUE(reference.contains(key))
                << key.toStdString() << " only in " << language.toStdString();
    }
}

}  // namespace
