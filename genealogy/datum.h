// The date model lies in the base library, below the date boxes that read through it.
#pragma once

#include "base/datum.h"
