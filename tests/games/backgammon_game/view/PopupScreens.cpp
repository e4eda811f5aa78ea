// Offscreen pictures of the table's popups whose size and texts depend on the language: the
// match results, the surrender question of a single game and the waiting popup of an offer, in
// the three languages at 1280x720 and 844x390. Not a test: run it by hand and look at the PNGs.
//   BG_POPUP_SHOTS=DIR bg_popup_screens
#include <QDir>
#include <QFile>

#include <iostream>

#include "SessionWire.h"
#include "TableFixture.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/TableTexts.h"
#include "link/codec/Json.h"
#include "link/resources/GameResourcesManager.h"

namespace notes = bg::notes;

namespace {

class PopupScreens : public bgtest::TableFixture {
protected:
    // ASSERT_TRUE leaves only this helper, so an unreadable file marks the test failed but the
    // caller goes on with the texts loaded before. The file is looked up as
    // BG_LOCALE_DIR/en_US/resources.properties, for example.
    void useLocale(const QString& locale) {
        QFile file(QStringLiteral(BG_LOCALE_DIR "/%1/resources.properties").arg(locale));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        link::GameResourcesManager& texts = bg::tableTexts();
        texts.addResource(QStringLiteral("resources"));
        texts.setLanguages({locale});
        texts.setLocale(locale);
        // The text goes in as an element named after the locale. Both values are passed to one
        // arg() call, so a percent marker inside the translated text is not taken for a
        // placeholder.
        texts.loadResourcesLocally(QStringLiteral("<locales><%1>%2</%1></locales>").arg(locale, text));
    }
    // The manual clock runs a second before the picture, so the popup's timed opening steps within
    // that second are done, and a second after the close, so the next popup does not open over
    // this one's closing.
    void shoot(const QString& dir, const QString& name) {
        clock.advance(1000);
        const QString path = QStringLiteral("%1/%2.png").arg(dir, name);
        EXPECT_TRUE(stage->savePng(path)) << path.toStdString();
        std::cout << path.toStdString() << "\n";
        send(notes::CLOSE_POPUP);
        clock.advance(1000);
    }

    // Built after the table has started and destroyed before the fixture tears it down.
    bgtest::SessionWire wire;
};

}  // namespace

TEST_F(PopupScreens, ResultsSurrenderAndWaiting) {
    const QString dir = qEnvironmentVariable("BG_POPUP_SHOTS");
    ASSERT_FALSE(dir.isEmpty()) << "BG_POPUP_SHOTS names the folder for the pictures";
    QDir().mkpath(dir);
    for (const QString& locale : {QStringLiteral("en_US"), QStringLiteral("ru_RU"), QStringLiteral("ka_GE")}) {
        useLocale(locale);
        for (const QSize& size : {QSize(1280, 720), QSize(844, 390)}) {
            // The stage gets its size before a popup opens, so the popup is laid out for that size
            // from the start.
            stage->setSize(size.width(), size.height());
            clock.advance(100);
            // Gives names such as results-en_US-1280x720.png; four popups, two sizes and three
            // languages make 24 files.
            const QString tail = QStringLiteral("-%1-%2x%3").arg(locale).arg(size.width()).arg(size.height());
            send(notes::POPUP_MATCH_RESULTS,
                 link::Json::parse(R"({"WonPlayer":"player1","WonAmount":12.5,"Player1":"player1",
                                      "Player2":"sandbox","Player1Rank":7,"Player2Rank":3})"));
            shoot(dir, QStringLiteral("results") + tail);
            // The surrender notification carries no body, so score and cube have to be in the
            // model before it is sent.
            game().setScore(1);
            game().setDoublingCube(1);
            send(notes::POPUP_SURRENDER_SETTINGS);
            shoot(dir, QStringLiteral("surrender-single") + tail);
            game().setScore(5);
            game().setDoublingCube(2);
            send(notes::POPUP_SURRENDER_SETTINGS);
            shoot(dir, QStringLiteral("surrender-series") + tail);
            send(notes::POPUP_WAITING);
            shoot(dir, QStringLiteral("double-waiting") + tail);
        }
    }
}
