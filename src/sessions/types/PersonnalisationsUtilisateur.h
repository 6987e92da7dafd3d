#pragma once
// The personal settings of each user who worked with a base, kept beside the base file: one
// stream per user and client product in the folder "UTILISATEURS" next to it, into which a
// waiting imported stream is merged on reading until the next save; and in memory, the objects
// that hold one kind of settings (the columns of one list...) found by class and name.
#include "core/ObjetInterfacable.h"
#include "core/containers/DictionnaireObjetParClasse.h"
#include "serialisation/Serialisation.h"
#include "serialisation/types/ProduitVelloriaWorks.h"
#include "sessions/types/TypesLogin.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Tag between the settings bytes and a merged imported file: the letters "FimP" in file order.
inline constexpr uint32_t MarqueFluxImporte = 0x506D6946;

class TGestionnaireFluxPersonnalisationsUtilisateur
{
public:
    // The settings file of a user of a base ("<base without extension>/UTILISATEURS/
    // 01_0000002a_03.util"), and the imported file that waits beside it (".imp").
    static QString NomFichierPersonnalisations(const QString& ANomBase, TypeGenreUtilisateur AGenreUtilisateur,
                                               uint32_t AIdentUtilisateur, TypeProduitVelloriaWorks AGenreClient);
    static QString NomFichierImporte(const QString& ANomBase, TypeGenreUtilisateur AGenreUtilisateur,
                                     uint32_t AIdentUtilisateur, TypeProduitVelloriaWorks AGenreClient);

    // Nothing when there is no settings file (an imported file alone is ignored); otherwise its
    // bytes, followed, when an imported file waits, by the tag, its 32-bit length and its bytes.
    QByteArray RecupererFlux(const QString& ANomBase, TypeGenreUtilisateur AGenreUtilisateur, uint32_t AIdentUtilisateur,
                             TypeProduitVelloriaWorks AGenreClient);
    // Replaces the settings file whole (through a temporary file), then deletes the imported
    // file, now merged: never before the new settings are in place.
    void SauverFlux(const QByteArray& AFlux, const QString& ANomBase, TypeGenreUtilisateur AGenreUtilisateur,
                    uint32_t AIdentUtilisateur, TypeProduitVelloriaWorks AGenreClient);
};

VW_ENUM(TypeNaturePersistance, uint8_t, NP_Fichier, NP_Memoire, NP_Aucune);

struct INotifieurChangementPU : virtual IInterface
{
    VW_INTERFACE(INotifieurChangementPU, "{6F2A9D41-8C3B-4E75-A1D6-0B94E7C2F358}")
    virtual void NotifierChangement() = 0;
};

// One kind of settings of a user, owned by its collection.
class TPersonnalisationUtilisateur : public TAvecInterfaces<TObjetInterfacable, INotifieurChangementPU>
{
    VW_CLASS(TPersonnalisationUtilisateur, TObjetInterfacable)
public:
    TPersonnalisationUtilisateur(uint16_t ANumero1, uint16_t ANumero2, const QString& ANom,
                                 TypeNaturePersistance APersistance);

    // An object whose name is still empty takes its class name.
    void AfterConstruction() override;

    // Back to the default settings.
    virtual void Initialiser() {}
    virtual void Ecrire(IFormatter*) {}
    virtual bool Lire(IFormatter*) { return false; }
    void NotifierChangement() override { FModifie = true; }

    uint16_t Numero1() const { return FNumero1; }
    uint16_t Numero2() const { return FNumero2; }
    const QString& Nom() const { return FNom; }
    TypeNaturePersistance Persistance() const { return FPersistance; }
    bool Modifie() const { return FModifie; }

private:
    uint16_t FNumero1;
    uint16_t FNumero2;
    QString FNom;
    TypeNaturePersistance FPersistance;
    bool FModifie = false;
};

struct IInstanciateurPU : virtual IInterface
{
    VW_INTERFACE(IInstanciateurPU, "{6F2A9D41-8C3B-4E75-A1D6-0B94E7C2F359}")
    // A new object of its class with that name; the caller owns it.
    virtual TPersonnalisationUtilisateur* Instancier(const QString& ANom) = 0;
};

// The named objects of one class, owned.
class TListePersonnalisationsUtilisateur : public TObject
{
    VW_CLASS(TListePersonnalisationsUtilisateur, TObject)
public:
    std::vector<std::unique_ptr<TPersonnalisationUtilisateur, FreeObjectDeleter>> Objets;
};

// The settings objects of one user, by class and name. Descendants declare their classes in
// DeclarerPUs, which runs once the collection is made.
class TPersonnalisationsUtilisateur_ : public TDictionnaireObjetParClasse
{
    VW_CLASS(TPersonnalisationsUtilisateur_, TDictionnaireObjetParClasse)
public:
    struct TypeInfosPUMultiple
    {
        TClass ClassType = nullptr;
        QStringList Masques;
        RefPtr<IInstanciateurPU> Instanciateur;
    };

    TPersonnalisationsUtilisateur_();
    ~TPersonnalisationsUtilisateur_() override;
    void AfterConstruction() override;

    // A class declared twice raises the dictionary's duplicate-key error.
    void DeclarerPUMultiple(TClass AClassType, const QStringList& AMasques, IInstanciateurPU* AInstanciateur);
    // Takes the object into the list of its exact class; raises "Déclaration précoce
    // obligatoire" for a class never declared (the caller keeps the object then).
    void AjouterPUMultiple(TPersonnalisationUtilisateur* AObjet);
    // The last declaration of the class wins; nil when none.
    RefPtr<IInstanciateurPU> GetInstanciateurPU(TClass AClassType) const;
    // The object named by the parts joined with "/": made and initialised when absent and
    // ACreer; nil when absent and APermissif; otherwise "Objet de classe %s et de nom %s
    // introuvable". An undeclared class raises unless APermissif (then nil).
    TPersonnalisationUtilisateur* TrouverPU(TClass AClassType, const QStringList& ANom, bool APermissif, bool ACreer);

protected:
    virtual void DeclarerPUs() = 0;

private:
    std::vector<std::unique_ptr<TPersonnalisationUtilisateur, FreeObjectDeleter>> FListePU;
    std::vector<TypeInfosPUMultiple> FListePUM;
};

// What the console's user-base screens derive from.
class TPersonnalisationsUtilisateurSimple : public TPersonnalisationsUtilisateur_
{
    VW_CLASS(TPersonnalisationsUtilisateurSimple, TPersonnalisationsUtilisateur_)
public:
    using inherited::inherited;
};
