/*
 * Checks that locale files are packed into one XML document and can be read back unchanged. Each
 * text becomes an element named after its language, and the exact output is compared as bytes
 * before a round trip through the parser. Decoding is tested apart: it accepts only valid UTF-8
 * and reports anything else as no value.
 */
#include <gtest/gtest.h>

#include "launcher/loader/app_objects/AppLocales.h"
#include "platform/codec/Xml.h"

namespace {

using launcher::AppLocales;
using Texts = std::vector<std::pair<QString, QString>>;

struct DocumentCase {
    const char* name;
    Texts texts;
    const char* document;
};

const DocumentCase documentCases[] = {
    {"none", {}, "<locales></locales>"},
    {"one", {{"ka_GE", "a=b\r\n"}}, "<locales><ka_GE>a=b\r\n</ka_GE></locales>"},
    {"escapesOnlyThree",
     {{"en_US", "x=Tom & \"Jerry\" <b>'s</b>\r\n"}},
     "<locales><en_US>x=Tom &amp; \"Jerry\" &lt;b&gt;'s&lt;/b&gt;\r\n</en_US></locales>"},
    {"sameLanguageTwice",
     {{"ka_GE", "a=1"}, {"en_US", "b=2"}, {"ka_GE", "c=3"}},
     "<locales><ka_GE>a=1</ka_GE><en_US>b=2</en_US><ka_GE>c=3</ka_GE></locales>"},
    {"nonAscii", {{"ru_RU", "\xd0\xb4\xd0\xb0"}}, "<locales><ru_RU>\xd0\xb4\xd0\xb0</ru_RU></locales>"},
};

class AppLocalesDocumentTest : public testing::TestWithParam<DocumentCase> {};

TEST_P(AppLocalesDocumentTest, WritesTheDocumentExactly) {
    const DocumentCase& c = GetParam();
    EXPECT_EQ(AppLocales::document(c.texts).toUtf8(), QByteArray(c.document));
}

INSTANTIATE_TEST_SUITE_P(Cases, AppLocalesDocumentTest, testing::ValuesIn(documentCases),
                         [](const testing::TestParamInfo<DocumentCase>& info) {
                             // The case name becomes part of the test name, so it must be unique
                             // and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST(AppLocalesTest, ReaderKeepingLineEndsGetsTheFileBack) {
    const QString file =
        QStringLiteral("words.a=Tom & Jerry\r\nwords.b=<b>bold</b> > 1\r\n\r\nerrors.c=x\r\n");
    const QString document = AppLocales::document({{"ka_GE", file}, {"en_US", QStringLiteral("k=v\r\n")}});
    // XML parsing normally turns \r\n into \n, so the file comes back whole only when line ends
    // are kept.
    const auto parsed = platform::Xml::parse(document, platform::XmlLineEnds::KeepAsIs);
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    const pugi::xml_node root = parsed.document->document_element();
    EXPECT_EQ(platform::Xml::rawText(root.child("ka_GE")), file);
    EXPECT_EQ(platform::Xml::rawText(root.child("en_US")), QStringLiteral("k=v\r\n"));
}

TEST(AppLocalesTest, DecodesOnlyUtf8) {
    EXPECT_EQ(AppLocales::decode(QByteArray("a=\xe1\x83\x92\r\n")), QString::fromUtf8("a=\xe1\x83\x92\r\n"));
    EXPECT_FALSE(AppLocales::decode(QByteArray("a=\xff\xfe")).has_value());
    // Empty input is valid and gives an empty text, unlike the bad bytes above, which give no
    // value.
    EXPECT_EQ(AppLocales::decode(QByteArray()), QString());
}

}  // namespace
