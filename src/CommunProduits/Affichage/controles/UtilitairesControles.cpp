#include "CommunProduits/Affichage/controles/UtilitairesControles.h"

#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "core/Exception.h"
#include "core/Format.h"

#include <QAbstractScrollArea>
#include <QMetaObject>
#include <QScrollBar>
#include <QWidget>

namespace {

TRect VersTRect(const QRect& ARect)
{
    return Bounds(ARect.x(), ARect.y(), ARect.width(), ARect.height());
}

QString NomClasse(const QObject* AObjet)
{
    if (const auto* o = dynamic_cast<const TObject*>(AObjet)) return o->ClassName();
    return QString::fromLatin1(AObjet->metaObject()->className());
}

bool Contient(const TRect& AExterieur, const TRect& AInterieur)
{
    return AInterieur.Left >= AExterieur.Left && AInterieur.Top >= AExterieur.Top &&
           AInterieur.Right <= AExterieur.Right && AInterieur.Bottom <= AExterieur.Bottom;
}

} // namespace

int32_t TVWRetaillageObjet::LargeurTexteSelonPolice(const TFont& AFont, const QString& ATexte)
{
    return TailleTexteSelonDPI(&AFont, ATexte, GetPPICourant()).cx;
}

TRect RectEcranControle(const QWidget* AControle)
{
    const QRect r = AControle->geometry();
    const QWidget* parent = ParentControle(AControle);
    if (!parent) return VersTRect(r);
    const QPoint haut = parent->mapToGlobal(r.topLeft());
    return Bounds(haut.x(), haut.y(), r.width(), r.height());
}

void TracerContourControle(TCanvas& ACanvas, const QWidget* AControle, int32_t AOptions, TAlignment AHorz,
                           TVerticalAlignment AVert)
{
    const TRect client = Bounds(0, 0, AControle->width(), AControle->height());
    ACanvas.Pen.Color = clGrayText;
    ACanvas.Pen.Style = TPenStyle::psDot;
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.Rectangle(client);
    ACanvas.Font.Color = clGrayText;
    ACanvas.Font.Style = {TFontStyle::fsBold, TFontStyle::fsUnderline};

    if ((AOptions & OptionsContour::FeuillesSeules) && !ControlesEnfants(AControle).isEmpty())
        return;
    QString texte;
    if (AOptions & OptionsContour::NomEtClasse)
        texte = Format("%s: %s", AControle->objectName(), NomClasse(AControle));
    if (AOptions & OptionsContour::Position)
        texte += Format(", Left: %d, Top: %d, Width: %d, Height: %d", AControle->x(), AControle->y(),
                        AControle->width(), AControle->height());
    if (texte.isEmpty()) return;

    const uint32_t horz = AHorz == TAlignment::taCenter ? DT_CENTER : AHorz == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
    TRect zone = Retreci(client, 2, 2);
    if (AVert != TVerticalAlignment::taAlignTop) {
        TRect mesure = zone;
        DrawText(ACanvas, texte, mesure, DT_CALCRECT | DT_WORDBREAK | DT_LEFT | DT_TOP);
        const int32_t h = mesure.Height();
        zone.Top = AVert == TVerticalAlignment::taAlignBottom ? zone.Bottom - h : zone.Top + (zone.Height() - h) / 2;
    }
    DrawText(ACanvas, texte, zone, DT_WORDBREAK | horz);
}

QString ChaineClasses(const TObject* AObjet, const QString& AClassName)
{
    TClass classe = AObjet->ClassType();
    QString chaine = QString::fromLatin1(classe->Nom);
    if (chaine == AClassName) return chaine;
    for (classe = classe->Parent; classe && QLatin1String(classe->Nom) != AClassName; classe = classe->Parent)
        chaine += QStringLiteral(" > ") + QString::fromLatin1(classe->Nom);
    return chaine;
}

QString ChaineClasses(const QObject* AObjet, const QString& AClassName)
{
    if (const auto* o = dynamic_cast<const TObject*>(AObjet)) return ChaineClasses(o, AClassName);
    const QMetaObject* meta = AObjet->metaObject();
    QString chaine = QString::fromLatin1(meta->className());
    if (chaine == AClassName) return chaine;
    for (meta = meta->superClass(); meta && QLatin1String(meta->className()) != AClassName; meta = meta->superClass())
        chaine += QStringLiteral(" > ") + QString::fromLatin1(meta->className());
    return chaine;
}

bool EstVisibleALEcran(const QWidget* AControle)
{
    return AControle->isVisible();
}

bool EtatFenetreIncoherent(const QWidget* AControle)
{
    if (!AControle->testAttribute(Qt::WA_WState_Created)) return false;
    return AControle->isVisible() != !AControle->isHidden();
}

bool RectEcranClient(const QWidget* AControle, TRect& ARect)
{
    ARect = {};
    if (!AControle->testAttribute(Qt::WA_WState_Created) || !AControle->isVisible()) return false;
    // A scrolling control's client area is its viewport, without frame and scroll bars.
    const auto* defilant = qobject_cast<const QAbstractScrollArea*>(AControle);
    const QWidget* client = defilant ? defilant->viewport() : AControle;
    const QPoint origine = client->mapToGlobal(QPoint(0, 0));
    int32_t largeur = client->width(), hauteur = client->height();
    if (defilant) {
        if (const QScrollBar* v = defilant->verticalScrollBar(); v->isVisible())
            hauteur = v->maximum() - v->minimum() + v->pageStep();
        if (const QScrollBar* h = defilant->horizontalScrollBar(); h->isVisible())
            largeur = h->maximum() - h->minimum() + h->pageStep();
    }
    ARect = Bounds(origine.x(), origine.y(), largeur, hauteur);
    return true;
}

bool EstHorsDuParent(const QWidget* AControle)
{
    const QWidget* parent = ParentControle(AControle);
    TRect rectParent;
    if (AControle->isHidden() || !parent || !RectEcranClient(parent, rectParent)) return false;
    const QPoint origine = AControle->mapToGlobal(QPoint(0, 0));
    return !Contient(rectParent, Bounds(origine.x(), origine.y(), AControle->width(), AControle->height()));
}

bool SetFocusSiPossible(QWidget* AControle)
{
    if (!AControle) return false;
    if (!AControle->hasFocus() && !EstEnDestruction(AControle) && AControle->isVisible() && AControle->isEnabled()
        && AControle->focusPolicy() != Qt::NoFocus) {
        try {
            AControle->setFocus(Qt::OtherFocusReason);
        } catch (const EInvalidOperation&) {
            // a control that refuses the focus simply does not take it
        }
    }
    if (!AControle->isVisible()) return false;
    return AControle->hasFocus() || AControle->window()->focusWidget() == AControle;
}
