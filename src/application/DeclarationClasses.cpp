#include "application/DeclarationClasses.h"
#include "communication/Interlocuteur.h"
#include "communication/SerialisateurParametreCallback.h"
#include "security/ChiffreurAESSerialisable.h"
#include "serialisation/Serialisation.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "serialisation/parametres/CustomArray.h"
#include "serialisation/parametres/CustomParametre.h"

void DeclarerClassesLuesParNom()
{
    DeclarerClassesSerialisation();
    DeclarerClassesInvocation();
    DeclarerClassesParametres();
    DeclarerClassesTableaux();
    DeclarerClassesSecurite();
    DeclarerClassesInterlocuteur();
    DeclarerClassesCallback();
}
