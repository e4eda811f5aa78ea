/*
 * Checks the parser that turns a locales document into a list of language and text entries, one
 * for each child element of the root. Failure is reported as an empty optional plus a reason,
 * which keeps it apart from a valid document with no entries.
 */
#include "link/resources/AppLocalesDocument.h"

#include <gtest/gtest.h>

namespace {

using link::AppLocalesDocument;

TEST(AppLocalesDocument, KeepsCarriageReturnLineEndsAndDecodesReferences) {
    // XML readers turn CR LF into LF by the standard, so parse has to preserve the carriage
    // returns deliberately.
    const QString doc = QStringLiteral(
        "<locales><en_US>a=x &amp; y\r\nb=&lt;b&gt;\r\n</en_US><ka_GE>a=ა\r\n</ka_GE></locales>");
    const auto entries = AppLocalesDocument::parse(doc);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 2);
    EXPECT_EQ((*entries)[0].language, QStringLiteral("en_US"));
    EXPECT_EQ((*entries)[0].text, QStringLiteral("a=x & y\r\nb=<b>\r\n"));
    EXPECT_EQ((*entries)[1].language, QStringLiteral("ka_GE"));
    EXPECT_EQ((*entries)[1].text, QStringLiteral("a=ა\r\n"));
}

TEST(AppLocalesDocument, KeepsDocumentOrderAndRepeatedLanguages) {
    const auto entries = AppLocalesDocument::parse(
        QStringLiteral("<locales><ru_RU>a=1</ru_RU><en_US/><ru_RU>a=2</ru_RU></locales>"));
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 3);
    // The self-closed element still yields an entry, and the second ru_RU is not merged into the
    // first, hence three entries.
    EXPECT_EQ((*entries)[1].text, QString());
    EXPECT_EQ((*entries)[2].text, QStringLiteral("a=2"));
}

TEST(AppLocalesDocument, EmptyRootHasNoEntries) {
    const auto entries = AppLocalesDocument::parse(QStringLiteral("<locales></locales>"));
    ASSERT_TRUE(entries.has_value());
    EXPECT_TRUE(entries->isEmpty());
}

TEST(AppLocalesDocument, MalformedDocumentsFailWithAReason) {
    // In turn: no content, an unclosed root, a mismatched end tag, plain text and two roots.
    for (const char* text : {"", "<locales>", "<locales><en_US>a=b</locales>", "not xml", "<a/><b/>"}) {
        QString error;
        EXPECT_FALSE(AppLocalesDocument::parse(QString::fromUtf8(text), &error).has_value()) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

}  // namespace
