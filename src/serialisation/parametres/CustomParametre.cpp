/*
 * Writes and reads what typed parameters have in common, the name and the release flag, and leaves
 * the value to SerialiserValeur and DeserialiserValeur. The format chooses the layout; outside the
 * trace branch, reading follows the order of writing.
 */
#include "serialisation/parametres/CustomParametre.h"

void TCustomParametre::Assign(ICustomParametre* ASource)
{
    Nom = ASource->GetNom();
    LibererValeur = ASource->GetLibererValeur();
}

void TCustomParametre::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    // Tested first, so a format deriving from both the trace and the elements formats gets the
    // three named elements.
    if (AFormat->HeriteDe(TFSPourTrace::Classe())) {
        AFormateur->EcrireDebutElement(QStringLiteral("Nom"));
        AFormateur->EcrireString(Nom);
        AFormateur->EcrireFinElement();
        AFormateur->EcrireDebutElement(QStringLiteral("LibererValeur"));
        AFormateur->EcrireBoolean(LibererValeur);
        AFormateur->EcrireFinElement();
        AFormateur->EcrireDebutElement(QStringLiteral("Valeur"));
        SerialiserValeur(AFormateur, AFormat);
        AFormateur->EcrireFinElement();
        return;
    }
    // a container of the elements format keeps the name itself
    if (!AFormat->HeriteDe(TFSElements::Classe())) {
        AFormateur->EcrireString(Nom);
        AFormateur->EcrireBoolean(LibererValeur);
    }
    SerialiserValeur(AFormateur, AFormat);
}

void TCustomParametre::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    // In the elements format, Nom and LibererValeur keep the values they had before the call.
    if (!AFormat->HeriteDe(TFSElements::Classe())) {
        Nom = AFormateur->LireString();
        LibererValeur = AFormateur->LireBoolean();
    }
    DeserialiserValeur(AFormateur, AFormat);
}
