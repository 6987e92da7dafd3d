/*
 * Finds the processes that run a given executable and, unless asked to count only, requests their
 * stop and ends those that outlast the delay. FermerApplicationsSoeurs does that work. The mode
 * object settles the path and the search switch in Initialiser, calls it from Executer and turns
 * its two counts into an exit code, which Lancer returns.
 */
#include "application/ApplicationFermetureApplicationSoeurs.h"
#include "core/system/LigneDeCommande.h"
#include "network/MessagesInterProcessus.h"
#include "platform/HostInfo.h"
#include "platform/ProcessCopies.h"
#include <QFile>

TypeResultatFermetureSoeurs FermerApplicationsSoeurs(const QString& AChemin, bool AChercherSeulement,
                                                     const TypeOptionsFermetureSoeurs& AOptions)
{
    TypeResultatFermetureSoeurs r;
    const std::vector<int64_t> copies = FindProcessCopies(QFile::encodeName(AChemin).toStdString());
    r.Trouvees = int32_t(copies.size());
    if (AChercherSeulement) return r;
    const uint32_t message = EnregistrerMessageInterProcessus(AChemin, TypeOperationInterProcessus::OIP_ArretDemande);
    for (const int64_t pid : copies) {
        // Opened before the broadcast, so that a copy which obeys at once can still be waited for
        // through its descriptor.
        const int descripteur = OpenProcessDescriptor(pid);
        if (descripteur < 0) continue;   // ended meanwhile
        // every copy hears every broadcast: those that obey are gone when their turn comes
        DiffuserMessageInterProcessus(message, true);
        bool termine = WaitProcessEnd(descripteur, AOptions.DelaiMs);
        if (!termine) {
            const bool tue = AOptions.Tuer ? AOptions.Tuer(descripteur) : KillProcess(descripteur);
            // A refused kill skips this second wait, and the copy is then counted in EnCours.
            termine = tue && WaitProcessEnd(descripteur, 5000);
        }
        if (!termine) ++r.EnCours;
        CloseProcessDescriptor(descripteur);
    }
    return r;
}

TApplicationFermetureApplicationSoeurs::TApplicationFermetureApplicationSoeurs()
    : inherited(nullptr, nullptr, false)
{
}

int TApplicationFermetureApplicationSoeurs::Lancer()
{
    std::unique_ptr<TApplicationFermetureApplicationSoeurs, FreeObjectDeleter> mode(
        NewObject<TApplicationFermetureApplicationSoeurs>());
    mode->Execute();
    return mode->CodeSortie();
}

void TApplicationFermetureApplicationSoeurs::Initialiser()
{
    inherited::Initialiser();
    if (FCheminCompletApplication.isEmpty()) FCheminCompletApplication = HostInfo::ExecutablePath();
    FChercherSeulement = TLigneDeCommande::ParametrePresent(CommutateurRechercherUniquement);
}

void TApplicationFermetureApplicationSoeurs::Executer()
{
    const TypeResultatFermetureSoeurs r = FermerApplicationsSoeurs(FCheminCompletApplication, FChercherSeulement, FOptions);
    // Three copies found give 2 when only counting; after a closing that ended all three, EnCours
    // is 0 and the code is 1.
    if (r.Trouvees > 0 && FChercherSeulement) FCodeSortie = CodeCopiesTrouvees;
    else if (r.EnCours > 0) FCodeSortie = CodeCopieEnCours;
    else FCodeSortie = CodeTermine;
}
