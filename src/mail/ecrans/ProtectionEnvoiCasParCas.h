#pragma once
// The confirmation asked, case by case, before mail from an internal sender leaves for addresses
// outside the internal domains.
#include "mail/ProtectionEnvoi.h"
#include <functional>

VW_RESOURCESTRING_EXTERNE(SConfirmerEnvoiHorsDomaines);
VW_RESOURCESTRING_EXTERNE(STitreConfirmerEnvoiHorsDomaines);

class TProtectionEnvoiCasParCas : public TProtectionEnvoi
{
    VW_CLASS(TProtectionEnvoiCasParCas, TProtectionEnvoi)
public:
    explicit TProtectionEnvoiCasParCas(const TypeConfigProtectionEnvoi& AConfig) : inherited(AConfig, false) {}
    bool Confirmer(const QStringList& ADestinatairesExternes) override;

    // The box; tests answer in its place (the text, the caption: the modal result).
    static std::function<int32_t(const QString&, const QString&)>& Question();
};

class TInstanciateurProtectionEnvoiCasParCas : public TInstanciateurProtectionEnvoi
{
    VW_CLASS(TInstanciateurProtectionEnvoiCasParCas, TInstanciateurProtectionEnvoi)
public:
    using inherited::inherited;
    RefPtr<IProtectionEnvoi> CreerProtection() override;
};

// The internal domains of the console's protection.
TypeConfigProtectionEnvoi ConfigProtectionEnvoiConsole();
