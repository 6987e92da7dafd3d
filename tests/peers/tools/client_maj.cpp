// The update client for the peer script: "parametres <file> <options byte> <minute> <0|1>" writes
// the update parameters into a parameter file as the client saves them; "connecter <sockets
// folder>" runs a client against whatever serves the update service's socket there and prints
// "pret=0" or "pret=1", then "refus=" and why the socket's server was refused.
#include "application/identite/InformationsSession.h"
#include "application/update/ClientBasNiveauSvcMaj.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc >= 6 && std::strcmp(argv[1], "parametres") == 0) {
        const RefPtr<TPersistanceParametresApplicatif> stockage =
            TPersistanceParametresApplicatif::CreateSurFichierVersion(QString::fromLocal8Bit(argv[2]), nullptr, QStringLiteral("24.0.3"));
        TypeParamClientSvcMaj p;
        p.OptionsMaj.Octets()[0] = uint8_t(std::atoi(argv[3]));
        p.HeureMaj = std::atoi(argv[4]);
        p.MajDemarrage = std::atoi(argv[5]) != 0;
        p.SerialiserDansXml(stockage->GetNodeRoot());
        stockage->Enregistrer();
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "connecter") == 0) {
        DefinirDossierSocketsLocaux(QString::fromLocal8Bit(argv[2]));
        PreparerCanalEssai();
        const RefPtr<TAttenteServicesEssai> attente(NewObject<TAttenteServicesEssai>());
        const RefPtr<IInformationApplication> information(NewObject<TInformationApplicationCommuneVelloria>(
            TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
            TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune, QStringLiteral("/inexistant/console.distrib")));
        TEnvironnementClientSvcMaj environnement = TEnvironnementClientSvcMaj::DuProcessus();
        environnement.TerminerApplication = [] {};
        const RefPtr<TClientBasNiveauSvcMaj> client(NewObject<TClientBasNiveauSvcMajNonGraphique>(
            information.Get(), attente.Get(), nullptr, nullptr, TypeParamClientSvcMaj{}, nullptr, true, TypeVersion(),
            environnement));
        std::printf("pret=%d\nrefus=%s\n", client->EstPretAServir() ? 1 : 0,
                    client->ExplicationEchecConnexion().toUtf8().constData());
        return 0;
    }
    std::fprintf(stderr, "usage : client_maj parametres <fichier> <options> <minute> <0|1> | connecter <dossier>\n");
    return 2;
}
