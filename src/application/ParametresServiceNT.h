#pragma once
// What a service of the product needs to be installed (identifier, title, description,
// executable, command-line parameters, dependencies, account), and whether this process runs as
// one of them. Header only: the user base's libraries derive from them without the application's.
#include "core/ClasseFinalisable.h"
#include "core/ObjetInterfacable.h"
#include "core/system/LigneDeCommande.h"
#include "security/TypeLoginChiffre.h"
#include <QString>
#include <QStringList>
#include <cstdint>

// Told what becomes of the parameters (the three arguments of Notifier).
struct ICompagnonParametresServicesNT : virtual IInterface
{
    VW_INTERFACE(ICompagnonParametresServicesNT, "{5B0E9C7A-2D43-4F61-8E17-C94A3B6D2F08}")
    virtual void Notifier(int32_t AEvenement, const QString& ATexte, IInterface* AObjet) = 0;
};

struct IParametresServicesNT : virtual IInterface
{
    VW_INTERFACE(IParametresServicesNT, "{EEF86A50-6129-4117-A006-BE19E2768419}")
    virtual QString GetIdentifiant() = 0;
    virtual QString GetTitre() = 0;
    virtual QString GetDescription() = 0;
    virtual QString GetExecutable() = 0;
    virtual QString GetParametresLigneDeCommande() = 0;
    virtual QStringList GetDependances() = 0;
    virtual TypeLoginChiffre GetLogin() = 0;
    virtual TypeMotDePasseChiffre GetMotDePasse() = 0;
    virtual void Notifier(int32_t AEvenement, const QString& ATexte, IInterface* AObjet) = 0;
};

class TParametresServiceNT : public TAvecInterfaces<TObjetInterfacable, IParametresServicesNT>
{
    VW_CLASS(TParametresServiceNT, TObjetInterfacable)
public:
    TParametresServiceNT(ICompagnonParametresServicesNT* ACompagnon, const QString& AIdentifiant,
                         const QString& ADescription = {}, const QString& AExecutable = {},
                         const QString& AParametresLigneDeCommande = {}, const QStringList& ADependances = {},
                         const TypeLoginChiffre& ALogin = {}, const TypeMotDePasseChiffre& AMotDePasse = {})
        : inherited(true), FCompagnon(ACompagnon), FIdentifiant(AIdentifiant), FDescription(ADescription),
          FExecutable(AExecutable), FParametresLigneDeCommande(AParametresLigneDeCommande), FDependances(ADependances),
          FLogin(ALogin), FMotDePasse(AMotDePasse)
    {
    }

    QString GetIdentifiant() override { return FIdentifiant; }
    QString GetTitre() override = 0;
    QString GetDescription() override { return FDescription; }
    QString GetExecutable() override { return FExecutable; }
    QString GetParametresLigneDeCommande() override { return FParametresLigneDeCommande; }
    QStringList GetDependances() override { return FDependances; }
    TypeLoginChiffre GetLogin() override { return FLogin; }
    TypeMotDePasseChiffre GetMotDePasse() override { return FMotDePasse; }
    // Passed to the companion; nothing without one.
    void Notifier(int32_t AEvenement, const QString& ATexte, IInterface* AObjet) override
    {
        if (FCompagnon) FCompagnon->Notifier(AEvenement, ATexte, AObjet);
    }

protected:
    RefPtr<ICompagnonParametresServicesNT> FCompagnon;
    QString FIdentifiant;
    QString FDescription;
    QString FExecutable;
    QString FParametresLigneDeCommande;
    QStringList FDependances;
    TypeLoginChiffre FLogin;
    TypeMotDePasseChiffre FMotDePasse;
};

// A service described field by field.
class TParametresServiceNTStd : public TParametresServiceNT
{
    VW_CLASS(TParametresServiceNTStd, TParametresServiceNT)
public:
    TParametresServiceNTStd(ICompagnonParametresServicesNT* ACompagnon, const QString& AIdentifiant,
                            const QString& ATitre = {}, const QString& ADescription = {}, const QString& AExecutable = {},
                            const QString& AParametresLigneDeCommande = {}, const QStringList& ADependances = {},
                            const TypeLoginChiffre& ALogin = {}, const TypeMotDePasseChiffre& AMotDePasse = {})
        : inherited(ACompagnon, AIdentifiant, ADescription, AExecutable, AParametresLigneDeCommande, ADependances, ALogin,
                    AMotDePasse),
          FTitre(ATitre)
    {
    }
    QString GetTitre() override { return FTitre; }

private:
    QString FTitre;
};

// Whether the running process is one of the product's services.
class TSingletonServiceNTVelloria : public TClasseNonInstanciable
{
    VW_CLASS(TSingletonServiceNTVelloria, TClasseNonInstanciable)
public:
    // Nothing here creates a host object: the switch "svc" ("-" or "/", any case) on the command
    // line decides, which the service manager puts at the end of every service's command line.
    static bool EstLance()
    {
        const int32_t n = TLigneDeCommande::ParamCount();
        for (int32_t i = 1; i <= n; ++i) {
            const QString p = TLigneDeCommande::ParamStr(i);
            if ((p.startsWith(u'-') || p.startsWith(u'/')) && p.mid(1).compare(QLatin1String("svc"), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
};
