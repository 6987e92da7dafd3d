/*
 * Gives tests a complete secondary client with no service behind it, so that a derived fake
 * overrides just the calls it observes. The parameters and the target version are its only state:
 * what a setter stores, the matching getter returns.
 */
#pragma once
// A client of the update service that answers everything with nothing: the tests' fakes derive
// from it and keep what they look at.
#include "application/update/ClientSvcMaj.h"

class TClientSvcMajSecondaireEssai : public TAvecInterfaces<TObjetInterfacable, ISourceJournalEvenements, IClientSvcMaj,
                                                            IClientSvcMajSecondaire>
{
    VW_CLASS(TClientSvcMajSecondaireEssai, TObjetInterfacable)
public:
    TClientSvcMajSecondaireEssai() : inherited(true) {}
    TDocumentDOM GetJournal(const QStringList&, int32_t) override { return {}; }
    TDocumentDOM GetExtractionJournal() override { return {}; }
    bool EstConnecte() override { return false; }
    bool ServiceTelechargementAccessible() override { return false; }
    TypeParamClientSvcMaj GetParam() override { return Param; }
    void SetParam(const TypeParamClientSvcMaj& AParam) override { Param = AParam; }
    // A null reference, as for GetClientBasNiveau: code under test that dereferences either one
    // needs a fake overriding it.
    RefPtr<IInformationApplication> GetInformationApplication() override { return {}; }
    TypeVersion GetMeilleureVersion() override { return Meilleure; }
    void SetMeilleureVersion(const TypeVersion& AVersion) override { Meilleure = AVersion; }
    void Demarrer() override {}
    void AttendreConnexionServiceMaj() override {}
    // False reads as "the service is not stopping the program", so the caller carries on.
    bool LancerMiseAJour() override { return false; }
    bool MajProgrammee(TypeProduitVelloriaWorks&, TypeGenreApplicationVelloria&, TypeVersion&, int32_t&,
                       TypeNatureDelaiAvantMaj&) override
    {
        // The output arguments keep whatever values the caller gave them.
        return false;
    }
    void Abonner(IAbonneClientSvcMaj*) override {}
    void Desabonner(IAbonneClientSvcMaj*) override {}
    RefPtr<IClientBasNiveauSvcMaj> GetClientBasNiveau() override { return {}; }
    bool InstallerVersion(const TypeVersion&, bool, bool) override { return false; }
    bool InstallerVersionCompatible(const TypeVersion&) override { return false; }

    // Public, so that a test can set the parameters beforehand or read what the code under test
    // stored, without going through the interface.
    TypeParamClientSvcMaj Param;
    TypeVersion Meilleure;
};
