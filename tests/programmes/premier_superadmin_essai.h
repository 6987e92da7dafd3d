// The test data server's login on a base that has no super-administrator yet (option
// "premier-superadmin", with "login"): a console's silent login is taken and answered with "a first
// super-administrator is needed"; "premier-superadmin-refus=<message>" refuses the first creation
// with that message. Each creation goes to the journal as
// "IServiceASGestionUtilisateurs.CreerPremierSuperAdministrateur <name> <first name> <login>",
// never with the password; once one is made, silent logins end and he logs in with his password.
#pragma once
#include "servers/LoginServeurEssai_testsupport.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"

class TServeurLoginPremierSuperAdminEssai : public TServeurLoginEssai
{
    VW_CLASS(TServeurLoginPremierSuperAdminEssai, TServeurLoginEssai)
public:
    TServeurLoginPremierSuperAdminEssai()
    {
        JetonValide = Actif;
        OctetCreation = Actif ? 1 : 0;
        ErreurCreation = Refus;
    }

    void CreerPremierSuperAdministrateur(const QString& ANom, const QString& APrenom, const TypeLoginChiffre& ALogin,
                                         const TypeMotDePasseChiffre& AMotDePasse) override
    {
        ScriptServeurEssai().Recevoir(QStringLiteral("IServiceASGestionUtilisateurs"), QStringLiteral("CreerPremierSuperAdministrateur"),
                                      {ANom, APrenom, ALogin.EnClair()});
        inherited::CreerPremierSuperAdministrateur(ANom, APrenom, ALogin, AMotDePasse);
        JetonValide = false;
        OctetCreation = 0;
    }

    static bool LireOption(const QString& AOption)
    {
        static const QString refus = QStringLiteral("premier-superadmin-refus=");
        if (AOption == QLatin1String("premier-superadmin")) return Actif = true;
        if (!AOption.startsWith(refus)) return false;
        Refus = AOption.mid(refus.size());
        return true;
    }

    static inline bool Actif = false;
    static inline QString Refus;
};
