/*
 * Checks addresses and shows the verdict in a line edit through the text colour and the tooltip.
 * The font functions turn the verdict into a colour, and the editing function chains them with the
 * palette change.
 */
#include "mail/ecrans/UtilitaireAdresseEmail.h"

#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "core/ResourceString.h"
#include "network/CourrierElectronique.h"

#include <QLineEdit>

VW_RESOURCESTRING(SAdresseEMailMalFormee, "Adresse e-mail est mal formée.");
VW_RESOURCESTRING(SAdressesEMailMalFormees, "Au moins une des adresses e-mail est mal formée.");

bool TUtilitaireAdresseEmail::SetFontPourMultiAdressesMail(const QString& AdressesMail, TColor& AFontColor)
{
    const bool correctes = TOutilsAdresseMail::SontCorrectementFormees(AdressesMail);
    if (!correctes) AFontColor = CouleurAdresseMalFormee;
    return correctes;
}

bool TUtilitaireAdresseEmail::SetFontPourMultiAdressesMail(const QString& AdressesMail, TFont& AFont, bool AEstPourEdition)
{
    // The other overload writes red straight into AFont.Color, so only the well-formed case is
    // left to handle here.
    const bool correctes = SetFontPourMultiAdressesMail(AdressesMail, AFont.Color);
    if (correctes && AEstPourEdition) AFont.Color = clWindowText;
    return correctes;
}

bool TUtilitaireAdresseEmail::SetFontPourAdresseMail(const QString& AdresseMail, TFont& AFont, bool AEstPourEdition)
{
    const bool correcte = TOutilsAdresseMail::EstCorrectementFormee(AdresseMail);
    if (!correcte) AFont.Color = CouleurAdresseMalFormee;
    else if (AEstPourEdition) AFont.Color = clWindowText;
    return correcte;
}

void TUtilitaireAdresseEmail::AppliquerCouleurTexte(QLineEdit* AEdit, TColor ACouleur)
{
    // Starting from the edit's own palette keeps its other colours. AEdit must not be null here.
    QPalette p = AEdit->palette();
    // a disabled field keeps its grey text
    p.setColor(QPalette::Active, QPalette::Text, VersQColor(ACouleur));
    p.setColor(QPalette::Inactive, QPalette::Text, VersQColor(ACouleur));
    AEdit->setPalette(p);
}

void TUtilitaireAdresseEmail::EditerDesAdresses(const QString& AdresseMail, QLineEdit* AEdit)
{
    if (!AEdit) return;
    // Clears the tip left by an earlier malformed text, since a well-formed one sets none.
    AEdit->setToolTip(QString());
    AEdit->setText(AdresseMail);
    TFont police;
    const bool correctes = SetFontPourMultiAdressesMail(AdresseMail, police, true);
    AppliquerCouleurTexte(AEdit, police.Color);
    // The separator picks the wording: "a@;b" gets the message about several addresses, "a@" the
    // one about a single address.
    if (!correctes)
        AEdit->setToolTip(LoadResString(AdresseMail.contains(u';') ? SAdressesEMailMalFormees : SAdresseEMailMalFormee));
    AEdit->update();
}
