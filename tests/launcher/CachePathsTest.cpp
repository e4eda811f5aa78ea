/*
 * Checks the rules that turn web addresses and app names into relative paths in the launcher's
 * cache. Two helpers cut an extension or a locale part out of an address, and the builders join
 * such pieces into a fixed layout. Since the pieces can come from outside, the builders return no
 * value when one could lead out of the app's folder.
 */
#include <gtest/gtest.h>

#include "launcher/loader/app_objects/CachePaths.h"

namespace {

using launcher::CachePaths;

struct ExtensionCase {
    const char* address;
    const char* extension;
};

// Dots in the host or a folder do not count. In "icon.large.png" the text between the first two
// dots is "large". A query is not cut off: in "b.png?v=1.2" the second dot is the one inside 1.2,
// which leaves "png?v=1".
const ExtensionCase extensionCases[] = {
    {"https://host/icons/icon.png", "png"},
    {"https://host/icons/icon.large.png", "large"},
    {"https://host.example/icons/icon", ""},
    {"https://host/dir.v2/icon", ""},
    {"https://host/icons/", ""},
    {"icon.jpg", "jpg"},
    {"https://host/a/b.png?v=1.2", "png?v=1"},
};

TEST(CachePathsTest, ExtensionIsBetweenFirstAndSecondDotOfLastSegment) {
    for (const auto& c : extensionCases) {
        EXPECT_EQ(CachePaths::extensionOf(QString::fromUtf8(c.address)), QString::fromUtf8(c.extension))
            << c.address;
    }
}

struct RestCase {
    const char* address;
    const char* rest;  // nullptr: none
};

// The word counts wherever it stands, even in the host or a file name.
// "/locale/en_US/locale.properties" stops at the second one and gives "/en_US/"; with a single one
// the rest runs to the end. An address ending in the word gives an empty rest, which differs from
// none.
const RestCase restCases[] = {
    {"https://host/apps/bg/locale/ka_GE/resources.properties", "/ka_GE/resources.properties"},
    {"https://host/locale/en_US/locale.properties", "/en_US/"},
    {"https://locale.host/x/locale/ru_RU/r.properties", ".host/x/"},
    {"https://host/no/such/marker", nullptr},
    {"https://host/locale", ""},
};

TEST(CachePathsTest, LocaleRestIsBetweenFirstAndSecondLocale) {
    for (const auto& c : restCases) {
        const auto rest = CachePaths::localeRest(QString::fromUtf8(c.address));
        if (c.rest) {
            ASSERT_TRUE(rest.has_value()) << c.address;
            EXPECT_EQ(*rest, QString::fromUtf8(c.rest)) << c.address;
        } else {
            EXPECT_FALSE(rest.has_value()) << c.address;
        }
    }
}

TEST(CachePathsTest, BuildsTheCacheLayout) {
    EXPECT_EQ(CachePaths::iconPath("Backgammon", "png"), QStringLiteral("Backgammon/images/img.png"));
    // Without an extension the dot is left out as well.
    EXPECT_EQ(CachePaths::iconPath("Backgammon", ""), QStringLiteral("Backgammon/images/img"));
    EXPECT_EQ(CachePaths::bannerPath("Backgammon", "over", "jpg"),
              QStringLiteral("Backgammon/images/lobbyButton/over.jpg"));
    // The rest brings its own leading slash, so it follows "locale" directly.
    EXPECT_EQ(CachePaths::localePath("Backgammon", "/ka_GE/resources.properties"),
              QStringLiteral("Backgammon/source/locale/ka_GE/resources.properties"));
    EXPECT_EQ(CachePaths::sourceRoot("Backgammon"), QStringLiteral("Backgammon/source"));
}

struct EscapeCase {
    const char* name;
    const char* appName;
    const char* piece;  // extension, image name or locale rest
};

// Separators of both kinds, a lone "..", an empty name and control characters are each refused.
const EscapeCase escapeCases[] = {
    {"dotDotName", "..", "png"},   {"parentInName", "../x", "png"},
    {"slashInName", "a/b", "png"}, {"backslashInName", "a\\..\\b", "png"},
    {"emptyName", "", "png"},      {"controlInName", "a\nb", "png"},
};

TEST(CachePathsTest, RefusesNamesThatLeaveTheCache) {
    for (const auto& c : escapeCases) {
        EXPECT_FALSE(CachePaths::iconPath(QString::fromUtf8(c.appName), c.piece).has_value()) << c.name;
        EXPECT_FALSE(CachePaths::sourceRoot(QString::fromUtf8(c.appName)).has_value()) << c.name;
    }
    // The image name and the extension are checked as well as the app name.
    EXPECT_FALSE(CachePaths::bannerPath("A", "..", "png").has_value());
    EXPECT_FALSE(CachePaths::bannerPath("A", "normal", "png\\..").has_value());
    EXPECT_FALSE(CachePaths::localePath("A", "/../../etc/passwd").has_value());
    // Empty and "." segments are refused along with "..", and so is a very long segment, here 1100
    // characters.
    EXPECT_FALSE(CachePaths::localePath("A", "/ka_GE//r").has_value());
    EXPECT_FALSE(CachePaths::localePath("A", "/ka_GE/./r").has_value());
    EXPECT_FALSE(CachePaths::localePath("A", "/" + QString(1100, u'x')).has_value());
    // Two dots inside a longer segment are harmless to the path and are accepted; only a whole
    // segment of ".." is refused.
    EXPECT_TRUE(CachePaths::localePath("A", "s..x/r").has_value());
}

}  // namespace
