// The test data server's login on a base that has no super-administrator yet (option
// "premier-superadmin", with "login"): a console's silent login is taken and answered with "a first
// super-administrator is needed"; "premier-superadmin-refus=<message>" refuses the first creation
// with that message. Each creation goes to the journal as
// "IServiceASGestionUtilisateurs.CreerPremierSuperAdministrateur <name> <first name> <login>",
// never with the password; once one is made, silent logins end and he logs in with his password.
// "premier-superadmin-nouvelle-base": the base starts with its administrator and the logins as usual;
// a new base has no super-administrator (NouvelleBase, from the base files' creation), and the next
// silent login is answered so.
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
        ErreurCreation = Actif ? Refus : QString();
        Instance = this;
    }
    ~TServeurLoginPremierSuperAdminEssai() override { Instance = nullptr; }

    // The base just created has no super-administrator: the next silent login says so.
    static void NouvelleBase()
    {
        if (!Instance) return;
        Instance->JetonValide = true;
        Instance->OctetCreation = 1;
        Instance->ErreurCreation = Refus;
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
        if (AOption == QLatin1String("premier-superadmin-nouvelle-base")) return ApresNouvelleBase = true;
        if (!AOption.startsWith(refus)) return false;
        Refus = AOption.mid(refus.size());
        return true;
    }

    static inline bool Actif = false;
    static inline bool ApresNouvelleBase = false;
    static inline TServeurLoginPremierSuperAdminEssai* Instance = nullptr;
    static inline QString Refus;
};
