#pragma once
// Types that several units of the user base, the sessions and the delegated authentication
// name, declared here once so that each of them has one definition and one numbering.
#include "serialisation/invocation/DeclarationService.h"
#include "core/EnumSet.h"
#include <QString>

// Kind of an import source.
VW_ENUM(TypeSourceImport, uint8_t, tsiTexteAvecSeparateur, tsiClipboard, tsiLDAP, tsiSQL, tsiBaseVelloria,
        tsiStandard, tsiLettreType);
// Outcome of the last reading of an identity provider's metadata.
VW_ENUM(TypeStatutContactServeur, uint8_t, scs_Inconnu, scs_Contacte, scs_EnCours, scs_Erreur);
// State of a data server or of a secondary server.
VW_ENUM(TypeEtatServeur, uint8_t, ES_Arrete, ES_Lance, ES_EnService);
// Why a user group was created.
VW_ENUM(TypeOrigineCreationGroupeUtilisateur, uint8_t, OCGU_Utilisateur, OCGU_Admin, OCGU_CPE, OCGU_Surveillant,
        OCGU_Conseiller, OCGU_Encadrement, OCGU_Infirmerie, OCGU_Medecin, OCGU_ConseildeClasse, OCGU_Mairie);

// A claim offered by an identity provider.
struct TypeClaim
{
    QString Uri;           // its identifier
    QString Description;   // its readable name
};
VW_RECORD_INVOCABLE(TypeClaim, Uri, Description)
