#pragma once
// The base of the column descriptors the console's screens define for their lists. Each way of
// making one attaches it to a list in the same step (or leaves that to its creator), and hands
// it the screen's shared objects (by class) and interfaces (by interface identifier), which it
// reads while it is made and never keeps.
//
// The constructors run this class's hooks: a descendant that overrides RecupererObjets or
// RecupererInterfaces calls its own from its constructor.
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/listsupport/UtilitaireAffichageColonne.h"
#include "core/containers/HashMap.h"

class TVWSkinListe;

using TObjetsColonne = THashMap<TClass, TObject*>;
using TInterfacesColonne = THashMap<TGUID, RefPtr<IInterface>>;

class TVWInfoColonneClientGraphique : public TAbstractInfoColonne
{
public:
    struct ParNom {};
    struct ParTitre {};
    struct ParNbChr {};
    struct ParUtil {};
    struct ParIO {};

    // Added to AListe's grid (when there is a list).
    TVWInfoColonneClientGraphique(ParNom, TVWSkinListe* AListe, const TObjetsColonne& AObjets, const QString& ANom,
                                  int32_t ALargeur, const QString& ADefaultHintCelluleTitre);
    TVWInfoColonneClientGraphique(ParTitre, TVWSkinListe* AListe, const TObjetsColonne& AObjets, const QString& ANom,
                                  const QString& ATitreCourt, const QString& ATitreLong, int32_t ALargeur,
                                  const QString& ADefaultHintCelluleTitre, bool AToujoursVisible, TGraphic* AImage);
    // The width comes from ANombreDefaultChar characters.
    TVWInfoColonneClientGraphique(ParNbChr, TVWSkinListe* AListe, const TObjetsColonne& AObjets, const QString& ANom,
                                  const QString& ATitreCourt, const QString& ATitreLong,
                                  const QString& ADefaultHintCelluleTitre, int32_t ANombreDefaultChar,
                                  bool AToujoursVisible, TGraphic* AImage);
    // Described by AUtilitaire; bound to AListe but not added to it.
    TVWInfoColonneClientGraphique(ParUtil, TVelloriaListe* AListe, const QString& ANom,
                                  IUtilitaireAffichageColonneStr* AUtilitaire, const TObjetsColonne& AObjets);
    // No list; described by the display utility found in AInterfaces, else named only.
    TVWInfoColonneClientGraphique(ParIO, const QString& ANom, const TObjetsColonne& AObjets,
                                  const TInterfacesColonne& AInterfaces);

    static TVWInfoColonneClientGraphique* CreateNom(TVWSkinListe* AListe, const TObjetsColonne& AObjets,
                                                    const QString& ANom, int32_t ALargeur,
                                                    const QString& ADefaultHintCelluleTitre)
    {
        return new TVWInfoColonneClientGraphique(ParNom{}, AListe, AObjets, ANom, ALargeur, ADefaultHintCelluleTitre);
    }
    static TVWInfoColonneClientGraphique* CreateUtil(TVelloriaListe* AListe, const QString& ANom,
                                                     IUtilitaireAffichageColonneStr* AUtilitaire,
                                                     const TObjetsColonne& AObjets)
    {
        return new TVWInfoColonneClientGraphique(ParUtil{}, AListe, ANom, AUtilitaire, AObjets);
    }
    static TVWInfoColonneClientGraphique* CreateIO(const QString& ANom, const TObjetsColonne& AObjets,
                                                   const TInterfacesColonne& AInterfaces)
    {
        return new TVWInfoColonneClientGraphique(ParIO{}, ANom, AObjets, AInterfaces);
    }

    // Without a grid yet, takes the grid of the list found under TVWSkinListe.
    void RecupererObjets(const THashMap<TClass, TObject*>& AObjets) override;
    virtual void RecupererInterfaces(const TInterfacesColonne& AInterfaces);

    IUtilitaireAffichageColonneStr* UtilColStr() const { return FUtilColStr.Get(); }

protected:
    RefPtr<IUtilitaireAffichageColonneStr> FUtilColStr;

private:
    // Titles, width, hint, visibility and picture from AUtilitaire (nil: the name only).
    TVWInfoColonneClientGraphique(const QString& ANom, IUtilitaireAffichageColonneStr* AUtilitaire);
    // The list's grid takes the column.
    void Ajouter(TVWSkinListe* AListe);
};
