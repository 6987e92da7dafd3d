#include "CommunProduits/Affichage/ecransprincipaux/ApplicationConfigAdminWindows.h"

#include "CommunProduits/Affichage/dialogues/GestionMessageSimpleSkin.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "application/FichePrincipale.h"
#include "core/Exception.h"
#include "core/ResourceString.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QWidget>
#include <sys/stat.h>
#include <unistd.h>

VW_RESOURCESTRING(SRequeteConfigAdminWindowsIncorrecte, "Paramètre incorrect");
VW_RESOURCESTRING(SFenetreConfigAdminWindowsAbsente, "La fenêtre de configuration Windows n'est pas disponible.");

TApplicationConfigAdminWindows::TApplicationConfigAdminWindows(IInformationApplication* AInformationApplication,
                                                               const QString& AParam)
    : inherited(AInformationApplication, nullptr, false), FParamStr(AParam)
{
}

TApplicationConfigAdminWindows::~TApplicationConfigAdminWindows() = default;

void TApplicationConfigAdminWindows::LireParametres()
{
    if (FParamStr.isEmpty()) {
        FParam = TypeParamConfigAdminWindows{};
        FParam.Affichages = {TypeAffichageConfigAdminWindows::cawServeurHttp, TypeAffichageConfigAdminWindows::cawServices};
        FParam.Titre = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        return;
    }
    // The text comes from the command line and drives changes made as administrator: only the
    // reader, with its allow-list, may accept it.
    if (!FPieces.LireRequete) throw Exception(LoadResString(SRequeteConfigAdminWindowsIncorrecte));
    FParam = FPieces.LireRequete(FParamStr);
}

void TApplicationConfigAdminWindows::Initialiser()
{
    // the icon font, the skin manager (under IGestionSkin), the hints and the wait service
    inherited::Initialiser();
    const RefPtr<IInformationApplication> information = GetInformationApplication();
    const RefPtr<IAttente> attente = GetAttente();
    RefPtr<IDossierSpecial> dossiers;
    TryGetDossierSpecial(dossiers);

    const RefPtr<IGestionMessageSimple> messages(NewObject<TGestionMessageSimpleSkin>(true));
    const RefPtr<IPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(messages.Get()));
    AjouterExtension(IPileGestionMessageSimple::IID, pile.Get());

    const RefPtr<IGestionCacheImages> images(NewObject<TGestionCacheImages>(0, false));
    AjouterExtension(IGestionCacheImages::IID, images.Get());

    RefPtr<ISessionsClientsHttp> sessions;
    if (FPieces.CreerSessionsClientsHttp) {
        sessions = FPieces.CreerSessionsClientsHttp(information.Get(), dossiers.Get(), FPieces.PosteInterne);
        if (sessions) AjouterExtension(ISessionsClientsHttp::IID, sessions.Get());
    }

    LireParametres();

    if (FParam.SignalementSvcMiseAJour && FPieces.CreerClientSvcMaj) {
        const RefPtr<TPersistanceParametresApplicatif> parametres = TPersistanceParametresApplicatif::Create(
            dossiers ? dossiers.Get() : GetDossierSpecial().Get(), TypeNiveauDossierSpecial::NDS_AppliVersionnee, QString(),
            nullptr);
        const RefPtr<IClientSvcMaj> client =
            FPieces.CreerClientSvcMaj(information.Get(), attente.Get(), parametres.Get(), sessions.Get(), QString());
        if (client) AjouterExtension(IClientSvcMaj::IID, client.Get());
    }
}

void TApplicationConfigAdminWindows::AvantBouclePrincipale()
{
    inherited::AvantBouclePrincipale();
    RefPtr<ISessionsClientsHttp> sessions;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(sessions);
    const RefPtr<IAttente> attente = GetAttente();
    if (FPieces.CreerFiche) FFicheConfig = FPieces.CreerFiche();
    if (!FFicheConfig) throw Exception(LoadResString(SFenetreConfigAdminWindowsAbsente));
    QWidget* fenetre = FFicheConfig->Fenetre();
    DefinirFichePrincipale(fenetre);
    if (!FFicheConfig->Preparer(FParam, sessions.Get(), attente.Get())) {
        // nothing to show: the main loop ends at once
        QCoreApplication::processEvents();
        Terminer();
        return;
    }
    if (fenetre) fenetre->show();
    SurveillerArretDemande();
}

void TApplicationConfigAdminWindows::SurveillerArretDemande()
{
    // The console that waits holds our standard input: a byte on it, or its end when the console
    // dies, is its stop request. A local socket would need a listener of root's in a folder of
    // the user's; a pipe needs nothing.
    struct stat s {};
    if (::fstat(STDIN_FILENO, &s) != 0 || !S_ISFIFO(s.st_mode)) return;
    FSurveillanceArret = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(FSurveillanceArret.get(), &QSocketNotifier::activated, [this] {
        char octet = 0;
        const ssize_t n = ::read(STDIN_FILENO, &octet, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
        FSurveillanceArret->setEnabled(false);
        Terminer();
    });
}

void TApplicationConfigAdminWindows::ApresBouclePrincipale()
{
    FSurveillanceArret.reset();
    if (FFicheConfig && FichePrincipale() == FFicheConfig->Fenetre()) DefinirFichePrincipale(nullptr);
    FFicheConfig.reset();
    inherited::ApresBouclePrincipale();
}

void TApplicationConfigAdminWindows::Finaliser()
{
    // the reverse of the order of registration; the skin manager goes with the inherited phase
    SupprimerExtension(IClientSvcMaj::IID);
    SupprimerExtension(ISessionsClientsHttp::IID);
    SupprimerExtension(IGestionCacheImages::IID);
    SupprimerExtension(IPileGestionMessageSimple::IID);
    inherited::Finaliser();
}
