/*
 * Checks the typed records that are built from a code and a ParamTable, for responses and for
 * events. The create() functions pick fields out of the table by number key: 254 for the actor
 * number, 252 for the list of actors and 245 for custom data. An absent key gives 0, an empty list
 * or no data, not a failure.
 */
#include <gtest/gtest.h>

#include "link/realtime/CustomEvent.h"
#include "link/realtime/CustomResponse.h"
#include "link/realtime/JoinEvent.h"
#include "link/realtime/JoinResponse.h"
#include "link/realtime/LeaveEvent.h"
#include "link/realtime/LeaveResponse.h"

using link::ParamTable;
using platform::AmfValue;

namespace {

ParamTable tableOf(std::initializer_list<std::pair<int, link::ParamValue>> entries) {
    ParamTable table;
    for (const auto& [key, value] : entries) table.insert(key, value);
    return table;
}

}  // namespace

TEST(RoomRecords, ResponsesTakeTheirBasicValuesAndActorNumber) {
    const auto join = link::JoinResponse::create(255, -1, tableOf({{254, AmfValue(7)}}), QStringLiteral("d"));
    EXPECT_EQ(join.type(), QStringLiteral("JoinResponse.TYPE"));
    EXPECT_EQ(join.getOperationCode(), 255);
    EXPECT_EQ(join.getReturnCode(), -1);
    EXPECT_EQ(join.getReturnDebug(), QStringLiteral("d"));
    EXPECT_EQ(join.getActorNo(), 7);
    // Stays false although the return code is -1, so it cannot stand in for checking that code.
    EXPECT_FALSE(join.hasErrors());

    EXPECT_EQ(link::CustomResponse::create(253, 0, ParamTable(), QString()).getActorNo(), 0);
    // Here 254 is an operation code, unrelated to the table key 254 above.
    EXPECT_EQ(link::LeaveResponse::create(254, 0, ParamTable(), QString()).type(),
              QStringLiteral("LeaveResponse.TYPE"));
}

TEST(RoomRecords, EventsTakeActorNumbersFromTablesVectorsAndArrays) {
    ParamTable nested;
    nested.insert(0, AmfValue(3));
    // Text is accepted too: "4" comes out as the number 4, just as the double 7.0 below becomes 7.
    nested.insert(1, AmfValue("4"));
    platform::AmfVector vector;
    vector.kind = AmfValue::Kind::VectorInt;
    vector.items = {AmfValue(5)};
    platform::AmfArray array;
    array.dense = {AmfValue(6), AmfValue(7.0)};

    EXPECT_EQ(link::JoinEvent::create(255, tableOf({{252, nested}})).getActorNumbers(),
              QList<qint32>({3, 4}));
    EXPECT_EQ(link::LeaveEvent::create(254, tableOf({{252, AmfValue(vector)}})).getActorNumbers(),
              QList<qint32>({5}));
    EXPECT_EQ(link::JoinEvent::create(255, tableOf({{252, AmfValue(array)}})).getActorNumbers(),
              QList<qint32>({6, 7}));
    const auto empty = link::JoinEvent::create(255, tableOf({{254, AmfValue(2)}}));
    EXPECT_TRUE(empty.getActorNumbers().isEmpty());
    EXPECT_EQ(empty.getActorNo(), 2);
    EXPECT_EQ(empty.getEventCode(), 255);
}

TEST(RoomRecords, CustomEventCarriesTheDataUnderKey245) {
    const auto withData = link::CustomEvent::create(9, tableOf({{245, AmfValue("d")}}));
    ASSERT_TRUE(withData.getData());
    EXPECT_EQ(withData.getData()->asString(), QStringLiteral("d"));
    EXPECT_EQ(withData.getActorNo(), 0);
    // Without key 245 there is nothing to dereference, so callers must test getData() first.
    EXPECT_FALSE(link::CustomEvent::create(9, ParamTable()).getData());
}
