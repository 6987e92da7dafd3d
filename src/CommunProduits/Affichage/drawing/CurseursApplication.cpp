/*
 * Reads a fixed list of PNG pictures into Qt cursors when the application initialises, then hands
 * them out by number. A static initialiser chains CurseursApplication into the start-up hook; when
 * the hook runs, ChargerCurseurs passes the listed names to LireCurseur and stores what it reads
 * in one hash shared by the whole program. CurseurEcran sends numbers of 0 and below to
 * FormeSysteme and looks the others up in that hash, so a cursor requested before the load comes
 * back as the arrow.
 */
#include "CommunProduits/Affichage/drawing/CurseursApplication.h"

#include "CommunProduits/Affichage/drawing/LectureImage.h"
#include "core/ClasseFinalisable.h"
#include "platform/ApplicationInitHook.h"

#include <QFile>
#include <QHash>
#include <QPixmap>
#include <QWidget>

// The order is that of loading, not of the numbers: 2 stands before 1, and 17 before 15. Numbers 1
// to 42 each appear once, so within one load no entry replaces another. The size is part of the
// type, here and in the header, and must follow any change to the list.
const std::array<TypeCurseurApplication, 42> CurseursDeLApplication = {{
    {2, "CurseurClicDroit"},
    {1, "CurseurDoubleClic"},
    {3, "CurseurFlecheAvecPoigneeVersLeBas"},
    {4, "CurseurFlecheAvecPoigneeVersLeHaut"},
    {5, "CurseurFlecheAvecPoigneeDoubleVerticale"},
    {6, "CurseurFlecheAvecPoigneeVersLaDroite"},
    {7, "CurseurFlecheAvecPoigneeVersLaGauche"},
    {8, "CurseurFlecheAvecPoigneeDoubleHorizontale"},
    {9, "CurseurAbsence"},
    {10, "CurseurRetard"},
    {11, "CurseurEclusion"},
    {12, "CurseurSensInterdit"},
    {13, "CurseurPinceau"},
    {14, "CurseurPinceauBleu"},
    {17, "CurseurPinceauBleuClair"},
    {15, "CurseurPinceauMagenta"},
    {16, "CurseurPinceauViolet"},
    {18, "CurseurPinceauOrange"},
    {19, "CurseurPinceauRouge"},
    {20, "CurseurPinceauVert"},
    {21, "CurseurCliclong"},
    {22, "CurseurMainOuverte"},
    {23, "CurseurCreationCours"},
    {24, "CurseurInfirmerie"},
    {25, "CurseurClic"},
    {26, "CurseurPinceauGris"},
    {27, "CurseurAssistantActive"},
    {28, "CurseurPeriodeCloturee"},
    {29, "CurseurPinceauBlanc"},
    {30, "CurseurCtrl+Clic"},
    {31, "CurseurInclureDans"},
    {32, "CurseurDeplacerIci"},
    {33, "CurseurCalcul2"},
    {34, "CurseurDevoirCloture"},
    {35, "CurseurSilhouetteEleve"},
    {36, "CurseurAppelVerrouille"},
    {37, "CurseurSeuil"},
    {38, "CurseurActionImpossible"},
    {39, "CurseurChangerGroupe"},
    {40, "CurseurChangerListe"},
    {41, "CurseurChangerOrdre"},
    {42, "CurseurSuppression"},
}};

namespace {

// A cursor is small: anything larger is not one of ours.
constexpr int32_t CoteMaxCurseur = 256;
// Compared with the file's size before its content is read, so a larger file never reaches memory.
constexpr qint64 OctetsMaxCurseur = 1024 * 1024;

// The cursors hold pictures: they go with the early finalisers, while the GUI still exists.
class TSingletonCurseurs : public TClasseFinalisable
{
    VW_CLASS(TSingletonCurseurs, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TSingletonCurseurs)
public:
    // The hash is created on first use, and its finaliser is registered at that moment, once per
    // creation. The reference is valid until Finaliser runs.
    static QHash<TCursor, QCursor>& Table()
    {
        if (!GTable) {
            GTable = new QHash<TCursor, QCursor>;
            Enregistrer<TSingletonCurseurs>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
        }
        return *GTable;
    }
    static void Finaliser()
    {
        delete GTable;
        // The null pointer makes a later Table() build a new hash instead of using the deleted
        // one.
        GTable = nullptr;
    }

private:
    static inline QHash<TCursor, QCursor>* GTable = nullptr;
};

QHash<TCursor, QCursor>& Table()
{
    return TSingletonCurseurs::Table();
}

InitProcedure GProcedurePrecedente = nullptr;
// The comma expression stores the procedure that was hooked before and yields true, so the
// chaining happens during static initialisation, without a call from anyone.
const bool GCrochetInstalle = (GProcedurePrecedente = ChainApplicationInitHook(&CurseursApplication), true);

// The picture and its hot spot, from the text "HotSpot" = "x,y" it carries (the top left
// corner without it); false when the file is missing, too large or not a picture.
bool LireCurseur(const QString& AChemin, QCursor& ACurseur)
{
    QFile fichier(AChemin);
    if (!fichier.open(QIODevice::ReadOnly) || fichier.size() > OctetsMaxCurseur) return false;
    QImage image;
    if (!LireImageBornee(fichier.readAll(), QByteArrayLiteral("PNG"), image)) return false;
    if (image.width() > CoteMaxCurseur || image.height() > CoteMaxCurseur) return false;
    int32_t x = 0;
    int32_t y = 0;
    // Without the key the text is empty and splits into one part, not two, so x and y stay 0.
    const QStringList point = image.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    if (point.size() == 2) {
        bool okX = false;
        bool okY = false;
        const int32_t lx = point[0].trimmed().toInt(&okX);
        const int32_t ly = point[1].trimmed().toInt(&okY);
        // Both coordinates are accepted or dropped together: on a 16 × 8 picture "15,7" is kept,
        // while "40,3" gives 0,0 and not 0,3.
        if (okX && okY && lx >= 0 && ly >= 0 && lx < image.width() && ly < image.height()) {
            x = lx;
            y = ly;
        }
    }
    ACurseur = QCursor(QPixmap::fromImage(image), x, y);
    return true;
}

Qt::CursorShape FormeSysteme(TCursor ANumero)
{
    switch (ANumero) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag: return Qt::DragMoveCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crMultiDrag: return Qt::DragCopyCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // Takes crDefault, crArrow and numbers without a constant, such as -5 or -99.
    default: return Qt::ArrowCursor;
    }
}

} // namespace

QString ModuleCurseurs()
{
    return QStringLiteral(":/cursors");
}

void CurseursApplication()
{
    (void)GCrochetInstalle;
    // Without this call, the procedures hooked earlier would no longer run.
    if (GProcedurePrecedente) GProcedurePrecedente();
    ChargerCurseurs(ModuleCurseurs());
}

int32_t ChargerCurseurs(const QString& AModule)
{
    int32_t n = 0;
    for (const TypeCurseurApplication& c : CurseursDeLApplication) {
        QCursor curseur;
        // A picture that fails is skipped and the load goes on. The table is not emptied first, so
        // after a second load such a number keeps the cursor it had.
        if (!LireCurseur(AModule + QLatin1Char('/') + QString::fromLatin1(c.Ressource), curseur)) continue;
        Table().insert(c.Numero, curseur);
        ++n;
    }
    return n;
}

void OublierCurseurs()
{
    // Empties the hash without deleting it, so the registered finaliser still applies. Widgets
    // keep the cursor they were given.
    Table().clear();
}

bool CurseurCharge(TCursor ANumero)
{
    return Table().contains(ANumero);
}

QCursor CurseurEcran(TCursor ANumero)
{
    if (ANumero <= 0) return QCursor(FormeSysteme(ANumero));
    return Table().value(ANumero, QCursor(Qt::ArrowCursor));
}

void AffecterCurseur(QWidget* AControle, TCursor ANumero)
{
    if (AControle) AControle->setCursor(CurseurEcran(ANumero));
}
