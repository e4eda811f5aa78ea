/*
 * Checks the JSON writer and reader used for payloads. The writer produces text without non-ASCII
 * characters, which later byte conversions cannot harm. The reader takes the first value and
 * ignores what follows, which is how the zero fill of decrypted data passes, and it limits
 * nesting.
 */
#include <gtest/gtest.h>

#include <limits>

#include "link/codec/PayloadJson.h"
#include "platform/Trace.h"

using link::Json;
using link::PayloadJson;

TEST(PayloadJson, WriterEscapesControlsAndEveryNonAsciiCharacter) {
    const struct {
        const char* name;
        Json value;
        const char* written;
    } cases[] = {
        {"plain", "abc/def", R"("abc/def")"},
        {"quote and backslash", "a\"b\\c", R"("a\"b\\c")"},
        {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"other controls", std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {"DEL stands as itself", "a\x7f\\u007f", "\"a\x7f\\\\u007f\""},
        {"latin-1", "\xc3\xbc", R"("\u00fc")"},
        {"georgian", "\xe1\x83\x90", R"("\u10d0")"},
        {"cyrillic", "\xd0\x96", R"("\u0416")"},
        {"above U+FFFF", "\xf0\x9f\x98\x80", R"("\ud83d\ude00")"},
        {"not finite", std::numeric_limits<double>::infinity(), "null"},
        {"record", Json::parse(R"({"b":1,"a":[true,null,1.5]})"), R"({"b":1,"a":[true,null,1.5]})"},
    };
    // A character above U+FFFF is written as a surrogate pair, infinity as null, and a slash or
    // DEL is left as it is. Members keep their order, b before a.
    for (const auto& c : cases) EXPECT_EQ(PayloadJson::write(c.value), c.written) << c.name;
}

TEST(PayloadJson, ReaderTakesOneValueAndIgnoresTheRest) {
    // The reader is laxer than the JSON standard: raw line feeds, tabs and carriage returns inside
    // a string are accepted and kept.
    const struct {
        const char* name;
        QByteArray text;
        Json value;
    } cases[] = {
        {"zero fill", QByteArray("{\"3\":1}\0\0\0\0\0\0\0", 14), Json{{"3", 1}}},
        {"trailing text", "[1,2]] and more", Json{1, 2}},
        {"leading blanks", "  \r\n {}", Json::object()},
        {"number", "42\0", Json(42)},
        {"raw line feed in a string", "{\"a\":\"x\ny\"}", Json{{"a", "x\ny"}}},
        {"raw tab and CR in a string", "[\"\t\r\"]", Json{"\t\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto value = PayloadJson::read(c.text);
        ASSERT_TRUE(value);
        EXPECT_EQ(*value, c.value);
    }
}

TEST(PayloadJson, UnreadableTextIsTracedByPositionOnly) {
    // Nothing at all, a zero byte before the value, an unfinished string and a bare word. Zero
    // bytes are ignored after a value but not in front of it.
    for (const QByteArray& text :
         {QByteArray(), QByteArray("\0{}", 3), QByteArray("{\"pw\":\"hunter2"), QByteArray("hunter2")}) {
        platform::TraceCapture capture;
        EXPECT_FALSE(PayloadJson::read(text));
        ASSERT_EQ(capture.lines().size(), 1);
        // Parser messages tend to quote the text near the error, and payloads can hold passwords.
        EXPECT_FALSE(capture.lines().front().contains("hunter2"));
    }
}

TEST(PayloadJson, NestingIsBounded) {
    // Exactly maxDepth levels are still read.
    const QByteArray deepest =
        QByteArray(PayloadJson::maxDepth, '[') + QByteArray(PayloadJson::maxDepth, ']');
    EXPECT_TRUE(PayloadJson::read(deepest));
    platform::TraceCapture capture;
    // The brackets are not closed either, but the depth must be reported, which shows that reading
    // stops at the limit and not at the end of the text.
    EXPECT_FALSE(PayloadJson::read(QByteArray(100'000, '[')));
    EXPECT_TRUE(capture.contains("nested deeper"));
}
