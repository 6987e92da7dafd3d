#pragma once
// The rights tree of the profiles screen: for the selected profiles and one section of a
// category, one check row per right under its headings, showing the state the profiles share.
// Each click is written at once to every selected profile through the rights manager, changing
// only the Booleans of the rows concerned; the tree is then filled again from the base.
#include "CommunProduits/Affichage/selecaff/ContenuSelecBalaise.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"

#include <QPoint>
#include <array>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

struct IInformationApplication;

class TContenuAutorisationUtilisateur : public TContenuSelecBalaise
{
    VW_CLASS(TContenuAutorisationUtilisateur, TContenuSelecBalaise)
public:
    static constexpr TypeGenreLigne GenreTitre = 1;
    static constexpr TypeGenreLigne GenreDroit = 2;
    static constexpr TypeGenreLigne GenreSousDroit = 3;

    TContenuAutorisationUtilisateur(IInformationApplication* AInformation, bool ASuperAdministrateur);

    void DefinirProfils(IGestionBaseUtilisateurs* ABase, IGestionDroitsFonctionnelsAdmin* ADroits, std::span<const uint32_t> AProfils,
                        bool ASuperAdministrateur);
    void AfficherCategorieAdmin(int32_t ASection) { Afficher(TypeUtilisateurCategorie::TUC_Admin, ASection); }
    void AfficherCategorieModif(int32_t ASection) { Afficher(TypeUtilisateurCategorie::TUC_Modif, ASection); }
    void AfficherCategorieConsult(int32_t ASection) { Afficher(TypeUtilisateurCategorie::TUC_Consult, ASection); }

    TypeUtilisateurCategorie Categorie() const { return FCategorie; }
    int32_t Section() const;
    const std::vector<uint32_t>& Profils() const { return FProfils; }
    // The state the selected profiles share for the row of that value of the current section.
    TypeEtatCoche EtatDroit(int32_t AValeur);
    TypeCliquabiliteLigne CliquabiliteDroit(int32_t AValeur);
    bool EstLigneMasquee(int32_t AValeur);

    // The pictures beside the captions (the image cache's; none may be missing).
    void DefinirImages(TGraphic* AInformation, TGraphic* AAttention, TGraphic* ASecretariat);
    // Which pictures the row of that value of the current section carries after its caption.
    struct TypePictogrammes
    {
        bool Secretariat = false;
        bool Information = false;
        bool Attention = false;
    };
    TypePictogrammes PictogrammesDe(int32_t AValeur) const;
    // The room those pictures take on the right of the row's cell in that list (0 without any).
    int32_t LargeurPictogrammes(TListeSelec* AListe, int32_t AValeur) const;
    // The explanation of the picture drawn at that point of the list's grid on that line; empty
    // when no picture is there.
    QString HintImage(int32_t ALigne, QPoint APoint) const;

    // How a failed write is said; a message box by default.
    std::function<void(const QString&)> SignalerEchec;

    // ---- Overrides
    bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees, const TypeLignesSelec& ARetirees) override;
    bool MettreAJourColonnes(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    void GetHintCelluleArticle(QString& ATexte, TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu,
                               int32_t AColonne, int32_t ALigne, bool& AForce) override;
    bool GetOptionsAffichageCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu,
                                           int32_t AColonne, int32_t ALigne, TypeOptionsAffichageCellule& AOptions) override;
    void DessinerCelluleArticle(TListeSelec* AListe, uint32_t ANumero, const TypeContenuLigne& AContenu, int32_t AColonne,
                                int32_t ALigne, const TypeOptionsAffichageCellule& AOptions, TCanvas* ACanvas,
                                const TRect& ARect) override;
    bool EstCocheGeneraleEditable() override { return false; }
    void RemplirLignes() override;
    // A click changes the rows' states only: they are refreshed in place after it.
    bool RafraichirLigne(const TypeContenuLigne& ALigne, TypeCliquabiliteLigne& ACliquabilite, TypeEtatCoche& ACheckInitiale,
                         TypeSelectionLigne& ASelection) override;
    QString GetTexteChampLigne(uint32_t ANumeroArticle, const TypeContenuLigne& AContenu, int32_t ACol) override;

private:
    void Afficher(TypeUtilisateurCategorie ACategorie, int32_t ASection);
    const TypeSectionDroitsAdmin* SectionCourante() const;
    const TypeLigneDroitAdmin* LigneDe(int32_t AValeur) const;
    TXiGroupeUtilisateurs* Groupes() const;
    bool ProfilExiste(uint32_t ANumero) const;
    // Whether the selected profile of that rank exists; asked once per fill or click while retained.
    bool RangExiste(size_t ARang);
    bool EnseignantsConsultables();
    // False when the write was refused.
    bool Appliquer(int32_t AValeur, bool AValeurDroit, QStringList& AEchecs);
    // What a row's own rules are, found once per applied row rather than per profile.
    struct TypeReglesLigne
    {
        const TypeLigneDroitAdmin* Ligne = nullptr;
        bool DernierGroupeTravail = false;   // a working-group access: the last one stays
        bool SelonEnseignants = false;       // set only while the teachers may be consulted
        bool AvecFinancements = false;       // giving it gives the consultation of financings
        bool ConsultationEnseignants = false;   // taking it takes the rights that depend on it
        int32_t MembreEtat = -1;                // the member its shared state is read from
    };
    // The state the selected profiles share for a member (none: unchecked).
    TypeEtatCoche EtatMembre(int32_t AMembre);
    // Forgets the counts of the members (RetenirLectures).
    void OublierComptes();
    TypeReglesLigne ReglesDe(int32_t AValeur) const;
    // ADroits: the members of the profile's Booleans (a Boolean is read and set through its member).
    void AppliquerDroit(TypeEnsembleDroits& ADroits, int32_t AValeur, bool AValeurDroit);
    void AppliquerDroit(TypeEnsembleDroits& ADroits, int32_t AValeur, const TypeReglesLigne& ARegles, bool AValeurDroit);
    // The members of the Booleans of the selected profile of that rank; read once per fill or per
    // applied click while retained.
    const TypeEnsembleDroits& Lire(size_t ARang);
    // Keeps the rights read for the length of one fill or one applied click: the base does not
    // change meanwhile except through this content's own writes, which update the copy.
    struct TLecturesRetenues
    {
        explicit TLecturesRetenues(TContenuAutorisationUtilisateur* AContenu);
        ~TLecturesRetenues();
        TContenuAutorisationUtilisateur* Contenu;
        bool Avant;
    };

    RefPtr<IInformationApplication> FInformation;
    RefPtr<IGestionBaseUtilisateurs> FBase;
    RefPtr<IGestionDroitsFonctionnelsAdmin> FDroits;
    TypeUtilisateurCategorie FCategorie = TypeUtilisateurCategorie::TUC_Modif;
    int32_t FSectionAdminModif = 0;
    int32_t FSectionConsult = 0;
    std::vector<uint32_t> FProfils;
    bool FSuperAdministrateur;
    bool FRetenir = false;
    // By rank in FProfils, while FRetenir: the rights read, whether read, whether the profile exists
    // (-1: not asked yet).
    std::vector<TypeEnsembleDroits> FLus;
    std::vector<uint8_t> FLusValides;
    std::vector<int8_t> FExistants;
    TypeEnsembleDroits FLu;   // the last read, outside a fill or a click
    // While FRetenir: per member of a Boolean, how many existing selected profiles hold it (-1:
    // not counted), the members counted, and how many profiles are counted; a write moves the
    // counts, so a shared state costs no pass.
    std::array<int32_t, 256> FCompteurs;
    std::vector<int32_t> FMembresComptes;
    TGraphic* FImageInformation = nullptr;
    TGraphic* FImageAttention = nullptr;
    TGraphic* FImageSecretariat = nullptr;
    // Where each line's pictures were last drawn, with the explanation each gives.
    struct TZoneImage
    {
        TRect Zone;
        const TResourceString* Hint;
    };
    std::unordered_map<int32_t, std::vector<TZoneImage>> FZonesImages;
    int32_t FCompte = -1;
    // While FRetenir, whether the first profile's rows are all locked (-1: not asked yet).
    int8_t FProfilVerrouille = -1;
    // What the lines were last added for: rows of another section are never refreshed in place.
    const TypeSectionDroitsAdmin* FSectionRemplie = nullptr;
};
