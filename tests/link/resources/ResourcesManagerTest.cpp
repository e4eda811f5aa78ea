/*
 * Exercises the store that binds labels to text keys and refreshes them when the language changes.
 * Most tests start from one three-language document, register a TextField with a size, a key and
 * sometimes a value or callback, and then switch the locale and read the label back. Registration
 * itself already fills the label when a text is found, and the record it leaves is what later
 * switches work from. The composing of a value into a text is also tested alone, through a static
 * method.
 */
#include "link/resources/ResourcesManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/display/TextField.h"

namespace {

using link::ResourcesManager;
using platform::TextField;

const QString kBundle = QStringLiteral("resources");
// The wins texts hold two pipes each, as places for a value. The Georgian one begins with a pipe,
// so the case of a value at the very start is covered too.
const QString kDocument = QStringLiteral(
    "<locales>"
    "<ka_GE>table.totalScore=საერთო ქულა:\r\nwins=|-ჯერ მოიგე, |-ჯერ წააგე\r\ntitle=ბურა\r\n</ka_GE>"
    "<en_US>table.totalScore=Total score:\r\nwins=won | times, lost | times\r\ntitle=Bura\r\n</en_US>"
    "<ru_RU>table.totalScore=Общий счёт:\r\nwins=выиграно | раз, проиграно | раз\r\ntitle=Бура\r\n</ru_RU>"
    "</locales>");

// Languages are listed before the document is loaded because only listed ones are read from it.
// The locale is set last, so a label registered by the caller finds its text at once.
std::unique_ptr<ResourcesManager> loadedStore(const QString& locale = QStringLiteral("en_US")) {
    auto store = std::make_unique<ResourcesManager>();
    store->addResource(kBundle);
    store->setLanguages({QStringLiteral("ka_GE"), QStringLiteral("en_US"), QStringLiteral("ru_RU")});
    store->loadResourcesLocally(kDocument);
    store->setLocale(locale);
    return store;
}

struct ComposeCase {
    const char* text;
    const char* value;
    // Matters only for a text without a pipe. True puts the value after the text in each language
    // tried; with false, Georgian puts it before the text and English still puts it after.
    bool showFront;
    const char* locale;
    const char* expected;
};

// If the text contains the separator, each one is replaced by the value with no blanks added, and
// flag and locale play no part: a|b|c with 5 gives a5b5c. Otherwise value and text are joined by
// one blank, as in "Total score: 120". An empty value leaves the text as it is, without a trailing
// blank.
TEST(ResourcesManager, ComposesValueIntoText) {
    const ComposeCase cases[] = {
        {"a|b|c", "5", false, "en_US", "a5b5c"},
        {"a|b|c", "5", true, "ka_GE", "a5b5c"},
        {"|x|", "5", false, "ru_RU", "5x5"},
        {"Total score:", "120", true, "en_US", "Total score: 120"},
        {"Общий счёт:", "120", true, "ru_RU", "Общий счёт: 120"},
        {"საერთო ქულა:", "120", true, "ka_GE", "საერთო ქულა: 120"},
        {"საერთო ქულა:", "120", false, "ka_GE", "120 საერთო ქულა:"},
        {"Total score:", "120", false, "en_US", "Total score: 120"},
        {"Total score:", "", false, "ka_GE", "Total score:"},
    };
    for (const ComposeCase& c : cases) {
        EXPECT_EQ(ResourcesManager::composeText(QString::fromUtf8(c.text), QStringLiteral("|"),
                                                QString::fromUtf8(c.value), c.showFront,
                                                QString::fromUtf8(c.locale))
                      .toStdString(),
                  c.expected)
            << c.text << " / " << c.locale;
    }
}

TEST(ResourcesManager, ScoreDisplayInEachLanguage) {
    struct Case {
        const char* locale;
        const char* family;
        const char* shown;
    };
    const Case cases[] = {
        {"ka_GE", "Noto Sans Georgian", "საერთო ქულა: 120"},
        {"en_US", "Noto Sans", "Total score: 120"},
        {"ru_RU", "Noto Sans", "Общий счёт: 120"},
    };
    auto store = loadedStore();
    TextField score;
    // Registered once, with the value 120 kept in the record. Each switch below must compose again
    // from the key's text; building on what the label shows would repeat the number. The final
    // true keeps the value behind the Georgian text as well.
    store->reRegisterObjectWithValue(&score, 26, QStringLiteral("text"), kBundle,
                                     QStringLiteral("table.totalScore"), QStringLiteral("120"), true);
    for (const Case& c : cases) {
        store->setLocale(QString::fromUtf8(c.locale));
        EXPECT_EQ(score.text().toStdString(), c.shown);
        // The font follows the language along with the text: Georgian has a family of its own, and
        // switching on to English has to bring the other one back.
        EXPECT_EQ(score.defaultTextFormat().font, QString::fromUtf8(c.family));
    }
}

TEST(ResourcesManager, PipesTakeTheValueInEveryLanguage) {
    auto store = loadedStore(QStringLiteral("ka_GE"));
    TextField label;
    store->reRegisterObjectWithValue(&label, 20, QStringLiteral("text"), kBundle, QStringLiteral("wins"),
                                     QStringLiteral("5"));
    // The label is filled by the registration, before any switch. Both pipes take the 5, and the
    // text around them supplies the spacing.
    EXPECT_EQ(label.text(), QStringLiteral("5-ჯერ მოიგე, 5-ჯერ წააგე"));
    store->setLocale(QStringLiteral("ru_RU"));
    EXPECT_EQ(label.text(), QStringLiteral("выиграно 5 раз, проиграно 5 раз"));
}

TEST(ResourcesManager, KeepsRegisteredSizeAndDoesNotMakeBold) {
    auto store = loadedStore();
    TextField plain, bold;
    platform::TextFormat boldFormat;
    boldFormat.bold = true;
    // The bold format is set before registering, so the test shows that registration changes size
    // and font but takes over the weight already there.
    bold.setDefaultTextFormat(boldFormat);
    store->reRegisterObject(&plain, 31, QStringLiteral("text"), kBundle, QStringLiteral("title"));
    store->reRegisterObject(&bold, 31, QStringLiteral("text"), kBundle, QStringLiteral("title"));
    EXPECT_EQ(plain.defaultTextFormat().size, 31);
    // Compared with true rather than false, so that a weight that was never set passes as well.
    EXPECT_NE(plain.defaultTextFormat().bold, true);
    EXPECT_EQ(bold.defaultTextFormat().size, 31);
    EXPECT_EQ(bold.defaultTextFormat().bold, true);
    EXPECT_EQ(plain.text(), QStringLiteral("Bura"));
}

// An empty key removes the label's record instead of adding one without text. The label keeps
// showing Bura, and the later switch to Russian no longer reaches it.
TEST(ResourcesManager, ReRegisterWithEmptyKeyTakesTheLabelOut) {
    auto store = loadedStore();
    TextField label;
    store->reRegisterObject(&label, 20, QStringLiteral("text"), kBundle, QStringLiteral("title"));
    store->reRegisterObject(&label, 20, QStringLiteral("text"), kBundle, QString());
    EXPECT_EQ(store->recordCount(&label), 0);
    store->setLocale(QStringLiteral("ru_RU"));
    EXPECT_EQ(label.text(), QStringLiteral("Bura"));
}

TEST(ResourcesManager, LanguageChangeRunsCallbacksWithoutEvents) {
    auto store = loadedStore();
    TextField withText, withoutText;
    int withTextCalls = 0;
    int withoutTextCalls = 0;
    int events = 0;
    // Both listeners are added before the registrations, so a change event from registering would
    // be counted just like one from switching the language.
    store->addEventListener(QStringLiteral("change"), &events, [&](platform::Event&) { ++events; });
    withText.addEventListener(QStringLiteral("change"), &events, [&](platform::Event&) { ++events; });
    store->reRegisterObject(&withText, 20, QStringLiteral("text"), kBundle, QStringLiteral("title"),
                            [&] { ++withTextCalls; });
    store->reRegisterObject(&withoutText, 20, QStringLiteral("text"), kBundle, QStringLiteral("missing"),
                            [&] { ++withoutTextCalls; });
    // Registering with a text that exists already runs the callback once. The two switches add one
    // call each, making 3, while the record whose key has no text never runs its own.
    EXPECT_EQ(withTextCalls, 1);
    store->setLocale(QStringLiteral("ka_GE"));
    store->setLocale(QStringLiteral("ru_RU"));
    EXPECT_EQ(withTextCalls, 3);
    EXPECT_EQ(withoutTextCalls, 0);
    EXPECT_EQ(events, 0);
}

TEST(ResourcesManager, MissingLanguageLeavesTextsAndRunsNoCallback) {
    // Built by hand because loadedStore sets a locale, and this test needs the time before any
    // language is chosen.
    auto store = std::make_unique<ResourcesManager>();
    store->addResource(kBundle);
    store->setLanguages({QStringLiteral("ka_GE"), QStringLiteral("en_US"), QStringLiteral("ru_RU")});
    store->loadResourcesLocally(QStringLiteral("<locales><ka_GE>title=ბურა</ka_GE></locales>"));
    TextField label;
    int calls = 0;
    store->reRegisterObject(&label, 20, QStringLiteral("text"), kBundle, QStringLiteral("title"),
                            [&] { ++calls; });
    EXPECT_EQ(label.text(), QString());  // no language yet: no text, English font
    EXPECT_EQ(label.defaultTextFormat().font, QStringLiteral("Noto Sans"));
    // The label was empty until now, so an unchanged label could not be told from one that was
    // cleared. With a visible text in place, the switch to en_US, which has no texts here, is
    // shown to leave it alone.
    label.setText(QStringLiteral("title"));
    store->setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(label.text(), QStringLiteral("title"));
    EXPECT_EQ(calls, 0);
}

// In contrast to reRegisterObject, registerObject adds a record beside those the label already
// has. On a switch both are applied in turn, so the label ends with the score text, and a single
// unregisterObject removes both.
TEST(ResourcesManager, RegisterAppendsAndUnregisterDropsEveryRecord) {
    auto store = loadedStore();
    TextField label;
    store->registerObject(&label, 20, QStringLiteral("text"), kBundle, QStringLiteral("title"));
    store->registerObject(&label, 22, QStringLiteral("text"), kBundle, QStringLiteral("table.totalScore"));
    EXPECT_EQ(store->recordCount(&label), 2);
    store->setLocale(QStringLiteral("ru_RU"));  // applied in order: the later record wins
    EXPECT_EQ(label.text(), QStringLiteral("Общий счёт:"));
    store->unregisterObject(&label);
    EXPECT_EQ(store->recordCount(&label), 0);
}

TEST(ResourcesManager, DroppingManyLabelsKeepsTheOthersInTheirOrder) {
    auto store = loadedStore();
    // A list's worth of labels, one with two records; most of them dropped again, past the
    // point where the dropped records are cleared out.
    std::vector<std::unique_ptr<TextField>> labels;
    for (int i = 0; i < 300; ++i) {
        labels.push_back(std::make_unique<TextField>());
        store->reRegisterObject(labels.back().get(), 20, QStringLiteral("text"), kBundle,
                                QStringLiteral("title"));
    }
    TextField twice;
    store->registerObject(&twice, 20, QStringLiteral("text"), kBundle, QStringLiteral("title"));
    store->registerObject(&twice, 22, QStringLiteral("text"), kBundle, QStringLiteral("table.totalScore"));
    // Drops 250 of the 302 records. The labels themselves stay alive, so their texts can still be
    // checked after the language switch.
    for (int i = 0; i < 250; ++i) store->unregisterObject(labels[static_cast<size_t>(i)].get());
    // Index 260 lies past the dropped range, so this label still has a record when it goes. The
    // switch below must not touch the destroyed object.
    labels[260].reset();  // a label destroyed while registered

    EXPECT_EQ(store->recordCount(labels[10].get()), 0);
    EXPECT_EQ(store->recordCount(labels[299].get()), 1);
    EXPECT_EQ(store->recordCount(&twice), 2);
    // A text set by hand on a dropped label: if its old record were still applied, the switch
    // would overwrite it with the Russian title.
    labels[10]->setText(QStringLiteral("kept"));
    store->setLocale(QStringLiteral("ru_RU"));
    EXPECT_EQ(labels[10]->text(), QStringLiteral("kept"));
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Bura"));  // dropped: the text it had
    EXPECT_EQ(labels[299]->text(), QStringLiteral("Бура"));
    EXPECT_EQ(twice.text(), QStringLiteral("Общий счёт:"));  // the later record still wins

    // A dropped label registered again follows the language again.
    store->reRegisterObject(labels[10].get(), 20, QStringLiteral("text"), kBundle, QStringLiteral("title"));
    EXPECT_EQ(store->recordCount(labels[10].get()), 1);
    store->setLocale(QStringLiteral("en_US"));
    EXPECT_EQ(labels[10]->text(), QStringLiteral("Bura"));
}

// The two lookups report a missing key differently: getTextByKey returns nullopt, getString an
// empty string. After unregisterObjects even a key that was found before gives nullopt, while the
// label keeps the text it shows.
TEST(ResourcesManager, LookupsAndUnregisterObjects) {
    auto store = loadedStore();
    EXPECT_EQ(store->getTextByKey(QStringLiteral("title")), QStringLiteral("Bura"));
    EXPECT_EQ(store->getTextByKey(QStringLiteral("missing")), std::nullopt);
    EXPECT_EQ(store->getString(kBundle, QStringLiteral("missing")), QString());
    TextField label;
    store->reRegisterObject(&label, 20, QStringLiteral("text"), kBundle, QStringLiteral("title"));
    store->unregisterObjects();
    EXPECT_EQ(store->recordCount(&label), 0);
    EXPECT_EQ(store->getTextByKey(QStringLiteral("title")), std::nullopt);
    EXPECT_EQ(label.text(), QStringLiteral("Bura"));
}

// Compares addresses, so both calls must return the same object. The other tests build stores of
// their own and therefore share no records or locale through it.
TEST(ResourcesManager, TheCardGamesStoreIsOne) {
    EXPECT_EQ(&ResourcesManager::instance(), &ResourcesManager::instance());
}

}  // namespace
