#include "serialisation/options/OptionsVerification.h"
#include "core/ResourceString.h"
#include "core/containers/ContainerErrors.h"

VW_RESOURCESTRING(SRapportVerificationIntrouvable, "Élément introuvable");

TImplOptionsVerification::TImplOptionsVerification(uint8_t AOptions, const TRapportsVerification& ARapports)
    : inherited(true), FOptions(AOptions)
{
    if (ARapports.isEmpty()) return;
    FRapports = ARapports;
    FOptions |= OptionVerificationAvecRapports;
    for (const RefPtr<TRapportVerification>& r : ARapports) {
        if (FRapportsParNom.contains(r->Nom())) Conteneurs::LeverDoublon();
        FRapportsParNom.insert(r->Nom(), r);
    }
}

RefPtr<TRapportVerification> TImplOptionsVerification::GetRapport(const QString& ANom)
{
    if (FRapports.isEmpty()) return {};
    const auto i = FRapportsParNom.constFind(ANom);
    if (i == FRapportsParNom.constEnd()) throw EListError(LoadResString(SRapportVerificationIntrouvable));
    return *i;
}

RefPtr<IOptionsVerification> CreerOptionsVerification(uint8_t AOptions, const TRapportsVerification& ARapports)
{
    return RefPtr<IOptionsVerification>(NewObject<TImplOptionsVerification>(AOptions, ARapports));
}
