#pragma once

#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

#include "platform/display/TextFormat.h"

namespace platform {

class ArtPiece;

// The parsed form of one symbol, shared by all its instances: a tree of named parts, each with its
// placement, its own drawing and, for clips, its numbered frames.
struct ArtNode {
    enum class Kind { Sprite, Clip, Text };

    Kind kind = Kind::Sprite;
    QString name;
    QTransform matrix;  // part space to parent space
    double alpha = 1;
    bool visible = true;
    std::shared_ptr<const ArtPiece> piece;  // own drawing, below the children; may be null
    std::vector<std::shared_ptr<const ArtNode>> children;
    std::vector<std::shared_ptr<const ArtNode>> frames;  // frame 1, 2, ...
    size_t frameSlot = 0;                                // frames stand before children[frameSlot]

    // Text parts: a field box in part space.
    struct Text {
        QString text;
        TextFormat format;
        double width = 0;
        double height = 0;
        bool autoWidth = true;
        bool autoHeight = true;
        bool input = false;
        bool multiline = false;
        bool wordWrap = false;
    } textField;
};

}  // namespace platform
