/*
 * Keeps track of the forms on screen and works out sizes and positions for controls placed by
 * alignment. The forms are held in one shared list in the order of their display, and the search
 * for the front form relies on that order. The minimum size of a control is built from its visible
 * children and descends into nested containers on request. Stacking places controls of one side
 * one after the other and gives back the edge reached.
 */
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/drawing/ClientRectAtypique.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "application/FichePrincipale.h"
#include "core/Exception.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace {

// The oldest shown form comes first and the latest last. The guarded pointers turn null when a
// form is destroyed, so readers must skip null entries.
QList<QPointer<QWidget>>& ListeFiches()
{
    static QList<QPointer<QWidget>> liste;   // GUI thread only
    return liste;
}

// A form that implements IVWForm answers for itself, and its answer replaces Qt's modal flag,
// which is read only for other windows.
bool EstModaleFiche(QWidget* AFiche)
{
    if (const RefPtr<IVWForm> f = InterfaceDe<IVWForm>(AFiche)) return f->EstModale();
    return AFiche->isModal();
}

bool Candidate(QWidget* AFiche, QWidget* AExclue)
{
    return AFiche && AFiche != AExclue && AFiche->isVisible() && EstModaleFiche(AFiche);
}

// Visibility is asked relative to the parent, so a child counts even while its window isn't shown
// yet and a layout can be computed beforehand.
bool Visible(const QWidget* AControle)
{
    return AControle->isVisibleTo(AControle->parentWidget());
}

int32_t LargeurAvecMarges(const QWidget* AControle, const TAlignementControle& A)
{
    return AControle->width() + (A.AvecMarges ? A.Marges.left() + A.Marges.right() : 0);
}

int32_t HauteurAvecMarges(const QWidget* AControle, const TAlignementControle& A)
{
    return AControle->height() + (A.AvecMarges ? A.Marges.top() + A.Marges.bottom() : 0);
}

// Outer margins count only when the alignment uses them, the control's own contents margins in
// every case. A need of 100 x 40 with outer margins of 3 and inner ones of 2 on each side gives
// 110 x 50. This calls CalculerTailleMinimale, which calls it back for nested containers, so the
// depth follows the tree of controls.
TPoint CalculerTailleMinimaleAvecMarges(QWidget* AControle, const TAlignementControle& A)
{
    TPoint t = CalculerTailleMinimale(AControle, true);
    if (A.AvecMarges) {
        t.X += A.Marges.left() + A.Marges.right();
        t.Y += A.Marges.top() + A.Marges.bottom();
    }
    const QMargins p = AControle->contentsMargins();
    t.X += p.left() + p.right();
    t.Y += p.top() + p.bottom();
    return t;
}

bool EstCote(TAlign A)
{
    return A == TAlign::alTop || A == TAlign::alBottom || A == TAlign::alLeft || A == TAlign::alRight;
}

} // namespace

void NoterFicheAffichee(QWidget* AFiche)
{
    // Removing first keeps the form unique and moves one shown again to the end, where
    // GetFichePremierPlan takes it as the topmost.
    OublierFicheAffichee(AFiche);
    ListeFiches().append(AFiche);
}

void OublierFicheAffichee(QWidget* AFiche)
{
    auto& l = ListeFiches();
    // Entries of destroyed forms are dropped on the same pass, so the list doesn't grow with dead
    // pointers.
    l.erase(std::remove_if(l.begin(), l.end(), [AFiche](const QPointer<QWidget>& p) { return !p || p == AFiche; }), l.end());
}

QList<QWidget*> FichesAffichees()
{
    QList<QWidget*> r;
    for (const QPointer<QWidget>& p : ListeFiches())
        if (p) r.append(p);
    return r;
}

// Once the main form has a native window it is the default answer, and later candidates replace
// earlier ones: with modal forms A then B shown, the result is B, or A if B is excluded. Before
// that, the active window is used if it is a visible modal one, then the main form if visible, and
// null is possible.
QWidget* GetFichePremierPlan(QWidget* AExclue)
{
    QWidget* principale = FichePrincipale();
    if (principale && principale->windowHandle()) {
        QWidget* reponse = principale;
        // every shown form is above the main form: the last shown modal one is on top
        for (QWidget* f : FichesAffichees())
            if (f != principale && Candidate(f, AExclue)) reponse = f;
        // a modal window that is not one of ours (a platform dialog) is above them all
        QWidget* autre = QApplication::activeModalWidget();
        // A listed form was already ranked by the loop, so only a window absent from the list may
        // take over here.
        if (autre && autre != reponse && !ListeFiches().contains(autre) && Candidate(autre, AExclue)) reponse = autre;
        return reponse;
    }
    QWidget* active = QApplication::activeWindow();
    if (Candidate(active, AExclue)) return active;
    if (principale && principale->isVisible()) return principale;
    return nullptr;
}

// Falls back on the application object, so a caller that needs an owner or receiver gets one even
// with no form on screen.
QObject* GetFichePremierPlanOuApplication()
{
    if (QWidget* f = GetFichePremierPlan(nullptr)) return f;
    return QCoreApplication::instance();
}

// Works from the inside out. Once a scroll area has revealed the control, the area itself becomes
// what the next outer one must reveal. The climb ends at the first hidden ancestor or at the
// window, which is tested last so that a window that is itself a scroll area is still handled.
void RendreVisibleDansConteneurs(QWidget* AControle)
{
    if (!AControle) return;
    QWidget* aMontrer = AControle;
    for (QWidget* p = AControle->parentWidget(); p && p->isVisible(); p = p->parentWidget()) {
        if (auto* zone = qobject_cast<QScrollArea*>(p)) {
            zone->ensureWidgetVisible(aMontrer, 0, 0);
            aMontrer = zone;
        }
        if (p->isWindow()) break;
    }
}

// Gives 0 x 0 for a null control. Hidden children take no room; the others count with their
// current size, and a nested container with the larger of its size and its computed need when
// AAvecConteneursEnfants is set.
TPoint CalculerTailleMinimale(QWidget* AControle, bool AAvecConteneursEnfants)
{
    if (!AControle) return {};
    int32_t haut = 0, bas = 0, gauche = 0, droite = 0;
    int32_t largeurRequise = 0, hauteurRequise = 0, largeurClient = 0, hauteurClient = 0;
    int32_t plusADroite = 0, plusBas = 0;
    bool lateraux = false, verticaux = false;
    for (QWidget* enfant : ControlesEnfants(AControle)) {
        if (!Visible(enfant)) continue;
        const TAlignementControle a = AlignementDe(enfant);
        const int32_t l = LargeurAvecMarges(enfant, a);
        const int32_t h = HauteurAvecMarges(enfant, a);
        const bool conteneur = AAvecConteneursEnfants && !ControlesEnfants(enfant).isEmpty();
        const TPoint besoin = conteneur ? CalculerTailleMinimaleAvecMarges(enfant, a) : TPoint{};
        switch (a.Align) {
        case TAlign::alTop:
        case TAlign::alBottom:
            (a.Align == TAlign::alTop ? haut : bas) += h;
            largeurRequise = l;
            if (conteneur) largeurRequise = std::max(largeurRequise, besoin.X);
            verticaux = true;
            break;
        case TAlign::alLeft:
        case TAlign::alRight:
            (a.Align == TAlign::alLeft ? gauche : droite) += l;
            hauteurRequise = h;
            if (conteneur) hauteurRequise = std::max(hauteurRequise, besoin.Y);
            lateraux = true;
            break;
        case TAlign::alClient:
            largeurClient = l;
            hauteurClient = h;
            if (conteneur) {
                largeurClient = std::max(largeurClient, besoin.X);
                hauteurClient = std::max(hauteurClient, besoin.Y);
            }
            break;
        case TAlign::alNone:
            // Freely placed children count by their far edge in the parent's coordinates, because
            // their position is fixed and the room before them is needed too.
            plusADroite = std::max(plusADroite, enfant->x() + enfant->width());
            plusBas = std::max(plusBas, enfant->y() + enfant->height());
            break;
        }
    }
    // Left and right controls sit beside the client area, so their widths add to its width, while
    // their height competes with its height between top and bottom. With a top control 30 high, a
    // left one 200 high and a client 150 high, the height is 30 + 200 = 230.
    int32_t largeur = std::max(largeurRequise, gauche + largeurClient + droite);
    int32_t hauteur = lateraux && verticaux ? haut + std::max(hauteurRequise, hauteurClient) + bas
                                            : std::max(hauteurRequise, haut + hauteurClient + bas);
    if (plusADroite != 0 || plusBas != 0) {
        int32_t origineX = 0, origineY = 0;
        // A client area that doesn't start at 0 shifts the far edges: a right edge at 110 with an
        // origin of 10 needs a width of 100.
        if (const RefPtr<IClientRectAtypique> atypique = InterfaceDe<IClientRectAtypique>(AControle)) {
            const TRect r = atypique->GetClientRectAtypique();
            origineX = r.Left;
            origineY = r.Top;
        }
        largeur = std::max({largeur, largeurRequise, plusADroite - origineX});
        hauteur = std::max({hauteur, hauteurRequise, plusBas - origineY});
    }
    return {largeur, hauteur};
}

// All controls must share one parent and one side; otherwise nothing moves and 0 comes back, as
// for an empty list. Null and parentless entries are dropped first. Hidden controls take part in
// this check but are neither moved nor given room.
int32_t EmpilerControles(const QList<QWidget*>& AControles)
{
    QList<QWidget*> controles;
    for (QWidget* c : AControles)
        if (c && ParentControle(c)) controles.append(c);
    if (controles.isEmpty()) return 0;
    QWidget* parent = ParentControle(controles.first());
    const TAlign align = AlignementDe(controles.first()).Align;
    if (!EstCote(align)) return 0;
    for (QWidget* c : controles)
        if (ParentControle(c) != parent || AlignementDe(c).Align != align) return 0;

    int32_t coord = 0;
    if (const RefPtr<IClientRectAtypique> atypique = InterfaceDe<IClientRectAtypique>(parent)) {
        const TRect r = atypique->GetClientRectAtypique();
        coord = align == TAlign::alTop ? r.Top : align == TAlign::alBottom ? r.Bottom : align == TAlign::alLeft ? r.Left : r.Right;
    } else {
        // Without a special client area, stacking starts at the inner edge left by the contents
        // margins.
        const QMargins p = parent->contentsMargins();
        coord = align == TAlign::alTop      ? p.top()
                : align == TAlign::alBottom ? parent->height() - p.bottom()
                : align == TAlign::alLeft   ? p.left()
                                            : parent->width() - p.right();
    }
    // the tab order follows the list
    QWidget* precedent = nullptr;
    for (QWidget* c : controles) {
        if (!Visible(c) || c->focusPolicy() == Qt::NoFocus) continue;
        // Links are made in list order, each from the previous control kept. Hidden controls and
        // those without focus are passed over so that they don't become links of the chain.
        if (precedent) QWidget::setTabOrder(precedent, c);
        precedent = c;
    }
    // coord is the free edge and moves inward from the chosen side, so the first control of the
    // list is nearest to that side. From 0 at the top, heights 20 and 30 with margins of 2 give y
    // = 2 and 26, and coord ends at 58. From 100 at the bottom they give y = 78 and 44, and coord
    // ends at 42.
    for (QWidget* c : controles) {
        if (!Visible(c)) continue;
        const TAlignementControle a = AlignementDe(c);
        const QMargins m = a.AvecMarges ? a.Marges : QMargins();
        switch (align) {
        case TAlign::alTop:
            c->move(c->x(), coord + m.top());
            coord = c->y() + c->height() + m.bottom();
            break;
        case TAlign::alBottom:
            c->move(c->x(), coord - c->height() - m.bottom());
            coord = c->y() - m.top();
            break;
        case TAlign::alLeft:
            c->move(coord + m.left(), c->y());
            coord = c->x() + c->width() + m.right();
            break;
        // Only alRight can reach this branch, since EstCote has refused the alignments that are
        // not a side.
        default:
            c->move(coord - c->width() - m.right(), c->y());
            coord = c->x() - m.left();
            break;
        }
    }
    return coord;
}
