#pragma once
// Addresses shown in an edit: a malformed address or list of addresses is drawn in red and the
// edit's tip says why; a well-formed one goes back to the window-text colour.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "core/ResourceString.h"
#include <QString>

class QLineEdit;

VW_RESOURCESTRING_EXTERNE(SAdresseEMailMalFormee);
VW_RESOURCESTRING_EXTERNE(SAdressesEMailMalFormees);

class TUtilitaireAdresseEmail
{
public:
    // red 220, green 0, blue 30
    static constexpr TColor CouleurAdresseMalFormee = 1966300;

    // Whether the ";"-separated list is well formed; AFontColor becomes red when it is not and
    // is left alone otherwise.
    static bool SetFontPourMultiAdressesMail(const QString& AdressesMail, TColor& AFontColor);
    // The same; AFont's colour is red when malformed, the window-text colour when well formed
    // and AEstPourEdition is set (otherwise left alone).
    static bool SetFontPourMultiAdressesMail(const QString& AdressesMail, TFont& AFont, bool AEstPourEdition);
    static bool SetFontPourAdresseMail(const QString& AdresseMail, TFont& AFont, bool AEstPourEdition);
    // Puts the text in the edit, coloured, with the reason as the edit's tip when malformed.
    static void EditerDesAdresses(const QString& AdresseMail, QLineEdit* AEdit);
    // The colour of the edit's text.
    static void AppliquerCouleurTexte(QLineEdit* AEdit, TColor ACouleur);
};
