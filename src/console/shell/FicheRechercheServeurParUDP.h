#pragma once
// The search for the product's servers on the local network: a presence request sent by UDP,
// alternately to the multicast group and to the broadcast address, the servers' replies listed
// while the dialog is open (this machine's first), and the one the administrator picks. A reply
// is only checked by its checksum, not authenticated: the server chosen proves itself at login.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "application/ParametresRechercheUDP.h"
#include "application/identite/InformationApplication.h"
#include "application/identite/Version.h"
#include "database/Xi.h"
#include "network/AdressesIp.h"
#include "serialisation/types/DeclarationRecord.h"
#include "serialisation/types/ProduitVelloriaWorks.h"

#include <QByteArray>
#include <functional>
#include <memory>

class QTimer;
class QUdpSocket;
class TVWButton;
class TVWEdit;
class TVWFlatBoutonImage;
class TVWLabel;
class TVWSkinListe;

// One server found; Adresse is the sender of its reply as received (address and source port).
struct TypeAffichageServeurUDP
{
    TypeAdresseWinsock Adresse{};
    uint16_t PortTCP = 0;
    bool AdresseLocale = false;
    QString Hote;
    TypeProduitVelloriaWorks GenreProduit = TypeProduitVelloriaWorks::PVW_NONASSIGNE;
    QString NomBase;
    TypeVersion Version;
    QString StrVersion;
    TypeCompatibiliteApplications VersionCompatible = TypeCompatibiliteApplications::CA_MiseAJourInutile;
    int64_t TickcountMax = 0;
};
VW_RECORD(TypeAffichageServeurUDP, Adresse, PortTCP, AdresseLocale, Hote, GenreProduit, NomBase, Version, StrVersion,
          VersionCompatible, TickcountMax)

// The servers found: unique by sender, shown this machine's first, then by sender bytes, then by
// base name without regard to case.
class TXiServeurSignaleUDP : public TXi<TypeAffichageServeurUDP>
{
    VW_CLASS(TXiServeurSignaleUDP, TCustomXi)
public:
    TXiServeurSignaleUDP();
    // The article of that sender; 0 when absent.
    uint32_t ChercherParAdresse(const TypeAdresseWinsock& AAdresse);
    // The article at display position APosition (0 = first); 0 past the end.
    uint32_t NumeroAPosition(int32_t APosition) const;
    // The display position of an article; -1 when absent.
    int32_t PositionDe(uint32_t ANumero) const;
    int32_t Nombre() const;

private:
    TIndexComparaison<TypeAffichageServeurUDP>* FIndexAdresse;     // owned by the table
    TIndexComparaison<TypeAffichageServeurUDP>* FIndexAffichage;   // owned by the table
};

VW_ENUM(TypeColListeServeursUDP, uint8_t, colNomPoste, colNomBase, colVersion);

class TFicheRechercheServeurParUDP;

class TInfoColonneListeServeursUDP : public TInfoColonne
{
public:
    TInfoColonneListeServeursUDP(TFicheRechercheServeurParUDP* AFiche, TypeColListeServeursUDP AGenre, int32_t ALargeur);
    static TInfoColonneListeServeursUDP* CreateCol(TFicheRechercheServeurParUDP* AFiche, TVWSkinListe* AListe,
                                                   TypeColListeServeursUDP AGenre, int32_t ALargeur);

    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    TypeActionEdition GetActionEdition(uint32_t ANumero, int32_t ARang) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuer) override;
    TypeColListeServeursUDP Genre() const { return FGenre; }

private:
    TFicheRechercheServeurParUDP* FFiche;
    TypeColListeServeursUDP FGenre;
};

class TFicheRechercheServeurParUDP : public TVWSkinForm
{
    VW_CLASS(TFicheRechercheServeurParUDP, TVWSkinForm)
public:
    static constexpr int32_t PeriodeDemandesMs = 5000;
    static constexpr int64_t DureeVieServeurMs = 7000;
    static constexpr int32_t TailleMaxDatagramme = 100000;

    explicit TFicheRechercheServeurParUDP(QObject* AOwner);
    ~TFicheRechercheServeurParUDP() override;

    void Initialiser(const TypeParametresRechercheUDP& AParametres, const TypeParametresRechercheUDP& AParametresParDefaut,
                     bool AAvecColonneBase, const QByteArray& ADemande, uint32_t ACritere1, uint32_t ACritere2,
                     uint32_t ACritere3, const QString& ALibelleBoutonCreer, const QString& ACaption = QString(),
                     const QString& AConsigne = QString());
    // True with the record when exactly one row is selected.
    bool GetServeurSelectionne(TypeAffichageServeurUDP& AServeur);
    bool GetServeurDeLigne(int32_t ARow, TypeAffichageServeurUDP& AServeur);
    const TypeParametresRechercheUDP& Parametres() const { return FParametres; }

    void DessinerTitreColonne(TInfoColonneListeServeursUDP* AColonne, int32_t ACol, int32_t ARow, TRect& ARect,
                              TListOkTDrawState AState);
    void DessinerCellule(TInfoColonneListeServeursUDP* AColonne, int32_t ACol, int32_t ARow, TRect& ARect,
                         TListOkTDrawState AState);
    void ValiderEdition();

    // What the timer runs every 5 s: the next request, then the purge of the expired servers.
    void SurTimer();
    // A valid reply's payload from that sender (what the socket's handler calls).
    void TraiterReponse(const QByteArray& AContenu, const TypeAdresseWinsock& AExpediteur);
    void EditPortUDPExit();
    void BoutonParametrageClick();
    void RelancerRecherche();

    // 0 multicast group, 1 broadcast.
    int32_t DerniereDestination() const { return FDerniereDestination; }
    bool DiffusionEnCours() const { return FDiffusionEnCours; }
    const TypeAdresseWinsock& Destination(int32_t AIndex) const { return FDestinations[AIndex]; }
    TXiServeurSignaleUDP* Serveurs() const { return FServeurs.get(); }
    bool SocketOuverte() const { return FSocket != nullptr; }
    QTimer* Timer() const { return FTimer; }

    TVWSkinListe* ListeServeursUDP = nullptr;
    QWidget* PanelConfiguration = nullptr;
    TVWLabel* LabelConsigne = nullptr;
    TVWEdit* EditPortUDP = nullptr;
    TVWFlatBoutonImage* BoutonParametrage = nullptr;
    QWidget* PanelBoutons = nullptr;
    TVWButton* BoutonFermer = nullptr;
    TVWButton* BoutonCreer = nullptr;

    // The errors met while receiving; nothing by default.
    std::function<void(const QString&)> Tracer;
    // The millisecond tick of the entries' expiry.
    std::function<int64_t()> Horloge;

    // Where tests send the requests instead of the group and the broadcast address (loopback).
    static inline std::function<void(TypeAdresseWinsock (&ADestinations)[2])> AjusterDestinations;
    // The address the socket is bound to; empty: any IPv4 address.
    static inline QString AdresseLiaison;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void VWFormCreate();
    void BoutonParametrageClickEvenement(QObject*) { BoutonParametrageClick(); }
    void CreerColonnes(bool AAvecColonneBase);
    void CalculerDestinations();
    void OuvrirSocket();
    void FermerSocket();
    void EnvoyerDemande(int32_t ADestination);
    void AfficherErreur(const std::exception& AErreur);
    void TraiterMessageSocket();
    void ActualiserListe(bool ASelectionne, const TypeAffichageServeurUDP& AServeur);
    // The rows' order: the table's, or by the base name or version when the list is sorted so.
    void CalculerOrdre();
    void ListeServeursUDPSurSelection();
    void ListeServeursUDPPostResize();
    void PlacerConfiguration();

    TypeParametresRechercheUDP FParametres;
    TypeParametresRechercheUDP FParametresParDefaut;
    QByteArray FDemande;
    TypeAdresseWinsock FDestinations[2]{};
    QUdpSocket* FSocket = nullptr;
    int32_t FDerniereDestination = 0;
    bool FDiffusionEnCours = true;
    uint32_t FCriteres[3] = {0, 0, 0};
    QTimer* FTimer = nullptr;
    std::unique_ptr<TXiServeurSignaleUDP, FreeObjectDeleter> FServeurs;
    QList<uint32_t> FOrdre;   // the record numbers of the rows shown
};

// The request bytes: the protocol's marker, then "Demande présence serveur depuis " and the
// console's name with its version to four numbers, in UTF-8.
QByteArray ConstruireDemandeRechercheUDP(IInformationApplication* AInformation);

// Opens the search over the parameters and answers True with the server chosen; whatever the
// outcome, AParametres receives those the administrator left in the dialog.
bool RechercherServeurParUDP(TypeParametresRechercheUDP& AParametres, const TypeParametresRechercheUDP& AParametresParDefaut,
                             IInformationApplication* AInformation, bool AAvecColonneBase, uint32_t ACritere1,
                             uint32_t ACritere2, uint32_t ACritere3, const QString& ALibelleBoutonCreer,
                             TypeAffichageServeurUDP& AServeur, const QString& ACaption = QString(),
                             const QString& AConsigne = QString());
