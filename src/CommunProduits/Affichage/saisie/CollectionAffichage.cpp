/*
 * Keeps a tree of display objects: a collection owns its objects, remembers which is current, and
 * an object may own a sub-collection. Update asks each object through SurMiseAJour what it should
 * look like, goes down into the sub-collections and tells the caller whether labels or structure
 * changed. ActiverObjetAffichage changes the current objects along a branch, after every object
 * concerned has had the chance to refuse. The GOptionsLibrairies.AffichagesToujoursVisibles option
 * forces objects visible and active whenever these states are set.
 */
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"

#include "serialisation/options/OptionsLibrairies.h"

namespace {

// Copy of an object's state before its SurMiseAJour runs; the handler may write to the object
// itself, so the comparison needs the old values.
struct TypeEtatAvantMiseAJour
{
    bool Visible;
    bool Actif;
    QString Libelle;
    QString Libelle2;
    QString Hint;
};

// The current objects below AObjet, the deepest first.
void CollecterCourants(TObjetAffichage* AObjet, QList<TObjetAffichage*>& AChaine)
{
    QList<TObjetAffichage*> courants;
    for (TCollectionAffichage* c = AObjet->SousCollection(); c && c->ObjetAffichageCourant();
         c = c->ObjetAffichageCourant()->SousCollection()) {
        if (courants.contains(c->ObjetAffichageCourant())) break;   // a cycle would never end
        courants.append(c->ObjetAffichageCourant());
    }
    // Reversed on output: if A is current below the object and B is current below A, the chain
    // receives B, then A.
    for (auto it = courants.crbegin(); it != courants.crend(); ++it) AChaine.append(*it);
}

// Its SurDesactivation, then the same for the current object of its sub-collection, and so on.
void Quitter(TObjetAffichage* AObjet, uint8_t AParametre)
{
    for (TObjetAffichage* o = AObjet; o;) {
        if (o->SurDesactivation) o->SurDesactivation(o, AParametre);
        // Read after the handler has run, so a current object changed by the handler is the one
        // followed.
        TCollectionAffichage* sous = o->SousCollection();
        TObjetAffichage* suivant = sous ? sous->ObjetAffichageCourant() : nullptr;
        // Stops when the chain comes back to its starting object.
        o = suivant == AObjet ? nullptr : suivant;
    }
}

} // namespace

TCollectionAffichage::TCollectionAffichage(TObjetAffichage* AOwner) : FOwner(AOwner) {}

TCollectionAffichage::~TCollectionAffichage()
{
    FObjetAffichageCourant = nullptr;
    // The list is emptied before anything is released, and each object forgets its collection
    // first, so an object that outlives it no longer refers to it.
    for (TObjetAffichage* o : std::exchange(FList, {})) {
        o->FCollection = nullptr;
        o->Liberer();   // at once, or by the last reference still held
    }
}

void TCollectionAffichage::AffecterDictionnaires(TDictionnaireObjetParClasseEx* AObjets,
                                                 TDictionnaireExtensions* AExtensions)
{
    // Only stored here; Ajouter passes them on, so objects added before this call do not receive
    // them.
    FDictionnaireObjets = AObjets;
    FExtensions = AExtensions;
}

int32_t TCollectionAffichage::Ajouter(TObjetAffichage* AObjet)
{
    // Refuses null and an identifier already present whatever its case, as "Menu" and "menu". A
    // refused object is not taken over by the collection.
    if (!AObjet || GetItemFromID(AObjet->Identifiant())) return -1;
    FList.append(AObjet);
    AObjet->FCollection = this;
    AObjet->FDictionnaireObjets = FDictionnaireObjets;
    AObjet->FExtensions = FExtensions;
    return int32_t(FList.size() - 1);
}

TObjetAffichage* TCollectionAffichage::GetItemFromIndex(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < FList.size() ? FList[AIndex] : nullptr;
}

TObjetAffichage* TCollectionAffichage::GetItemFromID(const QString& AIdentifiant) const
{
    for (TObjetAffichage* o : FList)
        if (o->Identifiant().compare(AIdentifiant, Qt::CaseInsensitive) == 0) return o;
    return nullptr;
}

int32_t TCollectionAffichage::IndexOf(const TObjetAffichage* AObjet) const
{
    return int32_t(FList.indexOf(AObjet));
}

int32_t TCollectionAffichage::NombreVisibles() const
{
    int32_t n = 0;
    // Looks at the object's own flag only, not at those of its owners.
    for (const TObjetAffichage* o : FList)
        if (o->Visible()) ++n;
    return n;
}

void TCollectionAffichage::Update(TObject* AContexte, TypeChangementsUpdateCollectionAffichage& AChangements)
{
    AChangements = {};
    for (TObjetAffichage* o : FList) {
        const TypeEtatAvantMiseAJour avant{o->FVisible, o->FActif, o->FLibelle, o->FLibelle2, o->FHint};
        // Each pass starts from visible and from the previous active state, so an object without a
        // handler is made visible again.
        TypeSetupObjetAffichage setup{true, avant.Actif, false};
        if (o->SurMiseAJour) {
            o->SurMiseAJour(AContexte, o, setup);
            if (GOptionsLibrairies.AffichagesToujoursVisibles) setup.Visible = setup.Actif = true;
        }
        if (o->FLibelle != avant.Libelle || o->FLibelle2 != avant.Libelle2 || o->FHint != avant.Hint)
            AChangements.Inclure(TypeChangementUpdateCollectionAffichage::CUCA_Libelles);
        TCollectionAffichage* sous = o->SousCollection();
        // A non-empty sub-collection decides the visibility of its owner: if all its objects are
        // hidden, the owner is hidden too. An empty one changes nothing, and one under a hidden or
        // inactive object is not updated.
        if (sous && sous->Nombre() > 0 && setup.Visible && setup.Actif) {
            TypeChangementsUpdateCollectionAffichage changementsSous;
            sous->Update(AContexte, changementsSous);
            setup.Visible = sous->NombreVisibles() > 0;
            AChangements = AChangements + changementsSous;
        }
        // ForcerStructure reports a change of structure even when both states are the same as
        // before.
        if (setup.Visible != avant.Visible || setup.Actif != avant.Actif || setup.ForcerStructure) {
            AChangements.Inclure(TypeChangementUpdateCollectionAffichage::CUCA_Structure);
            TSetupObjetAffichage::SetActif(o, setup.Actif);
            TSetupObjetAffichage::SetVisible(o, setup.Visible);
        }
    }
    // Done after the loop, when all siblings have their new states. The current object is replaced
    // without any activation event, and kept if no sibling is accessible.
    TObjetAffichage* courant = FObjetAffichageCourant;
    if (AChangements.Contient(TypeChangementUpdateCollectionAffichage::CUCA_Structure) && courant &&
        !(courant->Visible() && courant->Actif()))
        if (TObjetAffichage* autre = courant->AutreObjetAccessible(true)) FObjetAffichageCourant = autre;
}

TObjetAffichage::TObjetAffichage(TCollectionAffichage* ACollection, const QString& AIdentifiant)
    : inherited(false), FIdentifiant(AIdentifiant)
{
    if (ACollection) ACollection->Ajouter(this);
}

TObjetAffichage::~TObjetAffichage() = default;

int32_t TObjetAffichage::IndexDansCollection() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

bool TObjetAffichage::EstCourant() const
{
    return FCollection && FCollection->ObjetAffichageCourant() == this;
}

bool TObjetAffichage::EstAccessible() const
{
    // climbs by loop: an owner chain is never deep, but a loop cannot overflow the stack
    int32_t garde = 0;
    for (const TObjetAffichage* o = this; o; o = o->GetProprietaire()) {
        if (!o->FActif || !o->FVisible) return false;
        // Ends the climb if the owners form a loop; such an object counts as not accessible.
        if (++garde > 1000) return false;
    }
    return true;
}

TObjetAffichage* TObjetAffichage::GetProprietaire() const
{
    return FCollection ? FCollection->Owner() : nullptr;
}

TObjetAffichage* TObjetAffichage::AutreObjetAccessible(bool AFreresSeulement) const
{
    auto premierFrere = [this]() -> TObjetAffichage* {
        if (!FCollection) return nullptr;
        for (int32_t i = 0; i < FCollection->Nombre(); ++i) {
            TObjetAffichage* o = FCollection->GetItemFromIndex(i);
            // The first suitable sibling in list order, not the nearest one.
            if (o != this && o->FActif && o->FVisible) return o;
        }
        return nullptr;
    };
    TObjetAffichage* proprietaire = GetProprietaire();
    if (AFreresSeulement || !proprietaire) return premierFrere();
    // Siblings are of use only if their owner is accessible; otherwise the search goes on one
    // level up, among the owner's own siblings.
    if (proprietaire->EstAccessible())
        if (TObjetAffichage* frere = premierFrere()) return frere;
    return proprietaire->AutreObjetAccessible(false);
}

void TObjetAffichage::SetSousCollection(TCollectionAffichage* ACollection)
{
    // Needed before the reset, which would otherwise delete the very collection being set again. A
    // different one replaces and deletes the old.
    if (ACollection == FSousCollection.get()) return;
    FSousCollection.reset(ACollection);
    if (ACollection) ACollection->AffecterDictionnaires(FDictionnaireObjets, FExtensions);
}

TGroupeDeTravail::TGroupeDeTravail(TCollectionAffichage* ACollection, const QString& AIdentifiant,
                                   const TJeuxCouleurs& AJeuCouleurs)
    : inherited(ACollection, AIdentifiant), FJeuCouleurs(AJeuCouleurs)
{
}

void TSetupObjetAffichage::SetActif(TObjetAffichage* AObjet, bool AValeur)
{
    // With the option on, false is stored as true.
    AObjet->FActif = AValeur || GOptionsLibrairies.AffichagesToujoursVisibles;
}

void TSetupObjetAffichage::SetVisible(TObjetAffichage* AObjet, bool AValeur)
{
    AObjet->FVisible = AValeur || GOptionsLibrairies.AffichagesToujoursVisibles;
}

bool ActiverObjetAffichage(TObjetAffichage* ACible, bool AAvecProprietaires, uint8_t AParametre)
{
    if (!ACible) return false;
    QList<TObjetAffichage*> chaine;
    CollecterCourants(ACible, chaine);
    // The chain runs from the deepest current object to the target, then to the outermost owner.
    // Read backwards, it goes from the outermost owner down.
    chaine.append(ACible);
    if (AAvecProprietaires)
        for (TObjetAffichage* p = ACible->GetProprietaire(); p && !chaine.contains(p); p = p->GetProprietaire())
            chaine.append(p);

    // Everyone is asked before anything changes, so a refusal leaves all current objects as they
    // were.
    for (auto it = chaine.crbegin(); it != chaine.crend(); ++it)
        if ((*it)->SurAvantActivation) {
            bool accepte = true;
            (*it)->SurAvantActivation(*it, AParametre, accepte);
            if (!accepte) return false;
        }

    for (auto it = chaine.crbegin(); it != chaine.crend(); ++it) {
        TObjetAffichage* o = *it;
        TCollectionAffichage* collection = o->Collection();
        // An object outside any collection cannot be current; it is passed over and its
        // SurActivation is not called.
        if (!collection) continue;
        // The object being left is told before the new one takes its place, even when both are the
        // same object.
        if (TObjetAffichage* courant = collection->ObjetAffichageCourant()) Quitter(courant, AParametre);
        collection->SetObjetAffichageCourant(o);
        // The last argument is true for the requested target and false for its owners and the
        // current objects below it.
        if (o->SurActivation) o->SurActivation(o, AParametre, o == ACible);
    }
    return true;
}
