#pragma once
// A delegation to the schools' identity federation, reached through the maker's CAS hub: a CAS
// parameter set pointed at the hub, a pilot switch and the service addresses declared to the
// federation.
#include "sessions/delegation/DelegationAuthentificationAS.h"
#include "sessions/delegation/InstanciateurParametresDelegation.h"
#include "sessions/delegation/ParametresDelegationCas.h"
#include <QStringList>

// The hub's CAS service, production or pre-production after the product-wide options.
QString AdresseHubEduConnect();

struct IParametresDelegationAuthentificationEduConnect : virtual IParametresDelegationAuthentification
{
    VW_INTERFACE(IParametresDelegationAuthentificationEduConnect, "{634A596B-C1D6-49A7-B234-81D9CB9A2648}")
    // Nil when the factory made no CAS set.
    virtual RefPtr<IParametresDelegationAuthentificationCAS> GetParametresCas() = 0;
    virtual QStringList GetUrlsServiceDeclarees() = 0;
    // Always False.
    virtual bool GetIndicateurNul() = 0;
    virtual bool GetPilote() = 0;
    virtual void SetPilote(bool APilote) = 0;
    virtual void AjouterUrlServiceDeclaree(const QString& AUrl) = 0;
    virtual void SetUrlsServiceDeclarees(const QStringList& AUrls) = 0;
};

class TParametresDelegationEduConnect
    : public TAvecInterfaces<TParametresDelegationAuthentification, IParametresDelegationAuthentificationEduConnect>
{
    VW_OBJET_SERIALISABLE(TParametresDelegationEduConnect, TParametresDelegationAuthentification)
public:
    // The CAS set comes from the delegation factory, pointed at the hub with direct login.
    TParametresDelegationEduConnect(const TGUID& AId, const QString& ANom, const TGUID& AIdSourceIdentifiant,
                                    IAccesseurEspacesModesDeLogin* AAccesseur);

    template <class C>
    static void CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo);

    // After the base's fields: the pilot flag, the count of declared addresses and each of them.
    // A count the bytes left cannot hold is refused unread.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    // "Pilote" (only when set) and the declared addresses are written whether complete or not.
    void EcrireXML(TNoeudDOM ANoeud, bool AComplet) override;
    bool LireXML(const TNoeudDOM& ANoeud, int32_t AVersion) override;
    void Initialiser(const TGUID& AId, const QString& ANom, const TGUID& AIdSourceIdentifiant) override;

    RefPtr<IParametresDelegationAuthentificationCAS> GetParametresCas() override { return FParametresCas; }
    QStringList GetUrlsServiceDeclarees() override { return FUrlsServiceDeclarees; }
    bool GetIndicateurNul() override { return false; }
    bool GetPilote() override { return FPilote; }
    void SetPilote(bool APilote) override { FPilote = APilote; }
    void AjouterUrlServiceDeclaree(const QString& AUrl) override { FUrlsServiceDeclarees.append(AUrl); }
    void SetUrlsServiceDeclarees(const QStringList& AUrls) override { FUrlsServiceDeclarees = AUrls; }

private:
    void SynchroniserSourceCas();

    RefPtr<IParametresDelegationAuthentificationCAS> FParametresCas;
    bool FPilote = false;
    QStringList FUrlsServiceDeclarees;
};

template <class C>
void TParametresDelegationEduConnect::CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo)
{
    // the name is passed unchanged
    EnregistrerInstanciateurParametres<TInstanciateurParametresDelegation, C>(AMetaInfo);
}

// --- The authentication server's records, carried unchanged

struct IDelegationEduConnectAS : virtual IDelegationAuthentificationAS
{
    VW_INTERFACE(IDelegationEduConnectAS, "{B70811AF-0042-4CD7-8FA2-AED21249D0A4}")
};

class TDelegationEduConnectAS : public TAvecInterfaces<TDelegationAuthentificationAS, IDelegationEduConnectAS>
{
    VW_OBJET_SERIALISABLE(TDelegationEduConnectAS, TDelegationAuthentificationAS)
public:
    using inherited::inherited;
};

struct IParametresASDelegationEduConnect : virtual IParametresASDelegation
{
    VW_INTERFACE(IParametresASDelegationEduConnect, "{1EF94361-B1B5-4C3A-B4CE-D949D5CA5BEB}")
    virtual QStringList GetTextes() = 0;
};

class TParametresASDelegationEduConnect
    : public TAvecInterfaces<TParametresASDelegationAuthentification, IParametresASDelegationEduConnect>
{
    VW_OBJET_SERIALISABLE(TParametresASDelegationEduConnect, TParametresASDelegationAuthentification)
public:
    using inherited::inherited;

    // After the base's: the count of texts, then each. A count the bytes left cannot hold is refused.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    QStringList GetTextes() override { return FTextes; }

private:
    QStringList FTextes;
};
