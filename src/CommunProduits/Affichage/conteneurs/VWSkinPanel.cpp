/*
 * Draws a skinned container panel and keeps it in step with its surroundings. Background, caption
 * and OnPaint go through one painting method that accepts any canvas, so a paint event and a
 * recording canvas follow the same path. The caption and colour setters only store a value and ask
 * for a repaint; a panel without a colour looks one up among its ancestors each time it paints. Qt
 * events drive the rest: font, enabled, show and resize notifications are sorted with a few flags
 * that tell the panel's own changes from inherited or internal ones.
 */
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "core/DictionnaireExtensions.h"

#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

TVWCustomSkinPanel::TVWCustomSkinPanel(QWidget* AOwner)
    : inherited(AOwner), FTransmetteur(std::make_unique<TVWTransmetteurActivation>(this))
{
    DesactiverDoubleBuffer(this, {});
    InitPoliceStandard(&FFont);
    // setFont sends FontChange at once, and event() would take it for a font chosen by the caller;
    // the flag keeps the caption format at pcfDefault.
    FPoliceInterne = true;
    setFont(QFontDepuisPolice(FFont));
    FPoliceInterne = false;
}

TVWCustomSkinPanel::~TVWCustomSkinPanel()
{
    Destroying();
    FToast = nullptr;
    // The accessors and event() test FTransmetteur for null, so a call that comes during the rest
    // of the destruction does nothing.
    FTransmetteur.reset();
}

void TVWCustomSkinPanel::SetCaption(const QString& AValeur)
{
    // Without the empty-name test, an unnamed panel could never have its caption cleared: the
    // empty text would equal its name and be refused.
    if (!objectName().isEmpty() && AValeur == objectName()) return;
    if (AValeur == FCaption) return;
    FCaption = AValeur;
    update();
}

void TVWCustomSkinPanel::SetCaptionFormat(TypePCaptionFormat AValeur)
{
    FCaptionFormat = AValeur;
    update();
}

void TVWCustomSkinPanel::SetShowCaption(bool AValeur)
{
    FShowCaption = AValeur;
    update();
}

void TVWCustomSkinPanel::SetAlignment(TAlignment AValeur)
{
    FAlignment = AValeur;
    update();
}

void TVWCustomSkinPanel::SetVerticalAlignment(TVerticalAlignment AValeur)
{
    FVerticalAlignment = AValeur;
    update();
}

void TVWCustomSkinPanel::SetColor(TColor AValeur)
{
    FColor = AValeur;
    update();
}

TColor TVWCustomSkinPanel::CouleurEffective() const
{
    if (FColor != clNone) return FColor;
    return CouleurFondSous(parentWidget());
}

namespace {

// What a group box's frame makes of the ground it is drawn on: the platform styles tint the
// inside of the frame (Fusion darkens #F8F8F8 to #F5F5F5), and a coloured text measured against
// the ground around the box would not read inside it. Drawn once per style and ground.
TColor FondDansCadreGroupe(const QGroupBox* ABoite, TColor ASous)
{
    // the skin's light and dark styles share their class: the sheet tells them apart
    static QHash<QString, TColor> connus;
    QStyle* style = ABoite->style();
    // The key must hold whatever the sampled colour depends on. Entries are never dropped, so the
    // first colour stored under a key is returned for the rest of the run.
    const QString cle = QStringLiteral("%1/%2/%3/%4")
                            .arg(QString::fromLatin1(style->metaObject()->className()), style->name())
                            .arg(qHash(qApp->styleSheet()))
                            .arg(ASous)
                        + (ABoite->isFlat() ? QStringLiteral("/plat") : QString());
    if (const auto it = connus.constFind(cle); it != connus.cend()) return *it;
    const TColor sous = ColorToRGB(ASous);
    // The box is drawn on a 120 by 120 copy of the ground and read back at (60, 90).
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(QColor(GetRValue(sous), GetGValue(sous), GetBValue(sous)));
    {
        QPainter painter(&image);
        QStyleOptionFrame cadre;
        cadre.initFrom(ABoite);
        // These lines overwrite what initFrom took from the box, so its size, or its being
        // disabled or focused, does not change the sample.
        cadre.rect = image.rect();
        cadre.state = QStyle::State_Enabled;
        cadre.features = ABoite->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        style->drawPrimitive(QStyle::PE_FrameGroupBox, &cadre, &painter, ABoite);
    }
    // well inside the frame, below the title's band and clear of the border
    const QRgb p = image.pixel(image.width() / 2, image.height() * 3 / 4);
    const TColor fond = RGB(uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p)));
    connus.insert(cle, fond);
    return fond;
}

} // namespace

TColor CouleurFondSous(const QWidget* AParent)
{
    // The colour of the nearest ancestor that paints a background of its own.
    for (const QWidget* w = AParent; w; w = w->parentWidget()) {
        // A panel left at clNone does not end the search here; the tests below, then its
        // ancestors, decide.
        if (const auto* panneau = dynamic_cast<const TVWCustomSkinPanel*>(w); panneau && panneau->Color() != clNone)
            return panneau->Color();
        // The box tints what lies beneath it, so that ground is found first by recursion. With
        // nested boxes the outer tint is worked out first and becomes the ground of the inner one.
        if (const auto* boite = qobject_cast<const QGroupBox*>(w))
            return FondDansCadreGroupe(boite, CouleurFondSous(w->parentWidget()));
        // Tested before the palette, so a client area that fills its own background still answers
        // with its frame's colour.
        if (const TVWCustomFrame* cadre = CadreDeContenu(w)) return cadre->CouleurEffective();
        if (w->autoFillBackground() || w->isWindow()) {
            const QColor c = w->palette().color(w->backgroundRole());
            return RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
        }
    }
    // Reached when AParent is null, as for a panel without a parent.
    return CouleurFond();
}

void TVWCustomSkinPanel::SetFont(const TFont& AValeur)
{
    FFont = AValeur;
    setFont(QFontDepuisPolice(FFont));   // the change notification makes it pcfCustomized
}

TNotifyEvent TVWCustomSkinPanel::SurActivation() const
{
    return FTransmetteur ? FTransmetteur->GetSurActivationB() : TNotifyEvent();
}

void TVWCustomSkinPanel::SetSurActivation(TNotifyEvent AEvent)
{
    if (FTransmetteur) FTransmetteur->SetSurActivationB(AEvent);
}

void TVWCustomSkinPanel::AfficherToast(uint8_t AType, const QString& ATexte, bool ABasDroite)
{
    // With no instantiator registered FToast stays null: nothing is shown and the next call asks
    // again. Once created, the same toast serves the later calls.
    if (!FToast) {
        RefPtr<IInstanciateurToast> instanciateur;
        if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(instanciateur) && instanciateur)
            FToast = instanciateur->CreerToast(this);
    }
    if (FToast) FToast->Afficher(AType, ATexte, ABasDroite);
}

void TVWCustomSkinPanel::MasquerToast()
{
    if (FToast) FToast->Fermer();
}

bool TVWCustomSkinPanel::EstToastVisible() const
{
    return FToast && FToast->EstVisible();
}

std::unique_ptr<TypeDicoDebug> TVWCustomSkinPanel::GetInfosDebug()
{
    std::unique_ptr<TypeDicoDebug> dico = InfosDebugSkinnable(VWSkinInformations());
    // The rectangle dates from the last painting, so it reads (0,0) (0,0) between turning the
    // caption on and the next paint.
    if (FShowCaption)
        dico->AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, QStringLiteral("LabelRect: ") + RectVersTexteDebug(FCaptionRect));
    return dico;
}

TDbgCommandList TVWCustomSkinPanel::GetCommandesDebug()
{
    TDbgCommandList liste;
    const auto executer = TDbgCommand::TCmdProc::De<&TVWCustomSkinPanel::ExecuterCommandeShowCaption>(this);
    liste.AddCommand(QStringLiteral("ShowCaption := True"), executer, 1, nullptr);
    liste.AddCommand(QStringLiteral("ShowCaption := False"), executer, 0, nullptr);
    return liste;
}

void TVWCustomSkinPanel::ExecuterCommandeShowCaption(const TDbgCommand& ACommande)
{
    SetShowCaption(ACommande.Tag > 0);
}

void TVWCustomSkinPanel::Tracer(TCanvas& ACanvas)
{
    const TColor fond = CouleurEffective();
    // At clNone nothing is filled and the pixels already under the panel stay visible; the colour
    // is still needed as the ground given to AfficherLibelle.
    if (FColor != clNone) {
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
        ACanvas.Brush.Color = fond;
        ACanvas.FillRect(ACanvas.Surface());
    }
    ACanvas.Font = FFont;
    if (FShowCaption)
        FCaptionRect = AfficherLibelle(ACanvas, fond, Bounds(0, 0, width(), height()), FCaption, FAlignment,
                                       FVerticalAlignment, FCaptionFormat);
    else
        FCaptionRect = {};
    // The canvas belongs to the caller, often a local of paintEvent, so the pointer must not
    // outlive the handler.
    FCanvas = &ACanvas;
    if (OnPaint) OnPaint(this);
    FCanvas = nullptr;
}

void TVWCustomSkinPanel::InitialiserSkinData(TVWSkinData* ASkinData)
{
    if (OnPostInitSkinData) OnPostInitSkinData(ASkinData);
}

void TVWCustomSkinPanel::DoPreResize()
{
    if (OnPreResize) OnPreResize(this);
}

void TVWCustomSkinPanel::DoPostResize()
{
    if (OnPostResize) OnPostResize(this);
    // The caption is aligned within width() and height(), so a new size moves it.
    if (FShowCaption) update();
}

bool TVWCustomSkinPanel::event(QEvent* AEvent)
{
    switch (AEvent->type()) {
    case QEvent::FontChange:
        if (!FPoliceInterne) FCaptionFormat = TypePCaptionFormat::pcfCustomized;
        break;
    case QEvent::Show:
        // Comes before the inherited handling and ApresSkin, so a post-resize held back until the
        // show is dealt with ahead of a subclass's first set-up.
        FPostResize.Montre();
        break;
    default:
        break;
    }
    const bool r = inherited::event(AEvent);
    switch (AEvent->type()) {
    case QEvent::EnabledChange: {
        // Qt tells of an ancestor's change too: only a write of the panel's own state is passed on.
        const bool actif = !testAttribute(Qt::WA_ForceDisabled);
        if (actif != FActifPropre) {
            // Recorded even when management is off. A panel disabled unmanaged and then made
            // managed still passes on its next enabling, since true differs from the stored false.
            FActifPropre = actif;
            if (FGestionActivation && FTransmetteur) FTransmetteur->MAJActivationDesDescandants(actif);
        }
        break;
    }
    case QEvent::Show:
        if (!FFenetreCreee) {
            // Set before the call, so a show caused by ApresSkin itself does not run it twice.
            FFenetreCreee = true;
            ApresSkin();
        }
        break;
    default:
        break;
    }
    return r;
}

void TVWCustomSkinPanel::paintEvent(QPaintEvent*)
{
    // Where the platform erased the background: a panel not yet skinned looks for its skin.
    InitSkinSiNecessaire();
    QPainter p(this);
    TPainterCanvas c(p, Bounds(0, 0, width(), height()));
    Tracer(c);
}

void TVWCustomSkinPanel::resizeEvent(QResizeEvent* AEvent)
{
    // The widget already has its new size here; "pre" means ahead of the inherited handling and of
    // the deferred event. Ten size changes give ten calls here and one post-resize.
    DoPreResize();
    inherited::resizeEvent(AEvent);
    FPostResize.Redimensionne();
}
