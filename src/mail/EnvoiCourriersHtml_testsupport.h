#pragma once
// For the tests of the sending: a send method that plays the SMTP client's part on the calling
// thread (records asked once, each accepted or refused by its recipients), a progress indicator
// that keeps what it was told, and an end-of-sending callback that keeps its result.
#include "testing/ProgressionRelevee.h"
#include "core/execution/Progression.h"
#include "mail/EnvoiCourriersHtml.h"
#include "mail/GestionnaireMethodeEnvoiEMail.h"
#include "mail/MethodeSmtp.h"
#include <QSet>

class TMethodeSmtpEssai : public TMethodeSmtp
{
    VW_CLASS(TMethodeSmtpEssai, TMethodeSmtp)
public:
    using inherited::inherited;

    // A record with one of these addresses fails with the reason (empty: no reason).
    QSet<QString> AdressesRefusees;
    QString RaisonRefus = QStringLiteral("550 refusé");
    QString ErreurEchange;   // reported once, when not empty
    TypeCourriersSmtp Recus;
    bool Complets = true;

    bool ParametresComplets() override { return Complets; }

protected:
    void EnvoyerAvecCallBack(ICallBackClientSmtp* ACallBack) override;
};

class TConstructeurEssai : public TConstructeurMethodeEnvoiEMail
{
    VW_CLASS(TConstructeurEssai, TConstructeurMethodeEnvoiEMail)
public:
    TConstructeurEssai(bool AAccepte, QString ANom) : FAccepte(AAccepte), FNom(std::move(ANom)) {}

    bool PeutConstruire(const TypeParametresSmtp&) override { return FAccepte; }
    RefPtr<IMethodeEnvoiEMail> Construire(const TypeParametresSmtp& AParametres) override;
    // The methods built, in order, with the name of the builder as their refusal reason.
    std::vector<RefPtr<TMethodeSmtpEssai>> Construites;

private:
    bool FAccepte;
    QString FNom;
};

using TProgressionEssai = TProgressionRelevee;

class TCallbackEMailEssai : public TAvecInterfaces<TObjetInterfacable, ICallbackEMail>
{
    VW_CLASS(TCallbackEMailEssai, TObjetInterfacable)
public:
    TCallbackEMailEssai() : inherited(true) {}
    RefPtr<IResultat> Resultat;
    int32_t Appels = 0;

    void SurFinEnvoi(RefPtr<IResultat> AResultat, const QString&) override
    {
        Resultat = AResultat;
        ++Appels;
    }
};

// Settings with a sender account of that address.
TypeParametresSmtp ParametresEssai(const QString& AAdresseExpediteur);
