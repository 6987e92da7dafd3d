// The test server of the persisted-base tests: publishes a small persisted base through its
// instantiator on a named pipe, with the service through which a console reads and changes it,
// writes "pret" once it listens, and serves until its standard input closes. With "trans" and a
// file, it serves a transactional base held in that file instead, whose committed flows go to
// the consoles as notifications.
//
// Usage: serveur_base_essai <sockets folder> <pipe name> [trans <base file>]
#include "communication/PosteCanalEssai_testsupport.h"
#include "database/base/BaseDistanteEssai_testsupport.h"
#include "database/base/BaseTransDistanteEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage : serveur_base_essai <dossier> <nom>\n");
        return 2;
    }
    DefinirDossierSocketsLocaux(QString::fromLocal8Bit(argv[1]));
    PreparerCanalEssai();
    TGestionDonneesAnnexesEssai::DeclarerMetaInfoClasse();
    int code = 0;
    if (argc >= 5 && std::string_view(argv[3]) == "trans") {
        TPosteCanalEssai poste(true, QString::fromLocal8Bit(argv[2]), AttributsServeurEssai | AttributsBaseTransEssai);
        DeclarerClassesNetBaseTrans();
        const RefPtr<TServeurBaseTransEssai> serveur(
            NewObject<TServeurBaseTransEssai>(poste.Interlocuteur.Get(), QString::fromLocal8Bit(argv[4])));
        return ServirJusquALaFinDeLEntree(poste);
    }
    {
        TPosteCanalEssai poste(true, QString::fromLocal8Bit(argv[2]), AttributsServeurEssai | AttributsBaseEssai);
        const RefPtr<TInstanciateurBaseJournalEssai> instanciateur(NewObject<TInstanciateurBaseJournalEssai>());
        TBaseInstanciee base(instanciateur.Get());
        const RefPtr<TFournisseurTransactionsEssai> transactions(NewObject<TFournisseurTransactionsEssai>(base.Tables()));
        TSetupBaseXi::SetBaseTrans(base.Tables(), transactions.Get());
        base.Base()->SetVersionBase({2, 0}, false);
        base.Base()->SetInterlocuteur(poste.Interlocuteur.Get());
        base.Tables()->Groupe(QStringLiteral("Direction"));
        base.Tables()->Groupe(QStringLiteral("Professeurs"));
        static_cast<TNetXiGroupesJournalEssai*>(base.Base()->GetNetDonnee(QStringLiteral("GROUPES")))->PrendreFlux();
        instanciateur->PublierBase(base.Base(), true);
        const RefPtr<TGestionDonneesAnnexesEssai> annexes(
            NewObject<TGestionDonneesAnnexesEssai>(base.Base(), base.Tables(), nullptr, nullptr));
        poste.Interlocuteur->SetGestionDonneesAnnexes(annexes.Get());
        const RefPtr<TServiceBaseDistanteEssai> service(
            NewObject<TServiceBaseDistanteEssai>(poste.Interlocuteur->GetListeProxies(), &base, annexes.Get()));
        code = ServirJusquALaFinDeLEntree(poste);
        poste.Interlocuteur->SetGestionDonneesAnnexes(nullptr);
        instanciateur->PublierBase(nullptr, true);
        TSetupBaseXi::SetBaseTrans(base.Tables(), nullptr);
    }
    return code;
}
