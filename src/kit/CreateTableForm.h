#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "kit/RadioSkin1.h"
#include "kit/ViewOfTerms.h"
#include "platform/display/Sprite.h"

namespace link {
class GameResourcesManager;
}
namespace platform {
class TextField;
}

namespace kit {

class RadioController;
class ViewOfUpAndDownBox;

// What differs between the table's create form and the lobby's create tab.
struct CreateTableFormSettings {
    link::GameResourcesManager* texts = nullptr;
    RadioSkin1Settings bar = {};
    double captionFontSize = 28;
    double termScale = 0.7;
    // The lobby's toggles show their localised captions.
    TermsSettings terms = {};
    // The money bounds of a stake and a single game's limit.
    std::function<double()> startingBet;
    std::function<double()> maxLimit;
    // The longest series a stake allows; 0 when no stored bound covers it.
    std::function<double(double stake)> seriesBound;
};

// The controls and rules of the create-table form: kind (single or series), variant, stake and
// limit (a single game's money limit or a series' length), time type and doubling terms, with
// the remembered limit and series length across mode switches, the limit and stake checks, and
// the values to send after the clamp. Owners lay the controls out and add their buttons.
class CreateTableForm : public platform::Sprite {
public:
    // Where no stored bound covers a stake, a series may still be this long.
    static constexpr double FALLBACK_SERIES_BOUND = 3;
    static constexpr double MIN_SERIES = 2;

    // What goes into the create and re-create requests.
    struct Values {
        int gameType = 1;
        int timeTypeId = 0;
        int tableTypeId = 1;
        int score = 1;
        QString rules;
        double stake = 0;
        double limit = 0;
    };

    explicit CreateTableForm(CreateTableFormSettings settings);
    ~CreateTableForm() override;

    void switchToSingle();
    void switchToSeries();
    // A click in the limit spinner (after its step) or its field losing the focus.
    void limitCheck();
    // A click in the stake spinner, after its step.
    void stakeCheck();
    // Reads the values, clamps the limit to the stake and the series to its bound, and returns
    // what is sent: the series length is read after the clamp.
    Values collect();

    // The series bound of a stake, FALLBACK_SERIES_BOUND where none is stored.
    double seriesBoundOf(double stake) const;
    // Replaces the money bounds (an offer before any match end brings its own).
    void setMoneyBounds(double lower, double upper);
    double lowerMoney() const { return m_lower; }
    double upperMoney() const { return m_upper; }
    bool isSingle() const { return m_single; }
    double rememberedLimit() const { return m_rememberedLimit; }
    double rememberedSeries() const { return m_rememberedSeries; }
    // Kind and variant take no pointer input; with all, neither do the other controls.
    void lock(bool all);
    // Stops listening to the controls and clears each; the form is not used again.
    void clear();

    RadioController* kind() const { return m_kind.get(); }
    RadioController* variant() const { return m_variant.get(); }
    RadioController* timeType() const { return m_time.get(); }
    ViewOfUpAndDownBox* stake() const { return m_stake.get(); }
    ViewOfUpAndDownBox* limit() const { return m_limit.get(); }
    platform::TextField* stakeCaption() const { return m_stakeCaption.get(); }
    platform::TextField* limitCaption() const { return m_limitCaption.get(); }
    ViewOfTerms* term(char letter) const;

private:
    std::shared_ptr<platform::TextField> makeCaption(const QString& key);
    void setCaption(platform::TextField& caption, const QString& key);
    void resetStakeBounds();

    CreateTableFormSettings m_settings;
    std::shared_ptr<RadioController> m_kind;
    std::shared_ptr<RadioController> m_variant;
    std::shared_ptr<RadioController> m_time;
    std::shared_ptr<platform::TextField> m_stakeCaption;
    std::shared_ptr<platform::TextField> m_limitCaption;
    std::shared_ptr<ViewOfUpAndDownBox> m_stake;
    std::shared_ptr<ViewOfUpAndDownBox> m_limit;
    std::shared_ptr<ViewOfTerms> m_double;
    std::shared_ptr<ViewOfTerms> m_beaver;
    std::shared_ptr<ViewOfTerms> m_jacoby;
    std::shared_ptr<ViewOfTerms> m_crawford;
    bool m_single = true;
    double m_rememberedLimit = 0;
    double m_rememberedSeries = MIN_SERIES;
    double m_lower = 0;
    double m_upper = 0;
};

}  // namespace kit
