// One hover and unhover of a checker through the real path, beside the bare rule calls of the
// same hover: over the shared positions, every checker of the side on roll hovered once. The
// real path is what the checker input does: register the board command and send the highlight
// request with the checker's data, the command computes the highlight entries and tells the
// board view (a mediator on the bus that draws nothing here), then the same for the unhighlight.
// Goal: the real path costs at most 3 times the rule calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchPositions.h"
#include "games/backgammon_game/calculations/CalculatorOfShortcutMoves.h"
#include "games/backgammon_game/calculations/Rule.h"
#include "games/backgammon_game/controller/ControllerOfGameBoard.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/model/ModelOfGameBoard.h"
#include "platform/bus/Facade.h"
#include "platform/bus/Mediator.h"

namespace {

using bgbench::OPPONENT;
using bgbench::USER;

// A checker view that is only counted: the shown bar's stack.
class CountedChecker : public bg::ICheckerView {
public:
    bg::VOofChecker& checkerData() override { return m_data; }
    const bg::VOofChecker& checkerData() const override { return m_data; }
    double measuredHeight() const override { return 70; }
    double presentX() const override { return 0; }
    void slideYTo(double, double) override {}
    void fadeTo(double, double) override {}

private:
    bg::VOofChecker m_data{USER};
};

// The board view's mediator as far as the hover goes: it hears both answers.
class BoardMediator : public platform::Mediator {
public:
    BoardMediator() : platform::Mediator(bg::notes::MEDIATOR_OF_GAME_BOARD) {}
    QStringList listNotificationInterests() const override {
        return {bg::notes::HIGHLIGHT_MOVE, bg::notes::UNHIGHLIGHT_MOVE};
    }
    void handleNotification(const platform::Notification&) override { ++heard; }
    long heard = 0;
};

// One position as the board model holds it at the start of the user's turn, with a checker's
// data for each place of the user.
struct Table {
    std::shared_ptr<bg::ModelOfGameBoard> board = std::make_shared<bg::ModelOfGameBoard>();
    std::vector<bg::VOofChecker> checkers;
};

std::vector<Table> tablesOf(unsigned variant) {
    std::vector<Table> tables;
    for (const bgbench::PositionData& data : bgbench::load(variant)) {
        Table t;
        data.setUp(t.board->virtualBoard());
        t.board->setDice1(data.die1);
        t.board->setDice2(data.die2);
        t.board->setAmountOfMoves(data.steps());
        t.board->setInitialAmountOfMoves(data.steps());
        t.board->setIsCurrentUsersTurn(true);
        std::vector<std::shared_ptr<bg::ModelOfCheckerPlace>> places;
        for (int i = 0; i < bg::CheckerBoard::PLACE_COUNT; ++i) {
            const bool tray = i == 26 || i == 27;
            places.push_back(std::make_shared<bg::ModelOfCheckerPlace>(
                i, bg::VOofCheckerPlace(i, QSizeF(998, 800), tray ? QSizeF(60, 20) : QSizeF(70, 70))));
        }
        for (int k = 0; k < data.places[bg::CheckerBoard::USER_BAR].count; ++k) {
            places[bg::CheckerBoard::USER_BAR]->addChecker(std::make_shared<CountedChecker>());
        }
        for (int s : data.userPlaces()) {
            bg::VOofChecker checker(USER);
            checker.setPlace(places[static_cast<size_t>(s)].get());
            t.checkers.push_back(checker);
        }
        t.board->setPlaces(std::move(places));
        if (!t.checkers.empty()) tables.push_back(std::move(t));
    }
    return tables;
}

const std::vector<Table>& tables(unsigned variant) {
    static const auto georgian = tablesOf(bg::RuleEnum::GEORGIAN);
    static const auto international = tablesOf(bg::RuleEnum::EUROPEAN);
    static const auto longGame = tablesOf(bg::RuleEnum::LONG);
    return variant == bg::RuleEnum::GEORGIAN ? georgian
           : variant == bg::RuleEnum::LONG   ? longGame
                                             : international;
}

// The game model with the two colours and the variant, and the board view's mediator.
std::shared_ptr<bg::ModelOfGame> setUpBus(unsigned variant, std::shared_ptr<BoardMediator>& mediator) {
    platform::Facade& bus = platform::Facade::getInstance();
    bus.reset();
    auto game = std::make_shared<bg::ModelOfGame>();
    bus.registerProxy(game);
    game->currentUser()->setColor(USER);
    game->opponentUser()->setColor(OPPONENT);
    game->setGameType(variant);
    mediator = std::make_shared<BoardMediator>();
    bus.registerMediator(mediator);
    return game;
}

void finish(benchmark::State& state, long hovers, long entries) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["hovers"] = static_cast<double>(hovers) / iterations;
    state.counters["entries"] = static_cast<double>(entries) / iterations;
    state.counters["per_hover"] = benchmark::Counter(static_cast<double>(hovers),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HoverRealPath(benchmark::State& state) {
    const auto variant = static_cast<unsigned>(state.range(0));
    const auto& all = tables(variant);
    if (all.size() < 900) {
        state.SkipWithError("positions missing");
        return;
    }
    std::shared_ptr<BoardMediator> mediator;
    const auto game = setUpBus(variant, mediator);
    platform::Facade& bus = platform::Facade::getInstance();
    long hovers = 0;
    long entries = 0;
    for (auto _ : state) {
        for (const Table& t : all) {
            bus.registerProxy(t.board);
            for (const bg::VOofChecker& checker : t.checkers) {
                bus.registerCommand<bg::ControllerOfGameBoard>(bg::notes::CALCULATE_HIGHLIGHT);
                bus.sendNotification(bg::notes::CALCULATE_HIGHLIGHT, &checker);
                entries += static_cast<long>(t.board->placesToBeHighlighted().size());
                bus.registerCommand<bg::ControllerOfGameBoard>(bg::notes::UNHIGHLIGHTS);
                bus.sendNotification(bg::notes::UNHIGHLIGHTS);
                ++hovers;
            }
        }
        benchmark::ClobberMemory();
    }
    finish(state, hovers, entries);
    bus.reset();
}

// The rule calls the same hovers make: every distance of the roll that the highlighting tries
// for the hovered checker, in its order and with its stops.
void BM_HoverRuleCalls(benchmark::State& state) {
    const auto variant = static_cast<unsigned>(state.range(0));
    const auto& all = tables(variant);
    if (all.size() < 900) {
        state.SkipWithError("positions missing");
        return;
    }
    std::shared_ptr<BoardMediator> mediator;
    const auto game = setUpBus(variant, mediator);
    bg::CalculatorOfShortcutMoves& calculator = bg::CalculatorOfShortcutMoves::instance();
    bg::Rule& rule = bg::Rule::instance();
    long hovers = 0;
    long entries = 0;
    for (auto _ : state) {
        for (const Table& t : all) {
            const bg::ModelOfGameBoard& board = *t.board;
            calculator.setTurnState(&board);
            const bool isPair = board.isDouble();
            const bool onBar = board.shownCount(bg::CheckerBoard::USER_BAR) > 0;
            for (const bg::VOofChecker& checker : t.checkers) {
                const int s = checker.placeIndex();
                ++hovers;
                if (onBar && s != bg::CheckerBoard::USER_BAR) continue;
                int refusals = 0;
                for (int d : calculator.evaluateAmuntOfPlacesInAction()) {
                    if (rule.checkRule(board.movesForUndo(), s, d, board.virtualBoard(), USER, isPair, false,
                                       false, false, true)) {
                        ++entries;
                    } else if (isPair || ++refusals == 2) {
                        break;
                    }
                }
            }
        }
        benchmark::ClobberMemory();
    }
    calculator.setTurnState(nullptr);
    finish(state, hovers, entries);
    platform::Facade::getInstance().reset();
}

// 1 Georgian, 2 International, 3 Long.
BENCHMARK(BM_HoverRealPath)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HoverRuleCalls)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
