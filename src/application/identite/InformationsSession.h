#pragma once
// The application information of the maker's common programs (its country read from the
// distribution file beside the executable), the information of the application's own session
// and of a client executable's session, and the look-ups of the process's application
// information.
#include "application/identite/InformationApplication.h"
#include "core/Guid.h"

class TInformationApplicationCommuneVelloria : public TInformationApplication
{
    VW_CLASS(TInformationApplicationCommuneVelloria, TInformationApplication)
public:
    // AFichierDistribution: empty for the file beside the executable.
    TInformationApplicationCommuneVelloria(TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre,
                                           bool ALireFichierDistribution, TypePaysDistribution APaysParDefaut,
                                           uint8_t ASourceEnvironnement, const QString& AFichierDistribution = QString());

    // The executable's folder, its file name with ".distrib" for extension.
    static QString CheminFichierDistribution();
    // The country named by the file's one line "PAYSDISTRIBUTION=<name>" (trimmed, upper-cased);
    // false and APays untouched when the file is missing, unreadable or names no country.
    static bool LirePaysDistribution(const QString& AFichier, TypePaysDistribution& APays);

private:
    struct TypePaysLu
    {
        TypePaysDistribution Pays;
        bool Incorrect;
    };
    static TypePaysLu PaysLu(bool ALire, TypePaysDistribution APaysParDefaut, const QString& AFichier);
    TInformationApplicationCommuneVelloria(TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre,
                                           const TypePaysLu& APays, uint8_t ASourceEnvironnement);
};

struct IInformationsSessionApplicative : virtual IInterface
{
    VW_INTERFACE(IInformationsSessionApplicative, "{76A9EDBD-EE28-45B0-A161-A154380EED4D}")
    virtual TypeProduitVelloriaWorks GetProduit() = 0;
    virtual TypeGenreApplicationVelloria GetGenre() = 0;
    virtual TypeVersion GetVersion() = 0;
};

class TInformationsSessionApplicative : public TAvecInterfaces<TObjetInterfacable, IInformationsSessionApplicative>
{
    VW_CLASS(TInformationsSessionApplicative, TObjetInterfacable)
public:
    TInformationsSessionApplicative(TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre,
                                    const TypeVersion& AVersion)
        : inherited(true), FProduit(AProduit), FGenre(AGenre), FVersion(AVersion)
    {
    }
    TypeProduitVelloriaWorks GetProduit() override { return FProduit; }
    TypeGenreApplicationVelloria GetGenre() override { return FGenre; }
    TypeVersion GetVersion() override { return FVersion; }

private:
    const TypeProduitVelloriaWorks FProduit;
    const TypeGenreApplicationVelloria FGenre;
    const TypeVersion FVersion;
};

struct IInformationsSessionClientExecutable : virtual IInterface
{
    VW_INTERFACE(IInformationsSessionClientExecutable, "{A0C68666-248B-4A29-BFD0-222A243F4864}")
    virtual TypeProduitVelloriaWorks GetProduit() = 0;
    virtual TypeGenreApplicationVelloria GetGenre() = 0;
    virtual TypeVersion GetVersion() = 0;
    virtual uint8_t GetCode() = 0;
    virtual QString GetPoste() = 0;
    virtual bool GetIdentifiantConnu() = 0;
    virtual TGUID GetIdentifiant() = 0;
    virtual void SetIdentifiant(const TGUID& AIdentifiant) = 0;
};

class TInformationsSessionClientExecutable
    : public TAvecInterfaces<TObjetInterfacable, IInformationsSessionClientExecutable>
{
    VW_CLASS(TInformationsSessionClientExecutable, TObjetInterfacable)
public:
    TInformationsSessionClientExecutable(TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenre,
                                         const TypeVersion& AVersion, uint8_t ACode, const QString& APoste,
                                         bool AIdentifiantConnu, const TGUID& AIdentifiant)
        : inherited(true), FProduit(AProduit), FGenre(AGenre), FVersion(AVersion), FCode(ACode), FPoste(APoste),
          FIdentifiantConnu(AIdentifiantConnu), FIdentifiant(AIdentifiant)
    {
    }
    TypeProduitVelloriaWorks GetProduit() override { return FProduit; }
    TypeGenreApplicationVelloria GetGenre() override { return FGenre; }
    TypeVersion GetVersion() override { return FVersion; }
    uint8_t GetCode() override { return FCode; }
    QString GetPoste() override { return FPoste; }
    bool GetIdentifiantConnu() override { return FIdentifiantConnu; }
    TGUID GetIdentifiant() override { return FIdentifiant; }
    void SetIdentifiant(const TGUID& AIdentifiant) override
    {
        FIdentifiant = AIdentifiant;
        FIdentifiantConnu = true;
    }

private:
    const TypeProduitVelloriaWorks FProduit;
    const TypeGenreApplicationVelloria FGenre;
    const TypeVersion FVersion;
    const uint8_t FCode;
    const QString FPoste;
    bool FIdentifiantConnu;
    TGUID FIdentifiant;
};

// The process's application information: Get raises the dictionary's error when none is
// registered; TryGet gives false and nil.
RefPtr<IInformationApplication> GetInformationApplication();
bool TryGetInformationApplication(RefPtr<IInformationApplication>& AInformation);
