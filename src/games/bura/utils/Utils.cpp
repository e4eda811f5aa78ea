/*
 * Cuts numbers by editing their decimal text rather than by scaling, which could bring in binary
 * rounding, and reads flags from text.
 */
#include "games/bura/utils/Utils.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace bura {

double Utils::toFixed(double number, int precision) {
    if (!std::isfinite(number)) return number;
    // Plain (never exponent) shortest text that reads back as the same number.
    char buffer[512];
    // A double's longest plain text stays under 350 characters, so 512 is enough and the error
    // test below is only a guard.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    if (written.ec != std::errc()) return number;
    const std::string text(buffer, written.ptr);
    const auto point = text.find('.');
    if (text.size() <= 1 || point == std::string::npos) return number;

    std::string integerPart = text.substr(0, point);
    std::string fraction = text.substr(point + 1);
    if (integerPart.empty() || integerPart == "-") integerPart += '0';
    const auto keep = static_cast<std::size_t>(precision < 0 ? 0 : precision);
    // With precision 2, 28.999999999999996 becomes "28.99"; with 0 the fraction is emptied and the
    // point dropped too. The sign survives the cut, so -0.004 gives negative zero.
    if (fraction.size() > keep) fraction.resize(keep);
    const std::string cut = fraction.empty() ? integerPart : integerPart + '.' + fraction;

    double result = number;
    const auto read = std::from_chars(cut.data(), cut.data() + cut.size(), result);
    return read.ec == std::errc() ? result : number;
}

bool Utils::stringToBool(const QString& text) {
    // The match is case-sensitive and anything else counts as true, "FALSE" and "0" included.
    return text != QLatin1String("false") && text != QLatin1String("False");
}

}  // namespace bura
