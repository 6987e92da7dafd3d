#include "console/shell/InstanciateursBandeau.h"
#include "servers/EntiteAdministrable.h"
#include <QLabel>
#include <QVBoxLayout>

QString TexteEtatEntite(TEntiteAdministrable* AEntite)
{
    auto* serveur = dynamic_cast<TGestionServeurAdministre*>(AEntite);
    if (!serveur) return {};
    QString image, libelle;
    serveur->GetImageEtLibelleEtat(image, libelle);
    return libelle;
}

QWidget* CreerBandeauSimple(QWidget* AParent, TEntiteAdministrable* AEntite)
{
    auto* bandeau = new QWidget(AParent);
    bandeau->setObjectName(QStringLiteral("BandeauSimple"));
    auto* disposition = new QVBoxLayout(bandeau);
    disposition->setContentsMargins(12, 6, 12, 6);
    auto* titre = new QLabel(bandeau);
    titre->setObjectName(QStringLiteral("TitreBandeau"));
    QFont police = titre->font();
    police.setBold(true);
    police.setPointSizeF(police.pointSizeF() * 1.3);
    titre->setFont(police);
    auto* etat = new QLabel(bandeau);
    etat->setObjectName(QStringLiteral("EtatBandeau"));
    disposition->addWidget(titre);
    disposition->addWidget(etat);
    MettreAJourBandeauSimple(bandeau, AEntite);
    return bandeau;
}

void MettreAJourBandeauSimple(QWidget* ABandeau, TEntiteAdministrable* AEntite)
{
    if (!ABandeau || !AEntite) return;
    if (auto* titre = ABandeau->findChild<QLabel*>(QStringLiteral("TitreBandeau"))) titre->setText(AEntite->GetTitre());
    if (auto* etat = ABandeau->findChild<QLabel*>(QStringLiteral("EtatBandeau"))) etat->setText(TexteEtatEntite(AEntite));
}
