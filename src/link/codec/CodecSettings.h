#pragma once

#include <QString>

#include <functional>

namespace link {

// The name that a module's parameter table gives a parameter number; an empty text for a
// number without a name. Each module adapts its `OpParams::getPropertyName` to this.
using ParamNameLookup = std::function<QString(int)>;

// What a decoded top-level member whose number has no name becomes.
enum class UnnamedKeys {
    Dropped,          // no caller could reach it
    KeptUnderNumber,  // stored under its number as decimal text
};

// The payload formats a module uses for each kind of traffic (see DataTypes). Requests other
// than the login use `requests`; a session's exceptions to that are its own.
struct PayloadFormats {
    int login = 4;
    int requests = 3;
    int responses = 3;  // read from the response's parameter key 3
    int events = 4;     // read from the event's parameter key 4
};

// The one place where the modules' copies of the payload codec differ.
struct CodecSettings {
    bool encryptionDefault = false;  // `encryption` of getOperationRequest when the caller omits it
    bool removeLineFeeds = true;     // format 4 replies: drop every line feed before reading the JSON
    UnnamedKeys unnamedKeys = UnnamedKeys::Dropped;
    bool traceZlibErrors = true;  // trace failing deflate steps
    ParamNameLookup paramNames;   // top-level keys of a reply take these names
    PayloadFormats formats;

    static CodecSettings backgammonGame(ParamNameLookup names);
    static CodecSettings backgammonLobby(ParamNameLookup names);
    static CodecSettings dominoGame(ParamNameLookup names);
    static CodecSettings dominoLobby(ParamNameLookup names);
    static CodecSettings bura(ParamNameLookup names);
};

}  // namespace link
