#pragma once
// The base of every window of the program except the main window (a dialog): its caption drawn
// in the client area, three border modes, its own placement (a remembered point, centred on the
// modal form it opens over, or at the mouse), fitting to the work area of its monitor with
// scroll bars when it is too large, a deferred notification once a resize has settled, the help
// button of a title panel, fading in, a toast, dragging by the client area, and Escape closes it.
//
// Forms are built in code: a form's constructor builds its controls on Contenu(), and forms are
// made through CreerFiche, which runs the end of the creation once the most derived constructor
// has run (a base constructor cannot reach the descendant's overrides):
//
//     auto* fiche = CreerFiche<TMaFiche>(proprietaire);
//
// InitialiserProprietes gives the defaults before a constructor builds anything: each level's
// constructor runs its own part, the base's one first.
#include "CommunProduits/Affichage/bulles/AfficherLibelle.h"
#include "CommunProduits/Affichage/conteneurs/PostResizeDiffere.h"
#include "CommunProduits/Affichage/conteneurs/Toast.h"
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/forms/ZoneDeTravail.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "core/EnumSet.h"
#include "core/Methode.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QPropertyAnimation;
class QScrollArea;
class QShortcut;
class TVWFlatBoutonImage;

VW_ENUM(TPosition, uint8_t, poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
        poDesktopCenter, poMainFormCenter, poOwnerFormCenter);
VW_ENUM(TFormBorderStyle, uint8_t, bsNone, bsSingle, bsSizeable);
VW_ENUM(TBorderIcon, uint8_t, biSystemMenu, biMinimize, biMaximize);
using TBorderIcons = EnumSet<TBorderIcon>;

// The form's own scroll bar: shown when the client is smaller than its range.
struct TBarreDefilementForm
{
    bool    Visible = false;
    int32_t Range = 0;
};

class TVWCustomForm : public QDialog, public TAvecInterfaces<TComposantInterfacable, IVWForm>
{
    VW_CLASS(TVWCustomForm, TComposantInterfacable)
public:
    // AOwner the application object: the main form when there is one. A form owner becomes
    // the popup parent.
    explicit TVWCustomForm(QObject* AOwner);
    ~TVWCustomForm() override;

    // Where the form's controls go: it fills the form, inside the form's own scroll area once a
    // scroll bar has been needed.
    QWidget* Contenu() const { return FContenu; }

    TPosition Position() const { return FPosition; }
    // The default positions become poDesigned, poDesktopCenter poScreenCenter; others ignored.
    void SetPosition(TPosition AValeur);
    bool Resizeable() const { return FResizeable; }
    void SetResizeable(bool AValeur);
    bool SansBordure() const { return FSansBordure; }
    void SetSansBordure(bool AValeur);
    bool Maximiser() const { return FMaximiser; }
    void SetMaximiser(bool AValeur);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int32_t AValeur);
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool AValeur);
    QWidget* PopupParent() const { return isWindow() ? parentWidget() : nullptr; }

    const QString& ShowCaption() const { return FShowCaption; }
    void SetShowCaption(const QString& AValeur);
    TypePCaptionFormat ShowCaptionFormat() const { return FShowCaptionFormat; }
    void SetShowCaptionFormat(TypePCaptionFormat AValeur);
    TAlignment ShowCaptionHAlign() const { return FShowCaptionHAlign; }
    void SetShowCaptionHAlign(TAlignment AValeur);
    TVerticalAlignment ShowCaptionVAlign() const { return FShowCaptionVAlign; }
    void SetShowCaptionVAlign(TVerticalAlignment AValeur);
    // Where the caption was last drawn; empty when none.
    const TRect& RectLibelle() const { return FRectLibelle; }

    const TBarreDefilementForm& HorzScrollBar() const { return FBarreH; }
    const TBarreDefilementForm& VertScrollBar() const { return FBarreV; }
    // The scrolled position of a bar.
    int32_t PositionBarreH() const;
    int32_t PositionBarreV() const;
    // The client size: the form less its shown scroll bars.
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;

    TNotifyEvent OnPostResize;
    TNotifyEvent OnBoutonAideTitreClick;
    // Asked before the form closes, unless the close is forced.
    TMethode<void(QObject*, bool&)> OnCloseQuery;

    void MemoriserPosition(const QPoint& APoint);
    bool AllerA(const QPoint& APoint);
    void DeplacerDans(int32_t AX, int32_t AY);
    void CentrerSur(QWidget* AFiche);
    void CentrerSurPopupParent() { CentrerSur(PopupParent()); }
    void SetAvecCadre(bool AValeur);
    bool AvecCadre() const { return FAvecCadre; }
    void SetAideTitre(const QString& AIdentifiant, TVWFlatBoutonImage* ABouton);
    const QString& IdentifiantAide() const { return FIdentifiantAide; }
    // Shows the form fading in over 200 ms; nothing when it is shown.
    void AfficherAnime();
    void AfficherEnFondu() { AfficherAnime(); }
    QPropertyAnimation* AnimationAffichage() const { return FAnimation; }
    // The left button lets the window manager move the window with the mouse; true when asked.
    bool DeplacerParSouris(Qt::MouseButton ABouton);
    void AfficherToast(uint8_t AType, const QString& ATexte, bool ABasDroite);
    void MasquerToast();
    // A form that is embedded in another control: no placement nor fitting any more.
    void Incorporer(QWidget* AParent);

    // IVWForm
    void SetFermetureForcee(bool AValeur) override { FFermetureForcee = AValeur; }
    bool GetFermetureForcee() override { return FFermetureForcee; }
    bool EstModale() override;

    // The form is brought inside its work area; answers the flags (DrapeauxAjustement).
    virtual uint8_t AjusterALaZoneDeTravail();
    // Posts the fitting to the work area, which runs later; a form that sizes itself to its
    // content does so here first.
    virtual void AjusterALaZoneDeTravailDiffere();
    bool PositionAppliquee() const { return FPositionAppliquee; }
    QWidget* FicheReference() const { return FFicheReference; }

    // Stands in for the window manager's move, which the offscreen platform cannot do.
    using TDemarreurDeplacement = bool (*)(QWidget* AFiche);
    static TDemarreurDeplacement DefinirDemarreurDeplacement(TDemarreurDeplacement ADemarreur);

    // The end of the creation (CreerFiche): the minimum size, then FinInitialisation.
    virtual void TerminerCreation();

protected:
    virtual void DoPostResize();
    virtual void InitialiserProprietes();
    virtual void AvantAffichage() {}
    virtual void FinInitialisation() {}
    // Escape is about to close the window (a dialog records its answer here).
    virtual void AvantEchap() {}
    virtual void AppliquerPosition();
    virtual void DesactiverStyleClient();
    virtual bool EstReferenceModale();
    virtual void PeutAjusterALaZoneDeTravail(bool& APermis);
    // The work area of the popup parent's monitor, else of the foreground form's, else its own.
    virtual QRect GetZoneDeTravail();
    // The vertical bar hidden (the form narrows by its width when it showed), range 0.
    void SupprimerAscenseurVertical();
    void SetPositionBarreV(int32_t APosition);

    void setVisible(bool AVisible) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void AppliquerBordure();
    void PreparerPosition();
    void RamenerDansLaZoneDeTravail();   // the queued 0x3400
    void AjusterApresBarres();           // the queued 0x3401
    void MontrerBarre(bool AHorizontale, int32_t ARange);
    void SupprimerBarreHorizontale();
    void SupprimerBarreVerticale();
    void MettreAJourBarresDefilement();
    void AppliquerBarres();
    void CreerDefilement();
    void SurEchap();
    void SurClicAideTitre(QObject* ASender);
    void Peindre();

    QScrollArea* FDefilement = nullptr;
    QWidget* FContenu;
    QShortcut* FEchap = nullptr;
    QPropertyAnimation* FAnimation = nullptr;
    TPostResizeDiffere FPostResize;
    TPosition FPosition = TPosition::poDesigned;
    TPosition FPositionAffichage = TPosition::poDesigned;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSingle;
    TBorderIcons FBorderIcons;
    int32_t FBorderWidth = 1;
    bool FKeyPreview = true;
    bool FResizeable = false;
    bool FSansBordure = false;
    bool FMaximiser = false;
    bool FStyleBordureRetire = false;
    bool FPositionAppliquee = false;
    bool FAvecCadre = false;
    bool FPointMemorise = false;
    bool FFermetureForcee = false;
    bool FPremierAffichageNote = false;
    QPoint FPoint;
    QPointer<QWidget> FFicheReference;
    QString FShowCaption;
    TypePCaptionFormat FShowCaptionFormat = TypePCaptionFormat::pcfDefault;
    TAlignment FShowCaptionHAlign = TAlignment::taCenter;
    TVerticalAlignment FShowCaptionVAlign = TVerticalAlignment::taVerticalCenter;
    TRect FRectLibelle;
    RefPtr<IToast> FToast;
    QString FIdentifiantAide;
    TBarreDefilementForm FBarreH;
    TBarreDefilementForm FBarreV;
};

// Makes a form and ends its creation.
template <typename T, typename... A>
T* CreerFiche(A&&... AArguments)
{
    T* fiche = new T(std::forward<A>(AArguments)...);
    fiche->TerminerCreation();
    return fiche;
}
