// The test data server: every screen that changes a data server's settings is tested end to end
// against it. Its interlocutor (a server's own, attribute 0x100) serves on a named pipe, writes
// "pret" once it listens, and serves until its standard input closes. Like a real server it
// announces its application (a data server of version 7.1.2.5 unless told otherwise) with its
// interlocutor, and it offers a data server's remote services, each scripted
// (ServeurScripteEssai.h): every call is written to "<folder>/<name>.journal", and a script file
// gives values, errors on the n-th call and delays.
//
// Usage: serveur_administre_essai <sockets folder> <pipe name> [option...]; the options are
// those of the table below (OptionsServeur).
//
// To add an option: a row of OptionsServeur and, when it carries a value, a field of
// TConfigServeurEssai. To add a service: VW_SERVICE_SCRIPTE(I) below, then one line in
// PublierServices (a class derived from the generated one when calls must keep a state, as the
// publication does). A scripted behaviour needs no code: a rule of the script. To let the script
// send a notification: VW_NOTIFICATION_SCRIPTEE(I) below, then one line in
// DeclarerNotifications.
//   signaler, console=, liste=, service=, guid=: its entry in the list of local servers and its
//   announcement to the console (signalement_serveur_essai.h). It also ends on SIGTERM.
//   sessions, publication: its sessions and its publication settings, changed through its
//   data-server service (sessions_publication_essai.h); with baseutilisateurs its user base is
//   then held in "<folder>/<name>.base" and each change's command flow goes to the consoles'
//   copies of it before the call answers.
//   lien-controleur=: its own link to the test controller (lien_controleur_essai.h).
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "database/base/CommandesModifications.h"
#include "database/base/ControleurCommandesFichier.h"
#include "communication/InvocateursInterlocuteur.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "servers/InformationApplicationPair.h"
#include "servers/LoginServeurEssai_testsupport.h"
#include "administration_distance_essai.h"
#include "sauvegardes_essai.h"
#include "parametres_serveur_essai.h"
#include "securite_serveur_essai.h"
#include "sessions_publication_essai.h"
#include "signalement_serveur_essai.h"
#include "systeme_fichiers_essai.h"
#include "base_fichiers_essai.h"
#include "fichiers_base_essai.h"
#include "profils_messagerie_essai.h"
#include "connexion_controleur_essai.h"
#include "lien_controleur_essai.h"
#include "options_serveur_essai.h"
#include "premier_superadmin_essai.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/IPPosteConnecte.h"
#include "testing/EcouteLocale.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <QDir>
#include <QFile>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

bool EcrireTout(int AFd, const char* ADonnees, ssize_t ATaille)
{
    while (ATaille > 0) {
        const ssize_t n = send(AFd, ADonnees, size_t(ATaille), MSG_NOSIGNAL);
        if (n <= 0) return false;
        ADonnees += n;
        ATaille -= n;
    }
    return true;
}

// Pumps bytes both ways until either side ends, then ends both; ALimite >= 0: both end once that
// many bytes went to A (a server that breaks off in the middle of an answer).
void Relayer(int A, int B, int64_t ALimite)
{
    pollfd p[2] = {{A, POLLIN, 0}, {B, POLLIN, 0}};
    char tampon[65536];
    int64_t versA = 0;
    for (;;) {
        if (poll(p, 2, -1) < 0) break;
        bool fin = false;
        for (int i = 0; i < 2 && !fin; ++i) {
            if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = recv(p[i].fd, tampon, sizeof tampon, 0);
            const bool coupe = i == 1 && ALimite >= 0 && n > 0 && versA + n >= ALimite;
            if (coupe) n = ssize_t(ALimite - versA);
            if (i == 1 && n > 0) versA += n;
            fin = n <= 0 || !EcrireTout(p[1 - i].fd, tampon, n) || coupe;
        }
        if (fin) break;
    }
    shutdown(A, SHUT_RDWR);
    shutdown(B, SHUT_RDWR);
}

class TRelaisTcp
{
public:
    explicit TRelaisTcp(const QString& ACheminTube, int64_t ALimite = -1)
        : FCheminTube(QFile::encodeName(ACheminTube)), FLimite(ALimite) {}
    ~TRelaisTcp()
    {
        if (FCoupure.joinable()) FCoupure.join();
        if (FEcoute >= 0) shutdown(FEcoute, SHUT_RDWR);
        if (FAccepte.joinable()) FAccepte.join();
        if (FEcoute >= 0) close(FEcoute);
        std::lock_guard<std::mutex> verrou(FMutex);
        for (TLien& l : FLiens) {
            shutdown(l.Tcp, SHUT_RDWR);
            shutdown(l.Tube, SHUT_RDWR);
            l.Fil.join();
            close(l.Tcp);
            close(l.Tube);
        }
    }
    // The port, 0 on failure.
    uint16_t Ouvrir()
    {
        uint16_t port = 0;
        FEcoute = EcouteLocale(port, {.File = 16, .Drapeaux = SOCK_CLOEXEC});
        if (FEcoute < 0) return 0;
        FAccepte = std::thread([this] { Accepter(); });
        return port;
    }

    // After that delay, every connection of now ends (the consoles connect again); later ones are kept.
    void CouperApres(int ADelaiMs)
    {
        if (FCoupure.joinable()) FCoupure.join();
        FCoupure = std::thread([this, ADelaiMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ADelaiMs));
            std::lock_guard<std::mutex> verrou(FMutex);
            for (TLien& l : FLiens) {
                shutdown(l.Tcp, SHUT_RDWR);
                shutdown(l.Tube, SHUT_RDWR);
            }
        });
    }

private:
    struct TLien
    {
        int Tcp;
        int Tube;
        std::thread Fil;
    };
    void Accepter()
    {
        for (;;) {
            const int tcp = accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC);
            if (tcp < 0) return;
            const int tube = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            std::strncpy(adresse.sun_path, FCheminTube.constData(), sizeof adresse.sun_path - 1);
            if (tube < 0 || connect(tube, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
                close(tcp);
                if (tube >= 0) close(tube);
                continue;
            }
            std::lock_guard<std::mutex> verrou(FMutex);
            FLiens.push_back({tcp, tube, std::thread(Relayer, tcp, tube, FLimite)});
        }
    }

    QByteArray FCheminTube;
    int64_t FLimite;   // the bytes each connection carries toward its TCP end; -1: no limit
    int FEcoute = -1;
    std::thread FAccepte;
    std::thread FCoupure;
    std::mutex FMutex;
    std::list<TLien> FLiens;
};

} // namespace

namespace {

VW_SERVICE_SCRIPTE(IServiceAdministrationApplicatifServeur)
VW_SERVICE_SCRIPTE(IServiceASPublicationServeurMD)
VW_SERVICE_SCRIPTE(IServiceRecupBaseUtilisateurs)
VW_SERVICE_SCRIPTE(IServiceASAuthentificationAsync)
VW_SERVICE_SCRIPTE(IServiceASConnexionServeurLicences)

// New labels are told back to every console, as a data server does once it has recorded them
// (after the script's answer: a refused change tells nothing).
class TServiceAdministrationApplicatifEssai : public TServiceScripte_IServiceAdministrationApplicatifServeur
{
    VW_CLASS(TServiceAdministrationApplicatifEssai, TServiceScripte_IServiceAdministrationApplicatifServeur)
public:
    using inherited::inherited;

    void AffecterLibelles(const QString& ANom, const QString& ADescriptif) override
    {
        inherited::AffecterLibelles(ANom, ADescriptif);
        if (Interlocuteur)
            Interlocuteur->GetGestionnaireInvocateursMultiplesCS()
                ->GetInvocateur<INotifieurCSAdministrationApplicatifServeur>()
                ->Invoquer()
                ->SurChangementsLibelles(ANom, ADescriptif);
    }

    // The server's own interlocutor, which notifies the consoles; set before it serves.
    static inline IInterlocuteur* Interlocuteur = nullptr;
};

// The publication keeps its state between calls: going into service sets it active (its base
// loaded as the context's first check says), stopping sets it inactive (exclusive as the
// context's check says). A script's values replace the state's answers.
class TServicePublicationEssai : public TServiceScripte_IServiceASPublicationServeurMD
{
    VW_CLASS(TServicePublicationEssai, TServiceScripte_IServiceASPublicationServeurMD)
public:
    using inherited::inherited;

    void MettreEnService(const TypeContexteActivation& AContexte) override
    {
        inherited::MettreEnService(AContexte);
        FEtat.Actif = true;
        FEtat.BaseChargee = AContexte.VerifierEmplacementBase;
    }
    void ArreterMiseEnService(const TypeContexteDesactivation& AContexte) override
    {
        inherited::ArreterMiseEnService(AContexte);
        FEtat.Actif = false;
        FEtat.ModeExclusif = AContexte.VerifierClients;
    }
    TypeInfosEtatServeur GetInfosEtatServeur() override
    {
        const TypeInfosEtatServeur e = inherited::GetInfosEtatServeur();
        bool chargee = false;
        if (BaseSuitDossier && TServiceFichierBaseDossierEssai::BaseDuDossier(chargee)) FEtat.BaseChargee = chargee;
        return ScriptServeurEssai().Valeur(QStringLiteral("IServiceASPublicationServeurMD"),
                                           QStringLiteral("GetInfosEtatServeur"), QString())
                   ? e
                   : FEtat;
    }
    QString GetTexteClientsConnectes() override
    {
        const QString t = inherited::GetTexteClientsConnectes();
        return ScriptServeurEssai().Valeur(QStringLiteral("IServiceASPublicationServeurMD"),
                                           QStringLiteral("GetTexteClientsConnectes"), QString())
                   ? t
                   : QStringLiteral("2 clients connectés");
    }

    // The base loaded from the start (option base=chargee), or the folder's (base=dossier).
    static inline bool BaseChargeeAuDepart = false;
    static inline bool BaseSuitDossier = false;

private:
    TypeInfosEtatServeur FEtat{3000000001u, false, BaseChargeeAuDepart, true};
};

// The server's own connection to the controller: the state the option controleur= gives
// (connecte unless told otherwise), then what the console's commands make of it. The file
// <folder>/<name>.controleur, when it exists, gives the state in its place at each question, so
// that a scenario can take the controller away and bring it back.
class TServiceConnexionControleurEssai : public TServiceScripte_IServiceASConnexionServeurLicences
{
    VW_CLASS(TServiceConnexionControleurEssai, TServiceScripte_IServiceASConnexionServeurLicences)
public:
    using inherited::inherited;

    static bool LireEtat(const QString& AEtat, TypeInfosEtatInformationsConnexion& AInfos)
    {
        AInfos = TypeInfosEtatInformationsConnexion{};
        AInfos.Actif = true;
        AInfos.ReconnexionAutomatique = true;
        if (AEtat == QLatin1String("connecte")) AInfos.Connecte = true;
        else if (AEtat == QLatin1String("recherche")) AInfos.EnRecherche = true;
        else if (AEtat == QLatin1String("inconnu")) AInfos.GUIDNonValide = true;
        else if (AEtat == QLatin1String("deconnecte")) AInfos.Actif = false;
        else return false;
        return true;
    }
    TypeInfosEtatInformationsConnexion GetInfosEtatConnexion() override
    {
        const TypeInfosEtatInformationsConnexion scripte = inherited::GetInfosEtatConnexion();
        if (ScriptServeurEssai().Valeur(QStringLiteral("IServiceASConnexionServeurLicences"),
                                        QStringLiteral("GetInfosEtatConnexion"), QString()))
            return scripte;
        QFile fichier(FichierEtat);
        TypeInfosEtatInformationsConnexion lu;
        if (!FichierEtat.isEmpty() && fichier.open(QIODevice::ReadOnly) &&
            LireEtat(QString::fromUtf8(fichier.readAll()).trimmed(), lu))
            return lu;
        if (Lien) {
            // the link's own state: searching again as long as it is active and lost
            TypeInfosEtatInformationsConnexion l{};
            l.Actif = Lien->Actif();
            l.Connecte = l.Actif && Lien->Connecte();
            l.EnRecherche = l.Actif && !l.Connecte;
            l.ReconnexionAutomatique = true;
            return l;
        }
        return Etat;
    }
    TypeParametresConnexion GetParametresConnexion() override
    {
        inherited::GetParametresConnexion();
        // with a real link, where it goes; else the scripted controller
        if (Lien && Lien->Port() != 0) return {TLienControleurEssai::Adresse(), Lien->Port()};
        return {QStringLiteral("127.0.0.1"), 21202};
    }
    void SeConnecter(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                     const TypeConfirmationSurConnexion& AConfirmations) override
    {
        inherited::SeConnecter(ALogin, AMotDePasse, AConfirmations);
        LireEtat(QStringLiteral("connecte"), Etat);
        if (Lien) Lien->Activer(true);
    }
    void SeDeconnecter() override
    {
        inherited::SeDeconnecter();
        LireEtat(QStringLiteral("deconnecte"), Etat);
        if (Lien) Lien->Activer(false);
    }

    static inline TypeInfosEtatInformationsConnexion Etat{true, false, true, true, false};
    static inline QString FichierEtat;
    // With lien-controleur=: the real link to the test controller gives the state.
    static inline TLienControleurEssai* Lien = nullptr;
    static inline QString FichierLien;
};

// The server's user base, sent whole to a console that logs in; its secret is the test secret,
// whose service the server also offers so that the console opens the base's key block.
struct TBaseUtilisateursServeurEssai
{
    TSecretEssai Secret;
    TBaseUTIPersistee<TNetBaseUTI> Base{&Secret};
    QByteArray Flux;

    // Held in a file from the start (before its first articles), as a server holds it: once its
    // controller is set (SuivreModifications), each change becomes a command flow.
    void Ouvrir(const QString& AChemin)
    {
        QFile::remove(AChemin);
        Base->CreerEtOuvrir(AChemin, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
    }
    // Each change's flow goes to AEnvoi, before the call that made it answers.
    void SuivreModifications(std::function<void(const QByteArray&)> AEnvoi)
    {
        Controleur = NewObject<TControleurCommandesFichier>(Base.Base.get());
        Controleur->Envoi = std::move(AEnvoi);
        Base->SetControleur(Controleur.Get(), nullptr);
        Base->SetVerrouillee(true);
    }
    ~TBaseUtilisateursServeurEssai()
    {
        if (Controleur) Base->SetControleur(nullptr, nullptr);
    }
    RefPtr<TControleurCommandesFichier> Controleur;

    uint32_t Utilisateur(const QString& ALogin, const QString& ANom, const QString& AMotDePasse, TypeFonctionsUtilisateur AFonctions)
    {
        TypeUtilisateur u{};
        Base.T()->XiUtilisateur()->ValeursParDefaut(u);
        u.Nom = ANom;
        u.SecretAuthentification.Login = TypeLoginChiffre::Create(ALogin);
        if (!AMotDePasse.isEmpty()) u.SecretAuthentification.AffecterMotDePassePersonnalise(TypeMotDePasseChiffre::Create(AMotDePasse));
        u.FonctionsUtilisateur = AFonctions;
        const uint32_t numero = Base.T()->XiUtilisateur()->CreerAvecControle(u);
        return numero ? Base.T()->XiUtilisateur()->IdentDeNumero(numero) : 0;
    }
    // AUtilisateurs more users and AAffectations assignments of them, over profiles and plannings.
    void Remplir(int32_t AUtilisateurs, int32_t AAffectations)
    {
        std::vector<uint32_t> numeros;
        numeros.reserve(size_t(AUtilisateurs));
        for (int32_t i = 0; i < AUtilisateurs; ++i) {
            TypeUtilisateur u{};
            Base.T()->XiUtilisateur()->ValeursParDefaut(u);
            u.Nom = QStringLiteral("Utilisateur%1").arg(i, 5, 10, QLatin1Char('0'));
            u.Prenom = QStringLiteral("Prénom%1").arg(i);
            u.SecretAuthentification.Login = TypeLoginChiffre::Create(QStringLiteral("u%1").arg(i));
            u.FonctionsUtilisateur = {TypeFonctionUtilisateur::FU_UtilisateurBase};
            numeros.push_back(Base.T()->XiUtilisateur()->CreerAvecControle(u));
        }
        if (AAffectations <= 0 || numeros.empty()) return;
        std::vector<uint32_t> serveurs, groupes;
        for (int32_t i = 0; i < 5; ++i) {
            TypeServeurDonnees s{};
            Base.T()->XiServeurDonnees()->ValeursParDefaut(s);
            s.GUID = TGUID::Creer().ToString();
            s.NomSysteme = QStringLiteral("Planning%1").arg(i);
            serveurs.push_back(Base.T()->XiServeurDonnees()->CreerAvecControle(s));
        }
        for (int32_t i = 0; i < 4; ++i) {
            TypeGroupeUtilisateurs g{};
            Base.T()->XiGroupeUtilisateurs()->ValeursParDefaut(g);
            g.Nom = QStringLiteral("Profil%1").arg(i);
            g.Autorisations = TypeGenreAutorisation::GA_Modif;
            groupes.push_back(Base.T()->XiGroupeUtilisateurs()->CreerAvecControle(g));
        }
        // one user holds at most one profile per planning
        for (int32_t i = 0; i < AAffectations; ++i) {
            TypeAffectationUtilisateur a{};
            Base.T()->XiAffectationUtilisateur()->ValeursParDefaut(a);
            a.NumeroServeurDonnees = serveurs[size_t(i / int32_t(numeros.size())) % serveurs.size()];
            a.NumeroUtilisateur = numeros[size_t(i) % numeros.size()];
            a.NumeroGroupeUtilisateurs = groupes[size_t(i) % groupes.size()];
            Base.T()->XiAffectationUtilisateur()->CreerAvecControle(a);
        }
    }
};

// The user base whole, as the server's stream.
class TServiceRecupBaseUtilisateursEssai : public TServiceScripte_IServiceRecupBaseUtilisateurs
{
    VW_CLASS(TServiceRecupBaseUtilisateursEssai, TServiceScripte_IServiceRecupBaseUtilisateurs)
public:
    using inherited::inherited;
    QByteArray RecupererBaseUtilisateurs(const TGUID& AIdCible, RefPtr<ICallbackFinFabricationFlux> ACallback) override
    {
        const QByteArray scripte = inherited::RecupererBaseUtilisateurs(AIdCible, ACallback);
        if (!Base || ScriptServeurEssai().Valeur(QStringLiteral("IServiceRecupBaseUtilisateurs"),
                                                 QStringLiteral("RecupererBaseUtilisateurs"), QString()))
            return scripte;
        return Base->Flux;
    }
    static inline TBaseUtilisateursServeurEssai* Base = nullptr;
};

struct TConfigServeurEssai
{
    bool Login = false;
    QString Utilisateur = QStringLiteral("Marie.Dupont");
    QString MotDePasse = QStringLiteral("Été 2024!");
    bool Tcp = false;
    int64_t CoupureTcp = -1;
    QString Annonce;
    TypeVersion Version{7, 1, 2, 5};
    QString Script;
    bool SansJournal = false;
    bool SansServices = false;
    QStringList Services;   // empty: all of them
    bool BaseUtilisateurs = false;
    int32_t NombreUtilisateurs = 0;
    int32_t NombreAffectations = 0;
    QString FluxBaseControleur;   // its user base: the controller's, read from this file
};

struct TOptionServeurEssai
{
    const char* Nom;   // "nom" alone, or "nom=" followed by its value
    const char* Aide;
    bool (*Lire)(TConfigServeurEssai& AConfig, const QString& AValeur);
};

const TOptionServeurEssai OptionsServeur[] = {
    {"login", "also serves the administrator's login with one user",
     [](TConfigServeurEssai& c, const QString&) { return c.Login = true; }},
    {"utilisateur=", "that user's identifier (Marie.Dupont)",
     [](TConfigServeurEssai& c, const QString& v) { c.Utilisateur = v; return !v.isEmpty(); }},
    {"motdepasse=", "that user's password",
     [](TConfigServeurEssai& c, const QString& v) { c.MotDePasse = v; return !v.isEmpty(); }},
    {"version=", "the version it announces, A.B.C.D",
     [](TConfigServeurEssai& c, const QString& v) { return TypeVersion::TryDepuisChaine(v, c.Version); }},
    {"annonce=", "aucune: announces nothing; illisible: a document that does not read; geante: one far "
                 "longer than any reader takes",
     [](TConfigServeurEssai& c, const QString& v) { c.Annonce = v; return true; }},
    {"tcp", "also serves on 127.0.0.1, on a free port written to <folder>/<name>.port; each TCP connection "
            "is joined, byte for byte, to a connection of its own to the pipe",
     [](TConfigServeurEssai& c, const QString&) { return c.Tcp = true; }},
    {"coupuretcp=", "with tcp: each TCP connection ends once that many bytes went to its client",
     [](TConfigServeurEssai& c, const QString& v) {
         bool ok = false;
         c.CoupureTcp = v.toLongLong(&ok);
         return ok && c.CoupureTcp >= 0;
     }},
    {"script=", "the script file of the services",
     [](TConfigServeurEssai& c, const QString& v) { c.Script = v; return !v.isEmpty(); }},
    {"journal=", "aucun: no journal (the benchmarks)",
     [](TConfigServeurEssai& c, const QString& v) { return c.SansJournal = v == QLatin1String("aucun"); }},
    {"baseutilisateurs", "serves its user base (attribute 8): the administrator (a super-administrator), "
                         "Paul.Martin (\"Printemps 2025\", a user without rights), both able to log in",
     [](TConfigServeurEssai& c, const QString&) { return c.BaseUtilisateurs = true; }},
    {"base-controleur=", "serves as its user base (attribute 8) the controller's copy written by the test controller's "
                         "flux-base= instead of its own users: the same users as the controller; its administrator "
                         "(utilisateur=, motdepasse=) is the user of that login there",
     [](TConfigServeurEssai& c, const QString& v) {
         c.FluxBaseControleur = v;
         return c.BaseUtilisateurs = !v.isEmpty();
     }},
    {"utilisateurs=", "that many more users in the user base (the benchmark)",
     [](TConfigServeurEssai& c, const QString& v) {
         bool ok = false;
         c.NombreUtilisateurs = v.toInt(&ok);
         return ok && c.NombreUtilisateurs >= 0;
     }},
    {"affectations=", "that many assignments of the users to profiles (the benchmark)",
     [](TConfigServeurEssai& c, const QString& v) {
         bool ok = false;
         c.NombreAffectations = v.toInt(&ok);
         return ok && c.NombreAffectations >= 0;
     }},
    {"base=", "chargee: the publication's base is loaded from the start; dossier: the publication's base is the one "
              "loaded from the folder of fichiersbase= (opened, created, closed by the console)",
     [](TConfigServeurEssai&, const QString& v) {
         TServicePublicationEssai::BaseSuitDossier = v == QLatin1String("dossier");
         return (TServicePublicationEssai::BaseChargeeAuDepart = v == QLatin1String("chargee")) || TServicePublicationEssai::BaseSuitDossier;
     }},
    {"controleur=", "its connection to the controller: connecte (the default), recherche, inconnu (the planning unknown "
                    "to the controller) or deconnecte; the file <folder>/<name>.controleur, when there, holds one of "
                    "these words and wins",
     [](TConfigServeurEssai&, const QString& v) {
         return TServiceConnexionControleurEssai::LireEtat(v, TServiceConnexionControleurEssai::Etat);
     }},
    {"lien-controleur=", "holds its own link to the test controller (its lien-serveurs=, the port read from this file at "
                         "each attempt): connected while it holds, searching once it is lost, until the controller is back; "
                         "the state file still wins when there (controleur= then gives nothing)",
     [](TConfigServeurEssai&, const QString& v) {
         TServiceConnexionControleurEssai::FichierLien = v;
         return !v.isEmpty();
     }},
    {"services=", "offers only these services (interface names, comma-separated); aucun: none",
     [](TConfigServeurEssai& c, const QString& v) {
         c.SansServices = v == QLatin1String("aucun");
         c.Services = v.split(u',', Qt::SkipEmptyParts);
         return true;
     }},
};

bool LireOption(TConfigServeurEssai& AConfig, const QString& AOption)
{
    for (const TOptionServeurEssai& o : OptionsServeur) {
        const QString nom = QString::fromLatin1(o.Nom);
        if (nom.endsWith(u'=') ? AOption.startsWith(nom) : AOption == nom) return o.Lire(AConfig, AOption.mid(nom.size()));
    }
    return false;
}

// The command flows of the server's user base, sent to the consoles that read it (their copies
// replay them) before the call that made the change answers; each is journalled with its size.
std::function<void(const QByteArray&)> EnvoiFluxAuxConsoles(IInterlocuteur* AServeur)
{
    PublierNotificationEssai(AServeur, DescriptionDe<INotifieurCSCommandesModifications>().Get());
    return [AServeur](const QByteArray& AFlux) {
        ScriptServeurEssai().Recevoir(QStringLiteral("INotifieurCSCommandesModifications"), QStringLiteral("SurNotificationCommandes"),
                                      {QString::number(AFlux.size())});
        if (const RefPtr<INotifieurCSCommandesModifications> proxy =
                GetProxy<INotifieurCSCommandesModifications>(*AServeur->GetGestionnaireInvocateursMultiplesCS()))
            proxy->SurNotificationCommandes(AFlux, AServeur->GetIdentifiant());
    };
}

VW_NOTIFICATION_SCRIPTEE(INotifieurCSAdministrationApplicatifServeur)
VW_NOTIFICATION_SCRIPTEE(INotifieurASEvenementBase)

// What a console hears from a data server, sent when the script says: only interfaces every
// program that connects declares (the sessions' tests know no more).
void DeclarerNotifications(IInterlocuteur* AServeur)
{
    VW_DECLARER_NOTIFICATION_SCRIPTEE(AServeur, INotifieurCSAdministrationApplicatifServeur);
    VW_DECLARER_NOTIFICATION_SCRIPTEE(AServeur, INotifieurASEvenementBase);
    TServiceSystemeFichiersEssai::Declarer(AServeur);
    DeclarerNotificationsConnexionControleur(AServeur);
}

// The scripted services on the interlocutor's proxy list, kept until the end.
QList<RefPtr<TServiceInvocable>> PublierServices(const TConfigServeurEssai& AConfig, TListeProxiesServicesInvocables* AListe)
{
    QList<RefPtr<TServiceInvocable>> services;
    auto publier = [&]<typename S>(const char* AInterface) {
        if (AConfig.SansServices) return;
        if (!AConfig.Services.isEmpty() && !AConfig.Services.contains(QString::fromLatin1(AInterface))) return;
        services << RefPtr<TServiceInvocable>(NewObject<S>(AListe));
    };
#define VW_PUBLIER(I) publier.template operator()<TServiceScripte_##I>(#I)
    publier.template operator()<TServiceAdministrationApplicatifEssai>("IServiceAdministrationApplicatifServeur");
    publier.template operator()<TServiceAdministrationDistanceEssai>("IServiceASAdministrationDistance");
    // its backups and archives (option sauvegardes=): sauvegardes_essai.h
    publier.template operator()<TServiceSauvegardesEssai>("IServiceASArchivageEtSauvegarde");
    // its journal, update and e-mail settings (options journaux=, journalsansfin, emailhebergement): parametres_serveur_essai.h
    publier.template operator()<TServiceConfigMajEssai>("IServiceASConfigMaj");
    // its base and hosting files (options bases=, eleves=...): base_fichiers_essai.h
    // over a real folder with fichiersbase=: fichiers_base_essai.h
    publier.template operator()<TServiceFichierBaseDossierEssai>("IServiceASFichierBase");
    publier.template operator()<TServiceHebergementEssai>("IServiceASGestionHebergement");
    publier.template operator()<TServicePublicationEssai>("IServiceASPublicationServeurMD");
    // its dynamic options, kept between calls: options_serveur_essai.h
    publier.template operator()<TServiceOptionsDynamiquesEssai>("IServiceASOptionsDynamiquesServeur");
    publier.template operator()<TServiceRapportImportEssai>("IServiceASRapportImport");
    publier.template operator()<TServiceConfigSmtpServeurEssai>("IServiceConfigurationSMTPServeur");
    // its e-mail sending profiles, in memory: profils_messagerie_essai.h
    publier.template operator()<TServiceProfilsMessagerieEssai>("IServiceProfilsMessagerie");
    publier.template operator()<TServiceJournalEssai>("IServiceFournisseurJournalEvenements");
    // its sessions (option sessions): sessions_publication_essai.h
    publier.template operator()<TServiceInfosServeurEssai>("IServiceInfosServeur");
    publier.template operator()<TServiceServeurDonneesPublicationEssai>("IServiceServeurDonnees");
    // its file system (option fichiers=): systeme_fichiers_essai.h
    publier.template operator()<TServiceSystemeFichiersEssai>("IServiceNotifSystemeFichierADistance");
    // its client-server security, kept (options securite-interdiction=, postes=): securite_serveur_essai.h
    publier.template operator()<TServiceSecuriteEssai>("IServiceSecuriteServeurTCP");
    publier.template operator()<TServiceRecupBaseUtilisateursEssai>("IServiceRecupBaseUtilisateurs");
    VW_PUBLIER(IServiceASAuthentificationAsync);
    publier.template operator()<TServiceConnexionControleurEssai>("IServiceASConnexionServeurLicences");
#undef VW_PUBLIER
    return services;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage : serveur_administre_essai <dossier> <nom> [option...]\n");
        for (const TOptionServeurEssai& o : OptionsServeur) std::fprintf(stderr, "  %s\t%s\n", o.Nom, o.Aide);
        return 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    const QString nom = QString::fromLocal8Bit(argv[2]);
    TConfigServeurEssai config;
    TSignalementServeurEssai signalement;   // its options: signalement_serveur_essai.h
    for (int i = 3; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (!LireOption(config, option) && !signalement.LireOption(option) && !TServiceSystemeFichiersEssai::LireOption(option) &&
            !TServiceFichierBaseDossierEssai::LireOption(option) && !TServiceAdministrationDistanceEssai::LireOption(option) &&
            !TServiceSauvegardesEssai::LireOption(option) && !TServiceJournalEssai::LireOption(option) && !TServiceInfosServeurEssai::LireOption(option) &&
            !TServiceConfigSmtpServeurEssai::LireOption(option) &&
            !TServiceSecuriteEssai::LireOption(option) && !TServeurLoginPremierSuperAdminEssai::LireOption(option)) {
            std::fprintf(stderr, "option inconnue : %s\n", argv[i]);
            return 2;
        }
    }
    DefinirDossierSocketsLocaux(dossier);
    TServiceSauvegardesEssai::DefinirDossier(dossier);
    TServiceConnexionControleurEssai::FichierEtat = QDir(dossier).filePath(nom + QStringLiteral(".controleur"));
    PreparerCanalEssai();
    DeclarerServicesApplicatifs();
    DeclarerServicesBaseUtilisateurs();
    DeclarerExceptionsAdministration();
    if (!config.Script.isEmpty() && !ScriptServeurEssai().Charger(config.Script)) return 2;
    if (!config.SansJournal) ScriptServeurEssai().OuvrirJournal(QDir(dossier).filePath(nom + QStringLiteral(".journal")));
    const QString& annonce = config.Annonce;
    const bool annonceApplication = annonce != QLatin1String("aucune");
    // 0x100: a server's own interlocutor
    // 8: the interlocutor of a user base, 8192: the one its commands go through
    TPosteCanalEssai poste(true, nom, 0x100 | (annonceApplication ? AttributInformationApplication : 0) |
                                          (config.BaseUtilisateurs ? 8 | 8192 : 0) |
                                          TServiceInfosServeurEssai::AttributsInterlocuteur());
    if (annonce == QLatin1String("illisible")) {
        poste.Interlocuteur->SetDocumentApplication(QByteArray("\x01\0\0\0\xFF\xFF\xFF\x7F", 8));
    } else if (annonce == QLatin1String("geante")) {
        poste.Interlocuteur->SetDocumentApplication(QByteArray(1 << 20, 'x'));
    } else if (annonceApplication) {
        const RefPtr<IInformationApplication> information(NewObject<TInformationApplication>(
            QStringLiteral("MERIDAL"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
            config.Version, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
        poste.Interlocuteur->SetDocumentApplication(EcrireDocumentInformationApplication(information.Get()));
    }
    std::unique_ptr<TBaseUtilisateursServeurEssai> base;
    RefPtr<TServiceChiffrementAsymEssai> secretBase;
    uint32_t identAdministrateur = 12, identUtilisateur = 0;
    if (config.BaseUtilisateurs) {
        base = std::make_unique<TBaseUtilisateursServeurEssai>();
        // with its publication, its changes reach the consoles' copies
        const bool suivie = TServiceInfosServeurEssai::AvecPublication && config.FluxBaseControleur.isEmpty();
        if (suivie) base->Ouvrir(QDir(dossier).filePath(nom + QStringLiteral(".base")));
        if (!config.FluxBaseControleur.isEmpty()) {
            QFile flux(config.FluxBaseControleur);
            const QString echec = flux.open(QIODevice::ReadOnly) ? EchecLecture(base->Base, flux.readAll())
                                                                 : QStringLiteral("illisible");
            TXiUtilisateur* t = base->Base.T()->XiUtilisateur();
            const uint32_t numero = echec.isEmpty() ? t->TrouverParLoginEnClair(config.Utilisateur) : 0;
            if (numero == 0) {
                std::fprintf(stderr, "base du contrôleur %s : %s\n", qPrintable(config.FluxBaseControleur),
                             qPrintable(echec.isEmpty() ? config.Utilisateur + QStringLiteral(" absent") : echec));
                return 2;
            }
            identAdministrateur = t->IdentDeNumero(numero);
        } else {
            identAdministrateur = base->Utilisateur(config.Utilisateur, QStringLiteral("Dupont"), config.MotDePasse,
                                                    {TypeFonctionUtilisateur::FU_SuperAdministrateur});
            identUtilisateur = base->Utilisateur(QStringLiteral("Paul.Martin"), QStringLiteral("Martin"), QStringLiteral("Printemps 2025"),
                                                 {TypeFonctionUtilisateur::FU_UtilisateurBase});
        }
        base->Remplir(config.NombreUtilisateurs, config.NombreAffectations);
        if (TServiceInfosServeurEssai::AvecPublication) PreparerPublicationEssai(base->Base.T(), 3000000001u);
        base->Flux = base->Base.Flux();
        if (suivie) base->SuivreModifications(EnvoiFluxAuxConsoles(poste.Interlocuteur.Get()));
        TServiceRecupBaseUtilisateursEssai::Base = base.get();
        secretBase = NewObject<TServiceChiffrementAsymEssai>(poste.Interlocuteur->GetListeProxies(), QStringLiteral("serveur"));
    }
    RefPtr<TServiceLoginServeurEssai> login;
    if (config.Login) {
        // on a base without super-administrator (option premier-superadmin): premier_superadmin_essai.h
        using TPremier = TServeurLoginPremierSuperAdminEssai;
        const RefPtr<TServeurLoginEssai> serveur(TPremier::Actif || TPremier::ApresNouvelleBase
                                                     ? NewObject<TServeurLoginPremierSuperAdminEssai>()
                                                     : NewObject<TServeurLoginEssai>());
        serveur->Utilisateurs << TUtilisateurEssai{config.Utilisateur, config.MotDePasse, identAdministrateur};
        if (identUtilisateur) serveur->Utilisateurs << TUtilisateurEssai{QStringLiteral("Paul.Martin"), QStringLiteral("Printemps 2025"), identUtilisateur};
        login = NewObject<TServiceLoginServeurEssai>(poste.Interlocuteur.Get(), serveur.Get());
    }
    TServiceAdministrationApplicatifEssai::Interlocuteur = poste.Interlocuteur.Get();
    // the notifications first: the labels' service sends one
    DeclarerNotifications(poste.Interlocuteur.Get());
    QList<RefPtr<TServiceInvocable>> services = PublierServices(config, poste.Interlocuteur->GetListeProxies());
    // the publication page's changes reach the record (sessions_publication_essai.h)
    if (base && TServiceInfosServeurEssai::AvecPublication) {
        TServiceServeurDonneesPublicationEssai::Base = base->Base.T();
        TServiceServeurDonneesPublicationEssai::FichierPublication = QDir(dossier).filePath(nom + QStringLiteral(".publication"));
        TServiceServeurDonneesPublicationEssai::ApresModification = [b = base.get()] { b->Flux = b->Base.Flux(); };
        TServiceServeurDonneesPublicationEssai::EcrireFichier();
    }
    // the relay only reaches the pipe once a test connects, after "pret"
    std::unique_ptr<TRelaisTcp> relais;
    if (config.Tcp) {
        relais = std::make_unique<TRelaisTcp>(CheminSocketLocal(nom), config.CoupureTcp);
        const uint16_t port = relais->Ouvrir();
        QFile fichier(QDir(dossier).filePath(nom + QStringLiteral(".port")));
        if (port == 0 || !fichier.open(QIODevice::WriteOnly)) return 1;
        fichier.write(QByteArray::number(port));
        fichier.close();
    }
    std::unique_ptr<TLienControleurEssai> lien;
    if (!TServiceConnexionControleurEssai::FichierLien.isEmpty()) {
        lien = std::make_unique<TLienControleurEssai>(TServiceConnexionControleurEssai::FichierLien, nom);
        TServiceConnexionControleurEssai::Lien = lien.get();
    }
    // a new base without super-administrator: its user base starts again, and the consoles' links with it
    // (their next login meets the base); the answer to the creation goes first
    if (TServeurLoginPremierSuperAdminEssai::ApresNouvelleBase)
        TServiceFichierBaseDossierEssai::ApresCreation = [&relais] {
            TServeurLoginPremierSuperAdminEssai::NouvelleBase();
            ScriptServeurEssai().Recevoir(QStringLiteral("Canal"), QStringLiteral("Coupure"), {});
            if (relais) relais->CouperApres(1500);
        };
    const int r = ServirEtSignaler(poste, signalement, nom);
    TServiceFichierBaseDossierEssai::ApresCreation = nullptr;
    TServiceConnexionControleurEssai::Lien = nullptr;
    lien.reset();
    relais.reset();
    services.clear();
    TServiceServeurDonneesPublicationEssai::Base = nullptr;
    TServiceServeurDonneesPublicationEssai::ApresModification = nullptr;
    TServiceRecupBaseUtilisateursEssai::Base = nullptr;
    secretBase = nullptr;
    base.reset();
    TServiceAdministrationApplicatifEssai::Interlocuteur = nullptr;
    login = nullptr;
    return r;
}
