#include "platform/UserIds.h"
#include <unistd.h>

uint32_t CurrentUser()
{
    return ::geteuid();
}

uint32_t CurrentGroup()
{
    return ::getegid();
}
