#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Trace.h"
#include "platform/storage/FileStorage.h"

using platform::FileStorage;

namespace {

class FileStorageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QStringList filesInRoot() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    FileStorage storage{dir.path()};
};

TEST_F(FileStorageTest, WritesReadsAndRemovesInsideTheRoot) {
    EXPECT_FALSE(storage.exists("_config.properties"));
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

    EXPECT_TRUE(storage.remove("cache"));
    EXPECT_FALSE(storage.exists("cache/bura/icon.png"));
    EXPECT_TRUE(storage.remove("cache"));  // already gone
    EXPECT_TRUE(storage.exists("_config.properties"));
}

TEST_F(FileStorageTest, RefusesPathsThatCouldLeaveTheRoot) {
    ASSERT_TRUE(storage.write("inside.txt", "keep"));
    const char* refused[] = {
        "",         "/etc/passwd",  "../outside.txt", "cache/../../outside.txt",
        "cache/..", "./inside.txt", "a//b",           "a/",
        "/",        "a\\..\\b",     "C:/x",           "c:x",
    };
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        platform::TraceCapture capture;
        EXPECT_FALSE(storage.resolve(path).has_value());
        EXPECT_FALSE(storage.write(path, "escaped"));
        EXPECT_FALSE(storage.read(path).has_value());
        EXPECT_FALSE(storage.exists(path));
        EXPECT_FALSE(storage.makeDirectories(path));
        EXPECT_FALSE(storage.remove(path));
        EXPECT_TRUE(capture.contains("refused path"));
    }
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).absoluteFilePath("../outside.txt")));
    EXPECT_EQ(storage.read("inside.txt"), QByteArray("keep"));
    EXPECT_TRUE(QDir(dir.path()).exists());
}

TEST_F(FileStorageTest, AbandonedWriteKeepsTheOldFile) {
    ASSERT_TRUE(storage.write("_config.properties", "old version"));
    struct Case {
        const char* name;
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
             out.write("new ver");
             throw std::runtime_error("disk full");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TraceCapture capture;
        EXPECT_FALSE(storage.writeWith("_config.properties", c.produce));
        EXPECT_EQ(storage.read("_config.properties"), QByteArray("old version"));
        EXPECT_EQ(filesInRoot(), QStringList{"_config.properties"}) << "temporary file left behind";
        EXPECT_TRUE(capture.contains("_config.properties"));
    }
}

TEST_F(FileStorageTest, FailedCommitKeepsWhatWasThere) {
    // The target is a folder, so the final rename fails after the content was written.
    ASSERT_TRUE(storage.makeDirectories("cache/entry"));
    ASSERT_TRUE(storage.write("cache/entry/keep.txt", "kept"));
    platform::TraceCapture capture;
    EXPECT_FALSE(storage.write("cache/entry", "not a folder"));
    EXPECT_EQ(storage.read("cache/entry/keep.txt"), QByteArray("kept"));
    // A file where a parent folder should be.
    EXPECT_FALSE(storage.write("cache/entry/keep.txt/child", "x"));
    EXPECT_EQ(storage.read("cache/entry/keep.txt"), QByteArray("kept"));
    EXPECT_FALSE(capture.lines().isEmpty());
}

TEST(FileStorageRoot, EmptySettingMeansTheAppStorageDirectory) {
    const FileStorage storage{QString()};
    EXPECT_EQ(storage.root(), QDir::cleanPath(FileStorage::defaultRoot()));
    EXPECT_FALSE(storage.root().isEmpty());
}

}  // namespace
