/*
 * Checks that the lobby's icon panel decodes icon files only near the part being shown, lets go of
 * those far behind, and puts a placeholder where an icon cannot be had. SetUp serves a generated
 * document over a fake HTTP loader, lets AppLoader take it in, and hands the entries to a panel
 * with a recording decoder. The tests compare `decoded`, the log of decode calls, with
 * decodedNow(), what the panel holds at the moment. near() works out the expected entries from
 * geometry alone, and drag() scrolls with pointer events and the manual clock.
 */
#include <QBuffer>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../LauncherDocuments.h"
#include "launcher/loader/AppLoader.h"
#include "launcher/loader/app_objects/AppIcon.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/IconPlaceholder.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/storage/FileStorage.h"
#include "support/FakeHttpLoader.h"
#include "support/ManualClock.h"

using launcher_test::LauncherDocuments;

namespace {

const QString base = QStringLiteral("https://content.test");
const QString serverPath = QStringLiteral("/promotions/MOBILE_PROD/apps3.properties");
constexpr int entryCount = 30;
// One tile takes 270 * 2.25 = 607.5 of the panel's length, so all 30 take 18225.
const QSize iconSize(480, 270);
// The panel: 1080 wide (icons scaled 2.25 times), 1700 long, so about 2.8 icons show.
constexpr double panelWidth = 1080;
constexpr double panelLength = 1700;

QByteArray iconPng(QColor color) {
    QImage image(iconSize, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Padded to two digits, so 2 gives App02; the scrolling test reads the index back from the fourth
// character on.
QString nameOf(int index) {
    return QStringLiteral("App%1").arg(index, 2, 10, QLatin1Char('0'));
}

// A document of many entries, each with an icon of its own; the icon of `textEntry` is text.
class IconDecodingTest : public ::testing::Test {
protected:
    // Two ways to be broken: entry 2's file is text and must not reach the decoder, while entry
    // 1's file is a sound PNG whose decode is made to fail. Both tiles are in view before any
    // scrolling.
    static constexpr int textEntry = 2;
    static constexpr int undecodableEntry = 1;

    void SetUp() override {
        ASSERT_TRUE(directory.isValid());
        QString entries;
        for (int i = 0; i < entryCount; ++i) {
            const QString iconPath = QStringLiteral("/icons/%1.png").arg(nameOf(i));
            // backgammonEntry() names one fixed icon path, so each copy is given its own; a shared
            // path would give all entries the same picture.
            entries += LauncherDocuments::backgammonEntry(base, nameOf(i))
                           .replace(QStringLiteral("/icons/backgammon.png"), iconPath);
            // Hues step by 6 from 0 to 174, so each good icon has its own colour and entry 0 has
            // hue 0, which the drawing check relies on.
            http.serve(iconPath, i == textEntry ? QByteArray("not an image")
                                                : iconPng(QColor::fromHsv(i * 6, 200, 200)));
        }
        http.serve(serverPath, LauncherDocuments::serverDocument("2", entries, nameOf(0)));
        for (const QString& path : LauncherDocuments::contentPaths())
            if (path != QStringLiteral("/icons/backgammon.png"))
                http.serve(path, LauncherDocuments::contentFor(path));

        launcher::LauncherEnvironment environment;
        environment.storage = &storage;
        environment.http = &http;
        environment.serverDocumentUrl = QUrl(base + serverPath);
        loader = std::make_unique<launcher::AppLoader>([] {}, [] {}, environment);
        // The entries are read only after the replies are handed out; the size check below stops
        // the set-up if the document was not taken in whole.
        http.deliver();
        entries_ = loader->appConfigs();
        ASSERT_EQ(entries_.size(), static_cast<size_t>(entryCount));

        stage->addChild(panel);
        // Counts every decode; the undecodable entry's file passes the header check, then fails.
        panel->setIconDecoder([this](const launcher::AppIcon& icon) {
            // The third path part from the end is the entry's name in these cache files, so the
            // log depends on the cache's folder layout.
            const QString name = icon.item().cachePath.section(u'/', -3, -3);
            decoded << name;
            return name == nameOf(undecodableEntry) ? QImage() : icon.decodeImage();
        });
        // The decoder is in place before the icons and the size are given, so a decode started by
        // either call is counted.
        panel->setGameIcons(entries_, [](const QString&) {});
        panel->resize(100, panelWidth, panelLength);
    }

    // Entries whose tiles lie within `margin` panel lengths of the shown part at `position`.
    static QSet<int> near(double position, double margin) {
        // Dividing by the scale lets tiles be compared in icon pixels, 270 each. At position -9000
        // with no margin, top is 9000 / 2.25 = 4000 and bottom is 10700 / 2.25 = 4755.6. Tile 14
        // ends at 4050 and tile 17 starts at 4590, so 14 to 17 are in. A tile that just touches a
        // bound counts too.
        const double scale = panelWidth / iconSize.width();
        const double top = (-position - margin * panelLength) / scale;
        const double bottom = (-position + (1 + margin) * panelLength) / scale;
        QSet<int> indices;
        for (int i = 0; i < entryCount; ++i)
            if ((i + 1) * iconSize.height() >= top && i * iconSize.height() <= bottom) indices << i;
        return indices;
    }
    QSet<int> decodedNow() const {
        QSet<int> indices;
        for (int i = 0; i < entryCount; ++i)
            if (panel->iconDecoded(i)) indices << i;
        return indices;
    }
    bool showsPlaceholder(int index) const {
        // Exactly one child is required, which rules out a placeholder left in the holder beside a
        // bitmap.
        auto* holder =
            dynamic_cast<platform::DisplayObjectContainer*>(panel->iconContainer().getChildAt(index));
        return holder && holder->numChildren() == 1 &&
               dynamic_cast<const launcher::IconPlaceholder*>(holder->getChildAt(0));
    }
    // Drags the panel from one point of its axis to another (the icons move twice that) and
    // ends the glide.
    void drag(double from, double to) {
        // The panel lies turned on the stage, so its axis runs along screen x. 100 is the offset
        // SetUp gives to resize(), and 540 is half the stage's height.
        const double y = 540;
        stage->pointerDown({100 + from, y});
        stage->pointerMove({100 + to, y});
        stage->pointerUp({100 + to, y});
        clock.advance(1100);
    }

    // Members are destroyed in reverse order: the panel and stage go before the loader whose
    // entries they were given, and the loader goes before the storage and HTTP loader it was given
    // pointers to. Keep that order when adding members.
    testing_support::ManualClock clock;
    testing_support::FakeHttpLoader http;
    QTemporaryDir directory;
    platform::FileStorage storage{directory.path()};
    std::unique_ptr<launcher::AppLoader> loader;
    std::vector<launcher::AppObject*> entries_;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
    std::shared_ptr<launcher::AppsLobbyView> panel = std::make_shared<launcher::AppsLobbyView>();
    QStringList decoded;
};

}  // namespace

TEST_F(IconDecodingTest, OnlyTheIconsNearTheShownPartAreDecoded) {
    // The text entry is taken out of the expected calls, but the undecodable one stays in: it is
    // tried once and logged, and then is missing from decodedNow().
    const QSet<int> expected = near(0, launcher::AppsLobbyView::decodeMargin) - QSet<int>{textEntry};
    EXPECT_EQ(decoded.size(), expected.size()) << decoded.join(u' ').toStdString();
    EXPECT_EQ(decodedNow(), expected - QSet<int>{undecodableEntry});
    // 30 / 4 is 7 in whole numbers, so at most 6 calls pass. Without this, a very wide margin
    // would satisfy the checks above while decoding nearly everything.
    EXPECT_LT(decoded.size(), entryCount / 4);
    EXPECT_FALSE(decoded.contains(nameOf(textEntry))) << "a file that is no image is never decoded";

    // Every entry keeps its tile and the layout its length, decoded or not.
    ASSERT_EQ(panel->iconContainer().numChildren(), entryCount);
    EXPECT_NEAR(panel->iconContainer().height(),
                entryCount * iconSize.height() * panelWidth / iconSize.width(), 1);

    // Drawn: the first icon's colour where it shows.
    const QImage shot = stage->renderToImage();
    // The centre of the 480 by 270 icon in its own pixels, carried through the panel's turn and
    // scale to the stage.
    const QPointF inFirst = panel->iconContainer().getChildAt(0)->localToGlobal(QPointF(240, 135));
    const QColor drawn = shot.pixelColor(inFirst.toPoint());
    const QColor served = QColor::fromHsv(0, 200, 200);
    EXPECT_NEAR(drawn.red(), served.red(), 3);
    EXPECT_NEAR(drawn.green(), served.green(), 3);
    EXPECT_NEAR(drawn.blue(), served.blue(), 3);
}

TEST_F(IconDecodingTest, BrokenIconsShowTheirPlaceholders) {
    EXPECT_TRUE(showsPlaceholder(textEntry)) << "no image in the cache";
    EXPECT_TRUE(showsPlaceholder(undecodableEntry)) << "the header passed, the pixels did not";
    EXPECT_FALSE(showsPlaceholder(0));
    auto* broken = panel->iconContainer().getChildAt(undecodableEntry);
    auto* good = panel->iconContainer().getChildAt(0);
    // A broken tile has to take the same room as a good one, or the tiles after it would sit in
    // the wrong place.
    EXPECT_NEAR(broken->height(), good->height(), 1);
    EXPECT_NEAR(broken->width(), good->width(), 1);

    // A failed decode is not tried again as the panel moves.
    decoded.clear();
    // Ten units each way moves the icons by 20 and back, so the panel updates while the broken
    // tile stays well in reach of a decode.
    drag(900, 890);
    drag(890, 900);
    EXPECT_FALSE(decoded.contains(nameOf(undecodableEntry)));
}

TEST_F(IconDecodingTest, ScrollingDecodesTheNextIconsAndLetsGoOfThoseFarBehind) {
    const QSet<int> before = decodedNow();
    decoded.clear();
    for (int i = 0; i < 3; ++i) drag(1600, 100);  // the icons move 3000 along the panel each time
    const double position = panel->shownPosition();
    ASSERT_EQ(position, -9000);
    const QSet<int> skipped{textEntry, undecodableEntry};
    const QSet<int> wanted = near(position, launcher::AppsLobbyView::decodeMargin);
    const QSet<int> now = decodedNow();
    // Between the two margins an icon may be held or not, so the set is only bounded: it holds at
    // least the decode range and at most the release range.
    EXPECT_TRUE(now.contains(wanted - skipped));
    EXPECT_TRUE(near(position, launcher::AppsLobbyView::releaseMargin).contains(now))
        << "icons far from the shown part are let go";
    EXPECT_FALSE(now.intersects(before)) << "the first icons are far behind now";
    // A set drops repeats, so equal sizes mean that no name was logged twice.
    EXPECT_EQ(QSet<QString>(decoded.begin(), decoded.end()).size(), decoded.size())
        << "each icon is decoded once on the way: " << decoded.join(u' ').toStdString();
    // The log can be compared with this index because the name carries it: App07 gives 07, read as
    // 7.
    const int furthest = *std::max_element(wanted.begin(), wanted.end());
    for (const QString& name : decoded) EXPECT_LE(name.mid(3).toInt(), furthest) << "none beyond the margin";
    for (int i : wanted - skipped) {
        auto* holder = dynamic_cast<platform::DisplayObjectContainer*>(panel->iconContainer().getChildAt(i));
        ASSERT_NE(holder, nullptr);
        const auto* bitmap =
            dynamic_cast<const platform::Bitmap*>(holder->getChildAt(holder->numChildren() - 1));
        ASSERT_NE(bitmap, nullptr);
        // The bitmap keeps the served size; enlarging by 2.25 is left to the display scale.
        EXPECT_EQ(bitmap->bitmapData().size(), iconSize) << i;
    }

    // Back to the start: the first icons are decoded again.
    decoded.clear();
    // Three times +3000 leads from -9000 back to 0. Entry 0 in the freshly cleared log shows that
    // its pixels had really been let go, not just hidden.
    for (int i = 0; i < 3; ++i) drag(100, 1600);
    EXPECT_EQ(panel->shownPosition(), 0);
    EXPECT_TRUE(decodedNow().contains(near(0, launcher::AppsLobbyView::decodeMargin) - skipped));
    EXPECT_TRUE(near(0, launcher::AppsLobbyView::releaseMargin).contains(decodedNow()));
    EXPECT_TRUE(decoded.contains(nameOf(0)));
}
