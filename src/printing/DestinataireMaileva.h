#pragma once
// The postal data of one letter sent through the postal-mail service: the address and the
// sending options, carried with the letter's recipient.
#include <QString>
#include <cstdint>

struct TypeDestinataireMaileva
{
    QString  Civ, Nom, Prenom, Civ2, Nom2, Prenom2, NomEntite;
    QString  AdresseLigne1, AdresseLigne2, AdresseLigne3, AdresseLigne4, CodePostal, Ville, Pays;
    bool     Destinataire2AAfficherEnPremier = false;
    bool     EnCouleur = false;
    bool     AvecReduction = false;
    bool     FormatPaysage = false;
    bool     RectoVerso = false;
    bool     PND = false;
    uint8_t  Affranchissement = 0;   // ordinal of the postage kind
    uint32_t NombrePages = 0;
    QString  Email;
    bool     AjusterAffranchissement = false;
    bool     AjoutPageDeGarde = false;

    friend bool operator==(const TypeDestinataireMaileva&, const TypeDestinataireMaileva&) = default;
};
