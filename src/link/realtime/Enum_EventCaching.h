#pragma once

namespace link {

// Values of the caching argument of a raised room event.
struct Enum_EventCaching {
    static constexpr int DO_NOT_CACHE = 0;
    static constexpr int ADD_TO_ROOM_CACHE = 4;
    static constexpr int ADD_TO_ROOM_CACHE_GLOBAL = 5;
    static constexpr int REMOVE_FROM_ROOM_CACHE = 6;
    static constexpr int REMOVE_FROM_ROOM_CACHE_FOR_ACTORS_LEFT = 7;
};

}  // namespace link
