#pragma once
// The send protection: mail sent from an internal context (a sender of an internal domain, or an
// internal workstation) may not go to addresses outside the internal domains without consent.
#include "core/ObjetInterfacable.h"
#include "network/ParametresInternet.h"
#include <QString>
#include <QStringList>
#include <functional>

// What a deployment says is internal: its domains ("exemple.org" or "@exemple.org") and the
// test of an internal workstation. Empty: nothing is internal, no protection.
struct TypeConfigProtectionEnvoi
{
    QStringList DomainesInternes;
    std::function<bool()> EstPosteInterne;

    // The domain of the address (after its last "@"), without letter case, is an internal
    // domain or below one. A display name does not count.
    bool EstAdresseInterne(const QString& AAdresse) const;
};

class TProtectionEnvoi : public TAvecInterfaces<TObjetInterfacable, IProtectionEnvoi>
{
    VW_CLASS(TProtectionEnvoi, TObjetInterfacable)
public:
    TProtectionEnvoi(const TypeConfigProtectionEnvoi& AConfig, bool ARefuserDirectement);

    bool Verifier() override;
    void SetCourriers(const TListeCourriersHtml* ACourriers) override { FCourriers = ACourriers; }

    // The outside recipients (name-and-address texts, sorted): True to send all the same.
    virtual bool Confirmer(const QStringList& ADestinatairesExternes);

private:
    const TListeCourriersHtml* FCourriers = nullptr;
    bool FRefuserDirectement;
    TypeConfigProtectionEnvoi FConfig;
};

struct IInstanciateurProtectionEnvoi : virtual IInterface
{
    VW_INTERFACE(IInstanciateurProtectionEnvoi, "{9BF9B82A-6335-4B45-986E-C76EDAA417E5}")
    // Nil when the sending needs no protection.
    virtual RefPtr<IProtectionEnvoi> Instancier(const TypeParametresSmtp& AParametres) = 0;
};

class TInstanciateurProtectionEnvoi : public TAvecInterfaces<TObjetInterfacable, IInstanciateurProtectionEnvoi>
{
    VW_CLASS(TInstanciateurProtectionEnvoi, TObjetInterfacable)
public:
    explicit TInstanciateurProtectionEnvoi(const TypeConfigProtectionEnvoi& AConfig);

    RefPtr<IProtectionEnvoi> Instancier(const TypeParametresSmtp& AParametres) override;
    // The base refuses outright at the first outside recipient.
    virtual RefPtr<IProtectionEnvoi> CreerProtection();

protected:
    const TypeConfigProtectionEnvoi& Config() const { return FConfig; }

private:
    TypeConfigProtectionEnvoi FConfig;
};
