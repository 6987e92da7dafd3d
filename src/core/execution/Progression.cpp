/*
 * Relays an operation's progress to a factory under a GUID drawn at construction: Instancier opens
 * the indicator there and the destructor's Liberer closes it. Value, bounds, options and
 * visibility are kept here, so reads of them do not call the factory and repeated settings are
 * dropped. Avancer goes through SetValeur, which clamps and then decides whether the factory hears
 * of the position.
 */
#include "core/execution/Progression.h"
#include "core/TempsUtc.h"
#include <limits>

TProgressionFabriqueAsync::TProgressionFabriqueAsync(IFabriqueProgressionAsync* AFabrique,
                                                     TVWPatienceOptions AOptions, const QString& ACaption)
    : inherited(true), FIdentifiant(TGUID::Creer()), FFabrique(AFabrique), FOptions(AOptions)
{
    FFabriqueLocale = Interroger<IFabriqueProgressionAsyncLocale>(AFabrique);
    // Must come before Instancier, so that a factory unable to report an interruption is not asked
    // to offer one: options 5 (bits 0 and 2) go out as 4.
    if (!FFabriqueLocale) FOptions.Exclure(TVWPatienceOption::VWPOAvecInterruption);
    FFabrique->Instancier(FIdentifiant, FOptions, ACaption);
}

TProgressionFabriqueAsync::~TProgressionFabriqueAsync()
{
    // An exception leaving a destructor would end the program, so none may escape.
    try {
        FFabrique->Liberer(FIdentifiant);
    } catch (...) {
        // a remote factory that went away: the indicator goes anyway
    }
}

bool TProgressionFabriqueAsync::Interruption()
{
    // A hidden indicator answers false without asking the factory, even if an interruption is
    // pending there.
    return FAffiche && FFabriqueLocale && FFabriqueLocale->Interruption(FIdentifiant);
}

void TProgressionFabriqueAsync::NettoyerInterruption()
{
    if (FFabriqueLocale) FFabriqueLocale->NettoyerInterruption(FIdentifiant);
}

void TProgressionFabriqueAsync::SetTitre(const QString& ATexte)
{
    FFabrique->SetChangeTitre(FIdentifiant, ATexte);
}

void TProgressionFabriqueAsync::SetTexteInfo(const QString& ATexte)
{
    FFabrique->SetTexteInfo(FIdentifiant, ATexte);
}

void TProgressionFabriqueAsync::SetValeur(int32_t AValeur)
{
    bool borneAtteinte = false;
    if (!Infinie()) {
        if (AValeur > FValeurMin) {
            if (AValeur >= FValeurMax) {
                borneAtteinte = true;
                AValeur = FValeurMax;
            }
        } else {
            borneAtteinte = true;
            AValeur = FValeurMin;
        }
    }
    FValeur = AValeur;
    // Compared with the last value sent, not with FValeur: after 10 sent and 20 held back, a
    // return to 10 sends nothing.
    if (AValeur == FValeurNotifiee) return;
    const int64_t maintenant = int64_t(TickCourantMs());
    // A value held back stays in FValeur alone; no timer sends it, only a later call can bring the
    // factory up to date.
    if (!borneAtteinte && maintenant < FProchaineNotification) return;
    FProchaineNotification = maintenant + IntervalleNotificationMs;
    FValeurNotifiee = AValeur;
    FFabrique->SetValeur(FIdentifiant, AValeur);
}

int32_t TProgressionFabriqueAsync::GetValeurMin()
{
    return Infinie() ? 0 : FValeurMin;
}

void TProgressionFabriqueAsync::SetValeurMin(int32_t AValeur)
{
    if (AValeur == FValeurMin || Infinie()) return;
    FValeurMin = AValeur;
    // The factory gets the bound but not the moved value; FValeurNotifiee stays as it was, so the
    // next SetValeur can still send it.
    if (FValeur < AValeur) FValeur = AValeur;
    FFabrique->SetValeurMin(FIdentifiant, AValeur);
}

int32_t TProgressionFabriqueAsync::GetValeurMax()
{
    return Infinie() ? std::numeric_limits<int32_t>::max() : FValeurMax;
}

void TProgressionFabriqueAsync::SetValeurMax(int32_t AValeur)
{
    if (AValeur == FValeurMax || Infinie()) return;
    FValeurMax = AValeur;
    if (FValeur > AValeur) FValeur = AValeur;
    FFabrique->SetValeurMax(FIdentifiant, AValeur);
}

void TProgressionFabriqueAsync::Avancer(int32_t APas)
{
    // wraps rather than overflows, as 32-bit arithmetic does
    const int64_t v = FOptions.Contient(TVWPatienceOption::VWPODecroissant) ? int64_t(FValeur) - APas
                                                                            : int64_t(FValeur) + APas;
    // With VWPODecroissant and the default bounds, a step of 5 from 3 gives -2, which SetValeur
    // stores as 0 and sends at once unless 0 was the last value sent.
    SetValeur(int32_t(uint32_t(v)));
}

void TProgressionFabriqueAsync::SetOptions(TVWPatienceOptions AOptions)
{
    if (!FFabriqueLocale) FOptions.Exclure(TVWPatienceOption::VWPOAvecInterruption);
    if (AOptions == FOptions) return;
    FOptions = AOptions;
    FFabrique->SetOptions(FIdentifiant, AOptions);
}

QRect TProgressionFabriqueAsync::GetScreenRect()
{
    return FFabriqueLocale ? FFabriqueLocale->GetScreenRect(FIdentifiant) : QRect();
}

void TProgressionFabriqueAsync::Afficher()
{
    if (FAffiche) return;
    FAffiche = true;
    FFabrique->Afficher(FIdentifiant);
}

void TProgressionFabriqueAsync::Masquer()
{
    if (!FAffiche) return;
    FAffiche = false;
    FFabrique->Masquer(FIdentifiant);
}

// Each call opens a separate indicator, with its own GUID, on the one wrapped factory.
RefPtr<IProgression> TFabriqueProgression::NouvelleProgression(TVWPatienceOptions AOptions, const QString& ACaption)
{
    return CreerProgressionFabriqueAsync(FFabrique.Get(), AOptions, ACaption);
}

RefPtr<IFabriqueProgression> CreerFabriqueProgression(IFabriqueProgressionAsync* AFabrique)
{
    return RefPtr<IFabriqueProgression>(NewObject<TFabriqueProgression>(AFabrique));
}

RefPtr<IProgression> CreerProgressionFabriqueAsync(IFabriqueProgressionAsync* AFabrique, TVWPatienceOptions AOptions,
                                                   const QString& ACaption)
{
    return RefPtr<IProgression>(NewObject<TProgressionFabriqueAsync>(AFabrique, AOptions, ACaption));
}
