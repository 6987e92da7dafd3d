#pragma once
// The selection dialog: a skinned form around one selection list frame, with a row of buttons
// (cancel or close, validate, an optional custom one) and optionally one additional control
// beside the list. It is opened under the control the user clicked (the anchor), sizes itself
// around the list, stays inside its monitor's work area and closes when the choice is
// validated, cancelled or, as a pop-up, when another window becomes active. The dialog is the
// list's container and reacts to its notifications.
//
//     auto* d = TVWSelec::CreateSurControle(QStringLiteral("Choix"), bouton);
//     const int32_t r = d->Executer(contenu, {TypeOptionSelec::cSelecModale}, {});   // 1 validated, 2 cancelled, 3 failed
//     delete d;
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "core/EnumSet.h"

#include <QPointer>
#include <functional>

class QEventLoop;
class TVWButton;
class TVWFlatBoutonImage;
class TVWSkinPanel;
class TContenuSelecSimple;
class TContenuSelecStrings;

VW_ENUM(TypeOptionSelec, uint8_t, cSelecModale, cSelecResterSurPerteFocus, cSelecAutodetruire, cSelecDetruireContenu,
        cSelecResizeable, cSelecAvecBoutonFermer, cSelecSansAdapterHauteurListe);
using TypeOptionsSelec = EnumSet<TypeOptionSelec>;

VW_ENUM(TypeResultatActionCustom, uint8_t, cActionNeutre, cActionMajGarderSelection, cActionMajOublierSelection);
// Run by the custom button with the inner list's client rectangle.
using TypeActionCustom = std::function<TypeResultatActionCustom(const TRect&)>;

class TVWSelec : public TAvecInterfaces<TVWSkinForm, IContainerListeSelec>
{
    VW_CLASS(TVWSelec, TVWSkinForm)
public:
    // Results of a run.
    static constexpr int32_t cResultatValide = 1;
    static constexpr int32_t cResultatAnnule = 2;
    static constexpr int32_t cResultatEchec = 3;
    // The gap between the anchor's corner and the dialog's placed by it.
    static constexpr int32_t cDecalageAncrage = 5;

    // ASkinData nil: the skin manager's number 1 when one is registered. ARect the anchor on the
    // screen, empty for none.
    TVWSelec(QObject* AOwner, const QString& ACaption, TVWSkinData* ASkinData, const TRect& ARect);
    ~TVWSelec() override;
    // Owned by the foreground form.
    static TVWSelec* CreateSurRect(const QString& ACaption, const TRect& ARect);
    // Anchored on the control's screen rectangle; no anchor without a control.
    static TVWSelec* CreateSurControle(const QString& ACaption, QWidget* AControle);

    // ---- Components
    QWidget*            PanelBoutons = nullptr;
    TVWButton*          BoutonFermer = nullptr;
    TVWButton*          BoutonValider = nullptr;
    TVWButton*          BoutonCustom = nullptr;
    TVWFlatBoutonImage* BoutonAide = nullptr;
    TVWSkinPanel*       PanelPrincipal = nullptr;
    TListeSelec*        Liste() const { return FListe; }

    // ---- Runs; the result: 1 validated, 2 cancelled or closed, 3 the content failed or the
    // dialog went away, 0 a self-destroying dialog that stays shown.
    int32_t Executer(TContenuSelec* AContenu, TypeOptionsSelec AOptionsSelec, TypeOptionsListeSelec AOptionsListe);
    // The chosen line, or AValeurDefaut when cancelled or when nothing was chosen.
    int32_t ChoisirDansContenuSimple(TContenuSelecSimple* AContenu, int32_t ANbLignes, int32_t ALigneInitiale,
                                     int32_t AValeurDefaut, TypeOptionsSelec AOptionsSelec,
                                     TypeOptionsListeSelec AOptionsListe, int32_t ALargeurMin);
    // The chosen lines; empty when cancelled.
    TypeLignesSelec ChoisirDansContenuStrings(TContenuSelecStrings* AContenu, int32_t ANbLignes,
                                              const TypeLignesSelec& ALignes, int32_t& AResultat,
                                              TypeOptionsSelec AOptionsSelec, TypeOptionsListeSelec AOptionsListe);
    TypeLignesSelec ChoisirDansContenuStrings(TContenuSelecStrings* AContenu, int32_t ANbLignes,
                                              const TypeLignesSelec& ALignes, TypeOptionsSelec AOptionsSelec,
                                              TypeOptionsListeSelec AOptionsListe);

    void SetActionCustom(const QString& ACaption, TypeActionCustom AAction);
    // The control is not owned: it is given back (unparented) when the dialog goes.
    void SetControleAdditionnel(QWidget* AControle, TAlign AAlign, bool APlacer);
    void Fermer(int32_t AResultat);
    void ActualiserOuFermer(bool AGarderSelection);

    TypeOptionsSelec OptionsSelec() const { return FOptionsSelec; }
    const TRect& RectAncrage() const { return FRectAncrage; }
    bool EnExecution() const { return FEnExecution; }
    bool Redimensionne() const { return FRedimensionne; }

    // ---- Sizing
    QSize GetTailleHorsListe() const;
    int32_t GetLargeurDecor() const;
    int32_t GetHauteurDecor() const;
    int32_t GetLargeurBoutons() const;
    // The work area of the dialog's monitor.
    QRect GetMoniteur();

    // ---- The buttons (the tests click them)
    void BoutonValiderClick(QObject* ASender = nullptr);
    void BoutonFermerClick(QObject* ASender = nullptr);
    void BoutonCustomClick(QObject* ASender = nullptr);

    // ---- IContainerListeSelec
    void SurResultatRemplissage(TListeSelec* AListe, int32_t AEtat) override;
    void SurChangementSelection(TListeSelec* AListe) override;
    void SurRedimensionnementListe(TListeSelec* AListe, int32_t ALargeur, int32_t AHauteur) override;
    void SurEtatEdition(TListeSelec* AListe, bool AEdition) override;
    void SurModificationContenu(TListeSelec* AListe, int32_t AGenre, int32_t AValeur) override;

    uint8_t AjusterALaZoneDeTravail() override { return 0; }   // the dialog fits itself
    void TerminerCreation() override;

protected:
    bool EstReferenceModale() override { return FRectAncrage.IsEmpty(); }
    void PeutAjusterALaZoneDeTravail(bool& APermis) override { APermis = false; }
    void AvantAffichage() override;
    void AppliquerPosition() override;

    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    int32_t Afficher();
    // The choice runs: the dialog neither destroys itself nor stays open on focus loss, and
    // Valider answers 1.
    void PreparerChoix(TypeOptionsSelec AOptionsSelec);
    int32_t AfficherChoix();
    void Disposer();
    void AppliquerContraintes();
    void AjusterAListe(bool APlacer, bool AHauteurCourante);
    void AjusterTaille(int32_t AH0, int32_t ALargeur, int32_t AHauteur);
    void PlacerControleAdditionnel();
    void PlacerSurAncrage();
    // The frame around the dialog's client area; none while it is not shown.
    QMargins MargesCadre() const;
    // Placed again by its last anchor once the window manager's frame is known.
    void PlacerSelonCadre();
    bool ContraindreALaZoneDeTravail(int32_t AHauteurMin);
    void SelecCanResize(const QSize& AAncienne, const QSize& ANouvelle);
    void TerminerAttente();
    bool ControleEnHautOuEnBas() const;
    // The window now active is one the dialog opened itself (a message, an editor's window).
    bool ActiveEstDescendante() const;

    TListeSelec*        FListe = nullptr;
    TypeOptionsSelec    FOptionsSelec;
    TRect               FRectAncrage;
    QPointer<QWidget>   FControleAdditionnel;
    TAlign              FAlignControle = TAlign::alNone;
    int32_t             FLargeurControle = 0;
    int32_t             FHauteurControle = 0;
    int32_t             FLargeurControleInitiale = 0;
    int32_t             FHauteurControleInitiale = 0;
    int32_t             FLargeurListe = 0;
    bool                FEnExecution = false;
    bool                FRedimensionne = false;
    bool                FAjusteUneFois = false;
    TypeActionCustom    FActionCustom;

    // The resize handlers of the form: detached while the dialog sizes itself.
    bool                FDispositionSuspendue = false;
    // OnCanResize: attached when a resizeable dialog is activated, detached at show time.
    bool                FCanResizeAttache = false;
    // Placed by its anchor: the base's own placement is not applied over it.
    bool                FPlaceParAncrage = false;
    // Placed before its frame was known: the anchor it was placed by.
    TRect               FAncragePlace;
    bool                FCadreAttendu = false;
    // The close button commits the choice: the list's report must not close the dialog.
    bool                FValidationAvantFermeture = false;
    QEventLoop*         FBoucle = nullptr;   // the wait of a non-modal run
    TVWSkinData*        FSkinDataDemandee = nullptr;
    bool                FControlePossede = false;   // the additional control was made on the dialog
    bool                FContrainteEnCours = false;
};
