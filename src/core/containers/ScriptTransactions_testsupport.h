#pragma once
// Test scripts and random runs of transactional sets. Scripts: "I" InitTrans, "C" Commit, "R" Rollback, "X" Clear,
// "+n" Add, "-n" Remove; blanks separate steps.
#include <cctype>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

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

// One random step of a run against a model set (std::set or alike), the same mix for every
// transactional set: adds and removes of AValeur, a rare clear, and nested levels of at most
// five, each keeping a copy of the model to compare with after its rollback.
enum class TypePasAleatoire { Changement, Rollback, Question };

template <typename S, typename M>
TypePasAleatoire PasAleatoire(S& AEnsemble, M& AModele, std::vector<M>& ANiveaux, std::mt19937& AAlea, uint32_t AValeur)
{
    const int choix = int(AAlea() % 1000);
    if (choix < 420) {
        EXPECT_EQ(AEnsemble.Add(AValeur), AModele.insert(AValeur).second) << "Add " << AValeur;
    } else if (choix < 800) {
        EXPECT_EQ(AEnsemble.Remove(AValeur), AModele.erase(AValeur) == 1) << "Remove " << AValeur;
    } else if (choix < 803) {
        AEnsemble.Clear();
        AModele.clear();
    } else if (choix < 830 && ANiveaux.size() < 5) {
        AEnsemble.InitTrans();
        ANiveaux.push_back(AModele);
    } else if (choix < 850 && !ANiveaux.empty()) {
        AEnsemble.Commit();
        ANiveaux.pop_back();
    } else if (choix < 870 && !ANiveaux.empty()) {
        AEnsemble.Rollback();
        AModele = ANiveaux.back();
        ANiveaux.pop_back();
        return TypePasAleatoire::Rollback;
    } else {
        return TypePasAleatoire::Question;
    }
    return TypePasAleatoire::Changement;
}
