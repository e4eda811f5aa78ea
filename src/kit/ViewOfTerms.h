#pragma once

#include <QString>

#include <memory>

#include "platform/display/Sprite.h"

namespace link {
class GameResourcesManager;
}
namespace platform {
class MovieClip;
}

namespace kit {

// What differs between the modules' term toggles.
struct TermsSettings {
    QString symbol = QStringLiteral("VisualOfTerms");
    // The lobby shows the term's localised caption beside the letter; the table does not.
    bool fillCaption = false;
    double captionFontSize = 53;
};

// A chip for one doubling term ("d", "b", "j" or "c"): the term's coloured back while on, the
// grey cover while off; a click flips it. Owners read enabled when they need it.
class ViewOfTerms : public platform::Sprite {
public:
    // Throws std::invalid_argument "Invalid term is provided!!!" for another letter.
    ViewOfTerms(const QString& term, link::GameResourcesManager& texts, TermsSettings settings = {});
    ~ViewOfTerms() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    void setLocked(bool locked);
    void clear();

    const QString& term() const { return m_term; }
    const QString& captionKey() const { return m_captionKey; }
    double captionExtraWidth() const { return m_captionExtra; }
    platform::MovieClip* art() const { return m_art.get(); }

private:
    link::GameResourcesManager& m_texts;
    TermsSettings m_settings;
    QString m_term;
    QString m_captionKey;
    QString m_backName;
    double m_captionExtra = 0;
    std::shared_ptr<platform::MovieClip> m_art;
    bool m_enabled = true;
};

}  // namespace kit
