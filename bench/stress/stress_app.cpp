// One app process of the stress run: the launcher with every module as the app wires them, its
// stage in a window (so every frame is drawn as in the app), against sandbox servers another
// process runs. Each round opens every module from its icon, plays a few moves at the
// backgammon table (the others run a while), and goes back to the icon panel.
// Usage: stress_app --content URL --ca FILE --storage DIR --user NAME --key KEY [--rounds N]
//        [--moves N] [--seed N] [--window WxH]
// Prints one line per round; exits 0 when every round ran, 1 when a module did not open or
// leave (a crash ends it by its signal).
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTextStream>

#include "AllModulesTour.h"
#include "TablePointerPlayer.h"
#include "games/bura/game/controller/StartupCommand.h"
#include "platform/display/StageView.h"

namespace {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// Up to that many of the user's actions at the table (rolls, moves, accepts), within 20 s.
int playAtTheTable(e2e::TablePointerPlayer& player, int actions) {
    QElapsedTimer time;
    time.start();
    int taken = 0;
    while (taken < actions && time.elapsed() < 20'000) {
        if (player.step()) {
            ++taken;
        } else {
            e2e::TablePointerPlayer::settle(100);
        }
    }
    return taken;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser args;
    for (const char* name : {"content", "ca", "storage", "user", "key", "rounds", "moves", "seed", "window"})
        args.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    args.process(app);
    const int rounds = args.isSet("rounds") ? args.value("rounds").toInt() : 50;
    const int moves = args.isSet("moves") ? args.value("moves").toInt() : 6;
    const unsigned seed = args.value("seed").toUInt();
    const QStringList size = args.isSet("window") ? args.value("window").split(u'x') : QStringList{"1280", "720"};
    const QSize window(size.value(0).toInt(), size.value(1).toInt());

    int failures = 0;
    {
        e2e::AllModulesTour tour;
        QString error;
        if (!tour.startAppAgainst(args.value("content"), args.value("ca"), args.value("storage"), args.value("user"),
                                  args.value("key"), window, &error)) {
            out() << "start: " << error << Qt::endl;
            return 1;
        }
        platform::StageView view(tour.stage());
        view.resize(window);
        view.show();
        e2e::TablePointerPlayer player(tour.stage(), seed);
        tour.settle(1000);
        for (int round = 1; round <= rounds && failures == 0; ++round) {
            QStringList done;
            for (const e2e::AllModulesTour::Module& module : e2e::AllModulesTour::modules()) {
                if (!tour.open(module, 1500, &error)) {
                    ++failures;
                    break;
                }
                if (module.entry == u"BackgammonGame") {
                    done << QStringLiteral("%1 (%2 actions)").arg(module.entry).arg(playAtTheTable(player, moves));
                } else {
                    tour.settle(1500);
                    done << module.entry;
                }
                if (!tour.leave(&error)) {
                    ++failures;
                    break;
                }
                tour.settle(300);
            }
            out() << "round " << round << ": " << (failures ? QStringLiteral("failed: ") + error : done.join(u", "))
                  << Qt::endl;
        }
        tour.stop();
        bura::StartupCommand::viewBuilder() = {};
    }
    return failures ? 1 : 0;
}
