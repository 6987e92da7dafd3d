#pragma once
// ICU management: string comparers for a locale and a strength, and the
// interceptor of the process-wide comparison entry points (CollationService.h).
//
// ICU is linked with the program here, so "loading" it means initialising it: TGestionIcu,
// made by the application object while it initialises, does so when the library option
// ComparaisonsParIcu is set and then installs its interceptor; otherwise every comparer it
// makes is a native one (the system implementation of CollationService.h, itself ICU).
// The original's search of DLL folders and its memory hooks (u_setMemoryFunctions, refused by
// ICU once the platform library has used it) do not apply; u_cleanup is left to the process end
// because the collation service keeps collators of its own.
#include "core/ObjetInterfacable.h"
#include "core/containers/CollationService.h"
#include "core/containers/ComparerObjetsParRefs.h"
#include <QString>
#include <cstdint>
#include <memory>

struct UCollator;

// ICU strengths used: primary (base letters), secondary (and accents), identical.
namespace ForceIcu {
constexpr int32_t Primaire = 0;
constexpr int32_t Secondaire = 1;
constexpr int32_t Identique = 15;
} // namespace ForceIcu

struct IComparateurChaines : virtual IInterface
{
    VW_INTERFACE(IComparateurChaines, "{4CBA2F67-38AF-48BC-BA80-7499D9F4C46D}")
    // -1, 0 or 1.
    virtual int32_t Compare(const QString& A, const QString& B) = 0;
    virtual int32_t ComparerChaines(const char16_t* A, int32_t ALongueurA, const char16_t* B, int32_t ALongueurB) = 0;
};

struct IGestionIcu : virtual IInterface
{
    VW_INTERFACE(IGestionIcu, "{44B5EEF8-E09E-4EC9-BEFB-D4F22BDC7FA6}")
    virtual bool EstChargee() = 0;
    virtual RefPtr<IComparateurChaines> CreerComparateur(int32_t AForce, uint32_t ALCID) = 0;
    virtual RefPtr<IComparateurChaines> CreerComparateur(int32_t AForce, const QString& ANomLocale) = 0;
};

// The Windows locale name of a locale identifier ("fr-FR"); the user's for the default ones.
// Raises ExceptionDerniereErreurWindows with the context "LCIDToLocaleName" when there is none.
QString LCIDVersNomLocale(uint32_t ALCID);
// True for a non-null empty name.
bool EstLocaleInvariante(const QString& ANomLocale);
// A comparer of strings as the lists and sets take it.
std::shared_ptr<const IComparer<QString>> ComparerDeChaines(RefPtr<IComparateurChaines> AComparateur);

class TGestionIcu;

// The system's comparison with flags: ignore non-spacing characters and case for strength 0,
// ignore case for 1, nothing else otherwise.
class TComparateurChainesNatif : public TAvecInterfaces<TObjetInterfacable, IComparateurChaines>
{
    VW_CLASS(TComparateurChainesNatif, TObjetInterfacable)
public:
    TComparateurChainesNatif(int32_t AForce, const QString& ANomLocale);
    int32_t Compare(const QString& A, const QString& B) override;
    // CompareStringEx of the system minus 2 (a failed call gives -2).
    int32_t ComparerChaines(const char16_t* A, int32_t ALongueurA, const char16_t* B, int32_t ALongueurB) override;

private:
    QString  FLocale;
    uint32_t FOptions;
};

class TComparateurChainesIcu : public TAvecInterfaces<TObjetInterfacable, IComparateurChaines>
{
    VW_CLASS(TComparateurChainesIcu, TObjetInterfacable)
public:
    TComparateurChainesIcu(TGestionIcu* AGestionIcu, int32_t AForce, const QString& ANomLocale);
    ~TComparateurChainesIcu() override;
    int32_t Compare(const QString& A, const QString& B) override;
    // An empty string or the same buffer: the sign of the length difference. Else the
    // collator's result; when it finds them equal but their lengths differ, the native comparer
    // (none for the identical strength) decides.
    int32_t ComparerChaines(const char16_t* A, int32_t ALongueurA, const char16_t* B, int32_t ALongueurB) override;

private:
    UCollator*                       FCollationneur;
    RefPtr<TComparateurChainesNatif> FComparateurNatif;
};

// The three comparers of one locale.
class TJeuComparateursChaines
{
public:
    TJeuComparateursChaines(TGestionIcu* AGestionIcu, const QString& ANomLocale);
    // Primary when NORM_IGNORENONSPACE is set, else secondary with NORM_IGNORECASE, else identical.
    IComparateurChaines* GetComparateur(uint32_t AOptions) const;

private:
    RefPtr<TComparateurChainesIcu> FComparateurPrimaire;
    RefPtr<TComparateurChainesIcu> FComparateurSecondaire;
    RefPtr<TComparateurChainesIcu> FComparateurIdentique;
};

// Serves both entry points with the comparers of the user's locale fixed at its creation, or
// of the invariant locale for LCID 127 and the empty name: the requested locale is not used.
class TIntercepteurCompareStringIcu : public TAvecInterfaces<TObjetInterfacable, IIntercepteurCompareString>
{
    VW_CLASS(TIntercepteurCompareStringIcu, TObjetInterfacable)
public:
    explicit TIntercepteurCompareStringIcu(TGestionIcu* AGestionIcu);
    int32_t IntercepterCompareString(uint32_t ALocale, uint32_t AFlags, const char16_t* A, int32_t ALongueurA,
                                     const char16_t* B, int32_t ALongueurB) override;
    int32_t IntercepterCompareStringEx(const QString& ANomLocale, uint32_t AFlags, const char16_t* A,
                                       int32_t ALongueurA, const char16_t* B, int32_t ALongueurB) override;
    uint32_t IdLocaleUtilisateur() const { return FIdLocaleUtilisateur; }
    const QString& LocaleUtilisateur() const { return FLocaleUtilisateur; }

private:
    int32_t Comparer(const TJeuComparateursChaines& AJeu, uint32_t AFlags, const char16_t* A, int32_t ALongueurA,
                     const char16_t* B, int32_t ALongueurB);

    uint32_t FIdLocaleUtilisateur;
    QString  FLocaleUtilisateur;
    std::unique_ptr<TJeuComparateursChaines> FJeuComparateursUtilisateur;
    std::unique_ptr<TJeuComparateursChaines> FJeuComparateursInvariant;
};

class TGestionIcu : public TAvecInterfaces<TObjetInterfacable, IGestionIcu>
{
    VW_CLASS(TGestionIcu, TObjetInterfacable)
public:
    // AComparaisonsParIcu: the library option ComparaisonsParIcu, read only here.
    explicit TGestionIcu(bool AComparaisonsParIcu);
    ~TGestionIcu() override;

    bool EstChargee() override { return FChargee; }
    RefPtr<IComparateurChaines> CreerComparateur(int32_t AForce, uint32_t ALCID) override;
    RefPtr<IComparateurChaines> CreerComparateur(int32_t AForce, const QString& ANomLocale) override;

    // Raises the general exception "Erreur dans le composant ICU (%1:s, code %0:d)" on failure.
    UCollator* OuvrirCollationneur(int32_t AForce, const QString& ANomLocale);
    // Class-level: a comparer that outlives its TGestionIcu still compares and closes soundly.
    static void FermerCollationneur(UCollator* ACollationneur);
    static int32_t ComparerCollationneur(UCollator* ACollationneur, const char16_t* A, int32_t ALongueurA,
                                         const char16_t* B, int32_t ALongueurB);

private:
    bool FChargee = false;
    RefPtr<IIntercepteurCompareString> FIntercepteur;
};
