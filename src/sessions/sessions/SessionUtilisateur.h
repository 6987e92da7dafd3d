#pragma once
// A user session and its identity: what the sessions manager holds for each user, client program
// or application working with a server. The identity ("Qui") reads the user's data from the
// in-memory user base at each question, through the user-base manager.
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "core/DictionnaireExtensions.h"
#include "core/ObjetInterfacable.h"
#include "database/base/InterfacesSessionsBase.h"
#include "security/TypeLoginChiffre.h"
#include "serialisation/invocation/DeclarationService.h"
#include "sessions/types/TypesLogin.h"
#include <memory>

class TBaseXiUTI;

struct TypeContexteImpersonnalisation
{
    int32_t NiveauImpersonnalisation = 0;
};
VW_RECORD_INVOCABLE(TypeContexteImpersonnalisation, NiveauImpersonnalisation)

// The identity of a session. Its session owns it: not freed by its last release.
class TQui : public TObjetInterfacable
{
    VW_CLASS(TQui, TObjetInterfacable)
public:
    TQui() : inherited(false) {}

    virtual int32_t GetIdentUtilisateur() = 0;
    // 0 when the users table has no such user.
    virtual int32_t GetNumeroUtilisateur() = 0;
    virtual uint8_t GetGenreIndividuGUC() = 0;
    virtual void Reinitialiser() {}
    virtual QString GetIdentite(uint8_t AFormat) = 0;
    virtual TypeLoginChiffre GetLogin() = 0;
    virtual TypeMotDePasseChiffre GetSecretMotDePasse() = 0;
    virtual QString GetEmail() { return {}; }
    virtual bool EstSuperAdministrateur() { return false; }
};

// The administration server itself.
class TQuiAdminServeur : public TQui
{
    VW_CLASS(TQuiAdminServeur, TQui)
public:
    explicit TQuiAdminServeur(int32_t AIdent) : FIdent(AIdent) {}
    int32_t GetIdentUtilisateur() override { return FIdent; }
    int32_t GetNumeroUtilisateur() override { return 0; }
    uint8_t GetGenreIndividuGUC() override { return 255; }
    QString GetIdentite(uint8_t) override { return QStringLiteral("Admin"); }
    TypeLoginChiffre GetLogin() override { return TypeLoginChiffre::Create(QString()); }
    TypeMotDePasseChiffre GetSecretMotDePasse() override { return TypeMotDePasseChiffre::Create(QString()); }

private:
    int32_t FIdent;
};

struct IQuiUtilisateurUTI : virtual IInterface
{
    VW_INTERFACE(IQuiUtilisateurUTI, "{7B1A5077-D5AA-48EA-8E72-163AF84FAF64}")
    virtual int32_t GetNumeroUtilisateur() = 0;
    virtual int32_t GetIdentUtilisateur() = 0;
    // The user's identifier at identity source 1, in clear; empty when unknown.
    virtual QString GetIdentifiantExterne() = 0;
};

// A user of the user base.
class TQuiUTI : public TAvecInterfaces<TQui, IQuiUtilisateurUTI>
{
    VW_CLASS(TQuiUTI, TQui)
public:
    TQuiUTI(IGestionBaseUtilisateurs* AGestionBase, int32_t AIdent);

    int32_t GetIdentUtilisateur() override { return FIdent; }
    // A user not yet in the users table gives 0 and is looked up again at the next call.
    int32_t GetNumeroUtilisateur() override;
    uint8_t GetGenreIndividuGUC() override { return 0; }
    void Reinitialiser() override;
    // Always in identity format 5.
    QString GetIdentite(uint8_t AFormat) override;
    TypeLoginChiffre GetLogin() override;
    // A user absent from the base has no secret: raises rather than answer an enciphered empty
    // password that an empty entry would match.
    TypeMotDePasseChiffre GetSecretMotDePasse() override;
    QString GetEmail() override;
    bool EstSuperAdministrateur() override;
    QString GetIdentifiantExterne() override;

    bool EstAdminBasePotentiel();
    bool EstAdministrateurServeurDonnees(uint32_t ANumeroServeurDonnees);
    // Raises "Test non pertinent" when the base designates no data server of its own.
    bool EstAdministrateurServeurDonneesCourant();

    IGestionBaseUtilisateurs* GestionBase() const { return FGestionBase.Get(); }
    // The manager's in-memory base, nil when none is loaded. Never kept: the manager may free
    // and replace it at any time.
    TBaseXiUTI* Base() const;

private:
    // The cached number belongs to the base it was found in.
    TBaseXiUTI* FBaseDuNumero = nullptr;
    uint32_t FNumeroUtilisateur = 0;
    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
    int32_t FIdent;
};

// A user who administers the server through this console.
class TQuiAdminServeurUTI : public TQuiUTI
{
    VW_CLASS(TQuiAdminServeurUTI, TQuiUTI)
public:
    using inherited::inherited;
};

// The number of the data server of the product base.
struct IFournisseurServeurDonneesBase : virtual IInterface
{
    VW_INTERFACE(IFournisseurServeurDonneesBase, "{3E9C7A51-60B2-4D8F-A4E3-1B7C92D05F66}")
    virtual uint32_t GetNumeroServeurDonneesBase() = 0;
};

class TQuiUTIBaseProduit : public TQuiUTI
{
    VW_CLASS(TQuiUTIBaseProduit, TQuiUTI)
public:
    TQuiUTIBaseProduit(IGestionBaseUtilisateurs* AGestionBase, int32_t AIdent, IFournisseurServeurDonneesBase* AFournisseur)
        : inherited(AGestionBase, AIdent), FFournisseur(AFournisseur) {}
    void Reinitialiser() override;
    bool EstAdministrateurServeurDonneesBase();

private:
    uint32_t FNumeroServeurDonneesBase = 0;
    RefPtr<IFournisseurServeurDonneesBase> FFournisseur;
};

struct IInstanciateurQui : virtual IInterface
{
    VW_INTERFACE(IInstanciateurQui, "{0727C338-B8C5-47A7-9479-DD38626040C3}")
    // AValeur: what the manager knows of the session's origin (IOrigineSessionProgramme for a
    // session the program opens for itself, nil otherwise).
    virtual bool Accepte(TypeGenreSession AGenre, const TGUID& AIdSession, IInterface* AValeur, uint8_t AGenreUtilisateur,
                         int32_t AIdent) = 0;
    // The caller owns the identity.
    virtual TQui* Instancier(TypeGenreSession AGenre, const TGUID& AIdSession, IInterface* AValeur,
                             uint8_t AGenreUtilisateur, int32_t AIdent) = 0;
};

// Marks the sessions that the program opens for itself: no interlocutor brought them.
struct IOrigineSessionProgramme : virtual IInterface
{
    VW_INTERFACE(IOrigineSessionProgramme, "{6A0F3D27-95C4-4B81-8E2D-C4F719A3B058}")
};

struct IRemplisseurSessionUtilisateur : virtual IInterface
{
    VW_INTERFACE(IRemplisseurSessionUtilisateur, "{FB978C08-984B-40D0-9800-9D06A2F2F4EE}")
    virtual bool Concerne(ISessionUtilisateur* ASession) = 0;
    virtual bool EstPret() = 0;
    virtual void Remplir(ISessionUtilisateur* ASession) = 0;
};

struct IActionSurSession : virtual IInterface
{
    VW_INTERFACE(IActionSurSession, "{8ECE32AF-22B1-4A69-B3C9-4687745C6645}")
    virtual void Executer(ISessionUtilisateur* ASession) = 0;
};

class TSessionUtilisateur : public TAvecInterfaces<TObjetInterfacable, ISessionUtilisateur>
{
    VW_CLASS(TSessionUtilisateur, TObjetInterfacable)
public:
    // The session owns AQui from here on, even when a filler raises.
    TSessionUtilisateur(TypeGenreSession AGenre, const TGUID& AIdSession, const QList<RefPtr<IInterface>>& AObjetsAssocies,
                        const TGUID& AIdInterlocuteur, TQui* AQui, const TypeInfosConnexionSession& AInfosConnexion,
                        const QList<RefPtr<IRemplisseurSessionUtilisateur>>& ARemplisseurs);
    ~TSessionUtilisateur() override;

    void ReinitialiserQui() override;
    void Invalider() override { FInvalide = true; }
    void CompleterRemplissage() override;
    TypeGenreSession GetGenre() override;
    TGUID GetIdSession() override;
    TGUID GetIdInterlocuteur() override;
    void SetIdInterlocuteur(const TGUID& AIdInterlocuteur) override;
    TDateTime GetHeureCreation() override;
    TQui* GetQui() override { return FQui.get(); }
    void AjouterExtension(const TGUID& AGuid, IInterface* AExtension) override;
    void AjouterExtensionTemporaire(const TGUID& AGuid, IInterface* AExtension) override;
    void SupprimerExtensionTemporaire(const TGUID& AGuid) override;
    TDictionnaireExtensions* GetExtensions() override;
    TDictionnaireExtensions* GetExtensionsTemporaires() override;
    void ViderExtensionsTemporaires() override;
    TypeInfosConnexionSession GetInfosConnexion() override;
    QList<RefPtr<IInterface>> GetObjetsAssocies() override;
    RefPtr<ISessionUtilisateur> DepilerSession() override;
    void EmpilerSession(ISessionUtilisateur* ASession) override;
    int32_t GetNombreSessionsEmpilees() override { return int32_t(FPile.size()); }
    bool ConnaitExtension(const TGUID& AGuid) override;
    bool TryGetExtension(const TGUID& AGuid, void** AExtension) override;

    int32_t NombreRemplisseursDifferes() const { return int32_t(FRemplisseursDifferes.size()); }

private:
    void Verifier() const;

    TypeGenreSession FGenre;
    TGUID FIdSession;
    QList<RefPtr<IInterface>> FObjetsAssocies;
    TGUID FIdInterlocuteur;
    TDateTime FHeureCreation = 0;
    bool FInvalide = false;
    std::unique_ptr<TDictionnaireExtensions, FreeObjectDeleter> FExtensions;
    std::unique_ptr<TDictionnaireExtensions, FreeObjectDeleter> FExtensionsTemporaires;
    std::unique_ptr<TQui, FreeObjectDeleter> FQui;
    TypeInfosConnexionSession FInfosConnexion;
    QList<RefPtr<IRemplisseurSessionUtilisateur>> FRemplisseursDifferes;
    QList<RefPtr<ISessionUtilisateur>> FPile;
};

// The holder of the current session.
class TGestionSessionCourante
    : public TAvecInterfaces<TObjetInterfacable, IAccesseurLectureSessionCourante, IAccesseurSessionCourante>
{
    VW_CLASS(TGestionSessionCourante, TObjetInterfacable)
public:
    TGestionSessionCourante() : inherited(true) {}
    RefPtr<ISessionUtilisateur> GetSessionCourante() override { return FSessionCourante; }
    void AffecterSessionCourante(ISessionUtilisateur* ASession) override { FSessionCourante = ASession; }

private:
    RefPtr<ISessionUtilisateur> FSessionCourante;
};

RefPtr<IAccesseurSessionCourante> CreerGestionSessionCourante();

// Typed look-up of a session's extension; nil when absent or the session is nil.
template <typename I>
RefPtr<I> ExtensionSession(ISessionUtilisateur* ASession)
{
    void* p = nullptr;
    if (!ASession || !ASession->TryGetExtension(GuidDInterface<I>(), &p)) return {};
    return RefPtr<I>::Adopter(static_cast<I*>(p));
}
