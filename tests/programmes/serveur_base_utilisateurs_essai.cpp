// The test controller: holds its own user base in a file, publishes the users' and groups'
// modification services and the service handing its base on a named pipe, sends the command flow
// of each change to the connected consoles before it answers, writes "pret" once it listens, and
// serves until its standard input closes. It also offers the controller's data-server,
// secondary-server, password-rule and external-identifier services, scripted (on TCP the password
// rules change the base handed to the consoles: politique_mots_de_passe_essai.h)
// (ServeurScripteEssai_testsupport.h: a journal of every call in "<folder>/<name>.journal", the
// values, errors and delays of a script).
//
// Usage: serveur_base_utilisateurs_essai <sockets folder> <pipe name> <base file> [option...];
// the options are those of the table below (OptionsControleur).
//
// Faults: a script's "erreur" rule fails a whole call, its "coupure" rule drops the connection
// (the controller ends at once), and echec-article=N refuses the N-th article of an array
// deletion.
//
// With tcp=<file> it also listens on TCP on 127.0.0.1 (a free port, written to that file) and
// identifies itself there as a controller (genre=serveur: as a data server) of the version given by
// version=, so that the console's controller client meets a real peer. There it serves the
// user-login protocol for one test administrator (login=, motdepasse=: a user of its base), hands
// its base to whoever logged in, answers the logins with resultat-login= when given, and with
// blacklist=<ms> disconnects a console whose password was refused for that delay.
//
// With lien-serveurs=<file> it holds the test data servers' own links to their controller
// (lien_controleur_essai.h), so that a scenario can stop it and start it again under them.
//
// With udp=<port> (0: a free one, written to "<folder>/<name>.udp") beside tcp= it also answers
// the consoles' search on the local network (presence_udp_essai.h).
//
// To add an option: a row of OptionsControleur and a field of TConfigControleurEssai. To add a
// service: VW_SERVICE_SCRIPTE(I) below and one line in main.
#include "baseutilisateurs/ServeurBaseUtilisateursEssai_testsupport.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "security/FabriqueChiffreurs.h"
#include "security/SecretChiffrementAsymEssai_testsupport.h"
#include "servers/GestionDeconnexionApplicatif.h"
#include "sessions/login/CalculsLoginVelloria.h"
#include "sessions/login/ServicesLoginVelloria.h"
#include "sessions/tcp/EvenementsTcp.h"
#include "sessions/tcp/PosteTcpEssai_testsupport.h"
#include "sessions/types/ChiffreursLogin.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "affectations_controleur_essai.h"
#include "code_pin_essai.h"
#include "familles_controleur_essai.h"
#include "lien_controleur_essai.h"
#include "modification_utilisateurs_essai.h"
#include "plannings_controleur_essai.h"
#include "politique_mots_de_passe_essai.h"
#include "presence_udp_essai.h"
#include "profils_controleur_essai.h"
#include "utilisateurs_tcp_essai.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstdio>

namespace {

VW_SERVICE_SCRIPTE(IServiceServeurDonnees)
VW_SERVICE_SCRIPTE(IServiceServeurSecondaire)
VW_SERVICE_SCRIPTE(IServiceParametresSaisieMotsDePasse)
VW_SERVICE_SCRIPTE(IServiceIdSourceIdentifiant)

struct TConfigControleurEssai
{
    QString Fixture;
    QString Script;
    int32_t EchecArticle = 0;
    QString FichierPortTcp;
    TypeGenreApplicationVelloria Genre = TypeGenreApplicationVelloria::GAV_Controleur;
    TypeVersion Version;
    QString Login = QStringLiteral("admin");
    QString MotDePasse;
    bool ResultatScripte = false;
    TypeResultatReponseLogin ResultatLogin = TypeResultatReponseLogin::RRL_LoginOk;
    int32_t DureeBlacklist = 0;
    uint16_t PortTcp = 0;
    QString JournalLogins;
    int32_t UtilisateursGeneres = 0;
    int32_t PortUdp = -1;   // -1: no answer to the search
    QStringList Refus;      // logins whose changes are refused
    // the TCP side's administrator is a super-administrator, as a first installation makes it
    bool SuperAdministrateur = true;
    QString EchecUtilisateur;   // the users-service method whose first call is refused
    bool MotDePasseDansBase = false;
    QString FichierCodesPIN;
    QStringList RefusPlannings;   // plannings whose deletion is refused
    QStringList MotsDePassePersonnels;   // logins holding a personal password
    bool Journal = true;
    QString FichierFluxBase;   // where the base handed on TCP is written once built
    QString FichierLienServeurs;   // where the port the data servers link to is written
};

// The TCP side's login events, one a line, in "<folder>/<name>.logins" (and on standard error).
void NoterLogin(const TConfigControleurEssai& AConfig, const QString& ALigne)
{
    std::fprintf(stderr, "login : %s\n", qPrintable(ALigne));
    QFile f(AConfig.JournalLogins);
    if (f.open(QIODevice::Append)) f.write((ALigne + u'\n').toUtf8());
}

// What the TCP side says of itself in its identification.
struct TIdentiteTcpEssai
{
    TypeVersion Version;
    void Remplir(TCommunicationTcp*, int32_t, TEnvoiHostServeur& AHost)
    {
        AHost.SetVersion(Version);
        AHost.SetStrVersion(QStringLiteral("Contrôleur d'essai ") + Version.EnChaine());
        AHost.SetIdentServeurDonnees(17);
    }
};

struct TOptionControleurEssai
{
    const char* Nom;   // "nom=" followed by its value
    const char* Aide;
    bool (*Lire)(TConfigControleurEssai& AConfig, const QString& AValeur);
};

const TOptionControleurEssai OptionsControleur[] = {
    {"fixture=", "a file of users and groups loaded at start: \"utilisateur <login> [nom]\", \"groupe <nom> [consultation]\"; for the consoles' base also \"profil <nom> <admin|modif|restreint|consult> [+N|-N...]\" (profils_controleur_essai.h), \"famille\", \"rubrique\", \"relation\", \"pays\", \"region\", \"ville\" (familles_controleur_essai.h); \"planning\", \"fonctions\", \"affectation\", \"modele\" (affectations_controleur_essai.h)",
     [](TConfigControleurEssai& c, const QString& v) { c.Fixture = v; return !v.isEmpty(); }},
    {"script=", "the script file of the scripted services",
     [](TConfigControleurEssai& c, const QString& v) { c.Script = v; return !v.isEmpty(); }},
    {"echec-article=", "the N-th article (from 1) of every array deletion is refused",
     [](TConfigControleurEssai& c, const QString& v) { c.EchecArticle = v.toInt(); return c.EchecArticle > 0; }},
    {"refus=", "logins, separated by commas, whose changes and deletions the TCP side refuses (modification_utilisateurs_essai.h)",
     [](TConfigControleurEssai& c, const QString& v) { c.Refus = v.split(u',', Qt::SkipEmptyParts); return !c.Refus.isEmpty(); }},
    {"motdepasse-personnel=", "logins, separated by commas, whose users of the base handed on TCP hold the personal password "
                              "\"Perso-<login>\" (modification_utilisateurs_essai.h)",
     [](TConfigControleurEssai& c, const QString& v) {
         c.MotsDePassePersonnels = v.split(u',', Qt::SkipEmptyParts);
         return !c.MotsDePassePersonnels.isEmpty();
     }},
    {"journal=", "non: no journal of the calls (a benchmark's 10,000 lines of an array call are not what it measures)",
     [](TConfigControleurEssai& c, const QString& v) { c.Journal = v != QLatin1String("non"); return v == QLatin1String("non") || v == QLatin1String("oui"); }},
    {"refus-planning=", "plannings, separated by commas, whose deletion the TCP side refuses (plannings_controleur_essai.h)",
     [](TConfigControleurEssai& c, const QString& v) { c.RefusPlannings = v.split(u',', Qt::SkipEmptyParts); return !c.RefusPlannings.isEmpty(); }},
    {"codes_pin=", "each new PIN the TCP side draws is written alone to this file (code_pin_essai.h), never to the journal",
     [](TConfigControleurEssai& c, const QString& v) { c.FichierCodesPIN = v; return !v.isEmpty(); }},
    {"tcp=", "also listen on TCP (127.0.0.1, a free port written to this file)",
     [](TConfigControleurEssai& c, const QString& v) { c.FichierPortTcp = v; return !v.isEmpty(); }},
    {"genre=", "the kind told on TCP: controleur (default) or serveur",
     [](TConfigControleurEssai& c, const QString& v) {
         if (v == QLatin1String("serveur")) c.Genre = TypeGenreApplicationVelloria::GAV_ServeurDonnees;
         else if (v != QLatin1String("controleur")) return false;
         return true;
     }},
    {"version=", "the version told on TCP, numbers separated by dots",
     [](TConfigControleurEssai& c, const QString& v) {
         for (const QString& n : v.split(u'.')) c.Version.Numeros.append(n.toUInt());
         return !v.isEmpty();
     }},
    {"login=", "the test administrator's login on TCP (admin by default)",
     [](TConfigControleurEssai& c, const QString& v) { c.Login = v; return !v.isEmpty(); }},
    {"motdepasse=", "the test administrator's password on TCP; without it no login succeeds",
     [](TConfigControleurEssai& c, const QString& v) { c.MotDePasse = v; return true; }},
    {"resultat-login=", "the answer to a login whose password is right (RRL_MotDePasseIncorrect, RRL_UtilisateurDesactive...)",
     [](TConfigControleurEssai& c, const QString& v) { return c.ResultatScripte = ValeurParNom(v, c.ResultatLogin); }},
    {"port=", "the TCP port to listen on instead of a free one (a restart on the same port)",
     [](TConfigControleurEssai& c, const QString& v) { c.PortTcp = uint16_t(v.toUInt()); return c.PortTcp != 0; }},
    {"udp=", "with tcp=, also answers the consoles' search on this UDP port (0: a free one, written to <folder>/<name>.udp)",
     [](TConfigControleurEssai& c, const QString& v) { c.PortUdp = v.toInt(); return c.PortUdp >= 0 && c.PortUdp < 65536; }},
    {"blacklist=", "a refused password disconnects the console, its address held back this many ms",
     [](TConfigControleurEssai& c, const QString& v) { c.DureeBlacklist = v.toInt(); return c.DureeBlacklist > 0; }},
    {"superadmin=", "1 (default): the administrator of login= is a super-administrator of the base handed on TCP; 0: an ordinary one",
     [](TConfigControleurEssai& c, const QString& v) { c.SuperAdministrateur = v == QLatin1String("1"); return v == QLatin1String("1") || v == QLatin1String("0"); }},
    {"echec-utilisateur=", "the first call on TCP of that users-service method (AffecterMotDePassePersonnalise...) is refused "
                           "(\"<method> refusé par le serveur\")",
     [](TConfigControleurEssai& c, const QString& v) { c.EchecUtilisateur = v; return !v.isEmpty(); }},
    {"motdepasse-base=", "oui: the test administrator's record in the base handed on TCP holds his password, and his own "
                         "password change becomes the password of the next login on TCP",
     [](TConfigControleurEssai& c, const QString& v) { return c.MotDePasseDansBase = v == QLatin1String("oui"); }},
    {"flux-base=", "with tcp=, the base handed on TCP, once built, written to this file as the consoles receive it: "
                   "the copy a data server of this controller holds (serveur_administre_essai base-controleur=)",
     [](TConfigControleurEssai& c, const QString& v) { c.FichierFluxBase = v; return !v.isEmpty(); }},
    {"lien-serveurs=", "the data servers' own link to their controller (lien_controleur_essai.h): listens on 127.0.0.1, a free "
                       "port written to this file, and notes each planning linked in <folder>/<name>.liens",
     [](TConfigControleurEssai& c, const QString& v) { c.FichierLienServeurs = v; return !v.isEmpty(); }},
    {"utilisateurs=", "N generated users in the base handed on TCP (e-mail, phone, address, civility), in the headings of "
                      "two families of users (\"Classes\": 20 headings, \"Options\": 6)",
     [](TConfigControleurEssai& c, const QString& v) {
         c.UtilisateursGeneres = v.toInt();
         return c.UtilisateursGeneres > 0 && c.UtilisateursGeneres <= 100000;
     }},
};

// The base handed on TCP: the product's own tables (those the consoles read), holding the same
// users as the served base, its key blocks opened by the same stand-in secret service.
struct TBaseConsolesEssai
{
    TSecretEssai Secret;
    TBaseUTIPersistee<TNetBaseUTI> Base{&Secret};
    // A base held in a file is loaded: its changes become the command flows sent to the consoles.
    void Ouvrir(const QString& AChemin)
    {
        QFile::remove(AChemin);
        Base->CreerEtOuvrir(AChemin, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
    }
    uint32_t Utilisateur(const QString& ALogin, const QString& ANom, const TypeFonctionsUtilisateur* AFonctions = nullptr)
    {
        TXiUtilisateur* t = Base.T()->XiUtilisateur();
        TypeUtilisateur u{};
        t->ValeursParDefaut(u);
        u.SecretAuthentification.Login = TypeLoginChiffre::Create(ALogin);
        u.Nom = ANom.isEmpty() ? ALogin : ANom;
        if (AFonctions) u.FonctionsUtilisateur = *AFonctions;
        return t->IdentDeNumero(t->CreerAvecControle(u));
    }
    uint32_t Famille(const QString& ANom)
    {
        TypeFamilleBU f{};
        f.GUID = TGUID::Creer();
        f.Nom = ANom;
        f.GenresFamilles = {TypeGenreFamilleBU::GFBU_Utilisateur};
        return Base.T()->XiFamilleBU()->CreerAvecControle(f);
    }
    uint32_t Rubrique(uint32_t AFamille, const QString& ANom)
    {
        TypeSousFamilleBU r{};
        r.GUID = TGUID::Creer();
        r.Nom = ANom;
        r.NumeroFamille = AFamille;
        return Base.T()->XiSousFamilleBU()->CreerAvecControle(r);
    }
    // Names from short lists, so that sorts meet ties, accents and case; every user in one class,
    // every third one in an option, every seventh one kept from connecting.
    void Generer(int32_t ANombre)
    {
        static const char* const Noms[] = {"Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand",
                                           "Leroy", "Moreau", "Simon", "Laurent", "Lefèvre", "Michel", "Garcia", "David",
                                           "Bertrand", "Roux", "Vincent", "Fournier", "Morel", "Girard", "André", "Lefebvre",
                                           "Mercier", "Dupont", "Lambert", "Bonnet", "François", "Martinez", "Élie", "d'Arc"};
        static const char* const Prenoms[] = {"Léa", "Hugo", "Chloé", "Louis", "Emma", "Gabriel", "Inès", "Jules", "Zoé",
                                              "Raphaël", "Anaïs", "Noé", "Jeanne", "Côme", "Maëlle", "Adam"};
        TBaseXiUTI* b = Base.T();
        TXiUtilisateur* t = b->XiUtilisateur();
        const uint32_t classes = Famille(QStringLiteral("Classes"));
        const uint32_t options = Famille(QStringLiteral("Options"));
        QList<uint32_t> rubriquesClasses, rubriquesOptions;
        for (int32_t i = 0; i < 20; ++i)
            rubriquesClasses << Rubrique(classes, QStringLiteral("%1e %2").arg(6 + i / 4).arg(QChar(u'A' + i % 4)));
        for (const char* o : {"Latin", "Grec", "Allemand", "Espagnol", "Italien", "Chinois"})
            rubriquesOptions << Rubrique(options, QString::fromUtf8(o));
        for (int32_t i = 0; i < ANombre; ++i) {
            TypeUtilisateur u{};
            t->ValeursParDefaut(u);
            const QString nom = QString::fromUtf8(Noms[(i * 7) % 32]);
            const QString prenom = QString::fromUtf8(Prenoms[(i * 5) % 16]);
            u.SecretAuthentification.Login = TypeLoginChiffre::Create(QStringLiteral("eleve%1").arg(i + 1, 5, 10, QChar(u'0')));
            u.Nom = nom;
            u.Prenom = prenom + (i >= 32 ? QStringLiteral(" %1").arg(i / 32) : QString());
            u.Civilite = i % 2 ? QStringLiteral("M.") : QStringLiteral("Mme");
            u.Email = t->ChiffrerChaineSensible(QStringLiteral("%1.%2@ecole.fr").arg(prenom.toLower(), QString::number((i * 7919) % 100000)));
            u.TelephonePortable.FNumero = t->ChiffrerChaineSensible(QStringLiteral("06%1").arg((i * 104729) % 100000000, 8, 10, QChar(u'0')));
            u.Adresse1 = t->ChiffrerChaine(QStringLiteral("%1 rue des Écoles").arg(1 + i % 120));
            u.CodePostal = t->ChiffrerChaine(QStringLiteral("%1").arg(75001 + i % 20));
            if (i % 7 == 3) TXiUtilisateur::SetConnexionInterdite(u, true);
            const uint32_t n = t->CreerAvecControle(u);
            if (n == 0) continue;
            TypeRelationFamilleBU r{};
            r.GenreElement = TypeGenreFamilleBU::GFBU_Utilisateur;
            r.NumeroElement = n;
            r.NumeroFamille = classes;
            r.NumeroSousFamille = rubriquesClasses[i % 20];
            b->XiRelationFamilleBU()->CreerAvecControle(r);
            if (i % 3 == 0) {
                r.NumeroFamille = options;
                r.NumeroSousFamille = rubriquesOptions[(i / 3) % 6];
                b->XiRelationFamilleBU()->CreerAvecControle(r);
            }
        }
    }
};

// The TCP side's user-login protocol: the same keys and layouts as the controller's, for one
// administrator of the base; the base is handed once the login went through.
class TServiceLoginControleurEssai
    : public TAvecInterfaces<TServiceInvocable, IServiceLoginVelloria, IServiceRecupBaseUtilisateurs>
{
    VW_CLASS(TServiceLoginControleurEssai, TServiceInvocable)
public:
    TServiceLoginControleurEssai(IInterlocuteur* AInterlocuteur, TBaseConsolesEssai* AServeur,
                                 const TConfigControleurEssai& AConfig, uint32_t AIdent)
        : inherited(AInterlocuteur->GetListeProxies()), FInterlocuteur(AInterlocuteur), FServeur(AServeur), FConfig(AConfig),
          FIdent(AIdent)
    {
    }

    QByteArray InitialiserLogin(TypeGenreApplicationVelloria, TypeProduitVelloriaWorks, TypeModeDeLogin, TypeMethodeDeLogin,
                                const QString&, TypeGenreBaseDemandee, const QString&, uint32_t) override
    {
        NoterLogin(FConfig, QStringLiteral("debut"));
        return OctetsAleatoires(32);
    }
    TypeResultatReponseLogin SeLoguer(TypeStatutConnexion, TypeDemandeJeton, const TypeJetonLogin& AJetonRelogin,
                                      const TypeMotDePasseChiffre&, const QList<TypeMotDePasseChiffre>&, const TypeMotDePasseChiffre&,
                                      const QByteArray&, TSortie<TypeStatutConnexion> AStatutObtenu, TSortie<bool> ARetrograde,
                                      TSortie<TypeJetonLogin> AJeton, TSortie<TypeInfosIHMSecurisationCompte>) override
    {
        ARetrograde = false;
        if (!FAuthentifie || (FConfig.ResultatScripte && FConfig.ResultatLogin != TypeResultatReponseLogin::RRL_LoginOk)) {
            const TypeResultatReponseLogin r =
                FAuthentifie ? FConfig.ResultatLogin : TypeResultatReponseLogin::RRL_MotDePasseIncorrect;
            NoterLogin(FConfig, NomValeur(r));
            return r;
        }
        AStatutObtenu = TypeStatutConnexion::AutoriseModif;
        AJeton = AJetonRelogin.EstNul() ? TGUID::Creer() : AJetonRelogin;
        NoterLogin(FConfig, QStringLiteral("RRL_LoginOk"));
        return TypeResultatReponseLogin::RRL_LoginOk;
    }
    void SeDeloguer(const TypeJetonLogin&) override
    {
        FAuthentifie = false;
        NoterLogin(FConfig, QStringLiteral("deconnexion"));
    }
    TypeReponseIdentificationUtilisateurLoginVelloria IdentifierUtilisateur(QByteArray& D, const QByteArray& R) override
    {
        FConnu = CreerChiffreurAESDepuisChaine(TexteCleIdentification(FConfig.Login))->DechiffrementEgal(D, R);
        return {TypeOptionsComparaison{TypeOptionComparaison::coIgnoreCase}, {}, TypeMotDePasseChiffre::Create(Alea).EnHexa()};
    }
    QByteArray AuthentifierUtilisateur(QByteArray& D, const QByteArray& R) override
    {
        FAuthentifie = false;
        const QString empreinte = CalculerEmpreinteMotDePasse(Alea, FConfig.MotDePasse, 0);
        const RefPtr<IChiffreur> c = CreerChiffreurAESDepuisChaine(TexteCleAuthentification(FConfig.Login, 1u << 2, empreinte));
        if (!FConnu || FConfig.MotDePasse.isEmpty() || !c->DechiffrementEgal(D, R)) {
            NoterLogin(FConfig, QStringLiteral("mot de passe refuse"));
            if (Refus) Refus();
            return {};
        }
        FAuthentifie = true;
        const QByteArray secret = OctetsAleatoires(20);
        QByteArray clair(1, char(0));
        for (int i = 0; i < 4; ++i) clair.append(char(FIdent >> (8 * i) & 0xFF));
        // the caller's channel takes the secret on this side
        TypeInfoRoutageInterlocuteur route;
        auto* i = dynamic_cast<TInterlocuteur*>(FInterlocuteur);
        if (i && i->TryGetRoute(i->GetIdSourceAppelCourant(), route))
            if (const RefPtr<IIntermediaireCommunication> canal = Interroger<IIntermediaireCommunication>(route.Intermediaire))
                canal->SetCleSession(secret);
        return c->Chiffrer(clair + secret);
    }
    TypeJetonLogin GetJetonLogin() override { return {}; }
    void FermerSessionUtilisateurDId(const TypeJetonLogin&) override
    {
        FAuthentifie = false;
        NoterLogin(FConfig, QStringLiteral("fermeture"));
    }
    void MemoriserInfosLoginService(const QString&, const TypeLoginChiffre&, const TypeMotDePasseChiffre&) override {}
    QByteArray RecupererBaseUtilisateurs(const TGUID&, RefPtr<ICallbackFinFabricationFlux>) override
    {
        if (!FAuthentifie) throw Exception(QStringLiteral("Non authentifié."));
        NoterLogin(FConfig, QStringLiteral("base"));
        const QByteArray f = FServeur->Base.Flux();
        return f;
    }
    QByteArray RecupererFichierProfils(TSortie<QString>) override { return {}; }

    // A refused password.
    std::function<void()> Refus;

protected:
    void DeclarerProxies() override
    {
        for (const RefPtr<TInfoServiceInvocable>& d : {DescriptionDe<IServiceLoginVelloria>(), DescriptionDe<IServiceRecupBaseUtilisateurs>()}) {
            for (int32_t i = 3; i < d->GetNombreMethodes(); ++i)
                d->GetMethode(i)->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
            AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false)).Get());
        }
    }

private:
    static inline const QString Alea = QStringLiteral("5E1C0A");
    IInterlocuteur* FInterlocuteur;
    TBaseConsolesEssai* FServeur;
    const TConfigControleurEssai& FConfig;
    uint32_t FIdent;
    bool FConnu = false;
    bool FAuthentifie = false;
};

// Holds back the consoles whose password was refused: each is told its disconnection for the
// delay, then its reads are refused until the delay has passed.
class TBlacklistEssai
{
public:
    TBlacklistEssai(TPosteTcpEssai* ATcp, const TConfigControleurEssai* AConfig) : FTcp(ATcp), FConfig(AConfig), FDureeMs(AConfig->DureeBlacklist)
    {
        TCommunicationTcp* communication = FTcp->ClientServeur->GetCommunication();
        const auto ancien = FTcp->ClientServeur->SurCommunicationPreteProprietaire;
        FTcp->ClientServeur->SurCommunicationPreteProprietaire = [this, ancien](int32_t ALocal, int32_t ADirect, int32_t A3, int32_t A4) {
            if (ancien) ancien(ALocal, ADirect, A3, A4);
            if (ALocal == 0) FDerniereConnexion = ADirect;
        };
        // the notice travels as a notification of the channel, before any login
        TGestionnaireInvocateursMultiplesCS* cs = FTcp->Interlocuteur->GetGestionnaireInvocateursMultiplesCS();
        const RefPtr<TInfoServiceInvocable> d = DescriptionDe<INotifCSDeconnexion>();
        for (int32_t i = 0; i < d->GetNombreMethodes(); ++i) d->GetMethode(i)->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
        const RefPtr<TProxyGeneriqueServiceInvocable> proxy(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false));
        proxy->SetInvocateur(TFabriqueInvocateursInterlocuteurs::CreerInvocateurNotification(FTcp->Interlocuteur.Get(), 0xFFFFFFFF).Get());
        cs->AjouterProxy(proxy.Get(), TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
        communication->GestionnaireEvenements()->GetInvocateur<TEvenementBlacklistageSurLectureDonnees>()->Abonner(
            TEvenementBlacklistageSurLectureDonnees::De<&TBlacklistEssai::SurLecture>(this), false);
    }

    // Before the refused answer leaves: the console hears of its suspension while it waits.
    void Refuser()
    {
        FDepuis.start();
        NoterLogin(*FConfig, QStringLiteral("blacklist"));
        FTcp->Interlocuteur->GetGestionnaireInvocateursMultiplesCS()->GetInvocateur<INotifCSDeconnexion>()->Invoquer()->SurDeconnecteClient(
            FDerniereConnexion, FDerniereConnexion, TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee, FDureeMs);
    }

private:
    void SurLecture(const QString&, bool& AAcceptee, int32_t& ADureeRefus)
    {
        if (!FDepuis.isValid() || FDepuis.elapsed() >= FDureeMs) return;
        AAcceptee = false;
        ADureeRefus = int32_t(FDureeMs - FDepuis.elapsed());
    }

    TPosteTcpEssai* FTcp;
    const TConfigControleurEssai* FConfig;
    int32_t FDureeMs;
    int32_t FDerniereConnexion = 0;
    QElapsedTimer FDepuis;
};

// A console takes nothing from the controller before it has checked who the controller is: the
// controller's interlocutor opens its end of each connection when the connection gets its ident,
// but declares itself there only once it has answered the console's identification with its own.
class TDeclarationApresHostEssai
{
public:
    explicit TDeclarationApresHostEssai(TPosteTcpEssai* ATcp) : FTcp(ATcp)
    {
        TGestionnaireInvocateursMultiples* g = FTcp->ClientServeur->GetGestionnaireEvenements();
        g->GetInvocateur<TEvenementIdentConnexionAttribueEtPropage>()->Desabonner(
            Methode<&TInterlocuteurReseau::SurIdentConnexionAttribue>(FTcp->Interlocuteur.Get()));
        g->GetInvocateur<TEvenementIdentConnexionAttribueEtPropage>()->Abonner(
            Methode<&TDeclarationApresHostEssai::SurIdent>(this), false);
        FTcp->ClientServeur->GetCommunication()->OnReceptionHostClient =
            TSurReceptionHostClient::De<&TDeclarationApresHostEssai::SurHostClient>(this);
    }
    ~TDeclarationApresHostEssai()
    {
        FTcp->ClientServeur->GetGestionnaireEvenements()->GetInvocateur<TEvenementIdentConnexionAttribueEtPropage>()->Desabonner(
            Methode<&TDeclarationApresHostEssai::SurIdent>(this));
    }

private:
    void SurIdent(int32_t AIdentConnexion, const QString& AInfoConnexion)
    {
        FIntermediaires.insert(AIdentConnexion, RefPtr<TIntermediaireReseau>(NewObject<TIntermediaireReseau>(
                                                    FTcp->Interlocuteur.Get(), FTcp->Connecteur.Get(), AIdentConnexion, AInfoConnexion)));
    }
    void SurHostClient(int32_t AIdentConnexion, const TEnvoiHostClient&, bool AClientAutorise)
    {
        const RefPtr<TIntermediaireReseau> i = FIntermediaires.take(AIdentConnexion);
        if (AClientAutorise && i && !i->EstFerme()) FTcp->Interlocuteur->DeclarerSurNouveauCanal(i.Get());
    }
    TPosteTcpEssai* FTcp;
    QHash<int32_t, RefPtr<TIntermediaireReseau>> FIntermediaires;
};

bool LireOption(TConfigControleurEssai& AConfig, const QString& AOption)
{
    for (const TOptionControleurEssai& o : OptionsControleur) {
        const QString nom = QString::fromLatin1(o.Nom);
        if (AOption.startsWith(nom)) return o.Lire(AConfig, AOption.mid(nom.size()));
    }
    return false;
}

bool ChargerFixture(TServeurBaseUtilisateursEssai& AServeur, TBaseConsolesEssai& AConsoles, const QString& AFichier)
{
    QFile f(AFichier);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fixture illisible : %s\n", qPrintable(AFichier));
        return false;
    }
    for (const QString& ligne : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QStringList mots = MotsScriptEssai(ligne);
        if (mots.isEmpty()) continue;
        if (mots[0] == QLatin1String("utilisateur") && mots.size() >= 2) {
            AServeur.Utilisateur(mots[1], mots.value(2));
            AConsoles.Utilisateur(mots[1], mots.value(2));
        }
        else if (mots[0] == QLatin1String("groupe") && mots.size() >= 2)
            AServeur.Groupe(mots[1], mots.value(2) == QLatin1String("consultation") ? TypeGenreAutorisation::GA_Consult
                                                                                 : TypeGenreAutorisation::GA_Modif);
        else if (TProfilsControleurEssai::LireLigne(AConsoles.Base.T(), mots)) {
        } else if (TFamillesControleurEssai::LireLigne(AConsoles.Base.T(), mots)) {
        } else if (TCodePINControleurEssai::LireLigne(AConsoles.Base.T(), mots)) {
        } else if (TServicePlanningsTcpEssai::LireLigne(AConsoles.Base.T(), mots)) {
        } else if (TAffectationsControleurEssai::LireLigne(AConsoles.Base.T(), mots)) {
        } else {
            std::fprintf(stderr, "fixture, ligne illisible : %s\n", qPrintable(ligne));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage : serveur_base_utilisateurs_essai <dossier> <nom> <fichier base> [option...]\n");
        for (const TOptionControleurEssai& o : OptionsControleur) std::fprintf(stderr, "  %s\t%s\n", o.Nom, o.Aide);
        return 2;
    }
    TConfigControleurEssai config;
    for (int i = 4; i < argc; ++i) {
        if (!LireOption(config, QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "option inconnue : %s\n", argv[i]);
            return 2;
        }
    }
    // the TCP side's sockets need Qt's event loop
    std::unique_ptr<QCoreApplication> application;
    if (!config.FichierPortTcp.isEmpty()) application = std::make_unique<QCoreApplication>(argc, argv);
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    const QString nom = QString::fromLocal8Bit(argv[2]);
    config.JournalLogins = QDir(dossier).filePath(nom + QStringLiteral(".logins"));
    DefinirDossierSocketsLocaux(dossier);
    PreparerCanalEssai();
    DeclarerServicesBaseUtilisateurs();
    DeclarerServicesApplicatifs();
    DeclarerServicesLoginVelloria();
    if (!config.Script.isEmpty() && !ScriptServeurEssai().Charger(config.Script)) return 2;
    if (config.Journal) ScriptServeurEssai().OuvrirJournal(QDir(dossier).filePath(nom + QStringLiteral(".journal")));
    int code = 0;
    {
        TPosteCanalEssai poste(true, nom, AttributsServeurEssai);
        TServeurBaseUtilisateursEssai serveur(poste.Interlocuteur.Get(), QString::fromLocal8Bit(argv[3]));
        serveur.EchecArticle = config.EchecArticle;
        TBaseConsolesEssai consoles;
        consoles.Ouvrir(QString::fromLocal8Bit(argv[3]) + QStringLiteral(".consoles"));
        consoles.Utilisateur(QString::fromLatin1(LoginInitialEssai), QStringLiteral("Martin"));
        if (!config.Fixture.isEmpty() && !ChargerFixture(serveur, consoles, config.Fixture)) return 2;
        TListeProxiesServicesInvocables* liste = poste.Interlocuteur->GetListeProxies();
        const QList<RefPtr<TServiceInvocable>> services{
            RefPtr<TServiceInvocable>(NewObject<TServiceScripte_IServiceServeurDonnees>(liste)),
            RefPtr<TServiceInvocable>(NewObject<TServiceScripte_IServiceServeurSecondaire>(liste)),
            RefPtr<TServiceInvocable>(NewObject<TServiceScripte_IServiceParametresSaisieMotsDePasse>(liste)),
            RefPtr<TServiceInvocable>(NewObject<TServiceScripte_IServiceIdSourceIdentifiant>(liste)),
        };
        // the server asks the connection cipher for its names, the session key for the rest
        const RefPtr<IProxyServiceInvocable> proxy = liste->GetProxy(IServiceUtilisateur::IID);
        Interroger<IAvecInfoServiceInvocable>(proxy)->GetInfoService()->GetMethodeParNom(QStringLiteral("ModifierNom"))
            ->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
        std::unique_ptr<TEcouteServeursDonneesEssai> liens;
        if (!config.FichierLienServeurs.isEmpty()) {
            liens = std::make_unique<TEcouteServeursDonneesEssai>(QDir(dossier).filePath(nom + QStringLiteral(".liens")));
            if (!liens->Ecouter(config.FichierLienServeurs)) return 2;
        }
        std::unique_ptr<TPosteTcpEssai> tcp;
        TIdentiteTcpEssai identite{config.Version};
        RefPtr<TServiceLoginControleurEssai> login;
        RefPtr<TServiceChiffrementAsymEssai> secret;
        RefPtr<TServiceUtilisateurTcpEssai> utilisateursTcp;
        std::unique_ptr<TBlacklistEssai> blacklist;
        std::unique_ptr<TDeclarationApresHostEssai> declaration;
        std::unique_ptr<TFamillesControleurEssai> familles;
        std::unique_ptr<TModificationUtilisateursEssai> modifications;
        std::unique_ptr<TProfilsControleurEssai> profils;
        std::unique_ptr<TCodePINControleurEssai> codePIN;
        std::unique_ptr<TAffectationsControleurEssai> affectations;
        RefPtr<TServicePolitiqueMotsDePasseEssai> politique;
        RefPtr<TServicePlanningsTcpEssai> plannings;
        if (!config.FichierPortTcp.isEmpty()) {
            // the user-base server (8), which also holds the base's commands' target (8192)
            tcp = std::make_unique<TPosteTcpEssai>(true, config.PortTcp, 8 | 8192 | AttributsServeurEssai);
            declaration = std::make_unique<TDeclarationApresHostEssai>(tcp.get());
            serveur.Utilisateur(config.Login, QStringLiteral("Administrateur d'essai"));
            // the administrator a controller's first installation makes: a super-administrator, whom the
            // console lets reset a PIN or a password (superadmin=0: an ordinary administrator)
            const TypeFonctionsUtilisateur superAdministrateur{
                TypeFonctionUtilisateur::FU_UtilisateurBase, TypeFonctionUtilisateur::FU_AdministrateurReseau,
                TypeFonctionUtilisateur::FU_AdminBasePotentiel, TypeFonctionUtilisateur::FU_SuperAdministrateur};
            const uint32_t ident = consoles.Utilisateur(config.Login, QStringLiteral("Administrateur d'essai"),
                                                        config.SuperAdministrateur ? &superAdministrateur : nullptr);
            if (config.SuperAdministrateur) {
                TXiUtilisateur* t = consoles.Base.T()->XiUtilisateur();
                const uint32_t n = t->NumeroDeIdent(ident);
                TypeUtilisateur u = t->GetArticle(n);
                u.FonctionsUtilisateur.Inclure(TypeFonctionUtilisateur::FU_SuperAdministrateur);
                t->ModifierAvecControle(n, u);
            }
            if (config.MotDePasseDansBase) {
                TXiUtilisateur* t = consoles.Base.T()->XiUtilisateur();
                const uint32_t n = t->TrouverParLoginEnClair(config.Login);
                TypeUtilisateur u = t->GetArticle(n);
                u.SecretAuthentification.AffecterMotDePassePersonnalise(TypeMotDePasseChiffre::Create(config.MotDePasse));
                t->ModifierAvecControle(n, u);
            }
            if (config.UtilisateursGeneres > 0) consoles.Generer(config.UtilisateursGeneres);
            familles = std::make_unique<TFamillesControleurEssai>(consoles.Base.T(), consoles.Base.Base.get(), tcp->Interlocuteur.Get(),
                                                                  QDir(dossier).filePath(nom + QStringLiteral(".familles")));
            profils = std::make_unique<TProfilsControleurEssai>(consoles.Base.T(), tcp->Interlocuteur.Get(),
                                                                QDir(dossier).filePath(nom + QStringLiteral(".profils")));
            login = NewObject<TServiceLoginControleurEssai>(tcp->Interlocuteur.Get(), &consoles, config, ident);
            // the base's key blocks open through the same certificate as its own
            secret = NewObject<TServiceChiffrementAsymEssai>(tcp->Interlocuteur->GetListeProxies(), QStringLiteral("serveur"));
            utilisateursTcp = NewObject<TServiceUtilisateurTcpEssai>(tcp->Interlocuteur->GetListeProxies(), consoles.Base.T());
            utilisateursTcp->Refus.MethodeEnEchec = config.EchecUtilisateur;
            utilisateursTcp->Transactions = consoles.Base.Base.get();
            if (config.MotDePasseDansBase)
                utilisateursTcp->SurMotDePassePersonnalise = [&config, &consoles](uint32_t ANumero, const TypeMotDePasseChiffre& AMotDePasse) {
                    if (consoles.Base.T()->XiUtilisateur()->GetLogin(ANumero).EnClair() != config.Login) return;
                    config.MotDePasse = AMotDePasse.EnClair();
                    NoterLogin(config, QStringLiteral("mot de passe change"));
                };
            modifications = std::make_unique<TModificationUtilisateursEssai>(tcp->Interlocuteur->GetListeProxies(), utilisateursTcp.Get(),
                                                                             consoles.Base.T(), config.Refus, config.MotsDePassePersonnels);
            codePIN = std::make_unique<TCodePINControleurEssai>(tcp->Interlocuteur->GetListeProxies(), consoles.Base.T(),
                                                        config.FichierCodesPIN);
            politique = NewObject<TServicePolitiqueMotsDePasseEssai>(tcp->Interlocuteur->GetListeProxies(), consoles.Base.T());
            affectations = std::make_unique<TAffectationsControleurEssai>(consoles.Base.T(), tcp->Interlocuteur.Get(),
                                                                          QDir(dossier).filePath(nom + QStringLiteral(".affectations")));
            plannings = NewObject<TServicePlanningsTcpEssai>(tcp->Interlocuteur->GetListeProxies(), consoles.Base.T(),
                                                             QDir(dossier).filePath(nom + QStringLiteral(".plannings")), config.RefusPlannings);
            plannings->SurModeleApplique = [a = affectations.get()] { a->Noter(); };
            if (config.DureeBlacklist > 0) {
                blacklist = std::make_unique<TBlacklistEssai>(tcp.get(), &config);
                login->Refus = [b = blacklist.get()] { b->Refuser(); };
            }
            tcp->ClientServeur->SetGenreApplication(config.Genre);
            tcp->ClientServeur->SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
            tcp->ClientServeur->GetCommunication()->OnRemplirInfosHostServeur =
                TRemplirHostServeur::De<&TIdentiteTcpEssai::Remplir>(&identite);
            tcp->Interlocuteur->Activer(true);
            QFile port(config.FichierPortTcp);
            if (!port.open(QIODevice::WriteOnly)) return 2;
            port.write(QByteArray::number(tcp->PortEcoute()));
            port.close();
            if (!config.FichierFluxBase.isEmpty()) {
                QFile flux(config.FichierFluxBase);
                if (!flux.open(QIODevice::WriteOnly) || flux.write(consoles.Base.Flux()) < 0) return 2;
            }
            TRepondeurPresenceUdpEssai presence;
            if (config.PortUdp >= 0) {
                TEnvoiHostServeur host;
                host.SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
                host.SetGenreApplication(config.Genre);
                host.SetHost(QStringLiteral("127.0.0.1"));
                host.SetPortTCP(tcp->PortEcoute());
                host.SetNomFichier(QFileInfo(QString::fromLocal8Bit(argv[3])).fileName());
                identite.Remplir(nullptr, 0, host);
                if (!presence.Ecouter(uint16_t(config.PortUdp), host)) return 2;
                QFile udp(QDir(dossier).filePath(nom + QStringLiteral(".udp")));
                if (!udp.open(QIODevice::WriteOnly)) return 2;
                udp.write(QByteArray::number(presence.Port()));
            }
            // served from Qt's events, the pipe's side as well
            try {
                poste.Interlocuteur->Activer(true);
            } catch (const std::exception& E) {
                std::fprintf(stderr, "%s\n", E.what());
                return 1;
            }
            code = AttendreFinDeLEntree(tcp->Attente.Get());
        } else {
            code = ServirJusquALaFinDeLEntree(poste);
        }
    }
    return code;
}
