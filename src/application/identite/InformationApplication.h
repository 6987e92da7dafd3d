#pragma once
// Who the running process is: product, kind of application, version, platform, distribution
// country, the names built from them, the commercial year of a version and the deployment
// environment.
#include "application/identite/Version.h"
#include "core/ObjetInterfacable.h"
#include "serialisation/types/PaysDistribution.h"
#include "serialisation/types/ProduitVelloriaWorks.h"
#include <QString>

VW_ENUM(TypeGenreApplicationVelloria, uint8_t, GAV_Monoposte, GAV_Client, GAV_ServeurDonnees, GAV_Relais,
        GAV_ServeurHttp, GAV_Controleur, GAV_ServiceWeb, GAV_AdminServeurDonnees, GAV_AdminRelais,
        GAV_AdminServeurHttp, GAV_AdminControleur, GAV_AdminServiceWeb, GAV_RedoDuro, GAV_Indefini, GAV_Surveillant,
        GAV_AdminClientEchangeData, GAV_ClientEchangeData);

// The product's code text ("MERIDAL" for PVW_MD; empty for none or an unknown value) and its
// display name (the code, or the primary-school edition's own name).
QString CodeProduit(TypeProduitVelloriaWorks AProduit);
QString LibelleProduit(TypeProduitVelloriaWorks AProduit);
// The country's name ("FRANCE") and two-letter code ("FR").
QString NomPaysDistribution(TypePaysDistribution APays);
QString CodePaysDistribution(TypePaysDistribution APays);
// The short code of a kind, used in folder and pipe names; empty beyond the last kind.
QString CodeGenreApplication(TypeGenreApplicationVelloria AGenre);
// The application name of a kind for a product name; the product name alone beyond the last kind.
QString NomApplicationPourGenre(const QString& ANomProduit, TypeGenreApplicationVelloria AGenre);

// Options of GetNomAvecVersion and its kin.
namespace OptionsNomVersion {
inline constexpr uint32_t SansNom = 1;
inline constexpr uint32_t AvecGenre = 2;
inline constexpr uint32_t AvecPlateforme = 16;
} // namespace OptionsNomVersion

// Where the deployment environment is read from.
namespace SourceEnvironnement {
inline constexpr uint8_t Aucune = 0;
inline constexpr uint8_t Registre = 1;
inline constexpr uint8_t VariableEnvironnement = 2;
} // namespace SourceEnvironnement

struct IInformationApplication : virtual IInterface
{
    VW_INTERFACE(IInformationApplication, "{BA438C2C-D1FB-4457-82B3-52BF1C57E4E1}")
    virtual TypeVersion GetVersion() = 0;
    virtual QString GetNomProduit() = 0;
    virtual QString GetNomApplication() = 0;
    virtual QString GetNomCommercial() = 0;
    virtual QString GetNom() = 0;
    virtual QString GetCodeGenre() = 0;
    virtual TypePaysDistribution GetPaysDistribution() = 0;
    virtual QString GetVersionCommerciale() = 0;
    virtual TypeProduitVelloriaWorks GetProduit() = 0;
    virtual TypePlateforme GetPlateforme() = 0;
    virtual TypeGenreApplicationVelloria GetGenre() = 0;
    virtual bool GetInstallationIncorrecte() = 0;
    virtual uint8_t GetEnvironnementDeploiement() = 0;
    // With the registry as source the value is also written there (errors raise).
    virtual void SetEnvironnementDeploiement(uint8_t AValeur) = 0;
    virtual QString GetNomAvecVersion(int32_t ANombreNumeros, uint32_t AOptions) = 0;
    virtual QString GetNomAvecVersionDe(const TypeVersion& AVersion, int32_t ANombreNumeros, uint32_t AOptions) = 0;
    virtual QString GetNomPourProduitEtGenre(const TypeVersion& AVersion, int32_t ANombreNumeros, uint32_t AOptions,
                                             TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre) = 0;
    virtual uint32_t AnneeVersionProduit(TypeProduitVelloriaWorks AProduit, uint32_t AMajeur, int32_t ADecalage) = 0;
    virtual uint32_t AnneeVersion(uint32_t AMajeur) = 0;
    virtual QString AnneeVersionEnChaine(uint32_t AMajeur) = 0;
    virtual bool EnvironnementDeploiementConnu() = 0;
};

class TInformationApplication : public TAvecInterfaces<TObjetInterfacable, IInformationApplication>
{
    VW_CLASS(TInformationApplication, TObjetInterfacable)
public:
    TInformationApplication(const QString& ANom, TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre,
                            const TypeVersion& AVersion, TypePlateforme APlateforme, TypePaysDistribution APays,
                            uint8_t ASourceEnvironnement);
    // The running executable's version and platform.
    TInformationApplication(const QString& ANom, TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre,
                            TypePaysDistribution APays, uint8_t ASourceEnvironnement);

    TypeVersion GetVersion() override { return FVersion; }
    QString GetNomProduit() override { return FNomProduit; }
    QString GetNomApplication() override { return FNomApplication; }
    QString GetNomCommercial() override { return FNomCommercial; }
    QString GetNom() override { return FNom; }
    QString GetCodeGenre() override { return FCodeGenre; }
    TypePaysDistribution GetPaysDistribution() override { return FPaysDistribution; }
    QString GetVersionCommerciale() override { return FVersionCommerciale; }
    TypeProduitVelloriaWorks GetProduit() override { return FProduit; }
    TypePlateforme GetPlateforme() override { return FPlateforme; }
    TypeGenreApplicationVelloria GetGenre() override { return FGenre; }
    bool GetInstallationIncorrecte() override { return FInstallationIncorrecte; }
    uint8_t GetEnvironnementDeploiement() override { return FEnvironnementDeploiement; }
    void SetEnvironnementDeploiement(uint8_t AValeur) override;
    QString GetNomAvecVersion(int32_t ANombreNumeros, uint32_t AOptions) override;
    QString GetNomAvecVersionDe(const TypeVersion& AVersion, int32_t ANombreNumeros, uint32_t AOptions) override;
    QString GetNomPourProduitEtGenre(const TypeVersion& AVersion, int32_t ANombreNumeros, uint32_t AOptions,
                                     TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre) override;
    uint32_t AnneeVersionProduit(TypeProduitVelloriaWorks AProduit, uint32_t AMajeur, int32_t ADecalage) override;
    uint32_t AnneeVersion(uint32_t AMajeur) override { return AnneeVersionProduit(FProduit, AMajeur, 0); }
    QString AnneeVersionEnChaine(uint32_t AMajeur) override { return QString::number(AnneeVersion(AMajeur)); }
    bool EnvironnementDeploiementConnu() override { return FSourceEnvironnement != SourceEnvironnement::Aucune; }

    // The environment names, by position.
    static QString NomEnvironnement(uint8_t AValeur);

protected:
    // For the subclass that reads the distribution file.
    void SetInstallationIncorrecte(bool AValeur) { FInstallationIncorrecte = AValeur; }

private:
    void LireEnvironnement();

    QString FNom;
    TypeProduitVelloriaWorks FProduit;
    TypeGenreApplicationVelloria FGenre;
    TypeVersion FVersion;
    TypePlateforme FPlateforme;
    TypePaysDistribution FPaysDistribution;
    uint8_t FEnvironnementDeploiement = 0;
    uint8_t FSourceEnvironnement;
    QString FVersionCommerciale;
    QString FNomProduit;
    QString FNomApplication;
    QString FNomCommercial;
    QString FCodeGenre;
    bool FInstallationIncorrecte = false;
};

// Same name (exact), product, kind, first ANombreNumeros version numbers and country.
bool EstMemeApplication(IInformationApplication* A, IInformationApplication* B, int32_t ANombreNumeros);

// The registry key of the environment (current user), the value being named by the executable's
// full path, and the variable read with the environment as source.
inline constexpr char CleEnvironnementDeploiement[] = "\\Software\\Velloria Works\\EnvironnementDeploiement";
inline constexpr char VariableEnvironnementDeploiement[] = "VW_ENVIRONNEMENT";
