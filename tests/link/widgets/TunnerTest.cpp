/*
 * Checks the factory functions that build labels and buttons from a resource store, and the helper
 * that empties a display tree. The store supplies text and font by key and keeps registered labels
 * up to date when the locale changes, so each test loads one first and must keep it alive while
 * its widgets are in use. Sizes, formats, filters and hover faces are read back from the finished
 * objects.
 */
#include "link/widgets/Tunner.h"

#include <gtest/gtest.h>

#include <memory>

#include "link/resources/GameResourcesManager.h"
#include "link/widgets/ButtonSimple.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace {

using link::ButtonSimple;
using link::GameResourcesManager;
using link::ModuleId;
using link::ResourceSettings;
using link::Tunner;
using platform::TextField;

const QString kBundle = QStringLiteral("resources");

// The texts are uneven on purpose of the lookups below: en_US has both keys, ka_GE has only
// words.ok, and ru_RU is listed without any text. The locale is set before the document is loaded,
// and the caller owns the store.
std::unique_ptr<GameResourcesManager> loadedStore(const QString& locale) {
    auto store = std::make_unique<GameResourcesManager>(ResourceSettings::forModule(ModuleId::DominoGame));
    store->addResource(kBundle);
    store->setLanguages({QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("ka_GE")});
    store->setLocale(locale);
    store->loadResourcesLocally(
        QStringLiteral("<locales><en_US>words.ok=OK\r\nlobby.title=Lobby\r\n</"
                       "en_US><ka_GE>words.ok=კარგი\r\n</ka_GE></locales>"));
    return store;
}

TEST(Tunner, LabelShowsTheTextInTheLanguagesFontSizedToIt) {
    auto store = loadedStore(QStringLiteral("en_US"));
    auto label =
        Tunner::tuneUpLabel(*store, QStringLiteral("lobby.title"), 70, 0xFFFFFF, QStringLiteral("center"));
    EXPECT_EQ(label->text(), QStringLiteral("Lobby"));
    // The asked size of 70 arrives as 69, one less, while buttons get exactly the size they ask
    // for.
    EXPECT_EQ(label->defaultTextFormat().size, 69);
    EXPECT_EQ(label->defaultTextFormat().bold, true);
    EXPECT_EQ(label->defaultTextFormat().align, platform::TextAlign::Center);
    EXPECT_EQ(label->textColor(), 0xFFFFFFu);
    EXPECT_FALSE(label->selectable());
    EXPECT_FALSE(label->mouseEnabled());
    // The field is 5 larger than its measured text in both directions, which leaves room around
    // the glyphs.
    EXPECT_DOUBLE_EQ(label->width(), label->textWidth() + 5);
    EXPECT_DOUBLE_EQ(label->height(), label->textHeight() + 5);
}

// A missing text must still give a visible, correctly measured label: the key itself is shown, in
// the font of the current language and not a default one.
TEST(Tunner, LabelForAKeyWithoutTextShowsTheKeyInTheLanguagesFont) {
    auto store = loadedStore(QStringLiteral("ka_GE"));
    auto label = Tunner::tuneUpLabel(*store, QStringLiteral("words.missing"), 30, 0x000000);
    EXPECT_EQ(label->text(), QStringLiteral("words.missing"));
    EXPECT_EQ(label->defaultTextFormat().font, QStringLiteral("Noto Sans Georgian"));
    // No alignment was passed, so this is the default.
    EXPECT_EQ(label->defaultTextFormat().align, platform::TextAlign::Right);
    EXPECT_DOUBLE_EQ(label->width(), label->textWidth() + 5);
    const double width = label->width();
    store->setLocale(QStringLiteral("en_US"));  // sized once: a new language keeps the size
    EXPECT_DOUBLE_EQ(label->width(), width);
}

// The tree is root with a text field and middle, middle with inner and a text field, and inner
// with leaf. Clearing only the top would leave middle and inner filled, so each level is checked
// for children and each removed node for its parent.
TEST(Tunner, ClearAllOfEmptiesEveryLevel) {
    auto root = std::make_shared<platform::Sprite>();
    auto middle = std::make_shared<platform::Sprite>();
    auto inner = std::make_shared<platform::Sprite>();
    auto leaf = std::make_shared<TextField>();
    inner->addChild(leaf);
    middle->addChild(inner);
    middle->addChild(std::make_shared<TextField>());
    root->addChild(std::make_shared<TextField>());
    root->addChild(middle);
    // The return value is the number of children left, 0 for a filled tree and for an empty one.
    EXPECT_EQ(Tunner::clearAllOf(root.get()), 0);
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_EQ(middle->numChildren(), 0);
    EXPECT_EQ(inner->numChildren(), 0);
    EXPECT_EQ(middle->parent(), nullptr);
    EXPECT_EQ(inner->parent(), nullptr);
    EXPECT_EQ(leaf->parent(), nullptr);
    auto empty = std::make_shared<platform::Sprite>();
    EXPECT_EQ(Tunner::clearAllOf(empty.get()), 0);
}

TEST(Tunner, ClearAllOfRemovesLastChildFirst) {
    auto root = std::make_shared<platform::Sprite>();
    QStringList removed;
    for (const char* name : {"a", "b", "c"}) {
        auto child = std::make_shared<platform::Sprite>();
        child->setName(QString::fromLatin1(name));
        // The listener holds a raw pointer to its own child; a shared pointer there would make the
        // child own itself and never be freed. The address of removed serves as the listener's
        // owner key.
        child->addEventListener(
            platform::eventTypes::removed, &removed,
            [&removed, child = child.get()](platform::Event&) { removed << child->name(); });
        root->addChild(child);
    }
    Tunner::clearAllOf(root.get());
    EXPECT_EQ(removed, (QStringList{"c", "b", "a"}));
}

// Runs in Georgian, where words.ok has a text and words.no has none, so one button shows the
// translation and the other falls back to the key.
TEST(Tunner, ButtonShowsTheKeysTextOrTheKey) {
    auto store = loadedStore(QStringLiteral("ka_GE"));
    auto ok = Tunner::tuneUpYellowButton(*store, QStringLiteral("words.ok"), 160, 50, 26);
    auto missing = Tunner::tuneUpGreyButton(*store, QStringLiteral("words.no"), 160, 50, 26);
    EXPECT_EQ(ok->label()->text(), QStringLiteral("კარგი"));
    EXPECT_EQ(missing->label()->text(), QStringLiteral("words.no"));
    EXPECT_EQ(ok->label()->defaultTextFormat().size, 26);  // the button's format, applied last
    EXPECT_NEAR(ok->face()->width(), 160, 0.01);
    EXPECT_NEAR(ok->face()->height(), 50, 0.01);
    // The grid spans x 30 to 125 and y 25 to 30 in the face's own units. Parts outside it keep
    // their corners, and only the band between them stretches to reach 160 x 50.
    EXPECT_EQ(ok->face()->scale9Grid(), QRectF(30, 25, 95, 5));
    // The face and the label carry one filter each, while the hover face has none.
    EXPECT_EQ(ok->face()->filters().size(), 1u);
    EXPECT_TRUE(ok->hoverVisual()->filters().empty());
    EXPECT_EQ(ok->label()->filters().size(), 1u);
    // The label follows the locale after the button is built, with no further call on the button.
    store->setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(ok->label()->text(), QStringLiteral("OK"));
}

// The last argument turns nine-slice off. The face then has no grid at all, not an empty one, and
// still reaches the asked width.
TEST(Tunner, ButtonWithoutScaleStretchesTheWholeFace) {
    auto store = loadedStore(QStringLiteral("en_US"));
    auto button = Tunner::tuneUpGreyButton(*store, QStringLiteral("words.ok"), 300, 80, 22, false);
    EXPECT_FALSE(button->face()->scale9Grid().has_value());
    EXPECT_NEAR(button->face()->width(), 300, 0.01);
}

// The two faces are never visible together: entering swaps them and leaving swaps them back. No
// clock is advanced, so the swap is immediate.
TEST(Tunner, HoverFaceReplacesTheFaceWhileThePointerIsOver) {
    auto store = loadedStore(QStringLiteral("en_US"));
    platform::Stage stage(400, 200);
    auto button = Tunner::tuneUpYellowButton(*store, QStringLiteral("words.ok"), 160, 50);
    button->setPosition(100, 50);
    stage.addChild(button);
    EXPECT_TRUE(button->face()->visible());
    EXPECT_FALSE(button->hoverVisual()->visible());
    // The button covers x 100 to 260 and y 50 to 100, so this is its centre, and (10, 10) below is
    // well outside.
    stage.pointerMove(QPointF(180, 75));
    EXPECT_FALSE(button->face()->visible());
    EXPECT_TRUE(button->hoverVisual()->visible());
    stage.pointerMove(QPointF(10, 10));
    EXPECT_TRUE(button->face()->visible());
    EXPECT_FALSE(button->hoverVisual()->visible());
}

TEST(Tunner, ButtonLabelIsRegisteredAndCentredOnTheFace) {
    auto store = loadedStore(QStringLiteral("en_US"));
    auto button = Tunner::tuneUpYellowButton(*store, QStringLiteral("words.ok"), 160, 50, 26);
    TextField* label = button->label();
    EXPECT_TRUE(store->isRegistered(label));
    // Horizontal centring comes from a field as wide as the face with centred text; vertically the
    // field itself is placed, with its middle at 25, half of the height of 50.
    EXPECT_DOUBLE_EQ(label->width(), 160);
    EXPECT_EQ(label->defaultTextFormat().align, platform::TextAlign::Center);
    EXPECT_NEAR(label->y() + label->height() / 2, 25, 0.5);
}

}  // namespace
