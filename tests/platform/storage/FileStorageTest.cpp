/*
 * Tests a store that maps relative paths to files under one root folder and must never read or
 * change anything outside it. Every test gets a temporary root, acts through the store and then
 * looks at the disk directly where the store's own answer would not be proof enough. The cases
 * cover plain use, paths refused by their form, writes that fail part way, and symbolic links met
 * inside the root. Refusals and failures are reported by a false or missing result together with a
 * trace line, and existing content must survive them.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/Trace.h"
#include "platform/storage/FileStorage.h"

using platform::FileStorage;

namespace {

class FileStorageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Hidden files are listed too, so a temporary file left by a write shows up whatever its name.
    QStringList filesInRoot() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Must stay above the store, whose initializer uses its path; it is also deleted after the
    // store is gone.
    QTemporaryDir dir;
    FileStorage storage{dir.path()};
};

TEST_F(FileStorageTest, WritesReadsAndRemovesInsideTheRoot) {
    EXPECT_FALSE(storage.exists("_config.properties"));
    // A missing file gives no value at all, which callers can tell from a file without content.
    EXPECT_FALSE(storage.read("_config.properties").has_value());
    ASSERT_TRUE(storage.write("_config.properties", "PGNvbmZpZy8+"));
    EXPECT_EQ(storage.read("_config.properties"), QByteArray("PGNvbmZpZy8+"));
    EXPECT_TRUE(QFile::exists(dir.filePath("_config.properties")));

    ASSERT_TRUE(storage.write("_config.properties", ""));  // replaced whole, also by nothing
    EXPECT_EQ(storage.read("_config.properties"), QByteArray(""));

    ASSERT_TRUE(storage.write("cache/bura/icon.png", QByteArray("\x89PNG\0\1", 6)));  // parents made
    EXPECT_EQ(storage.read("cache/bura/icon.png"), QByteArray("\x89PNG\0\1", 6));
    ASSERT_TRUE(storage.makeDirectories("cache/bura/locale/en_US"));
    EXPECT_TRUE(QDir(dir.filePath("cache/bura/locale/en_US")).exists());

    // Removes a folder with all it holds; the file next to it must stay.
    EXPECT_TRUE(storage.remove("cache"));
    EXPECT_FALSE(storage.exists("cache/bura/icon.png"));
    EXPECT_TRUE(storage.remove("cache"));  // already gone
    EXPECT_TRUE(storage.exists("_config.properties"));
}

// Paths are judged by their form before the disk is touched. Absolute paths, drive letters,
// backslashes, "." and ".." steps and empty parts are all refused, even where the result would lie
// inside the root, as with "./inside.txt".
TEST_F(FileStorageTest, RefusesPathsThatCouldLeaveTheRoot) {
    ASSERT_TRUE(storage.write("inside.txt", "keep"));
    const char* refused[] = {
        "",         "/etc/passwd",  "../outside.txt", "cache/../../outside.txt",
        "cache/..", "./inside.txt", "a//b",           "a/",
        "/",        "a\\..\\b",     "C:/x",           "c:x",
    };
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        // A new capture for each path, so that every one of them has to produce its own trace.
        platform::TraceCapture capture;
        EXPECT_FALSE(storage.resolve(path).has_value());
        EXPECT_FALSE(storage.write(path, "escaped"));
        EXPECT_FALSE(storage.read(path).has_value());
        EXPECT_FALSE(storage.exists(path));
        EXPECT_FALSE(storage.makeDirectories(path));
        // "cache/.." names the root itself, so obeying this call would delete the whole store; the
        // check after the loop makes sure the root is still there.
        EXPECT_FALSE(storage.remove(path));
        EXPECT_TRUE(capture.contains("refused path"));
    }
    // Where "../outside.txt" would have landed, next to the temporary root.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).absoluteFilePath("../outside.txt")));
    EXPECT_EQ(storage.read("inside.txt"), QByteArray("keep"));
    EXPECT_TRUE(QDir(dir.path()).exists());
}

// New content becomes visible only when the producer has finished and returned true. Until then
// the old file stays readable, and a write given up leaves nothing behind.
TEST_F(FileStorageTest, AbandonedWriteKeepsTheOldFile) {
    ASSERT_TRUE(storage.write("_config.properties", "old version"));
    struct Case {
        const char* name;
        // Writes the content to the device it is given; false means give up.
        std::function<bool(QIODevice&)> produce;
    };
    const Case cases[] = {
        {"producer gives up half way",
         [](QIODevice& out) {
             out.write("new ver");
             return false;
         }},
        {"producer throws half way",
         [](QIODevice& out) -> bool {
             // The explicit bool return type is needed because a body that only throws would be
             // deduced as void, which does not fit the field.
             out.write("new ver");
             throw std::runtime_error("disk full");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TraceCapture capture;
        // An exception from the producer ends here as false and does not reach the caller.
        EXPECT_FALSE(storage.writeWith("_config.properties", c.produce));
        EXPECT_EQ(storage.read("_config.properties"), QByteArray("old version"));
        EXPECT_EQ(filesInRoot(), QStringList{"_config.properties"}) << "temporary file left behind";
        EXPECT_TRUE(capture.contains("_config.properties"));
    }
}

TEST_F(FileStorageTest, FailedCommitKeepsWhatWasThere) {
    // The target is a folder, so the final rename fails after the content was written.
    ASSERT_TRUE(storage.makeDirectories("cache/entry"));
    // Gives the folder content that would be lost if the write replaced it.
    ASSERT_TRUE(storage.write("cache/entry/keep.txt", "kept"));
    platform::TraceCapture capture;
    EXPECT_FALSE(storage.write("cache/entry", "not a folder"));
    EXPECT_EQ(storage.read("cache/entry/keep.txt"), QByteArray("kept"));
    // A file where a parent folder should be.
    EXPECT_FALSE(storage.write("cache/entry/keep.txt/child", "x"));
    // keep.txt is a file and cannot become a parent folder; the failed write must not remove it to
    // make room.
    EXPECT_EQ(storage.read("cache/entry/keep.txt"), QByteArray("kept"));
    EXPECT_FALSE(capture.lines().isEmpty());
}

// Links inside the storage folder, as a user's backup tool or another program may leave them.
class FileStorageLinkTest : public FileStorageTest {
protected:
    void SetUp() override {
        FileStorageTest::SetUp();
        ASSERT_TRUE(outside.isValid());
    }
    QString outsidePath(const QString& name) const { return QDir(outside.path()).filePath(name); }
    // Reads directly from the disk, not through the store, so the check does not depend on the
    // rules under test. The marker keeps a missing file apart from an empty one.
    static QByteArray contentOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Takes the target first and then the place of the link under the root. Parent folders are
    // made as needed: "Bura/images" first creates "Bura" and then the link in it.
    void link(const QString& target, const QString& relativePath) {
        QDir().mkpath(QFileInfo(dir.filePath(relativePath)).path());
        ASSERT_TRUE(QFile::link(target, dir.filePath(relativePath)));
    }

    QTemporaryDir outside;
};

// Reading and writing treat such a link differently. Reads, lookups and removals below it are
// refused, while a write puts a real folder in its place, so the data ends up inside the root and
// the link's target stays as it was.
TEST_F(FileStorageLinkTest, FolderLinkedOutsideTheRootIsNotReadAndIsReplacedByARealFolderOnWrite) {
    link(outside.path(), "Bura/images");
    writeFile(outsidePath("img.png"), "outside file");
    platform::TraceCapture capture;
    EXPECT_FALSE(storage.read("Bura/images/img.png").has_value());
    EXPECT_FALSE(storage.exists("Bura/images/img.png"));
    EXPECT_FALSE(storage.resolve("Bura/images/img.png").has_value());
    // Would delete img.png in the outside folder if the link were followed.
    EXPECT_FALSE(storage.remove("Bura/images/img.png"));
    EXPECT_TRUE(capture.contains("leads it out of the storage folder"));

    // A write, at any depth below it, or making a folder there, replaces the link.
    struct Case {
        const char* name;
        std::function<bool()> write;
        // The path that has to exist in the store after the call.
        const char* made;
    };
    const Case cases[] = {
        {"file in it", [&] { return storage.write("Bura/images/img.png", "download"); }, "Bura/images/img.png"},
        {"file below it", [&] { return storage.write("Bura/images/new/img.png", "download"); },
         "Bura/images/new/img.png"},
        {"folder below it", [&] { return storage.makeDirectories("Bura/images/locale"); }, "Bura/images/locale"},
        {"the folder itself", [&] { return storage.makeDirectories("Bura/images"); }, "Bura/images"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link in the first round and the real folder left by the previous case in the
        // later ones. Removing the link must not empty its target, which the outside file checked
        // below would reveal.
        storage.remove("Bura/images");
        link(outside.path(), "Bura/images");
        platform::TraceCapture replaced;
        ASSERT_TRUE(c.write());
        EXPECT_TRUE(replaced.contains("replaced by a folder"));
        const QFileInfo folder(dir.filePath("Bura/images"));
        EXPECT_TRUE(folder.isDir());
        EXPECT_FALSE(folder.isSymLink());
        EXPECT_TRUE(storage.exists(c.made));
        EXPECT_EQ(contentOf(outsidePath("img.png")), QByteArray("outside file"));
        // Hidden entries count as well: the outside folder must hold exactly the one file put
        // there at the start.
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"img.png"})
            << "nothing made outside the root";
    }
    EXPECT_EQ(storage.read("Bura/images/img.png"), std::nullopt) << "the last case made only the folder";
}

// The target does not exist, so there is no real path to compare with the root, and creating
// folders through the link would bring "not-yet" into being outside.
TEST_F(FileStorageLinkTest, DanglingFolderLinkIsReplacedAndMakesNothingOutside) {
    link(outsidePath("not-yet"), "Bura/images");
    platform::TraceCapture capture;
    EXPECT_FALSE(storage.read("Bura/images/img.png").has_value());
    ASSERT_TRUE(storage.write("Bura/images/img.png", "download"));
    EXPECT_TRUE(capture.contains("replaced by a folder"));
    EXPECT_EQ(storage.read("Bura/images/img.png"), QByteArray("download"));
    EXPECT_FALSE(QFileInfo(dir.filePath("Bura/images")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(outsidePath("not-yet")));
}

// For a link in the place of the file itself, a read depends on where it leads, but a write
// replaces it in both cases. Otherwise saving would overwrite the target, here other.properties or
// a file outside.
TEST_F(FileStorageLinkTest, FileLinkIsReplacedByTheWrittenFile) {
    struct Case {
        const char* name;
        bool targetInside;
    };
    const Case cases[] = {{"link to a file outside", false}, {"link to another file of the root", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = c.targetInside ? dir.filePath("other.properties") : outsidePath("passwords");
        writeFile(target, "not ours");
        link(target, "_config.properties");
        EXPECT_EQ(storage.read("_config.properties").has_value(), c.targetInside)
            << "a link out of the root is not read";

        platform::TraceCapture capture;
        ASSERT_TRUE(storage.write("_config.properties", "saved document"));
        EXPECT_TRUE(capture.contains("replaced by a file"));
        // The target keeps its text, so the write did not go through the link.
        EXPECT_EQ(contentOf(target), QByteArray("not ours"));
        const QFileInfo written(dir.filePath("_config.properties"));
        EXPECT_FALSE(written.isSymLink());
        EXPECT_EQ(storage.read("_config.properties"), QByteArray("saved document"));
        // The name must be free again, because creating the link in the next round fails if
        // something is already there.
        ASSERT_TRUE(storage.remove("_config.properties"));
    }
}

// The root may itself be reached through a link. Whether a path is inside has to be judged against
// the folder the root really leads to, or every file under it would seem to be outside.
TEST_F(FileStorageLinkTest, RootReachedThroughALinkWorks) {
    const QString linkedRoot = outsidePath("storage-link");
    ASSERT_TRUE(QFile::link(dir.path(), linkedRoot));
    FileStorage linked(linkedRoot);
    ASSERT_TRUE(linked.write("cache/Bura/images/img.png", "icon"));
    EXPECT_EQ(linked.read("cache/Bura/images/img.png"), QByteArray("icon"));
    // The second store uses the direct path to the same folder and so sees the same file.
    EXPECT_EQ(storage.read("cache/Bura/images/img.png"), QByteArray("icon"));
    EXPECT_TRUE(linked.makeDirectories("cache/Bura/locale"));
    EXPECT_TRUE(linked.remove("cache"));
    EXPECT_FALSE(storage.exists("cache/Bura/images/img.png"));

    // A folder link that stays inside the root is followed.
    ASSERT_TRUE(storage.makeDirectories("real"));
    // Unlike a folder link that leaves the root, this one is kept: the file written below "alias"
    // appears in "real".
    link(dir.filePath("real"), "alias");
    ASSERT_TRUE(storage.write("alias/file.txt", "through"));
    EXPECT_EQ(storage.read("real/file.txt"), QByteArray("through"));
}

TEST(FileStorageRoot, EmptySettingMeansTheAppStorageDirectory) {
    // Braces are needed here; with round brackets the line would declare a function.
    const FileStorage storage{QString()};
    // The root is stored in cleaned form, so the default has to be cleaned before the two are
    // compared.
    EXPECT_EQ(storage.root(), QDir::cleanPath(FileStorage::defaultRoot()));
    EXPECT_FALSE(storage.root().isEmpty());
}

}  // namespace
