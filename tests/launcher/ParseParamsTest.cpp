/*
 * Pins down how WindowManager::parseParams turns the query of a link into an ordered block of keys
 * and values. The table holds one link per rule with its exact expected entries, and the separate
 * tests cover the trace for a refused key and the bound on the number of keys.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "launcher/windows/WindowManager.h"
#include "platform/Trace.h"

namespace {

using launcher::WindowManager;
using Pairs = std::vector<std::pair<QString, QString>>;

struct LinkCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* link;
    Pairs expected;
};

// A repeated key keeps its first place but takes the last value: Status stays second and ends as
// 2. A value stops at the next equals sign and the query at the next question mark, so "a=b=c?d=e"
// leaves only a with b.
const LinkCase linkCases[] = {
    {"empty", "", {}},
    {"noQuestionMark", "game.html", {}},
    {"example",
     "game.html?TableId=7&Status=1&Lang=en_US&Status=2",
     {{"TableId", "7"}, {"Status", "2"}, {"Lang", "en_US"}}},
    {"secondQuestionMarkEndsQuery", "page?a=b=c?d=e", {{"a", "b"}}},
    {"base64ValueCutAtEquals", "p?SessionKey=abc=&x=1", {{"SessionKey", "abc"}, {"x", "1"}}},
    {"nothingDecoded", "p?a=%41+b&c=\"q\"", {{"a", "%41+b"}, {"c", "\"q\""}}},
    {"emptyValue", "p?a=", {{"a", ""}}},
    {"pieceWithoutEqualsSkipped", "p?flag&b=2", {{"b", "2"}}},
    {"emptyKeySkipped", "p?=1&b=2", {{"b", "2"}}},
    {"emptyPiecesSkipped", "p?&&b=2&", {{"b", "2"}}},
    {"pageIgnored", "http://host/root/game.html?UserName=u", {{"UserName", "u"}}},
    {"keyNotAnElementName", "p?1abc=x&<a>=y&a b=z&ok=1", {{"ok", "1"}}},
    {"emptyQuery", "p?", {}},
};

class ParseParamsTest : public testing::TestWithParam<LinkCase> {};

TEST_P(ParseParamsTest, BuildsBlock) {
    const LinkCase& c = GetParam();
    const auto block = WindowManager::parseParams(QString::fromUtf8(c.link));
    EXPECT_EQ(block.entries(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseParamsTest, testing::ValuesIn(linkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ParseParamsLimits, BadKeyIsTracedNotFatal) {
    platform::TraceCapture capture;
    const auto block = WindowManager::parseParams(QStringLiteral("p?9=x"));
    EXPECT_TRUE(block.isEmpty());
    EXPECT_TRUE(capture.contains(QStringLiteral("not an element name")));
}

TEST(ParseParamsLimits, KeysBeyondTheBoundAreDropped) {
    QString link = QStringLiteral("p?");
    // Makes ten distinct keys more than the bound. The k0 added afterwards repeats a key, so it
    // cannot raise the count either.
    for (size_t i = 0; i < WindowManager::maxLinkKeys + 10; ++i) link += QStringLiteral("k%1=v&").arg(i);
    link += QStringLiteral("k0=last");
    const auto block = WindowManager::parseParams(link);
    EXPECT_EQ(block.size(), WindowManager::maxLinkKeys);
}

}  // namespace
