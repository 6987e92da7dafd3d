#include "signalement_serveur_essai.h"
#include "application/identite/DossiersApplication.h"
#include "application/identite/InformationsSession.h"
#include "application/identite/SignalementServeurs.h"
#include "application/parametres/PersistanceInfosServeursAdministres.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "communication/Interlocuteur.h"
#include "core/system/Path.h"
#include "network/PointDAttacheTubesNommes.h"
#include "serialisation/xml/XMLUtils.h"
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <limits>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int32_t AttributsServeurSignalement = 1024;   // the console's interlocutor on the socket
constexpr int32_t AttributsAnnonceur = 2048;

RefPtr<IInformationApplication> IdentiteConsole(const QString& AVersion)
{
    // the console of this build, as its program makes its identity
    const RefPtr<IInformationApplication> c(NewObject<TInformationApplicationCommuneVelloria>(
        TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
        TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    TypeVersion v;
    if (AVersion.isEmpty() || !TypeVersion::TryDepuisChaine(AVersion, v)) return c;
    return RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
        c->GetNom(), c->GetProduit(), c->GetGenre(), v, c->GetPlateforme(), c->GetPaysDistribution(), SourceEnvironnement::Aucune));
}

QString FichierListe(IInformationApplication* AConsole, const QString& ADossier)
{
    QString dossier = ADossier;
    if (dossier.isEmpty()) {
        const RefPtr<IDossierSpecial> d(NewObject<TDossierSpecial>(AConsole, nullptr, nullptr));
        dossier = d->GetDossierPourApplication(AConsole->GetCodeGenre(), TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                               TypeNiveauDossierSpecial::NDS_AppliVersionnee, ODS_Creer | ODS_AvecPays, QString());
    }
    QDir().mkpath(dossier);
    return TPath::Make(dossier, QLatin1String(TPersistanceInfosServeursAdministres::NomFichier), true);
}

QString CheminExecutable()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

void EcrireVersion(TNoeudDOM APere, const TypeVersion& AVersion)
{
    TNoeudDOM v = TXMLUtils::AjouterNoeudFils(APere, QStringLiteral("TypeVersion"));
    for (uint32_t n : AVersion.Numeros) TXMLUtils::AjouterNoeudTexte(v, QStringLiteral("Numero"), QString::number(n));
}

// The entries of that service removed; the file written when asked.
void RetirerEntrees(TNoeudDOM AServeurs, const QString& AService)
{
    const TListeNoeudsDOM entrees = SelectionnerNoeuds(AServeurs, QStringLiteral("SERVEUR"));
    for (int32_t i = 0; i < entrees.Length(); ++i)
        if (TXMLUtils::ValeurTexte(entrees.Item(i), QStringLiteral("IDENTIFIANTSERVICEWINDOWS"), QString()) == AService)
            TXMLUtils::SupprimerNoeud(entrees.Item(i));
}

std::atomic<bool> GArret{false};
int GReveil[2] = {-1, -1};

void SurSigterm(int)
{
    GArret = true;
    const char c = 0;
    if (GReveil[1] >= 0) {
        const ssize_t n = write(GReveil[1], &c, 1);
        (void)n;
    }
}

} // namespace

TSignalementServeurEssai::TSignalementServeurEssai() = default;

TSignalementServeurEssai::~TSignalementServeurEssai()
{
    Retirer();
}

bool TSignalementServeurEssai::LireOption(const QString& AOption)
{
    if (AOption == QLatin1String("signaler")) FActif = true;
    else if (AOption.startsWith(QLatin1String("console="))) FVersionConsole = AOption.mid(8);
    else if (AOption.startsWith(QLatin1String("liste="))) FDossierListe = AOption.mid(6);
    else if (AOption.startsWith(QLatin1String("service="))) FService = AOption.mid(8);
    else if (AOption.startsWith(QLatin1String("guid="))) FGuid = AOption.mid(5);
    else if (AOption.startsWith(QLatin1String("nom="))) FNom = AOption.mid(4);
    else return false;
    return true;
}

bool TSignalementServeurEssai::Signaler(const QString& ANomTube, IAttente* AAttente)
{
    const RefPtr<IInformationApplication> console = IdentiteConsole(FVersionConsole);
    if (FService.isEmpty()) FService = ANomTube;
    try {
        TVerrouMachine verrou(TPersistanceInfosServeursAdministres::NomVerrou(console.Get(), console->GetCodeGenre()));
        TTenueVerrouMachine tenue(verrou);
        const RefPtr<TPersistanceParametresApplicatif> fichier = TPersistanceParametresApplicatif::CreateSurFichierVersion(
            FichierListe(console.Get(), FDossierListe), nullptr, QStringLiteral("1.0"));
        TNoeudDOM serveurs = SelectionnerNoeud(fichier->GetNodeRoot(), QStringLiteral("SERVEURS"));
        if (!serveurs) serveurs = TXMLUtils::AjouterNoeudFils(fichier->GetNodeRoot(), QStringLiteral("SERVEURS"));
        RetirerEntrees(serveurs, FService);
        TNoeudDOM e = TXMLUtils::AjouterNoeudFils(serveurs, QStringLiteral("SERVEUR"));
        TXMLUtils::AjouterNoeudTexte(e, QStringLiteral("NOMTUBENOMME"), ANomTube);
        TXMLUtils::AjouterNoeudTexte(e, QStringLiteral("NOM"), FNom);
        TXMLUtils::AjouterNoeudTexte(e, QStringLiteral("DESCRIPTIF"), QStringLiteral("Serveur de données des essais"));
        TXMLUtils::AjouterNoeudTexte(e, QStringLiteral("IDENTIFIANTSERVICEWINDOWS"), FService);
        TXMLUtils::AjouterNoeudTexte(e, QStringLiteral("CHEMINCOMPLETEXE"), CheminExecutable());
        EcrireVersion(e, console->GetVersion());
        TXMLUtils::AjouterNoeudTexte(e, QStringLiteral("PLATEFORME"), NomValeur(console->GetPlateforme()));
        TXMLUtils::AjouterNoeudTexte(e, QStringLiteral("PAYSDISTRIBUTION"), NomValeur(console->GetPaysDistribution()));
        TXMLUtils::AjouterNoeudTexte(e, QStringLiteral("GUID"), FGuid);
        if (!fichier->EcrireFichier()) return false;
        FEcrit = true;
    } catch (const std::exception& E) {
        std::fprintf(stderr, "liste des serveurs : %s\n", E.what());
        return false;
    }
    // the console's Declaration socket, as a client that announces
    TPosteCanalEssai annonce(false, NomBaseTubeSignalement(console.Get()) + QStringLiteral("\\Declaration"), AttributsAnnonceur);
    annonce.Interlocuteur->Activer(true);
    annonce.Connecteur->Demarrer();
    if (!AttendreQue(AAttente, [&] { return bool(TrouverInterlocuteurConnecteAvecAttributs(annonce.Interlocuteur.Get(),
                                                                                             AttributsServeurSignalement)); },
                     5000)) {
        // like a real server, it serves on: a console started later finds it in the list
        std::fprintf(stderr, "aucune console n'écoute les annonces\n");
        return true;
    }
    const auto maintenant = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
    };
    int64_t instant = 0;
    try {
        const RefPtr<IInterlocuteur> image = TrouverInterlocuteurConnecteAvecAttributs(annonce.Interlocuteur.Get(), AttributsServeurSignalement);
        image->RecupererProxiesDistants(nullptr);
        const RefPtr<IServiceSignalerServeurAdministrable> service = image->GetListeProxies()->GetService<IServiceSignalerServeurAdministrable>();
        instant = maintenant();
        service->SignalerDemarrageServeur();
    } catch (const std::exception& E) {
        std::fprintf(stderr, "annonce : %s\n", E.what());
        return true;
    }
    // when it was sent, on the machine's monotonic clock in microseconds
    std::printf("annonce %lld\n", static_cast<long long>(instant));
    std::fflush(stdout);
    return true;
}

void TSignalementServeurEssai::Retirer()
{
    if (!std::exchange(FEcrit, false)) return;
    const RefPtr<IInformationApplication> console = IdentiteConsole(FVersionConsole);
    try {
        TVerrouMachine verrou(TPersistanceInfosServeursAdministres::NomVerrou(console.Get(), console->GetCodeGenre()));
        TTenueVerrouMachine tenue(verrou);
        const RefPtr<TPersistanceParametresApplicatif> fichier = TPersistanceParametresApplicatif::CreateSurFichierVersion(
            FichierListe(console.Get(), FDossierListe), nullptr, QStringLiteral("1.0"));
        if (TNoeudDOM serveurs = SelectionnerNoeud(fichier->GetNodeRoot(), QStringLiteral("SERVEURS"))) {
            RetirerEntrees(serveurs, FService);
            fichier->EcrireFichier();
        }
    } catch (const std::exception& E) {
        std::fprintf(stderr, "liste des serveurs : %s\n", E.what());
    }
}

// Says on the output each console that connects.
class TAbonneConsolesEssai : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
{
    VW_CLASS(TAbonneConsolesEssai, TObjetInterfacable)
public:
    explicit TAbonneConsolesEssai(bool ADire) : inherited(true), FDire(ADire) {}
    void SurConnexion(RefPtr<IInterlocuteur> AInterlocuteur) override
    {
        if (!(AInterlocuteur->GetAttributs() & 0x400) || !FDire) return;
        std::printf("console connectee\n");
        std::fflush(stdout);
    }
    void SurDeconnexion(RefPtr<IInterlocuteur>) override {}
    void SurVerificationContraintesApplicatives(const TGUID&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID&) override {}
    void SurTrace(const QString&) override {}
    void SurErreur(RefPtr<IInterlocuteur>, const QString&) override {}
    void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID&, int32_t, bool&) override {}

private:
    bool FDire;
};

int ServirEtSignaler(TPosteCanalEssai& APoste, TSignalementServeurEssai& ASignalement, const QString& ANomTube)
{
    APoste.Interlocuteur->GetAbonnes()->Abonner(RefPtr<IAbonneInterlocuteur>(NewObject<TAbonneConsolesEssai>(ASignalement.Actif())).Get(), false);
    try {
        APoste.Interlocuteur->Activer(true);
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    if (pipe(GReveil) != 0) return 1;
    struct sigaction action {};
    action.sa_handler = SurSigterm;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    // what it says after "pret" may find the test's end of its output closed
    signal(SIGPIPE, SIG_IGN);
    std::printf("pret\n");
    std::fflush(stdout);
    // once the test reads on: the console it announces to may be the test's own process
    if (ASignalement.Actif() && !ASignalement.Signaler(ANomTube, APoste.Attente.Get())) return 1;
    std::atomic<bool> fin{false};
    const RefPtr<IAttente> attente(APoste.Attente.Get());
    std::thread entree([&] {
        pollfd p[2] = {{0, POLLIN, 0}, {GReveil[0], POLLIN, 0}};
        char tampon[256];
        while (!GArret && poll(p, 2, -1) >= 0) {
            if (p[1].revents) break;
            if (p[0].revents && read(0, tampon, sizeof tampon) <= 0) break;
        }
        fin = true;
        attente->Reveiller(nullptr);
    });
    AttendreQue(attente.Get(), [&] { return fin.load(); }, std::numeric_limits<int32_t>::max());
    entree.join();
    signal(SIGTERM, SIG_DFL);
    ASignalement.Retirer();
    return fin ? 0 : 1;
}
