/*
 * Converts between decoded AMF3 values and parameter tables, and merges or filters such tables.
 * Reading goes through tableOf, which opens one container, and converted, which handles each
 * element and calls tableOf again for nested arrays; both pass along one cache of finished arrays.
 * Writing goes through toAmf, which recurses over nested tables.
 */
#include "link/realtime/DictionaryUtils.h"

#include <unordered_map>

#include "platform/Trace.h"

namespace link {
namespace {

// An array that a decoded value holds several times (through references) is converted once
// and its table shared, so converting costs what the distinct values cost.
using ConvertedArrays = std::unordered_map<const platform::AmfArray*, ParamValue>;

// Declared ahead because tableOf and converted call each other.
ParamTable tableOf(const platform::AmfValue& value, ConvertedArrays& done);

// Only arrays become nested tables here. An object, vector or dictionary met as an element stays
// an AMF3 value, although tableOf opens one when it is the outermost value.
ParamValue converted(const platform::AmfValue& element, ConvertedArrays& done) {
    const platform::AmfArray* array = element.array();
    if (!array) return ParamValue(element);
    // The key is the array's address, so two equal but separate arrays are converted separately.
    const auto found = done.find(array);
    if (found != done.end()) return found->second;
    ParamValue table(tableOf(element, done));
    // Stored once the nested table is complete; the copy shares that table instead of duplicating
    // it.
    done.emplace(array, table);
    return table;
}

// Starts with an empty cache, so sharing is found only within this one element.
ParamValue converted(const platform::AmfValue& element) {
    ConvertedArrays done;
    return converted(element, done);
}

ParamTable tableOf(const platform::AmfValue& value, ConvertedArrays& done) {
    ParamTable table;
    // Dense elements take integer keys and named ones text keys: two dense elements plus a name
    // "x" give 0, 1 and "x". The name "0" would not collide with index 0, as the key types differ.
    if (const platform::AmfArray* array = value.array()) {
        for (size_t i = 0; i < array->dense.size(); ++i)
            table.insert(static_cast<qint32>(i), converted(array->dense[i], done));
        for (const auto& [name, element] : array->associative) table.insert(name, converted(element, done));
    } else if (const platform::AmfObject* object = value.object()) {
        for (const auto& [name, member] : object->members) table.insert(name, converted(member, done));
    } else if (const platform::AmfVector* vector = value.vector()) {
        for (size_t i = 0; i < vector->items.size(); ++i)
            table.insert(static_cast<qint32>(i), converted(vector->items[i], done));
    } else if (const platform::AmfDictionary* dictionary = value.dictionary()) {
        for (const auto& [key, element] : dictionary->entries) {
            // Keys that aren't text are reduced to integers. If two reach the same integer, the
            // later value replaces the earlier one in its place.
            if (key.isString())
                table.insert(key.asString(), converted(element, done));
            else
                table.insert(key.toInt32(), converted(element, done));
        }
    }
    return table;
}

}  // namespace

ParamTable DictionaryUtils::parseHashtableToDictionary(const platform::AmfValue& value) {
    ConvertedArrays done;
    return tableOf(value, done);
}

// A plain value passes through unchanged. A table becomes a dictionary whose integer keys stay
// integers, unlike the members of serializeDictionaryToObject, where key 5 turns into the name
// "5".
platform::AmfValue DictionaryUtils::toAmf(const ParamValue& value) {
    const ParamTable* nested = value.table();
    if (!nested) return value.amf();
    platform::AmfDictionary dictionary;
    for (const auto& entry : nested->entries()) {
        platform::AmfValue key = std::holds_alternative<qint32>(entry.key)
                                     ? platform::AmfValue(std::get<qint32>(entry.key))
                                     : platform::AmfValue(std::get<QString>(entry.key));
        dictionary.entries.emplace_back(std::move(key), toAmf(entry.value));
    }
    return platform::AmfValue(std::move(dictionary));
}

platform::AmfValue DictionaryUtils::serializeDictionaryToObject(const ParamTable& table) {
    platform::AmfObject object;
    object.dynamic = true;
    for (const auto& entry : table.entries())
        object.members.emplace_back(keyText(entry.key), toAmf(entry.value));
    return platform::AmfValue(std::move(object));
}

std::optional<ParamTable> DictionaryUtils::mergeDictionaries(std::optional<ParamTable> target,
                                                             const std::optional<ParamTable>& update) {
    // Tested before the target is created, so no target and no update gives none, while an empty
    // update without a target gives an empty table.
    if (!update) return target;
    if (!target) target = ParamTable();
    // Target {a: 1, b: 2} with update {b: null, c: 3} ends as {a: 1, c: 3}. Removing a key that
    // isn't there changes nothing.
    for (const auto& entry : update->entries()) {
        if (entry.value.isNull())
            target->remove(entry.key);
        else
            target->insert(entry.key, entry.value);
    }
    return target;
}

std::optional<ParamTable> DictionaryUtils::parseAllStringKeysToDict(const ParamTable& table) {
    ParamTable result;
    for (const auto& entry : table.entries()) {
        if (!std::holds_alternative<QString>(entry.key) || entry.value.isNull()) continue;
        // Values that are already tables are shared as they are; the others go through converted,
        // which changes only raw arrays.
        result.insert(entry.key, entry.value.isTable() ? entry.value : converted(entry.value.amf()));
    }
    if (result.isEmpty()) return std::nullopt;
    return result;
}

void DictionaryUtils::dumpTraceDictionary(const ParamTable& table) {
    platform::trace("link", QStringLiteral("Dumping dictionary '%1':").arg(table.describe()));
    for (const auto& entry : table.entries())
        platform::trace("link", QStringLiteral("[%1] = %2").arg(keyText(entry.key), entry.value.describe()));
}

}  // namespace link
