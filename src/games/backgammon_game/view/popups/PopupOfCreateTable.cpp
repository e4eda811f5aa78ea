/*
 * Builds the form for setting a table's terms and sends the player's decision to the server.
 * Without an offer it creates a table; with an offer that allows changes it proposes new terms for
 * that table; with any other offer the form is locked and the button joins. The constructor makes
 * the controls, fills them from the offer, then sizes and stacks them. m_answered stops a second
 * send, while m_closed separately guards leaving. A join keeps the popup open and listens on the
 * connector, so that a refusal can make the button work again.
 */
#include "games/backgammon_game/view/popups/PopupOfCreateTable.h"

#include <cmath>
#include <exception>

#include "games/backgammon_game/view/popups/PopupError.h"
#include "games/backgammon_game/connection/ServerCommunication.h"
#include "games/backgammon_game/enums/NotificationNames.h"
#include "games/backgammon_game/enums/OpCodes.h"
#include "games/backgammon_game/model/Config.h"
#include "games/backgammon_game/model/CreateTableConfig.h"
#include "games/backgammon_game/model/LimitBounds.h"
#include "games/backgammon_game/model/ModelOfGame.h"
#include "games/backgammon_game/view/TableExit.h"
#include "games/backgammon_game/view/TableTexts.h"
#include "games/backgammon_game/view/popups/PopupLabel.h"
#include "games/backgammon_game/view/popups/PopupText.h"
#include "kit/CreateTableForm.h"
#include "kit/RadioController.h"
#include "kit/TimeTypes.h"
#include "kit/ViewOfPopupBackground.h"
#include "kit/ViewOfPopupButton.h"
#include "kit/ViewOfTerms.h"
#include "kit/ViewOfUpAndDownBox.h"
#include "link/realtime/ServerResponse.h"
#include "platform/Trace.h"
#include "platform/bus/Facade.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/EventTypes.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace bg {

namespace {
constexpr double kFrameWidth = 620;
constexpr double kFrameHeight = 780;
// The offer frame is larger because the player's info lines stand above the form.
constexpr double kOfferFrameWidth = 660;
constexpr double kOfferFrameHeight = 860;
constexpr QRgb kInfoValueColour = 0xFF5555;
constexpr QRgb kNoticeColour = 0xFF5555;

// Accepts the record either wrapped in "table" or bare. The result refers into body, so it must be
// used while body lives; the constructor assigns it to m_offer at once.
const link::Json& offerRecord(const link::Json& body) {
    return body.is_object() && body.contains("table") && body["table"].is_object() ? body["table"] : body;
}
// Numbers become text so that callers parse one form only. A fractional number keeps six
// significant digits: 12.345678 gives "12.3457". A missing field, a boolean, null or a nested
// value gives an empty string.
QString textIn(const link::Json& record, const char* name) {
    if (!record.is_object() || !record.contains(name)) return QString();
    const link::Json& value = record[name];
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer()) return QString::number(value.get<long long>());
    if (value.is_number()) return QString::number(value.get<double>());
    return QString();
}
// Only a JSON boolean true counts; the text "true" or the number 1 reads as false.
bool flagIn(const link::Json& record, const char* name) {
    return record.is_object() && record.contains(name) && record[name].is_boolean() && record[name].get<bool>();
}
// The number between "(" and ")", 0 when there is none.
double betweenParentheses(const QString& text) {
    // The closing sign is searched for after the first opening one: "Match (5)" gives 5. An
    // unclosed, empty or non-numeric pair gives 0.
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0) return 0;
    bool ok = false;
    const double v = text.mid(open + 1, close - open - 1).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}
double numberIn(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}
}  // namespace

// The offer is unwrapped before anything is drawn, since isJoin and fillFromOffer depend on
// m_offer. An error while building is reported and leaves the popup as far as it got.
PopupOfCreateTable::PopupOfCreateTable(std::optional<link::Json> offer) {
    if (offer) m_offer = offerRecord(*offer);
    try {
        const auto game = ServerCommunication::gameModel();
        m_frame = std::make_shared<kit::ViewOfPopupBackground>();
        m_frame->resizePopupBack(kFrameWidth, kFrameHeight);
        addChild(m_frame);
        m_container = std::make_shared<platform::Sprite>();
        m_container->setY(10);
        addChild(m_container);

        kit::CreateTableFormSettings settings;
        settings.texts = &tableTexts();
        // The form gets functions instead of numbers, so the bounds are read from the current game
        // model at each call, and are 0 while there is no model.
        settings.startingBet = [] {
            const auto model = ServerCommunication::gameModel();
            return model ? model->startingBet() : 0.0;
        };
        settings.maxLimit = [] {
            const auto model = ServerCommunication::gameModel();
            return model ? model->maxLimit() : 0.0;
        };
        settings.seriesBound = [](double stake) { return LimitBounds::getSeriesBoundByMoneyBound(stake); };
        m_form = std::make_shared<kit::CreateTableForm>(std::move(settings));
        m_container->addChild(m_form);

        m_create = std::make_shared<kit::ViewOfPopupButton>(
            tableTexts(), platform::art().create(QStringLiteral("VisualOfButtonYellow")),
            QStringLiteral("words.createTable"));
        m_close = std::make_shared<kit::ViewOfPopupButton>(
            tableTexts(), platform::art().create(QStringLiteral("VisualOfButtonGray")), QStringLiteral("words.close"));
        m_container->addChild(m_create);
        m_container->addChild(m_close);
        m_notice = makePopupLabel(QString(), 22, 22, true);
        m_notice->setTextColor(kNoticeColour);
        m_notice->setVisible(false);
        m_container->addChild(m_notice);

        // Clicks are connected only after the form, both buttons and the notice exist, so a
        // handler cannot meet a control that was not made.
        m_create->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { onCreate(); });
        m_close->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { onClose(); });
        layout();
        if (m_offer) fillFromOffer();
        // The width comes last because fillFromOffer resizes the frame; this call brings frame,
        // controls and positions to the one final width.
        resizeWidth(WIDTH);
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfCreateTable 160");
    }
}

// The join listener is registered under this popup's address, so it must go before the popup does.
PopupOfCreateTable::~PopupOfCreateTable() {
    stopListening();
}

// Waits for a refused join. Any earlier listener is removed first, so repeated presses leave one
// at most. It runs from a click, not from the constructor, because weak_from_this needs a shared
// owner.
void PopupOfCreateTable::listenForTheJoinAnswer() {
    ServerCommunication& session = ServerCommunication::instance();
    if (!session.sc) return;
    stopListening();
    m_joinConnector = session.sc.get();
    // The listener captures a raw this; the weak pointer lets it return before touching a popup
    // that has been destroyed.
    const std::weak_ptr<platform::DisplayObject> self = weak_from_this();
    session.sc->addEventListener(link::ServerResponse::INFO, this, [this, self](platform::Event& event) {
        if (self.expired()) return;
        const link::ResponseRecord& answer = static_cast<link::ServerResponse&>(event).arg;
        // Other operations are ignored, and so is a join with return code 0: m_answered then stays
        // set and the button cannot send a second join.
        if (answer.code != OpCodes::JOIN_TABLE || answer.rCode == 0) return;
        platform::trace("bg", QStringLiteral("join refused with return code %1: Game may be pressed again")
                                  .arg(answer.rCode));
        m_answered = false;
        stopListening();
    });
}

// May be called when nothing is registered. m_joinConnector is only compared with the current
// connector, not followed, as the object it pointed to may no longer exist.
void PopupOfCreateTable::stopListening() {
    ServerCommunication& session = ServerCommunication::instance();
    // A connector replaced since is gone with its listeners.
    if (m_joinConnector && session.sc.get() == m_joinConnector)
        session.sc->removeEventListener(link::ServerResponse::INFO, this);
    m_joinConnector = nullptr;
}

// An offer whose IsAllowChange is missing or not a boolean also counts as a join, so the form is
// locked unless the offer clearly permits changes.
bool PopupOfCreateTable::isJoin() const {
    return m_offer && !flagIn(*m_offer, "IsAllowChange");
}

// Lays out captions and values of the offering player. Only two entries move the writing position:
// Rank goes to the middle (x 330), and State returns to x 20 on a new line. The order of LABELS
// therefore decides the layout. Without a Player1 object the rank shows 0 and the other entries
// show the waiting text.
void PopupOfCreateTable::buildInfo() {
    const link::Json empty = link::Json::object();
    const link::Json& player =
        m_offer->contains("Player1") && (*m_offer)["Player1"].is_object() ? (*m_offer)["Player1"] : empty;
    m_info = std::make_shared<platform::Sprite>();
    const double middle = kOfferFrameWidth / 2;
    double lineY = 0;
    double x = 20;
    for (const CreateTableConfig::Label& entry : CreateTableConfig::LABELS) {
        const QString name = QString::fromLatin1(entry.varName);
        auto caption = makePopupLabel(QString(), 28, 28);
        caption->setText(resolvePopupText(QString::fromLatin1(entry.label)) + QLatin1Char(':'));
        caption->setWidth(caption->textWidth() + 5);
        caption->setHeight(caption->textHeight() + 5);
        QString raw = textIn(player, entry.varName);
        auto value = makePopupLabel(QString(), 28, 28);
        value->setTextColor(kInfoValueColour);
        if (name == QStringLiteral("Rank")) {
            x = middle;
            // The fraction is cut off, not rounded: "1520.75" shows 1520.
            value->setText(QString::number(static_cast<long long>(numberIn(raw))));
            auto badge = platform::art().create(QStringLiteral("VisualOfRankColor"));
            badge->setScale(0.7);
            const QString colour = textIn(player, "Color").toLower();
            // One disc at most stays visible. An unknown or missing colour hides all five, and a
            // disc the art lacks is skipped.
            for (const char* part : {"blue", "red", "green", "violet", "orange"})
                if (platform::DisplayObject* disc = badge->getChildByName(QString::fromLatin1(part)))
                    disc->setVisible(colour == QLatin1String(part));
            caption->setPosition(x, lineY);
            badge->setPosition(x + caption->width() + 4, lineY + (caption->height() - badge->height()) / 2);
            m_info->addChild(caption);
            m_info->addChild(badge);
            value->setWidth(value->textWidth() + 5);
            value->setHeight(value->textHeight() + 5);
            value->setPosition(badge->x() + badge->width() + 4, lineY);
            m_info->addChild(value);
            continue;
        }
        if (name == QStringLiteral("State")) {
            x = 20;
            lineY += caption->height() + 8;
        }
        value->setText(resolvePopupText(raw.isEmpty() ? QStringLiteral("words.waiting") : raw));
        value->setWidth(value->textWidth() + 5);
        value->setHeight(value->textHeight() + 5);
        caption->setPosition(x, lineY);
        value->setPosition(x + caption->width() + 4, lineY);
        m_info->addChild(caption);
        m_info->addChild(value);
    }
    m_container->addChild(m_info);
}

// Turns the offer's texts into form settings. It needs the frame, form and buttons already made,
// and lays out again after buildInfo because the info lines push the form down.
void PopupOfCreateTable::fillFromOffer() {
    const link::Json& offer = *m_offer;
    m_frame->resizePopupBack(kOfferFrameWidth, kOfferFrameHeight);
    if (isJoin()) m_create->setText(QStringLiteral("words.game"));
    buildInfo();
    layout();

    const QString type = textIn(offer, "Type");
    const bool single = type.contains(QStringLiteral("Single"));
    // A series length stands in parentheses in the type: "Match (5)" gives 5. With no number
    // there, 2 is used.
    int series = static_cast<int>(betweenParentheses(type));
    if (series == 0) series = 2;
    // The first " GEL" is cut out; without one the length is 0 and nothing changes. For a single
    // game "10 (25) GEL" becomes "10 (25)", so the stake is 10 and the limit 25.
    QString stakeText = textIn(offer, "Stake");
    stakeText.replace(stakeText.indexOf(QStringLiteral(" GEL")), stakeText.contains(QStringLiteral(" GEL")) ? 4 : 0,
                      QString());
    double stake = 0;
    double limit = 0;
    if (single) {
        const qsizetype open = stakeText.indexOf(QLatin1Char('('));
        stake = numberIn(open >= 0 ? stakeText.left(open) : stakeText);
        // A single game without a limit in parentheses has the stake as its limit.
        limit = open >= 0 ? betweenParentheses(stakeText) : stake;
    } else {
        stake = numberIn(stakeText);
        limit = series;
    }
    // Before any match has ended the bounds are the offer's own.
    const auto game = ServerCommunication::gameModel();
    if (!game || !std::isfinite(game->startingBet()) || !std::isfinite(game->maxLimit())) {
        // For a series the stake is both bounds, since limit then holds the series length and not
        // money.
        m_form->setMoneyBounds(stake, single ? limit : stake);
        m_form->stake()->setRestrictions(true, stake, single ? limit : stake);
        if (single) m_form->limit()->setRestrictions(true, stake, limit);
    }
    m_form->kind()->setSelected(single ? 0 : 1);
    if (!single) m_form->switchToSeries();
    if (!single && series > 1)
        m_form->limit()->setRestrictions(false, kit::CreateTableForm::MIN_SERIES,
                                         m_form->seriesBoundOf(m_form->stake()->value()));
    const QString variation = textIn(offer, "Variation");
    // Any other variation, or none, selects position 0.
    m_form->variant()->setSelected(variation == QStringLiteral("European") ? 1 : variation == QStringLiteral("Long") ? 2 : 0);
    m_form->lock(isJoin());
    m_form->stake()->setInitialValue(stake);
    m_form->limit()->setInitialValue(single ? limit : series);
    const int code = kit::TimeTypes::codeOf(textIn(offer, "Speed"));
    // A speed without a positive code leaves the form's own selection as it is.
    if (code > 0) m_form->timeType()->setSelected(kit::TimeTypes::positionOfCode(code));
    const QString rules = textIn(offer, "Rules");
    // Each term is switched by its capital letter: "DJ" turns on d and j and turns off b and c. An
    // offer without rules turns off all four.
    m_form->term('d')->setEnabled(rules.contains(QLatin1Char('D')));
    m_form->term('b')->setEnabled(rules.contains(QLatin1Char('B')));
    m_form->term('j')->setEnabled(rules.contains(QLatin1Char('J')));
    m_form->term('c')->setEnabled(rules.contains(QLatin1Char('C')));
}

// The 80 taken from the buttons is 20 at each side and 40 between them: at width 620 each gets
// 270. Positions are computed afterwards because the second button stands after the first one's
// width.
void PopupOfCreateTable::resizeWidth(double v) {
    m_frame->resizeWidth(v);
    m_form->kind()->resizeWidth(v - 4);
    m_form->variant()->resizeWidth(v - 4);
    m_form->stake()->resizeWidth(v - 40);
    m_form->limit()->resizeWidth(v - 40);
    m_form->timeType()->resizeWidth(v - 40);
    m_create->resizeWidth((v - 80) / 2);
    m_close->resizeWidth((v - 80) / 2);
    layout();
}

void PopupOfCreateTable::layout() {
    const double top = m_info ? m_info->height() + 10 : 0;
    if (m_info) m_info->setPosition(0, 0);
    kit::CreateTableForm& f = *m_form;
    f.kind()->setPosition(1, top + 30);
    f.variant()->setPosition(1, f.kind()->y() + f.kind()->height() + 10);
    f.stakeCaption()->setPosition(20, f.variant()->y() + f.variant()->height() + 10);
    // The box rises 10 into its caption's height: a caption at 200 with height 40 puts it at 230.
    f.stake()->setPosition(20, f.stakeCaption()->y() + f.stakeCaption()->height() - 10);
    f.limitCaption()->setPosition(20, f.stake()->y() + f.stake()->height() + 10);
    f.limit()->setPosition(20, f.limitCaption()->y() + f.limitCaption()->height() - 10);
    f.timeType()->setPosition(20, f.limit()->y() + f.limit()->height() + 10);
    const double termsY = f.timeType()->y() + f.timeType()->height() + 10;
    kit::ViewOfTerms* d = f.term('d');
    kit::ViewOfTerms* b = f.term('b');
    kit::ViewOfTerms* j = f.term('j');
    d->setPosition(20, termsY);
    b->setPosition(d->x() + d->width() + 20, termsY);
    j->setPosition(b->x() + b->width() + 20, termsY);
    // c shares b's position, so showing both at once would draw one over the other.
    f.term('c')->setPosition(b->x(), termsY);
    const double buttonsY = termsY + d->height() + 30;
    m_create->setPosition(20, buttonsY);
    m_close->setPosition(m_create->x() + m_create->width() + 40, buttonsY);
    m_notice->setPosition(20, buttonsY + m_create->height() + 6);
}

void PopupOfCreateTable::onCreate() {
    if (m_answered) return;
    try {
        ServerCommunication& session = ServerCommunication::instance();
        if (isJoin()) {
            // Set before sending, so a second click cannot join twice; the listener clears it on a
            // refusal.
            m_answered = true;
            Config::instance().tableId = textIn(*m_offer, "TableId");
            // The server's answer puts the next popup in the form's place.
            listenForTheJoinAnswer();
            // The call takes no table id, so the id is put in Config beforehand. The listener is
            // also in place by then, so even an immediate answer is heard.
            session.joinTable(false);
            return;
        }
        const kit::CreateTableForm::Values v = m_form->collect();
        if (!m_offer) {
            const Config& config = Config::instance();
            if (!session.createTable(config.operatorId, v.gameType, v.stake, v.limit, false, v.timeTypeId, false,
                                     v.tableTypeId, config.userName, v.rules, v.score)) {
                // The player may lower the stake and try again.
                m_notice->setText(resolvePopupText(QStringLiteral("words.insuficientBalance")));
                m_notice->setWidth(m_frame->width() - 40);
                m_notice->setHeight(m_notice->textHeight() + 5);
                m_notice->setVisible(true);
                return;
            }
        } else {
            session.reCreateTable(textIn(*m_offer, "TableId"), v.stake, v.limit, false, v.timeTypeId, v.rules,
                                  v.tableTypeId, v.score);
        }
        // Reached only when the request went out. After a refused createTable or an exception
        // above, the flag is still false and the button can be pressed again.
        m_answered = true;
        platform::Facade::getInstance().sendNotification(notes::CLOSE_POPUP);
    } catch (const std::exception& error) {
        reportPopupError(error, "PopupOfCreateTable 420");
    }
}

void PopupOfCreateTable::onClose() {
    // Close works while a join waits for its answer.
    if (m_closed) return;
    m_closed = true;
    // Makes a later click on the other button do nothing. The listener is removed before the
    // notification, and nothing after that uses a member of this popup.
    m_answered = true;
    stopListening();
    platform::Facade::getInstance().sendNotification(notes::CLOSE_POPUP);
    TableExit::leave();
}

}  // namespace bg
