/*
 * Describes each remote service once, as a macro listing its methods, and passes that list with an
 * interface name and a GUID to VW_SERVICE_INVOCABLE. The GUID then identifies the service
 * everywhere: in its registration by DeclarerServicesBaseUtilisateurs, in the lookups of the
 * geography getters and in the table of operations sent as clear strings. Calls name records by
 * uint32_t numbers, and creations give the new number back through a TSortie argument. Methods
 * ending in Tableau take several numbers at once, and most return an IResultat. After a proxy is
 * obtained, ProtegerOperationsEnClair adjusts its description before the operations concerned are
 * called.
 */
#pragma once
// The services through which the console asks the server to change its user base: one per table
// or group of tables. The console never changes its replica in place; the server applies the
// change and its command flow brings it back.
#include "baseutilisateurs/FamilleBU.h"
#include "baseutilisateurs/GroupeUtilisateurs.h"
#include "database/base/ResultatsBase.h"
#include "security/TypeChaineChiffree.h"
#include "security/TypeLoginChiffre.h"
#include "serialisation/Resultat.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "serialisation/invocation/SerialisateurParametreTableau.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "sessions/types/TypesDomaine.h"
#include "sessions/types/TypesLogin.h"

using TTableauNumeros = TTableauOuvert<uint32_t>;

// Each METHODE entry gives the return type, the method name, then one parenthesised (type, name)
// pair per parameter. The parentheses keep a pair together as a single macro argument, so a type
// with a comma of its own needs an alias first. The list is one logical line: a line comment
// inside it would swallow all that follows, and a lost backslash would cut it short. Logins,
// passwords, postal addresses and e-mail use encrypted types; phone numbers and the LDAP, CAS,
// ADFS and SAML identifiers are plain QString, which is why their Modifier methods appear by name
// in OperationsEnClair.
#define VW_SERVICE_IServiceUtilisateur(METHODE)                                                                      \
    METHODE(void, Creer, (const QString&, ACivilite), (const QString&, ANom), (const QString&, APrenom),              \
            (const TypeLoginChiffre&, ALogin), (TypeFonctionsUtilisateur, AFonctions), (TSortie<uint32_t>, ANumeroCree)) \
    METHODE(void, CreerEtAffecterAuGroupe, (const QString&, ACivilite), (const QString&, ANom), (const QString&, APrenom), \
            (TypeFonctionsUtilisateur, AFonctions), (const TypeLoginChiffre&, ALogin), (uint32_t, ANumeroServeurDonnees), \
            (uint32_t, ANumeroGroupe), (TSortie<uint32_t>, ANumeroCree))                                              \
    METHODE(void, CreerPremierSuperAdministrateur, (const QString&, ANom), (const QString&, APrenom),                 \
            (const TypeLoginChiffre&, ALogin), (const TypeMotDePasseChiffre&, AMotDePasse))                           \
    METHODE(void, ModifierCivilite, (uint32_t, ANumeroUtilisateur), (const QString&, ACivilite))                      \
    METHODE(void, ModifierNom, (uint32_t, ANumeroUtilisateur), (const QString&, ANom))                                \
    METHODE(void, ModifierPrenom, (uint32_t, ANumeroUtilisateur), (const QString&, APrenom))                          \
    METHODE(void, ModifierLogin, (uint32_t, ANumeroUtilisateur), (const TypeLoginChiffre&, ALogin))                   \
    METHODE(void, EffacerMotDePasse, (uint32_t, ANumeroUtilisateur), (uint32_t, ANumeroServeurDonneesDuModifiant))    \
    METHODE(void, AffecterMotDePasseInitial, (uint32_t, ANumeroUtilisateur), (const TypeMotDePasseChiffre&, AMotDePasse), \
            (uint32_t, ANumeroServeurDonneesDuModifiant))                                                             \
    METHODE(void, AffecterMotDePassePersonnalise, (uint32_t, ANumeroUtilisateur),                                     \
            (const TypeMotDePasseChiffre&, AMotDePasse), (uint32_t, ANumeroServeurDonneesDuModifiant))                \
    METHODE(RefPtr<IResultat>, GenererAutomatiquementMotDePasseTableau, (const TTableauNumeros&, ATableauUtilisateurs), \
            (uint32_t, ANumeroServeurDonneesDuModifiant))                                                             \
    METHODE(RefPtr<IResultat>, AffecterMotDePasseInitialTableau, (const TTableauNumeros&, ATableauUtilisateurs),      \
            (const TypeMotDePasseChiffre&, AMotDePasse), (uint32_t, ANumeroServeurDonneesDuModifiant))                \
    METHODE(void, AffecterDefinitionMotDePasse, (uint32_t, ANumeroUtilisateur), (const QByteArray&, AContenu))        \
    METHODE(void, GererDesactivation, (uint32_t, ANumeroUtilisateur), (bool, ADesactive))                             \
    METHODE(void, ModifierFonctions, (uint32_t, ANumeroUtilisateur), (TypeFonctionsUtilisateur, AFonctions))          \
    METHODE(void, AjouterFonctions, (uint32_t, ANumeroUtilisateur), (TypeFonctionsUtilisateur, AFonctions))           \
    METHODE(void, RetirerFonctions, (uint32_t, ANumeroUtilisateur), (TypeFonctionsUtilisateur, AFonctions))           \
    METHODE(void, ModifierAdminPotentiel, (uint32_t, ANumeroUtilisateur), (bool, AAdminPotentiel))                    \
    METHODE(RefPtr<IResultat>, ModifierTableauAdminPotentiel, (const TTableauNumeros&, ATableauUtilisateurs),         \
            (bool, AAdminPotentiel))                                                                                  \
    METHODE(void, ModifierSuperAdministrateur, (uint32_t, ANumeroUtilisateur), (bool, ASuperAdministrateur))          \
    METHODE(RefPtr<IResultat>, ModifierTableauSuperAdministrateur, (const TTableauNumeros&, ATableauUtilisateurs),    \
            (bool, ASuperAdministrateur))                                                                             \
    METHODE(void, ModifierAdresse1, (uint32_t, ANumeroUtilisateur), (const TypeChaineChiffree&, AAdresse))            \
    METHODE(void, ModifierAdresse2, (uint32_t, ANumeroUtilisateur), (const TypeChaineChiffree&, AAdresse))            \
    METHODE(void, ModifierAdresse3, (uint32_t, ANumeroUtilisateur), (const TypeChaineChiffree&, AAdresse))            \
    METHODE(void, ModifierAdresse4, (uint32_t, ANumeroUtilisateur), (const TypeChaineChiffree&, AAdresse))            \
    METHODE(RefPtr<IResultat>, ModifierTableauCodePostal, (const TTableauNumeros&, ATableauUtilisateurs),             \
            (const TypeChaineChiffree&, ACodePostal), (TypeOptionOperationTableau, AOption))                          \
    METHODE(RefPtr<IResultat>, ModifierTableauVille, (const TTableauNumeros&, ATableauUtilisateurs),                  \
            (uint32_t, ANumeroVille), (TypeOptionOperationTableau, AOption))                                          \
    METHODE(RefPtr<IResultat>, ModifierTableauRegion, (const TTableauNumeros&, ATableauUtilisateurs),                 \
            (uint32_t, ANumeroRegion), (TypeOptionOperationTableau, AOption))                                         \
    METHODE(RefPtr<IResultat>, ModifierTableauPays, (const TTableauNumeros&, ATableauUtilisateurs),                   \
            (uint32_t, ANumeroPays), (TypeOptionOperationTableau, AOption))                                           \
    METHODE(void, ModifierEmail, (uint32_t, ANumeroUtilisateur), (const TypeChaineChiffreeSensible&, AEmail))         \
    METHODE(void, ModifierIndicatifTelephonePortable, (uint32_t, ANumeroUtilisateur), (const QString&, AIndicatif))   \
    METHODE(void, ModifierNumeroTelephonePortable, (uint32_t, ANumeroUtilisateur), (const QString&, ATelPortable))    \
    METHODE(void, ModifierIndicatifTelephoneFixe, (uint32_t, ANumeroUtilisateur), (const QString&, AIndicatif))       \
    METHODE(void, ModifierNumeroTelephoneFixe, (uint32_t, ANumeroUtilisateur), (const QString&, ATelFixe))            \
    METHODE(void, ModifierIdentifiantLDAP, (uint32_t, ANumeroUtilisateur), (const QString&, AIdentifiantLDAP))        \
    METHODE(void, ModifierIdentifiantCAS, (uint32_t, ANumeroUtilisateur), (const QString&, AIdentifiantCAS))          \
    METHODE(void, EffacerIdentifiantCASTableau, (const TTableauNumeros&, ATableauUtilisateurs))                       \
    METHODE(void, ModifierIdentifiantADFS, (uint32_t, ANumeroUtilisateur), (const QString&, AIdentifiantADFS))        \
    METHODE(void, EffacerIdentifiantADFSTableau, (const TTableauNumeros&, ATableauUtilisateurs))                      \
    METHODE(void, ModifierIdentifiantSAML, (uint32_t, ANumeroUtilisateur), (const QString&, AIdentifiantSAML))        \
    METHODE(void, EffacerIdentifiantSAMLTableau, (const TTableauNumeros&, ATableauUtilisateurs))                      \
    METHODE(void, ForcerChangementMotPasse, (uint32_t, ANumeroUtilisateur), (uint32_t, ANumeroServeurDonneesDuModifiant)) \
    METHODE(RefPtr<IResultat>, ForcerChangementMotPasseTableau, (const TTableauNumeros&, ATableauUtilisateurs),       \
            (uint32_t, ANumeroServeurDonneesDuModifiant))                                                             \
    METHODE(void, GenererMotDePasseTelechargementCertificat, (uint32_t, ANumeroUtilisateur),                          \
            (const TypeMotDePasseChiffre&, AMotDePasse))                                                              \
    METHODE(void, EffacerMotDePasseTelechargementCertificat, (uint32_t, ANumeroUtilisateur))                          \
    METHODE(void, ModifierAutorisationAccesConsoleHebergement, (uint32_t, ANumeroUtilisateur), (bool, AAutoriser))    \
    METHODE(void, Supprimer, (uint32_t, ANumeroUtilisateur))                                                          \
    METHODE(RefPtr<IResultat>, SupprimerTableau, (const TTableauNumeros&, ATableauUtilisateurs))
// Ties the list above to its interface and GUID, and must follow the list's definition closely
// enough that the two are changed together. OperationsEnClair uses this interface's IID as a key:
// if a proxy's description reported another GUID, ProtegerOperationsEnClair would find no row and
// leave its flags untouched. Adding a service takes the same three steps each time: a method list,
// a declaration like this one with a GUID no other service has, and a DeclarationDe line in
// DeclarerServicesBaseUtilisateurs. Classes that override these methods, as the tests' group
// service does for its own interface, must follow any change of signature.
VW_SERVICE_INVOCABLE(IServiceUtilisateur, "{962FC43B-DBEB-4C81-901F-C9CC16B65FCD}", VW_SERVICE_IServiceUtilisateur)

#define VW_SERVICE_IServiceGroupeUtilisateurs(METHODE)                                                               \
    METHODE(void, Creer, (TypeGenreAutorisation, AAutorisation), (const QString&, ANom),                              \
            (TypeConnexionAutoriseeGenreClientMetier, AConnexionAutorisee), (const TypeDroitsGenreClientMetier&, ADroits), \
            (TSortie<uint32_t>, ANumeroCree))                                                                         \
    METHODE(void, CreerAvecOrigineCreation, (TypeGenreAutorisation, AAutorisation),                                   \
            (TypeOrigineCreationGroupeUtilisateur, AOrigineCreation), (const QString&, ANom),                         \
            (TypeConnexionAutoriseeGenreClientMetier, AConnexionAutorisee), (const TypeDroitsGenreClientMetier&, ADroits), \
            (TSortie<uint32_t>, ANumeroCree))                                                                         \
    METHODE(RefPtr<IResultat>, DupliquerTableau, (const TTableauNumeros&, ATableauGroupeUtilisateurs),                \
            (TSortie<QList<uint32_t>>, ATableauGroupesDupliques), (TypeOptionOperationTableau, AOption))              \
    METHODE(void, ModifierAutorisation, (uint32_t, ANumeroGroupeUtilisateurs), (TypeGenreAutorisation, AAutorisation)) \
    METHODE(void, ModifierNom, (uint32_t, ANumeroGroupeUtilisateurs), (const QString&, ANom))                         \
    METHODE(void, ModifierDroits, (uint32_t, ANumeroGroupeUtilisateurs), (TypeGenreClientMetier, AGenreClientMetier), \
            (const QByteArray&, ADroits))                                                                             \
    METHODE(void, ModifierDroitsTousGenresClientMetier, (uint32_t, ANumeroGroupeUtilisateurs),                        \
            (const TypeDroitsGenreClientMetier&, ADroits))                                                            \
    METHODE(void, ModifierConnexionAutorisee, (uint32_t, ANumeroGroupeUtilisateurs),                                  \
            (TypeGenreClientMetier, AGenreClientMetier), (bool, AAutorise))                                           \
    METHODE(void, ModifierOptionsDeconnexionAutomatique, (uint32_t, ANumeroGroupeUtilisateurs), (bool, AActive),      \
            (int32_t, ADelai))                                                                                        \
    METHODE(void, Supprimer, (uint32_t, ANumeroGroupeUtilisateurs))                                                   \
    METHODE(RefPtr<IResultat>, SupprimerTableau, (const TTableauNumeros&, ATableauGroupesUtilisateurs),               \
            (TypeOptionOperationTableau, AOption))
VW_SERVICE_INVOCABLE(IServiceGroupeUtilisateurs, "{CB0D3342-BFD7-4E40-BF10-0431D89D0CD8}",
                     VW_SERVICE_IServiceGroupeUtilisateurs)

#define VW_SERVICE_IServiceAffectationUtilisateur(METHODE)                                                           \
    METHODE(void, Supprimer, (uint32_t, ANumeroAffectationUtilisateur))                                               \
    METHODE(RefPtr<IResultat>, SupprimerTableau, (const TTableauNumeros&, ATableauAffectationsUtilisateur),           \
            (TypeOptionOperationTableau, AOption))                                                                    \
    METHODE(void, AffecterUtilisateurAuGroupe, (uint32_t, ANumeroServeurDonnees), (uint32_t, ANumeroUtilisateur),     \
            (uint32_t, ANumeroGroupe), (TSortie<uint32_t>, ANumeroCreeOuModifie))                                     \
    METHODE(void, AffecterTableauUtilisateursAuGroupe, (uint32_t, ANumeroServeurDonnees),                             \
            (const TTableauNumeros&, ATableauUtilisateurs), (uint32_t, ANumeroGroupe))                                \
    METHODE(void, RetirerUtilisateurDuGroupe, (uint32_t, ANumeroServeurDonnees), (uint32_t, ANumeroUtilisateur),      \
            (uint32_t, ANumeroGroupe))                                                                                \
    METHODE(void, RetirerTableauUtilisateursDuGroupe, (uint32_t, ANumeroServeurDonnees),                              \
            (const TTableauNumeros&, ATableauUtilisateurs), (uint32_t, ANumeroGroupe))
VW_SERVICE_INVOCABLE(IServiceAffectationUtilisateur, "{C6BA8A4C-97B3-4F82-9057-4BC9C5B9449B}",
                     VW_SERVICE_IServiceAffectationUtilisateur)

#define VW_SERVICE_IServiceIdSourceIdentifiant(METHODE)                                                              \
    METHODE(void, Creer, (uint32_t, ANumeroUtilisateur), (TypeSrcIdentifiant, ASourceIdentifiant),                    \
            (const TypeLoginChiffre&, AIdentifiant), (TSortie<uint32_t>, ANumeroCree))                                \
    METHODE(void, Modifier, (uint32_t, ANumeroUtilisateur), (TypeSrcIdentifiant, ASourceIdentifiant),                 \
            (const TypeLoginChiffre&, AIdentifiant))                                                                  \
    METHODE(void, Supprimer, (uint32_t, ANumeroIdSourceIdentifiant))                                                  \
    METHODE(RefPtr<IResultat>, SupprimerIDSourceIdentifiantDesUtilisateurs, (const TTableauNumeros&, ANumerosUtilisateurs), \
            (TypeSrcIdentifiant, ASourceIdentifiant), (TypeOptionOperationTableau, AOption))
VW_SERVICE_INVOCABLE(IServiceIdSourceIdentifiant, "{4A09C6B6-451F-46AF-92FD-534AD7B3D35D}",
                     VW_SERVICE_IServiceIdSourceIdentifiant)

#define VW_SERVICE_IServiceServeurDonnees(METHODE)                                                                   \
    METHODE(void, Creer, (const QString&, ANomSysteme), (bool, ADevenirAdmin), (TSortie<uint32_t>, ANumeroCree))      \
    METHODE(void, CreerSansNom, (TSortie<uint32_t>, ANumeroCree))                                                     \
    METHODE(void, CreerAvecGUID, (const QString&, AGUID), (TSortie<uint32_t>, ANumeroCree))                           \
    METHODE(void, Dupliquer, (uint32_t, ANumeroServeurDonnees), (bool, ARecupererUtilisateurs),                       \
            (TSortie<uint32_t>, ANumeroCree))                                                                         \
    METHODE(void, ModifierNomSysteme, (uint32_t, ANumeroServeurDonnees), (const QString&, ANomSysteme))               \
    METHODE(void, ModifierNomPublie, (uint32_t, ANumeroServeurDonnees), (const QString&, ANomPublie))                 \
    METHODE(void, ModifierAdresseIpEcoute, (uint32_t, ANumeroServeurDonnees), (const QString&, AAdresseIp))           \
    METHODE(void, ModifierPortTcpEcoute, (uint32_t, ANumeroServeurDonnees), (uint16_t, APort))                        \
    METHODE(void, ModifierAdresseIpEcouteAdmin, (uint32_t, ANumeroServeurDonnees), (const QString&, AAdresseIp))      \
    METHODE(void, ModifierPortTcpEcouteAdmin, (uint32_t, ANumeroServeurDonnees), (uint16_t, APort))                   \
    METHODE(void, ModifierAdressesIpLocales, (uint32_t, ANumeroServeurDonnees), (const QList<QString>&, AAdressesIp)) \
    METHODE(void, ModifierNomMachineLocale, (uint32_t, ANumeroServeurDonnees), (const QString&, ANomMachine))         \
    METHODE(void, ModifierAdressePublique, (uint32_t, ANumeroServeurDonnees), (const QString&, AAdresse))             \
    METHODE(void, ModifierPortTcpPublic, (uint32_t, ANumeroServeurDonnees), (uint16_t, APort))                        \
    METHODE(void, SupprimerAssociationPosteHote, (uint32_t, ANumeroServeurDonnees))                                   \
    METHODE(void, Supprimer, (uint32_t, ANumeroServeurDonnees))                                                       \
    METHODE(void, SupprimerTableau, (const TTableauNumeros&, ATableauServeursDonnees))                                \
    METHODE(void, AppliquerUnModele, (uint32_t, ANumeroServeurDonnees), (uint32_t, ANumeroModeleServeurDonnees))
VW_SERVICE_INVOCABLE(IServiceServeurDonnees, "{BDA51CA6-C2B0-4474-AC85-D051EC15A47E}", VW_SERVICE_IServiceServeurDonnees)

// The secondary servers' and the data-server templates' services are declared with the other
// services of the servers (sessions/types/ServicesApplicatifs.h).

#define VW_SERVICE_IServiceFamilleBU(METHODE)                                                                        \
    METHODE(void, Creer, (const QString&, ANom), (TypeGenresFamillesBU, AGenres), (TSortie<uint32_t>, ANumeroCree))   \
    METHODE(void, Recreer, (const TypeNomEtGUID&, AInfosFamille), (const TypeNomEtGUID&, AInfosSousFamille),          \
            (TypeGenresFamillesBU, AGenres), (TSortie<uint32_t>, ANumeroCree))                                        \
    METHODE(void, ModifierNom, (uint32_t, ANumeroFamille), (const QString&, ANom))                                    \
    METHODE(RefPtr<IResultat>, ModifierGenresTableau, (const TTableauNumeros&, ATableauFamilles),                     \
            (TypeGenresFamillesBU, AGenres), (TypeOptionOperationTableau, AOption))                                   \
    METHODE(void, Supprimer, (uint32_t, ANumeroFamille))                                                              \
    METHODE(RefPtr<IResultat>, SupprimerTableau, (const TTableauNumeros&, ATableauFamilles),                          \
            (TypeOptionOperationTableau, AOption))
VW_SERVICE_INVOCABLE(IServiceFamilleBU, "{DADB0F4D-9F1E-488E-81D1-E1CB1C8ABB12}", VW_SERVICE_IServiceFamilleBU)

#define VW_SERVICE_IServiceSousFamilleBU(METHODE)                                                                    \
    METHODE(void, Creer, (const QString&, ANom), (uint32_t, ANumeroFamille), (TSortie<uint32_t>, ANumeroCree))        \
    METHODE(void, Recreer, (const QString&, ANom), (const TGUID&, AGUID), (uint32_t, ANumeroFamille),                 \
            (TSortie<uint32_t>, ANumeroCree))                                                                         \
    METHODE(void, ModifierNom, (uint32_t, ANumeroSousFamille), (const QString&, ANom))                                \
    METHODE(void, Supprimer, (uint32_t, ANumeroSousFamille))                                                          \
    METHODE(RefPtr<IResultat>, SupprimerTableau, (const TTableauNumeros&, ATableauSousFamilles),                      \
            (TypeOptionOperationTableau, AOption))
VW_SERVICE_INVOCABLE(IServiceSousFamilleBU, "{A6D3A44D-08CA-4857-A092-A0792B619A20}", VW_SERVICE_IServiceSousFamilleBU)

#define VW_SERVICE_IServiceRelationFamilleBU(METHODE)                                                                \
    METHODE(void, Creer, (TypeGenreFamilleBU, AGenreElement), (uint32_t, ANumeroElement), (uint32_t, ANumeroSousFamille), \
            (TSortie<uint32_t>, ANumeroCree))                                                                         \
    METHODE(void, Supprimer, (uint32_t, ANumeroRelationFamille))                                                      \
    METHODE(RefPtr<IResultat>, SupprimerTableau, (const TTableauNumeros&, ATableauRelationsFamilles),                 \
            (TypeOptionOperationTableau, AOption))
VW_SERVICE_INVOCABLE(IServiceRelationFamilleBU, "{8AA41B48-423E-4CE4-98BB-1CC848A13933}",
                     VW_SERVICE_IServiceRelationFamilleBU)

#define VW_SERVICE_IServicePaysBU(METHODE)                                                                           \
    METHODE(void, Creer, (const QString&, ANom), (const QString&, ANationalite), (const QString&, ACode),             \
            (TSortie<uint32_t>, ANumeroCree))                                                                         \
    METHODE(void, ModifierNom, (uint32_t, ANumeroPays), (const QString&, ANom))                                       \
    METHODE(void, ModifierNationalite, (uint32_t, ANumeroPays), (const QString&, ANationalitePays))                   \
    METHODE(void, ModifierCode, (uint32_t, ANumeroPays), (const QString&, ACodePays))                                 \
    METHODE(void, Supprimer, (uint32_t, ANumeroPays))                                                                 \
    METHODE(RefPtr<IResultat>, SupprimerTableau, (const TTableauNumeros&, ATableauPays), (TypeOptionOperationTableau, AOption))
VW_SERVICE_INVOCABLE(IServicePaysBU, "{10E84CC8-82F0-4341-A82F-B6930826E3A7}", VW_SERVICE_IServicePaysBU)

#define VW_SERVICE_IServiceRegionBU(METHODE)                                                                         \
    METHODE(void, Creer, (const QString&, ANom), (TSortie<uint32_t>, ANumeroCree))                                    \
    METHODE(void, ModifierNom, (uint32_t, ANumeroRegion), (const QString&, ANom))                                     \
    METHODE(void, Supprimer, (uint32_t, ANumeroRegion))                                                               \
    METHODE(RefPtr<IResultat>, SupprimerTableau, (const TTableauNumeros&, ATableauRegions),                           \
            (TypeOptionOperationTableau, AOption))
VW_SERVICE_INVOCABLE(IServiceRegionBU, "{3BE93514-4DC7-45A6-B3B2-8B2C8B9E7670}", VW_SERVICE_IServiceRegionBU)

#define VW_SERVICE_IServiceVilleBU(METHODE)                                                                          \
    METHODE(void, Creer, (const QString&, ANom), (TSortie<uint32_t>, ANumeroCree))                                    \
    METHODE(void, ModifierNom, (uint32_t, ANumeroVille), (const QString&, ANom))                                      \
    METHODE(void, Supprimer, (uint32_t, ANumeroVille))                                                                \
    METHODE(RefPtr<IResultat>, SupprimerTableau, (const TTableauNumeros&, ATableauVilles),                            \
            (TypeOptionOperationTableau, AOption))
VW_SERVICE_INVOCABLE(IServiceVilleBU, "{C4FB2A29-EBE5-478F-B420-DB78B61F572D}", VW_SERVICE_IServiceVilleBU)

class TBaseXi;

// The geography services of a user base's connection, for the countries, regions and cities
// lists; each raises "Service non recensé %s" when the base does not know it.
RefPtr<IServicePaysBU> GetServicePaysBU(const TBaseXi* ABase);
// ABase must not be null. The returned RefPtr holds its own reference to the service, so the
// caller has nothing to release by hand.
RefPtr<IServiceRegionBU> GetServiceRegionBU(const TBaseXi* ABase);
// Same contract as the two getters above. The service creates, renames and deletes the cities
// themselves; giving a city to users goes through ModifierTableauVille of IServiceUtilisateur,
// which takes the city's number and not its name.
RefPtr<IServiceVilleBU> GetServiceVilleBU(const TBaseXi* ABase);

// The operations of these services whose values travel as clear strings (phone numbers, external
// identifiers, a new PIN): they go only under the channel's session key, never under the
// connection cipher, so that a channel without a session key refuses them before sending.
// Every service of this unit, registered by GUID so that a server's proxy lists are read
// against them.
void DeclarerServicesBaseUtilisateurs();

// Tests one method by its exact name, for example true for IServiceUtilisateur and
// "ModifierIndicatifTelephonePortable", false for the same service and "ModifierEmail", whose
// argument has an encrypted type. An unknown service or name gives false and raises nothing, so a
// caller cannot use the answer to check that a method exists. It reads the fixed table and not a
// proxy's flags: the answer is the same before and after ProtegerOperationsEnClair.
bool EstOperationEnClairSensible(const TGUID& AService, const QString& AMethode);
// Whether a service has any such operation (most have none: nothing to protect).
bool ServiceAvecOperationsEnClair(const TGUID& AService);
// Takes the connection cipher off those operations in the description the proxy holds (a
// description in which the whole service asks for it keeps it on every other operation).
void ProtegerOperationsEnClair(IInterface* AProxy);
