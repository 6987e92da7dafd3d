/*
 * Builds the address of the password-policy page once, when the label is created, and opens it
 * with the desktop's handler on a click.
 */
#include "CommunProduits/Affichage/libelles/LabelLienPolitiqueMdP.h"

#include "application/identite/InfosVelloriaWorks.h"
#include "core/ResourceString.h"

#include <QDesktopServices>
#include <QUrl>

VW_RESOURCESTRING(SConsulterPolitiqueMotsDePasse, "Consulter notre politique de sécurité des mots de passe");

QString GetUrlFaqMotDePasse(IInformationApplication* AInformationApplication, const QString& ALangue,
                            const QString& AFlag)
{
    return GetUrlPageSiteVelloriaWorks(AInformationApplication, QStringLiteral("FaqMotDePasse"), ALangue, AFlag);
}

TLabelLienPolitiqueMdP::TLabelLienPolitiqueMdP(QWidget* AOwner, IInformationApplication* AInformationApplication)
    : TVWLabel(AOwner)
{
    SetCaption(LoadResString(SConsulterPolitiqueMotsDePasse));
    FAdresse = GetUrlFaqMotDePasse(AInformationApplication, QStringLiteral("fr"), QStringLiteral("clientlourd"));
    SetLblStyle(TypeLblStyle::lHyperText);
    SetAutoSize(true);
    SetLayout(TVerticalAlignment::taVerticalCenter);
}

// Reached from the base class on a left release inside the label. The page is opened first, then
// the base call fires OnClick, which would stay silent without it.
void TLabelLienPolitiqueMdP::Click()
{
    // The address is ours (the maker's site and escaped values): opened as it stands.
    QDesktopServices::openUrl(QUrl(FAdresse, QUrl::StrictMode));
    TVWLabel::Click();
}
