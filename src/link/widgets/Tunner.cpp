/*
 * Assembles labels and buttons in a fixed sequence of steps and takes display trees apart. Labels
 * are registered with the store first and measured afterwards, so their size fits the text they
 * ended up with. Both button colours go through tuneUpButton(), which differs only in the face
 * symbol it is given. It makes two faces from that symbol, one glowing for rest and one plain for
 * hover, and lets ButtonSimple switch between them.
 */
#include "link/widgets/Tunner.h"

#include <QRectF>

#include "link/resources/GameResourcesManager.h"
#include "link/widgets/ButtonSimple.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace link {

namespace {

const QString kBundle = QStringLiteral("resources");
// The part of the button faces that stretches; corners and edges outside it keep their size.
const QRectF kButtonGrid(30, 25, 95, 5);

platform::TextAlign alignFromName(const QString& name) {
    if (name == QLatin1String("center")) return platform::TextAlign::Center;
    if (name == QLatin1String("left")) return platform::TextAlign::Left;
    if (name == QLatin1String("justify")) return platform::TextAlign::Justify;
    // An unknown name ends up here too, so it aligns right just like "right".
    return platform::TextAlign::Right;
}

platform::DropShadowFilter whiteGlow(double angle) {
    // With no distance the shadow is not offset and surrounds the shape evenly, which makes it a
    // glow.
    platform::DropShadowFilter glow;
    glow.distance = 0;
    glow.angle = angle;
    glow.color = 0xFFFFFF;
    glow.alpha = 1;
    glow.blurX = 4;
    glow.blurY = 4;
    glow.strength = 3;
    return glow;
}

std::shared_ptr<platform::DisplayObject> buttonFace(const QString& symbol, double w, double h,
                                                    bool useScale) {
    std::shared_ptr<platform::DisplayObject> face = platform::art().create(symbol);
    // Without the grid the whole symbol is stretched to the size, corners included.
    if (useScale) face->setScale9Grid(kButtonGrid);
    face->setWidth(w);
    face->setHeight(h);
    return face;
}

}  // namespace

std::shared_ptr<platform::TextField> Tunner::tuneUpLabel(GameResourcesManager& store, const QString& keyWord,
                                                         int fontSize, QRgb color, const QString& alignMode) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.align = alignFromName(alignMode);
    field->setDefaultTextFormat(format);
    field->setTextFormat(format);
    store.registerObject(field.get(), fontSize, QStringLiteral("text"), kBundle, keyWord);
    // The key stands in when registering left the field without text.
    if (field->text().isEmpty()) field->setText(keyWord);
    field->setTextColor(color);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    // Measured only now that text and format are in place: text of 100 by 20 gives a field of 105
    // by 25. A text set later does not resize the field here.
    field->setWidth(field->textWidth() + 5);
    field->setHeight(field->textHeight() + 5);
    return field;
}

int Tunner::clearAllOf(platform::DisplayObjectContainer* obj) {
    if (!obj) return 0;
    // Going from the last child down means a removal does not shift the indexes still to be
    // visited.
    for (int i = obj->numChildren() - 1; i >= 0; --i) {
        // A listener on "removed" may already have taken children away.
        if (i >= obj->numChildren()) continue;
        platform::DisplayObject* child = obj->getChildAt(i);
        if (platform::DisplayObjectContainer* container = child->asContainer()) clearAllOf(container);
        // A listener that ran while the child was being emptied may have moved it elsewhere; it is
        // then left with its new parent.
        if (child->parent() == obj) obj->removeChild(child);
    }
    return 0;
}

std::shared_ptr<ButtonSimple> Tunner::tuneUpGreyButton(GameResourcesManager& store, const QString& keyWord,
                                                       double w, double h, int fontSize, bool useScale) {
    return tuneUpButton(store, kGreyFace, keyWord, w, h, fontSize, useScale);
}

std::shared_ptr<ButtonSimple> Tunner::tuneUpYellowButton(GameResourcesManager& store, const QString& keyWord,
                                                         double w, double h, int fontSize, bool useScale) {
    return tuneUpButton(store, kYellowFace, keyWord, w, h, fontSize, useScale);
}

std::shared_ptr<ButtonSimple> Tunner::tuneUpButton(GameResourcesManager& store, const QString& face,
                                                   const QString& keyWord, double w, double h, int fontSize,
                                                   bool useScale) {
    platform::TextFormat format;
    format.size = fontSize;

    std::shared_ptr<platform::DisplayObject> upFace = buttonFace(face, w, h, useScale);
    upFace->setFilters({whiteGlow(0)});
    // This face gets no glow, so under the pointer the button's outline glow disappears.
    std::shared_ptr<platform::DisplayObject> hoverFace = buttonFace(face, w, h, useScale);

    auto button = std::make_shared<ButtonSimple>(upFace, store);
    // The format has to be stored before setText(), which applies it and centres the label by the
    // resulting height.
    button->setTextFormat(format);
    button->setText(keyWord);
    button->setHoverVisual(hoverFace);
    // Comes after setHoverVisual(): with no hover face in place yet, this call would dim the
    // resting face to alpha 0.8.
    button->setUseHover(true);
    button->label()->setFilters({whiteGlow(180)});
    return button;
}

}  // namespace link
