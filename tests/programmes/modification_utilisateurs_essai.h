// The test controller's side of the users list's changes: the identity-source identifiers'
// service on TCP, and the users whose changes are refused ("refus=" logins), over the base
// handed on TCP; each call goes to the controller's journal ("IServiceIdSourceIdentifiant.<op>").
#pragma once
#include "baseutilisateurs/ServicesUtilisateursEssai_testsupport.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "utilisateurs_tcp_essai.h"

#include <QStringList>

class TModificationUtilisateursEssai
{
public:
    TModificationUtilisateursEssai(TListeProxiesServicesInvocables* AListe, TServiceUtilisateurTcpEssai* AUtilisateurs, TBaseXiUTI* ABase,
                                   const QStringList& ARefus)
    {
        TRefusUtilisateursEssai& refus = AUtilisateurs->Refus;
        for (const QString& l : ARefus) refus.LoginsRefuses.insert(l);
        // a plain error travels without the table's context
        refus.ResultatsTableau = false;
        FIdentifiants = NewObject<TServiceIdSourceIdentifiantEssai>(AListe, &FJournal, ABase, &refus);
        FIdentifiants->SurAppel = [ABase](const QString& AOperation, uint32_t AUtilisateur) {
            const TXiUtilisateur* t = ABase->XiUtilisateur();
            ScriptServeurEssai().Recevoir(QStringLiteral("IServiceIdSourceIdentifiant"), AOperation,
                                          {AUtilisateur && t->ArticleExiste(AUtilisateur) ? t->GetLogin(AUtilisateur).EnClair() : QString()});
        };
    }

private:
    TJournalServicesFactices FJournal;
    RefPtr<TServiceIdSourceIdentifiantEssai> FIdentifiants;
};
