#pragma once
// The common ancestor of the console's own list columns (users lists, backups list): it adds
// nothing, so that every such column shares one parent.
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"

class TInfoColonneMDCommun : public TVWInfoColonneClientGraphique
{
public:
    using TVWInfoColonneClientGraphique::TVWInfoColonneClientGraphique;
};
