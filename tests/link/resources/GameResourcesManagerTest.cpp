/*
 * Checks the store that gives registered text fields their font, size and localized text. A store
 * is set up with a bundle, its languages, a current locale and a locale document; registering a
 * label applies the current state to it, and later changes of locale or a load apply it again to
 * the labels still registered. Labels belong to the tests, so unregistering, destroying or
 * replacing one while the store lives is covered too. The labels' "change" events reveal the order
 * in which they are updated.
 */
#include "link/resources/GameResourcesManager.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/TextField.h"

namespace {

using link::GameResourcesManager;
using link::ModuleId;
using link::ResourceSettings;
using platform::TextField;

const QString kBundle = QStringLiteral("resources");
// Only the English part has words.empty, a key with nothing after its "=", which serves the test
// of keys without text.
const QString kDocument = QStringLiteral(
    "<locales>"
    "<en_US>words.ok=OK\r\nwords.yes=Yes\r\nwords.empty=\r\n</en_US>"
    "<ru_RU>words.ok=ОК\r\nwords.yes=Да\r\n</ru_RU>"
    "<ka_GE>words.ok=კარგი\r\nwords.yes=დიახ\r\n</ka_GE>"
    "</locales>");

// A module's store as its entry sets it up: one bundle, three languages, Georgian, the document.
std::unique_ptr<GameResourcesManager> loadedStore(ModuleId module = ModuleId::BackgammonGame) {
    auto store = std::make_unique<GameResourcesManager>(ResourceSettings::forModule(module));
    store->addResource(kBundle);
    store->setLanguages({QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("ka_GE")});
    // The locale is chosen before the document is loaded, so the store returned already answers in
    // Georgian.
    store->setLocale(QStringLiteral("ka_GE"));
    store->loadResourcesLocally(kDocument);
    return store;
}

// Counts the events of one type on one dispatcher.
struct EventCount {
    EventCount(platform::EventDispatcher& source, const QString& type) {
        // The listener captures this, so the counter must stay at its address, and the source must
        // not dispatch this type after the counter is gone.
        source.addEventListener(type, this, [this](platform::Event&) { ++count; });
    }
    int count = 0;
};

// Appends the label's name to applied each time the label is given its text and format.
void recordChanges(TextField& label, const char* name, QStringList& applied) {
    // The list is captured by reference and its address serves as the listener's owner, so it has
    // to outlive the label's last change. The name is kept as a bare pointer, which suits the
    // string literals passed in.
    label.addEventListener(QStringLiteral("change"), &applied,
                           [&applied, name](platform::Event&) { applied << QString::fromLatin1(name); });
}

TEST(GameResourcesManager, RegisteredSizesLoseTheirFractionAndOne) {
    struct Case {
        double registered;
        double shown;
    };
    // The fraction is cut towards zero before one is subtracted: 38.5 becomes 38, then 37. The
    // last row rules out rounding down, since -0.5 becomes 0 and then -1, where a floor would end
    // at -2.
    const Case cases[] = {{38.5, 37}, {26, 25}, {12, 11}, {70, 69}, {-0.5, -1}};
    auto store = loadedStore();
    for (const Case& c : cases) {
        TextField label;
        store->registerObject(&label, c.registered, QStringLiteral("text"), kBundle,
                              QStringLiteral("words.ok"));
        EXPECT_EQ(label.defaultTextFormat().size, c.shown) << c.registered;
        EXPECT_EQ(label.defaultTextFormat().bold, true);
        EXPECT_TRUE(label.embedFonts());
    }
    TextField byDefault;
    store->registerObject(&byDefault);
    // Registering with nothing but the label gives 11, the same result as a registered 12 in the
    // table above.
    EXPECT_EQ(byDefault.defaultTextFormat().size, 11);
}

TEST(GameResourcesManager, LanguagePicksFontAndText) {
    struct Case {
        const char* locale;
        const char* family;
        const char* text;
    };
    // One label goes through the rows in order, so the last row depends on the one before it: its
    // "OK" is what en_US left behind. Moving the de_DE row would change the expected text.
    const Case cases[] = {
        {"ka_GE", "Noto Sans Georgian", "კარგი"},
        {"ru_RU", "Noto Sans", "ОК"},
        {"en_US", "Noto Sans", "OK"},
        {"de_DE", "Noto Sans", "OK"},  // not loaded: English font, the text stays
    };
    auto store = loadedStore();
    TextField label;
    store->registerObject(&label, 26, QStringLiteral("text"), kBundle, QStringLiteral("words.ok"));
    for (const Case& c : cases) {
        store->setLocale(QString::fromUtf8(c.locale));
        EXPECT_EQ(label.defaultTextFormat().font, QString::fromUtf8(c.family)) << c.locale;
        EXPECT_EQ(label.text(), QString::fromUtf8(c.text)) << c.locale;
        EXPECT_EQ(store->fontName(), QString::fromUtf8(c.family));
    }
}

TEST(GameResourcesManager, KeyWithoutTextLeavesTheLabelsText) {
    auto store = loadedStore();
    store->setLocale(QStringLiteral("en_US"));
    for (const char* key : {"words.missing", "words.empty", ""}) {
        TextField label;
        label.setText(QStringLiteral("before"));
        store->registerObject(&label, 20, QStringLiteral("text"), kBundle, QString::fromUtf8(key));
        EXPECT_EQ(label.text(), QStringLiteral("before")) << key;
        // Font and size are applied even when no text is found: 20 becomes 19 while the label's
        // own text stays.
        EXPECT_EQ(label.defaultTextFormat().size, 19) << key;
        EXPECT_EQ(store->getString(kBundle, QString::fromUtf8(key)), QString()) << key;
    }
}

TEST(GameResourcesManager, KeepsTheLabelsAlignmentAndColour) {
    auto store = loadedStore();
    TextField label;
    platform::TextFormat format;
    format.align = platform::TextAlign::Right;
    format.color = 0x336699;
    // The format is set before registering, so the store has to alter the label's existing format
    // instead of building a new one, which would lose the alignment and colour.
    label.setDefaultTextFormat(format);
    store->registerObject(&label, 30, QStringLiteral("text"), kBundle, QStringLiteral("words.yes"));
    EXPECT_EQ(label.defaultTextFormat().align, platform::TextAlign::Right);
    EXPECT_EQ(label.defaultTextFormat().color, 0x336699u);
}

TEST(GameResourcesManager, RegisterReplacesInPlaceWithoutStoreChange) {
    auto store = loadedStore();
    TextField first, second;
    QStringList applied;
    recordChanges(first, "first", applied);
    recordChanges(second, "second", applied);
    // Created after the store is loaded, so changes announced during setup are not counted.
    EventCount storeChanges(*store, GameResourcesManager::CHANGE);

    store->registerObject(&first, 20, QStringLiteral("text"), kBundle, QStringLiteral("words.ok"));
    store->registerObject(&second, 20, QStringLiteral("text"), kBundle, QStringLiteral("words.ok"));
    // Registering a known label again overwrites its size and key and updates that label alone.
    // The count stays at 2 and the store announces no change of its own.
    store->registerObject(&first, 30, QStringLiteral("text"), kBundle, QStringLiteral("words.yes"));
    EXPECT_EQ(applied, (QStringList{"first", "second", "first"}));  // each applied alone
    EXPECT_EQ(first.text(), QStringLiteral("დიახ"));
    EXPECT_EQ(first.defaultTextFormat().size, 29);
    EXPECT_EQ(storeChanges.count, 0);
    EXPECT_EQ(store->registeredCount(), 2);

    applied.clear();
    // A locale change walks the labels in registration order and announces one store change for
    // the whole pass, not one per label.
    store->setLocale(QStringLiteral("en_US"));  // first keeps its place in the order
    EXPECT_EQ(applied, (QStringList{"first", "second"}));
    EXPECT_EQ(storeChanges.count, 1);
}

TEST(GameResourcesManager, ReRegisterMovesToTheEndAndAppliesEveryLabel) {
    auto store = loadedStore();
    TextField first, second;
    QStringList applied;
    recordChanges(first, "first", applied);
    recordChanges(second, "second", applied);
    store->registerObject(&first, 20, QStringLiteral("text"), kBundle, QStringLiteral("words.ok"));
    store->registerObject(&second, 20, QStringLiteral("text"), kBundle, QStringLiteral("words.ok"));
    second.setText(QStringLiteral("changed by hand"));
    EventCount storeChanges(*store, GameResourcesManager::CHANGE);
    // Drops the names recorded during registration and the manual text change, so the next check
    // sees the effect of reRegisterObject alone.
    applied.clear();

    // Unlike registerObject, this removes the label and appends it again, then applies the whole
    // list. That is why second comes first and why its manual text is overwritten, while first
    // gets size 40 - 1 = 39.
    store->reRegisterObject(&first, 40, QStringLiteral("text"), kBundle, QStringLiteral("words.yes"));
    EXPECT_EQ(applied, (QStringList{"second", "first"}));
    EXPECT_EQ(storeChanges.count, 1);
    EXPECT_EQ(first.text(), QStringLiteral("დიახ"));
    EXPECT_EQ(first.defaultTextFormat().size, 39);
    EXPECT_EQ(second.text(), QStringLiteral("კარგი"));  // re-applied: the hand-made text is replaced
}

TEST(GameResourcesManager, UnregisteredLabelKeepsItsTextAndNoLongerFollows) {
    auto store = loadedStore();
    TextField label;
    store->registerObject(&label, 20, QStringLiteral("text"), kBundle, QStringLiteral("words.ok"));
    store->unregisterObject(&label);
    store->unregisterObject(&label);  // not registered: nothing
    store->setLocale(QStringLiteral("ru_RU"));
    // Text and font remain as they were at the moment of unregistering; the switch to Russian
    // would otherwise have brought the other font family and "ОК".
    EXPECT_EQ(label.text(), QStringLiteral("კარგი"));
    EXPECT_EQ(label.defaultTextFormat().font, QStringLiteral("Noto Sans Georgian"));
    EXPECT_FALSE(store->isRegistered(&label));
}

TEST(GameResourcesManager, DestroyedLabelIsSkipped) {
    auto store = loadedStore();
    auto label = std::make_unique<TextField>();
    store->registerObject(label.get(), 20, QStringLiteral("text"), kBundle, QStringLiteral("words.ok"));
    // The label goes away without being unregistered, so the store must notice this itself and not
    // follow the old pointer during the locale change.
    label.reset();
    store->setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(store->registeredCount(), 0);
}

TEST(GameResourcesManager, ChangeListenerMayUnregisterOtherLabels) {
    auto store = loadedStore();
    TextField first, second;
    store->registerObject(&first, 20, QStringLiteral("text"), kBundle, QStringLiteral("words.ok"));
    store->registerObject(&second, 20, QStringLiteral("text"), kBundle, QStringLiteral("words.ok"));
    // Added after both labels are registered, so it first fires inside the setLocale pass. There
    // it removes an entry from the list being worked through, and the pass must neither break nor
    // still update the removed label.
    first.addEventListener(QStringLiteral("change"), &first,
                           [&](platform::Event&) { store->unregisterObject(&second); });
    store->setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(first.text(), QStringLiteral("OK"));
    EXPECT_EQ(second.text(), QStringLiteral("კარგი"));
}

TEST(GameResourcesManager, DocumentWithoutTheCurrentLanguage) {
    GameResourcesManager store(ResourceSettings::forModule(ModuleId::DominoGame));
    store.addResource(kBundle);
    store.setLanguages({QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("ka_GE")});
    store.setLocale(QStringLiteral("ka_GE"));
    TextField label;
    label.setText(QStringLiteral("words.ok"));
    store.registerObject(&label, 26, QStringLiteral("text"), kBundle, QStringLiteral("words.ok"));
    EventCount completes(store, GameResourcesManager::COMPLETE);
    store.loadResourcesLocally(QStringLiteral("<locales><en_US>words.ok=OK\r\n</en_US></locales>"));
    // Loading completes even though the document has no Georgian part. The lookup does not fall
    // back to the English text, so the label keeps the text it had.
    EXPECT_EQ(completes.count, 1);
    EXPECT_EQ(store.getString(kBundle, QStringLiteral("words.ok")), QString());
    EXPECT_EQ(label.text(), QStringLiteral("words.ok"));
}

TEST(GameResourcesManager, LoadAppliesLabelsRegisteredBefore) {
    GameResourcesManager store(ResourceSettings::forModule(ModuleId::BackgammonLobby));
    store.addResource(kBundle);
    store.setLanguages({QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("ka_GE")});
    TextField label;
    store.registerObject(&label, 26, QStringLiteral("text"), kBundle, QStringLiteral("words.yes"));
    EXPECT_EQ(label.defaultTextFormat().font, QStringLiteral("Noto Sans"));  // no language yet: English font
    store.setLocale(QStringLiteral("ru_RU"));
    // The label was registered before there was a locale or any text, so this load has to reach
    // labels already registered, using the locale set just before.
    store.loadResourcesLocally(kDocument);
    EXPECT_EQ(label.text(), QStringLiteral("Да"));
}

TEST(GameResourcesManager, EachModuleHasItsOwnStore) {
    GameResourcesManager& game = GameResourcesManager::instance(ModuleId::BackgammonGame);
    GameResourcesManager& lobby = GameResourcesManager::instance(ModuleId::DominoLobby);
    EXPECT_NE(&game, &lobby);
    // Repeated calls for a module return the same store, so this test only reads from it and
    // leaves no labels behind for others.
    EXPECT_EQ(&game, &GameResourcesManager::instance(ModuleId::BackgammonGame));
    EXPECT_EQ(lobby._font().symbol, QStringLiteral("engFont"));
    EXPECT_EQ(game._geofont().symbol, QStringLiteral("BPG"));
    // The Georgian family is available without setting a locale on this store, whereas fontName
    // follows the current one.
    EXPECT_EQ(game.geoFont(), QStringLiteral("Noto Sans Georgian"));
}

}  // namespace
