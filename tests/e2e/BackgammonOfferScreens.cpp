// Shows the app with the backgammon table in a window (under Xvfb in the screenshot check) and
// takes the screen at three moments, driven through the pointer against the sandbox servers:
// the sandbox opponent's double offer, the create-table form after a match, and the owner's wait
// list with two join offers. Beside each PNG it writes the screen boxes of the parts to probe,
// one "name x y width height" a line. Usage:
//   bg_offer_screens --locale ka_GE|en_US|ru_RU --size 1280x720 --out DIR
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTextStream>

#include <functional>

#include <iostream>

#include "TableClient.h"
#include "games/backgammon_game/mediator/MediatorOfPopup.h"
#include "games/backgammon_game/view/popups/PopupOfCreateTable.h"
#include "games/backgammon_game/view/popups/PopupOfDoubleOffer.h"
#include "games/backgammon_game/view/waitlist/ViewOfWaitList.h"
#include "games/backgammon_game/view/waitlist/grid/Grid.h"
#include "games/backgammon_game/view/waitlist/grid/GridCell.h"
#include "games/backgammon_game/view/waitlist/grid/GridHeader.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfAnswer.h"
#include "games/backgammon_game/view/waitlist/skins/SkinOfUser.h"
#include "kit/CreateTableForm.h"
#include "kit/ViewOfPopupBackground.h"
#include "kit/RadioController.h"
#include "kit/ViewOfPopupButton.h"
#include "kit/ViewOfUpAndDownBox.h"
#include "platform/display/MovieClip.h"
#include "platform/display/StageView.h"
#include "platform/display/TextField.h"
#include "support/BackgammonTableHarness.h"
#include "support/TableOffersFlow.h"
#include "support/WaitFor.h"

namespace {

using testing_support::waitFor;

class Shots {
public:
    Shots(e2e::BackgammonTableHarness& app, platform::StageView& window, QString dir)
        : m_app(app), m_window(window), m_dir(std::move(dir)) {}

    void box(const QString& name, const platform::DisplayObject* object) {
        if (!object) {
            m_boxes << QStringLiteral("%1 missing").arg(name);
            return;
        }
        const QRectF onStage = object->getBounds(&m_app.stage());
        const QRectF drawn = m_window.stageRect();
        const double scale = drawn.width() / m_app.stage().stageWidth();
        const QPoint origin = m_window.mapToGlobal(QPoint(0, 0));
        const QRectF r(origin.x() + drawn.x() + onStage.x() * scale, origin.y() + drawn.y() + onStage.y() * scale,
                       onStage.width() * scale, onStage.height() * scale);
        m_boxes << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(name)
                       .arg(qRound(r.x()))
                       .arg(qRound(r.y()))
                       .arg(qRound(r.width()))
                       .arg(qRound(r.height()));
    }

    // Lets fades and slides end, then notes the parts' boxes and grabs the screen.
    bool take(const QString& name, const std::function<void()>& boxes) {
        m_app.settle(1200);
        boxes();
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        QFile probes(m_dir + QLatin1Char('/') + name + QStringLiteral(".probes"));
        const bool saved = screen.save(m_dir + QLatin1Char('/') + name + QStringLiteral(".png")) &&
                           probes.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (saved) QTextStream(&probes) << m_boxes.join(QLatin1Char('\n')) << '\n';
        m_boxes.clear();
        return saved;
    }

private:
    e2e::BackgammonTableHarness& m_app;
    platform::StageView& m_window;
    QString m_dir;
    QStringList m_boxes;
};

int fail(const QString& what) {
    std::cerr << "FAIL: " << what.toStdString() << std::endl;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption localeOption(QStringLiteral("locale"), QStringLiteral("ka_GE, en_US or ru_RU"),
                                          QStringLiteral("code"), QStringLiteral("ka_GE"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("window size WxH"),
                                        QStringLiteral("size"), QStringLiteral("1280x720"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("folder for the shots"),
                                       QStringLiteral("dir"), QStringLiteral("."));
    parser.addOptions({localeOption, sizeOption, outOption});
    parser.process(application);
    const QStringList sizeParts = parser.value(sizeOption).split(QLatin1Char('x'));
    const QSize size(sizeParts.value(0).toInt(), sizeParts.value(1).toInt());
    if (size.width() < 200 || size.height() < 200) return fail(QStringLiteral("bad --size"));
    const QString dir = parser.value(outOption);
    QDir().mkpath(dir);

    // A single game with doubling and beaver, whose opponent doubles at once.
    testing_support::SandboxGameServer::Options options;
    options.opponentPauseMs = 20;
    options.actionTime = 600;
    options.timeBank = 600;
    options.backgammonOpponentDoubles = true;
    sandbox::backgammon::TableSettings table;
    table.id = QStringLiteral("105");
    table.rules = QStringLiteral("D|B|");
    table.actionTime = options.actionTime;
    table.timeBank = options.timeBank;
    options.extraBackgammonTables.push_back(table);

    e2e::BackgammonTableHarness app;
    QString error;
    if (!app.startGameServer(options, &error) || !app.startApp(table.id, QStringLiteral("1"), size, &error))
        return fail(error);
    platform::StageView window(app.stage());
    window.setWindowTitle(QStringLiteral("Games"));
    window.move(0, 0);
    window.resize(size);
    window.show();
    Shots shots(app, window, dir);
    e2e::TableOffersFlow flow(app);

    app.settle(500);
    app.pickLanguage(parser.value(localeOption));
    app.settle(1500);
    app.tapTableIcon();
    if (!waitFor([&] { return app.onTable(); }, 30'000)) return fail(QStringLiteral("the table did not open"));

    bg::PopupOfDoubleOffer* offer = nullptr;
    if (QString problem = flow.waitForTheDouble(&offer); !problem.isEmpty()) return fail(problem);
    const auto doubleOfferBoxes = [&] {
        shots.box(QStringLiteral("popup"), offer);
        shots.box(QStringLiteral("title"), offer->titleLabel());
        shots.box(QStringLiteral("message"), offer->messageLabel());
        shots.box(QStringLiteral("accept"), offer->acceptButton());
        shots.box(QStringLiteral("decline"), offer->declineButton());
        shots.box(QStringLiteral("double"), offer->doubleButton());
    };
    if (!shots.take(QStringLiteral("double-offer"), doubleOfferBoxes)) return fail(QStringLiteral("no double-offer shot"));
    app.click(*offer->acceptButton());
    if (!flow.logged(QStringLiteral("user=player1 accepted cube=2"))) return fail(QStringLiteral("the double was not taken"));

    if (QString problem = flow.surrenderAtTheNextRoll(2, false); !problem.isEmpty()) return fail(problem);
    bg::PopupOfCreateTable* form = nullptr;
    if (QString problem = flow.openTheCreateForm(&form); !problem.isEmpty()) return fail(problem);
    const auto createFormBoxes = [&] {
        shots.box(QStringLiteral("popup"), form->frame());
        shots.box(QStringLiteral("kind"), form->form()->kind());
        shots.box(QStringLiteral("variant"), form->form()->variant());
        shots.box(QStringLiteral("stake"), form->form()->stake());
        shots.box(QStringLiteral("limit"), form->form()->limit());
        shots.box(QStringLiteral("time"), form->form()->timeType());
        shots.box(QStringLiteral("create"), form->createButton());
        shots.box(QStringLiteral("close"), form->closeButton());
    };
    if (!shots.take(QStringLiteral("create-form"), createFormBoxes)) return fail(QStringLiteral("no create-form shot"));

    QString created;
    if (QString problem = flow.createTable(*form, {}, &created); !problem.isEmpty()) return fail(problem);
    if (!waitFor([&] { return flow.rowOf(QStringLiteral("sandbox")) != nullptr; }, 10'000))
        return fail(QStringLiteral("no join offer of the sandbox opponent"));
    sandbox_test::TableClient second;
    if (!second.connect(app.games().backgammonPort()) ||
        second.login(QStringLiteral("player2"), QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301")) != 0)
        return fail(QStringLiteral("the second player could not log in"));
    second.send(6, link::Json{{"TableId", created.toStdString()}, {"IsReCreateTable", false}});
    if (!waitFor([&] { return flow.waitListShown() && flow.grid().offerAmount() == 2; }, 10'000))
        return fail(QStringLiteral("the wait list does not show two offers"));
    const auto waitListBoxes = [&] {
        shots.box(QStringLiteral("popup"), app.popups()->waitList());
        shots.box(QStringLiteral("header"), flow.grid().header());
        for (int row = 0; row < 2; ++row) {
            bg::GridCell& cell = *flow.grid().rows().at(row);
            const QString prefix = QStringLiteral("row%1.").arg(row);
            shots.box(prefix + QStringLiteral("user"), dynamic_cast<bg::SkinOfUser*>(cell.skin(0))->label());
            shots.box(prefix + QStringLiteral("yes"), dynamic_cast<bg::SkinOfAnswer*>(cell.skin(6))->button());
            shots.box(prefix + QStringLiteral("no"), dynamic_cast<bg::SkinOfAnswer*>(cell.skin(7))->button());
        }
    };
    if (!shots.take(QStringLiteral("wait-list"), waitListBoxes)) return fail(QStringLiteral("no wait-list shot"));
    std::cout << "shots taken in " << dir.toStdString() << std::endl;
    return 0;
}
