#pragma once
// The support window: a borderless skinned window showing the product's support actions in three
// sections ("EN CE MOMENT", "LES RÉPONSES À MES QUESTIONS", "SERVICE PERSONNALISÉ") and a footer.
// It knows no action by itself: a provider hands it new action objects at each showing, and the
// window lays out one button or link per visible action and runs the action when it is clicked.
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/controles/FlowPanel.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/ecransprincipaux/ActionAssistance.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"

class QLabel;
class TVWDrawingZone;
class TVWOrnaFontImage;
class TVWSkinPanel;
class TGraphic;

class TFlatBoutonAssistance : public TVWFlatBoutonImage
{
    VW_CLASS(TFlatBoutonAssistance, TVWFlatBoutonImage)
public:
    using inherited::inherited;
    // The button's own click, then the action.
    void Click() override;

    TActionAssistance* FActionAssistance = nullptr;   // the window owns it
};

class TLabelLienAssistance : public TVWLabel
{
public:
    using TVWLabel::TVWLabel;
    void Click() override;

    TActionAssistance* FActionAssistance = nullptr;   // the window owns it
};

// A section's flow panel: its children flow with the margins they align with.
class TFlowPanelAssistance : public TVWFlowPanel
{
    VW_CLASS(TFlowPanelAssistance, TVWFlowPanel)
public:
    using inherited::inherited;
    TColor Couleur = clNone;   // none: the parent's
    void Tracer(TCanvas& ACanvas) override;

protected:
    void Disposer(const QRect& AZone) override;
};

class TFicheAssistance : public TVWSkinForm
{
    VW_CLASS(TFicheAssistance, TVWSkinForm)
public:
    static constexpr int32_t LargeurConception = 879;
    static constexpr int32_t HauteurConception = 552;

    // AFournisseur must not be nil.
    TFicheAssistance(QObject* AOwner, IGestionSkin* AGestionSkin, IFournisseurActionsAssistance* AFournisseur);
    ~TFicheAssistance() override;

    // Answers: seven columns for exactly seven entries (invisible ones included), else six.
    static int32_t ColonnesReponses(size_t ANombre) { return ANombre == 7 ? 7 : 6; }

    TVWDrawingZone* DZHeader = nullptr;
    TFlowPanelAssistance* FlowQuestions = nullptr;
    TFlowPanelAssistance* FlowReponses = nullptr;
    TFlowPanelAssistance* FlowService = nullptr;
    TVWSkinPanel* PanelTitreQuestions = nullptr;
    TVWSkinPanel* PanelTitreReponses = nullptr;
    TVWSkinPanel* PanelTitreService = nullptr;
    TVWOrnaFontImage* ImgQuestions = nullptr;
    TVWOrnaFontImage* ImgReponses = nullptr;
    TVWOrnaFontImage* ImgServices = nullptr;
    TVWLabel* LblQuestions = nullptr;
    TVWLabel* LblReponses = nullptr;
    TVWLabel* LblServices = nullptr;
    TVWFlatBoutonImage* BtnClose = nullptr;
    TVWSkinPanel* PanelFooter = nullptr;
    QLabel* ImgFooter = nullptr;

    RefPtr<IGestionSkin> GestionSkin;
    TGraphic* ImageEntete = nullptr;   // the image cache's, not owned
    TListeActionsAssistance<TActionQuestion> ActionsQuestion;
    TListeActionsAssistance<TActionReponse> ActionsReponse;
    TListeActionsAssistance<TActionService> ActionsService;
    TListeActionsAssistance<TActionFooter> ActionsFooter;

    // The buttons a section's flow panel holds, in flow order.
    static QList<TFlatBoutonAssistance*> BoutonsDe(QWidget* AFlow);
    // The header's drawing, on any canvas of the header's size.
    void TracerEntete(TCanvas& ACanvas);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    TFlowPanelAssistance* CreerSection(TVWSkinPanel*& APanelTitre, TVWOrnaFontImage*& AImage, TVWLabel*& ALibelle,
                                       const QString& ATitre);
    void CreerBoutonAction(TActionAssistance* AAction, TFlowPanelAssistance* AFlow, int32_t AColonnes, int32_t AHauteur,
                           TColor AFace, TColor ALibelle, TypeFlatTextLayout ALayout, TypeFaceStyle AStyle);
    void CreerControleFooter(TActionFooter* AAction);
    void OrdonnerFooter();
    void Disposer();
    void DisposerSection(TVWSkinPanel* APanelTitre, TVWOrnaFontImage* AImage, TVWLabel* ALibelle);
    void FermerDepuis(QObject* ASender);
};
