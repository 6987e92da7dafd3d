#pragma once
// The user and group this process acts as (in place of the user and primary group of the
// process token).
#include <cstdint>

uint32_t CurrentUser();
uint32_t CurrentGroup();
