#pragma once
// The TCP-port entry lives with the shell, whose list of remote servers types ports too.
#include "console/shell/SaisiePortTCP.h"
