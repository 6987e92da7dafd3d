#include "diagnostics/WCtrlFrameRect.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"
#include "core/Format.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace {

TRect VersTRect(const QRect& ARect)
{
    return Bounds(ARect.x(), ARect.y(), ARect.width(), ARect.height());
}

// The control's rectangle on the screen, at least one pixel each way.
TRect RectEcran(const QWidget* AControle)
{
    const QPoint origine = AControle->mapToGlobal(QPoint(0, 0));
    return Bounds(origine.x(), origine.y(), std::max(1, AControle->width()), std::max(1, AControle->height()));
}

void Englober(TRect& AB, const TRect& AR)
{
    AB.Left = std::min(AB.Left, AR.Left);
    AB.Top = std::min(AB.Top, AR.Top);
    AB.Right = std::max(AB.Right, AR.Right);
    AB.Bottom = std::max(AB.Bottom, AR.Bottom);
}

bool Contient(const TRect& AExterieur, const TRect& AInterieur)
{
    return AInterieur.Left >= AExterieur.Left && AInterieur.Top >= AExterieur.Top &&
           AInterieur.Right <= AExterieur.Right && AInterieur.Bottom <= AExterieur.Bottom;
}

// A form, a frame, a scroll box: what the find drawings look in.
// Every node under ANumero, depth first, children in their order.
void AjouterDescendants(const TVWTreeviewListe* AArbre, uint32_t ANumero, QList<uint32_t>& ANoeuds)
{
    TypeTreeNode noeud;
    if (!AArbre->LireNoeud(ANumero, noeud)) return;
    for (const uint32_t fils : noeud.NumerosFils) {
        ANoeuds.append(fils);
        AjouterDescendants(AArbre, fils, ANoeuds);
    }
}

bool EstConteneurDefilant(const QWidget* AControle)
{
    return AControle->isWindow() || qobject_cast<const QAbstractScrollArea*>(AControle) != nullptr;
}

// The colour, then white dots over it.
void DoubleContour(TCanvas& ACanvas, const TRect& ARect, TColor ACouleur)
{
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.Pen = {ACouleur, 1, TPenStyle::psSolid};
    ACanvas.Rectangle(ARect);
    ACanvas.Pen = {clWhite, 1, TPenStyle::psDot};
    ACanvas.Rectangle(ARect);
}

void CadreBrosse(TCanvas& ACanvas, const TRect& ARect, TColor ACouleur)
{
    ACanvas.Brush = {ACouleur, TBrushStyle::bsSolid};
    ACanvas.FrameRect(ARect);
}

void TexteSurBordeaux(TCanvas& ACanvas, int32_t AX, int32_t AY, const QString& ATexte)
{
    ACanvas.Brush = {TWCtrlFrameRect::CouleurEtiquette, TBrushStyle::bsSolid};
    ACanvas.Font.Color = clWhite;
    ACanvas.SetBkMode(TBkMode::OPAQUE);
    ACanvas.TextOut(AX, AY, ATexte);
}

} // namespace

QWidget* ControleDeNoeud(const TVWTreeviewListe* AArbre, uint32_t ANumero)
{
    TypeTreeNode noeud;
    if (!AArbre || ANumero == 0 || !AArbre->LireNoeud(ANumero, noeud)) return nullptr;
    const auto* ref = dynamic_cast<const TRefControle*>(noeud.Data);
    return ref ? ref->Controle.data() : nullptr;
}

uint32_t NoeudDeControle(const TVWTreeviewListe* AArbre, const QWidget* AControle)
{
    if (!AArbre || !AControle) return 0;
    for (const uint32_t n : AArbre->GetNumerosNoeuds())
        if (ControleDeNoeud(AArbre, n) == AControle) return n;
    return 0;
}

QString NomClasseControle(const QObject* AObjet)
{
    if (const auto* o = dynamic_cast<const TObject*>(AObjet)) return o->ClassName();
    return QString::fromLatin1(AObjet->metaObject()->className());
}

bool ControleVisibleAEcran(const QWidget* AControle)
{
    return AControle && AControle->isVisible() && !AControle->visibleRegion().isEmpty();
}

int32_t OrdreTabulation(const QWidget* AControle)
{
    const QWidget* parent = AControle ? AControle->parentWidget() : nullptr;
    if (!parent) return -1;
    int32_t ordre = 0;
    // the chain runs through every widget of the window: the parent's own children in Tab order
    for (const QWidget* w = parent->nextInFocusChain(); w && w != parent; w = w->nextInFocusChain()) {
        if (w->parentWidget() != parent) continue;
        if (w == AControle) return ordre;
        ++ordre;
    }
    return -1;
}

TWCtrlFrameRect::TWCtrlFrameRect(QWidget* AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowOpacity(Opacite);
    setWindowTitle(QStringLiteral("Surimpression contrôle"));
}

void TWCtrlFrameRect::Dessiner(QWidget* AControle, TypeDrawingType AType)
{
    if (!AControle || AType == TypeDrawingType::dtNone) return;
    const TRect r = RectEcran(AControle);
    TRect b = r;
    const TAlignementControle alignement = AlignementDe(AControle);
    QWidget* parent = ParentControle(AControle);
    const bool avecMarges = alignement.AvecMarges && parent;
    const bool recherche = AType == TypeDrawingType::dtFindFormControls || AType == TypeDrawingType::dtFindTVControls;
    QList<TRect> trouves;
    switch (AType) {
    case TypeDrawingType::dtControls:
        for (const QWidget* enfant : ControlesEnfants(AControle)) {
            TRect g = VersTRect(enfant->geometry());
            g.Offset(r.Left, r.Top);
            Englober(b, g);
        }
        break;
    case TypeDrawingType::dtMargins:
        if (avecMarges) {
            b.Left -= alignement.Marges.left();
            b.Top -= alignement.Marges.top();
            b.Right += alignement.Marges.right();
            b.Bottom += alignement.Marges.bottom();
        }
        break;
    case TypeDrawingType::dtFindFormControls:
    case TypeDrawingType::dtFindTVControls: {
        uint32_t noeud = AType == TypeDrawingType::dtFindTVControls ? (FArbre ? FArbre->GetPremierNoeud() : 0)
                                                                   : NoeudDeControle(FArbre, AControle);
        QWidget* conteneur = nullptr;
        for (; noeud != 0; noeud = FArbre->GetNumeroPere(noeud)) {
            QWidget* c = ControleDeNoeud(FArbre, noeud);
            if (c && EstConteneurDefilant(c)) {
                conteneur = c;
                break;
            }
        }
        if (!conteneur) return;   // the previous picture stays
        b = RectEcran(conteneur);
        const QString classe = NomClasseControle(AControle);
        QList<uint32_t> descendants;
        AjouterDescendants(FArbre, noeud, descendants);
        for (const uint32_t n : descendants) {
            const QWidget* c = ControleDeNoeud(FArbre, n);
            if (!c || NomClasseControle(c) != classe) continue;
            const TRect g = RectEcran(c);
            Englober(b, g);
            trouves.append(g);
        }
        // placed once the overlay's bounds are final: a control sticking out to the left or the
        // top would otherwise be framed off its place
        for (TRect& t : trouves) t.Offset(-b.Left, -b.Top);
        break;
    }
    case TypeDrawingType::dtControl:
    case TypeDrawingType::dtNone:
        break;
    }

    FCouleur = ControleVisibleAEcran(AControle) || recherche ? clSkyBlue : CouleurInvisible;
    setGeometry(b.Left, b.Top, b.Width(), b.Height());
    FBitmap = QImage(b.Width(), b.Height(), QImage::Format_ARGB32_Premultiplied);
    {
        TPainterCanvas canvas(&FBitmap);
        canvas.Brush = {FCouleur, TBrushStyle::bsSolid};
        canvas.FillRect(Rect(0, 0, b.Width(), b.Height()));
        if (recherche) {
            if (trouves.isEmpty()) trouves.append(canvas.ClipRect());
            for (const TRect& t : trouves) {
                CadreBrosse(canvas, t, clBlack);
                CadreBrosse(canvas, Retreci(t, 1, 1), clWhite);
            }
            canvas.Font.SetSize(10);
            FTexteRecherche = Format("%d %s trouvé(s)", {int32_t(trouves.size()), NomClasseControle(AControle)});
            TexteSurBordeaux(canvas, 0, 0, FTexteRecherche);
            FTrouves = trouves;
        } else {
            const TPoint o = {r.Left - b.Left, r.Top - b.Top};
            const TRect c = Bounds(o.X, o.Y, AControle->width(), AControle->height());
            canvas.Brush.Style = TBrushStyle::bsClear;
            canvas.Pen = {clBlack, 1, TPenStyle::psSolid};
            canvas.Rectangle(c);
            canvas.Font.SetSize(8);
            canvas.Font.Style = TFontStyles{TFontStyle::fsBold};
            const int32_t w = canvas.TextWidth(QStringLiteral("0"));
            if (AType == TypeDrawingType::dtMargins) {
                if (avecMarges && !alignement.Marges.isNull()) DoubleContour(canvas, Rect(0, 0, b.Width(), b.Height()), CouleurRouge(false));
                const QMargins padding = AControle->contentsMargins();
                if (!padding.isNull())
                    DoubleContour(canvas, Rect(c.Left + padding.left(), c.Top + padding.top(), c.Right - padding.right(),
                                               c.Bottom - padding.bottom()),
                                  clGreen);
            } else if (AType == TypeDrawingType::dtControl) {
                TRect client = VersTRect(AControle->contentsRect());
                client.Offset(o.X, o.Y);
                DoubleContour(canvas, client, clGreen);
            } else {
                for (const QWidget* enfant : ControlesEnfants(AControle)) {
                    TRect g = VersTRect(enfant->geometry());
                    g.Offset(o.X, o.Y);
                    DoubleContour(canvas, g, ControleVisibleAEcran(enfant) ? clGreen : CouleurRouge(false));
                    TexteSurBordeaux(canvas, g.Right - w, g.Top, QString::number(OrdreTabulation(enfant)));
                    canvas.SetBkMode(TBkMode::TRANSPARENT);
                }
            }
            if (parent) {
                const TRect p = Rect(0, 0, parent->width(), parent->height());
                const TRect k = VersTRect(AControle->geometry());
                if (!Contient(p, k)) {
                    const int32_t s = int32_t(1.5 * w);
                    const int32_t x = (std::min(p.Width(), b.Width()) - s) / 2;
                    const int32_t y = (std::min(p.Height(), b.Height()) - s) / 2;
                    const TColor rouge = CouleurRouge(false);
                    if (k.Left < 0) TracerTriangle(canvas, p.Left, y, s, 1, rouge, rouge);
                    if (k.Right > p.Right) TracerTriangle(canvas, p.Right - s, y, s, 0, rouge, rouge);
                    if (k.Bottom > p.Bottom) TracerTriangle(canvas, x, p.Bottom - s, s, 3, rouge, rouge);
                    if (k.Top < p.Top) TracerTriangle(canvas, x, p.Top, s, 2, rouge, rouge);
                    CadreBrosse(canvas, p, rouge);
                }
            }
        }
    }
    update();
}

void TWCtrlFrameRect::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, FBitmap);
}
