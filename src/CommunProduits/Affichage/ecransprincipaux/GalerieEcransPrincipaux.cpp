/*
 * Draws real widgets at fixed places on the caller's canvas, feeding them from small in-memory
 * providers instead of the application's services. PageEcransPrincipaux is the entry: it makes
 * sure an image cache is registered, builds one skin, then has the menu and the two tool bar
 * samples drawn before it draws the support window itself. The cache must be there before the
 * first picture is loaded and stay until the last window is drawn. Widgets and providers live just
 * for the drawing, so a call leaves no registration of its own behind.
 */
#include "CommunProduits/Affichage/ecransprincipaux/GalerieEcransPrincipaux.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/ecransprincipaux/FicheCPAssistance.h"
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"
#include "CommunProduits/Affichage/ecransprincipaux/TuningBoutonAssistance2022.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "core/DictionnaireExtensions.h"

#include <QCoreApplication>
#include <QMenu>
#include <memory>

namespace {

// Each action owns its picture, as the console's provider gives them.
TVWPngImage* Image() { return ChargerPngRessource(QStringLiteral("Information")).release(); }

// Every action of the menu shown: a diagnosis handler that enables it, a holiday file and the
// rights of the e-mail profiles.
class TServicesGalerie
    : public TAvecInterfaces<TObjetInterfacable, IGestionTestConnexion, IGestionFichierVacances, IDroitsMenuConfiguration>
{
    VW_CLASS(TServicesGalerie, TObjetInterfacable)
public:
    TServicesGalerie() : inherited(true) {}
    // The menu module leaves this action's state entirely to the handler, so both properties are
    // set here; without a handler the module hides the action.
    void TestConnexionUpdate(TAction* AAction) override
    {
        AAction->setVisible(true);
        AAction->setEnabled(true);
    }
    // Present because the interface asks for them; nothing is clicked while the page is drawn.
    void TestConnexionExecute(TAction*) override {}
    void MettreAJourFichierVacances(TAction*) override {}
    // The module asks this each time it updates the holiday action and hides the action on false.
    bool FichierVacancesDisponible() override { return true; }
    bool AutoriseGestionProfilsMessagerie() override { return true; }
};

// The console's kind of provider: a few questions, six answers, three services, a footer of a
// button and two links.
class TFournisseurGalerie : public TAvecInterfaces<TObjetInterfacable, IFournisseurActionsAssistance>
{
    VW_CLASS(TFournisseurGalerie, TObjetInterfacable)
public:
    TFournisseurGalerie() : inherited(true) {}
    QString GetNomImageEntete() override { return QStringLiteral("AssistanceLogoVelloria"); }
    // Builds a new list at each call and hands it over with its actions. Image() is therefore
    // called once per action, as no picture can be shared between two owners.
    TListeActionsAssistance<TActionQuestion> GetActionsQuestion() override
    {
        TListeActionsAssistance<TActionQuestion> r;
        for (const char* q : {"Nouveautés de la version", "Maintenance prévue samedi", "Webinaire de rentrée"})
            r.push_back(std::make_unique<TActionQuestion>(QString::fromUtf8(q), Image(), true, HtmlColor(0x515459),
                                                          QStringLiteral("https://127.0.0.1/")));
        return r;
    }
    TListeActionsAssistance<TActionReponse> GetActionsReponse() override
    {
        TListeActionsAssistance<TActionReponse> r;
        for (const char* q : {"Installer un serveur", "Sauvegarder une base", "Publier sur Internet", "Gérer les utilisateurs",
                              "Configurer la messagerie", "Mettre à jour"})
            r.push_back(std::make_unique<TActionReponse>(QString::fromUtf8(q), Image(), true, clWhite));
        return r;
    }
    TListeActionsAssistance<TActionService> GetActionsService() override
    {
        TListeActionsAssistance<TActionService> r;
        for (const char* q : {"Contacter l'assistance", "Prendre rendez-vous", "Envoyer un fichier"})
            r.push_back(std::make_unique<TActionService>(QString::fromUtf8(q), Image(), true, HtmlColor(0x515459)));
        return r;
    }
    TListeActionsAssistance<TActionFooter> GetActionsFooter() override
    {
        TListeActionsAssistance<TActionFooter> r;
        // The order of insertion is link, button, link. The links are given no picture, and the
        // flat button is the one entry that loads one.
        r.push_back(std::make_unique<TActionFooter>(QStringLiteral("Mentions légales"), nullptr, false, clWhite,
                                                    TypeCtrlFooter::cfLien));
        r.push_back(std::make_unique<TActionFooter>(QStringLiteral("Site"), Image(), true, clWhite, TypeCtrlFooter::cfFlat));
        r.push_back(std::make_unique<TActionFooter>(QStringLiteral("Confidentialité"), nullptr, false, clWhite,
                                                    TypeCtrlFooter::cfLien));
        return r;
    }
};

// Fills a menu through the real module and draws it without popping it up.
void MenuConfiguration(TCanvas& C, int32_t AX, int32_t AY)
{
    TitreGalerie(C, AX, AY, QStringLiteral("Menu Configuration : secteurs et séparateurs"));
    QWidget fenetre;
    // One object plays three parts below: holiday file, rights and connection test. The parameters
    // given null are services this drawing does not need.
    const RefPtr<TServicesGalerie> services(NewObject<TServicesGalerie>());
    // The module has the window as its parent but lives on the stack. It is declared after the
    // window so that it is destroyed first and leaves the parent's children before the window
    // deletes them.
    TGestionMenuConfiguration module(&fenetre, true, true, services.Get(), services.Get(), nullptr, nullptr, services.Get(),
                                     nullptr, nullptr, nullptr,
                                     {TypeAffichageConfigAdminWindows::cawServeurHttp, TypeAffichageConfigAdminWindows::cawServices});
    QMenu menu;
    module.AttacherAuMenu(&menu);
    // The order counts: the actions settle their visibility first, then the separator lines are
    // worked out from what remains visible, and the size is computed last.
    module.MettreAJourActions();
    if (TAction_RethinkLines* r = ActionRethinkLines(&menu)) r->Update();
    menu.adjustSize();
    PoserFiche(C, menu, AX, AY + 22, false);
}

// Draws a small window with a band, a tool bar and a title panel, coloured for an active or an
// inactive window. The parts are children of the local window and go away with it.
void BandeEtBouton(TCanvas& C, int32_t AX, int32_t AY, bool AActive, IGestionSkin* ASkin)
{
    TitreGalerie(C, AX, AY, AActive ? QStringLiteral("Bande et barre d'outils, fenêtre active")
                                    : QStringLiteral("Bande et barre d'outils, fenêtre inactive"));
    QWidget fenetre;
    fenetre.resize(520, 92);
    auto* bande = new TBorderPanel(&fenetre);
    // The parts are stacked by hand: band from 0 to 24, tool bar from 24 to 54, panel from 56 to
    // 90, in a window 92 high.
    bande->setGeometry(0, 0, 520, 24);
    auto* barre = new TVWToolBar(&fenetre);
    for (const char* a : {"Serveurs", "Utilisateurs", "Sécurité"}) barre->addAction(QString::fromUtf8(a));
    // Must come before the next two lines: it sets the bar's background colour, which the band
    // then copies so that the two look like one surface.
    AppliquerCouleursBarreOutils(barre, AActive);
    bande->CouleurBande = barre->CouleurFondBarre;
    barre->SetCouleur(barre->CouleurFondBarre);
    barre->setGeometry(0, 24, 520, 30);
    auto* titre = new TVWPanelTitre(&fenetre);
    titre->setGeometry(0, 56, 520, 34);
    titre->SetCaption(QStringLiteral("Serveurs administrés"));
    new TBoutonAssistance(titre, ASkin, nullptr);
    PoserFiche(C, fenetre, AX, AY + 22, true);
}

} // namespace

// Each tool bar sample takes 22 for its title and 92 for its window, so the one at 8 ends at 122
// and the second can start at 140.
void PageEcransPrincipaux(TCanvas& C)
{
    // the pictures come from the image cache; the page registers one when none is
    const bool avecCache = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(IGestionCacheImages::IID);
    // Stays null when a cache is already registered; otherwise it holds the page's own cache until
    // the function ends.
    RefPtr<IGestionCacheImages> cache;
    if (!avecCache) {
        cache = RefPtr<IGestionCacheImages>(NewObject<TGestionCacheImages>(0, false));
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID}, cache.Get());
    }
    const RefPtr<TGestionSkin> skin(NewObject<TGestionSkin>(nullptr));
    // The index needs a list of at least ten colour sets, and it follows their order: inserting a
    // set before this one changes the colours of the page.
    skin->SetJeuCouleursCourant(JeuxCouleursDisponibles()[9]);   // "Bleu"

    MenuConfiguration(C, 8, 8);
    BandeEtBouton(C, 420, 8, true, skin.Get());
    BandeEtBouton(C, 420, 140, false, skin.Get());

    TitreGalerie(C, 8, 330, QStringLiteral("Fenêtre d'assistance : trois sections et le pied"));
    {
        // Declared before the window that asks it for its actions, so it is released after that
        // window.
        const RefPtr<IFournisseurActionsAssistance> fournisseur(NewObject<TFournisseurGalerie>());
        std::unique_ptr<TFicheAssistance> fiche(CreerFiche<TFicheAssistance>(nullptr, skin.Get(), fournisseur.Get()));
        PoserFiche(C, *fiche, 8, 352, false);
    }
    // Undoes the registration made above and nothing else: a cache that was there before the call
    // stays in place.
    if (!avecCache) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
}
