#include "CommunProduits/Affichage/ecransprincipaux/TuningEcranPrincipaux2022.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "application/FichePrincipale.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <memory>

VW_RESOURCESTRING(SSupprimerAppareilsEnregistres, "Supprimer également tous les appareils ou navigateurs enregistrés");
VW_RESOURCESTRING(SSaisirNouveauCodePIN, "l'utilisateur devra saisir à nouveau le nouveau code PIN sur tous ses appareils");

namespace {

bool DemarrerDeplacementSysteme(QWidget* AFiche)
{
    QWindow* fenetre = AFiche ? AFiche->windowHandle() : nullptr;
    return fenetre && fenetre->startSystemMove();
}

TBorderPanel::TDemarreurDeplacement GDemarreurBande = &DemarrerDeplacementSysteme;

} // namespace

// ---- TBoutonSansImageEcranPrincipaux ------------------------------------------------------------

TBoutonSansImageEcranPrincipaux::TBoutonSansImageEcranPrincipaux(QWidget* AOwner, const QString& ACaption,
                                                                 TColor AFaceColor, TColor ACouleurLibelleSurvol,
                                                                 TColor ACouleurLibelle)
    : inherited(AOwner), CouleurLibelleSurvol(ACouleurLibelleSurvol), CouleurLibelle(ACouleurLibelle), Libelle(ACaption)
{
    SetFaceColor(AFaceColor);
    SetTabStop(false);
    SetDrawButtonFace(true);
    SetFaceStyle(TypeFaceStyle::fsRounded);
    SetCaptionLayout(TypeFlatTextLayout::ftlRight);
    SetCaptionLineCount(1);
    if (parentWidget()) SurNouveauParent();
}

bool TBoutonSansImageEcranPrincipaux::event(QEvent* AEvent)
{
    const bool r = inherited::event(AEvent);
    if (AEvent->type() == QEvent::ParentChange && parentWidget()) SurNouveauParent();
    return r;
}

void TBoutonSansImageEcranPrincipaux::SurNouveauParent()
{
    TFont police = Font();
    police.Style.Inclure(TFontStyle::fsBold);
    police.SetSize(9);
    police.Name = QStringLiteral("Tahoma");
    SetFont(police);
    SetCaption(Libelle);
    SetAutosize(true);
    AjusterTaille();
    SetAutosize(false);
    resize(width(), std::max(0, parentWidget()->height() - 4));
}

void TBoutonSansImageEcranPrincipaux::TracerBouton(TCanvas& ACanvas)
{
    const TRect r = Bounds(0, 0, width(), height());
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = FaceColor();
    ACanvas.FillRect(r);
    ACanvas.Brush.Color = clWhite;
    ACanvas.Pen.Color = clWhite;
    TracerFormeGDIPlus(ACanvas, r, 255, ScaleSelonDPI(14));
    ACanvas.Font = Font();
    const bool survol = Etats().Contient(TypeEtatFlatBouton::ebPressed) || Etats().Contient(TypeEtatFlatBouton::ebMouseOn);
    ACanvas.Font.Color = survol ? CouleurLibelleSurvol : CouleurLibelle;
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    TracerTexteDansRect(ACanvas, r, Caption(), TAlignment::taCenter, {}, clNone);
}

void TBoutonSansImageEcranPrincipaux::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TPainterCanvas c(p, Bounds(0, 0, width(), height()));
    TracerBouton(c);
}

// ---- TBorderPanel --------------------------------------------------------------------------------

TBorderPanel::TBorderPanel(QWidget* AOwner) : inherited(AOwner), FicheADeplacer(AOwner)
{
    resize(AOwner ? AOwner->width() : width(), 24);
    setFixedHeight(24);
    DefinirAlignement(this, TAlign::alTop);
}

TBorderPanel::TDemarreurDeplacement TBorderPanel::DefinirDemarreurDeplacement(TDemarreurDeplacement ADemarreur)
{
    return std::exchange(GDemarreurBande, ADemarreur ? ADemarreur : &DemarrerDeplacementSysteme);
}

void TBorderPanel::mousePressEvent(QMouseEvent* AEvent)
{
    AEvent->accept();
    if (AEvent->button() != Qt::LeftButton || !FicheADeplacer) return;
    // A press a disabled button let through is not one on the band: a window move would take the
    // keyboard from the dialog that disabled it.
    if (const QWidget* enfant = childAt(AEvent->position().toPoint()); enfant && !enfant->isEnabled()) return;
    if (QWidget* capture = QWidget::mouseGrabber()) capture->releaseMouse();
    GDemarreurBande(FicheADeplacer->window());
}

void TBorderPanel::Tracer(TCanvas& ACanvas)
{
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = CouleurBande;
    ACanvas.FillRect(Bounds(0, 0, width(), height()));
}

// ---- Helpers ------------------------------------------------------------------------------------

void AppliquerCouleursBarreOutils(TVWToolBar* ABarre, bool AActive)
{
    if (!ABarre) return;
    ABarre->CouleurFondBarre = HtmlColor(0x4B4B4B);
    ABarre->CouleurTexteBarre = AActive ? clWhite : HtmlColor(0xC5C5C5);
    ABarre->update();
}

void PlacerBoutonADroite(QWidget* AControle, QWidget* ABouton)
{
    if (!AControle || !ABouton) return;
    ABouton->move(AControle->x() + AControle->width(), AControle->y());
}

QString CorpsConfirmationNouveauCodePIN(const QString& AMessage)
{
    return Format(QStringLiteral("<p>%s</p><input type=\"checkbox\" value=\"1\" id=\"CB_Suppression\" checked/>"
                                 "<label>%s <span style=\"font-style: italic; color: #444444;\">(%s)</span></label>"),
                  {TexteVersHTML(AMessage), LoadResString(SSupprimerAppareilsEnregistres), LoadResString(SSaisirNouveauCodePIN)});
}

bool ConfirmerNouveauCodePIN(const QString& AMessage, bool& ASupprimerAppareils)
{
    std::unique_ptr<TVWConfirmationNCheckBox> boite(
        CreerFiche<TVWConfirmationNCheckBox>(FichePrincipale(), TVWBDBoutons{TVWBDBouton::VWBYes, TVWBDBouton::VWBNo}));
    INCheckBoxable& corps = *boite;
    corps.SetDisplayHTML(true);
    corps.SetTexteMessage(CorpsConfirmationNouveauCodePIN(AMessage));
    boite->Afficher(true);
    const bool oui = TVWCustomBoiteDeDialogue::GetModalResultBouton(boite->ModalResultBouton()) == mrYes;
    ASupprimerAppareils = boite->NCheckBox()->GetHtmlNodeChecked(QStringLiteral("CB_Suppression"));
    return oui;
}

uint16_t GlypheModeDoubleAuthentification(TypeModeGestionDoubleAuthentification AMode)
{
    switch (AMode) {
    case TypeModeGestionDoubleAuthentification::MGDA_Inactive: return 0xE98A;
    case TypeModeGestionDoubleAuthentification::MGDA_NotificationSeulement: return 0xE996;
    case TypeModeGestionDoubleAuthentification::MGDA_SaisieCodePIN: return 0xE997;
    default: return 0;
    }
}
