#pragma once
// A delegation to an identity provider that speaks SAML 2: what the administrator sets (the
// address of the provider's metadata, the unique-identifier setting, three direct-login flags,
// guest access), what its metadata gives (single-sign-on address, claims, signing certificates,
// how the last reading went), and the service-provider descriptor published about ourselves.
//
// The local copy of the metadata comes from a metadata-file manager outside the console, taken
// from a process-wide slot that the console never fills: without it nothing is downloaded and the
// derived values stay empty.
#include "security/Certificat.h"
#include "sessions/delegation/DelegationAuthentificationAS.h"
#include "sessions/delegation/InterpreteurMetadataSaml.h"
#include "sessions/delegation/ParametresDelegationAuthentification.h"
#include <QStringList>
#include <mutex>

// --- The metadata-file manager and its subscribers

struct INotifMiseAJourFichier : virtual IInterface
{
    VW_INTERFACE(INotifMiseAJourFichier, "{902C118C-E8F2-4787-88D0-D5A60B1C01ED}")
    virtual void SurReponse(const TGUID& AIdentifiant, bool AAMettreAJour) = 0;
    virtual void SurErreur(const TGUID& AIdentifiant, const QString& AMessage) = 0;
};

// Keeps a local file per GUID up to date from one or more addresses and notifies its subscribers.
struct IGestionnaireMiseAjourFichiers : virtual IInterface
{
    VW_INTERFACE(IGestionnaireMiseAjourFichiers, "{D3FCE255-07C7-416D-BD4C-D4217E269BD3}")
    virtual void DeclarerFichier(const TGUID& AId, const QString& ANomFichier, const QString& ATexteDeclaration,
                                 int32_t AParametre1, int32_t AParametre2, bool AOption1, bool AOption2) = 0;
    virtual void RetirerFichier(const TGUID& AId) = 0;
    virtual void DefinirUrl(const TGUID& AId, const QString& AUrl) = 0;
    // An empty list: no address.
    virtual void DefinirUrls(const TGUID& AId, const QStringList& AUrls) = 0;
    // The path of the local copy; empty when there is none.
    virtual QString GetNomFichier(const TGUID& AId) = 0;
    // The answer comes later, through INotifMiseAJourFichier.
    virtual void DemanderMiseAJour(const TGUID& AId) = 0;
    virtual void Abonner(INotifMiseAJourFichier* AAbonne) = 0;
    virtual void Desabonner(INotifMiseAJourFichier* AAbonne) = 0;
};

// Supplies the text passed when the metadata file is declared to the manager.
struct ISourceTexteDeclarationMetadata : virtual IInterface
{
    VW_INTERFACE(ISourceTexteDeclarationMetadata, "{F7455A1F-8910-47CF-BAC8-32E3129B83D0}")
    virtual QString GetTexteDeclaration() = 0;
};

// Supplies further service addresses for the service-provider descriptor.
struct IFournisseurUrlsMetadata : virtual IInterface
{
    VW_INTERFACE(IFournisseurUrlsMetadata, "{320ED6A4-8C92-412B-A885-105EC733427F}")
    virtual QStringList GetUrls() = 0;
};

// An extension a parameter set may be given: the address of our own service.
struct IAdresseServiceMetadata : virtual IInterface
{
    VW_INTERFACE(IAdresseServiceMetadata, "{3B4BD728-DD05-40C0-8794-9C531A489F7A}")
    virtual QString GetAdresseService() = 0;
};

// The two process-wide slots from which every SAML or WS-Federation parameter set made by its
// instantiator takes its manager and its declaration-text supplier. Nothing in the console fills them.
class TContexteMetadataSaml : public TClasseFinalisable
{
    VW_CLASS(TContexteMetadataSaml, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TContexteMetadataSaml)
public:
    static RefPtr<IGestionnaireMiseAjourFichiers> GetGestionnaireFichiers();
    static RefPtr<ISourceTexteDeclarationMetadata> GetSourceTexteDeclaration();
    static void Definir(IGestionnaireMiseAjourFichiers* AGestionnaire, ISourceTexteDeclarationMetadata* ASource);
    static void Finaliser();

private:
    static std::mutex FVerrou;
    static IGestionnaireMiseAjourFichiers* FGestionnaire;   // counted, released by Finaliser
    static ISourceTexteDeclarationMetadata* FSource;
    static bool FEnregistre;   // with the early finalisers
};

// --- The parameters

struct IParametresDelegationAuthentificationSaml : virtual IParametresDelegationAuthentification
{
    VW_INTERFACE(IParametresDelegationAuthentificationSaml, "{512EEDC8-6E04-4556-8A37-CEDF5A5BFFB3}")
    virtual QList<RefPtr<ICertificat>> GetCertificatsSignature() = 0;
    virtual TypeStatutContactServeur GetServeurContacte() = 0;
    virtual QString GetUrlLogin() = 0;
    virtual QList<TypeClaim> GetClaims() = 0;
    virtual bool GetLoginDirect() = 0;
    virtual void SetLoginDirect(bool AValeur) = 0;
    virtual bool GetLoginDirectToutLeTemps() = 0;
    virtual void SetLoginDirectToutLeTemps(bool AValeur) = 0;
    virtual bool GetLoginDirectPasDeReponse() = 0;
    virtual void SetLoginDirectPasDeReponse(bool AValeur) = 0;
    virtual QString GetIdentifiantUnique() = 0;
    virtual void SetIdentifiantUnique(const QString& AValeur) = 0;
    virtual QString GetURLMetadataServeur() = 0;
    virtual void SetURLMetadataServeur(const QString& AUrl) = 0;
};

struct IAlimentationMetadata : virtual IInterface
{
    VW_INTERFACE(IAlimentationMetadata, "{8ABDD26A-B509-4308-B4BF-ABF80C99E747}")
    // Writes our service-provider descriptor under ANoeudPere (an element the caller made);
    // ACertificat may be nil.
    virtual void AlimenterMetadata(TNoeudDOM ANoeudPere, ICertificat* ACertificat) = 0;
};

// The key descriptor of our own published metadata: ACertificat's DER in base64, "use" = "encryption".
void AjouterDescripteurCleChiffrement(TNoeudDOM ADescripteur, ICertificat* ACertificat);

// The parameter set a subscriber answers for (SAML and WS-Federation sets).
class TCibleNotificationsMiseAJour
{
public:
    virtual TGUID GetIdCible() = 0;
    virtual void SurReponseMiseAJour(bool AAMettreAJour) = 0;

protected:
    ~TCibleNotificationsMiseAJour() = default;
};

// The parameters' own subscriber to the manager: it answers only for their identifier.
class TAbonneNotificationsMiseAJour : public TAvecInterfaces<TObjetInterfacable, INotifMiseAJourFichier>
{
    VW_CLASS(TAbonneNotificationsMiseAJour, TObjetInterfacable)
public:
    explicit TAbonneNotificationsMiseAJour(TCibleNotificationsMiseAJour* AParametres)
        : inherited(true), FParametres(AParametres)
    {
    }
    void SurReponse(const TGUID& AIdentifiant, bool AAMettreAJour) override;
    void SurErreur(const TGUID& AIdentifiant, const QString& AMessage) override;
    // The parameters are going: later notifications are ignored.
    void Oublier() { FParametres = nullptr; }

private:
    TCibleNotificationsMiseAJour* FParametres;   // not counted
};

// The metadata file of a set of parameters, declared to the update manager and kept up to date
// by it under the set's identifier; shared by the protocols that read an identity provider's
// metadata.
struct TFichierMetadataSuivi
{
    RefPtr<IGestionnaireMiseAjourFichiers> Gestionnaire;
    RefPtr<ISourceTexteDeclarationMetadata> SourceTexte;
    RefPtr<TAbonneNotificationsMiseAJour> Abonne;
    QString Fichier;
    TypeStatutContactServeur Contact = TypeStatutContactServeur::scs_Inconnu;

    void Abonner(TCibleNotificationsMiseAJour* ACible);
    void Desabonner();
    // ANomFichier: the local copy's name, with %s for the identifier.
    void Declarer(const TGUID& AId, const QString& ANomFichier);
    // True when the file is to be read again (a first file, or one brought up to date).
    bool SurReponse(const TGUID& AId, bool AAMettreAJour);
    // A new address: fetched at once; an empty one stops the updates.
    void ChangerUrl(const TGUID& AId, const QString& AUrl);
    // After a copy: the file of this address, fetched again (none without an address).
    void Recopier(const TGUID& AId, const QString& AUrl);
    // After a reading: true when a local copy of this address is there to be read.
    bool Relire(const TGUID& AId, const QString& AUrl);
    // Withdraws the file from the manager and deletes the local copy.
    void Supprimer(const TGUID& AId);
};

class TParametresDelegationSaml
    : public TAvecInterfaces<TParametresDelegationAuthentification, IAlimentationMetadata,
                             IParametresDelegationAuthentificationSaml>,
      private TCibleNotificationsMiseAJour
{
    VW_OBJET_SERIALISABLE(TParametresDelegationSaml, TParametresDelegationAuthentification)
public:
    TParametresDelegationSaml(const TGUID& AId, const QString& ANom, const TGUID& AIdSourceIdentifiant,
                              IAccesseurEspacesModesDeLogin* AAccesseur, IGestionnaireMiseAjourFichiers* AGestionnaire,
                              ISourceTexteDeclarationMetadata* ASourceTexteDeclaration,
                              IFournisseurUrlsMetadata* AFournisseurUrls);
    ~TParametresDelegationSaml() override;

    template <class C>
    static void CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo);

    // After the base's fields: the metadata address, the login address, the unique-identifier
    // setting and the four flags. Reading touches nothing else.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    bool GetAccesInviteSansDelegation() override { return FAccesInvite; }
    void SetAccesInviteSansDelegation(bool AAcces) override { FAccesInvite = AAcces; }
    void EcrireXML(TNoeudDOM ANoeud, bool AComplet) override;
    bool LireXML(const TNoeudDOM& ANoeud, int32_t AVersion) override;
    // The administrator's settings: metadata address, unique-identifier setting, three flags,
    // guest access. A set of another protocol is never identical.
    bool EstIdentique(IParametresDelegationAuthentification* AAutre) override;
    // The same metadata address.
    bool EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) override;
    // Raises EIntfCastError for a source of another protocol, after the base's copy.
    void CopierParametres(IParametresDelegationAuthentification* ASource) override;

    QList<RefPtr<ICertificat>> GetCertificatsSignature() override { return FCertificatsSignature; }
    TypeStatutContactServeur GetServeurContacte() override { return FMetadata.Contact; }
    QString GetUrlLogin() override { return FUrlLogin; }
    QList<TypeClaim> GetClaims() override { return FClaims; }
    bool GetLoginDirect() override { return FLoginDirect; }
    void SetLoginDirect(bool AValeur) override { FLoginDirect = AValeur; }
    bool GetLoginDirectToutLeTemps() override { return FLoginDirectToutLeTemps; }
    void SetLoginDirectToutLeTemps(bool AValeur) override { FLoginDirectToutLeTemps = AValeur; }
    bool GetLoginDirectPasDeReponse() override { return FLoginDirectPasDeReponse; }
    void SetLoginDirectPasDeReponse(bool AValeur) override { FLoginDirectPasDeReponse = AValeur; }
    QString GetIdentifiantUnique() override { return FIdentifiantUnique; }
    void SetIdentifiantUnique(const QString& AValeur) override { FIdentifiantUnique = AValeur; }
    QString GetURLMetadataServeur() override { return FURLMetadataServeur; }
    void SetURLMetadataServeur(const QString& AUrl) override;

    void AlimenterMetadata(TNoeudDOM ANoeudPere, ICertificat* ACertificat) override;

private:
    void InterpreterMetadata();
    void DeclarerFichier();
    TGUID GetIdCible() override { return FId; }
    void SurReponseMiseAJour(bool AAMettreAJour) override;

    QString FUrlLogin;
    QString FIdentifiantUnique;
    QString FURLMetadataServeur;
    TFichierMetadataSuivi FMetadata;
    QList<TypeClaim> FClaims;
    QList<RefPtr<ICertificat>> FCertificatsSignature;
    bool FLoginDirect = false;
    bool FLoginDirectToutLeTemps = false;
    bool FLoginDirectPasDeReponse = false;
    bool FAccesInvite = false;
    RefPtr<IFournisseurUrlsMetadata> FFournisseurUrls;
};

// Makes SAML parameter sets of its class: blank ones for the formatter, complete ones with the
// process-wide manager and declaration-text supplier.
class TInstanciateurParametresDelegationSaml
    : public TAvecInterfaces<TCustomInstanciateurSerialisation, IInstanciateurParametresDelegationAuthentification>
{
    VW_CLASS(TInstanciateurParametresDelegationSaml, TCustomInstanciateurSerialisation)
public:
    using TFabrique = TParametresDelegationSaml* (*)(const TGUID& AId, const QString& ANom,
                                                      const TGUID& AIdSourceIdentifiant,
                                                      IAccesseurEspacesModesDeLogin* AAccesseur,
                                                      IGestionnaireMiseAjourFichiers* AGestionnaire,
                                                      ISourceTexteDeclarationMetadata* ASource,
                                                      IFournisseurUrlsMetadata* AFournisseurUrls);
    TInstanciateurParametresDelegationSaml(TClass AClasse, TFabrique AFabrique, TInterfacesDeClasse AInterfaces)
        : inherited(AClasse, AInterfaces), FFabrique(AFabrique)
    {
    }

    // Blank: empty identifiers and name, no accessor, no manager.
    TObject* Instancier() override;
    RefPtr<IParametresDelegationAuthentification> Instancier(const TGUID& AId, const QString& ANom,
                                                             const TGUID& AIdSourceIdentifiant) override;

protected:
    // The supplier of further service addresses given to the sets made: none here.
    virtual RefPtr<IFournisseurUrlsMetadata> GetFournisseurUrls() { return {}; }

private:
    TFabrique FFabrique;
};

template <class C>
TParametresDelegationSaml* CreerParametresDelegationSaml(const TGUID& AId, const QString& ANom,
                                                         const TGUID& AIdSourceIdentifiant,
                                                         IAccesseurEspacesModesDeLogin* AAccesseur,
                                                         IGestionnaireMiseAjourFichiers* AGestionnaire,
                                                         ISourceTexteDeclarationMetadata* ASource,
                                                         IFournisseurUrlsMetadata* AFournisseurUrls)
{
    return NewObject<C>(AId, ANom, AIdSourceIdentifiant, AAccesseur, AGestionnaire, ASource, AFournisseurUrls);
}

// An aggregated extension answers only the identifier it was added under: one instantiator for the
// formatter (IInstanciateur), one for the code that makes complete sets.
template <class C>
void TParametresDelegationSaml::CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo)
{
    for (const TGUID& id : {IInstanciateur::IID, IInstanciateurParametresDelegationAuthentification::IID})
        AMetaInfo->AjouterExtension(id, NewObject<TInstanciateurParametresDelegationSaml>(
                                            C::StaticClass(), &CreerParametresDelegationSaml<C>, &C::ClasseImplemente));
}

// --- The authentication server's SAML records, carried unchanged

struct IParametresASDelegationSaml : virtual IParametresASDelegation
{
    VW_INTERFACE(IParametresASDelegationSaml, "{730D041A-348C-4182-8F29-ECD1F64FA10F}")
    virtual QString GetTexte1() = 0;
    virtual TypeStatutContactServeur GetServeurContacte() = 0;
    virtual bool GetIndicateur4() = 0;
    virtual bool GetIndicateur1() = 0;
    virtual bool GetIndicateur2() = 0;
    virtual bool GetIndicateur3() = 0;
    virtual QString GetTexte4() = 0;
    virtual QString GetTexte3() = 0;
    virtual QString GetTexte2() = 0;
    virtual QList<TypeClaim> GetClaims() = 0;
};

class TParametresASDelegationSaml
    : public TAvecInterfaces<TParametresASDelegationAuthentification, IParametresASDelegationSaml>
{
    VW_OBJET_SERIALISABLE(TParametresASDelegationSaml, TParametresASDelegationAuthentification)
public:
    using inherited::inherited;

    // After the base's: the flags 4, 1, 2, 3, the texts 1 to 4, the status, the claims (a count,
    // then each one's Uri and Description). A count the bytes left cannot hold is refused.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    QString GetTexte1() override { return FTexte1; }
    TypeStatutContactServeur GetServeurContacte() override { return FServeurContacte; }
    bool GetIndicateur4() override { return FIndicateur4; }
    bool GetIndicateur1() override { return FIndicateur1; }
    bool GetIndicateur2() override { return FIndicateur2; }
    bool GetIndicateur3() override { return FIndicateur3; }
    QString GetTexte4() override { return FTexte4; }
    QString GetTexte3() override { return FTexte3; }
    QString GetTexte2() override { return FTexte2; }
    QList<TypeClaim> GetClaims() override { return FClaims; }

private:
    QString FTexte1, FTexte2, FTexte3, FTexte4;
    TypeStatutContactServeur FServeurContacte = TypeStatutContactServeur::scs_Inconnu;
    bool FIndicateur1 = false, FIndicateur2 = false, FIndicateur3 = false, FIndicateur4 = false;
    QList<TypeClaim> FClaims;
};

struct IDelegationSamlAS : virtual IDelegationAuthentificationAS
{
    VW_INTERFACE(IDelegationSamlAS, "{67F1D644-6676-42D3-A5F5-ABEFB2B21667}")
    virtual QString GetTexteSaml() = 0;
};

class TDelegationSamlAS : public TAvecInterfaces<TDelegationAuthentificationAS, IDelegationSamlAS>
{
    VW_OBJET_SERIALISABLE(TDelegationSamlAS, TDelegationAuthentificationAS)
public:
    using inherited::inherited;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    QString GetTexteSaml() override { return FTexteSaml; }

private:
    QString FTexteSaml;
};
