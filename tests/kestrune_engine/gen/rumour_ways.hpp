#pragma once

// What the people of a town tell of the way to a site, for the tests of the
// generators that give them rumours.

#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kestrune_engine/data/json.hpp"

namespace kestrune::testing {

// The ways ("north-west", "nearby") that the rumours of the map's people
// give, in order; every rumour must tell of the site.
inline std::vector<std::string> rumouredWays(const Json& map, const std::string& site) {
    // Where a rumour says a place lies: "<way> of here", "<way> of <town>".
    static const std::regex way("(nearby|north-west|north-east|south-west|south-east|north|south|east|west) of");
    std::vector<std::string> ways;
    for (const Json& person : map.at("npcs")) {
        for (const Json& topic : person.value("topics", Json::array())) {
            if (topic.at("words").front() != "rumor") continue;
            const std::string rumour = topic.at("text");
            EXPECT_NE(rumour.find(site), std::string::npos) << rumour;
            for (std::sregex_iterator it(rumour.begin(), rumour.end(), way), end; it != end; ++it) {
                ways.push_back((*it)[1]);
            }
        }
    }
    return ways;
}

} // namespace kestrune::testing
