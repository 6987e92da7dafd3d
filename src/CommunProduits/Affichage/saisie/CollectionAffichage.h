#pragma once
// The model of every set of pages shown as tabs: a collection is one level (display objects
// with a current one), an object one node with its texts, glyph, flags, handlers and possibly a
// collection of its own. Refreshing asks each object's handler what it shows now and tells what
// changed; activating asks the handlers of the whole chain first and changes nothing on a refusal.
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "core/EnumSet.h"
#include "core/Methode.h"
#include "core/ObjetInterfacable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class TCollectionAffichage;
class TDictionnaireExtensions;
class TDictionnaireObjetParClasseEx;
class TGraphic;
class TObjetAffichage;

VW_ENUM(TypeChangementUpdateCollectionAffichage, uint8_t, CUCA_Structure, CUCA_Libelles);
using TypeChangementsUpdateCollectionAffichage = EnumSet<TypeChangementUpdateCollectionAffichage>;

struct TypeSetupObjetAffichage
{
    bool Visible = true;
    bool Actif = true;
    bool ForcerStructure = false;   // a change of structure even when the flags stay
};

using TSurMiseAJourObjetAffichage =
    TMethode<void(TObject* AContexte, TObjetAffichage* AObjet, TypeSetupObjetAffichage& ASetup)>;
// AEstCible: the object is the one asked for, not an owner or a current object below it.
using TSurActivationObjetAffichage = TMethode<void(TObjetAffichage* AObjet, uint8_t AParametre, bool AEstCible)>;
using TSurAvantActivationObjetAffichage = TMethode<void(TObjetAffichage* AObjet, uint8_t AParametre, bool& AAccepte)>;
using TSurDesactivationObjetAffichage = TMethode<void(TObjetAffichage* AObjet, uint8_t AParametre)>;

class TCollectionAffichage
{
public:
    explicit TCollectionAffichage(TObjetAffichage* AOwner = nullptr);
    ~TCollectionAffichage();
    TCollectionAffichage(const TCollectionAffichage&) = delete;
    TCollectionAffichage& operator=(const TCollectionAffichage&) = delete;

    // Shared with every object, not owned.
    void AffecterDictionnaires(TDictionnaireObjetParClasseEx* AObjets, TDictionnaireExtensions* AExtensions);
    // -1, and nothing added, when an object of the same identifier (case ignored) is there;
    // otherwise the collection owns the object and answers its index.
    int32_t Ajouter(TObjetAffichage* AObjet);
    TObjetAffichage* GetItemFromIndex(int32_t AIndex) const;
    TObjetAffichage* GetItemFromID(const QString& AIdentifiant) const;
    int32_t IndexOf(const TObjetAffichage* AObjet) const;
    int32_t Nombre() const { return int32_t(FList.size()); }
    int32_t NombreVisibles() const;
    // Asks each object what it shows now (its handler), refreshes the sub-collections of the
    // visible and active ones, and tells what changed; the current object moves to a sibling
    // when it can no longer be shown.
    void Update(TObject* AContexte, TypeChangementsUpdateCollectionAffichage& AChangements);

    TObjetAffichage* Owner() const { return FOwner; }
    TObjetAffichage* ObjetAffichageCourant() const { return FObjetAffichageCourant; }
    void SetObjetAffichageCourant(TObjetAffichage* AObjet) { FObjetAffichageCourant = AObjet; }
    TDictionnaireObjetParClasseEx* Objets() const { return FDictionnaireObjets; }
    TDictionnaireExtensions* Extensions() const { return FExtensions; }

private:
    TDictionnaireObjetParClasseEx* FDictionnaireObjets = nullptr;
    TDictionnaireExtensions* FExtensions = nullptr;
    TObjetAffichage* FObjetAffichageCourant = nullptr;
    QList<TObjetAffichage*> FList;   // owned
    TObjetAffichage* FOwner;
};

class TObjetAffichage : public TObjetInterfacable
{
    VW_CLASS(TObjetAffichage, TObjetInterfacable)
public:
    // Adds itself to the collection when one is given (which then owns it).
    TObjetAffichage(TCollectionAffichage* ACollection, const QString& AIdentifiant);
    ~TObjetAffichage() override;

    int32_t IndexDansCollection() const;
    bool EstCourant() const;
    // Active and visible, and so is the owner of its collection, up to the root.
    bool EstAccessible() const;
    TObjetAffichage* GetProprietaire() const;
    // The first other active and visible object of its collection; when not limited to the
    // siblings and none is found, looked for from the owner upwards.
    TObjetAffichage* AutreObjetAccessible(bool AFreresSeulement) const;
    // Owned from now on; it shares this object's dictionaries.
    void SetSousCollection(TCollectionAffichage* ACollection);
    TCollectionAffichage* SousCollection() const { return FSousCollection.get(); }
    TCollectionAffichage* Collection() const { return FCollection; }

    virtual TColor GetCouleurOnglet() const { return 255; }
    virtual TColor GetCouleurFond() const { return clBtnFace; }
    virtual TColor GetCouleurSelection() const { return clHighlight; }
    virtual TColor GetCouleurFondSelection() const { return 0; }
    // The picture of the object's item in a menu of tabs; nil for none.
    virtual const TGraphic* GetImageMenu() const { return nullptr; }

    const QString& Identifiant() const { return FIdentifiant; }
    const QString& Libelle() const { return FLibelle; }
    void SetLibelle(const QString& A) { FLibelle = A; }
    const QString& Libelle2() const { return FLibelle2; }
    void SetLibelle2(const QString& A) { FLibelle2 = A; }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& A) { FHint = A; }
    const TypeInfoChar& InfoChar() const { return FInfoChar; }
    void SetInfoChar(const TypeInfoChar& A) { FInfoChar = A; }
    bool Visible() const { return FVisible; }
    bool Actif() const { return FActif; }
    QStringList& Chaines() { return FChaines; }
    TDictionnaireObjetParClasseEx* Objets() const { return FDictionnaireObjets; }
    TDictionnaireExtensions* Extensions() const { return FExtensions; }

    TSurMiseAJourObjetAffichage SurMiseAJour;
    TSurActivationObjetAffichage SurActivation;
    TSurAvantActivationObjetAffichage SurAvantActivation;
    TSurDesactivationObjetAffichage SurDesactivation;

private:
    friend class TCollectionAffichage;
    friend class TSetupObjetAffichage;

    TDictionnaireObjetParClasseEx* FDictionnaireObjets = nullptr;
    TDictionnaireExtensions* FExtensions = nullptr;
    QStringList FChaines;
    TCollectionAffichage* FCollection = nullptr;   // not owned
    QString FIdentifiant;
    QString FLibelle;
    QString FLibelle2;
    QString FHint;
    TypeInfoChar FInfoChar;
    bool FVisible = true;
    bool FActif = true;
    std::unique_ptr<TCollectionAffichage> FSousCollection;
};

// A work group: its tabs take the colours of its own colour set.
class TGroupeDeTravail : public TObjetAffichage
{
    VW_CLASS(TGroupeDeTravail, TObjetAffichage)
public:
    TGroupeDeTravail(TCollectionAffichage* ACollection, const QString& AIdentifiant, const TJeuxCouleurs& AJeuCouleurs);

    TColor GetCouleurOnglet() const override { return FJeuCouleurs.CouleurFoncee; }
    TColor GetCouleurFond() const override { return FJeuCouleurs.CouleurClaire; }
    TColor GetCouleurSelection() const override { return FJeuCouleurs.CouleurFoncee; }
    TColor GetCouleurFondSelection() const override { return FJeuCouleurs.CouleurClaire; }
    // A group of the program's own making rather than the user's.
    virtual bool EstGroupePredefini() const { return false; }
    virtual TJeuxCouleurs GetJeuCouleurs() const { return FJeuCouleurs; }

private:
    TJeuxCouleurs FJeuCouleurs;
};

// Where the flags of an object are stored: the libraries' option AffichagesToujoursVisibles
// keeps every object visible and active.
class TSetupObjetAffichage
{
public:
    static void SetActif(TObjetAffichage* AObjet, bool AValeur);
    static void SetVisible(TObjetAffichage* AObjet, bool AValeur);
};

// Asks SurAvantActivation of the chain (the owners up to the root when asked, the target, the
// current objects below it), root first; on a refusal nothing changes and the answer is false.
// Otherwise each object of the chain, root first, becomes its collection's current object after
// the one it replaces has been left, and its SurActivation fires.
bool ActiverObjetAffichage(TObjetAffichage* ACible, bool AAvecProprietaires, uint8_t AParametre);
