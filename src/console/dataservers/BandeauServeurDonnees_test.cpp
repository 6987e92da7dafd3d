// The band of a data server: what each planning state shows and lets the administrator do, the
// association pop-up, the recent bases of a local and of a remote server, the base folder opened
// from its name, the menus merged into the main window; and the support request's base, attached
// only with the administrator's consent.
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "console/controleur/FrameBandeauClientControleurMD.h"
#include "console/dataservers/AssistanceServeurDonneesMD.h"
#include "console/dataservers/FrameBandeauServeurDonneesMD.h"
#include "console/dataservers/GestionASFichierBase.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/shell/FicheAProposDeMD.h"
#include "console/shell/InstanciateursBandeau.h"
#include "application/TraitementDiffere.h"
#include "servers/GestionASConnexionServeur.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "testing/BoitesRelevees.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

VW_SERVICE_SCRIPTE(IServiceASFichierBase)

// The server's base-file service as the band reads it; it counts what would change the server.
class TFichierBaseFaux : public TServiceScripte_IServiceASFichierBase
{
    VW_CLASS(TFichierBaseFaux, TServiceScripte_IServiceASFichierBase)
public:
    using inherited::inherited;
    void GetInfos(TSortie<TypeInfosBaseChargee> AInfos, TSortie<TypeInfosDernieresBasesOuvertesAS> ARecentes) override
    {
        *AInfos = Infos;
        *ARecentes = TypeInfosDernieresBasesOuvertesAS{10, 10, Recentes};
    }
    QString GetNomEtablissement() override { return QStringLiteral("Lycée Victor Hugo"); }
    QString GetRneEtablissement() override { return QStringLiteral("0750001A"); }
    QByteArray FabriquerArchiveBase(const QString& ANom, TypeFormatFichierArchive AFormat, const QString& AArchive,
                                    const TypeFichiersAnnexesArchives& AAnnexes, int32_t AJours) override
    {
        Appels << QStringLiteral("FabriquerArchiveBase %1 %2 [%3] %4 %5")
                      .arg(ANom)
                      .arg(int(AFormat))
                      .arg(AArchive)
                      .arg(AAnnexes.Contient(TypeFichierAnnexeArchive::FAA_JournalEvt) ? QStringLiteral("journal+profils")
                           : AAnnexes.Contient(TypeFichierAnnexeArchive::FAA_FichierProfils) ? QStringLiteral("profils")
                                                                                             : QStringLiteral("aucun"))
                      .arg(AJours);
        if (ErreurArchive) throw EExceptionGestionFichierADistance(QStringLiteral("Disque plein"), QStringLiteral("Archivage impossible"));
        return QByteArrayLiteral("PK-archive");
    }
    void FermerBase() override { Appels << QStringLiteral("FermerBase"); }
    void EnregistrerBase() override { Appels << QStringLiteral("EnregistrerBase"); }

    TypeInfosBaseChargee Infos;
    QStringList Recentes;
    QStringList Appels;
    bool ErreurArchive = false;
};

// A data server whose channel, unlock and services are the test's.
class TServeurBandeauEssai : public TGestionServeurAdministreServeurMD
{
    VW_CLASS(TServeurBandeauEssai, TGestionServeurAdministreServeurMD)
public:
    using inherited::inherited;
    bool EstConnecte() override { return Connecte; }
    TypeEtatServeurAdministre GetEtat() override
    {
        return Connecte ? GetEtatServeurConnecte() : TypeEtatServeurAdministre::ESA_EteintSansService;
    }
    bool Deverrouiller() override
    {
        ++Deverrouillages;
        return Deverrouillable;
    }
    bool ServiceEstRecense(const TGUID& AGuid) override { return Connecte && AGuid == GuidDInterface<IServiceASFichierBase>(); }
    bool TryGetService(const TGUID& AGuid, RefPtr<IInterface>& AProxy) override
    {
        AProxy = nullptr;
        if (!ServiceEstRecense(AGuid)) return false;
        AProxy = RefPtr<IInterface>(static_cast<IServiceASFichierBase*>(Service));
        return true;
    }
    using inherited::TryGetService;
    bool Connecte = false;
    bool Deverrouillable = true;
    int32_t Deverrouillages = 0;
    TFichierBaseFaux* Service = nullptr;
};

struct TEntiteBandeau
{
    TListeProxiesServicesInvocables Proxies;
    RefPtr<TFichierBaseFaux> Service{NewObject<TFichierBaseFaux>(&Proxies)};
    RefPtr<TGestionTraitementDiffere> Queue{NewObject<TGestionTraitementDiffere>()};
    RefPtr<IInformationApplication> Console{InformationEssai({7, 1, 2, 5})};
    std::unique_ptr<TServeurBandeauEssai, FreeObjectDeleter> E;

    explicit TEntiteBandeau(bool ALocal = true)
        : E(NewObject<TServeurBandeauEssai>(nullptr, QString(), nullptr, Queue.Get(), Console.Get(), nullptr, nullptr))
    {
        E->EstLocal = ALocal;
        E->Nom = QStringLiteral("Lycée");
        E->Service = Service.Get();
    }
    TServeurBandeauEssai* operator->() const { return E.get(); }
    TGestionASFichierBase* Fichiers() const { return E->GetObjet<TGestionASFichierBase>(); }
    // The planning state by the rows of the entity's own test; the base as the server gives it.
    void Regler(uint8_t AEtat)
    {
        using S = TypeInfosEtatServeur;
        using C = TypeInfosEtatInformationsConnexion;
        struct Ligne { bool connecte; S serveur; C controleur; };
        const Ligne lignes[] = {
            {false, {1, true, true, false}, {true, false, true, false, false}},
            {true, {1, false, false, false}, {false, false, false, false, true}},
            {true, {1, false, false, false}, {true, false, false, true, false}},
            {true, {1, false, false, false}, {true, true, false, false, true}},
            {true, {1, false, false, false}, {true, false, true, false, false}},
            {true, {1, false, true, false}, {true, true, true, false, true}},
            {true, {1, true, true, false}, {true, false, true, false, false}},
            {true, {1, true, true, false}, {true, true, false, false, true}},
        };
        const Ligne& l = lignes[AEtat];
        E->Connecte = l.connecte;
        E->GetObjet<TGestionASPublicationServeurMD>()->InfosEtat = l.serveur;
        E->GetObjet<TGestionASConnexionServeurLicences>()->SetInfosEtat(l.controleur);
        E->GetEtatPlanning();
        Fichiers()->FInfosBaseChargee = Service->Infos;
        if (l.connecte) Fichiers()->LireInfos();
    }
};

std::unique_ptr<TFrameBandeauServeurDonneesMD> Bandeau(TEntiteBandeau& AEntite)
{
    std::unique_ptr<TFrameBandeauServeurDonneesMD> b(NewObject<TFrameBandeauServeurDonneesMD>(nullptr, nullptr, clNone, nullptr, nullptr));
    b->resize(900, 120);
    b->LierEntite(AEntite.E.get());
    return b;
}

QStringList Textes(QMenu* AMenu)
{
    QStringList r;
    for (QAction* a : AMenu->actions())
        if (!a->isSeparator()) r << a->text();
    return r;
}

// The recent bases shown in a menu (the settings entry aside).
QStringList EntreesVisibles(QMenu* AMenu)
{
    QStringList r;
    for (QAction* a : AMenu->actions())
        if (!a->isSeparator() && a->isVisible() && a->objectName() != QLatin1String("ParametrageDernieresBases")) r << a->text();
    return r;
}

} // namespace

// For each planning state: the captions, the diode, the action of the main button, the panels
// and what every base action allows. A base in service (6, 7) can be neither closed nor replaced.
TEST(BandeauServeurDonnees, EachPlanningStateGivesItsCaptionsDiodeButtonAndActions)
{
    struct Cas
    {
        uint8_t etat;
        const char* nomBase;
        const char* etatTexte;
        const char* diode;   // empty: no diode shown
        const char* controleur;
        const char* bouton;  // the main button's action
        bool serviceWindows, panelBouton;
        // Ouvrir, Rouvrir, Nouvelle, Convertir, Fermer, Enregistrer, Enregistrer sous, Copie,
        // Fabriquer (visible), Déchiffrer, Année suivante (visible), Hébergement (visible), then the
        // buttons Ouvrir, Créer, Rouvrir, Fermer
        const char* actions;
    };
    const Cas cas[] = {
        {0, "Aucun service windows associé", "Lycée indisponible", "", "", "supprimer", true, false, "0000000000000000"},
        {1, "Ce plannning est inconnu du contrôleur", "Lycée indisponible", "DiodeRouge24", "", "supprimer", false, false,
         "0000000011110000"},
        {2, "Lycee.mrl", "Lycée indisponible", "DiodeRouge24", "Déconnecté du contrôleur", "connexion", false, false, "0000000011110000"},
        {3, "Lycee.mrl", "Lycée indisponible", "DiodeRouge24", "Déconnecté du contrôleur", "connexion", false, false, "0000000011110000"},
        {4, "Aucune base associée", "Lycée indisponible", "DiodeRouge24", "", "associer", false, true, "1111000001101110"},
        {5, "Lycee.mrl", "Lycée indisponible", "DiodeRouge24", "À mettre en service", "service", false, true, "1111111111111111"},
        {6, "Lycee.mrl", "Lycée en service", "DiodeVerte24", "", "service", false, true, "0000000111110000"},
        {7, "Lycee.mrl", "Lycée en service", "DiodeVerte24", "Déconnecté du contrôleur", "service", false, true, "0000000111110000"},
    };
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // two recent bases that exist on this machine
    for (const char* n : {"Lycee.mrl", "College.mrl"}) {
        QFile f(dossier.filePath(QLatin1String(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TEntiteBandeau e;
    e.Service->Recentes = {dossier.filePath(QStringLiteral("Lycee.mrl")), dossier.filePath(QStringLiteral("College.mrl"))};
    auto b = Bandeau(e);
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.etat));
        const bool base = c.etat != 4;
        e.Service->Infos = base ? TypeInfosBaseChargee{true, dossier.filePath(QStringLiteral("Lycee.mrl")), true, {7, 1, 2, 5}}
                                : TypeInfosBaseChargee{};
        e.Regler(c.etat);
        b->LierBoutonAction();
        EXPECT_EQ(b->LabelNomBase->text(), QString::fromUtf8(c.nomBase));
        EXPECT_EQ(b->LabelEtat->text(), QString::fromUtf8(c.etatTexte));
        EXPECT_EQ(!b->ImageDiode->isHidden(), *c.diode != 0);
        if (*c.diode) {
            EXPECT_EQ(b->NomImageDiode, QLatin1String(c.diode));
        }
        EXPECT_EQ(b->LabelEtatConnexionControleur->text(), QString::fromUtf8(c.controleur));
        const QHash<QString, QAction*> boutons{{QStringLiteral("supprimer"), e->ActionSupprimerServeur},
                                               {QStringLiteral("connexion"), e->ActionConnexion},
                                               {QStringLiteral("associer"), b->ActionAssocierUneBase},
                                               {QStringLiteral("service"), e->ActionMiseEnService}};
        QAction* attendue = boutons.value(QLatin1String(c.bouton));
        EXPECT_EQ(b->BtnAction->Action(), attendue);
        EXPECT_EQ(b->BtnAction->Caption(), attendue->text());
        EXPECT_EQ(b->BtnAction->isEnabled(), attendue->isEnabled());
        EXPECT_EQ(!b->BtnActnServiceWindows->isHidden(), c.serviceWindows);
        EXPECT_EQ(!b->PanelBouton->isHidden(), c.panelBouton);
        QString actions;
        for (QAction* a : {b->ActionOuvrirBase, b->ActionReouvrirBase, b->ActionNouvelleBase, b->ActionConvertirUneBase,
                           b->ActionFermerBase, b->ActionEnregistrer, b->ActionEnregistrerSous, b->ActionCreerUneCopieDeLaBase})
            actions += a->isEnabled() ? u'1' : u'0';
        actions += b->ActionFabriquerArchiveBaseCompressee->isVisible() ? u'1' : u'0';
        actions += b->ActionDechiffrerSeulement->isEnabled() ? u'1' : u'0';
        actions += b->ActionPreparerAnneeSuivante->isVisible() ? u'1' : u'0';
        actions += b->ActionGenererFichiersHebergement->isVisible() ? u'1' : u'0';
        for (TVWFlatBoutonImage* w : {b->BtnOuvrirBase, b->BtnCreerBase, b->ReouvreBtn, b->BtnFermerBase}) actions += w->isEnabled() ? u'1' : u'0';
        EXPECT_EQ(actions, QLatin1String(c.actions));
        // the same for both archives and the password change, always offered
        EXPECT_EQ(b->ActionFabriquerArchiveBaseChiffree->isVisible(), b->ActionFabriquerArchiveBaseCompressee->isVisible());
        EXPECT_TRUE(b->ActionModifierMotDePasse->isVisible());
    }
    // the recent bases, reachable from the menu, the association's pop-up and the reopen button
    EXPECT_EQ(EntreesVisibles(b->MenuReouvrir).size(), 2);
    EXPECT_EQ(EntreesVisibles(b->PopupAssocierReouvrir).size(), 2);
    EXPECT_EQ(EntreesVisibles(b->PopupReouvrir).size(), 2);
}

// In state 4 the main button opens the association's pop-up at the mouse; a refused unlock ends
// every command there, with nothing sent nor shown.
// The state's words in 18 points, the base's name in 14, the controller's link in 12 and the clients in 10,
// every one of them whole in the plain band's height: the pages under the band keep their place (the
// scenarios click in them at places measured under it), and no text is cut at its top or bottom.
TEST(BandeauServeurDonnees, ItsTypesFitInThePlainBandsHeight)
{
    QList<TypeInfosMenus> menus;
    RefPtr<IFournisseurActionsAssistance> assistance;
    const RefPtr<TInstanciateurFrameBandeauSimple> simple(NewObject<TInstanciateurFrameBandeauSimple>());
    std::unique_ptr<QWidget> plain(simple->CreerFrameBandeau(nullptr, nullptr, nullptr, nullptr, clNone, QString(), nullptr, menus, assistance));
    for (QLabel* l : plain->findChildren<QLabel*>()) l->setText(QStringLiteral("Lycée"));
    TEntiteBandeau e;
    e.Service->Infos = TypeInfosBaseChargee{true, QStringLiteral("/srv/bases/Lycee.mrl"), false, {7, 1, 2, 5}};
    // 5: a text on both lines; 7: the controller's link alone under the words
    for (uint8_t etat : {uint8_t(5), uint8_t(7)}) {
        e.Regler(etat);
        auto b = Bandeau(e);
        b->LabelClientsConnectesV->setText(QStringLiteral("3 clients"));
        b->LabelClientsConnectes->setVisible(true);
        b->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(b->height(), plain->sizeHint().height()) << int(etat);
        const struct
        {
            QLabel* Label;
            int Points;
            bool Gras;
        } textes[] = {{b->LabelEtat, 18, true},
                      {b->LabelNomBase, 14, true},
                      {b->LabelEtatConnexionControleur, 12, true},
                      {b->LabelClientsConnectes, 10, false},
                      {b->LabelClientsConnectesV, 10, false}};
        for (const auto& t : textes) {
            const QString nom = t.Label->objectName();
            EXPECT_EQ(t.Label->font().pointSize(), t.Points) << nom.toStdString();
            EXPECT_EQ(t.Label->font().bold(), t.Gras) << nom.toStdString();
            if (t.Label->text().isEmpty()) continue;
            const QRect r(t.Label->mapTo(b.get(), QPoint(0, 0)), t.Label->size());
            EXPECT_GE(r.height(), t.Label->fontMetrics().height()) << nom.toStdString() << " " << int(etat);
            EXPECT_GE(r.top(), 0) << nom.toStdString() << " " << int(etat);
            EXPECT_LE(r.bottom(), b->PanelSeparation->y()) << nom.toStdString() << " " << int(etat);
        }
        // the link under the words, both at their left edge
        EXPECT_EQ(b->LabelEtatConnexionControleur->mapTo(b.get(), QPoint(0, 0)).x(), TFrameBandeauServeurDonneesMD::GaucheTexte);
        EXPECT_EQ(b->LabelEtat->mapTo(b.get(), QPoint(0, 0)).x(), TFrameBandeauServeurDonneesMD::GaucheTexte);
        EXPECT_EQ(b->ImageDiode->mapTo(b.get(), QPoint(0, 0)).x(), TFrameBandeauServeurDonneesMD::MargeDiode);
        EXPECT_GE(b->LabelEtatConnexionControleur->mapTo(b.get(), QPoint(0, 0)).y(),
                  b->LabelEtat->mapTo(b.get(), QPoint(0, b->LabelEtat->height())).y() - 1);
    }
}

TEST(BandeauServeurDonnees, TheAssociationPopupAndARefusedUnlock)
{
    TEntiteBandeau e;
    const RefPtr<TBoitesRelevees> boites(NewObject<TBoitesRelevees>());
    const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
    TExtensionEssai<IPileGestionMessageSimple> ext(pile.Get());
    auto b = Bandeau(e);
    e.Regler(4);
    b->LierBoutonAction();
    EXPECT_EQ(b->BtnAction->Caption(), QStringLiteral("Associer une base"));
    b->BtnAction->Click();
    EXPECT_TRUE(b->PopupAssocier->isVisible());
    EXPECT_EQ(Textes(b->PopupAssocier), (QStringList{QStringLiteral("Ouvrir une base ..."), QStringLiteral("Rouvrir une base"),
                                                     QStringLiteral("Récupérer une archive"), QStringLiteral("Nouvelle base ..."),
                                                     QStringLiteral("Ouvrir la base exemple ...")}));
    QMenu* recuperer = b->PopupAssocier->findChild<QMenu*>(QStringLiteral("PopupAssocierRecuperer"));
    ASSERT_NE(recuperer, nullptr);
    EXPECT_EQ(Textes(recuperer), (QStringList{QStringLiteral("compressée (*.zip) ..."), QStringLiteral("chiffrée (*.archs, *.sauvs) ...")}));
    // no recent base: reopening is not offered, even in 4 and 5
    EXPECT_FALSE(b->ActionReouvrirBase->isEnabled());
    EXPECT_FALSE(b->PopupAssocierReouvrir->menuAction()->isEnabled());
    b->PopupAssocier->hide();
    e.Service->Infos = TypeInfosBaseChargee{true, QStringLiteral("/srv/Lycee.mrl"), true, {}};
    e.Regler(5);
    b->LierBoutonAction();
    EXPECT_FALSE(b->ActionReouvrirBase->isEnabled());

    e->Deverrouillable = false;
    const int32_t avant = e->Deverrouillages;
    b->ActionEnregistrer->trigger();
    b->ActionFermerBase->trigger();
    b->BtnFermerBase->OnClick(nullptr);
    b->ActionAssocierUneBase->trigger();
    b->ReouvreBtn->OnClick(nullptr);
    DefinirEditionMotDePasseControleur([](IGestionNetBaseUtilisateurs*) { ADD_FAILURE() << "mot de passe sans déverrouillage"; });
    b->ActionModifierMotDePasse->Update();
    EXPECT_TRUE(b->ActionModifierMotDePasse->isEnabled());
    b->ActionModifierMotDePasse->trigger();
    DefinirEditionMotDePasseControleur(nullptr);
    EXPECT_EQ(e->Deverrouillages - avant, 6);
    EXPECT_TRUE(e.Service->Appels.isEmpty()) << e.Service->Appels.join(u'\n').toStdString();
    EXPECT_FALSE(b->PopupAssocier->isVisible());
    EXPECT_FALSE(b->PopupReouvrir->isVisible());
    EXPECT_TRUE(boites->Boites.isEmpty()) << boites->Boites.join(u'\n').toStdString();
    // unlocked, the same commands reach the server
    e->Deverrouillable = true;
    b->ActionEnregistrer->trigger();
    b->ActionFermerBase->trigger();
    EXPECT_EQ(e.Service->Appels, (QStringList{QStringLiteral("EnregistrerBase"), QStringLiteral("FermerBase")}));
}

// A remote server's bases lie on its own machine: no sample base nor search here, and its
// recent bases stay offered though this machine does not have them; a local server's missing
// files are not offered.
TEST(BandeauServeurDonnees, ARemoteServerKeepsItsRecentBasesAndOffersNoSampleNorSearch)
{
    const QStringList ailleurs{QStringLiteral("D:\\Bases\\Lycee.mrl"), QStringLiteral("D:\\Bases\\College.mrl")};
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "distant");
        TEntiteBandeau e(local);
        e.Service->Recentes = ailleurs;
        e.Service->Infos = TypeInfosBaseChargee{true, QStringLiteral("D:\\Bases\\Lycee.mrl"), false, {}};
        auto b = Bandeau(e);
        e.Regler(5);
        b->LierBoutonAction();
        EXPECT_EQ(b->ActionOuvrirBaseExemple->isVisible(), local);
        EXPECT_EQ(b->ActionRechercherBase->isVisible(), local);
        EXPECT_EQ(EntreesVisibles(b->MenuReouvrir), local ? QStringList{} : ailleurs);
        EXPECT_EQ(b->ActionReouvrirBase->isEnabled(), !local);
        // a refresh with the same list leaves an open menu's entries as they are; a new list rebuilds it
        QAction* premiere = b->MenuReouvrir->actions().value(0);
        b->ActualiserAffichage();
        EXPECT_EQ(b->MenuReouvrir->actions().value(0), premiere);
        e.Service->Recentes = {ailleurs[1]};
        e.Regler(5);
        b->ActualiserAffichage();
        EXPECT_EQ(EntreesVisibles(b->MenuReouvrir), local ? QStringList{} : QStringList{ailleurs[1]});
    }
}

// The captions that carry the base's name, and the about-base action of the Configuration menu.
TEST(BandeauServeurDonnees, TheHostingAndAboutCaptionsFollowTheBase)
{
    TEntiteBandeau e(false);
    e.Service->Infos = TypeInfosBaseChargee{true, QStringLiteral("D:\\Bases\\Lycee.mrl"), false, {}};
    auto b = Bandeau(e);
    TAction apropos, aproposBase;
    aproposBase.setVisible(false);
    b->LierActionsAPropos(&apropos, &aproposBase);
    e.Regler(6);
    b->LierBoutonAction();
    EXPECT_EQ(b->ActionGenererFichiersHebergement->text(), QStringLiteral("Générer le fichier Lycee.HMRL pour l'hébergement ..."));
    EXPECT_EQ(aproposBase.text(), QStringLiteral("A propos de Lycee.mrl"));
    EXPECT_TRUE(aproposBase.isVisible());
    EXPECT_TRUE(bool(apropos.OnExecute));
    // the about box's block on the server: from state 4 on, the clients once in service
    const auto libelles = [](const TypeLignesAProposServeur& ALignes) {
        QStringList r;
        for (const auto& [libelle, valeur] : ALignes) r << libelle + u' ' + valeur;
        return r;
    };
    const QStringList enService = libelles(b->LignesAProposServeur());
    ASSERT_EQ(enService.size(), 4) << enService.join(u'|').toStdString();
    EXPECT_TRUE(enService[0].startsWith(QStringLiteral("Planning : "))) << enService[0].toStdString();
    EXPECT_EQ(enService[2], QStringLiteral("Base : Lycee.mrl"));
    EXPECT_TRUE(enService[3].startsWith(QStringLiteral("Clients connectés :")));
    e.Regler(4);
    EXPECT_EQ(libelles(b->LignesAProposServeur()).size(), 3);
    {
        // shown between the identification line and the contact block
        std::unique_ptr<TFicheAProposDeMD> fiche(CreerFiche<TFicheAProposDeMD>(nullptr));
        fiche->PreparerAvecServeur(e.Console.Get(), b->LignesAProposServeur());
        ASSERT_EQ(fiche->LignesServeur.size(), 3);
        EXPECT_TRUE(fiche->PanelServeur->isVisibleTo(fiche.get()));
        EXPECT_GT(fiche->PanelServeur->y(), fiche->PanelCopyRight->geometry().bottom());
        EXPECT_GT(fiche->PanelPropos->y(), fiche->PanelServeur->geometry().bottom());
        for (const auto& [libelle, valeur] : fiche->LignesServeur)
            EXPECT_LE(fiche->PanelServeur->x() + valeur->geometry().right(), fiche->Contenu()->width()) << valeur->Caption().toStdString();
        fiche->PreparerAvecServeur(e.Console.Get(), {});
        EXPECT_FALSE(fiche->PanelServeur->isVisibleTo(fiche.get()));
    }
    e.Regler(0);
    EXPECT_TRUE(b->LignesAProposServeur().isEmpty());
    b->LierBoutonAction();
    EXPECT_FALSE(aproposBase.isVisible());
    EXPECT_FALSE(b->ActionGenererFichiersHebergement->isVisible());
}

// A right click on the base's name opens its folder, never the file, and only for a server of
// this machine whose base is loaded.
TEST(BandeauServeurDonnees, ARightClickOnTheBaseNameOpensOnlyALocalFolder)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString base = dossier.filePath(QStringLiteral("Lycee.mrl"));
    QList<QUrl> ouverts;
    const auto avant = TFrameBandeauServeurDonneesMD::OuvrirDansExplorateur();
    TFrameBandeauServeurDonneesMD::OuvrirDansExplorateur() = [&ouverts](const QUrl& AUrl) { ouverts << AUrl; };
    struct Cas { bool local; TypeInfosBaseChargee infos; bool ouvert; };
    const Cas cas[] = {
        {true, {true, base, false, {}}, true},
        {false, {true, base, false, {}}, false},
        {true, {false, base, false, {}}, false},
        {true, {true, QStringLiteral("Lycee.mrl"), false, {}}, false},          // no folder
        {true, {true, QStringLiteral("/nulle/part/Lycee.mrl"), false, {}}, false},  // no such folder here
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.infos.NomFichier.toStdString());
        ouverts.clear();
        TEntiteBandeau e(c.local);
        e.Service->Infos = c.infos;
        auto b = Bandeau(e);
        e.Regler(5);
        b->LierBoutonAction();
        QMouseEvent gauche(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent droit(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b->LabelNomBase, &gauche);
        QCoreApplication::sendEvent(b->LabelNomBase, &droit);
        if (c.ouvert)
            EXPECT_EQ(ouverts, QList<QUrl>{QUrl::fromLocalFile(QDir(dossier.path()).absolutePath())});
        else
            EXPECT_TRUE(ouverts.isEmpty());
        EXPECT_EQ(e->Deverrouillages, 0);
    }
    TFrameBandeauServeurDonneesMD::OuvrirDansExplorateur() = avant;
}

// The band's menus: the base actions under "Fichier" in their order and submenus, the server's
// stop and system service, the utilities and the hosting; three empty places kept.
TEST(BandeauServeurDonnees, TheMenusGoUnderFichier)
{
    TEntiteBandeau e;
    auto b = Bandeau(e);
    const QList<TypeInfosMenus> menus = b->GetInfosMenus();
    ASSERT_GE(menus.size(), 9);
    const auto chemin = [](const TypeInfosMenus& AMenu) {
        QStringList r;
        for (const TypeInfosMenuPere& p : AMenu.MenusPeres) r << p.Caption;
        return r.join(u'/');
    };
    const auto actions = [](const TypeInfosMenus& AMenu) {
        QList<TAction*> r;
        for (const TypeAction& a : AMenu.Actions) r << a.Action;
        return r;
    };
    EXPECT_EQ(chemin(menus[0]), QStringLiteral("&Fichier"));
    EXPECT_EQ(actions(menus[0]), (QList<TAction*>{b->ActionOuvrirBase, b->ActionReouvrirBase, b->ActionNouvelleBase, b->ActionFermerBase,
                                                  b->ActionEnregistrer, b->ActionEnregistrerSous, b->ActionCreerUneCopieDeLaBase,
                                                  b->ActionPreparerAnneeSuivante, b->ActionOuvrirBaseExemple}));
    EXPECT_TRUE(menus[0].Actions[4].Options.Contient(TypeOptionFabricationMenus::OFM_Break));
    EXPECT_EQ(chemin(menus[1]), QStringLiteral("&Fichier/Récupérer une archive"));
    EXPECT_EQ(actions(menus[1]),
              (QList<TAction*>{b->ActionRecupererBaseChiffree, b->ActionRecupererBaseCompactee, b->ActionDechiffrerSeulement}));
    EXPECT_EQ(chemin(menus[2]), QStringLiteral("&Fichier/Fabriquer une archive"));
    EXPECT_EQ(actions(menus[3]), (QList<TAction*>{e->ActionArretApplication, e->ActionServiceWindows}));
    EXPECT_TRUE(menus[3].Actions[0].Options.Contient(TypeOptionFabricationMenus::OFM_Break));
    EXPECT_TRUE(menus[3].Actions[1].Options.Contient(TypeOptionFabricationMenus::OFM_Elevation));
    EXPECT_EQ(chemin(menus[4]), QStringLiteral("&Fichier/Utilitaires"));
    EXPECT_EQ(actions(menus[4]), (QList<TAction*>{b->ActionConvertirUneBase, b->ActionRechercherBase, b->ActionModifierMotDePasse}));
    for (int i : {5, 6, 8}) EXPECT_TRUE(menus[i].Actions.isEmpty()) << i;
    EXPECT_EQ(chemin(menus[7]), QStringLiteral("&Fichier/HEBERGEMENT D'MERIDAL"));
    EXPECT_EQ(actions(menus[7]), QList<TAction*>{b->ActionGenererFichiersHebergement});
    // the main window sorts by group: the Part's order within "Fichier"
    EXPECT_LT(b->ActionOuvrirBase->property(ProprieteGroupeMenu).toInt(), b->ActionOuvrirBaseExemple->property(ProprieteGroupeMenu).toInt());
}

// The support actions' pictures.
struct TCacheImagesEssai
{
    RefPtr<TGestionCacheImages> Images{NewObject<TGestionCacheImages>(0, false)};
    TExtensionEssai<IGestionCacheImages> Ext{Images.Get()};
};

// The data servers' factory makes this band, with the support provider that knows the base.
TEST(BandeauServeurDonnees, TheFactoryMakesTheBandAndItsSupportProvider)
{
    TCacheImagesEssai images;
    TEntiteBandeau e;
    const RefPtr<TInstanciateurFrameBandeauServeurMD> fabrique(NewObject<TInstanciateurFrameBandeauServeurMD>(nullptr, nullptr));
    QList<TypeInfosMenus> menus;
    RefPtr<IFournisseurActionsAssistance> assistance;
    std::unique_ptr<QWidget> bandeau(fabrique->CreerFrameBandeau(nullptr, nullptr, e.E.get(), nullptr, clNone, QStringLiteral("Logo"),
                                                                 nullptr, menus, assistance));
    auto* b = dynamic_cast<TFrameBandeauServeurDonneesMD*>(bandeau.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Entite(), e.E.get());
    EXPECT_GE(menus.size(), 9);
    ASSERT_TRUE(assistance);
    EXPECT_NE(dynamic_cast<TFournisseurActionsAssistanceAdminServeurMDAvecBase*>(assistance.Get()), nullptr);
    const auto services = assistance->GetActionsService();
    ASSERT_EQ(services.size(), 3u);
    EXPECT_NE(dynamic_cast<TAAS_ContacterParMailAdminServeurMDAvecBase*>(services[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<TAAS_ContacterParTelephoneAdminServeur*>(services[1].get()), nullptr);
}

// --- the support request's base

// What the request says of the base, and the archive the server makes for it: only once the
// administrator agreed, told what goes with it; a refusal or a failure sends nothing of it.
TEST(AssistanceServeurDonnees, TheBaseIsAttachedOnlyWithConsent)
{
    TEntiteBandeau e;
    e.Service->Infos = TypeInfosBaseChargee{true, QStringLiteral("C:\\Bases\\Lycee.mrl"), false, {7, 1, 2, 5}};
    e.Regler(6);
    const RefPtr<TBoitesRelevees> boites(NewObject<TBoitesRelevees>());
    const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
    TExtensionEssai<IPileGestionMessageSimple> ext(pile.Get());
    const RefPtr<TInfosBasePourAssistanceAS> infos(NewObject<TInfosBasePourAssistanceAS>(e.E.get()));
    EXPECT_TRUE(infos->EstBaseDisponible());
    EXPECT_EQ(infos->GetNomBase(), QStringLiteral("C:\\Bases\\Lycee.mrl"));
    EXPECT_EQ(infos->GetVersionBase(), (TypeVersion{7, 1, 2, 5}));
    EXPECT_EQ(infos->GetNomEtablissement(), QStringLiteral("Lycée Victor Hugo"));
    EXPECT_EQ(infos->GetRneEtablissement(), QStringLiteral("0750001A"));
    EXPECT_TRUE(infos->GetNumeroClient().isEmpty());
    EXPECT_FALSE(infos->GetVersionHebergee());
    QString extension, emplacement, filtre;
    infos->GetInfosRechercheBase(extension, emplacement, filtre);
    EXPECT_EQ(extension, QStringLiteral(".mrl"));
    EXPECT_EQ(emplacement, QStringLiteral("Exemples\\"));
    EXPECT_EQ(filtre, QStringLiteral("Bases (*.mrl)|*.mrl|Bases"));

    const auto avant = TInfosBasePourAssistanceAS::DemanderConsentement();
    QStringList questions;
    bool accord = false;
    TInfosBasePourAssistanceAS::DemanderConsentement() = [&](const QString& AQuestion) {
        questions << AQuestion;
        return accord;
    };
    QByteArray octets("ancien");
    EXPECT_FALSE(infos->GetCopieBaseEnMemoire(7, QString(), octets));
    EXPECT_TRUE(octets.isEmpty());
    EXPECT_TRUE(e.Service->Appels.isEmpty());
    ASSERT_EQ(questions.size(), 1);
    for (const char* mot : {"Lycee.mrl", "données personnelles", "profils", "sans la base"})
        EXPECT_NE(questions[0].indexOf(QString::fromUtf8(mot)), -1) << mot;
    EXPECT_EQ(questions[0].indexOf(QStringLiteral("journal")), -1);

    accord = true;
    EXPECT_TRUE(infos->GetCopieBaseEnMemoire(7, QString(), octets));
    EXPECT_EQ(octets, QByteArrayLiteral("PK-archive"));
    EXPECT_TRUE(infos->GetCopieFichierBase(3, QStringLiteral("C:\\Bases\\Autre.mrl"), QString(), true, octets));
    EXPECT_TRUE(infos->GetCopieFichierBase(3, QStringLiteral("C:\\Bases\\Autre.mrl"), QString(), false, octets));
    EXPECT_EQ(e.Service->Appels, (QStringList{QStringLiteral("FabriquerArchiveBase C:\\Bases\\Lycee.mrl 1 [] profils 7"),
                                              QStringLiteral("FabriquerArchiveBase C:\\Bases\\Autre.mrl 1 [] journal+profils 3"),
                                              QStringLiteral("FabriquerArchiveBase C:\\Bases\\Autre.mrl 1 [] profils 3")}));
    EXPECT_NE(questions[2].indexOf(QStringLiteral("journal des événements")), -1);

    // the server's refusal is shown under its own title and gives up the attachment
    e.Service->ErreurArchive = true;
    boites->Texte = &TBoitesRelevees::TitreEtMessage;
    EXPECT_FALSE(infos->GetCopieBaseEnMemoire(7, QString(), octets));
    EXPECT_TRUE(octets.isEmpty());
    EXPECT_EQ(boites->Boites, QStringList{QStringLiteral("Archivage impossible | Disque plein")});
    TInfosBasePourAssistanceAS::DemanderConsentement() = avant;
}

// A file the search found goes, by its name's end, to the archive recovery or is reopened as a base
// (the dispatch itself, on the main loop, is the two-process test's AFoundFileOpensAsTheBaseFromTheMainLoop).
TEST(AssistanceServeurDonnees, AFoundFileIsRecoveredOrReopenedByItsExtension)
{
    const struct
    {
        const char* Fichier;
        bool Archive;
    } cas[] = {
        {"/srv/bases/lycee.sauvs", true}, {"/srv/bases/lycee.zip", true},  {"/srv/bases/LYCEE.ZIP", true},
        {"/srv/bases/lycee.archs", true}, {"/srv/bases/lycee.arch.zip", true}, {"/srv/bases/lycee.zips", true},
        {"/srv/bases/lycee.mrl", false},  {"/srv/bases/lycee.bak", false}, {"/srv/bases/lycee.sauv", false},
        {"/srv/bases/lycee.arch", false}, {"/srv/bases/zip.mrl", false},
    };
    for (const auto& c : cas) EXPECT_EQ(TGestionASFichierBase::EstUneArchive(QString::fromUtf8(c.Fichier)), c.Archive) << c.Fichier;
}

// The support mail of a server that cannot be unlocked is not opened; unlocked, it goes with the
// base's information, the server's archive as the base to attach, and the window's capture.
TEST(AssistanceServeurDonnees, TheSupportMailNeedsTheUnlockAndCarriesTheBase)
{
    TCacheImagesEssai images;
    TEntiteBandeau e;
    e.Regler(6);
    int32_t lancements = 0;
    bool avecBase = false;
    TypeOptionBaseJointe option = TypeOptionBaseJointe::objSansBaseJointe;
    qsizetype pieces = 0;
    TCourrierAssistanceUtile::DefinirLanceur([&](IInformationApplication*, ISessionsClientsHttp*, IAttente*,
                                                 IInfoBasePourEnvoiAssistance* ABase, IGestionnaireListeTokenVOR*,
                                                 const TypePiecesJointesCourrierAssistance& APieces, TypeOptionBaseJointe AOption) {
        ++lancements;
        avecBase = dynamic_cast<TInfosBasePourAssistanceAS*>(ABase) != nullptr;
        option = AOption;
        pieces = APieces.size();
        return true;
    });
    const RefPtr<TFournisseurActionsAssistanceAdminServeurMDAvecBase> fournisseur(
        NewObject<TFournisseurActionsAssistanceAdminServeurMDAvecBase>(e.E.get(), QStringLiteral("Logo")));
    auto services = fournisseur->GetActionsService();
    e->Deverrouillable = false;
    services[0]->Execute();
    EXPECT_EQ(lancements, 0);
    e->Deverrouillable = true;
    services[0]->Execute();
    TCourrierAssistanceUtile::DefinirLanceur(nullptr);
    EXPECT_EQ(lancements, 1);
    EXPECT_TRUE(avecBase);
    EXPECT_EQ(option, TypeOptionBaseJointe::objBaseJointeEnMemoire);
    EXPECT_EQ(pieces, 1);
}

// The capture of a shown window is its pixels; a hidden window gives none.
TEST(AssistanceServeurDonnees, TheCaptureIsTheShownWindow)
{
    if (!TPieceJointeCaptureEcran::RaisonCaptureFenetreIndisponible().isEmpty())
        GTEST_SKIP() << TPieceJointeCaptureEcran::RaisonCaptureFenetreIndisponible().toStdString();
    QWidget fenetre;
    fenetre.resize(120, 80);
    const RefPtr<TPieceJointeCaptureEcran> cachee(NewObject<TPieceJointeCaptureEcran>(&fenetre));
    EXPECT_FALSE(cachee->EstDisponible());
    fenetre.show();
    QCoreApplication::processEvents();
    const RefPtr<TPieceJointeCaptureEcran> capture(NewObject<TPieceJointeCaptureEcran>(&fenetre));
    EXPECT_TRUE(capture->EstDisponible());
    EXPECT_TRUE(capture->GetNomFichier().endsWith(QStringLiteral(".png")));
}
