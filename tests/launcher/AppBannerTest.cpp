/*
 * Checks how a launcher banner reads its three face images from a cache, picks one by pointer and
 * active state, and passes on taps. The fixture writes a solid colour per face, so a single pixel
 * shows which image was used. Reading and decoding are separate steps: after readFromCache the
 * banner knows its size and can change faces, but pixels exist only between decodeFaces and
 * releaseFaces. A banner counts as loaded after reading even when it has nothing to show.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "LauncherDocuments.h"
#include "launcher/loader/ContentCache.h"
#include "launcher/loader/app_objects/AppBanner.h"
#include "platform/Trace.h"
#include "platform/storage/FileStorage.h"

namespace {

using launcher::AppBanner;
using Face = AppBanner::Face;
using launcher_test::LauncherDocuments;

class AppBannerTest : public testing::Test {
protected:
    // Writes red, green and blue images for normal, over and clicked, then gives the banner their
    // paths. Nothing is read yet, so a test can still remove or spoil a file before it calls
    // readFromCache.
    void SetUp() override {
        ASSERT_TRUE(directory.isValid());
        const char* names[] = {"normal", "over", "clicked"};
        const QColor colors[] = {Qt::red, Qt::green, Qt::blue};
        std::vector<launcher::ContentItem> items;
        for (int i = 0; i < 3; ++i) {
            const QString path = cache.absolute(QStringLiteral("A/images/lobbyButton/%1.png").arg(names[i]));
            ASSERT_TRUE(cache.write(path, LauncherDocuments::png(colors[i])));
            items.push_back({names[i], path, path, {}});
        }
        banner.setEntryName("A");
        banner.setItems(items);
        banner.onClick([this](const QString& name) { taps.append(name); });
    }

    // Order matters: the cache uses the storage and the storage uses the directory. Members are
    // destroyed in reverse, so the directory goes after both of its users.
    QTemporaryDir directory;
    platform::FileStorage storage{directory.path()};
    launcher::ContentCache cache{storage};
    AppBanner banner;
    QStringList taps;
};

TEST_F(AppBannerTest, PointerPicksTheFace) {
    banner.readFromCache(cache);
    ASSERT_TRUE(banner.hasImages());
    banner.decodeFaces();
    EXPECT_EQ(banner.shown(), Face::Normal);
    banner.pointerOver();
    EXPECT_EQ(banner.shown(), Face::Over);
    banner.pointerDown();
    EXPECT_EQ(banner.shown(), Face::Clicked);
    banner.pointerUp();
    // Releasing the button returns to Over, not Normal, because the pointer is still on the
    // banner.
    EXPECT_EQ(banner.shown(), Face::Over);
    banner.pointerOut();
    EXPECT_EQ(banner.shown(), Face::Normal);
    EXPECT_EQ(banner.image(Face::Over).pixelColor(0, 0), QColor(Qt::green));
    banner.tap();
    EXPECT_EQ(taps, QStringList({"A"}));
}

TEST_F(AppBannerTest, ActiveBannerIgnoresPointerAndTaps) {
    banner.readFromCache(cache);
    banner.setActive(true);
    // An active banner holds the Clicked face, and pointer moves and taps leave it alone until it
    // is made inactive.
    EXPECT_EQ(banner.shown(), Face::Clicked);
    banner.pointerOver();
    banner.pointerOut();
    banner.tap();
    EXPECT_EQ(banner.shown(), Face::Clicked);
    EXPECT_TRUE(taps.isEmpty());
    banner.setActive(false);
    EXPECT_EQ(banner.shown(), Face::Normal);
}

TEST_F(AppBannerTest, SetActiveBeforeImagesOnlyRecordsTheFlag) {
    banner.setActive(true);
    banner.readFromCache(cache);
    EXPECT_TRUE(banner.isActive());
    // The flag set before reading is applied once the images are there, so callers may use either
    // order.
    EXPECT_EQ(banner.shown(), Face::Clicked);
}

TEST_F(AppBannerTest, MissingFaceShowsNormal) {
    // The banner still lists this file as an item; only the file is gone. The over face then falls
    // back to the red normal image.
    storage.remove("A/images/lobbyButton/over.png");
    banner.readFromCache(cache);
    banner.decodeFaces();
    EXPECT_TRUE(banner.loaded());
    EXPECT_EQ(banner.image(Face::Over).pixelColor(0, 0), QColor(Qt::red));
}

// Reading checks the faces; their pixels are had only when asked for, and can be let go.
TEST_F(AppBannerTest, FacesAreDecodedOnlyWhenAskedFor) {
    banner.readFromCache(cache);
    EXPECT_TRUE(banner.hasImages());
    // The size is known from the read alone, without holding any pixels.
    EXPECT_EQ(banner.size(), QImage::fromData(LauncherDocuments::png(Qt::red)).size());
    EXPECT_FALSE(banner.facesDecoded());
    EXPECT_TRUE(banner.image(Face::Normal).isNull());
    banner.pointerOver();
    EXPECT_EQ(banner.shown(), Face::Over) << "the pointer is taken before the pixels are had";

    banner.decodeFaces();
    EXPECT_TRUE(banner.facesDecoded());
    EXPECT_EQ(banner.image(Face::Clicked).pixelColor(0, 0), QColor(Qt::blue));
    banner.releaseFaces();
    EXPECT_FALSE(banner.facesDecoded());
    // After release an image is null again, just as it was before decoding.
    EXPECT_TRUE(banner.image(Face::Over).isNull());
}

// A "normal" face that is no image leaves the banner without images, decoded or not.
TEST_F(AppBannerTest, BrokenNormalFaceShowsNothing) {
    // Overwrites the good file from SetUp. The normal face decides for the whole banner: the over
    // and clicked files are still valid, yet hasImages is false and taps are dropped.
    ASSERT_TRUE(storage.write("A/images/lobbyButton/normal.png", "not an image"));
    platform::TraceCapture capture;
    banner.readFromCache(cache);
    banner.decodeFaces();
    EXPECT_TRUE(banner.loaded());
    EXPECT_FALSE(banner.hasImages());
    EXPECT_TRUE(capture.contains("is not an image"));
    banner.tap();
    EXPECT_TRUE(taps.isEmpty());
}

// With no items set there is nothing to read, but loaded must still become true so that a caller
// waiting on it can go on.
TEST(AppBannerEmptyTest, BannerWithoutImagesIsLoadedAndShowsNothing) {
    QTemporaryDir directory;
    platform::FileStorage storage(directory.path());
    launcher::ContentCache cache(storage);
    AppBanner banner;
    banner.readFromCache(cache);
    EXPECT_TRUE(banner.loaded());
    EXPECT_FALSE(banner.hasImages());
}

}  // namespace
