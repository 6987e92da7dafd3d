#pragma once
// "Gestion des profils d'envoi d'e-mails": a server's named SMTP configurations, created, renamed,
// deleted and edited on a local copy; "Valider" sends the deletions, then the creations and
// modifications, one call each, and reports every failure.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"
#include "core/TypeInfo.h"
#include "core/execution/Attente.h"
#include "network/ParametresInternet.h"
#include <QStringList>
#include <functional>

class TFicheGestionProfilsMessagerie;
class TFrameParametresMessagerie;
class TVWButton;
class TVWLabel;
class TVWSkinListe;
class TVWSkinPanel;
struct IInformationApplication;
struct IServiceProfilsMessagerie;
struct ISessionsClientsHttp;

VW_RESOURCESTRING_EXTERNE(SProfilExisteDeja);

VW_ENUM(TypeStatutModificationProfil, uint8_t, SMP_NonModifie, SMP_Cree, SMP_Modifie);

struct TypeAffProfilMessagerie
{
    TypeProfilMessagerie Profil;
    TypeStatutModificationProfil Statut = TypeStatutModificationProfil::SMP_NonModifie;
};

// The dialog's rows, in name order; two rows never share a name (compared ignoring case).
class TAffichageProfilMessagerie
{
public:
    int32_t Nombre() const { return int32_t(FLignes.size()); }
    TypeAffProfilMessagerie& Ligne(int32_t AIndice) { return FLignes.at(size_t(AIndice)); }
    const TypeAffProfilMessagerie& Ligne(int32_t AIndice) const { return FLignes.at(size_t(AIndice)); }
    // The row's index once placed; -1 when the name is taken.
    int32_t Ajouter(TypeAffProfilMessagerie ALigne);
    // The row's new index; -1 (nothing changed) when another row has the name.
    int32_t Renommer(int32_t AIndice, const QString& ANom);
    void Supprimer(int32_t AIndice) { FLignes.erase(FLignes.begin() + AIndice); }
    void Vider() { FLignes.clear(); }

private:
    int32_t IndiceDuNom(const QString& ANom) const;
    int32_t Placer(int32_t AIndice);
    std::vector<TypeAffProfilMessagerie> FLignes;
};

class TInfoColProfilMessagerie : public TVWInfoColonneClientGraphique
{
public:
    TInfoColProfilMessagerie(TFicheGestionProfilsMessagerie* AFiche, TVWSkinListe* AListe, TAffichageProfilMessagerie* ATable,
                             const QString& ANom, int32_t ALargeur);
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;
    bool EditableAvecProcedureEdition() override { return true; }

private:
    TFicheGestionProfilsMessagerie* FFiche;
    TAffichageProfilMessagerie* FTable;
};

class TFicheGestionProfilsMessagerie : public TVWSkinForm
{
    VW_CLASS(TFicheGestionProfilsMessagerie, TVWSkinForm)
public:
    static constexpr int32_t LongueurMaxNom = 100;

    // Nothing without a service. AParametresSmtp gives the sender account new profiles start
    // from (the defaults when nil).
    static void GererProfils(IInformationApplication* AInformation, ISessionsClientsHttp* ASessions, IAttente* AAttente,
                             bool AModifiable, IServiceProfilsMessagerie* AService, bool AAvecAnciennesVersionsTLS,
                             const TypeParametresSmtp* AParametresSmtp = nullptr);

    TFicheGestionProfilsMessagerie(QObject* AOwner, IInformationApplication* AInformation, ISessionsClientsHttp* ASessions,
                                   IAttente* AAttente, bool AAvecAnciennesVersionsTLS,
                                   const TypeParametresSmtp* AParametresSmtp = nullptr);
    ~TFicheGestionProfilsMessagerie() override;

    void ChargerProfils(const TArrayProfilMessagerie& AProfils);
    void SetModifiable(bool AModifiable);
    bool Modifiable() const { return FModifiable; }

    // Where tokens obtained or refreshed in the OAuth dialog are written at once, whatever this
    // dialog's outcome (a provider rotating refresh tokens has revoked the ones the server holds);
    // nil: only with "Valider".
    void SetServiceJetons(IServiceProfilsMessagerie* AService);
    // The frame's configuration, holding new tokens, sent for the selected row when it is a profile
    // the server holds for the same account (server and identifier), over the server's copy
    // of that profile: no other entry of the dialog goes with them.
    void EnregistrerJetonsObtenus(const TypeConfigSmtp& AConfig);

    // The changes sent: deletions first, in their order, then each created or modified row;
    // every call is attempted. The failures' messages, one each.
    QStringList AppliquerModifications(IServiceProfilsMessagerie* AService);

    // List events.
    bool ListeProfilsSurRequeteCreation(QObject* ASender, TListCoord ACellule);
    bool ListeProfilsSurRequeteSelection(QObject* ASender, TListCoord ACellule);
    void ListeProfilsSurSelection(QObject* ASender = nullptr);
    void ListeProfilsSurSuppression(QObject* ASender = nullptr);
    QString ListeProfilsSurAccederInfoFantome(QObject* ASender, int32_t ACol, int32_t ARow);
    void BtnValiderClick(QObject* ASender = nullptr);

    // The name edited in place on a grid row (the creation line or a profile's row).
    void EditerNom(int32_t ARow);
    // Selects the row of that index (the selection handler shows it).
    void SelectionnerProfil(int32_t AIndice);
    // The selected row's index, -1 when none.
    int32_t IndiceSelectionne() const;

    // Seam of the tests: the in-place edit of a name; false when not validated.
    std::function<bool(int32_t ARow, QString& ANom)> SaisirNom;

    TAffichageProfilMessagerie& Table() { return FTable; }
    const QStringList& ProfilsSupprimes() const { return FSupprimes; }
    TFrameParametresMessagerie* Frame() const { return FFrame; }
    int32_t NombreLignesFixes() const;

    TVWSkinPanel* PanelListe = nullptr;
    TVWSkinListe* ListeProfils = nullptr;
    TVWSkinPanel* PanelParametres = nullptr;
    TVWLabel* LabelSelection = nullptr;
    TVWSkinPanel* PanelBoutons = nullptr;
    TVWButton* BtnValider = nullptr;
    TVWButton* BtnAnnuler = nullptr;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void VWSkinFormArrondieCreate();
    void BtnAnnulerClick(QObject* ASender);
    void VWSkinFormArrondieShow();
    void EnregistrerFrame();
    void ActualiserListe();

    TFrameParametresMessagerie* FFrame = nullptr;
    TAffichageProfilMessagerie FTable;
    // the profiles as the server holds them (read, or since written with tokens)
    TArrayProfilMessagerie FProfilsServeur;
    RefPtr<IServiceProfilsMessagerie> FServiceJetons;
    QStringList FSupprimes;
    TypeParametresSmtp FParametresSmtp;
    bool FModifiable = false;
};
