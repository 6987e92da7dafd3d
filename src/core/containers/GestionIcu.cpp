/*
 * Compares strings by locale and strength, through ICU collators or the system's CompareStringEx.
 * A TGestionIcu created for ICU initialises the library, then installs an interceptor holding one
 * set of comparers for the user's locale and one for the invariant locale; otherwise it creates
 * native comparers. Comparers answer negative, zero or positive, while the CompareString side uses
 * 1, 2 and 3, hence the shifts by 2 between them.
 */
#include "core/containers/GestionIcu.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "platform/WindowsErrors.h"
#include <unicode/uclean.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>

using namespace WinLocale;

// The indexes swap the arguments: the function name is passed second but shown first.
VW_RESOURCESTRING(SErreurIcu, "Erreur dans le composant ICU (%1:s, code %0:d)");

namespace {

[[noreturn]] void LeverErreurIcu(UErrorCode AStatut, const char* AFonction)
{
    throw Exception(Format(LoadResString(SErreurIcu), int(AStatut), AFonction));
}

// A status above 0 is a failure; negative warnings are accepted.
void Verifier(UErrorCode AStatut, const char* AFonction)
{
    if (AStatut > U_ZERO_ERROR) LeverErreurIcu(AStatut, AFonction);
}

int32_t Longueur(const char16_t* p, int32_t l)
{
    // A negative length means zero-terminated text, measured below; a null pointer with a negative
    // length counts as empty.
    if (l >= 0 || !p) return l < 0 ? 0 : l;
    int32_t n = 0;
    while (p[n]) ++n;
    return n;
}

int32_t Signe(int64_t d)
{
    // Takes 64 bits so that the difference of two 32-bit lengths cannot overflow.
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

uint32_t OptionsDeForce(int32_t AForce)
{
    // Primary strength ignores accents and case, secondary only case. Any other strength sets no
    // flag.
    if (AForce == ForceIcu::Primaire) return NORM_IGNORENONSPACE | NORM_IGNORECASE;
    if (AForce == ForceIcu::Secondaire) return NORM_IGNORECASE;
    return 0;
}

} // namespace

QString LCIDVersNomLocale(uint32_t ALCID)
{
    const QString icu = LocaleIcuDeLCID(ALCID);
    // Only a null name means an unknown LCID; an empty one goes through as a valid result.
    if (icu.isNull()) {
        // Set just before the exception is built, so that the last error is this one and not that
        // of an earlier call.
        SetLastError(WinErr::ERROR_INVALID_PARAMETER);
        throw ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("LCIDToLocaleName"));
    }
    // ICU writes "fr_FR" where Windows writes "fr-FR".
    return QString(icu).replace(QLatin1Char('_'), QLatin1Char('-')).left(85);
}

bool EstLocaleInvariante(const QString& ANomLocale)
{
    // A null name is not invariant: IntercepterCompareStringEx then takes the user's comparers.
    return !ANomLocale.isNull() && ANomLocale.isEmpty();
}

std::shared_ptr<const IComparer<QString>> ComparerDeChaines(RefPtr<IComparateurChaines> AComparateur)
{
    struct Adaptateur final : IComparer<QString>
    {
        // This reference keeps the comparer alive as long as the adapter is shared.
        RefPtr<IComparateurChaines> C;
        int32_t Compare(const QString& A, const QString& B) const override { return C->Compare(A, B); }
    };
    auto a = std::make_shared<Adaptateur>();
    a->C = std::move(AComparateur);
    return a;
}

// --- TComparateurChainesNatif -------------------------------------------------------------

TComparateurChainesNatif::TComparateurChainesNatif(int32_t AForce, const QString& ANomLocale)
    : inherited(true), FLocale(ANomLocale), FOptions(OptionsDeForce(AForce))
{
}

int32_t TComparateurChainesNatif::Compare(const QString& A, const QString& B)
{
    // Sizes are passed explicitly, so a zero character inside a string does not end it.
    return ComparerChaines(reinterpret_cast<const char16_t*>(A.constData()), int32_t(A.size()),
                           reinterpret_cast<const char16_t*>(B.constData()), int32_t(B.size()));
}

int32_t TComparateurChainesNatif::ComparerChaines(const char16_t* A, int32_t ALongueurA, const char16_t* B,
                                                  int32_t ALongueurB)
{
    // CompareStringEx answers 1, 2 or 3 for below, equal or above; minus 2 gives -1, 0 or 1.
    return CompareStringExSysteme(FLocale, FOptions, A, ALongueurA, B, ALongueurB) - 2;
}

// --- TComparateurChainesIcu ---------------------------------------------------------------

TComparateurChainesIcu::TComparateurChainesIcu(TGestionIcu* AGestionIcu, int32_t AForce, const QString& ANomLocale)
    : inherited(true), FCollationneur(AGestionIcu->OuvrirCollationneur(AForce, ANomLocale))
{
    // The native comparer settles ties in ComparerChaines; identical strength goes without one.
    if (AForce != ForceIcu::Identique) FComparateurNatif = NewObject<TComparateurChainesNatif>(AForce, ANomLocale);
}

TComparateurChainesIcu::~TComparateurChainesIcu()
{
    TGestionIcu::FermerCollationneur(FCollationneur);
}

int32_t TComparateurChainesIcu::Compare(const QString& A, const QString& B)
{
    return ComparerChaines(reinterpret_cast<const char16_t*>(A.constData()), int32_t(A.size()),
                           reinterpret_cast<const char16_t*>(B.constData()), int32_t(B.size()));
}

int32_t TComparateurChainesIcu::ComparerChaines(const char16_t* A, int32_t ALongueurA, const char16_t* B,
                                                int32_t ALongueurB)
{
    // Decided by length alone, without ICU: an empty string against three characters gives -1.
    // With the same pointer, the shorter text is a prefix of the other.
    if (ALongueurA == 0 || ALongueurB == 0 || A == B) return Signe(int64_t(ALongueurA) - ALongueurB);
    const int32_t r = TGestionIcu::ComparerCollationneur(FCollationneur, A, ALongueurA, B, ALongueurB);
    if (r != 0) return r;
    // ICU can find texts of different lengths equal, for instance when one holds ignorable
    // characters. The native comparer then decides; without it they stay equal.
    if (ALongueurA != ALongueurB && FComparateurNatif)
        return FComparateurNatif->ComparerChaines(A, ALongueurA, B, ALongueurB);
    return 0;
}

// --- TJeuComparateursChaines --------------------------------------------------------------

TJeuComparateursChaines::TJeuComparateursChaines(TGestionIcu* AGestionIcu, const QString& ANomLocale)
    : FComparateurPrimaire(NewObject<TComparateurChainesIcu>(AGestionIcu, ForceIcu::Primaire, ANomLocale)),
      FComparateurSecondaire(NewObject<TComparateurChainesIcu>(AGestionIcu, ForceIcu::Secondaire, ANomLocale)),
      FComparateurIdentique(NewObject<TComparateurChainesIcu>(AGestionIcu, ForceIcu::Identique, ANomLocale))
{
}

IComparateurChaines* TJeuComparateursChaines::GetComparateur(uint32_t AOptions) const
{
    // Tested first, so both flags together select the primary comparer, the reverse of
    // OptionsDeForce. The set keeps ownership of the returned pointer.
    if (AOptions & NORM_IGNORENONSPACE) return FComparateurPrimaire.Get();
    if (AOptions & NORM_IGNORECASE) return FComparateurSecondaire.Get();
    return FComparateurIdentique.Get();
}

// --- TIntercepteurCompareStringIcu --------------------------------------------------------

TIntercepteurCompareStringIcu::TIntercepteurCompareStringIcu(TGestionIcu* AGestionIcu)
    : inherited(true), FIdLocaleUtilisateur(LCIDUtilisateur()), FLocaleUtilisateur(NomLocaleUtilisateur()),
      FJeuComparateursUtilisateur(std::make_unique<TJeuComparateursChaines>(AGestionIcu, FLocaleUtilisateur)),
      FJeuComparateursInvariant(std::make_unique<TJeuComparateursChaines>(AGestionIcu, QStringLiteral("")))
{
}

int32_t TIntercepteurCompareStringIcu::Comparer(const TJeuComparateursChaines& AJeu, uint32_t AFlags, const char16_t* A,
                                                int32_t ALongueurA, const char16_t* B, int32_t ALongueurB)
{
    // Lengths are resolved before the tests below, since the comparers expect real lengths and not
    // -1.
    ALongueurA = Longueur(A, ALongueurA);
    ALongueurB = Longueur(B, ALongueurB);
    // The result is moved back to the CompareString convention: -1, 0, 1 become 1, 2, 3.
    if (ALongueurA != 0 && ALongueurB != 0 && A != B)
        return AJeu.GetComparateur(AFlags)->ComparerChaines(A, ALongueurA, B, ALongueurB) + 2;
    return Signe(int64_t(ALongueurA) - ALongueurB) + 2;
}

int32_t TIntercepteurCompareStringIcu::IntercepterCompareString(uint32_t ALocale, uint32_t AFlags, const char16_t* A,
                                                                int32_t ALongueurA, const char16_t* B,
                                                                int32_t ALongueurB)
{
    // Any locale other than the invariant one is compared with the user's rules, even if it names
    // another language.
    const auto& jeu = ALocale == LOCALE_INVARIANT ? *FJeuComparateursInvariant : *FJeuComparateursUtilisateur;
    return Comparer(jeu, AFlags, A, ALongueurA, B, ALongueurB);
}

int32_t TIntercepteurCompareStringIcu::IntercepterCompareStringEx(const QString& ANomLocale, uint32_t AFlags,
                                                                  const char16_t* A, int32_t ALongueurA,
                                                                  const char16_t* B, int32_t ALongueurB)
{
    const auto& jeu = EstLocaleInvariante(ANomLocale) ? *FJeuComparateursInvariant : *FJeuComparateursUtilisateur;
    return Comparer(jeu, AFlags, A, ALongueurA, B, ALongueurB);
}

// --- TGestionIcu --------------------------------------------------------------------------

TGestionIcu::TGestionIcu(bool AComparaisonsParIcu) : inherited(true)
{
    // Without ICU, FChargee is not set here, no interceptor is installed and the destructor has
    // nothing to undo.
    if (!AComparaisonsParIcu) return;
    UErrorCode st = U_ZERO_ERROR;
    u_init(&st);
    Verifier(st, "u_init");
    // Set only once u_init has succeeded, since CreerComparateur relies on it to choose ICU.
    FChargee = true;
    FIntercepteur = NewObject<TIntercepteurCompareStringIcu>(this);
    DefinirIntercepteurCompareString(FIntercepteur);
}

TGestionIcu::~TGestionIcu()
{
    if (!FChargee) return;
    // Uninstalls the interceptor only if it is still this one, so that one installed later by
    // other code stays in place.
    if (IntercepteurCompareString() == FIntercepteur) DefinirIntercepteurCompareString(nullptr);
    FIntercepteur = nullptr;
}

RefPtr<IComparateurChaines> TGestionIcu::CreerComparateur(int32_t AForce, uint32_t ALCID)
{
    // Goes through the name, so an unknown LCID raises here even when the native comparer would be
    // used.
    return CreerComparateur(AForce, LCIDVersNomLocale(ALCID));
}

RefPtr<IComparateurChaines> TGestionIcu::CreerComparateur(int32_t AForce, const QString& ANomLocale)
{
    if (FChargee) return RefPtr<IComparateurChaines>(NewObject<TComparateurChainesIcu>(this, AForce, ANomLocale));
    return RefPtr<IComparateurChaines>(NewObject<TComparateurChainesNatif>(AForce, ANomLocale));
}

UCollator* TGestionIcu::OuvrirCollationneur(int32_t AForce, const QString& ANomLocale)
{
    // Turns "fr-FR" into the "fr_FR" form; the named QByteArray keeps the bytes alive during
    // ucol_open.
    const QByteArray nom = QString(ANomLocale).replace(QLatin1Char('-'), QLatin1Char('_')).toUtf8();   // zero-terminated
    UErrorCode st = U_ZERO_ERROR;
    UCollator* c = ucol_open(nom.constData(), &st);
    Verifier(st, "ucol_open");
    // The strength is cast without conversion, so the ForceIcu values must equal ICU's own
    // strength values.
    ucol_setAttribute(c, UCOL_STRENGTH, UColAttributeValue(AForce), &st);
    if (st > U_ZERO_ERROR) {
        // Nothing owns the collator yet, so it must be closed before the throw or it would leak.
        ucol_close(c);
        LeverErreurIcu(st, "ucol_setAttribute");
    }
    return c;
}

void TGestionIcu::FermerCollationneur(UCollator* ACollationneur)
{
    if (ACollationneur) ucol_close(ACollationneur);
}

int32_t TGestionIcu::ComparerCollationneur(UCollator* ACollationneur, const char16_t* A, int32_t ALongueurA,
                                           const char16_t* B, int32_t ALongueurB)
{
    // UCollationResult is already -1, 0 or 1, so the cast yields the comparers' convention without
    // any shift.
    return int32_t(ucol_strcoll(ACollationneur, reinterpret_cast<const UChar*>(A), ALongueurA,
                                reinterpret_cast<const UChar*>(B), ALongueurB));
}
