// The test controller: holds its own user base in a file, publishes the users' and groups'
// modification services and the service handing its base on a named pipe, sends the command flow
// of each change to the connected consoles before it answers, writes "pret" once it listens, and
// serves until its standard input closes. It also offers the controller's data-server,
// secondary-server, password-rule and external-identifier services, scripted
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
// version=, so that the console's controller client meets a real peer.
//
// To add an option: a row of OptionsControleur and a field of TConfigControleurEssai. To add a
// service: VW_SERVICE_SCRIPTE(I) below and one line in main.
#include "baseutilisateurs/ServeurBaseUtilisateursEssai_testsupport.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "network/PointDAttacheTubesNommes.h"
#include "sessions/tcp/PosteTcpEssai_testsupport.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
};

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
    {"fixture=", "a file of users and groups loaded at start: \"utilisateur <login> [nom]\", \"groupe <nom> [consultation]\"",
     [](TConfigControleurEssai& c, const QString& v) { c.Fixture = v; return !v.isEmpty(); }},
    {"script=", "the script file of the scripted services",
     [](TConfigControleurEssai& c, const QString& v) { c.Script = v; return !v.isEmpty(); }},
    {"echec-article=", "the N-th article (from 1) of every array deletion is refused",
     [](TConfigControleurEssai& c, const QString& v) { c.EchecArticle = v.toInt(); return c.EchecArticle > 0; }},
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
};

bool LireOption(TConfigControleurEssai& AConfig, const QString& AOption)
{
    for (const TOptionControleurEssai& o : OptionsControleur) {
        const QString nom = QString::fromLatin1(o.Nom);
        if (AOption.startsWith(nom)) return o.Lire(AConfig, AOption.mid(nom.size()));
    }
    return false;
}

bool ChargerFixture(TServeurBaseUtilisateursEssai& AServeur, const QString& AFichier)
{
    QFile f(AFichier);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fixture illisible : %s\n", qPrintable(AFichier));
        return false;
    }
    for (const QString& ligne : QString::fromUtf8(f.readAll()).split(u'\n')) {
        const QStringList mots = MotsScriptEssai(ligne);
        if (mots.isEmpty()) continue;
        if (mots[0] == QLatin1String("utilisateur") && mots.size() >= 2) AServeur.Utilisateur(mots[1], mots.value(2));
        else if (mots[0] == QLatin1String("groupe") && mots.size() >= 2)
            AServeur.Groupe(mots[1], mots.value(2) == QLatin1String("consultation") ? TypeGenreAutorisation::GA_Consult
                                                                                 : TypeGenreAutorisation::GA_Modif);
        else {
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
    DefinirDossierSocketsLocaux(dossier);
    PreparerCanalEssai();
    DeclarerServicesBaseUtilisateurs();
    DeclarerServicesApplicatifs();
    if (!config.Script.isEmpty() && !ScriptServeurEssai().Charger(config.Script)) return 2;
    ScriptServeurEssai().OuvrirJournal(QDir(dossier).filePath(nom + QStringLiteral(".journal")));
    int code = 0;
    {
        TPosteCanalEssai poste(true, nom, AttributsServeurEssai);
        TServeurBaseUtilisateursEssai serveur(poste.Interlocuteur.Get(), QString::fromLocal8Bit(argv[3]));
        serveur.EchecArticle = config.EchecArticle;
        if (!config.Fixture.isEmpty() && !ChargerFixture(serveur, config.Fixture)) return 2;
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
        std::unique_ptr<TPosteTcpEssai> tcp;
        TIdentiteTcpEssai identite{config.Version};
        if (!config.FichierPortTcp.isEmpty()) {
            tcp = std::make_unique<TPosteTcpEssai>(true, 0, AttributsServeurEssai);
            tcp->ClientServeur->SetGenreApplication(config.Genre);
            tcp->ClientServeur->SetGenreProduit(TypeProduitVelloriaWorks::PVW_MD);
            tcp->ClientServeur->GetCommunication()->OnRemplirInfosHostServeur =
                TRemplirHostServeur::De<&TIdentiteTcpEssai::Remplir>(&identite);
            tcp->Interlocuteur->Activer(true);
            QFile port(config.FichierPortTcp);
            if (!port.open(QIODevice::WriteOnly)) return 2;
            port.write(QByteArray::number(tcp->PortEcoute()));
            port.close();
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
