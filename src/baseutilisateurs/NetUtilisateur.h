#pragma once
// The persisted users table: the record it writes and the seventeen layouts it reads, each turned
// into today's user; after an old file, the external identifiers the old records carried become
// records of their own, and the accounts marked as deleted go.
#include "baseutilisateurs/NetXiBaseUtilisateurs.h"

// The kind of user of the old layouts; the four-byte kind of the oldest ones uses the same
// numbers, of which only the low byte counts.
VW_ENUM(TypeOldGenreUtilisateur, uint8_t, OGU_SuperAdministrateur, OGU_Invite, OGU_ENT, OGU_SSO, OGU_Standard);

// ---- file records, fields in stored order

struct TypeNetUtilisateur
{
    uint32_t Ident = 0;
    TypeFonctionsUtilisateur FonctionsUtilisateur;
    TypeCaracteristiquesUtilisateur CaracteristiquesUtilisateur;
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeSecretAuthentification SecretAuthentification;
    TypeNetGestionDoubleAuthentification GestionDoubleAuthentification;
    TypeNetChaineChiffree Adresse1;
    TypeNetChaineChiffree Adresse2;
    TypeNetChaineChiffree Adresse3;
    TypeNetChaineChiffree Adresse4;
    TypeNetChaineChiffree CodePostal;
    uint32_t NumeroVille = 0;    // identifiers in the file
    uint32_t NumeroRegion = 0;
    uint32_t NumeroPays = 0;
    TypeNetChaineChiffreeSensible Email;
    TypeNetTelephoneChiffreSensible TelephoneFixe;
    TypeNetTelephoneChiffreSensible TelephonePortable;
    bool AutorisationAccesConsoleHebergement = false;
    TypeMotDePasseChiffre MotDePasseTelechargementCertificat;
    TDateTime DateGenerationMotDePasseTelechargementCertificat = 0;
};
#define VW_CHAMPS_UTILISATEUR_COURANT                                                                               \
    Ident, FonctionsUtilisateur, CaracteristiquesUtilisateur, Civilite, Nom, Prenom, SecretAuthentification,        \
        GestionDoubleAuthentification, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal, NumeroVille, NumeroRegion, \
        NumeroPays, Email, TelephoneFixe, TelephonePortable, AutorisationAccesConsoleHebergement,                     \
        MotDePasseTelechargementCertificat, DateGenerationMotDePasseTelechargementCertificat
VW_RECORD_INVOCABLE(TypeNetUtilisateur, VW_CHAMPS_UTILISATEUR_COURANT)
// The layouts of 8.0.5 to 8.0.12 are the current record.

struct TypeNetUtilisateurAvant_3_0_1
{
    uint32_t Ident = 0;
    uint32_t GenreUtilisateur = 0;
    QString NomUtilisateur;
    QString LoginUtilisateurHexa;
    QString MotDePasseHexa;
    bool MDPModifiable = false;
    bool AdminPotentiel = false;
    QString Email;
    QString IdentifiantLDAP;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_3_0_1, Ident, GenreUtilisateur, NomUtilisateur, LoginUtilisateurHexa, MotDePasseHexa,
                    MDPModifiable, AdminPotentiel, Email, IdentifiantLDAP)

struct TypeNetUtilisateurAvant_3_0_2
{
    uint32_t Ident = 0;
    uint32_t GenreUtilisateur = 0;
    QString NomUtilisateur;
    QString LoginUtilisateurHexa;
    QString MotDePasseHexa;
    bool MDPModifiable = false;
    bool AdminPotentiel = false;
    QString Email;
    QString IdentifiantLDAP;
    uint32_t IdentLiveEdu = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_3_0_2, Ident, GenreUtilisateur, NomUtilisateur, LoginUtilisateurHexa, MotDePasseHexa,
                    MDPModifiable, AdminPotentiel, Email, IdentifiantLDAP, IdentLiveEdu)

struct TypeNetUtilisateurAvant_3_0_3
{
    uint32_t Ident = 0;
    uint32_t GenreUtilisateur = 0;
    QString Civilite;
    QString Nom;
    QString Prenom;
    QString LoginUtilisateurHexa;
    QString MotDePasseHexa;
    bool MDPModifiable = false;
    bool AdminPotentiel = false;
    QString Email;
    QString NumTelephoneFixe;
    QString NumTelephonePortable;
    QString IdentifiantLDAP;
    QString IdentifiantCAS;
    uint32_t IdentLiveEdu = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_3_0_3, Ident, GenreUtilisateur, Civilite, Nom, Prenom, LoginUtilisateurHexa,
                    MotDePasseHexa, MDPModifiable, AdminPotentiel, Email, NumTelephoneFixe, NumTelephonePortable,
                    IdentifiantLDAP, IdentifiantCAS, IdentLiveEdu)

struct TypeNetUtilisateurAvant_4_0_1
{
    uint32_t Ident = 0;
    uint8_t GenreUtilisateur = 0;   // TypeOldGenreUtilisateur, taken as a byte so that any value is read
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeLoginChiffreV2 LoginUtilisateur;
    TypeMotDePasseChiffreV2 MotDePasse;
    bool MDPModifiable = false;
    bool AdminPotentiel = false;
    QString Email;
    QString NumTelephoneFixe;
    QString NumTelephonePortable;
    QString IdentifiantLDAP;
    QString IdentifiantCAS;
    uint32_t IdentLiveEdu = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_4_0_1, Ident, GenreUtilisateur, Civilite, Nom, Prenom, LoginUtilisateur, MotDePasse,
                    MDPModifiable, AdminPotentiel, Email, NumTelephoneFixe, NumTelephonePortable, IdentifiantLDAP,
                    IdentifiantCAS, IdentLiveEdu)

struct TypeNetUtilisateurAvant_4_0_2
{
    uint32_t Ident = 0;
    uint8_t GenreUtilisateur = 0;
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeLoginChiffreV2 LoginUtilisateur;
    TypeMotDePasseChiffreV2 MotDePasse;
    bool MasquerMdP = false;
    bool MDPModifiable = false;
    bool AdminPotentiel = false;
    QString Email;
    QString NumTelephoneFixe;
    QString NumTelephonePortable;
    QString IdentifiantLDAP;
    QString IdentifiantCAS;
    uint32_t IdentLiveEdu = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_4_0_2, Ident, GenreUtilisateur, Civilite, Nom, Prenom, LoginUtilisateur, MotDePasse,
                    MasquerMdP, MDPModifiable, AdminPotentiel, Email, NumTelephoneFixe, NumTelephonePortable, IdentifiantLDAP,
                    IdentifiantCAS, IdentLiveEdu)

struct TypeNetUtilisateurAvant_4_0_3
{
    uint32_t Ident = 0;
    uint8_t GenreUtilisateur = 0;
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeLoginChiffreV2 LoginUtilisateur;
    TypeMotDePasseChiffreV2 MotDePasse;
    bool MasquerMdP = false;
    bool MDPModifiable = false;
    bool AdminPotentiel = false;
    QString Email;
    TypeTelephone TelephoneFixe;
    TypeTelephone TelephonePortable;
    QString IdentifiantLDAP;
    QString IdentifiantCAS;
    uint32_t IdentLiveEdu = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_4_0_3, Ident, GenreUtilisateur, Civilite, Nom, Prenom, LoginUtilisateur, MotDePasse,
                    MasquerMdP, MDPModifiable, AdminPotentiel, Email, TelephoneFixe, TelephonePortable, IdentifiantLDAP,
                    IdentifiantCAS, IdentLiveEdu)

struct TypeNetUtilisateurAvant_6_0_0
{
    uint32_t Ident = 0;
    uint8_t GenreUtilisateur = 0;
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeLoginChiffreV2 LoginUtilisateur;
    TypeMotDePasseChiffreV2 MotDePasse;
    bool MasquerMdP = false;
    bool MDPTemporaire = false;
    bool MDPModifiable = false;
    bool AdminPotentiel = false;
    QString Email;
    TypeTelephone TelephoneFixe;
    TypeTelephone TelephonePortable;
    QString IdentifiantLDAP;
    QString IdentifiantCAS;
    uint32_t IdentO365 = 0;
    bool AutorisationAccesConsoleHebergement = false;
    TypeMotDePasseChiffreV2 MotDePasseTelechargementCertificat;
    TDateTime DateGenerationMotDePasseTelechargementCertificat = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_6_0_0, Ident, GenreUtilisateur, Civilite, Nom, Prenom, LoginUtilisateur, MotDePasse,
                    MasquerMdP, MDPTemporaire, MDPModifiable, AdminPotentiel, Email, TelephoneFixe, TelephonePortable,
                    IdentifiantLDAP, IdentifiantCAS, IdentO365, AutorisationAccesConsoleHebergement,
                    MotDePasseTelechargementCertificat, DateGenerationMotDePasseTelechargementCertificat)

struct TypeNetUtilisateurAvant_6_0_1
{
    uint32_t Ident = 0;
    uint8_t GenreUtilisateur = 0;
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeLoginChiffre LoginUtilisateur;
    TypeMotDePasseChiffre MotDePasse;
    bool MasquerMdP = false;
    bool MDPTemporaire = false;
    bool MDPModifiable = false;
    bool AdminPotentiel = false;
    QString Adresse1;
    QString Adresse2;
    QString Adresse3;
    QString Adresse4;
    QString CodePostal;
    uint32_t NumeroVille = 0;
    uint32_t NumeroRegion = 0;
    uint32_t NumeroPays = 0;
    QString Email;
    TypeTelephone TelephoneFixe;
    TypeTelephone TelephonePortable;
    uint32_t IdentO365 = 0;
    bool AutorisationAccesConsoleHebergement = false;
    TypeMotDePasseChiffre MotDePasseTelechargementCertificat;
    TDateTime DateGenerationMotDePasseTelechargementCertificat = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_6_0_1, Ident, GenreUtilisateur, Civilite, Nom, Prenom, LoginUtilisateur, MotDePasse,
                    MasquerMdP, MDPTemporaire, MDPModifiable, AdminPotentiel, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal,
                    NumeroVille, NumeroRegion, NumeroPays, Email, TelephoneFixe, TelephonePortable, IdentO365,
                    AutorisationAccesConsoleHebergement, MotDePasseTelechargementCertificat,
                    DateGenerationMotDePasseTelechargementCertificat)

struct TypeNetUtilisateurAvant_7_0_1
{
    uint32_t Ident = 0;
    uint8_t GenreUtilisateur = 0;
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeSecretAuthentification SecretAuthentification;
    bool AdminPotentiel = false;
    QString Adresse1;
    QString Adresse2;
    QString Adresse3;
    QString Adresse4;
    QString CodePostal;
    uint32_t NumeroVille = 0;
    uint32_t NumeroRegion = 0;
    uint32_t NumeroPays = 0;
    QString Email;
    TypeTelephone TelephoneFixe;
    TypeTelephone TelephonePortable;
    uint32_t IdentO365 = 0;
    bool AutorisationAccesConsoleHebergement = false;
    TypeMotDePasseChiffre MotDePasseTelechargementCertificat;
    TDateTime DateGenerationMotDePasseTelechargementCertificat = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_7_0_1, Ident, GenreUtilisateur, Civilite, Nom, Prenom, SecretAuthentification,
                    AdminPotentiel, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal, NumeroVille, NumeroRegion, NumeroPays,
                    Email, TelephoneFixe, TelephonePortable, IdentO365, AutorisationAccesConsoleHebergement,
                    MotDePasseTelechargementCertificat, DateGenerationMotDePasseTelechargementCertificat)

struct TypeNetUtilisateurAvant_8_0_0
{
    uint32_t Ident = 0;
    TypeFonctionsUtilisateur FonctionsUtilisateur;
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeSecretAuthentification SecretAuthentification;
    TypeNetChaineChiffree Adresse1;
    TypeNetChaineChiffree Adresse2;
    TypeNetChaineChiffree Adresse3;
    TypeNetChaineChiffree Adresse4;
    TypeNetChaineChiffree CodePostal;
    uint32_t NumeroVille = 0;
    uint32_t NumeroRegion = 0;
    uint32_t NumeroPays = 0;
    TypeNetChaineChiffreeSensible Email;
    TypeNetTelephoneChiffreSensible TelephoneFixe;
    TypeNetTelephoneChiffreSensible TelephonePortable;
    uint32_t IdentO365 = 0;
    bool AutorisationAccesConsoleHebergement = false;
    TypeMotDePasseChiffre MotDePasseTelechargementCertificat;
    TDateTime DateGenerationMotDePasseTelechargementCertificat = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_8_0_0, Ident, FonctionsUtilisateur, Civilite, Nom, Prenom, SecretAuthentification,
                    Adresse1, Adresse2, Adresse3, Adresse4, CodePostal, NumeroVille, NumeroRegion, NumeroPays, Email,
                    TelephoneFixe, TelephonePortable, IdentO365, AutorisationAccesConsoleHebergement,
                    MotDePasseTelechargementCertificat, DateGenerationMotDePasseTelechargementCertificat)

struct TypeNetUtilisateurAvant_8_0_2
{
    uint32_t Ident = 0;
    TypeFonctionsUtilisateur FonctionsUtilisateur;
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeSecretAuthentification SecretAuthentification;
    TypeNetGestionDoubleAuthentification GestionDoubleAuthentification;
    TypeNetChaineChiffree Adresse1;
    TypeNetChaineChiffree Adresse2;
    TypeNetChaineChiffree Adresse3;
    TypeNetChaineChiffree Adresse4;
    TypeNetChaineChiffree CodePostal;
    uint32_t NumeroVille = 0;
    uint32_t NumeroRegion = 0;
    uint32_t NumeroPays = 0;
    TypeNetChaineChiffreeSensible Email;
    TypeNetTelephoneChiffreSensible TelephoneFixe;
    TypeNetTelephoneChiffreSensible TelephonePortable;
    uint32_t IdentO365 = 0;
    bool AutorisationAccesConsoleHebergement = false;
    TypeMotDePasseChiffre MotDePasseTelechargementCertificat;
    TDateTime DateGenerationMotDePasseTelechargementCertificat = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_8_0_2, Ident, FonctionsUtilisateur, Civilite, Nom, Prenom, SecretAuthentification,
                    GestionDoubleAuthentification, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal, NumeroVille, NumeroRegion,
                    NumeroPays, Email, TelephoneFixe, TelephonePortable, IdentO365, AutorisationAccesConsoleHebergement,
                    MotDePasseTelechargementCertificat, DateGenerationMotDePasseTelechargementCertificat)

struct TypeNetUtilisateurAvant_8_0_4
{
    uint32_t Ident = 0;
    TypeFonctionsUtilisateur FonctionsUtilisateur;
    TypeCaracteristiquesUtilisateur CaracteristiquesUtilisateur;
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeSecretAuthentification SecretAuthentification;
    TypeNetGestionDoubleAuthentificationAvantPINTemporaire GestionDoubleAuthentification;
    TypeNetChaineChiffree Adresse1;
    TypeNetChaineChiffree Adresse2;
    TypeNetChaineChiffree Adresse3;
    TypeNetChaineChiffree Adresse4;
    TypeNetChaineChiffree CodePostal;
    uint32_t NumeroVille = 0;
    uint32_t NumeroRegion = 0;
    uint32_t NumeroPays = 0;
    TypeNetChaineChiffreeSensible Email;
    TypeNetTelephoneChiffreSensible TelephoneFixe;
    TypeNetTelephoneChiffreSensible TelephonePortable;
    uint32_t IdentO365 = 0;
    bool AutorisationAccesConsoleHebergement = false;
    TypeMotDePasseChiffre MotDePasseTelechargementCertificat;
    TDateTime DateGenerationMotDePasseTelechargementCertificat = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_8_0_4, Ident, FonctionsUtilisateur, CaracteristiquesUtilisateur, Civilite, Nom, Prenom,
                    SecretAuthentification, GestionDoubleAuthentification, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal,
                    NumeroVille, NumeroRegion, NumeroPays, Email, TelephoneFixe, TelephonePortable, IdentO365,
                    AutorisationAccesConsoleHebergement, MotDePasseTelechargementCertificat,
                    DateGenerationMotDePasseTelechargementCertificat)

struct TypeNetUtilisateurAvant_8_0_5
{
    uint32_t Ident = 0;
    TypeFonctionsUtilisateur FonctionsUtilisateur;
    TypeCaracteristiquesUtilisateur CaracteristiquesUtilisateur;
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeSecretAuthentification SecretAuthentification;
    TypeNetGestionDoubleAuthentificationAvantPINTemporaire GestionDoubleAuthentification;
    TypeNetChaineChiffree Adresse1;
    TypeNetChaineChiffree Adresse2;
    TypeNetChaineChiffree Adresse3;
    TypeNetChaineChiffree Adresse4;
    TypeNetChaineChiffree CodePostal;
    uint32_t NumeroVille = 0;
    uint32_t NumeroRegion = 0;
    uint32_t NumeroPays = 0;
    TypeNetChaineChiffreeSensible Email;
    TypeNetTelephoneChiffreSensible TelephoneFixe;
    TypeNetTelephoneChiffreSensible TelephonePortable;
    bool AutorisationAccesConsoleHebergement = false;
    TypeMotDePasseChiffre MotDePasseTelechargementCertificat;
    TDateTime DateGenerationMotDePasseTelechargementCertificat = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurAvant_8_0_5, Ident, FonctionsUtilisateur, CaracteristiquesUtilisateur, Civilite, Nom, Prenom,
                    SecretAuthentification, GestionDoubleAuthentification, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal,
                    NumeroVille, NumeroRegion, NumeroPays, Email, TelephoneFixe, TelephonePortable,
                    AutorisationAccesConsoleHebergement, MotDePasseTelechargementCertificat,
                    DateGenerationMotDePasseTelechargementCertificat)

// ---- persisted classes

// Run on each user of a file older than 6.0.0, once stored: its CAS then LDAP identifiers become
// records of the external identifiers.
class TActionPLACreationIdSourceIdentifiantAvant6_0_0 : public TActionPostLectureArticle
{
public:
    using TActionPostLectureArticle::TActionPostLectureArticle;
    void Init() override;
    void SetIdentifiants(const QString& AIdLdap, const QString& AIdCas);
    RefPtr<IErreur> Executer(uint32_t ANumeroArticle) override;

private:
    QString FIdLdap;
    QString FIdCas;
};


// One reader per layout; the current one writes too.
template <typename TFichier>
class TNetUtilisateurLecteur : public TNetXiBaseUtilisateursType<TypeUtilisateur, TFichier>
{
public:
    using TNetXiBaseUtilisateursType<TypeUtilisateur, TFichier>::TNetXiBaseUtilisateursType;
    void LireArticleFichier(RefPtr<IErreur>& AResultat, const TFichier& AFichier, TypeUtilisateur& AMemoire) override;
    // Every layout's conversion sets the whole secret: its defaults are not made.
    void ValeursParDefautArticleLu(void* AArticle) override;
    bool ConversionFixeChaqueChamp() const override;
    // The action that turns the old external identifiers into records (files older than 6.0.0).
    TActionPLACreationIdSourceIdentifiantAvant6_0_0* ActionIdentifiants = nullptr;
    // Its instantiator gives the action again when it takes the item back.
    void MettreDeCote() override
    {
        TNetXiBaseUtilisateursType<TypeUtilisateur, TFichier>::MettreDeCote();
        ActionIdentifiants = nullptr;
        FVersionConnue = false;
    }

private:
    // What the version of the file says of the stored values, worked out again only when the
    // version read is not the one seen last: a file's articles share theirs.
    TypeVersion FVersionVue;
    bool FVersionConnue = false;
    bool FTelephonesNormaux = false;   // stored as normal data, before 8.0.12
    bool FEmailNormal = false;         // before 8.0.11
    bool FDoubleAuthNormale = false;   // before 8.0.10
};

#define VW_NET_UTILISATEUR(Classe, Fichier)                                                                         \
    class Classe : public TNetUtilisateurLecteur<Fichier>                                                          \
    {                                                                                                              \
        VW_CLASS(Classe, TNetXiBaseUtilisateurs)                                                                   \
    public:                                                                                                        \
        using TNetUtilisateurLecteur<Fichier>::TNetUtilisateurLecteur;                                             \
    };
VW_NET_UTILISATEUR(TNetUtilisateurAvant_3_0_1, TypeNetUtilisateurAvant_3_0_1)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_3_0_2, TypeNetUtilisateurAvant_3_0_2)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_3_0_3, TypeNetUtilisateurAvant_3_0_3)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_4_0_1, TypeNetUtilisateurAvant_4_0_1)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_4_0_2, TypeNetUtilisateurAvant_4_0_2)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_4_0_3, TypeNetUtilisateurAvant_4_0_3)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_6_0_0, TypeNetUtilisateurAvant_6_0_0)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_6_0_1, TypeNetUtilisateurAvant_6_0_1)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_7_0_1, TypeNetUtilisateurAvant_7_0_1)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_8_0_0, TypeNetUtilisateurAvant_8_0_0)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_8_0_2, TypeNetUtilisateurAvant_8_0_2)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_8_0_4, TypeNetUtilisateurAvant_8_0_4)
VW_NET_UTILISATEUR(TNetUtilisateurAvant_8_0_5, TypeNetUtilisateurAvant_8_0_5)

// The layouts that are the current record: their sensitivities differ.
class TNetUtilisateurAvant_8_0_10 : public TNetUtilisateurLecteur<TypeNetUtilisateur>
{
    VW_CLASS(TNetUtilisateurAvant_8_0_10, TNetXiBaseUtilisateurs)
public:
    using TNetUtilisateurLecteur::TNetUtilisateurLecteur;
};
class TNetUtilisateurAvant_8_0_11 : public TNetUtilisateurLecteur<TypeNetUtilisateur>
{
    VW_CLASS(TNetUtilisateurAvant_8_0_11, TNetXiBaseUtilisateurs)
public:
    using TNetUtilisateurLecteur::TNetUtilisateurLecteur;
};
class TNetUtilisateurAvant_8_0_12 : public TNetUtilisateurLecteur<TypeNetUtilisateur>
{
    VW_CLASS(TNetUtilisateurAvant_8_0_12, TNetXiBaseUtilisateurs)
public:
    using TNetUtilisateurLecteur::TNetUtilisateurLecteur;
};
class TNetUtilisateur : public TNetUtilisateurLecteur<TypeNetUtilisateur>
{
    VW_CLASS(TNetUtilisateur, TNetXiBaseUtilisateurs)
public:
    using TNetUtilisateurLecteur::TNetUtilisateurLecteur;
    void EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeUtilisateur& AMemoire, TypeNetUtilisateur& AFichier) override;
};

// After the whole of a file older than 8.0.9: every account marked deleted goes, and, for the
// product that asks it, every account of the historical supervisor.
class TConvertisseurUtilisateurAvant8_0_9_0 : public TAvecInterfaces<TObjetInterfacable, IConvertisseurPostLecture>
{
    VW_CLASS(TConvertisseurUtilisateurAvant8_0_9_0, TObjetInterfacable)
public:
    TConvertisseurUtilisateurAvant8_0_9_0(TBaseXiUTI* ABase, bool ASupprimerSPR)
        : inherited(true), FBase(ABase), FSupprimerSPR(ASupprimerSPR) {}
    RefPtr<IErreur> TraiterPostLecture() override;

private:
    TBaseXiUTI* FBase;   // not owned
    bool FSupprimerSPR;
};

struct TInstanciateurUtilisateur
{
    static TNetXi* Instancier(TNetBase* ANetBase, int32_t ATailleMoyenne, bool ACacheServeurOptimise);
};
