#include <gtest/gtest.h>

#include "games/bura/lobbyview/CreateTable.h"
#include "games/bura/lobbyview/LobbyScreenFixture.h"
#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/LobbyHeader.h"
#include "kit/lobbyview/LobbyTextField.h"
#include "platform/display/TextField.h"

// The create-table form opened from the lobby: its stake range from the limits, the balance and
// the score, its fields' arrows and the request a tap on create sends.
namespace bura::testing {
namespace {

// Create-table limits of currency 1 by score.
Json scoreLimits() {
    return Json::parse(R"([
        {"CurrencyId": 1, "StartScore": 1, "FinishScore": 1, "MinAmount": 0.5, "MaxAmount": 100},
        {"CurrencyId": 1, "StartScore": 3, "FinishScore": 3, "MinAmount": 1, "MaxAmount": 50},
        {"CurrencyId": 1, "StartScore": 5, "FinishScore": 5, "MinAmount": 10, "MaxAmount": 50},
        {"CurrencyId": 1, "StartScore": 7, "FinishScore": 7, "MinAmount": 1, "MaxAmount": 3}])");
}

class CreateTableTest : public LobbyScreenFixture {
protected:
    CreateTable& form() const { return *view->createTable(); }
    void open() { tap(*body().createTableButton()); }
    void up(kit::LobbyTextField* field, int times = 1) {
        for (int i = 0; i < times; ++i) tap(*field->arrowUp());
    }
    void down(kit::LobbyTextField* field) { tap(*field->arrowDown()); }
    QString bet() const { return form().bet()->field(); }
    Json created() {
        const std::vector<Sent> sent = sentOf(16, kGameLink);
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Json() : sent.back().fields;
    }
};

TEST_F(CreateTableTest, TheStakeStepsByTheMinimumUpToTheSmallerOfBalanceAndMaximum) {
    const struct {
        const char* name;
        double balance;
        double minBet;
        QStringList afterUps;  // the stake shown at first, then after each up arrow
    } cases[] = {
        {"steps of 0.50 up to the balance", 20, 0.5, {"0.50", "1.00", "1.50"}},
        {"steps of 0.10", 20, 0.1, {"0.10", "0.20", "0.30", "0.40", "0.50"}},
        {"a balance below the minimum", 0.3, 0.5, {"0.30", "0.30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        joinLobby(c.balance, c.minBet, 100);
        if (!form().viewActive()) open();
        EXPECT_EQ(bet(), c.afterUps.front());
        for (qsizetype i = 1; i < c.afterUps.size(); ++i) {
            up(form().bet());
            EXPECT_EQ(bet(), c.afterUps[i]);
        }
    }
    joinLobby(20, 0.5, 100);
    up(form().bet(), 45);
    EXPECT_EQ(bet(), "20.00");
    form().bet()->updateAmount(1.3);
    down(form().bet());
    EXPECT_EQ(bet(), "0.50") << "steps count from the multiple at or below the stake";
    down(form().bet());
    EXPECT_EQ(bet(), "0.50");
    form().bet()->updateAmount(1.3);
    up(form().bet());
    EXPECT_EQ(bet(), "1.50");
}

TEST_F(CreateTableTest, AnotherScoreTakesItsRangeAndRaisesOnlyAStakeBelowItsMinimum) {
    joinLobby(100, 0.5, 100, scoreLimits());
    open();
    form().bet()->updateAmount(5);
    up(form().score());  // 3: 1.00 to 50.00
    EXPECT_EQ(form().score()->field(), "3");
    EXPECT_EQ(bet(), "5.00");
    up(form().score());  // 5: 10.00 to 50.00
    EXPECT_EQ(bet(), "10.00");
    up(form().score());  // 7: 1.00 to 3.00; the stake stays until its next arrow tap
    EXPECT_EQ(bet(), "10.00");
    tap(*form().createButton());
    EXPECT_EQ(created()["15"], 1000);
    up(form().bet());
    EXPECT_EQ(bet(), "3.00");
    up(form().score(), 2);  // past 11 back to 1
    EXPECT_EQ(form().score()->field(), "1");
}

TEST_F(CreateTableTest, CreateSendsTheFormsRulesAndTheHiddenRoyalBuraKeepsItsValue) {
    joinLobby(100, 0.5, 100, scoreLimits());
    open();
    EXPECT_TRUE(form().royalBura()->visible());
    up(form().score(), 2);  // 5
    form().bet()->updateAmount(12.5);
    up(form().threeOfKind());
    up(form().game());
    EXPECT_FALSE(form().royalBura()->visible()) << "five cards have no royal bura";
    up(form().time());
    if (qEnvironmentVariableIsSet("BURA_CREATE_PNG")) stage->renderToImage().save(qEnvironmentVariable("BURA_CREATE_PNG"));
    tap(*form().createButton());
    EXPECT_EQ(created(), (Json{{"26", 2}, {"44", 1}, {"27", 1}, {"49", 5}, {"47", 1}, {"15", 1250}, {"13", 30}}));
    // Every tap sends, and the form keeps its values after it is closed and opened again.
    tap(*view->header()->backButton());
    open();
    up(form().game());
    up(form().royalBura());
    tap(*form().createButton());
    EXPECT_EQ(created(), (Json{{"26", 1}, {"44", 0}, {"27", 1}, {"49", 5}, {"47", 1}, {"15", 1250}, {"13", 30}}));
}

TEST_F(CreateTableTest, BeforeAnyLimitsTheStakeIsZero) {
    Access::gameMediator()->showLobby();
    open();
    EXPECT_EQ(bet(), "0.00");
    tap(*form().createButton());
    EXPECT_EQ(created()["15"], 0);
}

// Each caption and value of the form stays inside its field, and each field inside the screen
// with room to its edges, in every language on a wide and a low phone; the five-card game hides
// the royal bura's row, so both games are looked at.
TEST_F(CreateTableTest, EveryTextFitsItsFieldAndTheFormKeepsOffTheScreensEdges) {
    ASSERT_TRUE(loadBundledTexts());
    joinLobby(20, 0.5, 100);
    open();
    h.clock.advance(1000);
    struct Screen {
        double width, height;
    };
    for (const char* language : {"ru_RU", "ka_GE", "en_US"}) {
        store.setLocale(QString::fromLatin1(language));
        for (const Screen& screen : {Screen{1280, 720}, Screen{844, 390}}) {
            stage->setSize(screen.width, screen.height);
            view->resize(screen.width, screen.height, 0);
            for (int turns = 0; turns < 2; ++turns) {
                for (kit::LobbyTextField* field : {form().bet(), form().score(), form().threeOfKind(), form().game(),
                                                   form().time(), form().royalBura()}) {
                    const std::string where = std::string(language) + " " + std::to_string(int(screen.width)) + " " +
                                              field->labelField()->text().toStdString() + " \"" +
                                              field->field().toStdString() + "\"";
                    for (const platform::TextField* text : {field->labelField(), field->valueField()})
                        EXPECT_LE(text->textWidth(), text->width() - 2 * platform::TextField::kGutter) << where;
                    if (!field->visible()) continue;
                    // Turned: the form's width runs along the stage's height.
                    const QRectF bounds = field->getBounds(stage.get());
                    EXPECT_GE(bounds.top(), 4) << where;
                    EXPECT_LE(bounds.bottom(), screen.height - 4) << where;
                }
                tap(*form().game()->arrowUp());
            }
        }
    }
}

}  // namespace
}  // namespace bura::testing
