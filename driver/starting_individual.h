// Finding the starting individual of a pass, by RIN or by the search, and
// the checks that the individual can start a count.
#pragma once

#include "driver/driver_state.h"

namespace kinreach::driver {

// Asks "Which RIN", shows that individual on the search form and asks
// whether it is the one. True, with startRin set, when it is accepted.
bool IdentifyByRin(DriverState& state);
// Runs the individual search. True, with startRin set, when an individual
// is accepted.
bool IdentifyBySearch(DriverState& state);
// Reads the starting individual again and refuses it when it is deleted,
// has no parents, is on or below a loop in its ancestry, or when the list
// files of its count would not fit on the disk. True, with the count's plan
// made, when the count can start from it.
bool CheckStartingIndividual(DriverState& state);

}  // namespace kinreach::driver
