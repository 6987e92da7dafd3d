/*
 * Describes two remote login services as macro lists of methods, which VW_SERVICE_INVOCABLE turns
 * into interfaces, each under its own GUID. An entry gives the return type, the method name, then
 * one (type, name) pair for each parameter. The longer list expands the shorter one before adding
 * its own entries, so a change to the shared list reaches both services at once.
 */
#pragma once
// The user-login protocol that the controller's user base serves: the generic login
// (IServiceLogin) and its challenge form (IServiceLoginVelloria), whose method table starts with
// the generic one's, as the servers' does.
#include "security/TypeLoginChiffre.h"
#include "application/identite/InformationApplication.h"
#include "serialisation/types/ProduitVelloriaWorks.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include "sessions/types/TypesLogin.h"

// The identification answer of the protocol: the same three fields as an administered server's.
using TypeReponseIdentificationUtilisateurLoginVelloria = TypeReponseIdentificationUtilisateur;

// The order of the entries matters: inserting or moving one here shifts the place of those after
// it in both services. SeLoguer returns its result and hands back four more values through TSortie
// parameters: the status obtained, the read-only downgrade, the session token and the
// account-securing details. The token has the type that SeDeloguer takes to close the session.
#define VW_SERVICE_IServiceLogin(METHODE)                                                                  \
    METHODE(QByteArray, InitialiserLogin, (TypeGenreApplicationVelloria, AGenreClient),                    \
            (TypeProduitVelloriaWorks, AProduit), (TypeModeDeLogin, AModeLogin),                           \
            (TypeMethodeDeLogin, AMethodeLogin), (const QString&, AGUIDService),                           \
            (TypeGenreBaseDemandee, AGenreBase), (const QString&, AIdentifiantBase),                       \
            (uint32_t, AIdentServeurDonnees))                                                              \
    METHODE(TypeResultatReponseLogin, SeLoguer, (TypeStatutConnexion, AStatutDemande),                     \
            (TypeDemandeJeton, ADemandeJeton), (const TypeJetonLogin&, AJetonRelogin),                      \
            (const TypeMotDePasseChiffre&, AIdentifiantSysteme),                                           \
            (const QList<TypeMotDePasseChiffre>&, AAnciensIdentifiantsSysteme),                            \
            (const TypeMotDePasseChiffre&, AJetonReconnexionDoubleAuth),                                   \
            (const QByteArray&, ADonneesOpaquesLogin), (TSortie<TypeStatutConnexion>, AStatutObtenu),       \
            (TSortie<bool>, ARetrogradeEnConsult), (TSortie<TypeJetonLogin>, AJeton),                      \
            (TSortie<TypeInfosIHMSecurisationCompte>, AInfosSecurisationCompte))                           \
    METHODE(void, SeDeloguer, (const TypeJetonLogin&, AIdSession))
// Expanded alone, the list gives three methods. The list below starts with the same three, so
// IdentifierUtilisateur comes fourth there, and new methods of the challenge form belong after the
// shared ones. Its two challenge methods take ADonneesOpaquesLogin by non-const reference and can
// change it for the caller, whereas SeLoguer takes it as const.
VW_SERVICE_INVOCABLE(IServiceLogin, "{82D25531-3368-4C83-93D3-3B3A75FCCCAE}", VW_SERVICE_IServiceLogin)

#define VW_SERVICE_IServiceLoginVelloria(METHODE)                                                          \
    VW_SERVICE_IServiceLogin(METHODE)                                                                      \
    METHODE(TypeReponseIdentificationUtilisateurLoginVelloria, IdentifierUtilisateur,                      \
            (QByteArray&, ADonneesOpaquesLogin), (const QByteArray&, AReponseDefiIdentification))          \
    METHODE(QByteArray, AuthentifierUtilisateur, (QByteArray&, ADonneesOpaquesLogin),                       \
            (const QByteArray&, AReponseDefiAuthentification))                                             \
    METHODE(TypeJetonLogin, GetJetonLogin)                                                                 \
    METHODE(void, FermerSessionUtilisateurDId, (const TypeJetonLogin&, AJetonLogin))                       \
    METHODE(void, MemoriserInfosLoginService, (const QString&, AIdentService), (const TypeLoginChiffre&, ALogin), \
            (const TypeMotDePasseChiffre&, AEmpreinte))
VW_SERVICE_INVOCABLE(IServiceLoginVelloria, "{0C436F3D-AB07-40AD-BF9D-A761E6765F11}",
                     VW_SERVICE_IServiceLoginVelloria)

// Registers both declarations, so that a peer's proxies of them are read against them.
void DeclarerServicesLoginVelloria();
