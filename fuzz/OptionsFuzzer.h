#pragma once
// libFuzzer reads its flags after LLVMFuzzerInitialize, which may change the command line: a
// target adds there the flags its inputs need, unless the command line already gives them.
#include <cstring>
#include <vector>

inline void AjouterOptionParDefaut(int* argc, char*** argv, const char* AOption)
{
    const char* egal = std::strchr(AOption, '=');
    const size_t prefixe = egal ? size_t(egal - AOption) + 1 : std::strlen(AOption);
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], AOption, prefixe) == 0) return;
    static std::vector<char*> args;   // the command line handed back lives to the end of the process
    std::vector<char*> nouveaux(*argv, *argv + *argc);
    nouveaux.insert(nouveaux.begin() + (*argc > 0 ? 1 : 0), const_cast<char*>(AOption));
    nouveaux.push_back(nullptr);
    args = std::move(nouveaux);
    *argv = args.data();
    ++*argc;
}
