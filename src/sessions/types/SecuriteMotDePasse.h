#pragma once
// Passwords and account security in the user base: the password policy options and the check of
// a password against them, the double-authentication modes and their stored forms, what the
// account-securing dialog works on, a user's known connection sources, the services of a data
// server that change these settings, and the rounding modes of marks. Stored and sent as
// ordinals and bit sets: no value ever changes its number.
#include "core/EnumSet.h"
#include "core/TempsUtc.h"
#include "core/text/CustomCodage.h"
#include "security/ChiffrementBase.h"
#include "security/TypeChaineChiffree.h"
#include "security/TypeLoginChiffre.h"
#include "serialisation/invocation/DeclarationService.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

VW_ENUM(TypeOptionGenerationMotDePasse, uint8_t, OGMDP_AvecAuMoinsUneLettre, OGMDP_AvecAuMoinsUnChiffre,
        OGMDP_AvecAuMoinsUnCaractereSpecial, OGMDP_AvecMelangeMinusculeMajuscule,
        OGMDP_AvecControleIdentifiantDifferent);
using TypeOptionsGenerationMotDePasse = EnumSet<TypeOptionGenerationMotDePasse>;
static_assert(sizeof(TypeOptionsGenerationMotDePasse) == 1);

// What happens when a password is older than the maximum age.
VW_ENUM(TypePolitiqueChangementMotDePassePerime, uint8_t, PCMPP_Aucune, PCMMP_SignalerSeulement,
        PCMMP_ForcerChangement);
// Why a user must choose a new password.
VW_ENUM(TypeRaisonPersonnalisationMotDePasse, uint8_t, RPMDP_MdpInitial, RPMDP_ForcerPersonnalisation,
        RPMDP_Expiration);
VW_ENUM(TypeModeGestionDoubleAuthentification, uint8_t, MGDA_PasEncoreChoisi, MGDA_Inactive,
        MGDA_NotificationSeulement, MGDA_SaisieCodePIN);
using TypeModesGestionDoubleAuthentification = EnumSet<TypeModeGestionDoubleAuthentification>;
VW_ENUM(TypeActionIHMSecurisationCompte, uint8_t, AIHMSC_PersonnalisationMotDePasse, AIHMSC_ChoixStrategie,
        AIHMSC_ChoixCodePINetSource, AIHMSC_SaisieCodePINetSource, AIHMSC_ReinitCodePINetSource,
        AIHMSC_SaisieSourcePourNotifSeulement);
using TypeActionsIHMSecurisationCompte = EnumSet<TypeActionIHMSecurisationCompte>;
VW_ENUM(TypeGenreSourceConnexion, uint8_t, GSC_ClientLourd, GSC_ApplicationMobile, GSC_Navigateur);
VW_ENUM(TypeContexteBaseClient, uint8_t, CBC_BaseClient, CBC_AuthentificationParTokenVOR);
using TypesContexteBaseClient = EnumSet<TypeContexteBaseClient>;
// None, up to the next tenth, quarter, half or whole point, or to the nearest one.
VW_ENUM(TypeArrondi, uint8_t, PasDArrondi, DixiemePointSuperieur, QuartPointSuperieur, DemiPointSuperieur,
        PointSuperieur, DixiemePointLePlusProche, QuartPointLePlusProche, DemiPointLePlusProche, PointLePlusProche);

// A set as a Cardinal, bit n standing for the value n, and back; only the bits of the
// enumeration's values are kept.
template <typename E>
struct TMethodesEnsembleCardinal
{
    static constexpr uint32_t Masque = [] {
        uint32_t m = 0;
        for (int32_t o = TraitsEnum<E>::Min; o <= TraitsEnum<E>::Max; ++o) m |= 1u << o;
        return m;
    }();
    static_assert(TraitsEnum<E>::Max < 32);

    static uint32_t EnsembleEnCardinal(const EnumSet<E>& AEnsemble)
    {
        uint32_t r = 0;
        for (E v : AEnsemble.Valeurs()) r |= 1u << Ordinal(v);
        return r;
    }
    static EnumSet<E> CardinalEnEnsemble(uint32_t AValeur)
    {
        EnumSet<E> r;
        const uint32_t bits = AValeur & Masque;
        for (int32_t o = TraitsEnum<E>::Min; o <= TraitsEnum<E>::Max; ++o)
            if (bits >> o & 1u) r.Inclure(static_cast<E>(o));
        return r;
    }
};
using TMethodesOptionsGenerationMotDePasse = TMethodesEnsembleCardinal<TypeOptionGenerationMotDePasse>;
using TMethodesModesGestionDoubleAuthentification = TMethodesEnsembleCardinal<TypeModeGestionDoubleAuthentification>;

struct TypeParametresSaisieMotsDePasse
{
    int32_t TailleMin = 0;
    TypeOptionsGenerationMotDePasse CaracteresObligatoires;
};
VW_RECORD_INVOCABLE(TypeParametresSaisieMotsDePasse, TailleMin, CaracteresObligatoires)

// What the account-securing dialog works on.
struct TypeInfosSecurisationCompte
{
    TypeLoginChiffre FLogin;
    QString FNom;
    QString FEmailOcculte;   // most characters hidden
    TypeActionsIHMSecurisationCompte FActions;
    TypeRaisonPersonnalisationMotDePasse FRaisonPersoMDP = TypeRaisonPersonnalisationMotDePasse::RPMDP_MdpInitial;
    bool FReInitCodePINPossible = false;
    TypeMotDePasseChiffre FMotDePassePersonnalise;
    TypeModeGestionDoubleAuthentification FModeChoisi = TypeModeGestionDoubleAuthentification::MGDA_PasEncoreChoisi;
    TypeMotDePasseChiffre FCodePIN;
    TypeMotDePasseChiffre FCodeReinitPIN;
    TypeGenreSourceConnexion FGenreSourceConnexion = TypeGenreSourceConnexion::GSC_ClientLourd;
    TypeMotDePasseChiffre FIdentifiantSysteme;
    TypeMotDePasseChiffre FLibelleSysteme;
    TypeMotDePasseChiffre FLibelleSaisi;
    bool FAvecEnregistrementSource = false;
    bool FChangementStrategieImpose = false;
    TypeMotDePasseChiffre FJetonReconnexionDoubleAuth;

    bool ActionAFaire(TypeActionIHMSecurisationCompte AAction) const { return FActions.Contient(AAction); }
    bool AuMoinsUneActionEstNecessaire() const { return !FActions.EstVide(); }
    void AffecterValeursSystemes(TypeGenreSourceConnexion AGenre, const TypeMotDePasseChiffre& AIdentifiantSysteme,
                                 const TypeMotDePasseChiffre& ALibelleSysteme);
};
VW_RECORD_INVOCABLE(TypeInfosSecurisationCompte, FLogin, FNom, FEmailOcculte, FActions, FRaisonPersoMDP,
                    FReInitCodePINPossible, FMotDePassePersonnalise, FModeChoisi, FCodePIN, FCodeReinitPIN,
                    FGenreSourceConnexion, FIdentifiantSysteme, FLibelleSysteme, FLibelleSaisi,
                    FAvecEnregistrementSource, FChangementStrategieImpose, FJetonReconnexionDoubleAuth)

struct TypeInfosIHMSecurisationCompte
{
    TypeInfosSecurisationCompte Infos;
    TypeModesGestionDoubleAuthentification ModesPossibles;
    int32_t TailleMinMotDePasse = 0;
    TypeOptionsGenerationMotDePasse OptionsMotDePasse;
    TypesContexteBaseClient ContextesBaseClient;
};
VW_RECORD_INVOCABLE(TypeInfosIHMSecurisationCompte, Infos, ModesPossibles, TailleMinMotDePasse, OptionsMotDePasse,
                    ContextesBaseClient)

// A known connection source of a user.
struct TypeIdentifiantsSourceConnexion
{
    TypeGenreSourceConnexion FGenreSourceConnexion = TypeGenreSourceConnexion::GSC_ClientLourd;
    TypeMotDePasseChiffre FIdentifiantSysteme;
    QList<TypeMotDePasseChiffre> FAnciensIdentifiantsSysteme;
    TypeMotDePasseChiffre FLibelleSysteme;
    TypeMotDePasseChiffre FJetonReconnexionDoubleAuth;

    // The reconnection token starts as the empty enciphered value.
    static TypeIdentifiantsSourceConnexion Create(TypeGenreSourceConnexion AGenre,
                                                  const TypeMotDePasseChiffre& AIdentifiantSysteme,
                                                  const QList<TypeMotDePasseChiffre>& AAnciensIdentifiantsSysteme,
                                                  const TypeMotDePasseChiffre& ALibelleSysteme);
    void AffecterJetonReconnexionDoubleAuth(const TypeMotDePasseChiffre& AJeton) { FJetonReconnexionDoubleAuth = AJeton; }
    void SupprimerJetonReconnexionDoubleAuth();
};
VW_RECORD_INVOCABLE(TypeIdentifiantsSourceConnexion, FGenreSourceConnexion, FIdentifiantSysteme,
                    FAnciensIdentifiantsSysteme, FLibelleSysteme, FJetonReconnexionDoubleAuth)

// A user's double authentication in memory: the fingerprint of the PIN code, never the code.
struct TypeGestionDoubleAuthentification
{
    TypeChaineChiffreeSensible Alea_;
    TDateTime DateModif_ = 0;
    bool Temporaire_ = false;   // the PIN code is a temporary one
    TypeModeGestionDoubleAuthentification Mode = TypeModeGestionDoubleAuthentification::MGDA_PasEncoreChoisi;
    TypeChaineChiffreeSensible EmpreinteCodePIN;

    void Initialiser();
};
VW_RECORD(TypeGestionDoubleAuthentification, Alea_, DateModif_, Temporaire_, Mode, EmpreinteCodePIN)

// Its stored form in the user base.
struct TypeNetGestionDoubleAuthentification
{
    TypeModeGestionDoubleAuthentification Mode = TypeModeGestionDoubleAuthentification::MGDA_PasEncoreChoisi;
    TypeNetChaineChiffreeSensible Alea;
    TypeNetChaineChiffreeSensible EmpreinteCodePIN;
    TDateTime DateModif = 0;
    bool Temporaire = false;

    // ASensibilite: the level the two values were stored with.
    void Deserialiser(TypeGestionDoubleAuthentification& AValeur, IChiffreurBase* AChiffreurBase,
                      TypeSensibiliteDonnees ASensibilite) const;
    static TypeNetGestionDoubleAuthentification Depuis(const TypeGestionDoubleAuthentification& AValeur);
};

// The stored form before temporary PIN codes.
struct TypeNetGestionDoubleAuthentificationAvantPINTemporaire
{
    TypeModeGestionDoubleAuthentification Mode = TypeModeGestionDoubleAuthentification::MGDA_PasEncoreChoisi;
    TypeNetChaineChiffreeSensible Alea;
    TypeNetChaineChiffreeSensible EmpreinteCodePIN;
    TDateTime DateModif = 0;

    // Stored as normal data; never temporary.
    void Deserialiser(TypeGestionDoubleAuthentification& AValeur, IChiffreurBase* AChiffreurBase) const;
};

// The mode's sentence in the user screens; a value outside the enumeration leaves ATexte as it is.
void TexteModeGestionDoubleAuthentification(TypeModeGestionDoubleAuthentification AMode, QString& ATexte);
// At least 10 characters and at least 3 options.
bool PolitiqueMotDePasseRenforcee(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions);

class TUtilitaireMotDePasse
{
public:
    // The minimum lengths offered to the administrator.
    static QList<int32_t> TaillesPossiblesMinMotDePasse();
    // The character classes the options ask for (OGMDP_AvecControleIdentifiantDifferent asks none:
    // the caller turns it into AInterdireMDPIdentique).
    static TypeClassesCaracteres ClassesObligatoires(const TypeOptionsGenerationMotDePasse& AOptions);
    // True when the password is accepted. AErrTypesManquants: the asked classes of which it holds
    // no character. AErrChaines: the password, lower-cased in the user's locale, equals one of the
    // forbidden strings lower-cased the same way (containing one is not caught). AErrRepetitions
    // is never set. Refused also when both AInterdireMDPIdentique and AMotDePasseIdentique hold.
    static bool VerifContrainte(int32_t ATailleMinMotDePasse, const TypeOptionsGenerationMotDePasse& AOptionsGenerationMotDePasse,
                                const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                bool AInterdireMDPIdentique, bool AMotDePasseIdentique,
                                TypeClassesCaracteres& AErrTypesManquants, bool& AErrTropCourt, bool& AErrRepetitions,
                                bool& AErrChaines);
};

// --- Services of a data server

#define VW_SERVICE_IServiceASGestionUtilisateurs(METHODE)                                                        \
    METHODE(void, RecupererOptionsGenerationMotDePasse, (TSortie<int32_t>, ATailleMin),                         \
            (TSortie<TypeOptionsGenerationMotDePasse>, AOptions))                                               \
    METHODE(void, CreerPremierSuperAdministrateur, (const QString&, ANom), (const QString&, APrenom),             \
            (const TypeLoginChiffre&, ALogin), (const TypeMotDePasseChiffre&, AMotDePasse))
VW_SERVICE_INVOCABLE(IServiceASGestionUtilisateurs, "{44FFB2C3-5A04-4964-AE38-CD34CAE9872D}",
                     VW_SERVICE_IServiceASGestionUtilisateurs)

#define VW_SERVICE_IServiceGestionDoubleAuthentification(METHODE)                                                \
    METHODE(void, ModifierMode, (uint32_t, ANumeroUtilisateur), (TypeModeGestionDoubleAuthentification, AMode))  \
    METHODE(void, AffecterCodePIN, (uint32_t, ANumeroUtilisateur), (const TypeChaineChiffreeSensible&, ACodePIN)) \
    METHODE(void, ReInitialiserCodePIN, (uint32_t, ANumeroUtilisateur), (bool, AEffacerSourcesConnexions),      \
            (TSortie<QString>, ANouveauCodePIN))                                                                  \
    METHODE(void, CreerSourceConnexionConnue, (uint32_t, ANumeroUtilisateur), (TypeGenreSourceConnexion, AGenreSource), \
            (const TypeChaineChiffree&, ALibelleSysteme), (const TypeChaineChiffree&, ALibelleSaisi),            \
            (const TypeChaineChiffree&, AIdentifiantSysteme))                                                   \
    METHODE(void, RenommerSourceConnexionConnue, (uint32_t, ANumeroUtilisateur),                                \
            (TypeGenreSourceConnexion, AGenreSource), (const TypeChaineChiffree&, AIdentifiantSysteme),         \
            (const TypeChaineChiffree&, ALibelleSaisi))                                                         \
    METHODE(void, ModifierSourceConnexionConnue, (uint32_t, ANumeroUtilisateur),                                \
            (TypeGenreSourceConnexion, AGenreSource), (const TypeChaineChiffree&, ALibelleSaisi),              \
            (const TypeChaineChiffree&, ALibelleSysteme), (const TypeChaineChiffree&, AIdentifiantSysteme))    \
    METHODE(void, SupprimerSourceConnexionConnue, (uint32_t, ANumeroSource))
VW_SERVICE_INVOCABLE(IServiceGestionDoubleAuthentification, "{21AA2D27-0C11-487F-9AE9-E61A654D2EDC}",
                     VW_SERVICE_IServiceGestionDoubleAuthentification)

#define VW_SERVICE_IServiceParametresSaisieMotsDePasse(METHODE)                                                  \
    METHODE(void, ModifierOptionsGenerationMotDePasse,                                                          \
            (TypeOptionsGenerationMotDePasse, AOptionsGenerationMotDePasse))                                    \
    METHODE(void, ModifierTailleMinMotDePasse, (int32_t, ATailleMinMotDePasse))                                \
    METHODE(void, ModifierDureeMaximumMotDePasse, (int32_t, ANombreJours))                                      \
    METHODE(void, SetPolitiqueChangementMotDePassePerime, (TypePolitiqueChangementMotDePassePerime, APolitique)) \
    METHODE(void, ActiverEnvoiCodePINParSMS, (bool, AActiver))                                                  \
    METHODE(void, ImposerDoubleAuthentification, (TypeModesGestionDoubleAuthentification, AModes))              \
    METHODE(void, ReInitialiserParDefaut)                                                                       \
    METHODE(void, AutoriserReInitialisationCodePIN, (bool, AAutoriser))
VW_SERVICE_INVOCABLE(IServiceParametresSaisieMotsDePasse, "{FAA18F8B-3357-494D-8C4F-84F3627B1B9A}",
                     VW_SERVICE_IServiceParametresSaisieMotsDePasse)
