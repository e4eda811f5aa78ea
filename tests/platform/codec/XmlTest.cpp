/*
 * Checks the XML wrapper over pugixml: parsing, reading texts and attributes, line end handling,
 * error reporting, the size limit and writing. A parse gives a result holding either a document or
 * an error text, so tests check ok() before they touch the document. Several tests feed written
 * output back into the parser to show that content survives the trip.
 */
#include <gtest/gtest.h>

#include "platform/Trace.h"
#include "platform/codec/Xml.h"

using platform::Xml;
using platform::XmlLineEnds;

namespace {

TEST(Xml, ReadsTrimmedTextsAndAttributes) {
    const auto parsed =
        Xml::parse(QByteArray("<config version=\"12\">\n"
                              "  <version>  7 </version>\n"
                              "  <name>\xe1\x83\x91\xe1\x83\xa3\xe1\x83\xa0\xe1\x83\x90</name>\n"
                              "  <mixed> a<![CDATA[<b>]]>c </mixed>\n"
                              "  <escaped>&lt;&amp;&gt;</escaped>\n"
                              "</config>"));
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    // A pugixml node is a light handle into its document, so the parse result must stay alive as
    // long as the node is used.
    const pugi::xml_node root = parsed.document->document_element();
    EXPECT_EQ(Xml::attribute(root, "version"), "12");
    // An absent attribute, like a missing child further down, reads as an empty string and raises
    // no error.
    EXPECT_EQ(Xml::attribute(root, "absent"), "");
    EXPECT_EQ(Xml::childText(root, "version"), "7");
    EXPECT_EQ(Xml::childText(root, "name"),
              QString::fromUtf8("\xe1\x83\x91\xe1\x83\xa3\xe1\x83\xa0\xe1\x83\x90"));
    // The text " a", the CDATA "<b>" and the text "c " are joined first, and only the outer spaces
    // are trimmed.
    EXPECT_EQ(Xml::childText(root, "mixed"), "a<b>c");
    EXPECT_EQ(Xml::childText(root, "escaped"), "<&>");
    EXPECT_EQ(Xml::childText(root, "missing"), "");
    // The raw form skips the trimming that childText applied to this same element.
    EXPECT_EQ(Xml::rawText(root.child("version")), "  7 ");
}

TEST(Xml, LineEndsAreNormalisedOrKeptAsAsked) {
    const QByteArray locale =
        "<locales><en_US>words.yes=Yes\r\nwords.no=No\r\n</en_US><crOnly>\r\n</crOnly></locales>";
    const auto normal = Xml::parse(locale);
    const auto kept = Xml::parse(locale, XmlLineEnds::KeepAsIs);
    ASSERT_TRUE(normal.ok() && kept.ok());
    const pugi::xml_node normalRoot = normal.document->document_element();
    const pugi::xml_node keptRoot = kept.document->document_element();
    EXPECT_EQ(Xml::rawText(normalRoot.child("en_US")), "words.yes=Yes\nwords.no=No\n");
    EXPECT_EQ(Xml::rawText(keptRoot.child("en_US")), "words.yes=Yes\r\nwords.no=No\r\n");
    // Trimming takes the final CR LF away but leaves the one between the two entries alone.
    EXPECT_EQ(Xml::text(keptRoot.child("en_US")), "words.yes=Yes\r\nwords.no=No");
    // By default pugixml discards text made only of white space, so the parser has to ask for such
    // text to be kept.
    EXPECT_EQ(Xml::rawText(keptRoot.child("crOnly")), "\r\n");

    // The kept line ends survive writing and reading again.
    const auto again = Xml::parse(Xml::write(*kept.document), XmlLineEnds::KeepAsIs);
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    EXPECT_EQ(Xml::rawText(again.document->document_element().child("en_US")),
              "words.yes=Yes\r\nwords.no=No\r\n");
}

TEST(Xml, BadDocumentsGiveAClearError) {
    struct Case {
        const char* name;
        QByteArray text;
    };
    // The last case gives its length, 3 + 1 + 4 = 8, so that the NUL and the closing tag after it
    // are part of the input.
    const Case cases[] = {
        {"empty", ""},
        {"no root element", "<!-- only a comment -->"},
        {"unclosed element", "<config><version>7</config>"},
        {"text after the root", "<a/>junk<"},
        {"NUL inside", QByteArray("<a>\0</a>", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TraceCapture capture;
        const auto parsed = Xml::parse(c.text);
        EXPECT_FALSE(parsed.ok());
        EXPECT_FALSE(parsed.error.isEmpty());
        // The error handed to the caller must also appear in the trace, with the same wording.
        EXPECT_TRUE(capture.contains(parsed.error));
    }
    EXPECT_TRUE(Xml::parse(QByteArray("<a>x</a>")).error.isEmpty());
}

TEST(Xml, RefusesOversizeInput) {
    QByteArray huge = "<a>";
    // The filler alone fills the limit, and the seven bytes of tags push the input over it.
    huge.append(QByteArray(Xml::maxInputBytes, 'x'));
    huge.append("</a>");
    platform::TraceCapture capture;
    const auto parsed = Xml::parse(huge);
    EXPECT_FALSE(parsed.ok());
    EXPECT_TRUE(parsed.error.contains("limit"));
}

TEST(Xml, WritesUtf8WithoutDeclaration) {
    pugi::xml_document doc;
    pugi::xml_node event = doc.append_child("EVENT");
    event.append_child("EventName").text().set("openGame");
    event.append_child("EventParams").text().set("game?TableId=5&Lang=ka_GE");
    event.append_child("Title").text().set("\xe1\x83\x91\xe1\x83\xa3\xe1\x83\xa0\xe1\x83\x90");
    const QByteArray text = Xml::write(doc);
    // The default output is compact, with no declaration and no line breaks. The ampersand is
    // escaped, while the Georgian letters stay as plain UTF-8 bytes.
    EXPECT_EQ(text,
              "<EVENT><EventName>openGame</EventName><EventParams>game?TableId=5&amp;Lang=ka_GE</EventParams>"
              "<Title>\xe1\x83\x91\xe1\x83\xa3\xe1\x83\xa0\xe1\x83\x90</Title></EVENT>");
    const auto back = Xml::parse(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(Xml::childText(back.document->document_element(), "EventParams"), "game?TableId=5&Lang=ka_GE");
    // Passing true turns on indentation, four spaces for each level.
    EXPECT_TRUE(Xml::write(doc, true).contains("\n    <EventName>"));
    // A single node can be written too, which gives just its own subtree.
    EXPECT_EQ(Xml::write(event.child("EventName")), "<EventName>openGame</EventName>");
}

}  // namespace
