#pragma once

#include <nlohmann/json.hpp>

namespace link {

// Records on the server link: members keep the order in which they were written or read.
using Json = nlohmann::ordered_json;

}  // namespace link
