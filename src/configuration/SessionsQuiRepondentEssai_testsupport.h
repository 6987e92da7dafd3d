#pragma once
// Sessions whose user answers the proxies' credential demands (or refuses them, Repondre false)
// with a fixed identifier and password, and counts the demands.
#include "configuration/SessionsClientsHttp.h"
#include <atomic>

class TSessionsQuiRepondentEssai : public TSessionsClientsHttp
{
    VW_CLASS(TSessionsQuiRepondentEssai, TSessionsClientsHttp)
public:
    using inherited::inherited;
    std::atomic<int32_t> Demandes{0};
    bool Repondre = true;
    QString Identifiant = QStringLiteral("prof");
    QString MotDePasse = QStringLiteral("secret");

protected:
    bool DemanderInfoAuthProxy(const QString&, TypeInfoAuthHttp& AInfoAuth) override
    {
        ++Demandes;
        AInfoAuth.Identifiant = TypeLoginChiffre::Create(Identifiant);
        AInfoAuth.MotDePasse = TypeMotDePasseChiffre::Create(MotDePasse);
        return Repondre;
    }
};
