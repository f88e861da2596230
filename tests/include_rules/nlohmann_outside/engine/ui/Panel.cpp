// JSON in the UI toolkit.
#include <nlohmann/json.hpp>
