/*
 * Builds a small content tree in a temporary directory and asks ContentTree for paths directly,
 * with no server or socket. SetUp() writes the files before each test, content() names a file
 * below the content root, and tree() makes a ContentTree over both roots with a fixed base
 * address. The tests then compare status, type and bytes for rewritten documents, locale files,
 * images drawn from SVG, refused paths and a refused method.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "content_server/ContentTree.h"

using sandbox::ContentTree;

namespace {

// ASSERT_TRUE returns from the enclosing function, which must be void; here it leaves only this
// helper, not the calling test. The file is flushed and closed when the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ContentTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        writeFile(content("promotions/doc.properties"), "<a>@BASE_URL@/x.png</a>");
        writeFile(content("apps/A/plain.properties"), "k=@BASE_URL@");
        writeFile(content("apps/A/icon.svg"),
                  "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                  "<rect width='40' height='20' fill='#ff0000'/></svg>");
        writeFile(m_dir.filePath("locale/ka_GE/resources.properties"), "a=b\r\n");
        // This file lies beside the content root, so /apps/../../secret.txt would reach it if the
        // dots were followed. The link below reaches it from inside the tree without any dots.
        writeFile(m_dir.filePath("secret.txt"), "outside");
        QFile::link(m_dir.filePath("secret.txt"), content("apps/A/link.txt"));
    }
    QString content(const QString& relative) const { return m_dir.filePath("content/" + relative); }
    ContentTree tree() {
        return ContentTree(m_dir.filePath("content"), m_dir.filePath("locale"), "https://h:1");
    }

    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(ContentTreeTest, ServerDocumentNamesTheServersOwnAddress) {
    ContentTree t = tree();
    const auto doc = t.get("/promotions/doc.properties");
    EXPECT_EQ(doc.status, 200);
    EXPECT_EQ(doc.body, "<a>https://h:1/x.png</a>");
    // The file holds the same placeholder as the promotions document, so only its place in the
    // tree makes the difference.
    EXPECT_EQ(t.get("/apps/A/plain.properties").body, "k=@BASE_URL@")
        << "only the promotions tree is rewritten";
}

TEST_F(ContentTreeTest, ServerDocumentNamesTheGameServersPortAndTable) {
    writeFile(content("promotions/game.properties"),
              "<p>@BACKGAMMON_GAME_PORT@</p><t>@BACKGAMMON_TABLE_ID@</t>");
    ContentTree t = tree();
    // Keys are given without the @ signs that surround them in the document.
    t.setDocumentValues({{"BACKGAMMON_GAME_PORT", "45123"}, {"BACKGAMMON_TABLE_ID", "102"}});
    EXPECT_EQ(t.get("/promotions/game.properties").body, "<p>45123</p><t>102</t>");
}

TEST_F(ContentTreeTest, LocaleFilesComeFromTheLocaleRoot) {
    ContentTree t = tree();
    const auto file = t.get("/locale/ka_GE/resources.properties");
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.body, "a=b\r\n");
    EXPECT_TRUE(file.contentType.startsWith("text/plain"));
}

TEST_F(ContentTreeTest, PngIsDrawnFromItsSvg) {
    ContentTree t = tree();
    const auto png = t.get("/apps/A/icon.png");
    ASSERT_EQ(png.status, 200);
    EXPECT_EQ(png.contentType, "image/png");
    const QImage image = QImage::fromData(png.body, "PNG");
    ASSERT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(image.pixelColor(20, 10), QColor(255, 0, 0));
}

TEST_F(ContentTreeTest, JpegIsDrawnFromItsSvgOnWhite) {
    ContentTree t = tree();
    const auto jpeg = t.get("/apps/A/icon.jpg");
    ASSERT_EQ(jpeg.status, 200);
    EXPECT_EQ(jpeg.contentType, "image/jpeg");
    const QImage image = QImage::fromData(jpeg.body, "JPG");
    ASSERT_EQ(image.size(), QSize(40, 20));
    const QColor centre = image.pixelColor(20, 10);
    // JPEG is lossy, so the centre is held to a range rather than to exact red as in the PNG test.
    EXPECT_GT(centre.red(), 240);
    EXPECT_LT(centre.green(), 20);
}

TEST_F(ContentTreeTest, RefusesPathsThatLeaveTheTree) {
    struct Case {
        const char* path;
        int status;
    };
    // Leaving the tree or an empty segment gives 403, also when the dots are written as %2e or the
    // separator as %5c, a backslash. The link, a missing image and a directory give 404. %ff
    // decodes to a byte that is not valid UTF-8 and gives 400.
    const Case cases[] = {
        {"/apps/../../secret.txt", 403},
        {"/apps/%2e%2e/%2e%2e/secret.txt", 403},
        {"/apps//A/plain.properties", 403},
        {"/apps/A/..%5c..%5csecret.txt", 403},
        {"/locale/../secret.txt", 403},
        {"/apps/A/link.txt", 404},
        {"/apps/A/missing.png", 404},
        {"/apps/A", 404},
        {"/apps/%ff", 400},
    };
    ContentTree t = tree();
    for (const Case& c : cases) EXPECT_EQ(t.get(c.path).status, c.status) << c.path;
}

TEST_F(ContentTreeTest, AnswersOnlyGetAndHead) {
    ContentTree t = tree();
    sandbox::HttpRequest post;
    post.method = "POST";
    post.target = "/promotions/doc.properties";
    post.version = "HTTP/1.1";
    // The target exists and answers 200 to a read, so the 405 comes from the method alone.
    EXPECT_EQ(t.answer(post).status, 405);
}
