/*
 * Builds the support window's actions and carries them out, mostly by opening a web page. Each
 * concrete action passes a caption, a cached picture and a colour to its base class, and keeps its
 * own copy of the shared services. Site pages and the update download build their address when
 * asked and open it through OuvrirAdresseAssistance, while a question launches the address it was
 * given. The code also holds the screenshot attachment, which takes its picture when constructed
 * and encodes it only when it is written to a stream.
 */
#include "CommunProduits/Affichage/ecransprincipaux/ActionAssistance.h"

#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "application/FichePrincipale.h"
#include "application/LancementExecutable.h"
#include "application/identite/InfosVelloriaWorks.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/VWClipboard.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QUrl>

TActionAssistance::TActionAssistance(const QString& ACaption, TVWPngImage* AImgAssistance, bool AProprietaireImage,
                                     TColor ACaptionClr)
    : FCaption(ACaption), FImgAssistance(AImgAssistance), FProprietaireImage(AProprietaireImage), FCaptionClr(ACaptionClr)
{
}

TActionAssistance::~TActionAssistance()
{
    // The actions below that take their picture from GetImageCache pass false, because deleting it
    // here would leave the cache with a dangling pointer. Pass true only for a picture that nobody
    // else frees.
    if (FProprietaireImage) delete FImgAssistance;
}

TActionQuestion::TActionQuestion(const QString& ACaption, TVWPngImage* AImgAssistance, bool AProprietaireImage,
                                 TColor ACaptionClr, const QString& AUrl)
    : TActionAssistance(ACaption, AImgAssistance, AProprietaireImage, ACaptionClr), FUrl(AUrl)
{
}

void TActionQuestion::Execute()
{
    // Goes through LancerExecutable with the verb "open" and the main window, so failures here do
    // not follow the path of OuvrirAdresseAssistance.
    LancerExecutable(FUrl, {}, QString(), QStringLiteral("open"), false, 1, false, FichePrincipale());
}

VW_RESOURCESTRING(SForumDiscussion, "Forum de discussion");
VW_RESOURCESTRING(SBaseConnaissances, "Base de connaissances");
VW_RESOURCESTRING(SFaqAssistance, "FAQ");
VW_RESOURCESTRING(STutorielsVideos, "Tutoriels vidéos");
VW_RESOURCESTRING(SDocumentationAssistance, "Documentation");
VW_RESOURCESTRING(SRgpdAssistance, "RGPD");
VW_RESOURCESTRING(SContacterParMail, "Contacter l'assistance par Email");
VW_RESOURCESTRING(SContacterParTelephone, "Etre contacté par téléphone");
VW_RESOURCESTRING(STelechargerMiseAJour, "Télécharger la mise à jour");
// This string and the next are not labels: both are passed to GetUrlPageSiteVelloriaWorks, so
// changing them changes the address requested.
VW_RESOURCESTRING(SLangueSiteAssistance, "fr");
VW_RESOURCESTRING(SFlagServiceAssistance, "ServiceAssistance");
// Takes the address, a number and the reason, in that order.
VW_RESOURCESTRING(SImpossibleDOuvrirAdresseAssistance, "Impossible de lancer %0:s (%1:d - %2:s).");
VW_RESOURCESTRING(SLibelleCaptureEcran, "la capture d'écran");
VW_RESOURCESTRING(SNomCaptureEcran, "CaptureEcran");

void OuvrirAdresseAssistance(const QString& AUrl)
{
    // Strict mode rejects a malformed address, such as one with a raw space, where Qt's default
    // mode would repair it.
    const QUrl url(AUrl, QUrl::StrictMode);
    // The validity test comes first, so an invalid address never reaches the desktop. The number
    // in the message is always 0, and the reason tells the two failures apart.
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        throw Exception(Format(LoadResString(SImpossibleDOuvrirAdresseAssistance), AUrl, 0,
                               url.isValid() ? QStringLiteral("le bureau n'a pas pu ouvrir l'adresse")
                                             : QStringLiteral("adresse invalide")));
}

// The picture stays the cache's, hence false. Copying ADonnees also copies its counted references,
// which keeps the services alive as long as the action.
TAAS_AccederSiteVelloriaWorksCP::TAAS_AccederSiteVelloriaWorksCP(const QString& ACaption, const QString& AImage,
                                                                 const QString& APage,
                                                                 const TypeDonneesActionAssistanceCP& ADonnees)
    : TActionReponse(ACaption, GetImageCache(AImage), false, clDefault), FPage(APage), FDonneesCP(ADonnees)
{
}

// Built anew on each call from the application information, the page name and the two resource
// strings; nothing is stored.
QString TAAS_AccederSiteVelloriaWorksCP::Adresse() const
{
    return GetUrlPageSiteVelloriaWorks(FDonneesCP.InformationApplication.Get(), FPage, LoadResString(SLangueSiteAssistance),
                                       LoadResString(SFlagServiceAssistance));
}

void TAAS_AccederSiteVelloriaWorksCP::Execute()
{
    OuvrirAdresseAssistance(Adresse());
}

// This class and the four after it only fix a caption, a picture name and a page name; address and
// opening come from the base class. The page name is part of the request, so it must stay one the
// site knows.
TAAS_AccederAideEnLigne::TAAS_AccederAideEnLigne(const TypeDonneesActionAssistanceCP& ADonnees)
    : TAAS_AccederSiteVelloriaWorksCP(LoadResString(SBaseConnaissances), QStringLiteral("AssistanceAide"),
                                      QStringLiteral("AssistanceAideEnLigne"), ADonnees)
{
}

TAAS_AccederFaq::TAAS_AccederFaq(const TypeDonneesActionAssistanceCP& ADonnees)
    : TAAS_AccederSiteVelloriaWorksCP(LoadResString(SFaqAssistance), QStringLiteral("AssistanceFAQ"),
                                      QStringLiteral("AssistanceFaq"), ADonnees)
{
}

TAAS_AccederTutoriels::TAAS_AccederTutoriels(const TypeDonneesActionAssistanceCP& ADonnees)
    : TAAS_AccederSiteVelloriaWorksCP(LoadResString(STutorielsVideos), QStringLiteral("AssistanceTuto"),
                                      QStringLiteral("AssistanceTutoriels"), ADonnees)
{
}

TAAS_AccederDocumentation::TAAS_AccederDocumentation(const TypeDonneesActionAssistanceCP& ADonnees)
    : TAAS_AccederSiteVelloriaWorksCP(LoadResString(SDocumentationAssistance), QStringLiteral("AssistanceDocumentation"),
                                      QStringLiteral("AssistanceDocumentation"), ADonnees)
{
}

TAAS_AccederRGPD::TAAS_AccederRGPD(const TypeDonneesActionAssistanceCP& ADonnees)
    : TAAS_AccederSiteVelloriaWorksCP(LoadResString(SRgpdAssistance), QStringLiteral("AssistanceRGPD"),
                                      QStringLiteral("AssistanceRGPD"), ADonnees)
{
}

TAAS_AccederForumDiscussionCP::TAAS_AccederForumDiscussionCP(const TypeDonneesActionAssistanceCP& ADonnees)
    : TActionReponse(LoadResString(SForumDiscussion), GetImageCache(QStringLiteral("AssistanceForum")), false, clDefault),
      FDonneesCP(ADonnees)
{
}

// Reads the global option on each call, so a change of the switch shows the next time visibility
// is asked.
TypeGenreVisibiliteActionAssistance TAAS_AccederForumDiscussionCP::Visibilite()
{
    return GOptionsCommunProduits.DemandeAccesForum.actif ? TypeGenreVisibiliteActionAssistance::GVAA_Visible
                                                          : TypeGenreVisibiliteActionAssistance::GVAA_Invisible;
}

TAAS_ContacterParMailCP::TAAS_ContacterParMailCP(const TypeDonneesActionAssistanceCP& ADonnees)
    : TActionService(LoadResString(SContacterParMail), GetImageCache(QStringLiteral("AssistanceEmail")), false,
                     RGB(0xC6, 0x70, 0x1A)),
      FDonneesCP(ADonnees)
{
}

TAAS_ContacterParTelephoneCP::TAAS_ContacterParTelephoneCP(const TypeDonneesActionAssistanceCP& ADonnees)
    : TActionService(LoadResString(SContacterParTelephone), GetImageCache(QStringLiteral("AssistanceTel")), false,
                     RGB(0x6D, 0x7C, 0x2D)),
      FDonneesCP(ADonnees)
{
}

TypeGenreVisibiliteActionAssistance TAAS_ContacterParTelephoneCP::Visibilite()
{
    // Without application information the country is unknown, so the action is hidden and the
    // switch never dereferences a null reference.
    if (!FDonneesCP.InformationApplication) return TypeGenreVisibiliteActionAssistance::GVAA_Invisible;
    switch (FDonneesCP.InformationApplication->GetPaysDistribution()) {
    case TypePaysDistribution::FRANCE:
    case TypePaysDistribution::ITALIE:
    case TypePaysDistribution::SUISSE:
        return TypeGenreVisibiliteActionAssistance::GVAA_Visible;
    // A country added to the enumeration stays hidden until it is listed above.
    default:
        return TypeGenreVisibiliteActionAssistance::GVAA_Invisible;
    }
}

TAAS_AccesTelechargementMiseAJour::TAAS_AccesTelechargementMiseAJour(const TypeDonneesActionAssistanceCP& ADonnees)
    : TActionService(LoadResString(STelechargerMiseAJour), GetImageCache(QStringLiteral("AssistanceTelechargement")), false,
                     RGB(0xBC, 0x8C, 0x15)),
      FDonneesCP(ADonnees)
{
}

// Uses the same language and flag strings as the site pages, but this class derives from
// TActionService and so builds its address itself.
QString TAAS_AccesTelechargementMiseAJour::Adresse() const
{
    return GetUrlPageSiteVelloriaWorks(FDonneesCP.InformationApplication.Get(), QStringLiteral("TelechMAJ"),
                                       LoadResString(SLangueSiteAssistance), LoadResString(SFlagServiceAssistance));
}

void TAAS_AccesTelechargementMiseAJour::Execute()
{
    OuvrirAdresseAssistance(Adresse());
}

// A failure to open is thrown to the caller; it is not routed to AfficherErreur.
void TExploitationReponseAccesSiteClientGraphique::OuvrirUrl(const QString& AUrl)
{
    OuvrirAdresseAssistance(AUrl);
}

void TExploitationReponseAccesSiteClientGraphique::AfficherErreur(const QString& ATitre, const QString& AMessage)
{
    // The message box takes the text first and the title second, the reverse of this method's
    // parameters.
    MessageInformation(AMessage, ATitre);
}

// The clipboard is read once, here, so a later copy by the user does not change the attachment.
TPieceJointeCaptureEcran::TPieceJointeCaptureEcran() : inherited(true)
{
    try {
        FImage = TVWClipboard::CreateGraphicFromClipboard<TVWPngImage>();
    } catch (const std::exception&) {
        // The attachment is optional: a clipboard that cannot be read makes it unavailable instead
        // of stopping its construction.
        FImage.reset();
    }
    // Also covers a clipboard without a picture, where a null pointer comes back and nothing is
    // thrown.
    FDisponible = bool(FImage);
}

TPieceJointeCaptureEcran::TPieceJointeCaptureEcran(QWidget* AFenetre) : inherited(true)
{
    // Each early return leaves FDisponible at its default of false, so the object exists but
    // offers nothing.
    if (!AFenetre || !RaisonCaptureFenetreIndisponible().isEmpty()) return;
    // Any widget may be passed: the capture is of the top-level window that contains it.
    QWidget* fenetre = AFenetre->window();
    if (!fenetre->isVisible()) return;
    QScreen* ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran) return;
    const QPixmap pixels = ecran->grabWindow(fenetre->winId());
    if (pixels.isNull()) return;
    FImage = std::make_unique<TVWPngImage>();
    FImage->SetImage(pixels.toImage());
    // Set last, so an available attachment always has its picture.
    FDisponible = true;
}

QString TPieceJointeCaptureEcran::RaisonCaptureFenetreIndisponible()
{
    // the compositor keeps the pixels of other clients' windows to itself
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return QStringLiteral("Capture d'écran indisponible sous Wayland");
    return {};
}

// Defined here because the header only forward-declares TVWPngImage, and unique_ptr needs the
// complete type to delete it.
TPieceJointeCaptureEcran::~TPieceJointeCaptureEcran() = default;

QString TPieceJointeCaptureEcran::GetLibelle()
{
    return LoadResString(SLibelleCaptureEcran);
}

QString TPieceJointeCaptureEcran::GetNomFichier()
{
    // The extension is added in code, apart from the resource string, so that changing the name
    // cannot lose it.
    return LoadResString(SNomCaptureEcran) + QStringLiteral(".png");
}

// Reports failure by returning false, including for exceptions derived from std::exception. The
// picture is fully encoded before the first write, so a missing picture or a failed or empty
// encoding leaves the stream untouched; only a failing write can return false after the stream was
// used.
bool TPieceJointeCaptureEcran::EcrireDansFlux(TStream* AFlux)
{
    if (!FImage || !AFlux) return false;
    try {
        const QByteArray octets = FImage->SaveToBytes();
        if (octets.isEmpty()) return false;
        AFlux->WriteBuffer(octets.constData(), octets.size());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
