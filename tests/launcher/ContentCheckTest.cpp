/*
 * Checks two decisions about cached content: whether bytes are usable as an image or a text, and
 * whether a saved path can be carried over to the cache now in use. The content checks work on
 * bytes in memory, while the path test needs a storage in a temporary folder to have a root. The
 * tables print their label or path on failure, as several rows share one test.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "LauncherDocuments.h"
#include "launcher/loader/ContentCache.h"
#include "launcher/loader/ContentCheck.h"
#include "platform/storage/FileStorage.h"
#include "support/MisbehavingHttpsServer.h"

namespace {

using launcher::ContentCheck;
using launcher_test::LauncherDocuments;
using testing_support::MisbehavingHttpsServer;

TEST(ContentCheckTest, AnImageMustDecodeWhole) {
    const QByteArray png = LauncherDocuments::png(Qt::red);
    const QByteArray jpeg = MisbehavingHttpsServer::jpeg(Qt::blue);
    struct Case {
        const char* what;
        QByteArray bytes;
        bool usable;
    };
    // The cut samples keep a valid beginning, so looking at the signature alone would accept them.
    // The hardest one lacks just the two bytes of the JPEG end marker, which decoders often
    // forgive. Extra bytes after a complete picture do no harm.
    const Case cases[] = {
        {"png", png, true},
        {"jpeg", jpeg, true},
        {"jpeg with padding after its end", jpeg + QByteArray(16, '\0'), true},
        {"cut png", MisbehavingHttpsServer::cutShort(png, 0.8), false},
        {"cut jpeg", MisbehavingHttpsServer::cutShort(jpeg, 0.6), false},
        {"jpeg cut just before its end marker", jpeg.first(jpeg.size() - 2), false},
        {"error page", "<html><body>Service Unavailable</body></html>", false},
        {"empty", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentCheck::isUsable(ContentCheck::Kind::Image, c.bytes), c.usable) << c.what;
}

TEST(ContentCheckTest, ATextMustBeUtf8) {
    EXPECT_TRUE(ContentCheck::isUsable(ContentCheck::Kind::Text, LauncherDocuments::localeKa()));
    // An empty text is usable, unlike an empty image.
    EXPECT_TRUE(ContentCheck::isUsable(ContentCheck::Kind::Text, {}));
    // The bytes ff and fe cannot occur anywhere in UTF-8.
    EXPECT_FALSE(ContentCheck::isUsable(ContentCheck::Kind::Text, "words=\xff\xfe"));
    // The byte e1 opens a sequence of three bytes and only two are there, as when a download stops
    // inside a letter.
    EXPECT_FALSE(ContentCheck::isUsable(ContentCheck::Kind::Text, "cut in a letter \xe1\x83"));
}

// Saved paths of another root keep the part from the entry's own folder on; nothing else is
// taken from them.
TEST(ContentCacheTest, RebasesSavedPathsOfAnotherRootOntoItsOwn) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    platform::FileStorage storage(directory.path());
    const launcher::ContentCache cache(storage);
    // Expectations are built on the root the cache itself reports, so they do not depend on how
    // the temporary folder's path is spelled.
    const QString root = cache.path();
    struct Case {
        QString saved;
        QString rebased;  // empty: refused
    };
    // The part to keep starts at the last folder named like the entry: in the path with two "Bura"
    // folders, "/home/u/Bura/games/" is dropped. A path without that folder is refused, and so is
    // one with ".." either before or after it, even where the rest looks usable.
    const Case cases[] = {
        {root + "/Bura/images/img.png", root + "/Bura/images/img.png"},
        {"/old/place/Bura/images/lobbyButton/over.png", root + "/Bura/images/lobbyButton/over.png"},
        {"/home/u/Bura/games/Bura/source/locale/ka_GE/r.properties",
         root + "/Bura/source/locale/ka_GE/r.properties"},
        {"C:/Users/u/AppData/Bura/source", root + "/Bura/source"},
        {"/old/place/Domino/images/img.png", {}},
        {"/etc/passwd", {}},
        {"/old/Bura/images/../../../etc/passwd", {}},
        {root + "/../outside/Bura/images/img.png", {}},
        {root + "/Bura/images/../../x", {}},
    };
    for (const Case& c : cases) {
        const auto rebased = cache.rebased(c.saved, QStringLiteral("Bura"));
        // A refusal becomes an empty text here, which equals the empty expectation in the table.
        EXPECT_EQ(rebased.value_or(QString()), c.rebased) << c.saved.toStdString();
    }
}

}  // namespace
