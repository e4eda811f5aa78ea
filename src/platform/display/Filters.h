#pragma once

#include <QRgb>

#include <array>
#include <variant>
#include <vector>

namespace platform {

// Bitmap filters, applied in order to an object and its children as drawn. Distances and blur
// sizes are in stage units: they follow the stage's scale to the window, not the object's own
// scale. Blurs are box blurs repeated `quality` times (1 = one pass; 3 is close to Gaussian).

struct BlurFilter {
    double blurX = 4;
    double blurY = 4;
    int quality = 1;
};

struct GlowFilter {
    QRgb color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45;  // degrees, clockwise from the x axis (45: down and right)
    QRgb color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
};

// A 4 x 5 matrix over straight (not premultiplied) RGBA, offsets in 0..255 units, row by row:
// R' = m[0]*R + m[1]*G + m[2]*B + m[3]*A + m[4], then G', B', A'.
struct ColorMatrixFilter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
};

using Filter = std::variant<BlurFilter, GlowFilter, DropShadowFilter, ColorMatrixFilter>;
using FilterList = std::vector<Filter>;

}  // namespace platform
