// Locale texts and the appLocales document come from files and the launcher: both readers must
// take any bytes without crashing. The first byte picks the reader.
#include <QString>

#include <cstddef>
#include <cstdint>

#include "link/resources/AppLocalesDocument.h"
#include "link/resources/LocaleTexts.h"
#include "support/FuzzTrace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_support::silenceTrace();
    if (size == 0) return 0;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    link::LocaleTexts texts;
    if (data[0] & 1) {
        const auto entries = link::AppLocalesDocument::parse(text);
        if (entries) {
            for (const auto& entry : *entries)
                texts.addLocaleText(entry.language, QStringLiteral("resources"), entry.text);
        }
    } else {
        texts.addLocaleText(QStringLiteral("en_US"), QStringLiteral("resources"), text);
        (void)texts.find(QStringLiteral("en_US"), QStringLiteral("resources"), QStringLiteral("words.ok"));
    }
    return 0;
}
