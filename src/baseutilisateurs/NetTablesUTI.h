#pragma once
// The persisted small tables of the user base, its data servers and secondary servers (with the
// running state they send along a transfer), the users of data servers, the external
// identifiers, the known connection sources and the sub-families; and the server profiles of
// the oldest files, which become data servers.
#include "baseutilisateurs/NetXiBaseUtilisateurs.h"
#include <array>

class TNetBase;

// ---- file records, fields in stored order

struct TypeNetAffectationUtilisateur
{
    uint32_t Ident = 0;
    uint32_t IdentServeurDonnees = 0;
    uint32_t IdentUtilisateur = 0;
    uint32_t IdentGroupeUtilisateurs = 0;
};
VW_RECORD_INVOCABLE(TypeNetAffectationUtilisateur, Ident, IdentServeurDonnees, IdentUtilisateur, IdentGroupeUtilisateurs)
// Its server identifier names a server profile.
struct TypeNetAffectationUtilisateurAvant_4_0_0
{
    uint32_t Ident = 0;
    uint32_t IdentServeurDonnees = 0;
    uint32_t IdentUtilisateur = 0;
    uint32_t IdentGroupeUtilisateurs = 0;
};
VW_RECORD_INVOCABLE(TypeNetAffectationUtilisateurAvant_4_0_0, Ident, IdentServeurDonnees, IdentUtilisateur,
                    IdentGroupeUtilisateurs)

struct TypeNetProfilServeurAvant_4_0_0
{
    uint32_t Ident = 0;
    QString Nom;
    QString PortTcpEcoute;
    QString BaseAssociee;
    QString PosteHote;
    uint32_t AdresseHote = 0;
    std::array<uint8_t, 80> Reserve{};
    bool Iconifier = false;
    bool DemarrerEnService = false;
};
VW_RECORD_INVOCABLE(TypeNetProfilServeurAvant_4_0_0, Ident, Nom, PortTcpEcoute, BaseAssociee, PosteHote, AdresseHote, Reserve,
                    Iconifier, DemarrerEnService)

struct TypeNetCompteExpediteur
{
    uint32_t Ident = 0;
    TypeLoginChiffre Nom;
    TypeNetChaineChiffree Adresse;
    TypeNetChaineChiffree CleRecuperation;
    bool EstPartage = false;
};
VW_RECORD_INVOCABLE(TypeNetCompteExpediteur, Ident, Nom, Adresse, CleRecuperation, EstPartage)

struct TypeNetFamilleBU
{
    uint32_t Ident = 0;
    TGUID GUID;
    QString Nom;
    TypeGenresFamillesBU GenresFamilles;
};
VW_RECORD_INVOCABLE(TypeNetFamilleBU, Ident, GUID, Nom, GenresFamilles)

struct TypeNetModeleServeurDonnees
{
    uint32_t Ident = 0;
    QString NomModeleServeurDonnees;
};
VW_RECORD_INVOCABLE(TypeNetModeleServeurDonnees, Ident, NomModeleServeurDonnees)

struct TypeNetNotificationApplicative
{
    uint32_t Ident = 0;
    TypeGenreNotificationApplicative GenreNotifApp = TypeGenreNotificationApplicative::GNotifApp_ModifCours;
    TypeNetChaineChiffree Titre;
    TypeNetChaineChiffree Message;
    TDateTime DateExpiration = 0;
    TDateTime DateCreation = 0;
};
VW_RECORD_INVOCABLE(TypeNetNotificationApplicative, Ident, GenreNotifApp, Titre, Message, DateExpiration, DateCreation)
struct TypeNetNotificationApplicativeAvant_8_0_6
{
    uint32_t Ident = 0;
    TypeGenreNotificationApplicative GenreNotifApp = TypeGenreNotificationApplicative::GNotifApp_ModifCours;
    TypeNetChaineChiffree Titre;
    TypeNetChaineChiffree Message;
    TDateTime DateExpiration = 0;
    TDateTime DateCreation = 0;
};
VW_RECORD_INVOCABLE(TypeNetNotificationApplicativeAvant_8_0_6, Ident, GenreNotifApp, Titre, Message, DateExpiration,
                    DateCreation)

struct TypeNetPaysBU
{
    uint32_t Ident = 0;
    QString Code;
    QString Nom;
    QString Nationalite;
};
VW_RECORD_INVOCABLE(TypeNetPaysBU, Ident, Code, Nom, Nationalite)

struct TypeNetRegionBU
{
    uint32_t Ident = 0;
    QString Nom;
};
VW_RECORD_INVOCABLE(TypeNetRegionBU, Ident, Nom)

struct TypeNetVilleBU
{
    uint32_t Ident = 0;
    QString Nom;
};
VW_RECORD_INVOCABLE(TypeNetVilleBU, Ident, Nom)

struct TypeNetCibleNotificationApplicative
{
    uint32_t Ident = 0;
    uint32_t IdentNotificationApplicative = 0;
    uint32_t IdentUtilisateur = 0;
    bool Lu = false;
};
VW_RECORD_INVOCABLE(TypeNetCibleNotificationApplicative, Ident, IdentNotificationApplicative, IdentUtilisateur, Lu)

struct TypeNetContexteNotificationApplicative
{
    uint32_t Ident = 0;
    uint32_t IdentNotificationApplicative = 0;
    TypeGenreContexteNotifApp GenreContexte = TypeGenreContexteNotifApp::GContexteNotif_Utilisateur;
    uint32_t IdentContexte = 0;
    QByteArray Info;
};
VW_RECORD_INVOCABLE(TypeNetContexteNotificationApplicative, Ident, IdentNotificationApplicative, GenreContexte, IdentContexte,
                    Info)

struct TypeNetInformationsExpediteur
{
    uint32_t Ident = 0;
    uint32_t IdentUtilisateur = 0;
    TypeNetChaineChiffree AdresseReponse;
    uint32_t IdentCompteExpediteur = 0;
    bool TousEnCopieCachee = false;
    bool EnvoyerSurLeServeur = false;
    bool Utilise = false;
    bool AUneQuestionSecrete = false;
    uint32_t IdentServeurDonnees = 0;
    TypeGenreUtilisateur GenreUtilisateur = TypeGenreUtilisateur::GU_BaseUti;
};
VW_RECORD_INVOCABLE(TypeNetInformationsExpediteur, Ident, IdentUtilisateur, AdresseReponse, IdentCompteExpediteur,
                    TousEnCopieCachee, EnvoyerSurLeServeur, Utilise, AUneQuestionSecrete, IdentServeurDonnees, GenreUtilisateur)

struct TypeNetModeleAffectationUtilisateur
{
    uint32_t Ident = 0;
    uint32_t IdentModeleServeurDonnees = 0;
    uint32_t IdentGroupeUtilisateurs = 0;
    uint32_t IdentUtilisateur = 0;
    bool Synchronise = false;
};
VW_RECORD_INVOCABLE(TypeNetModeleAffectationUtilisateur, Ident, IdentModeleServeurDonnees, IdentGroupeUtilisateurs,
                    IdentUtilisateur, Synchronise)

struct TypeNetRelationFamilleBU
{
    uint32_t Ident = 0;
    uint8_t GenreElement = 0;   // TypeGenreFamilleBU; another value is refused by the reader
    uint32_t IdentElement = 0;
    uint32_t IdentFamille = 0;
    uint32_t IdentSousFamille = 0;
};
VW_RECORD_INVOCABLE(TypeNetRelationFamilleBU, Ident, GenreElement, IdentElement, IdentFamille, IdentSousFamille)

struct TypeNetUtilisateurServeurDonnees
{
    uint32_t Ident = 0;
    TGUID Identifiant;
    QString Nom;
    uint32_t IdentServeurDonnees = 0;
};
VW_RECORD_INVOCABLE(TypeNetUtilisateurServeurDonnees, Ident, Identifiant, Nom, IdentServeurDonnees)

using TypeReserveServeur = std::array<int32_t, 10>;
// The two reserved blocks of each data server, by identifier: kept by the persisted base from a
// read to the next write (the records in memory have no room for them).
struct TypeReservesServeurDonnees
{
    TypeReserveServeur Reserve1{};
    TypeReserveServeur Reserve2{};
};
class TDetenteurReservesServeurs
{
public:
    virtual ~TDetenteurReservesServeurs() = default;
    QHash<uint32_t, TypeReservesServeurDonnees>& ReservesServeurs() { return FReserves; }

private:
    QHash<uint32_t, TypeReservesServeurDonnees> FReserves;
};

struct TypeNetServeurDonnees
{
    uint32_t Ident = 0;
    QString GUID;
    QString NomSysteme;
    QString NomPublie;
    QString FichierBase;
    TypeReserveServeur Reserve1{};
    TypeReserveServeur Reserve2{};
    TypeParametresPublication ParametresPublication;
};
VW_RECORD_INVOCABLE(TypeNetServeurDonnees, Ident, GUID, NomSysteme, NomPublie, FichierBase, Reserve1, Reserve2,
                    ParametresPublication)
struct TypeNetServeurDonneesAvant_8_0_3
{
    uint32_t Ident = 0;
    QString GUID;
    QString NomSysteme;
    QString NomPublie;
    QString FichierBase;
    TypeReserveServeur Reserve1{};
    TypeReserveServeur Reserve2{};
    TypeParametresPublicationV1 ParametresPublicationV1;
};
VW_RECORD_INVOCABLE(TypeNetServeurDonneesAvant_8_0_3, Ident, GUID, NomSysteme, NomPublie, FichierBase, Reserve1, Reserve2,
                    ParametresPublicationV1)

struct TypeNetServeurSecondaire
{
    uint32_t Ident = 0;
    QString GUID;
    QString NomPublie;
    TypeGenreServeurSecondaire Genre = TypeGenreServeurSecondaire::GSS_ServeurHttp;
    uint32_t IdentServeurDonnees = 0;
    TypeParametresPublication ParametresPublication;
};
VW_RECORD_INVOCABLE(TypeNetServeurSecondaire, Ident, GUID, NomPublie, Genre, IdentServeurDonnees, ParametresPublication)
struct TypeNetServeurSecondaireAvant_8_0_3
{
    uint32_t Ident = 0;
    QString GUID;
    QString NomPublie;
    TypeGenreServeurSecondaire Genre = TypeGenreServeurSecondaire::GSS_ServeurHttp;
    uint32_t IdentServeurDonnees = 0;
    TypeParametresPublicationV1 ParametresPublicationV1;
};
VW_RECORD_INVOCABLE(TypeNetServeurSecondaireAvant_8_0_3, Ident, GUID, NomPublie, Genre, IdentServeurDonnees,
                    ParametresPublicationV1)

struct TypeNetIdSourceIdentifiant
{
    uint32_t Ident = 0;
    uint32_t IdentUtilisateur = 0;
    TypeSrcIdentifiant SourceIdentifiant = TypeSrcIdentifiant::SI_WsFed;
    TypeLoginChiffre Identifiant;
};
VW_RECORD_INVOCABLE(TypeNetIdSourceIdentifiant, Ident, IdentUtilisateur, SourceIdentifiant, Identifiant)

struct TypeNetSourceConnexionConnue
{
    uint32_t Ident = 0;
    uint32_t IdentUtilisateur = 0;
    TypeGenreSourceConnexion Genre = TypeGenreSourceConnexion::GSC_ClientLourd;
    TypeNetChaineChiffree IdentifiantSysteme;
    TypeNetChaineChiffree LibelleSysteme;
    TypeNetChaineChiffree LibelleSaisi;
    TDateTime DatePremiereConnexion = 0;
    TDateTime DateDerniereConnexion = 0;
};
VW_RECORD_INVOCABLE(TypeNetSourceConnexionConnue, Ident, IdentUtilisateur, Genre, IdentifiantSysteme, LibelleSysteme,
                    LibelleSaisi, DatePremiereConnexion, DateDerniereConnexion)

struct TypeNetSousFamilleBU
{
    uint32_t Ident = 0;
    TGUID GUID;
    QString Nom;
    uint32_t IdentFamille = 0;
};
VW_RECORD_INVOCABLE(TypeNetSousFamilleBU, Ident, GUID, Nom, IdentFamille)

// ---- persisted classes

#define VW_NET_TABLE_UTI(Classe, Memoire, Fichier, Ecrit)                                                          \
    class Classe : public TNetXiBaseUtilisateursType<Memoire, Fichier>                                             \
    {                                                                                                              \
        VW_CLASS(Classe, TNetXiBaseUtilisateurs)                                                                   \
    public:                                                                                                        \
        using TNetXiBaseUtilisateursType<Memoire, Fichier>::TNetXiBaseUtilisateursType;                            \
        void LireArticleFichier(RefPtr<IErreur>& AResultat, const Fichier& AFichier, Memoire& AMemoire) override;   \
        Ecrit                                                                                                      \
    };
#define VW_ECRIT_UTI(Memoire, Fichier)                                                                              \
    void EcrireArticleFichier(RefPtr<IErreur>& AResultat, const Memoire& AMemoire, Fichier& AFichier) override;

VW_NET_TABLE_UTI(TNetAffectationUtilisateur, TypeAffectationUtilisateur, TypeNetAffectationUtilisateur,
                 VW_ECRIT_UTI(TypeAffectationUtilisateur, TypeNetAffectationUtilisateur))
VW_NET_TABLE_UTI(TNetAffectationUtilisateurAvant_4_0_0, TypeAffectationUtilisateur, TypeNetAffectationUtilisateurAvant_4_0_0, )
VW_NET_TABLE_UTI(TNetCompteExpediteur, TypeCompteExpediteur, TypeNetCompteExpediteur,
                 VW_ECRIT_UTI(TypeCompteExpediteur, TypeNetCompteExpediteur))
VW_NET_TABLE_UTI(TNetFamilleBU, TypeFamilleBU, TypeNetFamilleBU, VW_ECRIT_UTI(TypeFamilleBU, TypeNetFamilleBU))
VW_NET_TABLE_UTI(TNetModeleServeurDonnees, TypeModeleServeurDonnees, TypeNetModeleServeurDonnees,
                 VW_ECRIT_UTI(TypeModeleServeurDonnees, TypeNetModeleServeurDonnees))
VW_NET_TABLE_UTI(TNetNotificationApplicativeUTI, TypeNotificationApplicativeCP, TypeNetNotificationApplicative,
                 VW_ECRIT_UTI(TypeNotificationApplicativeCP, TypeNetNotificationApplicative))
VW_NET_TABLE_UTI(TNetNotificationApplicativeUTIAvant_8_0_6, TypeNotificationApplicativeCP,
                 TypeNetNotificationApplicativeAvant_8_0_6, )
VW_NET_TABLE_UTI(TNetPaysBU, TypePaysBU, TypeNetPaysBU, VW_ECRIT_UTI(TypePaysBU, TypeNetPaysBU))
VW_NET_TABLE_UTI(TNetRegionBU, TypeRegionBU, TypeNetRegionBU, VW_ECRIT_UTI(TypeRegionBU, TypeNetRegionBU))
VW_NET_TABLE_UTI(TNetVilleBU, TypeVilleBU, TypeNetVilleBU, VW_ECRIT_UTI(TypeVilleBU, TypeNetVilleBU))
VW_NET_TABLE_UTI(TNetCibleNotificationApplicative, TypeCibleNotificationApplicative, TypeNetCibleNotificationApplicative,
                 VW_ECRIT_UTI(TypeCibleNotificationApplicative, TypeNetCibleNotificationApplicative))
VW_NET_TABLE_UTI(TNetContexteNotificationApplicative, TypeContexteNotificationApplicative,
                 TypeNetContexteNotificationApplicative,
                 VW_ECRIT_UTI(TypeContexteNotificationApplicative, TypeNetContexteNotificationApplicative))
VW_NET_TABLE_UTI(TNetInformationsExpediteur, TypeInformationsExpediteur, TypeNetInformationsExpediteur,
                 VW_ECRIT_UTI(TypeInformationsExpediteur, TypeNetInformationsExpediteur))
VW_NET_TABLE_UTI(TNetModeleAffectationUtilisateur, TypeModeleAffectationUtilisateur, TypeNetModeleAffectationUtilisateur,
                 VW_ECRIT_UTI(TypeModeleAffectationUtilisateur, TypeNetModeleAffectationUtilisateur))
VW_NET_TABLE_UTI(TNetRelationFamilleBU, TypeRelationFamilleBU, TypeNetRelationFamilleBU,
                 VW_ECRIT_UTI(TypeRelationFamilleBU, TypeNetRelationFamilleBU))
VW_NET_TABLE_UTI(TNetUtilisateurServeurDonnees, TypeUtilisateurServeurDonnees, TypeNetUtilisateurServeurDonnees,
                 VW_ECRIT_UTI(TypeUtilisateurServeurDonnees, TypeNetUtilisateurServeurDonnees))
VW_NET_TABLE_UTI(TNetIdSourceIdentifiant, TypeIdSourceIdentifiant, TypeNetIdSourceIdentifiant,
                 VW_ECRIT_UTI(TypeIdSourceIdentifiant, TypeNetIdSourceIdentifiant))
VW_NET_TABLE_UTI(TNetSourceConnexionConnue, TypeSourceConnexionConnue, TypeNetSourceConnexionConnue,
                 VW_ECRIT_UTI(TypeSourceConnexionConnue, TypeNetSourceConnexionConnue))
VW_NET_TABLE_UTI(TNetSousFamilleBU, TypeSousFamilleBU, TypeNetSousFamilleBU,
                 VW_ECRIT_UTI(TypeSousFamilleBU, TypeNetSousFamilleBU))

// The data servers and secondary servers: their reserved blocks stay with the item (the table's
// records have no room for them), and their running state goes after the count control.
class TNetServeurDonneesAvant_8_0_3 : public TNetXiBaseUtilisateursType<TypeServeurDonnees, TypeNetServeurDonneesAvant_8_0_3>
{
    VW_CLASS(TNetServeurDonneesAvant_8_0_3, TNetXiBaseUtilisateurs)
public:
    using TNetXiBaseUtilisateursType::TNetXiBaseUtilisateursType;
    void LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetServeurDonneesAvant_8_0_3& AFichier,
                            TypeServeurDonnees& AMemoire) override;
    RefPtr<IResultat> ApresStockageArticle(const void* AFichier, uint32_t ANumero, void* ARecord) override;
};

class TNetServeurDonnees : public TNetXiBaseUtilisateursType<TypeServeurDonnees, TypeNetServeurDonnees>
{
    VW_CLASS(TNetServeurDonnees, TNetXiBaseUtilisateurs)
public:
    using TNetXiBaseUtilisateursType::TNetXiBaseUtilisateursType;
    void LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetServeurDonnees& AFichier,
                            TypeServeurDonnees& AMemoire) override;
    void EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeServeurDonnees& AMemoire,
                              TypeNetServeurDonnees& AFichier) override;
    RefPtr<IResultat> ApresStockageArticle(const void* AFichier, uint32_t ANumero, void* ARecord) override;
    void EcrireControleNombreArticles(IFormatter* AFormateur) override;
    void LireControleNombreArticles(IFormatter* AFormateur) override;
};

class TNetServeurSecondaireAvant_8_0_3
    : public TNetXiBaseUtilisateursType<TypeServeurSecondaire, TypeNetServeurSecondaireAvant_8_0_3>
{
    VW_CLASS(TNetServeurSecondaireAvant_8_0_3, TNetXiBaseUtilisateurs)
public:
    using TNetXiBaseUtilisateursType::TNetXiBaseUtilisateursType;
    void LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetServeurSecondaireAvant_8_0_3& AFichier,
                            TypeServeurSecondaire& AMemoire) override;
};

class TNetServeurSecondaire : public TNetXiBaseUtilisateursType<TypeServeurSecondaire, TypeNetServeurSecondaire>
{
    VW_CLASS(TNetServeurSecondaire, TNetXiBaseUtilisateurs)
public:
    using TNetXiBaseUtilisateursType::TNetXiBaseUtilisateursType;
    void LireArticleFichier(RefPtr<IErreur>& AResultat, const TypeNetServeurSecondaire& AFichier,
                            TypeServeurSecondaire& AMemoire) override;
    void EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeServeurSecondaire& AMemoire,
                              TypeNetServeurSecondaire& AFichier) override;
    void EcrireControleNombreArticles(IFormatter* AFormateur) override;
    void LireControleNombreArticles(IFormatter* AFormateur) override;
};

// The server profiles: no table of their own; each one read becomes a data server, and the
// translator "ProfilServeurEnServeurDonnees" maps its identifier to that server's.
class TNetProfilServeurAvant_4_0_0 : public TNetXiBaseUtilisateurs
{
    VW_CLASS(TNetProfilServeurAvant_4_0_0, TNetXiBaseUtilisateurs)
public:
    // A GUID that clashes is drawn again at most this many times.
    static constexpr int32_t TiragesGUIDMax = 8;

    using TNetXiBaseUtilisateurs::TNetXiBaseUtilisateurs;
    RefPtr<ISerialisateurParametre> GetSerialisateurArticle(const TypeInfosArticle&) override
    {
        return CreerSerialisateurArticle<TypeNetProfilServeurAvant_4_0_0>();
    }
    RefPtr<IResultat> ArticleVersMemoire(const void* AFichier, void* AMemoire, int32_t) override;
    RefPtr<IResultat> ArticleVersFichier(const void*, void*, int32_t, uint32_t) override { return {}; }
    RefPtr<IResultat> LireDonnee(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    int32_t GetNombreArticles() override { return 0; }
};

// The translator of old server-profile identifiers into data-server identifiers.
extern const QString NomConvertisseurProfilServeur;   // "ProfilServeurEnServeurDonnees"

// ---- instantiators: the item of each table for the base's version (nil when the version has
// none), created through the base with the table's stored name and size.
#define VW_INSTANCIATEUR_UTI(Nom)                                                                                  \
    struct TInstanciateur##Nom                                                                                     \
    {                                                                                                              \
        static TNetXi* Instancier(TNetBase* ANetBase, int32_t ATailleMoyenne, bool ACacheServeurOptimise);         \
    };
VW_INSTANCIATEUR_UTI(ProfilServeur)
VW_INSTANCIATEUR_UTI(CompteExpediteur)
VW_INSTANCIATEUR_UTI(FamilleBU)
VW_INSTANCIATEUR_UTI(ModeleServeurDonnees)
VW_INSTANCIATEUR_UTI(NotificationApplicative)
VW_INSTANCIATEUR_UTI(PaysBU)
VW_INSTANCIATEUR_UTI(RegionBU)
VW_INSTANCIATEUR_UTI(ServeurDonnees)
VW_INSTANCIATEUR_UTI(ServeurSecondaire)
VW_INSTANCIATEUR_UTI(SousFamilleBU)
VW_INSTANCIATEUR_UTI(UtilisateurServeurDonnees)
VW_INSTANCIATEUR_UTI(VilleBU)
VW_INSTANCIATEUR_UTI(AffectationUtilisateur)
VW_INSTANCIATEUR_UTI(CibleNotificationApplicative)
VW_INSTANCIATEUR_UTI(ContexteNotificationApplicative)
VW_INSTANCIATEUR_UTI(IdSourceIdentifiant)
VW_INSTANCIATEUR_UTI(InformationsExpediteur)
VW_INSTANCIATEUR_UTI(ModeleAffectationUtilisateur)
VW_INSTANCIATEUR_UTI(RelationFamilleBU)
VW_INSTANCIATEUR_UTI(SourceConnexionConnue)
