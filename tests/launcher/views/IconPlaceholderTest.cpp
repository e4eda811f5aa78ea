/*
 * Checks that an entry whose icon could not be fetched still gets a tile of the usual size, with
 * its title drawn on it, and still answers a tap. The single test loads two entries through a fake
 * HTTP loader, one with an icon and one without, and puts both on a panel. The good icon serves as
 * the measure for the placeholder's size and place. Rendered pixels then show that tile and title
 * are really drawn, and a press and release at the tile's middle must report the entry's name.
 */
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../LauncherDocuments.h"
#include "launcher/loader/AppLoader.h"
#include "launcher/loader/app_objects/AppObject.h"
#include "launcher/views/AppsLobbyView.h"
#include "launcher/views/IconPlaceholder.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/storage/FileStorage.h"
#include "support/FakeHttpLoader.h"
#include "support/ManualClock.h"

using launcher_test::LauncherDocuments;

namespace {

const QString base = QStringLiteral("https://content.test");
const QString serverPath = QStringLiteral("/promotions/MOBILE_PROD/apps3.properties");

QByteArray iconPng(QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Takes the first text field inside the placeholder as the title. The result is null if the
// holder's first child is not a placeholder or has no text field, so callers must check it.
const platform::TextField* titleOf(const platform::DisplayObjectContainer& holder) {
    const auto* placeholder = dynamic_cast<const launcher::IconPlaceholder*>(holder.getChildAt(0));
    if (!placeholder) return nullptr;
    for (int i = 0; i < placeholder->numChildren(); ++i)
        if (const auto* field = dynamic_cast<const platform::TextField*>(placeholder->getChildAt(i)))
            return field;
    return nullptr;
}

}  // namespace

// The domino entry's icon answers 404 at the first start: the panel still shows the entry.
TEST(IconPlaceholder, EntryWhoseIconCouldNotBeHadStaysOnThePanelAndCanBeTapped) {
    testing_support::ManualClock clock;
    testing_support::FakeHttpLoader http;
    QTemporaryDir directory;
    platform::FileStorage storage(directory.path());
    http.serve(serverPath, LauncherDocuments::serverDocument("2", LauncherDocuments::backgammonEntry(base) +
                                                                      LauncherDocuments::dominoEntry(base)));
    for (const QString& path : LauncherDocuments::contentPaths())
        http.serve(path, LauncherDocuments::contentFor(path));
    const QSize iconSize(480, 270);
    // Both changes have to follow the loop, which serves the standard content: this one swaps in a
    // picture of known size, and the next takes the domino icon away again. Placed before the
    // loop, they would be undone by it.
    http.serve(QStringLiteral("/icons/backgammon.png"), iconPng(iconSize, Qt::red));
    http.forget(QStringLiteral("/icons/domino.png"));

    launcher::LauncherEnvironment environment;
    environment.storage = &storage;
    environment.http = &http;
    environment.serverDocumentUrl = QUrl(base + serverPath);
    launcher::AppLoader loader([] {}, [] {}, environment);
    // The loader's requests are answered here, so the entries are read only afterwards.
    http.deliver();
    const auto entries = loader.appConfigs();
    ASSERT_EQ(entries.size(), 2u);
    // A missing icon does not make the entry itself fail: both count as loaded, and only
    // image().available() tells them apart.
    for (const auto* entry : entries) ASSERT_TRUE(entry->loaded());
    ASSERT_FALSE(entries[1]->image().available()) << "the domino icon was not had";

    auto stage = std::make_shared<platform::Stage>(1920, 1080);
    auto panel = std::make_shared<launcher::AppsLobbyView>();
    stage->addChild(panel);
    QStringList taps;
    panel->setGameIcons(entries, [&](const QString& name) { taps << name; });
    // The scale is 1080 / 480 = 2.25, so the first tile takes 270 * 2.25 = 607.5 and the second
    // runs from there to 1215, well inside the 1700 shown.
    panel->resize(100, 1080, 1700);

    auto& icons = panel->iconContainer();
    ASSERT_EQ(icons.numChildren(), 2);
    auto* icon = dynamic_cast<platform::DisplayObjectContainer*>(icons.getChildAt(0));
    auto* placeholder = dynamic_cast<platform::DisplayObjectContainer*>(icons.getChildAt(1));
    ASSERT_TRUE(icon && placeholder);
    EXPECT_NEAR(placeholder->width(), icon->width(), 1) << "the icons' size";
    EXPECT_NEAR(placeholder->height(), icon->height(), 1);
    EXPECT_NEAR(placeholder->y(), icon->height(), 1) << "stacked after the icon before it";
    const platform::TextField* title = titleOf(*placeholder);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Domino"));

    // Drawn: the tile, and the title's light text on it, inside the placeholder's bounds.
    const QImage shot = stage->renderToImage();
    // Cut to the picture's own area, because pixels may only be read inside it; an empty result
    // would mean that the tile is off the stage.
    const QRect onScreen = placeholder->getBounds(stage.get()).toAlignedRect().intersected(shot.rect());
    ASSERT_FALSE(onScreen.isEmpty());
    const QRect titleOnScreen = title->getBounds(stage.get()).toAlignedRect().intersected(shot.rect());
    // Samples every second pixel in both directions, and each comparison adds 0 or 1. More than 20
    // hits therefore stand for roughly 80 light pixels, more than a few stray ones.
    int light = 0;
    for (int x = titleOnScreen.left(); x <= titleOnScreen.right(); x += 2)
        for (int y = titleOnScreen.top(); y <= titleOnScreen.bottom(); y += 2)
            light += qGray(shot.pixel(x, y)) > 200;
    EXPECT_GT(light, 20) << "the title is drawn";
    const QColor tile = shot.pixelColor(onScreen.left() + onScreen.width() / 8, onScreen.center().y());
    EXPECT_LT(qGray(tile.rgb()), 90) << "the tile is drawn, not the stage behind it";

    // A tap on it opens the entry.
    const QPointF middle = placeholder->localToGlobal(QPointF(
        placeholder->width() / 2 / placeholder->scaleX(), placeholder->height() / 2 / placeholder->scaleY()));
    // The point above is divided by the scale because width() and height() include it, while
    // localToGlobal() takes the holder's own unscaled units. Press and release at one point,
    // without travel, make a tap.
    stage->pointerDown(middle);
    stage->pointerUp(middle);
    EXPECT_EQ(taps, QStringList{QStringLiteral("Domino")});
}
