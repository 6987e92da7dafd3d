/*
 * Builds and shows the toast window. Showing picks a glyph and a background from a table by kind,
 * stores them with the text, then places the window over its control. The background and text are
 * painted from the event filter when the content widget is repainted, using the stored colour.
 * Closing just hides the window, so the next showing reuses it.
 */
#include "CommunProduits/Affichage/forms/VWToastForm.h"

#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/graphiques/OrnaFontImage.h"
#include "application/FichePrincipale.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <array>

namespace {

struct TGenreToast
{
    TypeCodeChar Glyphe;
    TColor Fond;
};

// Indexed directly by the kind given to Afficher, so the order of the rows is part of the contract
// with callers.
constexpr std::array<TGenreToast, TVWToastForm::NombreTypes> GenresToast = {{
    {C_icon_ok, RGB(0, 87, 52)},
    {C_icon_diffuser_information, RGB(0, 89, 168)},
    {C_icon_exclamation, RGB(145, 0, 180)},
    {C_icon_warning_sign, RGB(181, 0, 0)},
}};

QWidget* FicheDuControle(QWidget* AControle)
{
    if (!AControle) return FichePrincipale();
    return AControle->window();
}

} // namespace

// The control and the parent can differ: a button inside a form gives a toast owned by the form
// but placed over the button.
TVWToastForm::TVWToastForm(QWidget* AControle)
    : TAvecInterfaces(FicheDuControle(AControle), 1), FControle(AControle ? AControle : FichePrincipale())
{
    SetSansBordure(true);
    SetKeyPreview(true);
    SetPosition(TPosition::poDesigned);
    SetMaximiser(false);
    // a tool window that never takes the focus from the control it speaks for
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    resize(240, 50);
    FImage = new TVWOrnaFontImage(Contenu());
    FImage->resize(20, 24);
    PlacerImage();
}

TVWToastForm::~TVWToastForm() = default;

void TVWToastForm::TerminerCreation()
{
    // a toast is smaller than a form's minimum
    const int32_t hauteur = height();
    TAvecInterfaces::TerminerCreation();
    // Lifted before the resize, which would otherwise be held to the form's minimum height. The
    // base call may have enlarged the window, hence the height saved beforehand.
    setMinimumSize(0, 0);
    resize(width(), hauteur);
    SetAvecCadre(true);
    DesactiverDoubleBuffer(this, {});
}

// With the initial height of 50 and padding of 5 above and below, the image gets 50 - 10 - 16 = 24
// pixels at (8, 13). The null test covers a resize that comes before the image exists.
void TVWToastForm::PlacerImage()
{
    // aligned left inside the padding, with margins 0, 8, 5, 8
    if (FImage)
        FImage->setGeometry(FPadding.left(), FPadding.top() + 8, FImage->width(),
                            std::max(0, height() - FPadding.top() - FPadding.bottom() - 16));
}

void TVWToastForm::resizeEvent(QResizeEvent* AEvent)
{
    TAvecInterfaces::resizeEvent(AEvent);
    PlacerImage();
}

TRect TVWToastForm::RectTexte() const
{
    // isHidden() rather than isVisible(), so the area is right even before the toast is shown. The
    // image spans 8 to 27, so the text starts at 28 + 8 = 36; without an image it starts at 8.
    const int32_t gauche = FImage && !FImage->isHidden() ? FImage->geometry().right() + 1 : 0;
    return TRect{gauche + FPadding.left(), FPadding.top(), width() - FPadding.left(), height() - FPadding.top()};
}

void TVWToastForm::Tracer(TCanvas& ACanvas)
{
    InitPolice(&ACanvas.Font, {TFontStyle::fsBold}, 10, clWhite);
    ACanvas.Font.Name = QStringLiteral("Arial");
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    // No kind has been chosen before the first Afficher, so the colour of kind 0 stands in.
    ACanvas.Brush.Color = FCouleur == clNone ? GenresToast[0].Fond : FCouleur;
    ACanvas.FillRect(TRect{0, 0, width(), height()});
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    // one line, cut at the right of the area
    TracerTexteDansRect(ACanvas, RectTexte(), ShowCaption(), TAlignment::taCenter,
                        {TypeOptionTexte::otUneLigne, TypeOptionTexte::otSansEllipse}, clNone);
}

bool TVWToastForm::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    const bool r = TAvecInterfaces::eventFilter(AObjet, AEvenement);
    // Qt allows painting on a widget while its paint event is being delivered, as here. The
    // painter is local and ends before the widget can handle the event itself, and returning the
    // base's answer leaves that decision unchanged.
    if (AObjet == Contenu() && AEvenement->type() == QEvent::Paint) {
        QPainter painter(Contenu());
        TPainterCanvas canvas(painter, TRect{0, 0, Contenu()->width(), Contenu()->height()});
        Tracer(canvas);
    }
    return r;
}

void TVWToastForm::Afficher(uint8_t AType, const QString& ATexte, bool ABasDroite)
{
    if (AType >= NombreTypes) {
        // the kinds are a table of four: another value is a caller's mistake, never read past it
        qWarning().noquote() << QStringLiteral("Toast d'un type inconnu (%1) : « %2 » n'est pas affiché.").arg(AType).arg(ATexte);
        return;
    }
    const TGenreToast& genre = GenresToast[AType];
    SetShowCaption(ATexte);
    FImage->SetInfoChar(TypeInfoChar::CreateBasic(genre.Glyphe, clWhite, TypeOrnaFontState::efsNormal,
                                                  TypeOrnaFontRatio::rNormal));
    FCouleur = genre.Fond;
    FImage->SetColor(FCouleur);
    // Safe to repeat on a toast already visible: the text, glyph, colour and position are simply
    // replaced.
    show();
    raise();
    QRect client;
    // The control may have been destroyed since; the rectangle then stays empty at the origin and
    // the position is computed from there.
    if (FControle)
        client = QRect(FControle->mapToGlobal(QPoint(0, 0)), FControle->size());
    const int32_t barre = TStyleVW::LargeurBarreDefilement;
    int32_t x, y;
    if (ABasDroite) {
        // Two scroll bar widths are left free at the right and bottom. For a control ending at
        // (1000, 700) and a bar of 17, a toast of 240 × 50 goes to (726, 616).
        x = client.x() + client.width() - width() - 2 * barre;
        y = client.y() + client.height() - height() - 2 * barre;
    } else {
        x = client.x() + client.width() / 2 - width() / 2;
        y = client.y() + client.height() / 2 - height() / 2;
    }
    DeplacerDans(x, y);
    Contenu()->update();
    update();
}

void TVWToastForm::Fermer()
{
    hide();
}

bool TVWToastForm::EstVisible()
{
    return isVisible();
}

void TVWToastForm::mousePressEvent(QMouseEvent* AEvent)
{
    // The press is consumed without acting; closing waits for the release of the left button.
    AEvent->accept();
}

void TVWToastForm::mouseReleaseEvent(QMouseEvent* AEvent)
{
    AEvent->accept();
    if (AEvent->button() == Qt::LeftButton) Fermer();
}

RefPtr<IToast> TInstanciateurToast::CreerToast(QWidget* AControle)
{
    // Tested here because the constructor would otherwise fall back to the main form.
    if (!AControle) return {};
    return RefPtr<IToast>(CreerFiche<TVWToastForm>(AControle));
}
