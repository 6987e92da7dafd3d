#include "sessions/types/ExceptionsAdministration.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SBaseDoitEtreChargee, "La base doit être chargée !");
VW_RESOURCESTRING(SIdentifiantOuMotDePasseIncorrect, "Identifiant ou mot de passe incorrect");
VW_RESOURCESTRING(SDroitsInsuffisants, "Vos droits sont insuffisants.");
VW_RESOURCESTRING(SContenuFichierCorrompu, "Le contenu du fichier est corrompu");

namespace {
const TDeclarationsDemarrage GDeclarationsAdministration(&DeclarerExceptionsAdministration);
} // namespace

void EExceptionGestionFichierADistance::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FTitre);
}

void EExceptionGestionFichierADistance::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FTitre = AFormateur->LireString();
}

ExceptionNecessiteBaseChargee::ExceptionNecessiteBaseChargee(const QString&)
    : EExceptionSerialisable(LoadResString(SBaseDoitEtreChargee))
{
}

ESAEchecAuthentification::ESAEchecAuthentification(const QString& AMessage)
    : EExceptionSerialisable(AMessage.isEmpty() ? LoadResString(SIdentifiantOuMotDePasseIncorrect) : AMessage)
{
}

ESANonAutorise::ESANonAutorise(const QString&) : EExceptionSerialisable(LoadResString(SDroitsInsuffisants)) {}

void EExceptionDeconnexionClient::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireShortInt(int8_t(Ordinal(FModeDeconnexion)));
}

void EExceptionDeconnexionClient::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    FModeDeconnexion = EnumerationLue<TypeModeDeconnexionApplicatif>(AFormateur->LireShortInt());
}

TErreurExtracteurArchiveInconnu::TErreurExtracteurArchiveInconnu() : TErreur(LoadResString(SContenuFichierCorrompu)) {}

QString TErreurExtracteurArchiveInconnu::GetMessage()
{
    return LoadResString(SContenuFichierCorrompu);
}

void DeclarerExceptionsAdministration()
{
    EExceptionGestionFichierADistance::DeclarerMetaInfoClasse();
    EExceptionGFADDemandeEnregistrerSous::DeclarerMetaInfoClasse();
    ExceptionNecessiteBaseChargee::DeclarerMetaInfoClasse();
    ESAEchecAuthentification::DeclarerMetaInfoClasse();
    ESANonAutorise::DeclarerMetaInfoClasse();
    EExceptionDeconnexionClient::DeclarerMetaInfoClasse();
    TErreurExtracteurArchiveInconnu::DeclarerMetaInfoClasse();
}
