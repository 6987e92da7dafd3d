#pragma once
// The user base persisted: the ".profils" file (and the stream every server sends the console at
// connection, in the same format), its formatter of signature 341, the version it writes, the
// product it accepts, its 22 tables in their order, and the running state of the servers that a
// transfer carries after the base.
#include "baseutilisateurs/NetTablesUTI.h"
#include "baseutilisateurs/NetUtilisateur.h"
#include "database/base/FichierNetBase.h"
#include "sessions/types/ParametresSaisieMotsDePasse.h"
#include "sessions/types/ServicesApplicatifs.h"

class TNetBaseUTI;

class TClasseNetFormatterBaseUtilisateurs : public TClasseNetDatabaseFormatter
{
public:
    static constexpr uint16_t SignatureFichier = 341;
    uint16_t GetSignature() const override { return SignatureFichier; }
    TypeProduitVelloriaWorks ProduitFichier() const override { return TypeProduitVelloriaWorks::PVW_BASEUTILISATEUR; }
};

// A file of another product or of a later version: refused, not damaged. The reading of a file
// wraps it; its error stays in the result tree.
VW_EXCEPTION_NET(EExceptionRefusFichierUTI, EExceptionLectureStream);
class TErreurRefusFichierUTI : public TErreur
{
    VW_OBJET_SERIALISABLE(TErreurRefusFichierUTI, TErreur)
public:
    using TErreur::TErreur;
};
// Whether the result, or one of its descendants, is such a refusal.
bool EstRefusFichierUTI(IResultat* AResultat);

class TNetFormatterBaseUtilisateurs : public TNetDatabaseFormatter
{
    VW_CLASS(TNetFormatterBaseUtilisateurs, TNetDatabaseFormatter)
public:
    using TNetDatabaseFormatter::TNetDatabaseFormatter;
    // The header, then the product check: "Fichier profils avec mauvais nom de produit". A stream
    // of a later version is refused the same way a file is.
    RefPtr<IResultat> LireEntete(uint8_t AMode) override;

    static const TClasseNetFormatter& Classe();
};

class TListeNetFormatterClassBaseUtilisateurs : public TListeNetFormatterClass
{
    VW_CLASS(TListeNetFormatterClassBaseUtilisateurs, TListeNetFormatterClass)
public:
    using TListeNetFormatterClass::TListeNetFormatterClass;

protected:
    void DeclarerFormatters() override;
};

// The ".profils" file: its parameter area carries the password-entry policy.
class TNetFichierParametresUtilisateurs : public TFichierNetBase
{
    VW_CLASS(TNetFichierParametresUtilisateurs, TFichierNetBase)
public:
    explicit TNetFichierParametresUtilisateurs(TNetBaseUTI* ANetBase);
    RefPtr<IResultat> LireParametres(IFormatter* AFormateur) override;
    RefPtr<IResultat> EcrireParametres(IFormatter* AFormateur) override;

private:
    TNetBaseUTI* FBase;   // owns the file
};

// The initial-article managers the instantiator may give, registered with the tables in this order.
struct TypeGestionnairesArticlesInitiauxUTI
{
    RefPtr<IGestionnaireArticlesInitiaux> ServeursDonnees;
    RefPtr<IGestionnaireArticlesInitiaux> ServeursSecondaires;
    RefPtr<IGestionnaireArticlesInitiaux> Utilisateurs;
    RefPtr<IGestionnaireArticlesInitiaux> GroupesUtilisateurs;
    RefPtr<IGestionnaireArticlesInitiaux> Affectations;
};

class TNetBaseUTI : public TNetBaseTrans, public TDetenteurReservesServeurs
{
    VW_CLASS(TNetBaseUTI, TNetBaseTrans)
public:
    // The tables, in the order the base creates them: stored name and average article size.
    struct TypeTableStockee
    {
        const char* Nom;
        int32_t Taille;
    };
    static const std::array<TypeTableStockee, 22>& TablesStockees();

    TNetBaseUTI(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions, IPersonnalisationNetBase* APersonnalisation,
                IInformationApplication* AInformationApplication);
    ~TNetBaseUTI() override;
    // The base's interlocutor (kind 8192).
    void AfterConstruction() override;

    // Version written {8, 0, 12, AQuatriemeNumero}; the product expected and the other products
    // accepted (bit n: product n). The base then has the items of that version.
    void DefinirVersionEtProduit(TypeProduitVelloriaWorks AProduit, uint8_t AQuatriemeNumero, uint32_t AProduitsAcceptes);
    bool EstProduitAccepte(uint8_t AProduit) const;

    // The count controls and running states of the data servers, then of the secondary servers.
    virtual void EcrireEtatsServeurs(IFormatter* AFormateur);
    void LireEtatsServeurs(IFormatter* AFormateur);

    void SetBaseXi(TBaseXi* ABaseXi) override;
    void CreerNetDonnees() override;
    void CreerParametresBase() override;
    void CopierDepuis(TNetBase* ASource) override;
    // A later file (first three numbers) keeps the refusal; a readable file is accepted.
    int32_t VerifierVersionFichier(IListeNetFormatterClass* AListe, int32_t AStatut, const TypeVersion& AVersionEcrivain,
                                   RefPtr<IErreur>& AErreur) override;
    TypeVersion GetVersionEcriture() override { return FVersionEcriture; }

    // The groups' item (its layouts live in their own unit).
    virtual TNetXi* InstancierGroupeUtilisateurs(int32_t ATailleMoyenne, bool ACacheServeurOptimise);

    void SetGestionnairesArticlesInitiaux(const TypeGestionnairesArticlesInitiauxUTI& AGestionnaires)
    {
        FGestionnaires = AGestionnaires;
    }
    TBaseXiUTI* BaseUTI() const { return FBaseUTI; }
    TNetParametresSaisieMotsDePasse* ParametresSaisieMotsDePasse() const { return FParametresSaisie; }
    TNetXiBaseUtilisateurs* Item(const QString& ANom) { return dynamic_cast<TNetXiBaseUtilisateurs*>(GetNetDonnee(ANom)); }

    // Bit 0: an existing file opens read-write; bit 1: it may also open read-only.
    uint8_t OptionsOuverture = 1;

protected:
    TNetBase* CreerInstance(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions, IPersonnalisationNetBase* APersonnalisation,
                            IInformationApplication* AInformation) override;
    TFichierNetBase* CreerFichierCopie() override;

private:
    TBaseXiUTI* FBaseUTI = nullptr;   // not owned
    TypeVersion FVersionEcriture{8, 0, 12, 0};
    TypeProduitVelloriaWorks FProduitAttendu = TypeProduitVelloriaWorks::PVW_MD;
    uint32_t FProduitsAcceptes = 0;
    TypeGestionnairesArticlesInitiauxUTI FGestionnaires;
    bool FGestionnairesEnregistres = false;
    std::unique_ptr<TNetDonneeParametresBaseUTI, FreeObjectDeleter> FParametresBase;
    TNetParametresSaisieMotsDePasse* FParametresSaisie = nullptr;   // owned by FParametresBase
    std::unique_ptr<TNetDonneeNotification, FreeObjectDeleter> FNotifications;
};

// The base sent as bytes: the base in the ".profils" format, then the servers' running states.
// Raises EExceptionEcritureFichier when the base cannot be written.
void EcrireFluxBaseUTI(TNetBaseUTI* ABase, TStream* AFlux);
// Reads what EcrireFluxBaseUTI wrote, from the stream's start. The received bytes hold every
// user's secret: they are overwritten with zeros once read, whatever happened, and never kept.
// AOptions 1: a server's stream read into a replica, which then takes the matching interlocutor
// of the server as its connection (its services and command flows).
RefPtr<IResultat> LireFluxBaseUTI(TNetBaseUTI* ABase, TStream* AFlux, int32_t AOptions = 0);

// The console's replica of a server's user base: the whole base asked of the server's service
// (its commands to come addressed to AIdCible) and read into ABase. Neither the bytes nor any
// digest they hold are written anywhere; the received buffer is overwritten once read.
RefPtr<IResultat> ChargerBaseUtilisateursServeur(TNetBaseUTI* ABase, IServiceRecupBaseUtilisateurs* AService,
                                                 const TGUID& AIdCible, ICallbackFinFabricationFlux* ACallback = nullptr);
