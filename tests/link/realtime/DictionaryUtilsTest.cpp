/*
 * Covers conversion between AMF values and ParamTable, whose keys may be numbers or text, along
 * with merging, filtering and dumping such tables. Parsing turns nested arrays into nested tables,
 * and serialising goes the other way, with an object outside and dictionaries inside. Nulls carry
 * meaning: parsing keeps them, merging reads them as removals, and the text-key filter drops them.
 */
#include <gtest/gtest.h>

#include "link/realtime/DictionaryUtils.h"
#include "platform/Trace.h"
#include "platform/amf3/Amf3Decoder.h"

using link::DictionaryUtils;
using link::ParamTable;
using platform::AmfValue;

TEST(DictionaryUtils, ParseHashtableTakesIndexedAndNamedElementsRecursively) {
    platform::AmfArray inner;
    inner.dense = {AmfValue(1)};
    platform::AmfArray outer;
    // Dense elements get their index as a number key and associative ones keep their name, so the
    // table holds 0, 1 and n.
    outer.dense = {AmfValue("a"), AmfValue(inner)};
    outer.associative = {{QStringLiteral("n"), AmfValue::null()}};
    const ParamTable table = DictionaryUtils::parseHashtableToDictionary(AmfValue(outer));
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table.value(0).asString(), QStringLiteral("a"));
    ASSERT_TRUE(table.value(1).isTable());
    EXPECT_EQ(table.value(1).table()->value(0).amf(), AmfValue(1));
    EXPECT_TRUE(table.value(QStringLiteral("n")).isNull());
    // A plain number has no elements and yields an empty table, not a failure.
    EXPECT_TRUE(DictionaryUtils::parseHashtableToDictionary(AmfValue(5)).isEmpty());
}

TEST(DictionaryUtils, SerializeMakesAPlainObjectAndNestedTablesDictionaries) {
    ParamTable nested;
    nested.insert(QStringLiteral("k"), AmfValue(2));
    ParamTable table;
    table.insert(1, AmfValue("v"));
    table.insert(QStringLiteral("t"), nested);
    const AmfValue object = DictionaryUtils::serializeDictionaryToObject(table);
    ASSERT_TRUE(object.isObject());
    EXPECT_TRUE(object.object()->dynamic);
    // Object members have text names, so the number key 1 turns into "1".
    EXPECT_EQ(*object.object()->member(QStringLiteral("1")), AmfValue("v"));
    const AmfValue* t = object.object()->member(QStringLiteral("t"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->kind(), AmfValue::Kind::Dictionary);
    EXPECT_EQ(t->dictionary()->entries[0].first, AmfValue("k"));
}

TEST(DictionaryUtils, MergeWritesUpdatesAndRemovesNulls) {
    ParamTable target;
    target.insert(1, AmfValue("a"));
    target.insert(2, AmfValue("b"));
    ParamTable update;
    // Starting from keys 1 and 2, the null removes 2 and the next line adds 3, which leaves two
    // entries.
    update.insert(2, AmfValue::null());
    update.insert(3, AmfValue("c"));
    const auto merged = DictionaryUtils::mergeDictionaries(target, update);
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->size(), 2);
    EXPECT_FALSE(merged->contains(2));
    EXPECT_EQ(merged->value(3).asString(), QStringLiteral("c"));

    // With one side missing the other is the result; only two missing sides give none.
    EXPECT_EQ(DictionaryUtils::mergeDictionaries(target, std::nullopt), target);
    EXPECT_FALSE(DictionaryUtils::mergeDictionaries(std::nullopt, std::nullopt));
    EXPECT_EQ(DictionaryUtils::mergeDictionaries(std::nullopt, update)->size(), 1);
}

TEST(DictionaryUtils, ParseAllStringKeysKeepsTextKeysWithoutNulls) {
    platform::AmfArray array;
    array.dense = {AmfValue(1)};
    ParamTable table;
    table.insert(1, AmfValue("numbered"));
    table.insert(QStringLiteral("a"), AmfValue(array));
    table.insert(QStringLiteral("n"), AmfValue::null());
    const auto result = DictionaryUtils::parseAllStringKeysToDict(table);
    ASSERT_TRUE(result);
    // Only a survives, because 1 is a number key and n holds null.
    EXPECT_EQ(result->size(), 1);
    EXPECT_TRUE(result->value(QStringLiteral("a")).isTable());

    ParamTable numbersOnly;
    numbersOnly.insert(1, AmfValue("x"));
    // Without a usable text key there is no result at all, as opposed to an empty table.
    EXPECT_FALSE(DictionaryUtils::parseAllStringKeysToDict(numbersOnly));
}

TEST(DictionaryUtils, DumpShowsKindsNotContent) {
    ParamTable table;
    table.insert(3, AmfValue("secret"));
    platform::TraceCapture trace;
    DictionaryUtils::dumpTraceDictionary(table);
    EXPECT_TRUE(trace.contains("Dumping dictionary 'table of 1 entries':"));
    EXPECT_TRUE(trace.contains("[3] = string of 6 chars"));
    EXPECT_FALSE(trace.contains("secret"));
}

TEST(DictionaryUtils, AnArrayHeldTwiceBecomesOneSharedTable) {
    // The closing 0902 refers back to object 1, the inner array, as the outer one took index 0.
    platform::ByteBuffer in(QByteArray::fromHex("0905 01 0903 01 0401 0902"));  // [a, a] with a = [1]
    const auto value = platform::Amf3Decoder::decode(in);
    ASSERT_TRUE(value);
    const ParamTable table = DictionaryUtils::parseHashtableToDictionary(*value);
    ASSERT_TRUE(table.value(0).isTable());
    // Compares pointers, so it demands the same table and not just equal contents.
    EXPECT_EQ(table.value(0).table(), table.value(1).table());
}
