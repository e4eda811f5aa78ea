/*
 * Drives a LocaleTextStore through its two ways of loading, a document handed over as a string and
 * one file fetched per language and bundle, and checks what is stored, counted and traced.
 * Bundles, languages and the current locale are set before a load, and lookups then answer for the
 * current locale. In the fetch tests requests wait in a scripted loader until the test answers or
 * fails them, so the order of answers is under control. A parameterized suite at the end covers
 * how the path of a file depends on the module and its root.
 */
#include "link/resources/LocaleTextStore.h"

#include <gtest/gtest.h>

#include "link/resources/ScriptedHttpLoader.h"
#include "platform/Trace.h"

namespace {

using link::LocaleTextStore;
using link::ModuleId;
using link::ResourceSettings;
using testing_support::ScriptedHttpLoader;

// The loading half of a text store, with the label half reduced to a count of applies.
class CountingStore : public LocaleTextStore {
public:
    explicit CountingStore(ModuleId module = ModuleId::BackgammonGame)
        : LocaleTextStore(ResourceSettings::forModule(module)) {
        // The listener is in place before a test can start a load, which matters because a local
        // load, or a fetch with nothing to ask for, completes inside the call itself.
        addEventListener(COMPLETE, this, [this](platform::Event&) { ++completes; });
    }
    void setLocale(const QString& locale) { setCurrentLocale(locale); }
    int applies = 0;
    int completes = 0;

protected:
    // Counts instead of touching labels. Setting the locale does not reach this override: the
    // tests set it before loading and still expect exactly one apply, the one made by the finished
    // load.
    void applyAll() override { ++applies; }
};

// Gives one bundle and three languages, so a fetch makes 1 x 3 = 3 requests. No module location is
// set, which is why the fetch tests that use this setup expect relative URLs such as
// locale/en_US/resources.properties.
void setUpModuleStore(CountingStore& store) {
    store.addResource(QStringLiteral("resources"));
    store.setLanguages({QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("ka_GE")});
    store.setLocale(QStringLiteral("ka_GE"));
}

TEST(LocaleTextStore, ReadsEachListedLanguageFromTheDocument) {
    CountingStore store;
    setUpModuleStore(store);
    store.loadResourcesLocally(QStringLiteral(
        "<locales><en_US>words.ok=OK\r\n</en_US><ka_GE>words.ok=კარგი\r\nwords.no=არა\r\n</ka_GE>"
        "<de_DE>words.ok=Gut\r\n</de_DE></locales>"));
    // Checked straight after the call because a local load finishes synchronously, and once for
    // the whole document rather than once per language element.
    EXPECT_EQ(store.completes, 1);
    EXPECT_EQ(store.applies, 1);
    EXPECT_EQ(store.getString(QStringLiteral("resources"), QStringLiteral("words.ok")),
              QStringLiteral("კარგი"));
    // A bundle that was not added gives an empty string, not the text of another bundle.
    EXPECT_EQ(store.getString(QStringLiteral("other"), QStringLiteral("words.ok")), QString());
    // The words.no key stands only under ka_GE. Under en_US it comes back empty, so a missing text
    // is not borrowed from another loaded language.
    store.setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(store.getString(QStringLiteral("resources"), QStringLiteral("words.no")), QString());
    store.setLocale(QStringLiteral("de_DE"));  // not listed: not read
    EXPECT_EQ(store.getString(QStringLiteral("resources"), QStringLiteral("words.ok")), QString());
}

// The document names languages but no bundles, so the store cannot tell which bundle a line
// belongs to and files the line under each one: k=v is found through both a and b.
TEST(LocaleTextStore, DocumentGivesEveryBundleTheSameLines) {
    CountingStore store;
    store.addResource(QStringLiteral("a"));
    store.addResource(QStringLiteral("b"));
    store.setLanguages({QStringLiteral("en_US")});
    store.setLocale(QStringLiteral("en_US"));
    store.loadResourcesLocally(QStringLiteral("<locales><en_US>k=v</en_US></locales>"));
    EXPECT_EQ(store.getString(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_EQ(store.getString(QStringLiteral("b"), QStringLiteral("k")), QStringLiteral("v"));
}

// The second document breaks off before its closing tags. Its a=2 must not replace the a=1 loaded
// before, yet COMPLETE still has to fire, so the count reaches 2 and whoever waits for the load is
// not left hanging.
TEST(LocaleTextStore, MalformedDocumentIsTracedKeepsTextsAndStillCompletes) {
    CountingStore store;
    setUpModuleStore(store);
    store.loadResourcesLocally(QStringLiteral("<locales><ka_GE>a=1</ka_GE></locales>"));
    platform::TraceCapture trace;
    store.loadResourcesLocally(QStringLiteral("<locales><ka_GE>a=2"));
    EXPECT_TRUE(trace.contains(QStringLiteral("appLocales document not read")));
    EXPECT_EQ(store.completes, 2);
    EXPECT_EQ(store.getString(QStringLiteral("resources"), QStringLiteral("a")), QStringLiteral("1"));
}

// Unlike a broken document, an empty one counts as a load without texts: COMPLETE fires once and
// nothing is traced.
TEST(LocaleTextStore, EmptyDocumentGivesNoTextsAndNoError) {
    CountingStore store;
    setUpModuleStore(store);
    platform::TraceCapture trace;
    store.loadResourcesLocally(QString());
    EXPECT_TRUE(trace.lines().isEmpty());
    EXPECT_EQ(store.completes, 1);
}

TEST(LocaleTextStore, FetchesEveryLanguageAndBundleAndCompletesAfterTheLast) {
    // Declared before the store, so that it is the process loader when the fetch starts and is
    // destroyed only after the store is gone.
    ScriptedHttpLoader http;
    CountingStore store;
    store.setModuleLocation(QUrl(QStringLiteral("https://content.test/apps/bg/")));
    store.addResource(QStringLiteral("resources"));
    store.addResource(QStringLiteral("extra"));
    store.setLanguages({QStringLiteral("en_US"), QStringLiteral("ka_GE")});
    store.setLocale(QStringLiteral("ka_GE"));
    store.loadResources();
    const QString base = QStringLiteral("https://content.test/apps/bg/locale/");
    // Languages form the outer loop and bundles the inner one, both in the order they were given.
    // Two of each make four requests, and all are sent at once without waiting for an answer.
    EXPECT_EQ(http.requested(),
              (QStringList{base + "en_US/resources.properties", base + "en_US/extra.properties",
                           base + "ka_GE/resources.properties", base + "ka_GE/extra.properties"}));
    // Answers in another order than asked; each file's texts go to its own bundle.
    ASSERT_TRUE(http.respond(base + "ka_GE/extra.properties", QByteArray("k=ka-extra\r\n")));
    ASSERT_TRUE(http.respond(base + "en_US/resources.properties", QByteArray("k=en\r\n")));
    ASSERT_TRUE(http.respond(base + "ka_GE/resources.properties", QStringLiteral("k=ქ\r\n").toUtf8()));
    // Three of the four files are in, including both for the current locale, but the load is
    // finished only when no request is left open.
    EXPECT_EQ(store.completes, 0);
    EXPECT_TRUE(store.isLoading());
    ASSERT_TRUE(http.respond(base + "en_US/extra.properties", QByteArray("k=en-extra\r\n")));
    EXPECT_EQ(store.completes, 1);
    // The texts are applied once per load, after the last file, and not as each file arrives.
    EXPECT_EQ(store.applies, 1);
    EXPECT_FALSE(store.isLoading());
    EXPECT_EQ(store.getString(QStringLiteral("resources"), QStringLiteral("k")), QStringLiteral("ქ"));
    EXPECT_EQ(store.getString(QStringLiteral("extra"), QStringLiteral("k")), QStringLiteral("ka-extra"));
}

// One file arrives and two fail, with status 404 and 500. A failure counts as an answer: it is
// traced with the file's path, the remaining requests go on, and the load completes with the texts
// that did arrive.
TEST(LocaleTextStore, FileThatCannotBeFetchedIsTracedAndLoadStillCompletes) {
    ScriptedHttpLoader http;
    CountingStore store;
    setUpModuleStore(store);
    store.loadResources();
    ASSERT_EQ(http.requested().size(), 3);
    platform::TraceCapture trace;
    http.respond(QStringLiteral("locale/ka_GE/resources.properties"), QByteArray("a=1\r\n"));
    http.fail(QStringLiteral("locale/en_US/resources.properties"));
    http.fail(QStringLiteral("locale/ru_RU/resources.properties"), 500);
    EXPECT_EQ(store.completes, 1);
    EXPECT_TRUE(trace.contains(QStringLiteral("locale/en_US/resources.properties not fetched")));
    EXPECT_TRUE(trace.contains(QStringLiteral("locale/ru_RU/resources.properties not fetched")));
    EXPECT_EQ(store.getString(QStringLiteral("resources"), QStringLiteral("a")), QStringLiteral("1"));
}

// The second call gives up the three open requests and asks again, leaving 3 pending instead of 6.
// Answering those yields a single COMPLETE, so the replaced round does not report one of its own.
TEST(LocaleTextStore, NewFetchReplacesOneInFlight) {
    ScriptedHttpLoader http;
    CountingStore store;
    setUpModuleStore(store);
    store.loadResources();
    store.loadResources();
    EXPECT_EQ(http.pendingCount(), 3u);  // the first three were aborted
    for (const char* lang : {"en_US", "ru_RU", "ka_GE"})
        http.respond(QStringLiteral("locale/%1/resources.properties").arg(QLatin1String(lang)),
                     QByteArray("a=1"));
    EXPECT_EQ(store.completes, 1);
}

// With no bundles and no languages there is no answer to wait for, so COMPLETE has to come from
// within loadResources itself.
TEST(LocaleTextStore, NothingToFetchCompletesAtOnce) {
    ScriptedHttpLoader http;
    CountingStore store;
    store.loadResources();
    EXPECT_EQ(store.completes, 1);
    EXPECT_TRUE(http.requested().isEmpty());
}

struct PathCase {
    const char* name;
    ModuleId module;
    // Unset and empty are kept apart here because they can lead to different paths.
    std::optional<QString> root;
    const char* expected;
};

class LocalePaths : public ::testing::TestWithParam<PathCase> {};

// A root that is not empty is put before the path with a slash. For DominoGame an empty root still
// gets that slash, giving /locale/ru_RU/resources.properties, while an unset root gives the path
// without it. The other modules listed with an empty root get the path without a leading slash.
TEST_P(LocalePaths, FollowTheModulesRootRule) {
    const PathCase& c = GetParam();
    CountingStore store(c.module);
    store.setRoot(c.root);
    EXPECT_EQ(store.localeFilePath(QStringLiteral("ru_RU"), QStringLiteral("resources")).toStdString(),
              c.expected);
}

// The lambda turns each name into part of the test's name, and GoogleTest accepts only unique
// names made of letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    LocaleTextStore, LocalePaths,
    ::testing::Values(
        PathCase{"backgammonGameUnset", ModuleId::BackgammonGame, std::nullopt,
                 "locale/ru_RU/resources.properties"},
        PathCase{"backgammonGameEmpty", ModuleId::BackgammonGame, QString(),
                 "locale/ru_RU/resources.properties"},
        PathCase{"backgammonGameRoot", ModuleId::BackgammonGame, QStringLiteral("BackgammonGame/source"),
                 "BackgammonGame/source/locale/ru_RU/resources.properties"},
        PathCase{"backgammonLobbyEmpty", ModuleId::BackgammonLobby, QString(),
                 "locale/ru_RU/resources.properties"},
        PathCase{"dominoLobbyEmpty", ModuleId::DominoLobby, QString(), "locale/ru_RU/resources.properties"},
        PathCase{"dominoGameUnset", ModuleId::DominoGame, std::nullopt, "locale/ru_RU/resources.properties"},
        PathCase{"dominoGameEmpty", ModuleId::DominoGame, QString(), "/locale/ru_RU/resources.properties"},
        PathCase{"dominoGameRoot", ModuleId::DominoGame, QStringLiteral("https://cdn.test/dom"),
                 "https://cdn.test/dom/locale/ru_RU/resources.properties"},
        PathCase{"cardGameEmpty", ModuleId::Bura, QString(), "locale/ru_RU/resources.properties"},
        PathCase{"cardGameRoot", ModuleId::Bura, QStringLiteral("bura"),
                 "bura/locale/ru_RU/resources.properties"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
