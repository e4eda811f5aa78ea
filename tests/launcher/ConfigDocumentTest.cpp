/*
 * Checks how a configuration document is parsed, stored, read and merged, working on XML literals
 * and byte arrays alone, with no file or network. Tests that need a document get it from parse,
 * which reports the parser's message on failure; the refusal tests call fromXml and fromLocalFile
 * directly, because there the missing result is what they check. Version comparison and the
 * readers of the root settings run from tables, so a new case is a new row. The merge tests
 * compare the whole serialized text, so the order of elements counts as much as their content.
 */
#include <gtest/gtest.h>

#include "launcher/loader/ConfigDocument.h"
#include "launcher/loader/XmlText.h"

namespace {

using launcher::ConfigDocument;

// The two sides are not interchangeable: newer says whether the server's text counts as greater
// than the local one, and equal texts give false.
struct VersionCase {
    const char* server;
    const char* local;
    bool newer;
};

// Versions are compared character by character, not as numbers. "10" against "9" is decided by '1'
// being less than '9', so it is not newer, while "2" is newer than "10". A text that continues the
// other one is greater, as "1.0.1" over "1.0", "00" over "0" and "1" over the empty text. "a" is
// greater than "B" because lower-case letters follow the capitals in Unicode.
const VersionCase versionCases[] = {
    {"10", "9", false},     {"2", "10", true},      {"1", "", true},  {"", "", false},   {"5", "5", false},
    {"1.10", "1.9", false}, {"1.0.1", "1.0", true}, {"a", "B", true}, {"0", "0", false}, {"00", "0", true},
};

class VersionComparisonTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionComparisonTest, ComparesAsText) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(ConfigDocument::isNewerVersion(QString::fromUtf8(c.server), QString::fromUtf8(c.local)),
              c.newer)
        << c.server << " vs " << c.local;
}

// The cases are numbered by gtest, since texts such as "1.10" or an empty one cannot serve as test
// names.
INSTANTIATE_TEST_SUITE_P(Cases, VersionComparisonTest, testing::ValuesIn(versionCases));

// Meant only for XML that has to parse. It reports with EXPECT_TRUE because the ASSERT macros
// return without a value and so cannot stand in a function that returns a document.
ConfigDocument parse(const char* xml) {
    QString error;
    auto document = ConfigDocument::fromXml(QByteArray(xml), &error);
    EXPECT_TRUE(document.has_value()) << error.toStdString();
    return std::move(*document);
}

TEST(ConfigDocumentTest, DefaultDocumentHoldsOnlyVersionZero) {
    EXPECT_EQ(ConfigDocument::defaultDocument().toXml(), QByteArray("<config><version>0</version></config>"));
}

TEST(ConfigDocumentTest, LocalFileIsBase64OfUtf8Xml) {
    // The blanks around the 3 and the Georgian letter, three bytes in UTF-8, are there to show
    // that trimming and non-ASCII text survive the way through the local file.
    const ConfigDocument document = parse(
        "<config><version> 3 </version><language>ka_GE</language>"
        "<UserName>\xe1\x83\x92</UserName></config>");
    const QByteArray file = document.toLocalFile();
    EXPECT_EQ(QByteArray::fromBase64(file), document.toXml());
    // The Base64 text is one unbroken line, without the line wrapping some encoders add.
    EXPECT_FALSE(file.contains('\n'));
    QString error;
    const auto back = ConfigDocument::fromLocalFile(file, &error);
    ASSERT_TRUE(back.has_value()) << error.toStdString();
    EXPECT_EQ(back->version(), QStringLiteral("3"));
    EXPECT_EQ(back->userName(), QString::fromUtf8("\xe1\x83\x92"));
}

TEST(ConfigDocumentTest, RefusesWhatIsNotAConfigDocument) {
    // Four ways to fail: text without markup, a root that is never closed, well-formed XML with
    // another root name, and no input at all. Each must also leave a message in error.
    const char* inputs[] = {"not xml", "<config><version>1</config>", "<other/>", ""};
    for (const char* input : inputs) {
        QString error;
        EXPECT_FALSE(ConfigDocument::fromXml(QByteArray(input), &error).has_value()) << input;
        EXPECT_FALSE(error.isEmpty());
    }
    QString error;
    // An asterisk is not in the Base64 alphabet, so no XML can come out of this text.
    EXPECT_FALSE(ConfigDocument::fromLocalFile(QByteArray("***"), &error).has_value());
}

TEST(ConfigDocumentTest, RefusesDeepNesting) {
    QByteArray xml = "<config>";
    // One level more than maxDepth below the root, so the limit is passed whether or not the root
    // itself is counted. The tags are closed properly, which leaves the depth as the only reason
    // to refuse.
    for (int i = 0; i < launcher::XmlText::maxDepth + 1; ++i) xml += "<a>";
    for (int i = 0; i < launcher::XmlText::maxDepth + 1; ++i) xml += "</a>";
    xml += "</config>";
    QString error;
    EXPECT_FALSE(ConfigDocument::fromXml(xml, &error).has_value());
    // The wording is checked to tell this refusal from one for malformed XML.
    EXPECT_TRUE(error.contains(QStringLiteral("nested")));
}

// A document and the value each root reader must give for it; everything after xml is an
// expectation.
struct ReaderCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* xml;
    const char* defaultApp;
    bool showButtons;
    bool multiWindow;
    int yOffset;
    const char* language;
    const char* userName;
    bool autoLogin;
};

// A missing element, a blank one and the literal text "null" all read as the default: language
// "ka_GE", no user name, no automatic login. For showButtonsInApp and multiWindow "true" and
// "True" count, but "TRUE" does not. The autologin text "yes" reads as true and "false" as false.
// An offset must be a number as a whole, so "12px" gives 0 and not 12.
const ReaderCase readerCases[] = {
    {"allMissing", "<config/>", "", false, false, 0, "ka_GE", "", false},
    {"nullTexts",
     "<config><language>null</language><UserName>null</UserName><autologin>null</autologin></config>", "",
     false, false, 0, "ka_GE", "", false},
    {"emptyTexts", "<config><language> </language><UserName/><autologin></autologin></config>", "", false,
     false, 0, "ka_GE", "", false},
    {"set",
     "<config><defaultApp> Backgammon </defaultApp><showButtonsInApp>true</showButtonsInApp>"
     "<multiWindow>True</multiWindow><Yoffset>40</Yoffset><language>en_US</language><UserName>u</UserName>"
     "<autologin>yes</autologin></config>",
     "Backgammon", true, true, 40, "en_US", "u", true},
    {"capitalsAreFalse",
     "<config><showButtonsInApp>TRUE</showButtonsInApp><autologin>false</autologin></config>", "", false,
     false, 0, "ka_GE", "", false},
    {"badOffset", "<config><Yoffset>12px</Yoffset></config>", "", false, false, 0, "ka_GE", "", false},
};

class ConfigReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ConfigReaderTest, ReadsRootSettings) {
    const ReaderCase& c = GetParam();
    const ConfigDocument document = parse(c.xml);
    EXPECT_EQ(document.defaultApp(), QString::fromUtf8(c.defaultApp));
    EXPECT_EQ(document.showButtonsInApp(), c.showButtons);
    EXPECT_EQ(document.multiWindow(), c.multiWindow);
    EXPECT_EQ(document.yOffset(), c.yOffset);
    EXPECT_EQ(document.language(), QString::fromUtf8(c.language));
    EXPECT_EQ(document.userName(), QString::fromUtf8(c.userName));
    EXPECT_EQ(document.autoLogin(), c.autoLogin);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigReaderTest, testing::ValuesIn(readerCases),
                         [](const testing::TestParamInfo<ReaderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ConfigMergeTest, KeepsServerSettingsReplacesAppsAndDropsPasswords) {
    // The server document has a pass in its root and one in an entry, and the local entry has one
    // inside flashVars, so removal is tested at different depths.
    const ConfigDocument server = parse(
        "<config><version>2</version><language>ru_RU</language><pass>secret</pass><defaultApp>A</defaultApp>"
        "<apps><a><appName>A</appName><pass>p</pass></a><b><appName>B</appName></b></apps></config>");
    const ConfigDocument local = parse(
        "<config><version>1</version><apps><x><appName>A</appName><bannerURL>/c/A/img.png"
        "</bannerURL><flashVars><pass>x</pass></flashVars></x></apps></config>");
    // The given entries replace the server's list as a whole: B has no counterpart here and
    // disappears. The entry is a node of local's tree, so local has to live until the merge is
    // done. The three remembered texts go to language, autologin and UserName, in that order.
    const ConfigDocument merged =
        ConfigDocument::merged(server, {local.apps()[0]}, ConfigDocument::Remembered{"ka_GE", "", "bob"});
    // Language keeps its place because the server document already has one, while autologin and
    // UserName are appended at the end. A remembered empty text is written as an element with
    // empty text, and flashVars stays as an empty element after its pass is taken out.
    EXPECT_EQ(
        merged.toXml().toStdString(),
        QByteArray("<config><version>2</version><language>ka_GE</language><defaultApp>A</defaultApp>"
                   "<apps><x><appName>A</appName><bannerURL>/c/A/img.png</bannerURL><flashVars/></x></apps>"
                   "<autologin></autologin><UserName>bob</UserName></config>")
            .toStdString());
}

TEST(ConfigMergeTest, WritesNullWhenNothingWasRemembered) {
    const ConfigDocument server = parse("<config><version>1</version><apps/></config>");
    // Without remembered values the three elements get the literal text "null"; language is
    // appended too, since this server document has none.
    const ConfigDocument merged = ConfigDocument::merged(server, {}, std::nullopt);
    EXPECT_EQ(merged.toXml().toStdString(),
              QByteArray("<config><version>1</version><apps/><language>null</language>"
                         "<autologin>null</autologin><UserName>null</UserName></config>")
                  .toStdString());
    // The written "null" reads back as the default language, so it never reaches a caller as a
    // language name.
    EXPECT_EQ(merged.language(), QStringLiteral("ka_GE"));
}

}  // namespace
