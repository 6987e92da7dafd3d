#pragma once
// The user profiles tab of the users pages: the profiles of the network user base with their
// kind, created, renamed, duplicated, transformed and deleted from the list; the automatic
// disconnection of the selected profiles; and their rights, section by section, in the rights
// tree. It never writes the base: every change goes to the server through the groups' service,
// and the screen then shows the base as the user-base client holds it. The rules that protect the
// last administrator profile and the profiles in use are one function, asked on every path.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "application/ServiceVelloriaActualisation.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "console/users/InfoColonneMDCommun.h"
#include "core/containers/TypeEnsemble.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
struct IResultat;
class TContenuAutorisationUtilisateur;
class TFicheProfilsUtilisateurs;
class TListeSelec;
class TVWCheckBox;
class TVWGroupBox;
class TVWLabel;
class TVWPanelEdit;
class TVWPanelTitre;
class TVWPanneauxSplitter;
class TVWSkinListe;
class TVWSkinPanel;
struct IInformationApplication;
struct IServiceGroupeUtilisateurs;

VW_ENUM(TypeCategorieProfils, uint8_t, GroupeTravail, Matieres, Enseignants, Salles, Promotions, Etudiants, AutresDonnees, Cours,
        Horaire, Notation, Competence, Absence, Communication, Import, Admin);
VW_ENUM(TypeColListeProfilsUtilisateurs, uint8_t, c1_Liste, c2_Liste, c3_Liste, c4_Liste);

class TInfoColonneListeProfilsUtilisateurs : public TInfoColonneMDCommun
{
public:
    TInfoColonneListeProfilsUtilisateurs(TFicheProfilsUtilisateurs* AFiche, TVWSkinListe* AListe, TypeColListeProfilsUtilisateurs AColonne,
                                         int32_t ALargeur, const QString& AHintTitre);

    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale, bool& AContinuerEdition) override;
    bool EditableAvecProcedureEdition() override { return true; }

private:
    TFicheProfilsUtilisateurs* FFiche;
    TypeColListeProfilsUtilisateurs FColonne;
};

class TFicheProfilsUtilisateurs : public TAvecInterfaces<TVWSkinFrame, IActualisable>
{
    VW_CLASS(TFicheProfilsUtilisateurs, TVWSkinFrame)
public:
    static constexpr int32_t LongueurMaxNom = 32;

    TFicheProfilsUtilisateurs(QWidget* AOwner, IGestionBaseUtilisateurs* ABase, IGestionDroitsFonctionnelsAdmin* ADroits,
                              IInformationApplication* AInformation);
    ~TFicheProfilsUtilisateurs() override;

    void Actualiser() override;

    // ---- What the list and the controls run
    void ListeProfilsUtilisateursSurSelection(QObject* ASender = nullptr);
    bool ListeProfilsUtilisateursSurRequeteModification(QObject* ASender, TListCoord ACellule);
    bool ListeProfilsUtilisateursSurRequeteSuppression(QObject* ASender, TListCoord ACellule);
    void ListeProfilsUtilisateursSurSuppression(QObject* ASender = nullptr);
    QString ListeProfilsUtilisateursSurAccederInfoFantome(QObject* ASender, int32_t ACol, int32_t ARow);
    void ListeCategorieSurSelection(QObject* ASender = nullptr);
    void CBDeconnexionAutomatiqueClick(QObject* ASender = nullptr);
    void EditDelaiDeconnexionEdit();
    // The name entered on a row (the creation line or a profile's row).
    void EditerNom(int32_t ARow);
    // A click on a kind cell of a profile's row.
    void ChangerGenre(int32_t ARow, TypeColListeProfilsUtilisateurs AColonne);
    // The context menu's entries.
    void RemplirMenu(QMenu* AMenu);
    void ToutSelectionner();
    void Dupliquer();
    void Transformer();

    // ---- The rule every path asks: why changing this profile (to ANouveauGenre when given, or
    // deleting it) is refused; empty when allowed. ATitre gets the message's caption.
    QString RefusModification(uint32_t AProfil, std::optional<TypeGenreAutorisation> ANouveauGenre, bool ASuppression, QString& ATitre);

    // ---- For the pages, the tests and the gallery
    // The profile of a data row (from 1), 0 when none.
    uint32_t ProfilDeLigne(int32_t ALigne) const;
    int32_t LigneDeProfil(uint32_t AProfil) const;
    const TypeEnsemble<uint32_t>& ProfilsSelectionnes() const { return FProfilsSelectionnes; }
    // Selects the rows of those profiles and runs the selection handler.
    void SelectionnerProfils(const QList<uint32_t>& AProfils);
    void ChoisirCategorie(int32_t AEntree);
    TypeCategorieProfils CategorieCourante() const { return FCategorieCourante; }
    int32_t NombreLignesFixes() const;
    TContenuAutorisationUtilisateur* ContenuDroits() const { return FContenuDroits; }
    TListeSelec* ListeDroits() const { return FListeDroits; }
    IGestionDroitsFonctionnelsAdmin* Droits() const { return FDroits.Get(); }
    TXiGroupeUtilisateurs* TableProfils() const { return Groupes(); }
    // Whether the kind column shows its mark for the profile (a restricted modifier shows none).
    bool MarqueGenre(uint32_t AProfil, TypeColListeProfilsUtilisateurs AColonne) const;
    QString TexteDelai() const;
    const TGraphic* ImageCoche() const { return FImageCoche.get(); }
    bool SuperAdministrateur();

    // Seams of the tests: the in-place entries, the choice of the new kind (nullopt: none chosen),
    // the operator's standing (unassigned: the base's session).
    std::function<bool(int32_t ARow, QString& ANom)> SaisirNom;
    std::function<bool(int32_t& AMinutes)> SaisirDelai;
    std::function<std::optional<TypeGenreAutorisation>()> ChoisirGenre;
    std::function<bool()> FournisseurSuperAdministrateur;

    TVWSkinPanel* PanelPrincipal = nullptr;
    TVWPanneauxSplitter* Splitter = nullptr;
    TVWSkinPanel* PanelGauche = nullptr;
    TVWPanelTitre* TitreListeProfils = nullptr;
    TVWSkinListe* ListeProfilsUtilisateurs = nullptr;
    TVWSkinPanel* PanelDroit = nullptr;
    TVWLabel* LabelRefus = nullptr;
    TVWPanelTitre* PanelTitreAutorisations = nullptr;
    TVWSkinPanel* PanelDetailsAutorisations = nullptr;
    TVWSkinListe* ListeCategorie = nullptr;
    TVWGroupBox* GBDeconnexionAutomatique = nullptr;
    TVWCheckBox* CBDeconnexionAutomatique = nullptr;
    TVWPanelEdit* EditDelaiDeconnexion = nullptr;
    TVWLabel* LabelFinDeconnexionAutomatique = nullptr;
    TVWSkinPanel* PanelAutorisation = nullptr;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void FormCreate();
    TGraphic* ImageDuCache(const QString& ANom);
    void MenuAvantAffichage(QObject* ASender);
    TBaseXiUTI* Base() const;
    TXiGroupeUtilisateurs* Groupes() const;
    RefPtr<IServiceGroupeUtilisateurs> Service() const;
    bool Affecte(uint32_t AProfil) const;
    bool SeulAdministrateur(uint32_t AProfil) const;
    // The application's guard of a change (a client must see its controller).
    bool GardeModification();
    // Runs a server call; its error is shown, then the screen shows the base as it is.
    bool Appeler(const std::function<void()>& AAppel);
    // The error answered by a call on several profiles (it goes on past one), shown like a raised one.
    void SignalerRefus(IResultat* AResultat);
    // Both calls of a kind change; the former kind is set again when the rights could not be.
    void AppliquerGenre(uint32_t AProfil, TypeGenreAutorisation AGenre);
    void TrierProfils();
    // The name column takes what the kind columns leave.
    void ElargirColonneNom();
    void RemplirDeconnexion();
    void MontrerCategorie();
    const QList<TypeCategorieProfils>& OrdreDe(TypeGenreAutorisation AGenre) const;
    QList<uint32_t> ProfilsDesLignesSelectionnees() const;

    RefPtr<IGestionBaseUtilisateurs> FBase;
    RefPtr<IGestionDroitsFonctionnelsAdmin> FDroits;
    RefPtr<IInformationApplication> FInformation;
    TypeCategorieProfils FCategorieCourante = TypeCategorieProfils::GroupeTravail;
    TListeSelec* FListeDroits = nullptr;
    TContenuAutorisationUtilisateur* FContenuDroits = nullptr;
    TypeEnsemble<uint32_t> FProfilsSelectionnes;
    bool FMiseAJour = false;
    QList<TypeCategorieProfils> FOrdreAdminModif;
    QList<TypeCategorieProfils> FOrdreConsult;
    std::vector<uint32_t> FOrdre;   // the profiles in name order
    class TVWPopupMenu* FMenu = nullptr;
    std::unique_ptr<TVWPngImage> FImageCoche;
    std::vector<std::unique_ptr<TVWPngImage>> FImagesPropres;
};

// Makes the profiles screen the frame of the users pages' profiles tab.
void DeclarerFicheProfilsUtilisateurs();
