#pragma once
// One declaration per invocable service interface gives the C++ interface, its description,
// the implementation that turns each call into a frame for TraiterAppel (the proxies' side)
// and the dispatch of a frame onto a real object (TransmettreAppel, the executing side).
//
//     #define VW_SERVICE_IExemple(METHODE)                                                  (backslash)
//         METHODE(void, Ajouter, (int32_t, AValeur), (const QString&, ATexte))              (backslash)
//         METHODE(int32_t, Compter, (const QString&, AFiltre), (TSortie<QString>, ADetail))
//     VW_SERVICE_INVOCABLE(IExemple, "{8A1C0E44-5E2B-4C35-9D7B-0E4C2A1F3B61}", VW_SERVICE_IExemple)
//
// Methods take their indices in the order of the list, from 3. Each parameter is (type, name),
// then its options if any (OptionsParametre below); a type holding a comma is given a name
// first (using). See docs/declarer-services.md.
#include "core/InterfaceService.h"
#include "serialisation/types/DeclarationRecord.h"
#include "serialisation/invocation/ConcentrateurDInterface.h"
#include "serialisation/invocation/TraitsParametre.h"
#include <iterator>
#include <utility>

struct TDeclarationMethodeService
{
    const char* Nom = nullptr;
    const char* const* (*NomsParametres)() = nullptr;
    void (*Decrire)(TInfoMethodeServiceInvocable* AMethode, const char* const* ANoms) = nullptr;
    // ACible: a pointer of the declared interface's type.
    void (*Transmettre)(void* ACible, const TInfoMethodeServiceInvocable* AMethode, TContexteAppel& AContexte) = nullptr;
    // The options declared beside the parameters: kept values, couplings, replaced serialisers.
    void (*Ajuster)(TInfoMethodeServiceInvocable* AMethode) = nullptr;
    // Transmettre's call without a frame: AAdresses holds the address of each parameter's value in
    // the order of the local description (the result first, when there is one).
    void (*TransmettreAdresses)(void* ACible, void* const* AAdresses) = nullptr;
};

struct TDeclarationService
{
    TGUID Guid;
    const char* Nom;
    const TDeclarationMethodeService* Methodes;   // the declared methods, index 3 first
    int32_t NombreMethodes;
    TInterfaceDynamique* (*CreerInterfaceDynamique)(TConcentrateurDInterface* AConcentrateur);

    // Registers the declaration, so that a description received from a peer finds it by GUID.
    TDeclarationService(const TGUID& AGuid, const char* ANom, const TDeclarationMethodeService* AMethodes,
                        int32_t ANombreMethodes, TInterfaceDynamique* (*ACreer)(TConcentrateurDInterface*));
    TDeclarationService(const TDeclarationService&) = delete;
    TDeclarationService& operator=(const TDeclarationService&) = delete;

    // A new description: QueryInterface, _AddRef, _Release, then the declared methods, laid out.
    RefPtr<TInfoServiceInvocable> CreerDescription() const;
    static const TDeclarationService* Chercher(const TGUID& AGuid);

private:
    const TDeclarationService* FSuivante = nullptr;
};

template <typename I>
const TDeclarationService& DeclarationDe()
{
    return DeclarationServiceDe(static_cast<const I*>(nullptr));
}

template <typename I>
RefPtr<TInfoServiceInvocable> DescriptionDe()
{
    return DeclarationDe<I>().CreerDescription();
}

// What a declaration may say of a parameter beside its type, written after its name:
//   NePasLibererLaValeur                the executing side never frees the value (the callee keeps it)
//   Utilise("ANombre")                  the parameter is encoded and decoded knowing the value of
//                                       ANombre (a coupling); Utilise("AListe", {0}) names a
//                                       sub-container, a third list a sub-container of this one
//   Serialisateur<TSerialisateurX>()    a specialised serialiser of the same size and alignment
//                                       replaces the one the type gives
namespace OptionsParametre {

struct TNePasLibererLaValeur
{
};
inline constexpr TNePasLibererLaValeur NePasLibererLaValeur{};

struct TUtilise
{
    const char* NomUtilise;
    std::vector<int32_t> SousCheminUtilise;
    std::vector<int32_t> SousCheminUtilisateur;
};
inline TUtilise Utilise(const char* ANomParametre, std::initializer_list<int32_t> ASousChemin = {},
                        std::initializer_list<int32_t> ASousCheminUtilisateur = {})
{
    return TUtilise{ANomParametre, ASousChemin, ASousCheminUtilisateur};
}

template <typename S>
struct TSerialisateur
{
};
template <typename S>
constexpr TSerialisateur<S> Serialisateur()
{
    return {};
}

// The parameter of that name; raises when the declaration names none.
TInfoParametreServiceInvocable* ParametreNomme(TInfoMethodeServiceInvocable* AMethode, const char* ANom);
void Appliquer(TInfoMethodeServiceInvocable* AMethode, TInfoParametreServiceInvocable* AParametre,
               const TNePasLibererLaValeur&);
void Appliquer(TInfoMethodeServiceInvocable* AMethode, TInfoParametreServiceInvocable* AParametre, const TUtilise& AUtilise);
// The replacement takes over the declared serialiser's storage of the C++ type.
void RemplacerSerialisateur(TInfoParametreServiceInvocable* AParametre, TSerialisateurParametre* ARemplacant);
template <typename S>
void Appliquer(TInfoMethodeServiceInvocable*, TInfoParametreServiceInvocable* AParametre, TSerialisateur<S>)
{
    static_assert(std::is_base_of_v<TSerialisateurParametre, S>, "un sérialisateur de paramètre est attendu");
    S* s = NewObject<S>();
    const RefPtr<ISerialisateurParametre> garde(s);
    RemplacerSerialisateur(AParametre, s);
}

template <typename... O>
void AppliquerOptions(TInfoMethodeServiceInvocable* AMethode, const char* ANom, const O&... AOptions)
{
    if constexpr (sizeof...(O) > 0) {
        TInfoParametreServiceInvocable* p = ParametreNomme(AMethode, ANom);
        (Appliquer(AMethode, p, AOptions), ...);
    }
}

} // namespace OptionsParametre

template <auto PMF>
struct TMethodeDeclaree;

template <typename I, typename R, typename... A, R (I::*PMF)(A...)>
struct TMethodeDeclaree<PMF>
{
    static constexpr bool AvecResultat = !std::is_void_v<R>;
    static_assert(!std::is_reference_v<R>, "une méthode de service rend une valeur");

    static void Decrire(TInfoMethodeServiceInvocable* AMethode, const char* const* ANoms)
    {
        constexpr int32_t d = AvecResultat ? 1 : 0;
        AMethode->AvecValeurRetour = AvecResultat;
        AMethode->AjouterParametres(int32_t(sizeof...(A)) + d);
        if constexpr (AvecResultat) {
            static_assert(TypeSerialisable<R>, "type de résultat sans sérialisateur");
            TInfoParametreServiceInvocable* r = AMethode->GetParametre(0);
            r->Nom = QStringLiteral("Result");
            r->ModesAPriori = {TypeModeParametre::mpSortant, TypeModeParametre::mpParReference};
            r->SetSerialisateur(TTraitsSerialisation<R>::Creer().Get());
        }
        DecrireParametres(AMethode, ANoms, std::index_sequence_for<A...>());
        AMethode->CalculerDisposition();
    }

    static void Transmettre(void* ACible, const TInfoMethodeServiceInvocable* AMethode, TContexteAppel& AContexte)
    {
        Appeler(static_cast<I*>(ACible), AMethode, AContexte, std::index_sequence_for<A...>());
    }

    static void TransmettreAdresses(void* ACible, void* const* AAdresses)
    {
        AppelerAdresses(static_cast<I*>(ACible), AAdresses, std::index_sequence_for<A...>());
    }

private:
    template <std::size_t... K>
    static void DecrireParametres(TInfoMethodeServiceInvocable* AMethode, const char* const* ANoms,
                                  std::index_sequence<K...>)
    {
        constexpr int32_t d = AvecResultat ? 1 : 0;
        (DecrireParametre<A>(AMethode->GetParametre(int32_t(K) + d), ANoms[K]), ...);
    }

    template <std::size_t... K>
    static void Appeler(I* ACible, const TInfoMethodeServiceInvocable* AMethode, TContexteAppel& AContexte,
                        std::index_sequence<K...>)
    {
        constexpr int32_t d = AvecResultat ? 1 : 0;
        if constexpr (AvecResultat) {
            R* resultat = static_cast<R*>(AMethode->GetParametre(0)->GetAdresseValeur(AContexte));
            *resultat = (ACible->*PMF)(
                TTraitsParametre<A>::Argument(AMethode->GetParametre(int32_t(K) + d)->GetAdresseValeur(AContexte))...);
        } else {
            (ACible->*PMF)(
                TTraitsParametre<A>::Argument(AMethode->GetParametre(int32_t(K) + d)->GetAdresseValeur(AContexte))...);
        }
    }

    template <std::size_t... K>
    static void AppelerAdresses(I* ACible, void* const* AAdresses, std::index_sequence<K...>)
    {
        constexpr std::size_t d = AvecResultat ? 1 : 0;
        if constexpr (AvecResultat)
            *static_cast<R*>(AAdresses[0]) = (ACible->*PMF)(TTraitsParametre<A>::Argument(AAdresses[K + d])...);
        else
            (ACible->*PMF)(TTraitsParametre<A>::Argument(AAdresses[K + d])...);
    }
};

// What the generated methods of a dynamic interface call.
class TInterfaceDynamiqueDeclaree : public TInterfaceDynamique
{
public:
    using TInterfaceDynamique::TInterfaceDynamique;

protected:
    template <typename R>
    R VwResultat(int32_t AIndice, void* const* AAdresses, int32_t ANombre)
    {
        if constexpr (std::is_void_v<R>) {
            VwAppeler(AIndice, nullptr, AAdresses, ANombre);
        } else {
            R resultat{};
            VwAppeler(AIndice, &resultat, AAdresses, ANombre);
            return resultat;
        }
    }
};

#define VW_SI_ADRESSE(T, N, ...) TTraitsParametre<T>::Adresse(N)
#define VW_SI_NOM(T, N, ...) #N
#define VW_SI_OPTIONS(T, N, ...) OptionsParametre::AppliquerOptions(AMethode, #N __VA_OPT__(, ) __VA_ARGS__)
#define VW_SI_INDICE(R, NomM, ...) VwIndice_##NomM,
#define VW_SI_MANDATAIRE(R, NomM, ...)                                                                    \
    R NomM(VW_PP_POUR_CHAQUE(VW_SI_PARAM, __VA_ARGS__)) override                                          \
    {                                                                                                     \
        void* const adresses[] = {nullptr __VA_OPT__(, VW_PP_POUR_CHAQUE(VW_SI_ADRESSE, __VA_ARGS__))};   \
        return VwResultat<R>(VwIndice_##NomM, adresses + 1, int32_t(std::size(adresses)) - 1);            \
    }
#define VW_SI_ENTREE(R, NomM, ...)                                                                        \
    TDeclarationMethodeService{                                                                           \
        #NomM,                                                                                            \
        []() -> const char* const* {                                                                      \
            static constexpr const char* const noms[] = {VW_PP_POUR_CHAQUE(VW_SI_NOM, __VA_ARGS__)        \
                                                             __VA_OPT__(, ) nullptr};                     \
            return noms;                                                                                  \
        },                                                                                                \
        &TMethodeDeclaree<&VwInterface::NomM>::Decrire, &TMethodeDeclaree<&VwInterface::NomM>::Transmettre,   \
        [](TInfoMethodeServiceInvocable* AMethode) {                                                      \
            using namespace OptionsParametre;                                                             \
            (void)AMethode;                                                                               \
            VW_PP_POUR_CHAQUE(VW_SI_OPTIONS, __VA_ARGS__);                                                \
        },                                                                                                \
        &TMethodeDeclaree<&VwInterface::NomM>::TransmettreAdresses},

// The description and dynamic implementation of an interface declared by VW_INTERFACE_SERVICE
// with the same list, at global scope.
#define VW_DECLARATION_SERVICE(Nom, Liste)                                                                 \
    class VwInterfaceDynamique_##Nom final : public TInterfaceDynamiqueDeclaree, public Nom               \
    {                                                                                                     \
        enum : int32_t { VwIndiceAvantPremiere = 2, Liste(VW_SI_INDICE) };                                \
                                                                                                          \
    public:                                                                                               \
        using TInterfaceDynamiqueDeclaree::TInterfaceDynamiqueDeclaree;                                   \
        HRESULT QueryInterface(const TGUID& AIid, void** AObj) override { return VwQueryInterface(AIid, AObj); } \
        int32_t AddRef() override { return VwAddRef(); }                                                  \
        int32_t Release() override { return VwRelease(); }                                                \
        IInterface* Identite() override { return static_cast<IInterface*>(this); }                        \
        void* PointeurInterface() override { return static_cast<Nom*>(this); }                            \
        const TDeclarationService& Declaration() const override;                                          \
        void Nom##_AbsenteDeTAvecInterfaces() override {}                                                 \
        Liste(VW_SI_MANDATAIRE)                                                                           \
    };                                                                                                    \
    struct VwTableService_##Nom                                                                           \
    {                                                                                                     \
        using VwInterface = Nom;                                                                          \
        static inline const TDeclarationMethodeService Methodes[] = {Liste(VW_SI_ENTREE) TDeclarationMethodeService{}}; \
    };                                                                                                    \
    inline const TDeclarationService VwDeclaration_##Nom{                                                 \
        Nom::IID, #Nom, VwTableService_##Nom::Methodes, int32_t(std::size(VwTableService_##Nom::Methodes)) - 1, \
        [](TConcentrateurDInterface* c) -> TInterfaceDynamique* { return new VwInterfaceDynamique_##Nom(c); }}; \
    inline const TDeclarationService& VwInterfaceDynamique_##Nom::Declaration() const                     \
    {                                                                                                     \
        return VwDeclaration_##Nom;                                                                       \
    }                                                                                                     \
    inline const TDeclarationService& DeclarationServiceDe(const Nom*)                                    \
    {                                                                                                     \
        return VwDeclaration_##Nom;                                                                       \
    }

#define VW_SERVICE_INVOCABLE(Nom, GuidTexte, Liste)                                                        \
    VW_INTERFACE_SERVICE(Nom, GuidTexte, Liste);                                                          \
    VW_DECLARATION_SERVICE(Nom, Liste)

// --- records ---

template <typename R>
class TConstructeurRecord
{
public:
    template <typename C>
    void Champ(const char* ANom, C R::*)
    {
        static_assert(TypeSerialisable<C>, "type de champ sans sérialisateur");
        TInfoParametreServiceInvocable* p = FSerialisateur->InfoChamps.Element(FSerialisateur->AjouterChamps(1));
        p->Nom = QString::fromLatin1(ANom);
        p->SetSerialisateur(TTraitsSerialisation<C>::Creer().Get());
    }

    // The peer's layout follows from the fields' sizes; ours is the structure's.
    RefPtr<ISerialisateurParametre> Terminer()
    {
        FSerialisateur->EstPacke = false;
        FSerialisateur->CalculerDispositionChamps();
        // The fields' places are those of the record's declaration (VW_RECORD).
        std::vector<int32_t> offsets;
        for (const TDescriptionChamp& c : TTraitsRecord<R>::Description().Champs) offsets.push_back(c.Offset);
        FSerialisateur->DefinirStockageLocal(DetailStockage::DeBase<R>(), std::move(offsets));
        return FReference;
    }

private:
    TSerialisateurParametreRecord* FSerialisateur = NewObject<TSerialisateurParametreRecord>();
    RefPtr<ISerialisateurParametre> FReference{FSerialisateur};
};

// At global scope, after the structure: VW_RECORD_INVOCABLE(TypePoint, X, Y, Libelle). The same
// declaration gives the record's field information (VW_RECORD, docs/declarer-records.md).
#define VW_RECORD_INVOCABLE(Type, ...)                                                                     \
    VW_RECORD(Type, __VA_ARGS__)                                                                          \
    template <>                                                                                           \
    struct TTraitsSerialisation<Type>                                                                     \
    {                                                                                                     \
        static constexpr bool Defini = true;                                                              \
        static constexpr bool Flottant = false;                                                           \
        static constexpr bool Ensemble = false;                                                           \
        static RefPtr<ISerialisateurParametre> Creer()                                                    \
        {                                                                                                 \
            using VwRecord = Type;                                                                        \
            TConstructeurRecord<VwRecord> constructeur;                                                   \
            (VW_PP_POUR_CHAQUE_NOM(VW_RECORD_CHAMP, __VA_ARGS__));                                        \
            return constructeur.Terminer();                                                               \
        }                                                                                                 \
    };
