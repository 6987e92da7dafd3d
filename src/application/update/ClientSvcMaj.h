#pragma once
// The update-service client as the rest of the program reaches it: the facade over the
// low-level client, with the two update procedures its descendants carry out, and the headless
// descendants.
#include "application/update/ClientBasNiveauSvcMaj.h"
#include "serialisation/formateurs/JournalEvenements.h"

struct IClientSvcMaj : virtual ISourceJournalEvenements
{
    VW_INTERFACE(IClientSvcMaj, "{58DA1C67-183D-4814-A268-A8C518F3A919}")
    virtual bool EstConnecte() = 0;
    virtual bool ServiceTelechargementAccessible() = 0;
    virtual TypeParamClientSvcMaj GetParam() = 0;
    virtual void SetParam(const TypeParamClientSvcMaj& AParam) = 0;
    virtual RefPtr<IInformationApplication> GetInformationApplication() = 0;
    virtual TypeVersion GetMeilleureVersion() = 0;
    virtual void SetMeilleureVersion(const TypeVersion& AVersion) = 0;
    virtual void Demarrer() = 0;
    virtual void AttendreConnexionServiceMaj() = 0;
    // True when the service is stopping the program for the update.
    virtual bool LancerMiseAJour() = 0;
    virtual bool MajProgrammee(TypeProduitVelloriaWorks& AProduit, TypeGenreApplicationVelloria& AGenreApp,
                               TypeVersion& AVersion, int32_t& ANbSecondesAvantMaj,
                               TypeNatureDelaiAvantMaj& ANatureDelai) = 0;
    virtual void Abonner(IAbonneClientSvcMaj* AAbonne) = 0;
    virtual void Desabonner(IAbonneClientSvcMaj* AAbonne) = 0;
    virtual RefPtr<IClientBasNiveauSvcMaj> GetClientBasNiveau() = 0;
};

// The client as the servers' update offers and the headless update mode reach it.
struct IClientSvcMajSecondaire : virtual IClientSvcMaj
{
    VW_INTERFACE(IClientSvcMajSecondaire, "{C082FC95-59FE-437C-8CD9-1DE78707117F}")
    // The procedure MettreAJourVersion for an offered version; true when the service is
    // stopping the program.
    virtual bool InstallerVersion(const TypeVersion& AVersion, bool AOptionnelle, bool ASilencieux) = 0;
    // The major version compatible with AVersion launched, or installed then launched.
    virtual bool InstallerVersionCompatible(const TypeVersion& AVersion) = 0;
};

class TClientSvcMaj : public TAvecInterfaces<TObjetInterfacable, ISourceJournalEvenements, IClientSvcMaj>
{
    VW_CLASS(TClientSvcMaj, TObjetInterfacable)
public:
    explicit TClientSvcMaj(IClientBasNiveauSvcMaj* AClientBasNiveau) : inherited(true), FClientBasNiveau(AClientBasNiveau) {}

    // Both answer whether the service is stopping the program; ASilencieux swallows every
    // exception of the procedure.
    virtual bool MettreAJourDerniereVersion(bool ASilencieux) = 0;
    virtual bool MettreAJourVersion(const TypeVersion& AVersion, bool AUniquementSiDisponible, bool ASilencieux) = 0;

    // ISourceJournalEvenements: the service's page loaded as a document; a text that does not
    // load gives an empty document.
    TDocumentDOM GetJournal(const QStringList& ACategories, int32_t AIndiceJournal) override;
    TDocumentDOM GetExtractionJournal() override;

    // IClientSvcMaj
    bool EstConnecte() override { return FClientBasNiveau->EstPretAServir(); }
    bool ServiceTelechargementAccessible() override { return FClientBasNiveau->ServiceTelechargementAccessible(); }
    TypeParamClientSvcMaj GetParam() override { return FClientBasNiveau->GetParametres(); }
    void SetParam(const TypeParamClientSvcMaj& AParam) override { FClientBasNiveau->SetParametres(AParam); }
    RefPtr<IInformationApplication> GetInformationApplication() override { return FClientBasNiveau->GetInformationApplication(); }
    TypeVersion GetMeilleureVersion() override { return FClientBasNiveau->GetVersionCible(); }
    void SetMeilleureVersion(const TypeVersion& AVersion) override { FClientBasNiveau->SetVersionCible(AVersion); }
    void Demarrer() override { FClientBasNiveau->Connecter(); }
    void AttendreConnexionServiceMaj() override { FClientBasNiveau->AttendrePretAServir(); }
    bool LancerMiseAJour() override;
    bool MajProgrammee(TypeProduitVelloriaWorks& AProduit, TypeGenreApplicationVelloria& AGenreApp, TypeVersion& AVersion,
                       int32_t& ANbSecondesAvantMaj, TypeNatureDelaiAvantMaj& ANatureDelai) override
    {
        return FClientBasNiveau->MajProgrammee(AProduit, AGenreApp, AVersion, ANbSecondesAvantMaj, ANatureDelai);
    }
    void Abonner(IAbonneClientSvcMaj* AAbonne) override { FClientBasNiveau->AjouterAbonne(AAbonne); }
    void Desabonner(IAbonneClientSvcMaj* AAbonne) override { FClientBasNiveau->RetirerAbonne(AAbonne); }
    RefPtr<IClientBasNiveauSvcMaj> GetClientBasNiveau() override { return FClientBasNiveau; }

protected:
    IClientBasNiveauSvcMaj* ClientBasNiveau() const { return FClientBasNiveau.Get(); }

private:
    const RefPtr<IClientBasNiveauSvcMaj> FClientBasNiveau;
};

// The low-level client of a registered facade leaves the service (nothing when none is registered).
void DeconnecterClientSvcMajEnregistre();

// The procedures without a user interface.
class TClientSvcMajNonGraphique : public TClientSvcMaj
{
    VW_CLASS(TClientSvcMajNonGraphique, TClientSvcMaj)
public:
    using inherited::inherited;
    bool MettreAJourDerniereVersion(bool ASilencieux) override;
    bool MettreAJourVersion(const TypeVersion& AVersion, bool AUniquementSiDisponible, bool ASilencieux) override;

private:
    // Raises the refusal's reason when the program may not stop.
    void VerifierArretPossible();
    bool Terminer();
};

// The headless update mode's client: an offered version is installed without a question; no
// compatible version is ever launched.
class TClientSvcMajNonGraphiqueSecondaire : public TAvecInterfaces<TClientSvcMajNonGraphique, IClientSvcMajSecondaire>
{
    VW_CLASS(TClientSvcMajNonGraphiqueSecondaire, TClientSvcMajNonGraphique)
public:
    using inherited::inherited;
    bool InstallerVersion(const TypeVersion& AVersion, bool AOptionnelle, bool ASilencieux) override
    {
        return MettreAJourVersion(AVersion, AOptionnelle, ASilencieux);
    }
    bool InstallerVersionCompatible(const TypeVersion&) override { return false; }
};
