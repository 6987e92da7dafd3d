// The test server of the publication tests: publishes, beside the sample service, a data server's
// publication service on a named pipe, writes "pret" once it listens, and serves until its
// standard input closes. Its state answers are fixed so that the console's test can check them.
//
// Usage: serveur_publication_essai <sockets folder> <pipe name>
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <cstdio>

namespace {

class TServicePublicationEssai : public TAvecInterfaces<TServiceInvocable, IServiceASPublicationServeurMD>
{
    VW_CLASS(TServicePublicationEssai, TServiceInvocable)
public:
    using inherited::inherited;

    void MettreEnService(const TypeContexteActivation& AContexte) override
    {
        FEtat.Actif = true;
        FEtat.BaseChargee = AContexte.VerifierEmplacementBase;
    }
    void ArreterMiseEnService(const TypeContexteDesactivation& AContexte) override
    {
        FEtat.Actif = false;
        FEtat.ModeExclusif = AContexte.VerifierClients;
    }
    TypeInfosEtatServeur GetInfosEtatServeur() override { return FEtat; }
    QString GetTexteClientsConnectes() override { return QStringLiteral("2 clients connectés"); }

protected:
    void DeclarerProxies() override
    {
        AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IServiceASPublicationServeurMD>().Get());
    }

private:
    TypeInfosEtatServeur FEtat{3000000001u, false, false, true};
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage : serveur_publication_essai <dossier> <nom>\n");
        return 2;
    }
    DefinirDossierSocketsLocaux(QString::fromLocal8Bit(argv[1]));
    PreparerCanalEssai();
    DeclarerServicesApplicatifs();
    int code = 0;
    {
        TPosteCanalEssai poste(true, QString::fromLocal8Bit(argv[2]), AttributsServeurEssai);
        const RefPtr<TServicePublicationEssai> publication(
            NewObject<TServicePublicationEssai>(poste.Interlocuteur->GetListeProxies()));
        code = ServirJusquALaFinDeLEntree(poste);
    }
    return code;
}
