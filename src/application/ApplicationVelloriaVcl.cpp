#include "application/ApplicationVelloriaVcl.h"

#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "application/AttenteApplicationVcl.h"
#include "CommunProduits/Affichage/bulles/VWHint.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "core/Format.h"
#include "serialisation/datetime/DateFormat.h"
#include "core/execution/MainLoopServices.h"
#include "core/execution/ServicesApplication.h"
#include "platform/StopSignals.h"
#include "serialisation/optionsets/OptionsWrapper.h"
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <algorithm>
#include <cstdio>

namespace {

void AfficherSurErreurStandard(const QString& AMessage, const QString& ATitre)
{
    const QByteArray texte = (ATitre.isEmpty() ? AMessage : ATitre + QStringLiteral(" : ") + AMessage).toUtf8();
    std::fprintf(stderr, "%s\n", texte.constData());
    std::fflush(stderr);
}

TAfficheurMessageApplication GAfficheur = &AfficherSurErreurStandard;

} // namespace

TAfficheurMessageApplication DefinirAfficheurMessageApplication(TAfficheurMessageApplication AAfficheur)
{
    return std::exchange(GAfficheur, AAfficheur ? AAfficheur : &AfficherSurErreurStandard);
}

void AfficherMessageApplication(const QString& AMessage, const QString& ATitre)
{
    GAfficheur(AMessage, ATitre);
}

// Hands every event of the application to SurMessageApplication.
class TApplicationVelloriaVcl::TFiltreEvenements : public QObject
{
public:
    explicit TFiltreEvenements(TApplicationVelloriaVcl* AApplication) : FApplication(AApplication) {}
    bool eventFilter(QObject* ADestinataire, QEvent* AEvenement) override
    {
        bool traite = false;
        FApplication->SurMessageApplication(ADestinataire, AEvenement, traite);
        return traite;
    }

private:
    TApplicationVelloriaVcl* FApplication;
};

TApplicationVelloriaVcl::TApplicationVelloriaVcl(IInformationApplication* AInformation,
                                                 IContexteExecution* AContexteExecution, bool AOrdreStrictSuppressions)
    : inherited(AInformation, AContexteExecution, AOrdreStrictSuppressions)
{
}

TApplicationVelloriaVcl::~TApplicationVelloriaVcl() = default;

void TApplicationVelloriaVcl::Terminer()
{
    MainLoopServices::Terminer();
}

bool TApplicationVelloriaVcl::Termine()
{
    return MainLoopServices::Termine();
}

void TApplicationVelloriaVcl::Initialiser()
{
    // Before any window: icons are characters of the program's own font. A missing font is not
    // an error; its glyphs then fall back to the platform's font.
    const bool avecFenetres = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (avecFenetres) ChargerPoliceIcones();
    inherited::Initialiser();
    InitialiserFormatDate();
    // the option files the initialisation hook could not read
    for (const QString& message : TOptionsWrapper::RapportChargementAuDemarrage()) AfficherMessageApplication(message);
    if (QCoreApplication* app = QCoreApplication::instance()) {
        FBoucle = std::make_unique<MainLoopServices>();
        FFiltre = std::make_unique<TFiltreEvenements>(this);
        app->installEventFilter(FFiltre.get());
        QObject::connect(app, &QCoreApplication::aboutToQuit, FFiltre.get(), [this] { SurEvenementApplication(); },
                         Qt::SingleShotConnection);
        FSignauxArret = std::make_unique<StopSignalWatcher>([](int) { Terminer(); });
    }
    if (avecFenetres) {
        FGestionnaireBulles = std::make_unique<THintManager>();
        // before any form: the look of the library options, and the skin the forms take
        const TypeOptionsLibGestionThemesVCL& themes = GOptionsLibrairies.GestionThemesVCL;
        GestionThemesVCL() = {themes.themeactif, themes.chargementdepuisfichier, themes.fichier, themes.ModeSombre};
        const RefPtr<IGestionSkin> skin(NewObject<TGestionSkin>(GetGestionnaireInvocateurs()));
        AjouterExtension(IGestionSkin::IID, skin.Get());
    }
    const RefPtr<IAttente> attente(NewObject<TAttenteApplicationVcl>());
    AjouterExtension(IAttente::IID, attente.Get());
    TServicesApplication::ActiverDeclenchementBouclePrincipale(true);
}

void TApplicationVelloriaVcl::Executer()
{
    try {
        AvantBouclePrincipale();
    } catch (const EAbort&) {
        Terminer();
        ApresBouclePrincipale();
        return;
    } catch (const std::exception& e) {
        const QString message = TexteException(e);
        if (!message.isEmpty()) AfficherMessageApplication(message);
        Terminer();
        ApresBouclePrincipale();
        return;
    }
    const RefPtr<IConditionFinDAttente> condition = CreerConditionAttenteBouclePrincipale();
    // a remote session's buffering has no meaning here
    if (FBoucle) FBoucle->Executer(condition.Get());
    condition->EstAtteinte(true, true);   // the main-loop services run once more
    ApresBouclePrincipale();
}

void TApplicationVelloriaVcl::Finaliser()
{
    SupprimerExtension(IAttente::IID);
    if (FGestionnaireBulles) SupprimerExtension(IGestionSkin::IID);
    FGestionnaireBulles.reset();
    FSignauxArret.reset();
    FFiltre.reset();   // its connections and the filter go with it
    FBoucle.reset();
    // forms belong to their Qt parents: nothing of the application's own to tear down
    inherited::Finaliser();
}

void TApplicationVelloriaVcl::SurErreurInitialisation(const QString&, const QString& AMessage)
{
    if (!AMessage.isEmpty()) AfficherMessageApplication(AMessage);
}

void TApplicationVelloriaVcl::SurErreurExecution(const QString&, const QString& AMessage)
{
    if (!AMessage.isEmpty()) AfficherMessageApplication(AMessage);
}

void TApplicationVelloriaVcl::SurErreurFinalisation(const QString&, const QString&)
{
}

void TApplicationVelloriaVcl::InitialiserFormatDate()
{
    // the user's locale gives the order of the day, month and year and their separator; the
    // process keeps the display form of that order
    const QString formatLocale = QLocale::system().dateFormat(QLocale::ShortFormat);
    TFormatSettings& reglages = FormatSettings();
    const auto separateur = std::find_if(formatLocale.cbegin(), formatLocale.cend(), [](QChar c) { return !c.isLetter(); });
    if (separateur != formatLocale.cend()) reglages.DateSeparator = *separateur;
    reglages.ShortDateFormat = formatLocale;
    QString affichage, masque, vide;
    GetFormatsDateLocale(affichage, masque, vide);
    reglages.ShortDateFormat = affichage;
}

void TApplicationVelloriaVcl::SurMessageApplication(QObject* ADestinataire, QEvent* AEvenement, bool&)
{
    if (AEvenement->type() == QEvent::LocaleChange && ADestinataire == QCoreApplication::instance())
        InitialiserFormatDate();
}

void TApplicationVelloriaVcl::ApresBouclePrincipale()
{
    TServicesApplication::Arreter();
}

RefPtr<IAttente> GetAttente()
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IAttente>();
}
