#pragma once
// The page "MISEAJOUR" of a data server: the update settings of the server's machine, in the
// console's own update-settings frame, whose low-level client this page plays by forwarding to
// the server's update-settings service.
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigMaj.h"
#include "application/ServiceVelloriaActualisation.h"
#include "console/shell/InstanciateurFrameAS.h"

class TGestionServeurAdministreServeurMD;
struct IServiceASConfigMaj;

class TFrameConfigMajAS : public TAvecInterfaces<TFrameConfigMaj, IActualisable, IClientBasNiveauSvcMaj>
{
    VW_CLASS(TFrameConfigMajAS, TFrameConfigMaj)
public:
    TFrameConfigMajAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite);
    ~TFrameConfigMajAS() override;

    // Raises "Service non recensé %s" when the server has no update-settings service.
    void Actualiser() override;

    // IClientBasNiveauSvcMaj
    RefPtr<IInformationApplication> GetInformationApplication() override;
    TypeParamClientSvcMaj GetParametres() override { return Param; }
    void SetParametres(const TypeParamClientSvcMaj& AParametres) override;
    bool EstPretAServir() override { return Connecte; }
    bool EstLancePourMaj() override { return false; }
    TypeVersion GetVersionCible() override { return MeilleureVersion; }
    void SetVersionCible(const TypeVersion& AVersion) override;
    bool GetMajProgrammeeAutorisee() override { return false; }
    void SetMajProgrammeeAutorisee(bool) override {}
    bool ArretPourMajDemande() override { return false; }
    TypeVersion ChercherDerniereVersion(bool AForcerInterrogation) override;
    bool VersionDisponible(const TypeVersion& AVersion) override;
    void TelechargerVersion(const TypeVersion& AVersion) override;
    int32_t NombreAutresClientsDeMemeExecutable() override;
    void InstallerVersion(const TypeVersion& AVersion) override;
    bool ServiceTelechargementAccessible() override;
    bool DroitDEcrireDans(const QString& ACheminUnc) override;
    QString GetJournal(const QStringList& ACategories, int32_t AIndiceJournal) override;
    bool InstallerVersionAEchoue(const TypeVersion&, int32_t) override { return false; }
    QString LaVersionEstInstallee(const TypeVersion&) override { return {}; }
    QString InstallerVersionMajeure(const TypeVersion&) override { return {}; }
    bool ArretPossiblePourMaj(QString& ARaisonRefus) override;
    // The server's machine starts its own service: nothing is asked of it.
    void Connecter() override {}
    void AttendrePretAServir() override;
    bool MajProgrammee(TypeProduitVelloriaWorks& AProduit, TypeGenreApplicationVelloria& AGenreApp, TypeVersion& AVersion,
                       int32_t& ANbSecondesAvantMaj, TypeNatureDelaiAvantMaj& ANatureDelai) override;
    void AjouterAbonne(IAbonneClientSvcMaj*) override {}
    void RetirerAbonne(IAbonneClientSvcMaj*) override {}

    TypeParamClientSvcMaj Param;
    bool Connecte = false;
    TypeVersion MeilleureVersion;

private:
    // The proxy of the last refresh; raises "Service non recensé %s" without one.
    IServiceASConfigMaj* Service();

    TGestionServeurAdministreServeurMD* FEntite;   // not owned
    RefPtr<IServiceASConfigMaj> FService;
};

class TInstanciateurConfigMajAS : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurConfigMajAS, TInstanciateurFrameAS)
public:
    using inherited::inherited;
    QWidget* CreerFrame(QWidget* AOwner) override;
};

void DeclarerPageConfigMajAS();
