/*
 * Builds a page around a selection list of remote servers and keeps its button, context menu and
 * height in step with that list. The constructor lays out empty panels; the list itself is made
 * later by VWSkinFrameCreate, which ends in Remplir, where the content object is made on the first
 * call and reread on later ones. Selection changes travel from the list to a small container
 * object and from there back to the page. Opening and deleting a server are both delegated to the
 * content object. List, content and container depend on one another, so the destructor takes them
 * down in that order.
 */
#include "console/shell/FrameASListeServeursADistance.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "console/shell/ContenuServeursADistance.h"
#include "console/shell/EntiteAdministrableListeServeursADistance.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

// Used when the constructor gets an empty ATitreListe; the next text does the same for an empty
// ALibelleCreation.
VW_RESOURCESTRING(STitreListeServeursADistance, "Liste des serveurs administrés à distance");
VW_RESOURCESTRING(SAdministrerNouveauServeur, "Administrer un nouveau serveur");
VW_RESOURCESTRING(SAdministrer, "Administrer");
VW_RESOURCESTRING(SSupprimerAdministrationADistance, "Supprimer l'administration à distance");
VW_RESOURCESTRING(STranstypagePageListeServeurs, "Transtypage de classe incorrect");

namespace {

// The list's container: the page, reached while it lives.
class TContainerListeServeursADistance : public TAvecInterfaces<TObjetInterfacable, IContainerListeSelec>
{
    VW_CLASS(TContainerListeServeursADistance, TObjetInterfacable)
public:
    explicit TContainerListeServeursADistance(TFrameASListeServeursADistance* APage) : inherited(true), FPage(APage) {}
    // The page reacts to selection changes alone, so the other notifications are accepted and
    // dropped.
    void SurResultatRemplissage(TListeSelec*, int32_t) override {}
    void SurChangementSelection(TListeSelec* AListe) override
    {
        if (FPage) FPage->SurChangementSelection(AListe);
    }
    void SurRedimensionnementListe(TListeSelec*, int32_t, int32_t) override {}
    void SurEtatEdition(TListeSelec*, bool) override {}
    void SurModificationContenu(TListeSelec*, int32_t, int32_t) override {}

private:
    // A weak pointer: it turns null once the page is destroyed, so a late notification is ignored.
    QPointer<TFrameASListeServeursADistance> FPage;
};

} // namespace

TFrameASListeServeursADistance::TFrameASListeServeursADistance(QWidget* AOwner, TEntiteAdministrableListeServeursADistance* AEntite,
                                                               uint16_t APortParDefaut, const QString& ATitreListe,
                                                               const QString& ALibelleCreation)
    : TVWSkinFrame(AOwner), FEntite(AEntite), FPortParDefaut(APortParDefaut), FLibelleCreation(ALibelleCreation)
{
    setObjectName(QStringLiteral("FrameASListeServeursADistance"));
    // The list is built from this event, not here. Until it has run, FListe and FContenu are null,
    // which is why Remplir and PanelPrincipalResize test for it.
    OnCreate = TFrameEvent::De<&TFrameASListeServeursADistance::VWSkinFrameCreate>(this);
    auto* disposition = new QVBoxLayout(Contenu());
    disposition->setContentsMargins(0, 0, 0, 0);
    PanelPrincipal = new TVWSkinPanel(Contenu());
    PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
    disposition->addWidget(PanelPrincipal);
    auto* principal = new QVBoxLayout(PanelPrincipal);
    principal->setContentsMargins(2, 2, 2, 2);
    PanelTitreListe = new TVWPanelTitre(PanelPrincipal);
    PanelTitreListe->setObjectName(QStringLiteral("PanelTitreListe"));
    PanelTitreListe->SetCaption(ATitreListe.isEmpty() ? LoadResString(STitreListeServeursADistance) : ATitreListe);
    principal->addWidget(PanelTitreListe);
    PanelListe = new TVWSkinPanel(PanelPrincipal);
    PanelListe->setObjectName(QStringLiteral("PanelListe"));
    // Stretch 1 gives the list the spare height, while the button row below stays at its fixed 27
    // pixels.
    principal->addWidget(PanelListe, 1);
    PanelBouton = new TVWSkinPanel(PanelPrincipal);
    PanelBouton->setObjectName(QStringLiteral("PanelBouton"));
    PanelBouton->setFixedHeight(27);
    auto* boutons = new QHBoxLayout(PanelBouton);
    boutons->setContentsMargins(0, 0, 0, 0);
    boutons->addStretch(1);
    BtnAdministrer = new TVWButton(PanelBouton);
    BtnAdministrer->setObjectName(QStringLiteral("BtnAdministrer"));
    BtnAdministrer->OnClick = TNotifyEvent::De<&TFrameASListeServeursADistance::BtnAdministrerClick>(this);
    boutons->addWidget(BtnAdministrer);
    principal->addWidget(PanelBouton);
}

void TFrameASListeServeursADistance::VWSkinFrameCreate()
{
    // The container must exist before the list, which receives a pointer to it on creation.
    FContainer = RefPtr<IContainerListeSelec>(NewObject<TContainerListeServeursADistance>(this));
    FListe = TListeSelec::CreateIntegree(PanelListe, FContainer.Get());
    FListe->setObjectName(QStringLiteral("ListeServeursADistance"));
    FListe->DefinirColonnes({1, 2, 3, 4}, {200, 150, 50, 250}, {}, {});
    FListe->Placer(PanelListe, 0, 0);
    auto* dansListe = new QVBoxLayout(PanelListe);
    dansListe->setContentsMargins(0, 0, 0, 0);
    dansListe->addWidget(FListe);
    FListe->DefinirLignesTitre({1});
    FListe->DefinirColonnesEditables({1, 2, 3, 4}, {1, 2, 3});
    const QString creation = FLibelleCreation.isEmpty() ? LoadResString(SAdministrerNouveauServeur) : FLibelleCreation;
    FListe->SetLibellesCreation(creation, creation);
    // Capturing the bare page pointer works because the destructor deletes the list, and the
    // callback with it, before the page is gone.
    FListe->SetProcPopupMenu([this](TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes) {
        RemplirMenu(AMenu, AListe, ALignes);
    });
    FListe->SetAvecBoutonExportCSV(false);
    BtnAdministrer->setText(LoadResString(SAdministrer));
    BtnAdministrer->setEnabled(false);
    Remplir();
}

// Qt would delete the child list only in the base destructor, after this body has freed the
// content. Deleting it by hand keeps the content alive for as long as the list can use it, and the
// container is released last.
TFrameASListeServeursADistance::~TFrameASListeServeursADistance()
{
    // the list first: it lets go of the content it shows
    if (FListe) {
        FListe->setParent(nullptr);
        delete FListe;
        FListe = nullptr;
    }
    if (FContenu) {
        FreeObject(FContenu);
        FContenu = nullptr;
    }
    FContainer = nullptr;
}

void TFrameASListeServeursADistance::Remplir()
{
    if (!FListe) return;
    // Content and table are made once; a later call keeps them and only has the table configured
    // again before the list refreshes.
    if (!FContenu) {
        auto* table = NewObject<TTableAffServeurADistance>(FEntite);
        FContenu = NewObject<TContenuServeursADistance>(table, FEntite, FPortParDefaut);
        FListe->SetContenu(FContenu, {TypeOptionListeSelec::cSelecAvecLigneNouveau, TypeOptionListeSelec::cSelecEditableDoubleClic,
                                      TypeOptionListeSelec::cSelecSupprAvecInfoFantome});
    }
    FContenu->Table()->Configurer();
    FListe->Actualiser(true);
    // The refresh can change what is selected, so the button's state is worked out again.
    SurChangementSelection(FListe);
}

void TFrameASListeServeursADistance::BtnAdministrerClick(QObject*)
{
    // The temporary reference returned by GetInvocateurDemandesAction lives until the end of the
    // statement, so the raw pointer stays valid for the whole call but must not be kept after it.
    if (FContenu && FEntite) FContenu->Administrer(FListe, FEntite->GetInvocateurDemandesAction().Get());
}

void TFrameASListeServeursADistance::RemplirMenu(TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes)
{
    if (!AMenu) return;
    // Cleared before the tests, so a menu reused for zero or several lines, or for a line with no
    // existing article behind it, ends up empty instead of showing earlier actions.
    AMenu->clear();
    if (ALignes.size() != 1 || !FContenu) return;
    uint32_t numero = 0;
    if (!FContenu->LigneEnNumero(ALignes.first(), numero) || !FContenu->GetXiAff()->ArticleExiste(numero)) return;
    const QPointer<TFrameASListeServeursADistance> moi(this);
    AMenu->addAction(LoadResString(SAdministrer), this, [moi] {
        if (moi) moi->BtnAdministrerClick();
    });
    // The actions run after this method has returned, when the ALignes reference may be gone; the
    // lines are therefore copied, and page and list are held by weak pointers.
    const TypeLignesSelec lignes = ALignes;
    const QPointer<TListeSelec> liste(AListe);
    AMenu->addAction(LoadResString(SSupprimerAdministrationADistance), this, [moi, liste, lignes] {
        if (!moi || !liste || !moi->FContenu) return;
        moi->FContenu->Supprimer(liste, lignes);
        // Tested a second time in case the list was destroyed while Supprimer ran.
        if (liste) liste->Actualiser(true);
    });
}

void TFrameASListeServeursADistance::SurChangementSelection(TListeSelec* AListe)
{
    // A null list counts as no selection; two or more chosen lines disable the button just as none
    // does.
    BtnAdministrer->setEnabled(AListe && AListe->GetLignesSelectionnees().size() == 1);
}

void TFrameASListeServeursADistance::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    PanelPrincipalResize();
}

void TFrameASListeServeursADistance::PanelPrincipalResize()
{
    if (!FListe) return;
    // Equal minimum and maximum pin the list's height. With a panel 400 high and the list at y 0,
    // both become 394; with a panel 4 high, the result of -2 is raised to 0.
    FListe->SetHauteurMin(std::max(0, PanelPrincipal->height() - FListe->y() - 6));
    FListe->SetHauteurMax(std::max(0, PanelPrincipal->height() - FListe->y() - 6));
}

QWidget* TInstanciateurFrameASListeServeursADistance::CreerFrame(QWidget* AOwner)
{
    // The cast yields null for a null entity as well as for one of another class, so both end in
    // the exception before a page is created.
    auto* entite = dynamic_cast<TEntiteAdministrableListeServeursADistance*>(FEntite);
    if (!entite) throw EInvalidCast(LoadResString(STranstypagePageListeServeurs));
    return NewObject<TFrameASListeServeursADistance>(AOwner, entite, FPortParDefaut, FTitreListe, FLibelleCreation);
}
