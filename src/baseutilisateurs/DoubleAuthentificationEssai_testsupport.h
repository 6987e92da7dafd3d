#pragma once
// The two-factor service of a test server over a base's tables: a new PIN for a user of the PIN
// strategy (six digits from the system's random source), refused for any other. What the calls
// were goes to the journal without the PIN.
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "sessions/types/SecuriteMotDePasse.h"

#include <QRandomGenerator>
#include <functional>

VW_BU_SERVICE_BOUCHONNE(IServiceGestionDoubleAuthentification, VW_SERVICE_IServiceGestionDoubleAuthentification)

class TServiceDoubleAuthentificationEssai : public IServiceGestionDoubleAuthentificationBouchonne
{
    VW_CLASS(TServiceDoubleAuthentificationEssai, IServiceGestionDoubleAuthentificationBouchonne)
public:
    TServiceDoubleAuthentificationEssai(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseXiUTI* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    // Called with the login and whether the devices go too, before the answer.
    std::function<void(const QString&, bool)> SurAppel;
    QString DernierCode;   // for the tests' own checks, never journaled
    std::function<void(const QString&)> SurNouveauCode;   // the PIN drawn, for a scenario's own check

    void ReInitialiserCodePIN(uint32_t AUtilisateur, bool AEffacerSourcesConnexions, TSortie<QString> ANouveauCodePIN) override
    {
        TXiUtilisateur* t = FBase->XiUtilisateur();
        const QString login = t->ArticleExiste(AUtilisateur) ? t->GetLogin(AUtilisateur).EnClair() : QString();
        Journal->Appel(QStringLiteral("ReInitialiserCodePIN %1 %2").arg(login, AEffacerSourcesConnexions ? "effacer" : "garder"));
        if (SurAppel) SurAppel(login, AEffacerSourcesConnexions);
        if (login.isEmpty()) throw Exception(QStringLiteral("Utilisateur inconnu"));
        TypeUtilisateur u = t->GetArticle(AUtilisateur);
        if (u.GestionDoubleAuthentification.Mode != TypeModeGestionDoubleAuthentification::MGDA_SaisieCodePIN)
            throw Exception(QStringLiteral("Cet utilisateur n'a pas choisi la saisie d'un code PIN"));
        DernierCode = QString::number(100000 + QRandomGenerator::system()->bounded(900000));
        u.GestionDoubleAuthentification.Temporaire_ = true;
        t->ModifierAvecControle(AUtilisateur, u);
        if (SurNouveauCode) SurNouveauCode(DernierCode);
        ANouveauCodePIN = DernierCode;
    }

private:
    TBaseXiUTI* FBase;
};
