#pragma once
// The user and group this process acts as (in place of the user and primary group of the
// process token).
#include <cstdint>
#include <string>

uint32_t CurrentUser();
uint32_t CurrentGroup();
// The login name of a user; empty when the system knows none.
std::string UserName(uint32_t AUser);
// The user of a login name; false when the system knows none.
bool FindUser(const std::string& AName, uint32_t& AUser);
