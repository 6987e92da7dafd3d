#pragma once
// The map of one base file: the values of its head and header and its regions (base parameters,
// each persisted item's DATA block, the appended commands) with their byte positions and sizes,
// built by the base-file formatter in one walk of the file. A caller's splitter may cut each
// region further into slices with footprints, to compare two copies of a base piece by piece.
#include "application/identite/InformationApplication.h"
#include "core/EnumSet.h"
#include "core/Object.h"
#include "database/base/TypesFichierBase.h"
#include "security/ChiffrementBase.h"
#include "serialisation/Serialisation.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

VW_ENUM(TypeGenreElementSquelette, uint8_t, GES_EnteteNetFichier, GES_EnteteNetBase, GES_ParametresBase, GES_NetDonnee,
        GES_Commandes);
using TypeGenresElementSquelette = EnumSet<TypeGenreElementSquelette>;

VW_ENUM(TypeModeDecoupage, uint8_t, MD_Statique, MD_FonctionInfosClient);

struct TypeInfosDonneesBrute
{
    int32_t Ordre = 0;
    int64_t Debut = 0;   // absolute position
    int64_t Taille = 0;
    uint32_t IdentDebut = 0;
    uint32_t IdentFin = 0;
    QByteArray Empreinte;
};
using TypeTableauInfosDonneesBrute = QList<TypeInfosDonneesBrute>;

struct TypeEmpreinte
{
    QByteArray Hash;
    uint32_t IdentDebut = 0;
    uint32_t IdentFin = 0;
};


// The base header, 48 bytes as stored.
struct TypeEnteteNetBase
{
    int32_t NombreNetDonnees = 0;
    uint32_t Flags = 0;
    // A short string: length byte, then up to 38 single-byte characters, zeros after.
    uint8_t IdentifiantBase[40] = {};

    QByteArray EnOctets() const;
    static TypeEnteteNetBase DepuisOctets(const QByteArray& AOctets);
    // The identifier as stored, cut to 38 characters, characters outside Latin-1 as '?'.
    void SetIdentifiant(const QString& AIdentifiant);
    // Raises when the length byte is above 38.
    QString GetIdentifiant() const;
};
static_assert(sizeof(TypeEnteteNetBase) == 48);

struct IDecoupeurDonneesBrutes : virtual IInterface
{
    VW_INTERFACE(IDecoupeurDonneesBrutes, "{6E1C4A3B-2F85-4D70-9B16-C3E7A85D2F40}")
    virtual TypeModeDecoupage GetModeDecoupage(TypeGenreElementSquelette AGenre, const QString& ANom) = 0;
    virtual int32_t GetTailleEmpreinte() = 0;
    virtual TypeTableauInfosDonneesBrute Decouper(TypeGenreElementSquelette AGenre, const QString& ANom, int64_t ADebut,
                                                  const QByteArray& AOctets) = 0;
    virtual void CompleterInfosClient(TypeGenreElementSquelette AGenre, const QString& ANom,
                                      TypeTableauInfosDonneesBrute& AInfos) = 0;
};

// One region of the file.
class TElementSquelette : public TObject
{
    VW_CLASS(TElementSquelette, TObject)
public:
    // With a splitter, the region's bytes are read from AStream (its position is restored) and
    // cut into slices.
    TElementSquelette(const QString& ANom, TypeGenreElementSquelette AGenre, int64_t ADebut, int64_t ATaille,
                      TStream* AStream, IDecoupeurDonneesBrutes* ADecoupeurDonneesBrutes);

    int64_t FDebut;
    int64_t FTaille;
    QString FNom;
    TypeGenreElementSquelette FGenre;
    TypeTableauInfosDonneesBrute FInfosDonneesBrute;
    TypeModeDecoupage FModeDecoupage = TypeModeDecoupage::MD_Statique;
    RefPtr<IDecoupeurDonneesBrutes> FDecoupeurDonneesBrutes;
};

class TSqueletteNetFichier : public TObject
{
    VW_CLASS(TSqueletteNetFichier, TObject)
public:
    void AjouterElement(TElementSquelette* AElement) { FElementsSquelette.emplace_back(AElement); }
    TElementSquelette* GetElement(int32_t AIndex) const { return FElementsSquelette.at(size_t(AIndex)).get(); }
    // The empty set counts every element.
    int32_t GetNombreElements(TypeGenresElementSquelette AGenres = {}) const;

    TypeEnteteNetFichier FEnteteNetFichier;
    bool FGestionEnteteNetBase = false;
    TypeProduitVelloriaWorks FProduitEcrivain = TypeProduitVelloriaWorks::PVW_NONASSIGNE;
    TypeGenreApplicationVelloria FTypeLogicielEcrivain = TypeGenreApplicationVelloria::GAV_Indefini;
    TypePaysDistribution FPaysDistribution{};
    TypeVersion FVersionBase;
    TypeEnteteNetBase FEnteteNetBase;
    RefPtr<IGestionSecretChiffrementSymetrique> FGestionSecretChiffrement;
    std::vector<std::unique_ptr<TElementSquelette, FreeObjectDeleter>> FElementsSquelette;
    int32_t FTailleEmpreinte = 0;
};

// Fed by the formatter in file order; the block contents are skipped, not read.
class TConstructeurSquelette : public TObject
{
    VW_CLASS(TConstructeurSquelette, TObject)
public:
    TConstructeurSquelette(TSqueletteNetFichier* ASquelette, IDecoupeurDonneesBrutes* ADecoupeurDonneesBrutes);

    void GererEnteteFichier(const TypeEnteteNetFichier& AEnteteFichier, bool AGestionEnteteNetBase,
                            const TypeEnteteNetBase& AEnteteNetBase,
                            IGestionSecretChiffrementSymetrique* AGestionSecretChiffrement,
                            TypeProduitVelloriaWorks AProduitEcrivain, TypeGenreApplicationVelloria ATypeLogicielEcrivain,
                            TypePaysDistribution APaysDistribution, const TypeVersion& AVersionBase);
    void GererParametresBase(IFormatter* AFormateur, int64_t ADebut, int64_t ATailleEntete, int64_t ATaille);
    void GererNetDonnee(IFormatter* AFormateur, const QString& ANomDonnee, int64_t APositionEntete, int64_t ATailleEntete,
                        int64_t ATailleNetDonnee);
    void GererCommande(IFormatter* AFormateur, int64_t APositionEntete, int64_t ATailleEntete, int64_t ATailleCommande);

    int64_t FPositionSignature = 0;

private:
    TSqueletteNetFichier* FSquelette;   // not owned
    RefPtr<IDecoupeurDonneesBrutes> FDecoupeurDonneesBrutes;
    TElementSquelette* FElementCommandes = nullptr;
};
