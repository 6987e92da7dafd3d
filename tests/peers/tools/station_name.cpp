// The peer check's end of the sessions manager's station-name rule: prints "fqdn <name>" (the
// name the manager read at its creation), then, for each argument, "poste <recorded name>" as a
// client-program session opened with that station name records it.
#include "sessions/sessions/GestionSessionsUtilisateurs.h"
#include <cstdio>

namespace {

// Builds a real sessions manager around a few small collaborators, opens one client-program
// session per argument and prints the station name read back from that session. The manager needs
// an IInstanciateurQui to make the user object of a session; the one here accepts every request
// and answers with the same class whatever the kind of session. It is declared to the manager
// before the first session is opened.
class TInstanciateurQuiPeer : public TAvecInterfaces<TObjetInterfacable, IInstanciateurQui>
{
    VW_CLASS(TInstanciateurQuiPeer, TObjetInterfacable)
public:
    TInstanciateurQuiPeer() : inherited(true) {}
    bool Accepte(TypeGenreSession, const TGUID&, IInterface*, uint8_t, int32_t) override { return true; }
    TQui* Instancier(TypeGenreSession, const TGUID&, IInterface*, uint8_t, int32_t AIdent) override
    {
        return NewObject<TQuiAdminServeur>(AIdent);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const RefPtr<IInformationApplication> info(NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur,
        TypeVersion{8, 0}, TypePlateforme{}, TypePaysDistribution{}, SourceEnvironnement::Aucune));
    const RefPtr<IAccesseurSessionCourante> courante = CreerGestionSessionCourante();
    const RefPtr<INotifieurChangementSession> notifieur(NewObject<TNotifieurChangementSession>());
    // The three collaborators are held by RefPtr declared earlier, so they are released after the
    // manager.
    const RefPtr<TGestionSessionsUtilisateurs> sessions(NewObject<TGestionSessionsUtilisateurs>(
        info.Get(), courante.Get(), notifieur.Get(), nullptr, QList<RefPtr<IAbonneGestionCachesSessions>>(), nullptr, nullptr));
    sessions->DeclarerInstanciateurQui(RefPtr<IInstanciateurQui>(NewObject<TInstanciateurQuiPeer>()).Get());
    // Printed before any session exists, so this line comes out even without arguments.
    std::printf("fqdn %s\n", sessions->NomServeur().toUtf8().constData());
    for (int i = 1; i < argc; ++i) {
        // Apart from the two fresh GUIDs, the station name is the only value that changes from one
        // session to the next.
        const RefPtr<ISessionUtilisateur> s = sessions->CreerSessionClientExecutable(
            TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_Client, TypeVersion{8, 0},
            QString::fromUtf8(argv[i]), true, TGUID(), false, TGUID::Creer(), TGUID::Creer(), nullptr,
            TypeStatutConnexion::DemandeModif, TypeStatutConnexion::AutoriseModif, 0, 7, TypeProtocoleLogin::PL_Velloria,
            TypeModeDeLogin::ML_ModeAdministratif, false);
        std::printf("poste %s\n", GetInformationsSessionClientExecutable(s.Get())->GetPoste().toUtf8().constData());
    }
    // Emptied explicitly while the collaborators are still alive.
    sessions->ToutVider();
    return 0;
}
