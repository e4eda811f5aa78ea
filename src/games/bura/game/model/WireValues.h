#pragma once

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

#include "link/codec/Json.h"
#include "link/codec/JsonFields.h"

namespace bura {

// Server values read as the state's declared types, whatever arrived: a missing or unusable
// value reads false, 0, not-a-number or none, never an error. Rules differ from the link's
// JsonFields: whole numbers wrap to 32 bits, true reads 1, texts must be plain decimals,
// "True" counts as true and a boolean has no text.
class WireValues {
public:
    // A number cut towards zero and wrapped to 32 bits; a decimal text read as a number;
    // true 1; anything else 0.
    static int toInt(const link::Json& value);
    // true, "true" and "True", and a number other than 0; anything else false.
    static bool toBool(const link::Json& value);
    // A number, a decimal text read as a number, true 1 and false 0; anything else NaN.
    static double toNumber(const link::Json& value);
    // A text as it stands and a number as numberText writes it; anything else empty.
    static QString toText(const link::Json& value);
    // Fixed notation (never an exponent) with the shortest digits that read back as the number;
    // magnitudes below 1e-6 are "0"; empty for not-a-number and the infinities.
    static QString numberText(double number);
    // A list's entries read with toInt; none for anything but a list.
    static std::optional<QList<int>> toIntList(const link::Json& value);
    // The member of a record, or null when the value is no record or lacks it.
    static const link::Json& member(const link::Json& record, const char* name) {
        return link::JsonFields::member(record, name);
    }
};

}  // namespace bura
