/*
 * Checks how the application container is scaled and centred when the stage changes size, and
 * where the board and the right field lie inside it. The fixture measures the container once in
 * its own coordinates, and the tests compare that size with bounds taken in stage coordinates
 * after each resize.
 */
#include "TableFixture.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/mediator/MediatorOfApplication.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/view/ViewOfBackground.h"
#include "games/backgammon_game/view/ViewOfRightField.h"
#include "games/backgammon_game/view/board/ViewOfGameBoard.h"

namespace notes = bg::notes;

namespace {

class ApplicationLayoutTest : public bgtest::TableFixture {
protected:
    ApplicationLayoutTest() {
        stage->setSize(1920, 1080);
        // Measured in the container's own coordinate space, so the scale set for the stage does
        // not enter into it.
        unscaled = application().container()->getBounds(application().container()).size();
    }
    // The configuration is a singleton, so an offset left behind would shift the layout in later
    // tests.
    ~ApplicationLayoutTest() override { bg::Config::instance().xOffset = 0; }
    QRectF container() const { return application().container()->getBounds(stage.get()); }

    QSizeF unscaled;
};

}  // namespace

TEST_F(ApplicationLayoutTest, WideAndNarrowStagesFitTheDesignAndCentreIt) {
    // This ratio makes the scale of a wide stage come out as its height divided by 1080: a height
    // of 720 gives 720 / 1080, about 0.667.
    const double ratio = unscaled.height() / 1080;
    struct Case {
        double width;
        double height;
        double offset;
        bool wide;
    };
    // The flag says which side limits the scale: height when true, free width when false. 1280 x
    // 1024 and 1000 x 1080 are the two limited by width. With an offset of 200 a 1920 x 1080 stage
    // still has 1720 free, so height decides and the scale stays 1.
    for (const Case& c : {Case{1920, 1080, 0, true}, Case{2560, 1080, 0, true}, Case{1280, 1024, 0, false},
                          Case{1280, 720, 0, true}, Case{844, 390, 0, true}, Case{1920, 1080, 200, true},
                          Case{1000, 1080, 0, false}}) {
        // Set before the resize, so the layout that follows already works with the new offset.
        bg::Config::instance().xOffset = c.offset;
        stage->setSize(c.width, c.height);
        const double band = c.width - c.offset;
        const double scale = c.wide ? c.height * ratio / unscaled.height() : band / unscaled.width();
        const QRectF box = container();
        EXPECT_NEAR(application().container()->scaleX(), scale, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(box.width(), unscaled.width() * scale, 0.01) << c.width << "x" << c.height;
        // Centred within the free band, not the whole stage width; the offset itself is not added
        // to x.
        EXPECT_NEAR(application().container()->x(), (band - box.width()) / 2, 0.01)
            << c.width << "x" << c.height;
        EXPECT_NEAR(application().container()->y(), (c.height - box.height()) / 2, 0.01)
            << c.width << "x" << c.height;
        // Unlike the container, the background is stretched to fill the band and the full height,
        // whatever the proportions.
        const QRectF background = application().background()->getBounds(stage.get());
        EXPECT_NEAR(background.width(), band, 0.01);
        EXPECT_NEAR(background.height(), c.height, 0.01);
    }
}

TEST_F(ApplicationLayoutTest, AResizeAfterTheResetChangesNothingUntilShownAgain) {
    stage->setSize(1280, 720);
    const double shownScale = application().container()->scaleX();
    send(notes::APPLICATION_RESET);
    EXPECT_FALSE(application().followsStage());
    // Twice the earlier size, so a layout that still followed the stage would change the scale
    // visibly.
    stage->setSize(2560, 1440);
    EXPECT_DOUBLE_EQ(application().container()->scaleX(), shownScale);
    send(notes::APPLICATION_LOADED_AGAIN);
    EXPECT_TRUE(application().followsStage());
    // Showing the application again catches up with the resize it ignored: 1440 / 1080 is about
    // 1.333.
    EXPECT_NEAR(application().container()->scaleX(), 1440.0 / 1080, 1e-9);
}

TEST_F(ApplicationLayoutTest, TheRightFieldEndsSixteenBeyondTheBoardsTrayAreas) {
    const QRectF board = application().board()->getBounds(application().container());
    const QRectF field = application().rightField()->getBounds(application().container());
    // Bounds of drawn art carry a pixel of antialiasing on each side.
    EXPECT_NEAR(field.right(), board.right() + 16, 1.5);
    EXPECT_NEAR(field.top(), board.top(), 1.5);
    // A height takes in the error of both edges, hence twice the tolerance used for one.
    EXPECT_NEAR(field.height(), board.height(), 3);
    // The board, its checkers and its tray hit areas lie above the right field.
    auto* container = application().container();
    // A higher child index is drawn later, on top of the lower ones.
    EXPECT_GT(container->getChildIndex(application().board()),
              container->getChildIndex(application().rightField()));
}

TEST_F(ApplicationLayoutTest, AFullHdStageShowsTheDesignAtScaleOne) {
    stage->setSize(1920, 1080);
    EXPECT_NEAR(application().container()->scaleX(), 1, 1e-9);
}
