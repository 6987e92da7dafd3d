#pragma once
// One delegation of the authentication of a server's users to an outside identity provider: what
// every protocol shares (identity, name, protocol, spaces, login modes, forced entity identifier,
// decorations), its XML and binary forms, and the factory of parameter sets by protocol. Each
// protocol class adds its own settings after these.
#include "core/EnumSet.h"
#include "core/Guid.h"
#include "core/MetaInfo.h"
#include "core/ObjetInterfacable.h"
#include "serialisation/ObjetSerialisable.h"
#include "serialisation/xml/DOM.h"
#include "sessions/types/TypesLogin.h"
#include <QHash>
#include <QList>
#include <QString>
#include <array>

struct IDecorationParametresDelegationAuthentification;

// The protocol of a delegation; stored and carried as its ordinal.
VW_ENUM(TypeDelegationAuthentification, uint8_t, daAucune, daCAS, daWsFed, daEduConnect, daSAML);
// The kind of client a delegation serves.
VW_ENUM(TypeDelegationClient, uint8_t, dcLourd, dcLeger);

// Translates space ordinals and names.
struct IAccesseurEspacesModesDeLogin : virtual IInterface
{
    VW_INTERFACE(IAccesseurEspacesModesDeLogin, "{5C4D6093-6E72-4E8D-A80F-4472CD5BCF5B}")
    virtual QString GetNomEspace(TypeOrdinalEspace AOrdinal) = 0;
    // Raises when the name is unknown.
    virtual TypeOrdinalEspace GetOrdinalEspace(const QString& ANom) = 0;
};

struct IParametresDelegationAuthentification : virtual IInterface
{
    VW_INTERFACE(IParametresDelegationAuthentification, "{A73BD168-C412-4B99-9C25-D09591CA3851}")
    virtual TGUID GetId() = 0;
    virtual TypeDelegationAuthentification GetProtocole() = 0;
    virtual void SetProtocole(TypeDelegationAuthentification AProtocole) = 0;
    virtual QString GetNom() = 0;
    virtual void SetNom(const QString& ANom) = 0;
    // The forced entity identifier while it is active, else empty.
    virtual QString GetEntityIdForce() = 0;
    // Stores the text only when none is stored yet; active := text not empty, returned.
    virtual bool SetEntityIdForce(const QString& AEntityId) = 0;
    virtual TGUID GetIdSourceIdentifiant() = 0;
    virtual void SetIdSourceIdentifiant(const TGUID& AId) = 0;
    virtual bool GetActif() = 0;
    virtual void SetActif(bool AActif) = 0;
    virtual TypeOrdinauxEspaces GetEspaces() = 0;
    virtual void SetEspaces(const TypeOrdinauxEspaces& AEspaces) = 0;
    virtual TypeModesDeLogin GetModes() = 0;
    virtual void SetModes(TypeModesDeLogin AModes) = 0;
    virtual bool GetAccesInviteSansDelegation() = 0;
    virtual void SetAccesInviteSansDelegation(bool AAcces) = 0;
    // A decoration without IAvecConteneur is ignored.
    virtual void AjouterDecoration(const TGUID& AIdInterface, IInterface* ADecoration) = 0;
    virtual void EcrireXML(TNoeudDOM ANoeud, bool AComplet) = 0;
    // AVersion: that of the document holding the element. Raises EConvertError on an "Id" or an
    // "IdSourceIdentifiant" that is no GUID text.
    virtual bool LireXML(const TNoeudDOM& ANoeud, int32_t AVersion) = 0;
    virtual bool EstIdentique(IParametresDelegationAuthentification* AAutre) = 0;
    virtual bool EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) = 0;
    virtual void CopierParametres(IParametresDelegationAuthentification* ASource) = 0;
    virtual bool EstLoginDirect() = 0;
    virtual void Initialiser(const TGUID& AId, const QString& ANom, const TGUID& AIdSourceIdentifiant) = 0;
    virtual void SupprimerDonnees() = 0;
};

struct IInstanciateurParametresDelegationAuthentification : virtual IInterface
{
    VW_INTERFACE(IInstanciateurParametresDelegationAuthentification, "{137B0A8D-5CC7-4A07-82DC-539FA9AB1F71}")
    virtual RefPtr<IParametresDelegationAuthentification> Instancier(const TGUID& AId, const QString& ANom,
                                                                     const TGUID& AIdSourceIdentifiant) = 0;
};

class TParametresDelegationAuthentification
    : public TAvecInterfaces<TObjetInterfacableExtensible, IFSTout, IAvecMetaInfoClasse,
                             IParametresDelegationAuthentification>
{
    VW_OBJET_SERIALISABLE(TParametresDelegationAuthentification, TObjetInterfacableExtensible)
public:
    // Reference counted, freed at its last release. AAccesseur nil: spaces are neither written
    // nor read in XML.
    explicit TParametresDelegationAuthentification(IAccesseurEspacesModesDeLogin* AAccesseur);

    // Class-level: each protocol class registers its instantiator (under IInstanciateur).
    template <class C>
    static void CompleterMetaInfoClasse(IMetaInfoClasse*)
    {
    }

    // IFSTout: protocol, identifier, name, identifier source, active forced entity identifier.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    TGUID GetId() override { return FId; }
    TypeDelegationAuthentification GetProtocole() override { return FProtocole; }
    void SetProtocole(TypeDelegationAuthentification AProtocole) override { FProtocole = AProtocole; }
    QString GetNom() override { return FNom; }
    void SetNom(const QString& ANom) override { FNom = ANom; }
    QString GetEntityIdForce() override;
    bool SetEntityIdForce(const QString& AEntityId) override;
    TGUID GetIdSourceIdentifiant() override { return FIdSourceIdentifiant; }
    void SetIdSourceIdentifiant(const TGUID& AId) override { FIdSourceIdentifiant = AId; }
    bool GetActif() override { return FActif; }
    void SetActif(bool AActif) override { FActif = AActif; }
    TypeOrdinauxEspaces GetEspaces() override { return FEspaces; }
    void SetEspaces(const TypeOrdinauxEspaces& AEspaces) override { FEspaces = AEspaces; }
    TypeModesDeLogin GetModes() override { return FModes; }
    void SetModes(TypeModesDeLogin AModes) override { FModes = AModes; }
    bool GetAccesInviteSansDelegation() override { return false; }
    void SetAccesInviteSansDelegation(bool) override {}
    void AjouterDecoration(const TGUID& AIdInterface, IInterface* ADecoration) override;
    void EcrireXML(TNoeudDOM ANoeud, bool AComplet) override;
    bool LireXML(const TNoeudDOM& ANoeud, int32_t AVersion) override;
    bool EstLoginDirect() override { return false; }
    // Sets of two protocols are never identical nor of the same provider.
    bool EstIdentique(IParametresDelegationAuthentification* AAutre) override;
    bool EstMemeFournisseur(IParametresDelegationAuthentification* AAutre) override;
    void CopierParametres(IParametresDelegationAuthentification* ASource) override;
    void Initialiser(const TGUID& AId, const QString& ANom, const TGUID& AIdSourceIdentifiant) override;
    void SupprimerDonnees() override {}

protected:
    RefPtr<IAccesseurEspacesModesDeLogin> FAccesseur;
    QString FEntityIdForce;   // kept even while inactive
    bool FEntityIdForceActif = false;
    TGUID FId;
    TypeDelegationAuthentification FProtocole = TypeDelegationAuthentification::daAucune;
    QString FNom;
    TGUID FIdSourceIdentifiant;
    bool FActif = false;
    QList<TGUID> FIdsDecorations;   // in order of addition
    // The decorations aggregated, by identifier; not counted: they live as long as this object.
    QHash<TGUID, IDecorationParametresDelegationAuthentification*> FDecorations;
    TypeOrdinauxEspaces FEspaces;
    TypeModesDeLogin FModes;
};

// The parameter sets made by protocol: nil for a protocol whose instantiator was not given (the
// start-up declarations give the CAS one, which EduConnect sets need).
class TFabriqueDelegationAuthentification : public TClasseFinalisable
{
    VW_CLASS(TFabriqueDelegationAuthentification, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TFabriqueDelegationAuthentification)
public:
    static RefPtr<IParametresDelegationAuthentification> InstancierParametres(TypeDelegationAuthentification ADelegation,
                                                                              const TGUID& AIdParametres,
                                                                              const QString& ANom,
                                                                              const TGUID& AIdSourceIdentifiant);
    static void DefinirInstanciateurParametres(TypeDelegationAuthentification ADelegation,
                                               IInstanciateurParametresDelegationAuthentification* AInstanciateur);
    static void Finaliser();

private:
    using TInstanciateurs = std::array<RefPtr<IInstanciateurParametresDelegationAuthentification>,
                                       TraitsEnum<TypeDelegationAuthentification>::Nombre>;
    // Made by the first definition, freed by the finaliser alone: a static array would go with the
    // statics, before or after the late finalisation depending on the order of the link.
    static TInstanciateurs* FInstanciateursParametres;
};

// The settings documents that binary forms carry as text, loaded like any outside document (no
// network, DTD or entity) and refused unread beyond TailleMaxXmlDelegation UTF-8 bytes; raises
// EExceptionDOM.
inline constexpr int64_t TailleMaxXmlDelegation = 16 * 1024 * 1024;
TDocumentDOM ChargerXmlDelegation(const QString& ATexte);

// Two delegations of a list that have the same identifier: a version-2 document makes the
// identifier from the name, so two delegations of one name collide there.
struct TDoublonDelegation
{
    int32_t Premier;   // indexes in the list, Premier < Second
    int32_t Second;
};
// Every later delegation whose identifier an earlier one already has, paired with the first that
// has it, in list order. Nil entries are skipped.
QList<TDoublonDelegation> ChercherDoublonsDelegations(const QList<RefPtr<IParametresDelegationAuthentification>>& AListe);
// "Les délégations « A » et « B » ont le même identifiant {…}." for each of them, one per line.
QString TexteDoublonsDelegations(const QList<RefPtr<IParametresDelegationAuthentification>>& AListe,
                                 const QList<TDoublonDelegation>& ADoublons);

