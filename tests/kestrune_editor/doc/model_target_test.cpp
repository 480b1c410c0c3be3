#include <gtest/gtest.h>

#include "kestrune_engine/data/json.hpp"

// The model library links against the engine and sees its JSON core.
TEST(EditorModelTarget, SeesTheEngineJsonCore) {
    EXPECT_EQ(kestrune::compactText(kestrune::Json::object()), "{}");
}
