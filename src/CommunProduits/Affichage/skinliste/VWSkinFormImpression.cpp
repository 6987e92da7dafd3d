/*
 * Fits a form to the print-settings panel it hosts. Before it is shown, the form asks for its
 * work-area fitting, and that override first sets the height from GetHauteurNecessaire. An event
 * filter on Contenu() then keeps the panel as large as the content area.
 */
#include "CommunProduits/Affichage/skinliste/VWSkinFormImpression.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/skinliste/VWSkinImprimanteListeDesign.h"

#include <QEvent>

TVWSkinFormImpression::TVWSkinFormImpression(QObject* AOwner, const QString& ATexte,
                                             IFournisseurOptionsFicheImpression* AFournisseurOptions)
    : inherited(AOwner, 1), FFournisseurOptions(AFournisseurOptions), FTexte(ATexte)
{
    Contenu()->installEventFilter(this);
}

TVWSkinFormImpression::~TVWSkinFormImpression()
{
    Contenu()->removeEventFilter(this);
}

TVWSkinImprimanteListeDesign* TVWSkinFormImpression::GetPanneauImpression() const
{
    for (QWidget* c : ControlesEnfants(Contenu()))
        if (auto* p = dynamic_cast<TVWSkinImprimanteListeDesign*>(c)) return p;
    return nullptr;
}

void TVWSkinFormImpression::AjusterALaZoneDeTravailDiffere()
{
    // the work area is fitted later, once the height below is set
    inherited::AjusterALaZoneDeTravailDiffere();
    SupprimerAscenseurVertical();
    AjusterHauteurAuPanneau();
}

void TVWSkinFormImpression::AjusterHauteurAuPanneau()
{
    TVWSkinImprimanteListeDesign* panneau = GetPanneauImpression();
    if (!panneau) return;
    SetPositionBarreV(0);
    const TAlignementControle a = AlignementDe(panneau);
    // A panel at y = 12 that needs 400 without margins gives h = 412. A form 330 high with a
    // client height of 300 is then resized to 412 + 330 - 300 = 442, which keeps room for its
    // frame.
    const int32_t h = panneau->y() + panneau->GetHauteurNecessaire() + (a.AvecMarges ? a.Marges.bottom() : 0);
    DefinirAlignement(panneau, TAlign::alClient);
    resize(width(), h + height() - ClientHeight());
    // The filter acts on a Resize only; this line also places the panel when the size did not
    // change.
    panneau->setGeometry(Contenu()->rect());
}

void TVWSkinFormImpression::AvantAffichage()
{
    inherited::AvantAffichage();
    AjusterALaZoneDeTravailDiffere();
}

bool TVWSkinFormImpression::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // the client-aligned panel follows the form
    if (AObjet == Contenu() && AEvent->type() == QEvent::Resize)
        if (TVWSkinImprimanteListeDesign* p = GetPanneauImpression(); p && AlignementDe(p).Align == TAlign::alClient)
            p->setGeometry(Contenu()->rect());
    return inherited::eventFilter(AObjet, AEvent);
}
