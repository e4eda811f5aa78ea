#pragma once

#include <QString>

#include <optional>

#include "link/realtime/ParamTable.h"

namespace link {

// Conversions between decoded AMF3 values and parameter tables.
class DictionaryUtils {
public:
    // A table of every element of the value: dense array elements, vector items and
    // dictionary entries under their integer index or key, named array elements, object
    // members and text dictionary keys under their name. Elements that are arrays become
    // nested tables (recursively); other elements stay as they are. Scalars give an empty table.
    static ParamTable parseHashtableToDictionary(const platform::AmfValue& value);

    // An anonymous dynamic object with the table's entries (keys as text); nested tables
    // become AMF3 dictionaries.
    static platform::AmfValue serializeDictionaryToObject(const ParamTable& table);

    // Without an update the target is returned unchanged; otherwise every entry of the update
    // is written into the target (a new table when there is none), and a null value removes
    // its key.
    static std::optional<ParamTable> mergeDictionaries(std::optional<ParamTable> target,
                                                       const std::optional<ParamTable>& update);

    // The entries with a text key, arrays converted as above, null values left out; none when
    // no entry is left.
    static std::optional<ParamTable> parseAllStringKeysToDict(const ParamTable& table);

    // One trace line per entry, with the value's kind and size (never its content: tables carry
    // payload texts).
    static void dumpTraceDictionary(const ParamTable& table);

    // A table value as an AMF3 value to send: nested tables become AMF3 dictionaries.
    static platform::AmfValue toAmf(const ParamValue& value);
};

}  // namespace link
