// The avatar's garments: the player model's state of them (data/awearablesstate.h),
// with the dressing of the avatar's graphics that the island world gives it.
#pragma once
#include "data/awearablesstate.h"
