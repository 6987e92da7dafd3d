/*
 * Builds a simple band of two labels, the entity's title over its state, and refreshes it later.
 * Creation lays out the labels empty, then fills them through the same function that serves a
 * refresh, so both show the same texts. That function finds the labels by object name, which ties
 * the names given at creation to those searched for. Creation also gives the about action its
 * handler, and hands back no menus and no assistance supplier.
 */
#include "console/shell/InstanciateursBandeau.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/ecransprincipaux/ActionAssistance.h"
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"
#include "console/shell/FicheAProposDeMD.h"
#include "core/DictionnaireExtensions.h"
#include "servers/EntiteAdministrable.h"
#include <QLabel>
#include <QVBoxLayout>

QString TexteEtatEntite(TEntiteAdministrable* AEntite)
{
    // The cast gives null for a null entity as well as for one that is not an administered server,
    // so both end in an empty text.
    auto* serveur = dynamic_cast<TGestionServeurAdministre*>(AEntite);
    if (!serveur) return {};
    QString image, libelle;
    serveur->GetImageEtLibelleEtat(image, libelle);
    return libelle;
}

namespace {

void AfficherAPropos(void*, QObject*)
{
    RefPtr<IInformationApplication> information;
    // When no application information is registered, the reference stays null and the about box is
    // still called with it.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(information);
    AfficherAProposMD(information.Get());
}

} // namespace

QWidget* TInstanciateurFrameBandeauSimple::CreerFrameBandeau(QWidget* AOwner, QMenuBar*, TEntiteAdministrable* AEntite,
                                                             TVWSkinData*, TColor, const QString&,
                                                             TGestionMenuConfiguration* AGestionMenuConfiguration,
                                                             QList<TypeInfosMenus>& AInfosMenus,
                                                             RefPtr<IFournisseurActionsAssistance>& AFournisseurAssistance)
{
    // The output parameters are reset whatever they held, so a caller that reuses its variables
    // does not keep the menus or the supplier of an earlier band.
    AInfosMenus.clear();
    AFournisseurAssistance = nullptr;
    // The handler is a plain function with a null context: it does not refer to this object and
    // does not depend on its lifetime.
    if (AGestionMenuConfiguration) AGestionMenuConfiguration->Action_APropos->OnExecute = TNotifyEvent(&AfficherAPropos, nullptr);
    auto* bandeau = new QWidget(AOwner);
    bandeau->setObjectName(QStringLiteral("BandeauSimple"));
    auto* disposition = new QVBoxLayout(bandeau);
    disposition->setContentsMargins(12, 6, 12, 6);
    auto* titre = new QLabel(bandeau);
    titre->setObjectName(QStringLiteral("TitreBandeau"));
    QFont police = titre->font();
    police.setBold(true);
    // Scaled from the label's own font, so the title follows the user's setting: 10 points become
    // 13.
    police.setPointSizeF(police.pointSizeF() * 1.3);
    titre->setFont(police);
    auto* etat = new QLabel(bandeau);
    etat->setObjectName(QStringLiteral("EtatBandeau"));
    // a long title is cut, it never widens the window
    for (QLabel* l : {titre, etat}) l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    disposition->addWidget(titre);
    disposition->addWidget(etat);
    MettreAJourBandeauSimple(bandeau, AEntite);
    return bandeau;
}

void MettreAJourBandeauSimple(QWidget* ABandeau, TEntiteAdministrable* AEntite)
{
    if (!ABandeau || !AEntite) return;
    // A widget without a label of that name is passed over, so calling this on another kind of
    // band changes nothing.
    if (auto* titre = ABandeau->findChild<QLabel*>(QStringLiteral("TitreBandeau"))) titre->setText(AEntite->GetTitre());
    if (auto* etat = ABandeau->findChild<QLabel*>(QStringLiteral("EtatBandeau"))) etat->setText(TexteEtatEntite(AEntite));
}
