#include "CommunProduits/Affichage/ecransprincipaux/FicheCPAssistance.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"

#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/graphiques/DrawingZone.h"
#include "CommunProduits/Affichage/graphiques/OrnaFontImage.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "core/ResourceString.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

VW_RESOURCESTRING(SAssistanceEnCeMoment, "EN CE MOMENT");
VW_RESOURCESTRING(SAssistanceReponses, "LES RÉPONSES À MES QUESTIONS");
VW_RESOURCESTRING(SAssistanceServicePersonnalise, "SERVICE PERSONNALISÉ");
VW_RESOURCESTRING(SAssistanceBienvenue, "BIENVENUE DANS LE SERVICE D'ASSISTANCE");

namespace {

constexpr int32_t HauteurFlowConception = 144;
constexpr int32_t HauteurPanelTitre = 26;
constexpr TColor CouleurTitreSection = HtmlColor(0x515459);
constexpr TColor CouleurFaceClaire = HtmlColor(0xF6F6F6);
constexpr TColor CouleurFondFiche = HtmlColor(0x4B4B4B);
constexpr TColor CouleurFondService = HtmlColor(0xD9DBDC);

QString NomImageFooter() { return QStringLiteral("AssistanceLogoVelloria"); }

bool Visible(TActionAssistance* AAction)
{
    return AAction->Visibilite() != TypeGenreVisibiliteActionAssistance::GVAA_Invisible;
}

} // namespace

// ---- Controls of the actions ----------------------------------------------------------------------

void TFlatBoutonAssistance::Click()
{
    inherited::Click();
    if (FActionAssistance) FActionAssistance->Execute();
}

void TLabelLienAssistance::Click()
{
    TVWLabel::Click();
    if (FActionAssistance) FActionAssistance->Execute();
}

void TFlowPanelAssistance::Tracer(TCanvas& ACanvas)
{
    if (Couleur != clNone) {
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
        ACanvas.Brush.Color = Couleur;
        ACanvas.FillRect(Bounds(0, 0, width(), height()));
    }
    inherited::Tracer(ACanvas);
}

void TFlowPanelAssistance::Disposer(const QRect& AZone)
{
    // left to right, top to bottom, each child taking its margins around it
    int32_t x = 0, y = 0, ligne = 0;
    for (QWidget* enfant : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!enfant->isVisibleTo(this)) continue;
        const TAlignementControle a = AlignementDe(enfant);
        const QMargins m = a.AvecMarges ? a.Marges : QMargins();
        const int32_t l = enfant->width() + m.left() + m.right();
        const int32_t h = enfant->height() + m.top() + m.bottom();
        if (x > 0 && x + l > AZone.width()) {
            y += ligne;
            x = 0;
            ligne = 0;
        }
        enfant->move(AZone.left() + x + m.left(), AZone.top() + y + m.top());
        x += l;
        ligne = std::max(ligne, h);
    }
}

// ---- TFicheAssistance -------------------------------------------------------------------------------

TFicheAssistance::TFicheAssistance(QObject* AOwner, IGestionSkin* AGestionSkin, IFournisseurActionsAssistance* AFournisseur)
    : inherited(AOwner, 1), GestionSkin(AGestionSkin)
{
    SetSansBordure(true);
    SetMaximiser(false);
    SetPosition(TPosition::poMainFormCenter);
    SetKeyPreview(true);
    setMinimumSize(100, 100);
    resize(LargeurConception, HauteurConception);
    QWidget* contenu = Contenu();
    contenu->setContentsMargins(1, 1, 1, 1);
    contenu->resize(LargeurConception, HauteurConception);
    contenu->installEventFilter(this);

    DZHeader = new TVWDrawingZone(contenu);
    DZHeader->setObjectName(QStringLiteral("DZHeader"));
    DefinirAlignement(DZHeader, TAlign::alTop);
    DZHeader->setGeometry(1, 1, LargeurConception - 2, 66);
    DZHeader->OnCustomDraw = [this](TVWDrawingZone*, TCanvas& ACanvas, TDrawContexts) { TracerEntete(ACanvas); };
    DZHeader->installEventFilter(this);

    FlowQuestions = CreerSection(PanelTitreQuestions, ImgQuestions, LblQuestions, LoadResString(SAssistanceEnCeMoment));
    FlowReponses = CreerSection(PanelTitreReponses, ImgReponses, LblReponses, LoadResString(SAssistanceReponses));
    FlowService = CreerSection(PanelTitreService, ImgServices, LblServices, LoadResString(SAssistanceServicePersonnalise));

    BtnClose = new TVWFlatBoutonImage(contenu);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->resize(20, 20);
    BtnClose->SetTabStop(false);
    BtnClose->OnClick = TNotifyEvent::De<&TFicheAssistance::FermerDepuis>(this);

    PanelFooter = new TVWSkinPanel(contenu);
    PanelFooter->setObjectName(QStringLiteral("PanelFooter"));
    DefinirAlignement(PanelFooter, TAlign::alBottom);
    PanelFooter->setContentsMargins(6, 6, 6, 6);
    PanelFooter->setGeometry(1, HauteurConception - 1 - 43, LargeurConception - 2, 43);
    ImgFooter = new QLabel(PanelFooter);
    ImgFooter->setObjectName(QStringLiteral("ImgFooter"));

    // 2. the header's logo, the skin manager
    if (AFournisseur) ImageEntete = GetImageCache(AFournisseur->GetNomImageEntete());
    // 3. glyphs
    BtnClose->SetGlyphe(0xE98A, clWhite);
    ImgQuestions->SetInfoChar(TypeInfoChar::CreateBasic(0xF06A, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio{}));
    ImgReponses->SetInfoChar(TypeInfoChar::CreateFull(0xE979, TypeOrnaFontSuperposition::fsQuestion,
                                                      TVerticalAlignment::taAlignBottom, TypeOrnaFontColor::fcNone,
                                                      TypeOrnaFontState::efsNormal));
    ImgServices->SetInfoChar(TypeInfoChar::CreateBasic(0xF2BD, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio{}));
    // 4. colours
    const TJeuxCouleurs cs = GestionSkin ? GestionSkin->GetJeuCouleursCourant() : TJeuxCouleurs{};
    FlowQuestions->Couleur = cs.CouleurMoyen;
    FlowReponses->Couleur = clWhite;
    FlowService->Couleur = CouleurFondService;
    BtnClose->SetFaceColor(CouleurFondFiche);
    // the form's colour, under the white links; in the dark mode the links take the link
    // colour, which reads on the window's black and not on that grey
    PanelFooter->SetColor(EstModeSombre() ? CouleurFond() : CouleurFondFiche);

    // 6. the four lists, in this order
    if (AFournisseur) {
        ActionsQuestion = AFournisseur->GetActionsQuestion();
        ActionsReponse = AFournisseur->GetActionsReponse();
        ActionsService = AFournisseur->GetActionsService();
        ActionsFooter = AFournisseur->GetActionsFooter();
    }
    // 7. questions: the last five count, the visible ones get buttons
    FlowQuestions->setVisible(!ActionsQuestion.empty());
    if (!ActionsQuestion.empty()) {
        const int32_t hauteur = HauteurFlowConception - 2 * HauteurPanelTitre;
        const size_t n = ActionsQuestion.size();
        for (size_t i = n > 5 ? n - 5 : 0; i < n; ++i)
            if (Visible(ActionsQuestion[i].get()))
                CreerBoutonAction(ActionsQuestion[i].get(), FlowQuestions, 5, hauteur, CouleurFaceClaire,
                                  ActionsQuestion[i]->FCaptionClr, TypeFlatTextLayout::ftlBottom, TypeFaceStyle::fsRoundRect);
    }
    // 8. answers
    const int32_t colonnes = ColonnesReponses(ActionsReponse.size());
    for (const auto& a : ActionsReponse)
        if (Visible(a.get()))
            // white on the set's medium shade, unless that shade is too light to carry it
            CreerBoutonAction(a.get(), FlowReponses, colonnes, HauteurFlowConception - 2 * HauteurPanelTitre, cs.CouleurMoyen,
                              CouleurLisibleSur(cs.CouleurMoyen, clWhite), TypeFlatTextLayout::ftlBottom,
                              TypeFaceStyle::fsRoundRect);
    // 9. services: three lines of text high
    TFont police;
    police.SetSize(10);
    const int32_t hauteurTexte = [&police] {
        QImage mesure(1, 1, QImage::Format_ARGB32);
        TPainterCanvas c(&mesure);
        c.Font = police;
        return c.TextHeight(QStringLiteral("0"));
    }();
    for (const auto& a : ActionsService)
        if (Visible(a.get()))
            CreerBoutonAction(a.get(), FlowService, 3, 3 * hauteurTexte, CouleurFaceClaire, CouleurTitreSection,
                              TypeFlatTextLayout::ftlRight, TypeFaceStyle::fsRounded);
    // 10. footer
    for (const auto& a : ActionsFooter)
        if (Visible(a.get())) CreerControleFooter(a.get());
    // 11. the footer's logo gives its height
    if (TVWPngImage* logo = GetImageCache(NomImageFooter()); logo && !logo->Empty()) {
        ImgFooter->setPixmap(QPixmap::fromImage(logo->Image()));
        PanelFooter->resize(PanelFooter->width(), logo->Height() + 12);
    }
    OrdonnerFooter();
    // 12. heights from the content, then the form's
    for (auto [flow, libelle] : {std::pair{FlowQuestions, LblQuestions}, std::pair{FlowReponses, LblReponses},
                                 std::pair{FlowService, LblServices}}) {
        flow->Realigner();
        flow->resize(flow->width(), CalculerTailleMinimale(flow, true).Y + libelle->height() / 2);
    }
    Disposer();
    const int32_t hauteur = CalculerTailleMinimale(contenu, true).Y;
    resize(LargeurConception, hauteur);
    contenu->resize(LargeurConception, hauteur);
    Disposer();
}

TFicheAssistance::~TFicheAssistance()
{
    // the controls keep raw pointers to the actions: they go first
    for (QWidget* w : {static_cast<QWidget*>(FlowQuestions), static_cast<QWidget*>(FlowReponses),
                       static_cast<QWidget*>(FlowService), static_cast<QWidget*>(PanelFooter)})
        delete w;
    ActionsQuestion.clear();
    ActionsReponse.clear();
    ActionsService.clear();
    ActionsFooter.clear();
}

void TFicheAssistance::FermerDepuis(QObject*)
{
    close();
}

TFlowPanelAssistance* TFicheAssistance::CreerSection(TVWSkinPanel*& APanelTitre, TVWOrnaFontImage*& AImage,
                                                     TVWLabel*& ALibelle, const QString& ATitre)
{
    auto* flow = new TFlowPanelAssistance(Contenu());
    DefinirAlignement(flow, TAlign::alTop);
    flow->setGeometry(1, 0, LargeurConception - 2, HauteurFlowConception);
    APanelTitre = new TVWSkinPanel(flow);
    DefinirAlignement(APanelTitre, TAlign::alTop);
    DefinirMarges(APanelTitre, true);
    APanelTitre->resize(flow->width() - 6, HauteurPanelTitre);
    AImage = new TVWOrnaFontImage(APanelTitre);
    AImage->resize(35, 20);
    ALibelle = new TVWLabel(APanelTitre);
    ALibelle->SetLayout(TVerticalAlignment::taVerticalCenter);
    TFont police = ALibelle->Font();
    police.SetSize(12);
    police.Style.Inclure(TFontStyle::fsBold);
    // the dark mode's section bands are black: its text colour there
    police.Color = EstModeSombre() ? CouleurTexte(true) : CouleurTitreSection;
    ALibelle->SetFont(police);
    ALibelle->SetCaption(ATitre);
    DisposerSection(APanelTitre, AImage, ALibelle);
    return flow;
}

void TFicheAssistance::DisposerSection(TVWSkinPanel* APanelTitre, TVWOrnaFontImage* AImage, TVWLabel* ALibelle)
{
    AImage->move(0, (APanelTitre->height() - AImage->height()) / 2);
    ALibelle->setGeometry(AImage->width(), 0, std::max(0, APanelTitre->width() - AImage->width()), APanelTitre->height());
}

void TFicheAssistance::CreerBoutonAction(TActionAssistance* AAction, TFlowPanelAssistance* AFlow, int32_t AColonnes,
                                         int32_t AHauteur, TColor AFace, TColor ALibelle, TypeFlatTextLayout ALayout,
                                         TypeFaceStyle AStyle)
{
    auto* b = new TFlatBoutonAssistance(AFlow);
    b->FActionAssistance = AAction;
    DefinirMarges(b, true, QMargins(8, 0, 8, 6));
    if (AAction->FImgAssistance) b->SetImage(AAction->FImgAssistance);
    b->SetAutosize(false);
    b->SetCaption(AAction->FCaption);
    b->SetCaptionLineCount(2);
    b->SetCaptionLayout(ALayout);
    const int32_t largeur = (AFlow->width() - 1 - AColonnes * (8 + 8)) / AColonnes;
    b->resize(largeur, AHauteur);
    b->SetTabStop(false);
    b->SetDrawButtonFace(true);
    b->SetFaceColor(AFace);
    TFont police = b->Font();
    police.Color = ALibelle;
    police.SetSize(10);
    police.Style.Inclure(TFontStyle::fsBold);
    b->SetFont(police);
    b->SetFaceStyle(AStyle);
    // the enabled state is the action's business when it runs, not the button's
    b->show();
}

void TFicheAssistance::CreerControleFooter(TActionFooter* AAction)
{
    const bool actif = AAction->Visibilite() != TypeGenreVisibiliteActionAssistance::GVAA_VisibleDisabled;
    QWidget* controle = nullptr;
    if (AAction->FCtrlFooter == TypeCtrlFooter::cfFlat) {
        auto* b = new TFlatBoutonAssistance(PanelFooter);
        b->FActionAssistance = AAction;
        if (AAction->FImgAssistance) b->SetImage(AAction->FImgAssistance);
        DefinirMarges(b, true, QMargins(3, 0, 0, 0));
        b->SetHint(AAction->FCaption);
        b->SetDrawButtonFace(false);
        b->SetTabStop(false);
        b->SetEnabled(actif);
        controle = b;
    } else {
        auto* l = new TLabelLienAssistance(PanelFooter);
        l->FActionAssistance = AAction;
        DefinirMarges(l, true, QMargins(3, 0, 3, 0));
        l->SetLblStyle(TypeLblStyle::lHyperText);
        l->SetLayout(TVerticalAlignment::taVerticalCenter);
        TFont police = l->Font();
        police.Color = clWhite;
        police.SetSize(9);
        l->SetFont(police);
        l->SetCaption(AAction->FCaption);
        l->setEnabled(actif);
        l->resize(std::max(l->sizeHint().width(), 20), l->height());
        controle = l;
    }
    DefinirAlignement(controle, TAlign::alRight);
    controle->show();
}

void TFicheAssistance::OrdonnerFooter()
{
    // buttons first, nearest the right edge, then the links, each kind in the panel's order
    QList<QWidget*> boutons, liens;
    for (QWidget* w : PanelFooter->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<TFlatBoutonAssistance*>(w)) boutons.append(w);
        else if (dynamic_cast<TLabelLienAssistance*>(w)) liens.append(w);
    }
    const int32_t haut = PanelFooter->contentsMargins().top();
    const int32_t hauteur = PanelFooter->height() - haut - PanelFooter->contentsMargins().bottom();
    for (QWidget* w : boutons + liens) w->setGeometry(w->x(), haut, w->width(), hauteur);
    const int32_t fin = EmpilerControles(boutons + liens);
    const int32_t gauche = PanelFooter->contentsMargins().left();
    const int32_t droite = boutons.isEmpty() && liens.isEmpty() ? PanelFooter->width() - PanelFooter->contentsMargins().right() : fin;
    ImgFooter->setGeometry(gauche, haut, std::max(0, droite - gauche), hauteur);
}

void TFicheAssistance::Disposer()
{
    QWidget* contenu = Contenu();
    const QMargins p = contenu->contentsMargins();
    const int32_t largeur = contenu->width() - p.left() - p.right();
    int32_t y = p.top();
    DZHeader->setGeometry(p.left(), y, largeur, DZHeader->height());
    y += DZHeader->height();
    for (TFlowPanelAssistance* flow : {FlowQuestions, FlowReponses, FlowService}) {
        if (!flow->isVisibleTo(contenu) && flow->isHidden()) continue;
        flow->setGeometry(p.left(), y, largeur, flow->height());
        y += flow->height();
    }
    const int32_t hauteurFooter = PanelFooter->height();
    PanelFooter->setGeometry(p.left(), contenu->height() - p.bottom() - hauteurFooter, largeur, hauteurFooter);
    OrdonnerFooter();
    BtnClose->setGeometry(width() - 2 * BtnClose->width(), BtnClose->height(), BtnClose->width(), BtnClose->height());
    BtnClose->raise();
}

QList<TFlatBoutonAssistance*> TFicheAssistance::BoutonsDe(QWidget* AFlow)
{
    QList<TFlatBoutonAssistance*> r;
    for (QWidget* w : AFlow->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (auto* b = dynamic_cast<TFlatBoutonAssistance*>(w)) r.append(b);
    return r;
}

void TFicheAssistance::TracerEntete(TCanvas& ACanvas)
{
    const TRect surface = Bounds(0, 0, DZHeader->width(), DZHeader->height());
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = CouleurFondFiche;
    ACanvas.FillRect(surface);
    ACanvas.Font.Color = clWhite;
    ACanvas.Font.SetSize(16);
    ACanvas.Font.Style.Inclure(TFontStyle::fsBold);
    const int32_t w = ACanvas.TextWidth(QStringLiteral("0"));
    TRect r = surface;
    r.Right -= (ImageEntete ? ImageEntete->Width() : 0) + 2 * w;
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    const TRect texte = TracerTexteDansRect(ACanvas, r, LoadResString(SAssistanceBienvenue), TAlignment::taCenter,
                                            {TypeOptionTexte::otUneLigne}, clNone);
    if (ImageEntete)
        TracerGraphicAjuste(ACanvas, texte.Right + w, 0, surface.Right, surface.Bottom, ImageEntete, TAlignment::taLeftJustify,
                            TVerticalAlignment::taVerticalCenter);
}

void TFicheAssistance::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TPainterCanvas c(p, Bounds(0, 0, width(), height()));
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = CouleurFondFiche;
    c.FillRect(Bounds(0, 0, width(), height()));
    // a one-pixel frame inside the padding
    c.Brush.Style = TBrushStyle::bsClear;
    c.Pen.Color = CouleurBordure();
    c.Pen.Width = 1;
    c.Rectangle(Bounds(0, 0, width(), height()));
}

bool TFicheAssistance::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    if (AObjet == DZHeader && AEvent->type() == QEvent::MouseButtonPress) {
        // the header drags the window with the left button
        DeplacerParSouris(static_cast<QMouseEvent*>(AEvent)->button());
        return true;
    }
    if (AObjet == Contenu() && AEvent->type() == QEvent::Resize && DZHeader) Disposer();
    return inherited::eventFilter(AObjet, AEvent);
}
