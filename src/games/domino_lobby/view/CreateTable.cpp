/*
 * Builds the form for opening a new table: a buy-in field, four switches and a button that hands a
 * request to the context's createTable action. The score and point switches get formRules() as
 * their callback; it raises a buy-in that is too low and shows or hides the two yes/no switches,
 * and request() counts a hidden one as no. The layout is made in design units and scaled to the
 * real width, and the fields shrink when they would run into the button.
 */
#include "games/domino_lobby/view/CreateTable.h"

#include <algorithm>

#include "kit/lobbyview/CreateTableButton.h"
#include "kit/lobbyview/Hundredths.h"
#include "kit/lobbyview/LobbyTextField.h"
#include "platform/Trace.h"
#include "platform/display/EventTypes.h"
#include "platform/display/Shape.h"

namespace domlobby {

namespace {
constexpr QRgb kCaption = 0x8A8A8A;
constexpr QRgb kValue = 0xFFFFFF;
constexpr double kFieldGap = 20;
}  // namespace

CreateTable::CreateTable(const ViewContext& context, std::function<void()> onDoneCreating)
    : m_context(context), m_onDone(std::move(onDoneCreating)) {
    m_design = std::make_shared<platform::Sprite>();
    // Zero alpha keeps the rectangle invisible while it spans the full design area.
    m_design->graphics().beginFill(0x000000, 0);
    m_design->graphics().drawRect(0, 0, kDesignWidth, kDesignHeight);
    m_design->graphics().endFill();
    container()->addChild(m_design);
    m_divider = std::make_shared<platform::Shape>();
    m_divider->graphics().beginFill(0x494949);
    m_divider->graphics().drawRect(0, 0, kDesignWidth, 3);
    m_divider->graphics().endFill();
    m_design->addChild(m_divider);
    m_stack = std::make_shared<platform::Sprite>();
    m_stack->setY(20);
    m_design->addChild(m_stack);

    const auto& kit = context.kit;
    auto rules = [this] { formRules(); };
    m_amount = std::make_shared<kit::LobbyTextField>(kit, kit::LobbyTextField::NUMBERS, QStringLiteral("words.buyIn"));
    m_scores = std::make_shared<kit::LobbyTextField>(kit, kit::LobbyTextField::SWITCH, QStringLiteral("words.score"), rules);
    m_points = std::make_shared<kit::LobbyTextField>(kit, kit::LobbyTextField::SWITCH, QStringLiteral("words.point"), rules);
    m_davi = std::make_shared<kit::LobbyTextField>(kit, kit::LobbyTextField::SWITCH, QStringLiteral("words.double"));
    m_dry = std::make_shared<kit::LobbyTextField>(kit, kit::LobbyTextField::SWITCH, QStringLiteral("words.dry"));
    m_scores->setSwitchValues({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("7")});
    m_points->setSwitchValues({QStringLiteral("75"), QStringLiteral("175"), QStringLiteral("255"), QStringLiteral("355")});
    m_davi->setSwitchValues({QStringLiteral("words.no"), QStringLiteral("words.yes")});
    m_dry->setSwitchValues({QStringLiteral("words.no"), QStringLiteral("words.yes")});
    for (const auto& field : {m_amount, m_scores, m_points, m_davi, m_dry}) {
        field->setColors(kCaption, kValue);
        m_stack->addChild(field);
    }
    m_amount->setNumberValues(kMinAmount, kMaxAmount);
    stackFields(kDesignWidth);

    m_createBtn = std::make_shared<kit::CreateTableButton>(kit, QStringLiteral("words.createTable"));
    m_design->addChild(m_createBtn);
    m_createBtn->addEventListener(platform::eventTypes::click, this, [this](platform::Event&) { create(); });
    // Sets the starting visibility of the yes/no switches; it reads and changes the fields, so it
    // has to come after they are all built.
    formRules();
}

CreateTable::~CreateTable() = default;

void CreateTable::stackFields(double fieldWidth) {
    double y = 0;
    // Hidden switches keep their slot, so showing one moves nothing. The height is read after the
    // resize: fields 40 high land at 0, 60, 120 and so on.
    for (const auto& field : {m_amount, m_scores, m_points, m_davi, m_dry}) {
        field->resize(fieldWidth);
        field->setPosition(0, y);
        y += field->height() + kFieldGap;
    }
}

void CreateTable::formRules() {
    m_davi->setVisible(false);
    m_dry->setVisible(false);
    bool ok = false;
    const double buyIn = m_amount->field().toDouble(&ok);
    const int score = m_scores->index();
    // Indexes 2 and 3 are the scores 5 and 7, which need a buy-in of at least 1 and 3. With score
    // 7 a buy-in of 2 becomes 3, while 10 stays as it is.
    if (score == 2 && (!ok || buyIn < 1)) m_amount->updateAmount(1);
    if (score == 3 && (!ok || buyIn < 3)) m_amount->updateAmount(3);
    // Score 1 leaves both switches hidden. From score 3 the double switch shows, and the dry
    // switch joins it only for 255 or 355 points.
    if (score > 0) {
        m_davi->setVisible(true);
        if (m_points->index() > 1) m_dry->setVisible(true);
    }
}

CreateTableRequest CreateTable::request() const {
    CreateTableRequest r;
    bool ok = false;
    const double buyIn = m_amount->field().toDouble(&ok);
    r.stakeHundredths = kit::Hundredths::of(ok ? buyIn : kMinAmount).value_or(0);
    r.score = m_scores->field().toInt();
    r.point = m_points->field().toInt();
    // A switch keeps its index while hidden, so a "yes" chosen before the rules hid it must not
    // count.
    r.davi = m_davi->visible() && m_davi->index() == 1;
    r.dry = m_dry->visible() && m_dry->index() == 1;
    r.available = true;
    return r;
}

void CreateTable::create() {
    // The callback runs before the fields are read, so it must leave this view alive and its
    // values in place.
    if (m_onDone) m_onDone();
    // Typed text that has not had its pass yet is held within the range first.
    bool ok = false;
    const double typed = m_amount->field().toDouble(&ok);
    if (!ok) platform::trace("domlobby", QStringLiteral("create table: the buy-in is no number; the minimum is sent"));
    // request() reads the amount back from the field, so the corrected value has to be put there
    // first.
    m_amount->updateAmount(ok ? typed : kMinAmount);
    if (m_context.actions.createTable) m_context.actions.createTable(request());
}

void CreateTable::resize(double yPos, double width, double height) {
    kit::BaseView::resize(yPos, width, height);
    // A zero width would make the scale 0 and the division below meaningless, so the last layout
    // is kept.
    if (width <= 0 || height <= 0) return;
    const double scale = width / kDesignWidth;
    m_design->setScale(scale);
    // Undoes an earlier shrink, so that the stack is measured at full size and can grow back when
    // there is room again.
    m_stack->setScale(1);
    stackFields(kDesignWidth);
    // The button 180 units plus its own height above the screen's bottom, as wide as the divider.
    const double bottom = height / scale;
    m_createBtn->resize(0, kDesignWidth + 20, height);
    m_createBtn->setPosition(0, bottom - 180 - m_createBtn->height());
    const double buttonTop = m_createBtn->y();
    const double stackBottom = m_stack->y() + m_stack->height();
    if (stackBottom > buttonTop && m_stack->height() > 0) {
        // With the stack at 20, the button at 960 and a stack height of 1175, the scale is 940 /
        // 1175 = 0.8. The floor keeps it above zero when no room is left, since the next step
        // divides by it.
        const double shrink = std::max(0.05, (buttonTop - m_stack->y()) / m_stack->height());
        m_stack->setScale(shrink);
        // The fields are widened to make up for both scales: a width of 400 at scale 0.5 and
        // shrink 0.8 gives 390 / 0.4 = 975 units, shown as 390.
        stackFields((width - 10) / (shrink * scale));
    }
}

}  // namespace domlobby
