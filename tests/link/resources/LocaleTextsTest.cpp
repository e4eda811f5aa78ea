/*
 * Checks how raw locale text is cut into keys and texts, and how these are kept per language and
 * bundle. A table of small inputs, each loaded into a fresh LocaleTexts and read back with one
 * lookup, pins the line rules. Separate tests cover repeated loads into the same object and the
 * refusal of text over the size limit.
 */
#include "link/resources/LocaleTexts.h"

#include <gtest/gtest.h>

namespace {

using link::LocaleTexts;

const QString kLang = QStringLiteral("en_US");
const QString kBundle = QStringLiteral("resources");

struct LineCase {
    const char* name;
    const char* text;
    const char* key;
    // An empty optional means the key has no text at all, which differs from a text that is empty:
    // a= gives an empty QString, a alone gives nullopt.
    std::optional<QString> expected;
};

class LocaleLineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(LocaleLineRules, FilesTheTextTheLineGives) {
    const LineCase& c = GetParam();
    LocaleTexts texts;
    // A refused text would make each case that expects nullopt pass for the wrong reason, so
    // acceptance is required before the lookup.
    ASSERT_TRUE(texts.addLocaleText(kLang, kBundle, QString::fromUtf8(c.text)));
    EXPECT_EQ(texts.find(kLang, kBundle, QString::fromUtf8(c.key)), c.expected);
}

// Lines end at CR LF only, so a lone line feed stays inside the text. A line is then cut at its
// equals signs: the first piece is the key, the second the text, and the rest is dropped, so a=b=c
// gives b. Blanks are kept on both sides, which makes "k " and "k" different keys. A later line
// for the same key wins, and one without an equals sign removes the earlier text.
INSTANTIATE_TEST_SUITE_P(
    LocaleTexts, LocaleLineRules,
    ::testing::Values(LineCase{"plain", "a=b\r\n", "a", QStringLiteral("b")},
                      LineCase{"secondEqualsEndsTheText", "a=b=c\r\n", "a", QStringLiteral("b")},
                      LineCase{"lineWithoutEqualsHasNoText", "a\r\n", "a", std::nullopt},
                      LineCase{"lineWithoutEqualsDropsEarlierText", "a=b\r\na\r\n", "a", std::nullopt},
                      LineCase{"laterLineReplaces", "a=b\r\na=c\r\n", "a", QStringLiteral("c")},
                      LineCase{"blankBeforeEqualsStaysInKey", "k =v\r\n", "k ", QStringLiteral("v")},
                      LineCase{"blankBeforeEqualsDoesNotMatchBareKey", "k =v\r\n", "k", std::nullopt},
                      LineCase{"blankAfterEqualsStaysInText", "k= v \r\n", "k", QStringLiteral(" v ")},
                      LineCase{"loneLineFeedStaysInItsLine", "a=one\ntwo\r\nb=x", "a",
                               QStringLiteral("one\ntwo")},
                      LineCase{"loneLineFeedDoesNotStartAKey", "a=one\nb=two\r\n", "b", std::nullopt},
                      LineCase{"emptyTextIsAText", "a=\r\n", "a", QString()},
                      LineCase{"lastLineWithoutLineEnd", "x=1\r\ny=2", "y", QStringLiteral("2")},
                      LineCase{"emptyLinesDefineNothing", "\r\n\r\na=b\r\n\r\n", "a", QStringLiteral("b")},
                      LineCase{"pipePassesUnchanged", "a=x|y\r\n", "a", QStringLiteral("x|y")},
                      LineCase{"emptyKey", "=v\r\n", "", QStringLiteral("v")},
                      LineCase{"utf8Georgian", "w=დიახ\r\n", "w", QStringLiteral("დიახ")}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The same key k is stored three times without clashing, since language and bundle are both part
// of the lookup. A language that was never added gives nullopt.
TEST(LocaleTexts, KeepsLanguagesAndBundlesApart) {
    LocaleTexts texts;
    texts.addLocaleText(QStringLiteral("en_US"), QStringLiteral("a"), QStringLiteral("k=en-a"));
    texts.addLocaleText(QStringLiteral("en_US"), QStringLiteral("b"), QStringLiteral("k=en-b"));
    texts.addLocaleText(QStringLiteral("ka_GE"), QStringLiteral("a"), QStringLiteral("k=ka-a"));
    EXPECT_EQ(texts.find(QStringLiteral("en_US"), QStringLiteral("a"), QStringLiteral("k")),
              QStringLiteral("en-a"));
    EXPECT_EQ(texts.find(QStringLiteral("en_US"), QStringLiteral("b"), QStringLiteral("k")),
              QStringLiteral("en-b"));
    EXPECT_EQ(texts.find(QStringLiteral("ka_GE"), QStringLiteral("a"), QStringLiteral("k")),
              QStringLiteral("ka-a"));
    EXPECT_EQ(texts.find(QStringLiteral("ru_RU"), QStringLiteral("a"), QStringLiteral("k")), std::nullopt);
}

// A second load for the same language and bundle merges by key: after a=1, b=2 and then b=3, a is
// still 1 and b is 3.
TEST(LocaleTexts, LaterLoadOverwritesItsKeysAndKeepsTheRest) {
    LocaleTexts texts;
    texts.addLocaleText(kLang, kBundle, QStringLiteral("a=1\r\nb=2"));
    texts.addLocaleText(kLang, kBundle, QStringLiteral("b=3"));
    EXPECT_EQ(texts.find(kLang, kBundle, QStringLiteral("a")), QStringLiteral("1"));
    EXPECT_EQ(texts.find(kLang, kBundle, QStringLiteral("b")), QStringLiteral("3"));
}

TEST(LocaleTexts, RefusesOversizeTextWhole) {
    LocaleTexts texts;
    // The valid line adds 5 characters to a filler of kMaxTextChars, so the whole is over the
    // limit. It also proves that nothing is stored before the size is checked: otherwise a=b would
    // be left behind.
    QString big = QStringLiteral("a=b\r\n");
    big += QString(LocaleTexts::kMaxTextChars, QLatin1Char('x'));
    EXPECT_FALSE(texts.addLocaleText(kLang, kBundle, big));
    EXPECT_TRUE(texts.isEmpty());
}

}  // namespace
