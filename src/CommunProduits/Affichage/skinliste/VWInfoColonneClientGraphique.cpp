/*
 * Builds column descriptors from plain values or from a display utility, and ties them to a grid.
 * The constructors that take a TVWSkinListe bind and add the column through Ajouter before they
 * read the shared objects. The two public ones that work from a utility hand its texts and sizes
 * to the base class and add the column nowhere. RecupererObjets only supplies a grid that is still
 * lacking, and RecupererInterfaces is what stores the utility.
 */
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"

#include "CommunProduits/Affichage/skinliste/SkinListe.h"

namespace {

IUtilitaireAffichageColonneStr* UtilitaireDe(const TInterfacesColonne& AInterfaces)
{
    if (AInterfaces.Count() == 0) return nullptr;
    RefPtr<IInterface> i;
    // An absent key and a key with a null entry both mean that there is no utility. The pointer
    // returned is not counted: the entry in AInterfaces holds the object while the constructors
    // read it.
    if (!AInterfaces.TryGetValue(GuidDInterface<IUtilitaireAffichageColonneStr>(), i) || !i) return nullptr;
    // The entry was stored under that identifier: it answers that interface.
    return Interroger<IUtilitaireAffichageColonneStr>(i.Get()).Get();
}

QString Texte(IUtilitaireAffichageColonneStr* U, QString (IUtilitaireAffichageColonneStr::*F)(const QString&),
              const QString& ANom)
{
    return U ? (U->*F)(ANom) : QString();
}

} // namespace

TVWInfoColonneClientGraphique::TVWInfoColonneClientGraphique(ParNom, TVWSkinListe* AListe,
                                                             const TObjetsColonne& AObjets, const QString& ANom,
                                                             int32_t ALargeur, const QString& ADefaultHintCelluleTitre)
    : TAbstractInfoColonne(ANom, ALargeur, ADefaultHintCelluleTitre)
{
    // Ajouter binds the list's grid first, so RecupererObjets finds one and leaves it alone. In
    // the opposite order a list found in AObjets would be bound before AListe. With a null AListe
    // the shared list can still supply the grid, but the column is added to none.
    Ajouter(AListe);
    RecupererObjets(AObjets);
}

TVWInfoColonneClientGraphique::TVWInfoColonneClientGraphique(ParTitre, TVWSkinListe* AListe,
                                                             const TObjetsColonne& AObjets, const QString& ANom,
                                                             const QString& ATitreCourt, const QString& ATitreLong,
                                                             int32_t ALargeur, const QString& ADefaultHintCelluleTitre,
                                                             bool AToujoursVisible, TGraphic* AImage)
    : TAbstractInfoColonne(ANom, ATitreCourt, ATitreLong, ALargeur, ADefaultHintCelluleTitre, AToujoursVisible, AImage)
{
    Ajouter(AListe);
    RecupererObjets(AObjets);
}

TVWInfoColonneClientGraphique::TVWInfoColonneClientGraphique(ParNbChr, TVWSkinListe* AListe,
                                                             const TObjetsColonne& AObjets, const QString& ANom,
                                                             const QString& ATitreCourt, const QString& ATitreLong,
                                                             const QString& ADefaultHintCelluleTitre,
                                                             int32_t ANombreDefaultChar, bool AToujoursVisible,
                                                             TGraphic* AImage)
    : TAbstractInfoColonne(ANom, ATitreCourt, ATitreLong, ADefaultHintCelluleTitre, ANombreDefaultChar,
                           AToujoursVisible, AImage)
{
    Ajouter(AListe);
    RecupererObjets(AObjets);
}

TVWInfoColonneClientGraphique::TVWInfoColonneClientGraphique(const QString& ANom,
                                                             IUtilitaireAffichageColonneStr* AUtilitaire)
    : TAbstractInfoColonne(ANom, Texte(AUtilitaire, &IUtilitaireAffichageColonneStr::GetLibelleCourt, ANom),
                           Texte(AUtilitaire, &IUtilitaireAffichageColonneStr::GetLibelleLong, ANom),
                           AUtilitaire ? AUtilitaire->GetLargeur(ANom) : 0,
                           Texte(AUtilitaire, &IUtilitaireAffichageColonneStr::GetHint, ANom),
                           AUtilitaire && AUtilitaire->EstToujoursVisible(ANom),
                           AUtilitaire ? AUtilitaire->GetImage(ANom) : nullptr)
{
}

TVWInfoColonneClientGraphique::TVWInfoColonneClientGraphique(ParUtil, TVelloriaListe* AListe, const QString& ANom,
                                                             IUtilitaireAffichageColonneStr* AUtilitaire,
                                                             const TObjetsColonne& AObjets)
    : TVWInfoColonneClientGraphique(ANom, AUtilitaire)
{
    SetListe(AListe);
    ChaineLargeurInitialeUC = Texte(AUtilitaire, &IUtilitaireAffichageColonneStr::GetChaineLargeurInitiale, ANom);
    // AListe is already bound here, so a shared list in AObjets serves only when there is no grid
    // yet.
    RecupererObjets(AObjets);
}

TVWInfoColonneClientGraphique::TVWInfoColonneClientGraphique(ParIO, const QString& ANom,
                                                             const TObjetsColonne& AObjets,
                                                             const TInterfacesColonne& AInterfaces)
    : TVWInfoColonneClientGraphique(ANom, UtilitaireDe(AInterfaces))
{
    RecupererObjets(AObjets);
    // This keeps a counted reference, so the utility can outlive AInterfaces; the lookup in the
    // initialiser list only borrowed it. FUtilColStr then decides between a described column and a
    // name-only one.
    RecupererInterfaces(AInterfaces);
    if (FUtilColStr) {
        Autorisee = true;
        // Editable follows the utility's answer and is separate from Autorisee: an answer of false
        // still gives an authorised column.
        SetEditable(FUtilColStr->EstEditable(ANom));
        ChaineLargeurInitialeUC = FUtilColStr->GetChaineLargeurInitiale(ANom);
    } else {
        // A plain object: nothing but its name.
        Autorisee = false;
        SetEditable(false);
    }
}

void TVWInfoColonneClientGraphique::Ajouter(TVWSkinListe* AListe)
{
    if (!AListe) return;
    SetListe(AListe->Liste());
    AListe->Liste()->AjouterColonne(this);
}

void TVWInfoColonneClientGraphique::RecupererObjets(const THashMap<TClass, TObject*>& AObjets)
{
    TAbstractInfoColonne::RecupererObjets(AObjets);
    if (OKTStringList) return;
    TObject* o = nullptr;
    if (!AObjets.TryGetValue(TVWSkinListe::StaticClass(), o)) return;
    // The key is TVWSkinListe but the cast asks only for TVWCustomSkinListe. A null entry or an
    // object of another type is ignored and the column stays without a grid.
    if (auto* liste = dynamic_cast<TVWCustomSkinListe*>(o)) SetListe(liste->Liste());
}

void TVWInfoColonneClientGraphique::RecupererInterfaces(const TInterfacesColonne& AInterfaces)
{
    // Finding nothing keeps what is already held: a map without the utility does not clear
    // FUtilColStr.
    if (IUtilitaireAffichageColonneStr* u = UtilitaireDe(AInterfaces)) FUtilColStr = u;
}
