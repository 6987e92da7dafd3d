// The test controller's two-factor service on TCP: a new PIN for a user of the PIN strategy,
// over the base handed on TCP; each call goes to the controller's journal as
// "IServiceGestionDoubleAuthentification.ReInitialiserCodePIN <login> <effacer|garder>", never
// with the PIN. The fixture's "pin <login> <email> <civility> <first name> <last name>" line makes
// such a user (a name may hold blanks as "_"). With a file of the scenario's own, each PIN drawn is
// written there alone (mode 600), so that the scenario can tell the window shows the controller's.
#pragma once
#include "baseutilisateurs/DoubleAuthentificationEssai_testsupport.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"

#include <QFile>
#include <QStringList>

class TCodePINControleurEssai
{
public:
    TCodePINControleurEssai(TListeProxiesServicesInvocables* AListe, TBaseXiUTI* ABase, const QString& AFichierCodes = {})
    {
        FService = NewObject<TServiceDoubleAuthentificationEssai>(AListe, &FJournal, ABase);
        if (!AFichierCodes.isEmpty())
            FService->SurNouveauCode = [AFichierCodes](const QString& ACode) {
                QFile f(AFichierCodes);
                if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
                    f.write(ACode.toLatin1());
                }
            };
        FService->SurAppel = [](const QString& ALogin, bool AEffacer) {
            ScriptServeurEssai().Recevoir(QStringLiteral("IServiceGestionDoubleAuthentification"), QStringLiteral("ReInitialiserCodePIN"),
                                          {ALogin, AEffacer ? QStringLiteral("effacer") : QStringLiteral("garder")});
        };
    }

    static bool LireLigne(TBaseXiUTI* ABase, const QStringList& AMots)
    {
        if (AMots.value(0) != QLatin1String("pin") || AMots.size() < 6) return false;
        const auto texte = [](const QString& A) { return QString(A).replace(u'_', u' '); };
        TXiUtilisateur* t = ABase->XiUtilisateur();
        TypeUtilisateur u{};
        t->ValeursParDefaut(u);
        u.SecretAuthentification.Login = TypeLoginChiffre::Create(AMots[1]);
        u.Email = t->ChiffrerChaineSensible(AMots[2]);
        u.Civilite = texte(AMots[3]);
        u.Prenom = texte(AMots[4]);
        u.Nom = texte(AMots[5]);
        u.GestionDoubleAuthentification.Mode = TypeModeGestionDoubleAuthentification::MGDA_SaisieCodePIN;
        return t->CreerAvecControle(u) != 0;
    }

private:
    TJournalServicesFactices FJournal;
    RefPtr<TServiceDoubleAuthentificationEssai> FService;
};
