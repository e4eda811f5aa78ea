/*
 * Pairs AMF3 byte strings, written as hex, with the AmfValue each stands for, so that encoding and
 * decoding can be checked against one list. The builder functions wrap plain lists into arrays,
 * objects and vectors, and they nest, because each returns an AmfValue that can be an item of
 * another. cases() builds a fresh table on each call and shares no state with its callers. A new
 * row has to keep its bytes, its value and its canonical flag in step.
 */
#pragma once

#include <QByteArray>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/amf3/AmfValue.h"

namespace amf3_cases {

using platform::AmfArray;
using platform::AmfDictionary;
using platform::AmfObject;
using platform::AmfValue;
using platform::AmfVector;

// Leaves the associative part empty, so the value has dense items alone. The list is taken by
// value and moved on, which spares a second copy of nested items.
inline AmfValue dense(std::vector<AmfValue> items) {
    AmfArray a;
    a.dense = std::move(items);
    return AmfValue(std::move(a));
}

// Sets the members and leaves class name, dynamic flag and sealed count at their defaults. The row
// for this object expects header 0b, binary 1011: inline object, inline traits, dynamic, no sealed
// members.
inline AmfValue anonymous(std::vector<platform::AmfMember> members) {
    AmfObject o;
    o.members = std::move(members);
    return AmfValue(std::move(o));
}

// Header 23 in the typed rows comes from these fields: the sealed count 2 shifted left by four is
// 20, and the two inline bits add 3, with the dynamic bit clear.
inline AmfValue sealedPoint(qint32 x, qint32 y) {
    AmfObject o;
    o.className = QStringLiteral("P");
    o.dynamic = false;
    // Must equal the number of members below, since a non-dynamic object has no place for further
    // ones.
    o.sealedCount = 2;
    o.members = {{QStringLiteral("x"), AmfValue(x)}, {QStringLiteral("y"), AmfValue(y)}};
    return AmfValue(std::move(o));
}

// The type name matters for the vector of objects, which writes it after the fixed flag; the
// number vectors leave it at its default.
inline AmfValue vector(AmfValue::Kind kind, bool fixed, std::vector<AmfValue> items, QString typeName = {}) {
    AmfVector v;
    v.kind = kind;
    v.fixed = fixed;
    v.typeName = std::move(typeName);
    v.items = std::move(items);
    return AmfValue(std::move(v));
}

struct Case {
    const char* name;
    // Spaces separate the fields for the reader; QByteArray::fromHex skips them.
    const char* hex;
    AmfValue value;
    // The encoder writes exactly these bytes for the value (it never writes object or traits
    // references, so rows that use them only decode).
    bool canonical;
};

// The integer rows sit on both sides of each length change. Seven bits go in each byte, with the
// high bit meaning that more follow, so 128 is 81 00. A fourth byte carries eight bits, and
// negatives are taken modulo 2^29, which makes -1 ff ff ff ff.
inline std::vector<Case> cases() {
    // In the bytes of this value, 03 announces one dense item, the pair a=1 follows, and 01, the
    // empty name, ends the pairs before the dense item.
    AmfArray mixed;
    mixed.associative = {{QStringLiteral("a"), AmfValue(1)}};
    mixed.dense = {AmfValue(true)};
    AmfDictionary dictionary;
    dictionary.entries = {{AmfValue(1), AmfValue("a")}};
    // Lengths are doubled with the low bit set for inline data, so the three bytes of abc give 07.
    // A clear low bit marks a reference: 0a02 is object 1, because the enclosing array already
    // took index 0.
    return {
        {"undefined", "00", AmfValue(), true},
        {"null", "01", AmfValue::null(), true},
        {"false", "02", AmfValue(false), true},
        {"true", "03", AmfValue(true), true},
        {"integer 0", "0400", AmfValue(0), true},
        {"integer 127, one byte", "047f", AmfValue(127), true},
        {"integer 128, two bytes", "048100", AmfValue(128), true},
        {"integer 16383", "04ff7f", AmfValue(16383), true},
        {"integer 16384, three bytes", "04818000", AmfValue(16384), true},
        {"integer 2097151", "04ffff7f", AmfValue(2097151), true},
        {"integer 2097152, four bytes", "0480c08000", AmfValue(2097152), true},
        {"integer 2^28-1, the largest", "04bfffffff", AmfValue(268435455), true},
        {"integer -1", "04ffffffff", AmfValue(-1), true},
        {"integer -2^28, the smallest", "04c0808000", AmfValue(-268435456), true},
        {"double 1.5", "053ff8000000000000", AmfValue(1.5), true},
        {"double NaN", "057ff8000000000000", AmfValue(std::numeric_limits<double>::quiet_NaN()), true},
        {"string abc", "0607616263", AmfValue("abc"), true},
        {"empty string", "0601", AmfValue(""), true},
        {"string of two-byte UTF-8", "0605c3a4", AmfValue(QStringLiteral("\u00e4")), true},
        {"string reference", "0905 01 0607616263 0600", dense({AmfValue("abc"), AmfValue("abc")}), true},
        {"empty strings are never referenced", "0905 01 0601 0601", dense({AmfValue(""), AmfValue("")}),
         true},
        {"xml document", "0709 3c612f3e", AmfValue::xmlDocument(QStringLiteral("<a/>")), true},
        {"date", "0801 4270000000000000", AmfValue::date(1099511627776.0), true},
        {"dense array", "0905 01 0401 0402", dense({AmfValue(1), AmfValue(2)}), true},
        {"array with named and dense elements", "0903 036104 01 01 03", AmfValue(mixed), true},
        {"array in array", "0903 01 0903 01 01", dense({dense({AmfValue::null()})}), true},
        {"anonymous dynamic object", "0a0b 01 036104 01 01", anonymous({{QStringLiteral("a"), AmfValue(1)}}),
         true},
        {"object with repeated member text", "0a0b 01 0361 060378 0362 0602 01",
         anonymous({{QStringLiteral("a"), AmfValue("x")}, {QStringLiteral("b"), AmfValue("x")}}), true},
        {"typed object with sealed members", "0a23 0350 0378 0379 0401 0402", sealedPoint(1, 2), true},
        {"traits reference", "0905 01 0a23 0350 0378 0379 0401 0402 0a01 0403 0404",
         dense({sealedPoint(1, 2), sealedPoint(3, 4)}), false},
        {"object reference", "0905 01 0a0b 01 036104 01 01 0a02",
         dense({anonymous({{QStringLiteral("a"), AmfValue(1)}}),
                anonymous({{QStringLiteral("a"), AmfValue(1)}})}),
         false},
        {"xml", "0b09 3c612f3e", AmfValue::xml(QStringLiteral("<a/>")), true},
        {"byte array", "0c07 010203", AmfValue::byteArray(QByteArray::fromHex("010203")), true},
        {"vector of int", "0d05 00 00000001 ffffffff",
         vector(AmfValue::Kind::VectorInt, false, {AmfValue(1), AmfValue(-1)}), true},
        {"vector of uint, fixed", "0e03 01 ffffffff",
         vector(AmfValue::Kind::VectorUInt, true, {AmfValue(4294967295.0)}), true},
        {"vector of double", "0f03 00 3ff8000000000000",
         vector(AmfValue::Kind::VectorDouble, false, {AmfValue(1.5)}), true},
        {"vector of objects", "1005 00 01 0401 060361",
         vector(AmfValue::Kind::VectorObject, false, {AmfValue(1), AmfValue("a")}, QStringLiteral("")), true},
        {"dictionary", "1103 00 0401 060361", AmfValue(dictionary), true},
    };
}

}  // namespace amf3_cases
