#pragma once
// The blocks a report hands to its printables (a rectangle of the page measured in lines of a
// fixed height below a moving reference line, and optionally in columns), the grid of n-up
// copies of one page on a sheet, and the places kept for page numbers until every page exists.
// Lengths are device pixels of the page canvas.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "core/Interface.h"
#include "printing/OptionsImpression.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

// Columns of a block, measured from the block's left edge.
class TColonnesImprimable
{
public:
    virtual ~TColonnesImprimable() = default;
    virtual int32_t NbColonnes() const = 0;
    // The offset of the column's left edge; column n + count gives the right edge of a run.
    virtual int32_t DecalageColonne(int32_t ANumColonne) const = 0;
    int32_t LargeurVisible() const { return FLargeurVisible; }
    virtual void SetLargeurVisible(int32_t AValeur) { FLargeurVisible = AValeur; }

protected:
    int32_t FLargeurVisible = 0;
};

class TBlocImpression
{
public:
    void Reset(TCanvas* ACanvas, const TRect& ARect);
    void InitPositions();

    TCanvas* Canvas() const { return FCanvas; }
    const TRect& Rect() const { return FRect; }
    TSize Taille() const { return FTaille; }
    int32_t Reserve() const { return FReserve; }
    void SetReserve(int32_t AValeur) { FReserve = AValeur; }
    int32_t HauteurCellule() const { return FHauteurCellule; }
    // -1: the rest of the block below the reference line and above the reserve.
    void SetHauteurCellule(int32_t AValeur);
    int32_t NumLigneRef() const { return FNumLigneRef; }
    void SetNumLigneRef(int32_t AValeur) { FNumLigneRef = AValeur; }
    int32_t PosLigneRef() const { return FPosLigneRef; }
    void SetPosLigneRef(int32_t AValeur) { FPosLigneRef = AValeur; }
    TColonnesImprimable* Colonnes() const { return FColonnes; }
    // Not owned; a reset forgets them.
    void SetColonnes(TColonnesImprimable* AColonnes) { FColonnes = AColonnes; }

    int32_t NbLignesLibres() const;
    // The reference line moves down; with ANumeroSuit the line numbers follow it.
    void AvancerLigneRef(int32_t ADeltaLignes, bool ANumeroSuit);
    // Without columns, ANumCol 0 and ANbCols -1 only: the block's width.
    TRect GetCellulesParNombre(int32_t ANumLigne, int32_t ANumCol, int32_t ANbLignes, int32_t ANbCols) const;
    TRect GetLignes(int32_t ANumLigne, int32_t ANbLignes) const;
    int32_t PremierPixelYLibre() const;

private:
    TCanvas* FCanvas = nullptr;
    TRect    FRect;
    TSize    FTaille;
    int32_t  FReserve = 0;
    int32_t  FHauteurCellule = 0;
    int32_t  FNumLigneRef = 0;
    int32_t  FPosLigneRef = 0;
    TColonnesImprimable* FColonnes = nullptr;
};

struct TypeGrilleBlocs
{
    int32_t Colonnes = 1;
    int32_t Lignes = 1;

    friend bool operator==(const TypeGrilleBlocs&, const TypeGrilleBlocs&) = default;
};

class TRepartiteurBloc
{
public:
    // The grid of a sheet cut for ANbBlocTotal copies (columns × rows); landscape swaps a grid
    // that is not square.
    static TypeGrilleBlocs RepartirBlocs(int32_t ANbBlocTotal, bool AOrientationPaysage);
    // The copy counts that fill their grid exactly.
    static std::set<uint8_t> NbExactsPourRepartirBlocs();
    // The size of one copy when a zone is cut into a regular grid with gutters between the cells.
    static TSize DecoupageRegulier(int32_t ANbColonnes, int32_t ANbLignes, int32_t AGouttiereHorizontale,
                                   int32_t AGouttiereVerticale, TSize AZone);
};

class TReservationRectsNumeroPage
{
public:
    struct TypeCouple
    {
        int32_t NumeroPage = 0;
        TRect   Rect;
    };

    TReservationRectsNumeroPage();

    TPoliceImpression& Police() { return *FPolice; }
    int32_t Alignment() const { return FAlignement; }
    void SetAlignment(int32_t AValeur) { FAlignement = AValeur; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles AValeur) { FStyle = AValeur; }
    bool AvecPageTotale = true;
    bool LibellePage = true;
    bool AvecPageDeDocumentUnique = false;

    int32_t Count() const { return FNombreElements; }
    void Vider();
    // Keeps a place for the number of that page.
    void Ajouter(int32_t ANumeroPage, const TRect& ARect);
    static TRect RectParDefaut() { return {}; }
    static QString StrPage();
    TRect DernierRect() const;
    // Nothing without an entry.
    void SetDernierRect(const TRect& ARect);
    TRect GetRectPageNumero(int32_t ANumeroPage) const;

private:
    std::unique_ptr<TPoliceImpression> FPolice;
    int32_t     FAlignement = 1;   // right-justified (0 left, 1 right, 2 centre)
    TFontStyles FStyle;
    std::vector<TypeCouple> FCouples;
    int32_t     FNombreElements = 0;
};

// The header and footer models of printables: their height for a canvas and a width, their
// drawing into a rectangle, and their identifier.
struct IModeleEntetePied : virtual IInterface
{
    VW_INTERFACE(IModeleEntetePied, "{5B0C8E2A-93D4-4F61-A7E2-1C4D8B6F0A35}")
    virtual int32_t Hauteur(TCanvas& ACanvas, int32_t ALargeur) = 0;
    virtual void Dessiner(TCanvas& ACanvas, const TRect& ARect) = 0;
    // The context a printable gives (IContexteModeles) before each page.
    virtual void PrendreContexte(IInterface* AContexte) = 0;
    virtual uint32_t Identifiant() = 0;
};

// Kinds of recipients of a document.
enum class TypeEmailDestinataire : uint8_t {
    ED_Eleve, ED_Responsable, ED_Professeur, ED_Autre, ED_Personnel, ED_RespSalle, ED_MaitreDeStage,
    ED_EleveMajeur, ED_Etablissement, ED_Aucun, ED_Inspecteur, ED_ContactEntreprise, ED_Utilisateur,
    ED_Promotion, ED_AutreEnseignant, ED_Referent, ED_Tuteur, ED_Coordinateur, ED_Demandeur,
    ED_AutreAppariteur, ED_AutrePersonnel, ED_Entreprise, ED_EtabOrigine, ED_GestMateriel,
    ED_AutreGestMateriel, ED_RespEntreprise, ED_ResponsableElevePostulant, ED_ProfesseurPrincipal,
    ED_TuteurPedagogique, ED_AccompagnantEleve, ED_OrganismeFinancement, ED_ResponsableAlternance,
    ED_ChargeContrat
};

// A recipient of a document (Nom2, Prenom2 and Civilite2: the second person of a couple).
struct TypeDestinataireDocument
{
    TypeEmailDestinataire Genre = TypeEmailDestinataire::ED_Eleve;
    uint32_t NumeroDestinataire = 0;
    QString  Nom, Prenom, Civilite, Nom2, Prenom2, Civilite2;
    bool     EnvoyerMail = false;
    QString  AdresseMail, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal, Ville, Province, Pays;
    int32_t  Rang = 0;
    bool     Destinataire2AAfficherEnPremier = false;
};
