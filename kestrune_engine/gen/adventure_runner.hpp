#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kestrune_engine/data/json.hpp"
#include "kestrune_engine/gen/gen_errors.hpp"
#include "kestrune_engine/gen/gen_work.hpp"
#include "kestrune_engine/gen/plot_gen.hpp"
#include "kestrune_engine/gen/seed_tries.hpp"
#include "kestrune_engine/gen/world_gen.hpp"

namespace kestrune {

// Prepares each candidate run before anything is generated in it.
using GenSetup = std::function<void(GenWork&)>;

// Tries eight consecutive seeds of world plus plot, from `seed` (1 follows
// 999999), and returns the first that the verify bot wins. The attempts
// share the input files and touch no shared mutable state, so the call may
// run off the user-interface thread. Throws GenerationFailed when no seed
// gives a playable adventure; any error other than a state error ends the
// run at once.
GenResult generateAdventure(std::shared_ptr<const GenFiles> files, const std::string& date, const Json& params,
                            const PlotParams& plot, const GenSetup& setup, int64_t seed, const WorldParams& world,
                            const GenAttemptListener& onAttempt = {});

// World and plot for exactly this seed, unproven and unfinished; the caller
// finishes it with the title "Generate adventure" and the world map to show.
std::unique_ptr<GenWork> buildAdventure(std::shared_ptr<const GenFiles> files, const std::string& date,
                                        const Json& params, const PlotParams& plot, const GenSetup& setup,
                                        int64_t seed, const WorldParams& world);

} // namespace kestrune
