#pragma once
// The tab strip of display groups: one tab per visible display object of a collection. A click
// makes its object the collection's current one; resting the pointer on a text tab opens, after
// 1500 ms, a menu of the object's sub-objects (built from their sub-collections) from which a
// deeper object is chosen. The owner decides through OnQueryPageActivate whether a page may be
// activated and learns of activations through OnPageActivate. One process-wide timer, ticking
// every 100 ms, follows the tab under the pointer.
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/controles/InfoDebug.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "core/ClasseFinalisable.h"
#include "core/EnumSet.h"
#include "core/Methode.h"
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class QMenu;
class TCanvas;
class TGraphicTab;
class TVWControleCollectionAffichage;

VW_ENUM(TypeLook, uint8_t, lookMainForm, lookParam);
VW_ENUM(TOrientationGraphicTab, uint8_t, OGT_Horizontal, OGT_Vertical);

using TNotifyActionObjetAffichage = TMethode<void(TVWControleCollectionAffichage* ASender, TObjetAffichage* AObjetAffichage)>;
using TNotifyQueryActionObjetAffichage =
    TMethode<void(TVWControleCollectionAffichage* ASender, TObjetAffichage* AObjetAffichage, bool& AActiver)>;

// One per visible display object; it paints and measures itself.
class TGraphicTab : public QWidget
{
public:
    TGraphicTab(TVWControleCollectionAffichage* AControle, TObjetAffichage* AObjet);
    ~TGraphicTab() override;

    TObjetAffichage* Objet() const { return FObjet; }
    TVWControleCollectionAffichage* Controle() const { return FControle; }
    bool PeutOuvrirMenu() const { return FPeutOuvrirMenu; }
    const QString& Libelle() const { return FLibelle; }
    bool Survole() const { return FSurvole; }
    bool EnDestruction() const { return FEnDestruction; }
    bool BoutonEnfonce() const { return FBoutonEnfonce; }

    // Kind 0: the long caption; 1: the short one, or the long one when it is empty.
    QString GetLibelle(int32_t AGenre) const;
    // A text becomes the caption; none: the caption of the strip's kind. Then the length.
    void SetLibelle(const std::optional<QString>& ATexte);
    bool EstCourant() const;
    bool PointDansOnglet(QPoint APoint, bool AEnClient) const;
    // Bold, at the tab's font size: the width plus the margins, 40 at least.
    int32_t MesurerLibelle(const QString& ATexte) const;

    // The mouse entered or left the tab.
    void EntreeSouris();
    void SortieSouris();
    // Opens the hover menu when APoint (client) lies on a tab that may open one.
    void OuvrirMenu(QPoint APoint, bool& ATraite);
    void Clic();

    virtual void DessinerLibelle(TCanvas& ACanvas);
    // Nil when there is nothing to show or the building failed.
    virtual QMenu* CreerMenu();
    // Asked at each click: whether a click re-activates the current tab.
    virtual bool PeutReactiver() { return false; }
    // True keeps an open menu while the pointer is on the strip at that screen point.
    virtual bool GarderMenuOuvert(QPoint APointEcran);
    virtual void DessinerSeparateur(TCanvas& ACanvas);
    virtual void DessinerFondCourant(TCanvas& ACanvas);
    virtual void DessinerFondSurvol(TCanvas& ACanvas);
    virtual void DessinerFondNormal(TCanvas& ACanvas);
    virtual void AppliquerPolice(TCanvas& ACanvas);
    // The colour the caption is written on in the tab's present state; the caption keeps its
    // colour where it reads on it, and turns black or white where it does not.
    virtual TColor CouleurSousLibelle() const;
    TColor CouleurSurvol() const;
    virtual TRect GetRectLibelle(TCanvas& ACanvas);
    virtual int32_t GetLargeur(int32_t AGenre);

    // The whole tab on a canvas of its size.
    void Dessiner(TCanvas& ACanvas);

    // The tab's font: "DejaVu Sans", 10 points.
    static constexpr int32_t TaillePolice = 10;
    static const QString& NomPolice();

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void contextMenuEvent(QContextMenuEvent* AEvent) override;

    void RemplirMenu(QMenu* AParent, TCollectionAffichage* ACollection);
    void SurClicMenu(TObjetAffichage* AObjet);

private:
    TObjetAffichage* FObjet;
    TVWControleCollectionAffichage* FControle;
    bool FPeutOuvrirMenu;
    QString FLibelle;
    bool FBoutonEnfonce = false;
    bool FSurvole = false;
    bool FMenuAffiche = false;   // from the pop-up of its menu to its closing
    bool FEnDestruction = false;
};

// The process-wide timer of the tabs: created at the first mouse entry on a tab, freed when the
// program ends. It holds its tab by a guarded pointer, so a freed tab is forgotten.
class TUTabTimer : public QTimer
{
public:
    static constexpr int32_t Intervalle = 100;
    static constexpr int64_t DelaiOuvertureMs = 1500;

    static TUTabTimer* Instance();   // nil before the first mouse entry
    static TUTabTimer* Creer();

    // Whether a pop-up menu is shown.
    static bool MenuOuvert();
    // The tick: follows the remembered tab, opens or closes its menu.
    void TraiterTopSurvol();
    // The menu of the remembered tab has closed.
    void TerminerSurvol();
    // Stops and forgets the tab.
    void Arreter();

    TGraphicTab* Onglet() const { return FOnglet.data(); }
    void SetOnglet(TGraphicTab* AOnglet) { FOnglet = AOnglet; }
    int64_t TempsSurvol() const { return FTempsSurvol; }
    void SetTempsSurvol(int64_t A) { FTempsSurvol = A; }

    // What the tick reads from the desktop; tests replace them.
    static std::function<QPoint()> PositionCurseur;
    static std::function<bool()> ApplicationActive;
    static std::function<int64_t()> HeureMs;   // a clock of the time of day, in milliseconds

private:
    TUTabTimer();

    QPointer<TGraphicTab> FOnglet;
    int64_t FDerniereFermeture = 0;   // 0: never
    int64_t FTempsSurvol = 0;
};

class TVWControleCollectionAffichage : public QWidget, public TAvecInterfaces<TComposantInterfacable, IInfoDebug>
{
    VW_CLASS(TVWControleCollectionAffichage, TComposantInterfacable)
public:
    explicit TVWControleCollectionAffichage(QWidget* AOwner = nullptr);
    ~TVWControleCollectionAffichage() override;

    std::unique_ptr<TypeDicoDebug> GetInfosDebug() override { return nullptr; }

    TypeLook Look = TypeLook::lookMainForm;
    TNotifyQueryActionObjetAffichage OnQueryPageActivate;
    TNotifyActionObjetAffichage OnPageActivate;
    TNotifyActionObjetAffichage OnPageEnter;
    TNotifyActionObjetAffichage OnPageLeave;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment A);
    TOrientationGraphicTab Orientation() const { return FOrientation; }
    void SetOrientation(TOrientationGraphicTab A);

    TCollectionAffichage* Collection() const { return FCollection; }
    // Tabs in the reverse order of the collection.
    const QList<TGraphicTab*>& Onglets() const { return FOnglets; }
    int32_t GenreLibelle() const { return FGenreLibelle; }

    using TClasseOnglet = std::function<TGraphicTab*(TVWControleCollectionAffichage* AControle, TObjetAffichage* AObjet)>;
    void SetClasseOnglet(TClasseOnglet AClasse) { FClasseOnglet = std::move(AClasse); }

    virtual void ViderOnglets();
    virtual void Disposer();
    virtual bool PeutActiverPage(TGraphicTab* AOnglet);
    virtual void ActiverPage(TGraphicTab* AOnglet, bool AParametre);
    virtual void ApresChangementLibelles() {}
    virtual void MettreAJourOnglets(bool ASansReconstruction);

    void AffecterCollection(TCollectionAffichage* ACollection);
    TGraphicTab* GetOngletParAdresse(const QString& AAdresse, bool AForcer);
    TGraphicTab* TrouverOnglet(const TObjetAffichage* AObjet) const;
    TGraphicTab* TrouverOngletParId(const QString& AIdentifiant) const;

    // The strip's background, on a canvas of its size.
    void DessinerFond(TCanvas& ACanvas);

    // Enabled whatever its window's own state: a window disabled during a wait or under a
    // modal box neither greys the tabs nor loses the current page.
    static bool ActifDansSaFenetre(const QWidget* AWidget) { return AWidget->isEnabledTo(AWidget->window()); }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    TGraphicTab* NouvelOnglet(TObjetAffichage* AObjet);

    TCollectionAffichage* FCollection = nullptr;   // not owned
    TClasseOnglet FClasseOnglet;
    QList<TGraphicTab*> FOnglets;                   // owned
    int32_t FGenreLibelle = 0;
    int32_t FLargeurTotale = 0;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TOrientationGraphicTab FOrientation = TOrientationGraphicTab::OGT_Horizontal;
};
