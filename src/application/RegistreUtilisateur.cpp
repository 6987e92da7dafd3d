/*
 * Keeps session values and window placements in the user's registry, under a root made from the
 * product and its version. InitialiserRegistreUtilisateur has to run first: until then, and again
 * after finalisation, reads give nothing and writes are dropped. A placement is saved as one text
 * of five fields, parsed back with strict checks, then fitted to the screens present now. When
 * nothing usable is stored, or the rectangle no longer fits, the form is centred according to the
 * mode.
 */
#include "application/RegistreUtilisateur.h"
#include "application/FichePrincipale.h"
#include "core/ClasseFinalisable.h"
#include "core/Format.h"
#include "core/system/Registre.h"
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <limits>
#include <memory>

namespace {
// Owned here. Null before initialisation and after finalisation, which is what the read and write
// functions test.
ObjRegistre::TRegistre* GRegistre = nullptr;
QString GRacine;
} // namespace

// Frees the registry object and empties the root at the end of the process.
class TFinalisationRegistreUtilisateur : public TClasseFinalisable
{
    VW_CLASS(TFinalisationRegistreUtilisateur, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TFinalisationRegistreUtilisateur)
public:
    static void Finaliser()
    {
        FreeAndNil(GRegistre);
        GRacine.clear();
    }
};

namespace {

// The screen nearest to a point (the one holding it when there is one).
QScreen* EcranLePlusProche(const QPoint& APoint)
{
    QScreen* meilleur = QGuiApplication::primaryScreen();
    int64_t distance = std::numeric_limits<int64_t>::max();
    for (QScreen* ecran : QGuiApplication::screens()) {
        const QRect g = ecran->geometry();
        if (g.contains(APoint)) return ecran;
        // The distance is 0 along an axis where the point lies within the screen. QRect's right()
        // is the last pixel: for a screen 1920 wide starting at 0, x = 2000 gives 2000 - 1919 =
        // 81.
        const int64_t dx = APoint.x() < g.left() ? g.left() - APoint.x() : APoint.x() > g.right() ? APoint.x() - g.right() : 0;
        const int64_t dy = APoint.y() < g.top() ? g.top() - APoint.y() : APoint.y() > g.bottom() ? APoint.y() - g.bottom() : 0;
        // Squares are taken in 64 bits, as 50000 squared already exceeds an int. The strict
        // comparison keeps the earlier screen on a tie.
        if (dx * dx + dy * dy < distance) {
            distance = dx * dx + dy * dy;
            meilleur = ecran;
        }
    }
    return meilleur;
}

// What the screens cover: a rectangle inside their bounding box may still fall between two
// screens of different sizes.
QRegion Bureau()
{
    QRegion bureau;
    for (QScreen* ecran : QGuiApplication::screens()) bureau += ecran->geometry();
    return bureau;
}

bool ConvertirBooleen(const QString& ATexte, bool& AValeur)
{
    bool ok = false;
    // Any non-zero integer counts as true. AValeur is left untouched when the text is neither a
    // number nor True or False.
    const int n = ATexte.toInt(&ok);
    if (ok) {
        AValeur = n != 0;
        return true;
    }
    if (ATexte.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) AValeur = true;
    else if (ATexte.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) AValeur = false;
    else return false;
    return true;
}

} // namespace

void InitialiserRegistreUtilisateur(const QString& AProduit, const TypeVersion& AVersion)
{
    // A later call keeps the object and its single finaliser registration, and just moves the
    // root.
    if (!GRegistre) {
        GRegistre = NewObject<ObjRegistre::TRegistre>();
        TClasseFinalisable::Enregistrer<TFinalisationRegistreUtilisateur>(TypeGenreClasseFinalisable::cfFinalisationTardive);
    }
    // The root ends with a backslash, so the key builders append "Session" or "Windows" directly.
    GRacine = QStringLiteral("Software\\Velloria Works\\") + AProduit + u'\\' +
              TypeVersion(AVersion, 2).EnChaine(QStringLiteral(".")) + u'\\';
}

void InitialiserRegistreUtilisateurDepuisInformation(IInformationApplication* AInformation)
{
    if (AInformation) InitialiserRegistreUtilisateur(AInformation->GetNom(), AInformation->GetVersion());
}

QString RacineRegistreUtilisateur()
{
    return GRacine;
}

void EcrireValeurSession(const QString& ANom, const QString& AValeur)
{
    if (GRegistre) GRegistre->EcrireUserClef(GRacine + QStringLiteral("Session"), ANom, AValeur);
}

QString LireValeurSession(const QString& ANom)
{
    if (!GRegistre) return {};
    const QString valeur = GRegistre->LireUserClef(GRacine + QStringLiteral("Session"), ANom);
    // The flag is read right after the access it describes. An empty result may mean a failed read
    // as well as an empty stored text.
    return GRegistre->fWasError ? QString() : valeur;
}

QString ClefPlacementFiche(const QStringList& AChemin)
{
    QString clef = GRacine + QStringLiteral("Windows");
    for (const QString& element : AChemin) clef += u'\\' + element;
    return clef;
}

QString NomValeurPlacementFiche(QWidget* AFiche, const QString& ASuffixe)
{
    // The class name is part of the stored name, so renaming a form's class loses its placement.
    // Two forms of one class need a different path or suffix, and a class without Q_OBJECT goes by
    // its parent's name.
    return QString::fromLatin1(AFiche->metaObject()->className()) + ASuffixe;
}

void EnregistrerPlacementFiche(QWidget* AFiche, const QStringList& AChemin, const QString& ASuffixe)
{
    if (!GRegistre || !AFiche) return;
    const bool maximise = AFiche->isMaximized();
    // A maximised form saves the geometry it would return to. An 800 by 600 form at x 100, y 50 is
    // written as "0;50;100;650;900": flag, top, left, bottom, right.
    const QRect r = maximise ? AFiche->normalGeometry() : AFiche->geometry();
    // right and bottom lie past the last pixel
    const QString valeur = Format(QStringLiteral("%d;%d;%d;%d;%d"), maximise ? 1 : 0, r.top(), r.left(),
                                  r.top() + r.height(), r.left() + r.width());
    GRegistre->EcrireUserClef(ClefPlacementFiche(AChemin), NomValeurPlacementFiche(AFiche, ASuffixe), valeur);
}

bool AnalyserPlacementFiche(const QString& AValeur, QRect& ARect, bool& AMaximise)
{
    const QStringList parties = AValeur.split(u';');
    if (parties.size() != 5) return false;
    bool maximise = false;
    if (!ConvertirBooleen(parties[0], maximise)) return false;
    int cotes[4];   // top, left, bottom, right
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        cotes[i] = parties[i + 1].toInt(&ok);
        if (!ok) return false;
    }
    // a reversed or empty rectangle, or one too large to measure, is no placement
    const int64_t largeur = int64_t(cotes[3]) - cotes[1];
    // Computed in 64 bits because edges such as -2000000000 and 2000000000 are valid ints whose
    // difference is not.
    const int64_t hauteur = int64_t(cotes[2]) - cotes[0];
    if (largeur <= 0 || hauteur <= 0 || largeur > std::numeric_limits<int>::max() ||
        hauteur > std::numeric_limits<int>::max())
        return false;
    // The outputs are set once every check has passed. The text holds top before left, while QRect
    // takes left first: "0;50;100;650;900" becomes (100, 50, 800, 600).
    ARect = QRect(cotes[1], cotes[0], int(largeur), int(hauteur));
    AMaximise = maximise;
    return true;
}

bool LirePlacementFiche(QWidget* AFiche, const QStringList& AChemin, const QString& ASuffixe,
                        TypePlacementFiche& APlacement)
{
    if (!GRegistre || !AFiche) return false;
    const QString valeur = GRegistre->LireUserClef(ClefPlacementFiche(AChemin), NomValeurPlacementFiche(AFiche, ASuffixe));
    if (GRegistre->fWasError) return false;
    if (!AnalyserPlacementFiche(valeur, APlacement.Rect, APlacement.Maximise)) return false;
    // Null when the corner is on no screen. RestaurerPlacementFiche does not use it and chooses a
    // screen itself.
    APlacement.Moniteur = QGuiApplication::screenAt(APlacement.Rect.topLeft());
    return true;
}

void CentrerFicheSurMoniteur(QRect& ARect, QScreen* AMoniteur, QWidget* AFiche, uint8_t AMode)
{
    if (!AMoniteur) return;
    const QRect travail = AMoniteur->availableGeometry();
    int largeur, hauteur;
    // Mode 1 keeps the form's current size; mode 2 takes 80% of the available area, 1536 by 832
    // out of 1920 by 1040. Other modes leave ARect as it was.
    if (AMode == 1 && AFiche) {
        largeur = AFiche->width();
        hauteur = AFiche->height();
    } else if (AMode == 2) {
        largeur = int(travail.width() * 0.8);
        hauteur = int(travail.height() * 0.8);
    } else {
        return;
    }
    const QRect moniteur = AMoniteur->geometry();
    ARect = QRect(moniteur.left() + travail.width() / 2 - largeur / 2, moniteur.top() + travail.height() / 2 - hauteur / 2,
                  largeur, hauteur);
}

void RestaurerPlacementFiche(QWidget* AFiche, const QStringList& AChemin, const QString& ASuffixe, uint8_t AMode)
{
    if (!GRegistre || !AFiche) return;
    QScreen* primaire = QGuiApplication::primaryScreen();
    if (!primaire) return;
    TypePlacementFiche placement;
    if (!LirePlacementFiche(AFiche, AChemin, ASuffixe, placement)) {
        placement = {};
        QScreen* ecran = primaire;
        // Mode 1 follows the main form's screen when there is one; otherwise the primary screen
        // serves.
        if (AMode == 1)
            if (QWidget* principale = FichePrincipale(); principale && principale->screen())
                ecran = principale->screen();
        CentrerFicheSurMoniteur(placement.Rect, ecran, AFiche, AMode);
    }

    QRect& r = placement.Rect;
    const QRegion bureau = Bureau();
    QScreen* ecran;
    // The top left corner alone decides the screen. If it is off the desktop, the rectangle moves
    // to the primary screen with its size kept.
    if (bureau.contains(r.topLeft())) {
        ecran = EcranLePlusProche(r.topLeft());
    } else {
        ecran = primaire;
        r.moveTopLeft(ecran->availableGeometry().topLeft());
    }
    // The whole rectangle must be covered by screens. On a single 1920 by 1080 screen, an 800 wide
    // form at x 1500 would reach 2300 and is centred; in mode 1 it then takes the form's current
    // size, not the stored one.
    if (r.isEmpty() || bureau.intersected(r) != QRegion(r)) CentrerFicheSurMoniteur(r, ecran, AFiche, AMode);

    // Still empty when nothing was stored and the mode is neither 1 nor 2: the form then keeps its
    // own geometry.
    if (!r.isEmpty()) AFiche->setGeometry(r);
    // Changes the maximised flag alone and keeps the other state flags. It comes after setGeometry
    // so that leaving the maximised state returns to the restored rectangle.
    AFiche->setWindowState(placement.Maximise ? (AFiche->windowState() | Qt::WindowMaximized)
                                              : (AFiche->windowState() & ~Qt::WindowMaximized));
}
