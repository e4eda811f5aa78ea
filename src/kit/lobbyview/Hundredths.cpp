#include "kit/lobbyview/Hundredths.h"

#include <cmath>

namespace kit {

namespace {
// Far above any stake, far below where a double stops holding whole hundredths.
constexpr double kLargest = 1e13;
}  // namespace

std::optional<qint64> Hundredths::of(double amount) {
    if (!std::isfinite(amount) || std::fabs(amount) > kLargest) return std::nullopt;
    return static_cast<qint64>(std::llround(amount * 100));
}

QString Hundredths::text(double amount) {
    const std::optional<qint64> h = of(amount);
    if (!h) return QString::number(amount, 'f', 2);
    const qint64 whole = *h / 100;
    const qint64 cents = std::llabs(*h % 100);
    const QString sign = *h < 0 && whole == 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(whole) + QLatin1Char('.') + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
}

}  // namespace kit
