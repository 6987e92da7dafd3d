/*
 * Checks which support actions each provider offers, when they are visible, which addresses they
 * open and what happens when they run. A fake entity supplies a chosen country, connection state
 * and login answer, and a replaceable launcher stands in for the real support mail. Each test that
 * builds a provider first creates an environment object that registers the image cache and clears
 * the launcher at the end. The forum switch, the launcher and the clipboard are global to the
 * process, so tests that change them affect later ones unless they put them back.
 */
#include "console/shell/FournisseursActionsAssistance.h"
#include "mail/assistance/CourrierAssistanceUtile.h"

#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "application/identite/InformationApplication.h"
#include "console/shell/EntitesEssai_testsupport.h"
#include "core/DictionnaireExtensions.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// An entity whose connection state is fixed by the test, so visibility can be checked without a
// server. The country passed in ends up in its application information, where the actions'
// visibility rules find it.
class TEntiteAssistanceEssai : public TEntiteEssai
{
    VW_CLASS(TEntiteAssistanceEssai, TEntiteEssai)
public:
    TEntiteAssistanceEssai(TypePaysDistribution APays, bool AConnecte) : FConnecte(AConnecte)
    {
        // The four version numbers reappear in the page addresses as 2024.3.1.12, which the
        // address test compares literally.
        InformationApplication = RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
            QStringLiteral("Serveur"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
            TypeVersion({2024, 3, 1, 12}), TypePlateforme::win64, APays, 0));
    }
    bool EstConnecte() override { return FConnecte; }
    bool FConnecte;
};

using TEntiteAssistance = std::unique_ptr<TEntiteAssistanceEssai, FreeObjectDeleter>;

// Registers the image cache for the duration of one test. Declare it before the providers: it is
// then destroyed after them, and the actions can find their images throughout.
struct TEnvironnementAssistance
{
    RefPtr<TGestionCacheImages> Images{NewObject<TGestionCacheImages>(0, false)};
    TEnvironnementAssistance() { TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID}, Images.Get()); }
    ~TEnvironnementAssistance()
    {
        // The extension is withdrawn in the destructor's body, before the Images member drops its
        // reference.
        TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
        TCourrierAssistanceUtile::DefinirLanceur({});
    }
};

// Gives the captions of the visible actions in list order, so one comparison checks the order and
// the visibility together.
template <typename T>
QStringList Visibles(const TListeActionsAssistance<T>& AActions)
{
    QStringList r;
    for (const auto& a : AActions)
        if (a->Visibilite() == TypeGenreVisibiliteActionAssistance::GVAA_Visible) r << a->FCaption;
    return r;
}

} // namespace

TEST(FournisseursActionsAssistance, ListsOfBothProviders)
{
    TEnvironnementAssistance env;
    // Declared before the providers, and so destroyed after them, because they keep only a raw
    // pointer to it.
    const TEntiteAssistance entite(NewObject<TEntiteAssistanceEssai>(TypePaysDistribution::FRANCE, true));
    const RefPtr<IFournisseurActionsAssistance> serveur(
        NewObject<TFournisseurActionsAssistanceAdminServeurMD>(entite.get(), QStringLiteral("AssistanceLogoMD")));
    EXPECT_EQ(serveur->GetNomImageEntete(), QStringLiteral("AssistanceLogoMD"));
    EXPECT_TRUE(serveur->GetActionsQuestion().empty());
    EXPECT_TRUE(serveur->GetActionsFooter().empty());
    const auto reponses = serveur->GetActionsReponse();
    // The forum switch is not set here, so the first caption depends on its being on already.
    EXPECT_EQ(Visibles(reponses), QStringList({"Forum de discussion", "Base de connaissances", "FAQ", "Tutoriels vidéos",
                                               "Documentation", "RGPD"}));
    const auto services = serveur->GetActionsService();
    EXPECT_EQ(Visibles(services), QStringList({"Contacter l'assistance par Email", "Etre contacté par téléphone",
                                               "Télécharger la mise à jour"}));
    // Each service has a caption colour of its own, whereas the site page checked below keeps the
    // default one.
    EXPECT_EQ(services[0]->FCaptionClr, RGB(0xC6, 0x70, 0x1A));
    EXPECT_EQ(services[1]->FCaptionClr, RGB(0x6D, 0x7C, 0x2D));
    EXPECT_EQ(services[2]->FCaptionClr, RGB(0xBC, 0x8C, 0x15));
    EXPECT_EQ(reponses[1]->FCaptionClr, clDefault);
    // These loops cover hidden actions as well as visible ones, and print the caption to show
    // which action lacks its image.
    for (const auto& a : reponses) EXPECT_NE(a->FImgAssistance, nullptr) << a->FCaption.toStdString();
    for (const auto& a : services) EXPECT_NE(a->FImgAssistance, nullptr) << a->FCaption.toStdString();

    const RefPtr<IFournisseurActionsAssistance> liste(
        NewObject<TFournisseurActionsAssistanceListeServeursADistance>(entite.get(), QStringLiteral("AssistanceLogoMD")));
    // The same connected entity gives a shorter list here: the missing forum and phone entries
    // come from the provider, not from a visibility rule.
    EXPECT_EQ(Visibles(liste->GetActionsReponse()), QStringList({"Base de connaissances", "FAQ", "Tutoriels vidéos",
                                                                 "Documentation", "RGPD"}));
    EXPECT_EQ(Visibles(liste->GetActionsService()), QStringList({"Contacter l'assistance par Email", "Télécharger la mise à jour"}));
    EXPECT_TRUE(liste->GetActionsQuestion().empty());
    EXPECT_TRUE(liste->GetActionsFooter().empty());
}

TEST(FournisseursActionsAssistance, VisibilityByCountryConnectionAndForumSwitch)
{
    TEnvironnementAssistance env;
    // One row gives the country, the connection, the forum switch, whether the provider receives
    // an entity, and then the two expected caption lists.
    struct Cas { TypePaysDistribution pays; bool connecte; bool forum; bool avecEntite; QStringList reponses; QStringList services; };
    const QStringList pages{"Base de connaissances", "FAQ", "Tutoriels vidéos", "Documentation", "RGPD"};
    const QString forum = QStringLiteral("Forum de discussion"), mail = QStringLiteral("Contacter l'assistance par Email"),
                  tel = QStringLiteral("Etre contacté par téléphone"), maj = QStringLiteral("Télécharger la mise à jour");
    // Belgium and Canada lose only the phone entry, and France with the switch off loses only the
    // forum. A disconnected entity loses forum, mail and phone together, which leaves the site
    // pages and the update.
    const Cas cas[] = {
        {TypePaysDistribution::ITALIE, true, true, true, QStringList{forum} + pages, {mail, tel, maj}},
        {TypePaysDistribution::SUISSE, true, true, true, QStringList{forum} + pages, {mail, tel, maj}},
        {TypePaysDistribution::BELGIQUE, true, true, true, QStringList{forum} + pages, {mail, maj}},
        {TypePaysDistribution::CANADA, true, true, true, QStringList{forum} + pages, {mail, maj}},
        {TypePaysDistribution::FRANCE, true, false, true, pages, {mail, tel, maj}},
        {TypePaysDistribution::FRANCE, false, true, true, pages, {maj}},
        {TypePaysDistribution::FRANCE, true, true, false, pages, {maj}},
    };
    // The switch is global to the process, so its value is kept and put back after the loop.
    // EXPECT failures do not leave the function, so they do not skip that step.
    const bool forumAvant = GOptionsCommunProduits.DemandeAccesForum.actif;
    for (const Cas& c : cas) {
        GOptionsCommunProduits.DemandeAccesForum.actif = c.forum;
        const TEntiteAssistance entite(NewObject<TEntiteAssistanceEssai>(c.pays, c.connecte));
        // In the last row the provider receives null although an entity exists, which checks that
        // it can be built and listed without one.
        const RefPtr<IFournisseurActionsAssistance> f(NewObject<TFournisseurActionsAssistanceAdminServeurMD>(
            c.avecEntite ? entite.get() : nullptr, QString()));
        EXPECT_EQ(Visibles(f->GetActionsReponse()), c.reponses) << int(c.pays) << c.connecte << c.forum;
        // The services are not compared when there is no entity, so the expected list in that row
        // is not read.
        if (c.avecEntite) {
            EXPECT_EQ(Visibles(f->GetActionsService()), c.services) << int(c.pays) << c.connecte << c.forum;
        }
    }
    GOptionsCommunProduits.DemandeAccesForum.actif = forumAvant;
}

TEST(FournisseursActionsAssistance, PageAddresses)
{
    TEnvironnementAssistance env;
    const TEntiteAssistance entite(NewObject<TEntiteAssistanceEssai>(TypePaysDistribution::FRANCE, true));
    const RefPtr<IFournisseurActionsAssistance> f(NewObject<TFournisseurActionsAssistanceAdminServeurMD>(entite.get(), QString()));
    QStringList pages;
    auto reponses = f->GetActionsReponse();
    // Starts at 1 because index 0 is the forum action, which is not a site page. The static_cast
    // below is unchecked and relies on this order.
    for (size_t i = 1; i < reponses.size(); ++i) {
        const QUrl url(static_cast<TAAS_AccederSiteVelloriaWorksCP*>(reponses[i].get())->Adresse());
        EXPECT_EQ(url.scheme(), QStringLiteral("https"));
        const QUrlQuery q(url);
        pages << q.queryItemValue(QStringLiteral("page"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("version")), QStringLiteral("2024.3.1.12"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("lg")), QStringLiteral("fr"));
        EXPECT_EQ(q.queryItemValue(QStringLiteral("flag")), QStringLiteral("ServiceAssistance"));
        // Only the presence of a product value is checked, not its content.
        EXPECT_FALSE(q.queryItemValue(QStringLiteral("produit")).isEmpty());
    }
    EXPECT_EQ(pages, QStringList({"AssistanceAideEnLigne", "AssistanceFaq", "AssistanceTutoriels", "AssistanceDocumentation",
                                  "AssistanceRGPD"}));
    auto services = f->GetActionsService();
    // Index 2 is the update action. Inserting a service before it would make this unchecked cast
    // wrong.
    const QUrlQuery maj(QUrl(static_cast<TAAS_AccesTelechargementMiseAJour*>(services[2].get())->Adresse()));
    EXPECT_EQ(maj.queryItemValue(QStringLiteral("page")), QStringLiteral("TelechMAJ"));
    EXPECT_EQ(maj.queryItemValue(QStringLiteral("flag")), QStringLiteral("ServiceAssistance"));
}

TEST(FournisseursActionsAssistance, RefusedLoginDoesNothingAndTheCaptureComesFirst)
{
    TEnvironnementAssistance env;
    int lancements = 0;
    bool captureDisponible = false;
    // The replacement launcher counts its calls and notes whether the capture had an image, so no
    // real mail is started. It captures local variables by reference and must not be called after
    // the test ends.
    TCourrierAssistanceUtile::DefinirLanceur([&](IInformationApplication*, ISessionsClientsHttp*, IAttente*,
                                                  IInfoBasePourEnvoiAssistance* AInfoBase, IGestionnaireListeTokenVOR* AGestionnaire,
                                                  const TypePiecesJointesCourrierAssistance& APieces, TypeOptionBaseJointe AOption) {
        ++lancements;
        EXPECT_EQ(APieces.size(), 1);
        // An EXPECT failure does not stop the function, so this return protects the index access
        // that follows.
        if (APieces.size() != 1) return false;
        captureDisponible = APieces[0]->EstDisponible();
        EXPECT_FALSE(APieces[0]->GetAJoindre());
        EXPECT_EQ(APieces[0]->GetNomFichier(), QStringLiteral("CaptureEcran.png"));
        EXPECT_EQ(AOption, TypeOptionBaseJointe::objSansBaseJointe);
        EXPECT_EQ(AInfoBase, nullptr);
        EXPECT_EQ(AGestionnaire, nullptr);
        return false;
    });
    const TEntiteAssistance entite(NewObject<TEntiteAssistanceEssai>(TypePaysDistribution::FRANCE, true));
    // Locked with a refusing login: every action that needs the server must ask once and then give
    // up.
    entite->Verrouille = true;
    entite->LoginAccepte = false;
    const RefPtr<IFournisseurActionsAssistance> f(NewObject<TFournisseurActionsAssistanceAdminServeurMD>(entite.get(), QString()));
    auto reponses = f->GetActionsReponse();
    auto services = f->GetActionsService();
    // no HTTP sessions are registered here: a request would raise
    EXPECT_NO_THROW(reponses[0]->Execute());
    EXPECT_NO_THROW(services[1]->Execute());
    EXPECT_NO_THROW(services[0]->Execute());
    // Forum, phone and mail each asked for one login, which makes 3. The launcher count stays at 0
    // because the mail stops at the refusal too.
    EXPECT_EQ(entite->DemandesLogin, 3);
    EXPECT_EQ(lancements, 0);

    // the capture is made at the click, before the login: what the clipboard holds then
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    // The clipboard is filled before the click, so the capture made at the start of Execute finds
    // an image.
    QApplication::clipboard()->setImage(image);
    entite->LoginAccepte = true;
    services[0]->Execute();
    EXPECT_EQ(lancements, 1);
    EXPECT_TRUE(captureDisponible);
    QApplication::clipboard()->clear();
    // Locked again so that the second mail also starts from a locked entity.
    entite->Verrouille = true;
    services[0]->Execute();
    // An empty clipboard does not prevent the mail. The launcher still receives one attachment,
    // which merely reports itself unavailable.
    EXPECT_EQ(lancements, 2);
    EXPECT_FALSE(captureDisponible);

    // Cleared while the captured locals still exist. The environment was declared before them, so
    // its destructor would only do this after they are gone.
    TCourrierAssistanceUtile::DefinirLanceur({});
}

TEST(FournisseursActionsAssistance, TheScreenCaptureAttachment)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QApplication::clipboard()->setImage(image);
    const RefPtr<TPieceJointeCaptureEcran> capture(NewObject<TPieceJointeCaptureEcran>());
    EXPECT_TRUE(capture->EstDisponible());
    EXPECT_FALSE(capture->GetAJoindre());
    EXPECT_TRUE(capture->AvecCaseACocher());
    EXPECT_EQ(capture->GetLibelle(), QStringLiteral("la capture d'écran"));
    // The image is read back from the written bytes as PNG, and its 4 by 3 size shows that the
    // clipboard's picture went through.
    TMemoryStream flux;
    ASSERT_TRUE(capture->EcrireDansFlux(&flux));
    QImage relue;
    ASSERT_TRUE(relue.loadFromData(flux.Bytes(), "PNG"));
    EXPECT_EQ(relue.size(), QSize(4, 3));
    QApplication::clipboard()->clear();
    // A new object is needed because the clipboard is read when the capture is created. The first
    // one keeps its image after the clear.
    const RefPtr<TPieceJointeCaptureEcran> vide(NewObject<TPieceJointeCaptureEcran>());
    EXPECT_FALSE(vide->EstDisponible());
    EXPECT_FALSE(vide->GetAJoindre());
    // The stream still holds the first picture, so the returned value is the thing to check here,
    // not the content.
    EXPECT_FALSE(vide->EcrireDansFlux(&flux));
}
