/*
 * Answers the effective user and group, and translates between user numbers and login names
 * through the reentrant password-database calls.
 */
#include "platform/UserIds.h"
#include <pwd.h>
#include <unistd.h>
#include <vector>

uint32_t CurrentUser()
{
    return ::geteuid();
}

uint32_t CurrentGroup()
{
    return ::getegid();
}

std::string UserName(uint32_t AUser)
{
    std::vector<char> tampon(16384);
    passwd entree{};
    passwd* resultat = nullptr;
    // An unknown user is no error to getpwuid_r: it returns 0 with a null result, so both are
    // tested.
    if (::getpwuid_r(uid_t(AUser), &entree, tampon.data(), tampon.size(), &resultat) != 0 || !resultat) return {};
    // The name points into tampon, so it is copied out.
    return resultat->pw_name ? std::string(resultat->pw_name) : std::string();
}

bool FindUser(const std::string& AName, uint32_t& AUser)
{
    std::vector<char> tampon(16384);
    passwd entree{};
    passwd* resultat = nullptr;
    if (::getpwnam_r(AName.c_str(), &entree, tampon.data(), tampon.size(), &resultat) != 0 || !resultat) return false;
    AUser = uint32_t(resultat->pw_uid);
    return true;
}
