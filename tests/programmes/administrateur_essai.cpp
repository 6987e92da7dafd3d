// Another administrator at another console, for the scenarios that need the controller's base to
// change under a running console: it logs in to the test controller over TCP through the console's
// own controller entity (its TCP client, login and copy of the user base), writes "pret", then
// carries out the orders read on its standard input, one a line, fields separated by tabs, with the
// calls the users list makes for them:
//   creer <login> <nom> [prénom]    the creation line's call        -> "ok <number>"
//   renommer <login> <nom>          the name cell's call            -> "ok"
//   supprimer <login>               the list's deletion's call      -> "ok"
// An order that fails answers "erreur <text>"; the program ends when its input closes.
//
// Usage: administrateur_essai <folder> <port> <version> <login> <password>
#include "application/DeclarationClasses.h"
#include "application/parametres/InstanciateursCommuns.h"
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/tcp/PosteTcpEssai_testsupport.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

using ECC = TypeEtatClientControleurMD;

class TAdministrateurEssai
{
public:
    TAdministrateurEssai(const QString& ADossier, uint16_t APort, const QString& AVersion)
    {
        TypeVersion version;
        TypeVersion::TryDepuisChaine(AVersion, version);
        Info = InformationEssai(version, TypeGenreApplicationVelloria::GAV_AdminControleur);
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(Info.Get());
        const RefPtr<IStockageFichiers> stockage(NewObject<TStockageDisqueProtege>());
        Parametres = TPersistanceParametresApplicatif::CreateSurFichierVersion(QDir(ADossier).filePath(QStringLiteral("administrateur.xcfg")),
                                                                               nullptr, AVersion, stockage.Get());
        {
            const RefPtr<TParametresConnexionServiceNTClient> p(NewObject<TParametresConnexionServiceNTClient>(Parametres.Get()));
            p->SetAdresseIPServeur(QStringLiteral("127.0.0.1"));
            p->SetPortTCPServeur(APort);
        }
        Entite = NewObject<TGestionServeurAdministreClientControleurServeurMD>(Parametres.Get(), Verrouillage.Get(), nullptr, Info.Get(),
                                                                               QString(), nullptr, Attente.Get());
        Entite->Machine()->SetServiceActif(false);
        Entite->ControleAffichage = Controle;
    }
    ~TAdministrateurEssai()
    {
        FreeObject(Entite);
        QCoreApplication::processEvents();
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtensionObjet(Info.Get());
    }

    // The entity's steps and the sockets' events until the condition holds or ADelaiMs pass.
    bool Jusqua(const std::function<bool()>& AFin, int ADelaiMs)
    {
        QElapsedTimer t;
        t.start();
        while (!AFin()) {
            if (t.elapsed() > ADelaiMs) return false;
            Pas();
        }
        return true;
    }
    void Pas()
    {
        Entite->Machine()->Executer();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    bool SeConnecter(const QString& ALogin, const QString& AMotDePasse)
    {
        if (!Jusqua([&] { return Entite->Machine()->GetEtat() == ECC::ECC_EnCoursDeSaisieDuLogin; }, 30000)) return false;
        Entite->Machine()->VerifierSaisie(TypeLoginChiffre::Create(ALogin), TypeMotDePasseChiffre::Create(AMotDePasse));
        return Jusqua([&] { return Entite->GetEtatConnexionControleur() == 4 && Base(); }, 60000);
    }

    // One order's answer line.
    QString Executer(const QStringList& AChamps)
    {
        TBaseXiUTI* base = Base();
        if (!base) return QStringLiteral("erreur base des utilisateurs absente");
        const QString ordre = AChamps.value(0);
        const RefPtr<IServiceUtilisateur> service = base->ServiceUtilisateur();
        if (ordre == QLatin1String("creer") && AChamps.size() >= 3) {
            uint32_t cree = 0;
            service->Creer(QString(), AChamps[2], AChamps.value(3), TypeLoginChiffre::Create(AChamps[1]),
                           TypeFonctionsUtilisateur{TypeFonctionUtilisateur::FU_UtilisateurBase}, cree);
            return cree ? QStringLiteral("ok %1").arg(cree) : QStringLiteral("erreur utilisateur non créé");
        }
        const uint32_t numero = AChamps.size() >= 2 ? base->XiUtilisateur()->TrouverParLoginEnClair(AChamps[1]) : 0;
        if (AChamps.size() >= 2 && numero == 0) return QStringLiteral("erreur utilisateur inconnu : ") + AChamps[1];
        if (ordre == QLatin1String("renommer") && AChamps.size() >= 3) {
            service->ModifierNom(numero, AChamps[2]);
            return QStringLiteral("ok");
        }
        if (ordre == QLatin1String("supprimer") && AChamps.size() == 2) {
            const QList<uint32_t> numeros{numero};
            const RefPtr<IResultat> r = service->SupprimerTableau(numeros);
            return r && r->EstErreur() ? QStringLiteral("erreur ") + r->GetMessage() : QStringLiteral("ok");
        }
        return QStringLiteral("erreur ordre illisible");
    }

private:
    TBaseXiUTI* Base() const { return Entite->GestionBase() ? Entite->GestionBase()->GetBaseXi() : nullptr; }

    RefPtr<IInformationApplication> Info;
    RefPtr<TVerrouillageEssai> Verrouillage{NewObject<TVerrouillageEssai>()};
    RefPtr<TControleEssai> Controle{NewObject<TControleEssai>()};
    // the remote calls wait running Qt's events
    RefPtr<TAttenteEvenementsEssai> Attente{NewObject<TAttenteEvenementsEssai>()};
    RefPtr<IPersistanceParametresApplicatif> Parametres;
    TGestionServeurAdministreClientControleurServeurMD* Entite = nullptr;
};

void Repondre(const QString& ALigne)
{
    std::printf("%s\n", ALigne.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage : administrateur_essai <dossier> <port> <version> <login> <mot de passe>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // the ciphers of the base's key blocks are read by their names, as in the console
    DeclarerClassesLuesParNom();
    TAdministrateurEssai administrateur(QString::fromLocal8Bit(argv[1]), uint16_t(QString::fromLocal8Bit(argv[2]).toUInt()),
                                        QString::fromLocal8Bit(argv[3]));
    if (!administrateur.SeConnecter(QString::fromLocal8Bit(argv[4]), QString::fromLocal8Bit(argv[5]))) {
        Repondre(QStringLiteral("non connecté"));
        return 1;
    }
    Repondre(QStringLiteral("pret"));
    // the orders between the entity's steps: the controller's flows keep coming meanwhile
    std::string ligne;
    for (;;) {
        pollfd entree{STDIN_FILENO, POLLIN, 0};
        if (poll(&entree, 1, 0) <= 0) {
            administrateur.Pas();
            continue;
        }
        char c = 0;
        const ssize_t lu = read(STDIN_FILENO, &c, 1);
        if (lu <= 0) break;
        if (c != '\n') {
            ligne += c;
            continue;
        }
        const QStringList champs = QString::fromUtf8(ligne.data(), qsizetype(ligne.size())).split(u'\t');
        ligne.clear();
        try {
            Repondre(administrateur.Executer(champs));
        } catch (const std::exception& E) {
            Repondre(QStringLiteral("erreur ") + TexteException(E));
        }
    }
    return 0;
}
