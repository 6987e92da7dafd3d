#pragma once
// Application notifications: short messages of a kind that the product's applications show,
// the users they target (and whether each has read them), and what each one is about.
#include "baseutilisateurs/Utilisateur.h"
#include "sessions/types/TypesDomaine.h"
#include <QByteArray>

VW_ENUM(TypeGenreNotificationApplicative, uint8_t, GNotifApp_ModifCours, GNotifApp_Sondage, GNotifApp_ReservationSalle,
        GNotifApp_ConvocationVS, GNotifApp_DemandeDocument, GNotifApp_Securite, GNotifApp_TravauxMaintenance,
        GNotifApp_TravauxSecretariat, GNotifApp_ObservationEleve, GNotifApp_DepotCorrige, GNotifApp_ConseilSecurite,
        GNotifApp_TravauxInformatique, GNotifApp_NouveauDocumentTelechargeable, GNotifApp_DroitsIENAValider,
        GNotifApp_DroitsCollectiviteAValider, GNotifApp_CommEtablissement, GNotifApp_AnalyseSecurite,
        GNotifApp_NouveauBilletBlog, GNotifApp_SynchroCloudVelloria, GNotifApp_DossierStageDisponible,
        GNotifApp_NotifPartenaire, GNotifApp_RelanceActu, GNotifApp_Devoir, GNotifApp_Rencontre, GNotifApp_Periscolaire,
        GNotifApp_VerifSuperpositionCours, GNotifApp_VerifCoursPLG, GNotifApp_ImportExportAuto,
        GNotifApp_DeclarationDAbsence);

struct TypeNotificationApplicativeCP
{
    uint32_t Ident = 0;
    TypeGenreNotificationApplicative GenreNotifApp = TypeGenreNotificationApplicative::GNotifApp_ModifCours;
    TypeChaineChiffree Titre;
    TypeChaineChiffree Message;
    TDateTime DateExpiration = 0;
    TDateTime DateCreation = 0;
};
VW_RECORD(TypeNotificationApplicativeCP, Ident, GenreNotifApp, Titre, Message, DateExpiration, DateCreation)

struct TypeCibleNotificationApplicative
{
    uint32_t Ident = 0;
    uint32_t NumeroNotificationApplicative = 0;
    uint32_t NumeroUtilisateur = 0;
    bool Lu = false;
};
VW_RECORD(TypeCibleNotificationApplicative, Ident, NumeroNotificationApplicative, NumeroUtilisateur, Lu)

struct TypeContexteNotificationApplicative
{
    uint32_t Ident = 0;
    uint32_t NumeroNotificationApplicative = 0;
    TypeGenreContexteNotifApp GenreContexte = TypeGenreContexteNotifApp::GContexteNotif_Utilisateur;
    uint32_t NumeroContexte = 0;   // in the table of GenreContexte
    QByteArray Info;
};
VW_RECORD(TypeContexteNotificationApplicative, Ident, NumeroNotificationApplicative, GenreContexte, NumeroContexte, Info)

class TXiNotificationApplicativeCP_Base : public TXiClientServeur<TypeNotificationApplicativeCP>
{
    VW_CLASS(TXiNotificationApplicativeCP_Base, TXiClientServeur_)
public:
    TXiNotificationApplicativeCP_Base();

protected:
    TIndexComparaison<TypeNotificationApplicativeCP>* FIndexGenreTitre;
    TIndexComparaison<TypeNotificationApplicativeCP>* FIndexDateCreation;
};

class TXiNotificationApplicativeCP : public TXiNotificationApplicativeCP_Base
{
    VW_CLASS(TXiNotificationApplicativeCP, TXiNotificationApplicativeCP_Base)
};

class TXiNotificationApplicative : public TXiNotificationApplicativeCP
{
    VW_CLASS(TXiNotificationApplicative, TXiNotificationApplicativeCP)
};

class TXiCibleNotificationApplicative_Base : public TXiClientServeur<TypeCibleNotificationApplicative>
{
    VW_CLASS(TXiCibleNotificationApplicative_Base, TXiClientServeur_)
public:
    TXiCibleNotificationApplicative_Base(TXiNotificationApplicative* ANotifications, TXiUtilisateur* AUtilisateurs);
    void DeclarerReferences() override;

protected:
    TXiNotificationApplicative* FNotifications;
    TXiUtilisateur* FUtilisateurs;
    TIndexComparaison<TypeCibleNotificationApplicative>* FIndexNotificationUtilisateur;
    TIndexComparaison<TypeCibleNotificationApplicative>* FIndexUtilisateur;
};

class TXiCibleNotificationApplicative : public TXiCibleNotificationApplicative_Base
{
    VW_CLASS(TXiCibleNotificationApplicative, TXiCibleNotificationApplicative_Base)
public:
    using TXiCibleNotificationApplicative_Base::TXiCibleNotificationApplicative_Base;
};

class TXiContexteNotificationApplicative_Base : public TXiClientServeur<TypeContexteNotificationApplicative>
{
    VW_CLASS(TXiContexteNotificationApplicative_Base, TXiClientServeur_)
public:
    // The context's table is reached by kind through the base's associations.
    TXiContexteNotificationApplicative_Base(TXiNotificationApplicative* ANotifications, TXiUtilisateur* AUtilisateurs);
    void DeclarerReferences() override;

protected:
    TXiNotificationApplicative* FNotifications;
    TXiUtilisateur* FUtilisateurs;
    TIndexComparaison<TypeContexteNotificationApplicative>* FIndexNotification;
    TIndexComparaison<TypeContexteNotificationApplicative>* FIndexContexte;
};

class TXiContexteNotificationApplicative : public TXiContexteNotificationApplicative_Base
{
    VW_CLASS(TXiContexteNotificationApplicative, TXiContexteNotificationApplicative_Base)
public:
    using TXiContexteNotificationApplicative_Base::TXiContexteNotificationApplicative_Base;
};
