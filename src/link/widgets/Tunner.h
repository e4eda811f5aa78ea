#pragma once

#include <QRgb>
#include <QString>

#include <memory>

namespace platform {
class DisplayObjectContainer;
class TextField;
}  // namespace platform

namespace link {

class ButtonSimple;
class GameResourcesManager;

// Makes localised labels and buttons on top of a module's text store, and empties containers
// when a view is disposed of. Holds no state.
class Tunner {
public:
    Tunner() = delete;

    // Symbols of the button faces, and the nine-slice centre that keeps their corners.
    inline static const QString kGreyFace = QStringLiteral("VisualOfButtonGray");
    inline static const QString kYellowFace = QStringLiteral("VisualOfButtonYellow");

    // A text field aligned by alignMode ("left", "center", "right", "justify"), registered for the
    // key at fontSize, showing the key when the store has no text for it, in the colour, not
    // selectable, ignoring the pointer, sized once to its text plus 5.
    static std::shared_ptr<platform::TextField> tuneUpLabel(
        GameResourcesManager& store, const QString& keyWord, int fontSize, QRgb color,
        const QString& alignMode = QStringLiteral("right"));
    // Removes every descendant of obj, depth first and last child first; returns 0.
    static int clearAllOf(platform::DisplayObjectContainer* obj);

    // A ButtonSimple on the grey or yellow face, w by h (nine-sliced when useScale), with a
    // white glow on the face and on the label, a hover face, and the key's text.
    static std::shared_ptr<ButtonSimple> tuneUpGreyButton(GameResourcesManager& store, const QString& keyWord,
                                                          double w, double h, int fontSize = 22,
                                                          bool useScale = true);
    static std::shared_ptr<ButtonSimple> tuneUpYellowButton(GameResourcesManager& store,
                                                            const QString& keyWord, double w, double h,
                                                            int fontSize = 22, bool useScale = true);

private:
    static std::shared_ptr<ButtonSimple> tuneUpButton(GameResourcesManager& store, const QString& face,
                                                      const QString& keyWord, double w, double h,
                                                      int fontSize, bool useScale);
};

}  // namespace link
