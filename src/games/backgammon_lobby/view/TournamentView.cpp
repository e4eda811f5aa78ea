/*
 * Puts a row of tournament-type radios above the tournament grids and turns a picked radio into a
 * stored type and a server request. The constructor builds both children, registers the mediator
 * that works on the grids, and only then runs the first layout, which touches both. Text, width
 * and scale changes end in fitRadios() followed by place(), because the grids sit below whatever
 * height the radios come out with.
 */
#include "games/backgammon_lobby/view/TournamentView.h"

#include "games/backgammon_lobby/connection/LobbySession.h"
#include "games/backgammon_lobby/connection/ServerCommunication.h"
#include "games/backgammon_lobby/mediator/MediatorOfTournamentGrids.h"
#include "games/backgammon_lobby/model/ModelOfLobby.h"
#include "games/backgammon_lobby/view/FilterConfig.h"
#include "games/backgammon_lobby/view/LobbyLook.h"
#include "games/backgammon_lobby/view/TournamentViewGrids.h"
#include "games/backgammon_lobby/view/WidthFit.h"
#include "kit/RadioAlignment.h"
#include "kit/RadioController.h"
#include "kit/RadioSkin2.h"
#include "link/resources/GameResourcesManager.h"
#include "platform/bus/Facade.h"
#include "platform/display/EventTypes.h"

namespace bglobby {

namespace {
constexpr double kMargin = 20;
}  // namespace

TournamentView::TournamentView(double designWidth) {
    m_radios = std::make_shared<kit::RadioController>();
    m_radios->setAlignment(kit::RadioAlignment::HORIZONTAL);
    m_radios->setHorizontalGaph(LobbyLook::filterGap);
    m_radios->setData(FilterConfig::tournametFilter(),
                      [] { return std::make_shared<kit::RadioSkin2>(LobbyLook::texts()); });
    m_radios->setSelected(0);
    m_radios->addEventListener(platform::eventTypes::change, this,
                               [this](platform::Event&) { typePicked(); });
    addChild(m_radios);
    m_grids = std::make_shared<TournamentViewGrids>();
    addChild(m_grids);
    platform::Facade& bus = platform::Facade::getInstance();
    // A mediator still held under this name was registered for another view's grids, so it goes
    // before the new one takes the name.
    bus.removeMediator(MediatorOfTournamentGrids::NAME);
    bus.registerMediator(std::make_shared<MediatorOfTournamentGrids>(m_grids.get()));
    resizeWidth(designWidth, designWidth);
    LobbyLook::followTexts(this, [this] { textsChanged(); });
}

void TournamentView::textsChanged() {
    // The labels got their new words and font after they were measured. Only measured again here:
    // relabelling would register them anew, and each registration fires this change again.
    m_radios->refit();
    fitRadios();
    place();
}

TournamentView::~TournamentView() {
    // The text callback captures this, so it must not outlive the view.
    LobbyLook::texts().removeEventListeners(this);
    platform::Facade& bus = platform::Facade::getInstance();
    const auto held = bus.retrieveMediator<MediatorOfTournamentGrids>(MediatorOfTournamentGrids::NAME);
    // A newer view may have put its own mediator under the same name. Comparing the grids pointer
    // keeps this destructor from removing that one.
    if (held && held->viewAs<TournamentViewGrids>() == m_grids.get())
        bus.removeMediator(MediatorOfTournamentGrids::NAME);
}

void TournamentView::place() {
    m_radios->setPosition(kMargin, 0);
    m_grids->setPosition(kMargin, m_radios->y() + m_radios->height() + kMargin);
}

// The grids are laid out for gridWidth, the radios for designWidth; the radios reach a smaller
// size by being drawn scaled, not by a narrower layout.
void TournamentView::resizeWidth(double gridWidth, double designWidth) {
    m_grids->resizeWidth(gridWidth - 2 * kMargin);
    m_radiosWidth = designWidth - 2 * kMargin;
    m_radios->resizeWidth(m_radiosWidth);
    m_designWidth = designWidth;
    fitRadios();
    place();
}

void TournamentView::fitRadios() {
    // A language with longer words would run the row off its bar: it is drawn smaller inside.
    m_radios->setScale(1);
    // Labels and gaps of 1000 in a width of 800 give 800 * 0.95 / 1000 = 0.76, which then
    // multiplies the view's own scale.
    m_radios->setScale(m_scale * WidthFit::factor(*m_radios, LobbyLook::filterGap, m_radiosWidth));
}

// The grids get what is left below the radios, so place() must have set their y first.
void TournamentView::resizeHeight(double h) {
    m_grids->resizeHeight(h - m_grids->y());
}

// With a design width of 1000 and s = 0.5 the factor is (500 - 40) / (1000 - 40), about 0.479, so
// radios laid out 960 wide are drawn 460 wide. A design width that does not exceed both margins,
// such as the initial 0, would make the divisor zero or negative, so s is used as it is.
void TournamentView::setScale(double s) {
    // The margins stay unscaled: the radios fill the scaled width less them.
    m_scale = m_designWidth > 2 * kMargin ? (m_designWidth * s - 2 * kMargin) / (m_designWidth - 2 * kMargin) : s;
    fitRadios();
    place();
}

void TournamentView::updateLimits(const std::vector<kit::RadioRecord>& list) {
    m_radios->relabel(list);
    fitRadios();
}

void TournamentView::resetRadios() {
    m_radios->setSelected(0);
}

void TournamentView::typePicked() {
    const int type = m_radios->selected();
    // Without a lobby model the type is not stored, but the request still goes out.
    if (const auto lobby = LobbySession::model()) lobby->selectedTournamentType(type);
    ServerCommunication::instance().getTournaments(type);
}

}  // namespace bglobby
