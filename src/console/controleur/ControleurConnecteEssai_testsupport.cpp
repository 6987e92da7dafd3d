#include "console/controleur/ControleurConnecteEssai_testsupport.h"

#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "core/DictionnaireExtensions.h"
#include "testing/CheminsEssai.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <utility>

// FichierPort is used to build the arguments of Processus, so it must be declared before it in the
// class: members are initialised in the order of declaration.
TControleurEssai::TControleurEssai(const QTemporaryDir& ADossier, const QStringList& AOptions)
    : FichierPort(ADossier.filePath(QStringLiteral("port"))),
      Processus(CheminEssai(SERVEUR_BASE_UTILISATEURS_ESSAI_CONTROLEUR),
                QStringList{ADossier.path(), QStringLiteral("controleur"), ADossier.filePath(QStringLiteral("base.xi")),
                            QStringLiteral("tcp=") + FichierPort, QStringLiteral("version=8.0.12.0")} +
                    AOptions)
{
}

// Gives 0 if the file cannot be opened or does not hold a number, so it is to be read once the
// process is ready.
uint16_t TControleurEssai::Port() const
{
    QFile f(FichierPort);
    return f.open(QIODevice::ReadOnly) ? uint16_t(f.readAll().toUInt()) : 0;
}

TControleurConnecteEssai::TControleurConnecteEssai()
    : Info(InformationEssai({8, 0, 12, 0}, TypeGenreApplicationVelloria::GAV_AdminControleur))
{
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IInformationApplication>(Info.Get());
}

// The entity goes first, while the controller and the registered extensions it may use still
// exist. Pending events are then processed before the extensions are withdrawn from the shared
// dictionary, where they would otherwise remain for the next test.
TControleurConnecteEssai::~TControleurConnecteEssai()
{
    LibererEntite();
    Controleur.reset();
    QCoreApplication::processEvents();
    auto* extensions = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    if (FichiersApplication) extensions->SupprimerExtensionObjet(FichiersApplication.Get());
    extensions->SupprimerExtensionObjet(Info.Get());
}

QString TControleurConnecteEssai::OptionFixture(const QByteArray& ALignes, const QString& ANom) const
{
    const QString chemin = Dossier.filePath(ANom);
    QFile f(chemin);
    // A short write counts as a failure too. The caller then gets an empty option, to be checked
    // before it is passed on.
    if (!f.open(QIODevice::WriteOnly) || f.write(ALignes) != ALignes.size()) return QString();
    return QStringLiteral("fixture=") + chemin;
}

bool TControleurConnecteEssai::DemarrerControleur(const QStringList& AOptions)
{
    Controleur = std::make_unique<TControleurEssai>(Dossier, AOptions);
    return Controleur->Processus.Pret;
}

QString TControleurConnecteEssai::DeclarerFichierApplication()
{
    const QString chemin = Dossier.filePath(QStringLiteral("application.xcfg"));
    // The list is kept in a member so that the destructor can withdraw it; without this call there
    // is nothing to withdraw.
    FichiersApplication = RefPtr<IListePersistanceParametresApplicatif>(NewObject<TListePersistanceParametresApplicatif>());
    FichiersApplication->AjouterPersistance(RefPtr<IPersistanceParametresApplicatif>(
                                                NewObject<TPersistanceParametresApplicatif>(chemin, nullptr, QStringLiteral("8.0.12.0"),
                                                                                            TypeNiveauDossierSpecial::NDS_Application))
                                                .Get());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IListePersistanceParametresApplicatif>(FichiersApplication.Get());
    return chemin;
}

void TControleurConnecteEssai::CreerEntite(uint16_t APort, IStockageFichiers* AStockage)
{
    Parametres = TPersistanceParametresApplicatif::CreateSurFichierVersion(Dossier.filePath(QStringLiteral("controleur.xcfg")), nullptr,
                                                                           QStringLiteral("8.0.12.0"), AStockage);
    {
        // Address and port are written before the entity is built on the same parameters.
        const RefPtr<TParametresConnexionServiceNTClient> p(NewObject<TParametresConnexionServiceNTClient>(Parametres.Get()));
        p->SetAdresseIPServeur(QStringLiteral("127.0.0.1"));
        p->SetPortTCPServeur(APort);
    }
    Entite = NewObject<TGestionServeurAdministreClientControleurServeurMD>(Parametres.Get(), Verrouillage.Get(), nullptr, Info.Get(),
                                                                           QString(), nullptr, Attente.Get());
    Entite->Machine()->SetServiceActif(false);
    Entite->ControleAffichage = Controle;
}

bool TControleurConnecteEssai::SeConnecter(const QString& AMotDePasse)
{
    // The login may be submitted only once the machine asks for it.
    if (!Jusqua([&] { return Entite->Machine()->GetEtat() == TypeEtatClientControleurMD::ECC_EnCoursDeSaisieDuLogin; })) return false;
    Entite->Machine()->VerifierSaisie(TypeLoginChiffre::Create(QStringLiteral("admin")), TypeMotDePasseChiffre::Create(AMotDePasse));
    return Jusqua([&] { return Entite->GetEtatConnexionControleur() == 4; });
}

bool TControleurConnecteEssai::Jusqua(const std::function<bool()>& AFin, int ADelaiMs)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the delay, so one that already holds succeeds at once. The
    // entity must exist, as each turn runs its machine.
    while (!AFin()) {
        if (t.elapsed() > ADelaiMs) return false;
        Entite->Machine()->Executer();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool TControleurConnecteEssai::DemarrerEtSeConnecter(const QString& AMotDePasse, const QStringList& AOptions)
{
    if (!DemarrerControleur(QStringList{QStringLiteral("motdepasse=") + AMotDePasse} + AOptions)) return false;
    // The port is read here because the process has just reported that it is ready.
    CreerEntite(Controleur->Port());
    return SeConnecter(AMotDePasse);
}

QStringList TControleurConnecteEssai::LignesFichier(const QString& ANom) const
{
    QFile f(Dossier.filePath(ANom));
    // A missing file and an empty one both give an empty list, and blank lines are dropped.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

void TControleurConnecteEssai::LibererEntite()
{
    // The member is null before the object is freed, so a second call, such as the destructor's,
    // does nothing.
    if (Entite) FreeObject(std::exchange(Entite, nullptr));
}
