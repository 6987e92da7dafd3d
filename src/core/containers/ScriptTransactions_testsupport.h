#pragma once
// Test scripts of transactional sets: "I" InitTrans, "C" Commit, "R" Rollback, "X" Clear,
// "+n" Add, "-n" Remove; blanks separate steps.
#include <cctype>
#include <cstdint>
#include <string>

template <typename S>
void JouerScript(S& AEnsemble, const std::string& AScript)
{
    size_t i = 0;
    while (i < AScript.size()) {
        const char c = AScript[i++];
        if (c == '+' || c == '-') {
            size_t fin = i;
            while (fin < AScript.size() && std::isdigit(static_cast<unsigned char>(AScript[fin]))) ++fin;
            const auto v = uint32_t(std::stoul(AScript.substr(i, fin - i)));
            i = fin;
            if (c == '+') AEnsemble.Add(v);
            else AEnsemble.Remove(v);
        } else if (c == 'I') {
            AEnsemble.InitTrans();
        } else if (c == 'C') {
            AEnsemble.Commit();
        } else if (c == 'R') {
            AEnsemble.Rollback();
        } else if (c == 'X') {
            AEnsemble.Clear();
        }
    }
}
