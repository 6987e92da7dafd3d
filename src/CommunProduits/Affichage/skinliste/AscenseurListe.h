#pragma once
// The two bars that frame the grid of a list panel: each holds a scroll bar that scrolls the
// grid by whole rows or columns; the vertical one also carries the list's button bar (standard
// buttons, one button per group level, buttons added by a screen), the horizontal one the
// "Extraction" and "Selection" labels and added buttons. A bar never decides what a button
// does: it hands the click to the panel.
//
// Positions are pixels summed in 64 bits from the grid's extents, so every scroll code costs
// O(log N) whatever the number of rows (hidden rows are never visited). When the total does not
// fit the scroll bar's 32-bit range, the bar's units are a fixed number of pixels.
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/SkinListeBoutonImage.h"
#include "core/TypeInfo.h"

#include <QList>
#include <QPointer>
#include <array>
#include <memory>

class TVWCustomSkinListe;
class TVelloriaListe;

VW_ENUM(TypeBoutonInterne, uint8_t, bRecherche, bCle, bCrayon, bPlus, bPoubelle, bDeploiement, bVisuTableAff, bStat,
        bCumulEnListe, bExport, bImport, bFlecheHaut, bFlecheBas);
inline constexpr int32_t NombreBoutonsInternes = 13;

class TVWAscenseurListe : public TVWCustomSkinPanel
{
    VW_CLASS(TVWAscenseurListe, TVWCustomSkinPanel)
public:
    // The largest scroll-bar range used; longer totals are scaled into it.
    static constexpr int64_t PlageMaximum = 1 << 30;

    TVWAscenseurListe(QWidget* AOwner, TVWCustomSkinListe* ASkinListe, Qt::Orientation AKind);
    ~TVWAscenseurListe() override;

    TVWScrollBar* ScrollBar() const { return FScrollBar; }
    TVWCustomSkinListe* SkinListe() const { return FSkinListe; }
    const QList<QPointer<TVWFlatBoutonImage>>& BoutonsAjoutes() const { return FBoutonsAjoutes; }
    void InsererBoutonAjoute(TVWFlatBoutonImage* ABouton, int32_t AIndex);

    virtual void AjusterControles() = 0;
    // One scroll code; APosition is in the scroll bar's units and may be changed.
    void Defiler(QObject* ASender, TScrollCode ACode, int32_t& APosition);
    // Width of a column or height of a row; 0 outside the grid.
    virtual int32_t TailleElement(int32_t AIndice) const = 0;
    // Pixels of the scrollable part, one line after each shown element but the last.
    virtual int64_t GetTailleTotale() const = 0;
    virtual void SetPremierElement(int32_t AIndice) = 0;
    virtual void MettreAJourAscenseur();
    virtual void SynchroniserPosition();
    // Enabled only when ATotal > APage; range 0..ATotal, page APage, position kept.
    void DefinirPlage(int64_t ATotal, int64_t APage);
    // Pixels per unit of the scroll bar (1 unless the total does not fit its range).
    int64_t Echelle() const { return FEchelle; }
    // Whether the bar is needed; shows or hides it and lays the panel out when that changes.
    virtual void MettreAJourVisibilite();

protected:
    // The axis: first scrollable index, first scrolled index, count, the grid's client extent,
    // the line width, the visible extent of the scrolled part.
    virtual int32_t PremierDefilable() const = 0;
    virtual int32_t PremierDefile() const = 0;
    virtual int32_t Nombre() const = 0;
    virtual int32_t EtendueGrille() const = 0;
    virtual int32_t LargeurLigne() const = 0;
    virtual int64_t EtendueVisible() const = 0;
    // Sum of size + line over the shown elements of [ADebut, AFin) of the scrollable part.
    virtual int64_t Somme(int32_t ADebut, int32_t AFin) const = 0;
    // The first index i of [ADebut, AFin) with Somme(ADebut, i + 1) > ADecalage; -1 when none.
    virtual int32_t IndexAuDecalage(int32_t ADebut, int32_t AFin, int64_t ADecalage) const = 0;
    virtual int32_t SuivanteNonNulle(int32_t ADebut, int32_t AFin) const = 0;
    virtual bool AvantPeindre(TCanvas&) { return true; }
    bool NecessaireSelonEnfants() const;

    void Tracer(TCanvas& ACanvas) override;
    void resizeEvent(QResizeEvent* AEvent) override;

    TVWCustomSkinListe* FSkinListe;
    TVelloriaListe*     FListe;
    TVWScrollBar*       FScrollBar;
    QList<QPointer<TVWFlatBoutonImage>> FBoutonsAjoutes;
    int64_t             FEchelle = 1;

private:
    void SurAvantChangement(QObject* ASender, bool& AAccepter);
    void SurDebutDefilement(QObject* ASender);
    void SurFinDefilement(QObject* ASender);
    void SurPostResize(QObject* ASender);
    int32_t EnUnites(int64_t APixels) const;
};

class TVWAscenseurHListe : public TVWAscenseurListe
{
    VW_CLASS(TVWAscenseurHListe, TVWAscenseurListe)
public:
    TVWAscenseurHListe(QWidget* AOwner, TVWCustomSkinListe* ASkinListe);

    TVWLabel* LabelExtraction() const { return FLabelExtraction; }
    TVWLabel* LabelSelection() const { return FLabelSelection; }
    // Where the scrolled columns begin, and whether the panel shrank to its columns.
    void SetGaucheDemandee(int32_t AX) { FGaucheDemandee = AX; }
    void SetAjuste(bool A) { FAjuste = A; }

    void AjusterControles() override;
    int32_t TailleElement(int32_t AIndice) const override;
    int64_t GetTailleTotale() const override;
    void SetPremierElement(int32_t AIndice) override;
    void SynchroniserPosition() override;
    void MettreAJourVisibilite() override;

protected:
    int32_t PremierDefilable() const override;
    int32_t PremierDefile() const override;
    int32_t Nombre() const override;
    int32_t EtendueGrille() const override;
    int32_t LargeurLigne() const override;
    int64_t EtendueVisible() const override;
    int64_t Somme(int32_t ADebut, int32_t AFin) const override;
    int32_t IndexAuDecalage(int32_t ADebut, int32_t AFin, int64_t ADecalage) const override;
    int32_t SuivanteNonNulle(int32_t ADebut, int32_t AFin) const override;
    void Tracer(TCanvas& ACanvas) override;

private:
    TVWLabel* CreerLabel(const QString& ANom);
    TVWLabel* FLabelExtraction;
    TVWLabel* FLabelSelection;
    int32_t   FGaucheDemandee = 0;
    bool      FAjuste = false;
};

class TVWAscenseurVListe : public TVWAscenseurListe
{
    VW_CLASS(TVWAscenseurVListe, TVWAscenseurListe)
public:
    static constexpr int32_t NombreBoutonsNiveaux = 10;
    static constexpr int32_t IndexSansCumul = 9;

    TVWAscenseurVListe(QWidget* AOwner, TVWCustomSkinListe* ASkinListe);

    TVWSkinListeBoutonImage* GetBouton(TypeBoutonInterne AType);
    bool BoutonExiste(TypeBoutonInterne AType) const { return FBoutons[size_t(AType)] != nullptr; }
    TVWSkinListeBoutonImage* BoutonNiveau(int32_t AIndex) const { return FBoutonsNiveaux[size_t(AIndex)]; }
    void CreerBoutonsNiveaux();
    void AfficherBoutonSansCumul(bool AVisible);
    // Twice the scroll bar's width plus the height of the buttons shown.
    int32_t HauteurMinimale() const;
    int32_t HautScrollBar() const { return FScrollBar->isVisible() ? FScrollBar->y() : height(); }
    // While the quick search is shown: the buttons that would change the rows are saved with
    // their state and disabled; RestaurerBoutons gives them their state back.
    void DesactiverBoutonsRecherche();
    void RestaurerBoutons();

    void AjusterControles() override;
    int32_t TailleElement(int32_t AIndice) const override;
    int64_t GetTailleTotale() const override;
    void SetPremierElement(int32_t AIndice) override;
    void SynchroniserPosition() override;

protected:
    int32_t PremierDefilable() const override;
    int32_t PremierDefile() const override;
    int32_t Nombre() const override;
    int32_t EtendueGrille() const override;
    int32_t LargeurLigne() const override;
    int64_t EtendueVisible() const override;
    int64_t Somme(int32_t ADebut, int32_t AFin) const override;
    int32_t IndexAuDecalage(int32_t ADebut, int32_t AFin, int64_t ADecalage) const override;
    int32_t SuivanteNonNulle(int32_t ADebut, int32_t AFin) const override;

private:
    TVWSkinListeBoutonImage* CreerBoutonNiveau(const QString& ANom, const TypeInfoChar& AGlyphe, int32_t ATag);
    void ClicBouton(QObject* ASender);
    void ClicNiveau(QObject* ASender);
    std::array<TVWSkinListeBoutonImage*, NombreBoutonsInternes> FBoutons{};
    std::array<TVWSkinListeBoutonImage*, NombreBoutonsNiveaux>  FBoutonsNiveaux{};
    struct TSauvegardeBouton
    {
        QPointer<TVWFlatBoutonImage> Bouton;
        bool Enabled = false;
        bool Down = false;
    };
    std::unique_ptr<QList<TSauvegardeBouton>> FSauvegardeBoutons;
};

// The hint of the level button n: "Réduire / Déployer le 1er niveau", "... le 2ème niveau"...
QString HintBoutonNiveau(int32_t ANiveau);
