/*
 * Renders real print-settings panels off the normal window flow and copies their pictures into the
 * gallery canvas. Vue does the work for both tabs: it fills a panel under a temporary host, checks
 * radio buttons by object name, picks the tab, then lays the panel out twice, first at a
 * provisional height and then at the one it asks for. The column callback has to be in place
 * before Loaded is called. Nothing is kept from one view to the next.
 */
#include "CommunProduits/Affichage/skinliste/GalerieImprimanteListeDesign.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/skinliste/GalerieTransfert.h"
#include "CommunProduits/Affichage/skinliste/VWSkinImprimanteListeDesign.h"

#include <QCoreApplication>
#include <QImage>

namespace {

const QStringList ColonnesImprimees = {"Nom", "Prénom", "Classe", "Date de naissance", "Régime", "Option 1", "Option 2"};

// An unknown name, or a widget of another class, leaves the cast null and the call does nothing,
// so a renamed button shows up as an unchecked one in the picture.
void Cocher(TVWSkinImprimanteListeDesign& P, const char* ANom)
{
    if (auto* c = dynamic_cast<TVWCustomRadioCheck*>(P.findChild<QWidget*>(QString::fromLatin1(ANom))))
        TVWCustomRadioCheck::SetCheckedSansClick(c, true);
}

// The panel at its required height under a host, on the tab AOnglet, the output APanneau in front.
void Vue(TCanvas& ACanvas, int32_t AY, int32_t AOnglet, const char* ASortie, const char* APanneau, bool AColonnes)
{
    QWidget hote;
    hote.resize(760, 600);
    // The host is the parent and deletes the panel when Vue returns.
    auto* p = new TVWSkinImprimanteListeDesign(&hote);
    p->SetContenu_Affichage(true);
    if (AColonnes) {
        p->OnDefinirContenuListe = [](QObject*, TVWSkinTransfert* T) {
            T->AjouterColonne(false, new TColonneElementGalerie(T, TypeListeSelection::Origine, QStringLiteral("Colonnes disponibles"), 150, ColonnesImprimees));
            T->AjouterColonne(true, new TColonneElementGalerie(T, TypeListeSelection::Destination, QStringLiteral("Colonnes imprimées"), 150, ColonnesImprimees));
            // The two loops share out the numbers 1 to 7, one for each name, with none on both
            // sides: three stay available and four are printed.
            for (uint32_t e : {4u, 6u, 7u}) T->AjouterOrigine(e);
            for (uint32_t e : {1u, 2u, 3u, 5u}) T->AjouterDestination(e);
        };
    }
    p->Loaded();
    Cocher(*p, "RBSelection");
    Cocher(*p, ASortie);
    Cocher(*p, "Portrait");
    Cocher(*p, "ImpressionDateEtHeure");
    Cocher(*p, "ImpressionNumeroPage");
    if (QWidget* avant = p->findChild<QWidget*>(QString::fromLatin1(APanneau))) avant->raise();
    p->PageControle()->setCurrentIndex(AOnglet);
    p->setGeometry(0, 0, 760, 600);
    p->AjusterDisposition();
    // The 600 pixels given above are provisional: the panel must be laid out once before its
    // needed height is read, then sized and laid out again at that height.
    const int32_t h = p->GetHauteurNecessaire();
    hote.resize(760, h);
    p->setGeometry(0, 0, 760, h);
    hote.show();
    p->AjusterDisposition();
    p->OktSelection()->Disposer();
    p->OktSelection()->Actualiser();
    QCoreApplication::processEvents();
    PeindreWidgetGalerie(ACanvas, hote, 8, AY);
    hote.hide();
}

} // namespace

void PageImprimanteListeDesign(TCanvas& ACanvas)
{
    TitreGalerie(ACanvas, 8, 8, QStringLiteral("Onglet « Mise en page », sortie sur imprimante"));
    Vue(ACanvas, 8, 0, "RBSortieImprimante", "PanelImprimante", false);
    TitreGalerie(ACanvas, 8, 560, QStringLiteral("Onglet « Contenu » : colonnes imprimées, sortie en PDF"));
    Vue(ACanvas, 560, 1, "RBSortiePDF", "PanelPDF", true);
}
