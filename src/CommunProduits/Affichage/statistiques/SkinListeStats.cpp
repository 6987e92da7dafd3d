/*
 * Shows the statistics of the cells selected in a list, in a window with a numeric page and a
 * graph page that read the same data source. A refresh names the selected range in the title,
 * updates both pages, then picks the tab according to whether the numeric page has data. While a
 * selection is being dragged a notice is shown instead, until the next refresh removes it. The
 * factory at the end creates the window and chooses its owner.
 */
#include "CommunProduits/Affichage/statistiques/SkinListeStats.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/statistiques/FonctionsStats.h"
#include "CommunProduits/Affichage/statistiques/GenerationStatistiquesListe.h"
#include "application/FichePrincipale.h"
#include "core/Format.h"

#include <QVBoxLayout>

namespace {

// The caption when nothing is selected: at creation and again after Vider.
const QString TitreInitial = QStringLiteral("Sélectionner des cellules");

// An embedded page window fills its tab.
void IncorporerDansPage(TVWSkinForm* AFiche, QWidget* APage)
{
    // Building the layout on APage installs it there, so the page window follows the size of its
    // tab.
    auto* l = new QVBoxLayout(APage);
    l->setContentsMargins(0, 0, 0, 0);
    AFiche->Incorporer(APage);
    l->addWidget(AFiche);
    AFiche->show();
}

}   // namespace

TFormSkinListeStats::TFormSkinListeStats(QObject* AOwner, IDataSourceListe* ASource)
    : TAvecInterfaces<TVWSkinForm, IFicheStats>(AOwner, 1), FSource(ASource)
{
    setWindowTitle(QStringLiteral("Graphique"));
    resize(699, 376);
    SetResizeable(true);
    SetMaximiser(false);
    SetKeyPreview(true);
    SetPosition(TPosition::poDesigned);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(3, 3, 3, 3);
    colonne->setSpacing(0);
    FPanelTitre = new TVWPanelTitre(Contenu());
    FPanelTitre->setObjectName(QStringLiteral("PanelTitre"));
    FPanelTitre->setFixedHeight(26);
    FPanelTitre->SetBoutonAide(true);
    FPanelTitre->SetBoutonQuitter(true);
    colonne->addWidget(FPanelTitre);
    FPageCtrlStats = new TVWPageControl(Contenu());
    FPageCtrlStats->setObjectName(QStringLiteral("PageCtrlStats"));
    colonne->addWidget(FPageCtrlStats, 1);
    FTSFunc = new QWidget;
    FTSFunc->setObjectName(QStringLiteral("TSFunc"));
    FTSGraph = new QWidget;
    FTSGraph->setObjectName(QStringLiteral("TSGraph"));
    FPageCtrlStats->addTab(FTSFunc, QStringLiteral("Statistiques numériques"));
    FPageCtrlStats->addTab(FTSGraph, QStringLiteral("Statistiques graphe"));
    FPageCtrlStats->setCurrentWidget(FTSFunc);

    // A source without IDataAccess leaves both tabs empty; this is why the other methods test the
    // pages and FCellules before using them.
    if (RefPtr<IDataAccess> acces = Interroger<IDataAccess>(FSource.Get())) {
        // A pointer to the source's own list, not a copy: each refresh reads its current content.
        FCellules = acces->GetCellules();
        FFormFonctions = CreerFiche<TFormFonctionsStats>(this, FSource.Get());
        FFormGraphe = CreerFiche<TFormGenerationStatistiquesListe>(this, FSource.Get());
        // The same windows seen through their interface, which is all that refreshing and emptying
        // them requires.
        FFicheFonctions = static_cast<IFicheStats*>(FFormFonctions);
        FFicheGraphe = static_cast<IFicheStats*>(FFormGraphe);
        IncorporerDansPage(FFormFonctions, FTSFunc);
        IncorporerDansPage(FFormGraphe, FTSGraph);
    }
    FPanelTitre->SetCaption(TitreInitial);
}

TFormSkinListeStats::~TFormSkinListeStats()
{
    // The page references are released while the windows still exist; the widgets themselves are
    // children, destroyed later by the base class.
    FFicheFonctions = nullptr;
    FFicheGraphe = nullptr;
}

void TFormSkinListeStats::AppliquerPosition()
{
    inherited::AppliquerPosition();
    // Fills the window as it is being placed, so it opens on the present selection.
    Actualiser();
}

void TFormSkinListeStats::Actualiser()
{
    if (FCellules) {
        // Looks for the first cell that is not at (0, 0), a place in the title row. If there is
        // none, or the list is empty, the caption stays as it was.
        const TypeInfosCell* premiere = nullptr;
        for (const TypeInfosCell& c : std::as_const(*FCellules))
            if (!(c.FCellPos == TPoint{0, 0})) {
                premiere = &c;
                break;
            }
        if (premiere) {
            // The range is named by the ends of the list, not by a computed rectangle: a first
            // cell A3 and a last cell C7 give "de A3 à C7".
            const TPoint d = std::as_const(*FCellules).back().FCellPos;
            FPanelTitre->SetCaption(Format(QStringLiteral("Plage de sélection de %s à %s"),
                                           {FSource->GetNomCellule({premiere->FCellPos.X, premiere->FCellPos.Y}),
                                            FSource->GetNomCellule({d.X, d.Y})}));
        }
    }
    // Ends the notice of SignalerSelectionEnCours: the selection is now complete.
    FTexteNotice.clear();
    MasquerToast();
    if (FFicheFonctions) FFicheFonctions->Actualiser();
    if (FFicheGraphe) FFicheGraphe->Actualiser();
    // Asked after the refresh, since the answer depends on the new cells. Without numbers, or
    // without pages, the graph tab is shown; a tab chosen by hand is not kept across refreshes.
    FPageCtrlStats->setCurrentWidget(FFicheFonctions && FFicheFonctions->AvecDonnees() ? FTSFunc : FTSGraph);
}

void TFormSkinListeStats::Vider()
{
    // Leaves the notice and the current tab as they are.
    FPanelTitre->SetCaption(TitreInitial);
    if (FFicheFonctions) FFicheFonctions->Vider();
    if (FFicheGraphe) FFicheGraphe->Vider();
}

void TFormSkinListeStats::SignalerSelectionEnCours()
{
    // The text is kept besides being displayed, so that it can be read back until the next refresh
    // clears it.
    FTexteNotice = QStringLiteral("En cours de sélection");
    AfficherToast(1, FTexteNotice, true);
}

bool TFormSkinListeStats::AvecDonnees()
{
    if (FFicheFonctions && FFicheFonctions->AvecDonnees()) return true;
    return FFicheGraphe && FFicheGraphe->AvecDonnees();
}

// ---- TInstanciateurStatistiquesListe ---------------------------------------------------------

QWidget* TInstanciateurStatistiquesListe::FicheParente(QWidget* AControle)
{
    if (!AControle) return nullptr;
    // window() returns the control itself when it has no form around it; that case gives null,
    // like a null control, and leaves the choice to the caller.
    QWidget* fenetre = AControle->window();
    return fenetre == AControle ? nullptr : fenetre;
}

RefPtr<IFicheStats> TInstanciateurStatistiquesListe::CreerFicheStats(QWidget* AControle, IDataSourceListe* ASource)
{
    QObject* proprietaire = FicheParente(AControle);
    // The main window takes over for a control without a form, so the statistics window still gets
    // an owner when one is defined.
    if (!proprietaire) proprietaire = FichePrincipale();
    TFormSkinListeStats* fiche = CreerFiche<TFormSkinListeStats>(proprietaire, ASource);
    return RefPtr<IFicheStats>(static_cast<IFicheStats*>(fiche));
}
