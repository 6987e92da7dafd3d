#pragma once
// The application services a persisted base asks about its calls, as far as the base uses them:
// the current user session and its access mode, the exclusive-use state of a server, and the
// recently opened bases. The sessions' interfaces are declared whole here, so that the bases and
// the sessions manager (sessions/sessions) speak one interface; the enumerations of the sessions'
// vocabulary are defined with it in sessions/types and only named here.
#include "application/identite/InformationApplication.h"
#include "application/identite/Version.h"
#include "core/Guid.h"
#include "core/Interface.h"
#include "core/TempsUtc.h"
#include "serialisation/types/ProduitVelloriaWorks.h"
#include <QList>
#include <QString>
#include <QStringList>

// Defined in sessions/types/TypesLogin.h and sessions/types/ServicesApplicatifs.h.
enum class TypeGenreSession : uint8_t;
enum class TypeStatutConnexion : uint8_t;
enum class TypeProtocoleLogin : uint8_t;
enum class TypeModeDeLogin : uint8_t;
enum class TypeFiltreAffSession : uint8_t;
template <typename E>
class EnumSet;

class TQui;
class TDictionnaireExtensions;
struct IInterlocuteur;
struct IInstanciateurQui;
struct IRemplisseurSessionUtilisateur;
struct IActionSurSession;

// Statut 2 (AutoriseConsult) is consultation.
inline constexpr uint8_t ModeAccesConsultation = 2;

// The connection data of a session: what the login's token request carried.
struct TypeInfosConnexionSession
{
    TypeStatutConnexion StatutDemande{};
    TypeStatutConnexion Statut{};
    uint8_t GenreUtilisateur = 0;
    uint32_t Ident = 0;
    TypeProtocoleLogin Protocole{};

    static TypeInfosConnexionSession Create(TypeStatutConnexion AStatutDemande, TypeStatutConnexion AStatut,
                                            uint8_t AGenreUtilisateur, uint32_t AIdent, TypeProtocoleLogin AProtocole)
    {
        return {AStatutDemande, AStatut, AGenreUtilisateur, AIdent, AProtocole};
    }
};

struct ISessionUtilisateur : virtual IInterface
{
    VW_INTERFACE(ISessionUtilisateur, "{435EF63C-5607-4459-8E52-2FA0C25F6C91}")
    virtual void ReinitialiserQui() = 0;
    virtual void Invalider() = 0;
    virtual void CompleterRemplissage() = 0;
    // Guarded: an invalidated session raises "Session invalide".
    virtual TypeGenreSession GetGenre() = 0;
    virtual TGUID GetIdSession() = 0;
    virtual TGUID GetIdInterlocuteur() = 0;
    virtual void SetIdInterlocuteur(const TGUID& AIdInterlocuteur) = 0;
    virtual TDateTime GetHeureCreation() = 0;
    virtual TQui* GetQui() = 0;
    virtual void AjouterExtension(const TGUID& AGuid, IInterface* AExtension) = 0;
    virtual void AjouterExtensionTemporaire(const TGUID& AGuid, IInterface* AExtension) = 0;
    virtual void SupprimerExtensionTemporaire(const TGUID& AGuid) = 0;
    virtual TDictionnaireExtensions* GetExtensions() = 0;
    virtual TDictionnaireExtensions* GetExtensionsTemporaires() = 0;
    virtual void ViderExtensionsTemporaires() = 0;
    virtual TypeInfosConnexionSession GetInfosConnexion() = 0;
    virtual QList<RefPtr<IInterface>> GetObjetsAssocies() = 0;
    // Nil when the stack is empty.
    virtual RefPtr<ISessionUtilisateur> DepilerSession() = 0;
    virtual void EmpilerSession(ISessionUtilisateur* ASession) = 0;
    virtual int32_t GetNombreSessionsEmpilees() = 0;
    virtual bool ConnaitExtension(const TGUID& AGuid) = 0;
    // The temporary extensions first. AExtension receives the pointer of the GUID's interface
    // type, counted (as QueryInterface gives); nil when neither holds the GUID.
    virtual bool TryGetExtension(const TGUID& AGuid, void** AExtension) = 0;
};

struct IAccesseurLectureSessionCourante : virtual IInterface
{
    VW_INTERFACE(IAccesseurLectureSessionCourante, "{7709DBD2-3D9A-46E2-AEDB-C080106D0DA7}")
    // nil when there is none.
    virtual RefPtr<ISessionUtilisateur> GetSessionCourante() = 0;
};

// Written by the sessions manager only.
struct IAccesseurSessionCourante : virtual IAccesseurLectureSessionCourante
{
    VW_INTERFACE(IAccesseurSessionCourante, "{212ED293-A281-4E8F-B336-3F102D3BCBAE}")
    virtual void AffecterSessionCourante(ISessionUtilisateur* ASession) = 0;
};

struct TypeContexteSessionCourante
{
    TGUID IdSession;
    int32_t Niveau = 0;
};

// One row of the sessions screens.
struct TypeAffichageSession
{
    TGUID IdSession;
    TGUID IdInterlocuteur;
    uint32_t IdentUtilisateur = 0;
    bool ConnexionDirecte = false;
    TGUID IdentifiantPasserelle;
    TDateTime HeureCreation = 0;
    QString NomPoste;
    QString NomEspace;
    TypeProduitVelloriaWorks GenreProduit{};
    TypeGenreApplicationVelloria GenreApplication{};
    QString StrVersion;
    TypeStatutConnexion Statut{};
    uint8_t GetGenreIndividuGUC = 0;
    QString StrIdentite;
};

struct TypeDecompteSessions
{
    int32_t NbClientsLourd = 0;
    int32_t NbServeursHttp = 0;
    int32_t NbServicesWeb = 0;
    int32_t NbClientsEchangeData = 0;
    int32_t NbRelais = 0;
    int32_t NbServeurs = 0;
};

struct TypeDecompteSurveillanceSessions
{
    QString Produit;
    QString Espace;
    bool ClientLourd = false;
    int32_t Nombre = 0;
};

struct IGestionSessionsUtilisateurs : virtual IInterface
{
    VW_INTERFACE(IGestionSessionsUtilisateurs, "{9B3E5A70-16C4-4D2F-8E97-A0C5D1F2B843}")
    virtual RefPtr<IAccesseurLectureSessionCourante> GetAccesseurSessionCourante() = 0;
    // The empty GUID raises: the application session is not fetched by its key.
    virtual RefPtr<ISessionUtilisateur> GetSession(const TGUID& AIdSession) = 0;
    virtual void DeclarerInstanciateurQui(IInstanciateurQui* AInstanciateur) = 0;
    virtual void DeclarerRemplisseurSession(IRemplisseurSessionUtilisateur* ARemplisseur) = 0;
    virtual void ToutVider() = 0;
    virtual void CreerSessionApplicative() = 0;
    virtual RefPtr<ISessionUtilisateur> CreerSessionClientExecutable(
        TypeProduitVelloriaWorks AProduit, TypeGenreApplicationVelloria AGenreApplication, const TypeVersion& AVersion,
        const QString& ANomPoste, bool AConnexionDirecte, const TGUID& AIdentifiantPasserelle,
        bool AMemoriserCommeClientLocal, const TGUID& AIdSession, const TGUID& AIdInterlocuteur,
        IInterlocuteur* AInterlocuteur, TypeStatutConnexion AStatutDemande, TypeStatutConnexion AStatut,
        uint8_t AGenreUtilisateur, uint32_t AIdent, TypeProtocoleLogin AProtocole, TypeModeDeLogin AModeDeLogin,
        bool ARendreCourante) = 0;
    virtual RefPtr<ISessionUtilisateur> CreerSessionClientHttp(
        const TGUID& AIdSession, const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
        TypeStatutConnexion AStatutDemande, TypeStatutConnexion AStatut, uint8_t AGenreUtilisateur, uint32_t AIdent,
        TypeProtocoleLogin AProtocole, bool ARendreCourante, const QString& ANomEspace) = 0;
    virtual RefPtr<ISessionUtilisateur> CreerSessionApi(const TGUID& AIdSession, uint8_t AGenreUtilisateur,
                                                        uint32_t AIdent, const QStringList& ADroits) = 0;
    virtual RefPtr<ISessionUtilisateur> DupliquerSession(ISessionUtilisateur* ASession) = 0;
    virtual RefPtr<ISessionUtilisateur> DupliquerSessionCourante() = 0;
    virtual void FermerSessionCourante() = 0;
    virtual QList<TGUID> FermerSessionsInterlocuteur(const TGUID& AIdInterlocuteur, IInterlocuteur* AInterlocuteur,
                                                     const QList<RefPtr<IActionSurSession>>& AActions) = 0;
    virtual void FermerSessionClient(const TGUID& AIdSession, const TGUID& AIdInterlocuteur,
                                     IInterlocuteur* AInterlocuteur) = 0;
    virtual void FermerSessionApi(const TGUID& AIdSession) = 0;
    virtual RefPtr<ISessionUtilisateur> ActiverSession(const TGUID& AIdSession, bool AExceptionSiAbsente) = 0;
    virtual void SetSessionCourante(ISessionUtilisateur* ASession, int32_t ANiveau) = 0;
    virtual void TransfererSession(const TGUID& AIdInterlocuteurCourant, const TGUID& AIdNouvelInterlocuteur,
                                   IInterlocuteur* ANouvelInterlocuteur, const TGUID& AIdSession) = 0;
    virtual TypeContexteSessionCourante GetContexteSessionCourante() = 0;
    virtual void RestaurerContexteSessionCourante(const TypeContexteSessionCourante& AContexte) = 0;
    virtual void CompleterRemplissageSessions() = 0;
    virtual void FermerSessionApplicative() = 0;
    virtual bool ExisteSession(TypeGenreSession AGenre, TypeProduitVelloriaWorks AProduit,
                               TypeGenreApplicationVelloria AGenreApplication, uint8_t AGenreIndividu,
                               int32_t AIdentUtilisateur) = 0;
    virtual TypeDecompteSessions GetDecompteSessions() = 0;
    // AGenres: bit n for kind n.
    virtual QList<RefPtr<ISessionUtilisateur>> GetSessions(uint8_t AGenres) = 0;
    virtual QList<TypeAffichageSession> GetAffichageSessions(const EnumSet<TypeFiltreAffSession>& AFiltres) = 0;
    virtual QList<TypeDecompteSurveillanceSessions> GetDecompteSurveillanceSessions() = 0;
};

struct IConsultationEtatModeExclusif : virtual IInterface
{
    VW_INTERFACE(IConsultationEtatModeExclusif, "{C0F4E283-5A19-4B76-9D3E-7F62B8A1D405}")
    // The server is in exclusive-use mode.
    virtual bool GetModeExclusifServeur() = 0;
    // This client holds it.
    virtual bool GetModeExclusifClient() = 0;
};

struct IGestionDernieresBasesOuvertes : virtual IInterface
{
    VW_INTERFACE(IGestionDernieresBasesOuvertes, "{2D85A6C1-F037-4E9B-B412-6E0D9C7A3F58}")
    virtual int32_t GetNombreBases() = 0;
    // Position 0 is the most recent; empty outside the list.
    virtual QString GetCheminBase(int32_t APosition) = 0;
    // How many the menus show, and the most the server remembers.
    virtual int32_t GetMaxBasesOuvertesVisibles() = 0;
    virtual void SetMaxBasesOuvertesVisibles(int32_t AMax) = 0;
    virtual int32_t GetMaxBasesOuvertesMemorisees() = 0;
};
