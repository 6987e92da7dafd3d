#pragma once
// The owner of one place's user base: the pair of the base in memory and its persisted base,
// made by a base instantiator, announced at creation and release, loaded from the ".profils"
// file (with a dated backup copy of an unreadable file) or from a server's stream, saved,
// replaced by another file, merged with another file and sent as bytes.
#include "baseutilisateurs/NetBaseUTI.h"
#include "communication/InterfacesInterlocuteur.h"
#include "database/base/InstanciateurBase.h"
#include <QDateTime>
#include <functional>

// Two events of one signature would share one invoker: the release passes its pair by reference.
using TEvenementCreationBaseUtilisateurs = TMethode<void(TBaseXiUTI*, TNetBaseUTI*)>;
using TEvenementLiberationBaseUtilisateurs = TMethode<void(TBaseXiUTI* const&, TNetBaseUTI* const&)>;

struct IGestionBaseUtilisateurs : virtual IInterface
{
    VW_INTERFACE(IGestionBaseUtilisateurs, "{6B1E2C0A-73D4-4F5B-9A86-0C2D51E7B394}")
    virtual RefPtr<IInformationApplication> GetInformationApplication() = 0;
    virtual TBaseXiUTI* GetBaseXi() = 0;
    virtual bool GetBaseSecondaireCreee() = 0;
    virtual bool GetOptionCreation() = 0;
};

struct IGestionNetBaseUtilisateurs : virtual IGestionBaseUtilisateurs
{
    VW_INTERFACE(IGestionNetBaseUtilisateurs, "{D3F07A85-1B6C-4E29-8C40-7E95A2B1F6D8}")
    virtual TNetBaseUTI* GetNetBase() = 0;
    virtual QString GetNomFichier() = 0;
    virtual void SetNomFichier(const QString& AFileName) = 0;
    virtual TGestionnaireInvocateursMultiples* GetInvocateurs() = 0;
    virtual void CreerBase() = 0;
    virtual void LibererBase() = 0;
    // The caller owns the pair.
    virtual void CreerBaseSecondaire(TBaseXiUTI*& ABaseXi, TNetBaseUTI*& ANetBase) = 0;
    virtual uint8_t Charger(bool AEnregistrer, bool AOptionCreation, bool AOptionOuverture) = 0;
    virtual void EcrireFlux(TStream* AFlux) = 0;
    virtual void LireFlux(TStream* AFlux) = 0;
    virtual bool RemplacerFichier(const QString& AFileName) = 0;
    virtual bool FusionnerFichier(const QString& AFileName) = 0;
    virtual bool EnregistrerSiPossible() = 0;
    // Nil without a base or without an open file.
    virtual TStream* GetFluxFichier() = 0;
};

// Results of Charger.
namespace ResultatsChargement {
inline constexpr uint8_t SansFichier = 0;
inline constexpr uint8_t Ouvert = 1;
inline constexpr uint8_t Remplace = 2;       // unreadable: backed up, then replaced by an empty base
inline constexpr uint8_t Echec = 3;          // locked, refused (version, product) or not replaceable
inline constexpr uint8_t Cree = 4;
inline constexpr uint8_t CreationImpossible = 5;
inline constexpr uint8_t EnregistrementImpossible = 6;
} // namespace ResultatsChargement

// Turns a failed opening of the file into its message: told of every open mode the base tries,
// it raises EExceptionVerrouillageFichier once the last one failed.
class TGestionnaireResultatVerrouillageFichierUTI : public TAvecInterfaces<TObjetInterfacable, IObservateurModeOuverture>
{
    VW_CLASS(TGestionnaireResultatVerrouillageFichierUTI, TObjetInterfacable)
public:
    explicit TGestionnaireResultatVerrouillageFichierUTI(TNetBase* ABase) : inherited(true), FBase(ABase) {}
    void ModeOuvert(TypeModeOuvertureFichier) override {}
    void ModeEchoue(TypeModeOuvertureFichier AMode, TypeModeOuvertureFichier ASuivant) override;

    // "Le fichier %s est en lecture seule." and the two others, by the file's state.
    static QString MessageEchec(const QString& AFileName);

private:
    TNetBase* FBase;   // owns this handler
};

class TGestionBaseUtilisateurs : public TAvecInterfaces<TObjetInterfacable, IGestionBaseUtilisateurs, IGestionNetBaseUtilisateurs>
{
    VW_CLASS(TGestionBaseUtilisateurs, TObjetInterfacable)
public:
    // A file name without a folder is taken in ADossier when one is given.
    TGestionBaseUtilisateurs(IInformationApplication* AInformationApplication, IInstanciateurBase* AInstanciateurBase,
                             TGestionnaireInvocateursMultiples* AInvocateurs, IInterface* AFournisseurApplication,
                             const QString& ADossier, const QString& AFileName, uint8_t AOptions);
    ~TGestionBaseUtilisateurs() override;

    RefPtr<IInformationApplication> GetInformationApplication() override { return FInformationApplication; }
    TBaseXiUTI* GetBaseXi() override { return FBaseXi.get(); }
    bool GetBaseSecondaireCreee() override { return FBaseSecondaireCreee; }
    bool GetOptionCreation() override { return (FOptions & 1) != 0; }

    TNetBaseUTI* GetNetBase() override { return FNetBase.get(); }
    QString GetNomFichier() override { return FNomFichier; }
    void SetNomFichier(const QString& AFileName) override { FNomFichier = AFileName; }
    TGestionnaireInvocateursMultiples* GetInvocateurs() override { return FInvocateurs; }
    void CreerBase() override;
    void LibererBase() override;
    void CreerBaseSecondaire(TBaseXiUTI*& ABaseXi, TNetBaseUTI*& ANetBase) override;
    uint8_t Charger(bool AEnregistrer, bool AOptionCreation, bool AOptionOuverture) override;
    void EcrireFlux(TStream* AFlux) override;
    void LireFlux(TStream* AFlux) override;
    // Raises with the opening's message, the copy's error or the reload's failure.
    bool RemplacerFichier(const QString& AFileName) override;
    bool FusionnerFichier(const QString& AFileName) override;
    bool EnregistrerSiPossible() override;
    TStream* GetFluxFichier() override;

    // The local time that names the backup copies (the clock of the machine unless replaced).
    void SetHorloge(std::function<QDateTime()> AHorloge) { FHorloge = std::move(AHorloge); }
    // The user base of a server: the previous pair freed, a new one read from the server's
    // stream (its commands to come addressed to AIdCible). A fetch or a read that fails leaves
    // no base: the error is answered (or raised), never an empty base that looks loaded.
    RefPtr<IResultat> ChargerDepuisServeur(IServiceRecupBaseUtilisateurs* AService, const TGUID& AIdCible);
    // The same, the target asked for once the new pair exists (the interlocutor that will
    // receive the base's commands, connected with it): its identifier goes with the call, with
    // the callback through which the server tells the end of a stream built asynchronously.
    RefPtr<IResultat> ChargerDepuisServeur(IServiceRecupBaseUtilisateurs* AService,
                                           const std::function<RefPtr<IInterlocuteur>()>& ACible);

private:
    RefPtr<IResultat> ChargerDepuisServeur(IServiceRecupBaseUtilisateurs* AService,
                                           const std::function<RefPtr<IInterlocuteur>()>& ACible, const TGUID& AIdCible);
    // 0 opened, 1 locked, 2 unreadable (a proven corruption), 3 refused (version, product, any
    // other failure): the file is then left as it is.
    uint8_t OuvrirFichier(const QString& AFileName, bool AOptionOuverture, const TModeOuvertureFichierDynArray& AModes,
                          QString& AMessage);
    bool CreerNouveauFichier(QString& AMessage, bool AOptionCreation);
    // A copy beside the file, never over another one, checked equal to the file; false with
    // AMessage when it could not be made whole.
    bool CopierSauvegarde(QString& AMessage);
    // A file whose appended changes are damaged before whole ones: read again repairing it (the
    // changes before the damage kept, the rest set aside beside it), and said so.
    bool Reparer(bool AOptionOuverture, const TModeOuvertureFichierDynArray& AModes);
    void Afficher(const QString& AMessage);
    TypeProduitVelloriaWorks Produit() const;

    RefPtr<IInformationApplication> FInformationApplication;
    RefPtr<IInstanciateurBase> FInstanciateurBase;
    QString FNomFichier;
    bool FBaseSecondaireCreee = false;
    uint8_t FOptions;
    // The persisted base goes first: it refers to its base in memory.
    std::unique_ptr<TBaseXiUTI, FreeObjectDeleter> FBaseXi;
    std::unique_ptr<TNetBaseUTI, FreeObjectDeleter> FNetBase;
    TGestionnaireInvocateursMultiples* FInvocateurs;   // not owned
    RefPtr<IInterface> FFournisseurApplication;
    std::function<QDateTime()> FHorloge;
    bool FCommandesEndommagees = false;   // the last opening met damaged appended changes
};

// The name of a backup copy taken at AMoment: "YYYYMMDDhhnnss.xprofils", then with "_1", "_2"...
// when ACompteur is not 0.
QString NomCopieSauvegarde(const QDateTime& AMoment, int32_t ACompteur);
