/*
 * Checks how launcher content builds the variables handed to a module and how it starts, reuses
 * and pools apps. Variables come in layers: the real-money or virtual list from the entry, then
 * fixed keys, then values from a link, with later layers winning. A start looks up the module name
 * for a content key, gets the module from the factory and calls firstInit or initialize, which the
 * fake modules log. The success callback and the created callback are recorded, so a failed start
 * shows as a missing entry.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "FakeModule.h"
#include "launcher/AppFactory.h"
#include "launcher/loader/app_objects/AppContent.h"
#include "launcher/loader/app_objects/AppHosting.h"
#include "launcher/windows/ParameterBlock.h"
#include "platform/Trace.h"

namespace {

using launcher::AppContent;
using launcher::AppFactory;
using launcher::ExternalEventSettings;
using launcher::Flashvars;
using launcher_test::FakeContainer;
using launcher_test::FakeModule;

// The two lists differ on purpose: only the first has root and a platform of its own, and the
// ports are 4531 and 4530, which shows the list in use. The spaces around 4530, the field "other"
// and the nested Tree are edge cases for the reader.
const char* entryXml = R"(<entry>
  <flashVars><root>/cache/Backgammon/source</root><UserName field="user"/><GameServerPort>4531</GameServerPort>
    <platform>9</platform></flashVars>
  <virtualFlashVars><UserName field="user"/><SessionKey field="sess"/><Lang field="lang"/>
    <GameServerPort> 4530 </GameServerPort><Odd field="other"/><Tree><a>1</a></Tree></virtualFlashVars>
  <emptyList/>
</entry>)";

class AppContentTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(document.load_string(entryXml));
        // The creator hands ownership of the module away and keeps a plain pointer for reading its
        // log. That pointer stays null until the factory first needs the module.
        factory.registerCreator("BackgammonLobby", [this] {
            auto module = std::make_unique<FakeModule>(ExternalEventSettings::backgammonLobby());
            lobby = module.get();
            return module;
        });
        factory.registerCreator("BackgammonGame", [this] {
            auto module = std::make_unique<FakeModule>(ExternalEventSettings::backgammonGame());
            game = module.get();
            return module;
        });
        content.setConfig(entry().child("flashVars"), entry().child("virtualFlashVars"), "Backgammon", true);
        // The key "odd" names a module for which no creator is registered.
        content.setAppUrls({{"lobby", "BackgammonLobby"}, {"game", "BackgammonGame"}, {"odd", "Chess"}});
        // The last argument selects the list: false means virtual, so tests start from
        // virtualFlashVars unless they change it.
        content.setUserInfo("player1", platform::SecretText(QStringLiteral("1111-2222")), false);
        content.setLanguage("ka_GE");
        content.setLocales("<locales></locales>");
    }
    pugi::xml_node entry() { return document.child("entry"); }
    bool start(const QString& key, const launcher::ParameterBlock* overrides = nullptr) {
        return content.getApp(
            key, [this](bool, const QString&, launcher::App& app) { started.push_back(&app); }, overrides);
    }

    // XML nodes are only handles into this document, so it is declared first and outlives the
    // content that was given them. The factory likewise precedes the content that refers to it.
    pugi::xml_document document;
    AppFactory factory;
    QStringList created;
    AppContent content{factory, [this](const QString& key) { created.append(key); }};
    FakeModule* lobby = nullptr;
    FakeModule* game = nullptr;
    std::vector<launcher::App*> started;
};

// Items with a field attribute take the user's name, session or language; others take their own
// text, trimmed, so " 4530 " becomes "4530". Odd has an unknown field and gives no key, while
// Tree, having child elements, is passed on as markup. The last five keys are added whatever the
// list holds.
TEST_F(AppContentTest, VirtualListFillsFieldItemsAndFixedKeys) {
    const Flashvars expected{{"UserName", "player1"},
                             {"SessionKey", "1111-2222"},
                             {"Lang", "ka_GE"},
                             {"GameServerPort", "4530"},
                             {"Tree", "<Tree><a>1</a></Tree>"},
                             {"yOffset", "63"},
                             {"platform", "3"},
                             {"appPlatform", "1"},
                             {"launcher", "Mobile 1.1.8 Android"},
                             {"appLocales", "<locales></locales>"}};
    EXPECT_EQ(content.flashvars(), expected);
}

TEST_F(AppContentTest, LayersOverrideInOrder) {
    struct Case {
        const char* name;
        bool realMoney;
        int offset;
        std::vector<std::pair<QString, QString>> link;
        const char* key;
        const char* value;  // nullptr: absent
    };
    const Case cases[] = {
        {"realMoneyList", true, -1, {}, "GameServerPort", "4531"},
        {"realMoneyRoot", true, -1, {}, "root", "/cache/Backgammon/source"},
        {"virtualHasNoRoot", false, -1, {}, "root", nullptr},
        {"fixedKeyWinsOverList", true, -1, {}, "platform", "3"},
        {"otherFieldGivesNoKey", false, -1, {}, "Odd", nullptr},
        {"offsetAfterResize", false, 120, {}, "yOffset", "120"},
        {"linkReplacesListKey", false, -1, {{"Lang", "ru_RU"}}, "Lang", "ru_RU"},
        {"linkReplacesFixedOffset", false, 120, {{"yOffset", "7"}}, "yOffset", "7"},
        {"linkReplacesAppLocales", false, -1, {{"appLocales", ""}}, "appLocales", ""},
        {"linkAddsKey", false, -1, {{"TableId", "7"}}, "TableId", "7"},
    };
    for (const Case& c : cases) {
        // All cases share one content object, so the money mode and offset are set anew each time.
        // Otherwise an offset of 120 would carry over into the next case.
        content.setUserInfo("player1", platform::SecretText(QStringLiteral("1111-2222")), c.realMoney);
        content.setOffset(c.offset < 0 ? AppContent::initialOffset : c.offset);
        launcher::ParameterBlock block;
        for (const auto& [key, value] : c.link) block.set(key, value);
        const Flashvars vars = content.flashvars(&block);
        if (c.value) {
            // The default "<absent>" keeps a missing key apart from one whose value is empty, as
            // in linkReplacesAppLocales.
            EXPECT_EQ(vars.value(c.key, "<absent>"), QString::fromUtf8(c.value)) << c.name;
        } else {
            EXPECT_FALSE(vars.contains(c.key)) << c.name;
        }
    }
}

// An empty virtual list must not fall back to the real-money one: only the five fixed keys remain.
TEST_F(AppContentTest, RealMoneyFalseUsesVirtualListEvenWhenEmpty) {
    content.setConfig(entry().child("flashVars"), entry().child("emptyList"), "Backgammon", true);
    EXPECT_EQ(content.flashvars().keys(),
              QStringList({"appLocales", "appPlatform", "launcher", "platform", "yOffset"}));
}

TEST_F(AppContentTest, SecondStartOfAFreeAppInitializesTheSameApp) {
    ASSERT_TRUE(start("lobby"));
    // The first app was never attached to a container, so it is free and is initialized again
    // instead of a second one being made.
    ASSERT_TRUE(start("lobby"));
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], started[1]);
    EXPECT_EQ(lobby->log, QStringList({"firstInit", "initialize"}));
    EXPECT_EQ(created, QStringList({"lobby"}));
    EXPECT_EQ(content.pool("lobby")->size(), 1u);
}

TEST_F(AppContentTest, StartOfTheShownKeyAddsASecondAppForTheLiveModule) {
    FakeContainer container;
    launcher::AppHosting hosting(container, {});
    ASSERT_TRUE(start("lobby"));
    hosting.attach(*started[0], {});
    // The first app is now on show and cannot be reused. A second app is pooled around the same
    // module, which therefore gets firstInit again while it is still attached.
    ASSERT_TRUE(start("lobby"));
    EXPECT_EQ(lobby->log, QStringList({"firstInit", "added", "firstInit"}));
    EXPECT_EQ(content.pool("lobby")->size(), 2u);
    hosting.removeShown();
    hosting.attach(*started[1], {});
    EXPECT_EQ(lobby->log, QStringList({"firstInit", "added", "firstInit", "removed", "added"}));
    // Two apps, one module: both refer to the same object.
    EXPECT_EQ(&started[0]->app(), &started[1]->app());
}

TEST_F(AppContentTest, KeyWithoutModuleStartsNothing) {
    platform::TraceCapture capture;
    // "odd" has a module name but no creator, and "missing" has no name at all. Both return false
    // without calling back.
    EXPECT_FALSE(start("odd"));
    EXPECT_FALSE(start("missing"));
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(capture.contains("names no module"));
}

TEST_F(AppContentTest, ThrowingModuleIsTracedAndNotPooled) {
    ASSERT_TRUE(start("lobby"));
    // The app from the first start is free, so the next start calls initialize, where the
    // exception is thrown. It is caught and traced, and started keeps its single entry.
    lobby->throwOnInitialize = true;
    platform::TraceCapture capture;
    EXPECT_FALSE(start("lobby"));
    EXPECT_TRUE(
        capture.contains("initialize of content key \"lobby\" of \"Backgammon\" failed: initialize broke"));
    EXPECT_EQ(started.size(), 1u);

    FakeModule* gameModule = nullptr;
    // Asks the factory directly so that the module exists and its flag can be set before the first
    // start.
    factory.getApp("BackgammonGame");
    gameModule = game;
    gameModule->throwOnFirstInit = true;
    EXPECT_FALSE(start("game"));
    // The pool for the key exists but is empty, and the created callback was not called for
    // "game".
    EXPECT_EQ(content.pool("game")->size(), 0u);
    EXPECT_EQ(created, QStringList({"lobby"}));
}

TEST(AppFactoryTest, CreatesEachModuleOnceAndOnlyTheFiveNames) {
    AppFactory factory;
    int creations = 0;
    // A name outside the accepted set is refused at registration.
    EXPECT_FALSE(factory.registerCreator("Chess", [] { return std::unique_ptr<launcher::IApp>(); }));
    ASSERT_TRUE(factory.registerCreator("Bura", [&creations] {
        ++creations;
        return std::make_unique<FakeModule>(ExternalEventSettings::bura());
    }));
    launcher::IApp* first = factory.getApp("Bura");
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(factory.getApp("Bura"), first);
    EXPECT_EQ(creations, 1);
    // Nothing is registered under this name here, and names are case-sensitive, so "bura" does not
    // find "Bura".
    EXPECT_EQ(factory.getApp("DominoGame"), nullptr);
    EXPECT_EQ(factory.getApp("bura"), nullptr);
}

// An exception in a creator stays inside the factory: the caller gets null and the trace holds the
// message.
TEST(AppFactoryTest, ThrowingCreatorGivesNone) {
    AppFactory factory;
    factory.registerCreator("DominoGame",
                            []() -> std::unique_ptr<launcher::IApp> { throw std::runtime_error("no"); });
    platform::TraceCapture capture;
    EXPECT_EQ(factory.getApp("DominoGame"), nullptr);
    EXPECT_TRUE(capture.contains("creating module \"DominoGame\" failed: no"));
}

}  // namespace
