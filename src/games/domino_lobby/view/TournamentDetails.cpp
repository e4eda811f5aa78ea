/*
 * Wraps one TournamentDetailsTab in a scaled frame and forwards the lobby's calls to it, keeping
 * no tournament state of its own. setData opens a tournament; the toggles, player lists and info
 * that follow act on whatever the tab then shows. resize alone does work here, turning the view's
 * size into a layout size and a scale.
 */
#include "games/domino_lobby/view/TournamentDetails.h"

#include "games/domino_lobby/view/TournamentDetailsTab.h"
#include "platform/display/Shape.h"

namespace domlobby {

TournamentDetails::TournamentDetails(const ViewContext& context)
    : m_tab(std::make_shared<TournamentDetailsTab>(context)) {
    m_frame->graphics().beginFill(0x000000, 0);
    m_frame->graphics().drawRect(0, 0, 1040, 800);
    m_frame->graphics().endFill();
    auto divider = std::make_shared<platform::Shape>();
    divider->graphics().beginFill(0x494949);
    divider->graphics().drawRect(0, 0, 1140, 3);
    divider->graphics().endFill();
    m_frame->addChild(m_tab);
    m_frame->addChild(divider);
    container()->addChild(m_frame);
}

TournamentDetails::~TournamentDetails() = default;

void TournamentDetails::setData(const link::Json& reply) {
    // Must come before setData: the flag makes the tab adopt this reply's id, where otherwise a
    // reply for a different tournament would be dropped.
    m_tab->setIsNewOpened(true);
    m_tab->setData(reply, true);
}

void TournamentDetails::toggleRegButton() {
    m_tab->toggleRegButton();
}
void TournamentDetails::toggleButtonTo(int tournamentId, bool visible) {
    m_tab->toggleButtonTo(tournamentId, visible);
}
void TournamentDetails::toggleRefButtonTo(int tournamentId, bool visible) {
    m_tab->toggleRefreshButtonTo(tournamentId, visible);
}
void TournamentDetails::addPlayers(const link::Json& reply) {
    m_tab->addPlayers(reply);
}
void TournamentDetails::addOrRemoveUser(const link::Json& payload) {
    m_tab->addOrRemoveUser(payload);
}
void TournamentDetails::updateTournamentInfo(const link::Json& reply) {
    m_tab->updateTournamentInfo(reply);
}

void TournamentDetails::resize(double yPos, double width, double height) {
    kit::BaseView::resize(yPos, width, height);
    // A zero width would make the scale zero, and the height is divided by it below.
    if (width <= 0 || height <= 0) return;
    // Laid out at the design width and scaled once, by the frame, below it.
    const double scale = width > kDesignWidth ? 1 : width / kDesignWidth;
    m_tab->resizeWidth(width > kDesignWidth ? width : kDesignWidth);
    m_frame->setScale(scale);
    // The frame shrinks the height too, so it is enlarged first: a 540 by 700 view gives scale 0.5
    // and a tab of 1080 by 1400.
    m_tab->resizeHeight(height / scale);
}

}  // namespace domlobby
