#pragma once
// A delegation to a CAS server: its addresses, how a CAS user is matched to a user of the base at
// first connection, the names of the CAS attributes read, the category values that identify each
// kind of user, and which failures are mailed to an address. The settings are one record with its
// own XML form, used in the delegation's element and, as a small "Cas" document, in the binary
// forms.
#include "core/EnumSet.h"
#include "sessions/delegation/DelegationAuthentificationAS.h"
#include "sessions/delegation/InstanciateurParametresDelegation.h"
#include "sessions/delegation/ParametresDelegationAuthentification.h"
#include <QStringList>
#include <array>

VW_ENUM(TypeProfilUtilisateurCas, uint8_t, pucInconnu, pucProfesseurs, pucEleves, pucParents, pucMaitresDeStage,
        pucInspecteurs, pucPersonnelsAdministratifs, pucPersonnelsTechniques);
VW_ENUM(TypeAttributUtilisateurCas, uint8_t, aucLogin, aucCategories, aucNom, aucPrenom, aucDateNaissance,
        aucCodePostal, aucIdProduit);
VW_ENUM(TypeModePremiereConnexionCas, uint8_t, mpcChercherParIdentite, mpcChercherParIdProduit, mpcDoubleAuth,
        mpcRefuserAcces);
VW_ENUM(TypeDestExportCasIdProduit, uint8_t, DEIP_Aucun, DEIP_Kosmos);
// The kinds of CAS (and EduConnect) failure; they appear only by identifier.
VW_ENUM(TypeErreurCAS, uint8_t, eCAS_IdentifiantSujet, eCAS_IdentifiantSAML, eCAS_AttributsSAML,
        eCAS_FormatSAML_Result, eCAS_FormatSAML_Namespace, eCAS_samlValidate_Statut, eCAS_samlValidate_Message,
        eCAS_serviceValidate_Statut, eCAS_serviceValidate_Message, eCAS_TicketManquant, eCAS_MethodeValidation,
        eCAS_AucunTrouve_IdCAS_sansSAML, eCAS_AucunTrouve_IdCAS_avecSAML, eCAS_AucunTrouve_Identite,
        eCAS_AucunTrouve_Identite_errIdCAS, eCAS_AucunTrouve_IdScrivo, eCAS_AucunTrouve_URLEspace,
        eCAS_AucunTrouve_AccesRefuse, eCAS_Conf_RNE, eCAS_Conf_URLServeurCAS, eCAS_Conf_Autres,
        eCAS_Conf_Certificat_NonDefini, eCAS_Conf_URLService_NonDefini, eCAS_Conf_Certificat_errService,
        eCAS_Plusieurs_IdCAS, eCAS_Plusieurs_Identite_Espaces, eCAS_Plusieurs_Identite_Homonymes,
        eCAS_Plusieurs_Identite_CP_Espaces, eCAS_Plusieurs_Identite_CP_Homonymes, eCAS_Plusieurs_IdScrivo,
        eCAS_PersonnelVSEtDirection, eEduConnect_Academie, eEduConnect_Etablissement, eEduConnect_NonTrouve,
        eEduConnect_Responsabilite, eEduConnect_VecteurIdentiteIncorrect, eEduConnect_ErreurVelloria);
using TypeListeErreursCAS = EnumSet<TypeErreurCAS>;

struct TypeFiltreValeursAttributCas
{
    QStringList Valeurs;
};

// Values compared as multisets: the same values, each as many times, in any order (case counts).
bool MemesValeursFiltre(const QStringList& A, const QStringList& B);

struct TypeParamAuthCas
{
    uint32_t IDModeleConfig = 0;
    bool ModelePersonnalisee = false;
    bool LoginDirect = false;
    bool AccesInviteSansCAS = false;
    bool DirectToutLeTemps = true;
    bool DirectPasDeReponse = false;
    bool ConfigStandard = true;
    QString UrlServeurCas;
    QString UrlLoginCas;
    QString UrlValidationCas;
    TypeModePremiereConnexionCas ModePremiereConnexion = TypeModePremiereConnexionCas::mpcChercherParIdentite;
    bool UtiliserAttributLogin = false;
    std::array<QString, TraitsEnum<TypeAttributUtilisateurCas>::Nombre> NomsAttributs;
    TypeDestExportCasIdProduit IdentifiantIntegrateur = TypeDestExportCasIdProduit::DEIP_Aucun;
    std::array<TypeFiltreValeursAttributCas, TraitsEnum<TypeProfilUtilisateurCas>::Nombre> FiltresCategories;
    bool ActiverEMail = false;
    QString AdresseEMail;
    TypeListeErreursCAS ErreursAEnvoyer;

    // With the defaults: attribute names, category values and errors to mail.
    TypeParamAuthCas();

    static QString NomAttributParDefaut(TypeAttributUtilisateurCas AAttribut);
    // Split at ";", trimmed, empty pieces dropped, distinct values in sorted order.
    static QStringList FiltreParDefaut(TypeProfilUtilisateurCas AProfil);
    static TypeListeErreursCAS ErreursParDefaut();

    // The record's children under ANoeudPere.
    void SerialiserDansXml(TNoeudDOM ANoeudPere) const;
    // From the children of ANoeud; a missing or unreadable child gives its reading default. An
    // error identifier that names no kind is skipped and noted in AJournal when one is given.
    void DeserialiserDepuisXml(const TNoeudDOM& ANoeud, QStringList* AJournal = nullptr);

    // The unformatted text of a document whose root "Cas" holds the record, and its reading: a
    // text that is no XML document (or too large) raises EExceptionDOM.
    QString EnTexteXml() const;
    void DepuisTexteXml(const QString& ATexte);

    friend bool operator==(const TypeParamAuthCas& A, const TypeParamAuthCas& B);
};

struct IParametresDelegationAuthentificationCAS : virtual IParametresDelegationAuthentification
{
    VW_INTERFACE(IParametresDelegationAuthentificationCAS, "{B32188B4-8370-4E63-89DB-E9CFB63A93C2}")
    virtual TypeParamAuthCas GetParametresCas() = 0;
    virtual void SetParametresCas(const TypeParamAuthCas& AParametres) = 0;
};

class TParametresDelegationCas
    : public TAvecInterfaces<TParametresDelegationAuthentification, IParametresDelegationAuthentificationCAS>
{
    VW_OBJET_SERIALISABLE(TParametresDelegationCas, TParametresDelegationAuthentification)
public:
    TParametresDelegationCas(const TGUID& AId, const QString& ANom, const TGUID& AIdSourceIdentifiant,
                             IAccesseurEspacesModesDeLogin* AAccesseur);

    template <class C>
    static void CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo);

    // After the base's fields, the record as the text of a "Cas" document. Reading an embedded
    // text that does not load raises the loader's error.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    bool GetAccesInviteSansDelegation() override { return FParamAuthCas.AccesInviteSansCAS; }
    void SetAccesInviteSansDelegation(bool AAcces) override { FParamAuthCas.AccesInviteSansCAS = AAcces; }
    void EcrireXML(TNoeudDOM ANoeud, bool AComplet) override;
    bool LireXML(const TNoeudDOM& ANoeud, int32_t AVersion) override;
    bool EstLoginDirect() override { return FParamAuthCas.LoginDirect; }
    // Every field of the records; category lists as multisets.
    bool EstIdentique(IParametresDelegationAuthentification* AAutre) override;
    // Standard configuration: the same server address; else the same login and validation addresses.
    bool EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) override;
    // Raises EIntfCastError for a source of another protocol, after the base's copy.
    void CopierParametres(IParametresDelegationAuthentification* ASource) override;

    TypeParamAuthCas GetParametresCas() override { return FParamAuthCas; }
    void SetParametresCas(const TypeParamAuthCas& AParametres) override { FParamAuthCas = AParametres; }

private:
    TypeParamAuthCas FParamAuthCas;
};

class TInstanciateurParametresDelegationCas : public TInstanciateurParametresDelegation
{
    VW_CLASS(TInstanciateurParametresDelegationCas, TInstanciateurParametresDelegation)
public:
    TInstanciateurParametresDelegationCas(TClass AClasse, TFabrique AFabrique, TInterfacesDeClasse AInterfaces)
        : inherited(AClasse, AFabrique, AInterfaces, QStringLiteral("CAS"))
    {
    }
};

template <class C>
void TParametresDelegationCas::CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo)
{
    EnregistrerInstanciateurParametres<TInstanciateurParametresDelegationCas, C>(AMetaInfo);
}

// --- The authentication server's CAS records, carried unchanged

struct IDelegationCASAS : virtual IDelegationAuthentificationAS
{
    VW_INTERFACE(IDelegationCASAS, "{1587C18C-2173-413D-9ED7-C21567E3E556}")
    virtual QString GetTexteCAS() = 0;
};

class TDelegationCASAS : public TAvecInterfaces<TDelegationAuthentificationAS, IDelegationCASAS>
{
    VW_OBJET_SERIALISABLE(TDelegationCASAS, TDelegationAuthentificationAS)
public:
    using inherited::inherited;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    QString GetTexteCAS() override { return FTexteCAS; }

private:
    QString FTexteCAS;
};

struct IParametresASDelegationCAS : virtual IParametresASDelegation
{
    VW_INTERFACE(IParametresASDelegationCAS, "{84EF00E0-79B6-4539-B0EC-2374416E6FCD}")
    virtual TypeParamAuthCas GetParametresCas() = 0;
    virtual QString GetTexteCAS() = 0;
};

class TParametresASDelegationCAS
    : public TAvecInterfaces<TParametresASDelegationAuthentification, IParametresASDelegationCAS>
{
    VW_OBJET_SERIALISABLE(TParametresASDelegationCAS, TParametresASDelegationAuthentification)
public:
    using inherited::inherited;

    // After the base's: the text, then the record as the text of a "Cas" document.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    TypeParamAuthCas GetParametresCas() override { return FParamAuthCas; }
    QString GetTexteCAS() override { return FTexteCAS; }

private:
    QString FTexteCAS;
    TypeParamAuthCas FParamAuthCas;
};
