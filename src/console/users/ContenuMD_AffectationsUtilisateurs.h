#pragma once
// The assignment of users to profiles on one planning: every profile of the user base as an
// expanded category, the users assigned to it on that planning below. Users are added through the
// profile's chooser, moved by drag and drop and withdrawn from the list; every change goes to the
// server's assignment service and the tree is then rebuilt from the base. The console's rules (who
// may give an administrators' profile, the supervisor never shown) spare the operator a refused
// call: the server checks the same rules again.
#include "CommunProduits/Affichage/selecaff/ContenuSelecBalaise.h"
#include "CommunProduits/Affichage/selecaff/VWSelecXi.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"

#include <QHash>
#include <vector>

class TBaseXiUTI;
class TQuiUTI;
struct IDroitGestionServeur;
struct ISessionUtilisateur;

// The session's identity as the user base's session provider gives it (nil: none, or not a user
// of the base) and its right to manage servers; the session is kept alive by AGarde.
TQuiUTI* QuiUTIDeLaBase(TBaseXiUTI* ABase, RefPtr<ISessionUtilisateur>& AGarde);
RefPtr<IDroitGestionServeur> DroitGestionServeurDeLaBase(TBaseXiUTI* ABase);

class TContenuMD_AffectationsUtilisateurs : public TContenuSelecBalaise
{
    VW_CLASS(TContenuMD_AffectationsUtilisateurs, TContenuSelecBalaise)
public:
    static constexpr TypeGenreLigne GenreProfil = 1;
    static constexpr TypeGenreLigne GenreUtilisateur = 2;

    explicit TContenuMD_AffectationsUtilisateurs(IGestionBaseUtilisateurs* AGestionBase);
    ~TContenuMD_AffectationsUtilisateurs() override;

    // The planning shown; 0: the tree stays empty.
    uint32_t FNumeroServeurDonnees = 0;
    bool AvecDroits() const { return FAvecDroits; }
    int32_t ColonneTri() const { return FColonneTri; }
    QString GetTexteTri(const TypeContenuLigne& ALigne) const;

    // ---- Overrides (slot order)
    bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes, QString& AMessage) override;
    bool AutoriserDebutGlisser(TListeSelec* AListe, int32_t ADrag, const TypeCoordListeSelec& AOrigine) override;
    void SurInfosGlisser(TListeSelec* AListe, TDragControlVelloria* AInfos, TDragState AEtat, const TypeCoordListeSelec& AOrigine,
                         const TypeCoordListeSelec& ADestination) override;
    bool AutoriserDepot(TListeSelec* AListe, const TypeCoordListeSelec& AOrigine, const TypeCoordListeSelec& ADestination,
                        bool AEnGlisser) override;
    int32_t DeplacerLignes(TListeSelec* AListe, const TypeCoordListeSelec& ASource, const TypeCoordListeSelec& ACible) override;
    void Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    void GetCaractereCelluleArticle(TypeInfoChar& AInfoChar, TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu,
                                    int32_t AColonne, int32_t ALigne, TypeOptionsAffichageImageCellule& AOptions) override;
    bool GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu, int32_t AColonne,
                                           int32_t ALigne, TypeOptionsAffichageCellule& AOptions) override;
    bool SurMouseDownArticle(TListeSelec* AListe, uint32_t ANumero, TypeContenuLigne& AContenu, int32_t ALigne, int32_t AColonne,
                             Qt::KeyboardModifiers AShift, QPoint APoint) override;
    bool EstSelectionnableArticle(TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu, const TRect& ARect,
                                  TypeEtatCoche AEtat, TCanvas* ACanvas) override;
    bool AutoriserSelectionArticle(TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu, int32_t AColonne) override;
    void RemplirLignes() override;
    QString GetTexteChampLigne(uint32_t ANumeroArticle, const TypeContenuLigne& AContenu, int32_t ACol) override;

    // A click on a profile line's text: its users chooser (what SurMouseDownArticle runs once the
    // click is past the expansion button).
    void OuvrirChoixProfil(TListeSelec* AListe, uint32_t AGroupe);

private:
    TBaseXiUTI* Base() const;
    // The profile a pointed line stands for: a user line's group, a profile line's own; 0 none.
    uint32_t ProfilCible(int32_t ARang);
    int32_t NumeroOperateur() const;
    // Why the user may not be given that profile; empty when he may.
    QString RefusAffectation(uint32_t AUtilisateur, uint32_t AGroupe);

    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
    bool FAvecDroits = false;
    int32_t FColonneTri = 0;
    // The logins made clear in this fill, by user: a fill asks each line's sort text twice.
    mutable QHash<uint32_t, QString> FLoginsDuRemplissage;
};

// The users a profile's chooser offers: the candidates of the planning and the profile, in login
// order (name order after a sort on column 1); those already in the profile start checked.
class TContenuSelecUtilisateurs : public TContenuSelecXi
{
    VW_CLASS(TContenuSelecUtilisateurs, TContenuSelecXi)
public:
    TContenuSelecUtilisateurs(IGestionBaseUtilisateurs* AGestionBase, const std::vector<uint32_t>& AUtilisateurs,
                              uint32_t ANumeroServeurDonnees, uint32_t ANumeroGroupe);

    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    void GetTexteCelluleNumero(QString& ATexte, uint32_t ANumero, int32_t AColonne) override;
    TypeEtatCoche GetEtatCocheInitial(TListeSelec* AListe, int32_t ALigne) override;
    void Trier(TListeSelec* AListe, int32_t AColonne1, int32_t AColonne2) override;
    bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees) override;
    void GetNumerosTries(TArray<uint32_t>& ANumeros) override;

private:
    TBaseXiUTI* Base() const;
    QList<uint32_t> Utilisateurs(const TypeLignesSelec& ALignes);

    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
    uint32_t FNumeroServeurDonnees;
    uint32_t FNumeroGroupe;
    std::vector<uint32_t> FCandidats;
    int32_t FColonneTri = 0;
};

// The users chooser of one profile on one planning; True when the operator validated it.
bool ChoisirUtilisateursDuProfil(IGestionBaseUtilisateurs* AGestionBase, uint32_t ANumeroServeurDonnees, uint32_t ANumeroGroupe);
