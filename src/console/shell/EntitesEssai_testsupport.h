#pragma once
// What the shell's tests share: an administered entity whose unlocking the test decides, with
// its pages built by a function the test gives.
#include "servers/EntiteAdministrable.h"
#include <functional>

class TEntiteEssai : public TEntiteAdministrable
{
    VW_CLASS(TEntiteEssai, TEntiteAdministrable)
public:
    explicit TEntiteEssai(uint8_t AGenre = 1, std::function<TCollectionAffichage*(TEntiteEssai*)> APages = {});

    TCollectionAffichage* CreerCollectionAffichage() override;
    void SetVerrouille(bool AVerrouille) override { Verrouille = AVerrouille; }
    uint8_t GetGenreEntite() override { return FGenre; }
    bool EstAccessible() override { return true; }
    QString GetMessageInaccessible() override { return {}; }
    // Asked once per unlock: the login dialog's answer.
    bool Deverrouiller() override;

    bool LoginAccepte = false;
    int DemandesLogin = 0;

private:
    uint8_t FGenre;
    std::function<TCollectionAffichage*(TEntiteEssai*)> FPages;
};
