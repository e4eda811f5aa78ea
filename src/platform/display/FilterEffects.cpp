/*
 * Applies blurs, glows, shadows and colour changes to images in place, and works out the margin
 * they need. A caller sizes the image with padding, then apply picks the work by filter type: a
 * blur goes straight to boxBlur, while glow and shadow share shadowLike, which blurs an alpha
 * mask, tints it and combines it with the object. Filter sizes come in stage units and are
 * multiplied by scale on the way, whereas boxBlur expects pixels. Nothing is kept between calls.
 */
#include "platform/display/FilterEffects.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Zero or a negative quality still means one pass, and 15 is the ceiling. Padding and boxBlur both
// count passes here, so the margin matches the blur.
int passesOf(int quality) {
    return std::clamp(quality, 1, 15);
}

// Half-width of the box for a blur size (the size is the box's full width, as in the classic
// filters; 1 or less is no blur).
int radiusOf(double blur, double scale) {
    // Blur 6 at scale 1.5 gives 4.5, which rounds to radius 5 and so a window of 11 samples.
    return std::max(0, static_cast<int>(std::lround(blur * scale / 2.0)));
}

// One box pass along a line of `count` samples with stride `step` (in channels of `channels`).
void blurLine(uchar* data, int count, int step, int channels, int radius, std::vector<int>& sums,
              std::vector<uchar>& line) {
    if (radius <= 0 || count <= 1) return;
    const int window = 2 * radius + 1;
    // The results overwrite the data in place, so the window has to read from a copy of the
    // original values.
    line.resize(static_cast<size_t>(count) * channels);
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c) line[static_cast<size_t>(i) * channels + c] = data[i * step + c];
    sums.assign(channels, 0);
    auto sample = [&](int i, int c) -> int {
        // Samples beyond the ends count as zero, so the blur fades out towards the image edge.
        if (i < 0 || i >= count) return 0;
        return line[static_cast<size_t>(i) * channels + c];
    };
    // Fills the window around sample 0; from there on it only slides.
    for (int c = 0; c < channels; ++c)
        for (int i = -radius; i <= radius; ++i) sums[c] += sample(i, c);
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < channels; ++c) {
            // Adding half the window rounds to the nearest value. With radius 1, the samples 0, 0,
            // 90, 0, 0 become 0, 30, 30, 30, 0.
            data[i * step + c] = static_cast<uchar>((sums[c] + window / 2) / window);
            // Slides the window by one, adding the sample that enters and dropping the one that
            // leaves, so the cost per sample does not grow with the radius.
            sums[c] += sample(i + radius + 1, c) - sample(i - radius, c);
        }
    }
}

QImage alphaOf(const QImage& image) {
    return image.convertToFormat(QImage::Format_Alpha8);
}

// Paints `colour` through the (blurred) alpha mask, alpha scaled by strength and alpha.
QImage colouredShadow(const QImage& mask, QRgb colour, double alpha, double strength, bool invert) {
    QImage out(mask.size(), QImage::Format_ARGB32_Premultiplied);
    const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* m = mask.constScanLine(y);
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            double a = m[x] / 255.0;
            // Inner effects are strongest where the object is absent, so the mask is turned round.
            if (invert) a = 1.0 - a;
            // Clamping comes before alpha, so strength hardens the edge but cannot exceed alpha:
            // mask 128 with strength 2 reaches 1, and alpha 0.5 then gives 128 of 255.
            a = std::clamp(a * strength, 0.0, 1.0) * alpha;
            const int ia = static_cast<int>(std::lround(a * 255));
            // The output is premultiplied, so each colour channel is scaled by the pixel's alpha.
            o[x] = qRgba(r * ia / 255, g * ia / 255, b * ia / 255, ia);
        }
    }
    return out;
}

// The size stays the same: what moves past an edge is lost, and the uncovered strip is
// transparent.
QImage shifted(const QImage& image, int dx, int dy) {
    if (dx == 0 && dy == 0) return image;
    QImage out(image.size(), image.format());
    out.fill(0);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(dx, dy, image);
    return out;
}

// Takes offsets and blur sizes in stage units. The mask is shifted and blurred, then the tinted
// shadow goes over the object for inner effects and under it for outer ones.
void shadowLike(QImage& image, QRgb colour, double alpha, double blurX, double blurY, double strength,
                int quality, bool inner, bool knockout, bool hideObject, double dx, double dy, double scale) {
    QImage mask = alphaOf(image);
    mask =
        shifted(mask, static_cast<int>(std::lround(dx * scale)), static_cast<int>(std::lround(dy * scale)));
    FilterEffects::boxBlur(mask, blurX * scale, blurY * scale, quality);
    QImage shadow = colouredShadow(mask, colour, alpha, strength, inner);
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(0);
    QPainter p(&result);
    if (inner) {
        // Inside the object's own shape only.
        if (!knockout && !hideObject) p.drawImage(0, 0, image);
        QImage clipped = shadow;
        {
            QPainter c(&clipped);
            // Keeps the shadow only as far as the object is opaque, so soft edges of the object
            // stay soft.
            c.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            c.drawImage(0, 0, image);
        }
        p.drawImage(0, 0, clipped);
    } else {
        p.drawImage(0, 0, shadow);
        if (knockout) {
            // Erases the shadow where the object is opaque, leaving just the part that shows
            // around it.
            p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            p.drawImage(0, 0, image);
        } else if (!hideObject) {
            p.drawImage(0, 0, image);
        }
    }
    // Painting must end before the result is handed over, since a QImage that is still being
    // painted on cannot share its pixels.
    p.end();
    image = result;
}

void colourMatrix(QImage& image, const std::array<double, 20>& m) {
    for (int y = 0; y < image.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The matrix is defined on straight colour, so premultiplication is undone first and
            // redone after. Transparent pixels are not skipped, because the offset in the alpha
            // row can make them visible.
            const QRgb straight = qUnpremultiply(px[x]);
            const double in[4] = {double(qRed(straight)), double(qGreen(straight)), double(qBlue(straight)),
                                  double(qAlpha(straight))};
            int out[4];
            for (int row = 0; row < 4; ++row) {
                const double* k = &m[static_cast<size_t>(row) * 5];
                out[row] = std::clamp(static_cast<int>(std::lround(k[0] * in[0] + k[1] * in[1] +
                                                                   k[2] * in[2] + k[3] * in[3] + k[4])),
                                      0, 255);
            }
            px[x] = qPremultiply(qRgba(out[0], out[1], out[2], out[3]));
        }
    }
}

}  // namespace

int FilterEffects::padding(const Filter& filter, double scale) {
    auto blurPad = [scale](double bx, double by, int quality) {
        // Each pass spreads the image by up to one radius, with a pixel to spare: blur 6 with
        // quality 3 at scale 1 gives (3 + 1) * 3 = 12.
        return (std::max(radiusOf(bx, scale), radiusOf(by, scale)) + 1) * passesOf(quality);
    };
    return std::visit(
        [&](const auto& f) -> int {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, BlurFilter>) {
                return blurPad(f.blurX, f.blurY, f.quality);
            } else if constexpr (std::is_same_v<T, GlowFilter>) {
                return f.inner ? 0 : blurPad(f.blurX, f.blurY, f.quality);
            } else if constexpr (std::is_same_v<T, DropShadowFilter>) {
                // An inner shadow stays within the shape and needs no margin. An outer one adds
                // the full distance whatever the angle, as the margin is one number for all sides.
                return f.inner ? 0
                               : blurPad(f.blurX, f.blurY, f.quality) +
                                     static_cast<int>(std::ceil(f.distance * scale));
            } else {
                return 0;
            }
        },
        filter);
}

int FilterEffects::padding(const FilterList& filters, double scale) {
    int total = 0;
    // Margins add up because each filter works on what the one before it has already spread.
    for (const auto& f : filters) total += padding(f, scale);
    return total;
}

void FilterEffects::apply(QImage& image, const Filter& filter, double scale) {
    std::visit(
        [&](const auto& f) {
            using T = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<T, BlurFilter>) {
                boxBlur(image, f.blurX * scale, f.blurY * scale, f.quality);
            } else if constexpr (std::is_same_v<T, GlowFilter>) {
                // A glow is a shadow without offset that never hides the object.
                shadowLike(image, f.color, f.alpha, f.blurX, f.blurY, f.strength, f.quality, f.inner,
                           f.knockout, false, 0, 0, scale);
            } else if constexpr (std::is_same_v<T, DropShadowFilter>) {
                // With y pointing down, distance 4 at 45 degrees gives about 2.83 on both axes,
                // which rounds to 3 pixels at scale 1.
                const double dx = std::cos(f.angle * kDegToRad) * f.distance;
                const double dy = std::sin(f.angle * kDegToRad) * f.distance;
                shadowLike(image, f.color, f.alpha, f.blurX, f.blurY, f.strength, f.quality, f.inner,
                           f.knockout, f.hideObject, dx, dy, scale);
            } else {
                colourMatrix(image, f.matrix);
            }
        },
        filter);
}

void FilterEffects::applyColorTransform(QImage& image, const ColorTransform& t) {
    if (t.isIdentity()) return;
    auto channel = [](int v, double mul, double off) {
        return std::clamp(static_cast<int>(std::lround(v * mul + off)), 0, 255);
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A transparent pixel can only become visible through a positive alpha offset, so
            // without one it is skipped.
            if (qAlpha(px[x]) == 0 && t.alphaOffset <= 0) continue;
            const QRgb s = qUnpremultiply(px[x]);
            px[x] = qPremultiply(qRgba(channel(qRed(s), t.redMultiplier, t.redOffset),
                                       channel(qGreen(s), t.greenMultiplier, t.greenOffset),
                                       channel(qBlue(s), t.blueMultiplier, t.blueOffset),
                                       channel(qAlpha(s), t.alphaMultiplier, t.alphaOffset)));
        }
    }
}

void FilterEffects::boxBlur(QImage& image, double blurX, double blurY, int quality) {
    // Scale is 1 here because the sizes are already in pixels.
    const int rx = radiusOf(blurX, 1.0), ry = radiusOf(blurY, 1.0);
    if ((rx <= 0 && ry <= 0) || image.isNull()) return;
    const int channels = image.format() == QImage::Format_Alpha8 ? 1 : 4;
    // Averaging premultiplied values keeps the colour of transparent pixels from bleeding into
    // their neighbours.
    if (channels == 4 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<int> sums;
    std::vector<uchar> line;
    const int w = image.width(), h = image.height();
    const auto stride = image.bytesPerLine();
    // Taken after the conversion, which may replace the buffer. bits() also detaches the image, so
    // other copies that share its pixels stay unchanged.
    uchar* bits = image.bits();
    // Each pass blurs the result of the previous one, rows first and then columns. Rows step by
    // one pixel, columns by a whole scan line including its padding bytes.
    for (int pass = 0; pass < passesOf(quality); ++pass) {
        if (rx > 0)
            for (int y = 0; y < h; ++y) blurLine(bits + y * stride, w, channels, channels, rx, sums, line);
        if (ry > 0)
            for (int x = 0; x < w; ++x)
                blurLine(bits + x * channels, h, static_cast<int>(stride), channels, ry, sums, line);
    }
}

}  // namespace platform
