#pragma once
// A delegation to a WS-Federation security token service: one record holds what the administrator
// sets (metadata address, direct-login and guest flags, the claim used for each user attribute,
// the group values accepted per kind of user) and what the metadata gives (login address, claims);
// the signing certificates and the outcome of the last reading sit beside it. Also the
// relying-party descriptor published about ourselves.
//
// The local copy of the metadata comes from the metadata-file manager of the process-wide slots
// shared with SAML (TContexteMetadataSaml), which the console never fills.
#include "sessions/delegation/InstanciateurParametresDelegation.h"
#include "sessions/delegation/InterpreteurMetadataWsFed.h"
#include "sessions/delegation/ParametresDelegationCas.h"
#include "sessions/delegation/ParametresDelegationSaml.h"
#include <QStringList>
#include <array>

VW_ENUM(TypeAttributUtilisateurWsFed, uint8_t, auwfIdentifiantUnique, auwfNom, auwfPrenom, auwfDateNaissance,
        auwfCodePostal, auwfGroupe);
using TypeNamespacesAttributs = std::array<QString, TraitsEnum<TypeAttributUtilisateurWsFed>::Nombre>;

struct TypeFiltreValeursAttributWsFed
{
    QStringList Valeurs;
};
// One per kind of user (TypeProfilUtilisateurCas).
using TypeFiltresGroupes = std::array<TypeFiltreValeursAttributWsFed, TraitsEnum<TypeProfilUtilisateurCas>::Nombre>;

struct TypeParamAuthWsFed
{
    QString FEmpreinteSHA1Chiffrement;   // read, never written
    QString FEntityId;                   // read, never written
    bool RechercheParIdentite = false;
    bool LoginDirect = false;
    bool DirectToutLeTemps = false;
    bool DirectPasDeReponse = false;
    bool AccesInviteSansWsFed = false;
    TypeNamespacesAttributs NamespacesAttributs;
    QList<TypeClaim> Claims;   // from the metadata
    TypeFiltresGroupes FiltresGroupes;
    QString URLMetadataServeur;
    QString UrlLogin;   // from the metadata

    // The record's children under ANoeudPere; the login address and claims only with AAvecMetadata.
    void SerialiserDansXml(TNoeudDOM ANoeudPere, bool AAvecMetadata) const;
    // From the children of ANoeud. The attribute kinds without an "Attribut", the login address
    // without "UrlLogin" and the claims without any "Claim" keep their values. An "Attribut" whose
    // "Type" is not a kind's ordinal in decimal (0 to 5) is skipped; a line saying so is returned
    // for each.
    QStringList DeserialiserDepuisXml(const TNoeudDOM& ANoeud);

    // The unformatted text of a document whose root "WsFed" holds the record, and its reading into
    // this record: a text that is no XML document (or too large) raises EExceptionDOM.
    QString EnTexteXml(bool AAvecMetadata) const;
    QStringList DepuisTexteXml(const QString& ATexte);
};

struct IParametresDelegationAuthentificationWsFed : virtual IParametresDelegationAuthentification
{
    VW_INTERFACE(IParametresDelegationAuthentificationWsFed, "{0C09B3BC-EB29-44CC-B73A-DE4418016B57}")
    virtual TypeParamAuthWsFed GetParamAuthWsFed() = 0;
    virtual void SetParamAuthWsFed(const TypeParamAuthWsFed& AParametres) = 0;
    virtual QList<RefPtr<ICertificat>> GetCertificatsSignature() = 0;
    virtual TypeStatutContactServeur GetServeurContacte() = 0;
};

class TParametresDelegationWsFed
    : public TAvecInterfaces<TParametresDelegationAuthentification, IAlimentationMetadata,
                             IParametresDelegationAuthentificationWsFed>,
      private TCibleNotificationsMiseAJour
{
    VW_OBJET_SERIALISABLE(TParametresDelegationWsFed, TParametresDelegationAuthentification)
public:
    TParametresDelegationWsFed(const TGUID& AId, const QString& ANom, const TGUID& AIdSourceIdentifiant,
                               IAccesseurEspacesModesDeLogin* AAccesseur, IGestionnaireMiseAjourFichiers* AGestionnaire,
                               ISourceTexteDeclarationMetadata* ASourceTexteDeclaration,
                               IFournisseurUrlsMetadata* AFournisseurUrls);
    ~TParametresDelegationWsFed() override;

    template <class C>
    static void CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo);

    // After the base's fields, the record without login address and claims, as the text of a
    // "WsFed" document; reading keeps the object's login address and claims. A text that does not
    // load fails the reading.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    bool GetAccesInviteSansDelegation() override { return FParamAuthWsFed.AccesInviteSansWsFed; }
    void SetAccesInviteSansDelegation(bool AAcces) override { FParamAuthWsFed.AccesInviteSansWsFed = AAcces; }
    void EcrireXML(TNoeudDOM ANoeud, bool AComplet) override;
    // A non-empty "EntityId" adds the entity-identifier decoration.
    bool LireXML(const TNoeudDOM& ANoeud, int32_t AVersion) override;
    // LoginDirect and DirectToutLeTemps both set.
    bool EstLoginDirect() override { return FParamAuthWsFed.LoginDirect && FParamAuthWsFed.DirectToutLeTemps; }
    // The five flags, the metadata address, the six claim URIs and the group lists as multisets.
    bool EstIdentique(IParametresDelegationAuthentification* AAutre) override;
    // The same metadata address.
    bool EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) override;
    // Raises EIntfCastError for a source of another protocol, after the base's copy.
    void CopierParametres(IParametresDelegationAuthentification* ASource) override;
    // Withdraws the file from the manager and deletes the local copy (nothing when there is none).
    void SupprimerDonnees() override;

    TypeParamAuthWsFed GetParamAuthWsFed() override { return FParamAuthWsFed; }
    void SetParamAuthWsFed(const TypeParamAuthWsFed& AParametres) override;
    QList<RefPtr<ICertificat>> GetCertificatsSignature() override { return FCertificatsSignature; }
    TypeStatutContactServeur GetServeurContacte() override { return FMetadata.Contact; }
    // The "Attribut" entries the last XML reading skipped, one line each.
    QStringList GetCorrespondancesIgnorees() const { return FCorrespondancesIgnorees; }

    void AlimenterMetadata(TNoeudDOM ANoeudPere, ICertificat* ACertificat) override;

private:
    void InterpreterMetadata();
    void DeclarerFichier();
    TGUID GetIdCible() override { return FId; }
    void SurReponseMiseAJour(bool AAMettreAJour) override;

    TypeParamAuthWsFed FParamAuthWsFed;
    QList<RefPtr<ICertificat>> FCertificatsSignature;
    TFichierMetadataSuivi FMetadata;
    RefPtr<IFournisseurUrlsMetadata> FFournisseurUrls;
    QStringList FCorrespondancesIgnorees;
};

class TInstanciateurParametresDelegationWsFed : public TInstanciateurParametresDelegation
{
    VW_CLASS(TInstanciateurParametresDelegationWsFed, TInstanciateurParametresDelegation)
public:
    TInstanciateurParametresDelegationWsFed(TClass AClasse, TFabrique AFabrique, TInterfacesDeClasse AInterfaces)
        : inherited(AClasse, AFabrique, AInterfaces, QStringLiteral("ADFS"))
    {
    }
};

// Complete sets with the manager and declaration-text supplier of the process-wide slots.
template <class C>
TParametresDelegationAuthentification* CreerParametresDelegationWsFed(const TGUID& AId, const QString& ANom,
                                                                      const TGUID& AIdSourceIdentifiant, bool AComplet)
{
    if (!AComplet) return NewObject<C>(AId, ANom, AIdSourceIdentifiant, nullptr, nullptr, nullptr, nullptr);
    return NewObject<C>(AId, ANom, AIdSourceIdentifiant, nullptr, TContexteMetadataSaml::GetGestionnaireFichiers().Get(),
                        TContexteMetadataSaml::GetSourceTexteDeclaration().Get(), nullptr);
}

template <class C>
void TParametresDelegationWsFed::CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo)
{
    EnregistrerInstanciateurParametres<TInstanciateurParametresDelegationWsFed, C>(
        AMetaInfo, &CreerParametresDelegationWsFed<C>);
}

// --- The authentication server's WS-Federation records, carried unchanged

struct IParametresASDelegationWsFed : virtual IParametresASDelegation
{
    VW_INTERFACE(IParametresASDelegationWsFed, "{83C2C64A-A9DC-41FC-9DB0-A2CB851F48C6}")
    virtual TypeParamAuthWsFed GetParamAuthWsFed() = 0;
    virtual QString GetTexte1() = 0;
    virtual TypeStatutContactServeur GetServeurContacte() = 0;
    virtual bool GetIndicateur1() = 0;
};

class TParametresASDelegationWsFed
    : public TAvecInterfaces<TParametresASDelegationAuthentification, IParametresASDelegationWsFed>
{
    VW_OBJET_SERIALISABLE(TParametresASDelegationWsFed, TParametresASDelegationAuthentification)
public:
    using inherited::inherited;

    // After the base's: the flag, the text, the status, then the whole record (login address and
    // claims included) as the text of a "WsFed" document.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    TypeParamAuthWsFed GetParamAuthWsFed() override { return FParamAuthWsFed; }
    QString GetTexte1() override { return FTexte1; }
    TypeStatutContactServeur GetServeurContacte() override { return FServeurContacte; }
    bool GetIndicateur1() override { return FIndicateur1; }

private:
    TypeParamAuthWsFed FParamAuthWsFed;
    QString FTexte1;
    TypeStatutContactServeur FServeurContacte = TypeStatutContactServeur::scs_Inconnu;
    bool FIndicateur1 = false;
};

struct IDelegationWsFedAS : virtual IDelegationAuthentificationAS
{
    VW_INTERFACE(IDelegationWsFedAS, "{C8A9AB8E-986C-4BAA-8B25-48B4FEA09C22}")
    virtual QString GetTexteWsFed() = 0;
};

class TDelegationWsFedAS : public TAvecInterfaces<TDelegationAuthentificationAS, IDelegationWsFedAS>
{
    VW_OBJET_SERIALISABLE(TDelegationWsFedAS, TDelegationAuthentificationAS)
public:
    using inherited::inherited;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    QString GetTexteWsFed() override { return FTexteWsFed; }

private:
    QString FTexteWsFed;
};
