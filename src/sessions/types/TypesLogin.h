#pragma once
// The small vocabulary that the sessions, the logins, the rights and the console's screens share
// with the servers: login methods and modes, protocols, answers to a login, client and process
// kinds, disconnection reasons, accesses and authorisations, sources of external identifiers,
// and the records of the console's authentication with an administered server. They travel and
// are stored as their ordinals: no value ever changes its number.
#include "core/EnsembleOrdinaux.h"
#include "core/EnumSet.h"
#include "core/Guid.h"
#include "database/base/TypesFichierBase.h"
#include "serialisation/invocation/DeclarationService.h"
#include "sessions/types/ConstantesSessions.h"
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>

// --- Login

VW_ENUM(TypeMethodeDeLogin, uint8_t, ML_Standard, ML_ServiceAuto);
VW_ENUM(TypeModeDeLogin, uint8_t, ML_ModeAdministratif, ML_ModeEnseignant, ML_VieScolaire);
using TypeModesDeLogin = EnumSet<TypeModeDeLogin>;
VW_ENUM(TypeProtocoleLogin, uint8_t, PL_Velloria, PL_CAS, PL_WsFed, PL_VelloriaJetonVOR, PL_ViaServeurHttp,
        PL_ViaServiceWeb, PL_ApiRest, PL_SAML);
VW_ENUM(TypeDemandeJeton, uint8_t, DJ_Oui, DJ_Non, DJ_Forcee);
// The reserved values are neither produced nor interpreted here; they keep the others' numbers.
VW_ENUM(TypeResultatReponseLogin, uint8_t, RRL_LoginOk, RRL_LoginInconnu, RRL_MotDePasseIncorrect,
        RRL_DroitsInsuffisants, RRL_GroupeInconnu, RRL_DemandeIncompatibleAvecGroupe, RRL_LimiteAtteinte, RRL_Reserve7,
        RRL_Reserve8, RRL_Reserve9, RRL_ConnexionRefusee, RRL_GenreClientNonAutorise, RRL_Reserve12, RRL_ErreurCas,
        RRL_UtilisateurNonRapproche, RRL_TokenAuthExpire, RRL_ClientEnAvance, RRL_AnnulationUtilisateur,
        RRL_UtilisateurDesactive);
VW_ENUM(TypeSrcIdentifiant, uint8_t, SI_WsFed, SI_Cas, SI_LDap, SI_BaseHeberge, SI_Saml);
VW_ENUM(TypeEtatBaseUtilisateurPrete, uint8_t, EBUP_Prete, EBUP_NonConnecte, EBUP_EnAttente);
VW_ENUM(TypeModeDeverrouillageSpecialHebergement, uint8_t, MDSH_Aucun, MDSH_Velloria, MDSH_Academie);

// --- Clients, processes and sessions

VW_ENUM(TypeGenreProcess, uint8_t, GP_Inconnu, GP_Controleur, GP_Serveur, GP_Client, GP_ServeurHttp, GP_Relais,
        GP_ServiceWeb, GP_AdminClientControleur, GP_ClientEchangeData);
VW_ENUM(TypeGenreClientMetier, uint8_t, GCM_OKT, GCM_VIESCOLAIRE);
using TypeGenresClientMetier = EnumSet<TypeGenreClientMetier>;
// One entry per business client kind, in the enumeration's order.
using TypeConnexionAutoriseeGenreClientMetier = std::array<bool, TraitsEnum<TypeGenreClientMetier>::Nombre>;
using TypeDroitsGenreClientMetier = std::array<QByteArray, TraitsEnum<TypeGenreClientMetier>::Nombre>;
VW_ENUM(TypeGenreClientVelloria, uint8_t, GCV_EmployeVelloria, GCV_ClientVelloria, GCV_TestVelloria);
VW_ENUM(TypeGenreSession, uint8_t, gsApplicative, gsClientExecutable, gsClientHttp, gsApi);
VW_ENUM(TypeStatutConnexion, uint8_t, AutoriseModif, AutoriseModifRestreinte, AutoriseConsult, DemandeModif,
        DemandeModifRestreinte, DemandeConsult, NonAutorise, DemandeInvite, DemandeAdmin, DemandeAutomatique);
VW_ENUM(TypeModeDeconnexionApplicatif, uint8_t, MDA_Aucun, MDA_Silencieux, MDA_DeconnexionParAdministrateur,
        MDA_Reserve3, MDA_ArretFonctionServeur, MDA_AdresseIpInterditeACeTypeDeClient, MDA_AdresseIpBlacklistee,
        MDA_DeconnexionParAdministrateurAvantRedemarrage, MDA_Reserve8, MDA_Reserve9,
        MDA_ServeurNonConnecteAuControleur, MDA_Reserve11);

// How a data server is put in service.
struct TypeContexteActivation
{
    bool VerifierEmplacementBase = false;
    bool VerifierArchiveSauvegarde = false;

    static TypeContexteActivation Create(bool AVerifierEmplacementBase, bool AVerifierArchiveSauvegarde)
    {
        return {AVerifierEmplacementBase, AVerifierArchiveSauvegarde};
    }
};
VW_RECORD_INVOCABLE(TypeContexteActivation, VerifierEmplacementBase, VerifierArchiveSauvegarde)

// How it is stopped.
struct TypeContexteDesactivation
{
    TypeModeDeconnexionApplicatif Motif = TypeModeDeconnexionApplicatif::MDA_Aucun;
    bool VerifierClients = false;

    static TypeContexteDesactivation Create(TypeModeDeconnexionApplicatif AMotif, bool AVerifierClients)
    {
        return {AMotif, AVerifierClients};
    }
};
VW_RECORD_INVOCABLE(TypeContexteDesactivation, Motif, VerifierClients)

VW_ENUM(TypeGenreBaseDemandee, uint8_t, GBD_Nul, GBD_BasePubliee, GBD_BaseAnneePrecedente, GBD_BaseArchive,
        GBD_BaseSauvegarde, GBD_BaseLocaleClient, GBD_BaseSnapshot);

// --- Spaces

using TypeOrdinalEspace = uint8_t;
using TypeOrdinauxEspaces = EnsembleOrdinaux<0, 255>;

// --- Access and authorisation

VW_ENUM(TypeAcces, uint8_t, Nul, Modification, Consultation);
VW_ENUM(TypeGenreAutorisation, uint8_t, GA_Admin, GA_Modif, GA_ModifRestreinte, GA_Consult);
VW_ENUM(TypeUtilisateurCategorie, uint8_t, TUC_Admin, TUC_Modif, TUC_Consult);
VW_ENUM(TypeFonctionUtilisateur, uint8_t, FU_UtilisateurBase, FU_AdministrateurReseau, FU_AdminBasePotentiel,
        FU_Enseignant, FU_Directeur, FU_Supprime, FU_SuperAdministrateur, FU_SPRHistorique);
using TypeFonctionsUtilisateur = EnumSet<TypeFonctionUtilisateur>;
VW_ENUM(TypeGenreUtilisateur, uint8_t, GU_BaseUti, GU_ServeurDonnees);

// The rights of a group for one business client kind: members 0 to 255, stored as 32 bytes,
// member n being bit n mod 8 of byte n div 8.
using TypeEnsembleDroits = EnsembleOrdinaux<0, 255>;
static_assert(TypeEnsembleDroits::TailleStockage == 32);

// --- Authentication with an administered server

// Options of a string comparison that a server applies to a login or a password.
VW_ENUM(TypeOptionComparaison, uint8_t, coLingIgnoreCase, coLingIgnoreDiacritic, coIgnoreCase, coIgnoreKanatype,
        coIgnoreNonSpace, coIgnoreSymbols, coIgnoreWidth, coLingCasing, coDigitAsNumbers, coStringSort);
using TypeOptionsComparaison = EnumSet<TypeOptionComparaison>;

struct TypeReponseIdentificationUtilisateur
{
    TypeOptionsComparaison ModeComparaisonLogin;
    TypeOptionsComparaison ModeComparaisonMotDePasse;
    QString AleaPourEmpreinteMotDePasse;   // mixed into the password digest by the client
};
VW_RECORD_INVOCABLE(TypeReponseIdentificationUtilisateur, ModeComparaisonLogin, ModeComparaisonMotDePasse,
                    AleaPourEmpreinteMotDePasse)

struct TypeReponseAuthentificationASUtilisateur
{
    uint32_t IdentUtilisateur = 0;
    bool NecessiteCreationSuperAdministrateur = false;   // the user base has no super-administrator yet
    QByteArray SecretChiffrement;                        // for the ciphering of the session
};

// The value of an ordinal read from outside (a peer, a file): one that names none of the
// enumeration's values is a read error ("Erreur de lecture du flux"), never an out-of-range value.
[[noreturn]] void ErreurLectureEnumeration();
template <EnumDeclaree E>
E EnumerationLue(int64_t AOrdinal)
{
    if (!TraitsEnum<E>::Info.Contient(AOrdinal)) ErreurLectureEnumeration();
    return static_cast<E>(AOrdinal);
}

// A login token; the null GUID means none.
using TypeJetonLogin = TGUID;

// "Administratif", "Enseignant", "Vie Scolaire"; "???" for any other ordinal.
QString TexteModeDeLogin(TypeModeDeLogin AMode);
// The state of a client's connection as the list of connected users shows it.
QString TexteStatutConnexion(TypeStatutConnexion AStatut);
QByteArray DroitsEnOctets(const TypeEnsembleDroits& ADroits);
// Copies the first 32 bytes (fewer leave the rest of the set empty). Inline: the rights' readers
// call it once per group read or written.
inline void OctetsEnDroits(const QByteArray& AOctets, TypeEnsembleDroits& ADroits)
{
    // a short array (a peer's, a damaged record) fills what it has, never reads past its end
    ADroits = TypeEnsembleDroits();
    std::memcpy(ADroits.Octets(), AOctets.constData(),
                size_t(std::min<qsizetype>(AOctets.size(), TypeEnsembleDroits::TailleStockage)));
}
// The answer's bytes once deciphered: the identifier (4 bytes, little-endian), the flag (one
// byte) and the secret (the rest). Fewer than 5 bytes: false, and the record stays empty.
bool DecoderReponseAuthentification(const QByteArray& AOctets, TypeReponseAuthentificationASUtilisateur& AReponse);

// Offered by an administered server, called by the console. The opaque data is the server's
// state of one login attempt: the console passes it back as the server last returned it.
#define VW_SERVICE_IServiceASAuthentification(METHODE)                                                  \
    METHODE(QByteArray, AuthentificationNecessaire, (bool, ACasHeberge), (TSortie<QByteArray>, ADonneesOpaques)) \
    METHODE(QByteArray, InitialiserLogin)                                                               \
    METHODE(TypeReponseIdentificationUtilisateur, IdentifierUtilisateur, (QByteArray&, ADonneesOpaquesLogin), \
            (const QByteArray&, AReponseDefiIdentification))                                           \
    METHODE(QByteArray, AuthentifierUtilisateur, (QByteArray&, ADonneesOpaquesLogin),                   \
            (const QByteArray&, AReponseDefiAuthentification))                                         \
    METHODE(bool, SeLoguer, (const QByteArray&, ADonneesOpaquesLogin), (TSortie<TypeJetonLogin>, AJetonObtenu), \
            (TSortie<QString>, AMessageRefus))                                                          \
    METHODE(TypeModeDeverrouillageSpecialHebergement, GetModeDeverrouillageSpecialHebergement)          \
    METHODE(TypeEtatBaseUtilisateurPrete, BaseUtilisateursPrete)
VW_SERVICE_INVOCABLE(IServiceASAuthentification, ConstantesSessions::GuidIServiceASAuthentification,
                     VW_SERVICE_IServiceASAuthentification)

#define VW_SERVICE_IServiceASAuthentificationAsync(METHODE) METHODE(void, SeDeloguer)
VW_SERVICE_INVOCABLE(IServiceASAuthentificationAsync, ConstantesSessions::GuidIServiceASAuthentificationAsync,
                     VW_SERVICE_IServiceASAuthentificationAsync)
